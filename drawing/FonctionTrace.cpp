#include "drawing/FonctionTrace.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/Pascal.h"
#include "core/Varglob.h"

std::vector<TTiret> CalculerTirets(int X1, int Y1, int X2, int Y2, int longueurTiret)
{
    // Direction from the first point to the second, counter-clockwise with y up; the tiny
    // denominator stands in for a horizontal line.
    // (Differences and squares in 64 bits: a long printed line must not wrap round.)
    const int64_t ex = int64_t(X2) - X1, ey = int64_t(Y2) - Y1;
    float v = static_cast<float>(-ey);
    if (v == 0) v = 0.000001f;
    const double t = std::atan(static_cast<double>(ex) / static_cast<double>(v));
    double a = M_PI / 2 - t;
    if (v < 0) a += M_PI;
    const float longueur = std::sqrt(static_cast<float>(ex * ex + ey * ey));
    // A dash length of 0 would ask for endless dashes: such a line is drawn as one dash.
    int64_t n = longueurTiret > 0 ? Round(Int(longueur / static_cast<float>(longueurTiret))) : 1;
    if (n % 2 == 0) ++n;  // an odd count, so the line starts and ends with a dash
    const float pas = longueur / static_cast<float>(n);
    const double sx = std::cos(a) * pas, sy = -std::sin(a) * pas;
    std::vector<TTiret> tirets;
    for (int64_t k = 0; k + 1 <= n; k += 2) {
        tirets.push_back({QPoint(X1 + static_cast<int>(Round(k * sx)), Y1 + static_cast<int>(Round(k * sy))),
                          QPoint(X1 + static_cast<int>(Round((k + 1) * sx)),
                                 Y1 + static_cast<int>(Round((k + 1) * sy)))});
    }
    return tirets;
}

// The marks already written on each surface (and page) while a TMarquesDistinctes lives.
namespace {

void DessinerTirets(TCanvas& canvas, const std::vector<TTiret>& tirets)
{
    for (const TTiret& t : tirets) {
        canvas.MoveTo(t.Debut.x(), t.Debut.y());
        canvas.LineTo(t.Fin.x(), t.Fin.y());
    }
    if (!tirets.empty()) canvas.RetenirLigneEntiere(tirets.front().Debut, tirets.back().Fin);
}

// The middle of the gap after dash k.
QPoint MilieuEcart(const std::vector<TTiret>& tirets, size_t k)
{
    const QPoint fin = tirets[k].Fin, suivant = tirets[k + 1].Debut;
    return QPoint(static_cast<int>(Round((suivant.x() - fin.x()) / 2.0 + fin.x())),
                  static_cast<int>(Round((suivant.y() - fin.y()) / 2.0 + fin.y())));
}

// Writes a mark (measured on 'mesure') in the middle of every gap. Where another line's mark
// already stands there, the mark slides along its own line, between the middles of the dashes
// either side, to the first place clear of it; with none free it is left out.
void MarquerEcarts(TCanvas& canvas, const std::vector<TTiret>& tirets, const QString& mesure,
                   const QString& marque)
{
    const int w = canvas.TextWidth(mesure), h = canvas.TextHeight(mesure);
    if (!canvas.MarquesEcarts) {
        for (size_t k = 0; k + 1 < tirets.size(); ++k) {
            const QPoint m = MilieuEcart(tirets, k);
            canvas.TextOut(m.x() - w / 2, m.y() - h / 2, marque);
        }
        return;
    }
    const int page = canvas.EstImprimante() ? Printer().PageNumber() : 0;
    std::vector<QRect>& ecrites = (*canvas.MarquesEcarts)[page];
    const QFontMetrics metriques(canvas.PoliceQt());
    // The mark's ink, a pixel wider all round, at its text origin.
    const QRect encre = metriques.tightBoundingRect(marque).adjusted(-1, -1, 1, 1).translated(0, metriques.ascent());
    std::vector<QRect> ligne;
    for (size_t k = 0; k + 1 < tirets.size(); ++k) {
        const QPointF debut = (QPointF(tirets[k].Debut) + QPointF(tirets[k].Fin)) / 2;
        const QPointF fin = (QPointF(tirets[k + 1].Debut) + QPointF(tirets[k + 1].Fin)) / 2;
        for (double f : {0.5, 0.4, 0.6, 0.3, 0.7}) {
            const QPoint m = f == 0.5 ? MilieuEcart(tirets, k) : (debut + (fin - debut) * f).toPoint();
            const QPoint origine(m.x() - w / 2, m.y() - h / 2);
            const QRect ici = encre.translated(origine);
            if (std::any_of(ecrites.begin(), ecrites.end(), [&](const QRect& r) { return r.intersects(ici); }))
                continue;
            canvas.TextOut(origine.x(), origine.y(), marque);
            ligne.push_back(ici);
            break;
        }
    }
    // A line's own marks follow one another along it: only other lines' marks are kept off.
    ecrites.insert(ecrites.end(), ligne.begin(), ligne.end());
}

}  // namespace

TMarquesDistinctes::TMarquesDistinctes(TCanvas& canvas)
    : canvas_(canvas), avant_(std::exchange(canvas.MarquesEcarts, std::nullopt))
{
    canvas_.MarquesEcarts.emplace();
}

TMarquesDistinctes::~TMarquesDistinctes() { canvas_.MarquesEcarts = std::move(avant_); }

void TracerLigne(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int epaisseur,
                 TColor couleur, uint8_t style)
{
    canvas.Pen.Width = epaisseur;
    canvas.Pen.Color = couleur;
    switch (style) {
    case 0:
        canvas.MoveTo(X1, Y1);
        canvas.LineTo(X2, Y2);
        canvas.Pen.Width = 1;
        break;
    case 1:
        DessinerTirets(canvas, CalculerTirets(X1, Y1, X2, Y2, longueurTiret));
        break;
    case 2: {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = canvas.Pen.Color;
        const std::vector<TTiret> tirets = CalculerTirets(X1, Y1, X2, Y2, longueurTiret);
        DessinerTirets(canvas, tirets);
        for (size_t k = 0; k + 1 < tirets.size(); ++k) {
            const QPoint m = MilieuEcart(tirets, k);
            DessinerRond(canvas, m.x(), m.y(), epaisseur, couleur);
        }
        canvas.Brush.Style = bsClear;
        break;
    }
    default:
        break;
    }
}

void TracerTirets(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int epaisseur,
                  TColor couleur, bool pointille)
{
    canvas.Pen.Width = epaisseur;
    canvas.Pen.Color = couleur;
    if (pointille) {
        DessinerTirets(canvas, CalculerTirets(X1, Y1, X2, Y2, longueurTiret));
    } else {
        canvas.MoveTo(X1, Y1);
        canvas.LineTo(X2, Y2);
    }
    canvas.Pen.Width = 1;
}

void TracerTiretsFleches(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int,
                         TColor couleur, uint8_t)
{
    const std::vector<TTiret> tirets = CalculerTirets(X1, Y1, X2, Y2, longueurTiret);
    DessinerTirets(canvas, tirets);
    canvas.Font.SetName(NomPoliceSymboles);
    canvas.Font.Size = 6;
    canvas.Font.Color = couleur;
    MarquerEcarts(canvas, tirets, QStringLiteral("+"), QStringLiteral(">"));
    canvas.Brush.Style = bsClear;
}

void TracerTiretsS(TCanvas& canvas, int X1, int Y1, int X2, int Y2, int longueurTiret, int,
                   TColor couleur, uint8_t)
{
    const std::vector<TTiret> tirets = CalculerTirets(X1, Y1, X2, Y2, longueurTiret);
    DessinerTirets(canvas, tirets);
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.Size = 7;
    canvas.Font.Color = couleur;
    MarquerEcarts(canvas, tirets, QStringLiteral("s"), QStringLiteral("s"));
    canvas.Brush.Style = bsClear;
    canvas.Font.SetName(NomPoliceSymboles);
}

void DessinerRond(TCanvas& canvas, int X, int Y, int rayon, TColor couleur)
{
    canvas.Pen.Color = couleur;
    canvas.Ellipse(X - rayon, Y - rayon, X + rayon, Y + rayon);
}

void DessinerFleche(TCanvas& canvas, int X, int Y, int pointe, int base, float direction,
                    float demiOuverture, TColor couleur)
{
    canvas.Pen.Color = couleur;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = couleur;
    auto point = [&](double angle, int longueur) {
        return QPoint(static_cast<int>(Round(X + std::cos(angle) * longueur)),
                      static_cast<int>(Round(Y - std::sin(angle) * longueur)));
    };
    canvas.Polygon({point(direction, pointe), point(direction - demiOuverture, base),
                    point(direction + demiOuverture, base)});
}

void TexteIncline(TCanvas& canvas, int X, int Y, uint16_t angle, const QString& texte)
{
    const int avant = canvas.Font.Orientation;
    canvas.Font.Orientation = angle;
    canvas.TextOut(X, Y, texte);
    canvas.Font.Orientation = avant;
}

float InterpolerPassageBord(double x2, double x1, double gauche, double droite, double dy)
{
    double num, den;
    if (x2 >= x1) {
        num = x1 - gauche;
        den = droite - x2;
    } else {
        num = droite - x1;
        den = x2 - gauche;
    }
    if (den == 0) den = 0.000001;
    const float f = static_cast<float>(num / den);
    if (f == -1.0f) return 0;
    return static_cast<float>(dy * f / (1 + f));
}
