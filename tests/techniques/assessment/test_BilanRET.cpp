// The R.E.T. window on chart T1: domitudes against swetest's Placidus house positions, the tables,
// the lozenge's shading, the individual matrix on a laptop's screen, the clipboard copy, the
// printed page and its explanations file, and the refusal of an unreadable latitude.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QTest>
#include <QGuiApplication>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>

#include "FixtureBilanT1.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Domitudes.h"
#include "core/SweTest.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/assessment/BilanRET.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"

namespace {

class BilanRETT1 : public FixtureBilanT1 {
protected:
    double Separation() const override { return 7; }
    // Through the registry, its chart lent.
    std::unique_ptr<TFormRET> Ouvrir() { return std::unique_ptr<TFormRET>(CreerFenetrePretee<TFormRET>()); }
};

// The shading of each planet's cell of the lozenge as drawn: black, hatched over white, or plain.
struct TOmbreCelluleRET {
    bool noire = false, hachuree = false, trouvee = false;
};
std::array<TOmbreCelluleRET, 11> OmbresLosangeRET(const TCanvasEnregistreur& c)
{
    const int h = 36, x0 = int(std::lround(0.55 * TFormRET::LargeurLosange));
    const int y0 = int(std::lround(0.148 * TFormRET::HauteurLosange)) + 112;
    // Cell centres of the lozenge (top corner Sun, Saturn on the E row at the t column).
    const struct {
        int planete, cx, cy;
    } cases[] = {{1, x0 + 72, y0 - 72}, {7, x0 + 108, y0 + 36}, {2, x0 + 72, y0 - 144}, {3, x0 + 144, y0},
                 {4, x0 + 108, y0 - 36}, {5, x0 + 72, y0},      {6, x0 + 36, y0 - 36},  {8, x0, y0},
                 {9, x0 + 36, y0 + 36},  {10, x0 + 72, y0 + 72}};
    std::array<TOmbreCelluleRET, 11> ombres{};
    for (const auto& k : cases) {
        std::vector<const TTrace*> v;
        for (const TTrace* t : c.DuType(TTypeTrace::Polygone))
            if (t->Points.size() == 4 && t->Points[0] == QPoint(k.cx, k.cy - h)) v.push_back(t);
        TOmbreCelluleRET& o = ombres[k.planete];
        o.trouvee = !v.empty();
        o.noire = o.trouvee && v[0]->Brush.Style == bsSolid && v[0]->Brush.Color == 0;
        o.hachuree = v.size() == 2 && v[1]->Brush.Style == bsDiagCross;
    }
    return ombres;
}

TEST_F(BilanRETT1, DomitudesMatchSwetestPlacidusHousePositions)
{
    const auto lignes = swetest::Executer("-b1.1.1980 -ut12:00 -p0123456789 -house2.35,48.866666667,P -fPlj");
    ASSERT_GE(lignes.size(), 10u);
    TParPlanete longitudes{}, domitudes{};
    EntreesBilanRET(float(48.866666667 * DegVersRad), longitudes, domitudes);
    const int ordreSwe[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // swetest lists Sun, Moon, Mercury ...
    for (int k = 0; k < 10; ++k) {
        const int p = ordreSwe[k];
        const double attendu = (lignes[k][1] - 1) * 30;
        EXPECT_NEAR(domitudes[p], attendu, 1.0 / 60) << "planet " << p;
        EXPECT_NEAR(longitudes[p], lignes[k][0], 1.0 / 3600) << "planet " << p;
    }
}

TEST_F(BilanRETT1, TablesCaptionAndHPOrder)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromStdString("Bilan R.E.T. : " + TitreTheme));
    EXPECT_EQ(TitreTheme.substr(0, 2), "T1");
    const std::vector<std::array<const char*, 3>> attendu = {
        {"B", "72°34'", "13"},  {"F", "157°05'", "11"}, {"E", "162°27'", "11"}, {"G", "168°38'", "3"},
        {"J", "200°17'", "10"}, {"H", "202°06'", "10"}, {"I", "237°51'", "10"}, {"C", "248°38'", "6"},
        {"A", "267°43'", "2"},  {"D", "313°31'", "9"},
    };
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(f->GridDomitAmas->Cells(0, r).toStdString(), attendu[r][0]);
        EXPECT_EQ(f->GridDomitAmas->Cells(1, r).toStdString(), attendu[r][1]);
        EXPECT_EQ(f->GridDomitAmas->Cells(2, r).toStdString(), attendu[r][2]);
    }
    // The Sun and Saturn are the only angular planets and lead the HP column.
    EXPECT_EQ(f->Bilan.NbAngulaires, 2);
    EXPECT_EQ(f->GridFinal->Cells(0, 0), "A");
    EXPECT_EQ(f->GridFinal->Cells(0, 1), "G");
    // Eight letters, each once, each followed by a blank.
    const std::string formule = f->Bilan.Formule;
    ASSERT_EQ(formule.size(), 16u);
    std::string lettres;
    for (size_t k = 0; k < 16; k += 2) {
        lettres += formule[k];
        EXPECT_EQ(formule[k + 1], ' ');
    }
    std::sort(lettres.begin(), lettres.end());
    EXPECT_EQ(lettres, "EPRTeprt");
    // The seasons are always four rows; the aspect table is sorted by its key.
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(f->GridFinal->Cells(5, r).isEmpty());
    for (int r = 1; r < f->GridAspects->RowCount(); ++r)
        EXPECT_LE(f->GridAspects->Columns()[3]->Values(r - 1), f->GridAspects->Columns()[3]->Values(r));
}

TEST_F(BilanRETT1, LozengeShadesTheFirstPlacesAsPolygons)
{
    TParPlanete longitudes{}, domitudes{};
    EntreesBilanRET(float(48.866666667 * DegVersRad), longitudes, domitudes);
    const TBilanRET b = CalculerBilanRET(longitudes, domitudes);
    TCanvasEnregistreur c(TFormRET::LargeurLosange, TFormRET::HauteurLosange);
    DessinerLosangeRET(c, b, TFormRET::LargeurLosange, TFormRET::HauteurLosange);
    EXPECT_TRUE(c.DuType(TTypeTrace::Remplissage).empty());
    const auto ombres = OmbresLosangeRET(c);
    for (int p = 1; p <= 10; ++p) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(ombres[p].trouvee);
        const int place = b.RangHP[p];
        EXPECT_EQ(ombres[p].noire, place <= 2) << "place " << place;
        EXPECT_EQ(ombres[p].hachuree, place >= 3 && place <= 6) << "place " << place;
    }
    // The slanted labels are written turned, not upright.
    auto orientation = [&](const char* t) {
        for (const TTrace* x : c.Textes(t))
            if (x->Font.Name == "Arial") return x->Font.Orientation;
        return -1;
    };
    for (const char* t : {"T", "E", "R"}) EXPECT_EQ(orientation(t), 450) << t;
    for (const char* t : {"r", "e", "t"}) EXPECT_EQ(orientation(t), 3150) << t;
    EXPECT_EQ(orientation("p"), 0);
}

// Planet p at HP place p, for each count of angular planets: the places drawn black and hatched.
TEST(BilanRETOmbres, ShadedPlacesByAngularCount)
{
    const int attendu[11][2] = {{4, 7}, {2, 6}, {2, 6}, {3, 7}, {4, 7}, {5, 5}, {5, 8}, {5, 7}, {5, 6}, {5, 5}, {4, 4}};
    for (int n = 0; n <= 10; ++n) {
        TBilanRET b;
        b.NbAngulaires = n;
        for (int p = 1; p <= 10; ++p) b.RangHP[p] = b.OrdreHP[p] = uint8_t(p);
        TCanvasEnregistreur c(TFormRET::LargeurLosange, TFormRET::HauteurLosange);
        DessinerLosangeRET(c, b, TFormRET::LargeurLosange, TFormRET::HauteurLosange);
        const auto ombres = OmbresLosangeRET(c);
        for (int p = 1; p <= 10; ++p) {
            ASSERT_TRUE(ombres[p].trouvee) << n << " " << p;
            EXPECT_EQ(ombres[p].noire, p <= attendu[n][0]) << n << " angular, place " << p;
            EXPECT_EQ(ombres[p].hachuree, p > attendu[n][0] && p <= attendu[n][1]) << n << " angular, place " << p;
        }
    }
}

TEST_F(BilanRETT1, RightClickCopiesTheLozengeAndPrintingLeavesTheClipboardAlone)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    QGuiApplication::clipboard()->setText("avant");
    const auto pdf = SortiePdf("ret.pdf");
    // A long explanation line is cut at 200 characters.
    {
        std::ofstream e(dossier / "ExplanationsRET.txt", std::ios::binary);
        e << "Premiere ligne\r\n" << std::string(199, 'i') << "X" << std::string(40, 'W') << "\r\n";
    }
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QStringLiteral("Imprimer")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
    EXPECT_TRUE(MessagesEnregistres().empty());
    const std::string texte = Outil("pdftotext", pdf);
    for (const char* t : {"Bilan R.E.T.", "Matrice individuelle", "Premiere ligne", "Domitude", "Aspects"})
        EXPECT_NE(texte.find(t), std::string::npos) << t;
    EXPECT_NE(texte.find("iiiX"), std::string::npos);
    EXPECT_EQ(texte.find("WW"), std::string::npos);

    QTest::mouseClick(f->Image1, Qt::RightButton, {}, QPoint(5, 5));
    const QImage copie = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copie.size(), QSize(TFormRET::LargeurLosange, TFormRET::HauteurLosange));
}

// On a laptop's screen the tables leave the individual matrix less than its own height: it was
// drawn on a picture not yet sized, then padded away when the window showed, and its cells, drawn
// at their full size, ran past the picture's top. It shows whole, inside its picture.
TEST_F(BilanRETT1, TheIndividualMatrixShowsWholeOnALaptopsScreen)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    struct Rendre {
        ~Rendre()
        {
            ForcerEcranBureau(QRect());
            ForcerZoneBureau(QRect());
        }
    } rendre;
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    const QImage& matrice = f->Image2->Picture();
    ASSERT_EQ(matrice.size(), f->Image2->size());
    ASSERT_LT(matrice.height(), TFormRET::HauteurMatrice);
    int sombres = 0;
    QRect encre;
    for (int y = 0; y < matrice.height(); ++y)
        for (int x = 0; x < matrice.width(); ++x)
            if (qGray(matrice.pixel(x, y)) < 100) {
                ++sombres;
                encre |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(sombres, 500);
    EXPECT_TRUE(matrice.rect().adjusted(1, 1, -1, -1).contains(encre))
        << encre.x() << "," << encre.y() << " " << encre.width() << "x" << encre.height();
}

TEST_F(BilanRETT1, MissingExplanationsPrintThePageThenSayWhichFile)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    std::filesystem::remove(dossier / "ExplanationsRET.txt");
    const auto pdf = SortiePdf("sans.pdf");
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QStringLiteral("Imprimer")));
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Matrice individuelle"), std::string::npos);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("ExplanationsRET.txt"), std::string::npos);
}

TEST_F(BilanRETT1, UnreadableLatitudeGivesABoxAndNoWindow)
{
    for (const char* lat : {"abc", "", "95.00"}) {
        SCOPED_TRACE(lat);
        EffacerMessagesEnregistres();
        FicheCourante.Lat = lat;
        EXPECT_EQ(CreerFenetreEnregistree("TFormRET", nullptr), nullptr);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
    }
}

TEST(BilanRETDomitude, CollapsedSemiArcsStandOnTheNearestMeridian)
{
    // At the pole's edge a planet whose semi-arc the clamp reduces to nothing: every domitude is
    // a number in [0, 360], on a meridian where the semi-arc is gone.
    for (double phiDeg : {60.0, 66.56, 89.9, 90.0}) {
        for (double ecartDeg : {0.0, 1e-7, -1e-7, 1e-5}) {
            const float phi = float(phiDeg * DegVersRad);
            for (const float delta : {float(-(90 - phiDeg + ecartDeg) * DegVersRad), float((90 - phiDeg + ecartDeg) * DegVersRad)})
                for (double H : {0.0, Pi, 1.0}) {
                    const float d = DomitudeRET(2.0, phi, float(2.0 - H), delta);
                    EXPECT_TRUE(std::isfinite(d)) << phiDeg << " " << ecartDeg << " " << delta << " " << H;
                    EXPECT_GE(d, 0);
                    EXPECT_LE(d, 360);
                }
        }
    }
}

}  // namespace
