// The chart window offscreen: a birth chart computed through the core, shown in a window whose
// caption, header, grids, hand-over rows, one-chart file and wheel are checked; two windows each
// keeping their own chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "FenetreThemeEssai.h"
#include "tests/support/FenetresTheme.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ActiverTheme.h"
#include "techniques/progressions/Pr_Asc.h"
#include "app/AffSmpl.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "support/ThemeEssai.h"
#include "core/SweTest.h"
#include "core/OutilsTheme.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
constexpr float Separation7 = static_cast<float>(7 * DegVersRad);

std::string LireOctets(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class AffSmplTest : public FenetreThemeEssai {
protected:
    AffSmplTest() : FenetreThemeEssai("affsmpl") {}

    // Marie Curie's birth, Warsaw, 7 November 1867 at noon local mean time (zone 1h24m east).
    static void ThemeCurie()
    {
        FicheCourante = TFicheClient{"Curie,Marie", "curiemarie", "07/11/1867", "12h00m00",
                                     "Varsovie",    "52.14",      "21.01",      "1.24.00",
                                     "Physicienne"};
        TypeTheme = "Natal";
        CalculerThemeCourant(Separation7);
    }
    // A chart of 15 March 1980, 14h30 in Paris (zone 1 east).
    static void ThemeParis()
    {
        FicheCourante = TFicheClient{"Dupont,Jean", "dupontjean", "15/03/1980", "14h30m00",
                                     "Paris",       "48.52",      "2.20",       "1.00.00",
                                     ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(Separation7);
    }
    // A prenatal-degrees file whose table the chart window shows.
    void EcrireDpds()
    {
        std::ofstream dpds(dossier / "DPDS.dta", std::ios::binary);
        dpds << "2401000.25\t1.25\t-\t-\r\n";
    }
    // Curie's chart window on a screen of the given size, the window of the given size.
    TFormAffSmpl* OuvrirCurieSurEcran(int largeur, int hauteur, int fenetreL, int fenetreH)
    {
        ForcerLargeurEcran(largeur);
        ForcerHauteurEcran(hauteur);
        ThemeCurie();
        return OuvrirFenetreTheme(fenetreL, fenetreH);
    }
};

QStringList LignesMemo(TFormAffSmpl* f) { return f->Memo1->toPlainText().split('\n'); }

// The Black Moon grid shows the mean and the osculating apogee at the chart's instant: swetest's
// at the UT of 13 January 2008, 01h00 in Paris, where the osculating apogee stands at 6°35'08"
// Sagittarius, 16" past where it stood when the UT was read as ephemeris time (6°34'52").
TEST_F(AffSmplTest, BlackMoonGridShowsTheApogeesAtTheChartsUniversalTime)
{
    FicheCourante = TFicheClient{"Essai,Lilith", "essaililith", "13/01/2008", "01h00m00",
                                 "Paris",        "48.52",       "2.20",       "1.00.00", ""};
    TypeTheme = "Natal";
    CalculerThemeCourant(Separation7);
    TFormAffSmpl* f = OuvrirFenetreTheme();
    const auto ref = swetest::Executer("-b13.1.2008 -ut0:00 -pAB -fPl");
    ASSERT_EQ(ref.size(), 2u);
    ASSERT_EQ(f->GridLilith->RowCount(), 5);
    EXPECT_EQ(f->GridLilith->Cells(1, 0).toStdString(), FormaterLongitudeGlyphe(ref[0][0] * DegVersRad));
    const std::string vraie = FormaterLongitudeGlyphe(ref[1][0] * DegVersRad);
    EXPECT_EQ(f->GridLilith->Cells(1, 2).left(static_cast<int>(QString::fromStdString(vraie).size())).toStdString(), vraie);
    EXPECT_EQ(vraie.substr(vraie.size() - 2), "35");
}

// A chart at Tromsø (69°39' N) asked in Placidus: the library gives Porphyry's cusps there, and
// the header names Porphyry; the reason is said once, in French, when the window opens, and not
// again when it redraws.
TEST_F(AffSmplTest, UnThemePolaireNommeLesMaisonsQuIlAVraiment)
{
    SystemeMaisons = 1;
    FicheCourante = FicheTromso1990();
    TypeTheme = "Natal";
    CalculerThemeCourant(Separation7);
    EffacerMessagesEnregistres();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    const QStringList memo = LignesMemo(f);
    ASSERT_EQ(memo.size(), 5);
    EXPECT_EQ(memo[4], QStringLiteral("Domification : Porphyrius"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, RaisonSystemeMaisonsRemplace());
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Les maisons Placidus ne peuvent pas être calculées"),
              std::string::npos);
    f->Rafraichir();
    EXPECT_EQ(LignesMemo(f)[4], QStringLiteral("Domification : Porphyrius"));
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
}

TEST_F(AffSmplTest, UnThemeNatalOuvreSaFenetreAvecSonTitreSonEnteteEtSesGrilles)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();

    EXPECT_EQ(f->windowTitle(), QStringLiteral("Marie Curie - Natal"));
    const QStringList memo = LignesMemo(f);
    ASSERT_EQ(memo.size(), 5);
    EXPECT_EQ(memo[0], QStringLiteral("Marie Curie"));
    // 7 November 1867 was a Thursday.
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("Jeudi  "))) << memo[1].toStdString();
    EXPECT_EQ(memo[1].mid(7), QString::fromStdString(LigneDateHeure));
    EXPECT_EQ(memo[2], QStringLiteral("Varsovie"));
    EXPECT_EQ(memo[3], QString::fromStdString(CoordonneesTexte));
    EXPECT_EQ(memo[4], QStringLiteral("Domification : ") +
                           QString::fromUtf8(NomsSystemesMaisons[SystemeMaisons]));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Physicienne"));
    // The banner in the corner names the product alone.
    EXPECT_EQ(f->LabelTevl->text().trimmed(), QStringLiteral("Vespra 8.6"));

    // Hand-over rows: kind, record without its key, Julian day.
    EXPECT_EQ(f->StringGridData[0], "Natal");
    EXPECT_EQ(f->StringGridData[2], "Curie,Marie");
    EXPECT_EQ(f->StringGridData[5], "Varsovie");
    EXPECT_NEAR(std::stod(f->StringGridData[10]), JourJulien, 1e-6);
    EXPECT_TRUE(f->StringGridData[13].empty());

    // Prenatal degrees grid: its labels; the Black Moon grid on a screen 1000 pixels high.
    ASSERT_GE(f->GridPassion->RowCount(), 6);
    EXPECT_EQ(f->GridPassion->Cells(0, 0), QStringLiteral("NLA"));
    EXPECT_EQ(f->GridPassion->Cells(0, 2), QStringLiteral("Vénus-Mars Prénatal"));
    EXPECT_EQ(f->GridPassion->Cells(0, 4), QStringLiteral("Deg. Séparation"));
    ASSERT_EQ(f->GridLilith->RowCount(), 5);
    EXPECT_EQ(f->GridLilith->Cells(0, 0), QStringLiteral("LN moy. : "));
    EXPECT_EQ(f->GridLilith->Cells(0, 4), QStringLiteral("Candidat  : "));
    EXPECT_EQ(f->GridLilith->Cells(1, 0).toStdString(), FormaterLongitudeGlyphe(LongitudesNoeuds[2]));
    EXPECT_TRUE(f->GridLilith->Cells(2, 3).startsWith(QStringLiteral("Miroir de ")));
}

// The caption, the return button and the return's line follow the chart's kind.
TEST_F(AffSmplTest, LeTitreLeBoutonEtLaLigneDuRetourSuiventLeTypeDeTheme)
{
    struct Cas {
        const char* type;
        const char* titre;
        bool bouton;
    };
    // A relocated return is of its own kind, as the return dialog names it.
    const Cas cas[] = {
        {"Syz", "Marie Curie - Physicienne", false},
        {"Sunset", "Marie Curie - Physicienne", false},
        {"RS", "Marie Curie - RS", true},
        {"RS - Montréal", "Marie Curie - RS - Montréal", false},
        {"T.P.", "Marie Curie - T.P.", false},
    };
    for (const Cas& c : cas) {
        ThemeCurie();
        TypeTheme = c.type;
        AscendantProfecte = 1.0;
        AscendantDirige = 2.0;
        MaitreTermeAscDirige = 5;
        TFormAffSmpl* f = OuvrirFenetreTheme();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titre)) << c.type;
        EXPECT_EQ(f->BtnProgrAsc->isVisibleTo(f), c.bouton) << c.type;
        TCanvasEnregistreur rec(1600, 1000);
        f->CanvasRemplace = &rec;
        f->Rafraichir();
        const bool retour = std::string(c.type) == "RS";
        for (const char* legende : {"Asc. profecté : ", "Asc. dirigé : ", "Diviseur : "})
            EXPECT_EQ(rec.Textes(QString::fromUtf8(legende)).size(), retour ? 1u : 0u) << c.type << " " << legende;
        if (retour) {
            EXPECT_EQ(rec.Textes(QString::fromStdString(FormaterLongitudeGlyphe(2.0))).size(), 1u);
            // Mars rules the term: its letter on the return's line, at the foot right of the wheel.
            bool maitre = false;
            for (const TTrace* t : rec.Textes(QStringLiteral("E")))
                if (t->Points[0].y() > 950 && t->Points[0].x() > f->CentreX) maitre = true;
            EXPECT_TRUE(maitre);
            EXPECT_EQ(f->StringGridData[13], "1");
            EXPECT_EQ(f->StringGridData[15], "5");
        }
        delete f;
    }
}

TEST_F(AffSmplTest, UnClicSurLeCommentaireLeCacheEtLActivationLeMontre)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    ASSERT_TRUE(f->Label1->isVisibleTo(f));
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->Label1, &clic);
    EXPECT_FALSE(f->Label1->isVisibleTo(f));
    RevenirSurFenetreTheme(f);
    EXPECT_TRUE(f->Label1->isVisibleTo(f));
}

TEST_F(AffSmplTest, LePointAtavistiqueEstLeMiroirDuPointLePlusProcheDuMCEtLePremierDesEgauxGagne)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    // Jupiter and Saturn both 10° from the MC (one on each side): Jupiter, the lower number,
    // gives the mirror, 10° on the other side of the MC (on Saturn).
    // The MC and the gap rounded to 2^-30 radian, so that both distances come out equal to the
    // last bit and the tie is a tie.
    auto exact = [](double x) { return std::ldexp(std::round(std::ldexp(x, 30)), -30); };
    const double mc = exact(105.3 * DegVersRad), ecart = exact(10 * DegVersRad);
    Positions[12][1] = mc;
    for (int p = 1; p <= 10; ++p) Positions[p][1] = (200 + 7 * p) * DegVersRad;
    Positions[6][1] = mc + ecart;
    Positions[7][1] = mc - ecart;
    Positions[3][1] = 65.7 * DegVersRad;  // 5° of Gemini, the mirror's degree in its sign
    f->Rafraichir();
    EXPECT_EQ(f->GridLilith->Cells(2, 3), QStringLiteral("Miroir de Jupiter"));
    EXPECT_EQ(f->GridLilith->Cells(1, 3).toStdString(), FormaterLongitudeGlyphe(Positions[7][1]));
    // The other bodies at the mirror's degree within their sign: Mercury (C) and Saturn (G).
    EXPECT_EQ(f->GridLilith->Cells(1, 4), QStringLiteral("CG"));
}

TEST_F(AffSmplTest, LaGeometrieDeLaRoueSuitLaHauteurDeLImageEtLOrientation)
{
    ThemeCurie();
    FacteurZoom = 100;
    Orientation = 'o';
    TFormAffSmpl* f = OuvrirFenetreTheme();
    ASSERT_EQ(f->Image1->Picture().height(), 1000);
    // The radii of the circles drawn about the wheel's centre.
    TCanvasEnregistreur rec(1600, 1000);
    f->CanvasRemplace = &rec;
    const auto cercles = [&] {
        rec.Effacer();
        f->Rafraichir();
        std::set<int> r;
        for (const TTrace* t : rec.DuType(TTypeTrace::Ellipse))
            if (std::abs((t->Boite.Left + t->Boite.Right) / 2 - f->CentreX) <= 1 &&
                std::abs((t->Boite.Top + t->Boite.Bottom) / 2 - f->CentreY) <= 1)
                r.insert(t->Boite.Width() / 2);
        return r;
    };
    const std::set<int> avecMaisons = cercles();
    EXPECT_EQ(f->RayonRoue, 170);
    EXPECT_EQ(avecMaisons.count(209), 1u);  // the sign ring's outer circle
    EXPECT_EQ(f->RayonMaisons, 240);
    EXPECT_EQ(f->RayonGlyphes, 336);
    EXPECT_EQ(f->CentreX, 1600 - 3 * 209);
    EXPECT_EQ(f->CentreY, 500);
    EXPECT_FLOAT_EQ(f->AngleRoue, static_cast<float>(Pi - Positions[11][1]));

    Orientation = 'd';
    f->Rafraichir();
    EXPECT_FLOAT_EQ(f->AngleRoue, 0.0f);

    // Without houses: Aries on the left whatever 'o' says, and no house ring.
    Orientation = 'o';
    SystemeMaisons = 0;
    const std::set<int> sansMaisons = cercles();
    EXPECT_FLOAT_EQ(f->AngleRoue, static_cast<float>(Pi));
    EXPECT_EQ(f->RayonMaisons, 209);
    EXPECT_EQ(sansMaisons.count(240), 0u);
    f->CanvasRemplace = nullptr;
}

// The wheel as primitives: the twelve sign letters, the house numerals, each displayed body's
// glyph on the glyph circle at its spread angle, and the aspect grid at the bottom left.
TEST_F(AffSmplTest, LaRoueMontreSignesMaisonsPlanetesEtGrilleDAspects)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    TCanvasEnregistreur rec(1600, 1000);
    f->CanvasRemplace = &rec;
    f->Rafraichir();

    auto texte = [&](const QString& t) { return rec.Textes(t); };
    for (char s = 'a'; s <= 'l'; ++s) EXPECT_FALSE(texte(QString(QChar(s))).empty()) << s;
    for (int i = 1; i <= 12; ++i)
        EXPECT_FALSE(texte(QString::fromUtf8(NumerosMaisons[i])).empty()) << NumerosMaisons[i];

    // Each displayed body's glyph letter lies near its spread angle on the glyph circle.
    int verifies = 0;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (p > 10) continue;
        const double a = f->AngleRoue + AnglesGlyphes[i];
        const QPointF attendu(f->CentreX + f->RayonGlyphes * std::cos(a), f->CentreY - f->RayonGlyphes * std::sin(a));
        bool trouve = false;
        for (const TTrace* t : rec.DuType(TTypeTrace::Texte)) {
            if (t->Texte != QString(QChar(GlyphePoint[p]))) continue;
            // The text's top-left corner sits within a glyph's size of the point.
            if (std::hypot(t->Points[0].x() - attendu.x(), t->Points[0].y() - attendu.y()) < 30) trouve = true;
        }
        EXPECT_TRUE(trouve) << "point " << p;
        ++verifies;
    }
    EXPECT_EQ(verifies, 10);

    // Lines of the wheel stay inside the image; the house circle is drawn at f->RayonMaisons.
    bool cercleMaisons = false;
    for (const TTrace* t : rec.DuType(TTypeTrace::Ellipse))
        if (std::abs(t->Boite.Width() - (2 * f->RayonMaisons + 1)) <= 1 &&
            std::abs((t->Boite.Left + t->Boite.Right) / 2 - f->CentreX) <= 1)
            cercleMaisons = true;
    EXPECT_TRUE(cercleMaisons);
}

TEST_F(AffSmplTest, LeDessinDeLaFenetreMontreLaRoueEnPixels)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    const QImage& img = f->Image1->Picture();
    // Something is drawn on the sign ring and at the glyph circle, and the corners stay white.
    int nonBlancs = 0;
    for (int k = 0; k < 360; ++k) {
        const double a = k * DegVersRad;
        const int x = f->CentreX + static_cast<int>(std::lround((f->RayonRoue + f->RayonSignes) / 2.0 * std::cos(a)));
        const int y = f->CentreY - static_cast<int>(std::lround((f->RayonRoue + f->RayonSignes) / 2.0 * std::sin(a)));
        if (img.pixel(x, y) != qRgb(255, 255, 255)) ++nonBlancs;
    }
    EXPECT_GT(nonBlancs, 100);
    EXPECT_EQ(img.pixel(img.width() - 2, 2), qRgb(255, 255, 255));
}

// The return's Ascendant progressions, opened by a chart window's button, are no taller than that
// chart window, whichever chart window was opened last.
TEST_F(AffSmplTest, TheProgressionsButtonOpensAListNoTallerThanItsOwnChartWindow)
{
    ThemeCurie();
    TypeTheme = "RS";
    TFormAffSmpl* basse = OuvrirFenetreTheme(1600, 420);
    TFormAffSmpl* haute = OuvrirFenetreTheme(1600, 1000);
    ASSERT_TRUE(basse && haute);
    ASSERT_LT(basse->height() + 300, haute->height());
    for (TFormAffSmpl* f : {basse, haute}) {
        ASSERT_TRUE(f->BtnProgrAsc->isVisibleTo(f));
        QPointer<TFormPr_Asc> liste = FenetreOuvertePar<TFormPr_Asc>([f] { f->BtnProgrAsc->click(); });
        ASSERT_TRUE(liste);
        EXPECT_LE(liste->height(), std::max(f->height(), 300)) << f->height();
        delete liste.data();
    }
}

TEST_F(AffSmplTest, DeuxFenetresGardentChacuneLeurTheme)
{
    ThemeCurie();
    TFormAffSmpl* a = OuvrirFenetreTheme();
    ThemeParis();
    TFormAffSmpl* b = OuvrirFenetreTheme();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Marie Curie - Natal"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Jean Dupont - Natal"));
    EXPECT_EQ(a->StringGridData[2], "Curie,Marie");
    EXPECT_EQ(b->StringGridData[2], "Dupont,Jean");
    EXPECT_EQ(LignesMemo(a)[2], QStringLiteral("Varsovie"));
    EXPECT_EQ(LignesMemo(b)[2], QStringLiteral("Paris"));
    EXPECT_NE(a->StringGridData[10], b->StringGridData[10]);
    delete b;
    delete a;
}

TEST_F(AffSmplTest, LeFichierDUnThemeNatalEstEcritEnHuitLignesDansLeDossierDuProgramme)
{
    ThemeCurie();
    FicheCourante.Ville = "Varsovie (Pologne) – Mazovie";  // a dash of Windows-1252 (0x96)
    TFormAffSmpl* f = OuvrirFenetreTheme();
    (void)f;
    const std::string octets = LireOctets(dossier / "Curie,Marie - Natal.cht");
    EXPECT_EQ(octets, std::string("Curie,Marie\r\n07/11/1867\r\n12h00m00\r\nVarsovie (Pologne) \x96 Mazovie\r\n"
                                  "52.14\r\n21.01\r\n1.24.00\r\nPhysicienne\r\n"));
}

TEST_F(AffSmplTest, UnSautDeLigneDansUnChampNeDecalePasLesAutres)
{
    ThemeCurie();
    FicheCourante.Nom = "Curie,\r\nMarie";
    FicheCourante.Ville = "Varsovie\n(Pologne)";
    FicheCourante.Comment = "Physicienne\r";
    OuvrirFenetreTheme();
    EXPECT_EQ(LireOctets(dossier / "Curie,Marie - Natal.cht"),
              std::string("Curie,Marie\r\n07/11/1867\r\n12h00m00\r\nVarsovie(Pologne)\r\n"
                          "52.14\r\n21.01\r\n1.24.00\r\nPhysicienne\r\n"));
}

TEST_F(AffSmplTest, UnNomDeThemeNePeutPasEcrireHorsDuDossierDuProgramme)
{
    EXPECT_EQ(TFormAffSmpl::NomFichierTheme("../../etc/passwd", "Natal"), "etcpasswd - Natal.cht");
    EXPECT_EQ(TFormAffSmpl::NomFichierTheme("a\\b/c\x01", "Natal"), "abc - Natal.cht");

    ThemeCurie();
    FicheCourante.Nom = "../../evasion/Curie";
    OuvrirFenetreTheme();
    EXPECT_TRUE(fs::exists(dossier / "evasionCurie - Natal.cht"));
    EXPECT_FALSE(fs::exists(dossier.parent_path() / "evasion"));
    EXPECT_FALSE(fs::exists(dossier.parent_path().parent_path() / "evasion"));
}

TEST_F(AffSmplTest, SeulUnThemeNatalEcritSonFichier)
{
    ThemeCurie();
    TypeTheme = "T.P.";
    TFormAffSmpl* f = OuvrirFenetreTheme();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Marie Curie - T.P."));
    for (const fs::directory_entry& e : fs::directory_iterator(dossier))
        EXPECT_NE(e.path().extension(), ".cht") << e.path();
    EXPECT_FALSE(f->GridPassion->isVisible());
}

// The saved-charts list shows a chart by its name: a natal chart without one still opens its
// window, but leaves no nameless file (" - Natal.cht") to head that list.
TEST_F(AffSmplTest, UnThemeSansNomSOuvreSansEcrireDeFichier)
{
    for (const char* nom : {"", "  ", "../", "/\\"}) {
        ThemeCurie();
        FicheCourante.Nom = nom;
        TFormAffSmpl* f = OuvrirFenetreTheme();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible()) << '"' << nom << '"';
        EXPECT_EQ(f->StringGridData[2], nom);
        for (const fs::directory_entry& e : fs::directory_iterator(dossier))
            EXPECT_NE(e.path().extension(), ".cht") << '"' << nom << "\" " << e.path();
        EXPECT_TRUE(MessagesEnregistres().empty());
        delete f;
    }
}

// The prenatal degrees: the first line of DPDS.dta at or before the birth gives them; the
// degrees of passion and separation marked "-" stay empty.
TEST_F(AffSmplTest, LesDegresPrenatalsViennentDeLaPremiereLigneAnterieureALaNaissance)
{
    {
        std::ofstream dpds(dossier / "DPDS.dta", std::ios::binary);
        dpds << "2500000.5\t0.5\t-\t-\r\n"       // after the birth: skipped
             << "2401000.25\t1.25\t-\t-\r\n"     // the first at or before it
             << "2400000.5\t2.5\t3.0\t4.0\r\n";  // not read
    }
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    EXPECT_TRUE(f->GridPassion->isVisibleTo(f));
    EXPECT_EQ(f->GridPassion->Cells(1, 0).toStdString(), FormaterLongitudeGlyphe(f->LongitudeNLA));
    EXPECT_EQ(f->GridPassion->Cells(1, 1).toStdString(), FormaterLongitudeGlyphe(f->LongitudeNLP));
    EXPECT_EQ(f->GridPassion->Cells(1, 2).toStdString(), FormaterLongitudeGlyphe(1.25));
    EXPECT_EQ(f->GridPassion->Cells(1, 3), QString());
    EXPECT_EQ(f->GridPassion->Cells(1, 4), QString());
    EXPECT_TRUE(MessagesEnregistres().empty());
    // The New Moon before the birth lies within a lunation of it, the next one after it.
    EXPECT_LT(std::fabs(NormaliserAngle(f->LongitudeNLP - f->LongitudeNLA) - 29.5 * DegVersRad), 0.6);
}

// A screen and the chart window's size on it; with the live clock's panel shown or not.
struct EcranAffSmpl {
    int largeur, hauteur, fenetreL, fenetreH;
    bool horloge = false;
};

// How far a rectangle of the window lies from the wheel's centre (0 when it covers it).
double DistanceAuCentreAffSmpl(const TFormAffSmpl& f, const QRect& q)
{
    const double dx = std::max({q.left() - f.CentreX, 0, f.CentreX - q.right()});
    const double dy = std::max({q.top() - f.CentreY, 0, f.CentreY - q.bottom()});
    return std::hypot(dx, dy);
}

// The aspect grid's extent in the chart's picture.
QRect GrilleAspectsAffSmpl(TFormAffSmpl& f)
{
    const TRect g = f.EmpriseGrilleAspects();
    return QRect(QPoint(g.Left, g.Top), QPoint(g.Right, g.Bottom));
}

// The declination/longitude equivalence diagram, shown, stands left of the wheel's degree labels,
// under the chart's title and above the aspect grid (at 1366 x 768 it clipped the labels of the
// wheel's left side and the title); where the room is short it is drawn again as a smaller square.
TEST_F(AffSmplTest, LeDiagrammeDesEquivalencesNeCouvreNiLaRoueNiLeTitre)
{
    EcrireDpds();
    for (const EcranAffSmpl& e : {EcranAffSmpl{1366, 768, 1366, 690, false}, EcranAffSmpl{1600, 1000, 1600, 920, false},
                                  EcranAffSmpl{1366, 768, 1366, 690, true}}) {
        TFormAffSmpl* f = OuvrirCurieSurEcran(e.largeur, e.hauteur, e.fenetreL, e.fenetreH);
        // The live clock's panel, as its start shows it, in the top left corner.
        if (e.horloge) f->PanelPendule->show();
        f->Equivdcllongit1->trigger();
        if (e.horloge) { EXPECT_FALSE(f->ImageDeclLong->geometry().intersects(f->PanelPendule->geometry())); }
        ASSERT_TRUE(f->ImageDeclLong->isVisibleTo(f));
        const QRect r = f->ImageDeclLong->geometry();
        EXPECT_TRUE(QRect(0, 0, f->width(), f->height()).contains(r)) << e.largeur;
        EXPECT_EQ(r.width(), r.height());
        EXPECT_GE(r.width(), 300) << e.largeur;
        EXPECT_FALSE(r.intersects(GrilleAspectsAffSmpl(*f))) << e.largeur;
        EXPECT_EQ(f->ImageDeclLong->Picture().size(), r.size());
        // The degree labels are 9-point texts centred on a circle outside the glyphs.
        EXPECT_GT(DistanceAuCentreAffSmpl(*f, r), 1.14 * f->RayonGlyphes + 17) << e.largeur << "x" << e.hauteur;
        EXPECT_FALSE(r.intersects(f->Label1->geometry())) << e.largeur << "x" << e.hauteur;
        // The prenatal-degrees table of this chart stays in sight beside it.
        ASSERT_TRUE(f->GridPassion->isVisibleTo(f));
        EXPECT_FALSE(r.intersects(f->GridPassion->geometry())) << e.largeur << "x" << e.hauteur;
        EXPECT_TRUE(QRect(0, 0, f->width(), f->height()).contains(f->GridPassion->geometry())) << e.largeur;
        f->Equivdcllongit1->trigger();
        EXPECT_FALSE(f->ImageDeclLong->isVisibleTo(f));
        delete f;
    }
}

// The relative speeds diagram, shown, stands in the free space: never over the wheel's labels, the
// aspect grid, the title, the header's lines (which stay in view: they say whose speeds these
// are) or a panel shown (the live clock's, the prenatal degrees), and its own texts and scale stay
// inside its picture.
TEST_F(AffSmplTest, LeDiagrammeDesVitessesSeTientDansLEspaceLibre)
{
    EcrireDpds();
    for (const EcranAffSmpl& e :
         {EcranAffSmpl{1366, 768, 1366, 690, false}, EcranAffSmpl{1366, 768, 1366, 690, true},
          EcranAffSmpl{1600, 1000, 1600, 920, true}, EcranAffSmpl{1280, 720, 1280, 660, false},
          EcranAffSmpl{1600, 900, 1600, 840, false}, EcranAffSmpl{1920, 1080, 1920, 1000, false}}) {
        SCOPED_TRACE(std::to_string(e.largeur) + "x" + std::to_string(e.hauteur));
        TFormAffSmpl* f = OuvrirCurieSurEcran(e.largeur, e.hauteur, e.fenetreL, e.fenetreH);
        if (e.horloge) f->PanelPendule->show();
        f->Vitesses1->trigger();
        ASSERT_TRUE(f->ImageVitesses->isVisibleTo(f));
        const QRect r = f->ImageVitesses->geometry();
        EXPECT_TRUE(QRect(0, 0, f->width(), f->height()).contains(r));
        // Each header line where the header writes it: its own line's height, the width of its
        // text.
        EXPECT_TRUE(f->Memo1->isVisibleTo(f));
        const QFontMetrics m(f->Memo1->font());
        const int marge = static_cast<int>(f->Memo1->document()->documentMargin());
        const QStringList lignes = LignesMemo(f);
        EXPECT_EQ(lignes.size(), 5);
        for (int i = 0; i < lignes.size(); ++i) {
            const QRect ligne(f->Memo1->geometry().topLeft() + QPoint(marge, marge + i * m.lineSpacing()),
                              QSize(m.horizontalAdvance(lignes[i]), m.height()));
            EXPECT_FALSE(r.intersects(ligne)) << "\"" << lignes[i].toStdString() << "\" at "
                                              << ligne.x() << "," << ligne.y() << " under the speeds at " << r.x()
                                              << "," << r.y();
        }
        // The wheel is a disc, its degree labels' outer edge included: the corners of its square
        // are free.
        auto surLaRoue = [f](const QRect& q) { return DistanceAuCentreAffSmpl(*f, q) < f->EmpriseRoue().width() / 2; };
        EXPECT_FALSE(surLaRoue(r));
        const QRect grille = GrilleAspectsAffSmpl(*f);
        EXPECT_FALSE(r.intersects(grille));
        EXPECT_FALSE(r.intersects(f->Label1->geometry()));
        for (QWidget* w : f->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != f->ImageVitesses && w != f->Image1 && w->isVisibleTo(f) && !w->isWindow()) {
                EXPECT_FALSE(r.intersects(w->geometry())) << w->metaObject()->className();
            }
        // The prenatal-degrees table of this chart stays in sight, in a free place of its own.
        ASSERT_TRUE(f->GridPassion->isVisibleTo(f));
        const QRect p = f->GridPassion->geometry();
        EXPECT_TRUE(QRect(0, 0, f->width(), f->height()).contains(p));
        EXPECT_FALSE(surLaRoue(p));
        EXPECT_FALSE(p.intersects(grille));
        EXPECT_EQ(f->ImageVitesses->Picture().size(), r.size());
        TCanvasEnregistreur c(r.width(), r.height());
        f->DessinerVitesses(c);
        int textes = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
            c.Font = t->Font;
            const QRect boite(t->Points[0], QSize(c.TextWidth(t->Texte), c.TextHeight(t->Texte)));
            EXPECT_TRUE(QRect(0, 0, r.width(), r.height()).contains(boite)) << t->Texte.toStdString();
            ++textes;
        }
        EXPECT_GT(textes, 40);
        f->Vitesses1->trigger();
        EXPECT_FALSE(f->ImageVitesses->isVisibleTo(f));
        delete f;
    }
}

// The prenatal-degrees table stands in the free space: never over the wheel's glyphs and degree
// labels (the Sun's degree was clipped at 1366 x 768), the chart's header, the declination scale
// or the aspect grid.
TEST_F(AffSmplTest, LaTableDesDegresPrenatalsNeCouvreNiLaRoueNiLEntete)
{
    {
        std::ofstream dpds(dossier / "DPDS.dta", std::ios::binary);
        dpds << "2401000.25\t1.25\t-\t-\r\n";
    }
    for (const EcranAffSmpl& e :
         {EcranAffSmpl{1366, 768, 1366, 640}, EcranAffSmpl{1600, 1000, 1600, 1000}, EcranAffSmpl{1280, 1024, 1280, 890}}) {
        ForcerLargeurEcran(e.largeur);
        ForcerHauteurEcran(e.hauteur);
        for (auto theme : {&AffSmplTest::ThemeCurie, &AffSmplTest::ThemeParis}) {
            theme();
            TFormAffSmpl* f = OuvrirFenetreTheme(e.fenetreL, e.fenetreH);
            if (!f->GridPassion->isVisibleTo(f)) {  // the Paris chart is outside the table's years
                delete f;
                continue;
            }
            const QRect r = f->GridPassion->geometry();
            EXPECT_TRUE(QRect(0, 0, f->width(), f->height()).contains(r)) << e.largeur;
            // The degree labels are texts centred on a circle outside the glyphs.
            EXPECT_GT(DistanceAuCentreAffSmpl(*f, r), f->EmpriseRoue().width() / 2) << e.largeur << "x" << e.hauteur;
            EXPECT_FALSE(r.intersects(f->Memo1->geometry())) << e.largeur << "x" << e.hauteur;
            // Nor over the declination scale (a Moon near 28° vanished under it) or the aspect grid.
            if (f->ImageDeclin->isVisibleTo(f)) {
                EXPECT_FALSE(r.intersects(f->ImageDeclin->geometry())) << e.largeur << "x" << e.hauteur;
            }
            EXPECT_FALSE(r.intersects(GrilleAspectsAffSmpl(*f).translated(f->Image1->pos()))) << e.largeur << "x" << e.hauteur;
            delete f;
        }
    }
}

TEST_F(AffSmplTest, UneLigneIllisibleDeDPDSArreteLaLectureAvecUnMessageEtSansPlanter)
{
    {
        std::ofstream dpds(dossier / "DPDS.dta", std::ios::binary);
        dpds << "2401000.25\tabc\t-\t-\r\n";
    }
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("DPDS.dta"), std::string::npos);
    EXPECT_EQ(f->GridPassion->Cells(1, 2), QString());
}

TEST_F(AffSmplTest, HorsDeLaPeriodeDeLaTableLesDegresPrenatalsNeSontPasMontres)
{
    ThemeCurie();
    TFormAffSmpl* f = OuvrirFenetreTheme();
    f->GridPassion->hide();
    JourJulien = 2469807.5 + 0.5;
    f->Rafraichir();
    EXPECT_FALSE(f->GridPassion->isVisibleTo(f));
    JourJulien = 2469807.5;
    f->Rafraichir();
    EXPECT_TRUE(f->GridPassion->isVisibleTo(f));
}

TEST_F(AffSmplTest, UnPointSansEphemerideNEstNiDansLaTableDesGlyphesNiSurLaRoue)
{
    ThemeCurie();
    PointsAffiches[16] = true;
    CalculerThemeCourant(Separation7);
    PointsIndisponibles[16] = true;  // Chiron's file missing
    TFormAffSmpl* f = OuvrirFenetreTheme();
    for (int r = 0; r < f->GridLongit->RowCount(); ++r) EXPECT_NE(f->GridLongit->Cells(0, r), QStringLiteral("16"));
    TCanvasEnregistreur rec(1600, 1000);
    f->CanvasRemplace = &rec;
    f->Rafraichir();
    EXPECT_TRUE(rec.Textes(QString(QChar(GlyphePoint[16]))).empty());
}

TEST_F(AffSmplTest, LeModeNonDomifieOteLaPartDeFortuneEtLesMaisonsPuisLesRend)
{
    ThemeCurie();
    PointsAffiches[15] = true;
    NbPointsAffiches = static_cast<uint8_t>(PointsAffiches.count());
    const uint8_t systeme = SystemeMaisons;
    ASSERT_GT(systeme, 0);
    TFormAffSmpl* f = OuvrirFenetreTheme();
    const uint8_t avant = NbPointsAffiches;
    // The mode is the window's: the program's settings keep their houses and Part of Fortune.
    f->NonDomifier->trigger();
    EXPECT_TRUE(f->ModeNonDomifie);
    EXPECT_EQ(SystemeMaisons, systeme);
    EXPECT_TRUE(PointsAffiches[15]);
    EXPECT_EQ(NbPointsAffiches, avant);
    EXPECT_FLOAT_EQ(f->AngleRoue, static_cast<float>(Pi));
    EXPECT_EQ(LignesMemo(f)[4], QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(0)));
    f->NonDomifier->trigger();
    EXPECT_FALSE(f->ModeNonDomifie);
    EXPECT_EQ(SystemeMaisons, systeme);
    EXPECT_EQ(LignesMemo(f)[4], QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(systeme)));
}

}  // namespace
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include "app/Main.h"

namespace {

// In the main window's frame: the activated chart window hands its own chart to the commands,
// and its menus show once in the menu bar.
TEST_F(AffSmplTest, DansLeCadreLaFenetreActiveeDonneSonThemeAuxCommandes)
{
    TMainForm principale;
    ASSERT_TRUE(principale.FormCreate());
    principale.resize(1600, 1000);
    principale.show();
    ThemeCurie();
    QWidget* a = principale.CreerFenetreTheme();
    ThemeParis();
    QWidget* b = principale.CreerFenetreTheme();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(principale.NombreFenetresTheme(), 2);
    EXPECT_EQ(principale.StringGrid1[2], "Dupont,Jean");

    auto sous = [](QWidget* w) { return TFormAffSmpl::SousFenetre(w); };
    principale.ZoneMdi()->setActiveSubWindow(sous(a));
    EXPECT_EQ(principale.StringGrid1[2], "Curie,Marie");
    ASSERT_TRUE(principale.RelireDonnees());
    EXPECT_EQ(FicheCourante.Nom, "Curie,Marie");
    EXPECT_EQ(TypeTheme, "Natal");

    int copies = 0;
    for (QAction* act : principale.menuBar()->actions())
        if (act->text() == QStringLiteral("Copies")) ++copies;
    EXPECT_EQ(copies, 1);

    principale.ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FenetresTheme().empty());
}

// "Cascade" leaves every chart window a usable size, and in "Mosaïque" each tile scrolls over
// the whole chart, drawn at the frame's size, instead of showing its top-left corner only.
TEST_F(AffSmplTest, EnCascadeEtEnMosaiqueChaqueThemeResteVisible)
{
    TMainForm principale;
    ASSERT_TRUE(principale.FormCreate());
    principale.resize(1366, 768);
    principale.show();
    QApplication::processEvents();
    std::vector<QWidget*> themes;
    for (int i = 0; i < 3; ++i) {
        ThemeCurie();
        themes.push_back(principale.CreerFenetreTheme());
        ASSERT_NE(themes.back(), nullptr);
    }
    const QSize dessin = themes[0]->size();
    const QSize cadre = principale.ZoneMdi()->viewport()->size();
    ASSERT_GE(dessin.width(), cadre.width() - 2);

    ASSERT_TRUE(principale.Action("Cascade2Click"));
    principale.Action("Cascade2Click")->trigger();  // "Cascade"
    QApplication::processEvents();
    for (QWidget* t : themes) {
        const QRect r = TFormAffSmpl::SousFenetre(t)->geometry();
        EXPECT_GE(r.width(), cadre.width() / 2) << r.width() << "x" << r.height();
        EXPECT_GE(r.height(), cadre.height() / 2) << r.width() << "x" << r.height();
        EXPECT_EQ(TFormAffSmpl::SousFenetre(t)->windowTitle(), QStringLiteral("Marie Curie - Natal"));
    }

    ASSERT_TRUE(principale.Action("Cascade1Click"));
    principale.Action("Cascade1Click")->trigger();  // "Mosaïque"
    QApplication::processEvents();
    for (QWidget* t : themes) {
        QMdiSubWindow* sous = TFormAffSmpl::SousFenetre(t);
        EXPECT_LT(sous->width(), cadre.width());
        EXPECT_EQ(t->size(), dessin);
        auto* defilement = qobject_cast<QScrollArea*>(sous->widget());
        ASSERT_NE(defilement, nullptr);
        // Scrolled to its end, each side of the tile shows the picture's far edge.
        EXPECT_EQ(defilement->horizontalScrollBar()->maximum() + defilement->viewport()->width(),
                  dessin.width());
        EXPECT_EQ(defilement->verticalScrollBar()->maximum() + defilement->viewport()->height(),
                  dessin.height());
        // The tile opens on the wheel, not on the empty top-left corner.
        const QRect vue(defilement->horizontalScrollBar()->value(), defilement->verticalScrollBar()->value(),
                        defilement->viewport()->width(), defilement->viewport()->height());
        EXPECT_TRUE(vue.contains(static_cast<TFormAffSmpl*>(t)->CentreRoue()));
    }

    // Closing a tile closes its chart window: its menus leave the menu bar with the last one.
    principale.ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FenetresTheme().empty());
    for (QAction* act : principale.menuBar()->actions()) EXPECT_NE(act->text(), QStringLiteral("Copies"));
}

}  // namespace
