// A page reads what it names: every command of the main menu that opens a window, given on a
// client's natal chart (its dialog answered "OK", a return asked for 2026, a chart list answered
// with a second client, a window run modally worked inside its own loop), and every registered
// class no command opened, created through the registry; each window's "Calculer" pressed, then
// its pages printed, each print pressed once more on a full disk (one French box naming the file,
// which stays as the print before left it, and nothing else written in its folder): every instant a page writes (a date, an hour and minute) is one its window
// shows, in its captions, fields, grids or pictures, or the natal chart's own; every age ("à 42
// ans") one its window shows; every degree and sign written in symbols after a label its window
// also labels (« Asc. profecté ») the figure the window writes there. The charts its
// "… seul(e)" buttons open ("RS Seule", "RL seule", "TP seul", "Thème seul") are at an instant
// their window shows, and their pages are held against them the same way. A page that took its
// instant from another chart (a column of the tables that holds another one, a value left by the
// last window, a period never searched) prints a moment its window never showed.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Messages.h"
#include "core/MomentPresent.h"
#include "core/OutilsThemeCalcul.h"
#include "core/PremierTheme.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/DisquePleinEssai.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/RepondeurModales.h"
#include "techniques/returns/DataRS.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalPages = FicheDurandParis1984("2");
const TFicheClient AutrePages = FicheMartinMarseille1980();

// The classes whose pages write an instant their window does not show, each with its reason.
const std::map<std::string, std::string> PagesAutresInstants = {
    {"TFormAspectsAuChoix", "the window takes its period as two years (its two year fields); the page writes their first "
                            "and last days"},
    {"TFormEtoiles", "the page writes the parans' start at Universal Time, the window's planet-times table at the "
                     "place's clock time (its column « Heure (loc) »)"},
    {"TFormMoonPhases", "the page lists the year's lunations and eclipses by date; the window numbers them on its wheel"},
    {"TFormMouv12a", "the page adds the table of the twelve anniversaries (ages, dates, places); the window draws the "
                     "slow bodies' paths over those years"},
    {"TFormPersona", "« Les 9 thèmes » prints the nine persona charts, each at its moment; the window shows the one chosen"},
};

// The classes whose pages write an age or a labelled figure their window does not show, each with its reason.
const std::map<std::string, std::string> PagesAutresFigures = {
    {"TFormMouv12a", "the page's table of the twelve anniversaries writes each year's age; the window draws the years"},
};

// The instants a text writes: its dates ("15/06/1984", "15.06.1984") as "jj/mm/aaaa", and its
// hours and minutes ("14h08", "14h08m00", "14:08", "14 h 08") as "hh:mm".
std::set<QString> InstantsTextePages(const QString& texte)
{
    static const QRegularExpression date(QStringLiteral("(?<![\\d/.])(\\d{1,2})[/.](\\d{1,2})[/.](-?\\d{3,4})(?![\\d/.])"));
    // Not a sidereal time, written to the second with its unit ("05h53m10s").
    static const QRegularExpression heure(QStringLiteral("(?<![\\d:])(\\d{1,2}) ?[h:] ?(\\d{2})(?!\\d)(?!m\\d\\ds)"));
    std::set<QString> r;
    for (auto it = date.globalMatch(texte); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int j = m.captured(1).toInt(), mo = m.captured(2).toInt();
        if (j < 1 || j > 31 || mo < 1 || mo > 12) continue;
        r.insert(QStringLiteral("%1/%2/%3").arg(j, 2, 10, QLatin1Char('0')).arg(mo, 2, 10, QLatin1Char('0')).arg(m.captured(3)));
    }
    for (auto it = heure.globalMatch(texte); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
        if (h > 23 || mi > 59) continue;
        r.insert(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0')));
    }
    return r;
}

// The ages a text writes ("à 42 ans", "42.35 ans", "RS à 56 ans"), as written, the decimal comma
// read as a point; not "1 an" steps, which carry no "ans".
std::set<QString> AgesTextePages(const QString& texte)
{
    static const QRegularExpression age(QStringLiteral("(?<![\\d.,])(\\d{1,3}(?:[.,]\\d+)?) ans\\b"));
    std::set<QString> r;
    for (auto it = age.globalMatch(texte); it.hasNext();) r.insert(it.next().captured(1).replace(QLatin1Char(','), QLatin1Char('.')));
    return r;
}

// A text drawn on a canvas, where it stands and whether in a symbol font (where a letter is a sign).
struct TTexteTracePages {
    QString texte;
    QPoint coin;
    int hauteur = 0;
    bool symboles = false;
};

// Whether two ages as written ("42", "42.0", "42.35") may be the same age, both rounded or both
// cut to their last digit ("42" and "42.7" both cut; "42" and "43" neither).
bool MemeAgePages(const QString& a, const QString& b)
{
    const auto unite = [](const QString& t) {
        const auto i = t.indexOf(QLatin1Char('.'));
        return i < 0 ? 1.0 : std::pow(10.0, -static_cast<double>(t.size() - i - 1));
    };
    const double va = a.toDouble(), vb = b.toDouble(), ua = unite(a), ub = unite(b);
    const bool arrondis = va - ua / 2 < vb + ub / 2 && vb - ub / 2 < va + ua / 2;
    const bool coupes = va < vb + ub && vb < va + ua;
    return arrondis || coupes;
}

// The figures written in the symbol font after each label ("Asc. profecté" 24M35): each
// degree-sign-minute token is the figure of the nearest text in letters on its left on its line,
// that text's label up to its colon.
std::map<QString, std::set<QString>> FiguresEtiqueteesPages(const std::vector<TTexteTracePages>& traces)
{
    static const QRegularExpression figure(QStringLiteral("^\\s*(\\d{2}[A-La-l]\\d{2}|\\d{1,2}[A-La-l])\\s*$"));
    static const QRegularExpression lettres(QStringLiteral("[A-Za-z]{2}"));
    std::vector<const TTexteTracePages*> etiquettes, valeurs;
    std::set<std::tuple<QString, int, int, bool>> vus;  // a picture repainted draws the same texts again
    for (const TTexteTracePages& t : traces)
        if (vus.insert({t.texte, t.coin.x(), t.coin.y(), t.symboles}).second)
            (t.symboles ? valeurs : etiquettes).push_back(&t);
    std::map<QString, std::set<QString>> r;
    for (const TTexteTracePages* v : valeurs) {
        const QRegularExpressionMatch m = figure.match(v->texte);
        if (!m.hasMatch()) continue;
        const TTexteTracePages* proche = nullptr;
        for (const TTexteTracePages* e : etiquettes)
            if (e->coin.x() <= v->coin.x() && std::abs(v->coin.y() - e->coin.y()) <= std::max(e->hauteur, 1) &&
                (!proche || e->coin.x() > proche->coin.x()))
                proche = e;
        if (!proche) continue;
        const QString etiquette = proche->texte.section(QLatin1Char(':'), 0, 0).simplified();
        if (etiquette.contains(lettres)) r[etiquette].insert(m.captured(1));
    }
    return r;
}

// What a window shows as text: its title, captions, fields, memos and grids' cells.
QStringList TextesFenetrePages(QWidget* w)
{
    QStringList l = {w->windowTitle()};
    for (QLabel* e : w->findChildren<QLabel*>()) l << e->text();
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) l << e->text();
    for (QAbstractSpinBox* e : w->findChildren<QAbstractSpinBox*>()) l << e->text();
    for (QPlainTextEdit* e : w->findChildren<QPlainTextEdit*>()) l << e->toPlainText();
    for (QTextEdit* e : w->findChildren<QTextEdit*>()) l << e->toPlainText();
    for (QAbstractButton* e : w->findChildren<QAbstractButton*>()) l << e->text();
    for (TKStringGrid* g : w->findChildren<TKStringGrid*>())
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->Columns().Count(); ++c) {
                try {
                    l << g->Cells(c, r) << g->Columns()[c]->Caption();
                } catch (const std::exception&) {
                    break;
                }
            }
    return l;
}

QString TexteBoutonPages(QString t)
{
    t.remove(QLatin1Char('&'));
    return t.trimmed().toLower();
}

// A text that writes a sidereal time ("ARMC : 05h53m10s"): an angle in hours, no instant.
bool TempsSideralPages(const QString& texte) { return texte.contains(QStringLiteral("ARMC")); }

bool ImprimePages(const QString& texte)
{
    const QString t = TexteBoutonPages(texte);
    return t.contains(QStringLiteral("imprim")) || t.contains(QStringLiteral("impression"));
}

// "RS Seule", "RL seule", "Roue seule": a button or menu item that opens the chart it names alone.
bool SeulPages(const QString& texte)
{
    const QString t = TexteBoutonPages(texte);
    return t.endsWith(QStringLiteral(" seul")) || t.endsWith(QStringLiteral(" seule"));
}

// Whether the window is of the registered class (or derives from it).
bool DeLaClasseFenetreEssai(const QWidget* w, const std::string& classe)
{
    return w->inherits(classe.c_str()) || ClasseFenetreEssai(w) == classe;
}

// Works the first window of the classes that shows modally without an "OK" to answer (a window
// its registry runs as a modal dialog, not a dialog that asks): `travail` runs inside the window's
// own loop once it shows, then the window is closed. The answerer leaves it alone meanwhile.
class TGuetteurPages : public QObject {
public:
    TGuetteurPages(std::vector<std::string> classes, std::function<void(QWidget&)> travail)
        : classes_(std::move(classes)), travail_(std::move(travail))
    {
        qApp->installEventFilter(this);
    }
    ~TGuetteurPages() override { qApp->removeEventFilter(this); }
    bool vue = false;
    TRepondeurModales* repondeur = nullptr;

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (vue || e->type() != QEvent::Show || !objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        if (!w->isWindow() || !w->isModal()) return false;
        bool sienne = false;
        for (const std::string& c : classes_) sienne = sienne || DeLaClasseFenetreEssai(w, c);
        if (!sienne) return false;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (TexteBoutonPages(b->text()) == QStringLiteral("ok")) return false;
        vue = true;
        if (repondeur) repondeur->Epargner(w);
        const QPointer<QWidget> fenetre(w);
        QMetaObject::invokeMethod(
            w,
            [fenetre, travail = travail_] {
                if (fenetre) travail(*fenetre);
                RenvoyerFenetre(fenetre.data());
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::vector<std::string> classes_;
    std::function<void(QWidget&)> travail_;
};

// The return dialog answered as a user asks a return: the year 2026 typed (what it proposes, the
// year of birth, gives the natal moment back) before its "OK" is clicked.
class TAnneeRetourPages : public QObject {
public:
    TAnneeRetourPages() { qApp->installEventFilter(this); }
    ~TAnneeRetourPages() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = dynamic_cast<TFormDataRS*>(objet); d && d->MaskEdit1) TaperChamp(d->MaskEdit1, QStringLiteral("2026"));
        return false;
    }
};

class PagesDesFenetres : public TFenetresEssai {
protected:
    PagesDesFenetres() : TFenetresEssai("pages-fenetres", true, {NatalPages, AutrePages}) {}
    // The windows that open on "now" show and print one fixed day.
    void PreparerDossier() override { FixerHorloge(QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone(0))); }
    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        // The texts in letters: in the symbol fonts a letter is a sign ("05h08" is 5° Sagittarius 8').
        InstallerEspionCanvas([this](const TCanvas& c, const TTrace& t) {
            if (t.Texte.isEmpty()) return;
            const bool symboles = t.Font.Name.startsWith(QStringLiteral("Vespra"));
            (c.EstImprimante() ? tracesPapier : tracesEcran)
                .push_back({t.Texte, t.Points.empty() ? QPoint() : t.Points[0], c.TextHeight(t.Texte), symboles});
            if (!symboles) (c.EstImprimante() ? papier : ecran) << t.Texte;
        });
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        InstallerHorloge(nullptr);
        annee.reset();
        TFenetresEssai::TearDown();
    }

    // The natal chart alone in the frame, active; every window opened before closed.
    void Natal()
    {
        natal = ActiverThemeEssai(*f, NatalPages, true, depart);
        ASSERT_NE(natal, nullptr);
        instantsNatal = InstantsTextePages(QStringLiteral("15/06/1984 14h08 12h08"));
        PreparerReponses({});
    }

    // The folder's files and their bytes.
    std::map<std::string, std::string> ContenuDossierPages() const
    {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::directory_iterator(dossier)) {
            if (!e.is_regular_file()) continue;
            std::string octets;
            if (e.path().filename() == "page.pdf") LireFichierOctets(e.path().string(), octets);
            r[e.path().filename().string()] = std::move(octets);
        }
        return r;
    }

    // A print pressed as the user presses it, then again on a full disk: a print that drew pages
    // there says once, naming the file, that it could not be written, and leaves the file as the
    // print before left it and nothing else in its folder. What went otherwise is noted in
    // `disquePlein`, by the window's class.
    void PresserImpression(const QWidget* w, const QString& nom, const std::function<void()>& presser)
    {
        presser();
        BouclerEssai();
        const QStringList papierAvant = papier;
        const std::vector<TTexteTracePages> tracesAvant = tracesPapier;
        const auto contenu = ContenuDossierPages();
        EffacerMessagesEnregistres();
        {
            const TDisquePleinEssai plein;
            presser();
            BouclerEssai();
        }
        const bool imprime = papier.size() > papierAvant.size();
        papier = papierAvant;
        tracesPapier = tracesAvant;
        const std::vector<std::string> erreurs = TextesErreurs();
        EffacerMessagesEnregistres();
        if (!imprime) return;
        ++impressionsDisquePlein;
        std::string ecart;
        const std::string fichier = (dossier / "page.pdf").string();
        if (erreurs.size() != 1 || erreurs[0].find(" " + fichier + " ") == std::string::npos) {
            ecart += " boxes:";
            for (const std::string& e : erreurs) ecart += " [" + e + "]";
        }
        if (ContenuDossierPages() != contenu) ecart += " the folder changed";
        if (!ecart.empty()) disquePlein[ClasseFenetreEssai(w)] += " \"" + nom.toStdString() + "\"" + ecart;
    }

    // Prints the window's pages, each print button and print menu item pressed in turn (for a
    // chart window, the main menu's "Imprimer A4" with it active): the texts written on paper.
    QStringList Imprimer(QPointer<QWidget> w)
    {
        papier.clear();
        tracesPapier.clear();
        if (!w) return papier;
        if (auto* theme = qobject_cast<TFormAffSmpl*>(w.data())) {
            f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(theme));
            BouclerEssai();
            if (QAction* a = ActionMenu(f->menuBar(), "FilePrintItemClick"); a && a->isEnabled())
                PresserImpression(w, a->text(), [a] { a->trigger(); });
            BouclerEssai();
            return papier;
        }
        std::vector<QPointer<QAbstractButton>> boutons;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (ImprimePages(b->text()) || ImprimePages(b->toolTip())) boutons.emplace_back(b);
        for (auto& b : boutons)
            if (w && b && b->isVisibleTo(w) && b->isEnabled())
                PresserImpression(w, b->text(), [b] {
                    if (b && b->isEnabled()) b->click();
                });
        if (!w) return papier;
        std::vector<QPointer<QAction>> actions;
        for (QAction* a : w->findChildren<QAction*>()) {
            const auto* menu = qobject_cast<const QMenu*>(a->parent());
            if (!a->menu() && !a->isSeparator() && (ImprimePages(a->text()) || (menu && ImprimePages(menu->title()))))
                actions.emplace_back(a);
        }
        for (auto& a : actions)
            if (w && a && a->isEnabled() && a->isVisible())
                PresserImpression(w, a->text(), [a] {
                    if (a && a->isEnabled()) a->trigger();
                });
        return papier;
    }

    // The instants a page writes that its window does not show (nor the natal chart), as text.
    std::string Manquants(const QStringList& page, const std::set<QString>& fenetre) const
    {
        std::string r;
        std::set<QString> vus;
        for (const QString& t : page)
            for (const QString& i : TempsSideralPages(t) ? std::set<QString>{} : InstantsTextePages(t))
                if (!fenetre.count(i) && !instantsNatal.count(i) && vus.insert(i).second)
                    r += " " + i.toStdString() + " (\"" + t.toStdString() + "\")";
        return r;
    }

    // The ages a page writes that its window does not show, and the figures it writes after a
    // label its window also labels that differ from the window's, as text.
    std::string AutresFigures(const QStringList& page, const QStringList& fenetre,
                              const std::vector<TTexteTracePages>& tracesFenetre)
    {
        std::set<QString> ages;
        for (const QString& t : fenetre)
            for (const QString& a : AgesTextePages(t)) ages.insert(a);
        std::string r;
        std::set<QString> vus;
        for (const QString& t : page)
            for (const QString& a : AgesTextePages(t))
                if (std::none_of(ages.begin(), ages.end(), [&](const QString& f) { return MemeAgePages(a, f); }) &&
                    vus.insert(a).second) r += " " + a.toStdString() + " ans (\"" + t.toStdString() + "\")";
        const auto figuresFenetre = FiguresEtiqueteesPages(tracesFenetre);
        for (const auto& [etiquette, valeurs] : FiguresEtiqueteesPages(tracesPapier))
            if (const auto vue = figuresFenetre.find(etiquette); vue != figuresFenetre.end())
                for (const QString& v : valeurs) {
                    ++figuresTenues;
                    if (std::getenv("VESPRA_PAGES_DETAIL"))
                        std::printf("  figure: \"%s\" %s\n", etiquette.toStdString().c_str(), v.toStdString().c_str());
                    if (!vue->second.count(v)) r += " \"" + etiquette.toStdString() + "\" " + v.toStdString();
                }
        return r;
    }

    // The window worked as a user works it: read, its pages printed and held against it, then its
    // "… seul(e)" buttons pressed and the charts they open printed and held against them and it.
    void Travailler(const std::string& classe, QWidget& w, std::map<std::string, std::string>& ecarts)
    {
        const QPointer<QWidget> garde(&w);
        BouclerEssai();
        if (!garde) return;
        // Its "Calculer" pressed first, as a user computes before printing what he sees.
        std::vector<QPointer<QAbstractButton>> calculs;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (TexteBoutonPages(b->text()).startsWith(QStringLiteral("calcul"))) calculs.emplace_back(b);
        for (const QPointer<QAbstractButton>& b : calculs)
            if (garde && b && b->isVisibleTo(&w) && b->isEnabled()) {
                b->click();
                BouclerEssai();
            }
        if (!garde) return;
        std::set<QString> instants;
        const QStringList ecranFenetre = ecran;
        const std::vector<TTexteTracePages> tracesFenetre = tracesEcran;
        const QStringList textesFenetre = TextesFenetrePages(&w) + ecranFenetre;
        for (const QString& t : textesFenetre)
            for (const QString& i : InstantsTextePages(t)) instants.insert(i);
        const QStringList page = Imprimer(garde);
        if (!page.isEmpty()) ++pagesLues;
        if (const std::string m = Manquants(page, instants); !m.empty()) ecarts[classe] += " page:" + m;
        if (const std::string m = AutresFigures(page, textesFenetre, tracesFenetre); !m.empty())
            figures[classe] += " page:" + m;
        if (!garde) return;
        std::vector<QPointer<QObject>> seuls;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (SeulPages(b->text()) && b->isVisibleTo(&w)) seuls.emplace_back(b);
        for (QAction* a : w.findChildren<QAction*>())
            if (SeulPages(a->text()) && !a->menu()) seuls.emplace_back(a);
        for (const QPointer<QObject>& s : seuls) {
            if (!s || !garde) continue;
            const std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
            ecran.clear();
            tracesEcran.clear();
            const QString nom = qobject_cast<QAbstractButton*>(s.data()) ? static_cast<QAbstractButton*>(s.data())->text()
                                                                        : static_cast<QAction*>(s.data())->text();
            if (auto* b = qobject_cast<QAbstractButton*>(s.data())) {
                if (!b->isEnabled()) continue;
                b->click();
            } else if (auto* a = qobject_cast<QAction*>(s.data())) {
                if (!a->isEnabled()) continue;
                a->trigger();
            }
            BouclerEssai();
            for (const QPointer<QWidget>& n : FenetresOuvertesDepuis(connues, f->ZoneMdi(), GenreFenetres::SansDialogues)) {
                if (!n) continue;
                ++seulsLus;
                std::set<QString> sien;
                const QStringList textesSeul = TextesFenetrePages(n) + ecran;
                const std::vector<TTexteTracePages> tracesSeul = tracesEcran;
                for (const QString& t : textesSeul)
                    for (const QString& i : InstantsTextePages(t)) sien.insert(i);
                if (!n) continue;
                // The chart opened alone is at an instant its window shows: the date of its heading.
                std::string absents;
                if (auto* theme = qobject_cast<TFormAffSmpl*>(n.data()))
                    for (const QString& i : InstantsTextePages(QString::fromStdString(theme->Theme().ligneDateHeure)))
                        if (i.contains(QLatin1Char('/')) && !instants.count(i)) absents += " " + i.toStdString();
                if (!absents.empty())
                    ecarts[classe] += " \"" + nom.toStdString() + "\" opens a chart at" + absents;
                const QStringList pageSeule = Imprimer(n);
                if (const std::string m = Manquants(pageSeule, sien); !m.empty())
                    ecarts[classe] += " \"" + nom.toStdString() + "\" page:" + m;
                if (const std::string m = AutresFigures(pageSeule, textesSeul, tracesSeul); !m.empty())
                    figures[classe] += " \"" + nom.toStdString() + "\" page:" + m;
                if (n) n->close();
                BouclerEssai();
            }
        }
    }

    // The windows a command opens on the natal chart, as a user opens them: its menu item clicked,
    // its menus opened first (what they enable is decided then), the dialog it asks answered with
    // "OK", a chart list it leaves open answered with the second client's chart, a window it runs
    // modally worked inside its own loop; with no item, the class created through the registry
    // as a window's button creates it. Each window is worked, its class noted in `vues`.
    void Commande(const std::string& gestionnaire, const std::vector<std::string>& classes,
                  std::map<std::string, std::string>& ecarts, std::set<std::string>& vues)
    {
        Natal();
        ecran.clear();
        tracesEcran.clear();
        const std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
        TGuetteurPages modale(classes, [&](QWidget& m) {
            vues.insert(ClasseFenetreEssai(&m));
            Travailler(ClasseFenetreEssai(&m), m, ecarts);
        });
        modale.repondeur = repondeur.get();
        if (!gestionnaire.empty()) {
            if (!CliquerCommandeMenuEssai(f->menuBar(), gestionnaire)) return;
        } else {
            const bool comparaison = classes.front() == "TFormSynastry" || classes.front() == "TFormSynDom";
            CreerFenetreEnregistree(classes.front(), f.get(), comparaison ? std::any(PremierThemeCourant()) : std::any());
        }
        BouclerEssai();
        std::vector<QPointer<QWidget>> nouvelles = FenetresOuvertesDepuis(connues, f->ZoneMdi(), GenreFenetres::SansDialogues);
        for (const QPointer<QWidget>& n : nouvelles)
            if (auto* liste = qobject_cast<TFormLoadData*>(n.data())) {
                if (std::find(classes.begin(), classes.end(), ClasseFenetreEssai(liste)) != classes.end() && classes.size() == 1)
                    break;
                const std::set<QWidget*> avantChoix = FenetresConnues(f->ZoneMdi());
                ChoisirFicheListe(*liste, QStringLiteral("Essai.thz"), QStringLiteral("Martin,Paul"));
                BouclerEssai();
                nouvelles = FenetresOuvertesDepuis(avantChoix, f->ZoneMdi(), GenreFenetres::SansDialogues);
                break;
            }
        for (const QPointer<QWidget>& n : nouvelles)
            if (n && n != natal) {
                vues.insert(ClasseFenetreEssai(n));
                Travailler(ClasseFenetreEssai(n), *n, ecarts);
            }
    }

    std::unique_ptr<TAnneeRetourPages> annee;
    QWidget* natal = nullptr;
    std::set<QString> instantsNatal;
    QStringList ecran, papier;
    std::vector<TTexteTracePages> tracesEcran, tracesPapier;
    // The ages and labelled figures a page writes that its window does not, by class.
    std::map<std::string, std::string> figures;
    int pagesLues = 0, seulsLus = 0, figuresTenues = 0;
    // The prints pressed on a full disk, and what went otherwise than said above, by class.
    int impressionsDisquePlein = 0;
    std::map<std::string, std::string> disquePlein;
};

// The instant tokens: a table of texts and what they write.
TEST(InstantsPages, DatesAndHoursAreReadInEveryFormThePagesWrite)
{
    const struct {
        const char* texte;
        std::set<QString> attendus;
    } cas[] = {
        {"15/06/1984 à 14h08m00 (TU)", {"15/06/1984", "14:08"}},
        {"20.03.2001 à 13h30m28 TU - Greenwich", {"20/03/2001", "13:30"}},
        {"RS 2056 : 3/6/2056 14 h 08", {"03/06/2056", "14:08"}},
        {"Asc. 24°35 - 1984 - 12:05", {"12:05"}},
        {"ARMC      : 05h53m10s", {}},
        {"99/99/1999 25h70", {}},
    };
    for (const auto& c : cas) EXPECT_EQ(InstantsTextePages(QString::fromUtf8(c.texte)), c.attendus) << c.texte;
}

// The ages a text writes, and whether a page's age may be its window's as the window writes it.
TEST(InstantsPages, AgesAreReadAndMatchedToTheDigitsWritten)
{
    const struct {
        const char* texte;
        std::set<QString> attendus;
    } textes[] = {
        {"Marie Durand - T.P. à 42.0 ans", {"42.0"}},
        {"RS à 56 ans", {"56"}},
        {"2 : 10,6 à 21,2 ans", {"21.2"}},
        {"Profections 30° = 1 an", {}},
        {"Pas : 5 ans, 10 ans", {"5", "10"}},
    };
    for (const auto& c : textes) EXPECT_EQ(AgesTextePages(QString::fromUtf8(c.texte)), c.attendus) << c.texte;
    const struct {
        const char *page, *fenetre;
        bool meme;
    } ages[] = {
        {"42.0", "42.00", true}, {"42", "42.35", true}, {"42", "42.7", true},  {"43.0", "42.00", false},
        {"42.7", "43", true},
        {"43", "42", false},     {"42.1", "42.00", false}, {"41", "42.50", false},
    };
    for (const auto& c : ages)
        EXPECT_EQ(MemeAgePages(QString::fromUtf8(c.page), QString::fromUtf8(c.fenetre)), c.meme) << c.page << " / " << c.fenetre;
}

// The figure a label carries: the degree-sign token in the symbol font nearest on its right on its
// line, whether the label and its figures are drawn one by one or as one line of labels.
TEST(InstantsPages, EachFigureIsTheNearestLabelsOnItsLeft)
{
    const std::vector<TTexteTracePages> page = {
        {QStringLiteral("Paris"), {0, 30}, 10, false},
        {QString::fromUtf8("Asc. profecté"), {100, 80}, 10, false},
        {QString::fromUtf8("Asc. dirigé"), {100, 90}, 10, false},
        {QStringLiteral("24h35"), {200, 82}, 8, true},
        {QStringLiteral("03a10"), {200, 92}, 8, true},
        {QStringLiteral("Maison X"), {300, 30}, 10, false},
        {QStringLiteral("12c"), {400, 31}, 8, true},
        {QStringLiteral("B"), {420, 31}, 8, true},
        {QStringLiteral("12c"), {400, 31}, 8, true},
    };
    const std::map<QString, std::set<QString>> attendu = {
        {QString::fromUtf8("Asc. profecté"), {QStringLiteral("24h35")}},
        {QString::fromUtf8("Asc. dirigé"), {QStringLiteral("03a10")}},
        {QStringLiteral("Maison X"), {QStringLiteral("12c")}},
    };
    EXPECT_EQ(FiguresEtiqueteesPages(page), attendu);
    const std::vector<TTexteTracePages> ecran = {
        {QString::fromUtf8("Asc. profecté :        Asc. dirigé :"), {10, 500}, 12, false},
        {QStringLiteral("24h35"), {60, 502}, 8, true},
        {QStringLiteral("03a10"), {160, 502}, 8, true},
    };
    EXPECT_EQ(FiguresEtiqueteesPages(ecran),
              (std::map<QString, std::set<QString>>{{QString::fromUtf8("Asc. profecté"), {QStringLiteral("24h35"), QStringLiteral("03a10")}}}));
}

TEST_F(PagesDesFenetres, EveryPageWritesOnlyInstantsItsWindowShows)
{
    std::map<std::string, std::string> ecarts;
    std::set<std::string> vues;
    const char* seule = std::getenv("VESPRA_PAGES_FENETRE");  // one command or class, when looking into it
    // Every command of the menu that opens a window, each once; then the classes none opened.
    for (const TCommandeMenuEssai& c : CommandesMenuEssai()) {
        if (seule && c.gestionnaire != seule) continue;
        SCOPED_TRACE(c.gestionnaire);
        Commande(c.gestionnaire, c.classes, ecarts, vues);
        FermerFenetresAjoutees(depart);
        EffacerMessagesEnregistres();
    }
    std::vector<std::string> fermees;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl" || vues.count(classe) || (seule && classe != seule)) continue;
        SCOPED_TRACE(classe);
        Commande("", {classe}, ecarts, vues);
        if (!vues.count(classe)) fermees.push_back(classe);
        FermerFenetresAjoutees(depart);
        EffacerMessagesEnregistres();
    }
    std::printf("[ pages ] %d pages, %d charts opened alone, %d labelled figures held; no window: %zu\n", pagesLues,
                seulsLus, figuresTenues, fermees.size());
    if (seule || std::getenv("VESPRA_PAGES_DETAIL"))
        for (const std::string& c : fermees) std::printf("  no window: %s\n", c.c_str());
    std::string liste;
    for (const auto& [classe, ecart] : ecarts)
        if (!PagesAutresInstants.count(classe)) liste += "\n  " + classe + ":" + ecart;
    EXPECT_TRUE(liste.empty()) << liste;
    std::string autres;
    for (const auto& [classe, ecart] : figures)
        if (!PagesAutresFigures.count(classe)) autres += "\n  " + classe + ":" + ecart;
    EXPECT_TRUE(autres.empty()) << autres;
    std::string plein;
    for (const auto& [classe, ecart] : disquePlein) plein += "\n  " + classe + ":" + ecart;
    EXPECT_TRUE(plein.empty()) << "prints on a full disk:" << plein;
    std::printf("[ pages ] %d prints on a full disk\n", impressionsDisquePlein);
    if (!seule) {
        EXPECT_GT(impressionsDisquePlein, 80);
        EXPECT_GT(pagesLues, 80);
        EXPECT_GT(seulsLus, 2);
        for (const auto& [classe, raison] : PagesAutresInstants)
            EXPECT_TRUE(ecarts.count(classe)) << classe << " prints only what its window shows now: take it off the list";
        for (const auto& [classe, raison] : PagesAutresFigures)
            EXPECT_TRUE(figures.count(classe)) << classe << " prints only ages and figures its window shows now: take it off the list";
        EXPECT_GT(figuresTenues, 2);
    }
}

}  // namespace
