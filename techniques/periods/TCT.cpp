/*
 * Builds a window that turns a reference moment into a table of cycle events, then sorts, exports,
 * prints or opens them. The constructor copies the current chart out of the global variables, so
 * later results rest on that copy. Button2Click settles the moment in universal time, has the
 * table computed, fills the grid and ties instants to its rows. The sorts, the text export, the
 * printed page and the double-click all work from that grid, so they need a calculation first. Two
 * hidden columns carry the sort keys, and Ligne remembers the selected row between a click and a
 * double-click.
 */
#include "TCT.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "platform/Bureau.h"
#include "platform/Maintenant.h"
#include "app/OutilsThemeGrilles.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "data/EnterData.h"
#include "drawing/ImprimerTravail.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/FenetresPeriodes.h"

VESPRA_FENETRE(TFormTCT);


QString TexteGrilleTabule(const TKStringGrid& grille, int nbColonnes, const QString& entete)
{
    // The header is taken as it comes, with no line break added: a caller that wants it on its own
    // row must end it with CR LF itself.
    QString texte = entete;
    for (int r = 0; r < grille.RowCount(); ++r) {
        for (int c = 0; c < nbColonnes; ++c) {
            // The tab goes before each cell but the first, so a row never ends in a stray tab that
            // would paste as an extra column.
            if (c > 0) texte += '\t';
            texte += grille.Cells(c, r);
        }
        texte += "\r\n";
    }
    return texte;
}

void MesurerPageCycles(TCanvas& c, int& w, int& L, int& decalage)
{
    c.Brush.Style = bsClear;
    PolicePage(c, VersQ(NomPoliceSymboles), 7);
    const int hs = c.TextHeight("A");
    PolicePage(c, "Arial", 9);
    w = c.TextWidth("A");
    const int ha = c.TextHeight("A");
    // With an "A" 15 pixels high, 1.2 × 15 gives a step of 18 pixels.
    L = static_cast<int>(Round(1.2 * ha));
    // Dividing by 2.0 keeps the half pixel until the rounding. Heights of 15 and 11 give 2, and
    // the absolute value keeps the shift downward whichever font is the taller.
    decalage = std::abs(static_cast<int>(Round((ha - hs) / 2.0)));
}

TFormTCT::TFormTCT(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The globals describe whichever chart is current, and another window may change them while
    // this one is open, so the moment, the natal longitudes and the heading texts are copied here.
    // Slot 0 of Natal stays unused: points are numbered from 1 to 13.
    JourNatal = JourJulien;
    for (int p = 1; p <= 13; ++p) Natal[p] = Positions[p][6];
    TitreThemeTCT = TitreTheme;
    LigneDateHeureTCT = LigneDateHeure;
    LieuTCT = FicheCourante.Ville;
    CoordonneesTCT = CoordonneesTexte;
    setWindowTitle(VersQ(TitreTheme) + " - " + "Table des cycles du temps");

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    panneau->addWidget(new QLabel("Date et heure : ", this));
    MaskEditDate = new QLineEdit(this);
    MaskEditDate->setInputMask("99/99/0000;_");
    MaskEditHeure = new QLineEdit(this);
    // The h is escaped because a bare h in a Qt mask stands for an optional hexadecimal digit. In
    // a full field such as 18h30 the hour is then characters 1 and 2 and the minutes 4 and 5,
    // which LireDateSaisie counts on.
    MaskEditHeure->setInputMask("90\\h00;_");
    panneau->addWidget(MaskEditDate);
    panneau->addWidget(MaskEditHeure);
    panneau->addWidget(new QLabel("Fuseau (HH.MM) :", this));
    EditFuseau = new QLineEdit("01.00", this);
    EditFuseau->setToolTip(QString::fromUtf8(
        "Le cas échéant, entrez la valeur en heures.minutes.sec ou un L s'il s'agit de l'heure locale"));
    // Routes the field's key presses through eventFilter, which refuses characters that a zone
    // cannot contain.
    EditFuseau->installEventFilter(this);
    panneau->addWidget(EditFuseau);
    panneau->addWidget(GroupeRadio(this, "", {"Est", "Ouest"}, RadioGroupFuseau));
    panneau->addWidget(GroupeRadio(this, "Cycles sur base  :    ", {"du Radix", "date (à entrer)"}, RadioGroupSource));
    panneau->addWidget(new QLabel(QString::fromUtf8("Orbe en ° : "), this));
    ComboBox1 = new QComboBox(this);
    for (const char* t : {"1°", "1°30'", "2°", "2°30'", "3°", "3°30'", "4°"}) ComboBox1->addItem(QString::fromUtf8(t));
    // Entry 2 is 2°. The change signal is not connected yet, so Orbe is set by the explicit
    // ComboBox1Change call further down.
    ComboBox1->setCurrentIndex(2);
    panneau->addWidget(ComboBox1);
    CheckBoxTransSat = new QCheckBox("Aspects aux transsaturniennes", this);
    panneau->addWidget(CheckBoxTransSat);
    Button2 = new QPushButton("Calculer", this);
    Button2->setDefault(true);
    BtnPeriod = new QPushButton(QString::fromUtf8("     Tri périodique"), this);
    BtnChrono = new QPushButton("Tri chronologique", this);
    BtnImprimer = new QPushButton("Imprimer", this);
    BtnExporter = new QPushButton("    Exporter      ", this);
    BtnFermer = new QPushButton("Fermer", this);
    BtnFermer->setToolTip("Fermer");
    panneau->addWidget(Button2);
    // These buttons wait for a first successful calculation: Button2Click enables them once the
    // grid is filled.
    for (QPushButton* b : {BtnPeriod, BtnChrono, BtnImprimer, BtnExporter, BtnFermer}) {
        b->setEnabled(false);
        panneau->addWidget(b);
    }
    panneau->addStretch();

    NewGrid = new TKStringGrid(this);
    // The two untitled columns hold the sort keys, column 4 for the chronological order and column
    // 5 for the periodic one. They are given zero width rather than left out, because Trier sorts
    // on them.
    const char* titres[NbColonnesCycles] = {"Cycle", "Longitude", "Date", "Aspects", "", ""};
    for (const char* t : titres) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(t));
    const QString symboles = VersQ(NomPoliceSymboles);
    for (int c : {0, 1, 3}) PoliceColonneGrille(NewGrid, c, symboles, 10);
    NewGrid->Columns()[4]->SetWidth(0);
    NewGrid->Columns()[5]->SetWidth(0);
    racine->addWidget(NewGrid, 1);

    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button2Click(); }); });
    connect(BtnPeriod, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPeriodClick(); }); });
    connect(BtnChrono, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnChronoClick(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    connect(BtnExporter, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnExporterClick(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // The selected row is noted here because the double-click handler takes no row and reads Ligne
    // instead.
    NewGrid->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { NewGridSelectCell(row); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };

    // Now in the zone the fields propose ("01.00", east), not on the machine's clock, whose zone
    // may be another: the date and time with that zone are this instant.
    double fuseau = 0;
    // West is written as a leading minus sign, the same convention Button2Click uses. Here an
    // unreadable zone just falls back to 0, since the result is no more than a proposal for the
    // two fields.
    const std::string zone = Trim(EditFuseau->text().toStdString());
    if (!LireFuseauHeures(RadioGroupFuseau->checkedId() == 1 ? "-" + zone : zone, fuseau)) fuseau = 0;
    const QDateTime maintenant = MaintenantAuFuseau(fuseau);
    MaskEditDate->setText(maintenant.toString("dd/MM/yyyy"));
    MaskEditHeure->setText(maintenant.toString("hh'h'mm"));
    ComboBox1Change();
    // The whole desktop, title bar and frame included.
    PlacerDansBureau(this, ZoneBureau());
    show();
    MaskEditDate->setFocus();
}

TFormTCT::~TFormTCT()
{
}

// The formula relies on the list rising by half a degree from 1°: entry 0 gives (0 + 2) × 0.5 =
// 1°, entry 6 gives 4°. Orbe is kept in radians, so a change to the list must keep its step and
// start or change this line too.
void TFormTCT::ComboBox1Change() { Orbe = (ComboBox1->currentIndex() + 2) * 0.5 * DegVersRad; }

double TFormTCT::LireDateSaisie()
{
    const std::string heure = MaskEditHeure->text().toStdString();
    const double heures = TexteVersReel(Trim(Copy(heure, 1, 2)));
    const double minutes = TexteVersReel(Trim(Copy(heure, 4, 2)));
    // 0 is the failure value of this method, and the user has been told the reason by the time it
    // is returned. Callers stop without a second message.
    if (heures > 23 || minutes > 59) {
        AfficherMessage(TypeMessage::Avertissement, "Heure incorrecte - veuillez corrigez");
        return 0;
    }
    int32_t jour = 0, mois = 0, annee = 0;
    if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), jour, mois, annee)) return 0;
    // The time becomes a fraction of a day: 18h30 gives (18 + 0.0001 + 0.5) / 24, about 0.7708.
    // The added 0.0001 hour, 0.36 second, puts the moment just past the typed minute, so a
    // rounding error cannot drop it into the minute before.
    return DateVersJd(jour, mois, annee, (heures + 0.0001 + minutes / 60) / 24);
}

void TFormTCT::Button2Click()
{
    // The birth moment serves as it is. The zone correction below applies to a typed date alone.
    double reference = JourNatal;
    if (RadioGroupSource->checkedId() == 1) {
        const double saisie = LireDateSaisie();
        if (saisie == 0) return;
        std::string zone = Trim(EditFuseau->text().toStdString());
        // With West chosen, an empty field would become "-", which is no longer empty. The test
        // below therefore looks at the field's own text as well as at the signed zone.
        if (RadioGroupFuseau->checkedId() == 1) zone = "-" + zone;
        double fuseau = 0;
        // A zone that cannot be read stops here, rather than computing at zone 0.
        if (Trim(EditFuseau->text().toStdString()).empty() || !LireFuseauHeures(zone, fuseau)) {
            AvertirFuseauIllisible();
            return;
        }
        // East counts as positive, so 14:00 in zone 1 becomes 13:00 in universal time. The range
        // check comes after this shift because the shifted moment is the one the table is computed
        // for.
        reference = saisie - fuseau / 24;
        if (!ControlerJourEphemeride("Date", reference)) return;
    }
    // Earlier ephemeris errors are cleared before the calculation, so that the RechercheCalculable
    // test after it answers for this table. Both early returns come before the grid is touched and
    // leave the previous rows in place.
    OublierErreursEphemeride();
    const TTableCycles table = CalculerTableCycles(reference, Orbe, CheckBoxTransSat->isChecked(), Natal);
    if (!RechercheCalculable()) return;
    if (!table.erreur.empty()) {
        AfficherMessage(TypeMessage::Erreur, table.erreur);
        return;
    }
    TTableCellules cellules;
    for (const TLigneCycle& l : table.lignes) cellules.emplace_back(l.begin(), l.end());
    RemplirGrillePeriodes(*NewGrid, cellules);
    // The chart a row opens is its event's instant, which the rows carry through their sorts.
    for (int r = 0; r < NewGrid->RowCount() && r < static_cast<int>(table.instants.size()); ++r)
        if (table.instants[r] != 0) NoterInstantLigne(*NewGrid, r, table.instants[r]);
    // The automatic fit comes first and the fixed widths after it. In the other order the fit
    // would undo them, and the key columns could come back into view.
    AjusterColonnesKStringGrid(*NewGrid, 60);
    NewGrid->Columns()[3]->SetWidth(170);
    NewGrid->Columns()[2]->SetWidth(NewGrid->Columns()[2]->Width() + 20);
    NewGrid->Columns()[4]->SetWidth(0);
    NewGrid->Columns()[5]->SetWidth(0);
    for (QPushButton* b : {BtnPeriod, BtnChrono, BtnImprimer, BtnExporter, BtnFermer}) b->setEnabled(true);
    TitreTri.clear();
    // Counted on the freshly filled grid, before any sort shortens it: 40 rows give 36 to keep.
    // Trier cuts down to this number, so a change in the separator rows of the table must be
    // matched here.
    NbLignesGardees = NewGrid->RowCount() - 4;
    Ligne = -1;
}

void TFormTCT::Trier(int colonne, bool croissant)
{
    // The other columns lose their sort mark first, so that a single column governs the order.
    for (int c = 0; c < NbColonnesCycles; ++c) NewGrid->Columns()[c]->SetSortOrder(csNone);
    NewGrid->Columns()[colonne]->SetSortOrder(croissant ? csAsc : csDsc);
    NewGrid->Sort();
    // The separator rows, whose keys are "0" or empty, come last and go.
    NewGrid->SetRowCount(std::min(NbLignesGardees, NewGrid->RowCount()));
    // Rows have moved, so the remembered index would now point at another event. A double-click
    // needs a new selection first.
    Ligne = -1;
}

void TFormTCT::BtnPeriodClick()
{
    Trier(5, false);
    TitreTri = QString::fromUtf8("Tri périodique");
}

void TFormTCT::BtnChronoClick()
{
    // This descending pass is needed even though the next one sets the final order. It sends the
    // separators to the bottom, where Trier cuts them off. An ascending sort by date on the full
    // grid would bring their "0" or empty keys to the top, and the cut would remove real events.
    // The second call then finds the row count already reduced and cuts nothing more.
    Trier(5, false);
    Trier(4, true);
    TitreTri = "Tri chronologique";
}

void TFormTCT::BtnExporterClick()
{
    const int lignes = NewGrid->RowCount();
    // Four columns leave out the hidden sort keys.
    QGuiApplication::clipboard()->setText(TexteGrilleTabule(*NewGrid, 4, "Cycle\tLongitude\tDate\tAspects\r\n"));
    AfficherMessage(TypeMessage::Information,
                    "Insérez dans Word un tableau à 4 colonnes et " + IntToStr(lignes) + " lignes et coller");
}

void TFormTCT::NewGridDblClick()
{
    // Separators and the empty row have no moment: nothing to open.
    if (Ligne < 0 || Ligne >= NewGrid->RowCount()) return;
    const auto instant = InstantLigne(*NewGrid, Ligne);
    if (!instant) return;
    TRelaisInstant relais;
    relais.nom = "Conjonction...";
    relais.jdUT = *instant;
    // The entry window runs modally: the table is closed first, and nothing of it is used after.
    QWidget* proprietaire = parentWidget();
    // The window deletes itself on closing, so the instant and the owner were both put into local
    // variables beforehand.
    close();
    OuvrirSaisieSurInstant(relais, proprietaire);
}

void TFormTCT::BtnImprimerClick()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
        TCanvas& c = imprimante.Canvas();
        const QString symboles = VersQ(NomPoliceSymboles);
        int w = 0, L = 0, decalage = 0;
        MesurerPageCycles(c, w, L, decalage);
        // Texts are placed by line number, in steps of L pixels. Both helpers select their font at
        // each call because the rows alternate between Arial and the symbol font, which sits lower
        // by decalage.
        auto arial = [&](int x, int ligne, const QString& t, TFontStyles style = 0) {
            PolicePage(c, "Arial", 9, 0, style);
            c.TextOut(x, ligne * L, t);
        };
        auto symbole = [&](int x, int ligne, const QString& t) {
            PolicePage(c, symboles, 7);
            c.TextOut(x, ligne * L + decalage, t);
        };
        PolicePage(c, "Arial", 10, 0, fsBold);
        const QString titre = "Table des cycles dans le temps";
        // The centring measures the title in the font just selected, so the bold size 10 must be
        // set before this line.
        c.TextOut((imprimante.PageWidth() - c.TextWidth(titre)) / 2, 4 * L, titre);
        const QString gauche[5] = {QString::fromUtf8("Thème de référence :"), VersQ(TitreThemeTCT),
                                   VersQ(LigneDateHeureTCT), VersQ(LieuTCT), VersQ(CoordonneesTCT)};
        for (int i = 0; i < 5; ++i) arial(5 * w, 6 + i, gauche[i]);
        arial(51 * w, 6, "Origine du calcul des cycles :");
        arial(51 * w, 7, RadioGroupSource->checkedId() == 0 ? QString("Radix")
                                                            : MaskEditDate->text() + QString::fromUtf8(" à ") +
                                                                  MaskEditHeure->text());
        arial(51 * w, 8, "Orbe des aspects : " + VersQ(FormaterAngleDM(2, Orbe)));
        arial(51 * w, 9, TitreTri);
        arial(5 * w, 12, "Cycle", fsBold);
        arial(12 * w, 12, "Longitude", fsBold);
        arial(21 * w, 12, "    Date", fsBold);
        arial(31 * w, 12, "Aspects", fsBold);
        for (int r = 0; r < NewGrid->RowCount(); ++r) {
            symbole(5 * w, 14 + r, NewGrid->Cells(0, r));
            symbole(13 * w, 14 + r, NewGrid->Cells(1, r));
            symbole(31 * w, 14 + r, NewGrid->Cells(3, r));
            arial(21 * w, 14 + r, NewGrid->Cells(2, r));
        }
    });
}

bool TFormTCT::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditFuseau && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Arrows give no text and Backspace gives a control character, so both pass, as do Ctrl
        // shortcuts. A minus sign is refused, the West button being the way to give it. Pasted
        // text does not come through here: the zone is read and checked again in Button2Click.
        const bool caractere = !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
        if (caractere && !t.at(0).isDigit() && t != ".") {
            // The refused key never reaches the field.
            AfficherMessage(TypeMessage::Avertissement, "N'entrez que des chiffres et le point");
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFormTCT::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "TableCycles.htm")) return;
    QWidget::keyPressEvent(e);
}
