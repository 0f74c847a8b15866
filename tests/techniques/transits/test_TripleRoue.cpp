// The triple wheel offscreen: the progressed moment and age of a known birth (the equation of
// time from the library), the stepping of the transit moment, the three rings at the birth
// moment, the small sign ring of the page in both variants and the printed page read back with
// pdftotext.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "FixtureTransits.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/TripleRoue.h"
#include "core/FonctionCalendrier.h"
#include "support/InstantsSwetest.h"
#include "tests/support/TextePdf.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>
#include "core/Angles.h"
#include "support/AnglesBibliotheque.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/ControlesDansFenetre.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/PortableEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"
#include "app/AffSmpl.h"
#include "platform/Image.h"

#include <QTimeZone>

namespace fs = std::filesystem;

namespace {
double EcartTripleRoue(double a, double b)
{
    double e = std::fmod(std::fabs(a - b), 2 * M_PI);
    return std::min(e, 2 * M_PI - e);
}

class TripleRoueTest : public FixtureTransits {
protected:
    void TearDown() override
    {
        delete fenetre;
        Printer().RemplacerCanvas(nullptr);
        unsetenv("VESPRA_PRINT_PDF");
        FondsSignesColores = false;
        InstallerHorloge(nullptr);
        FixtureTransits::TearDown();
    }
    // T1: 01/01/2000 12h00m00, zone "0", 51°29' N, 0°, Placidus.
    void Ouvrir()
    {
        CalculerNatalEssai(FicheT1Londres("Essai,Triple"), 0.14835298f);
        fenetre = CreerFenetrePretee<TFormTripleRoue>();
    }
    void Moment(const char* date, const char* heure)
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->MaskEditHeure->setText(heure);
        fenetre->Actualiser_->click();
    }
    TFormTripleRoue* fenetre = nullptr;
};

// On 1 July 2024 at 12h00 T1 is 24 years and 5.98 months old: the progressed day is 25 January
// 2000 at the birth hour, shifted by the equation of time (-3.3 min at birth, -12.4 min on
// 25 January, from the library), plus 0.4988 of a day.
TEST_F(TripleRoueTest, ProgressedMomentAndAge)
{
    Ouvrir();
    Moment("01.07.2024", "12h00");
    EXPECT_EQ(fenetre->Edit1->text().toStdString(), "26/01/2000, 00h07 (TU)");
    EXPECT_EQ(fenetre->EditAge->text().toStdString(), "24 ans 05 mois");
    double e0, e24;
    char erreur[256];
    swe_time_equ(2451545.0, &e0, erreur);
    swe_time_equ(2451545.0 + 24, &e24, erreur);
    const double attendu = 2451545.0 + 24 + (e0 - e24) + 0.4988;
    EXPECT_NEAR(fenetre->JourProgresse, attendu, 0.0005);
}

// "+" and "-" beside "1 an" and "1 mois": the date moves by the days, the time field stays.
TEST_F(TripleRoueTest, StepsKeepTheTimeField)
{
    Ouvrir();
    struct Cas {
        const char* date;
        const char* heure;
        QPushButton* TFormTripleRoue::*bouton;
        const char* attendu;
    };
    const Cas cas[] = {{"10.05.2020", "20h00", &TFormTripleRoue::BitBtn1, "11.05.2021"},
                       {"10.05.2020", "12h00", &TFormTripleRoue::BitBtn1, "10.05.2021"},
                       {"10.05.2020", "12h00", &TFormTripleRoue::BitBtn2, "11.05.2019"},  // across 29 February
                       {"10.05.2020", "12h00", &TFormTripleRoue::BitBtn4, "09.06.2020"},
                       {"10.05.2020", "12h00", &TFormTripleRoue::BitBtn3, "10.04.2020"}};
    for (const Cas& c : cas) {
        Moment(c.date, c.heure);
        (fenetre->*c.bouton)->click();
        EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), c.attendu) << c.date << " " << c.heure;
        EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), c.heure);
    }
    // 11.05.2021 at 20h00 UT (and the 0.0001 h every typed moment carries).
    Moment("10.05.2020", "20h00");
    fenetre->BitBtn1->click();
    EXPECT_NEAR(fenetre->JourTransit, 2459346.5 - 4.0 / 24 + 0.0001 / 24, 1e-9);
}

// At the birth moment the progressed chart is the natal one: planets to the second of arc (both
// are computed at the same universal time) and the progressed Ascendant and MC on the natal ones.
TEST_F(TripleRoueTest, AtBirthTheRingsAgree)
{
    Ouvrir();
    Moment("01.01.2000", "12h00");
    for (int p = 1; p <= 10; ++p) EXPECT_LT(EcartTripleRoue(Positions[p][1], Positions[p][6]) / DegVersRad * 3600, 1.0) << p;
    EXPECT_LT(EcartTripleRoue(CuspidesRadix[1], Cuspides[1]) / DegVersRad * 60, 1.0);
    EXPECT_LT(EcartTripleRoue(CuspidesRadix[10], Cuspides[10]) / DegVersRad * 60, 1.0);
    EXPECT_EQ(fenetre->EditAge->text().toStdString(), "0 ans 00 mois");
}

// Both outer rings are the bodies at their universal time: the progressed ring swetest's at the
// progressed moment, the transit ring swetest's at the moment typed.
TEST_F(TripleRoueTest, RingsAreTheBodiesAtTheirUniversalTime)
{
    CalculerNatalEssai(FicheLyon1971(), 0.14835298f);
    fenetre = CreerFenetrePretee<TFormTripleRoue>();
    Moment("15.03.1991", "18h30");
    struct Anneau { const char* nom; double jd; } anneaux[] = {{"progressions", fenetre->JourProgresse}, {"transits", 0}};
    for (Anneau& a : anneaux) {
        if (a.jd == 0) {
            fenetre->PositionsTransits(5);
            a.jd = fenetre->JourTransit;
            EXPECT_NEAR(a.jd, DateVersJd(15, 3, 1991, (18.5 + 0.0001) / 24), 1e-9);
        }
        for (char corps : {'0', '1', '4'}) {
            const int point = corps == '0' ? 1 : corps == '1' ? 2 : 5;
            EXPECT_LT(swetest::EcartSecondesArc(Positions[point][1] / DegVersRad, swetest::LongitudeUT(corps, a.jd)), 1)
                << a.nom << " " << corps;
        }
    }
}

// The first moment and "Maintenant" are the machine's clock in universal time: 20h10 in New York
// in summer (bias +240 minutes) is 00h10 the next day.
TEST_F(TripleRoueTest, NowIsTheClockInUniversalTime)
{
    FixerHorloge(QDateTime(QDate(2024, 7, 31), QTime(20, 10), QTimeZone(-4 * 3600)));
    Ouvrir();
    EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), "01.08.2024");
    EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), "00h10");
    Moment("01.01.2000", "12h00");
    fenetre->Maintenant_->click();
    EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), "01.08.2024");
    // The transit moment is kept in universal time.
    EXPECT_NEAR(fenetre->JourTransit, 2460523.5 + 10.0 / 1440, 5e-6);
}

TEST_F(TripleRoueTest, RefusedHourKeepsTheMoment)
{
    Ouvrir();
    Moment("01.07.2024", "12h00");
    const double avant = fenetre->JourTransit;
    Moment("02.07.2024", "25h00");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Heure incorrecte - veuillez corrigez");
    EXPECT_EQ(fenetre->JourTransit, avant);
}

// The small ring of the signs: letters a third of the way out at the middle of each sign, in both
// variants; coloured sectors as twelve pies, plain ones as a disc with twelve boundaries.
TEST_F(TripleRoueTest, SmallSignRingInBothVariants)
{
    for (bool colores : {true, false}) {
        SCOPED_TRACE(colores);
        FondsSignesColores = colores;
        TCanvasEnregistreur papier(5000, 7000);
        papier.Imprimante = true;
        Printer().RemplacerCanvas(&papier);
        const int xc = 2000, yc = 2000, r1 = 200, r2 = 300;
        const float start = 1.0f;
        ImprimerPetitZodiaque(xc, yc, r1, r2, start, 8);
        EXPECT_EQ(papier.DuType(TTypeTrace::Secteur).size(), colores ? 12u : 0u);
        int lettres = 0;
        for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) {
            const int i = t->Texte[0].unicode() - 'a';
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 12);
            ++lettres;
            const double a = start + (15 + 30 * i) * DegVersRad;
            const QPoint attendu = PointRoue(xc, yc, r1 + 40, a);
            EXPECT_NEAR(t->Points[0].x() + 0.0, attendu.x(), 30) << i;
            EXPECT_NEAR(t->Points[0].y() + 0.0, attendu.y(), 30) << i;
        }
        EXPECT_EQ(lettres, 12);
        // Boundaries from r2 to r1 only in the plain variant; 71 ticks in both.
        int frontieres = 0, graduations = 0;
        for (const TTrace* t : papier.DuType(TTypeTrace::Ligne)) {
            const double d0 = std::hypot(t->Points[0].x() - xc, t->Points[0].y() - yc);
            const double d1 = std::hypot(t->Points[1].x() - xc, t->Points[1].y() - yc);
            if (std::fabs(d0 - r2) < 2 && std::fabs(d1 - r1) < 2) ++frontieres;
            if (std::fabs(d1 - r2) < 2 && d0 > r1 + 50) ++graduations;
        }
        EXPECT_EQ(frontieres, colores ? 0 : 12);
        EXPECT_EQ(graduations, 71);
        Printer().RemplacerCanvas(nullptr);
    }
}

TEST_F(TripleRoueTest, PrintedPage)
{
    Ouvrir();
    Moment("01.07.2024", "12h00");
    const QString avant = fenetre->Edit1->text();
    const fs::path pdf = dossier / "triple.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->Imprimer_->click();
    const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    for (const char* attendu : {"Progressions et transits", "pour le 01.07.2024 à 12h00 TU", "Thème de naissance",
                                "Intérieur : Natal", "Milieu : Progressions", "Extérieur : Transits"})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
    EXPECT_EQ(fenetre->Edit1->text(), avant);
}


// The progressed Ascendant and MC of the wheel are the library's angles on the meridian advanced
// evenly from the progressed day's to the next day's, over five centuries and from 35 degrees
// south to 69 north; the middle of the year, where reading between the two days' angles strays
// the most.
TEST(TripleRoueAngles, ProgressedAnglesAreTheLibrarysOnTheAdvancedMeridian)
{
    struct Cas {
        int annee, mois, jour;
        double heure, latitude, longitude, age;
    };
    const Cas cas[] = {{1500, 3, 10, 8.5, -35, 18.5, 40.5},     {1620, 6, 2, 21.2, 60, 10.75, 30.5},
                       {1800, 11, 23, 3.7, 49, 2.33, 70.5},     {1960, 1, 14, 10.0, 69.65, 18.95, 30.5},
                       {1985, 9, 30, 16.25, 60, -5, 60.5},      {2000, 1, 1, 12.0, 49, 2.33, 20.5},
                       {2050, 7, 18, 6.0, -35, -58.33, 25.5},   {2070, 4, 4, 23.0, 69.65, 18.95, 20.5}};
    InitialiserCheminEphemerides();
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.annee) + " latitude " + std::to_string(c.latitude));
        const double natal = swe_julday(c.annee, c.mois, c.jour, c.heure, SE_GREG_CAL);
        // The equation of time at birth, hours, and the progressed day that keeps it.
        char erreur[AS_MAXCH] = "";
        double e0 = 0, en = 0;
        swe_time_equ(natal, &e0, erreur);
        const double n = std::trunc(c.age), frac = c.age - n;
        swe_time_equ(natal + n, &en, erreur);
        const double P = natal + n + (e0 - en);
        const TProgression r = CalculerProgression(natal, e0 * 24, c.age, c.longitude / 15, c.latitude);
        EXPECT_NEAR(r.JourProgresse, P + frac, 1e-6);
        double asc = 0, mc = 0;
        bibliotheque::AnglesProgresses(P, frac, c.longitude, c.latitude, asc, mc);
        const double ecartAsc = swetest::EcartSecondesArc(r.Ascendant / DegVersRad, asc);
        const double ecartMC = swetest::EcartSecondesArc(r.MC / DegVersRad, mc);
        pire = std::max({pire, ecartAsc, ecartMC});
        EXPECT_LE(ecartAsc, 1.0);
        EXPECT_LE(ecartMC, 1.0);
    }
    std::printf("triple wheel angles: worst %.1f arc seconds\n", pire);
}

// The triple wheel opened from a chart window at the laptop's size, then made smaller and larger
// by the user through the window manager: its panel stays along the window's right edge, every
// button of it in reach of a click, and the picture fills the room left of it, drawn again for
// that size from what the window computed (the library asked nothing), as a fresh window opened
// and resized to the same size draws it. "Actualiser" pressed there acts on the new moment.
class TripleRoueRedimensionnee : public TPortableEssai {
protected:
    TripleRoueRedimensionnee() : TPortableEssai("triple-roue-redimensionnee") {}

    // The wheel its menu item opens over the chart window.
    TFormTripleRoue* Ouvrir()
    {
        TFormTripleRoue* w = OuvrirSurTheme<TFormTripleRoue>("TripleRoue1Click");
        EffacerMessagesEnregistres();
        return w;
    }

    // A date typed over the panel's field (its digits: the mask writes the dots), then "Actualiser"
    // clicked where it shows.
    static void Actualiser(TFormTripleRoue& w, const QString& date)
    {
        QTest::mouseClick(w.MaskEditDate, Qt::LeftButton);
        QTest::keyClick(w.MaskEditDate, Qt::Key_Home);
        QTest::keyClicks(w.MaskEditDate, QString(date).remove('.'));
        ASSERT_EQ(w.MaskEditDate->text(), date);
        QTest::mouseClick(w.Actualiser_, Qt::LeftButton);
        TournerBoucleEssai();
    }

    static QImage Vue(TFormTripleRoue& w) { return w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The picture of a window freshly opened, resized to `taille`, and, when `date` is given,
    // updated to that date.
    QImage ImageFraiche(QSize taille, const QString& date = {})
    {
        QPointer<TFormTripleRoue> neuve = Ouvrir();
        if (!neuve) return QImage();
        RedimensionnerCommeLeGestionnaire(*neuve, taille);
        if (!date.isEmpty()) Actualiser(*neuve, date);
        const QImage i = Vue(*neuve);
        neuve->close();
        TournerBoucleEssai();
        return i;
    }

    TBureauGarde bureau;  // the desktop given back after the test
};

TEST_F(TripleRoueRedimensionnee, PanelStaysAtTheRightEdgeAndThePictureIsDrawnForEachSize)
{
    QPointer<TFormTripleRoue> w = Ouvrir();
    ASSERT_TRUE(w);
    const QSize ouverture = w->size();
    ASSERT_GT(ouverture.width(), 1000);
    const QImage avant = Vue(*w);
    for (const QSize taille : {QSize(900, 650), QSize(1100, 700), QSize(760, 560)}) {
        SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
        const int64_t demandes = RedimensionnerEnComptantLesDemandes(*w, taille);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->size(), taille.expandedTo(w->minimumSize()));
        const QSize vue = w->size();
        EXPECT_EQ(demandes, 0) << "the resize asked the library";
        // The panel along the right edge, whole; the picture beside it, down to the bottom.
        EXPECT_EQ(w->Panel1->geometry(), QRect(vue.width() - w->Panel1->width(), 0, w->Panel1->width(), vue.height()));
        EXPECT_EQ(w->Image1->geometry(), QRect(0, 0, w->Panel1->x(), vue.height()));
        EXPECT_EQ(w->Image1->Picture().size(), w->Image1->size());
        const std::vector<std::string> coupes = ControlesCoupes(w);
        EXPECT_TRUE(coupes.empty()) << coupes.front();
        // Each button of the panel is what a click at its middle meets.
        for (QPushButton* b : w->Panel1->findChildren<QPushButton*>()) {
            const QPoint milieu = b->mapTo(w.data(), b->rect().center());
            EXPECT_TRUE(w->rect().contains(milieu)) << b->text().toStdString();
            EXPECT_EQ(w->childAt(milieu), b) << b->text().toStdString();
        }
        const QImage attendue = ImageFraiche(vue);
        ASSERT_FALSE(attendue.isNull());
        const QImage montree = Vue(*w);
        EXPECT_EQ(montree.size(), attendue.size());
        EXPECT_TRUE(montree == attendue);
    }
    // Back at its opening size, the picture the window opened with.
    RedimensionnerCommeLeGestionnaire(*w, ouverture);
    EXPECT_TRUE(Vue(*w) == avant);

    // "Actualiser", reached at the smaller size, draws the moment typed.
    RedimensionnerCommeLeGestionnaire(*w, QSize(900, 650));
    const QString progression = w->Edit1->text();
    const QImage avantActualiser = Vue(*w);
    Actualiser(*w, "01.07.2024");
    EXPECT_NE(w->Edit1->text(), progression);
    EXPECT_FALSE(Vue(*w) == avantActualiser);
    EXPECT_TRUE(Vue(*w) == ImageFraiche(w->size(), "01.07.2024"));
    // Then resized again: the wheel of that moment, not of the opening.
    RedimensionnerCommeLeGestionnaire(*w, QSize(1000, 680));
    EXPECT_TRUE(Vue(*w) == ImageFraiche(QSize(1000, 680), "01.07.2024"));
}

}  // namespace
