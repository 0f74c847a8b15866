// A window's print command through ImprimerTravail: the window enters its print mode for the
// pages and leaves it after the job, the job sent or withdrawn, a page that throws included; the
// printer is portrait again and holds no open job.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Canvas.h"
#include "tests/support/PapierQuiCede.h"

// A window's print state as the print commands keep it: a flag and the surface it draws on.
struct TFenetreImpressionEssai {
    TCanvasEnregistreur ecran;
    TCanvas* surface = &ecran;
    bool modeImpression = false;
    int entrees = 0, sorties = 0;
    TModeImpression Mode()
    {
        return {.enCours = true,
                .entrer =
                    [this] {
                        ++entrees;
                        modeImpression = true;
                        surface = &Printer().Canvas();
                    },
                .sortir =
                    [this] {
                        ++sorties;
                        modeImpression = false;
                        surface = &ecran;
                    }};
    }
};

class ImprimerTravailMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VESPRA_PRINT_PDF", dossier.filePath(QStringLiteral("page.pdf")).toUtf8());
        ImpressionEnCours = false;
    }
    void TearDown() override
    {
        Printer().RemplacerCanvas(nullptr);
        qunsetenv("VESPRA_PRINT_PDF");
    }
    QTemporaryDir dossier;
};

TEST_F(ImprimerTravailMode, APageThatThrowsLeavesTheWindowAsItWasAndNoJobOpen)
{
    TPapierQuiCede papier(2);
    Printer().RemplacerCanvas(&papier);
    TFenetreImpressionEssai fenetre;
    const TModeImpression mode = fenetre.Mode();
    bool pendantLaPage = false;
    EXPECT_THROW(ImprimerTravail(nullptr, QStringLiteral("Essai"), poLandscape, mode,
                                 [&](TImprimante& p) {
                                     pendantLaPage = ImpressionEnCours && fenetre.modeImpression &&
                                                     fenetre.surface == &papier && p.Printing() &&
                                                     p.Orientation() == poLandscape;
                                     for (int k = 0; k < 10; ++k) fenetre.surface->LineTo(10 * k, 10 * k);
                                 }),
                 std::runtime_error);
    EXPECT_TRUE(pendantLaPage) << "the pages draw in the window's print mode, on the printer";
    EXPECT_EQ(papier.Traces.size(), 2u) << "the page had begun";
    EXPECT_FALSE(fenetre.modeImpression);
    EXPECT_EQ(fenetre.surface, &fenetre.ecran);
    EXPECT_EQ(fenetre.entrees, 1);
    EXPECT_EQ(fenetre.sorties, 1);
    EXPECT_FALSE(ImpressionEnCours);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(Printer().Orientation(), poPortrait);
}

TEST_F(ImprimerTravailMode, APrintedJobLeavesTheWindowAsItWasAndAnOuterPrintFlagSet)
{
    TCanvasEnregistreur papier;
    Printer().RemplacerCanvas(&papier);
    TFenetreImpressionEssai fenetre;
    const TModeImpression mode = fenetre.Mode();
    ImprimerTravail(nullptr, QStringLiteral("Essai"), mode, [&](TImprimante&) { fenetre.surface->LineTo(5, 5); });
    EXPECT_EQ(papier.Traces.size(), 1u);
    EXPECT_FALSE(fenetre.modeImpression);
    EXPECT_EQ(fenetre.surface, &fenetre.ecran);
    EXPECT_EQ(fenetre.sorties, 1);
    EXPECT_FALSE(ImpressionEnCours);
    EXPECT_FALSE(Printer().Printing());

    // A flag the caller had set is left as it was found.
    ImpressionEnCours = true;
    ImprimerTravail(nullptr, QStringLiteral("Essai"), mode, [&](TImprimante&) {});
    EXPECT_TRUE(ImpressionEnCours);
    ImpressionEnCours = false;
}
