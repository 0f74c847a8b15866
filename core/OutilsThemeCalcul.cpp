#include "OutilsThemeCalcul.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Ephemeride.h"
#include "FonctionCalendrier.h"
#include "FonctionFormats.h"
#include "FonctionGlyphes.h"
#include "FonctionSaisie.h"
#include "GardeTheme.h"
#include "Messages.h"
#include "OutilsThemeMundo.h"
#include "OutilsThemeRecherches.h"
#include "Pascal.h"
#include "Varglob.h"
#include "core/Angles.h"

namespace {
double SaufZero(double x, double remplacement) { return x == 0 ? remplacement : x; }

// A never-setting or never-rising Sun (beyond the polar circles) gets a semi-arc of the whole
// half circle or none, rather than no value at all.
double ArcCosBorne(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }

// The latitude of the record in radians, as every tangent of it sees it.
double LatitudeFicheRadians()
{
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    return SaufZero(phi, 1e-10);
}

double NombreTexte(const std::string& texte, int debut, int longueur)
{
    return TexteVersReel(Copy(texte, debut, longueur));
}

// Day, month, year and local clock time of the record, read leniently by character position.
struct MomentFiche {
    int32_t jour, mois, annee;
    double heure;
};

MomentFiche LireMomentFiche()
{
    const std::string& d = FicheCourante.Date;
    const std::string& h = FicheCourante.Heure;
    return {static_cast<int32_t>(Trunc(NombreTexte(d, 1, 2))),
            static_cast<int32_t>(Trunc(NombreTexte(d, 4, 2))),
            static_cast<int32_t>(Trunc(NombreTexte(d, 7, 4))),
            NombreTexte(h, 4, 2) / 60 + NombreTexte(h, 1, 2) + NombreTexte(h, 7, 2) / 3600};
}

std::map<FenetreTheme, TFabriqueFenetreAvecOuverture>& Fabriques()
{
    static std::map<FenetreTheme, TFabriqueFenetreAvecOuverture> fabriques;
    return fabriques;
}

}  // namespace

// --- The chart ----------------------------------------------------------------------------------

bool ThemeCourantCalculable()
{
    std::string erreur;
    if (!JourDansEphemeride(JourJulien))
        erreur = "La date du thème, " + Trim(FicheCourante.Date) +
                 ", est hors des éphémérides (du 01/01/-5400 au 31/12/5399).";
    else
        erreur = ErreurEphemerideTheme();
    if (erreur.empty()) return true;
    AfficherMessage(TypeMessage::Erreur, erreur + "\r\nLe thème n'est pas calculé.");
    return false;
}

bool RechercheCalculable()
{
    if (!EphemerideEnEchec()) return true;
    AfficherMessage(TypeMessage::Erreur, ErreurEphemerideTheme() + "\r\nLa recherche est arrêtée.");
    return false;
}

const char* NomSystemeMaisonsUtilise(int systeme, int refuse)
{
    if (systeme < 0 || systeme > 11) return "";
    return NomsSystemesMaisons[systeme != 0 && systeme == refuse ? 7 : systeme];
}

const char* NomSystemeMaisonsUtilise(int systeme)
{
    return NomSystemeMaisonsUtilise(systeme, SystemeMaisonsRefuse);
}

std::string RaisonSystemeMaisonsRemplace()
{
    if (SystemeMaisonsRefuse < 1 || SystemeMaisonsRefuse > 11 || SystemeMaisonsRefuse != SystemeMaisons)
        return "";
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    return std::string("Les maisons ") + NomsSystemesMaisons[SystemeMaisonsRefuse] +
           " ne peuvent pas être calculées à la latitude de ce thème (" + FormaterLatitudeGeo(phi) +
           ") : au-delà du cercle polaire, des degrés de l'écliptique ne se lèvent ni ne se "
           "couchent. Le thème est domifié en " + NomsSystemesMaisons[7] + ".";
}

std::string RaisonDomitudesDemiArcPolaires()
{
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    if (!(std::fabs(phi) > 90 - Obliquite / DegVersRad)) return "";
    std::string raison = RaisonSystemeMaisonsRemplace();
    if (raison.empty())
        raison = "À la latitude de ce thème (" + FormaterLatitudeGeo(phi) +
                 "), au-delà du cercle polaire, des degrés de l'écliptique ne se lèvent ni ne se couchent.";
    return raison +
           " Les domitudes Placidus de cette fenêtre suivent les demi-arcs : un point qui ne se couche "
           "jamais y compte un demi-arc diurne de 180°, un point qui ne se lève jamais un demi-arc "
           "nocturne de 180°.";
}

TSoleilLocal SoleilLocal(double soleil, double ramc, double latitude, double obliquite)
{
    const double alpha = std::atan2(std::sin(soleil) * std::cos(obliquite), std::cos(soleil));
    const double delta = std::asin(std::sin(obliquite) * std::sin(soleil));
    const double H = NormaliserAngle(ramc - alpha);
    const double sinH = std::sin(latitude) * std::sin(delta) +
                        std::cos(latitude) * std::cos(delta) * std::cos(H);
    return {std::asin(std::clamp(sinH, -1.0, 1.0)), H};
}

bool SoleilSousHorizon(double soleil, double ramc, double latitude, double obliquite)
{
    return SoleilLocal(soleil, ramc, latitude, obliquite).hauteur < 0;
}

TSoleilLocal SoleilLocalCourant()
{
    return SoleilLocal(Positions[1][1], TempsSideral * DegVersRad, LatitudeFicheRadians(), Obliquite);
}

bool ThemeNocturneCourant(int colonne)
{
    return SoleilLocal(Positions[1][colonne], TempsSideral * DegVersRad, LatitudeFicheRadians(), Obliquite)
               .hauteur < 0;
}

void CalculerPartDeFortune(double latitude, double ramc)
{
    const double asc = Positions[11][1], soleil = Positions[1][1], lune = Positions[2][1];
    const bool soleilSousHorizon = SoleilSousHorizon(soleil, ramc, latitude, Obliquite);
    auto partMondaine = [&](uint8_t diurne) {
        return PartDeFortuneMondaine(diurne, Obliquite, latitude, ramc, AscDroites[1],
                                     Declinaisons[1], AscDroites[2], Declinaisons[2]);
    };
    switch (ModePartFortune) {
    case 'n': Positions[15][1] = NormaliserAngle(asc + lune - soleil); break;
    case 'o':
        Positions[15][1] = soleilSousHorizon ? NormaliserAngle(asc + soleil - lune)
                                             : NormaliserAngle(asc + lune - soleil);
        break;
    case 'm': Positions[15][1] = partMondaine(1); break;
    case 'p': Positions[15][1] = partMondaine(soleilSousHorizon ? 0 : 1); break;
    default: break;  // the value of the asteroid pass stays
    }
    Declinaisons[15] = static_cast<float>(std::asin(std::sin(Obliquite) * std::sin(Positions[15][1])));
}

namespace {

// What a search inside the chart computation leaves in the shared state: the positions (the
// speeds of column 3 among them), the obliquity and nutation of the sampled instants, the equation
// of time of the last Sun. The chart's own come back when the guard goes.
class TGardeInstantsRecherches {
public:
    TGardeInstantsRecherches()
        : obliquiteDegres_(ObliquiteDegres), obliquite_(Obliquite), nutation_(NutationLongitude)
    {
    }
    ~TGardeInstantsRecherches()
    {
        ObliquiteDegres = obliquiteDegres_;
        Obliquite = obliquite_;
        NutationLongitude = nutation_;
    }
    TGardeInstantsRecherches(const TGardeInstantsRecherches&) = delete;
    TGardeInstantsRecherches& operator=(const TGardeInstantsRecherches&) = delete;

private:
    TEtatThemeGarde tables_;
    double obliquiteDegres_, obliquite_, nutation_;
};

}  // namespace

void CalculerThemeCourant(float separation)
{
    TitreTheme = Copy(InverserNomPrenom(FicheCourante.Nom), 1, 36);
    OublierErreursEphemeride();

    const MomentFiche moment = LireMomentFiche();

    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double latitude = SaufZero(LatitudeLieu * DegVersRad, 1e-10);
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    if (!LireFuseauLieu(FicheCourante.Fuseau, FicheCourante.Long, FuseauHoraire)) {
        AvertirFuseauIllisible();
        FuseauHoraire = 0;
    }

    const double fraction = (moment.heure - FuseauHoraire) / 24;

    CoordonneesTexte =
        Copy(FormaterLatitudeGeo(LatitudeLieu) + " - " + FormaterLongitudeGeo(LongitudeLieu), 1, 14);

    const double jdUT = DateVersJd(moment.jour, moment.mois, moment.annee, fraction);
    LigneDateHeure = Copy(FicheCourante.Date + " à " + FicheCourante.Heure +
                              FormaterSuffixeTU(jdUT, FuseauHoraire),
                          1, 70);
    JourJulien = jdUT;
    JourJulienTT = JdUTVersJdTT(jdUT);

    CalculerAsteroides(1, JourJulienTT);
    TempsSideral = RamcApparent(jdUT, LongitudeLieu);

    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulienTT);
    Obliquite = ObliquiteDegres * DegVersRad;

    for (int p = 26; p <= 29; ++p) CouleurPointEcran[p] = 0;

    // The last syzygy before the moment, once the prenatal lunations have found it (the later of
    // the two): the syzygy's Moon below is read there rather than searched again.
    double derniereSyzygie = std::numeric_limits<double>::quiet_NaN();
    if (TypeTheme == "Natal") {
        // The searches sample the Sun and the Moon through the tables: the chart keeps its own
        // speeds and obliquity, and only the two prenatal Moons.
        // Lunations the library does not confirm are no points: it failed on the Moon or the Sun,
        // and the chart is refused for it (ThemeCourantCalculable).
        double lunes[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        {
            const TGardeInstantsRecherches garde;
            double nouvelleLune, pleineLune;
            if (ChercherLunaisonsPrenatales(nouvelleLune, pleineLune, JourJulien)) {
                derniereSyzygie = std::max(nouvelleLune, pleineLune);
                lunes[0] = Positions[28][1];
                lunes[1] = Positions[29][1];
            }
        }
        Positions[28][1] = lunes[0];
        Positions[29][1] = lunes[1];
    }

    // The Moon's motion as the arc it covers in the next 24 hours, whatever its direction.
    ColonneCalcul = 7;
    CalculerLune(JourJulienTT + 1);
    double arc = NormaliserAngle(Positions[2][7] - Positions[2][1]);
    if (arc > Pi) arc = DeuxPi - arc;
    Positions[2][3] = arc;

    if (Topocentrique) CorrectionTopocentrique();

    if (SystemeMaisons != 0) {
        const double ramc = TempsSideral * DegVersRad;
        CalculerMaisons(SystemeMaisons, jdUT, latitude, Obliquite);

        CalculerPartDeFortune(latitude, ramc);

        const float h = static_cast<float>(
            ArcCosBorne(-std::tan(latitude) * std::tan(static_cast<double>(Declinaisons[1]))));
        const float a = static_cast<float>(ramc + h);
        double lever = std::atan(std::tan(a) / std::cos(Obliquite));
        if (std::cos(a) < 0) lever += Pi;
        PointLever = static_cast<float>(NormaliserAngle(lever));

        const double d = SaufZero(std::cos(Obliquite) * std::sin(ramc), 1e-6);
        double est = std::atan(-std::cos(ramc) / d);
        if (d > 0) est += Pi;
        PointEst = static_cast<float>(NormaliserAngle(est));

        CalculerVertex(latitude);

        // The Moon of the last syzygy, at the exact instant of the syzygy: the dignities, the
        // almuten and the parts built on it read this one value.
        double luneSyzygie;
        {
            const TGardeInstantsRecherches garde;
            const auto syzygie = std::isnan(derniereSyzygie) ? InstantDerniereSyzygie(JourJulien)
                                                             : std::optional<double>(derniereSyzygie);
            // Not confirmed: the library failed, the chart is refused for it.
            luneSyzygie = std::numeric_limits<double>::quiet_NaN();
            if (syzygie) {
                ColonneCalcul = 7;
                CalculerAstre(2, *syzygie);
                luneSyzygie = Positions[2][7];
            }
        }
        Positions[2][7] = luneSyzygie;
    }

    EtalerAstresTheme1(separation);
}

void CorrectionTopocentrique()
{
    // The library's own topocentric place (the observer on the reference ellipsoid): a parallax
    // worked out here from a flattening factor put the Moon some ten seconds of arc off it.
    // Speeds stay the geocentric ones the recomputation stores.
    const double latitude = LatitudeFicheRadians() / DegVersRad;
    for (int i = 1; i <= 10; ++i) {
        ColonneCalcul = 1;
        CalculerAstre(i, JourJulien);
        const TPlaceTopocentrique t = CalculerAstreTopocentrique(i - 1, JourJulienTT, LongitudeLieu, latitude);
        if (RetourSwe < 0) continue;
        AscDroites[i] = static_cast<float>(t.ascDroite);
        Declinaisons[i] = static_cast<float>(t.declinaison);
        Latitudes[i] = static_cast<float>(t.latitude);
        Positions[i][1] = NormaliserAngle(t.longitude);
    }
}

void CalculerVertex(double latitude)
{
    const double r = TempsSideral * DegVersRad;
    const double eps = Obliquite;
    auto angle = [](double a, double d) {
        d = SaufZero(d, 1e-10);
        double lambda = std::atan(std::cos(a) / d);
        if (lambda < 0) lambda += Pi;
        if (std::cos(a) < 0) lambda += Pi;
        return static_cast<float>(NormaliserAngle(lambda));
    };
    {
        const double a = r + Pi;
        AnglesDerives[1] = angle(a, -std::sin(a) * std::cos(eps) -
                                        std::sin(eps) / SaufZero(std::tan(latitude), 1e-10));
    }
    AnglesDerives[2] =
        angle(r, -std::sin(r) * std::cos(eps) - std::sin(eps) * std::tan(Pi / 2 - latitude));
    {
        const double a = NormaliserAngle(r + Pi);
        AnglesDerives[3] = angle(a, -std::sin(a) * std::cos(eps) - std::sin(eps) * std::tan(latitude));
    }
    AnglesDerives[4] = angle(r, -std::sin(r) * std::cos(eps));
    // The Ascendant's and the MC's declinations come with the houses (CalculerMaisons).
}

void CopierRadix()
{
    for (int r = 1; r <= 27; ++r) {
        Positions[r][6] = Positions[r][1];
        Positions[r][5] = Positions[r][3];
    }
    for (int i = 1; i <= 12; ++i) CuspidesRadix[i] = Cuspides[i];
}

bool CalculerLunaisonPrenatale(uint8_t selecteur)
{
    int nature = NormaliserAngle(Positions[2][6] - Positions[1][6]) <= Pi ? 0 : 8;

    // The mean lunation count of the chart moment, as the syzygy search reckons it: both instants
    // in UT (the count is a starting guess; the search refines it at the library's door).
    const int32_t annee = static_cast<int32_t>(Trunc(TexteVersReel(Copy(JdVersDate(JourJulien), 7, 4))));
    const double j1UT = DateVersJd(1, 1, annee, 0);
    double k = ((JourJulien - j1UT) / 365.25 + annee - 1900) * 12.3685;
    k = static_cast<double>(Trunc(k));
    if (nature == 8) k += k >= 0 ? 0.5 : -0.5;

    if (selecteur == 1) {
        nature = 0;
        if (std::fabs(Frac(std::fabs(k))) == 0.5) k -= 0.5;
    }
    if (annee <= 0) k += 13;

    const double estime = SyzygieAvant(k, JourJulien, 1, 30);

    // Not confirmed: the action stops there, the record as it was.
    const double t = InstantConfirme(AffinerPhaseLunaire(nature, estime), "de la syzygie prénatale");
    if (std::isnan(t)) {
        RechercheCalculable();  // the box naming the damaged file
        return false;
    }
    FicheCourante.Comment = nature == 0 ? "NL prénatale" : "PL prénatale";

    FuseauHoraire = 0;
    FicheCourante.Date = EcrireDateInstant(t, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(t, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    // The person's one-chart file is kept for the birth chart: the lunation gets a kind of its own.
    if (TypeTheme == "Natal") TypeTheme = "Syz";

    CalculerThemeCourant(SeparationGlyphes(6));
    return true;
}

void ThemeLunaisonPrenatale(uint8_t selecteur)
{
    if (CalculerLunaisonPrenatale(selecteur)) CreerFenetre(FenetreTheme::Theme);
}

// --- Windows of the application layer -----------------------------------------------------------

void InstallerFabriqueFenetre(FenetreTheme fenetre, TFabriqueFenetre fabrique)
{
    Fabriques()[fenetre] = fabrique ? TFabriqueFenetreAvecOuverture([f = std::move(fabrique)](const std::any&) { f(); })
                                    : TFabriqueFenetreAvecOuverture();
}

void InstallerFabriqueFenetreAvecOuverture(FenetreTheme fenetre, TFabriqueFenetreAvecOuverture fabrique)
{
    Fabriques()[fenetre] = std::move(fabrique);
}

bool CreerFenetre(FenetreTheme fenetre, const std::any& ouverture)
{
    auto it = Fabriques().find(fenetre);
    if (it == Fabriques().end() || !it->second) return false;
    it->second(ouverture);
    // A chart window's chart is the chart the user works on from now on.
    AdopterTheme();
    return true;
}

// --- Chart figures ----------------------------------------------------------------------------

const uint8_t MaitresJours[7] = {1, 2, 5, 3, 6, 4, 7};
const uint8_t SequenceChaldeenne[8] = {0, 1, 4, 3, 2, 7, 6, 5};
const uint8_t PoidsElements[12] = {0, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 4};

void CalculerMaitresJourHeure(uint8_t& maitreJour, uint8_t& maitreHeure, uint8_t& jourSemaine)
{
    const MomentFiche moment = LireMomentFiche();
    const double midi = DateVersJd(moment.jour, moment.mois, moment.annee, 0.5);

    // The astrological day starts at sunrise: below the horizon after the lower culmination, the
    // Sun is still in the night of the day before.
    const TSoleilLocal soleil = SoleilLocalCourant();
    const bool soleilLeve = soleil.hauteur >= 0;
    const bool soleilMaisons1a3 = !soleilLeve && soleil.angleHoraire > Pi;
    const double jour = (soleilMaisons1a3 || moment.heure < 2) ? midi - 1 : midi;

    jourSemaine = static_cast<uint8_t>((Trunc(jour + 1.5) % 7 + 7) % 7);
    maitreJour = MaitresJours[jourSemaine];

    // The equation of time of the chart's own moment: after the chart computation EqTemps
    // belongs to the last syzygy, up to a fortnight away, which moves the hours by minutes.
    double e, declinaison;
    if (soleilMaisons1a3) {
        e = CalculerEquationDuTemps(JourJulien - 1);
        ColonneCalcul = 1;
        CalculerAstre(1, JourJulien - 1);
        declinaison = Declinaisons[1];
    } else {
        e = CalculerEquationDuTemps(JourJulien);
        declinaison = Declinaisons[1];
    }

    const double g = (FuseauHoraire - e) * 15 + (180 - LongitudeLieu);
    const float phi = static_cast<float>(LatitudeFicheRadians());
    const float sa = static_cast<float>(
        ArcCosBorne(-static_cast<float>(std::tan(phi)) * static_cast<float>(std::tan(declinaison))));
    const double saDegres = sa / DegVersRad;
    const double dureeJour = 2 * saDegres;
    const double k = moment.heure * 15;

    int64_t heure;
    if (soleilLeve)
        heure = Trunc(Normaliser360(k - (g - saDegres)) * 12 / SaufZero(dureeJour, 1e-10));
    else
        heure = Trunc(Normaliser360(k - (g + saDegres)) * 12 / SaufZero(360 - dureeJour, 1e-10)) + 12;

    int n = static_cast<int>((SequenceChaldeenne[maitreJour] + heure) % 7);
    if (n == 0) n = 7;
    maitreHeure = SequenceChaldeenne[n];

    ColonneCalcul = 1;
    CalculerSoleil(JdUTVersJdTT(JourJulien));
}

TRepartitionElements CompterElementsQualites()
{
    TRepartitionElements RepartitionElements{};
    const double asc = Positions[11][1];
    for (int i = 1; i <= 10; ++i) {
        if (PointsIndisponibles.test(i)) continue;
        const double lambda = Positions[i][1];
        const uint8_t w = PoidsElements[i];
        const int s = static_cast<int>(Trunc(lambda / DegVersRad / 30));
        RepartitionElements[s % 4 + 1] += w;
        RepartitionElements[s % 3 + 9] += w;

        const double d = NormaliserAngle(lambda - asc);
        int h = 11;
        for (int j = 1; j <= 11; ++j) {
            if (NormaliserAngle(Cuspides[j + 1] - asc) > d) {
                h = j - 1;
                break;
            }
        }
        if (NormaliserAngle(Cuspides[12] - asc) <= d) h = 11;
        RepartitionElements[h % 4 + 5] += w;
        RepartitionElements[h % 3 + 12] += w;
    }
    const int s = static_cast<int>(Trunc(asc / DegVersRad / 30));
    RepartitionElements[s % 4 + 1] += PoidsElements[11];
    RepartitionElements[s % 3 + 9] += PoidsElements[11];
    return RepartitionElements;
}

namespace {
double ApogeeMoyen(double t)
{
    return Normaliser360(83.353243 + 4069.0137111 * t - 0.0103238 * t * t - t * t * t / 80053 +
                         t * t * t * t / 1.8999e7 + 180);
}
}  // namespace

double LuneNoireCorrigee(double jdTT)
{
    const double t = (jdTT - 2451545) / 36525;
    const double l = Normaliser360(280.46645 + 36000.76983 * t + 0.0003032 * t * t);
    const double a = ApogeeMoyen(t);
    return Normaliser360(a + 11.6 * std::sin(2 * NormaliserAngle((l - a) * DegVersRad))) * DegVersRad;
}

double LuneNoireCorrigeeSerie(double jdTT)
{
    const double t = (jdTT - 2451545) / 36525;
    const double a = ApogeeMoyen(t);
    auto s = [](double degres) { return std::sin(degres * DegVersRad); };
    return NormaliserAngle((a - 15.5 * s(101 + 413335 * t) - 9.6 * s(326 - 63864 * t) -
                            2.7 * s(135 + 477199 * t) + 2.6 * s(67 + 349472 * t) +
                            2.1 * s(201 + 826671 * t) + 1.5 * s(11 + 1367733 * t)) *
                           DegVersRad);
}

char SensDeclinaisonPluton(double jdUT)
{
    static const double bornes[4][2] = {{2161996.0881, 2192862.0483},
                                        {2251848.8578, 2282714.7645},
                                        {2342067.5348, 2372567.6324},
                                        {2431920.2732, 2462786.0958}};
    for (const auto& b : bornes)
        if (jdUT > b[0] && jdUT <= b[1]) return 'd';
    return 'm';
}

void FormaterAnneesMois(std::string& texte, double annees)
{
    const double a = std::fabs(annees);
    texte = FormaterEntierZeros(static_cast<int32_t>(Trunc(a)), 2) + "a " +
            FormaterEntierZeros(static_cast<int32_t>(Trunc(Frac(a) * 12)), 2) + "m";
    if (annees < 0) texte = "-" + texte;
}

std::string FormaterAnneesMois(double annees)
{
    std::string texte;
    FormaterAnneesMois(texte, annees);
    return texte;
}

void FormaterAnneesMoisPoint(std::string& texte, double annees)
{
    const double a = std::fabs(annees);
    texte = std::string(annees < 0 ? "-" : " ") + FormaterEntierZeros(static_cast<int32_t>(Trunc(a)), 2) +
            "." + FormaterEntierZeros(static_cast<int32_t>(Trunc(Frac(a) * 12)), 2);
}

std::string FormaterAnneesMoisPoint(double annees)
{
    std::string texte;
    FormaterAnneesMoisPoint(texte, annees);
    return texte;
}
