// The bi-wheel pages (the returns, the profected charts, Ibn Ezra's, the progressed and directed
// charts) printed into the device that is always full: one French box naming the file, no other
// box, and nothing left in the folder a print beside it writes to. (Every window's print on a
// disk that fills up midway: the pages' sweep.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "techniques/returns/DataRS.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalPagesAppareilPlein = FicheDurandParis1984();

class PagesDansLAppareilPlein : public TFenetresEssai {
protected:
    PagesDansLAppareilPlein() : TFenetresEssai("pages-appareil-plein", false) {}
};

TEST_F(PagesDansLAppareilPlein, ABiWheelPagePrintedIntoTheFullDeviceSaysSoOnce)
{
    // The windows whose pages carry the bi-wheel, by the command that opens them.
    const char* const commandes[] = {"RevolutionSolaireClick", "RevolutionlunaireClick", "ThemeProfecteClick",
                                     "ThemeprofectIbnEzraClick", "Thmeprogressdynamique1Click",
                                     "DirectionsKndigvsautres1Click", "Profections1Click"};
    ASSERT_NE(ActiverThemeEssai(*f, NatalPagesAppareilPlein, true, depart), nullptr);
    int impressions = 0;
    for (const char* commande : commandes) {
        SCOPED_TRACE(commande);
        const TOuvertureParCommande r = OuvrirParCommande<TFormDataRS>(*f, commande);
        ASSERT_EQ(r.fenetres.size(), 1u);
        QPointer<QWidget> w = r.fenetres.front();
        // Its print buttons and menu items, as the user reads them.
        QStringList boutons, items;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(w) && b->isEnabled() && b->text().contains(QStringLiteral("Imprim")))
                boutons << TexteLuCommande(b->text());
        QList<QAction*> actions = w->findChildren<QAction*>();
        for (QWidget* x : w->findChildren<QWidget*>()) actions += x->actions();
        for (QAction* a : actions)
            if (a->isEnabled() && a->text().contains(QStringLiteral("Imprim"))) items << TexteLuCommande(a->text());
        items.removeDuplicates();
        EXPECT_FALSE(boutons.isEmpty() && items.isEmpty()) << "nothing prints";
        for (const QString& texte : boutons + items) {
            const bool bouton = boutons.contains(texte);
            const auto fichiers = [this] {
                std::set<fs::path> t = {fs::directory_iterator(dossier), fs::directory_iterator()};
                // A partial document or a working copy beside the device.
                for (const fs::directory_entry& e : fs::directory_iterator("/dev"))
                    if (e.path().filename().string().rfind("full", 0) == 0) t.insert(e.path());
                return t;
            };
            const std::set<fs::path> avant = fichiers();
            qputenv("VESPRA_PRINT_PDF", "/dev/full");
            EffacerMessagesEnregistres();
            if (bouton)
                QTest::mouseClick(BoutonFenetre(w, texte), Qt::LeftButton);
            else
                ChoisirCommandeFenetre(w, texte);
            TournerBoucleEssai();
            qunsetenv("VESPRA_PRINT_PDF");
            ++impressions;
            ASSERT_TRUE(w);
            std::vector<std::string> textes;
            for (const MessageAffiche& m : MessagesEnregistres()) textes.push_back(m.texte);
            ASSERT_EQ(textes.size(), 1u) << texte.toStdString();
            EXPECT_NE(textes[0].find("/dev/full"), std::string::npos) << textes[0];
            EXPECT_EQ(fichiers(), avant) << "a file left beside the print";
        }
        w->close();
        FermerFenetresAjoutees(depart);
    }
    std::printf("[ pages ] %d bi-wheel prints into /dev/full\n", impressions);
    EXPECT_GE(impressions, 7);
}

}  // namespace
