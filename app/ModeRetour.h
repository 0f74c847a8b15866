// What the return dialog (TFormDataRS) computes, handed by the command that opens it as the
// registry's opening value (`CreerFenetreEnregistree(classe, proprietaire, ouverture)`): the
// dialog keeps it as its own, so that another command opened meanwhile, or one stopped by a
// guard, changes nothing of what this dialog does. Declared here, under both the main window's
// commands and the techniques that open the dialog (the moving transits' Mars return).
#pragma once

enum class TModeRetour {
    RevolutionSolaire,  // the year and the place: the solar return window (nothing handed: this)
    RevolutionLunaire,  // the place: this year's solar return, shown by the lunar return window
    Relocalisation,     // the place only: the chart the tables hold, at that place
    QuotidienSolaire,   // a date and the place: the Sun back at its natal hour angle that day
    QuotidienLunaire,   // the same for the Moon
};
