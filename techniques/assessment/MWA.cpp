/*
 * Weighs the chart's midpoints, shows the result in three sorted tables and prints it. The
 * constructor builds the empty tables, fills them through SpeedButton1Click, then shows the
 * window. That method reads the global chart positions, keeps the computed result in Valorisation
 * and writes it to the tables by descending weight. Printing doesn't go back to Valorisation: it
 * copies the text and font of the table cells, so the tables must be filled first, and a change to
 * their columns or fonts also changes the page.
 */
#include "techniques/assessment/MWA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormMWA);

namespace {

QString GlypheMWA(int s) { return QString(QChar(LettrePointMWA(s))); }
// A pair is packed as first * 1000 + second: 3007 gives the glyph of 3, a slash, then the glyph of
// 7.
QString PaireMWA(int32_t code) { return GlypheMWA(code / 1000) + "/" + GlypheMWA(code % 1000); }

// Indexes 1..n ordered by descending weight, equal weights in computing order.
template <typename Poids>
std::vector<int> OrdreDecroissant(int n, Poids poids)
{
    // The vector is read from 0 but holds numbers from 1: weights 0.5, 0.9, 0.9 give 2, 3, 1. The
    // comparison must stay strict, as std::stable_sort requires, and equal weights then keep their
    // order. With n = 0 the result is empty.
    std::vector<int> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 1);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return poids(a) > poids(b); });
    return ordre;
}

}  // namespace

TFormMWA::TFormMWA(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(VersQ(TitreTheme + " : Valorisation des Mi-Points"));
    const QString symboles = VersQ(NomPoliceSymboles);
    Grid1 = GrillePoints(this, 5, 0, QStringLiteral("Arial"), 9,
                         {"Triade", "Poids", "Aspect", "Mi-point", QString::fromUtf8("Planète")});
    Grid2 = GrillePoints(this, 4, NbPointsSensiblesMWA, QStringLiteral("Arial"), 9, {"PSP", "Poids", "Contacts", "Position"});
    Grid3 = GrillePoints(this, 5, NbMiPointsMWA, QStringLiteral("Arial"), 9,
                         {"Mi-point", "Poids", "Contacts", "Localisation", "AXE"});
    // Fits the columns to their headings; SpeedButton1Click does it again once there is content.
    for (QTableWidget* g : {Grid1, Grid2, Grid3}) g->resizeColumnsToContents();
    auto* racine = new QHBoxLayout(this);
    racine->addWidget(Grid1, 1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(Grid2, 1);
    droite->addWidget(Grid3, 2);
    auto* panneau = new QHBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("Imprimer"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Fermer"), this);
    panneau->addStretch(1);
    panneau->addWidget(SpeedButton2);
    panneau->addWidget(BitBtn1);
    droite->addLayout(panneau);
    racine->addLayout(droite, 1);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { SpeedButton2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    SpeedButton1Click();
    const QRect zone = ZoneBureau();
    // Full desktop height, but at most 980 pixels wide: a 1920-pixel zone gives 980, an 800-pixel
    // one 800.
    PlacerDansBureau(this, QRect(zone.left(), zone.top(), std::min(zone.width(), 980), zone.height()));
    show();
    Grid1->setFocus();
}

TFormMWA::~TFormMWA()
{
}

// Recomputes everything from the current globals and overwrites both Valorisation and the cells.
void TFormMWA::SpeedButton1Click()
{
    // Sized 14 so that the point numbers 1 to 13 index it directly; entry 0 stays zero.
    double l[14] = {};
    for (int p = 1; p <= 13; ++p) l[p] = Positions[p][6];
    Valorisation = CalculerValorisation(l, AnglesDerives);
    const TValorisation& v = Valorisation;
    const QFont symboles(VersQ(NomPoliceSymboles), 9);
    // Sets the symbol font on the cell after writing it. The cell's row must already exist, since
    // the item is dereferenced; `cellule` later recognises glyph cells by this same font family.
    auto glyphes = [&](QTableWidget* g, int r, int c, const QString& t) {
        EcrireCellulePoints(*g, r, c, t);
        g->item(r, c)->setFont(symboles);
    };
    const int n = static_cast<int>(v.Contacts.size());
    // The number of contacts varies with the chart, so the rows are created here, before any cell
    // is written.
    Grid1->setRowCount(n);
    // Contacts is indexed from 0 while the order holds numbers from 1, hence the - 1 here and
    // below. The point and midpoint arrays further down are indexed by the number itself.
    const auto ordre1 = OrdreDecroissant(n, [&](int i) { return v.Contacts[i - 1].Poids; });
    for (int r = 0; r < n; ++r) {
        const TContactMWA& c = v.Contacts[ordre1[r] - 1];
        const QString paire = PaireMWA(v.Paires[c.MiPoint]);
        glyphes(Grid1, r, 0, GlypheMWA(c.Point) + " = " + paire);
        EcrireCellulePoints(*Grid1, r, 1, VersQ(FormatFloat("0.000", c.Poids)));
        EcrireCellulePoints(*Grid1, r, 2, VersQ(c.Aspect));
        glyphes(Grid1, r, 3, paire);
        glyphes(Grid1, r, 4, GlypheMWA(c.Point));
    }
    const auto ordre2 = OrdreDecroissant(NbPointsSensiblesMWA, [&](int s) { return v.PoidsPoints[s]; });
    for (int r = 0; r < NbPointsSensiblesMWA; ++r) {
        const int s = ordre2[r];
        glyphes(Grid2, r, 0, GlypheMWA(s));
        // Two integer digits keep the weights aligned: 3.5 shows as 03.500.
        EcrireCellulePoints(*Grid2, r, 1, VersQ(FormatFloat("00.000", v.PoidsPoints[s])));
        EcrireCellulePoints(*Grid2, r, 2, QString::number(v.ContactsPoints[s]));
        glyphes(Grid2, r, 3, VersQ(FormaterLongitudeGlyphe(v.Points[s])));
    }
    const auto ordre3 = OrdreDecroissant(NbMiPointsMWA, [&](int m) { return v.PoidsMiPoints[m]; });
    for (int r = 0; r < NbMiPointsMWA; ++r) {
        const int m = ordre3[r];
        glyphes(Grid3, r, 0, PaireMWA(v.Paires[m]));
        EcrireCellulePoints(*Grid3, r, 1, VersQ(FormatFloat("00.000", v.PoidsMiPoints[m])));
        EcrireCellulePoints(*Grid3, r, 2, QString::number(v.ContactsMiPoints[m]));
        glyphes(Grid3, r, 3, VersQ(FormaterLongitudeGlyphe(v.MiPoints[m])));
        EcrireCellulePoints(*Grid3, r, 4, VersQ(AxeMaisons(SituEnMaison(v.MiPoints[m], Positions[11][6], Cuspides))));
    }
    for (QTableWidget* g : {Grid1, Grid2, Grid3}) g->resizeColumnsToContents();
}

void TFormMWA::SpeedButton2Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    // Leaves before anything is drawn when the print job isn't confirmed.
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerPagesMWA(c, c.ClipRect().Height(), [&imprimante] { imprimante.NewPage(); });
    travail.Terminer();
}

void TFormMWA::DessinerPagesMWA(TCanvas& c, int PH, const std::function<void()>& nouvellePage)
{
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 10, clBlack);
    // Horizontal unit of the whole page, measured in the symbol font at size 10 before the font
    // changes; every x below is a multiple of it.
    const int w = c.TextWidth("a");
    // 81 lines must fit the page: the line step never exceeds the page height / 82.
    const int maxi = PH / 82;
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    // With a page 3300 high, maxi is 40, so a text height of 42 (46 after the 1.1 factor) is cut
    // to 40. `texte` captures p by reference and uses its value at the time of the call.
    int p = std::min(static_cast<int>(Round(1.1 * c.TextHeight("A"))), maxi);
    auto texte = [&](int x, int ligne, const QString& t, bool gras = false) {
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack, gras ? fsBold : 0);
        c.TextOut(x, ligne * p, t);
    };
    texte(4 * w, 1, VersQ(TitreTheme), true);
    texte(4 * w, 2, VersQ(LigneDateHeure));
    texte(4 * w, 3, VersQ(FicheCourante.Ville + "  " + CoordonneesTexte));
    texte(4 * w, 4, QStringLiteral("Valorisation des Mi-Points"), true);
    texte(4 * w, 6, QStringLiteral("Triade          Poids     Aspect"), true);
    const int colonnes[5] = {32, 35, 39, 42, 46};
    const char* titres[5] = {"MP", "Poids", "Cont.", "   Long.", "    Axe"};
    for (int i = 0; i < 5; ++i) texte(colonnes[i] * w, 1, QString::fromUtf8(titres[i]), true);

    PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
    const int hArial = c.TextHeight("A");
    // Smaller step for the size 9 rows; the size 10 headings above are already placed with the
    // former one.
    p = std::min(static_cast<int>(Round(1.1 * hArial)), maxi);
    PolicePage(c, symboles, 7, clBlack);
    // Centres the size 7 glyphs on the Arial row: heights 50 and 40 move them down by 5.
    const int decalage = (hArial - c.TextHeight("A")) / 2;
    // Copies one table cell to the page, choosing the font from the cell's own; a cell without an
    // item is skipped.
    auto cellule = [&](QTableWidget* g, int r, int col, int x, int y) {
        const QTableWidgetItem* item = g->item(r, col);
        if (!item) return;
        const bool glyphes = item->font().family() == symboles;
        if (glyphes) PolicePage(c, symboles, 7, clBlack);
        else PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
        c.TextOut(x, y + (glyphes ? decalage : 0), item->text());
    };
    const int n = Grid1->rowCount();
    for (int r = 0; r < std::min(n, 40); ++r)
        for (int col = 0; col < 3; ++col) cellule(Grid1, r, col, (col == 0 ? 4 : col == 1 ? 10 : 14) * w, (8 + r) * p);
    // The midpoint list is the longest on the page, so its rows drop the 1.1 spacing but keep the
    // same cap.
    const int q = std::min(hArial, maxi);
    for (int r = 0; r < NbMiPointsMWA; ++r)
        for (int col = 0; col < 5; ++col) {
            const int x[5] = {32, 35, 40, 43, 47};
            cellule(Grid3, r, col, x[col] * w, (3 + r) * q);
        }
    PolicePage(c, QStringLiteral("Arial"), 9, clBlack, fsBold);
    c.TextOut(4 * w, 58 * p, QStringLiteral("PP     Poids       Cont.      Long."));
    for (int r = 0; r < NbPointsSensiblesMWA; ++r) {
        const int x[4] = {4, 6, 11, 14};
        for (int col = 0; col < 4; ++col) cellule(Grid2, r, col, x[col] * w, (60 + r) * p);
    }
    // The triads beyond the first 40 follow on further pages, as many a page as its height holds.
    const int parPage = std::max(1, PH / p - 4);
    // With 3300 / 40 - 4 = 78 rows a page, 130 triads continue as rows 40 to 117, then 118 to 129.
    // The minimum of 1 keeps the loop advancing on a very low page; with 40 triads or fewer no
    // page is added.
    for (int debut = 40; debut < n; debut += parPage) {
        nouvellePage();
        // Set again on each page, because `cellule` leaves its own font on the canvas.
        PolicePage(c, QStringLiteral("Arial"), 9, clBlack, fsBold);
        c.TextOut(4 * w, p, QStringLiteral("Triade          Poids     Aspect"));
        for (int r = debut; r < std::min(n, debut + parPage); ++r)
            for (int col = 0; col < 3; ++col)
                cellule(Grid1, r, col, (col == 0 ? 4 : col == 1 ? 10 : 14) * w, (3 + r - debut) * p);
    }
}

void TFormMWA::keyPressEvent(QKeyEvent* e)
{
    // A key handled here stops; the others go on to QWidget.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
