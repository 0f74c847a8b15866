/*
 * Builds the Arabic parts window and its printed page. The registered factory reads the names, and
 * the constructor computes the longitudes from the current chart. From then on LongitudesParts and
 * NomsParts are parallel arrays indexed from 1: a sort moves both through Permute, and
 * AfficherParts copies them to the grid. Printing reads the grid's cells rather than the arrays,
 * so a sort must be followed by AfficherParts before a column is drawn. Nothing here recomputes
 * the longitudes later, so the window stays on the chart it was opened on.
 */
#include "techniques/points/Arabes.h"

#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"


namespace {

const char* const PageAideArabes = "Parts Arabes.htm";

// The names file is read before the window exists: without it there is no window at all.
QWidget* CreerFenetreArabes(QWidget* proprietaire)
{
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier("parts2.dat"), lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur.empty() ? "Fichier \"parts2.dat\" illisible" : erreur);
        return nullptr;
    }
    // A damaged file would put its bytes in place of the names: it is named rather than shown.
    if (const size_t ligne = LigneAvecCaractereControle(lignes)) {
        AfficherMessage(TypeMessage::Erreur, MessageFichierMalForme("parts2.dat", ligne, CauseCaractereControle));
        return nullptr;
    }
    return new TFormArabes(proprietaire, lignes);
}

// The constant exists for its initialiser, which registers the factory under the class name during
// static initialisation.
const bool enregistrementArabes = EnregistrerFenetre("TFormArabes", CreerFenetreArabes);

}  // namespace

TFormArabes::TFormArabes(QWidget* parent, const std::vector<std::string>& lignesNoms) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(VersQ("Parts Arabes pour " + TitreTheme + ". Date : " + FicheCourante.Date + ", " +
                         FicheCourante.Heure));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    NewGrid = GrillePoints(this, 4, 31, QStringLiteral("Arial"), 9,
                           {QStringLiteral("Part"), QStringLiteral("Long."), QStringLiteral("Part"), QStringLiteral("Long.")});
    NewGrid->setObjectName(QStringLiteral("NewGrid"));
    const QFontMetrics fm(NewGrid->font());
    const int x = fm.horizontalAdvance('x');
    // The four widths add up to 35 + 20 + 35 + 20 = 110 "x", the figure the grid's fixed width
    // uses below; change them together.
    for (int c = 0; c < 4; ++c) NewGrid->setColumnWidth(c, (c % 2 ? 20 : 35) * x);
    NewGrid->verticalHeader()->setDefaultSectionSize(static_cast<int>(Round(1.3 * fm.height())));
    NewGrid->setFixedWidth(110 * x + 8);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(NewGrid->width());
    Panel1 = new QWidget(this);
    auto* ligne = new QHBoxLayout(Panel1);
    BtnTriZod = new QPushButton(QStringLiteral("Tri &Zodiacal"), Panel1);
    BtnTriAlpha = new QPushButton(QString::fromUtf8("Tri &Alphabétique"), Panel1);
    BitBtnImprimer = new QPushButton(QStringLiteral("&Imprimer"), Panel1);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    ligne->addStretch(1);
    for (QPushButton* b : {BtnTriZod, BtnTriAlpha, BitBtnImprimer, BitBtnFermer}) ligne->addWidget(b);
    ligne->addStretch(1);
    racine->addWidget(NewGrid, 1, Qt::AlignHCenter);
    racine->addWidget(Edit1, 0, Qt::AlignHCenter);
    racine->addWidget(Panel1);
    // Printing reads the grid, so the button stays disabled until the first AfficherParts has
    // filled it.
    BitBtnImprimer->setEnabled(false);
    connect(BtnTriZod, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnTriZodClick(); }); });
    connect(BtnTriAlpha, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnTriAlphaClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);

    // Longitudes and names are both stored in part order here, line i of the file going with part
    // i. Both must be loaded before the first sort: afterwards an index is only a rank in the list
    // and no longer the number of a part.
    const TResultatParts r = CalculerParts(DonneesPartsDuTheme());
    LongitudesParts = r.Longitudes;
    ThemeDiurne = r.ThemeDiurne;
    NomsParts = NomsDesParts(lignesNoms);
    Edit1->setText(VersQ(LigneSecteLunaison(ThemeDiurne, Positions[1][1], Positions[2][1], Positions[2][7])));
    Trizodiacal();
    AfficherParts();
    BitBtnImprimer->setEnabled(true);
    PlacerDansBureau(this, ZoneBureau());
    show();
}

TFormArabes::~TFormArabes()
{
}

// The single exchange used by both sorts. Swapping one array without the other would give parts
// the longitudes of their neighbours.
void TFormArabes::Permute(int a, int b)
{
    std::swap(LongitudesParts[a], LongitudesParts[b]);
    std::swap(NomsParts[a], NomsParts[b]);
}

void TFormArabes::Trizodiacal()
{
    // The comparison is strict, so equal longitudes are not exchanged; TrierShell depends on that
    // to finish.
    TrierShell(NbParts, [this](int a, int b) { return LongitudesParts[a] > LongitudesParts[b]; },
               [this](int a, int b) { Permute(a, b); });
}

void TFormArabes::BtnTriAlphaClick()
{
    // NomAvant gets its arguments reversed: "b before a" is the strict "a greater than b" that
    // TrierShell expects.
    TrierShell(NbParts, [this](int a, int b) { return NomAvant(NomsParts[b], NomsParts[a]); },
               [this](int a, int b) { Permute(a, b); });
    AfficherParts();
}

void TFormArabes::BtnTriZodClick()
{
    Trizodiacal();
    AfficherParts();
}

void TFormArabes::AfficherParts()
{
    for (int r = 1; r <= 31; ++r)
        for (int moitie = 0; moitie < 2; ++moitie) {
            // The list runs down the left half, then the right: row r = 1 holds entry 1 on the
            // left and entry 32 on the right, row 31 holds entries 31 and 62.
            const int e = r + 31 * moitie;
            EcrireCellulePoints(*NewGrid, r - 1, 2 * moitie, VersQ(NomsParts[e]));
            EcrireCellulePoints(*NewGrid, r - 1, 2 * moitie + 1, VersQ(FormaterLongitudeGlyphe(LongitudesParts[e])),
                                Qt::AlignCenter);
            // QTableWidget::item returns null for a cell that has no item, so the font is set
            // after the text is written.
            NewGrid->item(r - 1, 2 * moitie + 1)->setFont(QFont(QStringLiteral("Vespra F"), 9));
        }
    // The longest names ("Arc Saturne-maître syzygie depuis l'Asc") need more than 35 "x".
    NewGrid->setFixedWidth(std::max(NewGrid->width(), ElargirColonnesAuTexte(*NewGrid)));
    // The grid can widen but not shrink above, as its current width is one of the two compared;
    // the line of text below it follows.
    Edit1->setFixedWidth(NewGrid->width());
    NewGrid->viewport()->update();
}

void TFormArabes::BitBtnImprimerClick()
{
    // DessinerPageParts prints the grid as it stands under the alphabetical heading, so this sort
    // comes first. It also comes before the confirmation: a cancelled print leaves the window in
    // alphabetical order.
    BtnTriAlphaClick();
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerPageParts(c, c.ClipRect().Width());
    travail.Terminer();
}

// Expects the grid in alphabetical order and leaves it, on screen too, in zodiacal order.
void TFormArabes::DessinerPageParts(TCanvas& c, int PW)
{
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int x0 = c.TextWidth("ABCDE");
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    int h = static_cast<int>(Round(1.2 * c.TextHeight("Ag")));
    // Under the title, the chart's sect and prenatal syzygy in the place of its date.
    EcrireEnTetePage(c, {VersQ(TitreTheme + " : Parts astrologiques"), Edit1->text(), QString(), QString()}, x0, h, h,
                     {.titre = 10, .lignes = 9});
    c.TextOut(x0, 4 * h, QString::fromUtf8("Tri alphabétique"));
    c.TextOut(PW / 2, 4 * h, QStringLiteral("Tri zodiacal"));
    h = static_cast<int>(Round(1.2 * c.TextHeight("Ag")));
    int w = 30 * c.TextWidth("a");
    const int espace = c.TextWidth("a");
    // The longitudes stand right of the widest name (our Arial is wider than the one the column
    // was measured for) and on the names' baseline, though printed in a smaller font.
    PolicePage(c, QStringLiteral("Vespra S"), 8, clBlack);
    const int hauteurLongitude = c.TextHeight("Ag");
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int decalage = std::max(0, c.TextHeight("Ag") - hauteurLongitude);
    // The 62 lines keep to one page: on a page shorter than they need they draw closer.
    h = std::max(1, std::min(h, (c.ClipRect().Height() - c.TextHeight("Ag")) / (NbParts + 6)));
    // Measured in Arial 10, the font the names are drawn in, over both halves of the grid. Sorting
    // moves the names without changing them, so this one width serves both printed columns.
    for (int r = 0; r < NewGrid->rowCount(); ++r)
        for (int paire = 0; paire < 2; ++paire)
            w = std::max(w, c.TextWidth(LireCellulePoints(*NewGrid, r, 2 * paire)) + espace);
    // Prints the 62 grid entries as one column: n = 31 is row 30 of the left pair, n = 32 row 0 of
    // the right pair. Entry n stands at (n + 6) * h, so the last one is at 68 * h, which is why
    // the height above is divided by NbParts + 6.
    auto colonne = [&](int x) {
        for (int n = 1; n <= NbParts; ++n) {
            const int r = (n - 1) % 31, paire = (n - 1) / 31;
            PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
            c.TextOut(x, (n + 6) * h, LireCellulePoints(*NewGrid, r, 2 * paire));
            PolicePage(c, QStringLiteral("Vespra S"), 8, clBlack);
            c.TextOut(x + w, (n + 6) * h + decalage, LireCellulePoints(*NewGrid, r, 2 * paire + 1));
        }
    };
    colonne(x0);
    // The second column needs the cells rewritten as well as the arrays sorted, since the lambda
    // reads only the grid.
    Trizodiacal();
    AfficherParts();
    colonne(PW / 2);
}

void TFormArabes::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAideArabes)) return;
    QWidget::keyPressEvent(e);
}
