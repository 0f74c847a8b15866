// The heliocentric window offscreen: its places against swetest, its aspect rule on fixtures of
// orbs, the geocentric charts computed elsewhere while it is open, and its printed page read
// back with pdftotext.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <filesystem>

#include "VespraChemins.h"
#include "core/ChargerOptions.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "FixtureTransits.h"
#include "techniques/transits/TrHelio.h"
#include "techniques/transits/Trmobile.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/AideEssai.h"
#include "tests/support/TextePdf.h"
#include "support/EcartAngles.h"

namespace fs = std::filesystem;

namespace {
class TrHelioTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        // T1: 1 January 2000, 12h UT, 51°29' N, 0°.
        CalculerNatalEssai(FicheT1Londres("Essai,Helio"), float(6 * DegVersRad));
    }
    void TearDown() override
    {
        delete helio;
        delete mobile;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    TFormTrHelio* helio = nullptr;
    TFormTRMobile* mobile = nullptr;
};


TEST_F(TrHelioTest, EarthIsTheSunTurnedRoundAndOtherChartsStayGeocentric)
{
    helio = CreerFenetrePretee<TFormTrHelio>();
    TCanvasEnregistreur trace(helio->Image1->width(), helio->Image1->height());
    helio->CanvasRemplace = &trace;
    QTest::mouseClick(helio->BtnRadix, Qt::LeftButton);
    // swetest: the geocentric Sun of T1; the Earth seen from the Sun stands opposite.
    const auto soleil = swetest::Executer("-b1.1.2000 -ut12:00 -p0 -fPl");
    ASSERT_EQ(soleil.size(), 1u);
    EXPECT_LT(SeparationDegres(helio->PosNatalesHelio[1] / DegVersRad, soleil[0][0] + 180), 0.01);
    EXPECT_NEAR(helio->PosNatalesHelio[1] / DegVersRad, 100.37, 0.01);
    // The Earth is written as a cross in black, its degree in the sign as "10°".
    const auto croix = trace.Textes(QString::fromUtf8("×"));
    ASSERT_EQ(croix.size(), 1u);
    EXPECT_EQ(croix[0]->Font.Color, clBlack);
    EXPECT_FALSE(trace.Textes(QString::fromUtf8("10°")).empty());
    // Mars from the Sun, against swetest's heliocentric Mars.
    const auto mars = swetest::Executer("-b1.1.2000 -ut12:00 -p4 -fPl -hel");
    ASSERT_EQ(mars.size(), 1u);
    EXPECT_LT(SeparationDegres(helio->PosNatalesHelio[4] / DegVersRad, mars[0][0]), 0.01);

    // A chart computed meanwhile elsewhere is seen from the Earth.
    FicheCourante.Date = "15/06/2010";
    CalculerThemeCourant(float(7 * DegVersRad));
    const auto geo = swetest::Executer("-b15.6.2010 -ut12:00 -p0 -fPl");
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_LT(SeparationDegres(Positions[1][1] / DegVersRad, geo[0][0]) * 60, 1.0);
    EXPECT_EQ(DrapeauxSwe, 256);
}

// Only the sextile, square, trine and opposition are drawn, in that order of preference, each
// with its natal orb: fixtures of orbs that make every pair of bodies fall in one aspect or none.
TEST_F(TrHelioTest, OnlyFourAspectsAreDrawnWithTheirNatalOrbs)
{
    struct Cas {
        const char* nom;
        std::vector<int> ouverts;  // aspect indexes given an orb of 180°
        int bleues;                // solid blue lines
        bool rouges;               // red dashes
    };
    const Cas cas[] = {
        {"conjunction and 40° are never drawn", {0, 9}, 0, false},
        {"oppositions only", {8}, 0, true},
        {"sextile before opposition", {3, 8}, 55, false},
        {"square before trine", {4, 5}, 0, true},
    };
    helio = CreerFenetrePretee<TFormTrHelio>();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (int k = 1; k <= NbAspects; ++k) OrbesAspects[k] = 0;
        for (int k : c.ouverts) OrbesAspects[k + 1] = float(M_PI);
        TCanvasEnregistreur trace(helio->Image1->width(), helio->Image1->height());
        helio->CanvasRemplace = &trace;
        QTest::mouseClick(helio->BtnRadix, Qt::LeftButton);
        int bleues = 0, rouges = 0;
        for (const TTrace* t : trace.DuType(TTypeTrace::Ligne)) {
            if (t->Pen.Color == clBlue) ++bleues;
            if (t->Pen.Color == clRed) ++rouges;
        }
        EXPECT_EQ(bleues, c.bleues);
        EXPECT_EQ(rouges > 0, c.rouges);
        helio->CanvasRemplace = nullptr;
    }
}

TEST_F(TrHelioTest, PrintedPagesReadBack)
{
    // The heliocentric page with its transits.
    helio = CreerFenetrePretee<TFormTrHelio>();
    helio->MaskEditDate->setText("01.01.2024");
    helio->MaskEditHeure->setText("00h00");
    helio->BtnTransits->click();
    const fs::path pdfHelio = dossier / "helio.pdf";
    setenv("VESPRA_PRINT_PDF", pdfHelio.c_str(), 1);
    helio->BtnPrint->click();
    const std::string texteHelio = TextePdf(pdfHelio, TLecturePdf::MiseEnPage);
    EXPECT_NE(texteHelio.find("Positions héliocentriques"), std::string::npos) << texteHelio;
    EXPECT_NE(texteHelio.find("Transits pour le"), std::string::npos);
    EXPECT_NE(texteHelio.find("01.01.2024 à 00h00 (TU)"), std::string::npos);

    // The moving-transits page, titled by its mode.
    mobile = CreerFenetrePretee<TFormTRMobile>();
    mobile->MaskEditDate->setText("01.01.2024");
    mobile->MaskEditHeure->setText("12h00");
    mobile->ButtonCalcul->click();
    const fs::path pdfMobile = dossier / "mobile.pdf";
    setenv("VESPRA_PRINT_PDF", pdfMobile.c_str(), 1);
    mobile->BtnImprimer->click();
    const std::string texteMobile = TextePdf(pdfMobile, TLecturePdf::MiseEnPage);
    // pdftotext gives the title's runs of blanks back as one.
    EXPECT_NE(texteMobile.find(TitreTheme + " - Transits au 01.01.2024 à 12h00 TU"), std::string::npos)
        << texteMobile;
    EXPECT_NE(texteMobile.find("Orbe des aspects : 1.0°"), std::string::npos);
    mobile->BtnMarsReturn->click();
    mobile->BtnImprimer->click();
    EXPECT_NE(TextePdf(pdfMobile, TLecturePdf::MiseEnPage).find("Retour de Mars à la date du "), std::string::npos);
}

// On the printed page a 40° aspect shows its glyph in the grid but draws no line.
TEST_F(TrHelioTest, PrintedFortyDegreeAspectHasItsGlyphAndNoLine)
{
    mobile = CreerFenetrePretee<TFormTRMobile>();
    for (int k = 1; k <= NbAspects; ++k) AspectsActifsJuxt[k] = 'n';
    AspectsActifsJuxt[10] = 'o';  // 40°
    mobile->MaskEditOrbe->setText("5.0");
    mobile->MaskEditDate->setText("01.01.2024");
    mobile->ButtonCalcul->click();
    TCanvasEnregistreur papier(4960, 7016);
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    const fs::path pdf = dossier / "quarante.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    mobile->BtnImprimer->click();
    Printer().RemplacerCanvas(nullptr);
    // Whether any pair is at 40° within 5° is the sky's business: count the pairs from the
    // positions swetest gives for that moment.
    const auto ciel = swetest::Executer("-b1.1.2024 -ut0:00 -p0123456789 -fPl");
    const auto natal = swetest::Executer("-b1.1.2000 -ut12:00 -p0123456789 -fPl");
    ASSERT_EQ(ciel.size(), 10u);
    ASSERT_EQ(natal.size(), 10u);
    int paires = 0;
    for (int t = 0; t < 10; ++t)
        for (int n = 0; n < 10; ++n)
            if (std::fabs(SeparationDegres(ciel[t][0], natal[n][0]) - 40) <= 5) ++paires;
    ASSERT_GT(paires, 0);
    EXPECT_GE(int(papier.Textes(CarAnsi(186 + 9)).size()), paires);
    // Lines of width 5 are aspect lines: none for 40°.
    int lignes = 0;
    for (const TTrace* t : papier.DuType(TTypeTrace::Ligne))
        if (t->Pen.Width == 5) ++lignes;
    EXPECT_EQ(lignes, 0);
}

// F1 opens each window's French page; Escape closes the window.
TEST_F(TrHelioTest, HelpKeyAndEscape)
{
    fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
    mobile = CreerFenetrePretee<TFormTRMobile>();
    helio = CreerFenetrePretee<TFormTrHelio>();
    EXPECT_EQ(PagesAideF1({mobile, helio}), (std::vector<std::string>{"TransitsMobiles.htm", "TransitsHeliocentriques.htm"}));
    EXPECT_TRUE(MessagesEnregistres().empty());
    for (QWidget* w : {static_cast<QWidget*>(mobile), static_cast<QWidget*>(helio)}) {
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &echap);
        EXPECT_FALSE(w->isVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mobile = nullptr;
    helio = nullptr;
}

}  // namespace
