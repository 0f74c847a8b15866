// The domitude window: its routines against the library's house positions and fixed-star places
// (swe_house_pos, swe_fixstar2), the parts in mundo, the star pass over a small catalogue written
// for each case, and the printed page on a recording surface.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "app/kstrgrid.h"
#include "core/Domitudes.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "platform/Bureau.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FenetresOuvertes.h"
#include "support/ThemeEssai.h"
#include "techniques/domitudes/Domitude.h"

#include "support/DomitudeBibliotheque.h"
#include "support/InstantsSwetest.h"
#include "support/PageImprimeeEssai.h"
#include "tests/support/EcartAngles.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantLisible.h"

namespace {
const TFicheClient NaissanceDomitude{"Alpha,Anne", "", "01/01/2000", "12h00m00", "Paris", "48.50", "2.20", "0", ""};

class FenetreDomitude : public DossierProgrammeTest {
protected:
    FenetreDomitude() : DossierProgrammeTest("domitude") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        PreparerCalculTheme(NaissanceDomitude);
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<TFormDomitude>();
        DossierProgrammeTest::TearDown();
    }
    // The chart as the opening command leaves it, with its domitudes computed.
    void Calculer(uint8_t systeme = 1)
    {
        SystemeMaisons = systeme;
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        CopierRadix();
        sphere = SphereDomitudeCourante();
        TFormDomitude::CalculerDomitudes(sphere);
    }
    // The library's domitude of a chart point from its right ascension and declination.
    static double DomitudeBibliotheque(int p, char systeme = 'P')
    {
        double x[3] = {AscDroites[p] / DegVersRad, Declinaisons[p] / DegVersRad, 1};
        swe_cotrans(x, x, Obliquite / DegVersRad);
        return DomitudeSwe(AscDroites[12] / DegVersRad, SexaVersDecimal(TexteVersReel(FicheCourante.Lat)),
                           Obliquite / DegVersRad, systeme, x[0], x[1]);
    }
    TSphereDomitude sphere;
    // A star of kind 'N' whose apparent place at the birth is on the equator at domitude d
    // (radians): its place of 2000 is taken back from there through the star routine, which moves
    // it by the nutation and the aberration of the date.
    static std::string Etoile(const std::string& nom, double d, const char* magnitude, char genre = 'N')
    {
        const double alpha = NormaliserAngle(AscDroites[12] + M_PI / 2 + d);
        double a = alpha, delta = 0;
        for (int k = 0; k < 3; ++k) {
            double pa = a, pd = delta;
            PositionEtoileALaDate(TEtoileCatalogue{'N', nom, a, delta, 0, 0, 0}, JourJulien, pa, pd);
            a = NormaliserAngle(a + std::remainder(alpha - pa, 2 * M_PI));
            delta -= pd;
        }
        return std::string(1, genre) + "\t" + nom + "\t\t\t\t\t" + FormatFloat("0.000000000000", a) + "\t0\t" +
               FormatFloat("0.000000000000", delta) + "\t0\t\t\t\t\t" + magnitude;
    }
    // The star marks of the window's page, printed as a user prints it, each as the domitude it
    // stands at about the wheel's centre (the centre of the rings drawn across the page's middle).
    static std::vector<double> MarquesEtoilesPage(TFormDomitude* w)
    {
        TPageImprimeeEssai page;
        w->Imprimer1->trigger();
        QPointF centre(-1, -1);
        for (const TTrace* t : page.papier.DuType(TTypeTrace::Ellipse))
            if (std::abs((t->Boite.Left + t->Boite.Right) / 2 - 2400) <= 2 && centre.x() < 0)
                centre = QPointF((t->Boite.Left + t->Boite.Right) / 2.0, (t->Boite.Top + t->Boite.Bottom) / 2.0);
        std::vector<double> r;
        for (const TTrace* t : page.papier.Textes(CarAnsi(0xBD))) {
            if (t->Font.Name != QString::fromStdString(NomPoliceSymboles)) continue;
            const double dx = t->Points[0].x() - centre.x(), dy = centre.y() - t->Points[0].y();
            r.push_back(NormaliserAngle(std::atan2(dy, dx) - M_PI));
        }
        return r;
    }
    std::vector<int> Lignes(TKStringGrid* g, const QString& nom)
    {
        std::vector<int> r;
        for (int row = 0; row < g->RowCount(); ++row)
            if (g->Cells(1, row) == nom) r.push_back(row);
        return r;
    }
};

TEST_F(FenetreDomitude, FictitiousDomitudeFollowsTheChosenDivisionLikeTheLibrary)
{
    std::mt19937 aleas(45);
    std::uniform_real_distribution<double> tour(0, 360), latitude(-60, 60);
    const double eps = 23.4392911;
    const struct { uint8_t methode; char systeme; } methodes[] = {{1, 'P'}, {2, 'R'}, {3, 'C'}};
    for (int essai = 0; essai < 20000; ++essai) {
        AscDroites[12] = static_cast<float>(tour(aleas) * DegVersRad);
        const double phi = latitude(aleas), lambda = tour(aleas);
        for (const auto& m : methodes) {
            const TSphereDomitude s = SphereDomitude(phi * DegVersRad, eps * DegVersRad, m.methode);
            const double D = TFormDomitude::GetDomitudeFictive(s, lambda * DegVersRad) / DegVersRad;
            ASSERT_NEAR(Ecart(D, DomitudeSwe(AscDroites[12] / DegVersRad, phi, eps, m.systeme, lambda, 0)), 0, 1e-6)
                << m.systeme << " phi " << phi << " lambda " << lambda;
        }
    }
}

TEST_F(FenetreDomitude, OpensInPlacidusWithHourDistancesAndLeavesTheDisplayAsFoundOnClosing)
{
    Calculer(6);  // Koch houses: the window still shows the semi-arc division
    PointsAffiches.reset();
    PointsAffiches.set(1);
    NbPointsAffiches = 1;
    auto* w = CreerFenetrePretee<TFormDomitude>();
    {
        TPageImprimeeEssai page;
        w->Imprimer1->trigger();
        EXPECT_EQ(page.papier.Textes(QStringLiteral("Domification : Placidus")).size(), 1u);
    }
    // The obliquity of the chart's instant, the library's.
    EXPECT_NEAR(SphereDomitudeCourante().Obliquite, ObliquiteVraie(JourJulien), 1e-12);
    EXPECT_TRUE(RoueDomitudes);
    EXPECT_EQ(NbPointsAffiches, 16);
    for (int p = 1; p <= 10; ++p) EXPECT_NEAR(Ecart(Positions[p][7] / DegVersRad, DomitudeBibliotheque(p)), 0, 1e-4) << p;
    // The hour distances of the domitudes the window placed.
    const std::array<float, 23> dh = TFormDomitude::CalculerDistancesHoraires();
    EXPECT_EQ(FormatFloat("0.00", dh[11]), "6.00");
    EXPECT_EQ(dh[22], dh[13]);
    EXPECT_NEAR(NormaliserAngle(Positions[22][7] - Positions[13][7]), M_PI, 1e-12);
    for (int p = 1; p <= 10; ++p) EXPECT_NEAR(dh[p], DistanceHoraireDomitude(DomitudeBibliotheque(p)), 1e-4) << p;
    w->close();
    Purger();
    EXPECT_FALSE(RoueDomitudes);
    EXPECT_EQ(NbPointsAffiches, 1);
    EXPECT_TRUE(PointsAffiches.test(1));
    EXPECT_FALSE(PointsAffiches.test(2));
}

// "Choix Domitude" offers the three divisions, Placidus checked; the one the user picks and
// confirms places the chart's bodies where the library's houses of that division put them.
TEST_F(FenetreDomitude, TheChosenDivisionPlacesTheBodiesLikeTheLibrary)
{
    Calculer();
    auto* w = CreerFenetrePretee<TFormDomitude>();
    EXPECT_FALSE(w->PanelChoixDomitude->isVisible());
    w->Domitude1->trigger();
    ASSERT_TRUE(w->PanelChoixDomitude->isVisible());
    const auto boutons = w->RadioGroupDomitude->buttons();
    ASSERT_EQ(boutons.size(), 3);
    EXPECT_TRUE(w->RadioGroupDomitude->checkedButton()->text() == QStringLiteral("Placidus"));
    const struct { const char* nom; uint8_t methode; char systeme; } divisions[] = {
        {"Regiomontanus", 2, 'R'}, {"Campanus", 3, 'C'}, {"Placidus", 1, 'P'}};
    for (const auto& d : divisions) {
        SCOPED_TRACE(d.nom);
        w->Domitude1->trigger();
        for (QAbstractButton* b : boutons)
            if (b->text() == QString::fromLatin1(d.nom)) b->click();
        w->BtnChoixDomitude->click();
        EXPECT_FALSE(w->PanelChoixDomitude->isVisible());
        {
            TPageImprimeeEssai page;
            w->Imprimer1->trigger();
            EXPECT_EQ(page.papier.Textes(QStringLiteral("Domification : ") + QString::fromUtf8(NomsSystemesMaisons[d.methode]))
                          .size(),
                      1u);
        }
        for (int p = 1; p <= 10; ++p)
            EXPECT_NEAR(Ecart(Positions[p][7] / DegVersRad, DomitudeBibliotheque(p, d.systeme)), 0, 1e-4) << p;
    }
}

TEST_F(FenetreDomitude, PartsInMundoComeFromTheMundanePlacesOfTheLibrary)
{
    Calculer();
    std::array<float, 12> ascensions{};
    const auto parts = TFormDomitude::CalculerPartsInMundo(sphere, &ascensions);
    ASSERT_EQ(parts.size(), 20u);
    // A point's mundane ascension is the right ascension of the equator point in the same place.
    const double ramc = AscDroites[12] / DegVersRad;
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(Ecart(ascensions[p] / DegVersRad, ramc + 90 + DomitudeBibliotheque(p)), 0, 2e-3) << p;
    EXPECT_EQ(parts[0].Nom, "Tychê");
    EXPECT_NEAR(Ecart(parts[0].Domitude / DegVersRad, DomitudeBibliotheque(2) - DomitudeBibliotheque(1)), 0, 2e-3);
    EXPECT_EQ(Positions[15][7], static_cast<float>(parts[0].Domitude));

    // The Father part: Jupiter - Mars when Saturn is within 17' to 8.5° of the Sun, else Saturn - Sun.
    // The Sun at 0° Aries, so that the separation is exactly the one named.
    Positions[1][6] = 0;
    const double s = NormaliserAngle(Positions[1][6] - Positions[11][6]) < M_PI ? -1 : 1;
    struct Cas { double ecart; bool jupiterMars; };
    for (const Cas& c : {Cas{1, true}, Cas{10.0 / 60, false}, Cas{17.0 / 60, true}, Cas{8.5, true}, Cas{9, false}}) {
        Positions[7][6] = c.ecart * DegVersRad;
        const auto p = TFormDomitude::CalculerPartsInMundo(sphere, &ascensions);
        auto X = [&](int q) -> double { return ascensions[q]; };
        const double attendu = c.jupiterMars ? X(6) - X(5) : s * X(7) - s * X(1);
        EXPECT_EQ(p[9].Nom, "Père");
        EXPECT_NEAR(Ecart(p[9].Domitude / DegVersRad, attendu / DegVersRad), 0, 1e-9) << c.ecart;
    }
}

TEST_F(FenetreDomitude, StarPassListsConjunctionsWithinTheOrbAndMarksTheBrightOnes)
{
    Calculer();
    const double soleil = Positions[1][7], lune = Positions[2][7], asc = Positions[11][7], mc = Positions[12][7];
    std::vector<std::string> l = {
        Etoile("Limite", soleil + 1.0026 * DegVersRad, "2.00"),
        Etoile("Dehors", soleil - 1.0028 * DegVersRad, "1.00"),
        Etoile("Faible", lune + 0.5 * DegVersRad, "2.01"),
        Etoile("Couchante", asc + M_PI, "3.00"),
        Etoile("Nadir", mc - M_PI + 0.2 * DegVersRad, "3.00"),
        Etoile("LuneNoire", Positions[14][7], "1.00"),
        Etoile("Inconnue", soleil, "1.00", 'X'),
        Etoile("Amas", lune - 0.5 * DegVersRad, ""),  // no magnitude: none shown, no marker
    };
    for (int k = 0; k < 21; ++k) l.push_back(Etoile("Zenith" + std::to_string(k), mc, "1.50"));
    Ecrire("EtFixFull.cat", l);
    auto* w = CreerFenetrePretee<TFormDomitude>();
    TKStringGrid* g = w->NewGrid;
    EXPECT_FALSE(g->isVisible());
    const QString A = QStringLiteral("A m");
    auto P = [&](const char* nom) {
        QStringList r;
        for (int row : Lignes(g, QString::fromUtf8(nom))) r << g->Cells(0, row);
        return r;
    };
    EXPECT_TRUE(P("Limite").contains(A));
    EXPECT_FALSE(P("Dehors").contains(A));
    EXPECT_TRUE(P("Faible").contains(QStringLiteral("B m")));
    EXPECT_EQ(P("Couchante"), QStringList{QStringLiteral("K u")});
    EXPECT_EQ(P("Nadir"), QStringList{QStringLiteral("L u")});
    EXPECT_FALSE(P("LuneNoire").contains(QStringLiteral("N m")));
    EXPECT_TRUE(P("Inconnue").isEmpty());
    const std::vector<int> nadir = Lignes(g, QStringLiteral("Nadir"));
    ASSERT_EQ(nadir.size(), 1u);
    EXPECT_EQ(g->Cells(2, nadir[0]).toStdString(), FormaterDegresMinutes(90 + 0.00027));
    EXPECT_EQ(g->Cells(4, nadir[0]), QStringLiteral("3.00"));
    const std::vector<int> amas = Lignes(g, QStringLiteral("Amas"));
    ASSERT_EQ(amas.size(), 1u);
    EXPECT_EQ(g->Cells(4, amas[0]), QString());
    // Every bright conjunction is listed; only the first twenty get a marker.
    int zenith = 0;
    for (int row = 0; row < g->RowCount(); ++row)
        if (g->Cells(1, row).startsWith(QStringLiteral("Zenith")) && g->Cells(0, row) == QStringLiteral("L m")) ++zenith;
    EXPECT_EQ(zenith, 21);
    // The page's star marks: beside the Sun and the MC, the bright stars' bodies, none beside
    // the Moon, whose star is faint.
    const std::vector<double> marques = MarquesEtoilesPage(w);
    const auto pres = [&](double domitude) {
        return std::count_if(marques.begin(), marques.end(), [&](double m) { return SeparationRadians(m, domitude) < 10 * DegVersRad; });
    };
    EXPECT_GE(pres(soleil), 1);
    EXPECT_GE(pres(mc), 1);
    EXPECT_EQ(pres(lune), 0);
    w->Etoilesfixes1->trigger();
    EXPECT_TRUE(g->isVisibleTo(w));
}

TEST_F(FenetreDomitude, MissingCatalogueIsNamedAndLeavesTheWheelWithAnEmptyList)
{
    Calculer();
    std::filesystem::remove(dossier / "EtFixFull.cat");
    auto* w = CreerFenetrePretee<TFormDomitude>();
    EXPECT_EQ(w->NewGrid->RowCount(), 0);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("EtFixFull.cat"), std::string::npos);
    EXPECT_GT(w->R, 0);
}

TEST_F(FenetreDomitude, ShippedCatalogueHoldsSpicaAtTheLibrarysJ2000Place)
{
    std::ifstream f(dossier / "EtFixFull.cat", std::ios::binary);
    std::string ligne;
    std::optional<TEtoileCatalogue> spica, centre;
    int dabih = 0;
    while (std::getline(f, ligne)) {
        if (ligne.rfind("E\tSpica\t", 0) == 0) spica = LireLigneCatalogue(ligne);
        if (ligne.rfind("E\tGalactic Center\t", 0) == 0) centre = LireLigneCatalogue(ligne);
        if (ligne.rfind("E\tDabih\t", 0) == 0) ++dabih;
    }
    ASSERT_TRUE(spica.has_value());
    // One line a star, however many designations the source gives it; no magnitude for an object
    // that has none.
    EXPECT_EQ(dabih, 1);
    ASSERT_TRUE(centre.has_value());
    EXPECT_TRUE(std::isnan(centre->Magnitude));
    const double alpha = spica->Alpha, delta = spica->Delta;
    char etoile[SE_MAX_STNAME * 2 + 1] = "Spica", erreur[256];
    double x[6];
    const int32 drapeaux = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_ICRS | SEFLG_NONUT |
                           SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_BARYCTR;
    ASSERT_GE(swe_fixstar2(etoile, 2451545.0, drapeaux, x, erreur), 0) << erreur;
    EXPECT_NEAR(Ecart(alpha / DegVersRad, x[0]) * 3600, 0, 0.01);
    EXPECT_NEAR((delta / DegVersRad - x[1]) * 3600, 0, 0.01);
    EXPECT_DOUBLE_EQ(spica->Magnitude, 0.97);
}

// The star pass takes each catalogue star at its apparent place at the chart's moment, the
// library's to under an arc second, in any era: swetest at 3000 BC, at Rome in 1620 and in 2100.
TEST_F(FenetreDomitude, StarPassPlacesAreTheLibrarysInEveryEra)
{
    std::ifstream f(dossier / "EtFixFull.cat", std::ios::binary);
    std::map<std::string, TEtoileCatalogue> lues;
    for (std::string ligne; std::getline(f, ligne);) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        for (const char* nom : {"Spica", "Aldebaran", "Sirius", "Rigil Kentaurus", "Polaris"})
            if (ligne.rfind(std::string("E\t") + nom + "\t", 0) == 0) lues[nom] = *LireLigneCatalogue(ligne);
    }
    ASSERT_EQ(lues.size(), 5u);
    const double instants[3] = {625673.8, DateVersJd(10, 8, 1620, 11), DateVersJd(1, 1, 2100, 0)};
    for (const auto& [nom, etoile] : lues)
        for (double jd : instants) {
            const auto s = swetest::Executer("-pf '-xf" + nom + "' -fad " + swetest::JourUT(jd), false);
            ASSERT_EQ(s.size(), 1u) << nom;
            double alpha = 0, delta = 0;
            ASSERT_TRUE(PositionEtoileALaDate(etoile, jd, alpha, delta)) << nom;
            EXPECT_LT(swetest::EcartSecondesArc(alpha / DegVersRad, s[0][0]) * std::cos(delta), 1.0) << nom << " at " << InstantLisible(jd);
            EXPECT_LT(std::fabs(delta / DegVersRad - s[0][1]) * 3600, 1.0) << nom << " at " << InstantLisible(jd);
        }
}

TEST_F(FenetreDomitude, PageHasTheWheelTheAspectGridThePartsAndTheBrightStarsOnly)
{
    QTemporaryDir sortie;
    qputenv("VESPRA_PRINT_PDF", sortie.filePath("page.pdf").toUtf8());
    for (bool brillantes : {true, false}) {
        Calculer();
        Ecrire("EtFixFull.cat", {Etoile("Brillante", Positions[1][7], brillantes ? "1.00" : "4.00")});
        auto* w = CreerFenetrePretee<TFormDomitude>();
        TCanvasEnregistreur papier(4800, 6800);
        papier.Imprimante = true;
        Printer().RemplacerCanvas(&papier);
        w->Imprimer1->trigger();
        Printer().RemplacerCanvas(nullptr);
        EXPECT_EQ(Printer().Orientation(), poPortrait);
        EXPECT_EQ(papier.Textes(QStringLiteral("Aspects in mundo")).size(), 1u);
        EXPECT_EQ(papier.Textes(QStringLiteral("Domitudes et degrés de passage des parts in mundo")).size(), 1u);
        for (const char* nom : {"Tychê", "Père", "Mère", "Pièges"})
            EXPECT_EQ(papier.Textes(QString::fromUtf8(nom)).size(), 1u) << nom;
        EXPECT_TRUE(papier.Textes(QStringLiteral("DH")).empty());
        EXPECT_EQ(papier.Textes(QStringLiteral("Conjonctions aux étoiles fixes (Magn. <= 2)")).size(), 1u);
        EXPECT_EQ(papier.Textes(QStringLiteral("Brillante")).size(), brillantes ? 1u : 0u);
        w->close();
        Purger();
    }
    qunsetenv("VESPRA_PRINT_PDF");
}

// The parts in mundo open beside the star list, not over it, on a laptop's desktop and on a
// large one, and come back to their place when the list is hidden; they lie on the picture.
TEST_F(FenetreDomitude, PartsInMundoOpenBesideTheStarList)
{
    Calculer(1);
    for (const QRect& zone : {QRect(0, 0, 1366, 728), QRect(0, 0, 1920, 1040)}) {
        ForcerZoneBureau(zone);
        auto* w = CreerFenetrePretee<TFormDomitude>();
        w->Etoilesfixes1->trigger();
        w->Partsinmundo1->trigger();
        ASSERT_TRUE(w->NewGrid->isVisibleTo(w) && w->GridParts->isVisibleTo(w));
        QWidget* image = w->GridParts->parentWidget();
        EXPECT_FALSE(w->GridParts->geometry().intersects(w->NewGrid->geometry())) << zone.width();
        EXPECT_TRUE(image->rect().contains(w->GridParts->geometry())) << zone.width();
        w->Etoilesfixes1->trigger();
        EXPECT_EQ(w->GridParts->x(), 1);
        w->close();
        Purger();
    }
    ForcerZoneBureau(QRect());
}

}  // namespace
