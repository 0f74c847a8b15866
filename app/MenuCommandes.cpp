/*
 * Runs the program's menu commands from two tables joined by the handler's name: one says what a
 * command checks, computes and opens, the other where it stands in the menus. A triggered item
 * goes to ExecuterGestionnaire, which prefers a registered handler and otherwise has
 * ExecuterCommande run the table's row: guards and read-back, calculation, reference copy, then
 * the window. These stages pass the chart along through the program's globals, such as TypeTheme,
 * SystemeMaisons and Positions, so their order matters. The last part builds the menus and keeps
 * their items enabled according to what can run and to whether chart windows are open.
 */
#include "app/MenuCommandes.h"

#include "core/ActionProtegee.h"

#include "app/AffSmpl.h"
#include "app/FenetreDeLaCommande.h"
#include "app/Fenetres.h"
#include "core/Ouvertures.h"

#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/FonctionSaisie.h"
#include "core/FonctionFormats.h"
#include "core/Varglob.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cmath>
#include <exception>
#include <map>
#include "core/Angles.h"

const char* const MessageThemeDomifie = "Cette fonction n'est accessible que pour un thème domifié";

// The main window's own TesterNbreFenetres holds the same words in a copy of its own, so a change
// of wording has to be made in both places.
const char* const MessageTropDeFenetres =
    "Il y a trop de fenêtres ouvertes en même temps... Fermez quelques fenêtres pour pouvoir "
    "poursuivre";

namespace {
// Also the fallback: MessageType gives it for a row that has no message of its own, and step M
// uses it directly.
const char* const MsgNatal = "Vous devez demander cette fonction  à partir d'un thème natal";
const char* const MsgNatalRectifie =
    "Vous devez demander cette fonction  à partir d'un thème natal ou rectifié";
const char* const MsgModuleRectifie =
    "Vous devez appeler ce module  à partir d'un thème natal ou rectifié";
const char* const MsgFonctions = "Vous devez demander ces fonctions  à partir d'un thème natal";
const char* const MsgRS =
    "Vous devez demander la révolution solaire à partir d'un thème natal ou d'un thème progressé";
const char* const MsgRL = "Vous devez demander la révolution lunaire à partir d'un thème natal";
const char* const MsgTP = "Vous devez demander le thème progressé à partir d'un thème natal";
const char* const MsgTransits = "Vous devez demander les transits à partir d'un thème natal";
const char* const MsgInterpretations =
    "Vous devez demander les interprétations à partir d'un thème natal";
const char* const MsgDomifieD = "Vous devez demander cette fonction  à partir d'un thème domifié ";
const char* const MsgAntique = "Fonction non accessible  en domification Antique ";
const char* const MsgHoraireAntique =
    "Les donnnées horaires ne sont pas accessibles  en domification Antique";
const char* const MsgPlacidus = "Ce type de Profections ne se  caclule qu'en Domification Placidus";
// Goes with step H, which makes the same test as h and C but explains why the stars need houses.
const char* const MsgEtoiles =
    "Le calcul des Parans et des conjonctions  aux étoiles fixes nécessite une domification pour "
    "la recherche des étoiles visibles du lieu";
const char* const MsgEnregistrer =
    "Si vous demandez cette fonction  à partir d'un thème autre que le Radix, vérifiez le régime "
    "horaire  et adaptez-le en conséquence";

void Information(const std::string& texte) { AfficherMessage(TypeMessage::Information, texte); }

// The reference copy of five commands: the longitudes of points 1 to 23, nothing else.
void CopieRadixPartielle()
{
    // Column 1 holds the current longitudes and column 6 the reference ones, so this has to run
    // after the calculation. Column 6 of points beyond 23 keeps what it held.
    for (int i = 1; i <= 23; ++i) Positions[i][6] = Positions[i][1];
}

// Each row reads: handler, guards in the order they run, separation in degrees, kind of reference
// copy, window class, refusal message. The order of the letters is behaviour, not style:
// PasserEtapes goes from left to right and stops at the first refusal, so moving one changes which
// message the user sees and what has already been read back.
std::vector<TCommandeMenu> ConstruireTable()
{
    using enum Etape;
    std::vector<TCommandeMenu> t;
    auto ajouter = [&](std::string gestionnaire, std::vector<Etape> etapes, double separation,
                       CopieReference copie, std::string classe, std::string message = {}) {
        // The accepted chart types are not a parameter: a row that does not set them afterwards
        // keeps the default of TCommandeMenu.
        TCommandeMenu c;
        c.gestionnaire = std::move(gestionnaire);
        c.etapes = std::move(etapes);
        c.separation = separation;
        c.copie = copie;
        c.classe = std::move(classe);
        c.messageType = std::move(message);
        t.push_back(std::move(c));
        // The pointer leads into the vector and is good only until the next call, whose push_back
        // may move the rows. Callers therefore finish with a row before they add another.
        return &t.back();
    };
    constexpr auto Full = CopieReference::Complete;
    constexpr auto Part = CopieReference::Partielle;
    constexpr auto Sans = CopieReference::Aucune;

    // --- R T N -----------------------------------------------------------------------------
    {
        auto* c = ajouter("RevolutionSolaireClick", {R, T, N}, 7, Full, "TFormDataRS", MsgRS);
        // Compared with TypeTheme letter for letter: a chart of type "T.P." passes here, while one
        // of type "RS" is refused with MsgRS.
        c->typesAcceptes = {"Natal", "T.P."};
        // The new type is written after step N has tested the old one, and before the window opens
        // and can read it.
        c->apresCalcul = [] { TypeTheme = "RS"; };
        // Worked out at each run, after the calculation, so that the tables belong to the chart in
        // hand. A plain `ouverture` is fixed once, when this table is built.
        c->ouvertureCalculee = [] { return std::any(TOuvertureRevolutionSolaire{TablesProfectionDuTheme()}); };
    }
    ajouter("Theme_progresseClick", {R, T, N}, 7, Full, "TFormDataTP", MsgTP)->apresCalcul = [] {
        TypeTheme = "T.P.";
    };
    ajouter("Thmeprogressdynamique1Click", {R, T, N}, 8.5, Full, "TFormTPDyn2", MsgTP);
    // Five commands open TFormDataRS. The opening value is what tells the window which of them it
    // serves, so a row for this class without one would leave it unsaid.
    ajouter("RevolutionlunaireClick", {R, T, N}, 8.5, Full, "TFormDataRS", MsgRL)->ouverture =
        TModeRetour::RevolutionLunaire;
    ajouter("DirectionsKndigvsautres1Click", {R, T, N}, 8.5, Full, "TFormTPDyn3", MsgModuleRectifie);
    ajouter("Decannales1Click", {R, T, N}, 9, Full, "TFormDecan", MsgNatalRectifie);
    ajouter("LifeClockPointsdge1Click", {R, T, N}, 7.5, Full, "TFormLifeClock", MsgModuleRectifie)
        ->avantCalcul = [] {
        // Set ahead of the calculation, which then works with this house system and this choice of
        // points instead of the user's.
        SystemeMaisons = 6;
        PointsAffiches.reset();
        for (int i = 1; i <= 13; ++i) PointsAffiches.set(i);
        PointsAffiches.set(22);
        // Has to agree with the bits set above: points 1 to 13 make 13, and point 22 makes 14.
        NbPointsAffiches = 14;
    };
    ajouter("Matricedinterprtation1Click", {R, T, N}, 8.5, Full, "TFormInterpret",
            MsgInterpretations);
    ajouter("HeptaClick", {R, T, N}, 9, Full, "TFormHepta", MsgNatalRectifie);
    ajouter("Diagrammeseptnaire1Click", {R, T, N}, 9, Full, "TFormDiagSeptenaire", MsgNatalRectifie);
    ajouter("AntiscesetContreAntisces1Click", {R, T, N}, 9, Full, "TFormAntisce", MsgNatalRectifie);
    // The flag has ExecuterCommande hand the new window the chart window the command was started
    // from, in place of a value of the row's own.
    ajouter("PerspectiveHorizonClick", {R, T, N}, 9, Full, "TFormVisualHorizon", MsgNatalRectifie)
        ->ouvertureFenetreTheme = true;

    // --- w R T N ---------------------------------------------------------------------------
    ajouter("Retoursphaseslunairesnatales1Click", {w, R, T, N}, 7.5, Full, "TFormRetoursPhaseLune")
        ->ouvertureFenetreTheme = true;
    // With w in front, a command started with no chart window stops without a word, before the
    // read-back and before any message.
    ajouter("Declinaisonsprogresses1Click", {w, R, T, N}, 9.5, Full, "TFormDecProg");
    ajouter("Mouv12aClick", {w, R, T, N}, 8.5, Full, "TFormMouv12a");
    ajouter("CyclesdeSatu1Click", {w, R, T, N}, 8.5, Full, "TFormMouv90ans");
    ajouter("Transitsharmoniques1Click", {w, R, T, N}, 6.5, Full, "TFormEphemRect");
    ajouter("TransitsEnDeclinaisonsClick", {w, R, T, N}, 8.5, Full, "TFormTransDecl");
    ajouter("Transitsendclinaisons90ans1Click", {w, R, T, N}, 8.5, Full, "TFormTransDecl90");
    ajouter("DirectionsSymPrimClick", {w, R, T, N}, 8.5, Full, "TFormNewDirect");
    ajouter("DirectionsRythmiques1Click", {w, R, T, N}, 8.5, Full, "TFormDirRythm");
    ajouter("DPAlcabitius1Click", {w, R, T, N}, 7.5, Full, "TFormDirAlca");
    ajouter("Tablecyclesdestemps1Click", {w, R, T, N}, 7, Full, "TFormTCT");
    // One of the rows with the partial copy: CopierRadix is not run, and only the reference
    // longitudes of points 1 to 23 are renewed.
    ajouter("TableaudesAspects1Click", {w, R, T, N}, 8.5, Part, "TFormPtsSensibles");
    ajouter("JonasHermesClick", {w, R, T, N}, 8.5, Full, "TFormJonHerm", MsgFonctions);
    // N stands before T here, unlike the rows above: with 11 chart windows open and a chart of a
    // refused type, the user is told about the type, not about the number of windows.
    ajouter("TemperamentClick", {w, R, N, T}, 8.5, Full, "TFormTemperament");

    // --- w R T -----------------------------------------------------------------------------
    ajouter("Jourscontraignants1Click", {w, R, T}, 9.5, Full, "TFormJoursContraints");
    // Without N, a chart of any type goes through in this group, so these rows need no message.
    ajouter("Progressionstertiaires1Click", {w, R, T}, 6, Full, "TFormPrTert");
    ajouter("Transitslentes1anClick", {w, R, T}, 8.5, Full, "TFormTRLentes");
    ajouter("DecennialesClick", {w, R, T}, 6, Full, "TFormDecennial");
    ajouter("AphesiszodiacalesClick", {w, R, T}, 6, Full, "TFormAphesis");
    ajouter("Feuillederoute1Click", {w, R, T}, 6, Full, "TFormRoute");
    ajouter("Cosmogramme1Click", {w, R, T}, 6, Full, "TFormCosmo");
    ajouter("Chaenesplanetaires1Click", {w, R, T}, 6, Full, "TFormChPlanet");
    ajouter("ThemeTrinitaireClick", {w, R, T}, 7, Full, "TFormTrinitaire");
    ajouter("DegressymbolClick", {w, R, T}, 8.5, Full, "TFormSymbol");
    ajouter("DegreJanduzClick", {w, R, T}, 8.5, Full, "TFormJanduz");
    ajouter("CalcDiversClick", {w, R, T}, 8.5, Full, "TFormPositions");
    ajouter("ParallelesClick", {w, R, T}, 8.5, Full, "TFormParallele");
    ajouter("MiPointsenArbre1Click", {w, R, T}, 8.5, Full, "TFormMPArbre");
    ajouter("TriCFM1Click", {w, R, T}, 6, Full, "TFormTRiCFM");
    // T before R: when there are too many windows the command stops with the current-chart globals
    // still as they were, since nothing has been read back yet.
    ajouter("Pointsextra1Click", {w, T, R}, 6, Full, "TFormTotal");
    ajouter("Les4spheres1Click", {w, T, R}, 6, Full, "TForm4Themes");
    ajouter("Themeheliocentrique1Click", {w, R, T}, 6, Full, "TFormTrHelio");

    // --- R Nw ------------------------------------------------------------------------------
    ajouter("ThemeQuotidienSolaire1Click", {R, Nw}, 7, Full, "TFormDataRS")->ouverture =
        TModeRetour::QuotidienSolaire;
    // Nw joins the tests of w and N and speaks in both cases, so a missing chart window gives the
    // same message as a wrong chart type. These rows have no T: the number of open chart windows
    // does not stop them.
    ajouter("ThemequotidienlunaireClick", {R, Nw}, 7, Full, "TFormDataRS")->ouverture =
        TModeRetour::QuotidienLunaire;
    ajouter("EclipsessurdegrssensiblesduRadix1Click", {R, Nw}, 7, Full, "TFormEclipsesSurRadix");
    ajouter("TransitsEvolutifs2Click", {R, Nw}, 8.5, Full, "TFormNeroman2");
    ajouter("DirectionsInMundoClick", {R, Nw}, 7, Full, "TFormDirMundo");
    ajouter("Themedirectionnel1Click", {R, Nw}, 7, Full, "TFormMvtDomitude");
    ajouter("Directionssolairesliste1Click", {R, Nw}, 7, Full, "TFormDirMiPoints");
    ajouter("DirectionslogarithmiquesselonATMann1Click", {R, Nw}, 7, Full, "TFormDirMann");
    ajouter("LifeTimeAstro1Click", {R, Nw}, 7, Full, "TFormLifeTime");
    ajouter("Profections1Click", {R, Nw}, 8, Full, "TFormProfections");
    ajouter("ThemeProfecteClick", {R, Nw}, 8, Full, "TFormThProfecte");
    // The list of moons goes through `ouvertureCalculee` because it depends on the chart, which is
    // known only once the read-back and the calculation are done.
    ajouter("AstrologieSolilunaire1Click", {R, Nw}, 7, Full, "TFormSoliLune")->ouvertureCalculee = [] {
        return std::any(TOuvertureSoliLunaire{LignesLunes(LunesDuTheme())});
    };
    ajouter("Noeudlunaireprogressoutransit1Click", {R, Nw}, 7, Full, "TFormNLPeriod");
    ajouter("SyzygiessurRadix1Click", {R, Nw}, 7, Full, "TFormLunesPrenatal");
    ajouter("ThemesDesPersonaClick", {R, Nw}, 7, Full, "TFormPersona");
    // The rule starts from the natal IC, which a chart without houses does not have.
    ajouter("RegleDeZoeClick", {R, Nw, C}, 8, Full, "TFormZoe")->ouvertureFenetreTheme = true;

    // --- R N -------------------------------------------------------------------------------
    ajouter("TransitsClick", {R, N}, 7, Full, "TFormTransit", MsgTransits);
    ajouter("TransitsauchoixClick", {R, N}, 7, Full, "TFormTransitCla", MsgTransits);
    ajouter("TransitsListeClick", {R, N}, 7, Full, "TFormTransitList", MsgTransits);
    // Two menu entries lead to this row, one under "Progressions" and one under "Profections"; a
    // change here alters both.
    ajouter("NewProgressions1Click", {R, N}, 8, Part, "TFormNewProgress");
    ajouter("PhasesLunairesAnneeClick", {R, N}, 8, Part, "TFormMoonPhases");
    ajouter("Groupesimprims1Click", {R, N}, 8, Full, "TFormGroupHarmon");
    ajouter("HorizonlocalClick", {R, N}, 8, Part, "TFormHorLocal");

    // --- R T or T R ------------------------------------------------------------------------
    ajouter("ModeleHumaniste1Click", {R, T}, 9, Full, "TFormHumanist");
    ajouter("Rectification_KundigClick", {R, T}, 9, Full, "TFormKundig");
    ajouter("Directions_Transits_KundigClick", {R, T}, 9, Full, "TFormCombinKundig");
    // Relocation shares the return window as well, but with neither N nor a window test, so it
    // starts from any chart type.
    ajouter("RelocateClick", {R, T}, 8.5, Full, "TFormDataRS")->ouverture = TModeRetour::Relocalisation;
    ajouter("DiagrammedeBoehrer1Click", {R, T}, 9, Full, "TFormBoehrer");
    // In these three rows the window count is tested before the read-back, in the three above them
    // after it. The same chart gets through either way; what differs is whether a refusal leaves
    // the globals already rewritten.
    ajouter("Dessinsplantaires1Click", {T, R}, 7, Full, "TFormFigures");
    ajouter("BilanRET1Click", {T, R}, 7, Full, "TFormRET");
    ajouter("Statclipses1Click", {T, R}, 7, Full, "TFormStatEclipses");

    // --- R ---------------------------------------------------------------------------------
    ajouter("Mesureslocales1Click", {R}, 7, Full, "TFormLocal");
    // With R alone nothing asks for an open chart window. The main window then still has the rows
    // of the chart of the moment to read back, so the command has a chart to work on.
    ajouter("Cartographie1Click", {R}, 8.5, Full, "TFormCartog");
    ajouter("RelocalisationsurplanisphereClick", {R}, 7.5, Full, "TFormRelocPlani");
    ajouter("DirectionsMiPoints1Click", {R}, 7.5, Full, "TFormDirMiPoints");
    // A separation of 0 skips the calculation: the partial copy takes the longitudes as the
    // read-back left them. The comment is emptied just before the window is created, after the
    // read-back, which could otherwise fill it again.
    ajouter("Ephemerides_annuelles1Click", {R}, 0, Part, "TFormEphemerides")->avantCreation = [] {
        FicheCourante.Comment.clear();
    };

    // --- House-system guards -----------------------------------------------------------------
    ajouter("MaitreDeNativiteClick", {h, w, R, wPrime}, 7, Full, "TFormNativite");
    // With no reference copy, column 6 keeps what an earlier command or chart left there.
    ajouter("Partsarabes1Click", {h, w, R, wPrime}, 7, Sans, "TFormArabes");
    ajouter("MiPoints1Click", {h, w, R, wPrime}, 7, Sans, "TFormMiPoints");
    // The only window test here comes after R: with no chart window open the rows are still read
    // back, but nothing is computed and no window is created.
    ajouter("Etoilesfixes1Click", {H, R, wPrime}, 7, Sans, "TFormEtoiles");
    ajouter("HarmoniquesClick", {h, w, R, wPrime}, 7, Full, "TFormHarmonic")->avantCalcul = [] {
        if (!PointsAffiches.test(14)) PointsAffiches.set(14);
    };
    ajouter("Transitsmobiles1Click", {h, R, wPrime}, 8.5, Full, "TFormTRMobile");
    ajouter("HorlogeClick", {h, w, R}, 7.5, Sans, "TFormHorloge");
    // D turns away a chart without houses and also house system 4, with a message for each. The
    // row below uses DPrime, which turns away only the first, so system 4 can open the azimuth
    // chart.
    ajouter("ThemeDomitudeClick", {w, R, D, T}, 8.5, Full, "TFormDomitude");
    ajouter("ThemeAzimutalClick", {w, R, DPrime, T}, 8.5, Full, "TFormAzimut");
    ajouter("Dominantes1Click", {w, R, DPrime, N, T}, 8.5, Full, "TFormDominante");
    ajouter("TripleRoue1Click", {w, C, R, T, N}, 8.5, Full, "TFormTripleRoue");
    // n is a silent test for exactly "Natal": from a solar return the command simply does nothing.
    // It looks at neither the row's accepted types nor its message.
    ajouter("ValorisationdesMiPoints1Click", {R, C, T, n}, 7, Full, "TFormMWA");
    {
        // The two house tests work as a pair: h stops system 0 and P stops system 2 and above, so
        // a chart in system 1 gets through. Nw then tests the window and the type last.
        auto* c = ajouter("ThemeprofectIbnEzraClick", {R, h, P, Nw}, 8, Full, "TFormThProf_Ezra");
        c->apresCalcul = [] {
            CalculerObliquite(JourJulien);
            // The MC's right ascension is the sidereal time the mundane Part reads.
            AscDroites[12] = static_cast<float>(TempsSideral * DegVersRad);
            // Point 15 is replaced here, between the calculation and the reference copy, so that
            // CopierRadix and the window both start from the mundane value.
            Positions[15][1] = PartDeFortuneMondaineCourante(1);
        };
        c->ouvertureCalculee = [] { return std::any(TOuvertureProfectionEzra{TablesProfectionDuTheme()}); };
    }
    // A stops house system 4 and nothing else; system 0, a chart without houses, passes it.
    ajouter("Traditionnel1Click", {w, A, R, T}, 9, Full, "TFormHoraire2");
    ajouter("Moderne1Click", {w, A, R, T}, 9, Full, "TFormHoraire");
    {
        auto* c = ajouter("Enregistrerthmeencours1Click", {h, w, R}, 7.5, Full, "TFormEnterData");
        c->ouverture = TOuvertureSaisie{TModeSaisie::Modification, {}};
        // Both steps wait for the guards and the calculation: a refused command shows no advice
        // and leaves the type alone. The advice appears whatever the chart's type, and the entry
        // window then opens with the type already set to "Natal".
        c->avantCreation = [] {
            Information(MsgEnregistrer);
            TypeTheme = "Natal";
        };
    }

    // --- Window guard without kind test ------------------------------------------------------
    ajouter("ExporterThemeReduit1Click", {w, R}, 9, Sans, "TFormThemeReduit");
    ajouter("PhasedelaLune1Click", {w, R}, 6, Full, "TFormPhaseLune");
    // R comes before the window test, so the chart is read back even when no chart window is open;
    // the calculation, though, is not reached.
    ajouter("Maisonslunaires1Click", {R, wPrime}, 6, Full, "TFormMoonHouses");
    // L takes no argument and works on the current chart, so it has to follow R.
    ajouter("Almuten1Click", {w, R, L}, 7, Full, "TFormAlmuten");
    // L runs before M, so the prenatal lunation type has already been set when M refuses for want
    // of a chart window.
    ajouter("Astrologiemdivale1Click", {R, L, M}, 7, Full, "TFormMedieval");

    // --- Windows opened without any chart step ----------------------------------------------
    ajouter("ThemesrecemmentouvertsClick", {}, 0, Sans, "TFormChartList");
    // With no steps, a separation of 0 and no copy, ExecuterCommande goes straight to creating the
    // window; the current chart is neither read back nor recomputed.
    ajouter("Diaporama1Click", {}, 0, Sans, "TFormDiaporama");
    ajouter("Themecollectif1Click", {}, 0, Sans, "TFormCollectif");
    ajouter("AspectsDomificationOrientationClick", {}, 0, Sans, "TFormOptions");
    ajouter("Couleurs1Click", {}, 0, Sans, "TFormCouleurs");
    ajouter("Aspectslacarte1Click", {}, 0, Sans, "TFormAspectsAuChoix");
    ajouter("QuickEphmrides1Click", {}, 0, Sans, "TFormQuickEphem");
    ajouter("Ephemerides_graphiquesClick", {}, 0, Sans, "TFormEphemGraph");
    ajouter("Ephmridesannuelles21Click", {}, 0, Sans, "TFormEphemGraph2");
    ajouter("Planisphre1Click", {}, 0, Sans, "TFormDomiscop");
    ajouter("SauvegardeBackup1Click", {}, 0, Sans, "TFormBackup");
    ajouter("Statistiques1Click", {}, 0, Sans, "TFormStat");
    ajouter("Touchesderaccourcis1Click", {}, 0, Sans, "TFormRaccourcis");

    // --- Handlers bound to no menu item ------------------------------------------------------
    ajouter("ThemeAntiscesClick", {T, R}, 7, Full, "TFormAntisce");
    ajouter("Constituerlistetoiles1Click", {}, 0, Sans, "TFormListEtoiles");
    ajouter("Ephemeridesheliocentriques1Click", {}, 0, Sans, "TFormHelio");

    // --- File commands -----------------------------------------------------------------------
    {
        // "&Nouveau": a blank entry window; the sign ring turns back once it is created.
        auto* c = ajouter("FileNew", {T}, 0, Sans, "TFormEnterData");
        // `debut` runs ahead of the guards, so the type becomes "Natal" even when T then refuses
        // the command.
        c->debut = [] { TypeTheme = "Natal"; };
        c->apresCreation = [] { RotationSignes = 0; };
    }
    {
        auto* c = ajouter("FileOpen", {T}, 0, Sans, "TFormLoadData");
        c->debut = [] {
            // Both are reset before the window exists, whereas "&Nouveau" turns the ring back only
            // after creating its own.
            TypeTheme = "Natal";
            RotationSignes = 0;
        };
    }
    // The vector is handed over whole to TableCommandes, which keeps it; from then on the rows no
    // longer move.
    return t;
}

// An exact, case-sensitive comparison. A row with an empty list of types accepts no chart, so its
// N or Nw step would refuse each time.
bool TypeAccepte(const TCommandeMenu& c)
{
    for (const auto& type : c.typesAcceptes)
        if (TypeTheme == type) return true;
    return false;
}

const std::string& MessageType(const TCommandeMenu& c)
{
    // Static because the function returns a reference: a string made from MsgNatal on the spot
    // would be gone before the caller read it.
    static const std::string natal = MsgNatal;
    return c.messageType.empty() ? natal : c.messageType;
}

// The guards and the read-back; false when the command stops there.
bool PasserEtapes(const TCommandeMenu& c, THoteCommandes& hote)
{
    // What a step has done is not undone when a later one refuses: the read-back of R and the
    // lunation type of L stay in the globals.
    for (Etape e : c.etapes) {
        switch (e) {
        case Etape::w:
        case Etape::wPrime:
            // Both letters make the same silent test; the second name only marks where in a row it
            // is made, usually after the read-back.
            if (hote.NombreFenetresTheme() == 0) return false;
            break;
        case Etape::h:
            if (!ThemeDomifie()) return false;
            break;
        case Etape::H:
            if (!ThemeDomifie(MsgEtoiles)) return false;
            break;
        case Etape::R:
            // Under the main window's host a row that cannot be converted throws. The exception
            // leaves this loop and ExecuterCommande turns it into the error box, so there is no
            // result to test here.
            hote.RelireDonnees();
            break;
        case Etape::T:
            // The host shows the message itself, so the command only has to stop.
            if (!hote.TesterNbreFenetres()) return false;
            break;
        case Etape::N:
            if (!TypeAccepte(c)) {
                Information(MessageType(c));
                return false;
            }
            break;
        case Etape::Nw:
            // The window count is looked at first: without a chart window the type is not even
            // compared, though the message is the same.
            if (hote.NombreFenetresTheme() == 0 || !TypeAccepte(c)) {
                Information(MessageType(c));
                return false;
            }
            break;
        case Etape::n:
            if (TypeTheme != "Natal") return false;
            break;
        case Etape::M:
            if (hote.NombreFenetresTheme() == 0) {
                Information(MsgNatal);
                return false;
            }
            break;
        case Etape::L:
            // The one step besides R that changes something rather than testing it; it cannot
            // refuse.
            TypeLunaisonPrenatale = CalculerLunesProgressees().Type;
            break;
        case Etape::D:
            if (!ThemeDomifie(MsgDomifieD)) return false;
            // Tested after the houses, so that each refusal brings its own message: system 0 gives
            // MsgDomifieD, system 4 gives MsgAntique.
            if (SystemeMaisons == 4) {
                Information(MsgAntique);
                return false;
            }
            break;
        case Etape::DPrime:
            if (!ThemeDomifie(MsgDomifieD)) return false;
            break;
        case Etape::C:
            if (!ThemeDomifie()) return false;
            break;
        case Etape::P:
            // System 0 passes this test. A row that needs houses as well puts h in front, as the
            // Ibn Ezra one does.
            if (SystemeMaisons >= 2) {
                Information(MsgPlacidus);
                return false;
            }
            break;
        case Etape::A:
            if (SystemeMaisons == 4) {
                Information(MsgHoraireAntique);
                return false;
            }
            break;
        }
    }
    // Also the result for a row with no steps.
    return true;
}

// A command runs inside its loan (app/Fenetres.h) on the chart of the chart window it was started
// from, as that window shows it: with its mode without houses when it is in it (app/AffSmpl.h).
// Its pages, its guards, the windows it opens and what they compute as they open then meet the
// houses the window shows, never the program's, which stay the user's. The mode comes inside the
// loan, so that the loan knows the program's settings as they are. The window is read once, here,
// as the command starts: what the command opens is handed it, never "the active one" found later.
struct TCommandeSurFenetreTheme {
    // The members are built in the order they are declared, whatever this list says: the window is
    // found, the loan taken, then the mode set from the window. They are undone in reverse, so the
    // mode ends inside the loan. Reordering the declarations would break both.
    TCommandeSurFenetreTheme() : fenetre(FenetreThemeActive()), mode(fenetre.data()) {}
    // For a command that goes on later with a mode noted earlier: no chart window is looked for
    // and `fenetre` stays null.
    explicit TCommandeSurFenetreTheme(bool sansMaisons) : mode(sansMaisons) {}
    // A QPointer becomes null by itself if the window is destroyed while the command runs, so a
    // window handed it can test for that.
    const QPointer<TFormAffSmpl> fenetre;
    const TCommandeFenetres commande;
    const TModeSansMaisons mode;
};

// Runs the row's closing action when it goes out of scope, so after a refusal, an exception or a
// normal end alike. It keeps only a reference: the row must outlive it. The action must not throw,
// because an exception leaving a destructor ends the program.
struct Fin {
    const std::function<void()>& action;
    ~Fin()
    {
        if (action) action();
    }
};

std::map<std::string, TGestionnaire>& Gestionnaires()
{
    // Built on first use, because other files register their handlers while their own constants
    // are initialised, before main, in an order the language does not fix between files. A plain
    // global map might not exist yet.
    static std::map<std::string, TGestionnaire> g;
    return g;
}

}  // namespace

bool ThemeDomifie(const char* refus)
{
    // System 0 stands for a chart without houses. The function shows the refusal itself, so a
    // caller must not add a box of its own.
    if (SystemeMaisons != 0) return true;
    Information(refus);
    return false;
}

// ---- The main window as the commands see it ------------------------------------------------------

bool THoteCommandes::TesterNbreFenetres()
{
    // The test is made before the new window is added: with 10 open the command goes on and an
    // 11th may appear, and with 11 open it is refused.
    if (NombreFenetresTheme() <= 10) return true;
    AfficherMessage(TypeMessage::Information, MessageTropDeFenetres);
    return false;
}

QWidget* THoteCommandes::CreerFenetre(const std::string& classe)
{
    return CreerFenetreEnregistree(classe, Cadre());
}

// The default drops the opening value. A host whose chart windows need it has to override this, as
// the main window's does.
void THoteCommandes::CreerFenetreThemeAvec(const std::any&) { CreerFenetreTheme(); }

QWidget* THoteCommandes::CreerFenetreAvec(const std::string& classe, const std::any& ouverture)
{
    return CreerFenetreEnregistree(classe, Cadre(), ouverture);
}

bool THoteCommandes::FenetreDisponible(const std::string& classe)
{
    return FenetreEnregistree(classe);
}

bool THoteCommandes::FenetreThemeDisponible() { return FenetreEnregistree("TFormAffSmpl"); }

// ---- Rows and their runner -------------------------------------------------------------------

const std::vector<TCommandeMenu>& TableCommandes()
{
    // Built once and never changed afterwards, so the pointers TrouverCommande gives into it stay
    // good for the whole run.
    static const std::vector<TCommandeMenu> table = ConstruireTable();
    return table;
}

// Gives the first row whose name matches exactly, so a second row of the same name would never be
// reached. Null when there is none, which CommandeDisponible relies on.
const TCommandeMenu* TrouverCommande(const std::string& gestionnaire)
{
    for (const auto& c : TableCommandes())
        if (c.gestionnaire == gestionnaire) return &c;
    return nullptr;
}

// True only when a window was really created: a guard's refusal, a caught failure and a creation
// that gave nothing all return false.
bool ExecuterCommande(const TCommandeMenu& c, THoteCommandes& hote)
{
    const TCommandeSurFenetreTheme commande;
    // Declared after the loan and therefore destroyed before it: the closing action still runs on
    // the command's chart.
    Fin fin{c.fin};
    bool ouverte = false;
    try {
        // The wrapper's own result is not needed: if the work stops early, `ouverte` has not been
        // set and stays false.
        ExecuterArreteSurEphemerideAbimee([&] {
            if (c.debut) c.debut();
            if (!PasserEtapes(c, hote)) return;
            if (c.avantCalcul) c.avantCalcul();
            // The rows give degrees and the calculation takes radians: 8.5 becomes about 0.1484. A
            // separation of 0 means that no calculation is wanted.
            if (c.separation > 0) CalculerThemeCourant(static_cast<float>(c.separation * DegVersRad));
            if (c.apresCalcul) c.apresCalcul();
            switch (c.copie) {
            case CopieReference::Complete: CopierRadix(); break;
            case CopieReference::Partielle: CopieRadixPartielle(); break;
            case CopieReference::Aucune: break;
            }
            // One source is used, in this order: the chart window, the value computed now, the
            // row's fixed value. An `ouverture` set on a row that also has one of the other two
            // would be ignored.
            const std::any ouverture = c.ouvertureFenetreTheme ? std::any(TOuvertureFenetreTheme{commande.fenetre})
                                       : c.ouvertureCalculee  ? c.ouvertureCalculee()
                                                              : c.ouverture;
            // Comes after the opening value has been worked out, so what it changes in the globals
            // reaches the window but not that value.
            if (c.avantCreation) c.avantCreation();
            QWidget* fenetre =
                ouverture.has_value() ? hote.CreerFenetreAvec(c.classe, ouverture) : hote.CreerFenetre(c.classe);
            // Runs whether or not a window came back.
            if (c.apresCreation) c.apresCreation();
            ouverte = fenetre != nullptr;
        });
    } catch (const std::exception&) {
        // What the application reports of an action that failed: its cause, in French (an
        // allocation's own text is the library's English); the action stops.
        AfficherMessage(TypeMessage::Erreur, TexteEchecAction(std::current_exception()));
        return false;
    }
    return ouverte;
}

// ---- The chart a command acts on ---------------------------------------------------------------

TThemeCommande TThemeCommande::Prendre()
{
    // The snapshot is taken at this moment and must be taken while the command is still running,
    // when the globals hold its chart and the mode in force is its own.
    TThemeCommande t;
    // Shared and constant, so copies of the object refer to one snapshot that no step can alter.
    t.etat_ = std::make_shared<const TEtatTheme>(TEtatTheme::Lire());
    t.sansMaisons_ = TModeSansMaisons::EnVigueur();
    return t;
}

bool TThemeCommande::Executer(const std::function<void()>& etape) const
{
    // An object that did not come from Prendre has no chart to put back, so the step is not run.
    if (!etat_) return false;
    // Inside the command's loan, a chart window's activation is an action on the program's chart:
    // the tables get the command's chart back once it is done. The chart goes on as its window
    // showed it when the command started.
    const TCommandeSurFenetreTheme commande(sansMaisons_);
    try {
        return ExecuterArreteSurEphemerideAbimee([&] {
            // The chart is put back before each step, so a step always starts from the snapshot
            // and never from what another command or an earlier step left in the globals.
            etat_->Remettre();
            etape();
        });
    } catch (const std::exception&) {
        AfficherMessage(TypeMessage::Erreur, TexteEchecAction(std::current_exception()));
        return false;
    }
}

// ---- Handlers of their own ----------------------------------------------------------------------

namespace {
// Kept beside the handlers under the same names, and built on first use for the same reason; the
// two maps have to be filled and emptied together.
std::map<std::string, std::string>& FichiersGestionnaires()
{
    static std::map<std::string, std::string> f;
    return f;
}
}  // namespace

// Registering a name again replaces its handler and its file. The constant true lets a call serve
// to initialise a constant at file level. `fichier` must not be null, since a string is made from
// it.
bool EnregistrerGestionnaire(const std::string& nom, TGestionnaire gestionnaire, const char* fichier)
{
    Gestionnaires()[nom] = std::move(gestionnaire);
    FichiersGestionnaires()[nom] = fichier;
    return true;
}

void RetirerGestionnaire(const std::string& nom)
{
    // If the command table has a row of that name, the command falls back to it once the
    // registered handler is gone.
    Gestionnaires().erase(nom);
    FichiersGestionnaires().erase(nom);
}

std::string FichierGestionnaire(const std::string& nom)
{
    const auto it = FichiersGestionnaires().find(nom);
    return it == FichiersGestionnaires().end() ? std::string() : it->second;
}

std::vector<std::string> FenetresGestionnaire(const std::string& nom)
{
    // Knows registered handlers only: for a command that exists just as a table row the list is
    // empty, and the window's class is found in the row.
    auto it = Gestionnaires().find(nom);
    return it == Gestionnaires().end() ? std::vector<std::string>() : it->second.fenetres;
}

// Tells whether the command could be started at all, not whether its guards would let it through:
// an enabled item may still answer with a refusal. A registered handler without a test of its own
// counts as available, and a table row is available when its window class is.
bool CommandeDisponible(const std::string& nom, THoteCommandes& hote)
{
    auto it = Gestionnaires().find(nom);
    // The registered handler is looked at first here as in ExecuterGestionnaire; the two must
    // agree, or an item would be enabled on the strength of one and run the other.
    if (it != Gestionnaires().end())
        return !it->second.disponible || it->second.disponible(hote);
    const TCommandeMenu* c = TrouverCommande(nom);
    if (!c) return false;
    return hote.FenetreDisponible(c->classe);
}

// True means that the command was started, even if a guard then stopped it or an error box ended
// it; false, that it was not available.
bool ExecuterGestionnaire(const std::string& nom, THoteCommandes& hote)
{
    if (!CommandeDisponible(nom, hote)) return false;
    auto it = Gestionnaires().find(nom);
    if (it != Gestionnaires().end()) {
        // Only this branch takes the loan: ExecuterCommande, below, takes its own.
        const TCommandeSurFenetreTheme commande;
        try {
            ExecuterArreteSurEphemerideAbimee([&] { it->second.executer(hote); });
        } catch (const std::exception&) {
            AfficherMessage(TypeMessage::Erreur, TexteEchecAction(std::current_exception()));
        }
        return true;
    }
    // The pointer cannot be null: with no registered handler, CommandeDisponible returned true
    // only because it had found this row.
    ExecuterCommande(*TrouverCommande(nom), hote);
    return true;
}

// ---- The menu tree ------------------------------------------------------------------------------

namespace {

// Works like a cursor: menu() sets the current path and item() adds an entry under it until the
// next menu(). The order of the lines is the order on screen, and a submenu takes its place where
// its path first appears.
std::vector<TElementMenu> ConstruireArbre()
{
    std::vector<TElementMenu> a;
    QStringList chemin;
    auto item = [&](const QString& caption, std::string gestionnaire) -> TElementMenu& {
        TElementMenu e;
        e.chemin = std::vector<QString>(chemin.begin(), chemin.end());
        e.chemin.push_back(caption);
        e.gestionnaire = std::move(gestionnaire);
        a.push_back(std::move(e));
        // The reference is for setting flags on the spot; the next item() may move the entries and
        // leave it dangling.
        return a.back();
    };
    auto menu = [&](std::initializer_list<QString> c) { chemin = QStringList(c); };

    menu({"&Fichier"});
    item("&Nouveau", "FileNew");
    item("&Ouvrir...", "FileOpen");
    item("Thèmes récemment ouverts", "ThemesrecemmentouvertsClick");
    menu({"&Fichier", "Configuration des impressions"});
    item("Couleurs", "FileStyleImpressionClick").cochable = true;
    item("Fonds des signes colorés", "FondsdessignescoloresClick").cochable = true;
    {
        auto& e = item("Avec aspects", "MenuAvecAspectsClick");
        // Checked from the start but hidden. A hidden entry counts as piloted, so the regular
        // update of the menus leaves it alone.
        e.cache = e.cochable = e.coche = true;
    }
    menu({"&Fichier", "Impressions"});
    item("&Imprimer A4 - Aspects", "FilePrintItemClick");
    item("Imprimer A4 - Règles", "ImprimerA4Rgles1Click");
    item("Imprimer A4 - Dignités", "ImprimerA4Dignits1Click");
    item("Imprimer - Almuten + Directions", "ImprimerAlmutenDirections1Click");
    item("Imprimer A5", "ImprimerA5Click");
    item("Imprimer Thème dérivé", "ImprimerThemeDeriveClick");
    item("Impression réduite", "MenuImpressionreduiteClick");
    item("Impression Zodiaque vierge", "ImpressionZodiaqueviergeClick");
    // Going back to a path already used adds to the same menu, so these entries follow the two
    // submenus instead of opening a second "&Fichier".
    menu({"&Fichier"});
    item("Modèle humaniste", "ModeleHumaniste1Click");
    item("Diaporama", "Diaporama1Click");
    item("Enregistrer thème en cours", "Enregistrerthmeencours1Click");
    item("Chrono", "Chrono1Click");
    item("&Quitter", "FileExit");

    menu({"Prévisionnel"});
    item("Révolution Solaire", "RevolutionSolaireClick");
    item("Retours phase soli-lunaire", "Retoursphaseslunairesnatales1Click");
    item("NL annuelle", "NL_AnnuelleClick");
    item("Thème quotidien solaire", "ThemeQuotidienSolaire1Click");
    item("Retour solaire in Mundo", "RetoursolaireinMundo1Click");
    item("Révolutions marsiennes", "Rvolutionmarsienne1Click").cache = true;
    item("Jours contraignants", "Jourscontraignants1Click");
    menu({"Prévisionnel", "Progressions"});
    item("Thème Progressé", "Theme_progresseClick");
    item("Thème progressé dynamique", "Thmeprogressdynamique1Click");
    item("Thème progressé tertiaire", "Progressionstertiaires1Click");
    item("Progr. sec. et tert. + phases lunaires progressées", "NewProgressions1Click");
    item("Déclin. et Phases lunaires progressées (graphes)", "Declinaisonsprogresses1Click");
    item("Life Clock - Points d'âge", "LifeClockPointsdge1Click");
    menu({"Prévisionnel"});
    item("Triple roue (Radix + TP + Transits)", "TripleRoue1Click");
    menu({"Prévisionnel", "Transits, Eclipses, Spirales"});
    item("Transits mobiles et retours de Mars", "Transitsmobiles1Click");
    item("Transits exacts (liste)", "TransitsListeClick");
    item("Transits annuels des lentes (tableau)", "TransitsClick");
    item("Transits annuels au choix (tableau)", "TransitsauchoixClick");
    item("Transits des lentes sur 1 an (aspects au choix)", "Transitslentes1anClick");
    item("Mouvements des lentes sur 12 ans (graphe)", "Mouv12aClick");
    item("Transits en déclinaisons / 1 an", "TransitsEnDeclinaisonsClick");
    item("Transits en déclinaisons / 90 ans", "Transitsendclinaisons90ans1Click");
    item("Transits harmoniques", "Transitsharmoniques1Click");
    item("Transits évolutifs  - Dom Néroman", "TransitsEvolutifs2Click");
    item("Spirales des Lentes, Lune progr, Fatum.", "CyclesdeSatu1Click");
    item("Eclipses sur degrés sensibles du Radix", "EclipsessurdegrssensiblesduRadix1Click");
    menu({"Prévisionnel", "Directions diverses"});
    item("Directions symboliques/primaires/mondiales/Duzeve (liste)", "DirectionsSymPrimClick");
    item("Directions symboliques, solaires, rythmiques, etc. (thème)",
         "DirectionsRythmiques1Click");
    item("Directions progressées (thème)", "Directionssecondaires1Click").cache = true;
    item("Directions Ptoléméennes", "DirectionsInMundoClick");
    item("DP Alcabitius", "DPAlcabitius1Click");
    item("Thème de directions in mundo", "Themedirectionnel1Click");
    item("Directions solaires (liste)", "Directionssolairesliste1Click");
    item("Directions Mi-Points", "DirectionsMiPoints1Click").cache = true;
    item("Directions logarithmiques selon A.T. Mann", "DirectionslogarithmiquesselonATMann1Click");
    item("Life*Time*Astro", "LifeTimeAstro1Click");
    menu({"Prévisionnel", "Techniques Duzeve"});
    // The same handler as in "Directions diverses": each entry gets its own action, but both carry
    // one object name, and ActionMenu finds only the first.
    item("Directions des angles", "DirectionsSymPrimClick");
    item("Directions Duzeve VS autres (graphe)", "DirectionsKndigvsautres1Click");
    item("Rectification heure naissance", "Rectification_KundigClick");
    item("Tests sur événements datés", "Directions_Transits_KundigClick");
    menu({"Prévisionnel", "Périodes planétaires et Cycles"});
    item("Astrologie médiévale - Fridaires - Almuten", "Astrologiemdivale1Click");
    item("Décennales", "DecennialesClick");
    item("Aphesis zodiacales", "AphesiszodiacalesClick");
    item("Décannales", "Decannales1Click");
    item("Table cycles des temps", "Tablecyclesdestemps1Click");
    menu({"Prévisionnel", "Thème horaire"});
    item("Traditionnel", "Traditionnel1Click");
    item("Moderne", "Moderne1Click");
    menu({"Prévisionnel"});
    item("Feuille de route", "Feuillederoute1Click");
    menu({"Prévisionnel", "Profections"});
    item("Profections - Tables des maîtrises", "Profections1Click");
    item("Profections sur base : 30° = 1 an", "ThemeProfecteClick");
    item("Profections selon Ibn Ezra", "ThemeprofectIbnEzraClick");
    item("Listes (par année) ", "NewProgressions1Click");
    menu({"Prévisionnel"});
    item("Astrologie Soli-Lunaire", "AstrologieSolilunaire1Click");
    item("Phases lunaires/éclipses de l'année", "PhasesLunairesAnneeClick");
    item("Révolution Lunaire", "RevolutionlunaireClick");
    item("Thème quotidien lunaire", "ThemequotidienlunaireClick");
    item("Progressions et transit du NN", "Noeudlunaireprogressoutransit1Click");

    menu({"Calculs divers"});
    item("Synastrie", "SynastrieClick");
    item("Synastrie de groupe", "Themecollectif1Click");
    menu({"Calculs divers", "Syzygie prénatale (NLA ou PLA)"});
    item("Seule", "Seule1Click");
    item("Juxtaposée au natal", "Juxtaposeaunatal1Click");
    menu({"Calculs divers"});
    item("Nouvelle Lune Postnatale (NLP)", "NouvelleLunePostnataleNLP1Click");
    item("Conjonction Vénus-Mars prénatale", "ConjonctionVenusMarsprenatale1Click");
    item("Syzygies sur Radix", "SyzygiessurRadix1Click");
    item("Thèmes des \"persona\"", "ThemesDesPersonaClick");
    item("Règle de Zoe", "RegleDeZoeClick");
    item("Règle de Jonas/Trutine d'Hermès", "JonasHermesClick");
    item("Thème trinitaire", "ThemeTrinitaireClick");
    item("Relocalisation", "RelocateClick");
    item("Relocalisation sur planisphère", "RelocalisationsurplanisphereClick");
    item("Astro-Cartographie et Espace local", "Cartographie1Click");
    item("Données dans sphère locale + Points écho", "Mesureslocales1Click");
    item("Horizon local", "HorizonlocalClick");
    item("Th. de domitude + Et. fixes + Parts In Mundo", "ThemeDomitudeClick");
    item("Thème Azimutal", "ThemeAzimutalClick");
    item("Maître de nativité et Structures", "MaitreDeNativiteClick");
    item("Almuten et Almudebit", "Almuten1Click");
    item("Chaînes planétaires", "Chaenesplanetaires1Click");
    item("Parts astrologiques (en longitude)", "Partsarabes1Click");
    item("Etoiles fixes", "Etoilesfixes1Click");
    item("Degrés sensibles", "TableaudesAspects1Click");
    item("Distances et séparations angulaires", "ParallelesClick");
    item("Mesures diverses et heures planétaires", "CalcDiversClick");
    menu({"Calculs divers", "Mi-Points"});
    item("Tableau des positions", "MiPoints1Click");
    item("Mi-Points en Arbre", "MiPointsenArbre1Click");
    item("Tri Card/Fixe/Mutable", "TriCFM1Click");
    item("Valorisation des Mi-Points", "ValorisationdesMiPoints1Click");
    menu({"Calculs divers", "Harmoniques"});
    item("Thème au choix et Harmonique-âge", "HarmoniquesClick");
    item("Groupes  et  tableau (imprimés)", "Groupesimprims1Click");
    menu({"Calculs divers"});
    item("Cosmogramme", "Cosmogramme1Click");
    item("Points extra", "Pointsextra1Click");
    item("Tempérament", "TemperamentClick");
    item("Dominantes", "Dominantes1Click");
    item("Maisons et Demeures lunaires", "Maisonslunaires1Click");
    item("Degrés symboliques", "DegressymbolClick");
    item("Degrés de Janduz", "DegreJanduzClick");

    menu({"Préférences"});
    item("Aspects - Domification - Orientation - Particularités",
         "AspectsDomificationOrientationClick");
    item("Couleurs + taille glyphes + taille du thème", "Couleurs1Click");
    item("Sélection des planètes", "SelectionDePlanetes1Click");
    // The main window finds these preference items by the name in the settings plus "Click" in
    // order to check them; a renamed handler would no longer follow the settings.
    item("Grandes maisons", "Grandesmaisons1Click").cochable = true;
    item("Lune noire moyenne", "Lunenoiremoyenne1Click").cochable = true;
    // Not checkable: the main window shows its state by changing the text between "Géocentrique"
    // and "Topocentrique".
    item("Géocentrique", "Geocentrique1Click");
    item("Dessiner glyphes des aspects", "DessinerGlyphesAspects1Click").cochable = true;
    item("Hachurage des conjonctions", "DessinHachurageClick").cochable = true;

    menu({"Outils", "Ephémérides"});
    item("Ephémérides annuelles (liste)", "Ephemerides_annuelles1Click");
    item("Quick* Ephémérides", "QuickEphmrides1Click");
    item("Ephémérides + Indices cycliques", "Ephemerides_graphiquesClick");
    item("Aspects majeurs (graphe)", "Ephmridesannuelles21Click");
    item("Aspects à la carte", "Aspectslacarte1Click").cache = true;
    menu({"Outils"});
    item("Interprétation (Natal, RS, Transits)", "Matricedinterprtation1Click");
    menu({"Outils", "Diagrammes et figures diverses"});
    item("Heptagramme", "HeptaClick");
    item("Diagramme septénaire", "Diagrammeseptnaire1Click");
    item("Diagramme de Boehrer", "DiagrammedeBoehrer1Click");
    item("Dessins planétaires", "Dessinsplantaires1Click");
    item("Les 4 sphères du KRIO", "Les4spheres1Click");
    menu({"Outils"});
    item("Antisces et Contre-Antisces", "AntiscesetContreAntisces1Click");
    item("Perspective horiz., etc.", "PerspectiveHorizonClick");
    item("Thème héliocentrique (+ transits)", "Themeheliocentrique1Click");
    item("Phase de la Lune du thème", "PhasedelaLune1Click");
    item("Bilan R.E.T.", "BilanRET1Click");
    item("Eclipses et vous (stat)", "Statclipses1Click");
    item("Horloge et Rectification", "HorlogeClick");
    item("Exporter thème réduit", "ExporterThemeReduit1Click");
    item("Planisphère", "Planisphre1Click");
    item("Zodiaque inversé ?", "ZodiaqueInverseClick");
    // Starts disabled, and the update of the menus does not touch it; whatever enables it has to
    // act on the action directly.
    item("Reset Zodiaque", "ResetZodiaque1Click").desactive = true;
    item("Dwads", "Dwads1Click");
    item("Statistiques", "Statistiques1Click");
    item("Sauvegarde (Backup)", "SauvegardeBackup1Click");
    item("Gestion des fichiers", "GestionFichiersClick");

    menu({"Fenêtre"});
    // Despite its name this handler tiles the windows; Cascade2Click below is the one that
    // cascades them.
    item("Mosaïque", "Cascade1Click");
    item("Cascade", "Cascade2Click");
    item("Fermer fenêtres", "Fermertout1Click");

    // An empty path puts the entry on the bar itself, without a menu around it.
    menu({});
    item("Aide", "Aide1Click");

    menu({"A propos"});
    item("Version", "HelpAbout");
    item("Touches de raccourcis", "Touchesderaccourcis1Click");
    return a;
}

// Items whose enabling belongs to the chart windows or to another command, not to availability.
bool EtatPilote(const TElementMenu& e)
{
    return e.cache || e.desactive;
}

// Looks among the direct children only and compares the whole title, "&" included, so equal titles
// under different menus stay apart and "Fichier" would not find "&Fichier".
QMenu* SousMenu(QWidget* parent, const QString& titre)
{
    for (QObject* o : parent->children()) {
        if (auto* m = qobject_cast<QMenu*>(o); m && m->title() == titre) return m;
    }
    return nullptr;
}

// A menu cut by "Fermer fenêtres" (or inside one): its items wait for a chart window.
bool MenuCoupe(const QMenu* menu)
{
    // Goes up through the parents, which works because ConstruireMenu makes each submenu a child
    // of the menu that holds it. A menu on which the property was never set counts as not cut.
    for (const QObject* o = menu; o; o = o->parent())
        if (qobject_cast<const QMenu*>(o) && o->property("vespraCoupe").toBool()) return true;
    return false;
}

// Sets the items of a menu and, depth first, of its submenus: an item is enabled when its command
// can run and no menu around it is cut, a submenu when one of its visible items is. True when one
// of the menu's is.
bool MettreAJourMenu(QMenu* menu, THoteCommandes* hote)
{
    bool actif = false;
    const bool menuCoupe = MenuCoupe(menu);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (QMenu* sous = a->menu()) {
            // The call stands on its own line so that it is always made: placed after `actif ||`
            // it would be skipped once one item was enabled, and the later submenus would not be
            // updated.
            const bool sousActif = MettreAJourMenu(sous, hote);
            sous->setEnabled(sousActif);
            actif = actif || (sousActif && a->isVisible());
            continue;
        }
        // The list of chart windows has no handler: its entries are always enabled.
        if (!a->objectName().isEmpty() && !a->property("vespraPilote").toBool()) {
            const bool coupe = menuCoupe || a->property("vespraCoupe").toBool();
            // Recomputed from both conditions each time, so an item comes back by itself once the
            // cut is lifted and its window is available.
            a->setEnabled(!coupe && CommandeDisponible(a->objectName().toStdString(), *hote));
        }
        // A hidden item does not count: a menu with nothing visible to run ends up disabled.
        actif = actif || (a->isEnabled() && a->isVisible());
    }
    return actif;
}

// Every menu of the bar built by ConstruireMenu; those "Fermer fenêtres" cut stay disabled.
void MettreAJourBarre(QMenuBar* barre, THoteCommandes* hote)
{
    // Goes through the menus only; "Aide", which sits directly on the bar, is not updated here.
    for (QMenu* m : barre->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        m->setEnabled(MettreAJourMenu(m, hote) && !m->property("vespraCoupe").toBool());
}

// The host of the last menu bar built, kept because ActiverMenusTheme is not given one. It is a
// plain pointer, as are those the menus hold, so the host must outlive them.
THoteCommandes* hoteMenu = nullptr;

}  // namespace

const std::vector<TElementMenu>& ArbreMenu()
{
    static const std::vector<TElementMenu> arbre = ConstruireArbre();
    return arbre;
}

void ConstruireMenu(QMenuBar* barre, THoteCommandes& hote)
{
    // The pointer is copied into the handlers below, which run long after this function has
    // returned; capturing the reference by reference would not do.
    THoteCommandes* h = &hote;
    hoteMenu = h;
    for (const TElementMenu& e : ArbreMenu()) {
        QWidget* parent = barre;
        QMenu* menu = nullptr;
        // Stops before the last element, the entry's own caption. For "Prévisionnel",
        // "Progressions", "Thème Progressé" it finds or makes two menus, and the action is then
        // added to the second. A path of one element makes no turn at all and leaves `menu` null.
        for (size_t i = 0; i + 1 < e.chemin.size(); ++i) {
            QMenu* sous = SousMenu(parent, e.chemin[i]);
            if (!sous) {
                sous = new QMenu(e.chemin[i], parent);
                // The title as object name is what the main window uses to find "&Fichier" and
                // ActiverMenusTheme to find the menus it cuts.
                sous->setObjectName(e.chemin[i]);
                if (menu)
                    menu->addMenu(sous);
                else
                    barre->addMenu(sous);
                // Availability can change between two openings, so the items are brought up to
                // date each time, just before the menu is seen.
                QObject::connect(sous, &QMenu::aboutToShow, sous,
                                 [sous, h] { MettreAJourMenu(sous, h); });
            }
            parent = menu = sous;
        }
        QAction* action = new QAction(e.chemin.back(), parent);
        // The handler's name is the link with the rest: the update, ActionMenu and the main window
        // all find the action by it.
        action->setObjectName(QString::fromStdString(e.gestionnaire));
        action->setCheckable(e.cochable);
        action->setChecked(e.coche);
        action->setProperty("vespraPilote", EtatPilote(e));
        if (e.cache) action->setVisible(false);
        // Has to be set here, since the update passes piloted items by.
        if (EtatPilote(e)) action->setEnabled(false);
        if (menu)
            menu->addAction(action);
        else
            barre->addAction(action);
        const std::string nom = e.gestionnaire;
        // A key or a menu opened before the items were brought up to date can still trigger an
        // item that is off: it does nothing then.
        QObject::connect(action, &QAction::triggered, action, [action, nom, h] {
            if (!action->isEnabled()) return;
            if (auto* m = qobject_cast<QMenu*>(action->parent()); m && MenuCoupe(m)) return;
            ExecuterGestionnaire(nom, *h);
        });
    }
    // Gives the bar its first state; without it a menu would be right only after it had been
    // opened once.
    MettreAJourBarre(barre, h);
}

QAction* ActionMenu(QMenuBar* barre, const std::string& gestionnaire)
{
    const QString nom = QString::fromStdString(gestionnaire);
    const auto actions = barre->findChildren<QAction*>(nom);
    // Searches the menus at every depth, and gives null when no entry has that name.
    return actions.isEmpty() ? nullptr : actions.first();
}

// Only marks what is cut and lets the update draw the consequences. Disabling the items directly
// would not last, as the next opening of the menu would enable them again.
void ActiverMenusTheme(QMenuBar* barre, bool actif)
{
    auto regler = [&](const char* nom) {
        if (QAction* a = ActionMenu(barre, nom)) a->setProperty("vespraCoupe", !actif);
    };
    regler("FilePrintItemClick");
    regler("ImprimerA5Click");
    // This item's mark is only ever lifted here: closing the chart windows leaves it as it is.
    if (actif) regler("ImprimerA4Rgles1Click");
    // "&Fichier" and "Outils" are not in the list, so opening a chart or leaving for good remains
    // possible with no chart window.
    for (const char* titre : {"Fenêtre", "Prévisionnel", "Calculs divers"})
        if (QMenu* m = barre->findChild<QMenu*>(QString::fromUtf8(titre)))
            m->setProperty("vespraCoupe", !actif);
    // The marks change nothing on screen by themselves. Before a menu bar has been built there is
    // no host, and nothing to update.
    if (hoteMenu) MettreAJourBarre(barre, hoteMenu);
}
