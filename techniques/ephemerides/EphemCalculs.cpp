#include "EphemCalculs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "core/Cp1252.h"
#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
// Rulers of the signs Aries to Pisces (0: none): the traditional one, the modern one, a third.
constexpr int32_t Maitre1[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
constexpr int32_t Maitre2[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
constexpr int32_t Maitre3[13] = {0, 1, 2, 10, 6, 9, 3, 7, 8, 0, 5, 0, 4};

// Library eclipse type flags.
constexpr int32_t EclTotale = 4, EclPartielle = 16;

struct TEtatAstre {
    double lon = 0;   // radians
    double vit = 0;   // radians a day
};

// A body at a UT instant, in the given column of the position table.
TEtatAstre AstreEphemCalculs(int32_t point, double jdUT, uint8_t colonne = 1)
{
    ColonneCalcul = colonne;
    CalculerAstre(point, jdUT);
    return {Positions[point][colonne], Positions[point][3]};
}

int32_t SigneEphemCalculs(double lon) { return Trunc(lon / DegVersRad) / 30 + 1; }

// An angle folded into (-pi, pi].
double Signe180(double x)
{
    const double e = NormaliserAngle(x);
    return e > Pi ? -(2 * Pi - e) : e;
}

std::string DateHeureEphemCalculs(double jd) { return EcrireInstant(jd, TDateInstant::Points, " - ", THeureInstant::HM); }


TLigneEphem LigneEphemCalculs(double jd, int decimales = 5)
{
    TLigneEphem l;
    l.jd = jd;
    l.cellules[3] = DateHeureEphemCalculs(jd);
    l.cellules[8] = FormatFloat(decimales == 5 ? "0.00000" : "0.0000", jd);
    return l;
}

std::string TexteEclipseSolaire(int32_t type)
{
    switch (type) {
    case 5: return ", Totale";
    case 6: return ", Tot -";
    case 9: return ", Annulaire";
    case 10: return ", Annul. limite";
    case 18: return ", Partielle";
    case 33: return ", Hybride";
    default: return "";
    }
}

// The three rulers of sign s at jd, in columns 5 to 7 (column 4 of the position table).
void MaitresEphemCalculs(TLigneEphem& l, int32_t s, double jd)
{
    const int32_t r1 = Maitre1[s], r2 = Maitre2[s], r3 = Maitre3[s];
    auto texte = [&](int32_t p) { return GlypheDeCode(64 + p) + " " + FormaterLongitudeGlyphe(AstreEphemCalculs(p, jd, 4).lon); };
    l.cellules[5] = texte(r1);
    if (r2 != r1) l.cellules[6] = texte(r2);
    if (r3 != 0 && r3 != r1) l.cellules[7] = texte(r3);
}

// The station of the body in the day from t whose ends' speeds are va and vb, as every list finds
// one: the one scan's, refined on the library; nothing when the speeds keep their sign.
std::optional<double> Station(int32_t p, double t, double va, double vb)
{
    return StationDuPas(t, {0, va}, t + 1, {0, vb}, CourseCorps(p));
}

// The row of the station at T of a body whose speed was va the day before: its instant, its
// longitude and the way it turns ("D" from retrograde, "R" from direct).
TLigneEphem LigneStationEphem(int32_t p, double T, double va)
{
    TLigneEphem l = LigneEphemCalculs(T);
    l.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(p, T, 4).lon);
    l.cellules[2] = va < 0 ? "D" : "R";
    return l;
}


// The twelve sign edges, 0° Aries first.
std::vector<double> LimitesDesSignes()
{
    std::vector<double> l;
    for (int n = 0; n < 12; ++n) l.push_back(n * 30 * DegVersRad);
    return l;
}
// The sign (1 Aries .. 12 Pisces) a body enters passing edge n (n × 30°) forward or backward.
int32_t SigneEntre(int32_t n, bool retrograde) { return retrograde ? (n == 0 ? 12 : n) : n + 1; }

// Body B's longitude less body A's, as the scan of the lists follows it.
TEtatAngle EcartDesAstres(const TEtatAstre& a, const TEtatAstre& b) { return {b.lon - a.lon, b.vit - a.vit}; }

// One row per event of the list: the event is what its first cell writes.
void GarderUneLigneParEvenementEphem(TListeEphem& r)
{
    GarderUneLigneParEvenement(
        r.lignes, [](const TLigneEphem& l) -> const std::string& { return l.cellules[0]; },
        [](const TLigneEphem& l) { return l.jd; });
}

void TrierParInstantEphemCalculs(TListeEphem& r)
{
    std::stable_sort(r.lignes.begin(), r.lignes.end(),
                     [](const TLigneEphem& a, const TLigneEphem& b) { return a.cellules[8] < b.cellules[8]; });
}

}  // namespace

std::string GlypheUtf8(unsigned char code)
{
    // The symbol fonts place their glyphs at Latin-1 code points; 128..159 do not occur.
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    std::string s;
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
    return s;
}

double JourDebutAnnee(int32_t annee) { return DateVersJd(1, 1, annee, 0) - 30.0 / 86400; }

namespace {

// A scan runs past its years' end so that its last step is whole; the rows it found beyond, or
// before its first instant, belong to another table.
void GarderLesAnneesEphem(TListeEphem& r, int32_t annee, int32_t annees)
{
    const double debut = JourDebutAnnee(annee), fin = JourDebutAnnee(annee + annees);
    std::erase_if(r.lignes, [&](const TLigneEphem& l) { return !(l.jd >= debut && l.jd < fin); });
}

}  // namespace

// ---- Stations ----------------------------------------------------------------------------------

// A list made of positions the library could not compute (a damaged file, an instant past the
// ephemeris) is no list: the search refuses it and says why. Called while the search's own
// TEchecsPropres lives, so that a failure an earlier search left unforgotten refuses nothing.
TListeEphem ListeSansEchecEphemeride(TListeEphem r, const std::string& quoi = std::string())
{
    if (!EphemerideEnEchec()) return r;
    r.lignes.clear();
    r.avertissements.push_back(quoi + ErreurEphemerideTheme() + "\r\nLa recherche est arrêtée.");
    return r;
}

TListeEphem ChercherStations(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Stations pour l'année " + IntToStr(annee);
    const double debut = JourDebutAnnee(annee);
    // Each day's second sample is the next day's first: one computation a body a day.
    std::vector<std::array<double, 11>> vitesses(368);
    for (int d = 0; d <= 367; ++d)
        for (int p = 3; p <= 10; ++p) vitesses[d][p] = AstreEphemCalculs(p, debut + d).vit;
    for (int d = 0; d <= 366; ++d) {
        const double t = debut + d;
        for (int p = 3; p <= 10; ++p) {
            const double va = vitesses[d][p], vb = vitesses[d + 1][p];
            const auto station = Station(p, t, va, vb);
            if (!station) continue;
            TLigneEphem l = LigneStationEphem(p, *station, va);
            l.cellules[0] = GlypheDeCode(64 + p);
            r.lignes.push_back(l);
        }
    }
    GarderLesAnneesEphem(r, annee, 1);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Ingresses ---------------------------------------------------------------------------------

TListeEphem ChercherIngres(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Ingrès pour l'année " + IntToStr(annee);
    const double debut = JourDebutAnnee(annee);
    static const char* const Retrait[11] = {"", "", "", " ", "  ", "   ", "    ", "    ", "    ", "    ", "    "};
    std::vector<std::array<TEtatAstre, 11>> jours(368);
    for (int d = 0; d <= 367; ++d)
        for (int p = 1; p <= 10; ++p)
            if (p != 2) jours[d][p] = AstreEphemCalculs(p, debut + d);
    const std::vector<double> limites = LimitesDesSignes();
    for (int d = 0; d <= 366; ++d) {
        const double t = debut + d;
        for (int p = 1; p <= 10; ++p) {
            if (p == 2) continue;
            // Every sign edge the body passes in the day, a station in it or not: on the way back
            // into a sign it left that day, the edge is the one it passes again.
            for (const TPassageCible& passage :
                 PassagesDuPas(t, {jours[d][p].lon, jours[d][p].vit}, t + 1, {jours[d + 1][p].lon, jours[d + 1][p].vit},
                               limites, CourseCorps(p))) {
                const int32_t entre = SigneEntre(static_cast<int32_t>(passage.cible), passage.retrograde);
                TLigneEphem l = LigneEphemCalculs(passage.instant);
                l.cellules[0] = std::string(Retrait[p]) + GlypheDeCode(64 + p);
                l.cellules[1] = GlypheDeCode(96 + entre);
                l.cellules[2] = passage.retrograde ? "R" : "";
                r.lignes.push_back(l);
            }
        }
    }
    GarderUneLigneParEvenementEphem(r);
    GarderLesAnneesEphem(r, annee, 1);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Aspects between planets -------------------------------------------------------------------

TListeEphem ChercherAspects(int32_t annee, int32_t premier, const std::vector<int32_t>& aspects,
                            const TProgressionEphem& progression)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Aspects pour l'année " + IntToStr(annee);
    const int32_t f = premier == 0 ? 1 : premier + 2;
    const int32_t duree = premier > 4 ? 3653 : 366;
    const double debut = JourDebutAnnee(annee);
    std::vector<int32_t> aspectDe;
    const std::vector<double> cibles = CiblesAspects(aspects, aspectDe);
    // Each body once at each day's boundary, whatever the number of pairs it belongs to; a day's
    // second sample is the next day's first.
    std::array<TEtatAstre, 11> avant{}, apres{};
    const auto echantillonner = [&](std::array<TEtatAstre, 11>& jour, double t) {
        for (int p = f; p <= 10; ++p)
            if (p == 1 || p >= 3) jour[p] = AstreEphemCalculs(p, t);
    };
    echantillonner(avant, debut);
    for (int d = 0; d <= duree; ++d) {
        if (progression && !progression(double(d) / (duree + 1))) {
            r.interrompue = true;
            return r;
        }
        const double t = debut + d;
        echantillonner(apres, t + 1);
        for (int A = f; A <= 9; ++A) {
            if (A == 2) continue;
            for (int B = std::max(A + 1, 3); B <= 10; ++B) {
                for (const TPassageCible& p : PassagesDuPas(t, EcartDesAstres(avant[A], avant[B]), t + 1,
                                                            EcartDesAstres(apres[A], apres[B]), cibles,
                                                            CourseEcartCorps(A, B))) {
                    const int32_t k = aspectDe[p.cible];
                    const double T = p.instant;
                    const TEtatAstre a = AstreEphemCalculs(A, T);
                    const double decA = Declinaisons[A], adA = AscDroites[A];
                    const TEtatAstre b = AstreEphemCalculs(B, T);
                    const double decB = Declinaisons[B], adB = AscDroites[B];
                    TLigneEphem l = LigneEphemCalculs(T);
                    l.cellules[0] = GlypheDeCode(64 + A) + (a.vit < 0 ? "@" : "") + " " + GlypheDeCode(186 + k) + " " +
                                    GlypheDeCode(64 + B) + (b.vit < 0 ? "@" : "");
                    l.cellules[1] = FormaterLongitudeGlyphe(a.lon);
                    l.cellules[2] = FormaterLongitudeGlyphe(b.lon);
                    const double distance = ArcCosinus(std::sin(decA) * std::sin(decB) +
                                                       std::cos(decA) * std::cos(decB) * std::cos(adA - adB));
                    l.cellules[4] = FormaterDegresMinutes(distance / DegVersRad);
                    r.lignes.push_back(l);
                }
            }
        }
        avant = apres;
    }
    GarderUneLigneParEvenementEphem(r);
    GarderLesAnneesEphem(r, annee, premier > 4 ? 10 : 1);
    if (progression) progression(1);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- The Moon's aspects over a fortnight -------------------------------------------------------

TListeEphem ChercherAspectsLune(int32_t annee, int32_t mois, bool secondeQuinzaine,
                                const std::vector<int32_t>& aspects)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    // The two fortnights share the 15th at 00h00 UT as their boundary and the second ends where
    // the next month begins, whatever the month's length: each instant of the month in one list.
    const double frontiere = DateVersJd(15, mois, annee, 0);
    const double debut = secondeQuinzaine ? frontiere : DateVersJd(1, mois, annee, 0);
    const double fin = secondeQuinzaine ? DateVersJd(1, mois % 12 + 1, annee + (mois == 12 ? 1 : 0), 0) : frontiere;
    r.titre = "Aspects de la Lune pour la quinzaine démarrant le " + JdVersDate(debut);
    std::vector<int32_t> aspectDe;
    const std::vector<double> cibles = CiblesAspects(aspects, aspectDe);
    std::vector<int32_t> corps;
    std::vector<TCourseAngle> courses;
    for (int j = 1; j <= 10; ++j)
        if (j != 2) {
            corps.push_back(j);
            courses.push_back(CourseEcartCorps(2, j));
        }
    // The scan's steps run (t0, t1]: it starts a minute early so that an aspect right at the
    // fortnight's first instant is seen, and what it finds outside [debut, fin) is the
    // neighbouring list's.
    const double avance = 60.0 / 86400;
    const int nbPas = static_cast<int>(std::lround(fin - debut));
    const double pas = (fin - debut + avance) / nbPas;
    const auto passages = PassagesDesCourses(debut - avance, pas, nbPas, courses, cibles);
    for (size_t c = 0; c < passages.size(); ++c)
        for (const TPassageCible& p : passages[c]) {
            const double T = p.instant;
            if (T < debut || T >= fin) continue;
            const int32_t j = corps[c];
            TLigneEphem l = LigneEphemCalculs(T);
            l.cellules[0] = "B " + GlypheDeCode(186 + aspectDe[p.cible]) + " " + GlypheDeCode(64 + j);
            l.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(2, T, 4).lon);
            l.cellules[2] = FormaterLongitudeGlyphe(AstreEphemCalculs(j, T, 4).lon);
            r.lignes.push_back(l);
        }
    TrierParInstantEphemCalculs(r);
    GarderUneLigneParEvenementEphem(r);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Eclipses ----------------------------------------------------------------------------------

TListeEphem ChercherEclipses(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Eclipses pour les années " + IntToStr(annee) + " à " + IntToStr(annee + 9);
    const double debut = JourDebutAnnee(annee);
    const double fin = JourDebutAnnee(annee + 10);
    double instants[10], position[3], attributs[20];
    for (double t = debut; t < fin;) {
        int32_t type = 0;
        ChercherEclipseSolaire(false, instants, type, t);
        const double E = instants[0];
        // A search the library could not make finds nothing, and nothing after it.
        if (type < 0 || !(E < fin)) break;
        const TEtatAstre soleil = AstreEphemCalculs(1, E);
        LieuEclipseSolaire(position, attributs, E);
        TLigneEphem l = LigneEphemCalculs(E);
        l.cellules[0] = "A $ B";
        l.cellules[1] = FormaterLongitudeGlyphe(soleil.lon);
        l.cellules[2] = " ";
        l.cellules[4] = "Ec. sol. Saros: " + FloatToStr(NumeroSaros(E)) + TexteEclipseSolaire(type) + ", Mg: " +
                        FormatFloat("0.000", attributs[0]);
        MaitresEphemCalculs(l, SigneEphemCalculs(soleil.lon), E);
        r.lignes.push_back(l);
        t = E + 29;
    }
    for (double t = debut; t < fin;) {
        const int32_t type = ChercherEclipseLunaire(false, instants, t);
        const double E = instants[0];
        if (type < 0 || !(E < fin)) break;
        const TEtatAstre soleil = AstreEphemCalculs(1, E), lune = AstreEphemCalculs(2, E);
        // The library reads the observer's place from this buffer: a fixed one (Greenwich at sea
        // level), not what the solar pass left in it.
        double lieu[3] = {0, 0, 0};
        CirconstancesEclipseLunaire(lieu, attributs, E);
        TLigneEphem l = LigneEphemCalculs(E, 4);
        l.cellules[0] = "A % B";
        l.cellules[1] = FormaterLongitudeGlyphe(soleil.lon);
        l.cellules[2] = FormaterLongitudeGlyphe(lune.lon);
        // The kind comes from the library's type: a total penumbral eclipse (penumbral magnitude
        // above 1, no umbra) stays penumbral.
        if (type & EclTotale)
            l.cellules[4] = "Ec. lun. T. Mg: " + FormatFloat("0.000", attributs[0]) + ", " +
                            FormatFloat("0.000 ", attributs[1]);
        else if (type & EclPartielle)
            l.cellules[4] = "Ec. lun. P. Mg: " + FormatFloat("0.000", attributs[1]);
        else
            l.cellules[4] = "Ec. lun. N. Mg: " + FormatFloat("0.000", attributs[1]);
        MaitresEphemCalculs(l, SigneEphemCalculs(lune.lon), E);
        r.lignes.push_back(l);
        t = E + 29;
    }
    return ListeSansEchecEphemeride(std::move(r));
}

TListeEphem ChercherSerieSaros(int32_t n, const std::string& cheminSaros)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Série de Saros n° : " + IntToStr(n);
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(cheminSaros, lignes, &erreur)) {
        r.avertissements.push_back("Le fichier SarosSer.txt est illisible : " + erreur);
        return r;
    }
    double jdFichier = 0;
    bool lu = false;
    for (const std::string& texte : lignes) {
        std::istringstream ss(texte);
        double numero, jd;
        if (!(ss >> numero >> jd)) continue;
        jdFichier = jd;
        lu = true;
        if (numero == n) break;
    }
    if (!lu) {
        r.avertissements.push_back("Le fichier SarosSer.txt ne contient aucune série lisible.");
        return r;
    }
    // The file gives a date shortly before the series' first member, which is the first eclipse
    // after it; a damaged date is given up after two years of eclipses (a fraction of a second)
    // rather than searched for a century without a progress bar.
    double instants[10];
    int32_t type = 0;
    double t = jdFichier - 1;
    double premier = 0;
    for (const double limite = t + 731; t < limite;) {
        ChercherEclipseSolaire(false, instants, type, t);
        // A failed search (a date beyond the ephemeris) leaves no instant to go on from: going on
        // from it would start again in 4712 BC.
        if (type < 0 || !(instants[0] >= t)) break;
        if (NumeroSaros(instants[0]) == n) {
            premier = instants[0];
            break;
        }
        t = instants[0] + 29;
    }
    const std::string serie = "Série de Saros n° " + IntToStr(n) + " (fichier SarosSer.txt) : ";
    // A search the library could not make (a damaged file, a date of the file past the ephemeris)
    // found nothing of the series: what stopped it is said.
    if (premier == 0 && EphemerideEnEchec()) return ListeSansEchecEphemeride(std::move(r), serie);
    if (premier == 0) {
        r.avertissements.push_back("Série de Saros n° " + IntToStr(n) +
                                   " : aucune éclipse de la série dans les deux ans qui suivent la date du fichier "
                                   "SarosSer.txt.");
        return r;
    }
    t = premier - 1;
    while (r.lignes.size() < 500) {
        ChercherEclipseSolaire(false, instants, type, t);
        const double E = instants[0];
        if (type < 0 || !(E >= t) || NumeroSaros(E) != n) break;
        TLigneEphem l = LigneEphemCalculs(E);
        l.cellules[0] = "A $ B";
        l.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(1, E).lon);
        l.cellules[2] = " ";
        r.lignes.push_back(l);
        t = E - 1 + 6585.3;
    }
    return ListeSansEchecEphemeride(std::move(r), serie);
}

// ---- Lunations ---------------------------------------------------------------------------------

TListeEphem ChercherLunaisons(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Lunaisons pour l'année " + IntToStr(annee);
    const double fin = DateVersJd(31, 12, annee, 0.5);
    double k;
    double t = ChercherDerniereSyzygie(k, JourDebutAnnee(annee));
    const double e = NormaliserAngle(AstreEphemCalculs(2, t).lon - AstreEphemCalculs(1, t).lon);
    const double b = e <= Pi / 2 ? k : k + 0.25;
    for (double f = 0;; f += 0.25) {
        double phase;
        t = DatePhaseLunaire(phase, b, f);
        const int32_t a = phase == 0 ? 0 : phase == 0.5 ? 8 : 4;
        const auto exact = AffinerPhaseLunaire(a, t);
        if (!exact) {
            if (t >= fin) break;
            continue;
        }
        t = *exact;
        TLigneEphem l = LigneEphemCalculs(t);
        l.cellules[0] = "A " + GlypheDeCode(186 + a) + " B";
        l.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(1, t).lon);
        l.cellules[2] = FormaterLongitudeGlyphe(AstreEphemCalculs(2, t).lon);
        r.lignes.push_back(l);
        if (t >= fin) break;
    }
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Lunar ingresses ---------------------------------------------------------------------------

std::vector<TIngresLunaire> ChercherIngresLunaires(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    std::vector<TIngresLunaire> resultat;
    const double fin = JourDebutAnnee(annee + 1);
    int32_t rang = 0, dernierMois = 0;
    const std::vector<double> limites = LimitesDesSignes();
    const double debut = JourDebutAnnee(annee);
    TEtatAstre avant = AstreEphemCalculs(2, debut);
    for (double t = debut; t < fin; t += 1) {
        const TEtatAstre apres = AstreEphemCalculs(2, t + 1);
        for (const TPassageCible& passage :
             PassagesDuPas(t, {avant.lon, avant.vit}, t + 1, {apres.lon, apres.vit}, limites, CourseCorps(2))) {
            const double T = passage.instant;
            if (T >= fin) break;
            // The sign the Moon leaves.
            const int32_t s = passage.cible == 0 ? 12 : static_cast<int32_t>(passage.cible);
            // Month, day and time from one rounding to the minute shown: an ingress in a day's
            // last 30 s is the next day's 00:00, under that day and month (and, on 31 December,
            // in the next year's table, whose search starts there).
            const TDateCivile date = DateInstant(T, THeureInstant::HMDeuxPoints);
            const int32_t mois = date.mois - 1;
            if (mois > dernierMois) {
                rang = 0;
                dernierMois = mois;
            }
            if (rang < 14)
                resultat.push_back({mois, rang, GlypheDeCode(97 + s % 12), std::to_string(date.jour),
                                    EcrireHeureInstant(T, THeureInstant::HMDeuxPoints), T});
            ++rang;
        }
        avant = apres;
    }
    if (EphemerideEnEchec()) resultat.clear();
    return resultat;
}

// ---- Lunar houses ------------------------------------------------------------------------------

namespace {

// The Moon at `cible` near the estimate t (hours off): it passes there once a month, so a day on
// either side holds that passage alone.
std::optional<double> AjusterHeureArriveeLune(double cible, double t)
{
    const auto arc = [cible](double x) { return Signe180(cible - AstreEphemCalculs(2, x).lon); };
    const auto pas = [cible](double x) {
        const TEtatAstre e = AstreEphemCalculs(2, x);
        return Signe180(cible - e.lon) / e.vit;
    };
    // The estimate is where the Moon stands at the given instant plus its own motion to the target:
    // a house counted from the full Moon lies days past it, beyond a day's span around it.
    const double estime = t + pas(t);
    return AffinerInstant(estime, estime - 1, estime + 1, arc, pas);
}

// The syzygy the library confirms near its mean date: one it does not confirm stops the search
// (InstantConfirme), for a house counted from the mean date would stand hours off.
double PhaseCorrigee(double k, int32_t aspect)
{
    double fraction;
    const double t = DatePhaseLunaire(fraction, k, 0);
    return InstantConfirme(AffinerPhaseLunaire(aspect, t), aspect == 0 ? "de la Nouvelle Lune" : "de la Pleine Lune");
}

}  // namespace

std::vector<std::array<std::string, 4>> ChercherMaisonsLunaires(double jdDebut)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    std::vector<std::array<std::string, 4>> lignes;
    auto ligne = [&](const std::string& maison, double t) {
        lignes.push_back({maison, EcrireDateInstant(t, TDateInstant::Points, THeureInstant::HM), EcrireHeureInstant(t, THeureInstant::HM),
                          FormaterLongitudeGlyphe(AstreEphemCalculs(2, t).lon)});
    };
    double k;
    double t = ChercherDerniereSyzygie(k, jdDebut);
    if (Frac(k) == 0.5) {
        k -= 0.5;
        t = ChercherDerniereSyzygie(k, t - 0.5);
    }
    // The houses between two syzygies: from `depart`, successive steps of `premier` degrees
    // changing by `variation`.
    auto maisons = [&](int numero, int nombre, double premier, double variation, double cible, double t0) {
        double precedent = cible;
        t = t0;
        for (int i = 0; i < nombre; ++i) {
            const double a = (premier + variation * i) * DegVersRad;
            cible += a;
            const double w = VitesseLune((t - 2415020) / 36525);
            t += Signe180(cible - precedent) / w;
            // A house the library does not confirm is no row; the next is estimated from here.
            if (const auto exact = AjusterHeureArriveeLune(cible, t)) {
                t = *exact;
                ligne(IntToStr(numero + i), t);
            }
            precedent += a;
        }
    };
    double nm2 = 0;
    for (int lunaison = 0; lunaison < 6; ++lunaison) {
        const double nm = PhaseCorrigee(k, 0);
        const double lonNM = AstreEphemCalculs(2, nm).lon;
        const double pl = PhaseCorrigee(k + 0.5, 8);
        const double lonPL = AstreEphemCalculs(2, pl).lon;
        k += 1;
        nm2 = PhaseCorrigee(k, 0);
        const double lonNM2 = AstreEphemCalculs(2, nm2).lon;
        const double g = NormaliserAngle(lonNM2 - lonPL - 149.5 * DegVersRad);
        ligne("1   NL", nm);
        maisons(2, 13, 8.5, 0.5, lonNM, nm);
        ligne("15  PL", pl);
        const double c16 = NormaliserAngle(lonPL + g);
        const auto t16 = AjusterHeureArriveeLune(c16, pl);
        if (t16) ligne("16", *t16);
        t = t16.value_or(pl + Signe180(c16 - lonPL) / VitesseLune((pl - 2415020) / 36525));
        maisons(17, 12, 14.5, -0.5, NormaliserAngle(lonNM2 - 149.5 * DegVersRad), t);
    }
    ligne("1   NL", nm2);
    if (EphemerideEnEchec()) lignes.clear();
    return lignes;
}

// ---- Occultations, cazimi and close conjunctions -----------------------------------------------

TListeEphem ChercherOccultations(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Occultations, Cazimi, etc. pour l'année " + IntToStr(annee);
    const double debut = JourDebutAnnee(annee);
    const int jours = EstBissextile(annee) ? 365 : 364;
    auto ajouter = [&](int32_t q, int32_t p, double T, bool occultation, const std::string& texte, double ecart,
                       const std::string& marques) {
        TLigneEphem l = LigneEphemCalculs(T);
        l.cellules[0] = (occultation ? std::string("$") : GlypheDeCode(186)) + GlypheDeCode(64 + q) + GlypheDeCode(64 + p);
        l.cellules[1] = FormaterLongitudeGlyphe(Positions[q][1]);
        l.cellules[2] = marques;
        l.cellules[4] = Copy(texte + "  " + FormaterAngleDM(1, ecart), 1, 30);
        r.lignes.push_back(l);
    };
    // Two bodies at T in column 1, with their declinations and speeds.
    struct TCouple {
        double decQ, decP, vitQ, vitP;
    };
    auto couple = [](int32_t q, int32_t p, double T) {
        const TEtatAstre a = AstreEphemCalculs(q, T);
        const double decQ = Declinaisons[q];
        const TEtatAstre b = AstreEphemCalculs(p, T);
        return TCouple{decQ, Declinaisons[p], a.vit, b.vit};
    };
    const std::vector<double> conjonction{0};
    std::array<TEtatAstre, 11> avant{}, apres{};
    for (int p = 1; p <= 10; ++p) avant[p] = AstreEphemCalculs(p, debut);
    for (int d = 0; d <= jours && !EphemerideEnEchec(); ++d) {
        const double t = debut + d;
        for (int p = 1; p <= 10; ++p) apres[p] = AstreEphemCalculs(p, t + 1);
        // The conjunctions of the pair in the day, at their instants.
        const auto conjonctions = [&](int32_t q, int32_t p) {
            std::vector<double> instants;
            for (const TPassageCible& c : PassagesDuPas(t, EcartDesAstres(avant[q], avant[p]), t + 1,
                                                        EcartDesAstres(apres[q], apres[p]), conjonction,
                                                        CourseEcartCorps(q, p)))
                instants.push_back(c.instant);
            return instants;
        };
        // The Sun and the Moon with each planet (never with each other).
        for (int32_t q = 1; q <= 2; ++q)
            for (int32_t p = 3; p <= 10; ++p)
                for (const double T : conjonctions(q, p)) {
                    const TCouple c = couple(q, p, T);
                    const double ecart = std::fabs(c.decQ - c.decP);
                    std::string texte;
                    bool occultation = false;
                    if (q == 2) {
                        if (ecart > 0.0211185) continue;
                        texte = "Occultation";
                        occultation = true;
                    } else if (ecart <= 0.004654211) {
                        texte = "Cazimi";
                        occultation = true;
                    } else if (ecart <= DegVersRad) {
                        texte = p >= 5 ? "Combuste" : c.vitP < 0 ? "Conj. inf." : "Conj. sup.";
                    } else {
                        continue;
                    }
                    ajouter(q, p, T, occultation, texte, ecart,
                            std::string(c.vitQ < 0 ? "R" : "") + (c.vitP < 0 ? "R" : ""));
                }
        // The planets with each other.
        for (int32_t q = 3; q <= 9; ++q)
            for (int32_t p = q + 1; p <= 10; ++p)
                for (const double T : conjonctions(q, p)) {
                    const TCouple c = couple(q, p, T);
                    const double ecart = std::fabs(c.decQ - c.decP);
                    if (ecart > DegVersRad) continue;
                    const bool occultation = ecart <= 0.002908882;
                    ajouter(q, p, T, occultation, occultation ? "Occultation" : "Conj. serrée", ecart,
                            std::string(c.vitQ < 0 ? "R" : "D") + (c.vitP < 0 ? "R" : "D"));
                }
        avant = apres;
    }
    TrierParInstantEphemCalculs(r);
    GarderUneLigneParEvenementEphem(r);
    GarderLesAnneesEphem(r, annee, 1);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Mercury and Venus -------------------------------------------------------------------------

namespace {

// The stations of an inner planet over `jours` days, each followed by `saut(retrograde)` days
// left unexamined.
void StationsInterieures(TListeEphem& r, int32_t p, double debut, int jours,
                         const std::function<void(TLigneEphem&, bool retrograde)>& textes,
                         const std::function<int(bool retrograde)>& saut)
{
    for (int d = 0; d <= jours; ++d) {
        const double t = debut + d;
        const double va = AstreEphemCalculs(p, t).vit, vb = AstreEphemCalculs(p, t + 1).vit;
        const auto station = Station(p, t, va, vb);
        if (!station) continue;
        TLigneEphem l = LigneStationEphem(p, *station, va);
        textes(l, va >= 0);
        r.lignes.push_back(l);
        d += saut(va >= 0);
    }
}

// The conjunctions of an inner planet with the Sun over `jours` days; `ligne` writes each one's
// row (and may add others) and gives the days left unexamined after it.
void ConjonctionsInterieures(int32_t p, double debut, int jours,
                             const std::function<int(double T, double lonSoleil, const TEtatAstre& planete)>& ligne)
{
    const std::vector<double> conjonction{0};
    // A day's second sample is the next day's first, unless days were skipped.
    int suivant = 0;
    TEtatAngle avant{};
    for (int d = 0; d <= jours; ++d) {
        const double t = debut + d;
        if (d != suivant) avant = EcartDesAstres(AstreEphemCalculs(1, t), AstreEphemCalculs(p, t));
        else if (d == 0) avant = EcartDesAstres(AstreEphemCalculs(1, t), AstreEphemCalculs(p, t));
        const TEtatAngle apres = EcartDesAstres(AstreEphemCalculs(1, t + 1), AstreEphemCalculs(p, t + 1));
        const auto passages = PassagesDuPas(t, avant, t + 1, apres, conjonction, CourseEcartCorps(1, p));
        avant = apres;
        suivant = d + 1;
        if (passages.empty()) continue;
        const double T = passages.front().instant;
        const double lonSoleil = AstreEphemCalculs(1, T).lon;
        d += ligne(T, lonSoleil, AstreEphemCalculs(p, T));
    }
}

}  // namespace

TListeEphem ChercherPhasesMercure(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Phases de Mercure pour les années " + IntToStr(annee) + " et " + IntToStr(annee + 1);
    const double debut = JourDebutAnnee(annee);
    StationsInterieures(
        r, 3, debut, 731,
        [](TLigneEphem& l, bool retro) {
            l.cellules[0] = "C";
            l.cellules[4] = retro ? "Mercure rétrograde" : "Mercure direct";
        },
        [](bool) { return 17; });
    ConjonctionsInterieures(3, debut, 731, [&](double T, double P, const TEtatAstre& mercure) {
        const bool inferieure = mercure.vit < 0;
        TLigneEphem l = LigneEphemCalculs(T);
        l.cellules[0] = "C " + GlypheDeCode(186) + " A";
        l.cellules[1] = FormaterLongitudeGlyphe(mercure.lon);
        l.cellules[2] = inferieure ? "R" : "D";
        l.cellules[4] = inferieure ? "Conj. inf." : "Conj. sup.";
        r.lignes.push_back(l);
        if (inferieure) {
            // Mercury crosses the Sun's longitude of the inferior conjunction three times: before
            // its first station, at the conjunction (retrograde) and after its second station.
            // The outer two are the first passages moving direct found day by day from the
            // conjunction outwards, a few weeks out.
            const TCourseAngle course = CourseCorps(3);
            const std::vector<double> cible{P};
            auto passage = [&](int sens, const char* texte) {
                double t = T;
                TEtatAngle e = course(t);
                std::optional<double> Tp;
                for (int i = 0; i < 60 && !Tp; ++i, t += sens) {
                    const TEtatAngle f = course(t + sens);
                    const auto passages = sens > 0 ? PassagesDuPas(t, e, t + 1, f, cible, course)
                                                   : PassagesDuPas(t - 1, f, t, e, cible, course);
                    e = f;
                    // Each step's passages in time order: the nearest to the conjunction first.
                    for (size_t k = 0; k < passages.size() && !Tp; ++k) {
                        const TPassageCible& p = passages[sens > 0 ? k : passages.size() - 1 - k];
                        if (!p.retrograde) Tp = p.instant;
                    }
                }
                // The two years hold the passages as they hold the stations: those of the days
                // examined.
                if (!Tp || *Tp < debut || *Tp > debut + 732) return;
                TLigneEphem lp = LigneEphemCalculs(*Tp);
                lp.cellules[0] = "C " + GlypheDeCode(186) + " ;";
                lp.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(3, *Tp).lon);
                lp.cellules[2] = "D";
                lp.cellules[4] = texte;
                r.lignes.push_back(lp);
            };
            passage(-1, "Premier pass. sur la conj. inf.");
            passage(1, "Dernier pass. sur la conj. inf.");
        }
        return 35;
    });
    TrierParInstantEphemCalculs(r);
    return ListeSansEchecEphemeride(std::move(r));
}

TListeEphem ChercherPhasesVenus(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Phases de Vénus pour les années " + IntToStr(annee) + " et " + IntToStr(annee + 1);
    const double debut = JourDebutAnnee(annee);
    StationsInterieures(
        r, 4, debut, 1500,
        [](TLigneEphem& l, bool retro) {
            l.cellules[0] = retro ? "D@" : "D";
            l.cellules[4] = retro ? "Vénus rétrograde" : "Vénus direct";
        },
        [](bool retro) { return retro ? 39 : 530; });
    ConjonctionsInterieures(4, debut, 1500, [&](double T, double, const TEtatAstre& venus) {
        const bool inferieure = venus.vit <= 0;
        TLigneEphem l = LigneEphemCalculs(T);
        l.cellules[0] = std::string(inferieure ? "D@" : "D") + " " + GlypheDeCode(186) + " A";
        l.cellules[1] = FormaterLongitudeGlyphe(venus.lon);
        l.cellules[2] = inferieure ? "R" : "D";
        l.cellules[4] = inferieure ? "Conj. inf." : "Conj. sup.";
        r.lignes.push_back(l);
        return 10;
    });
    TrierParInstantEphemCalculs(r);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Greatest elongations ----------------------------------------------------------------------

namespace {
// A body's distance on the sky from the Sun (radians) and its rate (radians a day), from their
// apparent ecliptic places and speeds at one instant; `est` when the body stands east of the Sun.
struct TElongationEphem {
    double angle = 0, vitesse = 0;
    bool est = false;
};
TElongationEphem ElongationDesLieux(const TLieuEcliptique& s, const TLieuEcliptique& p)
{
    const double d = p.longitude - s.longitude, vd = p.vitesseLongitude - s.vitesseLongitude;
    const double sbs = std::sin(s.latitude), cbs = std::cos(s.latitude);
    const double sbp = std::sin(p.latitude), cbp = std::cos(p.latitude);
    const double cd = std::cos(d), sd = std::sin(d);
    const double c = sbs * sbp + cbs * cbp * cd;
    // The cosine's rate, then the angle's: the angle lies well off 0 and 180° wherever a rate's
    // sign is read (a conjunction only brings the rate's turn from shrinking to growing).
    const double dc = s.vitesseLatitude * (cbs * sbp - sbs * cbp * cd) + p.vitesseLatitude * (sbs * cbp - cbs * sbp * cd) -
                      cbs * cbp * sd * vd;
    const double angle = ArcCosinus(c);
    return {angle, -dc / std::sin(angle), sd > 0};
}

// Days between the samples of the elongations' scan: the Sun, Mercury and Venus sampled together,
// their speeds giving each elongation's rate. A greatest elongation lies more than two weeks from
// the least elongations on either side of it (the nearest, about Mercury's inferior conjunction,
// 15.25 days away at the closest over 1900-2109), so a step holds at most one turn of the rate
// and the rates at its ends bracket it; a maximum right on a sample belongs to the step that
// ends there, found once. Nine days keep ten years of the list under 3,000 library calls; a daily
// sample would ask four times as many for the same rows and instants.
constexpr double PasElongations = 9;
}  // namespace

TListeEphem ChercherElongations(int32_t annee)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TListeEphem r;
    r.titre = "Elongations maximales de Mercure et de Vénus de " + IntToStr(annee) + " à " + IntToStr(annee + 10);
    const double debut = JourDebutAnnee(annee);
    const double fin = JourDebutAnnee(annee + 10);
    struct TPlanete {
        int32_t corpsSwe;
        const char* glyphes;
        const char* nom;
        const char* magnitudeOuest;
    };
    const TPlanete planetes[2] = {{2, "C A", "Mercure", " Magn. : "}, {3, "D  A", "Vénus", " Magn.: "}};
    // The Sun of the instant asked last: the scan samples Mercury's elongation, then Venus's, at
    // each step's end, and the library is asked for the Sun of that instant once for both.
    struct TSoleilElongations {
        double t = std::numeric_limits<double>::quiet_NaN(), tt = 0;
        TLieuEcliptique lieu;
    } soleil;
    // A body's elongation at an instant: its speeds and the Sun's give the rate.
    const auto elongation = [&](int32_t corpsSwe, double t) {
        if (t != soleil.t) soleil = {t, JdUTVersJdTT(t), LieuEcliptiqueTT(0, JdUTVersJdTT(t))};
        return ElongationDesLieux(soleil.lieu, LieuEcliptiqueTT(corpsSwe, soleil.tt));
    };
    std::vector<TCourseAngle> courses;
    for (const TPlanete& pl : planetes)
        courses.push_back([&elongation, corps = pl.corpsSwe](double t) {
            const TElongationEphem e = elongation(corps, t);
            return TEtatAngle{e.angle, e.vitesse};
        });
    // The scan's first step ends on the first day, so that a maximum on it is seen.
    const double premier = debut - PasElongations;
    const int nbPas = static_cast<int>(std::ceil((fin - premier) / PasElongations));
    // The library's speeds bring each turn within seconds (they leave out a few hundredths of a
    // second of arc a day of the apparent places' motion, seconds of time where Venus's elongation
    // hardly moves): the scan finds it on them to a minute or two, and the rate of the places a
    // minute either side of it, from the slope the speeds found, settles it.
    const std::vector<std::vector<TArretCourse>> maxima =
        StationsDesCourses(premier, PasElongations, nbPas, courses, true, 1e-3);
    for (size_t i = 0; i < 2 && !EphemerideEnEchec(); ++i) {
        const TPlanete& pl = planetes[i];
        const auto vitessePlaces = [&](double t) {
            const double h = 1.0 / 1440;
            return (elongation(pl.corpsSwe, t + h).angle - elongation(pl.corpsSwe, t - h).angle) / (2 * h);
        };
        for (const TArretCourse& maximum : maxima[i]) {
            // The library failed on a row's places: the search stops there, and says so.
            if (EphemerideEnEchec()) break;
            // Each step a secant through the last two samples, the first on the speeds' slope.
            double tp = std::numeric_limits<double>::quiet_NaN(), vp = 0, pente = maximum.acceleration;
            const auto secante = [&](double t) {
                const double v = vitessePlaces(t);
                if (std::isfinite(tp) && t != tp && std::isfinite(v)) pente = (v - vp) / (t - tp);
                tp = t;
                vp = v;
                return std::isfinite(v) && std::isfinite(pente) && pente != 0 ? -v / pente : 0.0;
            };
            const std::optional<double> E =
                AffinerInstant(maximum.instant, maximum.instant - 0.01, maximum.instant + 0.01, vitessePlaces, secante);
            if (!E || !(*E >= debut && *E < fin)) continue;
            const double tt = JdUTVersJdTT(*E);
            const TLieuEcliptique lieuSoleil = LieuEcliptiqueTT(0, tt), planete = LieuEcliptiqueTT(pl.corpsSwe, tt);
            const TElongationEphem el = ElongationDesLieux(lieuSoleil, planete);
            double attributs[20] = {};
            CalculerPhenomenes(pl.corpsSwe, attributs, *E);
            TLigneEphem l = LigneEphemCalculs(*E, 4);
            l.cellules[0] = pl.glyphes;
            l.cellules[1] = FormaterLongitudeGlyphe(NormaliserAngle(planete.longitude));
            l.cellules[2] = FormaterLongitudeGlyphe(NormaliserAngle(lieuSoleil.longitude));
            l.cellules[4] = std::string(" Elong. max. ") + pl.nom + (el.est ? " EST " : " OUEST ") +
                            FormaterAngleDM(2, el.angle) + (el.est ? " Magn. : " : pl.magnitudeOuest) +
                            FormatFloat("0.00", attributs[4]);
            r.lignes.push_back(l);
        }
    }
    TrierParInstantEphemCalculs(r);
    return ListeSansEchecEphemeride(std::move(r));
}

// ---- Retrograde loops --------------------------------------------------------------------------

TBouclesEphem ChercherBoucles(int32_t corps, double jdDebut, int32_t jours, const TProgressionEphem& progression)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TBouclesEphem b;
    double precedent = 0, retrograde = 0, lonRetrograde = 0;
    bool enBoucle = false;
    TEtatAstre avant = AstreEphemCalculs(corps, jdDebut);
    for (int d = 0; d < jours; ++d) {
        if (progression && d % 365 == 0 && !progression(double(d) / jours)) {
            b.liste.interrompue = true;
            break;
        }
        const double t = jdDebut + d;
        const TEtatAstre apres = AstreEphemCalculs(corps, t + 1);
        const double va = avant.vit, vb = apres.vit;
        avant = apres;
        const bool retro = va >= 0;
        const auto station = Station(corps, t, va, vb);
        if (!station) continue;
        const double T = *station;
        const size_t rang = b.liste.lignes.size();
        TLigneEphem l = LigneEphemCalculs(T);
        if (rang % 2 == 0) l.cellules[0] = IntToStr(static_cast<int32_t>(rang / 2));
        l.cellules[1] = FormaterLongitudeGlyphe(AstreEphemCalculs(corps, T, 4).lon);
        l.cellules[2] = retro ? "R" : "D";
        if (rang > 0) l.cellules[4] = FormatFloat("0.00", T - precedent);
        b.liste.lignes.push_back(l);
        precedent = T;
        // A loop is a retrograde station and the direct one after it, with the body's longitude
        // the day after each.
        if (retro) {
            retrograde = T;
            lonRetrograde = apres.lon;
            enBoucle = true;
        } else if (enBoucle) {
            b.fichier.push_back(FormatFloat("0000000.000", retrograde) + "\t" + FormatFloat("0000000.000", T) + "\t" +
                                FormatFloat("0.000", lonRetrograde) + "\t" + FormatFloat("0.000", apres.lon));
            enBoucle = false;
        }
    }
    return b;
}

// ---- Triple conjunctions -----------------------------------------------------------------------

double SeparationPliee(double a, double b)
{
    const double s = NormaliserAngle(a - b);
    return s > Pi ? 2 * Pi - s : s;
}

double ConjonctionTableAvant(const std::vector<std::string>& lignes, double jd)
{
    for (const std::string& texte : lignes) {
        std::istringstream ss(texte);
        double j;
        if (ss >> j && j < jd) return j;
    }
    return 0;
}

namespace {

std::string CorpsEtLongitude(int32_t corps)
{
    // The South Node has its own glyph, off the run of the others.
    return (corps == 22 ? std::string("W") : GlypheDeCode(64 + corps)) + " " + FormaterLongitudeGlyphe(Positions[corps][1]);
}

void PlusPetiteEtendue(TTrio& r, double etendue, double t)
{
    if (etendue <= r.etendueMin) {
        r.etendueMin = etendue;
        r.jourMin = t;
        r.trouve = true;
    }
}

}  // namespace

TTrio ChercherTriplesConjonctions(const std::array<int32_t, 3>& corps, double debut, int32_t jours, double orbe)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TTrio r;
    // Separations folded into 0..180°, so that three bodies on either side of 0° Aries are found.
    for (double t = debut; t < debut + jours; t += 1) {
        double lon[3];
        for (int i = 0; i < 3; ++i) lon[i] = AstreEphemCalculs(corps[i], t).lon;
        const double ab = SeparationPliee(lon[0], lon[1]), ac = SeparationPliee(lon[0], lon[2]),
                     bc = SeparationPliee(lon[1], lon[2]);
        if (ab > orbe || ac > orbe || bc > orbe) continue;
        const double etendue = std::max({ab, ac, bc});
        PlusPetiteEtendue(r, etendue, t);
        TLigneEphem l;
        l.jd = t;
        for (int i = 0; i < 3; ++i) l.cellules[i] = CorpsEtLongitude(corps[i]);
        l.cellules[3] = FormaterAngleDM(2, ab);
        l.cellules[4] = FormaterAngleDM(2, ac);
        l.cellules[5] = FormaterAngleDM(2, bc);
        l.cellules[6] = FormaterAngleDM(2, etendue);
        l.cellules[7] = EcrireInstant(t, TDateInstant::Points, "  ", THeureInstant::HM);
        l.cellules[8] = FormatFloat("0.000", t);
        r.liste.lignes.push_back(l);
    }
    return r;
}

TTrio ChercherNouvellesLunesConjointes(double debut, int32_t jours, double orbe)
{
    const TEtatThemeGarde garde;
    const TEchecsPropres echecs;
    TTrio r;
    const double fin = debut + jours;
    double k;
    double t = ChercherDerniereSyzygie(k, debut);
    const double e = NormaliserAngle(AstreEphemCalculs(2, t).lon - AstreEphemCalculs(1, t).lon);
    const double b = e <= Pi / 2 ? k : k + 0.25;
    for (double f = 0; t < fin; f += 0.25) {
        double phase;
        t = DatePhaseLunaire(phase, b, f);
        if (phase != 0) continue;
        const auto exact = AffinerPhaseLunaire(0, t);
        if (!exact) continue;
        t = *exact;
        const double soleil = AstreEphemCalculs(1, t).lon;
        const std::string texteSoleil = "AB " + FormaterLongitudeGlyphe(soleil);
        for (int32_t p = 3; p <= 10; ++p) {
            const double d = SeparationPliee(soleil, AstreEphemCalculs(p, t).lon);
            if (d > orbe) continue;
            PlusPetiteEtendue(r, d, t);
            TLigneEphem l;
            l.jd = t;
            l.cellules[0] = texteSoleil;
            l.cellules[1] = CorpsEtLongitude(p);
            l.cellules[6] = FormaterAngleDM(2, d);
            l.cellules[7] = EcrireInstant(t, TDateInstant::Points, "  ", THeureInstant::HM);
            l.cellules[8] = FormatFloat("0.000", t);
            r.liste.lignes.push_back(l);
        }
    }
    return r;
}
