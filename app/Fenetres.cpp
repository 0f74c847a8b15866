#include "Fenetres.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>

#include <map>
#include <utility>

#include "platform/Aide.h"
#include "platform/Bureau.h"

#include <QApplication>

namespace {
std::map<std::string, TFabriqueFenetreQt>& Fabriques()
{
    static std::map<std::string, TFabriqueFenetreQt> fabriques;
    return fabriques;
}

// Esc closes every technique window, those without a "Fermer" button too. The window has the key
// first: one that gives Esc a meaning of its own (a panel to close, an edit to drop) keeps it, and
// only a key it leaves unused closes it.
class TFermetureEchap : public QObject {
public:
    explicit TFermetureEchap(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet != fenetre_ || e->type() != QEvent::KeyPress || enCours_) return false;
        auto* touche = static_cast<QKeyEvent*>(e);
        if (touche->key() != Qt::Key_Escape || touche->modifiers() != Qt::NoModifier) return false;
        QKeyEvent copie(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        enCours_ = true;
        QCoreApplication::sendEvent(fenetre_, &copie);
        enCours_ = false;
        if (!copie.isAccepted()) fenetre_->close();
        return true;
    }

private:
    QWidget* fenetre_;
    bool enCours_ = false;
};

// Every window the program shows, a dialog run inside a window's creation too, is kept whole on
// the desktop as it appears: placed under the screen's top edge and inside its panels, and
// scrolled when its content is larger than the desktop.
class TTenueBureau : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Show && objet->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objet);
            const Qt::WindowType type = w->windowType();
            // The main window places itself, as the user left it.
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !w->inherits("TMainForm"))
                TenirDansBureau(w);
        }
        return false;
    }
};

void InstallerTenueBureau()
{
    static TTenueBureau* tenue = nullptr;
    if (tenue || !qApp) return;
    tenue = new TTenueBureau(qApp);
    qApp->installEventFilter(tenue);
}
}  // namespace

bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique)
{
    Fabriques()[classe] = std::move(fabrique);
    return true;
}

void RetirerFenetre(const std::string& classe) { Fabriques().erase(classe); }

bool FenetreEnregistree(const std::string& classe) { return Fabriques().count(classe) != 0; }

std::vector<std::string> FenetresEnregistrees()
{
    std::vector<std::string> classes;
    for (const auto& [classe, fabrique] : Fabriques()) classes.push_back(classe);
    return classes;
}

TFabriqueFenetreQt FabriqueFenetre(const std::string& classe)
{
    auto it = Fabriques().find(classe);
    return it == Fabriques().end() ? TFabriqueFenetreQt() : it->second;
}

QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire)
{
    auto it = Fabriques().find(classe);
    if (it == Fabriques().end() || !it->second) return nullptr;
    InstallerTenueBureau();
    QWidget* fenetre = it->second(proprietaire);
    if (fenetre && fenetre->isVisible()) TenirDansBureau(fenetre);
    if (fenetre && fenetre->isWindow() && !fenetre->property("vespraEchap").toBool()) {
        fenetre->setProperty("vespraEchap", true);
        fenetre->installEventFilter(new TFermetureEchap(fenetre));
    }
    return fenetre;
}

bool ToucheAideOuFermeture(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide)
{
    if (e->key() == Qt::Key_F1 && !pageAide.empty()) {
        OuvrirAide(pageAide);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        fenetre.close();
        return true;
    }
    return false;
}

void PreparerFenetreAuPremierPlan(QWidget& fenetre)
{
    fenetre.setAttribute(Qt::WA_DeleteOnClose);
    fenetre.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fenetre.setAutoFillBackground(true);
    QPalette fond = fenetre.palette();
    fond.setColor(QPalette::Window, Qt::white);
    fenetre.setPalette(fond);
}

