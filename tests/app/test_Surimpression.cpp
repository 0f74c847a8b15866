// Nothing drawn over anything: every window of the registry, opened on a birth chart, and every
// page it prints, watched on the surfaces they draw on. Two texts must not share ink, no text may
// leave its picture or the printable area of its page, and no line, box's side, arrowhead, disc,
// circle or arc may run through a text's ink (its own leader or underline, which only touch its
// edge, excepted), nor be cut in two by a text written on a box of its own over it. Where a
// report showed more, its tests look closer: a table's texts a point clear of their cells' rules,
// labels that touch, a retrograde mark set apart from its glyph, a circle grazing a text, a marker
// touching one, and each ring of a wheel holding its own degrees.
#include <gtest/gtest.h>

#include "core/Angles.h"
#include "core/Messages.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/CommandesDerivees.h"
#include "app/MenuCommandes.h"
#include "app/PanneauxTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/PremierTheme.h"
#include "core/Varglob.h"
#include "core/MomentPresent.h"
#include "platform/Bureau.h"
#include "platform/CanvasEspion.h"
#include "platform/VersQ.h"
#include "platform/Image.h"
#include "techniques/periods/ThProfecte.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"
#include "techniques/traditional/Horaire.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/transits/TripleRoue.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetreModale.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QPolygonF>
#include <QRegion>
#include <QRegularExpression>
#include <regex>
#include <QLineF>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const TFicheClient Natal = {"Durand,Marie", "", "14/07/1985", "10h30m00", "Lyon",
                            "45.45",        "4.51", "2.00.00", ""};
// Bodies on the angles, where the wheels write the angles' degrees and draw their axes, arrowheads
// and discs: Saturn and Neptune within 1.2° of the Ascendant (both on one cusp), Jupiter 0.2° from
// the Descendant, Venus 0.3° from the MC, the Moon 1.9° from the IC (swetest -b18.09.1989 -ut14:12
// -house4.51,45.45,P).
const TFicheClient SurLesAngles = {"Angles,Anne", "", "18/09/1989", "16h12m00", "Lyon",
                                   "45.45",       "4.51", "2.00.00", ""};

// The chart of the layout report: the Sun at 29°55 Pisces just above the Ascendant (swetest
// -b20.03.2000 -ut5:58 -house2.33,48.87,P).
const TFicheClient Paris2000 = {"Paris,Mars", "", "20/03/2000", "06h58m00", "Paris",
                                "48.52",      "2.20", "1.00.00", ""};

// The chart of the text-over-text report (21/12/1990 23h10m28 UT, Paris): "Transits mobiles" and
// the printed solar return wrote two bodies' degrees side by side ("09°0712°07", "24°3324°26").
const TFicheClient Paris1990 = {"Paris,Decembre", "", "21/12/1990", "23h10m28", "Paris",
                                "48.52",          "2.20", "0.00.00", ""};

// The chart of the printed solar return's report (15/06/1984 14h08 legal time, Paris): the return
// of 2026 at Paris, printed, ran two bodies' degrees together ("15°2206°32").
const TFicheClient Paris1984 = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris",
                                "48.51",        "2.21", "2.00.00", ""};

// The first chart of the synastry page's report (01/01/1980 13h00 legal time, Marseille), compared
// with Paris1984: that chart's retrograde Mars, Saturn and Pluto wrote their marks on or against
// their degrees on the printed page ("℞29°").
const TFicheClient Marseille1980 = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille",
                                    "43.18",       "5.23", "1.00.00", ""};

// The charts every window is opened on: the reference chart, the chart with bodies on the angles,
// and the same with the wide house ring of "Grandes maisons".
struct CasTheme {
    const char* nom;
    const TFicheClient* fiche;
    bool grandesMaisons;
};
const CasTheme CasThemes[] = {
    {"reference", &Natal, false},
    {"angles", &SurLesAngles, false},
    {"angles, Grandes maisons", &SurLesAngles, true},
};

// Texts a window is meant to draw over one another: the text, and why.
struct Exception {
    const char* texte;
    const char* raison;
};
const Exception Exceptions[] = {
    // The cosmogram's dial carries its two origins, 0° and 90°, at the same top point.
    {"0", "the cosmogram's dial starts 0° and 90° at its top"},
    {"90", "the cosmogram's dial starts 0° and 90° at its top"},
    // The Boehrer diagram marks each body with a cross centred on its place: bodies a degree
    // apart share their crosses (their letters are kept apart).
    {"+", "the Boehrer diagram's crosses stand on the bodies' places"},
};

bool Excepte(const QString& a, const QString& b)
{
    bool ea = false, eb = false;
    for (const Exception& e : Exceptions) {
        ea = ea || a == QString::fromUtf8(e.texte);
        eb = eb || b == QString::fromUtf8(e.texte);
    }
    return ea && eb;
}

// Texts a window is meant to draw on a stroke: the text, and why.
const Exception ExceptionsTraits[] = {
    {"+", "the Boehrer diagram's crosses stand on the bodies' places, on its lines"},
    // A dashed aspect line carries its marks in its own gaps.
    {">", "an aspect line's marks stand in the gaps of its dashes"},
    {"s", "an aspect line's marks stand in the gaps of its dashes"},
};

bool ExcepteTrait(const QString& texte)
{
    for (const Exception& e : ExceptionsTraits)
        if (texte == QString::fromUtf8(e.texte)) return true;
    return false;
}

// Windows whose texts may blank a line on a halo (a text written with bsHalo, hugging its letters):
// the window, and why. Anywhere else a halo is a text over a line like any other; here too a halo
// may not stand over another text nor out of its frame.
const Exception HalosAdmis[] = {
    {"TFormCartog", "a town's name none of whose places around its dot is clear of the coasts and borders "
                    "keeps its own on a halo: a map without its towns' names is no map"},
    {"TFormRelocPlani", "a town's name none of whose places around its dot is clear of the coasts and borders "
                        "keeps its own on a halo: a map without its towns' names is no map"},
};

// Window captions that carry a doubled blank of their own: the caption, and why.
const Exception TitresEcritsAinsi[] = {
    {"Transits en  déclinaisons", "the declination transit windows' captions as they were always written"},
};

bool TitreEcritAinsi(const QString& titre)
{
    for (const Exception& e : TitresEcritsAinsi)
        if (titre.startsWith(QString::fromUtf8(e.texte))) return true;
    return false;
}

std::string Arrondir(const QRectF& r)
{
    const QRect a = r.toAlignedRect();
    std::ostringstream o;
    o << a.x() << "," << a.y() << " " << a.width() << "x" << a.height();
    return o.str();
}

// A text as it lies on its surface: the ink's box.
struct Encre {
    QString texte;
    QRect boite;
    int ordre = 0;         // when it was drawn on its surface
    bool opaque = false;   // written on a box of the brush colour: what was drawn before is hidden
    bool halo = false;     // written on a halo of the brush colour hugging its letters
    QString police;        // the font's name
};

// The text fonts the program writes with (their letters are letters, where the symbol fonts'
// "a" … "l" are the signs' glyphs).
bool PoliceDeTexte(const QString& nom)
{
    for (const char* t : {"Arial", "Courier New", "Times New Roman", "MS Sans Serif", "Liberation"})
        if (nom.startsWith(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return false;
}

// A wheel's degree label ("24°33", "09°"): two of them side by side read as one.
bool DegreDeRoue(const QString& t)
{
    static const QRegularExpression degre(QStringLiteral("^\\d{1,3}°(\\d\\d)?$"));
    return degre.match(t).hasMatch();
}

// A house numeral ("IX"): against a degree label it reads as one with it ("IX23°").
bool NumeralDeRoue(const QString& t)
{
    static const QRegularExpression numeral(QStringLiteral("^[IVX]{1,4}$"));
    return numeral.match(t).hasMatch();
}

// A stroke as it lies on its surface: its outline as segments of a half width, and the area it
// fills when its brush is not clear (an arrowhead, a disc).
struct Trait {
    const char* genre;
    std::vector<QLineF> segments;
    QPolygonF plein;
    double demiLargeur = 0.5;
    QRectF etendue;
    int ordre = 0;
};

// One surface's texts still visible: a later fill that covers a text wipes it out (a picture
// drawn again, a panel drawn on a box of its own).
struct Surface {
    QRect cadre;
    std::vector<Encre> textes;
    std::vector<Trait> traits;
    std::vector<std::string> hors;
    // The boxes filled solid, each with when it was filled: what was drawn there before is hidden.
    std::vector<std::pair<QRect, int>> fonds;
    int ordre = 0;
    int resolution = 96;
};

// The points of an elliptic arc in its box, counter-clockwise from the ray through the first
// point to the ray through the second (a whole turn when they coincide), a few pixels apart.
std::vector<QPointF> ArcEchantillonne(const TRect& b, QPoint p1, QPoint p2, bool tour)
{
    const double a = (std::abs(b.Width()) - 1) / 2.0, bb = (std::abs(b.Height()) - 1) / 2.0;
    const double cx = std::min(b.Left, b.Right) + a, cy = std::min(b.Top, b.Bottom) + bb;
    double t1 = 0, etendue = 2 * M_PI;
    if (!tour) {
        t1 = std::atan2(-(p1.y() - cy), p1.x() - cx);
        etendue = std::atan2(-(p2.y() - cy), p2.x() - cx) - t1;
        while (etendue <= 0) etendue += 2 * M_PI;
    }
    const int n = std::clamp(static_cast<int>(std::ceil(etendue * std::max(a, bb) / 3.0)), 8, 2000);
    std::vector<QPointF> pts;
    for (int k = 0; k <= n; ++k) {
        const double t = t1 + etendue * k / n;
        pts.emplace_back(cx + a * std::cos(t), cy - bb * std::sin(t));
    }
    return pts;
}

// The stroke a primitive draws, or none (texts, fills, pictures, rectangles: frames and cells).
bool TraitDe(const TTrace& t, Trait& r)
{
    if (t.Pen.Style == psClear && t.Brush.Style == bsClear) return false;
    const bool plein = t.Brush.Style != bsClear;
    std::vector<QPointF> pts;
    bool ferme = false, remplir = false;
    switch (t.Type) {
    case TTypeTrace::Ligne: r.genre = "line"; break;
    case TTypeTrace::Polyligne: r.genre = "line"; break;
    case TTypeTrace::Polygone: r.genre = plein ? "filled shape" : "outline"; ferme = true; remplir = plein; break;
    case TTypeTrace::Ellipse: r.genre = plein ? "disc" : "circle"; ferme = true; remplir = plein; break;
    case TTypeTrace::Arc: r.genre = "arc"; break;
    case TTypeTrace::Corde:
    case TTypeTrace::Secteur: r.genre = plein ? "half disc" : "arc"; ferme = true; remplir = plein; break;
    default: return false;
    }
    if (t.Type == TTypeTrace::Ellipse || t.Type == TTypeTrace::Arc || t.Type == TTypeTrace::Corde ||
        t.Type == TTypeTrace::Secteur) {
        const bool tour = t.Type == TTypeTrace::Ellipse;
        pts = ArcEchantillonne(t.Boite, tour ? QPoint() : t.Points[0], tour ? QPoint() : t.Points[1], tour);
        if (t.Type == TTypeTrace::Secteur)
            pts.emplace_back((t.Boite.Left + t.Boite.Right - 1) / 2.0, (t.Boite.Top + t.Boite.Bottom - 1) / 2.0);
    } else {
        for (const QPoint& p : t.Points) pts.emplace_back(p);
    }
    if (pts.size() < 2) return false;
    if (t.Pen.Style != psClear) {
        for (size_t k = 0; k + 1 < pts.size(); ++k) r.segments.emplace_back(pts[k], pts[k + 1]);
        if (ferme) r.segments.emplace_back(pts.back(), pts.front());
    }
    if (remplir) r.plein = QPolygonF(QList<QPointF>(pts.begin(), pts.end()));
    r.demiLargeur = std::max(1, t.Pen.Width) / 2.0;
    QRectF e = QPolygonF(QList<QPointF>(pts.begin(), pts.end())).boundingRect();
    r.etendue = e.adjusted(-r.demiLargeur, -r.demiLargeur, r.demiLargeur, r.demiLargeur);
    return true;
}

// The part of a segment inside a box, as the fractions of the segment where it enters and leaves
// (Liang-Barsky clipping); false when it misses the box.
bool FractionsDans(const QLineF& l, const QRectF& g, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = l.dx(), dy = l.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {l.x1() - g.left(), g.right() - l.x1(), l.y1() - g.top(), g.bottom() - l.y1()};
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

// How long a segment, widened by its half width, runs inside a box (Liang-Barsky clipping of the
// centre line against the box grown by the half width).
double LongueurDans(const QLineF& l, const QRectF& b, double demi)
{
    double t0 = 0, t1 = 1;
    if (!FractionsDans(l, b.adjusted(-demi, -demi, demi, demi), t0, t1)) return 0;
    // A segment of no length (a dot) inside the box counts as one pixel.
    return std::max(l.length() * (t1 - t0), 1.0);
}

// A finding, and whether it is a text crossed by a stroke (the rest: texts over texts, texts out
// of their frame, titles and memos).
struct Constat {
    std::string texte;
    bool trait = false;
    bool coupe = false;  // a text that blanks a line or stands in a gap cut in it
    bool halo = false;   // a text that blanks a line on a halo
};

// A window's findings, less the halos its maps are allowed.
std::vector<Constat> Retenus(const std::string& classe, std::vector<Constat> c)
{
    for (const Exception& h : HalosAdmis)
        if (classe == h.texte) std::erase_if(c, [](const Constat& k) { return k.halo; });
    return c;
}

class Observation {
public:
    // Each print command starts a document of its own, whose page 1 is not the last one's page 1:
    // the commands a window offers are counted so that their pages are watched apart.
    int document = 0;
    // The button pressed before each document printed after one, which its pages' findings name.
    std::map<int, std::string> apres;
    // Whether the sides of the boxes drawn (frames, cells) count as lines: a text that overflows
    // its box is crossed by its side.
    bool cadres = true;
    // Whether a stroke counts by the whole length it runs through a text, not segment by segment:
    // a circle is drawn as short segments, each shorter on a page than the tolerance, and one
    // through a text would pass.
    bool courbes = true;
    std::map<std::tuple<const TCanvas*, int, int>, Surface> surfaces;

    void Voir(const TCanvas& c, const TTrace& t)
    {
        const int page = c.EstImprimante() ? Printer().PageNumber() : 0;
        Surface& s = surfaces[{&c, page ? document : 0, page}];
        const TRect r = c.ClipRect();
        const QRect cadre(r.Left, r.Top, r.Width(), r.Height());
        // A picture given a new size has lost what it showed.
        if (cadre != s.cadre) {
            s.textes.clear();
            s.traits.clear();
            s.hors.clear();
            s.fonds.clear();
        }
        s.cadre = cadre;
        s.resolution = c.PixelsPerInch();
        ++s.ordre;
        switch (t.Type) {
        case TTypeTrace::RemplirRect:
        case TTypeTrace::Image:
        case TTypeTrace::CopieRect:
            Effacer(s, t.Boite);
            if (t.Type == TTypeTrace::RemplirRect && t.Brush.Style == bsSolid) Peindre(s, t.Boite);
            return;
        case TTypeTrace::Rectangle:
            if (t.Brush.Style != bsClear) Effacer(s, t.Boite);
            if (t.Brush.Style == bsSolid) Peindre(s, t.Boite);
            if (cadres && t.Pen.Style != psClear) {
                // The outline of a box, as a line round it (a side runs through what overflows it).
                const TRect& b = t.Boite;
                const QPointF coins[] = {{double(b.Left), double(b.Top)}, {double(b.Right - 1), double(b.Top)},
                                         {double(b.Right - 1), double(b.Bottom - 1)}, {double(b.Left), double(b.Bottom - 1)}};
                Trait cadre;
                cadre.genre = "box's side";
                for (int k = 0; k < 4; ++k) cadre.segments.emplace_back(coins[k], coins[(k + 1) % 4]);
                cadre.demiLargeur = std::max(1, t.Pen.Width) / 2.0;
                cadre.etendue = QRectF(QPointF(b.Left, b.Top), QPointF(b.Right - 1, b.Bottom - 1))
                                    .normalized()
                                    .adjusted(-cadre.demiLargeur, -cadre.demiLargeur, cadre.demiLargeur, cadre.demiLargeur);
                cadre.ordre = s.ordre;
                s.traits.push_back(std::move(cadre));
            }
            return;
        case TTypeTrace::Texte: break;
        default: {
            // A disc filled solid paints over what lies wholly inside it, as a filled box does
            // (a wheel's centre cleared for a new date wipes the aspect lines drawn there).
            if (t.Type == TTypeTrace::Ellipse && t.Brush.Style == bsSolid) EffacerDisque(s, t.Boite);
            Trait trait;
            if (!TraitDe(t, trait)) return;
            trait.ordre = s.ordre;
            s.traits.push_back(std::move(trait));
            return;
        }
        }
        if (t.Font.Orientation != 0 || t.Texte.trimmed().isEmpty()) return;
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        if (encre.isEmpty()) return;
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        // A text drawn again where it already is (a picture repainted) is one text, now over
        // what was drawn before it.
        for (Encre& e : s.textes)
            if (e.texte == t.Texte && e.boite == encre) {
                e.ordre = s.ordre;
                e.opaque = t.Brush.Style != bsClear;
                e.halo = t.Brush.Style == bsHalo;
                e.police = t.Font.Name;
                return;
            }
        // A picture not yet given its size is drawn again once it has one.
        const bool dimensionnee = s.cadre.width() >= 50 && s.cadre.height() >= 50;
        if (dimensionnee && !s.cadre.contains(encre)) {
            std::ostringstream o;
            o << "\"" << t.Texte.toStdString() << "\" at " << encre.x() << "," << encre.y()
              << " outside " << s.cadre.width() << "x" << s.cadre.height();
            s.hors.push_back(o.str());
        }
        s.textes.push_back({t.Texte, encre, s.ordre, t.Brush.Style != bsClear, t.Brush.Style == bsHalo, t.Font.Name});
    }

    // Each finding once, as "A" over "B".
    std::vector<Constat> Constats() const
    {
        std::set<std::string> vus;
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            // A picture not yet given its size is drawn again once it has one.
            if (s.cadre.width() < 50 || s.cadre.height() < 50) continue;
            const int page = std::get<2>(cle);
            const auto bouton = apres.find(std::get<1>(cle));
            const std::string ou =
                page ? "page " + std::to_string(page) + (bouton != apres.end() ? " after \"" + bouton->second + "\"" : "") + ": "
                     : "";
            for (const std::string& h : s.hors)
                if (vus.insert(ou + h).second) constats.push_back({ou + h});
            // A sign ring written in a text font shows the letters "a" … "l" where the signs'
            // glyphs belong: half the zodiac's letters alone, each in a font not of symbols.
            std::map<QString, std::set<QChar>> lettres;
            for (const Encre& e : s.textes)
                if (e.texte.size() == 1 && e.texte[0] >= 'a' && e.texte[0] <= 'l' && PoliceDeTexte(e.police))
                    lettres[e.police].insert(e.texte[0]);
            for (const auto& [police, l] : lettres)
                if (l.size() >= 6) {
                    const std::string c = ou + "a sign ring written as letters in \"" + police.toStdString() + "\"";
                    if (vus.insert(c).second) constats.push_back({c});
                }
            for (size_t i = 0; i < s.textes.size(); ++i)
                for (size_t j = i + 1; j < s.textes.size(); ++j) {
                    const QRect commun = s.textes[i].boite & s.textes[j].boite;
                    if (Accoles(s, s.textes[i], s.textes[j])) {
                        std::ostringstream c;
                        c << ou << "\"" << s.textes[i].texte.toStdString() << "\" runs into \""
                          << s.textes[j].texte.toStdString() << "\" at " << s.textes[j].boite.x() << ","
                          << s.textes[j].boite.y();
                        if (vus.insert(c.str()).second) constats.push_back({c.str()});
                        continue;
                    }
                    // One pixel of antialiased edge is not a collision.
                    if (commun.width() < 2 || commun.height() < 2) continue;
                    if (Excepte(s.textes[i].texte, s.textes[j].texte)) continue;
                    // A glyph drawn in relief: the same text a pixel or two off, its shadow.
                    const QPoint decalage = s.textes[i].boite.topLeft() - s.textes[j].boite.topLeft();
                    if (s.textes[i].texte == s.textes[j].texte && std::abs(decalage.x()) <= 2 &&
                        std::abs(decalage.y()) <= 2)
                        continue;
                    std::ostringstream c;
                    c << ou << "\"" << s.textes[i].texte.toStdString() << "\" over \""
                      << s.textes[j].texte.toStdString() << "\" at " << commun.x() << "," << commun.y();
                    if (vus.insert(c.str()).second) constats.push_back({c.str()});
                }
            for (const Encre& e : s.textes) {
                if (ExcepteTrait(e.texte)) continue;
                if (const Trait* c = LigneCoupee(s, e)) {
                    std::ostringstream o;
                    o << ou << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y()
                      << " stands in a gap cut in a line at " << Arrondir(c->etendue)
                      << (e.halo ? " on a halo" : "");
                    // On a halo it stands across the line as it would where a dash ran under it,
                    // which its halo blanks: a text on a halo across a line, either way.
                    if (vus.insert(o.str()).second) constats.push_back({o.str(), true, true, e.halo});
                }
                if (const Trait* m = Masque(s, e)) {
                    std::ostringstream o;
                    o << ou << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y()
                      << " blanks a " << m->genre << " at " << Arrondir(m->etendue)
                      << (e.halo ? " on a halo" : " on a box of its own");
                    if (vus.insert(o.str()).second) constats.push_back({o.str(), true, true, e.halo});
                }
                const Trait* t = Barre(s, e, courbes);
                if (!t) continue;
                std::ostringstream c;
                c << ou << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y()
                  << " crossed by a " << t->genre << " at " << Arrondir(t->etendue);
                if (vus.insert(c.str()).second) constats.push_back({c.str(), true});
            }
        }
        return constats;
    }

    // The texts of a table drawn with rules (ten parallel rules or more of one span each way) that
    // do not stand inside their cell a point clear of its rules: an orb on a cell's rule, or
    // against one with the next cell's orb beyond it, reads as one number with what it touches.
    // `seule`, when given, is the one surface looked at.
    std::vector<Constat> TextesContreLesFilets(const TCanvas* seule = nullptr) const
    {
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            if (seule && std::get<0>(cle) != seule) continue;
            const int page = std::get<2>(cle);
            const std::string ou = page ? "page " + std::to_string(page) + ": " : "";
            // The rules, by their span: y (or x) for each (x1, x2) (or (y1, y2)), and the widest
            // pen's half width.
            std::map<std::pair<int, int>, std::vector<double>> horizontaux, verticaux;
            std::map<std::pair<int, int>, double> demis;
            for (const Trait& t : s.traits) {
                if (std::string_view(t.genre) != "line") continue;
                for (const QLineF& l : t.segments) {
                    for (const auto& portee : {std::pair{int(std::min(l.x1(), l.x2())), int(std::max(l.x1(), l.x2()))},
                                               std::pair{int(std::min(l.y1(), l.y2())), int(std::max(l.y1(), l.y2()))}})
                        demis[portee] = std::max(demis[portee], t.demiLargeur);
                    if (l.y1() == l.y2() && l.x1() != l.x2())
                        horizontaux[{int(std::min(l.x1(), l.x2())), int(std::max(l.x1(), l.x2()))}].push_back(l.y1());
                    if (l.x1() == l.x2() && l.y1() != l.y2())
                        verticaux[{int(std::min(l.y1(), l.y2())), int(std::max(l.y1(), l.y2()))}].push_back(l.x1());
                }
            }
            // (A whole pixel on screen.)
            const double point = std::floor(s.resolution / 72.0);
            for (const auto& [portee, ys] : horizontaux) {
                if (ys.size() < 10) continue;
                for (const auto& [hauteur, xs] : verticaux) {
                    if (xs.size() < 10) continue;
                    // One table: its outer rules close it on every side.
                    const auto [xMin, xMax] = std::minmax_element(xs.begin(), xs.end());
                    const auto [yMin, yMax] = std::minmax_element(ys.begin(), ys.end());
                    if (std::abs(*xMin - portee.first) > 1 || std::abs(*xMax - portee.second) > 1 ||
                        std::abs(*yMin - hauteur.first) > 1 || std::abs(*yMax - hauteur.second) > 1)
                        continue;
                    const QRectF grille(QPointF(portee.first, hauteur.first), QPointF(portee.second, hauteur.second));
                    for (const Encre& e : s.textes) {
                        const QRectF b(e.boite);
                        if (!grille.contains(b.center())) continue;
                        // The cell about the text's centre, and its rules' pens.
                        double gauche = grille.left(), droite = grille.right(), haut = grille.top(), bas = grille.bottom();
                        for (double x : xs) {
                            if (x <= b.center().x()) gauche = std::max(gauche, x);
                            else droite = std::min(droite, x);
                        }
                        for (double y : ys) {
                            if (y <= b.center().y()) haut = std::max(haut, y);
                            else bas = std::min(bas, y);
                        }
                        const double ecart = std::min({b.left() - gauche, droite - (b.right() + 1), b.top() - haut,
                                                       bas - (b.bottom() + 1)}) -
                                             std::max(demis[portee], demis[hauteur]);
                        if (ecart >= point) continue;
                        std::ostringstream o;
                        o << ou << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y()
                          << " stands " << std::lround(ecart) << " pixels from a rule of its cell " << std::lround(gauche)
                          << "," << std::lround(haut) << " " << std::lround(droite - gauche) << "x"
                          << std::lround(bas - haut) << ", under a point";
                        constats.push_back({o.str(), true});
                    }
                }
            }
        }
        return constats;
    }

    // Labels whose inks touch without overlapping by the two pixels Constats asks (a glyph against
    // another's retrograde mark, a house numeral against a degree: "X15°"), and retrograde marks
    // set apart from their glyph: farther from the nearest glyph than the mark's own width, or with
    // a stroke run between the two.
    // `seule`, when given, is the one surface looked at.
    std::vector<Constat> LabelsQuiSeTouchent(const TCanvas* seule = nullptr) const
    {
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            if (s.cadre.width() < 50 || s.cadre.height() < 50 || (seule && std::get<0>(cle) != seule)) continue;
            const int page = std::get<2>(cle);
            const std::string ou = page ? "page " + std::to_string(page) + ": " : "";
            const int pixel = std::max(1, s.resolution / 96);
            for (size_t i = 0; i < s.textes.size(); ++i)
                for (size_t j = i + 1; j < s.textes.size(); ++j) {
                    const Encre &a = s.textes[i], &b = s.textes[j];
                    if (Excepte(a.texte, b.texte)) continue;
                    const QRect commun = a.boite & b.boite;
                    if (commun.width() >= 2 && commun.height() >= 2) continue;  // Constats's
                    if (!a.boite.adjusted(-pixel, -pixel, pixel, pixel).intersects(b.boite)) continue;
                    std::ostringstream o;
                    o << ou << "\"" << a.texte.toStdString() << "\" touches \"" << b.texte.toStdString() << "\" at "
                      << b.boite.x() << "," << b.boite.y();
                    constats.push_back({o.str()});
                }
            for (const Encre& m : s.textes) {
                if (m.texte != QStringLiteral("@")) continue;
                const Encre* proche = nullptr;
                double distance = 1e9;
                for (const Encre& g : s.textes) {
                    if (g.texte.size() != 1 || g.texte == m.texte || PoliceDeTexte(g.police)) continue;
                    const double dx = std::max({0, g.boite.left() - m.boite.right(), m.boite.left() - g.boite.right()});
                    const double dy = std::max({0, g.boite.top() - m.boite.bottom(), m.boite.top() - g.boite.bottom()});
                    if (std::hypot(dx, dy) < distance) {
                        distance = std::hypot(dx, dy);
                        proche = &g;
                    }
                }
                if (!proche) continue;
                const QLineF entre(proche->boite.center(), m.boite.center());
                const bool coupee = std::any_of(s.traits.begin(), s.traits.end(), [&](const Trait& t) {
                    return std::any_of(t.segments.begin(), t.segments.end(), [&](const QLineF& l) {
                        if (l.length() <= 2 * pixel) return false;
                        return l.intersects(entre) == QLineF::BoundedIntersection;
                    });
                });
                if (distance <= m.boite.width() && !coupee) continue;
                std::ostringstream o;
                o << ou << "retrograde mark at " << m.boite.x() << "," << m.boite.y() << " set apart from \""
                  << proche->texte.toStdString() << "\" at " << proche->boite.x() << "," << proche->boite.y()
                  << (coupee ? " by a stroke" : " by " + std::to_string(std::lround(distance)) + " pixels");
                constats.push_back({o.str()});
            }
        }
        return constats;
    }

    // Retrograde marks a reader gives to another body: a mark is read as the glyph's it stands right
    // of (beside it, or right of and below it). A mark with no glyph against it on its left (it
    // stands left of its glyph, or above it with nothing beside it), or with a glyph not on its
    // left as near as the one on its left (a mark between two glyphs), reads as another's or as
    // none's. `seule`, when given, is the one surface looked at.
    std::vector<Constat> MarquesHorsDeLeurCote(const TCanvas* seule = nullptr) const
    {
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            if (s.cadre.width() < 50 || s.cadre.height() < 50 || (seule && std::get<0>(cle) != seule)) continue;
            const int page = std::get<2>(cle);
            const std::string ou = page ? "page " + std::to_string(page) + ": " : "";
            for (const Encre& m : s.textes) {
                if (m.texte != QStringLiteral("@") || PoliceDeTexte(m.police)) continue;
                const Encre* sien = MarqueDe(s, m);
                double auSien = sien ? EcartBoites(sien->boite, m.boite) : 1e9;
                const Encre* autre = nullptr;
                double auPlusProche = 1e9;
                for (const Encre& g : s.textes) {
                    if (&g == sien || !GlypheDeCorps(g)) continue;
                    const double e = EcartBoites(g.boite, m.boite);
                    if (e < auPlusProche) auPlusProche = e, autre = &g;
                }
                std::ostringstream o;
                o << ou << "retrograde mark at " << m.boite.x() << "," << m.boite.y();
                if (!sien || auSien > m.boite.width()) {
                    o << " has no glyph against it on its left";
                    if (autre) o << " (nearest \"" << autre->texte.toStdString() << "\" at " << autre->boite.x() << ","
                                 << autre->boite.y() << ")";
                } else if (autre && auPlusProche <= auSien) {
                    o << " stands as near \"" << autre->texte.toStdString() << "\" at " << autre->boite.x() << ","
                      << autre->boite.y() << " (" << std::lround(auPlusProche) << " pixels) as its own \""
                      << sien->texte.toStdString() << "\" (" << std::lround(auSien) << ")";
                } else {
                    continue;
                }
                constats.push_back({o.str()});
            }
        }
        return constats;
    }

    // Degree labels ("09°") standing nearer another body's glyph than to one of their own: read
    // beside that glyph, they give it the wrong degree. A wheel's rings are told apart by
    // `anneau` (a box's ring); `siens` holds, for each ring, each glyph's degrees (a degree
    // shared by two bodies is either's).
    std::vector<Constat> DegresLoinDeLeurGlyphe(const TCanvas* seule, const std::function<size_t(const QRect&)>& anneau,
                                                const std::vector<std::map<QString, std::set<QString>>>& siens) const
    {
        static const QRegularExpression degre(QStringLiteral("^\\d\\d°$"));
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            if (s.cadre.width() < 50 || s.cadre.height() < 50 || (seule && std::get<0>(cle) != seule)) continue;
            const auto ecart = [](const QRect& a, const Encre& g) { return EcartBoites(a, g.boite); };
            for (const Encre& d : s.textes) {
                if (!degre.match(d.texte).hasMatch()) continue;
                const size_t k = anneau(d.boite);
                const Encre *autre = nullptr, *sien = nullptr;
                double auPlusProche = 1e9, auSien = 1e9;
                for (const Encre& g : s.textes) {
                    if (g.texte.size() != 1 || PoliceDeTexte(g.police)) continue;
                    const size_t kg = anneau(g.boite);
                    if (kg >= siens.size() || !siens[kg].count(g.texte)) continue;
                    const double e = ecart(d.boite, g);
                    if (kg == k && siens[kg].at(g.texte).count(d.texte)) {
                        if (e < auSien) auSien = e, sien = &g;
                    } else if (e < auPlusProche) {
                        auPlusProche = e, autre = &g;
                    }
                }
                if (!autre || !sien || auSien <= auPlusProche) continue;
                std::ostringstream o;
                o << "\"" << d.texte.toStdString() << "\" at " << d.boite.x() << "," << d.boite.y() << " " << std::lround(auPlusProche)
                  << " pixels from \"" << autre->texte.toStdString() << "\" at " << autre->boite.x() << "," << autre->boite.y()
                  << ", " << std::lround(auSien) << " from its own \"" << sien->texte.toStdString() << "\"";
                constats.push_back({o.str()});
            }
        }
        return constats;
    }

    // Texts a circle grazes (meeting the ink's box or passing within a pixel of it: the check of
    // strokes above lets a stroke reach two pixels into a text), and texts a marker (a small
    // filled shape: a retrograde body's dot) touches or stands on.
    std::vector<Constat> TextesFrolesParUnCercleOuUnPoint() const
    {
        std::vector<Constat> constats;
        for (const auto& [cle, s] : surfaces) {
            if (s.cadre.width() < 50 || s.cadre.height() < 50) continue;
            const int page = std::get<2>(cle);
            const std::string ou = page ? "page " + std::to_string(page) + ": " : "";
            const double pixel = std::max(1, s.resolution / 96);
            for (const Encre& e : s.textes) {
                if (ExcepteTrait(e.texte)) continue;
                // (A sign's glyph stands between its ring's circles, which its ink's box reaches
                // at its corners where the ring is narrow: the stroke check above holds it.)
                const bool signe = e.texte.size() == 1 && e.texte[0] >= 'a' && e.texte[0] <= 'l' && !PoliceDeTexte(e.police);
                const QRectF b = QRectF(e.boite).adjusted(-pixel, -pixel, pixel, pixel);
                for (const Trait& t : s.traits) {
                    const bool cercle = !signe && std::string_view(t.genre) == "circle" && t.plein.isEmpty() &&
                                        std::abs(t.etendue.width() - t.etendue.height()) <= 2 && t.etendue.width() > 4 * b.height();
                    const bool point = !t.plein.isEmpty() && t.etendue.width() <= e.boite.height() &&
                                       t.etendue.height() <= e.boite.height();
                    bool touche = false;
                    if (cercle) {
                        const QPointF c = t.etendue.center();
                        const double r = t.etendue.width() / 2;
                        // The box's nearest and farthest points from the circle's centre.
                        const double dx = std::max({b.left() - c.x(), 0.0, c.x() - b.right()});
                        const double dy = std::max({b.top() - c.y(), 0.0, c.y() - b.bottom()});
                        const double loin = std::hypot(std::max(std::abs(b.left() - c.x()), std::abs(b.right() - c.x())),
                                                       std::max(std::abs(b.top() - c.y()), std::abs(b.bottom() - c.y())));
                        touche = std::hypot(dx, dy) <= r + t.demiLargeur && r - t.demiLargeur <= loin;
                    } else if (point) {
                        touche = t.etendue.intersects(b);
                    }
                    if (!touche) continue;
                    const QRect a = t.etendue.toAlignedRect();
                    std::ostringstream o;
                    o << ou << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y()
                      << (cercle ? " grazed by a circle at " : " touched by a dot at ") << a.x() << "," << a.y() << " "
                      << a.width() << "x" << a.height();
                    constats.push_back({o.str(), true});
                    break;
                }
            }
        }
        return constats;
    }

private:
    // Two degree labels, or a house numeral and a degree label, on one line with less room between
    // their inks than a letter leaves to the next in a word: they read as one ("24°3324°26",
    // "X15°"), though their ink does not meet.
    static bool Accoles(const Surface& s, const Encre& a, const Encre& b)
    {
        const QRect &g = a.boite.left() <= b.boite.left() ? a.boite : b.boite,
                    &d = a.boite.left() <= b.boite.left() ? b.boite : a.boite;
        const int hauteur = std::min(g.height(), d.height());
        const int communeV = std::min(g.bottom(), d.bottom()) - std::max(g.top(), d.top()) + 1;
        if (hauteur < 4 || communeV * 2 < hauteur) return false;
        const int ecart = d.left() - g.right() - 1;
        const auto numeral = [](const Encre& e) { return NumeralDeRoue(e.texte) && PoliceDeTexte(e.police); };
        const bool lus = (DegreDeRoue(a.texte) || numeral(a)) && (DegreDeRoue(b.texte) || numeral(b)) &&
                         !(numeral(a) && numeral(b));
        return ecart >= -1 && ecart < 2 * s.resolution / 96 && lus;
    }

    // The gap between two boxes' nearest points.
    static double EcartBoites(const QRect& a, const QRect& b)
    {
        const double dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
        const double dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
        return std::hypot(dx, dy);
    }

    // A body's glyph: one letter of a symbol font, neither a sign ("a" … "l") nor a mark.
    static bool GlypheDeCorps(const Encre& g)
    {
        return g.texte.size() == 1 && !PoliceDeTexte(g.police) && g.texte != QStringLiteral("@") &&
               !(g.texte[0] >= 'a' && g.texte[0] <= 'l');
    }

    // The glyph a retrograde mark is read with: the nearest one whose ink starts left of the
    // mark's and ends before the mark's middle, and whose middle is not below the mark's bottom.
    static const Encre* MarqueDe(const Surface& s, const Encre& m)
    {
        const Encre* sien = nullptr;
        double auSien = 1e9;
        for (const Encre& g : s.textes) {
            if (!GlypheDeCorps(g)) continue;
            if (g.boite.left() >= m.boite.left() || g.boite.right() >= m.boite.center().x() ||
                g.boite.center().y() > m.boite.bottom())
                continue;
            const double e = EcartBoites(g.boite, m.boite);
            if (e < auSien) auSien = e, sien = &g;
        }
        return sien;
    }

    static void Effacer(Surface& s, const TRect& b)
    {
        const QRect zone(b.Left, b.Top, b.Width(), b.Height());
        std::erase_if(s.textes, [&](const Encre& e) { return zone.contains(e.boite); });
        std::erase_if(s.traits, [&](const Trait& t) { return QRectF(zone).contains(t.etendue); });
    }

    // A box filled solid, remembered with when it was filled.
    static void Peindre(Surface& s, const TRect& b)
    {
        s.fonds.emplace_back(QRect(QPoint(std::min(b.Left, b.Right), std::min(b.Top, b.Bottom)),
                                   QSize(std::abs(b.Width()), std::abs(b.Height()))),
                             s.ordre);
    }

    // Whether the piece of a stroke's segment that runs through a text's box was painted over
    // before the text was written, by boxes filled solid after the stroke: a band's colour laid
    // over the rules under it, the mark written on that colour, shows no rule under the mark.
    static bool SousFond(const Surface& s, const Trait& t, const Encre& e, const QLineF& l, const QRectF& boite)
    {
        const double demi = t.demiLargeur;
        double t0 = 0, t1 = 1;
        if (!FractionsDans(l, boite.adjusted(-demi, -demi, demi, demi), t0, t1)) return false;
        // The piece's pixels: a pen w pixels wide covers, about a line through pixel x, the
        // pixels x - w/2 to x - w/2 + w - 1.
        const int w = static_cast<int>(std::lround(2 * demi));
        const QRectF bout = QRectF(l.pointAt(t0), l.pointAt(t1)).normalized();
        const QRect piece(QPoint(static_cast<int>(std::lround(bout.left())) - w / 2,
                                 static_cast<int>(std::lround(bout.top())) - w / 2),
                          QPoint(static_cast<int>(std::lround(bout.right())) - w / 2 + w - 1,
                                 static_cast<int>(std::lround(bout.bottom())) - w / 2 + w - 1));
        // Fills laid side by side (a band's steps, a day each) cover a piece together.
        QRegion reste(piece);
        for (const auto& [zone, ordre] : s.fonds)
            if (ordre > t.ordre && ordre < e.ordre && zone.intersects(piece)) reste -= zone;
        return reste.isEmpty();
    }

    // What a disc filled solid paints over: the texts and strokes wholly inside its ellipse.
    static void EffacerDisque(Surface& s, const TRect& b)
    {
        const double a = (std::abs(b.Width()) - 1) / 2.0, h = (std::abs(b.Height()) - 1) / 2.0;
        if (a <= 0 || h <= 0) return;
        const QPointF centre(std::min(b.Left, b.Right) + a, std::min(b.Top, b.Bottom) + h);
        const auto dedans = [&](QPointF p, double marge) {
            const double x = (p.x() - centre.x()) / (a - marge), y = (p.y() - centre.y()) / (h - marge);
            return marge < std::min(a, h) && x * x + y * y <= 1;
        };
        std::erase_if(s.textes, [&](const Encre& e) {
            const QRectF r(e.boite);
            return dedans(r.topLeft(), 0) && dedans(r.topRight(), 0) && dedans(r.bottomLeft(), 0) &&
                   dedans(r.bottomRight(), 0);
        });
        std::erase_if(s.traits, [&](const Trait& t) {
            if (t.segments.empty() && t.plein.isEmpty()) return false;
            for (const QLineF& l : t.segments)
                if (!dedans(l.p1(), t.demiLargeur) || !dedans(l.p2(), t.demiLargeur)) return false;
            for (const QPointF& p : t.plein)
                if (!dedans(p, t.demiLargeur)) return false;
            return true;
        });
    }

    // Whether a stroke runs into a box by more than `marge` and goes on outside it, by more than
    // `marge`, both before it enters and after it leaves: a line through the box, not one that
    // ends in it.
    static bool Traverse(const Trait& t, const QRectF& boite, double marge)
    {
        const QRectF large = boite.adjusted(-marge - t.demiLargeur, -marge - t.demiLargeur, marge + t.demiLargeur,
                                            marge + t.demiLargeur);
        const auto dehors = [&](QPointF p) { return !large.contains(p); };
        const size_t n = t.segments.size();
        // A closed outline (a circle, a ring) that leaves the box goes round to come back.
        const bool ferme = n > 2 && t.segments.front().p1() == t.segments.back().p2();
        for (size_t k = 0; k < n; ++k) {
            const QLineF& l = t.segments[k];
            if (LongueurDans(l, boite, t.demiLargeur) <= marge + t.demiLargeur) continue;
            double t0 = 0, t1 = 1;
            if (!FractionsDans(l, boite, t0, t1)) continue;
            bool avant = t0 * l.length() > marge, apres = (1 - t1) * l.length() > marge;
            for (size_t j = k; !avant && j-- > 0;) avant = dehors(t.segments[j].p1());
            for (size_t j = k + 1; !apres && j < n; ++j) apres = dehors(t.segments[j].p2());
            if (ferme && (avant || apres)) return true;
            if (avant && apres) return true;
        }
        return false;
    }

    // The first line a text stands across with a gap cut for it: two pieces of one straight line,
    // one ending at each side of the text's box (a line drawn around the boxes it meets), the
    // line going on through the box. A leader that ends at its label has no piece beyond it.
    static const Trait* LigneCoupee(const Surface& s, const Encre& e)
    {
        const double bord = s.resolution / 96.0;
        const QRectF boite = QRectF(e.boite).adjusted(bord, bord, -bord, -bord);
        const double tolerance = 2.0 * s.resolution / 96, approche = 3.0 * s.resolution / 96;
        struct Morceau {
            const Trait* trait;
            QLineF l;
        };
        std::vector<Morceau> pres;
        for (const Trait& t : s.traits) {
            if (std::string_view(t.genre) != "line" || !t.plein.isEmpty()) continue;
            const QRectF large = QRectF(e.boite).adjusted(-approche - t.demiLargeur, -approche - t.demiLargeur,
                                                          approche + t.demiLargeur, approche + t.demiLargeur);
            if (!t.etendue.intersects(large)) continue;
            for (const QLineF& l : t.segments)
                if (l.length() > tolerance && LongueurDans(l, large, 0) > 0) pres.push_back({&t, l});
        }
        for (size_t i = 0; i < pres.size(); ++i)
            for (size_t j = i + 1; j < pres.size(); ++j) {
                const QLineF &a = pres[i].l, &b = pres[j].l;
                const QPointF u = (a.p2() - a.p1()) / a.length();
                // The same straight line: parallel, and b's ends on a's line.
                const auto ecart = [&](QPointF p) {
                    const QPointF d = p - a.p1();
                    return std::abs(d.x() * u.y() - d.y() * u.x());
                };
                const QPointF v = (b.p2() - b.p1()) / b.length();
                if (std::abs(u.x() * v.y() - u.y() * v.x()) > 0.03 || ecart(b.p1()) > 1.5 || ecart(b.p2()) > 1.5)
                    continue;
                // Along a's direction: the pieces lie on either side of a gap.
                const auto abscisse = [&](QPointF p) { return QPointF::dotProduct(p - a.p1(), u); };
                double a0 = 0, a1 = a.length(), b0 = abscisse(b.p1()), b1 = abscisse(b.p2());
                if (b0 > b1) std::swap(b0, b1);
                double finAvant, debutApres;
                if (a1 <= b0) {
                    finAvant = a1;
                    debutApres = b0;
                } else if (b1 <= a0) {
                    finAvant = b1;
                    debutApres = a0;
                } else {
                    continue;
                }
                if (debutApres - finAvant < 1) continue;
                // The gap runs through the text's ink.
                const QLineF trou(a.p1() + u * finAvant, a.p1() + u * debutApres);
                if (LongueurDans(trou, boite, 0) <= tolerance) continue;
                // A line cut for a text stops at the gap: a piece that goes on there into another
                // stroke is a bend of one path (a coast that turns and comes back in line).
                if (Prolongee(s, trou.p1(), pres[i].l, pres[j].l) || Prolongee(s, trou.p2(), pres[i].l, pres[j].l))
                    continue;
                // Nor is a line that runs on under a disc laid over it (a curve's label on its disc).
                if (SousDisque(s, trou, std::max(pres[i].trait->ordre, pres[j].trait->ordre))) continue;
                return pres[i].trait;
            }
        return nullptr;
    }

    // Whether a filled shape drawn after `ordre` covers a gap, its middle inside and its ends at
    // its edge: what ran there is under the shape, not cut.
    static bool SousDisque(const Surface& s, const QLineF& trou, int ordre)
    {
        for (const Trait& u : s.traits) {
            if (u.plein.isEmpty() || u.ordre <= ordre) continue;
            const QRectF bord = u.plein.boundingRect().adjusted(-2, -2, 2, 2);
            if (u.plein.containsPoint(trou.center(), Qt::OddEvenFill) && bord.contains(trou.p1()) &&
                bord.contains(trou.p2()))
                return true;
        }
        return false;
    }

    // Whether a segment other than the two pieces `a` and `b` starts or ends at `p`.
    static bool Prolongee(const Surface& s, QPointF p, const QLineF& a, const QLineF& b)
    {
        const QRectF pres(p.x() - 1.5, p.y() - 1.5, 3, 3);
        for (const Trait& t : s.traits) {
            if (!t.etendue.intersects(pres)) continue;
            for (const QLineF& l : t.segments)
                if (l != a && l != b && (pres.contains(l.p1()) || pres.contains(l.p2()))) return true;
        }
        return false;
    }

    // Whether a filled shape drawn after a stroke and before a text already hides the stroke
    // where the text stands (a disc laid over the wheel's axes, a text written on the disc).
    // (Boxes filled solid in between are SousFond's, piece by piece.)
    static bool Recouvert(const Surface& s, const Trait& t, const Encre& e, const QRectF& boite)
    {
        for (const Trait& u : s.traits)
            if (!u.plein.isEmpty() && u.ordre > t.ordre && u.ordre < e.ordre &&
                u.plein.containsPoint(boite.topLeft(), Qt::OddEvenFill) &&
                u.plein.containsPoint(boite.bottomRight(), Qt::OddEvenFill) &&
                u.plein.containsPoint(boite.topRight(), Qt::OddEvenFill) &&
                u.plein.containsPoint(boite.bottomLeft(), Qt::OddEvenFill))
                return true;
        return false;
    }

    // The first stroke drawn before a text written on a box of its own that the box cuts in two:
    // a leader that ends under the text is no such stroke, nor one a filled shape already hid.
    static const Trait* Masque(const Surface& s, const Encre& e)
    {
        if (!e.opaque) return nullptr;
        const double bord = s.resolution / 96.0;
        const QRectF boite = QRectF(e.boite).adjusted(bord, bord, -bord, -bord);
        const double tolerance = 2.0 * s.resolution / 96;
        for (const Trait& t : s.traits)
            if (t.ordre < e.ordre && t.etendue.intersects(boite) && Traverse(t, boite, tolerance) &&
                !Recouvert(s, t, e, boite))
                return &t;
        return nullptr;
    }

    // The area a closed stroke encloses (its fill, or the polygon of its outline), or none for
    // an open one (a line, an arc).
    static QPolygonF Contour(const Trait& t)
    {
        if (!t.plein.isEmpty()) return t.plein;
        if (t.segments.size() < 3 || t.segments.front().p1() != t.segments.back().p2()) return {};
        QPolygonF p;
        for (const QLineF& l : t.segments) p << l.p1();
        return p;
    }

    // The first stroke that runs through a text's ink, if any. A stroke that only reaches into
    // the box by a pixel or two (at the screen's scale) touches the text's edge without crossing
    // it: a label's own leader ends there, and its underline lies along the bottom.
    static const Trait* Barre(const Surface& s, const Encre& e, bool courbes)
    {
        // The ink's edge, antialiased, is not the text: a line along it grazes the text.
        const double bord = s.resolution / 96.0;
        const QRectF boite = QRectF(e.boite).adjusted(bord, bord, -bord, -bord);
        const double tolerance = 2.0 * s.resolution / 96;
        for (const Trait& t : s.traits) {
            if (!t.etendue.intersects(boite)) continue;
            // A text written on its own box hides what was drawn before under it (Masque).
            if (e.opaque && t.ordre < e.ordre) continue;
            // What a shape painted before the text covers under it is no longer seen.
            if (t.ordre < e.ordre && Recouvert(s, t, e, boite)) continue;
            if (!t.plein.isEmpty() && t.ordre > e.ordre &&
                t.plein.containsPoint(boite.center(), Qt::OddEvenFill))
                return &t;
            // A dot (a closed stroke no wider and no taller than the text: a body's place, a
            // retrograde point, a small square) cannot run through a text as a line does; its
            // outline, longer than the tolerance, only goes round the dot. It is judged by what it
            // covers: the part of it inside the text reaching more than the tolerance across and
            // down hides the letters there, or the text hides the mark, whichever of the two was
            // drawn first. A fill with no outline drawn before the text is the ground it is
            // written on (a gradient's inner discs), as a filled box is.
            const QPolygonF contour = Contour(t);
            if (!contour.isEmpty() && t.etendue.width() <= e.boite.height() && t.etendue.height() <= e.boite.height()) {
                if (t.segments.empty() && t.ordre < e.ordre) continue;
                const double demi = t.demiLargeur;
                const QRectF couvert =
                    contour.intersected(QPolygonF(boite.adjusted(-demi, -demi, demi, demi))).boundingRect();
                if (couvert.width() > tolerance + demi && couvert.height() > tolerance + demi) return &t;
                continue;
            }
            double dans = 0;
            for (const QLineF& l : t.segments) {
                double d = LongueurDans(l, boite, t.demiLargeur);
                if (d > 0 && SousFond(s, t, e, l, boite)) d = 0;
                dans = courbes ? dans + d : d;
                if (dans > tolerance + t.demiLargeur) return &t;
            }
        }
        return nullptr;
    }
};

// Whether `dessus` is painted over `dessous`: the one of their lines of ancestors that comes later
// among the children of the widget they share.
bool PeintDessus(const QWidget* dessus, const QWidget* dessous)
{
    std::vector<const QWidget*> a, b;
    for (const QWidget* w = dessus; w; w = w->parentWidget()) a.insert(a.begin(), w);
    for (const QWidget* w = dessous; w; w = w->parentWidget()) b.insert(b.begin(), w);
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    if (k == 0 || k == a.size() || k == b.size()) return false;
    const QObjectList& freres = a[k - 1]->children();
    return freres.indexOf(a[k]) > freres.indexOf(b[k]);
}

// A widget that paints something of its own where it stands: a container without a background of
// its own only shows its children, and a label without a text or a picture shows nothing.
bool Couvrante(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w)) return false;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->autoFillBackground();
    if (w->autoFillBackground()) return true;
    for (const QObject* o : w->children())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible()) return false;
    return w->metaObject() != &QWidget::staticMetaObject;
}

// The texts of a window's pictures that its own widgets, shown over the picture, hide: a text in
// the part of the picture in view (the rest is reached by scrolling), under a widget painted
// after the picture.
std::vector<std::string> TextesSousControles(const QWidget& fenetre, const Observation& vue)
{
    std::vector<std::string> constats;
    std::vector<const QWidget*> vus;
    for (const QWidget* w : fenetre.findChildren<QWidget*>())
        if (w->isVisible() && !w->isWindow() && w->window() == fenetre.window() && Couvrante(w)) vus.push_back(w);
    for (TImage* image : fenetre.findChildren<TImage*>()) {
        if (!image->isVisible()) continue;
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&image->Canvas()), 0, 0));
        if (s == vue.surfaces.end()) continue;
        // The part of the picture in view, through every ancestor's clip.
        const QWidget* haut = image->window();
        QRect enVue = image->rect();
        for (const QWidget* a = image->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget())
            enVue &= QRect(image->mapFrom(a, QPoint(0, 0)), a->size());
        for (const QWidget* w : vus) {
            if (w->window() != haut || w == image || w->isAncestorOf(image) || image->isAncestorOf(w) ||
                !PeintDessus(w, image))
                continue;
            const QRect r = QRect(image->mapFrom(haut, w->mapTo(haut, QPoint(0, 0))), w->size()) & enVue;
            if (r.isEmpty()) continue;
            for (const Encre& e : s->second.textes) {
                const QRect commun = e.boite & r;
                if (commun.width() < 2 || commun.height() < 2) continue;
                std::ostringstream c;
                c << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y() << " under "
                  << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
                  << Arrondir(QRectF(r));
                constats.push_back(c.str());
            }
        }
    }
    return constats;
}

// A read-only memo that hides lines behind its scroll bar while its panel has the room to show
// them under it.
std::vector<std::string> MemosCoupes(const QWidget& fenetre)
{
    std::vector<std::string> constats;
    for (const QPlainTextEdit* m : fenetre.findChildren<QPlainTextEdit*>()) {
        if (!m->isVisible() || !m->isReadOnly() || !m->parentWidget()) continue;
        const int cachees = m->verticalScrollBar()->maximum();
        if (cachees <= 0) continue;
        const QWidget* panneau = m->parentWidget();
        int bas = 0;
        for (const QWidget* w : panneau->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) bas = std::max(bas, w->geometry().bottom());
        const int place = panneau->height() - bas;
        if (place >= cachees * m->fontMetrics().lineSpacing())
            constats.push_back("memo \"" + m->toPlainText().left(30).replace('\n', ' ').toStdString() + "\" hides " +
                               std::to_string(cachees) + " lines behind its scroll bar over " +
                               std::to_string(place) + " free pixels");
    }
    return constats;
}

// A button that prints says so in its caption or its tool tip ("Imprimer", "Lancer le calcul et
// l'impression").
bool Imprime(const QAbstractButton* b)
{
    for (const QString& t : {b->text(), b->toolTip()})
        if (t.contains("Imprim", Qt::CaseInsensitive) || t.contains("impression", Qt::CaseInsensitive))
            return true;
    return false;
}

// The buttons a user presses in a window to make it compute or move, in the order they stand:
// every push button shown and enabled but those that print (pressed after each of these), close
// the window or open the help. A window's other buttons found as they are, not listed, so that a
// button added to a window is pressed by the sweep too.
std::vector<QPointer<QAbstractButton>> BoutonsDeLaFenetre(QWidget& fenetre)
{
    const auto ferme = [](const QAbstractButton* b) {
        for (const QString& t : {TexteLuCommande(b->text()), TexteLuCommande(b->toolTip())})
            if (t == QStringLiteral("Fermer") || t == QStringLiteral("Quitter") || t == QStringLiteral("Aide") ||
                t == QStringLiteral("Annuler"))
                return true;
        return false;
    };
    std::vector<QPointer<QAbstractButton>> boutons;
    for (QAbstractButton* b : fenetre.findChildren<QAbstractButton*>())
        if (!b->isCheckable() && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !Imprime(b) &&
            !ferme(b) && b->isVisible() && b->isEnabled() && b->window() == &fenetre)
            boutons.emplace_back(b);
    return boutons;
}

// Works the first window of a class that shows modally while it watches (a registered window its
// registry runs as a modal dialog): `travail` runs from inside the window's own loop once it
// shows, then the window is closed if `travail` left it open. `enTravail` names the window from
// the moment it shows until then, for the timer that closes every other modal window.
class GuetteurModale : public QObject {
public:
    GuetteurModale(std::string classe, QPointer<QWidget>& enTravail, std::function<void(QWidget&)> travail)
        : classe_(std::move(classe)), enTravail_(enTravail), travail_(std::move(travail))
    {
        qApp->installEventFilter(this);
    }
    ~GuetteurModale() override { Retirer(); }
    void Retirer() { qApp->removeEventFilter(this); }
    bool vue = false;

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (vue || e->type() != QEvent::Show || !objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        if (!w->isWindow() || !w->isModal() || !w->inherits(classe_.c_str())) return false;
        vue = true;
        const QPointer<QWidget> fenetre(w);
        enTravail_ = fenetre;
        QMetaObject::invokeMethod(
            w,
            [fenetre, travail = travail_, &enTravail = enTravail_] {
                if (fenetre) travail(*fenetre);
                enTravail = nullptr;
                RenvoyerFenetre(fenetre.data());
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::string classe_;
    QPointer<QWidget>& enTravail_;
    std::function<void(QWidget&)> travail_;
};

class Surimpression : public ::testing::Test {
protected:
    fs::path dossier;
    std::string avant;
    std::unique_ptr<TMainForm> f;
    QTimer modales;
    // The modal window the sweep works while it runs, which the timer leaves alone, and the pages
    // the modal windows worked so have printed.
    QPointer<QWidget> enTravail;
    int pagesModales = 0;
    // How many buttons the sweep that prints after each button has pressed.
    int boutonsPresses = 0;
    QTemporaryDir pdf;
    std::set<QWidget*> depart;
    QRect zoneAvant, ecranAvant;
    // Given, what a window drew (on screen and on paper) is handed to it once it is closed.
    std::function<void(const Observation&)> vueRendue;

    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("surimpression", avant);
        QObject::connect(&modales, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m == enTravail) return;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else if (m)
                m->close();
        });
        modales.start(20);
        // The windows that open on "now" (the profected chart of the day, the transits of the
        // moment) draw another chart every day: the sweep watches them on one fixed day, so that
        // its result is today's and tomorrow's alike.
        InstallerHorloge([] {
            TMomentLocal m;
            m.Local.tm_year = 126;
            m.Local.tm_mon = 11;
            m.Local.tm_mday = 16;
            m.Local.tm_hour = 12;
            return m;
        });
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            CreerFenetreEnregistree("TFormAffSmpl", f ? f->ZoneMdi() : nullptr);
        });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        zoneAvant = ZoneBureau();
        ecranAvant = EcranBureau();
        f->resize(1366, 768);
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
        FicheCourante = Natal;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        ASSERT_NE(f->CreerFenetreTheme(), nullptr);
        qputenv("VESPRA_PRINT_PDF", pdf.filePath("page.pdf").toUtf8());
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        InstallerHorloge(nullptr);
        qunsetenv("VESPRA_PRINT_PDF");
        modales.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w)) w->close();
        f.reset();
        InstallerSaisieTexte(nullptr);
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
        ForcerZoneBureau(zoneAvant);
        ForcerEcranBureau(ecranAvant);
    }

    // The chart the next windows open on, shown in a chart window of its own.
    void Charger(const CasTheme& cas)
    {
        f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GrandesMaisons = cas.grandesMaisons;
        FicheCourante = *cas.fiche;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        ASSERT_NE(f->CreerFenetreTheme(), nullptr);
        Attendre();
    }

    // The horary pages opened as a user opens them (the chart window's "Prévisionnel › Thème
    // horaire › Traditionnel" or "Moderne") on each chart at each screen size, the work area less a
    // task bar: each page's findings on screen, written under its chart and screen.
    void PagesHoraires(const std::vector<CasTheme>& cas, const std::vector<QSize>& ecrans, std::ostringstream& rapport);

    // The chart of `cas` on the laptop's screen (1366 x 768), the work area `hauteurZone` high.
    void ChargerSurLePortable(const CasTheme& cas, int hauteurZone)
    {
        Charger(cas);
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteurZone));
        f->resize(1366, 768);
    }

    // (A loop of its own, so that it also waits inside a modal window's loop.)
    static void Attendre()
    {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, &QEventLoop::quit);
        boucle.exec();
    }

    // What a user does in a window to make it draw: its button pressed, and what it computes
    // waited for.
    static std::function<void(QWidget&)> Presser(const char* bouton)
    {
        return [bouton](QWidget& w) {
            for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                if (b->text().trimmed() == QString::fromUtf8(bouton) && b->isVisible() && b->isEnabled()) {
                    b->click();
                    Attendre();
                    return;
                }
            ADD_FAILURE() << "no button \"" << bouton << "\"";
        };
    }

    // The windows that write retrograde marks, each with what a user does in it before printing
    // (nothing, or the button that makes it draw), and where its marks show on the Paris 1984
    // chart: on how many printed pages, on how many pictures.
    struct FenetreTravaillee {
        const char* classe;
        std::function<void(QWidget&)> avant;
        int pages, images;
    };
    static std::vector<FenetreTravaillee> FenetresMarquees();
    // The life clock's moment, as a user chooses it: a date typed in its field, then "Calcul".
    // On 01.09.2026 Saturn, Uranus, Neptune, Pluto and the node are retrograde.
    static void MomentHorlogeDeVie(QWidget& w);

    // Durand 1984 on the laptop, also the first chart of the windows that compare two.
    void ChargerDurandEnPremierTheme()
    {
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
        premierSurimpression = PremierThemeCourant();
    }
    // The first chart a comparison's command hands its windows, once one is loaded.
    std::optional<TPremierTheme> premierSurimpression;

    // Durand 1984 on the laptop, then each of `autres` in a chart window of its own, the windows
    // tiled by "Fenêtre › Mosaïque": the tile of the last one opened, the active one.
    QMdiSubWindow* ChargerEnMosaique(std::initializer_list<const TFicheClient*> autres)
    {
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
        for (const TFicheClient* fiche : autres) {
            FicheCourante = *fiche;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            if (!f->CreerFenetreTheme()) return nullptr;
            Attendre();
        }
        f->Action("Cascade1Click")->trigger();
        Attendre();
        return f->ZoneMdi()->activeSubWindow();
    }
    // A chart window's frame maximised from its own menu, as the frame's icon opens it.
    static void AgrandirParSonMenu(QMdiSubWindow* sous)
    {
        QAction* agrandir = nullptr;
        for (QAction* a : sous->systemMenu()->actions())
            if (a->text().remove('&') == QStringLiteral("Maximize")) agrandir = a;
        ASSERT_NE(agrandir, nullptr);
        agrandir->trigger();
        Attendre();
    }

    // What one window draws when it opens, and on paper when its print button is pressed (a modal
    // window's while it runs).
    // `avant`, when given, is what a user does in the window before its print buttons are pressed.
    std::vector<Constat> Constats(const std::string& classe, const std::function<void(QWidget&)>& avant = {},
                                  bool parBouton = false)
    {
        // Each window is opened on the reference chart (the inner wheel) its menu command makes,
        // a whole copy for the windows opened from another one (the returns from their dialog):
        // opened on an empty one it would draw every house on one point.
        CopieReference copie = CopieReference::Complete;
        for (const TCommandeMenu& m : TableCommandes())
            if (m.classe == classe) copie = m.copie;
        double colonnes[NbPoints + 1][2];
        float cuspidesRadix[13];
        const bool reference = copie != CopieReference::Aucune;
        if (reference) {
            for (int p = 0; p <= NbPoints; ++p) {
                colonnes[p][0] = Positions[p][5];
                colonnes[p][1] = Positions[p][6];
            }
            std::copy(CuspidesRadix, CuspidesRadix + 13, cuspidesRadix);
            if (copie == CopieReference::Partielle)
                for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
            else
                CopierRadix();
        }
        const std::vector<Constat> c = ConstatsFenetre(classe, avant, parBouton);
        // The next windows find the reference as they found it without this one.
        if (reference) {
            for (int p = 0; p <= NbPoints; ++p) {
                Positions[p][5] = colonnes[p][0];
                Positions[p][6] = colonnes[p][1];
            }
            std::copy(cuspidesRadix, cuspidesRadix + 13, CuspidesRadix);
        }
        return c;
    }

    // What a user sees of an open window and of its pages: the window drawn, its caption, memos
    // and controls read, then `avant` done and its print buttons and print items pressed.
    // With `parBouton`, then each other button of the window pressed in turn, its pages printed
    // after each.
    void Examiner(QPointer<QWidget> w, Observation& vue, std::vector<Constat>& titre,
                  const std::function<void(QWidget&)>& avant, bool parBouton = false)
    {
        if (w && avant) avant(*w);
        if (w) w->grab();
        // A title that starts with the chart's name parts it from the window's name, as its
        // siblings do (" - ", " : ", " \\").
        const QString nom = QString::fromStdString(TitreTheme).trimmed();
        const QString t = w ? w->windowTitle() : QString();
        if (!nom.isEmpty() && t.startsWith(nom) && t.size() > nom.size() && t[nom.size()].isLetterOrNumber())
            titre.push_back({"title \"" + t.toStdString() + "\" runs the chart's name into the window's"});
        // Its parts joined by one blank each, no blank at either end ("Station  - Natal"),
        // but in the captions written so of old.
        if (!nom.isEmpty() && t.contains(nom) && t != t.simplified() && !TitreEcritAinsi(t))
            titre.push_back({"title \"" + t.toStdString() + "\" has doubled or outer blanks"});
        if (w)
            for (const std::string& m : MemosCoupes(*w)) titre.push_back({m});
        if (w)
            for (const std::string& m : TextesSousControles(*w, vue)) titre.push_back({m});
        Imprimer(w, vue);
        if (w && parBouton)
            for (QPointer<QAbstractButton>& b : BoutonsDeLaFenetre(*w)) {
                if (!w || !b || !b->isVisible() || !b->isEnabled()) continue;
                const std::string texte = TexteLuCommande(b->text()).toStdString();
                QTest::mouseClick(b, Qt::LeftButton);
                Attendre();
                ++boutonsPresses;
                const int premier = vue.document + 1;
                Imprimer(w, vue);
                for (int d = premier; d <= vue.document; ++d) vue.apres[d] = texte;
            }
    }

    // Pages printed as a user prints a window: its print buttons pressed, then the items of its
    // print menu chosen, each a document of its own.
    void Imprimer(QPointer<QWidget> w, Observation& vue)
    {
        std::vector<QPointer<QAbstractButton>> boutons;
        if (w)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (Imprime(b)) boutons.emplace_back(b);
        for (auto& b : boutons)
            if (b && b->isVisible() && b->isEnabled()) {
                ++vue.document;
                QTest::mouseClick(b, Qt::LeftButton);
            }
        // The windows that print from their own menu: its item "Imprimer", or the items of
        // its menu "Imprimer" ("Thème actuel", "Les 9 thèmes") or "Impression" (the world
        // map's "Carte globale", "Carte détaillée").
        const auto imprime = [](const QString& t) {
            return t.contains("Imprim", Qt::CaseInsensitive) || t.contains("impression", Qt::CaseInsensitive);
        };
        std::vector<QPointer<QAction>> actions;
        if (w)
            for (QAction* a : w->findChildren<QAction*>()) {
                const auto* menu = qobject_cast<const QMenu*>(a->parent());
                if (!a->menu() && !a->isSeparator() &&
                    (imprime(a->text()) || (menu && imprime(menu->title()))))
                    actions.emplace_back(a);
            }
        for (auto& a : actions)
            if (a && a->isEnabled() && a->isVisible()) {
                ++vue.document;
                a->trigger();
            }
    }

    std::vector<Constat> ConstatsFenetre(const std::string& classe, const std::function<void(QWidget&)>& avant,
                                         bool parBouton = false)
    {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        std::vector<Constat> titre;
        // A window its registry runs modally is worked from inside its own loop, while it runs, as
        // a user works it (the fixture's timer would close it before its print buttons are
        // pressed), then closed.
        GuetteurModale modale(classe, enTravail, [&](QWidget& m) { Examiner(&m, vue, titre, avant, parBouton); });
        // The comparison windows are handed their first chart, as their command hands it on.
        const bool comparaison = classe == "TFormSynastry" || classe == "TFormSynDom";
        QPointer<QWidget> w = CreerFenetreEnregistree(
            classe, nullptr, comparaison && premierSurimpression ? std::any(*premierSurimpression) : std::any());
        modale.Retirer();
        if (w && !modale.vue) {
            w->show();
            Attendre();
            Examiner(w, vue, titre, avant, parBouton);
        }
        InstallerEspionCanvas(nullptr);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!depart.count(t) && t->isVisible() && t != f.get()) t->close();
        // A window made without an owner and not freed on closing would outlive the test.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!depart.count(t) && t != f.get() && !t->parentWidget()) t->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
        if (modale.vue)
            for (const auto& [cle, surface] : vue.surfaces) pagesModales += std::get<2>(cle) ? 1 : 0;
        if (vueRendue) vueRendue(vue);
        std::vector<Constat> constats = vue.Constats();
        constats.insert(constats.begin(), titre.begin(), titre.end());
        return constats;
    }
};

void Surimpression::MomentHorlogeDeVie(QWidget& w)
{
    QLineEdit* date = nullptr;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (!e->inputMask().isEmpty()) date = e;
    ASSERT_NE(date, nullptr);
    TaperChamp(date, QStringLiteral("01092026"));
    Presser("Calcul")(w);
}

std::vector<Surimpression::FenetreTravaillee> Surimpression::FenetresMarquees()
{
    // The life clock's page is its table of ages, without marks; its wheel carries the natal and
    // transiting bodies' marks, its grid the transits'. The persona window prints the chart shown
    // and the nine charts.
    return {{"TFormHarmonic", {}, 1, 1},
            {"TFormAntisce", {}, 1, 0},
            {"TFormLifeClock", MomentHorlogeDeVie, 0, 2},
            {"TFormMoonPhases", Presser("Calculer"), 1, 0},
            {"TFormThemeReduit", Presser("Ok"), 0, 1},
            {"TFormPersona", Presser("Calculer"), 2, 1},
            {"TFormTrinitaire", {}, 1, 1},
            {"TFormMouv12a", Presser("Calculer"), 1, 0},
            {"TFormMouv90ans", {}, 1, 0},
            {"TFormLifeTime", {}, 1, 0},
            {"TFormSynDom", Presser("OK"), 1, 0}};
}

// Writes a window's or a page's findings under its name.
void Rapporter(const std::string& ou, const std::string& nom, const std::vector<Constat>& c,
               std::ostringstream& rapport)
{
    if (c.empty()) return;
    rapport << ou << nom << " (" << c.size() << " findings):\n";
    for (const Constat& l : c) rapport << "  " << l.texte << "\n";
}

void Surimpression::PagesHoraires(const std::vector<CasTheme>& cas, const std::vector<QSize>& ecrans,
                                  std::ostringstream& rapport)
{
    for (const CasTheme& theme : cas) {
        Charger(theme);
        for (const QSize ecran : ecrans) {
            ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
            ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
            f->resize(ecran);
            for (const char* commande : {"Traditionnel1Click", "Moderne1Click"}) {
                Observation vue;
                InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
                QAction* a = f->Action(commande);
                ASSERT_NE(a, nullptr) << commande;
                a->trigger();
                Attendre();
                InstallerEspionCanvas(nullptr);
                EXPECT_TRUE(MessagesEnregistres().empty()) << commande << ": " << MessagesEnregistres().front().texte;
                EffacerMessagesEnregistres();
                EXPECT_FALSE(vue.surfaces.empty()) << commande << " drew nothing";
                Rapporter(std::string(theme.nom) + " chart, " + std::to_string(ecran.width()) + "x" +
                              std::to_string(ecran.height()) + " ",
                          commande, vue.Constats(), rapport);
            }
        }
    }
}

TEST_F(Surimpression, NoWindowDrawsATextOverAnotherOrOutOfItsFrame)
{
    // The laptop and the common desktop screen, work area less a task bar.
    const QRect ecrans[][2] = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728)},
                               {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    std::ostringstream rapport;
    for (const CasTheme& cas : CasThemes) {
        Charger(cas);
        for (const auto& e : ecrans) {
            ForcerEcranBureau(e[0]);
            ForcerZoneBureau(e[1]);
            f->resize(e[0].size());
            const std::string ecran = std::string(cas.nom) + " chart, " + std::to_string(e[0].width()) + "x" +
                                      std::to_string(e[0].height()) + " ";
            for (const std::string& classe : FenetresEnregistrees())
                Rapporter(ecran, classe, Retenus(classe, Constats(classe)), rapport);
        }
    }
    GrandesMaisons = false;
    // The windows that run modally were worked while they ran: their pages were seen too.
    EXPECT_GT(pagesModales, 0) << "no page of a modal window seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The charts of the users' reports, on the laptop's screen less a task bar: each window and its
// pages draw no text over another, across a line or out of its frame there either. The sweep's
// three charts left most of what these showed unseen: a retrograde mark on a progressed wheel's
// pointer, a ring's glyph in a gap cut in a cusp line, a header over a table's rule.
TEST_F(Surimpression, NoWindowDrawsATextOverAnotherOnTheReportsCharts)
{
    const CasTheme rapports[] = {{"Paris 2000", &Paris2000, false},
                                 {"Paris 1990", &Paris1990, false},
                                 {"Paris 1984", &Paris1984, false},
                                 {"Marseille 1980", &Marseille1980, false}};
    std::ostringstream rapport;
    for (const CasTheme& cas : rapports) {
        ChargerSurLePortable(cas, 728);
        for (const std::string& classe : FenetresEnregistrees())
            Rapporter(std::string(cas.nom) + " chart, ", classe, Retenus(classe, Constats(classe)), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The triple wheel and the humanist chart wrote their glyphs and degrees over the house axes
// that cross their rings, the MC and IC axes among them, blanking the axis behind a box of the
// background or cutting it around the text: every text stands clear of the lines, on the three
// charts at both screen sizes. "Transits mobiles" stood its transiting Moon and Pluto on the
// natal cusp lines that cross its rings, on boxes of the background.
TEST_F(Surimpression, WheelLabelsStandClearOfTheAxes)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : CasThemes) {
        Charger(cas);
        for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
            ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
            ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
            f->resize(ecran);
            for (const char* classe : {"TFormTripleRoue", "TFormHumanist", "TFormTRMobile"})
                for (const Constat& c : Constats(classe))
                    if (c.trait) rapport << cas.nom << ", " << ecran.width() << ", " << classe << ": " << c.texte << "\n";
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The bi-wheel of the returns, progressions, directions and profections wrote its glyphs and house
// numerals on boxes of the background over the cusp lines, the axes and the circles they stand on:
// on screen, no glyph and no numeral of theirs blanks a line, on the three charts at both screen
// sizes. (Their labels' other findings and their printed pages keep them on the list above.)
TEST_F(Surimpression, BiWheelGlyphsAndNumeralsBlankNoLineOnScreen)
{
    const std::regex glypheOuNumeral("^\"([A-Za-z{}@]|[IVX]+)\" at .* blanks ");
    std::ostringstream rapport;
    for (const CasTheme& cas : CasThemes) {
        Charger(cas);
        for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
            ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
            ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
            f->resize(ecran);
            for (const char* classe : {"TFormRS", "TFormRL", "TFormTPDyn2", "TFormTPDyn3", "TFormTP_Juxt",
                                       "TFormDirRythm", "TFormThProfecte"})
                for (const Constat& c : Constats(classe))
                    if (std::regex_search(c.texte, glypheOuNumeral))
                        rapport << cas.nom << ", " << ecran.width() << ", " << classe << ": " << c.texte << "\n";
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The printed bi-wheel of "Profections 30° = 1 an" wrote the natal ring's house numerals at their
// places whatever the profected ring's pointers, dashed, ran through: on 16 December 2026 the
// "X" of the chart with bodies on the angles stood in a gap of one. Dates typed in the window's
// field and computed across a year, on that chart at both screen sizes: no numeral, glyph or
// degree of the page stands in a line's gap or blanks it. (The screen's degrees, which stand on a
// box of the background where their ring is too crowded, are the sweep's.)
TEST_F(Surimpression, ProfectionPageLabelsStandClearOfThePointersAcrossTheYear)
{
    std::ostringstream rapport;
    Charger(CasThemes[1]);
    for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
        ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
        ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
        f->resize(ecran);
        for (const char* date : {"16.12.2026", "05.02.2026", "20.04.2026", "11.07.2026", "28.09.2026", "15.11.2026"}) {
            const auto calculer = [date](QWidget& w) {
                auto* p = qobject_cast<TFormThProfecte*>(&w);
                ASSERT_NE(p, nullptr);
                p->MaskEditDate->setText(QString::fromLatin1(date));
                p->ButtonCalcul->click();
            };
            for (const Constat& c : Constats("TFormThProfecte", calculer))
                if (c.coupe && c.texte.starts_with("page ")) rapport << date << ", " << ecran.width() << ": " << c.texte << "\n";
        }
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The chart window's rulers ("Déclinaisons", "Longitudes") and tables stand over its picture: with
// "Grandes maisons" the wheel grew under the declinations' column, which cut the Ascendant's "AS"
// to its "S" and a body's "08°21" to "3°21". Watched on the three charts at both screen sizes.
TEST_F(Surimpression, ChartWindowKeepsItsWheelClearOfItsOwnWidgets)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : CasThemes) {
        Charger(cas);
        for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
            ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
            ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
            f->resize(ecran);
            for (const Constat& c : Retenus("TFormAffSmpl", Constats("TFormAffSmpl")))
                rapport << cas.nom << ", " << ecran.width() << ": " << c.texte << "\n";
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The synastry bi-wheel of the reference chart (inside) with the layout report's chart (outside,
// its Sun at 29°55 Pisces beside its Ascendant), as the synastry command leaves them, at 1366 x 768:
// the outer chart's red axis ran through the outer Sun's "29°", then through the Sun's glyph "A"
// itself. No degree of either ring and neither Sun is crossed by a line, written over another text
// or run into another degree ("17°09°"), in the bi-wheel and in the composite the window draws
// beside it; the same with the report's chart outside.
TEST_F(Surimpression, SynastryDegreesStayClearOfTheAxesAndPointers)
{
    std::ostringstream rapport;
    for (const auto& [hauteur, exterieur] : {std::pair{728, &Paris2000}, std::pair{768, &Paris2000}, std::pair{728, &Paris1990}}) {
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        f->resize(1366, 768);
        FicheCourante = Natal;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        const TPremierTheme premier = PremierThemeCourant();
        CopierRadix();
        FicheCourante = *exterieur;
        CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        QPointer<QWidget> w = CreerFenetreEnregistree("TFormSynastry", nullptr, std::any(premier));
        if (w) {
            w->show();
            Attendre();
            if (w) w->close();
        }
        InstallerEspionCanvas(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        const std::regex degre("\"(\\d\\d°(\\d\\d)?|A)\"");
        for (const Constat& c : Retenus("TFormSynastry", vue.Constats()))
            if (std::regex_search(c.texte, degre))
                rapport << hauteur << ", " << exterieur->Nom << ": " << c.texte << "\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The synastry of the page's report, Marseille1980 inside and Paris1984 outside, as the synastry
// command leaves it, each of its views printed from its menu ("Imprimer"): on no page is a
// retrograde mark, glyph or degree written over another text or run into a degree. The compared
// wheel's outer Pluto wrote its mark over its own "29°", Mars and Saturn theirs against "11°" and
// "10°"; on the separate charts' page a mark came on the next body's glyph.
TEST_F(Surimpression, PrintedSynastryKeepsItsRetrogradeMarksOffTheDegrees)
{
    ChargerSurLePortable({"Marseille 1980", &Marseille1980, false}, 728);
    FicheCourante = Marseille1980;
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    const TPremierTheme premier = PremierThemeCourant();
    CopierRadix();
    FicheCourante = Paris1984;
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    QPointer<QWidget> w = CreerFenetreEnregistree("TFormSynastry", nullptr, std::any(premier));
    ASSERT_NE(w, nullptr);
    w->show();
    Attendre();
    const auto action = [&](const char* texte) {
        QAction* trouvee = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (!a->menu() && a->text() == QString::fromUtf8(texte)) trouvee = a;
        return trouvee;
    };
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (c.EstImprimante()) vue.Voir(c, t);
    });
    // The page of each view the window prints: the two wheels side by side, apart, the composite.
    for (const char* vueFenetre : {"Th. juxtaposés", "Th. séparés", "Composite"}) {
        QAction* montrer = action(vueFenetre);
        QAction* imprimer = action("Imprimer");
        ASSERT_NE(montrer, nullptr) << vueFenetre;
        ASSERT_NE(imprimer, nullptr);
        montrer->trigger();
        Attendre();
        ++vue.document;
        imprimer->trigger();
    }
    InstallerEspionCanvas(nullptr);
    EXPECT_FALSE(vue.surfaces.empty()) << "nothing printed";
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ostringstream rapport;
    for (const Constat& c : vue.Constats())
        if (c.texte.find(" over ") != std::string::npos || c.texte.find(" runs into ") != std::string::npos)
            rapport << "  " << c.texte << "\n";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The main window's panels over the chart window ("Retour solaire in Mundo", the Mars returns, the
// secondary directions) open where they hide no text and no stroke of the chart's picture: the
// solar return's panel opened in the middle, over the Sun and the Ascendant's arrow and degrees,
// while the left third of the window was empty.
TEST_F(Surimpression, FramePanelsOpenClearOfTheChartsPicture)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    f->resize(1366, 768);
    std::ostringstream rapport;
    const struct {
        const char* commande;
        void (TPanneauxTheme::*ouvrir)();
    } panneaux[] = {{"Retour solaire in Mundo", &TPanneauxTheme::RetoursolaireinMundo1Click},
                    {"Révolution marsienne", &TPanneauxTheme::Rvolutionmarsienne1Click},
                    {"Directions secondaires", &TPanneauxTheme::Directionssecondaires1Click}};
    for (const auto& [commande, ouvrir] : panneaux) {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        const CasTheme paris{"Paris 2000", &Paris2000, false};
        Charger(paris);
        (TPanneauxTheme::De(f->Hote()).*ouvrir)();
        Attendre();
        QWidget* panneau = nullptr;
        for (QFrame* p : f->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (p->isVisible() && p->objectName().startsWith("Panel")) panneau = p;
        EXPECT_NE(panneau, nullptr) << commande << " "
                                    << (MessagesEnregistres().empty() ? "" : MessagesEnregistres().front().texte);
        const QList<QMdiSubWindow*> fenetres = f->ZoneMdi()->subWindowList(QMdiArea::StackingOrder);
        QMdiSubWindow* active = fenetres.isEmpty() ? nullptr : fenetres.back();
        auto* theme = active ? active->findChild<TFormAffSmpl*>() : nullptr;
        EXPECT_NE(theme, nullptr) << commande;
        if (!panneau || !theme) continue;
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&theme->Image1->Canvas()), 0, 0));
        ASSERT_NE(s, vue.surfaces.end());
        // The panel in the picture's pixels.
        const QRect r(theme->Image1->mapFrom(f.get(), panneau->mapTo(f.get(), QPoint(0, 0))), panneau->size());
        int constats = 0;
        for (const Encre& e : s->second.textes) {
            const QRect commun = e.boite & r;
            if (commun.width() >= 2 && commun.height() >= 2 && ++constats <= 5)
                rapport << commande << ": \"" << e.texte.toStdString() << "\" at " << e.boite.x() << ","
                        << e.boite.y() << " under the panel at " << Arrondir(QRectF(r)) << "\n";
        }
        for (const Trait& t : s->second.traits)
            for (const QLineF& l : t.segments)
                if (LongueurDans(l, QRectF(r), t.demiLargeur) > 2) {
                    if (++constats <= 5)
                        rapport << commande << ": a " << t.genre << " at " << Arrondir(t.etendue)
                                << " under the panel at " << Arrondir(QRectF(r)) << "\n";
                    break;
                }
        panneau->hide();
        InstallerEspionCanvas(nullptr);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The lunar mansions' wheel grows with the picture, which takes the work area's whole height: on a
// screen without a task bar its outer ring reached up into the New Moon's caption written at the
// top of the picture. Watched as the window draws it, at the heights where the ring's unit steps.
TEST_F(Surimpression, LunarMansionsCaptionStaysClearOfTheWheel)
{
    Charger(CasThemes[0]);
    std::ostringstream rapport;
    for (const int hauteur : {728, 768, 1000, 1080}) {
        ForcerEcranBureau(QRect(0, 0, 1366, hauteur));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        for (const Constat& c : Constats("TFormMoonHouses"))
            if (c.texte.find("NL p") != std::string::npos) rapport << "  " << hauteur << ": " << c.texte << "\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The pages the main menu's "Impressions" commands print, from the chart window the fixture
// opened: each one watched as the windows' pages are.
TEST_F(Surimpression, NoPrintCommandOfTheMainMenuDrawsATextOverAnotherOrOutOfItsPage)
{
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    std::ostringstream rapport;
    int commandes = 0;
    for (const CasTheme& cas : CasThemes) {
    Charger(cas);
    // The derived chart needs a house to number I: the chart window's, set for each chart.
    ASSERT_NE(FenetreThemeActive(), nullptr);
    FenetreThemeActive()->MaisonDerivee = 4;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.chemin.size() != 3 || e.chemin[1] != "Impressions" || e.gestionnaire.empty()) continue;
        QAction* a = f->Action(e.gestionnaire);
        ASSERT_NE(a, nullptr) << e.gestionnaire;
        ++commandes;
        Observation vue;
        int pages = 0;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (!c.EstImprimante()) return;
            vue.Voir(c, t);
            pages = std::max(pages, Printer().PageNumber());
        });
        a->trigger();
        Attendre();
        InstallerEspionCanvas(nullptr);
        EXPECT_GT(pages, 0) << e.chemin.back().toStdString() << " printed nothing";
        Rapporter(std::string(cas.nom) + " chart, ", e.chemin.back().toStdString(), Retenus("Impressions", vue.Constats()),
                  rapport);
    }
    }
    GrandesMaisons = false;
    EXPECT_EQ(commandes, 8 * static_cast<int>(std::size(CasThemes)));
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}


// The wheels of the text-over-text report, opened on its chart at 1366 x 768: no degree label runs
// into another, none is written over another or crossed by a line, and none stands on a box of its
// own over a line, on screen and on their pages. "RL seule" opens the chart window on the return:
// its declination column wrote "MC" over the scale's "20°", on this chart and on Durand 1984's.
TEST_F(Surimpression, ReportedWheelsWriteNoLabelIntoAnotherOnTheReportsChart)
{
    ChargerSurLePortable({"Paris 1990", &Paris1990, false}, 728);
    std::ostringstream rapport;
    for (const char* classe : {"TFormTRMobile", "TFormTripleRoue", "TFormHumanist", "TFormRS", "TFormRL", "TFormTPDyn2",
                               "TFormTPDyn3", "TFormTP_Juxt", "TFormTrinitaire"})
        Rapporter("", classe, Constats(classe), rapport);
    const auto roueSeule = [](QWidget& w) {
        auto* rl = qobject_cast<TFormRL*>(&w);
        ASSERT_NE(rl, nullptr);
        rl->BitBtnRoueSeule->click();
    };
    Rapporter("", "RL seule", Constats("TFormRL", roueSeule), rapport);
    // On the chart of the printed solar return's report, the declination ruler's "20°" found no
    // free place beside its tick, the glyphs, degrees and leaders filling that height on both
    // sides, and was written across the MC's glyph.
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
    Rapporter("Paris 1984 chart, ", "RL seule", Constats("TFormRL", roueSeule), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The solar return of the report, opened as a user opens it ("Révolution Solaire", the year and
// the place typed, "OK") at 1366 x 768 and printed from its menu ("Imprimer"): on its page no
// degree runs into another, none is written over another text or crossed by a line. On a screen
// without a task bar, as the report's: the window's picture is taller there, its glyphs spread
// otherwise, and the page's "15°22" stood against "06°32" (on a work area less a task bar, as the
// sweep watches it, no degree of that page met another).
TEST_F(Surimpression, PrintedSolarReturnOfTheReportRunsNoDegreeIntoAnother)
{
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 768);
    // The fixture's timer closes every dialog: this one is answered as a user answers it.
    modales.stop();
    bool repondu = false;
    RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
        repondu = true;
        TaperChamp(d->MaskEdit1, QStringLiteral("2026"));
        TaperChamp(d->EditVille, QStringLiteral("Paris"));
        TaperChamp(d->EditLat, QStringLiteral("48.51"));
        TaperChamp(d->EditLong, QStringLiteral("2.21"));
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    std::set<QWidget*> avantRetour;
    for (QWidget* w : QApplication::topLevelWidgets()) avantRetour.insert(w);
    QAction* commande = f->Action("RevolutionSolaireClick");
    ASSERT_NE(commande, nullptr);
    commande->trigger();
    modales.start(20);
    ASSERT_TRUE(repondu);
    TFormRS* rs = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!avantRetour.count(w))
            if (auto* r = qobject_cast<TFormRS*>(w)) rs = r;
    ASSERT_NE(rs, nullptr);
    Attendre();
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (c.EstImprimante()) vue.Voir(c, t);
    });
    rs->Imprimer1->trigger();
    InstallerEspionCanvas(nullptr);
    rs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ostringstream rapport;
    Rapporter("", "RS page", vue.Constats(), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}


// The pages and windows that write a retrograde mark beside a body's glyph, opened and printed on a
// chart with seven bodies retrograde (Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, the node): no
// mark is written over another text or run into one. The sweep's charts have few retrograde bodies
// and showed none of these; the printed synastry wrote its marks over the degrees beside them, and
// the ninety-year page a track's "0" over Jupiter's mark. Each window is worked as a user works it
// to where it writes its marks, and the marks are seen there: the persona window prints from the
// items of its menu "Imprimer", the life clock writes its transits' marks once a moment is chosen,
// the reduced chart only on the picture it puts on the clipboard, and the modern horary wheel
// (modal, a dot for the mark on screen) only on the page its "Imprimer" prints.
TEST_F(Surimpression, RetrogradeMarksStayOffTheTextsOnAChartWithManyRetrogradeBodies)
{
    // The synastry in domitude compares it with itself: both its rings carry the marks.
    ChargerDurandEnPremierTheme();
    std::ostringstream rapport;
    // What a window drew: its marks' findings, and how many of its printed pages and of its
    // pictures (on screen, or for the clipboard) carry a mark.
    const auto releve = [&rapport](const std::string& classe, const Observation& vue, int pages, int images) {
        int pagesMarquees = 0, imagesMarquees = 0;
        for (const auto& [cle, surface] : vue.surfaces)
            if (std::any_of(surface.textes.begin(), surface.textes.end(), [](const Encre& e) { return e.texte == "@"; }))
                ++(std::get<2>(cle) ? pagesMarquees : imagesMarquees);
        if (pagesMarquees < pages || imagesMarquees < images)
            rapport << classe << ": marks on " << pagesMarquees << " printed pages and " << imagesMarquees
                    << " pictures, where they belong on " << pages << " and " << images << "\n";
        std::vector<Constat> marques;
        for (const Constat& c : vue.Constats())
            if (c.texte.find("\"@\"") != std::string::npos &&
                (c.texte.find(" over ") != std::string::npos || c.texte.find(" runs into ") != std::string::npos))
                marques.push_back(c);
        Rapporter("", classe, marques, rapport);
    };

    // The modern horary page, opened from the chart window's menu and printed from its own
    // ("Imprimer") while it runs.
    {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        modales.stop();
        bool imprimee = false;
        RepondreFenetreModale<QDialog>([&](QDialog* d) {
            for (QAction* a : d->findChildren<QAction*>())
                if (!imprimee && a->text() == QStringLiteral("Imprimer")) {
                    ++vue.document;
                    a->trigger();
                    imprimee = true;
                }
            d->reject();
        });
        QAction* moderne = f->Action("Moderne1Click");
        ASSERT_NE(moderne, nullptr);
        moderne->trigger();
        Attendre();
        modales.start(20);
        InstallerEspionCanvas(nullptr);
        EXPECT_TRUE(imprimee);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        releve("TFormHoraire", vue, 1, 0);
    }

    for (const FenetreTravaillee& cas : FenetresMarquees()) {
        const std::string classe = cas.classe;
        vueRendue = [&](const Observation& vue) { releve(classe, vue, cas.pages, cas.images); };
        Constats(classe, cas.avant);
        vueRendue = nullptr;
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The life clock on the laptop (1366 x 768, a work area 728 high), a moment chosen as a user
// chooses it (a date typed in its field, then "Calcul"): its transit grid wrote its last rows
// below its 219 x 270 picture, and the natal degrees at the sides of the wheel ("20°51", "21°45"),
// lying across the narrow ring between the wheel and the transits, crossed the transits' inner
// circle. Every text stays inside its picture, and no degree of the wheel is crossed by a line or
// written over another text.
TEST_F(Surimpression, LifeClockTransitGridFitsItsPictureAndTheDegreesKeepOffTheTransitsCircle)
{
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
    std::vector<Constat> constats;
    bool grille = false;
    vueRendue = [&](const Observation& vue) {
        std::set<std::string> degres;
        for (const auto& [cle, surface] : vue.surfaces)
            for (const Encre& e : surface.textes)
                if (DegreDeRoue(e.texte)) degres.insert("\"" + e.texte.toStdString() + "\"");
        for (const auto& [cle, surface] : vue.surfaces)
            grille = grille || std::any_of(surface.textes.begin(), surface.textes.end(),
                                           [](const Encre& e) { return e.texte == QStringLiteral("Transits"); });
        // The texts out of their picture, and the degrees' findings.
        for (const Constat& c : vue.Constats())
            if (c.texte.find(" outside ") != std::string::npos ||
                std::any_of(degres.begin(), degres.end(), [&](const std::string& d) { return c.texte.find(d) != std::string::npos; }))
                constats.push_back(c);
    };
    Constats("TFormLifeClock", MomentHorlogeDeVie);
    vueRendue = nullptr;
    EXPECT_TRUE(grille) << "no transit grid drawn";
    std::ostringstream rapport;
    Rapporter("", "TFormLifeClock", constats, rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The windows that draw their picture or page only once a computing button is pressed, which the
// sweep, opening each window as it comes, never sees drawn: those of the retrograde marks' table
// worked through a button, and the lists, tables and graphs drawn by their "Calcul", "Calculer" or
// "OK". "Phases de la Lune" wrote its Moons' degrees and numbers on boxes across the cusp lines and
// its Moons' pointers through the chart's glyphs, the reduced chart its lower line across the
// frame, the synastry in domitude its inner glyphs across the outer ring's pointers, the chosen
// transits' page its heading and "Sep" across its boxes' sides and "POSITIONS" over "Jan" and its
// column's side; the life clock's date, at its wheel's centre, stood on the aspect lines the white
// disc under it had painted over, which the check still held against it; the world map's parans,
// once computed, hid curves' labels under their panel and wrote their "×" over the detailed
// page's names, the lines running through them. On the Paris
// 1984 chart at 1366 x 768, each button pressed as a user presses it, then the pages printed: no
// finding at all.
TEST_F(Surimpression, WindowsDrawnByTheirComputingButtonWriteNoTextOverAnotherOrALine)
{
    ChargerDurandEnPremierTheme();
    std::vector<std::pair<std::string, std::function<void(QWidget&)>>> fenetres;
    for (const FenetreTravaillee& cas : FenetresMarquees())
        if (cas.avant)
            fenetres.emplace_back(cas.classe, cas.avant);
    for (const auto& [classe, bouton] : std::initializer_list<std::pair<const char*, const char*>>{
             {"TFormAphesis", "Calculer"},       {"TFormAspectsAuChoix", "Calculer"}, {"TFormCombinKundig", "Calculer"},
             {"TFormDecan", "Calculer"},         {"TFormDecennial", "Calculer"},      {"TFormDirMann", "Calculer"},
             {"TFormDirMiPoints", "Calculer"},   {"TFormDominante", "Calculer"},      {"TFormEclipsesSurRadix", "Calculer"},
             {"TFormEphemerides", "Calculer"},   {"TFormHelio", "Calculer"},          {"TFormJoursContraints", "Calculer"},
             {"TFormEphemGraph2", "Calculer"},
             {"TFormKundig", "Calculer"},        {"TFormNLPeriod", "Calculer"},       {"TFormNewDirect", "Calculer"},
             {"TFormNewProgress", "Calculer"},   {"TFormRoute", "Calculer"},          {"TFormStatEclipses", "Calculer"},
             {"TFormTCT", "Calculer"},           {"TFormTemperament", "Calculer"},    {"TFormTransitList", "Calculer"},
             {"TFormTransDecl90", "Calculer"},   {"TFormTransDecl", "Calculer"},      {"TFormTransitCla", "Calculer"},
             {"TFormTransit", "Calculer"},       {"TFormTRLentes", "Calcul"},         {"TFormMouv90ans", "Calculer"},
             {"TFormDirAlca", "Calculer"},       {"TFormDirMundo", "Calculer"},       {"TFormDirRythm", "Calculer"},
             {"TFormEphemGraph", "Calculer"},    {"TFormEphemRect", "Calculer"},      {"TFormMPArbre", "Calculer"},
             {"TFormMvtDomitude", "Calcul"},     {"TFormNeroman2", "Calcul"},         {"TFormProfections", "Calculer"},
             {"TFormQuickEphem", "Calculer"},    {"TFormRL", "Calculer"},             {"TFormSoliLune", "Calculer"},
             {"TFormTRMobile", "Calcul"},        {"TFormThProfecte", "Calculer"},     {"TFormLifeClock", "Calculer"},
             {"TFormCartog", "Calculer"}})
        fenetres.emplace_back(classe, Presser(bouton));
    std::ostringstream rapport;
    for (const auto& [classe, avant] : fenetres) Rapporter("", classe, Retenus(classe, Constats(classe, avant)), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace


namespace {

// The horary pages, opened as a user opens them (a chart window, then "Prévisionnel › Thème
// horaire › Traditionnel" or "Moderne") on the three charts at both screen sizes: the frame's right
// side ran through the 30° ruler's degrees ("20°") and the box of the mutual receptions through
// the rows it holds (" Dom  Dom"). No text of the page on screen is crossed by a line or a box's
// side, nor written over another.
TEST_F(Surimpression, HoraryPagesKeepTheirTextsClearOfTheirLinesAndBoxes)
{
    std::ostringstream rapport;
    PagesHoraires({std::begin(CasThemes), std::end(CasThemes)}, {QSize(1366, 768), QSize(1920, 1080)}, rapport);
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The horary pages printed as a user prints them: the window opened from the chart window's menu
// ("Thème horaire › Traditionnel" or "Moderne"), then its own "Imprimer". On the traditional page
// the heading's date line ran over the wheel's "X", "IX" and "MC", the MC axis through a glyph's
// retrograde mark and a degree over another mark. On the three charts, on the chart with seven
// bodies retrograde and on the horary tests' questions, no text of the page is crossed by a line
// or a box's side, written over another or out of its page.
TEST_F(Surimpression, PrintedHoraryPagesKeepTheirTextsClearOfTheirLinesAndBoxes)
{
    std::vector<CasTheme> charts(std::begin(CasThemes), std::end(CasThemes));
    charts.push_back({"Paris 1984", &Paris1984, false});
    // The questions the horary window's own tests ask (noon at Paris): on the last, the Moon's
    // glyph stood on the Descendant's axis and Mars's on a cusp line, the glyphs spread apart
    // again after they had been moved off the lines.
    const TFicheClient questions[] = {
        {"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""},
        {"Question", "", "10/04/1995", "12h00m00", "Paris", "48.52", "2.20", "0", ""},
        {"Question", "", "12/05/2026", "12h00m00", "Paris", "48.52", "2.20", "0", ""},
    };
    for (const TFicheClient& q : questions) charts.push_back({q.Date.c_str(), &q, false});
    std::ostringstream rapport;
    for (const CasTheme& cas : charts) {
        ChargerSurLePortable(cas, 728);
        for (const char* commande : {"Traditionnel1Click", "Moderne1Click"}) {
            QAction* a = f->Action(commande);
            ASSERT_NE(a, nullptr) << commande;
            Observation vue;
            int pages = 0;
            // The fixture's timer closes every dialog: this window is worked as a user works it.
            modales.stop();
            bool ouverte = false;
            RepondreFenetreModale<TFormHoraire>([&](TFormHoraire* h) {
                ouverte = true;
                QAction* imprimer = nullptr;
                QAction* fermer = nullptr;
                for (QAction* m : h->findChildren<QAction*>()) {
                    if (m->text() == QStringLiteral("Imprimer")) imprimer = m;
                    if (m->text() == QStringLiteral("Fermer")) fermer = m;
                }
                EXPECT_NE(imprimer, nullptr) << commande;
                InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                    if (!c.EstImprimante()) return;
                    vue.Voir(c, t);
                    pages = std::max(pages, Printer().PageNumber());
                });
                if (imprimer) imprimer->trigger();
                InstallerEspionCanvas(nullptr);
                if (fermer) fermer->trigger();
                else h->reject();
            });
            a->trigger();
            modales.start(20);
            Attendre();
            ASSERT_TRUE(ouverte) << commande;
            EXPECT_TRUE(MessagesEnregistres().empty()) << commande << ": " << MessagesEnregistres().front().texte;
            EffacerMessagesEnregistres();
            EXPECT_GT(pages, 0) << cas.nom << ", " << commande << " printed nothing";
            Rapporter(std::string(cas.nom) + " chart, page of ", commande, vue.Constats(), rapport);
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The synastry's printed pages, the synastry opened as a user opens it (the first chart's window,
// "Synastrie", "Oui" to saved data, the second chart's row picked in the chart list) and each of
// its views printed from its menu ("Imprimer"): on the comparison page the outer ring's pointers
// and the cusp lines ran through the glyphs, retrograde marks and degrees of both rings, and the
// inner chart's house numerals stood on the circle between the rings. On the reports' charts, on
// the fixture's charts against the one with seven retrograde bodies and that one against the
// others, no text of a page is crossed by a line, a circle or a box's side, nor written over
// another text or out of its page; on screen no text is crossed by a line or blanks one.
// ("Grandes maisons" changes no page: its chart is left out.) On a laptop's screen, its work area
// 768 and 728 pixels high, the inner ring of the chart with seven retrograde bodies had no room
// beside the axes for a glyph with its mark: they went round to the bottom of the wheel, where the
// Moon stood on the South Node's mark and a mark on the ring's circle.
TEST_F(Surimpression, PrintedSynastryPagesKeepTheirTextsClearOfEveryLine)
{
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Synastries.thz").string(), {Paris1984, Paris1990, SurLesAngles, Marseille1980}));
    const CasTheme marseille{"Marseille 1980", &Marseille1980, false}, paris84{"Paris 1984", &Paris1984, false};
    const struct {
        const CasTheme* premier;
        const TFicheClient* second;
    } paires[] = {{&marseille, &Paris1984},     {&paris84, &Paris1990},      {&paris84, &SurLesAngles},
                  {&CasThemes[0], &Paris1984}, {&CasThemes[1], &Paris1984}, {&paris84, &Marseille1980}};
    const auto ouvertes = [] {
        std::set<QWidget*> s;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) s.insert(w);
        return s;
    };
    std::ostringstream rapport;
    for (const int hauteur : {768, 728}) {
        for (const auto& paire : paires) {
            ChargerSurLePortable(*paire.premier, hauteur);
            const std::string ecranVu = "screen " + std::to_string(hauteur) + " high";
            QAction* synastrie = f->Action("SynastrieClick");
            ASSERT_TRUE(synastrie && synastrie->isEnabled());
            PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
            std::set<QWidget*> avant = ouvertes();
            synastrie->trigger();
            TFormLoadData* liste = nullptr;
            for (QWidget* w : ouvertes())
                if (!avant.count(w) && qobject_cast<TFormLoadData*>(w)) liste = qobject_cast<TFormLoadData*>(w);
            ASSERT_NE(liste, nullptr);
            avant = ouvertes();
            // The bi-wheel the window draws as it opens: its outer pointers ran from the signs through
            // the inner ring's glyphs and marks too, and its numerals blanked their circles.
            Observation ecran;
            ecran.cadres = true;
            ecran.courbes = true;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                if (!c.EstImprimante()) ecran.Voir(c, t);
            });
            ASSERT_TRUE(ChoisirFicheListe(*liste, QStringLiteral("Synastries.thz"), QString::fromStdString(paire.second->Nom)));
            Attendre();
            InstallerEspionCanvas(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::vector<Constat> constats = ecran.Constats();
            QPointer<TFormSynastry> w;
            for (QWidget* o : ouvertes())
                if (!avant.count(o) && qobject_cast<TFormSynastry*>(o)) w = qobject_cast<TFormSynastry*>(o);
            ASSERT_NE(w, nullptr);
            // The aspect grid beside the bi-wheel.
            const std::vector<Constat> grille = ecran.TextesContreLesFilets(&w->Image1->Canvas());
            constats.insert(constats.end(), grille.begin(), grille.end());
            const std::vector<Constat> touchants = ecran.LabelsQuiSeTouchent(&w->Image1->Canvas());
            constats.insert(constats.end(), touchants.begin(), touchants.end());
            // Each ring's degrees beside their own glyphs, paired as the window's table of positions
            // pairs them ("Positions": a glyph, its longitude in the inner chart, in the outer):
            // the inner chart's within the circle between the rings (half as large again as the
            // signs' outer one), the outer's beyond.
            std::vector<std::map<QString, std::set<QString>>> siens(2);
            for (int r = 0; r < w->GridPositions->RowCount(); ++r)
                for (const size_t anneau : {0, 1}) {
                    const QString longitude = w->GridPositions->Cells(int(anneau) + 1, r);
                    siens[anneau][w->GridPositions->Cells(0, r)].insert(longitude.left(2) + QStringLiteral("°"));
                }
            // The South Node, which the table leaves out, at its North Node's degree.
            for (auto& anneau : siens) anneau[CarAnsi(uint8_t(GlyphePoint[22]))] = anneau[CarAnsi(uint8_t(GlyphePoint[13]))];
            const auto anneau = [&w](const QRect& b) {
                return size_t(std::hypot(b.center().x() - w->xc, b.center().y() - w->yc) > 1.5 * w->r2);
            };
            const std::vector<Constat> egares = ecran.DegresLoinDeLeurGlyphe(&w->Image1->Canvas(), anneau, siens);
            constats.insert(constats.end(), egares.begin(), egares.end());
            Rapporter(std::string(paire.premier->nom) + " / " + paire.second->Nom + ", ", ecranVu, constats, rapport);
            const std::pair<const char*, QAction*> vues[] = {
                {"comparison page", w->Themesjuxtaposs1}, {"separate charts' page", w->ThemesSepares}, {"composite's page", w->Composite1}};
            // (The pages do not depend on the screen.)
            for (const auto& [page, montrer] : vues) {
                if (hauteur != 728) break;
                montrer->trigger();
                Attendre();
                Observation vue;
                vue.cadres = true;
                vue.courbes = true;
                InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                    if (c.EstImprimante()) vue.Voir(c, t);
                });
                w->Imprimer1->trigger();
                InstallerEspionCanvas(nullptr);
                EXPECT_FALSE(vue.surfaces.empty()) << page << ": nothing printed";
                std::vector<Constat> constats = vue.Constats();
                const std::vector<Constat> grille = vue.TextesContreLesFilets();
                constats.insert(constats.end(), grille.begin(), grille.end());
                const std::vector<Constat> touchants = vue.LabelsQuiSeTouchent();
                constats.insert(constats.end(), touchants.begin(), touchants.end());
                Rapporter(std::string(paire.premier->nom) + " / " + paire.second->Nom + ", ", page, constats, rapport);
            }
            EffacerMessagesEnregistres();
            if (w) w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The life clock with a moment chosen as a user chooses it (a date typed, then "Calcul"), which the
// sweeps, opening each window as it comes, see on one chart only: its narrow sign ring had a
// glyph's corner across its inner circle, and a glyph kept off that circle stood on the ring's
// five- and ten-degree ticks. On the sweep's charts and the reports' last one, at both screen
// sizes, no circle, tick or line runs through a text of its wheel, its grids or its page.
TEST_F(Surimpression, LifeClockWithAMomentChosenKeepsItsSignGlyphsOffItsRingsCirclesAndTicks)
{
    const CasTheme charts[] = {CasThemes[0], CasThemes[1], CasThemes[2], {"Paris 2000", &Paris2000, false}};
    std::ostringstream rapport;
    for (const CasTheme& cas : charts) {
        Charger(cas);
        for (const QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
            ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
            ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
            f->resize(ecran);
            Rapporter(std::string(cas.nom) + " chart, " + std::to_string(ecran.width()) + ", ", "TFormLifeClock",
                      Constats("TFormLifeClock", MomentHorlogeDeVie), rapport);
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The check's own rule for closed strokes, on a surface of its own: a circle whose rim runs
// through a text is found by the whole length it runs there, on a page too, where each of the
// short segments it is drawn with is shorter than the tolerance; a dot (a body's place, a
// retrograde point) is found where it covers a text, drawn over it or under it, not where it only
// grazes its edge; a fill with no outline under a text is the ground the text is written on.
TEST_F(Surimpression, TheCheckFindsACircleThroughATextAndADotOnItButNotOneBesideIt)
{
    enum class Forme { Disque, Rond, Fond, Cercle };
    const struct {
        const char* nom;
        int resolution;
        Forme forme;
        int rayon;
        bool bord;   // a dot at the ink's left edge, a circle's top above the ink; else in its middle
        bool avant;  // drawn before the text
        bool constat;
    } cas[] = {
        {"disc over the text", 96, Forme::Disque, 2, false, false, true},
        {"disc grazing the text's edge", 96, Forme::Disque, 2, true, false, false},
        {"outlined dot under the text", 96, Forme::Rond, 2, false, true, true},
        {"outlined dot beside the text", 96, Forme::Rond, 2, true, true, false},
        {"fill with no outline under the text", 96, Forme::Fond, 3, false, true, false},
        {"circle through the text", 96, Forme::Cercle, 100, false, false, true},
        {"circle through the text on a page", 600, Forme::Cercle, 2000, false, true, true},
        {"circle above the text on a page", 600, Forme::Cercle, 2000, true, true, false},
    };
    for (const auto& k : cas) {
        TCanvasEnregistreur c(10 * k.resolution, 10 * k.resolution);
        c.Resolution = k.resolution;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        const QPoint origine(k.resolution, k.resolution);
        const QFontMetrics m(c.PoliceQt());
        const QRect encre = m.tightBoundingRect(QStringLiteral("XII")).translated(origine.x(), origine.y() + m.ascent());
        const int marge = 4 * k.resolution / 96;
        const QPoint centre = k.forme == Forme::Cercle
                                  ? QPoint(encre.center().x(), (k.bord ? encre.top() - marge : encre.center().y()) + k.rayon)
                                  : QPoint(k.bord ? encre.left() - 1 : encre.center().x(), encre.center().y());
        const auto forme = [&] {
            c.Pen.Style = k.forme == Forme::Fond ? psClear : psSolid;
            c.Brush.Style = k.forme == Forme::Disque || k.forme == Forme::Fond ? bsSolid : bsClear;
            c.Ellipse(centre.x() - k.rayon, centre.y() - k.rayon, centre.x() + k.rayon + 1, centre.y() + k.rayon + 1);
        };
        const auto texte = [&] {
            c.Brush.Style = bsClear;
            c.TextOut(origine.x(), origine.y(), QStringLiteral("XII"));
        };
        if (k.avant) forme();
        texte();
        if (!k.avant) forme();
        Observation vue;
        for (const TTrace& t : c.Traces) vue.Voir(c, t);
        const std::vector<Constat> constats = vue.Constats();
        EXPECT_EQ(std::any_of(constats.begin(), constats.end(), [](const Constat& x) { return x.trait; }), k.constat)
            << k.nom << (constats.empty() ? "" : ": " + constats.front().texte);
    }
}

// The twelve-year slow movements, their age typed and "Calculer" pressed as a user does, then the
// page printed: the slow planets side by side in one sign (their tracks' ages in the same few
// degrees), ages of three figures (whose width spread the tracks out across the house numbers),
// the large screen. No age, glyph or house number over another text, a track, a dot or a cusp,
// and no age left out for want of room (three figures wider than the room between two tracks).
TEST_F(Surimpression, TwelveYearMovementsKeepTheirAgesClearOnEveryScreen)
{
    const struct {
        CasTheme theme;
        QSize ecran;
        const char* age;
    } cas[] = {{{"Paris 1990", &Paris1990, false}, QSize(1366, 768), "0"},
               {{"reference", &Natal, false}, QSize(1366, 768), "120"},
               {{"angles", &SurLesAngles, false}, QSize(1920, 1080), "58"}};
    std::ostringstream rapport;
    for (const auto& c : cas) {
        Charger(c.theme);
        ForcerEcranBureau(QRect(QPoint(0, 0), c.ecran));
        ForcerZoneBureau(QRect(0, 0, c.ecran.width(), c.ecran.height() - 40));
        f->resize(c.ecran);
        const auto calculer = [&c](QWidget& w) {
            QSpinBox* age = w.findChild<QSpinBox*>();
            ASSERT_NE(age, nullptr);
            TaperChamp(age->findChild<QLineEdit*>(), QString::fromUtf8(c.age));
            ASSERT_EQ(age->value(), QString::fromUtf8(c.age).toInt());
            Presser("Calculer")(w);
        };
        // Every age written: on the Jupiter, Saturn and Uranus tracks each year's, on the Neptune
        // and Pluto tracks the even years'.
        std::map<int, int> ecrits;
        vueRendue = [&](const Observation& vue) {
            for (const auto& [cle, surface] : vue.surfaces)
                if (std::get<2>(cle) == 0)
                    for (const Encre& e : surface.textes) {
                        bool nombre = false;
                        const int age = e.texte.toInt(&nombre);
                        if (nombre) ++ecrits[age];
                    }
        };
        const std::string nom = std::string(c.theme.nom) + " chart, " + std::to_string(c.ecran.width()) + ", age " + c.age;
        Rapporter(nom + ", ", "TFormMouv12a", Constats("TFormMouv12a", calculer), rapport);
        vueRendue = nullptr;
        for (int age = std::atoi(c.age); age <= std::atoi(c.age) + 11; ++age)
            if (ecrits[age] != (age % 2 == 0 ? 5 : 3)) rapport << nom << ": age " << age << " written " << ecrits[age] << " times\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The year's aspects graph ("Outils › Ephémérides › Aspects majeurs (graphe)"), a year typed and
// "Calculer" pressed: an exact aspect's mark stood on the rule of the first of a month where its
// band was white, and on the frame's sides when the aspect fell in the first or last days of the
// year. On the years and screens where each showed, no text crosses a line or another text.
TEST_F(Surimpression, AspectsGraphKeepsItsMarksOffTheRulesInViewAndTheFrame)
{
    const struct {
        QSize ecran;
        int annee;
        const char* ce;
    } cas[] = {
        {{1366, 768}, -500, "marks on the first of a month where their bands are white"},
        {{1366, 768}, 4000, "an aspect exact on 1 January, its mark on the frame's left side"},
        {{1920, 1080}, 1984, "aspects exact in the last days of December, on the frame's right side"},
        {{1366, 768}, 1976, "Mars semi-square Saturn twice days apart about Mars' station, one mark over the other"},
    };
    Charger({"Paris 1984", &Paris1984, false});
    std::ostringstream rapport;
    for (const auto& c : cas) {
        ForcerEcranBureau(QRect(QPoint(0, 0), c.ecran));
        ForcerZoneBureau(QRect(0, 0, c.ecran.width(), c.ecran.height() - 40));
        const auto annee = [&](QWidget& w) {
            QSpinBox* champ = w.findChild<QSpinBox*>();
            ASSERT_NE(champ, nullptr);
            champ->setFocus();
            champ->selectAll();
            QTest::keyClicks(champ, QString::number(c.annee));
            QTest::keyClick(champ, Qt::Key_Tab);
            ASSERT_EQ(champ->value(), c.annee);
            Presser("Calculer")(w);
        };
        Rapporter(std::to_string(c.ecran.width()) + " x " + std::to_string(c.ecran.height()) + ", " +
                      std::to_string(c.annee) + " (" + c.ce + "): ",
                  "TFormEphemGraph2", Constats("TFormEphemGraph2", annee), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The ninety-year cycles, each of their six traces chosen as a user chooses it (its glyph in the
// list, then "Calculer"), on screen and printed: the ages written on the spiral of the evolutive
// MC were each crossed by the stretch drawn after them, and on Saturn's close turns an age found
// no place off the cusp lines. On Durand 1984 no age, glyph or phase stands on a cusp line, an
// axis, another stretch of its trace or another text.
TEST_F(Surimpression, NinetyYearCyclesWriteEveryTraceClearOfTheCuspsAndOfItself)
{
    ChargerDurandEnPremierTheme();
    std::ostringstream rapport;
    for (const char* trace : {"B", "F", "G H", "M", "N", "K L"}) {
        bool choisie = false;
        const auto avant = [&](QWidget& w) {
            for (QRadioButton* r : w.findChildren<QRadioButton*>())
                if (r->text() == QString::fromUtf8(trace)) {
                    // On its button: the row is wider than its glyph.
                    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
                    choisie = r->isChecked();
                }
            Presser("Calculer")(w);
        };
        Rapporter(std::string("trace \"") + trace + "\", ", "TFormMouv90ans", Constats("TFormMouv90ans", avant), rapport);
        EXPECT_TRUE(choisie) << trace;
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The check's own rule for fills, on a surface of its own: a line is hidden where a box filled
// solid after it, before a text, covers its piece under the text (alone or with the box beside
// it), and seen where the fills leave a part of that piece bare or where it was drawn over them.
TEST_F(Surimpression, TheCheckSeesNoLineUnderTheFillATextIsWrittenOn)
{
    enum class Fond { Aucun, Entier, DeuxMoities, Moitie, AvantLaLigne };
    const struct {
        const char* nom;
        Fond fond;
        int largeur;  // the line's pen
        bool constat;
    } cas[] = {
        {"line through the text", Fond::Aucun, 1, true},
        {"line under a fill", Fond::Entier, 1, false},
        {"wide line under a fill", Fond::Entier, 2, false},
        {"line under two fills side by side, its pixels on both", Fond::DeuxMoities, 2, false},
        {"line under a fill that leaves the text's lower half bare", Fond::Moitie, 1, true},
        {"line drawn over the fill", Fond::AvantLaLigne, 1, true},
    };
    for (const auto& k : cas) {
        TCanvasEnregistreur c(200, 200);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        const QFontMetrics m(c.PoliceQt());
        const QRect encre = m.tightBoundingRect(QStringLiteral("XII")).translated(50, 50 + m.ascent());
        const int x = encre.center().x();
        const auto remplir = [&](int gauche, int droite, int bas) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = 0xFF8080;
            c.FillRect(TRect{gauche, encre.top() - 4, droite, bas});
        };
        const auto fond = [&] {
            switch (k.fond) {
            case Fond::Aucun: break;
            case Fond::Entier:
            case Fond::AvantLaLigne: remplir(x - 5, x + 6, encre.bottom() + 5); break;
            case Fond::DeuxMoities:
                remplir(x - 5, x, encre.bottom() + 5);
                remplir(x, x + 6, encre.bottom() + 5);
                break;
            case Fond::Moitie: remplir(x - 5, x + 6, encre.center().y()); break;
            }
        };
        if (k.fond == Fond::AvantLaLigne) fond();
        c.Pen.Width = k.largeur;
        c.MoveTo(x, 10);
        c.LineTo(x, 150);
        if (k.fond != Fond::AvantLaLigne) fond();
        c.Brush.Style = bsClear;
        c.TextOut(50, 50, QStringLiteral("XII"));
        Observation vue;
        for (const TTrace& t : c.Traces) vue.Voir(c, t);
        const std::vector<Constat> constats = vue.Constats();
        EXPECT_EQ(std::any_of(constats.begin(), constats.end(), [](const Constat& x) { return x.trait; }), k.constat)
            << k.nom << (constats.empty() ? "" : ": " + constats.front().texte);
    }
}

}  // namespace

namespace {

// The horary pages on the smaller screens, opened as a user opens them ("Prévisionnel › Thème
// horaire › Traditionnel" or "Moderne" from a chart window): on a screen 800 wide the modern
// page's "Aspects de la Lune" ran across the frame's right side and the South Node's retrograde
// mark lay on the Part of Fortune, the glyphs spread by a fixed angle on a small wheel; 600 high,
// the traditional wheel's house circle ran through the heading's date and its "MC" and "IX" over
// it, and once the wheel made smaller its circle through the numeral "XII"; at 1280 x 720 the
// middle line ran through its "FC". No text of either page is crossed by a line or a box's side,
// nor written over another.
TEST_F(Surimpression, HoraryPagesOnSmallScreensKeepTheirTextsClearOfTheirLinesAndBoxes)
{
    std::ostringstream rapport;
    PagesHoraires({CasThemes[0], CasThemes[1]}, {QSize(800, 800), QSize(800, 600), QSize(1280, 720)}, rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The degree labels of a wheel each in its own ring: between two circles about the wheel's
// centre (the one most circles share), as many degrees as glyphs in every band that holds glyphs
// (a ring's glyphs and their degrees; the signs' band holds no degree; outside the outer circle
// stand the axes' degrees and what is written beside the wheel). The tertiary page wrote natal degrees past the house circle, in the
// progressed band.
std::vector<std::string> DegresHorsDeLeurAnneau(const Observation& vue)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        std::map<std::pair<int, int>, std::vector<double>> cercles;
        for (const Trait& t : s.traits)
            if (std::string_view(t.genre) == "circle" && std::abs(t.etendue.width() - t.etendue.height()) <= 2)
                cercles[{int(std::lround(t.etendue.center().x())), int(std::lround(t.etendue.center().y()))}].push_back(
                    t.etendue.width() / 2);
        if (cercles.empty()) continue;
        const auto plusGrand = std::max_element(cercles.begin(), cercles.end(), [](const auto& a, const auto& b) {
            return a.second.size() < b.second.size();
        });
        const std::pair<int, int> centre = plusGrand->first;
        const std::vector<double>& rayons = plusGrand->second;
        if (rayons.size() < 3) continue;
        const auto bande = [&](const QRect& b) {
            const double d = std::hypot(b.center().x() - centre.first, b.center().y() - centre.second);
            return std::count_if(rayons.begin(), rayons.end(), [&](double r) { return r < d; });
        };
        std::map<long, std::pair<int, int>> comptes;  // band: glyphs, degrees
        for (const Encre& e : s.textes) {
            if (DegreDeRoue(e.texte)) ++comptes[bande(e.boite)].second;
            else if (e.texte.size() == 1 && e.texte != QStringLiteral("@") && !PoliceDeTexte(e.police))
                ++comptes[bande(e.boite)].first;
        }
        for (const auto& [b, n] : comptes)
            if (b < static_cast<long>(rayons.size()) && n.first > 0 && n.second > 0 && n.first != n.second) {
                std::ostringstream o;
                o << (std::get<2>(cle) ? "page: " : "") << "the ring inside " << b << " circles holds " << n.first
                  << " glyphs and " << n.second << " degrees";
                constats.push_back(o.str());
            }
    }
    return constats;
}

// The tertiary progressions, opened as a user opens them (the chart window's "Progressions
// tertiaires", a window that runs modally) on the charts of the reports at 1366 x 768, and printed
// from their "Imprimer": natal retrograde marks stood apart from their glyphs (on the glyph's
// other side, one with a ring's circle between), and on the page the natal degrees, held off the
// marks, stood past the house circle in the progressed band. On the window's wheel and on its
// page each mark stands against its glyph, no label touches another, none is crossed by a line or
// written over another, and each ring holds its own degrees.
TEST_F(Surimpression, TertiaryProgressionsKeepEachMarkAgainstItsGlyphAndEachDegreeInItsRing)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : {CasTheme{"Paris 1984", &Paris1984, false}, CasTheme{"Marseille 1980", &Marseille1980, false}}) {
        ChargerSurLePortable(cas, 728);
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        // The fixture's timer closes every dialog: this window is worked as a user works it.
        modales.stop();
        const TCanvas* roue = nullptr;
        RepondreFenetreModale<TFormPrTert>([&](TFormPrTert* w) {
            roue = &w->Image1->Canvas();
            w->grab();
            ++vue.document;
            QTest::mouseClick(w->BtnPrint, Qt::LeftButton);
            w->Fermer1->trigger();
        });
        QAction* commande = f->Action("Progressionstertiaires1Click");
        ASSERT_NE(commande, nullptr);
        commande->trigger();
        modales.start(20);
        Attendre();
        InstallerEspionCanvas(nullptr);
        ASSERT_NE(roue, nullptr) << cas.nom;
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        // The window's wheel and its page, not the chart window it was opened from.
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        int pages = 0;
        for (const auto& [cle, surface] : vue.surfaces) pages += std::get<2>(cle) ? 1 : 0;
        EXPECT_GT(pages, 0) << cas.nom << ": nothing printed";
        std::vector<Constat> constats = vue.Constats();
        const std::vector<Constat> touchants = vue.LabelsQuiSeTouchent();
        constats.insert(constats.end(), touchants.begin(), touchants.end());
        for (const std::string& d : DegresHorsDeLeurAnneau(vue)) constats.push_back({d});
        Rapporter(std::string(cas.nom) + " chart, ", "TFormPrTert", constats, rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The triple wheel, opened as a user opens it (the chart window's "Triple roue") on the charts of
// the reports at 1366 x 768, and printed from its "Imprimer": the progressed Ascendant's "00°"
// stood across the middle circle its hand ends on, and a natal body's retrograde marker, drawn
// after every glyph, came on the node's glyph. On the wheel and its page no label touches another
// or a marker, none is crossed by a line or written over another.
TEST_F(Surimpression, TripleWheelKeepsTheAxesDegreesOffTheCirclesAndTheMarkersOffTheGlyphs)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : {CasTheme{"Paris 1984", &Paris1984, false}, CasTheme{"Marseille 1980", &Marseille1980, false}}) {
        ChargerSurLePortable(cas, 728);
        const QWidgetList ouvertes = QApplication::topLevelWidgets();
        const std::set<QWidget*> avant(ouvertes.begin(), ouvertes.end());
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        QAction* commande = f->Action("TripleRoue1Click");
        ASSERT_NE(commande, nullptr);
        commande->trigger();
        Attendre();
        TFormTripleRoue* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!avant.count(t)) w = w ? w : qobject_cast<TFormTripleRoue*>(t);
        ASSERT_NE(w, nullptr) << cas.nom;
        w->grab();
        ++vue.document;
        QTest::mouseClick(w->Imprimer_, Qt::LeftButton);
        Attendre();
        InstallerEspionCanvas(nullptr);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        const TCanvas* roue = &w->Image1->Canvas();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The wheel and its page, not the chart window it was opened from.
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        int pages = 0;
        for (const auto& [cle, surface] : vue.surfaces) pages += std::get<2>(cle) ? 1 : 0;
        EXPECT_GT(pages, 0) << cas.nom << ": nothing printed";
        std::vector<Constat> constats = vue.Constats();
        for (const auto& autres : {vue.LabelsQuiSeTouchent(), vue.TextesFrolesParUnCercleOuUnPoint()})
            constats.insert(constats.end(), autres.begin(), autres.end());
        Rapporter(std::string(cas.nom) + " chart, ", "TFormTripleRoue", constats, rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The sweep's fixture, for the tests that read what a few windows drew.
class SurimpressionRegardee : public Surimpression {
protected:
    // Each window of `classes` opened on the chart loaded, its print buttons pressed, then what it
    // drew on screen and paper handed to `regard` with its class.
    void Regarder(const std::vector<std::string>& classes,
                  const std::function<void(const std::string&, const Observation&)>& regard)
    {
        for (const std::string& c : classes) {
            vueRendue = [&](const Observation& vue) { regard(c, vue); };
            Constats(c);
        }
        vueRendue = nullptr;
    }
};

// Every window's pages on the reference chart, printed as a user prints them: the product's banner
// and the author's line are texts of their own. The printed "Transits mobiles" wrote them as one
// ("Vespra 8.6Vespra, AGPL-3.0"), which no overlap of inks shows.
TEST_F(SurimpressionRegardee, EveryPageWritesItsFooterLinesApart)
{
    const QString banniere = QString::fromUtf8(BanniereProduit).trimmed(), auteur = QString::fromUtf8(NomAuteurPied);
    std::ostringstream rapport;
    int pieds = 0;
    ChargerSurLePortable(CasThemes[0], 728);
    Regarder(FenetresEnregistrees(), [&](const std::string& classe, const Observation& vue) {
        for (const auto& [cle, s] : vue.surfaces) {
            if (!std::get<2>(cle)) continue;
            for (const Encre& e : s.textes) {
                const QString t = e.texte.trimmed();
                if (t == banniere || t == auteur) {
                    ++pieds;
                    continue;
                }
                if (t.contains(banniere) || t.contains(auteur))
                    rapport << classe << ", page " << std::get<2>(cle) << ": \"" << t.toStdString()
                            << "\" holds a footer line and another text\n";
            }
        }
    });
    EXPECT_GT(pieds, 0) << "no page's footer seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// Two chart windows tiled ("Fenêtres › Mosaïque"), the options applied ("Appliquer"), then the
// active one maximised from its frame's menu, as a user does at 1366 x 768: the prenatal
// degrees' table, placed while the frame showed a corner of the chart, kept that place once the
// frame showed all of it, over the labels drawn there. Once maximised, no text of the chart in view
// lies under one of the window's tables or diagrams.
TEST_F(Surimpression, ChartWindowPlacesItsTablesAgainWhenItsFrameIsMaximised)
{
    ChargerSurLePortable(CasThemes[0], 728);
    ASSERT_NE(f->CreerFenetreTheme(), nullptr);
    Attendre();
    f->Action("Cascade1Click")->trigger();
    Attendre();
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    f->Action("AspectsDomificationOrientationClick")->trigger();
    Attendre();
    QPushButton* appliquer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString(w->metaObject()->className()) == "TFormOptions" && w->isVisible())
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Appliquer")) appliquer = b;
    ASSERT_NE(appliquer, nullptr);
    QTest::mouseClick(appliquer, Qt::LeftButton);
    Attendre();
    QMdiSubWindow* sous = f->ZoneMdi()->activeSubWindow();
    ASSERT_NE(sous, nullptr);
    ASSERT_FALSE(sous->isMaximized());
    AgrandirParSonMenu(sous);
    InstallerEspionCanvas(nullptr);
    ASSERT_TRUE(sous->isMaximized());
    TFormAffSmpl* theme = FenetreThemeActive();
    ASSERT_NE(theme, nullptr);
    ASSERT_TRUE(theme->GridPassion->isVisible());
    const std::vector<std::string> caches = TextesSousControles(*theme, vue);
    std::ostringstream rapport;
    for (const std::string& c : caches) rapport << c << "\n";
    EXPECT_TRUE(caches.empty()) << rapport.str();
}

// Three chart windows tiled by "Fenêtre › Mosaïque" at 1366 x 768, as a user lays out the charts
// of the day: each tile shows a corner of its chart, the wheel's middle, where the prenatal
// degrees' table was laid again for that tile over the wheel's degrees and glyphs (Martin's
// « 12°00 », « 00°23 », ♀). In no tile does a text of the chart in view lie under one of the
// window's tables or diagrams; the same once the tiles are laid again on a screen without a task
// bar.
TEST_F(Surimpression, TiledChartWindowsKeepTheirTablesOffTheWheelInView)
{
    const TFicheClient leroy = {"Leroy,Jean", "", "22/09/1975", "06h30m00", "Lyon", "45.45", "4.51", "1.00.00", ""};
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    ASSERT_NE(ChargerEnMosaique({&leroy, &Marseille1980}), nullptr);
    std::ostringstream rapport;
    for (const int fenetres : {3, 2}) {
        if (fenetres == 2)
            for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
                if (s->windowTitle().contains(QStringLiteral("Leroy"))) s->close();
        for (const int hauteurZone : {728, 768}) {
            ForcerZoneBureau(QRect(0, 0, 1366, hauteurZone));
            f->resize(1366, hauteurZone);
            f->Action("Cascade1Click")->trigger();
            Attendre();
            const QList<QMdiSubWindow*> tuiles = f->ZoneMdi()->subWindowList();
            ASSERT_EQ(tuiles.size(), fenetres);
            for (QMdiSubWindow* tuile : tuiles) {
                ASSERT_FALSE(tuile->isMaximized());
                auto* theme = tuile->findChild<TFormAffSmpl*>();
                ASSERT_NE(theme, nullptr);
                EXPECT_TRUE(theme->GridPassion->isVisible()) << tuile->windowTitle().toStdString();
                for (const std::string& c : TextesSousControles(*theme, vue))
                    rapport << fenetres << " tiles, " << hauteurZone << ", " << tuile->windowTitle().toStdString()
                            << ": " << c << "\n";
            }
        }
    }
    InstallerEspionCanvas(nullptr);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Two chart windows tiled ("Fenêtre › Mosaïque"): a table or diagram a user then chooses from the
// active window's menus ("Asc.", "Directions", "Vitesses") has no place clear of the wheel in the
// part of the chart its tile shows, and was laid where it hid nothing, out of view, as if the
// command did nothing. Each opens in view, the tile scrolled to it, clear of every text in view.
// Then the speeds' and the declination-longitude diagrams shown, the window maximised from its
// frame's menu: laying the diagrams out tries them at smaller sizes, each of which cut the
// picture, and the speeds' diagram, back at the size it had, kept its drawing cut to the smallest
// size tried, its lower scale, its glyphs and its captions gone. Every text last drawn on a
// diagram shows ink in its picture.
TEST_F(Surimpression, TablesAndDiagramsChosenInATiledChartWindowOpenInViewAndWhole)
{
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
    QMdiSubWindow* sous = ChargerEnMosaique({&Marseille1980});
    ASSERT_NE(sous, nullptr);
    auto* theme = sous->findChild<TFormAffSmpl*>();
    ASSERT_NE(theme, nullptr);
    std::ostringstream rapport;
    for (const auto& [commande, panneau] : {std::pair{"Asc.", static_cast<QWidget*>(theme->GridAscensions)},
                                            {"Directions", theme->NewGrid}, {"Vitesses", theme->ImageVitesses}}) {
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        Attendre();
        ASSERT_FALSE(sous->isMaximized());
        EXPECT_TRUE(panneau->isVisible()) << commande;
        const QRect enVue = theme->ZoneVisible();
        if (!enVue.contains(panneau->geometry()))
            rapport << commande << ": shown at " << Arrondir(QRectF(panneau->geometry())) << ", the tile showing "
                    << Arrondir(QRectF(enVue)) << "\n";
        for (const std::string& c : TextesSousControles(*theme, vue)) rapport << commande << ": " << c << "\n";
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        Attendre();
    }
    for (const char* commande : {"Vitesses", "Eq. décl/longit"}) {
        ASSERT_TRUE(ChoisirCommandeFenetre(theme, QString::fromUtf8(commande)));
        Attendre();
    }
    AgrandirParSonMenu(sous);
    InstallerEspionCanvas(nullptr);
    ASSERT_TRUE(sous->isMaximized());
    for (const auto& [nom, diagramme] : {std::pair{"speeds", theme->ImageVitesses}, {"equivalences", theme->ImageDeclLong}}) {
        ASSERT_TRUE(diagramme->isVisible());
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&diagramme->Canvas()), 0, 0));
        ASSERT_NE(s, vue.surfaces.end());
        EXPECT_FALSE(s->second.textes.empty());
        const QImage& image = diagramme->Picture();
        for (const Encre& e : s->second.textes) {
            bool encre = false;
            const QRect boite = e.boite & image.rect();
            for (int y = boite.top(); y <= boite.bottom() && !encre; ++y)
                for (int x = boite.left(); x <= boite.right() && !encre; ++x)
                    encre = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            if (!encre)
                rapport << nom << " " << image.width() << "x" << image.height() << ": \"" << e.texte.toStdString()
                        << "\" drawn at " << e.boite.x() << "," << e.boite.y() << " is not in the picture\n";
        }
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// "Fichier › Chrono" at 1366 x 768: the chart of the moment opens with its prenatal degrees' table
// laid out, then the clock's box takes its corner over the chart, where the table stood. The table
// gives way to the box (neither hides the other) and no text of the chart in view lies under
// either: as the command leaves the window (the scroll area's own layout, which comes later, lays
// the tables out again only by chance of its scroll bars), once the program has waited, and once
// the window is tiled by "Fenêtre › Mosaïque".
TEST_F(Surimpression, ChronosClockBoxAndTheChartWindowsTablesKeepClearOfEachOtherAndOfTheLabels)
{
    std::ostringstream rapport;
    for (const int hauteurZone : {728, 768}) {
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, hauteurZone);
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        emit f->menuBar()->findChild<QMenu*>("&Fichier")->aboutToShow();
        QAction* chrono = f->Action("Chrono1Click");
        ASSERT_TRUE(chrono && chrono->isEnabled());
        chrono->trigger();
        for (const std::string etat : {"as the command returns", "shown", "tiled"}) {
            if (etat == "shown") Attendre();
            if (etat == "tiled") {
                f->Action("Cascade1Click")->trigger();
                Attendre();
            }
            QMdiSubWindow* sous = f->ZoneMdi()->activeSubWindow();
            ASSERT_NE(sous, nullptr);
            auto* theme = sous->findChild<TFormAffSmpl*>();
            ASSERT_NE(theme, nullptr);
            ASSERT_TRUE(theme->PanelPendule->isVisible());
            ASSERT_TRUE(theme->GridPassion->isVisible());
            const QRect horloge = theme->PanelPendule->geometry();
            for (QWidget* p : theme->Panneaux())
                if (p->isVisible() && p->geometry().intersects(horloge))
                    rapport << hauteurZone << ", " << etat << ": " << p->metaObject()->className() << " at "
                            << Arrondir(QRectF(p->geometry())) << " over the clock at " << Arrondir(QRectF(horloge))
                            << "\n";
            for (const std::string& c : TextesSousControles(*theme, vue))
                rapport << hauteurZone << ", " << etat << ": " << c << "\n";
        }
        InstallerEspionCanvas(nullptr);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

#include <swephexp.h>
#include <iomanip>

namespace {

// The library's body for a letter of the graph's labels: "A" to "J" the Sun to Pluto, "M" the North
// Node the program's settings choose.
int CorpsDeLettre(QChar lettre)
{
    if (lettre == 'M') return NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE;
    return lettre >= 'A' && lettre <= 'J' ? lettre.unicode() - 'A' : -1;
}

// The Swiss Ephemeris' own instants (UT) in (debut, fin] when body b's longitude less body a's is
// one of `angles` (degrees, either side): sampled every hour, each change of sign of the arc to a
// target halved down to a tenth of a second. A station or a turn of the pair within the day is
// seen as any other hour.
std::vector<std::pair<double, double>> InstantsAspectsBibliotheque(int a, int b, const std::vector<double>& angles,
                                                                   double debut, double fin)
{
    const auto longitude = [](int corps, double jd) {
        double x[6];
        char erreur[AS_MAXCH];
        swe_calc_ut(jd, corps, SEFLG_SWIEPH, x, erreur);
        return x[0];
    };
    const int heures = static_cast<int>(std::ceil((fin - debut) * 24));
    // Each body's hours, computed once for all its bands.
    static std::map<std::pair<int, double>, std::vector<double>> horaires;
    const auto heuresDe = [&](int corps) -> const std::vector<double>& {
        std::vector<double>& l = horaires[{corps, debut}];
        if (l.empty())
            for (int i = 0; i <= heures; ++i) l.push_back(longitude(corps, debut + i / 24.0));
        return l;
    };
    const std::vector<double>& la = heuresDe(a);
    const std::vector<double>& lb = heuresDe(b);
    std::vector<double> ecart(heures + 1);
    for (int i = 0; i <= heures; ++i) ecart[i] = lb[i] - la[i];
    std::vector<std::pair<double, double>> instants;  // (instant, angle)
    for (const double angle : angles)
        for (const double cible : {angle, -angle}) {
            const auto arc = [&](double e) { return std::remainder(e - cible, 360.0); };
            for (int i = 0; i < heures; ++i) {
                const double ya = arc(ecart[i]), yb = arc(ecart[i + 1]);
                // A jump of the arc half a turn from its target is no passage.
                if ((ya < 0) == (yb < 0) || std::abs(ya - yb) > 90) continue;
                double g = debut + i / 24.0, d = g + 1.0 / 24;
                while (d - g > 0.1 / 86400) {
                    const double m = (g + d) / 2;
                    ((arc(longitude(b, m) - longitude(a, m)) < 0) == (ya < 0) ? g : d) = m;
                }
                const double t = (g + d) / 2;
                if (t > debut && t <= fin) instants.push_back({t, angle});
            }
            if (angle == 0 || angle == 180) break;
        }
    std::sort(instants.begin(), instants.end());
    return instants;
}

// The year's aspects graph, its year typed and "Calculer" pressed at 1366 x 768, read on its
// picture against the library alone. The frame runs from noon UT of 1 January to noon of the next
// 1 January, and every band is read over all of it: each aspect of the graph (conjunction,
// semi-square, sextile, square, trine, sesquiquadrate, opposition) that the library finds exact
// there has its mark's ink across its instant's column, or, the mark pushed aside by a rule or
// another mark, a tick across that column; and a band holds as many marks as the library has
// instants. The days a body stands still and the frame's last half-day are named below: Venus
// trine Mars the day after Mars's station went unmarked, and the daily bands' scan stopped at
// noon on 31 December where the frame goes on to noon on 1 January, an aspect of that half-day
// marked in neither year.
TEST_F(Surimpression, AspectsGraphKeepsEachExactDayMarked)
{
    const struct {
        int annee;
        const char* paire;
        double angle, jd;
        const char* ce;
    } cas[] = {
        {1976, "A-E", 135, 2442798.17019, "the Sun sesquiquadrate Mars on Mars's station, 20.01.1976 16h05"},
        {1976, "E-H", 60, 2442971.48862, "Mars sextile Uranus on Uranus's station, 11.07.1976 23h44"},
        {1976, "E-F", 135, 2443039.69742, "Mars sesquiquadrate Jupiter on Jupiter's station, 18.09.1976 04h44"},
        {1976, "A-H", 60, 2443144.92874, "the Sun sextile Uranus on the frame's last half-day, 01.01.1977 10h17"},
        {1984, "D-E", 120, 2445796.99703, "Venus trine Mars the day after Mars's station, 06.04.1984 11h56"},
        {1984, "A-E", 135, 2445869.27822, "the Sun sesquiquadrate Mars on Mars's station, 17.06.1984 18h41"},
    };
    const std::vector<double> angles = {0, 45, 60, 90, 120, 135, 180};
    Charger({"Paris 1984", &Paris1984, false});
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    std::ostringstream rapport;
    int vus = 0;
    std::set<int> annees;
    for (const auto& c : cas) annees.insert(c.annee);
    for (const int annee : annees) {
        Surface image;
        vueRendue = [&](const Observation& vue) {
            for (const auto& [cle, s] : vue.surfaces)
                if (!std::get<2>(cle) && s.cadre.width() > image.cadre.width()) image = s;
        };
        Constats("TFormEphemGraph2", [&](QWidget& w) {
            QSpinBox* champ = w.findChild<QSpinBox*>();
            ASSERT_NE(champ, nullptr);
            champ->setFocus();
            champ->selectAll();
            QTest::keyClicks(champ, QString::number(annee));
            QTest::keyClick(champ, Qt::Key_Tab);
            Presser("Calculer")(w);
        });
        vueRendue = nullptr;
        // The year's frame, the largest box: 43 bands high, its days from its left side.
        QRectF cadre;
        for (const Trait& t : image.traits)
            if (std::string(t.genre) == "box's side" && t.etendue.width() > cadre.width()) cadre = t.etendue;
        ASSERT_GT(cadre.width(), 100) << annee;
        const double h = (cadre.height() - 1) / 43.0;
        // The bands, by their labels beside the frame ("E-G", or for the slow pairs the last aspect
        // met between the letters).
        std::map<int, std::pair<QChar, QChar>> bandes;
        for (const Encre& e : image.textes)
            if ((e.boite.right() < cadre.left() || e.boite.left() > cadre.right()) && e.texte.size() == 3 &&
                (e.texte[1] == '-' || e.texte[1].unicode() >= 186) && CorpsDeLettre(e.texte[0]) >= 0 && CorpsDeLettre(e.texte[2]) >= 0)
                bandes[static_cast<int>(e.boite.center().y() / h)] = {e.texte[0], e.texte[2]};
        ASSERT_EQ(bandes.size(), 33u) << annee;
        // The graph's years before the reform are Julian ones.
        const int calendrier = annee < 1582 ? SE_JUL_CAL : SE_GREG_CAL;
        const double debut = swe_julday(annee, 1, 1, 12, calendrier), fin = swe_julday(annee + 1, 1, 1, 12, calendrier);
        // The graph's own scale, as a reader takes it: the day rules (the 5th to the 25th of each
        // month, and each month's first day from February), at 0h UT of their days, and the frame's
        // sides at its noons; an instant lies between the two around it, in proportion.
        std::vector<double> xs;
        for (const Trait& t : image.traits)
            if (std::string(t.genre) == "line" && t.segments.size() == 1 && std::abs(t.segments[0].dx()) < 0.5 &&
                std::abs(t.segments[0].dy()) > 40 * h && t.segments[0].x1() > cadre.left() + 2 &&
                t.segments[0].x1() < cadre.right() - 2)
                xs.push_back(t.segments[0].x1());
        std::sort(xs.begin(), xs.end());
        std::vector<std::pair<double, double>> echelle{{debut, cadre.left() + 1}};
        for (int m = 1; m <= 12; ++m)
            for (int j : {1, 5, 10, 15, 20, 25})
                if (m > 1 || j > 1) echelle.push_back({swe_julday(annee, m, j, 0, calendrier), 0});
        ASSERT_EQ(xs.size(), echelle.size() - 1) << annee << ": the day rules";
        for (size_t i = 0; i < xs.size(); ++i) echelle[i + 1].second = xs[i];
        echelle.push_back({fin, cadre.right()});
        const auto abscisse = [&](double t) {
            size_t i = 1;
            while (i + 1 < echelle.size() && echelle[i].first < t) ++i;
            const auto& [j0, x0] = echelle[i - 1];
            const auto& [j1, x1] = echelle[i];
            return x0 + (x1 - x0) * (t - j0) / (j1 - j0);
        };
        for (const auto& [bande, lettres] : bandes) {
            const std::string paire = {char(lettres.first.unicode()), '-', char(lettres.second.unicode())};
            const double haut = bande * h, bas = haut + h;
            std::vector<const Encre*> marques;
            for (const Encre& e : image.textes)
                if (e.boite.center().y() > haut && e.boite.center().y() < bas && e.texte.size() == 1 &&
                    e.texte[0].unicode() >= 186 && e.boite.left() > cadre.left() && e.boite.right() < cadre.right())
                    marques.push_back(&e);
            const auto instants = InstantsAspectsBibliotheque(CorpsDeLettre(lettres.first), CorpsDeLettre(lettres.second),
                                                              angles, debut, fin);
            const auto ecrire = [&](double t) {
                int a, m, j;
                double heure;
                swe_revjul(std::round(t * 86400) / 86400, calendrier, &a, &m, &j, &heure);
                const long s = std::lround(heure * 3600);
                std::ostringstream o;
                o << std::setfill('0') << std::setw(2) << j << "." << std::setw(2) << m << "." << a << " "
                  << std::setw(2) << s / 3600 << "h" << std::setw(2) << s / 60 % 60 << "m" << std::setw(2) << s % 60;
                return o.str();
            };
            for (const auto& [t, angle] : instants) {
                const double x = abscisse(t);
                bool marque = false;
                for (const Encre* e : marques) marque = marque || (e->boite.left() <= x + 1 && e->boite.right() >= x - 1);
                for (const Trait& l : image.traits)
                    for (const QLineF& s : l.segments)
                        if (std::abs(s.dx()) < 0.5 && std::abs(s.x1() - x) <= 1.5 &&
                            std::min(s.y1(), s.y2()) > haut - 1 && std::max(s.y1(), s.y2()) < bas + 1)
                            marque = true;
                ++vus;
                if (marque) continue;
                std::ostringstream ligne;
                ligne << annee << ": " << paire << " " << angle << "° exact at " << ecrire(t) << " UT (JD " << std::fixed
                      << std::setprecision(5) << t << "), nothing at x " << std::setprecision(1) << x << " in its band";
                rapport << ligne.str();
                for (const auto& c : cas)
                    if (paire == c.paire && angle == c.angle && std::abs(t - c.jd) < 1.0 / 86400) rapport << ": " << c.ce;
                rapport << "\n";
            }
            if (marques.size() != instants.size())
                rapport << annee << ": " << paire << " holds " << marques.size() << " marks for the library's "
                        << instants.size() << " exact aspects\n";
            for (const auto& c : cas)
                if (c.annee == annee && paire == c.paire &&
                    std::none_of(instants.begin(), instants.end(), [&](const auto& i) {
                        return i.second == c.angle && std::abs(i.first - c.jd) < 1.0 / 86400;
                    }))
                    rapport << c.ce << ": not among the library's instants\n";
        }
    }
    EXPECT_GT(vus, 300);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace

namespace {

// The maps with towns, opened on the reference chart at 1366 x 768: a name written on a halo
// blanks what its halo covers, and "Bamako" lost its "o" under the halo of "Niamey" written after
// it. No halo (two screen pixels round the letters) reaches a text written clear before it.
TEST_F(SurimpressionRegardee, MapTownNamesKeepTheirHalosOffTheOtherNames)
{
    ChargerSurLePortable(CasThemes[0], 728);
    std::ostringstream rapport;
    int halos = 0;
    Regarder({"TFormRelocPlani", "TFormCartog"}, [&](const std::string& classe, const Observation& vue) {
        for (const auto& [cle, s] : vue.surfaces) {
            const int m = std::max(1, static_cast<int>(std::lround(2.0 * s.resolution / 96)));
            for (const Encre& h : s.textes) {
                if (!h.halo) continue;
                ++halos;
                for (const Encre& e : s.textes) {
                    if (e.ordre >= h.ordre || e.halo) continue;
                    const QRect commun = h.boite.adjusted(-m, -m, m, m) & e.boite;
                    if (!commun.isEmpty())
                        rapport << classe << ": the halo of \"" << h.texte.toStdString() << "\" at " << h.boite.x()
                                << "," << h.boite.y() << " over \"" << e.texte.toStdString() << "\" at "
                                << e.boite.x() << "," << e.boite.y() << "\n";
                }
            }
        }
    });
    EXPECT_GT(halos, 0) << "no name on a halo seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
namespace {

// The lunar return's wheel, its month typed as a user types it: its house numerals stood against
// the degrees beside them ("II11°49", "III11°00"), which the sweeps, opening the window on the
// machine's month, see only in the months where it happens. On the reports' chart and the one with
// its bodies on the angles, for December 2026, on the laptop's two work areas: no label runs into
// another, stands over it or across a line.
TEST_F(Surimpression, LunarReturnWheelKeepsItsHouseNumeralsApartFromTheDegrees)
{
    const struct {
        CasTheme theme;
        int hauteur;
    } cas[] = {{{"Paris 1984", &Paris1984, false}, 768}, {{"Paris 1984", &Paris1984, false}, 728}, {CasThemes[1], 728}};
    const auto decembre = [](QWidget& w) {
        QLineEdit* champ = w.findChild<QLineEdit*>();
        ASSERT_NE(champ, nullptr);
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Home);
        QTest::keyClicks(champ, QStringLiteral("122026"));
        ASSERT_EQ(champ->text(), QStringLiteral("12.2026"));
        Presser("Calculer")(w);
    };
    std::ostringstream rapport;
    for (const auto& c : cas) {
        ChargerSurLePortable(c.theme, c.hauteur);
        Rapporter(std::string(c.theme.nom) + " chart, work area " + std::to_string(c.hauteur) + " high, ", "TFormRL",
                  Constats("TFormRL", decembre), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
namespace {

// Pages the sweep after each button still finds at fault, left to mend: the window, and what its
// page shows. Each must still show it (a window mended leaves the list).
const std::vector<Exception> PagesAReprendre = {};

// Every window of the registry, on the reports' chart on the laptop, printed after each of its
// buttons, pressed in turn as a user presses them: the sweeps printed a window as it opened or
// after "Calculer" only, and the profected chart's page after "Anniversaire" laid its table of
// lunar returns over the aspect grid and under the wheel ("27°15" on "17.11.2042"), the
// progressed lunar phases ran past the foot of their sheet, the fixed stars' conjunctions wrote
// a long name over its constellation and the comparison page's aspect resonances ran past its
// frame. No page writes a text over another, across a line or out of
// its frame, whatever was pressed before it.
TEST_F(Surimpression, EveryWindowPrintsNoTextOverAnotherAfterEachOfItsButtons)
{
    std::ostringstream rapport;
    for (const std::string& classe : FenetresEnregistrees()) {
        // Each on the chart as loaded: a window may leave the shared chart moved (to its return,
        // its moment), as it is left to the user. The comparisons take the report's other chart
        // first.
        FicheCourante = Marseille1980;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        premierSurimpression = PremierThemeCourant();
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
        // The pages: a window's picture is drawn again over itself at each button, as the
        // sweeps on screen see it once opened and once computed.
        std::vector<Constat> pages = Retenus(classe, Constats(classe, {}, true));
        std::erase_if(pages, [](const Constat& c) { return !c.texte.starts_with("page "); });
        bool aReprendre = false;
        for (const Exception& e : PagesAReprendre) aReprendre = aReprendre || classe == e.texte;
        if (aReprendre)
            EXPECT_FALSE(pages.empty()) << classe << " prints clean now: take it off the pages left to mend";
        else
            Rapporter("", classe, pages, rapport);
    }
    EXPECT_GT(boutonsPresses, 100) << "the windows' buttons were not found";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
namespace {

// The charts of the marks' report, on the laptop's screen: Lyon 03/03/1972 07h45, Québec
// 21/11/1995 22h10, Santiago du Chili 09/08/1988 05h20, La Réunion, and Tromsø (69°39′ N), where
// the houses' cusps crowd about the axes.
const TFicheClient Lyon1972 = {"Lyon,Mars", "", "03/03/1972", "07h45m00", "Lyon", "45.45", "4.51", "1.00.00", ""};
const TFicheClient Quebec1995 = {"Quebec,Novembre", "", "21/11/1995", "22h10m00", "Quebec", "46.49", "-71.13", "-5.00.00", ""};
const TFicheClient Santiago1988 = {"Santiago,Aout", "", "09/08/1988", "05h20m00", "Santiago", "-33.27", "-70.40", "-4.00.00", ""};
const TFicheClient Reunion1990 = {"Reunion,Mai", "", "12/05/1990", "15h30m00", "Saint-Denis", "-20.52", "55.27", "4.00.00", ""};
const TFicheClient Tromso1990 = {"Tromso,Janvier", "", "15/01/1990", "10h00m00", "Tromso", "69.39", "18.57", "1.00.00", ""};
const CasTheme ChartsDesMarques[] = {{"Lyon 1972", &Lyon1972, false},       {"Quebec 1995", &Quebec1995, false},
                                     {"Santiago 1988", &Santiago1988, false}, {"La Reunion 1990", &Reunion1990, false},
                                     {"Tromso 1990", &Tromso1990, false}};

// The tertiary progressions, opened as a user opens them (the chart window's "Progressions
// tertiaires", a window that runs modally) on the charts of the marks' report at 1366 x 768, and
// printed from their "Imprimer": the natal retrograde marks stood left of Saturn, Pluto, Mars,
// Jupiter and Uranus, at whichever corner of the glyph the ring left free, where a mark stands
// right of and below its letter. On the window's wheel and on its page each mark stands right of
// its own glyph, against it, and nearer it than any other.
TEST_F(Surimpression, TertiaryProgressionsSetEachMarkRightOfItsOwnGlyphOnTheMarksReportsCharts)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : ChartsDesMarques) {
        ChargerSurLePortable(cas, 728);
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        modales.stop();
        const TCanvas* roue = nullptr;
        RepondreFenetreModale<TFormPrTert>([&](TFormPrTert* w) {
            roue = &w->Image1->Canvas();
            w->grab();
            ++vue.document;
            QTest::mouseClick(w->BtnPrint, Qt::LeftButton);
            w->Fermer1->trigger();
        });
        QAction* commande = f->Action("Progressionstertiaires1Click");
        ASSERT_NE(commande, nullptr);
        commande->trigger();
        modales.start(20);
        Attendre();
        InstallerEspionCanvas(nullptr);
        ASSERT_NE(roue, nullptr) << cas.nom;
        // (Above the polar circle the program says which house system it used instead.)
        for (const auto& m : MessagesEnregistres())
            EXPECT_NE(m.texte.find("cercle polaire"), std::string::npos) << cas.nom << ": " << m.texte;
        EffacerMessagesEnregistres();
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        int marques = 0;
        for (const auto& [cle, s] : vue.surfaces)
            marques += int(std::count_if(s.textes.begin(), s.textes.end(), [](const Encre& e) { return e.texte == "@"; }));
        EXPECT_GT(marques, 0) << cas.nom << ": no retrograde mark seen";
        Rapporter(std::string(cas.nom) + " chart, ", "TFormPrTert", vue.MarquesHorsDeLeurCote(), rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
namespace {

// The printed "Transits mobiles" on the charts of the marks' report, printed as a user prints it
// ("Imprimer"): it glued a retrograde mark to a degree ("17°43") and set a body's mark beside the
// next body (it stood from the glyph's middle where the screen sets it from its corner, half a
// glyph farther out). On the page each mark stands right of its own glyph, against it and nearer
// it than any other, and no label touches another.
TEST_F(SurimpressionRegardee, PrintedMovingTransitsSetEachMarkBesideItsOwnGlyph)
{
    std::ostringstream rapport;
    int marques = 0;
    for (const CasTheme& cas : ChartsDesMarques) {
        ChargerSurLePortable(cas, 728);
        Regarder({"TFormTRMobile"}, [&](const std::string& classe, const Observation& vue) {
            Observation page;
            for (const auto& [cle, s] : vue.surfaces)
                if (std::get<2>(cle)) {
                    page.surfaces[cle] = s;
                    marques += int(std::count_if(s.textes.begin(), s.textes.end(), [](const Encre& e) { return e.texte == "@"; }));
                }
            std::vector<Constat> constats = page.LabelsQuiSeTouchent();
            const std::vector<Constat> cotes = page.MarquesHorsDeLeurCote();
            constats.insert(constats.end(), cotes.begin(), cotes.end());
            Rapporter(std::string(cas.nom) + " chart, ", classe, constats, rapport);
        });
    }
    EXPECT_GT(marques, 0) << "no retrograde mark printed";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
