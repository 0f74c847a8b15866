// The buttons a sweep does not press to make a window compute: those that leave the window, print,
// ask for a file or write the user's files ("Fermer", "Imprimer", "Enregistrer sous", "Parcourir").
#pragma once

#include <QString>

// Whether a button's text, in lower case and without its '&', names one of those.
inline bool TexteSansCalcul(const QString& texte)
{
    for (const char* mot : {"fermer", "quitter", "aide", "imprim", "export", "enregistr", "sauv", "supprim",
                            "effacer", "annuler", "fichier", "parcourir", "sortir", "backup", "restaur",
                            "renommer", "détruire", "vider"})
        if (texte.contains(QString::fromUtf8(mot))) return true;
    return false;
}
