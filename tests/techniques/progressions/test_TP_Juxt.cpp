// The progressed chart around the natal chart: opened by the progressed chart dialog with a fixed
// orb, its header and grid labels, which pairs get a grid glyph and which a line, the retrograde
// dot, "TP seul" and the printed page read back with pdftotext.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/BiRoueEssai.h"
#include "support/ThemeEssai.h"
#include "techniques/progressions/DataTP.h"
#include "techniques/progressions/TP_Juxt.h"
#include "core/Angles.h"
#include "tests/support/TextePdf.h"

namespace {
const TFicheClient EquinoxeTPJuxt{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};

class TPJuxtapose : public ::testing::Test {
protected:
    int fenetresTheme = 0;
    std::string typeOuvert;
    void SetUp() override
    {
        PreparerCalculTheme(EquinoxeTPJuxt);
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        EffacerMessagesEnregistres();
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            ++fenetresTheme;
            typeOuvert = TypeTheme;
        });
    }
    void TearDown() override
    {
        DetruireFenetresOuvertes<TFormTP_Juxt>();
        DetruireFenetresOuvertes<TFormDataTP>();
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetrePretee("TFormAffSmpl", nullptr); });
        qunsetenv("VESPRA_PRINT_PDF");
        OrbeFixeTP = 0;
    }
    // The dialog's OK for age 24, beside the natal chart with a fixed orb of 1°.
    TFormTP_Juxt* Ouvrir()
    {
        auto* d = qobject_cast<TFormDataTP*>(CreerFenetreEnregistree("TFormDataTP", nullptr));
        if (!d) return nullptr;
        d->SpinEdit1->setValue(24);
        d->CheckBoxEqTps->setChecked(false);
        d->RadioGroupPresentation->button(1)->setChecked(true);
        d->RadioGroupOrbe->button(1)->setChecked(true);
        d->SpinEditOrbe->setValue(1);
        // Pressed as the user presses it: the dialog computes the progressed chart as its own
        // action, and the window it opens keeps that chart.
        auto* f = FenetreOuvertePar<TFormTP_Juxt>([d] { d->OKBtn->click(); });
        if (f) PreterThemeJusquAuRetrait(f);
        return f;
    }
    static QStringList Textes(const TCanvasEnregistreur& c)
    {
        QStringList t;
        for (const TTrace& x : c.Traces)
            if (x.Type == TTypeTrace::Texte) t << x.Texte;
        return t;
    }
    // The texts written inside the grid cell of natal point i, progressed point j.
    static QStringList Case(const TCanvasEnregistreur& c, const TBiRoue& r, int i, int j)
    {
        return TextesDansCase(c, r, i, j);
    }
};

TEST_F(TPJuxtapose, TheDialogOpensItWithTheOrbInTheHeaderAndTheGridLabels)
{
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(RoueSuitSonImage(*f));
    EXPECT_EQ(f->windowTitle(), "Test Equinoxe \\ T.P.");
    EXPECT_EQ(FicheCourante.Comment, "T.P. à 24 ans");
    TCanvasEnregistreur c(1300, 700);
    f->CanvasRemplace = &c;
    f->Dessiner();
    const QStringList t = Textes(c);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Orbe : 1°"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Test Equinoxe : T.P. à 24 ans"));
    EXPECT_TRUE(t.contains("13/04/2000 à 07h35m00 (GMT)")) << t.join("|").toStdString();
    // The row label runs upwards in bold red, the column label after the letters.
    bool vertical = false, natal = false;
    for (const TTrace& x : c.Traces) {
        if (x.Type != TTypeTrace::Texte) continue;
        if (x.Texte == "<= PROGR.") {
            vertical = x.Font.Orientation == 900 && x.Font.Color == clRed && (x.Font.Style & fsBold);
            EXPECT_EQ(x.Points[0].x(), 4);
        }
        if (x.Texte == "NATAL") natal = x.Font.Color == clRed && x.Points[0].x() == f->Roue.gx + 17 * f->Roue.Case;
    }
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(natal);
    // Geometry of a 1300 x 700 picture: R0 = nint(98), R1 = nint(125.44), Rh = nint(275) ...
    EXPECT_EQ(f->Roue.R0, 98);
    EXPECT_EQ(f->Roue.R1, 125);
    EXPECT_EQ(f->Roue.A, 275);
    EXPECT_EQ(f->Roue.Rm, 200);
    EXPECT_EQ(f->Roue.cx, 862);  // nint(1300 - 437.5), halves to even
    EXPECT_EQ(f->Roue.Rg, 148);  // nint(147.5), to even
    EXPECT_EQ(f->Roue.Rp, 138);  // nint(137.5), to even
    EXPECT_EQ(f->Roue.Rd, 172);  // nint(171.68)
    EXPECT_EQ(f->Roue.Ce, 232);
    EXPECT_EQ(f->Roue.Ee, 253);  // nint(252.88)
    EXPECT_EQ(f->Roue.De, 216);  // (200 + 232) div 2
    f->close();
}

TEST_F(TPJuxtapose, EachPairTakesTheFirstAspectWithinTheOrbAndOnlyTheMiddleAspectsDrawLines)
{
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (int n = 1; n <= NbAspects; ++n) {
        AspectsActifsJuxt[n] = 'o';
        CouleurAspectEcran[n] = 0x100 + n;
    }
    // The pairs tested are placed; the other points stay in one small arc where their only
    // aspect is the conjunction, which draws no line.
    for (int p = 1; p <= 27; ++p) {
        Positions[p][6] = NormaliserAngle((300 + 0.3 * p) * DegVersRad);
        Positions[p][1] = NormaliserAngle((300.2 + 0.3 * p) * DegVersRad);
        Positions[p][5] = Positions[p][3] = 0.01;
    }
    struct Cas {
        int natal, progresse;
        double natalDeg, progresseDeg;
        int aspect;  // 0: none
        bool ligne;
    };
    const Cas cas[] = {
        {1, 2, 10, 10.5, 1, false},       // conjunction: glyph, no line
        {3, 4, 100, 140.6, 10, false},    // 40°: glyph, no line
        {4, 5, 200, 272.5, 12, false},    // 72°: glyph, no line
        {5, 6, 20, 110.9, 5, true},       // square within 0.9°
        {6, 7, 50, 170.5, 6, true},       // trine
        {7, 3, 60, 62.0, 0, false},       // 2° apart: outside the fixed orb of 1°
        {11, 12, 250, 70.3, 9, true},     // Ascendant opposite MC: angles are compared too
        {12, 11, 130, 130.2, 1, false},   // and the other way round
        {8, 9, 230, 24.3, 0, false},      // 154.3°: aspect 16 is beyond the fourteen taken
    };
    for (const Cas& k : cas) {
        Positions[k.natal][6] = k.natalDeg * DegVersRad;
        Positions[k.progresse][1] = k.progresseDeg * DegVersRad;
    }
    TCanvasEnregistreur c(1300, 700);
    f->CanvasRemplace = &c;
    f->Dessiner();
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.natal) + " / " + std::to_string(k.progresse));
        const QStringList cellule = Case(c, f->Roue, k.natal, k.progresse);
        if (k.aspect == 0) {
            EXPECT_TRUE(cellule.isEmpty()) << cellule.join('|').toStdString();
        } else {
            EXPECT_EQ(cellule, QStringList{CarAnsi(static_cast<unsigned char>(185 + k.aspect))});
        }
    }
    EXPECT_EQ(LignesDeCouleur(c, 0x101), 0);
    EXPECT_EQ(LignesDeCouleur(c, 0x10A), 0);
    EXPECT_EQ(LignesDeCouleur(c, 0x10C), 0);
    EXPECT_GT(LignesDeCouleur(c, 0x105), 0);
    EXPECT_GT(LignesDeCouleur(c, 0x106), 0);
    EXPECT_GT(LignesDeCouleur(c, 0x109), 0);
    f->close();
}

TEST_F(TPJuxtapose, ARetrogradePointCarriesAFilledDotOnItsOwnRingOnly)
{
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (int p = 1; p <= 27; ++p) Positions[p][5] = Positions[p][3] = 0.01;
    CouleurPointEcran[3] = 0x300;
    CouleurPointEcran[5] = 0x500;
    Positions[3][5] = -0.01;  // natal Mercury retrograde
    Positions[5][3] = -0.01;  // progressed Mars retrograde
    TCanvasEnregistreur c(1300, 700);
    f->CanvasRemplace = &c;
    f->Dessiner();
    int points3 = 0, points5 = 0;
    for (const TTrace* x : c.DuType(TTypeTrace::Ellipse)) {
        if (x->Brush.Style != bsSolid) continue;
        if (x->Brush.Color == 0x300 && x->Boite.Width() <= 6) ++points3;
        if (x->Brush.Color == 0x500 && x->Boite.Width() <= 6) ++points5;
    }
    EXPECT_EQ(points3, 1);
    EXPECT_EQ(points5, 1);
    EXPECT_TRUE(c.Textes("@").empty());
    f->close();
}

TEST_F(TPJuxtapose, TPSeulOpensTheProgressedChartAlone)
{
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->BitBtnRoueSeule->click();  // as the user presses it: the chart it opens is its own
    EXPECT_EQ(fenetresTheme, 1);
    EXPECT_EQ(typeOuvert, "T.P.");
    EXPECT_EQ(FicheCourante.Date, "13/04/2000");
    EXPECT_FALSE(f->isVisible()) << "the bi-wheel closes";
}

// "Roue seule" titles the chart window it opens, beside a chart window already open on another
// chart, which keeps its own title.
TEST_F(TPJuxtapose, TPSeulTitlesTheChartWindowItOpensAndNoOther)
{
    InstallerFabriqueFenetreAvecOuverture(FenetreTheme::Theme, [](const std::any& ouverture) {
        CreerFenetreEnregistree("TFormAffSmpl", nullptr, ouverture);
    });
    TFormAffSmpl* autre = FenetreOuvertePar<TFormAffSmpl>([] { CreerFenetre(FenetreTheme::Theme); });
    ASSERT_NE(autre, nullptr);
    const QString titreAutre = autre->windowTitle();
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    TFormAffSmpl* seule = FenetreOuvertePar<TFormAffSmpl>([f] { f->BitBtnRoueSeule->click(); });
    ASSERT_NE(seule, nullptr);
    EXPECT_EQ(seule->windowTitle().toStdString(), "Test Equinoxe \\ T.P.");
    EXPECT_EQ(autre->windowTitle(), titreAutre);
    DetruireFenetresOuvertes<TFormAffSmpl>();
}

TEST_F(TPJuxtapose, ThePageCarriesTheLabelsAndTheOrb)
{
    TFormTP_Juxt* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("tp.pdf");
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
    qunsetenv("VESPRA_PRINT_PDF");
    const QString texte = TextePdfQt(pdf.toStdString(), TLecturePdf::MiseEnPage);
    EXPECT_TRUE(texte.contains(QString::fromUtf8("T.P. (Extér.)"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression(QString::fromUtf8("Natales \\(Int\\.\\)\\s+Orbe : 1°"))));
    EXPECT_TRUE(texte.contains("Progress."));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Test Equinoxe : T.P. à 24 ans")));
    f->close();
}

}  // namespace
