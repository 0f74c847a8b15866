// The overlap rule over the whole registry: every window opened on the sweep's charts and on the
// charts that once showed faults, at the screens users have, and every page it prints; the windows drawn only by
// their computing button; the maps' halos the rule allows.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

TEST_F(Surimpression, NoWindowDrawsATextOverAnotherOrOutOfItsFrame)
{
    std::ostringstream rapport;
    SurChaqueEcran([&](const CasTheme& cas, QSize ecran) {
        for (const std::string& classe : FenetresEnregistrees())
            Rapporter(ChartEtEcran(cas, ecran), classe, Retenus(classe, Constats(classe)), rapport);
    });
    // The windows that run modally were worked while they ran: their pages were seen too.
    EXPECT_GT(pagesModales, 0) << "no page of a modal window seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The charts that once showed faults, on the laptop's screen less a task bar: each window and its
// pages draw no text over another, across a line or out of its frame there either. The sweep's
// three charts left most of what these showed unseen: a retrograde mark on a progressed wheel's
// pointer, a ring's glyph in a gap cut in a cusp line, a header over a table's rule.
TEST_F(Surimpression, NoWindowDrawsATextOverAnotherOnTheChartsThatShowedFaults)
{
    const CasTheme rapports[] = {{"Paris 2000", &Paris2000, false},
                                 {"Paris 1990", &Paris1990, false},
                                 {"Paris 1984", &Paris1984, false},
                                 {"Marseille 1980", &Marseille1980, false}};
    std::ostringstream rapport;
    for (const CasTheme& cas : rapports) {
        ChargerSurLePortable(cas, 728);
        for (const std::string& classe : FenetresEnregistrees())
            Rapporter(std::string(cas.nom) + " chart, ", classe, Retenus(classe, Constats(classe)), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The windows that draw their picture or page only once a computing button is pressed, which the
// sweep, opening each window as it comes, never sees drawn: those of the retrograde marks' table
// worked through a button, and the lists, tables and graphs drawn by their "Calcul", "Calculer" or
// "OK". "Phases de la Lune" wrote its Moons' degrees and numbers on boxes across the cusp lines and
// its Moons' pointers through the chart's glyphs, the reduced chart its lower line across the
// frame, the synastry in domitude its inner glyphs across the outer ring's pointers, the chosen
// transits' page its heading and "Sep" across its boxes' sides and "POSITIONS" over "Jan" and its
// column's side; the life clock's date, at its wheel's centre, stood on the aspect lines the white
// disc under it had painted over, which the check still held against it; the world map's parans,
// once computed, hid curves' labels under their panel and wrote their "×" over the detailed
// page's names, the lines running through them. On the Paris
// 1984 chart at 1366 x 768, each button pressed as a user presses it, then the pages printed: no
// finding at all.
TEST_F(Surimpression, WindowsDrawnByTheirComputingButtonWriteNoTextOverAnotherOrALine)
{
    ChargerDurandEnPremierTheme();
    std::vector<std::pair<std::string, std::function<void(QWidget&)>>> fenetres;
    for (const FenetreTravaillee& cas : FenetresMarquees())
        if (cas.avant)
            fenetres.emplace_back(cas.classe, cas.avant);
    for (const auto& [classe, bouton] : std::initializer_list<std::pair<const char*, const char*>>{
             {"TFormAphesis", "Calculer"},       {"TFormAspectsAuChoix", "Calculer"}, {"TFormCombinKundig", "Calculer"},
             {"TFormDecan", "Calculer"},         {"TFormDecennial", "Calculer"},      {"TFormDirMann", "Calculer"},
             {"TFormDirMiPoints", "Calculer"},   {"TFormDominante", "Calculer"},      {"TFormEclipsesSurRadix", "Calculer"},
             {"TFormEphemerides", "Calculer"},   {"TFormHelio", "Calculer"},          {"TFormJoursContraints", "Calculer"},
             {"TFormEphemGraph2", "Calculer"},
             {"TFormKundig", "Calculer"},        {"TFormNLPeriod", "Calculer"},       {"TFormNewDirect", "Calculer"},
             {"TFormNewProgress", "Calculer"},   {"TFormRoute", "Calculer"},          {"TFormStatEclipses", "Calculer"},
             {"TFormTCT", "Calculer"},           {"TFormTemperament", "Calculer"},    {"TFormTransitList", "Calculer"},
             {"TFormTransDecl90", "Calculer"},   {"TFormTransDecl", "Calculer"},      {"TFormTransitCla", "Calculer"},
             {"TFormTransit", "Calculer"},       {"TFormTRLentes", "Calcul"},         {"TFormMouv90ans", "Calculer"},
             {"TFormDirAlca", "Calculer"},       {"TFormDirMundo", "Calculer"},       {"TFormDirRythm", "Calculer"},
             {"TFormEphemGraph", "Calculer"},    {"TFormEphemRect", "Calculer"},      {"TFormMPArbre", "Calculer"},
             {"TFormMvtDomitude", "Calcul"},     {"TFormNeroman2", "Calcul"},         {"TFormProfections", "Calculer"},
             {"TFormQuickEphem", "Calculer"},    {"TFormRL", "Calculer"},             {"TFormSoliLune", "Calculer"},
             {"TFormTRMobile", "Calcul"},        {"TFormThProfecte", "Calculer"},     {"TFormLifeClock", "Calculer"},
             {"TFormCartog", "Calculer"}})
        fenetres.emplace_back(classe, Presser(bouton));
    std::ostringstream rapport;
    for (const auto& [classe, avant] : fenetres) Rapporter("", classe, Retenus(classe, Constats(classe, avant)), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The maps with towns, opened on the reference chart at 1366 x 768: a name written on a halo
// blanks what its halo covers, and "Bamako" lost its "o" under the halo of "Niamey" written after
// it. No halo (two screen pixels round the letters) reaches a text written clear before it.
TEST_F(Surimpression, MapTownNamesKeepTheirHalosOffTheOtherNames)
{
    ChargerSurLePortable(CasThemes[0], 728);
    std::ostringstream rapport;
    int halos = 0;
    Regarder({"TFormRelocPlani", "TFormCartog"}, [&](const std::string& classe, const Observation& vue) {
        for (const auto& [cle, s] : vue.surfaces) {
            const int m = std::max(1, static_cast<int>(std::lround(2.0 * s.resolution / 96)));
            for (const Encre& h : s.textes) {
                if (!h.halo) continue;
                ++halos;
                for (const Encre& e : s.textes) {
                    if (e.ordre >= h.ordre || e.halo) continue;
                    const QRect commun = h.boite.adjusted(-m, -m, m, m) & e.boite;
                    if (!commun.isEmpty())
                        rapport << classe << ": the halo of \"" << h.texte.toStdString() << "\" at " << h.boite.x()
                                << "," << h.boite.y() << " over \"" << e.texte.toStdString() << "\" at "
                                << e.boite.x() << "," << e.boite.y() << "\n";
                }
            }
        }
    });
    EXPECT_GT(halos, 0) << "no name on a halo seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
