// Every exported computation of the techniques that samples bodies through the chart's shared
// tables leaves the chart as it found it: a window that calls one and then reads its natal chart
// from the tables reads its natal chart. Each computation runs on one test chart; afterwards the
// guard's comparison must be empty, and a few tables are also compared here by their own
// globals, so that a table the guard's list forgets is still seen. The few computations whose
// purpose is to put another chart into the tables (a window then shows it) are listed apart, with
// the reason, and must indeed change them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/FicheClient.h"
#include "core/FonctionCalendrier.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/TablesDirectes.h"
#include "support/ThemeEssai.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/ciel/FenetresCiel.h"
#include "techniques/directions/DirAlca.h"
#include "techniques/directions/DirMiPoints.h"
#include "techniques/directions/DirMundo.h"
#include "techniques/directions/FenetresDirections.h"
#include "techniques/directions/Kundig.h"
#include "techniques/directions/MundoCalc.h"
#include "techniques/directions/MvtDomitude.h"
#include "techniques/directions/NewDirect.h"
#include "techniques/directions/TPDyn3.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/localspace/QuatreThemesCalculs.h"
#include "techniques/localspace/Reloc_plani.h"
#include "techniques/assessment/InterpreLectures.h"
#include "techniques/assessment/MoonHouses.h"
#include "techniques/lunaisons/MooPhase.h"
#include "techniques/lunaisons/ephem_graph.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/PeriodesCalcul.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/points/CosmoCalcul.h"
#include "techniques/points/EtoilesCalculs.h"
#include "techniques/progressions/DataTP.h"
#include "techniques/progressions/DecProg.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/Persona.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/returns/Zoe.h"
#include "techniques/traditional/MedievalCalcul.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/Ephem_Rect.h"
#include "techniques/transits/MOUV12a.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/TRLentes.h"
#include "techniques/transits/Transcla.h"
#include "techniques/transits/Transit.h"
#include "techniques/transits/Translst.h"

namespace {

struct TCalculTheme {
    const char* nom;
    std::function<void()> appel;
};

// A computation whose purpose is to put a chart into the tables, and why; `appel` is empty where
// it needs its window.
struct TCalculVoulu {
    const char* nom;
    const char* raison;
    std::function<void()> appel;
};

// The readings' texts, each key an empty entry: the readings then compute all they would write.
class TSourceVideContrat : public TSourceTextes {
public:
    bool Entrees(const std::string&, const std::string&, TModeEntrees, std::vector<TCorpsEntree>& entrees,
                 std::string*) override
    {
        entrees.clear();
        return true;
    }
    bool Existe(const std::string&) override { return true; }
};

std::string Joindre(const std::vector<std::string>& noms)
{
    std::string s;
    for (const std::string& n : noms) s += (s.empty() ? "" : ", ") + n;
    return s;
}

class ContratTheme : public ::testing::Test {
protected:
    // The test chart as a chart window holds it: computed, its natal copy in column 6 and in
    // CuspidesRadix, the second chart of a synastry beside it.
    void SetUp() override
    {
        PreparerCalculTheme(FicheTestParis2000());
        CalculerThemeCourant(static_cast<float>(8 * Deg));
        CopierRadix();
        FicheSecondTheme = FicheTromso1990();
        for (int i = 1; i <= 12; ++i) CuspidesSecondTheme[i] = CuspidesRadix[i] + 0.5f;
        jdNatal = JourJulien;
        for (int p = 1; p <= 14; ++p) natal[p] = Positions[p][6];
        chart = TEtatTheme::Lire();
    }
    void TearDown() override { ReinitialiserEtat(); }

    double jdNatal = 0;
    double natal[17] = {};
    TEtatTheme chart;
};

TEST_F(ContratTheme, EveryComputationLeavesTheChartAsItFoundIt)
{
    const double jd = jdNatal;
    const double* n = natal;
    std::vector<TLigneProgression> lignesProgression;
    std::vector<TLigneRoute> lignesRoute;
    AgeDebut = 20;
    AgeFin = 21;
    ChoisirDepartRoute(jd + 365.25 * 20, 9);
    for (int p = 1; p <= 13; ++p) {
        ChoisirPointProgresse(p, true);
        PointsNatals[p] = true;
    }
    for (int a = 1; a <= 14; ++a) AspectsChoisis[a] = true;
    TSourceVideContrat textes;
    TOptionsLecture lecture;
    lecture.j0 = jd + 365.25 * 20;
    lecture.texteDate = JdVersDate(lecture.j0);
    lecture.jdNatal = jd;
    const TEtatTheme natalLecture = ThemeNatalLecture(FicheCourante);

    const std::vector<TCalculTheme> calculs = {
        // ciel
        {"EclipsesEtVous", [&] { EclipsesEtVous(2000, 2000, 2.0, RadixCourant()); }},
        {"EclipsesSurRadix", [&] { EclipsesSurRadix(jd, 2.0, RadixCourant()); }},
        {"JoursContraints", [&] { JoursContraints(2000, n[7]); }},
        {"RetoursPhaseLune", [&] { RetoursPhaseLune(2000, n[2] - n[1]); }},
        {"RetoursVenusMars", [&] { RetoursVenusMars(2000, n[5] - n[4]); }},
        {"AjusterHeureStation", [&] { AjusterHeureStation(jd + 30, 3); }},
        {"LignesPhasesVenusMars2004", [&] { LignesPhasesVenusMars2004(); }},
        // directions
        {"LireThemeAlca", [&] { LireThemeAlca(); }},
        {"DirectionsEnAscDroite", [&] {
             TChoixAlca c;
             for (int i = 1; i <= 12; ++i) c.Dirigees[i] = c.Natales[i] = true;
             for (bool& a : c.Aspects) a = true;
             const TThemeAlca t = LireThemeAlca();
             DirectionsEnAscDroite(t, c);
             DirectionsEnAscOblique(t, c);
             DirectionsMixte(t, c);
             IngresEnTermes(t, c, false);
         }},
        {"ArcsSolaires", [&] { ArcsSolaires(0, 30, jd, n[1]); }},
        {"DaterDirectionsArc", [&] {
             std::vector<TDirectionArc> d(1);
             d[0].Arc = 0.3;
             DaterDirectionsArc(d, jd, n[1]);
         }},
        {"ThemeDirMundoCourant", [&] { ThemeDirMundoCourant(); }},
        {"CalculerDirections", [&] {
             TSelectionDirMundo s;
             for (int i = 1; i <= 15; ++i) s.Dirigees[i] = s.Natales[i] = true;
             for (bool& a : s.Aspects) a = true;
             s.FinPlus1 = 31;
             CalculerDirections(ThemeDirMundoCourant(), s);
         }},
        {"DirectionsAutourDeLaDate", [&] {
             bool points[16];
             for (bool& p : points) p = true;
             DirectionsAutourDeLaDate(ThemeDirMundoCourant(), jd + 365.25 * 30, points);
         }},
        {"MouvementSolaireDuJour", [&] { MouvementSolaireDuJour(jd); }},
        {"CalculerRectificationDuzeve", [&] { CalculerRectificationDuzeve(0.1); }},
        {"DatePourPositionSoleil", [&] { DatePourPositionSoleil(n[1] + 0.5, jd + 30); }},
        {"LireThemeDirections", [&] { LireThemeDirections(); }},
        {"CycleMeton", [&] { CycleMeton(LireThemeDirections()); }},
        {"TransitsTPDyn3", [&] { TransitsTPDyn3(jd + 365.25 * 30, 5); }},
        // ephemerides
        {"ChercherConjonctionsEnSigne", [&] { ChercherConjonctionsEnSigne(jd, jd + 60, {0, 1}, {2, 3}, 1); }},
        {"EphemerideRapide", [&] { EphemerideRapide(2000); }},
        {"ChercherStations", [&] { ChercherStations(2000); }},
        {"ChercherIngres", [&] { ChercherIngres(2000); }},
        {"ChercherAspects", [&] { ChercherAspects(2000, 0, {0, 3}); }},
        {"ChercherAspectsLune", [&] { ChercherAspectsLune(2000, 1, false, {0, 3}); }},
        {"ChercherEclipses", [&] { ChercherEclipses(2000); }},
        {"ChercherLunaisons", [&] { ChercherLunaisons(2000); }},
        {"ChercherIngresLunaires", [&] { ChercherIngresLunaires(2000); }},
        {"ChercherMaisonsLunaires", [&] { ChercherMaisonsLunaires(jd); }},
        {"ChercherOccultations", [&] { ChercherOccultations(2000); }},
        {"ChercherPhasesMercure", [&] { ChercherPhasesMercure(2000); }},
        {"AjusterConjToPosition", [&] { AjusterConjToPosition(n[3] + 0.05, jd); }},
        {"ChercherBoucles", [&] { ChercherBoucles(2, jd, 120); }},
        {"ChercherTriplesConjonctions", [&] { ChercherTriplesConjonctions({3, 4, 5}, jd, 60, 0.1); }},
        {"ChercherNouvellesLunesConjointes", [&] { ChercherNouvellesLunesConjointes(jd, 60, 0.1); }},
        // assessment, lunations
        {"ThemeNatalLecture", [&] { ThemeNatalLecture(FicheTromso1990()); }},
        {"LectureNatale", [&] { TComposition c(textes); LectureNatale(c, lecture, natalLecture); }},
        {"LecturePhaseLunaire", [&] { TComposition c(textes); LecturePhaseLunaire(c, natalLecture); }},
        {"LectureAspectsMajeurs", [&] { TComposition c(textes); LectureAspectsMajeurs(c, natalLecture); }},
        {"LectureTransits", [&] { TComposition c(textes); LectureTransits(c, lecture, natalLecture); }},
        {"LectureLuneProgressee", [&] { TComposition c(textes); LectureLuneProgressee(c, lecture, natalLecture); }},
        {"LectureLunaisons", [&] { TComposition c(textes); LectureLunaisons(c, lecture, natalLecture); }},
        {"LectureLuneNoire", [&] { TComposition c(textes); LectureLuneNoire(c, lecture, natalLecture); }},
        {"LectureRevolutionSolaire", [&] {
             TComposition c(textes);
             LectureRevolutionSolaire(c, lecture, natalLecture, natalLecture, lecture.j0);
         }},
        {"NouvelleLuneCadre", [&] { NouvelleLuneCadre(jd, n[1], n[2]); }},
        {"PhasesLunairesAnnee", [&] { PhasesLunairesAnnee(2000); }},
        // periods
        {"ChercherConjonctionArriere", [&] { ChercherConjonctionArriere(6, 7, jd, 800); }},
        {"AjusterHeureArriveeSoleil", [&] { AjusterHeureArriveeSoleil(n[1] + 0.2, jd + 12); }},
        {"RetourLuneUT", [&] { RetourLuneUT(jd + 27, n[2]); }},
        {"RetoursLunairesAnniversaire", [&] { RetoursLunairesAnniversaire(jd + 365.25, n[2]); }},
        // points
        {"RetourSolaireCosmo", [&] { RetourSolaireCosmo(20, jd, n[1]); }},
        {"RetourLunaireCosmo", [&] { RetourLunaireCosmo(jd + 3, n[2]); }},
        {"LongitudeSoleilEphemeride", [&] { LongitudeSoleilEphemeride(jd + 3); }},
        // progressions
        {"CalculerDeclinaisonsProgressees", [&] {
             TSeriesDeclinaisons s;
             s.JourDebut = jd;
             CalculerDeclinaisonsProgressees(s);
         }},
        {"ChercherConjonctionsParalleles", [&] { ChercherConjonctionsParalleles(jd); }},
        {"ChercherEvenementsNodaux", [&] { ChercherEvenementsNodaux(jd); }},
        {"CalculerCourbeNoeud", [&] { CalculerCourbeNoeud(jd); }},
        {"AjusterHeureZero", [&] { AjusterHeureZero(jd + 30, 3); }},
        {"AjusterHeureIngresLune", [&] { AjusterHeureIngresLune(jd + 2, 8); }},
        {"ProgressionsVersNatal", [&] { ProgressionsVersNatal(lignesProgression); }},
        {"StationsProgressees", [&] { StationsProgressees(lignesProgression); }},
        {"ProgressionsVersProgressions", [&] { ProgressionsVersProgressions(lignesProgression); }},
        {"LuneProgressee", [&] { LuneProgressee(lignesProgression); }},
        {"TraiterAscEtMC", [&] { TraiterAscEtMC(lignesProgression); }},
        {"ProgressionsTertiaires", [&] { ProgressionsTertiaires(lignesProgression); }},
        {"CalculerProfections", [&] { CalculerProfections(lignesProgression); }},
        {"PhasesNodales", [&] { PhasesNodales(lignesProgression, 60); }},
        {"PhasesLunairesProgressees", [&] { PhasesLunairesProgressees(); }},
        {"MomentTertiaire", [&] { MomentTertiaire(20, jd, n[2], true); }},
        {"StationsTertiaires", [&] { StationsTertiaires(jd, n); }},
        // returns
        {"AngleHoraire", [&] { AngleHoraire(1, jd, 12, 0.15); }},
        {"SerieJonas", [&] { SerieJonas(n[2] - n[1], 2000); }},
        {"CalculerTrutine", [&] {
             TDonneesTrutine d;
             d.soleil = n[1];
             d.lune = n[2];
             d.ascendant = Cuspides[1];
             d.jourJulien = jd;
             d.latitudeNatale = d.latitudeConception = 48.87 * Deg;
             d.longitudeNatale = d.longitudeConception = 2.33 * Deg;
             CalculerTrutine(d);
         }},
        {"AjusterHeureConjonction", [&] { AjusterHeureConjonction(jd + 20, 2); }},
        {"MomentPersona", [&] { MomentPersona(jd, 4); }},
        {"EcrireMomentsPersona", [&] {
             std::array<double, 9> moments{};
             EcrireMomentsPersona(jd, moments);
         }},
        {"ReCalculJdRevSol", [&] { ReCalculJdRevSol(20, jd); }},
        {"AjusteHeureAspect", [&] { AjusteHeureAspect(1, 2, 1, 1.0, jd + 5); }},
        {"ChercherAspectsFuturs", [&] { ChercherAspectsFuturs(jd); }},
        {"EstimationRetourLune", [&] { EstimationRetourLune(jd + 27); }},
        {"RechercheJourRL", [&] {
             double j = jd + 27;
             RechercheJourRL(j);
         }},
        {"InstantPhaseSoliLunaire", [&] { InstantPhaseSoliLunaire(jd + 5, Pi, 1); }},
        {"CalculerZoe", [&] { CalculerZoe(); }},
        // traditional
        {"CapturerThemeMedieval", [&] { CapturerThemeMedieval(); }},
        // transits
        {"RechercheJourRL (transits)", [&] { RechercheJourRL(jd + 27, n[2]); }},
        {"ChercherRetourMars", [&] {
             double r = 0;
             ChercherRetourMars(jd + 30, n[5], r);
         }},
        {"LunaisonsAnnee", [&] { LunaisonsAnnee(2000); }},
        {"CalculerPositionsHelio", [&] {
             float p[NbPointsHelio + 1];
             CalculerPositionsHelio(jd + 3, p);
         }},
        {"EclipsesPeriode", [&] { EclipsesPeriode(jd, jd + 200); }},
        {"PositionsAnniversaires", [&] { PositionsAnniversaires(jd + 365.25 * 20); }},
        {"DirectionsSolaires", [&] { DirectionsSolaires(lignesRoute); }},
        {"LuneProgressee (route)", [&] { LuneProgressee(lignesRoute); }},
        {"Transits", [&] { Transits(lignesRoute); }},
        {"Stations", [&] { Stations(lignesRoute); }},
        {"EchantillonnerLentes", [&] { EchantillonnerLentes(jd, 30); }},
        {"StationsLentes", [&] { StationsLentes(EchantillonnerLentes(jd, 60), jd); }},
        {"EchantillonsAnnee", [&] { EchantillonsAnnee(2000, {4, 5}); }},
        {"EchantillonsLentes", [&] { EchantillonsLentes(2000); }},
        {"ChercherTransitsExacts", [&] { ChercherTransitsExacts(jd, 30, {6, 7}, {1, 2}, {0, 2}); }},
        {"ChercherIngresSaturne", [&] { ChercherIngresSaturne(jd); }},
    };

    int changees = 0;
    for (const TCalculTheme& c : calculs) {
        chart.Remettre();
        const TTablesDirectes avant = TTablesDirectes::Lire();
        c.appel();
        const std::vector<std::string> ecarts = chart.Ecarts(TEtatTheme::Lire());
        const std::vector<std::string> lues = avant.Ecarts(TTablesDirectes::Lire());
        EXPECT_TRUE(ecarts.empty()) << c.nom << " leaves changed: " << Joindre(ecarts);
        EXPECT_TRUE(lues.empty()) << c.nom << " leaves changed (read directly): " << Joindre(lues);
        if (!ecarts.empty() || !lues.empty()) ++changees;
    }
    EXPECT_EQ(changees, 0) << "of " << calculs.size() << " computations";
}

TEST_F(ContratTheme, TheComputationsMeantToChangeTheChartSaySoAndDoIt)
{
    const double jd = jdNatal;
    AgeRevolution = 20;
    JourJulienNatal = jd;
    const std::vector<TCalculVoulu> voulus = {
        {"OuvrirThemeA", "opens a chart window on the chart it computes, which that window takes", {}},
        {"RelocaliserThemeCourant", "the map window's relocated chart, shown in the chart window",
         [&] { RelocaliserThemeCourant(jd, 40.71, -74.0); }},
        {"RelocaliserSurPlanisphere", "the world map's relocated chart, which it then draws",
         [&] { RelocaliserSurPlanisphere(40.71, -74.0); }},
        {"CalculerThemeProgresse", "the progressed chart the chart window shows",
         [&] { CalculerThemeProgresse(20.5, 0.5, false); }},
        {"PreparerRevolutionSolaire", "the return chart the solar-return reading reads",
         [&] { PreparerRevolutionSolaire(2020, jd); }},
        {"CalculerChartRS", "the return chart the return window shows", [&] { CalculerChartRS(); }},
        {"CalculerPositionsRS", "the return's annual values the return window shows", [&] { CalculerPositionsRS(); }},
        {"ProfeterTheme", "the profected chart the profection window draws", [&] { ProfeterTheme(0.5); }},
        {"CalculerPositionsProfectees", "the profected chart the Ibn Ezra window draws", {}},
        {"FicheMomentPersona", "the record of the persona chart the window then computes and shows",
         [&] { FicheMomentPersona(jd + 100.25); }},
        // On a chart just computed it finds the points already there.
        {"CalculerLeverEtEstPersona", "the rising and East points of the persona chart shown", {}},
        {"PreparerSpheres", "the four charts' computation the window draws from", {}},
    };
    for (const TCalculVoulu& v : voulus) {
        if (!v.appel) continue;
        chart.Remettre();
        v.appel();
        EXPECT_FALSE(chart.Ecarts(TEtatTheme::Lire()).empty()) << v.nom << " (" << v.raison << ") changed nothing";
    }
}

}  // namespace
