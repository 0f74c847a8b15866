#include "Fenetres.h"

#include <QKeyEvent>
#include <QPalette>

#include <map>
#include <utility>

#include "platform/Aide.h"

namespace {
std::map<std::string, TFabriqueFenetreQt>& Fabriques()
{
    static std::map<std::string, TFabriqueFenetreQt> fabriques;
    return fabriques;
}
}  // namespace

bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique)
{
    Fabriques()[classe] = std::move(fabrique);
    return true;
}

void RetirerFenetre(const std::string& classe) { Fabriques().erase(classe); }

bool FenetreEnregistree(const std::string& classe) { return Fabriques().count(classe) != 0; }

TFabriqueFenetreQt FabriqueFenetre(const std::string& classe)
{
    auto it = Fabriques().find(classe);
    return it == Fabriques().end() ? TFabriqueFenetreQt() : it->second;
}

QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire)
{
    auto it = Fabriques().find(classe);
    if (it == Fabriques().end() || !it->second) return nullptr;
    return it->second(proprietaire);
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

bool GarderToucheAide(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1) return false;
    e->accept();
    return true;
}
