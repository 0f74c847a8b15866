/*
 * Asks for a place, and for a year or a date where the mode needs one, then turns the current
 * natal chart into a solar or lunar return, a daily chart or a relocated chart. The constructor
 * saves the natal data first, because the OK writes the new moment and place into the global
 * record and recomputes the chart there. The place is typed or picked from an atlas grid that
 * shows a sliding page of records. OK checks the place, branches on the mode, closes the dialog
 * and opens the window of the result. The same dialog can also just return a place to its caller,
 * leaving the current chart alone.
 */
#include "techniques/returns/DataRS.h"
#include "core/ActionProtegee.h"
#include "platform/Dialogues.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"
#include "platform/ListeClavier.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <any>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "platform/Aide.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

namespace {
// One page of the atlas: the grid's rows, the records read at a time and the scroll range all
// depend on it.
constexpr int LignesAtlas = 16;
constexpr float Separation75 = SeparationGlyphes(7.5);  // 7.5°

// The fields hold degrees and minutes around the point, so 48.50 means 48°50', or 48.833 decimal
// degrees.
double DegresDecimaux(const std::string& texte) { return SexaVersDecimal(TexteVersReel(texte)); }

// The constant exists for its initialiser, which registers the dialog under its name during static
// initialisation.
const bool enregistre = EnregistrerFenetre("TFormDataRS", [](QWidget* p, const std::any& ouverture) {
    return TFormDataRS::Creer(p, ouverture);
});

}  // namespace

// The pointer form of any_cast gives null instead of throwing when the value is of another type.
// The result points into `ouverture` and lives no longer than it.
const TOuvertureRetour* OuvertureRetour(const std::any& ouverture) { return std::any_cast<TOuvertureRetour>(&ouverture); }

// --- Daily chart ----------------------------------------------------------------------------------

double AngleHoraire(uint8_t astre, double jd, double longitudeHeures)
{
    // The guard is held for the whole call, because the lines below write ColonneCalcul and the
    // body's globals while the caller may still need the natal values.
    const TEtatThemeGarde garde;
    const double tsl = RamcApparent(jd, longitudeHeures * 15);
    ColonneCalcul = 1;
    CalculerAstre(astre, jd);
    // Right ascension minus sidereal time, so the angle shrinks as the day advances. The natal
    // angle in ThemeQuotidien uses the same sign; changing one without the other would send the
    // search the wrong way.
    return NormaliserAngle(AscDroites[astre] - tsl * DegVersRad);
}

// Finds the moment when `angle` comes back to h0, starting from jd0. The factor k is in days per
// radian: a first gap of 1.5708 radians with k = 0.159162 moves the moment by 0.25 day, about 6
// hours. The later rounds correct what the body's own motion has shifted.
TThemeQuotidien ChercherThemeQuotidien(double jd0, double h0, double k, double tolerance,
                                       const std::function<double(double)>& angle)
{
    TThemeQuotidien r;
    // Always forward from 0h: the body reaches the natal hour angle within the day.
    double pas = NormaliserAngle(angle(jd0) - h0) * k;
    r.evaluations = 1;
    r.jd = jd0 + pas;
    for (int tour = 1; tour <= 5; ++tour) {
        double d = NormaliserAngle(angle(r.jd) - h0);
        ++r.evaluations;
        // Past the first step the nearest way round is taken, so a correction may go backwards. A
        // gap of 6.2 becomes -0.083 radian, about 19 minutes back for the Sun; unfolded, it would
        // jump nearly a whole day ahead.
        if (d > Pi) d -= 2 * Pi;
        pas = d * k;
        r.jd += pas;
        // The step is added before the test, so the result includes the last correction. After
        // five rounds the estimate is returned as it stands.
        if (std::fabs(pas) <= tolerance) break;
    }
    return r;
}

// --- The dialog -----------------------------------------------------------------------------------

TFormDataRS::TFormDataRS(QWidget* parent, TModeRetour mode, TLieuChoisi* lieuHermes,
                         const TTablesProfection* profections)
    : QDialog(parent), mode_(mode), lieuHermes_(lieuHermes)
{
    // The chart the command prepared is the natal one: the return the OK opens keeps its values.
    ouverture_.natal = FicheCourante;
    // The profection tables follow the same rule of being taken now: those of the caller are
    // copied, otherwise they are computed here, for the solar return and not when just a place is
    // wanted.
    ouverture_.rs.natal = NatalRSDuTheme();
    if (profections)
        ouverture_.profections = *profections;
    else if (mode_ == TModeRetour::RevolutionSolaire && !lieuHermes_)
        ouverture_.profections = TablesProfectionDuTheme();
    // The widgets are created here, so this must precede the styling and the atlas code below,
    // which use them.
    Construire();

    struct Aspect {
        const char* titre;
        const char* couleur;
        bool annee, date;
    };
    // The look of each mode; the daily charts ask for a date, the solar return for a year.
    const auto aspect = [this]() -> Aspect {
        // Tested before the mode, because ChoisirLieuConception passes the solar return as its
        // mode.
        if (lieuHermes_) return {"Trutine d'Hermès : Lieu de conception", "#A6CAF0", false, false};
        switch (mode_) {
        case TModeRetour::RevolutionSolaire: break;
        case TModeRetour::RevolutionLunaire: return {"Révolution lunaire", "#96D2A2", false, false};
        case TModeRetour::Relocalisation: return {"Relocalisation", "#C0DCC0", false, false};
        case TModeRetour::QuotidienSolaire: return {"Thème quotidien solaire", "#A0FFA0", false, true};
        case TModeRetour::QuotidienLunaire: return {"Thème quotidien lunaire", "#FFEE99", false, true};
        }
        return {"Révolution Solaire", "#FFDD99", true, false};
    }();
    setWindowTitle(QString::fromUtf8(aspect.titre));
    PanelTop->setStyleSheet(QStringLiteral("QFrame#PanelTop { background: %1; }").arg(aspect.couleur));
    Label1->setVisible(aspect.annee);
    MaskEdit1->setVisible(aspect.annee);
    LabelDate->setVisible(aspect.date);
    MaskEditDate->setVisible(aspect.date);

    {
        // The longitude as time, without its check: the place comes from the current chart.
        const double x = DegresDecimaux(VersStd(EditLong->text()));
        // The sign is written apart because the conversion receives the absolute value: -102.23 is
        // 102°23' west, which gives 6 h 49 min 32 s after a minus sign.
        MaskEditLongH->setText(VersQ((x < 0 ? "-" : "+") + FormaterDegresEnTemps(std::fabs(x))));
    }
    const std::vector<std::string> paysAtlas = FichiersAtlas(RepertoireProgramme);
    for (const std::string& nom : paysAtlas) FileListBoxDB->addItem(VersQ(nom));
    // The list opens on the atlas of the town the dialog shows, so that its town and its atlas
    // agree; on the country last chosen, or the default place's, when no atlas holds that town.
    if (FileListBoxDB->count() > 0) {
        const std::string pays = PaysAtlasDuLieu(VersStd(EditVille->text()), VersStd(EditLat->text()), VersStd(EditLong->text()));
        FileListBoxDB->setCurrentRow(LigneAtlasDuPays(paysAtlas, pays.empty() ? PaysAtlasInitial() : pays));
        // This opens the atlas, fills the grid and writes the country into EditPays, so the
        // clearing below has to come after it.
        FileListBoxDBClick();
        // A town of no atlas: the list shows the last country chosen, but names none for the town.
        if (pays.empty() && !Trim(VersStd(EditVille->text())).empty()) EditPays->clear();
    }
}

// Escape rejects the dialog without closing the atlas, so the destructor does it. After the other
// exits Fermer simply runs once more.
TFormDataRS::~TFormDataRS() { atlas_.Fermer(); }

QWidget* TFormDataRS::Creer(QWidget* proprietaire, const std::any& ouverture)
{
    // The opening value is either the solar return's tables or a bare mode; a value of another
    // type, or none, opens the solar return. The tables are copied by the constructor, so they
    // need not outlive this call.
    if (const auto* solaire = std::any_cast<TOuvertureRevolutionSolaire>(&ouverture))
        return DialogueModal(
            new TFormDataRS(proprietaire, TModeRetour::RevolutionSolaire, nullptr, &solaire->tables));
    const auto* mode = std::any_cast<TModeRetour>(&ouverture);
    return DialogueModal(new TFormDataRS(proprietaire, mode ? *mode : TModeRetour::RevolutionSolaire));
}

void TFormDataRS::Construire()
{
    setObjectName("FormDataRS");
    const int hauteur = ZoneBureau().height();
    resize(800, std::min(hauteur, 700));

    auto* general = new QVBoxLayout(this);
    PanelTop = new QFrame(this);
    PanelTop->setObjectName("PanelTop");
    auto* grille = new QGridLayout(PanelTop);
    auto etiquette = [&](const char* texte) { return new QLabel(QString::fromUtf8(texte), PanelTop); };
    auto champ = [&](int longueur) {
        auto* e = new QLineEdit(PanelTop);
        e->setMaxLength(longueur);
        return e;
    };
    Label1 = etiquette("Année de révolution (AAAA) :");
    MaskEdit1 = champ(4);
    MaskEdit1->setText(QString::number(AnneeCouranteLocale()));
    LabelDate = etiquette("Date :");
    LabelDate->setToolTip("Format : JJ/MM/AAA");
    MaskEditDate = new QLineEdit(PanelTop);
    MaskEditDate->setInputMask("99/99/9999;_");
    MaskEditDate->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
    auto* label6 = etiquette("Ville :");
    EditVille = champ(30);
    EditVille->setText(VersQ(FicheCourante.Ville));
    auto* label7 = etiquette("Atlas ouvert : ");
    EditPays = champ(33);
    auto* label8 = etiquette("Latitude (DD.MM) :");
    label8->setToolTip("Placer un - devant pour les latitudes SUD (ex: -35.52)");
    EditLat = champ(6);
    EditLat->setText(VersQ(FicheCourante.Lat));
    auto* label9 = etiquette("Longitude (DDD.MM) :");
    label9->setToolTip("Placer un - devant pour les longitudes OUEST (ex: -102.23)");
    EditLong = champ(7);
    EditLong->setText(VersQ(FicheCourante.Long));
    auto* label11 = etiquette(" en hh.mm.ss (facultatif)");
    MaskEditLongH = new QLineEdit(PanelTop);
    // Derived from EditLong and never read back, hence read-only.
    MaskEditLongH->setReadOnly(true);
    int l = 0;
    grille->addWidget(Label1, l, 0);
    grille->addWidget(MaskEdit1, l++, 1);
    grille->addWidget(LabelDate, l, 0);
    grille->addWidget(MaskEditDate, l++, 1);
    grille->addWidget(label6, l, 0);
    grille->addWidget(EditVille, l++, 1);
    grille->addWidget(label7, l, 0);
    grille->addWidget(EditPays, l++, 1);
    grille->addWidget(label8, l, 0);
    grille->addWidget(EditLat, l++, 1);
    grille->addWidget(label9, l, 0);
    // The row does not advance here: the longitude as time and its label share it, in columns 2
    // and 3.
    grille->addWidget(EditLong, l, 1);
    grille->addWidget(label11, l, 2);
    grille->addWidget(MaskEditLongH, l++, 3);
    general->addWidget(PanelTop);

    auto* boutons = new QHBoxLayout;
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setDefault(true);
    BitBtnQuitter = new QPushButton("Annuler", this);
    BitBtnAide = new QPushButton("Aide", this);
    boutons->addWidget(BitBtnOK);
    boutons->addWidget(BitBtnQuitter);
    boutons->addWidget(BitBtnAide);
    general->addLayout(boutons);

    auto* recherche = new QHBoxLayout;
    recherche->addWidget(new QLabel(QString::fromUtf8("Ville recherchée :"), this));
    EditVilleCherchee = new QLineEdit(this);
    recherche->addWidget(EditVilleCherchee);
    general->addLayout(recherche);

    auto* atlas = new QHBoxLayout;
    auto* colonnePays = new QVBoxLayout;
    colonnePays->addWidget(new QLabel("Pays", this));
    FileListBoxDB = new QListWidget(this);
    FileListBoxDB->setMaximumWidth(150);
    colonnePays->addWidget(FileListBoxDB);
    atlas->addLayout(colonnePays);
    GridAtlas = new QTableWidget(LignesAtlas, 4, this);
    GridAtlas->setToolTip(QString::fromUtf8("Cliquez pour sélectionner la ville"));
    QFont police("Arial");
    police.setPointSize(8);
    GridAtlas->setFont(police);
    // The columns hold 30, 30, 6 and 7 letters of the font. With an "A" 8 pixels wide they take
    // 240, 240, 48 and 56, and the grid is fixed at 593 with its margins.
    const int w = QFontMetrics(police).horizontalAdvance("A");
    const int largeurs[4] = {30 * w, 30 * w, 6 * w, 7 * w};
    int largeur = 5;
    for (int c = 0; c < 4; ++c) {
        GridAtlas->setColumnWidth(c, largeurs[c]);
        largeur += largeurs[c] + 1;
    }
    GridAtlas->setFixedWidth(largeur);
    GridAtlas->horizontalHeader()->hide();
    GridAtlas->verticalHeader()->hide();
    GridAtlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAtlas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid's own scroll bars stay off because it holds just one page; ScrollBarAtlas moves
    // that page through the atlas.
    GridAtlas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridAtlas->verticalHeader()->setMinimumSectionSize(1);
    GridAtlas->verticalHeader()->setDefaultSectionSize(QFontMetrics(police).height() + 4);
    GridAtlas->setFixedHeight(LignesAtlas * (QFontMetrics(police).height() + 4) + 4);
    // The cells are created once and then only rewritten, so RemplirGrille and GridAtlasSelectCell
    // can use item() without testing for null.
    for (int r = 0; r < LignesAtlas; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setBackground(r % 2 == 0 ? QColor(192, 220, 192) : QColor(Qt::white));
            item->setForeground(Qt::black);
            GridAtlas->setItem(r, c, item);
        }
    atlas->addWidget(GridAtlas);
    ScrollBarAtlas = new QScrollBar(Qt::Vertical, this);
    atlas->addWidget(ScrollBarAtlas);
    atlas->addStretch();
    general->addLayout(atlas);
    general->addStretch();

    connect(BitBtnOK, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnOKClick(); }); });
    connect(BitBtnQuitter, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnQuitterClick(); }); });
    connect(BitBtnAide, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnAideClick(); }); });
    // editingFinished comes from the user's Enter or loss of focus, not from setText. Code that
    // fills these fields must call the handlers itself, as GridAtlasSelectCell does.
    connect(EditLat, &QLineEdit::editingFinished, this, &TFormDataRS::EditLatChange);
    connect(EditLong, &QLineEdit::editingFinished, this, &TFormDataRS::EditLongChange);
    // A country chosen with the keys opens as a clicked one does.
    OuvrirAuClicEtAuClavier(*FileListBoxDB, [this] { ProtegerAction([&] { FileListBoxDBClick(); }); });
    connect(EditVilleCherchee, &QLineEdit::textChanged, this, &TFormDataRS::EditVilleChercheeChange);
    connect(ScrollBarAtlas, &QScrollBar::valueChanged, this, &TFormDataRS::ScrollBarAtlasChange);
    connect(GridAtlas, &QTableWidget::cellClicked, this, &TFormDataRS::GridAtlasSelectCell);
}

// --- Place checks -----------------------------------------------------------------------------------

bool TFormDataRS::TesteLatitude()
{
    // A refused value is erased, so an invalid latitude does not stay in the field; the same holds
    // for the longitude.
    if (VerifierLatitude(VersStd(EditLat->text()))) return true;
    EditLat->clear();
    return false;
}

bool TFormDataRS::TesteLongitude()
{
    if (VerifierLongitude(VersStd(EditLong->text()))) return true;
    EditLong->clear();
    return false;
}

void TFormDataRS::EditLatChange()
{
    // controle_ is shared by both place fields. It ignores an editingFinished that arrives while a
    // check is still running, for example because a message box takes the focus from the field.
    if (controle_) return;
    ++controle_;
    TesteLatitude();
    --controle_;
}

void TFormDataRS::EditLongChange()
{
    if (controle_) return;
    ++controle_;
    // Read before TesteLongitude, which empties the field when it refuses the value.
    const double x = DegresDecimaux(VersStd(EditLong->text()));
    MaskEditLongH->setText(VersQ((x < 0 ? "-" : "+") + FormaterDegresEnTemps(std::fabs(x))));
    TesteLongitude();
    --controle_;
}

// --- Atlas ------------------------------------------------------------------------------------------

void TFormDataRS::RemplirGrille(int32_t premiere)
{
    const std::vector<TFicheVille> fiches = LireFichesAffichees(atlas_, premiere, LignesAtlas);
    for (int r = 0; r < LignesAtlas; ++r) {
        // Rows past the last record read are blanked, so nothing remains from the previous page;
        // an empty first cell is also how GridAtlasSelectCell recognises a row without a town.
        const bool lue = r < int(fiches.size());
        const std::string colonnes[4] = {lue ? fiches[r].Ville : "", lue ? fiches[r].Region : "",
                                         lue ? fiches[r].Lat : "", lue ? fiches[r].Long : ""};
        for (int c = 0; c < 4; ++c) GridAtlas->item(r, c)->setText(VersQ(colonnes[c]));
    }
    // Without the blocker, setValue would emit valueChanged and ScrollBarAtlasChange would fill
    // the grid again.
    const QSignalBlocker bloque(ScrollBarAtlas);
    // A full page puts the bar on its first record. A short one is counted back from its end: with
    // 50 records and a page starting at 40, the 10 read give 40 + 10 - 16 = 34, the end of the
    // bar's range.
    ScrollBarAtlas->setValue(std::max(0, std::max(0, premiere) + int32_t(fiches.size()) - LignesAtlas));
}

void TFormDataRS::ChercherEtRemplir(int32_t decalage)
{
    const int32_t n = atlas_.NombreFiches();
    {
        // The range is set before RemplirGrille moves the bar, since a value outside the range
        // would be clamped. It is blocked because a new range can itself change the value and
        // trigger a refill.
        const QSignalBlocker bloque(ScrollBarAtlas);
        ScrollBarAtlas->setRange(0, std::max(0, n - LignesAtlas));
    }
    // Only the first 15 characters of the text take part in the search.
    const int32_t m = ChercherDansAtlas(atlas_, Copy(VersStd(EditVilleCherchee->text()), 1, 15));
    RemplirGrille(PremiereFicheAffichee(m, decalage, LignesAtlas, n));
}

void TFormDataRS::FileListBoxDBClick()
{
    QListWidgetItem* item = FileListBoxDB->currentItem();
    if (!item) return;
    // The previous atlas is closed first: atlas_ serves one country at a time.
    atlas_.Fermer();
    const std::string fichier = VersStd(item->text());
    // pays_ is kept apart from the EditPays text, which the user can edit, and is written back
    // there when a town is picked.
    pays_ = PaysDeFichierAtlas(fichier);
    EditPays->setText(VersQ(pays_));
    RetenirPaysAtlas(pays_);
    std::string erreur;
    if (!atlas_.Ouvrir(CheminFichier(pays_ + ".cty"), &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    ChercherEtRemplir(8);
}

void TFormDataRS::EditVilleChercheeChange()
{
    // Typing or scrolling has no effect until an atlas is open, for instance after an opening that
    // failed.
    if (atlas_.EstOuvert()) ChercherEtRemplir(8);
}

void TFormDataRS::ScrollBarAtlasChange()
{
    if (atlas_.EstOuvert()) RemplirGrille(std::max(0, ScrollBarAtlas->value()));
}

void TFormDataRS::GridAtlasSelectCell(int ligne, int colonne)
{
    // A click counts in the town column alone; the other columns and the blank rows select
    // nothing.
    if (colonne != 0 || ligne < 0 || ligne >= LignesAtlas) return;
    auto cellule = [&](int c) { return GridAtlas->item(ligne, c)->text(); };
    if (cellule(0).isEmpty()) return;
    EditVille->setText(cellule(0).trimmed());
    EditPays->setText(VersQ(pays_));
    EditLat->setText(cellule(2));
    // Called by hand, as setText does not emit editingFinished; the longitude's handler also
    // refreshes its value as time.
    EditLatChange();
    EditLong->setText(cellule(3));
    EditLongChange();
    PanelTop->setEnabled(true);
}

// --- Commands ---------------------------------------------------------------------------------------

void TFormDataRS::keyPressEvent(QKeyEvent* e)
{
    // Handled here so that Escape goes straight to reject(); the base class gets the keys not
    // treated in this method.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        BitBtnAideClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormDataRS::closeEvent(QCloseEvent* e)
{
    atlas_.Fermer();
    QDialog::closeEvent(e);
}

void TFormDataRS::BitBtnQuitterClick()
{
    atlas_.Fermer();
    reject();
}

void TFormDataRS::BitBtnAideClick() { OuvrirAide("DataRS.htm"); }

// Writes the place fields into the current record. The zone is 0 because the callers write the
// date and hour straight from a Julian day, with no zone applied. It must run before
// CalculerThemeCourant, which works on the current chart.
void TFormDataRS::EcrireLieu()
{
    FicheCourante.Ville = VersStd(EditVille->text());
    FicheCourante.Lat = VersStd(EditLat->text());
    FicheCourante.Long = VersStd(EditLong->text());
    FicheCourante.Fuseau = "0";
}

// accept() ends the dialog's modal loop but does not destroy the object, so the callers may go on
// to compute and open windows afterwards.
void TFormDataRS::Terminer()
{
    atlas_.Fermer();
    accept();
}

void TFormDataRS::BitBtnOKClick()
{
    // The place as it stands must pass its checks before anything is computed.
    if (!TesteLatitude() || !TesteLongitude()) return;
    try {
        // A place choice ends here without touching FicheCourante. The caller's structure is
        // written on OK alone, so cancelling leaves it as it was.
        if (lieuHermes_) {
            *lieuHermes_ = {VersStd(EditVille->text()), VersStd(EditLat->text()), VersStd(EditLong->text())};
            lieuHermes_ = nullptr;
            Terminer();
            return;
        }
        switch (mode_) {
        case TModeRetour::QuotidienSolaire:
        case TModeRetour::QuotidienLunaire: ThemeQuotidien(mode_ == TModeRetour::QuotidienLunaire); break;
        case TModeRetour::Relocalisation: Relocalisation(); break;
        case TModeRetour::RevolutionSolaire:
        case TModeRetour::RevolutionLunaire: RevolutionSolaireOuLunaire(); break;
        }
    } catch (const EConvertError& e) {
        // A year that is no number makes StrToInt throw before anything is changed or closed: the
        // message appears and the dialog stays open for a correction.
        AfficherMessage(TypeMessage::Erreur, e.what());
    }
}

bool TFormDataRS::ThemeQuotidien(bool lunaire)
{
    const uint8_t astre = lunaire ? 2 : 1;
    // Days per radian of hour angle. A full turn takes about 1.00004 day for the Sun and 1.0437
    // for the Moon, whose faster motion delays its return.
    const double k = lunaire ? 0.166102 : 0.159162;
    // In days: about 2.6 seconds for the Moon and 1.3 for the Sun.
    const double tolerance = lunaire ? 3e-5 : 1.5e-5;
    const std::string date = VersStd(TFormEnterData::TexteMasque(MaskEditDate));
    int32_t jour, mois, annee;
    if (!ControlerDateSaisie("Date", date, jour, mois, annee)) return false;
    // In hours, as AngleHoraire expects; RamcApparent takes degrees, hence the factor 15 on the
    // way back.
    const double lambda = DegresDecimaux(VersStd(EditLong->text())) / 15;
    // The natal sidereal time serves unless the user answers yes; it is then recomputed for the
    // natal moment at the longitude typed in the dialog. Both are in degrees.
    double tsl = TempsSideral;
    if (AfficherMessage(TypeMessage::Confirmation, " Sur base du thème natal relocalisé  ?", BoutonsMessage::OuiNon) ==
        ReponseMessage::Oui)
        tsl = RamcApparent(JourJulien, lambda * 15);
    // AscDroites still holds the natal right ascension here, so this target must be taken before
    // the current chart is recomputed.
    const double h0 = NormaliserAngle(AscDroites[astre] - tsl * DegVersRad);
    // The search starts at 0h of the date entered, so the moment found falls within about a day
    // after it.
    const double jd0 = DateVersJd(jour, mois, annee, 0);
    const TThemeQuotidien r = ChercherThemeQuotidien(
        jd0, h0, k, tolerance, [&](double jd) { return AngleHoraire(astre, jd, lambda); });

    // The date is valid and the moment found, so the current chart is replaced from here on. Date,
    // hour and place must all be written before the computation.
    FicheCourante.Date = EcrireDateInstant(r.jd, TDateInstant::Points, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(r.jd, THeureInstant::HMS);
    EcrireLieu();
    FicheCourante.Comment = lunaire ? "Thème quotidien lunaire" : "Thème quotidien solaire";
    TypeTheme = lunaire ? "TQL" : "TQS";
    CalculerThemeCourant(Separation75);
    Terminer();
    CreerFenetre(FenetreTheme::Theme);
    return true;
}

void TFormDataRS::RevolutionSolaireOuLunaire()
{
    // Throws EConvertError on text that is no number; BitBtnOKClick catches it.
    const int32_t annee = StrToInt(Trim(VersStd(MaskEdit1->text())));
    // A year beyond the ephemeris is named as the field's, before any search; a damaged file
    // stops the search, which then has no instant.
    if (!ControlerJourEphemeride("Année de révolution", DateVersJd(1, 7, annee, 0))) return;
    ColonneCalcul = 1;
    // The lunar mode passes here too: its window receives the solar return of the year as its
    // starting point. Relocalisation later tests this mark to recognise a solar return.
    TypeTheme = "RS";
    // Earlier ephemeris errors are dropped, so that the test after the search speaks for this
    // search.
    OublierErreursEphemeride();
    int32_t age = 0;
    const double jd = EstimerRevolutionSolaire(annee, age, ouverture_.rs.natal.jourJulien);
    // The order matters: the instant is checked against the ephemeris once the search is known to
    // have produced one. Both refusals leave the current record's date and place untouched.
    if (!RechercheCalculable() || !ControlerJourEphemeride("Année de révolution", jd)) return;
    ouverture_.rs.age = age;
    FicheCourante.Date = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    EcrireLieu();
    FicheCourante.Comment = "Révolution solaire à " + IntToStr(age) + " ans";
    CalculerThemeCourant(Separation75);
    Terminer();
    // The window takes what the dialog computed as its opening value, and belongs to the dialog's
    // owner: the dialog goes once it has returned.
    if (mode_ == TModeRetour::RevolutionLunaire) {
        CreerFenetreEnregistree("TFormRL", parentWidget(), std::any(ouverture_));
    } else {
        CalculerThemeCourant(Separation75);
        CreerFenetreEnregistree("TFormRS", parentWidget(), std::any(ouverture_));
    }
}

void TFormDataRS::Relocalisation()
{
    const std::string ville = VersStd(EditVille->text());
    // TypeTheme still describes the chart being moved, so it is read before it is replaced; a
    // solar return keeps its "RS" mark in the new title.
    if (TypeTheme != "RS") {
        FicheCourante.Comment = "Relocalisation - " + ville;
        TypeTheme = "Relocalisation";
    } else {
        FicheCourante.Comment = "RS  relocalisée  " + ville;
        // The cut goes through QString to count characters rather than UTF-8 bytes, which could
        // split an accented letter. "RS - " uses 5 of the 25, leaving 20 for the town.
        TypeTheme = VersStd(VersQ("RS - " + ville).left(25));
    }
    // The record's time is rounded to the second: the moment needs no nudge past its second.
    FicheCourante.Date = EcrireDateInstant(JourJulien, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(JourJulien, THeureInstant::HMS);
    EcrireLieu();
    Terminer();
    // The moment stays that of the current chart; the new place is what changes the result, so
    // EcrireLieu has to come first.
    CalculerThemeCourant(Separation75);
    CreerFenetre(FenetreTheme::Theme);
}

bool ChoisirLieuConception(QWidget* proprietaire, TLieuChoisi& lieu)
{
    TLieuChoisi choisi;
    bool ok = false;
    {
        // The mode has no effect once a place pointer is given. `choisi` is declared outside the
        // block because the dialog writes through that pointer and must not outlive it; `lieu` is
        // changed after an accepted dialog alone.
        TFormDataRS d(proprietaire, TModeRetour::RevolutionSolaire, &choisi);
        ok = ExecuterAuPremierPlan(d) == QDialog::Accepted;
    }
    if (ok) lieu = choisi;
    return ok;
}
