// The chart window's panels (the tables and diagrams its menus show, the main window's "Dwads" and
// the prenatal table the redraw shows) lie inside the window's visible area and hide none of what
// the window draws: the header, the wheel with its glyphs and degree labels, the declination or
// longitude scale, the aspect grid, nor another panel. Looked at on a laptop's work area and on a
// large one, the chart window maximised in the main window's frame as the program opens it, after
// each command alone and after all of them one after the other.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/kstrgrid.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "tests/support/BureauGarde.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace panneauxaffsmpl {

namespace fs = std::filesystem;

const TFicheClient Natal = {"Durand,Marie", "", "02/01/2000", "00h00m00", "Paris", "48.52", "2.20", "-1", ""};

// A window manager's title bar above the main window.
constexpr int BarreTitre = 24;

struct Zone {
    std::string nom;
    QRect r;
    int rayon = 0;  // a disc centred in r, when not 0
};

bool Couvre(const QRect& p, const Zone& z)
{
    if (z.rayon == 0) return p.intersects(z.r);
    const QPoint c = z.r.center();
    const int dx = std::max({p.left() - c.x(), 0, c.x() - p.right()});
    const int dy = std::max({p.top() - c.y(), 0, c.y() - p.bottom()});
    return std::hypot(dx, dy) < z.rayon;
}

// The panels with their names: the window's own (TFormAffSmpl::Panneaux, which
// EveryPanelLiesInTheWindowClearOfTheDrawingAndOfTheOtherPanels checks this list against) and the
// Black Moon table.
std::vector<std::pair<const char*, QWidget*>> PanneauxNommes(TFormAffSmpl& f)
{
    return {
        {"\"Asc.\" table", f.GridAscensions},      {"\"Directions\" table", f.NewGrid},
        {"\"Dwads\" table", f.GridDwad},           {"\"Eq. décl/longit\" diagram", f.ImageDeclLong},
        {"\"Vitesses\" diagram", f.ImageVitesses}, {"NLA/NLP table", f.GridPassion},
        {"Black Moon table", f.GridLilith}};
}

// The panels shown, in the window's coordinates.
std::vector<Zone> Panneaux(TFormAffSmpl& f)
{
    std::vector<Zone> z;
    for (auto [nom, w] : PanneauxNommes(f))
        if (w->isVisibleTo(&f)) z.push_back({nom, w->geometry()});
    return z;
}

// What the window draws and no panel may hide, as shown now. `grave`: the header and the wheel,
// which no panel may hide at all.
std::vector<Zone> Dessins(TFormAffSmpl& f, bool grave)
{
    std::vector<Zone> z;
    if (grave) {
        if (f.Memo1->isVisibleTo(&f)) z.push_back({"header", f.Memo1->geometry()});
        if (f.Label1->isVisibleTo(&f) && !f.Label1->text().trimmed().isEmpty())
            z.push_back({"comment", f.Label1->geometry()});
        // The wheel's disc, its degree labels' outer edge included.
        z.push_back({"wheel", f.EmpriseRoue(), f.EmpriseRoue().width() / 2});
        return z;
    }
    if (f.ImageDeclin->isVisibleTo(&f)) z.push_back({"declination scale", f.ImageDeclin->geometry()});
    if (f.ImageLongit->isVisibleTo(&f)) z.push_back({"longitude scale", f.ImageLongit->geometry()});
    const TRect g = f.EmpriseGrilleAspects();
    z.push_back({"aspect grid", QRect(QPoint(g.Left, g.Top), QPoint(g.Right, g.Bottom)).translated(f.Image1->pos())});
    return z;
}

std::string Texte(const QRect& r)
{
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return s.str();
}

// The faults of the window as it shows now. `serre`: all the panels at once on the laptop's
// screen, where some must give way (below).
std::vector<std::string> Defauts(TFormAffSmpl& f, bool serre)
{
    std::vector<std::string> d;
    QWidget* vue = TFormAffSmpl::SousFenetre(&f)->mdiArea()->viewport();
    const QRect visible = f.rect() & QRect(f.mapFrom(vue, QPoint(0, 0)), vue->size());
    const std::vector<Zone> panneaux = Panneaux(f);
    for (size_t i = 0; i < panneaux.size(); ++i) {
        const Zone& p = panneaux[i];
        if (!visible.contains(p.r))
            d.push_back(p.nom + " " + Texte(p.r) + " out of the visible area " + Texte(visible));
        for (const Zone& z : Dessins(f, true))
            if (Couvre(p.r, z)) d.push_back(p.nom + " " + Texte(p.r) + " over the " + z.nom + " " + Texte(z.r));
        // With every panel shown on 1366 x 768 the window has no room left for the last ones
        // beside the wheel and the header: they may hide part of the scale, the aspect grid or an
        // earlier panel, no more than a third of the smaller of the two.
        for (const Zone& z : Dessins(f, false)) {
            const QRect c = p.r & z.r;
            if (c.isEmpty()) continue;
            if (serre && 3 * c.width() * c.height() <= std::min(p.r.width() * p.r.height(), z.r.width() * z.r.height()))
                continue;
            d.push_back(p.nom + " " + Texte(p.r) + " over the " + z.nom + " " + Texte(z.r));
        }
        for (size_t j = 0; j < i; ++j) {
            const QRect c = p.r & panneaux[j].r;
            if (c.isEmpty()) continue;
            if (serre && 3 * c.width() * c.height() <=
                             std::min(p.r.width() * p.r.height(), panneaux[j].r.width() * panneaux[j].r.height()))
                continue;
            d.push_back(p.nom + " " + Texte(p.r) + " over the " + panneaux[j].nom + " " + Texte(panneaux[j].r));
        }
    }
    return d;
}

class PanneauxAffSmpl : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("panneauxaffsmpl", avant);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {Natal}));
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
    }
    void TearDown() override
    {
        f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.reset();
        TerminerPrincipaleEssai(dossier, avant);
    }

    // A new chart window on the birth chart, maximised in the frame.
    TFormAffSmpl* Ouvrir()
    {
        QWidget* w = OuvrirThemeEssai(*f, Natal);
        QCoreApplication::processEvents();
        auto* theme = qobject_cast<TFormAffSmpl*>(w);
        if (!theme) {
            if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) theme = qobject_cast<TFormAffSmpl*>(sous->widget());
        }
        return theme;
    }

    // A command of the chart window's menus by its caption, or the main window's "Dwads".
    void Commande(TFormAffSmpl& theme, const std::string& texte)
    {
        if (texte == "Dwads") {
            ASSERT_TRUE(ExecuterGestionnaire("Dwads1Click", f->Hote()));
        } else {
            QAction* action = nullptr;
            for (QAction* a : theme.findChildren<QAction*>())
                if (a->text() == QString::fromStdString(texte)) action = a;
            ASSERT_NE(action, nullptr) << texte;
            ASSERT_TRUE(action->isEnabled()) << texte;
            PreparerSaisies({"4"});  // "Dériver" from the fourth house
            action->trigger();
        }
        QCoreApplication::processEvents();
        EffacerMessagesEnregistres();
    }

    fs::path dossier;
    std::string avant;
    TBureauGarde bureauDeDepart;  // the desktop given back after the test
    std::unique_ptr<TMainForm> f;
};

TEST_F(PanneauxAffSmpl, EveryPanelLiesInTheWindowClearOfTheDrawingAndOfTheOtherPanels)
{
    struct Ecran {
        QRect ecran, zone;
    };
    const Ecran ecrans[] = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)},
                            {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    // Every command of the chart window's menus that shows a panel or redraws the window (which
    // puts the prenatal table and the rising-times table in place again), and the main window's
    // "Dwads".
    const std::vector<std::string> commandes = {"Asc.",     "Directions",      "Dwads",   "Eq. décl/longit",
                                                "Vitesses", "Termes",          "Décans",  "Maisons nodales",
                                                "Annuler",  "<Domif>",         "<Domif>", "Dériver"};
    std::set<std::string> trouves;
    // The window's panels that the commands showed.
    std::set<QWidget*> montres;
    for (const Ecran& e : ecrans) {
        ForcerEcranBureau(e.ecran);
        ForcerZoneBureau(e.zone);
        // The main window opens maximised: the window manager gives it the work area under its
        // title bar.
        f->setWindowState(Qt::WindowNoState);
        f->setGeometry(e.zone.adjusted(0, BarreTitre, 0, 0));
        QCoreApplication::processEvents();
        const std::string ecran = std::to_string(e.ecran.width()) + "x" + std::to_string(e.ecran.height()) + " ";
        const bool portable = e.ecran.height() < 800;
        // Each alone.
        for (const std::string& c : std::set<std::string>(commandes.begin(), commandes.end())) {
            TFormAffSmpl* theme = Ouvrir();
            ASSERT_NE(theme, nullptr);
            for (const std::string& d : Defauts(*theme, false)) trouves.insert(ecran + "on opening: " + d);
            Commande(*theme, c);
            for (const std::string& d : Defauts(*theme, false)) trouves.insert(ecran + "\"" + c + "\" alone: " + d);
        }
        // All together, one after the other (the panels opened stay open).
        TFormAffSmpl* theme = Ouvrir();
        ASSERT_NE(theme, nullptr);
        std::string deja;
        for (const std::string& c : commandes) {
            Commande(*theme, c);
            deja += (deja.empty() ? "" : ", ") + c;
            for (const std::string& d : Defauts(*theme, portable))
                trouves.insert(ecran + "after " + deja + ": " + d);
            for (QWidget* p : theme->Panneaux())
                if (p->isVisibleTo(theme)) montres.insert(p);
        }
        // The lists are the window's: each of its panels is named above and shown by a command.
        std::set<QWidget*> nommes;
        for (auto [nom, w] : PanneauxNommes(*theme)) nommes.insert(w);
        for (QWidget* p : theme->Panneaux()) {
            EXPECT_TRUE(nommes.count(p)) << p->objectName().toStdString() << " is not in PanneauxNommes()";
            EXPECT_TRUE(montres.count(p)) << p->objectName().toStdString() << " is shown by none of the commands";
        }
        montres.clear();
    }
    std::ostringstream s;
    for (const std::string& t : trouves) s << t << "\n";
    EXPECT_TRUE(trouves.empty()) << trouves.size() << " faults:\n" << s.str();
}

}  // namespace panneauxaffsmpl
