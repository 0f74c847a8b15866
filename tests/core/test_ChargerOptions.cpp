// The settings loader against the shipped settings files, each test working in a program folder
// of its own that holds a copy of them, changed where the case needs it.
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChargerOptions.h"
#include "Couleurs.h"
#include "Cp1252.h"
#include "Fichiers.h"
#include "Messages.h"
#include "Terminaison.h"
#include "Varglob.h"
#include "support/DossierEssai.h"
#include "support/FichiersReglages.h"
#include "core/Angles.h"

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

float Radians(double degres) { return static_cast<float>(degres * DegVersRad); }

class ChargerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        AnnulerTerminaison();
        dossier = NouveauDossierEssai("options");
        for (const char* nom : FichiersReglages)
            fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / nom, dossier / nom);
        repertoireAvant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
    }
    void TearDown() override
    {
        RepertoireProgramme = repertoireAvant;
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dossier);
        AnnulerTerminaison();
    }
    void Ecrire(const std::string& nom, const std::vector<std::string>& lignes)
    {
        ASSERT_TRUE(EcrireFichierTexte((dossier / nom).string(), lignes));
    }
    std::vector<std::string> Lire(const std::string& nom)
    {
        std::vector<std::string> lignes;
        EXPECT_TRUE(LireFichierTexte((dossier / nom).string(), lignes));
        return lignes;
    }
    // The test `cas` run in a copy of this test program beside which the shipped folder holds
    // `abime` empty (the shipped folder is the one beside the program).
    void LancerAvecLivreAbime(const std::string& abime, const std::string& cas)
    {
        const fs::path copie = dossier / "programme";
        const fs::path ressources = copie / "resources";
        fs::create_directories(ressources);
        for (const char* nom : FichiersReglages)
            fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / nom, ressources / nom);
        std::ofstream(ressources / abime, std::ios::binary | std::ios::trunc);
        std::error_code ec;
        const fs::path programme = fs::read_symlink("/proc/self/exe", ec);
        ASSERT_FALSE(ec);
        fs::create_hard_link(programme, copie / programme.filename(), ec);
        if (ec) fs::copy_file(programme, copie / programme.filename());
        const std::string commande = "VESPRA_ESSAI_LIVRE_ABIME='" + ressources.string() + "' timeout 120 '" +
                                     (copie / programme.filename()).string() + "' --gtest_filter=ChargerOptionsTest." +
                                     cas + " > '" + (dossier / "sortie.txt").string() + "' 2>&1";
        const int retour = std::system(commande.c_str());
        std::string sortie;
        LireFichierOctets((dossier / "sortie.txt").string(), sortie);
        ASSERT_TRUE(WIFEXITED(retour)) << sortie;
        EXPECT_EQ(WEXITSTATUS(retour), 0) << sortie;  // 124: the start never ended
        EXPECT_NE(sortie.find("[  PASSED  ] 1 test"), std::string::npos) << sortie;
    }
    fs::path dossier;
    std::string repertoireAvant;
};

TEST_F(ChargerOptionsTest, ShippedSettingsLoadWithoutMessage)
{
    ASSERT_TRUE(ChargerOptions());
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_FALSE(TerminaisonDemandee());

    EXPECT_EQ(FacteurZoom, 100);
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_EQ(Orientation, 'o');
    EXPECT_EQ(ModePartFortune, 'o');
    EXPECT_EQ(AspectsActifs[1], 'o');
    EXPECT_FLOAT_EQ(OrbesAspects[1], Radians(8));
    EXPECT_EQ(AspectsActifs[10], 'n');
    EXPECT_EQ(AspectsActifsJuxt[9], 'o');
    EXPECT_FLOAT_EQ(OrbesAspectsJuxt[9], Radians(6));
    for (int p = 1; p <= 10; ++p) EXPECT_TRUE(PointsParticuliers.test(p)) << p;
    EXPECT_TRUE(PointsParticuliers.test(11));
    EXPECT_FALSE(PointsParticuliers.test(14));
    EXPECT_TRUE(PointsAffiches.test(22));  // follows the North Node
    EXPECT_EQ(NbPointsAffiches, 15);
    EXPECT_TRUE(LuneNoireMoyenne);
    EXPECT_EQ(GlyphePoint[14], '{');
    EXPECT_TRUE(TermesEgyptiens);
    EXPECT_FALSE(Topocentrique);
    EXPECT_EQ(CouleurFond, clWhite);
    EXPECT_EQ(CouleurTrait, 0x010101u);
    EXPECT_EQ(CouleurSecondaire, clGray);
}

// The shipped colour tables: every element, planet and aspect has a colour of its own.
TEST_F(ChargerOptionsTest, ShippedColoursAreDistinct)
{
    ASSERT_TRUE(ChargerOptions());
    for (auto* table : {CouleurFondSigneEcran, CouleurGlypheSigneEcran, CouleurFondSigneImpression,
                        CouleurGlypheSigneImpression})
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) EXPECT_NE(table[a], table[b]);
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) EXPECT_NE(CouleurPointEcran[a], CouleurPointEcran[b]);
    for (int a = 1; a <= NbAspects; ++a)
        for (int b = a + 1; b <= NbAspects; ++b)
            EXPECT_NE(CouleurAspectEcran[a], CouleurAspectEcran[b]) << a << " " << b;
}

TEST_F(ChargerOptionsTest, SetOfPlanetesNodeBringsSouthNode)
{
    Ecrire("SetOfPlanetes.def", {"13"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_TRUE(PointsAffiches.test(13));
    EXPECT_TRUE(PointsAffiches.test(22));
    EXPECT_EQ(PointsAffiches.count(), 2u);
    EXPECT_EQ(NbPointsAffiches, 2);

    // Repeated numbers count as lines; the set holds each point once.
    Ecrire("SetOfPlanetes.def", {"1", "1", "  2"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(PointsAffiches.count(), 2u);
    EXPECT_EQ(NbPointsAffiches, 3);

    // An empty set, or a number that is no point, is no set the window writes.
    for (const std::vector<std::string>& refuse :
         {std::vector<std::string>{}, {"1", "1", "300", "  2"}, {"0"}, {"32"}}) {
        Ecrire("SetOfPlanetes.def", refuse);
        EffacerMessagesEnregistres();
        EXPECT_FALSE(ChargerOptions());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_NE(MessagesEnregistres()[0].texte.find("SetOfPlanetes.def"), std::string::npos);
    }
}

TEST_F(ChargerOptionsTest, MissingOptionsFileFallsBackOnDefaultsSilently)
{
    std::vector<std::string> defaut = Lire("DefaultOptions.dft");
    defaut[0] = "n";      // conjunction off
    defaut[1] = "03.00";
    defaut[108] = "6";    // Koch
    Ecrire("DefaultOptions.dft", defaut);
    Ecrire("OptName.def", {"Disparu.opt"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_FALSE(TerminaisonDemandee());
    EXPECT_EQ(AspectsActifs[1], 'n');
    EXPECT_FLOAT_EQ(OrbesAspects[1], Radians(3));
    EXPECT_EQ(SystemeMaisons, 6);
}

TEST_F(ChargerOptionsTest, OptionsFileNamedInOptNameIsReadWhateverItsCase)
{
    std::vector<std::string> opt = Lire("TousAspects.opt");
    opt[2] = "n";
    opt[3] = "8";         // a plain 8 and 08.00 are the same orb
    opt[109] = "d";
    opt[110] = "14";
    opt[115] = "m";
    Ecrire("Perso.opt", opt);
    Ecrire("OptName.def", {"perso.OPT"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(AspectsActifs[2], 'n');
    EXPECT_FLOAT_EQ(OrbesAspects[2], Radians(8));
    EXPECT_EQ(Orientation, 'd');
    EXPECT_TRUE(PointsParticuliers.test(14));
    EXPECT_EQ(ModePartFortune, 'm');
}

// A flag is the "o" or "n" the program writes, blanks after it allowed; anything else is damage.
TEST_F(ChargerOptionsTest, FlagsAreOOrNAndNothingElse)
{
    const std::vector<std::string> livre = Lire("TousAspects.opt");
    std::vector<std::string> opt = livre;
    opt[0] = "n";
    opt[2] = "o ";
    Ecrire("TousAspects.opt", opt);
    Ecrire("MnBMoon.def", {"n"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(AspectsActifs[1], 'n');
    EXPECT_EQ(AspectsActifs[2], 'o');
    EXPECT_FALSE(LuneNoireMoyenne);
    EXPECT_EQ(GlyphePoint[14], '|');
    for (const char* drapeau : {"N", "x", "", "O", "oui", "on"}) {
        SCOPED_TRACE(drapeau);
        opt = livre;
        opt[4] = drapeau;
        Ecrire("TousAspects.opt", opt);
        EffacerMessagesEnregistres();
        EXPECT_FALSE(ChargerOptions());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_NE(MessagesEnregistres()[0].texte.find("TousAspects.opt du dossier " + dossier.string() +
                                                      " : la ligne 5 n'est pas « o » ou « n »."),
                  std::string::npos)
            << MessagesEnregistres()[0].texte;
    }
}

TEST_F(ChargerOptionsTest, ColourNamesAndHexValuesLoad)
{
    std::vector<std::string> ecran = Lire("ColorsScreen.txt");
    ecran[0] = "clBlack";
    ecran[1] = "clRed";          // Sun
    ecran[2] = "$00FF8000";      // Moon: blue FF, green 80, red 00
    ecran[11] = "$000000FF";     // North Node
    ecran[20] = "clLime";        // South Node line: never used
    ecran[26] = "clAqua";        // point 28
    ecran[28] = "clWhite";       // fire background
    ecran[36] = "$0080FF00";     // conjunction
    ecran[62] = "clfuchsia";     // aspect 27, letter case ignored
    Ecrire("ColorsScreen.txt", ecran);
    std::vector<std::string> papier = Lire("ColorsPrint.txt");
    papier[0] = "n'importe quoi";  // read and ignored
    papier[26] = "clAqua";
    Ecrire("ColorsPrint.txt", papier);
    Ecrire("HouseColor.txt", {"clNavy"});

    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(CouleurFond, clBlack);
    EXPECT_EQ(CouleurTrait, clWhite);
    EXPECT_EQ(CouleurSecondaire, clSilver);
    EXPECT_EQ(CouleurPointEcran[1], clRed);
    EXPECT_EQ(CouleurPointEcran[2], CouleurRVB(0x00, 0x80, 0xFF));
    EXPECT_EQ(CouleurPointEcran[11], clWhite);
    EXPECT_EQ(CouleurPointEcran[12], clWhite);
    EXPECT_EQ(CouleurPointEcran[13], clRed);
    EXPECT_EQ(CouleurPointEcran[22], clRed);
    EXPECT_EQ(CouleurPointEcran[26], clBlack);
    EXPECT_EQ(CouleurPointEcran[28], clAqua);
    EXPECT_EQ(CouleurPointImpression[28], clBlack);
    EXPECT_EQ(CouleurPointImpression[11], clBlack);
    EXPECT_EQ(CouleurPointImpression[22], CouleurPointImpression[13]);
    EXPECT_EQ(CouleurFondSigneEcran[0], clWhite);
    EXPECT_TRUE(FondSignesBlanc);
    EXPECT_EQ(CouleurAspectEcran[1], CouleurRVB(0x00, 0xFF, 0x80));
    EXPECT_EQ(CouleurAspectEcran[27], clFuchsia);
    EXPECT_EQ(CouleurMaisons, clNavy);

    // A dark blue background is not black; a later file with a coloured fire sector leaves
    // FondSignesBlanc set.
    ecran[0] = "clNavy";
    ecran[28] = "$00C0E0FF";
    Ecrire("ColorsScreen.txt", ecran);
    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(CouleurTrait, 0x010101u);
    EXPECT_EQ(CouleurSecondaire, clGray);
    EXPECT_TRUE(FondSignesBlanc);
}

TEST_F(ChargerOptionsTest, SmallSettingsAndMenuChecks)
{
    std::vector<std::pair<std::string, bool>> coches;
    InstallerCocherMenuOptions([&](const std::string& item, bool c) { coches.emplace_back(item, c); });
    Ecrire("OptionsMedieval.def", {"0", "0", "1", "0", "0", "0"});
    Ecrire("FScreenSize.def", {"-2", "5", "1"});
    Ecrire("FPrintSize.def", {"3", "-1", "0"});
    Ecrire("HouseSize.def", {"1"});
    Ecrire("Hachurage.def", {"o"});
    Ecrire("AspAster.def", {"0"});
    ASSERT_TRUE(ChargerOptions());
    InstallerCocherMenuOptions(nullptr);
    EXPECT_FALSE(TermesEgyptiens);
    EXPECT_EQ(TaillePlanetesEcran, -2);
    EXPECT_EQ(TailleSignesEcran, 5);
    EXPECT_TRUE(PlanetesReliefEcran);
    EXPECT_EQ(TaillePlanetesImpression, 3);
    EXPECT_EQ(TailleSignesImpression, -1);
    EXPECT_FALSE(PlanetesReliefImpression);
    EXPECT_TRUE(GrandesMaisons);
    EXPECT_TRUE(Hachurage);
    EXPECT_FALSE(AspectsAsteroides);
    std::vector<std::pair<std::string, bool>> attendu = {{"Geocentrique1", false},
                                                         {"Grandesmaisons1", true},
                                                         {"Lunenoiremoyenne1", true},
                                                         {"DessinerGlyphesAspects1", false},
                                                         {"DessinHachurage", true}};
    EXPECT_EQ(coches, attendu);

    Ecrire("OptionsMedieval.def", {"1", "1", "0", "0", "0", "0"});
    ASSERT_TRUE(ChargerOptions());
    EXPECT_TRUE(TermesEgyptiens);
}

// A reload puts back what a window changed for its own drawing.
TEST_F(ChargerOptionsTest, ReloadRestoresChangedGlobals)
{
    ASSERT_TRUE(ChargerOptions());
    SystemeMaisons = 0;
    Orientation = 'n';
    PointsAffiches.reset();
    Topocentrique = true;
    ASSERT_TRUE(ChargerOptions());
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_EQ(Orientation, 'o');
    EXPECT_TRUE(PointsAffiches.test(1));
    EXPECT_FALSE(Topocentrique);
}

TEST_F(ChargerOptionsTest, MissingCheckedFileWarnsAndAsksToEnd)
{
    fs::remove(dossier / "Aster.def");
    fs::remove(dossier / "Lune.bmp");
    ASSERT_TRUE(ChargerOptions());  // only their existence is tested: the load goes on
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Le fichier Lune.bmp est manquant");
    EXPECT_EQ(MessagesEnregistres()[1].texte, "Le fichier Aster.def est manquant");
    EXPECT_EQ(MessagesEnregistres()[1].type, TypeMessage::Avertissement);
    EXPECT_TRUE(TerminaisonDemandee());
    EXPECT_EQ(SystemeMaisons, 1);
}

TEST_F(ChargerOptionsTest, UnreadableFileStopsTheLoadWithAnErrorBox)
{
    Ecrire("HouseColor.txt", {"clRouge"});
    Ecrire("HouseSize.def", {"1"});
    CouleurMaisons = clNavy;
    EXPECT_FALSE(ChargerOptions());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("HouseColor.txt"), std::string::npos);
    EXPECT_EQ(SystemeMaisons, 1);       // read before the failure
    EXPECT_EQ(CouleurMaisons, clNavy);  // kept
    EXPECT_FALSE(GrandesMaisons);       // not reached

    EffacerMessagesEnregistres();
    Ecrire("ZoomFactor.def", {"cent"});
    EXPECT_FALSE(ChargerOptions());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("ZoomFactor.def"), std::string::npos);

    EffacerMessagesEnregistres();
    fs::remove(dossier / "ZoomFactor.def");
    EXPECT_THROW(ChargerOptionsOuEchouer(), EErreurOptions);

    // The named options file and its fallback both missing: the fallback's read fails.
    Ecrire("ZoomFactor.def", {"100"});
    Ecrire("OptName.def", {"Disparu.opt"});
    fs::remove(dossier / "DefaultOptions.dft");
    try {
        ChargerOptionsOuEchouer();
        ADD_FAILURE();
    } catch (const EErreurOptions& e) {
        EXPECT_NE(std::string(e.what()).find("DefaultOptions.dft"), std::string::npos);
    }
}

// The sentence that sends the user to delete a damaged file (the next start puts the shipped one
// back).
const std::string Conseil =
    "\nEn supprimant ce fichier, vous retrouverez celui livré avec le programme au prochain "
    "démarrage.";

// An options file named in OptName.def that cannot even be looked for: the shipped defaults are
// loaded after one warning, and the program starts normally.
TEST_F(ChargerOptionsTest, OptionsFileThatCannotBeLookedForFallsBackOnDefaultsWithAWarning)
{
    std::vector<std::string> defaut = Lire("DefaultOptions.dft");
    defaut[108] = "6";  // Koch, so that the fallback shows
    Ecrire("DefaultOptions.dft", defaut);
    Ecrire("Perso.opt", Lire("TousAspects.opt"));

    fs::create_directory_symlink("boucle", dossier / "boucle");
    fs::create_directory(dossier / "ferme");
    fs::copy_file(dossier / "Perso.opt", dossier / "ferme" / "Perso.opt");
    fs::permissions(dossier / "ferme", fs::perms::none);
    const bool racine = ::geteuid() == 0;  // root enters every folder: that case proves nothing

    struct Cas {
        const char* quoi;
        std::string nom;
        const char* cause;
    };
    const Cas cas[] = {
        {"a 300-byte name", std::string(296, 'a') + ".opt", "nom trop long"},
        {"a folder name over 255 bytes", (dossier / std::string(300, 'd') / "Perso.opt").string(),
         "nom trop long"},
        {"a folder that is a link to itself", (dossier / "boucle" / "Perso.opt").string(),
         "trop de liens symboliques"},
        {"a folder the user may not enter", (dossier / "ferme" / "Perso.opt").string(),
         "accès refusé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        if (racine && std::string(c.cause) == "accès refusé") continue;
        EffacerMessagesEnregistres();
        SystemeMaisons = 0;
        Ecrire("OptName.def", {c.nom});
        EXPECT_NO_THROW(EXPECT_TRUE(ChargerOptions()));
        EXPECT_EQ(MessagesEnregistres().size(), 1u);
        if (MessagesEnregistres().size() != 1) continue;
        const MessageAffiche& m = MessagesEnregistres()[0];
        EXPECT_EQ(m.type, TypeMessage::Avertissement);
        EXPECT_NE(m.texte.find("OptName.def"), std::string::npos) << m.texte;
        EXPECT_NE(m.texte.find("DefaultOptions.dft"), std::string::npos) << m.texte;
        EXPECT_NE(m.texte.find(c.cause), std::string::npos) << m.texte;
        EXPECT_LT(m.texte.size(), 300u);  // the name is cut for the box
        EXPECT_FALSE(TerminaisonDemandee());
        EXPECT_EQ(SystemeMaisons, 6);
    }
    fs::permissions(dossier / "ferme", fs::perms::owner_all);
}

// Sizes the colour dialog writes within fixed ranges: a value outside them (a damaged file would
// hang the chart window) is damage as any other. The start warns once, naming the file, the line
// and the value, sets the file aside as the user wrote it, puts the shipped one in its place and
// goes on with the shipped values; the next start says nothing.
TEST_F(ChargerOptionsTest, SizeOrZoomOutOfRangeSetsTheFileAsideWithOneWarning)
{
    struct Cas {
        const char* fichier;
        std::vector<std::string> lignes;
        int32_t zoom, planetesEcran, signesEcran, planetesPapier, signesPapier;
        const char* refus;  // what the warning says of the line; nullptr: the file is read, no warning
    };
    const Cas cas[] = {
        {"ZoomFactor.def", {"2000000000"}, 100, 0, 0, 0, 0, "la ligne 1 vaut 2000000000, hors des limites 100 à 125."},
        {"ZoomFactor.def", {"126"}, 100, 0, 0, 0, 0, "la ligne 1 vaut 126, hors des limites 100 à 125."},
        {"ZoomFactor.def", {"99"}, 100, 0, 0, 0, 0, "la ligne 1 vaut 99, hors des limites 100 à 125."},
        {"ZoomFactor.def", {"-100"}, 100, 0, 0, 0, 0, "la ligne 1 vaut -100, hors des limites 100 à 125."},
        {"ZoomFactor.def", {"125"}, 125, 0, 0, 0, 0, nullptr},
        {"FScreenSize.def", {"14", "10", "1"}, 100, 0, 0, 0, 0, "la ligne 1 vaut 14, hors des limites -2 à 13."},
        {"FScreenSize.def", {"13", "11", "1"}, 100, 0, 0, 0, 0, "la ligne 2 vaut 11, hors des limites -2 à 10."},
        {"FScreenSize.def", {"-2", "-2", "1"}, 100, -2, -2, 0, 0, nullptr},
        {"FPrintSize.def", {"-3", "3", "0"}, 100, 0, 0, 0, 0, "la ligne 1 vaut -3, hors des limites -2 à 13."},
        {"FPrintSize.def", {"2", "200", "0"}, 100, 0, 0, 0, 0, "la ligne 2 vaut 200, hors des limites -2 à 10."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " " + c.lignes[0] + " " + c.lignes.back());
        for (const char* nom : {"ZoomFactor.def", "FScreenSize.def", "FPrintSize.def"})
            fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / nom, dossier / nom,
                          fs::copy_options::overwrite_existing);
        Ecrire(c.fichier, c.lignes);
        const std::vector<std::string> livre = [&] {
            std::vector<std::string> l;
            EXPECT_TRUE(LireFichierTexte((fs::path(VESPRA_RESOURCES_DIR) / c.fichier).string(), l));
            return l;
        }();
        EffacerMessagesEnregistres();
        ASSERT_TRUE(ChargerOptionsDemarrage());  // the start went on to its end
        EXPECT_FALSE(TerminaisonDemandee());
        EXPECT_EQ(FacteurZoom, c.zoom);
        EXPECT_EQ(TaillePlanetesEcran, c.planetesEcran);
        EXPECT_EQ(TailleSignesEcran, c.signesEcran);
        EXPECT_EQ(TaillePlanetesImpression, c.planetesPapier);
        EXPECT_EQ(TailleSignesImpression, c.signesPapier);
        std::vector<fs::path> misDeCote;
        for (const fs::directory_entry& e : fs::directory_iterator(dossier))
            if (e.path().filename().string().find(".refuse-") != std::string::npos) misDeCote.push_back(e.path());
        if (!c.refus) {
            EXPECT_TRUE(MessagesEnregistres().empty());
            EXPECT_EQ(misDeCote, std::vector<fs::path>{});
            EXPECT_EQ(Lire(c.fichier), c.lignes);
            continue;
        }
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string& texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
        EXPECT_EQ(texte.rfind("Erreur de lecture du fichier " + std::string(c.fichier) + " du dossier " +
                                  dossier.string() + " : " + c.refus + "\nCe fichier est mis de côté sous le nom " +
                                  c.fichier + ".refuse-",
                              0),
                  0u)
            << texte;
        EXPECT_NE(texte.find(" ; les réglages livrés avec le programme sont utilisés."), std::string::npos) << texte;
        // The user's file kept as it was, the shipped one in its place.
        ASSERT_EQ(misDeCote.size(), 1u);
        EXPECT_EQ(misDeCote[0].filename().string().rfind(std::string(c.fichier) + ".refuse-", 0), 0u);
        std::vector<std::string> garde;
        ASSERT_TRUE(LireFichierTexte(misDeCote[0].string(), garde));
        EXPECT_EQ(garde, c.lignes);
        EXPECT_EQ(Lire(c.fichier), livre);
        fs::remove(misDeCote[0]);
        // The next start says nothing.
        EffacerMessagesEnregistres();
        ASSERT_TRUE(ChargerOptionsDemarrage());
        EXPECT_TRUE(MessagesEnregistres().empty());
        EXPECT_EQ(FacteurZoom, 100);
    }
}

// A damaged line (a byte that ends a C string, a control character) is named by its number, in a
// box that names the file and its folder, quotes none of the line's bytes and gives the way back.
TEST_F(ChargerOptionsTest, DamagedLineIsNamedWithItsFolderAndTheWayBack)
{
    struct Cas {
        const char* fichier;
        std::string octets;
        std::string cause;
        bool conseil;
    };
    // The options file holds its 116 lines, the shipped ones after the damaged second.
    std::string suite;
    const std::vector<std::string> livre = Lire("TousAspects.opt");
    for (size_t i = 2; i < livre.size(); ++i) suite += livre[i] + "\r\n";
    const Cas cas[] = {
        {"ZoomFactor.def", std::string("1\0" "20\r\n", 5), "la ligne 1 n'est pas un nombre entier.", true},
        {"HouseColor.txt", std::string("clR\0ed\r\n", 8), "la ligne 1 n'est pas une couleur.", true},
        {"Perso.opt", std::string("o\r\n0\x01" "8\r\n", 7) + suite, "la ligne 2 n'est pas un nombre.", false},
    };
    Ecrire("OptName.def", {"Perso.opt"});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        std::ofstream(dossier / c.fichier, std::ios::binary) << c.octets;
        EffacerMessagesEnregistres();
        EXPECT_FALSE(ChargerOptions());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string& texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(texte, std::string("Erreur de lecture du fichier ") + c.fichier + " du dossier " + dossier.string() +
                             " : " + c.cause + (c.conseil ? Conseil : std::string()));
        for (const char* octets : {"1?20", "clR", "0?8", "?"}) EXPECT_EQ(texte.find(octets), std::string::npos) << texte;
        fs::remove(dossier / c.fichier);  // the shipped one back, as a start would put it
        if (fs::exists(fs::path(VESPRA_RESOURCES_DIR) / c.fichier))
            fs::copy_file(fs::path(VESPRA_RESOURCES_DIR) / c.fichier, dossier / c.fichier);
    }
}

// The loader's number reading, which the orb fields check with: a run of digits past a double's
// range is refused rather than read as 0 (or infinity), and so is anything but one whole number.
TEST_F(ChargerOptionsTest, SettingsRealsAreReadWholeAndWithinADouble)
{
    const struct {
        std::string mot;
        bool lu;
        double valeur;
    } cas[] = {
        {"8", true, 8},           {"+8.5", true, 8.5},   {"0015.25", true, 15.25},
        {std::string(300, '0') + "8", true, 8},           {"1" + std::string(308, '0'), true, 1e308},
        {"1" + std::string(309, '0'), false, 0},          {std::string(400, '9'), false, 0},
        {"1e309", false, 0},      {"inf", false, 0},     {"nan", false, 0},
        {"", false, 0},           {"8x", false, 0},      {"1,5", false, 0},
        {".", false, 0},          {"-", false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot.substr(0, 12) + " (" + std::to_string(c.mot.size()) + ")");
        double v = -1;
        EXPECT_EQ(LireReelReglages(c.mot, v), c.lu);
        if (c.lu) {
            EXPECT_DOUBLE_EQ(v, c.valeur);
        }
    }
    // The loader and the check agree: 310 digits in an orb stop the load.
    std::vector<std::string> l = Lire("TousAspects.opt");
    l[1] = "1" + std::string(309, '0');
    Ecrire("TousAspects.opt", l);
    EXPECT_THROW(ChargerOptionsOuEchouer(), EErreurOptions);
}

// The files a load reads are the ones the settings tests copy into their folders, and a damaged
// one is named with the failure, for the start-up to set it aside.
TEST_F(ChargerOptionsTest, LoadReportsTheFilesItReadAndTheOneItRefused)
{
    ASSERT_NO_THROW(ChargerOptionsOuEchouer());
    const std::vector<std::string> lus = FichiersReglagesLus();
    ASSERT_GE(lus.size(), 15u);
    // Names compared as the program folder resolves them, without regard to case.
    for (const std::string& nom : lus)
        EXPECT_TRUE(std::any_of(std::begin(FichiersReglages), std::end(FichiersReglages),
                                [&](const char* f) { return MinusculesNomFichier(f) == MinusculesNomFichier(nom); }))
            << nom;
    for (const std::string& nom : lus) {
        SCOPED_TRACE(nom);
        // The loader's spelling of a name may differ in case from the file's.
        const fs::path chemin = CheminFichier(nom);
        std::string sain;
        ASSERT_TRUE(LireFichierOctets(chemin.string(), sain));
        std::ofstream(chemin, std::ios::binary) << std::string("\x1b\x00zz\r\n", 5);
        try {
            ChargerOptionsOuEchouer();
            ADD_FAILURE() << "loaded";
        } catch (const EErreurOptions& e) {
            EXPECT_EQ(e.Fichier(), nom);
        }
        std::ofstream(chemin, std::ios::binary) << sain;
    }
}

// A damaged options file of the user's own, which the program does not ship: set aside, and the
// start goes on with the shipped defaults, after one warning that says so.
TEST_F(ChargerOptionsTest, StartSetsADamagedOptionsFileAsideAndUsesTheDefaults)
{
    std::vector<std::string> perso = Lire("TousAspects.opt");
    perso[108] = "6";
    perso[1] = std::string(400, '9');
    Ecrire("Perso.opt", perso);
    Ecrire("OptName.def", {"Perso.opt"});
    SystemeMaisons = 0;
    ASSERT_TRUE(ChargerOptionsDemarrage());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    const std::string& texte = MessagesEnregistres()[0].texte;
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
    EXPECT_EQ(texte.rfind("Erreur de lecture du fichier Perso.opt du dossier " + dossier.string() +
                              " : la ligne 2 n'est pas un nombre.\nCe fichier est mis de côté sous le nom Perso.opt.refuse-",
                          0),
              0u)
        << texte;
    EXPECT_NE(texte.find(" ; les options par défaut (DefaultOptions.dft) sont utilisées."), std::string::npos) << texte;
    EXPECT_FALSE(fs::exists(dossier / "Perso.opt"));
    EXPECT_EQ(SystemeMaisons, 1);  // DefaultOptions.dft
    int misDeCote = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dossier))
        if (e.path().filename().string().rfind("Perso.opt.refuse-", 0) == 0) {
            ++misDeCote;
            std::vector<std::string> lu;
            ASSERT_TRUE(LireFichierTexte(e.path().string(), lu));
            EXPECT_EQ(lu, perso);
        }
    EXPECT_EQ(misDeCote, 1);
    EXPECT_FALSE(TerminaisonDemandee());
    // A clean start says nothing.
    EffacerMessagesEnregistres();
    ASSERT_TRUE(ChargerOptionsDemarrage());
    EXPECT_TRUE(MessagesEnregistres().empty());
}



// Every file a load reads (the loader's own list), cut to half its lines, emptied, and with each
// line of a number or a flag put out of its range in turn: the start refuses it, sets it aside,
// says so in one warning and goes on with the shipped settings, a chart with houses among them,
// never a chart without houses that nobody chose. A list (the display set) cut in half is still a
// list: the loader says how many lines each file must hold.
TEST_F(ChargerOptionsTest, EveryFileShortOrOutOfRangeStartsOnTheShippedSettingsWithOneWarning)
{
    ASSERT_TRUE(ChargerOptionsDemarrage());
    ASSERT_TRUE(MessagesEnregistres().empty());
    const std::string livre = EtatReglagesEssai();
    ASSERT_EQ(SystemeMaisons, 1);
    const std::vector<std::string> fichiers = FichiersReglagesLus();
    ASSERT_GE(fichiers.size(), 15u);
    int essais = 0;
    for (const std::string& nom : fichiers) {
        const fs::path chemin = CheminFichier(nom);
        std::vector<std::string> sain;
        ASSERT_TRUE(LireFichierTexte(chemin.string(), sain)) << nom;
        const size_t exigees = LignesReglagesExigees(nom);
        ASSERT_GE(exigees, 1u) << nom;
        struct Variante {
            std::string quoi;
            std::vector<std::string> lignes;
            bool refusee;
        };
        std::vector<Variante> variantes;
        const std::vector<std::string> moitie(sain.begin(), sain.begin() + static_cast<std::ptrdiff_t>(sain.size() / 2));
        variantes.push_back({"coupé de moitié", moitie, moitie.size() < exigees});
        variantes.push_back({"vide", {}, true});
        for (size_t i = 0; i < sain.size(); ++i) {
            double v = 0;
            std::vector<std::string> l = sain;
            if (LireReelReglages(sain[i], v)) {
                for (const char* hors : {"99999", "-99999", "12.5e3"}) {
                    l[i] = hors;
                    variantes.push_back({"ligne " + std::to_string(i + 1) + " " + hors, l, true});
                }
            } else if (sain[i].size() == 1) {
                l[i] = "x";
                variantes.push_back({"ligne " + std::to_string(i + 1) + " x", l, true});
            }
        }
        for (const Variante& v : variantes) {
            SCOPED_TRACE(nom + " " + v.quoi);
            ++essais;
            ASSERT_TRUE(EcrireFichierTexte(chemin.string(), v.lignes));
            ReinitialiserEtat();
            EffacerMessagesEnregistres();
            EXPECT_TRUE(ChargerOptionsDemarrage());
            EXPECT_FALSE(TerminaisonDemandee());
            if (!v.refusee) {
                EXPECT_TRUE(MessagesEnregistres().empty());
            } else {
                ASSERT_EQ(MessagesEnregistres().size(), 1u);
                EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
                EXPECT_NE(MinusculesNomFichier(MessagesEnregistres()[0].texte).find(MinusculesNomFichier(nom)),
                          std::string::npos)
                    << MessagesEnregistres()[0].texte;
                EXPECT_EQ(EtatReglagesEssai(), livre);
                EXPECT_EQ(SystemeMaisons, 1);
            }
            // The shipped file back for the next case, and the set-aside copies away.
            ASSERT_TRUE(EcrireFichierTexte(chemin.string(), sain));
            for (const fs::directory_entry& e : fs::directory_iterator(dossier))
                if (e.path().filename().string().find(".refuse-") != std::string::npos) fs::remove(e.path());
        }
    }
    EXPECT_GT(essais, 250);
}

// A shipped copy refused too (a damaged installation): the start sets the user's file aside once,
// finds the copy put in its place refused as well, and ends with one error box, never setting
// aside copy after copy. The shipped folder is the one beside the program, so the case runs in a
// copy of this test program that has a damaged shipped folder beside it; the copy runs the case
// below, and a start that loops would never return.
TEST_F(ChargerOptionsTest, ShippedCopyRefusedTooEndsTheStartWithOneErrorBox)
{
    if (std::getenv("VESPRA_ESSAI_LIVRE_ABIME")) {
        // In the copy: its shipped "HouseColor.txt" is empty.
        ASSERT_TRUE(fs::equivalent(DossierRessources(), fs::path(std::getenv("VESPRA_ESSAI_LIVRE_ABIME"))));
        Ecrire("HouseColor.txt", {"clRouge"});
        EXPECT_FALSE(ChargerOptionsDemarrage());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string& texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_EQ(texte.rfind("Erreur de lecture du fichier HouseColor.txt du dossier " + dossier.string() +
                                  " : le fichier est vide",
                              0),
                  0u)
            << texte;
        EXPECT_NE(texte.find("est refusé lui aussi : réinstallez le programme."), std::string::npos) << texte;
        int misDeCote = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dossier))
            if (e.path().filename().string().rfind("HouseColor.txt.refuse-", 0) == 0) {
                ++misDeCote;
                EXPECT_NE(texte.find(e.path().filename().string()), std::string::npos) << texte;
                std::vector<std::string> lu;
                ASSERT_TRUE(LireFichierTexte(e.path().string(), lu));
                EXPECT_EQ(lu, std::vector<std::string>{"clRouge"});
            }
        EXPECT_EQ(misDeCote, 1);
        return;
    }
    LancerAvecLivreAbime("HouseColor.txt", "ShippedCopyRefusedTooEndsTheStartWithOneErrorBox");
}

// The options file and its shipped copy both refused, "DefaultOptions.dft" whole: the start goes on
// with the options by default and says so in one warning (not the advice to delete the file, not
// an error), the user's file set aside once; the next start finds a whole file and says nothing.
TEST_F(ChargerOptionsTest, BothCopiesOfTheOptionsFileRefusedStartOnTheDefaultOptions)
{
    if (std::getenv("VESPRA_ESSAI_LIVRE_ABIME")) {
        // In the copy: its shipped "TousAspects.opt" is empty.
        ASSERT_TRUE(fs::equivalent(DossierRessources(), fs::path(std::getenv("VESPRA_ESSAI_LIVRE_ABIME"))));
        Ecrire("TousAspects.opt", {"x"});
        ASSERT_TRUE(ChargerOptionsDemarrage());
        EXPECT_FALSE(TerminaisonDemandee());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Avertissement);
        EXPECT_NE(texte.find("TousAspects.opt"), std::string::npos) << texte;
        EXPECT_NE(texte.find("les options par défaut (DefaultOptions.dft) sont copiées à sa place et utilisées."),
                  std::string::npos)
            << texte;
        EXPECT_EQ(texte.find("En supprimant ce fichier"), std::string::npos) << texte;
        EXPECT_EQ(texte.find("réglages livrés avec le programme sont utilisés"), std::string::npos) << texte;
        std::string defaut, options;
        ASSERT_TRUE(LireFichierOctets((dossier / "DefaultOptions.dft").string(), defaut));
        ASSERT_TRUE(LireFichierOctets((dossier / "TousAspects.opt").string(), options));
        EXPECT_EQ(options, defaut);
        const auto misDeCote = [this] {
            std::vector<std::string> noms;
            for (const fs::directory_entry& e : fs::directory_iterator(dossier))
                if (e.path().filename().string().rfind("TousAspects.opt.refuse-", 0) == 0)
                    noms.push_back(e.path().filename().string());
            return noms;
        };
        ASSERT_EQ(misDeCote().size(), 1u);
        EXPECT_NE(texte.find(misDeCote()[0]), std::string::npos) << texte;
        EXPECT_EQ(Lire(misDeCote()[0]), std::vector<std::string>{"x"});
        // The next start: the options by default, without a word, nothing more set aside.
        EffacerMessagesEnregistres();
        ReinitialiserEtat();
        ASSERT_TRUE(ChargerOptionsDemarrage());
        EXPECT_TRUE(MessagesEnregistres().empty());
        EXPECT_EQ(misDeCote().size(), 1u);
        return;
    }
    LancerAvecLivreAbime("TousAspects.opt", "BothCopiesOfTheOptionsFileRefusedStartOnTheDefaultOptions");
}

}  // namespace
