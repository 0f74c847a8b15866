// The two-chart comparison window, built offscreen on charts computed from records, with
// swetest as the oracle of positions, cusps and angles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandesDerivees.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FichiersTravail.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "core/SweTest.h"  // tests/core
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "support/FenetresOuvertes.h"
#include "tests/support/InstantsSwetest.h"
#include "techniques/synastry/Synastry.h"
#include "tests/techniques/synastry/EssaiSynastrie.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
double Ecart360(double a, double b)
{
    double d = std::fmod(a - b + 720.0, 360.0);
    return d > 180 ? d - 360 : d;
}

// A longitude cell "DDsMM" (s the sign letter 'a' Aries to 'l' Pisces), in degrees.
double LireLongitude(const QString& t)
{
    return t.left(2).toInt() + 30 * (t.at(2).toLatin1() - 'a') + t.mid(3, 2).toInt() / 60.0;
}

// Births in universal time (zone "0").
const TFicheClient Premier{"Alpha,Anne", "", "01/01/2000", "12h00m00", "Est", "-40.00", "170.00", "0", ""};
const TFicheClient Second{"Beta,Bruno", "", "01/01/2010", "00h00m00", "Ouest", "-20.00", "-170.00", "0", ""};

// The texts a gesture paints, on the window's pictures as on a page.
std::vector<QString> TextesPeintsSynastrie(const std::function<void()>& geste)
{
    std::vector<QString> textes;
    InstallerEspionCanvas([&](const TCanvas&, const TTrace& t) {
        if (t.Type == TTypeTrace::Texte) textes.push_back(t.Texte);
    });
    geste();
    InstallerEspionCanvas(nullptr);
    return textes;
}

// The bi-wheel's title names the outer chart, then the inner one.
QString TitreBiRoueSynastrie(const std::string& exterieur, const std::string& interieur)
{
    return QString::fromStdString(exterieur + " / " + interieur);
}

bool PeintSynastrie(const std::vector<QString>& textes, const QString& texte)
{
    return std::find(textes.begin(), textes.end(), texte) != textes.end();
}

class Synastrie : public EssaiSynastrie {
protected:
    void PreparerDeuxThemes(const TFicheClient& un = Premier, const TFicheClient& deux = Second)
    {
        ASSERT_TRUE(PreparerThemes(un, deux));
    }
    TFormSynastry* Ouvrir() { return OuvrirFenetre(); }
    static void Touche(QWidget* w, int touche, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, touche, m);
        QApplication::sendEvent(w, &e);
    }
    // Closed, the window gives chart 2's record back.
    static void VerifierFermeture()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FenetresOuvertes<TFormSynastry>().empty());
        EXPECT_EQ(FicheCourante.Nom, Second.Nom);
        EXPECT_EQ(FicheCourante.Date, Second.Date);
        EXPECT_EQ(FicheCourante.Long, Second.Long);
        EXPECT_EQ(TypeTheme, "Natal");
    }
};

TEST(MaisonParmiCuspides, CuspBelongsToTheHouseItOpensAndJustBeforeTheFirstIsTwelve)
{
    // Cusps 30° apart from 100°: cusp k at 100 + 30 (k - 1), across 0° Aries from cusp 10 on.
    float c[13];
    for (int k = 1; k <= 12; ++k) c[k] = static_cast<float>(std::fmod(100.0 + 30 * (k - 1), 360.0) * DegVersRad);
    struct Cas { double longitude; int maison; };
    const Cas cas[] = {{115, 1}, {129.9, 1}, {145, 2}, {340, 9}, {15, 10}, {45, 11}, {99.9, 12}, {0, 9}};
    for (const Cas& x : cas)
        EXPECT_EQ(MaisonParmiCuspides(x.longitude * DegVersRad, c), x.maison) << x.longitude;
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(MaisonParmiCuspides(c[k], c), k) << "cusp " << k;
}

// "Réson. aspects" and "Positions" each show their table over the wheel and put it away at the
// next press; showing one puts the other away.
TEST_F(Synastrie, TheResonanceAndPositionsTablesShowOneAtATime)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Image1->isVisible());
    const auto vues = [w] { return std::make_pair(w->GridRepete->isVisible(), w->GridPositions->isVisible()); };
    EXPECT_EQ(vues(), std::make_pair(false, false));
    w->RepetitionAspects->trigger();
    EXPECT_EQ(vues(), std::make_pair(true, false));
    w->Positions1->trigger();
    EXPECT_EQ(vues(), std::make_pair(false, true));
    w->Positions1->trigger();
    EXPECT_EQ(vues(), std::make_pair(false, false));
    w->RepetitionAspects->trigger();
    w->RepetitionAspects->trigger();
    EXPECT_EQ(vues(), std::make_pair(false, false));
}

TEST_F(Synastrie, CaptionTablesAndSpaceTimeChartAgainstSwetest)
{
    PreparerDeuxThemes();

    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Anne Alpha (I) / Bruno Beta (II)"));
    EXPECT_TRUE(w->Image1->isVisible());
    EXPECT_FALSE(w->ImageSpatioTemp->isVisible());
    for (QAction* a : {w->ThemesSepares, w->Composite1, w->ArbresdesMiPoints1, w->Options1, w->Domitude1}) {
        // The domitude item works once its window is there.
        EXPECT_EQ(a->isEnabled(), a != w->Domitude1 || FenetreEnregistree("TFormSynDom")) << a->text().toStdString();
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    }
    EXPECT_EQ(w->GridRepete->Columns()[0]->Caption(), QStringLiteral("Bruno Beta (II)"));
    EXPECT_EQ(w->GridRepete->Columns()[1]->Caption(), QStringLiteral("Anne Alpha (I)"));

    // Positions: chart 1 from its own Julian day, chart 2 likewise; houses among swetest cusps.
    const auto cusps = [](double jd, const char* lieu) {
        return swetest::Executer("-bj" + swetest::JourSwetest(jd) + " -ut -house" + lieu + ",P -fPl -p");
    };
    const auto cusps1 = cusps(2451545.0, "170,-40"), cusps2 = cusps(2455197.5, "-170,-20");
    ASSERT_GE(cusps1.size(), 12u);
    ASSERT_GE(cusps2.size(), 12u);
    auto maison = [](double lon, const std::vector<std::vector<double>>& c) {
        float k[13];
        for (int i = 1; i <= 12; ++i) k[i] = static_cast<float>(c[i - 1][0] * DegVersRad);
        return MaisonParmiCuspides(lon * DegVersRad, k);
    };
    const TKStringGrid& g = *w->GridPositions;
    ASSERT_EQ(g.RowCount(), NbPointsAffiches + 2);
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_EQ(g.Columns()[1]->Caption(), QStringLiteral("Anne Alpha"));
    EXPECT_EQ(g.Columns()[2]->Caption(), QStringLiteral("Bruno Beta"));
    for (int p = 1; p <= 10; ++p) {
        const double l1 = swetest::Executer("-bj2451545 -ut -p" + std::to_string(p - 1) + " -fPl").at(0).at(0);
        const double l2 = swetest::Executer("-bj2455197.5 -ut -p" + std::to_string(p - 1) + " -fPl").at(0).at(0);
        EXPECT_NEAR(Ecart360(LireLongitude(g.Cells(1, p - 1)), l1), 0, 1.5 / 60) << p;
        EXPECT_NEAR(Ecart360(LireLongitude(g.Cells(2, p - 1)), l2), 0, 1.5 / 60) << p;
        EXPECT_EQ(g.Cells(3, p - 1).toInt(), maison(l1, cusps2)) << p;
        EXPECT_EQ(g.Cells(4, p - 1).toInt(), maison(l2, cusps1)) << p;
    }

    // The space-time record: the plain mean of the two UT moments at the mean place.
    EXPECT_EQ(FicheCourante.Long, "   0.00");
    EXPECT_EQ(FicheCourante.Lat, "-30.00");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Comment, "Thème du mi-point spatio-temporel entre Bruno Beta et Anne Alpha");
    EXPECT_NEAR(JourJulien, (2451545.0 + 2455197.5) / 2, 1.0 / 86400);
    EXPECT_EQ(FicheCourante.Date, "31.12.2004");
    EXPECT_EQ(FicheCourante.Heure.substr(0, 5), "18h00");
    const auto angles = swetest::Executer("-bj" + swetest::JourSwetest((2451545.0 + 2455197.5) / 2) + " -ut -house0,-30,P -fPl -p");
    ASSERT_GE(angles.size(), 14u);
    EXPECT_NEAR(Ecart360(Positions[11][1] / DegVersRad, angles[12][0]), 0, 1.0 / 60);
    EXPECT_NEAR(Ecart360(Positions[12][1] / DegVersRad, angles[13][0]), 0, 1.0 / 60);

    // The sign ring stays visible under the circles drawn around it (a filled circle once hid it).
    const QImage& image = w->Image1->Picture();
    int colores = 0;
    for (int deg = 0; deg < 360; deg += 5) {
        const double r = (w->r1 + w->r2) / 2.0;
        const QPoint p(w->xc + static_cast<int>(r * std::cos(deg * DegVersRad)), w->yc - static_cast<int>(r * std::sin(deg * DegVersRad)));
        if (image.pixel(p) != qRgb(255, 255, 255)) ++colores;
    }
    EXPECT_GT(colores, 60);

    w->Themespatiotemporel1->trigger();
    EXPECT_TRUE(w->ImageSpatioTemp->isVisible());
    EXPECT_FALSE(w->Image1->isVisible());
}

TEST_F(Synastrie, ChartsWithoutHousesLeaveTheHouseColumnsEmpty)
{
    SystemeMaisons = 0;
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    for (int r = 0; r < w->GridPositions->RowCount(); ++r) {
        EXPECT_TRUE(w->GridPositions->Cells(3, r).isEmpty());
        EXPECT_TRUE(w->GridPositions->Cells(4, r).isEmpty());
        EXPECT_FALSE(w->GridPositions->Cells(1, r).isEmpty());
    }
}

// Opened without a first chart (by nothing but a comparison's command can hand one), the
// comparison and its domitude window say so in French and open nothing, the chart untouched.
TEST_F(Synastrie, WithoutAFirstChartAFrenchErrorAndNoWindow)
{
    PreparerDeuxThemes();
    const TFicheClient avant = FicheCourante;
    for (const char* classe : {"TFormSynastry", "TFormSynDom"}) {
        SCOPED_TRACE(classe);
        EffacerMessagesEnregistres();
        EXPECT_EQ(CreerFenetrePretee(classe, nullptr), nullptr);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_EQ(MessagesEnregistres()[0].texte, MsgSansPremierTheme);
        EXPECT_EQ(FicheCourante.Nom, avant.Nom);
        EXPECT_EQ(FicheCourante.Date, avant.Date);
    }
}

TEST_F(Synastrie, PermuteTwiceRestoresAndCloseRestoresTheOrder)
{
    PreparerDeuxThemes();
    const TEtatTheme trouve = TEtatTheme::Lire();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    double col[23][8];
    for (int p = 1; p <= 22; ++p)
        for (int c = 1; c <= 7; ++c) col[p][c] = Positions[p][c];
    float radix[13], second[13];
    std::copy(CuspidesRadix, CuspidesRadix + 13, radix);
    std::copy(CuspidesSecondTheme, CuspidesSecondTheme + 13, second);
    const std::string t1 = premier.titre, t2 = TitreTheme;
    auto restaure = [&] {
        for (int p = 1; p <= 22; ++p)
            for (int c : {2, 4, 5, 6}) EXPECT_EQ(Positions[p][c], col[p][c]) << p << "," << c;
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(CuspidesRadix[k], radix[k]);
            EXPECT_EQ(CuspidesSecondTheme[k], second[k]);
        }
        EXPECT_EQ(TitreTheme, t2);
    };
    // The bi-wheel names chart 2 outside and chart 1 inside; exchanged, the other way round.
    const std::vector<QString> permute = TextesPeintsSynastrie([&] { w->Permuter->trigger(); });
    EXPECT_TRUE(PeintSynastrie(permute, TitreBiRoueSynastrie(t1, t2)));
    EXPECT_FALSE(PeintSynastrie(permute, TitreBiRoueSynastrie(t2, t1)));
    EXPECT_EQ(Positions[1][6], col[1][2]);
    EXPECT_EQ(CuspidesRadix[1], second[1]);
    const std::vector<QString> rendu = TextesPeintsSynastrie([&] { w->Permuter->trigger(); });
    EXPECT_TRUE(PeintSynastrie(rendu, TitreBiRoueSynastrie(t2, t1)));
    EXPECT_FALSE(PeintSynastrie(rendu, TitreBiRoueSynastrie(t1, t2)));
    restaure();

    // While the space-time picture shows, the exchange does nothing: no wheel drawn again.
    w->Themespatiotemporel1->trigger();
    EXPECT_TRUE(TextesPeintsSynastrie([&] { w->Permuter->trigger(); }).empty());
    restaure();

    // "Fermer" after one exchange leaves the chart as the window found it: chart 2, its record too.
    w->Themesjuxtaposs1->trigger();
    w->Permuter->trigger();
    w->Fermer1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(trouve.Ecarts(TEtatTheme::Lire()), std::vector<std::string>{});
    VerifierFermeture();
}

TEST_F(Synastrie, EscapeClosesAndGivesBackTheSecondRecord)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    TypeTheme = "Synastrie";
    Touche(w, Qt::Key_Escape);
    VerifierFermeture();
}

TEST_F(Synastrie, CopiesHaveThePictureSizeAndTheWheelSquare)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    const int W = w->Image1->Picture().width(), H = w->Image1->Picture().height();
    QApplication::clipboard()->clear();
    Touche(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(2 * (W / 2), 2 * (H / 2)));
    Touche(w, Qt::Key_A, Qt::ControlModifier);
    const int S = static_cast<int>(std::lround(0.95 * H));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(2 * (S / 2), 2 * (S / 2)));
}


// Longitudes of the two charts put by hand, each point p at base + p × 17.3° (no two points in
// aspect with the small orbs used), the points listed moved where the case needs them.
void PoserLongitudes(int colonne, double base, std::initializer_list<std::pair<int, double>> deplaces = {})
{
    for (int p = 1; p <= 22; ++p) Positions[p][colonne] = std::fmod(base + p * 17.3, 360.0) * DegVersRad;
    for (auto [p, l] : deplaces) Positions[p][colonne] = l * DegVersRad;
}

std::vector<const TTrace*> TextesDe(const TCanvasEnregistreur& c, const QString& t)
{
    std::vector<const TTrace*> r;
    for (const TTrace& x : c.Traces)
        if (x.Type == TTypeTrace::Texte && x.Texte == t) r.push_back(&x);
    return r;
}

// A text's box as drawn, measured in its own font at the surface's resolution.
QRect Boite(const TTrace& t, int resolution)
{
    TCanvasEnregistreur mesure;
    mesure.Resolution = resolution;
    mesure.Font = t.Font;
    return QRect(t.Points[0], QSize(mesure.TextWidth(t.Texte), mesure.TextHeight(t.Texte)));
}

TEST_F(Synastrie, InterChartGridShowsTheFirstJuxtaposedAspectWithItsOrbAndLinesOnlyForMajorOnes)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    for (int n = 1; n <= NbAspects; ++n) CouleurAspectEcran[n] = 0x100000 + n;
    // Every point of chart 1 at 0°, every point of chart 2 at the given angle: each of the
    // 12 × 12 cells (ten planets, the Ascendant and the MC) holds the same aspect.
    struct Cas {
        double ecart;
        char juxt30, natal30;  // flags of the 30° aspect in the juxtaposed and natal sets
        int attendu;           // aspect index shown, 0 none
        bool ligne;
    };
    const Cas cas[] = {
        {40.26, 'o', 'o', 2, false},  // in orb of 30° (12°) and of 45° (6°): the first one
        {40.26, 'n', 'o', 3, true},   // 30° on in the natal set only: never shown
        {2.51, 'o', 'o', 1, false},   // conjunction: glyph, no line
        {62.51, 'o', 'o', 4, true},
    };
    for (const Cas& x : cas) {
        OrbesAspectsJuxt[2] = static_cast<float>(12 * DegVersRad);
        AspectsActifsJuxt[2] = x.juxt30;
        AspectsActifs[2] = x.natal30;
        for (int p = 1; p <= 22; ++p) {
            Positions[p][6] = 0;
            Positions[p][2] = x.ecart * DegVersRad;
        }
        TCanvasEnregistreur c(1366, 700);
        w->AspectsIntExt(c, 900, 350, 100, 120);
        for (int n = 1; n <= 9; ++n) {
            const auto glyphes = TextesDe(c, CarAnsi(static_cast<unsigned char>(185 + n)));
            EXPECT_EQ(glyphes.size(), n == x.attendu ? 144u : 0u) << x.ecart << " aspect " << n;
        }
        // The orb under each glyph (chosen away from a whole minute).
        const double orbe = std::fabs(x.ecart - AnglesAspects[x.attendu] / DegVersRad);
        const auto orbes = TextesDe(c, QString::fromStdString(FormaterDegreDansSigne(orbe * DegVersRad)));
        ASSERT_EQ(orbes.size(), 144u) << x.ecart;
        const auto glyphes = TextesDe(c, CarAnsi(static_cast<unsigned char>(185 + x.attendu)));
        EXPECT_GT(orbes[0]->Points[0].y(), glyphes[0]->Points[0].y());
        // The orbs of neighbouring cells never run together ("00°2701°14").
        for (size_t i = 0; i + 1 < orbes.size(); ++i)
            for (size_t j = i + 1; j < orbes.size(); ++j)
                ASSERT_FALSE(Boite(*orbes[i], 96).intersects(Boite(*orbes[j], 96))) << x.ecart << ": " << i << ' ' << j;
        int lignes = 0;
        for (const TTrace& t : c.Traces)
            if ((t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polyligne) &&
                t.Pen.Color == CouleurAspectEcran[x.attendu])
                ++lignes;
        EXPECT_EQ(lignes > 0, x.ligne) << x.ecart;
    }
}

// The orbs of two neighbouring cells keep at least a space between them, on screen and on the
// printed page, where the cells are narrow: "05°5600°58" read as one number.
TEST_F(Synastrie, OrbsOfNeighbouringCellsKeepASpaceBetweenThem)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    for (int p = 1; p <= 22; ++p) {
        Positions[p][6] = 0;
        Positions[p][2] = 62.51 * DegVersRad;
    }
    const QString orbe = QString::fromStdString(FormaterDegreDansSigne(std::fabs(62.51 * DegVersRad - AnglesAspects[4])));
    struct Support {
        bool papier;
        int largeur, hauteur, resolution;
    };
    for (const Support& s : {Support{false, 1366, 700, 96}, Support{true, 7000, 4900, 600}}) {
        SCOPED_TRACE(s.papier);
        TCanvasEnregistreur c(s.largeur, s.hauteur);
        c.Imprimante = s.papier;
        c.Resolution = s.resolution;
        if (s.papier) {
            // The comparison page printed, the recording surface standing in for the paper.
            qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString((dossier / "page.pdf").string()));
            Printer().RemplacerCanvas(&c);
            w->Imprimer1->trigger();
            Printer().RemplacerCanvas(nullptr);
            qunsetenv("VESPRA_PRINT_PDF");
        } else {
            w->AspectsIntExt(c, 900, 350, 100, 120);
        }
        const auto orbes = TextesDe(c, orbe);
        ASSERT_EQ(orbes.size(), 144u);
        int paires = 0;
        for (const TTrace* a : orbes)
            for (const TTrace* b : orbes) {
                if (a->Points[0].y() != b->Points[0].y() || b->Points[0].x() <= a->Points[0].x()) continue;
                const QRect ba = Boite(*a, s.resolution), bb = Boite(*b, s.resolution);
                if (bb.left() - ba.right() > ba.width()) continue;  // not neighbours
                TCanvasEnregistreur mesure;
                mesure.Resolution = s.resolution;
                mesure.Font = a->Font;
                EXPECT_GE(bb.left() - ba.right() - 1, mesure.TextWidth(" ")) << a->Texte.toStdString();
                ++paires;
            }
        EXPECT_EQ(paires, 12 * 11);
    }
}

TEST_F(Synastrie, CloseGlyphsOfChartOneAreSpreadAlsoAcrossAriesAndWiderAfterTheExchange)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    auto ecart = [w](int a, int b) {
        double la = 0, lb = 0;
        for (int i = 1; i <= w->NbGlyphesInterieur; ++i) {
            if (PointsGlyphesExt[i] == a) la = AnglesGlyphesExt[i];
            if (PointsGlyphesExt[i] == b) lb = AnglesGlyphesExt[i];
        }
        double d = std::fmod(std::fabs(la - lb), 2 * M_PI);
        return std::min(d, 2 * M_PI - d) / DegVersRad;
    };
    struct Cas { double l1, l2; };
    for (const Cas& x : {Cas{100, 103}, Cas{358.5, 1.5}}) {
        PoserLongitudes(6, 5, {{1, x.l1}, {2, x.l2}});
        w->EtalerInterieur(NbPointsAffiches, static_cast<float>(6.5 * DegVersRad));
        EXPECT_GE(ecart(1, 2), 6.5 - 1e-3) << x.l1;
        EXPECT_LT(ecart(1, 2), 9) << x.l1;
        // Chart 2 crowded likewise: after the exchange it is inside, spread at 8°.
        PoserLongitudes(2, 5, {{1, x.l1}, {2, x.l2}});
        const std::string exterieur = TitreTheme, interieur = premier.titre;
        ASSERT_TRUE(PeintSynastrie(TextesPeintsSynastrie([&] { w->Permuter->trigger(); }),
                                   TitreBiRoueSynastrie(interieur, exterieur)));
        EXPECT_GE(ecart(1, 2), 8 - 1e-3) << x.l1;
        w->Permuter->trigger();
    }
}

TEST_F(Synastrie, ResonancesPairAspectsFoundInBothCharts)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    for (int n = 1; n <= 9; ++n) OrbesAspects[n] = static_cast<float>(0.5 * DegVersRad);
    // Sun and Moon conjunct in chart 2, opposed in chart 1; Ascendant and MC conjunct in both
    // (never tested); North Node on the MC in both (tested).
    PoserLongitudes(2, 3, {{1, 130}, {2, 130}, {11, 243}, {12, 243}, {13, 243}});
    PoserLongitudes(6, 3, {{1, 130}, {2, 310}, {11, 80}, {12, 80}, {13, 80}});
    w->CalculRepetitionAspects();
    const TKStringGrid& g = *w->GridRepete;
    ASSERT_EQ(g.RowCount(), 2);
    const QString conj = CarAnsi(186), opp = CarAnsi(194);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("A ") + conj + QStringLiteral(" B"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("A ") + opp + QStringLiteral(" B"));
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("M ") + conj + QStringLiteral(" L"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("M ") + conj + QStringLiteral(" L"));

    // With the nine first aspects off, nothing: the grid keeps the height of two rows.
    for (int n = 1; n <= 9; ++n) AspectsActifs[n] = 'n';
    w->CalculRepetitionAspects();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.height(), 2 * (g.DefaultRowHeight() + 1));
}

TEST_F(Synastrie, ComparisonPageIsOneLandscapePageWhoseHouseColumnsFollowTheTitles)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    const TPagesImpressionSynastrie page = ImprimerEnPdf(dossier / "page.pdf", [w] { w->Imprimer1->trigger(); });
    EXPECT_EQ(page.pages, 1);
    EXPECT_TRUE(page.paysage);
    // The recording surface stands in for the page; the dialog stays closed.
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString((dossier / "page.pdf").string()));
    const std::string titreUn = premier.titre, titreDeux = TitreTheme;
    for (bool permute : {false, true}) {
        if (permute) w->Permuter->trigger();
        TCanvasEnregistreur papier(7000, 4900);
        papier.Imprimante = true;
        papier.Resolution = 600;
        Printer().RemplacerCanvas(&papier);
        w->Imprimer1->trigger();
        Printer().RemplacerCanvas(nullptr);
        const auto titre1 = TextesDe(papier, QString::fromStdString((permute ? titreDeux : titreUn) + " comparé à "));
        ASSERT_EQ(titre1.size(), 1u);
        EXPECT_EQ(TextesDe(papier, QString::fromStdString(permute ? Premier.Nom.substr(0, 0) + "Anne Alpha" : "Bruno Beta")).size(),
                  1u);
        const auto enTete1 = TextesDe(papier, QStringLiteral("De I en II"));
        const auto enTete2 = TextesDe(papier, QStringLiteral("De II en I"));
        ASSERT_EQ(enTete1.size(), 1u);
        ASSERT_EQ(enTete2.size(), 1u);
        const int x1 = enTete1[0]->Points[0].x(), x2 = enTete2[0]->Points[0].x(), q = (x2 - x1) / 2;
        // Measured headings: "De I en II" ends before "De II en I" begins, and so do the two
        // resonance titles.
        EXPECT_LT(Boite(*enTete1[0], 600).right(), x2);
        const auto titreII = TextesDe(papier,
            QString::fromStdString(titreDeux.substr(0, 8) + " (II)"));
        const auto titreI = TextesDe(papier,
            QString::fromStdString(titreUn.substr(0, 8) + " (I)"));
        ASSERT_EQ(titreII.size(), 1u);
        ASSERT_EQ(titreI.size(), 1u);
        EXPECT_LT(Boite(*titreII[0], 600).right(), titreI[0]->Points[0].x());
        std::vector<QString> col1, col2;
        for (const TTrace& t : papier.Traces) {
            if (t.Type != TTypeTrace::Texte || t.Points[0].y() <= enTete1[0]->Points[0].y()) continue;
            if (t.Points[0].x() == x1 + q) col1.push_back(t.Texte);
            if (t.Points[0].x() == x2 + q) col2.push_back(t.Texte);
        }
        ASSERT_EQ(col1.size(), static_cast<size_t>(NbPointsAffiches + 2));
        ASSERT_EQ(col2.size(), static_cast<size_t>(NbPointsAffiches + 2));
        // "De I en II" is the house of the first-named chart's point among the other's cusps.
        for (int r = 0; r < NbPointsAffiches + 2; ++r) {
            EXPECT_EQ(col1[r], w->GridPositions->Cells(permute ? 4 : 3, r)) << r;
            EXPECT_EQ(col2[r], w->GridPositions->Cells(permute ? 3 : 4, r)) << r;
        }
    }
    qunsetenv("VESPRA_PRINT_PDF");
}


// The midpoint-tree page: each trunk stops above its first distance, and the planet's own place
// is a disc one can see (at least a millimetre across on paper).
TEST_F(Synastrie, MidpointTreeTrunksClearTheirDistancesAndThePlanetDiscIsVisible)
{
    PreparerDeuxThemes();
    TFormSynastry* w = Ouvrir();
    ASSERT_NE(w, nullptr);
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString((dossier / "arbres.pdf").string()));
    TCanvasEnregistreur papier(4900, 7000);
    papier.Imprimante = true;
    papier.Resolution = 600;
    Printer().RemplacerCanvas(&papier);
    w->ImprimerArbresMiPoints(45 * DegVersRad, 1.5 * DegVersRad);
    Printer().RemplacerCanvas(nullptr);
    qunsetenv("VESPRA_PRINT_PDF");

    const auto disques = papier.DuType(TTypeTrace::Ellipse);
    ASSERT_FALSE(disques.empty());
    for (const TTrace* d : disques) EXPECT_GE(d->Boite.Width(), 24) << "a disc under 1 mm";
    int troncs = 0, ecarts = 0;
    for (const TTrace* l : papier.DuType(TTypeTrace::Ligne)) {
        if (l->Points[0].x() != l->Points[1].x()) continue;
        ++troncs;
        const int x = l->Points[0].x(), haut = std::min(l->Points[0].y(), l->Points[1].y()),
                  bas = std::max(l->Points[0].y(), l->Points[1].y());
        for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) {
            if (t->Font.Name != QStringLiteral("Arial") || t->Font.Size != 7) continue;
            const QRect b = Boite(*t, 600);
            if (b.left() > x || b.right() < x) continue;
            ++ecarts;
            EXPECT_TRUE(b.bottom() < haut || b.top() > bas) << t->Texte.toStdString() << " crossed at x " << x;
        }
    }
    EXPECT_EQ(troncs, 26);
    EXPECT_GT(ecarts, 0);
}

}  // namespace
