/*
 * Draws fourteen trees, seven to a band in two bands, for the window and for the printed page
 * alike. AfficherMiPoints does all the work: it reads the controls into HarmoniqueArbre, OrbeArbre
 * and InclureIndirects, lays out the frame, then asks ContactsArbre for each tree's contacts and
 * fits them into its cell. ImpressionArbre chooses between the two layouts and must be set before
 * the call. A new harmonic also resets the orb, while a new orb or a tick for the indirect
 * midpoints waits for Calculer, the Enter key or the next harmonic.
 */
#include "techniques/points/MpArbre.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "techniques/harmoniques/CalculHarmoniques.h"
#include "techniques/points/CalculPoints.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/PasEntier.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormMPArbre);

namespace {

int ArrondiArbre(double x) { return static_cast<int>(Round(x)); }

QString TitreArbre(double span, double orbe)
{
    return VersQ("Mi-Points à " + FormaterAngleDM(1, span) + "       Orbe = " + FormaterAngleDM(1, orbe));
}

}  // namespace

TFormMPArbre::TFormMPArbre(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QStringLiteral("Mi-Points en arbre"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    PanelduBas = new QWidget(this);
    auto* ligne = new QHBoxLayout(PanelduBas);
    ComboBoxHarmonic = new QComboBox(PanelduBas);
    for (int n = 1; n <= 16; ++n) ComboBoxHarmonic->addItem(VersQ(LibelleHarmonique(n)));
    // Item 3 is H4, a dial of 90°.
    ComboBoxHarmonic->setCurrentIndex(3);
    ComboBoxOrbe = new QComboBox(PanelduBas);
    for (int i = 0; i < 24; ++i) {
        // Orbs go up by 5 minutes: item 0 reads 0°05', item 11 makes 60 minutes and reads 1°
        // without minutes, and item 23, chosen below, is 2°.
        const int minutes = (i + 1) * 5;
        ComboBoxOrbe->addItem(minutes % 60 ? QString::fromUtf8("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar('0'))
                                           : QString::fromUtf8("%1°").arg(minutes / 60));
    }
    ComboBoxOrbe->setCurrentIndex(23);
    CheckBoxMPIndirect = new QCheckBox(QStringLiteral("Inclure MP indirects"), PanelduBas);
    Label3 = new QLabel(PanelduBas);
    Label3->setFont(QFont(VersQ(NomPoliceSymboles), 12));
    BitBtnCalculer = new QPushButton(QStringLiteral("Calculer"), PanelduBas);
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer"), PanelduBas);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), PanelduBas);
    ligne->addWidget(new QLabel(QStringLiteral("Harmonique "), PanelduBas));
    ligne->addWidget(ComboBoxHarmonic);
    ligne->addWidget(new QLabel(QStringLiteral("Orbe"), PanelduBas));
    ligne->addWidget(ComboBoxOrbe);
    ligne->addWidget(CheckBoxMPIndirect);
    ligne->addWidget(Label3);
    ligne->addStretch(1);
    for (QPushButton* b : {BitBtnCalculer, BitBtnImprimer, BitBtnFermer}) ligne->addWidget(b);
    racine->addWidget(PanelduBas);
    // Both redraw the trees: a drawing cut short puts back the title, the orb, the picture and
    // the closest midpoint the window showed, with the dial they were drawn for.
    connect(ComboBoxHarmonic, QOverload<int>::of(&QComboBox::activated), this, [this] {
        ProtegerAction([this] {
            ActionEntiere(this, [this] { ComboBoxHarmonicChange(); }, HarmoniqueArbre, OrbeArbre, InclureIndirects);
        });
    });
    connect(BitBtnCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] {
            ActionEntiere(this, [this] { BitBtnCalculerClick(); }, HarmoniqueArbre, OrbeArbre, InclureIndirects);
        });
    });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);

    const QSize client = OccuperBureau(this);
    const int hauteur = client.height() - PanelduBas->sizeHint().height();
    // The image gets its size before the first drawing, which uses the same width and height;
    // later drawings take them back from the widget.
    Image1->SetSize(client.width(), hauteur);
    Image1->setFixedSize(client.width(), hauteur);
    AfficherMiPoints(Image1->Canvas(), client.width(), hauteur);
    show();
}

TFormMPArbre::~TFormMPArbre()
{
}

// Print and screen share this method so that both show the same contacts. It reads the controls
// afresh at each call, and also sets the window title and Label3.
void TFormMPArbre::AfficherMiPoints(TCanvas& c, int W, int H)
{
    HarmoniqueArbre = ComboBoxHarmonic->currentIndex() + 1;
    OrbeArbre = OrbeArbreItem(ComboBoxOrbe->currentIndex());
    InclureIndirects = CheckBoxMPIndirect->isChecked();
    // The dial's span in radians, the unit of the positions: H4 gives a quarter turn, 90°.
    const double S = DeuxPi / HarmoniqueArbre;
    setWindowTitle(VersQ(TitreTheme) + " - " + TitreArbre(S, OrbeArbre).simplified());
    // Points are numbered from 1, so 15 slots hold 14 heads; a larger NbTetesArbre would need a
    // larger array and a third band.
    double l[15] = {};
    for (int p = 1; p <= NbTetesArbre; ++p) l[p] = Positions[p][6];

    int largeur, hauteur, gauche, haut, epaisseurBoite, epaisseurTraits, rayonPoint;
    if (ImpressionArbre) {
        // The width is cut to a multiple of 7 so that the seven columns fill the frame exactly:
        // 0.95 * 1000 = 950 becomes 135 * 7 = 945. On paper the frame is a square, and H plays no
        // part.
        largeur = hauteur = ArrondiArbre(0.95 * W) / 7 * 7;
        gauche = (W - largeur) / 2;
        PolicePage(c, QStringLiteral("Arial"), 11, clBlack, fsBold);
        const int h = c.TextHeight("A");
        EcrireEnTetePage(c, EnTeteDuTheme("  -  " + TypeTheme), gauche, h, h, {.titre = 11, .lignes = 11});
        // The font is chosen again because the header is written in between, and the title is
        // centred by its width in this font.
        PolicePage(c, QStringLiteral("Arial"), 11, clBlack, fsBold);
        const QString titre = TitreArbre(S, OrbeArbre);
        c.TextOut(gauche + (largeur - c.TextWidth(titre)) / 2, 8 * h, titre);
        haut = 10 * h;
        epaisseurBoite = 3, epaisseurTraits = 2, rayonPoint = 14;
    } else {
        c.Brush.Color = 7895295;
        c.Brush.Style = bsSolid;
        c.FillRect(Rect(0, 0, W, H));
        largeur = ArrondiArbre(0.95 * W) / 7 * 7;
        // An even height splits into two equal bands with no pixel left over.
        hauteur = 2 * (ArrondiArbre(0.95 * H) / 2);
        gauche = (W - largeur) / 2;
        haut = (H - hauteur) / 2;
        epaisseurBoite = 1, epaisseurTraits = 1, rayonPoint = 3;
    }
    const int cw = largeur / 7, bande = hauteur / 2;
    c.Pen.Color = clBlack;
    c.Pen.Width = epaisseurBoite;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Rectangle(gauche, haut, gauche + largeur, haut + hauteur);
    c.Pen.Width = epaisseurTraits;
    c.MoveTo(gauche, haut + bande);
    c.LineTo(gauche + largeur, haut + bande);
    for (int i = 1; i < 7; ++i) {
        c.MoveTo(gauche + i * cw, haut);
        c.LineTo(gauche + i * cw, haut + hauteur);
    }
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 10, clBlack);
    const int demiLargeur = c.TextWidth("A") / 2, demiHauteur = c.TextHeight("A") / 2;
    const int bw = ArrondiArbre(2.5 * c.TextWidth("A")), ls = ArrondiArbre(1.3 * c.TextHeight("A"));
    c.Brush.Style = bsClear;
    for (int q = 1; q <= NbTetesArbre; ++q) {
        // Heads 1 to 7 fill the upper band and 8 to 14 the lower: q = 10 gives column 2 of the
        // second band.
        const int col = (q - 1) % 7, haut0 = haut + (q <= 7 ? 0 : bande);
        const int xt = gauche + col * cw + cw / 2;
        PolicePage(c, symboles, 10, clBlack);
        const QString tete(QChar(LettreTete(q)));
        c.TextOut(xt - c.TextWidth(tete) / 2, haut0 + ls - demiHauteur, tete);
        const auto liste = ContactsArbre(l, q, S, OrbeArbre, InclureIndirects);
        // A crowded position (a wide orb on a high harmonic, a stellium) holds more contacts than
        // its band has rows: they go side by side in narrower columns, smaller, rather than on
        // over one another and off the page.
        const int n = static_cast<int>(liste.size());
        // Rows that fit at full size: the first lies 3 ls below the band's top and the last 2 ls
        // above its bottom. With a band of 400 and ls = 20, (400 - 100) / 20 + 1 = 16.
        const double rangees = static_cast<double>(bande - 5 * ls) / ls + 1;
        PolicePage(c, QStringLiteral("Arial"), 7, clBlack);
        // Widths are measured in the font just selected, so each PolicePage must stay ahead of its
        // TextWidth.
        const int largeurDistance = c.TextWidth(QStringLiteral("+00°00'"));
        PolicePage(c, symboles, 8, clBlack);
        const int largeurLettre = c.TextWidth("M");
        // The distance stands left of the trunk, between it and the first letter's dash, so that
        // the trunk runs on whole past every row.
        const int ecartBranche = std::max(bw, largeurDistance / 2 + demiLargeur + largeurLettre / 2 + 2);
        const int ecartGauche = std::max(bw, largeurDistance + 3 + demiLargeur + largeurLettre / 2 + 2);
        // Both sides are counted at the wider left reach, as the trunk stands in the middle of its
        // column.
        const double largeurLigne = 2.0 * ecartGauche + 2 * largeurLettre;
        double echelle = 0;
        int colonnes = 1;
        // Tries k columns and keeps the largest scale that fits both height and width. Take 40
        // contacts, 16 rows, a cell of 250 and lines of 100: one column gives 15 / 39 = 0.38, two
        // give 15 / 19 = 0.79, three give 250 / 300 = 0.83, four give 0.63, so three win with 14,
        // 14 and 12 rows. The loop stops once full size fits.
        for (int k = 1; k <= n; ++k) {
            const int parColonne = (n + k - 1) / k;
            const double e = std::min({1.0, parColonne > 1 ? (rangees - 1) / (parColonne - 1) : 1.0,
                                       cw / (k * largeurLigne)});
            // The small margin keeps the lower number of columns when two scales are equal but for
            // rounding.
            if (e > echelle + 1e-9) echelle = e, colonnes = k;
            if (e >= 1) break;
        }
        // An empty list skips the search and leaves the scale at 0; the lower bounds of 1 here and
        // below keep row count, step and font sizes positive.
        const int parColonne = std::max(1, (n + colonnes - 1) / colonnes);
        const int pas = std::max(1, static_cast<int>(ls * echelle));
        const int taille8 = std::max(1, static_cast<int>(8 * echelle)), taille7 = std::max(1, static_cast<int>(7 * echelle));
        const int branche = static_cast<int>(ecartBranche * echelle), trait = std::max(1, static_cast<int>(demiLargeur * echelle));
        const int brancheGauche = static_cast<int>(ecartGauche * echelle);
        // The dot keeps its full radius down to a scale of two thirds, then shrinks: at 0.5 a
        // radius of 14 becomes 10.
        const int rayon = std::max(1, static_cast<int>(rayonPoint * std::min(1.0, echelle * 1.5)));
        for (int k = 0; k < colonnes; ++k) {
            // Columns stand at the middle of equal shares of the cell: three in 210 pixels lie at
            // 35, 105 and 175. The contact loop repeats this formula and both must agree, or the
            // branches leave their trunks.
            const int xs = colonnes == 1 ? xt : gauche + col * cw + static_cast<int>((k + 0.5) * cw / colonnes);
            const int rangs = std::min(parColonne, n - k * parColonne);
            if (rangs <= 0) break;
            // The first trunk starts under the head and runs down to the position; the others span
            // just their own rows, from the first to the last.
            c.MoveTo(xs, k == 0 ? haut0 + 2 * ls : haut0 + 3 * ls);
            c.LineTo(xs, k == 0 || colonnes == 1 ? haut0 + bande - ls : haut0 + 3 * ls + (rangs - 1) * pas);
        }
        for (int i = 0; i < n; ++i) {
            // Contacts fill one column from top to bottom before the next: with 14 per column,
            // contact 20 is row 6 of column 1.
            const int k = i / parColonne;
            const int xs = colonnes == 1 ? xt : gauche + col * cw + static_cast<int>((k + 0.5) * cw / colonnes);
            const int y = haut0 + 3 * ls + (i % parColonne) * pas;
            const TContactArbre& contact = liste[i];
            // The "*" entry is drawn as a dot on the trunk, with neither letters nor distance. The
            // brush goes back to clear at once so that the letters that follow get no background.
            if (contact.Premiere == "*") {
                c.Brush.Color = clBlack;
                c.Brush.Style = bsSolid;
                c.Ellipse(xs - rayon, y - rayon, xs + rayon + 1, y + rayon + 1);
                c.Brush.Style = bsClear;
                continue;
            }
            PolicePage(c, symboles, taille8, clBlack);
            const QString a = VersQ(contact.Premiere), b = VersQ(contact.Seconde);
            const int h8 = c.TextHeight("A");
            c.TextOut(xs - brancheGauche - c.TextWidth(a) / 2, y - h8 / 2, a);
            c.MoveTo(xs - brancheGauche + c.TextWidth(a) / 2 + 1, y);
            c.LineTo(xs - brancheGauche + c.TextWidth(a) / 2 + 1 + trait, y);
            // An empty Seconde leaves the right side bare, with neither letter nor dash.
            if (!b.isEmpty()) {
                c.TextOut(xs + branche - c.TextWidth(b) / 2, y - h8 / 2, b);
                c.MoveTo(xs + branche - c.TextWidth(b) / 2 - 1 - trait, y);
                c.LineTo(xs + branche - c.TextWidth(b) / 2 - 1, y);
            }
            PolicePage(c, QStringLiteral("Arial"), taille7, clBlack);
            const QString d = VersQ(contact.Distance);
            c.Brush.Color = clWhite;
            c.Brush.Style = bsSolid;
            // The text ends at least 2 pixels left of the trunk, so its white background does not
            // cut the line.
            c.TextOut(xs - std::max(2, trait / 2) - c.TextWidth(d), y - c.TextHeight(d) / 2, d);
            c.Brush.Style = bsClear;
        }
        // The position is reduced to the dial: at H4, 200° is written as 20°. At H1 the span is
        // the whole circle, and the longitude is written with its glyph.
        const double hv = ModuloReel(l[q], S);
        QString position;
        if (HarmoniqueArbre == 1) {
            PolicePage(c, QStringLiteral("Vespra F"), 7, clBlack);
            position = VersQ(FormaterLongitudeGlyphe(hv));
        } else {
            PolicePage(c, QStringLiteral("Arial"), 7, clBlack);
            position = VersQ(FormaterAngleDM(1, hv));
        }
        // The trunk ends on the position, written on the page's white as the distances are.
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.TextOut(xt - c.TextWidth(position) / 2, haut0 + bande - ls - c.TextHeight(position) / 2, position);
        c.Brush.Style = bsClear;
    }
    c.Brush.Style = bsSolid;
    Label3->setText(VersQ(MiPointLePlusProche(l, S, OrbeArbre, InclureIndirects)));
}

void TFormMPArbre::BitBtnCalculerClick()
{
    ImpressionArbre = false;
    AfficherMiPoints(Image1->Canvas(), Image1->width(), Image1->height());
    Image1->update();
}

void TFormMPArbre::ComboBoxHarmonicChange()
{
    // Setting the index from code does not emit activated, and the orb box has no handler, so the
    // trees are drawn once, by the call below.
    ComboBoxOrbe->setCurrentIndex(ItemOrbePourHarmonique(ComboBoxHarmonic->currentIndex() + 1));
    BitBtnCalculerClick();
}

void TFormMPArbre::BitBtnImprimerClick()
{
    // AfficherMiPoints picks the page layout from this flag; sortir lowers it again so that the
    // next drawing in the window takes the screen layout.
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.entrer = [this] { ImpressionArbre = true; },
                                 .sortir = [this] { ImpressionArbre = false; }});
    if (!travail.Confirmee()) return;
    TCanvas& c = Printer().Canvas();
    AfficherMiPoints(c, c.ClipRect().Width(), c.ClipRect().Height());
    travail.Terminer();
}

void TFormMPArbre::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Goes through the button rather than calling BitBtnCalculerClick, so the key gets the
        // same protection and restoring of state as a mouse click.
        BitBtnCalculer->click();
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
