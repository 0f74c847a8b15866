// The technique windows whose picture follows the size the user gives the window: each drawn again
// at a new size from what the window last computed, as a fresh window on the same chart draws it.
#include <gtest/gtest.h>

#include <QPushButton>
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

const TCasImageRedimensionnee CasImagesRedimensionnees[] = {
    {"TFormSoliLune", "AstrologieSolilunaire1Click", ImageRedimensionnee<TFormSoliLune>, PanneauRedimensionne<TFormSoliLune>},
    {"TFormTrHelio", "Themeheliocentrique1Click", ImageRedimensionnee<TFormTrHelio>, PanneauRedimensionne<TFormTrHelio>},
    // The heliocentric transits of the moment its fields hold, over the natal chart.
    {"TFormTrHelio", "Themeheliocentrique1Click", ImageRedimensionnee<TFormTrHelio>, PanneauRedimensionne<TFormTrHelio>,
     [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrHelio&>(w).BtnTransits, Qt::LeftButton); }},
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

}  // namespace
