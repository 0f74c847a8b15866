/*
 * Loads country files of town records into memory, finds the rows around a typed name and works
 * out which country a place belongs to. To show rows, a file is opened, ChercherDansAtlas turns
 * the text into a position, PremiereFicheAffichee turns that into a first row, and
 * LireFichesAffichees reads from there. PaysAtlasDuLieu runs the same search over one country file
 * after another. The country kept by RetenirPaysAtlas is shared state, consulted by both
 * PaysAtlasInitial and PaysAtlasDuLieu.
 */
#include "data/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"

namespace fs = std::filesystem;

bool TFichierAtlas::Ouvrir(const std::string& chemin, std::string* erreur)
{
    // Closing first means a failed read leaves the object closed and empty rather than still
    // holding the previous country.
    Fermer();
    std::string octets;
    if (!LireFichierOctets(chemin, octets, erreur)) return false;
    octets_ = std::move(octets);
    ouvert_ = true;
    return true;
}

void TFichierAtlas::Fermer()
{
    octets_.clear();
    ouvert_ = false;
}

TFicheVille TFichierAtlas::Fiche(int32_t n) const
{
    // n is not checked here: callers bound it with NombreFiches(). The offset is computed in
    // size_t, so record 2 of 182-byte records starts at byte 364.
    return LireFicheVille(reinterpret_cast<const uint8_t*>(octets_.data()) +
                          static_cast<size_t>(n) * TailleFicheVille);
}

std::string PaysDeFichierAtlas(const std::string& nomFichier)
{
    const std::string nom = fs::path(nomFichier).filename().string();
    const size_t point = nom.find('.');
    return point == std::string::npos ? nom : nom.substr(0, point);
}

std::vector<std::string> FichiersAtlas(const std::string& dossier)
{
    return FichiersDuDossier(dossier, ".cty");
}

int32_t ChercherDansAtlas(const TFichierAtlas& atlas, const std::string& texte)
{
    const std::string cible = Copy(texte, 1, 15);
    const int32_t n = atlas.NombreFiches();
    int32_t bas = 0, haut = n, m = n / 2;
    do {
        // Ends the search on an empty file, or once it has run past the last key. The result can
        // therefore equal n, which is no record, so callers bound it before calling Fiche.
        if (m >= n) break;
        const int32_t c = CompareText(Copy(atlas.Fiche(m).Cle, 1, 15), cible);
        if (c == 0) break;
        if (c < 0)
            bas = m + 1;
        else
            haut = m - 1;
        // With one record and a smaller target, haut becomes -1 and (0 - 1) / 2 gives 0, so the
        // position is never negative. When the loop ends here, the last m is returned without
        // having been compared.
        m = (bas + haut) / 2;  // toward zero, as div
    } while (haut > bas);
    return m;
}

int32_t PremiereFicheAffichee(int32_t position, int32_t decalage, int32_t lignes, int32_t n)
{
    int32_t f = position - decalage;
    if (f < 0) f = 0;
    // Keeps the last page full: position 98, offset 5, 10 rows and 100 records give 93, pulled
    // back to 90.
    if (f + lignes >= n) f = std::max(0, n - lignes);
    return f;
}

std::vector<TFicheVille> LireFichesAffichees(const TFichierAtlas& atlas, int32_t premiere,
                                             int32_t lignes)
{
    std::vector<TFicheVille> fiches;
    for (int32_t i = std::max(0, premiere); i < atlas.NombreFiches() &&
                                            static_cast<int32_t>(fiches.size()) < lignes;
         ++i) {
        fiches.push_back(atlas.Fiche(i));
    }
    return fiches;
}

bool LireVilleDefaut(TVilleDefaut& ville, std::string* erreur)
{
    std::vector<std::string> lignes;
    if (!LireFichierTexte(CheminFichier("Vildef.def"), lignes, erreur)) return false;
    // Padding to five entries keeps the indexing below valid for a short file; further lines are
    // ignored. A failed read has already returned, leaving ville untouched.
    lignes.resize(std::max<size_t>(lignes.size(), 5));
    ville = {lignes[0], lignes[1], lignes[2], lignes[3], lignes[4]};
    return true;
}

bool EcrireVilleDefaut(const TVilleDefaut& ville, std::string* erreur)
{
    // The order of these five lines must match the indexes used in LireVilleDefaut.
    return EcrireFichierTexte(CheminFichier("Vildef.def"),
                              {ville.Ville, ville.Pays, ville.Lat, ville.Long, ville.Zone}, erreur);
}

namespace {
// The country last chosen, and the program folder of its atlas: another folder's lists start
// from their own default place.
struct TPaysAtlasChoisi {
    std::string dossier, pays;
};
TPaysAtlasChoisi& PaysAtlasChoisi()
{
    static TPaysAtlasChoisi choisi;
    return choisi;
}
}  // namespace

std::string PaysAtlasInitial()
{
    if (!PaysAtlasChoisi().pays.empty() && PaysAtlasChoisi().dossier == RepertoireProgramme)
        return PaysAtlasChoisi().pays;
    // A missing default place only leaves the list on its first country.
    TVilleDefaut defaut;
    std::string erreur;
    return LireVilleDefaut(defaut, &erreur) ? Trim(defaut.Pays) : std::string();
}

// A blank country clears the choice, so PaysAtlasInitial goes back to the default place.
void RetenirPaysAtlas(const std::string& pays) { PaysAtlasChoisi() = {RepertoireProgramme, Trim(pays)}; }

namespace {
// One coordinate as the fields and the atlas write it (degrees, a point, minutes): the same within
// half a degree, or the same text when either is no number.
bool CoordonneeProcheAtlas(const std::string& a, const std::string& b)
{
    const std::string ta = Trim(a), tb = Trim(b);
    char *fa = nullptr, *fb = nullptr;
    const double va = std::strtod(ta.c_str(), &fa), vb = std::strtod(tb.c_str(), &fb);
    // strtod stops at the first character it cannot use, so anything left over marks the text as
    // no number. Empty text leaves nothing over and needs its own test.
    if (ta.empty() || tb.empty() || *fa != '\0' || *fb != '\0') return ta == tb;
    return std::fabs(va - vb) <= 0.5;
}

bool MemeLieuAtlas(const std::string& ville, const std::string& lat, const std::string& lon,
                   const std::string& villeLieu, const std::string& latLieu, const std::string& lonLieu)
{
    return !Trim(ville).empty() && SameText(Trim(ville), Trim(villeLieu)) && CoordonneeProcheAtlas(lat, latLieu) &&
           CoordonneeProcheAtlas(lon, lonLieu);
}
}  // namespace

std::string PaysAtlasDuLieu(const std::string& ville, const std::string& lat, const std::string& lon)
{
    TVilleDefaut defaut;
    std::string erreur;
    const bool avecDefaut = LireVilleDefaut(defaut, &erreur);
    if (avecDefaut && MemeLieuAtlas(defaut.Ville, defaut.Lat, defaut.Long, ville, lat, lon)) return Trim(defaut.Pays);
    if (Trim(ville).empty()) return {};
    // The likely countries first (the one last chosen, the default place's), then every other: a
    // window showing a town of a country no list chose lately still opens on that country's atlas.
    std::vector<std::string> fichiers = FichiersAtlas(RepertoireProgramme);
    std::vector<std::string> probables;
    if (!PaysAtlasChoisi().pays.empty() && PaysAtlasChoisi().dossier == RepertoireProgramme)
        probables.push_back(PaysAtlasChoisi().pays);
    if (avecDefaut && !Trim(defaut.Pays).empty()) probables.push_back(Trim(defaut.Pays));
    // Walked backwards because each rotation moves its file to the front, so the last one moved is
    // tried first. With files A, B, C, D, chosen D and default B, the order becomes B, A, C, D,
    // then D, B, A, C.
    for (auto p = probables.rbegin(); p != probables.rend(); ++p) {
        const auto it = std::find_if(fichiers.begin(), fichiers.end(),
                                     [&](const std::string& nom) { return SameText(PaysDeFichierAtlas(nom), *p); });
        if (it != fichiers.end()) std::rotate(fichiers.begin(), it, it + 1);
    }
    for (const std::string& nom : fichiers) {
        TFichierAtlas atlas;
        if (!atlas.Ouvrir(CheminFichier(nom))) continue;
        // The search lands near the town's key: its homonyms and accented spellings lie around.
        const int32_t m = ChercherDansAtlas(atlas, Trim(ville));
        // Covers m - 40 to m + 39, cut to the file's bounds, which also handles m equal to the
        // record count.
        for (int32_t i = std::max(0, m - 40); i < std::min(atlas.NombreFiches(), m + 40); ++i) {
            const TFicheVille f = atlas.Fiche(i);
            if (MemeLieuAtlas(f.Ville, f.Lat, f.Long, ville, lat, lon)) return PaysDeFichierAtlas(nom);
        }
    }
    return {};
}

int LigneAtlasDuPays(const std::vector<std::string>& fichiers, const std::string& pays)
{
    if (pays.empty()) return 0;
    for (size_t i = 0; i < fichiers.size(); ++i)
        if (CompareText(PaysDeFichierAtlas(fichiers[i]), pays) == 0) return static_cast<int>(i);
    // Row 0 means either the first file or no match; callers cannot tell them apart.
    return 0;
}
