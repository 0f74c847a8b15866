// The windows that write nothing of the user's work in a read-only program folder: their working
// files stay in memory. Each runs in a copy of the program started on a read-only folder,
// playing the scenario its own two-program test plays.
#include <gtest/gtest.h>

#include <string>

#include "data/FichiersThemes.h"
#include "support/CopieProgramme.h"
#include "support/DossierProgrammeEssai.h"

namespace {

class DossierLectureSeule : public DossierProgrammeTest {
protected:
    DossierLectureSeule() : DossierProgrammeTest("lecture-seule") {}
};

TEST_F(DossierLectureSeule, WindowsThatWriteNothingOfTheUsersWorkThereWithoutABox)
{
    auto fiche = [](const std::string& nom, const std::string& date) {
        return TFicheClient{nom, CleDeNom(nom), date, "13h30m00", "Paris", "48.52", "2.20", "1.00.00", "essai"};
    };
    ASSERT_TRUE(EcrireFichesThemes((dossier / "a.thz").string(),
                                   {fiche("Un,Un", "02/01/1990"), fiche("Deux,Deux", "02/05/1990"), FicheFinDeFichier()}));
    {
        TCopieProgramme graphe("graphe", dossier, {"lecture-seule"});
        const std::string calcul = graphe.Etape("calculer 2000 1");
        if (calcul == "indisponible") GTEST_SKIP() << "the folder cannot be made read-only here";
        EXPECT_EQ(calcul, "");
        const std::string page = graphe.Etape("imprimer");
        EXPECT_NE(page.find("Longitudes pour la période de 2000 à 2010 ;"), std::string::npos) << page;
        EXPECT_EQ(graphe.Terminer(), 0);
    }
    {
        // The command computes the profection tables, the window steps a year with them.
        TCopieProgramme revolution("revolution", dossier, {"lecture-seule"});
        const std::string ouverte = revolution.Etape("ouvrir 51.29 07h35m00");
        EXPECT_EQ(ouverte.find("Impossible"), std::string::npos) << ouverte;
        EXPECT_EQ(ouverte.substr(0, 2), "K ") << ouverte;
        const std::string suivante = revolution.Etape("suivante");
        EXPECT_EQ(suivante.find("Impossible"), std::string::npos) << suivante;
        EXPECT_NE(suivante, ouverte);
        EXPECT_EQ(revolution.Terminer(), 0);
    }
    {
        // The dignity scoring and the receptions of the traditional page.
        TCopieProgramme horaire("horaire", dossier, {"lecture-seule"});
        const std::string page = horaire.Etape("ouvrir 10/04/1995 12h00m00");
        EXPECT_EQ(page.find(" ", page.find(" ") + 1), std::string::npos) << page;
        EXPECT_EQ(horaire.Etape("dessiner"), page);
        EXPECT_EQ(horaire.Terminer(), 0);
    }
    {
        // The working sets of the statistics.
        TCopieProgramme statistiques("statistiques", dossier, {"lecture-seule"});
        EXPECT_EQ(statistiques.Etape("valider a.thz"), "Deux,Deux;Un,Un; sur 2");
        EXPECT_EQ(statistiques.Etape("signes 10"), "Un,Un; sur 2");
        EXPECT_EQ(statistiques.Terminer(), 0);
    }
}

}  // namespace
