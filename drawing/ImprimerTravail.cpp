#include "drawing/ImprimerTravail.h"

#include "drawing/OutilsThemeDessin.h"

#include <algorithm>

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
    explicit TFenetreEnModeImpression(TModeImpression mode) : Mode(std::move(mode)), Avant(ImpressionEnCours)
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
    const TModeImpression Mode;
    const bool Avant;
};

namespace {

// The printer made ready for the job: its orientation, when one is asked, and the job's title.
bool PreparerImprimanteCommande(const QString& titre, std::optional<TPrinterOrientation> orientation)
{
    if (orientation) Printer().SetOrientation(*orientation);
    Printer().Title = titre;
    return true;
}

}  // namespace

// Members in the order they are undone backwards: the job closes (sent or withdrawn) before the
// window leaves its print mode, so that a window that repaints as it leaves it draws on its own
// picture, never into the job; the printer is put to rest last.
struct TCommandeImpression::TEtatCommande {
    TEtatCommande(const QString& titre, std::optional<TPrinterOrientation> orientation, TModeImpression mode)
        : Preparee(PreparerImprimanteCommande(titre, orientation)), Fenetre(std::move(mode)), Travail(Printer())
    {
    }
    const TImprimanteRemiseAuRepos Repos;
    const bool Preparee;
    const TFenetreEnModeImpression Fenetre;
    TTravailImpression Travail;
};

TCommandeImpression::TCommandeImpression(QWidget* parent, const QString& titre,
                                         std::optional<TPrinterOrientation> orientation, TModeImpression mode)
{
    if (Printer().ExecuterDialogue(parent)) Etat = std::make_unique<TEtatCommande>(titre, orientation, std::move(mode));
}

TCommandeImpression::~TCommandeImpression() = default;

bool TCommandeImpression::Confirmee() const { return Etat && Etat->Travail.Ouvert(); }

void TCommandeImpression::Terminer()
{
    if (Etat) Etat->Travail.Terminer();
}

void TCommandeImpression::Abandonner()
{
    if (Etat) Etat->Travail.Abandonner();
}

namespace {

void ImprimerTravailOriente(QWidget* parent, const QString& titre, std::optional<TPrinterOrientation> orientation,
                            const TModeImpression& mode, const std::function<void(TImprimante&)>& pages)
{
    TCommandeImpression travail(parent, titre, orientation, mode);
    if (!travail.Confirmee()) return;
    pages(Printer());
    travail.Terminer();
}

}  // namespace

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, orientation, {}, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, std::nullopt, {}, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, TPrinterOrientation orientation,
                     const TModeImpression& mode, const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, orientation, mode, pages);
}

void ImprimerTravail(QWidget* parent, const QString& titre, const TModeImpression& mode,
                     const std::function<void(TImprimante&)>& pages)
{
    ImprimerTravailOriente(parent, titre, std::nullopt, mode, pages);
}

void EcarterColonnes(std::vector<int>& x, const std::vector<int>& largeurs, int espace)
{
    if (x.empty()) return;
    const size_t mesurees = std::min(x.size() - 1, largeurs.size());
    const int avant = x[mesurees];
    for (size_t k = 1; k <= mesurees; ++k) x[k] = std::max(x[k], x[k - 1] + largeurs[k - 1] + espace);
    for (size_t k = mesurees + 1; k < x.size(); ++k) x[k] += x[mesurees] - avant;
}
