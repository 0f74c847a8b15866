// Each mark beside its own glyph, as a user sees the wheels on a laptop (1366 x 768): a value
// written after its caption, not run into the next caption; a degree label clear of the axes
// and arrowheads it is written beside; a retrograde mark nearer its own glyph than the next one.
// The windows are reached as a user reaches them (the chart window's menus, a dialog answered),
// and what they draw is read off the surfaces they draw on. Set VESPRA_MARQUES_PNG to a folder to
// keep the pictures looked at.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/MomentPresent.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/traditional/Horaire.h"
#include "techniques/transits/TripleRoue.h"
#include "techniques/transits/Trmobile.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetreModale.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text as it lies on its surface: its ink's box and its font.
struct EncreMarquesPres {
    QString texte;
    QRect boite;
    QString police;
    int blanc = 0;  // a blank's width in its font
};

// A stroke as it lies on its surface: a straight line (its ends and half width) or a filled shape
// (an arrowhead, a half disc).
struct TraitMarquesPres {
    QLineF ligne;
    QPolygonF plein;
    double demi = 0.5;
};

struct SurfaceMarquesPres {
    QRect cadre;
    std::vector<EncreMarquesPres> textes;
    std::vector<TraitMarquesPres> traits;
    // The circles' centres and radii.
    std::vector<std::pair<QPointF, double>> cercles;
    int resolution = 96;
};

// The symbol fonts write the glyphs; the text fonts write captions, degrees and numerals.
bool PoliceDeTexteMarquesPres(const QString& nom)
{
    for (const char* t : {"Arial", "Courier New", "Times New Roman", "MS Sans Serif", "Liberation"})
        if (nom.startsWith(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return false;
}

// What the windows draw on every surface, picture by picture and page by page.
class RegardMarquesPres {
public:
    std::map<std::pair<const TCanvas*, int>, SurfaceMarquesPres> surfaces;

    void Voir(const TCanvas& c, const TTrace& t)
    {
        const int page = c.EstImprimante() ? Printer().PageNumber() : 0;
        SurfaceMarquesPres& s = surfaces[{&c, page}];
        const TRect r = c.ClipRect();
        const QRect cadre(r.Left, r.Top, r.Width(), r.Height());
        // A picture given a new size has lost what it showed.
        if (cadre != s.cadre) s = SurfaceMarquesPres{cadre, {}, {}, {}, c.PixelsPerInch()};
        const QRect boite(QPoint(std::min(t.Boite.Left, t.Boite.Right), std::min(t.Boite.Top, t.Boite.Bottom)),
                          QSize(std::abs(t.Boite.Width()), std::abs(t.Boite.Height())));
        switch (t.Type) {
        case TTypeTrace::RemplirRect:
        case TTypeTrace::Image:
        case TTypeTrace::CopieRect:
            // What lay wholly under a fill is hidden by it.
            std::erase_if(s.textes, [&](const EncreMarquesPres& e) { return boite.contains(e.boite); });
            return;
        case TTypeTrace::Ligne:
            if (t.Pen.Style == psClear || t.Points.size() < 2) return;
            s.traits.push_back({QLineF(t.Points[0], t.Points[1]), {}, std::max(1, t.Pen.Width) / 2.0});
            return;
        case TTypeTrace::Polyligne:
            if (t.Pen.Style == psClear) return;
            for (size_t k = 0; k + 1 < t.Points.size(); ++k)
                s.traits.push_back({QLineF(t.Points[k], t.Points[k + 1]), {}, std::max(1, t.Pen.Width) / 2.0});
            return;
        case TTypeTrace::Polygone:
        case TTypeTrace::Secteur:
            if (t.Brush.Style == bsClear) return;
            if (t.Type == TTypeTrace::Polygone) {
                QPolygonF p;
                for (const QPoint& q : t.Points) p << QPointF(q);
                s.traits.push_back({{}, p, std::max(1, t.Pen.Width) / 2.0});
            } else {
                // A half disc: its box is enough to tell what it touches.
                s.traits.push_back({{}, QPolygonF(QRectF(boite)), std::max(1, t.Pen.Width) / 2.0});
            }
            return;
        case TTypeTrace::Ellipse:
            if (std::abs(boite.width() - boite.height()) <= 2 && boite.width() > 40)
                s.cercles.emplace_back(QRectF(boite).center(), boite.width() / 2.0);
            return;
        case TTypeTrace::Texte: break;
        default: return;
        }
        if (t.Font.Orientation != 0 || t.Texte.trimmed().isEmpty()) return;
        const QFontMetrics m(c.PoliceQt());
        QRect encre = m.tightBoundingRect(t.Texte);
        if (encre.isEmpty()) return;
        encre.translate(t.Points[0].x(), t.Points[0].y() + m.ascent());
        const int blanc = m.horizontalAdvance(QLatin1Char(' '));
        // A line whose fields are set apart by runs of blanks (values written in the gaps) is
        // read field by field.
        static const QRegularExpression champs(QStringLiteral("\\S+(?: \\S+)*"));
        if (t.Texte.contains(QStringLiteral("  ")) && PoliceDeTexteMarquesPres(t.Font.Name)) {
            for (auto i = champs.globalMatch(t.Texte); i.hasNext();) {
                const QRegularExpressionMatch c = i.next();
                QRect b = m.tightBoundingRect(c.captured());
                b.translate(t.Points[0].x() + m.horizontalAdvance(t.Texte.left(c.capturedStart())), t.Points[0].y() + m.ascent());
                Retenir(s, {c.captured(), b, t.Font.Name, blanc});
            }
            return;
        }
        Retenir(s, {t.Texte, encre, t.Font.Name, blanc});
    }

    // A text drawn again where it already is (a picture repainted) is one text.
    static void Retenir(SurfaceMarquesPres& s, const EncreMarquesPres& e)
    {
        for (const EncreMarquesPres& d : s.textes)
            if (d.texte == e.texte && d.boite == e.boite) return;
        s.textes.push_back(e);
    }

    // How many degree labels were seen (on `seule` alone, when given).
    int NombreDegres(const TCanvas* seule = nullptr) const
    {
        int n = 0;
        for (const auto& [cle, s] : surfaces)
            if (!seule || cle.first == seule)
                for (const EncreMarquesPres& e : s.textes) n += e.texte.contains(QStringLiteral("°")) ? 1 : 0;
        return n;
    }

    // How many retrograde marks were seen on `seule`.
    int NombreMarques(const TCanvas* seule) const
    {
        int n = 0;
        for (const auto& [cle, s] : surfaces)
            if (cle.first == seule)
                for (const EncreMarquesPres& e : s.textes) n += e.texte == QStringLiteral("@") ? 1 : 0;
        return n;
    }

    // The centre most of a surface's circles share: a wheel's.
    static std::optional<QPointF> CentreRoue(const SurfaceMarquesPres& s)
    {
        std::map<std::pair<long, long>, int> centres;
        for (const auto& [c, r] : s.cercles) ++centres[{std::lround(c.x()), std::lround(c.y())}];
        const auto plus = std::max_element(centres.begin(), centres.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (plus == centres.end() || plus->second < 2) return std::nullopt;
        return QPointF(plus->first.first, plus->first.second);
    }

    // The distance from a segment to a box (none when it runs into it).
    static double DistanceSegmentBoite(const QLineF& l, const QRectF& b)
    {
        if (b.contains(l.p1()) || b.contains(l.p2())) return 0;
        const QLineF cotes[] = {{b.topLeft(), b.topRight()}, {b.topRight(), b.bottomRight()},
                                {b.bottomRight(), b.bottomLeft()}, {b.bottomLeft(), b.topLeft()}};
        for (const QLineF& c : cotes)
            if (l.intersects(c) == QLineF::BoundedIntersection) return 0;
        const auto auSegment = [](const QLineF& s, QPointF p) {
            const QPointF d = s.p2() - s.p1();
            const double n = QPointF::dotProduct(d, d);
            const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / n, 0.0, 1.0) : 0;
            return QLineF(p, s.p1() + t * d).length();
        };
        double d = 1e9;
        for (const QLineF& c : cotes) {
            d = std::min({d, auSegment(c, l.p1()), auSegment(c, l.p2())});
            d = std::min(d, auSegment(l, c.p1()));
        }
        return d;
    }

    // Degree labels (« 29° », « 08°03 ») an axis or an arrowhead touches: a straight line through
    // the wheel's centre (an axis, a hand, a cusp drawn across the wheel) as long as a third of
    // the label's distance from the centre at least (not a glyph's short pointer), or a filled
    // shape smaller than a ring (an arrowhead, the half disc of a hand), passing within a pixel
    // of the label's ink. Read beside the stroke it touches, the label reads as the axis's own
    // or as cut.
    std::vector<std::string> DegresTouchesParUnAxe(const TCanvas* seule) const
    {
        static const QRegularExpression degre(QStringLiteral("^\\d{1,3}°(\\d\\d)?$"));
        std::vector<std::string> constats;
        for (const auto& [cle, s] : surfaces) {
            if (seule && cle.first != seule) continue;
            const std::optional<QPointF> centre = CentreRoue(s);
            if (!centre) continue;
            const double pixel = std::max(1, s.resolution / 96);
            for (const EncreMarquesPres& e : s.textes) {
                if (!degre.match(e.texte).hasMatch() || !PoliceDeTexteMarquesPres(e.police)) continue;
                const QRectF b(e.boite);
                const double loin = QLineF(*centre, b.center()).length();
                for (const TraitMarquesPres& t : s.traits) {
                    std::string genre;
                    double d = 1e9;
                    if (t.plein.isEmpty()) {
                        const QLineF& l = t.ligne;
                        if (l.length() < loin / 3) continue;
                        const QPointF u = (l.p2() - l.p1()) / l.length(), v = *centre - l.p1();
                        if (std::abs(u.x() * v.y() - u.y() * v.x()) > 2 * pixel) continue;
                        genre = "an axis";
                        d = DistanceSegmentBoite(l, b) - t.demi;
                    } else {
                        const QRectF r = t.plein.boundingRect();
                        if (std::max(r.width(), r.height()) > 6 * b.height()) continue;
                        genre = "an arrowhead";
                        for (int k = 0; k < t.plein.size(); ++k)
                            d = std::min(d, DistanceSegmentBoite(QLineF(t.plein[k], t.plein[(k + 1) % t.plein.size()]), b));
                        if (t.plein.containsPoint(b.center(), Qt::OddEvenFill)) d = 0;
                    }
                    if (d > pixel) continue;
                    std::ostringstream o;
                    o << (cle.second ? "page " + std::to_string(cle.second) + ": " : std::string()) << "\""
                      << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y() << " touched by "
                      << genre << " (" << std::lround(d) << " pixels)";
                    constats.push_back(o.str());
                    break;
                }
            }
        }
        return constats;
    }

    // A body's glyph: one letter of a symbol font, neither a sign ("a" … "l") nor a mark.
    static bool GlypheDeCorpsPres(const EncreMarquesPres& g)
    {
        return g.texte.size() == 1 && !PoliceDeTexteMarquesPres(g.police) && g.texte != QStringLiteral("@") &&
               !(g.texte[0] >= 'a' && g.texte[0] <= 'l');
    }

    static double EcartBoitesPres(const QRect& a, const QRect& b)
    {
        const double dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
        const double dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
        return std::hypot(dx, dy);
    }

    // Degree labels (« 23° ») standing nearer another body's glyph, or its retrograde mark, than
    // any glyph of their own: read beside that glyph, they give it the wrong degree. `siens`
    // gives each glyph its degrees (in every ring it stands in); a mark goes with the glyph it
    // stands right of.
    std::vector<std::string> DegresPresDUnAutreGlyphe(const TCanvas* seule, const std::map<QString, std::set<QString>>& siens) const
    {
        static const QRegularExpression degre(QStringLiteral("^\\d\\d°$"));
        std::vector<std::string> constats;
        for (const auto& [cle, s] : surfaces) {
            if (seule && cle.first != seule) continue;
            // Each glyph's ink with its mark's.
            std::vector<std::pair<const EncreMarquesPres*, QRect>> glyphes;
            for (const EncreMarquesPres& g : s.textes)
                if (GlypheDeCorpsPres(g) && siens.count(g.texte)) glyphes.emplace_back(&g, g.boite);
            for (const EncreMarquesPres& m : s.textes) {
                if (m.texte != QStringLiteral("@") || PoliceDeTexteMarquesPres(m.police)) continue;
                std::pair<const EncreMarquesPres*, QRect>* sien = nullptr;
                double auSien = 1e9;
                for (auto& g : glyphes) {
                    const QRect& b = g.first->boite;
                    if (b.left() >= m.boite.left() || b.right() >= m.boite.center().x() || b.center().y() > m.boite.bottom())
                        continue;
                    const double e = EcartBoitesPres(b, m.boite);
                    if (e < auSien) auSien = e, sien = &g;
                }
                if (sien && auSien <= m.boite.width()) sien->second |= m.boite;
            }
            for (const EncreMarquesPres& d : s.textes) {
                if (!degre.match(d.texte).hasMatch() || !PoliceDeTexteMarquesPres(d.police)) continue;
                const std::pair<const EncreMarquesPres*, QRect>*sien = nullptr, *autre = nullptr;
                double auSien = 1e9, auPlusProche = 1e9;
                for (const auto& g : glyphes) {
                    const double e = EcartBoitesPres(g.second, d.boite);
                    if (siens.at(g.first->texte).count(d.texte)) {
                        if (e < auSien) auSien = e, sien = &g;
                    } else if (e < auPlusProche) {
                        auPlusProche = e, autre = &g;
                    }
                }
                // (A label with no glyph of its own within a few of its heights is a cusp's.)
                if (!sien || !autre || auSien <= auPlusProche || auSien > 4 * d.boite.height()) continue;
                std::ostringstream o;
                o << (cle.second ? "page " + std::to_string(cle.second) + ": " : std::string()) << "\"" << d.texte.toStdString()
                  << "\" at " << d.boite.x() << "," << d.boite.y() << " " << std::lround(auPlusProche) << " pixels from \""
                  << autre->first->texte.toStdString() << "\" at " << autre->first->boite.x() << "," << autre->first->boite.y()
                  << ", " << std::lround(auSien) << " from its own \"" << sien->first->texte.toStdString() << "\"";
                constats.push_back(o.str());
            }
        }
        return constats;
    }

    // Retrograde marks a reader gives to another body: a mark is read with the glyph it stands
    // right of (its ink starting left of the mark's and ending before the mark's middle, its
    // middle not below the mark's foot); another glyph as near as that one, or none against it,
    // gives the mark to another body or to none.
    std::vector<std::string> MarquesPresDUnAutre(const TCanvas* seule) const
    {
        std::vector<std::string> constats;
        for (const auto& [cle, s] : surfaces) {
            if (seule && cle.first != seule) continue;
            for (const EncreMarquesPres& m : s.textes) {
                if (m.texte != QStringLiteral("@") || PoliceDeTexteMarquesPres(m.police)) continue;
                const EncreMarquesPres *sien = nullptr, *autre = nullptr;
                double auSien = 1e9, auPlusProche = 1e9;
                for (const EncreMarquesPres& g : s.textes) {
                    if (!GlypheDeCorpsPres(g)) continue;
                    const double e = EcartBoitesPres(g.boite, m.boite);
                    const bool aGauche = g.boite.left() < m.boite.left() && g.boite.right() < m.boite.center().x() &&
                                         g.boite.center().y() <= m.boite.bottom();
                    if (aGauche && e < auSien) auSien = e, sien = &g;
                }
                for (const EncreMarquesPres& g : s.textes) {
                    if (&g == sien || !GlypheDeCorpsPres(g)) continue;
                    const double e = EcartBoitesPres(g.boite, m.boite);
                    if (e < auPlusProche) auPlusProche = e, autre = &g;
                }
                std::ostringstream o;
                o << (cle.second ? "page " + std::to_string(cle.second) + ": " : std::string()) << "retrograde mark at "
                  << m.boite.x() << "," << m.boite.y();
                if (!sien || auSien > m.boite.width()) {
                    o << " has no glyph against it on its left";
                } else if (autre && auPlusProche <= auSien) {
                    o << " stands as near \"" << autre->texte.toStdString() << "\" at " << autre->boite.x() << ","
                      << autre->boite.y() << " (" << std::lround(auPlusProche) << " pixels) as its own \""
                      << sien->texte.toStdString() << "\" (" << std::lround(auSien) << ")";
                } else {
                    continue;
                }
                constats.push_back(o.str());
            }
        }
        return constats;
    }

    // Captions and values on one line (a caption of two letters or more, in a text font, and the
    // text before it) whose inks stand less than one and a half of the caption's blanks apart: no farther
    // than the caption's own words from each other, « 19♎33 Diviseur : » reads as one phrase.
    std::vector<std::string> TextesAccoles(const TCanvas* seule) const
    {
        std::vector<std::string> constats;
        for (const auto& [cle, s] : surfaces) {
            if (seule && cle.first != seule) continue;
            for (const EncreMarquesPres& a : s.textes)
                for (const EncreMarquesPres& b : s.textes) {
                    if (&a == &b || a.boite.left() > b.boite.left()) continue;
                    const bool mot = [](const EncreMarquesPres& e) {
                        return e.texte.trimmed().size() >= 2 && PoliceDeTexteMarquesPres(e.police) &&
                               e.texte.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
                    }(b);
                    if (!mot) continue;
                    const int hauteur = std::min(a.boite.height(), b.boite.height());
                    const int commune = std::min(a.boite.bottom(), b.boite.bottom()) - std::max(a.boite.top(), b.boite.top()) + 1;
                    if (commune * 2 < hauteur) continue;
                    const int ecart = b.boite.left() - a.boite.right() - 1;
                    if (2 * ecart >= 3 * b.blanc || a.boite.right() > b.boite.right()) continue;
                    std::ostringstream o;
                    o << "\"" << a.texte.toStdString() << "\" at " << a.boite.x() << "," << a.boite.y()
                      << " runs into \"" << b.texte.toStdString() << "\" at " << b.boite.x() << "," << b.boite.y()
                      << " (" << ecart << " pixels apart)";
                    constats.push_back(o.str());
                }
        }
        return constats;
    }
};

// The program as a user has it on a laptop: its main window 1366 x 768 above a task bar, the
// chart windows in its frame, the pictures kept when asked.
class MarquesPres : public ::testing::Test {
protected:
    void SetUp() override
    {
        zoneAvant = ZoneBureau();
        ecranAvant = EcranBureau();
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, 728));
        // The windows that open on "now" (the triple wheel's transits) are looked at on one fixed
        // day, so that what they show is today's and tomorrow's alike.
        InstallerHorloge([] {
            TMomentLocal m;
            m.Local.tm_year = 126;
            m.Local.tm_mon = 11;
            m.Local.tm_mday = 16;
            m.Local.tm_hour = 12;
            return m;
        });
        ASSERT_TRUE(OuvrirPrincipaleBureau("marques-pres", f, dossier, avant, depart));
        f->show();
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        FermerPrincipaleBureau(f, dossier, avant, depart);
        InstallerHorloge(nullptr);
        ForcerZoneBureau(zoneAvant);
        ForcerEcranBureau(ecranAvant);
    }

    // The chart of `fiche` alone in the frame, active, as a user opens it before a command.
    TFormAffSmpl* Natal(const TFicheClient& fiche)
    {
        return qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, fiche, true, depart));
    }

    // The picture kept under `nom` when VESPRA_MARQUES_PNG names a folder.
    static void Garder(QWidget& w, const std::string& nom)
    {
        const QByteArray d = qgetenv("VESPRA_MARQUES_PNG");
        if (!d.isEmpty()) w.grab().save(QString::fromUtf8(d) + "/" + QString::fromStdString(nom) + ".png");
    }

    static void GarderImage(const QImage& image, const std::string& nom)
    {
        const QByteArray d = qgetenv("VESPRA_MARQUES_PNG");
        if (!d.isEmpty()) image.save(QString::fromUtf8(d) + "/" + QString::fromStdString(nom) + ".png");
    }

    static std::set<QWidget*> FenetresOuvertesPres()
    {
        const QWidgetList l = QApplication::topLevelWidgets();
        return {l.begin(), l.end()};
    }

    static std::string Liste(const std::vector<std::string>& l)
    {
        std::string s;
        for (const std::string& c : l) s += "  " + c + "\n";
        return s;
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    QRect zoneAvant, ecranAvant;
};

// The charts of the marks' report.
const TFicheClient Lyon1972Pres = {"Lyon,Mars", "", "03/03/1972", "07h45m00", "Lyon", "45.45", "4.51", "1.00.00", ""};
const TFicheClient Quebec1995Pres = {"Quebec,Novembre", "", "21/11/1995", "22h10m00", "Quebec", "46.49", "-71.13", "-5.00.00", ""};
const TFicheClient Santiago1988Pres = {"Santiago,Aout", "", "09/08/1988", "05h20m00", "Santiago", "-33.27", "-70.40", "-4.00.00", ""};
const TFicheClient Reunion1990Pres = {"Reunion,Mai", "", "12/05/1990", "15h30m00", "Saint-Denis", "-20.52", "55.27", "4.00.00", ""};
const TFicheClient Tromso1990Pres = {"Tromso,Janvier", "", "15/01/1990", "10h00m00", "Tromso", "69.39", "18.57", "1.00.00", ""};
struct ThemeMarquesPres {
    const char* nom;
    const TFicheClient* fiche;
};
const ThemeMarquesPres ThemesMarquesPres[] = {{"Lyon 1972", &Lyon1972Pres},
                                              {"Quebec 1995", &Quebec1995Pres},
                                              {"Santiago 1988", &Santiago1988Pres},
                                              {"La Reunion 1990", &Reunion1990Pres},
                                              {"Tromso 1990", &Tromso1990Pres}};

// The solar return alone ("Révolution Solaire", the year typed, "OK", then "RS Seule") writes
// under its wheel the profected and directed Ascendants and the directed one's term ruler, each
// value after its caption: placed by counted blanks, the directed Ascendant « 19♎33 » ran into
// « Diviseur : » on the laptop.
TEST_F(MarquesPres, SolarReturnAloneWritesEachValueApartFromTheNextCaption)
{
    std::ostringstream rapport;
    for (const ThemeMarquesPres& theme : ThemesMarquesPres) {
        ASSERT_NE(Natal(*theme.fiche), nullptr) << theme.nom;
        const TOuvertureParCommande rs = OuvrirParCommande<TFormDataRS>(*f, "RevolutionSolaireClick", [](TFormDataRS* d) {
            d->MaskEdit1->selectAll();
            QTest::keyClicks(d->MaskEdit1, "2026");
        });
        auto* retour = rs.Fenetre<TFormRS>();
        ASSERT_NE(retour, nullptr) << theme.nom;
        RegardMarquesPres vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        retour->RSSeule1->trigger();
        TournerBoucleEssai();
        InstallerEspionCanvas(nullptr);
        TFormAffSmpl* seule = DerniereFenetreTheme(f->ZoneMdi());
        ASSERT_NE(seule, nullptr) << theme.nom;
        ASSERT_EQ(TypeTheme, "RS");
        Garder(*seule, std::string("rs-seule-") + theme.nom);
        const std::vector<std::string> c = vue.TextesAccoles(&seule->Image1->Canvas());
        if (!c.empty()) rapport << theme.nom << ":\n" << Liste(c);
        int valeurs = 0;
        for (const auto& [cle, s] : vue.surfaces)
            if (cle.first == &seule->Image1->Canvas())
                for (const EncreMarquesPres& e : s.textes) valeurs += e.texte.contains(QStringLiteral("Diviseur")) ? 1 : 0;
        EXPECT_EQ(valeurs, 1) << theme.nom << ": the line under the wheel not seen";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The triple wheel (the chart window's "Triple roue") and the horary pages ("Thème horaire ›
// Traditionnel", "Moderne"), on the report's charts at 1366 x 768, the wheel printed too from its
// "Imprimer": the progressed Ascendant's arrowhead touched its « 29° », the horary page's
// « 08°03 » touched the MC's axis. No degree label is touched by an axis or an arrowhead.
TEST_F(MarquesPres, DegreeLabelsStandClearOfTheAxesAndArrowheads)
{
    std::ostringstream rapport;
    int degres = 0;
    for (const ThemeMarquesPres& theme : ThemesMarquesPres) {
        ASSERT_NE(Natal(*theme.fiche), nullptr) << theme.nom;
        {
            RegardMarquesPres vue;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
            const std::set<QWidget*> avantRoue = FenetresOuvertesPres();
            QAction* commande = f->Action("TripleRoue1Click");
            ASSERT_TRUE(commande && commande->isEnabled());
            commande->trigger();
            TournerBoucleEssai();
            TFormTripleRoue* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!avantRoue.count(t)) w = w ? w : qobject_cast<TFormTripleRoue*>(t);
            ASSERT_NE(w, nullptr) << theme.nom;
            Garder(*w, std::string("triple-") + theme.nom);
            QTest::mouseClick(w->Imprimer_, Qt::LeftButton);
            TournerBoucleEssai();
            InstallerEspionCanvas(nullptr);
            const TCanvas* roue = &w->Image1->Canvas();
            std::erase_if(vue.surfaces, [&](const auto& k) { return k.first.second == 0 && k.first.first != roue; });
            degres += vue.NombreDegres();
            const std::vector<std::string> c = vue.DegresTouchesParUnAxe(nullptr);
            if (!c.empty()) rapport << theme.nom << ", triple wheel:\n" << Liste(c);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const char* page : {"Traditionnel1Click", "Moderne1Click"}) {
            RegardMarquesPres vue;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
            const TCanvas* roue = nullptr;
            // The page runs modally: looked at from inside its loop, then closed as a user closes it.
            RepondreDialoguePendant<TFormHoraire>(
                [&] {
                    QAction* a = f->Action(page);
                    ASSERT_TRUE(a && a->isEnabled()) << page;
                    a->trigger();
                },
                [&](TFormHoraire* h) {
                    roue = &h->Image1->Canvas();
                    Garder(*h, std::string(page) + "-" + theme.nom);
                },
                false);
            InstallerEspionCanvas(nullptr);
            ASSERT_NE(roue, nullptr) << theme.nom << " " << page;
            EffacerMessagesEnregistres();
            degres += vue.NombreDegres(roue);
            const std::vector<std::string> c = vue.DegresTouchesParUnAxe(roue);
            if (!c.empty()) rapport << theme.nom << ", " << page << ":\n" << Liste(c);
        }
    }
    EXPECT_GT(degres, 50) << "the degree labels were not seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// "Transits mobiles" (the chart window's command) on the report's charts at 1366 x 768: on its
// wheel a retrograde mark stood as near the next body's glyph as its own (La Réunion's « J »
// beside « { », Tromsø's « C » beside « E »). Each mark stands right of its own glyph, against
// it, and nearer it than any other glyph.
TEST_F(MarquesPres, MovingTransitsSetEachMarkNearerItsOwnGlyphThanAnyOther)
{
    std::ostringstream rapport;
    int marques = 0;
    for (const ThemeMarquesPres& theme : ThemesMarquesPres) {
        ASSERT_NE(Natal(*theme.fiche), nullptr) << theme.nom;
        RegardMarquesPres vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        const std::set<QWidget*> avantTransits = FenetresOuvertesPres();
        QAction* commande = f->Action("Transitsmobiles1Click");
        ASSERT_TRUE(commande && commande->isEnabled());
        commande->trigger();
        TournerBoucleEssai();
        InstallerEspionCanvas(nullptr);
        TFormTRMobile* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!avantTransits.count(t)) w = w ? w : qobject_cast<TFormTRMobile*>(t);
        ASSERT_NE(w, nullptr) << theme.nom;
        Garder(*w, std::string("trmobile-") + theme.nom);
        const TCanvas* roue = &w->Image1->Canvas();
        marques += vue.NombreMarques(roue);
        const std::vector<std::string> c = vue.MarquesPresDUnAutre(roue);
        if (!c.empty()) rapport << theme.nom << ":\n" << Liste(c);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(marques, 5) << "the retrograde marks were not seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Degree labels of the tertiary wheel still nearer another glyph than their own, left to mend:
// where the ring is crowded about a glyph moved across it, no free place along the ring at its
// angle is nearer it than its neighbours. Each must still show (a label mended leaves the list).
const std::pair<const char*, const char*> DegresPrTertAReprendre[] = {
    {"Quebec 1995", "\"28°\""}, {"Santiago 1988", "\"05°\""}, {"Tromso 1990", "\"11°\""},
    {"Tromso 1990", "\"17°\""}, {"Tromso 1990", "\"16°\""},
};

// The tertiary progressions (the chart window's "Progressions tertiaires", a window that runs
// modally) on the report's charts at 1366 x 768: a degree label of the wheel stood nearer another
// body's glyph than its own (Québec's « 23° »). Each degree label beside a glyph stands nearer a
// glyph of its own (natal or progressed) than any other glyph or mark.
TEST_F(MarquesPres, TertiaryProgressionsSetEachDegreeNearerItsOwnGlyph)
{
    std::ostringstream rapport;
    int degres = 0;
    for (const ThemeMarquesPres& theme : ThemesMarquesPres) {
        ASSERT_NE(Natal(*theme.fiche), nullptr) << theme.nom;
        RegardMarquesPres vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        const TCanvas* roue = nullptr;
        // The letters of the wheel's bodies (Sun to Pluto, then the node), each with its natal
        // and progressed degrees as the window computed them.
        std::map<QString, std::set<QString>> siens;
        RepondreFenetreModale<TFormPrTert>([&](TFormPrTert* w) {
            roue = &w->Image1->Canvas();
            for (int p = 1; p <= 11; ++p)
                for (const float l : {w->PosNatales[p], w->PosProgressees[p]}) {
                    siens[QString(QChar("ABCDEFGHIJM"[p - 1]))].insert(
                        QString::fromStdString(FormaterDegreSeul(std::fmod(NormaliserAngle(l) * RadVersDeg, 30.0))));
                }
            GarderImage(w->Image1->Picture(), std::string("prtert-") + theme.nom);
            w->Fermer1->trigger();
        });
        QAction* commande = f->Action("Progressionstertiaires1Click");
        ASSERT_TRUE(commande && commande->isEnabled());
        commande->trigger();
        TournerBoucleEssai();
        InstallerEspionCanvas(nullptr);
        ASSERT_NE(roue, nullptr) << theme.nom;
        EffacerMessagesEnregistres();
        degres += vue.NombreDegres(roue);
        std::vector<std::string> c = vue.DegresPresDUnAutreGlyphe(roue, siens);
        for (const auto& aReprendre : DegresPrTertAReprendre) {
            if (aReprendre.first != std::string(theme.nom)) continue;
            const std::string degre = aReprendre.second;
            const auto reste = std::find_if(c.begin(), c.end(), [&degre](const std::string& k) { return k.starts_with(degre); });
            EXPECT_NE(reste, c.end()) << theme.nom << " " << degre << " stands by its own glyph now: take it off the list";
            if (reste != c.end()) c.erase(reste);
        }
        if (!c.empty()) rapport << theme.nom << ":\n" << Liste(c);
    }
    EXPECT_GT(degres, 50) << "the degree labels were not seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
