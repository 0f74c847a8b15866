#include "techniques/assessment/FiguresRecherche.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/kstrgrid.h"
#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"

std::string RacineFichiersFigure(uint8_t item, uint8_t N)
{
    return FormaterEntierZeros(item, 2) + (N == 7 ? "a " : "b ") + ItemsFigures[std::min<int>(item, NbItemsFigures - 1)] +
           (N == 7 ? " sur 7" : " sur 10");
}

bool LireNomFichierFigure(const std::string& nom, TNomFichierFigure& resultat)
{
    const std::string seul = std::filesystem::path(nom).filename().string();
    if (seul.size() < 3 || !std::isdigit(static_cast<unsigned char>(seul[0])) ||
        !std::isdigit(static_cast<unsigned char>(seul[1])))
        return false;
    resultat.Item = static_cast<uint8_t>((seul[0] - '0') * 10 + (seul[1] - '0'));
    resultat.N = seul[2] == 'a' ? 7 : 10;
    const std::string reste = seul.size() > 3 ? seul.substr(3) : std::string();
    resultat.Legende = reste.substr(0, reste.find('.'));
    return true;
}

bool LongitudesFiche(const TFicheClient& fiche, TLongitudesFigures& longitudes, std::string* erreur)
{
    TMomentFiche moment;
    const std::string defaut = DefautMomentFiche(fiche, moment);
    if (!defaut.empty()) {
        if (erreur) *erreur = defaut;
        return false;
    }
    const double jdUT = moment.jdUT;
    // The planets pass through the chart's reference column; the chart on screen keeps its own.
    TEtatThemeGarde garde;
    ColonneCalcul = 6;
    for (int k = 1; k <= 10; ++k) {
        CalculerAstre(k, jdUT);
        longitudes[k] = Positions[k][6];
    }
    return true;
}

namespace {

bool AvantParCleGrille(const TFicheClient& a, const TFicheClient& b)
{
    return TKStringGrid::CompareTexts(QString::fromStdString(a.Cle), QString::fromStdString(b.Cle)) < 0;
}

}  // namespace

TResultatFigures RechercherFigureDansFichiers(const std::vector<std::string>& chemins, uint8_t item, uint8_t N,
                                              const TAvancement& suivi)
{
    TResultatFigures r;
    const TEchecsPropres echecs;
    std::vector<std::vector<TFicheClient>> fichiers(chemins.size());
    size_t total = 0;
    for (size_t f = 0; f < chemins.size(); ++f) {
        std::string cause;
        if (!LireFichesThemes(chemins[f], fichiers[f], &cause)) {
            r.Erreur = cause;
            return r;
        }
        total += fichiers[f].size();
    }
    size_t fait = 0;
    for (size_t f = 0; f < chemins.size(); ++f) {
        for (size_t i = 0; i < fichiers[f].size(); ++i, ++fait) {
            if (suivi && !suivi(total ? double(fait) / double(total) : 1.0)) {
                r.Interrompue = true;
                f = chemins.size() - 1;
                break;
            }
            const TFicheClient& fiche = fichiers[f][i];
            // The closing record is no birth: found, it would end the results as a chart.
            if (EstFicheFinDeFichier(fiche)) continue;
            TLongitudesFigures l{};
            // A record found is written into the result files: it must pass the check of every
            // writer of chart files too, its place included, which the figures do not read.
            std::string cause;
            if (!LongitudesFiche(fiche, l, &cause) || !(cause = DefautFicheAEcrire(fiche)).empty()) {
                r.Ecartees.push_back(DecrireFicheEcartee(
                    fiche, std::filesystem::path(chemins[f]).filename().string() + ", fiche n° " + std::to_string(i + 1),
                    cause));
                continue;
            }
            // Places the library could not compute (a damaged ephemeris file) are no chart: the
            // later records would fail alike, and the charts found before it are no answer.
            if (EphemerideEnEchec()) {
                r = TResultatFigures{};
                r.Erreur = ErreurEphemerideTheme() + "\r\nLa recherche est arrêtée.";
                return r;
            }
            if (LanceRecherche(item, l, N)) {
                r.Fiches.push_back(fiche);
                ++r.NbTrouves;
            }
        }
    }
    if (r.Fiches.size() > 2 || (chemins.size() > 1 && r.Fiches.size() > 1))
        std::stable_sort(r.Fiches.begin(), r.Fiches.end(), AvantParCleGrille);
    if (chemins.size() > 1) {
        // Two people of the same name share a key: only a record equal in every field repeats.
        std::vector<TFicheClient> uniques;
        for (const TFicheClient& f : r.Fiches)
            if (std::find(uniques.begin(), uniques.end(), f) == uniques.end()) uniques.push_back(f);
        r.Fiches = std::move(uniques);
    }
    return r;
}

bool EcrireFichiersFigure(const std::string& racine, const std::vector<TFicheClient>& fiches, std::string* erreur)
{
    std::vector<TFicheClient> triees = fiches;
    std::stable_sort(triees.begin(), triees.end(),
                     [](const TFicheClient& a, const TFicheClient& b) { return AnsiCompareStr(a.Cle, b.Cle) < 0; });
    triees.push_back(FicheFinDeFichier());
    return EcrireFichesThemes(racine + ".thz", triees, erreur) && EcrireFichesThemes(racine + ".thf", fiches, erreur);
}
