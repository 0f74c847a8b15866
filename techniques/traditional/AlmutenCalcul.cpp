#include "techniques/traditional/AlmutenCalcul.h"

#include <algorithm>

#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"

namespace {

int DegreAlmuten(double longitude) { return static_cast<int>(longitude / Degre); }  // toward zero
int SigneAlmuten(double longitude) { return DegreAlmuten(longitude) / 30 + 1; }

uint8_t RegentSimple(int signe, bool nuit, bool eauMarsToujours)
{
    const int element = (signe - 1) % 4 + 1;
    if (nuit) return TriplicitesNuit[element];
    if (element == 4) return eauMarsToujours ? 5 : 4;
    return TriplicitesJour[element];
}

}  // namespace

TThemeAlmuten ThemeAlmutenCourant()
{
    TThemeAlmuten t;
    t.Significateurs = {static_cast<float>(Positions[1][6]),  static_cast<float>(Positions[2][6]),
                        static_cast<float>(Positions[2][7]),  static_cast<float>(Positions[11][6]),
                        static_cast<float>(Positions[15][6]), static_cast<float>(Positions[2][2]),
                        static_cast<float>(Positions[12][6])};
    for (int p = 1; p <= 7; ++p) t.Planetes[p] = Positions[p][6];
    t.SoleilCalcule = Positions[1][1];
    t.AscendantCalcule = Positions[11][1];
    t.Ascendant = Positions[11][6];
    t.MC = Positions[12][6];
    t.PartFortune = Positions[15][6];
    t.Syzygie = Positions[2][7];
    for (int h = 1; h <= 12; ++h) t.Cuspides[h] = Cuspides[h];
    CalculerMaitresJourHeure(MaitreDuJour, MaitreDeLHeure, JourSemaine);
    t.MaitreJour = MaitreDuJour;
    t.MaitreHeure = MaitreDeLHeure;
    t.Titre = TitreTheme;
    t.LigneDateHeure = LigneDateHeure;
    t.Ville = FicheCourante.Ville;
    t.Coordonnees = CoordonneesTexte;
    t.Domification = SystemeMaisons < 12 ? NomsSystemesMaisons[SystemeMaisons] : "";
    t.TypeLunaison = TypeLunaisonPrenatale;
    return t;
}

unsigned TRegentsAlmuten::Dignites(int p) const
{
    unsigned d = 0;
    if (Domicile == p) d |= 1u << DigDomicile;
    if (Exaltation == p) d |= 1u << DigExaltation;
    if (std::find(Triplicites.begin(), Triplicites.end(), p) != Triplicites.end()) d |= 1u << DigTriplicite;
    if (Terme == p) d |= 1u << DigTerme;
    if (Face == p) d |= 1u << DigFace;
    return d;
}

int TRegentsAlmuten::Points(int p) const
{
    const unsigned d = Dignites(p);
    int total = 0;
    for (int k = 0; k < 5; ++k)
        if (d & (1u << k)) total += PointsDignite[k];
    return total;
}

std::string TRegentsAlmuten::Detail(int p) const
{
    const unsigned d = Dignites(p);
    std::string texte;
    for (int k = 0; k < 5; ++k)
        if (d & (1u << k)) {
            if (!texte.empty()) texte += '+';
            texte += std::to_string(PointsDignite[k]);
        }
    return texte;
}

TRegentsAlmuten RegentsAlmuten(double longitude, TModeTriplicite mode, bool nuit, bool eauMarsToujours)
{
    const int d = DegreAlmuten(longitude), s = d / 30 + 1;
    TRegentsAlmuten r;
    r.Domicile = DomicileSigne[s];
    r.Exaltation = ExaltationSigne[s];
    switch (mode) {
    case TModeTriplicite::Toutes:
        r.Triplicites.assign(TriplicitesSigne[s], TriplicitesSigne[s] + 3);
        break;
    case TModeTriplicite::SelonSecte:
        r.Triplicites = {TriplicitesSigne[s][nuit ? 1 : 0]};
        break;
    case TModeTriplicite::ParElement:
        r.Triplicites = {RegentSimple(s, nuit, eauMarsToujours)};
        break;
    }
    r.Terme = MaitreDuTerme(d);
    r.Face = OrdreChaldeen[(d % 70) / 10];
    return r;
}

std::vector<uint8_t> AlmutensAlmuten(const TRegentsAlmuten& r)
{
    int meilleur = 0;
    for (int p = 1; p <= 7; ++p) meilleur = std::max(meilleur, r.Points(p));
    std::vector<uint8_t> almutens;
    for (int p = 1; p <= 7; ++p)
        if (r.Points(p) == meilleur) almutens.push_back(static_cast<uint8_t>(p));
    return almutens;
}

std::array<TPointAlmudebit, 28> PointsAlmudebit(const TThemeAlmuten& t)
{
    std::array<TPointAlmudebit, 28> points;
    int n = 0;
    auto point = [&](std::string libelle, char lettre, double longitude) {
        TPointAlmudebit& a = points[n++];
        a.Libelle = std::move(libelle);
        a.Lettre = lettre;
        a.Longitude = longitude;
        a.Regents = RegentsAlmuten(longitude, TModeTriplicite::Toutes, false, true);
    };
    auto lettre = [](int planete) { return static_cast<char>(64 + planete); };
    // An angle, its domicile ruler and its three triplicity rulers, each at its own longitude.
    auto angle = [&](const char* nom, double longitude) {
        const int s = SigneAlmuten(longitude);
        point(nom, ' ', longitude);
        point(std::string("M ") + nom, lettre(DomicileSigne[s]), t.Planetes[DomicileSigne[s]]);
        for (int k = 0; k < 3; ++k)
            point(std::string("MTri ") + nom, lettre(TriplicitesSigne[s][k]), t.Planetes[TriplicitesSigne[s][k]]);
    };
    // A point and its domicile ruler.
    auto lumiere = [&](const char* nom, const char* nomMaitre, char lettrePoint, double longitude) {
        const int s = SigneAlmuten(longitude);
        point(nom, lettrePoint, longitude);
        point(nomMaitre, lettre(DomicileSigne[s]), t.Planetes[DomicileSigne[s]]);
    };
    angle("Asc", t.Ascendant);
    angle("Dsc", NormaliserAngle(t.Ascendant + Pi));
    angle("MC", t.MC);
    angle("FC", NormaliserAngle(t.MC + Pi));
    lumiere("Sol", "M Sol", 'A', t.Planetes[1]);
    lumiere("Lune ", "M Lune", 'B', t.Planetes[2]);
    lumiere("PF", "M PF", 'O', t.PartFortune);
    lumiere("SAN", "M SAN", ' ', t.Syzygie);
    return points;
}

TPageAlmuten CalculerAlmuten(const TThemeAlmuten& t, const TOptionsMedieval& o)
{
    TPageAlmuten page;
    const bool nuit = page.NaissanceNocturne = ThemeNocturne(t.SoleilCalcule, t.AscendantCalcule);
    const TModeTriplicite significateurs =
        o.TriplicitesMultiples ? TModeTriplicite::Toutes : TModeTriplicite::SelonSecte;
    const TModeTriplicite lieux = o.TriplicitesMultiples ? TModeTriplicite::Toutes : TModeTriplicite::ParElement;

    for (int i = 0; i < 7; ++i) {
        page.Significateurs[i] = RegentsAlmuten(t.Significateurs[i], significateurs, nuit, o.EauMarsToujours);
        for (int p = 1; p <= 7; ++p) {
            const int points = page.Significateurs[i].Points(p);
            page.TotalSignificateurs[p] += points;
            if (i < 5) page.TotalFiguris[p] += points;
        }
    }

    // The house placement works on its own copy of the cusps.
    double cuspides[13] = {};
    for (int h = 1; h <= 12; ++h) cuspides[h] = t.Cuspides[h];
    if (o.DecalageMaisons) DecalerCuspides(cuspides);
    std::copy(cuspides, cuspides + 13, page.CuspidesMaisons.begin());
    for (int p = 1; p <= 7; ++p) {
        page.MaisonsPlanetes[p] = MaisonDuPoint(t.Planetes[p], cuspides);
        if (page.MaisonsPlanetes[p] > 0) page.TotalFiguris[p] += PointsMaisons[page.MaisonsPlanetes[p]];
    }
    if (t.MaitreJour >= 1 && t.MaitreJour <= 7) page.TotalFiguris[t.MaitreJour] += 7;
    if (t.MaitreHeure >= 1 && t.MaitreHeure <= 7) page.TotalFiguris[t.MaitreHeure] += 6;

    for (int p = 1; p <= 7; ++p) {
        page.Planetes[p] = RegentsAlmuten(t.Planetes[p], lieux, nuit, o.EauMarsToujours);
        page.AlmutensPlanetes[p] = AlmutensAlmuten(page.Planetes[p]);
    }
    for (int h = 1; h <= 12; ++h) {
        page.Maisons[h] = RegentsAlmuten(t.Cuspides[h], lieux, nuit, o.EauMarsToujours);
        page.AlmutensMaisons[h] = AlmutensAlmuten(page.Maisons[h]);
    }

    page.Almudebit = PointsAlmudebit(t);
    for (const TPointAlmudebit& a : page.Almudebit)
        for (int p = 1; p <= 7; ++p) page.TotauxAlmudebit[p] += a.Regents.Points(p);
    return page;
}
