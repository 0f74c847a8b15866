// Two astrocartography maps open at once on two clients' charts born in two places: each opened
// from the menu over its own chart window, its parans asked in turn with the other's, and an atlas
// browsed and left by "Exit" in between. Each map lists the parans of its own place's band under
// its own heading, as it does alone.
#include <gtest/gtest.h>

#include "tests/support/FenetresOuvertes.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "techniques/localspace/Cartog.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const TFicheClient DurandLyonCarte = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Lyon", "45.45", "4.51", "2", ""};
const TFicheClient MartinQuebecCarte = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Québec", "46.49", "-71.13", "-5", ""};

// What a map shows of its parans: the place of its panel, the band, the rows, the full list the
// restricted one reads, and its heading.
struct TVueParans {
    std::string ville, latitude, bande, titre;
    std::vector<TLigneParan> lignes;
    std::vector<std::string> tous;
    bool operator==(const TVueParans&) const = default;
};

void PrintTo(const TVueParans& v, std::ostream* os)
{
    *os << "\"" << v.titre << "\" " << v.ville << " " << v.latitude << " [" << v.bande << "] " << v.lignes.size()
        << " rows, " << v.tous.size() << " in all";
}

class CartogDeuxFenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("deux-cartes", f, dossier, avant, depart));
        // The atlas the atlas window opens on: the default place's (Paris, France).
        std::filesystem::copy_file(std::filesystem::path(VESPRA_RESOURCES_DIR) / "France.cty", dossier / "France.cty");
    }
    void TearDown() override { FermerPrincipaleBureau(f, dossier, avant, depart); }

    // The chart window on `fiche`, active, then "Astro-Cartographie" from the menu.
    TFormCartog* Ouvrir(const TFicheClient& fiche)
    {
        return OuvrirParMenuSurThemeEssai<TFormCartog>(*f, fiche, "Cartographie1Click");
    }

    // The band of 5°, "Parans" from the window's menu, then "Calculer" in its panel.
    static TVueParans Parans(TFormCartog* carte)
    {
        carte->ComboBoxOrbe->setCurrentIndex(2);
        carte->Parans1->trigger();
        QTest::mouseClick(carte->SpeedBtnCalculParans, Qt::LeftButton);
        return {carte->EditVille->text().toStdString(), carte->EditLat->text().toStdString(),
                carte->EditLatGeo->text().toStdString(), carte->windowTitle().toStdString(),
                carte->LignesGrille, carte->TousLesParans};
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
};

TEST_F(CartogDeuxFenetres, EachMapListsItsOwnPlacesParansUnderItsOwnHeading)
{
    TFormCartog* lyon = Ouvrir(DurandLyonCarte);
    ASSERT_NE(lyon, nullptr);
    const TVueParans lyonSeule = Parans(lyon);
    // Lyon, 45°45' N: the band from 40°45' to 50°45', and every row inside it.
    EXPECT_EQ(lyonSeule.ville, "Lyon");
    EXPECT_EQ(lyonSeule.latitude, "45.45");
    EXPECT_EQ(lyonSeule.bande, FormaterLatitudeGeo(40.75) + " - " + FormaterLatitudeGeo(50.75));
    EXPECT_NE(lyonSeule.titre.find("Durand"), std::string::npos) << lyonSeule.titre;
    ASSERT_FALSE(lyonSeule.lignes.empty()) << lyonSeule.tous.size();
    for (const TLigneParan& l : lyonSeule.lignes) {
        EXPECT_GT(std::stod(l[9]), 40.75);
        EXPECT_LT(std::stod(l[9]), 50.75);
    }

    TFormCartog* quebec = Ouvrir(MartinQuebecCarte);
    ASSERT_NE(quebec, nullptr);
    const TVueParans quebecSeule = Parans(quebec);
    EXPECT_EQ(quebecSeule.latitude, "46.49");
    EXPECT_NE(quebecSeule.titre.find("Martin"), std::string::npos) << quebecSeule.titre;
    EXPECT_NE(quebecSeule.lignes, lyonSeule.lignes);

    // The atlas opened from the Québec map, browsed, and left by "Exit": it hands nothing over.
    TFormConsultAtlas* atlas =
        FenetreOuvertePar<TFormConsultAtlas>([&] { QTest::mouseClick(quebec->SpeedButtonAtlas, Qt::LeftButton); });
    ASSERT_NE(atlas, nullptr);
    QTest::keyClicks(atlas->EditVilleCherchee, "marseille");
    QTest::mouseClick(atlas->Button2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // In turn: each as it was alone.
    EXPECT_EQ(Parans(lyon), lyonSeule);
    EXPECT_EQ(Parans(quebec), quebecSeule);
    EXPECT_EQ(Parans(lyon), lyonSeule);
}

}  // namespace
