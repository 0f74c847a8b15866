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

// The window in its print mode from its making to its end, whatever ends it.
class TFenetreEnModeImpression {
public:
    explicit TFenetreEnModeImpression(const TModeImpression& mode) : Mode(mode), Avant(ImpressionEnCours)
    {
        if (Mode.enCours) ImpressionEnCours = true;
        if (Mode.entrer) Mode.entrer();
    }
    ~TFenetreEnModeImpression()
    {
        ImpressionEnCours = Avant;
        if (Mode.sortir) Mode.sortir();
    }
    TFenetreEnModeImpression(const TFenetreEnModeImpression&) = delete;
    TFenetreEnModeImpression& operator=(const TFenetreEnModeImpression&) = delete;

private:
    const TModeImpression& Mode;
    const bool Avant;
};

void ImprimerTravailOriente(QWidget* parent, const QString& titre, const TPrinterOrientation* orientation,
                            const TModeImpression& mode, const std::function<void(TImprimante&)>& pages)
{
    if (!Printer().ExecuterDialogue(parent)) return;
    TImprimante& p = Printer();
    const TImprimanteRemiseAuRepos repos;
    if (orientation) p.SetOrientation(*orientation);
    p.Title = titre;
    // The job closes (sent or withdrawn) before the window leaves its print mode: a window that
    // repaints as it leaves it draws on its own picture, never into the job.
    const TFenetreEnModeImpression fenetre(mode);
    TTravailImpression travail(p);
    pages(p);
    travail.Terminer();
}

}  // namespace

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, &orientation, {}, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, nullptr, {}, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const TModeImpression& mode, const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, &orientation, mode, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, const TModeImpression& mode,
                     const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, nullptr, mode, pages);
}

void EcarterColonnes(std::vector<int>& x, const std::vector<int>& largeurs, int espace)
{
    if (x.empty()) return;
    const size_t mesurees = std::min(x.size() - 1, largeurs.size());
    const int avant = x[mesurees];
    for (size_t k = 1; k <= mesurees; ++k) x[k] = std::max(x[k], x[k - 1] + largeurs[k - 1] + espace);
    for (size_t k = mesurees + 1; k < x.size(); ++k) x[k] += x[mesurees] - avant;
}
