// The chart window a menu command was started from, handed by the command to the window it opens
// as that window's opening value, for the windows that act on that chart window itself (mark its
// wheel, keep its pictures, stand under its memo and give it the focus back). The command reads it
// once, as it starts; the window keeps it as its member. "The active chart window" read later, as
// the window is built or used, may be another client's by then.
#pragma once

#include <QPointer>

class TFormAffSmpl;

struct TOuvertureFenetreTheme {
    // None when the command was started from no chart window, or when that window has gone.
    QPointer<TFormAffSmpl> fenetre;
};
