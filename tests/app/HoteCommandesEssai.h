// A main window for the command tests: counts its chart windows, records the windows created,
// and hands back the chart of the window "activated" last, as the hand-over rows would.
#pragma once

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"
#include <any>
#include <optional>

#include "app/MenuCommandes.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Fichiers.h"
#include "tests/support/MessagesEssai.h"

#include <QWidget>

#include <set>
#include <string>
#include <vector>

class HoteEssai : public THoteCommandes {
public:
    QWidget cadre;
    int fenetres = 0;              // chart windows open
    int fenetresCreees = 0;        // chart windows created by the commands
    int relectures = 0;
    bool horloge = false;
    std::set<std::string> disponibles;  // registered window classes
    std::vector<std::string> creees;    // technique windows created, in order
    bool actif = false;                 // a chart window was ever activated

    // The active chart, as a chart window keeps it.
    TFicheClient fiche;
    std::string type;
    double jourJulien = 0;

    QWidget* Cadre() override { return &cadre; }
    int NombreFenetresTheme() override { return fenetres; }
    void RelireDonnees() override
    {
        ++relectures;
        HorlogeArretee = true;
        if (!actif) throw EConvertError("'' n'est pas une valeur à virgule flottante correcte");
        const std::string cle = FicheCourante.Cle;
        FicheCourante = fiche;
        FicheCourante.Cle = cle;
        TypeTheme = type;
        JourJulien = jourJulien;
        TitreTheme = Copy(InverserNomPrenom(FicheCourante.Nom), 1, 36);
    }
    void CreerFenetreTheme() override
    {
        // A chart window takes the chart the tables hold as the program's chart, as the real one does.
        ThemeAdopte();
        ++fenetres;
        ++fenetresCreees;
        Activer();
    }
    void FermerFenetresTheme() override { fenetres = 0; }
    void DemarrerHorloge() override
    {
        horloge = true;
        HorlogeArretee = false;
    }
    // A window opened with what its command hands it: recorded, then created as any other.
    QWidget* CreerFenetreAvec(const std::string& classe, const std::any& ouverture) override
    {
        ouvertures.push_back(ouverture);
        return CreerFenetre(classe);
    }
    std::vector<std::any> ouvertures;
    QWidget* CreerFenetre(const std::string& classe) override
    {
        creees.push_back(classe);
        if (!disponibles.count(classe)) return nullptr;
        trouve = TEtatTheme::Lire();
        choixTrouves = TChoixTheme::Lire();
        return &cadre;
    }
    // The chart and settings the last window created found.
    std::optional<TEtatTheme> trouve;
    std::optional<TChoixTheme> choixTrouves;
    bool FenetreDisponible(const std::string& classe) override
    {
        return disponibles.count(classe) > 0;
    }
    bool FenetreThemeDisponible() override { return true; }

    // The chart just computed becomes the active chart window's.
    void Activer()
    {
        actif = true;
        fiche = FicheCourante;
        type = TypeTheme;
        jourJulien = JourJulien;
    }
    // Opens a chart window on a record.
    void Ouvrir(const TFicheClient& f, const std::string& kind = "Natal")
    {
        FicheCourante = f;
        TypeTheme = kind;
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        ++fenetres;
        Activer();
    }
};

// Chart state and options as the program has them after start-up, without any window.
inline void PreparerEtatCommandes()
{
    ReinitialiserEtat();
    InitialiserRepertoireProgramme();
    InitialiserCheminEphemerides();
    SystemeMaisons = 1;
    ModePartFortune = 'n';
    NoeudsVrais = true;
    for (int p = 1; p <= 22; ++p) PointsAffiches.set(p);
    NbPointsAffiches = 22;
    EffacerMessagesEnregistres();
    PreparerReponses({});
    PreparerSaisies({});
}
