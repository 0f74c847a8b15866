#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "techniques/localspace/CarteMonde.h"

namespace {
const std::string Ressources = VESPRA_RESOURCES_DIR;
}

TEST(CarteMonde, ShippedFilesReadBackAsMapsAndCities)
{
    for (const char* nom : {"vmap4.map", "map1.car"}) {
        auto points = LireFichierCarte(Ressources + "/" + nom);
        ASSERT_GT(points.size(), 1000u) << nom;
        EXPECT_GE(points.front().Code, 1000) << nom;
        for (const auto& p : points) {
            ASSERT_LE(std::abs(p.Latitude), 90 * 60) << nom;
            ASSERT_LE(std::abs(p.Longitude), 180 * 60) << nom;
        }
    }
    auto globales = LireFichierVilles(Ressources + "/LocCities.dta");
    EXPECT_GE(globales.size(), 200u);
    bool paris = false, wellington = false;
    for (const auto& v : globales) {
        if (v.Nom == "Paris") {
            paris = true;
            EXPECT_NEAR(v.Latitude, 48 * 60 + 51, 1);
            EXPECT_NEAR(v.Longitude, 2 * 60 + 21, 1);
        }
        wellington |= v.Nom == "Wellington";
    }
    EXPECT_TRUE(paris);
    EXPECT_TRUE(wellington);
    EXPECT_GT(LireFichierVilles(Ressources + "/Cities.dta").size(), globales.size());
}

TEST(CarteMonde, ProjectionAndItsInverseAgreeWithinAPixel)
{
    const TCadreGlobal c = CalculerCadreGlobal(1000, 700);
    EXPECT_EQ(c.Largeur, 900);
    EXPECT_EQ(c.Hauteur, 588);
    EXPECT_EQ(c.x0, 50);
    EXPECT_EQ(c.yc, 294 + 84);
    struct { double lon, lat; } villes[] = {{2.35, 48.85}, {-74.0, 40.7}, {151.2, -33.9}, {-179.5, 0.5}};
    for (auto v : villes) {
        const int x = TransformeLong(v.lon * 60, c.xc, c.PPDLong);
        const int y = TransformeLat(v.lat * 60, c.yc, c.PPDLat);
        double lon, lat;
        InverseGlobal(c, x, y, lon, lat);
        EXPECT_NEAR(lon, v.lon, 1 / c.PPDLong);
        EXPECT_NEAR(lat, v.lat, 1 / c.PPDLat);
    }
    for (int r = 0; r < 12; ++r) {
        const TCadreDetail d = CalculerCadreDetail(Secteurs[r], 1600, 800);
        const double lon = (d.LongMini + d.LongMaxi) / 2 + 0.3, lat = (d.LatMini + d.LatMaxi) / 2 - 0.2;
        double l2, p2;
        InverseDetail(d, TransformeLong(lon * 60, d.xG, d.PPDLong), TransformeLat(lat * 60, d.yE, d.PPDLat), l2, p2);
        EXPECT_NEAR(l2, lon, 1 / d.PPDLong) << Secteurs[r].Libelle;
        EXPECT_NEAR(p2, lat, 1 / d.PPDLat) << Secteurs[r].Libelle;
    }
}

TEST(CarteMonde, FramesRegionsAndColours)
{
    EXPECT_EQ(Reduire(40, 50, 900), 940);
    EXPECT_EQ(Reduire(950, 50, 900), 950);
    EXPECT_EQ(Reduire(951, 50, 900), 51);
    // The North Atlantic has the narrowest frame.
    EXPECT_EQ(CalculerCadreDetail(Secteurs[3], 1600, 800).Largeur, 736);
    TSecteur nord = SecteurCentre(65, 10);
    EXPECT_EQ(nord.LatMini, 50);
    EXPECT_EQ(nord.LatMaxi, 70);
    TSecteur sud = SecteurCentre(-65, 10);
    EXPECT_EQ(sud.LatMini, -70);
    EXPECT_EQ(sud.LatMaxi, -50);
    TSecteur ouest = SecteurCentre(20, -170);
    // West of 155° W the window runs across the date line, centred on the birth place.
    EXPECT_EQ(ouest.LongMini, -195);
    EXPECT_EQ(ouest.LongMaxi, -145);
    // Index 7 is light blue on screen and white on a colour print; black and white prints are black.
    EXPECT_EQ(CouleurTraitCarte(7, false, false, true), 0xFFAA00u);
    EXPECT_EQ(CouleurTraitCarte(7, false, true, true), 0xFFFFFFu);
    EXPECT_EQ(CouleurTraitCarte(6, true, false, true), 0xFF0000u);
    EXPECT_EQ(CouleurTraitCarte(6, false, true, false), 0x000000u);
}

#include <QImage>
#include <QPainter>

// The global map drawn through the projection: coastlines close around the continents, so a
// place on land and a place at sea are told apart by counting the lines crossed on the way
// from the frame's edge (odd inside a closed coast).
TEST(CarteMonde, GlobalMapDrawsRecognisableContinents)
{
    const TCadreGlobal c = CalculerCadreGlobal(1440, 860);
    QImage image(1440, 860, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QPoint courant;
    QColor couleur = Qt::black;
    const auto points = LireFichierCarte(Ressources + "/vmap4.map");
    for (size_t i = 0; i < points.size(); ++i) {
        const QPoint point(TransformeLong(points[i].Longitude, c.xc, c.PPDLong),
                           TransformeLat(points[i].Latitude, c.yc, c.PPDLat));
        if (points[i].Code >= 1000) {
            const TColor t = CouleurTraitCarte(points[i].Code / 1000, false, false, true);
            couleur = QColor(t & 0xFF, (t >> 8) & 0xFF, (t >> 16) & 0xFF);
        } else if (i > 0) {
            p.setPen(couleur);
            p.drawLine(courant, point);
        }
        courant = point;
    }
    p.end();
    if (qEnvironmentVariableIsSet("VESPRA_MAP_SHEET")) image.save(qEnvironmentVariable("VESPRA_MAP_SHEET"));

    auto traversees = [&](double lon, double lat) {
        const int x = TransformeLong(lon * 60, c.xc, c.PPDLong);
        const int y = TransformeLat(lat * 60, c.yc, c.PPDLat);
        int n = 0;
        bool dansTrait = false;
        for (int xi = x; xi >= 0; --xi) {  // westwards along the parallel
            const bool trait = image.pixel(xi, y) == qRgb(0, 255, 255);  // coastlines only
            if (trait && !dansTrait) ++n;
            dansTrait = trait;
        }
        return n;
    };
    // Inland places lie behind an odd number of coasts, open-sea places behind an even number.
    EXPECT_EQ(traversees(-100, 40) % 2, 1);  // Kansas
    EXPECT_EQ(traversees(20, 0) % 2, 1);     // Congo basin
    EXPECT_EQ(traversees(135, -25) % 2, 1);  // central Australia
    EXPECT_EQ(traversees(-40, 30) % 2, 0);   // North Atlantic
    EXPECT_EQ(traversees(80, -20) % 2, 0);   // Indian Ocean
}
