// The heptagram window on chart T1: its identities, the refusal of a polarised heptagram's
// repolarisations, the intensity file, the gradients' depth, the printed pages, and its pictures
// after other windows, clicks and resizes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <memory>

#include "FixtureBilanT1.h"
#include "app/AffSmpl.h"
#include "app/Main.h"
#include "techniques/localspace/QuatreThemes.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/FenetresTheme.h"
#include "tests/support/ImageEncree.h"
#include "tests/support/MessagesEssai.h"
#include "app/Fenetres.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/assessment/Heptagramme.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"

namespace {

class HeptagrammeT1 : public FixtureBilanT1 {
protected:
    double Separation() const override { return 9; }
    // Through the registry, its chart lent.
    std::unique_ptr<TFormHepta> Ouvrir() { return std::unique_ptr<TFormHepta>(CreerFenetrePretee<TFormHepta>()); }
};

// The deepest reduction of a channel among the gradient's discs filled around a centre.
int ReductionAuBord(const TCanvasEnregistreur& c, QPoint centre, int canal, int base)
{
    int plus = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Ellipse)) {
        const QPoint milieu((t->Boite.Left + t->Boite.Right) / 2, (t->Boite.Top + t->Boite.Bottom) / 2);
        if (milieu != centre || t->Brush.Style == bsClear) continue;
        plus = std::max(plus, base - int((t->Brush.Color >> (8 * canal)) & 0xFF));
    }
    return plus;
}

TEST_F(HeptagrammeT1, IdentitiesOfTheChart)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(TextePlaces(f->Carte.Places), "6157324");
    const std::pair<int, const char*> attendu[3] = {{11, "Physiologique"}, {12, "Psychique"}, {34, "Physiologique"}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f->Carte.Identites[k].NumeroHepta, attendu[k].first);
        EXPECT_STREQ(NomPlan(DeterminerPlan(f->Carte.Identites[k].NumeroHepta)), attendu[k].second);
    }
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme);
}

TEST_F(HeptagrammeT1, PolarisedHeptagramIsRefusedAndThePanelStays)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QString::fromUtf8("Repolarisations")));
    EXPECT_TRUE(f->PanelRepolarisation->isVisible());
    f->RadioGroupCycle->button(0)->click();
    ASSERT_TRUE(CliquerBoutonFenetre(f->PanelRepolarisation, QStringLiteral("Ok")));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "L'heptagramme classique est déjà polarisé");
    EXPECT_TRUE(f->PanelRepolarisation->isVisible());
    EXPECT_FALSE(f->Image2->isVisible());

    // The musical heptagram (34) by value exchanges: nine figures on screen.
    EffacerMessagesEnregistres();
    f->RadioGroupCycle->button(2)->click();
    ASSERT_TRUE(CliquerBoutonFenetre(f->PanelRepolarisation, QStringLiteral("Ok")));
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_FALSE(f->PanelRepolarisation->isVisible());
    EXPECT_TRUE(f->Image2->isVisible());
    EXPECT_FALSE(f->Image1->isVisible());
    const auto liste = Repolarisations(TMethodeRepolarisation::Berthon, TCycleHepta::Musical, f->Carte.Identites[2],
                                       CodeCycle(f->Carte.Places, TCycleHepta::Musical), f->Carte.Places);
    EXPECT_EQ(liste.size(), 9u);
    QTest::mouseClick(f->Image2, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f->Image1->isVisible());
}

TEST_F(HeptagrammeT1, IntensityIsKeptInItsFile)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QString::fromUtf8("Intensité des couleurs")));
    EXPECT_TRUE(f->PanelIntensite->isVisible());
    f->ScrollBar1->setValue(80);
    ASSERT_TRUE(CliquerBoutonFenetre(f->PanelIntensite, QStringLiteral("Ok")));
    EXPECT_FALSE(f->PanelIntensite->isVisible());
    std::ifstream in(dossier / "Intensite.def", std::ios::binary);
    std::string contenu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contenu, "80\r\n");
    // Read back as a real number, its integer part.
    std::ofstream(dossier / "Intensite.def", std::ios::binary) << "42.9\r\n";
    auto g = Ouvrir();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->IntensiteCouleurs, 42);
    EXPECT_EQ(g->ScrollBar1->value(), 42);
}

TEST_F(HeptagrammeT1, GradientsDeepenBySixtyOnTheCardAndEightyOnThePage)
{
    TCarteHepta carte;
    carte.Places = ChargerPlaces("6157324");
    for (int k = 0; k < 3; ++k) carte.Identites[k] = IdentifierHeptagramme(CodeCycle(carte.Places, TCycleHepta(k)));
    const int W = 1000, H = 700;
    TCanvasEnregistreur c(W, H);
    DessinerCarteIdentite(c, carte, 0, false, W, H, true);
    const int R = int(std::lround(0.138 * H));
    // Classic n° 11, physiological: green falls from 255 by about 60 at the rim.
    const int vert = ReductionAuBord(c, QPoint(int(std::lround(0.25 * W)), int(std::lround(0.24 * H))), 1, 255);
    EXPECT_LE(vert, 60);
    EXPECT_GE(vert, 60 - 120 / R - 1);
    // Kinetic n° 12, psychic: red from 236.
    const int rouge = ReductionAuBord(c, QPoint(int(std::lround(0.25 * W)), int(std::lround(0.66 * H))), 0, 236);
    EXPECT_LE(rouge, 60);
    EXPECT_GE(rouge, 57);

    TCanvasEnregistreur page(W, H);
    const auto liste = Repolarisations(TMethodeRepolarisation::Berthon, TCycleHepta::Musical, carte.Identites[2],
                                       CodeCycle(carte.Places, TCycleHepta::Musical), carte.Places);
    DessinerRepolarisations(page, carte, TCycleHepta::Musical, liste, 0, false, W, H, true);
    const int P = int(std::lround(0.06 * W));
    // The channel the first target's plan darkens: green for physiological, red otherwise.
    const TPlanHepta plan = DeterminerPlan(liste[0].Cible);
    const int plus = ReductionAuBord(page, QPoint(int(std::lround(0.125 * W)), int(std::lround(1.7 * P))),
                                     plan == TPlanHepta::Physiologique ? 1 : 0, plan == TPlanHepta::Psychique ? 236 : 255);
    EXPECT_LE(plus, 80);
    EXPECT_GE(plus, 76);
    // Nine labels, each a target number.
    int etiquettes = 0;
    for (const TRepolarisation& r : liste) etiquettes += !page.Textes(QString::fromStdString(r.Etiquette)).empty();
    EXPECT_EQ(etiquettes, 9);
    // Black and white paper: no gradient at all.
    TCanvasEnregistreur noir(W, H);
    noir.Imprimante = true;
    DessinerCarteIdentite(noir, carte, 0, true, W, H, false);
    for (const TTrace* t : noir.DuType(TTypeTrace::Ellipse)) {
        EXPECT_EQ(t->Pen.Color, 0u);
        EXPECT_TRUE(t->Brush.Style == bsClear || t->Brush.Color == 0xFFFFFFu) << std::hex << t->Brush.Color;
    }
}

TEST_F(HeptagrammeT1, SaturnStandsAtTheTopOfItsFigure)
{
    // Saturn's place 1 gives the offset 3, place 5 the offset 6: either way it is at vertex 3.
    for (const char* places : {"2345671", "1234675", "6157324"}) {
        SCOPED_TRACE(places);
        TCarteHepta carte;
        carte.Places = ChargerPlaces(places);
        for (int k = 0; k < 3; ++k) carte.Identites[k] = IdentifierHeptagramme(CodeCycle(carte.Places, TCycleHepta(k)));
        const int W = 1000, H = 700;
        TCanvasEnregistreur c(W, H);
        DessinerCarteIdentite(c, carte, 0, false, W, H, true);
        const int cx = int(std::lround(0.75 * W)), cy = int(std::lround(0.66 * H));
        const int R1 = int(std::lround(1.15 * std::lround(0.138 * H)));
        const QPoint haut = SommetHepta(cx, cy, R1, 3);
        EXPECT_EQ(haut, QPoint(cx, cy - R1));
        const auto g = c.Textes("G");
        ASSERT_FALSE(g.empty());
        const TTrace* saturne = g.back();
        EXPECT_NEAR(saturne->Points[0].x() + 8, haut.x(), 10);
        EXPECT_NEAR(saturne->Points[0].y() + 8, haut.y(), 12);
    }
}

TEST_F(HeptagrammeT1, PrintedCardAndRepolarisationPage)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    const auto carte = SortiePdf("carte.pdf");
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QString::fromUtf8("Imprimer")));
    EXPECT_NE(Outil("pdftotext", carte).find("Carte d'identité heptagrammique"), std::string::npos);

    const auto page = SortiePdf("repol.pdf");
    ASSERT_TRUE(ChoisirCommandeFenetre(f.get(), QString::fromUtf8("Repolarisations")));
    f->RadioGroupCycle->button(2)->click();
    f->RadioGroupVers->button(1)->click();
    ASSERT_TRUE(CliquerBoutonFenetre(f->PanelRepolarisation, QStringLiteral("Ok")));
    EXPECT_NE(Outil("pdftotext", page).find("Repolarisation de l'heptagramme MUSICAL n° 34"), std::string::npos);

    // The frame of a nine-figure page ends at 0.782 of the page height.
    TCanvasEnregistreur rec(4960, 7016);
    rec.Imprimante = true;
    const auto liste = Repolarisations(TMethodeRepolarisation::Berthon, TCycleHepta::Musical, f->Carte.Identites[2],
                                       CodeCycle(f->Carte.Places, TCycleHepta::Musical), f->Carte.Places);
    DessinerRepolarisations(rec, f->Carte, TCycleHepta::Musical, liste, 0, true, 4960, 7016, false);
    const auto cadres = rec.DuType(TTypeTrace::Rectangle);
    ASSERT_FALSE(cadres.empty());
    EXPECT_EQ(cadres.back()->Boite.Bottom, int(std::lround(0.782 * 7016)));
    EXPECT_EQ(cadres.back()->Pen.Width, 6);
}

// The card opened with "7" on a chart window of a 1366 x 768 screen, "4" typed straight after (the
// 4 spheres open over it, then are closed), or its window resized as a user drags it: its picture
// is then, pixel for pixel, the one a fresh window of that size shows on the same chart.
TEST_F(HeptagrammeT1, CardAfterAnotherWindowOrAResizeIsTheFreshWindowsCard)
{
    ForcerLargeurEcran(1366);
    ForcerHauteurEcran(768);
    struct Ecran {
        ~Ecran()
        {
            ForcerLargeurEcran(0);
            ForcerHauteurEcran(0);
        }
    } ecran;
    TMainForm principale;
    ASSERT_TRUE(principale.FormCreate());
    principale.resize(1366, 768);
    principale.show();
    principale.CreerFenetreTheme();
    TFormAffSmpl* theme = DerniereFenetreTheme();
    ASSERT_TRUE(theme);
    EffacerMessagesEnregistres();

    QPointer<TFormHepta> hepta =
        FenetreOuvertePar<TFormHepta>([&] { QTest::keyClick(theme, Qt::Key_7, Qt::NoModifier, -1); });
    ASSERT_TRUE(hepta);
    QPointer<TForm4Themes> spheres =
        FenetreOuvertePar<TForm4Themes>([&] { QTest::keyClick(theme, Qt::Key_4, Qt::NoModifier, -1); });
    ASSERT_TRUE(spheres);
    spheres->close();
    QApplication::processEvents();
    ASSERT_FALSE(spheres);

    // A fresh window of the same size on the same chart.
    auto ImageFraiche = [&](QSize taille) {
        QPointer<TFormHepta> neuve =
            FenetreOuvertePar<TFormHepta>([&] { QTest::keyClick(theme, Qt::Key_7, Qt::NoModifier, -1); });
        if (!neuve) return QImage();
        neuve->resize(taille);
        QApplication::processEvents();
        QImage i = neuve->Image1->Picture().copy();
        delete neuve.data();
        return i;
    };
    auto Comparer = [&](const char* apres) {
        QApplication::processEvents();
        ASSERT_TRUE(hepta->Image1->isVisible()) << apres;
        const QImage vue = hepta->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage attendue = ImageFraiche(hepta->size());
        ASSERT_FALSE(attendue.isNull()) << apres;
        EXPECT_TRUE(ImageEncree(attendue)) << "a fresh window's card is blank";
        EXPECT_EQ(vue.size(), attendue.size()) << apres;
        EXPECT_TRUE(vue == attendue) << apres;
    };
    Comparer("the 4 spheres");
    for (const QSize taille : {QSize(700, 500), QSize(1000, 650), QSize(640, 700)}) {
        hepta->resize(taille);
        Comparer("a resize");
    }
    delete hepta.data();
    DetruireFenetresTheme();
}

// The repolarisation page on screen for the musical heptagram (n° 34, by value exchanges), chosen
// as a user does in the panel.
void ChoisirPageMusicale(TFormHepta& f)
{
    ASSERT_TRUE(ChoisirCommandeFenetre(&f, QString::fromUtf8("Repolarisations")));
    f.RadioGroupCycle->button(2)->click();
    ASSERT_TRUE(CliquerBoutonFenetre(f.PanelRepolarisation, QStringLiteral("Ok")));
    ASSERT_TRUE(f.Image2->isVisible());
}

// A click on the card of a window that has drawn no repolarisation page yet leaves the card: there
// is no page to show, and a blank one under the menu looked as if the figures had gone.
TEST_F(HeptagrammeT1, AClickOnTheCardBeforeAnyPageKeepsTheCard)
{
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    f->resize(900, 600);
    QApplication::processEvents();
    const QImage avant = f->Image1->grab().toImage();
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_TRUE(f->Image1->isVisible());
    EXPECT_FALSE(f->Image2->isVisible());
    EXPECT_TRUE(f->Image1->grab().toImage() == avant);
    // Once a page is drawn, the clicks go from one to the other.
    ChoisirPageMusicale(*f);
    QTest::mouseClick(f->Image2, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(f->Image1->isVisible());
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(f->Image2->isVisible());
}

// The repolarisation page follows its window's size as the card does: after a resize, shown or
// hidden behind the card, it is the page a fresh window of that size draws.
TEST_F(HeptagrammeT1, RepolarisationPageAfterAResizeIsTheFreshWindowsPage)
{
    auto PageFraiche = [&](QSize taille) {
        auto neuve = Ouvrir();
        if (!neuve) return QImage();
        neuve->resize(taille);
        QApplication::processEvents();
        ChoisirPageMusicale(*neuve);
        QApplication::processEvents();
        return neuve->Image2->grab().toImage();
    };
    auto f = Ouvrir();
    ASSERT_TRUE(f);
    f->resize(700, 500);
    QApplication::processEvents();
    ChoisirPageMusicale(*f);
    const struct {
        QSize taille;
        bool derriereLaCarte;
    } cas[] = {{QSize(1000, 700), false}, {QSize(640, 480), false}, {QSize(1200, 720), true}};
    for (const auto& c : cas) {
        if (c.derriereLaCarte) QTest::mouseClick(f->Image2, Qt::LeftButton, {}, QPoint(20, 20));
        f->resize(c.taille);
        QApplication::processEvents();
        if (c.derriereLaCarte) QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
        ASSERT_TRUE(f->Image2->isVisible());
        const QImage attendue = PageFraiche(c.taille);
        ASSERT_FALSE(attendue.isNull());
        EXPECT_TRUE(ImageEncree(attendue)) << "a fresh window's page is blank";
        const QImage vue = f->Image2->grab().toImage();

        EXPECT_EQ(vue.size(), attendue.size()) << c.taille.width();
        EXPECT_TRUE(vue == attendue) << c.taille.width() << " x " << c.taille.height();
    }
}

}  // namespace
