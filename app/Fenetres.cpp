#include "Fenetres.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <memory>
#include <map>
#include <stdexcept>
#include <utility>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "core/ConstructionFenetre.h"
#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/RegistresLarges.h"
#include "core/Messages.h"
#include "platform/Aide.h"
#include "platform/Application.h"
#include "platform/Avancement.h"
#include "platform/Bureau.h"
#include "platform/Dialogues.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>

namespace {
std::map<std::string, TFabriqueFenetreOuverte>& Fabriques()
{
    static std::map<std::string, TFabriqueFenetreOuverte> fabriques;
    return fabriques;
}

// Where each class was first registered, kept apart from the factories: a class taken out and
// replaced by a stand-in (tests) keeps its unit.
std::map<std::string, std::string>& FichiersFenetres()
{
    static std::map<std::string, std::string> fichiers;
    return fichiers;
}

// Each window's own chart: what it computed, with the settings it computed and draws it with. A
// window holds it from its creation to its destruction; the shared tables hold it only while one
// of its actions runs.
struct TThemeFenetre {
    TEtatTheme etat;
    // The program's settings as its last action read them, and its own values; `propres`, the
    // program's settings it chose for its own chart (which stay its own), the others being read
    // again from the program's at each of its actions.
    TChoixTheme choix;
    TChoixTheme::TChamps propres = 0;
    QPointer<QWidget> fenetre;
    // A close or a deletion asked for while one of its actions ran: done once the outermost one
    // has returned.
    bool fermer = false, detruire = false;
};
std::map<const QObject*, std::shared_ptr<TThemeFenetre>>& ThemesFenetres()
{
    static std::map<const QObject*, std::shared_ptr<TThemeFenetre>> themes;
    return themes;
}

// A chart lent to the shared tables, innermost last: a window's chart during one of its actions
// (`theme` its window's), the program's chart during an action of the chart windows, the main
// window or their dialogs met inside a window's action (`programme`), or the chart a window being
// created computes (`creation`). `rendu` is what the tables held before, put back at the end. The
// outermost entry's `rendu` is the program's chart: the chart windows' chart, which the tables
// hold between two actions.
struct TPret {
    enum class Genre { Fenetre, Programme, Creation, Commande, Reprise };
    // What the tables hold is read straight into the loan (no copy of a copy), unless they hold
    // the lent chart already (`enPlace`).
    TPret(Genre g, std::shared_ptr<TThemeFenetre> t, bool enPlace)
        : genre(g),
          theme(std::move(t)),
          rendu(enPlace ? TEtatTheme() : TEtatTheme::Lire()),
          choixRendus(enPlace ? TChoixTheme() : TChoixTheme::Lire()),
          renduEstTheme(enPlace)
    {
    }
    Genre genre;
    std::shared_ptr<TThemeFenetre> theme;
    TEtatTheme rendu;
    TChoixTheme choixRendus;
    // The tables held the lent chart already when the loan began: `rendu` is the window's chart
    // as the loan found it, which its window keeps unchanged until the loan ends, and nothing was
    // copied.
    bool renduEstTheme = false;
    // One of the window's actions (false: a test's loan that lasts while the window is shown).
    bool action = true;
    int profondeur = 1;
    uint64_t fenetresCreees = 0;  // windows created before it began
    // `Reprise`: a window lent further out, reached again inside its own action through a loan
    // begun since (another window's action that runs an event loop). Its chart as its action left
    // it so far is what that later loan, `dessus`, found in the tables, and what this one changes
    // goes back there.
    TPret* dessus = nullptr;
};

const TEtatTheme& EtatRendu(const TPret& pret) { return pret.renduEstTheme ? pret.theme->etat : pret.rendu; }
const TChoixTheme& ChoixRendus(const TPret& pret) { return pret.renduEstTheme ? pret.theme->choix : pret.choixRendus; }

// The program's settings: what the tables held before the outermost loan began, which is the
// program's chart with them (what they hold between two actions when none is open).
TChoixTheme ChoixDuProgramme();

// Before each of its actions a window reads the program's settings of the moment, but for those it
// chose for its own chart: an option changed since its last action reaches its next computation.
void LireLesReglages(TThemeFenetre& theme)
{
    theme.choix.Prendre(ChoixDuProgramme(), TChoixTheme::ReglagesDuProgramme() & ~theme.propres);
}

// What an action leaves in the settings the window was lent: the program's settings it changed are
// its own choice for its chart from then on.
void NoterLesChoix(TThemeFenetre& theme, const TChoixTheme& fait)
{
    theme.propres |= TChoixTheme::ReglagesDuProgramme() & fait.Differences(theme.choix);
}

// `rendu` as a value of its own, for a caller that changes it.
void DetacherRendu(TPret& pret)
{
    if (!pret.renduEstTheme) return;
    pret.rendu = pret.theme->etat;
    pret.choixRendus = pret.theme->choix;
    pret.renduEstTheme = false;
}
// Windows created through the registry so far.
uint64_t FenetresCreees = 0;
std::vector<std::unique_ptr<TPret>>& Prets()
{
    static std::vector<std::unique_ptr<TPret>> prets;
    return prets;
}

TChoixTheme ChoixDuProgramme() { return Prets().empty() ? TChoixTheme::Lire() : ChoixRendus(*Prets().front()); }

TPret* Preter(TPret::Genre genre, std::shared_ptr<TThemeFenetre> theme, TPret* dessus = nullptr)
{
    // Reached again inside its own action, a window goes on with the settings that action read.
    if (theme && genre != TPret::Genre::Reprise) LireLesReglages(*theme);
    // A loan that changes nothing costs nothing: a window on the chart the tables hold (most
    // often the program's) finds it in place, and neither it nor what the tables held is copied.
    const bool enPlace = genre != TPret::Genre::Reprise && theme && theme->etat.EnPlace() && theme->choix.EnPlace();
    auto pret = std::make_unique<TPret>(genre, std::move(theme), enPlace);
    pret->fenetresCreees = FenetresCreees;
    pret->dessus = dessus;
    if (pret->renduEstTheme) {
        // Nothing to put in place.
    } else if (genre == TPret::Genre::Reprise) {
        EtatRendu(*pret->dessus).Remettre();
        ChoixRendus(*pret->dessus).Remettre();
    } else if (pret->theme) {
        pret->theme->etat.Remettre();
        pret->theme->choix.Remettre();
    } else if (genre == TPret::Genre::Programme) {
        const TPret& dehors = *Prets().front();
        EtatRendu(dehors).Remettre();
        ChoixRendus(dehors).Remettre();
    }
    Prets().push_back(std::move(pret));
    return Prets().back().get();
}

// True while one of the window's actions runs (its loan is open, however deep).
bool EnAction(const TThemeFenetre& theme)
{
    for (const auto& p : Prets())
        if (p->theme.get() == &theme && p->action) return true;
    return false;
}

// The close or deletion of a window held while its actions ran.
void FermerApresAction(TThemeFenetre& theme)
{
    const bool fermer = std::exchange(theme.fermer, false), detruire = std::exchange(theme.detruire, false);
    const QPointer<QWidget> fenetre = theme.fenetre;
    if (!fenetre) return;
    if (fermer) {
        // An action that ended by an exception is still unwinding: the close waits for the
        // event loop.
        if (std::uncaught_exceptions() > 0)
            QMetaObject::invokeMethod(fenetre, [fenetre] { fenetre->close(); }, Qt::QueuedConnection);
        else
            fenetre->close();
    }
    if (detruire && fenetre) fenetre->deleteLater();
}

// The window keeps what its action left in the tables, unless the action ended by an exception.
void GarderCeQueLActionALaisse(TPret& pret, bool abandon)
{
    TThemeFenetre& t = *pret.theme;
    if (pret.renduEstTheme) {
        // The tables held the window's chart as the loan found it, and get it back.
        if (!t.etat.EnPlace()) {
            if (abandon) {
                t.etat.Remettre();
            } else {
                TEtatTheme fait = TEtatTheme::Lire();
                t.etat.Remettre();
                t.etat = std::move(fait);
            }
        }
        if (!t.choix.EnPlace()) {
            if (abandon) {
                t.choix.Remettre();
            } else {
                TChoixTheme fait = TChoixTheme::Lire();
                t.choix.Remettre();
                NoterLesChoix(t, fait);
                t.choix = std::move(fait);
            }
        }
        return;
    }
    if (!abandon) {
        if (!t.etat.EnPlace()) t.etat = TEtatTheme::Lire();
        if (!t.choix.EnPlace()) {
            TChoixTheme fait = TChoixTheme::Lire();
            NoterLesChoix(t, fait);
            t.choix = std::move(fait);
        }
    }
    pret.rendu.Remettre();
    pret.choixRendus.Remettre();
}

// The loan ends: the window keeps what its action left in the tables (the program its chart, when
// an action of the chart windows changed it), and the tables get back what they held before. An
// action that ended by an exception (`abandon`) leaves nothing: the window keeps the chart it had.
void Rendre(TPret* pret, bool abandon = false)
{
    auto& prets = Prets();
    auto it = std::find_if(prets.begin(), prets.end(), [pret](const auto& p) { return p.get() == pret; });
    if (it == prets.end() || --pret->profondeur > 0) return;
    const std::shared_ptr<TThemeFenetre> theme = pret->theme;
    if (pret->genre == TPret::Genre::Reprise) {
        // What it changed is part of its window's action so far: the loan begun since gives it
        // back to that action when it ends.
        TPret& dessus = *pret->dessus;
        if (!abandon && (!EtatRendu(dessus).EnPlace() || !ChoixRendus(dessus).EnPlace())) {
            DetacherRendu(dessus);
            dessus.rendu = TEtatTheme::Lire();
            dessus.choixRendus = TChoixTheme::Lire();
        }
        pret->rendu.Remettre();
        pret->choixRendus.Remettre();
    } else if (pret->theme) {
        GarderCeQueLActionALaisse(*pret, abandon);
    } else {
        if (abandon) {
            // What the action changed is dropped with the rest.
        } else if (pret->genre == TPret::Genre::Programme && it != prets.begin()) {
            // Most often the chart windows' action changed nothing of the program's chart.
            // A settings action has made its chart the program's as it drew it (ThemeAdopte)
            // and changed only the settings: the chart is not copied again once they are in force.
            TPret& dehors = *prets.front();
            const bool etat = EtatRendu(dehors).EnPlace();
            if (!etat || !ChoixRendus(dehors).EnPlace()) {
                DetacherRendu(dehors);
                if (!etat) dehors.rendu = TEtatTheme::Lire();
                dehors.choixRendus = TChoixTheme::Lire();
            }
        } else if (pret->genre == TPret::Genre::Commande && pret->fenetresCreees == FenetresCreees) {
            // A command that opens no window changes the program's settings (a menu item that
            // turns the Black Moon mean); one that opens a window chose them for that window's
            // chart.
            pret->choixRendus = TChoixTheme::Lire();
        }
        pret->rendu.Remettre();
        pret->choixRendus.Remettre();
    }
    prets.erase(it);
    if (theme && (theme->fermer || theme->detruire) && !EnAction(*theme)) FermerApresAction(*theme);
}

// By the meta-objects themselves: a class name compared at each level of each ancestor's class,
// for every event, cost the events' loans more than the rest of their work.
bool ActeSurLeThemeDuProgramme(const QObject* o)
{
    const QMetaObject* m = o->metaObject();
    return m->inherits(&TFormAffSmpl::staticMetaObject) || m->inherits(&TMainForm::staticMetaObject);
}

// Whose chart an object acts on: the registered window it belongs to, else the program's when it
// belongs to a chart window or to the main window (their dialogs included); nothing otherwise (a
// window being built, a message box), which acts on whatever chart the tables hold.
class TPretsThemes : public TAutourDesActions {
public:
    void* Entrer(QObject* objet) override
    {
        auto& themes = ThemesFenetres();
        auto& prets = Prets();
        if (themes.empty() && prets.empty()) return nullptr;
        std::shared_ptr<TThemeFenetre> theme;
        bool programme = false;
        for (QObject* o = objet; o; o = o->parent()) {
            auto it = themes.find(o);
            if (it != themes.end()) {
                theme = it->second;
                break;
            }
            if (ActeSurLeThemeDuProgramme(o)) {
                programme = true;
                break;
            }
            // A window being created is not yet known: what it receives while it is built (a
            // window manager's resize as it shows itself) acts on the chart it is computing, not
            // on the program's chart of the main window it belongs to.
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !prets.empty() &&
                prets.back()->genre == TPret::Genre::Creation)
                return nullptr;
        }
        if (theme) {
            if (!prets.empty() && prets.back()->theme == theme) {
                ++prets.back()->profondeur;
                return prets.back().get();
            }
            // Lent already further out, and reached again through an event loop a loan begun since
            // runs (another window's action inside its own): not lent again from the chart it kept
            // before its action began, but given its chart as its action left it so far.
            for (size_t i = prets.size(); i-- > 0;)
                if (prets[i]->theme == theme) {
                    // One of its actions still, or a test's loan held while it is shown, as that one.
                    const bool action = prets[i]->action;
                    TPret* reprise = Preter(TPret::Genre::Reprise, theme, prets[i + 1].get());
                    reprise->action = action;
                    return reprise;
                }
            return Preter(TPret::Genre::Fenetre, theme);
        }
        if (!programme || prets.empty()) return nullptr;
        if (prets.back()->genre == TPret::Genre::Programme) {
            ++prets.back()->profondeur;
            return prets.back().get();
        }
        return Preter(TPret::Genre::Programme, nullptr);
    }
    void Sortir(void* jeton, bool abandon) override { Rendre(static_cast<TPret*>(jeton), abandon); }
    // A loan begun by this entry (one reached again is deeper): ended by an exception, it puts back
    // what the tables held.
    bool RemetCeQuIlATrouve(void* jeton) const override { return static_cast<const TPret*>(jeton)->profondeur == 1; }

    // A window never goes while one of its actions runs: its close (the title bar's ×, Esc,
    // Alt+F4, close(), WA_DeleteOnClose) and its deletion (deleteLater) wait until the outermost
    // one has returned, and a search it runs is stopped as Esc stops it.
    bool Retenir(QObject* objet, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type != QEvent::Close && type != QEvent::DeferredDelete) return false;
        auto& themes = ThemesFenetres();
        auto it = themes.find(objet);
        if (it == themes.end() || !EnAction(*it->second)) return false;
        if (type == QEvent::Close) {
            it->second->fermer = true;
            e->ignore();
        } else {
            it->second->detruire = true;
        }
        TRechercheLongue::Arreter();
        return true;
    }
};

const bool pretsInstalles = [] {
    static TPretsThemes prets;
    InstallerAutourDesActions(&prets);
    return true;
}();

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
        // A window restored after being minimised gets its Show from the window system: it comes
        // back where the user left it, not placed anew.
        if (e->type() == QEvent::Show && !e->spontaneous() && objet->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objet);
            const Qt::WindowType type = w->windowType();
            // The main window places itself, as the user left it.
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !w->metaObject()->inherits(&TMainForm::staticMetaObject)) {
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

// The last window the registry created: the one a modal dialog opened while it ran.
QPointer<QWidget>& DerniereFenetreCreee()
{
    static QPointer<QWidget> derniere;
    return derniere;
}

const char* const ProprieteDialogueModal = "vespraDialogueModal";

// Runs a dialog the registry has recorded, under its own loan (its events find it registered);
// what it opened is returned, and the dialog freed.
QWidget* ExecuterDialogueModal(QDialog* dialogue)
{
    const QPointer<QWidget> avant = DerniereFenetreCreee();
    DerniereFenetreCreee() = nullptr;
    QPointer<QDialog> garde(dialogue);
    // Above every stay-on-top window open, not only the one that asked for it: the entry window a
    // chart list opens would stand under a second list.
    ExecuterAuPremierPlan(*dialogue);
    QPointer<QWidget> ouverte = DerniereFenetreCreee();
    DerniereFenetreCreee() = ouverte ? ouverte : avant;
    delete garde.data();
    return ouverte.data();
}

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
    TFabriqueFenetreOuverte f;
    if (fabrique)
        f = [fabrique = std::move(fabrique)](QWidget* proprietaire, const std::any&) { return fabrique(proprietaire); };
    return EnregistrerFenetre(classe, std::move(f), fichier);
}

bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreOuverte fabrique,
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
    if (it == Fabriques().end() || !it->second) return TFabriqueFenetreQt();
    return [f = it->second](QWidget* proprietaire) { return f(proprietaire, std::any()); };
}

TFabriqueFenetreOuverte FabriqueFenetreOuverte(const std::string& classe)
{
    auto it = Fabriques().find(classe);
    return it == Fabriques().end() ? TFabriqueFenetreOuverte() : it->second;
}

namespace {
// Outside the program's application object, or on another thread, nothing lends a window its
// chart: the registry refuses to open it rather than let it run on whatever the tables hold.
void ExigerApplicationProgramme(const std::string& classe)
{
    if (!FilDesFenetres())
        throw std::logic_error("La fenêtre " + classe +
                               " ne s'ouvre que dans l'application du programme (TApplication), sur le fil "
                               "de son interface : ailleurs, rien ne lui prêterait son thème.");
}
}  // namespace

QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire)
{
    return CreerFenetreEnregistree(classe, proprietaire, std::any());
}

QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire, const std::any& ouverture)
{
    ExigerApplicationProgramme(classe);
    auto it = Fabriques().find(classe);
    if (it == Fabriques().end() || !it->second) return nullptr;
    InstallerTenueBureau();
    // What a window computes as it opens runs on cleared wide registers, whatever the menu's
    // painting left in them (see core/RegistresLarges.h).
    LibererRegistresLarges();
    // The chart window's chart is the current chart: it finds nothing to put back.
    if (classe == "TFormAffSmpl") {
        QWidget* fenetre = it->second(proprietaire, ouverture);
        FermerParEchap(fenetre);
        if (fenetre) DerniereFenetreCreee() = fenetre;
        return fenetre;
    }
    // What the window computes as it is created is its own chart, kept apart from the tables.
    TPret* creation = Preter(TPret::Genre::Creation, nullptr);
    QWidget* fenetre = nullptr;
    const uint64_t erreurs = NombreErreursAffichees(), echecs = NbEchecsEphemeride;
    try {
        // A window is never left half built by an exception: what it computes as it opens from
        // an ephemeris file the library cannot read is only noted, and the window refused below.
        const TConstructionFenetre construction;
        fenetre = it->second(proprietaire, ouverture);
    } catch (...) {
        Rendre(creation);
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
    ++FenetresCreees;
    if (fenetre) {
        // A window shown again takes the chart it was shown on.
        auto& theme = ThemesFenetres()[fenetre];
        if (!theme) {
            theme = std::make_shared<TThemeFenetre>();
            theme->fenetre = fenetre;
            QObject::connect(fenetre, &QObject::destroyed, [fenetre] { ThemesFenetres().erase(fenetre); });
        }
        theme->etat = TEtatTheme::Lire();
        theme->choix = TChoixTheme::Lire();
        // What its command or its creation chose differently from the program's settings is its own.
        theme->propres = TChoixTheme::ReglagesDuProgramme() & theme->choix.Differences(ChoixDuProgramme());
    }
    Rendre(creation);
    if (fenetre) FermerParEchap(fenetre);
    if (fenetre) DerniereFenetreCreee() = fenetre;
    // A modal dialog runs only now that it is recorded with the chart its command prepared.
    if (auto* dialogue = qobject_cast<QDialog*>(fenetre); dialogue && dialogue->property(ProprieteDialogueModal).toBool())
        return ExecuterDialogueModal(dialogue);
    return fenetre;
}

QWidget* DialogueModal(QDialog* dialogue)
{
    if (dialogue) dialogue->setProperty(ProprieteDialogueModal, true);
    return dialogue;
}

void SurLeThemeDuProgramme(const std::function<void()>& action)
{
    if (Prets().empty()) {
        action();
        return;
    }
    TPret* pret = Preter(TPret::Genre::Programme, nullptr);
    try {
        action();
    } catch (...) {
        Rendre(pret, true);
        throw;
    }
    Rendre(pret);
}

TChoixTheme ChoixThemeDuProgramme() { return ChoixDuProgramme(); }

void ThemeAdopte()
{
    if (Prets().empty()) return;
    DetacherRendu(*Prets().front());
    Prets().front()->rendu = TEtatTheme::Lire();
}

const TEtatTheme* ThemeFenetre(const QWidget* fenetre)
{
    auto it = ThemesFenetres().find(fenetre);
    return it == ThemesFenetres().end() ? nullptr : &it->second->etat;
}

bool PreterThemeFenetre(const QWidget* fenetre)
{
    auto it = ThemesFenetres().find(fenetre);
    if (it == ThemesFenetres().end()) return false;
    LireLesReglages(*it->second);
    it->second->etat.Remettre();
    it->second->choix.Remettre();
    return true;
}

namespace {
// The end of a loan that lasts while its window is shown.
class TFinPretFenetre : public QObject {
public:
    TFinPretFenetre(QWidget* fenetre, TPret* pret) : QObject(fenetre), pret_(pret)
    {
        fenetre->installEventFilter(this);
    }
    ~TFinPretFenetre() override { Finir(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !e->spontaneous()) Finir();
        return false;
    }

private:
    void Finir()
    {
        if (!pret_) return;
        TPret* pret = pret_;
        pret_ = nullptr;
        Rendre(pret);
    }
    TPret* pret_;
};
}  // namespace

void PreterThemeJusquAuRetrait(QWidget* fenetre)
{
    ExigerApplicationProgramme(fenetre ? fenetre->metaObject()->className() : "?");
    auto it = ThemesFenetres().find(fenetre);
    if (it == ThemesFenetres().end()) return;
    TPret* pret = Preter(TPret::Genre::Fenetre, it->second);
    pret->action = false;
    new TFinPretFenetre(fenetre, pret);
}

bool ActionEnCours(const QWidget* fenetre)
{
    auto it = ThemesFenetres().find(fenetre);
    return it != ThemesFenetres().end() && EnAction(*it->second);
}

size_t PretsOuverts() { return Prets().size(); }

TCommandeFenetres::TCommandeFenetres()
    : pret_(Preter(TPret::Genre::Commande, nullptr)), exceptions_(std::uncaught_exceptions())
{
}

TCommandeFenetres::~TCommandeFenetres() { Rendre(static_cast<TPret*>(pret_), std::uncaught_exceptions() > exceptions_); }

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

