// The Boehrer diagram: folded abscissas and ordinates of the frame, the spreading of the labels,
// and the window on chart T1 (its table taken from the hidden positions window, the Sun's mark
// against swetest, the scale, the table's copy, the page, and the positions window freed with
// the diagram).
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

#include "BilanRedimensionneEssai.h"
#include "FixtureBilanT1.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/assessment/Boehrer.h"
#include "techniques/ephemerides/Position.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"

TEST(Boehrer, FoldedAbscissasAndOrdinates)
{
    // 180° across 360 pixels, 60° down 120 pixels.
    const TCadreBoehrer f = CadreBoehrer(40, 10, 360, 120);
    EXPECT_EQ(f.xR, 400);
    EXPECT_EQ(f.yM, 70);
    const std::pair<double, int> abscisses[] = {
        {0, 400}, {359.9, 400}, {180, 40}, {90, 220}, {270, 220}, {30, 340}, {330, 340}, {79.78, 240}, {200, 80}};
    for (const auto& [longitude, x] : abscisses) EXPECT_EQ(AbscisseBoehrer(f, longitude), x) << longitude;
    const std::pair<double, int> ordonnees[] = {{30, 10}, {-30, 130}, {0, 70}, {23.44, 23}, {-23.05, 116}};
    for (const auto& [declinaison, y] : ordonnees) EXPECT_EQ(OrdonneeBoehrer(f, declinaison), y) << declinaison;
}

TEST(Boehrer, LabelsCloserThanAWidthMoveApartInTheirLongitudesOrder)
{
    const int s = 12;
    TParPointBoehrer lon{}, dec{};
    TPrisBoehrer pris{};
    TAbscissesBoehrer x{};
    // North: Venus (4) at 40°, Mars (5) at 38°, declinations 1° apart, 4 pixels between their
    // abscissas: the greater longitude goes left, the other exactly s to its right.
    pris[4] = pris[5] = true;
    lon[4] = 40, dec[4] = 15, x[4] = 300;
    lon[5] = 38, dec[5] = 16, x[5] = 304;
    // South: Jupiter (6) at 200°, Saturn (7) at 203°: the greater longitude goes right.
    pris[6] = pris[7] = true;
    lon[6] = 200, dec[6] = -8, x[6] = 100;
    lon[7] = 203, dec[7] = -7, x[7] = 102;
    // Close on the plot but 3° of declination apart: left alone.
    pris[8] = pris[9] = true;
    lon[8] = 120, dec[8] = 5, x[8] = 500;
    lon[9] = 121, dec[9] = 8, x[9] = 498;
    // Not drawn: no part in the spreading.
    lon[10] = 39, dec[10] = 15.5, x[10] = 302;
    EtalerEtiquettesBoehrer(x, pris, lon, dec, s);
    EXPECT_EQ(x[4], 294);
    EXPECT_EQ(x[5], 306);
    EXPECT_EQ(x[7] - x[6], s);
    EXPECT_EQ(x[6], 94);
    EXPECT_EQ(x[8], 500);
    EXPECT_EQ(x[9], 498);
    EXPECT_EQ(x[10], 302);
}

TEST(Boehrer, TheSouthNodeTakesPartEvenWhenNotDrawn)
{
    TParPointBoehrer lon{}, dec{};
    TPrisBoehrer pris{};
    TAbscissesBoehrer x{};
    pris[2] = pris[22] = true;
    lon[2] = 250, dec[2] = -20, x[2] = 200;
    lon[22] = 251, dec[22] = -19, x[22] = 203;
    EtalerEtiquettesBoehrer(x, pris, lon, dec, 10);
    EXPECT_EQ(x[22] - x[2], 10);
}

namespace {

class BoehrerT1 : public FixtureBilanT1 {
protected:
    double Separation() const override { return 9; }
    void TearDown() override
    {
        DetruireFenetresOuvertes<TFormPositions>();
        FixtureBilanT1::TearDown();
    }
    // As the opening command does: the diagram, which opens its own hidden positions window,
    // through the registry, its chart lent for what the test draws on it.
    std::unique_ptr<TFormBoehrer> Ouvrir() { return std::unique_ptr<TFormBoehrer>(CreerFenetrePretee<TFormBoehrer>()); }
    // The scale panel's choice, confirmed by its button.
    static void ChoisirEchelle(TFormBoehrer* f, int choix)
    {
        ASSERT_TRUE(ChoisirCommandeFenetre(f, QStringLiteral("Echelle")));
        ASSERT_TRUE(f->PanelEchelle->isVisible());
        f->RadioGroupEchelle->button(choix)->click();
        ASSERT_TRUE(CliquerBoutonFenetre(f->PanelEchelle, QStringLiteral("OK")));
    }
    // The window's picture as it draws it at its size now, recorded.
    static std::unique_ptr<TCanvasEnregistreur> Dessin(TFormBoehrer* f)
    {
        auto c = std::make_unique<TCanvasEnregistreur>(f->Image1->width(), f->Image1->height());
        f->DessinerBoehrer(*c, f->Image1->width(), f->Image1->height());
        return c;
    }
    // The frame of the last drawing: the rectangle with the thick pen.
    static TRect Cadre(const TCanvasEnregistreur& c)
    {
        for (const TTrace* t : c.DuType(TTypeTrace::Rectangle))
            if (t->Pen.Width >= 2) return t->Boite;
        return {};
    }
};

TEST_F(BoehrerT1, TableTakenFromTheHiddenPositionsWindow)
{
    std::unique_ptr<TFormBoehrer> f;
    TFormPositions* positions = FenetreOuvertePar<TFormPositions>([&] { f = Ouvrir(); });
    ASSERT_TRUE(f);
    ASSERT_TRUE(positions);
    EXPECT_FALSE(positions->isVisible());
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme + " - Diagramme de Boehrer");
    const TKStringGrid& g = *f->Grille;
    const TKStringGrid& source = *positions->NewGrid;
    ASSERT_EQ(g.RowCount(), 17);
    EXPECT_EQ(g.Cells(0, 16), "O");
    const int colonnes[6] = {0, 1, 2, 3, 7, 8};
    for (int r = 0; r <= 15; ++r)
        for (int k = 0; k < 6; ++k) {
            if (r >= 14 && k == 5) continue;
            EXPECT_EQ(g.Cells(k, r), source.Cells(colonnes[k], r <= 13 ? r : r + 8)) << r << " " << k;
        }
    EXPECT_EQ(g.Cells(0, 0), "A");
    EXPECT_EQ(g.Cells(5, 14).toStdString(), FormaterAngleDMS(0));
    EXPECT_EQ(g.Cells(4, 16).toStdString(), FormaterAngleDMS(Declinaisons[15]));
}

TEST_F(BoehrerT1, TheSunsMarkAtItsFoldedLongitudeAndDeclinationWithItsLabelAbove)
{
    // swetest: longitude 280.22 (folded 79.78), declination -23.05.
    const auto sw = swetest::Executer("-b1.1.1980 -ut12:00 -p0 -fPlad");
    ASSERT_EQ(sw.size(), 1u);
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    f->DessinerBoehrer(c, f->Image1->width(), f->Image1->height());
    const TRect cadre = Cadre(c);
    ASSERT_GT(cadre.Width(), 0);
    const double x = cadre.Right - (360 - sw[0][0]) * cadre.Width() / 180.0;
    const double y = (cadre.Top + cadre.Bottom) / 2.0 - sw[0][2] * cadre.Height() / 60.0;
    const TTrace* marque = nullptr;
    const TTrace* lettre = nullptr;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        if (t->Font.Color != CouleurPointEcran[1]) continue;
        if (t->Texte == "+" && !marque) marque = t;
        if (t->Texte == "A" && t->Font.Size == 10) lettre = t;
    }
    ASSERT_TRUE(marque && lettre);
    c.Font = marque->Font;
    const int l = c.TextWidth(QStringLiteral("+")), h = c.TextHeight(QStringLiteral("+"));
    EXPECT_NEAR(marque->Points[0].x() + l / 2, x, 1.5);
    EXPECT_NEAR(marque->Points[0].y() + h / 2, y, 1.5);
    EXPECT_LT(lettre->Points[0].y(), marque->Points[0].y());
    // The first plot is at 0.6 of the picture, though the panel offers "1".
    EXPECT_EQ(cadre.Width(), Arrondi(0.6 * f->Image1->width()));
}

TEST_F(BoehrerT1, ScaleRedrawsAndTheReadoutFollowsTheMouse)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->EditDeclinaison->isVisible());
    ChoisirEchelle(f.get(), 0);
    EXPECT_FALSE(f->PanelEchelle->isVisible());
    EXPECT_TRUE(f->EditDeclinaison->isVisible());
    EXPECT_EQ(Cadre(*Dessin(f.get())).Width(), Arrondi(0.9 * f->Image1->width()));
    ChoisirEchelle(f.get(), 1);
    const std::unique_ptr<TCanvasEnregistreur> dessin = Dessin(f.get());
    EXPECT_EQ(Cadre(*dessin).Width(), Arrondi(0.6 * f->Image1->width()));
    // The zero line (red) reads +00°00'; a pixel below it, south; the frame's top about +30°.
    int zero = -1;
    for (const TTrace* t : dessin->DuType(TTypeTrace::Ligne))
        if (t->Pen.Color == clRed && t->Points[0].y() == t->Points[1].y()) zero = t->Points[0].y();
    ASSERT_GT(zero, 0);
    BougerSourisSur(f->Image1, QPoint(10, zero));
    EXPECT_EQ(f->EditDeclinaison->text(), QString::fromUtf8("+00°00'"));
    BougerSourisSur(f->Image1, QPoint(10, zero + 1));
    EXPECT_TRUE(f->EditDeclinaison->text().startsWith(QString::fromUtf8("-00°"))) << f->EditDeclinaison->text().toStdString();
    BougerSourisSur(f->Image1, QPoint(10, Cadre(*dessin).Top));
    const QString haut = f->EditDeclinaison->text();
    EXPECT_TRUE(haut == QString::fromUtf8("+30°00'") || haut.startsWith(QString::fromUtf8("+29°5"))) << haut.toStdString();
}

TEST_F(BoehrerT1, CtrlGCopiesTheTable)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    QGuiApplication::clipboard()->clear();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier, "g");
    QCoreApplication::sendEvent(f.get(), &e);
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), f->Grille->width(), 1);
}

TEST_F(BoehrerT1, PageAndThePositionsWindowGoesWithTheDiagram)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    const auto pdf = SortiePdf("boehrer.pdf");
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QStringLiteral("Imprimer")));
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Diagramme de Boehrer adapté pour la 3D"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Long."), std::string::npos);

    ASSERT_EQ(FenetresOuvertes<TFormPositions>().size(), 1u);
    f->close();
    f.release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FenetresOuvertes<TFormBoehrer>().empty());
    EXPECT_TRUE(FenetresOuvertes<TFormPositions>().empty());
}

}  // namespace

TEST_F(BilansRedimensionnes, BoehrerDiagramAfterAnotherChartWindowAndAResizeIsAFreshWindowsOnItsChart)
{
    ComparerApresRedimension({"TFormBoehrer", "DiagrammedeBoehrer1Click",
                              [](QWidget& w) { return static_cast<TFormBoehrer&>(w).Image1; }});
}
