// The lists that scan time, worked as a user works them, when the library fails at one of the
// calls they make, early in the scan, half-way or late: the scan asks nothing more after the
// failure, one French box says the search stopped, and no row or mark of the part found before it
// is shown as if the list were complete. One list on each of the two scans: the passages of the
// major aspects' graph, the maxima of the greatest elongations.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/ephemerides/EphemGraph2.h"
#include "techniques/transits/FixtureCurie.h"
#include "tests/support/FenetrePretee.h"

namespace {

// The library's calls the action makes, counted at the door; the one numbered `panneScan` fails
// as the library fails, and every call after it is counted apart.
uint64_t appelsScan = 0, panneScan = 0, apresPanneScan = 0;
const char* EchecAuNiemeAppelScan(int32_t)
{
    ++appelsScan;
    if (panneScan == 0 || appelsScan < panneScan) return nullptr;
    if (appelsScan > panneScan) {
        ++apresPanneScan;
        return nullptr;
    }
    return "SwissEph file 'sepl_18.se1' damaged (essai)";
}

class ScanArreteSurEchec : public FixtureCurie {
protected:
    void TearDown() override
    {
        EssaiEchecBibliotheque = nullptr;
        FixtureCurie::TearDown();
    }
};

TEST_F(ScanArreteSurEchec, AFailedCallStopsTheScanWithOneBoxAndNoRow)
{
    struct Cas {
        const char* liste;
        QWidget* fenetre;
        std::function<void()> calculer;
        std::function<size_t()> lignes;  // the rows or marks the window shows
    };
    auto* graphe = CreerFenetrePretee<TFormEphemGraph2>();
    auto* elongations = CreerFenetrePretee<TFormEphemerides>();
    ASSERT_NE(graphe, nullptr);
    ASSERT_NE(elongations, nullptr);
    graphe->SpinEditAnnee->setValue(2025);
    QTest::mouseClick(elongations->GroupeEvenements->button(TFormEphemerides::Elongations), Qt::LeftButton);
    elongations->SpinEditAnnee->setValue(2024);
    const Cas cas[] = {
        {"graphe des aspects majeurs", graphe, [&] { QTest::mouseClick(graphe->BtnCalculer, Qt::LeftButton); },
         [&] { return graphe->Marques().size(); }},
        {"élongations maximales", elongations,
         [&] { QTest::mouseClick(elongations->ButtonCalculer, Qt::LeftButton); },
         [&] { return static_cast<size_t>(elongations->NewGrid->RowCount()); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.liste);
        // The whole list, its calls counted.
        appelsScan = panneScan = apresPanneScan = 0;
        EssaiEchecBibliotheque = EchecAuNiemeAppelScan;
        EffacerMessagesEnregistres();
        c.calculer();
        const uint64_t appels = appelsScan;
        const size_t lignes = c.lignes();
        ASSERT_GT(lignes, 10u);
        ASSERT_GT(appels, 1000u);
        EXPECT_TRUE(MessagesEnregistres().empty());
        for (const uint64_t n : {uint64_t{2}, appels / 3, 2 * appels / 3}) {
            SCOPED_TRACE("échec à l'appel " + std::to_string(n) + " sur " + std::to_string(appels));
            OublierPositionsCalculees();
            appelsScan = apresPanneScan = 0;
            panneScan = n;
            EffacerMessagesEnregistres();
            c.calculer();
            ASSERT_GE(appelsScan, n);
            EXPECT_EQ(apresPanneScan, 0u);
            const std::vector<MessageAffiche> boites = MessagesEnregistres();
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_EQ(boites[0].type, TypeMessage::Erreur);
            EXPECT_NE(boites[0].texte.find("sepl_18.se1"), std::string::npos) << boites[0].texte;
            // No partial list: the window shows nothing or the whole list it showed before.
            EXPECT_TRUE(c.lignes() == 0u || c.lignes() == lignes) << c.lignes() << " sur " << lignes;
        }
    }
    EssaiEchecBibliotheque = nullptr;
    delete graphe;
    delete elongations;
}

}  // namespace
