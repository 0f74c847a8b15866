#include "platform/Bureau.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

QIcon IconeVespra() { return QIcon(QStringLiteral(":/vespra/Vespra.png")); }

void InstallerIconeVespra() { QApplication::setWindowIcon(IconeVespra()); }

namespace {
QRect zoneForcee;
}  // namespace

void ForcerZoneBureau(QRect zone) { zoneForcee = zone; }

QRect ZoneBureau()
{
    if (!zoneForcee.isEmpty()) return zoneForcee;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) return ecran->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void PlacerDansBureau(QWidget* fenetre, QRect voulu)
{
    // Frame margins around the client area: left, top (title bar), right, bottom.
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    const QRect cadre = fenetre->frameGeometry(), client = fenetre->geometry();
    if (fenetre->isVisible() && cadre != client) {
        gauche = client.left() - cadre.left();
        haut = client.top() - cadre.top();
        droite = cadre.right() - client.right();
        bas = cadre.bottom() - client.bottom();
    } else {
        const QStyle* style = fenetre->style();
        const int bord = std::max(4, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
        gauche = droite = bas = bord;
        haut = std::max(24, style->pixelMetric(QStyle::PM_TitleBarHeight)) + bord;
    }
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

namespace {
// The rectangles a panel must not cover: those given, and the parent's other children shown.
void AjouterVoisins(const QWidget* panneau, std::vector<QRect>& occupes, const std::vector<const QWidget*>& fonds)
{
    const QWidget* parent = panneau->parentWidget();
    for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != panneau && std::find(fonds.begin(), fonds.end(), w) == fonds.end() && w->isVisibleTo(parent) &&
            !w->isWindow())
            occupes.push_back(w->geometry());
}
}  // namespace

void PlacerPanneauMoinsCouvrant(QWidget* panneau, std::vector<QRect> occupes, const std::vector<const QWidget*>& fonds)
{
    QWidget* parent = panneau->parentWidget();
    if (!parent) return;
    AjouterVoisins(panneau, occupes, fonds);
    const QSize t = panneau->size();
    const int pas = 4;
    long long moindre = -1;
    QPoint meilleur = panneau->pos();
    for (int y = 0; y == 0 || y + t.height() <= parent->height(); y += pas)
        for (int x = std::max(0, parent->width() - t.width() - 2); x >= 0; x -= pas) {
            const QRect r(QPoint(x, y), t);
            long long couvert = 0;
            for (const QRect& o : occupes) {
                const QRect commun = o & r;
                couvert += static_cast<long long>(commun.width()) * commun.height();
            }
            if (moindre < 0 || couvert < moindre) {
                moindre = couvert;
                meilleur = r.topLeft();
            }
        }
    panneau->move(meilleur);
}

bool PlacerPanneauLibre(QWidget* panneau, std::vector<QRect> occupes, const std::vector<const QWidget*>& fonds)
{
    QWidget* parent = panneau->parentWidget();
    if (!parent) return false;
    AjouterVoisins(panneau, occupes, fonds);
    const QSize t = panneau->size();
    const int pas = 4;
    for (int y = 0; y + t.height() <= parent->height(); y += pas)
        for (int x = parent->width() - t.width() - 2; x >= 0; x -= pas) {
            const QRect r(QPoint(x, y), t);
            if (std::none_of(occupes.begin(), occupes.end(), [&](const QRect& o) { return o.intersects(r); })) {
                panneau->move(r.topLeft());
                return true;
            }
        }
    return false;
}
