// What the overlap tests watch with, shared by their files (each watches one kind of thing: the
// registry's sweeps, the wheels' labels, the retrograde marks, the synastry, the horary pages, the
// chart window's tables, the graphs, the pages, the check's own rules).
//
// Nothing drawn over anything: every window of the registry, opened on a birth chart, and every
// page it prints, watched on the surfaces they draw on. Two texts must not share ink, no text may
// leave its picture or the printable area of its page, and no line, box's side, arrowhead, disc,
// circle or arc may run through a text's ink (its own leader or underline, which only touch its
// edge, excepted), nor be cut in two by a text written on a box of its own over it. Where a
// fault once showed more, its tests look closer: a table's texts a point clear of their cells' rules,
// labels that touch, a retrograde mark set apart from its glyph, a circle grazing a text, a marker
// touching one, and each ring of a wheel holding its own degrees.
#pragma once

#include <gtest/gtest.h>

#include "core/Angles.h"
#include "core/Messages.h"
#include "app/AffSmpl.h"
#include "app/kstrgrid.h"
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
#include "tests/support/BureauGarde.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/app/PrincipaleEssai.h"
#include "support/ThemeEssai.h"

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
#include <QPainter>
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
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <sstream>


namespace surimpression {

namespace fs = std::filesystem;

inline const TFicheClient Natal = FicheLyon1985();
// Bodies on the angles, where the wheels write the angles' degrees and draw their axes, arrowheads
// and discs: Saturn and Neptune within 1.2° of the Ascendant (both on one cusp), Jupiter 0.2° from
// the Descendant, Venus 0.3° from the MC, the Moon 1.9° from the IC (swetest -b18.09.1989 -ut14:12
// -house4.51,45.45,P).
inline const TFicheClient SurLesAngles = {"Angles,Anne", "", "18/09/1989", "16h12m00", "Lyon",
                                   "45.45",       "4.51", "2.00.00", ""};

// A chart with the Sun on the Ascendant's edge: the Sun at 29°55 Pisces just above the Ascendant (swetest
// -b20.03.2000 -ut5:58 -house2.33,48.87,P).
inline const TFicheClient Paris2000 = {"Paris,Mars", "", "20/03/2000", "06h58m00", "Paris",
                                "48.52",      "2.20", "1.00.00", ""};

// A chart whose degrees once ran together (21/12/1990 23h10m28 UT, Paris): "Transits mobiles" and
// the printed solar return wrote two bodies' degrees side by side ("09°0712°07", "24°3324°26").
inline const TFicheClient Paris1990 = {"Paris,Decembre", "", "21/12/1990", "23h10m28", "Paris",
                                "48.52",          "2.20", "0.00.00", ""};

// The chart of the printed solar return whose degrees once ran together (15/06/1984 14h08 legal time, Paris): the return
// of 2026 at Paris, printed, ran two bodies' degrees together ("15°2206°32").
inline const TFicheClient Paris1984 = {"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris",
                                "48.51",        "2.21", "2.00.00", ""};

// The synastry page's first chart (01/01/1980 13h00 legal time, Marseille), compared
// with Paris1984: that chart's retrograde Mars, Saturn and Pluto wrote their marks on or against
// their degrees on the printed page ("℞29°").
inline const TFicheClient Marseille1980 = {"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille",
                                    "43.18",       "5.23", "1.00.00", ""};

// The charts that crowd the wheels' marks, on the laptop's screen: Lyon 03/03/1972 07h45, Québec
// 21/11/1995 22h10, Santiago du Chili 09/08/1988 05h20, La Réunion, and Tromsø (69°39′ N), where
// the houses' cusps crowd about the axes.
inline const TFicheClient Lyon1972 = {"Lyon,Mars", "", "03/03/1972", "07h45m00", "Lyon", "45.45", "4.51", "1.00.00", ""};
inline const TFicheClient Quebec1995 = {"Quebec,Novembre", "", "21/11/1995", "22h10m00", "Quebec", "46.49", "-71.13", "-5.00.00", ""};
inline const TFicheClient Santiago1988 = {"Santiago,Aout", "", "09/08/1988", "05h20m00", "Santiago", "-33.27", "-70.40", "-4.00.00", ""};
inline const TFicheClient Reunion1990 = {"Reunion,Mai", "", "12/05/1990", "15h30m00", "Saint-Denis", "-20.52", "55.27", "4.00.00", ""};
inline const TFicheClient Tromso1990 = {"Tromso,Janvier", "", "15/01/1990", "10h00m00", "Tromso", "69.39", "18.57", "1.00.00", ""};
// Five bodies within 7° (Paris, 05/02/1962 13h00 legal time): the Sun 16°12, Mercury 16°20, Venus
// 18°23, Jupiter 18°43 and the Moon 23°09 of Aquarius, Mars and Saturn a few degrees before them
// (swetest -b05.02.1962 -ut12:00): each label's own glyph has four neighbours within its reach.
inline const TFicheClient Stellium1962 = {"Stellium,Fevrier", "", "05/02/1962", "13h00m00", "Paris", "48.52", "2.20", "1.00.00", ""};

// The charts every window is opened on: the reference chart, the chart with bodies on the angles,
// and the same with the wide house ring of "Grandes maisons".
struct CasTheme {
    const char* nom;
    const TFicheClient* fiche;
    bool grandesMaisons;
};
inline const CasTheme CasThemes[] = {
    {"reference", &Natal, false},
    {"angles", &SurLesAngles, false},
    {"angles, Grandes maisons", &SurLesAngles, true},
};
inline const CasTheme ChartsDesMarques[] = {{"Lyon 1972", &Lyon1972, false},       {"Quebec 1995", &Quebec1995, false},
                                            {"Santiago 1988", &Santiago1988, false}, {"La Reunion 1990", &Reunion1990, false},
                                            {"Tromso 1990", &Tromso1990, false}};

// Texts a window is meant to draw over one another: the text, and why.
struct Exception {
    const char* texte;
    const char* raison;
};
inline const Exception Exceptions[] = {
    // The cosmogram's dial carries its two origins, 0° and 90°, at the same top point.
    {"0", "the cosmogram's dial starts 0° and 90° at its top"},
    {"90", "the cosmogram's dial starts 0° and 90° at its top"},
    // The Boehrer diagram marks each body with a cross centred on its place: bodies a degree
    // apart share their crosses (their letters are kept apart).
    {"+", "the Boehrer diagram's crosses stand on the bodies' places"},
};

inline bool Excepte(const QString& a, const QString& b)
{
    bool ea = false, eb = false;
    for (const Exception& e : Exceptions) {
        ea = ea || a == QString::fromUtf8(e.texte);
        eb = eb || b == QString::fromUtf8(e.texte);
    }
    return ea && eb;
}

// Texts a window is meant to draw on a stroke: the text, and why.
inline const Exception ExceptionsTraits[] = {
    {"+", "the Boehrer diagram's crosses stand on the bodies' places, on its lines"},
    // A dashed aspect line carries its marks in its own gaps.
    {">", "an aspect line's marks stand in the gaps of its dashes"},
    {"s", "an aspect line's marks stand in the gaps of its dashes"},
};

inline bool ExcepteTrait(const QString& texte)
{
    for (const Exception& e : ExceptionsTraits)
        if (texte == QString::fromUtf8(e.texte)) return true;
    return false;
}

// Windows whose texts may blank a line on a halo (a text written with bsHalo, hugging its letters):
// the window, and why. Anywhere else a halo is a text over a line like any other; here too a halo
// may not stand over another text nor out of its frame.
inline const Exception HalosAdmis[] = {
    {"TFormCartog", "a town's name none of whose places around its dot is clear of the coasts and borders "
                    "keeps its own on a halo: a map without its towns' names is no map"},
    {"TFormRelocPlani", "a town's name none of whose places around its dot is clear of the coasts and borders "
                        "keeps its own on a halo: a map without its towns' names is no map"},
};

// Window captions that carry a doubled blank of their own: the caption, and why.
inline const Exception TitresEcritsAinsi[] = {
    {"Transits en  déclinaisons", "the declination transit windows' captions as they were always written"},
};

inline bool TitreEcritAinsi(const QString& titre)
{
    for (const Exception& e : TitresEcritsAinsi)
        if (titre.startsWith(QString::fromUtf8(e.texte))) return true;
    return false;
}

inline std::string Arrondir(const QRectF& r)
{
    const QRect a = r.toAlignedRect();
    std::ostringstream o;
    o << a.x() << "," << a.y() << " " << a.width() << "x" << a.height();
    return o.str();
}

// The ink of a text about the point it is written from (its top-left, the baseline its ascent
// lower, as the surfaces write), found as a reader finds it: the text painted alone in its font on a blank
// picture, the box of the pixels it darkened (a faint fringe of smoothing left out). Measured apart
// from the font metrics the program places its labels by, so that a fault there moves the labels
// without moving the check's boxes with them. An underline or a strike-through is no letter's ink.
// Kept by font and text: the wheels write the same few texts again and again.
inline QRect EncrePeinte(QFont police, const QString& texte)
{
    police.setUnderline(false);
    police.setStrikeOut(false);
    static std::map<std::pair<QString, QString>, QRect> connues;
    const auto cle = std::make_pair(police.key(), texte);
    if (const auto k = connues.find(cle); k != connues.end()) return k->second;
    const QFontMetrics m(police);
    const int marge = m.height() + 2;
    QImage image(std::max(1, m.horizontalAdvance(texte)) + 2 * marge, m.height() + 2 * marge,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(police);
        p.setPen(Qt::black);
        p.drawText(QPoint(marge, marge + m.ascent()), texte);
    }
    // Only the box's sides count: the first and last rows inked are sought from the top and the
    // bottom, and each row between them read from both ends inwards up to the ink already found
    // (a printed page's text, at its printer's resolution, paints a picture of some hundred
    // thousand pixels, and every text new to the sweep is painted so).
    const int largeur = image.width(), hauteur = image.height();
    const auto ligne = [&image](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    const auto encree = [](QRgb p) { return qAlpha(p) >= 64; };
    const auto ligneEncree = [&](int y) { return std::any_of(ligne(y), ligne(y) + largeur, encree); };
    int haut = 0, bas = hauteur - 1, gauche = largeur, droite = -1;
    while (haut < hauteur && !ligneEncree(haut)) ++haut;
    while (bas > haut && !ligneEncree(bas)) --bas;
    for (int y = haut; y <= bas && haut < hauteur; ++y) {
        const QRgb* l = ligne(y);
        for (int x = 0; x < gauche; ++x)
            if (encree(l[x])) {
                gauche = x;
                break;
            }
        for (int x = largeur - 1; x > droite; --x)
            if (encree(l[x])) {
                droite = x;
                break;
            }
    }
    const QRect encre = droite < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas)).translated(-marge, -marge);
    return connues[cle] = encre;
}

// A text as it lies on its surface: the ink's box.
struct Encre {
    QString texte;
    QRect boite;
    int ordre = 0;         // when it was drawn on its surface
    bool opaque = false;   // written on a box of the brush colour: what was drawn before is hidden
    bool halo = false;     // written on a halo of the brush colour hugging its letters
    QString police;        // the font's name
    int blanc = 0;         // a blank's width in its font
    TFontStyles style = 0; // the font's style (bold, italic...)
    int taille = 0;        // the font's size, in points
};

// The text fonts the program writes with (their letters are letters, where the symbol fonts'
// "a" … "l" are the signs' glyphs).
inline bool PoliceDeTexte(const QString& nom)
{
    for (const char* t : {"Arial", "Courier New", "Times New Roman", "MS Sans Serif", "Liberation"})
        if (nom.startsWith(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return false;
}

// A wheel's degree label ("24°33", "09°"): two of them side by side read as one.
inline bool DegreDeRoue(const QString& t)
{
    static const QRegularExpression degre(QStringLiteral("^\\d{1,3}°(\\d\\d)?$"));
    return degre.match(t).hasMatch();
}

// A house numeral ("IX"): against a degree label it reads as one with it ("IX23°").
inline bool NumeralDeRoue(const QString& t)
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
inline std::vector<QPointF> ArcEchantillonne(const TRect& b, QPoint p1, QPoint p2, bool tour)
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
inline bool TraitDe(const TTrace& t, Trait& r)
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

// The part of the segment inside the box (its edges included), as the fractions of the segment
// where it enters and leaves; false when it misses the box. Found by walking the segment an eighth
// of a pixel at a time over the stretch within the box's reach, as a reader's eye runs along it:
// measured apart from the clipping arithmetic the program places its labels with, so that a fault
// there moves the labels without blinding the check.
inline bool FractionsDans(const QLineF& l, const QRectF& g, double& t0, double& t1)
{
    const auto dedans = [&g](QPointF p) {
        return p.x() >= g.left() && p.x() <= g.right() && p.y() >= g.top() && p.y() <= g.bottom();
    };
    const double longueur = l.length();
    if (longueur < 1e-9) {
        t0 = 0;
        t1 = 1;
        return dedans(l.p1());
    }
    const QPointF u = (l.p2() - l.p1()) / longueur, c = g.center() - l.p1();
    const double portee = std::hypot(g.width(), g.height()) / 2 + 1;
    // Farther from the line than the box's half diagonal, the box is missed.
    if (std::abs(c.x() * u.y() - c.y() * u.x()) > portee) return false;
    const double milieu = QPointF::dotProduct(c, u);
    const double debut = std::max(0.0, milieu - portee), fin = std::min(longueur, milieu + portee);
    if (debut > fin) return false;
    const int n = std::max(1, static_cast<int>(std::ceil((fin - debut) * 8)));
    bool vu = false;
    for (int k = 0; k <= n; ++k) {
        const double a = k == n ? fin : debut + (fin - debut) * k / n;
        if (!dedans(l.p1() + a * u)) continue;
        if (!vu) t0 = a / longueur;
        t1 = a / longueur;
        vu = true;
    }
    return vu;
}

// How long a segment, widened by its half width, runs inside a box (its centre line walked through
// the box grown by the half width).
inline double LongueurDans(const QLineF& l, const QRectF& b, double demi)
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
inline std::vector<Constat> Retenus(const std::string& classe, std::vector<Constat> c)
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
    // Whether a line of a text font whose fields are set apart by runs of blanks (values written
    // in the gaps) is read field by field, each field a text of its own.
    bool parChamps = false;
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
        const QFont police = c.PoliceQt();
        const QFontMetrics m(police);
        QRect encre = EncrePeinte(police, t.Texte);
        if (encre.isEmpty()) return;
        encre.translate(t.Points[0]);
        const int blanc = m.horizontalAdvance(QLatin1Char(' '));
        if (parChamps && t.Texte.contains(QStringLiteral("  ")) && PoliceDeTexte(t.Font.Name)) {
            static const QRegularExpression champ(QStringLiteral("\\S+(?: \\S+)*"));
            for (auto i = champ.globalMatch(t.Texte); i.hasNext();) {
                const QRegularExpressionMatch k = i.next();
                QRect b = EncrePeinte(police, k.captured());
                b.translate(t.Points[0].x() + m.horizontalAdvance(t.Texte.left(k.capturedStart())), t.Points[0].y());
                RetenirEncre(s, t, k.captured(), b, blanc);
            }
            return;
        }
        RetenirEncre(s, t, t.Texte, encre, blanc);
    }

    // A text drawn again where it already is (a picture repainted) is one text, now over what was
    // drawn before it.
    static void RetenirEncre(Surface& s, const TTrace& t, const QString& texte, const QRect& encre, int blanc)
    {
        for (Encre& e : s.textes)
            if (e.texte == texte && e.boite == encre) {
                e.ordre = s.ordre;
                e.opaque = t.Brush.Style != bsClear;
                e.halo = t.Brush.Style == bsHalo;
                e.police = t.Font.Name;
                e.style = t.Font.Style;
                e.taille = t.Font.Size;
                return;
            }
        // A picture not yet given its size is drawn again once it has one.
        const bool dimensionnee = s.cadre.width() >= 50 && s.cadre.height() >= 50;
        if (dimensionnee && !s.cadre.contains(encre)) {
            std::ostringstream o;
            o << "\"" << texte.toStdString() << "\" at " << encre.x() << "," << encre.y()
              << " outside " << s.cadre.width() << "x" << s.cadre.height();
            s.hors.push_back(o.str());
        }
        s.textes.push_back({texte, encre, s.ordre, t.Brush.Style != bsClear, t.Brush.Style == bsHalo, t.Font.Name, blanc,
                            t.Font.Style, t.Font.Size});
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
inline bool PeintDessus(const QWidget* dessus, const QWidget* dessous)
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
inline bool Couvrante(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w)) return false;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->autoFillBackground();
    if (w->autoFillBackground()) return true;
    for (const QObject* o : w->children())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible()) return false;
    return w->metaObject() != &QWidget::staticMetaObject;
}

// The part of `w` in view (its own coordinates), through every ancestor's clip up to its window:
// a tiled frame, a scroll area's viewport. Read from the widgets' geometry, not from what the
// program believes it shows.
inline QRect PartieEnVue(const QWidget& w)
{
    QRect enVue = w.rect();
    for (const QWidget* a = w.parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget())
        enVue &= QRect(w.mapFrom(a, QPoint(0, 0)), a->size());
    return enVue;
}

// The texts of a window's pictures that its own widgets, shown over the picture, hide: a text in
// the part of the picture in view (the rest is reached by scrolling), under a widget painted
// after the picture.
inline std::vector<std::string> TextesSousControles(const QWidget& fenetre, const Observation& vue)
{
    std::vector<std::string> constats;
    std::vector<const QWidget*> vus;
    for (const QWidget* w : fenetre.findChildren<QWidget*>())
        if (w->isVisible() && !w->isWindow() && w->window() == fenetre.window() && Couvrante(w)) vus.push_back(w);
    for (TImage* image : fenetre.findChildren<TImage*>()) {
        if (!image->isVisible()) continue;
        auto s = vue.surfaces.find(std::make_tuple(static_cast<const TCanvas*>(&image->Canvas()), 0, 0));
        if (s == vue.surfaces.end()) continue;
        const QWidget* haut = image->window();
        const QRect enVue = PartieEnVue(*image);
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
inline std::vector<std::string> MemosCoupes(const QWidget& fenetre)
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
inline bool Imprime(const QAbstractButton* b)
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
inline std::vector<QPointer<QAbstractButton>> BoutonsDeLaFenetre(QWidget& fenetre)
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
    TBureauGarde bureauDeDepart;  // the desktop given back after the test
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
        FixerHorloge(QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone(0)));
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            CreerFenetreEnregistree("TFormAffSmpl", f ? f->ZoneMdi() : nullptr);
        });
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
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
        GrandesMaisons = false;
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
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
        BouclerEssai();
    }

    // The chart of `cas` on the laptop's screen (1366 x 768), the work area `hauteurZone` high.
    void ChargerSurLePortable(const CasTheme& cas, int hauteurZone)
    {
        Charger(cas);
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, hauteurZone));
        f->resize(1366, 768);
    }

    // The screen `ecran`, its work area less a task bar 40 pixels high, the main window over it.
    void Ecran(QSize ecran)
    {
        ForcerEcranBureau(QRect(QPoint(0, 0), ecran));
        ForcerZoneBureau(QRect(0, 0, ecran.width(), ecran.height() - 40));
        f->resize(ecran);
    }

    // Each chart of `cas` loaded, then each screen of `ecrans` taken in turn: `regard` watches
    // there, told the chart and the screen. "Grandes maisons" is left off.
    void SurChaqueEcran(const std::vector<CasTheme>& cas, const std::vector<QSize>& ecrans,
                        const std::function<void(const CasTheme&, QSize)>& regard)
    {
        for (const CasTheme& theme : cas) {
            Charger(theme);
            for (const QSize ecran : ecrans) {
                Ecran(ecran);
                regard(theme, ecran);
            }
        }
        GrandesMaisons = false;
    }

    // The three charts of the sweep on the laptop's and on the common desktop's screen.
    void SurChaqueEcran(const std::function<void(const CasTheme&, QSize)>& regard)
    {
        SurChaqueEcran({std::begin(CasThemes), std::end(CasThemes)}, {QSize(1366, 768), QSize(1920, 1080)}, regard);
    }

    // How a finding's chart and screen are written before it: "reference chart, 1366x768 ".
    static std::string ChartEtEcran(const CasTheme& cas, QSize ecran)
    {
        return std::string(cas.nom) + " chart, " + std::to_string(ecran.width()) + "x" + std::to_string(ecran.height()) + " ";
    }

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

    // The tertiary progressions opened as a user opens them (the chart window's "Progressions
    // tertiaires", a window that runs modally), worked inside their loop: their wheel drawn,
    // printed from their "Imprimer", then closed from their menu. What they drew lands in `vue`,
    // less the chart window they were opened from; their wheel's surface is returned (none when
    // they did not open).
    const TCanvas* ObserverProgressionsTertiaires(Observation& vue)
    {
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
        if (QAction* commande = f->Action("Progressionstertiaires1Click")) commande->trigger();
        modales.start(20);
        BouclerEssai();
        InstallerEspionCanvas(nullptr);
        if (roue)
            std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        return roue;
    }

    // What a user does in a window to make it draw: its button pressed, and what it computes
    // waited for.
    static std::function<void(QWidget&)> Presser(const char* bouton)
    {
        return [bouton](QWidget& w) {
            for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
                if (b->text().trimmed() == QString::fromUtf8(bouton) && b->isVisible() && b->isEnabled()) {
                    b->click();
                    BouclerEssai();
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
            BouclerEssai();
        }
        f->Action("Cascade1Click")->trigger();
        BouclerEssai();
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
        BouclerEssai();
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
                BouclerEssai();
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
            BouclerEssai();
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

inline void Surimpression::MomentHorlogeDeVie(QWidget& w)
{
    QLineEdit* date = nullptr;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (!e->inputMask().isEmpty()) date = e;
    ASSERT_NE(date, nullptr);
    TaperChamp(date, QStringLiteral("01092026"));
    Presser("Calcul")(w);
}

inline std::vector<Surimpression::FenetreTravaillee> Surimpression::FenetresMarquees()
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
inline void Rapporter(const std::string& ou, const std::string& nom, const std::vector<Constat>& c,
               std::ostringstream& rapport)
{
    if (c.empty()) return;
    rapport << ou << nom << " (" << c.size() << " findings):\n";
    for (const Constat& l : c) rapport << "  " << l.texte << "\n";
}

// The program as a user has it on a laptop: its main window 1366 x 768 above a task bar, the chart
// windows in its frame, one fixed day (16 December 2026 at noon) for the windows that open on
// "now", and the pictures looked at kept in the folder the variable `variableImages` names.
class BureauPortableEssai : public ::testing::Test {
protected:
    BureauPortableEssai(std::string prefixe, const char* variableImages)
        : prefixe_(std::move(prefixe)), variableImages_(variableImages)
    {
    }
    void SetUp() override
    {
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, 728));
        FixerHorloge(QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone(0)));
        ASSERT_TRUE(OuvrirPrincipaleBureau(prefixe_, f, dossier, avant, depart));
        f->show();
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        FermerPrincipaleBureau(f, dossier, avant, depart);
        InstallerHorloge(nullptr);
    }

    // The chart of `fiche` alone in the frame, active, as a user opens it before a command.
    TFormAffSmpl* Natal(const TFicheClient& fiche)
    {
        return qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, fiche, true, depart));
    }

    // The picture kept under `nom` when the variable names a folder.
    void GarderImage(const QImage& image, const std::string& nom) const
    {
        const QByteArray d = qgetenv(variableImages_);
        if (!d.isEmpty()) image.save(QString::fromUtf8(d) + "/" + QString::fromStdString(nom) + ".png");
    }
    void Garder(QWidget& w, const std::string& nom) const { GarderImage(w.grab().toImage(), nom); }

    // What the program draws while `geste` runs, each line of fields set apart by blanks read
    // field by field; the pages printed meanwhile each a document of `vue` of its own.
    static void Regarder(Observation& vue, const std::function<void()>& geste)
    {
        vue.parChamps = true;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        geste();
        InstallerEspionCanvas(nullptr);
    }
    static Observation RegarderGeste(const std::function<void()>& geste)
    {
        Observation vue;
        Regarder(vue, geste);
        return vue;
    }

    // The solar return alone on the active chart, as a user asks it: "Révolution Solaire", the
    // year 2026 typed, "OK", then the return's "RS Seule", what it draws seen in `vue`. The chart
    // window it opens, its picture kept under "rs-seule-" and `nom`; nullptr, the failure told,
    // when no return alone opened.
    TFormAffSmpl* OuvrirRetourSeul(Observation& vue, const std::string& nom)
    {
        const TOuvertureParCommande rs = OuvrirParCommande<TFormDataRS>(*f, "RevolutionSolaireClick", [](TFormDataRS* d) {
            d->MaskEdit1->selectAll();
            QTest::keyClicks(d->MaskEdit1, "2026");
        });
        auto* retour = rs.Fenetre<TFormRS>();
        if (!retour) {
            ADD_FAILURE() << "no solar return window";
            return nullptr;
        }
        Regarder(vue, [&] {
            retour->RSSeule1->trigger();
            TournerBoucleEssai();
        });
        TFormAffSmpl* seule = DerniereFenetreTheme(f->ZoneMdi());
        if (!seule || TypeTheme != "RS") {
            ADD_FAILURE() << "no chart window of the return alone";
            return nullptr;
        }
        Garder(*seule, "rs-seule-" + nom);
        return seule;
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    TBureauGarde bureauDeDepart;  // the desktop given back after the test

private:
    std::string prefixe_;
    const char* variableImages_;
};

}  // namespace surimpression
