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
    for (int y : ys)
        for (int x : xs) {
            const QRect r(QPoint(x, y), t);
            long long cout = 0;
            for (const TZoneCouverte& z : zones) {
                const QRect commun = z.rect & r;
                if (!commun.isEmpty()) cout += static_cast<long long>(commun.width()) * commun.height() * z.poids;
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
