// The astrocartography maps on the recording canvas, checked against the library's horizontal
// coordinates and sidereal time; the window's selection file, regions and modes offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/CanvasEspion.h"
#include "tests/support/TextePdf.h"
#include <string>
#include <vector>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/localspace/Reloc_plani.h"
#include "techniques/transits/FixtureTransits.h"

#include <swephexp.h>  // last: it defines OK
#include "core/Angles.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/InstantAttendu.h"

namespace fs = std::filesystem;

namespace {
double Reduire180(double a)
{
    a = std::fmod(a, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

// Segments drawn in one colour (lines and the split halves of wrapped segments).
std::vector<const TTrace*> Lignes(const TCanvasEnregistreur& c, TColor couleur, int largeur = -1)
{
    std::vector<const TTrace*> r;
    for (const TTrace& t : c.Traces)
        if (t.Type == TTypeTrace::Ligne && t.Pen.Color == couleur && (largeur < 0 || t.Pen.Width == largeur)) r.push_back(&t);
    return r;
}

double DistanceSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a, ap = p - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    const double t = l2 == 0 ? 0 : std::clamp(QPointF::dotProduct(ap, ab) / l2, 0.0, 1.0);
    const QPointF q = a + t * ab - p;
    return std::hypot(q.x(), q.y());
}

double DistancePolyligne(QPointF p, const std::vector<const TTrace*>& lignes)
{
    double d = 1e9;
    for (const TTrace* t : lignes) d = std::min(d, DistanceSegment(p, t->Points[0], t->Points[1]));
    return d;
}

int YLatitude(const TCadreGlobal& g, double latitude) { return g.yc - Round(latitude * g.PPDLat); }

// The horizon curves alone on a global map; returns the x where right ascension 0 culminates.
int CourbesHorizonSeules(TCanvas& c, TEtatCarte& e, const TCadreGlobal& g)
{
    CalculerRepereAR(e);
    const int xRef = Reduire(g.xc + Round(e.LongitudeAR0 * g.PPDLong), g.x0, g.Largeur);
    TracerCourbesACGGlobal(c, e, g.x0, xRef, g.Largeur, g.y0, g.yc, YLatitude(g, -70), YLatitude(g, 70), g.PPDLong,
                           g.PPDLat);
    return xRef;
}

// A landscape printer page, 7000 x 4950 pixels at 600 per inch, recording what a map print draws.
struct TPageCartePaysage : TCanvasEnregistreur {
    TPageCartePaysage() : TCanvasEnregistreur(7000, 4950)
    {
        Imprimante = true;
        Resolution = 600;
    }
};

class CartogTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        // 7 September 1971, 4h12 UT, Paris.
        FicheCourante = TFicheClient{"Carte,Essai", "", "07/09/1971", "04h12m00", "Paris", "48.52", "002.20", "0", "Natal"};
        TypeTheme = "Natal";
    }
    void TearDown() override
    {
        if (fenetre) delete fenetre;
        FixtureTransits::TearDown();
    }
    TFormCartog* Ouvrir()
    {
        CalculerThemeCourant(0.14835298f);
        CopierRadix();
        fenetre = static_cast<TFormCartog*>(CreerFenetrePretee("TFormCartog", nullptr));
        return fenetre;
    }
    void Touche(const QString& texte)
    {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, texte);
        QApplication::sendEvent(fenetre, &e);
    }
    // What a map print command gives, on paper: a PDF file of one landscape page.
    void VerifierPdfPaysageCarte(QAction* commande, const char* nom)
    {
        const fs::path pdf = dossier / nom;
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        commande->trigger();
        unsetenv("VESPRA_PRINT_PDF");
        EXPECT_EQ(PagesPdf(pdf), 1);
        EXPECT_TRUE(PaysagePdf(pdf));
    }
    // The window's map state, with a distinct colour for each body, so lines tell which body drew them.
    TEtatCarte EtatColore()
    {
        TEtatCarte e = fenetre->Etat;
        for (int k = 1; k <= 17; ++k) e.CouleursCarte[k] = 0x010000 * k + 0x37;
        return e;
    }
    static void Selection(TEtatCarte& e, std::vector<int> points)
    {
        e.EnsemblePlanetesCarte.reset();
        std::fill(std::begin(e.OrdreCarteGlobal), std::end(e.OrdreCarteGlobal), 0);
        std::fill(std::begin(e.OrdreCarteDetail), std::end(e.OrdreCarteDetail), 0);
        for (size_t i = 0; i < points.size(); ++i) {
            e.EnsemblePlanetesCarte.set(points[i]);
            e.OrdreCarteGlobal[i + 1] = e.OrdreCarteDetail[i + 1] = static_cast<uint8_t>(points[i]);
        }
        e.NbPlanetesCarte = static_cast<uint8_t>(points.size());
    }
    // "Ouvrir Atlas" in the parans panel, the town typed in the atlas window's fields, "Ok".
    void ChoisirLieuAtlas(const QString& ville, const QString& latitude, const QString& longitude)
    {
        TFormConsultAtlas* atlas =
            FenetreOuvertePar<TFormConsultAtlas>([&] { QTest::mouseClick(fenetre->SpeedButtonAtlas, Qt::LeftButton); });
        ASSERT_NE(atlas, nullptr);
        for (auto [champ, texte] : {std::pair{atlas->EditVille, ville}, {atlas->EditLatitude, latitude},
                                    {atlas->EditLongitude, longitude}}) {
            champ->clear();
            QTest::keyClicks(champ, texte);
        }
        QTest::mouseClick(atlas->BtnCloseAtlas, Qt::LeftButton);
        // The town reaches the map as its own action, a call queued to it.
        QCoreApplication::sendPostedEvents(fenetre, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TFormCartog* fenetre = nullptr;
};

TEST_F(CartogTest, GlobalFrameOnA1600By900ImageAndTheMouseText)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    EXPECT_EQ(g.x0, 80);
    EXPECT_EQ(g.y0, 108);
    EXPECT_EQ(g.Largeur, 1440);
    EXPECT_EQ(g.Hauteur, 756);
    EXPECT_EQ(g.yc, 486);
    EXPECT_DOUBLE_EQ(g.PPDLong, 4.0);
    EXPECT_DOUBLE_EQ(g.PPDLat, 4.2);
    bool cadre = false, equateur = false;
    for (const TTrace* t : c.DuType(TTypeTrace::Rectangle)) cadre |= t->Boite == Rect(80, 108, 1520, 864);
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
        equateur |= t->Points[0] == QPoint(80, 486) && t->Points[1] == QPoint(1520, 486) && t->Pen.Width == 2;
    EXPECT_TRUE(cadre);
    EXPECT_TRUE(equateur);
    double lon, lat;
    InverseGlobal(g, 800, 486, lon, lat);
    EXPECT_EQ(TexteCoordonneesCarte(lat, lon), "00N00  .  000E00");
    InverseGlobal(g, 80 + 4 * 182, 486 - 4.2 * 48.5, lon, lat);
    EXPECT_EQ(TexteCoordonneesCarte(lat, lon), "48N30  .  002E00");
    // The window's own mouse reads the same text.
    fenetre->CadreGlobal = g;
    BougerSourisSur(fenetre->Image1, QPoint(800, 486));
    EXPECT_EQ(fenetre->EditCoord->text(), "00N00  .  000E00");
}

// Each horizon curve holds the places that had the body on their horizon at the chart's
// sidereal time; the thick half is where it was rising.
TEST_F(CartogTest, HorizonCurvesGiveAltitudeZeroAndTheThickHalfRises)
{
    ASSERT_TRUE(Ouvrir());
    const double jd = fenetre->JourJulienNatal;
    const double gast = swe_sidtime(jd) * 15;
    TEtatCarte e = EtatColore();
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const double a = e.AscDroitesCarte[k], d = e.DeclinaisonsCarte[k];
        const TGrandCercle cercle = CercleHorizon(a, d);
        // Sampled on the circle: a place of right-ascension longitude L has L for local sidereal time.
        for (int j = 0; j < 36; ++j) {
            const double L = cercle.long1 + j * 10 / RadVersDeg;
            double geo[3] = {Reduire180(L * RadVersDeg - gast), cercle.Latitude(L) * RadVersDeg, 0};
            double equ[3] = {a * RadVersDeg, d * RadVersDeg, 1}, hor[3];
            swe_azalt(jd, SE_EQU2HOR, geo, 0, 10, equ, hor);
            EXPECT_NEAR(hor[1], 0, 1e-6) << j;
        }
        // On the drawn map, every thick segment away from the meridian lines has the body east.
        Selection(e, {k});
        TCanvasEnregistreur c(1600, 900);
        const TCadreGlobal g = CalculerCadreGlobal(1600, 900);
        const int xRef = CourbesHorizonSeules(c, e, g), yh = YLatitude(g, 70), yb = YLatitude(g, -70);
        const int xMC = XGlobalAR(g.x0, xRef, g.Largeur, g.PPDLong, a * RadVersDeg);
        const int xIC = Reduire(xMC + 720, g.x0, g.Largeur);
        int epais = 0, fins = 0;
        for (const TTrace* t : Lignes(c, e.CouleursCarte[k])) {
            const QPoint p = t->Points[0];
            if (std::abs(p.x() - xMC) < 3 || std::abs(p.x() - xIC) < 3 || p.x() <= g.x0 || p.x() >= g.x0 + g.Largeur) continue;
            if (p.y() < yh || p.y() > yb) continue;
            double geo[3] = {(p.x() - g.xc) / g.PPDLong, (g.yc - p.y()) / g.PPDLat, 0};
            double equ[3] = {a * RadVersDeg, d * RadVersDeg, 1}, hor[3];
            swe_azalt(jd, SE_EQU2HOR, geo, 0, 10, equ, hor);
            // Azimuth from the south through the west: the east lies beyond 180°.
            if (t->Pen.Width == 3) {
                ++epais;
                EXPECT_GT(hor[0], 180) << p.x() << "," << p.y();
            } else {
                ++fins;
                EXPECT_LT(hor[0], 180) << p.x() << "," << p.y();
            }
        }
        EXPECT_GT(epais, 10);
        EXPECT_GT(fins, 10);
    }
}

TEST_F(CartogTest, MidheavenLinesStandAtRightAscensionLessGreenwichSiderealTime)
{
    ASSERT_TRUE(Ouvrir());
    const double gast = swe_sidtime(fenetre->JourJulienNatal) * 15;
    TEtatCarte e = EtatColore();
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    const int yh = g.yc - Round(70 * g.PPDLat), yb = g.yc + Round(70 * g.PPDLat);
    for (int k = 1; k <= 11; ++k) {
        const double lon = Reduire180(e.AscDroitesCarte[k] * RadVersDeg - gast);
        const double attendu = g.xc + lon * g.PPDLong;
        int trouvees = 0;
        for (const TTrace* t : Lignes(c, e.CouleursCarte[k], 1))
            if (t->Points[0].y() == yh && t->Points[1].y() == yb) {
                ++trouvees;
                EXPECT_NEAR(t->Points[0].x(), attendu, 1.0) << k;
                EXPECT_EQ(t->Points[1].x(), t->Points[0].x());
            }
        EXPECT_EQ(trouvees, 1) << k;
    }
}

TEST_F(CartogTest, ABodyOnTheEquatorRisesAndSetsOnTheMeridians90DegreesFromItsMidheaven)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    Selection(e, {4});
    for (double alpha : {0.3, 2.0, 4.5}) {
        e.AscDroitesCarte[4] = static_cast<float>(alpha);
        e.DeclinaisonsCarte[4] = 0;
        TCanvasEnregistreur c(1600, 900);
        const TCadreGlobal g = CalculerCadreGlobal(1600, 900);
        const int xRef = CourbesHorizonSeules(c, e, g), yh = YLatitude(g, 70), yb = YLatitude(g, -70);
        const int xMC = XGlobalAR(g.x0, xRef, g.Largeur, g.PPDLong, alpha * RadVersDeg);
        const int est = Reduire(xMC + 360, g.x0, g.Largeur), ouest = Reduire(xMC - 360, g.x0, g.Largeur);
        int visibles = 0;
        for (const TTrace* t : Lignes(c, e.CouleursCarte[4])) {
            const int y1 = t->Points[0].y(), y2 = t->Points[1].y();
            if (std::max(y1, y2) < yh || std::min(y1, y2) > yb) continue;  // under the polar masks
            ++visibles;
            const int x = t->Points[0].x();
            EXPECT_LE(std::min(std::abs(x - est), std::abs(x - ouest)), g.PPDLong + 1) << alpha << " " << x;
        }
        EXPECT_GE(visibles, 2);
    }
}

// A curve going off the east edge comes back at the west edge at the same, interpolated height,
// and nothing crosses the map in one stroke.
TEST_F(CartogTest, CurvesWrapAtTheEdgesWithoutChords)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    int coupures = 0;
    for (int k = 1; k <= 11; ++k) {
        const auto l = Lignes(c, e.CouleursCarte[k]);
        for (size_t i = 0; i + 1 < l.size(); ++i) {
            EXPECT_LT(std::abs(l[i]->Points[1].x() - l[i]->Points[0].x()), g.Largeur / 2) << k;
            if (l[i]->Points[1].x() == g.x0 + g.Largeur && l[i + 1]->Points[0].x() == g.x0) {
                ++coupures;
                const int y = l[i]->Points[1].y();
                EXPECT_EQ(l[i + 1]->Points[0].y(), y);
                const int y1 = l[i]->Points[0].y(), y2 = l[i + 1]->Points[1].y();
                EXPECT_GE(y, std::min(y1, y2));
                EXPECT_LE(y, std::max(y1, y2));
            }
        }
    }
    EXPECT_GE(coupures, 11);  // every horizon curve crosses the edge once
}

TEST_F(CartogTest, CloseMidheavenLabelsArePushedApartWithLeadersOnTheTrueLines)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    Selection(e, {2, 5});
    e.AscDroitesCarte[2] = 1.0f;
    e.AscDroitesCarte[5] = 1.0f + 0.5f / RadVersDeg;  // two pixels apart
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    c.Font.Name = QString::fromStdString(NomPoliceSymboles);
    c.Font.Size = 10;
    const int ecart = Round(1.5 * c.TextWidth("a"));
    const int yMC = g.y0 + Round(12 * g.PPDLat) - c.TextHeight("a") / 2;
    const int yh = g.yc - Round(70 * g.PPDLat);
    std::map<QString, int> glyphes;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (t->Points[0].y() == yMC) glyphes[t->Texte] = t->Points[0].x();
    ASSERT_EQ(glyphes.size(), 2u);
    EXPECT_GE(std::abs(glyphes["B"] - glyphes["E"]), ecart);
    for (int k : {2, 5}) {
        const int d = XGlobalAR(g.x0, Reduire(g.xc + Round(e.LongitudeAR0 * g.PPDLong), g.x0, g.Largeur), g.Largeur,
                                g.PPDLong, e.AscDroitesCarte[k] * RadVersDeg);
        bool leader = false;
        for (const TTrace* t : Lignes(c, e.CouleursCarte[k]))
            leader |= t->Points[0].y() == g.y0 + Round(15 * g.PPDLat) && t->Points[1] == QPoint(d, yh);
        EXPECT_TRUE(leader) << k;
    }
    // Sorting alone, on a table: far labels stay, close ones are spread by Ecart.
    struct Cas { std::vector<int> avant, apres; } cas[] = {
        {{500, 300}, {300, 500}},
        {{400, 402}, {400, 420}},
        {{1500, 1498}, {1480, 1500}},  // no room on the right: pushed left
    };
    for (const Cas& x : cas) {
        TEtatCarte t;
        Selection(t, {1, 2});
        t.PositionsEtiquettes[1] = x.avant[0];
        t.PositionsEtiquettes[2] = x.avant[1];
        TrierPositions(t, 20, 80, 1440);
        EXPECT_EQ(t.PositionsEtiquettes[1], x.apres[0]);
        EXPECT_EQ(t.PositionsEtiquettes[2], x.apres[1]);
    }
}

TEST_F(CartogTest, LocalSpaceCurvesJoinTheBirthPlaceToEachZenithAndTheHorizonLies90DegreesAway)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    e.ModeEspaceLocal = true;
    e.AvecHorizon = true;
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    const QPointF naissance(g.xc + e.LongitudeNatale * g.PPDLong, g.yc - e.LatitudeNatale * RadVersDeg * g.PPDLat);
    const auto disques = c.DuType(TTypeTrace::Ellipse);
    for (int k = 1; k <= 11; ++k) {
        const auto courbe = Lignes(c, e.CouleursCarte[k], 2);
        ASSERT_GT(courbe.size(), 100u) << k;
        EXPECT_LE(DistancePolyligne(naissance, courbe), 1.0) << k;
        int zeniths = 0;
        for (const TTrace* t : disques)
            if (t->Brush.Color == e.CouleursCarte[k] && t->Boite.Width() == 8) {
                ++zeniths;
                const QPointF centre((t->Boite.Left + t->Boite.Right) / 2.0, (t->Boite.Top + t->Boite.Bottom) / 2.0);
                EXPECT_LE(DistancePolyligne(centre, courbe), 1.0) << k;
            }
        EXPECT_EQ(zeniths, 1) << k;
    }
    // No astrocartography lines in this mode: no thick segments.
    for (int k = 1; k <= 11; ++k) EXPECT_TRUE(Lignes(c, e.CouleursCarte[k], 3).empty());
    const auto horizon = Lignes(c, 0x00C800);
    ASSERT_GT(horizon.size(), 150u);
    const double phi = e.LatitudeNatale, lambda = e.LongitudeNatale / RadVersDeg;
    for (const TTrace* t : horizon) {
        const QPoint p = t->Points[0];
        if (p.x() == g.x0 || p.x() == g.x0 + g.Largeur) continue;  // cut at the edge
        const double lat = (g.yc - p.y()) / g.PPDLat / RadVersDeg, lon = (p.x() - g.xc) / g.PPDLong / RadVersDeg;
        const double distance = std::acos(std::sin(phi) * std::sin(lat) + std::cos(phi) * std::cos(lat) * std::cos(lon - lambda));
        EXPECT_NEAR(distance * RadVersDeg, 90, 0.5) << p.x() << "," << p.y();
    }
}

TEST_F(CartogTest, AcgReturnsToTheLinesWithoutRecomputingTheChart)
{
    ASSERT_TRUE(Ouvrir());
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, "Espace local"));
    EXPECT_TRUE(fenetre->Etat.ModeEspaceLocal);
    EXPECT_EQ(fenetre->windowTitle().left(15), "Espace local : ");
    const uint64_t appels = NbAppelsEphemeride();
    const float ad = fenetre->Etat.AscDroitesCarte[1];
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, "ACG"));
    EXPECT_EQ(NbAppelsEphemeride(), appels);
    EXPECT_FALSE(fenetre->Etat.ModeEspaceLocal);
    EXPECT_EQ(fenetre->Etat.AscDroitesCarte[1], ad);
    EXPECT_TRUE(fenetre->windowTitle().startsWith("Astro-Cartographie : "));
    // "Horizon" toggles its caption; the ecliptic method then the true one bring the same lines back.
    fenetre->show();
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, "Horizon"));
    EXPECT_TRUE(fenetre->Etat.AvecHorizon);
    EXPECT_NE(ActionFenetre(fenetre, QString::fromUtf8("Cacher hor.")), nullptr);
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, QString::fromUtf8("Longitudes écliptiques")));
    EXPECT_NE(fenetre->Etat.AscDroitesCarte[2], ad);
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, QString::fromUtf8("Asc. droites et décl. réelles")));
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(fenetre->Etat.AscDroitesCarte[k], fenetre->AscDroitesReelles[k]);
}

TEST_F(CartogTest, SelectionFileIsRecreatedRewrittenInItemOrderAndReadWithValidLinesOnly)
{
    fs::remove(dossier / "SetOfPlanetesCarto.def");
    ASSERT_TRUE(Ouvrir());
    std::vector<std::string> lignes;
    ASSERT_TRUE(LireFichierTexte((dossier / "SetOfPlanetesCarto.def").string(), lignes));
    EXPECT_EQ(lignes, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(fenetre->Etat.NbPlanetesCarte, 11);

    // Three items checked, in an order other than the item order.
    for (int i = 0; i < 17; ++i) fenetre->CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    for (int i : {12, 3, 9}) fenetre->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    fenetre->BitBtnAster->click();
    ASSERT_TRUE(LireFichierTexte((dossier / "SetOfPlanetesCarto.def").string(), lignes));
    EXPECT_EQ(lignes, (std::vector<std::string>{"4", "10", "13"}));
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[1], 4);
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[3], 13);
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[4], 0);
    delete fenetre;
    fenetre = nullptr;

    ASSERT_TRUE(EcrireFichierTexte((dossier / "SetOfPlanetesCarto.def").string(), {"0", "3", "18", "x", "7", "", "17", "-2"}));
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(fenetre->Etat.NbPlanetesCarte, 3);
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[1], 3);
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[2], 7);
    EXPECT_EQ(fenetre->Etat.OrdreCarteDetail[3], 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(fenetre->CheckListBox1->item(i)->checkState() == Qt::Checked, i == 2 || i == 6 || i == 16) << i;
}

TEST_F(CartogTest, EmptySelectionDrawsTheMapWithoutBodyLines)
{
    ASSERT_TRUE(EcrireFichierTexte((dossier / "SetOfPlanetesCarto.def").string(), {}));
    ASSERT_TRUE(Ouvrir());
    EXPECT_EQ(fenetre->Etat.NbPlanetesCarte, 0);
    TEtatCarte e = EtatColore();
    TCanvasEnregistreur c(1600, 900);
    AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    for (int k = 1; k <= 17; ++k) EXPECT_TRUE(Lignes(c, e.CouleursCarte[k]).empty());
    EXPECT_FALSE(Lignes(c, 0x4080FF).empty());  // the ecliptic
    EXPECT_FALSE(c.Textes(QString::fromUtf8("Astro-Cartographie : Essai Carte")).empty());
}

TEST_F(CartogTest, MissingMapFileIsNamedAndTheWindowIsNotOpened)
{
    for (const char* nom : {"vmap4.map", "map1.car", "LocCities.dta"}) {
        SCOPED_TRACE(nom);
        const fs::path chemin = ResoudreSansCasse(dossier, nom);
        const fs::path cache = dossier / "cache.bin";
        fs::rename(chemin, cache);
        EffacerMessagesEnregistres();
        EXPECT_EQ(Ouvrir(), nullptr);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_NE(MessagesEnregistres()[0].texte.find(nom), std::string::npos);
        fs::rename(cache, chemin);
    }
}

TEST_F(CartogTest, CentredRegionKeepsItsBandAndCrossesTheDateLine)
{
    // A birth at 65° N: the band becomes 50° to 70° N and the birth glyph is fuchsia.
    FicheCourante.Lat = "65.00";
    ASSERT_TRUE(Ouvrir());
    fenetre->show();
    Touche("c");
    EXPECT_FALSE(fenetre->Image1->isVisible());
    EXPECT_EQ(fenetre->CadreDetail.LatMini, 50);
    EXPECT_EQ(fenetre->CadreDetail.LatMaxi, 70);
    {
        TCanvasEnregistreur c(1366, 700);
        const TCadreDetail r = CalculerCadreDetail(SecteurCentre(65, 2), 1366, 700);
        AfficheCarteDetail(c, fenetre->Etat, fenetre->Cartes, r, 1366, 700, true, 65 * 60, 2 * 60 + 20);
        const auto glyphes = c.Textes(CarAnsi(0xBD));
        ASSERT_EQ(glyphes.size(), 1u);
        EXPECT_EQ(glyphes[0]->Font.Color, 0xFF00FFu);
    }
    // Honolulu, 21°18' N 157°51' W: Hawaii sits in the middle of a map that crosses the date line.
    const TCadreDetail r = CalculerCadreDetail(SecteurCentre(21, -158), 1366, 700);
    EXPECT_LT(r.LongMini, -180);
    TCanvasEnregistreur c(1366, 700);
    AfficheCarteDetail(c, fenetre->Etat, fenetre->Cartes, r, 1366, 700, true, 21 * 60 + 18, -(157 * 60 + 51));
    const auto honolulu = c.Textes("Honolulu");
    ASSERT_EQ(honolulu.size(), 1u);
    EXPECT_NEAR(honolulu[0]->Points[0].x(), r.x0 + r.Largeur / 2, 0.05 * r.Largeur);
    const auto glyphe = c.Textes(CarAnsi(0xBD));
    ASSERT_EQ(glyphe.size(), 1u);
    EXPECT_NEAR(glyphe[0]->Points[0].x(), r.x0 + r.Largeur / 2, 0.05 * r.Largeur);
    // The Hawaiian coasts are drawn; a place just west of the date line (178° E) lands left of it,
    // one just east (179° W) right of it.
    int cotes = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) cotes += t->Pen.Color == 0x008000 || t->Pen.Color == 0xFF0000;
    EXPECT_GT(cotes, 10);
    TCartesMonde m;
    m.VillesDetaillees = {{"Ouest", 21 * 60, 178 * 60}, {"Est", 21 * 60, -179 * 60}};
    TCanvasEnregistreur d(1366, 700);
    DessineAtlasDetail(d, m, r);
    const int xDateLine = TransformeLong(-180 * 60, r.xG, r.PPDLong);
    ASSERT_EQ(d.Textes("Ouest").size(), 1u);
    ASSERT_EQ(d.Textes("Est").size(), 1u);
    const auto disques = d.DuType(TTypeTrace::Ellipse);
    ASSERT_EQ(disques.size(), 2u);
    EXPECT_NEAR((disques[0]->Boite.Left + disques[0]->Boite.Right) / 2, xDateLine - 2 * r.PPDLong, 1);
    EXPECT_NEAR((disques[1]->Boite.Left + disques[1]->Boite.Right) / 2, xDateLine + r.PPDLong, 1);
}

// Region bounds are strict for cities and vertices, and a jump of 50 pixels draws no chord.
TEST_F(CartogTest, DetailedMapClipsAtBoundsAndLeavesNoLongChord)
{
    TCartesMonde cartes;
    const TCadreDetail r = CalculerCadreDetail(Secteurs[4], 1366, 700);  // Europe, 30..66 N, -12..40 E
    cartes.VillesDetaillees = {{"Borne", 30 * 60, 10 * 60}, {"Ouest", 40 * 60, -12 * 60}, {"Dedans", 45 * 60, 5 * 60}};
    TCanvasEnregistreur c(1366, 700);
    DessineAtlasDetail(c, cartes, r);
    EXPECT_TRUE(c.Textes("Borne").empty());
    EXPECT_TRUE(c.Textes("Ouest").empty());
    EXPECT_EQ(c.Textes("Dedans").size(), 1u);

    const double minutesParPixel = 60 / r.PPDLong;
    struct Cas { int pixels; bool trace; } cas[] = {{49, true}, {50, false}, {80, false}, {10, true}};
    for (const Cas& x : cas) {
        TCartesMonde m;
        const int16_t depart = 0;
        m.Detaillee = {{1000, 45 * 60, depart},
                       {0, 45 * 60, static_cast<int16_t>(std::lround((x.pixels + 0.2) * minutesParPixel))}};
        TCanvasEnregistreur d(1366, 700);
        DessineAtlasDetail(d, m, r);
        ASSERT_EQ(std::abs(TransformeLong(m.Detaillee[1].Longitude, r.xG, r.PPDLong) - TransformeLong(0, r.xG, r.PPDLong)) >= 50,
                  !x.trace);
        EXPECT_EQ(d.DuType(TTypeTrace::Ligne).size(), x.trace ? 1u : 0u) << x.pixels;
    }
}

TEST_F(CartogTest, DetailedCurvesOutsideTheBandGetNoLabel)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    Selection(e, {1});
    // A body whose horizon circle stays far from the region: no label rectangle drawn.
    const TCadreDetail r = CalculerCadreDetail(Secteurs[4], 1366, 700);
    int avecEtiquette = 0;
    for (double delta : {0.0, 0.4}) {
        e.DeclinaisonsCarte[1] = static_cast<float>(delta);
        for (double alpha = 0; alpha < 2 * Pi; alpha += Pi / 18) {
            e.AscDroitesCarte[1] = static_cast<float>(alpha);
            CalculerRepereAR(e);
            TCanvasEnregistreur c(1366, 700);
            TracerCourbesACGDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.Largeur, r.PPDLong, r.PPDLat);
            bool dansBande = false;
            const TGrandCercle cercle = CercleHorizon(e.AscDroitesCarte[1], e.DeclinaisonsCarte[1]);
            for (double l = r.LongMini; l <= r.LongMaxi; l += 1) {
                const double lat = cercle.Latitude(NormaliserAngle((l - e.LongitudeAR0) / RadVersDeg)) * RadVersDeg;
                dansBande |= lat >= r.LatMini && lat <= r.LatMaxi;
            }
            const size_t etiquettes = c.DuType(TTypeTrace::Rectangle).size();
            EXPECT_EQ(etiquettes, dansBande ? 1u : 0u) << alpha;
            avecEtiquette += etiquettes;
        }
    }
    EXPECT_GT(avecEtiquette, 0);
    EXPECT_LT(avecEtiquette, 72);
}

// The printed world map: one landscape page, black lines on a black-and-white print, and under
// the map 24 solar-time dials 15° apart, noon under the Sun's Midheaven line.
TEST_F(CartogTest, GlobalPrintHasTwentyFourSolarDialsAndBlackLinesOnABlackAndWhitePrint)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    ImpressionCouleur = false;
    TPageCartePaysage c;
    const TCadreGlobal g = ImprimerCarteGlobale(c, e, fenetre->Cartes, 7000, 4950);
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) {
        for (int k = 1; k <= 17; ++k) ASSERT_NE(t->Pen.Color, e.CouleursCarte[k]);
        ASSERT_TRUE(t->Pen.Color == 0 || t->Pen.Color == 0xFFFFFF) << std::hex << t->Pen.Color;
    }
    const int rD = Round(5 * g.PPDLat);
    std::vector<int> cadrans;
    for (const TTrace* t : c.DuType(TTypeTrace::Ellipse))
        if (t->Boite.Width() == 2 * rD && t->Boite.Top == g.yc + Round(100 * g.PPDLat) - rD) cadrans.push_back((t->Boite.Left + t->Boite.Right) / 2);
    ASSERT_EQ(cadrans.size(), 24u);
    for (size_t i = 1; i < cadrans.size(); ++i) {
        int ecart = cadrans[i] - cadrans[i - 1];
        if (ecart < 0) ecart += g.Largeur;
        EXPECT_NEAR(ecart, 15 * g.PPDLong, 1.0) << i;
    }
    // The first dial stands on the Sun's Midheaven line and reads the longitude where the Sun
    // culminated, from the library's sidereal time.
    const double culmination = Reduire180(e.AscDroitesCarte[1] * RadVersDeg - swe_sidtime(fenetre->JourJulienNatal) * 15);
    const std::string attendu = (culmination >= 0 ? "+" : "-") +
                                QString::fromStdString(FormaterDegresMinutes(std::abs(culmination))).left(7).toStdString();
    const int yh = YLatitude(g, 70), yb = YLatitude(g, -70);
    int ligneSoleil = -1;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
        if (t->Pen.Width == 3 && t->Points[0].y() == yh && t->Points[1].y() == yb && std::abs(t->Points[0].x() - cadrans[0]) <= 1)
            ligneSoleil = t->Points[0].x();
    EXPECT_GE(ligneSoleil, 0);
    const auto textes = c.Textes(QString::fromStdString(attendu));
    ASSERT_EQ(textes.size(), 1u) << attendu;
    EXPECT_NEAR(textes[0]->Points[0].x() + c.TextWidth(QString::fromStdString(attendu)) / 2.0, cadrans[0], 40);

    // On paper through the window: one landscape page.
    VerifierPdfPaysageCarte(fenetre->ImpressionGlobale1, "carte.pdf");
}

// The central lines of the birth year's solar eclipses, against the library's eclipse catalogue
// (swetest -solecl): partial eclipses and the next year's are left out, none is listed twice.
TEST_F(CartogTest, EclipsePathsAreTheCentralEclipsesOfTheBirthYearOnce)
{
    struct Cas {
        int annee;
        std::vector<std::string> dates;
    };
    const Cas cas[] = {
        {2024, {"08.04.2024", "02.10.2024"}},
        {2025, {}},                                        // two partial eclipses
        {2019, {"02.07.2019", "26.12.2019"}},              // a partial one in January
        {2023, {"20.04.2023", "14.10.2023"}},              // hybrid, then annular
    };
    for (const Cas& k : cas) {
        const auto chemins = CheminsEclipsesAnnee(DateVersJd(15, 6, k.annee, 0.5), 50);
        std::vector<std::string> dates;
        for (const TCheminEclipse& c : chemins) {
            dates.push_back(JdVersDate(c.Maximum));
            EXPECT_EQ(c.Points.size(), 51u);
        }
        EXPECT_EQ(dates, k.dates) << k.annee;
    }
}

TEST_F(CartogTest, EclipsePathsOnTheGlobalMapWithLegendsAndSplitAtTheDateLine)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    Selection(e, {});
    e.AvecEclipses = true;
    e.xLegendesEclipses = 300;
    e.JourJulienUT = DateVersJd(1, 7, 2024, 0.5);
    TCanvasEnregistreur c(1600, 900);
    const TCadreGlobal g = ::AfficheCarteGlobale(c, e, fenetre->Cartes, 1600, 900);
    const auto bleu = c.Textes(" Eclipse le 08.04.2024"), fuchsia = c.Textes(" Eclipse le 02.10.2024");
    ASSERT_EQ(bleu.size(), 1u);
    ASSERT_EQ(fuchsia.size(), 1u);
    EXPECT_EQ(bleu[0]->Font.Color, 0xFF0000u);
    EXPECT_EQ(fuchsia[0]->Font.Color, 0xFF00FFu);
    EXPECT_EQ(bleu[0]->Points[0].x(), 300);
    EXPECT_LT(bleu[0]->Points[0].y(), fuchsia[0]->Points[0].y());
    int legendes = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) legendes += t->Texte.startsWith(" Eclipse le ");
    EXPECT_EQ(legendes, 2);
    // The greatest eclipse of 8 April 2024 (swetest -solecl): 104°09'15" W, 25°17'08" N.
    const QPointF maximum(g.xc + (-104 - 9.25 / 60) * g.PPDLong, g.yc - (25 + 17.13 / 60) * g.PPDLat);
    const auto lignesBleues = Lignes(c, 0xFF0000, 3);
    ASSERT_FALSE(lignesBleues.empty());
    EXPECT_LE(DistancePolyligne(maximum, lignesBleues), 1.0);
    EXPECT_FALSE(Lignes(c, 0xFF00FF, 3).empty());

    // 2012: the annular eclipse of 20 May runs from China across the North Pacific to America.
    e.JourJulienUT = DateVersJd(1, 7, 2012, 0.5);
    TCanvasEnregistreur c2(1600, 900);
    ::AfficheCarteGlobale(c2, e, fenetre->Cartes, 1600, 900);
    ASSERT_EQ(c2.Textes(" Eclipse le 20.05.2012").size(), 1u);
    bool droite = false, gauche = false;
    for (const TTrace* t : Lignes(c2, 0xFF0000, 3)) {
        EXPECT_LT(std::abs(t->Points[0].x() - t->Points[1].x()), 180 * g.PPDLong);
        droite = droite || t->Points[1].x() == g.x0 + g.Largeur;
        gauche = gauche || t->Points[0].x() == g.x0;
    }
    EXPECT_TRUE(droite);
    EXPECT_TRUE(gauche);

    // Through the window: the toggle and its caption.
    fenetre->Eclipses1->trigger();
    EXPECT_TRUE(fenetre->Etat.AvecEclipses);
    EXPECT_EQ(fenetre->Eclipses1->text(), QString::fromUtf8("Effacer éclipses"));
    fenetre->ACG1->trigger();
    EXPECT_FALSE(fenetre->Etat.AvecEclipses);
}

// A click on the regional map: the chart of the birth instant seen from the clicked place, its
// angles from the library's houses, or, beyond 62°, nothing but the latitude line.
TEST_F(CartogTest, ClickOnTheRegionalMapRelocatesTheChartToThePlaceUnlessBeyond62Degrees)
{
    ASSERT_TRUE(Ouvrir());
    fenetre->ChoisirRegion(4);  // Europe, 30° to 66° N
    const TCadreDetail& d = fenetre->CadreDetail;
    // A column on the map, in the picture's left half, where a user can click.
    const int x = fenetre->Image2->width() / 4;
    ASSERT_GT(x, d.x0);
    const TFicheClient natale = FicheCourante;

    CliquerSurImage(fenetre->Image2, QPoint(x, d.y0 + static_cast<int>(Round((d.LatMaxi - 63) * d.PPDLat))));
    EXPECT_FALSE(fenetre->Image3->isVisible());
    EXPECT_EQ(FicheCourante, natale);

    const int y = d.y0 + static_cast<int>(Round((d.LatMaxi - 48) * d.PPDLat));
    double longitude, latitude;
    InverseDetail(d, x, y, longitude, latitude);
    CliquerSurImage(fenetre->Image2, QPoint(x, y));
    ASSERT_TRUE(fenetre->Image3->isVisible());
    // The click lies in the left half: the wheel stands at the right edge.
    EXPECT_EQ(fenetre->Image3->x() + fenetre->Image3->width(), fenetre->Image2->width());
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    double cuspides[13], angles[10];
    swe_houses(swe_julday(1971, 9, 7, 4.2, SE_GREG_CAL), latitude, longitude, 'P', cuspides, angles);
    EXPECT_NEAR(Positions[11][1] * RadVersDeg, angles[0], 0.05);
    EXPECT_NEAR(Positions[12][1] * RadVersDeg, angles[1], 0.05);

    QTest::mouseClick(fenetre->Image3, Qt::LeftButton);
    EXPECT_FALSE(fenetre->Image3->isVisible());
    // Back to the world map: the birth chart again.
    fenetre->RafraichirCarte();
    EXPECT_EQ(FicheCourante, natale);
}

TEST_F(CartogTest, RelocatedWheelDrawsOnlyTheAspectsToTheAnglesWithinTwoDegrees)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    Selection(e, {1});  // the Sun alone
    const char orientation = Orientation;
    Orientation = 'o';  // the Ascendant on the left
    RelocaliserThemeCourant(fenetre->JourJulienNatal, 48, 2);
    const double asc = Positions[11][1];
    const double minute = DegVersRad / 60;
    constexpr int W = 500, H = 600;
    const int R1 = Round(0.18 * W);
    struct Cas {
        const char* nom;
        double ecart;  // from the Ascendant
        int aspect;    // the line expected from the Ascendant (0: none)
    };
    const Cas cas[] = {
        {"square less 1°59'", Pi / 2 - 119 * minute, 5},
        {"square plus 1°59'", Pi / 2 + 119 * minute, 5},
        {"square less 2°01'", Pi / 2 - 121 * minute, 0},
        {"conjunction", 90 * minute, 0},
        {"trine", 2 * Pi / 3, 6},
    };
    for (const Cas& k : cas) {
        Positions[1][1] = static_cast<float>(asc + k.ecart);
        TCanvasEnregistreur c(W, H);
        DessinerRoueRelocalisee(c, e, W, H, 48, 2);
        const QPointF pointAsc(W / 2 + R1 * std::cos(Pi - asc + asc), H / 2 - R1 * std::sin(Pi - asc + asc));
        int depuisAsc = 0, couleurAsc = -1;
        // A chord leaving the Ascendant's point towards the inside of the wheel.
        auto rayon = [&](QPoint p) { return std::hypot(p.x() - W / 2, p.y() - H / 2); };
        for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) {
            const QPoint a = t->Points[0], b = t->Points[1];
            const QPoint milieu = (a + b) / 2;
            if (std::hypot(a.x() - pointAsc.x(), a.y() - pointAsc.y()) <= 1.5 && rayon(milieu) < R1 - 0.5) {
                ++depuisAsc;
                couleurAsc = static_cast<int>(t->Pen.Color);
            }
        }
        if (k.aspect == 0) {
            EXPECT_EQ(depuisAsc, 0) << k.nom;
        } else {
            EXPECT_GT(depuisAsc, 0) << k.nom;
            EXPECT_EQ(couleurAsc, static_cast<int>(CouleurAspectEcran[k.aspect])) << k.nom;
        }
    }
    // The note, the place and the click hint, cut at the box's edge when it is narrow.
    TCanvasEnregistreur large(W, H);
    DessinerRoueRelocalisee(large, e, W, H, 48, 2);
    EXPECT_EQ(large.Textes(QString::fromUtf8("Note : seul les aspects aux angles sont dessinés, avec un orbe de 2°")).size(), 1u);
    EXPECT_EQ(large.Textes(QString::fromUtf8("Cliquez dans le thème pour l'effacer")).size(), 1u);
    TCanvasEnregistreur etroit(200, 240);
    DessinerRoueRelocalisee(etroit, e, 200, 240, 48, 2);
    for (const TTrace* t : etroit.DuType(TTypeTrace::Texte))
        if (t->Font.Name == "Arial" && t->Font.Size == 10) {
            etroit.Font = t->Font;
            EXPECT_LE(t->Points[0].x() + etroit.TextWidth(t->Texte), 198) << t->Texte.toStdString();
        }
    Orientation = orientation;
}

// Parans against the library: at each listed place and the birth instant, a body named on the
// horizon has altitude 0 (rising east, setting west) and one named on the meridian has hour
// angle 0° (Mc) or 180° (Fc).
TEST_F(CartogTest, ParansAreAngularAtTheBirthInstantAndStayInTheBand)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    std::vector<int> tous;
    for (int k = 1; k <= 17; ++k)
        if (!e.Indisponibles[k]) tous.push_back(k);
    Selection(e, tous);
    CalculerRepereAR(e);
    const double jd = fenetre->JourJulienNatal;
    const double gast = swe_sidtime(jd) * 15;
    struct Cas {
        double latitude, orbe, mini, maxi;  // degrees
    };
    const Cas cas[] = {{50, 1, 49, 51}, {50, 60, -60, 60}, {-58, 5, -60, -50}, {59.5, 2, 56, 60}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.latitude);
        double mini, maxi;
        GetZoneLimits(k.latitude, k.orbe, mini, maxi);
        EXPECT_NEAR(mini * RadVersDeg, k.mini, 1e-9);
        EXPECT_NEAR(maxi * RadVersDeg, k.maxi, 1e-9);
        const auto parans = CalculerParans(e, mini, maxi);
        EXPECT_FALSE(parans.empty());
        int deuxHorizons = 0;
        for (const TParan& p : parans) {
            const std::string ligne = std::to_string(p.Premier) + p.Angle1 + std::to_string(p.Second) + p.Angle2;
            SCOPED_TRACE(ligne);
            EXPECT_GE(p.Latitude * RadVersDeg, k.mini - 1e-9);
            EXPECT_LE(p.Latitude * RadVersDeg, k.maxi + 1e-9);
            EXPECT_LT(p.Premier, p.Second);
            const bool horizons = p.Angle2.size() == 3;
            deuxHorizons += horizons;
            double geo[3] = {p.Longitude * RadVersDeg, p.Latitude * RadVersDeg, 0};
            const std::pair<int, std::string> roles[] = {{p.Premier, p.Angle1.substr(0, 2)}, {p.Second, p.Angle2.substr(0, 2)}};
            for (const auto& [corps, angle] : roles) {
                const double a = e.AscDroitesCarte[corps] * RadVersDeg, d = e.DeclinaisonsCarte[corps] * RadVersDeg;
                if (angle == "As" || angle == "Ds") {
                    double equ[3] = {a, d, 1}, hor[3];
                    swe_azalt(jd, SE_EQU2HOR, geo, 0, 10, equ, hor);
                    // Two horizons are crossed on a grid of 5' of longitude: where the curves
                    // meet at a shallow angle the second body stands up to ~0.15° off.
                    EXPECT_NEAR(hor[1], 0, horizons ? 0.2 : 0.01) << corps;
                    if (angle == "As") {
                        EXPECT_GT(hor[0], 180) << corps;
                    } else {
                        EXPECT_LT(hor[0], 180) << corps;
                    }
                } else {
                    const double H = Reduire180(gast + p.Longitude * RadVersDeg - a - (angle == "Mc" ? 0 : 180));
                    EXPECT_NEAR(H, 0, 0.01) << corps;
                }
            }
        }
        if (k.orbe == 60) {
            EXPECT_GT(deuxHorizons, 10);
        }
    }
}

// The horizon crossings are looked for round the whole circle: two bodies whose circles cross
// between 359° and 360° of longitude give their paran too.
TEST_F(CartogTest, HorizonCrossingJustBefore360DegreesIsFound)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    Selection(e, {1, 2});
    e.LongitudeAR0 = 0;
    // Two bodies on opposite declinations culminating 180° apart: their horizon circles meet on
    // the equator 90° from each Midheaven; placed so one meeting falls at 359.5°.
    e.AscDroitesCarte[1] = static_cast<float>((359.5 - 90) / RadVersDeg);
    e.DeclinaisonsCarte[1] = static_cast<float>(20 / RadVersDeg);
    e.AscDroitesCarte[2] = static_cast<float>((359.5 + 90) / RadVersDeg);
    e.DeclinaisonsCarte[2] = static_cast<float>(-10 / RadVersDeg);
    double mini, maxi;
    GetZoneLimits(0, 60, mini, maxi);
    int trouve = 0;
    for (const TParan& p : CalculerParans(e, mini, maxi))
        if (p.Angle2.size() == 3 && std::abs(Reduire180(p.Longitude * RadVersDeg + 0.5)) < 0.1) ++trouve;
    EXPECT_EQ(trouve, 1);
}

// "AllParans.txt" read back for one planet: rows whose first or third field is its number, by
// pair code; a short line gets empty texts for the fields it lacks.
TEST_F(CartogTest, RestrictedParansComeFromTheFullFileSortedByPairCode)
{
    const std::vector<std::string> lignes = {
        "3\tAs =\t5\tMc\t002E00\t48N50\t148.833\t202.000\t0305\t48.833\t2.000",
        "1\tDs =\t4\tFc\t010W00\t20S00\t080.000\t190.000\t0104\t-20.000\t-10.000",
        "2\tMc =\t1\tAs\t150E00\t10N00\t110.000\t350.000\t0102\t10.000\t150.000",
        "1\tAs =\t3",
        "11\tAs =\t12\tDs \t000E00\t00N00\t100.000\t200.000\t1112\t0.000\t0.000",
    };
    const auto r = ParansRestreints(lignes, "1");
    ASSERT_EQ(r.size(), 3u);
    for (const auto& l : r) ASSERT_EQ(l.size(), 11u);
    // The short line has no pair code: it sorts first.
    EXPECT_EQ(r[0][0], std::string(1, GlyphesCarte[0]));
    EXPECT_EQ(r[0][2], std::string(1, GlyphesCarte[2]));
    EXPECT_EQ(r[0][1], "As =");
    for (int i = 3; i <= 10; ++i) EXPECT_EQ(r[0][i], "") << i;
    EXPECT_EQ(r[1][8], "0102");
    EXPECT_EQ(r[1][0], std::string(1, GlyphesCarte[1]));
    EXPECT_EQ(r[2][8], "0104");
    EXPECT_EQ(r[2][10], "-10.000");
    EXPECT_TRUE(ParansRestreints(lignes, "7").empty());
}

TEST_F(CartogTest, ParansPanelComputesSortsRestrictsMarksAndRefusesANonNumber)
{
    ASSERT_TRUE(Ouvrir());
    // The list takes room on the map only once it has rows.
    EXPECT_TRUE(fenetre->GridParans->isHidden());
    const std::vector<std::string> tous = fenetre->TousLesParans;
    ASSERT_FALSE(tous.empty());
    for (const std::string& l : tous) EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), 10) << l;

    // The band of 5° around 50° N (the window's eleven bodies).
    fenetre->EditLat->setText("50.00");
    fenetre->ComboBoxOrbe->setCurrentIndex(2);
    CliquerBoutonVisible(fenetre->SpeedBtnCalculParans);
    // The compute button takes the paran place: the birth place here.
    EXPECT_EQ(fenetre->EditLat->text().toStdString(), fenetre->FicheSauveeCarte.Lat);
    fenetre->EditLat->setText("50.00");
    ASSERT_TRUE(fenetre->GetZoneLimits());
    ASSERT_TRUE(fenetre->CalculeParans());
    EXPECT_EQ(fenetre->EditLatGeo->text(), QString::fromStdString(FormaterLatitudeGeo(45) + " - " + FormaterLatitudeGeo(55)));
    const auto& lignes = fenetre->LignesGrille;
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(fenetre->GridParans->RowCount(), static_cast<int>(lignes.size()));
    EXPECT_FALSE(fenetre->GridParans->isHidden());
    EXPECT_EQ(fenetre->Label5->text(), QString("N = %1").arg(lignes.size()));
    for (size_t i = 0; i < lignes.size(); ++i) {
        const double lat = std::stod(lignes[i][9]);
        EXPECT_GT(lat, 45);
        EXPECT_LT(lat, 55);
        if (i > 0) {
            EXPECT_GE(std::stod(lignes[i - 1][9]), lat);
        }
    }
    EXPECT_EQ(fenetre->Etat.LignesParans.size(), lignes.size());

    // "Planètes": by pair code.
    fenetre->RadioGroupTri->button(2)->click();
    for (size_t i = 1; i < lignes.size(); ++i) EXPECT_LE(lignes[i - 1][8], lignes[i][8]);

    // A click on a row: "×" and a red latitude line on the global map.
    const int y = fenetre->CadreGlobal.yc - Round(std::stod(lignes[0][9]) * fenetre->CadreGlobal.PPDLat);
    auto rouges = [&] {
        int n = 0;
        for (int x = fenetre->CadreGlobal.x0; x < fenetre->CadreGlobal.x0 + fenetre->CadreGlobal.Largeur; ++x)
            n += fenetre->Image1->Canvas().Pixel(x, y) == 0x0000FF;
        return n;
    };
    const int avant = rouges();
    CliquerCellule(fenetre->GridParans, 0, 0);
    EXPECT_GT(rouges(), avant + fenetre->CadreGlobal.Largeur / 3);

    // Restricted to "A": the rows of the full file that involve map point 1.
    fenetre->CheckBoxRestreindre->setChecked(true);
    fenetre->ComboBoxChoixRestriction->setCurrentIndex(0);
    CliquerBoutonVisible(fenetre->SpeedBtnCalculParans);
    size_t attendu = 0;
    for (const std::string& l : tous) {
        const QStringList champs = QString::fromStdString(l).split('\t');
        attendu += champs[0] == "1" || champs[2] == "1";
    }
    EXPECT_EQ(fenetre->LignesGrille.size(), attendu);
    EXPECT_FALSE(fenetre->ComboBoxOrbe->isEnabled());
    for (const auto& l : fenetre->LignesGrille)
        EXPECT_TRUE(l[0] == std::string(1, GlyphesCarte[0]) || l[2] == std::string(1, GlyphesCarte[0]));

    // A latitude that is no number: a message naming the field, nothing computed.
    fenetre->CheckBoxRestreindre->setChecked(false);
    ChoisirLieuAtlas("Nulle part", "4x.50", "2.20");
    const size_t avantErreur = fenetre->LignesGrille.size();
    EffacerMessagesEnregistres();
    CliquerBoutonVisible(fenetre->SpeedBtnCalculParans);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Latitude"), std::string::npos);
    EXPECT_EQ(fenetre->LignesGrille.size(), avantErreur);

    // Nothing in the local-space mode.
    ChoisirLieuAtlas("Paris", "48.52", "2.20");
    fenetre->EspaceLocal1->trigger();
    fenetre->Parans1->trigger();
    EXPECT_FALSE(fenetre->PanelParans->isVisible());
}

// The printed list: every row once, two blocks a page beyond 30 rows, further pages when the
// rows do not fit on one.
TEST_F(CartogTest, ParanListPrintContinuesOnFurtherPages)
{
    std::vector<TLigneParan> lignes;
    for (int i = 0; i < 150; ++i) {
        TParan p;
        p.Premier = 1;
        p.Second = 2;
        p.Angle1 = "As =";
        p.Angle2 = "Mc";
        p.Latitude = (59 - 0.5 * i) / RadVersDeg;
        p.Longitude = (i - 75) / RadVersDeg;
        lignes.push_back(LigneParan(p));
    }
    for (size_t n : {size_t(20), size_t(40), size_t(150)}) {
        SCOPED_TRACE(n);
        const std::vector<TLigneParan> liste(lignes.begin(), lignes.begin() + n);
        TCanvasEnregistreur c(4960, 7016);
        c.Imprimante = true;
        c.Resolution = 600;
        int pages = 1;
        std::map<QString, int> vus;
        std::vector<int> xs;
        ImprimerListeParans(c, TEtatCarte{}, liste, 0, 4960, 7016, [&] { ++pages; });
        for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
            for (const auto& l : liste)
                if (t->Texte == QString::fromStdString(l[5])) {
                    ++vus[t->Texte];
                    xs.push_back(t->Points[0].x());
                    EXPECT_LT(t->Points[0].y(), 7016);
                }
        }
        EXPECT_EQ(vus.size(), n);
        for (const auto& [texte, fois] : vus) EXPECT_EQ(fois, 1) << texte.toStdString();
        const bool deuxBlocs = std::set<int>(xs.begin(), xs.end()).size() == 2;
        EXPECT_EQ(deuxBlocs, n > 30);
        EXPECT_EQ(pages > 1, n == 150);
    }
}

TEST_F(CartogTest, DetailedPrintIsOneLandscapePageTitledWithThePrefixAndBlackOnABlackAndWhitePrint)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    ImpressionCouleur = false;
    TPageCartePaysage c;
    const TCadreDetail r = ImprimerCarteDetail(c, e, fenetre->Cartes, Secteurs[4], false, 0, 0, 7000, 4950);
    EXPECT_EQ(r.Largeur, Round(0.85 * 7000));
    EXPECT_EQ(r.Hauteur, Round(0.75 * 4950));
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
        for (int k = 1; k <= 17; ++k) ASSERT_NE(t->Pen.Color, e.CouleursCarte[k]);
    // "Astro-Cartographie : " then the chart's name, the separator once.
    const QString debut = QString::fromStdString(e.PrefixeTitre + e.Titre);
    int titres = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) titres += t->Texte.startsWith(debut);
    EXPECT_EQ(titres, 1);
    // The Midheaven lines of the bodies inside the region stand at right ascension less
    // Greenwich sidereal time.
    const double gast = swe_sidtime(fenetre->JourJulienNatal) * 15;
    int verticales = 0;
    for (int k = 1; k <= 11; ++k) {
        const double lon = Reduire180(e.AscDroitesCarte[k] * RadVersDeg - gast);
        if (lon <= r.LongMini || lon >= r.LongMaxi) continue;
        const double x = r.x0 + (lon - r.LongMini) * r.PPDLong;
        for (const TTrace* t : Lignes(c, 0, 2))
            if (t->Points[0].y() == r.y0 && t->Points[1].y() == r.y0 + r.Hauteur && std::abs(t->Points[0].x() - x) <= 1.5)
                ++verticales;
    }
    EXPECT_GT(verticales, 0);

    VerifierPdfPaysageCarte(fenetre->ImpressionDetail1, "detail.pdf");
    EXPECT_TRUE(fenetre->Image2->isVisible());
}

// Relocation on the world map: a click computes the chart of the same instant at the clicked
// place (angles from the library's houses) and shows it on the other half; at 66° the map is
// redrawn and the chart hidden.
TEST_F(CartogTest, WorldMapRelocationDrawsTheChartOfTheClickedPlaceOnTheOtherHalf)
{
    CalculerThemeCourant(0.13089969f);
    CopierRadix();
    const double jd = JourJulien;
    auto* f = static_cast<TFormRelocPlani*>(CreerFenetrePretee("TFormRelocPlani", nullptr));
    ASSERT_TRUE(f);
    const TCadrePlani g = f->Cadre();
    const int x = g.cx - static_cast<int>(Round(100 * g.PL)), y = g.cy - static_cast<int>(Round(40 * g.PA));
    BougerSourisSur(f->Image1, QPoint(x, y));
    EXPECT_NE(f->Edit1->text().indexOf("  *  "), -1);
    QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(x, y));
    ASSERT_TRUE(f->Image2->isVisible());
    EXPECT_EQ(f->Image2->x() + f->Image2->width(), f->Image1->width());
    double cuspides[13], angles[10];
    swe_houses(jd, f->LatitudeSouris, f->LongitudeSouris, 'P', cuspides, angles);
    EXPECT_NEAR(Positions[11][1] * RadVersDeg, angles[0], 0.05);
    EXPECT_NEAR(Positions[12][1] * RadVersDeg, angles[1], 0.05);
    EXPECT_EQ(LigneDateHeure.substr(LigneDateHeure.size() - 6), " (GMT)");

    // An instant on a whole second stays on it, in the text and in the relocated chart.
    for (const double instant : {2460476.9166666665, 2451545.0, 2447892.1234953704}) {
        JourJulien = instant;
        RelocaliserSurPlanisphere(48.9, 2.7);
        EXPECT_NEAR(JourJulien, instant, 1e-7) << instant;
        const std::string attendu = InstantAttendu(instant, "%Hh%Mm%S");
        EXPECT_NE(LigneDateHeure.find(attendu), std::string::npos) << LigneDateHeure;
    }
    JourJulien = jd;
    RelocaliserSurPlanisphere(f->LatitudeSouris, f->LongitudeSouris);

    // A click right of the middle: the chart on the left.
    CliquerSurImage(f->Image1, QPoint(g.cx + static_cast<int>(Round(30 * g.PL)), y));
    EXPECT_EQ(f->Image2->x(), 1);

    // At 66° of latitude.
    CliquerSurImage(f->Image1, QPoint(g.cx + static_cast<int>(Round(30 * g.PL)), g.cy - static_cast<int>(std::ceil(66 * g.PA))));
    EXPECT_FALSE(f->Image2->isVisible());

    // Without houses, no house ring.
    const int W = 600, H = 700, r1 = static_cast<int>(std::lround(1.2 * std::lround(0.18 * W)));
    const int rh = static_cast<int>(std::lround(1.15 * r1));
    auto anneaux = [&] {
        TCanvasEnregistreur c(W, H);
        DessinerThemeRelocalise(c, W, H);
        int n = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Ellipse)) n += t->Boite.Width() == 2 * rh || t->Boite.Width() == 2 * rh + 1;
        return n;
    };
    EXPECT_GT(anneaux(), 0);
    const uint8_t systeme = SystemeMaisons;
    SystemeMaisons = 0;
    RelocaliserSurPlanisphere(40, -100);
    EXPECT_EQ(anneaux(), 0);
    SystemeMaisons = systeme;

    QPointer<QWidget> garde(f);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
}

// The pairs of texts of a drawing whose inks share more than a pixel's edge, as "A" over "B".
std::vector<std::string> TextesSuperposes(const TCanvasEnregistreur& c)
{
    TCanvasEnregistreur mesure;
    mesure.Imprimante = c.Imprimante;
    mesure.Resolution = c.Resolution;
    std::vector<std::pair<QString, QRect>> encres;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        if (t->Font.Orientation != 0 || t->Texte.trimmed().isEmpty()) continue;
        mesure.Font = t->Font;
        const QFontMetrics m(mesure.PoliceQt());
        encres.emplace_back(t->Texte, m.tightBoundingRect(t->Texte).translated(t->Points[0].x(), t->Points[0].y() + m.ascent()));
    }
    std::vector<std::string> r;
    for (size_t i = 0; i < encres.size(); ++i)
        for (size_t j = i + 1; j < encres.size(); ++j) {
            const QRect commun = encres[i].second & encres[j].second;
            if (commun.width() >= 2 && commun.height() >= 2)
                r.push_back("\"" + encres[i].first.toStdString() + "\" over \"" + encres[j].first.toStdString() + "\"");
        }
    return r;
}

// Where the curve labels of a world map stand: the glyphs written in the symbol font at size 8.
std::vector<QPoint> EtiquettesCourbes(const TCanvasEnregistreur& c)
{
    std::vector<QPoint> r;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (t->Font.Name == QString::fromStdString(NomPoliceSymboles) && t->Font.Size == 8) r.push_back(t->Points[0]);
    return r;
}

// The maps keep their labels apart as a printed map does: city names beside their dots or left
// out, each curve's label and its antipodal twin shifted along the curve off every other label,
// inside the frame and clear of the polar caps; a map drawn twice is drawn the same.
TEST_F(CartogTest, MapLabelsShareNoInkStayInTheFrameAndAreTheSameAtEveryDrawing)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = fenetre->Etat;
    // The window's parans panel is placed on its own map: on maps of other sizes it hides nothing.
    e.SousPanneau = QRect();
    std::vector<int> tous;
    for (int k = 1; k <= 17; ++k) tous.push_back(k);
    Selection(e, tous);
    for (const QSize taille : {QSize(1366, 677), QSize(800, 560), QSize(1920, 1000)}) {
        SCOPED_TRACE(taille.width());
        TCanvasEnregistreur c(taille.width(), taille.height()), d(taille.width(), taille.height());
        TEtatCarte e2 = e;
        const TCadreGlobal g = AfficheCarteGlobale(c, e, fenetre->Cartes, taille.width(), taille.height());
        AfficheCarteGlobale(d, e2, fenetre->Cartes, taille.width(), taille.height());
        EXPECT_EQ(TextesSuperposes(c), std::vector<std::string>{});
        const std::vector<QPoint> etiquettes = EtiquettesCourbes(c);
        EXPECT_GE(etiquettes.size(), 2 * e.CorpsDessines(e.OrdreCarteGlobal).size());
        EXPECT_EQ(etiquettes, EtiquettesCourbes(d));
        for (const QPoint& p : etiquettes) {
            EXPECT_GT(p.x(), g.x0);
            EXPECT_LT(p.x(), g.x0 + g.Largeur - 5);
            EXPECT_GT(p.y(), YLatitude(g, 70));
            EXPECT_LT(p.y(), YLatitude(g, -70) - 5);
        }
    }
    // The local-space mode, the birth horizon with its sign glyphs, the eclipse paths' legends.
    for (const bool local : {true, false}) {
        TEtatCarte f = e;
        f.ModeEspaceLocal = local;
        f.AvecHorizon = true;
        f.AvecEclipses = !local;
        f.xLegendesEclipses = 200;
        for (const QSize taille : {QSize(1366, 677), QSize(800, 560)}) {
            TCanvasEnregistreur c(taille.width(), taille.height());
            AfficheCarteGlobale(c, f, fenetre->Cartes, taille.width(), taille.height());
            EXPECT_EQ(TextesSuperposes(c), std::vector<std::string>{}) << local << " " << taille.width();
        }
    }
    // The world map on paper.
    {
        TCanvasEnregistreur p(7000, 4950);
        p.Imprimante = true;
        p.Resolution = 600;
        ImprimerCarteGlobale(p, e, fenetre->Cartes, 7000, 4950);
        EXPECT_EQ(TextesSuperposes(p), std::vector<std::string>{});
    }
    // The regional map on screen and on paper.
    for (int region : {0, 4, 8}) {
        SCOPED_TRACE(region);
        const TCadreDetail r = CalculerCadreDetail(Secteurs[region], 1366, 677);
        for (const bool local : {false, true}) {
            TEtatCarte f = e;
            f.ModeEspaceLocal = local;
            TCanvasEnregistreur c(1366, 677);
            AfficheCarteDetail(c, f, fenetre->Cartes, r, 1366, 677, false, 0, 0);
            EXPECT_EQ(TextesSuperposes(c), std::vector<std::string>{}) << local;
        }
        TCanvasEnregistreur p(7000, 4950);
        p.Imprimante = true;
        p.Resolution = 600;
        ImprimerCarteDetail(p, e, fenetre->Cartes, Secteurs[region], false, 0, 0, 7000, 4950);
        EXPECT_EQ(TextesSuperposes(p), std::vector<std::string>{});
    }
    // The relocation window's world map.
    TCanvasEnregistreur plani(1366, 700);
    DessinerPlanisphere(plani, fenetre->Cartes.Globale, fenetre->Cartes.VillesGlobales, 1366, 700, 0);
    EXPECT_EQ(TextesSuperposes(plani), std::vector<std::string>{});
}

// A body's lines stay inside the world map's frame, and each label's leader goes to its own line
// however the half turn carries the Imum Coeli lines across the map's edge; on the printed regional
// map no curve runs out of the frame.
TEST_F(CartogTest, BodyLinesStayInTheirFrameWithShortLeaders)
{
    ASSERT_TRUE(Ouvrir());
    TEtatCarte e = EtatColore();
    const TCadreGlobal g = CalculerCadreGlobal(1600, 900);
    CalculerRepereAR(e);
    const int xRef = Reduire(g.xc + Round(e.LongitudeAR0 * g.PPDLong), g.x0, g.Largeur);
    const int yh = YLatitude(g, 70), yb = YLatitude(g, -70);
    // Three Midheaven lines a few pixels either side of the map's middle: their Imum Coeli lines
    // stand at its edges, and their labels are spread across them.
    for (int ecart : {-6, -3, -1, 0, 1, 2}) {
        SCOPED_TRACE(ecart);
        TEtatCarte f = e;
        Selection(f, {2, 5, 6});
        const double a = (g.xc + ecart - xRef) / g.PPDLong / RadVersDeg;
        f.AscDroitesCarte[2] = static_cast<float>(a);
        f.AscDroitesCarte[5] = static_cast<float>(a + 0.5 / RadVersDeg);
        f.AscDroitesCarte[6] = static_cast<float>(a + 1 / RadVersDeg);
        TCanvasEnregistreur c(1600, 900);
        AfficheCarteGlobale(c, f, fenetre->Cartes, 1600, 900);
        for (int k : {2, 5, 6})
            for (const TTrace* t : Lignes(c, f.CouleursCarte[k])) {
                const QPoint p = t->Points[0], q = t->Points[1];
                for (const QPoint& u : {p, q})
                    EXPECT_TRUE(QRect(g.x0, g.y0, g.Largeur + 1, g.Hauteur + 1).contains(u)) << k << " " << u.x() << "," << u.y();
                // In the polar bands a body's lines are its curve's short steps and its leaders.
                if (std::max(p.y(), q.y()) <= yh || std::min(p.y(), q.y()) >= yb) {
                    EXPECT_LE(std::abs(p.x() - q.x()), 60) << k << " " << p.x() << "," << p.y() << " to " << q.x() << "," << q.y();
                }
            }
    }
    ImpressionCouleur = true;
    for (int region : {0, 2, 4, 8}) {
        SCOPED_TRACE(region);
        TCanvasEnregistreur p(7000, 4950);
        p.Imprimante = true;
        p.Resolution = 600;
        const TCadreDetail r = ImprimerCarteDetail(p, e, fenetre->Cartes, Secteurs[region], false, 0, 0, 7000, 4950);
        int courbes = 0;
        for (int k = 1; k <= 11; ++k)
            for (const TTrace* t : Lignes(p, e.CouleursCarte[k])) {
                if (t->Pen.Width == 2) continue;  // Midheaven and Imum Coeli lines and leaders
                ++courbes;
                for (const QPoint& u : {t->Points[0], t->Points[1]})
                    EXPECT_TRUE(QRect(r.x0, r.y0, r.Largeur + 1, r.Hauteur + 1).contains(u)) << k << " " << u.x() << "," << u.y();
            }
        EXPECT_GT(courbes, 0);
    }
}

// The parans panel opens where it hides the least of the map on view.
TEST_F(CartogTest, ParansPanelOpensWhereItHidesTheLeastOfTheMap)
{
    // On a picture drawn in its right half only, the panel goes left; on a blank one, to the
    // place preferred.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        for (int x = 200; x < 400; x += 3) image.setPixel(x, y, qRgb(0, 0, 0));
    const QPoint p = PlaceLaMoinsCouvrante(image, QSize(150, 100), QRect(0, 20, 400, 280), QPoint(240, 20));
    EXPECT_LE(p.x() + 150, 200);
    EXPECT_GE(p.y(), 20);
    image.fill(Qt::white);
    EXPECT_EQ(PlaceLaMoinsCouvrante(image, QSize(150, 100), QRect(0, 20, 400, 280), QPoint(240, 24)), QPoint(240, 20));

    // In the window, on a laptop's screen and on a desktop's: it hides no land of the world map and
    // no city (it once covered South America on both, too large for any stretch of sea of the
    // laptop's map), and no control.
    struct Rendre {
        ~Rendre() { ForcerEcranBureau(QRect()); ForcerZoneBureau(QRect()); }
    } rendre;
    for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(ecran.width());
        ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
        ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
        delete fenetre;
        ASSERT_TRUE(Ouvrir());
        fenetre->show();
        ASSERT_TRUE(fenetre->PanelParans->isVisible());
        const QRect panneau = fenetre->PanelParans->geometry();
        const TCadreGlobal& g = fenetre->CadreGlobal;
        auto projeter = [&g](int latitude, int longitude) {
            return QPoint(TransformeLong(longitude, g.xc, g.PPDLong), TransformeLat(latitude, g.yc, g.PPDLat));
        };
        // The land's pixels summed from the top left corner, so that each place is weighed at once.
        const int W = fenetre->Image1->width(), H = fenetre->Image1->height();
        std::vector<int> somme(static_cast<size_t>(W + 1) * (H + 1), 0);
        auto S = [&](int x, int y) -> int& { return somme[static_cast<size_t>(y) * (W + 1) + x]; };
        for (const QRect& r : TerresCarte(fenetre->Cartes.Globale, projeter, QRect(0, 0, W, H), 1))
            for (int x = r.left(); x <= r.right(); ++x) ++S(x + 1, r.top() + 1);
        for (int y = 1; y <= H; ++y)
            for (int x = 1, ligne = 0; x <= W; ++x) {
                ligne += S(x, y);
                S(x, y) = S(x, y - 1) + ligne;
            }
        auto terre = [&](QRect r) {
            r &= QRect(0, 0, W, H);
            return r.isEmpty() ? 0 : S(r.right() + 1, r.bottom() + 1) - S(r.left(), r.bottom() + 1) - S(r.right() + 1, r.top()) + S(r.left(), r.top());
        };
        const int haut = fenetre->EditCoord->geometry().bottom() + 1;
        int moindre = terre(panneau);
        for (int y = haut; y + panneau.height() <= H; ++y)
            for (int x = 0; x + panneau.width() <= W; ++x) moindre = std::min(moindre, terre(QRect(QPoint(x, y), panneau.size())));
        // The panel is placed every few pixels: a few rows and columns of land more at most.
        EXPECT_LE(terre(panneau), moindre + 4 * (panneau.width() + panneau.height()))
            << panneau.x() << "," << panneau.y() << " " << panneau.width() << "x" << panneau.height();
        EXPECT_EQ(terre(panneau), 0);
        for (const TVilleCarte& v : fenetre->Cartes.VillesGlobales)
            EXPECT_FALSE(panneau.contains(projeter(v.Latitude, v.Longitude))) << v.Nom;
        for (const QWidget* w : {static_cast<QWidget*>(fenetre->EditCoord), static_cast<QWidget*>(fenetre->PanelCarte),
                                 static_cast<QWidget*>(fenetre->PanelAster)})
            if (w->isVisible()) { EXPECT_FALSE(w->geometry().intersects(panneau)) << w->objectName().toStdString(); }
        EXPECT_TRUE(fenetre->rect().contains(panneau.translated(fenetre->PanelParans->parentWidget()->pos())));
    }
}

// The land of the world map against the cities of its own file (GeoNames places, all on land) and
// against points of open sea and of inland regions.
TEST_F(CartogTest, WorldMapLandHoldsEveryCityAndNoOpenSea)
{
    ASSERT_TRUE(Ouvrir());
    const TCadreGlobal g = CalculerCadreGlobal(1440, 720);
    auto projeter = [&g](int latitude, int longitude) {
        return QPoint(TransformeLong(longitude, g.xc, g.PPDLong), TransformeLat(latitude, g.yc, g.PPDLat));
    };
    const std::vector<QRect> terres = TerresCarte(fenetre->Cartes.Globale, projeter, QRect(0, 0, 1440, 720), 2);
    auto surTerre = [&](QPoint p, int marge) {
        return std::any_of(terres.begin(), terres.end(),
                           [&](const QRect& r) { return r.adjusted(-marge, -marge, marge, marge).contains(p); });
    };
    // A coastal city may stand a few pixels off the coast's coarse outline; Naha's island,
    // Okinawa, is too small for the world map's coastline.
    ASSERT_GT(fenetre->Cartes.VillesGlobales.size(), 20u);
    for (const TVilleCarte& v : fenetre->Cartes.VillesGlobales)
        if (v.Nom != "Naha") { EXPECT_TRUE(surTerre(projeter(v.Latitude, v.Longitude), 6)) << v.Nom; }
    // Degrees: latitude, longitude.
    const int terre[][2] = {{-10, -55}, {-30, -65}, {50, 10}, {60, 100}, {-25, 135}, {40, -100}, {0, 20}, {70, -40}};
    const int mer[][2] = {{0, -140}, {-30, -20}, {-20, 80}, {35, -40}, {-40, -100}, {20, 160}, {42, 50}};
    for (const auto& p : terre) EXPECT_TRUE(surTerre(projeter(p[0] * 60, p[1] * 60), 0)) << p[0] << " " << p[1];
    for (const auto& p : mer) EXPECT_FALSE(surTerre(projeter(p[0] * 60, p[1] * 60), 0)) << p[0] << " " << p[1];
}

// The relocated chart's panel ends on the desktop even when the window reaches below it (its
// title bar pushes it down), and its chart with the aspect grid's last row lies whole on the panel.
TEST_F(CartogTest, RelocatedChartEndsOnTheDesktopWithItsWholeAspectGrid)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    struct Rendre {
        ~Rendre() { ForcerEcranBureau(QRect()); ForcerZoneBureau(QRect()); }
    } rendre;
    CalculerThemeCourant(0.13089969f);
    CopierRadix();
    auto* f = static_cast<TFormRelocPlani*>(CreerFenetrePretee("TFormRelocPlani", nullptr));
    ASSERT_TRUE(f);
    f->move(0, 38);
    QCoreApplication::processEvents();
    const int haut = f->Image1->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_GT(haut + f->Image1->height(), 728);  // the window reaches below the desktop
    const TCadrePlani g = f->Cadre();
    CliquerSurImage(f->Image1, QPoint(g.cx + static_cast<int>(Round(20 * g.PL)), g.cy - static_cast<int>(Round(45 * g.PA))));
    ASSERT_TRUE(f->Image2->isVisible());
    EXPECT_LE(f->Image2->mapToGlobal(QPoint(0, f->Image2->height())).y(), 728);
    EXPECT_EQ(f->Image2->Picture().height(), f->Image2->height());
    const int W = f->Image2->width(), H = f->Image2->height();
    TCanvasEnregistreur c(W, H);
    DessinerThemeRelocalise(c, W, H);
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        c.Font = t->Font;
        const QRect boite(t->Points[0], QSize(c.TextWidth(t->Texte), c.TextHeight(t->Texte)));
        EXPECT_TRUE(QRect(0, 0, W, H + 2).contains(boite)) << t->Texte.toStdString() << " " << boite.y() << " of " << H;
    }

    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// On a laptop's screen, 1.66 times wider than high, the map was as wide as the picture: the polar
// coasts ran above its top and the instructions went under the coordinates' field. The map lies
// whole under the field, the instructions beside it; beside the map there is no place to read.
TEST_F(CartogTest, TheWorldMapLiesWholeUnderTheCoordinatesOnALaptopsScreen)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    std::map<const TCanvas*, std::vector<TTrace>> traces;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { traces[&c].push_back(t); });
    struct Rendre {
        ~Rendre()
        {
            InstallerEspionCanvas(nullptr);
            ForcerEcranBureau(QRect());
            ForcerZoneBureau(QRect());
        }
    } rendre;
    CalculerThemeCourant(0.13089969f);
    CopierRadix();
    QPointer<TFormRelocPlani> f = static_cast<TFormRelocPlani*>(CreerFenetrePretee("TFormRelocPlani", nullptr));
    ASSERT_TRUE(f);
    const TCadrePlani g = f->Cadre();
    // The projection's edges, ±180° and the poles, to the pixel.
    const QRect carte = QRect(g.gauche, g.haut, g.W + 1, g.Hm + 1).adjusted(-1, -1, 1, 1);
    const QRect image(QPoint(0, 0), f->Image1->size()), champ = f->Edit1->geometry();
    int lignes = 0, consignes = 0;
    for (const TTrace& t : traces[&f->Image1->Canvas()]) {
        if (t.Type == TTypeTrace::Ligne) {
            ++lignes;
            for (const QPoint& p : t.Points)
                EXPECT_TRUE(carte.contains(p) && image.contains(p) && p.y() > champ.bottom()) << p.x() << "," << p.y();
        }
        if (t.Type == TTypeTrace::Texte && t.Font.Size == 10) {
            ++consignes;
            const QRect boite(t.Points[0], QFontMetrics(QFont("Arial", 10)).size(0, t.Texte));
            EXPECT_FALSE(boite.intersects(champ)) << t.Texte.toStdString();
        }
    }
    EXPECT_GT(lignes, 1000);
    EXPECT_EQ(consignes, 2);

    for (const int x : {g.gauche - 5, g.gauche + g.W + 5}) {
        BougerSourisSur(f->Image1, QPoint(x, g.cy));
        EXPECT_TRUE(f->Edit1->text().isEmpty()) << f->Edit1->text().toStdString();
        QTest::mouseClick(f->Image1, Qt::LeftButton, {}, QPoint(x, g.cy));
        EXPECT_FALSE(f->Image2->isVisible());
    }
    BougerSourisSur(f->Image1, QPoint(g.gauche + 5, g.cy));
    EXPECT_FALSE(f->Edit1->text().isEmpty());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each call opens a map of its own, as for two charts: a second call leaves the first map as it
// is, with its relocated chart, and closing a map frees it.
TEST_F(CartogTest, EachCallOpensAMapOfItsOwnAndAClosedOneGoes)
{
    CalculerThemeCourant(0.13089969f);
    CopierRadix();
    QPointer<TFormRelocPlani> f = static_cast<TFormRelocPlani*>(CreerFenetrePretee("TFormRelocPlani", nullptr));
    ASSERT_TRUE(f);
    const TCadrePlani g = f->Cadre();
    CliquerSurImage(f->Image1, QPoint(g.cx - static_cast<int>(Round(100 * g.PL)), g.cy - static_cast<int>(Round(40 * g.PA))));
    ASSERT_TRUE(f->Image2->isVisible());
    QPointer<TFormRelocPlani> h = static_cast<TFormRelocPlani*>(CreerFenetrePretee("TFormRelocPlani", nullptr));
    ASSERT_TRUE(h);
    EXPECT_NE(h.data(), f.data());
    EXPECT_TRUE(h->isVisible());
    EXPECT_FALSE(h->Image2->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Image2->isVisible());
    f->close();
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(h.isNull());
}

// The prints place the lines from the Greenwich sidereal time kept by the window: the library's
// apparent one, as the chart's own, so that the two frames of the maps agree to the arc second.
TEST_F(CartogTest, TheMapsGreenwichSiderealTimeIsTheChartsOwn)
{
    ASSERT_TRUE(Ouvrir());
    const TEtatCarte& e = fenetre->Etat;
    const double gast = swe_sidtime(fenetre->JourJulienNatal) * 15;
    EXPECT_NEAR(e.TempsSideralGMT, gast, 1e-7);
    // The chart's sidereal time is Greenwich's plus the birth longitude.
    EXPECT_NEAR(Reduire180(e.TempsSideral - e.LongitudeNatale - e.TempsSideralGMT), 0, 1 / 3600.0 / 10);
    for (int i : {0, 7, 23})
        EXPECT_EQ(TexteCadranSolaire(i, e.AscDroitesCarte[1], e.TempsSideralGMT), TexteCadranSolaire(i, e.AscDroitesCarte[1], gast));
}

// Lines run everywhere through Europe's coasts and borders: a town whose name finds no place clear
// of them keeps its own place rather than vanish from the map the window opens on.
// The world map as its window opens: the capitals named among the body lines, and every two
// towns' names apart by some white, which names whose boxes only touch lack ("Kyiv" against
// "Kharkiv", "Rome" against "Sofia" read as one name).
TEST_F(CartogTest, TheWorldMapNamesEuropesCapitalsAmongItsLinesEachApartFromTheOthers)
{
    std::set<QString> ecrits;
    std::map<const TCanvas*, std::vector<TTrace>> noms;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (t.Type != TTypeTrace::Texte) return;
        ecrits.insert(t.Texte);
        if (t.Font.Name == "Arial" && t.Font.Size == 6 && t.Font.Orientation == 0) noms[&c].push_back(t);
    });
    const bool ouverte = Ouvrir() != nullptr;
    InstallerEspionCanvas({});
    ASSERT_TRUE(ouverte);
    for (const char* ville : {"Paris", "Londres", "Madrid", "Rome", "Berlin"})
        EXPECT_TRUE(ecrits.count(QString::fromUtf8(ville))) << ville;
    // The letters' ink of each name on the map, as the screen draws them.
    TCanvasEnregistreur mesure;
    std::vector<std::pair<QString, QRect>> encres;
    for (const auto& [canvas, textes] : noms)
        if (std::any_of(textes.begin(), textes.end(), [](const TTrace& t) { return t.Texte == "Paris"; }))
            for (const TTrace& t : textes) {
                mesure.Font = t.Font;
                const QFontMetrics m(mesure.PoliceQt());
                encres.emplace_back(t.Texte, m.tightBoundingRect(t.Texte).translated(t.Points[0].x(),
                                                                                     t.Points[0].y() + m.ascent()));
            }
    ASSERT_GT(encres.size(), 100u);
    std::vector<std::string> accoles;
    for (size_t i = 0; i < encres.size(); ++i)
        for (size_t j = i + 1; j < encres.size(); ++j)
            if (encres[i].second.adjusted(-1, -1, 1, 1).intersects(encres[j].second))
                accoles.push_back(encres[i].first.toStdString() + " / " + encres[j].first.toStdString());
    EXPECT_EQ(accoles, std::vector<std::string>{});
}

}  // namespace
