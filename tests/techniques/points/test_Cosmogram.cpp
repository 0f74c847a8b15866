// The cosmogram window and the cardinal/fixed/mutable sort on the 1980 birth T1 (Paris,
// 1 January 1980 at 13h00, zone 1) moved to 1 January 2010 at 12h00 UT: the solar arc, the
// pointer, the transit ring against swetest, the dial of each harmonic, the colour file, the
// clicks, the followed midpoint, the sort window and its page, and the natal chart given back.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/FonctionCalendrier.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "core/SweTest.h"
#include "platform/Bureau.h"
#include "support/ZoneMachineEssai.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/FicheClient.h"
#include "techniques/ephemerides/QuickEphem.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/points/TriCFM.h"
#include "techniques/transits/FixtureCurie.h"
#include "tests/support/AtlasEssai.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/InstantAttendu.h"
#include "support/ThemeEssai.h"

namespace {

// Kept apart from FicheCourante, which holds the transit moment while the window is open, so that
// a test can put the birth back or compare with it after closing.
const TFicheClient FicheT1 = FicheEssaiT1();

// Prepares the birth chart, its natal copy and a desktop of known size, then offers the steps the
// tests share: opening at the 2010 moment, clicking at a dial angle, and recording a drawing as a
// list of primitives. Tests that need special natal points write them into column 6 of Positions
// before calling Ouvrir2010.
class FenetreCosmo : public FixtureCurie {
protected:
    double Separation() const override { return 6; }
    void SetUp() override
    {
        FixtureCurie::SetUp();
        // The desktop's size bears on the dial's, so it is fixed here to make radii and the number
        // of scale figures independent of the machine.
        ForcerZoneBureau(QRect(0, 0, 1366, 768));
        FicheCourante = FicheT1;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
        // Must come after the calculation, since the natal copy is made from the chart just
        // computed.
        CopierRadix();
        // Julian day and cusps are noted before a window exists; the closing test compares them
        // with what the window gives back.
        jourNatal = JourJulien;
        for (int i = 1; i <= 12; ++i) cuspidesNatales[i] = Cuspides[i];
    }
    void TearDown() override
    {
        // A test that closes the window itself sets the pointer to null, so the window is not
        // closed a second time here. Closing comes before the desktop and the base fixture are put
        // back, while what the window uses is still in place.
        if (fenetre) fenetre->close();
        ForcerZoneBureau(QRect());
        FixtureCurie::TearDown();
    }
    // Opens the window and moves it to 1 January 2010, 12h00 UT, as a user types it.
    TFormCosmo* Ouvrir2010()
    {
        // Zone 0 makes the typed 12h00 universal time, Julian day 2455198.0. The three fields are
        // filled first and Return pressed once at the end, so the window computes a complete
        // moment.
        fenetre = CreerFenetrePretee<TFormCosmo>();
        fenetre->MaskEditDate->setText("01.01.2010");
        fenetre->MaskEditHeure->setText("12h00");
        fenetre->EditFuseau->setText("0");
        QTest::keyClick(fenetre->MaskEditDate, Qt::Key_Return);
        return fenetre;
    }
    // Sets the pointer as a click at a dial angle (degrees) and a radius.
    void Cliquer(double angleDegres, double rayon)
    {
        // Dial angles start at the top and grow anticlockwise, hence the added quarter turn: angle
        // 0 gives cosine 0 and sine 1, straight above the centre, and angle 90 lands to its left.
        const double t = angleDegres * DegVersRad + Pi / 2;
        const int x = fenetre->CentreCadranX + static_cast<int>(std::lround(rayon * std::cos(t)));
        // Subtracted because pixel rows grow downwards.
        const int y = fenetre->CentreCadranY - static_cast<int>(std::lround(rayon * std::sin(t)));
        // The mouse is brought to the spot before the press, as happens with a real one.
        BougerSourisSur(fenetre->Image1, QPoint(x, y));
        QTest::mouseClick(fenetre->Image1, Qt::LeftButton, {}, QPoint(x, y));
    }
    // The houses are drawn on the first harmonic only, the one the list shows as "H1 360°".
    bool HarmoniqueUn() const { return fenetre->ComboBoxHarmonic->currentText().startsWith(QStringLiteral("H1 ")); }
    // Replays the drawing on a canvas that records primitives instead of pixels, so tests can
    // count lines, labels and colours. The pointer and its lines are left out; houses are added on
    // the first harmonic.
    std::vector<TTrace> Dessin()
    {
        TCanvasEnregistreur enr(fenetre->Image1->width(), fenetre->Image1->height());
        fenetre->DessinerFondCadran(enr);
        fenetre->DessinerAnneauxCadran(enr);
        if (HarmoniqueUn()) fenetre->DessinerMaisons(enr);
        return enr.Traces;
    }
    TFormCosmo* fenetre = nullptr;
    // Natal values taken in SetUp, the cusps in radians and numbered 1 to 12 with entry 0 unused.
    double jourNatal = 0;
    float cuspidesNatales[13] = {};
};

// A cell without an item reads as empty text, so missing and blank cells compare alike.
QString Texte(const QTableWidget* g, int r, int c)
{
    const auto* i = g->item(r, c);
    return i ? i->text() : QString();
}

// The figures follow from the two swetest longitudes and are cut, not rounded. Their difference,
// 30.5443334°, is 30°32'39.6" and shows 39. The directed Sun at 310.7687644° is 10°46' past 300°,
// and on the 90° dial 310.7687644 - 270 = 40.7687644°, shown as 40°46'07".
TEST_F(FenetreCosmo, SolarArcSliderAndPointerOnTheDirectedSun)
{
    Ouvrir2010();
    EXPECT_EQ(fenetre->windowTitle(), QString::fromStdString(TitreTheme) + " - Cosmogramme");
    // swetest: progressed Sun 310.7687644 at JD 2444270.0020097 UT, natal Sun 280.2244310.
    EXPECT_EQ(fenetre->Edit2->text(), QString::fromUtf8(" 30°32'39\""));
    EXPECT_EQ(fenetre->TrackBarAge->value(), 30);
    EXPECT_EQ(fenetre->Label22->text(), "30 ans");
    EXPECT_EQ(fenetre->EditPosEcl->text(), "A 10k46");
    EXPECT_EQ(fenetre->EditPosHarm->text(), QString::fromUtf8(" 40°46'07\""));
    EXPECT_EQ(fenetre->LabelFromTo->text(), "Arc sol / Natal");
}

// The refresh draws the moving rings over a kept picture of the still part of the dial and puts
// back only what it drew the time before: whatever came between (the slider, clicks, another
// harmonic or colour mode, a followed midpoint, a glyph drawn over the dial by a button), the
// picture is the one a whole drawing gives.
TEST_F(FenetreCosmo, RefreshedPictureIsTheWholeDrawing)
{
    // The steps below share this one window.
    Ouvrir2010();
    // Draws the dial from nothing at the size of the picture on screen, in the order background,
    // rings, houses on the first harmonic, then pointer and lines. The order matters, since later
    // strokes cover earlier ones. The image is copied because the canvas holding it ends with the
    // lambda.
    auto entier = [&] {
        TCanvasImage c(fenetre->Image1->Picture().width(), fenetre->Image1->Picture().height());
        fenetre->DessinerFondCadran(c);
        fenetre->DessinerAnneauxCadran(c);
        if (HarmoniqueUn()) fenetre->DessinerMaisons(c);
        fenetre->DessinerPointeurEtLignes(c);
        return c.ImageQt().copy();
    };
    // The steps build on one another: each starts from the dial the previous one left, so a
    // leftover of an earlier ring, pointer or colour would show up in a later comparison.
    // Reordering them changes what is tested.
    const std::pair<const char*, std::function<void()>> etapes[] = {
        {"opened", [] {}},
        {"slider 31", [&] { fenetre->TrackBarAge->setValue(31); }},
        {"slider 47", [&] { fenetre->TrackBarAge->setValue(47); }},
        {"transit glyph", [&] { Cliquer(100, (fenetre->RayonsCadran[7] + fenetre->RayonsCadran[9]) / 2.0); }},
        {"free pointer", [&] { Cliquer(200, fenetre->RayonsCadran[9] + 5); }},
        {"slider 2", [&] { fenetre->TrackBarAge->setValue(2); }},
        {"progressed Moon, then slider", [&] {
             CliquerBoutonVisible(fenetre->BtnLuneProgressee);
             fenetre->TrackBarAge->setValue(3);
         }},
        {"isotrapezes on H1, then slider", [&] {
             ChoisirElementCombo(fenetre->ComboBoxHarmonic, 0);
             CliquerBoutonVisible(fenetre->BtnIsoTrap);
             // A green square is painted straight onto the shown picture, outside the window's own
             // drawing of rings and pointer. The slider move after it has to make the square
             // disappear for the comparison to hold.
             TCanvas& c = fenetre->Image1->Canvas();
             c.Brush.Color = 0x00FF00;
             c.FillRect(Rect(0, 0, 40, 40));
             fenetre->TrackBarAge->setValue(4);
         }},
        {"H4", [&] { ChoisirElementCombo(fenetre->ComboBoxHarmonic, 1); }},
        {"followed midpoint", [&] { CliquerBoutonVisible(fenetre->BtnSuivreMP); }},
        {"slider 60", [&] { fenetre->TrackBarAge->setValue(60); }},
        {"H1", [&] { ChoisirElementCombo(fenetre->ComboBoxHarmonic, 0); }},
        {"H1 slider 61", [&] { fenetre->TrackBarAge->setValue(61); }},
        {"H8", [&] { ChoisirElementCombo(fenetre->ComboBoxHarmonic, 3); }},
        {"planet colours", [&] { CliquerDansGroupe(fenetre->RadioGroupCouleurs, 1); }},
        {"planet colours slider 20", [&] { fenetre->TrackBarAge->setValue(20); }},
        {"H4 without divisions", [&] {
             CliquerDansGroupe(fenetre->RadioGroupCouleurs, 0);
             ChoisirElementCombo(fenetre->ComboBoxHarmonic, 1);
             // The button toggles the divisions, so this click turns them off for this step and
             // the next.
             fenetre->BtnClrDivisionsCFM->click();
         }},
        {"slider 21", [&] { fenetre->TrackBarAge->setValue(21); }},
    };
    for (const auto& [nom, action] : etapes) {
        action();
        // The two pictures are compared pixel for pixel, and the step's name tells which move left
        // a difference.
        EXPECT_TRUE(fenetre->Image1->Picture() == entier()) << nom;
    }
}

// Compares the three rings with an independent run of swetest for the same instants. The birth at
// 13h00 in zone 1 is 12h00 UT. Point p of the dial corresponds to row p - 1, since points start at
// 1 and rows at 0.
TEST_F(FenetreCosmo, RingsAgainstSwetest)
{
    Ouvrir2010();
    const auto transits = swetest::Executer("-b1.1.2010 -ut12:00 -p0123456789 -fl", false);
    ASSERT_EQ(transits.size(), 10u);
    const auto natals = swetest::Executer("-b1.1.1980 -ut12:00 -p0123456789 -fl", false);
    ASSERT_EQ(natals.size(), 10u);
    // Progressed minus natal Sun, 310.7687644 - 280.2244310. The solar-arc ring is the natal one
    // turned by this same amount for all ten bodies.
    const double arc = 30.5443334;
    for (int p = 1; p <= 10; ++p) {
        EXPECT_NEAR(fenetre->Cadran.Longitudes[p][AnneauTransits] * RadVersDeg, transits[p - 1][0], 1.0 / 3600) << p;
        EXPECT_NEAR(fenetre->Cadran.Longitudes[p][AnneauNatal] * RadVersDeg, natals[p - 1][0], 1.0 / 3600) << p;
        // The remainder brings the difference into -180 to 180, so a position just below 360°
        // compared with one just above 0° counts as close. The tolerance is one second of arc.
        EXPECT_NEAR(std::remainder(fenetre->Cadran.Longitudes[p][AnneauArcSolaire] * RadVersDeg - natals[p - 1][0] - arc, 360), 0,
                    1.0 / 3600) << p;
        // On the 90° dial, four times the longitude.
        EXPECT_NEAR(std::remainder(fenetre->Cadran.PositionsHarmoniques[p][AnneauTransits] * RadVersDeg -
                                       4 * transits[p - 1][0], 360), 0, 1e-3) << p;
    }
    // The Aries point of the solar-arc ring stands at the arc; point 14 is the Sun/Moon midpoint.
    EXPECT_NEAR(fenetre->Cadran.Longitudes[15][AnneauArcSolaire] * RadVersDeg, arc, 1.0 / 3600);
    EXPECT_NEAR(fenetre->Cadran.Longitudes[14][AnneauTransits],
                MiPointAngulaire(transits[0][0] * DegVersRad, transits[1][0] * DegVersRad), 1e-5);
    // The current chart is the transit chart meanwhile.
    EXPECT_EQ(FicheCourante.Date, "01/01/2010");
    // Column 1 of Positions follows the window's moment while it is open, which is why the natal
    // values are read from column 6 elsewhere.
    EXPECT_NEAR(Positions[1][1] * RadVersDeg, transits[0][0], 1.0 / 3600);
}

// The steps accumulate: hour, day, thirty days and year, each forward then back. The first starts
// from 13h00 in zone 1, which is 12h00 UT; one hour more gives 13h00 with the zone field rewritten
// to 0, so the hour shown looks unchanged although the moment moved.
TEST_F(FenetreCosmo, StepButtonsAndSliderShowUniversalTime)
{
    Ouvrir2010();
    fenetre->EditFuseau->setText("1");
    fenetre->MaskEditHeure->setText("13h00");
    struct Cas {
        QPushButton* bouton;
        const char *date, *heure;
    } cas[] = {
        {fenetre->SpeedButton1, "01.01.2010", "13h00"}, {fenetre->SpeedButton2, "01.01.2010", "12h00"},
        {fenetre->SpeedButton3, "02.01.2010", "12h00"}, {fenetre->SpeedButton4, "01.01.2010", "12h00"},
        {fenetre->SpeedButton5, "31.01.2010", "12h00"}, {fenetre->SpeedButton6, "01.01.2010", "12h00"},
        {fenetre->BtnPlus1An, "01.01.2011", "12h00"},   {fenetre->BtnMois1An, "01.01.2010", "12h00"},
    };
    for (const Cas& c : cas) {
        c.bouton->click();
        EXPECT_EQ(fenetre->MaskEditDate->text(), c.date);
        EXPECT_EQ(fenetre->MaskEditHeure->text(), c.heure);
        EXPECT_EQ(fenetre->EditFuseau->text(), "0");
    }
    // The slider walks in tropical years from the birth's UT moment (1980-01-01 12h00 UT).
    fenetre->TrackBarAge->setValue(10);
    // 3652.421988 days after 1 January 1980 at 12h00 UT (three leap years): 31 December 1989,
    // 12h00 + 0.421988 day.
    EXPECT_EQ(fenetre->MaskEditDate->text(), "31.12.1989");
    EXPECT_EQ(fenetre->MaskEditHeure->text(), "22h08");
    EXPECT_EQ(fenetre->Label22->text(), "10 ans");
    // Moving the moment leaves the place as it was.
    EXPECT_EQ(fenetre->EditVille->text(), "Paris");
}

// A refused moment shows the typed text and what is wrong with it, and computes nothing.
TEST_F(FenetreCosmo, BadInputShowsTheTypedTextAndKeepsThePicture)
{
    Ouvrir2010();
    // A separate copy, so the comparison after each refusal is against the picture as it stood
    // before the first bad input.
    const QImage avant = fenetre->Image1->Picture().copy();
    const std::string arc = fenetre->Edit2->text().toStdString();
    // The masks keep only what fits them: "ab.01.2010" stays ".01.2010" in the field.
    struct Cas {
        // One field is spoilt per case; the message is the start of what the box must say,
        // beginning with the text as the field shows it.
        QLineEdit* champ;
        const char* texte;
        const char* message;
    } cas[] = {
        {fenetre->MaskEditDate, "31.02.2010", "31.02.2010 : date incorrecte"},
        {fenetre->MaskEditDate, "32.13.2026", "32.13.2026 : date incorrecte"},
        {fenetre->MaskEditDate, "ab.01.2010", ".01.2010 : date incorrecte"},
        {fenetre->MaskEditDate, "01.01.6000", "01.01.6000 : date hors des éphémérides"},
        {fenetre->MaskEditHeure, "25h00", "25h00 : heure incorrecte"},
        {fenetre->MaskEditHeure, "xxh00", "h00 : heure incorrecte"},
        {fenetre->EditFuseau, "abc", "abc : fuseau incorrect"},
    };
    for (const Cas& c : cas) {
        // The good value is saved and put back after the case, so the next refusal can be due to
        // its own field alone.
        const QString bon = c.champ->text();
        // The record of messages is emptied so that exactly one box can be counted for this case.
        EffacerMessagesEnregistres();
        c.champ->setText(QString::fromUtf8(c.texte));
        QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.texte;
        // Searching backwards from position 0 can match at the very beginning only, which makes
        // this a test of the prefix.
        EXPECT_EQ(MessagesEnregistres()[0].texte.rfind(c.message, 0), 0u) << MessagesEnregistres()[0].texte;
        EXPECT_EQ(fenetre->Image1->Picture(), avant) << c.texte;
        EXPECT_EQ(fenetre->Edit2->text().toStdString(), arc);
        c.champ->setText(bon);
    }
    // The event lists read the same date field and refuse it the same way.
    fenetre->MaskEditDate->setText("32.13.2026");
    // Both list buttons are tried with the same bad date, and here the whole message is compared.
    for (QPushButton* b : {fenetre->BtnEclipses, fenetre->BtnLunaisons}) {
        EffacerMessagesEnregistres();
        b->click();
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, "32.13.2026 : date incorrecte");
    }
}

// "Maintenant" writes the machine's clock time with the machine's zone beside it, not beside a zone
// typed since: the moment the window then shows is the current instant, to the minute.
TEST_F(FenetreCosmo, NowGivesTheCurrentInstantWhateverZoneWasTyped)
{
    Ouvrir2010();
    for (const char* zone : {"America/New_York", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        // The machine's zone is replaced for one turn of the loop. One zone lies west of Greenwich
        // and the other has a half hour, so a wrong sign or lost minutes would show.
        TZoneMachineEssai machine(zone);
        // A zone unlike the machine's is typed first. Were it kept beside the clock time, the
        // moment would be off by several hours.
        fenetre->EditFuseau->setText("0");
        const double avant = std::floor(QDateTime::currentMSecsSinceEpoch() / 1000.0);
        CliquerBoutonVisible(fenetre->BtnClrNow);
        const double apres = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        // 2440587.5 is the Julian day of the Unix epoch, so the window's day becomes seconds
        // comparable with the clock.
        const double propose = (fenetre->JourCosmo - 2440587.5) * 86400;
        // The hour field has no seconds, so the moment can lie up to 60 s before the click. The
        // 0.01 s absorbs the rounding of the day count. The upper bound refuses a moment after the
        // click.
        EXPECT_GE(propose, avant - 60 - 0.01);
        EXPECT_LE(propose, apres + 0.01);
    }
}

// At four minutes of time per degree, 2.35° puts Paris 9.4 minutes ahead. 12h09 local is therefore
// 11h59m36s UT, 0.4 minute before Julian day 2455198.0, the amount subtracted below.
TEST_F(FenetreCosmo, LocalMeanTimeZoneCountsFromTheLongitude)
{
    Ouvrir2010();
    fenetre->EditFuseau->setText("L");
    fenetre->MaskEditHeure->setText("12h09");  // Paris 2°21' E: 9 min 24 s ahead of UT
    QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
    // The message text after the check is evaluated only on failure, when the list holds at least
    // one entry to read.
    EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres()[0].texte;
    EXPECT_NEAR(fenetre->JourCosmo, 2455198.0 - 0.4 / 60 / 24, 1e-6);
    // The record keeps the letter, and the transit chart is computed at the same instant.
    EXPECT_EQ(FicheCourante.Fuseau, "L");
    EXPECT_NEAR(FuseauHoraire, (2 + 21 / 60.0) / 15, 1e-12);
    EXPECT_NEAR(JourJulien, fenetre->JourCosmo, 1e-6);
    // 17h30 in a zone of five and a half hours is 12h00 UT again. Read as a decimal, 5.30 would
    // give 12h12.
    fenetre->EditFuseau->setText("5.30");
    fenetre->MaskEditHeure->setText("17h30");
    QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
    EXPECT_NEAR(fenetre->JourCosmo, 2455198.0, 1e-6);
}

// The list's entries 0, 1, 3 and 5 are H1, H4, H8 and H16. For each, the recorded primitives are
// counted by kind, colour and pen width, which identifies axes and divisions without depending on
// their place in the drawing.
TEST_F(FenetreCosmo, DialsOfEachHarmonic)
{
    Ouvrir2010();
    // Counts strokes of one kind with exactly this pen; a line of another width or colour is not
    // included.
    auto compter = [](const std::vector<TTrace>& t, TTypeTrace type, TColor couleur, int epaisseur) {
        int n = 0;
        for (const TTrace& x : t)
            if (x.Type == type && x.Pen.Color == couleur && x.Pen.Width == epaisseur) ++n;
        return n;
    };
    // The whole label must match, so "1" does not count "10" or "11".
    auto texte = [](const std::vector<TTrace>& t, const QString& s) {
        int n = 0;
        for (const TTrace& x : t)
            if (x.Type == TTypeTrace::Texte && x.Texte == s) ++n;
        return n;
    };
    // H1: orbs 2° and 4', sign ring as twelve filled sectors, six grey axes, house numbers.
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 0);
    EXPECT_EQ(fenetre->ComboBoxOrbe->currentText(), QString::fromUtf8("2°"));
    EXPECT_EQ(fenetre->ComboBoxOrbeSerre->currentText(), "4'");
    auto t = Dessin();
    EXPECT_EQ(static_cast<int>(std::count_if(t.begin(), t.end(), [](const TTrace& x) { return x.Type == TTypeTrace::Polygone; })), 12);
    EXPECT_EQ(static_cast<int>(std::count_if(t.begin(), t.end(), [](const TTrace& x) { return x.Type == TTypeTrace::Remplissage; })), 0);
    EXPECT_EQ(compter(t, TTypeTrace::Ligne, 0x808080, 1), 6);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(texte(t, QString::number(m)), m == 10 ? 2 : 1) << m;  // "10" is also a scale label
    // The house numbers stand inside the scale.
    const int r1 = fenetre->RayonsCadran[1];
    for (const TTrace& x : t)
        if (x.Type == TTypeTrace::Texte && x.Texte == "7" && x.Font.Size == 8) {
            const double dx = x.Points[0].x() - fenetre->CentreCadranX, dy = x.Points[0].y() - fenetre->CentreCadranY;
            EXPECT_LT(std::hypot(dx, dy), r1);
        }
    EXPECT_EQ(compter(t, TTypeTrace::Ligne, 0xC0C0C0, 3), 0);

    // H4 with the divisions: three silver radii at the labels 0, 30 and 60.
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 1);
    t = Dessin();
    EXPECT_EQ(compter(t, TTypeTrace::Ligne, 0xC0C0C0, 3), 3);
    EXPECT_EQ(compter(t, TTypeTrace::Ligne, 0x808080, 1), 0);
    for (const TTrace& x : t)
        if (x.Type == TTypeTrace::Ligne && x.Pen.Color == 0xC0C0C0) {
            // The second point of a division is its outer end, the one far enough from the centre
            // to give a usable angle.
            const QPoint bout = x.Points[1];
            // The reverse of the conversion in Cliquer: the row difference is negated and a
            // quarter turn taken off, so 0 is again the top of the dial.
            const double angle = std::atan2(-(bout.y() - fenetre->CentreCadranY), bout.x() - fenetre->CentreCadranX) * RadVersDeg - 90;
            // The angle can be as low as -270°, so two turns are added before taking the
            // remainder. Dividing by four turns the dial angle into degrees of the 90° sector:
            // 120° on the dial is 30°.
            const double label = std::fmod(angle + 720, 360) / 4;  // longitude within the sector
            // Adding 1 before the remainder and removing it after keeps values just under a
            // multiple of 30 near zero: 59.9 gives 60.9, then 0.9, then -0.1 instead of 29.9. The
            // 0.2° covers ends placed on whole pixels.
            EXPECT_NEAR(std::fmod(label + 1, 30) - 1, 0, 0.2) << label;
        }
    // The first click hides the divisions and the second brings them back, so the H8 count below
    // comes from the harmonic and not from the switch.
    fenetre->BtnClrDivisionsCFM->click();
    EXPECT_EQ(compter(Dessin(), TTypeTrace::Ligne, 0xC0C0C0, 3), 0);
    fenetre->BtnClrDivisionsCFM->click();
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 3);  // H8: none
    EXPECT_EQ(compter(Dessin(), TTypeTrace::Ligne, 0xC0C0C0, 3), 0);

    // H16: labels 0 to 22.
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 5);
    t = Dessin();
    EXPECT_EQ(texte(t, "22"), 1);
    EXPECT_EQ(texte(t, "23"), 0);
}

// The 90° dial's scale has a figure for every degree where the dial leaves room for them; on a
// small desktop's dial it writes fewer, at a regular step, and no two share ink.
TEST_F(FenetreCosmo, ScaleFiguresNeverShareInk)
{
    for (const QRect bureau : {QRect(0, 0, 1366, 768), QRect(0, 0, 800, 600)}) {
        // The desktop is changed before the window is opened again, so that the dial is laid out
        // for it. The window of the previous turn is closed first, and Ouvrir2010 replaces the
        // pointer.
        ForcerZoneBureau(bureau);
        if (fenetre) fenetre->close();
        Ouvrir2010();
        TCanvasEnregistreur enr(fenetre->Image1->width(), fenetre->Image1->height());
        fenetre->DessinerFondCadran(enr);
        fenetre->DessinerAnneauxCadran(enr);
        // The scale is recognised by its typeface. The pointers refer into the recorder's list, so
        // they hold while it lives and is not drawn on again.
        std::vector<const TTrace*> figures;
        for (const TTrace& x : enr.Traces)
            if (x.Type == TTypeTrace::Texte && x.Font.Name == "Arial") figures.push_back(&x);
        ASSERT_GE(figures.size(), 2u);
        // The step is read from the first two figures and then required of the whole series.
        const int pas = figures[1]->Texte.toInt() - figures[0]->Texte.toInt();
        if (bureau.width() == 1366) { EXPECT_EQ(pas, 1); }
        // Both ends are counted: a step of 1 gives 91 figures, and a step of 5 would give 90 / 5 +
        // 1 = 19.
        EXPECT_EQ(static_cast<int>(figures.size()), 90 / pas + 1) << bureau.width();
        for (size_t i = 0; i + 1 < figures.size(); ++i) {
            EXPECT_EQ(figures[i + 1]->Texte.toInt() - figures[i]->Texte.toInt(), pas);
            // Finds the rectangle the glyphs really cover. The scratch canvas serves to turn the
            // recorded font into a Qt font. The recorded point is the top of the text while Qt
            // measures from the baseline, so the ascent is added to the row.
            auto encre = [](const TTrace& t) {
                TCanvasEnregistreur m;
                m.Font = t.Font;
                const QFontMetrics f(m.PoliceQt());
                return f.tightBoundingRect(t.Texte).translated(t.Points[0] + QPoint(0, f.ascent()));
            };
            EXPECT_FALSE(encre(*figures[i]).intersects(encre(*figures[i + 1]))) << figures[i]->Texte.toStdString();
        }
    }
}

// The choice goes to a file in the test's folder and is read back by the next window. White crowns
// are stored as 0, and the file is read in binary so that its line ending is compared as written.
TEST_F(FenetreCosmo, ColourChoiceIsWrittenAndSurvivesARestart)
{
    Ouvrir2010();
    fenetre->RadioGroupCouleurs->button(1)->click();
    std::ifstream f(dossier / "ColoredCrownsFile.def", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "0\r\n");
    EXPECT_EQ(fenetre->CouleursCouronnes[9], 0xFFFFFFu);
    fenetre->close();
    // The closed window must not be used again; Ouvrir2010 puts a new one here.
    fenetre = nullptr;
    // The birth chart is computed again as in SetUp, so the second window starts from the same
    // state as a program just launched.
    FicheCourante = FicheT1;
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    CopierRadix();
    Ouvrir2010();
    EXPECT_TRUE(fenetre->RadioGroupCouleurs->button(1)->isChecked());
    EXPECT_FALSE(fenetre->ColorerCouronnes);
    fenetre->RadioGroupCouleurs->button(0)->click();
    EXPECT_EQ(fenetre->CouleursCouronnes[9], CouleurAnneauTransits);
}

// A click near a glyph puts the pointer on that point, one farther off leaves a free pointer at
// the clicked angle, and one near the centre changes nothing. The ring clicked also decides which
// origin button is checked: 0 for the natal ring, 2 for the transit ring.
TEST_F(FenetreCosmo, ClicksSelectAGlyphOrSetAFreePointer)
{
    Ouvrir2010();
    // The natal ring's glyph of a point with no other glyph within 7°.
    const auto glyphes = GlyphesEnOrdre(fenetre->Cadran, AnneauNatal);
    // Stays at -1 if no glyph is isolated enough, and the assertion below then stops the test
    // before it is used as an index.
    int choisi = -1;
    for (size_t i = 0; i < glyphes.size(); ++i) {
        // The size is added before subtracting 1 because the index is unsigned: for i = 0 this
        // gives the last glyph, the neighbour across 0°.
        const double avant = glyphes[(i + glyphes.size() - 1) % glyphes.size()].AngleDegres;
        const double apres = glyphes[(i + 1) % glyphes.size()].AngleDegres;
        auto ecart = [](double a, double b) { const double e = std::fabs(a - b); return std::min(e, 360 - e); };
        // With more than 7° free on either side, a click 4° past the glyph is still more than 3°
        // from the next one, so a selection there cannot be mistaken for the neighbour's.
        if (ecart(avant, glyphes[i].AngleDegres) > 7 && ecart(apres, glyphes[i].AngleDegres) > 7) {
            choisi = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(choisi, 0);
    const double angle = glyphes[choisi].AngleDegres;
    const double rayon = fenetre->RayonsCadran[4];
    Cliquer(angle + 2, rayon);
    EXPECT_EQ(fenetre->PointChoisi, glyphes[choisi].Point);
    EXPECT_EQ(fenetre->AnneauChoisi, AnneauNatal);
    EXPECT_EQ(fenetre->RadioGroupFrom->checkedId(), 0);
    Cliquer(angle + 4, rayon);
    EXPECT_EQ(fenetre->PointChoisi, 0);
    // The click falls on whole pixels, so the angle found can differ slightly from the one asked
    // for.
    EXPECT_NEAR(fenetre->AngleLibre * RadVersDeg, angle + 4, 0.3);
    EXPECT_EQ(fenetre->EditPosEcl->text(), ";");
    // A click at the centre leaves the pointer as it was.
    const float libre = fenetre->AngleLibre;
    Cliquer(10, 5);
    EXPECT_EQ(fenetre->PointChoisi, 0);
    EXPECT_EQ(fenetre->AngleLibre, libre);
    // A transit glyph sets the De group on "Transit".
    const auto transits = GlyphesEnOrdre(fenetre->Cadran, AnneauTransits);
    Cliquer(transits[0].AngleDegres, fenetre->RayonsCadran[8]);
    EXPECT_EQ(fenetre->PointChoisi, transits[0].Point);
    EXPECT_EQ(fenetre->RadioGroupFrom->checkedId(), 2);
    EXPECT_EQ(fenetre->LabelFromTo->text(), "Transit / Natal");
}

// The grid must show the sorted list row for row: the double-click test relies on a row's number
// being its index in LignesArbre.
TEST_F(FenetreCosmo, TreeRowsAreSortedAndExcludeThePointersOwnPoint)
{
    Ouvrir2010();
    fenetre->ComboBoxOrbe->setCurrentIndex(23);  // 2°: a full tree
    fenetre->RadioGroupFrom->button(0)->click();
    // The pointer is placed by writing the window's fields, without a click, so the update button
    // is needed for the tree to follow.
    fenetre->PointChoisi = 1;
    fenetre->AnneauChoisi = AnneauNatal;
    QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
    const QTableWidget* g = fenetre->GridArbre;
    ASSERT_GT(g->rowCount(), 1);
    for (int r = 0; r < g->rowCount(); ++r) {
        // The fourth column holds the sort key, compared here as text just as the list is sorted.
        if (r > 0) { EXPECT_LE(Texte(g, r - 1, 3), Texte(g, r, 3)); }
        // A in the first column with nothing in the third would be the natal Sun listed against
        // itself. Pairs that contain the Sun are allowed.
        EXPECT_FALSE(Texte(g, r, 0) == "A" && Texte(g, r, 2).isEmpty()) << r;
    }
    EXPECT_EQ(static_cast<size_t>(g->rowCount()), fenetre->LignesArbre.size());
}

TEST_F(FenetreCosmo, DoubleClickOnAMidpointShowsItsTextsAndThePointersOnIt)
{
    // Natal Sun 10° and Moon 50°, MC 100° and Node 140°: both midpoints on the axis of Mars at 30°.
    const std::pair<int, double> natal[] = {{1, 10}, {2, 50}, {5, 30}, {12, 100}, {13, 140}};
    // Written to the natal column before the window opens, so that its first calculation already
    // uses them. Sun/Moon falls at 30° and M.C./Node at 120°, which is 30° again on the 90° dial,
    // where Mars stands.
    for (const auto& [p, degres] : natal) Positions[p][6] = degres * DegVersRad;
    // The first file holds texts for the pair, with two entries for Sun/Moon; the second holds
    // texts for a pair with an apex. Its entry for Venus must not be shown, since the pointer is
    // on Mars.
    ASSERT_TRUE(EcrireFichierTexte((dossier / "MPBase.int").string(),
                                   {"_SOL LUN", "Union", "*end", "_NN. MC.", "Vocation", "*end", "_SOL LUN",
                                    "Second", "*end"}));
    ASSERT_TRUE(EcrireFichierTexte((dossier / "InterpMP.int").string(),
                                   {"_SOL LUN MAR", "Action", "*end", "_NN. MC. VEN", "Faux", "*end"}));
    Ouvrir2010();
    fenetre->ComboBoxOrbe->setCurrentIndex(23);
    fenetre->RadioGroupFrom->button(0)->click();
    fenetre->RadioGroupVers->button(0)->click();
    fenetre->PointChoisi = 5;
    fenetre->AnneauChoisi = AnneauNatal;
    QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
    // Finds the row by its two points, scrolls it into view so that its rectangle can be clicked,
    // then sends a click followed by a double click as Qt delivers them. The assertion inside
    // leaves the lambda only; the checks after the call still run.
    auto doubleClic = [this](int a, int b) {
        const auto& lignes = fenetre->LignesArbre;
        const auto it = std::find_if(lignes.begin(), lignes.end(), [&](const TLigneArbreCosmo& l) { return l.A == a && l.B == b; });
        ASSERT_NE(it, lignes.end()) << a << "/" << b;
        QTableWidgetItem* item = fenetre->GridArbre->item(static_cast<int>(it - lignes.begin()), 1);
        fenetre->GridArbre->scrollToItem(item);
        QTest::mouseClick(fenetre->GridArbre->viewport(), Qt::LeftButton, {}, fenetre->GridArbre->visualItemRect(item).center());
        QTest::mouseDClick(fenetre->GridArbre->viewport(), Qt::LeftButton, {}, fenetre->GridArbre->visualItemRect(item).center());
    };
    // Sun/Moon has texts in both files. M.C./Node has none for Mars, so its text ends with the
    // blank separator. The pair 0/0 stands for the first row of a single point, which has no text
    // and must not open the panel.
    struct Cas {
        int a, b;
        const char* memo;  // empty: no panel
    } cas[] = {
        {1, 2, "Soleil/Lune\nUnion\nSoleil/Lune\nSecond\n  \n = Mars\nAction"},
        {12, 13, "Noeud Lune/M.C\nVocation\n  "},
        {0, 0, ""},
    };
    for (const Cas& c : cas) {
        fenetre->BtnFermerTexte->click();
        ASSERT_TRUE(fenetre->PanelTexte->isHidden());
        // Emptied so that text left by the previous case cannot pass for this one's.
        fenetre->Memo1->clear();
        doubleClic(c.a, c.b);
        EXPECT_EQ(fenetre->PanelTexte->isHidden(), *c.memo == 0) << c.a << "/" << c.b;
        EXPECT_EQ(fenetre->Memo1->toPlainText().toStdString(), c.memo) << c.a << "/" << c.b;
    }
    EXPECT_EQ(fenetre->PanelTexte->findChild<QLabel*>()->text(), "Principe de base du mi-point");
    EXPECT_TRUE(MessagesEnregistres().empty());
    // A missing file is named in an error box, and no panel opens.
    fenetre->BtnFermerTexte->click();
    // The other file is still there, so it is this one's absence that must be reported and must
    // keep the panel shut, even though the pair itself has texts.
    std::filesystem::remove(dossier / "InterpMP.int");
    doubleClic(1, 2);
    EXPECT_TRUE(fenetre->PanelTexte->isHidden());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("InterpMP.int"), std::string::npos) << MessagesEnregistres()[0].texte;
}

// The expected eclipses run from about a year before the typed date to a year after it, the
// lunations from the month before it to the second month after. The row count is asserted before
// the rows are paired with the expected ones by index.
TEST_F(FenetreCosmo, EclipsesOfTwoYearsAndLunationsInDateOrderAtPublishedTimes)
{
    Ouvrir2010();
    struct Evenement {
        const char* glyphe;
        int jour, mois, annee, heure, minute;
    };
    struct Cas {
        QPushButton* bouton;
        const char* date;
        // How far an instant may lie from the listed minute: one minute for eclipses, two for
        // lunations, divided by the 1440 minutes of a day where it is used.
        double toleranceMinutes;
        std::vector<Evenement> attendus;
    } cas[] = {
        {fenetre->BtnEclipses, "15.03.2025", 1,
         {{"%", 25, 3, 2024, 7, 13}, {"$", 8, 4, 2024, 18, 17}, {"%", 18, 9, 2024, 2, 44}, {"$", 2, 10, 2024, 18, 45},
          {"%", 14, 3, 2025, 6, 59}, {"$", 29, 3, 2025, 10, 47}, {"%", 7, 9, 2025, 18, 12}, {"$", 21, 9, 2025, 19, 42},
          {"$", 17, 2, 2026, 12, 12}, {"%", 3, 3, 2026, 11, 34}}},
        {fenetre->BtnLunaisons, "25.03.2025", 2,
         {{"\xC2\xBA", 28, 2, 2025, 0, 45}, {"\xC3\x82", 14, 3, 2025, 6, 55}, {"\xC2\xBA", 29, 3, 2025, 10, 58},
          {"\xC3\x82", 13, 4, 2025, 0, 22}, {"\xC2\xBA", 27, 4, 2025, 19, 31}, {"\xC3\x82", 12, 5, 2025, 16, 56}}},
    };
    const QTableWidget* g = fenetre->GridEclipses;
    for (const Cas& c : cas) {
        fenetre->MaskEditDate->setText(c.date);
        c.bouton->click();
        ASSERT_EQ(static_cast<size_t>(g->rowCount()), c.attendus.size()) << c.date;
        for (int r = 0; r < g->rowCount(); ++r) {
            const Evenement& e = c.attendus[r];
            // The sixth column holds the instant as a Julian day; the date text of the fourth
            // column is checked against it.
            const double t = Texte(g, r, 5).toDouble();
            EXPECT_NEAR(t, DateVersJd(e.jour, e.mois, e.annee, (e.heure + e.minute / 60.0) / 24), c.toleranceMinutes / 1440)
                << c.date << " " << r << " " << Texte(g, r, 3).toStdString();
            EXPECT_EQ(Texte(g, r, 0), QString::fromStdString(e.glyphe)) << r;
            EXPECT_EQ(Texte(g, r, 3).toStdString(), InstantAttendu(t, "%d.%m.%Y - %Hh%M"));
            // The event's longitude is the Sun's, the Moon's for a lunar eclipse (its day is kept to
            // 4 decimals, 9 seconds of the Moon's course).
            ColonneCalcul = 1;
            CalculerAstre(*e.glyphe == '%' ? 2 : 1, t);
            // At 9 seconds of the Moon's course, about 13.2° a day, the day's rounding amounts to
            // some 0.0014°, inside the 0.002° allowed.
            EXPECT_NEAR(Texte(g, r, 4).toDouble(), Positions[*e.glyphe == '%' ? 2 : 1][1] * RadVersDeg, 2e-3) << r;
            // The third column is filled for lunar eclipses, marked "%", and blank for the other
            // events.
            EXPECT_EQ(Texte(g, r, 2).trimmed().isEmpty(), *e.glyphe != '%') << r;
        }
    }
    EXPECT_TRUE(MessagesEnregistres().empty());
}

// After the double click the dial stands at the event's minute in universal time. The pointer is
// on the Sun of the transit ring even for a lunar eclipse, although the position field then shows
// the Moon's longitude with the eclipse's glyph.
TEST_F(FenetreCosmo, DoubleClickOnAnEventMovesTheDialThereWithThePointerOnTheTransitingSun)
{
    Ouvrir2010();
    fenetre->MaskEditDate->setText("15.03.2025");
    fenetre->BtnEclipses->click();
    QTableWidget* g = fenetre->GridEclipses;
    struct Cas {
        int ligne;
        const char *glyphe, *date;
        int corps;  // whose longitude the field shows
    } cas[] = {{0, "%", "25.03.2024", 2}, {1, "$", "08.04.2024", 1}};
    for (const Cas& c : cas) {
        // The exact instant is taken from the row, because the fields will show it to the minute
        // only.
        const double t = Texte(g, c.ligne, 5).toDouble();
        QTableWidgetItem* item = g->item(c.ligne, 3);
        g->scrollToItem(item);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
        EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), c.date);
        EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), InstantAttendu(t, "%Hh%M"));
        EXPECT_EQ(fenetre->EditFuseau->text(), "0");
        EXPECT_EQ(fenetre->PointChoisi, 1);
        EXPECT_EQ(fenetre->AnneauChoisi, AnneauTransits);
        EXPECT_EQ(fenetre->RadioGroupFrom->checkedId(), 2);
        EXPECT_EQ(fenetre->RadioGroupVers->checkedId(), 0);
        // The transit ring stands at the event's minute.
        ColonneCalcul = 1;
        CalculerAstre(1, t);
        // The dial uses the rounded minute and the reference the exact instant. The Sun moves
        // about 0.04' in a minute, far less than the 1.5' allowed.
        EXPECT_NEAR(fenetre->Cadran.Longitudes[1][AnneauTransits], Positions[1][1], 1.5 / 60 * DegVersRad) << c.date;
        CalculerAstre(c.corps, t);
        EXPECT_EQ(fenetre->EditPosEcl->text().toStdString(),
                  std::string(c.glyphe) + " " + FormaterLongitudeGlyphe(Texte(g, c.ligne, 4).toDouble() * DegVersRad));
        EXPECT_NEAR(Texte(g, c.ligne, 4).toDouble(), Positions[c.corps][1] * RadVersDeg, 2e-3);
        EXPECT_TRUE(fenetre->windowTitle().endsWith(QString("  -  Transits du ") + c.date)) << fenetre->windowTitle().toStdString();
    }
}

// Point 14 of the dial carries the followed midpoint. Its two groups start at different points:
// button 0 of the first is point 1, button 0 of the second is point 2, so the choices 2 and 3 give
// points 3 and 5. The usual pair, 1 and 2, keeps its own letter and other pairs take another.
TEST_F(FenetreCosmo, FollowedMidpointShowsItsLetter)
{
    Ouvrir2010();
    struct Cas {
        int a, b;
        char lettre;
    } cas[] = {{0, 0, ':'}, {2, 3, ';'}};
    for (const Cas& c : cas) {
        fenetre->RadioGroupA->button(c.a)->click();
        fenetre->RadioGroupB->button(c.b)->click();
        fenetre->BtnSuivreMP->click();
        EXPECT_EQ(fenetre->GlyphesCosmo[14], c.lettre);
        EXPECT_EQ(fenetre->PointA, c.a + 1);
        EXPECT_EQ(fenetre->PointB, c.b + 2);
        EXPECT_EQ(fenetre->BtnSuivreMP->text(), "Annuler suivi");
        EXPECT_EQ(fenetre->PointChoisi, 0);
        EXPECT_NEAR(fenetre->Cadran.Longitudes[14][AnneauNatal],
                    MiPointAngulaire(Positions[c.a + 1][6], Positions[c.b + 2][6]), 1e-9);
        // The same button ends the following and puts the pair 1/2 back with its letter, so the
        // next case starts from the initial state.
        fenetre->BtnSuivreMP->click();
        EXPECT_EQ(fenetre->GlyphesCosmo[14], ':');
        EXPECT_EQ(fenetre->PointA, 1);
        EXPECT_EQ(fenetre->PointB, 2);
        EXPECT_EQ(fenetre->BtnSuivreMP->text(), "Suivre MP");
    }
    // The progressed Moon: the pointer on it, its letter in the field.
    fenetre->BtnLuneProgressee->click();
    EXPECT_EQ(fenetre->PointChoisi, 0);
    EXPECT_TRUE(fenetre->EditPosEcl->text().startsWith("B "));
    EXPECT_EQ(fenetre->EditPosEcl->text(), "B " + QString::fromStdString(FormaterLongitudeGlyphe(fenetre->LuneProgressee)));
}

// The window opens on the 90° dial, where the button must leave the grid hidden. On the whole
// circle it lists the trapezes, here with (10 + 50) / 2 = (20 + 40) / 2 = 30°.
TEST_F(FenetreCosmo, IsotrapezesOnlyOnTheWholeCircle)
{
    // Sun/Moon and Mercury/Venus with the same midpoint axis (30°).
    const double isotrapeze[5] = {0, 10, 50, 20, 40};
    for (int p = 1; p <= 4; ++p) Positions[p][6] = isotrapeze[p] * DegVersRad;
    Ouvrir2010();
    fenetre->BtnIsoTrap->click();
    EXPECT_TRUE(fenetre->GridIsoTrap->isHidden());
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 0);
    fenetre->BtnIsoTrap->click();
    EXPECT_FALSE(fenetre->GridIsoTrap->isHidden());
    const int lignes = fenetre->GridIsoTrap->rowCount();
    EXPECT_EQ(static_cast<size_t>(lignes), fenetre->IsoTrapezes.size());
    ASSERT_GE(lignes, 1);
    EXPECT_EQ(Texte(fenetre->GridIsoTrap, 0, 0), "A/B");
    EXPECT_EQ(Texte(fenetre->GridIsoTrap, 0, 1), "m");
    EXPECT_EQ(Texte(fenetre->GridIsoTrap, 0, 2), "C/D");
    // A second press repeats the same search; rows added to the old ones would double the count.
    fenetre->BtnIsoTrap->click();
    EXPECT_EQ(fenetre->GridIsoTrap->rowCount(), lignes);  // emptied before each search
}

// The failure text names the button found disabled.
TEST_F(FenetreCosmo, EveryButtonIsEnabled)
{
    Ouvrir2010();
    for (QPushButton* b : std::initializer_list<QPushButton*>{
             fenetre->BtnTriCFM, fenetre->BtnSuivreMP, fenetre->BtnIsoTrap, fenetre->BtnActualiser, fenetre->BtnEclipses,
             fenetre->BtnLunaisons, fenetre->BtnClr1, fenetre->BtnOuvrirAtlasLocal, fenetre->BtnImprimer})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

// The sort works on the natal chart even though the current record is the 2010 transit while the
// dial is open. The page's heading is the visible proof: the birth date must be there and 2010
// nowhere.
TEST_F(FenetreCosmo, SortWindowFromTheButtonListsThreeSeriesAndPrintsThem)
{
    Ouvrir2010();
    TFormTRiCFM* tri = FenetreOuvertePar<TFormTRiCFM>([this] { fenetre->BtnTriCFM->click(); });
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->windowTitle(), QString::fromStdString(TitreTheme) + " : Tri Cardinal/Fixe/Mutable");
    // Thirteen points and two entries for each of their 78 pairs: 13 + 156.
    EXPECT_EQ(tri->Entrees.size(), 169u);
    int total = 0;
    // Each series takes two columns, the label in 2s and the position in 2s + 1, so its entries
    // are counted by the labels that are not blank.
    for (int s = 0; s < 3; ++s)
        for (int r = 0; r < tri->GridCFM->rowCount(); ++r)
            if (!Texte(tri->GridCFM, r, 2 * s).isEmpty()) ++total;
    EXPECT_EQ(total, 169);
    // The natal longitudes: the Sun at 280°13' is at 10°13' of the cardinal series.
    bool soleil = false;
    // The natal Sun at 280.2244° is 10.2244° past 270°, and 0.2244 of a degree is 13'. The label A
    // alone is the Sun itself; its midpoints read A/B and the like.
    for (int r = 0; r < tri->GridCFM->rowCount(); ++r)
        if (Texte(tri->GridCFM, r, 0) == "A") soleil = Texte(tri->GridCFM, r, 1) == QString::fromUtf8("10°13'");
    EXPECT_TRUE(soleil);
    // The output file is chosen before the print button is pressed, so the page is there for
    // pdftotext to read.
    const auto pdf = SortiePdf("cfm.pdf");
    tri->BtnPrint->click();
    const std::string page = Outil("pdftotext", pdf);
    for (const char* t : {"Cardinal", "Fixe", "Mutable", "Tri des mi-points en séries Cardinale/Fixe/Mutable"})
        EXPECT_NE(page.find(t), std::string::npos) << t;
    // Headed with the natal moment, not the transit one.
    EXPECT_NE(page.find("01/01/1980"), std::string::npos) << page.substr(0, 300);
    EXPECT_EQ(page.find("2010"), std::string::npos);
    tri->close();
}

// Closing must undo what the window did to the shared state: record, Julian day, cusps and column
// 1. The commands used next read these same globals and would otherwise work on the transit
// moment.
TEST_F(FenetreCosmo, ClosingGivesTheNatalChartBack)
{
    Ouvrir2010();
    EXPECT_EQ(FicheCourante.Date, "01/01/2010");
    fenetre->close();
    // Set to null so that TearDown does not close the window again.
    fenetre = nullptr;
    EXPECT_EQ(FicheCourante, FicheT1);
    EXPECT_NEAR(JourJulien, jourNatal, 1e-9);
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(Cuspides[i], cuspidesNatales[i], 1e-6) << i;
    // Column 1 holds the natal chart again for the next command.
    EXPECT_NEAR(Positions[1][1] * RadVersDeg, 280.2244310, 1.0 / 3600);
}

TEST_F(FenetreCosmo, KeysCopyTheDialAndOpenTheQuickEphemerisOfTheYear)
{
    Ouvrir2010();
    // Emptied first, so that an image found afterwards comes from this key press.
    QGuiApplication::clipboard()->clear();
    // The shortcut is sent to the hour field, a text field with a copy command of its own, and
    // must still copy the dial.
    QTest::keyClick(fenetre->MaskEditHeure, Qt::Key_C, Qt::ControlModifier);
    const QImage copie = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copie.isNull());
    // The copy is a square around the dial, twice the copy radius wide, to within two pixels.
    EXPECT_NEAR(copie.width(), 2 * fenetre->RayonCopieCosmo, 2);
    const auto touche = [&] { QTest::keyClick(fenetre->TrackBarAge, Qt::Key_Q); };
    // A guarded pointer, which becomes null if the window is deleted; that is what the check
    // before closing it relies on.
    QPointer<TFormQuickEphem> q = FenetreOuvertePar<TFormQuickEphem>(touche);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->SpinEditAnnee->value(), 2010);
    // While the one it opened is open, the key opens no other.
    EXPECT_EQ(FenetreOuvertePar<TFormQuickEphem>(touche), nullptr);
    EXPECT_EQ(FenetresOuvertes<TFormQuickEphem>().size(), 1u);
    ASSERT_TRUE(q && q->isVisible());
    q->close();
    // Deletion is put off until events are processed, and the test has no running event loop, so
    // it is forced here. The key must then open a new window instead of finding the old one still
    // alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<TFormQuickEphem> encore = FenetreOuvertePar<TFormQuickEphem>(touche);
    ASSERT_NE(encore, nullptr);
    encore->close();
}

// --- The returns, the atlas and the printed page -----------------------------------------------------

TEST_F(FenetreCosmo, ReturnPanelMovesTheDialToTheSolarAndLunarReturns)
{
    // The expected dates show how the start date is used: from 1 June 2025 the solar return is the
    // one already past, on 31 December 2024, while from 1 January 2025 the lunar return is the
    // next one, on 12 January.
    Ouvrir2010();
    EXPECT_FALSE(fenetre->PanelRSRL->isVisibleTo(fenetre));
    struct Cas {
        // Button of the kind of return, then the start date, the moment and title expected. The
        // point is the dial's number, from 1, and the body swetest's, from 0.
        int choix;
        const char *depuis, *date, *heure, *titre;
        int point, corps;
        const char* natal;  // swetest of the natal body at the birth
    } cas[] = {
        {0, "01/06/2025", "31.12.2024", "10h08", "  -  Rév Sol du 31.12.2024", 1, 0, "-b1.1.1980 -ut12:00 -p0 -fl"},
        {1, "01/01/2025", "12.01.2025", "03h57", "   -  Rév Lun du 12.01.2025", 2, 1, "-b1.1.1980 -ut12:00 -p1 -fl"},
    };
    for (const Cas& c : cas) {
        // The panel closes itself after a successful calculation, so it is opened again for each
        // case.
        fenetre->BtnClr1->click();
        EXPECT_TRUE(fenetre->PanelRSRL->isVisibleTo(fenetre));
        fenetre->MaskEditDateStart->setText(c.depuis);
        fenetre->RadioGroupRSouRL->button(c.choix)->setChecked(true);
        fenetre->Button1->click();
        EXPECT_TRUE(MessagesEnregistres().empty());
        EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), c.date);
        EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), c.heure);
        EXPECT_EQ(fenetre->EditFuseau->text(), "0");
        EXPECT_FALSE(fenetre->PanelRSRL->isVisibleTo(fenetre));
        EXPECT_EQ(fenetre->PointChoisi, c.point);
        EXPECT_EQ(fenetre->AnneauChoisi, AnneauTransits);
        EXPECT_EQ(fenetre->RadioGroupFrom->checkedId(), 2);
        EXPECT_EQ(fenetre->RadioGroupVers->checkedId(), 0);
        EXPECT_EQ(fenetre->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(c.titre));
        // Both returns fall about 45 tropical years after the birth.
        EXPECT_EQ(fenetre->TrackBarAge->value(), 45);
        // At the minute shown the returning body stands on its natal place (swetest).
        const std::string a = std::string("-b") + c.date + " -ut" + std::string(c.heure).replace(2, 1, ":") + " -p" +
                              std::to_string(c.corps) + " -fl";
        const auto retour = swetest::Executer(a, false), natal = swetest::Executer(c.natal, false);
        ASSERT_FALSE(retour.empty() || natal.empty()) << a;
        // The field shows whole minutes, so the body may be off its natal place by up to its
        // travel in one minute: 1.02° a day for the Sun and 13.2° for the Moon, divided by 1440.
        const double vitesseMinute = c.corps == 0 ? 1.02 / 1440 : 13.2 / 1440;
        EXPECT_NEAR(retour[0][0], natal[0][0], vitesseMinute) << c.date;
        // The transit ring is that of the moment.
        EXPECT_NEAR(fenetre->Cadran.Longitudes[c.point][AnneauTransits] * RadVersDeg, natal[0][0], 2 * vitesseMinute);
    }
}

// The date is checked twice, on leaving the field and again on "Ok". Each check must give exactly
// one message, leave the dial's date alone and keep the panel open for correction.
TEST_F(FenetreCosmo, ReturnPanelRefusesAStartDateThatIsNoDay)
{
    Ouvrir2010();
    fenetre->BtnClr1->click();
    // The first has a day its month lacks, the second a day 0 and a month 13.
    for (const char* faux : {"31/02/2025", "00/13/2025"}) {
        EffacerMessagesEnregistres();
        fenetre->MaskEditDateStart->setText(faux);
        // Leaving the field checks it.
        QuitterChampPourUnAutre(fenetre->MaskEditDateStart);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, std::string("Depuis : ") + faux + " : date incorrecte");
        // "Ok" computes nothing either.
        EffacerMessagesEnregistres();
        // Pressed with the bad date still in the field, so the refusal must come from this button
        // and not from the loss of focus.
        fenetre->Button1->click();
        EXPECT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(fenetre->MaskEditDate->text(), "01.01.2010");
        EXPECT_TRUE(fenetre->PanelRSRL->isVisibleTo(fenetre));
    }
    fenetre->BtnExit->click();
    EXPECT_FALSE(fenetre->PanelRSRL->isVisibleTo(fenetre));
}

TEST_F(FenetreCosmo, AtlasTownFillsThePlaceAndRecomputesKeepingTheZone)
{
    // The town file is written before the window opens, with coordinates as degrees and minutes:
    // 47.22 is 47°22'.
    ASSERT_TRUE(EcrireAtlasEssai(dossier / "Suisse.cty",
                                 {{"Zurich", "Région", "47.22", "8.33", "CH", "Europe/Zurich", "ZURICH"}}));
    Ouvrir2010();
    fenetre->EditFuseau->setText("1.00.00");
    QTest::mouseClick(fenetre->BtnActualiser, Qt::LeftButton);
    // Point 11 is the Ascendant. Its value for Paris is kept to prove later that the town changed
    // the calculation and not just the text fields.
    const double ascendantParis = fenetre->Cadran.Longitudes[11][AnneauTransits];
    TFormConsultAtlas* atlas = FenetreOuvertePar<TFormConsultAtlas>([this] { fenetre->BtnOuvrirAtlasLocal->click(); });
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->EditVille->text(), "Paris");
    EXPECT_EQ(atlas->EditLongitude->text(), "002.21");
    EXPECT_EQ(atlas->EditLatitude->text(), "48.52");
    CliquerCellule(atlas->GridAtlas, 0, 0);
    atlas->BtnCloseAtlas->click();
    // Delivers the calls queued for the dial's window, without which the fields read below might
    // not have been filled yet.
    QCoreApplication::sendPostedEvents(fenetre, QEvent::MetaCall);
    EXPECT_EQ(fenetre->EditVille->text(), "Zurich");
    EXPECT_EQ(fenetre->EditLong->text(), "8.33");
    EXPECT_EQ(fenetre->EditLat->text(), "47.22");
    EXPECT_EQ(fenetre->EditPays->text().trimmed(), QString::fromUtf8("Région"));
    // The atlas entry has a zone name of its own, yet the zone typed by the user must stay.
    EXPECT_EQ(fenetre->EditFuseau->text(), "1.00.00");
    EXPECT_EQ(FicheCourante.Ville, "Zurich");
    // The transit Ascendant is Zurich's (swetest houses at 11h00 UT, 8°33' E, 47°22' N).
    const auto maisons = swetest::Executer("-b1.1.2010 -ut11:00 -p -house8.55,47.3667,P -fl", false);
    ASSERT_FALSE(maisons.empty());
    EXPECT_NEAR(fenetre->Cadran.Longitudes[11][AnneauTransits] * RadVersDeg, maisons[0][0], 0.05);
    // The two towns' Ascendants are more than a degree apart, so a ring left at Paris could not
    // pass.
    EXPECT_GT(std::fabs(fenetre->Cadran.Longitudes[11][AnneauTransits] - ascendantParis), 1 * DegVersRad);
}

// The primitives of one printing of the window's page on a recording sheet of w x h printer
// pixels, answering `reponse` to the colour question.
std::vector<TTrace> PageEnregistree(TFormCosmo* f, ReponseMessage reponse, int w, int h)
{
    TCanvasEnregistreur papier(w, h);
    // Marks the recorder as a printer at 600 dots per inch, which has to be in place before the
    // page is drawn on it.
    papier.Imprimante = true;
    papier.Resolution = 600;
    // The printer draws on this local canvas from here on. It must be released before the function
    // returns, or the printer would keep the address of a dead object.
    Printer().RemplacerCanvas(&papier);
    // The answer is queued before the click because the colour question is asked during it.
    PreparerReponses({reponse});
    f->BtnImprimer->click();
    Printer().RemplacerCanvas(nullptr);
    return papier.Traces;
}

// Lowest row a primitive reaches, rows growing downwards. Some primitives are described by a box
// and others by points, so both are considered.
int BasTrace(const TTrace& t)
{
    int bas = t.Boite.Bottom;
    for (const QPoint& p : t.Points) bas = std::max(bas, p.y());
    return bas;
}

// The same screen is printed twice with opposite answers. Since the screen's colour mode does not
// change in between, the differences can come only from the answer.
TEST_F(FenetreCosmo, PrintedPageColoursFollowTheAnswerNotTheScreen)
{
    Ouvrir2010();
    SortiePdf("couleurs.pdf");
    // Black print: white crowns and letter backgrounds, every line, tick, fill and letter black.
    EffacerMessagesEnregistres();
    const auto noire = PageEnregistree(fenetre, ReponseMessage::Non, 4960, 7016);
    ASSERT_FALSE(MessagesEnregistres().empty());
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Imprimer en couleurs ? ");
    int ellipses = 0;
    for (const TTrace& t : noire) {
        // Unfilled circles are skipped: their brush puts nothing on paper.
        if (t.Type == TTypeTrace::Ellipse && t.Brush.Style == bsSolid) {
            ++ellipses;
            EXPECT_EQ(t.Brush.Color, 0xFFFFFFu);
        }
        if (t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polygone || t.Type == TTypeTrace::Rectangle) {
            EXPECT_EQ(t.Pen.Color, 0u);
        }
        if (t.Type == TTypeTrace::Polygone) { EXPECT_EQ(t.Brush.Color, 0u); }
        if (t.Type == TTypeTrace::Texte) {
            EXPECT_EQ(t.Font.Color, 0u) << t.Texte.toStdString();
            // The background of a letter matters when its brush is solid; a transparent one shows
            // the crown beneath.
            if (t.Brush.Style == bsSolid) { EXPECT_EQ(t.Brush.Color, 0xFFFFFFu) << t.Texte.toStdString(); }
        }
    }
    // Makes sure the colour checks in the loop had filled circles to look at.
    EXPECT_GE(ellipses, 5);
    // A colour print of the same screen has the three ring colours and a red arrowhead.
    const auto couleur = PageEnregistree(fenetre, ReponseMessage::Oui, 4960, 7016);
    // A set, since the order of the circles and repeated colours are of no interest.
    std::set<TColor> fonds;
    bool flecheRouge = false;
    for (const TTrace& t : couleur) {
        if (t.Type == TTypeTrace::Ellipse && t.Brush.Style == bsSolid) fonds.insert(t.Brush.Color);
        // Colours have red in the lowest byte, so 0x0000FF is red.
        if (t.Type == TTypeTrace::Polygone && t.Brush.Color == 0x0000FF) flecheRouge = true;
    }
    for (TColor c : {CouleurAnneauNatal, CouleurAnneauArcSol, CouleurAnneauTransits}) EXPECT_TRUE(fonds.count(c)) << c;
    EXPECT_TRUE(flecheRouge);
}

TEST_F(FenetreCosmo, PrintedPageFitsALetterSheet)
{
    Ouvrir2010();
    SortiePdf("lettre.pdf");
    // A4 and Letter at 600 per inch. Letter is wider but shorter, so a dial as wide as the sheet
    // would push the table off its foot.
    for (const QSize feuille : {QSize(4960, 7016), QSize(5100, 6600)}) {
        const auto traces = PageEnregistree(fenetre, ReponseMessage::Oui, feuille.width(), feuille.height());
        // The dial's sides start at the opposite edges, so the first circle replaces both.
        int bas = 0, dialGauche = feuille.width(), dialDroite = 0;
        for (const TTrace& t : traces) {
            bas = std::max(bas, BasTrace(t));
            if (t.Type == TTypeTrace::Ellipse) {
                dialGauche = std::min(dialGauche, t.Boite.Left);
                dialDroite = std::max(dialDroite, t.Boite.Right);
            }
        }
        EXPECT_LE(bas, feuille.height()) << feuille.height();
        // The dial stays centred across the sheet.
        EXPECT_NEAR(dialGauche + dialDroite, feuille.width(), 4);
    }
}

TEST_F(FenetreCosmo, PrintedPageHeadingTableAndALongTreeOnASecondSheet)
{
    Ouvrir2010();
    const auto pdf = SortiePdf("page.pdf");
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BtnImprimer->click();
    const std::string page = Outil("pdftotext", pdf);
    // (pdftotext writes runs of blanks as one.)
    for (const char* t : {"Arc Sol & Transits", "NATAL", "Arc Sol : 30°32'39\"", "Natal (int)", "Arc Sol (mil)",
                          "Transit (ext)", "01.01.2010", "12h00 (GMT +0 )", "Paris", "48N52 - 002E21"})
        EXPECT_NE(page.find(t), std::string::npos) << t << "\n" << page.substr(0, 600);
    // Reads the file anew at each call, so the same check serves for both printings.
    auto pages = [&] { return PagesPdf(pdf); };
    EXPECT_EQ(pages(), 1);
    // Printed again on the recorder, because the exact text with its two blanks cannot be read
    // back from the PDF.
    const auto entete = PageEnregistree(fenetre, ReponseMessage::Oui, 4960, 7016);
    EXPECT_TRUE(std::any_of(entete.begin(), entete.end(), [](const TTrace& t) {
        return t.Type == TTypeTrace::Texte && t.Texte == QString::fromUtf8("Arc Sol :  30°32'39\"");
    }));

    // H16 with an orb of 2°: the tree outgrows the space under the dial and goes on overleaf.
    ChoisirElementCombo(fenetre->ComboBoxHarmonic, 5);
    ChoisirElementCombo(fenetre->ComboBoxOrbe, 23);
    // Guards the case itself: with a short tree the page count below would prove nothing.
    ASSERT_GT(fenetre->LignesArbre.size(), 25u);
    PreparerReponses({ReponseMessage::Oui});
    fenetre->BtnImprimer->click();
    EXPECT_EQ(pages(), 2);
    const auto traces = PageEnregistree(fenetre, ReponseMessage::Oui, 4960, 7016);
    // The recorder collects the primitives of both sheets in one list, so this covers the second
    // sheet too: rows must start again from its top instead of running on past 7016.
    for (const TTrace& t : traces) EXPECT_LE(BasTrace(t), 7016);
}

}  // namespace
