#include "MOUV12a.h"

#include <QDate>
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
#include <vector>

#include "app/Fenetres.h"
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
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/PetiteRoue.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormMouv12a);

namespace {
constexpr double Span = 4383;  // 12 × 365.25 days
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

TFormMouv12a::TFormMouv12a(QWidget* parent) : QWidget(parent, Qt::Window)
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
    SpinEditAge->setValue(QDate::currentDate().year() - naissance);
    setWindowTitle(VersQ(Copy(TitreTheme + " - ", 1, 39)) + QString::fromUtf8("Mouvements des lentes sur 12 ans"));
    // Printing needs the start moment of a calculation.
    ButtonImprimer->setEnabled(false);
    AfficherRadix();
    show();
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
    const int pas = Round((Rring - Rin) / 2.0);
    for (int i = 6; i <= 10; ++i) RayonTrajectoire[i] = Round(Rin * 2.5 + (i - 6) * pas);
    AngleDepart = AngleDepartTheme(Positions[11][6]);
    Rout = Round((h / 2) * 0.95);
    Rcopy = Round(Rout * 1.02);
    DessinerPetiteRoueNatale(
        c, {.cx = cx, .cy = cy, .Rin = Rin, .Rring = Rring, .Rout = Rout, .AngleDepart = AngleDepart});
    Image1->update();
}

void TFormMouv12a::DessinerTrajectoires(TCanvas& c, bool page)
{
    auto point = [&](int r, double lambda) { return PointRoue(cx, cy, r, AngleDepart + lambda); };
    auto couleur = [&](int i) {
        return page ? (ImpressionCouleur ? CouleurPointImpression[i] : clBlack) : CouleurPointEcran[i];
    };
    const TColor fond = page ? clWhite : CouleurFond;
    const int rayonPoint = page ? 5 : 2;
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    c.Pen.Style = psSolid;
    for (int i = 6; i <= 10; ++i) {
        const QPoint p = point(RayonTrajectoire[i], LongitudeFin[i]);
        c.Brush.Style = bsSolid;
        c.Brush.Color = couleur(i);
        c.Pen.Width = 1;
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
        const QPoint a = point(r, LongitudeDebut[i]), b = point(r, LongitudeFin[i]);
        c.Arc(cx - r, cy - r, cx + r, cy + r, a.x(), a.y(), b.x(), b.y());
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = fond;
    for (int i = 6; i <= 10; ++i) {
        c.Font.Color = couleur(i);
        const QString g(QChar(64 + i));
        const QPoint a = point(RayonTrajectoire[i], LongitudeDebut[i] - 5 * DegVersRad);
        c.TextOut(a.x() - hw, a.y() - hh, g);
        if (i >= 7) {
            const QPoint b = point(RayonTrajectoire[i], LongitudeFin[i] + 5 * DegVersRad);
            c.TextOut(b.x() - hw, b.y() - hh, g);
        }
    }
    PolicePage(c, "Arial", page ? 6 : 7);
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 1;
    // A slow planet's years lie close together: a year whose number would touch one already
    // written is marked by a dot.
    std::vector<QRect> ecrits;
    for (int i = 6; i <= 10; ++i) {
        const bool alterne = page ? i == 10 : i >= 9;
        for (int j = 0; j <= 11; ++j) {
            CalculerAstre(i, JourDebut + j * 365.25);
            const QPoint p = point(RayonTrajectoire[i], Positions[i][1]);
            const int age = AgeDebut + j;
            c.Pen.Color = couleur(i);
            c.Font.Color = couleur(i);
            const QString t = QString::number(age);
            const QRect boite(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, c.TextWidth(t), c.TextHeight(t));
            const bool serre = std::any_of(ecrits.begin(), ecrits.end(), [&](const QRect& e) { return e.intersects(boite); });
            if ((alterne && age % 2 != 0) || serre) {
                c.Brush.Style = bsSolid;
                c.Brush.Color = couleur(i);
                DessinerRond(c, p.x(), p.y(), rayonPoint, couleur(i));
            } else {
                c.Brush.Style = bsSolid;
                c.Brush.Color = fond;
                c.TextOut(boite.x(), boite.y(), t);
                ecrits.push_back(boite);
            }
        }
    }
    ColonneCalcul = colonne;
    c.Brush.Style = bsClear;
}

void TFormMouv12a::ButtonCalculerClick()
{
    AgeDebut = static_cast<int16_t>(SpinEditAge->value());
    JourDebut = AgeDebut * 365.25 + JourJulien;
    AfficherRadix();
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 1;
    OublierErreursEphemeride();
    for (int i = 6; i <= 10; ++i) {
        CalculerAstre(i, JourDebut);
        LongitudeDebut[i] = static_cast<float>(Positions[i][1]);
    }
    for (int i = 6; i <= 10; ++i) {
        CalculerAstre(i, JourDebut + Span);
        LongitudeFin[i] = static_cast<float>(Positions[i][1]);
    }
    ColonneCalcul = colonne;
    // No trajectory drawn from positions the library could not compute.
    if (!RechercheCalculable()) {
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

    const auto table = PositionsAnniversaires(JourDebut);
    for (int i = 6; i <= 10; ++i) {
        LongitudeDebut[i] = static_cast<float>(table[0][i - 6]);
        LongitudeFin[i] = static_cast<float>(table[12][i - 6]);
    }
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
        c.TextOut(L + U + n, y, VersQ(JdVersDate(JourDebut + r * 365.242)));
        PolicePage(c, VersQ(NomPoliceSymboles), 7);
        for (int i = 6; i <= 10; ++i)
            c.TextOut(L + (i - 4) * U + lettre, y, VersQ(FormaterLongitudeGlyphe(table[r][i - 6])));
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
