// The wheel of 34 points: the spreading and the aspects on constructed longitudes, then the window
// on the 1980 birth T1 with the ephemeris files Debian ships: Chiron to Vesta at swetest's
// longitudes and declinations, the bodies without a file left off and named, the aspect lines,
// a chart without houses, and the printed page.
#include <gtest/gtest.h>

#include <QAction>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "techniques/points/AffTotal.h"
#include "FixtureT1.h"
#include "tests/support/FenetrePretee.h"

#include <swephexp.h>

namespace {

TEST(PointsExtra, ChironAndPholusFromTheLibrarysOwnFile)
{
    EXPECT_EQ(CorpsTotal(AsteroidesSupp[1]), SE_CHIRON);
    EXPECT_EQ(CorpsTotal(AsteroidesSupp[2]), SE_PHOLUS);
    for (int i = 3; i <= 20; ++i) EXPECT_EQ(CorpsTotal(AsteroidesSupp[i]), AsteroidesSupp[i]) << i;
}

// The spread angle of the longitude of index i.
double Etale(const std::vector<double>& angles, const std::vector<int>& ordre, int i)
{
    for (size_t e = 0; e < ordre.size(); ++e)
        if (ordre[e] == i) return angles[e];
    return -1;
}

TEST(PointsExtra, SpreadingPartsCloseGlyphsAndCrossesAries)
{
    std::vector<double> angles;
    std::vector<int> ordre;
    // Apart already: nothing moves.
    EtalerPositionsTotal({200 * DegVersRad, 10 * DegVersRad, 100 * DegVersRad}, 5 * DegVersRad, angles, ordre);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Etale(angles, ordre, i) / DegVersRad, (std::vector<double>{200, 10, 100})[i], 1e-9);
    // Two at the same longitude: apart, on either side of it.
    EtalerPositionsTotal({150 * DegVersRad, 100 * DegVersRad, 100 * DegVersRad}, 5 * DegVersRad, angles, ordre);
    const double a = Etale(angles, ordre, 1) / DegVersRad, b = Etale(angles, ordre, 2) / DegVersRad;
    EXPECT_GE(std::fabs(a - b), 3.7);
    EXPECT_LT(std::min(a, b), 100);
    EXPECT_GT(std::max(a, b), 100);
    EXPECT_NEAR(Etale(angles, ordre, 0) / DegVersRad, 150, 1e-9);
    // Either side of 0° Aries: they part across it instead of crowding at 0°.
    EtalerPositionsTotal({1 * DegVersRad, 359 * DegVersRad}, 5 * DegVersRad, angles, ordre);
    const double un = Etale(angles, ordre, 0) / DegVersRad, trois = Etale(angles, ordre, 1) / DegVersRad;
    EXPECT_GT(un, 1);
    EXPECT_LT(un, 5);
    EXPECT_LT(trois, 359);
    EXPECT_GT(trois, 355);
    EXPECT_GE(un + 360 - trois, 4);
}

TEST(PointsExtra, AspectsWithinThreeDegreesConjunctionNever)
{
    struct Cas {
        double l1, l2;
        int n;
    } cas[] = {
        {0, 57, 4},   {0, 56, 0},     {0, 63, 4},    {0, 63.1, 0},  {350, 47, 4}, {10, 100, 5},
        {10, 250, 6}, {0, 177.5, 9},  {0, 0, 0},     {0, 2, 0},     {0, 30, 0},   {0, 150, 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(AspectTotal(c.l1 * DegVersRad, c.l2 * DegVersRad), c.n) << c.l1 << " " << c.l2;
}

class FenetreTotal : public FixtureT1 {
protected:
    void SetUp() override
    {
        FixtureT1::SetUp();
        ForcerZoneBureau(QRect(0, 0, 1366, 768));
    }
    void TearDown() override
    {
        delete fenetre;
        ForcerZoneBureau(QRect());
        FixtureT1::TearDown();
    }
    TFormTotal* Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormTotal>();
        return fenetre;
    }
    std::vector<TTrace> Traces()
    {
        TCanvasEnregistreur enr(W, H);
        fenetre->Afficher(enr, W, H, false);
        return enr.Traces;
    }
    const TPointTotal* Point(unsigned char lettre) const
    {
        for (const TPointTotal& p : fenetre->Points)
            if (p.Lettre == lettre) return &p;
        return nullptr;
    }
    // Line segments along the chord from a to b in the colour given.
    static int SegmentsSur(const std::vector<TTrace>& traces, QPoint a, QPoint b, TColor couleur)
    {
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), L = std::hypot(dx, dy);
        int n = 0;
        for (const TTrace& t : traces) {
            if (t.Type != TTypeTrace::Ligne || t.Pen.Color != couleur) continue;
            bool dessus = true;
            for (const QPoint& p : t.Points) {
                const double s = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (L * L);
                dessus = dessus && std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / L < 2 && s > -0.02 &&
                         s < 1.02;
            }
            n += dessus;
        }
        return n;
    }
    // The Ascendant's and Descendant's darts and the MC's half disc.
    static int MarquesAxes(const std::vector<TTrace>& traces)
    {
        int n = 0;
        for (const TTrace& t : traces)
            n += (t.Type == TTypeTrace::Polygone && t.Points.size() == 4) || t.Type == TTypeTrace::Corde;
        return n;
    }
    const int W = 1366, H = 700;
    TFormTotal* fenetre = nullptr;
};

TEST_F(FenetreTotal, MinorBodiesFromSwetestAndThoseWithoutAFileNamed)
{
    Ouvrir();
    // swetest -b1.1.1980 -ut12:00 -pDEFGHI -fPlsad: longitude, declination
    struct Cas {
        unsigned char lettre;
        double longitude, declinaison;
        const char* texte;
    } cas[] = {
        {220, 39.2898143, 13.0574933, "+13°03'"},  {221, 353.3631465, -21.7255062, "-21°43'"},
        {227, 9.2599436, -4.3860760, "-04°23'"},   {228, 327.8421293, -5.5629384, "-05°33'"},
        {229, 115.0355294, 0.7687669, "+00°46'"},  {230, 33.4829902, 6.1277439, "+06°07'"},
    };
    for (const Cas& c : cas) {
        const TPointTotal* p = Point(c.lettre);
        ASSERT_NE(p, nullptr) << int(c.lettre);
        EXPECT_NEAR(p->Longitude / DegVersRad, c.longitude, 1.0 / 3600) << int(c.lettre);
        EXPECT_NEAR(p->Declinaison / DegVersRad, c.declinaison, 1.0 / 3600) << int(c.lettre);
    }
    // Debian ships no file for the fourteen others: off the wheel, named under the title.
    EXPECT_EQ(fenetre->Points.size(), 34u - 14u);
    EXPECT_EQ(fenetre->Indisponibles.size(), 14);
    EXPECT_TRUE(fenetre->Indisponibles.contains(QStringLiteral("Ixion")));
    EXPECT_TRUE(fenetre->Indisponibles.contains(QStringLiteral("Orcus")));
    const auto traces = Traces();
    int glyphes = 0;
    QString noms;
    // The named bodies run over several lines beside the wheel, never across its glyphs and degrees.
    TCanvasEnregistreur mesure(W, H);
    auto boite = [&](const TTrace& t) {
        mesure.Font = t.Font;
        return QRect(t.Points[0], QSize(mesure.TextWidth(t.Texte), mesure.TextHeight(t.Texte)));
    };
    std::vector<QRect> lignes, autres;
    for (const TTrace& t : traces) {
        if (t.Type != TTypeTrace::Texte) continue;
        glyphes += t.Font.Name == QString::fromStdString(NomPoliceSymboles) && t.Font.Size == 13;
        const bool nommes = std::any_of(fenetre->Indisponibles.begin(), fenetre->Indisponibles.end(),
                                        [&](const QString& n) { return t.Texte.contains(n); });
        if (nommes) noms += t.Texte + " ";
        (nommes ? lignes : autres).push_back(boite(t));
    }
    EXPECT_EQ(glyphes, 20);
    for (const QString& n : fenetre->Indisponibles) EXPECT_TRUE(noms.contains(n)) << n.toStdString();
    EXPECT_GT(lignes.size(), 1u);
    for (const QRect& l : lignes) {
        EXPECT_TRUE(QRect(0, 0, W, H).contains(l));
        for (const QRect& a : autres)
            EXPECT_FALSE(l.intersects(a)) << l.x() << "," << l.y() << " " << a.x() << "," << a.y();
    }

    // The declination table: the Sun first, the minor bodies in the table's order.
    QTableWidget* g = fenetre->GridDeclinaisons;
    EXPECT_TRUE(g->isHidden());
    fenetre->Declinaisons1->trigger();
    EXPECT_FALSE(g->isHidden());
    fenetre->Declinaisons1->trigger();
    EXPECT_TRUE(g->isHidden());
    // swetest -b1.1.1980 -ut12:00 -p0 -fPad: declination -23.0457111
    EXPECT_EQ(g->item(0, 1)->text(), QString::fromUtf8("-23°02'"));
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(g->item(r, 2)->text(), CarAnsi(cas[r].lettre)) << r;
        EXPECT_EQ(g->item(r, 3)->text(), QString::fromUtf8(cas[r].texte)) << r;
    }
    EXPECT_EQ(g->item(6, 2), nullptr);
}

TEST_F(FenetreTotal, SextileLineWithinThreeDegreesOnly)
{
    Ouvrir();
    const float depart = static_cast<float>(Pi - Cuspides[1]);
    const int r0 = static_cast<int>(std::lround(0.25 * H));
    EXPECT_EQ(MarquesAxes(Traces()), 3);
    fenetre->PointsTheme[1] = 0;
    for (double ecart : {57.0, 56.0}) {
        fenetre->Points[14].Longitude = ecart * DegVersRad;
        const QPoint a = PointRoue(W / 2, H / 2, 0.95 * r0, depart);
        const QPoint b = PointRoue(W / 2, H / 2, 0.95 * r0, depart + ecart * DegVersRad);
        EXPECT_EQ(SegmentsSur(Traces(), a, b, CouleurAspectEcran[4]), ecart == 57 ? 1 : 0) << ecart;
    }
}

TEST_F(FenetreTotal, AChartWithoutHousesStartsAtAriesWithoutAxes)
{
    SystemeMaisons = 0;
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    CopierRadix();
    Ouvrir();
    const auto traces = Traces();
    EXPECT_EQ(MarquesAxes(traces), 0);
    // The Sun's tick inside the ring, at 0° Aries on the left.
    const int r0 = static_cast<int>(std::lround(0.1733 * H));
    const QPoint tick = PointRoue(W / 2, H / 2, r0, Pi + Positions[1][6]);
    bool trouve = false;
    for (const TTrace& t : traces) trouve |= t.Type == TTypeTrace::Ligne && t.Points[0] == tick;
    EXPECT_TRUE(trouve);
}

TEST_F(FenetreTotal, PrintedPageWithDeclinations)
{
    Ouvrir();
    const auto pdf = SortiePdf("total.pdf");
    fenetre->Imprimer1->trigger();
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Déclinaisons :"), std::string::npos) << texte;
    EXPECT_NE(texte.find("-23°02'"), std::string::npos);
    EXPECT_NE(texte.find("Ixion"), std::string::npos);
}

}  // namespace
