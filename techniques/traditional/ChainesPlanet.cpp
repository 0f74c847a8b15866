/*
 * Builds a graph of which planet rules which from the signs the planets stand in, lays it out as
 * discs in a square and shows it in a window. A restore runs CalculerChaines, DispositionCercle,
 * ArrangerPastilles and AlignerCentrer in that order, since arranging goes by the colours the
 * calculation gave and aligning needs the final centres. A drag moves one entry of Centres and
 * redraws. The discs are kept in DessinChaines, while ImageAffichee lays the arrows on a copy for
 * the screen and the clipboard. Printing does not reuse that picture: it scales Centres to the
 * page and draws discs and arrows afresh.
 */
#include "techniques/traditional/ChainesPlanet.h"
#include "drawing/EnTetePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Dignites.h"
#include "core/GardeTheme.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormChPlanet);


namespace {
constexpr int Milieu = CoteChaines / 2;
constexpr int RayonCercle = 280;  // Round(0.4 × 700)
// Glyph colours by element index (sign mod 4): water blue, fire red, earth brown, air green.
constexpr TColor CouleursGlyphes[4] = {0xFF0000, 0x0000FF, 0x004386, 0x008000};

// Follows the links from a ruler to the planets it rules, depth first in planet order, until it
// comes back to a planet of the path: the path is then a loop of rulers.
bool ChercherCycle(const TStructureChaines& s, int x, std::vector<int>& chemin, std::array<bool, 11>& visite)
{
    // A planet has one ruler at most among the LienMaitre links, so a path can close only on the
    // planet it started from, never on one further along. On success `chemin` therefore holds the
    // loop's members and nothing else.
    for (int q = 1; q <= s.NbPlanetes; ++q) {
        if (s.Liens[x][q] != LienMaitre) continue;
        if (visite[q]) return true;
        chemin.push_back(q);
        visite[q] = true;
        if (ChercherCycle(s, q, chemin, visite)) return true;
        // A branch that ends without closing is undone, so that dead ends leave no trace in the
        // path.
        visite[q] = false;
        chemin.pop_back();
    }
    return false;
}

// Starts a search from each planet in turn, so each member of a loop finds it from its own place
// and colours itself. Planets that merely hang from a loop are not coloured, as no link leads back
// to them. With Sun in Taurus, Venus in Aries and Mars in Leo, Mars rules Venus, Venus the Sun and
// the Sun Mars: the starts 1, 4 and 5 all succeed and the last leaves {5, 4, 1} in Boucle.
void ChercherBoucles(TStructureChaines& s)
{
    s.Boucle.clear();
    for (int p = 1; p <= s.NbPlanetes; ++p) {
        std::vector<int> chemin{p};
        std::array<bool, 11> visite{};
        visite[p] = true;
        if (ChercherCycle(s, p, chemin, visite)) {
            // This hides no earlier colour: a loop member is ruled by a third planet, so it is
            // neither in its own sign nor in reception.
            s.Couleurs[p] = CouleurBoucle;
            s.Boucle = chemin;
        }
    }
}

void DessinerPastille(TCanvas& c, const TStructureChaines& s, QPoint centre, int k, int R)
{
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = s.Couleurs[k];
    c.Ellipse(centre.x() - R, centre.y() - R, centre.x() + R, centre.y() + R);
    PolicePage(c, QStringLiteral("Vespra S"), 16, CouleursGlyphes[s.ElementsPlanetes[k]]);
    // The letter goes over the disc with a clear brush, so that its background does not cover the
    // disc's colour.
    c.Brush.Style = bsClear;
    // Planet k is the letter 64 + k of the symbol font: 1 gives "A", 10 gives "J".
    c.TextOut(centre.x() - c.TextWidth("a") / 2, centre.y() - c.TextHeight("a") / 2, QString(QChar(64 + k)));
}

// The square around a disc, used for hit testing: a press just outside the rim, in a corner of the
// square, still counts.
TRect Carre(QPoint centre, int R) { return Rect(centre.x() - R, centre.y() - R, centre.x() + R, centre.y() + R); }

}  // namespace

const uint8_t MaitresTraditionnels[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};

// Works in two passes, receptions first and simple rulerships next, then looks for loops in the
// finished links. The table must name planets up to `nbPlanetes` only, because the later loops
// stop there: the traditional one never goes beyond 7.
TStructureChaines CalculerChaines(const std::array<int, 11>& signes, int nbPlanetes, const uint8_t* maitres)
{
    const TEtatThemeGarde garde;
    TStructureChaines s;
    s.NbPlanetes = nbPlanetes;
    for (int p = 1; p <= nbPlanetes; ++p) s.Couleurs[p] = CouleurSansDignite;
    // Marks both partners once a reception is found, so that the second one does not record the
    // pair again. With Sun in Aries and Mars in Leo, p = 1 finds r = 5, whose own ruler is 1; both
    // are marked and p = 5 passes.
    std::array<bool, 11> enReception{};
    for (int p = 1; p <= nbPlanetes; ++p) {
        s.ElementsPlanetes[p] = signes[p] % 4;
        const int r = maitres[signes[p]];
        if (r == p) {
            s.Couleurs[p] = CouleurDomicile;
        } else if (maitres[signes[r]] == p && !enReception[p]) {
            enReception[p] = enReception[r] = true;
            s.Liens[p][r] = s.Liens[r][p] = LienReception;
            s.Couleurs[p] = s.Couleurs[r] = CouleurReception;
        }
    }
    for (int p = 1; p <= nbPlanetes; ++p) {
        const int r = maitres[signes[p]];
        // A planet in its own sign gets no link to itself, which leaves the diagonal of Liens at
        // LienAucun. Pairs in reception keep their code, so a ring of two planets never reaches
        // the loop search and a loop has three members or more.
        if (r == p || s.Liens[p][r] == LienReception) continue;
        s.Liens[r][p] = LienMaitre;
        s.Liens[p][r] = LienMaitrise;
    }
    ChercherBoucles(s);
    return s;
}

std::array<QPoint, 11> DispositionCercle(int nbPlanetes)
{
    std::array<QPoint, 11> centres{};
    for (int k = 1; k <= nbPlanetes; ++k) {
        // The offset of 0.15 radian turns the whole circle a little, so that the first disc is not
        // exactly on the horizontal diameter: planet 1 lands at (73, 392).
        const double a = (k - 1) * 2 * Pi / nbPlanetes + Pi + 0.15;
        // The sine is subtracted because y grows downwards on the screen; growing angles then run
        // counter-clockwise.
        centres[k] = QPoint(Milieu + int(Round(RayonCercle * std::cos(a))), Milieu - int(Round(RayonCercle * std::sin(a))));
    }
    return centres;
}

// Goes by the colours CalculerChaines set, so it must run after it and on a fresh structure. Discs
// that match none of the cases keep their place on the circle.
void ArrangerPastilles(TStructureChaines& s, std::array<QPoint, 11>& centres, int R)
{
    for (int p = 1; p <= s.NbPlanetes; ++p) {
        int somme = 0;
        for (int q = 1; q <= s.NbPlanetes; ++q) somme += s.Liens[p][q];
        // A row of Liens that adds up to 3 is a single LienMaitrise: the planet is ruled and rules
        // none. A reception (1) with one ruled planet (2) also makes 3, hence the test of the
        // colour. A loop member has at least 3 + 2 = 5, and a planet in its own sign an even sum.
        if (s.Couleurs[p] != CouleurReception && somme == 3) s.Couleurs[p] = CouleurBoutChaine;
    }
    const int haut = int(Round(0.2 * R));
    int d = 0, g = 0;
    for (int p = 1; p <= s.NbPlanetes; ++p) {
        // Neighbours in the row are one diameter apart and just touch. With R = 20 the discs in
        // their own sign stand at x = 40, 80 and so on, those in reception at 660, 620 and so on.
        if (s.Couleurs[p] == CouleurDomicile) centres[p] = QPoint(++d * int(Round(2.0 * R)), haut);
        if (s.Couleurs[p] == CouleurReception) centres[p] = QPoint(CoteChaines - 2 * ++g * R, haut);
    }
    const int n = static_cast<int>(s.Boucle.size());
    if (n >= 3) {
        // The inner circle has radius 224 less half a disc radius, and its centre is raised by
        // that same half. With R = 20 the first member of the loop stands at (136, 340), the
        // others counter-clockwise.
        const int L = int(Round(0.8 * RayonCercle)), m = int(Round(R / 2.0));
        for (int j = 1; j <= n; ++j) {
            const double b = (j - 1) * 2 * Pi / n + Pi;
            centres[s.Boucle[j - 1]] =
                QPoint(Milieu + int(Round(std::cos(b) * (L - m))), Milieu - m - int(Round(std::sin(b) * (L - m))));
        }
    }
}

// Shifts the whole group first, then snaps the discs one by one in planet order, a lower number
// having first choice of its place. R must not be 0, as the grid step it gives is a divisor.
void AlignerCentrer(std::array<QPoint, 11>& centres, int nbPlanetes, int R)
{
    int minX = 800, minY = 800, maxX = 0, maxY = 0;
    for (int p = 1; p <= nbPlanetes; ++p) {
        minX = std::min(minX, centres[p].x());
        maxX = std::max(maxX, centres[p].x());
        minY = std::min(minY, centres[p].y());
        maxY = std::max(maxY, centres[p].y());
    }
    // The shift that leaves equal margins on both sides: centres from 73 to 573 span 500, so dx =
    // 73 - 100 = -27 and they end at 100 and 600.
    const int dx = minX - (CoteChaines - (maxX - minX)) / 2;
    const int dy = minY - (CoteChaines - (maxY - minY)) / 2;
    const int g = int(Round(3.0 * R / 2));
    auto caler = [g](int c) {
        // With a step of 30, 100 goes down to 90 and 110 up to 120; a coordinate exactly halfway,
        // such as 105, goes down.
        const int u = c % g;
        return u > g / 2.0 ? c + g - u : c - u;
    };
    // Discs side by side (a reception's two) are 2R apart and the grid's step 1.5R: one snapped
    // to the nearest point would lie on its neighbour. It takes the nearest grid point that
    // clears the discs already placed, else stays where the box put it.
    auto libre = [&](int p, QPoint c) {
        // Tests the discs before p only: the later ones still hold their coordinates from before
        // the shift. Discs that just touch, 2R apart, are accepted.
        for (int q = 1; q < p; ++q) {
            const QPoint e = centres[q] - c;
            if (e.x() * e.x() + e.y() * e.y() < 4 * R * R) return false;
        }
        return true;
    };
    for (int p = 1; p <= nbPlanetes; ++p) {
        const QPoint brut(centres[p].x() - dx, centres[p].y() - dy);
        const int x = caler(brut.x()), y = caler(brut.y());
        // The corner of the grid cell at or below the point. The double remainder keeps this true
        // for negative coordinates, which a group wider than the drawing produces: -20 with a step
        // of 30 gives -30, where a plain % would give 0.
        const int bx = brut.x() - ((brut.x() % g) + g) % g, by = brut.y() - ((brut.y() % g) + g) % g;
        QPoint choix = brut;
        double meilleur = -1;
        // With R = 20 and a first disc at (90, 90), a second at (130, 90) would snap to (120, 90),
        // only 30 away. The corner (150, 90) is free and 20 from its place, (120, 120) is free but
        // about 32 away, so it takes (150, 90).
        for (const QPoint c : {QPoint(x, y), QPoint(bx, by), QPoint(bx + g, by), QPoint(bx, by + g), QPoint(bx + g, by + g)}) {
            if (!libre(p, c)) continue;
            const double d = std::hypot(c.x() - brut.x(), c.y() - brut.y());
            // The small margin makes equal distances keep the earlier candidate, whatever the
            // rounding; a negative `meilleur` means that none has been accepted yet.
            if (meilleur < 0 || d < meilleur - 1e-9) {
                meilleur = d;
                choix = c;
            }
        }
        centres[p] = choix;
    }
}

void PointsDeContact(QPoint a, QPoint b, int rayon, QPoint& surA, QPoint& surB)
{
    double dx = b.x() - a.x();
    // Keeps the slope finite for discs one above the other: the angle comes out as a quarter turn.
    // For (100, 100) and (100, 200) with radius 20 the points are (100, 120) and (100, 180).
    if (dx == 0) dx = 1e-10;
    double theta = std::atan((a.y() - b.y()) / dx);
    // The arctangent covers only the right half of the circle; half a turn is added when b lies to
    // the left of a.
    if (dx < 0) theta += Pi;
    surA = QPoint(a.x() + int(Round(rayon * std::cos(theta))), a.y() - int(Round(rayon * std::sin(theta))));
    surB = QPoint(b.x() + int(Round(rayon * std::cos(theta + Pi))), b.y() - int(Round(rayon * std::sin(theta + Pi))));
}

void TracerFleche(TCanvas& c, QPoint debut, QPoint fin, bool deuxTetes, TColor couleur, int w)
{
    // Discs that just touch share one contact point. Without this return, the direction below
    // would be divided by a length of zero.
    if (debut == fin) return;
    c.Pen.Style = psSolid;
    c.Pen.Color = couleur;
    c.Pen.Width = w;
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleur;
    Ligne(c, debut, fin);
    // The heads are outlined with a thin pen, so that a wide one does not swell them or push the
    // tip into the disc.
    c.Pen.Width = 1;
    const double longueur = std::hypot(double(fin.x() - debut.x()), double(fin.y() - debut.y()));
    const double ux = (fin.x() - debut.x()) / longueur, uy = (fin.y() - debut.y()) / longueur;
    // The head's length and half its width follow the pen: 15 and 8 for the screen's width of 2,
    // 45 and 24 for the printer's 6.
    const double base = double(Round(7.5 * w)), demi = double(Round(8.0 * w / 2));
    auto tete = [&](QPoint pointe, double sx, double sy) {
        // The head's base lies `base` behind the tip, and its two corners are set off at right
        // angles to the direction.
        const double bx = pointe.x() - sx * base, by = pointe.y() - sy * base;
        c.Polygon({pointe, QPoint(int(Round(bx - sy * demi)), int(Round(by + sx * demi))),
                   QPoint(int(Round(bx + sy * demi)), int(Round(by - sx * demi)))});
    };
    tete(fin, ux, uy);
    if (deuxTetes) tete(debut, -ux, -uy);
}

void DessinerLiens(TCanvas& c, const TStructureChaines& s, const std::array<QPoint, 11>& centres, int rayon,
                   TColor couleur, int largeur)
{
    // Links are kept both ways, so half of the table is enough and each pair gets one arrow. When
    // the code read says that j rules i, the ends are exchanged to keep the head on the ruled
    // planet.
    for (int i = 1; i <= s.NbPlanetes; ++i)
        for (int j = i; j <= s.NbPlanetes; ++j) {
            const uint8_t lien = s.Liens[i][j];
            if (lien == LienAucun) continue;
            QPoint a, b;
            PointsDeContact(centres[i], centres[j], rayon, a, b);
            if (lien == LienReception) TracerFleche(c, a, b, true, couleur, largeur);
            else if (lien == LienMaitre) TracerFleche(c, a, b, false, couleur, largeur);
            else TracerFleche(c, b, a, false, couleur, largeur);
        }
}

// --- The window ---------------------------------------------------------------------------------

class TPaintBoxChaines : public QWidget {
public:
    // The widget keeps no state of its own: it paints the form's picture and passes the mouse on
    // in its own coordinates, which are those of Centres. Mouse tracking stays at Qt's default, so
    // moves arrive only while a button is held.
    TPaintBoxChaines(TFormChPlanet* f, QWidget* parent) : QWidget(parent), fenetre(f)
    {
        setFixedSize(CoteChaines, CoteChaines);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, fenetre->ImageAffichee());
    }
    void mousePressEvent(QMouseEvent* e) override { fenetre->PresserSouris(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { fenetre->DeplacerSouris(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { fenetre->RelacherSouris(e->position().toPoint()); }

private:
    TFormChPlanet* fenetre;
};

TFormChPlanet::TFormChPlanet(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt deletes the window when it closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // The signs are read once, all ten of them, so that both planet counts can be laid out later
    // without going back to the chart.
    for (int p = 1; p <= 10; ++p) Signes[p] = SigneDeLongitude(Positions[p][6]);
    setWindowTitle(QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Chaînes planétaires"));

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    PaintBox1 = new TPaintBoxChaines(this, this);
    // The drawing keeps its size; on a desktop lower than it, it scrolls.
    const int hauteur = std::min(CoteChaines, ClientBureau(this).height());
    auto* defil = new QScrollArea(this);
    defil->setFrameShape(QFrame::NoFrame);
    defil->setWidget(PaintBox1);
    // The vertical bar takes its width from the view. Without this room it would cover part of the
    // drawing and bring up a horizontal bar as well.
    const int barre = hauteur < CoteChaines ? defil->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    defil->setFixedSize(CoteChaines + barre, hauteur);
    racine->addWidget(defil, 0, Qt::AlignTop);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);

    auto* groupe = new QGroupBox(QString::fromUtf8("  Nombre de planètes    "), this);
    auto* lignesGroupe = new QVBoxLayout(groupe);
    RadioGroupNombre = new QButtonGroup(this);
    const char* const choix[2] = {"7 (personnel)", "10 (collectif)"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(choix[i]), groupe);
        // The ids 0 and 1 are what BtnRestaurerClick reads to choose the planet count and its
        // table of rulers.
        RadioGroupNombre->addButton(b, i);
        lignesGroupe->addWidget(b);
    }
    RadioGroupNombre->button(0)->setChecked(true);
    panneau->addWidget(groupe);
    // Another count makes another graph, so the layout is built again and the places of dragged
    // discs are lost.
    connect(RadioGroupNombre, &QButtonGroup::idClicked, this, [this](int) { ProtegerAction([&] { BtnRestaurerClick(); }); });

    auto* consigne = new QLabel(QString::fromUtf8(
        "Déplacez les pastilles en maintenant le bouton de la souris enfoncé.\n"
        "Cliquez sur \"Restaurer\" pour les remettre à leurs places de départ."), this);
    consigne->setWordWrap(true);
    panneau->addWidget(consigne);
    BtnRestaurer = new QPushButton("Restaurer", this);
    ButtonCentrer = new QPushButton("Aligner et centrer le graphe", this);
    ButtonImprimer = new QPushButton("Imprimer", this);
    CheckCouleurs = new QCheckBox("Impression couleurs", this);
    CheckCouleurs->setChecked(true);
    ButtonFermer = new QPushButton("Fermer", this);
    // ButtonFermer is not in this list: it is added last, under the stretch, to stand at the
    // bottom of the panel.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnRestaurer, ButtonCentrer, ButtonImprimer, CheckCouleurs})
        panneau->addWidget(w);
    connect(BtnRestaurer, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnRestaurerClick(); }); });
    connect(ButtonCentrer, &QPushButton::clicked, this, [this] { ProtegerAction([&] { ButtonCentrerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(ButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    // The legend: the disc colours, then the glyph colours.
    auto* legende = new QGroupBox(this);
    auto* lignesLegende = new QVBoxLayout(legende);
    const std::pair<TColor, const char*> disques[5] = {{CouleurDomicile, "domicile"},
                                                       {CouleurReception, "réception mutuelle"},
                                                       {CouleurBoucle, "boucle "},
                                                       {CouleurBoutChaine, "bout de chaîne"},
                                                       {CouleurSansDignite, "sans dignité"}};
    for (const auto& [couleur, texte] : disques) {
        auto* l = new QLabel(QString::fromUtf8(texte), legende);
        // A label does not paint its background by default; without this the palette's colour
        // would not show.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(RgbDeTColor(couleur)));
        l->setPalette(pal);
        lignesLegende->addWidget(l);
    }
    lignesLegende->addWidget(new QLabel(QString::fromUtf8("Couleur des symboles planétaires\nen fonction du signe occupé : "), legende));
    auto* liste = new QListWidget(legende);
    liste->addItems({QString::fromUtf8("Feu    : rouge"), QString::fromUtf8("Terre  : brun"),
                     QString::fromUtf8("Air      : vert"), QString::fromUtf8("Eau    : bleu")});
    // Just high enough for the four rows, with the frame on both sides and two spare pixels.
    liste->setMaximumHeight(liste->sizeHintForRow(0) * 4 + 2 * liste->frameWidth() + 2);
    lignesLegende->addWidget(liste);
    panneau->addWidget(legende);
    panneau->addStretch();
    panneau->addWidget(ButtonFermer);

    // A one-pixel canvas serves only to measure the font. The disc radius is the full height of a
    // glyph, which leaves room around it, and it must be known before the first layout below.
    TCanvasImage mesure(1, 1);
    PolicePage(mesure, QStringLiteral("Vespra S"), 16);
    RayonPastille = mesure.TextHeight("A");
    FondChaines = QImage(CoteChaines, CoteChaines, QImage::Format_RGB32);
    DessinChaines = FondChaines;
    FondChaines.fill(Qt::white);
    DessinChaines.fill(Qt::white);
    BtnRestaurerClick();
    setFixedHeight(hauteur);
    show();
}

TFormChPlanet::~TFormChPlanet()
{
    ReinitialiserCrayonImprimante();
}

void TFormChPlanet::BtnRestaurerClick()
{
    const bool dix = RadioGroupNombre->checkedId() == 1;
    // The structure is computed anew because ArrangerPastilles changes its colours. Count and
    // table go together: seven planets take the traditional rulers, ten the modern ones.
    Structure = CalculerChaines(Signes, dix ? 10 : 7, dix ? MaitresModernes : MaitresTraditionnels);
    Centres = DispositionCercle(Structure.NbPlanetes);
    ArrangerPastilles(Structure, Centres, RayonPastille);
    ButtonCentrerClick();
}

void TFormChPlanet::ButtonCentrerClick()
{
    AlignerCentrer(Centres, Structure.NbPlanetes, RayonPastille);
    // Forgets a disc still held, so that a later move cannot carry it off its aligned place.
    PastilleChoisie = 0;
    RedessinerPastilles(0);
}

void TFormChPlanet::RedessinerPastilles(int k)
{
    // Starting from the blank background wipes the discs from their former places.
    DessinChaines = FondChaines;
    TCanvasImage c(&DessinChaines);
    for (int p = 1; p <= Structure.NbPlanetes; ++p)
        if (p != k) DessinerPastille(c, Structure, Centres[p], p, RayonPastille);
    // The disc being dragged is drawn last, so that it passes over the others.
    if (k != 0) DessinerPastille(c, Structure, Centres[k], k, RayonPastille);
    PaintBox1->update();
}

QImage TFormChPlanet::ImageAffichee() const
{
    // The arrows go on a copy, so DessinChaines keeps the discs alone and repeated painting never
    // piles arrows up.
    QImage image = DessinChaines;
    TCanvasImage c(&image);
    DessinerLiens(c, Structure, Centres, RayonPastille, 0x0000FF, 2);
    return image;
}

void TFormChPlanet::PresserSouris(QPoint p)
{
    PastilleChoisie = 0;
    // Where two squares overlap, the lower planet number is taken, whichever disc is drawn on top.
    for (int k = 1; k <= Structure.NbPlanetes; ++k) {
        const TRect r = Carre(Centres[k], RayonPastille);
        if (p.x() >= r.Left && p.x() <= r.Right && p.y() >= r.Top && p.y() <= r.Bottom) {
            PastilleChoisie = k;
            break;
        }
    }
}

void TFormChPlanet::DeplacerSouris(QPoint p)
{
    if (PastilleChoisie == 0) return;
    // The centre jumps to the pointer wherever the disc was gripped, and no grid applies until the
    // graph is aligned again.
    Centres[PastilleChoisie] = p;
    RedessinerPastilles(PastilleChoisie);
}

void TFormChPlanet::RelacherSouris(QPoint p)
{
    // The last position is applied before the disc is let go, as DeplacerSouris does nothing once
    // PastilleChoisie is 0. A simple click therefore also centres the disc on the pointer.
    DeplacerSouris(p);
    PastilleChoisie = 0;
}

void TFormChPlanet::ButtonImprimerClick()
{
    const bool couleurs = CheckCouleurs->isChecked();
    // A disabled widget gets no mouse events, so the discs cannot be dragged while the page is
    // drawn from Centres. The guard's destructor enables it again even when printing ends with an
    // exception.
    PaintBox1->setEnabled(false);
    struct Reactiver {
        QWidget* w;
        ~Reactiver() { w->setEnabled(true); }
    } garde{PaintBox1};
    ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
        ReinitialiserCrayonImprimante();
        TCanvas& c = imprimante.Canvas();
        const int largeur = imprimante.PageWidth();
        PolicePage(c, QStringLiteral("Arial"), 12);
        c.Brush.Style = bsClear;
        // One spaced line of the 12-point text, the unit for the page's margins, heading and
        // frame.
        const int h = int(Round(1.3 * c.TextHeight("a")));
        EcrireEnTetePage(c, EnTeteDuTheme(), 2 * h, 2 * h, h, {.titre = 12, .lignes = 12});
        PolicePage(c, QStringLiteral("Arial"), 12, 0, fsBold);
        const QString titre = QString::fromUtf8("Chaînes planétaires   ");
        c.TextOut(largeur - h - c.TextWidth(titre), 2 * h, titre);
        PolicePage(c, QStringLiteral("Arial"), 12);

        // The screen's layout at the scale of the paper's discs, within the page's width: drawn at
        // half the page's width with discs of the paper's 16-point glyph, the discs were half as
        // large again as the layout made room for, stood on one another, and an arrow ran
        // through both glyphs.
        PolicePage(c, QStringLiteral("Vespra S"), 16);
        const int hauteurGlyphe = c.TextHeight("A");
        // The smaller of two scales: the one giving a disc the radius of a printed glyph's height,
        // and the one fitting the drawing in the width less four lines. For a glyph of 100, a
        // screen radius of 20 and h = 60, a width of 3040 gives min(5, 4) = 4.
        const double s = std::min(double(hauteurGlyphe) / std::max(1, RayonPastille),
                                  (largeur - 4.0 * h) / CoteChaines);
        const int R = int(Round(RayonPastille * s));
        // The glyph shrinks with its disc: with R = 80 for a glyph of 100, 12.8 is cut to 12
        // points, so rounding never makes it too large for the disc.
        const int taille = std::max(1, int(16.0 * R / hauteurGlyphe));
        const int cote = int(Round(CoteChaines * s));
        const int x0 = largeur / 2 - cote / 2, y0 = 6 * h;
        c.Pen.Color = 0;
        c.Pen.Width = 4;
        c.Rectangle(h, h, largeur - h, cote + 6 * h);
        c.Pen.Width = 2;
        PolicePage(c, QStringLiteral("Arial"), 8);
        const QString banniere = QString::fromUtf8(BanniereProduit);
        c.TextOut(largeur - h - c.TextWidth("xxx") - c.TextWidth(banniere), cote + 6 * h - 2 * c.TextHeight(banniere),
                  banniere);

        // The scaled centres are a separate copy; the window's own layout is left as it is.
        std::array<QPoint, 11> centres{};
        for (int p = 1; p <= Structure.NbPlanetes; ++p)
            centres[p] = QPoint(int(Round(Centres[p].x() * s)) + x0, int(Round(Centres[p].y() * s)) + y0);
        for (int p = 1; p <= Structure.NbPlanetes; ++p) {
            c.Pen.Width = 2;
            c.Pen.Color = 0;
            c.Brush.Style = bsSolid;
            // Without colour the discs are white, and glyphs and arrows black.
            c.Brush.Color = couleurs ? Structure.Couleurs[p] : 0xFFFFFF;
            c.Ellipse(centres[p].x() - R, centres[p].y() - R, centres[p].x() + R, centres[p].y() + R);
            PolicePage(c, QStringLiteral("Vespra S"), taille,
                       couleurs ? CouleursGlyphes[Structure.ElementsPlanetes[p]] : 0);
            c.Brush.Style = bsClear;
            const QString lettre(QChar(64 + p));
            c.TextOut(centres[p].x() - c.TextWidth(lettre) / 2, centres[p].y() - c.TextHeight(lettre) / 2, lettre);
        }
        DessinerLiens(c, Structure, centres, R, couleurs ? 0x0000FF : 0x000000, 6);
    });
}

void TFormChPlanet::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Chaines Planetaires.htm")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        // Copies the picture as the window shows it, with the arrows and the discs where they were
        // dragged.
        QImage image = ImageAffichee();
        TCanvasImage c(&image);
        CopierCercle(c, Milieu, Milieu, Milieu);
        return;
    }
    QWidget::keyPressEvent(e);
}
