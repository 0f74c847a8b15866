// The index of techniques, techniques/README.md, joins the four names of each technique (its
// caption, its handler, its window class, its unit file) with its help page and its test file.
// It is written from what the program itself holds: the menu tree, the command table, the
// handlers' windows and the units that registered them, and the window registry, where each
// unit's file was recorded as it registered. Two columns come from reading files, by rules stated
// here:
//  - the help page is the page the window's F1 opens: the page its unit names
//    ("VspHelp.chm::/X.htm" or "X.htm", as `ToucheAideOuFermeture` or `OuvrirAide` take it), or,
//    for a window whose unit names none, the page of the window class it derives from;
//  - the test file of a window is its unit's own (`tests/<folder>/test_<Unit>.cpp`) when that
//    one names the class or includes the unit's header, else, of the tests that include its
//    header, one in its own folder first, the one naming the class most;
//    the test file of a command handled outside every window it opens (a handler registered by
//    another unit, such as the derived charts of app/CommandesDerivees.cpp, or a command that
//    opens no window) is that unit's own test when it names the handler, else the test naming
//    the handler most: a unit such as app/Main.cpp registers many handlers, and a test that
//    includes its header tests only some of them.
//
// The test rebuilds the index in memory and fails when the checked-in file differs, or when a
// command names a window no unit registers; another one checks each row's help page and test
// file against the code. Run with VESPRA_ECRIRE_INDEX=1, it rewrites the file.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "VespraChemins.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/SourcesProgramme.h"

#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdio>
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

// What the help column says of a window without a help page.
const char* const SansPageAideIndex = "no page";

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
     "synastry's domitude computations; its method choice (`PanneauChoixDomitude`) serves the "
     "synastry's domitude window too."},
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
     "its own `GrillePoints` and `ImprimerPagePoints`, the page heading `EcrireEnTetePage` of "
     "`drawing/EnTetePage`, `ProtegerAction`, `CalculHarmoniques`; the arithmetic in "
     "`CalculPoints`, `CosmoCalcul`, `EtoilesCalculs`."},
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
        for (SourceProgramme& s : SourcesProgramme(RacineIndex(), {"tests"}))
            if (fs::path(s.nom).filename() != "test_IndexTechniques.cpp")
                tests_.emplace_back(s.nom, std::move(s.texte));
        std::sort(tests_.begin(), tests_.end());
        for (SourceProgramme& s : SourcesProgramme(RacineIndex(), {"app", "data", "techniques"}))
            if (s.Entete()) entetes_.emplace_back(s.nom, std::move(s.texte));
        std::sort(entetes_.begin(), entetes_.end());
        for (const auto& e : fs::directory_iterator(RacineIndex() / "resources" / "help"))
            pagesAide_.insert(MinusculesIndex(e.path().filename().string()));
    }

    std::string Unite(const std::string& classe) const
    {
        return FichierDansArbreIndex(FichierFenetre(classe));
    }

    // The help pages the unit names ("VspHelp.chm::/X.htm" or "X.htm"), a page missing from the
    // help folder marked so; for a window whose unit names none, those of the class it derives
    // from (its F1 is the base's); "no page" for a window that has none.
    std::string Aide(const std::string& classe) const
    {
        std::string r;
        for (const auto& p : PagesAide(classe)) r += (r.empty() ? "" : ", ") + ("`" + p + "`");
        return r.empty() ? std::string(SansPageAideIndex) : r;
    }

    std::vector<std::string> PagesAide(const std::string& classe) const
    {
        std::string unite = Unite(classe);
        if (unite.empty()) return {};
        std::vector<std::string> pages = PagesAideFichiers(unite);
        // A base class that is a window of its own is found in the registry; an abstract one in
        // the unit beside the header that declares it.
        std::string c = classe;
        for (int profondeur = 0; pages.empty() && profondeur < 4; ++profondeur) {
            const auto [base, entete] = ClasseDeBase(c);
            if (base.empty()) break;
            if (FenetreEnregistree(base)) {
                unite = Unite(base);
            } else {
                fs::path u = entete;
                u.replace_extension(".cpp");
                if (!fs::exists(RacineIndex() / u)) break;
                unite = u.generic_string();
            }
            pages = PagesAideFichiers(unite);
            c = base;
        }
        return pages;
    }

    // The class `classe` derives from and the header that declares `classe`, as the tree's
    // headers say; an empty name when it derives from a toolkit class.
    std::pair<std::string, std::string> ClasseDeBase(const std::string& classe) const
    {
        const std::string motif = "class " + classe + " : public ";
        for (const auto& [chemin, texte] : entetes_) {
            const size_t p = texte.find(motif);
            if (p == std::string::npos) continue;
            size_t d = p + motif.size(), f = d;
            while (f < texte.size() && CaractereDeNomIndex(texte[f])) ++f;
            const std::string base = texte.substr(d, f - d);
            if (base.rfind("Q", 0) == 0) return {};
            // The header that declares the base, for a base no unit registers.
            const std::string declaration = "class " + base;
            for (const auto& [cheminBase, texteBase] : entetes_)
                for (size_t q = texteBase.find(declaration); q != std::string::npos;
                     q = texteBase.find(declaration, q + 1)) {
                    const size_t fin = q + declaration.size();
                    if (fin < texteBase.size() && (texteBase[fin] == ' ' || texteBase[fin] == '\n') &&
                        texteBase.find(';', fin) > texteBase.find('{', fin))
                        return {base, cheminBase};
                }
            return {base, chemin};
        }
        return {};
    }

    // The test file of a window: its unit's own, else, of the tests that include its unit's
    // header, one in the unit's own test folder first and the one naming the class most; else
    // the test naming the class most.
    std::string Test(const std::string& classe, const std::string& unite) const
    {
        if (!unite.empty()) {
            fs::path entete = unite;
            entete.replace_extension(".h");
            const std::string inclusion = "#include \"" + entete.generic_string() + "\"";
            // The unit's own test, when it tests the window (not only the unit's computation).
            if (const std::string propre = TestPropre(unite); !propre.empty())
                for (const auto& [chemin, texte] : tests_)
                    if (chemin == propre && (OccurrencesIndex(texte, classe) > 0 || texte.find(inclusion) != std::string::npos))
                        return propre;
            const std::string dossier = DossierTests(unite);
            std::string choisi;
            std::pair<int, int> meilleur{-1, -1};
            for (const auto& [chemin, texte] : tests_) {
                if (texte.find(inclusion) == std::string::npos) continue;
                const std::pair<int, int> rang{fs::path(chemin).parent_path().generic_string() == dossier,
                                               OccurrencesIndex(texte, classe)};
                if (rang > meilleur) {
                    meilleur = rang;
                    choisi = chemin;
                }
            }
            if (!choisi.empty()) return choisi;
        }
        return TestNommant(classe);
    }

    // The test file that bears a unit's name in the test folder that mirrors the unit's
    // (tests/techniques/returns/test_RevSol.cpp for techniques/returns/RevSol.cpp); empty when
    // there is none.
    std::string TestPropre(const std::string& unite) const
    {
        const std::string chemin =
            DossierTests(unite) + "/test_" + fs::path(unite).stem().string() + ".cpp";
        for (const auto& [c, texte] : tests_)
            if (c == chemin) return c;
        return {};
    }

    // The unit's own test when it names `nom`; empty otherwise.
    std::string TestDeLUnite(const std::string& unite, const std::string& nom) const
    {
        const std::string propre = TestPropre(unite);
        for (const auto& [chemin, texte] : tests_)
            if (chemin == propre && OccurrencesIndex(texte, nom) > 0) return propre;
        return {};
    }

    static std::string DossierTests(const std::string& unite)
    {
        return (fs::path("tests") / fs::path(unite).parent_path()).generic_string();
    }

    // The test file that names `mot` most.
    std::string TestNommant(const std::string& mot) const
    {
        if (mot.empty()) return {};
        std::string choisi;
        int meilleur = 0;
        for (const auto& [chemin, texte] : tests_) {
            const int n = OccurrencesIndex(texte, mot);
            if (n > meilleur) {
                meilleur = n;
                choisi = chemin;
            }
        }
        return choisi;
    }

private:
    // The pages a unit and its header name.
    std::vector<std::string> PagesAideFichiers(const std::string& unite) const
    {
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
        return pages;
    }

    std::vector<std::pair<std::string, std::string>> tests_;
    std::vector<std::pair<std::string, std::string>> entetes_;
    std::set<std::string> pagesAide_;
};

// The windows a command opens, as the program runs it: a registered handler's own before a row.
std::vector<std::string> FenetresCommandeIndex(const std::string& gestionnaire)
{
    std::vector<std::string> fenetres = FenetresGestionnaire(gestionnaire);
    if (!fenetres.empty()) return fenetres;
    if (const TCommandeMenu* c = TrouverCommande(gestionnaire)) {
        fenetres.push_back(c->classe);
    }
    return fenetres;
}

// The unit that registered a command's handler, in the tree; empty for a template row, and for a
// stand-in a test registered earlier in the run.
std::string UniteGestionnaireIndex(const std::string& gestionnaire)
{
    const std::string unite = FichierDansArbreIndex(FichierGestionnaire(gestionnaire));
    return unite.rfind("tests/", 0) == 0 ? std::string() : unite;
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
                             const std::string& gestionnaire)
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
    }
    // A command handled by a unit none of its windows lives in is that unit's to test.
    const std::string uniteCommande = UniteGestionnaireIndex(gestionnaire);
    const bool horsFenetres = !uniteCommande.empty() && std::none_of(fenetres.begin(), fenetres.end(), [&](const auto& c) {
        return index.Unite(c) == uniteCommande;
    });
    if (horsFenetres) {
        tests = CodeIndex(index.TestDeLUnite(uniteCommande, gestionnaire));
        if (tests.empty()) tests = CodeIndex(index.TestNommant(gestionnaire));
    }
    if (tests.empty())
        for (const auto& classe : fenetres) ajouter(tests, CodeIndex(index.Test(classe, index.Unite(classe))));
    if (tests.empty()) tests = CodeIndex(index.TestNommant(gestionnaire));
    return classes + " | " + unites + " | " + aides + " | " + tests;
}

std::string GenererIndexTechniques()
{
    const TIndexTechniques index;
    std::ostringstream o;
    o << "# Index of techniques\n\n"
         "Each technique has four names: the caption of its menu item, its handler, its window "
         "class and its unit file. This index joins them, with the window's help page (under "
         "`resources/help/`; \"no page\" for a window that has none) and the test file that "
         "exercises it most.\n\n"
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
                                            e.gestionnaire) +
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
          << ColonnesFenetresIndex(index, FenetresCommandeIndex(c.gestionnaire), c.gestionnaire)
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
    // A page a window names but the help folder lacks is a fault to mend, not a row to write: the
    // index is not rewritten over it.
    for (size_t p = attendu.find("(missing)"); p != std::string::npos; p = attendu.find("(missing)", p + 1)) {
        const size_t debut = attendu.rfind('\n', p) + 1;
        ADD_FAILURE() << "a window names a help page that resources/help/ lacks: "
                      << attendu.substr(debut, attendu.find('\n', p) - debut);
    }
    if (attendu.find("(missing)") != std::string::npos) return;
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

// The cells of the rows of the index's tables, by column name ("Handler", "Window class",
// "Unit file", "Test file"...), their code quotes removed.
std::vector<std::map<std::string, std::vector<std::string>>> LignesIndex(const std::string& texte)
{
    std::vector<std::map<std::string, std::vector<std::string>>> lignes;
    std::vector<std::string> colonnes;
    std::istringstream flux(texte);
    auto cellules = [](const std::string& ligne) {
        std::vector<std::string> c;
        std::string courante;
        for (size_t i = 1; i < ligne.size(); ++i) {
            if (ligne[i] == '|' && ligne[i - 1] != '\\') {
                c.push_back(courante);
                courante.clear();
            } else
                courante += ligne[i];
        }
        return c;
    };
    for (std::string ligne; std::getline(flux, ligne);) {
        if (ligne.rfind("| Caption |", 0) == 0 || ligne.rfind("| Window class |", 0) == 0) {
            colonnes.clear();
            for (std::string c : cellules(ligne)) {
                c.erase(0, c.find_first_not_of(' '));
                c.erase(c.find_last_not_of(' ') + 1);
                colonnes.push_back(c);
            }
            continue;
        }
        if (ligne.rfind("| ", 0) != 0 || colonnes.empty()) continue;
        const std::vector<std::string> c = cellules(ligne);
        std::map<std::string, std::vector<std::string>> l;
        for (size_t k = 0; k < c.size() && k < colonnes.size(); ++k)
            for (size_t p = c[k].find('`'); p != std::string::npos; p = c[k].find('`', p + 1)) {
                const size_t f = c[k].find('`', p + 1);
                if (f == std::string::npos) break;
                l[colonnes[k]].push_back(c[k].substr(p + 1, f - p - 1));
                p = f;
            }
        lignes.push_back(std::move(l));
    }
    return lignes;
}

// Every test file a row names is a test of what the row names: it names the row's handler or
// one of its window classes. Including a unit's header is not enough: app/Main.cpp or
// app/CommandesImpression.cpp registers many handlers, and a test of that unit tests only some
// of them. A command's row names a test.
TEST(IndexTechniques, EveryRowsTestFileTestsWhatTheRowNames)
{
    const std::string readme = LireToutIndex(RacineIndex() / "techniques" / "README.md");
    size_t lignes = 0;
    for (const auto& l : LignesIndex(readme)) {
        std::vector<std::string> noms;
        for (const char* colonne : {"Handler", "Window class"})
            if (const auto c = l.find(colonne); c != l.end()) noms.insert(noms.end(), c->second.begin(), c->second.end());
        const auto tests = l.find("Test file");
        if (tests == l.end()) {
            if (const auto h = l.find("Handler"); h != l.end())
                ADD_FAILURE() << h->second.front() << ": its row names no test file";
            continue;
        }
        for (const std::string& test : tests->second) {
            ++lignes;
            SCOPED_TRACE(test);
            ASSERT_TRUE(fs::is_regular_file(RacineIndex() / test));
            const std::string texte = LireToutIndex(RacineIndex() / test);
            EXPECT_TRUE(std::any_of(noms.begin(), noms.end(),
                                    [&](const std::string& nom) { return OccurrencesIndex(texte, nom) > 0; }))
                << "names none of the row's handler and classes";
        }
    }
    EXPECT_GT(lignes, 150u);
}

// The help page the index gives each window is the one its F1 opens: every registered window is
// opened over a chart window, as the program opens it, and F1 pressed in it. A window whose F1
// opens nothing is not held to its unit's pages (its help is a menu item's).
TEST(IndexTechniquesAides, EveryWindowsF1OpensThePageTheIndexGivesIt)
{
    std::string avant;
    const fs::path dossier = PreparerPrincipaleEssai("index-aides", avant);
    fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
    std::unique_ptr<TMainForm> f;
    QTimer modales;
    std::set<QWidget*> depart;
    PreparerBalayageFenetres(f, modales, depart);
    std::string ouverte;
    InstallerOuvreurAide([&](const QUrl& url) {
        ouverte = url.fileName().toStdString();
        return true;
    });
    PreparerCalculTheme(FicheTestParis2000());
    ASSERT_NE(OuvrirThemeEssai(*f, FicheTestParis2000()), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);

    const TIndexTechniques index;
    int candidates = 0, ouvertes = 0, pages = 0;
    std::string fermees;
    for (const std::string& classe : FenetresEnregistrees()) {
        const std::string unite = index.Unite(classe);
        if (classe == "TFormAffSmpl" || unite.empty() || unite.rfind("tests/", 0) == 0) continue;
        SCOPED_TRACE(classe);
        FermerFenetresAjoutees(depart);
        EffacerMessagesEnregistres();
        ++candidates;
        QWidget* w = CreerFenetreEnregistree(classe, f.get());
        // A window its command prepares first (a second chart, a choice of dates) refuses to open
        // bare, its French box shown.
        if (!w) {
            fermees += classe + " ";
            continue;
        }
        ++ouvertes;
        ouverte.clear();
        EffacerMessagesEnregistres();
        QTest::keyClick(w->window(), Qt::Key_F1);
        std::string page = MinusculesIndex(ouverte);
        for (const auto& m : MessagesEnregistres())
            if (const size_t p = m.texte.find("La page d'aide \xC2\xAB "); p != std::string::npos) {
                const size_t d = p + std::string("La page d'aide \xC2\xAB ").size();
                page = MinusculesIndex(m.texte.substr(d, m.texte.find(" \xC2\xBB", d) - d)) + " (missing)";
            }
        if (page.empty()) continue;
        ++pages;
        std::vector<std::string> donnees = index.PagesAide(classe);
        for (auto& d : donnees) d = MinusculesIndex(d);
        EXPECT_NE(std::find(donnees.begin(), donnees.end(), page), donnees.end())
            << "F1 opens " << page << "; the index gives " << index.Aide(classe);
    }
    FermerFenetresAjoutees(depart);
    TerminerBalayageFenetres(f, modales, depart);
    TerminerPrincipaleEssai(dossier, avant);
    EXPECT_GE(ouvertes, candidates * 9 / 10) << "not opened bare: " << fermees;
    EXPECT_GT(pages, 50);
}

}  // namespace
