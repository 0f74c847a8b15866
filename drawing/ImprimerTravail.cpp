#include "drawing/ImprimerTravail.h"

#include "drawing/OutilsThemeDessin.h"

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
