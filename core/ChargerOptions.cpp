#include "ChargerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "Angles.h"
#include "CopieEntiere.h"
#include "Cp1252.h"
#include "Couleurs.h"
#include "Datatp.h"
#include "Fichiers.h"
#include "Messages.h"
#include "Terminaison.h"
#include "Varglob.h"

namespace fs = std::filesystem;

namespace {

TCocherMenuOptions& CocherMenu()
{
    static TCocherMenuOptions cocher;
    return cocher;
}

void Cocher(const std::string& item, bool coche)
{
    if (CocherMenu()) CocherMenu()(item, coche);
}

// The box names the file and the folder it was read from, where the user can mend or remove it;
// `nom` is the name the loader asked for, kept with the failure for the start-up's mending.
[[noreturn]] void Echec(const std::string& fichier, const std::string& cause, const std::string& nom)
{
    throw EErreurOptions("Erreur de lecture du fichier " + fichier + DossierFichierReglages(fichier) + " : " + cause,
                         nom);
}

std::vector<std::string>& FichiersLusChargement()
{
    static std::vector<std::string> fichiers;
    return fichiers;
}

// The lines each file of the last load must hold, as its reader demanded them.
std::vector<size_t>& LignesLuesChargement()
{
    static std::vector<size_t> lignes;
    return lignes;
}



// A name from a file, cut for a message box that must stay on the screen.
std::string NomAbrege(const std::string& nom)
{
    constexpr size_t Longueur = 80;
    if (nom.size() <= Longueur) return TexteVisible(nom);
    size_t coupe = Longueur;
    while (coupe > 0 && (static_cast<unsigned char>(nom[coupe]) & 0xC0) == 0x80) --coupe;
    return TexteVisible(nom.substr(0, coupe)) + "…";
}

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The whole word read as a number (a leading '+' allowed), in the notation of T.
template <typename T>
bool MotVersNombre(const std::string& mot, T& v)
{
    const char* debut = mot.data();
    const char* const bout = mot.data() + mot.size();
    if (debut != bout && *debut == '+') ++debut;
    const auto [fin, err] = std::from_chars(debut, bout, v);
    return err == std::errc() && fin == bout && fin != debut;
}

// One settings file read as the program's text files are read: numbers are taken from the start
// of the current line (blank lines before them skipped), and each read moves to the next line.
class LecteurReglages {
public:
    // The lines a dialog is about to write under `nom`, read as the load will read them back.
    LecteurReglages(std::string nom, std::vector<std::string> lignes) : nom_(std::move(nom)), lignes_(std::move(lignes)) {}
    // `lignesFormat`: the lines the file's format holds (the least a list may hold). A file cut
    // short would otherwise read as zeros past its end: a chart without houses, aspects without
    // orbs.
    LecteurReglages(std::string nom, size_t lignesFormat) : nom_(std::move(nom))
    {
        FichiersLusChargement().push_back(nom_);
        LignesLuesChargement().push_back(lignesFormat);
        std::string octets, erreur;
        try {
            if (!LireFichierOctets(CheminFichier(nom_), octets, &erreur))
                throw EErreurOptions(erreur, nom_);
            lignes_ = DecouperLignes(DecoderTexte(octets));
        } catch (const EErreurOptions&) {
            throw;
        } catch (const std::bad_alloc&) {
            // The file is not at fault: the action's guard says memory ran short.
            throw;
        } catch (const std::exception&) {
            // A library's own text is English and says nothing of the file.
            Echec(NomAbrege(nom_), "lecture impossible", nom_);
        }
        size_t utiles = lignes_.size();
        while (utiles > 0 && std::all_of(lignes_[utiles - 1].begin(), lignes_[utiles - 1].end(), EstBlanc)) --utiles;
        if (utiles < lignesFormat)
            Echec(NomAbrege(nom_),
                  (utiles == 0 ? std::string("le fichier est vide")
                               : "le fichier s'arrête à la ligne " + std::to_string(utiles)) +
                      (lignesFormat == 1 ? std::string(" : il doit tenir au moins une ligne.")
                                         : " : il doit tenir " + std::to_string(lignesFormat) + " lignes.") +
                      ConseilFichierEndommage(nom_),
                  nom_);
    }

    // An integer of the range the program writes: anything else (a damaged file, a hand edit,
    // a size that would make the drawings huge or endless) is damage, refused as such.
    int32_t Entier(int32_t minimum, int32_t maximum)
    {
        const int32_t v = Entier();
        if (v < minimum || v > maximum)
            Echec(NomAbrege(nom_),
                  "la ligne " + std::to_string(ligneMot_) + " vaut " + std::to_string(v) + ", hors des limites " +
                      std::to_string(minimum) + " à " + std::to_string(maximum) + "." + ConseilFichierEndommage(nom_),
                  nom_);
        return v;
    }

    // A real of the range the program writes (an orb in degrees).
    double Reel(double minimum, double maximum)
    {
        const double v = Reel();
        if (v < minimum || v > maximum)
            Echec(NomAbrege(nom_),
                  "la ligne " + std::to_string(ligneMot_) + " est hors des limites " + FormaterBorne(minimum) +
                      " à " + FormaterBorne(maximum) + "." + ConseilFichierEndommage(nom_),
                  nom_);
        return v;
    }

    // A decimal integer: leading blanks allowed, the rest of the line after it skipped. A missing
    // line is refused: read as 0, it would stand for a setting nobody chose.
    int32_t Entier()
    {
        std::string mot = Mot();
        if (mot.empty()) Manque();
        int64_t v = 0;
        if (!MotVersNombre(mot, v) || v < INT32_MIN || v > INT32_MAX)
            Refuser(ligneMot_, mot, "un nombre entier");
        return static_cast<int32_t>(v);
    }

    // A real with '.' as decimal point, fixed or exponent notation.
    double Reel()
    {
        std::string mot = Mot();
        if (mot.empty()) Manque();
        double v = 0;
        if (!LireReelReglages(mot, v)) Refuser(ligneMot_, mot, "un nombre");
        return v;
    }

    // A line of one of the letters `permises` (blanks after it allowed), as the program writes it.
    char Lettre(const char* permises)
    {
        const size_t numero = i_ + 1;
        std::string l = Ligne();
        while (!l.empty() && EstBlanc(l.back())) l.pop_back();
        if (l.size() != 1 || std::string(permises).find(l[0]) == std::string::npos) {
            std::string liste;
            for (const char* c = permises; *c; ++c)
                liste += (liste.empty() ? "« " : *(c + 1) ? ", « " : " ou « ") + std::string(1, *c) + " »";
            Echec(NomAbrege(nom_),
                  "la ligne " + std::to_string(numero) + " n'est pas " + liste + "." + ConseilFichierEndommage(nom_),
                  nom_);
        }
        return l[0];
    }

    // "o" (yes) or "n" (no), the program's two flags.
    bool Drapeau() { return Lettre("on") == 'o'; }

    // The whole line (empty past the end of the file). No editor and no window of the program
    // writes a control character: a line holding one is damage, not a setting.
    std::string Ligne()
    {
        if (i_ < lignes_.size() && LigneAvecCaractereControle({lignes_[i_]}) != 0)
            Echec(NomAbrege(nom_),
                  "la ligne " + std::to_string(i_ + 1) + " : " + CauseCaractereControle + "." +
                      ConseilFichierEndommage(nom_),
                  nom_);
        return LigneBrute();
    }

    // A colour name with a control character is no colour either, and is refused as such.
    TColor Couleur()
    {
        const size_t numero = i_ + 1;
        std::string texte = LigneBrute();
        TColor c = 0;
        if (!TexteVersCouleur(texte, c)) Refuser(numero, texte, "une couleur");
        return c;
    }

    // True when nothing but blank lines remains.
    bool Fin() const
    {
        for (size_t j = i_; j < lignes_.size(); ++j)
            for (char c : lignes_[j])
                if (!EstBlanc(c)) return false;
        return true;
    }

private:
    std::string LigneBrute()
    {
        if (i_ >= lignes_.size()) {
            ++i_;
            return {};
        }
        return lignes_[i_++];
    }

    [[noreturn]] void Manque() const
    {
        Echec(NomAbrege(nom_), "une ligne manque après la ligne " + std::to_string(lignes_.size()) + "." +
                                   ConseilFichierEndommage(nom_),
              nom_);
    }

    static std::string FormaterBorne(double v)
    {
        std::string t = std::to_string(v);
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    }

    // The bytes of a damaged line are not quoted: they may be anything, none of it the user's.
    [[noreturn]] void Refuser(size_t ligne, const std::string&, const char* attendu) const
    {
        Echec(NomAbrege(nom_),
              "la ligne " + std::to_string(ligne) + " n'est pas " + attendu + "." + ConseilFichierEndommage(nom_),
              nom_);
    }

    // The next blank-delimited word, blank lines before it skipped; the reading then goes on at
    // the line after it. Empty past the end of the file.
    std::string Mot()
    {
        while (i_ < lignes_.size()) {
            const std::string& l = lignes_[i_];
            size_t p = 0;
            while (p < l.size() && EstBlanc(l[p])) ++p;
            if (p == l.size()) {
                ++i_;
                continue;
            }
            size_t q = p;
            while (q < l.size() && !EstBlanc(l[q])) ++q;
            ligneMot_ = i_ + 1;
            ++i_;
            return l.substr(p, q - p);
        }
        return {};
    }

    std::string nom_;
    std::vector<std::string> lignes_;
    size_t i_ = 0;
    size_t ligneMot_ = 0;
};

int8_t OctetSigne(int32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); }

void VerifierPresence(const char* nom)
{
    if (!FichierProgrammeExiste(nom)) {
        AfficherMessage(TypeMessage::Avertissement,
                        std::string("Le fichier ") + nom + " est manquant");
        DemanderTerminaison();
    }
}

}  // namespace

namespace {

// Two sets of aspect flags and orbs, the house system, the orientation, five particular points
// (0 for none) and the Part of Fortune's formula: the lines the options window writes.
void LireOptionsReglages(const std::string& nom, TReglagesCharges& r)
{
    LecteurReglages f(nom, LignesFichierOptions);
    for (int k = 1; k <= NbAspects; ++k) {
        r.AspectsActifs[k] = f.Drapeau() ? 'o' : 'n';
        r.OrbesAspects[k] = static_cast<float>(f.Reel(0, OrbeMaximumReglages) * DegVersRad);
    }
    for (int k = 1; k <= NbAspects; ++k) {
        r.AspectsActifsJuxt[k] = f.Drapeau() ? 'o' : 'n';
        r.OrbesAspectsJuxt[k] = static_cast<float>(f.Reel(0, OrbeMaximumReglages) * DegVersRad);
    }
    r.SystemeMaisons = static_cast<uint8_t>(f.Entier(0, SystemeMaisonsMaximum));
    r.Orientation = f.Lettre("ond");
    r.PointsParticuliers.reset();
    for (int p = 1; p <= 10; ++p) r.PointsParticuliers.set(p);
    for (int i = 1; i <= 5; ++i) {
        const int32_t p = f.Entier(0, 15);
        if (p >= 1) r.PointsParticuliers.set(p);
    }
    r.ModePartFortune = f.Lettre("onmp");
}

// Lines 2 to 36 and 37 to 63 of a colour file: points, sign backgrounds and glyphs, aspects.
void LireCouleurs(LecteurReglages& f, TColor (&points)[32], TColor (&fonds)[4],
                  TColor (&glyphes)[4], TColor (&aspects)[NbAspects + 1], bool* fondBlanc)
{
    for (int p = 1; p <= 10; ++p) points[p] = f.Couleur();
    for (int p = 13; p <= 29; ++p) points[p] = f.Couleur();
    for (int e = 0; e < 4; ++e) {
        fonds[e] = f.Couleur();
        if (fondBlanc && e == 0 && fonds[0] == clWhite) *fondBlanc = true;
    }
    for (int e = 0; e < 4; ++e) glyphes[e] = f.Couleur();
    for (int k = 1; k <= NbAspects; ++k) aspects[k] = f.Couleur();
}

// The steps of the load that a colour dialog's files feed, one for each file: the load and a save
// that puts its lines in force before writing them read them alike.
void LireZoomReglages(LecteurReglages& f, TReglagesCharges& r) { r.FacteurZoom = f.Entier(ZoomMinimum, ZoomMaximum); }

// The ink of lines and texts is chosen against the background: white on black, else a near-black.
void LireCouleursEcranReglages(LecteurReglages& f, TReglagesCharges& r)
{
    r.CouleurFond = f.Couleur();
    if (r.CouleurFond == clBlack) {
        r.CouleurTrait = clWhite;
        r.CouleurSecondaire = clSilver;
    } else {
        r.CouleurTrait = 0x010101;
        r.CouleurSecondaire = clGray;
    }
    LireCouleurs(f, r.CouleurPointEcran, r.CouleurFondSigneEcran, r.CouleurGlypheSigneEcran, r.CouleurAspectEcran,
                 &r.FondSignesBlanc);
    r.CouleurPointEcran[11] = r.CouleurPointEcran[12] = r.CouleurTrait;
    r.CouleurPointEcran[22] = r.CouleurPointEcran[13];
    r.CouleurPointEcran[26] = r.CouleurPointEcran[27] = clBlack;
}

void LireCouleursImpressionReglages(LecteurReglages& f, TReglagesCharges& r)
{
    f.Ligne();
    LireCouleurs(f, r.CouleurPointImpression, r.CouleurFondSigneImpression, r.CouleurGlypheSigneImpression,
                 r.CouleurAspectImpression, nullptr);
    r.CouleurPointImpression[11] = r.CouleurPointImpression[12] = clBlack;
    r.CouleurPointImpression[22] = r.CouleurPointImpression[13];
    for (int p = 26; p <= 29; ++p) r.CouleurPointImpression[p] = clBlack;
}

void LireCouleurMaisonsReglages(LecteurReglages& f, TReglagesCharges& r) { r.CouleurMaisons = f.Couleur(); }

void LireTaillesReglages(LecteurReglages& f, bool impression, TReglagesCharges& r)
{
    const int8_t planetes = OctetSigne(f.Entier(TaillePlanetesMinimum, TaillePlanetesMaximum));
    const int8_t signes = OctetSigne(f.Entier(TailleSignesMinimum, TailleSignesMaximum));
    const bool relief = f.Entier(0, 1) != 0;
    (impression ? r.TaillePlanetesImpression : r.TaillePlanetesEcran) = planetes;
    (impression ? r.TailleSignesImpression : r.TailleSignesEcran) = signes;
    (impression ? r.PlanetesReliefImpression : r.PlanetesReliefEcran) = relief;
}

// Bit for bit where the setting is plain numbers (an orb, a colour), by value for a set of points.
template <class T>
bool ReglagePareil(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, TEnsembleOctets>)
        return a == b;
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A menu item shows a flag, ticked when it is set.
template <class T>
void CocherReglage(const char* item, const T& valeur)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (item) Cocher(item, valeur);
    }
}

// The settings put in force, and each menu item that shows one told its state.
void PoserReglagesCharges(const TReglagesCharges& r)
{
#define VESPRA_POSER_REGLAGE(globale, item) CopierEntier(::globale, r.globale);
    VESPRA_REGLAGES_CHARGES(VESPRA_POSER_REGLAGE)
#undef VESPRA_POSER_REGLAGE
#define VESPRA_COCHER_REGLAGE(globale, item) CocherReglage(item, ::globale);
    VESPRA_REGLAGES_CHARGES(VESPRA_COCHER_REGLAGE)
#undef VESPRA_COCHER_REGLAGE
}

}  // namespace

std::string DossierFichierReglages(const std::string& fichier)
{
    const std::string dossier = fs::path(CheminFichier(fichier)).parent_path().string();
    return dossier.empty() ? std::string() : " du dossier " + dossier;
}

// Every start puts back the shipped files that are missing from the program folder.
std::string ConseilFichierEndommage(const std::string& fichier)
{
    const fs::path ressources = DossierRessources();
    std::error_code ec;
    if (ressources.empty() || !fs::is_regular_file(ResoudreSansCasse(ressources, fichier), ec))
        return {};
    return "\nEn supprimant ce fichier, vous retrouverez celui livré avec le programme au "
           "prochain démarrage.";
}

void InstallerCocherMenuOptions(TCocherMenuOptions cocher) { CocherMenu() = std::move(cocher); }

bool LireReelReglages(const std::string& mot, double& valeur)
{
    double v = 0;
    if (!MotVersNombre(mot, v) || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

std::vector<std::string> FichiersReglagesLus() { return FichiersLusChargement(); }

size_t LignesReglagesExigees(const std::string& fichier)
{
    const std::vector<std::string>& noms = FichiersLusChargement();
    for (size_t i = 0; i < noms.size() && i < LignesLuesChargement().size(); ++i)
        if (noms[i] == fichier) return LignesLuesChargement()[i];
    return 0;
}

namespace {

// The load's steps, each setting written into `r`.
void ChargerReglagesDans(TReglagesCharges& r)
{
    FichiersLusChargement().clear();
    LignesLuesChargement().clear();
    // 1. The program folder is where every settings file is looked up; it also becomes the
    // current folder for the code that still opens a file by its bare name.
    if (!RepertoireProgramme.empty()) {
        std::error_code ec;
        fs::current_path(RepertoireProgramme, ec);
    }

    // 2-3.
    {
        LecteurReglages f("ZoomFactor.def", 1);
        LireZoomReglages(f, r);
    }
    r.Topocentrique = false;
    r.TermesEgyptiens = true;

    // 4. Only line 3 matters here: 1 selects the Ptolemaic terms.
    {
        LecteurReglages f("OptionsMedieval.def", 6);
        int32_t options[6];
        for (int32_t& o : options) o = f.Entier(0, 1);
        if (options[2] == 1) r.TermesEgyptiens = false;
    }

    // 5.
    {
        LecteurReglages f("DecansEgyptiens.def", 1);
        r.DecansEgyptiens = f.Drapeau();
    }

    // 6. Every line counts, even a repeated number; the South Node follows the North Node onto
    // the wheel. A number that is no point of the chart is damage.
    r.PointsAffiches.reset();
    r.NbPointsAffiches = 0;
    {
        LecteurReglages f("SetOfPlanetes.def", 1);
        while (!f.Fin()) {
            const int32_t p = f.Entier(1, PointAfficheMaximum);
            r.PointsAffiches.set(p);
            ++r.NbPointsAffiches;
        }
        if (r.PointsAffiches.test(13)) {
            r.PointsAffiches.set(22);
            ++r.NbPointsAffiches;
        }
    }

    // 7.
    for (const char* nom : {"Lune.bmp", "OptName.def", "ColorsScreen.txt", "ColorsPrint.txt",
                            "Aster.def", "MnBMoon.def"})
        VerifierPresence(nom);

    // 8-9. An options file that no longer exists falls back on the shipped defaults, silently;
    // one that cannot even be looked for (a name too long, a folder the user may not enter)
    // falls back on them too, but says why.
    std::string nomOptions;
    {
        LecteurReglages f("OptName.def", 1);
        nomOptions = f.Ligne();
        while (!nomOptions.empty() && EstBlanc(nomOptions.back())) nomOptions.pop_back();
    }
    std::error_code ec;
    if (nomOptions.empty() || !fs::is_regular_file(CheminFichier(nomOptions), ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            AfficherMessage(TypeMessage::Avertissement,
                            "Le fichier d'options « " + NomAbrege(nomOptions) +
                                " » nommé dans OptName.def ne peut être lu (" +
                                TexteErreurFichier(ec) +
                                ") : les options par défaut (DefaultOptions.dft) sont utilisées.");
        nomOptions = "DefaultOptions.dft";
    }
    LireOptionsReglages(nomOptions, r);

    // 10. The ink of lines and texts is chosen against the background: white on black, else a
    // near-black.
    {
        LecteurReglages f("ColorsScreen.txt", LignesFichierCouleurs);
        LireCouleursEcranReglages(f, r);
    }

    // 11.
    {
        LecteurReglages f("ColorsPrint.txt", LignesFichierCouleurs);
        LireCouleursImpressionReglages(f, r);
    }

    // 12-19.
    {
        LecteurReglages f("HouseColor.txt", 1);
        LireCouleurMaisonsReglages(f, r);
    }
    {
        LecteurReglages f("Aspaster.def", 1);
        r.AspectsAsteroides = f.Entier(0, 1) == 1;
    }
    {
        LecteurReglages f("HouseSize.def", 1);
        r.GrandesMaisons = f.Entier(0, 1) != 0;
    }
    {
        LecteurReglages f("MnBMoon.def", 1);
        r.LuneNoireMoyenne = f.Drapeau();
        r.GlyphePoint[14] = r.LuneNoireMoyenne ? '{' : '|';
    }
    {
        LecteurReglages f("DessinGlyphesAspects.def", 1);
        r.DessinerGlyphesAspects = f.Drapeau();
    }
    {
        LecteurReglages f("FScreenSize.def", 3);
        LireTaillesReglages(f, false, r);
    }
    {
        LecteurReglages f("FPrintSize.def", 3);
        LireTaillesReglages(f, true, r);
    }
    {
        LecteurReglages f("Hachurage.def", 1);
        r.Hachurage = f.Drapeau();
    }
}

}  // namespace

void ChargerOptionsOuEchouer()
{
    // What the load read before a failure stays in force, the rest as it was; the menu items
    // follow.
    TReglagesCharges r = TReglagesCharges::Lire();
    try {
        ChargerReglagesDans(r);
    } catch (...) {
        PoserReglagesCharges(r);
        throw;
    }
    PoserReglagesCharges(r);
}

void LireFichierOptions(const std::string& nom)
{
    TReglagesCharges r = TReglagesCharges::Lire();
    LireOptionsReglages(nom, r);
    PoserReglagesCharges(r);
}

void PrendreFichiersReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers)
{
    TReglagesCharges r = TReglagesCharges::Lire();
    for (const auto& [nom, lignes] : fichiers) {
        LecteurReglages f(nom, lignes);
        // The dialog writes "Zoomfactor.def", the load reads "ZoomFactor.def": one file.
        std::string n = nom;
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (n == "zoomfactor.def") LireZoomReglages(f, r);
        else if (n == "colorsscreen.txt") LireCouleursEcranReglages(f, r);
        else if (n == "colorsprint.txt") LireCouleursImpressionReglages(f, r);
        else if (n == "housecolor.txt") LireCouleurMaisonsReglages(f, r);
        else if (n == "fscreensize.def") LireTaillesReglages(f, false, r);
        else if (n == "fprintsize.def") LireTaillesReglages(f, true, r);
    }
    PoserReglagesCharges(r);
}

TReglagesCharges TReglagesCharges::Lire()
{
    TReglagesCharges r;
#define VESPRA_LIRE_REGLAGE(globale, item) CopierEntier(r.globale, ::globale);
    VESPRA_REGLAGES_CHARGES(VESPRA_LIRE_REGLAGE)
#undef VESPRA_LIRE_REGLAGE
    return r;
}

void TReglagesCharges::Remettre() const
{
    const bool termes = ::TermesEgyptiens;
    PoserReglagesCharges(*this);
    if (::TermesEgyptiens != termes) RemplirTermesCourants();
}

void TReglagesCharges::Defaire(const TReglagesCharges& apres) const
{
    const bool termes = ::TermesEgyptiens;
#define VESPRA_DEFAIRE_REGLAGE(globale, item)                                                       \
    if (!ReglagePareil(globale, apres.globale) && ReglagePareil(::globale, apres.globale)) {       \
        CopierEntier(::globale, globale);                                                          \
        CocherReglage(item, ::globale);                                                            \
    }
    VESPRA_REGLAGES_CHARGES(VESPRA_DEFAIRE_REGLAGE)
#undef VESPRA_DEFAIRE_REGLAGE
    if (::TermesEgyptiens != termes) RemplirTermesCourants();
}

std::vector<std::string> TReglagesCharges::Ecarts(const TReglagesCharges& autre) const
{
    std::vector<std::string> ecarts;
#define VESPRA_ECART_REGLAGE(globale, item) \
    if (!ReglagePareil(globale, autre.globale)) ecarts.emplace_back(#globale);
    VESPRA_REGLAGES_CHARGES(VESPRA_ECART_REGLAGE)
#undef VESPRA_ECART_REGLAGE
    return ecarts;
}


bool ChargerOptions()
{
    try {
        ChargerOptionsOuEchouer();
        return true;
    } catch (const EErreurOptions& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return false;
    }
}

namespace {

// "<name>.refuse-<date>" beside the file, a name no other file has: a second damaged copy the
// same second gets "-2", "-3"...
fs::path NomMisDeCote(const fs::path& chemin)
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    const std::string base = chemin.filename().string() + ".refuse-" + date;
    fs::path nom = chemin.parent_path() / base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(nom, ec)); ++n)
        nom = chemin.parent_path() / (base + "-" + std::to_string(n));
    return nom;
}

}  // namespace

namespace {

// The set-aside without its box: the warning's text in `avertissement`.
bool MettreDeCoteEnSilence(const std::string& fichier, const std::string& cause, std::string& avertissement,
                           std::string& nomMisDeCote)
{
    const fs::path ressources = DossierRessources();
    std::error_code ec;
    const fs::path livre = ressources.empty() ? fs::path() : ResoudreSansCasse(ressources, fichier);
    const bool copieLivree = !livre.empty() && fs::is_regular_file(livre, ec);
    // An options file the program does not ship (one the user saved) needs no copy: the loader
    // takes the shipped defaults when the file named in OptName.def is missing.
    const bool fichierOptions = fs::path(fichier).extension() == ".opt";
    if (!copieLivree && !fichierOptions) return false;
    const fs::path chemin = CheminFichier(fichier);
    const fs::path aCote = NomMisDeCote(chemin);
    fs::rename(chemin, aCote, ec);
    if (ec) return false;
    if (copieLivree) {
        // Through the program's one write path: a failed copy leaves no half-written file.
        std::string octets;
        if (!LireFichierOctets(livre.string(), octets) || !EcrireFichierOctets(chemin.string(), octets)) {
            // The user's file goes back where it was rather than vanish under another name.
            std::error_code retour;
            fs::rename(aCote, chemin, retour);
            return false;
        }
    }
    // The advice to delete the file is what has just been done.
    std::string texte = cause;
    const std::string conseil = ConseilFichierEndommage(fichier);
    if (!conseil.empty() && texte.size() >= conseil.size() &&
        texte.compare(texte.size() - conseil.size(), conseil.size(), conseil) == 0)
        texte.erase(texte.size() - conseil.size());
    nomMisDeCote = aCote.filename().string();
    avertissement = texte + "\nCe fichier est mis de côté sous le nom " + nomMisDeCote +
                    (copieLivree ? " ; les réglages livrés avec le programme sont utilisés."
                                 : " ; les options par défaut (DefaultOptions.dft) sont utilisées.");
    return true;
}

}  // namespace

bool MettreDeCoteReglages(const std::string& fichier, const std::string& cause)
{
    std::string avertissement, nom;
    if (!MettreDeCoteEnSilence(fichier, cause, avertissement, nom)) return false;
    AfficherMessage(TypeMessage::Avertissement, avertissement);
    return true;
}

namespace {

// An options file (".opt") refused with its shipped copy: "DefaultOptions.dft" copied in its place,
// once per start (`faits`). False when it is no options file, was given them already, or the copy
// failed.
bool OptionsParDefautALaPlace(const std::string& fichier, std::vector<std::string>& faits)
{
    if (fs::path(fichier).extension() != ".opt" ||
        std::find(faits.begin(), faits.end(), fichier) != faits.end())
        return false;
    std::string octets;
    if (!LireFichierOctets(CheminFichier("DefaultOptions.dft"), octets) ||
        !EcrireFichierOctets(CheminFichier(fichier), octets))
        return false;
    faits.push_back(fichier);
    return true;
}

}  // namespace

bool ChargerOptionsDemarrage()
{
    // The warnings wait for the load's end: when the shipped copy put in a file's place is refused
    // too, the one box left to show is the error that ends the start, not a warning that the
    // shipped settings are in use.
    std::vector<std::string> misDeCote, avertissements, nomsMisDeCote, parDefaut;
    for (;;) {
        try {
            ChargerOptionsOuEchouer();
            for (const std::string& a : avertissements) AfficherMessage(TypeMessage::Avertissement, a);
            return true;
        } catch (const EErreurOptions& e) {
            const std::string& fichier = e.Fichier();
            // Each file is set aside once: a shipped copy that is refused too cannot be mended here,
            // and the start ends rather than set aside copy after copy.
            const auto deja = std::find(misDeCote.begin(), misDeCote.end(), fichier);
            // An options file whose shipped copy is refused too has the options by default for
            // copy: the start goes on with them, and the next one finds a whole file.
            if (deja != misDeCote.end() && OptionsParDefautALaPlace(fichier, parDefaut)) {
                const size_t i = static_cast<size_t>(deja - misDeCote.begin());
                const std::string misDeCoteSous = "\nCe fichier est mis de côté sous le nom " + nomsMisDeCote[i];
                avertissements[i] = avertissements[i].substr(0, avertissements[i].find(misDeCoteSous)) + misDeCoteSous +
                                    " ; le fichier livré avec le programme étant refusé lui aussi, les options par "
                                    "défaut (DefaultOptions.dft) sont copiées à sa place et utilisées.";
                continue;
            }
            std::string avertissement, nom;
            if (fichier.empty() || deja != misDeCote.end() ||
                !MettreDeCoteEnSilence(fichier, e.what(), avertissement, nom)) {
                // The files set aside before, whose shipped copies were accepted, are said in the
                // same box.
                std::string texte;
                for (size_t i = 0; i < misDeCote.size(); ++i)
                    if (misDeCote[i] != fichier) texte += avertissements[i] + "\n\n";
                texte += e.what();
                if (deja != misDeCote.end())
                    texte += "\nLe fichier livré avec le programme, mis à la place du vôtre (gardé sous le nom " +
                             nomsMisDeCote[static_cast<size_t>(deja - misDeCote.begin())] +
                             "), est refusé lui aussi : réinstallez le programme.";
                AfficherMessage(TypeMessage::Erreur, texte);
                return false;
            }
            misDeCote.push_back(fichier);
            nomsMisDeCote.push_back(nom);
            avertissements.push_back(avertissement);
        }
    }
}
