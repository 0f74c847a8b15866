// The graphs and cycles drawn by their "Calculer": the year's aspects graph (its marks off the
// rules, each exact day marked against the library alone), the twelve-year movements' ages, the
// ninety-year cycles' traces.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"
#include "tests/support/BissectionBibliotheque.h"

#include <swephexp.h>
#include <iomanip>

namespace surimpression {
namespace {

class SurimpressionGraphes : public Surimpression {};

// The library's body for a letter of the graph's labels: "A" to "J" the Sun to Pluto, "M" the North
// Node the program's settings choose.
int CorpsDeLettre(QChar lettre)
{
    if (lettre == 'M') return NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE;
    return lettre >= 'A' && lettre <= 'J' ? lettre.unicode() - 'A' : -1;
}

// The Swiss Ephemeris' own instants (UT) in (debut, fin] when body b's longitude less body a's is
// one of `angles` (degrees, either side): sampled every hour, each change of sign of the arc to a
// target halved down to a tenth of a second. A station or a turn of the pair within the day is
// seen as any other hour.
std::vector<std::pair<double, double>> InstantsAspectsBibliotheque(int a, int b, const std::vector<double>& angles,
                                                                   double debut, double fin)
{
    const auto longitude = [](int corps, double jd) {
        double x[6];
        char erreur[AS_MAXCH];
        swe_calc_ut(jd, corps, SEFLG_SWIEPH, x, erreur);
        return x[0];
    };
    const int heures = static_cast<int>(std::ceil((fin - debut) * 24));
    // Each body's hours, computed once for all its bands.
    static std::map<std::pair<int, double>, std::vector<double>> horaires;
    const auto heuresDe = [&](int corps) -> const std::vector<double>& {
        std::vector<double>& l = horaires[{corps, debut}];
        if (l.empty())
            for (int i = 0; i <= heures; ++i) l.push_back(longitude(corps, debut + i / 24.0));
        return l;
    };
    const std::vector<double>& la = heuresDe(a);
    const std::vector<double>& lb = heuresDe(b);
    std::vector<double> ecart(heures + 1);
    for (int i = 0; i <= heures; ++i) ecart[i] = lb[i] - la[i];
    std::vector<std::pair<double, double>> instants;  // (instant, angle)
    for (const double angle : angles)
        for (const double cible : {angle, -angle}) {
            const auto arc = [&](double e) { return std::remainder(e - cible, 360.0); };
            for (int i = 0; i < heures; ++i) {
                const double ya = arc(ecart[i]), yb = arc(ecart[i + 1]);
                // A jump of the arc half a turn from its target is no passage.
                if ((ya < 0) == (yb < 0) || std::abs(ya - yb) > 90) continue;
                const double g = debut + i / 24.0;
                const double t = BissectionBibliotheque([&](double m) { return arc(longitude(b, m) - longitude(a, m)); }, g,
                                                        g + 1.0 / 24, 16);
                if (t > debut && t <= fin) instants.push_back({t, angle});
            }
            if (angle == 0 || angle == 180) break;
        }
    std::sort(instants.begin(), instants.end());
    return instants;
}


// The twelve-year slow movements, their age typed and "Calculer" pressed as a user does, then the
// page printed: the slow planets side by side in one sign (their tracks' ages in the same few
// degrees), ages of three figures (whose width spread the tracks out across the house numbers),
// the large screen. No age, glyph or house number over another text, a track, a dot or a cusp,
// and no age left out for want of room (three figures wider than the room between two tracks).
TEST_F(SurimpressionGraphes, TwelveYearMovementsKeepTheirAgesClearOnEveryScreen)
{
    const struct {
        CasTheme theme;
        QSize ecran;
        const char* age;
    } cas[] = {{{"Paris 1990", &Paris1990, false}, QSize(1366, 768), "0"},
               {{"reference", &Natal, false}, QSize(1366, 768), "120"},
               {{"angles", &SurLesAngles, false}, QSize(1920, 1080), "58"}};
    std::ostringstream rapport;
    for (const auto& c : cas) {
        Charger(c.theme);
        Ecran(c.ecran);
        const auto calculer = [&c](QWidget& w) {
            QSpinBox* age = w.findChild<QSpinBox*>();
            ASSERT_NE(age, nullptr);
            TaperChamp(age->findChild<QLineEdit*>(), QString::fromUtf8(c.age));
            ASSERT_EQ(age->value(), QString::fromUtf8(c.age).toInt());
            Presser("Calculer")(w);
        };
        // Every age written: on the Jupiter, Saturn and Uranus tracks each year's, on the Neptune
        // and Pluto tracks the even years'.
        std::map<int, int> ecrits;
        vueRendue = [&](const Observation& vue) {
            for (const auto& [cle, surface] : vue.surfaces)
                if (std::get<2>(cle) == 0)
                    for (const Encre& e : surface.textes) {
                        bool nombre = false;
                        const int age = e.texte.toInt(&nombre);
                        if (nombre) ++ecrits[age];
                    }
        };
        const std::string nom = std::string(c.theme.nom) + " chart, " + std::to_string(c.ecran.width()) + ", age " + c.age;
        Rapporter(nom + ", ", "TFormMouv12a", Constats("TFormMouv12a", calculer), rapport);
        vueRendue = nullptr;
        for (int age = std::atoi(c.age); age <= std::atoi(c.age) + 11; ++age)
            if (ecrits[age] != (age % 2 == 0 ? 5 : 3)) rapport << nom << ": age " << age << " written " << ecrits[age] << " times\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The year's aspects graph ("Outils › Ephémérides › Aspects majeurs (graphe)"), a year typed and
// "Calculer" pressed: an exact aspect's mark stood on the rule of the first of a month where its
// band was white, and on the frame's sides when the aspect fell in the first or last days of the
// year. On the years and screens where each showed, no text crosses a line or another text.
TEST_F(SurimpressionGraphes, AspectsGraphKeepsItsMarksOffTheRulesInViewAndTheFrame)
{
    const struct {
        QSize ecran;
        int annee;
        const char* ce;
    } cas[] = {
        {{1366, 768}, -500, "marks on the first of a month where their bands are white"},
        {{1366, 768}, 4000, "an aspect exact on 1 January, its mark on the frame's left side"},
        {{1920, 1080}, 1984, "aspects exact in the last days of December, on the frame's right side"},
        {{1366, 768}, 1976, "Mars semi-square Saturn twice days apart about Mars' station, one mark over the other"},
    };
    Charger({"Paris 1984", &Paris1984, false});
    std::ostringstream rapport;
    for (const auto& c : cas) {
        ForcerEcranBureau(QRect(QPoint(0, 0), c.ecran));
        ForcerZoneBureau(QRect(0, 0, c.ecran.width(), c.ecran.height() - 40));
        const auto annee = [&](QWidget& w) {
            QSpinBox* champ = w.findChild<QSpinBox*>();
            ASSERT_NE(champ, nullptr);
            champ->setFocus();
            champ->selectAll();
            QTest::keyClicks(champ, QString::number(c.annee));
            QTest::keyClick(champ, Qt::Key_Tab);
            ASSERT_EQ(champ->value(), c.annee);
            Presser("Calculer")(w);
        };
        Rapporter(std::to_string(c.ecran.width()) + " x " + std::to_string(c.ecran.height()) + ", " +
                      std::to_string(c.annee) + " (" + c.ce + "): ",
                  "TFormEphemGraph2", Constats("TFormEphemGraph2", annee), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The ninety-year cycles, each of their six traces chosen as a user chooses it (its glyph in the
// list, then "Calculer"), on screen and printed: the ages written on the spiral of the evolutive
// MC were each crossed by the stretch drawn after them, and on Saturn's close turns an age found
// no place off the cusp lines. On Durand 1984 no age, glyph or phase stands on a cusp line, an
// axis, another stretch of its trace or another text.
TEST_F(SurimpressionGraphes, NinetyYearCyclesWriteEveryTraceClearOfTheCuspsAndOfItself)
{
    ChargerDurandEnPremierTheme();
    std::ostringstream rapport;
    for (const char* trace : {"B", "F", "G H", "M", "N", "K L"}) {
        bool choisie = false;
        const auto avant = [&](QWidget& w) {
            for (QRadioButton* r : w.findChildren<QRadioButton*>())
                if (r->text() == QString::fromUtf8(trace)) {
                    // On its button: the row is wider than its glyph.
                    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
                    choisie = r->isChecked();
                }
            Presser("Calculer")(w);
        };
        Rapporter(std::string("trace \"") + trace + "\", ", "TFormMouv90ans", Constats("TFormMouv90ans", avant), rapport);
        EXPECT_TRUE(choisie) << trace;
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The year's aspects graph, its year typed and "Calculer" pressed at 1366 x 768, read on its
// picture against the library alone. The frame runs from noon UT of 1 January to noon of the next
// 1 January, and every band is read over all of it: each aspect of the graph (conjunction,
// semi-square, sextile, square, trine, sesquiquadrate, opposition) that the library finds exact
// there has its mark's ink across its instant's column, or, the mark pushed aside by a rule or
// another mark, a tick across that column; and a band holds as many marks as the library has
// instants. The days a body stands still and the frame's last half-day are named below: Venus
// trine Mars the day after Mars's station went unmarked, and the daily bands' scan stopped at
// noon on 31 December where the frame goes on to noon on 1 January, an aspect of that half-day
// marked in neither year.
TEST_F(SurimpressionGraphes, AspectsGraphKeepsEachExactDayMarked)
{
    const struct {
        int annee;
        const char* paire;
        double angle, jd;
        const char* ce;
    } cas[] = {
        {1976, "A-E", 135, 2442798.17019, "the Sun sesquiquadrate Mars on Mars's station, 20.01.1976 16h05"},
        {1976, "E-H", 60, 2442971.48862, "Mars sextile Uranus on Uranus's station, 11.07.1976 23h44"},
        {1976, "E-F", 135, 2443039.69742, "Mars sesquiquadrate Jupiter on Jupiter's station, 18.09.1976 04h44"},
        {1976, "A-H", 60, 2443144.92874, "the Sun sextile Uranus on the frame's last half-day, 01.01.1977 10h17"},
        {1984, "D-E", 120, 2445796.99703, "Venus trine Mars the day after Mars's station, 06.04.1984 11h56"},
        {1984, "A-E", 135, 2445869.27822, "the Sun sesquiquadrate Mars on Mars's station, 17.06.1984 18h41"},
    };
    const std::vector<double> angles = {0, 45, 60, 90, 120, 135, 180};
    Charger({"Paris 1984", &Paris1984, false});
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    std::ostringstream rapport;
    int vus = 0;
    std::set<int> annees;
    for (const auto& c : cas) annees.insert(c.annee);
    for (const int annee : annees) {
        Surface image;
        vueRendue = [&](const Observation& vue) {
            for (const auto& [cle, s] : vue.surfaces)
                if (!std::get<2>(cle) && s.cadre.width() > image.cadre.width()) image = s;
        };
        Constats("TFormEphemGraph2", [&](QWidget& w) {
            QSpinBox* champ = w.findChild<QSpinBox*>();
            ASSERT_NE(champ, nullptr);
            champ->setFocus();
            champ->selectAll();
            QTest::keyClicks(champ, QString::number(annee));
            QTest::keyClick(champ, Qt::Key_Tab);
            Presser("Calculer")(w);
        });
        vueRendue = nullptr;
        // The year's frame, the largest box: 43 bands high, its days from its left side.
        QRectF cadre;
        for (const Trait& t : image.traits)
            if (std::string(t.genre) == "box's side" && t.etendue.width() > cadre.width()) cadre = t.etendue;
        ASSERT_GT(cadre.width(), 100) << annee;
        const double h = (cadre.height() - 1) / 43.0;
        // The bands, by their labels beside the frame ("E-G", or for the slow pairs the last aspect
        // met between the letters).
        std::map<int, std::pair<QChar, QChar>> bandes;
        for (const Encre& e : image.textes)
            if ((e.boite.right() < cadre.left() || e.boite.left() > cadre.right()) && e.texte.size() == 3 &&
                (e.texte[1] == '-' || e.texte[1].unicode() >= 186) && CorpsDeLettre(e.texte[0]) >= 0 && CorpsDeLettre(e.texte[2]) >= 0)
                bandes[static_cast<int>(e.boite.center().y() / h)] = {e.texte[0], e.texte[2]};
        ASSERT_EQ(bandes.size(), 33u) << annee;
        // The graph's years before the reform are Julian ones.
        const int calendrier = annee < 1582 ? SE_JUL_CAL : SE_GREG_CAL;
        const double debut = swe_julday(annee, 1, 1, 12, calendrier), fin = swe_julday(annee + 1, 1, 1, 12, calendrier);
        // The graph's own scale, as a reader takes it: the day rules (the 5th to the 25th of each
        // month, and each month's first day from February), at 0h UT of their days, and the frame's
        // sides at its noons; an instant lies between the two around it, in proportion.
        std::vector<double> xs;
        for (const Trait& t : image.traits)
            if (std::string(t.genre) == "line" && t.segments.size() == 1 && std::abs(t.segments[0].dx()) < 0.5 &&
                std::abs(t.segments[0].dy()) > 40 * h && t.segments[0].x1() > cadre.left() + 2 &&
                t.segments[0].x1() < cadre.right() - 2)
                xs.push_back(t.segments[0].x1());
        std::sort(xs.begin(), xs.end());
        std::vector<std::pair<double, double>> echelle{{debut, cadre.left() + 1}};
        for (int m = 1; m <= 12; ++m)
            for (int j : {1, 5, 10, 15, 20, 25})
                if (m > 1 || j > 1) echelle.push_back({swe_julday(annee, m, j, 0, calendrier), 0});
        ASSERT_EQ(xs.size(), echelle.size() - 1) << annee << ": the day rules";
        for (size_t i = 0; i < xs.size(); ++i) echelle[i + 1].second = xs[i];
        echelle.push_back({fin, cadre.right()});
        const auto abscisse = [&](double t) {
            size_t i = 1;
            while (i + 1 < echelle.size() && echelle[i].first < t) ++i;
            const auto& [j0, x0] = echelle[i - 1];
            const auto& [j1, x1] = echelle[i];
            return x0 + (x1 - x0) * (t - j0) / (j1 - j0);
        };
        for (const auto& [bande, lettres] : bandes) {
            const std::string paire = {char(lettres.first.unicode()), '-', char(lettres.second.unicode())};
            const double haut = bande * h, bas = haut + h;
            std::vector<const Encre*> marques;
            for (const Encre& e : image.textes)
                if (e.boite.center().y() > haut && e.boite.center().y() < bas && e.texte.size() == 1 &&
                    e.texte[0].unicode() >= 186 && e.boite.left() > cadre.left() && e.boite.right() < cadre.right())
                    marques.push_back(&e);
            const auto instants = InstantsAspectsBibliotheque(CorpsDeLettre(lettres.first), CorpsDeLettre(lettres.second),
                                                              angles, debut, fin);
            const auto ecrire = [&](double t) {
                int a, m, j;
                double heure;
                swe_revjul(std::round(t * 86400) / 86400, calendrier, &a, &m, &j, &heure);
                const long s = std::lround(heure * 3600);
                std::ostringstream o;
                o << std::setfill('0') << std::setw(2) << j << "." << std::setw(2) << m << "." << a << " "
                  << std::setw(2) << s / 3600 << "h" << std::setw(2) << s / 60 % 60 << "m" << std::setw(2) << s % 60;
                return o.str();
            };
            for (const auto& [t, angle] : instants) {
                const double x = abscisse(t);
                bool marque = false;
                for (const Encre* e : marques) marque = marque || (e->boite.left() <= x + 1 && e->boite.right() >= x - 1);
                for (const Trait& l : image.traits)
                    for (const QLineF& s : l.segments)
                        if (std::abs(s.dx()) < 0.5 && std::abs(s.x1() - x) <= 1.5 &&
                            std::min(s.y1(), s.y2()) > haut - 1 && std::max(s.y1(), s.y2()) < bas + 1)
                            marque = true;
                ++vus;
                if (marque) continue;
                std::ostringstream ligne;
                ligne << annee << ": " << paire << " " << angle << "° exact at " << ecrire(t) << " UT (JD " << std::fixed
                      << std::setprecision(5) << t << "), nothing at x " << std::setprecision(1) << x << " in its band";
                rapport << ligne.str();
                for (const auto& c : cas)
                    if (paire == c.paire && angle == c.angle && std::abs(t - c.jd) < 1.0 / 86400) rapport << ": " << c.ce;
                rapport << "\n";
            }
            if (marques.size() != instants.size())
                rapport << annee << ": " << paire << " holds " << marques.size() << " marks for the library's "
                        << instants.size() << " exact aspects\n";
            for (const auto& c : cas)
                if (c.annee == annee && paire == c.paire &&
                    std::none_of(instants.begin(), instants.end(), [&](const auto& i) {
                        return i.second == c.angle && std::abs(i.first - c.jd) < 1.0 / 86400;
                    }))
                    rapport << c.ce << ": not among the library's instants\n";
        }
    }
    EXPECT_GT(vus, 300);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
