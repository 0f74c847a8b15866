#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "platform/CanvasEspion.h"

#include "platform/Bureau.h"
#include "platform/Couleurs.h"
#include "platform/Dialogues.h"
#include "core/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <vector>

// --- Colours and characters --------------------------------------------------------------------

QRgb RgbDeTColor(TColor couleur)
{
    return qRgb(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

TColor TColorDeRgb(QRgb rgb)
{
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

QString CarAnsi(unsigned char code) { return QString(LettreAnsi(code)); }

QChar LettreAnsi(unsigned char code)
{
    // Windows-1252 differs from Latin-1 only between 0x80 and 0x9F.
    static const char16_t table[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (code >= 0x80 && code < 0xA0) return QChar(table[code - 0x80]);
    return QChar(char16_t(code));
}

QString TexteAnsi(const std::string& octets)
{
    QString r;
    for (unsigned char c : octets) r += CarAnsi(c);
    return r;
}

namespace {

int HauteurEcranForcee = 0;

// MulDiv of the class library: rounds halves away from zero.
int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

// The faces the chart code names, mapped to the free faces shipped with the system.
QString FamilleQt(const QString& nom)
{
    const QString n = nom.trimmed().toLower();
    if (n == QLatin1String("arial")) return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
    return nom;
}

// Desktop colours (clBtnFace...) come from the palette; plain colours as they are.
QColor Qc(TColor c) { return EstCouleurSysteme(c) ? CouleurVersQColor(c) : QColor(RgbDeTColor(c)); }

Qt::BrushStyle StyleBrosse(TBrushStyle s)
{
    switch (s) {
    case bsSolid:
    case bsHalo: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QPainter::CompositionMode ModeComposition(TPenMode m)
{
    switch (m) {
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

TColor CouleurMode(TPenMode m, TColor source)
{
    if (m == pmBlack) return 0;
    if (m == pmWhite) return 0xFFFFFF;
    return source;
}

QPen PenQt(const TPen& pen)
{
    if (pen.Style == psClear || pen.Mode == pmNop) return QPen(Qt::NoPen);
    QPen p(Qc(CouleurMode(pen.Mode, pen.Color)));
    p.setWidth(std::max(1, pen.Width));
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    if (pen.Width <= 1) {
        switch (pen.Style) {
        case psDash: p.setStyle(Qt::DashLine); break;
        case psDot: p.setStyle(Qt::DotLine); break;
        case psDashDot: p.setStyle(Qt::DashDotLine); break;
        case psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
    }
    return p;
}

QBrush BrushQt(const TBrush& brush)
{
    return QBrush(Qc(brush.Color), StyleBrosse(brush.Style));
}

// Points of an elliptic arc inside a bounding box, counter-clockwise from the ray through the
// first radial point to the ray through the second (a whole turn when both rays coincide).
std::vector<QPointF> PointsArc(const TRect& b, QPoint p1, QPoint p2)
{
    const double a = (std::abs(b.Width()) - 1) / 2.0, bb = (std::abs(b.Height()) - 1) / 2.0;
    const double cx = std::min(b.Left, b.Right) + a, cy = std::min(b.Top, b.Bottom) + bb;
    const double t1 = std::atan2(-(p1.y() - cy), p1.x() - cx);
    double t2 = std::atan2(-(p2.y() - cy), p2.x() - cx);
    double etendue = t2 - t1;
    while (etendue <= 0) etendue += 2 * M_PI;
    const int n = std::max(8, static_cast<int>(std::ceil(etendue * std::max(a, bb) / 2.0)));
    std::vector<QPointF> pts;
    pts.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
        const double t = t1 + etendue * k / n;
        const double c = std::cos(t), s = std::sin(t);
        const double d = std::sqrt(bb * c * bb * c + a * s * a * s);
        const double r = d > 0 ? a * bb / d : 0;
        pts.emplace_back(cx + r * c, cy - r * s);
    }
    return pts;
}

// Everything but pixel-exact thin lines, through a painter: the printer draws all primitives this
// way, the picture those that fill.
void PeindreAvecPainter(QPainter& p, const TTrace& t, bool lignesIncluses)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(ModeComposition(t.Pen.Mode));
    const QPen pen = PenQt(t.Pen);
    const QBrush brosse = BrushQt(t.Brush);
    auto normal = [](const TRect& r) {
        return Rect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                    std::max(r.Top, r.Bottom));
    };
    switch (t.Type) {
    case TTypeTrace::Ligne:
        if (lignesIncluses) {
            p.setPen(pen);
            p.drawLine(t.Points[0], t.Points[1]);
        }
        break;
    case TTypeTrace::Polyligne:
        if (lignesIncluses) {
            p.setPen(pen);
            p.drawPolyline(t.Points.data(), static_cast<int>(t.Points.size()));
        }
        break;
    case TTypeTrace::Polygone: {
        p.setPen(Qt::NoPen);
        p.setBrush(brosse);
        p.drawPolygon(t.Points.data(), static_cast<int>(t.Points.size()), Qt::OddEvenFill);
        if (lignesIncluses) {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(t.Points.data(), static_cast<int>(t.Points.size()), Qt::OddEvenFill);
        }
        break;
    }
    case TTypeTrace::Rectangle:
    case TTypeTrace::RemplirRect: {
        const TRect r = normal(t.Boite);
        p.setPen(Qt::NoPen);
        p.setBrush(brosse);
        p.drawRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
        if (t.Type == TTypeTrace::Rectangle && lignesIncluses && r.Width() > 0 && r.Height() > 0) {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        }
        break;
    }
    case TTypeTrace::Ellipse: {
        const TRect r = normal(t.Boite);
        if (r.Width() <= 0 || r.Height() <= 0) break;
        p.setPen(t.Pen.Style == psClear ? QPen(Qt::NoPen) : pen);
        p.setBrush(brosse);
        p.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        break;
    }
    case TTypeTrace::Arc:
    case TTypeTrace::Corde:
    case TTypeTrace::Secteur: {
        std::vector<QPointF> pts = PointsArc(t.Boite, t.Points[0], t.Points[1]);
        if (t.Type == TTypeTrace::Arc) {
            p.setPen(pen);
            p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
            break;
        }
        if (t.Type == TTypeTrace::Secteur) {
            const TRect r = normal(t.Boite);
            pts.emplace_back(r.Left + (r.Width() - 1) / 2.0, r.Top + (r.Height() - 1) / 2.0);
        }
        p.setPen(pen);
        p.setBrush(brosse);
        p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
        break;
    }
    default:
        break;
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The letters' ink grown by `rayon` pixels, in `couleur`, under where PeindreTexte writes them: the
// text drawn once on a small mask at the surface's resolution, the mask widened by a running
// maximum along its rows then its columns. A map writes hundreds of names on halos; a halo made by
// turning each text into a path and stroking it cost more than all the rest of the map.
void PeindreHaloTexte(QPainter& p, const QString& texte, const QFont& police, const QFontMetrics& fm,
                      const QColor& couleur, int rayon)
{
    QRect boite = fm.boundingRect(texte) | QRect(0, -fm.ascent(), fm.horizontalAdvance(texte), fm.height());
    boite.adjust(-rayon, -rayon, rayon, rayon);
    if (boite.isEmpty()) return;
    QImage masque(boite.size(), QImage::Format_Alpha8);
    const QPaintDevice* surface = p.device();
    masque.setDotsPerMeterX(static_cast<int>(std::lround(surface->logicalDpiX() / 0.0254)));
    masque.setDotsPerMeterY(static_cast<int>(std::lround(surface->logicalDpiY() / 0.0254)));
    masque.fill(0);
    {
        QPainter q(&masque);
        q.setFont(police);
        q.setPen(Qt::black);
        q.drawText(QPoint(-boite.left(), -boite.top()), texte);
    }
    const int W = masque.width(), H = masque.height();
    std::vector<uint8_t> a(static_cast<size_t>(W) * H), b(a.size());
    for (int y = 0; y < H; ++y) std::copy_n(masque.constScanLine(y), W, a.begin() + static_cast<ptrdiff_t>(y) * W);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t m = 0;
            for (int k = std::max(0, x - rayon); k <= std::min(W - 1, x + rayon); ++k) m = std::max(m, a[y * W + k]);
            b[y * W + x] = m;
        }
    QImage halo(W, H, QImage::Format_ARGB32_Premultiplied);
    const QRgb c = couleur.rgb();
    for (int y = 0; y < H; ++y) {
        QRgb* ligne = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < W; ++x) {
            int m = 0;
            for (int k = std::max(0, y - rayon); k <= std::min(H - 1, y + rayon); ++k) m = std::max<int>(m, b[k * W + x]);
            ligne[x] = qRgba(qRed(c) * m / 255, qGreen(c) * m / 255, qBlue(c) * m / 255, m);
        }
    }
    p.drawImage(QPoint(boite.left(), fm.ascent() + boite.top()), halo);
}

void PeindreTexte(QPainter& p, const TTrace& t, const QFont& police)
{
    p.save();
    p.setFont(police);
    const QFontMetrics fm(police, p.device());
    p.translate(t.Points[0]);
    if (t.Font.Orientation != 0) p.rotate(-t.Font.Orientation / 10.0);
    if (t.Brush.Style == bsSolid)
        p.fillRect(QRect(0, 0, fm.horizontalAdvance(t.Texte), fm.height()), Qc(t.Brush.Color));
    if (t.Brush.Style == bsHalo) {
        // Two screen pixels around each stroke of the letters, at the surface's resolution.
        PeindreHaloTexte(p, t.Texte, police, fm, Qc(t.Brush.Color),
                         std::max(1, static_cast<int>(std::lround(2.0 * p.device()->logicalDpiY() / 96))));
    }
    p.setPen(Qc(t.Font.Color));
    p.drawText(QPoint(0, fm.ascent()), t.Texte);
    p.restore();
}

}  // namespace

// --- The common surface --------------------------------------------------------------------

namespace {
// Surfaces that draw a map's coasts point by point would keep tens of thousands of strokes that no
// label placed on them asks about: past this many, the surface stops remembering.
constexpr size_t TraitsRetenusMax = 50000;
// Up to this many texts, a label reads them all: cheaper than building their squares after each
// wipe (a dial that writes a few labels between its fills).
constexpr size_t TextesLusSansCases = 32;
}  // namespace

void TEncombrement::Vider()
{
    textes_.clear();
    traits_.clear();
    indexes_ = 0;
    cases_.clear();
    morceaux_.clear();
    textesIndexes_ = 0;
}

void TEncombrement::Cadrer(const TRect& cadre)
{
    if (cadre != cadre_) Vider();
    cadre_ = cadre;
}

void TEncombrement::OublierTextes(const std::function<bool(const QRect&)>& repeinte)
{
    std::erase_if(textes_, [&](const Texte& t) { return repeinte(t.boite); });
    textesIndexes_ = 0;
}

void TEncombrement::Effacer(const QRect& zone)
{
    // What lies beyond the surface is never shown: a fill over all that a text or a stroke shows
    // of itself wipes it, though it reaches past the surface's edges. Kept, the strokes crossing a
    // chart's edge piled up at every redraw of every instant, up to the surface's bound.
    const QRect cadre(cadre_.Left, cadre_.Top, cadre_.Width(), cadre_.Height());
    const bool borne = !cadre.isEmpty();
    std::erase_if(textes_, [&](const Texte& t) {
        const QRect vue = borne ? t.boite.intersected(cadre) : t.boite;
        return (borne && vue.isEmpty()) || zone.contains(vue);
    });
    textesIndexes_ = 0;
    const QRectF z(zone), c(cadre);
    indexes_ = 0;
    cases_.clear();
    morceaux_.clear();
    std::erase_if(traits_, [&](const Trait& t) {
        if (!borne) return z.contains(t.etendue);
        // A level or upright line's extent has no height or width: it is clipped as a segment.
        const QRectF vue(QPointF(std::max(t.etendue.left(), c.left()), std::max(t.etendue.top(), c.top())),
                         QPointF(std::min(t.etendue.right(), c.right()), std::min(t.etendue.bottom(), c.bottom())));
        return vue.width() < 0 || vue.height() < 0 || z.contains(vue);
    });
}

void TEncombrement::Retenir(const TTrace& t, const QRect& boiteTexte)
{
    const bool plein = t.Brush.Style != bsClear;
    switch (t.Type) {
    case TTypeTrace::RemplirRect:
    case TTypeTrace::Image:
    case TTypeTrace::CopieRect:
        Effacer(QRect(QPoint(std::min(t.Boite.Left, t.Boite.Right), std::min(t.Boite.Top, t.Boite.Bottom)),
                      QSize(std::abs(t.Boite.Width()), std::abs(t.Boite.Height()))));
        return;
    case TTypeTrace::Texte:
        // Never an empty box: the scans read the boxes kept as they are (TBoiteChercheeEncombrement).
        if (!boiteTexte.isEmpty()) textes_.push_back({boiteTexte, t.Texte});
        return;
    case TTypeTrace::Rectangle:
        if (plein) Effacer(QRect(t.Boite.Left, t.Boite.Top, t.Boite.Width(), t.Boite.Height()));
        break;
    case TTypeTrace::Ligne:
    case TTypeTrace::Polyligne:
    case TTypeTrace::Polygone:
    case TTypeTrace::Ellipse:
    case TTypeTrace::Arc:
    case TTypeTrace::Corde:
    case TTypeTrace::Secteur: break;
    default: return;
    }
    if (traits_.size() >= TraitsRetenusMax) return;
    if (t.Pen.Style == psClear && !plein) return;
    std::vector<QPointF> pts;
    bool ferme = t.Type != TTypeTrace::Ligne && t.Type != TTypeTrace::Polyligne && t.Type != TTypeTrace::Arc;
    switch (t.Type) {
    case TTypeTrace::Rectangle:
        pts = {QPointF(t.Boite.Left, t.Boite.Top), QPointF(t.Boite.Right - 1, t.Boite.Top),
               QPointF(t.Boite.Right - 1, t.Boite.Bottom - 1), QPointF(t.Boite.Left, t.Boite.Bottom - 1)};
        break;
    case TTypeTrace::Ellipse: pts = PointsArc(t.Boite, QPoint(1 << 20, 0), QPoint(1 << 20, 0)); break;
    case TTypeTrace::Arc:
    case TTypeTrace::Corde:
    case TTypeTrace::Secteur:
        pts = PointsArc(t.Boite, t.Points[0], t.Points[1]);
        if (t.Type == TTypeTrace::Secteur)
            pts.emplace_back((t.Boite.Left + t.Boite.Right - 1) / 2.0, (t.Boite.Top + t.Boite.Bottom - 1) / 2.0);
        break;
    default:
        for (const QPoint& p : t.Points) pts.emplace_back(p);
        break;
    }
    if (pts.empty()) return;
    Trait r;
    r.demiLargeur = std::max(1, t.Pen.Width) / 2.0;
    if (t.Pen.Style != psClear) {
        for (size_t k = 0; k + 1 < pts.size(); ++k) r.segments.emplace_back(pts[k], pts[k + 1]);
        if (ferme && pts.size() > 2) r.segments.emplace_back(pts.back(), pts.front());
        if (pts.size() == 1) r.segments.emplace_back(pts[0], pts[0]);
    }
    const QPolygonF contour(QList<QPointF>(pts.begin(), pts.end()));
    // A filled rectangle is a background the texts are written on, not a shape to keep off.
    if (plein && ferme && t.Type != TTypeTrace::Rectangle) r.plein = contour;
    r.etendue = contour.boundingRect().adjusted(-r.demiLargeur, -r.demiLargeur, r.demiLargeur, r.demiLargeur);
    traits_.push_back(std::move(r));
}

namespace {
// Whether a segment, widened by its half width, reaches into a box (its centre line clipped to
// the grown box).
bool SegmentDansBoite(const QLineF& l, const QRectF& b, double demi)
{
    // Most segments of the squares a label covers lie wholly to one side of it (a ring's outline
    // is hundreds of them): those are told apart before clipping. A micropixel beyond the grown
    // box keeps the clipping's own answer on a segment that ends on its edge, whatever it rounds.
    const double marge = demi + 1e-6;
    if (std::max(l.x1(), l.x2()) < b.left() - marge || std::min(l.x1(), l.x2()) > b.right() + marge ||
        std::max(l.y1(), l.y2()) < b.top() - marge || std::min(l.y1(), l.y2()) > b.bottom() + marge)
        return false;
    double t0 = 0, t1 = 1;
    return FractionsSegmentDansBoite(l, b.adjusted(-demi, -demi, demi, demi), t0, t1);
}
}  // namespace

int TEncombrement::Colonne(double x) const
{
    return std::clamp(static_cast<int>(std::floor((x - cadre_.Left) / cote_)), 0, colonnes_ - 1);
}

int TEncombrement::Rangee(double y) const
{
    return std::clamp(static_cast<int>(std::floor((y - cadre_.Top) / cote_)), 0, rangees_ - 1);
}

void TEncombrement::Quadriller() const
{
    // Squares of the surface; what lies beyond its edges goes to the edge squares, which keeps
    // every meeting of a box and a piece or a text (both are clamped alike).
    const int largeur = std::max(1, cadre_.Width()), hauteur = std::max(1, cadre_.Height());
    cote_ = std::max(32, std::max(largeur, hauteur) / 96 + 1);
    colonnes_ = largeur / cote_ + 1;
    rangees_ = hauteur / cote_ + 1;
}

void TEncombrement::Indexer() const
{
    if (indexes_ == 0) {
        Quadriller();
        cases_.assign(static_cast<size_t>(colonnes_) * rangees_, {});
        morceaux_.clear();
    }
    const auto ranger = [&](const QRectF& e, uint32_t trait, uint32_t segment, const QLineF* l, double demi) {
        const uint32_t n = static_cast<uint32_t>(morceaux_.size());
        morceaux_.push_back({trait, segment});
        const int i0 = Colonne(e.left()), i1 = Colonne(e.right()), j0 = Rangee(e.top()), j1 = Rangee(e.bottom());
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                // A slanting segment crosses few of the squares of its extent: only those (grown
                // by its half width and a pixel, as a box is clamped alike).
                if (l && i1 > i0 && j1 > j0) {
                    const double x0 = i == 0 ? -1e9 : cadre_.Left + double(i) * cote_,
                                 x1 = i == colonnes_ - 1 ? 1e9 : cadre_.Left + double(i + 1) * cote_;
                    const double y0 = j == 0 ? -1e9 : cadre_.Top + double(j) * cote_,
                                 y1 = j == rangees_ - 1 ? 1e9 : cadre_.Top + double(j + 1) * cote_;
                    double t0 = 0, t1 = 1;
                    if (!FractionsSegmentDansBoite(*l, QRectF(QPointF(x0, y0), QPointF(x1, y1)).adjusted(-demi - 1, -demi - 1, demi + 1, demi + 1), t0, t1))
                        continue;
                }
                cases_[static_cast<size_t>(j) * colonnes_ + i].push_back(n);
            }
    };
    for (; indexes_ < traits_.size(); ++indexes_) {
        const Trait& t = traits_[indexes_];
        const uint32_t k = static_cast<uint32_t>(indexes_);
        if (!t.plein.isEmpty()) ranger(t.etendue, k, Interieur, nullptr, 0);
        for (size_t s = 0; s < t.segments.size(); ++s) {
            const QLineF& l = t.segments[s];
            const QRectF e = QRectF(l.p1(), l.p2()).normalized().adjusted(-t.demiLargeur, -t.demiLargeur, t.demiLargeur, t.demiLargeur);
            ranger(e, k, static_cast<uint32_t>(s), &l, t.demiLargeur);
        }
    }
}

const std::vector<uint32_t>& TEncombrement::MorceauxPres(const QRectF& b) const
{
    Indexer();
    return RecueillirDesCases(cases_, morceaux_.size(), vus_, tour_, pres_, b.left(), b.top(), b.right(), b.bottom());
}

const std::vector<uint32_t>& TEncombrement::RecueillirDesCases(const std::vector<std::vector<uint32_t>>& cases, size_t nombre,
                                                                std::vector<uint32_t>& vus, uint32_t& tour,
                                                                std::vector<uint32_t>& pres, double gauche, double haut,
                                                                double droite, double bas) const
{
    pres.clear();
    if (vus.size() < nombre) vus.resize(nombre, 0);
    if (++tour == 0) {
        std::fill(vus.begin(), vus.end(), 0);
        tour = 1;
    }
    const int i0 = Colonne(gauche), i1 = Colonne(droite), j0 = Rangee(haut), j1 = Rangee(bas);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            for (uint32_t k : cases[static_cast<size_t>(j) * colonnes_ + i])
                if (vus[k] != tour) {
                    vus[k] = tour;
                    pres.push_back(k);
                }
    return pres;
}

void TEncombrement::IndexerTextes() const
{
    if (textesIndexes_ == 0) {
        // Emptied, not freed: a chart redrawn at each instant fills the same squares again.
        Quadriller();
        casesTextes_.resize(static_cast<size_t>(colonnes_) * rangees_);
        for (std::vector<uint32_t>& c : casesTextes_) c.clear();
    }
    for (; textesIndexes_ < textes_.size(); ++textesIndexes_) {
        const QRect& b = textes_[textesIndexes_].boite;
        const int i0 = Colonne(b.left()), i1 = Colonne(b.right()), j0 = Rangee(b.top()), j1 = Rangee(b.bottom());
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                casesTextes_[static_cast<size_t>(j) * colonnes_ + i].push_back(static_cast<uint32_t>(textesIndexes_));
    }
}

const std::vector<uint32_t>& TEncombrement::TextesPres(const QRect& zone) const
{
    IndexerTextes();
    return RecueillirDesCases(casesTextes_, textes_.size(), textesVus_, tourTextes_, textesPres_, zone.left(), zone.top(),
                              zone.right(), zone.bottom());
}

namespace {

// A box asked about, read once for a whole scan of the texts as QRect::intersects reads it (a box
// of negative size from its far side; a null box meets nothing): the labels of a wheel ask it of
// every text the surface shows at each place they try. The texts kept are never empty (Retenir),
// so that their own boxes read as they are.
struct TBoiteChercheeEncombrement {
    explicit TBoiteChercheeEncombrement(const QRect& r)
        : nulle(r.right() == r.left() - 1 && r.bottom() == r.top() - 1),
          gauche(r.right() < r.left() - 1 ? r.right() + 1 : r.left()),
          droite(r.right() < r.left() - 1 ? r.left() - 1 : r.right()),
          haut(r.bottom() < r.top() - 1 ? r.bottom() + 1 : r.top()),
          bas(r.bottom() < r.top() - 1 ? r.top() - 1 : r.bottom())
    {
    }
    // Whether it meets the box of a text kept.
    bool Coupe(const QRect& texte) const
    {
        return !nulle && texte.left() <= droite && gauche <= texte.right() && texte.top() <= bas && haut <= texte.bottom();
    }
    bool nulle;
    int gauche, droite, haut, bas;
};

// Whether two boxes share half the lower one's height at least: texts that read as one stand on
// one line (the first condition of TextesSeLisentEnUn, asked inline before it).
inline bool MemeLigneEncombrement(const QRect& a, const QRect& b)
{
    const int hauteur = std::min(a.height(), b.height());
    const int commune = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return commune * 2 >= hauteur;
}

// A house numeral ("IX"): beside a number it reads as one with it ("IX23°", "23°IX").
bool NumeralDeMaison(const QString& t)
{
    return !t.isEmpty() && t.size() <= 4 &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'I' || c == u'V' || c == u'X'; });
}

}  // namespace

// Less than a blank: closer than a fifth of a line's height, a third beside a numeral.
bool TextesSeLisentEnUn(const QRect& a, const QString& ta, const QRect& b, const QString& tb)
{
    const bool aGauche = a.left() <= b.left();
    const QRect &g = aGauche ? a : b, &d = aGauche ? b : a;
    const QString &tg = aGauche ? ta : tb, &td = aGauche ? tb : ta;
    if (tg.isEmpty() || td.isEmpty()) return false;
    const bool nombreAGauche = tg.back().isDigit() || tg.back() == QChar(0xB0);
    const bool nombres = td.front().isDigit() && nombreAGauche;
    const bool numeral = (NumeralDeMaison(tg) && td.front().isDigit()) || (nombreAGauche && NumeralDeMaison(td));
    if (!nombres && !numeral) return false;
    const int hauteur = std::min(g.height(), d.height());
    const int commune = std::min(g.bottom(), d.bottom()) - std::max(g.top(), d.top()) + 1;
    // A numeral's capitals fill their box to its sides, where a figure leaves a little room.
    const int blanc = nombres ? std::max(2, (hauteur + 4) / 5) : std::max(4, hauteur / 3);
    return commune * 2 >= hauteur && d.left() - g.right() - 1 < blanc;
}

bool TEncombrement::TextesLibres(const QRect& boite, const QString& texte, QPoint coin) const
{
    const TBoiteChercheeEncombrement cherchee(boite);
    const auto libreDe = [&](const Texte& t) {
        if (t.boite.topLeft() == coin && t.texte == texte) return true;
        return !cherchee.Coupe(t.boite) &&
               !(MemeLigneEncombrement(t.boite, boite) && TextesSeLisentEnUn(t.boite, t.texte, boite, texte));
    };
    ++recherchesTextes_;
    if (boite.isEmpty() || textes_.size() <= TextesLusSansCases) {
        textesLus_ += textes_.size();
        return std::all_of(textes_.begin(), textes_.end(), libreDe);
    }
    // A text that reads as one with the box shares its line and stands less than a blank from it:
    // within the box widened by the widest blank TextesSeLisentEnUn leaves beside its height.
    const int blanc = std::max(4, boite.height() / 3 + 1) + 1;
    const std::vector<uint32_t>& pres = TextesPres(boite.adjusted(-blanc, 0, blanc, 0));
    textesLus_ += pres.size();
    for (uint32_t k : pres)
        if (!libreDe(textes_[k])) return false;
    return true;
}

bool TEncombrement::Libre(const QRect& boite, const QString& texte, QPoint coin) const
{
    if (!TextesLibres(boite, texte, coin)) return false;
    const QRectF b(boite);
    for (uint32_t k : MorceauxPres(b)) {
        const Morceau& m = morceaux_[k];
        const Trait& t = traits_[m.trait];
        if (m.segment == Interieur) {
            if (t.plein.containsPoint(b.center(), Qt::OddEvenFill)) return false;
            continue;
        }
        ++segmentsEssayes_;
        if (SegmentDansBoite(t.segments[m.segment], b, t.demiLargeur)) return false;
    }
    return true;
}

bool TEncombrement::LibreSurFonds(const QRect& boite) const
{
    const TBoiteChercheeEncombrement cherchee(boite);
    ++recherchesTextes_;
    if (!boite.isEmpty() && textes_.size() > TextesLusSansCases) {
        const std::vector<uint32_t>& pres = TextesPres(boite);
        textesLus_ += pres.size();
        for (uint32_t k : pres)
            if (cherchee.Coupe(textes_[k].boite)) return false;
    } else if (!cherchee.nulle) {
        textesLus_ += textes_.size();
        for (const Texte& t : textes_)
            if (cherchee.Coupe(t.boite)) return false;
    }
    const QRectF b(boite);
    for (uint32_t k : MorceauxPres(b)) {
        const Morceau& m = morceaux_[k];
        if (m.segment == Interieur) continue;
        const Trait& t = traits_[m.trait];
        ++segmentsEssayes_;
        if (SegmentDansBoite(t.segments[m.segment], b, t.demiLargeur)) return false;
    }
    return true;
}

std::vector<QRect> TEncombrement::BoitesTextes() const
{
    std::vector<QRect> boites;
    boites.reserve(textes_.size());
    for (const Texte& t : textes_) boites.push_back(t.boite);
    return boites;
}

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() = default;

void TCanvas::Memoriser()
{
    Memoire = std::make_unique<TEncombrement>();
}

namespace {
uint64_t TracesDessines = 0;
}  // namespace

uint64_t NbTracesDessines() { return TracesDessines; }

void TCanvas::Retenir(const TTrace& t)
{
    ++TracesDessines;
    // A fill or a picture over a whole wheel's glyphs wipes them, as it wipes what lies under it.
    if (t.Type == TTypeTrace::RemplirRect || t.Type == TTypeTrace::Image || t.Type == TTypeTrace::CopieRect) {
        const QRect zone(QPoint(std::min(t.Boite.Left, t.Boite.Right), std::min(t.Boite.Top, t.Boite.Bottom)),
                         QSize(std::abs(t.Boite.Width()), std::abs(t.Boite.Height())));
        for (auto* roues : {&GlyphesRoues, &SignesRoues})
            std::erase_if(*roues, [&](const auto& roue) {
                return std::all_of(roue.second.begin(), roue.second.end(), [&](const QRect& b) { return zone.contains(b); });
            });
    }
    if (!Memoire) return;
    // A surface given another size by other means than Redimensionner has lost what it showed.
    const TRect cadre = ClipRect();
    if (cadre != Memoire->Cadre()) {
        GlyphesRoues.clear();
        SignesRoues.clear();
    }
    Memoire->Cadrer(cadre);
    QRect boite;
    if (t.Type == TTypeTrace::Texte && t.Font.Orientation == 0 && !t.Texte.trimmed().isEmpty())
        boite = QRect(t.Points[0], QSize(TextWidth(t.Texte), TextHeight(t.Texte)));
    Memoire->Retenir(t, boite);
}

void TCanvas::OublierDessin()
{
    if (Memoire) Memoire->Vider();
    GlyphesRoues.clear();
    SignesRoues.clear();
}

namespace {

// A wheel's boxes kept by its centre: a wheel drawn again about the same centre replaces them.
void RetenirBoitesRoueCanvas(std::vector<std::pair<QPoint, std::vector<QRect>>>& roues, QPoint centre,
                             std::vector<QRect> boites)
{
    for (auto& [c, b] : roues)
        if (c == centre) {
            b = std::move(boites);
            return;
        }
    roues.emplace_back(centre, std::move(boites));
}

const std::vector<QRect>* BoitesRoueCanvas(const std::vector<std::pair<QPoint, std::vector<QRect>>>& roues,
                                           QPoint centre)
{
    for (const auto& [c, b] : roues)
        if (c == centre) return &b;
    return nullptr;
}

}  // namespace

void TCanvas::RetenirGlyphesRoue(QPoint centre, std::vector<QRect> boites)
{
    RetenirBoitesRoueCanvas(GlyphesRoues, centre, std::move(boites));
}

const std::vector<QRect>* TCanvas::GlyphesRoue(QPoint centre) const { return BoitesRoueCanvas(GlyphesRoues, centre); }

void TCanvas::RetenirSignesRoue(QPoint centre, std::vector<QRect> boites)
{
    RetenirBoitesRoueCanvas(SignesRoues, centre, std::move(boites));
}

const std::vector<QRect>* TCanvas::SignesRoue(QPoint centre) const { return BoitesRoueCanvas(SignesRoues, centre); }

const TEncombrement* EncombrementDe(const TCanvas& c)
{
    return c.Encombrement();
}

TTrace TCanvas::Nouveau(TTypeTrace type) const
{
    TTrace t;
    t.Type = type;
    t.Pen = Pen;
    t.Brush = Brush;
    t.Font = Font;
    return t;
}

void TCanvas::TracerPoints(TTypeTrace type, const std::vector<QPoint>& points)
{
    if (points.empty()) return;
    TTrace t = Nouveau(type);
    t.Points = points;
    Retenir(t);
    Tracer(t);
}

void TCanvas::TracerBoite(TTypeTrace type, const TRect& boite)
{
    TTrace t = Nouveau(type);
    t.Boite = boite;
    Retenir(t);
    Tracer(t);
}

void TCanvas::TracerArc(TTypeTrace type, const TRect& boite, QPoint debut, QPoint fin)
{
    TTrace t = Nouveau(type);
    t.Boite = boite;
    t.Points = {debut, fin};
    Retenir(t);
    Tracer(t);
}

void TCanvas::LineTo(int x, int y)
{
    TTrace t = Nouveau(TTypeTrace::Ligne);
    t.Points = {PenPos, QPoint(x, y)};
    PenPos = QPoint(x, y);
    Retenir(t);
    Tracer(t);
}

void TCanvas::RetenirLigneEntiere(QPoint a, QPoint b)
{
    TTrace t = Nouveau(TTypeTrace::Ligne);
    t.Pen.Style = psSolid;
    t.Points = {a, b};
    Retenir(t);
}

void TCanvas::Polyline(const std::vector<QPoint>& points)
{
    TracerPoints(TTypeTrace::Polyligne, points);
}

void TCanvas::Polygon(const std::vector<QPoint>& points)
{
    TracerPoints(TTypeTrace::Polygone, points);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    TracerBoite(TTypeTrace::Rectangle, Rect(x1, y1, x2, y2));
}

void TCanvas::FillRect(const TRect& r)
{
    TracerBoite(TTypeTrace::RemplirRect, r);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    TracerBoite(TTypeTrace::Ellipse, Rect(x1, y1, x2, y2));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TracerArc(TTypeTrace::Arc, Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TracerArc(TTypeTrace::Corde, Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TracerArc(TTypeTrace::Secteur, Rect(x1, y1, x2, y2), QPoint(x3, y3), QPoint(x4, y4));
}

void TCanvas::FloodFill(int x, int y, TColor couleur, TFillStyle style)
{
    TTrace t = Nouveau(TTypeTrace::Remplissage);
    t.Points = {QPoint(x, y)};
    t.Couleur = couleur;
    t.Style = style;
    Retenir(t);
    Tracer(t);
    // What the fill painted over is shown no more: a text whose whole box now has the fill's
    // colour is forgotten (a ring filled again for a new instant kept its old labels in the way of
    // the new ones). Paper keeps no pixels, and a flood fill does nothing on it.
    if (!Memoire || EstImprimante()) return;
    const TRect cadre = ClipRect();
    const TColor fond = t.Brush.Color & 0xFFFFFF;
    Memoire->OublierTextes([&](const QRect& boite) {
        const QRect vue = boite & QRect(cadre.Left, cadre.Top, cadre.Width(), cadre.Height());
        if (vue.isEmpty()) return false;
        for (int py = vue.top(); py <= vue.bottom(); ++py)
            for (int px = vue.left(); px <= vue.right(); ++px)
                if ((Pixel(px, py) & 0xFFFFFF) != fond) return false;
        return true;
    });
}

void TCanvas::TextOut(int x, int y, const QString& texte)
{
    TTrace t = Nouveau(TTypeTrace::Texte);
    t.Points = {QPoint(x, y)};
    t.Texte = texte;
    Retenir(t);
    Tracer(t);
    PenPos = QPoint(x + TextWidth(texte), y);
}

QFont TCanvas::PoliceQt() const
{
    QFont f(FamilleQt(Font.Name));
    f.setPixelSize(std::max(1, std::abs(MulDiv(Font.Size, PixelsPerInch(), 72))));
    f.setBold(Font.Style & fsBold);
    f.setItalic(Font.Style & fsItalic);
    f.setUnderline(Font.Style & fsUnderline);
    f.setStrikeOut(Font.Style & fsStrikeOut);
    return f;
}

QFontMetrics TCanvas::Metriques() const { return QFontMetrics(PoliceQt()); }

int TCanvas::TextWidth(const QString& texte) const { return Metriques().horizontalAdvance(texte); }

int TCanvas::TextHeight(const QString&) const { return Metriques().height(); }

int TCanvas::FontHeight() const { return -std::abs(MulDiv(Font.Size, PixelsPerInch(), 72)); }

QImage TCanvas::Copie(const TRect& r) const
{
    QImage image(std::max(0, r.Width()), std::max(0, r.Height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void TCanvas::CopyRect(const TRect& destination, const TCanvas& source, const TRect& rectSource)
{
    TTrace t = Nouveau(TTypeTrace::CopieRect);
    t.Boite = destination;
    t.Source = rectSource;
    // The pixels travel in the trace's stead: each surface draws them through DessinerImage.
    const QImage pixels = source.Copie(rectSource);
    Retenir(t);
    Tracer(t);
    StretchDraw(destination, pixels);
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    StretchDraw(Rect(x, y, x + image.width(), y + image.height()), image);
}

// --- The picture in memory ------------------------------------------------------------------

namespace {

// Where each surface keeps the picture handed to StretchDraw until Tracer runs.
thread_local const QImage* ImageEnCours = nullptr;

void Plot(QImage& img, int x, int y, const TPen& pen)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    QRgb* ligne = reinterpret_cast<QRgb*>(img.scanLine(y));
    const QRgb dst = ligne[x] & 0xFFFFFF;
    const QRgb src = RgbDeTColor(CouleurMode(pen.Mode, pen.Color)) & 0xFFFFFF;
    QRgb r = src;
    switch (pen.Mode) {
    case pmXor: r = dst ^ src; break;
    case pmNotXor: r = ~(dst ^ src); break;
    case pmNot: r = ~dst; break;
    case pmMerge: r = dst | src; break;
    case pmMask: r = dst & src; break;
    case pmNop: return;
    default: break;
    }
    ligne[x] = 0xFF000000u | (r & 0xFFFFFF);
}

// The cosmetic pen's patterns (on, off, on, off, ...) in pixels.
std::vector<int> Motif(TPenStyle style)
{
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// A one-pixel line from a to b without b, as the class library draws it; 'phase' carries the
// pattern along a polyline. The pixels are those of the usual integer walk along the longer axis:
// step n moves n pixels along it and round-half-up(n x short / long) along the other, so the
// steps that fall on the picture are found first and only they are walked. A segment that
// reaches far outside the picture costs no more than one across it.
void LigneFine(QImage& img, QPoint a, QPoint b, const TPen& pen, int& phase, bool dernierInclus)
{
    const std::vector<int> motif = Motif(pen.Style);
    int64_t total = 0;
    for (int m : motif) total += m;
    const int64_t dx = std::abs(int64_t(b.x()) - a.x()), dy = std::abs(int64_t(b.y()) - a.y());
    const bool xLong = dx >= dy;
    const int64_t L = xLong ? dx : dy, l = xLong ? dy : dx;
    const int64_t debutLong = xLong ? a.x() : a.y(), debutCourt = xLong ? a.y() : a.x();
    const int64_t sensLong = (xLong ? a.x() < b.x() : a.y() < b.y()) ? 1 : -1;
    const int64_t sensCourt = (xLong ? a.y() < b.y() : a.x() < b.x()) ? 1 : -1;
    const int64_t tailleLong = xLong ? img.width() : img.height();
    const int64_t tailleCourt = xLong ? img.height() : img.width();
    const int64_t dernier = dernierInclus ? L : L - 1;  // the last step drawn
    const int64_t phase0 = phase;
    if (total > 0) phase = static_cast<int>((phase0 + dernier + 1) % total);
    else phase = 0;
    if (dernier < 0) return;

    using Large = __int128;
    // Offset along the short axis at step n.
    auto decalage = [&](int64_t n) -> int64_t {
        return L == 0 ? 0 : static_cast<int64_t>((Large(2) * n * l + L) / (Large(2) * L));
    };
    auto plafond = [](Large p, Large q) {  // q > 0
        return p >= 0 ? (p + q - 1) / q : -((-p) / q);
    };
    auto borner = [](Large v, int64_t bas, int64_t haut) {
        return static_cast<int64_t>(v < bas ? bas : v > haut ? haut : v);
    };
    // Steps whose position along the long axis lies on the picture.
    Large premier = sensLong > 0 ? Large(-debutLong) : Large(debutLong) - (tailleLong - 1);
    Large ultime = sensLong > 0 ? Large(tailleLong - 1) - debutLong : Large(debutLong);
    // Offsets along the short axis that stay on the picture, then the steps that give them.
    const Large basCourt = sensCourt > 0 ? Large(-debutCourt) : Large(debutCourt) - (tailleCourt - 1);
    const Large hautCourt = sensCourt > 0 ? Large(tailleCourt - 1) - debutCourt : Large(debutCourt);
    if (l == 0) {
        if (basCourt > 0 || hautCourt < 0) return;
    } else {
        premier = std::max(premier, plafond(Large(L) * (2 * basCourt - 1), Large(2) * l));
        ultime = std::min(ultime, plafond(Large(L) * (2 * hautCourt + 1), Large(2) * l) - 1);
    }
    const int64_t n0 = borner(premier, 0, dernier + 1), n1 = borner(ultime, -1, dernier);
    for (int64_t n = n0; n <= n1; ++n) {
        bool allume = true;
        if (total > 0) {
            int64_t pos = (phase0 + n) % total;
            size_t k = 0;
            while (pos >= motif[k]) pos -= motif[k++];
            allume = (k % 2 == 0);
        }
        if (!allume) continue;
        const int64_t le = debutLong + sensLong * n, co = debutCourt + sensCourt * decalage(n);
        if (xLong) Plot(img, static_cast<int>(le), static_cast<int>(co), pen);
        else Plot(img, static_cast<int>(co), static_cast<int>(le), pen);
    }
}

bool PenFin(const TPen& pen) { return pen.Width <= 1 && pen.Style != psClear; }

}  // namespace

void TCanvas::StretchDraw(const TRect& destination, const QImage& image)
{
    TTrace t = Nouveau(TTypeTrace::Image);
    t.Boite = destination;
    ImageEnCours = &image;
    Retenir(t);
    Tracer(t);
    ImageEnCours = nullptr;
}

TCanvasImage::TCanvasImage(int largeur, int hauteur, TColor fond)
    : Propre(std::make_unique<QImage>(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB32)),
      Cible(Propre.get())
{
    Propre->fill(RgbDeTColor(fond));
    Memoriser();
}

TCanvasImage::TCanvasImage(QImage* image) : Cible(image)
{
    if (Cible->format() != QImage::Format_RGB32) *Cible = Cible->convertToFormat(QImage::Format_RGB32);
    Memoriser();
}

TCanvasImage::~TCanvasImage() = default;

void TCanvasImage::Redimensionner(int largeur, int hauteur, TColor fond)
{
    *Cible = QImage(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB32);
    Cible->fill(RgbDeTColor(fond));
    OublierDessin();
}

TColor TCanvasImage::Pixel(int x, int y) const
{
    if (!Cible->valid(x, y)) return 0xFFFFFFFF;  // the class library's "no colour"
    return TColorDeRgb(Cible->pixel(x, y));
}

QImage TCanvasImage::Copie(const TRect& r) const
{
    QImage image(std::max(0, r.Width()), std::max(0, r.Height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QPoint(0, 0), *Cible, QRect(r.Left, r.Top, r.Width(), r.Height()));
    return image;
}

TRect TCanvasImage::ClipRect() const { return Rect(0, 0, Cible->width(), Cible->height()); }

namespace {
TEspionCanvas& Espion()
{
    static TEspionCanvas espion;
    return espion;
}
}  // namespace

void InstallerEspionCanvas(TEspionCanvas espion) { Espion() = std::move(espion); }

void TCanvasImage::Tracer(const TTrace& t)
{
    if (Espion()) Espion()(*this, t);
    QImage& img = *Cible;
    switch (t.Type) {
    case TTypeTrace::Ligne:
        if (PenFin(t.Pen)) {
            int phase = 0;
            LigneFine(img, t.Points[0], t.Points[1], t.Pen, phase, false);
            return;
        }
        break;
    case TTypeTrace::Polyligne:
        if (PenFin(t.Pen)) {
            int phase = 0;
            for (size_t k = 1; k < t.Points.size(); ++k)
                LigneFine(img, t.Points[k - 1], t.Points[k], t.Pen, phase, false);
            return;
        }
        break;
    case TTypeTrace::Polygone:
        if (PenFin(t.Pen)) {
            {
                QPainter p(&img);
                PeindreAvecPainter(p, t, false);
            }
            int phase = 0;
            const size_t n = t.Points.size();
            for (size_t k = 0; k < n; ++k)
                LigneFine(img, t.Points[k], t.Points[(k + 1) % n], t.Pen, phase, n == 1);
            return;
        }
        break;
    case TTypeTrace::Rectangle:
        if (PenFin(t.Pen)) {
            {
                QPainter p(&img);
                PeindreAvecPainter(p, t, false);
            }
            const int x1 = std::min(t.Boite.Left, t.Boite.Right), x2 = std::max(t.Boite.Left, t.Boite.Right) - 1;
            const int y1 = std::min(t.Boite.Top, t.Boite.Bottom), y2 = std::max(t.Boite.Top, t.Boite.Bottom) - 1;
            if (x2 < x1 || y2 < y1) return;
            int phase = 0;
            const QPoint c[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
            for (int k = 0; k < 4; ++k) LigneFine(img, c[k], c[(k + 1) % 4], t.Pen, phase, false);
            return;
        }
        break;
    case TTypeTrace::Texte: {
        QPainter p(&img);
        PeindreTexte(p, t, PoliceQt());
        return;
    }
    case TTypeTrace::Pixel:
        if (img.valid(t.Points[0])) img.setPixel(t.Points[0], RgbDeTColor(t.Couleur));
        return;
    case TTypeTrace::Image:
        if (ImageEnCours) {
            QPainter p(&img);
            p.drawImage(QRect(t.Boite.Left, t.Boite.Top, t.Boite.Width(), t.Boite.Height()), *ImageEnCours);
        }
        return;
    case TTypeTrace::CopieRect:
        return;  // the pixels follow as an image
    case TTypeTrace::Remplissage: {
        // Four-connected fill: a closed one-pixel outline stops it.
        const QPoint germe = t.Points[0];
        if (!img.valid(germe)) return;
        const QRgb limite = RgbDeTColor(t.Couleur) & 0xFFFFFF;
        const QRgb remplissage = 0xFF000000u | RgbDeTColor(t.Brush.Color);
        auto dedans = [&](int x, int y) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            return t.Style == fsBorder ? c != limite : c == limite;
        };
        if (!dedans(germe.x(), germe.y())) return;
        std::vector<uint8_t> vu(static_cast<size_t>(img.width()) * img.height(), 0);
        std::vector<QPoint> pile{germe};
        while (!pile.empty()) {
            const QPoint q = pile.back();
            pile.pop_back();
            int x = q.x();
            const int y = q.y();
            if (vu[static_cast<size_t>(y) * img.width() + x] || !dedans(x, y)) continue;
            while (x > 0 && dedans(x - 1, y) && !vu[static_cast<size_t>(y) * img.width() + x - 1]) --x;
            bool hautOuvert = false, basOuvert = false;
            for (; x < img.width() && dedans(x, y) && !vu[static_cast<size_t>(y) * img.width() + x]; ++x) {
                vu[static_cast<size_t>(y) * img.width() + x] = 1;
                img.setPixel(x, y, remplissage);
                for (int dy : {-1, 1}) {
                    const int yy = y + dy;
                    bool& ouvert = dy < 0 ? hautOuvert : basOuvert;
                    if (yy < 0 || yy >= img.height()) continue;
                    const bool libre = !vu[static_cast<size_t>(yy) * img.width() + x] && dedans(x, yy);
                    if (libre && !ouvert) pile.emplace_back(x, yy);
                    ouvert = libre;
                }
            }
        }
        return;
    }
    default:
        break;
    }
    QPainter p(&img);
    PeindreAvecPainter(p, t, true);
}

// --- The recording surface --------------------------------------------------------------------

std::vector<const TTrace*> TCanvasEnregistreur::DuType(TTypeTrace type) const
{
    std::vector<const TTrace*> r;
    for (const TTrace& t : Traces)
        if (t.Type == type) r.push_back(&t);
    return r;
}

std::vector<const TTrace*> TCanvasEnregistreur::Textes(const QString& texte) const
{
    std::vector<const TTrace*> r;
    for (const TTrace& t : Traces)
        if (t.Type == TTypeTrace::Texte && t.Texte == texte) r.push_back(&t);
    return r;
}

// --- The printer --------------------------------------------------------------------------------

class TCanvasImprimante : public TCanvas {
public:
    explicit TCanvasImprimante(QPrinter& imprimante) : Imprimante(imprimante) { Memoriser(); }
    QPainter* Peintre = nullptr;  // open between the start and the end of a document

    int PixelsPerInch() const override { return Imprimante.resolution(); }
    TRect ClipRect() const override
    {
        const QRect r = Imprimante.pageLayout().paintRectPixels(Imprimante.resolution());
        return Rect(0, 0, r.width(), r.height());
    }
    bool EstImprimante() const override { return true; }

protected:
    QFontMetrics Metriques() const override { return QFontMetrics(PoliceQt(), &Imprimante); }
    void Tracer(const TTrace& t) override
    {
        if (!Peintre) return;
        if (Espion()) Espion()(*this, t);
        QPainter& p = *Peintre;
        switch (t.Type) {
        case TTypeTrace::Texte: PeindreTexte(p, t, PoliceQt()); return;
        case TTypeTrace::Pixel: p.fillRect(QRect(t.Points[0], QSize(1, 1)), Qc(t.Couleur)); return;
        case TTypeTrace::Image:
            if (ImageEnCours)
                p.drawImage(QRect(t.Boite.Left, t.Boite.Top, t.Boite.Width(), t.Boite.Height()), *ImageEnCours);
            return;
        case TTypeTrace::Remplissage:  // paper keeps no pixels to fill
        case TTypeTrace::CopieRect: return;
        default: PeindreAvecPainter(p, t, true); return;
        }
    }

private:
    QPrinter& Imprimante;
};

TImprimante::TImprimante() : ImprimanteQt(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    ImprimanteQt->setResolution(600);
    ImprimanteQt->setPageSize(QPageSize(QPageSize::A4));
    ImprimanteQt->setPageOrientation(QPageLayout::Portrait);
    CanvasPropre = std::make_unique<TCanvasImprimante>(*ImprimanteQt);
}

TImprimante::~TImprimante()
{
    if (CanvasPropre && CanvasPropre->Peintre) {
        CanvasPropre->Peintre->end();
        delete CanvasPropre->Peintre;
        CanvasPropre->Peintre = nullptr;
    }
    PdfEnMemoire.reset();
}

void TImprimante::PreparerSortiePdf()
{
    const QString fichier = qEnvironmentVariable("VESPRA_PRINT_PDF");
    if (fichier.isEmpty()) return;
    ImprimanteQt->setOutputFormat(QPrinter::PdfFormat);
    ImprimanteQt->setOutputFileName(fichier);
}

bool TImprimante::ExecuterDialogue(QWidget* parent)
{
    if (!qEnvironmentVariable("VESPRA_PRINT_PDF").isEmpty()) {
        PreparerSortiePdf();
        return true;
    }
    QPrintDialog dialogue(ImprimanteQt.get(), ParentDeDialogue(parent));
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    return ExecuterAuPremierPlan(dialogue) == QDialog::Accepted;
}

namespace {

// Why a PDF file cannot take a job, seen before any page is drawn; empty when it can.
QString RefusFichierPdf(const QString& fichier)
{
    const QFileInfo info(fichier);
    const QFileInfo dossier(info.absolutePath());
    if (!dossier.isDir()) return QStringLiteral(" : son dossier n'existe pas");
    if (info.isDir()) return QStringLiteral(" : c'est un dossier");
    if (!dossier.isWritable() || (info.exists() && !info.isWritable())) return QStringLiteral(" : il est protégé en écriture");
    return {};
}

// True when a PDF document is whole: its cross-reference table, where its end says, and every
// object that table lists at the place it gives. A write that failed anywhere (a full disk, a
// memory that refused a page) leaves a shorter document whose places no longer match.
bool PdfEntier(std::string_view pdf)
{
    const auto nombre = [&](size_t& i, long long& n) {
        while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\r' || pdf[i] == '\n')) ++i;
        const auto [fin, erreur] = std::from_chars(pdf.data() + i, pdf.data() + pdf.size(), n);
        if (erreur != std::errc() || n < 0) return false;
        i = static_cast<size_t>(fin - pdf.data());
        return true;
    };
    if (pdf.rfind("%PDF-", 0) != 0) return false;
    size_t fin = pdf.size();
    while (fin > 0 && (pdf[fin - 1] == '\n' || pdf[fin - 1] == '\r' || pdf[fin - 1] == ' ')) --fin;
    if (fin < 5 || pdf.substr(fin - 5, 5) != "%%EOF") return false;
    size_t i = pdf.rfind("startxref");
    long long table = 0;
    if (i == std::string_view::npos || !nombre(i += 9, table)) return false;
    i = static_cast<size_t>(table);
    if (i >= pdf.size() || pdf.compare(i, 4, "xref") != 0) return false;
    i += 4;
    long long premier = 0, compte = 0;
    while (nombre(i, premier) && nombre(i, compte)) {
        while (i < pdf.size() && (pdf[i] == '\r' || pdf[i] == '\n')) ++i;
        for (long long k = 0; k < compte; ++k, i += 20) {
            if (i + 20 > pdf.size()) return false;
            if (pdf[i + 17] != 'n') continue;
            size_t j = i;
            long long place = 0, generation = 0, objet = 0;
            if (!nombre(j, place) || !nombre(j, generation)) return false;
            j = static_cast<size_t>(place);
            if (j >= pdf.size() || !nombre(j, objet) || objet != premier + k) return false;
        }
    }
    return pdf.compare(i, 7, "trailer") == 0;
}

}  // namespace

// The document as the PDF engine writes it, gathered from a pipe by a thread of its own as it
// comes: a pipe, not a file, so that nothing the disk refuses (nor a limit on a file's size)
// reaches the engine, which, once a write failed, writes nothing more for the rest of its life.
struct TImprimante::TRecueilPdf {
    int lecture = -1, ecriture = -1;
    std::string octets;
    // False when the memory refused part of the document: the rest is read and dropped, so that
    // the engine never waits on a full pipe.
    bool complet = true;
    std::thread fil;

    bool Ouvrir()
    {
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) return false;
        lecture = tube[0];
        ecriture = tube[1];
        try {
            fil = std::thread([this] { Recueillir(); });
        } catch (...) {
            Finir();
            return false;
        }
        return true;
    }
    void Recueillir() noexcept
    {
        char tampon[65536];
        for (;;) {
            const ssize_t n = ::read(lecture, tampon, sizeof tampon);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            if (!complet) continue;
            try {
                octets.append(tampon, static_cast<size_t>(n));
            } catch (...) {
                complet = false;
                std::string().swap(octets);
            }
        }
    }
    // Once the engine has closed its side: the last bytes in, the pipe gone.
    void Finir()
    {
        if (ecriture >= 0) ::close(std::exchange(ecriture, -1));
        if (fil.joinable()) fil.join();
        if (lecture >= 0) ::close(std::exchange(lecture, -1));
    }
    ~TRecueilPdf() { Finir(); }
};

void TImprimante::OuvrirPdfEnMemoire()
{
    FichierPdf = ImprimanteQt->outputFileName();
    auto recueil = std::make_unique<TRecueilPdf>();
    if (!recueil->Ouvrir()) {
        CauseRefus = QStringLiteral("le fichier « %1 » ne peut pas être écrit : mémoire insuffisante")
                         .arg(QDir::toNativeSeparators(FichierPdf));
        FichierPdf.clear();
        return;
    }
    ImprimanteQt->setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(recueil->ecriture));
    PdfEnMemoire = std::move(recueil);
}

void TImprimante::FermerPdfEnMemoire()
{
    if (!PdfEnMemoire) return;
    PdfEnMemoire.reset();
    ImprimanteQt->setOutputFileName(FichierPdf);
}

void TImprimante::BeginDoc()
{
    if (CanvasPropre->Peintre) Abort();
    PreparerSortiePdf();
    CauseRefus.clear();
    NumeroPage = 0;
    if (!Title.isEmpty()) ImprimanteQt->setDocName(Title);
    if (ImprimanteQt->outputFormat() == QPrinter::PdfFormat && !ImprimanteQt->outputFileName().isEmpty()) {
        // A file that cannot take the pages is told before any is drawn.
        if (!RefusFichierPdf(ImprimanteQt->outputFileName()).isEmpty()) return;
        OuvrirPdfEnMemoire();
        if (!PdfEnMemoire) return;
    }
    auto* peintre = new QPainter;
    if (!peintre->begin(ImprimanteQt.get())) {
        delete peintre;
        FermerPdfEnMemoire();
        return;
    }
    // The PDF engine outlives a job and keeps the last colours it was given, while a new painter
    // starts from black and sends nothing for a first black text: give the engine its colours.
    peintre->setPen(Qt::white);
    peintre->setPen(Qt::black);
    peintre->setBrush(Qt::black);
    peintre->setBrush(Qt::NoBrush);
    CanvasPropre->Peintre = peintre;
    Canvas().OublierDessin();
    NumeroPage = 1;
}

void TImprimante::NewPage()
{
    if (!CanvasPropre->Peintre) return;
    ImprimanteQt->newPage();
    Canvas().OublierDessin();
    ++NumeroPage;
}

bool TImprimante::EndDoc()
{
    if (!CanvasPropre->Peintre) return true;
    const bool fini = CanvasPropre->Peintre->end();
    delete CanvasPropre->Peintre;
    CanvasPropre->Peintre = nullptr;
    NumeroPage = 0;
    if (!PdfEnMemoire) return fini;
    // The document gathered in memory goes to its file whole, or not at all.
    const std::unique_ptr<TRecueilPdf> recueil = std::move(PdfEnMemoire);
    const QString fichier = FichierPdf;
    ImprimanteQt->setOutputFileName(fichier);
    recueil->Finir();
    const std::string& pdf = recueil->octets;
    if (!fini || !recueil->complet || !PdfEntier(pdf)) {
        CauseRefus = QStringLiteral("le fichier « %1 » n'a pas été écrit : ses pages n'ont pas pu être faites en entier")
                         .arg(QDir::toNativeSeparators(fichier));
        return false;
    }
    std::string erreur;
    if (!EcrireFichierOctets(fichier.toStdString(), pdf, &erreur)) {
        if (!erreur.empty()) erreur[0] = 'i';  // "Impossible d'écrire…" inside a sentence
        CauseRefus = QString::fromStdString(erreur);
        return false;
    }
    return true;
}

QString TImprimante::RefusTravail() const
{
    if (!CauseRefus.isEmpty()) return CauseRefus;
    const QString fichier = PdfEnMemoire ? FichierPdf : ImprimanteQt->outputFileName();
    if (ImprimanteQt->outputFormat() == QPrinter::PdfFormat || !fichier.isEmpty())
        return QStringLiteral("le fichier « %1 » ne peut pas être écrit%2").arg(QDir::toNativeSeparators(fichier), RefusFichierPdf(fichier));
    const QString nom = ImprimanteQt->printerName();
    if (nom.isEmpty()) return QStringLiteral("aucune imprimante n'est disponible");
    return QStringLiteral("l'imprimante « %1 » a refusé le travail").arg(nom);
}

void TImprimante::Abort()
{
    if (!CanvasPropre->Peintre) return;
    // Qt's PDF engine ignores abort() and writes out what was drawn when the painter ends: into
    // the memory the job drew in, which goes nowhere; the user's file was never touched.
    ImprimanteQt->abort();
    CanvasPropre->Peintre->end();
    delete CanvasPropre->Peintre;
    CanvasPropre->Peintre = nullptr;
    NumeroPage = 0;
    FermerPdfEnMemoire();
}

bool TImprimante::Printing() const { return CanvasPropre->Peintre != nullptr; }

int TImprimante::PageWidth() const { return ImprimanteQt->pageLayout().paintRectPixels(ImprimanteQt->resolution()).width(); }

int TImprimante::PageHeight() const { return ImprimanteQt->pageLayout().paintRectPixels(ImprimanteQt->resolution()).height(); }

TPrinterOrientation TImprimante::Orientation() const
{
    return ImprimanteQt->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TImprimante::SetOrientation(TPrinterOrientation orientation)
{
    ImprimanteQt->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TCanvas& TImprimante::Canvas() { return CanvasRemplace ? *CanvasRemplace : *CanvasPropre; }

void TImprimante::RemplacerCanvas(TCanvas* canvas) { CanvasRemplace = canvas; }

QPrinter& TImprimante::PrinterQt() { return *ImprimanteQt; }

TImprimante& Printer()
{
    static TImprimante imprimante;
    return imprimante;
}

TTravailImpression::TTravailImpression(TImprimante& imprimante) : Imprimante(imprimante)
{
    Imprimante.BeginDoc();
    if (!Imprimante.Printing())
        AfficherMessage(TypeMessage::Erreur,
                        ("L'impression n'a pas pu commencer : " + Imprimante.RefusTravail() + ".").toStdString());
}

TTravailImpression::~TTravailImpression() { Imprimante.Abort(); }

bool TTravailImpression::Terminer()
{
    if (!Imprimante.Printing()) return false;
    if (Imprimante.EndDoc()) return true;
    AfficherMessage(TypeMessage::Erreur,
                    ("L'impression n'a pas pu être terminée : " + Imprimante.RefusTravail() + ".").toStdString());
    return false;
}

void TTravailImpression::Abandonner() { Imprimante.Abort(); }

// --- The screen ----------------------------------------------------------------------------------

int HauteurEcran()
{
    if (HauteurEcranForcee > 0) return HauteurEcranForcee;
    return EcranBureau().height();
}

void ForcerHauteurEcran(int hauteur) { HauteurEcranForcee = hauteur; }

bool FractionsSegmentDansBoite(const QLineF& l, const QRectF& b, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double p[4] = {-l.dx(), l.dx(), -l.dy(), l.dy()};
    const double q[4] = {l.x1() - b.left(), b.right() - l.x1(), l.y1() - b.top(), b.bottom() - l.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, u);
        else t1 = std::min(t1, u);
        if (t0 > t1) return false;
    }
    return true;
}
