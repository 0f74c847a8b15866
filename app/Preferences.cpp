#include "Preferences.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "core/ActionProtegee.h"
#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/PanneauxTheme.h"
#include "app/kstrgrid.h"
#include "platform/Image.h"
#include "app/MenuCommandes.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Application.h"
#include "core/Angles.h"

namespace {
constexpr float Separation7 = static_cast<float>(7 * DegVersRad);

QAction* ActionPrincipale(const char* nom) { return MainForm ? MainForm->Action(nom) : nullptr; }

void CocherAction(const char* nom, bool coche)
{
    if (QAction* a = ActionPrincipale(nom)) a->setChecked(coche);
}

void CalculSeptDegres() { CalculerThemeCourant(Separation7); }

// A menu item's mark shows the setting in force once its command is over, whether the setting
// changed or was left as it was (the menu turned the mark before the command ran).
class TMarqueReglage {
public:
    TMarqueReglage(const char* nom, const bool& reglage) : nom_(nom), reglage_(reglage) {}
    ~TMarqueReglage() { CocherAction(nom_, reglage_); }
    TMarqueReglage(const TMarqueReglage&) = delete;
    TMarqueReglage& operator=(const TMarqueReglage&) = delete;

private:
    const char* nom_;
    const bool& reglage_;
};

// A toggle turns its setting over in memory, every chart window's chart is computed again under
// it, and only then is its file written: a failure leaves the setting, its file and every window
// as they were (AppliquerReglagesThemes).
void BasculerReglage(bool& reglage, const char* fichier, const char* vrai, const char* faux)
{
    AppliquerReglagesThemes(
        [&reglage] {
            reglage = !reglage;
            return true;
        },
        CalculSeptDegres, [&] { return EcrireFichierReglages(fichier, {reglage ? vrai : faux}); });
}

// ---- Toggles -------------------------------------------------------------------------------------

// The settings loader keeps each flag and its item's check mark alike; the flag is read, since
// the menu has already turned the mark when the handler runs.
void Grandesmaisons1Click()
{
    const TMarqueReglage marque("Grandesmaisons1Click", GrandesMaisons);
    BasculerReglage(GrandesMaisons, "HouseSize.def", "1", "0");
}

// The chart windows show the point chosen, at its place: a glyph changed over the other point's
// longitude would name one and stand at the other.
void Lunenoiremoyenne1Click()
{
    const TMarqueReglage marque("Lunenoiremoyenne1Click", LuneNoireMoyenne);
    AppliquerReglagesThemes(
        [] {
            LuneNoireMoyenne = !LuneNoireMoyenne;
            GlyphePoint[14] = LuneNoireMoyenne ? '{' : '|';
            return true;
        },
        CalculSeptDegres, [] { return EcrireFichierReglages("MnBMoon.def", {LuneNoireMoyenne ? "o" : "n"}); });
}

// The caption names the state in force. Nothing reads the file back: every reload of the
// settings returns to geocentric positions, and the caption follows (see the main window).
// The caption is part of what the toggle shows: changed with the drawing, before the file is
// written, so that nothing can fail once that is done; named again after a failure.
void Geocentrique1Click()
{
    const auto legende = [] {
        if (QAction* a = ActionPrincipale("Geocentrique1Click"))
            a->setText(Topocentrique ? "Topocentrique" : "Géocentrique");
    };
    try {
        AppliquerReglagesThemes(
            [] {
                Topocentrique = !Topocentrique;
                return true;
            },
            CalculSeptDegres,
            [&] {
                {
                    // What the caption's change sends (the menu told) fails with it.
                    TEchecsImbriques imbriques;
                    legende();
                    imbriques.Relancer();
                }
                return EcrireFichierReglages("Topocentrique.def", {Topocentrique ? "1" : "0"});
            });
    } catch (...) {
        try {
            legende();
        } catch (...) {
            // The caption stays as it was drawn; the box says what failed.
        }
        throw;
    }
    // Unchanged after a success, the caption asks nothing.
    legende();
}

void DessinerGlyphesAspects1Click()
{
    BasculerReglage(DessinerGlyphesAspects, "DessinGlyphesAspects.def", "o", "n");
}

void DessinHachurageClick()
{
    const TMarqueReglage marque("DessinHachurageClick", Hachurage);
    BasculerReglage(Hachurage, "Hachurage.def", "o", "n");
}

// Lasts until the program ends: the next drawing or print uses it.
void FondsdessignescoloresClick()
{
    const bool coche = !FondsSignesColores;
    CocherAction("FondsdessignescoloresClick", coche);
    FondsSignesColores = coche;
}

// ---- Sign-ring inversion ------------------------------------------------------------------------

// The sign ring turned on every chart window, whole as "Appliquer" is: every chart computed again
// before any window takes its own; a failure leaves the rotation and every window as they were.
// True when it went through.
bool TournerSignes(float rotation)
{
    const float rotationAvant = RotationSignes;
    const auto revenir = [&] { RotationSignes = rotationAvant; };
    bool tourne = false;
    try {
        tourne = AppliquerReglagesThemes(
            [&] {
                RotationSignes = rotation;
                return true;
            },
            CalculSeptDegres, [] { return true; });
    } catch (...) {
        revenir();
        throw;
    }
    if (!tourne) revenir();
    return tourne;
}

void ZodiaqueInverseClick(THoteCommandes& hote)
{
    // The ring the windows show stays as it is until the answer is known: turned over, on every
    // window at once, or set straight.
    bool inversion = false;
    const auto droit = [] { RotationSignes = 0; };
    hote.RelireDonnees();
    // The sidereal time must be the active chart's, whatever was computed since it was drawn.
    CalculerThemeCourant(Separation7);
    CalculerObliquite(JourJulien);
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    const double eps = Obliquite;
    if (phi > eps) {
        droit();
        return;
    }
    std::string rapport;
    if (phi < -eps) inversion = true;
    if (std::fabs(phi) < eps) {
        double x = ArcSinus(Tangente(phi) / Tangente(eps));
        if (phi < 0) x = NormaliserAngle(x + Pi);
        double g = NormaliserAngle(x);
        double f = NormaliserAngle(Pi - g);
        if (phi < 0) {
            f = NormaliserAngle(f + Pi);
            g = NormaliserAngle(g + Pi);
        }
        const double lo = std::min(g, f), hi = std::max(g, f);
        const double m = TempsSideral * DegVersRad;
        inversion = phi >= 0 ? (lo < m && m < hi) : (m >= hi || m <= lo);
        auto heures = [](double angle) { return angle * RadVersDeg / 15; };
        rapport = "TS = " + FormaterHeureHMS(TempsSideral / 15) +
                  (phi > 0 ? ".  Zodiaque SUD entre les TS : "
                           : ".  Zodiaque NORD entre les TS : ") +
                  FormaterHeureHMS(heures(lo)) + " et " + FormaterHeureHMS(heures(hi));
    }
    if (inversion) {
        if (!TournerSignes(static_cast<float>(Pi))) return;
        AfficherMessage(TypeMessage::Information, "Il y a inversion. \n" + rapport);
    } else {
        droit();
        AfficherMessage(TypeMessage::Information, "Il n'y a pas d'inversion. \n" + rapport);
    }
    if (QAction* a = ActionPrincipale("ResetZodiaque1Click")) a->setEnabled(true);
}

void ResetZodiaque1Click() { TournerSignes(0); }

void Dwads1Click()
{
    TFormAffSmpl* theme = FenetreThemeActive();
    if (!theme || !theme->GridDwad) return;
    TKStringGrid* dwads = theme->GridDwad;
    dwads->setVisible(dwads->isHidden());
    // The table takes a place of its own, clear of the header, the wheel, the rulers and the
    // other tables shown.
    theme->DisposerPanneaux();
}

template <typename F>
TGestionnaire Simple(F f)
{
    return TGestionnaire{[f](THoteCommandes&) { f(); }, {}};
}

const bool gestionnairesPreferences = [] {
    EnregistrerGestionnaire("Grandesmaisons1Click", Simple(Grandesmaisons1Click));
    EnregistrerGestionnaire("Lunenoiremoyenne1Click", Simple(Lunenoiremoyenne1Click));
    EnregistrerGestionnaire("Geocentrique1Click", Simple(Geocentrique1Click));
    EnregistrerGestionnaire("DessinerGlyphesAspects1Click", Simple(DessinerGlyphesAspects1Click));
    EnregistrerGestionnaire("DessinHachurageClick", Simple(DessinHachurageClick));
    EnregistrerGestionnaire("FondsdessignescoloresClick", Simple(FondsdessignescoloresClick));
    EnregistrerGestionnaire("ZodiaqueInverseClick", TGestionnaire{ZodiaqueInverseClick, {}});
    EnregistrerGestionnaire("ResetZodiaque1Click", Simple(ResetZodiaque1Click));
    EnregistrerGestionnaire("Dwads1Click", Simple(Dwads1Click));
    EnregistrerGestionnaire("SelectionDePlanetes1Click", TGestionnaire{
        [](THoteCommandes&) {
            if (TPanelSelectionPlanetes* p = PanelSelectionPlanetes()) p->Ouvrir();
        },
        [](THoteCommandes&) { return MainForm != nullptr; },
        {"TFormAffSmpl"}});
    return true;
}();

// ---- Planet selection ---------------------------------------------------------------------------

constexpr int NbItemsPlanetes = 20;

// Item of the check list -> first point number it stands for.
int PointItem(int item) { return item < 10 ? item + 1 : item < 19 ? item + 3 : 26; }

// Point number -> item, -1 for a number no item stands for.
int ItemPoint(int32_t point)
{
    if (point >= 1 && point <= 10) return point - 1;
    if (point >= 13 && point <= 21) return point - 3;
    if (point == 26 || point == 27) return 19;
    return -1;
}

}  // namespace

bool LireFichierReglages(const std::string& nom, std::vector<std::string>& lignes)
{
    std::string erreur;
    if (LireFichierTexte(CheminFichier(nom), lignes, &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

bool EcrireFichierReglages(const std::string& nom, const std::vector<std::string>& lignes)
{
    std::string erreur;
    if (EcrireFichierTexte(CheminFichier(nom), lignes, &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur + "\r\nCe réglage n'a pas été enregistré.");
    return false;
}

bool EcrireFichiersReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers)
{
    struct TAvant {
        std::string chemin;
        bool existait;
        std::string octets;
    };
    std::vector<TAvant> avant;
    for (const auto& [nom, lignes] : fichiers) {
        TAvant a{CheminFichier(nom), false, {}};
        std::error_code ec;
        a.existait = std::filesystem::exists(a.chemin, ec);
        std::string erreur;
        if (a.existait && !LireFichierOctets(a.chemin, a.octets, &erreur)) {
            AfficherMessage(TypeMessage::Erreur, erreur + "\r\nCe réglage n'a pas été enregistré.");
            return false;
        }
        avant.push_back(std::move(a));
    }
    for (size_t i = 0; i < fichiers.size(); ++i) {
        if (EcrireFichierReglages(fichiers[i].first, fichiers[i].second)) continue;
        // The files written before this one get back what they held.
        for (size_t j = 0; j < i; ++j) {
            std::error_code ec;
            if (avant[j].existait)
                EcrireFichierOctets(avant[j].chemin, avant[j].octets);
            else
                std::filesystem::remove(avant[j].chemin, ec);
        }
        return false;
    }
    return true;
}

TPanelSelectionPlanetes* PanelSelectionPlanetes()
{
    if (!MainForm) return nullptr;
    if (auto* p = MainForm->findChild<TPanelSelectionPlanetes*>("PanelSelectionPlanetes"))
        return p;
    return new TPanelSelectionPlanetes(MainForm);
}

TPanelSelectionPlanetes::TPanelSelectionPlanetes(QWidget* parent) : QFrame(parent)
{
    setObjectName("PanelSelectionPlanetes");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* disposition = new QHBoxLayout(this);

    CheckListBoxPl = new QListWidget(this);
    CheckListBoxPl->setObjectName("CheckListBoxPl");
    QFont glyphes("Vespra S");
    glyphes.setPointSize(16);
    CheckListBoxPl->setFont(glyphes);
    static const char* const lettres[NbItemsPlanetes] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
        "M", "N", "O", "Q", "R", "S", "T", "U", "V", ".<"};
    for (const char* l : lettres) {
        auto* item = new QListWidgetItem(QString::fromLatin1(l), CheckListBoxPl);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckListBoxPl->setFixedWidth(90);
    CheckListBoxPl->setMinimumHeight(NbItemsPlanetes * 24);
    disposition->addWidget(CheckListBoxPl);

    auto* droite = new QVBoxLayout;
    auto* jeu = new QGroupBox("           Jeu de planètes        ", this);
    jeu->setObjectName("RadioGroupJeuPL");
    auto* jeuLignes = new QVBoxLayout(jeu);
    RadioGroupJeuPL = new QButtonGroup(this);
    const char* jeux[] = {"7 planètes", "10 planètes"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(jeux[i]), jeu);
        RadioGroupJeuPL->addButton(r, i);
        jeuLignes->addWidget(r);
    }
    connect(RadioGroupJeuPL, &QButtonGroup::idClicked, this,
            [this](int id) { RadioGroupJeuPLClick(id); });
    droite->addWidget(jeu);

    auto* pluton = new QGroupBox("Glyphe de Pluton  ", this);
    pluton->setObjectName("RadioChoixGlyphePluton");
    auto* plutonLignes = new QGridLayout(pluton);
    RadioChoixGlyphePluton = new QButtonGroup(this);
    const char* polices[] = {"Vespra S", "Vespra F"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(pluton);
        RadioChoixGlyphePluton->addButton(r, i);
        plutonLignes->addWidget(r, i, 0);
        auto* l = new QLabel("J", pluton);
        QFont f(polices[i]);
        f.setPointSize(18);
        l->setFont(f);
        plutonLignes->addWidget(l, i, 1);
    }
    droite->addWidget(pluton);

    auto* aspects = new QHBoxLayout;
    CheckBoxDessineAspects = new QCheckBox(this);
    CheckBoxDessineAspects->setObjectName("CheckBoxDessineAspects");
    aspects->addWidget(CheckBoxDessineAspects);
    aspects->addWidget(new QLabel("Dessiner les\naspects aux astéroïdes", this));
    aspects->addStretch();
    droite->addLayout(aspects);
    droite->addStretch();

    BitBtn2 = new QPushButton("OK", this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        if (MainForm) ProtegerAction([this] { BitBtn2Click(MainForm->Hote()); });
    });
    droite->addWidget(BitBtn2);
    disposition->addLayout(droite);

    adjustSize();
    move(10, 40);
    hide();
    PreparerPanneauCadre(this, BitBtn2);
}

bool TPanelSelectionPlanetes::Coche(int item) const
{
    return CheckListBoxPl->item(item)->checkState() == Qt::Checked;
}

void TPanelSelectionPlanetes::Cocher(int item, bool coche)
{
    CheckListBoxPl->item(item)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

bool TPanelSelectionPlanetes::Ouvrir()
{
    std::vector<std::string> points, aspaster, police;
    if (!LireFichierReglages("SetOfPlanetes.def", points) || !LireFichierReglages("Aspaster.def", aspaster) ||
        !LireFichierReglages("NomPolice.def", police))
        return false;
    // The panel keeps the ticks it had: the file only adds to them.
    for (const std::string& l : points) {
        const int item = ItemPoint(static_cast<int32_t>(TexteVersReel(Trim(l))));
        if (item >= 0) Cocher(item, true);
    }
    RadioGroupJeuPL->setExclusive(false);
    for (QAbstractButton* b : RadioGroupJeuPL->buttons()) b->setChecked(false);
    RadioGroupJeuPL->setExclusive(true);

    AspectsAsteroides = !aspaster.empty() && TexteVersReel(Trim(aspaster[0])) == 1;
    CheckBoxDessineAspects->setChecked(AspectsAsteroides);
    NomPoliceSymboles = Copy(police.empty() ? std::string() : police[0], 1, 25);
    RadioChoixGlyphePluton->button(NomPoliceSymboles == "Vespra S" ? 0 : 1)->setChecked(true);
    themeCommande_ = TThemeCommande::Prendre();
    show();
    raise();
    return true;
}

// Item 19, the midpoint pair, is no planet of either set and keeps its tick.
void TPanelSelectionPlanetes::RadioGroupJeuPLClick(int item)
{
    for (int i = 0; i <= 18; ++i) Cocher(i, false);
    const int dernier = item == 0 ? 6 : 9;
    for (int i = 0; i <= dernier; ++i) Cocher(i, true);
}

void TPanelSelectionPlanetes::BitBtn2Click(THoteCommandes& hote)
{
    std::vector<std::string> lignes;
    TEnsembleOctets points;
    uint8_t nombre = 0;
    for (int i = 0; i < NbItemsPlanetes; ++i) {
        if (!Coche(i)) continue;
        for (int p : {PointItem(i), i == 19 ? 27 : 0}) {
            if (p == 0) continue;
            points.set(p);
            ++nombre;
            lignes.push_back(std::to_string(p));
        }
    }
    // The South Node goes with the North Node onto the wheel, as the settings' loader reads it.
    if (points.test(13)) {
        points.set(22);
        ++nombre;
    }
    const bool aspects = CheckBoxDessineAspects->isChecked();
    const std::string police = RadioChoixGlyphePluton->checkedId() == 1 ? "Vespra F" : "Vespra S";
    // Every chart window computed again under the new set, and the three files written together,
    // before any window takes its chart: a failure leaves the settings, their files and every
    // window as they were (the font, which the settings' loader does not read, put back here).
    // The chart the panel was opened on is computed under the new set with the others, before any
    // file is written: a failure there leaves everything as it was.
    const std::string policeAvant = NomPoliceSymboles;
    bool applique = false;
    // Held apart from the start, so that handing it on once everything went through copies nothing.
    const auto commande = std::make_shared<TEtatTheme>();
    try {
        applique = AppliquerReglagesThemes(
            [&] {
                PointsAffiches = points;
                NbPointsAffiches = nombre;
                AspectsAsteroides = aspects;
                NomPoliceSymboles = police;
                return true;
            },
            CalculSeptDegres,
            [&] {
                return themeCommande_.Executer([&] {
                           CalculerThemeCourant(Separation7);
                           *commande = TEtatTheme::Lire();
                       }) &&
                       EcrireFichiersReglages({{"SetOfPlanetes.def", lignes},
                                               {"AspAster.def", {aspects ? "1" : "0"}},
                                               {"NomPolice.def", {police}}});
            });
    } catch (...) {
        NomPoliceSymboles = policeAvant;
        throw;
    }
    if (!applique) {
        NomPoliceSymboles = policeAvant;
        return;
    }
    // The selection is in force, every window drawn with it and its files written: the action has
    // gone through whole. The panel goes and the chart window on the chart it was opened on opens
    // at the event loop's next turn, an action of their own (a window refused there says so in its
    // own box, the selection staying the one saved). The chart is the one the panel was opened on,
    // whichever chart window the panel's hiding made the active one.
    QMetaObject::invokeMethod(
        this,
        [this, &hote, commande] {
            hide();
            themeCommande_.Executer([&] {
                commande->Remettre();
                hote.CreerFenetreTheme();
            });
        },
        Qt::QueuedConnection);
}
