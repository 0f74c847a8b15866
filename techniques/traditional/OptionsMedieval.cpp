/*
 * Converts the six options between their in-memory form, the lines of their file and the radio
 * groups of the panel. OptionsDesLignes and LignesDesOptions are inverses of each other, as are
 * OptionsAffichees and AfficherOptions. A window first calls LireFichier, which loads the options,
 * shows them and centres the panel, then Montrer to open it. The "Ok" button leads to
 * BitBtn1Click, which saves the choices, puts them in force and runs Recalcul, undoing all of it
 * if that throws.
 */
#include "techniques/traditional/OptionsMedieval.h"
#include "core/ActionProtegee.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/commun/Controles.h"

namespace {

constexpr const char* NomFichierOptionsMedieval = "OptionsMedieval.def";

// n counts from 1 and must not be 0. A line that is absent gives false, so a short or empty file
// yields the defaults.
bool LigneVautUn(const std::vector<std::string>& lignes, size_t n)
{
    if (n > lignes.size()) return false;
    try {
        return StrToIntLeading(lignes[n - 1]) == 1;
    } catch (const std::exception&) {
        return false;  // a digit run beyond any integer is not 1
    }
}

}  // namespace

TOptionsMedieval OptionsDesLignes(const std::vector<std::string>& lignes)
{
    // Options that default to true are read negated, so that a line of 0 stands for the default of
    // every option.
    TOptionsMedieval o;
    o.FridairesBonatti = LigneVautUn(lignes, 1);
    o.TriplicitesMultiples = !LigneVautUn(lignes, 2);
    o.TermesPtolemee = LigneVautUn(lignes, 3);
    o.DecalageMaisons = !LigneVautUn(lignes, 4);
    o.ThemeCarre = !LigneVautUn(lignes, 5);
    o.EauMarsToujours = !LigneVautUn(lignes, 6);
    return o;
}

std::vector<std::string> LignesDesOptions(const TOptionsMedieval& o)
{
    // The order and the negations must match OptionsDesLignes exactly, or options would change
    // when saved and read back. The defaults come out as six "0" lines.
    auto l = [](bool un) { return std::string(un ? "1" : "0"); };
    return {l(o.FridairesBonatti), l(!o.TriplicitesMultiples), l(o.TermesPtolemee),
            l(!o.DecalageMaisons), l(!o.ThemeCarre),       l(!o.EauMarsToujours)};
}

bool LireOptionsMedieval(TOptionsMedieval& o, std::string* erreur)
{
    // Reset before reading, so that a failed read leaves the defaults and not the caller's earlier
    // values.
    o = TOptionsMedieval{};
    std::vector<std::string> lignes;
    if (!LireFichierTexte(CheminFichier(NomFichierOptionsMedieval), lignes, erreur)) return false;
    o = OptionsDesLignes(lignes);
    return true;
}

bool EcrireOptionsMedieval(const TOptionsMedieval& o, std::string* erreur)
{
    return EcrireFichierTexte(CheminFichier(NomFichierOptionsMedieval), LignesDesOptions(o), erreur);
}

const char* NomFridaires(const TOptionsMedieval& o) { return o.FridairesBonatti ? "Bonatti" : "Schöner"; }
const char* NomTriplicites(const TOptionsMedieval& o)
{
    return o.TriplicitesMultiples ? "Multiple (Ibn Ezra)" : "Simple";
}

PanelOptions::PanelOptions(QWidget* fenetre) : QFrame(fenetre)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setSpacing(2);
    l->setContentsMargins(6, 4, 6, 4);
    // The order of the two labels carries meaning: the first is read back as id 0 and the second
    // as id 1, so swapping them would invert the option.
    l->addWidget(GroupeRadio(this, "Fridaires selon   ", {"Schöner", "Bonatti"}, RadioGroupFridaires));
    l->addWidget(GroupeRadio(this, "Triplicités", {"Multiple (Ibn Ezra)", "Simple"}, RadioGroupTriplicity));
    l->addWidget(GroupeRadio(this, "Tripl. d'Eau ", {"Mars toujours", "Vénus jour, Mars nuit"}, RadioGroupTripEau));
    l->addWidget(GroupeRadio(this, "Termes", {"Egyptiens", "Ptolémée (Lilly)"}, RadioGroupTermes));
    l->addWidget(GroupeRadio(this, "Shift en maison", {"Oui", "Non"}, RadioGroupShift));
    l->addWidget(GroupeRadio(this, "Thème  ", {"Carré", "Circulaire"}, RadioGroupTypeTheme));
    BitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
    l->addWidget(BitBtn1);
    // BitBtn1Click rethrows a failed computation, and an exception must not escape into Qt's event
    // loop; the wrapper is where it ends.
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([&] {
        DebutActionUtilisateur();
        BitBtn1Click();
    }); });
    // Settles the size while the panel is hidden, since LireFichier and Montrer place it from its
    // width and height.
    adjustSize();
    hide();
}

// With nothing checked checkedId() is -1, and these comparisons then give the defaults.
TOptionsMedieval PanelOptions::OptionsAffichees() const
{
    TOptionsMedieval o;
    o.FridairesBonatti = RadioGroupFridaires->checkedId() == 1;
    o.TriplicitesMultiples = RadioGroupTriplicity->checkedId() != 1;
    o.TermesPtolemee = RadioGroupTermes->checkedId() == 1;
    o.DecalageMaisons = RadioGroupShift->checkedId() != 1;
    o.ThemeCarre = RadioGroupTypeTheme->checkedId() != 1;
    o.EauMarsToujours = RadioGroupTripEau->checkedId() != 1;
    return o;
}

void PanelOptions::AfficherOptions(const TOptionsMedieval& o)
{
    // button() returns null for an unknown id, so every group must hold both ids 0 and 1. Checking
    // one button clears the other in an exclusive group.
    RadioGroupFridaires->button(o.FridairesBonatti ? 1 : 0)->setChecked(true);
    RadioGroupTriplicity->button(o.TriplicitesMultiples ? 0 : 1)->setChecked(true);
    RadioGroupTermes->button(o.TermesPtolemee ? 1 : 0)->setChecked(true);
    RadioGroupShift->button(o.DecalageMaisons ? 0 : 1)->setChecked(true);
    RadioGroupTypeTheme->button(o.ThemeCarre ? 0 : 1)->setChecked(true);
    RadioGroupTripEau->button(o.EauMarsToujours ? 0 : 1)->setChecked(true);
}

void PanelOptions::LireFichier()
{
    std::string erreur;
    // After a failure Options holds the defaults, so the steps below still run and the panel shows
    // a valid state.
    if (!LireOptionsMedieval(Options, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
    if (Options.TermesPtolemee) TermesEgyptiens = false;
    AfficherOptions(Options);
    if (QWidget* w = parentWidget())
        move((w->width() - width()) / 2, (w->height() - height()) / 2);
}

void PanelOptions::Montrer()
{
    // 200 pixels from the top, unless the "Ok" that alone closes the panel would fall below the
    // window's bottom on a small screen: it is then raised as far as needed.
    const int bas = parentWidget() ? parentWidget()->height() - height() : 200;
    // In a window 500 high, a panel of 340 goes to 160 instead of 200; if the panel is taller than
    // the window, the top edge stays at 0. The horizontal place set by LireFichier is kept.
    move(x(), std::max(0, std::min(200, bas)));
    show();
    raise();
}

bool PanelOptions::BitBtn1Click()
{
    const TOptionsMedieval choisies = OptionsAffichees();
    // What the file held, put back when the window cannot compute with the new choices.
    std::string octets;
    const std::string chemin = CheminFichier(NomFichierOptionsMedieval);
    std::error_code ec;
    // The error code overload does not throw; a failed test counts as no file.
    const bool existait = std::filesystem::exists(chemin, ec);
    std::string erreur;
    // The old bytes are read before the file is rewritten, and a failed read stops the condition
    // there, so the file is not touched without a copy to restore.
    if ((existait && !LireFichierOctets(chemin, octets, &erreur)) || !EcrireOptionsMedieval(choisies, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    // The terms are the one choice of the file the other settings share: it is set, and nothing
    // else of the program's settings is read again, so that what the user applied in memory stays.
    const TOptionsMedieval avant = Options;
    const bool termesAvant = TermesEgyptiens;
    // Both are set before Recalcul runs, because the computation reads them. Unlike LireFichier,
    // this sets the terms in either direction.
    Options = choisies;
    TermesEgyptiens = !choisies.TermesPtolemee;
    try {
        // The callback may be unset, and calling an empty std::function would throw.
        if (Recalcul) Recalcul();
    } catch (...) {
        Options = avant;
        TermesEgyptiens = termesAvant;
        // A file that did not exist before is removed instead of being restored. The error code
        // keeps remove from throwing over the exception being handled.
        if (existait) EcrireFichierOctets(chemin, octets);
        else std::filesystem::remove(chemin, ec);
        throw;
    }
    hide();
    return true;
}
