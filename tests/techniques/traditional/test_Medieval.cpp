// The medieval window on the chart "Test" as its command leaves it (lunations written, chart
// computed at 7°, reference copy): the caption and headings after the options, the chart kept
// when another is computed, the death grid, the missing headings file, and the printed page read
// back with pdftotext.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QPushButton>

#include <filesystem>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/OutilsThemeRecherches.h"
#include "support/ThemeEssai.h"
#include "techniques/traditional/Medieval.h"
#include "techniques/traditional/OptionsMedieval.h"
#include "techniques/transits/FixtureCurie.h"

namespace {

class FenetreMedievale : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        FicheCourante = FicheTestParis2000();
        LunesDuTheme();
        CalculerThemeCourant(0.12217305f);
        CopierRadix();
    }
    TFormMedieval* Ouvrir()
    {
        return static_cast<TFormMedieval*>(CreerFenetrePretee("TFormMedieval", nullptr));
    }
    std::string Octets(const std::string& nom)
    {
        std::string o;
        EXPECT_TRUE(LireFichierOctets((dossier / nom).string(), o));
        return o;
    }
};

TEST_F(FenetreMedievale, OptionsChangeCaptionHeadingsAndTheFile)
{
    TFormMedieval* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Test - Fridaires selon Schoener"));
    EXPECT_TRUE(f->Imprimer1->isEnabled());
    EXPECT_TRUE(TermesEgyptiens);
    PanelOptions* p = f->PanneauOptions;
    f->Options1->trigger();
    EXPECT_TRUE(p->isVisibleTo(f));
    p->RadioGroupFridaires->button(1)->click();
    p->RadioGroupTermes->button(1)->click();
    p->RadioGroupShift->button(1)->click();
    p->BitBtn1->click();
    EXPECT_EQ(Octets("OptionsMedieval.def"), "1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n");
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("- Fridaires selon Bonatti")));
    EXPECT_FALSE(TermesEgyptiens);
    EXPECT_FALSE(p->isVisibleTo(f));
    // The day-birth firdaria do not depend on the author; Ptolemy's terms are in use.
    EXPECT_EQ(f->Resultats.Firdaria[1].Maitre, 4);
    EXPECT_EQ(TermesCourants[1].Fin, 6);   // Ptolemy: Jupiter to 6° Aries
    EXPECT_EQ(TermesCourants[2].Fin, 14);  // then Venus to 14°
    f->close();
}

TEST_F(FenetreMedievale, WindowKeepsItsChartWhenAnotherIsComputed)
{
    TFormMedieval* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const TCalculMedieval avant = f->Resultats;
    const double cuspide = CuspidesRadix[1];
    // The shift on: the window never writes its shifted cusps into the shared reference cusps.
    EXPECT_FLOAT_EQ(CuspidesRadix[1], cuspide);
    EXPECT_FLOAT_EQ(CuspidesRadix[10], Cuspides[10]);
    TFicheClient autre = FicheTestParis2000();
    autre.Date = "15/07/1985";
    FicheCourante = autre;
    CalculerThemeCourant(0.12217305f);
    CopierRadix();
    f->Calculer1->trigger();
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(f->Resultats.TotalFigure[p], avant.TotalFigure[p]) << p;
        EXPECT_EQ(f->Resultats.TotalSept[p], avant.TotalSept[p]) << p;
    }
    EXPECT_EQ(f->Resultats.Firdaria[0].Debut, 2451545.0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Test - Fridaires selon Schoener"));
    f->close();
}

TEST_F(FenetreMedievale, DeathGridRowsAndTotals)
{
    TFormMedieval* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Panel1->isVisibleTo(f));
    f->AlmutenSignifMort1->trigger();
    EXPECT_TRUE(f->Panel1->isVisibleTo(f));
    ASSERT_EQ(f->GridMort->RowCount(), 10);
    EXPECT_EQ(f->GridMort->Cells(0, 0), QStringLiteral("Ascendant"));
    EXPECT_EQ(f->GridMort->Cells(0, 8), QString::fromUtf8("Maître 8ème signe"));
    EXPECT_EQ(f->GridMort->Cells(0, 9), QStringLiteral("Total"));
    EXPECT_EQ(f->GridMort->Cells(1, 1), QStringLiteral("E"));  // Mars rules the Aries Ascendant
    EXPECT_EQ(f->GridMort->Cells(6, 2), QStringLiteral("5,3"));  // Venus at the Part of death
    for (int p = 1; p <= 7; ++p) EXPECT_FALSE(f->GridMort->Cells(p + 2, 9).isEmpty()) << p;
    f->BtnFermerGrille->click();
    EXPECT_FALSE(f->Panel1->isVisibleTo(f));
    f->close();
}

TEST_F(FenetreMedievale, MissingHeadingsFileOpensNoWindow)
{
    std::filesystem::remove(dossier / "names.txt");
    EXPECT_EQ(Ouvrir(), nullptr);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("names.txt"), std::string::npos) << MessagesEnregistres()[0].texte;
}

TEST_F(FenetreMedievale, PrintedPagesCarryTheirTexts)
{
    TFormMedieval* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const std::filesystem::path pdf = SortiePdf("medieval.pdf");
    f->Imprimer1->trigger();
    EXPECT_FALSE(ImpressionEnCours);
    // pdftotext writes a run of blanks as one: the page's texts are compared alike.
    auto simple = [](std::string t) {
        std::string r;
        for (char ch : t)
            if (!(ch == ' ' && !r.empty() && r.back() == ' ')) r += ch;
        return r;
    };
    const std::string texte = simple(Outil("pdftotext", pdf));
    for (const char* attendu : {"Fridaires", "Aspects", "Almuten des Significateurs  ===>", "Soleil", "Maison XII",
                                "Termes : Egyptiens. Fridaires : Schöner. Décalage en maisons (8°,5°,3°). Triplicités : Multiple (Ibn Ezra)",
                                "31.12.2009 8 ans"})
        EXPECT_NE(texte.find(simple(attendu)), std::string::npos) << attendu;
    const std::filesystem::path grille = SortiePdf("mort.pdf");
    f->AlmutenSignifMort1->trigger();
    f->BtnImprimerGrille->click();
    const std::string texteGrille = Outil("pdftotext", grille);
    for (const char* attendu : {"Ascendant", "Part de mort", "Maître Tripl. Mais IV", "Total"})
        EXPECT_NE(texteGrille.find(attendu), std::string::npos) << attendu;
    f->close();
}

}  // namespace
