// Every registered window, opened on a birth chart on a laptop's screen and on a large one, lies
// whole on the desktop: its title bar under the screen's top edge and above the task bar, every
// control it shows inside the window or inside a scroll area that reaches it, no caption of a
// label, button, grid column or dialog's title bar cut; on the laptop's screen, what its pictures
// draw lies inside what they show without scrolling. The panels and pages a window shows through
// its buttons are looked at too: cells, fields, grids covered by a panel, pages drawn off their
// picture.
#include <memory>
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Dialogues.h"
#include "platform/Image.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/ControlesDansFenetre.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QAction>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalGeometrieFenetres = {"Durand,Marie", "", "02/01/2000", "00h00m00", "Paris", "48.52", "2.20", "-1", ""};

// A window manager's title bar: the client area must start this far under the desktop's top.
constexpr int BarreTitre = 24;

// The title bar's caption in the bold face window managers commonly draw it in, with room for the
// title bar's icon and its three buttons.
constexpr int CadreTitre = 4 * BarreTitre;

// A dialog narrower than its title shows it cut in the middle ("N° du … uche").
void TitreCoupe(const QWidget* fenetre, std::vector<std::string>& d)
{
    const bool dialogue = qobject_cast<const QDialog*>(fenetre) || fenetre->windowType() == Qt::Dialog;
    if (!dialogue || fenetre->windowTitle().trimmed().isEmpty()) return;
    QFont gras = fenetre->font();
    gras.setBold(true);
    const int voulu = QFontMetrics(gras).horizontalAdvance(fenetre->windowTitle()) + CadreTitre;
    if (voulu > fenetre->width())
        d.push_back("title \"" + fenetre->windowTitle().toStdString() + "\" cut (" + std::to_string(voulu) +
                    " pixels in " + std::to_string(fenetre->width()) + ")");
}

// A window manager's border around a window's client area, on its left, right and bottom sides.
constexpr int Bord = 4;

// A control sized to the desktop instead of to the window's client: larger than the client of a
// window whose frame lies on the desktop's edges, yet no larger than the desktop (content made
// deliberately larger than the screen scrolls by design). The window then needs a scroll bar for a
// few pixels, or the frame cuts the control's edge. Only the outermost such control is named.
bool TailleEcran(const QWidget* c, const QRect& zone)
{
    const QRect client = zone.adjusted(Bord, BarreTitre + Bord, -Bord, -Bord);
    const bool large = c->width() > client.width() && c->width() <= zone.width();
    const bool haut = c->height() > client.height() && c->height() <= zone.height();
    return large || haut;
}

// A picture's scroll area that scrolls for no more than a window's borders and a scroll bar: a
// picture sized to the screen, or to the window without the room its own scroll bar takes. (Lists
// and texts scroll by what they hold.)
bool DefilePourPeu(const QWidget* c, int& pixels)
{
    auto* defil = qobject_cast<const QScrollArea*>(c);
    if (!defil) return false;
    const int barre = defil->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const QScrollBar* b : {defil->horizontalScrollBar(), defil->verticalScrollBar()})
        if (b->isVisibleTo(defil) && b->maximum() > 0 && b->maximum() <= 2 * Bord + barre) {
            pixels = b->maximum();
            return true;
        }
    return false;
}

// What is wrong with the geometry of one window shown on the desktop `zone`.
std::vector<std::string> Defauts(QWidget* fenetre, const QRect& zone)
{
    std::vector<std::string> d;
    const QRect g = fenetre->geometry();
    if (g.top() < zone.top() + BarreTitre || !zone.contains(g) || !zone.contains(fenetre->frameGeometry())) {
        std::ostringstream s;
        s << "window " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " off the desktop";
        d.push_back(s.str());
    }
    TitreCoupe(fenetre, d);
    for (const std::string& coupe : ControlesCoupes(fenetre)) d.push_back(coupe);
    for (QWidget* c : fenetre->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(fenetre) || c->isWindow() || c->width() <= 0 || c->height() <= 0) continue;
        // Inner parts of the toolkit's composite controls place themselves.
        if (qobject_cast<QScrollBar*>(c) || qobject_cast<QHeaderView*>(c)) continue;
        if (TailleEcran(c, zone)) {
            bool interieur = false;  // a parent already named
            for (const QWidget* p = c->parentWidget(); p && p != fenetre && !interieur; p = p->parentWidget())
                interieur = TailleEcran(p, zone);
            if (!interieur)
                d.push_back(NomControleFenetre(c) + " " + std::to_string(c->width()) + "x" + std::to_string(c->height()) +
                            " sized to the desktop, not to the window's client");
        }
        if (int pixels = 0; DefilePourPeu(c, pixels))
            d.push_back(NomControleFenetre(c) + " scrolls for " + std::to_string(pixels) + " pixels");
        if (auto* l = qobject_cast<QLabel*>(c);
            l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull() &&
            l->sizeHint().width() > l->width() + 1)
            d.push_back(NomControleFenetre(c) + " caption cut");
        if (auto* b = qobject_cast<QAbstractButton*>(c);
            b && (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && !b->text().isEmpty() &&
            b->sizeHint().width() > b->width() + 1)
            d.push_back(NomControleFenetre(c) + " caption cut");
        if (auto* grille = qobject_cast<QTableView*>(c)) {
            const QHeaderView* entete = grille->horizontalHeader();
            if (!entete->isVisible()) continue;
            const QFontMetrics fm(entete->font());
            for (int i = 0; i < grille->model()->columnCount(); ++i) {
                if (entete->isSectionHidden(i) || entete->sectionSize(i) == 0) continue;  // hidden by design
                const QString titre = grille->model()->headerData(i, Qt::Horizontal).toString();
                const QVariant police = grille->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
                const QFontMetrics mesure = police.isValid() ? QFontMetrics(police.value<QFont>()) : fm;
                if (!titre.isEmpty() && !titre.contains('\n') &&
                    mesure.horizontalAdvance(titre) > entete->sectionSize(i))
                    d.push_back(NomControleFenetre(c) + " column \"" + titre.toStdString() + "\" cut");
            }
        }
    }
    return d;
}

// A fault of one window: its class and what the finding says.
struct DefautFenetre {
    const char* classe;
    const char* defaut;
};
// What a window's own size prescribes: a fixed drawing taller than the laptop's work area less the
// window's frame, which scrolls there.
const std::vector<DefautFenetre> Prescrits = {
    {"TFormChPlanet", "scrolls for"},  // the chains' 700 x 700 drawing in a client of 696
    {"TFormChPlanet", "QWidget 700x700 sized to"},
};

// What a window shows in its grids and fields.
std::vector<std::string> DefautsPanneaux(QWidget* fenetre);

// The windows whose picture draws beyond what they show at 1366 x 768: the class, and why. The
// pages longer than a screen scroll by design; the others are to mend, and leave the list as they
// are.
const DefautFenetre DessinsPlusGrands[] = {
    {"TFormHoraire", "the horary page scrolls: its upper half (wheel, aspect grid, ruler, day) opens whole, its tables below"},
    {"TFormHoraire2", "the traditional horary page scrolls: its upper half (wheel, ruler, day and stars) opens whole, its tables below"},
    {"TFormMedieval", "the firdaria page, longer than a screen, scrolls"},
};

bool DessinPlusGrandAdmis(const std::string& constat)
{
    for (const DefautFenetre& d : DessinsPlusGrands)
        if (constat.find(std::string(" ") + d.classe + " (") != std::string::npos) return true;
    return false;
}

// What each picture on the screen has drawn since it was last wiped whole: the box of its texts
// and strokes (fills, frames filled and copied pictures are its ground, not its drawing).
class DessinsGeometrieFenetres {
public:
    void Voir(const TCanvas& surface, const TTrace& t)
    {
        if (surface.EstImprimante()) return;
        const TRect c = surface.ClipRect();
        const QRect cadre(c.Left, c.Top, c.Width(), c.Height());
        QRect& e = etendues_[&surface];
        const QRect boite(t.Boite.Left, t.Boite.Top, t.Boite.Width(), t.Boite.Height());
        switch (t.Type) {
        case TTypeTrace::RemplirRect:
        case TTypeTrace::Image:
        case TTypeTrace::CopieRect:
        case TTypeTrace::Remplissage:
        case TTypeTrace::Pixel:
            if (boite.contains(cadre)) e = QRect();
            return;
        case TTypeTrace::Rectangle:
            if (t.Brush.Style != bsClear && boite.contains(cadre)) e = QRect();
            else e |= boite;
            return;
        case TTypeTrace::Texte: {
            if (t.Texte.trimmed().isEmpty() || t.Font.Orientation != 0) return;
            const QFontMetrics m(surface.PoliceQt());
            QRect encre = m.tightBoundingRect(t.Texte);
            if (!encre.isEmpty()) e |= encre.translated(t.Points[0].x(), t.Points[0].y() + m.ascent());
            return;
        }
        case TTypeTrace::Ellipse:
        case TTypeTrace::Arc:
        case TTypeTrace::Corde:
        case TTypeTrace::Secteur:
            if (t.Pen.Style != psClear || t.Brush.Style != bsClear) e |= boite;
            return;
        default:
            if (t.Pen.Style == psClear && t.Brush.Style == bsClear) return;
            for (const QPoint& p : t.Points) e |= QRect(p, QSize(1, 1));
            return;
        }
    }

    // The pictures of `fenetre` whose drawing runs out of the part of them in view: past the
    // picture's edge, or where a scroll area would have to scroll to show it.
    std::vector<std::string> HorsDeVue(const QWidget& fenetre) const
    {
        std::vector<std::string> d;
        for (TImage* image : fenetre.findChildren<TImage*>()) {
            if (!image->isVisible()) continue;
            auto i = etendues_.find(&image->Canvas());
            if (i == etendues_.end() || i->second.isEmpty()) continue;
            // The part of the picture in view, through every ancestor's clip, scrolled to its start.
            QRect enVue = image->rect();
            for (const QWidget* a = image->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
                if (auto* defil = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
                    defil && defil->viewport() == a) {
                    // What the viewport shows when its bars stand at their start.
                    const QPoint decalage(defil->horizontalScrollBar()->value(), defil->verticalScrollBar()->value());
                    enVue &= QRect(image->mapFrom(a, QPoint(0, 0)) - decalage, a->size());
                } else {
                    enVue &= QRect(image->mapFrom(a, QPoint(0, 0)), a->size());
                }
            }
            // An antialiased edge is not a drawing.
            if (enVue.adjusted(-2, -2, 2, 2).contains(i->second)) continue;
            std::ostringstream s;
            const QRect& e = i->second;
            s << "TImage " << image->objectName().toStdString() << " draws over " << e.x() << "," << e.y() << " "
              << e.width() << "x" << e.height() << " but shows " << enVue.x() << "," << enVue.y() << " "
              << enVue.width() << "x" << enVue.height();
            d.push_back(s.str());
        }
        return d;
    }

    void Vider() { etendues_.clear(); }

private:
    std::map<const TCanvas*, QRect> etendues_;
};

// Every finding must be one a window's own size prescribes.
void ComparerAuxPrescrits(const std::vector<std::string>& trouves, const char* quoi)
{
    std::ostringstream s;
    size_t nouveaux = 0;
    for (const std::string& t : trouves) {
        bool prescrit = false;
        for (const DefautFenetre& p : Prescrits)
            prescrit = prescrit || (t.find(std::string(" ") + p.classe + " ") != std::string::npos &&
                                    t.find(p.defaut) != std::string::npos);
        if (!prescrit) {
            ++nouveaux;
            s << t << "\n";
        }
    }
    EXPECT_EQ(nouveaux, 0u) << nouveaux << " " << quoi << ":\n" << s.str();
}

// The laptop and the common desktop screen, work area less a task bar.
struct Ecran {
    QRect ecran, zone;
};
const Ecran Ecrans[] = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)},
                        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};

class GeometrieFenetres : public ::testing::Test {
protected:
    // The desktop forced to `e` and the main window on its work area; the findings' prefix.
    std::string Installer(const Ecran& e)
    {
        ForcerEcranBureau(e.ecran);
        ForcerZoneBureau(e.zone);
        // A maximised window would keep the platform's screen, not the one forced here.
        f->setWindowState(Qt::WindowNoState);
        f->setGeometry(e.zone.adjusted(0, BarreTitre, 0, 0));
        EXPECT_EQ(f->size(), e.zone.adjusted(0, BarreTitre, 0, 0).size());
        return std::to_string(e.ecran.width()) + "x" + std::to_string(e.ecran.height()) + " ";
    }

    // Every box a window opens on its way is put away at once, as a user cancels it.
    static std::unique_ptr<QTimer> RefuserModales()
    {
        auto modales = std::make_unique<QTimer>();
        QObject::connect(modales.get(), &QTimer::timeout, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
            else if (m) m->close();
        });
        modales->start(30);
        return modales;
    }
    // The windows on top now: a window closing may take others with it (deleted while the loop
    // goes on over them), so each is held through a guard.
    static std::vector<QPointer<QWidget>> FenetresDessus()
    {
        std::vector<QPointer<QWidget>> fenetres;
        for (QWidget* w : QApplication::topLevelWidgets()) fenetres.emplace_back(w);
        return fenetres;
    }
    // The registered window `classe` opened from the chart window in front; the windows shown
    // before it.
    std::set<QWidget*> OuvrirFenetreSurTheme(const std::string& classe)
    {
        std::set<QWidget*> avantFenetre;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) avantFenetre.insert(w);
        PreparerReponses({});
        CreerFenetreEnregistree(classe, f.get());
        QCoreApplication::processEvents();
        return avantFenetre;
    }

    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("geometrie", avant);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {NatalGeometrieFenetres}));
        InstallerOuvreurAide([](const QUrl&) { return true; });
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
    }
    void TearDown() override
    {
        FermerPrincipaleBureau(f, dossier, avant, depart);
        InstallerSaisieTexte(nullptr);
    }

    fs::path dossier;
    std::string avant;
    TBureauGarde bureauDeDepart;  // the desktop given back after the test
    std::unique_ptr<TMainForm> f;
    std::set<QWidget*> depart;
};

TEST_F(GeometrieFenetres, EveryRegisteredWindowLiesWholeOnTheDesktop)
{
    std::vector<std::string> trouves, trouvesPanneaux, trouvesDessins;
    DessinsGeometrieFenetres dessins;
    InstallerEspionCanvas([&](const TCanvas& surface, const TTrace& t) { dessins.Voir(surface, t); });
    for (const Ecran& e : Ecrans) {
        const std::string ecran = Installer(e);
        // A box run inside a window's creation is looked at, then dismissed.
        QTimer modales;
        QObject::connect(&modales, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            for (const std::string& d : Defauts(m, e.zone))
                trouves.push_back(ecran + "box " + m->metaObject()->className() + ": " + d);
            if (&e == &Ecrans[0])
                for (const std::string& d : dessins.HorsDeVue(*m))
                    trouvesDessins.push_back(ecran + "box " + m->metaObject()->className() + " (" +
                                             m->windowTitle().toStdString() + "): " + d);
            if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
            else m->close();
        });
        modales.start(30);
        for (const std::string& classe : FenetresEnregistrees()) {
            ASSERT_NE(OuvrirThemeEssai(*f, NatalGeometrieFenetres), nullptr);
            std::set<QWidget*> avantFenetre;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) avantFenetre.insert(w);
            PreparerReponses({});
            dessins.Vider();
            CreerFenetreEnregistree(classe, classe == "TFormAffSmpl" ? static_cast<QWidget*>(f->ZoneMdi()) : f.get());
            QCoreApplication::processEvents();
            for (const QPointer<QWidget>& w : FenetresDessus()) {
                if (!w || !w->isVisible() || avantFenetre.count(w)) continue;
                if (w->isMaximized()) {
                    // The window manager gives a maximised window the work area under its title
                    // bar, no smaller than the window's least size.
                    w->setWindowState(Qt::WindowNoState);
                    const QRect travail = e.zone.adjusted(4, BarreTitre + 4, -4, -4);
                    w->setGeometry(QRect(travail.topLeft(), travail.size().expandedTo(w->minimumSize())));
                    QCoreApplication::processEvents();
                    if (!w) continue;
                }
                for (const std::string& d : Defauts(w, e.zone))
                    trouves.push_back(ecran + classe + " (" + w->windowTitle().toStdString() + "): " + d);
                for (const std::string& d : DefautsPanneaux(w))
                    trouvesPanneaux.push_back(ecran + classe + " (" + w->windowTitle().toStdString() + "): " + d);
                if (&e == &Ecrans[0])
                    for (const std::string& d : dessins.HorsDeVue(*w))
                        trouvesDessins.push_back(ecran + classe + " (" + w->windowTitle().toStdString() + "): " + d);
                w->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EffacerMessagesEnregistres();
        }
    }
    InstallerEspionCanvas(nullptr);
    ComparerAuxPrescrits(trouves, "faults");
    ComparerAuxPrescrits(trouvesPanneaux, "faults in grids, fields and panels");
    // The list only shrinks: a window that draws within what it shows leaves it.
    for (const DefautFenetre& d : DessinsPlusGrands)
        EXPECT_TRUE(std::any_of(trouvesDessins.begin(), trouvesDessins.end(), [&](const std::string& t) {
            return t.find(std::string(" ") + d.classe + " (") != std::string::npos;
        })) << d.classe << " draws within what it shows: take it off DessinsPlusGrands";
    std::erase_if(trouvesDessins, DessinPlusGrandAdmis);
    std::ostringstream s;
    for (const std::string& t : trouvesDessins) s << t << "\n";
    EXPECT_TRUE(trouvesDessins.empty()) << trouvesDessins.size() << " drawings not whole in view:\n" << s.str();
}

// ---- Panels and pages a window shows through its buttons ---------------------------------------

// Whether `dessus` is drawn over `dessous`: at their first common ancestor, the later child is on top.
bool AuDessus(const QWidget* dessus, const QWidget* dessous)
{
    std::vector<const QWidget*> a, b;
    for (const QWidget* w = dessus; w; w = w->parentWidget()) a.push_back(w);
    for (const QWidget* w = dessous; w; w = w->parentWidget()) b.push_back(w);
    while (a.size() > 1 && b.size() > 1 && a[a.size() - 2] == b[b.size() - 2]) {
        a.pop_back();
        b.pop_back();
    }
    if (a.size() < 2 || b.size() < 2 || a.back() != b.back()) return false;  // one inside the other
    const QObjectList& enfants = a.back()->children();
    return enfants.indexOf(a[a.size() - 2]) > enfants.indexOf(b[b.size() - 2]);
}

// What is wrong once a window shows a panel or a listing, beyond `Defauts`: a cell's text wider than
// its column, a column past the grid's edge where the window has room to show it, a grid shown disabled
// (pale grey on grey), a control over a grid's columns.
std::vector<std::string> DefautsPanneaux(QWidget* fenetre)
{
    std::vector<std::string> d;
    const QRect interieur = fenetre->rect();
    const auto widgets = fenetre->findChildren<QWidget*>();
    // A field shows its whole value: the toolkit's margins take 2 pixels a side, a frame 2 more
    // (a spin box's field has none).
    for (QLineEdit* champ : fenetre->findChildren<QLineEdit*>())
        if (champ->isVisibleTo(fenetre) && !champ->displayText().trimmed().isEmpty() &&
            champ->fontMetrics().horizontalAdvance(champ->displayText()) > champ->width() - (champ->hasFrame() ? 8 : 4))
            d.push_back(NomControleFenetre(champ) + " \"" + champ->displayText().toStdString() + "\" cut");
    for (QTableView* grille : fenetre->findChildren<QTableView*>()) {
        if (!grille->isVisibleTo(fenetre) || grille->width() <= 0) continue;
        const QAbstractItemModel* m = grille->model();
        if (!m) continue;
        const QHeaderView* entete = grille->horizontalHeader();
        const QFontMetrics fm(grille->font());
        const bool defile = grille->horizontalScrollBar()->isVisible() && grille->horizontalScrollBar()->maximum() > 0;
        // The program's grid draws each column in its own font, 3 pixels in from the cell's edge;
        // the toolkit's grids keep a margin of 3 pixels on each side.
        auto* kgrille = qobject_cast<TKStringGrid*>(grille);
        auto largeurTexte = [&](const QModelIndex& i, const QString& t) {
            if (kgrille && i.column() < kgrille->Columns().Count()) {
                TCanvas& c = kgrille->Canvas();
                c.Font = kgrille->Columns()[i.column()]->Font();
                return c.TextWidth(t) + 3;
            }
            const QVariant police = grille->model()->data(i, Qt::FontRole);
            return (police.isValid() ? QFontMetrics(police.value<QFont>()) : fm).horizontalAdvance(t) + 6;
        };
        // Scrolling sideways shows a column only where the window has no room to show it whole:
        // the grid reaches its parent's edge, or a control shown beside it.
        const QRect place = grille->geometry();
        bool auBord = place.right() >= grille->parentWidget()->width() - 4;
        for (QWidget* voisin : grille->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (voisin != grille && voisin->isVisible() && voisin->x() > place.right() &&
                voisin->x() <= place.right() + 8 && voisin->geometry().bottom() >= place.top() &&
                voisin->y() <= place.bottom())
                auBord = true;
        bool rempli = false;
        std::vector<bool> colonnePleine(m->columnCount(), false);
        for (int col = 0; col < m->columnCount(); ++col) {
            if (entete->isSectionHidden(col) || entete->sectionSize(col) == 0) continue;
            colonnePleine[col] = !m->headerData(col, Qt::Horizontal).toString().isEmpty() && entete->isVisible();
            int cellesCoupees = 0;
            std::string exemple;
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex i = m->index(r, col);
                const QString t = m->data(i, Qt::DisplayRole).toString();
                if (t.trimmed().isEmpty()) continue;
                rempli = colonnePleine[col] = true;
                if (t.contains('\n')) continue;
                if (largeurTexte(i, t) > entete->sectionSize(col) && cellesCoupees++ == 0) exemple = t.toStdString();
            }
            if (cellesCoupees)
                d.push_back(NomControleFenetre(grille) + " cell \"" + exemple + "\" cut (" + std::to_string(cellesCoupees) +
                            " cells)");
            if (colonnePleine[col] && (!defile || !auBord) &&
                entete->sectionViewportPosition(col) + entete->sectionSize(col) > grille->viewport()->width() + 1)
                d.push_back(NomControleFenetre(grille) + " column " + std::to_string(col) + " past the grid's edge");
        }
        if (rempli && !grille->isEnabled()) d.push_back(NomControleFenetre(grille) + " drawn disabled");
        // A control over the grid's columns hides what they show.
        const QRect vue(grille->viewport()->mapTo(fenetre, QPoint(0, 0)), grille->viewport()->size());
        for (QWidget* w : widgets) {
            // A scroll area's bars lie beside its view, never over it.
            if (w == grille || !w->isVisibleTo(fenetre) || w->isWindow() || grille->isAncestorOf(w) ||
                w->isAncestorOf(grille) || qobject_cast<QScrollBar*>(w) ||
                w->objectName().startsWith(QLatin1String("qt_scrollarea")) || !AuDessus(w, grille))
                continue;
            const QRect r = QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()).intersected(vue).intersected(interieur);
            if (r.isEmpty()) continue;
            for (int col = 0; col < m->columnCount(); ++col) {
                if (!colonnePleine[col] || entete->sectionSize(col) == 0) continue;
                const int x = vue.left() + entete->sectionViewportPosition(col);
                if (r.left() < x + entete->sectionSize(col) && r.right() >= x) {
                    d.push_back(NomControleFenetre(w) + " over " + NomControleFenetre(grille) + " column \"" +
                                m->headerData(col, Qt::Horizontal).toString().toStdString() + "\"");
                    break;
                }
            }
        }
    }
    return d;
}


QString SansEsperluette(QString t) { return t.remove('&').trimmed(); }

// The visible enabled button of that caption, else the first one (a tool the window keeps hidden).
QAbstractButton* BoutonGeometrieFenetres(QWidget* fenetre, const QString& texte)
{
    QAbstractButton* premier = nullptr;
    for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
        if (SansEsperluette(b->text()) != texte) continue;
        if (b->isVisibleTo(fenetre) && b->isEnabled()) return b;
        if (!premier) premier = b;
    }
    return premier;
}

// One step towards a panel: a button pressed, a radio chosen, or a menu row of the window taken.
struct Geste {
    enum { Cliquer, Menu, Cocher } genre;  // Cocher: ticks the row of that text in a visible list
    const char* texte;
};
struct Parcours {
    const char* classe;
    std::vector<Geste> gestes;
};
// The panels and pages that opening a window does not show, reached as a user reaches them.
const Parcours Parcours_[] = {
    {"TFormAlmuten", {{Geste::Menu, "Détail Almudebit"}}},
    {"TFormMoonPhases", {{Geste::Cliquer, "Calculer"}, {Geste::Cliquer, "Afficher dates éphémérides"}}},
    {"TFormZoe", {}},
    {"TFormEphemerides",
     {{Geste::Cliquer, "Ephem. Lune Noire Vraie"}, {Geste::Cliquer, "Calculer"},
      {Geste::Cliquer, "Equation du temps"}, {Geste::Cliquer, "Calculer"},
      {Geste::Cliquer, "Triples conjonctions"}, {Geste::Cocher, "E"}, {Geste::Cocher, "F"}, {Geste::Cocher, "G"},
      {Geste::Cliquer, "Calculer"}, {Geste::Cliquer, "Nouvelles Lunes"}, {Geste::Cliquer, "Calculer"}}},
};

TEST_F(GeometrieFenetres, EveryPanelAWindowShowsLiesWholeOnTheDesktop)
{
    std::vector<std::string> trouves;
    std::string ou;  // the screen, window and step being looked at
    // Every text drawn on a window's picture lies on it: a page larger than its picture hides
    // its end unless the picture is larger and scrolls.
    std::map<std::string, std::pair<std::string, int>> horsImage;  // per step: the first text, how many
    InstallerEspionCanvas([&](const TCanvas& surface, const TTrace& t) {
        if (t.Type != TTypeTrace::Texte || surface.EstImprimante() || t.Font.Orientation != 0 || t.Points.empty() ||
            t.Texte.trimmed().isEmpty())
            return;
        const TRect c = surface.ClipRect();
        const QFontMetrics fm(surface.PoliceQt());
        const QRect boite(t.Points[0], QSize(fm.horizontalAdvance(t.Texte), fm.height()));
        if (boite.bottom() > c.Bottom + 2 || boite.right() > c.Right + 2)
            if (horsImage[ou].second++ == 0) horsImage[ou].first = t.Texte.left(30).toStdString();
    });
    // Every input box asked for is shown, looked at, then cancelled.
    QRect zone;
    InstallerSaisieTexte([&](const std::string& titre, const std::string& invite, std::string& valeur) {
        auto boite = CreerBoiteSaisie(titre, invite, valeur, nullptr);
        boite->show();
        QCoreApplication::processEvents();
        for (const std::string& d : Defauts(boite.get(), zone)) trouves.push_back(ou + " box: " + d);
        for (const std::string& d : DefautsPanneaux(boite.get())) trouves.push_back(ou + " box: " + d);
        return false;
    });
    for (const Ecran& e : Ecrans) {
        zone = e.zone;
        const std::string ecran = Installer(e);
        QTimer modales;
        QObject::connect(&modales, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            for (const std::string& d : Defauts(m, e.zone)) trouves.push_back(ou + " box: " + d);
            for (const std::string& d : DefautsPanneaux(m)) trouves.push_back(ou + " box: " + d);
            if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
            else m->close();
        });
        modales.start(30);
        auto ouvrir = [&] {
            ASSERT_NE(OuvrirThemeEssai(*f, NatalGeometrieFenetres), nullptr);
        };
        // The menu's commands that ask for a value.
        for (const char* commande : {"ImpressionZodiaqueviergeClick", "NL_AnnuelleClick"}) {
            ouvrir();
            ou = ecran + commande;
            PreparerReponses({});
            ASSERT_TRUE(ExecuterGestionnaire(commande, f->Hote())) << commande;
            QCoreApplication::processEvents();
            EffacerMessagesEnregistres();
        }
        for (const Parcours& p : Parcours_) {
            ouvrir();
            std::set<QWidget*> avantFenetre;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) avantFenetre.insert(w);
            PreparerReponses({});
            ou = ecran + p.classe;
            CreerFenetreEnregistree(p.classe, f.get());
            QCoreApplication::processEvents();
            QWidget* fenetre = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !avantFenetre.count(w) && !qobject_cast<QDialog*>(w)) fenetre = w;
            std::string messages;
            for (const MessageAffiche& m : MessagesEnregistres()) messages += " " + m.texte;
            ASSERT_NE(fenetre, nullptr) << p.classe << messages;
            if (fenetre->isMaximized()) {
                fenetre->setWindowState(Qt::WindowNoState);
                const QRect travail = e.zone.adjusted(4, BarreTitre + 4, -4, -4);
                fenetre->setGeometry(QRect(travail.topLeft(), travail.size().expandedTo(fenetre->minimumSize())));
                QCoreApplication::processEvents();
            }
            auto regarder = [&] {
                for (const std::string& d : Defauts(fenetre, e.zone)) trouves.push_back(ou + ": " + d);
                for (const std::string& d : DefautsPanneaux(fenetre)) trouves.push_back(ou + ": " + d);
            };
            regarder();
            for (const Geste& g : p.gestes) {
                ou = ecran + p.classe + " after \"" + g.texte + "\"";
                const QString texte = QString::fromUtf8(g.texte);
                if (g.genre == Geste::Menu) {
                    QAction* action = nullptr;
                    for (QAction* a : fenetre->findChildren<QAction*>())
                        if (SansEsperluette(a->text()) == texte) action = a;
                    ASSERT_NE(action, nullptr) << ou;
                    action->trigger();
                } else if (g.genre == Geste::Cocher) {
                    QListWidgetItem* ligne = nullptr;
                    for (QListWidget* l : fenetre->findChildren<QListWidget*>())
                        if (l->isVisibleTo(fenetre) && l->isEnabled())
                            for (QListWidgetItem* i : l->findItems(texte, Qt::MatchExactly)) ligne = i;
                    ASSERT_NE(ligne, nullptr) << ou;
                    ligne->setCheckState(Qt::Checked);
                } else {
                    QAbstractButton* b = BoutonGeometrieFenetres(fenetre, texte);
                    ASSERT_NE(b, nullptr) << ou;
                    b->click();
                }
                QCoreApplication::processEvents();
                regarder();
            }
            fenetre->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EffacerMessagesEnregistres();
        }
    }
    InstallerEspionCanvas(nullptr);
    for (const auto& [etape, textes] : horsImage)
        trouves.push_back(etape + ": text \"" + textes.first + "\" off its picture (" + std::to_string(textes.second) +
                          " texts)");
    std::ostringstream s;
    for (const std::string& t : trouves) s << t << "\n";
    EXPECT_TRUE(trouves.empty()) << trouves.size() << " faults:\n" << s.str();
}

// A window minimised then restored by the user comes back where it was, at its size: restoring it
// is no new placing.
TEST_F(GeometrieFenetres, EveryRegisteredWindowRestoredAfterMinimisingKeepsItsGeometry)
{
    std::vector<std::string> trouves;
    const Ecran& e = Ecrans[0];
    const std::string ecran = Installer(e);
    const std::unique_ptr<QTimer> modales = RefuserModales();
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;  // a frame inside the main window, not a window of its own
        ASSERT_NE(OuvrirThemeEssai(*f, NatalGeometrieFenetres), nullptr);
        const std::set<QWidget*> avantFenetre = OuvrirFenetreSurTheme(classe);
        for (const QPointer<QWidget>& w : FenetresDessus()) {
            if (!w || !w->isVisible() || avantFenetre.count(w) || w->isMaximized() || qobject_cast<QDialog*>(w.data()))
                continue;
            // Where the window opened, then partly under the desktop's bottom edge, where a user
            // may leave it.
            for (const char* ou : {"where it opened", "dragged partly off"}) {
                if (std::string(ou) != "where it opened") {
                    w->move(w->x(), e.zone.bottom() - w->height() / 2);
                    QCoreApplication::processEvents();
                }
                const QRect avant = w->geometry();
                w->showMinimized();
                QCoreApplication::processEvents();
                w->showNormal();
                QCoreApplication::processEvents();
                if (!w) break;
                if (w->geometry() != avant) {
                    std::ostringstream s;
                    s << ecran << classe << " " << ou << ": " << avant.x() << "," << avant.y() << " "
                      << avant.width() << "x" << avant.height() << " restored at " << w->x() << "," << w->y()
                      << " " << w->width() << "x" << w->height();
                    trouves.push_back(s.str());
                }
            }
            if (w) w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
    }
    std::ostringstream s;
    for (const std::string& t : trouves) s << t << "\n";
    EXPECT_TRUE(trouves.empty()) << trouves.size() << " windows moved:\n" << s.str();
}

// The windows a user's smaller size still cuts, with what of them it cuts (a text of the finding,
// empty for anything of the window) and the cause, left to mend: a window mended leaves the table
// (the test fails on an entry that no longer matches a finding).
struct RedimensionAReparer {
    const char* classe;
    const char* constat;
    const char* cause;
};
const RedimensionAReparer RedimensionsAReparer[] = {
    {"TFormCartog", "", "the map and its caption placed once, by coordinates, at the opening size"},
    {"TFormCosmo", "", "its three columns (tables, wheel, panel) placed once by coordinates"},
    {"TFormDiaporama", "", "its bottom panel and picture placed once by coordinates"},
    {"TFormHarmonic", "", "its picture and bottom row placed once by coordinates"},
    {"TFormRET", "", "placed again at each size, but its tables beside the picture need more width than it keeps: no least size"},
    {"TFormTRMobile", "TImage cut", "its picture drawn step by step at the opening size"},
};

// A window a user makes smaller with the window manager (to 900 x 650, or to the least size the
// window accepts, no larger than it opened) still shows every control it shows, inside it or
// inside a scroll area that reaches it: a panel placed once at the opening size, by its absolute
// coordinates, stays behind the right or bottom edge, its buttons out of reach.
TEST_F(GeometrieFenetres, EveryRegisteredWindowResizedSmallerKeepsItsControlsInside)
{
    std::vector<std::string> trouves;
    const Ecran& e = Ecrans[0];
    const std::string ecran = Installer(e);
    const std::unique_ptr<QTimer> modales = RefuserModales();
    std::set<std::string> redimensionnees;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;  // a frame inside the main window, not a window of its own
        ASSERT_NE(OuvrirThemeEssai(*f, NatalGeometrieFenetres), nullptr);
        const std::set<QWidget*> avantFenetre = OuvrirFenetreSurTheme(classe);
        for (const QPointer<QWidget>& w : FenetresDessus()) {
            if (!w || !w->isVisible() || avantFenetre.count(w) || qobject_cast<QDialog*>(w.data())) continue;
            if (w->isMaximized()) {
                w->setWindowState(Qt::WindowNoState);
                QCoreApplication::processEvents();
                if (!w) continue;
            }
            const QSize voulue =
                w->size().boundedTo(QSize(900, 650)).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
            if (voulue == w->size()) continue;  // nothing a user can make smaller
            w->resize(voulue);
            QCoreApplication::processEvents();
            if (!w) continue;
            redimensionnees.insert(classe);
            for (const std::string& d : ControlesCoupes(w)) {
                std::ostringstream s;
                s << ecran << classe << " at " << w->width() << "x" << w->height() << ": " << d;
                trouves.push_back(s.str());
            }
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
    }
    EXPECT_FALSE(redimensionnees.empty());
    const auto admis = [](const std::string& t, const RedimensionAReparer& d) {
        return t.find(std::string(" ") + d.classe + " at ") != std::string::npos && t.find(d.constat) != std::string::npos;
    };
    for (const RedimensionAReparer& d : RedimensionsAReparer)
        EXPECT_TRUE(std::any_of(trouves.begin(), trouves.end(), [&](const std::string& t) { return admis(t, d); }))
            << d.classe << " " << d.constat << ": mended at a smaller size, take it off RedimensionsAReparer";
    std::erase_if(trouves, [&](const std::string& t) {
        return std::any_of(std::begin(RedimensionsAReparer), std::end(RedimensionsAReparer),
                           [&](const RedimensionAReparer& d) { return admis(t, d); });
    });
    std::ostringstream s;
    for (const std::string& t : trouves) s << t << "\n";
    EXPECT_TRUE(trouves.empty()) << trouves.size() << " controls out of reach:\n" << s.str();
}

}  // namespace
