/*
 * Lays out four circular charts on one page, with rulers of latitude, altitude and declination
 * between them and a side panel of distances, house axes and retrograde periods. The constructor,
 * and later the print job, first choose the canvas, the paper or screen mode and the colours, then
 * Calculer runs the calculation, which calls back stage by stage so that each part is drawn while
 * Spheres holds its values. Spheres is the state shared by the calculation, the wheels, the
 * rulers, the panel and the two text grids, so a part must not be drawn outside its stage. Sizes
 * come from TPage as fractions of the surface, which lets one set of drawing code serve both
 * picture and printer.
 */
#include "techniques/localspace/QuatreThemes.h"
#include "platform/Bureau.h"
#include "platform/Maintenant.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/ActionProtegee.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/GIF.h"
#include "platform/Image.h"
#include "techniques/localspace/QuatreThemesCalculs.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "drawing/PlaceLibre.h"
#include "drawing/TexteCentre.h"


VESPRA_FENETRE(TForm4Themes);

namespace {



// Slot 0 is a filler so that the panel can index by axis number, 1 to 6; each label covers house i
// and its opposite i + 6.
const char* const AxesMaisons[7] = {"", "I-VII", "II-VIII", "III-IX", "IV-X", "V-XI", "VI-XII"};
// The scale is uneven: slots 0 to 12 go up by 10 minutes to 2°, slots 13 to 17 by 3 degrees to
// 17°. DessinerRegleLZ spaces them equally, so OrdonneeLatitude must bend at the same places or
// the bodies would stand beside the wrong labels.
const char* const GraduationsLatitude[18] = {" 0°00", " 0°10", " 0°20", " 0°30", " 0°40", " 0°50",
                                             " 1°00", " 1°10", " 1°20", " 1°30", " 1°40", " 1°50",
                                             " 2°00", " 5°00", " 8°00", "11°00", "14°00", "17°00"};

int LargeurEcranQuatreThemes()
{
    // Serves as the yardstick for the step between orbit ranks on the rulers, on screen and on
    // paper, so that the step follows the screen's width.
    return EcranBureau().width();
}

// A point of a wheel: angles counter-clockwise from the start angle.
QPoint PQuatreThemes(int xc, int yc, double r, double angle)
{
    // The sine is subtracted because canvas ordinates grow downwards: with r = 100 an angle of Pi
    // / 2 gives (xc, yc - 100), the top of the wheel.
    return QPoint(xc + Arrondi(r * std::cos(angle)), yc - Arrondi(r * std::sin(angle)));
}

void SegmentQuatreThemes(TCanvas& c, QPoint a, QPoint b)
{
    // Draws with the pen as it stands, so colour, width and style must be set before the call.
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
}

void PoliceQuatreThemes(TCanvas& c, const QString& nom, int taille, TColor couleur = clBlack, TFontStyles style = 0)
{
    PolicePage(c, nom, taille, couleur, style);
}

void PoliceSymbolesQuatre(TCanvas& c, int taille, TColor couleur = clBlack)
{
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille, couleur);
}

// The Moon's distance as "384 400 km": six digits in two groups of three (the distance never
// leaves 350 000 to 410 000 km), the groups apart by a blank as the panel shows them.
std::string KilometresLune(double km) { return FormatFloat("#,##0 km", km); }

const QString Narrow = QStringLiteral("Arial Narrow");
const QString Arial = QStringLiteral("Arial");

// The items of one pass of a ruler: true and spread ordinates, with the slot of each.
struct TRegle {
    // `vraies` stays in the order of insertion, while `etalees`, `index` and `astres` are handed
    // together to the spreading and go slot by slot.
    std::vector<float> vraies, etalees;
    std::vector<int> index, astres;
    void Ajouter(int astre, float y)
    {
        // The index is taken before the ordinate is pushed, so the first body gets 0 and points at
        // its own entry in `vraies`.
        index.push_back(static_cast<int>(vraies.size()));
        vraies.push_back(y);
        etalees.push_back(y);
        astres.push_back(astre);
    }
    void Etaler(float ecart, float haut, float etendue)
    {
        // With fewer than two bodies nothing can collide, and a lone body keeps its true ordinate
        // as its displayed one.
        if (etalees.size() >= 2) EtalerHauteursRegle(etalees, index, astres, ecart, haut, etendue);
    }
    // Goes through `index` so that a leader still starts at its own body's height if slots change
    // places: with index {1, 0}, slot 0 reads the ordinate added second.
    int Vraie(size_t i) const { return Arrondi(vraies[index[i]]); }
    int Etalee(size_t i) const { return Arrondi(etalees[i]); }
};

}  // namespace

// Page geometry from the surface's width and height (the picture's or the printed page's).
struct TForm4Themes::TPage {
    // Members starting with R are radii; K and L are the abscissas of the left and right rulers,
    // hautSup and hautInf the tops of the upper and lower ones, longueur their common length. (xg,
    // xd) and (yh, yb) are the columns and rows of the wheels' centres.
    int W, H, s, w, gauche, t, R1, R2, Rplan, Rdeg, longueur, K, L, hautSup, hautInf, xg, xd, yh, yb;
    bool papier;
    TPage(int largeur, int hauteur, bool imprimante) : W(largeur), H(hauteur), papier(imprimante)
    {
        // On a 1600 x 900 picture: s = 817, w = 1536, gauche = 27 and t = 43, the frame that the
        // other positions are measured from.
        s = Arrondi(0.908 * H);
        w = Arrondi(0.96 * W);
        gauche = Arrondi(0.017 * W);
        t = Arrondi(0.0476 * H);
        // Each radius derives from the rounded one before it: for a height of 900, R1 = 74, R2 =
        // 112, Rplan = 151 and Rdeg = 174. DessinerPlanetes finds R1 again by dividing R2 by
        // 1.515, so that factor must change in both places.
        R1 = Arrondi(0.0825 * H);
        R2 = Arrondi(1.515 * R1);
        Rplan = Arrondi(1.35 * R2);
        Rdeg = Arrondi(1.15 * Rplan);
        longueur = Arrondi(0.443 * s);
        // The rulers stand left of their wheels: at 1600 x 900, K = 84 with its wheels centred on
        // xg = 437, and L = 780 with xd = 1133.
        K = Arrondi(w / 27.0 + gauche);
        L = Arrondi(0.49 * w + gauche);
        hautSup = Arrondi(s / 36.0 + t);
        hautInf = Arrondi(s / 2.0 + s / 36.0 + t);
        xg = Arrondi(K + (papier ? 0.24 : 0.23) * w);
        xd = Arrondi(L + (papier ? 0.225 : 0.23) * w);
        yh = Arrondi(t + 0.25 * s);
        yb = Arrondi(t + 0.75 * s);
    }
    QPoint Centre(int sphere) const
    {
        // Spheres 0 and 2 share the left column, 0 and 1 the upper row; so sphere 3 is at the
        // lower right.
        return QPoint(sphere == 0 || sphere == 2 ? xg : xd, sphere <= 1 ? yh : yb);
    }
    double Depart(int sphere) const
    {
        // Turns sphere 1 so that the angle Positions[11][6] falls at Pi, the left end of the
        // wheel: for 0.5 rad the start is Pi - 0.5, and adding 0.5 gives Pi again. Spheres 0 and 2
        // have their zero at the left, sphere 3 at the right.
        if (sphere == 1) return NormaliserAngle(Pi - Positions[11][6]);
        return sphere == 3 ? 0 : Pi;
    }
};

// Builds the menu, the picture and the two hidden grids, then draws the page once before showing
// the window. The picture must have its final size before Calculer, since the whole layout is
// derived from it.
TForm4Themes::TForm4Themes(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(VersQ(TitreTheme + " : " + FicheCourante.Date + " - Les 4 sphères"));

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    auto item = [this](const char* nom, const char* titre, void (TForm4Themes::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        // `action` is captured by value because the parameter is gone by the time the entry is
        // clicked; `this` as context ends the connection with the window.
        connect(a, &QAction::triggered, this, [this, action] { ProtegerAction([&] { (this->*action)(); }); });
        return a;
    };
    Fermer1 = item("Fermer1", "Fermer", &TForm4Themes::Fermer1Click);
    Imprimer1 = item("Imprimer1", "Imprimer", &TForm4Themes::Imprimer1Click);
    SauverJpeg1 = item("SauverJpeg1", "Exporter GIF", &TForm4Themes::SauverJpeg1Click);
    Data1 = item("Data1", "Data", &TForm4Themes::Data1Click);
    N1 = item("N1", "A propos", &TForm4Themes::N1Click);

    Defilement = new QScrollArea(this);
    Defilement->setFrameShape(QFrame::NoFrame);
    // The picture keeps the size given by SetSize below; a resizable widget would be stretched to
    // the view and no longer match what was drawn.
    Defilement->setWidgetResizable(false);
    racine->addWidget(Defilement, 1);
    Image1 = new TImage;
    // The scroll area takes ownership of the picture, and the grids created next are the picture's
    // children, so they go with it and move with it.
    Defilement->setWidget(Image1);

    NewGrid = new TKStringGrid(Image1);
    NewGrid->SetAutoSort(false);
    for (const char* t : {"Hélio", "centr.", "Géo", "centr."}) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(t));
    NewGrid->SetRowCount(22);
    NewGrid->hide();

    GridData = new TKStringGrid(Image1);
    GridData->SetAutoSort(false);
    for (const char* t : {"", "Longit hélio", "Périhélie", "Delta     ", "Dist / Soleil  ", "Dist / Terre  ",
                          "LZ Hélio", "LZ Géo-écl.", "Déclin."})
        GridData->Columns().Add()->SetCaption(QString::fromUtf8(t));
    // The glyph and the two longitudes (degrees, sign letter, minutes) are letters of the symbol font.
    for (int k = 0; k <= 2; ++k) PoliceColonneKStringGrid(*GridData, k, VersQ(NomPoliceSymboles), 9);
    // Ten rows, the count RemplirGrilles copies from Spheres.GridData; the grid stays hidden until
    // the Data entry toggles it.
    GridData->SetRowCount(10);
    GridData->hide();

    // The page, laid out for 1600 x 900, is what the window's view shows, whole, unscrolled: as
    // wide as the view, as high as it too unless that would make it higher than 9/16 of its
    // width, where the four spheres, sized from the height, would come over their rulers.
    OccuperBureau(this);
    // Forces the layout to be computed now: the window is not shown yet, and without it the view's
    // size read next would not allow for the menu bar.
    racine->activate();
    const QSize vue = Defilement->maximumViewportSize();
    // A view of 1600 x 950 gives a picture 900 high, one of 1600 x 850 keeps its 850.
    Image1->SetSize(vue.width(), std::min(vue.height(), Arrondi(vue.width() * 900.0 / 1600)));

    ModeImpression = false;
    // Calculer draws wherever this pointer leads, so it is set before the first call; the print
    // job borrows it and puts it back.
    CanevasSpheres = &Image1->Canvas();
    AdpaterCouleurs();
    // At pass 0 Calculer would compute without drawing; the pass goes to 1 once the spheres are
    // prepared so that the next call fills the picture.
    PassageDessin = 0;
    PreparerSpheres(Spheres);
    PassageDessin = 1;
    Calculer(Image1->width(), Image1->height());
    // Comes after Calculer, since it copies the texts left in Spheres, and after the picture is
    // sized, since it centres a grid on it.
    RemplirGrilles();
    Image1->update();
    show();
}

TForm4Themes::~TForm4Themes()
{
}

// Reads ModeImpression, so that flag must be set before each call; the drawing methods then take
// body and aspect colours from these arrays without looking at the mode.
void TForm4Themes::AdpaterCouleurs()
{
    // Black replaces the colours only when printing without colour; the screen uses the same
    // colour tables as a colour print.
    const bool noir = ModeImpression && !ImpressionCouleur;
    // The body arrays count from 0 and the point colours from 1, hence k + 1.
    for (int k = 0; k <= 11; ++k) CouleursAstres[k] = noir ? clBlack : CouleurPointImpression[k + 1];
    CouleursHelio[0] = clBlack;
    // Heliocentric slot 1 takes point colour 3, the colour geocentric slot 2 gets above; slot 0
    // stays black in both modes.
    for (int k = 1; k <= 8; ++k) CouleursHelio[k] = noir ? clBlack : CouleurPointImpression[k + 2];
    // Covers aspects 3 to 9, the same range DessinerPlanetes tests; an aspect added there needs
    // its colour here.
    for (int a = 3; a <= 9; ++a) CouleursAspects[a] = noir ? clBlack : CouleurAspectImpression[a];
}

void TForm4Themes::Calculer(int largeur, int hauteur)
{
    if (PassageDessin == 0) {
        // An empty callback leaves Spheres computed and the canvas untouched.
        CalculerSpheres(Spheres, {});
        return;
    }
    TCanvas& c = *CanevasSpheres;
    // The page and canvas are captured by reference below, so they have to live until
    // CalculerSpheres returns.
    const TPage p(largeur, hauteur, ModeImpression);
    // Stage -1 draws the header and wheels, 4 the panel, and another number is taken as a sphere.
    // AngleAstre and CoordonneeAstre have no sphere index, so each sphere has to be drawn during
    // its own stage, with SphereCourante equal to the stage.
    CalculerSpheres(Spheres, [&](int etape) {
        if (etape == -1) DessinerEnTete(c, p);
        else if (etape == 4) DessinerPanneau(c, p);
        else DessinerSphere(c, p, etape);
    });
}

// --- Wheels ---------------------------------------------------------------------------------------

void TForm4Themes::DessinerRoue(TCanvas& c, int xc, int yc, int R1, int R2, double depart, bool anneauSignes)
{
    const bool papier = ModeImpression;
    const bool noir = papier && !ImpressionCouleur;
    // The kind of wheel is read from the shared state, not passed in: DessinerEnTete sets it
    // before each call.
    const int sphere = Spheres.SphereCourante;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    // Pens are wider on paper because printer dots are much finer than screen pixels.
    c.Pen.Width = papier ? 4 : 1;
    c.Brush.Style = bsClear;
    DessinerRond(c, xc, yc, R1, clBlack);
    DessinerRond(c, xc, yc, R2, clBlack);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    DessinerRond(c, xc, yc, papier ? 6 : 2, clBlack);
    c.Brush.Style = bsClear;

    c.Pen.Width = papier ? 2 : 1;
    // Ticks every 5°, longer on the tens: with R1 = 74 and R2 = 112 they measure 11 and 8 pixels.
    // The count starts at 1 because the spoke at k = 0 already marks the origin.
    for (int k = 1; k <= 71; ++k) {
        const double a = depart + k * 5 * DegVersRad;
        const int l = Arrondi((k % 2 == 0 ? 0.3 : 0.2) * (R2 - R1));
        SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R2, a), PQuatreThemes(xc, yc, R2 - l, a));
    }
    for (int k = 0; k < 12; ++k) SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R2, depart + k * 30 * DegVersRad), PQuatreThemes(xc, yc, R1, depart + k * 30 * DegVersRad));

    // Sign glyphs and sector numbers sit at 40% of the ring's width from its inner edge, 89 for
    // radii 74 and 112.
    const int rAnneau = R1 + Arrondi(0.4 * (R2 - R1));
    if (anneauSignes) {
        for (int k = 0; k < 12; ++k) {
            // The four colours repeat every four signs, so signs 0, 4 and 8 share one, as do the
            // signs of an element.
            PoliceSymbolesQuatre(c, 8, noir ? clBlack : CouleurGlypheSigneImpression[k % 4]);
            const QString l = CarAnsi(static_cast<unsigned char>('a' + k));
            // 15 + 30 k is the middle of sector k: 15° for the first, 345° for the last.
            const QPoint q = PQuatreThemes(xc, yc, rAnneau, depart + (15 + 30 * k) * DegVersRad);
            c.TextOut(q.x() - c.TextWidth(l) / 2, q.y() - c.TextHeight(l) / 2, l);
        }
    }
    if (sphere == 2) {
        PoliceQuatreThemes(c, Arial, 7);
        for (int k = 0; k < 12; ++k)
            TexteCentre(c, PQuatreThemes(xc, yc, rAnneau, depart + (15 + 30 * k) * DegVersRad), QString::number(k + 1));
    }
    if (sphere == 1) {
        const TColor vert = noir ? clBlack : clGreen, rouge = noir ? clBlack : clRed;
        // When this holds, cusps 1, 4, 7 and 10 are drawn as the axes themselves. Otherwise the
        // cusps all get a dot and the axes are drawn separately from Positions, since house and
        // axis need not coincide.
        const bool quadrants = SystemeMaisons >= 1 && SystemeMaisons <= 8 && SystemeMaisons != 4;
        for (int i = 1; i <= 12; ++i) {
            const double a = depart + Cuspides[i];
            if (quadrants && (i == 1 || i == 4 || i == 7 || i == 10)) {
                c.Pen.Color = vert;
                c.Pen.Width = papier ? 6 : 2;
                // Cusps 1 and 10 reach 1.2 R2, where the arrowheads below have their tips; 4 and 7
                // stop at 1.12 R2.
                SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R2, a), PQuatreThemes(xc, yc, Arrondi((i == 1 || i == 10 ? 1.2 : 1.12) * R2), a));
                continue;
            }
            c.Pen.Color = rouge;
            c.Pen.Width = 1;
            c.Brush.Style = bsSolid;
            c.Brush.Color = rouge;
            // The dot's centre lies one dot radius outside the ring, so it touches the ring
            // without covering the ticks inside.
            const QPoint q = PQuatreThemes(xc, yc, R2 + (papier ? 14 : 4), a);
            DessinerRond(c, q.x(), q.y(), papier ? 14 : 4, rouge);
            c.Brush.Style = bsClear;
        }
        // Only two angles are stored; the opposite ends are half a turn further. No reduction is
        // needed because they only go into sines and cosines.
        const double axes[4] = {Positions[11][6], Positions[12][6], Positions[11][6] + Pi, Positions[12][6] + Pi};
        if (!quadrants) {
            c.Pen.Color = vert;
            c.Pen.Width = papier ? 6 : 2;
            for (double axe : axes) SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R2, depart + axe), PQuatreThemes(xc, yc, Arrondi(1.12 * R2), depart + axe));
        }
        c.Pen.Color = vert;
        c.Pen.Width = 1;
        c.Brush.Style = bsSolid;
        c.Brush.Color = vert;
        const int g = Arrondi(1.2 * R2);
        for (double axe : axes) {
            const double a = depart + axe;
            // Arrowhead with its tip at g, two barbs 3° to either side at 0.92 g and a notch at
            // 0.95 g: for R2 = 112 these radii are 134, 123 and 127.
            c.Polygon({PQuatreThemes(xc, yc, g, a), PQuatreThemes(xc, yc, 0.92 * g, a - 3 * DegVersRad), PQuatreThemes(xc, yc, 0.95 * g, a),
                       PQuatreThemes(xc, yc, 0.92 * g, a + 3 * DegVersRad)});
        }
    }
    // Leaves a thin black pen and a hollow brush, since the next drawing starts from whatever
    // state the canvas is in.
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    c.Brush.Color = clWhite;
}

void TForm4Themes::DessinerPlanetes(TCanvas& c, int xc, int yc, int R2, int, int Rplan, int Rdeg, double depart,
                                    bool helio)
{
    // The order of the passes matters: glyphs and leaders, then hours and degrees, which look for
    // free room around them, then aspect lines cut at the hub, and last the centre symbol.
    const TEtatSpheres& s = Spheres;
    const bool papier = ModeImpression;
    const bool noir = papier && !ImpressionCouleur;
    const int sphere = s.SphereCourante;
    // Undoes the TPage ratio: 112 / 1.515 rounds back to 74.
    const int R1 = Arrondi(R2 / 1.515);
    const int base = (sphere == 1 || sphere == 2) ? 11 : s.TailleGlypheBase;
    // One rank of orbit is 5% of R2: for R2 = 112 the step is 6 and the first ring, r108, is at
    // 121.
    const int pas = Arrondi(0.05 * R2);
    const int r108 = Arrondi(1.08 * R2);
    c.Pen.Width = papier ? 3 : 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    // Heliocentric glyphs stand on a ring per orbit rank and those of sphere 3 on a ring per rank
    // of distance from the Earth; rank 3 gives 121 + 18 = 139. The other spheres use the single
    // ring Rplan. RangDistanceTerre counts from 1, hence n + 1.
    auto rayonGlyphe = [&](int n) {
        if (helio) return r108 + pas * RangOrbite[n];
        if (sphere == 3) return r108 + pas * s.RangDistanceTerre[n + 1];
        return Rplan;
    };
    for (int j = 0; j <= s.DernierAstre; ++j) {
        // j is a display slot and n the body in it: the true angle is indexed by body, the spread
        // one by slot, and mixing them up would join a leader to another body's glyph.
        const int n = s.NumeroAstre[j];
        const double a = s.AngleAstre[n], d = s.AngleAffiche[j];
        const TColor couleur = helio ? CouleursHelio[n] : CouleursAstres[n];
        const int taille = helio ? s.TaillesGlyphesHelio[n] : sphere == 3 ? s.TaillesGlyphesGeo[n + 1] : base;
        PoliceSymbolesQuatre(c, taille, couleur);
        c.Pen.Color = couleur;
        const int f = rayonGlyphe(n);
        // On spheres 1 and 2 the leader leaves the ring at the true angle, then bends to the
        // spread one. On the others it is one straight line stopping at 93% of the glyph's radius,
        // and body 1 gets none.
        if (sphere == 1 || sphere == 2)
            c.Polyline({PQuatreThemes(xc, yc, R2, depart + a), PQuatreThemes(xc, yc, r108, depart + a), PQuatreThemes(xc, yc, Arrondi(1.2 * R2), depart + d)});
        else if (n != 1)
            SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R2, depart + a), PQuatreThemes(xc, yc, Arrondi(0.93 * f), depart + d));
        const QString l = helio ? CarAnsi(GlyphesHelio[n]) : CarAnsi(static_cast<unsigned char>(GlyphesGeo[n]));
        const QPoint q = PQuatreThemes(xc, yc, f, depart + d);
        // Centred on the size of "A", not of the glyph itself, so that glyphs drawn at one size
        // share the same offset.
        c.TextOut(q.x() - c.TextWidth("A") / 2, q.y() - c.TextHeight("A") / 2, l);
        // A short mark inside the inner ring at the true angle; the aspect lines start from its
        // inner end, also 0.93 R1.
        SegmentQuatreThemes(c, PQuatreThemes(xc, yc, R1, depart + a), PQuatreThemes(xc, yc, Arrondi(0.93 * R1), depart + a));
    }

    if (sphere == 3) {
        // Each hour beside its spoke, at the nearest place its ring leaves free: the spoke runs
        // on past it, not under its box.
        PoliceQuatreThemes(c, Narrow, 6);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (int k = 0; k < 12; ++k) {
            // A spoke every 30° is two hours of right ascension: k = 3 stands at 90° and reads 6h.
            const QString t = QString::number(2 * k) + "h";
            TexteCentre(c, PlaceLibreSurAnneau(c, xc, yc, Arrondi((R1 + R2) / 2.0), depart + 30 * k * DegVersRad,
                                               c.TextWidth(t) / 2, c.TextHeight(t) / 2, t),
                        t);
        }
        c.Brush.Style = bsClear;
    }
    // A second pass over the bodies, so that all glyphs, leaders and hours are in place before
    // room is sought for the degrees.
    for (int j = 0; j <= s.DernierAstre; ++j) {
        const int n = s.NumeroAstre[j];
        const double a = s.AngleAstre[n], d = s.AngleAffiche[j];
        PoliceQuatreThemes(c, Narrow, 6);
        std::string t;
        int r = Rdeg;
        if (helio) {
            // Puts the degrees 0.19 R2 outside the glyph's own ring: rank 3 with R2 = 112 has its
            // glyph at 139 and its text at 160.
            r = Arrondi(0.19 * R2 + r108 + pas * RangOrbite[n]);
            t = FormaterDegreDansSigne(a);
        } else if (sphere == 1) {
            t = FormaterDegreSeul(a / DegVersRad) + s.MarquesRetrogradation[n];
        } else if (sphere == 2) {
            // Turns the drawing angle into an azimuth. An angle of 0 is drawn at the left, under
            // the E of the hub, and reads 90°; Pi / 2 is drawn at the bottom, under the N, and
            // reads 0°. Trunc drops the minutes.
            t = IntToStr(Trunc(NormaliserAngle(Pi / 2 - a) / DegVersRad)) + "°";
        } else {
            r = Arrondi(0.19 * R2 + r108 + pas * s.RangDistanceTerre[n + 1]);
            // Radians to degrees, then 15° to the hour: Pi / 2 gives 90 / 15 = 6 hours.
            t = FormaterHeureHM(a / DegVersRad / 15);
        }
        // Two bodies close on the ring but on different orbits' rings would run their degrees into
        // one ("14°1109°36"): each at the nearest place of its ring left free.
        const QString texte = VersQ(Copy(t, 1, 6));
        TexteCentre(c, PlaceLibreSurAnneau(c, xc, yc, r, depart + d, c.TextWidth(texte) / 2, c.TextHeight(texte) / 2, texte),
                    texte);
    }

    // The centre's symbol (with the local sphere's cardinal letters) stands in a hub where the
    // aspect lines through the centre stop, a few pixels short of its box.
    QRect moyeu;
    {
        // Measures with the font in force, so each font below is selected before its boxes. The
        // sizes must stay those used for the symbol at the end of the method, or the aspect lines
        // would stop at the wrong place.
        const auto boiteCentree = [&](QPoint p, const QString& t) {
            return QRect(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, c.TextWidth(t), c.TextHeight(t));
        };
        if (sphere == 2) {
            PoliceSymbolesQuatre(c, 25, clBlack);
            const int rLettres = Arrondi(1.12 * c.TextHeight("A") / 2.0);
            moyeu = boiteCentree(QPoint(xc, yc), QStringLiteral("!"));
            PoliceQuatreThemes(c, Arial, 8);
            // One "N" box stands for each of the four letters; uniting the boxes gives a hub that
            // covers symbol and letters together.
            for (int k = 0; k < 4; ++k) moyeu |= boiteCentree(PQuatreThemes(xc, yc, rLettres, k * Pi / 2), QStringLiteral("N"));
        } else {
            PoliceSymbolesQuatre(c, sphere == 0 ? 20 : 18, clBlack);
            moyeu = boiteCentree(QPoint(xc, yc), sphere == 1 ? QStringLiteral("#") : sphere == 3 ? QStringLiteral("&") : QStringLiteral("\""));
        }
    }
    // Four pixels at 96 dots per inch, scaled to the canvas: 25 dots at 600 per inch.
    const int margeMoyeu = Arrondi(4.0 * c.PixelsPerInch() / 96);

    // Aspect lines between the ten bodies, the nodes excepted.
    const int rAspects = Arrondi(0.93 * R1);
    const int epaisseur = papier ? 6 : (HauteurEcran() < 800 ? 1 : 2);
    // Here j and k are body numbers, not slots, and the angles are the true ones: spreading the
    // glyphs must not create or remove an aspect. Starting k at j + 1 takes each pair once.
    for (int j = 0; j <= 9 && j <= s.DernierAstre; ++j)
        for (int k = j + 1; k <= 9 && k <= s.DernierAstre; ++k) {
            double ecart = NormaliserAngle(double(s.AngleAstre[j]) - s.AngleAstre[k]);
            // Folds the difference to the shorter way round: bodies at 350° and 10° give 340°,
            // then 20°.
            if (ecart > Pi) ecart = 2 * Pi - ecart;
            for (int asp = 3; asp <= 9; ++asp) {
                // The limit itself counts: for an aspect of 120° with an orb of 8°, a separation
                // of 112° is kept and 111° is not. The loop goes on after a match, so overlapping
                // orbs can give two lines.
                if (AspectsActifs[asp] != 'o' || std::fabs(ecart - AnglesAspects[asp]) > OrbesAspects[asp]) continue;
                // These defaults serve aspects 3, 5 and 7; 9 keeps the style with longer dashes,
                // 4, 6 and 8 change the style. Dash lengths are about four times larger on paper.
                uint8_t style = 1;
                int tiret = papier ? 12 : 3;
                if (asp == 4 || asp == 6) style = 0;
                else if (asp == 8) {
                    style = 2;
                    tiret = papier ? 60 : 14;
                } else if (asp == 9)
                    tiret = papier ? 40 : 10;
                const QPoint a = PQuatreThemes(xc, yc, rAspects, depart + s.AngleAstre[j]);
                const QPoint b = PQuatreThemes(xc, yc, rAspects, depart + s.AngleAstre[k]);
                // A line crossing the hub comes back as pieces on either side of it, each drawn in
                // the same style; the text boxes of the centre therefore never erase part of a
                // line.
                for (const auto& [debut, fin] : MorceauxHorsBoites(a, b, {moyeu}, margeMoyeu))
                    TracerLigne(c, debut.x(), debut.y(), fin.x(), fin.y(), tiret, epaisseur, CouleursAspects[asp], style);
            }
        }
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;

    // The centre symbol of the sphere.
    c.Brush.Style = bsSolid;
    // The white background of the text covers the dot DessinerRoue left at the centre.
    c.Brush.Color = clWhite;
    if (sphere == 2) {
        PoliceSymbolesQuatre(c, 25, clBlack);
        const int rLettres = Arrondi(1.12 * c.TextHeight("A") / 2.0);
        TexteCentre(c, QPoint(xc, yc), QStringLiteral("!"));
        PoliceQuatreThemes(c, Arial, 8);
        // Counter-clockwise from the right, as k * Pi / 2 runs: west right, south up, east left,
        // north down. The azimuths written around this sphere rely on the same orientation.
        const char* const cardinaux[4] = {"O", "S", "E", "N"};
        for (int k = 0; k < 4; ++k) TexteCentre(c, PQuatreThemes(xc, yc, rLettres, k * Pi / 2), QString::fromLatin1(cardinaux[k]));
    } else if (sphere == 1) {
        PoliceSymbolesQuatre(c, 18, clMaroon);
        TexteCentre(c, QPoint(xc, yc), QStringLiteral("#"));
    } else if (sphere == 3) {
        PoliceSymbolesQuatre(c, 18, noir ? clBlack : clGreen);
        TexteCentre(c, QPoint(xc, yc), QStringLiteral("&"));
    } else {
        PoliceSymbolesQuatre(c, 20, noir ? clBlack : TColor(0x0074E8));
        TexteCentre(c, QPoint(xc, yc), QStringLiteral("\""));
    }
    c.Brush.Style = bsClear;
}

// --- Rulers ---------------------------------------------------------------------------------------

void TForm4Themes::DessinerRegleLZ(TCanvas& c, int x0, int y0, int etendue, bool helio, int gauche)
{
    const TEtatSpheres& s = Spheres;
    const bool papier = ModeImpression;
    PoliceQuatreThemes(c, Narrow, 6);
    // The heliocentric ruler moves right to leave room on its left for glyphs set out by orbit
    // rank.
    if (helio) x0 += (papier ? 7 : 2) * c.TextWidth("2");
    // Seventeen steps on each side of the equator line: a length of 362 gives about 10.6 pixels a
    // step.
    const double centre = y0 + etendue / 2.0, pas = etendue / 34.0;
    // Zero and the negative latitudes, downwards: v = 1 is the centre without a sign, v = 18 is
    // -17°00 at the bottom end.
    for (int v = 1; v <= 18; ++v)
        TexteCentre(c, QPoint(x0, Arrondi(centre + (v - 1) * pas)),
                    QString::fromUtf8(v == 1 ? " 0°00" : (std::string("-") + GraduationsLatitude[v - 1]).c_str()));
    for (int v = 1; v <= 17; ++v)
        TexteCentre(c, QPoint(x0, Arrondi(centre - v * pas)),
                    QString::fromUtf8((std::string("+") + GraduationsLatitude[v]).c_str()));

    // Measured while the graduations' font is still selected; a sign is included because the
    // written labels carry one.
    int largeurGraduations = 0;
    for (const char* g : GraduationsLatitude)
        largeurGraduations = std::max(largeurGraduations, c.TextWidth(QString::fromUtf8((std::string("-") + g).c_str())));
    PoliceQuatreThemes(c, Narrow, 7);
    // Half a digit's height is the unit for the lengths of the leaders, so they grow with the
    // canvas resolution.
    const int h = c.TextHeight("1") / 2;
    // The leaders start beside the graduations, clear of the widest: two bodies at one latitude,
    // one each side, would otherwise seem one line through the graduation written between them.
    const int depart = std::max(2 * h, (largeurGraduations + 1) / 2 + Arrondi(5.0 * c.PixelsPerInch() / 96));
    // Step per orbit rank: 6 pixels on a screen 1680 wide, 7 on one of 1920. On paper the same 6
    // pixels are scaled by page width over screen width.
    int u = papier ? Arrondi(c.ClipRect().Width() * 6.0 / LargeurEcranQuatreThemes()) : Arrondi(LargeurEcranQuatreThemes() * 6.0 / 1680);
    if (helio) {
        // Left of the ruler each planet stands further out by its orbit's rank: the steps close up
        // where the outermost would reach the page's left side, so that every glyph stays a
        // digit's width inside it (the frame's on paper).
        const int marge = c.TextWidth("2");
        for (int k = 0; k <= 8; ++k) {
            // Rank 0 takes no step outwards, so it sets no limit, and dividing by it below would
            // fail.
            if (RangOrbite[k] == 0) continue;
            PoliceSymbolesQuatre(c, s.TaillesGlyphesHelio[k]);
            const int place = x0 - depart - c.TextWidth(CarAnsi(GlyphesHelio[k])) - marge - gauche;
            // Integer division rounds down, so the outermost glyph still fits: 60 pixels for rank
            // 8 gives 7. The lower bound of 0 keeps a lack of room from sending glyphs to the
            // wrong side.
            u = std::min(u, std::max(0, place / RangOrbite[k]));
        }
    }
    const int dernier = helio ? 8 : 9;
    // 'm' goes right of this ruler and 'd' left. Each side is spread on its own, because glyphs on
    // opposite sides cannot collide; a body marked with neither letter is not drawn.
    for (char sens : {'m', 'd'}) {
        TRegle regle;
        for (int k = 0; k <= dernier; ++k)
            if ((helio ? s.SensLatitudeHelio[k] : s.SensLatitudeGeo[k + 1]) == sens)
                regle.Ajouter(k, static_cast<float>(OrdonneeLatitude(s.CoordonneeAstre[k] / DegVersRad, centre, etendue)));
        int ecart;
        if (helio) {
            // The smallest gap between neighbours follows a glyph size chosen per side, not each
            // planet's own size.
            PoliceSymbolesQuatre(c, sens == 'm' ? 8 : 12);
            ecart = Arrondi(1.05 * c.TextHeight("A"));
        } else {
            PoliceSymbolesQuatre(c, 9);
            ecart = c.TextHeight("A");
        }
        regle.Etaler(static_cast<float>(ecart), static_cast<float>(y0), static_cast<float>(etendue));
        for (size_t i = 0; i < regle.astres.size(); ++i) {
            const int k = regle.astres[i];
            const int yv = regle.Vraie(i), ye = regle.Etalee(i);
            if (helio) {
                PoliceSymbolesQuatre(c, s.TaillesGlyphesHelio[k], CouleursHelio[k]);
                c.Pen.Color = CouleursHelio[k];
                const QString l = CarAnsi(GlyphesHelio[k]);
                const int lh = c.TextHeight(l) / 2;
                if (sens == 'm') {
                    // The glyph moves outwards by rank while its height follows the spreading:
                    // rank 3 with a step of 6 stands 18 pixels beyond the leader's start.
                    const int x = x0 + depart + RangOrbite[k] * u;
                    SegmentQuatreThemes(c, QPoint(x0 + depart, yv), QPoint(x, ye));
                    c.TextOut(x, ye - lh, l);
                } else {
                    // The glyph's width is taken off because text is placed by its left edge; the
                    // leader then ends at its right edge.
                    const int x = x0 - depart - c.TextWidth(l) - RangOrbite[k] * u;
                    SegmentQuatreThemes(c, QPoint(x0 - depart, yv), QPoint(x + c.TextWidth(l), ye));
                    c.TextOut(x, ye - lh, l);
                }
            } else {
                PoliceSymbolesQuatre(c, 9, CouleursAstres[k]);
                c.Pen.Color = CouleursAstres[k];
                const QString l = CarAnsi(static_cast<unsigned char>(GlyphesGeo[k]));
                const int lh = c.TextHeight(l) / 2;
                const QString valeur = VersQ(FormaterAngleSigneDM(2, s.CoordonneeAstre[k]));
                const int sg = sens == 'm' ? 1 : -1;
                const int xd = x0 + sg * depart;
                // A flat piece of length h at the true height, then a slope of 2 h to the spread
                // one. The text offsets below follow from this: left of the ruler the glyph starts
                // at -5 h so as to end near -3 h.
                c.Polyline({QPoint(xd, yv), QPoint(xd + sg * h, yv), QPoint(xd + sg * 3 * h, ye)});
                c.TextOut(sens == 'm' ? xd + 3 * h : xd - 5 * h, ye - lh, l);
                PoliceQuatreThemes(c, Narrow, 6);
                c.TextOut(sens == 'm' ? xd + 6 * h : xd - 10 * h, ye - c.TextHeight(valeur) / 2, valeur);
            }
        }
    }
    c.Pen.Color = clBlack;
}

void TForm4Themes::DessinerRegleHauteurs(TCanvas& c, int x0, int y0, int etendue, int n1, int n2, int n3, int n4)
{
    const TEtatSpheres& s = Spheres;
    const bool papier = ModeImpression;
    // n1 is the range in degrees, n2 the number of steps, n3 the degrees per step and n4 the
    // interval between labels; n2 * n3 must equal n1. The range also picks the ruler: 180 with 36
    // steps of 5 is altitudes, 60 with 60 steps of 1 is declinations.
    const bool hauteurs = n1 == 180;
    PoliceQuatreThemes(c, Narrow, 6);
    if (hauteurs) x0 += (papier ? 8 : 3) * c.TextWidth("2");
    // The graduations stand centred on x0, where the leaders start, each on a white box written
    // last; the ruler's line runs beside them, just right of the widest, so that none cuts it.
    const int xRegle = x0;
    auto graduation = [&](int l) {
        // Runs from the top down: for altitudes l = 0 is +90, l = 18 is 0 and l = 36 is -90.
        const int v = n1 / 2 - n3 * l;
        return (v > 0 ? QStringLiteral("+") : v < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(v)) +
               QString::fromUtf8("°");
    };
    int largeurGraduations = 0;
    for (int l = 0; l <= n2; ++l)
        if ((n3 * l) % n4 == 0) largeurGraduations = std::max(largeurGraduations, c.TextWidth(graduation(l)));
    const int xLigne = xRegle + (largeurGraduations + 1) / 2 + (papier ? 8 : 2);
    c.Pen.Color = clBlack;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    SegmentQuatreThemes(c, QPoint(xLigne, y0), QPoint(xLigne, y0 + etendue));
    c.Pen.Width = 1;
    // Kept as a function so that it can run after the leaders; it restores the brush it changes.
    auto graduations = [&] {
        PoliceQuatreThemes(c, Narrow, 6);
        const TBrushStyle styleAvant = c.Brush.Style;
        const TColor couleurAvant = c.Brush.Color;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (int l = 0; l <= n2; ++l) {
            if ((n3 * l) % n4 != 0) continue;
            TexteCentre(c, QPoint(xRegle, y0 + Arrondi(l * n3 * double(etendue) / n1)), graduation(l));
        }
        c.Brush.Style = styleAvant;
        c.Brush.Color = couleurAvant;
    };
    // Degrees to ordinate, zero in the middle: +45 on a 180° ruler 362 long falls 90.5 below the
    // top.
    auto ordonnee = [&](double v) { return static_cast<float>(y0 + etendue / 2.0 - v * etendue / n1); };

    PoliceQuatreThemes(c, Narrow, 7);
    const int h = c.TextHeight("1") / 2;
    if (hauteurs) {
        PoliceSymbolesQuatre(c, 9);
        const int ecart = c.TextHeight("A");
        // The sides are the reverse of the latitude rulers: here 'd' goes right and 'm' left.
        for (char sens : {'d', 'm'}) {
            TRegle regle;
            // SensHauteur and HauteursLocales count bodies from 0, whereas the declination arrays
            // further down count from 1.
            for (int k = 0; k <= 9; ++k)
                if (s.SensHauteur[k] == sens) regle.Ajouter(k, ordonnee(s.HauteursLocales[k] / DegVersRad));
            regle.Etaler(static_cast<float>(ecart), static_cast<float>(y0), static_cast<float>(etendue));
            for (size_t i = 0; i < regle.astres.size(); ++i) {
                const int k = regle.astres[i];
                const int yv = regle.Vraie(i), ye = regle.Etalee(i);
                PoliceSymbolesQuatre(c, 9, CouleursAstres[k]);
                c.Pen.Color = CouleursAstres[k];
                const QString l = CarAnsi(static_cast<unsigned char>(65 + k));
                const int lh = c.TextHeight(l) / 2;
                const QString valeur = VersQ(FormaterAngleSigneDM(2, s.HauteursLocales[k]));
                if (sens == 'd') {
                    // Right of the graduations, from the ruler's line.
                    const int d = std::max(0, xLigne - (x0 + h));
                    // The shift d moves the whole leader so that it starts no earlier than the
                    // ruler's line; the glyph and the value need the same shift to stay aligned
                    // with it.
                    c.Polyline({QPoint(x0 + h + d, yv), QPoint(x0 + 2 * h + d, yv), QPoint(x0 + 4 * h + d, ye)});
                    c.TextOut(x0 + 4 * h + d, ye - lh, l);
                } else {
                    c.Polyline({QPoint(x0 - 2 * h, yv), QPoint(x0 - 3 * h, yv), QPoint(x0 - 5 * h, ye)});
                    c.TextOut(x0 - 7 * h, ye - lh, l);
                }
                PoliceQuatreThemes(c, Narrow, 6);
                c.TextOut(sens == 'd' ? x0 + 7 * h + std::max(0, xLigne - (x0 + h)) : x0 - 12 * h,
                          ye - c.TextHeight(valeur) / 2, valeur);
            }
        }
    } else {
        PoliceSymbolesQuatre(c, 10);
        const int ecart = Arrondi(1.05 * c.TextHeight("A"));
        PoliceQuatreThemes(c, Narrow, 6);
        // Moves only the leaders: xRegle and xLigne were fixed before, so the graduations and the
        // line stay where they are.
        x0 += 2 * c.TextWidth("2");
        const int u = papier ? Arrondi(c.ClipRect().Width() * 6.0 / LargeurEcranQuatreThemes()) : Arrondi(LargeurEcranQuatreThemes() * 6.0 / 1680);
        for (char sens : {'m', 'd'}) {
            TRegle regle;
            for (int p = 1; p <= 10; ++p)
                if (s.SensDeclinaison[p] == sens) regle.Ajouter(p, ordonnee(s.Declinaisons[p] / DegVersRad));
            regle.Etaler(static_cast<float>(ecart), static_cast<float>(y0), static_cast<float>(etendue));
            for (size_t i = 0; i < regle.astres.size(); ++i) {
                const int p = regle.astres[i];
                const int yv = regle.Vraie(i), ye = regle.Etalee(i);
                // p counts from 1 like the declinations, while the colours count from 0; the glyph
                // letter uses 64 + p, so p = 1 is "A".
                PoliceSymbolesQuatre(c, s.TaillesGlyphesGeo[p], CouleursAstres[p - 1]);
                c.Pen.Color = CouleursAstres[p - 1];
                const QString l = CarAnsi(static_cast<unsigned char>(64 + p));
                const int lh = c.TextHeight(l) / 2;
                // The Moon, p = 2, stays at the start of the row; the others go out by their rank
                // of distance times the step.
                const int o = p == 2 ? 0 : u * s.RangDistanceTerre[p];
                // Each leader turns to its glyph's row beside the ruler and runs along that row out
                // to the glyph, further for a more distant body: a straight leader to a distant
                // body's glyph ran through a nearer one's (the Sun's, larger, across the fan).
                if (sens == 'm') {
                    // From the ruler's line, right of the graduations.
                    const int xd = std::max(x0, xLigne);
                    c.Polyline({QPoint(xd, yv), QPoint(xd + h, yv), QPoint(xd + 3 * h, ye), QPoint(xd + 3 * h + o, ye)});
                    c.TextOut(xd + 3 * h + o, ye - lh, l);
                } else {
                    // x1 is the elbow where the flat piece ends and g the glyph's left edge, found
                    // by going back over the slope, the glyph's width and its rank offset.
                    const int x1 = x0 - 3 * h, g = x1 - 2 * h - c.TextWidth(l) - o;
                    // The leader ends at the glyph's right-hand edge, not inside it.
                    c.Polyline({QPoint(x0 - 2 * h, yv), QPoint(x1, yv), QPoint(x1 - 2 * h, ye),
                                QPoint(g + c.TextWidth(l) + 1, ye)});
                    c.TextOut(g, ye - lh, l);
                }
            }
        }
    }
    graduations();
    c.Pen.Color = clBlack;
}

// --- The page ---------------------------------------------------------------------------------------

void TForm4Themes::DessinerEnTete(TCanvas& c, const TPage& p)
{
    // Paper gets a frame around the page area; the picture is wiped white first, so that nothing
    // from an earlier drawing shows through.
    if (p.papier) {
        c.Pen.Color = clBlack;
        c.Pen.Width = 4;
        c.Brush.Style = bsClear;
        c.Rectangle(p.gauche, p.t, p.gauche + p.w, p.t + p.s);
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, p.W, p.H));
    }
    for (int sphere = 0; sphere <= 3; ++sphere) {
        // DessinerRoue reads this field to choose cusps or sector numbers. It is left at 3 after
        // the loop, so it must be set again before a sphere's bodies are drawn.
        Spheres.SphereCourante = static_cast<uint8_t>(sphere);
        const QPoint o = p.Centre(sphere);
        DessinerRoue(c, o.x(), o.y(), p.R1, p.R2, p.Depart(sphere), sphere <= 1);
    }
    PoliceQuatreThemes(c, Narrow, 7);
    // Line height and digit width are taken from the titles' font, which must be selected first.
    const int S = Arrondi(1.5 * c.TextHeight("A")), a = c.TextWidth("2");
    auto centre = [&](int x, int y, const char* t) {
        const QString q = QString::fromUtf8(t);
        c.TextOut(x - c.TextWidth(q) / 2, y, q);
    };
    int y = p.hautSup - Arrondi(1.2 * S);
    centre(p.xg, y, "Sphère hélio-écliptique - Intégration");
    centre(p.xd, y, "Sphère topo-géo-écliptique - Relation");
    c.TextOut(p.papier ? p.K - Arrondi(1.4 * a) : p.K - 7 * a, y, "Latitudes héliocentriques");
    c.TextOut(p.L - 7 * a, y, "Latitudes géo-écliptiques");
    y = p.hautInf - S;
    centre(p.xg, y, "Sphère locale - Sujet");
    centre(p.xd, y, "Sphère géo-équatoriale - Objet");
    c.TextOut(p.papier ? p.K + Arrondi(3.5 * a) : p.K, y, "Hauteurs");
    c.TextOut(p.L - 7 * a, y, "Déclinaisons");
}

void TForm4Themes::DessinerSphere(TCanvas& c, const TPage& p, int sphere)
{
    const QPoint o = p.Centre(sphere);
    // Only sphere 0 is heliocentric; the flag switches glyphs, colours, sizes and orbit ranks
    // together.
    DessinerPlanetes(c, o.x(), o.y(), p.R2, Arrondi(1.15 * p.R2), p.Rplan, p.Rdeg, p.Depart(sphere), sphere == 0);
    switch (sphere) {
    case 0:
        DessinerRegleLZ(c, p.K, p.hautSup, p.longueur, true, p.gauche);
        // Tied to sphere 0 so that the title is written once per page.
        DessinerTitre(c, p);
        break;
    case 1: DessinerRegleLZ(c, p.L, p.hautSup, p.longueur, false, p.gauche); break;
    case 2: DessinerRegleHauteurs(c, p.K, p.hautInf, p.longueur, 180, 36, 5, 10); break;
    default: DessinerRegleHauteurs(c, p.L, p.hautInf, p.longueur, 60, 60, 1, 5); break;
    }
}

void TForm4Themes::DessinerTitre(TCanvas& c, const TPage& p)
{
    const QString titre = VersQ(Copy(TitreTheme + "  -  " + LigneDateHeure + "  " + FicheCourante.Ville + "  " +
                                         CoordonneesTexte,
                                     1, 200));
    PoliceQuatreThemes(c, Arial, 10, clBlack, p.papier ? fsBold : 0);
    const int hauteur = Arrondi(1.1 * c.TextHeight(titre));
    // On paper the title rests on the top of the frame; on screen it sits half a line higher.
    const int y = p.papier ? p.t - hauteur : p.t - Arrondi(1.5 * hauteur);
    c.TextOut((p.W - c.TextWidth(titre)) / 2, y, titre);
    // Clears the bold used on paper, which would otherwise stay on the canvas font.
    c.Font.Style = 0;
}

void TForm4Themes::DessinerPanneau(TCanvas& c, const TPage& p)
{
    const TEtatSpheres& s = Spheres;
    const int x0 = Arrondi(0.888 * p.w) + p.gauche;
    PoliceQuatreThemes(c, Arial, 10);
    // Height of a line in the page title's font: each block starts this much above its reference
    // height, so its heading clears the first row.
    const int T = Arrondi(1.1 * c.TextHeight(VersQ(TitreTheme)));
    PoliceQuatreThemes(c, Narrow, 8);
    const int l = c.TextHeight("A"), cA = c.TextWidth("A");
    PoliceSymbolesQuatre(c, 8);
    // Text is placed by its top, so the difference in height is halved to centre a symbol on its
    // line of ordinary text.
    const int decalage = (l - c.TextHeight("A")) / 2;
    PoliceSymbolesQuatre(c, 6);
    const int a6 = c.TextWidth("A");

    auto titre = [&](int y, const char* t) {
        PoliceQuatreThemes(c, Narrow, 8, clBlack, fsUnderline);
        c.TextOut(x0, y, QString::fromUtf8(t));
    };
    auto glyphe = [&](int x, int y, const QString& g) {
        PoliceSymbolesQuatre(c, 8);
        c.TextOut(x, y + decalage, g);
    };
    auto valeur = [&](int x, int y, const QString& t, TFontStyles style = 0) {
        PoliceQuatreThemes(c, Narrow, 8, clBlack, style);
        c.TextOut(x, y, t);
    };
    // A speed of exactly zero counts as negative and shows "-".
    auto signe = [](double vitesse) { return std::string(vitesse <= 0 ? "-" : "+"); };

    int y = p.hautSup - T;
    titre(y, "Distances au Soleil en UA");
    for (int slot = 0; slot <= 8; ++slot) {
        const int yl = y + (slot + 1) * l;
        glyphe(x0, yl, CarAnsi(GlyphesHelio[slot]));
        valeur(x0 + 5 * cA, yl, VersQ(FormatFloat("0.##0", s.DistancesHelio[slot])));
        valeur(x0 + 12 * cA, yl, VersQ(signe(s.VitessesDistanceHelio[slot]) + s.MarquesApsidesHelio[slot]), fsBold);
    }

    y = p.hautSup + 10 * l - T;
    titre(y, (std::string("Domification : ") + NomSystemeMaisonsUtilise(SystemeMaisons % 12)).c_str());
    for (int i = 1; i <= 6; ++i) {
        const int yl = y + i * l;
        PoliceQuatreThemes(c, Arial, 8);
        c.TextOut(x0, yl, AxesMaisons[i]);
        const std::string a = FormaterLongitudeGlyphe(Cuspides[i]), b = FormaterLongitudeGlyphe(Cuspides[i + 6]);
        PoliceSymbolesQuatre(c, 6);
        // Opposite cusps share degrees and minutes, so one text serves both: "12a34" and "12g34"
        // give "12a" + "g34", that is "12ag34", the degrees, both signs and the minutes.
        c.TextOut(x0 + 5 * a6, yl, VersQ(Copy(a, 1, 3) + Copy(b, 3, 3)));
    }

    if (s.NombreRetrogradations > 0) {
        y = p.hautSup + 17 * l - T;
        titre(y, "Rétrogradations");
        for (int i = 1; i <= s.NombreRetrogradations; ++i) {
            const int yl = y + i * l;
            // Rows 0 to 9 of this grid hold the table printed at the foot of the panel; the
            // retrograde periods start at row 11.
            const auto& ligne = s.NewGrid[10 + i];
            glyphe(x0, yl, VersQ(ligne[0]));
            valeur(x0 + 2 * a6, yl, VersQ(Copy("du " + ligne[1] + " au " + ligne[3], 1, 60)));
        }
    }

    y = p.hautInf - T;
    titre(y, "Distances à la Terre en UA");
    for (int pt = 1; pt <= 10; ++pt) {
        const int yl = y + pt * l;
        glyphe(x0, yl, CarAnsi(static_cast<unsigned char>(GlyphesGeo[pt - 1])));
        // The Moon is given in kilometres: in astronomical units its distance would round to 0.003
        // and show no variation.
        valeur(x0 + 5 * cA, yl,
               VersQ(pt == 2 ? KilometresLune(s.DistancesGeo[2]) : FormatFloat("0.##0", s.DistancesGeo[pt])));
        valeur(x0 + 14 * cA, yl, VersQ(signe(s.VitessesDistanceGeo[pt]) + s.MarquesApsidesGeo[pt]), fsBold);
    }

    y = p.hautInf + 14 * l - T;
    titre(y, "           IG relatives            ");
    valeur(x0, y + l, QString::fromUtf8("Héliocentr.       Géocentr."));
    // Columns 0 and 1 hold the heliocentric glyph and value of a row, columns 2 and 3 the
    // geocentric ones.
    for (int r = 0; r <= 9; ++r) {
        const int yl = y + (r + 2) * l;
        glyphe(x0, yl, VersQ(s.NewGrid[r][0]));
        glyphe(x0 + 10 * cA, yl, VersQ(s.NewGrid[r][2]));
        valeur(x0 + 4 * cA, yl, VersQ(s.NewGrid[r][1]));
        valeur(x0 + 13 * cA, yl, VersQ(s.NewGrid[r][3]));
    }
}

void TForm4Themes::RemplirGrilles()
{
    const TEtatSpheres& s = Spheres;
    GridData->SetRowCount(10);
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 9; ++k) GridData->SetCells(k, r, VersQ(s.GridData[r][k]));
    NewGrid->SetRowCount(22);
    for (int r = 0; r < 22; ++r)
        for (int k = 0; k < 4; ++k) NewGrid->SetCells(k, r, VersQ(s.NewGrid[r][k]));
    const QFont police(QStringLiteral("Arial Narrow"), 8);
    const int largeurA = QFontMetrics(police).horizontalAdvance(QLatin1Char('A'));
    AjusterColonnesKStringGrid(*GridData, 8 * largeurA);
    // Set after the general adjustment, which would otherwise overwrite it; the first column holds
    // a single glyph and can be narrower.
    GridData->Columns()[0]->SetWidth(4 * largeurA);
    int largeur = 10;
    // One extra pixel per column allows for the line between cells.
    for (int k = 0; k < 9; ++k) largeur += GridData->Columns()[k]->Width() + 1;
    const int hauteur = 12 * (GridData->fontMetrics().height() + 6);
    GridData->resize(largeur, hauteur);
    // Centred on the picture, but never at a negative position, so the top left corner stays
    // reachable when the grid is larger.
    GridData->move(std::max(0, (Image1->width() - largeur) / 2), std::max(0, (Image1->height() - hauteur) / 2));
}

// --- Menu -------------------------------------------------------------------------------------------

void TForm4Themes::Fermer1Click() { close(); }

void TForm4Themes::Data1Click() { GridData->setVisible(!GridData->isVisible()); }

void TForm4Themes::N1Click() { OuvrirAide("KrioAstres.htm"); }

void TForm4Themes::Imprimer1Click()
{
    // The spheres draw on the printer's page in paper colours, and on the picture again after
    // the job, whatever ended it.
    const TModeImpression mode{.enCours = true,
                               .entrer =
                                   [this] {
                                       // The mode comes before the colours, which depend on it;
                                       // leaving the job follows the same order.
                                       ModeImpression = true;
                                       AdpaterCouleurs();
                                       CanevasSpheres = &Printer().Canvas();
                                   },
                               .sortir =
                                   [this] {
                                       ModeImpression = false;
                                       CanevasSpheres = &Image1->Canvas();
                                       AdpaterCouleurs();
                                       // Printing ran the calculation again and rewrote Spheres,
                                       // so the grids are filled from it once more.
                                       RemplirGrilles();
                                   }};
    ImprimerTravail(this, windowTitle(), poLandscape, mode, [this](TImprimante& imprimante) {
        PassageDessin = 1;
        // The whole calculation is repeated because drawing happens only inside its stages; the
        // page's own size gives the layout.
        Calculer(imprimante.PageWidth(), imprimante.PageHeight());
    });
}

void TForm4Themes::SauverJpeg1Click()
{
    // Written by full path into the program folder's "Images": neither the chart's title nor the
    // process's current folder changes.
    const QDateTime maintenant = MaintenantLocal();
    // Date and time come from one reading, so a file name made at midnight cannot join one day's
    // date to the next day's hour.
    const QDate d = maintenant.date();
    const QTime t = maintenant.time();
    const std::string nom = NomFichierSpheres(TitreTheme, d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second());
    // When saving fails the method ends here, so the message below appears only for a stored
    // picture.
    if (!EnregistrerGifDansDossier(Image1->Picture(), (std::filesystem::path(CheminFichier("Images")) / nom).string()))
        return;
    AfficherMessage(TypeMessage::Information, "Image stockée dans le répertoire \"Images\" ");
}

void TForm4Themes::keyPressEvent(QKeyEvent* event)
{
    // Keys the helper does not take go on to the base class, so the usual handling of the window
    // still works.
    if (!ToucheAideOuFermeture(*this, event, "KrioAstres.htm")) QWidget::keyPressEvent(event);
}

