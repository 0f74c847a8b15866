#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "tests/app/PrincipaleEssai.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

namespace {

// A window that gives Esc a meaning of its own: it takes the key and stays open.
class FenetreEchapPropre : public QWidget {
public:
    FenetreEchapPropre() : QWidget(nullptr, Qt::Window) {}
    int echaps = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            ++echaps;
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

// Esc closes every window opened through the registry, whichever of its controls has the focus,
// unless the window uses the key itself: the built windows without a "Fermer" of their own
// among them ("Les éclipses et vous", "Sauvegarde (Backup)").
TEST(FenetresEnregistrees, EscClosesAWindowThatLeavesTheKeyUnused)
{
    std::string avant;
    const auto dossier = PreparerPrincipaleEssai("fenetres", avant);
    EnregistrerFenetre("EssaiSimple", [](QWidget*) -> QWidget* { return new QWidget(nullptr, Qt::Window); });
    EnregistrerFenetre("EssaiChamp", [](QWidget*) -> QWidget* {
        auto* w = new QWidget(nullptr, Qt::Window);
        new QLineEdit(w);
        return w;
    });
    EnregistrerFenetre("EssaiPropre", [](QWidget*) -> QWidget* { return new FenetreEchapPropre; });
    struct Cas {
        std::string classe;
        bool fermee;
    };
    const Cas cas[] = {{"EssaiSimple", true}, {"EssaiChamp", true}, {"EssaiPropre", false},
                       {"TFormBackup", true}, {"TFormStatEclipses", true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        ASSERT_TRUE(FenetreEnregistree(c.classe));
        QPointer<QWidget> w = CreerFenetreEnregistree(c.classe, nullptr);
        ASSERT_NE(w, nullptr);
        w->show();
        if (auto* champ = w->findChild<QLineEdit*>()) champ->setFocus();
        QWidget* cible = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(cible, Qt::Key_Escape);
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.fermee);
        if (auto* propre = dynamic_cast<FenetreEchapPropre*>(w.data())) { EXPECT_EQ(propre->echaps, 1); }
        delete w.data();
    }
    for (const char* e : {"EssaiSimple", "EssaiChamp", "EssaiPropre"}) RetirerFenetre(e);
    RepertoireProgramme = avant;
    std::filesystem::remove_all(dossier);
}

}  // namespace
