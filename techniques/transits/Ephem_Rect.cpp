/*
 * Draws the longitudes of transiting bodies, or the eclipses, against time, folded by a harmonic
 * so that one vertical range (90° at H4) holds the whole zodiac, with the natal points or house
 * cusps as horizontal lines. BtnCalculerClick turns the panel's choices into point lists, a
 * harmonic and a start date. Afficher then works out the frame and the two scales and calls the
 * drawing methods, which place everything through Abscisse and OrdonneeRepliee. Printing runs the
 * same path with EnImpression set, so the frame members then hold page coordinates until the next
 * drawing on the screen. The arrows, mouse, click and print handlers do nothing until
 * GrapheCalcule is set.
 */
#include "Ephem_Rect.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/FonctionSaisie.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/EtalementEtiquettes.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "platform/Bureau.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormEphemRect);

namespace {
const char* const MoisCourts[12] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jui", "Jul", "Aoû", "Sep", "Oct", "Nov", "Déc"};
// Entry i is the point number behind row i of CheckListRadix. The list has a sixteenth row, the
// houses, which has no entry here, so loops over this table stop at 15. Number 15 is skipped: the
// last entry is 16.
const uint8_t PointsRadix[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
// Row i of CheckListTransit stands for this point number and shows the letter at the same place in
// LettresTransit, so the two tables must keep one order. The Moon (2) is not offered.
const uint8_t PointsTransit[12] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16};
const char* const LettresTransit[12] = {"A", "C", "D", "E", "F", "G", "H", "I", "J", "M", "N", "Q"};
// The row chosen here is turned into a harmonic by HarmoniqueItem, not by reading the text: a row
// added or moved must be matched there.
const char* const Echelles[13] = {"360°     H1", "180°     H2", "120°     H3", "90°       H4", "72°       H5",
                                  "60°       H6", "51°25' H7",   "45°       H8", "40°       H9", "36°       H10",
                                  "32°43' H11",  "30°       H12", "22°30' H16"};
const char* const NomsCuspides[12] = {"As", "2", "3", "FC", "5", "6", "Ds", "8", "9", "MC", "11", "12"};

QListWidget* ListeCochee(QWidget* parent, const std::vector<QString>& items, const QFont& police)
{
    auto* l = new QListWidget(parent);
    l->setFont(police);
    for (const QString& t : items) {
        auto* item = new QListWidgetItem(t, l);
        // Without the selectable flag a click only changes the tick and no row stays highlighted.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

// A change made here sends itemChanged just as a user's click does. The row must exist, since
// item(i) is null past the end.
void Cocher(QListWidget* l, int i, bool oui) { l->item(i)->setCheckState(oui ? Qt::Checked : Qt::Unchecked); }

}  // namespace

// --- Arithmetic ----------------------------------------------------------------------------------

TPasEtendue PasEtendue(TEtendue etendue, bool avecMercure)
{
    // Each row gives the days drawn, the step in days and the number of steps, which together must
    // cover the span: 92 steps of 4 days make 368. For ninety years the number is rounded up so
    // that the curves still reach the right edge.
    switch (etendue) {
    case Trois_Mois: return {92, 1, 92};
    // Mercury halves the step, 184 steps of 2 days in place of 92 of 4, as its motion is the
    // quickest of the bodies offered. The span stays 368 days in both cases, which lets
    // FinEclipses ask without Mercury.
    case Un_An: return avecMercure ? TPasEtendue{368, 2, 184} : TPasEtendue{368, 4, 92};
    case Cinq_Ans: return {1840, 8, 230};
    case Dix_Ans: return {3680, 10, 368};
    default: return {32872, 40, 822};
    }
}

// Rows 0 to 11 give harmonics 1 to 12 and row 12 jumps to 16: row 4, "72°", gives 5.
int32_t HarmoniqueItem(int item) { return item == 12 ? 16 : item + 1; }

// The folded range in radians: harmonic 4 gives about 1.5708, that is 90°.
float PasHarmoniqueDe(int32_t n) { return static_cast<float>(2 * M_PI / n); }

// Whole degrees in the range, cut and not rounded: harmonic 7 has 51.43° and gives 51, so no
// degree mark falls below the frame.
int32_t DegresPlageDe(float pasHarmonique) { return static_cast<int32_t>(Trunc(double(pasHarmonique) * RadVersDeg)); }

// The search runs to the graph's right edge: a rounder span (90 days, 365) ended a few days
// short of it and lost the eclipses drawn there.
double FinEclipses(double jourDepart, TEtendue etendue) { return jourDepart + PasEtendue(etendue, false).NbJours; }

// Three months move the month and carry into the year, while the other spans move the year alone.
// The day is kept as it is. The ninety years share the default case and so move by ten years, not
// by their whole length.
void PeriodeSuivante(TEtendue etendue, bool avant, int32_t& jour, int32_t& mois, int32_t& annee)
{
    (void)jour;
    const int sens = avant ? 1 : -1;
    switch (etendue) {
    case Trois_Mois: {
        int m = mois - 1 + 3 * sens;
        // C++ division cuts toward zero, so negative months need their own form. With m counted
        // from 0, November forward gives m = 13: one year more and February. February backward
        // gives m = -2: (11 + 2) / 12 takes one year off, and the next line yields November.
        annee += m >= 0 ? m / 12 : -((11 - m) / 12);
        mois = ((m % 12) + 12) % 12 + 1;
        break;
    }
    case Un_An: annee += sens; break;
    case Cinq_Ans: annee += 5 * sens; break;
    default: annee += 10 * sens; break;
    }
}

// Finds the number of the first New or Full Moon from the start date. Whole numbers are New Moons,
// halves are Full Moons, counted from 1900 at 12.3685 lunations a year. For the year 2000.0, E is
// 1236.85 and the estimate 1236.5.
double PremiereLunaison(double jourDepart)
{
    const double an = JdVersAnneeDecimale(jourDepart);
    const double E = (an - 1900) * 12.3685;
    double k;
    // Both branches round down to a half lunation. Trunc cuts toward zero, so the negative side
    // needs its own steps: -3.3 becomes -3.5 and -3.7 becomes -4.
    if (E >= 0)
        k = Frac(E) >= 0.5 ? Trunc(E) + 0.5 : static_cast<double>(Trunc(E));
    else
        k = Frac(std::fabs(E)) >= 0.5 ? Trunc(E) - 1 : Trunc(E) - 0.5;
    if (an <= 0) k += 13;
    // The rounding down can leave the syzygy before the start; the next one, half a lunation on,
    // is taken then.
    if (DateSyzygie(k) < jourDepart) k += 0.5;
    return k;
}

// Searches the solar eclipses of the whole span, then the lunar ones, and merges the two by date.
// A search that finds nothing more ends its own kind only.
std::vector<TEclipse> EclipsesPeriode(double debut, double fin, uint8_t colonneAstres)
{
    const TEtatThemeGarde garde;
    std::vector<TEclipse> liste;
    const uint8_t colonne = ColonneCalcul;
    for (bool solaire : {true, false}) {
        double J = debut;
        while (J <= fin) {
            // Zeroed for each search, so that one which writes nothing leaves 0 in the first
            // entry, and the test below ends the loop.
            double instants[10] = {};
            if (solaire) {
                int32_t type = 0;
                ChercherEclipseSolaire(false, instants, type, J);
            } else {
                ChercherEclipseLunaire(false, instants, J);
            }
            J = instants[0];
            // Written as a negation so that a value that is not a number also stops the loop.
            if (!(J > 0) || J > fin) break;
            ColonneCalcul = colonneAstres;
            CalculerAstre(1, J);
            // The Sun is needed for both kinds, the Moon for a lunar eclipse alone. The entry then
            // holds the eclipsed body's longitude first and the Sun's second, and for a solar
            // eclipse both are the Sun's.
            if (!solaire) CalculerAstre(2, J);
            liste.push_back({solaire, J, Positions[solaire ? 1 : 2][colonneAstres], Positions[1][colonneAstres]});
            // One day further, so that the next search does not find the same eclipse again. Two
            // eclipses of one kind are weeks apart at least, so none is jumped over.
            J += 1;
        }
    }
    // The calculation column is shared by the whole program and must be given back as it was
    // found.
    ColonneCalcul = colonne;
    std::stable_sort(liste.begin(), liste.end(), [](const TEclipse& a, const TEclipse& b) { return a.Jour < b.Jour; });
    return liste;
}

// --- The window ----------------------------------------------------------------------------------

TFormEphemRect::TFormEphemRect(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt destroys the window when it closes, so it has to be created with new, and a pointer kept
    // to it is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormEphemRect");
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Quitter1 = MainMenu1->addAction("Quitter");
    Imprimer1 = MainMenu1->addAction("Imprimer");
    Listeclipses1 = MainMenu1->addAction(QString::fromUtf8("Liste éclipses"));
    Paramtres1 = MainMenu1->addAction(QString::fromUtf8("Paramètres"));
    connect(Quitter1, &QAction::triggered, this, &QWidget::close);
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Listeclipses1, &QAction::triggered, this, [this] { ProtegerAction([&] { Listeclipses1Click(); }); });
    connect(Paramtres1, &QAction::triggered, this, [this] { ProtegerAction([&] { Paramtres1Click(); }); });
    Image1 = new TImage(this);
    Image1->setCursor(Qt::CrossCursor);
    racine->addWidget(Image1, 1);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    // The click brings no position: Image1Click uses the abscissa stored by the last mouse move.
    Image1->OnClick = [this] { Image1Click(); };

    // Both fields are children of the picture, so they lie over it and move with it. They only
    // display: the scale chosen in Edit1, the date and the degrees under the mouse in Edit2.
    Edit1 = new QLineEdit(Image1);
    Edit2 = new QLineEdit(Image1);
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setStyleSheet("background: yellow;");
    }
    Edit1->setFixedWidth(110);
    Edit2->setFixedWidth(220);
    Edit1->move(2, 2);
    UpDown1 = new QFrame(Image1);
    auto* ud = new QHBoxLayout(UpDown1);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    UpDownPrecedent = new QToolButton(UpDown1);
    UpDownPrecedent->setArrowType(Qt::LeftArrow);
    UpDownSuivant = new QToolButton(UpDown1);
    UpDownSuivant->setArrowType(Qt::RightArrow);
    ud->addWidget(UpDownPrecedent);
    ud->addWidget(UpDownSuivant);
    UpDown1->setToolTip(QString::fromUtf8("Période suivante/précédente"));
    UpDown1->adjustSize();
    connect(UpDownPrecedent, &QToolButton::clicked, this, [this] { ProtegerAction([this] { UpDown1ChangingEx(false); }); });
    connect(UpDownSuivant, &QToolButton::clicked, this, [this] { ProtegerAction([this] { UpDown1ChangingEx(true); }); });

    PanelParam = new QFrame(this);
    PanelParam->setFrameShape(QFrame::Panel);
    PanelParam->setAutoFillBackground(true);
    auto* g = new QGridLayout(PanelParam);
    const QFont symboles(QString::fromStdString(NomPoliceSymboles), 11);
    std::vector<QString> radix;
    // Rows 0 to 13 show letters A to N for points 1 to 14, row 14 shows Q for point 16 and row 15
    // stands for the houses. This order must stay that of PointsRadix.
    for (int i = 0; i < 14; ++i) radix.push_back(QString(QChar('A' + i)));
    radix.push_back("Q");
    radix.push_back(QString::fromUtf8("×"));
    CheckListRadix = ListeCochee(PanelParam, radix, symboles);
    CheckListRadix->item(15)->setFont(QFont("Arial", 10));
    CheckListRadix->setToolTip(QString::fromUtf8("La dernière option\ndonne les transits\ndans les maisons"));
    std::vector<QString> transit;
    for (const char* l : LettresTransit) transit.push_back(l);
    CheckListTransit = ListeCochee(PanelParam, transit, symboles);
    CheckListOptions = ListeCochee(PanelParam, {QString::fromUtf8("Fond grisé"), "Glyphes des aspects"}, QFont("Arial", 9));
    CheckListRadix->setFixedSize(60, 16 * 19);
    CheckListTransit->setFixedSize(60, 16 * 19);
    CheckListOptions->setFixedHeight(50);
    g->addWidget(new QLabel("Natal", PanelParam), 0, 0);
    g->addWidget(new QLabel("Transits", PanelParam), 0, 1);
    g->addWidget(CheckListRadix, 1, 0, 8, 1);
    g->addWidget(CheckListTransit, 1, 1, 8, 1);
    auto* date = new QHBoxLayout;
    MaskEditDate = new QLineEdit(PanelParam);
    // The mask requires the digits of the day and month but leaves those of the year optional.
    // Whether the date is complete and valid is checked by LireDateChamp when the graph is
    // computed.
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setFixedWidth(11 * QFontMetrics(MaskEditDate->font()).horizontalAdvance("A"));
    SpeedButton1 = new QPushButton("Now", PanelParam);
    SpeedButton2 = new QPushButton("Date naiss.", PanelParam);
    date->addWidget(MaskEditDate);
    date->addWidget(SpeedButton1);
    date->addWidget(SpeedButton2);
    g->addLayout(date, 1, 2, 1, 2);
    auto* etendue = new QGroupBox(QString::fromUtf8("Etendue"), PanelParam);
    auto* le = new QVBoxLayout(etendue);
    // The buttons must follow the order of TEtendue, because Etendue casts the index of the
    // checked one to that type.
    for (const char* t : {"3 mois", "1 an", "5 ans", "10 ans", "90 ans"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), etendue);
        le->addWidget(r);
        RadioGroupEtendue.push_back(r);
        // The clicked signal comes from the user alone, so checking "1 an" just below does not run
        // the handler.
        connect(r, &QRadioButton::clicked, this, [this] { ProtegerAction([&] { RadioGroupEtendueClick(); }); });
    }
    RadioGroupEtendue[1]->setChecked(true);
    g->addWidget(etendue, 2, 2, 3, 1);
    ComboEchelle = new QComboBox(PanelParam);
    for (const char* e : Echelles) ComboEchelle->addItem(QString::fromUtf8(e));
    g->addWidget(ComboEchelle, 2, 3);
    auto* choix = new QGroupBox(QString::fromUtf8("Choix"), PanelParam);
    auto* lc = new QVBoxLayout(choix);
    RadioTransits = new QRadioButton(QString::fromUtf8("Transits des planètes"), choix);
    RadioEclipses = new QRadioButton("Eclipses", choix);
    RadioTransits->setChecked(true);
    lc->addWidget(RadioTransits);
    lc->addWidget(RadioEclipses);
    // Only the eclipses button is connected: going back to the transits leaves the natal ticks as
    // they are.
    connect(RadioEclipses, &QRadioButton::clicked, this, [this] { ProtegerAction([&] { RadioChoixEventClick(); }); });
    g->addWidget(choix, 3, 3, 2, 1);
    g->addWidget(CheckListOptions, 5, 2);
    auto* epaisseur = new QHBoxLayout;
    epaisseur->addWidget(new QLabel(QString::fromUtf8("Epaisseur"), PanelParam));
    SpinEditPenWidth = new QSpinBox(PanelParam);
    SpinEditPenWidth->setRange(1, 3);
    SpinEditPenWidth->setValue(2);
    epaisseur->addWidget(SpinEditPenWidth);
    g->addLayout(epaisseur, 5, 3);
    CheckBoxCouleur = new QCheckBox("Impression couleurs", PanelParam);
    CheckBoxLunaisons = new QCheckBox("Inclure Lunaisons", PanelParam);
    g->addWidget(CheckBoxCouleur, 6, 2);
    g->addWidget(CheckBoxLunaisons, 6, 3);
    BitBtnSelectAll = new QPushButton("Tout", PanelParam);
    BtnCalculer = new QPushButton("Calculer", PanelParam);
    BtnAnnuler = new QPushButton("Annuler", PanelParam);
    g->addWidget(BitBtnSelectAll, 7, 2);
    g->addWidget(BtnCalculer, 8, 2);
    g->addWidget(BtnAnnuler, 8, 3);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { SpeedButton2Click(); }); });
    connect(BitBtnSelectAll, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtnSelectAllClick(); }); });
    connect(BtnCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculerClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnAnnulerClick(); }); });
    // Every tick, by hand or by code, sends this signal. Passing on row 15 alone keeps
    // CheckListRadixClickCheck from being called again for each of the fifteen rows it unticks.
    connect(CheckListRadix, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item == CheckListRadix->item(15)) CheckListRadixClickCheck();
    });

    GridEclipses = new TKStringGrid(this);
    // The rows are added in date order and must stay so.
    GridEclipses->SetAutoSort(false);
    {
        const char* titres[4] = {"Ecl.", "Date et Heure TU", "Long.", "jd"};
        // The fourth column, one pixel wide, carries the Julian day of the row without showing it.
        const int largeurs[4] = {50, 130, 64, 1};
        for (int i = 0; i < 4; ++i) {
            TKGridColumn* c = GridEclipses->Columns().Add();
            c->SetCaption(titres[i]);
            c->SetWidth(largeurs[i]);
            if (i < 3) c->SetAlignment(taCenter);
        }
        // Columns 0 and 2 receive glyphs and need the symbol font; the date goes in a narrow text
        // font. The one font object is changed and reused between the calls.
        TFont f = GridEclipses->Font();
        f.Name = QStringLiteral("Vespra F");
        f.Size = 10;
        GridEclipses->Columns()[0]->SetFont(f);
        GridEclipses->Columns()[2]->SetFont(f);
        f.Name = QStringLiteral("Arial Narrow");
        f.Size = 9;
        GridEclipses->Columns()[1]->SetFont(f);
    }
    GridEclipses->hide();

    // Creation.
    setGeometry(ZoneSousLaMarge(this));
    // The frame taken off first: the picture and its corner controls follow the client area the
    // window really has on the desktop.
    TenirDansBureau(this);
    // The window has not been shown yet, so the menu bar is asked for the height it wants, not the
    // one it has.
    const int hm = MainMenu1->sizeHint().height();
    // The drawing is computed from these two sizes. The resize handlers below move the controls
    // and leave both as they are.
    LargeurImage = width();
    HauteurImage = height() - hm;
    Image1->SetSize(LargeurImage, HauteurImage);
    UpDown1->move(LargeurImage - UpDown1->width(), 1);
    // The arrows would step a period that is not drawn yet. BtnCalculerClick and BtnAnnulerClick
    // enable them.
    UpDown1->setEnabled(false);
    Edit2->move((LargeurImage - Edit2->width()) / 2, 1);
    PanelParam->adjustSize();
    PanelParam->move((width() - PanelParam->width()) / 2, (height() - PanelParam->height()) / 2);
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    setWindowTitle(VersQ(TitreTheme + " - Transits harmoniques"));
    // The four column widths set above, with 30 more pixels, and ten rows in height. A change to
    // the column widths must be repeated here.
    GridEclipses->setFixedSize(50 + 130 + 64 + 1 + 30, GridEclipses->DefaultRowHeight() * 10);
    GridEclipses->move(width() - GridEclipses->width() - 1, height() - GridEclipses->height() - 2);
    // At each size the user gives the window: the picture's arrows in its top right corner and its
    // field centred along its top, the choices centred in the window and the eclipses' table in
    // its bottom right corner.
    PlacerALaTaille(*Image1, [this] {
        UpDown1->move(std::max(0, Image1->width() - UpDown1->width()), 1);
        Edit2->move(std::max(0, (Image1->width() - Edit2->width()) / 2), 1);
    });
    PlacerALaTaille(*this, [this] {
        PanelParam->move(std::max(0, (width() - PanelParam->width()) / 2), std::max(0, (height() - PanelParam->height()) / 2));
        GridEclipses->move(std::max(0, width() - GridEclipses->width() - 1), std::max(0, height() - GridEclipses->height() - 2));
    });
    // Small enough to shrink, yet large enough for the whole choices panel. On a desktop smaller
    // than that, the present size becomes the minimum.
    setMinimumSize(std::min(width(), PanelParam->width() + 8), std::min(height(), PanelParam->height() + 40));
    // The line thickness unit: 1 on the screen, 2 while printing. The curves multiply it by the
    // thickness chosen by the user.
    EpaisseurTrait = 1;
    PanelParam->raise();
    show();
}

TFormEphemRect::~TFormEphemRect() = default;

// The one place that decides where drawing goes: the printer first, then a replacement canvas if
// one is set, else the picture. The drawing methods take their canvas from here, so they need no
// separate printing version.
TCanvas& TFormEphemRect::Canevas()
{
    if (EnImpression) return Printer().Canvas();
    return CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
}

// Read from the buttons at each use, while the point lists and the harmonic stay as
// BtnCalculerClick last set them. The final return is the choice checked at creation.
TEtendue TFormEphemRect::Etendue() const
{
    for (int i = 0; i < 5; ++i)
        if (RadioGroupEtendue[i]->isChecked()) return static_cast<TEtendue>(i);
    return Un_An;
}

bool TFormEphemRect::ModeEclipses() const { return RadioEclipses->isChecked(); }

// Longitude grows downwards from the top of the frame and starts again at each multiple of the
// range. At harmonic 4 with 10 pixels a degree, 100° folds to 10° and lands 100 pixels below y0.
// PasHarmonique and PixelsParDegre must be set first.
int TFormEphemRect::OrdonneeRepliee(double longitude) const
{
    return y0 + Round(ModuloReel(longitude, PasHarmonique) * RadVersDeg * PixelsParDegre);
}

// JourDepart falls on x0 and JourDepart + NbJours on the right edge. Nothing is clipped: a caller
// with a date outside the period must test it.
int TFormEphemRect::Abscisse(double jour) const { return x0 + Round((jour - JourDepart) * PixelsParJour); }

TColor TFormEphemRect::CouleurPoint(int p) const
{
    // Only a print without colours turns the points black.
    return !EnImpression || PageEnCouleurs ? CouleurPointImpression[p] : clBlack;
}

// The letters follow the point numbers, 1 giving A and 14 giving N, except 16, which is Q and so
// needs one more.
QString TFormEphemRect::GlyphePointRect(int p) const { return QString(QChar(p == 16 ? 65 + p : 64 + p)); }

// Computes one body through the shared position table. ColonneCalcul stays on the given column
// afterwards, and the body's row there is overwritten, so column 6, from which the natal
// longitudes are drawn, must not be passed.
double TFormEphemRect::LongitudeTransit(int p, double jour, uint8_t colonne)
{
    ColonneCalcul = colonne;
    // The Black Moon is computed as the mean apogee, in the row after its own.
    const int calcule = p == 14 ? 15 : p;
    CalculerAstre(calcule, jour);
    return Positions[calcule][colonne];
}

// --- Parameters ----------------------------------------------------------------------------------

void TFormEphemRect::BtnCalculerClick()
{
    const TEtendue etendue = Etendue();
    if (ModeEclipses()) {
        // Refused before anything is changed, with the panel still open for another choice.
        if (etendue == Quatre_Vingt_Dix_Ans) {
            AfficherMessage(TypeMessage::Information, "N'utilisez pas l'étendue de 90 ans pour les éclipses ");
            return;
        }
        // The lunations and the conjunction glyphs belong to the transit curves, which are not
        // drawn in this mode, so their options are unticked.
        CheckBoxLunaisons->setChecked(false);
        Cocher(CheckListOptions, 1, false);
    }
    // The comparison relies on TEtendue running from the shortest span to the longest. Rows 0 to 3
    // are the quick bodies. Mercury can cover some 2° a day, so 16° in an 8-day step: at harmonic
    // 12 that is over half the 30° range, and the curve code would take it for a crossing of the
    // edge.
    if (etendue >= Cinq_Ans) {
        for (int i = 0; i < 4; ++i) {
            if (ItemCoche(CheckListTransit, i)) {
                AfficherMessage(TypeMessage::Information,
                                "N'utilisez pas Soleil, Mercure, Vénus et Mars pour des périodes supérieures à 1 an ");
                return;
            }
        }
    }
    if (etendue == Quatre_Vingt_Dix_Ans) {
        for (int i = 0; i < 4; ++i) Cocher(CheckListTransit, i, false);
        // Ninety years are drawn on the full 360° scale only, without conjunction glyphs.
        ComboEchelle->setCurrentIndex(0);
        Cocher(CheckListOptions, 1, false);
    }
    ListeRadix.clear();
    ListeTransit.clear();
    // The houses take the place of the natal points: when they are ticked ListeRadix stays empty,
    // whatever else is ticked.
    ModeMaisons = ItemCoche(CheckListRadix, 15);
    if (!ModeMaisons)
        for (int i = 0; i < 15; ++i)
            if (ItemCoche(CheckListRadix, i)) ListeRadix.push_back(PointsRadix[i]);
    for (int i = 0; i < 12; ++i)
        if (ItemCoche(CheckListTransit, i)) ListeTransit.push_back(PointsTransit[i]);
    // The eclipses need no transiting body. An empty natal list is accepted in both modes and
    // simply gives no horizontal lines.
    if (!ModeEclipses() && ListeTransit.empty()) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez sélectionner au moins une planète à transiter");
        return;
    }
    PanelParam->hide();
    Harmonique = HarmoniqueItem(ComboEchelle->currentIndex());
    if (ModeMaisons && Harmonique != 1) {
        AfficherMessage(TypeMessage::Erreur, "Si les maisons sont choisies l'harmonique doit être 1 (360°)");
        return;
    }
    // Must be set before Afficher, whose vertical scale is derived from it.
    PasHarmonique = PasHarmoniqueDe(Harmonique);
    Edit1->setText(ComboEchelle->currentText());
    if (!DateTextToJd()) return;
    Afficher();
    UpDown1->setEnabled(true);
    UpDownSuivant->setFocus();
    // Set only after Afficher has given the frame and the scales their values, since the mouse and
    // print handlers rely on them.
    GrapheCalcule = true;
}

void TFormEphemRect::BtnAnnulerClick()
{
    PanelParam->hide();
    UpDown1->setEnabled(true);
}

void TFormEphemRect::Paramtres1Click()
{
    PanelParam->show();
    PanelParam->raise();
    // Disabled while the choices are open, so that no period is stepped with half-changed choices.
    UpDown1->setEnabled(false);
}

// The start day is checked by LireDateChamp and the right edge of the graph by the second test.
// The members change only when both pass, so a refused date leaves the former period whole.
bool TFormEphemRect::DateTextToJd()
{
    int32_t j, m, a;
    if (!LireDateChamp(MaskEditDate->text().toStdString(), j, m, a)) return false;
    if (!ControlerJourEphemeride("Date", FinEclipses(DateVersJd(j, m, a, 0), Etendue()))) return false;
    JourD = j;
    MoisD = m;
    AnneeD = a;
    JourDepart = DateVersJd(JourD, MoisD, AnneeD, 0);
    return true;
}

void TFormEphemRect::SpeedButton1Click() { MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy")); }

void TFormEphemRect::SpeedButton2Click() { MaskEditDate->setText(VersQ(JdVersDate(JourJulien))); }

void TFormEphemRect::BitBtnSelectAllClick()
{
    if (PremierClicTout) {
        for (int i = 0; i < 15; ++i) Cocher(CheckListRadix, i, true);
        // This also sends the signal of row 15, but CheckListRadixClickCheck clears the points
        // only while that row is ticked, so the ticks just set remain.
        Cocher(CheckListRadix, 15, false);
        BitBtnSelectAll->setText("Vider");
    } else {
        for (int i = 0; i < 16; ++i) Cocher(CheckListRadix, i, false);
        BitBtnSelectAll->setText("Tout");
    }
    PremierClicTout = !PremierClicTout;
}

// Works one way: ticking the houses clears the points. Ticking a point afterwards leaves the
// houses ticked, and BtnCalculerClick then ignores the points.
void TFormEphemRect::CheckListRadixClickCheck()
{
    if (ItemCoche(CheckListRadix, 15))
        for (int i = 0; i < 15; ++i) Cocher(CheckListRadix, i, false);
}

void TFormEphemRect::RadioChoixEventClick()
{
    // Points 1 to 13 are added as natal lines for the eclipses to be compared with; rows 13 and 14
    // keep their state.
    if (ModeEclipses())
        for (int i = 0; i <= 12; ++i) Cocher(CheckListRadix, i, true);
}

void TFormEphemRect::RadioGroupEtendueClick()
{
    if (Etendue() != Quatre_Vingt_Dix_Ans) return;
    ComboEchelle->setCurrentIndex(0);
    // Rows 4 to 11 are points 6 to 10, 13, 14 and 16; row 10, point 14, is left out. The four
    // quick bodies before them are refused for this span by BtnCalculerClick.
    for (int i = 4; i <= 11; ++i)
        if (i != 10) Cocher(CheckListTransit, i, true);
}

void TFormEphemRect::UpDown1ChangingEx(bool avant)
{
    if (!GrapheCalcule) return;
    // The step is worked out on copies, and the members follow only after both checks. A refused
    // step leaves the stored date in agreement with the graph still shown.
    int32_t jour = JourD, mois = MoisD, annee = AnneeD;
    PeriodeSuivante(Etendue(), avant, jour, mois, annee);
    const double depart = DateVersJd(jour, mois, annee, 0);
    // The whole period drawn must lie inside the ephemeris, its start and its end.
    if (!ControlerJourEphemeride("Date", depart) ||
        !ControlerJourEphemeride("Date", FinEclipses(depart, Etendue())))
        return;
    JourD = jour;
    MoisD = mois;
    AnneeD = annee;
    JourDepart = depart;
    Afficher();
}

void TFormEphemRect::Listeclipses1Click()
{
    GridEclipses->setVisible(!GridEclipses->isVisible());
    // The table and the picture are both children of the window, so it has to be brought to the
    // front to be seen.
    GridEclipses->raise();
}

// --- Drawing -------------------------------------------------------------------------------------

void TFormEphemRect::Afficher()
{
    TCanvas& c = Canevas();
    // Point 3, Mercury, in the list asks for the finer step of the one-year graph.
    const TPasEtendue pas = PasEtendue(Etendue(), std::find(ListeTransit.begin(), ListeTransit.end(), 3) != ListeTransit.end());
    NbJours = pas.NbJours;
    PasJours = pas.PasJours;
    NbPas = pas.NbPas;
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    // The least distance between two labels, a tenth more than the text height. It is measured on
    // the current canvas after the font is set, so paper gets its own value.
    const int L = Round(1.1 * c.TextHeight("A"));
    if (!EnImpression) {
        // On the screen the frame leaves 6.5% of the width at the left for the scale, 7% at the
        // right for the natal labels and 14.5% of the height above for the date rows.
        Larg = Round(0.865 * LargeurImage);
        Hauteur = Round(0.785 * HauteurImage);
        x0 = Round(0.065 * LargeurImage);
        y0 = Round(0.145 * HauteurImage);
    } else {
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        if (Printer().Orientation() == poPortrait) {
            Larg = Round(0.78 * PW);
            Hauteur = Round(0.45 * PH);
            x0 = Round(0.13 * PW);
            y0 = Round(0.15 * PH);
        } else {
            y0 = Round(0.17 * PH);
            Hauteur = Round(0.74 * PH);
            Larg = Round(0.82 * PW);
            x0 = Round(0.1 * PW);
        }
    }
    BordDroit = x0 + Larg;
    BordInf = y0 + Hauteur;
    if (EnImpression) {
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        c.Pen.Width = 6;
        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        const bool portrait = Printer().Orientation() == poPortrait;
        // The margin is one thirtieth of the shorter side of the page. In portrait the border
        // closes just below the graph; in landscape it goes round the whole page.
        const int m = Round(0.0333 * (portrait ? PW : PH));
        if (portrait)
            c.Rectangle(m, m, PW - m, BordInf + 2 * m);
        else
            c.Rectangle(m, m, PW - m, PH - m);
        PolicePage(c, "Arial", 10);
        const QString titre = VersQ(Copy(TitreTheme + " - Transits harmoniques - Natal : " + LigneDateHeure, 1, 150));
        c.TextOut(x0 + (Larg - c.TextWidth(titre)) / 2, portrait ? 4 * L : Round(2.5 * L), titre);
    }
    // The picture keeps its former drawing and must be wiped first, while a page starts blank. The
    // grey background is therefore a screen option only.
    if (!EnImpression) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, LargeurImage, HauteurImage));
        if (ItemCoche(CheckListOptions, 0)) {
            c.Brush.Color = 0xF5F5F5;
            c.FillRect(Rect(x0, y0, BordDroit, BordInf));
        }
    }
    // Puts the pen back after the thick border of the printed page.
    c.Pen.Width = EpaisseurTrait;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    c.Rectangle(x0, y0, BordDroit, BordInf + 1);

    // The frame's height divided by the degrees of the range: 900 pixels at harmonic 4 give 10
    // pixels a degree. Both scales must be ready before the first Dessiner method, because
    // OrdonneeRepliee and Abscisse use them.
    PixelsParDegre = static_cast<float>(Hauteur / (double(PasHarmonique) * RadVersDeg));
    DegresPlage = DegresPlageDe(PasHarmonique);
    PixelsParJour = static_cast<float>(double(Larg) / NbJours);
    PolicePage(c, VersQ(NomPoliceSymboles), 7);
    const int F = Round(0.85 * c.TextWidth("a"));
    const int G = c.TextHeight("a") / 2;
    c.Brush.Style = bsClear;
    c.Rectangle(x0 - 4 * F, y0, x0 + 1, BordInf + 1);
    // The header is 16 G high: the years between 16 and 11, the months or quarters between 11 and
    // 6, and below them 6 G left free for the glyphs of curves that leave by the top.
    c.Rectangle(x0, y0 + 1, BordDroit, y0 - 16 * G);
    c.MoveTo(x0, y0 - 11 * G);
    c.LineTo(BordDroit, y0 - 11 * G);
    c.MoveTo(x0, y0 - 6 * G);
    c.LineTo(BordDroit, y0 - 6 * G);
    DessinerBornes(c, G);
    if (ModeMaisons)
        DessinerMaisonsRadix(c);
    else if (!ListeRadix.empty())
        DessinerPlanetesRadix(c, L);
    // Errors left from earlier computations must not count against this drawing, which is judged
    // just after.
    OublierErreursEphemeride();
    if (ModeEclipses())
        DessinerEclipses(c);
    else
        DessinerPlanetesTransit(c, L);
    // Curves or eclipses made of positions the library could not compute are not shown: the
    // picture is blanked, and the box says why.
    if (!RechercheCalculable()) {
        if (!EnImpression) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clWhite;
            c.FillRect(Rect(0, 0, LargeurImage, HauteurImage));
            Image1->update();
        }
        // The table may hold rows of the same failed computation, so it is emptied with the
        // picture.
        GridEclipses->ClearAll();
        return;
    }
    DessinerEchelle(c, F);
    if (!EnImpression) Image1->update();
}

void TFormEphemRect::DessinerEchelle(TCanvas& c, int F)
{
    c.Pen.Color = clBlack;
    c.Pen.Width = EpaisseurTrait;
    c.Pen.Style = psSolid;
    // At harmonic 1 the range is the whole zodiac and the scale is a column of signs; the others
    // get a scale in degrees, since one height stands for several signs.
    if (Harmonique == 1) {
        DessinerColonneSignes(c, x0 - 8 * F, y0, 4 * F + 1, Hauteur + 1, 10, EpaisseurTrait,
                              EnImpression && !PageEnCouleurs ? 0 : 1);
        return;
    }
    const int e = x0 - 4 * F;
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    const int demi = c.TextHeight("3") / 2;
    // The tiny addition keeps the closing mark, such as 90 at harmonic 4, from being lost to
    // rounding.
    const double plage = 360.0 / Harmonique + 1e-9;
    // Gives back the height of the mark so that its label can be centred on it.
    auto trait = [&](int d, int longueur) {
        const int y = y0 + Round(d * PixelsParDegre);
        c.MoveTo(e, y);
        c.LineTo(e - longueur, y);
        return y;
    };
    auto etiquette = [&](int d, int y) {
        const QString t = QString::number(d) + QString::fromUtf8("°");
        c.TextOut(e - Round(1.3 * F) - F - c.TextWidth(t), y - demi, t);
    };
    // Single degrees are marked from harmonic 3 on; over 180° or 360° they would run together.
    if (Harmonique > 2)
        for (int d = 0; d <= DegresPlage; ++d) trait(d, Round(0.6 * F));
    // Tens have the longest marks and a label each. Fives have shorter ones and are labelled from
    // harmonic 3 on, so harmonic 12 reads 0, 5, 10 and on to 30.
    for (int d = 0; d <= plage; d += 10) etiquette(d, trait(d, Round(1.8 * F)));
    for (int d = 0; d <= plage; d += 5) {
        const int y = trait(d, Round(1.3 * F));
        if (Harmonique > 2 && d % 10 == 5) etiquette(d, y);
    }
}

void TFormEphemRect::DessinerBornes(TCanvas& c, int G)
{
    PolicePage(c, "Arial", 9, clBlack, fsBold);
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    const int haut = y0 - 16 * G, milieu = y0 - 11 * G, bas = y0 - 6 * G;
    auto pointille = [&](int x) {
        c.Pen.Style = psDot;
        c.MoveTo(x, y0);
        c.LineTo(x, BordInf);
        c.Pen.Style = psSolid;
    };
    auto trait = [&](int x, int y1, int y2) {
        c.MoveTo(x, y1);
        c.LineTo(x, y2);
    };
    // A text centred in a column of a row; the first and last only when they fit.
    auto centrer = [&](const QString& t, int gauche, int droite, int rangHaut, int rangBas, bool verifier) {
        const int w = c.TextWidth(t);
        // Reports whether the text was written, which the year labels below use.
        if (verifier && w > droite - gauche) return false;
        c.TextOut((gauche + droite) / 2 - w / 2, (rangHaut + rangBas) / 2 - c.TextHeight(t) / 2, t);
        return true;
    };
    const TEtendue etendue = Etendue();
    if (etendue == Trois_Mois || etendue == Un_An) {
        const int n = etendue == Trois_Mois ? 3 : 12;
        std::vector<int> xs;
        int xJanvier = -1;
        int m = MoisD, a = AnneeD;
        for (int i = 1; i <= n; ++i) {
            // The starting month has already begun, so the marks start with the next one: from 15
            // November, three months give 1 December, 1 January and 1 February. Three months last
            // at most 92 days and twelve at most 366, so the last mark stays inside the 92 or 368
            // days drawn.
            if (++m > 12) {
                m = 1;
                ++a;
            }
            const int x = Abscisse(DateVersJd(1, m, a, 0));
            xs.push_back(x);
            // January's line goes up through the row of the years, the other months' only through
            // their own row.
            if (m == 1) {
                xJanvier = x;
                trait(x, haut, bas);
            } else {
                trait(x, milieu, bas);
            }
            pointille(x);
        }
        // n marks make n + 1 columns. The first and last are cut by the frame and go without a
        // name when it does not fit.
        for (int i = 0; i <= n; ++i) {
            const int gauche = i == 0 ? x0 : xs[i - 1], droite = i == n ? BordDroit : xs[i];
            const QString t = QString::fromUtf8(MoisCourts[(MoisD - 1 + i) % 12]);
            centrer(t, gauche, droite, milieu, bas, i == 0 || i == n);
        }
        // Three months may hold no 1 January, and one year then covers the whole row. Otherwise
        // the starting year stands to the left of that line and the next one to the right.
        if (xJanvier < 0) {
            centrer(QString::number(AnneeD), x0, BordDroit, haut, milieu, false);
        } else if (centrer(QString::number(AnneeD), x0, xJanvier, haut, milieu, true) || etendue == Trois_Mois) {
            centrer(QString::number(AnneeD + 1), xJanvier, BordDroit, haut, milieu, true);
        }
    } else if (etendue == Cinq_Ans || etendue == Dix_Ans) {
        const int n = etendue == Cinq_Ans ? 5 : 10;
        const float quart = static_cast<float>(365.25 / 4 * PixelsParJour);
        std::vector<int> xs;
        for (int i = 1; i <= n; ++i) {
            const int x = Abscisse(DateVersJd(1, 1, AnneeD + i, 0));
            if (x > BordDroit) break;
            xs.push_back(x);
            trait(x, haut, bas);
            pointille(x);
        }
        // Draws the quarters of one year from a 1 January, backwards or forwards. Going back, the
        // first quarter met is the last of the year, hence 5 - q: 4, 3, 2, 1. The fourth mark is
        // left out, being itself a year line.
        auto quarts = [&](int depuis, int sens) {
            for (int q = 1; q <= 4; ++q) {
                const int x = depuis + sens * Round(q * quart);
                const int xm = depuis + sens * Round((q - 0.5) * quart);
                if (q < 4 && x > x0 && x < BordDroit) {
                    trait(x, milieu, bas);
                    pointille(x);
                }
                if (xm > x0 && xm < BordDroit) {
                    const QString t = QString::number(sens > 0 ? q : 5 - q);
                    c.TextOut(xm - c.TextWidth(t) / 2, (milieu + bas) / 2 - c.TextHeight(t) / 2, t);
                }
            }
        };
        // Each 1 January gives the quarters of the year before it, and the last one also those of
        // the year after, so no year is done twice. Quarters outside the frame are dropped in the
        // lambda.
        for (int x : xs) quarts(x, -1);
        if (!xs.empty()) quarts(xs.back(), 1);
        for (size_t i = 0; i <= xs.size(); ++i) {
            const int gauche = i == 0 ? x0 : xs[i - 1], droite = i == xs.size() ? BordDroit : xs[i];
            centrer(QString::number(AnneeD + static_cast<int>(i)), gauche, droite, haut, milieu, i == 0 || i == xs.size());
        }
    } else {
        PolicePage(c, "Courier New", 7);
        // White over the line between the two header rows joins them into one, tall enough for the
        // upright years. One pixel is left at each end to keep the sides of the frame.
        c.Pen.Color = clWhite;
        c.Pen.Width = EpaisseurTrait;
        c.MoveTo(x0 + 1, milieu);
        c.LineTo(BordDroit - 1, milieu);
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        const int demiAn = Round(365.25 / 2 * PixelsParJour);
        for (int i = 1; i <= 89; ++i) {
            const int x = Abscisse(DateVersJd(1, 1, AnneeD + i, 0));
            trait(x, haut, bas);
            pointille(x);
            const QString t = QString::number(AnneeD + i);
            const int w = c.TextWidth(t), h = c.TextHeight(t);
            // The year is written turned, so its width w runs along the 10 G of the joined rows
            // and its height h across the column, where it is centred on mid-year.
            TexteIncline(c, x + demiAn - h / 2, bas - (10 * G - w) / 2, 900, t);
        }
    }
    // The bold style would otherwise stay on the canvas's font.
    c.Font.Style = 0;
}

void TFormEphemRect::DessinerPlanetesRadix(TCanvas& c, int L)
{
    const int n = static_cast<int>(ListeRadix.size());
    std::vector<int> vrai(n), etiquette(n), index(n);
    for (int i = 0; i < n; ++i) {
        // Each point has two heights: the true one, where its line is drawn, and the label's,
        // which may be moved to keep glyphs apart.
        vrai[i] = etiquette[i] = OrdonneeRepliee(Positions[ListeRadix[i]][6]);
        index[i] = i;
    }
    if (n >= 3) {
        // The swaps of the sort are repeated on index, so that label k can be traced to its point
        // index[k]. Without that the glyphs would go to the wrong lines.
        TrierValeurs(etiquette.data(), n, (n - 1) / 2, [&](int i, int j) { std::swap(index[i], index[j]); });
        EtalerValeurs(etiquette.data(), n, L, y0, BordInf);
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    c.Brush.Style = bsClear;
    const int gauche = BordDroit + 2 * c.TextWidth("A"), bout = BordDroit + 2 * (c.TextWidth("a") / 2);
    for (int k = 0; k < n; ++k) {
        const int i = index[k];
        const int p = ListeRadix[i];
        const TColor couleur = CouleurPoint(p);
        // Point 14 has two glyphs in the natal column, one for the mean Black Moon and one for the
        // other.
        const QString g = p == 14 ? QString(LuneNoireMoyenne ? "{" : "|") : GlyphePointRect(p);
        c.Font.Color = couleur;
        c.TextOut(gauche, etiquette[k] - c.TextHeight(g) / 2, g);
        c.Pen.Color = couleur;
        c.Pen.Width = EpaisseurTrait;
        // A short slanted line joins the true height at the frame to the moved label; the dashes
        // across the graph stay at the true height.
        c.MoveTo(BordDroit, vrai[i]);
        c.LineTo(bout, etiquette[k]);
        TracerTirets(c, x0, vrai[i], BordDroit, vrai[i], 10, EnImpression ? 3 : 2, couleur, true);
    }
}

void TFormEphemRect::DessinerMaisonsRadix(TCanvas& c)
{
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    const int gauche = BordDroit + 2 * c.TextWidth("A"), bout = BordDroit + 2 * (c.TextWidth("a") / 2);
    for (int k = 1; k <= 12; ++k) {
        // The cusps are drawn at their true heights with no spreading of the labels. Cuspides
        // counts from 1, the names from 0.
        const int y = OrdonneeRepliee(Cuspides[k]);
        const QString t = NomsCuspides[k - 1];
        c.TextOut(gauche, y - c.TextHeight(t) / 2, t);
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.MoveTo(BordDroit, y);
        c.LineTo(bout, y);
        TracerTirets(c, x0, y, BordDroit, y, 10, EnImpression ? 3 : 1, clBlack, true);
    }
}

void TFormEphemRect::DessinerPlanetesTransit(TCanvas& c, int L)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    c.Brush.Style = bsClear;
    const int n = static_cast<int>(ListeTransit.size());
    // The transiting bodies' longitudes and speeds of this drawing, each body and instant asked of
    // the library once for the labels, the curves and the marks (the Sun to Pluto and the node,
    // alone; the other points through the tables).
    TLieuxCalcul lieux;
    const auto seul = [](int p) { return p <= 10 || p == 13; };
    const auto longitude = [&](int p, double J) { return seul(p) ? lieux.Lieu(p, J).longitude : LongitudeTransit(p, J, 4); };
    // Start labels at the left edge.
    std::vector<int> vrai(n), etiquette(n), index(n);
    for (int i = 0; i < n; ++i) {
        // The true heights at the start date are kept: they are also the first point of each
        // curve, which the table of steps below does not contain.
        vrai[i] = etiquette[i] = OrdonneeRepliee(longitude(ListeTransit[i], JourDepart));
        index[i] = i;
    }
    if (n >= 3) {
        TrierValeurs(etiquette.data(), n, (n - 1) / 2, [&](int i, int j) { std::swap(index[i], index[j]); });
        EtalerValeurs(etiquette.data(), n, L, y0, BordInf);
    }
    const int w = c.TextWidth("A") / 2;
    for (int k = 0; k < n; ++k) {
        const int i = index[k];
        const int p = ListeTransit[i];
        const QString g = GlyphePointRect(p);
        c.Font.Color = CouleurPoint(p);
        c.Pen.Color = c.Font.Color;
        c.Pen.Width = 1;
        c.TextOut(x0 - 4 * w, etiquette[k] - c.TextHeight(g) / 2, g);
        c.MoveTo(x0, vrai[i]);
        c.LineTo(x0 - 2 * w, etiquette[k]);
    }

    // Curves, and where they leave the range at one edge and come back at the other.
    struct TPassage {
        int Vrai, Etiquette, Corps;
    };
    std::vector<TPassage> passages;
    // Every body's place at each step, the bodies of a step one after another: the library keeps
    // the step's nutation for the next body, where a curve drawn body after body made each of its
    // calls at a new instant.
    std::vector<int> ordonnees(static_cast<size_t>(NbPas) * n);
    for (int k = 1; k <= NbPas; ++k)
        for (int i = 0; i < n; ++i)
            ordonnees[static_cast<size_t>(k - 1) * n + i] =
                OrdonneeRepliee(longitude(ListeTransit[i], JourDepart + k * PasJours));
    for (int i = 0; i < n; ++i) {
        const int p = ListeTransit[i];
        c.Pen.Width = SpinEditPenWidth->value() * EpaisseurTrait;
        c.Pen.Color = CouleurPoint(p);
        c.Pen.Style = psSolid;
        int xp = x0, yp = vrai[i];
        for (int k = 1; k <= NbPas; ++k) {
            const double J = JourDepart + k * PasJours;
            const int x = Abscisse(J), y = ordonnees[static_cast<size_t>(k - 1) * n + i];
            // A change under half the height is an ordinary move; a larger one means that the body
            // left by one edge and came back by the other. This holds as long as no body covers
            // half the range in one step.
            if (std::abs(y - yp) < Hauteur / 2) {
                c.MoveTo(xp, yp);
                c.LineTo(x, y);
            } else {
                double d1, d2;
                const bool parLeHaut = yp < y;
                if (parLeHaut) {
                    d1 = yp - y0;
                    d2 = y0 + Hauteur - y;
                } else {
                    d1 = y0 + Hauteur - yp;
                    d2 = y - y0;
                }
                // The distances to the two edges share the step between them: leaving 10 pixels
                // before the bottom and returning 30 below the top puts the crossing a quarter of
                // the way along. When both points lie on the edges the sum is 0, and the small
                // value avoids dividing by it.
                const double somme = d1 + d2 == 0 ? 1e-6 : d1 + d2;
                const int xc = xp + Round((x - xp) * d1 / somme);
                c.MoveTo(xp, yp);
                c.LineTo(xc, parLeHaut ? y0 : y0 + Hauteur);
                c.MoveTo(xc, parLeHaut ? y0 + Hauteur : y0);
                c.LineTo(x, y);
                passages.push_back({xc, xc, p});
            }
            xp = x;
            yp = y;
        }
    }
    const int np = static_cast<int>(passages.size());
    std::vector<int> etiq(np), ordre(np);
    for (int i = 0; i < np; ++i) {
        etiq[i] = passages[i].Vrai;
        ordre[i] = i;
    }
    if (np >= 3) {
        // The same sorting and spreading as for the natal labels, but along the width of the
        // frame, with ordre leading from a label back to its crossing.
        TrierValeurs(etiq.data(), np, (np - 1) / 2, [&](int i, int j) { std::swap(ordre[i], ordre[j]); });
        EtalerValeurs(etiq.data(), np, L, x0, x0 + Larg);
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    const int h = c.TextHeight("A") / 2;
    // Each crossing gets its glyph at both edges, at the same moved abscissa, so that a curve can
    // be followed from where it leaves to where it returns.
    for (bool enHaut : {true, false}) {
        const int base = enHaut ? y0 : y0 + Hauteur;
        for (int k = 0; k < np; ++k) {
            const TPassage& pa = passages[ordre[k]];
            const TColor couleur = CouleurPoint(pa.Corps);
            c.Pen.Color = couleur;
            c.Pen.Width = 1;
            c.Font.Color = couleur;
            c.MoveTo(pa.Vrai, base);
            c.LineTo(etiq[k], enHaut ? base - 2 * h : base + 2 * h);
            const QString g = GlyphePointRect(pa.Corps);
            c.TextOut(etiq[k] - c.TextWidth(g) / 2, enHaut ? base - 4 * h - 2 : base + 3 * h, g);
        }
    }

    // Exact conjunctions, day by day.
    if (ItemCoche(CheckListOptions, 1) && Harmonique > 1) {
        // The targets are full longitudes; only the place of the mark is folded, by
        // OrdonneeRepliee.
        std::vector<double> natales;
        if (ModeMaisons)
            for (int k = 1; k <= 12; ++k) natales.push_back(Cuspides[k]);
        else
            for (uint8_t p : ListeRadix) natales.push_back(Positions[p][6]);
        PolicePage(c, VersQ(NomPoliceSymboles), 8);
        const QString conj = CarAnsi(186);
        // The transiting bodies' passages over the natal points, day by day to the frame's right
        // side: a day more marked passages past it, out of the frame beside the natal points' labels.
        std::vector<TCourseAngle> courses;
        // The courses are built in the order of ListeTransit, and the results are read back by
        // that index. The lambda holds lieux by reference, so lieux must outlive the courses,
        // while p is copied because it changes at each turn.
        for (uint8_t p : ListeTransit)
            courses.push_back(seul(p) ? TCourseAngle([&lieux, p](double t) {
                const TLieuCorps l = lieux.Lieu(p, t);
                return TEtatAngle{l.longitude, l.vitesse};
            })
                                      : CourseCorps(p == 14 ? 15 : p));
        std::vector<std::vector<TPassageCible>> passages = PassagesDesCourses(JourDepart, 1, NbJours, courses, natales);
        for (size_t i = 0; i < ListeTransit.size(); ++i) {
            const uint8_t p = ListeTransit[i];
            // A point a station touches is reached and left within the minute: one mark.
            GarderUneLigneParEvenement(passages[i], [](const TPassageCible& q) { return q.cible; },
                                       [](const TPassageCible& q) { return q.instant; });
            for (const TPassageCible& q : passages[i]) {
                const double J = q.instant;
                const int y = OrdonneeRepliee(longitude(p, J));
                c.Font.Color = clBlack;
                c.TextOut(Abscisse(J) - c.TextWidth(conj) / 2, y - c.TextHeight(conj) / 2, conj);
            }
        }
    }

    // New and Full Moons.
    const TEtendue etendue = Etendue();
    // Lunations are about fifteen days apart, so they are drawn on the two shortest spans only,
    // and up to harmonic 8.
    if (CheckBoxLunaisons->isChecked() && (etendue == Trois_Mois || etendue == Un_An) && Harmonique <= 8) {
        const double k = PremiereLunaison(JourDepart);
        PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack, fsBold);
        // The counts are generous: 92 days hold about 6 syzygies and 368 about 25, against 7 and
        // 27 tries. Those past the right edge are dropped below.
        const int nb = etendue == Trois_Mois ? 6 : 26;
        for (int i = 0; i <= nb; ++i) {
            const double kk = k + i / 2.0;
            // A whole number is a New Moon, aspect 0, and a half one a Full Moon, aspect 8.
            const int aspect = kk == std::floor(kk) ? 0 : 8;
            // DateSyzygie gives the starting estimate and this call the instant to plot, or
            // nothing, in which case the lunation is passed over.
            const auto exact = AffinerPhaseLunaire(aspect, DateSyzygie(kk));
            if (!exact || *exact > JourDepart + NbJours) continue;
            const double J = *exact;
            // The Moon's own longitude is wanted, point 2, which is never among the curves. It
            // goes to column 7, away from the natal column.
            const int y = OrdonneeRepliee(LongitudeTransit(2, J, 7));
            const QString g = aspect == 0 ? "]" : "_";
            c.TextOut(Abscisse(J) - c.TextWidth(g) / 2, y - c.TextHeight(g) / 2, g);
        }
        c.Font.Style = 0;
    }
}

void TFormEphemRect::DessinerEclipses(TCanvas& c)
{
    PolicePage(c, "Vespra S", 9, clBlack, fsBold);
    c.Brush.Style = bsClear;
    const int w = c.TextWidth("A") / 2, h = c.TextHeight("A") / 2;
    Eclipses = EclipsesPeriode(JourDepart, FinEclipses(JourDepart, Etendue()));
    // Afficher runs again at each change of period and after a print, so without this the rows
    // would pile up.
    GridEclipses->ClearAll();
    for (const TEclipse& e : Eclipses) {
        const QString g = e.Solaire ? "$" : "%";
        // Read before the row is added, the count is the index of the new row.
        const int r = GridEclipses->RowCount();
        GridEclipses->AddRow();
        GridEclipses->SetCells(0, r, g);
        GridEclipses->SetCells(1, r, VersQ(EcrireInstant(e.Jour, TDateInstant::Points, "  ", THeureInstant::HM)));
        GridEclipses->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(e.Longitude)));
        // Zeros on the left make each Julian day 11 characters long, as in 2451545.000, so the
        // texts sort like the numbers.
        GridEclipses->SetCells(3, r, QString::number(e.Jour, 'f', 3).rightJustified(11, '0'));
        c.TextOut(Abscisse(e.Jour) - w, OrdonneeRepliee(e.Longitude) - h, g);
    }
    c.Font.Style = 0;
}

// --- Mouse, print, keys ----------------------------------------------------------------------------

void TFormEphemRect::Image1MouseMove(int x, int y)
{
    if (!GrapheCalcule) return;
    // Stored wherever the mouse is, for Image1Click; the field changes only inside the frame.
    DerniereAbscisse = x;
    // The reverse of Abscisse and OrdonneeRepliee: at 3 pixels a day, 300 pixels from x0 read as
    // day 100, to the whole day. The degrees are those within the folded range, not the full
    // longitude.
    if (x >= x0 && x <= BordDroit && y >= y0 && y <= BordInf)
        Edit2->setText(" " + VersQ(JdVersDateBarres(JourDepart + Round((x - x0) / PixelsParJour))) + "   " +
                       VersQ(FormaterDegresMinutes((y - y0) / PixelsParDegre)));
}

void TFormEphemRect::Image1Click()
{
    if (!GrapheCalcule) return;
    TCanvas& c = Canevas();
    c.Pen.Color = clBlue;
    c.Pen.Width = 2;
    // The line is painted into the picture itself, so it stays, with those of earlier clicks,
    // until Afficher redraws.
    c.MoveTo(DerniereAbscisse, y0);
    c.LineTo(DerniereAbscisse, BordInf);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    Image1->update();
}

void TFormEphemRect::Imprimer1Click()
{
    if (!GrapheCalcule) return;
    {
        // The ninety years' graph goes on a landscape page; the others in the dialog's orientation.
        TCommandeImpression travail(this, windowTitle(),
                                    Etendue() == Quatre_Vingt_Dix_Ans ? std::optional(poLandscape) : std::nullopt,
                                    {.entrer =
                                         [this] {
                                             // The colour choice is taken once as the print
                                             // begins; CouleurPoint and DessinerEchelle read it
                                             // from there.
                                             PageEnCouleurs = CheckBoxCouleur->isChecked();
                                             EnImpression = true;
                                             EpaisseurTrait = 2;
                                         },
                                     .sortir =
                                         [this] {
                                             EpaisseurTrait = 1;
                                             EnImpression = false;
                                         }});
        if (!travail.Confirmee()) return;
        Afficher();
        travail.Terminer();
    }
    // The print left page coordinates in x0, y0 and the scales, which the mouse handler would read
    // wrongly. This drawing, made with EnImpression false again, gives them their screen values
    // back.
    Afficher();
}

void TFormEphemRect::keyPressEvent(QKeyEvent* e)
{
    // The shared keys come first, then Ctrl+C, which copies the picture area; any other key goes
    // on to Qt's own handling.
    if (ToucheAideOuFermeture(*this, e, "TransitsHarmoniques.htm")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierRectangleEchelle(Canevas(), Rect(0, 0, LargeurImage, HauteurImage), LargeurImage / 2, HauteurImage / 2, 1.0f);
    } else {
        QWidget::keyPressEvent(e);
    }
}
