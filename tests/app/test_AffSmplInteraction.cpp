// The chart window in the real main window: a click on the wheel, the copies, the keys and the
// live clock. Positions are checked against swetest.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/FenetresTheme.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesFenetre.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <new>
#include <filesystem>
#include <map>
#include "core/Angles.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {
class Interaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("interaction", avant);
        ForcerHauteurEcran(1000);
        ForcerLargeurEcran(1600);
        f = std::make_unique<TMainForm>();
        f->resize(1600, 1000);
        ASSERT_TRUE(f->FormCreate());
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        FixerHorloge({});
        f.reset();
        ForcerHauteurEcran(0);
        ForcerLargeurEcran(0);
        RepertoireProgramme = avant;
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dossier);
        EffacerMessagesEnregistres();
    }

    // A natal chart in Paris (zone 1 east, kept all year) opened in its window.
    TFormAffSmpl* Ouvrir(const std::string& date, const std::string& heure)
    {
        FicheCourante = TFicheClient{"Dupont,Jean", "dupontjean", date, heure, "Paris",
                                     "48.52",       "2.20",       "1.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        f->CreerFenetreTheme();
        EffacerMessagesEnregistres();
        return DerniereFenetreTheme();
    }

    static void Heure(int an, int mois, int jour, int h, int m, int s)
    {
        const QDateTime t(QDate(an, mois, jour), QTime(h, m, s));
        FixerHorloge(t);
    }

    // The live clock's tick of a second, of a minute, as the window's timers give them.
    static void Seconde(TFormAffSmpl* w) { ASSERT_TRUE(FaireSonnerMinuterie(w->Timer1)); }
    static void Minute(TFormAffSmpl* w) { ASSERT_TRUE(FaireSonnerMinuterie(w->Timer2)); }

    static int LigneDuPoint(TFormAffSmpl* w, int point)
    {
        for (int r = 0; r < w->GridLongit->RowCount(); ++r)
            if (w->GridLongit->Cells(0, r).toInt() == point) return r;
        return -1;
    }

    static void Touche(QWidget* w, int cle, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texte = {})
    {
        QKeyEvent e(QEvent::KeyPress, cle, mod, texte);
        QApplication::sendEvent(w, &e);
    }

    // Pixels that are not white inside a disc of the wheel's centre.
    static int Encre(TFormAffSmpl* w)
    {
        const QImage& img = w->Image1->Picture();
        const int r = static_cast<int>(0.9 * w->RayonRoue);
        int n = 0;
        for (int y = w->CentreY - r; y <= w->CentreY + r; ++y)
            for (int x = w->CentreX - r; x <= w->CentreX + r; ++x)
                if ((x - w->CentreX) * (x - w->CentreX) + (y - w->CentreY) * (y - w->CentreY) <= r * r &&
                    (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++n;
        return n;
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
};

// The clock shows nothing until started; started, each second writes the time, each minute the
// chart of that minute is computed and drawn; "Arrêter" stops both ticks.
TEST_F(Interaction, ClockTicksWriteTheTimeAndRedrawTheChartOfTheMinuteUntilStopped)
{
    TFormAffSmpl* w = Ouvrir("01/01/2024", "12h00m00");
    ASSERT_NE(w, nullptr);
    Heure(2024, 6, 15, 14, 8, 5);
    Seconde(w);
    Minute(w);
    EXPECT_EQ(w->EditHorloge->text(), QStringLiteral("44:44:44"));
    EXPECT_EQ(FicheCourante.Date, "01/01/2024");

    f->DemarrerHorloge();
    ASSERT_TRUE(w->PanelPendule->isVisibleTo(w));
    Heure(2024, 6, 15, 14, 7, 59);
    Seconde(w);
    EXPECT_EQ(w->EditHorloge->text(), QStringLiteral("14:07:59"));
    EXPECT_EQ(FicheCourante.Date, "01/01/2024");

    Heure(2024, 6, 15, 14, 8, 5);
    Minute(w);
    EXPECT_EQ(w->EditHorloge->text(), QStringLiteral("14:08:05"));
    EXPECT_EQ(FicheCourante.Date, "15/06/2024");
    EXPECT_EQ(FicheCourante.Heure, "14h08m05");
    EXPECT_EQ(FicheCourante.Ville, "Paris");
    // swetest -b15.6.2024 -ut13:08:05: Sun 84.9210614, Moon 189.3247627, as the redraw's glyph
    // table shows them; the Moon moves 0.0085 degree a minute, so 0.004 tells the minute.
    for (auto [point, longitude] : {std::pair{1, 84.9210614}, {2, 189.3247627}}) {
        const int r = LigneDuPoint(w, point);
        ASSERT_GE(r, 0);
        EXPECT_NEAR(w->GridLongit->Cells(1, r).toDouble(), longitude, 0.004) << point;
    }

    w->BitBtn1->click();
    EXPECT_TRUE(HorlogeArretee);
    EXPECT_FALSE(w->PanelPendule->isVisibleTo(w));
    Heure(2024, 6, 15, 15, 0, 0);
    Seconde(w);
    Minute(w);
    EXPECT_EQ(w->EditHorloge->text(), QStringLiteral("14:08:05"));
    EXPECT_EQ(FicheCourante.Heure, "14h08m05");

    // A command that reads the chart's data again stops the clock: its panel goes with it.
    f->DemarrerHorloge();
    ASSERT_TRUE(w->PanelPendule->isVisibleTo(w));
    f->RelireDonnees();
    EXPECT_TRUE(HorlogeArretee);
    EXPECT_FALSE(w->PanelPendule->isVisibleTo(w));
}

// The live clock moved the active window's chart to the minute after the window was made active;
// the window's own presses that compute its chart again start from the chart it shows, not from
// the main window's rows, which still hold the chart as the activation gave it: "<Domif>", a ring
// and its "Annuler", F5 leave the chart at the clock's minute (the clock stops, as any of them
// stops it).
TEST_F(Interaction, PressesAfterTheClockComputeTheChartTheWindowShows)
{
    f->show();
    QApplication::setActiveWindow(f.get());
    const struct {
        const char* nom;
        std::function<void(TFormAffSmpl*)> presser;
    } presses[] = {
        {"<Domif>", [](TFormAffSmpl* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, "<Domif>")); }},
        {"Termes", [](TFormAffSmpl* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, "Termes")); }},
        {"Annuler", [](TFormAffSmpl* w) { ASSERT_TRUE(ChoisirCommandeFenetre(w, "Annuler")); }},
        {"F5", [](TFormAffSmpl* w) { Touche(w, Qt::Key_F5); }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.nom);
        TFormAffSmpl* w = Ouvrir("01/01/2024", "12h00m00");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(FenetreThemeActive(), w);
        f->DemarrerHorloge();
        Heure(2024, 6, 15, 14, 8, 5);
        Minute(w);
        const int soleil = LigneDuPoint(w, 1);
        ASSERT_GE(soleil, 0);
        // swetest -b15.6.2024 -ut13:08:05: Sun 84.9210614 (on 1 January, 280.6).
        ASSERT_NEAR(w->GridLongit->Cells(1, soleil).toDouble(), 84.9210614, 0.001);
        p.presser(w);
        EXPECT_TRUE(HorlogeArretee);
        EXPECT_EQ(FicheCourante.Date, "15/06/2024");
        EXPECT_EQ(FicheCourante.Heure, "14h08m05");
        const int r = LigneDuPoint(w, 1);
        ASSERT_GE(r, 0);
        EXPECT_NEAR(w->GridLongit->Cells(1, r).toDouble(), 84.9210614, 0.001);
        TFormAffSmpl::SousFenetre(w)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A tick of the live clock whose computation fails (the library's door, an ephemeris file found
// damaged): one box, the clock stops, and every chart window's pendulum panel goes with it rather
// than keep a time standing still above its "Arrêter".
TEST_F(Interaction, AFailedTickStopsTheClockAndTakesThePendulumsAway)
{
    const struct {
        const char* echec;
        std::function<void()> preparer;
    } cas[] = {
        {"an allocation", [] {
             EssaiPorteEphemeride = [] {
                 EssaiPorteEphemeride = nullptr;
                 throw std::bad_alloc();
             };
         }},
        {"a damaged ephemeris file", [] {
             EssaiEchecBibliotheque = [](int32_t) -> const char* {
                 EssaiEchecBibliotheque = nullptr;
                 return "SwissEph file 'seas_18.se1' damaged";
             };
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.echec);
        TFormAffSmpl* premiere = Ouvrir("01/01/2024", "12h00m00");
        TFormAffSmpl* w = Ouvrir("01/06/2024", "12h00m00");
        ASSERT_NE(premiere, nullptr);
        ASSERT_NE(w, nullptr);
        f->DemarrerHorloge();
        premiere->PanelPendule->show();
        ASSERT_TRUE(w->PanelPendule->isVisibleTo(w));
        Heure(2024, 6, 15, 14, 8, 5);
        EffacerMessagesEnregistres();
        c.preparer();
        Minute(w);
        EXPECT_EQ(EssaiPorteEphemeride, nullptr);
        EXPECT_EQ(EssaiEchecBibliotheque, nullptr) << "the tick never asked the library";
        EssaiPorteEphemeride = nullptr;
        EssaiEchecBibliotheque = nullptr;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(TextesMessages().size(), 1u);
        EXPECT_TRUE(HorlogeArretee);
        EXPECT_FALSE(w->PanelPendule->isVisibleTo(w));
        EXPECT_FALSE(premiere->PanelPendule->isVisibleTo(premiere));
        for (TFormAffSmpl* t : {premiere, w}) TFormAffSmpl::SousFenetre(t)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
    }
}

// A click on the glyph circle selects the first glyph within 3 degrees of it; anything else,
// or a chart without houses, selects nothing. The mouse is moved and the picture clicked through
// their events, on pixels: the boundary is tried on the last pixel of the circle the mouse reads
// within 3 degrees of the Moon and on the first beyond, on either side.
TEST_F(Interaction, ClickWithinThreeDegreesOfAGlyphIsolatesItsAspects)
{
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    const int lune = LigneDuPoint(w, 2);
    ASSERT_GE(lune, 0);
    const double angle = w->GridLongit->Cells(2, lune).toDouble();
    const int avant = Encre(w);
    ASSERT_GT(avant, 0);
    // The pixel of the wheel at `longitude` (degrees), `distance` pixels beyond the glyph circle.
    auto pixel = [w](double longitude, int distance) {
        const double a = w->AngleRoue + longitude * DegVersRad, r = w->RayonGlyphes + distance;
        return QPoint(static_cast<int>(std::lround(w->CentreX + r * std::cos(a))),
                      static_cast<int>(std::lround(w->CentreY - r * std::sin(a))));
    };
    // The mouse moved there: how far from the Moon the window reads it, in degrees.
    auto bouger = [w, angle](QPoint p) {
        BougerSourisSur(w->Image1, p);
        return std::abs(std::remainder(w->LongitudeSouris * RadVersDeg - angle, 360.0));
    };
    // One pixel along the circle, in degrees.
    const double pas = RadVersDeg / w->RayonGlyphes;
    struct Cas {
        QPoint p;
        int attendu;
        std::string nom;
    };
    std::vector<Cas> cas = {{pixel(angle, 0), 2, "on the Moon"}, {pixel(angle, 40), 0, "40 pixels outside"}};
    for (const int sens : {1, -1}) {
        QPoint dedans, dehors;
        double ecartDedans = 0, ecartDehors = 360;
        for (double e = 3 - 3 * pas; e <= 3 + 3 * pas; e += pas / 8) {
            const QPoint p = pixel(angle + sens * e, 0);
            const double d = bouger(p);
            if (d <= 3 && d > ecartDedans) dedans = p, ecartDedans = d;
            // Beyond the table's rounding, which a click exactly 3 degrees away is allowed.
            if (d > 3 + 1e-4 && d < ecartDehors) dehors = p, ecartDehors = d;
        }
        ASSERT_GT(ecartDedans, 3 - 1.5 * pas) << sens;
        ASSERT_LT(ecartDehors, 3 + 1.5 * pas) << sens;
        cas.push_back({dedans, 2, std::to_string(ecartDedans) + " degrees away"});
        cas.push_back({dehors, 0, std::to_string(ecartDehors) + " degrees away"});
    }
    for (const Cas& c : cas) {
        w->PointSelectionne = 99;
        bouger(c.p);
        QTest::mouseClick(w->Image1, Qt::LeftButton, {}, c.p);
        EXPECT_EQ(w->PointSelectionne, c.attendu) << c.nom;
        // The Moon's aspects alone leave less ink in the centre; all aspects give the wheel's.
        if (c.attendu)
            EXPECT_LT(Encre(w), avant) << c.nom;
        else
            EXPECT_EQ(Encre(w), avant) << c.nom;
    }

    w->NonDomifier->trigger();
    w->PointSelectionne = 99;
    const QPoint surLaLune = pixel(angle, 0);
    bouger(surLaLune);
    QTest::mouseClick(w->Image1, Qt::LeftButton, {}, surLaLune);
    EXPECT_EQ(w->PointSelectionne, 99);
}

// Two chart windows on two charts, the mouse moved and pressed on each in turn through events:
// each keeps its own wheel and its own mouse, and selects on its wheel what it selected alone.
TEST_F(Interaction, TwoChartWindowsKeepTheirOwnWheelAndMouse)
{
    // The point under the mouse, where the window's last redraw put its glyph.
    auto surGlyphe = [](TFormAffSmpl* w, int point) {
        const int ligne = LigneDuPoint(w, point);
        EXPECT_GE(ligne, 0) << point;
        const double a = w->AngleRoue + w->GridLongit->Cells(2, std::max(ligne, 0)).toDouble() * DegVersRad;
        return QPoint(static_cast<int>(std::lround(w->CentreX + w->RayonGlyphes * std::cos(a))),
                      static_cast<int>(std::lround(w->CentreY - w->RayonGlyphes * std::sin(a))));
    };
    auto bouger = [](TFormAffSmpl* w, QPoint p) { BougerSourisSur(w->Image1, p); };
    auto presser = [](TFormAffSmpl* w, QPoint p) { QTest::mouseClick(w->Image1, Qt::LeftButton, {}, p); };

    TFormAffSmpl* a = Ouvrir("15/06/1984", "14h08m00");
    const QPoint luneA = surGlyphe(a, 2);
    bouger(a, luneA);
    presser(a, luneA);
    ASSERT_EQ(a->PointSelectionne, 2);
    const int centreA = a->CentreX, glyphesA = a->RayonGlyphes;
    const float angleA = a->AngleRoue, longitudeA = a->LongitudeSouris;

    TFormAffSmpl* b = Ouvrir("01/01/1980", "13h00m00");
    ASSERT_NE(a, b);
    ASSERT_NE(b->AngleRoue, angleA) << "two charts, two Ascendants";
    const QPoint soleilB = surGlyphe(b, 1);
    bouger(b, soleilB);
    presser(b, soleilB);
    EXPECT_EQ(b->PointSelectionne, 1);

    // A pressed again where its mouse was left: its own wheel, its own mouse, its Moon.
    presser(a, luneA);
    EXPECT_EQ(a->PointSelectionne, 2);
    EXPECT_EQ(a->LongitudeSouris, longitudeA);
    EXPECT_EQ(a->AngleRoue, angleA);
    EXPECT_EQ(a->CentreX, centreA);
    EXPECT_EQ(a->RayonGlyphes, glyphesA);
    // And B where its mouse was left.
    presser(b, soleilB);
    EXPECT_EQ(b->PointSelectionne, 1);
}

// After the chart has moved (a clock tick), the mouse on the Moon's new place picks the Moon.
TEST_F(Interaction, ClickFindsTheGlyphsWhereTheLastRedrawPutThem)
{
    TFormAffSmpl* w = Ouvrir("01/01/2024", "12h00m00");
    f->DemarrerHorloge();
    Heure(2024, 6, 15, 14, 8, 5);
    Minute(w);
    // swetest: the Moon at 189.3247627 that minute; the mouse on the glyph circle where its glyph
    // now stands (spread from its neighbours' on this small wheel).
    EXPECT_NEAR(Positions[2][1] * RadVersDeg, 189.3247627, 0.3);
    double glyphe = Positions[2][1];
    for (int i = 1; i <= NbPointsAffiches; ++i)
        if (PointsGlyphes[i] == 2) glyphe = AnglesGlyphes[i];
    const double a = w->AngleRoue + glyphe;
    const QPoint p(static_cast<int>(std::lround(w->CentreX + w->RayonGlyphes * std::cos(a))),
                   static_cast<int>(std::lround(w->CentreY - w->RayonGlyphes * std::sin(a))));
    BougerSourisSur(w->Image1, p);
    EXPECT_NEAR(w->LongitudeSouris, glyphe, 0.3 * DegVersRad);
    QTest::mouseClick(w->Image1, Qt::LeftButton, {}, p);
    EXPECT_EQ(w->PointSelectionne, 2);
}

TEST_F(Interaction, CopiesPutTheWheelAndTheHeaderOnTheClipboardAndCtrlKeysWarnInTheWrongMode)
{
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    QClipboard* presse = QGuiApplication::clipboard();

    presse->clear();
    Touche(w, Qt::Key_S, Qt::ControlModifier);
    const QImage s = presse->image();
    EXPECT_EQ(s.size(), QSize(4 * w->RayonCopie, 4 * w->RayonCopie));
    EXPECT_TRUE(TextesMessages().empty());

    ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("Copier données")));
    const QStringList lignes = presse->text().split('\n');
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes[0], QStringLiteral("Jean Dupont"));
    // 15 June 2024 was a Saturday.
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("Samedi"))) << lignes[1].toStdString();
    EXPECT_EQ(lignes[2], QStringLiteral("Paris"));

    presse->clear();
    Touche(w, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(presse->image().size(), QSize(2 * w->RayonCopie, 2 * w->RayonCopie));

    struct Cas {
        bool nonDomifie;
        int cle;
        const char* message;
    };
    for (const Cas& c : {Cas{false, Qt::Key_T, "Passez au mode non domifié"},
                         Cas{true, Qt::Key_R, "Passez au mode domifié"}}) {
        if (w->ModeNonDomifie != c.nonDomifie) {
            ASSERT_TRUE(ChoisirCommandeFenetre(w, QStringLiteral("<Domif>")));
        }
        ASSERT_EQ(w->ModeNonDomifie, c.nonDomifie);
        EffacerMessagesEnregistres();
        presse->clear();
        Touche(w, c.cle, Qt::ControlModifier);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(presse->image().isNull());
    }
}

// Every character and function key runs its main-window command as the menu item would. The
// expectation below is the key each command must answer to; it is checked complete against the
// window's own tables, so that a key added there without joining it fails here.
TEST_F(Interaction, KeysRunTheirMainWindowCommands)
{
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    struct Cas {
        int cle;
        QString texte;
        const char* gestionnaire;
    };
    const std::vector<Cas> cas = {
        {Qt::Key_F2, {}, "FileOpen"},
        {Qt::Key_F3, {}, "RevolutionSolaireClick"},
        {Qt::Key_F4, {}, "RevolutionlunaireClick"},
        {Qt::Key_F6, {}, "Theme_progresseClick"},
        {Qt::Key_F7, {}, "Traditionnel1Click"},
        {Qt::Key_F8, {}, "Transitsmobiles1Click"},
        {Qt::Key_F9, {}, "Astrologiemdivale1Click"},
        {Qt::Key_F10, {}, "Juxtaposeaunatal1Click"},
        {Qt::Key_F11, {}, "SynastrieClick"},
        {Qt::Key_F12, {}, "Cartographie1Click"},
        {Qt::Key_3, "3", "ThemeTrinitaireClick"},
        {Qt::Key_4, "4", "Les4spheres1Click"},
        {Qt::Key_7, "7", "HeptaClick"},
        {Qt::Key_A, "a", "ThemeAntiscesClick"},
        {Qt::Key_B, "b", "Traditionnel1Click"},
        {Qt::Key_B, "B", "DiagrammedeBoehrer1Click"},
        {Qt::Key_C, "c", "Cosmogramme1Click"},
        {Qt::Key_D, "d", "Declinaisonsprogresses1Click"},
        {Qt::Key_D, "D", "Themedirectionnel1Click"},
        {Qt::Key_1, "&", "Themedirectionnel1Click"},
        {Qt::Key_E, "e", "Ephemerides_annuelles1Click"},
        {Qt::Key_G, "g", "Ephemerides_graphiquesClick"},
        {Qt::Key_H, "H", "HarmoniquesClick"},
        {Qt::Key_I, "i", "ThemeProfecteClick"},
        {Qt::Key_J, "j", "Profections1Click"},
        {Qt::Key_L, "l", "Directionssolairesliste1Click"},
        {Qt::Key_M, "m", "CalcDiversClick"},
        {Qt::Key_N, "n", "FileNew"},
        {Qt::Key_N, "N", "FileNew"},
        {Qt::Key_O, "o", "ThemesrecemmentouvertsClick"},
        {Qt::Key_O, "O", "ThemesrecemmentouvertsClick"},
        {Qt::Key_P, "p", "AspectsDomificationOrientationClick"},
        {Qt::Key_P, "P", "ThemeprofectIbnEzraClick"},
        {Qt::Key_Q, "q", "ThemeQuotidienSolaire1Click"},
        {Qt::Key_R, "r", "ImprimerA4Rgles1Click"},
        {Qt::Key_S, "s", "DirectionsRythmiques1Click"},
        {Qt::Key_T, "t", "MiPointsenArbre1Click"},
        {Qt::Key_T, "T", "Progressionstertiaires1Click"},
        {Qt::Key_U, "u", "ThemeDomitudeClick"},
        {Qt::Key_U, "U", "Mesureslocales1Click"},
        {Qt::Key_V, "v", "RelocalisationsurplanisphereClick"},
        {Qt::Key_W, "w", "Dominantes1Click"},
        {Qt::Key_X, "x", "RelocateClick"},
        {Qt::Key_Y, "y", "ThemequotidienlunaireClick"},
        {Qt::Key_Z, "z", "Etoilesfixes1Click"},
    };
    // The same keys as the window's tables, no more and no fewer; each runs a command the program
    // has (a handler or a template row), not a name that runs nothing.
    std::map<std::string, std::string> caracteres, caracteresFenetre;
    std::map<int, std::string> fonctions, fonctionsFenetre;
    for (const Cas& c : cas)
        if (c.texte.isEmpty())
            fonctions[c.cle] = c.gestionnaire;
        else
            caracteres[c.texte.toStdString()] = c.gestionnaire;
    for (const auto& [caractere, nom] : CommandesCaracteres())
        caracteresFenetre[QString(caractere).toStdString()] = nom;
    for (const auto& [touche, nom] : CommandesFonctions()) fonctionsFenetre[touche] = nom;
    EXPECT_EQ(caracteres, caracteresFenetre);
    EXPECT_EQ(fonctions, fonctionsFenetre);
    for (const Cas& c : cas)
        EXPECT_TRUE(!FichierGestionnaire(c.gestionnaire).empty() || TrouverCommande(c.gestionnaire))
            << c.gestionnaire;

    std::vector<std::string> appels;
    for (const Cas& c : cas)
        EnregistrerGestionnaire(c.gestionnaire, {[&appels, n = std::string(c.gestionnaire)](THoteCommandes&) {
                                                     appels.push_back(n);
                                                 }, {}});
    for (const Cas& c : cas) {
        appels.clear();
        Touche(w->GridLongit, c.cle, Qt::NoModifier, c.texte);
        EXPECT_EQ(appels, std::vector<std::string>{c.gestionnaire}) << c.texte.toStdString() << " " << c.cle;
    }
    appels.clear();
    // The other printable characters run nothing ("f" and "k" are the backgrounds' switch).
    for (char autre = '!'; autre <= '~'; ++autre)
        if (!CommandesCaracteres().contains(QChar(autre)) && autre != 'f' && autre != 'k')
            Touche(w, 0, Qt::NoModifier, QString(QChar(autre)));
    EXPECT_TRUE(appels.empty());
    for (const Cas& c : cas) RetirerGestionnaire(c.gestionnaire);

    // "f" and "k" set and clear the coloured sign backgrounds and the main menu's check.
    QAction* fonds = f->Action("FondsdessignescoloresClick");
    ASSERT_NE(fonds, nullptr);
    Touche(w, Qt::Key_F, Qt::NoModifier, "f");
    EXPECT_TRUE(FondsSignesColores);
    EXPECT_TRUE(fonds->isChecked());
    Touche(w, Qt::Key_K, Qt::NoModifier, "k");
    EXPECT_FALSE(FondsSignesColores);
    EXPECT_FALSE(fonds->isChecked());
}

// The key 'e' typed as the keyboard types it (shortcut override first, then the key) wherever the
// focus is in the chart's MDI window, its frame included, opens the annual ephemerides through the
// real menu command.
TEST_F(Interaction, KeyEOpensTheAnnualEphemeridesFromTheChartWindow)
{
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    ASSERT_TRUE(FenetreEnregistree("TFormEphemerides"));
    // The grid, the window, its scroll area and viewport, and the MDI frame.
    std::vector<QWidget*> cibles = {w->GridLongit, w};
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        cibles.push_back(p);
        if (qobject_cast<QMdiSubWindow*>(p)) break;
    }
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(cibles.back()));
    for (QWidget* cible : cibles) {
        cible->setFocus();
        QWidget* ephemerides =
            FenetreOuverteParClasse("TFormEphemerides", [&] { QTest::keyClick(cible, Qt::Key_E, Qt::NoModifier); });
        ASSERT_NE(ephemerides, nullptr) << cible->metaObject()->className();
        delete ephemerides;
    }
}

// Two chart windows, each derived from its own house through its "Dériver" (4 in the first, 7 in
// the second, opened after): the derived-chart page printed from the main menu, each window active
// in turn, numbers the houses from that window's house, and the second window's opening and
// derivation leave the first one's alone.
TEST_F(Interaction, TwoChartWindowsEachKeepTheHouseTheyDeriveFrom)
{
    f->show();
    QApplication::setActiveWindow(f.get());
    TCanvasEnregistreur papier(4800, 6800);
    papier.Imprimante = true;
    papier.Resolution = 600;
    qputenv("VESPRA_PRINT_PDF", (dossier / "derive.pdf").string().c_str());
    Printer().RemplacerCanvas(&papier);
    struct TFinPapier {
        ~TFinPapier()
        {
            Printer().RemplacerCanvas(nullptr);
            qunsetenv("VESPRA_PRINT_PDF");
        }
    } fin;
    const auto deriver = [](TFormAffSmpl* w, const char* maison) {
        PreparerSaisies({maison});
        w->Deriver1->trigger();
        PreparerSaisies({});
    };
    const auto imprimer = [&](TFormAffSmpl* w) {
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(w));
        papier.Effacer();
        f->Action("ImprimerThemeDeriveClick")->trigger();
        return papier.Textes("la maison IV radicale").size() + 10 * papier.Textes("la maison VII radicale").size();
    };
    TFormAffSmpl* a = Ouvrir("15/06/1984", "14h08m00");
    deriver(a, "4");
    TFormAffSmpl* b = Ouvrir("01/01/1980", "13h00m00");
    ASSERT_NE(a, b);
    EXPECT_EQ(imprimer(a), 1u) << "house IV only";
    deriver(b, "7");
    EXPECT_EQ(imprimer(a), 1u) << "house IV only";
    EXPECT_EQ(imprimer(b), 10u) << "house VII only";
    EXPECT_EQ(a->MaisonDerivee, 4);
}

// F5 returns to the window's own chart (radical numbering), Esc closes the window.
TEST_F(Interaction, F5ReloadsTheWindowsChartAndEscapeClosesIt)
{
    f->show();
    QApplication::setActiveWindow(f.get());
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    // The keys go to the window just opened, without a click in it first.
    ASSERT_TRUE(w->hasFocus());
    w->MaisonDerivee = 4;
    FicheCourante.Date = "01/01/2000";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    Touche(w, Qt::Key_F5);
    EXPECT_EQ(w->MaisonDerivee, 0);
    EXPECT_EQ(FicheCourante.Date, "15/06/2024");
    // swetest -b15.6.2024 -ut13:08:05: Sun 84.9210614.
    EXPECT_NEAR(Positions[1][1] * RadVersDeg, 84.9210614, 0.001);

    Touche(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->NombreFenetresTheme(), 0);
}

// The window's own menus, opened from the main window's menu bar, keep their keys: the arrows
// move through the items and Esc closes the menu, never the chart window.
TEST_F(Interaction, AnOpenMenuOfTheWindowKeepsItsArrowsAndEscape)
{
    f->show();
    QApplication::setActiveWindow(f.get());
    TFormAffSmpl* w = Ouvrir("15/06/2024", "14h08m05");
    ASSERT_NE(w, nullptr);
    for (QMenu* menu : {w->Copies, w->Subdivisions1}) {
        SCOPED_TRACE(menu->title().toStdString());
        ASSERT_TRUE(menu->isEnabled());
        f->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_NE(menu->activeAction(), nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(menu->isVisible());
        ASSERT_EQ(f->NombreFenetresTheme(), 1);
        f->menuBar()->setActiveAction(nullptr);
    }
}

}  // namespace
