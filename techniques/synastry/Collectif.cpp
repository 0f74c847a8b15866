/*
 * Averages several birth records into one and opens the result as a natal chart. A chart file
 * fills the source table; double clicks, or the button that takes every row, copy rows as text
 * into the selection table, which keeps them when another file is loaded, so a group can mix
 * files. The calculation reads that table back into `TLigneGroupe` rows, has `FicheDuGroupe`
 * average them, and hands the record on through the global `FicheCourante` before the chart is
 * computed. `ligneSource` is the source row that the next addition takes, and `indexSelection` is
 * the index of the last selected row, -1 when there is none.
 */
#include "Collectif.h"
#include "core/Angles.h"
#include "core/ActionProtegee.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/VersQ.h"


namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

}  // namespace

// Sums each row's moment and place, then divides by the number of rows. An empty group returns
// false without a message, so the caller must treat an empty `erreur` as nothing to show; `erreur`
// itself may be null. One unreadable moment abandons the whole group rather than averaging the
// others.
bool FicheDuGroupe(const std::vector<TLigneGroupe>& lignes, const std::string& nom, TFicheClient& fiche,
                   std::string* erreur)
{
    if (lignes.empty()) return false;
    double jd = 0, latitude = 0, longitude = 0;
    for (const TLigneGroupe& l : lignes) {
        TFicheClient personne;
        personne.Date = l.date;
        personne.Heure = l.heure;
        personne.Fuseau = l.fuseau;
        TMomentFiche moment;
        const std::string defaut = DefautMomentFiche(personne, moment);
        if (!defaut.empty()) {
            if (erreur)
                *erreur = "La date ou l'heure de la fiche " + l.nom + " ne se lit pas (" + defaut +
                          ") : aucun thème n'est calculé.";
            return false;
        }
        // Moments are added as Julian days in UT, so births recorded in different zones average
        // correctly: 2450000.0 and 2450001.0 give 2450000.5, the midnight between the two noons.
        jd += moment.jdUT;
        // The text holds degrees and minutes, not a decimal fraction, and has to be converted
        // before it is added: 45°50' and 46°10' become 45.8333 and 46.1667, whose mean is 46.0,
        // where the raw figures 45.50 and 46.10 would give 45.80.
        latitude += SexaVersDecimal(TexteVersReel(l.lat));
        longitude += SexaVersDecimal(TexteVersReel(l.lon));
    }
    const double n = static_cast<double>(lignes.size());
    jd /= n;
    latitude /= n;
    longitude /= n;
    // `fiche` is first written here, after every row has been read, which is what leaves it
    // untouched on failure.
    fiche.Nom = Copy(nom, 1, 36);
    fiche.Cle = CleDeNom(nom);
    fiche.Date = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);
    fiche.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    fiche.Ville = "Lieu moyen";
    // Whole minutes, cut as every place of a record is (45°52.67' is 45°52'); a hair under a
    // minute is that minute, so that the 12°03' a sum of decimals leaves at 12.04999... keeps
    // its 03. The value goes back a hair above the minute for the format's own cut.
    auto minute = [](double x) {
        // Works on the magnitude, so the hair added goes away from zero for either sign, and
        // copysign then restores the sign: -2.51 gives 150.6 minutes, cut to 150, and comes back
        // as a hair beyond -2.5.
        const double m = std::trunc(std::fabs(x) * 60 + 1e-5);
        return std::copysign(m / 60 + 1e-9, x);
    };
    fiche.Lat = Copy(FormaterHeurePointMinutes(minute(latitude)), 1, 6);
    fiche.Long = Copy(FormaterHeurePointMinutes(minute(longitude)), 1, 7);
    // The date and time above were written from a UT Julian day, so the zone has to be zero; a
    // record's own zone here would shift the moment a second time.
    fiche.Fuseau = "0";
    fiche.Comment = "";
    return true;
}

// With the keys DUPONT, DURAND and MARTIN, a typed key DUR gives row 1 and a key X gives row 2.
// The loop can leave the last key out because it is the fallback anyway. With no keys at all, a
// non-empty text would give -1, so the caller checks for an empty list first.
int LigneRecherchee(const std::vector<std::string>& cles, const std::string& texte)
{
    std::string t = texte;
    // For a text made only of spaces, find_first_not_of returns npos and the erase empties the
    // string.
    t.erase(0, t.find_first_not_of(' '));
    const QString cle = VersQ(CleDeRecherche(t)).toUpper();
    if (cle.isEmpty()) return 0;
    const int n = static_cast<int>(cles.size());
    for (int i = 0; i + 1 < n; ++i)
        if (VersQ(cles[i]).startsWith(cle, Qt::CaseInsensitive)) return i;
    return n - 1;
}

TFormCollectif::TFormCollectif(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Synastrie de groupe"));
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('A'));

    auto* racine = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    BtnToutSelectionner = new QPushButton(QStringLiteral("Tout sélectionner "), this);
    LabelChercher = new QLabel(QStringLiteral("Rechercher : "), this);
    EditDebutNom = new QLineEdit(this);
    EditDebutNom->setMaxLength(13);
    BitBtn1 = new QPushButton(QStringLiteral("Autre fichier"), this);
    haut->addWidget(BtnToutSelectionner);
    haut->addWidget(LabelChercher);
    haut->addWidget(EditDebutNom);
    haut->addStretch(1);
    haut->addWidget(BitBtn1);
    racine->addLayout(haut);

    auto* milieu = new QHBoxLayout;
    GridData = new QTableWidget(0, 9, this);
    GridData->horizontalHeader()->hide();
    GridData->verticalHeader()->hide();
    GridData->setFont(QFont(QStringLiteral("Arial"), 9));
    GridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridData->setSelectionMode(QAbstractItemView::SingleSelection);
    GridData->setAlternatingRowColors(true);
    QPalette vert = GridData->palette();
    vert.setColor(QPalette::Base, QColor(0xD0, 0xFF, 0xE8));
    vert.setColor(QPalette::AlternateBase, Qt::white);
    GridData->setPalette(vert);
    // Widths are in capital A's of the window's font, in the order in which `ChargerFichier` fills
    // the columns. The ninth column is hidden: it carries each record's search key for
    // `EditDebutNomKeyUp`.
    const int largeurs[9] = {36, 11, 9, 20, 6, 7, 8, 81, 0};
    for (int i = 0; i < 9; ++i) GridData->setColumnWidth(i, largeurs[i] * w);
    GridData->setColumnHidden(8, true);
    GridData->verticalHeader()->setDefaultSectionSize(qRound(1.2 * fontMetrics().height()));
    FileListBox1 = new QListWidget(this);
    for (const std::string& f : ListerFichiersThemes(RepertoireProgramme))
        FileListBox1->addItem(VersQ(std::filesystem::path(f).filename().string()));
    FileListBox1->setFixedWidth(20 * w);
    milieu->addWidget(GridData, 1);
    milieu->addWidget(FileListBox1);
    racine->addLayout(milieu, 1);

    auto* bas = new QHBoxLayout;
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(new QLabel(QStringLiteral("Fiches sélectionnées :"), this));
    Gridclient = new TKStringGrid(this);
    Gridclient->setFont(QFont(QStringLiteral("Arial"), 8));
    Gridclient->Columns().Clear();
    const struct { const char* titre; int largeur; } colonnes[7] = {
        {"N°", 4}, {"Nom", 36}, {"Date naiss", 11}, {"Heure", 10}, {"Fuseau", 10}, {"Latitude", 10}, {"Longitude", 10}};
    for (const auto& c : colonnes) {
        TKGridColumn* k = Gridclient->Columns().Add();
        k->SetCaption(QString::fromUtf8(c.titre));
        k->SetWidth(c.largeur * w);
    }
    Gridclient->Columns()[2]->SetAlignment(taCenter);
    Gridclient->Columns()[3]->SetAlignment(taCenter);
    Gridclient->setFixedWidth(95 * w);
    Gridclient->setFixedHeight(8 * fontMetrics().height());
    // The grid receives the keys itself while it has the focus, so the window watches them through
    // `eventFilter` to catch the minus key that deletes a row.
    Gridclient->installEventFilter(this);
    colonne->addWidget(Gridclient);
    bas->addLayout(colonne);
    auto* boutons = new QVBoxLayout;
    BtnVider = new QPushButton(QStringLiteral("Vider tableau"), this);
    BtnCalcul = new QPushButton(QStringLiteral("Calcul"), this);
    BtnCalcul->setEnabled(false);
    boutons->addStretch(1);
    boutons->addWidget(BtnVider);
    boutons->addWidget(BtnCalcul);
    bas->addLayout(boutons);
    bas->addStretch(1);
    racine->addLayout(bas);

    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { ProtegerAction([&] { FileListBox1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    // Keeps `ligneSource` on the current row. Qt reports -1 when no cell is current, a value that
    // `AjouterLigne` refuses.
    connect(GridData, &QTableWidget::currentCellChanged, this, [this](int ligne) { ligneSource = ligne; });
    connect(GridData, &QTableWidget::cellDoubleClicked, this, [this](int ligne) { ProtegerAction([&] {
        ligneSource = ligne;
        GridDataDblClick();
    }); });
    connect(BtnToutSelectionner, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnToutSelectionnerClick(); }); });
    connect(EditDebutNom, &QLineEdit::textEdited, this, [this] { EditDebutNomKeyUp(); });
    connect(BtnVider, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnViderClick(); }); });
    connect(BtnCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculClick(); }); });

    const QRect ecran = ZoneBureau();
    PlacerDansBureau(this, QRect(ecran.topLeft(), ecran.size() * 0.98));
    show();
}

TFormCollectif::~TFormCollectif()
{
}

// The tables are only touched once the file has been read. A successful load replaces the source
// rows but leaves the selection alone, hides the file list until `BitBtn1Click` shows it again,
// and makes the last record offered the current one, unless the file offers none.
bool TFormCollectif::ChargerFichier(const std::string& nom)
{
    std::vector<TFicheClient> fiches;
    std::string erreur;
    if (!LireFichesThemes(CheminFichier(nom), fiches, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur.empty() ? "Le fichier " + nom + " ne peut être lu." : erreur);
        return false;
    }
    // The record that closes the file is no birth: it is not offered.
    fiches = ThemesDesFiches(std::move(fiches));
    GridData->setRowCount(static_cast<int>(fiches.size()));
    for (int r = 0; r < static_cast<int>(fiches.size()); ++r) {
        const TFicheClient& f = fiches[r];
        const std::string champs[9] = {f.Nom, f.Date, f.Heure, f.Ville, f.Lat, f.Long, f.Fuseau, f.Comment, f.Cle};
        // The table takes ownership of each new item and deletes the one it replaces, so loading
        // file after file leaks nothing.
        for (int c = 0; c < 9; ++c) GridData->setItem(r, c, new QTableWidgetItem(VersQ(champs[c])));
    }
    if (!fiches.empty()) FicheCourante = fiches.back();
    fichierCharge = true;
    FileListBox1->hide();
    AjusterColonnesStringGrid(*GridData, 5, 60);
    return true;
}

void TFormCollectif::FileListBox1Click()
{
    if (QListWidgetItem* i = FileListBox1->currentItem()) ChargerFichier(Utf8(i->text()));
}

void TFormCollectif::BitBtn1Click() { FileListBox1->show(); }

// Copies one source row to the end of the selection and enables the calculation; a row outside the
// source table is ignored. Nothing looks for duplicates: a record added twice is listed twice and
// weighs double in the mean.
void TFormCollectif::AjouterLigne(int r)
{
    if (r < 0 || r >= GridData->rowCount()) return;
    ++indexSelection;
    Gridclient->AddRow();
    const int ligne = Gridclient->RowCount() - 1;
    Gridclient->SetCells(0, ligne, QString::number(indexSelection + 1));
    // Source column for each selection column from 1 on. The orders differ: the zone is source
    // column 6 but comes fourth here, before latitude and longitude, and the place name, column 3,
    // is not taken.
    const int sources[6] = {0, 1, 2, 6, 4, 5};
    for (int c = 0; c < 6; ++c) {
        const QTableWidgetItem* item = GridData->item(r, sources[c]);
        Gridclient->SetCells(c + 1, ligne, item ? item->text() : QString());
    }
    BtnCalcul->setEnabled(true);
}

void TFormCollectif::GridDataDblClick() { AjouterLigne(ligneSource); }

void TFormCollectif::BtnToutSelectionnerClick()
{
    if (!fichierCharge) return;
    for (int r = 0; r < GridData->rowCount(); ++r) AjouterLigne(r);
}

void TFormCollectif::EditDebutNomKeyUp()
{
    std::vector<std::string> cles;
    for (int r = 0; r < GridData->rowCount(); ++r) {
        const QTableWidgetItem* item = GridData->item(r, 8);
        cles.push_back(item ? Utf8(item->text()) : std::string());
    }
    if (cles.empty()) return;
    const int r = LigneRecherchee(cles, Utf8(EditDebutNom->text()));
    GridData->setCurrentCell(r, 0);
    // Set by hand as well, because currentCellChanged is not emitted when the row found already
    // holds the current cell.
    ligneSource = r;
}

// Makes the numbers run from 1 again after a deletion and brings `indexSelection` back to the last
// row, so the next row added continues the sequence: with three rows left it becomes 2, and the
// next row is numbered 4.
void TFormCollectif::Renumeroter()
{
    for (int r = 0; r < Gridclient->RowCount(); ++r) Gridclient->SetCells(0, r, QString::number(r + 1));
    indexSelection = Gridclient->RowCount() - 1;
    if (Gridclient->RowCount() == 0) BtnCalcul->setEnabled(false);
}

void TFormCollectif::SupprimerLigne()
{
    if (Gridclient->RowCount() == 0) return;
    if (AfficherMessage(TypeMessage::Confirmation, "Voulez-vous supprimer cette ligne ?",
                        BoutonsMessage::OuiNon) == ReponseMessage::Oui)
        Gridclient->DeleteRow(std::max(0, Gridclient->Row()));
    Renumeroter();
}

void TFormCollectif::BtnViderClick()
{
    Gridclient->ClearAll();
    indexSelection = -1;
    BtnCalcul->setEnabled(false);
}

void TFormCollectif::BtnCalculClick()
{
    std::string nom;
    if (!SaisirTexte("Thème collectif", "Entrez un nom ", nom)) return;
    // Counted on the QString because an accented letter takes two bytes in UTF-8: 36 letters with
    // one "é" make 37 bytes and would be refused if the std::string were measured.
    if (QString::fromStdString(nom).size() > 36) {
        AfficherMessage(TypeMessage::Information, "La longueur du nom ne peut  excéder 36 caractères");
        return;
    }
    // Grid columns 1 to 6 follow the field order of `TLigneGroupe`, which this positional
    // initialisation depends on; column 0 is only the row number. Reordering either side means
    // reordering the other.
    std::vector<TLigneGroupe> lignes;
    for (int r = 0; r < Gridclient->RowCount(); ++r)
        lignes.push_back({Utf8(Gridclient->Cells(1, r)), Utf8(Gridclient->Cells(2, r)), Utf8(Gridclient->Cells(3, r)),
                          Utf8(Gridclient->Cells(4, r)), Utf8(Gridclient->Cells(5, r)), Utf8(Gridclient->Cells(6, r))});
    TFicheClient fiche;
    std::string erreur;
    if (!FicheDuGroupe(lignes, nom, fiche, &erreur)) {
        if (!erreur.empty()) AfficherMessage(TypeMessage::Avertissement, erreur);
        return;
    }
    FicheCourante = fiche;
    // The window deletes itself on closing, but Qt defers that deletion to the event loop, so the
    // method can finish. The selection was read beforehand, and what follows uses only globals, no
    // member of this window.
    close();
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    TypeTheme = "Natal";
    CreerFenetre(FenetreTheme::Theme);
}

// Compares the text of the key rather than its code, so the minus of the main keyboard and that of
// the keypad both work. Returning true keeps the key from the grid.
bool TFormCollectif::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == Gridclient && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("-")) {
        SupprimerLigne();
        return true;
    }
    return QWidget::eventFilter(objet, event);
}

void TFormCollectif::keyPressEvent(QKeyEvent* event)
{
    if (ToucheAideOuFermeture(*this, event, "")) return;
    QWidget::keyPressEvent(event);
}

VESPRA_FENETRE(TFormCollectif);
