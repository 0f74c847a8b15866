// The azimuthal chart: azimuth and altitude against the library's horizontal coordinates in both
// conventions, the middle line, the latitude 0, the curves split at the frame's edges, and the
// time box, on the recording surface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <cmath>

#include "core/Couleurs.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/localspace/Azimut.h"
#include "techniques/localspace/LatitudeEssai.h"

#include "support/DomitudeBibliotheque.h"
#include "support/HorizonBibliotheque.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace {

constexpr double Eps = 23.44;

// North of the tropic the azimuth runs from the north through the east (the library's + 180),
// elsewhere from the south through the east (the library's, counted the other way).
TEST(ThemeAzimutal, AzimuthInEitherConventionIsTheLibrarys)
{
    int n = 0;
    for (const TVueHorizonBibliotheque& v : VuesHorizonBibliotheque(143, 3000)) {
        ++n;
        double z = 0, h = 0;
        AzimutHauteurThemeAzimutal((v.armc - v.ascensionDroite) * DegVersRad, v.declinaison * DegVersRad,
                                   v.latitude * DegVersRad, Eps * DegVersRad, z, h);
        ASSERT_NEAR(h / DegVersRad, v.hauteur, 1e-6) << n;
        const double attendu = v.latitude > Eps ? v.azimut + 180 : -v.azimut;
        if (std::fabs(v.hauteur) < 89.99) {
            ASSERT_NEAR(Ecart(z / DegVersRad, attendu), 0, 1e-6) << n;
        }
    }
}

class FenetreAzimut : public TLatitudeEssai<TFormAzimut> {
protected:
    FenetreAzimut() : TLatitudeEssai("azimut", 8.5) {}
    TFormAzimut* Ouvrir(const char* latitude)
    {
        PreparerALaLatitude(latitude);
        return CreerFenetrePretee<TFormAzimut>();
    }
};

// The blue middle line (azimuth 180) is the south at 48° N, the north in the tropics and in the
// south: a point culminating on that side of the zenith is drawn on it.
TEST_F(FenetreAzimut, MiddleLineIsTheSouthInTheNorthAndTheNorthElsewhere)
{
    const struct {
        const char* latitude;
        double declinaison;  // of a point on the upper meridian
        double azimut;       // where it is drawn
    } cas[] = {{"48.00", 0, 180}, {"48.00", 60, 0}, {"10.00", 40, 180}, {"10.00", -20, 0},
               {"-33.55", 0, 180}, {"-33.55", -60, 0}};
    for (const auto& c : cas) {
        auto* w = Ouvrir(c.latitude);
        double z = 0, h = 0;
        AzimutHauteurThemeAzimutal(0, c.declinaison * DegVersRad, w->LatitudeAzimut, Obliquite, z, h);
        EXPECT_NEAR(Ecart(z / DegVersRad, c.azimut), 0, 1e-9) << c.latitude << " " << c.declinaison;
        TCanvasEnregistreur toile(1300, 700);
        w->Afficher(toile, 1300, 700, false);
        const int xMilieu = w->Cadre.Gauche + static_cast<int>(std::lround(180 * w->Cadre.P));
        int bleues = 0;
        for (const TTrace& t : toile.Traces)
            if (t.Type == TTypeTrace::Ligne && t.Pen.Color == 0xFF0000 && t.Points[0].x() == xMilieu &&
                t.Points[1].x() == xMilieu)
                ++bleues;
        EXPECT_EQ(bleues, 1) << c.latitude;
        w->close();
    }
}

TEST_F(FenetreAzimut, LatitudeZeroIsTakenAsATenBillionth)
{
    auto* w = Ouvrir("0.00");
    EXPECT_EQ(w->LatitudeAzimut, 1e-10);
}

// No segment of the equator or of a daily course crosses the frame: a piece that passes 0°/360°
// ends at one edge and starts again at the other.
TEST_F(FenetreAzimut, CurvesCrossingTheSeamAreSplitAtTheFrameEdges)
{
    for (const char* latitude : {"48.52", "-33.55", "5.00"}) {
        auto* w = Ouvrir(latitude);
        TCanvasEnregistreur toile(w->Image1->Picture().width(), w->Image1->Picture().height());
        w->Afficher(toile, w->Image1->Picture().width(), w->Image1->Picture().height(), false);
        toile.Traces.clear();
        w->DessinerEquateur(toile);
        int auxBords = 0;
        for (const TTrace& t : toile.Traces) {
            if (t.Type != TTypeTrace::Ligne) continue;
            EXPECT_LT(std::abs(t.Points[1].x() - t.Points[0].x()), w->Cadre.Largeur / 2) << latitude;
            if (t.Points[1].x() == w->Cadre.Gauche || t.Points[1].x() == w->Cadre.Droite) ++auxBords;
        }
        EXPECT_GE(auxBords, 1) << latitude;
        w->close();
    }
}

// The altitude labels and the sign letters are written on the paper, not on the red box the
// east and west dots leave in the brush, and inside the picture.
TEST_F(FenetreAzimut, ScaleLabelsStandOnThePaper)
{
    auto* w = Ouvrir("48.52");
    TCanvasEnregistreur toile(w->Image1->Picture().width(), w->Image1->Picture().height());
    w->Afficher(toile, w->Image1->Picture().width(), w->Image1->Picture().height(), false);
    int etiquettes = 0;
    for (const TTrace& t : toile.Traces) {
        if (t.Type != TTypeTrace::Texte) continue;
        bool ok = false;
        const int n = t.Texte.toInt(&ok);
        const bool lettreSigne = t.Texte.size() == 1 && t.Texte[0] >= 'a' && t.Texte[0] <= 'l';
        if (!(ok && n % 10 == 0) && !lettreSigne) continue;
        ++etiquettes;
        EXPECT_TRUE(t.Brush.Style == bsClear || t.Brush.Color == clWhite) << t.Texte.toStdString();
        EXPECT_GE(t.Points[0].y(), 0) << t.Texte.toStdString();
    }
    EXPECT_EQ(etiquettes, 16 + 12);
}

TEST_F(FenetreAzimut, TimeBoxShowsTheChartsClockTime)
{
    auto* w = Ouvrir("48.52");
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("04h12m00"));
}

}  // namespace
