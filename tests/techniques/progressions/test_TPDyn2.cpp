// The dynamic progressed chart: its opening age and caption, "Now", the step buttons, the age
// panel's refusal, the orb list, the progressed-to-progressed mode kept across steps and the
// chart without houses, the progressed planets against swetest and the header's time line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Fenetres.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Couleurs.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/progressions/TPDyn2.h"
#include "core/Angles.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/BiRoueEssai.h"

namespace {
const TFicheClient EquinoxeTPDyn2{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};

// The main window as the menu command sees it: a chart window open on the record, and the
// window the command opens built by the registry, as the program builds it.
struct HoteTPDyn2 : HoteEssai {
    QWidget* Cadre() override { return nullptr; }
    bool FenetreDisponible(const std::string& classe) override { return FenetreEnregistree(classe); }
    QWidget* CreerFenetre(const std::string& classe) override
    {
        creees.push_back(classe);
        return derniere = THoteCommandes::CreerFenetre(classe);
    }
    QPointer<QWidget> derniere;
};

class TPDynamique : public ::testing::Test {
protected:
    // The program as it starts.
    void SetUp() override { PreparerEtatCommandes(); }
    void TearDown() override
    {
        DetruireFenetresOuvertes<TFormTPDyn2>();
        EffacerMessagesEnregistres();
    }
    // As the user opens it: a chart window on the record, then "Thème progressé dynamique" from
    // the menu; the window's chart lent, as long as it is shown, to what the test reads of it.
    TFormTPDyn2* Ouvrir(int systeme = 1, const TFicheClient& fiche = EquinoxeTPDyn2)
    {
        SystemeMaisons = systeme;
        hote.Ouvrir(fiche);
        for (int n = 1; n <= NbAspects; ++n) AspectsActifs[n] = AspectsActifsJuxt[n] = n <= 14 ? 'o' : 'n';
        hote.derniere = nullptr;
        if (!ExecuterCommande(*TrouverCommande("Thmeprogressdynamique1Click"), hote) || !hote.derniere) return nullptr;
        PreterThemeJusquAuRetrait(hote.derniere);
        return qobject_cast<TFormTPDyn2*>(hote.derniere.data());
    }
    // The orb list's item `i` picked with the keyboard, as the user runs up or down the list (each
    // item passed is picked in turn).
    static void ChoisirOrbe(TFormTPDyn2* f, int i)
    {
        while (f->ComboBox1->currentIndex() > i) QTest::keyClick(f->ComboBox1, Qt::Key_Up);
        while (f->ComboBox1->currentIndex() < i) QTest::keyClick(f->ComboBox1, Qt::Key_Down);
    }
    // The step buttons by their tag, 1 to 6.
    static void Pas(TFormTPDyn2* f, int tag)
    {
        QPushButton* const boutons[6] = {f->SpeedButton1, f->SpeedButton2, f->BtnPlus1H,
                                         f->BtnMoins1H,   f->SpeedButton5, f->SpeedButton6};
        boutons[tag - 1]->click();
    }
    HoteTPDyn2 hote;
    // Whole years lived on a day, counted on the calendar.
    static int AnneesRevolues(const QDate& jour)
    {
        const QDate naissance(2000, 3, 20);
        int a = jour.year() - naissance.year();
        if (QDate(jour.year(), 3, 20) > jour) --a;
        return a;
    }
    static QStringList Grille(const TCanvasEnregistreur& c, const TBiRoue& r, bool& sousDiagonale)
    {
        QStringList t;
        sousDiagonale = false;
        for (const TTrace& x : c.Traces) {
            if (x.Type != TTypeTrace::Texte) continue;
            const QPoint p = x.Points[0];
            if (p.x() < r.gx || p.y() < r.gy || p.x() >= r.gx + 16 * r.Case || p.y() >= r.gy + 16 * r.Case) continue;
            const int i = (p.x() - r.gx) / r.Case + 1, j = (p.y() - r.gy) / r.Case + 1;
            if (j <= i) sousDiagonale = true;
            t << x.Texte;
        }
        return t;
    }
};

TEST_F(TPDynamique, ItOpensOnTheCompletedYearsAndNowRoundsToTheNearestYear)
{
    TFormTPDyn2* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(RoueSuitSonImage(*f));
    const QDate aujourdhui = QDate::currentDate();
    const int revolues = AnneesRevolues(aujourdhui);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Test Equinoxe : thème progr. pour l'âge de %1.00 ans").arg(revolues));
    EXPECT_EQ(f->Age, revolues);
    EXPECT_DOUBLE_EQ(f->Orbe, 0.0087266462f);
    // Nearest year: one more once half a year has passed since the last birthday.
    const int proche = revolues + (QDate(2000, 3, 20).addYears(revolues).daysTo(aujourdhui) > 182 ? 1 : 0);
    f->BitBtn1->click();
    EXPECT_EQ(f->Age, proche);
    EXPECT_EQ(f->windowTitle(),
              QString::fromUtf8("Test Equinoxe \\ Thème progr. à l'âge de : %1.00 ans").arg(proche));
    // The natal moment stays for the life of the window.
    EXPECT_DOUBLE_EQ(JourJulien, DateVersJd(20, 3, 2000, (7 + 35 / 60.0) / 24));
}

TEST_F(TPDynamique, StepsRoundTheAgeAndThePanelRefusesANegativeAge)
{
    TFormTPDyn2* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // A date keeps the fraction: 20/09/2010 is 10.5 years on.
    f->RadioGroupProgressions->button(2)->setChecked(true);
    TFormEnterData::DefinirTexteMasque(f->MaskEdit1, "20/09/2010");
    f->BitBtn3->click();
    EXPECT_NEAR(f->Age, 10.5, 0.01);
    EXPECT_NE(f->Age, std::round(f->Age));
    struct Cas {
        int tag;
        double age;
    };
    for (const Cas& k : {Cas{1, 12}, Cas{4, 7}, Cas{5, 17}, Cas{6, 7}, Cas{2, 6}, Cas{3, 11}}) {
        Pas(f, k.tag);
        EXPECT_DOUBLE_EQ(f->Age, k.age) << "tag " << k.tag;
    }
    f->BitBtn2->click();
    ASSERT_TRUE(f->PanelDateAge->isVisible());
    f->RadioGroupProgressions->button(1)->setChecked(true);
    f->SpinEdit2->setValue(1999);
    f->BitBtn3->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Age négatif...entrez une autre année");
    EXPECT_TRUE(f->PanelDateAge->isVisible());
    EXPECT_DOUBLE_EQ(f->Age, 11);
    f->SpinEdit2->setValue(2030);
    f->BitBtn3->click();
    EXPECT_DOUBLE_EQ(f->Age, 30);
    EXPECT_FALSE(f->PanelDateAge->isVisible());
}

TEST_F(TPDynamique, TheOrbListGivesItsValuesInRadians)
{
    TFormTPDyn2* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // The items' texts in degrees; the first value is 10' to 0.02'.
    const double degres[5] = {10 / 60.0, 20 / 60.0, 0.5, 1, 1.5};
    for (int i = 0; i < 5; ++i) {
        ChoisirOrbe(f, i);
        EXPECT_NEAR(f->Orbe, degres[i] * DegVersRad, 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(f->Orbe, 0.0261799395f);
    EXPECT_EQ(f->Roue.Variante.orbeUnique, f->Orbe);
}

TEST_F(TPDynamique, ProgressedToProgressedStaysAcrossStepsAndFillsOnlyCellsAfterTheDiagonal)
{
    TFormTPDyn2* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    ChoisirOrbe(f, 4);
    TCanvasEnregistreur c(1300, 700);
    f->CanvasRemplace = &c;
    f->BtnPrToPr->click();
    for (int pas = 0; pas < 3; ++pas) {
        SCOPED_TRACE(pas);
        EXPECT_EQ(c.Textes("PROGR").size(), 1u);
        EXPECT_TRUE(c.Textes("NATAL").empty());
        bool sous = false;
        EXPECT_FALSE(Grille(c, f->Roue, sous).isEmpty());
        EXPECT_FALSE(sous) << "progressed against progressed: point i against the points after it";
        c.Effacer();
        Pas(f, 1);
    }
    c.Effacer();
    f->BtnAspPrNat->click();
    EXPECT_EQ(c.Textes("NATAL").size(), 1u);
    bool sous = false;
    // Over 16 x 16 pairs at 1°30' some fall on or below the diagonal.
    for (int a = 0; a < 40 && !sous; ++a) {
        c.Effacer();
        Pas(f, 1);
        Grille(c, f->Roue, sous);
    }
    EXPECT_TRUE(sous);
}

TEST_F(TPDynamique, WithoutHousesNeitherHouseRingIsDrawn)
{
    for (int systeme : {1, 0}) {
        SCOPED_TRACE(systeme);
        TFormTPDyn2* f = Ouvrir(systeme);
        ASSERT_NE(f, nullptr);
        for (int n = 1; n <= NbAspects; ++n) CouleurAspectEcran[n] = 0x100 + n;
        TCanvasEnregistreur c(1300, 700);
        f->CanvasRemplace = &c;
        Pas(f, 1);
        int vertes = 0, rouges = 0;
        for (const TTrace* x : c.DuType(TTypeTrace::Ligne)) {
            if (x->Pen.Color == clGreen) ++vertes;
            if (x->Pen.Color == clRed) ++rouges;
        }
        EXPECT_EQ(vertes > 0, systeme != 0);
        EXPECT_EQ(rouges > 0, systeme != 0);
        delete f;
    }
}

TEST_F(TPDynamique, ProgressedPlanetsAreThoseOfTheProgressedInstant)
{
    TFormTPDyn2* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    struct Cas { int age; const char* jour; } cas[] = {{24, "13.4.2000"}, {36, "25.4.2000"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.age);
        f->RadioGroupProgressions->button(0)->setChecked(true);
        f->SpinEdit1->setValue(k.age);
        f->BitBtn3->click();
        // As many days after the birth as years of age, the clock moved by the change in the
        // equation of time: within a quarter of an hour of 7h35 UT on that day.
        const double jour = DateVersJd(std::atoi(k.jour), std::atoi(std::strchr(k.jour, '.') + 1), 2000, 0.5);
        ASSERT_NEAR(f->Jp - jour, (7 + 35 / 60.0) / 24 - 0.5, 0.25 / 24);
        char instant[40];
        std::snprintf(instant, sizeof instant, "-bj%.8f -ut", f->Jp);
        const auto attendu = swetest::Executer(std::string(instant) + " -p0123456789 -fPl");
        ASSERT_EQ(attendu.size(), 10u);
        // Swetest's positions at that instant of universal time: within a second of arc, where
        // the Moon alone moves over half a second of arc in each second of time.
        for (int p = 1; p <= 10; ++p)
            EXPECT_NEAR(std::remainder(Positions[p][1] / DegVersRad - attendu[p - 1][0], 360) * 3600, 0, 1.0) << p;
    }
}

TEST_F(TPDynamique, TheHeaderLineGivesTheProgressedMomentOnTheBirthClock)
{
    // Born at 7h35 on the record's clock: 24 days on, the clock moved back by the equation of
    // time's change, from -7m31s on 20 March to about -0m40s on 13 April: 7h28m, whatever the zone.
    struct Cas { const char* zone; const char* ligne; } cas[] = {
        {"0", "13.04.2000 à 07h28m\\d\\d \\(GMT\\)"},
        {"-3.00.00", "13.04.2000 à 07h28m\\d\\d \\(GMT -3.00.00\\)"},
        {"1.00.00", "13.04.2000 à 07h28m\\d\\d \\(GMT\\+1.00.00\\)"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.zone);
        TFicheClient fiche = EquinoxeTPDyn2;
        fiche.Fuseau = k.zone;
        TFormTPDyn2* f = Ouvrir(1, fiche);
        ASSERT_NE(f, nullptr);
        f->RadioGroupProgressions->button(0)->setChecked(true);
        f->SpinEdit1->setValue(24);
        f->BitBtn3->click();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^") + QString::fromUtf8(k.ligne) + "$")
                        .match(QString::fromStdString(LigneDateHeure))
                        .hasMatch())
            << LigneDateHeure;
        delete f;
    }
}

}  // namespace
