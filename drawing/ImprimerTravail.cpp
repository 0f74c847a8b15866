#include "drawing/ImprimerTravail.h"

#include "drawing/OutilsThemeDessin.h"

#include <algorithm>

namespace {

// Portrait with the pen reset, as every print command leaves the printer.
class TImprimanteRemiseAuRepos {
public:
    ~TImprimanteRemiseAuRepos()
    {
        Printer().SetOrientation(poPortrait);
        ReinitialiserCrayonImprimante();
    }
};

void ImprimerTravailOriente(QWidget* parent, const QString& titre, const TPrinterOrientation* orientation,
                            const std::function<void(TImprimante&)>& pages)
{
    if (!Printer().ExecuterDialogue(parent)) return;
    TImprimante& p = Printer();
    const TImprimanteRemiseAuRepos repos;
    if (orientation) p.SetOrientation(*orientation);
    p.Title = titre;
    TTravailImpression travail(p);
    pages(p);
    travail.Terminer();
}

}  // namespace

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, &orientation, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, nullptr, pages);
}

void EcarterColonnes(std::vector<int>& x, const std::vector<int>& largeurs, int espace)
{
    if (x.empty()) return;
    const size_t mesurees = std::min(x.size() - 1, largeurs.size());
    const int avant = x[mesurees];
    for (size_t k = 1; k <= mesurees; ++k) x[k] = std::max(x[k], x[k - 1] + largeurs[k - 1] + espace);
    for (size_t k = mesurees + 1; k < x.size(); ++k) x[k] += x[mesurees] - avant;
}
