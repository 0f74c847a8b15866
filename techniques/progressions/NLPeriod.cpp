/*
 * Draws the Moon's north node over ninety days, either as progressions from birth or as transits
 * from a typed date. A calculation first settles the start day, then the drawing routine has the
 * node sampled every half-day, with its stations and a solar eclipse, and plots only the fraction
 * of the degree, so the curve wraps at each degree. Screen and printed page share that routine,
 * but only the screen pass stores the geometry, which the mouse handlers turn back into dates. The
 * ephemeris answers through shared global arrays, so each result must be read before the next
 * call.
 */
#include "NLPeriod.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormNLPeriod);

namespace {
constexpr TColor FondNL = 0xFFFFEB;  // RGB(235, 255, 255)
const std::string ChampDebut = "Date de début";

// The node at a moment of the series' time scale, delta T added.
void NoeudA(double t)
{
    // The result lands in the global Positions[13], where callers read the longitude in radians at
    // [1] and the speed at [3]; every call overwrites the previous one.
    ColonneCalcul = 1;
    CalculerNoeudNord(JdUTVersJdTT(t));
}

// Hundredths of its degree (0 <= f < 100).
double FractionDegre(double longitude) { return Frac(longitude * RadVersDeg) * 100; }
}  // namespace

TCourbeNoeud CalculerCourbeNoeud(double jourDebut)
{
    // Must stay ahead of the first NoeudA call, since everything below writes to the global
    // calculation state.
    const TEtatThemeGarde garde;
    TCourbeNoeud c;
    c.JourDebut = jourDebut;
    NoeudA(jourDebut);
    c.Longitudes[0] = Positions[13][1];
    // A speed of exactly zero counts as direct, here and in the loop's test, so both must keep the
    // same comparison.
    bool direct = Positions[13][3] >= 0;
    c.DirectAuDebut = direct;
    double vitesse = Positions[13][3];
    const auto vitesseA = [](double t) {
        NoeudA(t);
        return Positions[13][3];
    };
    // Sample k stands for jourDebut + k/2, so 180 is day 90; with the start point this makes 181
    // longitudes.
    for (int k = 1; k <= 180; ++k) {
        const double t = jourDebut + k / 2.0;
        NoeudA(t);
        const double suivante = Positions[13][3];
        if ((suivante >= 0) != direct) {
            // The turn lies within the last half-day: the library's speed brackets it there. It is
            // refined to the instants' rule, not to a drawn minute: its time is a result like any.
            const auto station = InstantArretDuPas(t - 0.5, vitesse, t, suivante, vitesseA, PrecisionAffinage);
            if (station) {
                NoeudA(*station);
                // `direct` still holds the motion before the turn, so true means that the node
                // becomes retrograde here.
                c.Stations.push_back({*station, Positions[13][1], direct});
            }
            // Flipped even when no station was returned, otherwise the following samples would
            // report the same turn again.
            direct = !direct;
            // The refinement left Positions at another instant; without this second call the
            // longitude stored for sample k would not be the one at t.
            NoeudA(t);
        }
        vitesse = suivante;
        c.Longitudes[k] = Positions[13][1];
    }
    RechercheArriere = false;
    ChercherEclipseSolaire(false, InstantsEclipse, TypeEclipse, jourDebut);
    // Only the first eclipse found is considered, and it is kept when it falls strictly before day
    // 90, the right edge of the graph.
    if (InstantsEclipse[0] > 0 && InstantsEclipse[0] < jourDebut + 90) {
        c.Eclipse = true;
        c.JourEclipse = InstantsEclipse[0];
        ColonneCalcul = 1;
        CalculerAstre(1, c.JourEclipse);
        c.SoleilEclipse = Positions[1][1];
    }
    return c;
}

TFormNLPeriod::TFormNLPeriod(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormNLPeriod");
    setWindowTitle(QString::fromUtf8("Noeuds lunaires progessés"));
    // The natal values are copied at opening, so later calculations in this window do not depend
    // on the globals still holding this chart.
    JourNatalNL = JourJulien;
    FuseauNL = FuseauHoraire;
    NoeudNatalNL = Positions[13][6];
    TitreThemeNL = TitreTheme;
    EnteteNL = LigneDateHeure + "  " + FicheCourante.Ville + "  " + CoordonneesTexte +
               "  *   NN natal : " + FormaterLongitudeAbrege(NoeudNatalNL);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    Imprimer1 = MainMenu1->addAction("Imprimer");
    Autrecalcul1 = MainMenu1->addAction("Autre calcul");
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Autrecalcul1, &QAction::triggered, this, [this] { ProtegerAction([this] { Autrecalcul1Click(); }); });

    Image1 = new TImage(this);
    Image1->setCursor(Qt::CrossCursor);
    Image1->setMouseTracking(true);
    // Button presses come through this filter, while moves come through the OnMouseMove callback.
    Image1->installEventFilter(this);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    racine->addWidget(Image1, 1);

    // This field and Panel1 are children of the image and belong to no layout: they float over the
    // graph, and resizeEvent has to place them.
    Edit1 = new QLineEdit(Image1);
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(300);
    Edit1->setAlignment(Qt::AlignCenter);

    Panel1 = new QFrame(Image1);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 210));
    Panel1->setPalette(pal);
    auto* ligne = new QHBoxLayout(Panel1);
    RadioProgressions = new QRadioButton("Progressions", Panel1);
    RadioTransits = new QRadioButton("Transits", Panel1);
    // Done before `toggled` is connected, so RadioGroup1Click does not run; the date label and
    // field are therefore hidden by hand below.
    RadioProgressions->setChecked(true);
    Label1 = new QLabel(QString::fromUtf8("Entrez la date de début : "), Panel1);
    MaskEditDate = new QLineEdit(Panel1);
    // In a Qt mask 9 requires a digit and 0 merely allows one: day and month need two digits each,
    // the year may have fewer.
    MaskEditDate->setInputMask("99/99/0000;_");
    MaskEditDate->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
    MaskEditDate->setStyleSheet("color: red");
    MaskEditDate->setFont(QFont("Arial", 10));
    MaskEditDate->setFixedWidth(100);
    Button2 = new QPushButton("Calculer", Panel1);
    Button2->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioProgressions, RadioTransits, Label1, MaskEditDate, Button2})
        ligne->addWidget(w);
    Label1->hide();
    MaskEditDate->hide();
    connect(RadioProgressions, &QRadioButton::toggled, this, [this](bool oui) { if (oui) RadioGroup1Click(0); });
    connect(RadioTransits, &QRadioButton::toggled, this, [this](bool oui) { if (oui) RadioGroup1Click(1); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { Button2Click(); }, CalculFaitNL, JourDebutNL); });
    });
    // Qt emits returnPressed only when the mask is satisfied, whereas a click on the button can
    // also submit an unfinished date.
    connect(MaskEditDate, &QLineEdit::returnPressed, Button2, &QPushButton::click);

    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 30);
    // Takes four characters from the seventh on: "21/03/1980" gives 1980.
    AnneeNaissanceNL = StrToIntLeading(Copy(JdVersDate(JourJulien), 7, 4));
    show();
}

TCanvas& TFormNLPeriod::CanevasEcran() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormNLPeriod::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Panel1->adjustSize();
    Edit1->move((Image1->width() - Edit1->width()) / 2, 0);
    Panel1->move((Image1->width() - Panel1->width()) / 2, 50);
}

void TFormNLPeriod::RadioGroup1Click(int item)
{
    ModeProgressionNL = item == 0;
    Label1->setVisible(!ModeProgressionNL);
    MaskEditDate->setVisible(!ModeProgressionNL);
    // Showing or hiding the date field changes the panel's width, so it is fitted first and
    // centred afterwards.
    Panel1->adjustSize();
    Panel1->move((Image1->width() - Panel1->width()) / 2, 50);
}

// Sets JourDebutNL from the selected mode. When it returns false, JourDebutNL keeps its former
// value and the caller must stop.
bool TFormNLPeriod::DebutChoisi()
{
    if (ModeProgressionNL) {
        // The zone is in hours and the day count in days: a zone of 6 adds 0.25.
        JourDebutNL = JourNatalNL + FuseauNL / 24;
        return true;
    }
    int32_t j, m, a;
    // displayText keeps the mask's blanks, so the digits of an unfinished date stay in their
    // places.
    if (!ControlerDateSaisie(ChampDebut, MaskEditDate->displayText().toStdString(), j, m, a)) return false;
    // The graph runs ninety days past its start.
    const double debut = DateVersJd(j, m, a, 0);
    if (!ControlerJourEphemeride(ChampDebut, debut + 90)) return false;
    JourDebutNL = debut;
    return true;
}

void TFormNLPeriod::Button2Click()
{
    if (!DebutChoisi()) return;  // a refused date stops here, with the graph as it was
    CalculFaitNL = true;
    Panel1->hide();
    Afficher(CanevasEcran(), false);
    Image1->update();
}

void TFormNLPeriod::Autrecalcul1Click()
{
    Panel1->show();
    Panel1->raise();
}

void TFormNLPeriod::Imprimer1Click()
{
    // The start is read again from the controls, and a refused date returns before any print job
    // is set up.
    if (!DebutChoisi()) return;
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    Afficher(imprimante.Canvas(), true);
    travail.Terminer();
}

void TFormNLPeriod::Image1MouseMove(int X, int)
{
    // Until Afficher has run for the screen there is no scale to divide by.
    if (!CalculFaitNL) return;
    // Pixels become days, two half-days each: with GaucheNL 50 and 5 pixels per half-day, X = 150
    // gives 10 days, read as age 10 in progression mode. Left of the frame h is negative.
    const double h = (X - GaucheNL) / (2.0 * PixelsParDemiJour);
    if (ModeProgressionNL)
        Edit1->setText(VersQ(JdVersDate(JourDebutNL + h) + "  " + FormaterReel(h, 1, 1) + " ans en " +
                             IntToStr(Trunc(h) + AnneeNaissanceNL)));
    else
        Edit1->setText(VersQ(JdVersDate(JourDebutNL + h)));
}

// Draws a vertical mark straight onto the graph. Marks add up until the next screen drawing
// repaints the background.
void TFormNLPeriod::Image1MouseDown(int X, int)
{
    TCanvas& c = CanevasEcran();
    c.Pen.Color = clBlue;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.MoveTo(X, HautNL);
    c.LineTo(X, HautNL + HauteurNL);
    Image1->update();
}

bool TFormNLPeriod::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Image1 && e->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        Image1MouseDown(p.x(), p.y());
    }
    // The press is not consumed here; it goes on to the base class.
    return QWidget::eventFilter(objet, e);
}

void TFormNLPeriod::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreProgressions(*this, e, "NoeudsLunairesProgresses.htm")) return;
    QWidget::keyPressEvent(e);
}

void TFormNLPeriod::Afficher(TCanvas& c, bool page)
{
    const double debut = JourDebutNL;
    TitreNL = VersQ(Trim(TitreThemeNL) + (ModeProgressionNL ? " - Progression du NN" : " - Transits du NN") +
                    " du " + JdVersDate(debut) + " au " + JdVersDate(debut + 90));
    setWindowTitle(TitreNL);

    const bool noir = page && !ImpressionCouleur;
    const TColor fond = page ? clWhite : FondNL;
    int gauche, haut, hauteur, W;
    if (page) {
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        hauteur = Round(PH * 0.7);
        W = Round(PW * 0.8);
        gauche = Round(PW * 0.1);
        haut = Round(PH * 0.13);
        PolicePage(c, "Arial", 14);
        c.Brush.Style = bsClear;
        const int xt = gauche + (W - c.TextWidth(TitreNL)) / 2;
        c.TextOut(xt, 20, TitreNL);
        const int saut = Round(1.3 * c.TextHeight("A")) + 20;
        PolicePage(c, "Arial", 10);
        c.TextOut(xt, saut, VersQ(EnteteNL));
    } else {
        const TRect r = c.ClipRect();
        gauche = Round(r.Width() * 0.05);
        haut = Round(r.Height() * 0.07);
        hauteur = Round(r.Height() * 0.85);
        W = Round(r.Width() * 0.85);
        c.Brush.Style = bsSolid;
        c.Brush.Color = FondNL;
        c.FillRect(r);
        PolicePage(c, "Arial", 12);
    }
    const float ppdj = W / 180.0f;
    // Printing must not touch these fields, or the mouse would read the screen graph with the
    // page's scale.
    if (!page) {
        GaucheNL = gauche;
        HautNL = haut;
        HauteurNL = hauteur;
        PixelsParDemiJour = ppdj;
    }
    const int bas = haut + Round(100 * (hauteur / 100.0));
    const int droite = gauche + W;
    // The whole degrees are dropped: with a height of 400, both 12.25° and 13.25° lie 100 pixels
    // above the bottom.
    auto ordonnee = [&](double longitude) { return bas - Round(FractionDegre(longitude) * hauteur / 100); };

    // Minutes of arc.
    PolicePage(c, "Arial", 7);
    c.Brush.Style = bsSolid;
    c.Brush.Color = fond;
    const int lAA = c.TextWidth("AA"), hA = c.TextHeight("A");
    c.Pen.Width = 1;
    for (int m = 0; m <= 59; ++m) {
        const int y = haut + Round(m * (hauteur / 100.0) * 10 / 6);
        c.Pen.Color = clGray;
        c.Pen.Style = psDot;
        c.MoveTo(gauche, y);
        c.LineTo(droite, y);
        // Minutes grow upwards, so the top line reads 60'. The loop stops at 59, which is why 0'
        // is written after it.
        if (m % 2 == 0) c.TextOut(droite + 2 * lAA, y - hA / 2, VersQ(IntToStr(60 - m) + "'"));
    }
    c.TextOut(droite + 2 * lAA, bas - hA / 2, QStringLiteral("0'"));
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    for (int m = 0; m <= 60; ++m) {
        const int y = haut + Round(m * (hauteur / 100.0) * 10 / 6);
        c.MoveTo(droite, y);
        c.LineTo(droite + lAA, y);
    }

    // Days.
    for (int l = 0; l <= 90; ++l) {
        const int x = gauche + Round(2 * l * ppdj);
        c.Pen.Style = psDot;
        c.MoveTo(x, haut);
        c.LineTo(x, bas);
        c.Pen.Style = psSolid;
        c.MoveTo(x, bas);
        c.LineTo(x, bas + Round(0.75 * hA));
        if (l % 2 != 0) continue;
        // One day of motion stands for one year of life, so day l is labelled with the age l and
        // its calendar year; transits show the day and month instead.
        if (ModeProgressionNL) {
            const QString age = VersQ(IntToStr(l));
            c.TextOut(x - c.TextWidth(age) / 2, bas + hA, age);
            TexteIncline(c, x - hA / 2, bas + 5 * hA, 900, VersQ(IntToStr(AnneeNaissanceNL + l)));
        } else {
            TexteIncline(c, x - hA / 2, bas + 4 * hA, 900, VersQ(Copy(JdVersDate(debut + l), 1, 5)));
        }
    }

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 2;
    // With a solid brush the rectangle would fill its inside and cover the grid.
    c.Brush.Style = bsClear;
    c.Rectangle(gauche, haut, droite, haut + hauteur);

    Courbe = CalculerCourbeNoeud(debut);
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    PolicePage(c, symboles, 7);
    const int r = c.TextHeight("A") / 2;
    int xp = gauche, yp = ordonnee(Courbe.Longitudes[0]);
    c.TextOut(gauche - 5 * c.TextWidth("A"), yp - c.TextHeight("A") / 2,
              VersQ(FormaterDegreSymboleGlyphe(Courbe.Longitudes[0])));
    size_t station = 0;
    const TColor bleu = noir ? clBlack : clBlue;
    for (int k = 1; k <= 180; ++k) {
        const double t = debut + k / 2.0;
        // Stations are stored in time order, so this index only moves forward; each one is drawn
        // just before the curve segment that follows it.
        for (; station < Courbe.Stations.size() && Courbe.Stations[station].Jour < t; ++station) {
            const TStationNoeud& s = Courbe.Stations[station];
            const int x = gauche + Round((s.Jour - debut) * 2 * ppdj), y = ordonnee(s.Longitude);
            c.Pen.Color = bleu;
            c.Pen.Width = 1;
            c.Pen.Style = psSolid;
            c.MoveTo(x, y + 2 * r);
            c.LineTo(x, y - r);
            PolicePage(c, "Arial", 7, bleu);
            const QString lettre = s.DevientRetrograde ? "R" : "D";
            c.Brush.Style = bsClear;
            // The letter goes below the mark unless the bottom edge is too near: with r = 5, it is
            // written at y + 8, or at y - 17 when fewer than 15 pixels remain.
            c.TextOut(x - c.TextWidth(lettre) / 2, bas - y < 3 * r ? y - 3 * r - 2 : y + 2 * r - 2, lettre);
        }
        c.Pen.Color = noir ? clBlack : clRed;
        c.Pen.Width = page ? 4 : 2;
        c.Pen.Style = psSolid;
        const int xn = gauche + Round(k * ppdj), yn = ordonnee(Courbe.Longitudes[k]);
        const double fp = FractionDegre(Courbe.Longitudes[k - 1]), fn = FractionDegre(Courbe.Longitudes[k]);
        // The node covers far less than half a degree in a half-day, so a jump of 50 hundredths or
        // more means a degree boundary was crossed, as from 2 to 98.
        if (std::fabs(fn - fp) < 50) {
            c.MoveTo(xp, yp);
            c.LineTo(xn, yn);
        } else {
            const double dx = xn - xp;
            if (yn >= yp) {
                // Forward crossing: the curve leaves at the top and returns at the bottom. The
                // edge point divides dx by the vertical distances: 2 pixels to the top and 1 from
                // the bottom put it two thirds of the way along.
                const int xc = xp + Round((yp - haut) * dx / (yp + bas - yn - haut));
                c.MoveTo(xp, yp);
                c.LineTo(xc, haut);
                c.MoveTo(xc, bas);
                c.LineTo(xn, yn);
            } else {
                // Backward crossing, the node's usual direction: the same proportion, leaving at
                // the bottom and returning at the top, where the longitude just reached is
                // written.
                const int xc = xp + Round((bas - yp) * dx / (yn + bas - yp - haut));
                c.MoveTo(xp, yp);
                c.LineTo(xc, bas);
                c.MoveTo(xc, haut);
                c.LineTo(xn, yn);
                // The font is set again because a station letter may have switched it to Arial.
                PolicePage(c, symboles, 7);
                c.Brush.Style = bsClear;
                const int lA7 = c.TextWidth("A");
                TexteIncline(c, xc - lA7, haut - lA7, 450, VersQ(FormaterDegreSymboleGlyphe(Courbe.Longitudes[k])));
            }
        }
        xp = xn;
        yp = yn;
    }

    if (Courbe.Eclipse) {
        const int x = gauche + Round((Courbe.JourEclipse - debut) * 2 * ppdj);
        c.Pen.Color = bleu;
        c.Pen.Width = page ? 4 : 2;
        c.Pen.Style = psSolid;
        c.MoveTo(x, haut);
        c.LineTo(x, bas);
        PolicePage(c, "Arial", 9, bleu);
        c.Brush.Style = bsSolid;
        c.Brush.Color = FondNL;
        const QString texte = QStringLiteral("  Eclipse solaire  ");
        const int hE = c.TextHeight("E"), lt = c.TextWidth(texte);
        // Shifting by half the letter height centres the upright text on the eclipse line.
        TexteIncline(c, x - hE / 2, bas - lt, 900, texte);
        PolicePage(c, QStringLiteral("Vespra"), 7, bleu);
        const QString soleil = VersQ(" " + FormaterLongitudeGlyphe(Courbe.SoleilEclipse) + " ");
        TexteIncline(c, x - hE / 2, bas - 2 * lt - hE, 900, soleil);
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = fond;
}
