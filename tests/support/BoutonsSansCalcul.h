// The buttons a sweep does not press to make a window compute: those that leave the window, print,
// ask for a file or write the user's files ("Fermer", "Imprimer", "Enregistrer sous", "Parcourir").
#pragma once

#include <QAbstractButton>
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

// A button's text as those checks read it: in lower case, without its '&', trimmed.
inline QString TexteDuBouton(const QAbstractButton* b)
{
    QString t = b->text().toLower();
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

// Whether pressing a button asks the window to compute: a text that names none of those, nor a
// dialog's "OK" or a panel's "X" (a button without text, an arrow, is pressed by its own sweeps).
inline bool BoutonDeCalcul(const QAbstractButton* b)
{
    const QString t = TexteDuBouton(b);
    return !t.isEmpty() && !TexteSansCalcul(t) && t != QStringLiteral("ok") && t != QStringLiteral("x");
}
