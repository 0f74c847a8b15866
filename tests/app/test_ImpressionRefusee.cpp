// A print job the file refuses: the user's "Imprimer" says once which file could not be written and
// why, prints nothing, and the next job to a file that can be written goes through.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Messages.h"
#include "platform/Canvas.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/RepondeurModales.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient ThemeRefuse = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "2.20", "0", ""};

class ImpressionRefusee : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("impression-refusee", avant);
        PreparerBalayageFenetres(f, modales, depart);
        modales.stop();
        repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        TerminerBalayageFenetres(f, modales, depart);
        TerminerPrincipaleEssai(dossier, avant);
        qunsetenv("VESPRA_PRINT_PDF");
    }

    // The error boxes the print command showed, its pages sent to `fichier`.
    std::vector<std::string> Imprimer(const std::function<void()>& imprimer, const fs::path& fichier)
    {
        qputenv("VESPRA_PRINT_PDF", fichier.string().c_str());
        EffacerMessagesEnregistres();
        imprimer();
        TournerBoucleEssai();
        std::vector<std::string> erreurs;
        for (const MessageAffiche& m : MessagesEnregistres())
            if (m.type == TypeMessage::Erreur) erreurs.push_back(m.texte);
        EffacerMessagesEnregistres();
        return erreurs;
    }

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<TRepondeurModales> repondeur;
    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
};

TEST_F(ImpressionRefusee, APrintToAFileThatCannotBeWrittenIsToldOnceNamingTheFile)
{
    struct Cas {
        const char* nom;
        const char* classe;  // the window whose button prints; empty: the chart window's menu item
        const char* commande;
    };
    const Cas cas[] = {
        {"chart window, Imprimer A5", "", "FilePrintItemClick"},
        {"cosmogram", "TFormCosmo", "Imprimer"},
        {"trinitarian chart", "TFormTrinitaire", "Imprimer"},
    };
    fs::create_directories(dossier / "un dossier.pdf");
    struct Refus {
        fs::path fichier;
        const char* cause;
    };
    const Refus refus[] = {
        {dossier / "absent" / "page.pdf", "son dossier n'existe pas"},
        {dossier / "un dossier.pdf", "c'est un dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(ActiverThemeEssai(*f, ThemeRefuse, true, depart));
        QPointer<QWidget> fenetre;
        if (*c.classe) {
            fenetre = OuvrirParSaCommande(f->Hote(), c.classe);
            ASSERT_TRUE(fenetre);
        }
        auto imprimer = [&] {
            if (fenetre)
                ASSERT_TRUE(CliquerBoutonFenetre(fenetre, QString::fromUtf8(c.commande)));
            else
                f->Action(c.commande)->trigger();
        };
        for (const Refus& r : refus) {
            SCOPED_TRACE(r.fichier.string());
            const std::vector<std::string> erreurs = Imprimer(imprimer, r.fichier);
            ASSERT_EQ(erreurs.size(), 1u);
            EXPECT_EQ(erreurs[0], "L'impression n'a pas pu commencer : le fichier « " + r.fichier.string() +
                                      " » ne peut pas être écrit : " + r.cause + ".");
        }
        EXPECT_FALSE(fs::exists(dossier / "absent"));
        const fs::path bon = dossier / "page.pdf";
        fs::remove(bon);
        EXPECT_TRUE(Imprimer(imprimer, bon).empty());
        EXPECT_GT(fs::exists(bon) ? fs::file_size(bon) : 0, 1000u) << "the next job to a good file printed nothing";
        FermerFenetresAjoutees(depart);
    }
}

}  // namespace
