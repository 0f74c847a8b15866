// Graphic ephemerides: sampling, the refusals, the indices, the samples against swetest, the
// scratch files, the drawings on the recording surface and the printed page.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <swephexp.h>
#include <unistd.h>

#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/transits/FixtureCurie.h"
#include "support/CopieProgramme.h"
#include "tests/support/ClicsListes.h"
#include "support/InstantsSwetest.h"
#include "techniques/lunaisons/ephem_graph.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {

// Tests the graphic ephemerides at three levels: the functions that sample, index and refuse, the
// drawing functions on a recording canvas, and the window itself up to its printed page. Expected
// positions come from swetest or the Swiss Ephemeris library at the same instants. Window tests go
// through Fenetre, which creates one window at the first call and afterwards only resets its
// choices; after a successful calculation a test gives the command "Autres éphémérides" before
// asking for the next. One scenario runs two copies of the program, driven by short text steps.
class GrapheEphemerides : public FixtureCurie {
protected:
    // The window goes before the base fixture is torn down, since it was created inside that
    // fixture's environment. Deleting a null pointer does nothing when a test never called
    // Fenetre.
    void TearDown() override
    {
        delete fenetre;
        FixtureCurie::TearDown();
    }
    TFormEphemGraph* Fenetre(const char* annee, int duree, int donnees, int indice, std::vector<int> coches)
    {
        if (!fenetre) fenetre = CreerFenetrePretee<TFormEphemGraph>();
        fenetre->EditAnneeDepart->setText(annee);
        // The int arguments are button ids, not values: duration id 0 is ten years and id 2 fifty,
        // data id 1 is declinations, index id 0 is Barbault, 2 Delta and 3 none.
        fenetre->RadioGroupDuree->button(duree)->setChecked(true);
        fenetre->RadioGroupDonnees->button(donnees)->setChecked(true);
        fenetre->RadioGroupIC->button(indice)->setChecked(true);
        CocherSeulement(fenetre->CheckListPlanet, coches);
        return fenetre;
    }
    TFormEphemGraph* fenetre = nullptr;
};

// Builds by hand what the drawing functions read, without a window. Couleurs and Etiquettes run
// parallel to Entrees, so rank k means the same curve in all three. Settings not filled here keep
// their defaults, and a test may change them afterwards.
TDonneesGraphe Donnees(int annee, int duree, std::vector<int> entrees)
{
    TDonneesGraphe d;
    d.Reglages.Annee = annee;
    d.Reglages.Duree = duree;
    d.Reglages.Entrees = entrees;
    d.E = Echantillonnage(annee, duree);
    for (size_t k = 0; k < entrees.size(); ++k) {
        d.Couleurs.push_back(CouleurCourbe(entrees[k], static_cast<int>(k)));
        d.Etiquettes.push_back(EtiquetteEntree(entrees[k]));
    }
    return d;
}

std::vector<const TTrace*> Lignes(const TCanvasEnregistreur& c) { return c.DuType(TTypeTrace::Ligne); }

std::set<std::string> ContenuDossier(const fs::path& dossier)
{
    // A set makes two listings comparable, as directory_iterator gives no fixed order. Names are
    // compared, not contents.
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(dossier)) s.insert(e.path().filename().string());
    return s;
}

TEST_F(GrapheEphemerides, SpansGiveTheirSamples)
{
    struct Cas {
        int duree, echantillons;
        double pas;
    };
    // A span is cut into 200 or 400 equal steps of years of 365.242199 days: ten years give
    // 3652.42199 / 200 = 18.262 days, fifty give 18262.11 / 400 = 45.655. N counts steps, so the
    // samples, which include both ends, are one more.
    for (const Cas& c : {Cas{10, 201, 18.262}, Cas{20, 201, 36.524}, Cas{50, 401, 45.655}, Cas{400, 401, 365.242199}}) {
        const TEchantillonnage e = Echantillonnage(1990, c.duree);
        EXPECT_EQ(e.N + 1, c.echantillons) << c.duree;
        EXPECT_NEAR(e.Pas, c.pas, 0.0005) << c.duree;
        EXPECT_EQ(e.JD0, 2447892.5);  // 1 January 1990, 0 h UT
    }
}

TEST_F(GrapheEphemerides, IndicesSumEveryPair)
{
    EXPECT_FLOAT_EQ(IndiceBarbaultLongitudes({350, 10}), 20);
    // The Ganeau index takes its sign from the order of the bodies: the same 20° arc counts
    // negative from 350° to 10° and positive from 10° to 350°. The Barbault index ignores the
    // order.
    EXPECT_FLOAT_EQ(IndiceGaneau({350, 10}), -20);
    EXPECT_FLOAT_EQ(IndiceGaneau({10, 350}), 20);
    // Three bodies make three pairs: 180 for 0 and 180, 90 for 0 and 90, 90 for 180 and 90,
    // together 360.
    EXPECT_FLOAT_EQ(IndiceBarbaultLongitudes({0, 180, 90}), 360);
    // Six bodies: 15 pairs, whose differences |i - j| add up to 35.
    EXPECT_FLOAT_EQ(IndiceBarbaultDeclinaisons({0, -1, -2, -3, -4, -5}), 35);
    EXPECT_FLOAT_EQ(IndiceBarbaultLongitudes({0, 1, 2, 3, 4, 5}), 35);
    EXPECT_FLOAT_EQ(IndiceBarbaultLongitudes({123}), 0);
}

// Each row fills a fresh TReglagesGraphe and gives the text RefusGraphe must answer, compared
// whole. Several rows stand on either side of one limit: 400 and 200 years, a start in 649 and in
// 650, the Delta index without and with a planet of its own. A changed limit needs both of its
// rows changed.
TEST_F(GrapheEphemerides, ChoicesAreRefusedWithTheirTexts)
{
    struct Cas {
        std::vector<int> entrees;
        int annee, duree;
        bool declinaisons;
        TIndiceCyclique indice;
        std::vector<int> delta;
        const char* refus;
    };
    const auto B = TIndiceCyclique::Barbault, G = TIndiceCyclique::Ganeau, D = TIndiceCyclique::Delta,
               A = TIndiceCyclique::Aucun;
    const char* duree = "Si vous sélectionnez une de ces planètes dans la liste, la durée doit être limitée à 200 ans ";
    const char* chiron = "Si vous sélectionnez Chiron dans la liste, l'année de départ doit être supérieure à 650 ";
    const Cas cas[] = {
        {{0}, 2000, 400, false, A, {}, duree},
        {{0, 1}, 2000, 400, false, B, {}, ""},
        {{0}, 2000, 200, false, A, {}, ""},
        {{5}, 649, 10, false, A, {}, chiron},
        {{5}, 650, 10, false, A, {}, ""},
        {{1, 2}, 2000, 10, true, G, {}, "L'Indice de Ganeau ne se calcule pas pour les déclinaisons !"},
        {{}, 2000, 10, false, A, {}, "Vous devez choisir au moins une planète !"},
        {{0, 1, 2, 3, 4, 5, 6}, 2000, 10, false, A, {}, "Limitez le nombre de planètes à 6 !"},
        {{1}, 2000, 10, false, B, {}, "Un indice cyclique se calcule entre deux planètes au moins : cochez-en une autre !"},
        {{1}, 2000, 10, false, D, {}, "Cochez au moins une planète (de Mars à Pluton) pour l'indice Delta !"},
        {{1}, 2000, 10, false, D, {7}, ""},
    };
    for (const Cas& c : cas) {
        TReglagesGraphe r;
        r.Entrees = c.entrees;
        r.Annee = c.annee;
        r.Duree = c.duree;
        r.Declinaisons = c.declinaisons;
        r.Indice = c.indice;
        r.PlanetesDelta = c.delta;
        EXPECT_EQ(RefusGraphe(r), c.refus) << c.annee << " " << c.duree << " " << c.entrees.size();
    }
}

// Saturn and the library's Chiron at the samples, in longitude and declination, against swetest.
TEST_F(GrapheEphemerides, SamplesAreTheLibrarysPositions)
{
    const TEchantillonnage e = Echantillonnage(1990, 10);
    const auto lon = EchantillonnerEntrees({1, 5}, false, e);
    const auto dec = EchantillonnerEntrees({1, 5}, true, e);
    ASSERT_EQ(lon.size(), 201u);
    for (int a : {0, 77, 200}) {
        const double jd = e.Jour(a);
        // Bodies 6 and D are Saturn and Chiron, and the format ld prints longitude then
        // declination. So s has one row per body, in the order of entries 1 and 5, with longitude
        // in column 0 and declination in column 1.
        const auto s = swetest::Executer(swetest::JourUT(jd) + " -p6D -fld", false);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(lon[a][0], s[0][0], 1e-5) << a;
        EXPECT_NEAR(lon[a][1], s[1][0], 1e-5) << a;
        EXPECT_NEAR(dec[a][0], s[0][1], 1e-5) << a;
        EXPECT_NEAR(dec[a][1], s[1][1], 1e-5) << a;
    }
    EXPECT_TRUE(EntreeDisponible(5));
    EXPECT_TRUE(EntreeDisponible(6));
}

TEST_F(GrapheEphemerides, CalculerKeepsTheSamplesAndTheIndexInItsWindowAndWritesNothing)
{
    // Listed before the window exists, so a file made by its creation would be noticed as well as
    // one made by a calculation.
    const auto avant = ContenuDossier(dossier);
    TFormEphemGraph* f = Fenetre("2000", 0, 0, 0, {1, 2});
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(TextesMessages().empty());
    // The window keeps its samples flat: 201 instants times 2 entries make 402, with the bodies of
    // one instant side by side. The index has one value per instant.
    ASSERT_EQ(f->Echantillons.size(), 402u);
    ASSERT_EQ(f->Indices.size(), 201u);
    const double s = f->Echantillons[0], u = f->Echantillons[1];
    double d = std::fabs(s - u);
    if (d > 180) d = 360 - d;
    EXPECT_NEAR(f->Indices[0], d, 1e-4);
    EXPECT_NEAR(s, swetest::LongitudeUT('6', 2451544.5), 1e-5);

    // Declinations without an index keep the last index; longitudes without one have none. The
    // choices come back by "Autres éphémérides".
    EXPECT_TRUE(ChoisirCommandeFenetre(f, "Autres éphémérides"));
    // Fenetre returns the same window, so f still sees the result. This asks for declinations
    // alone, and the 201 values found afterwards are those left by the first calculation.
    CliquerBoutonVisible(Fenetre("2000", 0, 1, 3, {1, 2})->ButtonCalculer);
    EXPECT_EQ(f->Indices.size(), 201u);
    EXPECT_TRUE(ChoisirCommandeFenetre(f, "Autres éphémérides"));
    CliquerBoutonVisible(Fenetre("2000", 0, 0, 3, {1, 2})->ButtonCalculer);
    EXPECT_TRUE(f->Indices.empty());
    EXPECT_EQ(ContenuDossier(dossier), avant);
}

TEST_F(GrapheEphemerides, BadStartYearsAreRefusedNamingTheField)
{
    for (const char* annee : {"", "2a00", "5390"}) {
        EffacerMessagesEnregistres();
        CliquerBoutonVisible(Fenetre(annee, 5, 0, 3, {1})->ButtonCalculer);
        ASSERT_EQ(TextesMessages().size(), 1u) << annee;
        EXPECT_NE(TextesMessages()[0].find("Année de départ"), std::string::npos) << TextesMessages()[0];
        EXPECT_TRUE(fenetre->Echantillons.empty()) << annee;
        // A refusal leaves the choices in place, which is why the loop can go straight on to the
        // next year without a command.
        EXPECT_TRUE(fenetre->Panel1->isVisibleTo(fenetre));
    }
}

// A body crossing 0° Aries between two samples leaves by one edge and comes back by the other.
TEST_F(GrapheEphemerides, ALongitudeCrossingAriesWrapsRoundTheGraph)
{
    const TDonneesGraphe d = Donnees(2000, 10, {1});
    const TCadreGraphe g{10, 20, 2000, 720};  // 2 pixels a degree, 10 a step
    struct Cas {
        double l1, l2;
        int bord1, bord2;
    };
    // From 359° to 2° the curve runs from y = 20 + 718 = 738 to the bottom edge 740, then from the
    // top edge 20 to 24. From 2° to 358° it goes the other way, 24 to 20, then 740 to 736. bord1
    // and bord2 are the y where it leaves and where it returns.
    for (const Cas& k : {Cas{359, 2, 740, 20}, Cas{2, 358, 20, 740}}) {
        TCanvasEnregistreur c(2200, 900);
        AfficherLongitudes(c, d, g, {k.l1, k.l2});
        std::vector<const TTrace*> courbe;
        for (const TTrace* t : Lignes(c))
            if (t->Pen.Width == 2) courbe.push_back(t);
        ASSERT_EQ(courbe.size(), 2u) << k.l1;
        EXPECT_EQ(courbe[0]->Points[0], QPoint(10, 20 + static_cast<int>(std::lround(k.l1 * 2))));
        EXPECT_EQ(courbe[0]->Points[1].y(), k.bord1);
        EXPECT_EQ(courbe[1]->Points[0].y(), k.bord2);
        EXPECT_EQ(courbe[0]->Points[1].x(), courbe[1]->Points[0].x());
        EXPECT_EQ(courbe[1]->Points[1], QPoint(20, 20 + static_cast<int>(std::lround(k.l2 * 2))));
    }
}

TEST_F(GrapheEphemerides, DeclinationScaleRunsFromNorthAtTheTop)
{
    TDonneesGraphe d = Donnees(2000, 10, {1});
    d.Reglages.Declinaisons = true;
    d.Reglages.Echelle = 140;
    TCanvasEnregistreur c(2200, 900);
    AfficherDeclinaisons(c, d, {10, 20, 2000, 700}, {0, 0});
    std::vector<QString> etiquettes;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (t->Texte.endsWith(QString::fromUtf8("°"))) etiquettes.push_back(t->Texte);
    // From 70° down to -70° by steps of 5° there are 140 / 5 + 1 = 29 labels, and index 14 is 70 -
    // 14 × 5 = 0.
    ASSERT_EQ(etiquettes.size(), 29u);
    EXPECT_EQ(etiquettes.front(), QString::fromUtf8("70°"));
    EXPECT_EQ(etiquettes[14], QString::fromUtf8("0°"));
    EXPECT_EQ(etiquettes.back(), QString::fromUtf8("-70°"));
}

TEST_F(GrapheEphemerides, FiftyYearsDrawFiftyOneLinesEveryFifthSolid)
{
    const TDonneesGraphe d = Donnees(1950, 50, {1});
    TCanvasEnregistreur c(2200, 900);
    DessinerOrdonnees(c, d, 10, 20, 2000, 700, 2000.0f / 400);
    int pleines = 0, pointillees = 0;
    // The conditional picks the counter to increment. Rules 0, 5, 10 and so on to 50 are the 11
    // solid ones, which leaves 40 of the 51.
    for (const TTrace* t : Lignes(c)) (t->Pen.Style == psSolid ? pleines : pointillees) += 1;
    EXPECT_EQ(pleines, 11);
    EXPECT_EQ(pointillees, 40);
    std::vector<QString> annees;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        EXPECT_EQ(t->Font.Orientation, 900);
        annees.push_back(t->Texte);
    }
    ASSERT_EQ(annees.size(), 51u);
    EXPECT_EQ(annees[1], "1951");
    EXPECT_EQ(annees.back(), "2000");
}

TEST_F(GrapheEphemerides, PrintsOneLandscapePageAndAfterDeltaTheLastCoordinates)
{
    CliquerBoutonVisible(Fenetre("2000", 2, 0, 3, {1, 2, 3})->ButtonCalculer);
    ASSERT_TRUE(TextesMessages().empty());
    EXPECT_TRUE(ChoisirCommandeFenetre(fenetre, "Autres éphémérides"));
    // Index id 2 is Delta. It needs a planet from its own list, which Fenetre does not tick, hence
    // the line that follows.
    Fenetre("2000", 2, 0, 2, {1, 2, 3});
    fenetre->CheckListBoxPL->item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(TextesMessages().empty());
    // After Delta the index choice is back to none, and the page printed next carries the
    // longitudes title, from the coordinates of the first calculation.
    EXPECT_EQ(fenetre->RadioGroupIC->checkedId(), 3);
    const fs::path pdf = SortiePdf("graphe.pdf");
    EXPECT_TRUE(ChoisirCommandeFenetre(fenetre, "Imprimer"));
    const QString i = QString::fromStdString(Outil("pdfinfo", pdf));
    EXPECT_TRUE(i.contains(QRegularExpression("Pages: +1\\n"))) << i.toStdString();
    EXPECT_TRUE(i.contains(QRegularExpression("Page size: +842 x 595"))) << i.toStdString();
    const std::string t = Outil("pdftotext", pdf);
    EXPECT_NE(t.find("Longitudes pour la période de 2000 à 2050"), std::string::npos) << t;
}

// The Delta index is the mean absolute declination the library gives; the concentration's total
// motion B is the sum over the ten pairs of Jupiter to Pluto of their annual motions' difference.
TEST_F(GrapheEphemerides, DeltaAndConcentrationComeFromTheLibrarysPlaces)
{
    // These are planet numbers, not rows of the list: 5 and 7 are Mars and Saturn, bodies 4 and 6
    // for swetest, while Saturn is entry 1 in the list.
    const TEchantillonnage e = Echantillonnage(1990, 10);
    const std::vector<double> delta = IndiceDelta({5, 7}, e);
    ASSERT_EQ(delta.size(), 201u);
    for (int a : {0, 150}) {
        const auto s = swetest::Executer(swetest::JourUT(e.Jour(a)) + " -p46 -fd", false);  // Mars and Saturn
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(delta[a], (std::fabs(s[0][0]) + std::fabs(s[1][0])) / 2, 1e-5) << a;
    }

    const TConcentration k = ConcentrationsPlanetaires(1990);
    const auto debut = swetest::Executer(swetest::JourUT(DateVersJd(1, 1, 1990, 0)) + " -p56789 -fl", false);
    const auto fin = swetest::Executer(swetest::JourUT(DateVersJd(1, 1, 1991, 0)) + " -p56789 -fl", false);
    ASSERT_EQ(debut.size(), 5u);
    ASSERT_EQ(fin.size(), 5u);
    double m[5], T = 0;
    // The year's motion, brought back into 0 to 360: from 350° to 20° the difference is -330, and
    // adding 360 gives 30. The addition comes first because fmod keeps the sign of its first
    // operand.
    for (int p = 0; p < 5; ++p) m[p] = std::fmod(fin[p][0] - debut[p][0] + 360, 360);
    // q starts after p, so a pair is counted once: 4 + 3 + 2 + 1 = 10.
    for (int p = 0; p < 5; ++p)
        for (int q = p + 1; q < 5; ++q) T += std::fabs(m[p] - m[q]);
    EXPECT_NEAR(k.B[0], 10 * T / 271.444, 1e-4);
    EXPECT_GE(k.A[0], 0);
    EXPECT_LE(k.A[0], 10);
}

// Minor planets whose ephemeris file is missing cannot be ticked, so no curve stands at 0°.
TEST_F(GrapheEphemerides, EntriesWithoutTheirFileAreDisabled)
{
    Fenetre("2000", 0, 0, 3, {1});
    for (int entree : {0, 4, 5, 6})
        EXPECT_TRUE(fenetre->CheckListPlanet->item(entree)->flags() & Qt::ItemIsEnabled) << entree;
    // Entry 7 is minor planet 28978: enabled exactly when swetest finds its file.
    QProcess swe;
    swe.start("swetest", {"-b1.1.2000", "-ps", "-xs28978", "-fl", "-head",
                          QString::fromStdString("-edir" + swetest::DossierEphe())});
    swe.waitForFinished(20000);
    const bool fichier = !swe.readAll().contains("not found");
    EXPECT_EQ(bool(fenetre->CheckListPlanet->item(7)->flags() & Qt::ItemIsEnabled), fichier);
    EXPECT_TRUE(fenetre->BitBtnAnneeMoins->isVisibleTo(fenetre));
    EXPECT_TRUE(fenetre->SpeedButton1->isVisibleTo(fenetre));
}

// One copy of the program with its graph window: "calculer <year> <entry,...>" computes ten years
// of longitudes without an index (the answer: the messages shown), "imprimer" prints the page on
// a recording surface and answers with its title and a fingerprint of its lines.
std::string EtapeGraphe(const std::string& etape)
{
    // One window per process, kept between steps: "imprimer" prints what an earlier "calculer"
    // left in it, so the order of the steps matters.
    static TFormEphemGraph* f = nullptr;
    if (!f) f = CreerFenetrePretee<TFormEphemGraph>();
    std::stringstream mots(etape);
    std::string verbe;
    mots >> verbe;
    if (verbe == "calculer") {
        std::string annee, entrees;
        mots >> annee >> entrees;
        f->EditAnneeDepart->setText(QString::fromStdString(annee));
        f->RadioGroupDuree->button(0)->setChecked(true);
        f->RadioGroupDonnees->button(0)->setChecked(true);
        f->RadioGroupIC->button(3)->setChecked(true);
        for (int i = 0; i < f->CheckListPlanet->count(); ++i) f->CheckListPlanet->item(i)->setCheckState(Qt::Unchecked);
        std::stringstream liste(entrees);
        // Entries are row numbers of the list, joined by commas without spaces: "2,3" ticks rows 2
        // and 3. A space would end the word read above.
        for (std::string e; std::getline(liste, e, ',');) f->CheckListPlanet->item(std::stoi(e))->setCheckState(Qt::Checked);
        EffacerMessagesEnregistres();
        f->AutresEphemerides->trigger();
        QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
        std::string t;
        for (const MessageAffiche& m : MessagesEnregistres()) t += m.texte + " ";
        return t;
    }
    if (verbe == "imprimer") {
        const fs::path pdf = fs::temp_directory_path() / ("vespra-graphe-" + std::to_string(::getpid()) + ".pdf");
        qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString(pdf.string()));
        TCanvasEnregistreur c(7000, 4900);
        c.Imprimante = true;
        // From here the printer draws on a local object, so the replacement must be withdrawn
        // before this block ends. Otherwise the printer would keep a pointer to a destroyed
        // canvas.
        Printer().RemplacerCanvas(&c);
        f->Imprimer1->trigger();
        Printer().RemplacerCanvas(nullptr);
        fs::remove(pdf);
        std::string titre, points;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if (t->Texte.contains(QString::fromUtf8("période"))) titre += t->Texte.toStdString();
        const auto lignes = c.DuType(TTypeTrace::Ligne);
        for (const TTrace* t : lignes)
            for (const QPoint& p : t->Points) points += std::to_string(p.x()) + "," + std::to_string(p.y()) + " ";
        // The answer is the title, the number of lines, then a hash of their points. std::hash
        // promises equal values for equal texts only within one run of a program, so fingerprints
        // can be compared between answers of the same copy.
        return titre + " ; " + std::to_string(lignes.size()) + " lignes ; " + std::to_string(std::hash<std::string>{}(points));
    }
    return "étape inconnue : " + etape;
}

VESPRA_SCENARIO_COPIE(graphe) { return EtapeGraphe(etape); }

// Two copies of the program on one folder: the second one's graph never reaches the first one's page.
TEST_F(GrapheEphemerides, TwoProgramsOnOneFolderEachPrintTheirOwnCurves)
{
    // Both copies work on the fixture's folder. The second gets another period and other bodies,
    // so graph data shared through that folder would alter the first one's second page, printed
    // without a new calculation.
    TCopieProgramme a("graphe", dossier), b("graphe", dossier);
    ASSERT_EQ(a.Etape("calculer 2000 1"), "");
    const std::string pageA = a.Etape("imprimer");
    EXPECT_NE(pageA.find("Longitudes pour la période de 2000 à 2010 ;"), std::string::npos) << pageA;
    ASSERT_EQ(b.Etape("calculer 1950 2,3"), "");
    const std::string pageB = b.Etape("imprimer");
    EXPECT_NE(pageB.find("Longitudes pour la période de 1950 à 1960 ;"), std::string::npos) << pageB;
    EXPECT_EQ(a.Etape("imprimer"), pageA);
    EXPECT_EQ(a.Terminer(), 0);
    EXPECT_EQ(b.Terminer(), 0);
}

}  // namespace

namespace {
// The ten years from 2000, Jupiter's longitude as the window keeps it, drawn at a pixel a day:
// each point of the curve stands where the library has Jupiter at the instant read on the
// picture's own year rules, and the curve runs to the frame's right side.
TEST_F(GrapheEphemerides, TheCurveStandsOnTheYearRulesAtTheLibrarysPlaces)
{
    TFormEphemGraph* f = Fenetre("2000", 0, 0, 3, {0});
    f->ButtonCalculer->click();
    ASSERT_TRUE(TextesMessages().empty());
    const TCadreGraphe g{10, 20, 3650, 720};  // 2 pixels a degree
    TCanvasEnregistreur c(3900, 900);
    AfficherLongitudes(c, f->Donnees, g, f->Echantillons);
    // The year rules: the solid verticals from the frame's top down past its bottom.
    std::vector<int> regles;
    for (const TTrace* t : Lignes(c))
        if (t->Pen.Style == psSolid && t->Pen.Width == 1 && t->Points[0].x() == t->Points[1].x() &&
            t->Points[0].y() == g.y0 && t->Points[1].y() > g.y0 + g.Hh)
            regles.push_back(t->Points[0].x());
    ASSERT_EQ(regles.size(), 11u);
    // Turns an x into a Julian Day by interpolating between the two rules around it: halfway
    // between the first two is 183 days into the 366 of 2000. k stops at the last interval, so
    // regles[k + 1] exists even for an x on or past the last rule.
    const auto instant = [&](int x) {
        size_t k = 0;
        while (k + 2 < regles.size() && x > regles[k + 1]) ++k;
        const double a = swe_julday(2000 + int(k), 1, 1, 0, SE_GREG_CAL), b = swe_julday(2001 + int(k), 1, 1, 0, SE_GREG_CAL);
        return a + (x - regles[k]) * (b - a) / (regles[k + 1] - regles[k]);
    };
    int points = 0, droite = 0;
    for (const TTrace* t : Lignes(c)) {
        if (t->Pen.Width != 2) continue;
        const QPoint p = t->Points[1];
        droite = std::max(droite, p.x());
        if (p.y() == g.y0 || p.y() == g.y0 + g.Hh) continue;  // a wrap's edge, not a sample
        double x[6];
        char erreur[256];
        swe_calc_ut(instant(p.x()), SE_JUPITER, SEFLG_SWIEPH, x, erreur);
        EXPECT_NEAR(p.y(), g.y0 + 2 * x[0], 1) << p.x();
        ++points;
    }
    // Ten years are 200 steps, and the end point of a step is what gets tested. The bound of 195
    // leaves room for points skipped on an edge, and fails if the width filter lets too few
    // through.
    EXPECT_GE(points, 195);
    EXPECT_EQ(droite, g.x0 + g.L);
}
}  // namespace
