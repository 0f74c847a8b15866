#include "MOUV12a.h"

#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/PetiteRoue.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormMouv12a);

namespace {
// The birthdays' dots on screen, and the room an age keeps from a track: a dot and a pixel.
constexpr int RayonPointEcran = 2;
constexpr int MargeEcran = RayonPointEcran + 1;
}  // namespace

std::array<std::array<double, 5>, 13> PositionsAnniversaires(double debut)
{
    const TEtatThemeGarde garde;
    std::array<std::array<double, 5>, 13> t{};
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 1;
    for (int r = 0; r <= 12; ++r)
        for (int i = 6; i <= 10; ++i) {
            CalculerAstre(i, debut + r * 365.25);
            t[r][i - 6] = Positions[i][1];
        }
    ColonneCalcul = colonne;
    return t;
}

TFormMouv12a::TFormMouv12a(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8.5))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormMouv12a");
    Image1 = new TImage(this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->addStretch(1);
    Label1 = new QLabel(QString::fromUtf8("12 années à partir de : "), Panel1);
    Label1->setStyleSheet("background: yellow;");
    SpinEditAge = new QSpinBox(Panel1);
    SpinEditAge->setRange(0, 150);
    SpinEditAge->setStyleSheet("color: red; font-family: Arial;");
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnFermer = new QPushButton("Fermer", Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, SpinEditAge, ButtonCalculer, ButtonImprimer, BitBtnFermer})
        ligne->addWidget(w);
    ligne->addStretch(1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);

    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    const int naissance = StrToIntOrZero(Copy(JdVersDate(JourJulien), 7, 4));
    SpinEditAge->setValue(AnneeCouranteLocale() - naissance);
    setWindowTitle(VersQ(Copy(TitreTheme + " - ", 1, 39)) + QString::fromUtf8("Mouvements des lentes sur 12 ans"));
    // Printing needs the start moment of a calculation.
    ButtonImprimer->setEnabled(false);
    AfficherRadix();
    show();
    Image1->OnResize = [this] {
        AfficherRadix();
        if (trajectoiresTracees_) DessinerTrajectoires(CanvasEcran(), false);
        Image1->update();
    };
}

TCanvas& TFormMouv12a::CanvasEcran() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormMouv12a::AfficherRadix()
{
    TCanvas& c = CanvasEcran();
    const int w = Image1->width(), h = Image1->height();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, w, h));
    Rin = Round(h * 0.19 * 0.666);
    Rring = Round(Rin * 1.3);
    cx = w / 2;
    cy = h / 2;
    AngleDepart = AngleDepartTheme(Positions[11][6]);
    Rout = Round((h / 2) * 0.95);
    Rcopy = Round(Rout * 1.02);
    const TPetiteRoue roue{.cx = cx, .cy = cy, .Rin = Rin, .Rring = Rring, .Rout = Rout, .AngleDepart = AngleDepart};
    // The tracks lie far enough apart for an age to stand between two of them, beside its dot,
    // whatever its slant (the ages' font does not grow with the picture), as far as Pluto's track
    // keeps inside the house numbers.
    PolicePage(c, "Arial", 7);
    const QRect age = QFontMetrics(c.PoliceQt()).tightBoundingRect(QString(QString::number(AgeDebut + 11).size(), '8'));
    const int voulu = static_cast<int>(std::ceil(std::hypot(age.width(), age.height()))) + 2 * MargeEcran + 1;
    const int place = (RayonSousMaisons(c, roue) - 1 - Round(Rin * 2.5)) / 4;
    const int pas = std::max<int>(Round((Rring - Rin) / 2.0), std::min(voulu, place));
    for (int i = 6; i <= 10; ++i) RayonTrajectoire[i] = Round(Rin * 2.5 + (i - 6) * pas);
    DessinerPetiteRoueNatale(c, roue);
    Image1->update();
}

namespace {

// Where a label of a track is written: the origin of the text whose ink, centred as near `rayon`
// along `angle` about (cx, cy) as it can be, or moved the least along its ring and across it,
// keeps within the radii `dedans` to `dehors`, off everything the surface shows (on a surface that
// remembers it) and off the boxes `ecrits` of the labels already written. Nothing when no such
// place lies within `portee` pixels along the ring.
std::optional<QPoint> PlaceSurPiste(const TCanvas& c, int cx, int cy, double rayon, double angle, const QString& t,
                                    double dedans, double dehors, int portee, const std::vector<QRect>& ecrits)
{
    const QFontMetrics m(c.PoliceQt());
    const QRect encre = m.tightBoundingRect(t).translated(0, m.ascent());
    const QSize boite(c.TextWidth(t), c.TextHeight(t));
    const TEncombrement* dessin = c.Encombrement();
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const int pas = std::max(1, c.PixelsPerInch() / 96);
    const auto dansBande = [&](const QRect& r) {
        double loin = 0;
        for (const QPoint q : {r.topLeft(), r.topRight() + QPoint(1, 0), r.bottomLeft() + QPoint(0, 1),
                               r.bottomRight() + QPoint(1, 1)})
            loin = std::max(loin, std::hypot(q.x() - cx, q.y() - cy));
        const double x = std::clamp<double>(cx, r.left(), r.right() + 1);
        const double y = std::clamp<double>(cy, r.top(), r.bottom() + 1);
        return std::hypot(x - cx, y - cy) >= dedans && loin <= dehors;
    };
    // As near the wanted radius as the band lets the ink be, whatever its slant.
    const double demi = std::hypot(encre.width(), encre.height()) / 2;
    rayon = dedans + demi <= dehors - demi ? std::clamp(rayon, dedans + demi, dehors - demi) : (dedans + dehors) / 2;
    const int travers = static_cast<int>(dehors - dedans);
    for (int ecart = 0; ecart <= portee; ecart += pas)
        for (const int sens : {1, -1})
            for (int radial = 0; radial <= travers; radial += pas)
                for (const int cote : {-1, 1}) {
                    if ((ecart == 0 && sens < 0) || (radial == 0 && cote > 0)) continue;
                    const double r = rayon + cote * radial;
                    const QPoint centre = PointRoue(cx, cy, r, angle + sens * ecart / r);
                    const QPoint origine = centre - encre.center();
                    const QRect ici = encre.translated(origine);
                    const QRect texte(origine, boite);
                    if (!surface.contains(ici) || !dansBande(ici) ||
                        std::any_of(ecrits.begin(), ecrits.end(), [&](const QRect& e) { return e.intersects(texte); }))
                        continue;
                    if (!dessin || dessin->Libre(ici, t, origine)) return origine;
                }
    return std::nullopt;
}

}  // namespace

void TFormMouv12a::DessinerTrajectoires(TCanvas& c, bool page)
{
    auto point = [&](int r, double lambda) { return PointRoue(cx, cy, r, AngleDepart + lambda); };
    auto couleur = [&](int i) {
        return page ? (ImpressionCouleur ? CouleurPointImpression[i] : clBlack) : CouleurPointEcran[i];
    };
    const int rayonPoint = page ? 5 : RayonPointEcran;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    for (int i = 6; i <= 10; ++i) {
        const QPoint p = point(RayonTrajectoire[i], Annees[12][i - 6]);
        c.Brush.Color = couleur(i);
        DessinerRond(c, p.x(), p.y(), rayonPoint, couleur(i));
    }
    c.Brush.Style = bsClear;
    c.Pen.Width = page ? 2 : 1;
    for (int i = 6; i <= 10; ++i) {
        const int r = RayonTrajectoire[i];
        c.Pen.Color = couleur(i);
        if (i == 6) {
            // Jupiter goes round the whole zodiac in about twelve years.
            c.Ellipse(cx - r, cy - r, cx + r, cy + r);
            continue;
        }
        const QPoint a = point(r, Annees[0][i - 6]), b = point(r, Annees[12][i - 6]);
        c.Arc(cx - r, cy - r, cx + r, cy + r, a.x(), a.y(), b.x(), b.y());
    }
    // Each birthday is a dot on its track: the tracks lie too close together for the ages to be
    // written on them, each stands beside its dot, between its track and the next one in.
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    for (int i = 6; i <= 10; ++i)
        for (int j = 0; j <= 11; ++j) {
            const QPoint p = point(RayonTrajectoire[i], Annees[j][i - 6]);
            c.Brush.Color = couleur(i);
            DessinerRond(c, p.x(), p.y(), rayonPoint, couleur(i));
        }
    c.Brush.Style = bsClear;
    const int ecart = RayonTrajectoire[7] - RayonTrajectoire[6];
    const int marge = page ? rayonPoint + std::max(1, c.PixelsPerInch() / 96) : MargeEcran;
    std::vector<QRect> ecrits;
    const auto ecrire = [&](const QPoint& origine, const QString& t) {
        c.TextOut(origine.x(), origine.y(), t);
        ecrits.emplace_back(origine, QSize(c.TextWidth(t), c.TextHeight(t)));
    };
    // The planets' glyphs just beyond both ends of their arcs (at the start of Jupiter's circle),
    // off its circle and the cusps.
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    for (int i = 6; i <= 10; ++i) {
        c.Font.Color = couleur(i);
        const QString g(QChar(64 + i));
        const int r = RayonTrajectoire[i];
        for (int bout = 0; bout < (i == 6 ? 1 : 2); ++bout) {
            const double lambda = bout == 0 ? Annees[0][i - 6] - 5 * DegVersRad : Annees[12][i - 6] + 5 * DegVersRad;
            const double angle = AngleDepart + lambda;
            const std::optional<QPoint> o =
                PlaceSurPiste(c, cx, cy, r, angle, g, r - ecart + marge, r + ecart - marge, 3 * ecart, ecrits);
            const QPoint voulu = PointRoue(cx, cy, r, angle);
            ecrire(o.value_or(QPoint(voulu.x() - c.TextWidth(g) / 2, voulu.y() - c.TextHeight(g) / 2)), g);
        }
    }
    PolicePage(c, "Arial", page ? 6 : 7);
    for (int i = 6; i <= 10; ++i) {
        const bool alterne = page ? i == 10 : i >= 9;
        const int r = RayonTrajectoire[i];
        c.Font.Color = couleur(i);
        for (int j = 0; j <= 11; ++j) {
            const int age = AgeDebut + j;
            if (alterne && age % 2 != 0) continue;
            // Its number between its track and the next one in, else the next one out (Jupiter's
            // reach in to the natal glyphs, Pluto's out to the house numbers); a number wider than
            // the room between two tracks where they run across it (three figures on a small
            // screen) reaches on where the next track leaves room; a year whose number finds no
            // room beside its dot keeps its dot alone.
            const QString t = QString::number(age);
            const double angle = AngleDepart + Annees[j][i - 6];
            std::optional<QPoint> o;
            for (const int loin : {1, 2}) {
                const int dedans = std::max(loin, i == 6 ? 2 : 1) * ecart;
                const int dehors = std::max(loin, i == 10 ? 2 : 1) * ecart;
                if (!o) o = PlaceSurPiste(c, cx, cy, r - marge, angle, t, r - dedans + marge, r - marge, ecart, ecrits);
                if (!o) o = PlaceSurPiste(c, cx, cy, r + marge, angle, t, r + marge, r + dehors - marge, ecart, ecrits);
            }
            if (o) ecrire(*o, t);
        }
    }
}

void TFormMouv12a::ButtonCalculerClick()
{
    AgeDebut = static_cast<int16_t>(SpinEditAge->value());
    JourDebut = AgeDebut * 365.25 + JourJulien;
    NatalPetiteRoueSelonReglages(Natal);
    AfficherRadix();
    OublierErreursEphemeride();
    Annees = PositionsAnniversaires(JourDebut);
    // No trajectory drawn from positions the library could not compute.
    trajectoiresTracees_ = RechercheCalculable();
    if (!trajectoiresTracees_) {
        ButtonImprimer->setEnabled(false);
        Image1->update();
        return;
    }
    DessinerTrajectoires(CanvasEcran(), false);
    ButtonImprimer->setEnabled(true);
    Image1->update();
}

void TFormMouv12a::ButtonImprimerClick()
{
    // The screen's geometry is put back after the page, whatever ends it.
    const int ecran[6] = {cx, cy, Rin, Rring, Rout, Rcopy};
    int trajectoires[11];
    std::copy(std::begin(RayonTrajectoire), std::end(RayonTrajectoire), trajectoires);
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.sortir =
                                     [&] {
                                         cx = ecran[0];
                                         cy = ecran[1];
                                         Rin = ecran[2];
                                         Rring = ecran[3];
                                         Rout = ecran[4];
                                         Rcopy = ecran[5];
                                         std::copy(std::begin(trajectoires), std::end(trajectoires), RayonTrajectoire);
                                         AngleDepart = AngleDepartTheme(Positions[11][6]);
                                     }});
    if (!travail.Confirmee()) return;
    NatalPetiteRoueSelonReglages(Natal);
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();

    PolicePage(c, "Arial", 10, clBlack, fsBold);
    c.Brush.Style = bsClear;
    const int hA = c.TextHeight("A");
    c.TextOut(PW / 30, 2 * hA, VersQ(Copy(TitreTheme + "   -  Mouvements des lentes sur 12 années", 1, 77)));
    c.Font.Style = 0;
    c.TextOut(PW / 30, 3 * hA, VersQ(std::string("Domification ") + NomSystemeMaisonsUtilise(SystemeMaisons)));

    Rin = Round(PW * 0.19 * 0.5);
    const int R2 = Round(PW * 0.257 * 0.5);
    cx = PW / 2;
    cy = PH / 20 + PW / 2;
    const int d = R2 - Rin;
    const int Ro = Round((PW / 2) * 0.85);
    const int Ro2 = Ro + Round(1.5 * d);
    AngleDepart = AngleDepartTheme(Positions[11][6]);
    DessinerCouronneDegres(c, cx, cy, Ro, Ro2, d, AngleDepart, 1, false);
    for (int i = 6; i <= 10; ++i) RayonTrajectoire[i] = Round(Rin * 2.63 + (i - 6) * d);
    DessinerPetiteRoueNatale(c, {.cx = cx, .cy = cy, .Rin = Rin, .Rring = R2, .Rout = Ro, .AngleDepart = AngleDepart,
                                 .Imprimante = true, .TailleSignes = 11, .EpaisseurCercle = 0, .EpaisseurCuspides = 2,
                                 .TailleGlyphes = 12, .TailleMaisons = 7, .NumerosRomains = false});

    DessinerTrajectoires(c, true);

    PolicePage(c, "Arial", 10);
    const int h = c.TextHeight("A"), U = 8 * c.TextWidth("A"), S = Round(1.1 * h);
    const int L = (PW - 7 * U) / 2, T = cy + Ro2 + 2 * h;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(L, T, L + 7 * U, T + 14 * S);
    c.Pen.Width = 1;
    for (int k = 1; k <= 13; ++k) {
        c.MoveTo(L, T + k * S);
        c.LineTo(L + 7 * U, T + k * S);
    }
    for (int k = 1; k <= 6; ++k) {
        c.MoveTo(L + k * U, T);
        c.LineTo(L + k * U, T + 14 * S);
    }
    PolicePage(c, "Arial", 9);
    const int o = (S - c.TextHeight("A")) / 2, n = c.TextWidth("A") / 2;
    c.TextOut(L + n, T + o, "    Age");
    c.TextOut(L + U + n / 2, T + o, "Anniversaire");
    PolicePage(c, VersQ(NomPoliceSymboles), 7);
    const int lettre = c.TextWidth("A");
    for (int i = 6; i <= 10; ++i) {
        const QString g(QChar(64 + i));
        c.TextOut(L + (i - 4) * U + (U - c.TextWidth(g)) / 2, T + o, g);
    }
    for (int r = 0; r <= 12; ++r) {
        const int y = T + (r + 1) * S + o;
        PolicePage(c, "Arial", 9);
        c.TextOut(L + 2 * n, y, QString::number(AgeDebut + r) + " ans");
        // The day of the places written beside it (they are reckoned in years of 365.25 days).
        c.TextOut(L + U + n, y, VersQ(JdVersDate(JourDebut + r * 365.25)));
        PolicePage(c, VersQ(NomPoliceSymboles), 7);
        for (int i = 6; i <= 10; ++i)
            c.TextOut(L + (i - 4) * U + lettre, y, VersQ(FormaterLongitudeGlyphe(Annees[r][i - 6])));
    }
    travail.Terminer();
}

void TFormMouv12a::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(CanvasEcran(), cx, cy, Rcopy);
    } else {
        QWidget::keyPressEvent(e);
    }
}
