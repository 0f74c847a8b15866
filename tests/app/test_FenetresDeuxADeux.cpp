// Two windows of one kind open at once, as an astrologer keeps two clients' charts, or one chart
// at two years: every registered window opened on one natal chart, a second of its class on
// another chart and, where the window has an input (a year, a date, a place), a third on the first
// chart with that input changed; their computing buttons pressed in turn, the last opened first;
// then each one's text and printed page read. Each shows and prints what it shows and prints when
// it is the only one open (its grids' cells, its captions, its fields, its title, its page's
// texts). A window's own values kept by its file or by the program, written by the last window
// created, the last button pressed or the last page printed, show here. A window that closes
// itself when another becomes active is compared as it stands before the next one opens. The
// synastry is opened on each chart with the other as its second, chosen in the chart list.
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
#include "data/Dataload.h"
#include "techniques/synastry/Synastry.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/RepondeurModales.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient PremierDeuxADeux = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "2.20", "0", ""};
const TFicheClient SecondDeuxADeux = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "5.24", "0", ""};

// The classes whose windows still show or print another's, with what differs and its cause: a
// list that may only shrink (an entry that shows its own fails the sweep).
const std::map<std::string, std::string> EnCoursDeCorrection = {};

// Classes whose command, answered as a user answers it, leaves no window of theirs open to compare.
// A technique window its command runs modally is compared inside its own loop, the next one
// opened from there.
const std::map<std::string, std::string> SansFenetreDeuxADeux = {
    {"TFormRetoursPhaseLune", "its command asks its choices in a plain dialog, answered and run to its end; the "
                              "windows it opens are swept under their own classes"},
};

QString TexteBoutonDeuxADeux(const QString& texte)
{
    QString t = texte.toLower();
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

// The buttons a user presses to compute: not those that leave, print, ask for a file or write
// (the atlas' "Exit", the settings' "Appliquer", which writes them and closes the window: a window
// closed by its own button would be read before its deletion alone and after it beside another).
bool BoutonCalculDeuxADeux(const QAbstractButton* b)
{
    const QString t = TexteBoutonDeuxADeux(b->text());
    if (t.isEmpty() || t == QStringLiteral("ok") || t == QStringLiteral("x")) return false;
    for (const char* mot : {"fermer", "quitter", "exit", "aide", "imprim", "export", "enregistr", "sauv", "appliquer",
                            "supprim", "effacer", "annuler", "fichier", "parcourir", "sortir", "backup", "restaur",
                            "renommer", "détruire", "vider", "copier", "seul", "carte", "graph"})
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

// The first page a print command draws, its later pages left out: one page says what the window
// prints, at the cost of one.
class TPremierePageDeuxADeux : public TCanvasEnregistreur {
public:
    using TCanvasEnregistreur::TCanvasEnregistreur;

protected:
    void Tracer(const TTrace& t) override
    {
        if (Printer().PageNumber() <= 1) TCanvasEnregistreur::Tracer(t);
    }
};

// A window's input changed as a user changes it: the first year or date it shows one year on, or
// else the first place's latitude one degree north. What was changed, or empty when the window
// has no such input.
QString ChangerSaisieDeuxADeux(QWidget* w)
{
    for (QDateTimeEdit* e : w->findChildren<QDateTimeEdit*>())
        if (e->isVisibleTo(w) && e->isEnabled() && !e->isReadOnly()) {
            e->setDateTime(e->dateTime().addYears(1));
            return QStringLiteral("date ") + e->text();
        }
    static const QRegularExpression date(QStringLiteral("^(\\d\\d[/.]\\d\\d[/.])(\\d{4})$"));
    static const QRegularExpression annee(QStringLiteral("^(\\d{4})$"));
    static const QRegularExpression lieu(QStringLiteral("^(\\d{1,2})([NSns]\\d\\d.*)$"));
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(w) || !e->isEnabled() || e->isReadOnly()) continue;
        const QString t = e->text().trimmed();
        if (const QRegularExpressionMatch m = date.match(t); m.hasMatch()) {
            e->setText(m.captured(1) + QString::number(m.captured(2).toInt() + 1));
            return QStringLiteral("date ") + e->text();
        }
        if (const QRegularExpressionMatch m = annee.match(t); m.hasMatch()) {
            e->setText(QString::number(m.captured(1).toInt() + 1));
            return QStringLiteral("année ") + e->text();
        }
    }
    for (QSpinBox* e : w->findChildren<QSpinBox*>())
        if (e->isVisibleTo(w) && e->isEnabled() && !e->isReadOnly() && e->minimum() >= 1000 && e->maximum() <= 9999) {
            e->setValue(e->value() < e->maximum() ? e->value() + 1 : e->value() - 1);
            return QStringLiteral("année ") + e->text();
        }
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(w) || !e->isEnabled() || e->isReadOnly()) continue;
        if (const QRegularExpressionMatch m = lieu.match(e->text().trimmed()); m.hasMatch()) {
            e->setText(QString::number(m.captured(1).toInt() + 1) + m.captured(2));
            return QStringLiteral("lieu ") + e->text();
        }
    }
    return {};
}

// One window of the sweep: the chart it opens on and whether its input is changed.
struct TCasDeuxADeux {
    const TFicheClient* fiche;
    bool autreSaisie;
    const char* nom;
};
const TCasDeuxADeux CasDeuxADeux[3] = {
    {&PremierDeuxADeux, false, "on the first chart"},
    {&SecondDeuxADeux, false, "on the second chart"},
    {&PremierDeuxADeux, true, "on the first chart, its input changed"},
};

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

    // A chart window on `fiche`, the active one; unless `seul`, the others are left open and a
    // chart window already open on `fiche` is activated again.
    void Theme(const TFicheClient& fiche, bool seul)
    {
        if (seul) {
            FermerFenetresAjoutees(depart);
            themes.clear();
        }
        QWidget* w = nullptr;
        if (themes.count(&fiche) && themes[&fiche]) {
            w = themes[&fiche];
        } else if (seul) {
            w = OuvrirThemeEssai(*f, fiche);
        } else {
            FicheCourante = fiche;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            w = f->CreerFenetreTheme();
        }
        ASSERT_NE(w, nullptr);
        themes[&fiche] = w;
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(w));
        Boucler();
        EffacerMessagesEnregistres();
        PreparerReponses({});
    }

    // The events waiting, run through a loop of its own, inside a modal window's loop too.
    static void Boucler()
    {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, &QEventLoop::quit);
        boucle.exec();
    }

    // A synastry as a user opens it on the active chart: "Synastrie", "Oui" to saved data, then in
    // the chart list it leaves open, the sweep's file, the other chart's row, and "display".
    void OuvrirSynastrieDeuxADeux(const TFicheClient& autre)
    {
        std::set<QWidget*> connues;
        for (QWidget* w : QApplication::topLevelWidgets()) connues.insert(w);
        PreparerReponses({ReponseMessage::Oui});
        ExecuterGestionnaire("SynastrieClick", f->Hote());
        TFormLoadData* liste = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!connues.count(w) && w->isVisible() && qobject_cast<TFormLoadData*>(w)) liste = qobject_cast<TFormLoadData*>(w);
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(ChoisirFicheListe(*liste, QStringLiteral("Essai.thz"), QString::fromStdString(autre.Nom)));
    }

    // The windows `classe` opens on `fiche`, the active chart, as the user opens it: through its
    // menu command where it has one.
    std::vector<QPointer<QWidget>> Ouvrir(const std::string& classe, const TFicheClient& fiche)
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
        // A synastry of the chart with the other one of the sweep.
        if (classe == "TFormSynastry") {
            OuvrirSynastrieDeuxADeux(&fiche == &PremierDeuxADeux ? SecondDeuxADeux : PremierDeuxADeux);
            commande = true;
        }
        // The synastry in domitudes from such a synastry's menu item, which hands it its charts.
        if (classe == "TFormSynDom") {
            OuvrirSynastrieDeuxADeux(&fiche == &PremierDeuxADeux ? SecondDeuxADeux : PremierDeuxADeux);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* synastrie = qobject_cast<TFormSynastry*>(w); synastrie && !avantOuverture.count(w) && synastrie->isVisible())
                    synastrie->Domitude1->trigger();
            commande = true;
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

    // The cases `ks` from the i-th on opened in turn, each on its chart, its input changed where
    // it asks (`saisie[k]` says whether the window had one), then `fin` run with all of them open.
    // A window its command runs modally is worked inside its own loop, since the command returns
    // only once it has ended, and ended after.
    void OuvrirEnsemble(const std::string& classe, const std::vector<int>& ks, size_t i, bool seul,
                        std::vector<std::vector<QPointer<QWidget>>>& w, std::vector<bool>& saisie,
                        const std::function<void()>& fin)
    {
        if (i == ks.size()) {
            fin();
            return;
        }
        const int k = ks[i];
        Theme(*CasDeuxADeux[k].fiche, seul && i == 0);
        std::set<QWidget*> connues;
        for (QWidget* e : QApplication::topLevelWidgets()) connues.insert(e);
        const auto changer = [&] {
            saisie[k] = !CasDeuxADeux[k].autreSaisie ||
                        (!w[k].empty() && w[k].front() && !ChangerSaisieDeuxADeux(w[k].front()).isEmpty());
        };
        bool modale = false;
        QTimer sonde;
        sonde.setInterval(5);
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible() || !m->inherits(classe.c_str()) || connues.count(m)) return;
            sonde.stop();
            modale = true;
            QPointer<QWidget> garde(m);
            w[k] = {garde};
            changer();
            if (saisie[k]) OuvrirEnsemble(classe, ks, i + 1, false, w, saisie, fin);
            if (auto* d = qobject_cast<QDialog*>(garde.data()))
                d->reject();
            else if (garde)
                garde->close();
        });
        repondeur->ClasseEpargnee = classe;
        sonde.start();
        std::vector<QPointer<QWidget>> ouvertes = Ouvrir(classe, *CasDeuxADeux[k].fiche);
        sonde.stop();
        if (modale) return;
        w[k] = ouvertes;
        if (w[k].empty()) return;
        changer();
        if (saisie[k]) OuvrirEnsemble(classe, ks, i + 1, false, w, saisie, fin);
    }

    static void Cliquer(std::function<void()> clic)
    {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, [&boucle, clic] {
            clic();
            boucle.quit();
        });
        boucle.exec();
        EffacerMessagesEnregistres();
    }

    // Each computing button of the windows, once, through the event loop.
    static void Presser(const std::vector<QPointer<QWidget>>& fenetres)
    {
        for (const QPointer<QWidget>& fenetre : fenetres) {
            if (!fenetre) continue;
            std::vector<QPointer<QAbstractButton>> boutons;
            for (QPushButton* b : fenetre->findChildren<QPushButton*>())
                if (b->isVisibleTo(fenetre) && b->isEnabled() && BoutonCalculDeuxADeux(b)) boutons.emplace_back(b);
            for (const QPointer<QAbstractButton>& b : boutons) {
                if (!fenetre || !b || !b->isEnabled() || !b->isVisibleTo(fenetre)) continue;
                Cliquer([b] {
                    if (b) b->click();
                });
            }
        }
    }

    // The first page the window's first print button or menu item prints, as its texts.
    static std::vector<QString> Page(QWidget* fenetre)
    {
        std::function<void()> imprimer;
        for (QPushButton* b : fenetre->findChildren<QPushButton*>())
            if (b->isVisibleTo(fenetre) && b->isEnabled() && TexteBoutonDeuxADeux(b->text()).contains(QStringLiteral("imprim"))) {
                QPointer<QPushButton> p(b);
                imprimer = [p] {
                    if (p) p->click();
                };
                break;
            }
        if (!imprimer)
            for (QAction* a : fenetre->findChildren<QAction*>())
                if (a->isEnabled() && a->isVisible() && !a->menu() && !a->associatedObjects().isEmpty() &&
                    TexteBoutonDeuxADeux(a->text()).contains(QStringLiteral("imprim"))) {
                    QPointer<QAction> p(a);
                    imprimer = [p] {
                        if (p) p->trigger();
                    };
                    break;
                }
        if (!imprimer) return {};
        TPremierePageDeuxADeux page(Printer().PageWidth(), Printer().PageHeight());
        Printer().RemplacerCanvas(&page);
        Cliquer(imprimer);
        Printer().RemplacerCanvas(nullptr);
        std::vector<QString> l;
        for (const TTrace& t : page.Traces)
            if (!t.Texte.isEmpty())
                l.push_back(QStringLiteral("page %1,%2 ").arg(t.Points.empty() ? 0 : t.Points[0].x()).arg(t.Points.empty() ? 0 : t.Points[0].y()) + t.Texte);
        return l;
    }

    // What the windows show, then what they print.
    static std::vector<QString> Lire(const std::vector<QPointer<QWidget>>& fenetres)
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
        for (const QPointer<QWidget>& w : fenetres) {
            if (!w) continue;
            const std::vector<QString> p = Page(w);
            l.insert(l.end(), p.begin(), p.end());
        }
        return l;
    }

    static bool Ouvertes(const std::vector<QPointer<QWidget>>& fenetres)
    {
        for (const QPointer<QWidget>& w : fenetres)
            if (!w || !w->isVisible()) return false;
        return true;
    }

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<TRepondeurModales> repondeur;
    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
    std::map<const TFicheClient*, QPointer<QWidget>> themes;
};

std::string EcartDeuxADeux(const std::vector<QString>& seul, const std::vector<QString>& ensemble)
{
    size_t i = 0;
    while (i < seul.size() && i < ensemble.size() && seul[i] == ensemble[i]) ++i;
    return "\"" + (i < ensemble.size() ? ensemble[i].toStdString() : "") + "\" where alone \"" +
           (i < seul.size() ? seul[i].toStdString() : "") + "\"";
}

TEST_F(FenetresDeuxADeux, EachOfTwoWindowsOfAClassShowsAndPrintsWhatItDoesAlone)
{
    std::map<std::string, std::string> differentes;
    std::vector<std::string> sansFenetre;
    const char* seule = std::getenv("VESPRA_DEUX_FENETRE");  // one class, when looking into it
    const std::clock_t debutTout = std::clock();
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl" || (seule && classe != seule)) continue;
        SCOPED_TRACE(classe);
        const std::clock_t debut = std::clock();
        // A window that shows the time of day differs from itself when the minute turns between
        // the two runs: the class is run once more then.
        for (int essai = 0; essai < 2; ++essai) {
            const QDateTime minute = QDateTime::currentDateTimeUtc();
            // Each case alone: the window opened, its buttons pressed, read and printed.
            std::vector<std::vector<QString>> seul(3), ensemble(3);
            std::vector<std::vector<QPointer<QWidget>>> w(3);
            std::vector<bool> saisie(3, false);
            std::vector<int> cas;
            for (int k = 0; k < 3; ++k) {
                bool lu = false;
                OuvrirEnsemble(classe, {k}, 0, true, w, saisie, [&] {
                    Presser(w[k]);
                    seul[k] = Lire(w[k]);
                    lu = true;
                });
                if (lu) cas.push_back(k);
                if (k == 0 && !lu) break;
            }
            if (cas.empty()) {
                sansFenetre.push_back(classe);
                FermerFenetresAjoutees(depart);
                themes.clear();
                break;
            }

            // The cases together: all opened, then pressed, the last opened first, then read in turn.
            // A window that closes itself as soon as another opens is read before the next opens.
            bool seFerment = false;
            w.assign(3, {});
            OuvrirEnsemble(classe, cas, 0, true, w, saisie, [&] {
                for (int k : cas)
                    if (!Ouvertes(w[k])) seFerment = true;
                if (seFerment) return;
                for (auto k = cas.rbegin(); k != cas.rend(); ++k) Presser(w[*k]);
                for (int k : cas) ensemble[k] = Lire(w[k]);
            });
            if (seFerment) {
                for (int k : cas) {
                    OuvrirEnsemble(classe, {k}, 0, true, w, saisie, [&] {
                        Presser(w[k]);
                        ensemble[k] = Lire(w[k]);
                    });
                }
            }
            repondeur->ClasseEpargnee.clear();
            for (int k : cas)
                if (ensemble[k] != seul[k]) {
                    if (seule)  // every line that differs, when looking into one class
                        for (size_t i = 0; i < std::max(seul[k].size(), ensemble[k].size()); ++i)
                            if (i >= seul[k].size() || i >= ensemble[k].size() || seul[k][i] != ensemble[k][i])
                                std::printf("%s %d: \"%s\" alone \"%s\"\n", classe.c_str(), k,
                                            i < ensemble[k].size() ? ensemble[k][i].toStdString().c_str() : "",
                                            i < seul[k].size() ? seul[k][i].toStdString().c_str() : "");
                    differentes[classe] += std::string(differentes[classe].empty() ? "" : "; ") + "the window " +
                                           CasDeuxADeux[k].nom + " shows " + EcartDeuxADeux(seul[k], ensemble[k]);
                }
            FermerFenetresAjoutees(depart);
            themes.clear();
            const QDateTime fin = QDateTime::currentDateTimeUtc();
            if (!differentes.count(classe) || minute.time().minute() == fin.time().minute()) break;
            differentes.erase(classe);
        }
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
