/*
 * Shows a year of heliocentric positions in a table and prints that table month by month. The
 * constructor builds the widgets and hands over to FormCreate, which places them and shows the
 * window with the table still hidden. Calculating stores the chosen year, reveals the table and
 * fills it with the text rows of EphemerideHeliocentrique. Printing computes no position: it reads
 * the cells back in row order and uses the stored year to find the length of each month, so the
 * table and that year have to stay in step.
 */
#include "Helio.h"
#include "platform/Bureau.h"

#include "platform/Maintenant.h"

#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"

VESPRA_FENETRE(TFormHelio);


namespace {

const char* const MoisFrancaisHelio[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                      "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
// February has its ordinary length here; the leap day is added where the pages are laid out.
constexpr int JoursMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The longitude columns (symbol font); the others but 0 and 1 hold latitudes.
bool ColonneLongitude(int c) { return c == 2 || c == 4 || c == 6 || c == 7 || (c >= 9 && c % 2 == 1); }

}  // namespace

TFormHelio::TFormHelio(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window destroys it, so a pointer kept to it is dead after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormHelio");
    setWindowTitle(QString::fromUtf8("Positions héliocentriques"));
    GridEphem = new TKStringGrid(this);
    // Printing walks the rows in order and counts them to turn its pages, so the user must not be
    // able to reorder them.
    GridEphem->SetAutoSort(false);
    const char* titres[19] = {"Mois", "Année", "C", "Lat", "D", "Lat", "\xC3\x97", "E", "Lat", "F",
                              "Lat",  "G",     "Lat", "H", "Lat", "I", "Lat", "J", "Lat"};
    for (int c = 0; c < 19; ++c) GridEphem->Columns().Add()->SetCaption(QString::fromUtf8(titres[c]));
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* panneau = new QHBoxLayout(Panel1);
    Label4 = new QLabel(QString::fromUtf8("Année"), Panel1);
    SpinEditAnnee = new QSpinBox(Panel1);
    // The lower bound also keeps 0 free to mean that no year has been calculated yet.
    SpinEditAnnee->setRange(1000, 2200);
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    Buttonfermer = new QPushButton("Fermer", Panel1);
    panneau->addWidget(Label4);
    panneau->addWidget(SpinEditAnnee);
    panneau->addWidget(ButtonCalculer);
    panneau->addWidget(ButtonImprimer);
    panneau->addWidget(Buttonfermer);
    panneau->addStretch(1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(Buttonfermer, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because it measures and places the panel and the table created above.
    FormCreate();
}

TFormHelio::~TFormHelio()
{
}

void TFormHelio::FormCreate()
{
    setGeometry(ClientBureau(this));
    const int hp = Panel1->sizeHint().height();
    Panel1->setGeometry(0, height() - hp, width(), hp);
    GridEphem->setGeometry(0, 0, width(), height() - hp - 2);
    // Made smaller by the user, the window keeps its panel's row whole along its bottom edge and
    // the table, which scrolls, above it.
    setMinimumSize(std::min(width(), Panel1->minimumSizeHint().width()), std::min(height(), 4 * hp));
    // Same placement as above, but with the height the panel really has; the table keeps at least
    // one pixel when the window becomes very low.
    PlacerALaTaille(*this, [this] {
        const int hauteurPanneau = Panel1->height();
        Panel1->setGeometry(0, height() - hauteurPanneau, width(), hauteurPanneau);
        GridEphem->setGeometry(0, 0, width(), std::max(1, height() - hauteurPanneau - 2));
    });
    GridEphem->SetDefaultRowHeight(ArrondiLoin(2.5 * GridEphem->Font().Size));
    const QFontMetrics m(QFont("Arial", 8));
    GridEphem->SetDefaultColWidth(m.horizontalAdvance("22222"));
    // Widths are counted in digits of Arial 8: six for the month and day columns, eight for the
    // positions.
    for (int c = 0; c < 19; ++c) GridEphem->Columns()[c]->SetWidth((c < 2 ? 6 : 8) * m.horizontalAdvance('9'));
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    GridEphem->hide();
    show();
}

void TFormHelio::ButtonCalculerClick()
{
    // The year is kept apart from the spin box, which the user may change afterwards without
    // recalculating; the printed title and month lengths must match the table.
    annee = SpinEditAnnee->value();
    GridEphem->show();
    CalculLongitudes();
}

void TFormHelio::CalculLongitudes()
{
    GridEphem->ClearAll();
    // Longitudes are written with characters of the symbol font, so their columns need it before
    // the cells can be read; latitudes are plain text in Arial 8.
    for (int c = 2; c < 19; ++c) {
        TKGridColumn* col = GridEphem->Columns()[c];
        TFont f = col->Font();
        f.Name = ColonneLongitude(c) ? QString::fromStdString(NomPoliceSymboles) : QString("Arial");
        if (!ColonneLongitude(c)) f.Size = 8;
        col->SetFont(f);
    }
    // The second column was created with the caption "Année"; once the table is filled it holds
    // the days.
    GridEphem->Columns()[0]->SetCaption("Mois");
    GridEphem->Columns()[1]->SetCaption("Jour");
    const auto lignes = EphemerideHeliocentrique(annee);
    GridEphem->SetRowCount(static_cast<int>(lignes.size()));
    for (size_t r = 0; r < lignes.size(); ++r)
        for (int c = 0; c < 19; ++c)
            if (!lignes[r][c].empty()) GridEphem->SetCells(c, static_cast<int>(r), QString::fromStdString(lignes[r][c]));
}

void TFormHelio::ButtonImprimerClick()
{
    // Without a calculation there is nothing to print, and annee is still 0.
    if (GridEphem->RowCount() == 0 || annee == 0) return;
    ImprimerTravail(this, windowTitle(), poLandscape, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        // The horizontal unit of the whole page. A page 3000 pixels wide gives s = 11, so the
        // frame, from 7 to 251 units, runs from 77 to 2761.
        const int s = ArrondiLoin(p.PageWidth() * 0.91919 / 243);
        PolicePage(c, "Arial", 9);
        // Text heights depend on the font in force: L and hTexte have to be measured in Arial 9,
        // before the switch to the symbol font below.
        const int L = ArrondiLoin(1.2 * c.TextHeight("A"));
        const int hTexte = c.TextHeight("A");
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 7);
        // Half the height difference between the two fonts, to centre the symbols on the line of
        // Arial text: heights of 40 and 30 lower them by 5 pixels.
        const int abaisse = std::abs(ArrondiLoin((c.TextHeight("A") - hTexte) / 2.0));
        // x of the day, then longitude and latitude of each planet (the Earth: longitude only).
        const int xJour = 8;
        // Indexed by table column and counted in units of s; the first two entries are unused, the
        // day having its own x.
        const int xColonne[19] = {0, 0, 20, 35, 47, 62, 74, 89, 104, 116, 131, 143, 158, 170, 185, 197, 212, 224, 239};
        const int separateurs[9] = {18, 45, 72, 87, 114, 141, 168, 195, 222};
        const char* lettres[8] = {"C", "D", "E", "F", "G", "H", "I", "J"};
        // The latitude column of each planet in lettres. Its letter goes 3 units to the left, near
        // the middle of its box: 32 for the first, whose box runs from 18 to 45.
        const int latitudes[8] = {3, 5, 8, 10, 12, 14, 16, 18};
        const QString an = QString::number(annee);
        int mois = 1;
        // Both lambdas read mois or annee when they are called, so a change of month acts on the
        // next title and frame.
        auto jours = [&](int m) { return JoursMois[m - 1] + (m == 2 && EstBissextile(annee) ? 1 : 0); };
        auto titre = [&] {
            PolicePage(c, "Arial", 9);
            c.TextOut(8 * s, 2 * L, QString::fromUtf8("Positions héliocentriques pour ") + QString::fromUtf8(MoisFrancaisHelio[mois - 1]) + " " + an);
        };
        titre();
        int ligne = 6;
        for (int r = 0; r < GridEphem->RowCount(); ++r) {
            const int bas = (jours(mois) + 6) * L;
            // The first row of a page draws the frame, rules and headings before any cell is
            // written.
            if (ligne == 6) {
                c.Pen.Color = clBlack;
                c.Pen.Width = 4;
                c.Brush.Style = bsClear;
                c.Rectangle(7 * s, 3 * L, 251 * s, bas);
                c.Pen.Width = 2;
                c.MoveTo(7 * s, 6 * L);
                c.LineTo(251 * s, 6 * L);
                for (int x : separateurs) {
                    c.MoveTo(x * s, 3 * L);
                    c.LineTo(x * s, bas);
                }
                c.Pen.Color = clGray;
                for (int k = 0; k <= 4; ++k) {
                    const int y = ArrondiLoin(0.9 * L) + (5 * k + 10) * L;
                    c.MoveTo(7 * s, y);
                    c.LineTo(251 * s, y);
                }
                c.Pen.Color = clBlack;
                PolicePage(c, "Arial", 9);
                for (int c2 = 2; c2 < 19; ++c2)
                    c.TextOut(xColonne[c2] * s + 2 * s, 5 * L, ColonneLongitude(c2) ? QString("Long") : QString("Lat"));
                PolicePage(c, QString::fromStdString(NomPoliceSymboles), 9);
                for (int k = 0; k < 8; ++k) c.TextOut((xColonne[latitudes[k]] - 3) * s, 4 * L - s, lettres[k]);
                c.TextOut((xColonne[6] + 4) * s, 4 * L - s, QString::fromUtf8("\xC3\x97"));
            }
            PolicePage(c, "Arial", 9);
            c.TextOut(xJour * s, ligne * L, GridEphem->Cells(1, r));
            for (int c2 = 2; c2 < 19; ++c2) {
                if (ColonneLongitude(c2)) {
                    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 7);
                    c.TextOut(xColonne[c2] * s, ligne * L + abaisse, GridEphem->Cells(c2, r));
                } else {
                    PolicePage(c, "Arial", 9);
                    c.TextOut(xColonne[c2] * s, ligne * L, GridEphem->Cells(c2, r));
                }
            }
            ++ligne;
            // The second test avoids opening a page when no row is left for it.
            if (ligne > jours(mois) + 6 && r + 1 < GridEphem->RowCount()) {
                // The month has to advance before titre() runs, or the new page would carry the
                // previous name.
                ++mois;
                ligne = 6;
                p.NewPage();
                titre();
            }
        }
    });
}

void TFormHelio::keyPressEvent(QKeyEvent* e)
{
    // A key handled there goes no further; the others keep Qt's usual treatment.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
