#include "Fenetres.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <list>
#include <map>
#include <utility>

#include "core/ConstructionFenetre.h"
#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/RegistresLarges.h"
#include "core/Messages.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>

namespace {
std::map<std::string, TFabriqueFenetreQt>& Fabriques()
{
    static std::map<std::string, TFabriqueFenetreQt> fabriques;
    return fabriques;
}

// Where each class was first registered, kept apart from the factories: a class taken out and
// replaced by a stand-in (tests) keeps its unit.
std::map<std::string, std::string>& FichiersFenetres()
{
    static std::map<std::string, std::string> fichiers;
    return fichiers;
}

// The chart each open window found, in the order the windows were created.
struct TThemeTrouve {
    const void* fenetre;
    TEtatTheme etat;
};
std::list<TThemeTrouve>& ThemesTrouves()
{
    static std::list<TThemeTrouve> trouves;
    return trouves;
}

// The window is gone: the last one created puts its chart back; one closed before a later one
// hands its chart to it, so that the chart comes back when the last of them closes.
void RendreTheme(const void* fenetre)
{
    auto& trouves = ThemesTrouves();
    auto it = std::find_if(trouves.begin(), trouves.end(),
                           [fenetre](const TThemeTrouve& t) { return t.fenetre == fenetre; });
    if (it == trouves.end()) return;
    auto suivante = std::next(it);
    if (suivante == trouves.end())
        it->etat.Remettre();
    else
        suivante->etat = it->etat;
    trouves.erase(it);
}

// The chart goes back once the handler that hid the window has returned: a window that hides
// itself and then opens the chart it computed in a chart window (a return, a progressed chart, a
// record) has that chart adopted first, and that chart is the one that stays.
class TRenduDiffere : public QObject {
public:
    explicit TRenduDiffere(QWidget* fenetre) : fenetre_(fenetre) {}
    ~TRenduDiffere() override
    {
        // Destroyed meanwhile, it gave its chart back then; shown again, it keeps it.
        if (fenetre_ && !fenetre_->isVisible()) RendreTheme(fenetre_.data());
    }

private:
    QPointer<QWidget> fenetre_;
};

// A window hidden rather than destroyed when it is closed (its class keeps its last instance) is
// gone for the user as well; shown again, it finds the chart of that moment.
class TFinFenetre : public QObject {
public:
    explicit TFinFenetre(QWidget* fenetre) : QObject(fenetre) { fenetre->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous())
            (new TRenduDiffere(static_cast<QWidget*>(objet)))->deleteLater();
        return false;
    }
};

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

// Esc, once per window, whether it was just created or shown again.
void FermerParEchap(QWidget* fenetre)
{
    if (fenetre && fenetre->isWindow() && !fenetre->property("vespraEchap").toBool()) {
        fenetre->setProperty("vespraEchap", true);
        fenetre->installEventFilter(new TFermetureEchap(fenetre));
    }
}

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
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !w->inherits("TMainForm")) {
                // A dialog not yet placed is centred on its parent by its own show handler, which
                // comes after this filter: it is kept on the desktop once centred, else it would
                // stay where it was built, in the screen's corner.
                if (qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved))
                    QMetaObject::invokeMethod(w, [w] { TenirDansBureau(w); }, Qt::QueuedConnection);
                else
                    TenirDansBureau(w);
            }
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

bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique,
                        const char* fichier)
{
    Fabriques()[classe] = std::move(fabrique);
    // The units register from static initialisers, before any test puts a stand-in in place.
    FichiersFenetres().try_emplace(classe, fichier);
    return true;
}

std::string FichierFenetre(const std::string& classe)
{
    auto it = FichiersFenetres().find(classe);
    return it == FichiersFenetres().end() ? std::string() : it->second;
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
    // What a window computes as it opens runs on cleared wide registers, whatever the menu's
    // painting left in them (see core/RegistresLarges.h).
    LibererRegistresLarges();
    // The chart window's chart is the current chart: it finds nothing to put back.
    if (classe == "TFormAffSmpl") {
        QWidget* fenetre = it->second(proprietaire);
        FermerParEchap(fenetre);
        return fenetre;
    }
    int jeton = 0;
    ThemesTrouves().push_back({&jeton, TEtatTheme::Lire()});
    QWidget* fenetre = nullptr;
    const uint64_t erreurs = NombreErreursAffichees(), echecs = NbEchecsEphemeride;
    try {
        // A window is never left half built by an exception: what it computes as it opens from
        // an ephemeris file the library cannot read is only noted, and the window refused below.
        const TConstructionFenetre construction;
        fenetre = it->second(proprietaire);
    } catch (...) {
        RendreTheme(&jeton);
        throw;
    }
    if (NbEchecsEphemeride != echecs) {
        // Unless the window said so itself, one box names the file; the window, built on
        // positions never computed, goes.
        if (NombreErreursAffichees() == erreurs) {
            // What the window computed after the failure may have forgotten it: its cause is
            // still named.
            const std::string cause = ErreurEphemerideTheme();
            AfficherMessage(TypeMessage::Erreur,
                            (cause.empty() ? DerniereCauseEchecEphemeride() : cause) + "\r\n" + CalculArrete);
        }
        OublierErreursEphemeride();
        if (fenetre) {
            fenetre->hide();
            fenetre->deleteLater();
            fenetre = nullptr;
        }
    }
    if (!fenetre) {
        RendreTheme(&jeton);
        return nullptr;
    }
    auto& trouves = ThemesTrouves();
    const bool dejaOuverte = std::any_of(trouves.begin(), trouves.end(),
                                         [fenetre](const TThemeTrouve& t) { return t.fenetre == fenetre; });
    if (dejaOuverte) {
        // A window shown again found its chart when it was first created.
        trouves.remove_if([&jeton](const TThemeTrouve& t) { return t.fenetre == &jeton; });
        FermerParEchap(fenetre);
        return fenetre;
    }
    for (TThemeTrouve& t : trouves)
        if (t.fenetre == &jeton) t.fenetre = fenetre;
    if (!fenetre->property("vespraFinFenetre").toBool()) {
        fenetre->setProperty("vespraFinFenetre", true);
        new TFinFenetre(fenetre);
        QObject::connect(fenetre, &QObject::destroyed, [fenetre] { RendreTheme(fenetre); });
    }
    FermerParEchap(fenetre);
    return fenetre;
}

void ThemeAdopte()
{
    const TEtatTheme courant = TEtatTheme::Lire();
    for (TThemeTrouve& t : ThemesTrouves()) t.etat = courant;
}

namespace {
const bool adoptionInstallee = [] {
    InstallerAdoptionTheme(ThemeAdopte);
    return true;
}();
}  // namespace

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

