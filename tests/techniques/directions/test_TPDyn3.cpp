// The Duzeve and other directions bi-wheel on the spring equinox of 2000: the solar key against
// the right ascension worked by hand, the progressed planets and the transits of the day against
// swetest, the MC of each method, the age panel's refusal and the year buttons, the minutes of
// the aspect grid on hand-placed points, the grid of the mode in force after a recomputation and
// the orb line of the printed page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/SweTest.h"
#include "data/EnterData.h"
#include "techniques/directions/FixtureDirections.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "techniques/directions/TPDyn3.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/TextePdf.h"

namespace {
class TPDyn3Test : public FixtureDirections {
protected:
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureDirections::TearDown();
    }
    // As the menu command leaves the state: the chart at 8.5°, kept as the reference.
    TFormTPDyn3* Ouvrir(const TFicheClient* fiche = nullptr)
    {
        // The window closed puts back the chart it found: gone before the next chart is computed.
        delete fenetre;
        fenetre = nullptr;
        OuvrirTheme(8.5);
        if (fiche) {
            FicheCourante = *fiche;
            CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
            CopierRadix();
        }
        for (int n = 1; n <= NbAspects; ++n) AspectsActifs[n] = n <= 14 ? 'o' : 'n';
        fenetre = qobject_cast<TFormTPDyn3*>(CreerFenetrePretee("TFormTPDyn3", nullptr));
        return fenetre;
    }
    // The age panel opened from its button, the kind of age ticked, the value typed, "Ok" pressed.
    void PanneauAge(int cle, const QString& valeur)
    {
        QTest::mouseClick(fenetre->BitBtnAgeAnneeDate, Qt::LeftButton);
        fenetre->RadioGroupProgressions->button(cle)->click();
        if (cle == 0) fenetre->SpinEdit1->setValue(valeur.toInt());
        if (cle == 1) fenetre->SpinEdit2->setValue(valeur.toInt());
        if (cle == 2) TFormEnterData::DefinirTexteMasque(fenetre->MaskEdit1, valeur);
        QTest::mouseClick(fenetre->BitBtn3, Qt::LeftButton);
    }
    void ChoisirMethode(int m)
    {
        QTest::mouseClick(fenetre->BtnClrMethode, Qt::LeftButton);
        fenetre->RadioGroupMethode->button(m)->click();
        QTest::mouseClick(fenetre->BitBtnOKMethode, Qt::LeftButton);
    }
    // The orb `index` chosen in its list from the keyboard, one line at a time.
    void ChoisirOrbe(int index) { EXPECT_TRUE(ChoisirAuClavier(fenetre->ComboBox1, index)); }
    // "DD°MM'SS"" in seconds of arc.
    static double Secondes(const QString& t)
    {
        const QStringList p = t.trimmed().split(QRegularExpression("[°'\"]"), Qt::SkipEmptyParts);
        const double s = p[0].toInt() * 3600.0 + p[1].toInt() * 60 + p[2].toInt();
        return t.trimmed().startsWith('-') ? -std::fabs(s) : s;
    }
    // The texts written in column i, row j of the window's grid (a glyph, then its minutes).
    QStringList Case(const TCanvasEnregistreur& c, int i, int j) const
    {
        const TFormTPDyn3& f = *fenetre;
        QStringList t;
        const TTrace* glyphe = nullptr;
        for (const TTrace* x : c.DuType(TTypeTrace::Texte)) {
            const QPoint p = x->Points[0];
            if (p.x() < f.gx + (i - 1) * f.c0 || p.x() >= f.gx + i * f.c0) continue;
            if (p.y() >= f.gy + (j - 1) * f.Cell - f.Cell / 2 && p.y() < f.gy + j * f.Cell - f.Cell / 2 &&
                x->Font.Name == "Vespra S")
                glyphe = x;
        }
        if (!glyphe) return t;
        t << glyphe->Texte;
        const TTrace* minutes = nullptr;
        for (const TTrace* x : c.DuType(TTypeTrace::Texte))
            if (x->Points[0].x() == glyphe->Points[0].x() && x->Points[0].y() > glyphe->Points[0].y() &&
                (!minutes || x->Points[0].y() < minutes->Points[0].y()))
                minutes = x;
        if (minutes) t << minutes->Texte;
        return t;
    }
    static std::string TexteDuPdf(const std::filesystem::path& pdf)
    {
        return TextePdf(pdf);
    }
    TFormTPDyn3* fenetre = nullptr;
};

const TFicheClient Solstice{"Solstice,Test", "", "21/06/2000", "12h00m00", "Greenwich", "51.29", "000.00", "0", ""};

TEST_F(TPDyn3Test, SolarKeyIsTheRightAscensionOverTheSunsDegree)
{
    // tan a = cos e tan l with e = 23.4393°: over 359°-360° the right ascension grows by
    // 0°55'03", over 90°-91° by 1°05'24".
    struct Cas { const TFicheClient* fiche; int degreSoleil; double secondes; } cas[] = {
        {nullptr, 359, 55 * 60 + 3}, {&Solstice, 90, 3600 + 5 * 60 + 24}};
    for (const Cas& k : cas) {
        ASSERT_NE(Ouvrir(k.fiche), nullptr);
        ASSERT_EQ(static_cast<int>(Positions[1][6] / DegVersRad), k.degreSoleil);
        EXPECT_NEAR(Secondes(fenetre->LabelEditClef->text()), k.secondes, 1.0) << k.degreSoleil;
        EXPECT_NEAR(fenetre->Cle / DegVersRad * 3600, k.secondes, 1.0);
    }
}

TEST_F(TPDyn3Test, ProgressedPlanetsAreThoseOfADayAYear)
{
    ASSERT_NE(Ouvrir(), nullptr);
    PanneauAge(0, "24");
    // 24 days after 20 March 2000 at 7h35 UT.
    const auto attendu = swetest::Executer("-b13.4.2000 -ut7:35 -p0123456789 -fPl");
    ASSERT_EQ(attendu.size(), 10u);
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(std::remainder(Positions[p][1] / DegVersRad - attendu[p - 1][0], 360) * 3600, 0, 1.0) << p;
    // The speeds stay those of the progressed day, not those of the transits listed after it
    // (the Moon's alone tells the two days apart: over 13°/day against about 12° to 14°).
    const auto vitesses = swetest::Executer("-b13.4.2000 -ut7:35 -p0123456789 -fPs");
    ASSERT_EQ(vitesses.size(), 10u);
    for (int p = 1; p <= 10; ++p) EXPECT_NEAR(Positions[p][3] / DegVersRad, vitesses[p - 1][0], 1e-4) << p;
    EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8("Test Equinoxe \\ Progressions à l'âge de : 24.00 ans"));
    EXPECT_EQ(fenetre->DateAge, "20.03.2024");
}

TEST_F(TPDyn3Test, EachMethodMovesTheMidheavenByItsOwnYearlyStep)
{
    ASSERT_NE(Ouvrir(), nullptr);
    const double mcNatal = Positions[12][6];
    const double e = fenetre->ObliquiteNatale * DegVersRad;
    auto ascensionDroite = [e](double l) {
        double a = std::atan(std::cos(e) * std::tan(l));
        if (std::cos(l) < 0) a += M_PI;
        return NormaliserAngle(a);
    };
    const double armcNatal = ascensionDroite(mcNatal);
    // The true progressed chart at 30: the houses of 19 April 2000 at 7h35 UT at the birthplace
    // (51°29' N, 0°).
    const auto maisons = swetest::Executer("-b19.4.2000 -ut7:35 -p -house0,51.483333,P -fPl");
    ASSERT_GE(maisons.size(), 14u);
    const double mcProgresse = maisons[13][0], armcProgresse = maisons[14][0];
    struct Cas { int methode; const char* titre; double pasAnnuel; } cas[] = {
        {0, "Horoscope vrai", 0}, {1, "Interpolation sur M.C.", 1}, {2, "Duzeve", (55 * 60 + 3) / 3600.0}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.methode);
        ChoisirMethode(k.methode);
        EXPECT_EQ(fenetre->TitreMethode, k.titre);
        // At the birth every method has the natal MC.
        fenetre->MomentPourAge(0);
        fenetre->DateTextToJd();
        EXPECT_NEAR(std::remainder(Positions[12][1] - mcNatal, 2 * M_PI) / DegVersRad * 3600, 0, 1.0);
        // At 30: the houses of the progressed moment, or one degree a year of right ascension,
        // or 30 solar keys of 0°55'03".
        fenetre->MomentPourAge(30);
        fenetre->DateTextToJd();
        if (k.methode == 0)
            EXPECT_NEAR(std::remainder(Positions[12][1] / DegVersRad - mcProgresse, 360) * 3600, 0, 1.0);
        else
            EXPECT_NEAR(std::remainder(ascensionDroite(Positions[12][1]) - armcNatal - 30 * k.pasAnnuel * DegVersRad, 2 * M_PI) /
                            DegVersRad * 3600,
                        0, 2.0);
        // The sidereal time shown (degrees) is the one the cusps were cast from: the progressed
        // moment's at the birthplace, or the right ascension of the method's MC.
        if (k.methode == 0)
            EXPECT_NEAR(std::remainder(TempsSideral - armcProgresse, 360) * 3600, 0, 1.0);
        else
            EXPECT_NEAR(std::remainder(TempsSideral * DegVersRad - ascensionDroite(Positions[12][1]), 2 * M_PI) /
                            DegVersRad * 3600,
                        0, 2.0);
    }
}

TEST_F(TPDyn3Test, TheTransitsOfTheDayWithoutTheMoon)
{
    ASSERT_NE(Ouvrir(), nullptr);
    EXPECT_EQ(fenetre->LabelTitre->text(), QString::fromUtf8("Transits (orbe : 20')"));
    EXPECT_EQ(fenetre->GridTransits->RowCount(), 0);
    const QString soleilSoleil = QStringLiteral("A ") + CarAnsi(186) + " A";
    int luneEnAspect = 0;
    for (int age = 1; age <= 30; ++age) {
        SCOPED_TRACE(age);
        PanneauAge(0, QString::number(age));
        TKStringGrid& g = *fenetre->GridTransits;
        ASSERT_GE(g.RowCount(), 1);
        EXPECT_EQ(g.Cells(0, 0).toStdString(), InstantAttendu(fenetre->Jd, "%d.%m.%Y"));
        const auto lune = swetest::Executer("-bj" + std::to_string(fenetre->Jd) + " -ut -p1 -fPl");
        const auto soleil = swetest::Executer("-bj" + std::to_string(fenetre->Jd) + " -ut -p0 -fPl");
        ASSERT_EQ(lune.size(), 1u);
        ASSERT_EQ(soleil.size(), 1u);
        for (int n = 1; n <= 13; ++n)
            for (int k = 0; k <= 8; ++k) {
                double s = NormaliserAngle(lune[0][0] * DegVersRad - Positions[n][6]);
                if (s > M_PI) s = 2 * M_PI - s;
                if (std::fabs(s - AnglesAspects[k + 1]) <= 20 / 60.0 * DegVersRad) ++luneEnAspect;
            }
        bool retourSolaire = false;
        for (int r = 0; r < g.RowCount(); ++r) {
            EXPECT_FALSE(g.Cells(1, r).startsWith('B')) << g.Cells(1, r).toStdString();
            if (g.Cells(1, r) != soleilSoleil) continue;
            retourSolaire = true;
            // The Sun back on its natal place, within a few minutes of arc; swetest's distance.
            // The list truncates to the second.
            EXPECT_NEAR(Secondes(g.Cells(4, r)), std::remainder(soleil[0][0] - Positions[1][6] / DegVersRad, 360) * 3600, 2.0);
        }
        EXPECT_TRUE(retourSolaire);
    }
    // The Moon was within 20' of an aspect on some of these days, and never listed.
    EXPECT_GT(luneEnAspect, 0);
}

TEST_F(TPDyn3Test, TheAgePanelRefusesANegativeAgeAndChangesNothing)
{
    ASSERT_NE(Ouvrir(), nullptr);
    PanneauAge(0, "20");
    const double age = fenetre->Age, jp = fenetre->Jp, soleil = Positions[1][1], mc = Positions[12][1];
    const QString titre = fenetre->windowTitle(), date = fenetre->MaskEdit1->text();
    const std::string methode = fenetre->TitreMethode;
    EffacerMessagesEnregistres();
    PanneauAge(1, "1999");
    EXPECT_TRUE(MessageVu("Age négatif...entrez une autre année"));
    EXPECT_EQ(fenetre->Age, age);
    EXPECT_EQ(fenetre->Jp, jp);
    EXPECT_EQ(Positions[1][1], soleil);
    EXPECT_EQ(Positions[12][1], mc);
    EXPECT_EQ(fenetre->windowTitle(), titre);
    EXPECT_EQ(fenetre->MaskEdit1->text(), date);
    EXPECT_EQ(fenetre->TitreMethode, methode);
    // "Année" counts from the birth year.
    PanneauAge(1, "2030");
    EXPECT_EQ(fenetre->Age, 30);
}

TEST_F(TPDyn3Test, DisplaySetAndTitleFollowTheWindow)
{
    OuvrirTheme(8.5);
    PointsAffiches.reset();
    for (int p = 1; p <= 16; ++p) PointsAffiches.set(p);
    NbPointsAffiches = 14;
    fenetre = qobject_cast<TFormTPDyn3*>(CreerFenetrePretee("TFormTPDyn3", nullptr));
    ASSERT_NE(fenetre, nullptr);
    // Sun to Pluto, the North Node and the South Node while the window is open.
    EXPECT_EQ(NbPointsAffiches, 12);
    EXPECT_TRUE(PointsAffiches.test(22));
    EXPECT_FALSE(PointsAffiches.test(11));
    EXPECT_FALSE(PointsAffiches.test(14));
    // The header names the method in force from the opening, before any panel is confirmed.
    EXPECT_EQ(fenetre->TitreMethode, "Duzeve");
    // The age panel's title names the method in force, Duzeve at the opening.
    PanneauAge(0, "20");
    EXPECT_EQ(fenetre->TitreMethode, "Duzeve");
    ChoisirMethode(1);
    PanneauAge(0, "21");
    EXPECT_EQ(fenetre->TitreMethode, "Directions progressées");
    // The minor aspects recompute the age shown, not the one the panel last held.
    QTest::mouseClick(fenetre->SpeedButton5, Qt::LeftButton);  // ten years on
    fenetre->Inclurelesaspectsmineurs1->trigger();
    EXPECT_EQ(fenetre->Age, 31);
    EXPECT_EQ(fenetre->DernierAspect, 13);
    fenetre->Inclurelesaspectsmineurs1->trigger();
    EXPECT_EQ(fenetre->DernierAspect, 8);
    delete fenetre;
    fenetre = nullptr;
    EXPECT_EQ(NbPointsAffiches, 14);
    EXPECT_TRUE(PointsAffiches.test(14));
    EXPECT_TRUE(PointsAffiches.test(11));
}

// A window manager's frame shrinks the picture after the window is shown: the wheel and the grid
// are drawn again for the height they are seen at, the grid still 14.5 rows above the bottom.
TEST_F(TPDyn3Test, APictureThatChangesSizeIsDrawnAgainAtItsNewSize)
{
    ASSERT_NE(Ouvrir(), nullptr);
    const int avant = fenetre->Roue.H;
    fenetre->Image1->resize(fenetre->Image1->width(), avant - 37);
    EXPECT_EQ(fenetre->Roue.H, avant - 37);
    EXPECT_EQ(fenetre->gy, fenetre->Roue.H - static_cast<int>(std::lround(14.5 * fenetre->Cell)));
}

TEST_F(TPDyn3Test, YearButtonsTruncateTheAge)
{
    ASSERT_NE(Ouvrir(), nullptr);
    struct Cas { QPushButton* bouton; double age; } cas[] = {
        {fenetre->SpeedButton1, 42}, {fenetre->SpeedButton2, 40}, {fenetre->BtnPlus1H, 46},
        {fenetre->BtnMoins1H, 36}, {fenetre->SpeedButton5, 51}, {fenetre->SpeedButton6, 31}};
    for (const Cas& k : cas) {
        // 30 November 2041 at noon is 41.7 years after the birth.
        PanneauAge(2, "30/11/2041");
        ASSERT_NEAR(fenetre->Age, 41.7, 0.01);
        QTest::mouseClick(k.bouton, Qt::LeftButton);
        EXPECT_EQ(fenetre->Age, k.age) << k.bouton->text().toStdString();
        EXPECT_EQ(fenetre->Jp, JourJulien + k.age);
    }
    // The day buttons step the panel's date.
    PanneauAge(2, "30/11/2041");
    QTest::mouseClick(fenetre->SpeedButton7, Qt::LeftButton);  // 30 days on
    EXPECT_EQ(fenetre->MaskEdit1->text(), "30/12/2041");
    QTest::mouseClick(fenetre->SpeedButton4, Qt::LeftButton);  // 10 days back
    EXPECT_EQ(fenetre->MaskEdit1->text(), "20/12/2041");
}

TEST_F(TPDyn3Test, GridWritesTheMinutesFromExactnessAndSkipsTheSameAngle)
{
    ASSERT_NE(Ouvrir(), nullptr);
    TCanvasEnregistreur c(1366, 650);
    fenetre->CanvasRemplace = &c;
    PanneauAge(0, "10");
    // Outer Mars square natal Jupiter, 12' before, at and 12' after exactness; the directed
    // Ascendant on the natal Ascendant; the progressed Sun on the natal Sun.
    struct Cas { double minutes; const char* texte; } cas[] = {{-12, "-12'"}, {0, "0'"}, {12, "12'"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texte);
        Positions[5][1] = NormaliserAngle(Positions[6][6] + (90 + k.minutes / 60) * DegVersRad);
        Positions[11][1] = Positions[11][6];
        Positions[1][1] = Positions[1][6];
        c.Effacer();
        fenetre->AspectsPrToNat();
        EXPECT_EQ(Case(c, 6, 5), QStringList({CarAnsi(190), k.texte}));
        EXPECT_EQ(Case(c, 1, 1), QStringList({CarAnsi(186), "0'"}));
        EXPECT_TRUE(Case(c, 11, 11).isEmpty());
    }
}

TEST_F(TPDyn3Test, AfterARecomputationTheGridKeepsTheModeInForce)
{
    ASSERT_NE(Ouvrir(), nullptr);
    TCanvasEnregistreur c(1366, 650);
    fenetre->CanvasRemplace = &c;
    ChoisirOrbe(6);
    auto glyphes = [&c] {
        std::set<std::tuple<int, int, QString>> g;
        for (const TTrace* x : c.DuType(TTypeTrace::Texte))
            if (x->Font.Name == "Vespra S") g.insert({x->Points[0].x(), x->Points[0].y(), x->Texte});
        return g;
    };
    QTest::mouseClick(fenetre->BtnPrToPr, Qt::LeftButton);
    for (auto pas : {std::function<void()>([&] { QTest::mouseClick(fenetre->SpeedButton1, Qt::LeftButton); }),
                     std::function<void()>([&] { PanneauAge(0, "33"); }),
                     std::function<void()>([&] { ChoisirMethode(1); })}) {
        c.Effacer();
        pas();
        const auto apres = glyphes();
        EXPECT_EQ(c.Textes("PROGR.").size(), 1u);
        EXPECT_TRUE(c.Textes("NATAL").empty());
        c.Effacer();
        fenetre->AspectsPrToPr();
        EXPECT_FALSE(apres.empty());
        EXPECT_EQ(apres, glyphes());
    }
}

TEST_F(TPDyn3Test, PageOrbLineInWholeDegrees)
{
    ASSERT_NE(Ouvrir(), nullptr);
    // Halves go to the even neighbour: 30' prints 0°, 1°30' prints 2°.
    struct Cas { int item; const char* ligne; } cas[] = {{2, "Orbe : 0°"}, {3, "Orbe : 1°"}, {6, "Orbe : 2°"}};
    for (const Cas& k : cas) {
        ChoisirOrbe(k.item);
        const std::filesystem::path pdf = dossier / ("orbe" + std::to_string(k.item) + ".pdf");
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(fenetre->BitBtnImprimer, Qt::LeftButton);
        const std::string texte = TexteDuPdf(pdf);
        EXPECT_NE(texte.find(k.ligne), std::string::npos) << k.ligne << "\n" << texte;
        EXPECT_NE(texte.find("Test Equinoxe - T.P. à "), std::string::npos);
    }
    const int attendus[7] = {0, 0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(OrbeEnDegresPage(OrbesTPDyn3[i]), attendus[i]) << i;
}

TEST_F(TPDyn3Test, HeaderZone)
{
    struct Cas { const char* zone; const char* fin; } cas[] = {{"0", " (GMT)"}, {"-3.00.00", " (GMT -3.00.00)"}};
    for (const Cas& k : cas) {
        TFicheClient f{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", k.zone, ""};
        ASSERT_NE(Ouvrir(&f), nullptr);
        const std::string l = LigneDateHeure;
        EXPECT_EQ(l.substr(l.size() - std::string(k.fin).size()), k.fin) << l;
    }
}

}  // namespace

namespace {
// The transit table and its title stand beside the wheel, whatever the screen: never over its
// rings, out to the outer house numbers.
TEST_F(TPDyn3Test, TheTransitTableLeavesTheWheelFree)
{
    for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080), QSize(1600, 900)}) {
        ForcerZoneBureau(QRect(QPoint(0, 0), ecran));
        ASSERT_NE(Ouvrir(), nullptr);
        const TBiRoue& r = fenetre->Roue;
        const QPoint centre = fenetre->Image1->pos() + QPoint(r.cx, r.cy);
        const double rayon = r.Rn + 8;
        for (const QWidget* w : {static_cast<const QWidget*>(fenetre->GridTransits),
                                 static_cast<const QWidget*>(fenetre->LabelTitre)}) {
            const QRect g = w->geometry();
            const double dx = std::max({g.left() - centre.x(), 0, centre.x() - g.right()});
            const double dy = std::max({g.top() - centre.y(), 0, centre.y() - g.bottom()});
            EXPECT_GT(std::hypot(dx, dy), rayon) << ecran.width() << "x" << ecran.height();
            EXPECT_GE(g.left(), 0) << ecran.width();
        }
    }
    ForcerZoneBureau(QRect());
}
}  // namespace
