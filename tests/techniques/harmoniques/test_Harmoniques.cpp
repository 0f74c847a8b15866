// Harmonic charts: the arithmetic on constructed longitudes (table grades, families and counts,
// midpoint axes, isotrapezes, angular planets, the step buttons, the round-age moment), then the
// window, the age chart and the printed pages on a 1980 birth whose longitudes come from swetest.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/harmoniques/CalculHarmoniques.h"
#include "techniques/harmoniques/HarmonGroup.h"
#include "techniques/harmoniques/Harmonic.h"
#include "techniques/transits/FixtureCurie.h"
#include "support/ZoneMachineEssai.h"
#include "core/Angles.h"
#include "tests/support/TextePdf.h"
#include "tests/support/FenetrePretee.h"
#include "support/ThemeEssai.h"

namespace {

// Ten longitudes in radians at uneven spacings, indexed 1 to 10 like the bodies, with slot 0 left
// at zero. A test overwrites the slots it cares about and the others keep these values, so
// changing a base value can add or remove hits in tests that never mention it.
struct TLongitudes {
    double l[11] = {};
    TLongitudes()
    {
        const double base[11] = {0, 3.1, 47.9, 95.3, 131.7, 171.2, 218.6, 251.4, 287.9, 316.2, 342.5};
        for (int p = 1; p <= 10; ++p) l[p] = base[p] * DegVersRad;
    }
};

TEST(CalculHarmoniques, EqualLongitudesHitEveryHarmonicAndCountEveryWrite)
{
    TLongitudes t;
    // Equal longitudes make the distance zero, and zero times any harmonic is still zero, so
    // harmonics 1 to 32 all hit exactly. The expected cells show that, among equal hits, the last
    // harmonic of a family stays: column 2 receives 2, 4, 8, 16 and 32 and ends as 32t.
    t.l[2] = t.l[1];
    const TTableHarmoniques table = CalculerTableHarmoniques(t.l);
    const char* attendu[13] = {"A/B", "1t", "32t", "27t", "30t", "28t", "22t", "26t", "17t", "19t", "23t", "29t", "31t"};
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(table.Cellules[0][c], attendu[c]) << c;
    EXPECT_EQ(table.Cellules[54][1], std::to_string(table.Comptes[1]));
}

TEST(CalculHarmoniques, GradesFamiliesAndSeparatorRows)
{
    // Each distance is multiplied by the harmonic and compared with a full turn. At 90°, harmonic
    // 4 gives 360° and so do its multiples, hence 32t in column 2 and nothing in column 1. At
    // 121°, harmonic 3 gives 363°, 3° off, and the cell must stay 3s although harmonic 6 lands 6°
    // off. The 2° limit belongs to the t grade: 2.0 is t, 2.0001 is s.
    struct Cas {
        double ecart;  // degrees between Sun and Moon
        int colonne;
        const char* cellule;
    } cas[] = {
        {90, 1, ""}, {90, 2, "32t"}, {121, 3, "3s"}, {2.0, 1, "1t"}, {2.0001, 1, "1s"}, {11.9, 1, "1w"}, {12.1, 1, ""},
    };
    for (const Cas& c : cas) {
        TLongitudes t;
        t.l[1] = 0;
        t.l[2] = c.ecart * DegVersRad;
        EXPECT_EQ(CalculerTableHarmoniques(t.l).Cellules[0][c.colonne], c.cellule) << c.ecart << " col " << c.colonne;
    }
    const TTableHarmoniques table = CalculerTableHarmoniques(TLongitudes().l);
    // A blank row closes the block of each first body. A has nine pairs in rows 0 to 8, so row 9
    // is blank; B has eight in rows 10 to 17, so row 18 is blank; and so on down to I/J in row 52
    // and its blank row 53. The counts follow in row 54 and the scores in row 55.
    for (int r : {9, 18, 26, 33, 39, 44, 48, 51, 53}) EXPECT_EQ(table.Cellules[r][0], "") << r;
    EXPECT_EQ(table.Cellules[10][0], "B/C");
    EXPECT_EQ(table.Cellules[52][0], "I/J");
    // A harmonic belongs to the column of its largest prime factor: 24 = 2·2·2·3 goes to column 3,
    // 30 = 2·3·5 to the column of 5, which is the fourth, and 28 = 2·2·7 to the column of 7, the
    // fifth. 1 has column 1 to itself.
    struct Fam {
        int w, colonne;
    } familles[] = {{1, 1}, {16, 2}, {27, 3}, {25, 4}, {28, 5}, {22, 6}, {26, 7}, {17, 8}, {31, 12}, {24, 3}, {30, 4}};
    for (const Fam& f : familles) EXPECT_EQ(FamilleHarmonique(f.w), f.colonne) << f.w;
}

TEST(CalculHarmoniques, CountsAreNotEightBit)
{
    // Every body on the same point: 45 pairs each write 5 times in family 2, 225 in all, and
    // family 3 gets 315: a byte would have wrapped.
    double l[11];
    for (double& x : l) x = 0.7;
    const TTableHarmoniques table = CalculerTableHarmoniques(l);
    // Family 3 holds 3, 6, 9, 12, 18, 24 and 27, seven harmonics up to 32, so the 45 pairs write
    // 45 × 7 = 315 times. Eight bits would have kept 59.
    EXPECT_EQ(table.Comptes[3], 315);
    EXPECT_EQ(table.Cellules[54][3], "315");
    EXPECT_EQ(table.Cellules[55][3], "25.53");  // 315 / 12.34
}

TEST(CalculHarmoniques, MidpointAxisRowsAndIsotrapezes)
{
    // Bodies 5 to 10 keep their base longitudes and may form midpoint rows of their own, which is
    // why the loop below filters on the couple A/B and on bodies C and D.
    TLongitudes t;
    t.l[1] = 100 * DegVersRad;
    t.l[2] = 140 * DegVersRad;        // midpoint 120°
    t.l[3] = 120.76 * DegVersRad;     // 0.76° from the midpoint
    t.l[4] = 300.76 * DegVersRad;     // 0.76° from the opposite point
    const auto lignes = ListeMiPoints(t.l, CalculerTableHarmoniques(t.l));
    int trouves = 0;
    for (const auto& l : lignes)
        if (l.Couple == "A/B" && (l.Corps == "C =" || l.Corps == "D =")) {
            ++trouves;
            // 0.76° is 45.6 minutes: the orb is cut to whole minutes, not rounded to 46. The body
            // near the midpoint and the one near the opposite point are both measured to the
            // closer end of the axis, so they show the same value.
            EXPECT_EQ(l.Orbe, " 00°45'");
        }
    EXPECT_EQ(trouves, 2);
    // The rows must come out ordered by couple. Equal neighbours are allowed, since several bodies
    // can stand on one axis.
    for (size_t i = 1; i < lignes.size(); ++i) EXPECT_LE(lignes[i - 1].Couple, lignes[i].Couple);

    // The midpoints of A/B and C/D are 0.4° apart, then 0.4° short of opposite (179.6°), then 0.6°
    // apart. The first two must be reported, with different aspect letters, and the third must
    // not, which places the limit between 0.4° and 0.6°.
    struct Cas {
        double ecart;
        const char* aspect;
    } cas[] = {{0.4, "m"}, {179.6, "u"}, {0.6, nullptr}};
    for (const Cas& c : cas) {
        double l[11];
        const double base[11] = {0, 10, 50, 200, 240, 0, 0, 0, 0, 0, 0};
        for (int p = 0; p <= 10; ++p) l[p] = base[p] * DegVersRad;
        // Bodies 5 to 10 spread where they make no isotrapeze with the first four.
        const double autres[6] = {71.3, 93.9, 157.2, 263.8, 301.7, 331.1};
        for (int p = 5; p <= 10; ++p) l[p] = autres[p - 5] * DegVersRad;
        // A/B midpoint 30°; C/D midpoint placed at 30° + ecart.
        l[3] = (10 + c.ecart) * DegVersRad;
        // Both ends of C/D move by the same amount, so the pair keeps its 40° width and its
        // midpoint moves by exactly ecart.
        l[4] = (50 + c.ecart) * DegVersRad;
        bool vu = false;
        for (const TIsoTrapeze& i : IsoTrapezes(l))
            if (i.Couple1 == "A/B" && i.Couple2 == "C/D") {
                vu = true;
                // A fatal assertion on purpose: in the 0.6° case the aspect is a null pointer, and
                // the test has to stop here before the next line compares a string with it.
                ASSERT_TRUE(c.aspect) << c.ecart;
                EXPECT_EQ(i.Aspect, c.aspect);
            }
        EXPECT_EQ(vu, c.aspect != nullptr) << c.ecart;
    }
}

TEST(CalculHarmoniques, AngularPlanetsStepsLabelsAndFirstAspect)
{
    TLongitudes t;
    // These put the Descendant at 20° and the IC at 290°. Body 4 is given as 380.1°, beyond a full
    // turn, so the distance has to be taken on the circle to find it 0.1° from the Descendant. The
    // bodies not at issue are at least 30° from every angle.
    const double asc = 200 * DegVersRad, mc = 110 * DegVersRad;
    t.l[3] = mc + 8 * DegVersRad;        // exactly 8°: angular
    t.l[4] = asc + 180.1 * DegVersRad;   // by the Descendant
    t.l[5] = mc + 8.01 * DegVersRad;     // not
    t.l[1] = 170 * DegVersRad, t.l[2] = 60 * DegVersRad, t.l[6] = 240 * DegVersRad, t.l[7] = 150 * DegVersRad, t.l[8] = 330 * DegVersRad;
    t.l[9] = 80 * DegVersRad, t.l[10] = 260 * DegVersRad;
    EXPECT_EQ(PlanetesAngulairesNatales(t.l, asc, mc), (std::set<int>{3, 4}));

    // Tag 1 adds one, 2 subtracts one, 3 doubles and 4 halves with the fraction dropped, so 7
    // gives 3. The result is held between 1 and 255: doubling 128 would give 256 and stops at 255,
    // and 1 stays at 1 when lowered or halved.
    struct Pas {
        int n, tag, attendu;
    } pas[] = {{1, 2, 1}, {1, 4, 1}, {1, 1, 2}, {7, 4, 3}, {255, 1, 255}, {128, 3, 255}, {200, 3, 255}, {2, 2, 1}};
    for (const Pas& p : pas) EXPECT_EQ(HarmoniqueApresBouton(p.n, p.tag), p.attendu) << p.n << " tag " << p.tag;

    // The label carries 360° divided by the harmonic, with seconds cut and not rounded: 360/7 is
    // 51°25'42.86", shown as 42". Zero seconds are left out, as for H16, and H100 shows its name
    // alone although 3°36' would be exact.
    EXPECT_EQ(LibelleHarmonique(1), "H1 360°");
    EXPECT_EQ(LibelleHarmonique(11), "H11  32°43'38\"");
    EXPECT_EQ(LibelleHarmonique(7), "H7  51°25'42\"");
    EXPECT_EQ(LibelleHarmonique(23), "H23  15°39'07\"");
    EXPECT_EQ(LibelleHarmonique(16), "H16  22°30'");
    EXPECT_EQ(LibelleHarmonique(100), "H100");

    double orbe = 0;
    EXPECT_EQ(AspectHarmonique(0, 11 * DegVersRad, orbe), 0);  // a conjunction within 12° wins first
    // 30.9° is 0.9° beyond the aspect of index 1, at 30°, and that excess is what comes back
    // through orbe. At 33° no aspect is in reach and the result is -1. The last case is 175°
    // apart, 5° short of an opposition, index 8.
    EXPECT_EQ(AspectHarmonique(0, 30.9 * DegVersRad, orbe), 1);
    EXPECT_NEAR(orbe, 0.9 * DegVersRad, 1e-9);
    EXPECT_EQ(AspectHarmonique(0, 33 * DegVersRad, orbe), -1);
    EXPECT_EQ(AspectHarmonique(350 * DegVersRad, 175 * DegVersRad, orbe), 8);
}

TEST(CalculHarmoniques, RoundAgeStepCrossesAriesOnTurnedLongitudes)
{
    // A natal Sun at 359°; the estimate finds the Sun at 0.5° moving 1° a day: the moment moves
    // back 1.5 days, not forward 358.5.
    const double jdNatal = 2450000.0;
    // Stands in for the ephemeris: whatever the date, it returns the same longitude and the same
    // daily motion, both in radians. The correction is then known exactly: 359 − 0.5 = 358.5°,
    // brought back to −1.5°, and divided by 1° a day.
    auto soleil = [](double, double& l, double& v) {
        l = 0.5 * DegVersRad;
        v = 1 * DegVersRad;
    };
    const double jd = MomentAgeRond(30, 0, jdNatal, 359 * DegVersRad, soleil);
    EXPECT_NEAR(jd - (30 * 365.242198 + jdNatal - 0.01), -1.5, 1e-9);
    const double plusUn = MomentAgeRond(30, 1, jdNatal, 359 * DegVersRad, soleil);
    EXPECT_NEAR(plusUn - jd, 365.242198, 1e-9);
    // The age divides by 365.2421988 days, while the moment above is estimated with 365.242198.
    // Over thirty years the two differ by about 6.6e-8 year, far above the tolerance, so
    // exchanging the constants would fail here. The last argument is added to the age: at birth
    // with 1, the age is 1.
    EXPECT_NEAR(AgeHarmoniqueEnDate(jdNatal + 30 * 365.2421988, jdNatal, 0), 30, 1e-12);
    EXPECT_NEAR(AgeHarmoniqueEnDate(jdNatal, jdNatal, 1), 1, 1e-12);
}

TEST(CalculHarmoniques, WheelsPageChoice)
{
    // The page needs exactly six wheels. Five chosen harmonics are completed by the age harmonic,
    // here 13; six leave no room for it and are kept as they are. Seven, or four plus the age
    // harmonic, cannot make six and give an empty list, which means refusal.
    EXPECT_EQ(HarmoniquesDesRoues({2, 4, 8, 3, 6}, true, 13), (std::vector<int>{2, 4, 8, 3, 6, 13}));
    EXPECT_EQ(HarmoniquesDesRoues({2, 4, 8, 3, 6, 9}, true, 13), (std::vector<int>{2, 4, 8, 3, 6, 9}));
    EXPECT_TRUE(HarmoniquesDesRoues({2, 4, 8, 3, 6, 9, 5}, false, 13).empty());
    EXPECT_TRUE(HarmoniquesDesRoues({2, 4, 8, 3}, true, 13).empty());
}

// --- The 1980 birth ----------------------------------------------------------------------------

// swetest -b1.1.1980 -ut12:00 -p0123456789 -fPl
const double Swetest1980[11] = {0, 280.2244310, 89.7362078, 268.7205028, 312.0137818, 164.0564325,
                                160.1889884, 176.9922216, 234.0715469, 260.9408787, 201.6143411};

// Runs each test on the 1980 birth and gives it ways to read what was drawn. One group of helpers
// opens the harmonic window and records its chart; the other prints the group window's page under
// a canvas spy and finds a cell in the recorded texts by its order or its place.
class FenetreHarmoniques : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        PointsAffiches.set(14);
        CalculerNatalEssai(FicheEssaiT1(), static_cast<float>(7 * DegVersRad));
        // Column 6 of Positions holds the natal longitudes in radians, checked here to one second
        // of arc. The assertion is fatal, and Google Test does not run a test's body after a fatal
        // failure in SetUp, so a wrong birth chart fails here and not in some distant expectation.
        for (int p = 1; p <= 10; ++p) ASSERT_NEAR(Positions[p][6] / DegVersRad, Swetest1980[p], 1.0 / 3600) << p;
        // Saved after the chart is computed and before any window opens, because the window
        // changes the set of displayed points while it is open and must put this one back on
        // closing.
        affichesAvant = PointsAffiches;
        nbAvant = NbPointsAffiches;
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down. Tests that never open it leave a
        // null pointer, which delete accepts.
        delete fenetre;
        FixtureCurie::TearDown();
    }
    TFormHarmonic* Ouvrir()
    {
        // The fixture owns the window through this single pointer. A test that opens a second one
        // must first delete the first and reset the pointer, or the first is lost.
        fenetre = CreerFenetrePretee<TFormHarmonic>();
        return fenetre;
    }
    static QString Cellule(const QTableWidget* g, int r, int c)
    {
        const auto* i = g->item(r, c);
        // A cell without an item and a cell with empty text both read as an empty string.
        return i ? i->text() : QString();
    }
    // The texts drawn on a recording surface of the window's chart at harmonic n.
    std::vector<TTrace> Traces(int n)
    {
        // Sets the harmonic directly, without the buttons or the list, then draws on a recorder.
        // Drawing also recomputes the harmonic positions, and some tests call this only for that
        // effect. The result includes polygons and ellipses as well as texts.
        fenetre->NumeroHarmonique = n;
        TCanvasEnregistreur enr(1366, 700);
        fenetre->DessinerThemeHarmonique(enr, 1366, 700);
        return enr.Traces;
    }
    // The texts of the group window's page as the user prints it, the radio `choix` chosen (0 the
    // table, 2 the anamorphoses), with the page's width.
    std::vector<TTrace> PageGroupes(int choix, int& largeur)
    {
        std::vector<TTrace> textes;
        // The spy sees the strokes of every canvas while it is installed. It holds references to a
        // local vector and to the caller's width, so it has to be removed before this method
        // returns.
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (t.Type != TTypeTrace::Texte) return;
            largeur = c.ClipRect().Width();
            textes.push_back(t);
        });
        SortiePdf("groupes.pdf");
        const std::unique_ptr<TFormGroupHarmon> groupes(CreerFenetrePretee<TFormGroupHarmon>());
        groupes->Choix[choix]->setChecked(true);
        QTest::mouseClick(groupes->Button1, Qt::LeftButton);
        InstallerEspionCanvas(nullptr);
        return textes;
    }
    // The table's cell of planet p (1 Sun .. 15) in harmonic h: the cells close the page, row by row.
    static std::string CelluleTableau(const std::vector<TTrace>& page, int p, int h)
    {
        const int j = static_cast<int>(std::find(HarmoniquesTableau, HarmoniquesTableau + 12, h) - HarmoniquesTableau);
        // The last 180 texts are the cells, twelve to a planet: planet 2 in the third column is
        // text 12 + 2 after the first cell. On a shorter page this unsigned subtraction would
        // wrap, so callers first assert that at least 15 × 12 texts exist.
        const size_t premiere = page.size() - 15 * 12;
        return page.at(premiere + static_cast<size_t>((p - 1) * 12 + j)).Texte.toStdString();
    }
    // The glyph in the anamorphoses' row of planets a/b under harmonic h (1 to 12, or 16); empty when
    // none: each glyph centred in its column, 14 columns over 0.9 of the page from 0.05 of it.
    static std::string CelluleAnamorphose(const std::vector<TTrace>& page, int largeur, int a, int b, int h)
    {
        // Bodies are lettered from A, so 1 and 6 give the label A/F. If no text matches it, the
        // answer is "(no row)", which a test expecting an empty cell cannot mistake for one.
        const QString ligne = CarAnsi(static_cast<unsigned char>('A' + a - 1)) + "/" +
                              CarAnsi(static_cast<unsigned char>('A' + b - 1));
        const auto etiquette = std::find_if(page.begin(), page.end(), [&](const TTrace& t) { return t.Texte == ligne; });
        if (etiquette == page.end()) return "(no row)";
        // On a page 2480 wide the margin is 124 and a column 159.4, so a glyph starting at x = 300
        // is at 1.1 columns and belongs to column 1. Column 0 is the label's, harmonics 1 to 12
        // have their own number, and 16 takes column 13.
        const double m = std::lround(0.05 * largeur), cw = 0.9 * largeur / 14;
        const int colonne = h == 16 ? 13 : h;
        // Relies on the drawing order: the glyphs of a row follow its label at the same height, so
        // the search ends at the first text with another y.
        for (auto t = etiquette + 1; t != page.end() && t->Points[0].y() == etiquette->Points[0].y(); ++t)
            if (static_cast<int>(std::floor((t->Points[0].x() - m) / cw)) == colonne) return t->Texte.toStdString();
        return {};
    }
    TEnsembleOctets affichesAvant;
    uint8_t nbAvant = 0;
    TFormHarmonic* fenetre = nullptr;
};

TEST_F(FenetreHarmoniques, CaptionAngularPlanetsAndHarmonicLabels)
{
    Ouvrir();
    EXPECT_TRUE(fenetre->windowTitle().endsWith(QString::fromUtf8("\\ Thème harmonique H1 ( 360°00'00\" )")))
        << fenetre->windowTitle().toStdString();
    // The Sun and Pluto stand within 8° of the natal angles, whatever the harmonic.
    for (int n : {1, 2, 5, 9}) {
        SCOPED_TRACE(n);
        const auto traces = Traces(n);
        QString glyphes;
        // The first pass finds the height of the heading, the second collects the symbol-font
        // texts at that height. Starting from -1 lets the assertion tell a missing heading from an
        // empty list of planets.
        int yLigne = -1;
        for (const TTrace& t : traces)
            if (t.Type == TTypeTrace::Texte && t.Texte == QString::fromUtf8("Planètes angulaires : ")) yLigne = t.Points[0].y();
        ASSERT_GE(yLigne, 0);
        for (const TTrace& t : traces)
            if (t.Type == TTypeTrace::Texte && t.Points[0].y() == yLigne && t.Font.Name == QString::fromStdString(NomPoliceSymboles))
                glyphes += t.Texte;
        EXPECT_EQ(glyphes, QStringLiteral("AJ"));
    }
    // The Sun is at 280.2244°. Twice that is 560.4489°, or 200.4489° on the circle: 20°26' into
    // its sign. Five times is 1401.1222°, or 321.1222°: 21°07'. Minutes are cut, not rounded.
    struct Cas {
        int n;
        const char* soleil;
    } cas[] = {{2, "20°26"}, {5, "21°07"}};
    for (const Cas& c : cas) {
        // Called for its effect on Positions: column 1 then holds the longitudes of this harmonic.
        Traces(c.n);
        EXPECT_EQ(FormaterDegreDansSigne(Positions[1][1]), c.soleil);
        bool dessine = false;
        for (const TTrace& t : Traces(c.n)) dessine |= t.Type == TTypeTrace::Texte && t.Texte == QString::fromUtf8(c.soleil);
        EXPECT_TRUE(dessine) << c.n;
    }
}

TEST_F(FenetreHarmoniques, StepButtonsAndTheDescendantAndICOnlyForOddHarmonics)
{
    Ouvrir();
    fenetre->BtnMoins1->click();
    EXPECT_EQ(fenetre->NumeroHarmonique, 1);
    fenetre->BtnDiviseParDeux->click();
    EXPECT_EQ(fenetre->NumeroHarmonique, 1);
    fenetre->BtnPlus1->click();
    EXPECT_EQ(fenetre->NumeroHarmonique, 2);
    // The list starts at harmonic 1, so its index is one less than the harmonic.
    EXPECT_EQ(fenetre->ComboBoxHarmonic->currentIndex(), 1);
    fenetre->NumeroHarmonique = 7;
    fenetre->BtnDiviseParDeux->click();
    EXPECT_EQ(fenetre->NumeroHarmonique, 3);

    // Opposite angles are 180° apart, and a harmonic multiplies that distance. For n = 2 it
    // becomes 360°, so the Descendant falls on the Ascendant and the IC on the MC and neither is
    // marked apart; for n = 3 it is 540°, again opposite. Hence one dart and one circle when n is
    // odd, none when it is even.
    for (int n : {1, 2, 3, 4}) {
        const auto traces = Traces(n);
        const int rp = static_cast<int>(std::lround(0.95 * 1.4 * fenetre->r2));
        // Read after the draw, so that the starting angle, the centre and the radius belong to
        // harmonic n. The dart is recognised by its tip, computed here at half a turn from the
        // Ascendant.
        const double dsc = fenetre->AngleDepart + Positions[11][1] + M_PI;
        const QPoint pointeDsc = PointRoue(fenetre->xc, fenetre->yc, 0.92 * rp, dsc);
        int fleches = 0, cercles = 0;
        for (const TTrace& t : traces) {
            if (t.Type == TTypeTrace::Polygone && t.Points.size() == 4 && t.Points[0] == pointeDsc) ++fleches;
            if (t.Type == TTypeTrace::Ellipse && t.Boite.Width() == 15) ++cercles;
        }
        EXPECT_EQ(fleches, n % 2) << n;
        EXPECT_EQ(cercles, n % 2) << n;
    }
}

// The digit keys choose the harmonic wherever the focus is, the harmonic list's included; the
// harmonic-age panel's date field keeps the digits typed into it.
TEST_F(FenetreHarmoniques, DigitKeysActWhereverTheFocusIs)
{
    Ouvrir();
    fenetre->activateWindow();
    QApplication::processEvents();
    // The application may report no focus widget when the window has not been activated; the
    // window's own focus widget then serves as the target.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre->focusWidget();
    ASSERT_NE(focus, nullptr);
    // sendEvent delivers the key before it returns, so the harmonic can be read on the next line,
    // and it takes no ownership, so the event can live on the stack.
    auto touche = [](QWidget* w, Qt::Key k, const QString& texte) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texte);
        QApplication::sendEvent(w, &e);
    };
    touche(focus, Qt::Key_5, "5");
    EXPECT_EQ(fenetre->NumeroHarmonique, 5) << focus->metaObject()->className();
    EXPECT_EQ(fenetre->ComboBoxHarmonic->currentIndex(), 4);
    touche(fenetre->BtnPlus1, Qt::Key_7, "7");
    EXPECT_EQ(fenetre->NumeroHarmonique, 7);
    // A combo box normally uses typed characters to search its own entries, so this is the widget
    // most likely to swallow a digit.
    touche(fenetre->ComboBoxHarmonic, Qt::Key_2, "2");
    EXPECT_EQ(fenetre->NumeroHarmonique, 2);
    EXPECT_EQ(fenetre->ComboBoxHarmonic->currentIndex(), 1);

    fenetre->BitBtnAge->click();
    // The cursor is put at the start so that the typed 9 becomes the first character of the date.
    // The harmonic must stay at the 2 chosen just before.
    fenetre->MaskEditDate->setCursorPosition(0);
    touche(fenetre->MaskEditDate, Qt::Key_9, "9");
    EXPECT_EQ(fenetre->NumeroHarmonique, 2);
    EXPECT_TRUE(fenetre->MaskEditDate->text().startsWith(QLatin1Char('9'))) << fenetre->MaskEditDate->text().toStdString();
}

TEST_F(FenetreHarmoniques, TableOfHarmonicsAndMidpointRows)
{
    Ouvrir();
    fenetre->Button1->click();
    EXPECT_EQ(fenetre->Button1->text(), QStringLiteral("Cacher la table"));
    EXPECT_FALSE(fenetre->GridTAH->isHidden());
    // Every column of the two tables is seen without scrolling sideways.
    for (const QTableWidget* g : {fenetre->GridTAH, fenetre->GridIsoTrap}) {
        int largeur = 0;
        for (int c = 0; c < g->columnCount(); ++c) largeur += g->columnWidth(c);
        EXPECT_LE(largeur, g->width() - 2 * g->frameWidth() - 20) << g->objectName().toStdString();
    }
    // Row 0 is the Sun and Moon, 190.488° apart. Seventeen times that is 3238.30°, 1.70° short of
    // nine full turns and so within the 2° of grade t; no other harmonic of the table comes near
    // enough to fill a cell.
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(Cellule(fenetre->GridTAH, 0, c), c == 8 ? "17t" : "") << c;
    for (int c = 1; c <= 12; ++c) {
        // The score is the family's count divided by its average. The averages are indexed from 0
        // while the columns start at 1.
        const double score = Cellule(fenetre->GridTAH, 54, c).toInt() / static_cast<double>(MoyennesFamilles[c - 1]);
        EXPECT_EQ(Cellule(fenetre->GridTAH, 55, c), QString::number(score, 'f', 2)) << c;
    }
    ASSERT_EQ(fenetre->GridMP->rowCount(), 2);
    EXPECT_EQ(Cellule(fenetre->GridMP, 0, 0), "B =");
    EXPECT_EQ(Cellule(fenetre->GridMP, 0, 1), "A/I");
    EXPECT_EQ(Cellule(fenetre->GridMP, 0, 2), QString::fromUtf8(" 00°50'"));
    EXPECT_EQ(Cellule(fenetre->GridMP, 1, 0), "J =");
    EXPECT_EQ(Cellule(fenetre->GridMP, 1, 1), "B/D");
    EXPECT_EQ(Cellule(fenetre->GridMP, 1, 2), QString::fromUtf8(" 00°44'"));
    fenetre->Button1->click();
    EXPECT_EQ(fenetre->Button1->text(), QStringLiteral("Table des harmoniques"));
}

TEST_F(FenetreHarmoniques, ClosingPutsTheChartStateBack)
{
    Ouvrir();
    EXPECT_EQ(NbPointsAffiches, 10);
    fenetre->BtnPlus1->click();
    // The harmonic chart is written over column 1, while column 6 keeps the natal longitudes it is
    // computed from.
    EXPECT_NE(Positions[1][1], Positions[1][6]);
    fenetre->close();
    EXPECT_EQ(PointsAffiches, affichesAvant);
    EXPECT_EQ(NbPointsAffiches, nbAvant);
    // The next command recomputes the chart and finds the natal positions.
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    EXPECT_NEAR(Positions[1][1] / DegVersRad, Swetest1980[1], 1.0 / 3600);
}

TEST_F(FenetreHarmoniques, HarmonicAgeByDateAndByRoundAge)
{
    Ouvrir();
    QTest::mouseClick(fenetre->BitBtnAge, Qt::LeftButton);
    EXPECT_TRUE(fenetre->Panel2->isVisible());
    // Redraws the age chart on a recorder from the window's current moment and age, and returns
    // its heading, or an empty string if none was drawn.
    auto titre = [this] {
        TCanvasEnregistreur enr(1366, 700);
        fenetre->ThemeHarmoniqueAge(enr, fenetre->JourJulienAge, fenetre->AgeHarmonique, false, 1366, 700);
        for (const TTrace& t : enr.Traces)
            if (t.Type == TTypeTrace::Texte && t.Texte.startsWith(QString::fromUtf8("Harmonique-âge pour"))) return t.Texte;
        return QString();
    };
    fenetre->MaskEditDate->setText("01.01.2010");
    fenetre->MaskEditHeure->setText("12h00");
    fenetre->EditZone->setText("0");
    fenetre->BitBtn2->click();
    EXPECT_TRUE(fenetre->ModeHarmoniqueAge);
    // From noon on 1 January 1980 to noon on 1 January 2010 there are 10958 days; divided by
    // 365.2421988 they make 30.00201 years. The zone is 0, so the typed hour is universal time.
    EXPECT_EQ(titre(), QString::fromUtf8("Harmonique-âge pour 30.00201 ans"));

    fenetre->CheckBoxAgeRond->setChecked(true);
    fenetre->SpinEdit1->setValue(30);
    fenetre->BitBtn2->click();
    // With a round age, validating rewrites the date and hour itself. Thirty years are about
    // 10957.27 days, a little less than the 10958 that lead to noon on 1 January, so the moment
    // falls on the evening before.
    EXPECT_EQ(fenetre->MaskEditDate->text(), "31.12.2009");
    EXPECT_EQ(fenetre->MaskEditHeure->text(), "18h40");
    EXPECT_EQ(titre(), QString::fromUtf8("Harmonique-âge pour 30.00000 ans"));
    const double trente = fenetre->JourJulienAge;
    fenetre->CheckBoxAgePlus1->setChecked(true);
    fenetre->BitBtn2->click();
    EXPECT_NEAR(fenetre->JourJulienAge - trente, 365.24, 0.1);
    EXPECT_EQ(titre(), QString::fromUtf8("Harmonique-âge pour 29.00000 ans"));
}

// "Now" writes the machine's clock time with the machine's zone beside it, not beside a zone typed
// since: the date, time and zone fields give the current instant, to the minute.
TEST_F(FenetreHarmoniques, NowGivesTheCurrentInstantWhateverZoneWasTyped)
{
    Ouvrir();
    for (const char* zone : {"America/New_York", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        TZoneMachineEssai machine(zone);
        fenetre->EditZone->setText("0");
        const double avant = std::floor(QDateTime::currentMSecsSinceEpoch() / 1000.0);
        fenetre->BitBtn1->click();
        const double apres = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        const std::string date = fenetre->MaskEditDate->text().toStdString();
        const std::string heure = fenetre->MaskEditHeure->text().toStdString();
        double fuseau = 0;
        ASSERT_TRUE(LireFuseauHeures(fenetre->EditZone->text().toStdString(), fuseau)) << fenetre->EditZone->text().toStdString();
        // Rebuilds the instant from the three fields: the zone is subtracted from the local hour,
        // so 12h00 with a zone of 5.5 is 6.5 hours universal time, and the result is passed as a
        // fraction of a day.
        const double jd = DateVersJd(std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)), std::stoi(date.substr(6, 4)),
                                     (std::stoi(heure.substr(0, 2)) + std::stoi(heure.substr(3, 2)) / 60.0 - fuseau) / 24);
        // 2440587.5 is the Julian day of the Unix epoch, so this gives seconds comparable with the
        // machine's clock.
        const double propose = (jd - 2440587.5) * 86400;
        // The hour field has no seconds, so the proposed instant may be up to a minute early but
        // never late. The extra 0.01 s absorbs the rounding of a Julian day held in a double.
        EXPECT_GE(propose, avant - 60 - 0.01);
        EXPECT_LE(propose, apres + 0.01);
    }
}

TEST_F(FenetreHarmoniques, BadAgeFieldsStopWithAMessageAndDrawNothing)
{
    Ouvrir();
    QTest::mouseClick(fenetre->BitBtnAge, Qt::LeftButton);
    fenetre->MaskEditDate->setText("  .01.2010");
    fenetre->MaskEditHeure->setText("12h00");
    fenetre->BitBtn2->click();
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres().back().texte, "Date : .01.2010 : date incorrecte");
    EXPECT_FALSE(fenetre->ModeHarmoniqueAge);
    // The panel stays open after a refusal, so the entry can be corrected in place.
    EXPECT_FALSE(fenetre->Panel2->isHidden());
    // Emptied so that the next check cannot be satisfied by the message about the date.
    EffacerMessagesEnregistres();
    fenetre->MaskEditDate->setText("01.01.2010");
    fenetre->MaskEditHeure->setText("  h00");
    fenetre->BitBtn2->click();
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_NE(MessagesEnregistres().back().texte.find("Heure"), std::string::npos);
    EXPECT_FALSE(fenetre->ModeHarmoniqueAge);
}

TEST_F(FenetreHarmoniques, GroupTableCellsOfTheBirth)
{
    int largeur = 0;
    const std::vector<TTrace> tableau = PageGroupes(0, largeur);
    ASSERT_GE(tableau.size(), 15u * 12);
    // The letter is the sign, counted from a. The Sun doubled is at 200.449°, the seventh sign:
    // 20g26. The Moon tripled is at 269.209°, the ninth: 29i12.
    EXPECT_EQ(CelluleTableau(tableau, 1, 2), "20g26");
    EXPECT_EQ(CelluleTableau(tableau, 2, 3), "29i12");
    // Anamorphoses, Sun/Moon (row A/F is Sun/Jupiter): trine in H1, conjunction in H3.
    const std::vector<TTrace> anamorphoses = PageGroupes(2, largeur);
    // The Sun and Jupiter are 120.035° apart, a trine, code 186 + 5. Tripled, the distance is
    // 360.106°, a conjunction, code 186.
    EXPECT_EQ(CelluleAnamorphose(anamorphoses, largeur, 1, 6, 1), CarAnsi(186 + 5).toStdString());
    EXPECT_EQ(CelluleAnamorphose(anamorphoses, largeur, 1, 6, 3), CarAnsi(186).toStdString());
}

// A longitude's cell in each harmonic, and a pair's conjunction within the 2° orb as the harmonic
// multiplies their distance, on a chart whose points the test places.
TEST_F(FenetreHarmoniques, GroupPagesOfPlacedPoints)
{
    int largeur = 0;
    // The page is computed from the natal column, so overwriting it moves the body. Twice 200° is
    // 400°, or 40°: 10° of the second sign, 10b00.
    Positions[1][6] = 200 * DegVersRad;
    const std::vector<TTrace> tableau = PageGroupes(0, largeur);
    ASSERT_GE(tableau.size(), 15u * 12);
    EXPECT_EQ(CelluleTableau(tableau, 1, 2), "10b00");
    EXPECT_EQ(CelluleTableau(tableau, 1, 1), "20g00");

    // Bodies 1 and 2 are 0.45° apart: harmonic 4 makes that 1.8°, still inside 2°, and harmonic 5
    // makes 2.25°, outside. Bodies 1 and 3 are 72° apart, which gives no glyph in harmonic 1 and a
    // full 360° in harmonic 5.
    Positions[1][6] = 10 * DegVersRad;
    Positions[2][6] = 10.45 * DegVersRad;
    Positions[3][6] = 82 * DegVersRad;
    const std::vector<TTrace> page = PageGroupes(2, largeur);
    const std::string conj = CarAnsi(186).toStdString();
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(CelluleAnamorphose(page, largeur, 1, 2, h), conj) << h;
    for (int h : {5, 8, 16}) EXPECT_EQ(CelluleAnamorphose(page, largeur, 1, 2, h), "") << h;
    EXPECT_EQ(CelluleAnamorphose(page, largeur, 1, 3, 1), "");
    EXPECT_EQ(CelluleAnamorphose(page, largeur, 1, 3, 5), conj);
}

TEST_F(FenetreHarmoniques, PrintedHarmonicPageAndGroupMessage)
{
    Ouvrir();
    fenetre->NumeroHarmonique = 5;
    fenetre->AdapterThemeHarmonique();
    const auto pdf = SortiePdf("h5.pdf");
    fenetre->BitBtnImprimer->click();
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Thème harmonique H5 ( 72°00'00\" )"), std::string::npos) << texte;
    EXPECT_NE(Outil("pdfinfo", pdf).find("Pages:           1"), std::string::npos);

    auto groupes = CreerFenetrePretee<TFormGroupHarmon>();
    groupes->Choix[1]->setChecked(true);
    groupes->CheckBoxes[7]->setChecked(true);  // a seventh harmonic
    QTest::mouseClick(groupes->Button1, Qt::LeftButton);
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres().back().texte, "Le nombre d'harmoniques choisis doit être égal à 6");
    groupes->CheckBoxes[7]->setChecked(false);
    QTest::mouseClick(groupes->Button1, Qt::LeftButton);
    // The chosen harmonics occupy slots 1 to 6, so the copied range starts at + 1 and ends before
    // + 7.
    EXPECT_EQ(std::vector<int>(groupes->HarmoniquesChoisis + 1, groupes->HarmoniquesChoisis + 7),
              (std::vector<int>{2, 4, 8, 3, 6, 9}));
    delete groupes;
}

TEST_F(FenetreHarmoniques, AriesOnTheLeftAndHousesChangeTheScreenNotThePrintedPage)
{
    Ouvrir();
    fenetre->NumeroHarmonique = 3;
    fenetre->AdapterThemeHarmonique();
    auto imprimer = [this](const char* nom) {
        const auto pdf = SortiePdf(nom);
        fenetre->BitBtnImprimer->click();
        return ImagePagePdf(pdf, 30);
    };
    const QImage page = imprimer("avant.pdf");
    ASSERT_FALSE(page.isNull());
    struct Cas {
        const char* nom;
        QAction* TFormHarmonic::*choix;
    } cas[] = {{"Bélier à gauche", &TFormHarmonic::BelierGauche}, {"Avec maisons", &TFormHarmonic::Avecmaisons1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A separate copy, so that the redraw triggered below cannot alter the picture it is
        // compared with.
        const QImage ecran = fenetre->Image1->Picture().copy();
        (fenetre->*c.choix)->trigger();
        EXPECT_TRUE((fenetre->*c.choix)->isChecked());
        EXPECT_NE(fenetre->Image1->Picture(), ecran);
        // Nothing unticks the first option, so the second print is made with both on and still has
        // to equal the page printed before either was chosen.
        EXPECT_TRUE(imprimer("apres.pdf") == page) << "the printed page changed";
    }
}

TEST_F(FenetreHarmoniques, GroupWheelsMarkCuspsAndAnglesOnlyForAChartWithHouses)
{
    // swetest -b1.1.1980 -ut12:00 -house2.35,48.8667,P: the intermediate cusps.
    const double cuspides[13] = {0, 26.4817620, 61.6547140, 83.0960056, 0, 122.3474253, 152.4220748,
                                 0, 241.6547140, 263.0960056, 0, 302.3474253, 332.4220748};
    const std::unique_ptr<TFormGroupHarmon> groupesPretes(CreerFenetrePretee<TFormGroupHarmon>());
    TFormGroupHarmon& groupes = *groupesPretes;
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((groupes.geometry().center() - zone.center()).manhattanLength(), 8);
    const int six[6] = {2, 4, 8, 3, 6, 9};
    // The choice is written straight into slots 1 to 6, since the wheels are drawn here without
    // going through the button.
    for (int k = 1; k <= 6; ++k) groupes.HarmoniquesChoisis[k] = six[k - 1];
    const int PW = 2480, PH = 3508;
    // The wheels stand two across and three down in square cells. With fh = 3367.68, A is 2245.12,
    // so a cell is A / 2 = fh / 3 = 1122.56. The IC circle is recognised by its width, 0.06 ×
    // 0.135 × A, rounded to 18.
    const double fh = 0.96 * PH, A = 2 * fh / 3;
    const int mm = static_cast<int>(std::lround(0.06 * 0.135 * A));
    // Triangles on the cusps, angle darts (natal Ascendant and Descendant, harmonic Ascendant
    // only), IC circles (natal only) per page of six wheels.
    struct Cas {
        uint8_t systeme;
        int triangles, fleches, cercles;
    } cas[] = {{1, 48, 18, 6}, {4, 0, 18, 6}, {0, 0, 0, 0}};
    // Per wheel, system 1 gives eight triangles, three darts and one circle, hence 48, 18 and 6.
    // System 4 keeps the angles but has no intermediate cusps to mark, and 0 has no houses, so it
    // marks nothing.
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.systeme));
        SystemeMaisons = c.systeme;
        TCanvasEnregistreur enr(PW, PH);
        enr.Imprimante = true;
        groupes.DessinerRoues(enr, PW, PH);
        std::vector<const TTrace*> triangles;
        int fleches = 0, cercles = 0;
        for (const TTrace* t : enr.DuType(TTypeTrace::Polygone)) {
            if (t->Points.size() == 3) triangles.push_back(t);
            if (t->Points.size() == 4) ++fleches;
        }
        for (const TTrace* t : enr.DuType(TTypeTrace::Ellipse)) cercles += t->Boite.Width() == mm;
        EXPECT_EQ(static_cast<int>(triangles.size()), c.triangles);
        EXPECT_EQ(fleches, c.fleches);
        EXPECT_EQ(cercles, c.cercles);
        // The other systems draw no triangles, and the part below would index an empty list.
        if (c.systeme != 1) continue;
        // The first wheel's triangles point at the natal cusps, the Ascendant on the left.
        const int B = static_cast<int>(std::lround((PW - A) / 2));
        const int D = static_cast<int>(std::lround((PH - fh) / 2 + 0.02 * fh));
        const int X = static_cast<int>(std::lround(B + A / 4)), Y = static_cast<int>(std::lround(D + fh / 6));
        // Turns the wheel so that the natal Ascendant, cusp 1, lands at the angle π, which is the
        // left.
        const double S = M_PI - cuspides[1] * DegVersRad;
        int i = 0;
        // The first eight triangles belong to the first wheel and come in cusp order, angles
        // skipped. Two pixels of tolerance cover the rounding of centre and tip.
        for (int k : {2, 3, 5, 6, 8, 9, 11, 12}) {
            const QPoint attendu = PointRoue(X, Y, 0.111 * A, S + cuspides[k] * DegVersRad);
            const QPoint pointe = triangles[i++]->Points[0];
            EXPECT_LE((pointe - attendu).manhattanLength(), 2) << k;
        }
    }
}

// The printed page of six wheels: every glyph, retrograde mark and degree label on paper clears
// the others, though the wheels are small and the chart's own spread was made for a large one.
TEST_F(FenetreHarmoniques, GroupWheelsPrintNoTextOverAnother)
{
    struct Encre {
        QString texte;
        QRect boite;
    };
    std::vector<Encre> textes;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        // Blank texts leave no ink, and the box computed below holds only for upright text, so
        // rotated ones are left out.
        if (t.Type != TTypeTrace::Texte || t.Texte.trimmed().isEmpty() || t.Font.Orientation != 0) return;
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        // The tight rectangle is relative to the baseline, while the recorded point is the top of
        // the text, so the font's ascent is added to bring the box onto the page.
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        textes.push_back({t.Texte, encre});
    });
    SortiePdf("groupes.pdf");
    const std::unique_ptr<TFormGroupHarmon> groupesPretes(CreerFenetrePretee<TFormGroupHarmon>());
    TFormGroupHarmon& groupes = *groupesPretes;
    groupes.Choix[1]->setChecked(true);
    QTest::mouseClick(groupes.Button1, Qt::LeftButton);
    InstallerEspionCanvas(nullptr);
    // Without this, a page that drew nothing would pass for lack of anything to collide.
    ASSERT_GT(textes.size(), 100u);
    std::vector<std::string> collisions;
    for (size_t i = 0; i < textes.size(); ++i)
        for (size_t j = i + 1; j < textes.size(); ++j) {
            const QRect commun = textes[i].boite & textes[j].boite;
            // Both sides of the overlap must reach two pixels, so boxes that merely touch or share
            // a one-pixel edge do not count.
            if (commun.width() >= 2 && commun.height() >= 2)
                collisions.push_back(textes[i].texte.toStdString() + " over " + textes[j].texte.toStdString());
        }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(collisions.empty()) << collisions.size() << " collisions, first: " << collisions.front();
}

// The harmonic-age panel lies whole on the picture, its caption and "Annuler" included, on a
// laptop's desktop as on a large one.
TEST_F(FenetreHarmoniques, HarmonicAgePanelLiesWholeOnTheWindow)
{
    for (const QRect& zone : {QRect(0, 0, 1366, 728), QRect(0, 0, 1920, 1040)}) {
        // The desktop size is set before the window opens, so that the window and its panel are
        // laid out for it.
        ForcerZoneBureau(zone);
        Ouvrir();
        QTest::mouseClick(fenetre->BitBtnAge, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(fenetre->Panel2->isVisible());
        QWidget* parent = fenetre->Panel2->parentWidget();
        EXPECT_TRUE(parent->rect().contains(fenetre->Panel2->geometry()))
            << zone.width() << ": " << fenetre->Panel2->x() << " " << fenetre->Panel2->width() << " in "
            << parent->width();
        for (QWidget* w : fenetre->Panel2->findChildren<QWidget*>())
            if (w->isVisibleTo(fenetre->Panel2)) {
                EXPECT_TRUE(fenetre->Panel2->rect().contains(w->geometry())) << zone.width();
            }
        // Each desktop size gets a fresh window. The pointer is reset so that TearDown does not
        // delete the same window again.
        delete fenetre;
        fenetre = nullptr;
    }
    ForcerZoneBureau(QRect());
}

}  // namespace
