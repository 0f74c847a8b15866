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
