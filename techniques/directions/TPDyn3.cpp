/*
 * Runs a window with a two-ring wheel, the natal chart inside and the progressed or directed one
 * outside, with an aspect grid and a list of transits. The step, age and method handlers set a
 * moment, then call DateTextToJd, which computes houses, planets and transits before it draws and
 * fills the list. The global Positions table links these stages: column 1 holds the moving chart,
 * column 6 the natal one, column 3 the speeds, and column 4 is borrowed for transits. Changes of
 * orb or aspect mode reuse those positions and redraw just the grid and the wheel's centre. The
 * displayed-point set is global too; it is replaced while the window lives and put back on
 * destruction. Printing lays out its own page from the same positions.
 */
#include "techniques/directions/TPDyn3.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "data/EnterData.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/commun/PasEntier.h"
#include "techniques/directions/Dirrythm.h"
#include "techniques/directions/NewDirect.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "techniques/progressions/TPDyn2.h"
#include "techniques/progressions/TP_Juxt.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


// Orbs in radians, in the order of the ComboBox1 entries: the chosen index is used directly, so
// both lists must change together. The first value, 0.0029147, is about 10', and index 2 is the
// half degree used at opening.
const float OrbesTPDyn3[7] = {0.0029147f,     0.0058119465f, static_cast<float>(0.5 * DegVersRad), 0.0116413459f,
                              0.0145385927f,  static_cast<float>(1 * DegVersRad), static_cast<float>(1.5 * DegVersRad)};

namespace {
constexpr double AnneeTropiqueTPDyn3 = 365.242198;
// Fixed for the transit list: the orb chosen in ComboBox1 governs the aspect grid and the wheel's
// lines but not these rows.
constexpr double OrbeTransits = 0.005811946;  // 20'
const QString PoliceAspects = QStringLiteral("Vespra S");

QString LettrePointTPDyn3(int p) { return CarAnsi(static_cast<unsigned char>(GlyphePoint[p])); }
// Aspect signs occupy consecutive character codes from 186, so index 0 gives 186 and index 13, the
// highest with minor aspects included, gives 199.
QString GlypheAspectTPDyn3(int k) { return CarAnsi(static_cast<unsigned char>(186 + k)); }

// Titles of the methods: the one the method panel sets, the one the age panel sets.
const char* const TitresMethode[3][2] = {{"Horoscope vrai", "Thème progressé vrai"},
                                        {"Interpolation sur M.C.", "Directions progressées"},
                                        {"Duzeve", "Duzeve"}};

// The line of an aspect across the centre of the wheel (index of the table from 1): the 30° line
// is solid here and the septile has none; the others as every wheel draws them.
void LigneAspectTPDyn3(TCanvas& c, QPoint a, QPoint b, int n, int epaisseur)
{
    if (n == 2)
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 10, epaisseur, CouleurAspectEcran[n], 0);
    else if (n != 11)
        TracerLigneAspectEcran(c, a, b, n, CouleurAspectEcran[n], epaisseur);
    // The pen is reset on every path, even for index 11 where nothing is drawn, so that a thick or
    // dashed aspect line does not carry over into what is drawn next.
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
}

VESPRA_FENETRE(TFormTPDyn3);

}  // namespace

// Returns the first aspect, from index 0 to dernierAspect inclusive, whose angle lies within orbe
// of the separation. Beyond 180° the aspect angle is mirrored instead of the separation: a point
// at 10.3° and a reference at 70° give d = 300.3°, the 60° aspect becomes 300°, and ecart is
// +0.3°. The mirroring also catches a conjunction across 0°, where d = 359.8° is compared with
// 360° and gives -0.2°.
int AspectTPDyn3(double point, double reference, float orbe, int dernierAspect, double& ecart)
{
    const double d = NormaliserAngle(point - reference);
    for (int k = 0; k <= dernierAspect; ++k) {
        double alpha = AnglesAspects[k + 1];
        if (d > Pi) alpha = 2 * Pi - alpha;
        if (std::fabs(d - alpha) <= orbe) {
            ecart = d - alpha;
            return k;
        }
    }
    // No aspect in orb: ecart keeps the value the caller gave it, so it may be read only when the
    // result is 0 or more.
    return -1;
}

// Turns a signed gap in radians into rounded minutes of arc for the grid: -0.3° becomes -18'. The
// text is cut to four characters, enough for the sign and two digits that the widest orb of 1°30'
// can need.
std::string MinutesAspect(double ecart)
{
    return Copy(FormatFloat("0", static_cast<double>(Round(ecart / DegVersRad * 60))), 1, 4) + "'";
}

int OrbeEnDegresPage(float orbe)
{
    // The list's values stand for whole minutes: a half degree is a half, not a float's neighbour.
    return static_cast<int>(Round(std::round(orbe / DegVersRad * 1e6) / 1e6));
}

// Computes the sky of the day jd in column 4 and compares it with the natal column 6, giving one
// row for each aspect found. It borrows ColonneCalcul and the speed column, both of which the
// progressed chart needs again, so any new exit must come after they are restored.
std::vector<TTransitTPDyn3> TransitsTPDyn3(double jd, int dernierAspect)
{
    const TEtatThemeGarde garde;
    double vitesses[23];
    // The copy must be taken before the first CalculerAstre, which overwrites these speeds. Slots
    // 1 to 22 are used, hence an array of 23.
    for (int p = 1; p <= 22; ++p) vitesses[p] = Positions[p][3];
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 4;
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) CalculerAstre(b, jd);
    std::vector<TTransitTPDyn3> lignes;
    for (int b : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        for (int n = 1; n <= 13; ++n) {
            // The difference is transit minus natal, the same sense as AspectTPDyn3's point minus
            // reference, so the orb shown is positive when the transit is past the exact angle by
            // longitude.
            const double s = NormaliserAngle(Positions[b][4] - Positions[n][6]);
            // Unlike AspectTPDyn3, this loop does not stop at the first match: each aspect within
            // the orb gets its own row.
            for (int k = 0; k <= dernierAspect; ++k) {
                double alpha = AnglesAspects[k + 1];
                if (s > Pi) alpha = 2 * Pi - alpha;
                if (std::fabs(s - alpha) > OrbeTransits) continue;
                // The "@" marks a negative speed, that is a retrograde transit. It is read from
                // column 3, so the rows must be built before the progressed speeds are copied
                // back.
                lignes.push_back({LettrePointTPDyn3(b) + (Positions[b][3] < 0 ? "@" : "") + " " + GlypheAspectTPDyn3(k) + " " +
                                      LettrePointTPDyn3(n),
                                  VersQ(FormaterLongitudeGlyphe(Positions[b][4])),
                                  VersQ(FormaterLongitudeGlyphe(Positions[n][6])), VersQ(FormaterAngleDMS(s - alpha))});
            }
        }
    // The transits' speeds went to column 3: the progressed chart's come back.
    for (int p = 1; p <= 22; ++p) Positions[p][3] = vitesses[p];
    // Later calculations write to whichever column this selects; left at 4, they would miss the
    // column the caller had chosen.
    ColonneCalcul = colonne;
    return lignes;
}

// Builds the controls, then opens on the last whole year of age reached today. The natal values
// (obliquity, key, MC) and the default settings must be ready before DateTextToJd runs near the
// end, since it reads them all.
TFormTPDyn3::TFormTPDyn3(QWidget* parent)
    : QWidget(parent, Qt::Window), Roue(VarianteProgressions(OrbesTPDyn3[2])), Natal(SeparationGlyphes(8.5))
{
    PreparerFenetreAuPremierPlan(*this);
    Roue.Variante.facteurCentre = 3.1;
    Roue.Variante.grilleBiRoue = false;

    // Saved before the change below, because these globals are shared with the rest of the
    // program; the destructor writes them back.
    pointsSauves = PointsAffiches;
    nbPointsSauves = NbPointsAffiches;
    Methode = 2;
    // The header names the method in force from the first drawing on.
    TitreMethode = TitresMethode[Methode][0];
    // Aspect indexes run from 0, so 8 means nine aspects. The minor-aspects menu raises the limit
    // to 13.
    DernierAspect = 8;
    PointsAffiches.reset();
    // Ten bodies plus points 13 and 22 make the twelve counted in NbPointsAffiches; the set and
    // the count must be changed together.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22}) PointsAffiches.set(p);
    NbPointsAffiches = 12;

    // Must come first: the cosine, the Duzeve key and the right ascension of the MC below are all
    // derived from the obliquity this call leaves in the globals.
    CalculerObliquite(JourJulien);
    ObliquiteNatale = ObliquiteDegres;
    CosE = static_cast<float>(std::cos(Obliquite));
    // Arc in radians for one year of life under the Duzeve method. DateTextToJd multiplies it by
    // the age when Methode is 2.
    Cle = CleDuzeve(Positions[1][6], std::sin(Obliquite), CosE);
    // The right ascension of the natal MC itself: the chart's sidereal time is a mean one, some
    // seconds of arc away from the houses drawn, and every method must start from the natal MC.
    Armc0 = AscensionDroiteEcliptique(Positions[12][6], std::cos(Obliquite));
    EqTempsNatal = CalculerEquationDuTemps(JourJulien);

    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 40);

    auto* general = new QVBoxLayout(this);
    general->setContentsMargins(0, 0, 0, 0);
    general->setSpacing(0);
    auto* barre = new QMenuBar(this);
    QMenu* aspects = barre->addMenu("Aspects");
    Inclurelesaspectsmineurs1 = aspects->addAction("Inclure les aspects mineurs");
    Inclurelesaspectsmineurs1->setCheckable(true);
    general->setMenuBar(barre);
    Image1 = new TImage(this);
    general->addWidget(Image1, 1);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->setSpacing(3);
    // Narrow step buttons, so that the whole bar fits a 1366-pixel screen.
    CreerPaireDePas(ligne, Panel1, "1 an", SpeedButton1, SpeedButton2, 22);
    CreerPaireDePas(ligne, Panel1, "5 ans", BtnPlus1H, BtnMoins1H, 22);
    CreerPaireDePas(ligne, Panel1, "10 ans", SpeedButton5, SpeedButton6, 22);
    CreerPaireDePas(ligne, Panel1, "1j ", SpeedButton9, SpeedButton10, 22);
    CreerPaireDePas(ligne, Panel1, "10j ", SpeedButton3, SpeedButton4, 22);
    CreerPaireDePas(ligne, Panel1, "30j ", SpeedButton7, SpeedButton8, 22);
    BitBtn1 = new QPushButton("Age actuel", Panel1);
    BitBtn1->setToolTip(QString::fromUtf8("Calcul pour l'âge actuel"));
    BitBtnAgeAnneeDate = new QPushButton(QString::fromUtf8("Age - Année - Date"), Panel1);
    BtnClrMethode = new QPushButton(QString::fromUtf8("Méthode"), Panel1);
    BtnClrMethode->setToolTip(QString::fromUtf8("Métode de calcul"));
    BtnAspPrNat = new QPushButton("Pr/Nat", Panel1);
    BtnAspPrNat->setToolTip("Aspects progr/natal");
    BtnPrToPr = new QPushButton("Pr/Pr", Panel1);
    BtnPrToPr->setToolTip("Aspects progr/progr");
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtnAgeAnneeDate, BtnClrMethode, BtnAspPrNat, BtnPrToPr})
        ligne->addWidget(w);
    ligne->addWidget(new QLabel("Orbe :", Panel1));
    ComboBox1 = new QComboBox(Panel1);
    for (const char* t : {"10'", "20'", "30'", "40'", "50'", "1°", "1°30'"}) ComboBox1->addItem(QString::fromUtf8(t));
    // Index 2 is the 30' entry and has to agree with the value given to Orbe further down, as
    // setting the index here does not set the orb.
    ComboBox1->setCurrentIndex(2);
    ligne->addWidget(ComboBox1);
    ligne->addWidget(new QLabel(QString::fromUtf8("Clé solaire :"), Panel1));
    LabelEditClef = new QLineEdit(Panel1);
    LabelEditClef->setReadOnly(true);
    LabelEditClef->setFixedWidth(76);
    ligne->addWidget(LabelEditClef);
    MaskEditDate = new QLineEdit(Panel1);
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setFixedWidth(82);
    ligne->addWidget(MaskEditDate);
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnImprimer->setToolTip("Imprimer");
    SpeedButtonFermer = new QPushButton("Fermer", Panel1);
    SpeedButtonFermer->setToolTip("Fermer");
    ligne->addWidget(BitBtnImprimer);
    ligne->addWidget(SpeedButtonFermer);
    // Buttons as wide as their captions, so that the whole bar fits a 1366-pixel screen.
    for (QPushButton* bouton : Panel1->findChildren<QPushButton*>())
        if (bouton->text().size() > 1)
            bouton->setFixedWidth(bouton->fontMetrics().horizontalAdvance(bouton->text()) + 14);
    general->addWidget(Panel1, 0, Qt::AlignHCenter);

    // The transit list over the picture, at the top.
    LabelTitre = new QLabel(QString::fromUtf8("Transits (orbe : 20')"), this);
    GridTransits = new TKStringGrid(this);
    // Rows keep the order in which they are computed: RemplirTransits writes cells by row number
    // and puts the date on row 0 alone, so sorting would separate the date from the top of the
    // list.
    GridTransits->SetAutoSort(false);
    {
        const char* titres[5] = {"    Date", "Aspect", "Transit", "Natal", "Orbe"};
        const int largeurs[5] = {80, 73, 64, 64, 75};
        for (int i = 0; i < 5; ++i) {
            TKGridColumn* c = GridTransits->Columns().Add();
            c->SetCaption(titres[i]);
            c->SetWidth(largeurs[i]);
        }
        // Columns 1 to 3 hold glyphs and formatted longitudes that need the symbol font; the date
        // and orb columns stay in the grid's ordinary font.
        TFont symboles = GridTransits->Font();
        symboles.SetName(NomPoliceSymboles);
        symboles.Size = 10;
        for (int i = 1; i <= 3; ++i) {
            GridTransits->Columns()[i]->SetFont(symboles);
            GridTransits->Columns()[i]->SetAlignment(taCenter);
        }
    }

    // The age panel and the method panel, over the picture above the bottom bar.
    {
        const TPanneauDateAge panneau = panneauAge = CreerPanneauDateAge(this);
        PanelDateAge = panneau.panneau;
        RadioGroupProgressions = panneau.choix;
        SpinEdit1 = panneau.age;
        SpinEdit2 = panneau.annee;
        MaskEdit1 = panneau.date;
        MaskEdit1->setFixedWidth(90);
        BitBtn3 = new QPushButton("Ok", PanelDateAge);
        BitBtn4 = new QPushButton("Cacher", PanelDateAge);
        Button1 = new QPushButton("Now", PanelDateAge);
        for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, Button1}) panneau.ligne->addWidget(w);
    }
    PanelDateAge->hide();
    PanelMethode = new QFrame(this);
    PanelMethode->setFrameShape(QFrame::Panel);
    PanelMethode->setAutoFillBackground(true);
    {
        auto* l = new QVBoxLayout(PanelMethode);
        RadioGroupMethode = new QButtonGroup(PanelMethode);
        const char* items[3] = {"Théme progressé", "Directions progressées 1° / 1 an", "Directions méthode Duzeve "};
        for (int i = 0; i < 3; ++i) {
            auto* b = new QRadioButton(QString::fromUtf8(items[i]), PanelMethode);
            // The button ids are the values of Methode and the rows of TitresMethode, so the order
            // of the captions is fixed by both.
            RadioGroupMethode->addButton(b, i);
            l->addWidget(b);
        }
        // The radio shows the method in force, so that "Ok" keeps it unless another is chosen.
        RadioGroupMethode->button(Methode)->setChecked(true);
        auto* boutons = new QHBoxLayout;
        BitBtnOKMethode = new QPushButton("Ok", PanelMethode);
        BitBtnAnnulerMethode = new QPushButton("Cacher", PanelMethode);
        boutons->addWidget(BitBtnOKMethode);
        boutons->addWidget(BitBtnAnnulerMethode);
        l->addLayout(boutons);
    }
    PanelMethode->hide();

    // The order matters: position k is passed as tag k + 1, which SpeedButton1Click looks up in
    // its table of years. SpeedButton5 at k = 4 gives tag 5, ten years forward.
    const QPushButton* annees[6] = {SpeedButton1, SpeedButton2, BtnPlus1H, BtnMoins1H, SpeedButton5, SpeedButton6};
    for (int k = 0; k < 6; ++k) connect(annees[k], &QPushButton::clicked, this, [this, k] { ProtegerAction([&] { SpeedButton1Click(k + 1); }); });
    // These follow on with tags 7 to 12, matching the second half of the table in
    // SpeedButton3Click: SpeedButton9 gives tag 7, one day forward, and SpeedButton8 gives tag 12,
    // thirty days back.
    const QPushButton* jours[6] = {SpeedButton9, SpeedButton10, SpeedButton3, SpeedButton4, SpeedButton7, SpeedButton8};
    for (int k = 0; k < 6; ++k) connect(jours[k], &QPushButton::clicked, this, [this, k] { ProtegerAction([&] { SpeedButton3Click(k + 7); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    connect(BitBtnAgeAnneeDate, &QPushButton::clicked, this, [this] { ProtegerAction([&] {
        PanelDateAge->show();
        PanelDateAge->raise();
    }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, PanelDateAge, &QWidget::hide);
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button1Click(); }); });
    // The ids 0, 1 and 2 stand for age, year and date, and index the array of fields directly.
    connect(RadioGroupProgressions, &QButtonGroup::idClicked, this, [this](int id) { ProtegerAction([&] {
        QWidget* champ[3] = {SpinEdit1, SpinEdit2, MaskEdit1};
        champ[id]->setFocus();
    }); });
    connect(BtnClrMethode, &QPushButton::clicked, this, [this] { ProtegerAction([&] {
        PanelMethode->show();
        PanelMethode->raise();
    }); });
    connect(BitBtnOKMethode, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnOKMethodeClick(); }); });
    connect(BitBtnAnnulerMethode, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnAnnulerMethodeClick(); }); });
    connect(BtnAspPrNat, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnAspPrNatClick(); }); });
    connect(BtnPrToPr, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrToPrClick(); }); });
    // The orb chosen redraws the aspects: a drawing cut short keeps the orb and the picture shown.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        // The activated signal comes from a choice by the user, not from setCurrentIndex, so
        // setting the initial entry above redraws nothing.
        ProtegerAction([&] { ActionEntiere(this, [&] { ComboBox1Change(index); }, Orbe); });
    });
    connect(Inclurelesaspectsmineurs1, &QAction::triggered, this, [this] { ProtegerAction([this] { Inclurelesaspectsmineurs1Click(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    Orbe = OrbesTPDyn3[2];
    LabelEditClef->setText(VersQ(FormaterAngleDMS(Cle)).trimmed());
    Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    // The wheel calls back into this window to write the header. That call also sets basEntete,
    // which PlacerPanneaux and EcrireAgeAuCentre use.
    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };
    Image1->SetSize(width(), height() - 60);
    RedessinerALaTaille(*Image1, Roue, [this] { Dessiner(); });

    const QDate aujourdhui = DateDuJourLocal();
    MaskEditDate->setText(aujourdhui.toString("dd.MM.yyyy"));
    MaskEdit1->setText(aujourdhui.toString("dd/MM/yyyy"));
    // Whole years of life completed by today. With a birth at JD 2440587.5 and today at 2460000.5,
    // 19413 days divided by the tropical year give 53.15, so A is 53 and Jd becomes about
    // 2459945.34, the 53rd return of the birth date, not today.
    const double A = Trunc((DateVersJd(aujourdhui.day(), aujourdhui.month(), aujourdhui.year(), 0) - JourJulien) /
                           AnneeTropiqueTPDyn3);
    Jd = A * AnneeTropiqueTPDyn3 + JourJulien;
    DateAge = JdVersDate(Jd);
    SpinEdit1->setValue(static_cast<int>(A));
    SpinEdit2->setValue(aujourdhui.year());
    // The moment has to be set first, because DateTextToJd takes no argument and works from the
    // Age and progressed moment in force.
    MomentPourAge(A);
    DateTextToJd();
    GridTransits->ClearAll();
    setWindowTitle(VersQ(TitreTheme + " : Directions et Progressions"));
    show();
    // Done after show() and after a first drawing: the positions come from the laid-out widgets
    // and from gx, c0 and basEntete, which the drawing sets.
    PlacerPanneaux();
    raise();
}

TFormTPDyn3::~TFormTPDyn3()
{
    PointsAffiches = pointsSauves;
    NbPointsAffiches = nbPointsSauves;
}

// The screen drawing methods get their canvas here, so setting CanvasRemplace redirects the whole
// drawing without changing them.
TCanvas& TFormTPDyn3::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// Places the floating list and panels from the current geometry, so it can be called again after
// any resize. The wheel's own measures are used only once Roue.H is above 0, that is once a wheel
// has been laid out.
void TFormTPDyn3::PlacerPanneaux()
{
    // Total grid width, with 3 pixels for each column and 20 more overall: the constructor's
    // widths add up to 356, plus 15 and 20, giving 391.
    int largeur = 20;
    for (int i = 0; i < GridTransits->Columns().Count(); ++i) largeur += GridTransits->Columns()[i]->Width() + 3;
    // Between the aspect grid and the wheel, below the header lines, so that it hides neither.
    int gauche = std::max((width() - largeur) / 2 - Arrondi(largeur / 2.5), gx + 14 * c0);
    // Never over the wheel's rings (out to the outer house numbers): further left where the
    // screen is narrow.
    if (Roue.H > 0) gauche = std::max(0, std::min(gauche, Image1->x() + Roue.cx - (Roue.Rn + 10) - largeur));
    LabelTitre->adjustSize();
    LabelTitre->move(gauche + (largeur - LabelTitre->width()) / 2, Image1->y() + basEntete + 4);
    GridTransits->setGeometry(gauche, LabelTitre->y() + LabelTitre->height() + 1, largeur,
                              9 * (GridTransits->DefaultRowHeight() + 1));
    // The title and grid are siblings of the picture that they overlap, so they must be raised to
    // stay visible.
    LabelTitre->raise();
    GridTransits->raise();
    PanelDateAge->adjustSize();
    PanelMethode->adjustSize();
    const QPoint bouton = BitBtnAgeAnneeDate->mapTo(this, QPoint(0, 0));
    PanelDateAge->move(bouton.x() + 30, Panel1->y() - 5 - PanelDateAge->height());
    // Right of the age panel when the screen has room, else above it at the right edge.
    int xMethode = PanelDateAge->x() + PanelDateAge->width(), yMethode = Panel1->y() - 5 - PanelMethode->height();
    if (xMethode + PanelMethode->width() > width()) {
        xMethode = width() - PanelMethode->width() - 2;
        yMethode = PanelDateAge->y() - 5 - PanelMethode->height();
    }
    PanelMethode->move(xMethode, yMethode);
}

// PlacerPanneaux dereferences controls that the constructor creates after its own resize(). Qt
// holds back the resize event of a hidden window until it is shown, so show() must stay after
// their creation.
void TFormTPDyn3::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlacerPanneaux();
}

// Common wrapper of the handlers that move the chart. It hands PasEntier the action with the state
// a step touches: the typed date, the age panel, the moment (the window's TMomentProgresse base
// part), Jd, the method and its title. Calls can nest, since SpeedButton3Click and Button1Click
// run BitBtn3Click inside their own step.
template <class F>
void TFormTPDyn3::Pas(F&& action)
{
    PasEntier(std::forward<F>(action), {MaskEdit1}, {PanelDateAge}, static_cast<TMomentProgresse&>(*this), Jd, Methode,
              TitreMethode);
}

// Recomputes everything for the Age and progressed moment already set, without reading any input
// field. The order is houses, angles, planets, date of life, glyph spreading, transits, then
// drawing, as each stage reads what the earlier ones left in the globals.
void TFormTPDyn3::DateTextToJd()
{
    // The natal ring under the settings of the moment; the window's own reference moves only once
    // the progressed chart and its transits are computed too.
    TRadixSelonReglages natal = Natal;
    if (natal.Actualiser()) Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    const double phi = LieuEtLigneDateHeure();

    // The MC's right ascension of the method; the houses of the true progressed chart are those
    // of the progressed moment at the birthplace, the others are set from the MC. The natal
    // obliquity throughout, so that at the birth every method gives the natal MC.
    // The sidereal time shown is the one the cusps were cast from, in degrees: the progressed
    // moment's at the birthplace, or the method's MC.
    const double armc = (Methode == 2 ? Age * Cle : Age * DegVersRad) + Armc0;
    // Method 0 takes its houses from the progressed moment Jp; the other two ignore Jp here and
    // start from the advanced MC.
    if (Methode == 0) {
        TempsSideral = RamcApparent(Jp, LongitudeLieu);
        // Mind the units: this call takes the obliquity in radians, while CalculerMaisonsArmc
        // below takes the sidereal time and the obliquity in degrees.
        CalculerMaisons(1, Jp, phi, ObliquiteNatale * DegVersRad);
    } else {
        // Brings the sum back within one turn before converting it. With method 1 at age 30 and a
        // natal right ascension of 350°, the sum of 380° gives 20°.
        TempsSideral = NormaliserAngle(armc) * RadVersDeg;
        CalculerMaisonsArmc('P', 0, TempsSideral, LatitudeLieu, ObliquiteNatale);
    }
    // Cusps 1 and 10 are copied to points 11 and 12 so that the aspect loops treat the Ascendant
    // and MC like other points. This must follow the house calculation of either branch.
    Positions[11][1] = Cuspides[1];
    Positions[12][1] = Cuspides[10];

    // Directs the planets to column 1; the natal values in column 6 stay untouched for comparison.
    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulienTT);
    // Jd is the calendar day of life at this age, a tropical year per year, whereas Jp advances by
    // about a day per year. The transits below are taken at Jd.
    Jd = Age * AnneeTropiqueTPDyn3 + JourJulien;
    DateAge = JdVersDate(Jd);
    EtalerAstresTheme1(SeparationGlyphes(7));
    const std::vector<TTransitTPDyn3> lignes = TransitsTPDyn3(Jd, DernierAspect);
    Natal = natal;
    Dessiner();
    setWindowTitle(VersQ(TitreTheme + " \\ Progressions à l'âge de : " + FormatFloat("0.00", Age) + " ans"));
    RemplirTransits(lignes);
}

// The first row is added before the loop, so the date shows even when there is no transit. The
// loop then adds a row from the second entry on: three transits make three rows, with the date
// beside the first.
void TFormTPDyn3::RemplirTransits(const std::vector<TTransitTPDyn3>& lignes)
{
    GridTransits->ClearAll();
    GridTransits->AddRow();
    GridTransits->SetCells(0, 0, VersQ(JdVersDate(Jd)));
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (i > 0) GridTransits->AddRow();
        const int r = static_cast<int>(i);
        GridTransits->SetCells(1, r, lignes[i].aspect);
        GridTransits->SetCells(2, r, lignes[i].transit);
        GridTransits->SetCells(3, r, lignes[i].natal);
        GridTransits->SetCells(4, r, lignes[i].orbe);
    }
}

void TFormTPDyn3::Entete(TCanvas& c, const TBiRoue&)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const int s = Arrondi(0.9 * c.TextHeight("A"));
    const int y = Arrondi(0.8 * s);
    c.TextOut(30, y, VersQ(TitreTheme + " :  Th. pr. pour la date du " + DateAge));
    c.TextOut(30, y + s, VersQ("Date/Heure du T.P. : " + LigneDateHeure));
    c.TextOut(30, y + 2 * s, VersQ(FicheCourante.Ville + " , " + CoordonneesTexte));
    c.Font.Style = fsBold;
    c.Font.Color = clRed;
    c.TextOut(30, y + 3 * s, VersQ("Méthode : " + TitreMethode));
    c.Font.Style = 0;
    // Leaves room below the fourth line. The transit list is placed under this height, and the age
    // is written there when the wheel's centre has no room.
    basEntete = y + 4 * s + c.TextHeight("A");
}

// Draws the two rings first, then derives the grid's place from the wheel's height and the symbol
// font, and leaves the aspects to AspectsDuMode. The grid measures set here are kept in fields,
// because later redraws of the aspects alone reuse them.
void TFormTPDyn3::Dessiner()
{
    TCanvas& c = Dessin();
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    c.Font.Style = 0;
    // The font must already be the symbol one at size 9, since the whole grid scales from this
    // width. If the letter is 8 pixels wide, c0 is 16, a row is 22 high, gx is 20, and the grid
    // starts 319 pixels above Roue.H.
    c0 = Arrondi(2 * c.TextWidth("a"));
    Cell = Arrondi(1.4 * c0);
    gx = c0 + 4;
    gy = Roue.H - Arrondi(14.5 * Cell);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = fsBold;
    c.Font.Color = clRed;
    c.Brush.Style = bsClear;
    TexteIncline(c, 4, gy - c.TextHeight("A") / 2, 900, QStringLiteral("<= PROGR."));
    c.Font.Style = 0;
    AspectsDuMode();
}

// Redraws the grid and the aspect lines without touching the rings, which is why a change of mode
// or orb needs no new calculation.
void TFormTPDyn3::AspectsDuMode()
{
    if (PrToPr)
        AspectsPrToPr();
    else
        AspectsPrToNat();
    Image1->update();
}

// Erases the previous aspects and draws an empty 13 by 13 grid with its point letters. Both aspect
// routines must call it first, or new signs and lines would be laid over the old ones.
void TFormTPDyn3::Nettoyer()
{
    TCanvas& c = Dessin();
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    // Wider and taller than the grid itself, at 23 columns by 18 rows, so that the letters below
    // and the mode caption at the right are erased too.
    c.FillRect(Rect(gx, gy, gx + 23 * c0, gy + 18 * Cell));
    c.Pen.Color = clBlack;
    // The white fill wipes the old aspect lines and the age from the centre, and the black pen
    // redraws the circle's edge.
    c.Ellipse(Roue.cx - Roue.R0, Roue.cy - Roue.R0, Roue.cx + Roue.R0, Roue.cy + Roue.R0);

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = HauteurEcran() <= 599 ? 8 : 9;
    c.Font.Style = 0;
    // Fourteen lines each way bound thirteen cells, hence the inclusive limit.
    for (int i = 0; i <= 13; ++i) {
        Ligne(c, gx, gy + i * Cell, gx + 13 * c0, gy + i * Cell);
        Ligne(c, gx + i * c0, gy, gx + i * c0, gy + 13 * Cell);
    }
    c.Brush.Style = bsClear;
    const int basGrille = gy + Arrondi(13.5 * Cell);
    for (int p = 1; p <= 13; ++p) {
        const QString l = CarAnsi(static_cast<unsigned char>(64 + p));
        c.Font.Color = CouleurPointEcran[p];
        const int w = c.TextWidth(l), h = c.TextHeight(l);
        const int x = gx + (p - 1) * c0 + (c0 - w) / 2;
        c.TextOut(x, basGrille, l);
        c.TextOut(x, gy - Arrondi(1.5 * h), l);
        c.TextOut(gx - c0 + (c0 - w) / 2, gy + (p - 1) * Cell + (Cell - h) / 2, l);
    }
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    c.Font.Style = fsBold;
    c.Font.Color = clRed;
    const QString mode = PrToPr ? QStringLiteral("PROGR.") : QStringLiteral("NATAL");
    const int xMode = gx + 13 * c0 + c0 / 2;
    if (PrToPr) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
    }
    c.TextOut(xMode, basGrille, mode);
    c.Brush.Style = bsClear;
}

// The age sits at the wheel's centre, where the aspect lines cross: written after them, at the
// centre or beside it where they leave it clear.
void TFormTPDyn3::EcrireAgeAuCentre(TCanvas& c)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const QString age = VersQ(FormatFloat("0.00", Age) + " ans");
    const QString mesure = VersQ(FormatFloat("0.0", Age) + " ans");
    // Centred as the shorter form is, so that the text does not shift as the age gains a digit, or
    // beside the centre where the lines leave room; in a smaller size when they leave none for the
    // usual one.
    const bool image = &c == &Image1->Canvas();
    std::optional<QPoint> coin;
    for (const int taille : {16, 14, 12, 10}) {
        c.Font.Size = taille;
        // The search for free space reads the picture of Image1, so it has no meaning for a
        // substitute canvas: there the loop stops at size 16 and the text is centred below.
        if (!image) break;
        // The centre is shifted by half the difference in width so that the left edge stays put:
        // with 70 pixels for the age and 60 for the shorter form, the centre moves by 5 and the
        // text still starts 30 pixels left of cx.
        coin = CoinLibrePresDuCentreBiRoue(Image1->Picture(), Roue.cx + (c.TextWidth(age) - c.TextWidth(mesure)) / 2,
                                           Roue.cy, Roue.R0, QSize(c.TextWidth(age), c.TextHeight(mesure)));
        if (coin) break;
    }
    // Under the header's lines when the lines leave no room at all.
    if (!coin) {
        c.Font.Size = 16;
        coin = image ? QPoint(30, basEntete) : QPoint(Roue.cx - c.TextWidth(mesure) / 2, Roue.cy - c.TextHeight(mesure) / 2);
    }
    c.TextOut(coin->x(), coin->y(), age);
}

// Draws one aspect found by either mode: its line in the wheel, then its sign and minutes in the
// grid. a and b are longitudes in radians, colonne and ligne count from 1, and k counts from 0, so
// the colour and line tables take k + 1. mesure is not written; its width serves to centre the
// sign.
void TFormTPDyn3::EcrireAspect(TCanvas& c, double a, double b, int colonne, int ligne, int k, double ecart,
                               const QString& mesure)
{
    // A conjunction, index 0, gets its sign in the grid but no line, as its two ends would nearly
    // coincide.
    if (k >= 1)
        LigneAspectTPDyn3(c, PointRoue(Roue.cx, Roue.cy, Roue.R0, a + Roue.AngleDepart),
                    PointRoue(Roue.cx, Roue.cy, Roue.R0, b + Roue.AngleDepart), k + 1, HauteurEcran() < 800 ? 1 : 2);
    c.Font.Name = PoliceAspects;
    c.Font.Size = 9;
    c.Font.Style = 0;
    c.Font.Color = CouleurAspectEcran[k + 1];
    c.Brush.Style = bsClear;
    const int x = gx + (colonne - 1) * c0 + (c0 - c.TextWidth(mesure)) / 2;
    // Centred in the cell, then raised by a quarter of its height to leave room for the minutes
    // written underneath.
    const int y = gy + (ligne - 1) * Cell + (Cell - c.TextHeight(mesure)) / 2 - Arrondi(Cell / 4.0);
    c.TextOut(x, y, GlypheAspectTPDyn3(k));
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.TextOut(x, y + Arrondi(1.7 * c.TextHeight("0")), VersQ(MinutesAspect(ecart)));
}

// Natal points are the columns and progressed points the rows. Rows 7 to 10 stay empty, as the
// progressed list leaves those points out, though they still appear as natal columns. The gap is
// progressed minus natal.
void TFormTPDyn3::AspectsPrToNat()
{
    Nettoyer();
    TCanvas& c = Dessin();
    for (int i = 1; i <= 13; ++i)
        for (int j : {1, 2, 3, 4, 5, 6, 11, 12, 13}) {
            // The natal and directed Ascendant, MC or Node are the same point twice.
            if (i == j && i > 10) continue;
            double ecart = 0;
            const int k = AspectTPDyn3(Positions[j][1], Positions[i][6], Orbe, DernierAspect, ecart);
            if (k >= 0) EcrireAspect(c, Positions[i][6], Positions[j][1], i, j, k, ecart, QStringLiteral("A"));
        }
    // Comes last because it looks for a place that the aspect lines just drawn leave clear.
    EcrireAgeAuCentre(c);
}

void TFormTPDyn3::AspectsPrToPr()
{
    Nettoyer();
    TCanvas& c = Dessin();
    // Starting j above i takes each pair once and fills only the cells right of the diagonal: 12 +
    // 11 + 10 + 9 + 8 + 7, or 57 pairs. Pairs within points 7 to 13 are not compared.
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 13; ++j) {
            double ecart = 0;
            const int k = AspectTPDyn3(Positions[i][1], Positions[j][1], Orbe, DernierAspect, ecart);
            if (k >= 0) EcrireAspect(c, Positions[i][1], Positions[j][1], j, i, k, ecart, QStringLiteral("q"));
        }
    EcrireAgeAuCentre(c);
}

// Moves the age by the years of the tag, from 1 to 6. A progressed day stands for a year, so Jp
// minus the birth day is the age: 30.4 with tag 3 gives 35.4, cut to 35. Stepping therefore lands
// on whole years even from a fractional age.
void TFormTPDyn3::SpeedButton1Click(int tag)
{
    Pas([&] {
        static const int pas[7] = {0, 1, -1, 5, -5, 10, -10};
        const double A = Trunc(Jp + pas[tag] - JourJulien);
        // Left before anything is changed, so a step beyond the ephemeris keeps the present chart.
        if (!AgeDansEphemeride(A)) return;
        MomentPourAge(A);
        DateTextToJd();
    });
}

// Steps by calendar days from the date in the age panel, not from the chart's Jd, and hands the
// result to BitBtn3Click. Tags run from 7 to 12; the leading zeros of the table only fill the
// places of the year buttons.
void TFormTPDyn3::SpeedButton3Click(int tag)
{
    Pas([&] {
        static const int jours[13] = {0, 0, 0, 0, 0, 0, 0, 1, -1, 10, -10, 30, -30};
        PanelDateAge->show();
        PanelDateAge->raise();
        // BitBtn3Click reads the field of the checked choice, so the date must be selected.
        // setChecked does not emit idClicked, hence the explicit focus on the next line.
        RadioGroupProgressions->button(2)->setChecked(true);
        MaskEdit1->setFocus();
        int32_t jour, mois, an;
        if (!ControlerDateSaisie("Date", TFormEnterData::TexteMasque(MaskEdit1).toStdString(), jour, mois, an))
            return;
        const double D = JdMemeHeureTU(jour, mois, an, JourJulien);
        // Checked before the field is rewritten, so a refused step leaves the typed date as it
        // was.
        if (!ControlerJourEphemeride("Date", D + jours[tag])) return;
        TFormEnterData::DefinirTexteMasque(MaskEdit1, VersQ(JdVersDateBarres(D + jours[tag])));
        BitBtn3Click();
    });
}

// Goes to the last whole year of age reached today, whereas Button1Click takes today's date
// itself.
void TFormTPDyn3::BitBtn1Click()
{
    Pas([&] {
        const double D = DateHeureTexteVersJd(DateDuJourLocal().toString("dd.MM.yyyy").toStdString(), "00h00", 0);
        const double A = Trunc((D - JourJulien) / 365.2422);
        MomentPourAge(A);
        DateTextToJd();
        // The field receives the date matching the whole age, so the day buttons then step from
        // the chart shown rather than from today.
        TFormEnterData::DefinirTexteMasque(MaskEdit1, VersQ(JdVersDateBarres(A * AnneeTropiqueTPDyn3 + JourJulien)));
    });
}

void TFormTPDyn3::Button1Click()
{
    Pas([&] {
        TFormEnterData::DefinirTexteMasque(MaskEdit1, DateDuJourLocal().toString("dd/MM/yyyy"));
        RadioGroupProgressions->button(2)->setChecked(true);
        BitBtn3Click();
    });
}

// Applies the age panel, whichever of age, year or date is chosen; AgeDuPanneau reduces them to
// one age A, and a refusal leaves the chart alone.
void TFormTPDyn3::BitBtn3Click()
{
    Pas([&] {
        double A = 0;
        // The date typed is taken at noon UT, the time of day of every whole Julian day.
        if (!AgeDuPanneau(panneauAge, std::floor(JourJulien), A)) return;
        // The header names the method in force.
        TitreMethode = TitresMethode[Methode][1];
        Jd = A * AnneeTropiqueTPDyn3 + JourJulien;
        // The date is written back from the age obtained, so an entry by age or year also updates
        // the field from which the day buttons count.
        TFormEnterData::DefinirTexteMasque(MaskEdit1, VersQ(JdVersDateBarres(Jd)));
        DateAge = JdVersDate(Jd);
        MomentPourAge(A);
        // Only method 0 casts its houses from the progressed moment. The correction belongs
        // between setting that moment and using it in DateTextToJd.
        if (Methode == 0) CorrigerEquationDuTemps();
        DateTextToJd();
    });
}

// Changes the method at the age already shown: MomentPourAge is not called, and DateTextToJd
// recomputes from the moment in force.
void TFormTPDyn3::BitBtnOKMethodeClick()
{
    Pas([&] {
        Methode = RadioGroupMethode->checkedId();
        TitreMethode = TitresMethode[Methode][0];
        PanelMethode->hide();
        DateTextToJd();
    });
}

void TFormTPDyn3::BitBtnAnnulerMethodeClick()
{
    // The radio goes back to the method in force, otherwise an abandoned choice would be applied
    // by the next "Ok".
    RadioGroupMethode->button(Methode)->setChecked(true);
    PanelMethode->hide();
}

void TFormTPDyn3::BtnAspPrNatClick()
{
    PrToPr = false;
    AspectsDuMode();
}

void TFormTPDyn3::BtnPrToPrClick()
{
    PrToPr = true;
    AspectsDuMode();
}

void TFormTPDyn3::ComboBox1Change(int index)
{
    // Keeps the index within the seven orbs of the table; anything else, such as -1 for no entry,
    // leaves the orb as it is.
    if (index < 0 || index > 6) return;
    Orbe = OrbesTPDyn3[index];
    AspectsDuMode();
}

void TFormTPDyn3::Inclurelesaspectsmineurs1Click()
{
    // The limit is the last index included, so 13 adds indexes 9 to 13. The transit list depends
    // on it as well as the grid, so a redraw of the aspects alone would not be enough.
    DernierAspect = Inclurelesaspectsmineurs1->isChecked() ? 13 : 8;
    // Recomputed at the age shown, not at the one the age panel last held.
    DateTextToJd();
}

// Ctrl+C copies the wheel from the picture and ends there. Other keys go to the help and closing
// helper, then to Qt's own handling if it does not take them.
void TFormTPDyn3::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
        CopierCercle(Image1->Canvas(), Roue.cx, Roue.cy, Arrondi(1.4 * Roue.Ce));
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFormTPDyn3::BitBtnImprimerClick()
{
    // The dialog comes before the document object, so cancelling leaves without creating one.
    if (!Printer().ExecuterDialogue(this)) return;
    DocumentPortrait document;
    TCanvas& c = Printer().Canvas();
    const int W = Printer().PageWidth(), H = Printer().PageHeight();
    const int m = Arrondi(0.02 * W);
    const PageBiRoue page(c, m, m, W, H, m, m, 1.2, "m", 18, 6);
    const int X = page.X, Y = page.Y, r0 = page.r0, t = page.cell, px = page.gx, py = page.gy;

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.TextOut(px - t, py - t, QString::fromUtf8("T.P. (Extér.)"));
    c.TextOut(px - t + 17 * t + c.TextWidth("a"), py + Arrondi(16.5 * t + c.TextHeight("N") / 2.0),
              "Natales (Int.)   Orbe : " + QString::number(OrbeEnDegresPage(Orbe)) + QString::fromUtf8("°"));

    // Covers all 13 progressed points against all 13 natal ones, including rows 7 to 10 and the
    // same-point angle pairs that the screen grid omits. Columns are natal and rows progressed, as
    // on the screen, but no minutes are printed.
    for (int i = 1; i <= 13; ++i)
        for (int j = 1; j <= 13; ++j) {
            double ecart = 0;
            const int k = AspectTPDyn3(Positions[j][1], Positions[i][6], Orbe, DernierAspect, ecart);
            if (k < 0) continue;
            const TColor couleur = ImpressionCouleur ? CouleurAspectImpression[k + 1] : clBlack;
            // On paper only indexes 2 to 8 get a line; the conjunction, the 30° aspect and the
            // minor ones appear just as signs in the grid.
            if (k >= 2 && k <= 8) {
                TracerLigneAspectImprimee(c, PointRoue(X, Y, r0, Positions[i][6] + page.depart),
                                          PointRoue(X, Y, r0, Positions[j][1] + page.depart), k + 1, couleur, 5);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 9;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            const QString l = GlypheAspectTPDyn3(k);
            c.TextOut(px + (i - 1) * t + (t - c.TextWidth(l)) / 2, py + (j - 1) * t + (t - c.TextHeight(l)) / 2, l);
        }

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    // Measured at size 10 and still used after the change to size 6 below, so the banner sits two
    // header lines above the bottom margin.
    const int h = c.TextHeight("A");
    EnteteQuatreLignes(c, m + c.TextWidth("A"), m, VersQ(TitreTheme + " - T.P. à " + FormatFloat("0.0", Age) + " ans"));
    c.Font.Size = 6;
    const QString b = QString::fromUtf8(BanniereProduit);
    // The two extra letters cancel out, leaving the banner's right end about three letters "x"
    // inside the right margin whatever its length.
    c.TextOut(W - m - c.TextWidth("xx" + b + "xxx") + c.TextWidth("xx"), (H - m) - 2 * h, b);
}
