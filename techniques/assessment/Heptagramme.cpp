/*
 * Draws the chart's heptagrams on a canvas and runs the window that shows them, with the same
 * drawing functions serving screen and paper through an impression flag. The window turns global
 * planet positions into places and three identities held in Carte, and the drawing code only reads
 * them. A figure is built from vertices: a planet's place plus the figure's rotation gives the
 * vertex SommetHepta converts to pixels. Two images share the area under the menu, one for the
 * card and one for the last repolarisation page, and clicks switch between them. The page's cycle
 * and list must be stored before it is drawn, because resizing redraws it from them.
 */
#include "techniques/assessment/Heptagramme.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"


namespace {

const char* const FichierIntensite = "Intensite.def";
// Planets in joining order for the Saturnian figure. Planet 1 is repeated at the end to close the
// line, and planet 7 is absent because it stays unjoined.
constexpr int ChaineSaturnienne[7] = {1, 6, 3, 4, 2, 5, 1};

// Red goes in the low byte and blue in the third, so Rgb(255, 0, 0) is 0x0000FF.
TColor Rgb(int r, int v, int b) { return TColor(r) | (TColor(v) << 8) | (TColor(b) << 16); }

// The height is measured on "A" rather than on the text, so strings with different glyphs sit on
// the same line for the same cy.
void TexteCentreHepta(TCanvas& c, int cx, int cy, const QString& t)
{
    c.TextOut(cx - c.TextWidth(t) / 2, cy - c.TextHeight(QStringLiteral("A")) / 2, t);
}

void EnteteHepta(TCanvas& c, int PW, bool centre, const std::string& titre, int& lh)
{
    PolicePage(c, QStringLiteral("Arial"), 10);
    lh = int(Round(1.1 * c.TextHeight(QStringLiteral("A"))));
    const int gauche = 5 * c.TextWidth(QStringLiteral("a"));
    // Widths are measured when the line is written, with the font then selected, so the bold title
    // is centred on its bold width.
    auto ligne = [&](int n, const std::string& t) {
        const QString q = QString::fromStdString(t);
        c.TextOut(centre ? PW / 2 - c.TextWidth(q) / 2 : gauche, n * lh, q);
    };
    ligne(2, TitreTheme);
    ligne(3, LigneDateHeure);
    ligne(4, FicheCourante.Ville);
    ligne(5, CoordonneesTexte);
    PolicePage(c, QStringLiteral("Arial"), 10, 0, fsBold);
    ligne(6, titre);
}

// The gradient of a plan: the channels its colour darkens.
void DegradePlan(TCanvas& c, const TFigureHepta& f, float pas)
{
    // A step of 0 leaves a channel at its base over the whole disc, while the other channels fall
    // towards the rim. Here only green falls, which turns the rim magenta. A colour that matches
    // none of the three plans draws nothing.
    if (f.Couleur == CouleurPhysiologique) DessinerDegrade(c, f.cx, f.cy, f.PlumeLignes, f.R, 0, pas, 0, 255, 255, 255);
    else if (f.Couleur == CouleurPsychique) DessinerDegrade(c, f.cx, f.cy, f.PlumeLignes, f.R, pas, 0, 0, 236, 255, 255);
    else if (f.Couleur == CouleurPhysique) DessinerDegrade(c, f.cx, f.cy, f.PlumeLignes, f.R, pas, 0, pas, 255, 255, 240);
}

// Writes the seven planet symbols around a figure. Places are 1-based and vertices 0-based, hence
// the - 1; decalage turns the whole ring and may push the vertex past 6, which SommetHepta
// accepts.
void LettresPlanetes(TCanvas& c, int cx, int cy, int r, const std::array<int, 8>& places, int decalage)
{
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 13);
    // A clear brush keeps the text from painting a box over the circle or gradient behind it.
    c.Brush.Style = bsClear;
    for (int p = 1; p <= 7; ++p) {
        // Planet 1 is written as the letter A and planet 7 as G, and the symbol font turns them
        // into signs.
        const QPoint s = SommetHepta(cx, cy, r, places[p] + decalage - 1);
        TexteCentreHepta(c, s.x(), s.y(), QString(QChar('A' + p - 1)));
    }
}

}  // namespace

QPoint SommetHepta(int cx, int cy, int r, int k)
{
    // For k = 3 the angle is 6 Pi / 7 + 23 Pi / 14 = 5 Pi / 2, which is straight up. The angle is
    // periodic, so k = 10 gives the same point as k = 3 and callers need not reduce k modulo 7.
    const double theta = k * 2 * Pi / 7 + 23 * Pi / 14;
    // The sine is subtracted because canvas y grows downwards.
    return QPoint(cx + int(Round(r * std::cos(theta))), cy - int(Round(r * std::sin(theta))));
}

void DessinerDegrade(TCanvas& c, int cx, int cy, int plume, int R, float pasR, float pasV, float pasB, int baseR,
                     int baseV, int baseB)
{
    // A ground the figure's number is written on, so filled discs from the rim inwards, each a
    // pixel wider than its ring, with no outline: rings of a pen 2 wide drawn outwards gave the
    // same colours but were strokes, every one of them through the number.
    const int largeur = c.Pen.Width;
    // Style and width are saved because callers go on drawing lines with this pen. The brush is
    // not restored: it is left clear, and the pen colour black.
    const TPenStyle trait = c.Pen.Style;
    c.Pen.Style = psClear;
    c.Brush.Style = bsSolid;
    // The largest disc must come first, since each smaller one covers the middle of the one before
    // and leaves only its rim visible. Starting at R - plume keeps the fill inside the circle's
    // stroke. If plume reaches R, nothing is drawn.
    for (int o = R - plume; o >= 1; --o) {
        // The clamp stops a strong step from going below zero: with base 255 and step 2, radius
        // 100 gives 55 and radius 150 gives 0 instead of -45.
        auto canal = [o](int base, float pas) { return std::clamp(base - int(Round(o * pas)), 0, 255); };
        c.Brush.Color = Rgb(canal(baseR, pasR), canal(baseV, pasV), canal(baseB, pasB));
        c.Ellipse(cx - o - 1, cy - o - 1, cx + o + 1, cy + o + 1);
    }
    c.Brush.Style = bsClear;
    c.Pen.Style = trait;
    c.Pen.Width = largeur;
    c.Pen.Color = 0;
}

// Paints from back to front: the gradient would cover the lines and the number if it came after
// them. The circle takes the pen width set by the caller, and the pen is left at PlumeLignes.
void DessinerHeptagramme(TCanvas& c, const TFigureHepta& f, float pas, bool couleurs)
{
    c.Brush.Style = bsClear;
    DessinerRond(c, f.cx, f.cy, f.R, 0);
    if (couleurs) DegradePlan(c, f, pas);
    LettresPlanetes(c, f.cx, f.cy, f.R1, f.Places, f.Rotation);
    c.Pen.Color = 0;
    c.Pen.Width = f.PlumeLignes;
    std::vector<QPoint> ligne;
    // Ordre[k] is a planet, Places gives that planet's place, and the rotation turns the place
    // into a vertex. A planet in place 5 with rotation 3 lands on vertex 7, the same point as
    // vertex 0.
    for (int k = 1; k <= 7; ++k) ligne.push_back(SommetHepta(f.cx, f.cy, f.R, f.Places[f.Ordre[k]] + f.Rotation - 1));
    // Polyline does not close a figure by itself, so the first point is added again as the eighth.
    ligne.push_back(ligne.front());
    c.Polyline(ligne);
    PolicePage(c, QStringLiteral("Arial"), 10);
    if (!f.Legende.empty()) {
        const QString l = QString::fromStdString(f.Legende);
        c.TextOut(f.cx - c.TextWidth(l) / 2, f.cy + int(Round(0.9 * f.R2)), l);
    }
    TexteCentreHepta(c, f.cx, f.cy, QString::fromStdString(f.Numero));
}

void DessinerCarteIdentite(TCanvas& c, const TCarteHepta& carte, int intensite, bool impression, int W, int H,
                           bool couleurs)
{
    // Centres are fractions of W and H, so the card keeps its arrangement at any image or page
    // size.
    struct TCentre {
        double x, y;
    };
    TCentre centres[4];
    int R;
    if (impression) {
        centres[0] = {0.25, 0.277}, centres[1] = {0.25, 0.55}, centres[2] = {0.75, 0.277}, centres[3] = {0.75, 0.55};
        // On paper the radius follows the width, and on screen the height: an image 800 high gives
        // round(110.4) = 110.
        R = int(Round(0.08 * W));
    } else {
        // The image may still hold the previous drawing, so it is painted white first. A printed
        // page is not filled.
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        c.FillRect(Rect(0, 0, W, H));
        centres[0] = {0.25, 0.24}, centres[1] = {0.25, 0.66}, centres[2] = {0.75, 0.24}, centres[3] = {0.75, 0.66};
        R = int(Round(0.138 * H));
    }
    // R1 is the ring of planet symbols, and R2 the distance used for captions, wider on paper.
    const int R1 = int(Round((impression ? 1.25 : 1.15) * R)), R2 = int(Round((impression ? 1.75 : 1.4) * R));
    auto cx = [&](int k) { return int(Round(centres[k].x * W)); };
    auto cy = [&](int k) { return int(Round(centres[k].y * H)); };
    const int plume = impression ? 8 : 2, plumeLignes = impression ? 6 : 2;

    c.Pen.Color = 0;
    c.Pen.Width = plume;
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    DessinerRond(c, cx(3), cy(3), R, 0);
    c.Brush.Style = bsClear;
    // Dividing by R makes the darkening at the rim independent of the figure's size. With
    // intensity 50 and R = 110 the step is 1.0, so radius 108 takes 108 off a channel. At
    // intensity 0 the rim still loses about 60 levels.
    const float pas = float(intensite + 60) / float(R);

    // k serves at once as the cycle's value, the index of its identity and the index of its
    // centre. Centre 3 is kept for the Saturnian figure.
    for (int k = 0; k < 3; ++k) {
        const TIdentiteHepta& id = carte.Identites[k];
        const TPlanHepta plan = DeterminerPlan(id.NumeroHepta);
        TFigureHepta f;
        f.cx = cx(k), f.cy = cy(k), f.R = R, f.R1 = R1, f.R2 = R2;
        f.Places = carte.Places;
        f.Ordre = CycleHepta(TCycleHepta(k));
        // The rotation found when the code was identified turns the drawing into the position that
        // matches the catalogued heptagram.
        f.Rotation = id.RotationHepta;
        f.Couleur = CouleurPlan(plan);
        f.Legende = NomPlan(plan);
        f.Numero = std::to_string(id.NumeroHepta);
        f.PlumeLignes = plumeLignes;
        DessinerHeptagramme(c, f, pas, couleurs);
    }
    // Equal steps on the three channels give a neutral grey, softened by 1.2 against the coloured
    // figures. It comes before the symbols and the chain so that they stay on top.
    if (couleurs) DessinerDegrade(c, cx(3), cy(3), c.Pen.Width, R, pas / 1.2f, pas / 1.2f, pas / 1.2f, 255, 255, 255);

    PolicePage(c, QStringLiteral("Arial"), 10);
    const char* const legendes[4] = {"Classique", "Cinétique", "Musical", "Saturnien"};
    for (int k = 0; k < 4; ++k) {
        const QString t = QString::fromUtf8(legendes[k]);
        c.TextOut(cx(k) - c.TextWidth(t) / 2, cy(k) - R2, t);
    }

    // Saturn at the top of its own figure; the other six joined, Saturn left alone.
    const int s = carte.Places[7];
    // The turn is chosen so that planet 7 lands on vertex 3, the top, while staying within 0 to 6.
    // Place 2 gives h = 2 and vertex 3; place 6 gives h = 5 and vertex 10, which is the same
    // point.
    const int h = s > 4 ? 11 - s : 4 - s;
    LettresPlanetes(c, cx(3), cy(3), R1, carte.Places, h);
    c.Pen.Color = 0;
    c.Pen.Width = plume;
    std::vector<QPoint> chaine;
    for (int p : ChaineSaturnienne) chaine.push_back(SommetHepta(cx(3), cy(3), R, carte.Places[p] + h - 1));
    c.Polyline(chaine);

    if (impression) {
        int lh;
        EnteteHepta(c, W, true, "Carte d'identité heptagrammique", lh);
    }
    // Both page functions put the pen back to 1, so their wide strokes do not carry over to the
    // next drawing on this canvas.
    c.Pen.Width = 1;
}

std::string TitreRepolarisation(TCycleHepta cycle, int numero)
{
    static const char* const majuscules[3] = {"CLASSIQUE", "CINÉTIQUE", "MUSICAL"};
    return std::string("Repolarisation de l'heptagramme ") + majuscules[int(cycle)] + " n° " + std::to_string(numero);
}

// Lays the results out in a grid, left to right and then down. On screen the caller must have
// cleared the image, as nothing here fills the background.
void DessinerRepolarisations(TCanvas& c, const TCarteHepta& carte, TCycleHepta cycle,
                             const std::vector<TRepolarisation>& liste, int intensite, bool impression, int W, int H,
                             bool couleurs)
{
    const TIdentiteHepta& id = carte.Identites[int(cycle)];
    const std::string titre = TitreRepolarisation(cycle, id.NumeroHepta);
    int P;
    std::vector<double> colonnes;
    std::vector<int> rangees;
    if (impression) {
        P = int(Round(0.07857 * W));
        // Paper has 3 columns and 4 rows, the screen 4 columns and 3 rows, so both hold 12
        // figures.
        colonnes = {0.167, 0.5, 0.833};
        for (double f : {0.286, 0.488, 0.691, 0.892}) rangees.push_back(int(Round(f * H)));
    } else {
        P = int(Round(0.06 * W));
        colonnes = {0.125, 0.375, 0.625, 0.875};
        // Screen rows are multiples of the radius, itself taken from the width, so the figures
        // keep their spacing whatever the image height. A width of 1000 gives P = 60 and rows at
        // 102, 288 and 480.
        for (double f : {1.7, 4.8, 8.0}) rangees.push_back(int(Round(f * P)));
        PolicePage(c, QStringLiteral("Arial"), 10);
        c.Brush.Style = bsClear;
        const QString t = QString::fromStdString(titre);
        c.TextOut(W / 2 - c.TextWidth(t) / 2, c.TextHeight(QStringLiteral("A")) / 2, t);
    }
    const int R1 = int(Round(1.25 * P)), R2 = int(Round(1.4 * P));
    const int plumeCercle = impression ? 10 : 2, plumeLignes = impression ? 8 : 2;
    const float pas = float(intensite + 80) / float(P);

    const size_t places = colonnes.size() * rangees.size();
    // The second condition stops at the last cell, which keeps the index into rangees in range
    // when the list is longer than the grid.
    for (size_t k = 0; k < liste.size() && k < places; ++k) {
        const TRepolarisation& r = liste[k];
        const TPlanHepta plan = DeterminerPlan(r.Cible);
        // The remainder picks the column and the quotient the row: k = 5 on screen is column 1,
        // row 1, and on paper column 2, row 1.
        const int x = int(Round(colonnes[k % colonnes.size()] * W)), y = rangees[k / colonnes.size()];
        c.Pen.Color = 0;
        c.Pen.Width = plumeCercle;
        c.Brush.Style = bsClear;
        DessinerRond(c, x, y, P, 0);
        if (couleurs) {
            TFigureHepta f;
            // DegradePlan reads only these fields. The circle's pen is passed as PlumeLignes so
            // that the fill stops inside the ring.
            f.cx = x, f.cy = y, f.R = P, f.Couleur = CouleurPlan(plan), f.PlumeLignes = plumeCercle;
            DegradePlan(c, f, pas);
        }
        PolicePage(c, QStringLiteral("Arial"), 9);
        TexteCentreHepta(c, x, y, QString::fromStdString(r.Etiquette));
        PolicePage(c, QStringLiteral("Arial"), 7, 0, fsItalic);
        const QString legende = QString::fromUtf8(NomPlan(plan));
        c.TextOut(x - c.TextWidth(legende) / 2, y + R2, legende);
        LettresPlanetes(c, x, y, R1, r.Places, r.Rotation);
        c.Pen.Color = 0;
        c.Pen.Width = plumeLignes;
        std::vector<QPoint> ligne;
        // One expression serves both methods: one changes Places and keeps the cycle's order, the
        // other keeps Places and swaps two entries of Ordre.
        for (int q = 1; q <= 7; ++q) ligne.push_back(SommetHepta(x, y, P, r.Places[r.Ordre[q]] + r.Rotation - 1));
        ligne.push_back(ligne.front());
        c.Polyline(ligne);
    }

    if (impression) {
        int lh;
        EnteteHepta(c, W, false, titre, lh);
        const TPlanHepta plan = DeterminerPlan(id.NumeroHepta);
        // The chart's own heptagram goes at the top right, above the grid, for comparison. Legende
        // is left empty so that DessinerHeptagramme writes no caption; the plan's name follows
        // below in small italics like those of the grid.
        TFigureHepta f;
        f.cx = int(Round(0.833 * W)), f.cy = int(Round(0.101 * H)), f.R = P, f.R1 = R1, f.R2 = R2;
        f.Places = carte.Places;
        f.Ordre = CycleHepta(cycle);
        f.Rotation = id.RotationHepta;
        f.Couleur = CouleurPlan(plan);
        f.Numero = std::to_string(id.NumeroHepta);
        f.PlumeLignes = plumeLignes;
        c.Pen.Width = plumeCercle;
        DessinerHeptagramme(c, f, pas, couleurs);
        PolicePage(c, QStringLiteral("Arial"), 7, 0, fsItalic);
        const QString legende = QString::fromUtf8(NomPlan(plan));
        c.TextOut(f.cx - c.TextWidth(legende) / 2, f.cy + R2, legende);
        PolicePage(c, QStringLiteral("Arial"), 10);
        const int wa = c.TextWidth(QStringLiteral("a"));
        // With three columns, the tenth result is the first to need the fourth row, at 0.892 of
        // the height. Up to nine, the frame closes at 0.782, just below the third row.
        const int bas = liste.size() >= 10 ? H - lh : int(Round(0.782 * H));
        c.Pen.Color = 0;
        c.Pen.Width = 6;
        c.Brush.Style = bsClear;
        c.Rectangle(2 * wa, lh, W - 2 * wa, bas);
    }
    c.Pen.Width = 1;
}

// An empty file counts as 0. A fractional value is truncated and then clamped, so 37.8 gives 37
// and 250 gives 100. On failure the argument is left as it was.
bool LireIntensite(int& intensite)
{
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier(FichierIntensite), lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    const double v = lignes.empty() ? 0 : TexteVersReel(Trim(lignes[0]));
    intensite = std::clamp(int(Trunc(v)), 0, 100);
    return true;
}

// Writes the value as the file's single line, which LireIntensite reads back. A failure is shown
// to the user before false is returned.
bool EcrireIntensite(int intensite)
{
    std::string erreur;
    if (EcrireFichierTexte(CheminFichier(FichierIntensite), {std::to_string(intensite)}, &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

// --- The window ---------------------------------------------------------------------------------

namespace {

// Registers the window's factory while the program's statics are initialised. The intensity is
// read first only as a test: if the file cannot be read, the user has seen the message and no
// window is made. The constructor then reads the value for itself.
const bool enregistrementHepta = EnregistrerFenetre("TFormHepta", [](QWidget* proprietaire) -> QWidget* {
    int intensite = 0;
    if (!LireIntensite(intensite)) return nullptr;
    return new TFormHepta(proprietaire);
});

// Button ids are the items' positions from 0, and Button3Click relies on them: it casts the first
// group's id straight to TCycleHepta, so reordering the items changes their meaning. The group
// belongs to the box and is destroyed with it.
QButtonGroup* GroupeRadio(QWidget* parent, QVBoxLayout* colonne, const QString& titre,
                          std::initializer_list<const char*> items, int choisi)
{
    auto* boite = new QGroupBox(titre, parent);
    auto* l = new QVBoxLayout(boite);
    auto* groupe = new QButtonGroup(boite);
    int k = 0;
    for (const char* t : items) {
        auto* b = new QRadioButton(QString::fromUtf8(t), boite);
        groupe->addButton(b, k);
        b->setChecked(k == choisi);
        l->addWidget(b);
        ++k;
    }
    colonne->addWidget(boite);
    return groupe;
}

}  // namespace

TFormHepta::TFormHepta(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing deletes the window, so it must be created with new, as the factory does.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the scroll bar is built, which takes its starting value from it. If the
    // read fails, the member keeps its default of 0.
    LireIntensite(IntensiteCouleurs);
    setWindowTitle(QString::fromStdString(TitreTheme));

    Barre = new QMenuBar(this);
    connect(Barre->addAction("Imprimer"), &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Barre->addAction(QString::fromUtf8("Intensité des couleurs")), &QAction::triggered, this,
            [this] { Intensitdescouleurs1Click(); });
    connect(Barre->addAction("Repolarisations"), &QAction::triggered, this, [this] { ProtegerAction([&] { Imprimerrepolaristaions1Click(); }); });
    connect(Barre->addAction("Fermer"), &QAction::triggered, this, &QWidget::close);

    Image1 = new TImage(this);
    Image1->OnClick = [this] { Image1Click(); };
    Image1->OnResize = [this] { DessinerCarte(); };
    Image2 = new TImage(this);
    Image2->OnClick = [this] { Image2Click(); };
    // The handler may run before any page exists; DessinerPageRepolarisation checks for that
    // itself.
    Image2->OnResize = [this] { DessinerPageRepolarisation(); };
    Image2->hide();

    PanelIntensite = new QFrame(this);
    PanelIntensite->setFrameShape(QFrame::Panel);
    PanelIntensite->setAutoFillBackground(true);
    {
        auto* l = new QVBoxLayout(PanelIntensite);
        l->addWidget(new QLabel(QString::fromUtf8("Intensité des couleurs"), PanelIntensite), 0, Qt::AlignHCenter);
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(new QLabel("Faible", PanelIntensite));
        ScrollBar1 = new QScrollBar(Qt::Horizontal, PanelIntensite);
        // The same bounds as the clamp in LireIntensite, so a stored value can always be shown.
        ScrollBar1->setRange(0, 100);
        ScrollBar1->setValue(IntensiteCouleurs);
        ScrollBar1->setMinimumWidth(200);
        ligne->addWidget(ScrollBar1);
        ligne->addWidget(new QLabel("Forte", PanelIntensite));
        l->addLayout(ligne);
        auto* ok = new QPushButton("Ok", PanelIntensite);
        connect(ok, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button1Click(); }); });
        l->addWidget(ok, 0, Qt::AlignHCenter);
    }
    PanelIntensite->hide();

    PanelRepolarisation = new QFrame(this);
    PanelRepolarisation->setFrameShape(QFrame::Panel);
    PanelRepolarisation->setAutoFillBackground(true);
    {
        auto* l = new QVBoxLayout(PanelRepolarisation);
        RadioGroupCycle = GroupeRadio(PanelRepolarisation, l, "", {"Classique", "Cinétique", "Musical"}, 0);
        RadioGroupMethode = GroupeRadio(PanelRepolarisation, l, "   Méthode  ", {"Dom Néroman", "J. Berthon"}, 1);
        RadioGroupVers = GroupeRadio(PanelRepolarisation, l, " Vers  ", {"Ecran", "Imprimante"}, 0);
        auto* boutons = new QHBoxLayout;
        auto* ok = new QPushButton("Ok", PanelRepolarisation);
        auto* annuler = new QPushButton("Annuler", PanelRepolarisation);
        connect(ok, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button3Click(); }); });
        connect(annuler, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button4Click(); }); });
        boutons->addWidget(ok);
        boutons->addWidget(annuler);
        l->addLayout(boutons);
    }
    PanelRepolarisation->hide();

    // Needs Image1 to exist, since it ends by drawing the card. If the image has no size yet, that
    // drawing is skipped and the resize handler does it later.
    CalculerHeptagrammes();
    PlacerDansBureau(this, ZoneBureau());
    show();
}

TFormHepta::~TFormHepta()
{
}

// Fills Carte from the global positions. The places must come first, because each cycle's code is
// read from them and each identity from its code.
void TFormHepta::CalculerHeptagrammes()
{
    std::array<double, 8> longitudes{};
    for (int p = 1; p <= 7; ++p) longitudes[p] = Positions[p][6];
    Carte.Places = RangsPlanetesHepta(longitudes);
    for (int k = 0; k < 3; ++k) Carte.Identites[k] = IdentifierHeptagramme(CodeCycle(Carte.Places, TCycleHepta(k)));
    DessinerCarte();
}

void TFormHepta::DessinerCarte()
{
    // There is nothing to draw on in an empty image, and the radius would come out as 0 and be
    // divided by.
    if (Image1->width() <= 0 || Image1->height() <= 0) return;
    DessinerCarteIdentite(Image1->Canvas(), Carte, IntensiteCouleurs, false, Image1->width(), Image1->height(), true);
    Image1->update();
}

void TFormHepta::Imprimer1Click()
{
    // Reuses the card drawing with the printer's canvas and page size; the gradients depend on the
    // print colour setting, whereas the screen always has them.
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& imprimante) {
        DessinerCarteIdentite(imprimante.Canvas(), Carte, IntensiteCouleurs, true, imprimante.PageWidth(),
                              imprimante.PageHeight(), ImpressionCouleur);
    });
}

void TFormHepta::Intensitdescouleurs1Click()
{
    PanelIntensite->adjustSize();
    // The panel is not in a layout, so it is sized to its content and then centred just under the
    // menu bar.
    PanelIntensite->move((width() - PanelIntensite->width()) / 2, Barre->height());
    PanelIntensite->show();
    // The images are siblings of the panel, so it is raised to stay in front of them.
    PanelIntensite->raise();
}

void TFormHepta::Imprimerrepolaristaions1Click()
{
    PanelRepolarisation->adjustSize();
    PanelRepolarisation->move((width() - PanelRepolarisation->width()) / 2,
                              (height() - PanelRepolarisation->height()) / 2);
    PanelRepolarisation->show();
    PanelRepolarisation->raise();
}

void TFormHepta::Button1Click()
{
    PanelIntensite->hide();
    IntensiteCouleurs = ScrollBar1->value();
    // The new intensity applies to this window even when it cannot be saved; the user then only
    // sees the message.
    EcrireIntensite(IntensiteCouleurs);
    DessinerCarte();
}

void TFormHepta::Button3Click()
{
    const TCycleHepta cycle = TCycleHepta(RadioGroupCycle->checkedId());
    const TIdentiteHepta& id = Carte.Identites[int(cycle)];
    // Numbers up to 24 are the polarised heptagrams, for which Repolarisations returns an empty
    // list. The panel stays open so that another cycle can be chosen.
    if (id.NumeroHepta <= 24) {
        static const char* const noms[3] = {" classique ", " cinétique ", " musical "};
        AfficherMessage(TypeMessage::Avertissement,
                        std::string("L'heptagramme") + noms[int(cycle)] + "est déjà polarisé");
        return;
    }
    PanelRepolarisation->hide();
    const TMethodeRepolarisation methode =
        RadioGroupMethode->checkedId() == 0 ? TMethodeRepolarisation::Neroman : TMethodeRepolarisation::Berthon;
    const std::vector<TRepolarisation> liste =
        Repolarisations(methode, cycle, id, CodeCycle(Carte.Places, cycle), Carte.Places);
    if (RadioGroupVers->checkedId() == 1) {
        // The callback captures the local list and cycle by reference, so it has to run before
        // this method returns.
        ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
            DessinerRepolarisations(imprimante.Canvas(), Carte, cycle, liste, IntensiteCouleurs, true,
                                    imprimante.PageWidth(), imprimante.PageHeight(), ImpressionCouleur);
        });
        // Printing leaves the page kept for the screen untouched.
        return;
    }
    // These three members are set before Image2 is shown, because showing it can trigger a resize
    // whose handler draws from them.
    PageRepolarisation = true;
    CyclePage = cycle;
    ListePage = liste;
    Image1->hide();
    // Shown first: a hidden image only takes its size when shown, and a page drawn before that
    // went onto the picture it had, then was padded with white.
    Image2->show();
    // Drawn explicitly as well, since showing an image whose size has not changed need not bring a
    // resize.
    DessinerPageRepolarisation();
}

void TFormHepta::DessinerPageRepolarisation()
{
    if (!PageRepolarisation || Image2->width() <= 0 || Image2->height() <= 0) return;
    // DessinerRepolarisations does not clear its background, so figures of an earlier, longer list
    // would otherwise remain.
    Image2->Picture().fill(Qt::white);
    DessinerRepolarisations(Image2->Canvas(), Carte, CyclePage, ListePage, IntensiteCouleurs, false,
                            Image2->width(), Image2->height(), true);
    Image2->update();
}

void TFormHepta::Button4Click() { PanelRepolarisation->hide(); }

void TFormHepta::Image1Click()
{
    // Before any page there is nothing to show: a blank image under the menu looked as if the
    // card's figures had gone.
    if (!PageRepolarisation) return;
    // The page is already in Image2's picture, so swapping the two images is enough and nothing is
    // recomputed.
    Image1->hide();
    Image2->show();
}

void TFormHepta::Image2Click()
{
    Image2->hide();
    Image1->show();
}

void TFormHepta::keyPressEvent(QKeyEvent* e)
{
    // A key the shared handler has dealt with must not go on to the base class.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

void TFormHepta::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The window has no layout, so its children are placed by hand: the menu bar at its preferred
    // height and both images on the same rectangle below. The minimum of 1 keeps the height
    // positive when the window is shorter than the bar.
    const int mb = Barre->sizeHint().height();
    Barre->setGeometry(0, 0, width(), mb);
    Image1->setGeometry(0, mb, width(), std::max(1, height() - mb));
    Image2->setGeometry(0, mb, width(), std::max(1, height() - mb));
}
