/*
 * Shows the settings dialog, checks what was typed, and puts it in force together with the files
 * that hold it. The dialog works on the option globals: opening it loads the files, fills the
 * fields and then puts the globals back, while picking a model changes the globals at once and
 * keeps snapshots for undoing it. The two ways of saving each settle the target name in
 * `nomCible_` and then meet in `SauverFichier`. That method validates the orbs, builds the lines
 * of the file, then applies, recomputes and writes. Closing without a successful save undoes a
 * loaded model. The window is created through the registry, which must call `FormCreate` after the
 * constructor to fill and show it.
 */
#include "Options.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/Preferences.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "core/Angles.h"


namespace {
const char* const MsgVide = "Ce champ ne peut pas être vide !";
const char* const MsgCaracteres =
    "Les valeurs des orbes ne peuvent contenir que des chiffres et le point !";
const char* const MsgTropEleve = "Valeur trop élevée...vérifiez vos orbes";
const char* const MsgChiffres = "Trop de chiffres : ce nombre ne peut être lu...vérifiez vos orbes";

// Indexed by aspect number, so entry 0 is an empty filler and "Conjonction" is aspect 1. The same
// number indexes the check boxes, the orb fields and the option globals, so inserting a name in
// the middle would shift every aspect after it.
const char* const NomsAspects[28] = {
    "", "Conjonction", "Semi-sextile", "Semi-carré", "Sextile", "Carré", "Trigone",
    "Sesquicarré", "Quinconce", "Opposition", "Novile", "Septile", "Quintile", "Tridécile",
    "Biquintile", "Bi-septile", "Tri-septile", "Décile", "Bi-novile", "Quadri-novile",
    "22°30'", "15°", "Undécile", "Bi-undécile", "Tri-undécile", "Quadri-undécile",
    "Penta-undécile", "140°"};

// The position of a letter is the id of its radio button: 0 "Ascendant à gauche" is 'o', 1 "Bélier
// à gauche" is 'n', 2 "Bélier à droite" is 'd'. `RemplirReglages` makes the reverse choice, so
// both must change together.
const char* const OrientationsCar = "ond";
// Again indexed by button id: 0 Nocturne 'o', 1 Diurne 'n', 2 In Mundo diurne 'm', 3 In Mundo
// nocturne 'p'. The switch in `RemplirReglages` is the reverse mapping.
const char* const FormulesPF = "onmp";

void Message(const char* texte) { AfficherMessage(TypeMessage::Avertissement, texte); }

// An orb in degrees as the dialog shows it: "00.00".
QString TexteOrbe(float orbeRadians)
{
    // Orbs are held in radians as floats and shown in degrees, so 8 degrees, about 0.1396 in
    // memory, reads "08.00". Finer differences than a hundredth of a degree are lost in the field,
    // and a save takes the field's value.
    return QString::fromStdString(FormatFloat("00.00", orbeRadians * RadVersDeg));
}

// What the loader can read back as a number: digits with at most one point, one digit at least.
bool OrbeLisible(const QString& texte)
{
    // Counting both kinds of character settles the edge cases: "1.5", "5." and ".5" pass, while an
    // empty text, ".", "1.2.3", "1,5" and "-1" fail. As a sign is refused here, the later range
    // test needs no lower bound.
    int points = 0, chiffres = 0;
    for (QChar c : texte) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++chiffres;
        else
            return false;
    }
    return chiffres > 0 && points <= 1;
}

QButtonGroup* GroupeRadio(QWidget* parent, QGroupBox* boite, const std::vector<QString>& items,
                          QVBoxLayout* lignes = nullptr)
{
    // The group belongs to `parent` and the buttons to the box. Each button's id is its place in
    // `items`, and these ids are what the dialog reads and saves, so reordering the captions of a
    // group changes the meaning of existing settings files.
    auto* groupe = new QButtonGroup(parent);
    auto* disposition = lignes ? lignes : new QVBoxLayout(boite);
    for (size_t i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], boite);
        groupe->addButton(r, static_cast<int>(i));
        disposition->addWidget(r);
    }
    return groupe;
}

// A typed name made a plain file name of the program folder; empty when nothing usable is left.
std::string NomNettoye(const QString& texte)
{
    return Trim(NomFichierConfine(NomFichierValide(texte.toStdString())));
}

void Choisir(QButtonGroup* groupe, int item)
{
    // An id without a button leaves the group as it was. A group may therefore have nothing
    // checked, in which case `checkedId()` gives -1, and `SauverFichier` has to allow for it.
    if (QAbstractButton* b = groupe->button(item)) b->setChecked(true);
}

}  // namespace

TFormOptions::TFormOptions(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormOptions");
    // Closing destroys the window, so a pointer to it must not be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the dialog a window of its own although it has a parent, instead of being drawn inside
    // it.
    setWindowFlags(Qt::Window);
    setWindowTitle("Options");
    auto* principal = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    principal->addLayout(gauche, 1);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    gauche->addWidget(TabbedNotebook1);

    // Aspect pages: aspects 1-14 in the left column, 15-27 in the right one.
    auto pageAspects = [this](const QString& titre, const char* groupeNom, int premiereCase,
                              int premiereCase2, std::array<QCheckBox*, 28>& cases,
                              std::array<QLineEdit*, 28>& orbes) {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        auto* boite = new QGroupBox(page);
        boite->setObjectName(groupeNom);
        auto* g = new QGridLayout(boite);
        g->setVerticalSpacing(2);
        for (int colonne = 0; colonne < 2; ++colonne) {
            auto* entete = new QLabel("Aspect             Orbe", boite);
            entete->setFrameShape(QFrame::Panel);
            g->addWidget(entete, 0, colonne * 2, 1, 2);
        }
        for (int k = 1; k <= NbAspects; ++k) {
            const int colonne = k <= 14 ? 0 : 1;
            const int ligne = k <= 14 ? k : k - 14;
            // The object names follow two runs of numbers, one per column. On the natal page
            // aspect 1 is CheckBox1, aspect 14 is CheckBox14, and aspect 15 jumps to CheckBox29;
            // on the juxtaposed page aspects 1 and 15 are CheckBox15 and CheckBox42. The ranges do
            // not overlap, so each name stays unique in the window.
            const int numero = k <= 14 ? premiereCase + k - 1 : premiereCase2 + k - 15;
            auto* c = new QCheckBox(QString::fromUtf8(NomsAspects[k]), boite);
            c->setObjectName(QString("CheckBox%1").arg(numero));
            auto* e = new QLineEdit(boite);
            e->setObjectName(QString("MaskEdit%1").arg(numero));
            e->setFixedWidth(60);
            g->addWidget(c, ligne, colonne * 2);
            g->addWidget(e, ligne, colonne * 2 + 1);
            // Filled by aspect number, so element 0 of both arrays is never set here and loops
            // over them must start at 1.
            cases[k] = c;
            orbes[k] = e;
        }
        l->addWidget(boite);
        l->addStretch();
        TabbedNotebook1->addTab(page, titre);
    };
    pageAspects("Aspects", "GroupBox1", 1, 29, CasesNatal, OrbesNatal);

    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        GroupeDomif = new QGroupBox(page);
        GroupeDomif->setObjectName("RadiogroupDomif");
        // The button id is the value stored in `SystemeMaisons`, with 0 meaning no houses. A new
        // system has to be added at the end to keep the saved numbers valid.
        RadiogroupDomif = GroupeRadio(
            this, GroupeDomif,
            {"  Aucune", "  Placidus", "  Regiomontanus", "  Campanus",
             "  Antique (maisons égales centré sur l'Asc)", "  Alcabitius", "  Koch",
             "  Porphyrius", "  Topocentrique", "  Signes entiers (1 maison = 1 signe) ",
             "  Méridienne (Equal Medium)", "  Maisons égales (Asc au début de la I)"});
        l->addWidget(GroupeDomif);
        l->addStretch();
        TabbedNotebook1->addTab(page, "Domification");
    }
    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        auto* boite = new QGroupBox(page);
        boite->setObjectName("RadioGroupOrientation");
        RadioGroupOrientation = GroupeRadio(
            this, boite, {"Ascendant à gauche", "Bélier à gauche", "Bélier à droite"});
        l->addWidget(boite);
        l->addStretch();
        TabbedNotebook1->addTab(page, "Orientation");
    }
    // This is tab 3, counted from 0. `SauverFichier` uses the indexes 0 and 3 to find the page of
    // an orb, so adding or moving a tab before this one means changing them there.
    pageAspects("Aspects juxt", "GroupBox3", 15, 42, CasesJuxt, OrbesJuxt);
    {
        auto* page = new QWidget;
        auto* l = new QHBoxLayout(page);
        auto* colonne = new QVBoxLayout;
        colonne->addWidget(new QLabel("Dessiner les aspects à :", page));
        CheckListPartic = new QListWidget(page);
        CheckListPartic->setObjectName("CheckListPartic");
        QFont glyphes("Vespra");
        glyphes.setPointSize(16);
        CheckListPartic->setFont(glyphes);
        // The letters are drawn as glyphs by the font set above. Their order matters: item i
        // stands for point 11 + i, so the five rows cover points 11 to 15.
        for (const char* lettre : {"K", "L", "M", "N", "O"}) {
            auto* item = new QListWidgetItem(lettre, CheckListPartic);
            // Without the selectable flag a row can be ticked but not highlighted.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        CheckListPartic->setFixedWidth(80);
        colonne->addWidget(CheckListPartic);
        l->addLayout(colonne);

        auto* droite = new QVBoxLayout;
        auto* pf = new QGroupBox("Part de Fortune  ", page);
        pf->setObjectName("RadioGroupPF");
        auto* pfLignes = new QGridLayout(pf);
        RadioGroupPF = new QButtonGroup(this);
        const char* items[] = {" Nocturne", " Diurne", " In Mundo diurne", " In Mundo nocturne"};
        const char* explications[] = {
            "= Asc + Lune - Soleil si thème diurne\n= Asc + Soleil - Lune si thème nocturne",
            "= toujours : Asc + Lune - Soleil", "= toujours Asc + Lune - Soleil en domitude",
            "= Asc + Lune - Soleil si thème diurne   = Asc + Soleil - Lune si thème nocturne, en domitude "};
        for (int i = 0; i < 4; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(items[i]), pf);
            // The id ties the row to its letter in `FormulesPF`, so `items`, `explications` and
            // that string must keep the same order.
            RadioGroupPF->addButton(r, i);
            pfLignes->addWidget(r, i, 0);
            auto* e = new QLabel(QString::fromUtf8(explications[i]), pf);
            e->setWordWrap(true);
            pfLignes->addWidget(e, i, 1);
        }
        droite->addWidget(pf);
        auto* decans = new QGroupBox("      Décans     ", page);
        decans->setObjectName("RadioGroupDecans");
        RadioGroupDecans = GroupeRadio(this, decans, {"Egyptiens", "Alan Leo"});
        droite->addWidget(decans);
        droite->addStretch();
        l->addLayout(droite, 1);
        TabbedNotebook1->addTab(page, "Particularités");
    }
    // Connected after the tabs are added, so building the pages does not trigger it. It also runs
    // when code changes the tab, which is why `refuser` sets its own focus after switching page.
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) OrbesNatal[1]->setFocus();
    });
    // The reminder when the focus leaves the house systems with "Aucune" chosen.
    suiviFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* ancien, QWidget* nouveau) {
        // Moving from one radio button of the box to another stays silent, since both lie inside
        // it. A null `nouveau`, when no widget of the application has the focus any more, counts
        // as leaving.
        if (ancien && GroupeDomif->isAncestorOf(ancien) &&
            !(nouveau && GroupeDomif->isAncestorOf(nouveau)))
            RadiogroupDomifExit();
    });

    auto* fichier = new QHBoxLayout;
    fichier->addWidget(new QLabel("Fichier chargé :", this));
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName("LabeledEdit1");
    LabeledEdit1->setEnabled(false);
    fichier->addWidget(LabeledEdit1, 1);
    gauche->addLayout(fichier);

    auto* boutons = new QHBoxLayout;
    BitBtnAnnuler = new QPushButton("Annuler", this);
    BitBtnAnnuler->setObjectName("BitBtnAnnuler");
    BitBtnSauver = new QPushButton("Enregistrer", this);
    BitBtnSauver->setObjectName("BitBtnSauver");
    BitBtnSauver->setDefault(true);
    BitBtn1 = new QPushButton("Aide", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Charger modèle", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton("Appliquer", this);
    BitBtn3->setObjectName("BitBtn3");
    for (QPushButton* b : {BitBtn2, BitBtn3, BitBtnSauver, BitBtnAnnuler, BitBtn1})
        boutons->addWidget(b);
    gauche->addLayout(boutons);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { BitBtnAnnulerClick(); });
    connect(BitBtnSauver, &QPushButton::clicked, this, [this] { BitBtnSauverClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    auto* droite = new QVBoxLayout;
    FileListBoxIN = new QListWidget(this);
    FileListBoxIN->setObjectName("FileListBoxIN");
    FileListBoxIN->setFixedWidth(200);
    // The item's text is a bare file name, as `ListerFichiers` lists names without their folder.
    connect(FileListBoxIN, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { FileListBoxINClick(i->text()); });
    droite->addWidget(FileListBoxIN, 1);

    Panel6 = new QFrame(this);
    Panel6->setObjectName("Panel6");
    Panel6->setFrameShape(QFrame::Panel);
    auto* p6 = new QVBoxLayout(Panel6);
    auto* remplacer = new QLabel("Remplacer un fichier existant  (cliquez sur le nom )  :    ", Panel6);
    remplacer->setWordWrap(true);
    p6->addWidget(remplacer);
    FileListBoxOut = new QListWidget(Panel6);
    FileListBoxOut->setObjectName("FileListBoxOut");
    // A click or a double click just copies the name into the edit field; nothing is written until
    // "Valider" is pressed.
    connect(FileListBoxOut, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { FileListBoxOUTDblClick(i->text()); });
    connect(FileListBoxOut, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { FileListBoxOUTDblClick(i->text()); });
    p6->addWidget(FileListBoxOut, 1);
    p6->addWidget(new QLabel("Ou entrez le nom du nouveau fichier\n(sans extension ) :", Panel6));
    EditFileOUT = new QLineEdit(Panel6);
    EditFileOUT->setObjectName("EditFileOUT");
    p6->addWidget(EditFileOUT);
    BtnSauver = new TBtnClr("Valider", Panel6);
    BtnSauver->setObjectName("BtnSauver");
    BtnSauver->SetColor(CouleurRVB(0, 255, 128));
    connect(BtnSauver, &QPushButton::clicked, this, [this] { BtnSauverClick(); });
    p6->addWidget(BtnSauver);
    Panel6->setFixedWidth(200);
    Panel6->hide();
    droite->addWidget(Panel6, 1);
    principal->addLayout(droite);
}

TFormOptions::~TFormOptions()
{
    // The signal comes from the application object, which outlives this window. Left to the base
    // class destructors, the link would still exist while the child widgets are being deleted, and
    // a focus change then would run the lambda on members already destroyed.
    disconnect(suiviFocus_);
}

void TFormOptions::ListerFichiers(QListWidget* liste)
{
    // Cleared first because the lists are filled again each time they are shown, which also picks
    // up files saved since.
    liste->clear();
    QDir dossier(QString::fromStdString(RepertoireProgramme));
    liste->addItems(dossier.entryList({"*.opt"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TFormOptions::FormCreate()
{
    hide();
    TabbedNotebook1->setCurrentIndex(0);
    // The dialog shows what the settings files hold; the settings in memory (a menu toggle not
    // saved among them) stay as they are, the menu's items with them, until a save.
    const TReglagesCharges enMemoire = TReglagesCharges::Lire();
    ChargerOptions();
    std::vector<std::string> lignes;
    LireFichierTexte(CheminFichier("OptName.def"), lignes);
    // A missing first line gives an empty name. The label then stays empty and "Appliquer" refuses
    // to save until a model is chosen.
    const std::string nom = lignes.empty() ? std::string() : Trim(lignes[0]);
    LabeledEdit1->setText(
        QString::fromStdString(std::filesystem::path(nom).filename().string()));
    // The fields are filled from the globals, so this has to come after `ChargerOptions` and
    // before `Remettre`. Outside that span they would show the settings in memory rather than
    // those of the files.
    RemplirAspects();
    RemplirReglages();
    // Set here and not in `RemplirReglages` because the choice of decans is not among the lines of
    // a model file: it is saved in a file of its own. Loading a model therefore leaves these
    // buttons as they are.
    Choisir(RadioGroupDecans, DecansEgyptiens ? 0 : 1);
    enMemoire.Remettre();
    ListerFichiers(FileListBoxIN);
    show();
}

void TFormOptions::RemplirAspects()
{
    for (int k = 1; k <= NbAspects; ++k) {
        // 'o' means the aspect is active, and any other letter leaves the box unticked.
        CasesNatal[k]->setChecked(AspectsActifs[k] == 'o');
        OrbesNatal[k]->setText(TexteOrbe(OrbesAspects[k]));
        CasesJuxt[k]->setChecked(AspectsActifsJuxt[k] == 'o');
        OrbesJuxt[k]->setText(TexteOrbe(OrbesAspectsJuxt[k]));
    }
}

void TFormOptions::RemplirReglages()
{
    Choisir(RadiogroupDomif, SystemeMaisons);
    // Any letter other than 'o' and 'n' selects the third button, so this group always ends up
    // with a choice.
    Choisir(RadioGroupOrientation, Orientation == 'o' ? 0 : Orientation == 'n' ? 1 : 2);
    for (int i = 0; i < 5; ++i)
        CheckListPartic->item(i)->setCheckState(PointsParticuliers.test(11 + i) ? Qt::Checked
                                                                                : Qt::Unchecked);
    switch (ModePartFortune) {
    case 'm': Choisir(RadioGroupPF, 2); break;
    case 'n': Choisir(RadioGroupPF, 1); break;
    case 'o': Choisir(RadioGroupPF, 0); break;
    case 'p': Choisir(RadioGroupPF, 3); break;
    default: break;
    }
}

// A model changes the option globals at once; leaving without a save undoes it.
void TFormOptions::FileListBoxINClick(const QString& fichier)
{
    nomCible_ = std::filesystem::path(fichier.toStdString()).filename().string();
    LabeledEdit1->setText(QString::fromStdString(nomCible_));
    // Taken before the file is read, because the reading overwrites the globals that would have to
    // be restored.
    const TReglagesCharges avant = TReglagesCharges::Lire();
    try {
        LireFichierOptions(nomCible_);
    } catch (const EErreurOptions& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    // The next chart computation recounts the displayed points.
    NbPointsAffiches = SystemeMaisons != 0 ? 13 : 12;
    // `avant` is kept from the first model loaded, and `apres` follows the latest. After loading A
    // then B, the pair holds the state before A and the state after B, so closing goes back past
    // both models rather than to A.
    if (!modele_) modele_ = TModeleCharge{avant, avant};
    modele_->apres = TReglagesCharges::Lire();
    // The fields must follow the globals just loaded, since a save reads the fields and not the
    // globals.
    RemplirAspects();
    RemplirReglages();
    FileListBoxIN->hide();
}

void TFormOptions::BitBtnSauverClick()
{
    ListerFichiers(FileListBoxOut);
    Panel6->show();
}

void TFormOptions::FileListBoxOUTDblClick(const QString& fichier)
{
    const QString nom = QString::fromStdString(
        std::filesystem::path(fichier.toStdString()).filename().string());
    // The extension is cut because `BtnSauverClick` adds it again: "Natal.opt" becomes "Natal"
    // here and "Natal.opt" when saved.
    const int point = nom.indexOf('.');
    EditFileOUT->setText(point < 0 ? nom : nom.left(point));
}

void TFormOptions::BtnSauverClick()
{
    if (EditFileOUT->text().isEmpty()) {
        Message(MsgVide);
        return;
    }
    const std::string nom = NomNettoye(EditFileOUT->text());
    if (!nom.empty()) {
        // The typed name wins over the row selected in the list. That row serves when the typed
        // text cleans to nothing, and it already carries its extension.
        nomCible_ = nom + ".opt";
    } else if (QListWidgetItem* i = FileListBoxOut->currentItem(); i && i->isSelected()) {
        nomCible_ = i->text().toStdString();
    } else {
        // A name that cleans to nothing, and no file chosen: no file to write.
        Message(MsgVide);
        return;
    }
    SauverFichier();
}

void TFormOptions::BitBtn3Click()
{
    if (LabeledEdit1->text().isEmpty()) {
        Message(MsgVide);
        return;
    }
    // The label holds the name with its extension, so none is added here, unlike in
    // `BtnSauverClick`.
    const std::string nom = NomNettoye(LabeledEdit1->text());
    if (nom.empty()) {
        Message(MsgVide);
        return;
    }
    nomCible_ = nom;
    SauverFichier();
}

void TFormOptions::BitBtn2Click()
{
    ListerFichiers(FileListBoxIN);
    FileListBoxIN->show();
}

void TFormOptions::BitBtnAnnulerClick() { close(); }

void TFormOptions::BitBtn1Click() { OuvrirAide("Preferences.htm"); }

void TFormOptions::RadiogroupDomifExit()
{
    // Id 0 is "Aucune". With nothing checked the id is -1 and no reminder appears.
    if (RadiogroupDomif->checkedId() != 0) return;
    AfficherMessage(TypeMessage::Information,
                    "Si vous choisissez l'option \"Aucune domification\", n'oubliez pas de "
                    "décocher le choix \"Part de Fortune\" dans la sélection des planètes");
}

bool TFormOptions::SauverFichier()
{
    // Natal 1-14, natal 15-27, juxtaposed 1-14, juxtaposed 15-27.
    struct ChampOrbe {
        QLineEdit* champ;
        int page, aspect;
    };
    std::vector<ChampOrbe> champs;
    // Tab indexes of the two aspect pages. The order of this list is also the order in which
    // fields are checked, so it decides which faulty orb is reported first.
    for (int page : {0, 3}) {
        auto& orbes = page == 0 ? OrbesNatal : OrbesJuxt;
        for (int k = 1; k <= 14; ++k) champs.push_back({orbes[k], page, k});
        for (int k = 15; k <= NbAspects; ++k) champs.push_back({orbes[k], page, k});
    }
    // The box names the orb refused, and the field is shown with the focus in it.
    auto refuser = [this](const ChampOrbe& c, const std::string& texte) {
        // The page is switched before the focus is set. Showing tab 0 moves the focus to the first
        // orb field, so the reverse order would lose the refused one; and a field on a hidden page
        // could not take the focus.
        TabbedNotebook1->setCurrentIndex(c.page);
        c.champ->setFocus();
        AfficherMessage(TypeMessage::Avertissement,
                        std::string("Orbe de l'aspect « ") + NomsAspects[c.aspect] + " » (onglet " +
                            TabbedNotebook1->tabText(c.page).toStdString() + ") : " + texte);
    };
    // The settings loader must be able to read every orb back, or the next start would refuse the
    // file: an empty field, or one of points only, is refused as a wrong character would be, and
    // so is a number the loader cannot hold (hundreds of digits), which the lenient reading below
    // would take for 0.
    for (const ChampOrbe& c : champs) {
        double orbe = 0;
        if (!OrbeLisible(c.champ->text())) {
            refuser(c, MsgCaracteres);
            return false;
        }
        if (!LireReelReglages(c.champ->text().toStdString(), orbe)) {
            refuser(c, MsgChiffres);
            return false;
        }
    }
    // A second pass, so the range is tested once every field is known to be readable, which is why
    // the result of the reading is not tested again. If aspect 1 holds 20 and aspect 5 holds
    // "abc", the box names aspect 5 first. An orb of exactly 15 degrees is accepted.
    for (const ChampOrbe& c : champs) {
        double orbe = 0;
        LireReelReglages(c.champ->text().toStdString(), orbe);
        if (orbe > 15) {
            refuser(c, MsgTropEleve);
            return false;
        }
    }

    // The lines have no labels, so their order alone gives them meaning: a letter and an orb for
    // each natal aspect, the same for the juxtaposed ones, then the house system, the orientation,
    // five points and the Part of Fortune. With 27 aspects that makes 108 + 8 = 116 lines.
    std::vector<std::string> lignes;
    for (int k = 1; k <= NbAspects; ++k) {
        lignes.push_back(CasesNatal[k]->isChecked() ? "o" : "n");
        // The text goes out as typed, in degrees: "8" is not rewritten as "08.00".
        lignes.push_back(OrbesNatal[k]->text().toStdString());
    }
    for (int k = 1; k <= NbAspects; ++k) {
        lignes.push_back(CasesJuxt[k]->isChecked() ? "o" : "n");
        lignes.push_back(OrbesJuxt[k]->text().toStdString());
    }
    // With no button checked the id is -1, which becomes 0, "Aucune". The same guard two lines
    // below keeps -1 from being used as an index into `OrientationsCar`.
    const int domif = std::max(0, RadiogroupDomif->checkedId());
    lignes.push_back(std::to_string(domif));
    const int orientation = std::max(0, RadioGroupOrientation->checkedId());
    lignes.push_back(std::string(1, OrientationsCar[orientation]));
    // Each of the five points always takes one line, its number when ticked or "0" when not, so
    // the line after them keeps its place.
    for (int i = 0; i < 5; ++i)
        lignes.push_back(CheckListPartic->item(i)->checkState() == Qt::Checked
                             ? std::to_string(11 + i)
                             : "0");
    const int pf = RadioGroupPF->checkedId();
    // Id 3 and an empty group both give 'p'; the bounds also keep -1 from being used as an index.
    lignes.push_back(std::string(1, pf >= 0 && pf <= 2 ? FormulesPF[pf] : 'p'));
    const bool egyptiens = RadioGroupDecans->checkedId() == 0;

    // The settings saved are the program's from now on, and every chart window's chart (not this
    // window's copy of the chart) is computed again under them before anything is written: a
    // chart the library cannot compute (a damaged ephemeris file), a file that cannot be written,
    // leave the settings, their files and every window as they were, with one box.
    bool calcule = false;
    SurLeThemeDuProgramme([&] {
        // Takes three steps: put the settings in force, compute a chart under them, write the
        // files. The computation reads the globals set by the first step, and the writing comes
        // last so that a failed computation leaves the files untouched.
        calcule = AppliquerReglagesThemes(
            [&] {
                // What the loader reads back from the files about to be written, in force now.
                ChargerOptions();
                for (int k = 1; k <= NbAspects; ++k) {
                    double orbe = 0;
                    // The dialog's values go over those just loaded from the files. Settings this
                    // dialog does not show thus take their saved values, and a menu toggle that
                    // was never saved does not survive a save made here.
                    AspectsActifs[k] = CasesNatal[k]->isChecked() ? 'o' : 'n';
                    LireReelReglages(OrbesNatal[k]->text().toStdString(), orbe);
                    // Back from degrees to the radians the globals hold, the reverse of
                    // `TexteOrbe`: 8 becomes about 0.1396.
                    OrbesAspects[k] = static_cast<float>(orbe * DegVersRad);
                    AspectsActifsJuxt[k] = CasesJuxt[k]->isChecked() ? 'o' : 'n';
                    LireReelReglages(OrbesJuxt[k]->text().toStdString(), orbe);
                    OrbesAspectsJuxt[k] = static_cast<float>(orbe * DegVersRad);
                }
                SystemeMaisons = static_cast<uint8_t>(domif);
                Orientation = OrientationsCar[orientation];
                PointsParticuliers.reset();
                // Points 1 to 10 are always set, and the ticks decide just 11 to 15. The reset
                // above is needed so that a point unticked since the last save really goes away.
                for (int p = 1; p <= 10; ++p) PointsParticuliers.set(p);
                for (int i = 0; i < 5; ++i)
                    if (CheckListPartic->item(i)->checkState() == Qt::Checked) PointsParticuliers.set(11 + i);
                // Relies on the Part of Fortune letter being the last line pushed. A line added
                // after it in `lignes` would be taken for the formula.
                ModePartFortune = lignes.back()[0];
                DecansEgyptiens = egyptiens;
                return true;
            },
            [] { CalculerThemeCourant(static_cast<float>((SystemeMaisons != 0 ? 7 : 8) * DegVersRad)); },
            [&] {
                // Three files go in one call: the model itself, the name of the model to load at
                // the next start, and the choice of decans. The result becomes that of the whole
                // step, so a failed writing counts as a failed save.
                return EcrireFichiersReglages({{nomCible_, lignes},
                                               {"OptName.def", {nomCible_}},
                                               {"DecansEgyptiens.def", {egyptiens ? "o" : "n"}}});
            });
    });
    // The dialog stays open with its fields untouched, and `enregistre_` stays false, so a later
    // close still undoes a loaded model.
    if (!calcule) return false;
    // Must be set before the window closes, or `closeEvent` would undo the settings just saved
    // whenever a model had been loaded.
    enregistre_ = true;
    // The dialog closes at the event loop's next turn, an action of its own: what its closing asks
    // (a chart window made active again) is no part of the settings' action, which has gone
    // through whole, and no failure there can report it abandoned.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    return true;
}

void TFormOptions::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    // Goes through the button, so Escape follows the same path as a click on "Annuler" and ends in
    // `closeEvent`.
    case Qt::Key_Escape: BitBtnAnnuler->click(); return;
    case Qt::Key_F1: BitBtn1Click(); return;
    default: QWidget::keyPressEvent(e);
    }
}

// Leaving without saving must not leave a loaded model's settings in force, since no settings
// file names it; what else is in memory stays (no file read: it would undo a toggle not saved).
void TFormOptions::closeEvent(QCloseEvent* e)
{
    // Both snapshots are needed: `avant` says what to return to and `apres` what the models had
    // set. With no model loaded there is nothing to undo, since filling the dialog already put the
    // globals back.
    if (!enregistre_ && modele_) modele_->avant.Defaire(modele_->apres);
    // Dropped so that a second close event cannot undo the same model again.
    modele_.reset();
    QWidget::closeEvent(e);
}

// The constant exists for its initializer, which registers the factory under the class name while
// the program's static objects are set up. A command can then open the dialog by name alone.
static const bool enregistrementOptions =
    EnregistrerFenetre("TFormOptions", [](QWidget* proprietaire) -> QWidget* {
        auto* fenetre = new TFormOptions(proprietaire);
        // The constructor just builds the widgets. Without this call the window would come back
        // empty and hidden.
        fenetre->FormCreate();
        return fenetre;
    });
