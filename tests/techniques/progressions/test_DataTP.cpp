// The progressed chart dialog: the record it writes for each key, the progressed Sun against
// swetest at the instant the chart is computed for, the local date across midnight, and the
// input it refuses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/progressions/DataTP.h"
#include "techniques/progressions/SwetestUT.h"
#include "core/Angles.h"

namespace {
const TFicheClient Equinoxe{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};
const TFicheClient BuenosAires{"Minuit,Test", "", "01/01/2000", "23h30m00", "Buenos Aires", "-34.36", "-058.22",
                               "-3.00.00", ""};

double EcartSecondes(double a, double b) { return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0) * 3600; }

// The chart windows open now.
std::set<TFormAffSmpl*> FenetresThemeDataTP()
{
    std::set<TFormAffSmpl*> t;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* a = qobject_cast<TFormAffSmpl*>(w)) t.insert(a);
    return t;
}

class DataTP : public ::testing::Test {
protected:
    // The natal chart the dialog is opened on, as the program holds it.
    void Preparer(const TFicheClient& fiche)
    {
        PreparerCalculTheme(fiche);
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        TypeTheme = "T.P.";
        CopierRadix();
        EffacerMessagesEnregistres();
    }
    void SetUp() override
    {
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
    }
    void TearDown() override
    {
        DetruireFenetresOuvertes<TFormDataTP>();
        for (TFormAffSmpl* t : FenetresThemeDataTP()) delete t;
        EffacerMessagesEnregistres();
    }
    // The dialog as its menu command opens it, through the registry.
    TFormDataTP* Ouvrir()
    {
        auto* f = qobject_cast<TFormDataTP*>(CreerFenetreEnregistree("TFormDataTP", nullptr));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // "OK" clicked: the chart of the chart window it opened (nullptr when it opened none, or
    // more than one).
    const TEtatTheme* Ok(TFormDataTP* f)
    {
        const std::set<TFormAffSmpl*> avant = FenetresThemeDataTP();
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<TFormAffSmpl*> nouvelles;
        for (TFormAffSmpl* t : FenetresThemeDataTP())
            if (!avant.count(t)) nouvelles.push_back(t);
        ouvertes = nouvelles.size();
        return nouvelles.size() == 1 ? &nouvelles[0]->Theme() : nullptr;
    }
    size_t ouvertes = 0;
};

TEST_F(DataTP, AgeTwentyFourIsTheChartOfTheTwentyFourthDayInUniversalTime)
{
    Preparer(Equinoxe);
    TFormDataTP* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->RadioGroupProgressions->button(0), Qt::LeftButton);
    f->SpinEdit1->setValue(24);
    f->CheckBoxEqTps->setChecked(false);
    const TEtatTheme* tp = Ok(f);
    EXPECT_TRUE(MessagesEnregistres().empty());
    ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
    EXPECT_EQ(tp->typeTheme, "T.P.");
    EXPECT_EQ(tp->ficheCourante.Date, "13/04/2000");
    EXPECT_EQ(tp->ficheCourante.Heure, "07h35m00");
    EXPECT_EQ(tp->ficheCourante.Comment, "T.P. à 24 ans");
    EXPECT_EQ(tp->ficheCourante.Nom, "Equinoxe,Test");
    EXPECT_EQ(tp->ficheCourante.Lat, "51.29");
    EXPECT_EQ(tp->ligneDateHeure, "13/04/2000 à 07h35m00 (GMT)");
    // The bodies of 13/04/2000 07h35 UT, as swetest has them then (within 1" and the arc the
    // difference of the two delta T moves the Moon).
    const double t = DateVersJd(13, 4, 2000, (7 + 35 / 60.0) / 24), ecart = swetest_ut::EcartDeltaT(t);
    EXPECT_NEAR(tp->jourJulien, t, 0.5 / 86400);
    EXPECT_LT(EcartSecondes(tp->positions[1][1] / DegVersRad, swetest_ut::Longitude(1, t)), 1.0);
    EXPECT_LT(EcartSecondes(tp->positions[2][1] / DegVersRad, swetest_ut::Longitude(2, t)), 1.0 + 0.6 * ecart);
    // The natal chart stays as the reference.
    EXPECT_NEAR(tp->positions[1][6] / DegVersRad, 359.99, 0.02);
}

// "TP seul" at 42 for a birth in Paris (15/06/1984 14h08, zone +2): the chart the window opens on
// carries the progressed Ascendant's and MC's declinations (swetest's -11°26' and +18°04' at the
// progressed instant), never the natal ones (+00°29', +23°25') left in the table beside them.
TEST_F(DataTP, TheProgressedAnglesCarryTheirOwnDeclinations)
{
    const TFicheClient paris{"Paris,Essai", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""};
    Preparer(paris);
    const double natalAsc = Declinaisons[11] * RadVersDeg, natalMC = Declinaisons[12] * RadVersDeg;
    TFormDataTP* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->RadioGroupProgressions->button(0), Qt::LeftButton);
    f->SpinEdit1->setValue(42);
    ASSERT_TRUE(f->RadioGroupPresentation->button(0)->isChecked());  // "TP seul"
    const TEtatTheme* tp = Ok(f);
    EXPECT_TRUE(MessagesEnregistres().empty());
    ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
    ASSERT_EQ(tp->typeTheme, "T.P.");
    char jour[32];
    std::snprintf(jour, sizeof jour, "%.8f", tp->jourJulien);
    // Paris at 48°52' N, 2°20' E: swetest's Placidus angles, longitude and declination.
    const auto angles = swetest::Executer(std::string("-bj") + jour + " -ut -p -house" + std::to_string(2 + 20 / 60.0) +
                                              "," + std::to_string(48 + 52 / 60.0) + ",P -fPld");
    ASSERT_GE(angles.size(), 14u);
    const auto& asc = angles[12];
    const auto& mc = angles[13];
    ASSERT_EQ(asc.size(), 2u);
    ASSERT_EQ(mc.size(), 2u);
    EXPECT_LT(EcartSecondes(tp->positions[11][1] * RadVersDeg, asc[0]), 1);
    EXPECT_LT(EcartSecondes(tp->positions[12][1] * RadVersDeg, mc[0]), 1);
    EXPECT_NEAR(tp->declinaisons[11] * RadVersDeg, asc[1], 1.0 / 3600);
    EXPECT_NEAR(tp->declinaisons[12] * RadVersDeg, mc[1], 1.0 / 3600);
    EXPECT_NEAR(asc[1], -(11 + 26 / 60.0), 1.0 / 60);
    EXPECT_NEAR(mc[1], 18 + 4 / 60.0, 1.0 / 60);
    // The natal chart's, which the column showed.
    EXPECT_NEAR(natalAsc, 29 / 60.0, 1.0 / 60);
    EXPECT_NEAR(natalMC, 23 + 25 / 60.0, 1.0 / 60);
}

// The progressed chart is the sky of the progressed UT instant: every body within 1" of swetest's.
TEST_F(DataTP, TheProgressedBodiesAreSwetestsAtTheProgressedUTInstant)
{
    struct Cas {
        const TFicheClient* fiche;
        double age;
    };
    const Cas cas[] = {{&swetest_ut::Lyon1971, 40}, {&swetest_ut::Lyon1971, 0}, {&swetest_ut::Londres2000, 25.5},
                       {&swetest_ut::Naissance1500, 40}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fiche->Date + " " + std::to_string(c.age));
        Preparer(*c.fiche);
        const double naissance = JourJulien;
        CalculerThemeProgresse(c.age, false, 0);
        EXPECT_NEAR(JourJulien, naissance + c.age, 1e-9);
        const double ecart = swetest_ut::EcartDeltaT(JourJulien);
        for (int p = 1; p <= 10; ++p) {
            const double vitesse = std::fabs(swetest_ut::Vitesse(p, JourJulien)) * 3600 / 86400;  // " a second
            EXPECT_LT(EcartSecondes(Positions[p][1] / DegVersRad, swetest_ut::Longitude(p, JourJulien)), 1.0 + vitesse * ecart) << p;
        }
    }
}

TEST_F(DataTP, EachKeyGivesItsAgeAndComment)
{
    struct Cas {
        int cle;
        int age, annee;
        const char* date;
        const char* commentaire;  // empty: refused
        const char* message;
    };
    const Cas cas[] = {
        {0, 24, 0, "", "T.P. à 24 ans", ""},
        {1, 0, 2030, "", "T.P. à 30 ans", ""},
        {1, 0, 2000, "", "T.P. à 0 ans", ""},
        {1, 0, 1999, "", "", "Age négatif...entrez une autre année"},
        {2, 0, 0, "20/03/2001", "T.P. pour le 20/03/2001.  Age : 0.999 ans", ""},
        {2, 0, 0, "20/03/1999", "T.P. pour le 20/03/1999.  Age : -1.002 ans", ""},
        {2, 0, 0, "2_/03/2001", "", "Date : 2_/03/2001 : date incorrecte"},
        {2, 0, 0, "31/04/2001", "", "Date : 31/04/2001 : date incorrecte"},
        {2, 0, 0, "01/01/9999", "", "Date : 01/01/9999 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commentaire + std::string(" / ") + c.message);
        Preparer(Equinoxe);
        TFormDataTP* f = Ouvrir();
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->RadioGroupProgressions->button(c.cle), Qt::LeftButton);
        if (c.age) f->SpinEdit1->setValue(c.age);
        if (c.annee) f->SpinEdit2->setValue(c.annee);
        if (*c.date) f->MaskEditDate->setText(QString::fromUtf8(c.date));
        const TEtatTheme* tp = Ok(f);
        if (*c.commentaire) {
            EXPECT_TRUE(MessagesEnregistres().empty());
            ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
            EXPECT_EQ(tp->ficheCourante.Comment, c.commentaire);
            EXPECT_TRUE(FenetresOuvertes<TFormDataTP>().empty()) << "the dialog closes";
        } else {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
            EXPECT_EQ(ouvertes, 0u);
            ASSERT_EQ(FenetresOuvertes<TFormDataTP>(), std::vector<TFormDataTP*>{f}) << "the dialog stays open";
            // Nothing changed: the age of 24 asked next opens the chart it opens on a fresh dialog.
            EffacerMessagesEnregistres();
            QTest::mouseClick(f->RadioGroupProgressions->button(0), Qt::LeftButton);
            f->SpinEdit1->setValue(24);
            f->CheckBoxEqTps->setChecked(false);
            tp = Ok(f);
            ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
            EXPECT_EQ(tp->ficheCourante.Comment, "T.P. à 24 ans");
            EXPECT_EQ(tp->ficheCourante.Date, "13/04/2000");
            EXPECT_EQ(tp->ficheCourante.Heure, "07h35m00");
        }
        DetruireFenetresOuvertes<TFormDataTP>();
        for (TFormAffSmpl* t : FenetresThemeDataTP()) delete t;
    }
}

TEST_F(DataTP, TheProgressedDateAYearOnIsAFractionOfADayLater)
{
    // 365 days after birth: A = 365 / 365.242198, the progressed moment 0.99934 day after birth,
    // the clock time moved by 24 F and brought back once into the day.
    Preparer(Equinoxe);
    TFormDataTP* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const double natal = JourJulien;
    QTest::mouseClick(f->RadioGroupProgressions->button(2), Qt::LeftButton);
    f->MaskEditDate->setText(QStringLiteral("20/03/2001"));
    f->CheckBoxEqTps->setChecked(false);
    const TEtatTheme* tp = Ok(f);
    ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
    EXPECT_NEAR(tp->jourJulien - natal, 365 / 365.242198, 1e-9);
    // 07h35 + 24 x 0.9993369 h - 24 h = 07h34m02.7, to the nearest second
    EXPECT_EQ(tp->ficheCourante.Heure, "07h34m03");
    EXPECT_EQ(tp->ficheCourante.Date, "21/03/2000");
}

TEST_F(DataTP, TheRecordHoldsTheLocalDateWhenTheZoneCrossesMidnight)
{
    Preparer(BuenosAires);
    TFormDataTP* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->SpinEdit1->setValue(10);
    f->CheckBoxEqTps->setChecked(false);
    const TEtatTheme* tp = Ok(f);
    ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
    EXPECT_EQ(tp->ficheCourante.Date, "11/01/2000");
    EXPECT_EQ(tp->ficheCourante.Heure, "23h30m00");
    EXPECT_EQ(tp->ligneDateHeure, "11/01/2000 à 23h30m00 (GMT -3.00.00)");
    // A later command reads the chart back from the window's record: 12.01.2000 02h30 UT.
    FicheCourante = tp->ficheCourante;
    TypeTheme = "T.P.";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    EXPECT_NEAR(JourJulien, 2451555.5 + 2.5 / 24, 1e-6);
}

TEST_F(DataTP, FixedOrbsAreRequiredBesideTheNatalChartAndKeptInRadians)
{
    struct Cas {
        int presentation, orbe, degres;
        bool refuse;
        float orbeFixe;
    };
    const Cas cas[] = {
        {1, 0, 1, true, 0},
        {0, 0, 3, false, 0},
        {0, 1, 1, false, static_cast<float>(1 * DegVersRad)},
        {0, 1, 3, false, static_cast<float>(3 * DegVersRad)},
    };
    for (const Cas& c : cas) {
        Preparer(Equinoxe);
        OrbeFixeTP = 9;
        TFormDataTP* f = Ouvrir();
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->RadioGroupPresentation->button(c.presentation), Qt::LeftButton);
        QTest::mouseClick(f->RadioGroupOrbe->button(c.orbe), Qt::LeftButton);
        f->SpinEditOrbe->setValue(c.degres);
        f->SpinEdit1->setValue(5);
        const TEtatTheme* tp = Ok(f);
        if (c.refuse) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].texte, "Vous devez choisir des orbes fixes pour le TP juxtaposé au natal");
            EXPECT_EQ(FenetresOuvertes<TFormDataTP>(), std::vector<TFormDataTP*>{f});
            EXPECT_EQ(ouvertes, 0u);
            EXPECT_EQ(OrbeFixeTP, 9);
        } else {
            ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
            // The orb belongs to the progressed chart the window keeps.
            EXPECT_FLOAT_EQ(tp->orbeFixeTP, c.orbeFixe);
        }
        DetruireFenetresOuvertes<TFormDataTP>();
        for (TFormAffSmpl* t : FenetresThemeDataTP()) delete t;
    }
    OrbeFixeTP = 0;
}

TEST_F(DataTP, WithoutHousesTheCuspsStayAndTheRisingPointIsStillComputed)
{
    Preparer(Equinoxe);
    SystemeMaisons = 0;
    const double cuspide = Cuspides[1] = 1.25;
    PointLever = PointEst = -1;
    TFormDataTP* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->SpinEdit1->setValue(24);
    const TEtatTheme* tp = Ok(f);
    ASSERT_NE(tp, nullptr) << ouvertes << " chart windows";
    EXPECT_EQ(tp->cuspides[1], cuspide);
    EXPECT_GE(tp->pointLever, 0);
    EXPECT_GE(tp->pointEst, 0);
}

// Two progressed-chart dialogs open at once on two charts (one born at the March equinox, where
// the equation of time is near -7.5 min, one in mid-June, near 0), their "OK" pressed through
// events the one after the other: each opens the progressed chart it opens when it is the only
// one, its clock time kept on its own natal apparent solar time.
TEST_F(DataTP, TwoDialogsOnTwoChartsEachKeepTheirOwnNatalSolarTime)
{
    const TFicheClient juin{"Juin,Essai", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""};
    const auto ouvrirSur = [&](const TFicheClient& fiche) {
        Preparer(fiche);
        TFormDataTP* f = Ouvrir();
        f->SpinEdit1->setValue(24);
        return QPointer<TFormDataTP>(f);
    };
    const auto ok = [&](TFormDataTP* f) {
        const TEtatTheme* tp = Ok(f);
        EXPECT_NE(tp, nullptr) << ouvertes << " chart windows";
        return tp ? tp->ficheCourante.Nom + " " + tp->ficheCourante.Date + " " + tp->ficheCourante.Heure : std::string();
    };
    const std::string equinoxeSeul = ok(ouvrirSur(Equinoxe));
    const std::string juinSeul = ok(ouvrirSur(juin));
    ASSERT_EQ(equinoxeSeul.find(Equinoxe.Heure), std::string::npos) << "the equation of time moves the clock time";

    const QPointer<TFormDataTP> a = ouvrirSur(Equinoxe), b = ouvrirSur(juin);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ok(a), equinoxeSeul);
    EXPECT_EQ(ok(b), juinSeul);
}

// Two juxtaposed-orb dialogs open at once on two charts, confirmed in turn: each progressed
// chart window keeps the orb its own dialog chose, whichever dialog ran last.
TEST_F(DataTP, TwoDialogsWithTwoFixedOrbsEachGiveTheirChartItsOwn)
{
    const TFicheClient juin{"Juin,Essai", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""};
    const auto ouvrirSur = [&](const TFicheClient& fiche, int degres) {
        Preparer(fiche);
        TFormDataTP* f = Ouvrir();
        f->SpinEdit1->setValue(24);
        QTest::mouseClick(f->RadioGroupOrbe->button(1), Qt::LeftButton);
        f->SpinEditOrbe->setValue(degres);
        return QPointer<TFormDataTP>(f);
    };
    const QPointer<TFormDataTP> a = ouvrirSur(Equinoxe, 1), b = ouvrirSur(juin, 3);
    ASSERT_TRUE(a && b);
    const TEtatTheme* tpA = Ok(a);
    ASSERT_NE(tpA, nullptr);
    const TEtatTheme* tpB = Ok(b);
    ASSERT_NE(tpB, nullptr);
    EXPECT_FLOAT_EQ(tpA->orbeFixeTP, static_cast<float>(1 * DegVersRad));
    EXPECT_FLOAT_EQ(tpB->orbeFixeTP, static_cast<float>(3 * DegVersRad));
}

}  // namespace
