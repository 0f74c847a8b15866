// The animated horizon: the sphere's points against the library's horizontal coordinates, the
// timer's ticks, the steps saved as GIF pictures in "Images" (read back by Qt and identify) without
// moving the current folder, the time box after a full turn, the domitude picture, and the page.
// Also: each window of the local sky, opened by its command's factory, is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImageReader>
#include <QKeyEvent>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "app/FenetreDeLaCommande.h"
#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/FenetresOuvertes.h"
#include "support/InstantAttendu.h"
#include "support/InstantLisible.h"
#include "support/ThemeEssai.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/localspace/VisualHorizon.h"
#include "tests/app/FenetreThemeEssai.h"
#include "tests/support/CommandesFenetre.h"

#include "support/HorizonBibliotheque.h"
#include <swephexp.h>
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {


const TFicheClient NaissanceVisualHorizon{"Alpha,Anne", "", "07/09/1971", "04h12m00", "Paris", "48.52", "2.20", "-1.00.00", ""};

// On the plane of the prime vertical, west to the right: x from the library's azimuth (from the
// south, westwards) and altitude.
TEST(PerspectiveHorizon, PointsStandWhereTheLibrarySeesThem)
{
    TVueSphere v;
    v.xc = 450;
    v.yc = 450;
    v.R = 100000;  // large enough that a pixel is a thousandth of a degree near the centre
    int n = 0;
    for (const TVueHorizonBibliotheque& b : VuesHorizonBibliotheque(126, 3000)) {
        ++n;
        v.latitude = b.latitude * DegVersRad;
        const QPoint p =
            PointSphere(v, b.armc * DegVersRad, b.ascensionDroite * DegVersRad, b.declinaison * DegVersRad);
        const double h = b.hauteur * DegVersRad, A = b.azimut * DegVersRad;
        ASSERT_NEAR(p.x(), v.xc + v.R * std::cos(h) * std::sin(A), 1.0) << n;
        ASSERT_NEAR(p.y(), v.yc - v.R * std::sin(h), 1.0) << n;
    }
}

TEST(PerspectiveHorizon, EclipticPointsHaveTheLibrarysEquatorialPlace)
{
    const double eps = 23.44;
    for (double l : {0.0, 15.0, 89.0, 90.0, 135.0, 180.0, 269.0, 300.0, 359.5}) {
        double xin[3] = {l, 0, 1}, xout[3];
        swe_cotrans(xin, xout, -eps);
        double alpha = 0, delta = 0;
        EcliptiqueVersEquateur(l * DegVersRad, std::sin(eps * DegVersRad), std::cos(eps * DegVersRad), alpha, delta);
        EXPECT_NEAR(std::remainder(alpha / DegVersRad - xout[0], 360), 0, 1e-9) << l;
        EXPECT_NEAR(delta / DegVersRad, xout[1], 1e-9) << l;
    }
}

class FenetreHorizon : public FenetreThemeEssai {
protected:
    FenetreHorizon() : FenetreThemeEssai("horizon") {}
    void SetUp() override
    {
        FenetreThemeEssai::SetUp();
        Calculer(NaissanceVisualHorizon);
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<TFormVisualHorizon>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FenetreThemeEssai::TearDown();
    }
    static void Calculer(const TFicheClient& fiche)
    {
        FicheCourante = fiche;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(9 * DegVersRad));
        CopierRadix();
    }
    // Through the registry, its chart lent while it is shown.
    static TFormVisualHorizon* OuvrirHorizon() { return CreerFenetrePretee<TFormVisualHorizon>(); }
    // The same picture, up to the palette of a picture of more than 256 colours: no pixel off by
    // more than a quantiser's step.
    static bool MemeImage(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return false;
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i) {
                const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96)
                    return false;
            }
        return true;
    }
    static QImage Relue(const std::string& chemin)
    {
        QImageReader lecteur(QString::fromStdString(chemin), "gif");
        return lecteur.read();
    }
};

TEST_F(FenetreHorizon, TheFirstTickComesAfterASecondTheNextEveryTwentyMilliseconds)
{
    TFormVisualHorizon* w = OuvrirHorizon();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isActive());
    QTest::mouseClick(w->BitBtnGO, Qt::LeftButton);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_EQ(w->BitBtnGO->text(), QStringLiteral("Stop"));
    const double avant = w->ArmcVue;
    ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1));
    EXPECT_EQ(w->Timer1->interval(), 20);
    EXPECT_NEAR(w->ArmcVue - avant, 0.25 * DegVersRad, 1e-12);
    QTest::mouseClick(w->BitBtnGO, Qt::LeftButton);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->BitBtnGO->text(), QStringLiteral("GO"));
    // The speed bar sets one to five minutes of time a frame and starts the timer.
    w->ScrollBarVitesse->setValue(4);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_NEAR(w->PasAnimation, 1.0 * DegVersRad, 1e-12);
}

TEST_F(FenetreHorizon, AFullTurnOfOneMinuteFramesBringsTheTimeBoxBack)
{
    TFormVisualHorizon* w = OuvrirHorizon();
    const QString depart = w->Edit2->text();
    // The chart's clock time: 4h12 local.
    EXPECT_EQ(depart.left(5), QStringLiteral("04h12"));
    // "GO": a frame a minute of time.
    QTest::mouseClick(w->BitBtnGO, Qt::LeftButton);
    for (int i = 0; i < 1439; ++i) ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1)) << i;
    EXPECT_NE(w->Edit2->text(), depart);
    ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1));
    EXPECT_EQ(w->Edit2->text(), depart);
}

TEST_F(FenetreHorizon, StepsAreSavedAsPicturesInImagesWithoutMovingTheCurrentFolder)
{
    const fs::path courant = fs::current_path();
    TFormVisualHorizon* w = OuvrirHorizon();
    const int cote = w->Image1->Picture().width();
    // The pictures take the room the screen gives, 900 pixels at most.
    EXPECT_LE(cote, 900);
    for (int i = 0; i < 4; ++i) w->BtnPlus1H->click();
    EXPECT_NEAR(w->ArmcVue / DegVersRad - TempsSideral, 60, 1e-9);
    for (int n = 1; n <= 4; ++n) {
        const fs::path chemin = dossier / "Images" / ("Horizon " + std::to_string(n) + ".GIF");
        ASSERT_TRUE(fs::exists(chemin)) << chemin;
        const QImage lue = Relue(chemin.string());
        EXPECT_EQ(lue.size(), QSize(cote, cote)) << n;
        if (std::system("command -v identify >/dev/null 2>&1") == 0) {
            FILE* f = popen(("identify -format %wx%h '" + chemin.string() + "'").c_str(), "r");
            char tampon[64] = {};
            ASSERT_NE(fgets(tampon, sizeof tampon, f), nullptr);
            pclose(f);
            EXPECT_EQ(std::string(tampon), std::to_string(cote) + "x" + std::to_string(cote));
        }
    }
    EXPECT_FALSE(fs::exists(dossier / "Images" / "Horizon 5.GIF"));
    // The last picture is the sky as shown.
    EXPECT_TRUE(MemeImage(Relue((dossier / "Images" / "Horizon 4.GIF").string()), w->Image1->Picture()));
    EXPECT_FALSE(MemeImage(Relue((dossier / "Images" / "Horizon 3.GIF").string()), w->Image1->Picture()));
    EXPECT_EQ(fs::current_path(), courant);
    // A later listing that reads a program file by its bare name still finds it.
    const TListeEphem saros = ChercherSerieSaros(136, CheminFichier("SarosSer.txt"));
    EXPECT_TRUE(saros.avertissements.empty());
    EXPECT_FALSE(saros.lignes.empty());

    // "Reset" numbers again from 1: the next step overwrites the first picture.
    auto image = [&](int n) {
        return Relue((dossier / "Images" / ("Horizon " + std::to_string(n) + ".GIF")).string())
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage premiere = image(1);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->PasAnimation, 0);
    w->SpeedButton6->click();
    EXPECT_EQ(w->NumeroImage, 1);
    EXPECT_TRUE(MemeImage(image(1), w->Image1->Picture()));
    EXPECT_FALSE(MemeImage(image(1), premiere));
    EXPECT_FALSE(fs::exists(dossier / "Images" / "Horizon 5.GIF"));
}

TEST_F(FenetreHorizon, APictureThatCannotBeWrittenIsReportedByItsName)
{
    TFormVisualHorizon* w = OuvrirHorizon();
    // A file where the folder should be.
    { std::ofstream(dossier / "Images") << "x"; }
    EffacerMessagesEnregistres();
    w->BtnPlus1H->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Horizon 1.GIF"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(dossier / "Images"));
    fs::remove(dossier / "Images");
    fs::create_directory(dossier / "Images");
    fs::permissions(dossier / "Images", fs::perms::owner_read | fs::perms::owner_exec);
    EffacerMessagesEnregistres();
    w->BtnPlus1H->click();
    fs::permissions(dossier / "Images", fs::perms::owner_all);
    if (getuid() != 0) {
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_NE(MessagesEnregistres()[0].texte.find("Horizon 2.GIF"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(dossier / "Images"));
    }
}

// At the equator the latitude is taken as 1e-10 rad: the azimuths stay defined and the sky is drawn.
TEST_F(FenetreHorizon, ALatitudeOfZeroIsTakenAsATenBillionthOfARadian)
{
    TFicheClient f = NaissanceVisualHorizon;
    f.Lat = "0.00";
    Calculer(f);
    TFormVisualHorizon* w = OuvrirHorizon();
    EXPECT_EQ(w->Vue.latitude, 1e-10);
    // The Sun's altitude on the picture is the library's.
    double geo[3] = {2 + 20 / 60.0, 0, 0}, xin[2] = {AscDroites[1] / DegVersRad, Declinaisons[1] / DegVersRad}, xaz[3];
    swe_azalt(JourJulien, SE_EQU2HOR, geo, 0, 0, xin, xaz);
    const QPoint p = PointSphere(w->Vue, TempsSideral * DegVersRad, AscDroites[1], Declinaisons[1]);
    EXPECT_NEAR(p.y(), w->Vue.yc - w->Vue.R * std::sin(xaz[1] * DegVersRad), 1.5);
}

// The domitude picture is drawn once: steps and frames of the sky leave it as it was.
TEST_F(FenetreHorizon, TheDomitudePictureStaysAsTheSkyTurns)
{
    const float asc = Positions[11][1], mc = Positions[12][1];
    TFormVisualHorizon* w = OuvrirHorizon();
    // The wheel's axes stand at their domitudes; the chart's Ascendant and MC stay the chart's.
    EXPECT_EQ(Positions[11][1], asc);
    EXPECT_EQ(Positions[12][1], mc);
    const QImage domitudes = w->Image2->Picture().copy();
    const QImage ciel = w->Image1->Picture().copy();
    EXPECT_NE(domitudes, ciel);
    EXPECT_FALSE(w->Image2->isVisible());
    w->BtnDomitudes->click();
    EXPECT_TRUE(w->Image2->isVisible());
    EXPECT_FALSE(w->Image1->isVisible());
    for (int i = 0; i < 3; ++i) w->SpeedButton7->click();
    QTest::mouseClick(w->BitBtnGO, Qt::LeftButton);
    ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1));
    EXPECT_EQ(w->Image2->Picture(), domitudes);
    EXPECT_NE(w->Image1->Picture(), ciel);
    w->close();
    EXPECT_FALSE(RoueDomitudes);
}

TEST_F(FenetreHorizon, ThePageHoldsFourPicturesAndLeavesTheClipboard)
{
    for (bool avecTheme : {true, false}) {
        SCOPED_TRACE(avecTheme);
        // Opened from a chart window, which its command hands it as its opening value.
        TFormAffSmpl* theme = avecTheme ? OuvrirFenetreTheme() : nullptr;
        TFormVisualHorizon* w = CreerFenetrePretee<TFormVisualHorizon>(nullptr, std::any(TOuvertureFenetreTheme{theme}));
        for (int i = 0; i < 2; ++i) w->BtnPlus1H->click();
        QGuiApplication::clipboard()->setText(QStringLiteral("à garder"));
        TCanvasEnregistreur papier(4800, 6800);
        papier.Imprimante = true;
        papier.Resolution = 600;
        QTemporaryDir sortie;
        qputenv("VESPRA_PRINT_PDF", sortie.filePath("page.pdf").toUtf8());
        Printer().RemplacerCanvas(&papier);
        QTest::mouseClick(w->BtnPrint, Qt::LeftButton);
        Printer().RemplacerCanvas(nullptr);
        qunsetenv("VESPRA_PRINT_PDF");
        EXPECT_EQ(Printer().Orientation(), poPortrait);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("à garder"));
        const auto images = papier.DuType(TTypeTrace::Image);
        ASSERT_EQ(images.size(), avecTheme ? 4u : 2u);
        // The sky, 9.5 cm square at (11 cm, 3.5 cm) at 600 pixels an inch.
        auto cm = [](double x) { return static_cast<int>(std::lround(600 * x * 0.3937)); };
        EXPECT_EQ(images[0]->Boite.Left, cm(11));
        EXPECT_EQ(images[0]->Boite.Top, cm(3.5));
        EXPECT_EQ(images[0]->Boite.Right - images[0]->Boite.Left, cm(9.5));
        EXPECT_EQ(images[1]->Boite.Left, cm(0.5));
        EXPECT_EQ(images[1]->Boite.Right - images[1]->Boite.Left, cm(10.5));
        if (avecTheme) {
            EXPECT_EQ(images[2]->Boite.Top, cm(15.5));
            EXPECT_EQ(images[3]->Boite.Bottom - images[3]->Boite.Top, cm(12.5));
        }
        // The page shows the sky at the chart's moment, captioned.
        EXPECT_NEAR(w->ArmcVue, TempsSideral * DegVersRad, 1e-9);
        EXPECT_FALSE(papier.Textes(QString::fromStdString(TitreTheme)).empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DetruireFenetresTheme();
    }
}

// F1 and "Aide" open the window's page, the space bar starts and stops the sky, Esc closes.
TEST_F(FenetreHorizon, KeysOfTheWindow)
{
    fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
    TFormVisualHorizon* w = OuvrirHorizon();
    std::vector<QUrl> ouvertes;
    InstallerOuvreurAide([&](const QUrl& url) {
        ouvertes.push_back(url);
        return true;
    });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &f1);
    w->SpeedButton1->click();
    InstallerOuvreurAide(nullptr);
    ASSERT_EQ(ouvertes.size(), 2u);
    for (const QUrl& u : ouvertes) EXPECT_TRUE(u.toString().endsWith("VisualHoriz.htm")) << u.toString().toStdString();
    EXPECT_TRUE(MessagesEnregistres().empty());
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &espace);
    EXPECT_TRUE(w->Timer1->isActive());
    QCoreApplication::sendEvent(w, &espace);
    EXPECT_FALSE(w->Timer1->isActive());
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &echap);
    EXPECT_FALSE(w->isVisible());
}

// Each window of the local sky, made by the factory its menu command calls, is on the screen.
TEST_F(FenetreHorizon, EveryLocalSkyWindowOpensVisible)
{
    for (const char* classe : {"TFormLocal", "TFormHorLocal", "TFormAzimut", "TFormVisualHorizon"}) {
        QWidget* w = CreerFenetrePretee(classe, nullptr);
        ASSERT_NE(w, nullptr) << classe;
        EXPECT_TRUE(w->isVisible()) << classe;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ticking "Inclure planètes" shows the planets on the picture at once, with the animation
// stopped, and unticking takes them off; the time box does not move.
TEST_F(FenetreHorizon, IncludingThePlanetsRedrawsThePictureAtOnce)
{
    TFormVisualHorizon* w = OuvrirHorizon();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->Timer1->isActive());
    const QImage sans = w->Image1->Picture().copy();
    const QString heure = w->Edit2->text();
    w->CheckBoxInclurePlanetes->click();
    ASSERT_TRUE(w->CheckBoxInclurePlanetes->isChecked());
    EXPECT_FALSE(MemeImage(w->Image1->Picture(), sans));
    EXPECT_EQ(w->Edit2->text(), heure);
    w->CheckBoxInclurePlanetes->click();
    EXPECT_TRUE(MemeImage(w->Image1->Picture(), sans));
    EXPECT_EQ(w->Edit2->text(), heure);
}

// The time box writes the local clock instant as the calendar's writer does, rounded once to the
// second, whichever button showed it last: at opening, after "Inclure planètes", after a frame
// (one minute on) and after the return to the start. A chart at an instant a list found keeps a
// fraction of a second, and its last second rounds into the next day.
TEST_F(FenetreHorizon, TheTimeBoxIsTheLocalInstantToTheNearestSecond)
{
    // The record's local clock time, 07.09.1971 04h12m00, as the library counts it.
    const double heureFiche = swe_julday(1971, 9, 7, 4.2, SE_GREG_CAL);
    const double cas[] = {swe_julday(1971, 9, 7, 10 + 0.3 / 3600, SE_GREG_CAL),
                          swe_julday(1971, 9, 7, 10 + 0.6 / 3600, SE_GREG_CAL),
                          swe_julday(1971, 9, 7, 24 - 0.3 / 3600, SE_GREG_CAL)};
    const double natal = JourJulien;
    for (const double local : cas) {
        SCOPED_TRACE(InstantLisible(local));
        JourJulien = natal + (local - heureFiche);
        TFormVisualHorizon* w = OuvrirHorizon();
        ASSERT_NE(w, nullptr);
        const std::string depart = InstantAttendu(local, "%Hh%Mm%S");
        EXPECT_EQ(w->Edit2->text().toStdString(), depart);
        w->CheckBoxInclurePlanetes->click();
        EXPECT_EQ(w->Edit2->text().toStdString(), depart);
        QTest::mouseClick(w->BitBtnGO, Qt::LeftButton);
        ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1));
        EXPECT_EQ(w->Edit2->text().toStdString(), InstantAttendu(local + 1.0 / 1440, "%Hh%Mm%S"));
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        EXPECT_EQ(w->Edit2->text().toStdString(), depart);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    JourJulien = natal;
}

}  // namespace
