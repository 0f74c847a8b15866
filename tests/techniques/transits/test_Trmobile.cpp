// The moving-transits window offscreen: a natal chart computed through the core, the window
// built on it, its fields filled and its buttons pressed; the moments it finds are checked
// against times the swetest program gives (to the minute), its messages against the texts the
// user must see.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/Ouvertures.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "tests/techniques/transits/EnteteTrMobile.h"
#include "FixtureTransits.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/Trmobile.h"
#include "support/InstantsSwetest.h"
#include "support/EphemeridesAbimees.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/HorlogeFixe.h"

#include <QApplication>
#include <QTest>

#include <new>
#include <set>
#include "tests/support/InstantAttendu.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/ControlesDansFenetre.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/PortableEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"
#include "platform/Image.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimeZone>

namespace fs = std::filesystem;

namespace {

constexpr float Separation85 = 0.14835298f;

struct Naissance {
    const char* date;
    const char* heure;
};
// Zone "0", 51°29' N, 0°, Placidus.
constexpr Naissance T1{"01/01/2000", "12h00m00"};
constexpr Naissance T3{"23/11/2024", "09h51m33"};  // Mars at 5°00' Leo

class TrMobileTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        dialogueRetour = FabriqueFenetre("TFormDataRS");
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
    }
    void TearDown() override
    {
        delete fenetre;
        for (TFormAffSmpl* t : Themes()) delete t;
        InstallerHorloge(nullptr);
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        // The return dialog's own factory back, for the tests that follow in this run.
        if (dialogueRetour)
            EnregistrerFenetre("TFormDataRS", dialogueRetour);
        else
            RetirerFenetre("TFormDataRS");
        FixtureTransits::TearDown();
    }
    TFabriqueFenetreQt dialogueRetour;

    // The opener's steps: the chart at 8.5°, the reference copy, the window.
    void Ouvrir(const Naissance& n)
    {
        TFicheClient fiche = FicheT1Londres("Essai,Transits");
        fiche.Date = n.date;
        fiche.Heure = n.heure;
        Ouvrir(fiche);
    }
    void Ouvrir(const TFicheClient& fiche)
    {
        CalculerNatalEssai(fiche, Separation85);
        fenetre = CreerFenetrePretee<TFormTRMobile>();
        ASSERT_NE(fenetre, nullptr);
    }
    void Moment(const char* date, const char* heure = "00h00")
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->MaskEditHeure->setText(heure);
    }
    // The chart windows open now.
    static std::set<TFormAffSmpl*> Themes()
    {
        std::set<TFormAffSmpl*> t;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* a = qobject_cast<TFormAffSmpl*>(w)) t.insert(a);
        return t;
    }
    // "Thème seul" pressed, answered `reponse` when asked for another place: the chart of the
    // chart window it opened (nullptr when it opened none); the window closes itself.
    const TEtatTheme* ThemeSeul(ReponseMessage reponse)
    {
        const std::set<TFormAffSmpl*> avant = Themes();
        PreparerReponses({reponse});
        QTest::mouseClick(fenetre->BtnRevMars, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fenetre = nullptr;
        const TEtatTheme* nouveau = nullptr;
        ouverts = 0;
        for (TFormAffSmpl* t : Themes())
            if (!avant.count(t)) {
                ++ouverts;
                nouveau = &t->Theme();
            }
        return ouverts == 1 ? nouveau : nullptr;
    }
    int ouverts = 0;
    std::string Date() const { return fenetre->MaskEditDate->text().toStdString(); }
    std::string Heure() const { return fenetre->MaskEditHeure->text().toStdString(); }
    static int Minutes(const std::string& heure)
    {
        return std::stoi(heure.substr(0, 2)) * 60 + std::stoi(heure.substr(3, 2));
    }
    TFormTRMobile* fenetre = nullptr;
};

// Each case presses its buttons in turn from a typed moment; every press must land on the moment
// swetest gives for the event (its UT time to the minute).
TEST_F(TrMobileTest, ReturnsAndEclipsesLandOnTheMomentsSwetestGives)
{
    struct Etape {
        QPushButton* TFormTRMobile::*bouton;
        const char* date;
        const char* heure;
    };
    struct Cas {
        const char* nom;
        Naissance naissance;
        const char* depart;
        std::vector<Etape> etapes;
    };
    const std::vector<Cas> cas = {
        {"solar return", T1, "01.01.2024", {{&TFormTRMobile::BtnRS, "01.01.2024", "07h46"},
                                            {&TFormTRMobile::BtnRS, "31.12.2024", "13h32"}}},
        {"lunar returns", T1, "01.01.2024", {{&TFormTRMobile::BtnRL, "06.01.2024", "14h15"},
                                             {&TFormTRMobile::Btn_RL_Suivante, "02.02.2024", "22h46"}}},
        {"solar eclipses", T1, "01.01.2024", {{&TFormTRMobile::SpeedButton1, "08.04.2024", "18h17"},
                                              {&TFormTRMobile::SpeedButton2, "02.10.2024", "18h45"}}},
        {"lunar eclipse", T1, "01.01.2024", {{&TFormTRMobile::SpeedButton3, "25.03.2024", "07h13"}}},
        {"Mars returns through a retrograde loop", T3, "01.01.2024",
         // The birth itself, 09h51m33, to the nearest minute.
         {{&TFormTRMobile::BtnMarsReturn, "23.11.2024", "09h52"},
          {&TFormTRMobile::BtnMarsSuivant, "20.12.2024", "01h17"},
          {&TFormTRMobile::BtnMarsSuivant, "29.04.2025", "16h49"},
          {&TFormTRMobile::BtnMarsSuivant, "06.10.2026", "17h45"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvrir(c.naissance);
        Moment(c.depart);
        for (const Etape& e : c.etapes) {
            (fenetre->*e.bouton)->click();
            EXPECT_EQ(Date(), e.date);
            EXPECT_EQ(Heure(), e.heure);
        }
        EXPECT_TRUE(TextesMessages().empty());
        delete fenetre;
        fenetre = nullptr;
    }
}

// The planets of an event are computed at its instant: the Sun of the solar return stands on the
// natal Sun, the Moon of the lunar return on the natal Moon, Mars of a Mars return on natal Mars.
// Mars going back over 0° Aries (23 October 1988): the day's motion across the seam is a small
// backward arc, not a forward one, so that a natal Mars at 0°01'12" Aries, crossed that day, is
// found at swetest's instant, not weeks later when Mars comes back direct.
TEST_F(TrMobileTest, AMarsReturnBackwardsOverAriesPointIsTheFirstCrossing)
{
    const double natal = 0.02, debut = DateVersJd(1, 10, 1988, 0);
    double veille = swetest::LongitudeUT('4', debut), attendu = 0;
    for (int j = 1; j <= 60 && attendu == 0; ++j) {
        const double lendemain = swetest::LongitudeUT('4', debut + j);
        if ((std::remainder(veille - natal, 360) < 0) != (std::remainder(lendemain - natal, 360) < 0)) {
            attendu = debut + j - 0.5;
            for (int i = 0; i < 4; ++i) attendu += swetest::SecondesALongitude('4', natal, attendu) / 86400;
        }
        veille = lendemain;
    }
    ASSERT_GT(attendu, debut);
    ASSERT_LT(swetest::LongitudesVitesses("4", attendu).at(0).at(1), 0);  // backwards
    double retour = 0;
    ASSERT_TRUE(ChercherRetourMars(debut, natal * DegVersRad, retour));
    EXPECT_NEAR(retour, attendu, 2.0 / 86400);
}

TEST_F(TrMobileTest, TheSkyDrawnForAnEventIsTheSkyOfThatInstant)
{
    Ouvrir(T3);
    struct Cas { QPushButton* TFormTRMobile::*bouton; int point; };
    for (Cas c : {Cas{&TFormTRMobile::BtnRS, 1}, Cas{&TFormTRMobile::BtnRL, 2}, Cas{&TFormTRMobile::BtnMarsReturn, 5}}) {
        Moment("01.01.2025");
        (fenetre->*c.bouton)->click();
        double ecart = std::fabs(Positions[c.point][1] - Positions[c.point][6]);
        ecart = std::min(ecart, 2 * M_PI - ecart);
        EXPECT_LT(ecart * RadVersDeg * 60, 1.0) << "point " << c.point;
    }
}

TEST_F(TrMobileTest, LunationsOfTheYearAndAClickOnOne)
{
    Ouvrir(T1);
    Moment("15.06.2024");
    fenetre->BoutonLune->click();
    TKStringGrid* g = fenetre->GridLunaisons;
    ASSERT_TRUE(g->isVisible());
    ASSERT_EQ(g->RowCount(), 50);
    // Published phases of 2024: last quarter 4 January 03:30 UT, New Moon 30 December 22:27 UT.
    EXPECT_EQ(g->Cells(2, 0).toStdString(), "04.01.2024");
    EXPECT_EQ(g->Cells(0, 0), "A" + CarAnsi(186 + 4) + "B");
    EXPECT_EQ(g->Cells(2, 49).toStdString(), "30.12.2024");
    EXPECT_EQ(g->Cells(0, 49), "A" + CarAnsi(186) + "B");
    // In order of time, a quarter of a lunation apart.
    for (int r = 1; r < 50; ++r) {
        const double ecart = g->Cells(3, r).toDouble() - g->Cells(3, r - 1).toDouble();
        EXPECT_GT(ecart, 5.5) << r;
        EXPECT_LT(ecart, 9.0) << r;
    }
    // The Full Moon of 25 March 2024 at 07:00 UT (the penumbral eclipse's maximum at 07:13).
    int pleine = -1;
    for (int r = 0; r < 50; ++r)
        if (g->Cells(2, r) == "25.03.2024") pleine = r;
    ASSERT_GE(pleine, 0);
    bool permis = true;
    g->OnSelectCell(g, 0, pleine, permis);
    g->OnClick(g);
    EXPECT_EQ(Date(), "25.03.2024");
    EXPECT_EQ(Heure(), "07h00");
    fenetre->BoutonLune->click();
    EXPECT_FALSE(g->isVisible());
}

TEST_F(TrMobileTest, RefusedInputsKeepTheMoment)
{
    Ouvrir(T1);
    Moment("01.01.2024", "12h00");
    fenetre->ButtonCalcul->click();
    const double depart = fenetre->JourTransit;
    struct Cas {
        const char* date;
        const char* heure;
        const char* orbe;
        const char* message;  // nullptr: accepted
    };
    const Cas cas[] = {
        {"02.01.2024", "12h00", "5.0", nullptr},
        {"03.01.2024", "12h00", "5.1", "Orbe maximale de 5° !!!"},
        {"04.01.2024", "24h00", "1.0", "Heure incorrecte - veuillez corrigez"},
        {"04.01.2024", "12h60", "1.0", "Heure incorrecte - veuillez corrigez"},
        {"05", "12h00", "1.0", "Date : 05.__.____ : date incorrecte"},
        {"29.02.2001", "12h00", "1.0", "Date : 29.02.2001 : date incorrecte"},
        {"31.04.2000", "12h00", "1.0", "Date : 31.04.2000 : date incorrecte"},
        {"99.99.9999", "12h00", "1.0", "Date : 99.99.9999 : date incorrecte"},
        {"01.01.5400", "12h00", "1.0", "Date : 01.01.5400 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.date + std::string(" ") + c.heure + " " + c.orbe);
        EffacerMessagesEnregistres();
        Moment("01.01.2024", "12h00");
        fenetre->MaskEditOrbe->setText("1.0");
        fenetre->ButtonCalcul->click();
        Moment(c.date, c.heure);
        fenetre->MaskEditOrbe->setText(c.orbe);
        fenetre->ButtonCalcul->click();
        if (!c.message) {
            EXPECT_TRUE(TextesMessages().empty());
            EXPECT_NEAR(fenetre->JourTransit, depart + 1, 1e-3);
        } else {
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
            if (std::string(c.orbe) == "1.0") {
                EXPECT_NEAR(fenetre->JourTransit, depart, 1e-9);
            }
        }
    }
}

// "Now" takes the machine's clock and zone: 14h05 on a January day in Paris (bias -60 minutes)
// is 13h05 UT; across midnight the date follows.
TEST_F(TrMobileTest, NowShowsTheMachineClockInUniversalTime)
{
    struct Cas {
        int annee, mois, jour, heure, minute, biais;
        const char* date;
        const char* heureTU;
    };
    const Cas cas[] = {
        {2025, 1, 15, 14, 5, -60, "15.01.2025", "13h05"},
        {2025, 1, 1, 0, 30, -60, "31.12.2024", "23h30"},
        {2024, 7, 31, 20, 10, 240, "01.08.2024", "00h10"},
    };
    Ouvrir(T1);
    for (const Cas& c : cas) {
        FixerHorloge(QDateTime(QDate(c.annee, c.mois, c.jour), QTime(c.heure, c.minute), QTimeZone(-60 * c.biais)));
        fenetre->BitBtnNow->click();
        EXPECT_EQ(Date(), c.date);
        EXPECT_EQ(Heure(), c.heureTU);
    }
}

// "Thème seul" after a solar return opens the chart of the return's universal-time moment.
TEST_F(TrMobileTest, ChartOfTheMomentAfterASolarReturn)
{
    Ouvrir(T1);
    const double soleilNatal = Positions[1][6];
    Moment("01.01.2024");
    QTest::mouseClick(fenetre->BtnRS, Qt::LeftButton);
    // The chart where it was computed, no other place.
    const TEtatTheme* theme = ThemeSeul(ReponseMessage::Non);
    ASSERT_NE(theme, nullptr) << ouverts << " chart windows";
    EXPECT_EQ(theme->typeTheme, "TRRs");
    const TFicheClient& fiche = theme->ficheCourante;
    EXPECT_EQ(fiche.Date, "01/01/2024");
    EXPECT_NEAR(Minutes(fiche.Heure.substr(0, 5)), Minutes("07h46"), 1) << fiche.Heure;
    EXPECT_EQ(fiche.Fuseau, "0");
    // Its Sun is back on the natal Sun.
    double ecart = std::fabs(theme->positions[1][1] - soleilNatal);
    EXPECT_LT(std::min(ecart, 2 * M_PI - ecart) * RadVersDeg * 60, 1.0);
    // The place is asked for only where the program has the return dialog.
    if (FenetreEnregistree("TFormDataRS")) {
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{" Voulez-vous monter le thème pour un autre lieu  ?"});
    } else {
        EXPECT_TRUE(TextesMessages().empty());
    }
}

// The tight mode keeps only aspects within 10' and draws no parallels; the normal mode with a
// wide orb has both (a sky of many bodies always has some).
TEST_F(TrMobileTest, TightOrbShowsOnlyCloseAspectsAndNoParallels)
{
    Ouvrir(T1);
    struct Cas {
        bool serre;
        double maxMinutes;
        bool paralleles;
    };
    for (Cas c : {Cas{false, 5 * 60, true}, Cas{true, 10, false}}) {
        SCOPED_TRACE(c.serre ? "tight" : "normal");
        Moment("01.01.2024", "00h00");
        fenetre->MaskEditOrbe->setText("5.0");
        TCanvasEnregistreur trace(2000, 2000);
        fenetre->CanvasRemplace = &trace;
        fenetre->ButtonCalcul->click();
        if (c.serre) {
            trace.Effacer();
            fenetre->BtnAspectsSerres->click();
            EXPECT_EQ(fenetre->BtnAspectsSerres->text().toStdString(), "Asp. normaux");
        }
        int orbes = 0, paralleles = 0;
        for (const TTrace* t : trace.DuType(TTypeTrace::Texte)) {
            if (t->Texte == CarAnsi(0xD5) || t->Texte == CarAnsi(0xD6)) ++paralleles;
            if (t->Font.Name != "Arial" || t->Font.Size != 8 || !t->Texte.endsWith("'")) continue;
            ++orbes;
            const QString x = t->Texte.trimmed();
            double minutes = 0;
            if (x.contains(QChar(0xB0))) {
                const auto parties = x.split(QChar(0xB0));
                minutes = std::fabs(parties[0].toDouble()) * 60 + parties[1].chopped(1).toDouble();
            } else {
                minutes = std::fabs(x.chopped(1).toDouble());
            }
            EXPECT_LE(minutes, c.maxMinutes) << x.toStdString();
        }
        EXPECT_EQ(paralleles > 0, c.paralleles);
        if (!c.serre) {
            EXPECT_GT(orbes, 5);
        }
        fenetre->CanvasRemplace = nullptr;
    }
}

// The steps move the moment last computed by their amounts; the fields follow it.
TEST_F(TrMobileTest, StepsMoveTheMomentByTheirAmounts)
{
    struct Cas {
        QPushButton* TFormTRMobile::*bouton;
        int fois;
        double jours;
        const char* date;
        const char* heure;
    };
    const Cas cas[] = {
        {&TFormTRMobile::BtnPlus365, 2, 2 * 365.242191, "31.12.2001", "11h38"},
        {&TFormTRMobile::BtnMoins365, 1, -365.242191, "31.12.1998", "18h11"},
        {&TFormTRMobile::BtnPlus1H, 3, 3.0 / 24, "01.01.2000", "03h00"},
        {&TFormTRMobile::BtnMoins1H, 1, -1.0 / 24, "31.12.1999", "23h00"},
        {&TFormTRMobile::BtnPlus1, 1, 1, "02.01.2000", "00h00"},
        {&TFormTRMobile::BtnMoins10, 1, -10, "22.12.1999", "00h00"},
        {&TFormTRMobile::BtnPlus30, 2, 60, "01.03.2000", "00h00"},
    };
    Ouvrir(T1);
    for (const Cas& c : cas) {
        Moment("01.01.2000", "00h00");
        fenetre->ButtonCalcul->click();
        const double depart = fenetre->JourTransit;
        for (int i = 0; i < c.fois; ++i) (fenetre->*c.bouton)->click();
        EXPECT_NEAR(fenetre->JourTransit - depart, c.jours, 1e-9) << c.date;
        EXPECT_EQ(Date(), c.date);
        EXPECT_EQ(Heure(), c.heure);
    }
}

// "TC": the moment mirrored about the birth, the fields keeping the typed moment. T1 is born at
// JD 2451545.0; 3653 days after it (1 January 2010) mirror to 3653 days before (31 December
// 1989), where swetest puts the Sun.
TEST_F(TrMobileTest, ConverseTransitsMirrorTheMomentAboutTheBirth)
{
    Ouvrir(T1);
    EXPECT_TRUE(fenetre->BtnTransitsConverses->isHidden());
    Moment("01.01.2010", "12h00");
    const std::string entete = EntetePeinteTrMobile([&] { fenetre->BtnTransitsConverses->click(); });
    EXPECT_NEAR(fenetre->JourTransit, 2451545.0 - (2455198.0 - 2451545.0), 1e-4);
    EXPECT_EQ(Date(), "01.01.2010");
    const auto soleil = swetest::Executer("-b31.12.1989 -ut12:00 -p0 -fPl");
    ASSERT_EQ(soleil.size(), 1u);
    EXPECT_NEAR(Positions[1][1] * RadVersDeg, soleil[0][0], 2.0 / 60);
    EXPECT_NE(entete.find(" - Transits converses"), std::string::npos) << entete;
}

// The resonances of a natal Sun-Moon trine, every other natal point kept out of aspect: repeated
// by a transit to a natal point (column 2), or only in the sky of the day (column 3).
TEST_F(TrMobileTest, ResonancesOfANatalTrine)
{
    Ouvrir(T1);
    struct Cas {
        const char* nom;
        double soleil, lune;  // transiting, degrees
        QString transit, jour;
    };
    const QString trigone = "A " + CarAnsi(186 + 5) + " B";
    const Cas cas[] = {
        // The transiting Sun and Moon are in trine too: a row already found adds no day row.
        {"transiting Sun 1.5 degrees from the trine to natal Moon", 241.5, 121, trigone, ""},
        {"transiting Sun and Moon conjunct", 300, 301, "", "A " + CarAnsi(186) + " B"},
    };
    for (int k = 1; k <= NbAspects; ++k) {
        AspectsActifs[k] = AspectsActifsJuxt[k] = (k == 1 || k == 6) ? 'o' : 'n';
        OrbesAspects[k] = float(2 * DegVersRad);
    }
    // The orb typed, read by the computation of the moment.
    fenetre->MaskEditOrbe->setText("2.0");
    Moment("01.01.2000", "00h00");
    fenetre->ButtonCalcul->click();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Positions[1][6] = 0;
        Positions[2][6] = 120 * DegVersRad;
        for (int p = 3; p <= 13; ++p) {
            Positions[p][6] = (150 + 5 * (p - 3)) * DegVersRad;  // 150° to 200°, 5° apart
            Positions[p][1] = (60 + 7 * (p - 3)) * DegVersRad;
        }
        Positions[1][1] = c.soleil * DegVersRad;
        Positions[2][1] = c.lune * DegVersRad;
        fenetre->CalculerRepetitions();
        TKStringGrid* g = fenetre->GridRepete;
        ASSERT_EQ(g->RowCount(), 1);
        EXPECT_EQ(g->Cells(0, 0), trigone);
        EXPECT_EQ(g->Cells(1, 0), c.transit);
        EXPECT_EQ(g->Cells(2, 0), c.jour);
    }
}

// A Mars return sought over a planet file broken off (no day of the years ahead can be read) says
// so in one box naming the file, and keeps the moment shown.
TEST_F(TrMobileTest, MarsReturnOverABrokenPlanetFileKeepsTheMoment)
{
    Ouvrir(T3);
    Moment("01.01.2024", "12h00");
    fenetre->ButtonCalcul->click();
    const double depart = fenetre->JourTransit;
    {
        const TEphemeridesAbimees abimees("trmobile-mars-abime", {"sepl_18.se1"});
        EffacerMessagesEnregistres();
        fenetre->BtnMarsReturn->click();
        const std::vector<std::string> messages = TextesMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(abimees.Endommage("sepl_18.se1")), std::string::npos) << messages[0];
        EXPECT_EQ(fenetre->JourTransit, depart);
        EXPECT_EQ(Date(), "01.01.2024");
    }
    // Still the transits of the moment, not a Mars return: so is the chart "Thème seul" opens.
    const TEtatTheme* theme = ThemeSeul(ReponseMessage::Non);
    ASSERT_NE(theme, nullptr) << ouverts << " chart windows";
    EXPECT_EQ(theme->typeTheme, "TR");
}

// Once the return dialog is registered, "Thème seul" asks for another place: "Oui" opens the
// dialog in relocation mode, "Non" the chart window.
TEST_F(TrMobileTest, ChartOfTheMomentAsksForAPlaceWhenTheDialogExists)
{
    struct Cas {
        ReponseMessage reponse;
        int dialogues, themes;
    };
    // The return dialog as it opens: in relocation mode or not, on a chart of which kind.
    int dialogues = 0;
    bool relocalisation = false;
    std::string typeDialogue;
    EnregistrerFenetre("TFormDataRS", [&](QWidget*, const std::any& ouverture) -> QWidget* {
        ++dialogues;
        const auto* mode = std::any_cast<TModeRetour>(&ouverture);
        relocalisation = mode && *mode == TModeRetour::Relocalisation;
        typeDialogue = TypeTheme;
        return nullptr;
    });
    for (Cas c : {Cas{ReponseMessage::Oui, 1, 0}, Cas{ReponseMessage::Non, 0, 1}}) {
        dialogues = 0;
        relocalisation = false;
        typeDialogue.clear();
        EffacerMessagesEnregistres();
        Ouvrir(T1);
        const TEtatTheme* theme = ThemeSeul(c.reponse);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{" Voulez-vous monter le thème pour un autre lieu  ?"});
        EXPECT_EQ(dialogues, c.dialogues);
        EXPECT_EQ(ouverts, c.themes);
        // The dialog is handed its relocation mode as it opens.
        EXPECT_EQ(relocalisation, c.dialogues == 1);
        // The chart handed on, to the dialog or to the chart window, is a transit chart.
        EXPECT_EQ(c.dialogues == 1 ? typeDialogue : theme ? theme->typeTheme : "", "TR");
        for (TFormAffSmpl* t : Themes()) delete t;
    }
}

// A typed moment is universal time: the transiting Sun, Moon and Mars drawn for it are swetest's
// at that instant, and "Thème seul" makes a record of the very hour typed.
TEST_F(TrMobileTest, TypedMomentIsUniversalTimeForTheSkyAndTheRecord)
{
    Ouvrir(FicheLyon1971());
    Moment("15.03.1991", "12h00");
    fenetre->ButtonCalcul->click();
    const double jd = DateVersJd(15, 3, 1991, (12 + 0.0001) / 24);
    EXPECT_NEAR(fenetre->JourTransit, jd, 1e-9);
    for (char corps : {'0', '1', '4'}) {
        const int point = corps == '0' ? 1 : corps == '1' ? 2 : 5;
        EXPECT_LT(swetest::EcartSecondesArc(Positions[point][1] * RadVersDeg, swetest::LongitudeUT(corps, jd)), 1)
            << corps;
    }
    const TEtatTheme* theme = ThemeSeul(ReponseMessage::Non);
    ASSERT_NE(theme, nullptr) << ouverts << " chart windows";
    EXPECT_EQ(theme->ficheCourante.Date, "15/03/1991");
    EXPECT_EQ(theme->ficheCourante.Heure, "12h00m00");
    EXPECT_EQ(theme->ficheCourante.Fuseau, "0");
}

// After an event the moment is the event's universal time: its body is back on the natal place
// to the second of arc in the sky drawn, and "+1 h" shows the event's hour plus one.
TEST_F(TrMobileTest, StepsAfterAnEventStartFromItsUniversalTime)
{
    struct Cas {
        const char* nom;
        Naissance naissance;
        QPushButton* TFormTRMobile::*bouton;
        int point;  // the body back on its natal place, 0 for none
        double secondes;  // how close, in seconds of arc
    } cas[] = {
        {"solar return", T1, &TFormTRMobile::BtnRS, 1, 1},
        {"lunar return", T1, &TFormTRMobile::BtnRL, 2, 3},
        {"Mars return", T3, &TFormTRMobile::BtnMarsReturn, 5, 3},
        {"solar eclipse", T1, &TFormTRMobile::SpeedButton1, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvrir(c.naissance);
        Moment("01.01.2024");
        (fenetre->*c.bouton)->click();
        if (c.point) {
            const double ecart = std::fabs(std::remainder(Positions[c.point][1] - Positions[c.point][6], 2 * M_PI));
            EXPECT_LT(ecart * RadVersDeg * 3600, c.secondes);
        }
        const std::string date = Date(), heure = Heure();
        const double evenement = fenetre->JourTransit;
        EXPECT_EQ(date + " " + heure, InstantAttendu(evenement, "%d.%m.%Y %Hh%M"));
        fenetre->BtnPlus1H->click();
        EXPECT_EQ(Date(), date);
        EXPECT_EQ(Minutes(Heure()), Minutes(heure) + 60) << heure << " " << Heure();
        delete fenetre;
        fenetre = nullptr;
    }
}

}  // namespace

namespace {

// The library call of a press at which it fails, counted down at each call.
uint64_t AppelsAvantEchecTrMobile = 0;
void EchouerAuAppelTrMobile()
{
    if (--AppelsAvantEchecTrMobile > 0) return;
    EssaiPorteEphemeride = nullptr;
    throw std::bad_alloc();
}

// The window in an event's mode (a return, an eclipse), then every button that computes pressed
// while the library fails at the press's first call, halfway and at its last (once the press
// has set a mode of its own and is drawing): "Thème seul" then opens the chart of the event's
// kind, as it does in a window no press failed in. Each press's calls are counted in a window
// that never failed, in the same mode.
TEST_F(TrMobileTest, AFailedPressLeavesTheWindowInTheEventItShowed)
{
    using TBouton = QPushButton* TFormTRMobile::*;
    struct TMode {
        const char* nom;
        TBouton bouton;
        const char* type;
    };
    const TMode modes[] = {{"solar return", &TFormTRMobile::BtnRS, "TRRs"},
                           {"lunar return", &TFormTRMobile::BtnRL, "TRRL"},
                           {"Mars return", &TFormTRMobile::BtnMarsReturn, "TRRM"},
                           {"solar eclipse", &TFormTRMobile::SpeedButton1, "TRES"},
                           {"lunar eclipse", &TFormTRMobile::SpeedButton3, "TREL"}};
    const TBouton presses[] = {&TFormTRMobile::BtnRS,         &TFormTRMobile::SpeedButton4,
                               &TFormTRMobile::BtnRL,         &TFormTRMobile::Btn_RL_Suivante,
                               &TFormTRMobile::BtnMarsReturn, &TFormTRMobile::BtnMarsSuivant,
                               &TFormTRMobile::SpeedButton1,  &TFormTRMobile::SpeedButton3,
                               &TFormTRMobile::SpeedButton2,  &TFormTRMobile::BoutonLune,
                               &TFormTRMobile::BitBtnNow,     &TFormTRMobile::ButtonCalcul,
                               &TFormTRMobile::BtnPlus1,      &TFormTRMobile::BtnMoins365,
                               &TFormTRMobile::BtnJour,       &TFormTRMobile::BtnTransit,
                               &TFormTRMobile::BtnAspectsSerres};
    FixerHorloge(QDateTime(QDate(2024, 7, 14), QTime(12, 0), QTimeZone::utc()));
    // The header the mode's press wrote over the wheel.
    std::string enteteMode;
    const auto ouvrirDansLeMode = [this, &enteteMode](const TMode& m) {
        Ouvrir(T3);
        Moment("01.01.2024", "12h00");
        enteteMode = EntetePeinteTrMobile([&] { QTest::mouseClick(fenetre->*m.bouton, Qt::LeftButton); });
    };
    for (const TMode& m : modes) {
        SCOPED_TRACE(m.nom);
        std::vector<uint64_t> appels;
        for (TBouton b : presses) {
            ouvrirDansLeMode(m);
            const uint64_t avant = NbAppelsEphemeride();
            QTest::mouseClick(fenetre->*b, Qt::LeftButton);
            appels.push_back(NbAppelsEphemeride() - avant);
            delete fenetre;
            fenetre = nullptr;
        }
        ouvrirDansLeMode(m);
        const QImage image = fenetre->Image1->Picture();
        for (size_t i = 0; i < std::size(presses); ++i) {
            const QString nom = (fenetre->*presses[i])->toolTip() + " " + (fenetre->*presses[i])->text();
            // A press that asks the library nothing cannot fail there.
            if (appels[i] == 0) continue;
            for (uint64_t k : std::set<uint64_t>{1, (appels[i] + 1) / 2, appels[i]}) {
                AppelsAvantEchecTrMobile = k;
                EssaiPorteEphemeride = EchouerAuAppelTrMobile;
                QTest::mouseClick(fenetre->*presses[i], Qt::LeftButton);
                EXPECT_EQ(EssaiPorteEphemeride, nullptr) << nom.toStdString() << ": went through at call " << k;
                EssaiPorteEphemeride = nullptr;
                EXPECT_TRUE(fenetre->Image1->Picture() == image) << nom.toStdString() << " failing at call " << k;
            }
        }
        const TEtatTheme* theme = ThemeSeul(ReponseMessage::Non);
        ASSERT_NE(theme, nullptr) << ouverts << " chart windows";
        EXPECT_EQ(theme->typeTheme, m.type);
        // Its record is commented with the header the window showed.
        EXPECT_FALSE(enteteMode.empty());
        EXPECT_EQ(theme->ficheCourante.Comment, enteteMode.substr(0, 80));
        for (TFormAffSmpl* t : Themes()) delete t;
        EffacerMessagesEnregistres();
    }
}

// The window opened by its menu command over a chart window on the laptop's screen, stepped by
// "+ 1j", then resized as a window manager resizes it.
class TrMobileRedimensionne : public TPortableEssai {
protected:
    TrMobileRedimensionne() : TPortableEssai("trmobile-redimensionne") {}

    // The window its menu item opens over the chart window, moved on by "+ 1j".
    TFormTRMobile* OuvrirEtAvancer()
    {
        TFormTRMobile* w = OuvrirSurTheme<TFormTRMobile>("Transitsmobiles1Click");
        if (!w) return nullptr;
        QTest::mouseClick(w->BtnPlus1, Qt::LeftButton);
        TournerBoucleEssai();
        EffacerMessagesEnregistres();
        return w;
    }

    static QImage VueTrMobile(TFormTRMobile& w) { return w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TBureauGarde bureau;  // the desktop given back after the test
};

// Made smaller by the user, the window fills its new room with the wheel and grid its last step
// drew, asking the library nothing, the wheel whole beside the grid: the picture a window opened,
// resized and then stepped to the same moment shows; back at its first size, the picture it had.
TEST_F(TrMobileRedimensionne, ThePictureIsDrawnAgainForEachSizeFromTheLastStep)
{
    QPointer<TFormTRMobile> w = OuvrirEtAvancer();
    ASSERT_TRUE(w);
    const QSize ouverture = w->size();
    const QImage avant = VueTrMobile(*w);
    for (const QSize taille : {QSize(900, 650), QSize(1100, 700)}) {
        SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
        const int64_t demandes = RedimensionnerEnComptantLesDemandes(*w, taille);
        ASSERT_TRUE(w);
        EXPECT_EQ(demandes, 0) << "the resize asked the library";
        EXPECT_EQ(w->Image1->Picture().size(), w->Image1->size());
        const std::vector<std::string> coupes = ControlesCoupes(w);
        EXPECT_TRUE(coupes.empty()) << coupes.front();
        // The wheel's houses' circle inside the picture, right of the aspects' grid.
        EXPECT_LE(w->XCentre + w->R10, w->Image1->width()) << "the wheel runs past the picture's edge";
        EXPECT_LE(w->YCentre + w->R10, w->Image1->height()) << "the wheel runs past the picture's foot";
        EXPECT_GE(w->XCentre - w->R10, w->X0 + 14 * w->TailleCase) << "the wheel runs over the grid";
        QPointer<TFormTRMobile> neuve = OuvrirEtAvancer();
        ASSERT_TRUE(neuve);
        RedimensionnerCommeLeGestionnaire(*neuve, w->size());
        QTest::mouseClick(neuve->BtnMoins1, Qt::LeftButton);
        QTest::mouseClick(neuve->BtnPlus1, Qt::LeftButton);
        TournerBoucleEssai();
        const QImage attendue = VueTrMobile(*neuve);
        neuve->close();
        TournerBoucleEssai();
        EXPECT_EQ(VueTrMobile(*w).size(), attendue.size());
        EXPECT_TRUE(VueTrMobile(*w) == attendue);
    }
    RedimensionnerCommeLeGestionnaire(*w, ouverture);
    EXPECT_TRUE(VueTrMobile(*w) == avant);
}

}  // namespace
