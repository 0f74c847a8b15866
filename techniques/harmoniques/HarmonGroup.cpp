/*
 * Offers three printed pages built from the natal chart: a table of harmonic positions, a grid of
 * aspects by harmonic, and a sheet of six harmonic wheels. The button reads the radio choice, and
 * each choice passes its drawing method to ImprimerPage, which handles the print dialog and gives
 * the page size. The drawings read the chart from globals such as Positions, where column 6 is
 * multiplied by the harmonic. The wheels also write column 7 and briefly narrow the set of
 * displayed points, so that step must restore what it changed.
 */
#include "HarmonGroup.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "drawing/TexteCentre.h"

// Column order of the printed table, which is not numeric. Column j takes entry j - 1 for both its
// heading and its cells, so the two stay in step.
const int HarmoniquesTableau[12] = {1, 2, 4, 8, 12, 3, 6, 9, 5, 10, 7, 11};

namespace {

// The glyphs of one ring spread for the size they are printed at: a glyph with its retrograde
// mark clears its neighbours, and so does a label beside a label.
void EtalerAnneau(TCanvas& c, float* angles, uint8_t* points, uint8_t n, double rayonGlyphe, double rayonEtiquette)
{
    // Text is measured in the current font, so each font must be set before its own widths are
    // taken. The function leaves Arial 5 selected; callers choose their font again before writing.
    PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
    const double glyphe = c.TextWidth(CarAnsi('W') + QStringLiteral("@")) + 2;
    PolicePage(c, QStringLiteral("Arial"), 5, clBlack);
    const double etiquette = std::hypot(c.TextWidth(QStringLiteral("00°")), c.TextHeight(QStringLiteral("0"))) + 2;
    // A width divided by a radius is the angle it covers in radians. The largest need wins, with a
    // floor of 7°: a glyph of 22 units, margin included, at radius 110 needs 0.2 rad, about 11.5°,
    // so the floor gives way. At radius 220 it needs 5.7° and the floor holds.
    const float ecart = static_cast<float>(std::max({7 * DegVersRad, glyphe / rayonGlyphe, etiquette / rayonEtiquette}));
    EtalerAngles(angles, points, n, ecart);
}

// Prints one page through `dessin` when the print dialog is confirmed.
template <typename F>
void ImprimerPage(QWidget* parent, F&& dessin)
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(parent, parent->windowTitle(), poPortrait);
    // Refusing the dialog returns before anything is drawn; the drawing function is not called at
    // all.
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    ReinitialiserCrayonImprimante();
    // The drawing receives the size of the canvas's clip rectangle and derives its whole layout
    // from it, so the pages use no fixed dimensions.
    dessin(c, page.Width(), page.Height());
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

// The text of the table's cell for a natal longitude (radians) in harmonic h: "20g26".
std::string CelluleTableauHarmonique(double longitude, int h) { return FormaterLongitudeGlyphe(NormaliserAngle(h * longitude)); }

// The aspect glyph code (186 + k) of a pair in harmonic h with a 2° orb, in single precision;
// 0 when none.
int AspectAnamorphose(double l1, double l2, int h)
{
    // Both longitudes are multiplied before they are compared, so a natal separation of 50°
    // becomes 150° in harmonic 3, matches l = 7 and returns 193.
    const float a = static_cast<float>(NormaliserAngle(h * l1)), b = static_cast<float>(NormaliserAngle(h * l2));
    float d = static_cast<float>(NormaliserAngle(a - b));
    if (d > static_cast<float>(Pi)) d = static_cast<float>(2 * Pi) - d;
    const float orbe = static_cast<float>(2 * DegVersRad);
    // Neighbouring aspects are at least 15° apart and the orb is 2°, so no more than one can
    // match. As codes start at 186, a result of 0 can serve as "none" and the caller tests it
    // directly.
    for (int l = 0; l <= 8; ++l) {
        static const double angles[9] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
        if (std::fabs(d - static_cast<float>(angles[l] * DegVersRad)) <= orbe) return 186 + l;
    }
    return 0;
}

}  // namespace

// The extra harmonic is added just when it is the sixth: five ticks plus "Autre" give six, while
// six ticks plus "Autre" ignore the extra one. Other totals return an empty list, which the caller
// treats as a refusal.
std::vector<int> HarmoniquesDesRoues(const std::vector<int>& coches, bool autre, int supplementaire)
{
    std::vector<int> liste = coches;
    if (liste.size() == 5 && autre) liste.push_back(supplementaire);
    if (liste.size() != 6) return {};
    return liste;
}

TFormGroupHarmon::TFormGroupHarmon(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(QStringLiteral("Harmoniques par groupe"));
    setStyleSheet(QStringLiteral("background: #A6CAF0;"));
    auto* racine = new QVBoxLayout(this);
    auto* types = new QGroupBox(this);
    auto* lt = new QGridLayout(types);
    // Button1Click tests these by position: 0 is the table, 2 the anamorphoses, and what remains
    // the wheels. Reordering the names means changing it as well.
    const char* const noms[3] = {"Tableau", "Thèmes harmoniques", "Anamorphoses"};
    for (int i = 0; i < 3; ++i) {
        Choix[i] = new QRadioButton(QString::fromUtf8(noms[i]), types);
        lt->addWidget(Choix[i], i / 2, i % 2);
    }
    Choix[0]->setChecked(true);
    racine->addWidget(types);
    racine->addWidget(new QLabel(QString::fromUtf8("Thèmes harmoniques"), this));
    auto* groupe = new QGroupBox(QStringLiteral("   Choix des harmoniques   "), this);
    groupe->setStyleSheet(QStringLiteral("background: aqua;"));
    auto* lg = new QGridLayout(groupe);
    const int tags[11] = {2, 4, 8, 12, 3, 6, 9, 5, 10, 7, 11};
    for (int i = 0; i < 11; ++i) {
        CheckBoxes[i] = new QCheckBox(QString::number(tags[i]), groupe);
        CheckBoxes[i]->setProperty("Tag", tags[i]);
        // Six boxes start ticked, exactly the number the wheels require, so that page can be
        // printed without touching the choices.
        CheckBoxes[i]->setChecked(tags[i] == 2 || tags[i] == 4 || tags[i] == 8 || tags[i] == 3 || tags[i] == 6 ||
                                  tags[i] == 9);
        lg->addWidget(CheckBoxes[i], i / 4, i % 4);
    }
    // This box sits at index 11, outside the 0 to 10 that RouesHarmoniques collects; its tag of 0
    // is therefore not taken for a harmonic. Its harmonic comes from the spin box.
    CheckBoxes[11] = new QCheckBox(QStringLiteral("Autre"), groupe);
    CheckBoxes[11]->setProperty("Tag", 0);
    lg->addWidget(CheckBoxes[11], 3, 0);
    lg->addWidget(new QLabel(QString::fromUtf8("Harmonique supplémentaire :"), groupe), 3, 1, 1, 2);
    SpinEdit1 = new QSpinBox(groupe);
    // The range starts above 12, the highest ticked harmonic, so the extra one cannot duplicate a
    // box. Its upper end keeps the number within the two digits written at the centre of a wheel.
    SpinEdit1->setRange(13, 96);
    SpinEdit1->setValue(13);
    lg->addWidget(SpinEdit1, 3, 3);
    lg->addWidget(new QLabel(QString::fromUtf8("Cochez « Autre » et entrez ici\nla valeur de l'harmonique supplémentaire"),
                             groupe),
                  4, 0, 1, 4);
    racine->addWidget(groupe);
    Button1 = new QPushButton(QString::fromUtf8("Lancer le calcul et l'impression"), this);
    racine->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button1Click(); }); });
    // The size is fixed once the widgets are in the layout, and before the move, which centres the
    // window by its own rectangle.
    setFixedSize(sizeHint());
    move(ZoneBureau().center() - rect().center());
    show();
}

TFormGroupHarmon::~TFormGroupHarmon()
{
}

void TFormGroupHarmon::keyPressEvent(QKeyEvent* e)
{
    if (!ToucheAideOuFermeture(*this, e, "Harmoniques.htm")) QWidget::keyPressEvent(e);
}

void TFormGroupHarmon::Button1Click()
{
    if (Choix[0]->isChecked()) Tableau();
    else if (Choix[2]->isChecked()) Anamorphoses();
    else RouesHarmoniques();
}

void TFormGroupHarmon::Tableau()
{
    ImprimerPage(this, [this](TCanvas& c, int W, int H) { DessinerTableau(c, W, H); });
}

void TFormGroupHarmon::Anamorphoses()
{
    ImprimerPage(this, [this](TCanvas& c, int W, int H) { DessinerAnamorphoses(c, W, H); });
}

void TFormGroupHarmon::RouesHarmoniques()
{
    // Harmonics are collected in the order of the boxes, which sets the order of the wheels: the
    // initial ticks give 2, 4, 8, 3, 6, 9, with the extra one last.
    std::vector<int> coches;
    for (int i = 0; i < 11; ++i)
        if (CheckBoxes[i]->isChecked()) coches.push_back(CheckBoxes[i]->property("Tag").toInt());
    const std::vector<int> six = HarmoniquesDesRoues(coches, CheckBoxes[11]->isChecked(), SpinEdit1->value());
    if (six.empty()) {
        AfficherMessage(TypeMessage::Information, "Le nombre d'harmoniques choisis doit être égal à 6");
        return;
    }
    // The kept array is indexed from 1, like the wheel number k in DessinerRoues, while the list
    // starts at 0.
    for (int k = 1; k <= 6; ++k) HarmoniquesChoisis[k] = six[k - 1];
    ImprimerPage(this, [this](TCanvas& c, int W, int H) { DessinerRoues(c, W, H); });
}

void TFormGroupHarmon::DessinerTableau(TCanvas& c, int PW, int PH)
{
    // The grid takes 90% of the width for 13 columns, one of labels and twelve of harmonics. With
    // PW = 1300, cw is 90 and x0 is 650 - 585 = 65, which centres it.
    const double cw = 0.9 * PW / 13;
    const int x0 = Arrondi(PW / 2 - 6.5 * cw);
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int h = c.TextHeight("A");
    EcrireEnTetePage(c, EnTeteDuTheme(" / Natal"), x0, h, h, {.titreGras = false});
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    const QString titre = QStringLiteral("Tableau des groupes d'harmoniques");
    c.TextOut(Arrondi(x0 + 6.5 * cw - c.TextWidth(titre) / 2.0), 6 * h, titre);
    const int y0 = Arrondi(0.05 * PH + 5 * h);
    PolicePage(c, VersQ(NomPoliceSymboles), 12, clBlack);
    // The row height comes from the symbol font just selected, so the font must be set first.
    // There are 16 rows: one heading and 15 points.
    const int rh = 2 * c.TextHeight("a");
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    const int largeur = Arrondi(13 * cw), hauteur = 16 * rh;
    for (int i = 0; i <= 16; ++i) {
        // The outer frame and the line under the headings are drawn thicker; the column loop does
        // the same for the label column.
        c.Pen.Width = (i == 0 || i == 1 || i == 16) ? 2 : 1;
        Ligne(c, x0, y0 + i * rh, x0 + largeur, y0 + i * rh);
    }
    for (int j = 0; j <= 13; ++j) {
        c.Pen.Width = (j == 0 || j == 1 || j == 13) ? 2 : 1;
        Ligne(c, Arrondi(x0 + j * cw), y0, Arrondi(x0 + j * cw), y0 + hauteur);
    }
    for (int p = 1; p <= 15; ++p)
        TexteCentre(c, QPoint(Arrondi(x0 + cw / 2), y0 + p * rh + rh / 2), CarAnsi(static_cast<char>('A' + p - 1)));
    PolicePage(c, QStringLiteral("Arial"), 12, clBlack);
    for (int j = 1; j <= 12; ++j)
        TexteCentre(c, QPoint(Arrondi(x0 + (j + 0.5) * cw), y0 + rh / 2), "H" + QString::number(HarmoniquesTableau[j - 1]));
    // The smaller symbol font is chosen for the cells. A longitude of 100° in column H4 becomes
    // 400°, brought back to 40° before it is formatted.
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    for (int p = 1; p <= 15; ++p)
        for (int j = 1; j <= 12; ++j)
            TexteCentre(c, QPoint(Arrondi(x0 + (j + 0.5) * cw), y0 + p * rh + rh / 2),
                        VersQ(CelluleTableauHarmonique(Positions[p][6], HarmoniquesTableau[j - 1])));
}

void TFormGroupHarmon::DessinerAnamorphoses(TCanvas& c, int PW, int PH)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
    const int rh = Arrondi(1.4 * c.TextHeight("A"));
    const int m = Arrondi(0.05 * PW), t = Arrondi(0.1 * PH);
    // Fourteen columns hold the pair label and 13 harmonics; 46 rows hold the headings and the 45
    // pairs of ten points.
    const double cw = 0.9 * PW / 14;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(m, t, Arrondi(m + 14 * cw), t + 46 * rh);
    c.Pen.Width = 1;
    for (int i = 1; i < 46; ++i) Ligne(c, m, t + i * rh, Arrondi(m + 14 * cw), t + i * rh);
    for (int j = 1; j < 14; ++j) Ligne(c, Arrondi(m + j * cw), t, Arrondi(m + j * cw), t + 46 * rh);
    // The row counter lives outside both loops and advances with k, so it runs on from one first
    // point to the next: A/B is row 1, A/J row 9, B/C row 10 and I/J row 45.
    int ligne = 1;
    for (int j = 1; j <= 9; ++j)
        for (int k = j + 1; k <= 10; ++k, ++ligne) {
            const int y = t + ligne * rh + rh / 2;
            TexteCentre(c, QPoint(Arrondi(m + cw / 2), y),
                        CarAnsi(static_cast<char>('A' + j - 1)) + "/" + CarAnsi(static_cast<char>('A' + k - 1)));
            // The thirteenth column stands for harmonic 16, not 13. The heading loop below repeats
            // the same choice and must agree with it.
            for (int i = 1; i <= 13; ++i)
                if (const int g = AspectAnamorphose(Positions[j][6], Positions[k][6], i <= 12 ? i : 16))
                    TexteCentre(c, QPoint(Arrondi(m + (i + 0.5) * cw), y), CarAnsi(static_cast<char>(g)));
        }
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    for (int i = 1; i <= 13; ++i)
        TexteCentre(c, QPoint(Arrondi(m + (i + 0.5) * cw), t + rh / 2), "H" + QString::number(i <= 12 ? i : 16));
    const int h = Arrondi(1.1 * c.TextHeight("A"));
    EcrireEnTetePage(c, EnTeteDuTheme(), m, t - 5 * h, h);
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    const QString titre = QString::fromUtf8("Anamorphoses (Orbe = 2°)");
    c.TextOut(PW / 2 - c.TextWidth(titre) / 2, t - h, titre);
}

void TFormGroupHarmon::DessinerRoues(TCanvas& c, int PW, int PH)
{
    // The width is two thirds of the height, so two columns and three rows give square cells of
    // side A / 2: with PH = 3000, fh is 2880, A is 1920 and a cell measures 960.
    const double fh = 0.96 * PH, A = 2 * fh / 3;
    const int B = Arrondi((PW - A) / 2), D = Arrondi((PH - fh) / 2 + 0.02 * fh);
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(B, D, Arrondi(B + A), Arrondi(D + fh));
    c.Pen.Width = 1;
    Ligne(c, B, Arrondi(D + fh / 3), Arrondi(B + A), Arrondi(D + fh / 3));
    Ligne(c, B, Arrondi(D + 2 * fh / 3), Arrondi(B + A), Arrondi(D + 2 * fh / 3));
    Ligne(c, Arrondi(B + A / 2), D, Arrondi(B + A / 2), Arrondi(D + fh));
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    c.TextOut(B, D - c.TextHeight("A") - 4, VersQ(TitreTheme + "  : Harmoniques pour le " + LigneDateHeure));

    const bool maisons = SystemeMaisons != 0;
    // S is added to longitudes before plotting. With orientation 'o' and houses, subtracting the
    // Ascendant puts it at angle Pi; 'd' uses no rotation, and the other cases turn the wheel by
    // Pi alone.
    float S = (Orientation == 'o' && maisons) ? static_cast<float>(Pi - Positions[11][1]) : static_cast<float>(Pi);
    if (Orientation == 'd') S = 0;
    // Radii are fractions of A. Half a cell is 0.25, so the outermost label ring, at 0.239, is
    // centred inside its cell.
    auto rayon = [A](double f) { return f * A; };
    for (int k = 1; k <= 6; ++k) {
        const int H = HarmoniquesChoisis[k];
        // Wheels 1 to 3 go down the left column and 4 to 6 down the right. For k = 5 the row index
        // is 1, so Y falls at D + fh / 2, the middle row.
        const int X = Arrondi(k <= 3 ? B + A / 4 : B + A / 2 + A / 4);
        const int Y = Arrondi(D + fh * (2 * ((k - 1) % 3) + 1) / 6);
        auto pt = [&](double f, double angle) { return PointRoue(X, Y, rayon(f), S + angle); };
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
        for (double f : {0.111, 0.183}) c.Ellipse(Arrondi(X - rayon(f)), Arrondi(Y - rayon(f)), Arrondi(X + rayon(f)), Arrondi(Y + rayon(f)));
        for (int s = 0; s < 12; ++s) LigneRadiale(c, X, Y, rayon(0.0835), rayon(0.111), S + s * 30 * DegVersRad);
        c.Brush.Style = bsSolid;
        // The filled white disc is drawn after the sector lines and gives the hub its outline. The
        // brush must be cleared again before the text and rings that follow.
        c.Brush.Color = clWhite;
        c.Ellipse(Arrondi(X - rayon(0.0835)), Arrondi(Y - rayon(0.0835)), Arrondi(X + rayon(0.0835)), Arrondi(Y + rayon(0.0835)));
        PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
        c.Brush.Style = bsClear;
        // Glyphs sit midway between the two circles and 15° into their sector, so they fall at its
        // centre.
        for (int s = 0; s < 12; ++s) TexteCentre(c, pt((0.0835 + 0.111) / 2, s * 30 * DegVersRad + 15 * DegVersRad), CarAnsi(static_cast<char>('a' + s)));
        // Natal ring: the chart's glyphs, spread again for this small wheel on a copy of the
        // chart's set.
        float anglesNatals[NbPoints + 1] = {};
        uint8_t pointsNatals[NbPoints + 1] = {};
        std::copy(AnglesGlyphes, AnglesGlyphes + NbPointsAffiches + 1, anglesNatals);
        std::copy(PointsGlyphes, PointsGlyphes + NbPointsAffiches + 1, pointsNatals);
        EtalerAnneau(c, anglesNatals, pointsNatals, NbPointsAffiches, rayon(0.147), rayon(0.17));
        // l is the true longitude and g the spread angle: the glyph and its label are placed at g,
        // but the degrees written come from l. For l = 100° the label reads the 10° within the
        // sign. The glyph must be measured before the font changes to that of the label.
        auto etiquette = [&](double rayonGlyphe, double rayonMin, double l, double g, const QString& lettre) {
            PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
            const QSize tailleGlyphe(c.TextWidth(lettre), c.TextHeight(lettre));
            TexteCentre(c, pt(rayonGlyphe, g), lettre);
            PolicePage(c, QStringLiteral("Arial"), 5, clBlack);
            const QString degres = VersQ(FormaterDegreSeul(Modulo30Rad(l) / DegVersRad));
            // The label goes at the ring's usual radius or further out if the glyph's size demands
            // it, so a tall glyph does not run into its degrees.
            const double r = std::max(rayon(rayonMin), RayonApresGlyphe(rayon(rayonGlyphe), S + g, tailleGlyphe,
                                                                  QSize(c.TextWidth(degres), c.TextHeight(degres))));
            TexteCentre(c, PointRoue(X, Y, r, S + g), degres);
        };
        for (int i = 1; i <= NbPointsAffiches; ++i) {
            const int p = pointsNatals[i];
            const double l = Positions[p][1], g = anglesNatals[i];
            // The line leaves the ring at the true longitude, then bends towards the spread angle,
            // so a displaced glyph still shows where its point lies.
            c.Polyline({pt(0.111, l), pt(0.125, l), pt(0.135, g)});
            etiquette(0.147, 0.17, l, g, CarAnsi(GlyphePoint[p]) + (Positions[p][3] < 0 ? QStringLiteral("@") : QString()));
        }
        // Harmonic ring: points 1 to 19 multiplied by H (points above 19 stay out of it), in
        // column 7, spread on their own.
        for (int p = 1; p <= 19; ++p) Positions[p][7] = NormaliserAngle(H * Positions[p][6]);
        // The spreading call works on the displayed set, so points from 20 up are taken out for
        // its duration. Both globals are then put back: the next wheel's natal ring copies and
        // loops over NbPointsAffiches entries.
        const uint8_t sauves = NbPointsAffiches;
        TEnsembleOctets affiches = PointsAffiches;
        for (int p = 20; p < 256; ++p) PointsAffiches.reset(p);
        const int nb = EtalerAstresTheme2(7, SeparationGlyphes(7));
        PointsAffiches = affiches;
        NbPointsAffiches = sauves;
        EtalerAnneau(c, AnglesGlyphesExt, PointsGlyphesExt, static_cast<uint8_t>(nb), rayon(0.22), rayon(0.239));
        for (int i = 1; i <= nb; ++i) {
            const int p = PointsGlyphesExt[i];
            const double l = Positions[p][7], g = AnglesGlyphesExt[i];
            // Same pointer as on the natal ring, now starting from the 0.183 circle. The
            // retrograde mark still comes from natal column 3, as a harmonic has no motion of its
            // own here.
            c.Pen.Color = clBlack;
            c.Polyline({pt(0.183, l), pt(0.19, l), pt(0.205, g)});
            etiquette(0.22, 0.239, l, g, CarAnsi(GlyphePoint[p]) + (Positions[p][3] < 0 ? QStringLiteral("@") : QString()));
        }
        // Houses and angles, only for a chart with houses: the natal intermediate cusps as small
        // triangles on the sign ring (not for the Antique system, whose cusps are the signs'), the
        // four natal angles, and the harmonic Ascendant and MC without their opposite points.
        if (maisons) {
            c.Pen.Color = clBlack;
            c.Pen.Width = 1;
            c.Brush.Color = clBlack;
            c.Brush.Style = bsSolid;
            if (SystemeMaisons != 4)
                for (int k : {2, 3, 5, 6, 8, 9, 11, 12})
                    c.Polygon({pt(0.111, Cuspides[k]), pt(1.06 * 0.111, Cuspides[k] + 2 * DegVersRad),
                               pt(1.06 * 0.111, Cuspides[k] - 2 * DegVersRad)});
            const int mm = Arrondi(0.06 * 0.135 * A);
            const double asc = Positions[11][1], mc = Positions[12][1];
            const int pointe = Arrondi(rayon(0.95 * 0.147));
            DessinerFlechesAscendant(c, X, Y, pointe, S + asc);
            DessinerMarquesMilieuDuCiel(c, X, Y, pointe, mm, S + mc);
            // The Ascendant and MC lines stop short of the tip radius, leaving room for the marks
            // drawn there. Their opposite ends get a plain line, found by adding Pi.
            LigneRadiale(c, X, Y, 0.95 * pointe, rayon(0.111), S + asc);
            LigneRadiale(c, X, Y, 0.92 * pointe, rayon(0.111), S + asc + Pi);
            LigneRadiale(c, X, Y, pointe - mm, rayon(0.111), S + mc);
            LigneRadiale(c, X, Y, pointe - mm, rayon(0.111), S + mc + Pi);
            // Multiplying an angle by H does not keep opposite points opposite: with H = 2, both
            // ends of an axis land on the same longitude. The harmonic Ascendant and MC are
            // therefore computed directly.
            const double ascH = NormaliserAngle(H * Positions[11][6]), mcH = NormaliserAngle(H * Positions[12][6]);
            const double pointeH = 0.97 * 0.22;
            // The four points make a notched arrowhead: tip at pointeH, wings 3° to either side at
            // 92% of it, and a notch at 95%, where the line drawn next begins.
            c.Polygon({pt(pointeH, ascH), pt(0.92 * pointeH, ascH - 3 * DegVersRad), pt(0.95 * pointeH, ascH),
                       pt(0.92 * pointeH, ascH + 3 * DegVersRad)});
            LigneRadiale(c, X, Y, rayon(0.95 * pointeH), rayon(0.183), S + ascH);
            // The centre is set back by the mark's radius mm so that its outer edge reaches
            // pointeH. The ends a and b lie a quarter turn to either side, so the chord passes
            // through the centre and cuts a half disc.
            const QPoint C = PointRoue(X, Y, rayon(pointeH) - mm, S + mcH);
            const QPoint a = PointRoue(C.x(), C.y(), mm, S + mcH - Pi / 2), b = PointRoue(C.x(), C.y(), mm, S + mcH + Pi / 2);
            c.Chord(C.x() - mm, C.y() - mm, C.x() + mm, C.y() + mm, a.x(), a.y(), b.x(), b.y());
            LigneRadiale(c, X, Y, rayon(pointeH) - mm, rayon(0.183), S + mcH);
            PolicePage(c, QStringLiteral("Arial"), 5, clBlack);
            // The brush was solid black for the arrows and triangles; it is cleared before the
            // degrees are written.
            c.Brush.Style = bsClear;
            // Natal angles are labelled just outside the 0.111 circle and harmonic ones just
            // outside 0.183, in both cases 2.5% further out.
            const double degres[4][2] = {{0.111, asc}, {0.111, mc}, {0.183, ascH}, {0.183, mcH}};
            for (const auto& [base, l] : degres)
                TexteCentre(c, pt(1.025 * base, l), VersQ(FormaterDegreSeul(Modulo30Rad(l) / DegVersRad)));
        }
        PolicePage(c, QStringLiteral("Arial"), 12, clBlack);
        // Set again here because the block above runs just for charts with houses, and this text
        // must not depend on it.
        c.Brush.Style = bsClear;
        TexteCentre(c, QPoint(X, Y), "H" + QString::number(H).left(2));
    }
}

VESPRA_FENETRE(TFormGroupHarmon);
