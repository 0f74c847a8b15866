#include "platform/Bureau.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>

QIcon IconeVespra() { return QIcon(QStringLiteral(":/vespra/Vespra.png")); }

void InstallerIconeVespra() { QApplication::setWindowIcon(IconeVespra()); }

namespace {
QRect zoneForcee, ecranForce;
}  // namespace

void ForcerZoneBureau(QRect zone) { zoneForcee = zone; }
void ForcerEcranBureau(QRect ecran) { ecranForce = ecran; }

QRect EcranBureau()
{
    if (!ecranForce.isEmpty()) return ecranForce;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) return ecran->geometry();
    return QRect(0, 0, 1024, 768);
}

QRect ZoneBureau()
{
    if (!zoneForcee.isEmpty()) return zoneForcee;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) return ecran->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

namespace {
// The frame around a window's client area: left, top (title bar), right, bottom. At least what
// the style gives a title bar and borders, since a window manager often tells the frame only
// after the first show; more when the window's own frame is larger.
QMargins Cadre(const QWidget* fenetre)
{
    const QStyle* style = fenetre ? fenetre->style() : QApplication::style();
    const int bord = std::max(4, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    int gauche = bord, droite = bord, bas = bord;
    int haut = std::max(24, style->pixelMetric(QStyle::PM_TitleBarHeight)) + bord;
    if (fenetre && fenetre->isVisible() && fenetre->frameGeometry() != fenetre->geometry()) {
        const QRect cadre = fenetre->frameGeometry(), client = fenetre->geometry();
        gauche = std::max(gauche, client.left() - cadre.left());
        haut = std::max(haut, client.top() - cadre.top());
        droite = std::max(droite, cadre.right() - client.right());
        bas = std::max(bas, cadre.bottom() - client.bottom());
    }
    return QMargins(gauche, haut, droite, bas);
}

// Puts what a window shows inside a scroll area of the same size, keeping the content's own
// size as its least, so that a window made smaller than its content scrolls instead of cutting it.
void EnvelopperDefilement(QWidget* fenetre, QSize contenuMini)
{
    if (fenetre->property("vespraDefilement").toBool()) return;
    if (auto* principale = qobject_cast<QMainWindow*>(fenetre)) {
        QWidget* centre = principale->centralWidget();
        if (!centre || qobject_cast<QScrollArea*>(centre)) return;
        fenetre->setProperty("vespraDefilement", true);
        const QSize mini = centre->size().expandedTo(centre->minimumSizeHint());
        principale->takeCentralWidget();
        auto* defil = new QScrollArea(principale);
        defil->setFrameShape(QFrame::NoFrame);
        defil->setWidgetResizable(true);
        centre->setMinimumSize(mini);
        defil->setWidget(centre);
        principale->setCentralWidget(defil);
        return;
    }
    fenetre->setProperty("vespraDefilement", true);
    auto* page = new QWidget;
    if (QLayout* disposition = fenetre->layout()) {
        // The layout, and the widgets it places, move to the page; the window keeps one of its own
        // around the scroll area.
        page->setLayout(disposition);
        for (QWidget* w : fenetre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) {
                const bool cache = w->isHidden();
                w->setParent(page);
                w->setHidden(cache);
            }
        auto* defil = new QScrollArea;
        defil->setFrameShape(QFrame::NoFrame);
        defil->setWidgetResizable(true);
        page->setMinimumSize(contenuMini);
        defil->setWidget(page);
        auto* autour = new QVBoxLayout(fenetre);
        autour->setContentsMargins(0, 0, 0, 0);
        autour->addWidget(defil);
        return;
    }
    auto* defil = new QScrollArea(fenetre);
    defil->setFrameShape(QFrame::NoFrame);
    for (QWidget* w : fenetre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != defil && !w->isWindow()) {
            const bool cache = w->isHidden();
            w->setParent(page);
            w->setHidden(cache);
        }
    page->setMinimumSize(contenuMini);
    defil->setWidgetResizable(true);
    defil->setWidget(page);
    defil->setGeometry(fenetre->rect());
    defil->show();
    // The scroll area follows the window's size.
    class Suivre : public QObject {
    public:
        Suivre(QWidget* f, QScrollArea* d) : QObject(d), f_(f), d_(d) { f->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == f_ && e->type() == QEvent::Resize) d_->setGeometry(f_->rect());
            return false;
        }
        QWidget* f_;
        QScrollArea* d_;
    };
    new Suivre(fenetre, defil);
}
}  // namespace

void PlacerDansBureau(QWidget* fenetre, QRect voulu)
{
    const QMargins cadre = Cadre(fenetre);
    const int gauche = cadre.left(), haut = cadre.top(), droite = cadre.right(), bas = cadre.bottom();
    const QRect zone = ZoneBureau().adjusted(gauche, haut, -droite, -bas);
    QRect r = voulu;
    r.setWidth(std::min(r.width(), zone.width()));
    r.setHeight(std::min(r.height(), zone.height()));
    r.moveLeft(std::clamp(r.left(), zone.left(), zone.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), zone.top(), zone.bottom() + 1 - r.height()));
    fenetre->setMinimumSize(std::min(fenetre->minimumWidth(), r.width()),
                            std::min(fenetre->minimumHeight(), r.height()));
    fenetre->setGeometry(r);
}

QRect ClientBureau(const QWidget* fenetre) { return ZoneBureau().marginsRemoved(Cadre(fenetre)); }

QSize OccuperBureau(QWidget* fenetre)
{
    PlacerDansBureau(fenetre, ClientBureau(fenetre));
    return fenetre->size();
}

std::vector<TZoneCouverte> ZonesVoisines(const QWidget* panneau, const std::vector<const QWidget*>& fonds, int poids)
{
    std::vector<TZoneCouverte> zones;
    const QWidget* parent = panneau->parentWidget();
    if (!parent) return zones;
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != panneau && std::find(fonds.begin(), fonds.end(), w) == fonds.end() && w->isVisibleTo(parent) &&
            !w->isWindow())
            zones.push_back({w->geometry(), poids});
    return zones;
}

namespace {
// The weighed pixels of the zones over a rectangle of the parent, summed once so that the cost of
// any rectangle inside it is four look-ups: the same sums, pixel by pixel, as the zones' weighed
// intersections added one by one, found in a time that does not grow with the zones times the
// places tried (a crowded world map has thousands of both).
class TCoutsCumules {
public:
    TCoutsCumules(QRect domaine, const std::vector<TZoneCouverte>& zones)
        : x0_(domaine.left()), y0_(domaine.top()), l_(domaine.width() + 1), h_(domaine.height() + 1),
          s_(static_cast<size_t>(l_) * static_cast<size_t>(h_), 0)
    {
        // Each zone's weight at its corners (a difference table), whose sums over rows then
        // columns give each pixel its weight, and again its rectangle's sum from the top left.
        for (const TZoneCouverte& z : zones) {
            const QRect r = z.rect & domaine;
            if (r.isEmpty()) continue;
            const int ax = r.left() - x0_ + 1, ay = r.top() - y0_ + 1;
            const int bx = r.right() - x0_ + 2, by = r.bottom() - y0_ + 2;
            Case(ax, ay) += z.poids;
            if (bx < l_) Case(bx, ay) -= z.poids;
            if (by < h_) Case(ax, by) -= z.poids;
            if (bx < l_ && by < h_) Case(bx, by) += z.poids;
        }
        for (int passe = 0; passe < 2; ++passe) {
            for (int y = 1; y < h_; ++y)
                for (int x = 1; x < l_; ++x) Case(x, y) += Case(x - 1, y);
            for (int y = 1; y < h_; ++y)
                for (int x = 1; x < l_; ++x) Case(x, y) += Case(x, y - 1);
        }
    }
    // The weighed pixels of a rectangle inside the domain.
    long long Cout(QRect r) const
    {
        const int ax = r.left() - x0_, ay = r.top() - y0_, bx = r.right() - x0_ + 1, by = r.bottom() - y0_ + 1;
        return Lire(bx, by) - Lire(ax, by) - Lire(bx, ay) + Lire(ax, ay);
    }

private:
    long long& Case(int x, int y) { return s_[static_cast<size_t>(y) * static_cast<size_t>(l_) + static_cast<size_t>(x)]; }
    long long Lire(int x, int y) const { return s_[static_cast<size_t>(y) * static_cast<size_t>(l_) + static_cast<size_t>(x)]; }
    int x0_, y0_, l_, h_;
    std::vector<long long> s_;
};
}  // namespace

long long PlacerPanneauMoinsCouvrant(QWidget* panneau, const std::vector<TZoneCouverte>& zones, QRect dans)
{
    const QSize t = panneau->size();
    const int pas = 4;
    long long moindre = -1;
    QPoint meilleur = dans.topLeft();
    // The right edge is tried exactly, then every few pixels leftwards; the bottom edge likewise.
    auto positions = [](int debut, int fin, bool descendant) {
        std::vector<int> v;
        if (fin < debut) return std::vector<int>{debut};
        if (descendant) {
            for (int p = fin; p > debut; p -= pas) v.push_back(p);
            v.push_back(debut);
        } else {
            for (int p = debut; p < fin; p += pas) v.push_back(p);
            v.push_back(fin);
        }
        return v;
    };
    const std::vector<int> xs = positions(dans.left(), dans.right() + 1 - t.width(), true);
    const std::vector<int> ys = positions(dans.top(), dans.bottom() + 1 - t.height(), false);
    // Every place tried lies in the area, or starts at its top left when the panel is larger.
    const QRect domaine(dans.topLeft(), QSize(std::max(dans.width(), t.width()), std::max(dans.height(), t.height())));
    if (t.isEmpty() || domaine.isEmpty()) {
        panneau->move(QPoint(xs.front(), ys.front()));
        return 0;
    }
    // The first places tried often cost nothing: they are weighed zone by zone, until that has
    // cost as much as summing the zones once over the whole area would.
    std::optional<TCoutsCumules> couts;
    const double travailCumuls = static_cast<double>(domaine.width()) * domaine.height();
    double travail = 0;
    for (int y : ys)
        for (int x : xs) {
            const QRect r(QPoint(x, y), t);
            long long cout = 0;
            if (!couts && travail > travailCumuls) couts.emplace(domaine, zones);
            if (couts) {
                cout = couts->Cout(r);
            } else {
                travail += static_cast<double>(zones.size());
                for (const TZoneCouverte& z : zones) {
                    const QRect commun = z.rect & r;
                    if (!commun.isEmpty()) cout += static_cast<long long>(commun.width()) * commun.height() * z.poids;
                }
            }
            if (moindre < 0 || cout < moindre) {
                moindre = cout;
                meilleur = r.topLeft();
                if (cout == 0) {
                    panneau->move(meilleur);
                    return 0;
                }
            }
        }
    panneau->move(meilleur);
    return moindre;
}

void PlacerPanneauMoinsCouvrant(QWidget* panneau, std::vector<QRect> occupes, const std::vector<const QWidget*>& fonds)
{
    QWidget* parent = panneau->parentWidget();
    if (!parent) return;
    std::vector<TZoneCouverte> zones = ZonesVoisines(panneau, fonds);
    for (const QRect& o : occupes) zones.push_back({o, 1});
    PlacerPanneauMoinsCouvrant(panneau, zones, parent->rect());
}

void TenirDansBureau(QWidget* fenetre)
{
    if (!fenetre || !fenetre->isWindow()) return;
    const QRect zone = ZoneBureau().marginsRemoved(Cadre(fenetre));
    QRect r = fenetre->geometry();
    if (zone.contains(r)) return;
    // What the content needs: the children's extent, or the layout's least size.
    // What the content needs: a layout fits its widgets to any size down to its least one; children
    // placed by hand need the rectangle they cover.
    const QRect enfants = fenetre->childrenRect();
    QSize contenu = fenetre->layout() ? fenetre->layout()->totalMinimumSize()
                    : enfants.isEmpty() ? QSize()
                                        : QSize(enfants.right() + 1, enfants.bottom() + 1);
    contenu = contenu.boundedTo(fenetre->size());
    if (r.width() > zone.width() || r.height() > zone.height()) {
        if ((contenu.width() > zone.width() || contenu.height() > zone.height()) && !fenetre->layout())
            EnvelopperDefilement(fenetre, contenu);
        fenetre->setMinimumSize(std::min(fenetre->minimumWidth(), zone.width()),
                                std::min(fenetre->minimumHeight(), zone.height()));
    }
    r.setWidth(std::min(r.width(), zone.width()));
    r.setHeight(std::min(r.height(), zone.height()));
    r.moveLeft(std::clamp(r.left(), zone.left(), zone.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), zone.top(), zone.bottom() + 1 - r.height()));
    fenetre->setGeometry(r);
}
