// A print job the file refuses: the user's "Imprimer" says once which file could not be written and
// why, prints nothing, and the next job to a file that can be written goes through. On a full disk
// every print of the main menu says so once and leaves the file the user had, and nothing else.
// (Every window's prints on a full disk: the sweep PagesDesFenetres.)
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Cp1252.h"
#include "core/Messages.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/DisquePleinEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/RepondeurModales.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient ThemeRefuse = FicheDurandParis1984();

class ImpressionRefusee : public TFenetresEssai {
protected:
    ImpressionRefusee() : TFenetresEssai("impression-refusee") {}

    // The error boxes the print command showed, its pages sent to `fichier`.
    std::vector<std::string> Imprimer(const std::function<void()>& imprimer, const fs::path& fichier)
    {
        qputenv("VESPRA_PRINT_PDF", fichier.string().c_str());
        EffacerMessagesEnregistres();
        imprimer();
        TournerBoucleEssai();
        std::vector<std::string> erreurs = TextesErreurs();
        EffacerMessagesEnregistres();
        return erreurs;
    }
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

// What a print leaves in the folder of the file it goes to: the file it wrote, and nothing of the
// program's (its writers' lock among them), whether the file was written, refused by a full disk,
// or is no file at all (a pipe, as a device such as /dev/null is, which gets nothing beside it).
TEST_F(ImpressionRefusee, APrintLeavesNothingOfTheProgramsBesideItsFile)
{
    ASSERT_TRUE(ActiverThemeEssai(*f, ThemeRefuse, true, depart));
    const fs::path imprimes = dossier / "imprimes";
    enum class Cible { Fichier, DisquePlein, Tube };
    const struct {
        const char* nom;
        Cible cible;
        const char* erreur;  // the cause the box gives after the file's name; nullptr: printed
    } cas[] = {
        {"a file", Cible::Fichier, nullptr},
        {"a full disk", Cible::DisquePlein, ""},
        {"a pipe", Cible::Tube, "ce n'est pas un fichier ordinaire"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(imprimes);
        fs::create_directories(imprimes);
        const fs::path fichier = imprimes / "page.pdf";
        if (c.cible == Cible::Tube) {
            ASSERT_EQ(::mkfifo(fichier.c_str(), 0644), 0);
        }
        std::vector<std::string> erreurs;
        {
            std::optional<TDisquePleinEssai> plein;
            if (c.cible == Cible::DisquePlein) plein.emplace();
            erreurs = Imprimer([this] { f->Action("FilePrintItemClick")->trigger(); }, fichier);
        }
        std::set<std::string> noms;
        for (const fs::directory_entry& e : fs::directory_iterator(imprimes)) noms.insert(e.path().filename().string());
        EXPECT_EQ(noms, (c.cible == Cible::DisquePlein ? std::set<std::string>{} : std::set<std::string>{"page.pdf"}));
        if (!c.erreur) {
            EXPECT_EQ(erreurs, std::vector<std::string>{});
            EXPECT_GT(fs::file_size(fichier), 1000u);
            continue;
        }
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_NE(erreurs[0].find("impossible d'écrire le fichier " + fichier.string() + " : " + c.erreur), std::string::npos)
            << erreurs[0];
    }
    fs::remove_all(imprimes);
    FermerFenetresAjoutees(depart);
}

// Every item of the main menu that prints (its text or its menu's says so, and it opens no window),
// given on the natal chart with an older "page.pdf" in the folder: on a disk with room each print
// that draws pages replaces it by a whole document; on a disk that takes nothing more, and on one
// that fills up halfway through that document, it says once that the file could not be written,
// naming it, the older file stays byte for byte, and nothing else is left in the folder.
TEST_F(ImpressionRefusee, EveryPrintOfTheMainMenuOnAFullDiskSaysSoAndKeepsTheFileItHad)
{
    ASSERT_TRUE(ActiverThemeEssai(*f, ThemeRefuse, true, depart));
    std::vector<std::string> commandes;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.gestionnaire.empty() || e.cochable || e.cache || !FenetresGestionnaire(e.gestionnaire).empty()) continue;
        if (const TCommandeMenu* c = TrouverCommande(e.gestionnaire); c && !c->classe.empty()) continue;
        QString chemin;
        for (const QString& t : e.chemin) chemin += t.toLower() + QLatin1Char(' ');
        if (chemin.contains(QStringLiteral("imprim")) || chemin.contains(QStringLiteral("impression")))
            commandes.push_back(e.gestionnaire);
    }
    const fs::path fichier = dossier / "page.pdf";
    const std::string ancien = "%PDF-1.4 la page que l'utilisateur avait\n";
    const auto contenu = [&] {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::directory_iterator(dossier)) {
            std::string octets;
            if (e.path() == fichier) LireFichierOctets(fichier.string(), octets);
            r[e.path().filename().string()] = octets;
        }
        return r;
    };
    int traces = 0;
    InstallerEspionCanvas([&traces](const TCanvas&, const TTrace&) { ++traces; });
    int imprimees = 0;
    for (const std::string& commande : commandes) {
        SCOPED_TRACE(commande);
        // The empty wheel asks for the sign on its left.
        const auto donner = [&] {
            PreparerSaisies({"7"});
            CliquerCommandeMenuEssai(f->menuBar(), commande);
        };
        // On a disk with room, the print replaces the older file by a whole document.
        ASSERT_TRUE(EcrireFichierOctets(fichier.string(), ancien));
        traces = 0;
        {
            const auto e = Imprimer(donner, fichier);
            EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0]);
        }
        if (traces == 0) continue;
        std::string octets;
        ASSERT_TRUE(LireFichierOctets(fichier.string(), octets));
        EXPECT_GT(octets.size(), 1000u);
        EXPECT_EQ(octets.rfind("%PDF-", 0), 0u);
        EXPECT_NE(octets.find("%%EOF", octets.size() - 10), std::string::npos);
        // A disk full from the start, and one that fills up halfway through the document.
        for (const rlim_t place : {rlim_t(0), rlim_t(octets.size() / 2)}) {
            SCOPED_TRACE(place);
            ASSERT_TRUE(EcrireFichierOctets(fichier.string(), ancien));
            const auto avant = contenu();
            traces = 0;
            std::vector<std::string> erreurs;
            {
                const TDisquePleinEssai plein(place);
                erreurs = Imprimer(donner, fichier);
            }
            EXPECT_GT(traces, 0);
            ++imprimees;
            ASSERT_EQ(erreurs.size(), 1u);
            EXPECT_EQ(erreurs[0].rfind("L'impression n'a pas pu être terminée : ", 0), 0u) << erreurs[0];
            EXPECT_NE(erreurs[0].find(" " + fichier.string() + " "), std::string::npos) << erreurs[0];
            EXPECT_EQ(contenu(), avant);
        }
    }
    InstallerEspionCanvas(nullptr);
    PreparerSaisies({});
    // "Imprimer A4" (aspects, rules, dignities), "Almuten + Directions", "A5", the reduced page and
    // the empty wheel, each on both disks.
    EXPECT_GE(imprimees, 14);
}

}  // namespace
