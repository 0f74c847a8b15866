#include "data/EnterData.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/Fenetres.h"
#include "core/ActionProtegee.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/MomentPresent.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/Carte.h"
#include "data/FichiersThemes.h"
#include "data/Fuseaux.h"
#include "platform/Maintenant.h"
#include "platform/Aide.h"
#include "platform/Application.h"
#include "platform/Bureau.h"
#include "platform/ListeClavier.h"
#include "platform/VersQ.h"

namespace fs = std::filesystem;


namespace {

constexpr int LignesAtlas = 20;
constexpr int ColonnesAtlas = 7;
constexpr float SeparationSaisie = SeparationGlyphes(7.5);  // 7.5 degrees

// The date field as its label names it in the warnings.
const std::string ChampDate = "Date naissance";

QString Aujourdhui() { return DateDuJourLocal().toString("dd/MM/yyyy"); }

// The current instant written at `heuresEst` hours east of Greenwich: date and clock time of the
// fields.
void MaintenantAuDecalage(double heuresEst, QString& date, QString& heure)
{
    const QDateTime t = MaintenantAuFuseau(heuresEst);
    date = t.toString("dd/MM/yyyy");
    heure = t.toString("hh'h'mm");
}

const char* const MessageFuseauVide =
    "Vous n'avez pas entré/sélectionné de valeur pour le fuseau. Entrez 0\r\n"
    "pour calculer le thème pour l'heure GMT.\r\n\r\n";

const char* const CodesPays[] = {
#include "data/CodesPays.inc"
};

}  // namespace

// ---- Creation ----------------------------------------------------------------------------------

TFormEnterData::TFormEnterData(QWidget* parent, const TOuvertureSaisie& ouverture)
    : QDialog(parent), premier_(ouverture.premier)
{
    setWindowTitle("Entrée des données ");
    if (RepertoireProgramme.empty()) InitialiserRepertoireProgramme();

    ConstruireControles();
    InscrireSauvegardeSecours(this, [this] { return SauverSaisieSecours(); });

    const QRect zone = ZoneBureau();
    PlacerDansBureau(this, QRect(zone.left(), zone.top(), int(Round(0.95 * zone.width())), zone.height()));
    PanelSauver->hide();
    FichiersTHRBox->hide();
    const std::vector<std::string> paysAtlas = FichiersAtlas(RepertoireProgramme);
    for (const std::string& nom : paysAtlas) FileListBoxDB->addItem(VersQ(nom));
    atlas_.Fermer();
    DisposerGrilleAtlas();

    // A list row's instant opens on the blank window, then takes its place.
    RemplirSelonMode(ouverture.relais ? TModeSaisie::Vierge : ouverture.mode);

    // The atlas open is the one of the place shown, never another window's last: on a place of
    // no known country, the list stays where the user last chose, and names no country.
    if (FileListBoxDB->count() > 0) {
        const std::string pays = PaysAtlasDuLieu(VersStd(EditVille->text()), VersStd(EditLat->text()),
                                                 VersStd(EditLong->text()));
        FileListBoxDB->setCurrentRow(LigneAtlasDuPays(paysAtlas, pays.empty() ? PaysAtlasInitial() : pays));
        OuvrirAtlasChoisi();
        if (pays.empty()) EditPays->clear();
    }
    // Opened on a list row's instant, it takes that instant before it shows.
    if (ouverture.relais) RecevoirInstant(*ouverture.relais);
}

TFormEnterData::~TFormEnterData()
{
}

TOuvertureSaisie OuvertureSaisie(const std::any& ouverture)
{
    const auto* o = std::any_cast<TOuvertureSaisie>(&ouverture);
    return o ? *o : TOuvertureSaisie{};
}

void OuvrirSaisie(const TOuvertureSaisie& ouverture, QWidget* proprietaire)
{
    CreerFenetreEnregistree("TFormEnterData", proprietaire, std::any(ouverture));
}

void OuvrirSaisieSurInstant(const TRelaisInstant& relais, QWidget* proprietaire)
{
    OuvrirSaisie({TModeSaisie::Vierge, relais}, proprietaire);
}


void TFormEnterData::RecevoirInstant(const TRelaisInstant& relais)
{
    EditNom->setText(VersQ(relais.nom));
    EditComment->setText(VersQ(relais.comment));
    if (relais.lieu) {
        EditVille->setText(VersQ(relais.lieu->ville));
        EditLat->setText(VersQ(relais.lieu->lat));
        EditLong->setText(VersQ(relais.lieu->lon));
        // The place given has no zone name: the default town's would stand beside another place.
        EditZoneName->clear();
        EditPays->clear();
    }
    Edit1->clear();
    EcrireInstantRelais(relais.jdUT, 0);
    EditFuseau->setText("0");
    fuseauDeLaFiche_ = false;
    instantRelais_ = relais.jdUT;
    typeRelais_ = relais.typeTheme;
    MaskEditDateExit();
    BitBtnEnregistrer->setEnabled(!EditNom->text().isEmpty());
}

void TFormEnterData::EcrireInstantRelais(double jdUT, double heures)
{
    const double J = jdUT + heures / 24.0;
    const std::string heure = EcrireHeureInstant(J, THeureInstant::HMS);
    DefinirTexteMasque(MaskEditDate, VersQ(EcrireDateInstant(J, TDateInstant::Barres, THeureInstant::HMS)));
    DefinirTexteMasque(MaskEditHeure, VersQ(Copy(heure, 1, 5)));
    DefinirTexteMasque(MaskEditSecondes, VersQ(Copy(heure, 7, 2)));
}

bool TFormEnterData::GarderInstantRelais(const std::string& cle)
{
    double decalage = 0;
    const TRegime regime = RegimeALInstant(cle, *instantRelais_, &decalage);
    switch (regime.etat) {
    case EtatRegime::Fuseau:
        Edit1->clear();
        EditFuseau->setText(VersQ(regime.fuseau));
        EcrireInstantRelais(*instantRelais_, decalage / 3600.0);
        break;
    case EtatRegime::HeureLocale: {
        // Before the zone's first period: the local mean time of the town's longitude.
        Edit1->setText("Heure locale");
        EditFuseau->setText("L");
        double heures = 0;
        if (!LireFuseauHeures(VersStd(EditFuseau->text()), heures)) return false;
        EcrireInstantRelais(*instantRelais_, heures);
        break;
    }
    case EtatRegime::AuDelaLimite:
        AfficherMessage(TypeMessage::Information, MessageLimiteZones);
        return false;
    case EtatRegime::Erreur:
        AfficherMessage(TypeMessage::Erreur, regime.erreur);
        return false;
    default:
        return false;
    }
    MaskEditDateExit();
    return true;
}

// A modal window: the registry runs it on the chart its command prepared, with what its opener
// handed it, and frees it.
static const bool enregistrementEnterData = EnregistrerFenetre(
    "TFormEnterData", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        return DialogueModal(new TFormEnterData(proprietaire, OuvertureSaisie(ouverture)));
    });

void TFormEnterData::ConstruireControles()
{
    auto etiquette = [this](const QString& texte) { return new QLabel(texte, this); };
    auto edit = [this](int max) {
        auto* e = new QLineEdit(this);
        if (max > 0) e->setMaxLength(max);
        return e;
    };
    auto masque = [this](const QString& m) {
        auto* e = new QLineEdit(this);
        e->setInputMask(m);
        return e;
    };
    auto bouton = [this](const QString& texte, const QString& bulle = QString()) {
        auto* b = new QPushButton(texte, this);
        b->setAutoDefault(false);
        if (!bulle.isEmpty()) b->setToolTip(bulle);
        return b;
    };

    // The masks of the design: "9" an optional digit, "0" a required one, "#" a digit or a sign;
    // Qt reads "9" and "0" the other way round, and "h" is one of its mask letters.
    EditNom = edit(36);
    EditNom->setToolTip("Entrez le nom puis - éventuellement -  une virgule suivie immédiatement du prénom");
    MaskEditDate = masque("00/00/####;_");
    MaskEditDate->setToolTip("Format : JJ/MM/AAA");
    LabelJour = etiquette("Jour");
    MaskEditHeure = masque("09\\h99;_");
    MaskEditHeure->setToolTip("Double-cliquez pour avoir l'heure du lever du Soleil");
    MaskEditSecondes = masque("09;_");
    MaskEditSecondes->setText("00");
    EditComment = edit(80);
    EditComment->setToolTip("Facultatif : vous pouvez entrez jusqu'à 80 caractères");
    EditVille = edit(30);
    EditPays = edit(33);
    EditLat = edit(6);
    EditLat->setToolTip("Placer un - devant pour les latitudes SUD (ex: -35.52)");
    EditLong = edit(7);
    EditLong->setToolTip("Placer un - devant pour les longitudes OUEST (ex: -102.23)");
    MaskEditLongH = masque("#09\\h99m99s;_");
    BitBtn1 = bouton("<- h", "Transforme la longitude d'heures en degrés");
    EditFuseau = edit(9);
    EditFuseau->setToolTip("Double-cliquez pour avoir le régime horaire actuel");
    BitBtnTU = bouton("TU");
    EditZoneName = edit(0);
    EditZoneName->setReadOnly(true);
    Edit1 = edit(0);
    Edit1->setReadOnly(true);
    Edit1->hide();
    BitBtnEquatTps = bouton("Eq Tps", "Equation du temps pour la date entrée");
    BitBtnMidi = bouton("Midi vrai");
    ButtonEffacer = bouton("Effacer", "Cliquez pour effacer toutes les champs");
    BitBtnVilleDefaul = bouton("Défaut", "Cliquez ici pour changer la ville par défaut");
    FileListBoxDB = new QListWidget(this);
    EditVilleCherchee = edit(0);
    GridAtlas = new QTableWidget(LignesAtlas, ColonnesAtlas, this);
    ScrollBarAtlas = new QScrollBar(Qt::Vertical, this);
    SpeedButton1 = bouton("Planisphère", "Cliquez ici pour visualiser les fuseaux sur le planisphère");
    ComboBoxCartes = new QComboBox(this);
    ComboBoxCartes->setPlaceholderText("Cartes");
    ComboBoxCartes->addItems({"Afrique", "Amérique Nord", "Amérique Sud", "Asie", "Australie",
                              "Europe", "Russie"});
    ComboBoxCartes->setCurrentIndex(-1);
    SpeedButton3 = bouton("?", "Qu'est-ce que c'est ?");
    BtnShowListBox = bouton("Code des pays");
    ListBoxCodesPays = new QListWidget(this);
    for (const char* ligne : CodesPays) ListBoxCodesPays->addItem(QString::fromUtf8(ligne));
    ListBoxCodesPays->hide();
    BitBtnEnregistrer = bouton("Enregistrer données");
    PanelSauver = new QFrame(this);
    PanelSauver->setFrameShape(QFrame::StyledPanel);
    Label14 = new QLabel("Double-clic\nsur le nom\ndu fichier\nou\n\nclic sur\n\"Sauver\"", PanelSauver);
    Label15 = new QLabel("Clic sur \n\"Nouveau\"\npour créer un\n nouveau \nfichier", PanelSauver);
    BitBtnSauver = new QPushButton("Sauver", PanelSauver);
    BitBtnSauver->setAutoDefault(false);
    Button1 = new QPushButton("Nouveau", PanelSauver);
    Button1->setAutoDefault(false);
    FichiersTHRBox = new QListWidget(this);
    BitBtn2 = bouton("    Thème");
    BitBtnQuitter = bouton("Quitter");
    BitBtnAide = bouton("Aide");
    BitBtnAnneeMoins = bouton("BC");
    BitBtnAnneeMoins->hide();
    BitBtnAnneeMoins->setEnabled(false);

    auto* labelHeure = etiquette("Heure :");
    labelHeure->setToolTip("Format : HH suivi de MM");
    auto* labelFuseau = etiquette("Fuseau (HH.MM.SS)");
    labelFuseau->setToolTip("Le cas échéant, entrez la valeur en heures.minutes.sec ou un L s'il "
                            "s'agit de l'heure locale");

    // Birth data on the left, the atlas on the right, the commands below.
    auto* donnees = new QGridLayout;
    int r = 0;
    donnees->addWidget(etiquette("Nom,Prénom :"), r, 0);
    donnees->addWidget(EditNom, r++, 1, 1, 3);
    donnees->addWidget(etiquette("Date naissance :"), r, 0);
    donnees->addWidget(MaskEditDate, r, 1);
    donnees->addWidget(LabelJour, r++, 2, 1, 2);
    donnees->addWidget(labelHeure, r, 0);
    donnees->addWidget(MaskEditHeure, r, 1);
    donnees->addWidget(MaskEditSecondes, r, 2);
    donnees->addWidget(etiquette("sec   (facultatif)"), r++, 3);
    donnees->addWidget(etiquette("Commentaire :"), r, 0);
    donnees->addWidget(EditComment, r++, 1, 1, 3);
    donnees->addWidget(etiquette("Ville :"), r, 0);
    donnees->addWidget(EditVille, r++, 1, 1, 3);
    donnees->addWidget(etiquette("Atlas ouvert :"), r, 0);
    donnees->addWidget(EditPays, r++, 1, 1, 3);
    donnees->addWidget(etiquette("Latitude (DD.MM) :"), r, 0);
    donnees->addWidget(EditLat, r++, 1);
    donnees->addWidget(etiquette("Longitude (DDD.MM) :"), r, 0);
    donnees->addWidget(EditLong, r, 1);
    donnees->addWidget(BitBtn1, r, 2);
    donnees->addWidget(MaskEditLongH, r++, 3);
    donnees->addWidget(etiquette(" en hh.mm.ss (facultatif)"), r++, 3);
    donnees->addWidget(labelFuseau, r, 0);
    donnees->addWidget(EditFuseau, r, 1);
    donnees->addWidget(BitBtnTU, r++, 2);
    donnees->addWidget(etiquette("Nom de la zone horaire"), r, 0);
    donnees->addWidget(EditZoneName, r++, 1, 1, 3);
    donnees->addWidget(Edit1, r, 1);
    donnees->addWidget(BitBtnEquatTps, r, 2);
    donnees->addWidget(BitBtnMidi, r++, 3);
    donnees->addWidget(ButtonEffacer, r, 1);
    donnees->addWidget(BitBtnVilleDefaul, r, 2);
    donnees->addWidget(BitBtnAnneeMoins, r++, 3);
    donnees->setRowStretch(r, 1);

    auto* panneau = new QGridLayout(PanelSauver);
    panneau->addWidget(Label14, 0, 0);
    panneau->addWidget(BitBtnSauver, 1, 0);
    panneau->addWidget(Label15, 2, 0);
    panneau->addWidget(Button1, 3, 0);
    auto* sauvegarde = new QHBoxLayout;
    sauvegarde->addWidget(BitBtnEnregistrer, 0, Qt::AlignTop);
    sauvegarde->addWidget(PanelSauver);
    sauvegarde->addWidget(FichiersTHRBox, 1);
    donnees->addLayout(sauvegarde, ++r, 0, 1, 4);

    auto* atlas = new QGridLayout;
    atlas->addWidget(etiquette("Atlas : "), 0, 0);
    atlas->addWidget(FileListBoxDB, 1, 0, 4, 1);
    atlas->addWidget(etiquette("Ville recherchée :"), 0, 1);
    atlas->addWidget(EditVilleCherchee, 0, 2, 1, 2);
    auto* grille = new QHBoxLayout;
    grille->setSpacing(1);
    grille->addWidget(GridAtlas);
    grille->addWidget(ScrollBarAtlas);
    grille->addStretch(1);
    atlas->addLayout(grille, 1, 1, 1, 3);
    auto* cartes = new QHBoxLayout;
    cartes->addWidget(SpeedButton1);
    cartes->addWidget(ComboBoxCartes);
    cartes->addWidget(SpeedButton3);
    cartes->addWidget(BtnShowListBox);
    cartes->addStretch(1);
    atlas->addLayout(cartes, 2, 1, 1, 3);
    atlas->addWidget(ListBoxCodesPays, 3, 1, 1, 3);
    atlas->setRowStretch(4, 1);
    atlas->setColumnStretch(0, 1);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BitBtn2);
    boutons->addWidget(BitBtnQuitter);
    boutons->addWidget(BitBtnAide);

    // The fields and the atlas scroll when the screen is too small for them; the buttons that
    // end the entry stay in sight below them whatever the screen.
    auto* contenu = new QWidget;
    auto* haut = new QHBoxLayout(contenu);
    haut->setContentsMargins(0, 0, 0, 0);
    haut->addLayout(donnees, 2);
    haut->addLayout(atlas, 3);
    auto* defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setWidget(contenu);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(defilement, 1);
    tout->addLayout(boutons);

    // Events of the design.
    for (QLineEdit* e : {EditNom, MaskEditDate, MaskEditHeure, EditLat, EditLong, EditFuseau})
        e->installEventFilter(this);
    connect(EditNom, &QLineEdit::textEdited, this, [this] { EditNomChange(); });
    connect(EditComment, &QLineEdit::textEdited, this, [this] { EditCommentChange(); });
    connect(MaskEditDate, &QLineEdit::textChanged, this, [this] { MaskEditDateChange(); });
    connect(EditLat, &QLineEdit::textChanged, this, [this] { EditLatChange(); });
    connect(EditLong, &QLineEdit::textChanged, this, [this] { EditLongChange(); });
    connect(EditFuseau, &QLineEdit::textChanged, this, [this] { EditFuseauExit(); });
    // A date, time or zone the user types is no longer the instant a list row handed over.
    for (QLineEdit* e : {MaskEditDate, MaskEditHeure, MaskEditSecondes, EditFuseau})
        connect(e, &QLineEdit::textEdited, this, [this] { instantRelais_.reset(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtnTU, &QPushButton::clicked, this, [this] { BitBtnTUClick(); });
    // The Sun's noon and the equation of time are asked of the library: a file it cannot read
    // stops them with one box naming it, instead of a noon never written or an equation of 0 s.
    connect(BitBtnEquatTps, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnEquatTpsClick(); }); });
    connect(BitBtnMidi, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnMidiClick(); }); });
    connect(ButtonEffacer, &QPushButton::clicked, this, [this] { ButtonEffacerClick(); });
    connect(BitBtnVilleDefaul, &QPushButton::clicked, this, [this] { BitBtnVilleDefaulClick(); });
    OuvrirAuClicEtAuClavier(*FileListBoxDB, [this] { FileListBoxDBClick(); });
    connect(EditVilleCherchee, &QLineEdit::textChanged, this, [this] { EditVilleChercheeChange(); });
    connect(ScrollBarAtlas, &QScrollBar::valueChanged, this, [this] { ScrollBarAtlasChange(); });
    connect(GridAtlas, &QTableWidget::cellClicked, this, [this](int ligne, int) {
        GridAtlasSelectCell(ligne);
        GridAtlasClick();
    });
    connect(GridAtlas, &QTableWidget::currentCellChanged, this,
            [this](int ligne, int, int, int) { GridAtlasSelectCell(ligne); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { CreerFenetreEnregistree("TFormDomiscop", this); });
    connect(ComboBoxCartes, &QComboBox::activated, this,
            [this](int item) {
                CreerFenetreEnregistree("TFormCarte", parentWidget(),
                                        std::any(TOuvertureCarte{static_cast<uint8_t>(item)}));
            });
    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { MontrerAide("ListeZones.htm"); });
    connect(BtnShowListBox, &QPushButton::clicked, this, [this] { BtnShowListBoxClick(); });
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, [this] { BitBtnEnregistrerClick(); });
    connect(BitBtnSauver, &QPushButton::clicked, this, [this] { BitBtnSauverClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { BtnNouveauClick(); });
    connect(FichiersTHRBox, &QListWidget::itemDoubleClicked, this, [this] { BitBtnSauverClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnQuitter, &QPushButton::clicked, this, [this] { BitBtnQuitterClick(); });
    connect(BitBtnAide, &QPushButton::clicked, this,
            [this] { MontrerAide("EnterData.htm"); });
}

void TFormEnterData::DisposerGrilleAtlas()
{
    QFont police("Arial");
    police.setPointSize(8);
    GridAtlas->setFont(police);
    const QFontMetrics mesure(police);
    const int w = mesure.horizontalAdvance("A");
    const int largeurs[ColonnesAtlas] = {40 * w, 30 * w, 6 * w, 7 * w, 0, 0, 0};
    GridAtlas->horizontalHeader()->hide();
    GridAtlas->verticalHeader()->hide();
    GridAtlas->setShowGrid(true);
    GridAtlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAtlas->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAtlas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridAtlas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int largeur = 5;
    for (int c = 0; c < ColonnesAtlas; ++c) {
        if (largeurs[c] == 0) {
            GridAtlas->setColumnHidden(c, true);
        } else {
            GridAtlas->setColumnWidth(c, largeurs[c]);
            largeur += largeurs[c] + 1;
        }
    }
    const int hauteurLigne = int(Round(1.5 * mesure.height()));
    GridAtlas->verticalHeader()->setMinimumSectionSize(1);
    GridAtlas->verticalHeader()->setDefaultSectionSize(hauteurLigne);
    // Even rows (the first one included) in money green, odd rows in white.
    for (int l = 0; l < LignesAtlas; ++l)
        for (int c = 0; c < ColonnesAtlas; ++c) {
            auto* item = new QTableWidgetItem;
            item->setBackground(l % 2 == 0 ? QColor(192, 220, 192) : QColor(Qt::white));
            item->setForeground(Qt::black);
            GridAtlas->setItem(l, c, item);
        }
    GridAtlas->setFixedWidth(largeur);
    GridAtlas->setFixedHeight(LignesAtlas * hauteurLigne + 4);
    ScrollBarAtlas->setFixedHeight(GridAtlas->height());
    ScrollBarAtlas->setPageStep(16);
    ScrollBarAtlas->setRange(0, 0);
}

void TFormEnterData::RemplirSelonMode(TModeSaisie mode)
{
    auto champsDeFiche = [this](bool lieu) {
        EditNom->setText(VersQ(FicheCourante.Nom));
        DefinirTexteMasque(MaskEditDate, VersQ(FicheCourante.Date));
        DefinirTexteMasque(MaskEditHeure, VersQ(Copy(FicheCourante.Heure, 1, 5)));
        DefinirTexteMasque(MaskEditSecondes, VersQ(Copy(FicheCourante.Heure, 7, 2)));
        EditComment->setText(VersQ(FicheCourante.Comment));
        if (lieu) {
            EditVille->setText(VersQ(FicheCourante.Ville));
            EditLat->setText(VersQ(FicheCourante.Lat));
            EditLong->setText(VersQ(FicheCourante.Long));
        }
    };
    auto villeDefaut = [](TVilleDefaut& v) {
        std::string erreur;
        if (!LireVilleDefaut(v, &erreur)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return false;
        }
        return true;
    };
    // The default place into the place fields and its zone name.
    auto lieuDefaut = [this, &villeDefaut] {
        TVilleDefaut v;
        if (!villeDefaut(v)) return;
        EditVille->setText(VersQ(v.Ville));
        EditLat->setText(VersQ(v.Lat));
        EditLong->setText(VersQ(v.Long));
        NomZoneHoraire = v.Zone.empty() ? ZoneParDefaut : v.Zone;
    };

    if (mode == TModeSaisie::Modification) {
        champsDeFiche(true);
        EditFuseau->setText(VersQ(FicheCourante.Fuseau));
        fuseauDeLaFiche_ = true;
        MaskEditDateExit();
        TVilleDefaut v;
        if (villeDefaut(v)) {
            NomZoneHoraire = v.Zone.empty() ? ZoneParDefaut : v.Zone;
            EditZoneName->setText(VersQ(v.Zone));
            // The key of that name, for a later lookup; the record keeps its own zone meanwhile.
            std::string cle, erreur;
            if (!CleDeZone(NomZoneHoraire, cle, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
            CleZoneHoraire = cle;
        }
    } else if (mode == TModeSaisie::AvecVilleDefaut) {
        champsDeFiche(false);
        lieuDefaut();
        EditFuseau->setText("0");
        MaskEditDateExit();
    } else {
        lieuDefaut();
        EditZoneName->setText(VersQ(NomZoneHoraire));
        // Now in the default place's legal time, its zone beside it: the offset in force at this
        // instant, not one looked up again from the clock time (the hour that comes twice in
        // autumn would then read as winter time).
        std::string cle, erreur;
        if (!CleDeZone(NomZoneHoraire, cle, &erreur))
            AfficherMessage(TypeMessage::Erreur, erreur);
        else
            CleZoneHoraire = cle;
        MaintenantDansLaZone(cle);
        MaskEditDateExit();
        EditPays->clear();
        BitBtnEnregistrer->setEnabled(!EditNom->text().isEmpty());
    }
}

// ---- Masked fields -----------------------------------------------------------------------------

QString TFormEnterData::TexteMasque(const QLineEdit* champ)
{
    if (champ->inputMask().isEmpty()) return champ->text();
    QString t = champ->displayText();
    t.replace('_', ' ');
    return t;
}

void TFormEnterData::DefinirTexteMasque(QLineEdit* champ, const QString& texte)
{
    if (champ->inputMask().isEmpty()) {
        champ->setText(texte);
        return;
    }
    QString t = texte;
    t.replace(' ', '_');
    champ->setText(t);
}

std::string TFormEnterData::HeureComplete() const
{
    return VersStd(TexteMasque(MaskEditHeure)) + "m" + VersStd(TexteMasque(MaskEditSecondes));
}

// ---- Events ------------------------------------------------------------------------------------

bool TFormEnterData::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::FocusOut) {
        // Leaving a field for another control of the window; a box opening over it is no exit.
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
            controleEnCours_ == 0) {
            ++controleEnCours_;
            if (objet == EditNom) EditNomExit();
            if (objet == MaskEditDate) MaskEditDateExit();
            if (objet == MaskEditHeure) MaskEditHeureExit();
            if (objet == EditLat) TesteLatitude();
            if (objet == EditLong) EditLongChange();
            if (objet == EditFuseau) EditFuseauExit();
            --controleEnCours_;
        }
    } else if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (objet == MaskEditHeure) {
            ProtegerAction([this] { MaskEditHeureDblClick(); });
            return true;
        }
        if (objet == EditFuseau) {
            EditFuseauDblClick();
            return true;
        }
    } else if (evenement->type() == QEvent::KeyPress && (objet == EditLat || objet == EditLong)) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        const QString texte = touche->text();
        if (texte.isEmpty() || touche->key() == Qt::Key_Backspace) return false;
        if (!texte[0].isPrint()) return false;
        const QChar c = texte[0];
        if (c != '-' && c != '.' && !(c >= '0' && c <= '9')) {
            AfficherMessage(TypeMessage::Avertissement, "N'entrez que des chiffres ou le point");
            return true;
        }
        if (c == '-' && static_cast<QLineEdit*>(objet)->cursorPosition() != 0) {
            AfficherMessage(TypeMessage::Avertissement, "Signe moins uniquement en première place");
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFormEnterData::keyPressEvent(QKeyEvent* evenement)
{
    if (evenement->key() == Qt::Key_F1) {
        MontrerAide("EnterData.htm");
        return;
    }
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        BitBtnQuitterClick();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void TFormEnterData::MontrerAide(const std::string& page) { OuvrirAide(page); }

void TFormEnterData::ErreurConversion(const std::exception& e)
{
    AfficherMessage(TypeMessage::Erreur, e.what());
}

namespace {

// A character a record's text must not hold: a control character (a NUL ends the text wherever it
// is read as a C string, a line break splits the line of a list or a printed page) or an invisible
// format character (a byte-order mark, a zero-width space or a direction mark shows nothing, yet
// makes two names that read alike differ, in a search or a sort).
bool CaractereRefuseSaisie(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format;
}

}  // namespace

void TFormEnterData::EditNomExit() { BitBtnEnregistrer->setEnabled(!EditNom->text().isEmpty()); }

void TFormEnterData::EditNomChange() { SignalerHorsPage(*EditNom, "Nom : le nom", nomHorsPageSignale_); }

void TFormEnterData::EditCommentChange()
{
    SignalerHorsPage(*EditComment, "Commentaire : le commentaire", commentHorsPageSignale_);
}

void TFormEnterData::SignalerHorsPage(const QLineEdit& champ, const char* sujet, bool& signale)
{
    // Chart files hold their texts in Windows-1252: say so once as soon as a character the code
    // page lacks is typed, not once per letter of a text written in another script; a text that
    // holds none of them again is warned of afresh.
    QString horsPage;
    for (const char32_t c : champ.text().toStdU32String())
        if (OctetCp1252(c) < 0 && !CaractereRefuseSaisie(c) && !horsPage.contains(QString::fromUcs4(&c, 1)))
            horsPage += QString::fromUcs4(&c, 1);
    const bool dejaSignale = signale;
    signale = !horsPage.isEmpty();
    if (horsPage.isEmpty() || dejaSignale) return;
    AfficherMessage(TypeMessage::Avertissement,
                    std::string(sujet) + " contient des caractères que les fichiers de thèmes ne peuvent pas "
                    "enregistrer : « " + VersStd(horsPage) + " ».\r\nIls y seront remplacés par « ? ».");
}

// ---- Checks ------------------------------------------------------------------------------------

bool TFormEnterData::TesteLatitude()
{
    if (VerifierLatitude(VersStd(EditLat->text()))) return true;
    EditLat->clear();
    return false;
}

bool TFormEnterData::TesteLongitude()
{
    if (VerifierLongitude(VersStd(EditLong->text()))) return true;
    EditLong->clear();
    return false;
}

// A place field left empty (or emptied by the check above) would read as 0: the chart would be
// computed on the equator or at Greenwich under the town's name. It is refused like a wrong one.
bool TFormEnterData::LieuLisible()
{
    for (const auto& [champ, nom] : {std::pair{EditLat, "Latitude"}, std::pair{EditLong, "Longitude"}})
        if (champ->text().trimmed().isEmpty()) {
            AfficherMessage(TypeMessage::Avertissement,
                            std::string(nom) + " : champ vide, veuillez entrer une valeur !");
            champ->setFocus();
            return false;
        }
    return TesteLatitude() && TesteLongitude();
}

// Refused, naming the field, before anything is computed or saved.
bool TFormEnterData::TextesLisibles()
{
    for (const auto& [champ, sujet] : {std::pair{EditNom, "Nom : le nom"}, std::pair{EditVille, "Ville : la ville"},
                                       std::pair{EditComment, "Commentaire : le commentaire"}})
        for (const char32_t c : champ->text().toStdU32String())
            if (CaractereRefuseSaisie(c)) {
                AfficherMessage(TypeMessage::Avertissement,
                                std::string(sujet) + " contient un caractère " +
                                    (QChar::category(c) == QChar::Other_Control ? "de contrôle" : "invisible") + " (U+" +
                                    VersStd(QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()) +
                                    ") : retirez-le.");
                champ->setFocus();
                return false;
            }
    return true;
}

bool TFormEnterData::ChampsLisibles()
{
    int32_t j, m, a;
    if (!TextesLisibles() || !DateLisible(j, m, a) || !LieuLisible()) return false;
    if (!heureRefusee_.empty() && heureRefusee_ == MomentDesChamps()) {
        AfficherMessage(TypeMessage::Avertissement, messageHeureRefusee_);
        MaskEditHeure->setFocus();
        return false;
    }
    return true;
}

std::string TFormEnterData::MomentDesChamps()
{
    return VersStd(TexteMasque(MaskEditDate)) + "|" + VersStd(TexteMasque(MaskEditHeure)) + "|" +
           VersStd(TexteMasque(MaskEditSecondes));
}

bool TFormEnterData::FrappeEnCours(const QLineEdit* champ) const
{
    // A text the user is typing is checked once, as the field is left (or by "Thème" and the
    // saves): read key by key, each digit past a valid value would give its own box and empty
    // the field under the next keys. A text set by the program is not the user's edit.
    return controleEnCours_ == 0 && champ->isModified();
}

void TFormEnterData::EditLatChange()
{
    if (controleEnCours_ > 1 || FrappeEnCours(EditLat)) return;
    ++controleEnCours_;
    TesteLatitude();
    --controleEnCours_;
}

void TFormEnterData::LongitudeEnHeures()
{
    const float x = float(SexaVersDecimal(TexteVersReel(VersStd(EditLong->text()))));
    const std::string h = x < 0 ? "-" + FormaterDegresEnTemps(std::fabs(x))
                                : "+" + FormaterDegresEnTemps(x);
    DefinirTexteMasque(MaskEditLongH, VersQ(h));
}

void TFormEnterData::EditLongChange()
{
    if (controleEnCours_ > 1) return;
    const bool frappe = FrappeEnCours(EditLong);
    ++controleEnCours_;
    LongitudeEnHeures();
    if (!frappe) TesteLongitude();
    --controleEnCours_;
}

void TFormEnterData::MaskEditDateChange() { EditLongChange(); }

bool TFormEnterData::DateLisible(int32_t& jour, int32_t& mois, int32_t& annee)
{
    return ControlerDateSaisie(ChampDate, VersStd(TexteMasque(MaskEditDate)), jour, mois, annee);
}

void TFormEnterData::MaskEditDateExit()
{
    int32_t j, m, a;
    if (!DateLisible(j, m, a)) {
        // The previous date's weekday would otherwise stand beside a date that has none.
        LabelJour->clear();
        MaskEditDate->setFocus();
        return;
    }
    const double jd = DateVersJd(j, m, a, 0);
    const int64_t jour = ((Trunc(jd + 1.5 + 0.00001) % 7) + 7) % 7;
    LabelJour->setText(NomsJours[jour]);
}

void TFormEnterData::MaskEditHeureExit()
{
    if (EditFuseau->text().isEmpty()) EditFuseau->setText("0");
    const std::string texte = VersStd(TexteMasque(MaskEditHeure));
    try {
        if (!VerifierHeure(texte)) {
            AfficherMessage(TypeMessage::Information, texte + " : heure incorrecte");
            MaskEditHeure->setFocus();
        }
    } catch (const EConvertError& e) {
        ErreurConversion(e);
        return;
    }
    // A handed-over instant keeps the zone it was written in (the hour that comes twice would
    // otherwise read as the later one).
    if (EditFuseau->text() != "0" && !fuseauDeLaFiche_ && !instantRelais_) ChercherRegimeFromDate();
}

void TFormEnterData::EditFuseauExit()
{
    if (controleEnCours_ > 1) return;
    ++controleEnCours_;
    bool refuse = false;
    const std::string texte =
        VerifierTexteFuseau(VersStd(EditFuseau->text()), VersStd(EditLong->text()), &refuse);
    // A refused character must not cost the user the zone typed so far: the field goes back to
    // its last accepted text instead of being emptied (an empty zone would mean Universal Time).
    // A zone the user gives is a fixed offset, under which every clock time exists.
    if (!refuse && fuseauAccepte_ != VersQ(texte)) heureRefusee_.clear();
    if (!refuse) fuseauAccepte_ = VersQ(texte);
    if (fuseauAccepte_ != EditFuseau->text()) EditFuseau->setText(fuseauAccepte_);
    --controleEnCours_;
}

// An empty zone field, or one that does not read as a zone, would give a chart in Universal
// Time without a word: the field's own warning is shown instead, and nothing is computed.
bool TFormEnterData::FuseauLisible()
{
    if (EditFuseau->text().isEmpty()) {
        AfficherMessage(TypeMessage::Avertissement, MessageFuseauVide);
        return false;
    }
    double heures = 0;
    if (!LireFuseauHeures(VersStd(EditFuseau->text()), heures)) {
        AvertirFuseauIllisible();
        return false;
    }
    return true;
}

void TFormEnterData::EditFuseauDblClick()
{
    EditFuseau->setText(VersQ(FormaterReel(-LireHorloge().Biais / 60.0, 2, 0)));
}

void TFormEnterData::BitBtnTUClick() { EditFuseau->setText("0"); }

// ---- Longitude from hours ----------------------------------------------------------------------

void TFormEnterData::BitBtn1Click()
{
    const std::string h = VersStd(TexteMasque(MaskEditLongH));
    const std::string signe = Copy(h, 1, 1);
    if (signe != "+" && signe != "-") {
        AfficherMessage(TypeMessage::Avertissement, "Le premier caractère doit être un + ou un -  !");
        MaskEditLongH->clear();
        return;
    }
    int32_t H, M, S;
    try {
        H = StrToInt(Copy(h, 2, 2));
        M = StrToInt(Copy(h, 5, 2));
        S = StrToInt(Copy(h, 8, 2));
    } catch (const EConvertError& e) {
        ErreurConversion(e);
        return;
    }
    const char* refus = nullptr;
    if (H > 12)
        refus = "Le nombre d'heures doit être inférieur à 12  !";
    else if (M > 60)
        refus = "Le nombre de minutes doit être inférieur à 60  !";
    else if (S > 59)
        refus = "Le nombre de secondes doit être inférieur à 60  !";
    else if (M == 60 && S > 0)
        refus = "Si le nombre de minutes est égal à 60, le nombre de secondes doit être égal à 0 !";
    if (refus) {
        AfficherMessage(TypeMessage::Avertissement, refus);
        return;
    }
    double d = (H + M / 60.0 + S / 3600.0) * 15.0;
    if (d > 180) {
        AfficherMessage(TypeMessage::Avertissement, "La longitude en heures ne peut dépasser 12h00!");
        return;
    }
    if (signe == "-") d = -d;
    EditLong->setText(VersQ(FormaterReel(DecimalVersSexa(d), 3, 2)));
}

// ---- Time zone ---------------------------------------------------------------------------------

void TFormEnterData::MaintenantDansLaZone(const std::string& cle)
{
    const double jdUT = JdUTHorloge();
    double decalage = 0;
    const TRegime regime = cle.empty() ? TRegime{} : RegimeALInstant(cle, jdUT, &decalage);
    if (regime.etat == EtatRegime::Erreur) AfficherMessage(TypeMessage::Erreur, regime.erreur);
    if (regime.etat == EtatRegime::AuDelaLimite) AfficherMessage(TypeMessage::Information, MessageLimiteZones);
    // Without the zone's offset, Universal Time, said so by its zone "0".
    const bool legale = regime.etat == EtatRegime::Fuseau;
    QString date, heure;
    MaintenantAuDecalage(legale ? decalage / 3600.0 : 0.0, date, heure);
    DefinirTexteMasque(MaskEditDate, date);
    DefinirTexteMasque(MaskEditHeure, heure);
    Edit1->clear();
    EditFuseau->setText(legale ? VersQ(regime.fuseau) : QString("0"));
}

void TFormEnterData::ChercherRegimeFromDate()
{
    TRegime regime;
    try {
        regime = RegimeDesChamps(CleZoneHoraire, VersStd(TexteMasque(MaskEditDate)),
                                 VersStd(TexteMasque(MaskEditHeure)), VersStd(TexteMasque(MaskEditSecondes)));
    } catch (const EConvertError& e) {
        ErreurConversion(e);
        return;
    }
    heureRefusee_.clear();
    switch (regime.etat) {
    case EtatRegime::HeureInexistante:
        // The zone field keeps its text, but no chart comes from a time nobody's clock showed.
        heureRefusee_ = MomentDesChamps();
        messageHeureRefusee_ = MessageHeureInexistante(regime, VersStd(TexteMasque(MaskEditDate)),
                                                       VersStd(TexteMasque(MaskEditHeure)));
        AfficherMessage(TypeMessage::Avertissement, messageHeureRefusee_);
        return;
    case EtatRegime::AuDelaLimite:
        AfficherMessage(TypeMessage::Information, MessageLimiteZones);
        return;
    case EtatRegime::Erreur:
        AfficherMessage(TypeMessage::Erreur, regime.erreur);
        return;
    case EtatRegime::HeureLocale:
        Edit1->setText("Heure locale");
        EditFuseau->setText(VersQ(regime.fuseau));
        return;
    case EtatRegime::Fuseau:
        Edit1->clear();
        EditFuseau->setText(VersQ(regime.fuseau));
        return;
    case EtatRegime::CleInconnue:
        Edit1->clear();
        return;
    }
}

// ---- Sun: rise, true noon, equation of time ----------------------------------------------------

double TFormEnterData::GetHeurePhenoSoleil(int Pheno)
{
    FicheCourante.Date = VersStd(TexteMasque(MaskEditDate));
    FicheCourante.Heure = HeureComplete();
    FicheCourante.Lat = VersStd(EditLat->text());
    FicheCourante.Long = VersStd(EditLong->text());
    FicheCourante.Fuseau = VersStd(EditFuseau->text());
    int32_t j, m, a;
    LireDateTexte(FicheCourante.Date, j, m, a);
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    // The search starts at local midnight of the typed date: from 0 h UT, places far east of
    // Greenwich would find the event of the next local day and silently change the date.
    const double j0 = DateVersJd(j, m, a, 0) - FuseauHoraire / 24.0;
    PositionGeographique[0] = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    PositionGeographique[1] = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    PositionGeographique[2] = 0;
    double temps[10] = {0};
    const int32_t retour = CalculerLeverCoucher(0 /* Sun */, Pheno, PositionGeographique, j0, temps);
    if (retour != 0) return 0;  // no such event that day (polar day or night), or an error
    return temps[0];
}

void TFormEnterData::AppliquerPhenomene(double jd)
{
    if (jd == 0) return;
    FicheCourante.Fuseau = VersStd(EditFuseau->text());
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    const double J = jd + FuseauHoraire / 24.0;
    const std::string date = EcrireDateInstant(J, TDateInstant::Points, THeureInstant::HMS);
    FicheCourante.Date = Copy(date, 1, 2) + "/" + Copy(date, 4, 2) + "/" + Copy(date, 7, 4);
    DefinirTexteMasque(MaskEditDate, VersQ(FicheCourante.Date));
    FicheCourante.Heure = EcrireHeureInstant(J, THeureInstant::HMS);
    DefinirTexteMasque(MaskEditHeure, VersQ(Copy(FicheCourante.Heure, 1, 5)));
    DefinirTexteMasque(MaskEditSecondes, VersQ(Copy(FicheCourante.Heure, 7, 2)));
}

void TFormEnterData::MaskEditHeureDblClick()
{
    try {
        AppliquerPhenomene(GetHeurePhenoSoleil(0));
    } catch (const EConvertError& e) {
        ErreurConversion(e);
    }
}

void TFormEnterData::BitBtnMidiClick()
{
    try {
        AppliquerPhenomene(GetHeurePhenoSoleil(4));
    } catch (const EConvertError& e) {
        ErreurConversion(e);
    }
}

void TFormEnterData::BitBtnEquatTpsClick()
{
    try {
        int32_t j, m, a;
        LireDateTexte(VersStd(TexteMasque(MaskEditDate)), j, m, a);
        FicheCourante.Heure = HeureComplete();
        const double h = StrToInt(Copy(FicheCourante.Heure, 1, 2)) +
                         StrToInt(Copy(FicheCourante.Heure, 4, 2)) / 60.0 +
                         StrToInt(Copy(FicheCourante.Heure, 7, 2)) / 3600.0;
        const double J = DateVersJd(j, m, a, h / 24.0);
        const double E = CalculerEquationDuTemps(J) * 60.0;
        Edit1->setText(VersQ(FormaterMinutesSecondes(E)));
        Edit1->show();
    } catch (const EConvertError& e) {
        ErreurConversion(e);
    }
}

// ---- Clearing, default place, country codes ----------------------------------------------------

void TFormEnterData::ButtonEffacerClick()
{
    EditNom->clear();
    EditComment->clear();
    // Now written in the zone the field keeps, so that the time with its zone is this instant;
    // a field that gives no offset takes the default place's legal time and zone.
    double heures = 0;
    if (LireFuseauHeures(VersStd(EditFuseau->text()), heures)) {
        QString date, heure;
        MaintenantAuDecalage(heures, date, heure);
        DefinirTexteMasque(MaskEditDate, date);
        DefinirTexteMasque(MaskEditHeure, heure);
    } else {
        MaintenantDansLaZone(CleZoneHoraire);
    }
    // Today's weekday beside today's date, not the cleared one's.
    MaskEditDateExit();
    BitBtnEnregistrer->setEnabled(false);
    EditNom->setFocus();
}

void TFormEnterData::BitBtnVilleDefaulClick()
{
    const std::string texte =
        VersStd(EditVille->text()) + "\r\n\r\n" +
        "Cette opération fera en sorte que lors de chaque ouverture de la\r\n"
        "fenêtre d'entrée de données, ce sont les coordonnées \r\n"
        "de cette ville qui apparaîtront.\r\n\r\n"
        "Cliquez sur Oui pour changer la ville par défaut par celle ci-dessus";
    if (AfficherMessage(TypeMessage::Confirmation, texte, BoutonsMessage::OuiNon) !=
        ReponseMessage::Oui)
        return;
    std::string erreur;
    if (!EcrireVilleDefaut({VersStd(EditVille->text()), VersStd(EditPays->text()), VersStd(EditLat->text()),
                            VersStd(EditLong->text()), NomZoneHoraire},
                           &erreur))
        AfficherMessage(TypeMessage::Erreur, erreur);
}

void TFormEnterData::BtnShowListBoxClick()
{
    const bool montrer = ListBoxCodesPays->isHidden();
    ListBoxCodesPays->setVisible(montrer);
    BtnShowListBox->setText(montrer ? "Fermer" : "Codes des pays");
}

// ---- Atlas -------------------------------------------------------------------------------------

void TFormEnterData::FermerAtlas() { atlas_.Fermer(); }

void TFormEnterData::RemplirGrille(int32_t premiere)
{
    const std::vector<TFicheVille> fiches = LireFichesAffichees(atlas_, premiere, LignesAtlas);
    for (int l = 0; l < int(fiches.size()); ++l) {
        const TFicheVille& v = fiches[l];
        const std::string colonnes[ColonnesAtlas] = {v.Ville, v.Region, v.Lat, v.Long,
                                                     v.Code,  v.Fuseau, v.Cle};
        for (int c = 0; c < ColonnesAtlas; ++c) GridAtlas->item(l, c)->setText(VersQ(colonnes[c]));
    }
    const int32_t position = std::max(0, premiere) + int32_t(fiches.size()) - LignesAtlas;
    const QSignalBlocker bloque(ScrollBarAtlas);
    ScrollBarAtlas->setValue(std::max(0, position));
}

void TFormEnterData::OuvrirAtlas(const std::string& fichier, int32_t decalage)
{
    const std::string cible = Copy(VersStd(EditVilleCherchee->text()), 1, 15);
    if (!fichier.empty()) {
        std::string erreur;
        if (!atlas_.Ouvrir(CheminFichier(fichier), &erreur)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return;
        }
    }
    const int32_t n = atlas_.NombreFiches();
    {
        const QSignalBlocker bloque(ScrollBarAtlas);
        ScrollBarAtlas->setRange(0, std::max(0, n - LignesAtlas));
    }
    const int32_t m = ChercherDansAtlas(atlas_, cible);
    RemplirGrille(PremiereFicheAffichee(m, decalage, LignesAtlas, n));
}

void TFormEnterData::FileListBoxDBClick()
{
    // The country the user chose is the one the atlas lists open on next.
    if (QListWidgetItem* item = FileListBoxDB->currentItem()) RetenirPaysAtlas(PaysDeFichierAtlas(VersStd(item->text())));
    OuvrirAtlasChoisi();
}

void TFormEnterData::OuvrirAtlasChoisi()
{
    QListWidgetItem* item = FileListBoxDB->currentItem();
    if (!item) return;
    FermerAtlas();
    const std::string fichier = VersStd(item->text());
    EditPays->setText(VersQ(PaysDeFichierAtlas(fichier)));
    OuvrirAtlas(fichier, 8);
}

void TFormEnterData::EditVilleChercheeChange()
{
    if (!atlas_.EstOuvert()) return;
    OuvrirAtlas("", LignesAtlas / 2);
}

void TFormEnterData::ScrollBarAtlasChange()
{
    if (!atlas_.EstOuvert()) return;
    RemplirGrille(std::max(0, ScrollBarAtlas->value()));
}

void TFormEnterData::GridAtlasSelectCell(int ligne) { ligneAtlas_ = ligne; }

void TFormEnterData::GridAtlasClick()
{
    if (ligneAtlas_ < 0 || ligneAtlas_ >= LignesAtlas) return;
    auto cellule = [this](int c) { return GridAtlas->item(ligneAtlas_, c)->text(); };
    if (cellule(0).isEmpty()) return;
    NomZoneHoraire = VersStd(cellule(5));
    std::string cle, erreur;
    if (!CleDeZone(NomZoneHoraire, cle, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
    EditZoneName->setText(cellule(5));
    EditVille->setText(cellule(0));
    // "Atlas ouvert" names the atlas open, the town's country: the town's region is not one.
    if (QListWidgetItem* pays = FileListBoxDB->currentItem())
        EditPays->setText(VersQ(PaysDeFichierAtlas(VersStd(pays->text()))));
    EditLat->setText(cellule(2));
    EditLong->setText(cellule(3));
    // A zone the index lacks must not be looked up under the previous town's key.
    if (!cle.empty()) {
        fuseauDeLaFiche_ = false;
        CleZoneHoraire = cle;
        // A list row's instant stays the instant: the town's clock shows it in its own time.
        if (instantRelais_) {
            if (!GarderInstantRelais(cle)) {
                Edit1->clear();
                EditFuseau->setText("0");
                EcrireInstantRelais(*instantRelais_, 0);
            }
            return;
        }
        ChercherRegimeFromDate();
    }
}

// ---- Saving ------------------------------------------------------------------------------------

TFicheClient TFormEnterData::FicheDesChamps() const
{
    TFicheClient f;
    f.Nom = Trim(VersStd(EditNom->text()));
    f.Cle = CleDeNom(f.Nom);
    f.Date = VersStd(TexteMasque(MaskEditDate));
    f.Heure = HeureComplete();
    f.Ville = Trim(VersStd(EditVille->text()));
    f.Lat = VersStd(EditLat->text());
    f.Long = VersStd(EditLong->text());
    f.Fuseau = VersStd(EditFuseau->text());
    f.Comment = Trim(VersStd(EditComment->text()));
    return CouperFicheClient(f);
}

std::string TFormEnterData::SauverSaisieSecours() const
{
    // The fields as typed, even half typed, in a text file of the program folder that no other
    // save overwrites: the first free "Saisie récupérée" name. A file for the user to open in any
    // editor of this system, hence UTF-8 with LF line ends, not one of the program's own files.
    const std::vector<std::string> lignes = {
        "Nom : " + VersStd(EditNom->text()),
        "Date : " + VersStd(TexteMasque(MaskEditDate)),
        "Heure : " + HeureComplete(),
        "Ville : " + VersStd(EditVille->text()),
        "Pays : " + VersStd(EditPays->text()),
        "Latitude : " + VersStd(EditLat->text()),
        "Longitude : " + VersStd(EditLong->text()),
        "Fuseau : " + VersStd(EditFuseau->text()),
        "Commentaire : " + VersStd(EditComment->text()),
    };
    std::string texte;
    for (const std::string& l : lignes) texte += l + "\n";
    for (int n = 1; n < 1000; ++n) {
        const std::string nom = n == 1 ? "Saisie récupérée.txt" : "Saisie récupérée " + std::to_string(n) + ".txt";
        const std::string chemin = RepertoireProgramme + nom;
        if (std::filesystem::exists(std::filesystem::u8path(chemin))) continue;
        std::string erreur;
        if (!EcrireFichierOctets(chemin, texte, &erreur)) throw std::runtime_error(erreur);
        return chemin;
    }
    throw std::runtime_error("Impossible d'écrire le fichier " + RepertoireProgramme +
                             "Saisie récupérée.txt : les noms « Saisie récupérée 1 » à « 999 » sont tous pris");
}

void TFormEnterData::SauverFicheClient(bool nouveau)
{
    // The fields were checked one by one; the record as written passes the one check every writer
    // of chart files runs.
    if (const std::string defaut = DefautFicheAEcrire(FicheDesChamps()); !defaut.empty()) {
        AfficherMessage(TypeMessage::Avertissement,
                        DecrireFicheEcartee(FicheDesChamps(), "", defaut) + "\r\nLe thème n'a pas été sauvé.");
        return;
    }
    // Greyed while the file is written and its box shown; whatever ends the save, a failure
    // thrown through it included, gives the form back to the user.
    setEnabled(false);
    const auto rendre = qScopeGuard([this] { setEnabled(true); });
    const TFicheClient fiche = FicheDesChamps();
    const std::string chemin = CheminFichier(fichierChoisi_);
    std::string erreur;
    bool sauve = false;
    // The name as the file holds it: a character outside the file's code page reads back as
    // "?" (a new file shows it with the blanks typed around it).
    std::string nom = LireFicheClient(FicheClientVersOctets(fiche).data()).Nom;
    if (nouveau) {
        sauve = CreerFichierThemes(chemin, fiche, &erreur);
        nom = Cp1252VersUtf8(Utf8VersCp1252(VersStd(EditNom->text())));
    } else {
        switch (InsererFicheThemes(chemin, fiche, &erreur)) {
        case ResultatInsertion::Inseree: sauve = true; break;
        case ResultatInsertion::FichierAbsent:
            erreur = "Le fichier " + fichierChoisi_ +
                     " n'existe plus : les données n'ont pas été sauvées.";
            break;
        case ResultatInsertion::Erreur: break;
        }
    }
    if (sauve) {
        AfficherMessage(TypeMessage::Information,
                        "Thème de : " + nom + "\r\n\r\n" + "Données sauvées dans le fichier : " +
                            "\r\n\r\n" + fichierChoisi_);
        sauvees_ = true;
    } else {
        // The cause names the file; the user must also learn that the chart is not in it.
        if (erreur.find("n'ont pas été sauvées") == std::string::npos)
            erreur += "\r\nLe thème de " + Trim(nom) + " n'a pas été sauvé dans le fichier " + fichierChoisi_ + ".";
        AfficherMessage(TypeMessage::Erreur, erreur);
    }
}

void TFormEnterData::SauverDansFichierChoisi(bool nouveau)
{
    if (!FicheLisible()) return;
    SauverFicheClient(nouveau);
    FichiersTHRBox->hide();
    PanelSauver->hide();
}

void TFormEnterData::BitBtnEnregistrerClick()
{
    if (EditFuseau->text().isEmpty()) {
        AfficherMessage(TypeMessage::Avertissement, MessageFuseauVide);
        return;
    }
    if (EditNom->text().isEmpty()) return;
    if (!FicheLisible()) return;
    PanelSauver->show();
    FichiersTHRBox->clear();
    for (const std::string& nom : ListerFichiersThemes(RepertoireProgramme))
        FichiersTHRBox->addItem(VersQ(nom));
    FichiersTHRBox->show();
    if (FichiersTHRBox->count() > 0) FichiersTHRBox->setCurrentRow(0);
}

void TFormEnterData::BitBtnSauverClick()
{
    // The file the list shows selected is the one chosen, the first one preselected included.
    QListWidgetItem* item = FichiersTHRBox->currentItem();
    if (!item || !item->isSelected()) {
        AfficherMessage(TypeMessage::Avertissement, "Veuillez d'abord sélectionner un fichier !");
        return;
    }
    fichierChoisi_ = fs::path(VersStd(item->text())).filename().string();
    if (EditFuseau->text().isEmpty() &&
        AfficherMessage(TypeMessage::Avertissement,
                        "Vous n'avez pas entré/sélectionné de valeur pour le fuseau. Le thème sera\r\n"
                        "calculé pour l'heure GMT. Voulez-vous continuer ?\r\n\r\n",
                        BoutonsMessage::OuiNon) == ReponseMessage::Non)
        return;
    // The record holds what the question promised, Universal Time, not an empty zone.
    if (EditFuseau->text().isEmpty()) EditFuseau->setText("0");
    if (EditNom->text().isEmpty()) return;
    SauverDansFichierChoisi(false);
}

void TFormEnterData::BtnNouveauClick()
{
    const std::string invite = "Entrez le nom du nouveau fichier, sans extension ";
    // The box says what it makes: a blank caption left the user a bare field among the windows.
    const std::string titre = "Nouveau fichier de thèmes";
    std::string nom = "Nouveau";
    bool ok = SaisirTexte(titre, invite, nom);
    if (ok && nom.empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Le nom du fichier ne peut être vide !\r\n\r\n");
        nom = "Nouveau";
        ok = SaisirTexte(titre, invite, nom);
    }
    if (!ok) return;
    std::string valide = NomFichierConfine(NomFichierValide(Trim(nom)));
    // "Clients." would make "Clients..thz", a file the lists show but no name can reach.
    while (!valide.empty() && (valide.back() == '.' || valide.back() == ' ')) valide.pop_back();
    // An empty name would make a file called ".thz", hidden and unlisted.
    if (valide.empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Le nom du fichier ne peut être vide !\r\n\r\n");
        return;
    }
    // A leading point hides the file: the lists of chart files leave it out.
    if (valide.front() == '.') {
        AfficherMessage(TypeMessage::Avertissement,
                        "Le nom du fichier ne peut commencer par un point !\r\n\r\n");
        return;
    }
    const std::string choisi = valide + ".thz";
    if (EditNom->text().isEmpty()) return;
    // Creating the file over an existing chart file would lose every record of it.
    if (FichierProgrammeExiste(choisi) &&
        AfficherMessage(TypeMessage::Confirmation,
                        "Le fichier " + choisi + " existe déjà.\r\n"
                        "Voulez-vous le remplacer ? Tous les thèmes qu'il contient seront perdus.",
                        BoutonsMessage::OuiNon) != ReponseMessage::Oui)
        return;
    fichierChoisi_ = choisi;
    SauverDansFichierChoisi(true);
}

// ---- Chart and leaving -------------------------------------------------------------------------

bool TFormEnterData::FicheLisible()
{
    if (!ChampsLisibles() || !FuseauLisible()) return false;
    // The time and the moment with its zone, as every reader of a chart file will check them:
    // 25h00, or a zone that carries the last day of the ephemeris past its end.
    TMomentFiche moment;
    const std::string defaut = DefautMomentFiche(FicheDesChamps(), moment);
    if (defaut.empty()) return true;
    AfficherMessage(TypeMessage::Avertissement, defaut);
    return false;
}

void TFormEnterData::BitBtnOKClick()
{
    if (!FicheLisible()) return;
    if (!sauvees_ &&
        AfficherMessage(TypeMessage::Avertissement,
                        "Vous n'avez pas sauvé ces données. Voulez-vous le faire maintenant? "
                        "N'oubliez d'écrire un nom",
                        BoutonsMessage::OuiNon) == ReponseMessage::Oui)
        return;
    RotationSignes = 0;
    TFicheClient f = FicheCourante;
    f.Nom = Trim(VersStd(EditNom->text()));
    f.Date = VersStd(TexteMasque(MaskEditDate));
    f.Heure = HeureComplete();
    f.Ville = Trim(VersStd(EditVille->text()));
    f.Lat = VersStd(EditLat->text());
    f.Long = VersStd(EditLong->text());
    f.Fuseau = VersStd(EditFuseau->text());
    f.Comment = EditComment->text().isEmpty() ? "Fiche créée le  " + VersStd(Aujourdhui())
                                              : VersStd(EditComment->text());
    FicheCourante = CouperFicheClient(f);
    // The window stays open until the chart is there: hiding a modal window ends it, and a
    // refused chart must leave the user in front of the data to correct.
    try {
        CalculerThemeCourant(SeparationSaisie);
    } catch (const EConvertError& e) {
        ErreurConversion(e);
        return;
    }
    if (!ThemeCourantCalculable()) return;
    hide();
    FermerAtlas();
    done(QDialog::Accepted);
    if (typeRelais_) TypeTheme = *typeRelais_;
    // The chart window, or the comparison window when the window was opened for its second chart.
    if (premier_)
        CreerFenetreEnregistree("TFormSynastry", parentWidget(), std::any(*premier_));
    else
        CreerFenetre(FenetreTheme::Theme);
}

void TFormEnterData::BitBtnQuitterClick()
{
    FermerAtlas();
    done(QDialog::Accepted);
}
