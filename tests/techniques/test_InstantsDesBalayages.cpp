// The lists that walk through time ask the library as its own cache wants it: the bodies of one
// instant one after another (the library keeps the instant's nutation and the Earth's place for
// the next body), and each position they need once, alone (no obliquity asked beside a place that
// no step reads in the equator's frame). Each window is worked as a user works it, its button
// pressed with the mouse, and every position the library computes on the way is recorded.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/BtnClr.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Varglob.h"
#include "techniques/directions/DirMundo.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/ephemerides/EphemGraph2.h"
#include "techniques/transits/Ephem_Rect.h"
#include "techniques/transits/FixtureCurie.h"
#include "techniques/transits/Translst.h"
#include "tests/support/FenetrePretee.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

struct TCalculEnregistre {
    double jdTT;
    int32_t corps;
};
std::vector<TCalculEnregistre> calculsEnregistres;

class InstantsDesBalayages : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        calculsEnregistres.clear();
    }
    void TearDown() override
    {
        EssaiCalculBibliotheque = nullptr;
        FixtureCurie::TearDown();
    }
    // The positions the library computes while `action` runs, from an empty memo.
    static std::vector<TCalculEnregistre> EnregistrerCalculsBalayage(const std::function<void()>& action)
    {
        OublierPositionsCalculees();
        calculsEnregistres.clear();
        EssaiCalculBibliotheque = [](double jdTT, int32_t corps) { calculsEnregistres.push_back({jdTT, corps}); };
        action();
        EssaiCalculBibliotheque = nullptr;
        return calculsEnregistres;
    }
};

// What one list asked: the bodies, how many positions, at how many instants, and in how many runs
// of one instant (a run ends where the next call is at another instant).
struct TBilanCalculs {
    std::set<int32_t> corps;
    size_t calculs = 0, positionsDistinctes = 0, instants = 0, series = 0;
};
TBilanCalculs BilanCalculsBalayage(const std::vector<TCalculEnregistre>& calculs)
{
    TBilanCalculs b;
    std::set<std::pair<double, int32_t>> positions;
    std::set<double> instants;
    for (size_t i = 0; i < calculs.size(); ++i) {
        b.corps.insert(calculs[i].corps);
        positions.insert({calculs[i].jdTT, calculs[i].corps});
        instants.insert(calculs[i].jdTT);
        if (i == 0 || calculs[i].jdTT != calculs[i - 1].jdTT) ++b.series;
    }
    b.calculs = calculs.size();
    b.positionsDistinctes = positions.size();
    b.instants = instants.size();
    return b;
}

TEST_F(InstantsDesBalayages, EachListAsksEachPositionOnceAndAnInstantsBodiesTogether)
{
    struct Cas {
        const char* liste;
        std::function<void()> action;
        std::set<int32_t> corps;  // the bodies the library may be asked for, and nothing else
        size_t calculsMax;        // the positions one run may ask at most
        size_t repetesMax;        // positions asked again (a refinement's fallback on its span's ends)
    };
    const Cas cas[] = {
        // Ninety years of Saturn every five days, each house entered refined.
        {"entrées de Saturne en maisons",
         [] {
             auto* f = CreerFenetrePretee<TFormTransitList>();
             ASSERT_NE(f, nullptr);
             QTest::mouseClick(f->BtnIngresSaturne, Qt::LeftButton);
             EXPECT_GT(f->Newgrid->RowCount(), 12);
             delete f;
         },
         {SE_SATURN},
         7000,
         0},
        // Every point and aspect of both kinds from birth to 90: each arc dated by the Sun.
        {"directions ptoléméennes",
         [] {
             auto* f = CreerFenetrePretee<TFormDirMundo>();
             ASSERT_NE(f, nullptr);
             f->SpinEditDebut->setValue(0);
             f->SpinEditFin->setValue(90);
             QTest::mouseClick(f->BitBtnSelectAll, Qt::LeftButton);
             QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
             EXPECT_GT(f->Directions.size(), 200u);
             delete f;
         },
         {SE_SUN},
         20000,
         0},
        // A year of the aspects of 33 pairs: the bands' colours and the exact aspects' marks
        // from one day's bodies together, neither the obliquity nor the equator asked.
        {"éphémérides graphiques (2)",
         [] {
             auto* f = CreerFenetrePretee<TFormEphemGraph2>();
             ASSERT_NE(f, nullptr);
             f->SpinEditAnnee->setValue(2024);
             QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
             EXPECT_GT(f->Marques().size(), 100u);
             delete f;
         },
         {SE_SUN, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO,
          NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE},
         8000,
         0},
        // Ten years of greatest elongations from the Sun, Mercury and Venus of each step (three
        // bodies every nine days, and each maximum's refinement).
        {"élongations maximales",
         [] {
             auto* f = CreerFenetrePretee<TFormEphemerides>();
             ASSERT_NE(f, nullptr);
             QTest::mouseClick(f->GroupeEvenements->button(TFormEphemerides::Elongations), Qt::LeftButton);
             f->SpinEditAnnee->setValue(2024);
             QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
             EXPECT_GE(f->NewGrid->RowCount(), 66);
             delete f;
         },
         {SE_SUN, SE_MERCURY, SE_VENUS},
         3000,
         30},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.liste);
        const TBilanCalculs b = BilanCalculsBalayage(EnregistrerCalculsBalayage(c.action));
        ASSERT_GT(b.calculs, 0u);
        EXPECT_EQ(b.corps, c.corps);
        EXPECT_LE(b.calculs, b.positionsDistinctes + c.repetesMax);
        EXPECT_LE(b.series, b.instants + c.repetesMax);
        EXPECT_LE(b.calculs, c.calculsMax);
    }
}

// The harmonic graph over a year with the Sun, Mercury, Venus and Mars and the conjunctions'
// marks: the curves' places and the marks' days are asked a step at a time for every body, each
// instant's calls together (taken body after body over the year, every call fell at a new
// instant: some twelve runs for each instant).
TEST_F(InstantsDesBalayages, HarmonicGraphAsksADaysBodiesTogether)
{
    auto* f = CreerFenetrePretee<TFormEphemRect>();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->BitBtnSelectAll, Qt::LeftButton);
    for (int i : {0, 1, 2, 3, 4}) f->CheckListTransit->item(i)->setCheckState(Qt::Checked);
    f->CheckListOptions->item(1)->setCheckState(Qt::Checked);
    f->ComboEchelle->setCurrentIndex(8);
    f->RadioGroupEtendue[1]->click();
    f->MaskEditDate->setText("01.01.2024");
    const TBilanCalculs b = BilanCalculsBalayage(EnregistrerCalculsBalayage([f] { QTest::mouseClick(f->BtnCalculer, Qt::LeftButton); }));
    ASSERT_TRUE(f->GrapheCalcule);
    delete f;
    // Five bodies at each of the year's days.
    EXPECT_GT(b.calculs, 5u * 366);
    EXPECT_EQ(b.calculs, b.positionsDistinctes);
    EXPECT_EQ(b.series, b.instants);
}

}  // namespace
