// The start of a test of the real main window: the state of a fresh run, no answer waiting, and a
// scratch program folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/GardeTheme.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "support/DossierEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ActiverTheme.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Returns the scratch folder, now the program folder; `avant` keeps the previous one.
inline std::filesystem::path PreparerPrincipaleEssai(const std::string& prefixe, std::string& avant)
{
    ReinitialiserEtat();
    EffacerMessagesEnregistres();
    PreparerReponses({});
    PreparerSaisies({});
    AnnulerTerminaison();
    const std::filesystem::path dossier = NouveauDossierProgrammeEssai(prefixe);
    avant = RepertoireProgramme;
    RepertoireProgramme = dossier.string() + "/";
    return dossier;
}

// The end of such a test: the previous program folder back, the scratch one removed, no answer,
// message or pending end left for the next test.
inline void TerminerPrincipaleEssai(const std::filesystem::path& dossier, const std::string& avant)
{
    RepertoireProgramme = avant;
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dossier);
    AnnulerTerminaison();
    EffacerMessagesEnregistres();
    PreparerReponses({});
}

// A chart window on `fiche` computed as the program computes a natal chart, every other chart
// window of `f` closed first.
inline QWidget* OuvrirThemeEssai(TMainForm& f, const TFicheClient& fiche)
{
    f.ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FicheCourante = fiche;
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    return f.CreerFenetreTheme();
}

// A chart window on `fiche` as OuvrirThemeEssai opens it, then made the active one as a click on it
// makes it; nullptr when none opened.
inline TFormAffSmpl* OuvrirThemeActifEssai(TMainForm& f, const TFicheClient& fiche)
{
    auto* theme = qobject_cast<TFormAffSmpl*>(OuvrirThemeEssai(f, fiche));
    if (!theme) return nullptr;
    f.ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(theme));
    RevenirSurFenetreTheme(theme);
    return theme;
}

// The window of class T the main menu's item `gestionnaire` opens over an active chart window on
// `fiche`; nullptr when the item is missing or greyed, or opens none.
template <class T>
T* OuvrirParMenuSurThemeEssai(TMainForm& f, const TFicheClient& fiche, const char* gestionnaire)
{
    if (!OuvrirThemeActifEssai(f, fiche)) return nullptr;
    QAction* a = f.Action(gestionnaire);
    if (!a || !a->isEnabled()) return nullptr;
    return FenetreOuvertePar<T>([a] { a->trigger(); });
}

// The main window made as the program makes it on the program folder the test prepared, and sized
// 1366 x 768; the chart windows it opens made in its frame, help pages swallowed; `depart` the
// windows already there. False when the main window refuses to start.
inline bool DemarrerPrincipaleEssai(std::unique_ptr<TMainForm>& f, std::set<QWidget*>& depart)
{
    InstallerOuvreurAide([](const QUrl&) { return true; });
    InstallerFabriqueFenetre(FenetreTheme::Theme, [] {
        CreerFenetreEnregistree("TFormAffSmpl", MainForm ? MainForm->ZoneMdi() : nullptr);
    });
    f = std::make_unique<TMainForm>();
    if (!f->FormCreate()) return false;
    f->resize(1366, 768);
    for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
    return true;
}

// The main window of a sweep over every window, as a user has it: help pages and text inputs
// answered, a modal window (a dialog run to its end, a file chooser, a tool button's menu)
// answered "Annuler" by `modales`, chart windows made by the registry; `depart` holds the
// top-level windows there before any technique opens. Given, `lire` reads each modal window as
// the user sees it before it is answered.
inline void PreparerBalayageFenetres(std::unique_ptr<TMainForm>& f, QTimer& modales, std::set<QWidget*>& depart,
                                     std::function<void(QWidget&)> lire = {})
{
    QObject::connect(&modales, &QTimer::timeout, [lire] {
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (lire) lire(*m);
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        }
    });
    modales.start(20);
    ASSERT_TRUE(DemarrerPrincipaleEssai(f, depart));
    InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
}

// Every top-level window opened since `depart` closed, and one that refuses to close (it asks
// whether to keep its changes) freed all the same; the chart windows of the main window stay.
inline void FermerFenetresAjoutees(const std::set<QWidget*>& depart)
{
    for (int passe = 0; passe < 3; ++passe) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!depart.count(w) && w->isVisible() && !qobject_cast<QMdiSubWindow*>(w)) {
            w->hide();
            w->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The end of such a sweep: the answers and the main window gone, every window it left closed.
inline void TerminerBalayageFenetres(std::unique_ptr<TMainForm>& f, QTimer& modales, const std::set<QWidget*>& depart)
{
    modales.stop();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!depart.count(w)) w->close();
    f.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallerSaisieTexte(nullptr);
    InstallerOuvreurAide(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
}

// The fixture of a sweep over the windows: a program folder of the test's own holding, when given,
// the chart file "Essai.thz" of `fiches`, the pages printed to "page.pdf" there, and the main
// window started as PreparerBalayageFenetres starts it (what the fixture puts in the folder or the
// environment first, in AvantPrincipale; what it puts back once the main window is gone, in
// ApresPrincipale); everything given back after.
class TBalayageFenetresEssai : public ::testing::Test {
protected:
    explicit TBalayageFenetresEssai(std::string prefixe, std::vector<TFicheClient> fiches = {})
        : prefixe_(std::move(prefixe)), fiches_(std::move(fiches))
    {
    }
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai(prefixe_, avant);
        if (!fiches_.empty()) {
            ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), fiches_));
        }
        qputenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").string().c_str());
        AvantPrincipale();
        if (HasFatalFailure()) return;
        PreparerBalayageFenetres(f, modales, depart, LectureModales());
    }
    void TearDown() override
    {
        TerminerBalayageFenetres(f, modales, depart);
        ApresPrincipale();
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
    }
    virtual void AvantPrincipale() {}
    virtual void ApresPrincipale() {}

    // The windows a user sees opened since `connues`, as FenetresOuvertesDepuis finds them.
    static std::vector<QWidget*> NouvellesFenetres(const std::set<QWidget*>& connues)
    {
        std::vector<QWidget*> nouvelles;
        for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues))
            if (w) nouvelles.push_back(w);
        return nouvelles;
    }
    // Everything closed but the main window and the natal chart's window (`rouvrir` opens it
    // again, into `natal`, when a step closed it), the settings read again, the natal chart's
    // tables put back and its window the active one.
    void RevenirAuNatal(const std::function<void()>& rouvrir)
    {
        FermerFenetresAjoutees(depart);
        const QList<QMdiSubWindow*> ouvertes = f->ZoneMdi()->subWindowList();
        if (!ouvertes.contains(natal)) {
            rouvrir();
        } else {
            for (QMdiSubWindow* s : ouvertes)
                if (s != natal) s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ChargerOptions();
        etatNatal.Remettre();
        f->ZoneMdi()->setActiveSubWindow(natal);
    }
    // What reads each modal window before it is answered (nothing by default).
    virtual std::function<void(QWidget&)> LectureModales() { return {}; }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
    // The natal chart's window of a sweep and its chart's tables as it opened.
    QMdiSubWindow* natal = nullptr;
    TEtatTheme etatNatal;

private:
    std::string prefixe_;
    std::vector<TFicheClient> fiches_;
};

// The event loop turned once, as between two user actions.
inline void TournerBoucleEssai()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The first menu command that names `classe` given, as its menu item gives it; false when no command
// names it.
inline bool ExecuterCommandeDeClasse(THoteCommandes& hote, const std::string& classe)
{
    for (const TCommandeMenu& c : TableCommandes())
        if (c.classe == classe) {
            ExecuterGestionnaire(c.gestionnaire, hote);
            return true;
        }
    return false;
}

// The window of `classe` its menu command opens on the active chart, as the user opens it (the
// first command that names the class), the event loop turned once after; nullptr when it opens none.
inline QWidget* OuvrirParSaCommande(THoteCommandes& hote, const std::string& classe)
{
    std::set<QWidget*> avantOuverture = FenetresConnues();
    ExecuterCommandeDeClasse(hote, classe);
    TournerBoucleEssai();
    EffacerMessagesEnregistres();
    return PremiereFenetreOuverteDepuis(avantOuverture);
}

// A chart window on `fiche`, computed as the program computes a natal chart and made the active
// one, as a user opens a client's chart: alone (every window added since `depart` closed first)
// or beside the windows open (a second client's chart); no message left.
inline QWidget* ActiverThemeEssai(TMainForm& f, const TFicheClient& fiche, bool seul, const std::set<QWidget*>& depart)
{
    QWidget* w = nullptr;
    if (seul) {
        FermerFenetresAjoutees(depart);
        w = OuvrirThemeEssai(f, fiche);
    } else {
        FicheCourante = fiche;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        w = f.CreerFenetreTheme();
    }
    if (w) f.ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(w));
    TournerBoucleEssai();
    EffacerMessagesEnregistres();
    return w;
}

// The program as a user starts it on a laptop: the main window made and sized 1366 x 768, the
// chart windows it opens made in its frame, pages printed into the scratch folder's "page.pdf",
// help pages swallowed; `depart` the windows already there. False when the main window refuses to
// start.
inline bool OuvrirPrincipaleBureau(const std::string& prefixe, std::unique_ptr<TMainForm>& f,
                                   std::filesystem::path& dossier, std::string& avant, std::set<QWidget*>& depart)
{
    dossier = PreparerPrincipaleEssai(prefixe, avant);
    qputenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").string().c_str());
    return DemarrerPrincipaleEssai(f, depart);
}

// Its end: every window it opened closed, the main window gone, the hooks, answers and program
// folder as they were.
inline void FermerPrincipaleBureau(std::unique_ptr<TMainForm>& f, const std::filesystem::path& dossier,
                                   const std::string& avant, const std::set<QWidget*>& depart)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!depart.count(w)) w->close();
    f.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
    InstallerOuvreurAide(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
    PreparerReponses({});
    TerminerPrincipaleEssai(dossier, avant);
}
