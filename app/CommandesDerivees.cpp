#include "app/CommandesDerivees.h"

#include "app/AffSmpl.h"
#include "core/Ouvertures.h"

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/MomentPresent.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/PremierTheme.h"
#include "core/Pascal.h"
#include "core/ThemeDuMoment.h"
#include "core/Varglob.h"

#include <ctime>
#include "core/Angles.h"

namespace {

const char* const MsgNatalCommandesDerivees = "Vous devez demander cette fonction  à partir d'un thème natal";
const char* const MsgThemeNatal = "Vous devez demander ce thème  à partir d'un thème natal";

bool Question(const std::string& texte)
{
    return AfficherMessage(TypeMessage::Confirmation, texte, BoutonsMessage::OuiNon) ==
           ReponseMessage::Oui;
}

std::string CouperCommandesDerivees(const std::string& texte, int n) { return Copy(texte, 1, n); }

// The moment of a derived chart in universal time, into the record.
void PoserMomentTU(double jd, bool dateBarres)
{
    FicheCourante.Date = EcrireDateInstant(jd, dateBarres ? TDateInstant::Barres : TDateInstant::Points, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
}

// The chart of a moment found from the natal one, computed as a chart of its own kind and opened
// in a chart window: the moment (universal time), its comment, its kind, its glyph separation.
void OuvrirThemeDuMomentTU(THoteCommandes& hote, double jd, bool dateBarres, const std::string& commentaire,
                           const char* type, double separation)
{
    PoserMomentTU(jd, dateBarres);
    FicheCourante.Comment = CouperCommandesDerivees(commentaire, 80);
    TypeTheme = type;
    CalculerThemeCourant(SeparationGlyphes(separation));
    hote.CreerFenetreTheme();
}

// The comparison window, which the second chart opens.
bool FenetreSynastrie(THoteCommandes& hote) { return hote.FenetreDisponible("TFormSynastry"); }

// The comparison also needs the windows where the second chart is chosen or entered.
bool FenetresSynastrie(THoteCommandes& hote)
{
    return FenetreSynastrie(hote) && hote.FenetreDisponible("TFormLoadData") &&
           hote.FenetreDisponible("TFormEnterData");
}

}  // namespace

double ConjonctionAvant(const std::vector<std::string>& lignes, double jd,
                        const std::string& nomFichier)
{
    double j = 0;
    for (size_t n = 0; n < lignes.size(); ++n) {
        const std::string texte = Trim(lignes[n]);
        if (texte.empty()) continue;
        try {
            j = StrToFloat(texte);
        } catch (const EConvertError& e) {
            throw EConvertError(ErreurLigneFichier(nomFichier, n + 1, e.what()));
        }
        if (j <= jd) break;
    }
    return j;
}

void NouvelleLunePostnataleNLP1Click(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (!((TypeTheme == "Natal" || TypeTheme == "Relocalisation") &&
          hote.NombreFenetresTheme() > 0)) {
        AfficherMessage(TypeMessage::Information, MsgNatalCommandesDerivees);
        return;
    }
    CopierRadix();
    ColonneCalcul = 7;
    double prenatale = 0, postnatale = 0;
    ChercherNouvelleLunePrenatale(prenatale, JourJulien);
    // The last New Moon before a day 30 days after the prenatal one is the first after birth.
    ChercherNouvelleLunePrenatale(postnatale, prenatale + 30);
    FicheCourante.Nom = TitreTheme;
    OuvrirThemeDuMomentTU(hote, postnatale, true, TitreTheme + " - Nouvelle Lune postnatale", "NLP", 7.5);
}

void ConjonctionVenusMarsprenatale1Click(THoteCommandes& hote)
{
    hote.RelireDonnees();
    CopierRadix();
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier("Conj0405.dta"), lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    double j = 0;
    try {
        j = ConjonctionAvant(lignes, JourJulien, "Conj0405.dta");
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    // An empty table has no conjunction to give: no chart of an arbitrary moment.
    if (j == 0) {
        AfficherMessage(TypeMessage::Erreur, "Le fichier Conj0405.dta ne contient aucune conjonction");
        return;
    }
    OuvrirThemeDuMomentTU(hote, j, false, TitreTheme + " : Conjonction Vénus-Mars prénatale", "VMPN", 7);
}

void NL_AnnuelleClick(THoteCommandes& hote)
{
    hote.RelireDonnees();
    CalculerThemeCourant(SeparationGlyphes(8.5));
    CopierRadix();
    std::string annee = IntToStr(LireHorloge().Local.tm_year + 1900);
    // The answer counts whether the box was confirmed or cancelled.
    SaisirTexte("Entrez l'année ", "", annee);
    const int32_t an = StrToInt(annee);
    const double j = ChercherRetourSolaire(an, Positions[2][6]);
    FicheCourante.Nom = CouperCommandesDerivees(TitreTheme + " - NLa ", 36);
    PoserMomentTU(j, true);
    FicheCourante.Comment = CouperCommandesDerivees("Nouvelle Lune annuelle pour " + annee, 80);
    CalculerThemeCourant(SeparationGlyphes(8.5));
    TypeTheme.clear();
    // Another place is asked in the return dialog; without it the chart opens where it is.
    if (hote.FenetreDisponible("TFormDataRS") &&
        Question(" Voulez-vous monter le thème pour un autre lieu  ?")) {
        hote.CreerFenetreAvec("TFormDataRS", TModeRetour::Relocalisation);
        return;
    }
    hote.CreerFenetreTheme();
}

void Chrono1Click(THoteCommandes& hote)
{
    const std::string type = TypeTheme;
    const TMomentLocal maintenant = LireHorloge();
    std::string erreur;
    // The zone of the machine, the default place, today and now; the kind stays.
    if (!PreparerThemeDuMoment(maintenant.Local, maintenant.Biais, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    TypeTheme = type;
    FicheCourante.Nom = "Chronomètre";
    FicheCourante.Comment = "C H R O N O M E T R E ";
    hote.FermerFenetresTheme();
    CalculerThemeCourant(SeparationGlyphes(7));
    TitreTheme = "Chronomètre";
    hote.CreerFenetreTheme();
    hote.DemarrerHorloge();
}

void SynastrieClick(THoteCommandes& hote)
{
    if (hote.NombreFenetresTheme() == 0 || !ThemeDomifie()) return;
    hote.RelireDonnees();
    CalculerThemeCourant(SeparationGlyphes(8.5));
    CopierRadix();
    if (!hote.TesterNbreFenetres()) return;
    // The chart chosen or typed there is the synastry's second: the window is opened with the
    // first, which it hands on to the comparison.
    const TPremierTheme premier = PremierThemeCourant();
    if (Question(" A partir de données sauvegardées  ?"))
        hote.CreerFenetreAvec("TFormLoadData", TOuvertureListeThemes{premier});
    else
        hote.CreerFenetreAvec("TFormEnterData", TOuvertureSaisie{TModeSaisie::Vierge, {}, premier});
}

// The prenatal lunation's two commands start from the natal chart of the window they were
// started from, computed again; false (told in a box) where that is no natal chart.
static bool NatalPourLunaison(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (!hote.TesterNbreFenetres()) return false;
    if (TypeTheme != "Natal") {
        AfficherMessage(TypeMessage::Information, MsgThemeNatal);
        return false;
    }
    CalculerThemeCourant(SeparationGlyphes(8.5));
    return true;
}

void Seule1Click(THoteCommandes& hote)
{
    if (!NatalPourLunaison(hote)) return;
    TypeTheme = "Syz";
    CopierRadix();
    const bool nouvelleLune = Question(" Voulez-vous d'office la Nouvelle Lune prénatale  ?");
    ThemeLunaisonPrenatale(nouvelleLune ? 1 : 0);
}

void Juxtaposeaunatal1Click(THoteCommandes& hote)
{
    if (!NatalPourLunaison(hote)) return;
    // The natal chart is the comparison's first, handed to its window; its lunation the second.
    CopierRadix();
    const TPremierTheme premier = PremierThemeCourant();
    const uint8_t selecteur = Question(" Voulez-vous d'office la Nouvelle Lune prénatale  ?") ? 1 : 0;
    if (!CalculerLunaisonPrenatale(selecteur)) return;
    TitreTheme = selecteur == 1 ? "NLA" : "PLA";
    hote.CreerFenetreAvec("TFormSynastry", premier);
}

namespace {

bool FenetreThemeCommandesDerivees(THoteCommandes& hote) { return hote.FenetreThemeDisponible(); }

// "Chrono" hands its chart to the chart window's live clock, which the clock's tick handler
// makes.
bool FenetreHorloge(THoteCommandes& hote)
{
    return hote.FenetreThemeDisponible() && GestionnaireThemeDisponible("Timer1Timer");
}

const bool enregistresCommandesDerivees = [] {
    EnregistrerGestionnaire("NouvelleLunePostnataleNLP1Click",
                            {NouvelleLunePostnataleNLP1Click, FenetreThemeCommandesDerivees, {"TFormAffSmpl"}});
    EnregistrerGestionnaire("ConjonctionVenusMarsprenatale1Click",
                            {ConjonctionVenusMarsprenatale1Click, FenetreThemeCommandesDerivees, {"TFormAffSmpl"}});
    EnregistrerGestionnaire("NL_AnnuelleClick", {NL_AnnuelleClick, FenetreThemeCommandesDerivees, {"TFormAffSmpl", "TFormDataRS"}});
    EnregistrerGestionnaire("Chrono1Click", {Chrono1Click, FenetreHorloge, {"TFormAffSmpl"}});
    EnregistrerGestionnaire("SynastrieClick", {SynastrieClick, FenetresSynastrie,
                                               {"TFormLoadData", "TFormEnterData", "TFormSynastry"}});
    EnregistrerGestionnaire("Seule1Click", {Seule1Click, FenetreThemeCommandesDerivees, {"TFormAffSmpl"}});
    EnregistrerGestionnaire("Juxtaposeaunatal1Click", {Juxtaposeaunatal1Click, FenetreSynastrie, {"TFormSynastry"}});
    return true;
}();

}  // namespace
