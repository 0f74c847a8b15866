#include "app/CommandesImpression.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImpSmpl.h"
#include "platform/Canvas.h"

const char* const MessageThemeNatalAlmuten = "Vous devez demander cette fonction  à partir d'un thème natal";

const char* const MessageMaisonDerivee =
    "Choisissez d'abord une maison avec la commande \"Dériver\" de la fenêtre du thème";

namespace {

bool DialogueImpression() { return Printer().ExecuterDialogue(); }

// The A4 page reads the grids of the chart window whose chart is active (the one read back),
// never of a window that may show another chart.
bool GrillesFenetreActive(TGrillesFenetreTheme& g)
{
    TFormAffSmpl* fenetre = FenetreThemeActive();
    if (!fenetre) return false;
    // Its grids are its chart's: a page of another chart (a technique window's, the synastry's
    // space-time chart) prints none of them. The page computes its chart again from the record,
    // whose time is written to the second.
    const TEtatTheme& sien = fenetre->Theme();
    if (std::fabs(sien.jourJulien - JourJulien) > 1.0 / 86400 || sien.latitudeLieu != LatitudeLieu ||
        sien.longitudeLieu != LongitudeLieu)
        return false;
    auto cellule = [](TKStringGrid* grille, int col, int ligne) {
        return grille && ligne < grille->RowCount() ? grille->Cells(col, ligne) : QString();
    };
    for (int k = 0; k < 5; ++k) g.Passion[k] = cellule(fenetre->GridPassion, 1, k);
    for (int k = 0; k < 3; ++k) {
        g.LilithTitres[k] = cellule(fenetre->GridLilith, 0, k);
        g.LilithValeurs[k] = cellule(fenetre->GridLilith, 1, k);
    }
    if (TKStringGrid* directions = fenetre->NewGrid)
        for (int ligne = 0; ligne < directions->RowCount(); ++ligne)
            g.Directions.push_back({directions->Cells(0, ligne), directions->Cells(1, ligne),
                                    directions->Cells(2, ligne), directions->Cells(3, ligne)});
    return true;
}

}  // namespace

void FilePrintItemClick(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (DialogueImpression()) ImprimerA4();
}

void ImprimerA4Rgles1Click(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (DialogueImpression()) ImprimerA4(true);
}

void ImprimerA5Click(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (DialogueImpression()) ImprimerA5();
}

void ImprimerThemeDeriveClick(THoteCommandes& hote)
{
    hote.RelireDonnees();
    // Derived from houses a chart without them (the window's mode without houses) does not have.
    if (!ThemeDomifie()) return;
    // The house the active chart window derived its chart from.
    const TFormAffSmpl* fenetre = FenetreThemeActive();
    const uint8_t maison = fenetre ? fenetre->MaisonDerivee : 0;
    if (maison < 1 || maison > 12) {
        AfficherMessage(TypeMessage::Information, MessageMaisonDerivee);
        return;
    }
    if (DialogueImpression()) ImprimerThemeDerive(maison);
}

void ImprimerA4Dignits1Click(THoteCommandes& hote)
{
    if (hote.NombreFenetresTheme() == 0 || !ThemeDomifie()) return;
    hote.RelireDonnees();
    // The page names the prenatal syzygy's kind; printing writes no phase file.
    TypeLunaisonPrenatale = CalculerLunesProgressees().Type;
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    if (DialogueImpression()) ImprimerA4Dignites();
}

void ImprimerAlmutenDirections1Click(THoteCommandes& hote)
{
    hote.RelireDonnees();
    if (!hote.TesterNbreFenetres()) return;
    if (TypeTheme != "Natal") {
        AfficherMessage(TypeMessage::Information, MessageThemeNatalAlmuten);
        return;
    }
    // The houses' almutens and the Ascendant's directions need the houses the chart shows.
    if (!ThemeDomifie()) return;
    if (!DialogueImpression()) return;
    hote.RelireDonnees();
    TypeLunaisonPrenatale = CalculerLunesProgressees().Type;
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    ImprimerAlmutenDirections();
}

void MenuImpressionreduiteClick(THoteCommandes&)
{
    if (DialogueImpression()) ImprimerReduit();
}

void ImpressionZodiaqueviergeClick(THoteCommandes&)
{
    std::string valeur = "1";
    if (!SaisirTexte("N° du signe apparaissant à gauche ", "Valeur entre 1 et 12", valeur)) return;
    const int32_t n = StrToInt(valeur);  // a text that is no whole number throws the conversion error
    if (n < 1 || n > 12) return;
    if (DialogueImpression()) ImprimerRoueVierge(static_cast<uint16_t>(n));
}

void FileStyleImpressionClick(THoteCommandes&)
{
    ImpressionCouleur = !ImpressionCouleur;
    if (MainForm)
        if (QAction* a = MainForm->Action("FileStyleImpressionClick")) a->setChecked(ImpressionCouleur);
}

// The table belongs to no chart and no date: it is asked for at the fixed obliquity of about
// 23.45 degrees whose sine and cosine are written below (0.397949, 0.917408), in single precision,
// so its file stays the same from one run or machine to the next. The library's obliquity of a
// date has no place in it; nothing in the program reads the file.
std::vector<std::string> LignesAscensions()
{
    std::vector<std::string> lignes;
    for (int i = 1; i <= 66; ++i) {
        const float phi = static_cast<float>(i * DegVersRad);
        float precedent = 0;
        std::string ligne = IntToStr(i) + "\t";
        for (int j = 1; j <= 6; ++j) {
            const float lambda = static_cast<float>((30 * j + 0.001) * DegVersRad);
            const float delta = static_cast<float>(ArcSinus(std::sin(lambda) * 0.397949));
            const float ad = static_cast<float>(ArcSinus(Tangente(phi) * Tangente(delta)));
            float alpha = static_cast<float>(std::atan(Tangente(lambda) * 0.917408));
            if (std::cos(lambda) < 0) alpha = static_cast<float>(alpha + M_PI);
            const float oa = static_cast<float>(NormaliserAngle(alpha - ad));
            const float t = static_cast<float>(NormaliserAngle(oa - precedent));
            precedent = oa;
            ligne += FormatFloat("00.00", t * RadVersDeg) + "\t";
        }
        lignes.push_back(ligne);
    }
    return lignes;
}

bool Button1Click()
{
    std::string erreur;
    if (EcrireFichierTexte(CheminFichier("Ascensions.txt"), LignesAscensions(), &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

namespace {

const bool enregistresImpression = [] {
    LireGrillesFenetreTheme() = GrillesFenetreActive;
    EnregistrerGestionnaire("FilePrintItemClick", {FilePrintItemClick, {}});
    EnregistrerGestionnaire("ImprimerA4Rgles1Click", {ImprimerA4Rgles1Click, {}});
    EnregistrerGestionnaire("ImprimerA5Click", {ImprimerA5Click, {}});
    EnregistrerGestionnaire("ImprimerThemeDeriveClick", {ImprimerThemeDeriveClick, {}});
    EnregistrerGestionnaire("ImprimerA4Dignits1Click", {ImprimerA4Dignits1Click, {}});
    EnregistrerGestionnaire("ImprimerAlmutenDirections1Click", {ImprimerAlmutenDirections1Click, {}});
    EnregistrerGestionnaire("MenuImpressionreduiteClick", {MenuImpressionreduiteClick, {}});
    EnregistrerGestionnaire("ImpressionZodiaqueviergeClick", {ImpressionZodiaqueviergeClick, {}});
    EnregistrerGestionnaire("FileStyleImpressionClick", {FileStyleImpressionClick, {}});
    // A hidden item that nothing reads: its action inverts its own check mark.
    EnregistrerGestionnaire("MenuAvecAspectsClick", {[](THoteCommandes&) {}, {}});
    return true;
}();

}  // namespace
