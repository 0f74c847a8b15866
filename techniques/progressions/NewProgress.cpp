#include "NewProgress.h"
#include "drawing/EnTetePage.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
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
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "techniques/returns/SolLune.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

namespace {
constexpr double AnneeVie = 365.25;
constexpr double JoursTertiaires = 13.36823;
constexpr double FacteurTertiaire = 27.396464;
// The start of each sign, Aries as 360 degrees.
double DebutSigne(int j) { return (j == 0 ? 360 : 30 * j) * DegVersRad; }


QString Code(int point, int aspect, int autre)
{
    QString code(5, QLatin1Char(' '));
    code[0] = LettreAnsi(64 + point);
    code[2] = LettreAnsi(186 + aspect);
    code[4] = LettreAnsi(64 + autre);
    return code;
}
QString LongitudeNewProgress(double l) { return VersQ(FormaterLongitudeGlyphe(l)); }
// A chart without houses gives no house: the cell stays empty.
QString Maison(double l) { return QString::fromLatin1(NumerosMaisons[ChercheNumMaison(l)]); }

// A text of digits and signs the program wrote (dates, ages, keys): read as Latin-1, which for
// ASCII is its UTF-8 without the decoding; any other byte is decoded as UTF-8.
QString TexteChiffres(const std::string& s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return VersQ(s);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// An age column, "N ans MM mois" (the months on two digits), cut at 15 characters: written
// into one buffer, as the rows of a long list each have one.
QString TexteAnsMois(int64_t ans, int64_t mois)
{
    char tampon[64];
    char* c = tampon;
    const auto ecrire = [&c](int64_t n, int largeur) {
        // The magnitude unsigned: the most negative integer has no positive counterpart.
        uint64_t x = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
        char chiffres[20];
        int k = 0;
        do {
            chiffres[k++] = static_cast<char>('0' + x % 10);
            x /= 10;
        } while (x != 0);
        if (n < 0) *c++ = '-';
        for (int z = k + (n < 0 ? 1 : 0); z < largeur; ++z) *c++ = '0';
        while (k > 0) *c++ = chiffres[--k];
    };
    const auto ajouter = [&c](const char* texte) {
        while (*texte) *c++ = *texte++;
    };
    ecrire(ans, 0);
    ajouter(" ans ");
    ecrire(mois, 2);
    ajouter(" mois");
    return QString::fromLatin1(tampon, std::min<qsizetype>(c - tampon, 15));
}

// The dated columns of a row: the ephemeris moment t, the date in life v and the age a.
TLigneProgression LigneNewProgress(const QString& code, const QString& c1, const QString& c2, const QString& c3,
                        const QString& c4, const QString& type, double t, double v, double a)
{
    TLigneProgression l;
    l[0] = code;
    l[1] = c1;
    l[2] = c2;
    l[3] = c3;
    l[4] = c4;
    l[5] = type;
    l[6] = TexteChiffres(EcrireInstant(t, TDateInstant::Points, " - ", THeureInstant::HM));
    l[7] = TexteChiffres(EcrireDateInstant(v, TDateInstant::Points, THeureInstant::Jour));
    l[8] = TexteAnsMois(Trunc(a), Trunc(Frac(a) * 12));
    // The sort key, "0.00000" written without reading a mask for every row.
    l[9] = TexteChiffres(FormaterFixe(t, 5));
    return l;
}
// Secondary key: a day of ephemeris for a year of life.
TLigneProgression LigneSecondaire(const QString& code, const QString& c1, const QString& c2, const QString& c3,
                                  const QString& c4, const QString& type, double t)
{
    return LigneNewProgress(code, c1, c2, c3, c4, type, t, JourJulien + (t - JourJulien) * AnneeVie, t - JourJulien);
}

double N(int p) { return Positions[p][6]; }

// The natal points' longitude and house texts (points 1 to 13), written once for all the rows
// that name them.
struct TTextesNatals {
    QString longitude[14], maison[14];
};
TTextesNatals TextesNatals()
{
    TTextesNatals t;
    for (int q = 1; q <= 13; ++q) {
        t.longitude[q] = LongitudeNewProgress(N(q));
        t.maison[q] = Maison(N(q));
    }
    return t;
}

// The progressed points of the aspect lists, in their order.
const int PointsListesNewProgress[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13};
// The chosen progressed points of the aspect lists to natal points.
std::vector<int> CorpsVersNatal(const TChoixNewProgress& choix, std::initializer_list<int> points)
{
    std::vector<int> corps;
    for (int w : points)
        if (choix.PointsProgresses[w]) corps.push_back(w);
    return corps;
}
// The bodies the pairs of progressed points read: the first members, and the second ones after
// the first of them.
std::vector<int> CorpsPaires(const TChoixNewProgress& choix)
{
    std::vector<int> corps;
    for (int p = 1; p <= 10; ++p)
        if ((p <= 9 && choix.PointsProgresses[p]) || (!corps.empty() && choix.PointsNatals[p])) corps.push_back(p);
    return corps;
}

// A progressed point's course, and the course of b's longitude less a's, read from the
// computation's table.
TCourseAngle CourseProgressee(TJoursProgresses& jours, int point)
{
    return [&jours, point](double t) {
        const TLieuCorps l = jours.Instant(point, t);
        return TEtatAngle{l.longitude, l.vitesse};
    };
}
TCourseAngle CourseEcartProgresse(TJoursProgresses& jours, int a, int b)
{
    return [&jours, a, b](double t) {
        const TLieuCorps la = jours.Instant(a, t), lb = jours.Instant(b, t);
        return TEtatAngle{lb.longitude - la.longitude, lb.vitesse - la.vitesse};
    };
}

// The aspects chosen, 0-based, as the scan's targets take them.
std::vector<int32_t> AspectsChoisisNewProgress(const TChoixNewProgress& choix)
{
    std::vector<int32_t> aspects;
    for (int k = 0; k <= 13; ++k)
        if (choix.AspectsChoisis[k + 1]) aspects.push_back(k);
    return aspects;
}

// The places a progressed point reaches in making a chosen aspect to a chosen natal point
// 1..dernier: the aspect's angle on either side of the natal point.
struct TCiblesNatales {
    std::vector<double> cibles;
    std::vector<int> point, aspect;
};
TCiblesNatales CiblesNatales(const TChoixNewProgress& choix, int dernier)
{
    std::vector<int32_t> aspectDe;
    const std::vector<double> angles = CiblesAspects(AspectsChoisisNewProgress(choix), aspectDe);
    TCiblesNatales c;
    const size_t n = angles.size() * static_cast<size_t>(std::count(choix.PointsNatals + 1, choix.PointsNatals + dernier + 1, true));
    c.cibles.reserve(n);
    c.point.reserve(n);
    c.aspect.reserve(n);
    for (int q = 1; q <= dernier; ++q) {
        if (!choix.PointsNatals[q]) continue;
        for (size_t i = 0; i < angles.size(); ++i) {
            c.cibles.push_back(NormaliserAngle(N(q) + angles[i]));
            c.point.push_back(q);
            c.aspect.push_back(aspectDe[i]);
        }
    }
    return c;
}

// Targets on the circle in their order: those an arc can pass, found without looking at the
// others.
class TCiblesCercle {
public:
    explicit TCiblesCercle(const std::vector<double>& cibles)
    {
        for (size_t i = 0; i < cibles.size(); ++i) triees_.push_back({NormaliserAngle(cibles[i]), i});
        std::sort(triees_.begin(), triees_.end());
    }
    // The indexes of the targets on the arc from `de` to `a` (radians, the arc under half a turn),
    // with a hair on either side, in their order on the circle from the arc's lower end.
    void SurArc(double de, double a, std::vector<size_t>& index) const
    {
        constexpr double Marge = 1e-9;
        double parcours = NormaliserAngle(a - de);
        if (parcours > Pi) parcours -= DeuxPi;
        const double bas = NormaliserAngle(std::min(de, de + parcours) - Marge);
        const double etendue = std::fabs(parcours) + 2 * Marge;
        index.clear();
        auto k = std::lower_bound(triees_.begin(), triees_.end(), std::pair{bas, size_t{0}});
        for (size_t vus = 0; vus < triees_.size(); ++vus, ++k) {
            if (k == triees_.end()) k = triees_.begin();
            // Both on [0, 2 pi): their difference within a turn, put on the circle as NormaliserAngle
            // does, without its division.
            const double ecart = k->first - bas;
            if ((ecart < 0 ? ecart + DeuxPi : ecart) > etendue) break;
            index.push_back(k->second);
        }
    }

private:
    std::vector<std::pair<double, size_t>> triees_;
};

// Every passage of a course over its targets in the days premier to dernier after birth (each
// day from its start, excluded, to its end), in time order: the course sampled at each day's
// ends, each passage refined inside its day. A day whose ends move the same way holds no station
// (a progressed day is far shorter than a body's turn): it can pass only the targets lying
// between its ends, found among the targets in order, and those alone are handed to the scan.
// `cercle` holds `cibles` in their order: the lists that scan several courses over the same targets
// sort them once.
template <typename Faire>
void ScannerJours(const TCourseAngle& course, int premier, int dernier, const std::vector<double>& cibles,
                  const TCiblesCercle& cercle, Faire faire)
{
    if (cibles.empty()) return;
    std::vector<double> proches;
    std::vector<size_t> indexProches;
    double t0 = JourJulien + premier;
    TEtatAngle e0 = course(t0);
    for (int n = premier; n <= dernier; ++n) {
        const double t1 = JourJulien + n + 1;
        const TEtatAngle e1 = course(t1);
        const bool station = !((e0.vitesse >= 0 && e1.vitesse >= 0) || (e0.vitesse <= 0 && e1.vitesse <= 0));
        if (station || !std::isfinite(e0.angle) || !std::isfinite(e1.angle)) {
            for (const TPassageCible& p : PassagesDuPas(t0, e0, t1, e1, cibles, course)) faire(p);
        } else {
            cercle.SurArc(e0.angle, e1.angle, indexProches);
            proches.clear();
            for (size_t i : indexProches) proches.push_back(cibles[i]);
            if (!proches.empty())
                for (TPassageCible p : PassagesDuPas(t0, e0, t1, e1, proches, course)) {
                    p.cible = indexProches[p.cible];
                    faire(p);
                }
        }
        t0 = t1;
        e0 = e1;
    }
}
template <typename Faire>
void ScannerJours(const TCourseAngle& course, int premier, int dernier, const std::vector<double>& cibles, Faire faire)
{
    ScannerJours(course, premier, dernier, cibles, TCiblesCercle(cibles), faire);
}

// The chosen progressed points' exact aspects to the chosen natal points 1..dernier, in the days
// premier to dernierJour: faire(w, k, q, longitude, maison, t) with the aspect index k, the texts
// of the aspect point the progressed point stands on (its longitude and house, written once for
// every row on it) and the instant t (UT).
template <typename Faire>
void AspectsVersNatal(const TChoixNewProgress& choix, TJoursProgresses& jours, const int* points, size_t nbPoints,
                      int dernier, int premier, int dernierJour, Faire faire)
{
    const TCiblesNatales c = CiblesNatales(choix, dernier);
    const TCiblesCercle cercle(c.cibles);
    std::vector<QString> longitudes(c.cibles.size()), maisons(c.cibles.size());
    for (size_t i = 0; i < nbPoints; ++i) {
        const int w = points[i];
        if (!choix.PointsProgresses[w]) continue;
        ScannerJours(CourseProgressee(jours, w), premier, dernierJour, c.cibles, cercle, [&](const TPassageCible& p) {
            QString& longitude = longitudes[p.cible];
            if (longitude.isNull()) {
                longitude = LongitudeNewProgress(c.cibles[p.cible]);
                maisons[p.cible] = Maison(c.cibles[p.cible]);
            }
            faire(w, c.aspect[p.cible], c.point[p.cible], longitude, maisons[p.cible], p.instant);
        });
    }
}

// Progressed to progressed pairs by days: the first member from the progressed choices, the
// second from the natal ones, both progressed.
void PairesProgressees(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes,
                       int premierJour, int dernierJour,
                       const std::function<TLigneProgression(const QString&, const QString&, const QString&,
                                                             const QString&, const QString&, double jdUT)>& faire)
{
    std::vector<int32_t> aspectDe;
    const std::vector<double> cibles = CiblesAspects(AspectsChoisisNewProgress(choix), aspectDe);
    const TCiblesCercle cercle(cibles);
    for (int w = 1; w <= 9; ++w) {
        if (!choix.PointsProgresses[w]) continue;
        for (int q = w + 1; q <= 10; ++q) {
            if (!choix.PointsNatals[q]) continue;
            ScannerJours(CourseEcartProgresse(jours, w, q), premierJour, dernierJour, cibles, cercle, [&](const TPassageCible& p) {
                const double t = p.instant;
                const double L = jours.Instant(w, t).longitude;
                // q stands at the aspect's angle from w.
                const double B = NormaliserAngle(L + cibles[p.cible]);
                lignes.push_back(faire(Code(w, aspectDe[p.cible], q), LongitudeNewProgress(L), LongitudeNewProgress(B),
                                       Maison(L), Maison(B), t));
            });
        }
    }
}

}  // namespace

TJoursProgresses::TLieu TJoursProgresses::Lieu(int corps, int jour) { return lieux_.Lieu(corps, JourJulien + jour); }

void TJoursProgresses::PreparerJours(const std::vector<int>& corps, int premier, int dernier)
{
    for (int n = premier; n <= dernier + 1; ++n)
        for (int c : corps) Lieu(c, n);
}

uint8_t ChercheNumMaison(double p)
{
    for (int i = 2; i <= 13; ++i) {
        const int j = i == 13 ? 1 : i;
        if (NormaliserAngle(p - Cuspides[j]) > Pi && NormaliserAngle(p - Cuspides[i - 1]) < Pi)
            return static_cast<uint8_t>(i - 1);
    }
    return 0;
}

void ProgressionsVersNatal(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    jours.PreparerJours(CorpsVersNatal(choix, {1, 3, 4, 5, 6, 7, 8, 9, 10, 13}), choix.AgeDebut, choix.AgeFin);
    const TTextesNatals natals = TextesNatals();
    AspectsVersNatal(choix, jours, PointsListesNewProgress, std::size(PointsListesNewProgress), 13, choix.AgeDebut,
                     choix.AgeFin, [&](int w, int k, int q, const QString& longitude, const QString& maison, double t) {
                         lignes.push_back(LigneSecondaire(Code(w, k, q), longitude, natals.longitude[q], maison,
                                                          natals.maison[q], QString(), t));
                     });
}

void StationsProgressees(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    jours.PreparerJours({3, 4, 5, 6, 7, 8, 9, 10}, choix.AgeDebut, choix.AgeFin);
    for (int r = 3; r <= 10; ++r) {
        const TCourseAngle course = CourseProgressee(jours, r);
        for (int n = choix.AgeDebut; n <= choix.AgeFin; ++n) {
            const double m = JourJulien + n;
            const TEtatAngle e0 = course(m), e1 = course(m + 1);
            const auto station = StationDuPas(m, e0, m + 1, e1, course);
            if (!station) continue;
            const double t = *station;
            const double l = jours.Instant(r, t).longitude;
            lignes.push_back(LigneSecondaire(CarAnsi(64 + r), LongitudeNewProgress(l), QString(), Maison(l), QString(),
                                             e0.vitesse < 0 ? QStringLiteral("D") : QStringLiteral("R"), t));
        }
    }
}

void ProgressionsVersProgressions(const TChoixNewProgress& choixFenetre, TJoursProgresses& jours,
                                  std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    // The progressed Moon pairs with no progressed point here.
    TChoixNewProgress choix = choixFenetre;
    choix.PointsProgresses[2] = false;
    jours.PreparerJours(CorpsPaires(choix), choix.AgeDebut, choix.AgeFin);
    PairesProgressees(choix, jours, lignes, choix.AgeDebut, choix.AgeFin,
                      [](const QString& code, const QString& c1, const QString& c2, const QString& c3,
                         const QString& c4, double t) {
                          return LigneSecondaire(code, c1, c2, c3, c4, QStringLiteral("PP"), t);
                      });
}

void LuneProgressee(const TChoixNewProgress& choixFenetre, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    // The progressed Moon to every natal point but the angles, into each house and each sign: one
    // scan of its course over all these places.
    TChoixNewProgress choix = choixFenetre;
    choix.PointsNatals[11] = choix.PointsNatals[12] = false;
    TCiblesNatales c = CiblesNatales(choix, 13);
    const size_t aspects = c.cibles.size();
    // A cusp opens its own house; a chart without houses has none to enter.
    std::vector<int> maisonDe;
    for (int j = 1; j <= 12; ++j)
        if (ChercheNumMaison(NormaliserAngle(Cuspides[j] + 1e-7)) == j) {
            c.cibles.push_back(Cuspides[j]);
            maisonDe.push_back(j);
        }
    const size_t signes = c.cibles.size();
    for (int j = 0; j <= 11; ++j) c.cibles.push_back(DebutSigne(j));
    const QString codeIngres = CarAnsi('B') + QStringLiteral("--- ");
    const TTextesNatals natals = TextesNatals();
    TJoursProgresses jours;
    ScannerJours(CourseProgressee(jours, 2), choix.AgeDebut, choix.AgeFin, c.cibles, [&](const TPassageCible& p) {
        const double t = p.instant, lieu = c.cibles[p.cible];
        if (p.cible < aspects) {
            const int q = c.point[p.cible];
            lignes.push_back(LigneSecondaire(Code(2, c.aspect[p.cible], q), LongitudeNewProgress(lieu), natals.longitude[q],
                                             Maison(lieu), natals.maison[q], QString(), t));
        } else if (p.cible < signes) {
            lignes.push_back(LigneSecondaire(codeIngres, LongitudeNewProgress(lieu), QString(),
                                             QStringLiteral("> ") +
                                                 QString::fromLatin1(NumerosMaisons[maisonDe[p.cible - aspects]]),
                                             QString(), QString(), t));
        } else {
            lignes.push_back(LigneSecondaire(codeIngres, CarAnsi(97 + static_cast<int>(p.cible - signes)), QString(),
                                             Maison(lieu), QString(), QString(), t));
        }
    });
}

void TraiterAscEtMC(const TChoixNewProgress& choix, TJoursProgresses& jours, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    const double lieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));  // degrees east
    const TTextesNatals natals = TextesNatals();
    // The angles of an instant, from one house computation under the true obliquity of the
    // moment: [0] the Ascendant, [1] the Midheaven.
    struct TAnglesInstant {
        double ramc;
        double angles[2];
    };
    const auto anglesSous = [&](double ramc, double obliquite) {
        TAnglesInstant a{ramc, {0, 0}};
        AnglesArmc(ramc * DegVersRad, phi, obliquite, a.angles[0], a.angles[1]);
        return a;
    };
    // A day's ends are the days of the bodies' lists: their ephemeris time is known.
    const auto anglesDuJour = [&](double t) { return anglesSous(RamcApparent(t, lieu), ObliquiteVraieTT(jours.JdTT(t))); };
    // The aspect points on the natal points, in the rows' order: a day passes only those its
    // angle's arc covers.
    const TCiblesNatales c = CiblesNatales(choix, 13);
    const TCiblesCercle cercle(c.cibles);
    std::vector<size_t> couverts;
    // A day's end is the next day's start: its sidereal time and angles asked once.
    TAnglesInstant debut = anglesDuJour(JourJulien + choix.AgeDebut);
    for (int n = choix.AgeDebut; n <= choix.AgeFin; ++n) {
        const double m = JourJulien + n;
        // The meridian of the progressed day advances evenly to the next day's (about a degree,
        // the year of life); the angles are the library's for the meridian reached, under the
        // true obliquity of the moment. The Ascendant is far from even in the meridian: read
        // between the two days' Ascendants, its date in life strayed by days at 60 degrees of
        // latitude.
        const TAnglesInstant fin = anglesDuJour(m + 1);
        const double ramc0 = debut.ramc;
        const double course = Normaliser360(fin.ramc - ramc0);
        // The day's ends are known: a refinement that falls back on them asks nothing again.
        const auto angle = [&](int p, double r) {
            if (r == 0) return debut.angles[p - 11];
            if (r == 1) return fin.angles[p - 11];
            return anglesSous(ramc0 + course * r, ObliquiteVraie(m + r)).angles[p - 11];
        };
        for (int p = 11; p <= 12; ++p) {
            if (!choix.PointsProgresses[p]) continue;
            const double v0 = debut.angles[p - 11], v1 = fin.angles[p - 11];
            // The points the day's arc covers, taken in the rows' order.
            cercle.SurArc(v0, v1, couverts);
            std::sort(couverts.begin(), couverts.end());
            for (size_t i : couverts) {
                const double B = c.cibles[i];
                const int q = c.point[i], k = c.aspect[i];
                const auto ecart = [&](double r) { return std::remainder(angle(p, r) - B, DeuxPi); };
                // Passed within the day (its end included, its start left to the day before),
                // not jumped over where the library turns the angle half round.
                const double e0 = std::remainder(v0 - B, DeuxPi), e1 = std::remainder(v1 - B, DeuxPi);
                if (!((e0 < 0 && e1 >= 0) || (e0 > 0 && e1 <= 0)) || std::fabs(e1 - e0) >= Pi) continue;
                // Steps at the day's mean rate, the halving where they stray.
                const auto pas = [&](double r) { return ecart(r) / (e0 - e1); };
                const auto r = AffinerInstant(e0 / (e0 - e1), 0, 1, ecart, pas);
                if (!r) continue;
                lignes.push_back(LigneSecondaire(Code(p, k, q), LongitudeNewProgress(B), natals.longitude[q], Maison(B),
                                                 natals.maison[q], QString(), m + *r));
            }
        }
        debut = fin;
    }
}

int32_t PremierJourTertiaire(int32_t age) { return static_cast<int32_t>(Round(age * JoursTertiaires)) - 3; }

void ProgressionsTertiaires(const TChoixNewProgress& choix, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    const int premier = PremierJourTertiaire(choix.AgeDebut), dernier = PremierJourTertiaire(choix.AgeFin);
    auto ligneTertiaire = [](const QString& code, const QString& c1, const QString& c2, const QString& c3,
                             const QString& c4, const QString& type, double t) {
        const double v = JourJulien + static_cast<float>(t - JourJulien) * FacteurTertiaire;
        return LigneNewProgress(code, c1, c2, c3, c4, type, t, v, static_cast<float>((v - JourJulien) / AnneeVie));
    };
    TJoursProgresses jours;
    const int points[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
    std::vector<int> corps = CorpsVersNatal(choix, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13});
    for (int p : CorpsPaires(choix))
        if (std::find(corps.begin(), corps.end(), p) == corps.end()) corps.push_back(p);
    jours.PreparerJours(corps, premier, dernier);
    const TTextesNatals natals = TextesNatals();
    AspectsVersNatal(choix, jours, points, std::size(points), 12, premier, dernier,
                     [&](int w, int k, int q, const QString& longitude, const QString& maison, double t) {
                         lignes.push_back(ligneTertiaire(Code(w, k, q), longitude, natals.longitude[q], maison,
                                                         natals.maison[q], QString(), t));
                     });
    PairesProgressees(choix, jours, lignes, premier, dernier,
                      [&](const QString& code, const QString& c1, const QString& c2, const QString& c3,
                          const QString& c4, double t) {
                          return ligneTertiaire(code, c1, c2, c3, c4, QStringLiteral("PP"), t);
                      });
}

void CalculerProfections(const TChoixNewProgress& choix, std::vector<TLigneProgression>& lignes)
{
    const TEtatThemeGarde garde;
    constexpr double Trente = 30 * DegVersRad;
    const TTextesNatals natals = TextesNatals();
    for (int n = choix.AgeDebut; n <= choix.AgeFin; ++n) {
        for (int p = 1; p <= 15; ++p) {
            Positions[p][7] = NormaliserAngle(n * Trente + N(p));
            Positions[p][2] = NormaliserAngle((n + 1) * Trente + N(p));
        }
        for (int r = 1; r <= 13; ++r) {
            if (!choix.PointsNatals[r]) continue;
            for (int h = 1; h <= 13; ++h) {
                if (!choix.PointsProgresses[h] && h != 2) continue;
                const double p0 = Positions[h][7];
                const double etendue = NormaliserAngle(Positions[h][2] - p0);
                float d = static_cast<float>(N(r) - p0);
                if (d < 0) d += static_cast<float>(DeuxPi);
                const double signe = d < Pi ? -1 : 1, base = d < Pi ? 0 : DeuxPi;
                for (int k = 0; k <= 8; ++k) {
                    if (!choix.AspectsChoisis[k + 1]) continue;
                    const double u = d - base + signe * AnglesAspectsExacts[k + 1];
                    if (!(u >= 0 && u <= etendue)) continue;
                    const int64_t mois = Trunc(u * 12 / etendue);
                    const double F = (n + u / etendue) * 365.242 + JourJulien;
                    const double lieu = NormaliserAngle(p0 + u);
                    const QString& m2 = natals.maison[r];
                    TLigneProgression l = LigneNewProgress(Code(h, k, r), LongitudeNewProgress(lieu), natals.longitude[r], k == 0 ? m2 : Maison(lieu),
                                                m2, QString(), F, F, n);
                    l[6].clear();
                    l[8] = TexteAnsMois(n, mois);
                    lignes.push_back(l);
                    break;
                }
            }
        }
    }
}

void PhasesNodales(std::vector<TLigneProgression>& lignes, int32_t fin)
{
    const TEtatThemeGarde garde;
    if (fin < 1) return;
    // The progressed Moon's conjunction, squares and opposition to the progressed North Node.
    std::vector<int32_t> aspectDe;
    const std::vector<double> cibles = CiblesAspects({0, 4, 8}, aspectDe);
    TJoursProgresses jours;
    ScannerJours(CourseEcartProgresse(jours, 13, 2), 0, fin - 1, cibles, [&](const TPassageCible& p) {
        const double t = p.instant;
        const int k = aspectDe[p.cible];
        const double L1 = jours.Instant(2, t).longitude;
        // The node stands at the aspect's angle behind the Moon.
        const double B = NormaliserAngle(L1 - cibles[p.cible]);
        const bool opposition = k == 8;
        const QString code = opposition ? CarAnsi('B') + QLatin1Char(' ') + CarAnsi(186) + QStringLiteral(" W")
                                        : Code(2, k, 13);
        lignes.push_back(LigneSecondaire(code, LongitudeNewProgress(L1), LongitudeNewProgress(opposition ? NormaliserAngle(B + Pi) : B),
                                         Maison(L1), Maison(B), QStringLiteral("PP"), t));
    });
}

const char* const NomsPhases[12] = {"NL  ", "  30", "  60", "PQ  ", " 120", " 150",
                                    "PL  ", " 210", " 240", "DQ  ", " 300", " 330"};

std::vector<TLignePhase> PhasesLunairesProgressees()
{
    const TEtatThemeGarde garde;
    // The syzygy before birth is found from the elongation in column 1, which the other lists
    // overwrite: the natal Sun and Moon go back there first.
    Positions[1][1] = Positions[1][6];
    Positions[2][1] = Positions[2][6];
    ColonneCalcul = 7;
    double k = 0;
    // The mean lunations are counted in ephemeris time: the estimate the phases start from in UT.
    const double syzygieTT = ChercherDerniereSyzygie(k, JourJulien);
    const double S = JdTTVersJdUT(syzygieTT);
    int o = Frac(k) != 0 ? 6 : 0;
    std::vector<TLignePhase> lignes;
    // Each phase at the instant the soli-lunar window gives its New Moons, with the Sun and the
    // Moon of that instant.
    double soleilPhase = 0, lunePhase = 0;
    auto ligne = [&](const QString& nom, double t, const QString& lune) {
        const uint8_t maison = ChercheNumMaison(lunePhase);
        TLignePhase l;
        l[0] = nom;
        l[1] = VersQ(Copy(EcrireInstant(t, TDateInstant::Points, " ", THeureInstant::HM), 1, 20));
        l[2] = VersQ(Copy(FormaterAnneesMois(t - JourJulien), 1, 8));
        l[3] = VersQ(JdVersDate(JourJulien + (t - JourJulien) * 365.242191));
        l[4] = LongitudeNewProgress(soleilPhase);
        l[5] = lune.isNull() ? LongitudeNewProgress(lunePhase) : lune;
        l[6] = QString::fromLatin1(NumerosMaisons[maison]);
        l[7] = VersQ(FormatFloat("0.0000", t));
        l.jd = t;
        lignes.push_back(l);
    };
    double q = S;
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int r = 0; r <= 11; ++r) {
            const int n = (r + o) % 12;
            // A phase the library does not confirm gives no row; the next is sought from the start
            // of its own stretch of the month.
            const auto t0 = InstantPhaseSoliLunaire(q, 30 * n * DegVersRad, 7, &soleilPhase, &lunePhase);
            if (t0) ligne(QString::fromLatin1(NomsPhases[n]), *t0, QString());
            q = t0 ? *t0 + 2.46 : q + 29.53 / 12;
        }
    q = S + 3.6;
    if (o == 6) o = 4;
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int r : {1, 3, 5, 7}) {
            int n = o + r;
            if (n > 7) n -= 8;
            const auto t0 = InstantPhaseSoliLunaire(q, 45 * n * DegVersRad, 7, &soleilPhase, &lunePhase);
            if (t0)
                ligne(QStringLiteral("   ") + QString::number(45 * n), *t0,
                      LongitudeNewProgress(NormaliserAngle(soleilPhase + 45 * n * DegVersRad)));
            q = t0 ? *t0 + 7.2 : q + 29.53 / 4;
        }
    return lignes;
}

// --- The window ---------------------------------------------------------------------------------

namespace {

QListWidget* ListeCocheeNewProgress(QWidget* parent, const QStringList& items, const char* nom)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nom));
    QFont symboles(QStringLiteral("Vespra"));
    symboles.setPointSize(12);
    l->setFont(symboles);
    for (const QString& texte : items) {
        auto* item = new QListWidgetItem(texte, l);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

// A page's font, black and plain.
void PolicePageNewProgress(TCanvas& c, const QString& nom, int taille)
{
    c.Font.Name = nom;
    c.Font.Size = taille;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
}

void CocherNewProgress(QListWidget* l, int item, bool coche) { l->item(item)->setCheckState(coche ? Qt::Checked : Qt::Unchecked); }

}  // namespace

TFormNewProgress::TFormNewProgress(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Progressions pour ") + VersQ(TitreTheme));

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(232);
    racine->addWidget(Panel1);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->setContentsMargins(4, 4, 4, 4);

    auto* listes = new QGridLayout;
    gauche->addLayout(listes);
    const QStringList progr = {"A", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "", "", "B;3"};
    QStringList natal, aspects;
    for (char c = 'A'; c <= 'M'; ++c) natal << QString(QChar(c));
    for (char c = 'm'; c <= 'z'; ++c) aspects << QString(QChar(c));
    const char* titres[3] = {"Progress", "Natal", "Aspect"};
    CheckListProgr = ListeCocheeNewProgress(Panel1, progr, "CheckListProgr");
    CheckListNatal = ListeCocheeNewProgress(Panel1, natal, "CheckListNatal");
    CheckListAspect = ListeCocheeNewProgress(Panel1, aspects, "CheckListAspect");
    QListWidget* trois[3] = {CheckListProgr, CheckListNatal, CheckListAspect};
    QPushButton** boutons[3] = {&BtnCochePr, &BtnCocheNatal, &BtnCocheAspects};
    for (int i = 0; i < 3; ++i) {
        listes->addWidget(new QLabel(QString::fromLatin1(titres[i]), Panel1), 0, i);
        listes->addWidget(trois[i], 1, i);
        *boutons[i] = new QPushButton(QStringLiteral("Tout"), Panel1);
        listes->addWidget(*boutons[i], 2, i);
    }
    connect(BtnCochePr, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnCocheClick(CheckListProgr, BtnCochePr, 11, 11); }); });
    connect(BtnCocheNatal, &QPushButton::clicked, this,
            [this] { BtnCocheClick(CheckListNatal, BtnCocheNatal, 12, 12); });
    connect(BtnCocheAspects, &QPushButton::clicked, this,
            [this] { BtnCocheClick(CheckListAspect, BtnCocheAspects, 8, 13); });

    auto* type = new QGroupBox(Panel1);
    auto* colonneType = new QVBoxLayout(type);
    RadioGroupTypeProgr = new QButtonGroup(this);
    const char* types[3] = {"Progr. secondaires", "Progr. tertiaires", "Profections"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(types[i]), type);
        RadioGroupTypeProgr->addButton(b, i);
        colonneType->addWidget(b);
    }
    RadioGroupTypeProgr->button(0)->setChecked(true);
    connect(RadioGroupTypeProgr, &QButtonGroup::idClicked, this, [this](int) { ProtegerAction([&] { RadioGroupTypeProgrClick(); }); });
    gauche->addWidget(type);

    Panel3 = new QWidget(Panel1);
    auto* options = new QVBoxLayout(Panel3);
    options->setContentsMargins(0, 0, 0, 0);
    CheckPtoP = new QCheckBox(QStringLiteral("Inclure les progressions réelles"), Panel3);
    CheckStation = new QCheckBox(QStringLiteral("Inclure les stations"), Panel3);
    CheckBoxLune = new QCheckBox(QStringLiteral("Lune uniquement"), Panel3);
    CheckBoxPhasesNodales = new QCheckBox(QStringLiteral("Phases nodales de la Lune"), Panel3);
    for (QCheckBox* b : {CheckPtoP, CheckStation, CheckBoxLune, CheckBoxPhasesNodales}) options->addWidget(b);
    connect(CheckBoxLune, &QCheckBox::clicked, this, &TFormNewProgress::CheckBoxLuneClick);
    connect(CheckBoxPhasesNodales, &QCheckBox::clicked, this, &TFormNewProgress::CheckBoxPhasesNodalesClick);
    connect(CheckPtoP, &QCheckBox::clicked, this, [this] { ProtegerAction([&] {
        if (CheckPtoP->isChecked()) CheckBoxLune->setChecked(false);
    }); });
    connect(CheckStation, &QCheckBox::clicked, this, [this] { ProtegerAction([&] {
        if (CheckStation->isChecked()) CheckBoxLune->setChecked(false);
    }); });
    gauche->addWidget(Panel3);

    auto* Panel2 = new QGroupBox(QString::fromUtf8("Période (années)"), Panel1);
    auto* periode = new QGridLayout(Panel2);
    SpinEditDebut = new QSpinBox(Panel2);
    SpinEditDebut->setObjectName(QStringLiteral("SpinEditDebut"));
    SpinEditDebut->setRange(0, 200);
    SpinEditFin = new QSpinBox(Panel2);
    SpinEditFin->setObjectName(QStringLiteral("SpinEditFin"));
    SpinEditFin->setRange(2, 200);
    periode->addWidget(new QLabel(QStringLiteral("Début"), Panel2), 0, 0);
    periode->addWidget(new QLabel(QStringLiteral("Fin"), Panel2), 0, 2);
    periode->addWidget(SpinEditDebut, 1, 0);
    periode->addWidget(new QLabel(QStringLiteral("ans    à"), Panel2), 1, 1);
    periode->addWidget(SpinEditFin, 1, 2);
    periode->addWidget(new QLabel(QStringLiteral("ans"), Panel2), 1, 3);
    gauche->addWidget(Panel2);

    auto* actions = new QHBoxLayout;
    ButtonCalculer = new QPushButton(QStringLiteral("Calculer"), Panel1);
    ButtonCalculer->setObjectName(QStringLiteral("ButtonCalculer"));
    ButtonImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    ButtonImprimer->setObjectName(QStringLiteral("ButtonImprimer"));
    SpeedButton1 = new QPushButton(QStringLiteral("?"), Panel1);
    SpeedButton1->setFixedWidth(28);
    actions->addWidget(ButtonCalculer);
    actions->addWidget(ButtonImprimer);
    actions->addWidget(SpeedButton1);
    gauche->addLayout(actions);
    ColorButton = new TBtnClr(QString::fromUtf8("Phases lunaires progressées"), Panel1);
    ColorButton->SetColor(0xFFFF00);  // aqua
    ColorButton->setObjectName(QStringLiteral("ColorButton"));
    connect(ColorButton, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ColorButtonClick(); }); });
    gauche->addWidget(ColorButton);
    gauche->addStretch();
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [] { OuvrirAide("Progressions.htm"); });

    Newgrid = new TKStringGrid(this);
    Newgrid->setObjectName(QStringLiteral("Newgrid"));
    racine->addWidget(Newgrid, 1);
    const int w = QFontMetrics(QFont(QStringLiteral("Arial"), 9)).horizontalAdvance(QLatin1Char('A'));
    // The columns of a grid, all centred and read-only; the glyph columns in the symbol font.
    auto colonnes = [](TKStringGrid* g, const char* const* entetes, const int* largeurs, int n, auto glyphes) {
        for (int i = 0; i < n; ++i) {
            TKGridColumn* col = g->Columns().Add();
            col->SetCaption(QString::fromUtf8(entetes[i]));
            col->SetWidth(largeurs[i]);
            col->SetReadOnly(true);
            col->SetAlignment(taCenter);
            if (glyphes(i)) {
                TFont f = col->Font();
                f.Name = QStringLiteral("Vespra");
                f.Size = 10;
                col->SetFont(f);
            }
        }
    };
    const char* entetes[10] = {"Direction", "P1", "P2", "M1", "M2", "Type", "Date progression", "Date vie", "Age", ""};
    const int largeurs[10] = {9 * w, 8 * w, 8 * w, 5 * w, 5 * w, 5 * w, 15 * w, 11 * w, 11 * w, 0};
    colonnes(Newgrid, entetes, largeurs, 10, [](int i) { return i <= 2; });

    GridPhases = new TKStringGrid(this);
    GridPhases->setObjectName(QStringLiteral("GridPhases"));
    racine->addWidget(GridPhases);
    // The phase grid stands against the panel when the list grid is hidden.
    racine->addStretch();
    const char* entetesPhases[8] = {"Phase", "Date phase (TU)", "Age", "Date", "Soleil", "Lune", "Maison", ""};
    const int largeursPhases[8] = {9 * w, 15 * w, 9 * w, 12 * w, 9 * w, 9 * w, 7 * w, 0};
    colonnes(GridPhases, entetesPhases, largeursPhases, 8, [](int i) { return i == 4 || i == 5; });
    int largeurPhases = 50;
    for (int i = 0; i < 7; ++i) largeurPhases += largeursPhases[i] + 1;
    GridPhases->setFixedWidth(largeurPhases);
    GridPhases->hide();
    GridPhases->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LignePhaseChoisie = std::max(0, row); };
    GridPhases->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { GridPhasesDblClick(); }); };

    // This year of life, or the last one the fields hold (a birth more than 200 years ago, one
    // still to come): the two ages must differ for "Calculer" to run.
    const int annee = AnneeCouranteLocale() - StrToInt(Copy(JdVersDate(JourJulien), 7, 4));
    SpinEditDebut->setValue(std::clamp(annee, SpinEditDebut->minimum(), SpinEditFin->maximum() - 1));
    SpinEditFin->setValue(SpinEditDebut->value() + 1);
    for (int i = 0; i <= 5; ++i) CocherNewProgress(CheckListProgr, i, true);
    for (int i = 0; i <= 12; ++i) CocherNewProgress(CheckListNatal, i, true);
    for (int i : {0, 3, 4, 5, 8}) CocherNewProgress(CheckListAspect, i, true);

    PlacerDansBureau(this, ZoneBureau());
    show();
}

TFormNewProgress::~TFormNewProgress()
{
}

bool TFormNewProgress::Coche(const QListWidget* liste, int item) const
{
    return liste->item(item)->checkState() == Qt::Checked;
}

void TFormNewProgress::BtnCocheClick(QListWidget* liste, QPushButton* bouton, int dernierCoche, int dernierEfface)
{
    if (bouton->text() == QStringLiteral("Tout")) {
        for (int i = 0; i <= dernierCoche; ++i) CocherNewProgress(liste, i, true);
        bouton->setText(QStringLiteral("Aucun"));
    } else {
        for (int i = 0; i <= dernierEfface; ++i) CocherNewProgress(liste, i, false);
        bouton->setText(QStringLiteral("Tout"));
    }
}

void TFormNewProgress::RadioGroupTypeProgrClick() { Panel3->setVisible(RadioGroupTypeProgr->checkedId() == 0); }

void TFormNewProgress::CheckBoxLuneClick()
{
    if (!CheckBoxLune->isChecked()) return;
    CheckPtoP->setChecked(false);
    CheckStation->setChecked(false);
    CheckBoxPhasesNodales->setChecked(false);
}

void TFormNewProgress::CheckBoxPhasesNodalesClick()
{
    if (!CheckBoxPhasesNodales->isChecked()) return;
    CheckBoxLune->setChecked(false);
    CheckStation->setChecked(false);
    CheckPtoP->setChecked(false);
    SpinEditDebut->setValue(0);
    SpinEditFin->setValue(120);
    AfficherMessage(TypeMessage::Avertissement,
                    "Le calcul des phases nodales se limite aux phases majeures et pour une période de 120 ans "
                    "que vous pouvez changer");
}

void TFormNewProgress::ButtonCalculerClick()
{
    PhasesAffichees = false;
    GridPhases->hide();
    if (CheckBoxPhasesNodales->isChecked()) CheckBoxLune->setChecked(false);
    if (CheckBoxLune->isChecked()) CheckBoxPhasesNodales->setChecked(false);
    Newgrid->Columns()[0]->SetCaption(QStringLiteral("Progression"));
    const std::pair<int, int> largeurs[] = {{0, 80}, {5, 64}, {6, 64}, {8, 100}, {9, 0}};
    for (auto [col, largeur] : largeurs) Newgrid->Columns()[col]->SetWidth(largeur);
    Newgrid->ClearAll();
    Newgrid->SetRowCount(0);
    NbLignes = 0;
    Newgrid->show();

    std::vector<TLigneProgression> lignes;
    OublierErreursEphemeride();
    if (CheckBoxPhasesNodales->isChecked()) {
        CheckBoxLune->setChecked(false);
        CheckStation->setChecked(false);
        CheckPtoP->setChecked(false);
        Newgrid->Columns()[6]->SetWidth(120);
        PhasesNodales(lignes, SpinEditFin->value());
        if (!RechercheCalculable()) return;
        // The rows come in date order.
        AfficherLignes(lignes);
        return;
    }

    Choix.AgeDebut = SpinEditDebut->value();
    Choix.AgeFin = SpinEditFin->value();
    if (!(Choix.AgeDebut < Choix.AgeFin)) {
        AfficherMessage(TypeMessage::Erreur, "L'âge final doit être supérieur à l'âge de départ");
        return;
    }
    const int type = RadioGroupTypeProgr->checkedId();
    std::fill(std::begin(Choix.PointsProgresses), std::end(Choix.PointsProgresses), false);
    std::fill(std::begin(Choix.PointsNatals), std::end(Choix.PointsNatals), false);
    std::fill(std::begin(Choix.AspectsChoisis), std::end(Choix.AspectsChoisis), false);
    Choix.PointsProgresses[1] = Coche(CheckListProgr, 0);
    for (int i = 1; i <= 11; ++i) Choix.PointsProgresses[i + 2] = Coche(CheckListProgr, i);
    Choix.PointsProgresses[2] = Coche(CheckListProgr, 14) && type == 1;
    bool unProgresse = false;
    for (int p = 1; p <= 13; ++p) unProgresse = unProgresse || Choix.PointsProgresses[p];
    if (!unProgresse && !CheckBoxLune->isChecked()) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins une planète progressée");
        return;
    }
    bool unNatal = false, unAspect = false;
    for (int i = 0; i <= 12; ++i) unNatal = (Choix.PointsNatals[i + 1] = Coche(CheckListNatal, i)) || unNatal;
    if (!unNatal) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins une planète du natal");
        return;
    }
    for (int i = 0; i <= 13; ++i) unAspect = (Choix.AspectsChoisis[i + 1] = Coche(CheckListAspect, i)) || unAspect;
    if (!unAspect) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins un aspect");
        return;
    }

    if (type == 2) {
        Newgrid->Columns()[0]->SetCaption(QStringLiteral("Profection"));
        for (int col : {5, 6, 9}) Newgrid->Columns()[col]->SetWidth(0);
        CalculerProfections(Choix, lignes);
        if (!RechercheCalculable()) return;
        TrierListe(lignes);
        ButtonImprimer->setEnabled(true);
        return;
    }
    if (type == 1) {
        CocherNewProgress(CheckListProgr, 9, false);
        CocherNewProgress(CheckListProgr, 10, false);
        Choix.PointsProgresses[11] = Choix.PointsProgresses[12] = false;
        if (Choix.AgeFin - Choix.AgeDebut >= 2) {
            AfficherMessage(TypeMessage::Information, "Limitez la période à 1 an pour les progressions tertiaires");
            return;
        }
        ProgressionsTertiaires(Choix, lignes);
    } else {
        ColonneCalcul = 1;
        if (CheckBoxLune->isChecked()) {
            LuneProgressee(Choix, lignes);
        } else {
            TJoursProgresses jours;
            ProgressionsVersNatal(Choix, jours, lignes);
            if (CheckStation->isChecked()) StationsProgressees(Choix, jours, lignes);
            if (CheckPtoP->isChecked()) ProgressionsVersProgressions(Choix, jours, lignes);
            if (Coche(CheckListProgr, 9) || Coche(CheckListProgr, 10)) TraiterAscEtMC(Choix, jours, lignes);
        }
    }
    // No row made of positions the library could not compute.
    if (!RechercheCalculable()) return;
    TrierListe(lignes);
    Newgrid->Columns()[6]->SetWidth(120);
}

void TFormNewProgress::AfficherLignes(const std::vector<TLigneProgression>& lignes)
{
    // Filled before the grid repaints once, not once per cell.
    Newgrid->BeginUpdate();
    NbLignes = static_cast<int>(lignes.size());
    Newgrid->SetRowCount(NbLignes);
    for (int r = 0; r < NbLignes; ++r)
        for (int c = 0; c < 10; ++c) Newgrid->SetCells(c, r, lignes[r][c]);
    Newgrid->EndUpdate();
    Newgrid->show();
}

void TFormNewProgress::TrierListe(const std::vector<TLigneProgression>& lignes)
{
    // Filled, sorted and sized before the grid repaints once.
    Newgrid->BeginUpdate();
    AfficherLignes(lignes);
    if (NbLignes > 1) {
        Newgrid->Columns()[9]->SetSortOrder(csAsc);
        Newgrid->Sort();
    }
    Newgrid->Columns()[9]->SetWidth(0);
    Newgrid->Columns()[0]->SetWidth(80);
    Newgrid->EndUpdate();
    Newgrid->setFocus();
}

void TFormNewProgress::ColorButtonClick()
{
    PhasesAffichees = true;
    CheckBoxLune->setChecked(false);
    CheckBoxPhasesNodales->setChecked(false);
    Newgrid->hide();
    const std::vector<TLignePhase> lignes = PhasesLunairesProgressees();
    NbPhases = static_cast<int>(lignes.size());
    GridPhases->ClearAll();
    GridPhases->SetRowCount(NbPhases);
    for (int r = 0; r < NbPhases; ++r) {
        for (int c = 0; c < 8; ++c) GridPhases->SetCells(c, r, lignes[r][c]);
        NoterInstantLigne(*GridPhases, r, lignes[r].jd);
    }
    GridPhases->Columns()[7]->SetSortOrder(csAsc);
    GridPhases->Sort();
    GridPhases->show();
}

void TFormNewProgress::GridPhasesDblClick()
{
    const std::optional<double> jd = InstantLigne(*GridPhases, LignePhaseChoisie);
    if (!PhasesAffichees || !jd) return;
    // The chart opens straight in the chart window, not through the entry window: no opening
    // mode of the entry window is set, or the next "Nouveau" would open on this row.
    TypeTheme = "TP";
    JourJulien = *jd;
    FicheCourante.Nom = Copy(TitreTheme + " - Lune progressée", 1, 36);
    FicheCourante.Heure = EcrireHeureInstant(JourJulien, THeureInstant::HMS);
    FicheCourante.Date = EcrireDateInstant(JourJulien, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = Copy(" Phase progressée de la Lune pour " + GridPhases->Cells(2, LignePhaseChoisie).toStdString() +
                                     " (" + GridPhases->Cells(3, LignePhaseChoisie).toStdString() + ")",
                                 1, 80);
    CalculerThemeCourant(SeparationGlyphes(6));
    CreerFenetre(FenetreTheme::Theme);
    close();
}

void TFormNewProgress::ButtonImprimerClick()
{
    if (RadioGroupTypeProgr->checkedId() == 2) {
        ImprimerListe(Copy("Profections pour " + TitreTheme, 1, 53), {{3, 18}, {4, 21}, {7, 24}, {8, 31}});
        return;
    }
    if (PhasesAffichees) {
        ImprimerPhasesLunaires();
        return;
    }
    std::string titre = CheckBoxLune->isChecked()
                            ? Copy("Directions secondaires de la Lune pour " + TitreTheme, 1, 75)
                            : Copy("Directions secondaires et Progressions pour " + TitreTheme, 1, 80);
    if (CheckBoxPhasesNodales->isChecked()) titre = Copy("Phases nodales de la Lune pour " + TitreTheme, 1, 67);
    ImprimerListe(titre, {{3, 18}, {4, 21}, {5, 24}, {6, 27}, {7, 37}, {8, 44}});
}

void TFormNewProgress::ImprimerListe(const std::string& titre, const std::vector<std::pair<int, int>>& colonnes)
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePageNewProgress(c, QStringLiteral("Vespra"), 9);
    c.Brush.Style = bsClear;
    const int w = c.TextWidth("A"), h = c.TextHeight("A"), d = static_cast<int>(Round(1.2 * h));
    c.Font.Name = QStringLiteral("Arial");
    c.TextOut(3 * w, 2 * d, VersQ(titre));
    int ligne = 4;
    for (int r = 0; r < Newgrid->RowCount(); ++r) {
        const int y = ligne * d;
        c.Font.Name = VersQ(NomPoliceSymboles);
        c.Font.Size = 8;
        for (int col = 0; col <= 2; ++col) c.TextOut((3 + 5 * col) * w, y, Newgrid->Cells(col, r));
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 9;
        for (auto [col, x] : colonnes) c.TextOut(x * w, y, Newgrid->Cells(col, r));
        if (ligne == 65 && r + 1 < Newgrid->RowCount()) {
            imprimante.NewPage();
            ligne = 1;
        } else {
            ++ligne;
        }
    }
    travail.Terminer();
}

void TFormNewProgress::ImprimerPhasesLunaires()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePageNewProgress(c, QStringLiteral("Courier New"), 10);
    const int h = c.TextHeight("A"), w = c.TextWidth("A");
    const int W = 66 * w, d = static_cast<int>(Round(1.05 * h));
    const int x0 = imprimante.PageWidth() / 2 - W / 2, y0 = 7 * h;
    // Four cycles of sixteen phases run past the foot of a portrait sheet: the rows that do not
    // fit above it go on to the next sheet, under the table's heading row again.
    const int parPage = std::max(1, (imprimante.PageHeight() - y0 - h) / d - 1);
    const int x[8] = {0, x0 + w, x0 + 6 * w, x0 + 23 * w, x0 + 31 * w, x0 + 42 * w, x0 + 51 * w, x0 + 60 * w};
    for (int premiere = 0; premiere == 0 || premiere < NbPhases; premiere += parPage) {
        if (premiere > 0) imprimante.NewPage();
        const int lignes = std::min(parPage, NbPhases - premiere);
        const int R = lignes + 1, H = R * d;
        PolicePageNewProgress(c, QStringLiteral("Courier New"), 10);
        c.Pen.Width = 2;
        c.Pen.Color = clBlack;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        c.Rectangle(x0, y0, x0 + W, y0 + H);
        c.MoveTo(x0, y0 + d);
        c.LineTo(x0 + W, y0 + d);
        c.Pen.Width = 1;
        for (int i = 2; i <= R; ++i) {
            c.MoveTo(x0, y0 + i * d);
            c.LineTo(x0 + W, y0 + i * d);
        }
        for (int i = 2; i <= 7; ++i) {
            c.MoveTo(x[i] - w / 2, y0);
            c.LineTo(x[i] - w / 2, y0 + H);
        }
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        TEnTetePage enTete = EnTeteDuTheme();
        enTete.titre = VersQ(Copy(TitreTheme + " / Natal", 1, 44));
        EcrireEnTetePage(c, enTete, x0, h, h, {.titreGras = false});
        c.Font.Style = fsBold;
        const QString titre = QString::fromUtf8("Phases lunaires progressées");
        c.TextOut(x0 + W / 2 - c.TextWidth(titre) / 2, 5 * h, titre);
        c.Font.Style = 0;
        c.Font.Size = 9;
        const int yEntete = y0 + (d - c.TextHeight("A")) / 2;
        const char* entetes[8] = {"", "Phase", "    Date phase (TU)", "   Age", "   Date", "  Soleil", "  Lune", "Maison"};
        for (int i = 1; i <= 7; ++i) c.TextOut(x[i], yEntete, QString::fromUtf8(entetes[i]));
        for (int k = 0; k < lignes; ++k) {
            const int PNewProgress = premiere + k;
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = 9;
            const int y = y0 + (k + 1) * d + (d - c.TextHeight("A")) / 2;
            c.TextOut(x[7], y, GridPhases->Cells(6, PNewProgress));
            for (int col = 0; col <= 3; ++col) c.TextOut(x[col + 1], y, GridPhases->Cells(col, PNewProgress));
            c.Font.Name = VersQ(NomPoliceSymboles);
            c.Font.Size = 7;
            const int ySymboles = y0 + (k + 1) * d + (d - c.TextHeight("A")) / 2;
            c.TextOut(x[5], ySymboles, GridPhases->Cells(4, PNewProgress));
            c.TextOut(x[6], ySymboles, GridPhases->Cells(5, PNewProgress));
        }
    }
    travail.Terminer();
}

void TFormNewProgress::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "Progressions.htm")) QWidget::keyPressEvent(event);
}

VESPRA_FENETRE(TFormNewProgress);
