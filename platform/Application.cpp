#include "platform/Application.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QTimerEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <exception>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "core/ActionProtegee.h"
#include "core/ConstructionFenetre.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"

// Qt's hook around every signal emission, the one its test library's signal dumper uses: declared
// here as Qt's private header declares it, since Debian ships that header apart.
struct QSignalSpyCallbackSet {
    typedef void (*BeginCallback)(QObject* caller, int signal_or_method_index, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signal_or_method_index);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace {
TAutourDesActions* AutourInstalle = nullptr;
// The events being delivered on the interface thread, the innermost counted.
int EvenementsEnCours = 0;
TApplication* ApplicationProgramme = nullptr;
// Set on the thread that built the application object only: Qt calls the signal hook and the
// application's `notify` on every thread, and what they would touch (the loans, the chart
// tables) belongs to that one.
thread_local bool FilInterface = false;

// The signals being emitted, innermost last, with what their `Entrer` returned.
std::vector<std::pair<QObject*, void*>>& SignauxEnCours()
{
    static std::vector<std::pair<QObject*, void*>> pile;
    return pile;
}

void DebutSignal(QObject* emetteur, int, void**)
{
    if (!FilInterface) return;
    SignauxEnCours().emplace_back(emetteur, AutourInstalle ? AutourInstalle->Entrer(emetteur) : nullptr);
}

// Ends the signals begun above `taille`, innermost first: a slot that threw skipped their ends.
void AbandonnerSignaux(size_t taille)
{
    auto& pile = SignauxEnCours();
    while (pile.size() > taille) {
        const void* jeton = pile.back().second;
        pile.pop_back();
        if (jeton && AutourInstalle) AutourInstalle->Sortir(const_cast<void*>(jeton), true);
    }
}

// A slot that threw and was caught inside an outer slot skipped the ends of the signals emitted
// inside it: they end with this one.
void FinSignal(QObject* emetteur, int)
{
    if (!FilInterface) return;
    auto& pile = SignauxEnCours();
    size_t i = pile.size();
    while (i > 0 && pile[i - 1].first != emetteur) --i;
    // A signal begun before the hook was there.
    if (i == 0) return;
    AbandonnerSignaux(i);
    const void* jeton = pile.back().second;
    pile.pop_back();
    if (jeton && AutourInstalle) AutourInstalle->Sortir(const_cast<void*>(jeton), false);
}

class TAutourEvenement {
public:
    explicit TAutourEvenement(QObject* objet)
        : jeton_(AutourInstalle ? AutourInstalle->Entrer(objet) : nullptr),
          signaux_(SignauxEnCours().size()),
          exceptions_(std::uncaught_exceptions())
    {
    }
    // True when the entry this event began puts the tables back as it found them if the event
    // fails: the event needs no copy of its own.
    bool RemetCeQuIlATrouve() const { return jeton_ && AutourInstalle && AutourInstalle->RemetCeQuIlATrouve(jeton_); }
    ~TAutourEvenement()
    {
        const bool abandon = std::uncaught_exceptions() > exceptions_;
        // The signals a slot that threw left open end first, as they began last: none of them
        // outlives the event it was emitted in.
        AbandonnerSignaux(signaux_);
        if (jeton_ && AutourInstalle) AutourInstalle->Sortir(jeton_, abandon);
    }
    TAutourEvenement(const TAutourEvenement&) = delete;
    TAutourEvenement& operator=(const TAutourEvenement&) = delete;

private:
    void* jeton_;
    size_t signaux_;
    int exceptions_;
};

// The events that start what a user or the program asks of a window: the chart is kept as they
// found it, in case what they run fails.
bool EvenementAction(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::Close:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The boxes of the failures actions let through, waiting to be shown or on screen. A box is shown
// once the event that failed has returned, from the event loop: shown inside that event, its own
// event loop would deliver the next tick of the timer or the next paint that fails in the same
// way, and each box would bring the next. A failure whose box waits or is on screen brings no
// second one.
std::vector<std::string> BoitesEchecEnAttente;

void MontrerBoiteEchecAction(const std::string& texte) noexcept
{
    try {
        AfficherMessage(TypeMessage::Erreur, texte);
    } catch (...) {
        // A box that cannot be shown (no memory left for it) is not a failure of its own.
    }
    const auto i = std::find(BoitesEchecEnAttente.begin(), BoitesEchecEnAttente.end(), texte);
    if (i != BoitesEchecEnAttente.end()) BoitesEchecEnAttente.erase(i);
}

void AnnoncerEchecAction(const std::exception_ptr& echec) noexcept
{
    try {
        std::string texte = TexteEchecAction(echec);
        if (std::find(BoitesEchecEnAttente.begin(), BoitesEchecEnAttente.end(), texte) != BoitesEchecEnAttente.end())
            return;
        QMetaObject::invokeMethod(qApp, [texte] { MontrerBoiteEchecAction(texte); }, Qt::QueuedConnection);
        BoitesEchecEnAttente.push_back(std::move(texte));
    } catch (...) {
        // No memory left even for the box's text: the failure goes untold rather than end the
        // program.
    }
}

// The paints being delivered (a window's update, a widget's paint, and what they deliver inside).
int PeinturesEnCours = 0;

// The window of each action event being delivered, the innermost last (nullptr for an object of
// no window): what a box raised inside the action opens over.
std::vector<QPointer<QWidget>>& FenetresDesActions()
{
    static std::vector<QPointer<QWidget>> pile;
    return pile;
}

// The window an object acts for: its widget's window, a popup (a menu, a drop-down list) standing
// for the window it drops from; an object of no widget (an action, a timer) for its parent's.
QWidget* FenetreDeLObjet(QObject* objet)
{
    while (objet && !objet->isWidgetType()) objet = objet->parent();
    if (!objet) return nullptr;
    QWidget* fenetre = static_cast<QWidget*>(objet)->window();
    while (fenetre->windowType() == Qt::Popup && fenetre->parentWidget()) fenetre = fenetre->parentWidget()->window();
    return fenetre;
}

bool EvenementPeinture(QEvent::Type t)
{
    return t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::UpdateLater;
}

bool EchecAllocation(const std::exception_ptr& echec)
{
    try {
        std::rethrow_exception(echec);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

struct TSauvegardeSecours {
    QPointer<QObject> fenetre;
    std::function<std::string()> sauver;
};

std::vector<TSauvegardeSecours>& SauvegardesSecours()
{
    static std::vector<TSauvegardeSecours> liste;
    return liste;
}

// An allocation failed inside a paint: the toolkit's own painting (its backing store, its painter)
// was left halfway, and the next box or paint would run on it. What the user typed is saved, one
// French message says so, and the program ends at once, running nothing more of the toolkit's.
[[noreturn]] void TerminerSurEchecPeinture() noexcept
{
    // What the user must learn of each entry: where it is, or that it is lost and why.
    std::vector<std::string> issues;
    for (const TSauvegardeSecours& s : SauvegardesSecours()) {
        if (!s.fenetre) continue;
        try {
            const std::string f = s.sauver();
            if (!f.empty()) issues.push_back(" Ce qui était en cours de saisie est enregistré dans « " + f + " ».");
        } catch (...) {
            // One save that cannot be made leaves the others to be made.
            try {
                issues.push_back(" Ce qui était en cours de saisie n'a pas pu être enregistré et sera perdu : " +
                                 TexteEchecAction(std::current_exception()));
            } catch (...) {
                issues.emplace_back();
            }
        }
    }
    std::string texte = TexteFinSurEchecPeinture;
    try {
        for (const std::string& issue : issues)
            texte += issue.empty() ? " Ce qui était en cours de saisie n'a pas pu être enregistré et sera perdu." : issue;
    } catch (...) {
    }
    std::fprintf(stderr, "%s\n", texte.c_str());
    std::fflush(stderr);
    try {
        AfficherMessage(TypeMessage::Erreur, texte);
    } catch (...) {
    }
    std::_Exit(CodeFinSurEchecPeinture);
}

// A modal window minimised (its title bar's button, the window system) would leave every other
// window of the program dead with nothing on screen to say why: it comes back at once, in front.
void RamenerFenetreModale(QObject* objet)
{
    auto* fenetre = qobject_cast<QWidget*>(objet);
    if (!fenetre || !fenetre->isWindow() || !fenetre->isModal() || !fenetre->isVisible() ||
        !(fenetre->windowState() & Qt::WindowMinimized))
        return;
    fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
    fenetre->raise();
    fenetre->activateWindow();
}

// What an action found: the chart and its settings.
struct TAvantAction {
    TEtatTheme etat = TEtatTheme::Lire();
    TChoixTheme choix = TChoixTheme::Lire();
};
}  // namespace

void InscrireSauvegardeSecours(QObject* fenetre, std::function<std::string()> sauver)
{
    auto& liste = SauvegardesSecours();
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const TSauvegardeSecours& s) { return !s.fenetre; }),
                liste.end());
    liste.push_back({fenetre, std::move(sauver)});
}

void InstallerAutourDesActions(TAutourDesActions* autour)
{
    static QSignalSpyCallbackSet rappels{DebutSignal, nullptr, FinSignal, nullptr};
    if (autour && !AutourInstalle) qt_register_signal_spy_callbacks(&rappels);
    if (!autour && AutourInstalle) qt_register_signal_spy_callbacks(nullptr);
    AutourInstalle = autour;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ApplicationProgramme = this;
    FilInterface = true;
}

TApplication::~TApplication()
{
    FilInterface = false;
    ApplicationProgramme = nullptr;
}

bool FilDesFenetres()
{
    return FilInterface && ApplicationProgramme && QCoreApplication::instance() == ApplicationProgramme;
}

// What an action lets through is caught here: the chart, its settings and the library's flags are
// put back as the action found them, a timer that failed is stopped, and one French box says what
// failed once the event has returned (see BoitesEchecEnAttente).
bool TApplication::notify(QObject* destinataire, QEvent* e)
{
    if (!FilInterface) return QApplication::notify(destinataire, e);
    const TGestionnaireNeuf neuf;
    // Everything this does may fail (the chart's copy is an allocation): nothing before the guard
    // but the library's flags, a number.
    std::optional<TAvantAction> avant;
    const int32_t drapeauxAvant = DrapeauxSwe;
    bool action = false;
    // True from the moment the toolkit's own work on the event begins: a failure before it (the
    // loan, the chart's copy) has left nothing of the toolkit's halfway, even inside a paint.
    bool boiteAOutils = false;
    // An event delivered inside another's handler (a paint or a resize an action causes, an event
    // loop it runs) may be reached on a loan already open, which its failure does not end: the
    // chart is kept as it found it whatever its kind.
    const struct TEnCours {
        explicit TEnCours(bool peinture) : peinture_(peinture)
        {
            ++EvenementsEnCours;
            if (peinture_) ++PeinturesEnCours;
        }
        ~TEnCours()
        {
            --EvenementsEnCours;
            if (peinture_) --PeinturesEnCours;
        }
        bool peinture_;
    } enCours(EvenementPeinture(e->type()));
    try {
        if (AutourInstalle && AutourInstalle->Retenir(destinataire, e)) return true;
        action = EvenementAction(e->type()) || EvenementsEnCours > 1;
        const struct TFenetreAction {
            explicit TFenetreAction(QObject* objet, bool empiler) : empiler_(empiler)
            {
                if (empiler_) FenetresDesActions().emplace_back(FenetreDeLObjet(objet));
            }
            ~TFenetreAction()
            {
                if (empiler_) FenetresDesActions().pop_back();
            }
            bool empiler_;
        } fenetreAction(destinataire, EvenementAction(e->type()));
        const TAutourEvenement autour(destinataire);
        // Taken once the event's loan has begun, which leaves the tables as they were unless it
        // lends a chart: then its own copy of what they held puts them back, and is the only one
        // (a mouse move on a window, delivered inside its window's event, copied them twice).
        if (action && !autour.RemetCeQuIlATrouve()) avant.emplace();
        boiteAOutils = true;
        const bool recu = QApplication::notify(destinataire, e);
        boiteAOutils = false;
        if (e->type() == QEvent::WindowStateChange) RamenerFenetreModale(destinataire);
        return recu;
    } catch (...) {
        const std::exception_ptr echec = std::current_exception();
        if (boiteAOutils && PeinturesEnCours > 0 && EchecAllocation(echec)) TerminerSurEchecPeinture();
        // Nothing leaves this either: what putting things back may allocate can fail too.
        try {
            // The loans of the action are ended already (see TAutourEvenement): what remains is
            // what the action found outside any of them.
            if (avant) {
                avant->etat.Remettre();
                avant->choix.Remettre();
            }
            if (action) DrapeauxSwe = drapeauxAvant;
            OublierErreursEphemeride();
            // A timer that failed would fail again at its next tick, box after box: it stops.
            if (e->type() == QEvent::Timer) {
                if (auto* minuterie = qobject_cast<QTimer*>(destinataire))
                    minuterie->stop();
                else
                    destinataire->killTimer(static_cast<QTimerEvent*>(e)->timerId());
            }
        } catch (...) {
            // The box still says what failed first.
        }
        // A paint met inside another event (an action that repaints its window) that failed for
        // want of memory before the toolkit painted anything (the chart's copy its delivery takes)
        // is put off: the window asks for it again and is painted whole once the action has
        // returned. The action it met goes on, whole: no box tells of it as abandoned.
        if (!boiteAOutils && EvenementsEnCours > 1 && EvenementPeinture(e->type()) && EchecAllocation(echec)) {
            try {
                if (destinataire->isWidgetType()) static_cast<QWidget*>(destinataire)->update();
                else if (auto* fenetre = qobject_cast<QWindow*>(destinataire)) fenetre->requestUpdate();
            } catch (...) {
                // Nothing more to ask: the next paint the window gets draws it whole.
            }
            return true;
        }
        // Inside an action that watches what it causes, the action fails with it, in its box.
        if (TEchecsImbriques::Interieur()) {
            TEchecsImbriques::Interieur()->Garder(echec);
            return false;
        }
        AnnoncerEchecAction(echec);
        return false;
    }
}

namespace {
TEchecsImbriques* EchecsImbriquesInterieur = nullptr;
}  // namespace

TEchecsImbriques::TEchecsImbriques() : dehors_(EchecsImbriquesInterieur), exceptions_(std::uncaught_exceptions())
{
    EchecsImbriquesInterieur = this;
}

TEchecsImbriques::~TEchecsImbriques()
{
    EchecsImbriquesInterieur = dehors_;
    // A failure the action never asked for is told as any other, unless the action is failing
    // itself: its own box says it.
    if (echec_ && std::uncaught_exceptions() == exceptions_) AnnoncerEchecAction(echec_);
}

TEchecsImbriques* TEchecsImbriques::Interieur() { return EchecsImbriquesInterieur; }

void TEchecsImbriques::Garder(std::exception_ptr echec)
{
    if (!echec_) echec_ = std::move(echec);
}

void TEchecsImbriques::Relancer()
{
    if (!echec_) return;
    std::exception_ptr echec = std::exchange(echec_, nullptr);
    std::rethrow_exception(echec);
}

QWidget* FenetreDeLAction()
{
    const auto& pile = FenetresDesActions();
    for (auto i = pile.rbegin(); i != pile.rend(); ++i)
        if (*i && (*i)->isVisible()) return i->data();
    return nullptr;
}

void AppelerPlusTard(QObject* contexte, int ms, std::function<void()> appel)
{
    if (!contexte) return;
    auto* minuterie = new QTimer(contexte);
    minuterie->setSingleShot(true);
    QObject::connect(minuterie, &QTimer::timeout, contexte, [minuterie, appel = std::move(appel)] {
        minuterie->deleteLater();
        appel();
    });
    minuterie->start(ms);
}
