// The local horizon: azimuths and altitudes against the library's horizontal coordinates, the
// spreading of crowded glyphs, the card on the recording surface (MC at the south or the north,
// Ascendant's altitude), the copy, and the chart state it leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QClipboard>
#include <QImage>
#include <QTest>

#include <cmath>

#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/localspace/LatitudeEssai.h"
#include "techniques/localspace/LocalHor.h"

#include "support/DomitudeBibliotheque.h"
#include "support/HorizonBibliotheque.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace {


TEST(HorizonLocal, AzimuthFromTheNorthAndAltitudeAreTheLibrarys)
{
    int n = 0;
    for (const TVueHorizonBibliotheque& v : VuesHorizonBibliotheque(144, 3000)) {
        ++n;
        double az = 0, h = 0;
        AzimutHauteur(v.armc * DegVersRad, v.latitude * DegVersRad, v.ascensionDroite * DegVersRad,
                      v.declinaison * DegVersRad, az, h);
        ASSERT_NEAR(h / DegVersRad, v.hauteur, 1e-6) << n;
        // The library counts from the south; the card from the north.
        if (std::fabs(v.hauteur) < 89.99) {
            ASSERT_NEAR(Ecart(az / DegVersRad, v.azimut + 180), 0, 1e-6) << n;
        }
    }
}

// Crowded azimuths end at least 6° apart, whatever their place on the circle (the seam included).
TEST(HorizonLocal, GlyphsAtOneAzimuthStandAtLeastSixDegreesApart)
{
    const struct {
        std::vector<double> azimuts;  // degrees
    } cas[] = {{{100, 100}}, {{100, 100, 100}}, {{0, 0, 359.5, 1}}, {{200, 201, 202, 203, 40, 90}},
               {{45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45}}};
    for (const auto& c : cas) {
        const int n = static_cast<int>(c.azimuts.size());
        double az[14] = {};
        float a[14] = {};
        int p[14] = {};
        for (int k = 1; k <= n; ++k) az[k] = c.azimuts[k - 1] * DegVersRad;
        EtalerAngles(n, static_cast<float>(6 * DegVersRad), az, a, p);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                const double d = std::fabs(Ecart(a[i] / DegVersRad, a[j] / DegVersRad));
                EXPECT_GE(d, 6 - 1e-3) << "case of " << n << ": " << i << ", " << j;
            }
    }
}

class FenetreHorLocal : public TLatitudeEssai<TFormHorLocal> {
protected:
    FenetreHorLocal() : TLatitudeEssai("horlocal", 8) {}
    void Ouvrir(const char* latitude) { PreparerALaLatitude(latitude); }
};

TEST_F(FenetreHorLocal, MeridianAtTheSouthInTheNorthAndAtTheNorthInTheSouth)
{
    const struct {
        const char* latitude;
        bool mcEnBas;
    } cas[] = {{"48.52", true}, {"-33.55", false}, {"0.00", true}};
    for (const auto& c : cas) {
        Ouvrir(c.latitude);
        const double latitudeAvant = LatitudeLieu;
        auto* w = CreerFenetrePretee<TFormHorLocal>();
        int k = 1;
        while (w->PointsHorizon[k] != 12) ++k;
        const double t = w->AnglesHorizon[k];
        // The MC's glyph is below the centre (sin t < 0) in the north, above it in the south.
        EXPECT_EQ(std::sin(t) < 0, c.mcEnBas) << c.latitude;
        EXPECT_NEAR(std::fabs(std::sin(t)), 1, 0.05) << c.latitude;
        EXPECT_EQ(QString::fromStdString(FormaterAngleSigneDM(2, w->HauteursLocales[11])), QStringLiteral("+00°00'"));
        w->close();
        EXPECT_EQ(LatitudeLieu, latitudeAvant) << c.latitude;
    }
}

TEST_F(FenetreHorLocal, PageShowsTheAltitudesAndTheAscendantOnTheHorizon)
{
    Ouvrir("48.52");
    auto* w = CreerFenetrePretee<TFormHorLocal>();
    TCanvasEnregistreur papier(4800, 6800);
    papier.Imprimante = true;
    QTemporaryDir sortie;
    qputenv("VESPRA_PRINT_PDF", sortie.filePath("page.pdf").toUtf8());
    Printer().RemplacerCanvas(&papier);
    w->Imprimer->trigger();
    Printer().RemplacerCanvas(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_EQ(papier.Textes(QString::fromUtf8("Hauteur des planètes")).size(), 1u);
    EXPECT_FALSE(papier.Textes(QString::fromUtf8("+00°00'")).empty());
    // The compass letters, apart from the glyphs that share their letters.
    for (const char* lettre : {"E", "N", "O", "S"}) {
        int n = 0;
        for (const TTrace* t : papier.Textes(QString::fromLatin1(lettre))) n += t->Font.Name == QStringLiteral("Arial");
        EXPECT_EQ(n, 1) << lettre;
    }
}

TEST_F(FenetreHorLocal, CtrlCCopiesTheSquareOfTheLabelsRing)
{
    Ouvrir("48.52");
    auto* w = CreerFenetrePretee<TFormHorLocal>();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    const QImage copie = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copie.width(), 2 * w->Ecran.Rc);
    EXPECT_EQ(copie.height(), 2 * w->Ecran.Rc);
}

}  // namespace
