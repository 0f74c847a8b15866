// Instants the library does not confirm are never shown, stored or written in place of the
// refinement's: with the Sun's or the Moon's file broken off every refinement finds nothing, and
// the searches that must give one instant stop with a French box naming it, the phase files keep
// their layout with no record of an estimate, and the lists drop their rows. With the files whole
// the same searches give their instants, so that the broken case is not an empty success.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/FichiersTravail.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "support/EphemeridesAbimees.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/periods/PeriodesCalcul.h"
#include "techniques/returns/Persona.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/returns/Zoe.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"

namespace {

class InstantsNonConfirmesTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        NatalNonConfirme();
    }
    static void NatalNonConfirme()
    {
        FicheCourante = TFicheClient{"Instants, Test", "", "15/06/1985", "14h30m00", "Paris", "48.52", "002.20",
                                     "2.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(float(8 * DegVersRad));
        CopierRadix();
    }
};

constexpr const char* FichierLuneNonConfirme = "semo_18.se1";
constexpr const char* FichierSoleilNonConfirme = "sepl_18.se1";

// Each search that gives one instant, the file without which the library cannot confirm it, and
// the instant's name in the box.
struct TCasInstantNonConfirme {
    const char* nom;
    const char* fichier;
    std::function<double()> chercher;
};

std::vector<TCasInstantNonConfirme> CasInstantsNonConfirmes()
{
    const double natal = JourJulien;  // the chart of the fixture
    return {
        // The chart of the syzygy: nothing when its record is left as it was.
        {"de la syzygie prénatale", FichierLuneNonConfirme,
         [] {
             const auto champs = [] { return std::array{FicheCourante.Date, FicheCourante.Heure, FicheCourante.Comment}; };
             const auto avant = champs();
             ThemeLunaisonPrenatale(0);
             return champs() == avant ? NAN : 0.0;
         }},
        {"de la Nouvelle Lune prénatale", FichierLuneNonConfirme,
         [natal] {
             double t = 0;
             ChercherNouvelleLunePrenatale(t, natal);
             return t;
         }},
        {"des lunaisons prénatales", FichierLuneNonConfirme,
         [natal] {
             double nouvelle = 0, pleine = 0;
             CalculerLunaisonsPrenatales(nouvelle, pleine, natal);
             return nouvelle;
         }},
        {"du passage du Soleil", FichierSoleilNonConfirme, [] { return ChercherRetourSolaire(2024, 1.3); }},
        {"du retour solaire", FichierSoleilNonConfirme,
         [natal] {
             int32_t age = 0;
             return EstimerRevolutionSolaire(2024, age, natal);
         }},
        {"du retour solaire", FichierSoleilNonConfirme,
         [natal] {
             return ReCalculJdRevSol(39, natal, Positions[1][6]);
         }},
        {"du retour solaire", FichierSoleilNonConfirme,
         [natal] { return AjusterHeureArriveeSoleil(1.3, natal + 39 * 365.25); }},
        {"du moment Persona", FichierSoleilNonConfirme, [natal] { return MomentPersona(natal, 3); }},
    };
}

// The library fails on the way: no instant (NaN, which no date shows) and the failure noted, for
// the action to report with the damaged file named (the chart of the syzygy reports it at once).
TEST_F(InstantsNonConfirmesTest, ASearchForOneInstantGivesNoneWhenTheLibraryFailsNeverItsEstimate)
{
    for (const auto& c : CasInstantsNonConfirmes()) {
        SCOPED_TRACE(std::string(c.nom) + " / " + c.fichier);
        {
            const TEphemeridesAbimees abimees("instant-non-confirme", {c.fichier});
            const std::string fiche = FicheCourante.Date + FicheCourante.Heure;
            EffacerMessagesEnregistres();
            try {
                const double t = c.chercher();
                EXPECT_TRUE(std::isnan(t)) << "an instant given: " << t;
                EXPECT_NE(ErreurEphemerideTheme().find(c.fichier), std::string::npos) << ErreurEphemerideTheme();
                if (std::string(c.nom) == "de la syzygie prénatale") {
                    ASSERT_EQ(MessagesEnregistres().size(), 1u);
                    EXPECT_NE(MessagesEnregistres()[0].texte.find(c.fichier), std::string::npos);
                }
            } catch (const std::runtime_error& e) {
                ADD_FAILURE() << "the library's failure is the action's to report: " << e.what();
            }
            // The record is left as the action found it.
            EXPECT_EQ(FicheCourante.Date + FicheCourante.Heure, fiche);
        }
        NatalNonConfirme();
        if (std::string(c.nom) == "de la syzygie prénatale") continue;  // it opens a chart window
        EXPECT_NO_THROW({
            const double t = c.chercher();
            EXPECT_GT(t, 2400000) << t;
        });
        NatalNonConfirme();
    }
}

// The phase files the soli-lunar windows read, record by record: an estimate is no record, and
// what is written still reads as records (four lines for "lunes.prv", two for "LunesAndrieu.prv").
TEST_F(InstantsNonConfirmesTest, ThePhaseFilesHoldNoRecordOfAPhaseNotConfirmed)
{
    struct Cas {
        const char* fichier;
        std::function<std::vector<std::string>()> ecrire;
        size_t lignesParFiche;
        size_t fichesEntieres;
    };
    const Cas cas[] = {{"lunes.prv", [] { return LignesLunes(LunesDuTheme()); }, 4, 16},
                       {"LunesAndrieu.prv", LignesLunesAndrieu, 2, 48}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        std::vector<std::string> lignes;
        {
            const TEphemeridesAbimees abimees("phases-non-confirmees", {FichierLuneNonConfirme});
            lignes = c.ecrire();
            EXPECT_EQ(lignes.size(), 0u) << lignes.size() / c.lignesParFiche << " records of estimates";
        }
        NatalNonConfirme();
        lignes = c.ecrire();
        EXPECT_EQ(lignes.size(), c.lignesParFiche * c.fichesEntieres);
    }
}

// The lists of instants drop the rows the library does not confirm: neither the estimate nor the
// row before's instant stands in for one.
TEST_F(InstantsNonConfirmesTest, ListsDropTheRowsNotConfirmed)
{
    const double saturne = 200 * DegVersRad;
    {
        const TEphemeridesAbimees abimees("lignes-non-confirmees", {FichierLuneNonConfirme});
        const auto zoe = CalculerZoe();
        for (int k = 1; k <= 6; ++k) EXPECT_FALSE(zoe[k].trouve) << "Zoé row " << k << " at " << zoe[k].jourConception;
        EXPECT_FALSE(ChercherPassageLongitude(2, DateVersJd(1, 1, 2024, 0), saturne).has_value());
        EXPECT_TRUE(JoursContraints(2024, saturne).empty());
    }
    NatalNonConfirme();
    const auto zoe = CalculerZoe();
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(zoe[k].trouve) << k;
    EXPECT_TRUE(ChercherPassageLongitude(2, DateVersJd(1, 1, 2024, 0), saturne).has_value());
    EXPECT_GE(JoursContraints(2024, saturne).size(), 48u);
}

}  // namespace
