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
#include "platform/Image.h"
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
    // The positions asked at the library's door while `action` runs, from an empty memo: those the
    // memo gives back as well, so that a position asked twice shows.
    static std::vector<TCalculEnregistre> EnregistrerCalculsBalayage(const std::function<void()>& action)
    {
        OublierPositionsCalculees();
        calculsEnregistres.clear();
        EssaiCalculBibliotheque = [](double jdTT, int32_t corps, bool) { calculsEnregistres.push_back({jdTT, corps}); };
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

// Every cell of a grid, row by row: what a list shows.
QString TextesGrilleBalayage(const TKStringGrid& g)
{
    QString t;
    for (int r = 0; r < g.RowCount(); ++r) {
        for (int c = 0; c < g.Columns().Count(); ++c) t += g.Cells(c, r) + '\t';
        t += '\n';
    }
    return t;
}

// The same button pressed twice in the same window takes back from the core's memo every position
// its first press asked the library for: the second press computes none, and shows the same rows
// or picture, to the bit. Each list's scans keep their places in a table of their own; the memo
// is what lives from one press to the next.
TEST_F(InstantsDesBalayages, ASecondPressTakesEveryPositionBackFromTheMemo)
{
    struct Cas {
        const char* liste;
        const char* classe;
        std::function<void(QWidget*)> regler;   // the window set as a user sets it
        std::function<void(QWidget*)> presser;  // the button pressed
        std::function<QString(QWidget*)> vu;    // what the window shows after it
    };
    const auto grille = [](auto membre) {
        return [membre](QWidget* w) { return TextesGrilleBalayage(*membre(w)); };
    };
    const Cas cas[] = {
        {"entrées de Saturne en maisons", "TFormTransitList", [](QWidget*) {},
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormTransitList*>(w)->BtnIngresSaturne, Qt::LeftButton); },
         grille([](QWidget* w) { return static_cast<TFormTransitList*>(w)->Newgrid; })},
        {"directions ptoléméennes", "TFormDirMundo",
         [](QWidget* w) {
             auto* f = static_cast<TFormDirMundo*>(w);
             f->SpinEditDebut->setValue(0);
             f->SpinEditFin->setValue(90);
             QTest::mouseClick(f->BitBtnSelectAll, Qt::LeftButton);
         },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormDirMundo*>(w)->ButtonCalculer, Qt::LeftButton); },
         grille([](QWidget* w) { return static_cast<TFormDirMundo*>(w)->NewGrid; })},
        {"transits harmoniques sur un an", "TFormEphemRect",
         [](QWidget* w) {
             auto* f = static_cast<TFormEphemRect*>(w);
             QTest::mouseClick(f->BitBtnSelectAll, Qt::LeftButton);
             for (int i : {0, 1, 2, 3, 4}) f->CheckListTransit->item(i)->setCheckState(Qt::Checked);
             f->CheckListOptions->item(1)->setCheckState(Qt::Checked);
             f->ComboEchelle->setCurrentIndex(8);
             f->RadioGroupEtendue[1]->click();
             f->MaskEditDate->setText("01.01.2024");
         },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormEphemRect*>(w)->BtnCalculer, Qt::LeftButton); },
         [](QWidget* w) {
             const QImage& i = static_cast<TFormEphemRect*>(w)->Image1->Picture();
             return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(i.constBits()), int(i.sizeInBytes())).toBase64());
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.liste);
        QWidget* w = CreerFenetrePretee(c.classe, nullptr);
        ASSERT_NE(w, nullptr);
        c.regler(w);
        size_t calculs[2] = {}, demandes[2] = {};
        QString vus[2];
        OublierPositionsCalculees();
        for (int pression = 0; pression < 2; ++pression) {
            calculsEnregistres.clear();
            static size_t duMemo;
            duMemo = 0;
            EssaiCalculBibliotheque = [](double jdTT, int32_t corps, bool memo) {
                if (memo) ++duMemo;
                else calculsEnregistres.push_back({jdTT, corps});
            };
            c.presser(w);
            EssaiCalculBibliotheque = nullptr;
            calculs[pression] = calculsEnregistres.size();
            demandes[pression] = calculsEnregistres.size() + duMemo;
            vus[pression] = c.vu(w);
        }
        delete w;
        EXPECT_GT(calculs[0], 1000u);
        EXPECT_EQ(calculs[1], 0u);
        EXPECT_EQ(demandes[1], demandes[0]);
        EXPECT_FALSE(vus[0].isEmpty());
        EXPECT_TRUE(vus[0] == vus[1]);
    }
}

}  // namespace
