#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/Bureau.h"

// Every window shows the program's wheel, not the toolkit's logo: the icon is built into the
// program, round (transparent corners) and coloured like the start-up picture's sign ring.
TEST(Bureau, EveryWindowShowsTheProgramsWheelAsItsIcon)
{
    const QIcon avant = QApplication::windowIcon();
    InstallerIconeVespra();
    QWidget fenetre;
    const QImage image = fenetre.windowIcon().pixmap(256, 256).toImage();
    QApplication::setWindowIcon(avant);
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(253, 253)), 0);
    // Two sectors of the sign ring: opaque pastel colours, neither white nor grey.
    for (const QPoint p : {QPoint(243, 110), QPoint(208, 48)}) {
        const QColor c = QColor::fromRgba(image.pixel(p));
        EXPECT_EQ(c.alpha(), 255) << p.x() << "," << p.y();
        EXPECT_GT(c.value(), 150) << p.x() << "," << p.y();
        EXPECT_GT(c.hsvSaturation(), 40) << p.x() << "," << p.y();
    }
    // The centre is the chart's white face.
    EXPECT_GT(qGray(image.pixel(150, 100)), 200);
}

// A window asked for more room than the desktop has is reduced and moved so that it lies, frame
// included, inside the desktop's free area; one that fits keeps its rectangle.
TEST(Bureau, WindowsArePlacedInsideTheFreeDesktopArea)
{
    const QRect zone = ZoneBureau();
    struct Cas {
        QRect voulu;
        bool garde;
    } cas[] = {
        {QRect(0, 0, zone.width() + 300, zone.height() + 300), false},
        {QRect(zone.right() - 50, zone.bottom() - 50, 400, 300), false},
        {QRect(zone.left() + 60, zone.top() + 60, 200, 150), true},
    };
    for (const Cas& c : cas) {
        QWidget fenetre;
        fenetre.setMinimumSize(zone.width() + 100, 10);
        PlacerDansBureau(&fenetre, c.voulu);
        const QRect r = fenetre.geometry();
        EXPECT_TRUE(zone.contains(r.adjusted(-4, -24, 4, 4))) << r.x() << "," << r.y() << " " << r.width()
                                                              << "x" << r.height();
        if (c.garde) {
            EXPECT_EQ(r, c.voulu);
        }
    }
}

// A window given the whole desktop keeps its frame and title bar on it, and a picture sized to the
// client it is given, laid out above a bottom bar, shows whole: on a laptop and on a large screen.
TEST(Bureau, APictureSizedToTheDesktopsClientIsNotCutByTheFrame)
{
    const QRect zones[] = {QRect(0, 0, 1366, 728), QRect(0, 0, 1920, 1040)};
    for (const QRect& zone : zones) {
        ForcerZoneBureau(zone);
        QWidget fenetre;
        auto* racine = new QVBoxLayout(&fenetre);
        racine->setContentsMargins(0, 0, 0, 0);
        racine->setSpacing(0);
        const QSize client = OccuperBureau(&fenetre);
        EXPECT_EQ(fenetre.geometry(), ClientBureau(&fenetre));
        EXPECT_EQ(fenetre.size(), client);
        EXPECT_TRUE(zone.contains(fenetre.geometry().adjusted(-4, -24, 4, 4))) << client.width();
        EXPECT_LT(client.width(), zone.width());
        auto* image = new QWidget;
        image->setFixedSize(client.width(), client.height() - 30);
        racine->addWidget(image);
        auto* barre = new QWidget;
        barre->setFixedHeight(30);
        racine->addWidget(barre);
        fenetre.show();
        QApplication::processEvents();
        EXPECT_TRUE(fenetre.rect().contains(image->geometry())) << zone.width();
        EXPECT_TRUE(fenetre.rect().contains(barre->geometry())) << zone.width();
    }
    ForcerZoneBureau(QRect());
}

// With no free place, a panel goes where it hides the least: over the edge of the wheel rather
// than over the scale beside it, and never outside its parent.
TEST(Bureau, APanelWithNoFreePlaceCoversTheLeast)
{
    QWidget parent;
    parent.resize(300, 200);
    QWidget echelle(&parent);
    echelle.setGeometry(0, 0, 60, 200);
    QWidget panneau(&parent);
    panneau.resize(80, 80);
    const QRect roue(60, 0, 200, 200);
    ASSERT_GT(PlacerPanneauMoinsCouvrant(&panneau, {{roue, 1}, {echelle.geometry(), 1}}, parent.rect()), 0);
    PlacerPanneauMoinsCouvrant(&panneau, {roue}, {});
    EXPECT_FALSE(panneau.geometry().intersects(echelle.geometry()));
    EXPECT_TRUE(parent.rect().contains(panneau.geometry()));
    EXPECT_LE((panneau.geometry() & roue).width(), 80 - (300 - 260 - 2));
}

// Weighed zones: a panel gives up a little of a zone it may cover rather than any of one it must
// not, stays inside the area it is given, and says what its place costs.
TEST(Bureau, APanelCoversTheCheapestZonesAndStaysInItsArea)
{
    QWidget parent;
    parent.resize(400, 300);
    QWidget panneau(&parent);
    panneau.resize(100, 100);
    const QRect dans(0, 0, 300, 300);  // the right quarter is out of sight
    // Free: the place found first, from the top right of the area, costs nothing.
    EXPECT_EQ(PlacerPanneauMoinsCouvrant(&panneau, {{QRect(0, 0, 150, 300), Intouchable}}, dans), 0);
    EXPECT_EQ(panneau.geometry(), QRect(200, 0, 100, 100));
    // No free place: over the scale (weight 1) rather than the wheel, never out of the area.
    const std::vector<TZoneCouverte> zones = {{QRect(0, 0, 150, 300), Intouchable}, {QRect(150, 0, 150, 300), 1}};
    EXPECT_EQ(PlacerPanneauMoinsCouvrant(&panneau, zones, dans), 100 * 100);
    EXPECT_TRUE(dans.contains(panneau.geometry()));
    EXPECT_FALSE(panneau.geometry().intersects(zones[0].rect));
}

// A crowded area (a world map's land and glyph boxes, thousands of them, weighed from 1 to
// untouchable, some reaching past the area): the place and the cost found are those of weighing
// every zone at every place tried, from the top right leftwards then downwards, the first of the
// cheapest; with a free place among the last ones tried, with none, and with a panel taller than
// the area.
TEST(Bureau, APanelAmongThousandsOfZonesGoesWhereWeighingEachZoneAtEachPlaceSays)
{
    struct Cas {
        QSize parent, panneau;
        QRect dans;
        int zones;
        bool coinLibre;
    };
    const Cas cas[] = {
        {{683, 384}, {150, 120}, QRect(0, 20, 683, 364), 3000, false},
        {{683, 384}, {150, 120}, QRect(0, 20, 683, 364), 3000, true},
        {{480, 270}, {90, 300}, QRect(5, 7, 470, 260), 1500, false},
    };
    uint32_t graine = 12345;
    const auto tirer = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        return static_cast<int>((graine >> 8) % static_cast<uint32_t>(n));
    };
    for (const Cas& c : cas) {
        QWidget parent;
        parent.resize(c.parent);
        QWidget panneau(&parent);
        panneau.resize(c.panneau);
        std::vector<TZoneCouverte> zones;
        const int poids[] = {1, 4, 64, 4096, Intouchable};
        for (int i = 0; i < c.zones; ++i) {
            const QRect r(tirer(c.parent.width() + 40) - 20, tirer(c.parent.height() + 40) - 20, 1 + tirer(30),
                          1 + tirer(20));
            // A place left free at the bottom left, among the last ones tried.
            if (c.coinLibre && r.intersects(QRect(c.dans.left(), c.dans.bottom() - 160, 201, 161))) continue;
            zones.push_back({r, poids[tirer(5)]});
        }
        const auto peser = [&zones](QRect r) {
            long long s = 0;
            for (const TZoneCouverte& z : zones) {
                const QRect commun = z.rect & r;
                if (!commun.isEmpty()) s += static_cast<long long>(commun.width()) * commun.height() * z.poids;
            }
            return s;
        };
        const QSize t = c.panneau;
        std::vector<int> xs, ys;
        const int xMax = c.dans.right() + 1 - t.width(), yMax = c.dans.bottom() + 1 - t.height();
        if (xMax < c.dans.left()) xs = {c.dans.left()};
        else {
            for (int x = xMax; x > c.dans.left(); x -= 4) xs.push_back(x);
            xs.push_back(c.dans.left());
        }
        if (yMax < c.dans.top()) ys = {c.dans.top()};
        else {
            for (int y = c.dans.top(); y < yMax; y += 4) ys.push_back(y);
            ys.push_back(yMax);
        }
        long long moindre = -1;
        QPoint attendu;
        for (int y : ys)
            for (int x : xs)
                if (const long long p = peser(QRect(QPoint(x, y), t)); moindre < 0 || p < moindre) {
                    moindre = p;
                    attendu = QPoint(x, y);
                }
        const long long cout = PlacerPanneauMoinsCouvrant(&panneau, zones, c.dans);
        EXPECT_EQ(cout, moindre) << c.zones << (c.coinLibre ? " coin libre" : "");
        EXPECT_EQ(panneau.pos(), attendu) << c.zones << (c.coinLibre ? " coin libre" : "");
        EXPECT_EQ(cout, peser(panneau.geometry()));
        if (c.coinLibre) EXPECT_EQ(cout, 0);
        else EXPECT_GT(cout, 0);
    }
}
