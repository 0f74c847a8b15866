// Technique windows whose picture stands over a panel along the bottom edge, made smaller and
// larger by the user after another chart window became the active one: each draws its picture
// again for the room left above the panel, from what its last action computed (the heliocentric
// transits, the declination samples, the soli-lunar elongation, the trinitarian chart), as a fresh
// window on its chart does at that size, without asking the library; a press that failed leaves
// nothing of itself for that drawing.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTimeZone>

#include "techniques/returns/SolLune.h"
#include "techniques/returns/Trinitaire.h"
#include "techniques/transits/TrHelio.h"
#include "techniques/transits/Transdec.h"
#include "core/ActionProtegee.h"
#include "tests/support/EchecAuRangEssai.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ImageRedimensionneeEssai.h"

namespace {

// The program's clock stands still: a window opening on the present moment (its date, its year)
// opens on the same one as the fresh window it is held to.
class ImagesEtPanneauRedimensionnes : public TImageRedimensionneeEssai {
protected:
    ImagesEtPanneauRedimensionnes() : TImageRedimensionneeEssai("images-panneau-redimensionnees") {}
    void SetUp() override
    {
        FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
        TImageRedimensionneeEssai::SetUp();
    }
    void TearDown() override
    {
        TImageRedimensionneeEssai::TearDown();
        InstallerHorloge(nullptr);
    }
};

template <class T>
TImage* ImageSurPanneau(QWidget& w)
{
    return static_cast<T&>(w).Image1;
}

// The declination graphs show their curves once "Calculer" is pressed.
void CalculerDeclinaisonsRedimensionnees(QWidget& w)
{
    QTest::mouseClick(static_cast<TFormDeclinaisons&>(w).ButtonCalculer, Qt::LeftButton);
}

// The heliocentric transits of the moment its fields hold, over the natal wheel.
const TCasImageRedimensionnee CasTransitsHelioRedimensionnes{
    "TFormTrHelio", "Themeheliocentrique1Click", ImageSurPanneau<TFormTrHelio>,
    [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrHelio&>(w).BtnTransits, Qt::LeftButton); }};

const TCasImageRedimensionnee CasImagesEtPanneauRedimensionnes[] = {
    {"TFormSoliLune", "AstrologieSolilunaire1Click", ImageSurPanneau<TFormSoliLune>},
    {"TFormTrHelio", "Themeheliocentrique1Click", ImageSurPanneau<TFormTrHelio>},
    CasTransitsHelioRedimensionnes,
    {"TFormTransDecl", "TransitsEnDeclinaisonsClick", ImageSurPanneau<TFormTransDecl>,
     CalculerDeclinaisonsRedimensionnees},
    {"TFormTransDecl90", "Transitsendclinaisons90ans1Click", ImageSurPanneau<TFormTransDecl90>,
     CalculerDeclinaisonsRedimensionnees},
    {"TFormTrinitaire", "ThemeTrinitaireClick", ImageSurPanneau<TFormTrinitaire>},
    // Its second picture, the solar and lunar charts, in place of the wheel once its button shows them.
    {"TFormTrinitaire", "ThemeTrinitaireClick", [](QWidget& w) { return static_cast<TFormTrinitaire&>(w).ImageSolLune; },
     [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrinitaire&>(w).BitBtnSolLune, Qt::LeftButton); }},
};

TEST_F(ImagesEtPanneauRedimensionnes, EachPictureAfterAnotherChartWindowAndAResizeIsAFreshWindowsOnItsChart)
{
    for (const TCasImageRedimensionnee& cas : CasImagesEtPanneauRedimensionnes) {
        ComparerApresRedimension(cas);
        if (HasFatalFailure()) return;
    }
}

// The page computes the transits of the moment the fields hold as it prints, a moment typed there
// after the wheel was drawn: the wheel then drawn again at a new size keeps the transits it showed.
TEST_F(ImagesEtPanneauRedimensionnes, HeliocentricWheelPrintedForAnotherMomentKeepsItsTransitsAtANewSize)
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
    int64_t demandes = 0;
    const QImage vue = Redimensionner(cas, *w, taille, demandes);
    EXPECT_EQ(demandes, 0);
    const QImage attendue = ImageFraiche(cas, taille);
    ASSERT_TRUE(ImageEncree(attendue));
    EXPECT_EQ(vue.size(), attendue.size());
    EXPECT_TRUE(vue == attendue);
}

// A press that fails at the library's door, at its first call or its last, then a resize: the
// window draws again what it showed before the press, as a fresh window on its chart, made as far
// as the press, draws it at that size; no mode, moment or sample the failed press set stays
// behind for the next drawing.
TEST_F(ImagesEtPanneauRedimensionnes, APressThatFailedLeavesNothingForTheNextSizeToDraw)
{
    const auto transits = [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrHelio&>(w).BtnTransits, Qt::LeftButton); };
    struct TPressionEchouee {
        const char* nom;
        // The window as the press finds it (a case whose gesture, if any, brings it there).
        TCasImageRedimensionnee avant;
        void (*presser)(QWidget&);
    };
    const TPressionEchouee pressions[] = {
        {"heliocentric wheel, Transits", {"TFormTrHelio", "Themeheliocentrique1Click", ImageSurPanneau<TFormTrHelio>},
         transits},
        {"heliocentric wheel, a day on", CasTransitsHelioRedimensionnes,
         [](QWidget& w) { QTest::mouseClick(static_cast<TFormTrHelio&>(w).BtnPlus1, Qt::LeftButton); }},
        {"declination graph, Calculer", {"TFormTransDecl", "TransitsEnDeclinaisonsClick", ImageSurPanneau<TFormTransDecl>},
         CalculerDeclinaisonsRedimensionnees},
        {"ninety-year declinations, Calculer",
         {"TFormTransDecl90", "Transitsendclinaisons90ans1Click", ImageSurPanneau<TFormTransDecl90>},
         CalculerDeclinaisonsRedimensionnees},
    };
    for (const TPressionEchouee& p : pressions) {
        SCOPED_TRACE(p.nom);
        // The library's calls the press makes, counted on a window of its own.
        int64_t appels = 0;
        {
            QPointer<QWidget> w = OuvrirSurB(p.avant);
            ASSERT_TRUE(w);
            PoserEchecEssai(GenreEchecEssai::AllocationPorte, CompterSeulementEchecEssai);
            p.presser(*w);
            TournerBoucleEssai();
            appels = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
            RetirerEchecsEssai();
            w->close();
            TournerBoucleEssai();
        }
        ASSERT_GT(appels, 0);
        for (const int64_t rang : {int64_t{1}, appels}) {
            SCOPED_TRACE("call " + std::to_string(rang) + " of " + std::to_string(appels));
            QPointer<QWidget> w = OuvrirSurB(p.avant);
            ASSERT_TRUE(w);
            PoserEchecEssai(GenreEchecEssai::AllocationPorte, rang);
            p.presser(*w);
            TournerBoucleEssai();
            EXPECT_EQ(EssaiPorteEphemeride, nullptr) << "the press never met the failure";
            RetirerEchecsEssai();
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
            EffacerMessagesEnregistres();
            ASSERT_TRUE(w);
            Activer(c);
            const QSize taille = QSize(1000, 650).expandedTo(w->minimumSize());
            int64_t demandes = 0;
            const QImage vue = Redimensionner(p.avant, *w, taille, demandes);
            EXPECT_EQ(demandes, 0);
            const QImage attendue = ImageFraiche(p.avant, taille);
            ASSERT_TRUE(ImageEncree(attendue));
            EXPECT_EQ(vue.size(), attendue.size());
            EXPECT_TRUE(vue == attendue) << "drawn again otherwise than before the press";
            w->close();
            TournerBoucleEssai();
        }
    }
}

}  // namespace
