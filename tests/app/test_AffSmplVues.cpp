// The chart window's tables and subdivisions against values worked out by hand from swetest's
// Ascendant and obliquity and from the published terms: rising times, dwads, the directed
// Ascendant's term ingresses, the derived houses, the speeds diagram and the rings.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FenetreThemeEssai.h"
#include "app/AffSmpl.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"

namespace fs = std::filesystem;

namespace {
double ObliquiteSwetest(double jdUT)
{
    char jd[32];
    std::snprintf(jd, sizeof jd, "%.6f", jdUT);
    const std::string commande = std::string("swetest -bj") + jd + " -ut -pe '-edir" + swetest::DossierEphe() +
                                 "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    char ligne[512];
    double valeur = NAN;
    while (f && fgets(ligne, sizeof ligne, f)) {
        int d = 0, m = 0;
        double s = 0;
        if (std::sscanf(ligne, "Epsilon (t/m) %d°%d'%lf", &d, &m, &s) == 3) valeur = d + m / 60.0 + s / 3600;
    }
    if (f) pclose(f);
    return valeur;
}

class AffSmplVues : public FenetreThemeEssai {
protected:
    AffSmplVues() : FenetreThemeEssai("affsmplvues") {}

    static void Theme(const std::string& date, const std::string& heure, const std::string& lat,
                      const std::string& lon, const std::string& fuseau)
    {
        FicheCourante = TFicheClient{"Essai,Vues", "essaivues", date, heure, "Lieu", lat, lon, fuseau, ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    }

    // The chart window's menu item `texte` chosen, as the user does.
    static void Choisir(TFormAffSmpl* f, const char* texte)
    {
        ASSERT_TRUE(ChoisirCommandeFenetre(f, QString::fromUtf8(texte))) << texte;
    }
};

TEST_F(AffSmplVues, RisingTimesOfTheSignPairs)
{
    // 45°00' N in 2024, true obliquity 23.438°: the rising times of Aries/Pisces .. Virgo/Libra
    // by the oblique ascensions of the sign ends.
    Theme("01/06/2024", "12h00m00", "45.00", "5.00", "0.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    EXPECT_NEAR(ObliquiteDegres, 23.438, 0.001);
    const char* paires[6] = {"a l", "b k", "c j", "d i", "e h", "f g"};
    const double attendus[6] = {16.20, 20.09, 28.02, 36.35, 39.73, 39.62};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->GridAscensions->Cells(0, i).toStdString(), paires[i]);
        EXPECT_NEAR(f->GridAscensions->Cells(1, i).toDouble(), attendus[i], 0.011) << i;
    }
    // Half the zodiac rises in half a day of sidereal time, at any latitude.
    for (const char* lat : {"0.30", "-33.55", "60.10", "45.00"}) {
        FicheCourante.Lat = lat;
        f->Rafraichir();
        double somme = 0;
        for (int i = 0; i < 6; ++i) somme += f->GridAscensions->Cells(1, i).toDouble();
        EXPECT_NEAR(somme, 180.0, 0.03) << lat;
    }
}

// Beyond the polar circles some signs never rise: their oblique ascension does not exist. The
// rising-time cells it would give stay empty (never "nan"), the others keep their values, and the
// term ingresses list only boundaries the directed Ascendant really reaches, each dated inside
// the 90 years after birth (never a date clamped to the ephemeris' end).
TEST_F(AffSmplVues, PolarChartsShowNoNanAndNoClampedDate)
{
    struct Cas {
        const char* lat;
        int vides;  // rising-time cells without a value
    };
    const Cas cas[] = {{"70.00", 4}, {"-70.00", 4}, {"89.54", 6}, {"-89.54", 6}, {"66.00", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lat);
        Theme("15/03/1980", "14h30m00", c.lat, "20.00", "1.00.00");
        TFormAffSmpl* f = OuvrirFenetreTheme();
        int vides = 0;
        for (int i = 0; i < 6; ++i) {
            const QString t = f->GridAscensions->Cells(1, i);
            EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive)) << i;
            if (t.isEmpty()) ++vides;
            else EXPECT_GT(t.toDouble(), 0) << i;
        }
        EXPECT_EQ(vides, c.vides);
        TKStringGrid* g = f->NewGrid;
        ASSERT_GE(g->RowCount(), 1);
        for (int r = 1; r < g->RowCount(); ++r) {
            SCOPED_TRACE(r);
            for (int col = 0; col <= 4; ++col) EXPECT_FALSE(g->Cells(col, r).contains("nan", Qt::CaseInsensitive));
            const double jd = g->Cells(4, r).toDouble();
            EXPECT_GE(jd, JourJulien);
            EXPECT_LE(jd, JourJulien + 365.242 * 90 + 1e-3);
            EXPECT_FALSE(g->Cells(2, r).contains("-5400"));
        }
        f->close();
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AffSmplVues, DwadsAndDecansBySign)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    struct Cas {
        double longitude;
        const char* dwad;
        const char* place;
    };
    const Cas cas[] = {
        {27.5, "ail", "al"},    // Aries: decan of Sagittarius, last dwad (Pisces)
        {40.0, "bff", "be"},    // 10° Taurus: second decan (Virgo), fifth dwad
        {39.99, "bbe", "bd"},   // just before: first decan
        {0.0, "aaa", "aa"},
        {359.0, "lhk", "ll"},   // 29° Pisces: Scorpio decan, twelfth dwad (Aquarius)
        {200.0, "gcc", "gi"},   // 20° Libra: third decan (Gemini), ninth dwad (Gemini)
    };
    // The window draws the chart it takes when it is redrawn.
    for (int i = 0; i < 6; ++i) Positions[i + 1][1] = cas[i].longitude * DegVersRad;
    f->Rafraichir();
    f->CalculerDwads();
    ASSERT_EQ(f->GridDwad->RowCount(), 14);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->GridDwad->Cells(0, i), QString(QChar(65 + i)));
        EXPECT_EQ(f->GridDwad->Cells(1, i).toStdString(), cas[i].dwad) << cas[i].longitude;
        EXPECT_EQ(f->GridDwad->Cells(2, i).toStdString(), cas[i].place) << cas[i].longitude;
    }
}

// The directed Ascendant (one degree of oblique ascension a year) entering the terms, worked out
// from swetest's Ascendant and obliquity with the published Egyptian and Ptolemaic terms.
TEST_F(AffSmplVues, TermIngressesOfTheDirectedAscendant)
{
    // Paris, 15 March 1980 at 14h30 (13h30 UT), 48°52' N 2°20' E.
    const double jdUT = 2444314.0625;
    const double phi = (48 + 52 / 60.0) * DegVersRad;
    const auto maisons = swetest::Executer("-b15.3.1980 -ut13:30 -p -house2.333333,48.866667,P -fPl");
    ASSERT_GE(maisons.size(), 13u);
    const double asc = maisons[12][0] * DegVersRad;
    const double eps = ObliquiteSwetest(jdUT) * DegVersRad;
    ASSERT_FALSE(std::isnan(eps));
    auto ao = [&](double l) {
        double ad = std::atan2(std::sin(l) * std::cos(eps), std::cos(l));
        const double decl = std::asin(std::sin(l) * std::sin(eps));
        return ad - std::asin(std::tan(phi) * std::tan(decl));
    };
    auto norm = [](double x) { return x - 2 * Pi * std::floor(x / (2 * Pi)); };
    // End degree and ruler of each term, and the ruler of the term after it.
    const int egyptiens[60][2] = {
        {6, 6},   {12, 4},  {20, 3},  {25, 5},  {30, 7},  {38, 4},  {44, 3},  {52, 6},  {57, 7},  {60, 5},
        {66, 3},  {72, 6},  {77, 4},  {84, 5},  {90, 7},  {97, 5},  {103, 4}, {109, 3}, {116, 6}, {120, 7},
        {126, 6}, {131, 4}, {138, 7}, {144, 3}, {150, 5}, {157, 3}, {167, 4}, {171, 6}, {178, 5}, {180, 7},
        {186, 7}, {194, 3}, {201, 6}, {208, 4}, {210, 5}, {217, 5}, {221, 4}, {229, 3}, {234, 6}, {240, 7},
        {252, 6}, {257, 4}, {261, 3}, {266, 7}, {270, 5}, {277, 3}, {284, 6}, {292, 4}, {296, 7}, {300, 5},
        {307, 3}, {313, 4}, {320, 6}, {325, 5}, {330, 7}, {342, 4}, {346, 6}, {349, 3}, {358, 5}, {360, 7}};
    struct Ligne {
        double jd;
        int maitre;
    };
    std::vector<Ligne> attendues;
    for (int k = 0; k < 60; ++k) {
        const double l = egyptiens[k][0] * DegVersRad + 0.00005;
        if (norm(l - asc) >= Pi) continue;
        const double age = norm(ao(l) - ao(asc)) / DegVersRad;
        if (age > 90) continue;
        attendues.push_back({jdUT + 365.242 * age, egyptiens[(k + 1) % 60][1]});
    }
    std::sort(attendues.begin(), attendues.end(), [](const Ligne& a, const Ligne& b) { return a.jd < b.jd; });
    ASSERT_GE(attendues.size(), 3u);

    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    TKStringGrid* g = f->NewGrid;
    EXPECT_EQ(g->Columns()[0]->Caption().toStdString(), "Ter.Egypt.");
    ASSERT_EQ(g->RowCount(), static_cast<int>(attendues.size()) + 1);
    // Row 0: the natal Ascendant in its term.
    const double ascDeg = asc / DegVersRad;
    int terme = 0;
    while (egyptiens[terme][0] <= static_cast<int>(ascDeg)) ++terme;
    EXPECT_EQ(g->Cells(0, 0), QString(QChar(64 + egyptiens[terme][1])));
    const int signe = static_cast<int>(ascDeg / 30);
    const double dansSigne = ascDeg - 30 * signe;
    const QString longitude = QString::asprintf("%02d%c%02d", static_cast<int>(dansSigne), 'a' + signe,
                                                static_cast<int>((dansSigne - std::floor(dansSigne)) * 60));
    EXPECT_EQ(g->Cells(1, 0), longitude);
    EXPECT_EQ(g->Cells(2, 0).toStdString(), "15/03/1980");
    EXPECT_EQ(g->Cells(3, 0).toStdString(), "0.0");
    EXPECT_NEAR(g->Cells(4, 0).toDouble(), jdUT, 1e-5);
    for (size_t i = 0; i < attendues.size(); ++i) {
        SCOPED_TRACE(i);
        const int ligne = static_cast<int>(i) + 1;
        EXPECT_EQ(g->Cells(0, ligne), QString(QChar(64 + attendues[i].maitre)));
        EXPECT_NEAR(g->Cells(4, ligne).toDouble(), attendues[i].jd, 1.0);
        EXPECT_EQ(g->Cells(2, ligne).toStdString(), InstantAttendu(g->Cells(4, ligne).toDouble(), "%d/%m/%Y"));
    }

    TermesEgyptiens = false;
    f->IngresEnTermes();
    EXPECT_EQ(g->Columns()[0]->Caption().toStdString(), "Ter.Ptol.");
}

// "Dériver": the houses counted from the chosen one, the Ascendant and the MC moved to its cusp
// and to the cusp three houses back; anything but a house number changes nothing.
TEST_F(AffSmplVues, DerivedHousesFromTheChosenHouse)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    struct Cas {
        const char* saisie;
        int asc, mc;
    };
    for (const Cas& c : {Cas{"4", 4, 1}, Cas{"3", 3, 12}, Cas{"12", 12, 9}, Cas{"1", 1, 10}}) {
        PreparerSaisies({c.saisie});
        Choisir(f, "Dériver");
        EXPECT_EQ(f->MaisonDerivee, std::stoi(c.saisie));
        EXPECT_DOUBLE_EQ(Positions[11][1], Cuspides[c.asc]) << c.saisie;
        EXPECT_DOUBLE_EQ(Positions[12][1], Cuspides[c.mc]) << c.saisie;
    }
    // The wheel numbers house 4 "I" once derived from it.
    PreparerSaisies({"4"});
    Choisir(f, "Dériver");
    TCanvasEnregistreur c(1600, 1000);
    f->DessinerMaisonsDerivees(c, 500, 500, f->MaisonDerivee, 0, 0, 8, 200, 150);
    const auto un = c.Textes(QStringLiteral("I"));
    ASSERT_EQ(un.size(), 1u);
    const double milieu = MiPointAngulaire(Cuspides[5], Cuspides[4]);
    const QPoint centre = un[0]->Points[0];
    EXPECT_NEAR(std::atan2(-(centre.y() + 6 - 500.0), centre.x() + 2 - 500.0), std::remainder(milieu, 2 * Pi), 0.1);

    const double ascAvant = Positions[11][1];
    struct Refus {
        const char* saisie;
        const char* message;
    };
    for (const Refus& r : {Refus{"13", "La maison doit être comprise entre 1 et 12"},
                           Refus{"0", "La maison doit être comprise entre 1 et 12"},
                           Refus{"-2", "La maison doit être comprise entre 1 et 12"},
                           Refus{"x", "'x' n'est pas une valeur entière correcte"}}) {
        EffacerMessagesEnregistres();
        PreparerSaisies({r.saisie});
        Choisir(f, "Dériver");
        // The input box is recorded first, then the refusal.
        ASSERT_EQ(MessagesEnregistres().size(), 2u) << r.saisie;
        EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Information);
        EXPECT_EQ(MessagesEnregistres()[1].texte, r.message);
        EXPECT_EQ(f->MaisonDerivee, 4);
        EXPECT_DOUBLE_EQ(Positions[11][1], ascAvant);
    }
    EffacerMessagesEnregistres();
    PreparerSaisies({});
    Choisir(f, "Dériver");
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(f->MaisonDerivee, 4);
}

// "Dériver" shows the ten planets alone until the settings are read again, at a key pressed in the
// window: the key gives the program back the points it showed, F5 or any other.
TEST_F(AffSmplVues, DerivedChartsPointsComeBackAtAKey)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    const TEnsembleOctets points = PointsAffiches;
    const uint8_t nombre = NbPointsAffiches;
    ASSERT_GT(nombre, 10) << "the fixture shows points beyond the planets";
    for (const Qt::Key touche : {Qt::Key_F5, Qt::Key_Right}) {
        SCOPED_TRACE(touche);
        PreparerSaisies({"4"});
        Choisir(f, "Dériver");
        PreparerSaisies({"6"});
        Choisir(f, "Dériver");
        EXPECT_EQ(NbPointsAffiches, 10);
        QTest::keyClick(f, touche);
        EXPECT_EQ(PointsAffiches, points);
        EXPECT_EQ(NbPointsAffiches, nombre);
    }
}

// The Moon at its mean speed fills 0.857 of its bar's full height and reads "moyenne".
TEST_F(AffSmplVues, SpeedsDiagramScalesEachBarToItsExtremeSpeed)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    struct Cas {
        int point, barre;
        double vitesse, rapport;
        bool haut;
    };
    const Cas cas[] = {
        {2, 1, 13.176831, 13.176831 / 15.381986, true},
        {3, 2, -1.385986, 1.0, false},       // Mercury at its fastest retrograde speed
        {4, 3, 1.258869 / 2, 0.5, true},     // Venus at half its greatest speed
        {6, 5, -0.13657 / 4, 0.25, false},   // Jupiter retrograde
    };
    for (const Cas& c : cas) Positions[c.point][3] = c.vitesse * DegVersRad;
    f->Rafraichir();
    TCanvasEnregistreur canvas(560, 600);
    f->DessinerVitesses(canvas);
    canvas.Font = Police(PoliceSymboles(), 9);
    const int u = static_cast<int>(std::lround(1.1 * canvas.TextWidth("A")));
    const int base = 14 * u;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.point);
        const TTrace* barre = nullptr;
        for (const TTrace* t : canvas.DuType(TTypeTrace::Rectangle))
            if (t->Boite.Left == 2 * u * (c.barre + 2) && t->Boite.Right == t->Boite.Left + u) barre = t;
        ASSERT_NE(barre, nullptr);
        EXPECT_EQ(barre->Brush.Color, c.haut ? 0xFFFF00u : 0xBE7DFFu);
        if (c.haut) {
            EXPECT_EQ(barre->Boite.Bottom, base);
            EXPECT_NEAR((base - barre->Boite.Top) / (10.0 * u), c.rapport, 0.5 / (10 * u) + 1e-9);
        } else {
            EXPECT_EQ(barre->Boite.Top, base);
            EXPECT_NEAR((barre->Boite.Bottom - base) / (10.0 * u), c.rapport, 0.5 / (10 * u) + 1e-9);
        }
    }
    struct Allure {
        double vitesse;
        const char* texte;
    };
    for (const Allure& a : {Allure{13.176831, "moyenne "}, Allure{12.470357, "lente "}, Allure{13.2, "rapide"},
                            Allure{11.7, ""}}) {
        Positions[2][3] = a.vitesse * DegVersRad;
        f->Rafraichir();
        TCanvasEnregistreur c(560, 600);
        f->DessinerVitesses(c);
        EXPECT_EQ(c.Textes(QStringLiteral("Vitesse relative de la Lune : ") + a.texte).size(), 1u) << a.vitesse;
    }
}

// The rings: each term's ruler in the middle of its term, each decan's by the chosen decans.
TEST_F(AffSmplVues, RingsOfTermsAndDecans)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    TCanvasEnregistreur canvas(1600, 1000);
    f->CanvasRemplace = &canvas;
    // The letter nearest a longitude (degrees) among the texts of a font size.
    auto lettre = [&](double longitude, int taille) {
        QString meilleure;
        double ecart = 1e9;
        for (const TTrace* t : canvas.DuType(TTypeTrace::Texte)) {
            if (t->Font.Size != taille || t->Texte.size() != 1) continue;
            const double x = t->Points[0].x() + canvas.TextWidth(t->Texte) / 2.0 - f->CentreX;
            const double y = f->CentreY - (t->Points[0].y() + canvas.TextHeight(t->Texte) / 2.0);
            const double r = std::hypot(x, y);
            if (std::abs(r - std::lround(f->RayonMaisons + 0.7 * (std::lround(1.15 * f->RayonMaisons) - f->RayonMaisons))) > 3)
                continue;
            const double e = std::abs(std::remainder(std::atan2(y, x) - f->AngleRoue - longitude * DegVersRad, 2 * Pi));
            if (e < ecart) {
                ecart = e;
                meilleure = t->Texte;
            }
        }
        return meilleure.toStdString();
    };
    struct Cas {
        bool egyptiens;
        double longitude;
        const char* maitre;
    };
    for (const Cas& c : {Cas{true, 3, "F"}, Cas{true, 9, "D"}, Cas{true, 118, "G"}, Cas{true, 359, "G"},
                         Cas{false, 17.5, "C"}, Cas{false, 10, "D"}, Cas{false, 118.5, "G"}, Cas{false, 335, "D"}}) {
        TermesEgyptiens = c.egyptiens;
        canvas.Effacer();
        Choisir(f, "Termes");
        EXPECT_EQ(lettre(c.longitude, 6), c.maitre) << c.egyptiens << " " << c.longitude;
    }
    // The ring covers the band of the cusps' degrees: they stand beyond it, whole.
    for (const char* anneau : {"Termes", "Décans", "Maisons nodales"}) {
        SCOPED_TRACE(anneau);
        canvas.Effacer();
        Choisir(f, anneau);
        const double exterieur = std::string(anneau) == "Maisons nodales" ? 1.18 : 1.15;
        int cuspides = 0;
        for (const TTrace* t : canvas.DuType(TTypeTrace::Texte)) {
            if (!QRegularExpression(QStringLiteral("^\\d\\d°\\d\\d$")).match(t->Texte).hasMatch()) continue;
            canvas.Font = t->Font;
            const QRectF boite(t->Points[0], QSizeF(canvas.TextWidth(t->Texte), canvas.TextHeight(t->Texte)));
            // The box's nearest point to the centre.
            const double x = std::clamp<double>(f->CentreX, boite.left(), boite.right()) - f->CentreX;
            const double y = std::clamp<double>(f->CentreY, boite.top(), boite.bottom()) - f->CentreY;
            if (std::hypot(x, y) < 1.3 * f->RayonMaisons) {
                ++cuspides;
                EXPECT_GE(std::hypot(x, y), exterieur * f->RayonMaisons) << t->Texte.toStdString();
            }
        }
        EXPECT_GT(cuspides, 0);
    }
    // Alan Leo's decans with the shipped settings: Aries Mars, Sun, Jupiter; Taurus Venus,
    // Mercury, Saturn. The Chaldean faces: Mars, Sun, Venus, then Mercury, Moon, Saturn.
    ASSERT_FALSE(DecansEgyptiens);
    for (bool egyptiens : {false, true}) {
        DecansEgyptiens = egyptiens;
        canvas.Effacer();
        Choisir(f, "Décans");
        const char* attendus = egyptiens ? "EADCBG" : "EAFDCG";
        for (int i = 0; i < 6; ++i) EXPECT_EQ(lettre(10 * i + 5, 8), std::string(1, attendus[i])) << egyptiens << i;
        EXPECT_EQ(f->GridPassion->Cells(0, 5).toStdString(),
                  egyptiens ? "Décans éyptiens" : "Décans selon Alan Leo");
    }
    f->CanvasRemplace = nullptr;
}

// The side views take turns beside the wheel: each toggle shows its view and hides those it
// would cover (the speeds leave the header in view), and hiding it brings back the memo and the
// declination ruler.
TEST_F(AffSmplVues, SideViewsTakeTurns)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = OuvrirFenetreTheme();
    auto vu = [](QWidget* w) { return !w->isHidden(); };
    ASSERT_TRUE(vu(f->ImageDeclin));
    ASSERT_FALSE(vu(f->ImageLongit));

    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(f->ImageDeclin, &clic);
    EXPECT_FALSE(vu(f->ImageDeclin));
    EXPECT_TRUE(vu(f->ImageLongit));
    QCoreApplication::sendEvent(f->ImageLongit, &clic);
    EXPECT_TRUE(vu(f->ImageDeclin));
    EXPECT_FALSE(vu(f->ImageLongit));

    Choisir(f, "Vitesses");
    EXPECT_TRUE(vu(f->ImageVitesses));
    for (QWidget* w : std::initializer_list<QWidget*>{f->ImageDeclin, f->ImageLongit, f->ImageDeclLong})
        EXPECT_FALSE(vu(w));
    // The header stays beside the speeds: it says whose they are.
    EXPECT_TRUE(vu(f->Memo1));
    Choisir(f, "Vitesses");
    EXPECT_FALSE(vu(f->ImageVitesses));
    EXPECT_TRUE(vu(f->Memo1));
    EXPECT_TRUE(vu(f->ImageDeclin));
    // The Black Moon table is filled on tall screens only; an empty one stays hidden.
    EXPECT_FALSE(vu(f->GridLilith) && f->GridLilith->RowCount() == 0);

    Choisir(f, "Directions");
    EXPECT_TRUE(vu(f->NewGrid));
    EXPECT_FALSE(vu(f->ImageDeclin));
    EXPECT_FALSE(vu(f->Memo1));
    EXPECT_FALSE(vu(f->GridLilith));
    Choisir(f, "Directions");
    EXPECT_FALSE(vu(f->NewGrid));
    EXPECT_TRUE(vu(f->Memo1));

    const bool asc = vu(f->GridAscensions);
    Choisir(f, "Asc.");
    EXPECT_NE(vu(f->GridAscensions), asc);

    // A double click on the wheel shows both rulers and takes the equivalence diagram away.
    Choisir(f, "Eq. décl/longit");
    ASSERT_TRUE(vu(f->ImageDeclLong));
    QMouseEvent double_(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f->Image1, &double_);
    EXPECT_FALSE(vu(f->ImageDeclLong));
    EXPECT_TRUE(vu(f->ImageDeclin));
    EXPECT_TRUE(vu(f->ImageLongit));
}

// The equivalence diagram puts a point rising in declination right of the axis and a falling
// one left of it, at its declination on the scale, and leaves the chart as it found it.
TEST_F(AffSmplVues, EquivalenceDiagramSidesFollowTheSenseOfDeclination)
{
    struct Cas {
        const char* date;
        bool soleilMonte;  // the Sun climbs from the December solstice to the June one
    };
    for (const Cas& cas : {Cas{"15/03/1980", true}, Cas{"15/09/1980", false}, Cas{"10/01/2001", true},
                           Cas{"01/08/2001", false}}) {
        SCOPED_TRACE(cas.date);
        Theme(cas.date, "14h30m00", "48.52", "2.20", "1.00.00");
        TFormAffSmpl* f = OuvrirFenetreTheme();
        const double soleil = Positions[1][1], obliquite = Obliquite;
        const float declinaison = Declinaisons[1];
        TCanvasEnregistreur c(630, 630);
        f->DessinerEquivalences(c);
        EXPECT_EQ(Positions[1][1], soleil);
        EXPECT_EQ(Obliquite, obliquite);
        EXPECT_EQ(Declinaisons[1], declinaison);
        const auto glyphes = c.Textes(QStringLiteral("A"));
        const TTrace* glyphe = nullptr;
        for (const TTrace* t : glyphes)
            if (t->Font.Size == 10) glyphe = t;
        ASSERT_NE(glyphe, nullptr);
        EXPECT_EQ(glyphe->Points[0].x() > 315, cas.soleilMonte);
        EXPECT_EQ(c.Textes(QStringLiteral("+30°")).size(), 1u);
        EXPECT_EQ(c.Textes(QStringLiteral("-30°")).size(), 1u);
        delete f;
    }
}

}  // namespace
