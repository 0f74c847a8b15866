// The chart window's tables and subdivisions: the rising times of the signs, the dwads, the
// directed Ascendant's entries into the terms, the relative speeds, the rings of terms, decans
// and nodal houses drawn over the wheel, and the houses renumbered from a chosen house.
#include "app/AffSmpl.h"
#include "app/MenuCommandes.h"
#include "platform/Bureau.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/Angles.h"

namespace {
constexpr TColor ArgentAffSmplVues = 0xC0C0C0;
constexpr TColor BleuAffSmplVues = 0xFF0000;


// The oblique ascension of an ecliptic longitude under latitude `phi` (radians).
double AscensionOblique(double longitude, double declinaison, double phi, double cosEps)
{
    double ad = std::atan(std::tan(longitude) * cosEps);
    if (std::cos(longitude) < 0) ad += Pi;
    return NormaliserAngle(NormaliserAngle(ad) - std::asin(std::tan(phi) * std::tan(declinaison)));
}

// Centres `texte` on the point at `rayon` and screen angle `angle` from (X, Y).
void TexteCentreSurRayon(TCanvas& canvas, int X, int Y, int rayon, double angle, const QString& texte)
{
    canvas.TextOut(Arrondi(X + rayon * std::cos(angle)) - canvas.TextWidth(texte) / 2,
                   Arrondi(Y - rayon * std::sin(angle)) - canvas.TextHeight(texte) / 2, texte);
}

void Rayon(TCanvas& canvas, int X, int Y, int r1, int r2, double angle)
{
    canvas.MoveTo(Arrondi(X + r1 * std::cos(angle)), Arrondi(Y - r1 * std::sin(angle)));
    canvas.LineTo(Arrondi(X + r2 * std::cos(angle)), Arrondi(Y - r2 * std::sin(angle)));
}

// The ring between two circles filled with `fond` and rimmed with `trait`: the wheel inside the
// inner circle stays as drawn.
void Anneau(TCanvas& canvas, int X, int Y, int interieur, int exterieur, TColor fond, TColor trait)
{
    std::vector<QPoint> contour;
    for (int i = 0; i <= 360; ++i)
        contour.emplace_back(Arrondi(X + exterieur * std::cos(i * DegVersRad)), Arrondi(Y - exterieur * std::sin(i * DegVersRad)));
    for (int i = 360; i >= 0; --i)
        contour.emplace_back(Arrondi(X + interieur * std::cos(i * DegVersRad)), Arrondi(Y - interieur * std::sin(i * DegVersRad)));
    canvas.Pen.Style = psClear;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = fond;
    canvas.Polygon(contour);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = trait;
    canvas.Brush.Style = bsClear;
    for (int r : {interieur, exterieur}) canvas.Ellipse(X - r, Y - r, X + r + 1, Y + r + 1);
}

// A white picture with a black pen of width 1.
void Blanchir(TCanvas& c)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    c.FillRect(c.ClipRect());
    c.Pen = TPen();
    c.Pen.Color = 0;
}

// A ruler's picture made ten text units wide and cleared, in the symbol font of its labels;
// returns the text unit.
int PreparerRegle(TImage& image)
{
    TCanvas& c = image.Canvas();
    c.Font = Police(PoliceSymboles(), HauteurEcran() < 600 ? 8 : 10);
    const int b = Arrondi(1.3 * c.TextWidth("A"));
    image.SetWidth(10 * b);
    Blanchir(c);
    return b;
}

// The Black Moon table comes back only where the redraw filled it (tall screens, natal charts):
// an empty grid would show nothing but its frame.
void MontrerGridLilith(TKStringGrid* grille)
{
    grille->setVisible(grille->RowCount() > 0 && !grille->Cells(1, 0).isEmpty());
}

// Decans by triplicity, from 0° Aries: each sign's own ruler, then those of the next two signs
// of its triplicity.
constexpr uint8_t DecansTriplicite[36] = {5, 1, 6, 4, 3, 7, 3, 4, 7, 2, 5, 6, 1, 6, 5, 3, 7, 4,
                                          4, 7, 3, 5, 6, 2, 6, 5, 1, 7, 4, 3, 7, 3, 4, 6, 2, 5};

// Speeds in degrees a day by point (1 Sun .. 10 Pluto, 11 and 12 the angles, 13 the node,
// 14 the Black Moon).
constexpr double VitesseMoyenne[15] = {0,        0.985702, 13.176831, 0.986284, 0.984457,
                                       0.520794, 0.082706, 0.032385,  0.011035, 0.005884,
                                       0.0047222, 0,       0,         -0.052839, 0.1125};
constexpr double VitesseMaximum[15] = {0,        1.019792, 15.381986, 2.202413, 1.258869,
                                       0.791346, 0.242206, 0.130127,  0.063821, 0.042226,
                                       0.040051, 0,        0,         -0.05277, 6.318611};
constexpr double VitesseMinimum[15] = {0,         0, 0, -1.385986, -0.63241, -0.400295, -0.13657, -0.082614,
                                       -0.042551, -0.027849, -0.028273, 0, 0, -0.255833, -3.6125};

// The labels of one group on a ruler: their true heights, their spread heights (sorted with the
// point numbers), and how many there are.
struct Etiquettes {
    float vrai[16] = {};
    float etale[16] = {};
    uint8_t point[16] = {};
    int nombre = 0;
    void Ajouter(uint8_t p, float y)
    {
        vrai[nombre] = etale[nombre] = y;
        point[nombre] = p;
        ++nombre;
    }
};

// Spreads the heights of a group of labels so that neighbours are at least `ecart` apart,
// moving each crowded pair towards the side of the span [bas, bas + longueur] with more room.
// `dernier` is the index of the last label.
void EtalerHauteursSurRegle(float* etale, uint8_t* point, float ecart, float bas, int dernier, float longueur)
{
    if (dernier <= 0) return;
    if (dernier == 1) {
        if (etale[1] - etale[0] < ecart && etale[0] - etale[1] < ecart) {
            const float milieu = (etale[0] + etale[1]) / 2;
            const float signe = etale[1] >= etale[0] ? 1.0f : -1.0f;
            etale[0] = milieu - signe * ecart / 2;
            etale[1] = milieu + signe * ecart / 2;
        }
        return;
    }
    for (int g = dernier / 2; g >= 1; g /= 2) {
        int limite = dernier - g;
        while (true) {
            int derniereEchange = -1;
            for (int f = 0; f <= limite; ++f)
                if (etale[f] > etale[f + g]) {
                    std::swap(etale[f], etale[f + g]);
                    std::swap(point[f], point[f + g]);
                    derniereEchange = f;
                }
            if (derniereEchange < 0) break;
            limite = derniereEchange;
        }
    }
    for (int n = dernier; n >= 1; --n)
        for (int i = 0; i <= n - 1; ++i) {
            const float g = ecart * (n - i);
            if (g <= etale[n] - etale[i]) continue;
            if (etale[i] - bas > bas + longueur - etale[n])
                etale[i] = etale[n] - g;
            else
                etale[n] = etale[i] + g;
        }
}

// The top left corner of a ruler's figure `texte` marking height y of a vertical ruler whose axis
// and tick span xg..xd: beside them, not on them (the axis runs on above and below the figure),
// left of the ruler when nothing the picture shows is there already, else right of it; where a
// line crosses the axis at that height (the equator), just above or below it; failing these, the
// nearest free place farther out on either side, past the glyphs and their leaders, then a little
// above or below.
QPoint CoinFigureRegleAffSmpl(const TCanvas& c, int xg, int xd, int y, const QString& texte)
{
    const int l = c.TextWidth(texte), h = c.TextHeight(texte);
    const TRect bord = c.ClipRect();
    const TEncombrement* dessin = c.Encombrement();
    const auto libre = [&](QPoint coin) {
        const QRect boite(coin, QSize(l, h));
        return coin.x() >= bord.Left && coin.x() + l <= bord.Right && coin.y() >= bord.Top &&
               coin.y() + h <= bord.Bottom && (!dessin || dessin->Libre(boite, texte, coin));
    };
    const int gauche = xg - 2 - l, droite = xd + 2;
    const int proche = 3 * l;
    for (const int haut : {y - h / 2, y - h - 1, y + 2})
        for (int ecart = 0; ecart <= proche; ++ecart)
            for (const int x : {gauche - ecart, droite + ecart})
                if (libre(QPoint(x, haut))) return QPoint(x, haut);
    for (int ecart = proche; ecart <= bord.Width(); ++ecart)
        for (const int x : {gauche - ecart, droite + ecart})
            if (libre(QPoint(x, y - h / 2))) return QPoint(x, y - h / 2);
    // A row filled from edge to edge (the glyphs, their degrees and leaders on both sides): the
    // nearest free place a little above or below it, beside the ruler.
    for (int dv = 1; dv <= 2 * h; ++dv)
        for (const int haut : {y - h / 2 - dv, y - h / 2 + dv})
            for (int ecart = 0; ecart <= proche; ++ecart)
                for (const int x : {gauche - ecart, droite + ecart})
                    if (libre(QPoint(x, haut))) return QPoint(x, haut);
    return QPoint(gauche >= bord.Left ? gauche : droite, y - h / 2);
}

// The height nearest y at which a glyph `texte` written from x meets nothing the picture already
// shows (the parallels and the disc's rim run across the glyphs' columns), within `portee`.
int HauteurLibreAffSmpl(const TCanvas& c, int x, int y, const QString& texte, int portee)
{
    const TEncombrement* dessin = c.Encombrement();
    if (!dessin) return y;
    const int l = c.TextWidth(texte), h = c.TextHeight(texte);
    for (int ecart = 0; ecart <= portee; ++ecart)
        for (const int v : {y + ecart, y - ecart}) {
            const QRect boite(x, v - h / 2, l, h);
            if (dessin->Libre(boite, texte, boite.topLeft())) return v;
        }
    return y;
}

}  // namespace

// ============================================================================================
// Tables
// ============================================================================================

void TFormAffSmpl::Ascensions()
{
    const TLectureTheme lecture(*this);
    static const char* const paires[6] = {"a l", "b k", "c j", "d i", "e h", "f g"};
    const double phi = LatitudeNaissance;
    double precedente = 0;
    for (int i = 1; i <= 6; ++i) {
        const double l = (30.0 * i + 0.001) * DegVersRad;
        const double declinaison = std::asin(std::sin(l) * SinusObliquite);
        const double a = AscensionOblique(l, declinaison, phi, CosinusObliquite);
        GridAscensions->SetCells(0, i - 1, QString::fromUtf8(paires[i - 1]));
        // Beyond the polar circles a sign near a solstice never rises (or never sets): without
        // its oblique ascension neither its rising time nor the next one exists, and the cell
        // stays empty.
        const double duree = NormaliserAngle(a - precedente) / DegVersRad;
        GridAscensions->SetCells(1, i - 1, std::isfinite(duree) ? QString::number(duree, 'f', 2) : QString());
        precedente = a;
    }
}

void TFormAffSmpl::CalculerDwads()
{
    const TLectureTheme lecture(*this);
    GridDwad->ClearAll();
    GridDwad->SetRowCount(14);
    auto lettre = [](int signe) { return QChar(96 + (signe > 12 ? signe - 12 : signe)); };
    for (int p = 1; p <= 14; ++p) {
        const double l = Positions[p][1];
        const double x = Modulo30Rad(l) / DegVersRad;
        const int s = static_cast<int>(Trunc(l / DegVersRad)) / 30 + 1;
        const int decan = x < 10 ? s : x < 20 ? s + 4 : s + 8;
        const int rang = static_cast<int>(Trunc(x / 2.5));
        GridDwad->SetCells(0, p - 1, QString(QChar(64 + p)));
        GridDwad->SetCells(1, p - 1, QString(lettre(s)) + lettre(decan) + lettre(s + rang));
        GridDwad->SetCells(2, p - 1, QString(lettre(s)) + QChar(97 + rang));
    }
}

void TFormAffSmpl::IngresEnTermes()
{
    const TLectureTheme lecture(*this);
    RemplirTermesCourants();
    NewGrid->Columns()[0]->SetCaption(TermesEgyptiens ? QStringLiteral("Ter.Egypt.") : QStringLiteral("Ter.Ptol."));
    NewGrid->ClearAll();
    // The record's latitude as typed, not the place of a relocated chart.
    double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    if (phi == 0) phi = 1e-10;
    const double cosEps = std::cos(Obliquite);
    const double sinEps = std::sin(Obliquite);

    const double asc = Positions[11][1];
    auto ajouter = [this](uint8_t maitre, const QString& longitude, const QString& date, const QString& age,
                          double jd) {
        const int ligne = NewGrid->RowCount();
        NewGrid->AddRow();
        NewGrid->SetCells(0, ligne, QString(QChar(64 + maitre)));
        NewGrid->SetCells(1, ligne, longitude);
        NewGrid->SetCells(2, ligne, date);
        NewGrid->SetCells(3, ligne, age);
        NewGrid->SetCells(4, ligne, QString::number(jd, 'f', 5));
    };
    ajouter(MaitreDuTerme(asc / DegVersRad), QString::fromStdString(FormaterLongitudeGlyphe(asc)),
            QString::fromStdString(FicheCourante.Date), QStringLiteral("0.0"), JourJulien);

    double ad = std::atan(std::tan(asc) * cosEps);
    if (std::cos(asc) < 0) ad += Pi;
    AscDroites[11] = static_cast<float>(NormaliserAngle(ad));
    const double oaAsc = AscensionOblique(asc, Declinaisons[11], phi, cosEps);

    for (int k = 1; k <= 60; ++k) {
        double l = TermesCourants[k].Fin * DegVersRad + 0.00005;
        if (l >= 2 * Pi) l = 0;
        const double oa = AscensionOblique(l, std::asin(std::sin(l) * sinEps), phi, cosEps);
        if (NormaliserAngle(l - asc) >= Pi) continue;
        const double age = NormaliserAngle(oa - oaAsc) / DegVersRad;
        // Beyond the polar circles the boundary (or the Ascendant itself) may have no oblique
        // ascension: the Ascendant reaches it at no age, and the row is left out.
        if (!(age >= 0 && age <= 90)) continue;
        const TTerme& entre = TermesCourants[k == 60 ? 1 : k + 1];
        const double jd = JourJulien + 365.242 * age;
        const int annees = static_cast<int>(Trunc(age));
        const int mois = static_cast<int>(Trunc(12 * (age - annees)));
        ajouter(static_cast<uint8_t>(entre.Maitre & 0xFF),
                QString::fromStdString(FormaterLongitudeGlyphe(l)).left(3),
                QString::fromStdString(JdVersDateBarres(jd)),
                QString::number(annees) + ":" + QString::fromStdString(FormaterEntierZeros(mois, 2)), jd);
    }

    NewGrid->Columns()[4]->SetSortOrder(csAsc);
    NewGrid->Sort();
    AjusterColonnesKStringGrid(*NewGrid, 60);
    int largeur = 4;
    for (int c = 0; c <= 3; ++c) largeur += NewGrid->Columns()[c]->Width() + 1;
    NewGrid->Columns()[4]->SetWidth(0);
    NewGrid->resize(largeur, (NewGrid->RowCount() + 2) * (NewGrid->DefaultRowHeight() + 1));
}

void TFormAffSmpl::ImageDeclinClick()
{
    ImageDeclin->hide();
    ImageLongit->show();
}

void TFormAffSmpl::ImageLongitClick()
{
    ImageLongit->hide();
    ImageDeclin->show();
}

// A double click on the wheel brings both rulers back, over the equivalence diagram.
void TFormAffSmpl::Image1DblClick()
{
    ImageDeclLong->hide();
    ImageDeclin->show();
    ImageLongit->show();
    DisposerPanneaux();
}

void TFormAffSmpl::Asc1Click()
{
    GridAscensions->setVisible(!GridAscensions->isVisible());
    DisposerPanneaux();
}

void TFormAffSmpl::Directions1Click()
{
    const bool montrer = !NewGrid->isVisible();
    NewGrid->setVisible(montrer);
    if (montrer) {
        ImageDeclin->hide();
        ImageLongit->hide();
        NewGrid->raise();
    }
    Memo1->setVisible(!montrer);
    if (montrer)
        GridLilith->hide();
    else
        MontrerGridLilith(GridLilith);
    DisposerPanneaux();
}

// ============================================================================================
// Rulers
// ============================================================================================

void TFormAffSmpl::Dessinedeclinaisons()
{
    const TLectureTheme lecture(*this);
    TCanvas& c = ImageDeclin->Canvas();
    const int b = PreparerRegle(*ImageDeclin);
    const int H = ImageDeclin->height();
    const int p = 5 * b;
    const int q = Arrondi(0.07 * H);
    const int d = Arrondi(0.9 * H);
    const int r = q + d;
    const double s = d / 30.0;
    c.MoveTo(p, q);
    c.LineTo(p, r);

    c.Font = Police(PoliceSymboles(), 10);
    const int ecart = Arrondi(1.05 * c.TextHeight("A"));
    const int w = c.TextWidth("A") / 2;
    for (int groupe = 0; groupe < 2; ++groupe) {
        Etiquettes e;
        for (int pt = 1; pt <= 15; ++pt) {
            Positions[pt][4] = Declinaisons[pt];
            const bool sud = Declinaisons[pt] <= 0;
            if (sud == (groupe == 0)) e.Ajouter(static_cast<uint8_t>(pt), static_cast<float>(r - Arrondi(std::abs(Declinaisons[pt] / DegVersRad) * s)));
        }
        if (e.nombre >= 2) EtalerHauteursSurRegle(e.etale, e.point, ecart, q, e.nombre - 1, d);
        const int sens = groupe == 0 ? -1 : 1;
        for (int i = 0; i < e.nombre; ++i) {
            const int pt = e.point[i];
            const int vrai = r - Arrondi(std::abs(Declinaisons[pt] / DegVersRad) * s);
            const int etale = Arrondi(e.etale[i]);
            c.Pen.Color = 0;
            c.Polyline({QPoint(p, vrai), QPoint(p + sens * 2 * w, vrai), QPoint(p + sens * 4 * w, etale)});
            c.Font = Police(PoliceSymboles(), 10, CouleurPointImpression[pt]);
            const QString glyphe(QChar(64 + pt));
            const int xGlyphe = groupe == 0 ? p - 6 * w : p + 5 * w;
            c.Brush.Style = bsClear;
            c.TextOut(xGlyphe, etale - c.TextHeight(glyphe) / 2, glyphe);
            c.Font = Police(QStringLiteral("Arial"), 8);
            const QString texte = QString::fromStdString(FormaterAngleSigneDM(2, Declinaisons[pt]));
            // A south text ends before its glyph, however wide the font draws it.
            // A north text ends inside the picture, and still after its glyph.
            const int xTexte = groupe == 0 ? std::min(p - 11 * w, xGlyphe - w / 2 - c.TextWidth(texte))
                                           : std::max(xGlyphe + 2 * w + 1,
                                                      std::min(p + 5 * w + c.TextWidth("122"),
                                                               ImageDeclin->width() - c.TextWidth(texte) - 2));
            c.TextOut(xTexte, etale - c.TextHeight("A") / 2, texte);
        }
    }

    c.Font = Police(QStringLiteral("Arial"), 7);
    const int a = c.TextWidth("A");
    c.Pen.Color = 0;
    for (int f = -30; f <= 0; ++f) {
        const int y = Arrondi(f * s) + r;
        c.MoveTo(p - 2 * a, y);
        c.LineTo(p + 2 * a, y);
    }
    // The scale's figures stand beside its axis and their ticks, centred on the ticks.
    c.Brush.Style = bsClear;
    for (int f = -30; f <= 0; f += 5) {
        const int y = Arrondi(f * s) + r;
        const QString t = QString::number(-f) + QStringLiteral("°");
        const QPoint coin = CoinFigureRegleAffSmpl(c, p - 2 * a, p + 2 * a, y, t);
        c.TextOut(coin.x(), coin.y(), t);
    }
    // The tropic mark at the chart's own obliquity, as the library gives it.
    DessinerRond(c, p, r - Arrondi(ObliquiteDegres * s), 4, 0x0000FF);
    c.Font = Police(QStringLiteral("Arial"), 8);
    const int e = c.TextHeight("D") / 2;
    const int n = c.TextWidth("N") / 2;
    const QString titre = QStringLiteral("Déclinaisons");
    c.TextOut(p - c.TextWidth(titre) / 2, q - 4 * e, titre);
    c.Font = Police(QStringLiteral("Arial"), 9, 0, fsBold);
    c.TextOut(p - 16 * n, q - e, "SUD");
    c.TextOut(p + 8 * n, q - e, "NORD");
    c.Brush.Style = bsSolid;
    ImageDeclin->update();
}

void TFormAffSmpl::RegleLongitudes()
{
    const TLectureTheme lecture(*this);
    TCanvas& c = ImageLongit->Canvas();
    const int b = PreparerRegle(*ImageLongit);
    const int H = ImageLongit->height();
    const int p = 2 * c.TextWidth("A");
    const double q = 0.9 * H / 30;
    const int haut = Arrondi(0.05 * H);
    const int axe = 5 * b + p;
    const int longueur = Arrondi(30 * q);
    c.MoveTo(axe, haut);
    c.LineTo(axe, haut + longueur);

    c.Font = Police(QStringLiteral("Arial"), 7);
    const int a = c.TextWidth("A");
    c.Brush.Style = bsClear;
    for (int s = 0; s <= 30; ++s) {
        const int y = Arrondi(s * q) + haut;
        c.MoveTo(axe, y);
        c.LineTo(axe + (s % 5 == 0 ? 3 : 2) * a, y);
        if (s % 5 == 0) {
            const QString t = QString::number(s) + QStringLiteral("°");
            c.TextOut(axe + 4 * a, y - c.TextHeight(t) / 2, t);
        }
    }

    for (int pt = 1; pt <= 15; ++pt) Positions[pt][4] = Positions[pt][1] / DegVersRad * q;
    c.Font = Police(PoliceSymboles(), 10);
    const int ecart = Arrondi(1.2 * c.TextHeight("A"));
    // The ruler routines work in the wheel's glyph arrays: the wheel keeps its own.
    float angles[sizeof AnglesGlyphes / sizeof AnglesGlyphes[0]];
    uint8_t points[sizeof PointsGlyphesExt / sizeof PointsGlyphesExt[0]];
    std::memcpy(angles, AnglesGlyphes, sizeof angles);
    std::memcpy(points, PointsGlyphesExt, sizeof points);
    const TPositionsRegle PositionsRegle = CalculerPositionsRegle(haut, 1, static_cast<float>(q));
    EtalerPositionsRegle(static_cast<uint8_t>(std::min(ecart, 255)), haut, longueur);
    const int m = c.TextWidth("a");
    const int o = axe - m;
    for (int i = 1; i <= 15; ++i) {
        const int pt = PointsGlyphesExt[i];
        const int etale = Arrondi(AnglesGlyphes[i]);
        const int x = o - 2 * m - Arrondi(1.5 * m);
        c.Font = Police(PoliceSymboles(), 10, CouleurPointEcran[pt]);
        const QString glyphe(QChar(64 + pt));
        c.TextOut(x, etale - c.TextHeight(glyphe) / 2, glyphe);
        if (Positions[pt][3] < 0) c.TextOut(x + m, etale - c.TextHeight(glyphe) / 2, "@");
        c.Font = Police(QStringLiteral("Arial"), 7);
        c.TextOut(x - c.TextWidth("+++12.24"), etale - c.TextHeight("A") / 2,
                  FormaterDegresMinutes(Modulo30Rad(Positions[pt][1]) / DegVersRad));
        c.Pen.Color = 0;
        c.MoveTo(o, Arrondi(PositionsRegle[i]));
        c.LineTo(axe, Arrondi(PositionsRegle[i]));
        c.Polyline({QPoint(o - 2 * m, etale), QPoint(o - m, etale), QPoint(o, Arrondi(PositionsRegle[pt]))});
    }
    std::memcpy(AnglesGlyphes, angles, sizeof angles);
    std::memcpy(PointsGlyphesExt, points, sizeof points);
    c.Font = Police(QStringLiteral("Arial"), 8);
    c.TextOut(p, haut - 3 * (c.TextHeight("A") / 2), "Longitudes");
    c.Brush.Style = bsSolid;
    ImageLongit->update();
}

// ============================================================================================
// Declination / longitude equivalence
// ============================================================================================

namespace {

// Whether each of points 1 to 10 is rising ('m') or falling ('d') in declination, from its
// declination a little later; the chart in the globals is left as it was.
std::array<char, 11> SensDeclinaisons()
{
    std::array<char, 11> sens{};
    double positions[NbPoints + 1][8];
    float decl[26];
    std::memcpy(positions, Positions, sizeof positions);
    std::memcpy(decl, Declinaisons, sizeof decl);
    const double obliquite = Obliquite;
    {
        const TEtatThemeGarde garde;
        ColonneCalcul = 1;
        for (int p = 1; p <= 9; ++p) {
            CalculerAstre(p, JourJulien + (p == 2 ? 0.042 : 1.0));
            const double plusTard = Declinaisons[p];
            const double maintenant = decl[p];
            if (p <= 2)
                sens[p] = plusTard <= maintenant ? 'd' : 'm';
            else if (std::abs(maintenant) > obliquite)
                sens[p] = plusTard < maintenant ? 'd' : 'm';
            else
                sens[p] = positions[p][1] <= Pi / 2 || positions[p][1] >= 3 * Pi / 2 ? 'm' : 'd';
        }
    }
    sens[10] = SensDeclinaisonPluton(JourJulien + 1);
    return sens;
}

}  // namespace

void TFormAffSmpl::DessinerEquivalences(TCanvas& c)
{
    const TLectureTheme lecture(*this);
    const int N = c.ClipRect().Width();
    Blanchir(c);
    const int X = N / 2;
    const int R = Arrondi(0.45 * N);
    const int haut = X - R;
    const double k = 2.0 * R / 60;
    const int ri = Arrondi(0.782 * R);
    const int rs = Arrondi(0.9 * R);
    // The spokes show between the disc's rim and the signs' radius only: drawn from the rim, with
    // the rim alone over the picture's white, rather than hidden under a white disc, so that the
    // scale's figures and the glyphs find their free places inside the disc.
    for (int i = 0; i < 12; ++i) Rayon(c, X, X, ri, rs, i * 30 * DegVersRad);
    c.Brush.Style = bsClear;
    c.Ellipse(X - ri, X - ri, X + ri + 1, X + ri + 1);
    c.MoveTo(X, haut);
    c.LineTo(X, X + R);
    c.Pen.Color = ArgentAffSmplVues;
    for (int a : {60, 30, 0, -30, -60}) {
        const int y = X - Arrondi(ri * std::sin(a * DegVersRad));
        c.MoveTo(X + Arrondi(ri * std::cos(a * DegVersRad)), y);
        c.LineTo(X - Arrondi(ri * std::cos(a * DegVersRad)), y);
    }

    const std::array<char, 11> sens = SensDeclinaisons();
    c.Font = Police(PoliceSymboles(), 10);
    const int ecart = Arrondi(1.05 * c.TextHeight("A"));
    const int w = c.TextWidth("A") / 2;
    c.Brush.Style = bsClear;
    for (char groupe : {'m', 'd'}) {
        Etiquettes e;
        for (int p = 1; p <= 10; ++p)
            if (sens[p] == groupe) e.Ajouter(static_cast<uint8_t>(p), static_cast<float>(X - Declinaisons[p] / DegVersRad * k));
        if (e.nombre >= 2) EtalerHauteursSurRegle(e.etale, e.point, ecart, haut, e.nombre - 1, 2 * R);
        const int cote = groupe == 'm' ? 1 : -1;
        for (int i = 0; i < e.nombre; ++i) {
            const int p = e.point[i];
            const int vrai = Arrondi(X - Declinaisons[p] / DegVersRad * k);
            c.Font = Police(PoliceSymboles(), 10, CouleurPointImpression[p]);
            const QString glyphe(QChar(64 + p));
            // A glyph among the parallels and the disc's rim: at the nearest height clear of
            // them, its leader bent to it.
            const int xGlyphe = groupe == 'm' ? X + 5 * w : X - 7 * w;
            const int etale = HauteurLibreAffSmpl(c, xGlyphe, Arrondi(e.etale[i]), glyphe, ecart);
            c.Pen.Color = 0;
            c.Polyline({QPoint(X, vrai), QPoint(X + cote * 2 * w, vrai), QPoint(X + cote * 4 * w, etale)});
            c.Brush.Color = 0xFFFFFF;
            c.Brush.Style = bsSolid;
            c.TextOut(xGlyphe, etale - c.TextHeight(glyphe) / 2, glyphe);
        }
    }

    // The scale's figures stand beside the axis at their heights, clear of the parallels.
    c.Font = Police(QStringLiteral("Arial Narrow"), 7);
    c.Brush.Style = bsClear;
    for (int j = 0; j <= 60; j += 5) {
        const int n = 30 - j;
        const QString t = (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n) + QStringLiteral("°");
        const int y = haut + Arrondi(j * k);
        const QPoint coin = CoinFigureRegleAffSmpl(c, X, X, y, t);
        c.TextOut(coin.x(), coin.y(), t);
    }
    c.Font = Police(PoliceSymboles(), 12);
    for (int s = 0; s < 12; ++s) TexteCentreSurRayon(c, X, X, rs, (30 * s + 15) * DegVersRad, QString(QChar(97 + s)));
    c.Brush.Style = bsSolid;
}

void TFormAffSmpl::Equivdcllongit1Click()
{
    BasculerVue(ImageDeclLong);
    DisposerPanneaux();
}

// The aspect grid's square in the window's coordinates.
static QRect EmpriseGrilleFenetre(TFormAffSmpl& f)
{
    const TRect g = f.EmpriseGrilleAspects();
    return QRect(QPoint(g.Left, g.Top) + f.Image1->pos(), QPoint(g.Right, g.Bottom) + f.Image1->pos());
}

// Shows a view in front in place of the rulers, the memo and the Black Moon table, or hides it
// and brings back the memo, the declination ruler and the table. The speeds diagram keeps the
// memo, which says whose speeds they are: it takes a place clear of the header's lines.
void TFormAffSmpl::BasculerVue(QWidget* vue)
{
    const bool montrer = !vue->isVisible();
    vue->setVisible(montrer);
    if (montrer) {
        ImageDeclin->hide();
        ImageLongit->hide();
        if (vue != ImageVitesses) Memo1->hide();
        GridLilith->hide();
        vue->raise();
    } else {
        Memo1->show();
        ImageDeclin->show();
        MontrerGridLilith(GridLilith);
    }
}

// ============================================================================================
// Relative speeds
// ============================================================================================

// The room the speeds diagram takes when its letters are of the given size: its frame and
// scales, and the two lines of text under it (the Moon's line starts where the centred title
// does).
static QSize TailleVitesses(TCanvas& c, int taille)
{
    const TFont avant = c.Font;
    c.Font = Police(PoliceSymboles(), taille);
    const int u = Arrondi(1.1 * c.TextWidth("A"));
    c.Font = Police(QStringLiteral("Arial"), taille);
    const int titre = c.TextWidth(QStringLiteral("Vitesses relatives (en %)"));
    const int lune = c.TextWidth(QStringLiteral("Vitesse relative de la Lune : moyenne "));
    const QSize encombrement(std::max(28 * u + u / 2 + c.TextWidth("100"), 2 * lune - titre) + 4,
                        27 * u + 5 * (c.TextHeight("A") / 2) + c.TextHeight("A") + 4);
    c.Font = avant;
    return encombrement;
}

// Its letters at 9 points, smaller only where the picture is too small for them.
static int TailleLettresVitesses(TCanvas& c)
{
    const QSize image(c.ClipRect().Width(), c.ClipRect().Height());
    int taille = 9;
    while (taille > 5 && !QRect(QPoint(), image).contains(QRect(QPoint(), TailleVitesses(c, taille)))) --taille;
    return taille;
}

void TFormAffSmpl::DessinerVitesses()
{
    DessinerVitesses(ImageVitesses->Canvas());
    ImageVitesses->update();
}

void TFormAffSmpl::DessinerVitesses(TCanvas& c)
{
    const TLectureTheme lecture(*this);
    const int taille = TailleLettresVitesses(c);
    c.Font = Police(PoliceSymboles(), taille);
    const int u = Arrondi(1.1 * c.TextWidth("A"));
    Blanchir(c);
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    c.Rectangle(3 * u, 2 * u, 28 * u, 26 * u);
    const int base = 14 * u;
    c.MoveTo(3 * u, base);
    c.LineTo(28 * u, base);

    auto point = [](int k) { return k <= 9 ? k + 1 : k == 10 ? 13 : 14; };
    for (int k = 0; k <= 11; ++k) {
        const QString glyphe = k <= 9 ? QString(QChar(65 + k)) : k == 10 ? QStringLiteral("M") : QString(QChar(124));
        c.TextOut(4 * u + 2 * k * u, 2 * u - Arrondi(1.6 * u), glyphe);
        c.TextOut(4 * u + 2 * k * u, 27 * u, glyphe);
    }

    c.Font = Police(QStringLiteral("Arial"), taille);
    const int demi = c.TextHeight("A") / 2;
    const QString titre = QStringLiteral("Vitesses relatives (en %)");
    const int xTitre = (c.ClipRect().Width() - c.TextWidth(titre)) / 2;
    c.TextOut(xTitre, 27 * u + 3 * demi, titre);
    const double lune = Positions[2][3] / DegVersRad;
    QString allure;
    if (lune > 13.176831)
        allure = QStringLiteral("rapide");
    else if (lune > 12.470357)
        allure = QStringLiteral("moyenne ");
    else if (lune > 11.763884)
        allure = QStringLiteral("lente ");
    c.TextOut(xTitre, 27 * u + 5 * demi, QStringLiteral("Vitesse relative de la Lune : ") + allure);

    for (int j = 0; j <= 10; ++j) {
        const QString n = QString::number(100 - 20 * j);
        const int y = 4 * u + 2 * j * u;
        c.TextOut(2 * u + 5 - c.TextWidth(n), y - c.TextHeight(n) / 2, n);
        c.TextOut(28 * u + u / 2, y - c.TextHeight(n) / 2, n);
        c.Pen.Style = j == 5 ? psSolid : psDot;
        c.MoveTo(3 * u - u / 2, y);
        c.LineTo(28 * u + u / 2, y);
    }
    c.Pen.Style = psSolid;

    c.Brush.Style = bsSolid;
    for (int k = 0; k <= 11; ++k) {
        const int p = point(k);
        const double v = Positions[p][3] / DegVersRad;
        const double rapport = v >= 0 ? v / VitesseMaximum[p] : v / VitesseMinimum[p];
        const int hauteur = Arrondi(std::abs(10 * u * rapport));
        const int x = 2 * u * (k + 2);
        const TColor couleur = v >= 0 ? 0xFFFF00 : (190 << 16 | 125 << 8 | 255);
        c.Pen.Color = couleur;
        c.Brush.Color = couleur;
        if (v >= 0)
            c.Rectangle(x, base - hauteur, x + u, base);
        else
            c.Rectangle(x, base, x + u, base + hauteur);
    }

    c.Pen.Width = 2;
    auto trait = [&](int x1, int x2, int y, TColor couleur) {
        c.Pen.Color = couleur;
        c.MoveTo(x1, y);
        c.LineTo(x2, y);
    };
    trait(6 * u - 1, 7 * u - 2, base - Arrondi(10 * u * 0.86), 0);
    trait(6 * u - 1, 7 * u - 2, base - Arrondi(10 * u * 0.75), 0x0000FF);
    for (int k = 2; k <= 11; ++k) {
        const int p = point(k);
        const int x = 2 * u * (k + 2);
        if (p == 13)
            trait(x, x + u, base + Arrondi(std::abs(10 * u * VitesseMoyenne[p] / VitesseMinimum[p])), 0);
        else
            trait(x, x + u, base - Arrondi(std::abs(10 * u * VitesseMoyenne[p] / VitesseMaximum[p])), 0);
    }
    c.Pen.Width = 1;
}

void TFormAffSmpl::Vitesses1Click()
{
    BasculerVue(ImageVitesses);
    ImageDeclLong->hide();
    DisposerPanneaux();
}

// ============================================================================================
// Where the panels stand
// ============================================================================================

QRect TFormAffSmpl::ZoneVisible() const
{
    QRect r = rect();
    if (sousFenetre_ && sousFenetre_->mdiArea()) {
        const QWidget* vue = sousFenetre_->mdiArea()->viewport();
        // A frame not shown yet has no size of its own to go by.
        // Through every frame between the two: a tiled frame shows less than the whole area.
        if (vue->isVisible() && vue->isAncestorOf(this))
            for (const QWidget* a = parentWidget(); a; a = a == vue ? nullptr : a->parentWidget())
                r &= QRect(mapFrom(a, QPoint(0, 0)), a->size());
    }
    return r;
}

std::vector<QWidget*> TFormAffSmpl::Panneaux() const
{
    return {GridPassion, GridAscensions, NewGrid, GridDwad, ImageDeclLong, ImageVitesses};
}

namespace {

// What the window draws, with what hiding it costs: the header and the wheel at any price; the
// scales, the aspect grid and the tables and buttons that keep a place of their own as much as
// a panel.
std::vector<TZoneCouverte> ZonesDessinees(TFormAffSmpl& f)
{
    std::vector<TZoneCouverte> z;
    if (f.Memo1->isVisibleTo(&f)) z.push_back({f.Memo1->geometry(), Intouchable});
    if (f.Label1->isVisibleTo(&f) && !f.Label1->text().trimmed().isEmpty())
        z.push_back({f.Label1->geometry(), Intouchable});
    if (!f.LigneRetour().isEmpty()) z.push_back({f.LigneRetour(), Intouchable});
    // The wheel is a disc: the corners of its square are free. Strips of the square, each as wide
    // as the disc at its edge nearest the centre, hold it whole.
    const QRect roue = f.EmpriseRoue();
    const int rayon = roue.width() / 2, bandes = 16;
    for (int i = 0; i < bandes; ++i) {
        const int haut = roue.top() + i * roue.height() / bandes, bas = roue.top() + (i + 1) * roue.height() / bandes;
        const int dy = std::max({0, f.CentreRoue().y() - bas, haut - f.CentreRoue().y()});
        const int demi = dy >= rayon ? 0 : static_cast<int>(std::ceil(std::sqrt(double(rayon) * rayon - double(dy) * dy)));
        if (demi > 0)
            z.push_back({QRect(QPoint(f.CentreRoue().x() - demi, haut), QPoint(f.CentreRoue().x() + demi, bas)), Intouchable});
    }
    for (QWidget* w : std::initializer_list<QWidget*>{f.ImageDeclin, f.ImageLongit, f.GridLilith, f.PanelPendule,
                                                      f.BtnProgrAsc, f.LabelTevl})
        if (w->isVisibleTo(&f)) z.push_back({w->geometry(), 1});
    z.push_back({EmpriseGrilleFenetre(f), 1});
    // The table of elements and qualities of a natal chart on a tall screen, above the aspect grid,
    // with its slanted headings and its letters on both sides.
    if (TypeTheme == "Natal" && HauteurEcran() >= 900) {
        const int c = Arrondi(1.5 * f.PasRegle);
        const int x = f.PasRegle + 4, y = f.Image1->height() - Arrondi(12.5 * f.PasRegle) - 6 * c;
        z.push_back({QRect(QPoint(x - c, y - 3 * c), QPoint(x + 5 * c, y + 4 * c)).translated(f.Image1->pos()), 1});
    }
    return z;
}

}  // namespace

std::vector<TZoneCouverte> TFormAffSmpl::ZonesAGarder()
{
    const TLectureTheme lecture(*this);
    std::vector<TZoneCouverte> z = ZonesDessinees(*this);
    for (QWidget* p : Panneaux())
        if (p->isVisibleTo(this)) z.push_back({p->geometry(), 1});
    return z;
}

// The panels in the order given, each where it costs the least given those placed before it. The
// two diagrams are drawn smaller where that finds them a free place: the equivalence square down
// to 200 pixels, the speeds with letters down to 5 points.
long long TFormAffSmpl::DisposerDansLOrdre(const std::vector<QWidget*>& ordre)
{
    std::vector<TZoneCouverte> zones = ZonesDessinees(*this);
    const QRect dans = ZoneVisible();
    // A frame that shows a part of the chart only (tiled, or restored small) may have no room there
    // clear of the wheel: the panel then stands where it hides nothing, reached by scrolling as the
    // header and the aspect grid are in such a frame, rather than over the wheel's labels.
    auto placer = [&zones, dans, fenetre = rect()](QWidget* p) {
        const long long enVue = PlacerPanneauMoinsCouvrant(p, zones, dans);
        if (enVue == 0 || dans == fenetre) return enVue;
        const QPoint place = p->pos();
        const long long ailleurs = PlacerPanneauMoinsCouvrant(p, zones, fenetre);
        if (ailleurs < enVue) return ailleurs;
        p->move(place);
        return enVue;
    };
    long long total = 0;
    for (QWidget* p : ordre) {
        long long cout = 0;
        if (p == ImageDeclLong) {
            long long moindre = -1;
            int meilleur = 200;
            const int plus = std::max(200, std::min({CoteEquivalences, dans.width(), dans.height()}));
            for (int cote = plus;; cote = std::max(200, cote - 10)) {
                p->resize(cote, cote);
                const long long c = placer(p);
                if (moindre < 0 || c < moindre) {
                    moindre = c;
                    meilleur = cote;
                }
                if (c == 0 || cote == 200) break;
            }
            p->resize(meilleur, meilleur);
            cout = placer(p);
        } else if (p == ImageVitesses) {
            long long moindre = -1;
            QSize meilleure;
            for (int taille = 9; taille >= 5; --taille) {
                p->resize(TailleVitesses(ImageVitesses->Canvas(), taille));
                const long long c = placer(p);
                if (moindre < 0 || c < moindre) {
                    moindre = c;
                    meilleure = p->size();
                }
                if (c == 0) break;
            }
            p->resize(meilleure);
            cout = placer(p);
        } else {
            cout = placer(p);
        }
        total += cout;
        zones.push_back({p->geometry(), 1});
    }
    return total;
}

void TFormAffSmpl::DisposerPanneaux()
{
    const TLectureTheme lecture(*this);
    std::vector<QWidget*> ordre;
    for (QWidget* p : ordrePanneaux_)
        if (p->isVisibleTo(this)) ordre.push_back(p);
    // Shown before the window kept their order: after the others.
    for (QWidget* p : Panneaux())
        if (p->isVisibleTo(this) && std::find(ordre.begin(), ordre.end(), p) == ordre.end()) ordre.push_back(p);
    if (ordre.empty()) return;
    // Each size tried below cuts the picture shown, even one the diagram ends at: the pictures as
    // they were, to see whether they are still whole.
    const QImage equivalences = ImageDeclLong->Picture(), vitesses = ImageVitesses->Picture();
    // In the order they were opened, so that a panel opened later gives way to those already there;
    // the largest first instead when that hides less, or as little with larger diagrams.
    auto surface = [&ordre] {
        long long total = 0;
        for (const QWidget* p : ordre) total += static_cast<long long>(p->width()) * p->height();
        return total;
    };
    const long long premier = DisposerDansLOrdre(ordre);
    const long long surfacePremier = surface();
    std::vector<QWidget*> grands = ordre;
    std::stable_sort(grands.begin(), grands.end(), [](const QWidget* a, const QWidget* b) {
        return a->width() * a->height() > b->width() * b->height();
    });
    if (grands != ordre) {
        std::vector<QRect> places;
        for (const QWidget* p : ordre) places.push_back(p->geometry());
        const long long second = DisposerDansLOrdre(grands);
        if (second > premier || (second == premier && surface() <= surfacePremier))
            for (size_t i = 0; i < ordre.size(); ++i) ordre[i]->setGeometry(places[i]);
    }
    // The diagrams drawn again at the size they were given; the panels stacked in their order.
    if (ImageDeclLong->Picture().cacheKey() != equivalences.cacheKey()) {
        ImageDeclLong->SetSize(ImageDeclLong->width(), ImageDeclLong->height());
        DessinerEquivalences(ImageDeclLong->Canvas());
        ImageDeclLong->update();
    }
    if (ImageVitesses->Picture().cacheKey() != vitesses.cacheKey()) {
        ImageVitesses->SetSize(ImageVitesses->width(), ImageVitesses->height());
        DessinerVitesses();
    }
    for (QWidget* p : ordre) p->raise();
}

// ============================================================================================
// Rings over the wheel and derived houses
// ============================================================================================

namespace {

// The window's chart computed again as it was made (a directed chart keeps its houses), from the
// chart it shows (never the main window's rows, which hold it as the window's activation found it),
// with the glyph separation of the ring to come. The live clock stops.
void Recalculer(TFormAffSmpl& fenetre, double degresAvecMaisons)
{
    TFormAffSmpl::ArreterHorlogeThemes();
    fenetre.Theme().Remettre();
    fenetre.CalculerCommeFait([degresAvecMaisons] {
        CalculerThemeCourant(static_cast<float>((SystemeMaisons > 0 ? degresAvecMaisons : 9.0) * DegVersRad));
    });
}

// The ring of terms or decans just outside the houses, filled and rimmed, with the font of its
// letters; its inner, outer and letter radii.
std::array<int, 3> AnneauSubdivisions(const TFormAffSmpl& f, TCanvas& canvas, int taille)
{
    const int ri = Arrondi(1.05 * f.RayonMaisons);
    const int ro = Arrondi(1.15 * f.RayonMaisons);
    canvas.Font = Police(PoliceSymboles(), taille, CouleurTrait);
    canvas.Pen.Width = 1;
    Anneau(canvas, f.CentreX, f.CentreY, ri, ro, CouleurFond, ArgentAffSmplVues);
    return {ri, ro, Arrondi(f.RayonMaisons + 0.7 * (ro - f.RayonMaisons))};
}

}  // namespace

void TFormAffSmpl::Dessinertermes(TCanvas& canvas)
{
    const auto [ri, ro, rl] = AnneauSubdivisions(*this, canvas, 6);
    const TTerme* table = TermesEgyptiens ? TermesEgyptiensTable : TermesPtolemeeTable;
    for (int k = 1; k <= 60; ++k) {
        const double fin = table[k].Fin * DegVersRad;
        const double debut = k == 1 ? 0 : table[k - 1].Fin * DegVersRad;
        Rayon(canvas, CentreX, CentreY, ri, ro, AngleRoue + NormaliserAngle(fin));
        TexteCentreSurRayon(canvas, CentreX, CentreY, rl, AngleRoue + MiPointAngulaire(NormaliserAngle(fin), debut),
                    QString(QChar(64 + table[k].Maitre)));
    }
    canvas.Brush.Style = bsSolid;
}

void TFormAffSmpl::DessinerDecans(TCanvas& canvas)
{
    const auto [ri, ro, rl] = AnneauSubdivisions(*this, canvas, 8);
    for (int i = 0; i <= 35; ++i) {
        Rayon(canvas, CentreX, CentreY, ri, ro, AngleRoue + (i + 1) * 10 * DegVersRad);
        const uint8_t maitre = DecansEgyptiens ? OrdreChaldeen[i % 7] : DecansTriplicite[i];
        TexteCentreSurRayon(canvas, CentreX, CentreY, rl, AngleRoue + (10 * i + 5) * DegVersRad, QString(QChar(64 + maitre)));
    }
    canvas.Brush.Style = bsSolid;
    GridPassion->SetCells(0, 5, DecansEgyptiens ? QStringLiteral("Décans éyptiens")
                                                : QStringLiteral("Décans selon Alan Leo"));
}

void TFormAffSmpl::DessinerMaisonsNodales(TCanvas& canvas)
{
    const int d = Arrondi(1.03 * RayonMaisons);
    const int c = Arrondi(1.18 * RayonMaisons);
    const int rl = Arrondi(d + 0.5 * (c - d));
    canvas.Font = Police(QStringLiteral("Arial"), 8, BleuAffSmplVues, fsBold);
    canvas.Pen.Width = 2;
    Anneau(canvas, CentreX, CentreY, d, c, 0xFFFFFF, BleuAffSmplVues);
    const double o = Positions[22][1] + Pi / 2;
    for (int i = 0; i <= 11; ++i) {
        const double fin = NormaliserAngle(o + 30 * (i + 1) * DegVersRad);
        Rayon(canvas, CentreX, CentreY, d, c, AngleRoue + fin);
        TexteCentreSurRayon(canvas, CentreX, CentreY, rl,
                    AngleRoue + MiPointAngulaire(fin, NormaliserAngle(o + 30 * i * DegVersRad)),
                    QString::fromUtf8(NumerosMaisons[i + 1]));
    }
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
}

void TFormAffSmpl::DessinerAnneau(double separation, void (TFormAffSmpl::*dessin)(TCanvas&), double exterieur)
{
    Recalculer(*this, separation);
    // The ring covers the band where the cusps' degrees stand: the wheel under it writes them beyond.
    AnneauExterieur = exterieur;
    Rafraichir();
    AnneauExterieur = 0;
    const TLectureTheme lecture(*this);
    (this->*dessin)(CanvasRoue());
    Image1->update();
}

void TFormAffSmpl::Termes1Click() { DessinerAnneau(6, &TFormAffSmpl::Dessinertermes, 1.15); }
void TFormAffSmpl::Maisonsnodales1Click() { DessinerAnneau(6, &TFormAffSmpl::DessinerMaisonsNodales, 1.18); }
void TFormAffSmpl::DecanClick() { DessinerAnneau(7.5, &TFormAffSmpl::DessinerDecans, 1.15); }

void TFormAffSmpl::Annuler1Click()
{
    Recalculer(*this, 6);
    Rafraichir();
}

void TFormAffSmpl::Deriver1Click()
{
    // Houses are derived from the cusps the window shows: none in its mode without houses.
    if (!ThemeDomifie()) return;
    std::string valeur = "2";
    if (!SaisirTexte("Dériver à partir de la maison",
                     "Valeur entre 2 et 12\r\n(F5 pour revenir\r\nau thème de départ)", valeur))
        return;
    int32_t n = 0;
    try {
        n = StrToInt(valeur);
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Information, e.what());
        return;
    }
    // Only a house names a cusp: anything else would read outside the cusps.
    if (n < 1 || n > 12) {
        AfficherMessage(TypeMessage::Information, "La maison doit être comprise entre 1 et 12");
        return;
    }
    // The derived chart is this window's chart seen from another house.
    theme_.Remettre();
    MaisonDerivee = static_cast<uint8_t>(n);
    Positions[11][1] = Cuspides[n];
    Positions[12][1] = n <= 3 ? Cuspides[n + 9] : Cuspides[n - 3];
    if (!pointsAvantDerivee_) pointsAvantDerivee_.emplace(PointsAffiches, NbPointsAffiches);
    PointsAffiches.reset();
    for (int p = 1; p <= 10; ++p) PointsAffiches[p] = true;
    NbPointsAffiches = 10;
    EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    Rafraichir();
}

void TFormAffSmpl::RendrePointsAvantDerivee()
{
    if (!pointsAvantDerivee_) return;
    // The cut's own points only: points chosen since are the user's.
    TEnsembleOctets coupe;
    for (int p = 1; p <= 10; ++p) coupe[p] = true;
    if (PointsAffiches == coupe && NbPointsAffiches == 10) {
        PointsAffiches = pointsAvantDerivee_->first;
        NbPointsAffiches = pointsAvantDerivee_->second;
    }
    pointsAvantDerivee_.reset();
}

namespace {
const bool gestionnairesVues = [] {
    EnregistrerGestionnaireTheme("Asc1Click", &TFormAffSmpl::Asc1Click);
    EnregistrerGestionnaireTheme("Directions1Click", &TFormAffSmpl::Directions1Click);
    EnregistrerGestionnaireTheme("Vitesses1Click", &TFormAffSmpl::Vitesses1Click);
    EnregistrerGestionnaireTheme("Equivdcllongit1Click", &TFormAffSmpl::Equivdcllongit1Click);
    EnregistrerGestionnaireTheme("Termes1Click", &TFormAffSmpl::Termes1Click);
    EnregistrerGestionnaireTheme("DecanClick", &TFormAffSmpl::DecanClick);
    EnregistrerGestionnaireTheme("Maisonsnodales1Click", &TFormAffSmpl::Maisonsnodales1Click);
    EnregistrerGestionnaireTheme("Annuler1Click", &TFormAffSmpl::Annuler1Click);
    EnregistrerGestionnaireTheme("Deriver1Click", &TFormAffSmpl::Deriver1Click);
    return true;
}();
}  // namespace
