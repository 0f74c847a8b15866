#include "ephem_graph.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"


const char* const TextesEntreesGraphe[NbEntreesGraphe] = {
    "F-", "G", "H", "I", "J", "Q", "R", "\xDE", "\xDF", "\xE0", "\xE1", "\xE2", "\xE3-",
    "\xE4-", "\xE5-", "\xE6-", "\xE7-", "\xE8", "\xE9-", "\xEA", "\xEB", "\xEC", "\xED-", "\xEE-", "\xF0"};

namespace {
constexpr TColor CouleursCourbes[6] = {0xFF0000, 0x000000, 0x008000, 0x0000FF, 0xFF00FF, 0x008080};



void Titre(TCanvas& c, const TCadreGraphe& g, const QString& titre)
{
    PolicePage(c, QStringLiteral("Arial"), 12, clBlack);
    c.Brush.Style = bsClear;
    const int th = c.TextHeight("A");
    c.TextOut(g.x0, g.y0 - th, titre);
    const QString banniere = QString::fromUtf8(BanniereProduit), auteur = QString::fromUtf8(NomAuteurPied);
    c.TextOut(g.x0 + g.L - c.TextWidth("xx" + banniere + auteur), g.y0 - th, banniere + " " + auteur);
}

QString Periode(const TDonneesGraphe& d)
{
    return QString::number(d.Reglages.Annee) + QString::fromUtf8(" à ") +
           QString::number(d.Reglages.Annee + d.Reglages.Duree);
}

void Crayon(TCanvas& c, TColor couleur, int epaisseur, TPenStyle style = psSolid)
{
    c.Pen.Color = couleur;
    c.Pen.Width = epaisseur;
    c.Pen.Style = style;
}

void Cadre(TCanvas& c, const TCadreGraphe& g)
{
    c.Brush.Style = bsClear;
    c.Rectangle(g.x0, g.y0, g.x0 + g.L, g.y0 + g.Hh);
}

int Epaisseur(const TDonneesGraphe& d) { return d.Imprimante ? 4 : 2; }

// The curves of the samples: one line a body between consecutive samples, `y` turning a value into
// its ordinate; `replie` for longitudes, where a body crossing 0° Aries leaves by one edge and
// comes back by the other.
void Courbes(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& tt,
             const std::function<int(double)>& y, bool replie, double seuilEtiquette)
{
    const size_t n = d.Reglages.Entrees.size();
    if (n == 0 || tt.size() < n) return;
    const double PPS = static_cast<double>(g.L) / d.E.N;
    const double PPD = g.Hh / 360.0;
    const int bas = g.y0 + Arrondi(360 * PPD);
    PolicePage(c, VersQ(NomPoliceSymboles), 11, clBlack);
    c.Brush.Style = bsClear;
    const int decalage = Arrondi(1.35 * c.TextHeight("A"));
    for (size_t r = 1; (r + 1) * n <= tt.size(); ++r) {
        const int cpt = static_cast<int>(r) - 1;
        const int x1 = g.x0 + Arrondi(cpt * PPS), x2 = g.x0 + Arrondi((cpt + 1) * PPS);
        for (size_t k = 0; k < n; ++k) {
            const double l1 = tt[(r - 1) * n + k], l2 = tt[r * n + k];
            const int y1 = y(l1), y2 = y(l2);
            Crayon(c, d.Couleurs[k], Epaisseur(d));
            c.Font.Color = d.Couleurs[k];
            if (replie && std::fabs(l2 - l1) >= 100) {
                if (y1 < y2) {
                    const double f = l1 / (l1 + 360 - l2);
                    const int xm = x1 + Arrondi(f * PPS);
                    Ligne(c, x1, y1, xm, g.y0);
                    Ligne(c, xm, bas, x2, y2);
                } else {
                    const double f = (360 - l1) / (l2 + 360 - l1);
                    const int xm = x1 + Arrondi(f * PPS);
                    Ligne(c, x1, y1, xm, bas);
                    Ligne(c, xm, g.y0, x2, y2);
                }
                continue;
            }
            Ligne(c, x1, y1, x2, y2);
            if ((5 * static_cast<int>(k) + cpt + 40) % 52 == 0 && y2 - g.y0 > seuilEtiquette)
                c.TextOut(x2, y2 - decalage, CarAnsi(d.Etiquettes[k]));
        }
    }
    Crayon(c, clBlack, 1);
}

}  // namespace

// --- Entries, checks and samples --------------------------------------------------------------------

int32_t CorpsEntreeGraphe(int entree)
{
    if (entree <= 4) return entree + 6;
    // Debian ships Chiron and Pholus in the main asteroid file, not as numbered minor planets.
    if (entree == 5) return 15;  // the library's Chiron
    if (entree == 6) return 16;  // the library's Pholus
    return AsteroidesSupp[entree - 4];
}

bool EntreeMarquee(int entree) { return std::strchr(TextesEntreesGraphe[entree], '-') != nullptr; }

bool EntreeDisponible(int entree)
{
    if (entree <= 4) return true;
    TEtatThemeGarde garde;
    const double jd = DateVersJd(1, 1, 2000, 0);
    CalculerCorpsEquatorial(CorpsEntreeGraphe(entree), JdUTVersJdTT(jd));
    return RetourSwe >= 0;
}

TEchantillonnage Echantillonnage(int annee, int duree)
{
    TEchantillonnage e;
    e.N = duree > 20 ? 400 : 200;
    e.Pas = duree * 365.242199 / e.N;
    e.JD0 = DateVersJd(1, 1, annee, 0);
    return e;
}

std::string RefusGraphe(const TReglagesGraphe& r)
{
    if (r.Declinaisons && r.Indice == TIndiceCyclique::Ganeau)
        return "L'Indice de Ganeau ne se calcule pas pour les déclinaisons !";
    if (r.Entrees.empty()) return "Vous devez choisir au moins une planète !";
    if (r.Entrees.size() > 6) return "Limitez le nombre de planètes à 6 !";
    bool marquee = false, chiron = false;
    for (int e : r.Entrees) {
        marquee = marquee || EntreeMarquee(e);
        chiron = chiron || e == 5;
    }
    if (marquee && r.Duree == 400 && r.Indice == TIndiceCyclique::Aucun)
        return "Si vous sélectionnez une de ces planètes dans la liste, la durée doit être limitée à 200 ans ";
    if (chiron && r.Annee < 650)
        return "Si vous sélectionnez Chiron dans la liste, l'année de départ doit être supérieure à 650 ";
    // An index compares bodies two by two: one body has none, and no scale.
    if ((r.Indice == TIndiceCyclique::Barbault || r.Indice == TIndiceCyclique::Ganeau) && r.Entrees.size() < 2)
        return "Un indice cyclique se calcule entre deux planètes au moins : cochez-en une autre !";
    if (r.Indice == TIndiceCyclique::Delta && r.PlanetesDelta.empty())
        return "Cochez au moins une planète (de Mars à Pluton) pour l'indice Delta !";
    return {};
}

float IndiceBarbaultLongitudes(const std::vector<double>& l)
{
    float s = 0;
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j) {
            double d = Normaliser360(l[i] - l[j]);
            if (d > 180) d = 360 - d;
            s += static_cast<float>(d);
        }
    return s;
}

float IndiceGaneau(const std::vector<double>& l)
{
    float s = 0;
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j) {
            double d = Normaliser360(l[i] - l[j]);
            if (d > 180) d = -(360 - d);
            s += static_cast<float>(d);
        }
    return s;
}

float IndiceBarbaultDeclinaisons(const std::vector<double>& v)
{
    float s = 0;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j) s += static_cast<float>(std::fabs(v[i] - v[j]));
    return s;
}

std::vector<std::vector<double>> EchantillonnerEntrees(const std::vector<int>& entrees, bool declinaisons,
                                                       const TEchantillonnage& e)
{
    TEtatThemeGarde garde;
    std::vector<std::vector<double>> enregistrements;
    for (int a = 0; a <= e.N; ++a) {
        const double jd = e.Jour(a), jt = JdUTVersJdTT(jd);
        std::vector<double> valeurs;
        if (declinaisons) {
            ColonneCalcul = 1;
            CalculerPlanetesLentes(jt);
        } else {
            ColonneCalcul = 2;
        }
        for (int entree : entrees) {
            if (entree <= 4) {
                const int p = entree + 6;
                if (!declinaisons) CalculerAstre(p, jd);
                valeurs.push_back(declinaisons ? Declinaisons[p] * RadVersDeg : Positions[p][2] * RadVersDeg);
            } else {
                CalculerCorpsEquatorial(CorpsEntreeGraphe(entree), jt);
                valeurs.push_back((declinaisons ? PositionAstreSupp.Declinaison : PositionAstreSupp.Longitude) *
                                  RadVersDeg);
            }
        }
        enregistrements.push_back(std::move(valeurs));
    }
    return enregistrements;
}

std::vector<double> IndiceDelta(const std::vector<int>& planetes, const TEchantillonnage& e)
{
    TEtatThemeGarde garde;
    std::vector<double> indice;
    ColonneCalcul = 1;
    for (int a = 0; a <= e.N; ++a) {
        double somme = 0;
        for (int p : planetes) {
            CalculerAstre(p, e.Jour(a));
            somme += std::fabs(Declinaisons[p] * RadVersDeg);
        }
        indice.push_back(planetes.empty() ? 0 : somme / planetes.size());
    }
    return indice;
}

TConcentration ConcentrationsPlanetaires(int premiereAnnee)
{
    TEtatThemeGarde garde;
    TConcentration k;
    ColonneCalcul = 4;
    auto longitudes = [](double jd, double* l) {
        for (int p = 6; p <= 10; ++p) {
            CalculerAstre(p, jd);
            l[p] = Positions[p][4] * RadVersDeg;
        }
    };
    for (int j = 0; j <= 50; ++j) {
        double la[11], lb[11], m[11];
        longitudes(DateVersJd(1, 1, premiereAnnee + j, 0), la);
        longitudes(DateVersJd(1, 1, premiereAnnee + j + 1, 0), lb);
        for (int p = 6; p <= 10; ++p) {
            m[p] = lb[p] - la[p];
            if (m[p] < 0) m[p] += 360;
        }
        double T = 0, F = 0;
        for (int p = 6; p <= 10; ++p)
            for (int q = p + 1; q <= 10; ++q) {
                const double ecart = std::fabs(m[p] - m[q]);
                T += ecart;
                const double s = Normaliser360(la[p] - la[q]);
                if (s <= 15 || s >= 165) F += ecart;
            }
        k.A[j] = T > 0 ? 10 * F / T : 0;
        k.B[j] = 10 * T / 271.444;
    }
    return k;
}

// --- Drawings ---------------------------------------------------------------------------------------

TColor CouleurCourbe(int entree, int rang)
{
    if (entree <= 4) return CouleurPointImpression[entree + 6];
    return CouleursCourbes[rang % 6];
}

int EtiquetteEntree(int entree)
{
    if (entree <= 4) return 70 + entree;
    if (entree == 24) return 240;
    return entree + 215;
}

TCadreGraphe CadreGraphe(int W, int Hp, bool imprimante, bool declinaisonsOuDelta, bool indice)
{
    if (imprimante)
        return {Arrondi(0.05 * W), Arrondi(0.05 * Hp), Arrondi(0.9 * W),
                Arrondi((declinaisonsOuDelta && !indice ? 0.85 : 0.87) * Hp)};
    return {Arrondi((declinaisonsOuDelta && !indice ? 0.05 : 0.025) * W), Arrondi(0.05 * Hp), Arrondi(0.9 * W),
            Arrondi(0.85 * Hp)};
}

void DessinerOrdonnees(TCanvas& c, const TDonneesGraphe& d, int x0, int y0, int largeur, int hauteur, float PPMes)
{
    const int D = d.Reglages.Duree, Y = d.Reglages.Annee;
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    const int yb = y0 + hauteur + c.TextHeight("A");
    if (D > 20) {
        const int f = d.E.N <= 200 ? 1 : 2;
        for (int i = 0; i <= 50; ++i) {
            Crayon(c, clBlack, 1, i % 5 == 0 ? psSolid : psDot);
            const int x = x0 + Arrondi(4 * i * PPMes * f);
            Ligne(c, x, y0, x, yb);
        }
    }
    if (D < 50) {
        for (int i = 0; i <= 60; ++i) {
            Crayon(c, clBlack, 1, i % 6 == 0 ? psSolid : psDot);
            const int x = x0 + Arrondi(largeur * i / 60.0);
            Ligne(c, x, y0, x, yb);
        }
    }
    Crayon(c, clBlack, 1);
    PolicePage(c, QStringLiteral("Arial"), 12, clBlack);
    const int hw = c.TextWidth("A") / 2;
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    c.Brush.Style = bsClear;
    const int ye = y0 + hauteur + 8 * hw;
    auto annee = [&](int x, int a) { TexteIncline(c, x - hw, ye, 900, QString::number(a)); };
    if (D == 10)
        for (int i = 0; i <= 10; ++i) annee(x0 + Arrondi(20 * i * PPMes), Y + i);
    else if (D == 20)
        for (int i = 0; i <= 60; i += 3) annee(x0 + Arrondi(largeur * i / 60.0), Y + i / 3);
    else
        for (int i = 0; i <= 50; ++i) annee(x0 + Arrondi(largeur * i / 50.0), Y + i * (D / 50));
}

void AfficherLongitudes(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& tt)
{
    const double PPD = g.Hh / 360.0;
    const int bas = g.y0 + Arrondi(360 * PPD), bande = Arrondi(20 * PPD);
    Crayon(c, clBlack, 1);
    Cadre(c, g);
    c.Rectangle(g.x0 + g.L, g.y0, g.x0 + g.L + bande, bas);
    const int tic = Arrondi(5 * PPD);
    for (int i = 1; i <= 71; ++i) {
        const int y = g.y0 + Arrondi(5 * i * PPD);
        if (i % 6 == 0) {
            Ligne(c, g.x0, y, g.x0 + g.L + bande, y);
            continue;
        }
        Ligne(c, g.x0, y, g.x0 + tic, y);
        Ligne(c, g.x0 + g.L - tic, y, g.x0 + g.L, y);
    }
    DessinerOrdonnees(c, d, g.x0, g.y0, g.L, g.Hh, static_cast<float>(static_cast<double>(g.L) / d.E.N));
    Titre(c, g, QStringLiteral("Longitudes pour la période de ") + Periode(d));
    PolicePage(c, VersQ(NomPoliceSymboles), 12, clBlack);
    Crayon(c, clBlack, 1);
    for (int i = 0; i <= 12; ++i) {
        const int y = g.y0 + i * Arrondi(30 * PPD);
        Ligne(c, g.x0 + g.L, y, g.x0 + g.L + bande, y);
    }
    static const TColor elements[4] = {0x0000FF, 0x808080, 0xFF0000, 0x008000};
    const int cellule = Arrondi(30 * PPD);
    for (int i = 0; i < 12; ++i) {
        c.Font.Color = elements[i % 4];
        c.TextOut(g.x0 + g.L + (bande - c.TextWidth("A")) / 2, g.y0 + i * cellule + (cellule - c.TextHeight("A")) / 2,
                  CarAnsi('a' + i));
    }
    Courbes(
        c, d, g, tt, [&](double l) { return Arrondi(l * PPD) + g.y0; }, true, 20 * PPD);
}

void AfficherDeclinaisons(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& tt)
{
    const int E = d.Reglages.Echelle;
    const double PPD = static_cast<double>(g.Hh) / E;
    const int ymid = Arrondi(E * PPD / 2) + g.y0;
    Crayon(c, clBlack, 1);
    Cadre(c, g);
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    const int w = c.TextWidth("A"), hh = c.TextHeight("Ag") / 2;
    for (int v = -E / 2; v <= E / 2; v += 5) {
        const int y = ymid + Arrondi(v * PPD);
        Ligne(c, g.x0 + g.L, y, g.x0 + g.L + w, y);
        c.TextOut(g.x0 + g.L + 2 * w, y - hh, QString::number(-v) + QString::fromUtf8("°"));
    }
    // The tropics at the library's true obliquity in the middle of the span drawn.
    const double obliquite = ObliquiteVraie(d.E.Jour(d.E.N / 2)) * RadVersDeg;
    const int tropique = Arrondi(obliquite * PPD);
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xDCDCDC;
    c.Pen.Color = 0xDCDCDC;
    c.Rectangle(g.x0, g.y0, g.x0 + g.L, ymid - tropique);
    c.Rectangle(g.x0, ymid + tropique, g.x0 + g.L, g.y0 + g.Hh);
    c.Brush.Color = clWhite;
    Crayon(c, clBlack, 1);
    Cadre(c, g);
    Crayon(c, clBlack, 1, psDot);
    for (int v = -E / 2; v <= E / 2 - 5; v += 5) {
        const int y = ymid + Arrondi(v * PPD);
        Ligne(c, g.x0, y, g.x0 + g.L, y);
    }
    Crayon(c, clBlack, 1);
    const double PPS = static_cast<double>(g.L) / d.E.N;
    DessinerOrdonnees(c, d, g.x0, g.y0, g.L, g.Hh, static_cast<float>(PPS));
    Titre(c, g, QString::fromUtf8("Déclinaisons pour la période de ") + Periode(d));
    Courbes(
        c, d, g, tt, [&](double v) { return ymid - Arrondi(v * PPD); }, false, 20 * PPS);
}

bool AfficherIndice(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& cycle)
{
    struct TEchelle {
        int min, max, pas;
    };
    static const TEchelle barbault[5] = {{0, 180, 15}, {0, 390, 30}, {100, 800, 50}, {200, 1100, 50}, {500, 1700, 100}};
    static const TEchelle ganeau[5] = {
        {-180, 180, 30}, {-360, 360, 90}, {-800, 800, 100}, {-1000, 1000, 100}, {-1200, 1200, 100}};
    static const TEchelle declin[5] = {{0, 50, 5}, {0, 100, 15}, {0, 180, 20}, {0, 300, 25}, {0, 400, 25}};
    const size_t n = d.Reglages.Entrees.size();
    if (n < 2 || n > 6) return false;
    const bool decl = d.Reglages.Declinaisons, gan = d.Reglages.Indice == TIndiceCyclique::Ganeau;
    const TEchelle e = (decl ? declin : gan ? ganeau : barbault)[n - 2];
    const double PPU = static_cast<double>(g.Hh) / (e.max - e.min);
    const int bas = g.y0 + g.Hh;
    Crayon(c, clBlack, 1);
    const double PPS = static_cast<double>(g.L) / d.E.N;
    DessinerOrdonnees(c, d, g.x0, g.y0, g.L, g.Hh, static_cast<float>(PPS));
    Titre(c, g,
          QString::fromUtf8(decl ? "Indice Cyclique (déclin.) pour la période de "
                            : gan ? "Indice Cyclique Ganeau pour la période de "
                                  : "Indice Cyclique (longit.) pour la période de ") +
              Periode(d));
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    Crayon(c, clBlack, 1);
    const int hh = c.TextHeight("A") / 2, w = c.TextWidth("A");
    for (int i = 0; i <= (e.max - e.min) / e.pas; ++i) {
        const int y = bas - Arrondi(i * e.pas * PPU);
        Ligne(c, g.x0, y, g.x0 + g.L + 2 * w, y);
        c.TextOut(g.x0 + g.L + 3 * w, y - hh, QString::number(e.min + i * e.pas));
    }
    Cadre(c, g);
    Crayon(c, decl ? clBlue : clRed, Epaisseur(d));
    for (size_t a = 1; a < cycle.size(); ++a)
        Ligne(c, g.x0 + Arrondi((a - 1) * PPS), bas - Arrondi((cycle[a - 1] - e.min) * PPU), g.x0 + Arrondi(a * PPS),
              bas - Arrondi((cycle[a] - e.min) * PPU));
    Crayon(c, clBlack, 1);
    PolicePage(c, VersQ(NomPoliceSymboles), 11, clBlack);
    const int wl = c.TextWidth("A");
    for (size_t k = 0; k < n; ++k) {
        c.Font.Color = d.Couleurs[k];
        c.TextOut(g.x0 + static_cast<int>(k + 3) * wl, bas - 2 * wl, CarAnsi(d.Etiquettes[k]));
    }
    return true;
}

void AfficherIndiceDelta(TCanvas& c, const TDonneesGraphe& d, const TCadreGraphe& g, const std::vector<double>& indice)
{
    const double PPD = g.Hh / 30.0;
    const int bas = g.y0 + g.Hh;
    Crayon(c, clBlack, 1);
    Cadre(c, g);
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    const int w = c.TextWidth("A"), hh = c.TextHeight("Ag") / 2;
    for (int v = 0; v <= 25; v += 5) {
        const int y = bas - Arrondi(v * PPD);
        Crayon(c, clBlack, 1);
        if (v > 0) Ligne(c, g.x0 + g.L, y, g.x0 + g.L + w, y);
        c.TextOut(g.x0 + g.L + 2 * w, y - hh, QString::number(v) + QString::fromUtf8("°"));
        if (v > 0) {
            Crayon(c, clBlack, 1, psDot);
            Ligne(c, g.x0, y, g.x0 + g.L, y);
        }
    }
    Crayon(c, clBlack, 1);
    const double PPS = static_cast<double>(g.L) / d.E.N;
    DessinerOrdonnees(c, d, g.x0, g.y0, g.L, g.Hh, static_cast<float>(PPS));
    const QString titre = QStringLiteral("Indice Delta pour la période de ") + Periode(d) + QStringLiteral(" : ");
    Titre(c, g, titre);
    PolicePage(c, QStringLiteral("Arial"), 12, clBlack);
    const int th = c.TextHeight("A"), tw = c.TextWidth(titre);
    PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
    const int off = (th - c.TextHeight("A")) / 2;
    for (size_t k = 0; k < d.Reglages.PlanetesDelta.size(); ++k)
        c.TextOut(g.x0 + tw + static_cast<int>(k) * th, g.y0 + off - th, CarAnsi(d.Reglages.PlanetesDelta[k] + 64));
    Crayon(c, clRed, Epaisseur(d));
    for (size_t i = 1; i < indice.size(); ++i)
        Ligne(c, g.x0 + Arrondi((i - 1) * PPS), bas - Arrondi(indice[i - 1] * PPD), g.x0 + Arrondi(i * PPS),
              bas - Arrondi(indice[i] * PPD));
    Crayon(c, clBlack, 1);
}

void DessinerConcentrations(TCanvas& c, int W, int H, int Y0, const TConcentration& k)
{
    const int x0 = Arrondi(0.025 * W), y0 = Arrondi(0.05 * H), Hh = Arrondi(0.85 * H), L = Arrondi(0.9 * W);
    const int bas = y0 + Hh;
    const double PPY = L / 50.0, PPU = 0.8 * Hh / 10;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, W, H));
    Crayon(c, clBlack, 2);
    c.Brush.Style = bsClear;
    c.Rectangle(x0, y0, x0 + L, bas);
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    const int th = c.TextHeight("A");
    for (int i = 0; i <= 50; ++i) {
        const int x = x0 + Arrondi(i * PPY);
        Crayon(c, clBlack, 1, i % 5 == 0 ? psSolid : psDot);
        Ligne(c, x, y0, x, bas + th);
        TexteIncline(c, x - th / 2, bas + 4 * th, 900, QString::number(Y0 + 1 + i));
    }
    Crayon(c, clBlack, 2);
    auto yA = [&](int j) { return bas - Arrondi(k.A[j] * PPU); };
    auto yB = [&](int j) { return bas - Arrondi(k.B[j] * PPU); };
    for (int j = 1; j <= 50; ++j) {
        const int xp = x0 + Arrondi((j - 1) * PPY), x = x0 + Arrondi(j * PPY);
        Ligne(c, xp, yA(j - 1), xp, yA(j));
        Ligne(c, xp, yA(j), x, yA(j));
        Ligne(c, xp, yB(j - 1), x, yB(j));
        if (yA(j) < yB(j)) Ligne(c, x, yA(j), x, yB(j));
    }
    Crayon(c, clBlack, 1);
    for (int i = 0; i <= 10; ++i) {
        const int y = bas - Arrondi(i * PPU);
        Ligne(c, x0, y, x0 - th, y);
        c.TextOut(x0 - 2 * th, y - th / 2, QString::number(i));
    }
    const int y10 = bas - Arrondi(10 * PPU);
    Ligne(c, x0, y10, x0 + L, y10);
    Crayon(c, clRed, 3);
    std::vector<QPoint> b;
    for (int j = 0; j <= 50; ++j) b.emplace_back(x0 + Arrondi(j * PPY), yB(j));
    c.Polyline(b);
    Crayon(c, clBlack, 1);
}

// --- The window -------------------------------------------------------------------------------------

namespace {

QButtonGroup* Groupe(QWidget* parent, QGridLayout* grille, int ligne, int colonne, const QString& titre,
                     const QStringList& items, int defaut)
{
    auto* boite = new QGroupBox(titre, parent);
    auto* l = new QVBoxLayout(boite);
    auto* g = new QButtonGroup(boite);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], boite);
        l->addWidget(b);
        g->addButton(b, i);
        if (i == defaut) b->setChecked(true);
    }
    grille->addWidget(boite, ligne, colonne);
    return g;
}

}  // namespace

TFormEphemGraph::TFormEphemGraph(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(QString::fromUtf8("Ephémérides graphiques"));
    setWindowModality(Qt::ApplicationModal);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    racine->setMenuBar(menu);
    Fermer1 = menu->addAction(QStringLiteral("Fermer"));
    Imprimer1 = menu->addAction(QStringLiteral("Imprimer"));
    AutresEphemerides = menu->addAction(QString::fromUtf8("Autres éphémérides"));
    Imprimer1->setEnabled(false);
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(AutresEphemerides, &QAction::triggered, this, [this] { ProtegerAction([this] { AutresEphemeridesClick(); }); });

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    Image1->hide();
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    Copier = popup->addAction(QStringLiteral("Copier"));
    connect(Copier, &QAction::triggered, this, [this] { ProtegerAction([this] { CopierClick(); }); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& p) { popup->popup(Image1->mapToGlobal(p)); });

    Panel1 = new QWidget(zone);
    auto* grille = new QGridLayout(Panel1);
    auto* label4 = new QLabel(QString::fromUtf8("Sélectionnez la ou les planètes à \nétudier, puis entrez une année de \n"
                                                "départ.\n -  Choisissez la durée de la \npériode \n- Sélectionnez "
                                                "ensuite le type de \ncoordonnées (longitudes ou \ndéclinaisons). \n"
                                                "Nombre de planètes limité à 6 !"),
                              Panel1);
    grille->addWidget(label4, 0, 0, 2, 1);
    auto* annee = new QWidget(Panel1);
    auto* la = new QHBoxLayout(annee);
    la->addWidget(new QLabel(QString::fromUtf8("Année de départ  (AAAA) : "), annee));
    EditAnneeDepart = new QLineEdit(QString::number(AnneeCouranteLocale()), annee);
    EditAnneeDepart->setObjectName(QStringLiteral("EditAnneeDepart"));
    EditAnneeDepart->setMaxLength(4);
    EditAnneeDepart->setFixedWidth(60);
    la->addWidget(EditAnneeDepart);
    BitBtnAnneeMoins = new QPushButton(QStringLiteral("BC"), annee);
    BitBtnAnneeMoins->setFixedWidth(40);
    la->addWidget(BitBtnAnneeMoins);
    grille->addWidget(annee, 2, 0);
    RadioGroupDonnees = Groupe(Panel1, grille, 0, 1, QString::fromUtf8(" Données en :  "),
                               {QStringLiteral("Longitudes"), QString::fromUtf8("Déclinaisons")}, 0);
    RadioGroupDuree = Groupe(Panel1, grille, 1, 1, QStringLiteral("Durée de la période  "),
                             {"10 ans", "20 ans", "50 ans", "100 ans", "200 ans", "400 ans"}, 0);
    RadioGroupIC = Groupe(Panel1, grille, 0, 2, QStringLiteral("Indice cyclique  "),
                          {"IC Barbault", "IC Ganeau", "IC Delta", QString::fromUtf8("Pas d'indice")}, 3);
    RadioGroupEchelleDeclin =
        Groupe(Panel1, grille, 1, 2, QStringLiteral("Echelle des déclinaisons"),
               {QString::fromUtf8("-30° à +30°"), QString::fromUtf8("-70° à  +70°")}, 0);
    CheckListPlanet = new QListWidget(Panel1);
    CheckListPlanet->setObjectName(QStringLiteral("CheckListPlanet"));
    CheckListPlanet->setFont(QFont(QStringLiteral("Vespra S"), 14));
    CheckListPlanet->setFlow(QListView::TopToBottom);
    CheckListPlanet->setWrapping(true);
    CheckListPlanet->setResizeMode(QListView::Adjust);
    for (int i = 0; i < NbEntreesGraphe; ++i) {
        auto* item = new QListWidgetItem(QString::fromLatin1(TextesEntreesGraphe[i]), CheckListPlanet);
        const bool dispo = EntreeDisponible(i);
        item->setFlags(dispo ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable);
        item->setCheckState(i >= 1 && i <= 4 ? Qt::Checked : Qt::Unchecked);
        if (!dispo) item->setToolTip(QString::fromUtf8("Fichier d'éphémérides absent (voir le README)"));
    }
    CheckListPlanet->setMinimumSize(140, 13 * CheckListPlanet->sizeHintForRow(0) + 8);
    grille->addWidget(CheckListPlanet, 0, 3, 2, 1);
    grille->addWidget(new QLabel(QStringLiteral("Pour les planètes dont le symbole est\nsuivi d'un -- : limiter la "
                                                "période à 50 ans"),
                                 Panel1),
                      2, 3);
    ButtonCalculer = new QPushButton(QStringLiteral("Calculer"), Panel1);
    grille->addWidget(ButtonCalculer, 2, 2);
    SpeedButton1 = new QPushButton(QString::fromUtf8("Concentrations planétaires = indice SAVA"), Panel1);
    grille->addWidget(SpeedButton1, 2, 1);
    Panel1->setAutoFillBackground(true);

    Panel2 = new QWidget(zone);
    Panel2->setStyleSheet(QStringLiteral("background-color: aqua;"));
    auto* l2 = new QVBoxLayout(Panel2);
    CheckListBoxPL = ListeGlyphes(Panel2, QStringLiteral("Vespra S"), {"E", "F", "G", "H", "I", "J"}, 0);
    l2->addWidget(CheckListBoxPL);
    Button1 = new QPushButton(QStringLiteral("Ok"), Panel2);
    l2->addWidget(Button1);
    Panel2->hide();

    connect(ButtonCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { ButtonCalculerClick(); }); });
    });
    connect(RadioGroupIC, &QButtonGroup::idClicked, this, [this](int id) { ProtegerAction([&] {
        if (id == 2) Panel2->show();
    }); });
    connect(Button1, &QPushButton::clicked, Panel2, &QWidget::hide);
    connect(BitBtnAnneeMoins, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnAnneeMoinsClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { SpeedButton1Click(); }); });
    });

    const QRect ecran = ZoneBureau();
    setGeometry(ecran);
    const int hauteur = ecran.height() - menu->sizeHint().height();
    Image1->SetSize(ecran.width(), hauteur);
    Panel1->adjustSize();
    Panel1->move((ecran.width() - Panel1->width()) / 2, std::max(0, (hauteur - Panel1->height()) / 2));
    Panel2->adjustSize();
    Panel2->move(std::max(0, Panel1->x() - Panel2->width()), Panel1->y() + Panel1->height() - Panel2->height());
    show();
}

TFormEphemGraph::~TFormEphemGraph()
{
}

bool TFormEphemGraph::LireReglages(TReglagesGraphe& r)
{
    static const int durees[6] = {10, 20, 50, 100, 200, 400};
    r.Echelle = RadioGroupEchelleDeclin->checkedId() == 1 ? 140 : 60;
    r.Declinaisons = RadioGroupDonnees->checkedId() == 1;
    r.Indice = static_cast<TIndiceCyclique>(RadioGroupIC->checkedId());
    r.Duree = durees[std::max(0, RadioGroupDuree->checkedId())];
    r.Entrees.clear();
    for (int i = 0; i < CheckListPlanet->count(); ++i)
        if (CheckListPlanet->item(i)->checkState() == Qt::Checked && (CheckListPlanet->item(i)->flags() & Qt::ItemIsEnabled))
            r.Entrees.push_back(i);
    r.PlanetesDelta.clear();
    for (int i : ItemsCoches(CheckListBoxPL)) r.PlanetesDelta.push_back(5 + i);
    if (r.Declinaisons && r.Indice == TIndiceCyclique::Ganeau) {
        AfficherMessage(TypeMessage::Erreur, RefusGraphe(r));
        return false;
    }
    int32_t jour, mois;
    if (!ControlerDateSaisie("Année de départ", "01/01/" + Trim(EditAnneeDepart->text().toStdString()), jour, mois,
                             r.Annee))
        return false;
    const TEchantillonnage e = Echantillonnage(r.Annee, r.Duree);
    if (!ControlerJourEphemeride("Année de départ", e.Jour(e.N))) return false;
    const std::string refus = RefusGraphe(r);
    if (!refus.empty()) {
        AfficherMessage(TypeMessage::Erreur, refus);
        return false;
    }
    return true;
}

void TFormEphemGraph::ButtonCalculerClick()
{
    TReglagesGraphe r;
    if (!LireReglages(r)) return;
    TDonneesGraphe d;
    d.Reglages = r;
    OublierErreursEphemeride();
    d.E = Echantillonnage(r.Annee, r.Duree);
    for (size_t k = 0; k < r.Entrees.size(); ++k) {
        d.Couleurs.push_back(CouleurCourbe(r.Entrees[k], static_cast<int>(k)));
        d.Etiquettes.push_back(EtiquetteEntree(r.Entrees[k]));
    }
    Panel1->hide();
    Panel2->hide();
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    if (r.Indice == TIndiceCyclique::Delta) {
        RadioGroupIC->button(3)->setChecked(true);
        const std::vector<double> indice = IndiceDelta(r.PlanetesDelta, d.E);
        // No curve made of positions the library could not compute: the picture stays blank.
        if (!RechercheCalculable()) {
            Image1->update();
            return;
        }
        AfficherIndiceDelta(c, d, CadreGraphe(Image1->width(), Image1->height(), false, true, false), indice);
        // The page draws the coordinates of the last calculation as they stand.
        Donnees.Reglages.Indice = TIndiceCyclique::Aucun;
        Imprimer1->setEnabled(Trace);
        Image1->show();
        Image1->update();
        return;
    } else {
        const auto enregistrements = EchantillonnerEntrees(r.Entrees, r.Declinaisons, d.E);
        if (!RechercheCalculable()) {
            Image1->update();
            return;
        }
        std::vector<float> indice;
        for (const auto& v : enregistrements)
            indice.push_back(r.Declinaisons ? IndiceBarbaultDeclinaisons(v)
                             : r.Indice == TIndiceCyclique::Ganeau ? IndiceGaneau(v)
                                                                   : IndiceBarbaultLongitudes(v));
        // Without an index the longitudes leave no index and the declinations the last one.
        Echantillons.clear();
        for (const auto& v : enregistrements) Echantillons.insert(Echantillons.end(), v.begin(), v.end());
        if (r.Indice != TIndiceCyclique::Aucun) Indices.assign(indice.begin(), indice.end());
        else if (!r.Declinaisons) Indices.clear();
        Donnees = d;
        Trace = true;
        DessinerEchantillons(c, Image1->width(), Image1->height());
    }
    Imprimer1->setEnabled(Trace);
    Image1->show();
    Image1->update();
}

void TFormEphemGraph::DessinerEchantillons(TCanvas& c, int W, int H)
{
    Donnees.Imprimante = c.EstImprimante();
    const TReglagesGraphe& r = Donnees.Reglages;
    const bool indice = r.Indice != TIndiceCyclique::Aucun;
    const TCadreGraphe g = CadreGraphe(W, H, Donnees.Imprimante, r.Declinaisons, indice);
    if (indice) AfficherIndice(c, Donnees, g, Indices);
    else if (r.Declinaisons) AfficherDeclinaisons(c, Donnees, g, Echantillons);
    else AfficherLongitudes(c, Donnees, g, Echantillons);
}

void TFormEphemGraph::Imprimer1Click()
{
    if (!Trace) return;
    TImprimante& imprimante = Printer();
    ReinitialiserCrayonImprimante();
    TCommandeImpression travail(this, windowTitle(), poLandscape,
                                {.sortir = [this] { Donnees.Imprimante = false; }});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    DessinerEchantillons(c, page.Width(), page.Height());
    travail.Terminer();
}

void TFormEphemGraph::AutresEphemeridesClick()
{
    Image1->hide();
    Panel1->show();
    Panel1->raise();
}

void TFormEphemGraph::CopierClick() { QGuiApplication::clipboard()->setImage(Image1->Picture()); }

void TFormEphemGraph::BitBtnAnneeMoinsClick()
{
    const int32_t a = StrToIntOrZero(Trim(EditAnneeDepart->text().toStdString()));
    EditAnneeDepart->setText(QString::number(-a));
}

void TFormEphemGraph::SpeedButton1Click()
{
    int32_t jour, mois, annee;
    if (!ControlerDateSaisie("Année de départ", "01/01/" + Trim(EditAnneeDepart->text().toStdString()), jour, mois,
                             annee))
        return;
    if (!ControlerJourEphemeride("Année de départ", DateVersJd(1, 1, annee + 50, 0))) return;
    Panel1->hide();
    Panel2->hide();
    const TConcentration k = ConcentrationsPlanetaires(annee - 1);
    DessinerConcentrations(Image1->Canvas(), Image1->width(), Image1->height(), annee - 1, k);
    Image1->show();
    Image1->update();
}

void TFormEphemGraph::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "Ephemerides Graphiques.htm")) QWidget::keyPressEvent(event);
}

VESPRA_FENETRE(TFormEphemGraph);
