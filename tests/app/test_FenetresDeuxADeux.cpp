// Two windows of one kind open at once, as an astrologer keeps two clients' charts, or one chart
// at two years: every command of the main menu that opens a window (each mode of a class is a
// command of its own, read from the program's menu and command tables) given on one natal chart,
// again on another chart and, where what it opens has an input (a year, a date, a place: typed in
// the dialog it asks before its "OK", or else in the window), on the first chart with that input
// changed. A command whose chart list stays open beside the program is given on every chart before
// any list is answered, and the lists are answered in the other order. Then every button of the
// windows (arrow buttons too) and every menu item is pressed, those a first click shows after it,
// the last window opened first; the windows those presses open are read with their opener; then
// each one's text and printed page read. Each shows and prints what it shows and prints when it
// is the only one open (its grids' cells, its captions, its fields, its title, the chart a chart
// window shows, its page's texts). A window's own values kept by its file or by the program,
// written by the last window created, the last button pressed or the last page printed, show
// here. A window that closes itself when another becomes active is compared as it stands before
// the next one opens; one that a button of its own closes as it opens another in its place ("Roue
// seule") is gone, alone as beside others, and the window it opened is compared. A registered class that no command opened is then swept through the
// registry, as a window's button opens it.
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
#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/RepondeurModales.h"
#include "tests/support/TextesGrilles.h"
#include "tests/support/ThemeEssai.h"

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
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <cstdio>
#include <ctime>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

const TFicheClient PremierDeuxADeux = FicheDurandParis1984();
const TFicheClient SecondDeuxADeux = FicheMartinMarseille1980();

// The commands whose windows still show or print another's, with what differs and its cause: a
// list that may only shrink (an entry that shows its own fails the sweep).
const std::map<std::string, std::string> EnCoursDeCorrection = {};

// Commands (or classes no command opens) that, answered as a user answers them, leave no window open
// to compare. A technique window its command runs modally is compared inside its own loop, the next
// one opened from there.
const std::map<std::string, std::string> SansFenetreDeuxADeux = {
    {"RetoursolaireinMundo1Click", "it shows a panel of the chart window, no window of its own"},
    {"SelectionDePlanetes1Click", "it shows a panel of the main window, no window of its own"},
    {"Retoursphaseslunairesnatales1Click", "it asks its choices in a plain dialog, answered and run to its end; the "
                                           "windows it opens are swept under their own classes"},
    {"TFormRetoursPhaseLune", "the same window opened through the registry"},
};

// Commands whose window follows the clock by itself, second by second: two readings of it differ
// with nothing pressed.
const std::map<std::string, std::string> SuiventLHorloge = {
    {"Chrono1Click", "its chart window is the chart of the moment, computed again at each tick of its clock"},
};

QString TexteBoutonDeuxADeux(const QString& texte)
{
    QString t = texte.toLower();
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

// The buttons and menu items a user presses to compute or to see: not those that leave, print, ask
// for a file or write (the atlas' "Exit", the settings' "Appliquer", which writes them and closes
// the window: a window closed by its own button would be read before its deletion alone and after
// it beside another).
bool TexteCalculDeuxADeux(const QString& texte)
{
    const QString t = TexteBoutonDeuxADeux(texte);
    if (t.isEmpty() || t == QStringLiteral("ok") || t == QStringLiteral("x")) return false;
    if (TexteSansCalcul(t)) return false;
    for (const char* mot : {"exit", "appliquer", "copier"})
        if (t.contains(QString::fromUtf8(mot))) return false;
    return true;
}
// A button with such a text, or an arrow button (the returns' ▲ ▼ beside their year), which has none.
bool BoutonCalculDeuxADeux(const QAbstractButton* b)
{
    if (const auto* fleche = qobject_cast<const QToolButton*>(b); fleche && fleche->arrowType() != Qt::NoArrow)
        return true;
    return TexteCalculDeuxADeux(b->text());
}

// The window's menu items (its menu bar and menus, the context menu of a control that lists its
// actions) a user picks to compute or to see, each once.
std::vector<QAction*> ActionsDeuxADeux(QWidget* fenetre)
{
    std::vector<QAction*> l;
    std::set<QAction*> vues;
    for (QAction* a : fenetre->findChildren<QAction*>()) {
        if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || !vues.insert(a).second) continue;
        bool menu = false;
        for (QObject* o : a->associatedObjects()) {
            auto* w = qobject_cast<QWidget*>(o);
            menu = menu || qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o) ||
                   (w && w->contextMenuPolicy() == Qt::ActionsContextMenu && w->isVisibleTo(fenetre));
        }
        if (menu && TexteCalculDeuxADeux(a->text())) l.push_back(a);
    }
    return l;
}

// The chart a chart window shows: its heading, instant and the places of its points and cusps.
std::vector<QString> ThemeDeuxADeux(const TEtatTheme& t)
{
    QString l = QStringLiteral("thème %1 | %2 | %3 | jdUT %4 |")
                    .arg(QString::fromStdString(t.typeTheme), QString::fromStdString(t.titreTheme),
                         QString::fromStdString(t.ligneDateHeure))
                    .arg(t.jourJulien, 0, 'f', 8);
    for (int i = 1; i <= 23; ++i) l += QStringLiteral(" %1").arg(t.positions[i][1] * RadVersDeg, 0, 'f', 5);
    l += QStringLiteral(" | maisons");
    for (int i = 1; i <= 12; ++i) l += QStringLiteral(" %1").arg(t.cuspides[i] * RadVersDeg, 0, 'f', 4);
    return {l};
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
        for (int r = 0; r < g->RowCount(); ++r) l.push_back(QStringLiteral("grille ") + LigneGrilleEssai(*g, r));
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

// A command of the main menu that opens windows, as its menu names it: its handler and the classes
// it opens (its row's class, or those its handler names). With no handler, a class that no command
// opened in the sweep, created through the registry as a window's button creates it.
struct TCommandeDeuxADeux {
    std::string gestionnaire;
    std::vector<std::string> classes;
    std::string nom;
};

// Every command of the menu a user reaches that opens a window, read from the program's menu and
// command tables: each mode of a class is a command of its own.
std::vector<TCommandeDeuxADeux> CommandesDeuxADeux()
{
    std::vector<TCommandeDeuxADeux> l;
    for (const TCommandeMenuEssai& c : CommandesMenuEssai())
        l.push_back({c.gestionnaire, c.classes, c.gestionnaire + " \"" + c.chemin.toStdString() + "\""});
    return l;
}

// The command's chart list, which stays open beside the program until a chart is picked in it: a
// list window opened by a command that names another window besides it (the one the pick opens).
bool ListeIntermediaireDeuxADeux(const TCommandeDeuxADeux& c, QWidget* w)
{
    if (!qobject_cast<TFormLoadData*>(w)) return false;
    for (const std::string& classe : c.classes)
        if (!w->inherits(classe.c_str())) return true;
    return false;
}

// A modal window that asks what to compute and ends on its "OK" (the return dialog in each of its
// modes), rather than one that shows what it computed.
QPushButton* OKDeuxADeux(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w) && b->isEnabled() && TexteBoutonDeuxADeux(b->text()) == QStringLiteral("ok")) return b;
    return nullptr;
}

class FenetresDeuxADeux : public TFenetresEssai {
protected:
    // Dialogs are answered as a user answers them, "OK" on what they propose.
    FenetresDeuxADeux() : TFenetresEssai("deux-a-deux", true, {PremierDeuxADeux, SecondDeuxADeux}) {}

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
        BouclerEssai();
        EffacerMessagesEnregistres();
        PreparerReponses({});
    }

    // The command's menu item clicked as a user clicks it, its menus opened first as they open
    // (what they enable is checked then); false when it is disabled on this chart.
    bool Declencher(const TCommandeDeuxADeux& c)
    {
        if (c.gestionnaire.empty()) {
            CreerFenetreEnregistree(c.classes.front(), f.get());
            return true;
        }
        return CliquerCommandeMenuEssai(f->menuBar(), c.gestionnaire);
    }

    // The windows the command opens on the active chart, as the user opens them.
    std::vector<QPointer<QWidget>> Ouvrir(const TCommandeDeuxADeux& c)
    {
        const std::set<QWidget*> avantOuverture = FenetresConnues(f->ZoneMdi());
        Declencher(c);
        // A window shown modally stays until its user closes it: it is what is compared, not a
        // dialog to answer, spared before any event loop lets the answerer's tick fall.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!avantOuverture.count(w) && w->isVisible() && !OKDeuxADeux(w)) repondeur->Epargner(w);
        BouclerEssai();
        return FenetresOuvertesDepuis(avantOuverture, f->ZoneMdi());
    }

    // A list the command left open, picked later.
    struct TListeEnAttente {
        int cas;
        QPointer<QWidget> liste;
    };

    // The chart lists still open, answered in the order opposite to the commands', each by the
    // other chart of the sweep: what each pick opens is its case's. False when a pick opened
    // nothing, or when a case asks its input changed and the window has none.
    bool RepondreListes(std::vector<TListeEnAttente>& attente, std::vector<std::vector<QPointer<QWidget>>>& w,
                        std::vector<bool>& saisie)
    {
        bool toutes = true;
        for (auto l = attente.rbegin(); l != attente.rend(); ++l) {
            auto* liste = qobject_cast<TFormLoadData*>(l->liste.data());
            if (!liste) {
                toutes = false;
                continue;
            }
            const TFicheClient& autre = CasDeuxADeux[l->cas].fiche == &PremierDeuxADeux ? SecondDeuxADeux : PremierDeuxADeux;
            const std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
            EXPECT_TRUE(ChoisirFicheListe(*liste, QStringLiteral("Essai.thz"), QString::fromStdString(autre.Nom)));
            BouclerEssai();
            for (const QPointer<QWidget>& n : FenetresOuvertesDepuis(connues, f->ZoneMdi()))
                if (n != l->liste) w[l->cas].push_back(n);
            if (w[l->cas].empty()) toutes = false;
        }
        for (const TListeEnAttente& l : attente) {
            saisie[l.cas] = !CasDeuxADeux[l.cas].autreSaisie ||
                            (!w[l.cas].empty() && w[l.cas].front() && !ChangerSaisieDeuxADeux(w[l.cas].front()).isEmpty());
            toutes = toutes && saisie[l.cas];
        }
        attente.clear();
        return toutes;
    }

    // The cases `ks` from the i-th on opened in turn, each on its chart, its input changed where
    // it asks (`saisie[k]` says whether the window had one), then `fin` run with all of them open.
    // A dialog the command runs, which ends on its "OK", is answered, its input changed first where
    // the case asks; a window its command runs modally is worked inside its own loop, since the
    // command returns only once it has ended, and ended after. A chart list the command leaves
    // open is picked once every case's command has been given, the last one's first.
    void OuvrirEnsemble(const TCommandeDeuxADeux& commande, const std::vector<int>& ks, size_t i, bool seul,
                        std::vector<std::vector<QPointer<QWidget>>>& w, std::vector<bool>& saisie,
                        std::vector<TListeEnAttente>& attente, const std::function<void()>& fin)
    {
        if (i == ks.size()) {
            if (RepondreListes(attente, w, saisie)) fin();
            return;
        }
        const int k = ks[i];
        Theme(*CasDeuxADeux[k].fiche, seul && i == 0);
        std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
        const auto changer = [&] {
            saisie[k] = !CasDeuxADeux[k].autreSaisie ||
                        (!w[k].empty() && w[k].front() && !ChangerSaisieDeuxADeux(w[k].front()).isEmpty());
        };
        const auto deLaCommande = [&commande](QWidget* m) {
            for (const std::string& classe : commande.classes)
                if (m->inherits(classe.c_str())) return true;
            return false;
        };
        bool modale = false, dialogue = false;
        QTimer sonde;
        sonde.setInterval(5);
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible() || !deLaCommande(m) || connues.count(m)) return;
            connues.insert(m);
            QPointer<QWidget> garde(m);
            if (QPushButton* ok = OKDeuxADeux(m)) {
                // A dialog that asks: its input changed where the case asks, then its "OK"; one
                // that refuses it is left as the user gives up.
                dialogue = true;
                saisie[k] = !CasDeuxADeux[k].autreSaisie || !ChangerSaisieDeuxADeux(m).isEmpty();
                // Beside the others, another command of the dialog's kind is given before it is
                // answered: what that one asks and opens is none of this one's.
                if (saisie[k] && ks.size() > 1) {
                    sonde.stop();
                    AutreCommandeDuGenre(commande, garde);
                    ok = garde ? OKDeuxADeux(garde) : nullptr;
                }
                if (saisie[k] && ok) QTest::mouseClick(ok, Qt::LeftButton);
                if (garde && garde->isVisible()) {
                    if (auto* d = qobject_cast<QDialog*>(garde.data()))
                        d->reject();
                    else
                        garde->close();
                }
                return;
            }
            sonde.stop();
            modale = true;
            w[k] = {garde};
            changer();
            if (saisie[k]) OuvrirEnsemble(commande, ks, i + 1, false, w, saisie, attente, fin);
            if (auto* d = qobject_cast<QDialog*>(garde.data()))
                d->reject();
            else if (garde)
                garde->close();
        });
        repondeur->ClassesEpargnees = commande.classes;
        sonde.start();
        std::vector<QPointer<QWidget>> ouvertes = Ouvrir(commande);
        sonde.stop();
        if (modale) return;
        w[k].clear();
        for (const QPointer<QWidget>& o : ouvertes) {
            if (o && ListeIntermediaireDeuxADeux(commande, o))
                attente.push_back({k, o});
            else if (o)
                w[k].push_back(o);
        }
        if (!attente.empty() && attente.back().cas == k) {
            saisie[k] = true;
        } else {
            if (w[k].empty()) return;
            if (!dialogue) changer();
            if (!saisie[k]) return;
        }
        OuvrirEnsemble(commande, ks, i + 1, false, w, saisie, attente, fin);
    }

    // While `dialogue` waits for its "OK", the next command of the menu after `commande` whose
    // windows are of the dialog's class (the same command when no other one is) given on the active
    // chart: its own dialog answered "OK" at once, the windows it opened closed, `dialogue` left
    // open.
    void AutreCommandeDuGenre(const TCommandeDeuxADeux& commande, const QPointer<QWidget>& dialogue)
    {
        if (!dialogue) return;
        static const std::vector<TCommandeDeuxADeux> toutes = CommandesDeuxADeux();
        const auto duGenre = [&](const TCommandeDeuxADeux& c) {
            for (const std::string& classe : c.classes)
                if (dialogue->inherits(classe.c_str())) return true;
            return false;
        };
        size_t ici = 0;
        while (ici < toutes.size() && toutes[ici].gestionnaire != commande.gestionnaire) ++ici;
        const TCommandeDeuxADeux* autre = nullptr;
        for (size_t n = 1; n <= toutes.size() && !autre; ++n)
            if (duGenre(toutes[(ici + n) % toutes.size()])) autre = &toutes[(ici + n) % toutes.size()];
        if (!autre) return;
        const std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
        QTimer reponse;
        reponse.setInterval(5);
        QObject::connect(&reponse, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == dialogue || connues.count(m) || !m->isVisible()) return;
            if (QPushButton* ok = OKDeuxADeux(m)) {
                QPointer<QWidget> garde(m);
                QTest::mouseClick(ok, Qt::LeftButton);
                if (garde && garde->isVisible()) m = garde;
                else return;
            }
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        reponse.start();
        CliquerCommandeMenuEssai(f->menuBar(), autre->gestionnaire);
        reponse.stop();
        BouclerEssai();
        for (const QPointer<QWidget>& n : FenetresOuvertesDepuis(connues, f->ZoneMdi())) {
            if (!n || n == dialogue) continue;
            if (QMdiSubWindow* sous = TFormAffSmpl::SousFenetre(n))
                sous->close();
            else
                n->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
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

    // Every button of the window a user presses to compute (arrow buttons too), once, through the
    // event loop, those a click shows (a panel's) pressed after it; then every menu item of the
    // window the same way. The windows those presses open are read with the window: added to
    // `ouvertes`. A press that closes the window (its "Roue seule", which opens a chart window in
    // its place) leaves in `avantFermeture` what the window showed just before it.
    void PresserFenetre(const QPointer<QWidget>& fenetre, std::vector<QPointer<QWidget>>& ouvertes,
                        std::optional<std::vector<QString>>& avantFermeture)
    {
        std::set<QObject*> pressees;
        const QWidget* brute = fenetre.data();
        lecturesFleches.erase(brute);
        const auto presser = [&](const std::function<void()>& clic, Qt::ArrowType fleche = Qt::NoArrow) {
            std::vector<QString> avant = LireFenetre(*fenetre);
            const std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
            Cliquer(clic);
            for (const QPointer<QWidget>& n : FenetresOuvertesDepuis(connues, f->ZoneMdi())) ouvertes.push_back(n);
            if (!fenetre || !fenetre->isVisible()) {
                // What its arrows showed goes with what it showed last.
                if (const auto fleches = lecturesFleches.find(brute); fleches != lecturesFleches.end()) {
                    avant.insert(avant.end(), fleches->second.begin(), fleches->second.end());
                    lecturesFleches.erase(fleches);
                }
                avantFermeture = std::move(avant);
            } else if (fleche != Qt::NoArrow) {
                // Each step read as it leaves the window: ▲ then ▼ read only at the end cancel out,
                // and hide a step taken from another window's instant.
                std::vector<QString>& l = lecturesFleches[fenetre.data()];
                l.push_back(QStringLiteral("après la flèche %1").arg(static_cast<int>(fleche)));
                const std::vector<QString> apres = LireFenetre(*fenetre);
                l.insert(l.end(), apres.begin(), apres.end());
            }
        };
        for (int passe = 0; passe < 4 && fenetre && fenetre->isVisible(); ++passe) {
            std::vector<QPointer<QAbstractButton>> boutons;
            for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
                if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && !pressees.count(b) &&
                    b->isVisibleTo(fenetre) && b->isEnabled() && BoutonCalculDeuxADeux(b))
                    boutons.emplace_back(b);
            // The arrows first, each alone on the window as it stands, before any other button
            // of its own has computed it again: a step taken from the instant another window
            // left shows there.
            std::stable_partition(boutons.begin(), boutons.end(), [](const QPointer<QAbstractButton>& b) {
                const auto* fleche = qobject_cast<const QToolButton*>(b.data());
                return fleche && fleche->arrowType() != Qt::NoArrow;
            });
            std::vector<QPointer<QAction>> actions;
            for (QAction* a : ActionsDeuxADeux(fenetre))
                if (!pressees.count(a)) actions.emplace_back(a);
            if (boutons.empty() && actions.empty()) break;
            for (const QPointer<QAbstractButton>& b : boutons) {
                if (!fenetre || !fenetre->isVisible() || !b || !b->isEnabled() || !b->isVisibleTo(fenetre)) continue;
                pressees.insert(b);
                const auto* fleche = qobject_cast<const QToolButton*>(b.data());
                presser([b] {
                    if (b) b->click();
                }, fleche ? fleche->arrowType() : Qt::NoArrow);
            }
            for (const QPointer<QAction>& a : actions) {
                if (!fenetre || !fenetre->isVisible() || !a || !a->isEnabled()) continue;
                pressees.insert(a);
                presser([a] {
                    if (a) a->trigger();
                });
            }
        }
    }

    // What the windows a press closed showed before it, by their place in their case's list.
    using TAvantFermeture = std::map<size_t, std::vector<QString>>;

    // The windows of one case pressed, those their presses open added to them.
    void Presser(std::vector<QPointer<QWidget>>& fenetres, TAvantFermeture& fermees)
    {
        fermees.clear();
        const std::vector<QPointer<QWidget>> premieres = fenetres;
        for (size_t i = 0; i < premieres.size(); ++i) {
            std::optional<std::vector<QString>> avant;
            PresserFenetre(premieres[i], fenetres, avant);
            if (avant) fermees[i] = std::move(*avant);
        }
    }

    // The first page the window's first print button or menu item prints, as its texts; for a
    // chart window, the page of the main menu's "Imprimer A5", the window made the active one.
    std::vector<QString> Page(QWidget* fenetre)
    {
        std::function<void()> imprimer;
        if (auto* theme = qobject_cast<TFormAffSmpl*>(fenetre)) {
            f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(theme));
            BouclerEssai();
            QPointer<QAction> a = ActionMenu(f->menuBar(), "ImprimerA5Click");
            if (a && a->isEnabled())
                imprimer = [a] {
                    if (a) a->trigger();
                };
        }
        if (!imprimer)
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

    // What a window shows; its class is noted in `vues`.
    std::vector<QString> LireFenetre(QWidget& fenetre)
    {
        // By its C++ class, which the registry names: a window class need not declare its own
        // meta-object.
        int etat = 0;
        char* classe = abi::__cxa_demangle(typeid(fenetre).name(), nullptr, nullptr, &etat);
        vues.insert(etat == 0 && classe ? classe : typeid(fenetre).name());
        std::free(classe);
        // A chart window by its title and the chart it shows: the tables it places beside the
        // wheel follow the frame's tiling, not the chart.
        if (auto* theme = qobject_cast<TFormAffSmpl*>(&fenetre)) {
            std::vector<QString> l = {QStringLiteral("titre ") + theme->windowTitle()};
            const std::vector<QString> c = ThemeDeuxADeux(theme->Theme());
            l.insert(l.end(), c.begin(), c.end());
            return l;
        }
        return TexteDeuxADeux(&fenetre);
    }

    // What the windows show, then what they print. A window its own button closed (one that opens
    // another in its place) is gone as the user sees it, whether or not the event loop has deleted
    // it yet: what it showed before that press is read.
    std::vector<QString> Lire(const std::vector<QPointer<QWidget>>& fenetres, const TAvantFermeture& fermees)
    {
        std::vector<QString> l;
        for (size_t i = 0; i < fenetres.size(); ++i) {
            const QPointer<QWidget>& w = fenetres[i];
            if (!w || !w->isVisible()) {
                l.push_back(QStringLiteral("(fermée)"));
                if (const auto avant = fermees.find(i); avant != fermees.end())
                    l.insert(l.end(), avant->second.begin(), avant->second.end());
                continue;
            }
            const std::vector<QString> t = LireFenetre(*w);
            l.insert(l.end(), t.begin(), t.end());
            if (const auto fleches = lecturesFleches.find(w.data()); fleches != lecturesFleches.end())
                l.insert(l.end(), fleches->second.begin(), fleches->second.end());
        }
        for (const QPointer<QWidget>& w : fenetres) {
            if (!w || !w->isVisible()) continue;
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

    std::map<const TFicheClient*, QPointer<QWidget>> themes;
    // The classes of the windows the sweep has read.
    std::set<std::string> vues;
    // What each window showed after each of its arrow buttons, in the order pressed.
    std::map<const QWidget*, std::vector<QString>> lecturesFleches;
};

std::string EcartDeuxADeux(const std::vector<QString>& seul, const std::vector<QString>& ensemble)
{
    size_t i = 0;
    while (i < seul.size() && i < ensemble.size() && seul[i] == ensemble[i]) ++i;
    return "\"" + (i < ensemble.size() ? ensemble[i].toStdString() : "") + "\" where alone \"" +
           (i < seul.size() ? seul[i].toStdString() : "") + "\"";
}

TEST_F(FenetresDeuxADeux, EachOfTwoWindowsOfACommandShowsAndPrintsWhatItDoesAlone)
{
    std::map<std::string, std::string> differentes;
    std::vector<std::string> sansFenetre;
    const char* seule = std::getenv("VESPRA_DEUX_FENETRE");  // one command or class, when looking into it
    const std::clock_t debutTout = std::clock();
    std::vector<TCommandeDeuxADeux> commandes = CommandesDeuxADeux();
    ASSERT_GT(commandes.size(), 100u);
    // The classes no command opened, afterwards, as a window's button opens them.
    const size_t parLesMenus = commandes.size();
    for (size_t n = 0;; ++n) {
        if (n == parLesMenus)
            for (const std::string& classe : FenetresEnregistrees())
                if (classe != "TFormAffSmpl" && !vues.count(classe)) commandes.push_back({"", {classe}, classe});
        if (n >= commandes.size()) break;
        const TCommandeDeuxADeux commande = commandes[n];
        if ((seule && commande.gestionnaire != seule && commande.nom != seule) || SuiventLHorloge.count(commande.gestionnaire))
            continue;
        SCOPED_TRACE(commande.nom);
        const std::clock_t debut = std::clock();
        // A window that shows the time of day differs from itself when the minute turns between
        // the two runs: the command is run once more then.
        for (int essai = 0; essai < 2; ++essai) {
            const QDateTime minute = QDateTime::currentDateTimeUtc();
            // Each case alone: the window opened, its buttons and menu items pressed, read and printed.
            std::vector<std::vector<QString>> seul(3), ensemble(3);
            std::vector<std::vector<QPointer<QWidget>>> w(3);
            std::vector<TAvantFermeture> fermees(3);
            std::vector<bool> saisie(3, false);
            std::vector<TListeEnAttente> attente;
            std::vector<int> cas;
            for (int k = 0; k < 3; ++k) {
                bool lu = false;
                OuvrirEnsemble(commande, {k}, 0, true, w, saisie, attente, [&] {
                    Presser(w[k], fermees[k]);
                    seul[k] = Lire(w[k], fermees[k]);
                    lu = true;
                });
                if (lu) cas.push_back(k);
                if (k == 0 && !lu) break;
            }
            repondeur->ClassesEpargnees.clear();
            if (cas.empty()) {
                sansFenetre.push_back(commande.gestionnaire.empty() ? commande.nom : commande.gestionnaire);
                FermerFenetresAjoutees(depart);
                themes.clear();
                break;
            }

            // The cases together: all opened (a chart list left open until every case's command is
            // given), then pressed, the last opened first, then read in turn. A window that closes
            // itself as soon as another opens is read before the next opens.
            bool seFerment = false;
            w.assign(3, {});
            OuvrirEnsemble(commande, cas, 0, true, w, saisie, attente, [&] {
                for (int k : cas)
                    if (!Ouvertes(w[k])) seFerment = true;
                if (seFerment) return;
                for (auto k = cas.rbegin(); k != cas.rend(); ++k) Presser(w[*k], fermees[*k]);
                for (int k : cas) ensemble[k] = Lire(w[k], fermees[k]);
            });
            if (seFerment) {
                for (int k : cas) {
                    OuvrirEnsemble(commande, {k}, 0, true, w, saisie, attente, [&] {
                        Presser(w[k], fermees[k]);
                        ensemble[k] = Lire(w[k], fermees[k]);
                    });
                }
            }
            repondeur->ClassesEpargnees.clear();
            for (int k : cas)
                if (ensemble[k] != seul[k]) {
                    if (seule)  // every line that differs, when looking into one command
                        for (size_t i = 0; i < std::max(seul[k].size(), ensemble[k].size()); ++i)
                            if (i >= seul[k].size() || i >= ensemble[k].size() || seul[k][i] != ensemble[k][i])
                                std::printf("%s %d: \"%s\" alone \"%s\"\n", commande.nom.c_str(), k,
                                            i < ensemble[k].size() ? ensemble[k][i].toStdString().c_str() : "",
                                            i < seul[k].size() ? seul[k][i].toStdString().c_str() : "");
                    differentes[commande.nom] += std::string(differentes[commande.nom].empty() ? "" : "; ") +
                                                 "the window " + CasDeuxADeux[k].nom + " shows " +
                                                 EcartDeuxADeux(seul[k], ensemble[k]);
                }
            FermerFenetresAjoutees(depart);
            themes.clear();
            const QDateTime fin = QDateTime::currentDateTimeUtc();
            if (!differentes.count(commande.nom) || minute.time().minute() == fin.time().minute()) break;
            differentes.erase(commande.nom);
        }
        const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
        if (secondes > 1.0) std::printf("[ lent ] %s: %.1f s CPU\n", commande.nom.c_str(), secondes);
    }
    std::printf("[ deux à deux ] %.1f s CPU\n", static_cast<double>(std::clock() - debutTout) / CLOCKS_PER_SEC);
    std::string liste;
    for (const auto& [nom, ecart] : differentes)
        if (!EnCoursDeCorrection.count(nom)) liste += "\n  " + nom + ": " + ecart;
    EXPECT_TRUE(liste.empty()) << liste;
    if (!seule) {
        for (const auto& [nom, raison] : EnCoursDeCorrection) {
            EXPECT_TRUE(differentes.count(nom)) << nom << " shows its own now: take it off the list";
        }
        std::vector<std::string> attendues;
        for (const auto& [nom, raison] : SansFenetreDeuxADeux) attendues.push_back(nom);
        std::sort(sansFenetre.begin(), sansFenetre.end());
        EXPECT_EQ(sansFenetre, attendues) << "commands that open no window to compare, each listed with its reason";
    }
}

}  // namespace
