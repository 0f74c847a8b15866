/*
 * Takes copies of the program's shared chart tables and settings, puts them back, and tells where
 * two copies, or a copy and the live globals, differ. Two macro lists pair each global with the
 * member that keeps it: one for the computed state (TEtatTheme), one for the choices behind it
 * (TChoixTheme). Reading, restoring, comparing and naming all expand the same list, so a new row
 * reaches every one of them at once. The lists share no global, so a caller who needs both state
 * and choices back must restore both. A separate callback, installed once and run on demand,
 * handles adoption.
 */
#include "core/GardeTheme.h"

#include "core/CopieEntiere.h"
#include "core/Datatp.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

// Each shared table and the member that keeps it.
#define VESPRA_TABLES_THEME(X)                                                                      \
    X(Positions, positions)                                                                        \
    X(ColonneCalcul, colonneCalcul)                                                                \
    X(AscDroites, ascDroites)                                                                      \
    X(Declinaisons, declinaisons)                                                                  \
    X(Latitudes, latitudes)                                                                        \
    X(LongitudesNoeuds, longitudesNoeuds)                                                          \
    X(LatitudesNoeuds, latitudesNoeuds)                                                            \
    X(AscDroitesNoeuds, ascDroitesNoeuds)                                                          \
    X(DeclinaisonsNoeuds, declinaisonsNoeuds)                                                      \
    X(VitessesNoeuds, vitessesNoeuds)                                                              \
    X(PointsIndisponibles, pointsIndisponibles)                                                    \
    X(Cuspides, cuspides)                                                                          \
    X(CuspidesRadix, cuspidesRadix)                                                                \
    X(CuspidesSecondTheme, cuspidesSecondTheme)                                                    \
    X(CuspidesSwe, cuspidesSwe)                                                                    \
    X(AscMcSwe, ascMcSwe)                                                                          \
    X(SystemeMaisonsRefuse, systemeMaisonsRefuse)                                                  \
    X(PointLever, pointLever)                                                                      \
    X(PointEst, pointEst)                                                                          \
    X(AnglesDerives, anglesDerives)                                                                \
    X(PartFortuneMundo, partFortuneMundo)                                                          \
    X(DomitudesPoints, domitudesPoints)                                                            \
    X(PolesPoints, polesPoints)                                                                    \
    X(JourJulien, jourJulien)                                                                      \
    X(JourJulienTT, jourJulienTT)                                                                  \
    X(TempsSideral, tempsSideral)                                                                  \
    X(ObliquiteDegres, obliquiteDegres)                                                            \
    X(Obliquite, obliquite)                                                                        \
    X(NutationLongitude, nutationLongitude)                                                        \
    X(EqTemps, eqTemps)                                                                            \
    X(LatitudeLieu, latitudeLieu)                                                                  \
    X(LongitudeLieu, longitudeLieu)                                                                \
    X(FuseauHoraire, fuseauHoraire)                                                                \
    X(FicheCourante, ficheCourante)                                                                \
    X(FicheSecondTheme, ficheSecondTheme)                                                          \
    X(TypeTheme, typeTheme)                                                                        \
    X(TitreTheme, titreTheme)                                                                      \
    X(LigneDateHeure, ligneDateHeure)                                                              \
    X(CoordonneesTexte, coordonneesTexte)                                                          \
    X(TypeLunaisonPrenatale, typeLunaisonPrenatale)                                                \
    X(AscendantProfecte, ascendantProfecte)                                                        \
    X(AscendantDirige, ascendantDirige)                                                            \
    X(MaitreTermeAscDirige, maitreTermeAscDirige)                                                  \
    X(OrbeFixeTP, orbeFixeTP)                                                                      \
    X(AnglesGlyphes, anglesGlyphes)                                                                \
    X(PointsGlyphes, pointsGlyphes)                                                                \
    X(AnglesGlyphesExt, anglesGlyphesExt)                                                          \
    X(PointsGlyphesExt, pointsGlyphesExt)

// Bit for bit where the table is plain numbers, so that a NaN left in an unused cell compares
// equal to itself; the equation of time by the value it reads.
template <class T>
bool Pareil(const T& a, const T& b)
{
    // Both sides are converted to float first, so whatever else the type holds has no part in the
    // result.
    if constexpr (std::is_same_v<T, TEquationDuTemps>) {
        const float x = a, y = b;
        // Bits rather than x == y: a NaN is unequal to itself, and EnPlace would then answer false
        // even straight after Remettre.
        return std::memcmp(&x, &y, sizeof x) == 0;
    } else if constexpr (std::is_trivially_copyable_v<T> && !std::is_same_v<T, TEnsembleOctets>) {
        // Stricter than == for floating-point numbers: 0.0 and -0.0 count as different here, since
        // their sign bits differ.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        // Types such as std::string land here: their bytes include pointers, so two equal texts
        // could differ under memcmp. TEnsembleOctets is sent here by name and compared by its own
        // operator.
        return a == b;
    }
}

}  // namespace

// Optional hook, null by default, that TEtatTheme::Lire calls on each reading.
void (*EssaiLectureTheme)() = nullptr;

// Copies the globals into a new object, row by row; the globals themselves are left as they are.
TEtatTheme TEtatTheme::Lire()
{
    // Runs before the first copy, so anything the hook changes in the globals is part of the state
    // returned.
    if (EssaiLectureTheme) EssaiLectureTheme();
    TEtatTheme e;
// CopierEntier takes the destination first: here the member, in Remettre the global. The helper
// macro is undefined after use because the same name is defined again below with three parameters.
#define VESPRA_LIRE(globale, membre) CopierEntier(e.membre, globale);
    VESPRA_TABLES_THEME(VESPRA_LIRE)
#undef VESPRA_LIRE
    return e;
}

// Writes every kept table back over its global. The object is const and stays unchanged, so one
// reading can be restored several times. The glyph arrays come back here, but their count
// NbPointsAffiches belongs to TChoixTheme and does not.
void TEtatTheme::Remettre() const
{
#define VESPRA_REMETTRE(globale, membre) CopierEntier(globale, membre);
    VESPRA_TABLES_THEME(VESPRA_REMETTRE)
#undef VESPRA_REMETTRE
}

// Names of the globals as spelled in the list, in list order; Ecarts uses the same spelling and
// order, so its result is a subset of this one.
std::vector<std::string> TEtatTheme::Noms()
{
    std::vector<std::string> noms;
#define VESPRA_NOM(globale, membre) noms.emplace_back(#globale);
    VESPRA_TABLES_THEME(VESPRA_NOM)
#undef VESPRA_NOM
    return noms;
}

// Compares with the live globals and stops at the first difference; Ecarts is the one that names
// them, between two copies.
bool TEtatTheme::EnPlace() const
{
#define VESPRA_EN_PLACE(globale, membre) \
    if (!Pareil(membre, globale)) return false;
    VESPRA_TABLES_THEME(VESPRA_EN_PLACE)
#undef VESPRA_EN_PLACE
    return true;
}

std::vector<std::string> TEtatTheme::Ecarts(const TEtatTheme& autre) const
{
    std::vector<std::string> ecarts;
#define VESPRA_COMPARER(globale, membre) \
    if (!Pareil(membre, autre.membre)) ecarts.emplace_back(#globale);
    VESPRA_TABLES_THEME(VESPRA_COMPARER)
#undef VESPRA_COMPARER
    return ecarts;
}

namespace {
// Each setting, the member that keeps it, and whether it is the program's (R) or the window's own (F).
#define VESPRA_CHOIX_THEME_GENRE(X)                                                                 \
    X(SystemeMaisons, systemeMaisons, R)                                                           \
    X(PointsAffiches, pointsAffiches, R)                                                           \
    X(NbPointsAffiches, nbPointsAffiches, F)                                                       \
    X(NoeudsVrais, noeudsVrais, R)                                                                 \
    X(LuneNoireMoyenne, luneNoireMoyenne, R)                                                       \
    X(TermesEgyptiens, termesEgyptiens, R)                                                         \
    X(RoueDomitudes, roueDomitudes, F)                                                             \
    X(NbPlanetesJeu, nbPlanetesJeu, F)                                                             \
    X(Topocentrique, topocentrique, R)
// The R or F of a row is pasted onto ReglageProgramme to pick one of these constants, so a row
// with any other letter does not compile.
constexpr bool ReglageProgrammeR = true, ReglageProgrammeF = false;
}  // namespace

// Mask of the rows marked R. Bit 0 is the first row, bit 1 the second, and so on: with rows 1, 2,
// 4, 5, 6 and 9 marked R, the mask is 1 + 2 + 8 + 16 + 32 + 256 = 315.
TChoixTheme::TChamps TChoixTheme::ReglagesDuProgramme()
{
    TChamps champs = 0, bit = 1;
#define VESPRA_REGLAGE(globale, membre, genre) \
    if (ReglageProgramme##genre) champs |= bit; \
    bit <<= 1;
    VESPRA_CHOIX_THEME_GENRE(VESPRA_REGLAGE)
#undef VESPRA_REGLAGE
    return champs;
}

// Numbers the bits by row as ReglagesDuProgramme does, so the two masks can be combined. If
// PointsAffiches and RoueDomitudes differ, the result is 2 + 64 = 66, and 66 & 315 leaves 2, the
// program's setting alone. Inserting or moving a row changes the bit of those after it.
TChoixTheme::TChamps TChoixTheme::Differences(const TChoixTheme& autre) const
{
    TChamps champs = 0, bit = 1;
#define VESPRA_DIFFERENCE(globale, membre, genre) \
    if (!Pareil(membre, autre.membre)) champs |= bit; \
    bit <<= 1;
    VESPRA_CHOIX_THEME_GENRE(VESPRA_DIFFERENCE)
#undef VESPRA_DIFFERENCE
    return champs;
}

// Copies from the source just the members whose bit is set; the others, and the globals, keep
// their values.
void TChoixTheme::Prendre(const TChoixTheme& source, TChamps champs)
{
    TChamps bit = 1;
// The shift stands outside the if: a row that is not taken must still advance the bit, or the
// following rows would test the wrong one.
#define VESPRA_PRENDRE(globale, membre, genre) \
    if (champs & bit) CopierEntier(membre, source.membre); \
    bit <<= 1;
    VESPRA_CHOIX_THEME_GENRE(VESPRA_PRENDRE)
#undef VESPRA_PRENDRE
}

TChoixTheme TChoixTheme::Lire()
{
    TChoixTheme c;
#define VESPRA_LIRE(globale, membre, genre) CopierEntier(c.membre, globale);
    VESPRA_CHOIX_THEME_GENRE(VESPRA_LIRE)
#undef VESPRA_LIRE
    return c;
}

// Puts the settings back and, when the choice of terms changes, has the current terms refilled to
// match it.
void TChoixTheme::Remettre() const
{
    // Noted before the copies, which overwrite the global; afterwards the old value could no
    // longer be compared.
    const bool termes = TermesEgyptiens;
#define VESPRA_REMETTRE(globale, membre, genre) CopierEntier(globale, membre);
    VESPRA_CHOIX_THEME_GENRE(VESPRA_REMETTRE)
#undef VESPRA_REMETTRE
    if (TermesEgyptiens != termes) RemplirTermesCourants();
}

std::vector<std::string> TChoixTheme::Noms()
{
    std::vector<std::string> noms;
#define VESPRA_NOM(globale, membre, genre) noms.emplace_back(#globale);
    VESPRA_CHOIX_THEME_GENRE(VESPRA_NOM)
#undef VESPRA_NOM
    return noms;
}

// Same early stop as TEtatTheme::EnPlace, over the settings; R and F rows count alike.
bool TChoixTheme::EnPlace() const
{
#define VESPRA_EN_PLACE(globale, membre, genre) \
    if (!Pareil(membre, globale)) return false;
    VESPRA_CHOIX_THEME_GENRE(VESPRA_EN_PLACE)
#undef VESPRA_EN_PLACE
    return true;
}

// Gives as names what Differences gives as bits; empty when the two sets of choices agree.
std::vector<std::string> TChoixTheme::Ecarts(const TChoixTheme& autre) const
{
    std::vector<std::string> ecarts;
#define VESPRA_COMPARER(globale, membre, genre) \
    if (!Pareil(membre, autre.membre)) ecarts.emplace_back(#globale);
    VESPRA_CHOIX_THEME_GENRE(VESPRA_COMPARER)
#undef VESPRA_COMPARER
    return ecarts;
}

namespace {
// The callback lives in a function-local static, built on first use, so it can be installed even
// while other files' globals are still being initialised.
std::function<void()>& Adoption()
{
    static std::function<void()> adopter;
    return adopter;
}
}  // namespace

// A later call replaces the earlier callback, and an empty function removes it.
void InstallerAdoptionTheme(std::function<void()> adopter) { Adoption() = std::move(adopter); }

// Does nothing while no callback is installed; calling an empty std::function would throw
// std::bad_function_call.
void AdopterTheme()
{
    if (Adoption()) Adoption()();
}
