// Solar-arc directions: hand-placed points on one-degree years for the age and dial rules, and
// the window on the equinox chart for its refusals and its printed pages.
#include <gtest/gtest.h>

#include <algorithm>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/ThemeEssai.h"
#include "techniques/directions/DirMiPoints.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "tests/support/TextePdf.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {
struct Placement {
    double lon[17] = {};
    Placement() { for (int p = 1; p <= 16; ++p) lon[p] = std::fmod(p * 23.0 + 0.37 * p * p, 360) * DegVersRad; }
};
// Years of exactly one degree from age 1.
std::vector<TArcAnnuel> UnDegreParAn(int ans)
{
    std::vector<TArcAnnuel> a;
    for (int g = 1; g <= ans; ++g) a.push_back({g, g * DegVersRad, 1 * DegVersRad});
    return a;
}
const TDirectionArc* Ligne(const std::vector<TDirectionArc>& r, const std::string& aspect)
{
    for (const auto& d : r)
        if (d.Aspect == aspect) return &d;
    return nullptr;
}

TEST(DirMiPoints, PointsAloneListNothingBeforeTheFirstYear)
{
    // The directed Moon 0.5° and 1.5° short of the natal Sun: exact at 0.5 (dropped) and 1.5.
    struct Cas { double ecart, age; } cas[] = {{0.5, -1}, {1.5, 1.5}, {3.25, 3.25}};
    for (const auto& c : cas) {
        Placement p;
        p.lon[2] = p.lon[1] - c.ecart * DegVersRad;
        bool dir[17] = {}, nat[17] = {}, asp[9] = {true};
        dir[2] = nat[1] = true;
        const auto r = CalculerDirectionsArc(p.lon, UnDegreParAn(5), TModeArc::Points, 0, dir, nat, asp);
        const TDirectionArc* d = Ligne(r, "BmA");
        if (c.age < 0) {
            EXPECT_EQ(d, nullptr) << c.ecart;
        } else {
            ASSERT_NE(d, nullptr) << c.ecart;
            EXPECT_NEAR(d->Age, c.age, 1e-9);
            EXPECT_NEAR(d->Arc / DegVersRad, c.ecart, 1e-9);
        }
    }
}

TEST(DirMiPoints, DialsMatchMidpointsAndPoints)
{
    // Sun 99.5°, midpoint of Mercury and Venus 55° (45° + 10°): the moved Sun reaches 10.5° on the
    // 45° dial after one year, 0.5° past the midpoint, so the passage is at age 0.5. The zero of the
    // dial crossed in the year: Mars/Jupiter at 359.8°, the Moon from 359.5° to 0.5°.
    struct Cas { TModeArc mode; int dial; double soleil, lune; const char* aspect; double age; } cas[] = {
        {TModeArc::PlanetesVersMiPoints, 3, 99.5, 200, "A=C/D", 0.5},
        {TModeArc::PlanetesVersMiPoints, 2, 99.5, 200, "A=C/D", -1},
        {TModeArc::PlanetesVersMiPoints, 0, 99.5, 200, "A=C/D", -1},
        {TModeArc::PlanetesVersMiPoints, 3, 300, 359.5, "B=E/F", 0.3},
        {TModeArc::PlanetesVersMiPoints, 0, 300, 359.5, "B=E/F", 0.3},
    };
    for (const auto& c : cas) {
        Placement p;
        p.lon[1] = c.soleil * DegVersRad;
        p.lon[2] = c.lune * DegVersRad;
        p.lon[3] = 45 * DegVersRad, p.lon[4] = 65 * DegVersRad;
        p.lon[5] = 359.6 * DegVersRad, p.lon[6] = 0;
        bool tous[17], asp[9] = {true};
        std::fill(std::begin(tous), std::end(tous), true);
        const auto r = CalculerDirectionsArc(p.lon, UnDegreParAn(1), c.mode, c.dial, tous, tous, asp);
        const TDirectionArc* d = Ligne(r, c.aspect);
        if (c.age < 0) {
            EXPECT_EQ(d, nullptr) << c.aspect << " " << c.dial;
        } else {
            ASSERT_NE(d, nullptr) << c.aspect << " " << c.dial;
            EXPECT_NEAR(d->Age, c.age, 1e-9);
        }
    }
    // The other way round, the midpoint moved onto a point 45° away on the 45° dial.
    Placement p;
    p.lon[1] = 100 * DegVersRad;
    p.lon[3] = 44.5 * DegVersRad, p.lon[4] = 64.5 * DegVersRad;  // midpoint 54.5°, 9.5° on the dial
    bool tous[17], asp[9] = {true};
    std::fill(std::begin(tous), std::end(tous), true);
    const auto r = CalculerDirectionsArc(p.lon, UnDegreParAn(1), TModeArc::MiPointsVersPlanetes, 3, tous, tous, asp);
    ASSERT_NE(Ligne(r, "C/D=A"), nullptr);
    EXPECT_NEAR(Ligne(r, "C/D=A")->Age, 0.5, 1e-9);
}

class DirMiPointsFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "06h00m00", "Greenwich", "51.29", "000.00", "0", ""});
        CalculerThemeCourant(static_cast<float>(7.5 * DegVersRad));
        CopierRadix();
        EffacerMessagesEnregistres();
        f = qobject_cast<TFormDirMiPoints*>(CreerFenetreEnregistree("TFormDirMiPoints", nullptr));
        ASSERT_NE(f, nullptr);
        dossier = std::filesystem::temp_directory_path() / ("dirmip-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override
    {
        unsetenv("VESPRA_PRINT_PDF");
        delete f;
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }
    static int Pages(const std::filesystem::path& pdf) { return std::max(PagesPdf(pdf), 0); }
    TFormDirMiPoints* f = nullptr;
    std::filesystem::path dossier;
};

TEST_F(DirMiPointsFenetre, TableAndItsPages)
{
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + " : Directions solaires");
    for (auto* l : {f->CheckListProgr, f->CheckListNatal, f->CheckListAspect})
        for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Checked);
    f->SpinEditFin->setValue(40);
    f->ButtonCalculer->click();
    ASSERT_TRUE(MessagesEnregistres().empty());
    ASSERT_GT(f->Directions.size(), 141u);
    EXPECT_EQ(f->EditNbre->text().toUInt(), f->Directions.size());
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + " : Dir. solaires (points de base)");
    for (size_t i = 0; i < f->Directions.size(); ++i) {
        EXPECT_GE(f->Directions[i].Age, 1.0);
        if (i) { EXPECT_LE(f->Directions[i - 1].Arc, f->Directions[i].Arc); }
    }
    // The grid's own order, by the hidden key of the arc, runs from the single-digit degrees to
    // the two-digit ones; the key is gone afterwards.
    auto minutes = [](const QString& arc) {
        const QString t = arc.trimmed();
        return t.section(QChar(0xB0), 0, 0).toInt() * 60 + t.section(QChar(0xB0), 1).left(2).toInt();
    };
    ASSERT_LT(minutes(f->Grid->Cells(4, 0)), 10 * 60);
    ASSERT_GT(minutes(f->Grid->Cells(4, f->Grid->RowCount() - 1)), 10 * 60);
    for (int r = 0; r < f->Grid->RowCount(); ++r) {
        if (r) { EXPECT_LE(minutes(f->Grid->Cells(4, r - 1)), minutes(f->Grid->Cells(4, r))) << r; }
        EXPECT_TRUE(f->Grid->Cells(5, r).isEmpty()) << r;
    }
    // 141 rows are refused for printing, 140 fill one page and two rows of a second.
    const auto pdf = dossier / "arc.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->Grid->SetRowCount(141);
    f->ButtonImprimer->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Pour l'impression, limitez la période pour avoir un nombre de lignes de 140 maximum");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EffacerMessagesEnregistres();
    f->Grid->SetRowCount(140);
    f->ButtonImprimer->click();
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(Pages(pdf), 2);
}

TEST_F(DirMiPointsFenetre, RefusalsAndAStartBelowOne)
{
    struct Cas { int dir, nat, asp; const char* debut; int fin; const char* message; } cas[] = {
        {0, 1, 1, "1", 10, "Vous devez choisir au moins une planète à diriger"},
        {1, 0, 1, "1", 10, "Vous devez choisir au moins une planète natale"},
        {1, 1, 0, "1", 10, "Vous devez choisir au moins un aspect"},
        {1, 1, 1, "20", 10, "L'âge final doit être supérieur à l'âge de départ"},
        {1, 1, 1, "5", 100, "Limitez la période à 90 années"},
        {1, 1, 1, "41", 130, nullptr},
        {1, 1, 1, "0", 10, nullptr},
    };
    for (const auto& c : cas) {
        EffacerMessagesEnregistres();
        for (int i = 0; i < 16; ++i) {
            f->CheckListProgr->item(i)->setCheckState(c.dir ? Qt::Checked : Qt::Unchecked);
            f->CheckListNatal->item(i)->setCheckState(c.nat ? Qt::Checked : Qt::Unchecked);
        }
        for (int i = 0; i < 9; ++i) f->CheckListAspect->item(i)->setCheckState(c.asp ? Qt::Checked : Qt::Unchecked);
        f->SpinEditFin->setValue(c.fin);
        f->SpinEditDebut->findChild<QLineEdit*>()->setText(c.debut);
        f->ButtonCalculer->click();
        if (c.message) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.message;
            EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
            EXPECT_TRUE(f->Directions.empty());
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty()) << c.debut;
            ASSERT_FALSE(f->Directions.empty()) << c.debut;
        }
    }
    // Typed 0 counts as 1: the arc starts at the birth, so the first rows are within the
    // first ten years of about a degree each, not a turn high.
    EXPECT_LT(f->Directions.front().Arc, 11 * DegVersRad);
    EXPECT_LT(f->Directions.back().Arc, 11 * DegVersRad);
}

TEST_F(DirMiPointsFenetre, MidpointModeShowsItsDialAndClosingFreesTheWindow)
{
    EXPECT_TRUE(f->GroupeEchelle->isHidden());
    f->RadioGroupChoixPoints->button(1)->click();
    EXPECT_FALSE(f->GroupeEchelle->isHidden());
    // The four dials stand in one row, which leaves the point lists room for their 16 points on a
    // 768-pixel screen.
    QCoreApplication::processEvents();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(f->Echelle->button(i)->y(), f->Echelle->button(0)->y()) << i;
    f->Echelle->button(3)->click();
    f->SpinEditFin->setValue(20);
    f->ButtonCalculer->click();
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Dir. solaires  ( Mi-Pts à 45° )"));
    ASSERT_FALSE(f->Directions.empty());
    EXPECT_NE(f->Grid->Cells(0, 0).indexOf('/'), -1);
    // Each command opens a window of its own: the one closed is freed, not kept hidden.
    QPointer<TFormDirMiPoints> garde(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    f = garde.data();
}


// The date of a direction is where the progressed Sun (one day after birth for each year) stands
// its arc from the natal Sun, both from the library called here: three points directed onto the
// natal Sun at ages 30.4, 70.6 and 85.3, births over six centuries and both ends of the year (a
// January birth near perihelion, where the Sun's speed changes the most). A sum of daily speeds
// drifted by days of life.
TEST(DirMiPointsDates, ADirectionIsDatedWhereTheProgressedSunStandsItsArc)
{
    const double naissances[] = {swe_julday(1500, 3, 10, 8.5, SE_GREG_CAL),   swe_julday(1620, 6, 2, 21.2, SE_GREG_CAL),
                                 swe_julday(1800, 11, 23, 3.7, SE_GREG_CAL),  swe_julday(1960, 1, 14, 10.0, SE_GREG_CAL),
                                 swe_julday(2000, 7, 1, 12.0, SE_GREG_CAL),   swe_julday(2010, 12, 28, 18.0, SE_GREG_CAL)};
    const double ages[] = {30.4, 70.6, 85.3};
    InitialiserCheminEphemerides();
    const auto soleil = [](double jdUT) {
        double x[6] = {};
        char erreur[AS_MAXCH] = "";
        swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, x, erreur);
        return x[0];
    };
    double pire = 0;
    for (double jd : naissances) {
        SCOPED_TRACE(jd);
        double lon[17] = {};
        lon[1] = soleil(jd) * DegVersRad;
        bool dir[17] = {}, nat[17] = {}, asp[9] = {true};
        nat[1] = true;
        for (int i = 0; i < 3; ++i) {
            const double arc = std::remainder(soleil(jd + ages[i]) - soleil(jd), 360.0);
            lon[2 + i] = std::fmod(lon[1] - arc * DegVersRad + 4 * M_PI, 2 * M_PI);
            dir[2 + i] = true;
        }
        const auto r = DirectionsArcSolaire(lon, 1, 90, jd, TModeArc::Points, 0, dir, nat, asp);
        for (int i = 0; i < 3; ++i) {
            const TDirectionArc* d = Ligne(r, std::string(1, char(66 + i)) + "mA");
            ASSERT_NE(d, nullptr) << ages[i];
            // Seconds of the progressed day, and the days of life they make.
            const double secondes = std::fabs(d->Age - ages[i]) * 86400;
            pire = std::max(pire, secondes);
            EXPECT_LE(secondes, 2.0) << "age " << ages[i] << ": " << (d->Age - ages[i]) * 365.242 << " days of life";
        }
    }
    std::printf("solar-arc directions: worst %.2f s of the progressed day (%.3f days of life)\n", pire,
                pire / 86400 * 365.242);
}

}  // namespace
