#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/Dialogues.h"
#include "platform/Application.h"
#include "tests/support/BoiteLue.h"

namespace {

QStringList TextesBoutons(const QMessageBox& boite)
{
    QStringList textes;
    for (QAbstractButton* b : boite.buttons()) textes << b->text();
    textes.sort();
    return textes;
}

QAbstractButton* BoutonNomme(const QMessageBox& boite, const QString& texte)
{
    for (QAbstractButton* b : boite.buttons())
        if (b->text() == texte) return b;
    return nullptr;
}

// Answers the next modal box by pressing the button with `texte` (or, for an input box, typing
// `saisie` first); gives up after a while by rejecting whatever is open, so a fault never hangs
// the test run.
void RepondreBientot(const QString& texte, const QString& saisie = QString())
{
    auto* essais = new int(0);
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* b = BoutonNomme(*boite, texte)) b->click();
            else boite->reject();
        } else if (auto* saisieBoite = qobject_cast<QInputDialog*>(modal)) {
            saisieBoite->setTextValue(saisie);
            for (QPushButton* b : saisieBoite->findChildren<QPushButton*>())
                if (b->text() == texte) b->click();
        } else if (++*essais < 200) {
            return;
        } else {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
        minuterie->stop();
        minuterie->deleteLater();
        delete essais;
    });
    minuterie->start(10);
}

class Dialogues : public ::testing::Test {
protected:
    void SetUp() override { EffacerMessagesEnregistres(); }
    void TearDown() override
    {
        // Later tests must never meet a real box.
        InstallerAfficheurMessage(nullptr);
        InstallerSaisieTexte(nullptr);
        EffacerMessagesEnregistres();
    }
};

TEST_F(Dialogues, BoxesSpeakFrenchWithTheIconOfTheirKind)
{
    struct Cas {
        TypeMessage type;
        BoutonsMessage boutons;
        QMessageBox::Icon icone;
        QString titre;
        QStringList textes;
        QString echap;
    } cas[] = {
        {TypeMessage::Avertissement, BoutonsMessage::OK, QMessageBox::Warning, "Avertissement",
         {"OK"}, "OK"},
        {TypeMessage::Information, BoutonsMessage::OKAnnuler, QMessageBox::Information,
         "Information", {"Annuler", "OK"}, "Annuler"},
        {TypeMessage::Confirmation, BoutonsMessage::OuiNon, QMessageBox::Question, "Confirmation",
         {"Non", "Oui"}, "Non"},
        {TypeMessage::Erreur, BoutonsMessage::OuiNonAnnuler, QMessageBox::Critical, "Erreur",
         {"Annuler", "Non", "Oui"}, "Annuler"},
    };
    for (const auto& c : cas) {
        auto boite = CreerBoiteMessage({c.type, "Le fichier Lune.bmp est manquant", "", c.boutons},
                                       nullptr);
        EXPECT_EQ(boite->icon(), c.icone);
        EXPECT_EQ(boite->windowTitle(), c.titre);
        EXPECT_EQ(boite->text(), QString("Le fichier Lune.bmp est manquant"));
        EXPECT_EQ(TextesBoutons(*boite), c.textes);
        ASSERT_NE(boite->escapeButton(), nullptr);
        EXPECT_EQ(boite->escapeButton()->text(), c.echap);
        EXPECT_EQ(ReponseDeBoite(*boite),  // closed without a button: the Esc answer
                  c.echap == "OK" ? ReponseMessage::OK
                  : c.echap == "Non" ? ReponseMessage::Non
                                     : ReponseMessage::Annuler);
    }
    auto titree = CreerBoiteMessage({TypeMessage::Information, "é", "Vespra", BoutonsMessage::OK},
                                    nullptr);
    EXPECT_EQ(titree->windowTitle(), QString("Vespra"));
    EXPECT_EQ(titree->text(), QString::fromUtf8("é"));
}

// A box with a short text is still as wide as its caption, which the window manager would
// otherwise cut in the middle ("Confi… ation").
TEST_F(Dialogues, ShortMessagesKeepTheirCaptionWhole)
{
    for (const auto& [type, titre] : {std::pair{TypeMessage::Confirmation, ""},
                                      {TypeMessage::Avertissement, ""},
                                      {TypeMessage::Information, "Configuration des impressions"}}) {
        auto boite = CreerBoiteMessage({type, "Oui ?", titre, BoutonsMessage::OuiNon}, nullptr);
        boite->show();
        EXPECT_GT(boite->width(), boite->fontMetrics().horizontalAdvance(boite->windowTitle()) + 100)
            << boite->windowTitle().toStdString();
        boite->hide();
    }
}

TEST_F(Dialogues, ShownBoxGivesTheAnswerOfThePressedButton)
{
    InstallerDialogues();
    RepondreBientot("Non");
    EXPECT_EQ(AfficherMessage(TypeMessage::Confirmation, "Supprimer la fiche ?",
                              BoutonsMessage::OuiNonAnnuler),
              ReponseMessage::Non);
    RepondreBientot("Annuler");
    EXPECT_EQ(AfficherMessage(TypeMessage::Confirmation, "Enregistrer ?", BoutonsMessage::OuiNonAnnuler),
              ReponseMessage::Annuler);
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Supprimer la fiche ?");
}

TEST_F(Dialogues, PreparedAnswersStillComeFirstWithTheQtBoxesInstalled)
{
    InstallerDialogues();
    PreparerReponses({ReponseMessage::Non, ReponseMessage::Annuler});
    PreparerSaisies({"Dupont"});
    EXPECT_EQ(AfficherMessage(TypeMessage::Confirmation, "Q1", BoutonsMessage::OuiNon),
              ReponseMessage::Non);
    EXPECT_EQ(AfficherMessage(TypeMessage::Avertissement, "Q2", BoutonsMessage::OKAnnuler),
              ReponseMessage::Annuler);
    std::string valeur = "ancien";
    EXPECT_TRUE(SaisirTexte("Nom", "Nom du fichier :", valeur));
    EXPECT_EQ(valeur, "Dupont");
    ASSERT_EQ(MessagesEnregistres().size(), 3u);
    EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Avertissement);
    EXPECT_EQ(MessagesEnregistres()[2].texte, "Nom du fichier :");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Dialogues, InputBoxReturnsTheTypedTextOrRefuses)
{
    auto boite = CreerBoiteSaisie("Titre", "Invite :", "valeur", nullptr);
    QStringList textes;
    for (QPushButton* b : boite->findChildren<QPushButton*>()) textes << b->text();
    textes.sort();
    EXPECT_EQ(textes, QStringList({"Annuler", "OK"}));
    EXPECT_EQ(boite->textValue(), QString("valeur"));
    // A long caption is not cut by a box narrower than it.
    auto longue = CreerBoiteSaisie("Dériver à partir de la maison", "Valeur entre 2 et 12", "2", nullptr);
    longue->show();
    QCoreApplication::processEvents();
    EXPECT_GE(longue->width(), LargeurPourTitre(*longue));
    longue->hide();

    InstallerDialogues();
    std::string valeur = "ancien";
    RepondreBientot("OK", QString::fromUtf8("Thème"));
    EXPECT_TRUE(SaisirTexte("Titre", "Invite :", valeur));
    EXPECT_EQ(valeur, "Thème");
    RepondreBientot("Annuler", "autre");
    EXPECT_FALSE(SaisirTexte("Titre", "Invite :", valeur));
    EXPECT_EQ(valeur, "Thème");
}

// A box raised while a window of the program stays on top (a chart list over the screen's centre)
// opens above it, over the window whose action raised it, and takes the keys: Enter answers it.
// The action starts as a user starts it, by a click, a menu item or a key, in a main window, while
// another window is the active one.
TEST_F(Dialogues, ABoxOpensOverItsActionsWindowAboveWindowsThatStayOnTopAndTakesTheKeys)
{
    InstallerDialogues();
    QMainWindow principale;
    principale.setWindowTitle("Principale");
    auto* bouton = new QPushButton("Synastrie", &principale);
    principale.setCentralWidget(bouton);
    QMenu* menu = principale.menuBar()->addMenu("Calculs");
    QAction* item = menu->addAction("Synastrie");
    ReponseMessage reponse = ReponseMessage::Annuler;
    const auto demander = [&] {
        reponse = AfficherMessage(TypeMessage::Confirmation, " A partir de données sauvegardées  ?", BoutonsMessage::OuiNon);
    };
    QObject::connect(bouton, &QPushButton::clicked, demander);
    QObject::connect(item, &QAction::triggered, demander);
    principale.resize(800, 600);
    principale.show();
    // The chart list, staying on top over the screen's centre.
    QWidget liste;
    liste.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    liste.setGeometry(principale.geometry());
    liste.show();
    // Another window is the active one, as the window manager may leave it.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));

    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"a click on a button", [&] { QTest::mouseClick(bouton, Qt::LeftButton); }},
        {"a menu item clicked",
         [&] {
             menu->popup(principale.mapToGlobal(QPoint(0, 0)));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
         }},
        {"a key", [&] { QTest::keyClick(bouton, Qt::Key_Space); }},
    };
    for (const auto& [quoi, agir] : actions) {
        SCOPED_TRACE(quoi);
        TBoiteLue vue;
        reponse = ReponseMessage::Annuler;
        LireBoiteEtTaper(vue, Qt::Key_Return);
        agir();
        QTest::qWait(50);
        ASSERT_TRUE(vue.vue);
        EXPECT_EQ(vue.parent.data(), &principale);
        EXPECT_TRUE(vue.auDessus);
        EXPECT_TRUE(vue.clavier);
        EXPECT_EQ(reponse, ReponseMessage::Oui);
    }
    // Without a window that stays on top, a box stays an ordinary one.
    liste.hide();
    TBoiteLue vue;
    LireBoiteEtTaper(vue, Qt::Key_Return);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(vue.vue);
    EXPECT_FALSE(vue.auDessus);
    EXPECT_EQ(vue.parent.data(), &principale);
}

}  // namespace
