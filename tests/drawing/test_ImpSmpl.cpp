// The printed pages, drawn on a recording surface posing as a printer page of 4800 x 6800 pixels
// at 600 pixels per inch, or printed to a PDF file and read back with pdftotext. Expected
// geometry is worked out by hand from the page size; declinations come from swetest.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "core/SweTest.h"
#include "core/Ephemeride.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "core/Angles.h"
#include "drawing/FixtureTheme.h"
#include "drawing/ImpSmpl.h"
#include "core/AspectsFuturs.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "support/PageImprimeeEssai.h"
#include "support/ThemeEssai.h"

namespace {


QString CarImpSmpl(int code) { return CarAnsi(static_cast<unsigned char>(code)); }

double DistanceImpSmpl(QPoint p, QPoint c) { return std::hypot(p.x() - c.x(), p.y() - c.y()); }

class PagesImprimees : public ::testing::Test {
protected:
    std::optional<TPageImprimeeEssai> page;

    void SetUp() override
    {
        fixture::PreparerTheme();
        TypeTheme = "TProf";  // printed as it stands, without a new computation
        page.emplace();
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        page.reset();
        PreparerReponses({});
    }

    // The half sizes of a text in the font of a trace, as the page measured them.
    QPoint Demi(const TTrace& t, const char* texte)
    {
        TCanvasEnregistreur m;
        m.Imprimante = true;
        m.Resolution = 600;
        m.Font = t.Font;
        m.Font.Orientation = 0;
        return QPoint(m.TextWidth(texte) / 2, m.TextHeight(texte) / 2);
    }
    bool EllipseDeRayon(QPoint c, int r)
    {
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Ellipse))
            if (t->Boite == Rect(c.x() - r, c.y() - r, c.x() + r, c.y() + r)) return true;
        return false;
    }
    std::vector<const TTrace*> Textes(const QString& texte, int taille = 0)
    {
        std::vector<const TTrace*> r;
        for (const TTrace* t : page->papier.Textes(texte))
            if (taille == 0 || t->Font.Size == taille) r.push_back(t);
        return r;
    }
};

// --- The A4 page ------------------------------------------------------------------------------------

TEST_F(PagesImprimees, A4FrameWheelGlyphsAndAxesFollowThePageSize)
{
    ImprimerA4();
    const QPoint C(2472, 2465);
    ASSERT_FALSE(page->papier.DuType(TTypeTrace::Rectangle).empty());
    EXPECT_EQ(page->papier.DuType(TTypeTrace::Rectangle)[0]->Boite, Rect(240, 204, 4704, 6664));
    EXPECT_TRUE(EllipseDeRayon(C, 768)) << "inner circle of the sign ring";
    EXPECT_TRUE(EllipseDeRayon(C, 1014)) << "outer circle of the sign ring";

    // The Ascendant (100°20') is on the left: the dart's tip at RA = 1789.
    bool dart = false;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Polygone))
        if (t->Points.size() == 4 && t->Points[0] == QPoint(2472 - 1789, 2465)) dart = true;
    EXPECT_TRUE(dart);

    // Each glyph's leader runs from Rout on its longitude to 1166, then to 1237 on its angle,
    // and the glyph is centred at 1369.
    const float a = static_cast<float>(M_PI - Positions[11][1]);
    int leaders = 0;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Polyligne)) {
        if (t->Points.size() != 3 || t->Pen.Width != 2) continue;
        ++leaders;
        EXPECT_NEAR(DistanceImpSmpl(t->Points[0], C), 1014, 1);
        EXPECT_NEAR(DistanceImpSmpl(t->Points[1], C), 1166, 1);
        EXPECT_NEAR(DistanceImpSmpl(t->Points[2], C), 1237, 1);
    }
    EXPECT_EQ(leaders, NbPointsAffiches);
    const auto soleil = Textes(CarImpSmpl('A'), 14);
    ASSERT_FALSE(soleil.empty());
    const QPoint d = Demi(*soleil.back(), "a");
    // The Sun's slot on the ring: spreading the glyphs sorts them round it.
    int s = 1;
    while (s < NbPointsAffiches && PointsGlyphes[s] != 1) ++s;
    ASSERT_EQ(PointsGlyphes[s], 1);
    const QPoint attendu(static_cast<int>(std::lround(2472 + 1369 * std::cos(a + AnglesGlyphes[s]))),
                         static_cast<int>(std::lround(2465 - 1369 * std::sin(a + AnglesGlyphes[s]))));
    EXPECT_LE(DistanceImpSmpl(soleil.back()->Points[0] + d, attendu), 1.5);

    // Every glyph of negative speed has its mark; stationary Jupiter (speed 0) has none.
    size_t retrogrades = 0;
    for (int i = 1; i <= NbPointsAffiches; ++i) retrogrades += Positions[PointsGlyphes[i]][3] < 0;
    ASSERT_EQ(Positions[6][3], 0);
    EXPECT_EQ(Textes("@", 14).size(), retrogrades);

    // Position ticks from 730 to 768, house numbers at 1115.
    int traits = 0;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Ligne))
        if (t->Pen.Width == 2 && std::abs(DistanceImpSmpl(t->Points[0], C) - 730) <= 1 &&
            std::abs(DistanceImpSmpl(t->Points[1], C) - 768) <= 1)
            ++traits;
    EXPECT_EQ(traits, NbPointsAffiches + 2);
    const auto iv = Textes("IV");
    ASSERT_EQ(iv.size(), 1u);
    const QPoint centreIV = iv[0]->Points[0] + QPoint(Demi(*iv[0], "12").x(), Demi(*iv[0], "2").y());
    EXPECT_LE(DistanceImpSmpl(centreIV, PointRoue(2472, 2465, 1115, MiPointAngulaire(Cuspides[4], Cuspides[5]) + a)), 1.5);
}

// Cells of the A4 grid: the aspect glyph, its orb with the applying or separating mark; the
// first aspect within orb only; "°" for the angles.
TEST_F(PagesImprimees, A4GridCellsCarryOrbAndMark)
{
    PointsAffiches.reset();
    for (int p : {1, 2, 4, 5}) PointsAffiches.set(p);
    Positions[1][1] = 250 * DegVersRad;
    Positions[2][1] = 40 * DegVersRad;   // the Moon, direct
    Positions[2][3] = 13 * DegVersRad;
    Positions[5][1] = 127 * DegVersRad;  // Mars: a square 3° short of exact
    Positions[4][1] = 294 * DegVersRad;  // Venus 44° from the Sun: within both 40° and 45°
    for (int n : {3, 10}) {
        AspectsActifs[n] = 'o';
        OrbesAspects[n] = static_cast<float>(5 * DegVersRad);
    }
    ImprimerA4();
    EXPECT_FALSE(Textes("3S00").empty());
    EXPECT_FALSE(Textes(CarImpSmpl(185 + 5)).empty()) << "square";
    EXPECT_FALSE(Textes(CarImpSmpl(185 + 3)).empty()) << "45°";
    EXPECT_TRUE(Textes(CarImpSmpl(185 + 10)).empty()) << "40° comes after 45° in the table";
    // Moon to Ascendant (100°20'): a sextile whose orb is written with "°".
    const QRegularExpression orbe(QStringLiteral("^\\d+[AS°]\\d\\d$"));
    bool angle = false;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Texte)) {
        if (t->Font.Name != "Arial" || t->Font.Size != 7 || !orbe.match(t->Texte).hasMatch()) continue;
        if (t->Texte.contains(QStringLiteral("°"))) angle = true;
    }
    EXPECT_TRUE(angle);
}

// The applying and separating marks: the general rule, its inversion by a retrograde point, the
// Sun with Mercury, and the angles.
TEST_F(PagesImprimees, A4MarksFollowTheMotion)
{
    struct Cas {
        int i, j;
        double li, lj, vi, vj;
        const char* texte;
    };
    const Cas cas[] = {
        {2, 5, 40, 127, 13, 0.5, "3S00"},   // F = 87° < 180°, diff < 90°: separating
        {2, 5, 37, 127, 13, 0.5, "0S00"},   // exactly 90°: no longer applying, so separating
        // Orbs half a minute off the whole minute, so that the truncated minutes are certain.
        {2, 5, 34 + 0.5 / 60, 127, 13, 0.5, "2A59"},   // F = 93°, diff > 90°: applying
        {2, 5, 34 + 0.5 / 60, 127, -13, 0.5, "2S59"},  // the same with the Moon retrograde
        {5, 7, 130, 42 - 0.5 / 60, 0.5, 0.1, "1A59"},  // F = 272° >= 180°, diff < 90°: applying
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        fixture::PreparerTheme();
        TypeTheme = "TProf";
        PointsAffiches.reset();
        PointsAffiches.set(c.i);
        PointsAffiches.set(c.j);
        Positions[11][1] = 200 * DegVersRad;
        Positions[12][1] = 290 * DegVersRad;
        Positions[c.i][1] = c.li * DegVersRad;
        Positions[c.j][1] = c.lj * DegVersRad;
        Positions[c.i][3] = c.vi * DegVersRad;
        Positions[c.j][3] = c.vj * DegVersRad;
        OrbesAspects[5] = static_cast<float>(7 * DegVersRad);
        page->papier.Effacer();
        ImprimerA4();
        EXPECT_EQ(Textes(c.texte, 7).size(), 1u);
    }
}

TEST_F(PagesImprimees, A4PrintsTitleDataBlockAndDeclinationsOfANatalChart)
{
    Printer().RemplacerCanvas(nullptr);
    const TFicheClient fiche = FicheLyon1985();
    PreparerCalculTheme(fiche);
    PointsAffiches.reset();
    for (int p = 1; p <= 15; ++p) PointsAffiches.set(p);
    NomPoliceSymboles = "Vespra S";
    TypeTheme = "Natal";
    const QString t = page->ImprimerPdf([] { ImprimerA4(); });
    const std::string texte = t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromStdString(TitreTheme))) << texte;
    EXPECT_TRUE(t.contains(QString::fromStdString(LigneDateHeure)));
    EXPECT_TRUE(t.contains("NATAL"));
    EXPECT_TRUE(t.contains(QStringLiteral("Domif.    : ") + QString::fromUtf8(NomsSystemesMaisons[1])));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Déclinaisons")));
    // The page's banner names the product alone, with no dangling "by".
    EXPECT_TRUE(t.contains(QStringLiteral("Vespra 8.6"))) << texte;
    EXPECT_FALSE(t.contains(QStringLiteral("8.6 by")));

    // The twelve declinations, "+DD°MM'", against swetest to the minute (the page truncates).
    const QRegularExpression decl(QString::fromUtf8("([+-])(\\d\\d)°(\\d\\d)'"));
    std::vector<double> lues;
    for (auto m = decl.globalMatch(t); m.hasNext();) {
        const auto x = m.next();
        lues.push_back((x.captured(1) == "-" ? -1 : 1) * (x.captured(2).toInt() + x.captured(3).toInt() / 60.0));
    }
    ASSERT_EQ(lues.size(), 12u) << texte;
    const auto attendues = swetest::Executer("-b14.7.1985 -ut8:30 -p0123456789 -fPd");
    ASSERT_EQ(attendues.size(), 10u);
    // Both columns of the table are read in page order: the planets are its first ten rows.
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p + 1);
        const double v = attendues[p][0];
        const double tronque = (v < 0 ? -1 : 1) * std::floor(std::fabs(v) * 60 + 1e-9) / 60;
        EXPECT_NEAR(lues[p], tronque, 1.0 / 60 + 1e-9);
    }
}

// A failure inside the job aborts it, then the error box: never a half-open job.
TEST_F(PagesImprimees, FailureInsideTheJobAbortsItThenTellsWhy)
{
    const TFicheClient fiche = FicheLyon1985();
    PreparerCalculTheme(fiche);
    NomPoliceSymboles = "Vespra S";
    const auto avant = LireGrillesFenetreTheme();
    LireGrillesFenetreTheme() = [](TGrillesFenetreTheme&) -> bool { throw std::runtime_error("grille illisible"); };
    ImprimerA4();
    LireGrillesFenetreTheme() = avant;
    EXPECT_FALSE(Printer().Printing());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "L'impression a été interrompue : grille illisible");
    EXPECT_TRUE(page->papier.Textes(QString::fromUtf8(BanniereProduit)).size() == 1) << "the page had begun";
}

// --- Rulers -------------------------------------------------------------------------------------------

TEST_F(PagesImprimees, RulerPositionsAndTheirSpreading)
{
    Positions[1][1] = 45.5 * DegVersRad;
    EXPECT_FLOAT_EQ(CalculerPositionsRegle(100, 1, 10)[1], 255);
    EXPECT_FLOAT_EQ(AnglesGlyphes[1], 255);
    EXPECT_EQ(PointsGlyphesExt[1], 1);
    for (uint8_t mode : {2, 3}) {
        AnglesGlyphes[1] = 7;
        PointsGlyphesExt[1] = 9;
        EXPECT_EQ(CalculerPositionsRegle(100, mode, 10)[1], 0);
        EXPECT_EQ(AnglesGlyphes[1], 7);
        EXPECT_EQ(PointsGlyphesExt[1], 9);
    }

    struct Cas {
        std::vector<float> avant;
        int longueur;
        std::vector<float> apres;
        std::vector<int> points;
    };
    auto suite = [](float debut, int n) {
        std::vector<float> v;
        for (int k = 0; k < n; ++k) v.push_back(debut + 40 * k);
        return v;
    };
    auto concat = [](std::vector<float> a, const std::vector<float>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Cas cas[] = {
        {concat({100, 103, 104}, suite(220, 12)), 700, concat({100, 110, 120}, suite(220, 12)), {1, 2, 3}},
        {concat(suite(120, 12), {652, 655, 660}), 560, concat(suite(120, 12), {640, 650, 660}), {13, 14, 15}},
        {concat({104, 100, 103}, suite(220, 12)), 700, concat({100, 110, 120}, suite(220, 12)), {2, 3, 1}},
        // Equal positions keep their order.
        {concat({100, 100}, suite(220, 13)), 700, concat({100, 110}, suite(220, 13)), {1, 2, 3}},
    };
    for (const Cas& c : cas) {
        for (int k = 1; k <= 15; ++k) {
            AnglesGlyphes[k] = c.avant[k - 1];
            PointsGlyphesExt[k] = static_cast<uint8_t>(k);
        }
        EtalerPositionsRegle(10, 100, c.longueur);
        for (int k = 1; k <= 15; ++k) EXPECT_FLOAT_EQ(AnglesGlyphes[k], c.apres[k - 1]) << k;
        const int premier = c.points[0] == 13 ? 13 : 1;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(PointsGlyphesExt[premier + k], c.points[k]);
    }
}

TEST_F(PagesImprimees, A4RulersVariantPrintsTheDegreesAndTheCompactGrid)
{
    ImprimerA4(true);
    for (int d = 0; d <= 30; d += 5) EXPECT_EQ(Textes(QString::number(d), 7).size(), 1u) << d;
    EXPECT_FALSE(Textes(QString::fromUtf8("Déclinaisons"), 8).empty());
    EXPECT_TRUE(Textes(QString::fromUtf8("Déclinaisons"), 7).empty()) << "no declination table of the grid";
    // The fifteen points stand on both rulers.
    for (int p = 1; p <= 15; ++p) EXPECT_GE(Textes(CarImpSmpl(64 + p), 10).size(), 2u) << p;
}

// The compact grid shows every aspect that holds, the A4 grid only the first.
TEST_F(PagesImprimees, CompactGridPrintsEveryAspectOfAPair)
{
    PointsAffiches.reset();
    for (int p : {1, 4}) PointsAffiches.set(p);
    Positions[1][1] = 250 * DegVersRad;
    Positions[4][1] = 294 * DegVersRad;
    for (int n : {3, 10}) {
        AspectsActifs[n] = 'o';
        OrbesAspects[n] = static_cast<float>(5 * DegVersRad);
    }
    ImprimerGrilleAspects(page->papier, 500, 500, 2400, 2400, 700, 1, 1, 0);
    const auto a45 = Textes(CarImpSmpl(185 + 3)), a40 = Textes(CarImpSmpl(185 + 10));
    ASSERT_EQ(a45.size(), 1u);
    ASSERT_EQ(a40.size(), 1u);
    EXPECT_EQ(a45[0]->Points[0], a40[0]->Points[0]) << "both in the same cell";
    // Without houses the Ascendant and MC get no cell.
    page->papier.Effacer();
    SystemeMaisons = 0;
    Positions[11][1] = 250 * DegVersRad;
    ImprimerGrilleAspects(page->papier, 500, 500, 2400, 2400, 700, 1, 1, 0);
    EXPECT_TRUE(Textes(CarImpSmpl(185 + 1)).empty());
}

// The lines-only routine: never the Ascendant-MC pair; South Node lines only when the node is a
// particular point.
TEST_F(PagesImprimees, LinesOnlyRoutineLeavesOutAscendantMCAndFollowsTheNode)
{
    auto lignesEpaisses = [&] {
        int n = 0;
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Ligne)) n += t->Pen.Width == 5;
        return n;
    };
    struct Cas {
        std::vector<int> particuliers;
        double noeudSud;  // longitude of point 22
        bool lignes;
    };
    const Cas cas[] = {
        {{11, 12}, 0, false},                   // Ascendant square MC: never a line
        {{1, 13}, 15.25 + 90, true},            // South Node square the Sun
        {{1}, 15.25 + 90, false},               // the same without the node among the particular points
    };
    for (const Cas& c : cas) {
        page->papier.Effacer();
        Positions[11][1] = 100 * DegVersRad;
        Positions[12][1] = 10 * DegVersRad;
        Positions[22][1] = c.noeudSud * DegVersRad;
        PointsParticuliers.reset();
        for (int p : c.particuliers) PointsParticuliers.set(p);
        ImprimerLignesAspects(page->papier, 0, 0, 2400, 2400, 700, 1, 1, 0);
        EXPECT_EQ(lignesEpaisses() > 0, c.lignes) << c.particuliers.size();
    }
}

// --- Reduced and A5 pages ------------------------------------------------------------------------------

TEST_F(PagesImprimees, ReducedPageOnTheChosenHalf)
{
    struct Cas {
        ReponseMessage reponse;
        TRect cadre;
        QPoint centre;
    };
    const Cas cas[] = {
        {ReponseMessage::Non, Rect(1312, 3740, 3488, 5916), QPoint(2400, 4828)},
        {ReponseMessage::Oui, Rect(1312, 340, 3488, 2516), QPoint(2400, 1428)},
    };
    const TFicheClient fiche = FicheLyon1985();
    for (const Cas& c : cas) {
        PreparerCalculTheme(fiche);
        NomPoliceSymboles = "Vespra S";
        page->papier.Effacer();
        PreparerReponses({c.reponse});
        ImprimerReduit();
        ASSERT_EQ(MessagesEnregistres().back().texte, "Haut de page ?");
        EXPECT_EQ(page->papier.DuType(TTypeTrace::Rectangle)[0]->Boite, c.cadre);
        EXPECT_TRUE(EllipseDeRayon(c.centre, 500));
        EXPECT_TRUE(EllipseDeRayon(c.centre, 640));
        bool dart = false;
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Polygone))
            if (t->Points.size() == 4 && std::abs(DistanceImpSmpl(t->Points[0], c.centre) - 839) <= 1) dart = true;
        EXPECT_TRUE(dart) << "Ascendant dart at 839";
    }
}

TEST_F(PagesImprimees, A5AtTheBottomAndItsFutureAspectsGoOnToANewPage)
{
    // More future aspects than the half page holds.
    std::vector<TAspectFutur> futurs;
    for (int k = 0; k < 20; ++k)
        futurs.push_back({"AnC", "12.03.2021, 10h" + std::to_string(10 + k), "01.01.2022", 2459285.9 + k / 100.0});
    PreparerReponses({ReponseMessage::Non});
    const TFicheClient fiche = FicheLyon1985();
    PreparerCalculTheme(fiche);
    CalculerThemeCourant(0.12217305f);
    NomPoliceSymboles = "Vespra S";
    TypeTheme = "RS";
    ImprimerA5(futurs);
    const int A = 3298;
    // The half page's frame, drawn 2 pixels inside the frame the page measured.
    const int haut = 6800 - 3463;
    ASSERT_FALSE(page->papier.DuType(TTypeTrace::Rectangle).empty());
    EXPECT_EQ(page->papier.DuType(TTypeTrace::Rectangle)[0]->Boite, Rect(242, haut + 2, 4800 - 137, haut + A - 2));
    int lues = 0, surNouvellePage = 0;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Texte)) {
        if (!t->Texte.startsWith(" :  ")) continue;
        ++lues;
        EXPECT_LT(t->Points[0].y() + 100, 6800) << "inside the sheet";
        if (t->Points[0].y() < haut) ++surNouvellePage;
    }
    EXPECT_EQ(lues, 20);
    EXPECT_GT(surNouvellePage, 0);
    EXPECT_FALSE(Printer().Printing());
}

// --- Bi-wheel ---------------------------------------------------------------------------------------------

TEST_F(PagesImprimees, BiWheelGridFrameNumeralsAndRetrogradeMarks)
{
    for (int p = 1; p <= 15; ++p) {
        Positions[p][6] = Positions[p][1] + 10 * DegVersRad;
        Positions[p][5] = 1 * DegVersRad;  // the inner chart is all direct
    }
    Positions[5][5] = -1 * DegVersRad;  // but its Mars
    for (int k = 1; k <= 12; ++k) CuspidesRadix[k] = Cuspides[k];
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        PointsGlyphesExt[i] = PointsGlyphes[i];
        AnglesGlyphesExt[i] = static_cast<float>(Positions[PointsGlyphes[i]][6]);
    }
    int negatifsExterieurs = 0;
    for (int i = 1; i <= NbPointsAffiches; ++i) negatifsExterieurs += Positions[PointsGlyphes[i]][3] < 0;

    struct Cas {
        const char* type;
        int systeme;
        bool grille, numeroI;
    };
    for (const Cas& c : {Cas{"Natal", 1, true, true}, Cas{"RS", 1, false, true}, Cas{"Natal", 4, true, false}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.systeme));
        TypeTheme = c.type;
        SystemeMaisons = c.systeme;
        page->papier.Effacer();
        ImprimerBiRoue(300, 4000, 400, 532, 466, 1234, 883, 2400, 2400, 100, 0);
        int longues = 0;
        for (const TTrace* t : page->papier.DuType(TTypeTrace::Ligne))
            if (t->Points[0].x() == 300 && t->Points[1].x() == 300 + 1600) ++longues;
        EXPECT_EQ(longues, c.grille ? 17 : 0);
        int numerosI = 0;
        for (const TTrace* t : Textes("I", 7)) numerosI += (t->Font.Style & fsBold) != 0;
        EXPECT_EQ(numerosI, c.numeroI ? 2 : 0);
        EXPECT_EQ(Textes("@", 12).size(), static_cast<size_t>(negatifsExterieurs + 1));
    }
}

// --- Empty wheel and derived chart -------------------------------------------------------------------------

TEST_F(PagesImprimees, EmptyWheelTurnsItsSignsAndRefusesOtherNumbers)
{
    ImprimerRoueVierge(1);
    std::vector<int> inclinaisons;
    for (const TTrace* t : page->papier.DuType(TTypeTrace::Texte)) inclinaisons.push_back(t->Font.Orientation);
    ASSERT_EQ(inclinaisons.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(inclinaisons[i], 1050 + 300 * i);
    // Aries spans 180° to 210°: its glyph stands just below the left horizontal.
    const TTrace* belier = page->papier.DuType(TTypeTrace::Texte)[0];
    EXPECT_LT(belier->Points[0].x(), 2400);
    EXPECT_GT(belier->Points[0].y(), 3400);

    for (uint16_t n : {0, 13}) {
        page->papier.Effacer();
        ImprimerRoueVierge(n);
        EXPECT_TRUE(page->papier.Traces.empty()) << n;
    }
    page->papier.Effacer();
    ImprimerRoueVierge(12);
    EXPECT_EQ(page->papier.DuType(TTypeTrace::Texte)[0]->Font.Orientation, 10 * -315 + 900 + 3600);
}

TEST_F(PagesImprimees, DerivedChartRenumbersTheHouses)
{
    // The user marks the Ascendant and the MC among the particular points: the page draws its
    // lines between the planets only, and leaves the user's points as they were.
    PointsParticuliers.set(11);
    PointsParticuliers.set(12);
    const TEnsembleOctets particuliers = PointsParticuliers;
    ASSERT_TRUE(ImprimerThemeDerive(4));
    EXPECT_EQ(PointsParticuliers, particuliers);
    EXPECT_FLOAT_EQ(static_cast<float>(Positions[11][1]), Cuspides[4]);
    EXPECT_FLOAT_EQ(static_cast<float>(Positions[12][1]), Cuspides[1]);
    EXPECT_EQ(Textes(QString::fromUtf8("Thème dérivé sur")).size(), 1u);
    EXPECT_EQ(Textes("la maison IV radicale").size(), 1u);
    // Cusp 3's house (between cusps 3 and 4) is numbered XII, cusp 4's house I.
    const float depart = static_cast<float>(M_PI - Positions[11][1]);
    const int Hf = 3298, R2 = static_cast<int>(std::lround(1.33 * std::lround(0.2 * Hf)));
    const int rn = (R2 + static_cast<int>(std::lround(1.12 * R2))) / 2;
    const QPoint C(4800 - 4800 / 35 - Hf / 2, 116 + Hf / 2);
    for (auto [k, numero] : {std::pair{3, "XII"}, std::pair{4, "I"}}) {
        const auto t = Textes(numero, 6);
        ASSERT_EQ(t.size(), 1u) << numero;
        const QPoint d = Demi(*t[0], "12"), d2 = Demi(*t[0], "2");
        EXPECT_LE(DistanceImpSmpl(t[0]->Points[0] + QPoint(d.x(), d2.y()),
                           PointRoue(C.x(), C.y(), rn, MiPointAngulaire(Cuspides[k], Cuspides[k + 1]) + depart)),
                  1.5)
            << numero;
    }
    for (uint8_t n : {0, 13}) {
        page->papier.Effacer();
        EXPECT_FALSE(ImprimerThemeDerive(n));
        EXPECT_TRUE(page->papier.Traces.empty());
    }
}

}  // namespace
