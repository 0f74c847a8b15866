// The two horary pages on the chart "Test" (01/01/2000 12h00 UT, 48N52 2E20, Placidus) and on a
// question chart with a mutual reception: what they compute, what they draw and print, and how
// they open and close. Eclipse instants and places come from swetest (-lunecl, -solecl, then
// -p0/-p1 at the maximum).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLine>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <sstream>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "support/CopieProgramme.h"
#include "support/FenetreModale.h"
#include "techniques/traditional/FixtureStructures.h"
#include "techniques/traditional/Horaire2.h"
#include "tests/support/TextePdf.h"
#include "tests/support/ReglagesPeints.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/FichiersReglages.h"
#include "tests/app/HoteCommandesEssai.h"
#include "core/GardeTheme.h"
#include "core/SweTest.h"
#include "support/CommandeDialogue.h"
#include "core/Angles.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

namespace fs = std::filesystem;

// A horary page (the traditional one unless `classe` says) opened through the registry on the
// question `fiche`, computed as the
// fixture computes it, worked by `travail` inside the page's own loop (it runs modally), then
// closed as the user closes it. False when it did not show.
bool TravaillerHoraireRegistre(const std::function<void(TFormHoraire*)>& travail, const TFicheClient& fiche,
                               const std::string& classe = "TFormHoraire2")
{
    FicheCourante = fiche;
    TypeTheme = "Horaire";
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    return RepondreDialoguePendant<TFormHoraire>([&] { CreerFenetreEnregistree(classe, nullptr); },
                                                 [&](TFormHoraire* f) { travail(f); }, false)
        .dialogue;
}

// The horary pages as their menu commands open them over a chart window: each runs modally, and
// is worked inside its own loop, then closed as the user closes it.
class Horaire : public FixtureStructures {
protected:
    void SetUp() override
    {
        FixtureStructures::SetUp();
        ASSERT_TRUE(programme.Ouvrir());
        SystemeMaisons = 1;
    }
    void TearDown() override
    {
        programme.Fermer();
        FixtureStructures::TearDown();
    }
    // The traditional ("Traditionnel") or modern ("Moderne") page over the chart of `fiche`.
    void Travailler(bool traditionnel, const std::function<void(TFormHoraire*)>& travail,
                    const TFicheClient& fiche = FicheEssaiStructures)
    {
        natal = programme.Natal(fiche);
        ASSERT_NE(natal, nullptr);
        bool travaillee = false;
        const auto r = programme.Commande<TFormHoraire>(
            traditionnel ? "Traditionnel1Click" : "Moderne1Click",
            [&](TFormHoraire* f) {
                EXPECT_EQ(traditionnel, qobject_cast<TFormHoraire2*>(f) != nullptr);
                travaillee = true;
                travail(f);
            },
            false);
        EXPECT_TRUE(r.dialogue);
        EXPECT_TRUE(travaillee);
    }
    // The chart a window keeps, what it shows.
    static const TEtatTheme& ThemeDe(const QWidget* w) { return *ThemeMontre(w); }
    TPrincipaleEssai programme;
    QWidget* natal = nullptr;
};

// A question asked at Paris at a moment (UT).
TFicheClient QuestionHoraire(const char* date, const char* heure, const char* ville = "Paris", const char* lat = "48.52",
                             const char* lon = "002.20")
{
    return TFicheClient{"Question", "", date, heure, ville, lat, lon, "0", ""};
}

bool TexteDessineHoraire(const TCanvasEnregistreur& c, const QString& texte)
{
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Texte && t.Texte == texte) return true;
    return false;
}

TEST_F(Horaire, TraditionalPageOfTheTestChart)
{
    // The Sun's speed at the chart's moment, swetest's (degrees a day).
    const auto soleil = swetest::Executer("-b1.1.2000 -ut12:00 -p0 -fPs");
    ASSERT_EQ(soleil.size(), 1u);
    const double vitesseSoleil = soleil[0][0];
    Travailler(true, [&](TFormHoraire* f) {
        const TEtatTheme& t = ThemeDe(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Test : thème horaire."));
        EXPECT_TRUE(f->Calcule);
        // Ascendant 26°44' Aries: 1 + Trunc(26.73 / 2.5) = 11, Aquarius.
        EXPECT_EQ(f->SigneDodecatemorieAsc, 11);
        // The nodes and the Part of Fortune stand in rows 8 to 10.
        EXPECT_DOUBLE_EQ(t.positions[8][1], t.positions[13][1]);
        EXPECT_DOUBLE_EQ(t.positions[10][1], t.positions[15][1]);
        // The Part carries the Sun's speed; the searches leave the chart's Sun as it was.
        EXPECT_DOUBLE_EQ(t.positions[10][3], t.positions[1][3]);
        EXPECT_NEAR(t.positions[1][3] * RadVersDeg, vitesseSoleil, 1e-6);

        struct Ligne {
            const char* genre;
            const char* date;
            const char* longitude;
        };
        const Ligne attendues[] = {
            {"%", "28.07.1999 - 11h34", "05k02"},  // Moon 305.0411°
            {"$", "11.08.1999 - 11h03", "18e20"},  // Sun 138.3497°
            {"%", "21.01.2000 - 04h43", "00e28"},  // Moon 120.4627°
            {"$", "05.02.2000 - 12h49", "16k01"},  // Sun 316.0205°
        };
        ASSERT_EQ(f->GridEclipses->RowCount(), 4);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(f->GridEclipses->Cells(0, n), QString::fromUtf8(attendues[n].genre)) << n;
            EXPECT_EQ(f->GridEclipses->Cells(1, n), QString::fromUtf8(attendues[n].date)) << n;
            EXPECT_EQ(f->GridEclipses->Cells(2, n), QString::fromUtf8(attendues[n].longitude)) << n;
        }
        EXPECT_TRUE(f->GridEclipses->isHidden());
        // The Moon's list always opens on its sign; the sorted aspects keep the separating first.
        ASSERT_FALSE(f->AspectsLune.empty());
        for (size_t k = 1; k < f->AspectsTries.size(); ++k) EXPECT_LE(f->AspectsTries[k - 1].cle, f->AspectsTries[k].cle);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    EXPECT_EQ(FenetresOuvertes<TFormHoraire>(), std::vector<TFormHoraire*>{}) << "still there";
}

// The traditional page draws with values of its own (its ten points spread, a black ring, red
// highlights on the screen) and writes none of the program's settings: a chart window painted while
// the page is open, and after it closed, draws with the user's settings and shows what it showed;
// a setting the user turned in memory only ("Géocentrique", whose file the loader never reads
// back) is still in force after the page, and its menu item still names it.
TEST_F(Horaire, ThePageLeavesTheProgramsSettingsAsTheUserLeftThem)
{
    natal = programme.Natal(FicheEssaiStructures);
    ASSERT_NE(natal, nullptr);
    QAction* geocentrique = programme.principale->Action("Geocentrique1Click");
    ASSERT_NE(geocentrique, nullptr);
    geocentrique->trigger();
    ASSERT_TRUE(Topocentrique);
    ASSERT_EQ(geocentrique->text(), QStringLiteral("Topocentrique"));
    const TReglagesPeints avant = ReglagesPeints(natal);
    bool ouverte = false;
    const auto r = programme.Commande<TFormHoraire>(
        "Traditionnel1Click",
        [&](TFormHoraire* f) {
            ouverte = true;
            EXPECT_TRUE(f->Calcule);
            const TReglagesPeints pendant = ReglagesPeints(natal);
            EXPECT_EQ(pendant.reglages, avant.reglages) << "the settings while the page is open";
            EXPECT_TRUE(pendant.image == avant.image) << "the chart window drawn while the page is open";
            // Printed, the page still writes nothing.
            setenv("VESPRA_PRINT_PDF", (dossier / "reglages.pdf").c_str(), 1);
            f->Imprimer1->trigger();
            unsetenv("VESPRA_PRINT_PDF");
            EXPECT_EQ(ReglagesPeints(natal).reglages, avant.reglages) << "the settings after printing";
            QTest::keyClick(f, Qt::Key_Escape);
        },
        false);
    EXPECT_TRUE(r.dialogue);
    EXPECT_TRUE(ouverte);
    const TReglagesPeints apres = ReglagesPeints(natal);
    EXPECT_EQ(apres.reglages, avant.reglages) << "the settings once the page is closed";
    EXPECT_TRUE(apres.image == avant.image) << "the chart window once the page is closed";
    EXPECT_TRUE(Topocentrique);
    EXPECT_EQ(geocentrique->text(), QStringLiteral("Topocentrique"));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{});
}

// Near the end of the ephemeris the forward eclipse searches run past it: the page does not open
// on rows it could not compute, it says why in one box.
TEST_F(Horaire, EclipseSearchPastTheEphemerisOpensNothing)
{
    TFicheClient fin = FicheEssaiStructures;
    fin.Date = "20/12/5399";
    ASSERT_NE(programme.Natal(fin), nullptr);
    EffacerMessagesEnregistres();
    const auto r = programme.Commande<TFormHoraire>("Traditionnel1Click", {}, false);
    EXPECT_FALSE(r.dialogue);
    EXPECT_TRUE(r.fenetres.empty());
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"La date est hors des éphémérides (du 01/01/-5400 au "
                                                         "31/12/5399).\r\nLe calcul est arrêté."});
}

TEST_F(Horaire, AReceptionIsListedWithItsTwoDignities)
{
    // 10 April 1995, noon: the Sun at 20°09' Aries, Mars at 14°46' Leo (swetest).
    for (bool traditionnel : {false, true})
        Travailler(
            traditionnel,
            [&](TFormHoraire* f) {
                ASSERT_FALSE(f->Receptions.empty());
                EXPECT_EQ(f->Receptions[0].p, 1);
                EXPECT_EQ(f->Receptions[0].r, 5);
                TCanvasEnregistreur c(1300, 1600);
                f->DessinerPage(c, 1300, 1600, false);
                EXPECT_TRUE(TexteDessineHoraire(c, QStringLiteral(" Dom  Dom"))) << traditionnel;
                EXPECT_TRUE(TexteDessineHoraire(c, QStringLiteral("Réceptions mutuelles"))) << traditionnel;
            },
            QuestionHoraire("10/04/1995", "12h00m00"));
}

// 12 May 2026 at noon UT the Sun moves 0.96594°/day (swetest), under the slow threshold of
// 0.96669°: its speed scores +1 on both pages. At the Full Moon of 1 May, the chart's last syzygy,
// it moved 0.9704°/day, which would score +3.
TEST_F(Horaire, SpeedsAreTheQuestionsOwn)
{
    for (bool traditionnel : {false, true})
        Travailler(
            traditionnel,
            [&](TFormHoraire* f) {
                EXPECT_NEAR(ThemeDe(f).positions[1][3] * RadVersDeg, 0.9659392, 1e-6);
                EXPECT_EQ(f->Jugement.forces[1][11], 1) << traditionnel;
            },
            QuestionHoraire("12/05/2026", "12h00m00"));
}

TEST_F(Horaire, ModernPageStarsAndStrengths)
{
    Travailler(false, [](TFormHoraire* f) {
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Thème horaire"));
        // The Sun's oriental and combustion cells stay empty; every total is its row's sum.
        EXPECT_EQ(f->Jugement.forces[1][12], 0);
        EXPECT_EQ(f->Jugement.forces[1][13], 0);
        for (int p = 1; p <= 7; ++p) {
            int somme = 0;
            for (int k = 1; k <= 17; ++k) somme += f->Jugement.forces[p][k];
            EXPECT_EQ(f->Jugement.forces[p][18], somme) << p;
        }
        // The Sun at 10°22' Capricorn: no star within 1°.
        EXPECT_EQ(f->Etoiles[1], 0);
        TCanvasEnregistreur c(1300, 1600);
        f->DessinerPage(c, 1300, 1600, false);
        EXPECT_TRUE(TexteDessineHoraire(c, QStringLiteral("DIGNITES & DEBILITES (Termes : Egyptiens)")));
        EXPECT_TRUE(TexteDessineHoraire(c, QStringLiteral("Aspects de la Lune")));
    });
}

// Questions asked at Florence in 1550: the Sun 0°58' past Spica on 2 October at 13h01m59 UT
// bears the star and its +5 on both pages, the Sun 1°03' before it on 30 September at 12h12m52
// bears nothing (swetest's places of the moment).
TEST_F(Horaire, TheSunBySpicaAtFlorenceIn1550)
{
    struct Cas {
        const char* date;
        const char* heure;
        int etoile;
        int points;
    };
    const Cas cas[] = {{"02/10/1550", "13h01m59", 2, 5}, {"30/09/1550", "12h12m52", 0, 0}};
    for (const Cas& c : cas)
        for (bool traditionnel : {false, true})
            Travailler(
                traditionnel,
                [&](TFormHoraire* f) {
                    EXPECT_EQ(f->Etoiles[1], c.etoile) << c.date << " " << traditionnel;
                    EXPECT_EQ(f->Jugement.forces[1][16], c.points) << c.date << " " << traditionnel;
                    TCanvasEnregistreur page(1300, 1600);
                    f->DessinerPage(page, 1300, 1600, false);
                    EXPECT_EQ(TexteDessineHoraire(page, QStringLiteral("Spica")), c.etoile == 2)
                        << c.date << " " << traditionnel;
                },
                QuestionHoraire(c.date, c.heure, "Florence", "43.46", "011.15"));
}

TEST_F(Horaire, BothPagesPrint)
{
    struct Cas {
        bool traditionnel;
        std::vector<QString> textes;
    };
    const Cas cas[] = {
        {false,
         {"DIGNITES & DEBILITES (Termes : Egyptiens)", "ESSENTIELLES", "ACCIDENTELLES", "Réceptions mutuelles",
          "Aspects de la Lune"}},
        {true,
         {"Jour de", "Heure de", "Dod. Asc", "Aspects de la Lune dans le signe", "Aspects triés",
          "Eclipses proches (heure locale)",
          "Almuten Figuris et des planètes. Dignités essentielles (Termes : Egyptiens)", "Almuten des Maisons"}},
    };
    for (const Cas& c : cas) {
        const fs::path pdf = dossier / (c.traditionnel ? "traditionnel.pdf" : "moderne.pdf");
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        Travailler(c.traditionnel, [&](TFormHoraire* f) {
            f->Imprimer1->trigger();
            EXPECT_FALSE(f->EnImpression);
        });
        const QString texte = TextePdfQt(pdf);
        for (const QString& t : c.textes) EXPECT_TRUE(texte.contains(t)) << t.toStdString() << "\n" << texte.toStdString();
    }
}

// The question's ARMC on both pages, on screen and on paper: the library's (its houses at the
// question's UT and place) written to the nearest second of time, from one rounding. The test
// chart's stands at 18h51m09.70s, where a cut writes a second early.
TEST_F(Horaire, TheARMCIsTheLibrarysToTheNearestSecondOnScreenAndOnPaper)
{
    double cuspides[13] = {}, angles[10] = {};
    ASSERT_EQ(swe_houses_ex(swe_julday(2000, 1, 1, 12, SE_GREG_CAL), 0, 48 + 52 / 60.0, 2 + 20 / 60.0, 'P', cuspides, angles), 0);
    const double secondes = angles[2] / 15 * 3600;
    ASSERT_GT(secondes - std::floor(secondes), 0.6);  // the fixture: a cut and the rounding differ
    const long long s = std::llround(secondes);
    char texte[64];
    std::snprintf(texte, sizeof texte, "ARMC : %02lldh%02lldm%02llds", s / 3600, s / 60 % 60, s % 60);
    const QString attendu = QString::fromLatin1(texte);
    for (const bool traditionnel : {true, false}) {
        SCOPED_TRACE(traditionnel ? "traditionnel" : "moderne");
        QStringList ecran, papier;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (t.Type == TTypeTrace::Texte && t.Texte.startsWith("ARMC")) (c.EstImprimante() ? papier : ecran).push_back(t.Texte);
        });
        const fs::path pdf = dossier / "armc.pdf";
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        Travailler(traditionnel, [&](TFormHoraire* f) { f->Imprimer1->trigger(); });
        unsetenv("VESPRA_PRINT_PDF");
        InstallerEspionCanvas(nullptr);
        ASSERT_FALSE(ecran.isEmpty());
        for (const QString& t : ecran) EXPECT_EQ(t.toStdString(), texte);
        ASSERT_FALSE(papier.isEmpty());
        for (const QString& t : papier) EXPECT_EQ(t.toStdString(), texte);
        EXPECT_TRUE(TextePdfQt(pdf).contains(attendu));
    }
}

// What stands on a traditional page: each text's ink, each straight stroke (lines, the sides of
// boxes).
struct EncreHoraire {
    QString texte;
    QRect boite;
};
struct PageHoraire {
    std::vector<EncreHoraire> textes;
    std::vector<QLine> traits;
};

PageHoraire LirePageHoraire(TCanvasEnregistreur& c)
{
    PageHoraire page;
    for (const TTrace& t : c.Traces) {
        if (t.Type == TTypeTrace::Texte && t.Font.Orientation == 0 && !t.Texte.trimmed().isEmpty()) {
            c.Font = t.Font;
            const QFontMetrics m(c.PoliceQt());
            page.textes.push_back({t.Texte, m.tightBoundingRect(t.Texte).translated(t.Points[0].x(), t.Points[0].y() + m.ascent())});
        } else if (t.Type == TTypeTrace::Ligne && t.Points.size() == 2) {
            page.traits.emplace_back(t.Points[0], t.Points[1]);
        } else if (t.Type == TTypeTrace::Rectangle) {
            const QRect b(t.Boite.Left, t.Boite.Top, t.Boite.Width(), t.Boite.Height());
            page.traits.emplace_back(b.topLeft(), b.topRight());
            page.traits.emplace_back(b.bottomLeft(), b.bottomRight());
            page.traits.emplace_back(b.topLeft(), b.bottomLeft());
            page.traits.emplace_back(b.topRight(), b.bottomRight());
        }
    }
    return page;
}

// Whether a stroke passes through the inside of a box (its one-pixel edge spared).
bool TraverseHoraire(const QLine& l, QRect b)
{
    b.adjust(1, 1, -1, -1);
    if (b.isEmpty()) return false;
    for (int k = 0; k <= 64; ++k) {
        const QPointF p = QPointF(l.p1()) + (QPointF(l.p2()) - QPointF(l.p1())) * (k / 64.0);
        if (b.contains(p.toPoint())) return true;
    }
    return false;
}

// The traditional page, opened as the program opens it (its menu command over a chart window,
// the main window started: the page measured without it missed the frame's side through the 30°
// ruler's "20°" and the receptions' box through " Dom  Dom"), on a wide, a narrow and a laptop's
// screen (the page as low as its upper half in view makes it) and on paper: no text over another,
// no line or box side through a text (the cusp lines, the frame, the boxes of the receptions, of
// the Moon's aspects and of the sorted aspects), and on the wheel each drawn point's degrees once.
TEST_F(Horaire, TraditionalPageKeepsItsTextsApartAndClearOfItsLines)
{
    // 10 April 1995, noon at Paris: a mutual reception, and the Moon with aspects in its sign.
    const auto travail = [&](TFormHoraire* f) {
    const TEtatTheme& t = *ThemeMontre(f);
    ASSERT_FALSE(f->Receptions.empty());
    ASSERT_FALSE(f->AspectsLune.empty());
    ASSERT_FALSE(f->AspectsTries.empty());
    struct Surface {
        const char* nom;
        int largeur, hauteur;
        bool papier;
    };
    for (const Surface& s : {Surface{"wide screen", 1300, 1575, false}, Surface{"narrow screen", 782, 1575, false},
                             Surface{"laptop screen", 1347, 1325, false}, Surface{"paper", 4800, 6800, true}}) {
        TCanvasEnregistreur c(s.largeur, s.hauteur);
        if (s.papier) {
            // Printed into a file, not through the print dialog.
            setenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").c_str(), 1);
            c.Imprimante = true;
            Printer().RemplacerCanvas(&c);
            f->Imprimer1->trigger();
            Printer().RemplacerCanvas(nullptr);
            unsetenv("VESPRA_PRINT_PDF");
        } else {
            f->DessinerPage(c, s.largeur, s.hauteur, false);
        }
        const PageHoraire page = LirePageHoraire(c);
        ASSERT_GT(page.textes.size(), 50u) << s.nom;
        std::vector<std::string> constats;
        for (size_t i = 0; i < page.textes.size(); ++i) {
            const EncreHoraire& a = page.textes[i];
            if (!QRect(0, 0, s.largeur, s.hauteur).contains(a.boite))
                constats.push_back("\"" + a.texte.toStdString() + "\" outside");
            for (size_t j = i + 1; j < page.textes.size(); ++j) {
                const QRect commun = a.boite & page.textes[j].boite;
                if (commun.width() >= 2 && commun.height() >= 2)
                    constats.push_back("\"" + a.texte.toStdString() + "\" over \"" + page.textes[j].texte.toStdString() + "\"");
            }
            for (const QLine& l : page.traits)
                if (TraverseHoraire(l, a.boite)) {
                    std::ostringstream o;
                    o << "a line from " << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2() << " through \""
                      << a.texte.toStdString() << "\" at " << a.boite.x() << "," << a.boite.y();
                    constats.push_back(o.str());
                }
        }
        std::ostringstream liste;
        for (const std::string& l : constats) liste << "  " << l << "\n";
        EXPECT_TRUE(constats.empty()) << s.nom << ":\n" << liste.str();
        // The wheel's degrees: one label per drawn point, in the shape of the page's labels.
        for (int p = 1; p <= 10; ++p) {
            if (!PointsAffiches[p]) continue;
            const QString degres = QString::fromStdString(FormaterDegreDansSigne(t.positions[p][1]));
            const size_t n = std::count_if(page.textes.begin(), page.textes.end(),
                                           [&](const EncreHoraire& e) { return e.texte == degres; });
            EXPECT_GE(n, 1u) << s.nom << ": point " << p;
        }
        // The nodes and the Part stand in rows 8 to 10 (the two nodes share their degrees); the
        // Ascendant and the MC have no glyph of their own: their degrees are those of cusps 1 and
        // 10, and of the opposite cusps 7 and 4, never once more for the point itself.
        const std::pair<int, size_t> uniques[] = {{13, 2}, {15, 1}, {11, 2}, {12, 2}};
        for (const auto& [p, fois] : uniques) {
            const QString degres = QString::fromStdString(FormaterDegreDansSigne(t.positions[p][1]));
            const size_t n = std::count_if(page.textes.begin(), page.textes.end(),
                                           [&](const EncreHoraire& e) { return e.texte == degres; });
            EXPECT_LE(n, fois) << s.nom << ": point " << p;
        }
    }
    };
    Travailler(true, travail, QuestionHoraire("10/04/1995", "12h00m00"));
}

// On a laptop's screen (1366 x 768, a task bar of 40) both horary pages open with their upper half
// whole: the line that parts it from the tables stands in the window's view unscrolled, with the
// wheel above it; the tables below it are reached by scrolling.
TEST_F(Horaire, BothPagesOpenWithTheirUpperHalfWholeOnALaptopsScreen)
{
    const TBureauGarde bureauDeDepart;
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    for (const bool traditionnel : {false, true}) {
        SCOPED_TRACE(traditionnel ? "traditional" : "modern");
        // What is drawn on screen (the chart window, then the page as it opens), until the page
        // shows.
        std::vector<std::pair<const TCanvas*, TTrace>> dessins;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (!c.EstImprimante()) dessins.emplace_back(&c, t);
        });
        Travailler(
            traditionnel,
            [&](TFormHoraire* f) {
                InstallerEspionCanvas(nullptr);
                QCoreApplication::processEvents();
                std::vector<TTrace> traces;
                for (const auto& [c, t] : dessins)
                    if (c == &f->Image1->Canvas()) traces.push_back(t);
                const QWidget* vue = f->Defilement->viewport();
                // The middle line: the longest line across the page.
                int milieu = -1, longueur = 0;
                for (const TTrace& t : traces)
                    if (t.Type == TTypeTrace::Ligne && t.Points.size() == 2 && t.Points[0].y() == t.Points[1].y() &&
                        std::abs(t.Points[1].x() - t.Points[0].x()) > longueur) {
                        longueur = std::abs(t.Points[1].x() - t.Points[0].x());
                        milieu = t.Points[0].y();
                    }
                ASSERT_GT(longueur, f->Image1->width() * 3 / 4);
                EXPECT_LT(milieu, vue->height()) << "the middle line at " << milieu << " under a view of " << vue->height();
                int cercles = 0;
                for (const TTrace& t : traces)
                    if (t.Type == TTypeTrace::Ellipse) {
                        ++cercles;
                        EXPECT_LT(t.Boite.Bottom, milieu);
                    }
                EXPECT_GT(cercles, 0);
                EXPECT_GT(f->Image1->height(), vue->height());
            });
        InstallerEspionCanvas(nullptr);
    }
}

// One copy of the program with a traditional horary window: "ouvrir <date> <time>" opens it through
// the registry on a question of that moment at Paris (it runs modally: the steps after it are
// answered from inside its own loop, until the copy's input ends), "dessiner" draws its page
// again; each answer is the page's texts at their places, then the messages shown.
TFormHoraire* FenetreCopieHoraire = nullptr;

std::string PageCopieHoraire()
{
    if (!FenetreCopieHoraire) return "pas de fenêtre";
    TCanvasEnregistreur c(1300, 1600);
    FenetreCopieHoraire->DessinerPage(c, 1300, 1600, false);
    std::string page;
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Texte && !t.Points.empty())
            page += t.Texte.toStdString() + "@" + std::to_string(t.Points[0].x()) + "," + std::to_string(t.Points[0].y()) + " ";
    std::string messages;
    for (const MessageAffiche& m : MessagesEnregistres()) messages += " " + m.texte;
    return std::to_string(page.size()) + " " + std::to_string(std::hash<std::string>{}(page)) + messages;
}

std::string EtapeHoraire(const std::string& etape)
{
    std::stringstream mots(etape);
    std::string verbe;
    mots >> verbe;
    if (verbe == "dessiner") return PageCopieHoraire();
    if (verbe != "ouvrir") return "étape inconnue : " + etape;
    ForcerHauteurEcran(768);
    if (!ChargerOptions()) return "réglages illisibles";
    SystemeMaisons = 1;
    TFicheClient question = QuestionHoraire("", "");
    mots >> question.Date >> question.Heure;
    const bool vue = TravaillerHoraireRegistre(
        [](TFormHoraire* f) {
            FenetreCopieHoraire = f;
            RepondreEtapeCopie(PageCopieHoraire());
            ServirEtapesCopie(&EtapeHoraire);
            FenetreCopieHoraire = nullptr;
        },
        question);
    return vue ? "fermée" : "pas de fenêtre";
}

}  // namespace

VESPRA_SCENARIO_COPIE(horaire) { return EtapeHoraire(etape); }

namespace {

// Two copies of the program on one folder, each with the horary page of its own question: a
// redrawing of the first shows its own dignities and almutens, whatever the second computed.
TEST_F(Horaire, TwoProgramsOnOneFolderEachDrawTheirOwnDignities)
{
    TCopieProgramme a("horaire", dossier), b("horaire", dossier);
    const std::string page = a.Etape("ouvrir 01/01/2000 12h00m00");
    EXPECT_NE(b.Etape("ouvrir 10/04/1995 12h00m00"), page);
    EXPECT_EQ(a.Etape("dessiner"), page);
    EXPECT_EQ(a.Terminer(), 0);
    EXPECT_EQ(b.Terminer(), 0);
}

// The commands run the windows modally; with the Antique houses they refuse.
TEST(HoraireCommandes, ModalWindowsAndTheAntiqueHouses)
{
    PreparerEtatCommandes();
    EXPECT_TRUE(FenetreEnregistree("TFormHoraire"));
    EXPECT_TRUE(FenetreEnregistree("TFormHoraire2"));
    HoteEssai hote;
    hote.Ouvrir(FicheEssaiStructures);
    hote.disponibles = {"TFormHoraire", "TFormHoraire2"};
    SystemeMaisons = 4;
    for (const char* commande : {"Moderne1Click", "Traditionnel1Click"}) {
        EffacerMessagesEnregistres();
        hote.creees.clear();
        EXPECT_FALSE(ExecuterCommande(*TrouverCommande(commande), hote)) << commande;
        EXPECT_TRUE(hote.creees.empty());
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                                        "Les donnnées horaires ne sont pas accessibles  en domification Antique"});
    }
    SystemeMaisons = 1;
    CalculerThemeCourant(SeparationGlyphes(9));
    CopierRadix();
    for (const char* classe : {"TFormHoraire", "TFormHoraire2"}) {
        bool modale = false;
        QuandFenetreModale<TFormHoraire>([&](TFormHoraire* d) { modale = d->isModal() && d->isVisible(); });
        EXPECT_EQ(CreerFenetreEnregistree(classe, nullptr), nullptr) << classe;
        EXPECT_TRUE(modale) << classe;
    }
}

}  // namespace
