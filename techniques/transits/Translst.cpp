#include "Translst.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <any>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/BtnClr.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "app/OutilsThemeGrilles.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Aide.h"
#include "platform/Avancement.h"
#include "platform/Canvas.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/FenetresTransits.h"
#include "techniques/transits/Trmobile.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormTransitList);

const int32_t CorpsTransitListe[13] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 18};

namespace {
QChar LettreCorps(int32_t corps)
{
    if (corps == 15) return QLatin1Char('{');
    return QChar(static_cast<char16_t>(64 + corps));
}
QChar LettrePoint(int32_t point)
{
    switch (point) {
    case 14: return QLatin1Char('{');
    case 15: return QLatin1Char('O');
    case 16: return QLatin1Char('Q');
    case 17: return QLatin1Char('S');
    default: return QChar(static_cast<char16_t>(64 + point));
    }
}

// "dd.mm.yyyy - hhhmm" of the grid's date column: figures, dots, '-' and 'h', plain ASCII.
QString DateHeure(double jd)
{
    const std::string texte = EcrireInstant(jd, TDateInstant::Points, " - ", THeureInstant::HM);
    return QString::fromLatin1(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The hidden Julian-day column's text, as QString::number(jd, 'f', 5) writes it: both round the
// exact binary value to five decimals, and differ only on a tie (a value exactly halfway, which a
// double can hold only when it is a multiple of 1/64), left to Qt.
QString TexteJourJulien(double jd)
{
    char texte[40];
    const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, jd, std::chars_format::fixed, 5);
    if (erreur != std::errc() || std::floor(jd * 64) == jd * 64) return QString::number(jd, 'f', 5);
    return QString::fromLatin1(texte, fin - texte);
}

}  // namespace

// --- The searches ---------------------------------------------------------------------------------

namespace {

// A body's longitude and speed (radians, radians a day) at one instant of the scan.
struct TEtatCorps {
    double Longitude = 0, Vitesse = 0;
};

// The library's number of a transiting body (the Sun 0, the Moon 1, Mercury to Pluto 2 to 9, the
// mean and true nodes 10 and 11, the mean and osculating apogees 12 and 13, Chiron to Vesta 15 to
// 20), -1 for a point it does not compute alone.
int32_t NumeroEphemeride(int32_t corps)
{
    switch (corps) {
    case 13: return NoeudsVrais ? 11 : 10;
    case 14: return 13;
    case 15: return 12;
    default: return (corps >= 1 && corps <= 10) || (corps >= 16 && corps <= 21) ? corps - 1 : -1;
    }
}


// A body's course over one day of the scan, u from 0 to 1: the arc it has gone from its place at
// the start, as the cubic that takes the positions and speeds of both ends. These are the scan's
// own samples, exact at the ends, so nothing is evaluated again and no instant can leave the
// day. The day is cut where the cubic turns (a station), so that each piece is monotonic and
// every zero on it is bracketed: a crossing and its return on either side of a station are both
// seen, and a point the body does not reach gives nothing.
struct TJournee {
    double a1 = 0, a2 = 0, a3 = 0;
    double Bornes[4] = {0, 1, 1, 1};
    int NbBornes = 2;
    double Min = 0, Max = 0;  // the arc's extremes over the day

    TJournee(const TEtatCorps& debut, const TEtatCorps& fin, double arc)
    {
        const double v0 = debut.Vitesse, v1 = fin.Vitesse;
        a1 = v0;
        a2 = 3 * arc - 2 * v0 - v1;
        a3 = -2 * arc + v0 + v1;
        int n = 1;
        auto ajouter = [&](double u) {
            if (u > 0 && u < 1) Bornes[n++] = u;
        };
        const double A = 3 * a3, B = 2 * a2, C = a1;
        if (std::fabs(A) > 1e-15) {
            const double delta = B * B - 4 * A * C;
            if (delta > 0) {
                const double r = std::sqrt(delta);
                const double u1 = (-B - r) / (2 * A), u2 = (-B + r) / (2 * A);
                ajouter(std::min(u1, u2));
                ajouter(std::max(u1, u2));
            }
        } else if (std::fabs(B) > 1e-15) {
            ajouter(-C / B);
        }
        Bornes[n++] = 1;
        NbBornes = n;
        Min = Max = 0;
        for (int i = 1; i < n; ++i) {
            Min = std::min(Min, Arc(Bornes[i]));
            Max = std::max(Max, Arc(Bornes[i]));
        }
    }
    double Arc(double u) const { return u * (a1 + u * (a2 + u * a3)); }
    double Vitesse(double u) const { return a1 + u * (2 * a2 + u * 3 * a3); }

    // The first u in (0, 1] where the body reaches a target, e0 being the arc from the target to
    // the body's place at the start; -1 when it does not reach it that day. `piece` gets the
    // bounds of the monotonic piece of the day that holds it.
    double PremierPassage(double e0, double piece[2]) const
    {
        if (e0 + Min > 0 || e0 + Max < 0) return -1;
        for (int i = 0; i + 1 < NbBornes; ++i) {
            double a = Bornes[i], b = Bornes[i + 1];
            double ya = e0 + Arc(a);
            const double yb = e0 + Arc(b);
            // A passage at the day's first instant belongs to the day before.
            if (i == 0 && ya == 0) continue;
            piece[0] = a;
            piece[1] = b;
            if (yb == 0) return b;
            if ((ya < 0) == (yb < 0)) continue;
            // Bisection to a fraction of a second.
            for (int k = 0; k < 36; ++k) {
                const double m = (a + b) / 2;
                const double ym = e0 + Arc(m);
                if ((ym < 0) == (ya < 0)) {
                    a = m;
                    ya = ym;
                } else {
                    b = m;
                }
            }
            return (a + b) / 2;
        }
        return -1;
    }
};

// The arc from `cible` to a longitude, in (-π, π].
double ArcSigne(double longitude, double cible)
{
    const double e = NormaliserAngle(longitude - cible);
    return e > Pi ? e - DeuxPi : e;
}

// A longitude where an aspect to a natal point is exact: the point's rank and the aspect's rank
// in the lists chosen, the side of the point it lies on.
struct TCible {
    double Longitude;
    int32_t RangPoint, RangAspect;
    double Cote;
};

// Every place of an aspect to a chosen point, by longitude in [0, 4π): each place once more a turn
// further, so that a day's course, however it straddles 0° Aries, reads as one interval.
std::vector<TCible> Cibles(const std::vector<int32_t>& points, const std::vector<int32_t>& aspects)
{
    std::vector<TCible> cibles;
    for (size_t p = 0; p < points.size(); ++p) {
        const double natal = Positions[points[p]][6];
        for (size_t a = 0; a < aspects.size(); ++a) {
            const double angle = AnglesAspectsExacts[aspects[a] + 1];
            // The conjunction and the opposition have one place only.
            const bool seul = angle == 0 || std::fabs(angle - Pi) < 1e-12;
            for (double cote : {1.0, -1.0}) {
                if (cote < 0 && seul) break;
                const double l = NormaliserAngle(natal + cote * angle);
                cibles.push_back({l, int32_t(p), int32_t(a), cote});
                cibles.push_back({l + DeuxPi, int32_t(p), int32_t(a), cote});
            }
        }
    }
    std::sort(cibles.begin(), cibles.end(),
              [](const TCible& x, const TCible& y) { return x.Longitude < y.Longitude; });
    return cibles;
}

// A body's longitude (radians) at an instant (UT, and the same in ephemeris time), the position
// alone: one library call, without its speed, the obliquity, the equation of time or the other
// lunar points that the chart's routines compute with it. NaN when the library could not give it.
double LongitudeBalayage(int32_t corps, double jd, double jdTT)
{
    const int32_t numero = NumeroEphemeride(corps);
    if (numero >= 0) return LongitudeCorpsSeule(numero, jdTT);
    ColonneCalcul = 2;
    CalculerAstre(corps, jd);
    return Positions[corps][2];
}

// The speed (radians a day) at the middle of five places a day apart on one continuous course:
// the derivative of the quartic through them, whose error is a thirtieth of the course's fifth
// derivative: over 2025-2034 a hundredth of an arc second a day for the Sun and Pluto, a tenth for
// Mars and Neptune, a second for Mercury, Venus and the true node; more only within days of a
// planet's conjunction with the Sun, where the library's own speed does no better for the cubic.
double VitesseCinqJours(const double l[5]) { return (l[0] - 8 * l[1] + 8 * l[3] - l[4]) / 12; }

// How far the library's instant may lie from the cubic's, in days. Near a slow body's
// conjunction with the Sun the light bent by the Sun moves its apparent place by arc seconds
// within hours, which the cubic through the day's ends cannot follow: Uranus' instant moved by 25
// minutes.
constexpr double MargeTransitListe = 0.1;
// Each step is the library's own arc over its own speed, so once a step is under a second the
// instant it lands on is exact to far less; most instants of the cubic are already that close, and
// one library call confirms them.
constexpr double PrecisionTransitListe = 1.0 / 86400;

// The instant (UT) inside [debut, fin] at which the library places the body on `cible`, from the
// cubic's `estime` (`jour` the UT of the start of the cubic's day). Nothing when the body does not
// reach it there. Each step is the library's arc over the cubic's speed: the samples are exact at
// the day's ends, so that speed is the library's to a few parts in a million and the steps land
// as the library's own speed would; the library is asked for the position alone, which at an
// instant of its own costs little more than half of a position with its speed.
std::optional<double> AffinerTransitListe(int32_t corps, double cible, double estime, double debut, double fin,
                                          const TJournee& journee, double jour)
{
    const auto arc = [&](double t) {
        const double l = LongitudeBalayage(corps, t, JdUTVersJdTT(t));
        return std::isfinite(l) ? ArcSigne(l, cible) : l;
    };
    const auto pas = [&](double t) {
        const double a = arc(t);
        const double v = journee.Vitesse(std::clamp(t - jour, 0.0, 1.0));
        return v == 0 ? 0.0 : -a / v;
    };
    return AffinerInstant(estime, debut, fin, arc, pas, PrecisionTransitListe);
}

}  // namespace

std::vector<TTransitExact> ChercherTransitsExacts(double jd0, int32_t nbJours,
                                                  const std::vector<int32_t>& corps,
                                                  const std::vector<int32_t>& points,
                                                  const std::vector<int32_t>& aspects,
                                                  const TAvancement& avancer)
{
    const TEtatThemeGarde garde;
    std::vector<TTransitExact> lignes;
    const std::vector<TCible> cibles = Cibles(points, aspects);
    struct TPassage {
        int32_t RangPoint, RangAspect;
        double Instant;
        const TCible* Cible;
        double Piece[2];  // the monotonic piece of the day that holds it
    };
    // Instants stay inside the span searched.
    const double premier = jd0 + 1, dernier = jd0 + nbJours + 1;
    std::vector<TPassage> passages;
    // The passages kept in a day, refined in the order of their instants.
    std::vector<size_t> retenus, ordre;
    std::vector<std::optional<double>> exacts;
    // Each body's longitude at six successive day boundaries, from two before the day's start to
    // three after it: one ephemeris call per body and day, the position alone. The speeds at the
    // day's ends come from these places (see VitesseCinqJours) rather than from the library, whose
    // speed costs three quarters of the position again (a second nutation, light time and
    // aberration at a second instant); the cubic they make is as close to the library as the one
    // through the library's own speeds (a thousandth of an arc second for the Sun to a second for
    // Mercury, and either way a few arc seconds where the Sun bends a planet's light), and it only
    // says where the library is asked.
    std::vector<std::array<double, 6>> lieux(corps.size());
    const auto echantillonner = [&](int k, double jd) {
        // The day's ephemeris time is the same for every body: Delta T once a day.
        const double jdTT = JdUTVersJdTT(jd);
        for (size_t i = 0; i < corps.size(); ++i) lieux[i][k] = LongitudeBalayage(corps[i], jd, jdTT);
    };
    for (int k = 0; k < 6; ++k) echantillonner(k, jd0 - 1 + k);
    for (int32_t d = 1; d <= nbJours; ++d) {
        if (avancer && !avancer(double(d - 1) / nbJours)) break;
        const double jd = jd0 + d;
        // Every body at the new boundary before any refinement: at one instant, the library
        // computes the Earth, the nutation and the obliquity once for all of them, which a
        // refinement's instant between two of these calls would make it compute again for each.
        if (d > 1) {
            for (auto& lieu : lieux) std::copy(lieu.begin() + 1, lieu.end(), lieu.begin());
            echantillonner(5, jd + 3);
        }
        for (size_t i = 0; i < corps.size(); ++i) {
            const int32_t t = corps[i];
            const std::array<double, 6>& ech = lieux[i];
            // A place the library could not give (noted where it failed): no course that day.
            if (!std::all_of(ech.begin(), ech.end(), [](double x) { return std::isfinite(x); })) continue;
            // The places as one continuous course, whatever 0° Aries it crosses.
            double continu[6] = {0};
            for (int k = 1; k < 6; ++k) continu[k] = continu[k - 1] + ArcSigne(ech[k], ech[k - 1]);
            const TEtatCorps debut{ech[2], VitesseCinqJours(continu)};
            const TEtatCorps fin{ech[3], VitesseCinqJours(continu + 1)};
            const double arc = continu[3] - continu[2];
            const TJournee journee(debut, fin, arc);
            // The places the body's course of the day covers.
            double depart = NormaliserAngle(debut.Longitude);
            if (depart + journee.Min < 0) depart += DeuxPi;
            passages.clear();
            auto c = std::lower_bound(cibles.begin(), cibles.end(), depart + journee.Min,
                                      [](const TCible& x, double l) { return x.Longitude < l; });
            for (; c != cibles.end() && c->Longitude <= depart + journee.Max; ++c) {
                double piece[2] = {0, 1};
                const double u = journee.PremierPassage(depart - c->Longitude, piece);
                if (u >= 0) passages.push_back({c->RangPoint, c->RangAspect, u, &*c, {piece[0], piece[1]}});
            }
            // For each point, in the order chosen, its first aspect in index order, at its first
            // instant in the day.
            std::sort(passages.begin(), passages.end(), [](const TPassage& x, const TPassage& y) {
                if (x.RangPoint != y.RangPoint) return x.RangPoint < y.RangPoint;
                if (x.RangAspect != y.RangAspect) return x.RangAspect < y.RangAspect;
                return x.Instant < y.Instant;
            });
            retenus.clear();
            for (size_t n = 0; n < passages.size(); ++n)
                if (n == 0 || passages[n - 1].RangPoint != passages[n].RangPoint) retenus.push_back(n);
            // Refined in the order of their instants, each call of the library near the one
            // before it; listed in the order chosen.
            ordre.resize(retenus.size());
            for (size_t k = 0; k < ordre.size(); ++k) ordre[k] = k;
            std::sort(ordre.begin(), ordre.end(), [&](size_t x, size_t y) {
                return passages[retenus[x]].Instant < passages[retenus[y]].Instant;
            });
            exacts.assign(retenus.size(), std::nullopt);
            for (size_t k : ordre) {
                const TPassage& p = passages[retenus[k]];
                // The instant itself is the library's: the cubic only says where to look, on its
                // monotonic piece of the day, and past the day's ends where the day is not cut by a
                // station.
                const double debutPiece = p.Piece[0] > 0 ? jd + p.Piece[0] : jd - MargeTransitListe;
                const double finPiece = p.Piece[1] < 1 ? jd + p.Piece[1] : jd + 1 + MargeTransitListe;
                exacts[k] = AffinerTransitListe(t, p.Cible->Longitude, jd + p.Instant,
                                                std::max({debutPiece, premier, jd + p.Instant - MargeTransitListe}),
                                                std::min({finPiece, dernier, jd + p.Instant + MargeTransitListe}),
                                                journee, jd);
            }
            for (size_t k = 0; k < retenus.size(); ++k) {
                const TPassage& p = passages[retenus[k]];
                if (!exacts[k]) continue;
                TTransitExact r;
                r.Corps = t;
                r.Point = points[p.RangPoint];
                r.Aspect = aspects[p.RangAspect];
                // The direction of the monotonic piece the instant lies on.
                r.Retrograde = journee.Vitesse(p.Instant) < 0;
                r.Jour = *exacts[k];
                r.Longitude = NormaliserAngle(p.Cible->Longitude);
                r.MaisonCorps = SituEnMaison(r.Longitude);
                r.MaisonPoint = SituEnMaison(Positions[r.Point][6]);
                lignes.push_back(r);
            }
        }
    }
    return lignes;
}

namespace {
// Saturn's arc past the cusp at t, in (-π, π], and the step its speed gives: its longitude and
// speed alone, each instant asked of the library once for the whole search (`lieux`).
std::optional<double> IngresSaturneLieux(TLieuxCalcul& lieux, double cuspide, double debut, double fin)
{
    double vitesse = 0;
    auto arc = [&lieux, cuspide, &vitesse](double t) {
        const TLieuCorps saturne = lieux.Lieu(7, t);
        vitesse = saturne.vitesse;
        return std::isfinite(saturne.longitude) ? ArcSigne(saturne.longitude, cuspide) : saturne.longitude;
    };
    auto pas = [&arc, &vitesse](double t) {
        const double a = arc(t);
        return std::isfinite(a) && vitesse != 0 ? -a / vitesse : 0.0;
    };
    return AffinerInstant(fin, debut, fin, arc, pas);
}
}  // namespace

std::vector<TIngresSaturne> ChercherIngresSaturne(double naissance)
{
    const TEtatThemeGarde garde;
    std::vector<TIngresSaturne> lignes;
    // Saturn every five days, its longitude and speed alone: each instant asks the library once.
    TLieuxCalcul lieux;
    TLieuCorps saturne = lieux.Lieu(7, naissance);
    uint8_t avant = SituEnMaison(saturne.longitude);
    for (int i = 0; i <= 33000; i += 5) {
        const double j = naissance + i;
        saturne = lieux.Lieu(7, j + 5);
        // A damaged ephemeris file fails every sample alike: stop at the first failure.
        if (EphemerideEnEchec()) break;
        const uint8_t apres = SituEnMaison(saturne.longitude);
        if (apres != avant) {
            const double cuspide = saturne.vitesse <= 0 ? Cuspides[avant] : Cuspides[apres];
            const auto jour = IngresSaturneLieux(lieux, cuspide, j, j + 5);
            if (!jour) {
                avant = apres;
                continue;
            }
            const TLieuCorps entree = lieux.Lieu(7, *jour);
            TIngresSaturne r;
            r.Jour = *jour;
            r.Longitude = entree.longitude;
            r.Retrograde = entree.vitesse < 0;
            r.Maison = apres;
            lignes.push_back(r);
        }
        avant = apres;
    }
    return lignes;
}

// --- The window -----------------------------------------------------------------------------------

TFormTransitList::TFormTransitList(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTransitList");
    setWindowTitle("Transits");

    PanelChoix = new QWidget(this);
    auto* g = new QGridLayout(PanelChoix);
    g->setContentsMargins(4, 4, 4, 4);
    CheckListTransit = ListeGlyphes(PanelChoix, "Vespra S",
                                    {"A", "C", "D", "E", "F", "G", "H", "I", "J", "M", "{", "Q", "S"}, 0);
    for (int i = 3; i <= 6; ++i) CheckListTransit->item(i)->setCheckState(Qt::Checked);
    CheckListRadix = ListeGlyphes(PanelChoix, "Vespra S",
                                  {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "{",
                                   "O", "Q", "S"},
                                  13);
    QStringList aspects;
    for (char c = 'm'; c <= 'z'; ++c) aspects << QString(QChar(c));
    CheckListAspects = ListeGlyphes(PanelChoix, "Vespra F", aspects, 1);
    BtnSelect1 = new QPushButton("Tout", PanelChoix);
    BitBtn2 = new QPushButton("Tout", PanelChoix);
    BitBtn3 = new QPushButton("Tout", PanelChoix);
    g->addWidget(CheckListTransit, 0, 0);
    g->addWidget(CheckListRadix, 0, 1);
    g->addWidget(CheckListAspects, 0, 2);
    g->addWidget(BtnSelect1, 1, 0);
    g->addWidget(BitBtn2, 1, 1);
    g->addWidget(BitBtn3, 1, 2);
    g->addWidget(new QLabel("Années", PanelChoix), 2, 0, 1, 3);
    g->addWidget(new QLabel("Début :", PanelChoix), 3, 0);
    SpinEditAnneeDebut = new QSpinBox(PanelChoix);
    SpinEditAnneeFin = new QSpinBox(PanelChoix);
    for (QSpinBox* s : {SpinEditAnneeDebut, SpinEditAnneeFin}) s->setRange(0, 2100);
    g->addWidget(SpinEditAnneeDebut, 3, 1, 1, 2);
    g->addWidget(new QLabel("Fin :", PanelChoix), 4, 0);
    g->addWidget(SpinEditAnneeFin, 4, 1, 1, 2);
    ButtonCalcul = new QPushButton("Calculer", PanelChoix);
    BtnImprimer = new QPushButton("Imprimer", PanelChoix);
    BitBtn1 = new QPushButton("Fermer", PanelChoix);
    BtnIngresSaturne = new TBtnClr("Entrées Saturne en maisons", PanelChoix);
    BtnIngresSaturne->SetColor(clAqua);
    g->addWidget(ButtonCalcul, 5, 0, 1, 3);
    g->addWidget(BtnImprimer, 6, 0, 1, 3);
    g->addWidget(BtnIngresSaturne, 7, 0, 1, 3);
    g->addWidget(BitBtn1, 8, 0, 1, 3);
    auto* note = new QLabel("Les transits de la Lune Noire sont ceux de la moyenne !", PanelChoix);
    note->setWordWrap(true);
    g->addWidget(note, 9, 0, 1, 3);
    g->setRowStretch(0, 1);

    Newgrid = new TKStringGrid(this);
    Newgrid->SetAutoSort(false);
    const char* titres[9] = {"Aspect", "P1", "P2", "M1", "M2", "R/D", "Date & Heure (TU)", "JD", ""};
    for (int i = 0; i < 9; ++i) {
        TKGridColumn* c = Newgrid->Columns().Add();
        c->SetCaption(QString::fromUtf8(titres[i]));
        if (i <= 5) c->SetAlignment(taCenter);
    }

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] {
            ActionEntiere(this, [this] { ButtonCalculClick(); }, ImpressionSaturne, AnneeDebut, AnneeFin, TitreImpression);
        });
    });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    connect(BtnIngresSaturne, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BtnIngresSaturneClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnSelect1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnSelect1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn3Click(); }); });
    Newgrid->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LigneChoisie = row; };
    Newgrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewgridDblClick(); }); };
    FormCreate();
}

TFormTransitList::~TFormTransitList() = default;

void TFormTransitList::FormCreate()
{
    setWindowTitle(windowTitle() + " pour " + VersQ(TitreTheme));
    TFont police = Newgrid->Font();
    police.Name = "Arial";
    police.Size = 10;
    Newgrid->SetFont(police);
    const int w = Newgrid->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    TFont symboles = police;
    symboles.Name = "Vespra S";
    TFont italique = police;
    italique.Style = fsItalic;
    const int largeurs[9] = {9 * w, 8 * w, 8 * w, 5 * w, 5 * w, 3 * w, 20 * w, 0, 0};
    int largeurGrille = 10 * w;
    for (int i = 0; i < 9; ++i) {
        TKGridColumn* c = Newgrid->Columns()[i];
        c->SetFont(i <= 2 ? symboles : (i <= 4 ? italique : police));
        c->SetWidth(largeurs[i]);
        if (i <= 6) largeurGrille += largeurs[i] + 1;
    }
    BtnImprimer->setEnabled(false);
    const int annee = AnneeCouranteLocale();
    SpinEditAnneeDebut->setValue(annee);
    SpinEditAnneeFin->setValue(annee);
    PanelChoix->adjustSize();
    DisposerPanneauEtGrille(*this, *PanelChoix, *Newgrid, largeurGrille, 5 * w);
    show();
}

void TFormTransitList::ButtonCalculClick()
{
    if (TRechercheLongue::EnCours()) return;
    // Every choice is checked before anything shown changes: a search refused leaves the list,
    // its title, its print button and what printing names as they were.
    const int32_t debut = SpinEditAnneeDebut->value(), fin = SpinEditAnneeFin->value();
    if (fin < debut) {
        AfficherMessage(TypeMessage::Erreur,
                        "L'année \"Fin\" doit être supérieure ou égale à l'année \"Début\" ");
        return;
    }
    if (!ControlerAnneeNonNulle(debut) || !ControlerAnneeNonNulle(fin)) return;
    std::vector<int32_t> corps;
    for (int32_t i : ItemsCoches(CheckListTransit)) corps.push_back(CorpsTransitListe[i]);
    const std::vector<int32_t> aspects = ItemsCoches(CheckListAspects);
    std::vector<int32_t> points = ItemsCoches(CheckListRadix);
    for (int32_t& p : points) ++p;
    const char* refus = points.empty()    ? "Vous devez sélectionner au moins un point du radix"
                        : aspects.empty() ? "Vous devez sélectionner au moins un aspect"
                        : corps.empty()   ? "Vous devez sélectionner au moins une planète de transit"
                                          : nullptr;
    if (refus) {
        AfficherMessage(TypeMessage::Erreur, refus);
        return;
    }
    TransitLentes(debut, fin, corps, points, aspects);
}

namespace {
// The caption and the print button of the exact-transits list while its search runs: given back
// as they were unless the search's rows replace the list (a search refused, failed or ended by an
// exception leaves the list shown, and what it names, untouched).
class TListeTenueTranslst {
public:
    explicit TListeTenueTranslst(QWidget& fenetre, QPushButton& imprimer)
        : fenetre_(fenetre), imprimer_(imprimer), titre_(fenetre.windowTitle()), imprimable_(imprimer.isEnabled())
    {
    }
    ~TListeTenueTranslst()
    {
        if (remplacee_) return;
        fenetre_.setWindowTitle(titre_);
        imprimer_.setEnabled(imprimable_);
    }
    TListeTenueTranslst(const TListeTenueTranslst&) = delete;
    TListeTenueTranslst& operator=(const TListeTenueTranslst&) = delete;
    void Remplacer() { remplacee_ = true; }

private:
    QWidget& fenetre_;
    QPushButton& imprimer_;
    QString titre_;
    bool imprimable_;
    bool remplacee_ = false;
};
}  // namespace

void TFormTransitList::TransitLentes(int32_t debut, int32_t fin, const std::vector<int32_t>& corps,
                                     const std::vector<int32_t>& points, const std::vector<int32_t>& aspects)
{
    TListeTenueTranslst tenue(*this, *BtnImprimer);
    BtnImprimer->setEnabled(false);
    setWindowTitle(VersQ(TitreTheme + " : date des transits exacts pour les années " + IntToStr(debut) + " à " +
                         IntToStr(fin)));
    // The slow transits are searched with the mean Black Moon, for this search only: the program's
    // Black Moon stays what the user chose, for the moving transits a row opens too.
    const TGlobaleLeTempsDe<bool> luneNoireMoyenne(LuneNoireMoyenne, true);
    // Every day of the years named, 1 January of the first and 31 December of the last included,
    // leap days counted: the search looks at the days after its start, which is the last day
    // before them.
    const double premierJour = DateVersJd(1, 1, debut, 0);
    const double jd0 = premierJour - 1;
    const auto n = static_cast<int32_t>(std::lround(DateVersJd(1, 1, fin + 1, 0) - premierJour));
    std::vector<TTransitExact> trouves;
    bool interrompue = false;
    {
        // The caption is the search's own until it ends. The list stays as it was meanwhile,
        // untouched, so that the search's turns of the event loop have nothing of it to paint
        // again.
        TRechercheLongue recherche(*this);
        if (recherche.Refusee()) return;
        trouves = ChercherTransitsExacts(jd0, n, corps, points, aspects, recherche.Suivi());
        interrompue = recherche.Interrompue();
    }
    if (!RechercheCalculable()) return;
    // The list found replaces the one shown, and what printing names with it.
    tenue.Remplacer();
    ImpressionSaturne = false;
    AnneeDebut = debut;
    AnneeFin = fin;
    TitreImpression = Copy("Transits pour " + TitreTheme, 1, 100);
    if (interrompue) setWindowTitle(windowTitle() + QString::fromUtf8(MentionCalculInterrompu));
    // The rows go in time order, as the hidden Julian-day column sorted ascending shows them:
    // sorted here on the instants themselves, before any text is made (the grid would sort the
    // texts, which follow the numbers only while every day has as many figures).
    if (trouves.size() > 1)
        std::stable_sort(trouves.begin(), trouves.end(),
                         [](const TTransitExact& a, const TTransitExact& b) { return a.Jour < b.Jour; });
    // Filled, sorted and sized before it repaints once: sized after that paint, the grid would be
    // painted again, at the next turn of the event loop (the next search's first one). The view
    // would also hear of each width as it changes and repaint the columns on its own, at a turn
    // of the event loop after the one that paints the list, and lay its rows out inside that
    // paint, which asks for another: it hears of the widths once, all set, and is laid out before.
    // A long list repeats its houses, natal positions and marks: each such text is made once
    // and shared by its rows; the transit's glyphs are written in place.
    const int w = Newgrid->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    Newgrid->BeginUpdate();
    QSignalBlocker largeurs(Newgrid->horizontalHeader());
    Newgrid->Columns()[2]->SetWidth(8 * w);
    Newgrid->Columns()[3]->SetWidth(5 * w);
    Newgrid->Columns()[3]->SetAlignment(taCenter);
    Newgrid->Columns()[4]->SetWidth(5 * w);
    Newgrid->ClearAll();
    Newgrid->SetRowCount(static_cast<int>(trouves.size()));
    QString maisons[13], radix[std::size(Positions)];
    for (int i = 0; i < 13; ++i) maisons[i] = QString::fromLatin1(NumerosMaisons[i]);
    const QString retrograde = QStringLiteral("R"), direct = QStringLiteral(" ");
    QChar lettresAspects[256] = {};  // each aspect's glyph, converted once
    for (int r = 0; r < static_cast<int>(trouves.size()); ++r) {
        const TTransitExact& t = trouves[r];
        NoterInstantLigne(*Newgrid, r, t.Jour);
        QString glyphes(t.Retrograde ? 6 : 5, Qt::Uninitialized);
        QChar* g = glyphes.data();
        *g++ = LettreCorps(t.Corps);
        if (t.Retrograde) *g++ = QLatin1Char('@');
        *g++ = QLatin1Char(' ');
        const unsigned char code = static_cast<unsigned char>(186 + t.Aspect);
        if (lettresAspects[code].isNull()) lettresAspects[code] = CarAnsi(code).at(0);
        *g++ = lettresAspects[code];
        *g++ = QLatin1Char(' ');
        *g = LettrePoint(t.Point);
        Newgrid->SetCells(0, r, glyphes);
        Newgrid->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(t.Longitude)));
        if (t.Aspect != 0) {
            QString& p = radix[t.Point];
            if (p.isEmpty()) p = VersQ(FormaterLongitudeGlyphe(Positions[t.Point][6]));
            Newgrid->SetCells(2, r, p);
        }
        Newgrid->SetCells(3, r, maisons[t.MaisonCorps]);
        Newgrid->SetCells(4, r, maisons[t.MaisonPoint]);
        Newgrid->SetCells(5, r, t.Retrograde ? retrograde : direct);
        Newgrid->SetCells(6, r, DateHeure(t.Jour));
        Newgrid->SetCells(7, r, TexteJourJulien(t.Jour));
    }
    if (trouves.size() > 1) {
        // The rows are already in that order (see above): the column only shows it.
        Newgrid->Columns()[7]->SetSortOrder(csAsc);
        Newgrid->Columns()[7]->SetWidth(0);
        Newgrid->Columns()[8]->SetWidth(0);
    }
    AjusterColonnesKStringGrid(*Newgrid, 50);
    Newgrid->Columns()[7]->SetWidth(0);
    Newgrid->Columns()[8]->SetWidth(8 * w);
    for (int i : {3, 4, 5}) Newgrid->Columns()[i]->SetWidth(30);
    largeurs.unblock();
    Newgrid->doItemsLayout();
    Newgrid->EndUpdate();
    Newgrid->setFocus();
    BtnImprimer->setEnabled(true);
}

void TFormTransitList::BtnIngresSaturneClick()
{
    if (TRechercheLongue::EnCours()) return;
    // Searched first: a search that fails leaves the list shown and what printing names.
    OublierErreursEphemeride();
    const std::vector<TIngresSaturne> ingres = ChercherIngresSaturne(JourJulien);
    if (!RechercheCalculable()) return;
    ImpressionSaturne = true;
    // Its widths reach the view all set, and it is laid out before it paints: painted once (see
    // TransitLentes).
    QSignalBlocker largeurs(Newgrid->horizontalHeader());
    Newgrid->Columns()[2]->SetWidth(0);
    Newgrid->Columns()[3]->SetAlignment(taLeftJustify);
    Newgrid->Columns()[4]->SetWidth(0);
    Newgrid->ClearAll();
    Newgrid->SetRowCount(static_cast<int>(ingres.size()));
    for (int r = 0; r < static_cast<int>(ingres.size()); ++r) {
        const TIngresSaturne& i = ingres[r];
        Newgrid->SetCells(0, r, "G  --");
        Newgrid->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(i.Longitude)));
        Newgrid->SetCells(3, r, QString(">  ") + NumerosMaisons[i.Maison]);
        Newgrid->SetCells(5, r, i.Retrograde ? "R" : " ");
        Newgrid->SetCells(6, r, DateHeure(i.Jour));
        Newgrid->SetCells(7, r, QString::number(i.Jour, 'f', 4));
        NoterInstantLigne(*Newgrid, r, i.Jour);
    }
    BtnImprimer->setEnabled(true);
    AjusterColonnesKStringGrid(*Newgrid, 0);
    for (int c : {2, 4, 7, 8}) Newgrid->Columns()[c]->SetWidth(0);
    largeurs.unblock();
    Newgrid->doItemsLayout();
    TitreImpression = Copy("Dates d'entrée de Saturne en maisons pour " + TitreTheme, 1, 100);
}

// --- Printing -------------------------------------------------------------------------------------

void TFormTransitList::BtnImprimerClick()
{
    if (Newgrid->RowCount() > 160) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Réduisez le nombre de points et/ou aspects choisis afin de ne pas dépasser 170 "
                        "transits");
        return;
    }
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    ImprimerLignes();
    travail.Terminer();
}

void TFormTransitList::ImprimerLignes()
{
    TCanvas& c = Printer().Canvas();
    PolicePage(c, "Vespra S", 7);
    const int w = c.TextWidth("a");
    const int h = c.TextHeight("A");
    const int L = static_cast<int>(Round(h * 1.2));
    PolicePage(c, "Arial", 8);
    const int d = std::abs(h - c.TextHeight("A")) / 2;
    PolicePage(c, "Arial", 9, 0, fsBold);
    c.TextOut(3 * w, 2 * L, VersQ(TitreImpression));
    const int x3 = (ImpressionSaturne ? 14 : 19) * w;
    // Each column starts a space after the widest text of the one before it, in the fonts the rows
    // write them in: a house "VIII" is wider than the two glyph widths its column was given.
    std::vector<int> x = {3 * w, 9 * w, 14 * w, x3, x3 + 2 * w, x3 + 4 * w, x3 + 6 * w};
    std::vector<int> largeurs(x.size(), 0);
    auto policeColonne = [&c](size_t col) {
        if (col <= 2) PolicePage(c, "Vespra S", 7);
        else PolicePage(c, "Arial", 8, 0, col == 4 ? fsItalic : TFontStyles(0));
    };
    for (size_t col = 0; col < x.size(); ++col) {
        policeColonne(col);
        for (int r = 0; r < Newgrid->RowCount(); ++r)
            largeurs[col] = std::max(largeurs[col], c.TextWidth(Newgrid->Cells(static_cast<int>(col), r)));
    }
    PolicePage(c, "Arial", 8);
    const int espace = c.TextWidth(" ");
    EcarterColonnes(x, largeurs, espace);
    // The page's second column of rows starts clear of the first one's widest row.
    const int secondeColonne = std::max(36 * w, x.back() + largeurs.back() + 3 * espace - x.front());
    // Two columns of 77 lines (4 to 80) a page; a list longer than a page goes on to a second.
    int ligne = 4, decalage = 0;
    for (int r = 0; r < Newgrid->RowCount(); ++r) {
        if (ligne > 80) {
            ligne = 4;
            if (decalage == 0) {
                decalage = secondeColonne;
            } else {
                decalage = 0;
                Printer().NewPage();
            }
        }
        const int y = L * ligne;
        for (size_t col = 0; col < x.size(); ++col) {
            policeColonne(col);
            c.TextOut(decalage + x[col], col <= 2 ? y : y - d, Newgrid->Cells(static_cast<int>(col), r));
        }
        ++ligne;
    }
}

// --- Grid and buttons -----------------------------------------------------------------------------

void TFormTransitList::NewgridDblClick()
{
    // An empty list has no moment to open.
    if (Newgrid->RowCount() == 0) return;
    const int r = LigneChoisie >= 0 && LigneChoisie < Newgrid->RowCount() ? LigneChoisie : std::max(0, Newgrid->Row());
    const std::string texte = Newgrid->Cells(6, r).toStdString();
    // The row's moment is the moving transits' opening value.
    const TMomentListeTransits moment = {VersQ(Copy(texte, 1, 2) + "." + Copy(texte, 4, 2) + "." + Copy(texte, 7, 4)),
                                         VersQ(Copy(texte, 14, 5)), InstantLigne(*Newgrid, r).value_or(0)};
    CreerFenetreEnregistree("TFormTRMobile", parentWidget(), std::any(moment));
    close();
}

void TFormTransitList::Basculer(QListWidget* liste, QPushButton* bouton, bool& drapeau)
{
    const bool tout = drapeau;
    for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
    drapeau = !tout;
    bouton->setText(tout ? "Non" : "Tout");
}

void TFormTransitList::BtnSelect1Click() { Basculer(CheckListTransit, BtnSelect1, ToutCocher[0]); }
void TFormTransitList::BitBtn2Click() { Basculer(CheckListRadix, BitBtn2, ToutCocher[1]); }
void TFormTransitList::BitBtn3Click() { Basculer(CheckListAspects, BitBtn3, ToutCocher[2]); }

void TFormTransitList::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
