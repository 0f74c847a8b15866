// The index of techniques, techniques/README.md, joins the four names of each technique (its
// caption, its handler, its window class, its unit file) with its help page and its test file.
// It is written from what the program itself holds: the menu tree, the command table, the
// handlers' windows and the window registry, where each unit's file was recorded as it
// registered. Only the help pages (the unit's own "….htm" texts) and the test files (the test
// that names the class most) come from reading files, for the program has no other record of
// them.
//
// The test rebuilds the index in memory and fails when the checked-in file differs, or when a
// command names a window no unit registers. Run with VESPRA_ECRIRE_INDEX=1, it rewrites the file.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "VespraChemins.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const CommandeReecritureIndex =
    "VESPRA_ECRIRE_INDEX=1 QT_QPA_PLATFORM=offscreen build/vespra_ui_tests "
    "--gtest_filter='IndexTechniques.*'";

// What each family folder holds and what it borrows, written by hand: the two lines each family
// shows in the index. Shared helpers are named by routine, not by header, so that the notes stay
// true when a header moves.
struct TNoteFamilleIndex {
    const char* dossier;
    const char* contenu;
    const char* aides;
};
const TNoteFamilleIndex NotesFamillesIndex[] = {
    {"assessment",
     "Readings of the whole natal chart: the R.E.T. assessment, dominants, temperament, the "
     "humanist model, midpoint valuation, planetary figures, the heptagram, Boehrer's diagram, "
     "the Moon's phase and mansions, symbolic and Janduz degrees, the interpretation matrix.",
     "`ProtegerAction`, `Bouton` and `PolicePage` of the common toolkit, the point "
     "windows' grids (`GrillePoints`), `ImprimerTravail`'s clean print job; each computation "
     "lives in a `…Calcul` unit beside its window."},
    {"ciel",
     "The sky of a span of years against the natal chart: constraining days, eclipses on natal "
     "degrees and their statistics, the returns of the natal Sun-Moon phase.",
     "its own `GrilleCiel` and `OuvrirThemeA`, `ProtegerAction`, `PoliceColonneGrille`, the "
     "instants of grid rows (`InstantLigne`); the searches live in `CielCalculs`."},
    {"directions",
     "Directions: symbolic, primary, solar, rhythmic, logarithmic and mid-point lists and charts, "
     "Alcabitius, the chart of directions in mundo, Duzeve's methods and Life*Time*Astro.",
     "its own check lists (`ListeGlyphesCochables`), the common radio groups (`GroupeRadio`), "
     "the semi-arc frame of `MundoCalc`, the bi-wheel `TBiRoue`, `ProtegerAction`."},
    {"domitudes",
     "The chart of domitudes, with fixed stars and Parts in mundo.",
     "the wheel routines of `OutilsThemeDessin`, the grids of `OutilsThemeGrilles`, the "
     "synastry's domitude computations."},
    {"ephemerides",
     "Annual, quick and heliocentric ephemerides, aspects à la carte, and the positions and "
     "measures window (`TFormPositions`) whose tables other windows borrow.",
     "`ImprimerTravail` (a print job that aborts cleanly), the common `PoliceColonneGrille` "
     "and `ListeGlyphes`; its own `DessinerRoueInstant`; searches in `EphemCalculs`, "
     "`AspectsAuChoixCalculs` and `MesuresCalculs`."},
    {"harmoniques",
     "Harmonic charts, the harmonic age and the printed harmonic groups.",
     "`CalculHarmoniques` (the point windows use it too), `ProtegerAction`, `PolicePage`, the "
     "wheel routines of `OutilsThemeDessin`."},
    {"localspace",
     "Astro-cartography and local space: world maps, relocation on the planisphere, the local "
     "sphere and echo points, local horizon, azimuthal chart, horizon perspective, the four "
     "spheres.",
     "`ProtegerAction`, `DisposerImageEtPanneau`, `ImprimerTravail`, the drawing routines of "
     "`FonctionTrace` and `OutilsThemeDessin`; maps in `CarteMonde`, lines in `CartogLignes`."},
    {"lunaisons",
     "The year's lunar phases and eclipses, and the graphic ephemerides with cyclic indices.",
     "`ProtegerAction`, `PolicePage`, the wheel routines of `OutilsThemeDessin` and "
     "`FonctionTrace`."},
    {"periods",
     "Time-lord periods and cycles: decennials, aphesis, decades, the septenary diagram, the table "
     "of the cycles of time, the life clock and the profections.",
     "its own period grids (`RemplirGrillePeriodes`, `ImprimerPeriodes`) and profection bars "
     "(`BarreProfection`, `AjouterBoutonsPas`), `ProtegerAction`, `ImprimerTravail`, the "
     "common radio groups (`GroupeRadio`); tables in `PeriodesCalcul`, `CyclesCalcul`, "
     "`ProfectionsCalcul`."},
    {"points",
     "Points of the chart: Arabic parts, midpoints (table, tree, cardinal/fixed/mutable sort), "
     "sensitive degrees, distances and separations, fixed stars and their lists, antiscia, extra "
     "points, the cosmogram.",
     "its own `GrillePoints`, `EnTetePagePoints` and `ImprimerPagePoints`, `ProtegerAction`, "
     "`CalculHarmoniques`; the arithmetic in `CalculPoints`, `CosmoCalcul`, `EtoilesCalculs`."},
    {"progressions",
     "Progressed charts: the progressed-chart dialog, dynamic and tertiary progressions, the "
     "lists with progressed lunar phases, progressed declinations, the progressed lunar node.",
     "its own keys and step-button pairs (`ToucheFenetreProgressions`, `AjouterPaireDePas`), the "
     "bi-wheel `TBiRoue`, the returns' printed pages, `ProtegerAction`."},
    {"returns",
     "Returns and the charts of a moment: the return dialog (`TFormDataRS`, also relocation and "
     "the daily charts), soli-lunar phases, prenatal syzygies, persona, Zoe's rule, Jonas and "
     "Hermes' trutine, the trinitarian chart.",
     "the common bi-wheel `TBiRoue` with its `TVarianteBiRoue` (progressions, directions, "
     "periods and transits use it too), its own printed pages (`ImpressionRetours`); the return "
     "computations in `RevSolCalculs`."},
    {"synastry",
     "The synastry of two charts and the group synastry.",
     "the wheel routines of `OutilsThemeDessin`, the printed pages of `ImpSmpl`, the chart files "
     "of `FichiersThemes`; its domitude computations (`SynastryDomitude`) serve other families."},
    {"traditional",
     "Traditional techniques: horary charts (traditional and modern), medieval astrology "
     "(firdaria), Almuten and Almudebit, planetary chains, Volguine.",
     "`ProtegerAction`, `ImprimerTravail`, `PoliceColonneGrille`, the common radio groups "
     "(`GroupeRadio`); "
     "computations in `AlmutenCalcul`, `MedievalCalcul`, `VolguineCalcul`, `HoraireJugement`."},
    {"transits",
     "Transits: lists and tables, the slow planets over one, twelve and ninety years, "
     "declinations, harmonic and evolving transits, mobile transits and Mars returns, the triple "
     "wheel, the road map, the heliocentric chart.",
     "the common toolkit (`Bouton`, `PolicePage`, `ToucheFenetreRoue`, "
     "`DisposerImageEtPanneau`), its own year-table frames (`DessinerCadresAnnee`), the small "
     "natal wheel `PetiteRoue`; "
     "searches in `CalculsTransits`."},
};

fs::path RacineIndex() { return fs::path(VESPRA_RESOURCES_DIR).parent_path(); }

std::string LireToutIndex(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The unit's file relative to the source tree, from the name its compiler gave it (absolute in a
// grouped build, relative to the build folder otherwise): the longest tail of it that names a
// file of the tree. Empty when none does.
std::string FichierDansArbreIndex(const std::string& nomCompile)
{
    const fs::path chemin(nomCompile);
    const std::vector<fs::path> parties(chemin.begin(), chemin.end());
    for (size_t i = 0; i < parties.size(); ++i) {
        fs::path queue;
        for (size_t j = i; j < parties.size(); ++j) queue /= parties[j];
        if (queue.empty() || !queue.is_relative() || *queue.begin() == "..") continue;
        if (fs::is_regular_file(RacineIndex() / queue)) return queue.generic_string();
    }
    return {};
}

bool CaractereDeNomIndex(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// How many times `mot` stands as a whole name in `texte`.
int OccurrencesIndex(const std::string& texte, const std::string& mot)
{
    int n = 0;
    for (size_t p = texte.find(mot); p != std::string::npos; p = texte.find(mot, p + 1)) {
        const bool debut = p == 0 || !CaractereDeNomIndex(texte[p - 1]);
        const bool fin = p + mot.size() >= texte.size() || !CaractereDeNomIndex(texte[p + mot.size()]);
        if (debut && fin) ++n;
    }
    return n;
}

std::string MinusculesIndex(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

class TIndexTechniques {
public:
    TIndexTechniques()
    {
        for (const auto& e : fs::recursive_directory_iterator(RacineIndex() / "tests")) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (e.path().filename() == "test_IndexTechniques.cpp") continue;
            tests_.emplace_back(fs::relative(e.path(), RacineIndex()).generic_string(),
                                LireToutIndex(e.path()));
        }
        std::sort(tests_.begin(), tests_.end());
        for (const auto& e : fs::directory_iterator(RacineIndex() / "resources" / "help"))
            pagesAide_.insert(MinusculesIndex(e.path().filename().string()));
    }

    std::string Unite(const std::string& classe) const
    {
        return FichierDansArbreIndex(FichierFenetre(classe));
    }

    // The help pages the unit names ("VspHelp.chm::/X.htm" or "X.htm"), a page missing from the
    // help folder marked so.
    std::string Aide(const std::string& classe) const
    {
        const std::string unite = Unite(classe);
        if (unite.empty()) return {};
        fs::path entete = RacineIndex() / unite;
        entete.replace_extension(".h");
        const std::string texte =
            LireToutIndex(RacineIndex() / unite) + (fs::exists(entete) ? LireToutIndex(entete) : std::string());
        std::vector<std::string> pages;
        for (size_t fin = texte.find(".htm\""); fin != std::string::npos;
             fin = texte.find(".htm\"", fin + 1)) {
            const size_t debut = texte.rfind('"', fin);
            if (debut == std::string::npos) continue;
            std::string page = texte.substr(debut + 1, fin + 4 - debut - 1);
            if (page.find('\n') != std::string::npos) continue;
            if (size_t p = page.find("::/"); p != std::string::npos) page = page.substr(p + 3);
            if (!pagesAide_.count(MinusculesIndex(page))) page += " (missing)";
            if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
        }
        std::string r;
        for (const auto& p : pages) r += (r.empty() ? "" : ", ") + ("`" + p + "`");
        return r;
    }

    // The test file that names `mot` most; the one named after the unit when it names it at all.
    std::string Test(const std::string& mot, const std::string& unite = {}) const
    {
        if (mot.empty()) return {};
        const std::string propre = unite.empty() ? std::string()
                                                 : "test_" + fs::path(unite).stem().string();
        std::string choisi;
        int meilleur = 0;
        for (const auto& [chemin, texte] : tests_) {
            int n = OccurrencesIndex(texte, mot);
            if (n == 0) continue;
            if (!propre.empty() && fs::path(chemin).stem() == propre) n += 1000000;
            if (n > meilleur) {
                meilleur = n;
                choisi = chemin;
            }
        }
        return choisi;
    }

private:
    std::vector<std::pair<std::string, std::string>> tests_;
    std::set<std::string> pagesAide_;
};

// The windows a command opens, as the program runs it: a registered handler's own before a row.
std::vector<std::string> FenetresCommandeIndex(const std::string& gestionnaire)
{
    std::vector<std::string> fenetres = FenetresGestionnaire(gestionnaire);
    if (!fenetres.empty()) return fenetres;
    if (const TCommandeMenu* c = TrouverCommande(gestionnaire)) {
        if (!c->classeAvant.empty()) fenetres.push_back(c->classeAvant);
        fenetres.push_back(c->classe);
    }
    return fenetres;
}

std::string CelluleIndex(std::string s)
{
    std::string r;
    for (char c : s) {
        if (c == '&') continue;
        if (c == '|') r += '\\';
        r += c;
    }
    return r;
}

std::string CodeIndex(const std::string& s) { return s.empty() ? std::string() : "`" + s + "`"; }

// The columns of a command from its class on: class, unit, help page, test file.
std::string ColonnesFenetresIndex(const TIndexTechniques& index, const std::vector<std::string>& fenetres,
                             const std::string& gestionnaire, const QString& libelle)
{
    std::string classes, unites, aides, tests;
    auto ajouter = [](std::string& cellule, const std::string& valeur) {
        if (valeur.empty() || cellule.find(valeur) != std::string::npos) return;
        cellule += (cellule.empty() ? "" : "<br>") + valeur;
    };
    for (const auto& classe : fenetres) {
        const std::string unite = index.Unite(classe);
        ajouter(classes, CodeIndex(classe));
        ajouter(unites, CodeIndex(unite));
        ajouter(aides, index.Aide(classe));
        ajouter(tests, CodeIndex(index.Test(classe, unite)));
    }
    if (tests.empty()) tests = CodeIndex(index.Test(gestionnaire));
    if (tests.empty() && !libelle.isEmpty()) {
        const std::string texte = CelluleIndex(libelle.toStdString());
        tests = CodeIndex(index.Test(texte));
    }
    return classes + " | " + unites + " | " + aides + " | " + tests;
}

std::string GenererIndexTechniques()
{
    const TIndexTechniques index;
    std::ostringstream o;
    o << "# Index of techniques\n\n"
         "Each technique has four names: the caption of its menu item, its handler, its window "
         "class and its unit file. This index joins them, with the window's help page (under "
         "`resources/help/`) and the test file that exercises it most.\n\n"
         "It is generated from the program's own menu tree, command table and window registry "
         "by `tests/tools/test_IndexTechniques.cpp`, whose test fails when this file is "
         "stale; do not edit it by hand. After a change, rewrite it with\n\n"
         "    "
      << CommandeReecritureIndex
      << "\n\nThe window toolkit that every family shares is in `techniques/commun/`, one file "
         "for each thing it does: `Controles` (buttons, glyph lists, radio groups, the clock into "
         "the fields), `Disposition` (the window, its picture and its panel on the screen), "
         "`Polices` (page and grid fonts), `Touches` (a wheel window's keys) and `BiRoue` (the "
         "bi-wheel). A family folder keeps what only its own windows use.\n\n"
         "The family notes below are kept in the generator's table of families.\n\n";

    // Families: the folders of techniques/ that hold a registered window.
    std::map<std::string, std::vector<std::string>> familles;
    for (const auto& classe : FenetresEnregistrees()) {
        const fs::path unite = index.Unite(classe);
        std::vector<fs::path> parties(unite.begin(), unite.end());
        if (parties.size() >= 3 && parties[0] == "techniques")
            familles[parties[1].string()].push_back(classe);
    }
    o << "## Families\n\n";
    for (const auto& [dossier, classes] : familles) {
        const TNoteFamilleIndex* note = nullptr;
        for (const auto& n : NotesFamillesIndex)
            if (dossier == n.dossier) note = &n;
        o << "### `techniques/" << dossier << "/`\n\n";
        if (note) o << note->contenu << "  \n" << "Shared helpers: " << note->aides << "\n\n";
        o << "Windows:";
        for (size_t i = 0; i < classes.size(); ++i)
            o << (i ? ", " : " ") << "`" << classes[i] << "` (`"
              << fs::path(index.Unite(classes[i])).filename().string() << "`)";
        o << ".\n\n";
    }

    const std::string entete = "| Caption | Handler | Window class | Unit file | Help page | Test file |\n"
                               "|---|---|---|---|---|---|\n";
    o << "## Menu commands\n\nIn the order of the menus; a command that opens no window of its "
         "own (a toggle, a print, a frame command) has its class columns empty.\n";
    // One table per menu, in the order the menus first appear.
    std::set<std::string> auMenu;
    std::vector<std::pair<std::string, std::string>> menus;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.gestionnaire.empty()) continue;
        auMenu.insert(e.gestionnaire);
        std::string menu;
        for (size_t i = 0; i + 1 < e.chemin.size(); ++i)
            menu += (i ? " › " : "") + CelluleIndex(e.chemin[i].toStdString());
        if (menu.empty()) menu = "(menu bar)";
        auto it = std::find_if(menus.begin(), menus.end(),
                               [&](const auto& m) { return m.first == menu; });
        if (it == menus.end()) it = menus.insert(menus.end(), {menu, std::string()});
        it->second += "| " + CelluleIndex(e.chemin.back().toStdString()) + " | " +
                      CodeIndex(e.gestionnaire) + " | " +
                      ColonnesFenetresIndex(index, FenetresCommandeIndex(e.gestionnaire),
                                            e.gestionnaire, e.chemin.back()) +
                      " |\n";
    }
    for (const auto& [menu, lignes] : menus) o << "\n### " << menu << "\n\n" << entete << lignes;

    o << "\n## Commands without a menu item\n\nRows of the command table that the chart "
         "window's keys run.\n\n"
      << entete;
    std::set<std::string> ouvertes;
    for (const auto& e : ArbreMenu())
        for (const auto& c : FenetresCommandeIndex(e.gestionnaire)) ouvertes.insert(c);
    for (const TCommandeMenu& c : TableCommandes()) {
        for (const auto& f : FenetresCommandeIndex(c.gestionnaire)) ouvertes.insert(f);
        if (auMenu.count(c.gestionnaire)) continue;
        o << "|  | " << CodeIndex(c.gestionnaire) << " | "
          << ColonnesFenetresIndex(index, FenetresCommandeIndex(c.gestionnaire), c.gestionnaire, {})
          << " |\n";
    }

    o << "\n## Windows opened from other windows\n\nRegistered windows that no command opens "
         "directly.\n\n| Window class | Unit file | Help page | Test file |\n|---|---|---|---|\n";
    for (const auto& classe : FenetresEnregistrees()) {
        const std::string unite = index.Unite(classe);
        // Stand-ins registered by tests earlier in the run are not part of the program.
        if (ouvertes.count(classe) || unite.empty() || unite.rfind("tests/", 0) == 0) continue;
        o << "| " << CodeIndex(classe) << " | " << CodeIndex(unite) << " | " << index.Aide(classe) << " | "
          << CodeIndex(index.Test(classe, unite)) << " |\n";
    }
    return o.str();
}

TEST(IndexTechniques, EveryCommandOpensARegisteredWindowOfAKnownUnit)
{
    std::set<std::string> nommees;
    for (const TCommandeMenu& c : TableCommandes())
        for (const auto& f : FenetresCommandeIndex(c.gestionnaire)) nommees.insert(f);
    for (const TElementMenu& e : ArbreMenu())
        for (const auto& f : FenetresCommandeIndex(e.gestionnaire)) nommees.insert(f);
    for (const auto& classe : nommees) {
        EXPECT_TRUE(FenetreEnregistree(classe))
            << "a command opens " << classe << ", which no window unit registers";
        EXPECT_FALSE(FichierDansArbreIndex(FichierFenetre(classe)).empty())
            << classe << ": its unit's file (" << FichierFenetre(classe)
            << ") is not found in the source tree";
    }
}

TEST(IndexTechniques, EveryFamilyHoldingAWindowHasItsNote)
{
    std::set<std::string> notees;
    for (const auto& n : NotesFamillesIndex) notees.insert(n.dossier);
    for (const auto& classe : FenetresEnregistrees()) {
        const fs::path unite = FichierDansArbreIndex(FichierFenetre(classe));
        std::vector<fs::path> parties(unite.begin(), unite.end());
        if (parties.size() >= 3 && parties[0] == "techniques") {
            EXPECT_TRUE(notees.count(parties[1].string()))
                << "techniques/" << parties[1].string() << "/ holds " << classe
                << " but has no note in NotesFamillesIndex (tests/tools/test_IndexTechniques.cpp)";
        }
    }
}

TEST(IndexTechniques, ReadmeIsCurrent)
{
    const fs::path fichier = RacineIndex() / "techniques" / "README.md";
    const std::string attendu = GenererIndexTechniques();
    if (const char* ecrire = std::getenv("VESPRA_ECRIRE_INDEX"); ecrire && *ecrire) {
        std::ofstream(fichier, std::ios::binary) << attendu;
        SUCCEED() << "written: " << fichier;
        return;
    }
    EXPECT_TRUE(LireToutIndex(fichier) == attendu)
        << "techniques/README.md is stale: the menu, the command table or the window registry "
           "changed. Rewrite it with\n  "
        << CommandeReecritureIndex;
}

}  // namespace
