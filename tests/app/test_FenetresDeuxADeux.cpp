// Two windows of one kind open at once, as an astrologer keeps two clients' charts: every
// registered window, opened on one natal chart, then a second of its class opened on another
// chart, the second's computing buttons pressed, then the first's: the first window shows what it
// shows when it is the only one open (its grids' cells, its captions, its fields, its title).
// A window's own values kept by its file or by the program, written by the last window created or
// the last button pressed, show here.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/RepondeurModales.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient PremierDeuxADeux = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "2.20", "0", ""};
const TFicheClient SecondDeuxADeux = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "5.24", "0", ""};

// The classes whose first window still shows the second's, with what differs: a list that may only
// shrink (an entry that shows its own fails the sweep).
const std::map<std::string, std::string> EnCoursDeCorrection = {
    // A second window of the class closes or takes over the first (a flag or the class's window
    // pointer makes it one per program).
    {"TFormQuickEphem", "closes itself as soon as another window becomes active (its deactivation closes it), so the "
                        "first is closed when the second opens; it also saves and restores the chart's slow planets "
                        "through the program's Positions, one window at a time"},
    {"TFormRelocPlani", "the second opening reuses the first window (FormRelocPlani)"},
};

// Classes whose command, answered as a user answers it, leaves no window of theirs open to compare:
// a dialog run to its end (what it opens is another class's window, swept under that class).
const char* const DialogueAuBout = "a dialog run to its end by its command; the window it opens is swept under its own class";
const std::map<std::string, std::string> SansFenetreDeuxADeux = {
    {"TFormCarte", DialogueAuBout},       {"TFormEnterData", DialogueAuBout}, {"TFormHoraire", DialogueAuBout},
    {"TFormHoraire2", DialogueAuBout},    {"TFormPrTert", DialogueAuBout},    {"TFormRetoursPhaseLune", DialogueAuBout},
    {"TFormSynastry", "opened by the core once a synastry's second chart is chosen in the chart list; the sweep's answers choose none (not swept yet)"},
    {"TFormTransit", DialogueAuBout},
};

// The buttons a user presses to compute: not those that leave, print, ask for a file or write.
bool BoutonCalculDeuxADeux(const QAbstractButton* b)
{
    QString t = b->text().toLower();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.isEmpty() || t == QStringLiteral("ok") || t == QStringLiteral("x")) return false;
    for (const char* mot : {"fermer", "quitter", "aide", "imprim", "export", "enregistr", "sauv", "supprim", "effacer",
                            "annuler", "fichier", "parcourir", "sortir", "backup", "restaur", "renommer", "détruire",
                            "vider", "copier", "seul", "carte", "graph"})
        if (t.contains(QString::fromUtf8(mot))) return false;
    return true;
}

// What a window shows, as lines: its title, its captions, fields and grids' cells.
std::vector<QString> TexteDeuxADeux(QWidget* w)
{
    std::vector<QString> l = {QStringLiteral("titre ") + w->windowTitle()};
    for (QLabel* e : w->findChildren<QLabel*>())
        if (e->isVisibleTo(w)) l.push_back(QStringLiteral("étiquette ") + e->text());
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w)) l.push_back(QStringLiteral("champ ") + e->text());
    for (QAbstractSpinBox* e : w->findChildren<QAbstractSpinBox*>())
        if (e->isVisibleTo(w)) l.push_back(QStringLiteral("nombre ") + e->text());
    for (TKStringGrid* g : w->findChildren<TKStringGrid*>()) {
        if (!g->isVisibleTo(w)) continue;
        for (int r = 0; r < g->RowCount(); ++r) {
            QString ligne = QStringLiteral("grille ");
            for (int c = 0; c < g->Columns().Count(); ++c) {
                try {
                    ligne += g->Cells(c, r) + QLatin1Char('|');
                } catch (const std::exception&) {
                    break;
                }
            }
            l.push_back(ligne);
        }
    }
    return l;
}

class FenetresDeuxADeux : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("deux-a-deux", avant);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {PremierDeuxADeux, SecondDeuxADeux}));
        qputenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").string().c_str());
        PreparerBalayageFenetres(f, modales, depart);
        // Dialogs are answered as a user answers them, "OK" on what they propose.
        modales.stop();
        repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        TerminerBalayageFenetres(f, modales, depart);
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
    }

    // A chart window on `fiche`, the active one, others left open unless `seul`.
    void Theme(const TFicheClient& fiche, bool seul)
    {
        if (seul) FermerFenetresAjoutees(depart);
        QWidget* w = nullptr;
        if (seul) {
            w = OuvrirThemeEssai(*f, fiche);
        } else {
            FicheCourante = fiche;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            w = f->CreerFenetreTheme();
        }
        ASSERT_NE(w, nullptr);
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(w));
        Boucler();
        EffacerMessagesEnregistres();
        PreparerReponses({});
    }

    static void Boucler()
    {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // The windows `classe` opens, as the user opens it: through its menu command where it has one.
    std::vector<QPointer<QWidget>> Ouvrir(const std::string& classe)
    {
        std::set<QWidget*> avantOuverture;
        for (QWidget* w : QApplication::topLevelWidgets()) avantOuverture.insert(w);
        bool commande = false;
        for (const TCommandeMenu& c : TableCommandes())
            if (c.classe == classe) {
                ExecuterGestionnaire(c.gestionnaire, f->Hote());
                commande = true;
                break;
            }
        if (!commande) CreerFenetreEnregistree(classe, f.get());
        // A window shown modally stays until its user closes it: it is what is compared, not a
        // dialog to answer, spared before any event loop lets the answerer's tick fall.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!avantOuverture.count(w) && w->isVisible()) repondeur->Epargner(w);
        Boucler();
        std::vector<QPointer<QWidget>> nouvelles;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!avantOuverture.count(w) && w->isVisible() && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip && !qobject_cast<QMdiSubWindow*>(w))
                nouvelles.emplace_back(w);
        return nouvelles;
    }

    // Each computing button of the windows, once, through the event loop.
    void Presser(const std::vector<QPointer<QWidget>>& fenetres)
    {
        for (const QPointer<QWidget>& fenetre : fenetres) {
            if (!fenetre) continue;
            std::vector<QPointer<QAbstractButton>> boutons;
            for (QPushButton* b : fenetre->findChildren<QPushButton*>())
                if (b->isVisibleTo(fenetre) && b->isEnabled() && BoutonCalculDeuxADeux(b)) boutons.emplace_back(b);
            for (const QPointer<QAbstractButton>& b : boutons) {
                if (!fenetre || !b || !b->isEnabled() || !b->isVisibleTo(fenetre)) continue;
                QTimer::singleShot(0, b, [b] {
                    b->click();
                    QCoreApplication::exit(0);
                });
                QCoreApplication::exec();
                EffacerMessagesEnregistres();
            }
        }
    }

    static std::vector<QString> Texte(const std::vector<QPointer<QWidget>>& fenetres)
    {
        std::vector<QString> l;
        for (const QPointer<QWidget>& w : fenetres) {
            if (!w) {
                l.push_back(QStringLiteral("(fermée)"));
                continue;
            }
            const std::vector<QString> t = TexteDeuxADeux(w);
            l.insert(l.end(), t.begin(), t.end());
        }
        return l;
    }

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<TRepondeurModales> repondeur;
    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
};

TEST_F(FenetresDeuxADeux, TheFirstOfTwoWindowsOfAClassShowsWhatItShowsAlone)
{
    std::map<std::string, std::string> differentes;
    std::vector<std::string> sansFenetre;
    const char* seule = std::getenv("VESPRA_DEUX_FENETRE");  // one class, when looking into it
    const std::clock_t debutTout = std::clock();
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl" || (seule && classe != seule)) continue;
        SCOPED_TRACE(classe);
        const std::clock_t debut = std::clock();
        Theme(PremierDeuxADeux, true);
        std::vector<QPointer<QWidget>> a = Ouvrir(classe);
        if (a.empty()) {
            sansFenetre.push_back(classe);
            continue;
        }
        Presser(a);
        const std::vector<QString> seul = Texte(a);

        Theme(PremierDeuxADeux, true);
        a = Ouvrir(classe);
        Theme(SecondDeuxADeux, false);
        const std::vector<QPointer<QWidget>> b = Ouvrir(classe);
        Presser(b);
        Presser(a);
        const std::vector<QString> deux = Texte(a);
        if (deux != seul) {
            size_t i = 0;
            while (i < seul.size() && i < deux.size() && seul[i] == deux[i]) ++i;
            differentes[classe] = "shows \"" + (i < deux.size() ? deux[i].toStdString() : "") + "\" where alone \"" +
                                  (i < seul.size() ? seul[i].toStdString() : "") + "\"";
        }
        FermerFenetresAjoutees(depart);
        const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
        if (secondes > 1.0) std::printf("[ lent ] %s: %.1f s CPU\n", classe.c_str(), secondes);
    }
    std::printf("[ deux à deux ] %.1f s CPU\n", static_cast<double>(std::clock() - debutTout) / CLOCKS_PER_SEC);
    std::string liste;
    for (const auto& [classe, ecart] : differentes)
        if (!EnCoursDeCorrection.count(classe)) liste += "\n  " + classe + ": " + ecart;
    EXPECT_TRUE(liste.empty()) << liste;
    if (!seule) {
        for (const auto& [classe, raison] : EnCoursDeCorrection) {
            EXPECT_TRUE(differentes.count(classe)) << classe << " shows its own now: take it off the list";
        }
    }
    if (!seule) {
        std::vector<std::string> attendues;
        for (const auto& [classe, raison] : SansFenetreDeuxADeux) attendues.push_back(classe);
        EXPECT_EQ(sansFenetre, attendues) << "classes that open no window to compare, each listed with its reason";
    }
}

}  // namespace
