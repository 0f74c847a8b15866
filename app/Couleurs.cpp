/*
 * Lets the user edit the colour tables, glyph sizes and chart size through swatches and small
 * controls. The constructor only builds the widgets; FormCreate then fills them from the settings
 * files, and must follow it. Each swatch holds one colour of the table being edited, and
 * SwatchesDesLignes ties swatches to file lines for loading and saving alike. Clicks on a colour
 * item go through Choisir and change only the swatch, while ButtonEnregistrerClick gathers the
 * controls into file lines and hands them to EnregistrerReglages. The house colour is the
 * exception: it is written as soon as it is chosen.
 */
#include "app/Couleurs.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/Preferences.h"
#include "core/ActionProtegee.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Couleurs.h"
#include "platform/Dialogues.h"
#include "core/Angles.h"


namespace {
// Holds the replacement chooser, empty by default. A local static is built on first use, so
// InstallerChoixCouleur can be called whatever the order in which static objects are initialised.
TChoixCouleur& ChoixCouleur()
{
    static TChoixCouleur choix;
    return choix;
}

// `couleur` is the starting value and is overwritten only on acceptance; after a cancel it keeps
// what the caller passed, so callers may hand over a copy of the swatch's colour and ignore it on
// false.
bool DemanderCouleur(TColor& couleur, QWidget* parent)
{
    // An installed chooser replaces the dialog entirely, and its own answer is returned as it is.
    if (ChoixCouleur()) return ChoixCouleur()(couleur);
    QColorDialog d(CouleurVersQColor(couleur), ParentDeDialogue(parent));
    if (ExecuterAuPremierPlan(d) != QDialog::Accepted) return false;
    const QColor c = d.selectedColor();
    if (!c.isValid()) return false;
    couleur = QColorVersCouleur(c);
    return true;
}

// The swatch of each line 2 to 63 of a colour file: points 1-10 and 13-21, the hidden points
// 22-28, the house colour on line 28, sign backgrounds, sign glyphs, aspects.
const std::array<int, 62>& SwatchesDesLignes()
{
    static const std::array<int, 62> ordre = [] {
        std::array<int, 62> o{};
        int i = 0;
        for (int b = 1; b <= 19; ++b) o[i++] = b;
        for (int b = 21; b <= 27; ++b) o[i++] = b;
        // Swatch 20 comes out of numeric order: 19 points and 7 hidden points fill entries 0 to
        // 25, which puts the house colour at entry 26. From entry 27 on, the swatch number is the
        // entry plus 1.
        o[i++] = 20;
        for (int b = 28; b <= 62; ++b) o[i++] = b;
        return o;
    }();
    return ordre;
}

// `ligne` is counted from 1, as a text editor shows it, so callers that hold an index add 1 first.
void ErreurLecture(const std::string& nom, size_t ligne, const std::string& attendu)
{
    AfficherMessage(TypeMessage::Erreur, "Erreur de lecture du fichier " + nom + " : ligne " +
                                             std::to_string(ligne) + ", " + TexteVisible(attendu));
}

// A whole number at the start of a settings line.
bool LireEntier(const std::string& nom, const std::vector<std::string>& lignes, size_t i,
                int32_t& valeur)
{
    // A line past the end of the file is read as empty text instead of being indexed, so a file
    // that is too short goes through the same conversion as a line with bad content.
    const std::string texte = i < lignes.size() ? Trim(lignes[i]) : std::string();
    try {
        valeur = StrToInt(texte);
        return true;
    } catch (const EConvertError&) {
        ErreurLecture(nom, i + 1, "« " + texte + " » n'est pas un nombre entier");
        return false;
    }
}

}  // namespace

void InstallerChoixCouleur(TChoixCouleur choix) { ChoixCouleur() = std::move(choix); }

// Reads no settings file: the values set here are placeholders until FormCreate runs. Swatches are
// created before the groups, because the groups move them into their own boxes.
TFormCouleurs::TFormCouleurs(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormCouleurs");
    // Closing destroys the dialog, so nothing may use it once close() has gone through.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window);
    setWindowTitle("     Paramétrage des couleurs");
    auto* principal = new QHBoxLayout(this);

    // --- Left panel ----------------------------------------------------------------------
    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setFrameShape(QFrame::Panel);
    auto* p1 = new QVBoxLayout(panel1);
    auto* enviro = new QGroupBox(panel1);
    enviro->setObjectName("RadioGroupEnviro");
    auto* enviroLignes = new QVBoxLayout(enviro);
    RadioGroupEnviro = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        static const char* const noms[] = {"Ecran", "Impression", "Noir/Blanc"};
        auto* r = new QRadioButton(noms[i], enviro);
        // The ids 0, 1 and 2 are used as indexes into the file names of RadioGroupEnviroClick and
        // tested by number in the load and save handlers; the order of the labels must not change
        // alone.
        RadioGroupEnviro->addButton(r, i);
        enviroLignes->addWidget(r);
    }
    RadioGroupEnviro->button(0)->setChecked(true);
    connect(RadioGroupEnviro, &QButtonGroup::idClicked, this,
            [this](int id) { RadioGroupEnviroClick(id); });
    p1->addWidget(enviro);
    p1->addWidget(new QLabel("Taille des glyphes  :", panel1));
    auto* tailles = new QGridLayout;
    tailles->addWidget(new QLabel("Planètes : ", panel1), 0, 0);
    SpinEditPlanetSize = new QSpinBox(panel1);
    SpinEditPlanetSize->setObjectName("SpinEditPlanetSize");
    SpinEditPlanetSize->setRange(10, 25);
    SpinEditPlanetSize->setValue(15);
    tailles->addWidget(SpinEditPlanetSize, 0, 1);
    tailles->addWidget(new QLabel("Signes : ", panel1), 1, 0);
    SpinEditSignsize = new QSpinBox(panel1);
    SpinEditSignsize->setObjectName("SpinEditSignsize");
    SpinEditSignsize->setRange(10, 22);
    SpinEditSignsize->setValue(12);
    tailles->addWidget(SpinEditSignsize, 1, 1);
    p1->addLayout(tailles);
    CheckBoxPlanetesRelief = new QCheckBox("Planètes en relief", panel1);
    CheckBoxPlanetesRelief->setObjectName("CheckBoxPlanetesRelief");
    p1->addWidget(CheckBoxPlanetesRelief);
    Button1 = new QPushButton("Charger modèle", panel1);
    Button3 = new QPushButton("Charger dernières valeurs", panel1);
    ButtonEnregistrer = new QPushButton("Enregistrer modifications", panel1);
    BitBtnList = new QPushButton("Couleur Maisons", panel1);
    BitBtnClose = new QPushButton("Fermer", panel1);
    Button1->setObjectName("Button1");
    Button3->setObjectName("Button3");
    ButtonEnregistrer->setObjectName("ButtonEnregistrer");
    BitBtnList->setObjectName("BitBtnList");
    BitBtnClose->setObjectName("BitBtnClose");
    for (QPushButton* b : {Button1, Button3, ButtonEnregistrer, BitBtnList}) p1->addWidget(b);
    p1->addStretch();
    p1->addWidget(BitBtnClose);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // A save that fails says so in one box; the settings, their files and every window stay as they were.
    connect(ButtonEnregistrer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonEnregistrerClick(); }); });
    connect(BitBtnList, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnListClick(); }); });
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { BitBtnCloseClick(); });
    principal->addWidget(panel1);

    // --- Colour pickers: an item per colour, its swatch beside it ----------------------------
    for (int b = 1; b <= 62; ++b) {
        BtnClr[b] = new TBtnClr(this);
        BtnClr[b]->setObjectName(QString("BtnClr%1").arg(b));
        // Swatches only display a colour; the radio button beside each one takes the click.
        BtnClr[b]->setEnabled(false);
        BtnClr[b]->setFixedSize(36, 20);
        if (b >= 21 && b <= 27) BtnClr[b]->hide();
    }
    // Builds one box of items with their swatches. `items` and `swatches` run in parallel, so the
    // second needs at least as many entries as the first. The button group is returned through
    // `boutons`, and `clic` receives the index of the item clicked.
    auto groupe = [this](const char* nom, const char* police, const std::vector<QString>& items,
                         const std::vector<int>& swatches, const char* bulle, int colonnes,
                         QButtonGroup*& boutons, void (TFormCouleurs::*clic)(int)) {
        auto* boite = new QGroupBox(this);
        boite->setObjectName(nom);
        boite->setToolTip(QString::fromUtf8(bulle));
        auto* g = new QGridLayout(boite);
        g->setVerticalSpacing(1);
        boutons = new QButtonGroup(this);
        // An exclusive group would not let its checked button be unchecked, and Choisir needs to
        // clear them all after each pick.
        boutons->setExclusive(false);
        // Division rounded up, so the first column is the fuller one: 19 items in 2 columns give
        // (19 + 1) / 2 = 10 per column, then 9.
        const int parColonne = (static_cast<int>(items.size()) + colonnes - 1) / colonnes;
        for (size_t i = 0; i < items.size(); ++i) {
            auto* r = new QRadioButton(items[i], boite);
            if (police) {
                QFont f(police);
                f.setPointSize(14);
                r->setFont(f);
            }
            boutons->addButton(r, static_cast<int>(i));
            const int ligne = static_cast<int>(i) % parColonne;
            const int colonne = static_cast<int>(i) / parColonne;
            // Each visible column takes two grid columns, the item and then its swatch. With 10
            // per column, item 12 lands on row 2, its button in grid column 2 and its swatch in
            // grid column 3.
            g->addWidget(r, ligne, colonne * 2);
            BtnClr[swatches[i]]->setParent(boite);
            BtnClr[swatches[i]]->setToolTip(QString::fromUtf8(bulle));
            g->addWidget(BtnClr[swatches[i]], ligne, colonne * 2 + 1);
        }
        // `clic` is captured by value because the connection outlives this call. idClicked comes
        // from user clicks only, so unchecking buttons in code does not call the handler again.
        connect(boutons, &QButtonGroup::idClicked, this, [this, clic](int id) { (this->*clic)(id); });
        return boite;
    };

    auto* colonneMilieu = new QVBoxLayout;
    {
        std::vector<QString> items;
        std::vector<int> swatches;
        for (const char* l : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "M", "N", "O", "Q",
                              "R", "S", "T", "U", "V"})
            items.push_back(l);
        for (int b = 1; b <= 19; ++b) swatches.push_back(b);
        auto* planetes = groupe("RadioGroupPlanetes", "Vespra S", items, swatches,
                                "Couleurs des planètes et Maisons", 2, RadioGroupPlanetes,
                                &TFormCouleurs::RadioGroupPlanetesClick);
        auto* g = static_cast<QGridLayout*>(planetes->layout());
        // The house colour, changed by "Couleur Maisons".
        BtnClr[20]->setParent(planetes);
        BtnClr[20]->setToolTip("Couleur des Maisons");
        // Row 9 of the second column is free: the 19 points fill rows 0 to 9 on the left but only
        // 0 to 8 on the right. Another point added to the list would collide with this label.
        g->addWidget(new QLabel("Maisons", planetes), 9, 2);
        g->addWidget(BtnClr[20], 9, 3);
        colonneMilieu->addWidget(planetes);
    }
    auto* signes = new QHBoxLayout;
    // The swatch numbers given here must match the offsets in the matching click handlers: 32 for
    // this group and 28 for the backgrounds.
    signes->addWidget(groupe("RadioGroupSignes", "Vespra", {"aei ", "bfj", "cgk", "dhl"},
                             {32, 33, 34, 35}, "Couleurs des symboles des signes", 1,
                             RadioGroupSignes, &TFormCouleurs::RadioGroupSignesClick));
    signes->addWidget(groupe("RadioGroupFondSignes", nullptr, {"Feu", "Terre", "Air", "Eau"},
                             {28, 29, 30, 31}, "Couleurs des fonds des signes", 1,
                             RadioGroupFondSignes, &TFormCouleurs::RadioGroupFondSignesClick));
    colonneMilieu->addLayout(signes);
    colonneMilieu->addStretch();
    principal->addLayout(colonneMilieu);

    auto* colonneDroite = new QVBoxLayout;
    {
        std::vector<QString> items;
        std::vector<int> swatches;
        // The 14 characters here and the 13 of the next loop make 27 items, one for each of
        // swatches 36 to 62. With 14 per column, each loop fills a column of its own.
        for (char c = 'm'; c <= 'z'; ++c) items.push_back(QString(QChar(c)));
        for (int c = 0xC8; c <= 0xD4; ++c) items.push_back(QString(QChar(c)));
        for (int b = 36; b <= 62; ++b) swatches.push_back(b);
        colonneDroite->addWidget(groupe("RadioGroupAspects", "Vespra", items, swatches,
                                        "Couleurs des aspects", 2, RadioGroupAspects,
                                        &TFormCouleurs::RadioGroupAspectsClick));
    }
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    MemoInfo->setPlainText(
        "Les paramètres des couleurs et tailles des glyphes à l'écran et à l'impression doivent "
        "être sauvés \nséparément. L'affichage en noir/blanc ne nécessite pas de modifier à "
        "nouveau la taille des glyphes.");
    MemoInfo->setFixedHeight(80);
    colonneDroite->addWidget(MemoInfo);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel("Taille du thème (en %) :", this));
    TrackBarZoom = new QSlider(Qt::Horizontal, this);
    TrackBarZoom->setObjectName("TrackBarZoom");
    // Positions are percentages above 100, so the chart size runs from 100% to 125%.
    TrackBarZoom->setRange(0, 25);
    TrackBarZoom->setSingleStep(4);
    TrackBarZoom->setPageStep(1);
    zoom->addWidget(TrackBarZoom, 1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(60);
    zoom->addWidget(Edit1);
    colonneDroite->addLayout(zoom);
    colonneDroite->addStretch();
    principal->addLayout(colonneDroite);
    connect(TrackBarZoom, &QSlider::valueChanged, this, [this](int p) { TrackBarZoomChange(p); });
}

TFormCouleurs::~TFormCouleurs()
{
}

// Called once by the factory, right after construction. The dialog becomes visible only if each
// file it needs could be read.
void TFormCouleurs::FormCreate()
{
    modifie_ = false;
    {
        const QRect r = ZoneBureau();
        // The width is what the controls ask for; the height is 80% of the desktop area and the
        // top edge 2% below its top. On an area 1000 pixels high, that is 800 pixels high,
        // starting 20 pixels down.
        resize(sizeHint().width(), static_cast<int>(std::lround(0.8 * r.height())));
        move(r.x() + (r.width() - width()) / 2, r.y() + static_cast<int>(std::lround(0.02 * r.height())));
    }
    // A file that cannot be read has shown its error: the dialog does not open.
    std::vector<std::string> lignes;
    int32_t zoom = 0;
    if (!ChargerCouleursActuelles() || !LireFichierReglages("Zoomfactor.def", lignes) ||
        !LireEntier("Zoomfactor.def", lignes, 0, zoom)) {
        // Deletion is deferred because the factory still returns this pointer to the window
        // registry, which uses it before control comes back to the event loop.
        deleteLater();
        return;
    }
    // What the files hold is shown; the program's settings stay as they are in memory until a save.
    {
        // With the slider's signal blocked, TrackBarZoomChange does not run, so the text beside it
        // is set by hand. A file value of 110 gives position 10 and the text "110%".
        const QSignalBlocker bloque(TrackBarZoom);
        TrackBarZoom->setValue(zoom - 100);
        Edit1->setText(QString("%1%").arg(zoom));
    }
    if (!LireTailles("FScreenSize.def")) {
        deleteLater();
        return;
    }
    show();
    RadioGroupEnviro->button(0)->setFocus();
}

bool TFormCouleurs::ChargerFichierCouleurs(const std::string& nom)
{
    std::vector<std::string> lignes;
    if (!LireFichierReglages(nom, lignes)) return false;
    const auto& ordre = SwatchesDesLignes();
    for (size_t i = 0; i < ordre.size(); ++i) {
        const size_t ligne = i + 1;  // 0-based index of file line i + 2
        TColor c = 0;
        // The length is checked first, so a table that is too short reports the first line it
        // lacks instead of reading past the end.
        if (ligne >= lignes.size() || !TexteVersCouleur(lignes[ligne], c)) {
            ErreurLecture(nom, ligne + 1, "une couleur est attendue");
            return false;
        }
        BtnClr[ordre[i]]->SetColor(c);
    }
    fichierCouleurs_ = nom;
    return true;
}

bool TFormCouleurs::ChargerCouleurMaisons()
{
    std::vector<std::string> lignes;
    if (!LireFichierReglages("HouseColor.txt", lignes)) return false;
    TColor c = 0;
    if (lignes.empty() || !TexteVersCouleur(lignes[0], c)) {
        ErreurLecture("HouseColor.txt", 1, "une couleur est attendue");
        return false;
    }
    BtnClr[20]->SetColor(c);
    return true;
}

bool TFormCouleurs::ChargerCouleursActuelles()
{
    return ChargerFichierCouleurs("ColorsScreen.txt") && ChargerCouleurMaisons();
}

bool TFormCouleurs::LireTailles(const std::string& nom)
{
    std::vector<std::string> lignes;
    int32_t planetes = 0, signes = 0, relief = 0;
    // The three values are read before any control changes, so a file with a bad line leaves the
    // sizes and the relief box as they were.
    if (!LireFichierReglages(nom, lignes) || !LireEntier(nom, lignes, 0, planetes) ||
        !LireEntier(nom, lignes, 1, signes) || !LireEntier(nom, lignes, 2, relief))
        return false;
    // Sizes are stored as offsets from 12: a stored 3 shows as 15. ButtonEnregistrerClick
    // subtracts the same 12, and the two must change together.
    SpinEditPlanetSize->setValue(planetes + 12);
    SpinEditSignsize->setValue(signes + 12);
    CheckBoxPlanetesRelief->setChecked(relief == 1);
    return true;
}

// The item's selection is cleared whatever the answer, so that it can be clicked again.
void TFormCouleurs::Choisir(int bouton)
{
    modifie_ = true;
    // The swatch is the only store of the edited colour; LignesCouleurs reads it from there when
    // the user saves.
    TColor c = BtnClr[bouton]->Color();
    if (DemanderCouleur(c, this)) BtnClr[bouton]->SetColor(c);
    for (QButtonGroup* g : {RadioGroupPlanetes, RadioGroupFondSignes, RadioGroupSignes,
                            RadioGroupAspects})
        for (QAbstractButton* b : g->buttons()) b->setChecked(false);
}

// These four handlers turn an item's position into a swatch number. Points start at 1, backgrounds
// at 28, sign glyphs at 32 and aspects at 36, so the last aspect, item 26, gives swatch 62.
void TFormCouleurs::RadioGroupPlanetesClick(int item) { Choisir(item + 1); }
void TFormCouleurs::RadioGroupFondSignesClick(int item) { Choisir(28 + item); }
void TFormCouleurs::RadioGroupSignesClick(int item) { Choisir(32 + item); }
void TFormCouleurs::RadioGroupAspectsClick(int item) { Choisir(36 + item); }

// The house colour is saved at once, and every chart window drawn in it, as a save is.
void TFormCouleurs::BitBtnListClick()
{
    TColor c = BtnClr[20]->Color();
    if (!DemanderCouleur(c, this)) return;
    // FondSignesBlanc is passed back with its present value, so that saving the house colour does
    // not switch the white sign backgrounds on or off. The swatch changes only after the save has
    // succeeded.
    if (!EnregistrerReglages({{"HouseColor.txt", {CouleurVersTexte(c)}}}, FondSignesBlanc)) return;
    BtnClr[20]->SetColor(c);
}

// The size shown is the dialog's own until it is saved: every chart window keeps the user's.
void TFormCouleurs::TrackBarZoomChange(int position) { Edit1->setText(QString("%1%").arg(position + 100)); }

// Switching environment replaces the swatches with that environment's table, including colours
// picked but not yet saved.
void TFormCouleurs::RadioGroupEnviroClick(int item)
{
    static const char* const fichiers[] = {"ColorsScreenB.txt", "ColorsPrint.txt",
                                           "ColorsScreen.txt"};
    const bool noirBlanc = item == 2;
    // Black and white has no model or separate table to load and takes no new glyph sizes, so
    // these controls are disabled for it and enabled again for the other two.
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button3, SpinEditPlanetSize,
                                                      SpinEditSignsize})
        w->setEnabled(!noirBlanc);
    // Sizes follow only if the colours loaded, so a failed read does not pair one environment's
    // colours with another's sizes.
    if (!ChargerFichierCouleurs(fichiers[item])) return;
    if (item == 1) LireTailles("FPrintSize.def");
    if (item == 0) LireTailles("FScreenSize.def");
}

void TFormCouleurs::Button1Click()
{
    const int item = RadioGroupEnviro->checkedId();
    if (item != 0 && item != 1) return;
    if (ChargerFichierCouleurs(item == 0 ? "EchantScreenB.txt" : "EchantPrint.txt"))
        ChargerCouleurMaisons();
}

// Goes back to the table last saved for this environment, dropping the picks made since.
void TFormCouleurs::Button3Click()
{
    const int item = RadioGroupEnviro->checkedId();
    if (item != 0 && item != 1) return;
    if (ChargerFichierCouleurs(item == 0 ? "ColorsScreenB.txt" : "ColorsPrint.txt"))
        ChargerCouleurMaisons();
}

std::vector<std::string> TFormCouleurs::LignesCouleurs() const
{
    std::vector<std::string> lignes{"clWhite"};
    for (int b : SwatchesDesLignes()) lignes.push_back(CouleurVersTexte(BtnClr[b]->Color()));
    return lignes;
}

// The settings the files hold are put in force in memory as the load will read them back (the
// user's other settings, saved or not, stay as they are), every chart window's chart is computed
// again under them, and only then are the files written together: a failure leaves the files, the
// settings and every window as they were, with one box.
bool TFormCouleurs::EnregistrerReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers,
                                        bool fondBlanc)
{
    return AppliquerReglagesThemes(
        [&] {
            // The load only ever turns the white sign backgrounds on: the save sets the flag both
            // ways (a failure puts it back with the other settings).
            FondSignesBlanc = fondBlanc;
            PrendreFichiersReglages(fichiers);
            return true;
        },
        [] { CalculerThemeCourant(static_cast<float>(7 * DegVersRad)); },
        [&] { return EcrireFichiersReglages(fichiers); });
}

// Collects every file of the save first and passes them to EnregistrerReglages in one call. The
// printer environment gives four files: Zoomfactor.def, ColorsPrint.txt, ColorsScreen.txt and
// FPrintSize.def. Black and white gives three, having no table of its own.
bool TFormCouleurs::ButtonEnregistrerClick()
{
    const int item = RadioGroupEnviro->checkedId();
    const int zoom = TrackBarZoom->value() + 100;
    std::vector<std::pair<std::string, std::vector<std::string>>> fichiers{
        {"Zoomfactor.def", {std::to_string(zoom)}}};
    std::vector<std::string> lignes;
    // Only ColorsScreen.txt receives the black-and-white table. ColorsScreenB.txt and
    // ColorsPrint.txt are left alone, so the user's colours can be loaded again later.
    if (item == 2) {
        lignes.push_back("clWhite");
        for (int l = 2; l <= 63; ++l)
            lignes.push_back(l >= 29 && l <= 32 ? "clWhite" : "clBlack");
    } else {
        lignes = LignesCouleurs();
        fichiers.push_back({item == 0 ? "ColorsScreenB.txt" : "ColorsPrint.txt", lignes});
    }
    // Saving the printer's colours puts them on the screen too.
    fichiers.push_back({"ColorsScreen.txt", lignes});
    // Black and white shares the screen's size file; only the printer has another.
    fichiers.push_back({item == 1 ? "FPrintSize.def" : "FScreenSize.def",
                        {std::to_string(SpinEditPlanetSize->value() - 12),
                         std::to_string(SpinEditSignsize->value() - 12),
                         CheckBoxPlanetesRelief->isChecked() ? "1" : "0"}});
    // On failure modifie_ is left unchanged, so changes still pending bring up the question at
    // closing.
    if (!EnregistrerReglages(fichiers, item == 2)) return false;
    AfficherMessage(TypeMessage::Information, "Modifications enregistrées");
    modifie_ = false;
    return true;
}

void TFormCouleurs::BitBtnCloseClick() { close(); }

void TFormCouleurs::closeEvent(QCloseEvent* e)
{
    // Choisir raises modifie_ and a successful save lowers it. Answering yes does not save: it
    // cancels the close and leaves the dialog open for the user to press the save button.
    if (modifie_ &&
        AfficherMessage(TypeMessage::Confirmation,
                        "Vous n'avez pas enregistrer les modifications apportées. Voulez-vous le "
                        "faire maintenant ?",
                        BoutonsMessage::OuiNon) == ReponseMessage::Oui) {
        e->ignore();
        return;
    }
    // Reached on each close that goes through, whether or not the settings were saved.
    EcrireFichierReglages("FSize.def", {std::to_string(SpinEditPlanetSize->value() - 15),
                                        std::to_string(SpinEditSignsize->value() - 12),
                                        CheckBoxPlanetesRelief->isChecked() ? "1" : "0"});
    QWidget::closeEvent(e);
}

void TFormCouleurs::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the help page and Esc calls close(), so leaving by the keyboard passes through
    // closeEvent and its question too.
    if (!ToucheAideOuFermeture(*this, e, "Couleurs.htm")) QWidget::keyPressEvent(e);
}

// Runs during static initialisation and adds the class to the registry, which then creates the
// dialog by name. The factory returns the dialog even when FormCreate has given up and scheduled
// its deletion.
static const bool enregistrementCouleurs =
    EnregistrerFenetre("TFormCouleurs", [](QWidget* proprietaire) -> QWidget* {
        auto* fenetre = new TFormCouleurs(proprietaire);
        fenetre->FormCreate();
        return fenetre;
    });
