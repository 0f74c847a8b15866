// Logarithmic directions: the age scale against hand-worked powers of ten, the Sun to its own
// square under both lunar constants, the 135-year limit, and a birth after noon listed from its
// own default start date.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <filesystem>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/ThemeEssai.h"
#include "techniques/directions/DirMann.h"
#include "core/Angles.h"
#include "tests/support/TextePdf.h"

namespace {
TEST(DirMann, AgeScaleByHand)
{
    // k (10^((E + 120) / 120) - 10): 10^1.75 = 56.2341, 10^2.5 = 316.228, 10^3.25 = 1778.279.
    struct Cas { double E, k, age; } cas[] = {
        {0, 0.07666, 0}, {90, 0.07666, 3.5443}, {90, 0.08085, 3.7380},
        {180, 0.07666, 23.476}, {270, 0.07666, 135.556},
    };
    for (const auto& c : cas) EXPECT_NEAR(AgeMann(c.E * DegVersRad, c.k), c.age, 0.001) << c.E << " " << c.k;
}

TEST(DirMann, SunToItsOwnSquareAndNothingBeyond270Degrees)
{
    double l[16] = {};
    for (int p = 1; p <= 15; ++p) l[p] = std::fmod(p * 97.0, 360) * DegVersRad;
    bool dir[16] = {}, nat[16] = {}, asp[9] = {};
    dir[1] = nat[1] = true;
    asp[0] = asp[4] = true;  // conjunction and square
    for (double k : {0.07666, 0.08085}) {
        const auto r = CalculerDirectionsMann(l, dir, nat, asp, k, 2451545.0, 2451545.0, 2451545.0 + 135 * 365.2422);
        // The square ahead (90°) first; never the conjunction with itself. The square behind
        // lies 270° ahead, on the very edge of the scale.
        ASSERT_GE(r.size(), 1u) << k;
        ASSERT_LE(r.size(), 2u) << k;
        EXPECT_NEAR((r[0].Jour - 2451545.0) / 365.2422, k == 0.07666 ? 3.544 : 3.738, 0.001);
        EXPECT_EQ(r[0].Aspect, 4);
    }
    // An aspect point 300° ahead gives no row.
    l[2] = l[1] + 300 * DegVersRad;
    bool nat2[16] = {};
    nat2[2] = true;
    bool conj[9] = {true};
    EXPECT_TRUE(CalculerDirectionsMann(l, dir, nat2, conj, 0.07666, 0, 0, 1e9).empty());
}

class DirMannFenetre : public ::testing::Test {
protected:
    void Ouvrir(const char* heure)
    {
        PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", heure, "Greenwich", "51.29", "000.00", "0", ""});
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        EffacerMessagesEnregistres();
        f = qobject_cast<TFormDirMann*>(CreerFenetreEnregistree("TFormDirMann", nullptr));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        if (f) f->close();
        EffacerMessagesEnregistres();
    }
    TFormDirMann* f = nullptr;
};

TEST_F(DirMannFenetre, BirthAfterNoonListsFromItsDefaultStartDate)
{
    Ouvrir("18h00m00");
    EXPECT_EQ(f->MaskEditDate->text(), "20/03/2000");
    f->SpinEditDuree->setValue(30);
    f->ButtonCalculer->click();
    EXPECT_TRUE(MessagesEnregistres().empty());
    ASSERT_FALSE(f->Directions.empty());
    for (const auto& d : f->Directions) EXPECT_GE(d.Jour, f->JourJulienLocal);
    EXPECT_TRUE(f->BtnImprimer->isEnabled());
}

TEST_F(DirMannFenetre, RefusedInputs)
{
    struct Cas { const char* date; int duree; const char* message; } cas[] = {
        {"20/03/2000", 135, nullptr},
        {"20/03/2001", 135, "Choisissez une durée limitée de manière à ne pas dépasser un âge de 135 ans"},
        {"19/03/2000", 1, "Choisissez une date supérieure à la date de naissance"},
        {"31/02/2001", 1, "Date de départ des calculs : 31/02/2001 : date incorrecte"},
        {"29/02/2001", 1, "Date de départ des calculs : 29/02/2001 : date incorrecte"},
        {"29/02/2004", 1, nullptr},
    };
    Ouvrir("06h00m00");
    for (const auto& c : cas) {
        EffacerMessagesEnregistres();
        f->MaskEditDate->setText(c.date);
        f->SpinEditDuree->setValue(c.duree);
        f->Directions.clear();
        f->ButtonCalculer->click();
        if (c.message) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.date;
            EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
            EXPECT_TRUE(f->Directions.empty());
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty());
            EXPECT_FALSE(f->Directions.empty());
        }
    }
    // The second lunar constant stretches every date.
    f->MaskEditDate->setText("20/03/2000");
    f->SpinEditDuree->setValue(100);
    f->ButtonCalculer->click();
    const auto avec07666 = f->Directions;
    f->RadioGroupKLune->button(1)->click();
    f->ButtonCalculer->click();
    ASSERT_FALSE(avec07666.empty());
    EXPECT_GT(f->Directions[0].Jour, avec07666[0].Jour);
}


TEST_F(DirMannFenetre, PrintedListUprightWithItsConstantAndAtMost140Rows)
{
    Ouvrir("06h00m00");
    const auto pdf = std::filesystem::temp_directory_path() / ("dirmann-" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(pdf);
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->BitBtnSelectAll->click();
    f->SpinEditDuree->setValue(100);
    f->ButtonCalculer->click();
    ASSERT_GT(f->Directions.size(), 140u);
    f->BtnImprimer->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Limitez le nombre de lignes à 140");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EffacerMessagesEnregistres();

    f->BitBtnSelectAll->click();
    for (QListWidget* l : {f->CheckListDir, f->CheckListNatal, f->CheckListAspect}) l->item(0)->setCheckState(Qt::Checked);
    f->CheckListNatal->item(1)->setCheckState(Qt::Checked);
    f->RadioGroupKLune->button(1)->click();
    f->ButtonCalculer->click();
    ASSERT_FALSE(f->Directions.empty());
    // A list page stands upright whatever the page before it.
    Printer().SetOrientation(poLandscape);
    f->BtnImprimer->click();
    unsetenv("VESPRA_PRINT_PDF");
    EXPECT_TRUE(MessagesEnregistres().empty());
    const QStringList taille =
        QString::fromStdString(InfoPdf(pdf)).section("Page size:", 1).section('\n', 0, 0).simplified().split(' ');
    ASSERT_GE(taille.size(), 3);
    EXPECT_LT(taille[0].toDouble(), taille[2].toDouble());
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    EXPECT_TRUE(texte.contains("(Constante lunaire : 0.08085)")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(f->NewGrid->Cells(4, 0)));
    std::filesystem::remove(pdf);
}

}  // namespace
