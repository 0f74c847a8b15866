/*
 * Computes a year's grid of aspects between five slow planets and the natal points, shows it in a
 * modal window and prints it. EchantillonsLentes reads the longitudes from the ephemeris, and
 * TableLentes turns them into rows by arithmetic alone, so a new orb costs no ephemeris call. Both
 * work on the global Positions: sampling writes its column 1, while the comparison reads the natal
 * places in column 6. The Calculer button chains the two and fills GridAspects; printing then
 * reads back that grid's cells and the kept samples, which is why its button stays disabled until
 * a computation has ended.
 */
#include "Transit.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/FenetresTransits.h"

// A modal window: the registry runs it on the chart its command prepared.
static const bool enregistrementTransit = EnregistrerFenetre("TFormTransit", [](QWidget* proprietaire) -> QWidget* {
    return DialogueModal(new TFormTransit(proprietaire));
});

namespace {
const float AnglesLentes[5] = {0.0f, static_cast<float>(M_PI / 3), static_cast<float>(M_PI / 2),
                               static_cast<float>(2 * M_PI / 3), static_cast<float>(M_PI)};
// Parallel to AnglesLentes: the same index gives an aspect's angle and its glyph, so both arrays
// must change together.
const unsigned char GlyphesLentes[5] = {186, 189, 190, 191, 194};
const char* const MoisTransit[12] = {"JAN", "FEV", "MAR", "AVR", "MAI", "JUN", "JUL", "AOU", "SEP", "OCT", "NOV", "DEC"};
}  // namespace

TEchantillonsLentes EchantillonsLentes(int32_t annee)
{
    // Held until the return, while ColonneCalcul and column 1 of Positions are overwritten below.
    const TEtatThemeGarde garde;
    TEchantillonsLentes e{};
    // Must come before the loop: it selects the column of Positions that CalculerAstre fills, the
    // one read back as [1].
    ColonneCalcul = 1;
    for (int l = 0; l <= 4; ++l)
        for (int mois = 1; mois <= 12; ++mois)
            for (int j = 0; j < 2; ++j) {
                CalculerAstre(10 - l, DateVersJd(j == 0 ? 1 : 15, mois, annee, 0));
                // Two slots a month in date order: 1 January is 0, 15 March is 2 * 2 + 1 = 5 and
                // 15 December is 23.
                e[l][2 * (mois - 1) + j] = Positions[10 - l][1];
            }
    return e;
}

// Column 6 of Positions must hold the natal chart at the call. Rows come out grouped by slow
// planet, from number 10 down to 6, then by natal point.
std::vector<TLigneLentes> TableLentes(const TEchantillonsLentes& echantillons, float orbe, int nbPoints)
{
    std::vector<TLigneLentes> lignes;
    for (int l = 0; l <= 4; ++l)
        for (int j = 1; j <= nbPoints; ++j) {
            // -1 until the pair's first aspect creates its row, so a pair without an aspect all
            // year adds none.
            int ligne = -1;
            for (int s = 0; s < 24; ++s) {
                double separation = NormaliserAngle(echantillons[l][s] - Positions[j][6]);
                // Folds the difference to the shorter way round, 0 to π: a planet at 350° and a
                // point at 10° differ by 340°, hence 20°.
                if (separation > M_PI) separation = 2 * M_PI - separation;
                for (int m = 0; m <= 4; ++m) {
                    // The limit itself counts as within the orb. The angles lie at least 30°
                    // apart, so the window's orbs of 1° to 5° let one aspect at most match; with
                    // an orb wide enough for two, the smaller angle would win.
                    if (std::fabs(separation - AnglesLentes[m]) > orbe) continue;
                    if (ligne < 0) {
                        TLigneLentes nouvelle;
                        // Letters follow the body numbers: 74 - l runs from J down to F and 64 + j
                        // starts at A, so the first possible label is "  J/A".
                        nouvelle.Libelle = QString("  ") + QChar(static_cast<char16_t>(74 - l)) + "/" +
                                           QChar(static_cast<char16_t>(64 + j));
                        lignes.push_back(nouvelle);
                        ligne = static_cast<int>(lignes.size()) - 1;
                    }
                    // The glyph sits at index 1, after the space; printing picks it out by that
                    // position.
                    lignes[ligne].Cases[s] = " " + CarAnsi(GlyphesLentes[m]);
                    break;
                }
            }
        }
    return lignes;
}

// --- The window -----------------------------------------------------------------------------------

TFormTransit::TFormTransit(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormTransit");
    setWindowTitle("Transits");
    Edit1 = new QLineEdit("       Aspect ", this);
    Edit1->setEnabled(false);
    GridMois = new TKStringGrid(this);
    GridMois->SetAutoSort(false);
    for (const char* m : MoisTransit) GridMois->Columns().Add()->SetCaption(m);
    // Column 0 holds the pair's label and columns 1 to 24 the samples; GridMois, placed above,
    // stands in for the hidden header.
    GridAspects = new QTableWidget(0, 25, this);
    GridAspects->horizontalHeader()->hide();
    GridAspects->verticalHeader()->hide();
    GridAspects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAspects->setStyleSheet("QTableWidget { background: #FFF8DC; color: blue; }");
    GridAspects->setFont(QFont(QString::fromStdString(NomPoliceSymboles), 10));

    Panel1 = new QWidget(this);
    auto* ligne = new QHBoxLayout(Panel1);
    SpinEditYear = new QSpinBox(Panel1);
    SpinEditYear->setRange(1500, 2500);
    SpinEditOrbe = new QSpinBox(Panel1);
    SpinEditOrbe->setRange(1, 5);
    SpinEditOrbe->setValue(3);
    ButtonCalcul = new QPushButton("Calculer", Panel1);
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnFermer = new QPushButton("Fermer", Panel1);
    ligne->addWidget(SpinEditYear);
    ligne->addWidget(new QLabel("Orbe en °  :", Panel1));
    ligne->addWidget(SpinEditOrbe);
    ligne->addWidget(ButtonCalcul);
    ligne->addStretch(1);
    ligne->addWidget(BitBtnImprimer);
    ligne->addWidget(BitBtnFermer);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it measures, places and hides the widgets created above.
    FormCreate();
}

void TFormTransit::FormCreate()
{
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('a'));
    Edit1->setFixedWidth(12 * w);
    // The window takes its size first: the widths and heights below are derived from it.
    setGeometry(ZoneSousLaMarge(this));
    SpinEditYear->setValue(AnneeCouranteLocale());
    const int largeur0 = Edit1->width();
    GridAspects->setColumnWidth(0, largeur0);
    // Shares 95% of the window's width, less the label and 24 pixels, among the 24 samples: 1000
    // wide with a label of 96 gives 830 / 24, rounded to 35.
    const int c = static_cast<int>(Round((width() * 0.95 - largeur0 - 24) / 24));
    for (int i = 1; i <= 24; ++i) GridAspects->setColumnWidth(i, c);
    const int hauteurPanneau = Panel1->sizeHint().height();
    Panel1->setGeometry(0, height() - hauteurPanneau, width(), hauteurPanneau);
    Edit1->move(0, 0);
    const int hauteurMois = Edit1->sizeHint().height();
    GridMois->setGeometry(largeur0 + 2, 0, 24 * c + 24, hauteurMois);
    // A month spans two sample columns: with c = 35 the month grid is 864 wide and each month gets
    // 71.
    for (int m = 0; m < 12; ++m) GridMois->Columns()[m]->SetWidth((GridMois->width() - 12) / 12);
    GridAspects->setGeometry(0, hauteurMois, largeur0 + GridMois->width() + c,
                             height() - hauteurPanneau - hauteurMois);
    GridMois->hide();
    GridAspects->hide();
    Edit1->hide();
    BitBtnImprimer->setEnabled(false);
    // Zero lies outside the year box's range of 1500 to 2500, so the first computation always
    // reads the ephemeris.
    AnneeCalculee = 0;
    setWindowTitle(VersQ(TitreTheme + " - Calcul des transits"));
}

void TFormTransit::ButtonCalculClick()
{
    const int32_t annee = SpinEditYear->value();
    OrbeRadians = static_cast<float>(SpinEditOrbe->value() * DegVersRad);
    GridAspects->clearContents();
    GridAspects->setRowCount(1);
    ColonneCalcul = 1;
    // The samples depend on the year only: a new orb reads them again.
    if (annee != AnneeCalculee) Echantillons = EchantillonsLentes(annee);
    setWindowTitle(VersQ(TitreTheme + " - Transits pour l'année " + IntToStr(annee)));
    // Points 11 and 12 join the comparison only when the chart has a house system.
    const std::vector<TLigneLentes> lignes = TableLentes(Echantillons, OrbeRadians, SystemeMaisons != 0 ? 12 : 10);
    GridAspects->setRowCount(std::max<int>(1, static_cast<int>(lignes.size())));
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        auto* libelle = new QTableWidgetItem(lignes[r].Libelle);
        libelle->setBackground(QColor(Qt::yellow));
        GridAspects->setItem(r, 0, libelle);
        for (int s = 0; s < 24; ++s) GridAspects->setItem(r, s + 1, new QTableWidgetItem(lignes[r].Cases[s]));
    }
    // The row count was held at one or more above; a year without any aspect ends with an empty
    // table.
    if (lignes.empty()) GridAspects->setRowCount(0);
    // Set once the samples are stored: the next click compares its year with this one to decide
    // whether to keep them.
    AnneeCalculee = annee;
    Edit1->show();
    GridAspects->show();
    GridMois->show();
    BitBtnImprimer->setEnabled(true);
}

void TFormTransit::BitBtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const int n = GridAspects->rowCount();
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 10);
    const int w = c.TextWidth("A");
    // The whole page scales from the width of an "A": w = 20 gives columns of 26, rows of 24 and H
    // = 29.
    const int cl = static_cast<int>(Round(w * 1.3));
    const int r = static_cast<int>(Round(w * 1.2));
    const int H = static_cast<int>(Round(r * 1.2));
    // Centres a frame of 31 columns, 7 for the label and 24 for the samples.
    const int X0 = imprimante.PageWidth() / 2 - 31 * cl / 2;
    const int Y0 = 3 * r;
    DessinerCadresAnnee(c, {.X0 = X0, .Y0 = Y0, .n = n, .r = r, .H = H, .cl = cl, .colonnes = 31, .libelle = 7,
                            .parMois = 2, .pointilleDebut = 8, .pointillePas = 2, .pointilleFin = 30,
                            .epaisseur = 3});
    PolicePage(c, symboles, 8);
    // Measured after the change to 8 points, so that the smaller letters are centred in cells
    // sized with 10.
    const int tx = static_cast<int>(Round((cl - c.TextWidth("A")) / 2.0));
    const int ty = static_cast<int>(Round((r - c.TextHeight("A")) / 2.0));
    for (int i = 0; i < n; ++i) {
        const QTableWidgetItem* libelle = GridAspects->item(i, 0);
        c.TextOut(X0 + tx, Y0 + i * r + ty, "  " + (libelle ? libelle->text() : QString()));
        for (int s = 0; s < 24; ++s) {
            const QTableWidgetItem* cas = GridAspects->item(i, s + 1);
            // Skips empty cells and drops the leading space; sample s goes to column s + 7, past
            // the label.
            if (cas && cas->text().size() >= 2) c.TextOut(X0 + (s + 7) * cl + tx, Y0 + i * r + ty, cas->text().mid(1, 1));
        }
    }
    PolicePage(c, "Arial", 10);
    // Each title stands over its month's first sample: JUN, m = 5, starts at column 17.
    for (int m = 0; m <= 11; ++m) c.TextOut(X0 + (2 * m + 7) * cl + tx, Y0 - r, GridMois->Columns()[m]->Caption());
    c.TextOut(X0 + 4 * tx, Y0 - r, "    TRANSITS");
    PolicePage(c, "Arial", 10);
    c.TextOut(X0 + 3 * tx, Y0 + n * r + ty, "    POSITIONS");
    for (int m = 0; m <= 11; ++m)
        c.TextOut(X0 + (2 * m + 7) * cl + tx, Y0 + n * r + ty, GridMois->Columns()[m]->Caption());
    PolicePage(c, symboles, 10);
    for (int l = 0; l <= 4; ++l)
        c.TextOut(X0 + 3 * cl, Y0 + n * r + H + 2 * l * r + 5 * ty, QString(QChar(static_cast<char16_t>(74 - l))));
    for (int l = 0; l <= 4; ++l)
        for (int m = 0; m <= 11; ++m) {
            // Even slots only, the 1st of each month. Each planet takes two lines, the degrees
            // above and the sign's glyph below.
            const double longitude = Echantillons[l][2 * m];
            PolicePage(c, "Times New Roman", 8);
            c.TextOut(X0 + (2 * m + 7) * cl + tx, Y0 + n * r + H + 2 * l * r + ty, VersQ(FormaterDegreDansSigne(longitude)));
            PolicePage(c, symboles, 9);
            // Signs are lettered from 'a' by steps of 30°: 95° gives 97 + 3, the letter 'd'.
            c.TextOut(X0 + (2 * m + 7) * cl + cl / 2, Y0 + (n + 1) * r + H + 2 * l * r + ty,
                      QString(QChar(static_cast<char16_t>(97 + Trunc(longitude * RadVersDeg / 30)))));
        }
    PolicePage(c, "Times New Roman", 10);
    c.TextOut(X0, Y0 - 2 * H,
              VersQ(TitreTheme + " : Transits pour l'année " + IntToStr(AnneeCalculee) + " (Orbe : " +
                    IntToStr(SpinEditOrbe->value()) + "°)"));
    travail.Terminer();
}

void TFormTransit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
