// The chosen transits of a year and the monthly grid of the slow ones, offscreen: the natal chart
// computed through the core, the lists ticked, "Calculer" pressed; the cells checked against the
// aspects that swetest's positions of the sample days give, the refusals against the user's
// texts, the work asked of the ephemeris counted.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "FixtureTransits.h"
#include "techniques/transits/Transcla.h"
#include "techniques/transits/Transit.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"

#include <QTest>

#include <functional>

namespace fs = std::filesystem;

namespace {

const TFicheClient T2Transcla{"Essai,Tableau", "", "20/03/2000", "07h35m15", "Greenwich", "51.29", "000.00", "0", ""};

class TableauxTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(T2Transcla, 0.12217305f);
    }
    void TearDown() override
    {
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The monthly grid of the slow planets, a modal window: the registry runs it on the program's
    // chart as its menu command does; `travailler` presses its controls inside its own loop, then
    // its "Fermer" closes it.
    static void GrilleMensuelle(const std::function<void(TFormTransit*)>& travailler)
    {
        bool ouverte = false;
        RepondreFenetreModale<TFormTransit>([&](TFormTransit* d) {
            ouverte = true;
            travailler(d);
            QTest::mouseClick(d->BitBtnFermer, Qt::LeftButton);
        });
        CreerFenetreEnregistree("TFormTransit", nullptr);
        EXPECT_TRUE(ouverte);
    }
    static void Calculer(TFormTransit* f) { QTest::mouseClick(f->ButtonCalcul, Qt::LeftButton); }
};

TEST_F(TableauxTest, ChosenTransitsRefuseMoreThanFiveBodiesAndEmptyLists)
{
    auto* f = CreerFenetrePretee<TFormTransitCla>();
    struct Cas {
        std::initializer_list<int> corps, points, aspects;
        const char* message;
    };
    const Cas cas[] = {
        {{0, 1, 2, 3, 4, 5}, {0}, {0}, "Limitez le nombre de planètes transitantes à 5"},
        {{0}, {}, {0}, "Vous devez sélectionner au moins un point du radix"},
        {{0}, {0}, {}, "Vous devez sélectionner au moins un aspect"},
        {{}, {0}, {0}, "Vous devez sélectionner au moins une planète de transit"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        EffacerMessagesEnregistres();
        CocherSeulement(f->CheckListTransit, c.corps);
        CocherSeulement(f->CheckListRadix, c.points);
        CocherSeulement(f->CheckListAspects, c.aspects);
        f->ButtonCalcul->click();
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
        EXPECT_FALSE(f->Imprimer->isEnabled());
    }
    delete f;
}

TEST_F(TableauxTest, ChosenTransitsMarkTheSamplesWithinEightDaysOfMotion)
{
    auto* f = CreerFenetrePretee<TFormTransitCla>();
    f->SpinEditAnnee->setValue(2025);
    struct Cas {
        int corps;                  // item of the transiting list
        std::vector<int> colonnes;  // samples with the conjunction to the natal Sun
    };
    // The Sun reaches 0° Aries on 20 March 2025: 5 and 2 days from the samples of the 15th and
    // the 22nd, 12 days from those of the 8th and of 1 April, against an orb of about 8 days.
    // Jupiter stays in Gemini and Cancer all year: no row.
    const Cas cas[] = {{0, {10, 11}}, {4, {}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.corps);
        CocherSeulement(f->CheckListTransit, {c.corps});
        CocherSeulement(f->CheckListRadix, {0});
        CocherSeulement(f->CheckListAspects, {0});
        f->ButtonCalcul->click();
        ASSERT_EQ(f->Lignes.size(), c.colonnes.empty() ? 0u : 1u);
        if (c.colonnes.empty()) continue;
        std::vector<int> vues;
        for (int s = 0; s < 48; ++s)
            if (f->Lignes[0].Aspect[s] >= 0) vues.push_back(s);
        EXPECT_EQ(vues, c.colonnes);
        EXPECT_TRUE(f->Imprimer->isEnabled());
        // The samples are swetest's longitudes of those days.
        const auto l = swetest::Executer("-b15.3.2025 -ut0:00 -p0 -fl", false);
        ASSERT_EQ(l.size(), 1u);
        ASSERT_FALSE(f->Echantillons.empty());
        EXPECT_NEAR(f->Echantillons[0].Longitude[10] * RadVersDeg, l[0][0], 1.0 / 3600);
    }
    delete f;
}

TEST_F(TableauxTest, ChosenTransitsPrintTheirTitleAndMonths)
{
    auto* f = CreerFenetrePretee<TFormTransitCla>();
    f->SpinEditAnnee->setValue(2025);
    f->ButtonCalcul->click();
    ASSERT_FALSE(f->Lignes.empty());
    const fs::path pdf = dossier / "choisis.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->Imprimer->trigger();
    const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.find("Essai : Transits choisis pour l'année 2025"), std::string::npos) << texte;
    EXPECT_NE(texte.find("TRANSITS"), std::string::npos);
    EXPECT_NE(texte.find("POSITIONS"), std::string::npos);
    EXPECT_NE(texte.find("Aoû"), std::string::npos);
    delete f;
}

TEST_F(TableauxTest, MonthlyGridComputesTheSamplesOnceAYear)
{
    GrilleMensuelle([&](TFormTransit* f) {
        f->SpinEditYear->setValue(2025);
        const uint64_t avant = NbAppelsEphemeride();
        Calculer(f);
        const uint64_t premier = NbAppelsEphemeride() - avant;
        EXPECT_GE(premier, 120u);  // 5 planets x 24 days
        const int lignes3 = f->GridAspects->rowCount();
        // Another orb: the same samples, read again.
        f->SpinEditOrbe->setValue(1);
        Calculer(f);
        f->SpinEditOrbe->setValue(3);
        Calculer(f);
        EXPECT_EQ(NbAppelsEphemeride() - avant, premier);
        EXPECT_EQ(f->GridAspects->rowCount(), lignes3);
        // Another year: computed again.
        f->SpinEditYear->setValue(2026);
        Calculer(f);
        EXPECT_EQ(NbAppelsEphemeride() - avant, 2 * premier);
    });
}

TEST_F(TableauxTest, MonthlyGridCellsFollowSwetestPositions)
{
    GrilleMensuelle([&](TFormTransit* f) {
        f->SpinEditYear->setValue(2025);
        f->SpinEditOrbe->setValue(3);
        Calculer(f);
        // Pluto against the natal Sun (swetest): the first of 0, 60, 90, 120, 180° within 3°.
        const double soleil = swetest::Executer("-b20.3.2000 -ut7:35:15 -p0 -fl", false).at(0).at(0);
        const int angles[5] = {0, 60, 90, 120, 180};
        const QString glyphes[5] = {QChar(0xBA), QChar(0xBD), QChar(0xBE), QChar(0xBF), QChar(0xC2)};
        int ligne = -1;
        for (int r = 0; r < f->GridAspects->rowCount(); ++r)
            if (f->GridAspects->item(r, 0) && f->GridAspects->item(r, 0)->text() == "  J/A") ligne = r;
        ASSERT_GE(ligne, 0);
        int aspects = 0;
        for (int s = 0; s < 24; ++s) {
            const std::string date = "-b" + std::to_string(s % 2 ? 15 : 1) + "." + std::to_string(s / 2 + 1) + ".2025";
            const double pluton = swetest::Executer(date + " -ut0:00 -p9 -fl", false).at(0).at(0);
            double sep = std::fmod(pluton - soleil + 720, 360);
            if (sep > 180) sep = 360 - sep;
            QString attendu;
            for (int m = 0; m < 5; ++m)
                if (std::fabs(sep - angles[m]) <= 3) {
                    attendu = " " + glyphes[m];
                    break;
                }
            const QTableWidgetItem* cas = f->GridAspects->item(ligne, s + 1);
            EXPECT_EQ(cas ? cas->text() : QString(), attendu) << s;
            aspects += !attendu.isEmpty();
        }
        EXPECT_GT(aspects, 0);
    });
}

TEST_F(TableauxTest, MonthlyGridWithoutHousesHasNoAngleRows)
{
    for (int systeme : {1, 0}) {
        SCOPED_TRACE(systeme);
        SystemeMaisons = static_cast<uint8_t>(systeme);
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
        GrilleMensuelle([&](TFormTransit* f) {
            f->SpinEditYear->setValue(2025);
            f->SpinEditOrbe->setValue(5);
            Calculer(f);
            int angles = 0;
            for (int r = 0; r < f->GridAspects->rowCount(); ++r) {
                const QString t = f->GridAspects->item(r, 0) ? f->GridAspects->item(r, 0)->text() : QString();
                angles += t.endsWith("/K") || t.endsWith("/L");
            }
            if (systeme == 0) EXPECT_EQ(angles, 0);
            else EXPECT_GT(angles, 0);
        });
    }
}

TEST_F(TableauxTest, MonthlyGridPrintsTitleWithOrb)
{
    GrilleMensuelle([&](TFormTransit* f) {
        f->SpinEditYear->setValue(2025);
        Calculer(f);
        const fs::path pdf = dossier / "lentes.pdf";
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
        const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
        EXPECT_NE(texte.find("Essai : Transits pour l'année 2025 (Orbe : 3°)"), std::string::npos) << texte;
        EXPECT_NE(texte.find("POSITIONS"), std::string::npos);
    });
}

}  // namespace
