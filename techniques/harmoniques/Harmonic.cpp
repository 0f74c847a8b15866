/*
 * Builds the window that multiplies natal longitudes by a whole number (a harmonic) or by an age,
 * and draws the resulting wheel, with its aspects and staircase, on screen or on paper. Natal
 * longitudes stay in column 6 of the shared Positions table and the multiplied ones go to column
 * 1, which the drawing code reads. A user action therefore has to write column 1, spread the
 * glyphs, then draw. The harmonic chart does all three in its own drawing method, while the age
 * chart writes column 1 in its OK handler and its drawing method takes what it finds. The tables
 * of harmonics, midpoints and isotrapezes depend on the natal longitudes alone and are filled at
 * creation.
 */
#include "Harmonic.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "drawing/PlaceLibre.h"
#include "drawing/TexteCentre.h"


namespace {

constexpr float Separation7Harmonic = SeparationGlyphes(7);
constexpr TColor Azur = 0xFF8000;  // the class library's $FF8000 (blue, green, red)
const char* const PageAideHarmonic = "Harmoniques.htm";

QPoint PHarmonic(int X, int Y, double rayon, double angle) { return PointRoue(X, Y, rayon, angle); }

// An aspect line of the wheel about (X, Y), drawn only where the sign ring's glyphs leave it:
// it ends at a sign's glyph rather than run under it.
void LigneAspectHarmonic(TCanvas& c, int X, int Y, QPoint a, QPoint b, int pas, int epaisseur, TColor couleur,
                         uint8_t style)
{
    for (const auto& [debut, fin] : MorceauxHorsBoites(a, b, BoitesSignesRoue(c, X, Y), 1))
        TracerLigne(c, debut.x(), debut.y(), fin.x(), fin.y(), pas, epaisseur, couleur, style);
}

// A degree label centred at the nearest place its ring leaves free of the axes, cusps and
// pointers already drawn: no line runs on under its box.
void TexteLibreHarmonic(TCanvas& c, int X, int Y, double rayon, double angle, const QString& t)
{
    // The half width and half height are measured in the font current in c, so the caller selects
    // the font first. The angle is already in the page's frame, with the wheel's start angle
    // added.
    TexteCentre(c, PlaceLibreSurAnneau(c, X, Y, Arrondi(rayon), angle, c.TextWidth(t) / 2, c.TextHeight(t) / 2, t), t);
}

// Line styles of the aspects on the screen: TracerLigne style and dash step.
struct TStyleAspect {
    uint8_t style;
    int pas;
};
// Indexed by the aspect number k that AspectHarmonique returns, the same index as OrbesSerres and
// one less than in CouleurAspectImpression. Entry 0 is not used for tracing, because the callers
// draw a line only from k = 1.
const TStyleAspect StylesEcran[9] = {{0, 10}, {0, 10}, {1, 3}, {0, 10}, {1, 3}, {0, 10}, {1, 3}, {2, 14}, {1, 14}};
// Same styles as on the screen with longer dash steps for the printer's finer pixels: 3 becomes 12
// and 14 becomes 60, while the solid entries keep 10.
const TStyleAspect StylesPapier[9] = {{0, 10}, {0, 10}, {1, 12}, {0, 10}, {1, 12}, {0, 10}, {1, 12}, {2, 60}, {1, 60}};

// The aspect staircase: rows for the points 2 to `derniere`, the row of p with cells for 1 to p - 1;
// returns the cell size. `lettre(p)` gives a row's letter.
struct TEscalier {
    // Top left corner of the first cell (point 1 against point 2) and the side of a cell. The cell
    // of the pair s < t stands at x0 + (s - 1) * c, y0 + (t - 2) * c: with c = 20, the pair 3 and
    // 5 is at x0 + 40, y0 + 60.
    int x0, y0, c;
};

// Draws the empty frame and its letters; CelluleAspect fills the cells afterwards from the same
// TEscalier, so both must keep the same cell formula. The pen, font and text colour are left
// changed for the caller to set again, and the brush is left solid.
void DessinerEscalier(TCanvas& cv, const TEscalier& e, int derniere, bool couleurs, TColor trait, int epaisseur,
                      const std::function<char(int)>& lettre)
{
    cv.Pen.Color = trait;
    cv.Pen.Width = epaisseur;
    cv.Pen.Style = psSolid;
    cv.Brush.Style = bsClear;
    for (int p = 2; p <= derniere; ++p) {
        const int y = e.y0 + (p - 2) * e.c;
        // The 1 added on the right and at the bottom carries a cell one pixel past its neighbour's
        // origin, so adjoining borders overlap instead of standing side by side.
        for (int s = 1; s < p; ++s) cv.Rectangle(e.x0 + (s - 1) * e.c, y, e.x0 + s * e.c + 1, y + e.c + 1);
    }
    PolicePage(cv, VersQ(NomPoliceSymboles), 9, couleurs ? CouleurPointImpression[1] : clBlack);
    const int hw = cv.TextWidth("a") / 2;
    // Point 1 has no row of its own, so its letter goes above the first column.
    cv.TextOut(e.x0 + e.c / 2 - hw, e.y0 - cv.TextHeight("a"), CarAnsi('A'));
    for (int p = 2; p <= derniere; ++p) {
        cv.Font.Color = couleurs ? CouleurPointImpression[p] : clBlack;
        const int y = e.y0 + (p - 2) * e.c + e.c / 4;
        cv.TextOut(e.x0 - 2 * hw - 4, y, CarAnsi(lettre(p)));
        // The last cell of row p ends at x0 + (p - 1) * c, so this letter closes the row and at
        // the same time heads column p, which begins one row lower. It stops at 13, the last
        // letter of the plain series from A to M.
        if (p <= 13) cv.TextOut(e.x0 + (p - 1) * e.c + 4, y, CarAnsi(static_cast<char>('A' + p - 1)));
    }
    cv.Brush.Style = bsSolid;
}

// One grid cell: the aspect glyph and, below it, the orb (red, bold, underlined within the tight orb).
void CelluleAspect(TCanvas& cv, const TEscalier& e, int s, int t, int k, double orbe, bool serre, bool couleurs)
{
    // Needs s < t and t at least 2. With s > t the cell would fall outside the staircase that
    // DessinerEscalier framed.
    const int x = e.x0 + (s - 1) * e.c, y = e.y0 + (t - 2) * e.c;
    cv.Brush.Style = bsClear;
    // The glyphs of the aspects follow one another in the symbol font from code 186, so k gives
    // the character directly; the colour table starts one place later, hence k + 1.
    PolicePage(cv, VersQ(NomPoliceSymboles), 9, couleurs ? CouleurAspectImpression[k + 1] : clBlack);
    cv.TextOut(x + (e.c - cv.TextWidth(CarAnsi(static_cast<char>(186 + k)))) / 2, y + 1,
               CarAnsi(static_cast<char>(186 + k)));
    PolicePage(cv, QStringLiteral("Arial"), 7, serre ? clRed : clBlack, serre ? (fsBold | fsUnderline) : 0);
    // The orb arrives in radians, as AspectHarmonique gives it, and is turned into degrees for the
    // text.
    const QString orb = VersQ(FormaterDegresMinutes(orbe / DegVersRad));
    cv.TextOut(x + (e.c - cv.TextWidth(orb)) / 2, y + e.c / 2, orb);
    cv.Brush.Style = bsSolid;
}

// Row letters for the staircases that stop at 13 or earlier; the one that goes to 14 uses
// LettreHarmonique instead.
char LettreSimple(int p) { return static_cast<char>('A' + p - 1); }

// The row must already exist, so the callers set the row count before filling. A cell written
// again keeps its item, with any font or colour set on it.
void CelluleHarmonic(QTableWidget& g, int ligne, int colonne, const QString& texte)
{
    auto* item = g.item(ligne, colonne);
    // The table takes ownership of the new item, so nothing here deletes it.
    if (!item) g.setItem(ligne, colonne, item = new QTableWidgetItem);
    item->setText(texte);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The table starts with no rows and hidden: the calculations at creation fill it and Button1Click
// shows it.
QTableWidget* Grille(QWidget* parent, const char* nom, int colonnes)
{
    auto* g = new QTableWidget(0, colonnes, parent);
    g->setObjectName(QString::fromUtf8(nom));
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->hide();
    return g;
}

// The machine's zone east of Greenwich in the hours.minutes form the zone reader takes ("5.30").
std::string ZoneMachine()
{
    // The offset is in seconds, positive to the east, with summer time included when it applies.
    // For example 19800 s / 3600 = 5.5 hours, written 5.30.
    const int secondes = MaintenantLocal().offsetFromUtc();
    return FormaterHeurePointMinutes(secondes / 3600.0);
}


// The window's keys act wherever the focus is: the harmonic list would take the digits for its own
// search, a button or a table would swallow them. The typing fields of the harmonic-age panel keep
// the characters typed into them, and a menu or the list's open popup keeps its keys.
class TApercuTouchesHarmoniques : public QObject {
public:
    // The window is also the parent, so Qt deletes the filter together with it.
    explicit TApercuTouchesHarmoniques(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Non-widget objects are let through before the cast to QWidget below. The window itself
        // is left out too, since it is the one that must handle the key.
        if (e->type() != QEvent::KeyPress || objet == fenetre_ || !objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        // An open menu or the list's popup is a window of its own, so window() differs there and
        // its keys pass untouched.
        if (w->window() != fenetre_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        // The inner editor of a spin box is a QLineEdit as well, so both tests together cover the
        // typing fields whichever part has the focus.
        const bool saisie = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        const QString t = k->text();
        // Space is excluded so that it still presses the button that has the focus.
        const bool caractere = !ctrl && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isSpace();
        // Escape and F1 go to the window even from a typing field. Ctrl+C does so only outside the
        // typing fields, where it must keep copying the selected text.
        const bool toucheFenetre = k->key() == Qt::Key_Escape || k->key() == Qt::Key_F1 ||
                                   (ctrl && k->key() == Qt::Key_C && !saisie);
        if (!toucheFenetre && !(caractere && !saisie)) return false;
        // sendEvent delivers at once, so the window has dealt with the key on return; the true
        // that follows then keeps the child from acting on it a second time.
        QApplication::sendEvent(fenetre_, e);
        return true;
    }

private:
    QWidget* fenetre_;
};

// The symbol-font letter of point p (1..14) on the harmonic pages: 'A' to 'M', point 14 the
// window's own letter for the page it draws.
char LettreHarmonique(int p, char lettre14)
{
    // Point 14 is tested first because it has no fixed letter: the page being drawn decides it. A
    // number outside 1 to 14 gives a space.
    if (p == 14) return lettre14;
    return p >= 1 && p <= 13 ? static_cast<char>('A' + p - 1) : ' ';
}

}  // namespace

// --- Creation and closing ----------------------------------------------------------------------

TFormHarmonic::TFormHarmonic(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    // Changing a window flag hides a widget that is already shown, so this stays ahead of the
    // show() at the end of the constructor.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QStringLiteral("Harmoniques"));

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    Menu = new QMenuBar(this);
    racine->setMenuBar(Menu);
    ImprimertableHarmoniques1 = Menu->addAction(QStringLiteral("Imprimer table Harmoniques"));
    QMenu* pref = Menu->addMenu(QString::fromUtf8("Préférences"));
    Avecmaisons1 = pref->addAction(QStringLiteral("Avec maisons"));
    BelierGauche = pref->addAction(QString::fromUtf8("Bélier à gauche"));
    AspectsAuxAngles = pref->addAction(QStringLiteral("Aspects aux Angles"));
    InclureNN = pref->addAction(QStringLiteral("Inclure le Noeud lunaire"));
    for (QAction* a : {Avecmaisons1, BelierGauche, AspectsAuxAngles, InclureNN}) a->setCheckable(true);
    QAction* fermer = Menu->addAction(QStringLiteral("Fermer"));

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    Image1->setEnabled(false);
    Image2 = new TImage(zone);
    Image2->hide();

    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    racine->addWidget(Panel1);
    auto* ligne = new QHBoxLayout(Panel1);
    auto* label = new QLabel(QString::fromUtf8("Harmonique n° : "), Panel1);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ComboBoxHarmonic = new QComboBox(Panel1);
    ComboBoxHarmonic->setObjectName(QStringLiteral("ComboBoxHarmonic"));
    ComboBoxHarmonic->setStyleSheet(QStringLiteral("background: yellow;"));
    ComboBoxHarmonic->setMaxVisibleItems(25);
    // Entry i of the list is the harmonic i + 1. The other methods rely on this shift, and clear
    // the selection with -1 for a number above 100, which has no entry.
    for (int n = 1; n <= 100; ++n) ComboBoxHarmonic->addItem(VersQ(LibelleHarmonique(n)));
    BitBtnAge = new QPushButton(QString::fromUtf8("Harmonique-âge"), Panel1);
    Button1 = new QPushButton(QStringLiteral("Table des harmoniques"), Panel1);
    SpeedButton1 = new QPushButton(QStringLiteral("M"), Panel1);
    SpeedButton1->setToolTip(QStringLiteral("Ajouter les maisons"));
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    ligne->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{label, ComboBoxHarmonic, BitBtnAge, Button1, SpeedButton1,
                                                      BitBtnImprimer, BitBtnFermer})
        ligne->addWidget(w);
    ligne->addStretch(1);

    PanelChangeHarm = new QWidget(zone);
    PanelChangeHarm->setAutoFillBackground(true);
    PanelChangeHarm->setStyleSheet(QStringLiteral("background: yellow;"));
    auto* lc = new QHBoxLayout(PanelChangeHarm);
    BtnPlus1 = new QPushButton(QStringLiteral("+1"), PanelChangeHarm);
    BtnMoins1 = new QPushButton(QString::fromUtf8("−1"), PanelChangeHarm);
    BtnFoisDeux = new QPushButton(QStringLiteral("x2"), PanelChangeHarm);
    BtnDiviseParDeux = new QPushButton(QStringLiteral(":2"), PanelChangeHarm);
    lc->addWidget(BtnPlus1);
    lc->addWidget(BtnMoins1);
    lc->addWidget(new QLabel(QStringLiteral("+ ou - 1H"), PanelChangeHarm));
    lc->addWidget(BtnFoisDeux);
    lc->addWidget(BtnDiviseParDeux);
    lc->addWidget(new QLabel(QStringLiteral(" x 2 ou : 2"), PanelChangeHarm));

    Panel2 = new QWidget(zone);
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet(QStringLiteral("background: #F0F0C0;"));
    auto* rangees = new QVBoxLayout(Panel2);
    auto* l2 = new QHBoxLayout;
    rangees->addLayout(l2);
    RangeeAge1 = l2;
    // The second row, empty while the first holds them all.
    RangeeAge2 = new QHBoxLayout;
    rangees->addLayout(RangeeAge2);
    l2->addWidget(new QLabel(QStringLiteral("Entrez une date\r\nou un âge rond").replace("\r\n", "\n"), Panel2));
    MaskEditDate = new QLineEdit(Panel2);
    MaskEditDate->setObjectName(QStringLiteral("MaskEditDate"));
    // In the mask 9 is a required digit and 0 an optional one, so the day and month must be
    // complete while the year may be shorter.
    MaskEditDate->setInputMask(QStringLiteral("99.99.0000;_"));
    MaskEditHeure = new QLineEdit(Panel2);
    MaskEditHeure->setObjectName(QStringLiteral("MaskEditHeure"));
    // The h is escaped because a bare h in a Qt mask stands for a hexadecimal digit. In a full
    // entry it is the third character, and BitBtn2Click counts on that to cut out the hour and the
    // minutes.
    MaskEditHeure->setInputMask(QStringLiteral("90\\h00;_"));
    BitBtn1 = new QPushButton(QStringLiteral("Now"), Panel2);
    BitBtnHeureNaissTU = new QPushButton(QStringLiteral("HN"), Panel2);
    BitBtnHeureNaissTU->setToolTip(QStringLiteral("Heure de naissance TU"));
    EditZone = new QLineEdit(Panel2);
    EditZone->setObjectName(QStringLiteral("EditZone"));
    SpinEdit1 = new QSpinBox(Panel2);
    SpinEdit1->setRange(1, 999);
    CheckBoxAgeRond = new QCheckBox(QStringLiteral("Age rond"), Panel2);
    CheckBoxAgePlus1 = new QCheckBox(QString::fromUtf8("Option \"âge + 1\""), Panel2);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), Panel2);
    BitBtn3 = new QPushButton(QStringLiteral("Annuler"), Panel2);
    l2->addWidget(new QLabel(QStringLiteral("Date :"), Panel2));
    l2->addWidget(MaskEditDate);
    l2->addWidget(new QLabel(QStringLiteral("Heure :"), Panel2));
    l2->addWidget(MaskEditHeure);
    l2->addWidget(BitBtn1);
    l2->addWidget(BitBtnHeureNaissTU);
    l2->addWidget(new QLabel(QString::fromUtf8("Zone (régime horaire) :"), Panel2));
    l2->addWidget(EditZone);
    auto* age = new QLabel(QString::fromUtf8("Age :"), Panel2);
    // Kept as the place where the panel splits: RangerPanneauAge moves this label and what follows
    // it to the second row.
    EtiquetteAge = age;
    l2->addWidget(age);
    l2->addWidget(SpinEdit1);
    l2->addWidget(CheckBoxAgeRond);
    l2->addWidget(CheckBoxAgePlus1);
    l2->addWidget(BitBtn2);
    l2->addWidget(BitBtn3);
    Panel2->hide();

    GridTAH = Grille(zone, "GridTAH", 13);
    GridTAH->setHorizontalHeaderLabels({"Couple", "1", "2", "3", "5", "7", "11", "13", "17", "19", "23", "29", "31"});
    GridMP = Grille(zone, "GridMP", 4);
    GridMP->setHorizontalHeaderLabels({"", "", "Orbe", "Harmoniques"});
    GridIsoTrap = Grille(zone, "GridIsoTrap", 3);
    GridIsoTrap->setHorizontalHeaderLabels({"MP1", "Isotrap", "MP2"});
    // Narrow columns, so that the thirteen columns of the harmonics and the three of the
    // isotrapezes fit in the widths the tables are given without scrolling.
    GridTAH->horizontalHeader()->setDefaultSectionSize(42);
    // The 42 set just above is also written in PlacerTablesHarmonic, where 13 * 42 gives the width
    // of the table of harmonics; change the two together.
    GridIsoTrap->horizontalHeader()->setDefaultSectionSize(52);

    // Turns a method without arguments into a slot run through ProtegerAction. The lambda takes no
    // argument, so Qt drops the index or the checked state that the signal carries.
    auto action = [this](auto f) { return [this, f] { ProtegerAction([this, f] { (this->*f)(); }); }; };
    // activated is emitted for the user's choice and not for setCurrentIndex, so the methods that
    // bring the list into step with the number do not set off a second drawing.
    connect(ComboBoxHarmonic, QOverload<int>::of(&QComboBox::activated), this, action(&TFormHarmonic::ComboBoxHarmonicCloseUp));
    // The four step buttons share one method and tell it apart by a tag: 1 for +1, 2 for −1, 3 for
    // x2, 4 for :2.
    connect(BtnPlus1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPlus1Click(1); }); });
    connect(BtnMoins1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPlus1Click(2); }); });
    connect(BtnFoisDeux, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPlus1Click(3); }); });
    connect(BtnDiviseParDeux, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPlus1Click(4); }); });
    connect(Avecmaisons1, &QAction::triggered, this, action(&TFormHarmonic::Avecmaisons1Click));
    connect(SpeedButton1, &QPushButton::clicked, this, action(&TFormHarmonic::Avecmaisons1Click));
    connect(BelierGauche, &QAction::triggered, this, action(&TFormHarmonic::BelierGaucheClick));
    connect(AspectsAuxAngles, &QAction::triggered, this, action(&TFormHarmonic::AspectsAuxAnglesClick));
    connect(InclureNN, &QAction::triggered, this, action(&TFormHarmonic::InclureNNClick));
    connect(ImprimertableHarmoniques1, &QAction::triggered, this, action(&TFormHarmonic::ImprimertableHarmoniques1Click));
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(Button1, &QPushButton::clicked, this, action(&TFormHarmonic::Button1Click));
    connect(BitBtnImprimer, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtnImprimerClick));
    connect(BitBtnAge, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtnAgeClick));
    connect(BitBtn1, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtn1Click));
    connect(BitBtnHeureNaissTU, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtnHeureNaissTUClick));
    connect(BitBtn2, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, action(&TFormHarmonic::BitBtn3Click));

    // Creation sequence.
    LettrePoint14 = LuneNoireMoyenne ? '{' : '|';
    Lettre14Page = LettrePoint14;
    JourJulienNatalHarmonique = JourJulien;
    // Read from column 6 because column 1 is overwritten by the charts; BitBtn2Click hands it to
    // the search for the moment of a round age.
    SoleilNatal = Positions[1][6];
    const QSize client = OccuperBureau(this);
    // The layout has not run yet, so the heights of the button row and the menu come from their
    // size hints.
    const int hauteurImage = client.height() - Panel1->sizeHint().height() - Menu->sizeHint().height();
    Image1->setGeometry(0, 0, client.width(), hauteurImage);
    Image1->SetSize(client.width(), hauteurImage);
    Image2->setGeometry(0, 0, client.width(), hauteurImage);
    Image2->SetSize(client.width(), hauteurImage);
    NumeroHarmonique = 1;
    // NbPointsAffiches must stay equal to the number of bits set in PointsAffiches: it bounds the
    // loops that read PointsGlyphes and AnglesGlyphes. InclureNNClick changes the two together.
    NbPointsAffiches = 10;
    PointsAffiches.reset();
    for (int p = 1; p <= 10; ++p) PointsAffiches.set(p);
    ComboBoxHarmonic->setCurrentIndex(0);
    // Draws the first chart. The image sizes, the points shown and the list's index must be set by
    // now, since the method takes the harmonic number back from the list.
    ComboBoxHarmonicCloseUp();
    RangerPanneauAge(client.width());
    PlacerPanneauxHarmonic(client.width(), hauteurImage);
    const QDateTime maintenant = MaintenantLocal();
    MaskEditDate->setText(maintenant.toString(QStringLiteral("dd.MM.yyyy")));
    MaskEditHeure->setText(maintenant.time().toString(QStringLiteral("hh'h'mm")));
    EditZone->setText(VersQ(ZoneMachine()));
    // The year of birth is cut from the date text at characters 7 to 10 (1-based): 14.07.1980
    // gives 1980, and read in 2020 the age is 40. A birth in the current year gives 0, raised to
    // 1, the lowest value the box takes.
    SpinEdit1->setValue(std::max(1, maintenant.date().year() - std::stoi(Copy(JdVersDate(JourJulien), 7, 4))));
    CalculerTableAspectsHarmoniques();
    CalculerIsoTrap();
    // Comes after both calculations, because the heights of two of the tables depend on their row
    // counts.
    PlacerTablesHarmonic(client.width(), hauteurImage);
    // Made smaller by the user, the window keeps the age panel whole on two rows over a picture
    // of some room.
    {
        // A width of 0 forces the split, so the size hint read next is that of the two-row panel;
        // the call after it puts back the arrangement for the real width.
        RangerPanneauAge(0);
        const QSize deuxRangees = Panel2->sizeHint();
        RangerPanneauAge(client.width());
        // Both minimums are capped by the present size, so that on a small screen the window is
        // never asked to be larger than the room it was given.
        zone->setMinimumSize(std::min(client.width(), deuxRangees.width() + 4),
                             std::min(hauteurImage, std::max(2 * deuxRangees.height(), PanelChangeHarm->height()) + 4));
    }
    PlacerALaTaille(*zone, [this, zone] { PlacerALaTailleHarmonic(zone->width(), zone->height()); });
    auto* apercu = new TApercuTouchesHarmoniques(this);
    // findChildren sees only the widgets that exist at this point, at whatever depth. A control
    // created later would need the filter installed on it, or it would keep the digits and Escape
    // for itself.
    for (QWidget* enfant : findChildren<QWidget*>()) enfant->installEventFilter(apercu);
    show();
    raise();
}

TFormHarmonic::~TFormHarmonic() = default;

// Can be called again with any width: what was on the second row first goes back to the first, in
// order, so the width measured is that of the single row and not of an earlier split.
void TFormHarmonic::RangerPanneauAge(int largeur)
{
    // On a picture narrower than the age panel's one row, the age and the buttons go to a second.
    while (RangeeAge2->count() > 0) RangeeAge1->addItem(RangeeAge2->takeAt(0));
    // Layouts keep their size hint in a cache; without this the test below could read the width
    // from before the move.
    Panel2->layout()->invalidate();
    if (Panel2->sizeHint().width() > largeur - 4) {
        // Taken once, before the move: each takeAt shifts the rest down, so the next item to move
        // is again at this index.
        const int premier = RangeeAge1->indexOf(EtiquetteAge);
        while (RangeeAge1->count() > premier) RangeeAge2->addItem(RangeeAge1->takeAt(premier));
        Panel2->layout()->invalidate();
    }
}

// The picture area has no layout, so the panels are sized and centred here by hand, 2 pixels above
// its bottom. Both take the same spot, which is why the age buttons hide one when they show the
// other.
void TFormHarmonic::PlacerPanneauxHarmonic(int W, int H)
{
    for (QWidget* w : {Panel2, PanelChangeHarm}) {
        w->adjustSize();
        w->move((W - w->width()) / 2, H - w->height() - 2);
    }
}

void TFormHarmonic::PlacerTablesHarmonic(int W, int H)
{
    // The three tables stand at the top right, side by side. On a picture narrower than the
    // three, the harmonics' table keeps what its columns need as far as it can, and the
    // midpoints' table stands over the isotrapezes' in the room left of it, scrolling.
    constexpr int lTAH = 13 * 42 + 48, lMP = 300, lIso = 180;
    // A row is 18 pixels high, counted as 23 here, with two rows more for the header: 20 midpoints
    // ask for 22 * 23 = 506 pixels. The height of the picture caps this further on.
    const int hMP = (18 + 5) * (GridMP->rowCount() + 2), hIso = (18 + 5) * (GridIsoTrap->rowCount() + 2);
    // Side by side the tables need 594 + 2 + 300 + 180 = 1076 pixels.
    if (W >= lTAH + 2 + lMP + lIso) {
        GridTAH->setGeometry(W - lTAH - 2, 0, lTAH, H);
        GridMP->setGeometry(GridTAH->x() - lMP, 0, lMP, std::min(H, hMP));
        GridIsoTrap->setGeometry(GridMP->x() - lIso, 0, lIso, std::min(H, hIso));
        return;
    }
    // With W = 900 the table of harmonics keeps its 594 pixels and 304 are left for the column
    // beside it; with W = 700 it shrinks to 518 so that the isotrapezes still have their 180. The
    // lower bound of 1 keeps the widths positive on a very narrow picture.
    const int tah = std::min(lTAH, std::max(1, W - 2 - lIso));
    const int colonne = std::max(1, W - 2 - tah);
    GridTAH->setGeometry(W - tah - 2, 0, tah, H);
    // The midpoints take half the height at most, so the isotrapezes placed below them always have
    // a share.
    const int hautMP = std::min(H / 2, hMP);
    GridMP->setGeometry(GridTAH->x() - colonne, 0, colonne, hautMP);
    const int iso = std::min(lIso, colonne);
    GridIsoTrap->setGeometry(GridTAH->x() - iso, hautMP, iso, std::max(1, std::min(H - hautMP, hIso)));
}

void TFormHarmonic::PlacerALaTailleHarmonic(int W, int H)
{
    // An unchanged size returns at once, which spares a full redraw.
    if (Image1->size() == QSize(W, H)) return;
    for (TImage* i : {Image1, Image2}) {
        i->setGeometry(0, 0, W, H);
        i->SetSize(W, H);
    }
    RangerPanneauAge(W);
    PlacerPanneauxHarmonic(W, H);
    PlacerTablesHarmonic(W, H);
    // The chart shown drawn again at the new size from the longitudes its last action wrote
    // (the page the next print takes keeps its point letter).
    const char lettre = Lettre14Page;
    // isHidden tells which chart was chosen even while the window itself is not on screen, where
    // isVisible would be false for both images. The age chart is drawn from column 1 as it stands;
    // the other branch computes column 1 again and sets the point letter, hence the copy restored
    // below.
    if (!Image2->isHidden()) ThemeHarmoniqueAge(Image2->Canvas(), JourJulienAge, AgeHarmonique, false, W, H);
    else DessinerThemeHarmonique(Image1->Canvas(), W, H);
    Lettre14Page = lettre;
    Image1->update();
    Image2->update();
}

void TFormHarmonic::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
        CopierCercle(Image1->Canvas(), xc, yc, RayonCopie);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, PageAideHarmonic)) return;
    const QString t = e->text();
    // In age mode the digits choose no harmonic, and keys without text go to Qt's default
    // handling.
    if (ModeHarmoniqueAge || t.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const QChar ch = t.at(0);
    // These six digits choose a harmonic directly. With another character the number stays and the
    // same chart is drawn again.
    if (ch == '1' || ch == '2' || ch == '4' || ch == '5' || ch == '7' || ch == '9') NumeroHarmonique = ch.digitValue();
    AdapterThemeHarmonique();
    ComboBoxHarmonic->setCurrentIndex(NumeroHarmonique <= 100 ? NumeroHarmonique - 1 : -1);
}

// --- The harmonic chart ------------------------------------------------------------------------

void TFormHarmonic::ComboBoxHarmonicCloseUp()
{
    // An entry must be selected here: the first gives harmonic 1, while a cleared selection would
    // give 0, and the window title divides by this number.
    NumeroHarmonique = ComboBoxHarmonic->currentIndex() + 1;
    PanelChangeHarm->show();
    ModeHarmoniqueAge = false;
    AdapterThemeHarmonique();
}

void TFormHarmonic::BtnPlus1Click(int tag)
{
    // The step rules are in HarmoniqueApresBouton; the result may go past the list's hundred
    // entries, and the list then shows no selection.
    NumeroHarmonique = HarmoniqueApresBouton(NumeroHarmonique, tag);
    ComboBoxHarmonic->setCurrentIndex(NumeroHarmonique <= 100 ? NumeroHarmonique - 1 : -1);
    AdapterThemeHarmonique();
}

void TFormHarmonic::RedessinerModeCourant()
{
    // In age mode this goes through the whole OK handler again, so the panel's fields are read and
    // checked anew; a refused entry leaves the age and date of the last chart in place.
    if (ModeHarmoniqueAge) BitBtn2Click();
    else AdapterThemeHarmonique();
}

void TFormHarmonic::Avecmaisons1Click()
{
    AvecMaisons = !AvecMaisons;
    // The M button runs this same method without touching the menu entry, so the tick is set from
    // the member. setChecked does not emit triggered, so the method is not entered again.
    Avecmaisons1->setChecked(AvecMaisons);
    RedessinerModeCourant();
}

void TFormHarmonic::BelierGaucheClick()
{
    BelierAGauche = !BelierAGauche;
    BelierGauche->setChecked(BelierAGauche);
    if (ModeHarmoniqueAge) {
        // Only the orientation changes, so the multiplied longitudes in column 1 remain right and
        // the chart is drawn directly, without going through the OK handler.
        ThemeHarmoniqueAge(Image2->Canvas(), JourJulienAge, AgeHarmonique, false, Image1->width(), Image1->height());
        Image2->update();
    } else {
        AdapterThemeHarmonique();
    }
}

void TFormHarmonic::AspectsAuxAnglesClick()
{
    // Points 11 and 12 are the Ascendant and the Midheaven. Both aspect loops on the screen look
    // them up here, since PointsAffiches does not hold them.
    AnglesAspectes.clear();
    if (AspectsAuxAngles->isChecked()) AnglesAspectes = {11, 12};
    RedessinerModeCourant();
}

void TFormHarmonic::InclureNNClick()
{
    if (InclureNN->isChecked()) {
        // The test on the bit keeps the count right if the tick already agrees with the set.
        if (!PointsAffiches.test(13)) {
            PointsAffiches.set(13);
            ++NbPointsAffiches;
        }
    } else if (PointsAffiches.test(13)) {
        PointsAffiches.reset(13);
        --NbPointsAffiches;
    }
    AdapterThemeHarmonique();
}

void TFormHarmonic::AdapterThemeHarmonique()
{
    DessinerThemeHarmonique(Image1->Canvas(), Image1->width(), Image1->height());
    Image1->show();
    Image1->update();
    Image2->hide();
    // The angle in brackets is the full circle divided by the number: H5 shows 72°.
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" \\ Thème harmonique H") + QString::number(NumeroHarmonique) +
                   " (" + VersQ(FormaterAngleDMS(2 * Pi / NumeroHarmonique)) + " )");
}

// More than a drawing: it rewrites column 1, the list of angular planets, the letter of point 14,
// the centre and radii of the wheel and the radius used for copying. Printing the harmonic page
// and Ctrl+C use what this last left, so it has to run before them; the constructor sees to the
// first time.
void TFormHarmonic::DessinerThemeHarmonique(TCanvas& c, int W, int H)
{
    const int n = NumeroHarmonique;
    // Starting from column 6 each time keeps successive harmonics from multiplying one another: in
    // H5 a natal 100° becomes 500°, that is 140°. Points 11 and 12 are computed even though they
    // are not in the set, as they orient the wheel and draw the axes.
    for (int p = 1; p <= 13; ++p)
        if (PointsAffiches.test(p) || p == 11 || p == 12) Positions[p][1] = NormaliserAngle(n * Positions[p][6]);
    // Eleven places so that the points keep their numbers 1 to 10 as indices; place 0 is not used.
    double natales[11];
    for (int p = 1; p <= 10; ++p) natales[p] = Positions[p][6];
    PlanetesAngulaires = PlanetesAngulairesNatales(natales, Positions[11][6], Positions[12][6]);
    Lettre14Page = 'N';
    // Must follow the rewriting of column 1 and precede the wheel; BitBtn2Click keeps the same
    // order for the age chart.
    EtalerAstresTheme1(Separation7Harmonic);

    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    PolicePage(c, QStringLiteral("Arial"), 10, CouleurTrait);
    const int h = c.TextHeight("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), 5, 0, h, {.titreGras = false, .couleur = CouleurTrait});
    c.TextOut(5, 5 * h, QString::fromUtf8("Thème harmonique H") + QString::number(n));
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int wa = c.TextWidth("a");
    c.TextOut(5, 7 * h, QString::fromUtf8("Planètes angulaires : "));
    if (PlanetesAngulaires.empty()) {
        c.TextOut(5 + 18 * wa, 7 * h, QString::fromUtf8("néant"));
    } else {
        PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
        const double ws = 1.06 * c.TextWidth("a");
        int j = 1;
        for (int p : PlanetesAngulaires) c.TextOut(Arrondi(5 + 17 * wa + j++ * ws), 7 * h, CarAnsi(static_cast<char>('A' + p - 1)));
    }
    PolicePage(c, QStringLiteral("Arial"), 8, CouleurTrait);
    c.TextOut(W - c.TextWidth(BanniereProduit) - 5, H - c.TextHeight("A") - 2, BanniereProduit);

    // With a picture of 1600 x 1000, r = 200, r2 = 240 and the centre is at (1120, 500). The
    // centre stays 2 * r2 from the right edge, which leaves room for the house numbers, the
    // outermost ring, at about 1.79 * r2.
    r = Arrondi(H * 0.2);
    r2 = Arrondi(1.2 * r);
    xc = W - 2 * r2;
    yc = H / 2;
    const int h8 = c.TextHeight("A");
    PolicePage(c, QStringLiteral("Arial"), 16, CouleurTrait, fsBold);
    c.TextOut(xc - h8, 2 * h8, "H" + QString::number(n));
    // Angle π is the left of the wheel. Starting from π puts 0° of Aries there; starting from π
    // less the Ascendant puts the Ascendant there, since adding its longitude gives back π.
    AngleDepart = BelierAGauche ? static_cast<float>(Pi) : static_cast<float>(Pi - Positions[11][1]);
    c.Pen.Color = CouleurTrait;
    DessinerCouronneSignes(c, xc, yc, r, r2, AngleDepart, 12);
    DessinerPlanetesRoue(c, xc, yc, 0, Arrondi(1.1 * r2), Arrondi(1.25 * r2), r2, Arrondi(1.4 * r2), 15, CouleurTrait,
                         CouleurFond, AngleDepart);

    // Aspects: lines inside the ring, glyph and orb in the staircase.
    PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
    const int ha = c.TextHeight("a");
    const int cell = Arrondi(2.25 * ha);
    // Rows 2 to 13 make twelve cells, counted up from the bottom of the picture. The side of a
    // cell follows the height of the symbol font, so that the glyph and the orb below it both fit.
    const TEscalier e{cell + 4, H - 12 * cell - ha / 2, cell};
    DessinerEscalier(c, e, 13, true, CouleurSecondaire, 1, LettreSimple);
    // Each pair comes once, with s < t. The first point stops at 9, so points 10 to 13 are
    // compared with 1 to 9 and not among themselves.
    for (int s = 1; s <= 9; ++s)
        for (int t = s + 1; t <= 13; ++t) {
            // The two angles pass only through AnglesAspectes, the other points through the set of
            // points shown.
            if (!PointsAffiches.test(t) && !AnglesAspectes.count(t)) continue;
            double orbe = 0;
            // A negative result means no aspect; otherwise orbe has been filled, in radians.
            const int k = AspectHarmonique(Positions[s][1], Positions[t][1], orbe);
            if (k < 0) continue;
            const bool serre = orbe <= static_cast<double>(OrbesSerres[k]);
            // k = 0 gets its glyph and orb in the staircase but no line in the wheel.
            if (k >= 1) {
                const QPoint a = PHarmonic(xc, yc, r, AngleDepart + Positions[s][1]), b = PHarmonic(xc, yc, r, AngleDepart + Positions[t][1]);
                LigneAspectHarmonic(c, xc, yc, a, b, StylesEcran[k].pas, EpaisseursAspects[k] * (serre ? 2 : 1),
                                    CouleurAspectImpression[k + 1], StylesEcran[k].style);
            }
            if (t > 1 && t < 14) CelluleAspect(c, e, s, t, k, orbe, serre, true);
        }
    // Drawn ahead of the degree labels at the end, which look for places free of these pointers.
    AffichePointesAscDscMcFC(c, xc, yc, Arrondi(0.95 * 1.4 * r2), r2, 15, AngleDepart);

    const double lA = Positions[11][1], lM = Positions[12][1];
    if (AvecMaisons) {
        const int R = Arrondi(1.22 * 1.4 * r2);
        c.Brush.Style = bsClear;
        c.Pen.Width = 1;
        DessinerRond(c, xc, yc, R, CouleurTrait);
        PolicePage(c, QStringLiteral("Arial"), 10, clRed, fsBold);
        // Twelve equal houses of 30° counted from the harmonic Ascendant; the first cusp is
        // thicker and red, and each number stands 15° further on, in the middle of its house.
        for (int k = 0; k < 12; ++k) {
            c.Pen.Color = k == 0 ? clRed : CouleurTrait;
            c.Pen.Width = k == 0 ? 2 : 1;
            LigneRadiale(c, xc, yc, R, r2, AngleDepart + lA + k * 30 * DegVersRad);
            TexteCentre(c, PHarmonic(xc, yc, 1.05 * R, AngleDepart + lA + k * 30 * DegVersRad + 15 * DegVersRad), NumerosMaisons[k + 1]);
        }
        c.Pen.Width = 1;
        c.Brush.Style = bsSolid;
    }
    PolicePage(c, QStringLiteral("Arial"), 7, CouleurTrait);
    c.Brush.Color = CouleurFond;
    const double rl = 1.14 * 1.4 * r2;
    // Radius of the disc that Ctrl+C copies, a tenth beyond the ring of degree labels. It follows
    // the size of the screen wheel and is not touched by printing.
    RayonCopie = Arrondi(1.1 * rl);
    // i is a rank among the spread glyphs, not a point number; PointsGlyphes turns it into the
    // point whose true longitude is written, while the label stands at the spread angle.
    for (int i = 1; i <= NbPointsAffiches; ++i)
        TexteLibreHarmonic(c, xc, yc, rl, AngleDepart + AnglesGlyphes[i],
                           VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[i]][1])));
    c.Font.Color = clRed;
    for (double l : {lA, lM}) TexteLibreHarmonic(c, xc, yc, 1.1 * r2, AngleDepart + l, VersQ(FormaterDegreDansSigne(l)));
}

// Draws the Ascendant arrow and the Midheaven half disc, and their opposite ends in odd harmonics
// only. Multiplying two points 180° apart by n leaves them 180 * n degrees apart: in H3 an axis at
// 10° and 190° goes to 30° and 210°, still opposite, but in H2 both ends fall on 20°.
void TFormHarmonic::AffichePointesAscDscMcFC(TCanvas& c, int X, int Y, int rp, int rmais, int rmc, float start)
{
    const bool impair = NumeroHarmonique % 2 == 1;
    const double asc = start + Positions[11][1], mc = start + Positions[12][1], d3 = 3 * DegVersRad;
    const TColor couleur = FondSignesBlanc ? clBlack : clRed;
    c.Pen.Color = couleur;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleur;
    // Arrow head: tip at rp, two barbs 3° to either side at 0.92 * rp, and a notch at 0.95 * rp,
    // where the shaft drawn below ends.
    c.Polygon({PHarmonic(X, Y, rp, asc), PHarmonic(X, Y, 0.92 * rp, asc - d3), PHarmonic(X, Y, 0.95 * rp, asc), PHarmonic(X, Y, 0.92 * rp, asc + d3)});
    // The Descendant end has its outline turned round, with the sides reaching rp and the middle
    // drawn in, so that it reads as the tail of the arrow.
    if (impair)
        c.Polygon({PHarmonic(X, Y, 0.92 * rp, asc + Pi), PHarmonic(X, Y, rp, asc + Pi - d3), PHarmonic(X, Y, 0.97 * rp, asc + Pi),
                   PHarmonic(X, Y, rp, asc + Pi + d3)});
    c.Pen.Width = 2;
    LigneRadiale(c, X, Y, 0.95 * rp, rmais, asc);
    if (impair) LigneRadiale(c, X, Y, 0.92 * rp, rmais, asc + Pi);
    c.Pen.Width = 1;
    c.Brush.Color = FondSignesBlanc ? clBlack : Azur;
    // Centre of the half disc, set back by its own radius so that its far edge does not pass rp.
    const QPoint C = PHarmonic(X, Y, rp - rmc, mc);
    // Ends of the diameter, at right angles to the axis. Their order decides which half Chord
    // fills; swapping them would turn the half disc round.
    const QPoint a = PHarmonic(C.x(), C.y(), rmc, mc - Pi / 2), b = PHarmonic(C.x(), C.y(), rmc, mc + Pi / 2);
    c.Chord(C.x() - rmc, C.y() - rmc, C.x() + rmc, C.y() + rmc, a.x(), a.y(), b.x(), b.y());
    if (impair) {
        // The opposite end is a full disc of diameter rmc, its centre set back by half of that so
        // that it too stops at rp.
        const QPoint Q = PHarmonic(X, Y, rp - rmc / 2.0, mc + Pi);
        const int x0 = Q.x() - rmc / 2, y0 = Q.y() - rmc / 2;
        c.Ellipse(x0, y0, x0 + rmc, y0 + rmc);
    }
    c.Pen.Width = 2;
    LigneRadiale(c, X, Y, rp - rmc, rmais, mc);
    if (impair) LigneRadiale(c, X, Y, rp - rmc, rmais, mc + Pi);
    c.Pen.Width = 1;
}

// --- Tables ------------------------------------------------------------------------------------

void TFormHarmonic::CalculerTableAspectsHarmoniques()
{
    double natales[11];
    for (int p = 1; p <= 10; ++p) natales[p] = Positions[p][6];
    // Kept as a member because the midpoint list below and the printed table both read it.
    Table = CalculerTableHarmoniques(natales);
    // 54 rows of pairs in the symbol font, then two rows in ordinary letters, which the printed
    // page labels Tot and Score.
    GridTAH->setRowCount(56);
    QFont symboles(VersQ(NomPoliceSymboles));
    for (int i = 0; i < 56; ++i)
        for (int c = 0; c <= 12; ++c) {
            CelluleHarmonic(*GridTAH, i, c, VersQ(Table.Cellules[i][c]));
            QTableWidgetItem* it = GridTAH->item(i, c);
            if (c == 0 && i < 54) it->setFont(symboles);
            // A t in the text of a cell marks it for red; the printed table applies the same test
            // and adds bold.
            if (c > 0 && Table.Cellules[i][c].find('t') != std::string::npos) it->setForeground(Qt::red);
        }
    const std::vector<TLigneMiPoint> lignes = ListeMiPoints(natales, Table);
    GridMP->setRowCount(static_cast<int>(lignes.size()));
    for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
        CelluleHarmonic(*GridMP, i, 0, VersQ(lignes[i].Corps));
        CelluleHarmonic(*GridMP, i, 1, VersQ(lignes[i].Couple));
        CelluleHarmonic(*GridMP, i, 2, VersQ(lignes[i].Orbe));
        CelluleHarmonic(*GridMP, i, 3, VersQ(lignes[i].Harmoniques));
        // The fonts can be set without a test because CelluleHarmonic has just created the items.
        GridMP->item(i, 0)->setFont(symboles);
        GridMP->item(i, 1)->setFont(symboles);
    }
    GridMP->resizeColumnsToContents();
}

// Works on the natal longitudes like the other tables, so a change of harmonic does not call for
// it again. All three columns hold text for the symbol font.
void TFormHarmonic::CalculerIsoTrap()
{
    double natales[11];
    for (int p = 1; p <= 10; ++p) natales[p] = Positions[p][6];
    const std::vector<TIsoTrapeze> liste = IsoTrapezes(natales);
    GridIsoTrap->setRowCount(static_cast<int>(liste.size()));
    QFont symboles(VersQ(NomPoliceSymboles));
    for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
        CelluleHarmonic(*GridIsoTrap, i, 0, VersQ(liste[i].Couple1));
        CelluleHarmonic(*GridIsoTrap, i, 1, VersQ(liste[i].Aspect));
        CelluleHarmonic(*GridIsoTrap, i, 2, VersQ(liste[i].Couple2));
        for (int c = 0; c < 3; ++c) GridIsoTrap->item(i, c)->setFont(symboles);
    }
}

void TFormHarmonic::Button1Click()
{
    // The state of one table decides for the three, which keeps them shown or hidden together.
    // They are raised because they share their parent with the two images.
    const bool voir = GridTAH->isHidden();
    for (QWidget* g : {static_cast<QWidget*>(GridTAH), static_cast<QWidget*>(GridMP), static_cast<QWidget*>(GridIsoTrap)}) {
        g->setVisible(voir);
        if (voir) g->raise();
    }
    // The step buttons stay reachable over the tables.
    if (!PanelChangeHarm->isHidden()) PanelChangeHarm->raise();
    Button1->setText(voir ? QStringLiteral("Cacher la table") : QStringLiteral("Table des harmoniques"));
}

// --- The harmonic-age chart --------------------------------------------------------------------

void TFormHarmonic::BitBtnAgeClick()
{
    PanelChangeHarm->hide();
    Panel2->show();
    Panel2->raise();
    MaskEditDate->setText(DateDuJourLocal().toString(QStringLiteral("dd.MM.yyyy")));
    MaskEditHeure->setText(VersQ(EcrireHeureInstant(JourJulien, THeureInstant::HM)));
    EditZone->setText(QStringLiteral("0"));
    MaskEditDate->setFocus();
    Lettre14Page = 'X';
}

void TFormHarmonic::BitBtn1Click()
{
    // The machine's clock time goes with the machine's zone, not with one typed since.
    const QDateTime maintenant = MaintenantLocal();
    MaskEditDate->setText(maintenant.toString(QStringLiteral("dd.MM.yyyy")));
    MaskEditHeure->setText(maintenant.toString(QStringLiteral("hh'h'mm")));
    EditZone->setText(VersQ(ZoneMachine()));
}

void TFormHarmonic::BitBtnHeureNaissTUClick()
{
    // The time is in Universal Time, so the zone is set to 0 with it; a zone left from an earlier
    // entry would shift the moment.
    MaskEditHeure->setText(VersQ(EcrireHeureInstant(JourJulien, THeureInstant::HM)));
    EditZone->setText(QStringLiteral("0"));
}

void TFormHarmonic::BitBtn3Click()
{
    Panel2->hide();
    PanelChangeHarm->show();
}

// Works in either direction: a round age gives the moment it is reached, a date and time give the
// age. The checks return before the mode, the age and the date are stored, so a refused entry
// leaves those as they were; after them the chart is computed and shown.
void TFormHarmonic::BitBtn2Click()
{
    const int plusUn = CheckBoxAgePlus1->isChecked() ? 1 : 0;
    double jd = 0, age = 0;
    if (CheckBoxAgeRond->isChecked()) {
        age = SpinEdit1->value();
        // The column that CalculerAstre writes to is shared state, so it is saved around the
        // search and put back before the result is checked.
        const uint8_t colonne = ColonneCalcul;
        // The search calls this for the Sun at each trial day j and gets the values of columns 1
        // and 3. It overwrites column 1 of point 1, which the loop further down fills again from
        // column 6.
        jd = MomentAgeRond(SpinEdit1->value(), plusUn, JourJulien, SoleilNatal, [](double j, double& l, double& v) {
            ColonneCalcul = 1;
            CalculerAstre(1, j);
            l = Positions[1][1];
            v = Positions[1][3];
        });
        ColonneCalcul = colonne;
        if (!ControlerJourEphemeride("Age", jd)) return;
    } else {
        int32_t jour = 0, mois = 0, annee = 0;
        if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), jour, mois, annee)) return;
        const std::string heure = MaskEditHeure->text().toStdString();
        // Accepts digits alone once blanks are trimmed, and refuses an empty part.
        auto chiffres = [](const std::string& s) {
            const std::string t = Trim(s);
            return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        };
        // Copy counts from 1: in 14h30 the hour is characters 1 and 2, the minutes 4 and 5. The
        // digit tests come first, so the conversions on the right run only on digits.
        if (!chiffres(Copy(heure, 1, 2)) || !chiffres(Copy(heure, 4, 2)) || TexteVersReel(Copy(heure, 1, 2)) > 23 ||
            TexteVersReel(Copy(heure, 4, 2)) > 59) {
            AfficherMessage(TypeMessage::Erreur, "Heure : heure incorrecte (hh h mm attendu)");
            return;
        }
        const double heures = TexteVersReel(Copy(heure, 1, 2)) + TexteVersReel(Copy(heure, 4, 2)) / 60;
        // The typed time becomes a fraction of a day and the zone is taken off to reach Universal
        // Time: 14h30 in zone 5.30 is 14.5 - 5.5 = 9 hours.
        jd = DateVersJd(jour, mois, annee, heures / 24) - FuseauVersHeures(EditZone->text().toStdString()) / 24;
        if (!ControlerJourEphemeride("Date", jd)) return;
        age = AgeHarmoniqueEnDate(jd, JourJulien, plusUn);
    }
    PanelChangeHarm->hide();
    ModeHarmoniqueAge = true;
    Lettre14Page = 'X';
    // Kept beside the age so that the heading can take the added year off again.
    AgePlusUn = plusUn;
    AgeHarmonique = age;
    JourJulienAge = jd;
    // The moment found is written back into the fields in Universal Time, hence zone 0. The tick
    // box is still set, so the heading does not repeat the time.
    if (CheckBoxAgeRond->isChecked()) {
        MaskEditDate->setText(VersQ(EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HM)));
        MaskEditHeure->setText(VersQ(EcrireHeureInstant(jd, THeureInstant::HM)));
        EditZone->setText(QStringLiteral("0"));
    }
    Panel2->hide();
    Image1->hide();
    // The multiplier is a real number here: at 40.5 a natal 100° gives 4050°, that is 90°. Points
    // 11 to 13 are computed whether shown or not, because the drawing uses both angles and tests
    // point 13 for aspects in any case.
    for (int p = 1; p <= 16; ++p)
        if (PointsAffiches.test(p) || (p >= 11 && p <= 13)) Positions[p][1] = NormaliserAngle(Positions[p][6] * age);
    // Point 14 comes from AnglesDerives, not from column 6, and is set after the loop so that this
    // value stands.
    Positions[14][1] = NormaliserAngle(AnglesDerives[1] * age);
    EtalerAstresTheme1(Separation7Harmonic);
    ThemeHarmoniqueAge(Image2->Canvas(), jd, age, false, Image1->width(), Image1->height());
    Image2->show();
    Image2->update();
}

// One drawing for screen and paper, told apart by papier. Column 1 and the spread glyphs must be
// ready, as nothing is computed here. It overwrites the centre and radii of the wheel, so
// BitBtnImprimerClick saves them around a print, and it reads the panel's fields for the heading.
void TFormHarmonic::ThemeHarmoniqueAge(TCanvas& c, double jd, double age, bool papier, int W, int H)
{
    const bool couleurs = !papier || ImpressionCouleur;
    int x = 5, y = 1, bas = H;
    double q;
    if (papier) {
        const int m = Arrondi(0.05 * W);
        // Bottom of the frame on paper; on the screen bas stays the height of the picture. The
        // staircase is placed up from it in both cases.
        bas = Arrondi(m + 0.92 * H);
        c.Pen.Color = clBlack;
        c.Pen.Width = 6;
        c.Brush.Style = bsClear;
        c.Rectangle(m + 2, m + 2, W - m, bas - 2);
        c.Brush.Style = bsSolid;
        xc = W / 2;
        yc = Arrondi(0.35 * H + m);
        r = Arrondi(0.135 * W);
        r2 = Arrondi(1.33 * r);
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
        x = m + c.TextWidth("A");
        y = m;
        // Outer radius shared by the Ascendant arrow, the Midheaven half disc and the ring of
        // houses: 1.725 * r2 on paper, 1.6875 * r2 on the screen.
        q = 1.38 * 1.25 * r2;
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFond;
        c.FillRect(Rect(0, 0, W, H));
        r = Arrondi(0.2 * H);
        r2 = Arrondi(1.2 * r);
        xc = W - 2 * r2;
        yc = H / 2;
        q = 1.35 * 1.25 * r2;
    }
    const TColor encre = papier ? clBlack : CouleurTrait;
    PolicePage(c, QStringLiteral("Arial"), 10, encre);
    const int h = c.TextHeight("A");
    c.TextOut(x, y, VersQ(TitreTheme));
    c.TextOut(x, y + h, VersQ(JdVersDate(jd)));
    if (!CheckBoxAgeRond->isChecked())
        c.TextOut(x, y + 2 * h, MaskEditHeure->text() + "  Zone : " + EditZone->text());
    c.TextOut(x, y + 3 * h, VersQ(FicheCourante.Ville));
    c.TextOut(x, y + 4 * h, VersQ(CoordonneesTexte));
    char ans[48];
    // Shows the real age: a round age of 41 with the added year ticked is drawn with 41 and headed
    // 40.00000.
    std::snprintf(ans, sizeof ans, "%.5f", age - AgePlusUn);
    PolicePage(c, QStringLiteral("Arial"), 10, encre, fsBold);
    c.TextOut(x, y + 5 * h, QString::fromUtf8("Harmonique-âge pour ") + ans + " ans");

    const float S = BelierAGauche ? static_cast<float>(Pi) : static_cast<float>(Pi - Positions[11][1]);
    c.Pen.Color = encre;
    c.Pen.Width = 1;
    // The paper version is given no canvas, unlike the screen one, so papier goes with the
    // printer's own canvas, as BitBtnImprimerClick passes it.
    if (papier) ImprimerCouronneSignes(xc, yc, r, r2, S, 12);
    else DessinerCouronneSignes(c, xc, yc, r, r2, S, 10);
    DessinerPlanetesRoue(c, xc, yc, 0, Arrondi(1.1 * r2), Arrondi(1.25 * r2), r2, Arrondi(1.4 * r2), papier ? 11 : 13,
                         encre, papier ? clWhite : CouleurFond, S);

    const double lA = Positions[11][1], lM = Positions[12][1];
    const TColor rouge = couleurs ? clRed : clBlack;
    c.Pen.Color = rouge;
    c.Pen.Width = 1;
    c.Brush.Color = rouge;
    c.Brush.Style = bsSolid;
    const double a = S + lA, mc = S + lM, d3 = 3 * DegVersRad;
    c.Polygon({PHarmonic(xc, yc, q, a), PHarmonic(xc, yc, 0.92 * q, a - d3), PHarmonic(xc, yc, 0.95 * q, a), PHarmonic(xc, yc, 0.92 * q, a + d3)});
    const int rmc = papier ? 45 : 15;
    c.Brush.Color = couleurs ? Azur : clBlack;
    // Same construction as in AffichePointesAscDscMcFC, but the opposite ends are left out: a
    // multiplier that is not a whole number does not keep the two ends of an axis opposite.
    const QPoint C = PHarmonic(xc, yc, q - rmc, mc);
    const QPoint ca = PHarmonic(C.x(), C.y(), rmc, mc - Pi / 2), cb = PHarmonic(C.x(), C.y(), rmc, mc + Pi / 2);
    c.Chord(C.x() - rmc, C.y() - rmc, C.x() + rmc, C.y() + rmc, ca.x(), ca.y(), cb.x(), cb.y());
    c.Pen.Width = 2;
    LigneRadiale(c, xc, yc, q - rmc, r2, mc);
    LigneRadiale(c, xc, yc, 0.95 * q, r2, a);
    if (AvecMaisons) {
        c.Brush.Style = bsClear;
        c.Pen.Width = 1;
        c.Pen.Color = encre;
        c.Ellipse(Arrondi(xc - q), Arrondi(yc - q), Arrondi(xc + q), Arrondi(yc + q));
        PolicePage(c, QStringLiteral("Arial"), 10, rouge, fsBold);
        for (int k = 0; k < 12; ++k) {
            c.Pen.Color = k == 0 ? rouge : encre;
            c.Pen.Width = papier && !ImpressionCouleur ? 3 : (k == 0 ? 2 : 1);
            LigneRadiale(c, xc, yc, q, r2, a + k * 30 * DegVersRad);
            TexteCentre(c, PHarmonic(xc, yc, 1.07 * q, a + k * 30 * DegVersRad + 15 * DegVersRad), NumerosMaisons[k + 1]);
        }
        c.Brush.Style = bsSolid;
    }

    PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
    const int ha = c.TextHeight("a");
    const int cell = Arrondi(2.25 * ha);
    // Rows 2 to 14 make thirteen cells, counted up from the bottom.
    const TEscalier e{x + cell, bas - 13 * cell - ha / 2, cell};
    // The letter is looked up as the rows are drawn, so row 14 follows Lettre14Page as it stands
    // at that moment.
    DessinerEscalier(c, e, 14, couleurs, papier ? clBlack : CouleurSecondaire, 1, [this](int p) { return LettreHarmonique(p, Lettre14Page); });
    const int epaisseur = papier ? 6 : (HauteurEcran() < 800 ? 1 : 2);
    for (int s = 1; s <= 9; ++s)
        for (int t = s + 1; t <= 13; ++t) {
            // The angles count only when their aspects are asked for; point 13 always does, even
            // when its glyph is not shown.
            if (!((t >= 2 && t <= 10) || t == 13 || AnglesAspectes.count(t))) continue;
            double orbe = 0;
            const int k = AspectHarmonique(Positions[s][1], Positions[t][1], orbe);
            if (k < 0) continue;
            if (k >= 1) {
                // The 30° aspect is drawn solid on paper as on the screen.
                const TStyleAspect st = papier ? StylesPapier[k] : StylesEcran[k];
                const QPoint pa = PHarmonic(xc, yc, r, S + Positions[s][1]), pb = PHarmonic(xc, yc, r, S + Positions[t][1]);
                LigneAspectHarmonic(c, xc, yc, pa, pb, st.pas, epaisseur, couleurs ? CouleurAspectImpression[k + 1] : clBlack,
                                    st.style);
            }
            CelluleAspect(c, e, s, t, k, orbe, orbe <= static_cast<double>(OrbesSerres[k]), couleurs);
        }
    PolicePage(c, QStringLiteral("Arial"), 7, encre);
    c.Brush.Color = papier ? clWhite : CouleurFond;
    for (int i = 1; i <= NbPointsAffiches; ++i)
        TexteLibreHarmonic(c, xc, yc, 1.14 * 1.4 * r2, S + AnglesGlyphes[i],
                           VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[i]][1])));
    c.Font.Color = rouge;
    for (double l : {lA, lM}) TexteLibreHarmonic(c, xc, yc, 1.1 * r2, S + l, VersQ(FormaterDegreDansSigne(l)));
}

// --- Printed pages -----------------------------------------------------------------------------

void TFormHarmonic::BitBtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    // The age page overwrites these members with the measures of the paper. Without the copy,
    // Ctrl+C would look for the wheel on the screen at the printer's coordinates.
    const int sx = xc, sy = yc, sr = r, sr2 = r2;
    // Prints the age chart when its image is the one in view, otherwise the harmonic page.
    if (Image2->isVisible() || (ModeHarmoniqueAge && Image1->isHidden()))
        ThemeHarmoniqueAge(c, JourJulienAge, AgeHarmonique, true, page.Width(), page.Height());
    else
        DessinerPageHarmonique(c, page.Width(), page.Height());
    travail.Terminer();
    ReinitialiserCrayonImprimante();
    xc = sx, yc = sy, r = sr, r2 = sr2;
    if (ModeHarmoniqueAge && BelierAGauche) {
        ThemeHarmoniqueAge(Image2->Canvas(), JourJulienAge, AgeHarmonique, false, Image1->width(), Image1->height());
        Image2->update();
    }
}

// Uses the longitudes and spread glyphs left by the last harmonic chart on the screen. The centre
// and radii are local, so the members that describe the screen wheel stay as they are.
void TFormHarmonic::DessinerPageHarmonique(TCanvas& c, int PW, int PH)
{
    const int n = NumeroHarmonique;
    const int m = Arrondi(0.05 * PW);
    const int b = Arrondi(m + 0.7 * PH);
    // The wheel is set right of the middle, which leaves room on the left: on a page 4800 wide, m
    // = 240 and X = 2280 + 480 = 2760.
    const int X = (PW - m) / 2 + 2 * m, Y = Arrondi(0.25 * PH + 2 * m);
    const int ri = Arrondi(0.135 * PW), R = Arrondi(1.33 * ri);
    c.Pen.Color = clBlack;
    c.Pen.Width = 6;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(m + 2, m + 2, PW - m, b - 2);
    c.Pen.Width = 2;
    c.Ellipse(X - R, Y - R, X + R, Y + R);
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    const int h = c.TextHeight("Ag");
    const int x0 = m + c.TextWidth("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), x0, m + h, h);
    c.TextOut(x0, m + 6 * h, QString::fromUtf8("Thème harmonique H") + QString::number(n) + " (" +
                                 VersQ(FormaterAngleDMS(2 * Pi / n)) + " )");
    PolicePage(c, QStringLiteral("Arial"), 8, clBlack);
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(PW - m - c.TextWidth("xxc" + banniere + "xxx"), b - 2 * c.TextHeight("Ag"), banniere);

    // The Ascendant is at the left on this page whatever the choice made for Aries on the screen.
    const float S = static_cast<float>(Pi - Positions[11][1]);
    ImprimerCouronneSignes(X, Y, ri, R, S, 12);
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Ellipse(X - 6, Y - 6, X + 6, Y + 6);

    PolicePage(c, VersQ(NomPoliceSymboles), 11, clBlack);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        const double l = Positions[p][1], phi = AnglesGlyphes[i];
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        // The pointer leaves the ring at the true longitude, then bends towards the spread angle
        // where the glyph stands, so crowded planets keep a readable link to their degree.
        c.Polyline({PHarmonic(X, Y, R, S + l), PHarmonic(X, Y, 1.15 * R, S + l), PHarmonic(X, Y, 1.27 * R, S + phi)});
        const QPoint g = PHarmonic(X, Y, 1.45 * R, S + phi);
        c.Font.Color = ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
        // LettreHarmonique knows the points up to 14; the later ones take their glyph from the
        // table.
        c.TextOut(g.x() - hw, g.y() - hh, CarAnsi(p <= 14 ? LettreHarmonique(p, Lettre14Page) : GlyphePoint[p]));
        // A negative value in column 3 adds a second sign to the right of the glyph, in the same
        // symbol font.
        if (Positions[p][3] < 0) c.TextOut(g.x() + hw, g.y() - hh, QStringLiteral("@"));
    }

    PolicePage(c, VersQ(NomPoliceSymboles), 9, clBlack);
    const int ha = c.TextHeight("a");
    const int cell = Arrondi(2.25 * ha);
    // Rows 2 to 10 make nine cells, counted up from the bottom of the frame.
    const TEscalier e{x0 + cell / 2, b - 9 * cell - ha / 2, cell};
    DessinerEscalier(c, e, 10, ImpressionCouleur, clBlack, 2, LettreSimple);
    for (int s = 1; s <= 9; ++s)
        for (int t = s + 1; t <= 13; ++t) {
            // The angles are left out here whatever the menu says. Point 13 is kept when shown,
            // but gets its line alone: the staircase stops at row 10, so the test further down
            // skips its cell.
            if (!PointsAffiches.test(t) || !((t >= 2 && t <= 10) || t == 13)) continue;
            double orbe = 0;
            const int k = AspectHarmonique(Positions[s][1], Positions[t][1], orbe);
            if (k < 0) continue;
            if (k >= 1) {
                const QPoint pa = PHarmonic(X, Y, ri, S + Positions[s][1]), pb = PHarmonic(X, Y, ri, S + Positions[t][1]);
                LigneAspectHarmonic(c, X, Y, pa, pb, StylesPapier[k].pas, 5,
                                    ImpressionCouleur ? CouleurAspectImpression[k + 1] : clBlack, StylesPapier[k].style);
            }
            if (t <= 10) CelluleAspect(c, e, s, t, k, orbe, false, ImpressionCouleur);
        }
    DessinerAxes(c, X, Y, Arrondi(0.95 * 1.45 * R), R, Arrondi(0.06 * 1.27 * R), S, ImpressionCouleur ? 1 : 0);
    PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
    c.Brush.Color = clWhite;
    for (int i = 1; i <= NbPointsAffiches; ++i)
        TexteLibreHarmonic(c, X, Y, 1.15 * 1.45 * R, S + AnglesGlyphes[i],
                           VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[i]][1])));
    c.Font.Color = ImpressionCouleur ? clRed : clBlack;
    for (double l : {Positions[11][1], Positions[12][1]})
        TexteLibreHarmonic(c, X, Y, 1.1 * R, S + l, VersQ(FormaterDegreDansSigne(l)));
}

void TFormHarmonic::ImprimertableHarmoniques1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
    const int w = c.TextWidth("A");
    // Line height that the vertical positions on the page are counted in. It is measured in Arial
    // 9, before the font changes.
    const int q = Arrondi(1.1 * c.TextHeight("A"));
    const int hArial = c.TextHeight("A");
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    // Half the difference in height between the two fonts, used to bring symbols and figures on
    // the same line level with each other.
    const int delta = (hArial - c.TextHeight("A")) / 2;
    const int x0 = 5 * w;
    // Columns are 6 letter widths apart from 13 * w: column 1 is at 13 * w, column 6 at 43 * w and
    // column 12 at 79 * w.
    auto xcol = [w](int col) { return 13 * w + 6 * w * (col - 1); };
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    c.TextOut(x0, q, VersQ(TitreTheme));
    c.TextOut(x0, 2 * q, QStringLiteral("Table des harmoniques"));
    c.TextOut(xcol(6), 2 * q, QString::fromUtf8("Planètes angulaires : "));
    for (int col = 1; col <= 12; ++col) c.TextOut(xcol(col), 4 * q, TitresFamilles[col - 1]);
    c.Pen.Color = clBlack;
    c.Pen.Width = 4;
    Ligne(c, x0, Arrondi(5.5 * q), xcol(12) + 9 * w, Arrondi(5.5 * q));
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    for (int i = 0; i <= 55; ++i) {
        c.TextOut(x0, 6 * q + i * q, VersQ(Table.Cellules[i][0]));
        // The pair is repeated to the right of the last column, so that a long row can be read
        // from either side.
        c.TextOut(xcol(12) + 6 * w, 6 * q + i * q, VersQ(Table.Cellules[i][0]));
    }
    // The list is the one left by the last harmonic chart; it is found from the natal longitudes,
    // so the harmonic shown does not matter.
    if (!PlanetesAngulaires.empty()) {
        PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
        int j = 0;
        for (int p : PlanetesAngulaires)
            c.TextOut(Arrondi(xcol(6) + 17 * w + j++ * 1.4 * w), 2 * q + delta, CarAnsi(static_cast<char>('A' + p - 1)));
    } else {
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
        c.TextOut(xcol(6) + 17 * w, 2 * q, QString::fromUtf8(" néant"));
    }
    for (int i = 0; i <= 55; ++i)
        for (int col = 1; col <= 12; ++col) {
            const std::string& t = Table.Cellules[i][col];
            const bool serre = t.find('t') != std::string::npos;
            PolicePage(c, QStringLiteral("Arial"), 10, serre ? clRed : clBlack, serre ? fsBold : 0);
            c.TextOut(xcol(col), 6 * q + i * q - delta, VersQ(t));
        }
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    // Rows 54 and 55 of the table fall at 6 + 54 = 60 and 61 lines, so these labels stand beside
    // them; the rule at 59.5 parts them from the pairs.
    c.TextOut(x0, 60 * q, QStringLiteral("Tot :"));
    c.TextOut(x0, 61 * q, QStringLiteral("Score :"));
    c.Pen.Width = 4;
    Ligne(c, x0, Arrondi(59.5 * q), xcol(12) + 9 * w, Arrondi(59.5 * q));
    c.TextOut(x0, 63 * q, QString::fromUtf8("Mi-Points, Orbes et Harmoniques impliqués : "));
    // Seven lines a block, two blocks side by side; a list longer than fourteen rows goes on in
    // further pairs of blocks below, never over the first ones.
    for (int i = 0; i < GridMP->rowCount(); ++i) {
        const int bloc = i / 7, k = i % 7 + 1;
        const int decalage = (bloc % 2) * xcol(6);
        const int y = 6 * q + (58 + k) * q + (bloc / 2) * 8 * q;
        // A cell without an item gives an empty text instead of a null pointer to follow.
        auto cellule = [this](int r, int col) { return GridMP->item(r, col) ? GridMP->item(r, col)->text() : QString(); };
        PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
        c.TextOut(x0 + decalage, y, cellule(i, 0) + " " + cellule(i, 1));
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
        c.TextOut(14 * w + decalage, y, cellule(i, 2) + "   " + cellule(i, 3));
    }
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

VESPRA_FENETRE(TFormHarmonic);
