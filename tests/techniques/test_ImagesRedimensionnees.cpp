// The technique windows whose picture follows the size the user gives the window: each drawn again
// at a new size from what the window last computed, as a fresh window on the same chart draws it.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include "techniques/returns/SolLune.h"
#include "techniques/returns/Trinitaire.h"
#include "techniques/transits/TrHelio.h"
#include "techniques/transits/Transdec.h"
#include "tests/support/ImageRedimensionneeEssai.h"

namespace {

class ImagesRedimensionnees : public TImageRedimensionneeEssai {
protected:
    ImagesRedimensionnees() : TImageRedimensionneeEssai("images-redimensionnees") {}
};

template <class T>
TImage* ImageRedimensionnee(QWidget& w)
{
    return static_cast<T&>(w).Image1;
}

template <class T>
QWidget* PanneauRedimensionne(QWidget& w)
{
    return static_cast<T&>(w).Panel1;
}

// The declination graphs show their curves once "Calculer" is pressed.
void CalculerDeclinaisonsRedimensionnees(QWidget& w)
{
    QTest::mouseClick(static_cast<TFormDeclinaisons&>(w).ButtonCalculer, Qt::LeftButton);
}

// The heliocentric transits of the moment its fields hold, over the natal chart.
const TCasImageRedimensionnee CasTransitsHelioRedimensionnes{
    "TFormTrHelio", "Themeheliocentrique1Click", ImageRedimensionnee<TFormTrHelio>, PanneauRedimensionne<TFormTrHelio>,
    [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrHelio&>(w).BtnTransits, Qt::LeftButton); }};

const TCasImageRedimensionnee CasImagesRedimensionnees[] = {
    {"TFormSoliLune", "AstrologieSolilunaire1Click", ImageRedimensionnee<TFormSoliLune>, PanneauRedimensionne<TFormSoliLune>},
    {"TFormTrHelio", "Themeheliocentrique1Click", ImageRedimensionnee<TFormTrHelio>, PanneauRedimensionne<TFormTrHelio>},
    CasTransitsHelioRedimensionnes,
    {"TFormTransDecl", "TransitsEnDeclinaisonsClick", ImageRedimensionnee<TFormTransDecl>, PanneauRedimensionne<TFormTransDecl>,
     CalculerDeclinaisonsRedimensionnees},
    {"TFormTransDecl90", "Transitsendclinaisons90ans1Click", ImageRedimensionnee<TFormTransDecl90>, PanneauRedimensionne<TFormTransDecl90>,
     CalculerDeclinaisonsRedimensionnees},
    {"TFormTrinitaire", "ThemeTrinitaireClick", ImageRedimensionnee<TFormTrinitaire>, PanneauRedimensionne<TFormTrinitaire>},
    // Its second picture, the solar and lunar charts, which its button shows.
    {"TFormTrinitaire", "ThemeTrinitaireClick", [](QWidget& w) { return static_cast<TFormTrinitaire&>(w).ImageSolLune; },
     PanneauRedimensionne<TFormTrinitaire>,
     [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrinitaire&>(w).BitBtnSolLune, Qt::LeftButton); }},
};

TEST_F(ImagesRedimensionnees, EachPictureAfterAnotherChartWindowAndAResizeIsAFreshWindowsOnItsChart)
{
    for (const TCasImageRedimensionnee& cas : CasImagesRedimensionnees) ComparerApresRedimension(cas);
}

// The page computes the transits of the moment the fields hold as it prints, a moment typed there
// after the wheel was drawn: the wheel then drawn again at a new size keeps the transits it showed.
TEST_F(ImagesRedimensionnees, HeliocentricWheelPrintedForAnotherMomentKeepsItsTransitsAtANewSize)
{
    const TCasImageRedimensionnee& cas = CasTransitsHelioRedimensionnes;
    QPointer<QWidget> w = OuvrirSurB(cas);
    ASSERT_TRUE(w);
    auto& helio = static_cast<TFormTrHelio&>(*w);
    QTest::mouseClick(helio.MaskEditDate, Qt::LeftButton);
    QTest::keyClick(helio.MaskEditDate, Qt::Key_Home);
    QTest::keyClicks(helio.MaskEditDate, QStringLiteral("01071990"));
    ASSERT_EQ(helio.MaskEditDate->text(), QStringLiteral("01.07.1990"));
    QTest::mouseClick(helio.BtnPrint, Qt::LeftButton);
    TournerBoucleEssai();
    ASSERT_TRUE(w);
    const QSize taille = QSize(1000, 650).expandedTo(w->minimumSize());
    w->resize(taille);
    TournerBoucleEssai();
    ASSERT_TRUE(w);
    const QImage vue = Vue(cas, *w);
    const QImage attendue = ImageFraiche(cas, taille);
    ASSERT_TRUE(ImageEncree(attendue));
    EXPECT_EQ(vue.size(), attendue.size());
    EXPECT_TRUE(vue == attendue);
}

}  // namespace
