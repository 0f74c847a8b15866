// Technique windows whose picture shows their chart, made smaller and larger by the user after
// another chart window became the active one: each draws its picture again for the room it now
// has, from what its last action computed (the star pass, a press's tracks, a clicked place), as
// a fresh window on its chart does at that size, without asking the library.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "techniques/domitudes/Domitude.h"
#include "techniques/localspace/Reloc_plani.h"
#include "techniques/returns/LunesPrenatal.h"
#include "techniques/returns/Persona.h"
#include "techniques/transits/MOUV12a.h"
#include "techniques/transits/MOUV90Ans.h"
#include "techniques/transits/Neroman2.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/ImageRedimensionneeEssai.h"

namespace {

class ImagesRedimensionnees : public TImageRedimensionneeEssai {
protected:
    ImagesRedimensionnees() : TImageRedimensionneeEssai("images-redimensionnees") {}
};

template <class F>
TImage* ImageDeFenetre(QWidget& w)
{
    return static_cast<F&>(w).Image1;
}

void CliquerCalculerRedimension(QWidget& w) { EXPECT_TRUE(CliquerBoutonFenetre(&w, "Calculer")); }

// Saturn's track, with Uranus's circle beside it.
void TracerSaturneRedimension(QWidget& w)
{
    QAbstractButton* saturne = BoutonFenetre(&w, "G H");
    ASSERT_TRUE(saturne);
    QTest::mouseClick(saturne, Qt::LeftButton);
    CliquerCalculerRedimension(w);
}

// The transits' own aspects in the grid, in place of the natal ones the window opens with.
void AspectsDuJourRedimension(QWidget& w) { EXPECT_TRUE(CliquerBoutonFenetre(&w, "Tr/Tr")); }

// A click on the map at 45° N, 10° E: the chart relocated there beside the map.
void RelocaliserRedimension(QWidget& w)
{
    auto& carte = static_cast<TFormRelocPlani&>(w);
    const TCadrePlani g = carte.Cadre();
    const QPoint lieu(static_cast<int>(std::lround(g.cx + 10 * g.PL)), static_cast<int>(std::lround(g.cy - 45 * g.PA)));
    BougerSourisSur(carte.Image1, lieu);
    QTest::mouseClick(carte.Image1, Qt::LeftButton, Qt::NoModifier, lieu);
    EXPECT_TRUE(carte.Image2->isVisible());
}

const TCasImageRedimensionnee CasImagesRedimensionnees[] = {
    {"TFormDomitude", "ThemeDomitudeClick", ImageDeFenetre<TFormDomitude>},
    {"TFormLunesPrenatal", "SyzygiessurRadix1Click", ImageDeFenetre<TFormLunesPrenatal>},
    {"TFormMouv12a", "Mouv12aClick", ImageDeFenetre<TFormMouv12a>, CliquerCalculerRedimension},
    {"TFormMouv90ans", "CyclesdeSatu1Click", ImageDeFenetre<TFormMouv90ans>, CliquerCalculerRedimension},
    {"TFormMouv90ans", "CyclesdeSatu1Click", ImageDeFenetre<TFormMouv90ans>, TracerSaturneRedimension},
    {"TFormNeroman2", "TransitsEvolutifs2Click", ImageDeFenetre<TFormNeroman2>, AspectsDuJourRedimension},
    {"TFormPersona", "ThemesDesPersonaClick", ImageDeFenetre<TFormPersona>, CliquerCalculerRedimension},
    {"TFormRelocPlani", "RelocalisationsurplanisphereClick", ImageDeFenetre<TFormRelocPlani>, RelocaliserRedimension,
     [](QWidget& w) { return static_cast<TFormRelocPlani&>(w).Image2; }},
};

TEST_F(ImagesRedimensionnees, EachPictureResizedIsAFreshWindowsOnItsChartAtThatSize)
{
    for (const TCasImageRedimensionnee& cas : CasImagesRedimensionnees) {
        ComparerApresRedimension(cas);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
