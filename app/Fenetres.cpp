#include "Fenetres.h"

#include <map>
#include <utility>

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
