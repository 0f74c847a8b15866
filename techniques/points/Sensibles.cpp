/*
 * Lists the degrees in aspect to twelve chart points and prints them in two forms. The constructor
 * computes the sorted list once, into Degres, and writes it to the grid; the zodiac list is
 * printed from those cells. The table of aspects by planets uses neither: it adds each of its 27
 * angles to Positions while drawing. Both commands draw only after the print dialog is confirmed,
 * and close the job with Terminer.
 */
#include "techniques/points/Sensibles.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormPtsSensibles);

namespace {

const char* const PageAideSensibles = "Sensibles.htm";

int ArrondiSensibles(double x) { return static_cast<int>(Round(x)); }

// The 27 angles of the printed table, in degrees, and the aspect code of each row (the glyph
// letter is chr(108 + code)).
const double AnglesTableau[27] = {0,   30,  40,  45,  51.42857, 60,  72,  90,  108, 120,       135, 144, 150, 180,
                                  210, 216, 225, 240, 252,      270, 288, 300, 308.57144, 315, 320, 330, 360};
// One code for each of the first 14 angles, 0° to 180°; the order must follow AnglesTableau.
const int CodesTableau[14] = {1, 2, 10, 3, 11, 4, 12, 5, 13, 6, 7, 14, 8, 9};

int CodeLigneTableau(int ligne)  // ligne 0 to 26
{
    // The angles mirror around row 13, 180°, each pair adding up to 360°. Row 20, 288°, thus takes
    // the code of row 6, 72°, which is 12.
    return ligne <= 13 ? CodesTableau[ligne] : CodesTableau[26 - ligne];
}

TColor CouleurAngleTableau(double a)
{
    const int d = static_cast<int>(std::lround(a));
    // Angles that are not whole degrees are grey: 51.42857 rounds to 51 and is 0.43 away. This
    // test also keeps the switch below from matching on a rounded value.
    if (std::fabs(a - d) > 1e-3) return clGray;
    switch (d) {
    case 0: case 360: return clBlue;
    case 45: case 135: case 225: case 315: return clGreen;
    case 60: case 120: case 240: case 300: return clAqua;
    case 90: case 180: case 270: return clRed;
    default: return clGray;
    }
}

}  // namespace

TFormPtsSensibles::TFormPtsSensibles(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(VersQ(TitreTheme + " - " + "Degrés Sensibles"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    racine->setMenuBar(Menu);
    QAction* fermer = Menu->addAction(QStringLiteral("Fermer"));
    QMenu* imprimer = Menu->addMenu(QStringLiteral("Imprimer"));
    TableauAspectsPlantes1 = imprimer->addAction(QString::fromUtf8("Tableau Aspects/Planètes"));
    DegrstrisurleZodiaque1 = imprimer->addAction(QString::fromUtf8("Degrés triés sur le Zodiaque"));
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    connect(TableauAspectsPlantes1, &QAction::triggered, this,
            [this] { ProtegerAction([this] { TableauAspectsPlantes1Click(); }); });
    connect(DegrstrisurleZodiaque1, &QAction::triggered, this,
            [this] { ProtegerAction([this] { DegrstrisurleZodiaque1Click(); }); });

    GridAffich = GrillePoints(this, 8, 39, VersQ(NomPoliceSymboles), 7);
    GridAffich->setObjectName(QStringLiteral("GridAffich"));
    const int lettre = QFontMetrics(GridAffich->font()).horizontalAdvance('A');
    // The row height follows the window's font, the column width the grid's own symbol font.
    const int hauteur = ArrondiSensibles(1.35 * QFontMetrics(font()).height());
    int largeur = 5;
    for (int c = 0; c < 8; ++c) {
        GridAffich->setColumnWidth(c, 11 * lettre);
        largeur += 11 * lettre + 3;
    }
    GridAffich->verticalHeader()->setDefaultSectionSize(hauteur);
    // The grid scrolls where the window, on the whole desktop, is lower than its 39 rows.
    const QSize client = OccuperBureau(this);
    // The menu bar's height is taken off because the grid shares the window with it.
    GridAffich->setFixedSize(largeur, std::min(41 * (hauteur + 1), client.height() - Menu->sizeHint().height()));
    racine->addWidget(GridAffich, 1, Qt::AlignCenter);

    // Slot 0 is unused; points 1 to 12 keep their numbers from Positions.
    double l[13] = {};
    for (int p = 1; p <= 12; ++p) l[p] = Positions[p][1];
    Degres = DegresSensiblesTries(l);
    // Fills column by column, 39 entries each: entry 40 goes to row 1 of column 1. The grid has
    // room for 8 * 39 = 312 entries, so a longer list would need more columns.
    for (size_t i = 0; i < Degres.size(); ++i)
        EcrireCellulePoints(*GridAffich, static_cast<int>(i % 39), static_cast<int>(i / 39), VersQ(Degres[i].Libelle),
                            Qt::AlignCenter);
    show();
}

TFormPtsSensibles::~TFormPtsSensibles()
{
}

void TFormPtsSensibles::DegrstrisurleZodiaque1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerListeSensibles(c, c.ClipRect().Width());
    travail.Terminer();
}

void TFormPtsSensibles::DessinerListeSensibles(TCanvas& c, int PW)
{
    // Eight columns share 91% of the width from a margin of 5%, which leaves 4% on the right.
    const int x0 = ArrondiSensibles(0.05 * PW), largeur = ArrondiSensibles(0.91 * PW / 8);
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    const int h = ArrondiSensibles(1.3 * c.TextHeight("A"));
    // The place and its coordinates share a line; the title is no bolder than the rest.
    EcrireEnTetePage(c,
                     {VersQ(TitreTheme), VersQ("Degrés sensibles  /  Thème natal du  " + LigneDateHeure),
                      VersQ(FicheCourante.Ville + "  " + CoordonneesTexte), QString()},
                     x0, 2 * h, h, {.titre = 9, .lignes = 9, .titreGras = false});
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    for (int col = 0; col < 8; ++col)
        for (int r = 0; r < 39; ++r) c.TextOut(x0 + col * largeur, (r + 7) * h, LireCellulePoints(*GridAffich, r, col));
}

void TFormPtsSensibles::TableauAspectsPlantes1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerTableauSensibles(c, c.ClipRect().Width(), c.ClipRect().Height());
    travail.Terminer();
}

void TFormPtsSensibles::DessinerTableauSensibles(TCanvas& c, int PW, int PH)
{
    const int L = ArrondiSensibles(0.95 * PW), H = ArrondiSensibles(0.92 * PH);
    const int x0 = (PW - L) / 2, y0 = (PH - H) / 2;
    // The frame is 15 units wide, 3 for the labels and 12 for the points, and 29 high, 2 for the
    // headings and 27 for the angles.
    const double cw = L / 15.0, rh = H / 29.0;
    // Units stay fractional and are rounded once per edge, so errors do not add up across the
    // page, and lines and text computed from the same unit meet.
    auto X = [&](double col) { return x0 + ArrondiSensibles(col * cw); };
    auto Y = [&](double ligne) { return y0 + ArrondiSensibles(ligne * rh); };
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Rectangle(x0, y0, x0 + L, y0 + H);
    c.Pen.Width = 1;
    // This line starts at column 3, which leaves the corner as one cell two rows high for the
    // title.
    c.MoveTo(X(3), Y(1));
    c.LineTo(x0 + L, Y(1));
    for (int r = 2; r <= 28; ++r) {
        c.MoveTo(x0, Y(r));
        c.LineTo(x0 + L, Y(r));
    }
    for (int col = 3; col < 15; ++col) {
        c.MoveTo(X(col), y0);
        c.LineTo(X(col), y0 + H);
    }
    // Splits the label columns below the headings: the angle on the left, its glyph on the right.
    c.MoveTo(X(1.5), Y(2));
    c.LineTo(X(1.5), y0 + H);

    PolicePage(c, QStringLiteral("Times New Roman"), 10, clBlack);
    c.TextOut((PW - c.TextWidth(VersQ(TitreTheme))) / 2, y0 - 2 * c.TextHeight("A"), VersQ(TitreTheme));
    const QString titre = QStringLiteral("DEGRES EN ASPECT");
    c.TextOut(x0 + (X(3) - x0 - c.TextWidth(titre)) / 2, Y(1) - c.TextHeight("A") - 2, titre);
    // Centres a text in a cell by its width in the current font, so PolicePage has to come first.
    auto centre = [&](double col, double ligne, const QString& t) {
        c.TextOut(X(col + 0.5) - c.TextWidth(t) / 2, Y(ligne) + 2, t);
    };
    for (int p = 1; p <= 12; ++p) {
        const double col = p + 2;
        PolicePage(c, VersQ(NomPoliceSymboles), 11, clBlack);
        // Point 1 is the letter A of the symbol font, point 12 the letter L.
        centre(col, 0, QString(QChar(64 + p)));
        PolicePage(c, QStringLiteral("Times New Roman"), 8, clBlack);
        centre(col, 1, VersQ(FormaterDegreDansSigne(Positions[p][1])));
        PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
        // Each sign spans Pi / 6, and its letters run from a to l: 95° gives 3, the letter d. The
        // position must lie from 0 to below a full turn, or the letter leaves that range.
        c.TextOut(X(col + 0.5) - c.TextWidth("a") / 2, Y(1.5), QString(QChar('a' + static_cast<int>(Positions[p][1] / (Pi / 6)))));
    }
    for (int i = 0; i < 27; ++i) {
        const int ligne = i + 2;
        const double a = AnglesTableau[i];
        // Without colour printing the whole table is black.
        const TColor couleur = ImpressionCouleur ? CouleurAngleTableau(a) : clBlack;
        PolicePage(c, QStringLiteral("Times New Roman"), 8, couleur);
        c.TextOut(x0 + 4, Y(ligne) + 2, VersQ(FormaterAngleSigneDM(3, a * DegVersRad)));
        PolicePage(c, VersQ(NomPoliceSymboles), 10, couleur);
        // Codes 1 to 14 give the letters m to z.
        c.TextOut(X(1.5) + 4, Y(ligne) + 2, QString(QChar(108 + CodeLigneTableau(i))));
        for (int p = 1; p <= 12; ++p) {
            // The sum is brought back into one turn before the sign is taken: 270° from a point at
            // 100° makes 370°, that is 10°, in the first sign.
            const double lambda = NormaliserAngle(a * DegVersRad + Positions[p][1]);
            PolicePage(c, QStringLiteral("Times New Roman"), 8, couleur);
            centre(p + 2, ligne, VersQ(FormaterDegreDansSigne(lambda)));
            PolicePage(c, VersQ(NomPoliceSymboles), 9, couleur);
            c.TextOut(X(p + 2.5) - c.TextWidth("a") / 2, Y(ligne + 0.5),
                      QString(QChar('a' + static_cast<int>(lambda / (Pi / 6)))));
        }
    }
    // The brush was cleared so that the frame and texts would not paint over the page; it is left
    // solid for later drawing on this canvas.
    c.Brush.Style = bsSolid;
}

void TFormPtsSensibles::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAideSensibles)) return;
    QWidget::keyPressEvent(e);
}
