// The reduced chart: the square picture put on the clipboard, its aspect lines and cusp marks on
// the recording surface, measured against the wheel's own geometry (centre W / 2, inner circle
// 0.2 W, outer circle 1.33 times that).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>

#include "app/Fenetres.h"
#include "app/Threduit.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "core/Angles.h"

namespace {
// Checks the reduced chart in two ways: by drawing it on a recording canvas and examining the
// traces, and by clicking the real window's button and reading the clipboard. The chart's input is
// the program's global state, so each test calls Etat before drawing; Dessiner itself receives
// just the canvas, the width and the aspects flag. SurCercle computes where a planet should fall,
// and LignesSurCorde uses it to pick out the lines belonging to one aspect.
constexpr int W = 653;

// Two planets on display, every aspect active with a 1° orb, Aries on the left.
void Etat(double soleil, double lune, uint8_t maisons)
{
    ReinitialiserEtat();
    NbPointsAffiches = 0;
    PointsAffiches.reset();
    PointsAffiches.set(1);
    PointsAffiches.set(2);
    PointsParticuliers.reset();
    for (int p = 1; p <= 10; ++p) PointsParticuliers.set(p);
    for (int k = 1; k <= NbAspects; ++k) {
        AspectsActifs[k] = 'o';
        // Orbs are in radians, like the positions: with 1° a separation of 120.5 still makes a
        // trine, while 93 is no square.
        OrbesAspects[k] = static_cast<float>(1 * DegVersRad);
    }
    Orientation = 'n';
    SystemeMaisons = maisons;
    Positions[1][1] = soleil * DegVersRad;
    Positions[2][1] = lune * DegVersRad;
    Positions[11][1] = 200 * DegVersRad;
    Positions[12][1] = 110 * DegVersRad;
    // The modulo works on whole degrees before the conversion: house 7 gives 380 % 360 = 20, house
    // 10 gives 470 % 360 = 110, matching Positions[12].
    for (int m = 1; m <= 12; ++m) Cuspides[m] = static_cast<float>((200 + (m - 1) * 30) % 360 * DegVersRad);
    Cuspides[10] = static_cast<float>(110 * DegVersRad);
}

QPointF SurCercle(double longitudeDeg)
{
    const int c = W / 2, r0 = static_cast<int>(std::lround(0.2 * W));
    // Adding Pi puts longitude 0 at the left, at (195, 326) for a radius of 131. Subtracting the
    // sine allows for y growing downwards, so longitudes run counter-clockwise.
    const double t = Pi + longitudeDeg * DegVersRad;
    return QPointF(c + r0 * std::cos(t), c - r0 * std::sin(t));
}

double Distance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a, ap = p - a;
    const double l2 = ab.x() * ab.x() + ab.y() * ab.y();
    // The projection of p on the segment, 0 at a and 1 at b; clamped, a point beyond an end is
    // measured to that end. a and b must differ, or l2 is zero.
    double u = (ap.x() * ab.x() + ap.y() * ab.y()) / l2;
    u = std::clamp(u, 0.0, 1.0);
    const QPointF q = a + u * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The lines drawn along the chord between the two planets on the inner circle.
std::vector<const TTrace*> LignesSurCorde(const TCanvasEnregistreur& e, double l1, double l2)
{
    const QPointF a = SurCercle(l1), b = SurCercle(l2);
    std::vector<const TTrace*> r;
    // Both ends must lie near the chord: this keeps each dash of a broken line and drops a line
    // that merely crosses it.
    for (const TTrace* t : e.DuType(TTypeTrace::Ligne))
        if (Distance(t->Points[0], a, b) < 1.6 && Distance(t->Points[1], a, b) < 1.6) r.push_back(t);
    return r;
}

TEST(ThemeReduit, AspectLinesDashedSolidOrAbsentAsTheAspectSays)
{
    enum Trait { Aucun, Plein, Tirets };
    struct Cas {
        const char* nom;
        double ecart;
        bool avecAspects;
        Trait trait;
    };
    const Cas cas[] = {
        {"carré", 90, true, Tirets},       {"carré sans aspects", 90, false, Aucun},
        {"sextile", 60, true, Plein},      {"trigone", 120.5, true, Plein},
        {"opposition", 179.4, true, Tirets}, {"conjonction", 0.5, true, Aucun},
        {"semi-sextile", 30, true, Aucun}, {"hors orbe", 93, true, Aucun},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etat(10, 10 + c.ecart, 1);
        TCanvasEnregistreur e(W, W);
        TFormThemeReduit::Dessiner(e, W, c.avecAspects);
        const auto lignes = LignesSurCorde(e, 10, 10 + c.ecart);
        switch (c.trait) {
        case Aucun: EXPECT_TRUE(lignes.empty()) << lignes.size(); break;
        case Plein:
            // ASSERT leaves the test on a wrong count, so lignes[0] exists below.
            ASSERT_EQ(lignes.size(), 1u);
            EXPECT_LE(std::hypot(lignes[0]->Points[0].x() - SurCercle(10).x(),
                                 lignes[0]->Points[0].y() - SurCercle(10).y()),
                      1.0);
            break;
        // Each dash is expected as a line of its own; a minimum leaves the dash length free.
        case Tirets: EXPECT_GE(lignes.size(), 3u); break;
        }
    }
}

TEST(ThemeReduit, CuspMarksAndAngleDegreesFollowTheHouseSystem)
{
    struct Cas {
        uint8_t maisons;
        int triangles;
        int degres;  // labels of the Ascendant's and MC's degrees
    };
    // Systems 5 to 8 are quadrant systems too: marks and labels as Placidus.
    const Cas cas[] = {{0, 0, 0}, {1, 8, 2}, {3, 8, 2}, {4, 10, 0}, {5, 8, 2},
                       {6, 8, 2}, {8, 8, 2}, {9, 10, 0}, {11, 10, 0}};
    // Anchored at both ends, so a longer text containing degrees is not counted.
    const QRegularExpression degreSeul("^\\d\\d°$");
    for (const Cas& c : cas) {
        // Without the cast a uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.maisons));
        Etat(10, 40, c.maisons);
        TCanvasEnregistreur e(W, W);
        TFormThemeReduit::Dessiner(e, W, true);
        int triangles = 0, fleches = 0;
        for (const TTrace* t : e.DuType(TTypeTrace::Polygone)) {
            if (t->Points.size() == 3) ++triangles;
            if (t->Points.size() == 4) ++fleches;
        }
        EXPECT_EQ(triangles, c.triangles);
        // With 4 arrows, 8 triangles make 12 marks in all and 10 make 14.
        EXPECT_EQ(fleches, c.maisons == 0 ? 0 : 4);
        int degres = 0;
        for (const TTrace* t : e.DuType(TTypeTrace::Texte))
            if (degreSeul.match(t->Texte).hasMatch()) ++degres;
        EXPECT_EQ(degres, c.degres);
    }
}

TEST(ThemeReduit, OkPutsASquarePictureOfTheImageWidthOnTheClipboard)
{
    Etat(10, 100, 1);
    // Emptied first, so that a picture left by earlier code cannot pass for this one.
    QApplication::clipboard()->clear();
    QPointer<QWidget> w = CreerFenetreEnregistree("TFormThemeReduit", nullptr);
    ASSERT_FALSE(w.isNull());
    auto* f = qobject_cast<TFormThemeReduit*>(w.data());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CheckBoxAvecAspects->isChecked());
    // At 96 dpi this is 652.8, rounded to 653. It is read before the click, since f does not
    // outlive the window.
    const int largeur = static_cast<int>(std::lround(816.0 * f->logicalDpiX() / 120.0));
    f->Btn9cm->click();
    // No event loop runs here, so the window's deferred deletion has to be delivered by hand
    // before w can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.width(), largeur);
    EXPECT_EQ(image.height(), largeur);
    // Ink on white: the frame's top edge is black.
    EXPECT_EQ(image.pixelColor(largeur / 2, 0), QColor(Qt::black));
    // 30 pixels above the centre is inside the inner circle, and the chord from 10° to 100° runs
    // below the centre, clear of this point.
    EXPECT_EQ(image.pixelColor(largeur / 2, largeur / 2 - 30), QColor(Qt::white));
}

}  // namespace
