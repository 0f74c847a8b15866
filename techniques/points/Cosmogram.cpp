/*
 * Draws a harmonic dial with three rings of points (natal, solar arc, transit), a pointer, the
 * midpoint lines found on its axis and a table listing them. LireMoment turns the fields into
 * JourCosmo, CalculerPositions fills Positions and Cadran from it, then DessinerLignesMP paints
 * and RemplirArbre lists: Actualiser runs them in that order. Handlers that compute go through
 * ActionCosmo, which puts the controls back after a failure. The moment's chart replaces the
 * shared current record while the window lives, and closeEvent puts the natal one back. Printing
 * runs the same drawing routines on borrowed geometry.
 */
#include "techniques/points/Cosmogram.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/Preferences.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/TextesInterpretation.h"
#include "core/Varglob.h"
#include "data/ConsultAtlas.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/CanvasEncombrement.h"
#include "core/OutilsThemeRecherches.h"
#include "techniques/transits/Ephem_Rect.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Couleurs.h"
#include "platform/Image.h"
#include "techniques/ephemerides/QuickEphem.h"
#include "techniques/points/FenetresPoints.h"
#include "techniques/points/TriCFM.h"


namespace {

const char* const PageAideCosmo = "Cosmogramme.htm";
const char* const FichierCouronnes = "ColoredCrownsFile.def";
// Indexed like RayonsCadran: entry k colours the disc of radius RayonsCadran[k], so entry 0 is a
// filler. DessinerFondCadran uses the odd entries, and the ring tints sit at 5, 7 and 9.
const TColor CouleursCouronnesDefaut[10] = {0,          0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                            CouleurAnneauNatal, 0xFFFFFF, CouleurAnneauArcSol, 0xFFFFFF,
                                            CouleurAnneauTransits};
// A TColor holds red in its low byte and blue in its high one: 0x0000FF is red and 0xFF0000 is
// blue, the reverse of a web colour.
constexpr TColor RougeCosmo = 0x0000FF, BleuCosmo = 0xFF0000, VertCosmo = 0x00B500, ArgentCosmo = 0xC0C0C0,
                 GrisCosmo = 0x808080, PourpreCosmo = 0x800080;
// The table for a page printed without colours. It has the same shape as the coloured one, so that
// DessinerFondCadran just picks one pointer or the other.
const TColor CouronnesBlanches[10] = {0,        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                      0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
// Fractions of the radius R that MesurerCadran and DessinerPage derive from their own sizes. Odd
// entries are the circles bounding the bands; even ones are where text is centred: 2 for the
// scale's figures, 4, 6 and 8 for the glyphs of the three rings.
const double FacteursRayons[10] = {0, 0.5, 0.55, 0.6, 0.66, 0.7, 0.76, 0.8, 0.86, 0.9};
const char* const ItemsAnneaux[3] = {"Natal", "Arc sol", "Transit"};

// Orbe and OrbeSerre are positions in the two orb lists, not angles. Position i means (i + 1) * 5
// minutes in the first and (i + 1) * 0.1 minute in the second, so 5 and 19 stand for 30' and 2'.
struct THarmoniqueCosmo {
    const char* Texte;
    int H, Orbe, OrbeSerre;
};
// The rows fill ComboBoxHarmonic in this order and ComboBoxHarmonicChange indexes them by the
// list's position. A row added or removed must go with the bound of 6 tested there, and moving the
// H4 row would break the initial choice of position 1.
const THarmoniqueCosmo HarmoniquesCosmo[7] = {
    {"H1 360°", 1, 23, 39},  {"H4  90°", 4, 5, 19},  {"H6  60°", 6, 5, 19},      {"H8  45°", 8, 2, 9},
    {"H12  30°", 12, 2, 4}, {"H16  22°30'", 16, 0, 4}, {"H5  72° ", 5, 5, 19},
};

int ArrondiCosmo(double x) { return static_cast<int>(Round(x)); }
QString QCosmo(const std::string& s) { return QString::fromStdString(s); }
// Glyph codes go beyond 127. Where char is signed, code 194 is held as -62, and the cast gives 194
// back before the conversion.
QString LettreSymbole(char c) { return CarAnsi(static_cast<unsigned char>(c)); }

// Gives the colour as a style sheet rule in #rrggbb form. RemplirArbre compares the resulting
// string with the grid's present sheet, so the format has to stay the same from call to call.
QString StyleFond(TColor c) { return QStringLiteral("background-color: %1;").arg(CouleurVersQColor(c).name()); }

// A radio group: a titled box of exclusive buttons laid out in `colonnes` columns.
QButtonGroup* GroupeRadioCosmo(QWidget* parent, QLayout* dans, const QString& titre, const QStringList& items,
                          int colonnes, const QFont* police = nullptr)
{
    auto* boite = new QGroupBox(titre, parent);
    auto* grille = new QGridLayout(boite);
    grille->setContentsMargins(4, 2, 4, 2);
    grille->setSpacing(1);
    // The group belongs to its box and is deleted with it; callers keep a bare pointer. A
    // QButtonGroup is exclusive unless told otherwise.
    auto* groupe = new QButtonGroup(boite);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], boite);
        if (police) b->setFont(*police);
        // The button's id is its position in the list, which callers turn into ring or point
        // numbers by adding 1 or 2.
        groupe->addButton(b, i);
        // Filled row by row: with 4 columns, item 5 lands in row 1, column 1.
        grille->addWidget(b, i / colonnes, i % colonnes);
    }
    dans->addWidget(boite);
    return groupe;
}

// Ticks a button from code. setChecked does not emit idClicked, so the group's handlers do not run
// and the caller does its own redraw. An index with no button is ignored.
void CocherRadio(QButtonGroup* g, int index)
{
    if (QAbstractButton* b = g->button(index)) b->setChecked(true);
}

// The radius of a ring's inner circle.
int IndiceRayonInterieur(int anneau) { return anneau == AnneauNatal ? 3 : (anneau == AnneauArcSolaire ? 5 : 7); }

TColor CouleurAnneau(int anneau)
{
    return anneau == AnneauNatal ? CouleurAnneauNatal
                                 : (anneau == AnneauArcSolaire ? CouleurAnneauArcSol : CouleurAnneauTransits);
}

}  // namespace

std::string FuseauMachineCosmo()
{
    const double heures = -LireHorloge().Biais / 60.0;
    if (heures == std::trunc(heures)) return std::to_string(static_cast<int>(heures));
    return FormaterHeurePointMinutes(heures);
}

// Gives 0 when the zone cannot be read. LireMoment calls it only after the same text has been read
// successfully, so there the fallback is not reached. The longitude matters for a zone typed as
// local time.
double FuseauMomentCosmo(const std::string& fuseau, const std::string& longitude)
{
    double h = 0;
    return LireFuseauLieu(fuseau, longitude, h) ? h : 0;
}

// --- Creation ------------------------------------------------------------------------------------

TFormCosmo::TFormCosmo(QWidget* parent) : QWidget(parent, Qt::Window), RadixCosmo(SeparationGlyphes(6))
{
    PreparerFenetreAuPremierPlan(*this);
    // Placed after the preparation above so that, whatever flags it set, the window ends without
    // the stay-on-top one.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);

    // 1-3. Harmonic, orbs, natal cusps, pointer modes.
    Cadran.Harmonique = 4;
    // The natal cusps are copied before the first CalculerPositions, which makes the moment's
    // chart the current one. DessinerMaisons and the house numbers read this copy and so stay
    // natal.
    std::copy(std::begin(Cuspides), std::end(Cuspides), std::begin(CuspidesRadix));
    DivisionsCFM = true;
    SuiviMP = false;
    // Points 1 and 2 are the pair whose midpoint fills row 14 of Positions by default. Glyph 14 is
    // ':' for that pair and ';' for another one, as BtnSuivreMPClick sets it again.
    PointA = 1;
    PointB = 2;
    GlyphesCosmo[14] = ':';

    // 4. Geometry: the window fills the desktop, the dial is a square as high as the client area.
    const QRect ecran = ZoneBureau();
    PlacerDansBureau(this, QRect(ecran.left(), ecran.top() + 30, ecran.width(), ecran.height() - 30));
    // Builds the widgets from width() and height(), so it follows the placement and comes before
    // the first write to a field below.
    Disposer();

    // 5-6. Natal references.
    Initialisation = true;
    // The natal heading is kept in the window's own members: the printed page and the C/F/M sort
    // need it while the shared globals describe the transit chart.
    LigneDateNatale = LigneDateHeure;
    CoordonneesNatales = CoordonneesTexte;
    // Copy counts from 1: characters 7 to 10 of "14/07/1990" give 1990. Button1Click subtracts
    // this year from the typed one to get the age of a solar return.
    AnneeNaissance = static_cast<int>(TexteVersReel(Copy(FicheCourante.Date, 7, 4)));
    // CalculerPositions overwrites FicheCourante with the moment's data. This copy is what
    // closeEvent puts back, and it must be taken before the first calculation.
    FicheCosmoSauvee = FicheCourante;
    setWindowTitle(QCosmo(TitreTheme) + QStringLiteral(" - Cosmogramme"));
    PointChoisi = 1;
    AnneauChoisi = AnneauArcSolaire;
    AngleLibre = 0;
    // Column 6 of Positions holds the natal longitudes, here of the Sun (row 1) and below of the
    // Moon (row 2). The solar arc and both kinds of return are measured from these saved values.
    SoleilNatalCosmo = Positions[1][6];
    JourNatalCosmo = JourJulien;
    LuneNataleCosmo = Positions[2][6];

    // 7. Fields: now at the machine's zone, at the natal place.
    const QDateTime maintenant = MaintenantLocal();
    // Written in the layout of the input masks, because LireMoment and CalculerPositions pick day,
    // month, year, hour and minute by character position.
    MaskEditDate->setText(maintenant.toString(QStringLiteral("dd.MM.yyyy")));
    MaskEditHeure->setText(maintenant.toString(QStringLiteral("hh'h'mm")));
    EditFuseau->setText(QCosmo(FuseauMachineCosmo()));
    EditVille->setText(QCosmo(FicheCourante.Ville));
    EditLat->setText(QCosmo(FicheCourante.Lat));
    EditLong->setText(QCosmo(FicheCourante.Long));

    // 8. The age of the moment.
    if (LireMoment()) AgeAnnees = static_cast<int>(Trunc((JourCosmo - JourNatalCosmo) / AnneeTropicaleCosmo));
    // The age above counts completed years: 30.9 elapsed years give 30, where Actualiser rounds to
    // the nearest and shows 31. When the moment is refused, AgeAnnees keeps the value it had.
    FixerCurseurAge(AgeAnnees);
    Initialisation = false;

    // 9. Colour mode.
    std::vector<std::string> lignes;
    if (!LireFichierReglages(FichierCouronnes, lignes)) {
        // The window gives up before showing itself. The current record has not been replaced yet,
        // so restitue is set to keep closeEvent from restoring and computing a chart for nothing;
        // deletion waits for the event loop because the constructor is still running.
        restitue = true;
        deleteLater();
        return;
    }
    // Colours are on only when the first line reads as 1 and has nothing but digits and signs: "1"
    // turns them on, while "0", "1.5" and an empty file turn them off.
    ColorerCouronnes = !lignes.empty() && static_cast<int>(TexteVersReel(Trim(lignes[0]))) == 1 &&
                       Trim(lignes[0]).find_first_not_of("0123456789+-") == std::string::npos;
    CocherRadio(RadioGroupCouleurs, ColorerCouronnes ? 0 : 1);
    for (int k = 1; k <= 9; ++k) CouleursCouronnes[k] = ColorerCouronnes ? CouleursCouronnesDefaut[k] : 0xFFFFFF;

    // 10. First picture.
    if (TRadixSelonReglages radix = RadixCosmo; CalculerPositions(radix)) {
        DessinerLignesMP();
        RemplirArbre();
        // Reached once the dial and the table are done, so an exception in either leaves the
        // former settings in RadixCosmo.
        RadixCosmo = radix;
    }
    BtnArbre->SetColor(CouleurAnneauArcSol);
    // The first snapshot. ActionCosmo restores from AffichageMontre, so one has to exist before
    // the user can start an action that fails.
    AffichageMontre = LireAffichage();
    show();
}

TFormCosmo::~TFormCosmo()
{
}

// The dial's picture between the two panels, and its rings' radii.
void TFormCosmo::PlacerCadran(int cote, int largeurPanneau)
{
    Image1 = new TImage(this);
    MesurerCadran(cote, largeurPanneau);
    // Without tracking, moves would be reported only with a button held. Image1MouseMove stores
    // the radius and angle that Image1Click reads afterwards, as the click itself passes no
    // coordinates.
    Image1->setMouseTracking(true);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    // A click chooses the pointer's point and ring, then draws and lists from them: a failure
    // halfway leaves the choice, the picture and the tree as the click found them.
    Image1->OnClick = [this] {
        ActionCosmo([&] { ActionEntiere(this, [&] { Image1Click(); }, PointChoisi, AnneauChoisi, AngleLibre, LignesArbre); });
    };
}

// Derives the centre and radii from the square's side, at creation and on each change of size. For
// a side of 800: centre (400, 390), R = 380, outer circle 342, progressed Moon at 352 and copied
// circle 369. The centre is 10 pixels high of the middle; the outer circle ends at 732, above the
// age panel that starts at 764.
void TFormCosmo::MesurerCadran(int cote, int largeurPanneau)
{
    Image1->setGeometry(largeurPanneau, 0, cote, cote);
    Image1->SetSize(cote, cote);
    CentreCadranX = cote / 2;
    CentreCadranY = cote / 2 - 10;
    const int R = ArrondiCosmo(cote * 0.475);
    for (int k = 1; k <= 9; ++k) RayonsCadran[k] = ArrondiCosmo(R * FacteursRayons[k]);
    RayonCopieCosmo = ArrondiCosmo(RayonsCadran[9] * 1.08);
    RayonLuneProgressee = ArrondiCosmo(RayonsCadran[9] * 1.03);
}

// The age panel at the foot of the dial.
void TFormCosmo::ConstruirePanneauAge(int cote, int largeurPanneau)
{
    PanelAge = new QWidget(this);
    PanelAge->setGeometry(largeurPanneau, cote - 36, cote, 36);
    auto* la = new QHBoxLayout(PanelAge);
    la->setContentsMargins(2, 0, 2, 0);
    la->addWidget(new QLabel(QStringLiteral("Age"), PanelAge));
    TrackBarAge = new QSlider(Qt::Horizontal, PanelAge);
    // One step is one year of age. FixerCurseurAge relies on the slider holding larger or negative
    // ages within these limits.
    TrackBarAge->setRange(0, 120);
    TrackBarAge->setPageStep(10);
    TrackBarAge->setTickPosition(QSlider::TicksAbove);
    TrackBarAge->setTickInterval(10);
    TrackBarAge->setMinimumWidth(static_cast<int>(cote * 0.9) - 100);
    la->addWidget(TrackBarAge, 1);
    Label22 = new QLabel(QStringLiteral("Ans"), PanelAge);
    Label22->setMinimumWidth(50);
    la->addWidget(Label22);
    // Connected after the range is set, so the set-up does not start a calculation. valueChanged
    // also fires when code moves the slider, which is why TrackBarAgeChange tests Initialisation.
    QObject::connect(TrackBarAge, &QSlider::valueChanged, this, [this](int v) { ActionCosmo([&] { TrackBarAgeChange(v); }); });
}

// The harmonic, the orb and the tight orb.
void TFormCosmo::ConstruireHarmoniqueEtOrbes(QVBoxLayout* g)
{
    auto* ligneH = new QHBoxLayout;
    ComboBoxHarmonic = new QComboBox(PanelFigure);
    for (const THarmoniqueCosmo& h : HarmoniquesCosmo) ComboBoxHarmonic->addItem(QString::fromUtf8(h.Texte));
    ligneH->addWidget(ComboBoxHarmonic);
    ligneH->addWidget(new QLabel(QStringLiteral("Orbe"), PanelFigure));
    ComboBoxOrbe = new QComboBox(PanelFigure);
    for (int i = 0; i < 24; ++i) {
        // Position i stands for (i + 1) * 5 minutes: 5 gives 0°30', 11 gives 1° and the last, 23,
        // gives 2°. The drawing and the table rebuild the orb from the position with the same
        // formula, so the step must change in all of them together.
        const int minutes = (i + 1) * 5;
        ComboBoxOrbe->addItem(minutes % 60 == 0 ? QStringLiteral("%1°").arg(minutes / 60)
                                                : QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar('0')));
    }
    ligneH->addWidget(ComboBoxOrbe);
    ligneH->addWidget(new QLabel(QString::fromUtf8("Serré"), PanelFigure));
    ComboBoxOrbeSerre = new QComboBox(PanelFigure);
    for (int i = 0; i < 40; ++i) {
        // Position i stands for (i + 1) tenths of a minute: 4 reads "0,5'", 19 reads "2'" and 39
        // reads "4'".
        const int dixiemes = i + 1;
        ComboBoxOrbeSerre->addItem(dixiemes % 10 == 0 ? QStringLiteral("%1'").arg(dixiemes / 10)
                                                      : QStringLiteral("%1,%2'").arg(dixiemes / 10).arg(dixiemes % 10));
    }
    ComboBoxOrbeSerre->addItem(QString());
    ComboBoxOrbeSerre->addItem(QString());
    ligneH->addWidget(ComboBoxOrbeSerre);
    g->addLayout(ligneH);
    // Position 1 is the H4 row and must agree with the harmonic of 4 the constructor gives Cadran.
    // The orbs start at 30' and 4'; picking a harmonic later replaces both with its own row's
    // values.
    ComboBoxHarmonic->setCurrentIndex(1);
    ComboBoxOrbe->setCurrentIndex(5);
    ComboBoxOrbeSerre->setCurrentIndex(39);
    // `activated` answers the user's choice and not setCurrentIndex. That lets
    // ComboBoxHarmonicChange and RemettreAffichage set the lists without starting further
    // calculations.
    QObject::connect(ComboBoxHarmonic, &QComboBox::activated, this, [this](int i) { ActionCosmo([&] { ComboBoxHarmonicChange(i); }); });
    QObject::connect(ComboBoxOrbe, &QComboBox::activated, this, [this] { ActionCosmo([&] { Actualiser(); }); });
    QObject::connect(ComboBoxOrbeSerre, &QComboBox::activated, this, [this] { ActionCosmo([&] { Actualiser(); }); });
}

// The rings searched from and to, and the followed midpoint A/B.
void TFormCosmo::ConstruireAnneauxEtMiPoint(QVBoxLayout* g, int largeurPanneau, const QFont& symboles)
{
    const QStringList anneaux = {"Natal", "Arc sol", "Transit"};
    RadioGroupFrom = GroupeRadioCosmo(PanelFigure, g, QStringLiteral("       De  :     "), anneaux, 3);
    RadioGroupVers = GroupeRadioCosmo(PanelFigure, g, QStringLiteral("     Vers  :   "), anneaux, 3);
    // Ids run from 0 and ring numbers from 1: the window opens searching from the solar arc (id 1,
    // ring 2) to the natal ring (id 0, ring 1).
    CocherRadio(RadioGroupFrom, 1);
    CocherRadio(RadioGroupVers, 0);
    // Another target ring needs no new positions: the three rings are already in Cadran, so
    // drawing and listing are enough.
    QObject::connect(RadioGroupVers, &QButtonGroup::idClicked, this, [this] { ActionCosmo([&] {
        DessinerLignesMP();
        RemplirArbre();
    }); });

    g->addWidget(new QLabel(QStringLiteral("          A        /        B "), PanelFigure));
    QStringList lettresA, lettresB;
    // A offers points 1 to 12 and B points 2 to 13, so the same id means different points: id 0 is
    // point 1 in A and point 2 in B. BtnSuivreMPClick adds 1 and 2 accordingly.
    for (int p = 1; p <= 12; ++p) lettresA << LettreSymbole(static_cast<char>('A' + p - 1));
    for (int p = 2; p <= 13; ++p) lettresB << LettreSymbole(static_cast<char>('A' + p - 1));
    auto* ligneAB = new QHBoxLayout;
    // Four letters a row when the panel has room for them, three on a laptop's screen.
    const int colonnesAB = largeurPanneau >= 420 ? 4 : 3;
    RadioGroupA = GroupeRadioCosmo(PanelFigure, ligneAB, QString(), lettresA, colonnesAB, &symboles);
    RadioGroupB = GroupeRadioCosmo(PanelFigure, ligneAB, QString(), lettresB, colonnesAB, &symboles);
    g->addLayout(ligneAB);
    // Both first buttons: points 1 and 2, the pair the constructor put in PointA and PointB.
    CocherRadio(RadioGroupA, 0);
    CocherRadio(RadioGroupB, 0);
    auto* ligneSuivi = new QHBoxLayout;
    LabelA = new QLabel(LettreSymbole('A'), PanelFigure);
    LabelB = new QLabel(LettreSymbole('B'), PanelFigure);
    LabelA->setFont(symboles);
    LabelB->setFont(symboles);
    BtnSuivreMP = new TBtnClr(QStringLiteral("Suivre MP"), PanelFigure);
    BtnSuivreMP->SetColor(0x5DCF67);
    ligneSuivi->addWidget(LabelA);
    ligneSuivi->addWidget(new QLabel(QStringLiteral("/"), PanelFigure));
    ligneSuivi->addWidget(LabelB);
    ligneSuivi->addWidget(BtnSuivreMP, 1);
    g->addLayout(ligneSuivi);
    // The labels follow the choice at once, but the pair itself changes only when BtnSuivreMP is
    // pressed.
    QObject::connect(RadioGroupA, &QButtonGroup::idClicked, this,
                     [this](int i) { LabelA->setText(LettreSymbole(static_cast<char>('A' + i))); });
    QObject::connect(RadioGroupB, &QButtonGroup::idClicked, this,
                     [this](int i) { LabelB->setText(LettreSymbole(static_cast<char>('B' + i))); });
    QObject::connect(BtnSuivreMP, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnSuivreMPClick(); }); });
}

// The progressed Moon, the isotraps, the colours and the cardinal, fixed and mutable thirds.
void TFormCosmo::ConstruireOutilsFigure(QVBoxLayout* g)
{
    auto* ligneOutils = new QHBoxLayout;
    BtnLuneProgressee = new QPushButton(QString::fromUtf8("Lune progressée"), PanelFigure);
    BtnIsoTrap = new QPushButton(QStringLiteral("IsoTrap"), PanelFigure);
    BtnIsoTrap->setToolTip(QStringLiteral("IsoTrap"));
    ligneOutils->addWidget(BtnLuneProgressee);
    ligneOutils->addWidget(BtnIsoTrap);
    g->addLayout(ligneOutils);
    QObject::connect(BtnLuneProgressee, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnLuneProgresseeClick(); }); });
    QObject::connect(BtnIsoTrap, &QPushButton::clicked, this, [this] { ActionCosmo([&] { DessinerIsoTrap(); }); });
    // Stays hidden until DessinerIsoTrap has filled it.
    GridIsoTrap = new QTableWidget(0, 3, PanelFigure);
    GridIsoTrap->setHorizontalHeaderLabels({"MP1", "Isotrap", "MP2"});
    GridIsoTrap->setFont(QFont(QString::fromStdString(NomPoliceSymboles), 9));
    GridIsoTrap->verticalHeader()->hide();
    GridIsoTrap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridIsoTrap->setMaximumHeight(110);
    GridIsoTrap->hide();
    g->addWidget(GridIsoTrap);

    RadioGroupCouleurs = GroupeRadioCosmo(PanelFigure, g, QStringLiteral("   Colorer :    "),
                                     {QStringLiteral("Couronnes"), QString::fromUtf8("Planètes")}, 2);
    QObject::connect(RadioGroupCouleurs, &QButtonGroup::idClicked, this, [this](int i) { ActionCosmo([&] { RadioGroupCouleursClick(i); }); });
    auto* ligneDiv = new QHBoxLayout;
    BtnClrDivisionsCFM = new QPushButton(QStringLiteral("Divisions C/F/M"), PanelFigure);
    BtnTriCFM = new QPushButton(QStringLiteral("Tri  C/F/M"), PanelFigure);
    ligneDiv->addWidget(BtnClrDivisionsCFM);
    ligneDiv->addWidget(BtnTriCFM);
    g->addLayout(ligneDiv);
    QObject::connect(BtnClrDivisionsCFM, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnClrDivisionsCFMClick(); }); });
    QObject::connect(BtnTriCFM, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnTriCFMClick(); }); });
}

// The later events: eclipses, lunations and returns, and their list.
void TFormCosmo::ConstruireEvenements(QVBoxLayout* g)
{
    auto* ligneEvenements = new QHBoxLayout;
    BtnEclipses = new QPushButton(QStringLiteral("Eclipses"), PanelFigure);
    BtnLunaisons = new QPushButton(QStringLiteral("Lunaisons"), PanelFigure);
    BtnClr1 = new QPushButton(QStringLiteral("RS RL"), PanelFigure);
    for (QPushButton* b : {BtnEclipses, BtnLunaisons, BtnClr1}) ligneEvenements->addWidget(b);
    g->addLayout(ligneEvenements);
    QObject::connect(BtnEclipses, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnEclipsesClick(); }); });
    QObject::connect(BtnLunaisons, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnLunaisonsClick(); }); });
    QObject::connect(BtnClr1, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnClr1Click(); }); });

    // A small form inside the panel, hidden until BtnClr1Click shows it. Its visibility also
    // decides whether leaving the date field checks the date, in eventFilter.
    PanelRSRL = new QWidget(PanelFigure);
    auto* rsrl = new QVBoxLayout(PanelRSRL);
    rsrl->setContentsMargins(0, 0, 0, 0);
    rsrl->setSpacing(2);
    auto* ligneDepuis = new QHBoxLayout;
    ligneDepuis->addWidget(new QLabel(QStringLiteral("Depuis"), PanelRSRL));
    MaskEditDateStart = new QLineEdit(PanelRSRL);
    // In a Qt mask 9 is a required digit and 0 an optional one, so day and month must be complete
    // while the year may be shorter. The '_' fills the empty places.
    MaskEditDateStart->setInputMask(QStringLiteral("99/99/0000;_"));
    MaskEditDateStart->setMaximumWidth(100);
    MaskEditDateStart->setText(DateDuJourLocal().toString(QStringLiteral("dd/MM/yyyy")));
    ligneDepuis->addWidget(MaskEditDateStart);
    ligneDepuis->addStretch(1);
    rsrl->addLayout(ligneDepuis);
    RadioGroupRSouRL = GroupeRadioCosmo(PanelRSRL, rsrl, QString(),
                                   {QString::fromUtf8("Rév solaire"), QString::fromUtf8("Rév lunaire")}, 2);
    // Id 0 is the solar return and id 1 the lunar one; Button1Click tests for id 1.
    CocherRadio(RadioGroupRSouRL, 0);
    auto* ligneOk = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Ok"), PanelRSRL);
    BtnExit = new QPushButton(QStringLiteral("Annuler"), PanelRSRL);
    ligneOk->addWidget(Button1);
    ligneOk->addWidget(BtnExit);
    rsrl->addLayout(ligneOk);
    g->addWidget(PanelRSRL);
    PanelRSRL->hide();
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { ActionCosmo([&] { Button1Click(); }); });
    QObject::connect(BtnExit, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnExitClick(); }); });
    GridEclipses = new QTableWidget(0, 6, PanelFigure);
    GridEclipses->setHorizontalHeaderLabels({"Ph.", "A", "B", "Date (TU)", "", ""});
    GridEclipses->verticalHeader()->hide();
    GridEclipses->verticalHeader()->setDefaultSectionSize(20);
    GridEclipses->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEclipses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    {
        // The date column fits its text in this font, whatever the width of "A".
        const QFontMetrics fm(GridEclipses->font());
        GridEclipses->setColumnWidth(0, 3 * fm.horizontalAdvance('A') + 6);
        GridEclipses->setColumnWidth(3, std::max(13 * fm.horizontalAdvance('A') - 1, fm.horizontalAdvance("00.00.0000 - 00h00")) + 12);
        // The hidden columns carry data: GridEclipsesDblClick takes the longitude in degrees from
        // column 4 and the instant from column 5. Removing or reordering them breaks the jump to
        // an event.
        for (int c : {1, 2, 4, 5}) GridEclipses->setColumnHidden(c, true);
    }
    QObject::connect(GridEclipses, &QTableWidget::cellDoubleClicked, this, [this] { ActionCosmo([&] { GridEclipsesDblClick(); }); });
    g->addWidget(GridEclipses, 1);
}

// The left panel: harmonic, orbs, rings, followed midpoint, colours and the later events.
void TFormCosmo::ConstruirePanneauFigure(int largeurPanneau, int hauteurClient, const QFont& symboles)
{
    PanelFigure = new QWidget(this);
    PanelFigure->setGeometry(0, 0, largeurPanneau, hauteurClient);
    auto* g = new QVBoxLayout(PanelFigure);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    // The four builders add to the same column layout, so the order of the calls is the order on
    // the screen. They create children of PanelFigure, which therefore has to exist first.
    ConstruireHarmoniqueEtOrbes(g);
    ConstruireAnneauxEtMiPoint(g, largeurPanneau, symboles);
    ConstruireOutilsFigure(g);
    ConstruireEvenements(g);
}

// The moment and the place: date, hour, zone, town and coordinates, and the atlas.
void TFormCosmo::ConstruireChampsMoment(QVBoxLayout* d)
{
    auto* champs = new QGridLayout;
    // The lambda takes the member pointer by reference: it creates the edit, stores it in the
    // member and lays it out beside its label. Lines that use the member must follow its call.
    auto champ = [&](int ligne, const char* libelle, QLineEdit*& e, int largeur) {
        champs->addWidget(new QLabel(QString::fromUtf8(libelle), Panel1), ligne, 0);
        e = new QLineEdit(Panel1);
        e->setMaximumWidth(largeur);
        champs->addWidget(e, ligne, 1);
    };
    champ(0, "Date", MaskEditDate, 100);
    // Day, month and year sit at characters 1, 4 and 7, the places where Copy fetches them later.
    MaskEditDate->setInputMask(QStringLiteral("99.99.0000;_"));
    champ(1, "Heure", MaskEditHeure, 70);
    // The backslash makes h a literal letter; in a Qt mask a bare h would ask for a hexadecimal
    // digit. Hours are then at character 1 and minutes at character 4.
    MaskEditHeure->setInputMask(QStringLiteral("90\\h00;_"));
    champ(2, "Fuseau", EditFuseau, 70);
    auto* hms = new QLabel(QStringLiteral("HH.MM.SS"), Panel1);
    hms->setToolTip(QString::fromUtf8(
        "Le cas échéant, entrez la valeur en heures.minutes.sec ou un L s'il s'agit de l'heure locale"));
    champs->addWidget(hms, 2, 2);
    champ(3, "Ville", EditVille, 180);
    // Town and country cannot be typed: they arrive with their coordinates from the atlas through
    // RemettreLieu, so a name is not changed alone by hand.
    EditVille->setReadOnly(true);
    champ(4, "Pays", EditPays, 180);
    EditPays->setReadOnly(true);
    champ(5, "Longitude", EditLong, 70);
    EditLong->setToolTip(QStringLiteral("Placer un - devant pour les longitudes OUEST (ex: -102.23)"));
    champ(6, "Latitude", EditLat, 70);
    EditLat->setToolTip(QStringLiteral("Placer un - devant pour les latitudes SUD (ex: -35.52)"));
    champs->addWidget(new QLabel(QStringLiteral("Atlas "), Panel1), 5, 2);
    BtnOuvrirAtlasLocal = new QPushButton(QStringLiteral("..."), Panel1);
    BtnOuvrirAtlasLocal->setToolTip(QString::fromUtf8("Accès aux bases de données géographiques locales"));
    champs->addWidget(BtnOuvrirAtlasLocal, 6, 2);
    QObject::connect(BtnOuvrirAtlasLocal, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnOuvrirAtlasLocalClick(); }); });
    d->addLayout(champs);
}

// Refresh, now, and the steps back and forth by an hour, a day, a month, a year.
void TFormCosmo::ConstruireBoutonsPas(QVBoxLayout* d)
{
    auto* ligneBoutons = new QHBoxLayout;
    BtnActualiser = new QPushButton(QStringLiteral("Actualiser"), Panel1);
    BtnClrNow = new TBtnClr(QStringLiteral("Now"), Panel1);
    ligneBoutons->addWidget(BtnActualiser);
    ligneBoutons->addWidget(BtnClrNow);
    d->addLayout(ligneBoutons);
    QObject::connect(BtnActualiser, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnActualiserClick(); }); });
    QObject::connect(BtnClrNow, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnClrNowClick(); }); });

    auto* pas = new QGroupBox(QStringLiteral("           Recul/Avance       "), Panel1);
    auto* gp = new QGridLayout(pas);
    gp->setContentsMargins(4, 2, 4, 2);
    gp->setSpacing(2);
    // Holds the addresses of the member pointers, so that one loop can create the eight buttons
    // and store each in its own member. The tags are the step codes that BtnPlus1Click decodes: 7
    // is one hour forward, 8 one hour back.
    struct TPas {
        QPushButton** Plus;
        QPushButton** Moins;
        int TagPlus, TagMoins;
        const char* Libelle;
    } lignesPas[4] = {{&SpeedButton1, &SpeedButton2, 7, 8, "1 h"},
                      {&SpeedButton3, &SpeedButton4, 1, 2, "1 j"},
                      {&SpeedButton5, &SpeedButton6, 13, 12, "1 mois"},
                      {&BtnPlus1An, &BtnMois1An, 11, 10, "1 an"}};
    for (int i = 0; i < 4; ++i) {
        *lignesPas[i].Moins = new QPushButton(QStringLiteral("-"), pas);
        *lignesPas[i].Plus = new QPushButton(QStringLiteral("+"), pas);
        gp->addWidget(*lignesPas[i].Moins, i, 0);
        gp->addWidget(new QLabel(QString::fromUtf8(lignesPas[i].Libelle), pas), i, 1, Qt::AlignCenter);
        gp->addWidget(*lignesPas[i].Plus, i, 2);
        MarquerPasDeTemps(*lignesPas[i].Moins);
        MarquerPasDeTemps(*lignesPas[i].Plus);
        // Copied to locals and captured by value: lignesPas is gone when a button is clicked.
        const int tp = lignesPas[i].TagPlus, tm = lignesPas[i].TagMoins;
        QObject::connect(*lignesPas[i].Plus, &QPushButton::clicked, this, [this, tp] { ActionCosmo([&] { BtnPlus1Click(tp); }); });
        QObject::connect(*lignesPas[i].Moins, &QPushButton::clicked, this, [this, tm] { ActionCosmo([&] { BtnPlus1Click(tm); }); });
    }
    d->addWidget(pas);
}

// The solar arc, printing, the pointer's positions and the midpoint tree.
void TFormCosmo::ConstruireArcEtArbre(QVBoxLayout* d, const QFont& symboles)
{
    auto* ligneArc = new QHBoxLayout;
    ligneArc->addWidget(new QLabel(QStringLiteral("Arc solaire :"), Panel1));
    // Shows the arc CalculerPositions computed. It is an output, yet part of the saved display, so
    // a failed action puts the former arc back here.
    Edit2 = new QLineEdit(Panel1);
    Edit2->setReadOnly(true);
    ligneArc->addWidget(Edit2);
    BtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BtnImprimer->setToolTip(QStringLiteral("Imprimer"));
    ligneArc->addWidget(BtnImprimer);
    QObject::connect(BtnImprimer, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnImprimerClick(); }); });
    d->addLayout(ligneArc);

    auto* lignePos = new QHBoxLayout;
    EditPosEcl = new QLineEdit(Panel1);
    EditPosEcl->setFont(symboles);
    EditPosEcl->setReadOnly(true);
    EditPosHarm = new QLineEdit(Panel1);
    EditPosHarm->setReadOnly(true);
    lignePos->addWidget(EditPosEcl);
    lignePos->addWidget(EditPosHarm);
    d->addLayout(lignePos);

    BtnArbre = new TBtnClr(QString(), Panel1);
    BtnArbre->setFont(symboles);
    LabelFromTo = new QLabel(Panel1);
    // Hidden storage: RemplirArbre writes the number of the pointer's point into it and
    // GridArbreDblClick reads it back to build the text keys. It is 0 when the pointer is free.
    LabelSommet = new QLabel(Panel1);
    LabelSommet->hide();
    auto* ligneArbre = new QHBoxLayout;
    ligneArbre->addWidget(BtnArbre);
    ligneArbre->addWidget(LabelFromTo);
    d->addLayout(ligneArbre);
    // Columns 0 to 2 show a letter, the gap and the other letter. Columns 3 to 5 are hidden and
    // hold the key and the numbers of the two points.
    GridArbre = new QTableWidget(0, 6, Panel1);
    GridArbre->horizontalHeader()->hide();
    GridArbre->verticalHeader()->hide();
    GridArbre->verticalHeader()->setDefaultSectionSize(20);
    GridArbre->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridArbre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 9));
    const int a = fm.horizontalAdvance('A');
    GridArbre->setColumnWidth(0, 3 * a + 6);
    GridArbre->setColumnWidth(1, 6 * a + 6);
    GridArbre->setColumnWidth(2, 3 * a + 6);
    for (int c = 3; c <= 5; ++c) GridArbre->setColumnHidden(c, true);
    d->addWidget(GridArbre, 1);
    QObject::connect(GridArbre, &QTableWidget::cellDoubleClicked, this, [this] { ActionCosmo([&] { GridArbreDblClick(); }); });
}

// The right panel: the moment, the solar arc, the pointer and the tree.
void TFormCosmo::ConstruirePanneauMoment(int cote, int largeurPanneau, int hauteurClient, const QFont& symboles)
{
    Panel1 = new QWidget(this);
    // Takes what the left panel and the dial leave. The two panels differ by a pixel at most, when
    // the remaining width is odd.
    Panel1->setGeometry(largeurPanneau + cote, 0, width() - largeurPanneau - cote, hauteurClient);
    auto* d = new QVBoxLayout(Panel1);
    d->setContentsMargins(4, 4, 4, 4);
    d->setSpacing(3);
    ConstruireChampsMoment(d);
    ConstruireBoutonsPas(d);
    ConstruireArcEtArbre(d, symboles);
}

// The panel of the midpoints' principle, over the dial when asked for.
void TFormCosmo::ConstruirePanneauTexte(int largeurPanneau, int hauteurClient)
{
    PanelTexte = new QWidget(this);
    // Filled with its own background, as the panel lies over the dial, which would otherwise show
    // through.
    PanelTexte->setAutoFillBackground(true);
    PanelTexte->setGeometry(largeurPanneau, 0, static_cast<int>(width() * 0.6), static_cast<int>(hauteurClient * 0.98));
    auto* t = new QVBoxLayout(PanelTexte);
    t->setContentsMargins(4, 4, 4, 4);
    auto* titreTexte = new QHBoxLayout;
    titreTexte->addWidget(new QLabel(QString::fromUtf8("Principe de base du mi-point"), PanelTexte), 1);
    BtnFermerTexte = new QPushButton(QStringLiteral("X"), PanelTexte);
    BtnFermerTexte->setToolTip(QStringLiteral("Fermer"));
    titreTexte->addWidget(BtnFermerTexte);
    t->addLayout(titreTexte);
    Memo1 = new QPlainTextEdit(PanelTexte);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->addWidget(Memo1, 1);
    QObject::connect(BtnFermerTexte, &QPushButton::clicked, this, [this] { ActionCosmo([&] { BtnFermerTexteClick(); }); });
    PanelTexte->hide();
}

// Builds everything once from the window's size; later sizes only move the widgets, in
// PlacerALaTailleCosmo, which repeats these formulas and has to change with them. The dial's side
// is the smaller of the height and the width less both margins. With a width of 1600, a height of
// 870 and margins of 300, the side is min(870, 1000) = 870 and each panel gets 365.
void TFormCosmo::Disposer()
{
    const int hauteurClient = std::max(400, height());
    const int cote = std::min(hauteurClient, width() - 2 * MargePanneauxCosmo);
    const int largeurPanneau = (width() - cote) / 2;
    const QFont symboles(QString::fromStdString(NomPoliceSymboles), 11);

    PlacerCadran(cote, largeurPanneau);
    ConstruirePanneauAge(cote, largeurPanneau);
    ConstruirePanneauFigure(largeurPanneau, hauteurClient, symboles);
    ConstruirePanneauMoment(cote, largeurPanneau, hauteurClient, symboles);
    ConstruirePanneauTexte(largeurPanneau, hauteurClient);
    // Installed once all the widgets are built, on the grids' inner widgets too. A widget created
    // after this loop would not pass its keys and focus changes through eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Made smaller by the user, the window keeps both panels whole beside a dial of some room;
    // the dial between them is drawn again at each new size.
    const QSize panneaux = PanelFigure->minimumSizeHint().expandedTo(Panel1->minimumSizeHint());
    // The margin only grows, to the width the larger panel needs. The minimum size set next is
    // capped by the present size, so a small desktop does not force the window larger than it is.
    MargePanneauxCosmo = std::max(MargePanneauxCosmo, panneaux.width());
    setMinimumSize(QSize(2 * MargePanneauxCosmo + CoteMinimalCosmo, std::max(400, panneaux.height())).boundedTo(size()));
    PlacerALaTaille(*this, [this] { PlacerALaTailleCosmo(); });
}

// Applies Disposer's geometry to the existing widgets. Only a change of the dial's side costs a
// redraw; otherwise the panels just move.
void TFormCosmo::PlacerALaTailleCosmo()
{
    const int hauteurClient = std::max(400, height());
    // The extra floor of 1 keeps the picture's side positive if the window is narrower than its
    // two margins.
    const int cote = std::max(1, std::min(hauteurClient, width() - 2 * MargePanneauxCosmo));
    const int largeurPanneau = (width() - cote) / 2;
    // Tested before MesurerCadran, which gives Image1 its new size and would make the comparison
    // always equal.
    const bool redessiner = Image1->size() != QSize(cote, cote);
    MesurerCadran(cote, largeurPanneau);
    PanelAge->setGeometry(largeurPanneau, cote - 36, cote, 36);
    TrackBarAge->setMinimumWidth(static_cast<int>(cote * 0.9) - 100);
    PanelFigure->setGeometry(0, 0, largeurPanneau, hauteurClient);
    Panel1->setGeometry(largeurPanneau + cote, 0, width() - largeurPanneau - cote, hauteurClient);
    PanelTexte->setGeometry(largeurPanneau, 0, static_cast<int>(width() * 0.6), static_cast<int>(hauteurClient * 0.98));
    // The dial of what the last action computed, at its new size: the library is asked nothing.
    if (!redessiner) return;
    // What the last action drew over the dial (a mark, the isotrapezes) goes over it again.
    const std::function<void(TCanvas&)> surimpression = SurimpressionCadran;
    // DessinerLignesMP clears SurimpressionCadran, hence the copy taken above. The saved function
    // reads the centre and radii from the members when it runs, so it falls in the right place on
    // the new dial.
    DessinerLignesMP();
    if (!surimpression) return;
    SurimpressionCadran = surimpression;
    SurimpressionCadran(Image1->Canvas());
    Image1->update();
}

// --- The moment ------------------------------------------------------------------------------------

int TFormCosmo::AnneauDe() const { return std::max(0, RadioGroupFrom->checkedId()) + 1; }
// A group with nothing ticked gives -1, which max turns into 0, so the result is ring 1, natal.
// The ids 0, 1 and 2 become rings 1, 2 and 3, as AnneauDe does too.
int TFormCosmo::AnneauVers() const { return std::max(0, RadioGroupVers->checkedId()) + 1; }

// Checks date, hour, zone and coordinates in that order and stops at the first refusal; date, hour
// and zone also get the focus back. JourCosmo changes only when the whole moment is accepted.
// FuseauHoraire, HeureLueCosmo and FractionJourTU are set just before the ephemeris test, so they
// may already be new when it returns false.
bool TFormCosmo::LireMoment()
{
    int32_t jour = 0, mois = 0, annee = 0;
    const std::string date = MaskEditDate->text().toStdString();
    // The moment's refusals give the typed text and what is wrong with it.
    if (!ControlerDateSaisie("", date, jour, mois, annee)) {
        MaskEditDate->setFocus();
        return false;
    }
    const std::string heure = MaskEditHeure->text().toStdString();
    bool heureLue = false;
    // A text that does not convert raises an exception instead of giving false. Both ways lead to
    // the same message below.
    try {
        heureLue = VerifierHeure(heure);
    } catch (const EConvertError&) {
    }
    if (!heureLue) {
        AfficherMessage(TypeMessage::Avertissement, Trim(heure) + " : heure incorrecte");
        MaskEditHeure->setFocus();
        return false;
    }
    const std::string fuseau = Trim(EditFuseau->text().toStdString());
    double zone = 0;
    // The longitude is passed along because a zone may be given as local time, which depends on
    // the place.
    if (!LireFuseauLieu(fuseau, EditLong->text().toStdString(), zone)) {
        AfficherMessage(TypeMessage::Avertissement, fuseau + " : fuseau incorrect");
        EditFuseau->setFocus();
        return false;
    }
    if (!VerifierLatitude(EditLat->text().toStdString()) || !VerifierLongitude(EditLong->text().toStdString()))
        return false;
    FuseauHoraire = FuseauMomentCosmo(fuseau, EditLong->text().toStdString());
    // Fixed places of the mask: from "14h30", characters 1-2 give 14 and 4-5 give 30.
    const double heures = TexteVersReel(Copy(heure, 1, 2)), minutes = TexteVersReel(Copy(heure, 4, 2));
    // True while the date, hour and zone fields still read as PlacerMomentCosmo wrote them. The
    // fields stop at the minute, so the full instant is then used instead of the rounded text;
    // changing one of them makes the typed text count again.
    const bool exact = InstantChampsCosmo != 0 && fuseau == "0" && MaskEditDate->text() == DateChampsCosmo &&
                       MaskEditHeure->text() == HeureChampsCosmo;
    // Decimal hours, then a fraction of a day in universal time: 14h30 at zone 2 gives 12.5 / 24 =
    // 0.5208. The fraction may leave 0..1: 01h00 at zone 2 gives -1 / 24, which belongs to the
    // previous day, and goes to DateVersJd as it is.
    HeureLueCosmo = heures + minutes / 60;
    FractionJourTU = static_cast<float>((HeureLueCosmo - FuseauHoraire) / 24);
    // The instant the fields were written from, whole: its date field is that of the instant
    // rounded to the minute, the next day's for the last 30 s of a day.
    const double jd = exact ? InstantChampsCosmo : DateVersJd(jour, mois, annee, FractionJourTU);
    // The range is tested on the local value first, so a date the ephemeris does not cover leaves
    // JourCosmo alone.
    if (!ControlerJourEphemeride(Trim(date), jd)) return false;
    JourCosmo = jd;
    return true;
}

// Fills the three rings for the moment in the fields. Positions is indexed [point][column]: column
// 6 natal, 2 solar arc, 1 transits, 4 the progressed Moon. Row 14 holds the midpoint of PointA and
// PointB and row 15 the zero point, moved by the arc in column 2. Returns false, with no ring
// changed, when LireMoment refuses.
bool TFormCosmo::CalculerPositions(TRadixSelonReglages& radix)
{
    if (!LireMoment()) return false;
    // Works on the caller's copy of the settings; the caller stores it in RadixCosmo after
    // drawing, so that a failure keeps the old ones.
    radix.Actualiser();
    const int A = PointA, B = PointB;
    double lon[14] = {};

    // Natal ring.
    for (int p = 1; p <= 13; ++p) lon[p] = Positions[p][6];
    // Rows 14 and 15 are written at each call even when the ring is not spread again, since the
    // printed table reads them directly from Positions.
    Positions[14][6] = MiPointAngulaire(Positions[A][6], Positions[B][6]);
    Positions[15][6] = 0;
    // The natal ring does not move with the moment: spread again only when its points, the
    // followed pair or the harmonic change.
    std::array<double, 16> entrees = {};
    std::copy(std::begin(lon), std::end(lon), entrees.begin());
    // Packs the pair into one number: 1 and 2 give 102. B stays below 100, so two pairs cannot
    // collide.
    entrees[14] = A * 100.0 + B;
    entrees[15] = Cadran.Harmonique;
    if (entrees != EntreesAnneauNatal) {
        // The inputs are remembered after the ring is filled, so an exception during the filling
        // makes the next call do it again.
        RemplirAnneauCosmo(Cadran, AnneauNatal, lon, A, B, 0, static_cast<float>(5 * DegVersRad));
        EntreesAnneauNatal = entrees;
    }

    // Progressed Sun and Moon, the solar arc.
    const double jourProgresse = JourProgresseCosmo(JourNatalCosmo, JourCosmo);
    // ColonneCalcul chooses the column of Positions the next calculation writes to. The progressed
    // Sun goes to column 1 and the progressed Moon to column 4.
    ColonneCalcul = 1;
    CalculerSoleil(JdUTVersJdTT(jourProgresse));
    ColonneCalcul = 4;
    CalculerAstre(2, jourProgresse);
    LuneProgressee = static_cast<float>(Positions[2][4]);
    // Reads the progressed Sun from column 1. This has to happen before CalculerThemeCourant
    // further down, which uses that same column for the transits.
    const double arc = ArcSolaireCosmo(Positions[1][1], SoleilNatalCosmo);
    Edit2->setText(QCosmo(FormaterAngleDMS(arc)));

    // Solar-arc ring.
    double dirigees[14];
    LongitudesArcSolaire(lon, arc, dirigees);
    for (int p = 1; p <= 13; ++p) Positions[p][2] = dirigees[p];
    Positions[14][2] = MiPointAngulaire(Positions[A][2], Positions[B][2]);
    // The zero point directed by the arc is the arc itself, brought into one turn. The same value
    // goes to RemplirAnneauCosmo, so the ring and the printed table agree.
    Positions[15][2] = NormaliserAngle(arc);
    RemplirAnneauCosmo(Cadran, AnneauArcSolaire, dirigees, A, B, Positions[15][2], static_cast<float>(4 * DegVersRad));

    // The transit chart at the moment and place, as the current chart.
    const std::string date = MaskEditDate->text().toStdString(), heure = MaskEditHeure->text().toStdString();
    // Compares with the day LireMoment has just stored: equal when it used the full instant, in
    // which case the record below is written with its seconds.
    const bool exact = InstantChampsCosmo != 0 && JourCosmo == InstantChampsCosmo;
    FicheCourante.Date = exact ? EcrireDateInstant(JourCosmo, TDateInstant::Barres, THeureInstant::HMS)
                               : Copy(date, 1, 2) + "/" + Copy(date, 4, 2) + "/" + Copy(date, 7, 4);
    FicheCourante.Heure = exact ? EcrireHeureInstant(JourCosmo, THeureInstant::HMS) : FormaterHeureHMS(HeureLueCosmo);
    // The cuts to 70, 6, 7 and 9 characters limit the texts put in the record; the fields on
    // screen keep their whole text.
    FicheCourante.Ville = Copy(EditVille->text().toStdString(), 1, 70);
    FicheCourante.Lat = Copy(EditLat->text().toStdString(), 1, 6);
    FicheCourante.Long = Copy(EditLong->text().toStdString(), 1, 7);
    // The record keeps the zone as typed, the letter L of local mean time included: the chart
    // computation takes it from the place's longitude.
    FicheCourante.Fuseau = Copy(Trim(EditFuseau->text().toStdString()), 1, 9);
    // Back to column 1: it was set to 4 for the progressed Moon.
    ColonneCalcul = 1;
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    if (!exact)
        JourCosmo = DateVersJd(static_cast<int32_t>(TexteVersReel(Copy(date, 1, 2))),
                           static_cast<int32_t>(TexteVersReel(Copy(date, 4, 2))),
                           static_cast<int32_t>(TexteVersReel(Copy(date, 7, 4))), FractionJourTU);

    // Transit ring.
    for (int p = 1; p <= 13; ++p) lon[p] = Positions[p][1];
    // From here column 1 holds transits and no longer the progressed Sun.
    Positions[14][1] = MiPointAngulaire(Positions[A][1], Positions[B][1]);
    Positions[15][1] = 0;
    RemplirAnneauCosmo(Cadran, AnneauTransits, lon, A, B, 0, static_cast<float>(4 * DegVersRad));
    return true;
}

// Takes the state that a failed action must find again. Members are paired with their saved values
// by AppairerAffichageCosmo, which RemettreAffichage calls with the assignment reversed, so one
// list of pairs serves both directions.
TFormCosmo::TAffichageCosmo TFormCosmo::LireAffichage() const
{
    TAffichageCosmo a;
    AppairerAffichageCosmo(*this, a, [](const auto& membre, auto& valeur) { valeur = membre; });
    for (size_t i = 0; i < a.Champs.size(); ++i) a.Champs[i] = ChampsAffichage()[i]->text();
    for (size_t i = 0; i < a.Listes.size(); ++i) a.Listes[i] = ListesAffichage()[i]->currentIndex();
    return a;
}

// The reverse of LireAffichage. Signals are blocked while texts and positions go back, so nothing
// connected to these controls reacts; the slider comes last because it is set from AgeAnnees,
// after the members are back.
void TFormCosmo::RemettreAffichage(const TAffichageCosmo& a)
{
    AppairerAffichageCosmo(*this, a, [](auto& membre, const auto& valeur) { membre = valeur; });
    for (size_t i = 0; i < a.Champs.size(); ++i) {
        const QSignalBlocker bloque(ChampsAffichage()[i]);
        ChampsAffichage()[i]->setText(a.Champs[i]);
    }
    for (size_t i = 0; i < a.Listes.size(); ++i) {
        const QSignalBlocker bloque(ListesAffichage()[i]);
        ListesAffichage()[i]->setCurrentIndex(a.Listes[i]);
    }
    FixerCurseurAge(AgeAnnees);
}

// The order is shared by saving and restoring, which both go through this function: entry i of the
// snapshot belongs to entry i here. The snapshot's array must have the same length.
std::array<QLineEdit*, 8> TFormCosmo::ChampsAffichage() const
{
    return {MaskEditDate, MaskEditHeure, EditFuseau, EditVille, EditPays, EditLong, EditLat, Edit2};
}

std::array<QComboBox*, 3> TFormCosmo::ListesAffichage() const { return {ComboBoxHarmonic, ComboBoxOrbe, ComboBoxOrbeSerre}; }

// Runs a handler under ProtegerAction; the flag set after the action tells whether it ran to its
// end. A handler that returns early on a refused field has still ended: the typed text enters the
// new snapshot and stays there for the user to correct. Only an interrupted action brings the
// former display back.
void TFormCosmo::ActionCosmo(const std::function<void()>& action)
{
    // A step that failed halfway leaves the slider, the age, the fields, the lists and the rings
    // where the dial and the table it did not redraw are: as the last action that ended left them
    // (a slider or a list has moved before its handler runs). The pointer is the user's own.
    const int point = PointChoisi;
    const float angle = AngleLibre;
    bool terminee = false;
    ProtegerAction([&] {
        action();
        terminee = true;
    });
    if (terminee) {
        AffichageMontre = LireAffichage();
        return;
    }
    RemettreAffichage(AffichageMontre);
    // The pointer goes back to where it was when this action began, since it may have been moved
    // since the last snapshot.
    PointChoisi = point;
    AngleLibre = angle;
}

// Moves the slider without starting TrackBarAgeChange's calculation. The former flag is put back
// rather than cleared because the constructor calls this during its own initialisation. The label
// reads the slider and not the argument: an age of 130 is held to 120 and shown as "120 ans". It
// is written here because an unchanged value emits no signal.
void TFormCosmo::FixerCurseurAge(int age)
{
    const bool avant = Initialisation;
    Initialisation = true;
    TrackBarAge->setValue(age);
    Label22->setText(QStringLiteral("%1 ans").arg(TrackBarAge->value()));
    Initialisation = avant;
}

// The full cycle: compute, draw, list, then settle the settings and the age. If the moment is
// refused, the dial and the table stay as they were. The drawing reads the rings and the pointer
// members, so callers set PointChoisi, AnneauChoisi and AngleLibre beforehand.
void TFormCosmo::Actualiser()
{
    TRadixSelonReglages radix = RadixCosmo;
    if (!CalculerPositions(radix)) return;
    DessinerLignesMP();
    RemplirArbre();
    RadixCosmo = radix;
    // Rounded to the nearest year, so the slider shows 31 from about 30.5 years on.
    AgeAnnees = static_cast<int>(Round((JourCosmo - JourNatalCosmo) / AnneeTropicaleCosmo));
    FixerCurseurAge(AgeAnnees);
}

// Writes an instant into the fields in universal time with zone 0, and remembers both the instant
// and the texts. LireMoment compares the fields with these texts to decide whether the instant
// still holds. Callers run Actualiser afterwards; nothing is computed here.
void TFormCosmo::PlacerMomentCosmo(double jdUT)
{
    DateChampsCosmo = QCosmo(EcrireDateInstant(jdUT, TDateInstant::Points, THeureInstant::HM));
    HeureChampsCosmo = QCosmo(EcrireHeureInstant(jdUT, THeureInstant::HM));
    MaskEditDate->setText(DateChampsCosmo);
    MaskEditHeure->setText(HeureChampsCosmo);
    EditFuseau->setText(QStringLiteral("0"));
    // Read back as the fields show it (a mask may pad it): compared with what they hold later.
    DateChampsCosmo = MaskEditDate->text();
    HeureChampsCosmo = MaskEditHeure->text();
    InstantChampsCosmo = jdUT;
}

void TFormCosmo::BtnActualiserClick()
{
    if (!LireMoment()) return;
    AgeAnnees = static_cast<int>(Round((JourCosmo - JourNatalCosmo) / AnneeTropicaleCosmo));
    FixerCurseurAge(AgeAnnees);
    Actualiser();
}

// Returns to the present. The pointer goes back to point 1, but only after the moment has been
// accepted, so a refusal leaves it in place.
void TFormCosmo::BtnClrNowClick()
{
    const QDateTime maintenant = MaintenantLocal();
    MaskEditDate->setText(maintenant.toString(QStringLiteral("dd.MM.yyyy")));
    MaskEditHeure->setText(maintenant.toString(QStringLiteral("hh'h'mm")));
    // The machine's clock time goes with the machine's zone, not with one typed since.
    EditFuseau->setText(QCosmo(FuseauMachineCosmo()));
    if (!LireMoment()) return;
    PointChoisi = 1;
    AngleLibre = 0;
    Actualiser();
}

// Moves the moment by a fixed number of days chosen by the button's tag. A month is 30 days and a
// year 365, so the day of the month drifts: 31 January plus a month is 2 March, or 1 March in a
// leap year. An unknown tag does nothing.
void TFormCosmo::BtnPlus1Click(int tag)
{
    double pas = 0;
    switch (tag) {
    case 1: pas = 1; break;
    case 2: pas = -1; break;
    case 7: pas = 1.0 / 24; break;
    case 8: pas = -1.0 / 24; break;
    case 11: pas = 365; break;
    case 10: pas = -365; break;
    case 13: pas = 30; break;
    case 12: pas = -30; break;
    default: return;
    }
    // Tested before anything is changed, so a step past the ephemeris leaves both the day and the
    // fields alone.
    if (!ControlerJourEphemeride("Date", JourCosmo + pas)) return;
    // The zone goes to 0 because PlacerMomentCosmo writes the new moment in universal time,
    // whatever zone was typed before.
    FuseauHoraire = 0;
    JourCosmo += pas;
    PlacerMomentCosmo(JourCosmo);
    Actualiser();
}

// The label follows the slider even while code moves it; the calculation is skipped then. The day
// is the birth plus that many tropical years, so the moment lands close to a birthday and the
// rounding in Actualiser gives the same age back.
void TFormCosmo::TrackBarAgeChange(int position)
{
    Label22->setText(QStringLiteral("%1 ans").arg(position));
    if (Initialisation) return;
    const double jour = JourNatalCosmo + position * AnneeTropicaleCosmo;
    if (!ControlerJourEphemeride("Date", jour)) {
        // The dial stays on the age it shows, and so does the slider.
        FixerCurseurAge(AgeAnnees);
        return;
    }
    AgeAnnees = position;
    JourCosmo = jour;
    PlacerMomentCosmo(JourCosmo);
    Actualiser();
}

// Picks a harmonic with its two usual orbs, replacing whatever the user had chosen. Setting the
// lists does not trigger their handlers, so a single Actualiser does the work.
void TFormCosmo::ComboBoxHarmonicChange(int index)
{
    if (index < 0 || index > 6) return;
    Cadran.Harmonique = HarmoniquesCosmo[index].H;
    ComboBoxOrbe->setCurrentIndex(HarmoniquesCosmo[index].Orbe);
    ComboBoxOrbeSerre->setCurrentIndex(HarmoniquesCosmo[index].OrbeSerre);
    Actualiser();
}

// --- The dial ----------------------------------------------------------------------------------------

namespace {

// The point at dial angle θ (0 at the top, counter-clockwise) and radius r.
QPoint PointCadran(int cx, int cy, double r, double theta)
{
    // The quarter turn puts angle 0 at the top, and y is subtracted because it grows downwards.
    // With r = 100, angle 0 gives (cx, cy - 100) and 90° gives (cx - 100, cy).
    return QPoint(cx + ArrondiCosmo(r * std::cos(theta + Pi / 2)), cy - ArrondiCosmo(r * std::sin(theta + Pi / 2)));
}

// Half the width and half the height of "A" in the canvas's font: where a text centred on a point
// starts. Measured once per font, as the slider redraws the dial many times a second.
struct TDemiA {
    int L, H;
    explicit TDemiA(const TCanvas& c)
        : L(c.TextWidth(QStringLiteral("A")) / 2), H(c.TextHeight(QStringLiteral("A")) / 2) {}
};

// Places a text by the size of "A" and not its own, so that all letters in a ring share one
// offset.
void TexteCentreA(TCanvas& c, const TDemiA& a, QPoint p, const QString& texte) { c.TextOut(p.x() - a.L, p.y() - a.H, texte); }

// Draws the outline with the current pen and fills the inside, hiding what was there: discs have
// to be drawn from the largest to the smallest.
void DisqueCosmo(TCanvas& c, int cx, int cy, int r, TColor fond)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = fond;
    c.Ellipse(cx - r, cy - r, cx + r, cy + r);
}

void RayonCosmo(TCanvas& c, int cx, int cy, double r1, double r2, double theta)
{
    const QPoint a = PointCadran(cx, cy, r1, theta), b = PointCadran(cx, cy, r2, theta);
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
}

// A colour's channels times a/255, rounded as the painter blends.
uint OctetsFois(uint x, uint a)
{
    // Two channels are handled at once, each in its own 16-bit lane. Adding the product's high
    // byte and then 0x80 before the shift divides by 255 with rounding: 200 * 128 = 25600, plus
    // 100, plus 128 is 25828, and the high byte is 100.
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    // This pair is left in the high byte of its lanes, which is already its place in the pixel, so
    // it needs no shift before the two halves are joined.
    x &= 0xff00ff00;
    return x | t;
}

// A surface on the window's picture that notes where each primitive may have changed pixels. A
// line is noted as short boxes along it, so that a diameter costs a band and not its square.
class TCanvasSuivi : public TCanvasImage {
public:
    explicit TCanvasSuivi(QImage* image) : TCanvasImage(image) {}
    // May overlap and may reach past the picture's edge: RemettreZones clips them, and copying a
    // pixel twice gives the same result.
    std::vector<QRect> Zones;
    bool Tout = false;  // a primitive whose reach is not known here: the whole picture
    ~TCanvasSuivi() override { Peintre.reset(); }

    // Lays a glyph's picture at (x, y) as drawing it would: its opaque runs replace the pixels,
    // its partly clear pixels are blended over them (the painter's rounding), the rest is left.
    void Poser(int x, int y, const QImage& source, const std::vector<std::array<int, 3>>& traits,
               const std::vector<std::array<int, 3>>& demiTeintes, QRect encre)
    {
        QImage& cible = ImageQt();
        // The ink's box, moved to its place and cut to the picture. An empty result means the
        // glyph is wholly outside, and no zone is noted.
        const QRect r = encre.translated(x, y) & cible.rect();
        if (r.isEmpty()) return;
        Zones.push_back(r);
        uchar* bits = cible.bits();
        const qsizetype ligne = cible.bytesPerLine();
        for (const auto& [rang, debut, longueur] : traits) {
            // Cuts the run at the left and right edges, x1 being exclusive. With x = -5 and a run
            // of 10 starting at column 3, x0 is 0 and x1 is 8: source columns 5 to 12 are copied.
            const int yy = y + rang, x0 = std::max(x + debut, r.left()), x1 = std::min(x + debut + longueur, r.right() + 1);
            if (yy < r.top() || yy > r.bottom() || x1 <= x0) continue;
            std::memcpy(bits + yy * ligne + x0 * 4, source.constScanLine(rang) + (x0 - x) * 4,
                        static_cast<size_t>(x1 - x0) * 4);
        }
        for (const auto& [rang, colonne, valeur] : demiTeintes) {
            const int yy = y + rang, xx = x + colonne;
            if (!r.contains(xx, yy)) continue;
            // The cached pixel is premultiplied by its alpha, so the blend is the source plus the
            // target times (255 - alpha) / 255. Using a plain, unmultiplied pixel here would give
            // wrong edges.
            auto* d = reinterpret_cast<QRgb*>(bits + yy * ligne) + xx;
            const uint s = static_cast<uint>(valeur);
            *d = s + OctetsFois(*d, 255 - qAlpha(s));
        }
    }

    // A thin solid line from a to b without b, pixel for pixel as the surface draws it (the
    // integer walk along the longer axis), without building a primitive.
    void Trait(QPoint a, QPoint b, TColor couleur)
    {
        // L is the longer side and l the shorter; the walk takes one pixel per step along the
        // longer one.
        const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
        const bool xLong = dx >= dy;
        const int L = xLong ? dx : dy, l = xLong ? dy : dx;
        const int sensX = a.x() < b.x() ? 1 : -1, sensY = a.y() < b.y() ? 1 : -1;
        // The zone is noted with a margin of 2, as this path bypasses Tracer and its Noter.
        // Without it the line would stay on the picture at the next refresh.
        Segment(a, b, 2);
        QImage& cible = ImageQt();
        const int largeur = cible.width(), hauteur = cible.height();
        uchar* bits = cible.bits();
        const qsizetype ligne = cible.bytesPerLine();
        const QRgb pixel = 0xFF000000u | (RgbDeTColor(couleur) & 0xFFFFFF);
        for (int n = 0; n < L; ++n) {
            // n * l / L rounded to the nearest, computed afresh at each step. From (0, 0) to (4,
            // 2) the y values are 0, 1, 1, 2. The 64-bit factors keep the product from
            // overflowing, and L = 0 is not divided by because the loop does not run.
            const int court = static_cast<int>((2LL * n * l + L) / (2LL * L));
            const int x = xLong ? a.x() + sensX * n : a.x() + sensX * court;
            const int y = xLong ? a.y() + sensY * court : a.y() + sensY * n;
            // Clipped pixel by pixel, as the ends may lie outside the picture.
            if (x >= 0 && y >= 0 && x < largeur && y < hauteur) reinterpret_cast<QRgb*>(bits + y * ligne)[x] = pixel;
        }
    }

    // Ends the painter that draws the wide lines (before the picture is read or painted).
    void Terminer() { Peintre.reset(); }

protected:
    // Notes the zone and then draws. Wide solid lines take the shared painter; the rest goes to
    // the base class once that painter has ended.
    void Tracer(const TTrace& t) override
    {
        Noter(t);
        // The pointer's wide lines, one after another, share one painter set as the surface
        // sets its own for each line; anything else ends it first (a picture has one painter).
        if (t.Type == TTypeTrace::Ligne && t.Pen.Width > 1 && t.Pen.Style == psSolid && t.Pen.Mode == pmCopy &&
            !EstCouleurSysteme(t.Pen.Color)) {
            // Created at the first wide line and kept for those that follow: the axis and the
            // midpoint lines come in a row.
            if (!Peintre) {
                Peintre.emplace(&ImageQt());
                Peintre->setRenderHint(QPainter::Antialiasing, false);
                Peintre->setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            QPen stylo(QColor(RgbDeTColor(t.Pen.Color)));
            stylo.setWidth(t.Pen.Width);
            stylo.setCapStyle(Qt::RoundCap);
            stylo.setJoinStyle(Qt::RoundJoin);
            Peintre->setPen(stylo);
            Peintre->drawLine(t.Points[0], t.Points[1]);
            return;
        }
        Peintre.reset();
        TCanvasImage::Tracer(t);
    }

private:
    std::optional<QPainter> Peintre;
    // The two corners may come in any order, so the rectangle is normalised before the margin
    // widens it.
    void Boite(QPoint a, QPoint b, int marge)
    {
        Zones.push_back(QRect(a, b).normalized().adjusted(-marge, -marge, marge, marge));
    }
    void Segment(QPoint a, QPoint b, int marge)
    {
        // Differences are taken in 64 bits, since a far end could overflow an int.
        const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
        const int64_t longueur = std::max(std::abs(dx), std::abs(dy));
        const QRect cadre = ClipRect().Width() > 0 ? QRect(0, 0, ClipRect().Width(), ClipRect().Height()) : QRect();
        // A line over four times the picture's width plus height, 6400 for 800 x 800, would need
        // many boxes mostly outside it. The whole picture is marked as changed instead. With an
        // empty clip the limit is 0, so a line of any length does so.
        if (longueur > 4 * int64_t(cadre.width() + cadre.height())) {
            Tout = true;
            return;
        }
        // One box for about 32 pixels: a length of 320 gives n = 11. The points are taken from
        // both ends by proportion, so the last one is exactly b.
        const int64_t n = longueur / 32 + 1;
        auto point = [&](int64_t i) { return QPoint(static_cast<int>(a.x() + dx * i / n), static_cast<int>(a.y() + dy * i / n)); };
        for (int64_t i = 0; i < n; ++i) Boite(point(i), point(i + 1), marge);
    }
    // Gives the zones a primitive may reach, erring on the large side: a zone too small would
    // leave traces behind at the next refresh. A primitive not handled here sets Tout and makes
    // the next refresh copy the whole picture.
    void Noter(const TTrace& t)
    {
        // The pen's half width, and a pixel for the rounding of each end.
        const int marge = std::max(0, t.Pen.Width) / 2 + 2;
        const QPoint hautGauche(t.Boite.Left, t.Boite.Top), basDroite(t.Boite.Right, t.Boite.Bottom);
        switch (t.Type) {
        case TTypeTrace::Ligne: Segment(t.Points[0], t.Points[1], marge); return;
        case TTypeTrace::Polyligne:
            for (size_t k = 1; k < t.Points.size(); ++k) Segment(t.Points[k - 1], t.Points[k], marge);
            return;
        case TTypeTrace::Polygone: {
            // A polygon with no points draws nothing and would have no first point to start the
            // bounds from.
            if (t.Points.empty()) return;
            QPoint bas = t.Points[0], haut = t.Points[0];
            for (const QPoint& p : t.Points) {
                bas = QPoint(std::min(bas.x(), p.x()), std::min(bas.y(), p.y()));
                haut = QPoint(std::max(haut.x(), p.x()), std::max(haut.y(), p.y()));
            }
            Boite(bas, haut, marge);
            return;
        }
        case TTypeTrace::Rectangle:
        case TTypeTrace::RemplirRect:
        case TTypeTrace::Ellipse:
        case TTypeTrace::Arc:
        case TTypeTrace::Corde:
        case TTypeTrace::Secteur:
        case TTypeTrace::Image:
        case TTypeTrace::CopieRect: Boite(hautGauche, basDroite, marge); return;
        case TTypeTrace::Pixel: Boite(t.Points[0], t.Points[0], 1); return;
        case TTypeTrace::Texte:
            // Only horizontal text has a box that can be told from its width and height; turned
            // text falls through to Tout.
            if (t.Font.Orientation == 0) {
                // The state is the trace's while it is drawn: the text's box, and room for what
                // a letter draws past it.
                const int l = TextWidth(t.Texte), h = TextHeight(t.Texte);
                Boite(t.Points[0], t.Points[0] + QPoint(l, h), h / 2 + 2);
                return;
            }
            break;
        default: break;
        }
        Tout = true;
    }
};

// Puts back the zones of `image` from `fond` (same size and format).
void RemettreZones(QImage& image, const QImage& fond, const std::vector<QRect>& zones)
{
    const QRect cadre = image.rect();
    uchar* bits = image.bits();
    const qsizetype ligne = image.bytesPerLine(), ligneFond = fond.bytesPerLine();
    const uchar* source = fond.constBits();
    // Both pictures must have 4 bytes per pixel and the same size, since the same offsets address
    // the two. DessinerLignesMP compares size and format before it calls this.
    constexpr int octets = 4;
    for (const QRect& z : zones) {
        const QRect r = z & cadre;
        if (r.isEmpty()) continue;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(bits + y * ligne + r.left() * octets, source + y * ligneFond + r.left() * octets,
                        static_cast<size_t>(r.width()) * octets);
    }
}

}  // namespace

// Draws one letter centred like TexteCentreA, from a cached picture when the canvas is a picture.
// The page and other canvases get real text, to keep the printer's resolution. The first use of a
// letter paints it once and sorts its pixels into opaque runs and half-tones; later uses only lay
// them down.
void TFormCosmo::GlypheCentre(TCanvas& c, QPoint centre, const QString& texte)
{
    if (Rendu.Page || !dynamic_cast<TCanvasImage*>(&c)) {
        TexteCentreA(c, TDemiA(c), centre, texte);
        return;
    }
    // The brush colour is part of the letter's look, as its box is filled with it. The value with
    // all bits set stands for no filled box and does not match a 24-bit colour.
    const TColor fond = c.Brush.Style == bsSolid ? c.Brush.Color : 0xFFFFFFFF;
    // The key holds what changes the pixels: face, size, both colours and text. An attribute added
    // to the drawing, such as the style, would have to join it.
    auto [it, nouveau] = GlyphesCache.try_emplace({c.Font.Name, c.Font.Size, c.Font.Color, fond, texte});
    TGlypheCache& g = it->second;
    if (nouveau) {
        // As TextOut paints it: the text's box in the brush colour, the letter over it; a margin
        // keeps what a letter draws past its box, the rest stays transparent.
        constexpr int marge = 4;
        const QFont police = c.PoliceQt();
        const QImage sonde(1, 1, QImage::Format_ARGB32_Premultiplied);  // measured on a picture, as TextOut does
        const QFontMetrics fm(police, &sonde);
        const int l = fm.horizontalAdvance(texte), h = fm.height();
        // Premultiplied, as Poser's blending expects.
        g.Image = QImage(l + 2 * marge, h + 2 * marge, QImage::Format_ARGB32_Premultiplied);
        g.Image.fill(Qt::transparent);
        QPainter p(&g.Image);
        p.setFont(police);
        if (c.Brush.Style == bsSolid) p.fillRect(QRect(marge, marge, l, h), QColor(RgbDeTColor(c.Brush.Color)));
        p.setPen(QColor(RgbDeTColor(c.Font.Color)));
        p.drawText(QPoint(marge, marge + fm.ascent()), texte);
        const TDemiA a(c);
        // From the wanted centre to the corner of the cached picture, margin included: half sizes
        // of 5 and 8 with a margin of 4 give (-9, -12).
        g.Decalage = QPoint(-a.L - marge, -a.H - marge);
        for (int y = 0; y < g.Image.height(); ++y) {
            const auto* ligne = reinterpret_cast<const QRgb*>(g.Image.constScanLine(y));
            for (int x = 0; x < g.Image.width(); ++x) {
                if (ligne[x] == 0) continue;
                g.Encre |= QRect(x, y, 1, 1);
                // Alpha is the top byte, so a value under 0xFF000000 is partly clear and has to be
                // blended pixel by pixel.
                if (ligne[x] < 0xFF000000u) {
                    g.DemiTeintes.push_back({y, x, static_cast<int>(ligne[x])});
                    continue;
                }
                int fin = x;
                while (fin < g.Image.width() && ligne[fin] >= 0xFF000000u) ++fin;
                g.Encre |= QRect(x, y, fin - x, 1);
                g.Traits.push_back({y, x, fin - x});
                // The loop adds 1, so the scan goes on at the first pixel after the run.
                x = fin - 1;
            }
        }
    }
    const QPoint coin = centre + g.Decalage;
    // Poser writes 32-bit pixels straight into memory, so it is used only on an RGB32 picture;
    // others go through Draw, which converts.
    if (auto* suivi = dynamic_cast<TCanvasSuivi*>(&c); suivi && suivi->ImageQt().format() == QImage::Format_RGB32)
        suivi->Poser(coin.x(), coin.y(), g.Image, g.Traits, g.DemiTeintes, g.Encre);
    else
        c.Draw(coin.x(), coin.y(), g.Image);
}

// Returns the kept picture of the dial's fixed part, redrawn only when its key changes. The
// reference points to the member itself, so it stays current only until the next call that redraws
// it.
const QImage& TFormCosmo::FondCadran()
{
    // Everything the picture depends on: its size and geometry, the harmonic, the colours, the
    // divisions, and the natal ring's points, spread glyphs and letters when it is part of it. The
    // pointer is not: where its axis crosses the natal ring, whose glyphs then stand beside it,
    // that ring is drawn with the moving ones, over the picture (a step of the slider moves the
    // axis, and redrew the whole dial and placed the scale's figures again).
    QByteArray cle;
    // Appends the raw bytes of a value, so it suits plain numbers and arrays only; a type holding
    // a pointer would add its address and not its content. Anything new that DessinerFondCadran or
    // the natal ring depends on must be added below, or an outdated picture would be kept.
    auto ajouter = [&cle](const auto& x) { cle.append(reinterpret_cast<const char*>(&x), sizeof x); };
    ajouter(Image1->width());
    ajouter(Image1->height());
    ajouter(CentreCadranX);
    ajouter(CentreCadranY);
    ajouter(RayonsCadran);
    ajouter(Cadran.Harmonique);
    ajouter(ColorerCouronnes);
    ajouter(DivisionsCFM);
    ajouter(CouleursCouronnes);
    ajouter(GlyphesCosmo);
    ajouter(CouleurPointEcran);
    // The flag itself enters the key, since the picture with the natal ring differs from the one
    // without it.
    const bool natal = !AxeTraverseAnneau(AnneauNatal);
    ajouter(natal);
    if (natal)
        for (int k = 0; k <= NbPointsCosmo; ++k) {
            ajouter(Cadran.OrdreEtale[k][AnneauNatal]);
            ajouter(Cadran.PositionsEtalees[k][AnneauNatal]);
            ajouter(Cadran.PositionsHarmoniques[k][AnneauNatal]);
        }
    cle.append(NomPoliceSymboles.data(), static_cast<qsizetype>(NomPoliceSymboles.size()));
    if (FondCache.isNull() || cle != CleFond) {
        TCanvasImage fond(Image1->width(), Image1->height());
        DessinerFondCadran(fond);
        if (natal) DessinerAnneaux(fond, AnneauNatal, AnneauNatal);
        // The key is stored after the picture is complete: an exception while drawing leaves the
        // former picture with its former key.
        FondCache = fond.ImageQt();
        CleFond = cle;
    }
    return FondCache;
}

// The scale's figures, each on a white box: over the borders of the thirds, and on paper
// written again over the pointer and the midpoint lines.
void TFormCosmo::EcrireEchelleCadran(TCanvas& c)
{
    const int cx = CentreCadranX, cy = CentreCadranY, H = Cadran.Harmonique;
    const int* R = RayonsCadran;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Color = 0;
    c.Font.Style = 0;
    c.Brush.Style = bsClear;
    // Half the height of a figure, used to centre the labels and to set the step of the search
    // outwards and inwards.
    const int hh = c.TextHeight(QStringLiteral("2")) / 2;
    // The figures of the face have one width.
    const int chiffre = c.TextWidth(QStringLiteral("0"));
    auto coin = [&](const QString& t, double theta) {
        const QPoint p = PointCadran(cx, cy, R[2], theta);
        return QPoint(p.x() - chiffre * static_cast<int>(t.size()) / 2, p.y() - hh);
    };
    // Each figure at the nearest place of its ring that the lines drawn so far leave free (the
    // thirds' borders of the 90° dial, the page's pointer and midpoint lines), beside them rather
    // than over them.
    const TEncombrement* dessin = c.Encombrement();
    // Encombrement may be null: the figures are then written where they are wanted, without a
    // search.
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    // Each figure's text, width and ink measured once: the choice of the labels' step compares
    // each with both neighbours, and the free-place search needs its width.
    const QFontMetrics metriques(c.PoliceQt());
    struct TChiffre {
        QString texte;
        int largeur;
        QRect encre;  // at the origin of its text
    };
    std::map<int, TChiffre> chiffres;
    auto mesure = [&](int valeur) -> const TChiffre& {
        auto it = chiffres.find(valeur);
        if (it == chiffres.end()) {
            QString t = QString::number(valeur);
            const int largeur = c.TextWidth(t);
            const QRect encre = metriques.tightBoundingRect(t);
            it = chiffres.emplace(valeur, TChiffre{std::move(t), largeur, encre}).first;
        }
        return it->second;
    };
    // Writes one label at its place or the nearest free one. The search slides along the circle up
    // to five label widths on either side, trying eight radii at each stop, and takes the first
    // free box. If none is found the label keeps its wanted place.
    auto etiquette = [&](int valeur, double theta) {
        const TChiffre& m = mesure(valeur);
        const QString& t = m.texte;
        const QPoint voulu = coin(t, theta);
        const QSize taille(m.largeur, 2 * hh);
        QPoint choisi = voulu;
        int trouve = 0;
        // On the dial's discs, whose edges only count.
        if (dessin && R[2] > 0)
            for (int ecart = 0; !trouve && ecart <= 5 * taille.width(); ++ecart)
                for (const int sens : {1, -1}) {
                    // At distance 0 both directions are the same spot, so one is tried; trouve
                    // ends the remaining turns.
                    if (trouve || (ecart == 0 && sens < 0)) continue;
                    for (const int radial : {0, -1, 1, -2, 2, -3, 3, -4}) {
                        // Radii move by half of hh at a time, at least one pixel: up to three
                        // steps outwards and four inwards. With hh = 6 the steps are 3 pixels.
                        const double r = R[2] + radial * std::max(1, hh / 2);
                        // Dividing the distance by r turns pixels along the circle into an angle,
                        // so the slide is the same length at each radius.
                        const QPoint p = PointCadran(cx, cy, r, theta + sens * ecart / r);
                        const QRect b(QPoint(p.x() - taille.width() / 2, p.y() - hh), taille);
                        if (surface.contains(b) && dessin->LibreSurFonds(b)) {
                            choisi = b.topLeft();
                            trouve = 1;
                            break;
                        }
                    }
                }
        // The scale's end shares its point with its start: where the dial has no room for both,
        // its start says it.
        if (dessin && !trouve && valeur != 0 && std::abs(std::remainder(theta, DeuxPi)) < 1e-6) return;
        c.TextOut(choisi.x(), choisi.y(), t);
    };
    // The ink of a label where it would be written.
    const int ascent = metriques.ascent();
    auto encre = [&](int valeur, double theta) {
        const TChiffre& m = mesure(valeur);
        return m.encre.translated(coin(m.texte, theta) + QPoint(0, ascent));
    };
    // The labels p·unite at the dial angles p·pas, p = 0..n: all of them on a dial large enough,
    // else every second, third... one, the first step at which no two neighbours share ink (the
    // scale's end written on its start excepted): figures written over each other cannot be read.
    auto etiquettes = [&](int n, int unite, double pas, std::initializer_list<int> sauts) {
        // Tries the steps in the order given and keeps the first that leaves neighbours apart. If
        // none does, the last step of the list remains.
        int saut = 1;
        for (int k : sauts) {
            saut = k;
            bool libre = true;
            for (int a = 0; a <= n && libre; a += k) {
                // After the last label the neighbour is label 0, as the scale closes on itself.
                const int b = a + k <= n ? a + k : 0;
                // The two labels share one point of the circle, as 0 and 360 do for harmonic 1:
                // their overlap is expected and does not reject the step.
                if (std::abs(std::remainder((b - a) * pas, DeuxPi)) < 1e-6) continue;
                libre = !encre(a * unite, a * pas).intersects(encre(b * unite, b * pas));
            }
            if (libre) break;
        }
        for (int p = 0; p <= n; p += saut) etiquette(p * unite, p * pas);
    };
    // Harmonic 1 is labelled every 10°, 0 to 360. Otherwise the dial shows one sector of 360 / H
    // degrees and each degree takes H degrees of the dial: for H = 4 the labels run 0 to 90, and
    // 45 falls at the bottom.
    if (H == 1) etiquettes(36, 10, 10 * DegVersRad, {1, 2, 3, 6, 9});
    else etiquettes(static_cast<int>(Trunc(360.0 / H)), 1, H * DegVersRad, {1, 2, 3, 5, 10, 15, 30});
    c.Brush.Style = bsClear;
}

// Paints what does not move with the moment: discs, borders of the thirds, figures and
// graduations. The order matters because later shapes cover earlier ones. On a page the background
// is left alone and the figures come later, from DessinerPage.
void TFormCosmo::DessinerFondCadran(TCanvas& c)
{
    const int cx = CentreCadranX, cy = CentreCadranY, H = Cadran.Harmonique;
    const int* R = RayonsCadran;
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    // The page's paper is white already, and its heading may be there.
    if (!Rendu.Page) c.FillRect(c.ClipRect());
    c.Pen.Color = 0;
    c.Pen.Width = Rendu.Page ? 2 : 1;
    c.Pen.Style = psSolid;
    // A page has the crown colours of a colour print whatever the screen shows, or none.
    const TColor* couronnes =
        Rendu.Page ? (Rendu.Couleurs ? CouleursCouronnesDefaut : CouronnesBlanches) : CouleursCouronnes;
    // From the largest to the smallest, each disc covering the middle of the one before. What
    // remains of disc k is the band between it and the next smaller circle, so couronnes[9] tints
    // the transit ring.
    for (int k : {9, 7, 5, 3, 1}) DisqueCosmo(c, cx, cy, R[k], couronnes[k]);
    // The scale's band and the centre are white whatever the colour table holds.
    DisqueCosmo(c, cx, cy, R[3], 0xFFFFFF);
    DisqueCosmo(c, cx, cy, R[1], 0xFFFFFF);

    // The borders of the cardinal, fixed and mutable thirds of the 90° dial, under the scale's
    // figures they run through.
    if (H == 4 && DivisionsCFM && !Rendu.Page) {
        c.Pen.Color = ArgentCosmo;
        c.Pen.Width = 3;
        // 120° on a dial of harmonic 4 is 30° of the zodiac, one sign, so the three borders
        // separate the three kinds of sign.
        for (double a : {0.0, 120.0, 240.0}) RayonCosmo(c, cx, cy, 0, R[9], a * DegVersRad);
        c.Pen.Color = 0;
        c.Pen.Width = Rendu.Page ? 2 : 1;
    }

    // A page writes its figures once its pointer and midpoint lines are drawn.
    if (!Rendu.Page) EcrireEchelleCadran(c);
    const double largeur = R[3] - R[1];
    // A graduation runs inwards from circle 3, its length given as a fraction of the scale's band.
    auto trait = [&](double fraction, double theta) { RayonCosmo(c, cx, cy, R[3] - fraction * largeur, R[3], theta); };
    const TColor rouge = Rendu.Page && !Rendu.Couleurs ? 0 : RougeCosmo;
    if (H == 1) {
        c.Pen.Color = rouge;
        // Harmonic 1: a short red mark for each degree, then longer black ones every 5°, drawn
        // last so that they cover the red.
        for (int d = 1; d <= 359; ++d) trait(0.18, d * DegVersRad);
        c.Pen.Color = 0;
        for (int d = 0; d <= 360; d += 5) trait(0.35, d * DegVersRad);
    } else {
        // Whole degrees in a sector: 90 for H = 4, and 22 for H = 16, whose sector is 22°30'.
        const int N = static_cast<int>(Trunc(360.0 / H));
        const double s = H * DegVersRad;
        c.Pen.Color = rouge;
        for (int p = 0; p <= N; ++p) trait(0.3, p * s);
        c.Pen.Color = 0;
        // The number of ten-minute marks, 0.1667 being a sixth of a degree: 540 for H = 4 and 135
        // for H = 16. Each sixth mark is a whole degree and is skipped, as it is already drawn in
        // red.
        const int fin = ArrondiCosmo((360.0 / H) / 0.1667);
        for (int p = 0; p <= fin; ++p)
            if (p % 6 != 0) trait(0.15, p * s / 6);
    }

    c.Pen.Color = 0;
    c.Pen.Width = 1;

}

void TFormCosmo::DessinerAnneauxCadran(TCanvas& c) { DessinerAnneaux(c, AnneauNatal, AnneauTransits); }

// The pointer's angle on the dial. For a chosen point it is its longitude within the sector, times
// H: 100° with H = 4 leaves 10°, shown at 40°. A free pointer keeps AngleLibre, which is already a
// dial angle.
double TFormCosmo::AngleAxeCadran() const
{
    const int H = Cadran.Harmonique;
    return PointChoisi > 0 ? H * ModuloReel(Cadran.Longitudes[PointChoisi][AnneauChoisi], DeuxPi / H) : AngleLibre;
}

// The axis stops at the inner circle of the searched ring, so it crosses only the rings with a
// smaller number. Searching from the solar arc, it crosses the natal ring.
bool TFormCosmo::AxeTraverseAnneau(int anneau) const { return anneau < AnneauDe(); }

// Draws rings premier to dernier: for each point, a link from its true place on the inner circle
// to its letter, and the letter at its spread place. The kept picture takes the natal ring alone
// and the refresh takes the others; the page draws all three. It expects DessinerFondCadran to
// have laid the discs first.
void TFormCosmo::DessinerAnneaux(TCanvas& c, int premier, int dernier)
{
    const int cx = CentreCadranX, cy = CentreCadranY, H = Cadran.Harmonique;
    const int* R = RayonsCadran;
    // The pointer's axis and its square, drawn over the rings, run across those inside the
    // searched one: their glyphs stand beside the axis rather than under it (the lines through
    // the centre, as angles on the surface).
    const double axe = AngleAxeCadran() + Pi / 2;
    const std::vector<double> axes = {axe, axe + Pi / 2};
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // The three rings of glyphs.
    c.Font.Name = QString::fromStdString(NomPoliceSymboles);
    c.Font.Style = 0;
    c.Font.Size = Rendu.Page ? 9 : 11;
    // De and Lettres are indices into RayonsCadran: the inner circle where the link starts and the
    // circle of the letters. FacteurVers sets where the link ends, a little outside the inner
    // circle; Fond is the box behind the letters. Entry 0 is a filler, so the ring number is the
    // index.
    struct TAnneauDessin {
        int De;
        double FacteurVers;
        int Lettres;
        TColor Fond;
    } anneaux[4] = {{}, {3, 1.05, 4, CouleurAnneauNatal}, {5, 1.045, 6, CouleurAnneauArcSol},
                    {7, 1.04, 8, CouleurAnneauTransits}};
    for (int n = premier; n <= dernier; ++n) {
        const TAnneauDessin& a = anneaux[n];
        const int vers = ArrondiCosmo(R[a.De] * a.FacteurVers);
        const bool traverse = AxeTraverseAnneau(n);
        const TDemiA demi(c);
        for (int k = 1; k <= NbPointsCosmo; ++k) {
            // k is a rank in the spread order and p the point at that rank. PositionsEtalees is
            // indexed by rank but PositionsHarmoniques by point; mixing the two would tie letters
            // to the wrong places.
            const int p = Cadran.OrdreEtale[k][n];
            const char l = GlyphesCosmo[p];
            double angle = Cadran.PositionsEtalees[k][n];
            QPoint centre = PointCadran(cx, cy, R[a.Lettres], angle);
            if (traverse) {
                // The helper takes surface angles, a quarter turn ahead of dial angles. The next
                // line turns the place it found back into a dial angle, so the link still ends
                // under the moved letter.
                centre = PlaceLibreHorsLignes(c, cx, cy, R[a.Lettres], angle + Pi / 2, demi.L, demi.H, LettreSymbole(l), axes);
                angle = std::atan2(-(centre.y() - cy), centre.x() - cx) - Pi / 2;
            }
            const QPoint vrai = PointCadran(cx, cy, R[a.De], Cadran.PositionsHarmoniques[p][n]);
            const QPoint glyphe = PointCadran(cx, cy, vers, angle);
            c.Pen.Color = 0;
            // Trait replaces the pen only where it gives the same pixels: a thin, solid, plainly
            // copied line on the tracked picture.
            if (auto* suivi = dynamic_cast<TCanvasSuivi*>(&c);
                suivi && c.Pen.Mode == pmCopy && c.Pen.Width <= 1 && c.Pen.Style == psSolid)
                suivi->Trait(vrai, glyphe, c.Pen.Color);
            else {
                c.MoveTo(vrai.x(), vrai.y());
                c.LineTo(glyphe.x(), glyphe.y());
            }
            if (Rendu.Page)
                c.Font.Color = 0;
            else if (ColorerCouronnes)
                c.Font.Color = (l == 'A' || l == 'B' || l == 'K' || l == 'L' || l == 'M' || l == '\\' || l == ';')
                                   ? RougeCosmo : 0;
            else c.Font.Color = CouleurPointEcran[p];
            // The letter's box takes its ring's tint when the rings are coloured and white
            // otherwise, so it blends into the band and covers lines behind it.
            c.Brush.Style = bsSolid;
            c.Brush.Color = (Rendu.Page ? Rendu.Couleurs : ColorerCouronnes) ? a.Fond : 0xFFFFFF;
            GlypheCentre(c, centre, LettreSymbole(l));
        }
    }

    // The Moon goes with the transit ring, so it is drawn once per dial and does not enter the
    // kept picture, which has the natal ring alone.
    if (dernier != AnneauTransits) return;
    // The progressed Moon just outside the transit ring.
    Positions[2][5] = H * ModuloReel(LuneProgressee, DeuxPi / H);
    c.Font.Size = 9;
    c.Font.Color = Rendu.Page && !Rendu.Couleurs ? 0 : BleuCosmo;
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    GlypheCentre(c, PointCadran(cx, cy, RayonLuneProgressee, Positions[2][5]), QStringLiteral("B"));
    c.Font.Color = 0;
}

// Paints the band of the twelve signs between r1 and r2. The sectors come first, then the circles
// and borders over their edges, then the letters.
void TFormCosmo::DessinerZodiaque(TCanvas& c, int X, int Y, int r1, int r2, int taillePolice)
{
    c.Font.Name = QString::fromStdString(NomPoliceSymboles);
    c.Font.Size = taillePolice;
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    DisqueCosmo(c, X, Y, r2, 0xFFFFFF);
    DisqueCosmo(c, X, Y, r1, 0xFFFFFF);
    // Each sign's sector is filled as a path between its two borders, so that the page and the
    // screen paint the same surface whatever lies around it.
    for (int i = 0; i < 12; ++i) {
        std::vector<QPoint> secteur;
        // Out along the outer arc and back along the inner one, 2° at a time: 16 points each way,
        // 32 per sign.
        for (int d = 0; d <= 30; d += 2) secteur.push_back(PointCadran(X, Y, r2, (30 * i + d) * DegVersRad));
        for (int d = 30; d >= 0; d -= 2) secteur.push_back(PointCadran(X, Y, r1, (30 * i + d) * DegVersRad));
        c.Brush.Style = bsSolid;
        // The four background colours repeat through the signs, so signs 0, 4 and 8 share one.
        c.Brush.Color = CouleurFondSigneEcran[i % 4];
        c.Pen.Color = CouleurFondSigneEcran[i % 4];
        c.Polygon(secteur);
    }
    c.Pen.Color = 0;
    c.Brush.Style = bsClear;
    c.Ellipse(X - r2, Y - r2, X + r2, Y + r2);
    c.Ellipse(X - r1, Y - r1, X + r1, Y + r1);
    for (int i = 0; i < 12; ++i) RayonCosmo(c, X, Y, r1 - 1, r2 + 1, 30 * i * DegVersRad);
    const int demi = std::abs(c.FontHeight()) / 2;
    c.Font.Color = 0;
    for (int i = 0; i < 12; ++i) {
        // The letter stands in the middle of its sign, 15° past its start and halfway between the
        // two circles. The font's letters for the signs are 'a' to 'l'.
        const QPoint p = PointCadran(X, Y, ArrondiCosmo((r1 + r2) / 2.0), (30 * i + 15) * DegVersRad);
        c.TextOut(p.x() - demi, p.y() - demi, LettreSymbole(static_cast<char>(97 + i)));
    }
}

// Used for harmonic 1 only, the one dial where a house cusp has a single place. The band of signs
// fills the outer tenth of the central disc and the cusps cross what is inside it.
void TFormCosmo::DessinerMaisons(TCanvas& c)
{
    const int cx = CentreCadranX, cy = CentreCadranY, r2 = RayonsCadran[1], r1 = ArrondiCosmo(r2 * 0.9);
    if (Rendu.Page)
        ImprimerCouronneSignes(cx, cy, r1, r2, static_cast<float>(Pi / 2), 8);
    else
        DessinerZodiaque(c, cx, cy, r1, r2, 8);
    c.Pen.Color = Rendu.Page ? 0 : GrisCosmo;
    c.Pen.Width = Rendu.Page ? 2 : 1;
    // Six diameters draw the twelve cusps: each is continued half a turn away, where the opposite
    // cusp lies.
    for (int i = 1; i <= 6; ++i) {
        const QPoint a = PointCadran(cx, cy, r1, CuspidesRadix[i]), b = PointCadran(cx, cy, r1, CuspidesRadix[i] + Pi);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    }
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    EcrireNumerosMaisonsCadran(c);
}

// Separate from DessinerMaisons because DessinerPage calls it a second time, over the pointer and
// midpoint lines that run through the numbers.
void TFormCosmo::EcrireNumerosMaisonsCadran(TCanvas& c)
{
    const int cx = CentreCadranX, cy = CentreCadranY, r1 = ArrondiCosmo(RayonsCadran[1] * 0.9);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = 0;
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    const int dx = c.TextWidth(QStringLiteral("12")) / 2, dy = c.TextHeight(QStringLiteral("1")) / 2;
    for (int i = 1; i <= 12; ++i) {
        // The middle of a house lies between its cusp and the next; i % 12 + 1 makes cusp 1 follow
        // cusp 12.
        const double milieu = MiPointAngulaire(CuspidesRadix[i], CuspidesRadix[i % 12 + 1]);
        const QPoint p = PointCadran(cx, cy, ArrondiCosmo(r1 * 0.7), milieu);
        c.TextOut(p.x() - dx, p.y() - dy, QString::number(i));
    }
}

// Draws the arrow, the axis and the lines between the pairs whose midpoint falls on the axis, and
// on screen writes the pointer's position fields. The orbs come straight from the two lists, so
// the lists must hold their choices before a redraw.
void TFormCosmo::DessinerPointeurEtLignes(TCanvas& c)
{
    const int cx = CentreCadranX, cy = CentreCadranY, H = Cadran.Harmonique;
    const double secteur = DeuxPi / H;
    const int de = AnneauDe(), vers = AnneauVers();
    const double theta = AngleAxeCadran();
    // The arrowhead, pointing outwards.
    const int rp = ArrondiCosmo(RayonsCadran[2] * (Rendu.Page ? 0.95 : 0.96));
    const bool noir = Rendu.Page && !Rendu.Couleurs;
    c.Pen.Color = 0;
    c.Pen.Width = 2;
    c.Brush.Style = bsSolid;
    c.Brush.Color = noir ? 0 : RougeCosmo;
    // Tip, one wing, notch, other wing: the notch at 0.9 of the tip's radius gives the barbed
    // shape.
    c.Polygon({PointCadran(cx, cy, rp, theta), PointCadran(cx, cy, 0.85 * rp, theta - 4 * DegVersRad),
               PointCadran(cx, cy, 0.9 * rp, theta), PointCadran(cx, cy, 0.85 * rp, theta + 4 * DegVersRad)});
    // The axis.
    const int rAxe = RayonsCadran[IndiceRayonInterieur(de)];
    c.Pen.Color = noir ? 0 : RougeCosmo;
    // Two diameters at right angles, as the search accepts more than the pointer's own direction
    // on the dial.
    for (double a : {theta, theta + Pi / 2}) {
        const QPoint p = PointCadran(cx, cy, rAxe, a), q = PointCadran(cx, cy, rAxe, a + Pi);
        c.MoveTo(p.x(), p.y());
        c.LineTo(q.x(), q.y());
    }
    // The pairs of the searched ring on the axis.
    double D, lambda;
    // D is the pointer's place within the sector and drives the search, taken in the searched
    // ring. lambda is the longitude shown in the fields, taken in the ring the user clicked. For a
    // free pointer both are AngleLibre brought back from the dial by dividing by H.
    if (PointChoisi > 0) {
        D = ModuloReel(Cadran.Longitudes[PointChoisi][de], secteur);
        lambda = Cadran.Longitudes[PointChoisi][AnneauChoisi];
    } else D = lambda = AngleLibre / H;
    if (!Rendu.Page) {
        EditPosEcl->setText(PointChoisi > 0 ? LettreSymbole(GlyphesCosmo[PointChoisi]) + " " +
                                                  QCosmo(FormaterLongitudeGlyphe(lambda))
                                            : QStringLiteral(";"));
        EditPosHarm->setText(QCosmo(FormaterAngleDMS(ModuloReel(lambda, secteur))));
    }
    // From list positions to radians: position 5 gives 30 minutes, or 0.5°. The tight orb below
    // counts tenths of a minute, so position 19 gives 2 minutes.
    const double orbe = (ComboBoxOrbe->currentIndex() + 1) * 5 / 60.0 * DegVersRad;
    const double orbeSerre = (ComboBoxOrbeSerre->currentIndex() + 1) * 0.1 / 60 * DegVersRad;
    double lon[NbPointsCosmo + 1];
    for (int p = 0; p <= NbPointsCosmo; ++p) lon[p] = Cadran.Longitudes[p][vers];
    const int rVers = RayonsCadran[IndiceRayonInterieur(vers)];
    // Each line joins the two points of a pair across the inner circle of the target ring. A pair
    // within the tight orb is green and is also tied to the centre.
    for (const TLigneMiPointCosmo& l : ChercherLignesMiPoints(lon, D, H, orbe, orbeSerre)) {
        const QPoint a = PointCadran(cx, cy, rVers, Cadran.PositionsHarmoniques[l.A][vers]);
        const QPoint b = PointCadran(cx, cy, rVers, Cadran.PositionsHarmoniques[l.B][vers]);
        c.Pen.Color = noir ? 0 : (l.Serre ? VertCosmo : BleuCosmo);
        c.Pen.Width = Rendu.Page ? 3 : 2;
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
        if (l.Serre)
            for (const QPoint& p : {a, b}) {
                c.MoveTo(cx, cy);
                c.LineTo(p.x(), p.y());
            }
    }
    c.Pen.Color = 0;
    c.Pen.Width = 1;
}

// Repaints the moving part of the dial over the kept background. Clearing the overlay first means
// a caller that wants a mark must set it after this call, as BtnLuneProgresseeClick does.
void TFormCosmo::DessinerLignesMP()
{
    // The crowns, the scale and the natal ring change only with the harmonic, the colours, the
    // divisions and the followed midpoint: the slider draws the moving rings over a kept picture
    // of them (the natal ring with them where the pointer's axis crosses it). Only what the last refresh drew is put back from it, unless the picture was drawn
    // on since (the picture's key then differs) or the kept picture changed: then all of it.
    SurimpressionCadran = nullptr;
    const QImage& fond = FondCadran();
    QImage& image = Image1->Picture();
    // A picture's cacheKey changes when its pixels are written to. Equal keys prove that nothing
    // was painted since the last refresh and that the background is the same, so putting back the
    // noted zones is enough. An overlay drawn afterwards changes the key and leads to the full
    // copy.
    if (image.cacheKey() == CleImageDessinee && fond.cacheKey() == CleFondDessine && image.size() == fond.size() &&
        image.format() == fond.format())
        RemettreZones(image, fond, ZonesDessinees);
    else
        image = fond;
    TCanvasSuivi c(&image);
    // The natal ring is drawn here exactly when FondCadran left it out, both going by
    // AxeTraverseAnneau.
    DessinerAnneaux(c, AxeTraverseAnneau(AnneauNatal) ? AnneauNatal : AnneauArcSolaire, AnneauTransits);
    if (Cadran.Harmonique == 1) DessinerMaisons(c);
    DessinerPointeurEtLignes(c);
    // The shared painter must end before the key is read or the widget shows the picture.
    c.Terminer();
    ZonesDessinees = std::move(c.Zones);
    // A key of 0 belongs to no real picture, so after a primitive of unknown reach the next
    // refresh copies the whole background.
    CleImageDessinee = c.Tout ? 0 : image.cacheKey();
    CleFondDessine = fond.cacheKey();
    Image1->update();
}

// Lists the pairs around the pointer's axis in the target ring. LignesArbre and the grid's rows
// keep the same order, which GridArbreDblClick relies on to find the pair of a clicked row.
void TFormCosmo::RemplirArbre()
{
    const int de = AnneauDe(), vers = AnneauVers(), H = Cadran.Harmonique;
    const double secteur = DeuxPi / H;
    double r;
    QString sommet;
    if (PointChoisi > 0) {
        // The pointer's place within the sector, from the ring being searched; the heading shows
        // the same angle in degrees and minutes.
        r = ModuloReel(Cadran.Longitudes[PointChoisi][de], secteur);
        sommet = LettreSymbole(GlyphesCosmo[PointChoisi]) + " " + QCosmo(FormaterDegresMinutes(r * RadVersDeg));
    } else {
        r = AngleLibre / H;
        sommet = QStringLiteral("; ") + QCosmo(FormaterDegresMinutes(r * RadVersDeg));
    }
    const double orbe = (ComboBoxOrbe->currentIndex() + 1) * 5 / 60.0 * DegVersRad;
    double lon[NbPointsCosmo + 1];
    for (int p = 0; p <= NbPointsCosmo; ++p) lon[p] = Cadran.Longitudes[p][vers];
    LignesArbre = LignesArbreCosmo(lon, r, H, orbe, PointChoisi, GlyphesCosmo);
    // The rows are refilled in place (the slider refills them many times a second); the grid is
    // drawn again however the filling ends.
    GridArbre->setUpdatesEnabled(false);
    struct TMiseAJourArbre {
        QTableWidget* grille;
        ~TMiseAJourArbre() { grille->setUpdatesEnabled(true); }
    };
    // Its destructor turns updates back on at each way out, an exception included; otherwise the
    // grid would stay frozen.
    const TMiseAJourArbre remettre{GridArbre};
    // Surplus rows are dropped here with their cells. New rows start with empty cells, which the
    // loop below creates.
    GridArbre->setRowCount(static_cast<int>(LignesArbre.size()));
    const QFont symboles(QString::fromStdString(NomPoliceSymboles), 11);
    for (int i = 0; i < static_cast<int>(LignesArbre.size()); ++i) {
        const TLigneArbreCosmo& l = LignesArbre[i];
        const QString cellules[6] = {QCosmo(l.Lettre1), QCosmo(l.Ecart), QCosmo(l.Lettre2), QCosmo(l.Cle), QString::number(l.A),
                                     QString::number(l.B)};
        for (int c = 0; c < 6; ++c) {
            // A cell that exists only has its text changed, keeping its font; creating items is
            // left to new rows.
            if (QTableWidgetItem* item = GridArbre->item(i, c)) {
                item->setText(cellules[c]);
                continue;
            }
            auto* item = new QTableWidgetItem(cellules[c]);
            if (c == 0 || c == 2) item->setFont(symboles);
            GridArbre->setItem(i, c, item);
        }
    }
    // The tree's heading once its rows are in: a failure filling them leaves the heading of the
    // tree the window showed.
    LabelFromTo->setText(QString::fromUtf8(ItemsAnneaux[de - 1]) + " / " + QString::fromUtf8(ItemsAnneaux[vers - 1]));
    // A style sheet costs a new polish of the grid: set only when the ring changes.
    const QString fond = StyleFond(CouleurAnneau(vers));
    if (GridArbre->styleSheet() != fond) GridArbre->setStyleSheet(fond);
    BtnArbre->setText(sommet);
    LabelSommet->setText(QString::number(PointChoisi));
}

// --- The pointer --------------------------------------------------------------------------------------

void TFormCosmo::Image1MouseMove(int x, int y)
{
    const int dx = x - CentreCadranX, dy = y - CentreCadranY;
    SourisRayon = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
    // The cross shows where a click can choose a point, between the scale and the outer circle.
    Image1->setCursor(RayonsCadran[3] < SourisRayon && SourisRayon < RayonsCadran[9] ? Qt::CrossCursor
                                                                                     : Qt::ArrowCursor);
    // The inverse of PointCadran: straight up, atan2 gives -90° and the result is a full turn,
    // that is 0; straight left it gives 180° and the result is 90°. A dx of 0 is replaced by a
    // tiny value.
    SourisAngle = static_cast<float>(NormaliserAngle(3 * Pi / 2 - std::atan2(double(dy), dx == 0 ? 1e-10 : double(dx))));
}

// Gives the pointer's fields and the tree's button the tint of the ring in use, so the user sees
// where the position comes from.
void TFormCosmo::PositionsCouleurZone(TColor c)
{
    EditPosEcl->setStyleSheet(StyleFond(c));
    EditPosHarm->setStyleSheet(StyleFond(c));
    BtnArbre->SetColor(c);
}

// Works from the radius and angle of the last mouse move. A click outside the dial or on the scale
// sets a free pointer. One among the rings picks the point found there, or a free pointer if none
// is, and choosing a point also makes its ring the searched one. The drawing and the table follow
// without a new calculation.
void TFormCosmo::Image1Click()
{
    const double a = SourisAngle * RadVersDeg, r = SourisRayon;
    const int* R = RayonsCadran;
    // The margins of one or two pixels around the circles leave a dead band, so a click on an edge
    // is not taken for the wrong zone.
    const bool libre = r > R[9] || (r >= R[1] - 1 && r <= R[3] - 2);
    const bool anneaux = R[3] + 2 < r && r < R[9];
    // Elsewhere (the centre, the rim of the scale) a click changes nothing.
    if (!libre && !anneaux) return;
    AngleLibre = 0;
    PointChoisi = 0;
    if (anneaux) {
        if (r < R[5]) AnneauChoisi = AnneauNatal;
        else if (r > R[5] && r < R[7]) AnneauChoisi = AnneauArcSolaire;
        else if (r > R[7]) AnneauChoisi = AnneauTransits;
        // Expects degrees, where SourisAngle is in radians. A result of 0 means no point there,
        // and the angle is then stored as a free pointer below.
        PointChoisi = PointSousClic(Cadran, AnneauChoisi, a);
    }
    if (PointChoisi > 0) CocherRadio(RadioGroupFrom, r < R[5] ? 0 : (r < R[7] ? 1 : 2));
    PositionsCouleurZone(r < R[5] ? CouleurAnneauNatal : (r < R[7] ? CouleurAnneauArcSol : CouleurAnneauTransits));
    if (PointChoisi == 0) AngleLibre = static_cast<float>(a * DegVersRad);
    DessinerLignesMP();
    RemplirArbre();
}

// Starts or ends the following of a chosen pair. Starting reads A and B from the buttons; ending
// goes back to points 1 and 2. Either way the pointer is set free on the pair's midpoint, and
// Actualiser recomputes row 14 for the new pair.
void TFormCosmo::BtnSuivreMPClick()
{
    SuiviMP = !SuiviMP;
    if (SuiviMP) {
        BtnSuivreMP->setText(QStringLiteral("Annuler suivi"));
        BtnSuivreMP->SetColor(RougeCosmo);
        PointA = std::max(0, RadioGroupA->checkedId()) + 1;
        PointB = std::max(0, RadioGroupB->checkedId()) + 2;
        GlyphesCosmo[14] = (PointA == 1 && PointB == 2) ? ':' : ';';
    } else {
        BtnSuivreMP->setText(QStringLiteral("Suivre MP"));
        BtnSuivreMP->SetColor(0x5DCF67);
        PointA = 1;
        PointB = 2;
        GlyphesCosmo[14] = ':';
    }
    const int de = AnneauDe(), H = Cadran.Harmonique;
    // Reads the rings as last computed, before Actualiser: the longitudes of the two points do not
    // depend on which pair is followed.
    const double m = MiPointAngulaire(Cadran.Longitudes[PointA][de], Cadran.Longitudes[PointB][de]);
    PointChoisi = 0;
    // With H = 4 and points at 10° and 30°, the midpoint 20° is shown at 80° on the dial.
    AngleLibre = static_cast<float>(NormaliserAngle(H * ModuloReel(m, DeuxPi / H)));
    Actualiser();
    // The slider gets the focus, so the arrow keys step through the years while the midpoint is
    // watched.
    TrackBarAge->setFocus();
}

// Sets a free pointer on the progressed Moon and marks it. LuneProgressee is the value of the last
// calculation; as the fields may have changed since, Actualiser can move the Moon while the
// pointer keeps the angle taken here.
void TFormCosmo::BtnLuneProgresseeClick()
{
    const int H = Cadran.Harmonique;
    AngleLibre = static_cast<float>(H * ModuloReel(LuneProgressee, DeuxPi / H));
    PointChoisi = 0;
    Actualiser();
    SurimpressionCadran = [this, angle = AngleLibre](TCanvas& c) {
        c.Font.Name = QString::fromStdString(NomPoliceSymboles);
        c.Font.Size = 9;
        c.Font.Color = BleuCosmo;
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        TexteCentreA(c, TDemiA(c), PointCadran(CentreCadranX, CentreCadranY, RayonLuneProgressee, angle),
                     QStringLiteral("B"));
        c.Font.Color = 0;
    };
    // Set and drawn after Actualiser, whose DessinerLignesMP clears the overlay. The angle is
    // captured by value, so a redraw at another size does not depend on AngleLibre.
    SurimpressionCadran(Image1->Canvas());
    Image1->update();
    EditPosEcl->setText(QStringLiteral("B ") + QCosmo(FormaterLongitudeGlyphe(LuneProgressee)));
}

void TFormCosmo::DessinerIsoTrap()
{
    // Works only on the full circle; with another harmonic the button does nothing.
    if (Cadran.Harmonique != 1) return;
    double natal[NbPointsCosmo + 1];
    for (int p = 0; p <= NbPointsCosmo; ++p) natal[p] = Cadran.Longitudes[p][AnneauNatal];
    IsoTrapezes = ChercherIsoTrapezes(natal);
    // Each search lists its own isotrapezes only.
    GridIsoTrap->setRowCount(0);
    // Over what the dial shows, marks included.
    SurimpressionCadran = [this, avant = SurimpressionCadran, vers = AnneauVers(), isos = IsoTrapezes](TCanvas& c) {
        // The earlier overlay is captured and run first, so a mark already on the dial stays under
        // the new lines when the window is resized.
        if (avant) avant(c);
        c.Pen.Color = PourpreCosmo;
        c.Pen.Width = 3;
        c.Pen.Style = psSolid;
        const int cx = CentreCadranX, cy = CentreCadranY, r3 = RayonsCadran[3];
        auto point = [&](int p) { return PointCadran(cx, cy, r3, Cadran.PositionsHarmoniques[p][vers]); };
        auto ligne = [&](QPoint a, QPoint b) {
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        };
        for (const TIsoTrapezeCosmo& t : isos) {
            for (int p : {t.I, t.J, t.K, t.L}) ligne(QPoint(cx, cy), point(p));
            ligne(point(t.I), point(t.J));
            ligne(point(t.K), point(t.L));
        }
        c.Pen.Color = 0;
        c.Pen.Width = 1;
    };
    SurimpressionCadran(Image1->Canvas());
    // Point numbers become letters of the symbol font: 1 is 'A'. The middle column tells the two
    // kinds of figure apart by its glyph.
    for (const TIsoTrapezeCosmo& t : IsoTrapezes) {
        const int rang = GridIsoTrap->rowCount();
        GridIsoTrap->insertRow(rang);
        const QString lettres[3] = {LettreSymbole(char('A' + t.I - 1)) + "/" + LettreSymbole(char('A' + t.J - 1)),
                                    t.Conjonction ? QStringLiteral("m") : QStringLiteral("u"),
                                    LettreSymbole(char('A' + t.K - 1)) + "/" + LettreSymbole(char('A' + t.L - 1))};
        for (int k = 0; k < 3; ++k) GridIsoTrap->setItem(rang, k, new QTableWidgetItem(lettres[k]));
    }
    Image1->update();
    GridIsoTrap->show();
}

// --- Colours ------------------------------------------------------------------------------------------

void TFormCosmo::RadioGroupCouleursClick(int index)
{
    // Stores the choice before redrawing, so the next window opens with it. The file's single "1"
    // or "0" is what the constructor reads.
    ColorerCouronnes = index == 0;
    EcrireFichierReglages(FichierCouronnes, {ColorerCouronnes ? "1" : "0"});
    for (int k = 1; k <= 9; ++k) CouleursCouronnes[k] = ColorerCouronnes ? CouleursCouronnesDefaut[k] : 0xFFFFFF;
    Actualiser();
}

// The borders appear only at harmonic 4 on the screen; with another harmonic the setting changes
// but shows later.
void TFormCosmo::BtnClrDivisionsCFMClick()
{
    DivisionsCFM = !DivisionsCFM;
    Actualiser();
}

void TFormCosmo::BtnTriCFMClick()
{
    // The sort lists the natal points: its page is headed with the natal moment and place, not
    // with the transit chart that is current meanwhile.
    CreerFenetreEnregistree("TFormTRiCFM", parentWidget(),
                            std::any(TOuvertureTriCFM{LigneDateNatale, FicheCosmoSauvee.Ville, CoordonneesNatales}));
}

// --- Keys and closing ----------------------------------------------------------------------------------

bool TFormCosmo::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool champMoment = objet == MaskEditDate || objet == MaskEditHeure || objet == EditFuseau;
        // Enter in one of the moment's fields applies it like the refresh button. Both the main
        // and the keypad key count.
        if (champMoment && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            ActionCosmo([this] { Actualiser(); });
            return true;
        }
        const bool ctrlC = (k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_C;
        // These keys are taken from whichever child has the focus and given to the window, since
        // an edit or a grid would use them itself. The letter q can therefore not be typed in a
        // field.
        if (ctrlC || k->key() == Qt::Key_Escape || k->key() == Qt::Key_F1 || k->text() == "q" || k->text() == "Q") {
            keyPressEvent(k);
            return true;
        }
    }
    // The hour, the start date and the coordinates are checked as the focus leaves them. The event
    // still goes on to the base class.
    if (e->type() == QEvent::FocusOut) {
        if (objet == MaskEditHeure) {
            bool bonne = false;
            const std::string t = MaskEditHeure->text().toStdString();
            try {
                bonne = VerifierHeure(t);
            } catch (const EConvertError&) {
            }
            if (!bonne) {
                AfficherMessage(TypeMessage::Avertissement, Trim(t) + " : heure incorrecte");
                MaskEditHeure->setFocus();
            }
        } else if (objet == MaskEditDateStart && PanelRSRL->isVisible() && !BtnExit->underMouse()) {
            MaskEditDateStartExit();
        } else if (objet == EditLat) VerifierLatitude(EditLat->text().toStdString());
        else if (objet == EditLong) VerifierLongitude(EditLong->text().toStdString());
    }
    return QWidget::eventFilter(objet, e);
}

// Ctrl+C copies the dial's disc, then the help and closing keys are tried, then q. eventFilter
// brings the children's keys here, so a new shortcut has to be added in both places to work from a
// field.
void TFormCosmo::keyPressEvent(QKeyEvent* e)
{
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
        CopierCercle(Image1->Canvas(), CentreCadranX, CentreCadranY, RayonCopieCosmo);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, PageAideCosmo)) return;
    // One quick ephemeris per cosmogram at a time: the one it opened, while it is open.
    if ((e->text() == "q" || e->text() == "Q") && !ephemerideRapide) {
        const int annee = static_cast<int>(TexteVersReel(Copy(MaskEditDate->text().toStdString(), 7, 4)));
        ephemerideRapide = qobject_cast<TFormQuickEphem*>(
            CreerFenetreEnregistree("TFormQuickEphem", parentWidget(), std::any(TOuvertureEphemerideRapide{annee})));
        return;
    }
    QWidget::keyPressEvent(e);
}

// Makes the natal chart current again for the rest of the program. The record goes back before the
// calculation that reads it, and restitue keeps a second close event from doing it twice.
void TFormCosmo::closeEvent(QCloseEvent* e)
{
    if (!restitue) {
        restitue = true;
        FicheCourante = FicheCosmoSauvee;
        CalculerThemeCourant(SeparationGlyphes(6.5));
    }
    QWidget::closeEvent(e);
}

VESPRA_FENETRE(TFormCosmo);

// --- The midpoint texts ---------------------------------------------------------------------------------

void TFormCosmo::GridArbreDblClick()
{
    const int ligne = GridArbre->currentRow();
    if (ligne < 0 || ligne >= static_cast<int>(LignesArbre.size())) return;
    // The row number indexes LignesArbre, which holds the points of each line; the hidden label
    // gives the pointer's point, 0 when it is free.
    const TClesMiPointCosmo cles =
        ClesMiPointCosmo(LignesArbre[ligne].A, LignesArbre[ligne].B, LabelSommet->text().toInt());
    if (!cles.Valide()) return;
    // Both files are read before anything is shown: a missing one opens no panel.
    TFichierTextes base, interp;
    std::string erreur;
    if (!base.Ouvrir("MPBase.int", &erreur) || (!cles.CleSommet.empty() && !interp.Ouvrir("InterpMP.int", &erreur))) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    QStringList texte;
    for (const std::string& l : TexteMiPointCosmo(cles, base.Lignes(), interp.Lignes())) texte << QString::fromStdString(l);
    Memo1->setPlainText(texte.join('\n'));
    PanelTexte->show();
    PanelTexte->raise();
}

void TFormCosmo::BtnFermerTexteClick() { PanelTexte->hide(); }

// --- The dated events -------------------------------------------------------------------------------------

namespace {

// The event glyphs of the symbol font.
constexpr char GlypheEclipseSolaire = '$', GlypheEclipseLunaire = '%';
// Held as unsigned because they are over 127; AjouterEvenement takes a char, and LettreSymbole
// turns it back to the same code.
constexpr unsigned char GlypheNouvelleLune = 186, GlyphePleineLune = 194;

std::string DateHeureEvenementCosmo(double jdUT)
{
    return EcrireInstant(jdUT, TDateInstant::Points, " - ", THeureInstant::HM);
}

// Formats one number by a printf pattern that must hold exactly one floating conversion. The text
// is cut to the buffer's 39 characters.
std::string DecimalesCosmo(const char* format, double x)
{
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, format, x);
    return tampon;
}

}  // namespace

// Adds one event: glyph, Sun's longitude, Moon's text, date, then the hidden longitude in degrees
// and the hidden instant. "%09.5f" pads the longitude to nine characters, 5.25 giving "005.25000".
// The longitude comes in radians and the instant in days.
void TFormCosmo::AjouterEvenement(char glyphe, double soleil, const std::string& lune, double longitude, double jdUT,
                                  const char* formatJour)
{
    const int r = GridEclipses->rowCount();
    GridEclipses->insertRow(r);
    const QString cellules[6] = {LettreSymbole(glyphe),
                                 QCosmo(FormaterLongitudeGlyphe(soleil)),
                                 QCosmo(lune),
                                 QCosmo(DateHeureEvenementCosmo(jdUT)),
                                 QCosmo(DecimalesCosmo("%09.5f", longitude * RadVersDeg)),
                                 QCosmo(DecimalesCosmo(formatJour, jdUT))};
    const QFont symboles(QString::fromStdString(NomPoliceSymboles), 11);
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(cellules[c]);
        if (c == 0) item->setFont(symboles);
        // The instant is kept as a full double beside its text, so a double click returns to it
        // without the loss of the decimals.
        if (c == 5) item->setData(Qt::UserRole, jdUT);
        GridEclipses->setItem(r, c, item);
    }
}

// Lists the eclipses from a year before the date in the field to about a year after it. Both ends
// are tested against the ephemeris before the old list is emptied, so a refusal leaves it in
// place.
void TFormCosmo::BtnEclipsesClick()
{
    int32_t jour = 0, mois = 0, annee = 0;
    const std::string date = MaskEditDate->text().toStdString();
    if (!ControlerDateSaisie("", date, jour, mois, annee)) {
        MaskEditDate->setFocus();
        return;
    }
    // The same day and month of the previous year, then 730 days on: from 14 July 2023 this
    // reaches 13 July 2025, 2024 being a leap year.
    const double debut = DateVersJd(jour, mois, annee - 1, 0), fin = debut + 730;
    if (!ControlerJourEphemeride(Trim(date), debut) || !ControlerJourEphemeride(Trim(date), fin)) return;
    GridEclipses->setRowCount(0);
    for (const TEclipse& e : EclipsesPeriode(debut, fin, 5)) {
        if (e.Solaire)
            AjouterEvenement(GlypheEclipseSolaire, e.Soleil, " ", e.Longitude, e.Jour, "%.6f");
        else
            AjouterEvenement(GlypheEclipseLunaire, e.Soleil, FormaterLongitudeGlyphe(e.Longitude), e.Longitude, e.Jour,
                             "%.4f");
    }
}

// Lists up to six new and full Moons in turn, starting from 30 days before the date. As for the
// eclipses, the period is tested before the list is emptied.
void TFormCosmo::BtnLunaisonsClick()
{
    int32_t jour = 0, mois = 0, annee = 0;
    const std::string date = MaskEditDate->text().toStdString();
    if (!ControlerDateSaisie("", date, jour, mois, annee)) {
        MaskEditDate->setFocus();
        return;
    }
    const double depart = DateVersJd(jour, mois, annee, 0.5) - 30;
    if (!ControlerJourEphemeride(Trim(date), depart) || !ControlerJourEphemeride(Trim(date), depart + 120)) return;
    GridEclipses->setRowCount(0);
    // ColonneCalcul is shared by all the calculations; it is set to 7 in the loop and put back at
    // the end.
    const uint8_t colonne = ColonneCalcul;
    const double k = PremiereLunaison(depart);
    for (int i = 0; i <= 5; ++i) {
        const double kk = k + i / 2.0;
        // A whole kk is a new Moon and a half one a full Moon: the loop moves by halves, so the
        // two alternate. The aspect is 0 for the first and 8 for the second.
        const int aspect = kk == std::floor(kk) ? 0 : 8;
        const auto exact = AffinerPhaseLunaire(aspect, DateSyzygie(kk));
        // A phase that could not be refined is left out of the list and the others are still
        // tried.
        if (!exact) continue;
        const double t = *exact;
        // The search computes in columns of its own.
        ColonneCalcul = 7;
        CalculerAstre(1, t);
        AjouterEvenement(static_cast<char>(aspect == 0 ? GlypheNouvelleLune : GlyphePleineLune), Positions[1][7], " ",
                         Positions[1][7], t, "%.6f");
    }
    ColonneCalcul = colonne;
}

// Takes the window to the event of the clicked row: writes its instant, sets the search from
// transits to natal and the pointer on point 1, then refreshes. The mark, the position fields and
// the title come after Actualiser, which would overwrite or erase them.
void TFormCosmo::GridEclipsesDblClick()
{
    const int ligne = GridEclipses->currentRow();
    if (ligne < 0 || !GridEclipses->item(ligne, 5)) return;
    PositionsCouleurZone(CouleurAnneauTransits);
    // The row's instant as found; its hidden text keeps four or six decimals.
    const QVariant instant = GridEclipses->item(ligne, 5)->data(Qt::UserRole);
    const double t = instant.isValid() ? instant.toDouble() : GridEclipses->item(ligne, 5)->text().toDouble();
    PlacerMomentCosmo(t);
    CocherRadio(RadioGroupFrom, 2);
    CocherRadio(RadioGroupVers, 0);
    const int H = Cadran.Harmonique;
    const double lambda = GridEclipses->item(ligne, 4)->text().toDouble() * DegVersRad;
    PointChoisi = 1;
    // Serves the overlay, not the pointer: with point 1 chosen the axis follows that point, and
    // this angle places the event's glyph.
    AngleLibre = static_cast<float>(H * ModuloReel(lambda, DeuxPi / H));
    AnneauChoisi = AnneauTransits;
    Actualiser();
    const QString glyphe = GridEclipses->item(ligne, 0)->text();
    SurimpressionCadran = [this, glyphe, angle = AngleLibre](TCanvas& c) {
        c.Font.Name = QString::fromStdString(NomPoliceSymboles);
        c.Font.Size = 8;
        c.Font.Color = 0;
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        const int demi = c.TextWidth(QStringLiteral("A")) / 2;
        const QPoint p = PointCadran(CentreCadranX, CentreCadranY, RayonLuneProgressee, angle);
        c.TextOut(p.x() - demi, p.y() - demi, glyphe);
    };
    SurimpressionCadran(Image1->Canvas());
    Image1->update();
    EditPosEcl->setText(glyphe + " " + QCosmo(FormaterLongitudeGlyphe(lambda)));
    EditPosHarm->setText(QCosmo(FormaterAngleDMS(ModuloReel(lambda, DeuxPi / H))));
    setWindowTitle(QCosmo(TitreTheme) + QStringLiteral("  -  Transits du ") + MaskEditDate->text());
}

// --- The returns ------------------------------------------------------------------------------------------

void TFormCosmo::BtnClr1Click()
{
    PanelRSRL->show();
    MaskEditDateStart->setFocus();
}

void TFormCosmo::BtnExitClick() { PanelRSRL->hide(); }

// Checks the start date as its field loses the focus; false means it was refused and the focus
// sent back.
bool TFormCosmo::MaskEditDateStartExit()
{
    int32_t jour = 0, mois = 0, annee = 0;
    if (ControlerDateSaisie("Depuis", MaskEditDateStart->text().toStdString(), jour, mois, annee)) return true;
    MaskEditDateStart->setFocus();
    return false;
}

// Finds a solar or lunar return and makes it the moment shown. The solar one uses only the year
// typed and the lunar one starts from the full date. Nothing is written to the fields until an
// instant has been found; the transit ring then becomes the searched one, with the pointer on the
// Sun or the Moon.
void TFormCosmo::Button1Click()
{
    int32_t jour = 0, mois = 0, annee = 0;
    if (!ControlerDateSaisie("Depuis", MaskEditDateStart->text().toStdString(), jour, mois, annee)) {
        MaskEditDateStart->setFocus();
        return;
    }
    const bool solaire = RadioGroupRSouRL->checkedId() != 1;
    std::optional<double> retour;
    // Clears the errors left by earlier calculations, so that the test after the search speaks of
    // this search alone.
    OublierErreursEphemeride();
    if (solaire) {
        // Only the year counts: the return of the age reached in it.
        const int age = annee - AnneeNaissance;
        // A first estimate by the mean year: born in 1980 with 2020 typed, the age is 40 and the
        // day is 14609.7 after birth. The ephemeris must cover two days on each side.
        const double approche = JourNatalCosmo + age * 365.242198;
        if (!ControlerJourEphemeride("Depuis", approche - 2) || !ControlerJourEphemeride("Depuis", approche + 2)) return;
        FuseauHoraire = 0;
        AgeAnnees = age;
        retour = RetourSolaireCosmo(age, JourNatalCosmo, SoleilNatalCosmo);
    } else {
        const double depart = DateVersJd(jour, mois, annee, 0);
        // The Moon comes back to a longitude in a little over 27 days, so 30 days from the start
        // contain the next return.
        if (!ControlerJourEphemeride("Depuis", depart + 30)) return;
        retour = RetourLunaireCosmo(depart, LuneNataleCosmo);
    }
    // Tested before the missing result below, so a failed calculation is not reported as a return
    // that was not found.
    if (!RechercheCalculable()) return;
    // A return the library does not confirm, though no call failed, is said too.
    if (!retour) {
        AfficherMessage(TypeMessage::Erreur,
                        TexteInstantNonTrouve(solaire ? "du retour solaire" : "du retour de la Lune"));
        return;
    }
    const double t = *retour;
    AnneauChoisi = AnneauTransits;
    // Placed before the title is composed, since the title takes its date from the field written
    // here.
    PlacerMomentCosmo(t);
    PanelRSRL->hide();
    AngleLibre = 0;
    CocherRadio(RadioGroupFrom, 2);
    CocherRadio(RadioGroupVers, 0);
    PointChoisi = solaire ? 1 : 2;
    const QString titre = QCosmo(TitreTheme) + QString::fromUtf8(solaire ? "  -  Rév Sol du " : "   -  Rév Lun du ") +
                          MaskEditDate->text();
    setWindowTitle(titre.left(solaire ? 52 : 53));
    // The age slider follows the moment in Actualiser.
    Actualiser();
}

// --- The place from the atlas -----------------------------------------------------------------------------

void TFormCosmo::BtnOuvrirAtlasLocalClick()
{
    // The atlas opens on this window's place, handed as its opening value: this window writes
    // nothing of the atlas's.
    auto* atlas = qobject_cast<TFormConsultAtlas*>(CreerFenetreEnregistree(
        "TFormConsultAtlas", this, std::any(TOuvertureAtlas{EditVille->text(), EditLong->text(), EditLat->text()})));
    // The cast gives null when no atlas window was created or it is of another type; there is then
    // nothing to connect.
    if (!atlas) return;
    // The atlas may outlive this window: a town chosen after it closed goes nowhere. The town is
    // taken as this window's own action (a call queued to it), on its own chart, not inside the
    // atlas's.
    // The dial is computed again at the town: under the guard of the window's other actions, which
    // puts the place's fields back when it fails.
    connect(
        atlas, &TFormConsultAtlas::VilleRemise, this,
        [this](const QString& ville, const QString& longitude, const QString& latitude, const QString& pays) {
            ActionCosmo([&] { RemettreLieu(ville, longitude, latitude, pays); });
        },
        Qt::QueuedConnection);
}

// Receives the town chosen in the atlas. The four fields are written before Actualiser because the
// calculation reads the place from them.
void TFormCosmo::RemettreLieu(const QString& ville, const QString& longitude, const QString& latitude,
                              const QString& pays)
{
    EditVille->setText(ville);
    EditLong->setText(longitude);
    EditLat->setText(latitude);
    EditPays->setText(pays);
    Actualiser();
}

// --- The printed page ---------------------------------------------------------------------------------

void TFormCosmo::BtnImprimerClick()
{
    const bool couleurs = AfficherMessage(TypeMessage::Confirmation, "Imprimer en couleurs ? ",
                                          BoutonsMessage::OuiNon) == ReponseMessage::Oui;
    // The drawing goes in as a function of the page's canvas and size; NewPage is handed down as a
    // callback, so DessinerPage does not name the printer itself.
    ImprimerPagePoints(this, [this, couleurs](TCanvas& c, int PW, int PH) {
        DessinerPage(c, PW, PH, couleurs, [] { Printer().NewPage(); });
    });
}

// Lays out the sheet: dial, table of the three rings, heading and midpoint tree. Sizes are derived
// from text measured on the canvas, so the page keeps its proportions at any resolution. The tree
// alone may go on to another sheet. It prints the positions of the last calculation and computes
// none.
void TFormCosmo::DessinerPage(TCanvas& c, int largeur, int hauteur, bool couleurs,
                              const std::function<void()>& pageSuivante)
{
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    c.Font.Style = 0;
    c.Font.Color = 0;
    const int lA = c.TextWidth(QStringLiteral("A")), hA = c.TextHeight(QStringLiteral("A"));
    // The height of one table line, 1.3 times the text; the rows, the frame and the heading all
    // count in it.
    const int hh = hA / 2, E = ArrondiCosmo(1.3 * hA);
    c.Font.Name = symboles;
    const int m = 5 * c.TextWidth(QStringLiteral("A"));
    c.Font.Size = 7;
    const int w2 = c.TextWidth(QStringLiteral("A")) / 2;

    // The dial and the table take the page's width, or less on a page too short for them,
    // centred across it.
    const int L = LargeurDessinPageCosmo(largeur, hauteur, E, w2 + 4 * hh);
    const int ox = (largeur - L) / 2;
    const int R = ArrondiCosmo(L * 0.45);

    // The dial: the screen's routines on the page's geometry.
    const int ecranX = CentreCadranX, ecranY = CentreCadranY, ecranLune = RayonLuneProgressee;
    // The drawing routines read the geometry from the window's members. It is saved here and lent
    // to the page, and must be put back before the screen is drawn or clicked again.
    int ecranRayons[10];
    std::copy(std::begin(RayonsCadran), std::end(RayonsCadran), std::begin(ecranRayons));
    CentreCadranX = ox + L / 2;
    CentreCadranY = L / 2;
    for (int k = 1; k <= 9; ++k) RayonsCadran[k] = ArrondiCosmo(R * FacteursRayons[k]);
    RayonLuneProgressee = ArrondiCosmo(RayonsCadran[9] * 1.03);
    // Switches the shared routines to the page's colours, pen widths and fonts. It is reset right
    // after the dial, so later screen drawing is not treated as a page.
    Rendu = {true, couleurs};
    DessinerFondCadran(c);
    if (Cadran.Harmonique == 1) DessinerMaisons(c);
    DessinerAnneauxCadran(c);
    DessinerPointeurEtLignes(c);
    // The figures of the scale and the houses' numbers over the pointer's and the midpoints' lines.
    EcrireEchelleCadran(c);
    if (Cadran.Harmonique == 1) EcrireNumerosMaisonsCadran(c);
    Rendu = {};
    const int centreY = CentreCadranY;
    CentreCadranX = ecranX;
    CentreCadranY = ecranY;
    RayonLuneProgressee = ecranLune;
    std::copy(std::begin(ecranRayons), std::end(ecranRayons), std::begin(RayonsCadran));

    // The table of the three rings.
    const int T = centreY + R + E;
    // Four equal columns, three for the rings and one for the tree: a width of 4000 with margins
    // of 200 gives 900 each.
    const int col = ArrondiCosmo((L - 2.0 * m) / 4);
    const int gauche = ox + m, droite = ox + L - m, pied = T + 17 * E + w2;
    c.Pen.Color = 0;
    c.Pen.Width = 3;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(gauche, T - E, droite, pied);
    c.MoveTo(gauche, T);
    c.LineTo(droite, T);
    for (int k = 1; k <= 3; ++k) {
        c.MoveTo(gauche + k * col, T - E);
        c.LineTo(gauche + k * col, pied);
    }
    c.Pen.Width = 1;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    const int yTitres = T - E + (E - hA) / 2;
    const char* const titres[3] = {"Natal (int)", "Arc Sol (mil)", "Transit (ext)"};
    for (int k = 0; k < 3; ++k)
        c.TextOut(gauche + k * col + (col - c.TextWidth(QString::fromUtf8(titres[k]))) / 2, yTitres,
                  QString::fromUtf8(titres[k]));
    c.Font.Name = symboles;
    c.Font.Size = 7;
    const double secteur = DeuxPi / Cadran.Harmonique;
    // The columns of Positions in the order of the titles above: 6 natal, 2 solar arc, 1 transit.
    // The two lists must change together.
    const int colonnesPositions[3] = {6, 2, 1};
    // Measured on a sample as long as a full line, so that the three items of a cell are centred
    // as one block and stay aligned from row to row.
    const int decalage = (col - c.TextWidth(QString::fromUtf8("a  12b31 12°31'"))) / 2;
    for (int r = 1; r <= NbPointsCosmo; ++r)
        for (int k = 0; k < 3; ++k) {
            const double lon = Positions[r][colonnesPositions[k]];
            const int x0 = gauche + k * col + decalage, y = T + r * E;
            c.TextOut(x0, y, LettreSymbole(GlyphesCosmo[r]));
            c.TextOut(x0 + 5 * w2, y, QCosmo(FormaterLongitudeGlyphe(lon)));
            c.TextOut(x0 + 15 * w2, y, QCosmo(FormaterDegresMinutes(ModuloReel(lon, secteur) * RadVersDeg)));
        }

    // The heading, over whatever the crowns cover of its band.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    c.Font.Color = 0;
    // The field holds degrees.minutes, so it is turned into decimal degrees before formatting:
    // -35.30 means 35°30' South and becomes -35.5.
    LatitudeLieu = SexaVersDecimal(TexteVersReel(EditLat->text().toStdString()));
    LongitudeLieu = SexaVersDecimal(TexteVersReel(EditLong->text().toStdString()));
    const std::string natal[5] = {TitreTheme, "NATAL", LigneDateNatale, FicheCosmoSauvee.Ville, CoordonneesNatales};
    const std::string moment[6] = {
        "Arc Sol & Transits",
        MaskEditDate->text().toStdString(),
        HeureFuseauPageCosmo(MaskEditHeure->text().toStdString(), EditFuseau->text().toStdString()),
        FicheCourante.Ville,
        FormaterLatitudeGeo(LatitudeLieu) + " - " + FormaterLongitudeGeo(LongitudeLieu),
        "Arc Sol : " + Edit2->text().toStdString()};
    // The natal lines go on the left and the moment's on the right, aligned by their own width.
    // The right side has one line more, the solar arc, hence the test on n.
    for (int n = 0; n < 6; ++n) {
        const int yLigne = 4 * hh + n * E;
        if (n < 5) {
            c.Font.Style = n == 1 ? fsBold : 0;
            c.TextOut(5 * lA, yLigne, QCosmo(natal[n]));
        }
        c.Font.Style = n == 0 ? fsBold : 0;
        const QString t = QCosmo(moment[n]);
        c.TextOut(largeur - 5 * lA - c.TextWidth(t), yLigne, t);
    }
    c.Font.Style = 0;

    // The tree in the fourth column, on the next sheet when it runs past this one's foot.
    c.Font.Name = symboles;
    c.Font.Size = 7;
    const int arbre = gauche + 3 * col;
    c.TextOut(arbre + (col - c.TextWidth(BtnArbre->text())) / 2, T + E, BtnArbre->text());
    if (SuiviMP)
        c.TextOut(arbre + (col - c.TextWidth(QStringLiteral(";=A/B"))) / 2, T - E,
                  QStringLiteral(";=") + QChar(64 + PointA) + "/" + QChar(64 + PointB));
    const int xArbre = arbre + (col - c.TextWidth(QStringLiteral("A -0°22' A"))) / 2;
    int y = T + 3 * E;
    for (const TLigneArbreCosmo& l : LignesArbre) {
        // Starts another sheet when the next line would pass the foot, and goes on near its top.
        // The column keeps its place across the page, but the frame and the heading are not
        // repeated.
        if (y + E > hauteur) {
            pageSuivante();
            y = 4 * hh;
        }
        c.TextOut(xArbre, y, QCosmo(l.Lettre1 + " " + l.Ecart + " " + l.Lettre2));
        y += E;
    }
}
