/*
 * Builds the current chart from the default place file, a local time and a zone bias, writing
 * straight into the shared record and the chart kind. No position is computed here; the record
 * only holds texts.
 */
#include "ThemeDuMoment.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Cp1252.h"
#include "Fichiers.h"
#include "Pascal.h"
#include "Varglob.h"
#include "core/Angles.h"

std::string TexteFuseauBiais(int32_t biaisMinutes)
{
    // Zone texts read the part after the point as minutes, so 5.5 hours is "5.30", never "5.5".
    const int32_t minutes = -biaisMinutes;
    const int32_t absolu = std::abs(minutes);
    // The sign is written apart because whole hours can be 0: a bias of 30 gives "-0.30".
    std::string texte = minutes < 0 ? "-" : "";
    texte += std::to_string(absolu / 60);
    if (absolu % 60 != 0) {
        char mm[8];
        std::snprintf(mm, sizeof mm, ".%02d", absolu % 60);
        texte += mm;
    }
    return texte;
}

bool PreparerThemeDuMoment(const std::tm& maintenant, int32_t biaisMinutes, std::string* erreur)
{
    std::vector<std::string> lignes;
    // Read before any global is touched, so a failure leaves the previous chart intact.
    if (!LireFichierTexte(CheminFichier("Vildef.def"), lignes, erreur)) return false;
    // A short file is padded with empty lines, so indexes 2 and 3 exist below.
    lignes.resize(std::max<size_t>(lignes.size(), 4));

    FicheCourante.Ville = Copy(Trim(lignes[0]), 1, 70);
    FicheCourante.Lat = Copy(Trim(lignes[2]), 1, 6);
    FicheCourante.Long = Copy(Trim(lignes[3]), 1, 7);
    TypeTheme = "Natal";
    FicheCourante.Nom = "Thème de l'heure";
    char date[48], heure[48];
    // tm_mon counts from 0 and tm_year from 1900: 4 and 125 give 05/2025.
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", maintenant.tm_mday, maintenant.tm_mon + 1,
                  maintenant.tm_year + 1900);
    // tm_sec can be 60 on a leap second; it is held at 59.
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", maintenant.tm_hour, maintenant.tm_min,
                  std::min(maintenant.tm_sec, 59));
    FicheCourante.Date = date;
    FicheCourante.Heure = heure;
    FicheCourante.Fuseau = TexteFuseauBiais(biaisMinutes);
    FicheCourante.Comment = "Thème pour la ville par défaut et pour le fuseau paramétré dans Windows";
    return true;
}

float SeparationThemeDuMoment()
{
    return static_cast<float>((SystemeMaisons != 0 ? 7.0 : 8.0) * DegVersRad);
}
