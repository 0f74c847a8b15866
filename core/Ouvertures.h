// What a command or a window hands the window it opens, as the registry's opening value
// (`CreerFenetreEnregistree(classe, proprietaire, ouverture)`, app/Fenetres.h), for the windows that
// the main window's commands (app/) open in data/ and techniques/. They live here, under every layer
// that hands or takes them, so that no layer includes one above it to name them. The window keeps
// what it is handed as its own member: another command run meanwhile, or one stopped by a guard,
// changes nothing of it. A type handed only within one family lives in that family's header beside
// its window (the return dialog's `TOuvertureRetour`, the exact-transit list's row moment).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/OutilsThemeMundo.h"
#include "core/PremierTheme.h"

// What the return dialog (TFormDataRS) computes. A command that hands nothing opens the solar
// return.
enum class TModeRetour {
    RevolutionSolaire,  // the year and the place: the solar return window (nothing handed: this)
    RevolutionLunaire,  // the place: this year's solar return, shown by the lunar return window
    Relocalisation,     // the place only: the chart the tables hold, at that place
    QuotidienSolaire,   // a date and the place: the Sun back at its natal hour angle that day
    QuotidienLunaire,   // the same for the Moon
};

// The return dialog opened by the solar return's command: the natal profection and domitude tables
// that command computed on the chart it prepared, which the dialog hands on to the return window
// its OK opens (TOuvertureRetour). A dialog opened in that mode without them computes them on the
// chart it opens on.
struct TOuvertureRevolutionSolaire {
    TTablesProfection tables;
};

// The chart profected after Ibn Ezra (TFormThProf_Ezra): the same tables, computed by its command.
struct TOuvertureProfectionEzra {
    TTablesProfection tables;
};

// The soli-lunar window (TFormSoliLune): the sixteen quarter phases after the chart's prenatal
// syzygy, as its command computed them once the reference copy was made (LignesLunes,
// core/OutilsThemeRecherches.h).
struct TOuvertureSoliLunaire {
    std::vector<std::string> lunes;
};

// The entry window (TFormEnterData).
// A list row that opens its chart there hands over the instant it lists (UT), a name and a comment
// for the record, and where the chart is seen: the place given, or the default town. The window
// shows the instant in Universal Time, zone "0"; a town then picked in the atlas changes the place
// and keeps the instant (the date and time fields are rewritten in the town's legal time at it),
// until the user types another date, time or zone. Nothing of the hand-over outlives the window:
// the chart's record and type change only when its "Thème" computes the chart.
struct TRelaisInstant {
    std::string nom;
    std::string comment;
    double jdUT = 0;
    struct TLieu {
        std::string ville, lat, lon;
    };
    std::optional<TLieu> lieu;             // none: the default town
    std::optional<std::string> typeTheme;  // the chart's type once computed; none keeps it
};

// How the entry window opens: blank (now, at the default place), on FicheCourante to modify or
// record it, or on FicheCourante's name, date and time at the default place in Universal Time.
enum class TModeSaisie { Vierge, Modification, AvecVilleDefaut };

struct TOuvertureSaisie {
    TModeSaisie mode = TModeSaisie::Vierge;
    std::optional<TRelaisInstant> relais;  // a list row's instant (the window opens blank on it)
    std::optional<TPremierTheme> premier = std::nullopt;  // a comparison's first chart: the chart typed is its second
};

// The chart list (TFormLoadData): another list opened meanwhile ("Ouvrir" beside "Synastrie") does
// not change what this one opens.
struct TOuvertureListeThemes {
    // Opened by a comparison's command: its first chart, which the list hands on to the
    // comparison window that the record chosen, the second chart, opens.
    std::optional<TPremierTheme> premier = std::nullopt;
};

// The chart window (TFormAffSmpl), opened by a technique window on the chart it computed: the
// title that window gives it (empty: the chart window's own, its name and kind), and how its chart
// was computed when that is otherwise than as a plain chart of its record (the progressed
// directions' houses on a progressed ARMC): run again on the window's chart lent to the tables,
// under the settings then in force, whenever the settings change. Empty: a plain chart of its
// record. It captures what it needs (the natal record, the date asked): the window's record is
// the computed one's.
struct TOuvertureTheme {
    std::string titre;
    std::function<void()> calcul = {};
};

// The profected Ascendant's list (TFormPr_Asc), opened by a chart window's button: no taller than
// that window (0: no bound).
struct TOuvertureProgressionAsc {
    int hauteurMax = 0;
};
