// The start of a test of the real main window: the state of a fresh run, no answer waiting, and a
// scratch program folder of the test's own.
#pragma once

#include "app/Main.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <cmath>
#include <filesystem>
#include <string>

// Returns the scratch folder, now the program folder; `avant` keeps the previous one.
inline std::filesystem::path PreparerPrincipaleEssai(const std::string& prefixe, std::string& avant)
{
    ReinitialiserEtat();
    EffacerMessagesEnregistres();
    PreparerReponses({});
    PreparerSaisies({});
    AnnulerTerminaison();
    const std::filesystem::path dossier = NouveauDossierProgrammeEssai(prefixe);
    avant = RepertoireProgramme;
    RepertoireProgramme = dossier.string() + "/";
    return dossier;
}

// The end of such a test: the previous program folder back, the scratch one removed, no answer,
// message or pending end left for the next test.
inline void TerminerPrincipaleEssai(const std::filesystem::path& dossier, const std::string& avant)
{
    RepertoireProgramme = avant;
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dossier);
    AnnulerTerminaison();
    EffacerMessagesEnregistres();
    PreparerReponses({});
}

// A chart window on `fiche` computed as the program computes a natal chart, every other chart
// window of `f` closed first.
inline QWidget* OuvrirThemeEssai(TMainForm& f, const TFicheClient& fiche)
{
    f.ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FicheCourante = fiche;
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(7 * M_PI / 180));
    return f.CreerFenetreTheme();
}
