/*
 * Directs a natal chart by adding one arc to its points and house cusps, and draws the result
 * around the natal wheel. The buttons, the date box and the list of kinds change Age, Jp, Jd or
 * Genre, then Recalcul refreshes the natal reference and PositionsDirigees asks CalculerArc for
 * the arc. The chart lives in global tables: column 6 of Positions and CuspidesRadix hold the
 * natal places, column 1 and Cuspides the directed ones, so the natal side must be filled first.
 * Jp advances one day per year of age while Jd is the real calendar date. Printing reuses the
 * places and aspects last computed.
 */
#include "techniques/directions/Dirrythm.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "data/Horloge.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/commun/PasEntier.h"
#include "techniques/directions/NewDirect.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


namespace {
// Days in a year of age, used both ways between Age and the calendar date Jd. The two orbs below
// are in radians, each very close to one degree.
constexpr double AnneeTropique = 365.242198;
constexpr float OrbeSymbolique = 0.017462019f;
constexpr float OrbeSolaire = 0.017454166f;


// Indexed by Genre, so the order must match the lines of ComboBox1. The leading space serves the
// header texts; the window title trims it.
const char* const Titres[] = {" Symboliques", " Solaires",  " Lunaires", " Rythmiques",
                              " Al Tazir",    " Logarithmiques", " Duzeve"};

// The bi-wheel of the returns with the directed chart read straight from column 1, on the
// chart's own colours, one orb for all aspects and every pair of the sixteen points counted.
TVarianteBiRoue VarianteDirigee()
{
    // The single orb is not set here, because it depends on the kind of direction:
    // PositionsDirigees writes it before drawing.
    TVarianteBiRoue v;
    v.facteurR0 = 0.14;
    v.facteurA = 2.2;
    v.facteurRd = 1.16;
    v.facteurCe = 1.16;
    v.facteurEe = 1.09;
    v.facteurCopie = 0;
    v.tailleSignes = 12;
    v.tailleGlyphesInterieur = 11;
    v.cercleMilieu = false;
    v.pointRetrograde = true;
    v.pointMesureA = true;
    v.departOrientation = true;
    v.tailleMarqueAxes = 10;
    v.facteurMarqueAxesExterieur = 1.1;
    v.grillePetitEcran = true;
    v.couleurMaisonsExterieur = 0xFF8C02;  // light blue
    v.fondCouleurTheme = true;
    v.copieExterieur = false;
    v.etiquetteExterieur = QString::fromUtf8("Dirigées");
    v.etiquetteInterieur = QStringLiteral("Natales");
    v.aspectsJuxtaposes = false;
    v.dernierAspect = 14;
    v.sauterPairesAngles = false;
    v.seulementAffiches = false;
    return v;
}

VESPRA_FENETRE(TFormDirRythm);

}  // namespace

// Degrees of arc for an age in years. At age 0 the logarithm of 10 gives 120 - 120 = 0; at about
// 6.9 years the argument reaches 100 and the arc 120°, at about 68.2 years 1000 and 240°. A
// negative age soon makes the argument negative, so CalculerArc refuses it.
double ArcLogarithmique(double age) { return 120 * std::log10(age / 0.07666 + 10) - 120; }

std::string ZoneEntetePage(double fuseauHeures, const std::string& texteFuseau)
{
    return SuffixeFuseauHorloge(texteFuseau, fuseauHeures);
}

TFormDirRythm::TFormDirRythm(QWidget* parent)
    : QWidget(parent, Qt::Window), Roue(VarianteDirigee()), Natal(SeparationGlyphes(8.5))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 40);

    auto* general = new QVBoxLayout(this);
    general->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(this);
    general->addWidget(Image1, 1);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    // Two rows: the moves in time above, the kind, its divisor and arc below, so that every
    // control stays on a 1366-pixel screen.
    auto* rangees = new QVBoxLayout(Panel1);
    rangees->setContentsMargins(4, 2, 4, 2);
    rangees->setSpacing(2);
    auto* ligne = new QHBoxLayout;
    rangees->addLayout(ligne);
    // The number of years is copied into the click handlers, as they run long after this helper
    // has returned. One handler steps forward and the other back by the same amount.
    auto paire = [&](const char* etiquette, QToolButton*& plus, QToolButton*& moins, double annees) {
        CreerPaireDePas(ligne, Panel1, etiquette, plus, moins);
        connect(plus, &QToolButton::clicked, this, [this, annees] { ProtegerAction([&] { Pas(annees); }); });
        connect(moins, &QToolButton::clicked, this, [this, annees] { ProtegerAction([&] { Pas(-annees); }); });
    };
    paire("1 mois", SpeedButton3, SpeedButton4, 0.08333);
    paire("1 an", SpeedButton1, SpeedButton2, 1);
    paire("5 ans", BtnPlus1H, BtnMoins1H, 5);
    paire("10 ans", SpeedButton5, SpeedButton6, 10);
    ligne->addWidget(new QLabel("Date", Panel1));
    MaskEditDate = new QLineEdit(Panel1);
    MaskEditDate->setInputMask("99.99.9999;_");
    MaskEditDate->setFixedWidth(90);
    ligne->addWidget(MaskEditDate);
    BitBtnNow = new QPushButton("Now", Panel1);
    ButtonCalcul = new QPushButton("Calculer", Panel1);
    ButtonCalcul->setDefault(true);
    BtnReset = new QPushButton("Reset", Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnNow, ButtonCalcul, BtnReset}) ligne->addWidget(w);
    ligne = new QHBoxLayout;
    rangees->addLayout(ligne);
    ligne->addWidget(new QLabel("Directions :", Panel1));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->addItems({"Symboliques", "Solaires", "Lunaires", "Rythmiques", "Al Tazir...", "Logarithmiques",
                         "Duzeve"});
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setPlaceholderText("Symboliques");
    ligne->addWidget(ComboBox1);
    ligne->addWidget(new QLabel("Diviseur :", Panel1));
    EditAtacir = new QLineEdit("360", Panel1);
    EditAtacir->setFixedWidth(70);
    // Sends the key presses of this box through eventFilter before the box sees them.
    EditAtacir->installEventFilter(this);
    ligne->addWidget(EditAtacir);
    LabelAvance = new QLabel("=> ", Panel1);
    LabelAvance->setMinimumWidth(110);
    ligne->addWidget(LabelAvance);
    ligne->addSpacing(8);
    ligne->addWidget(new QLabel("Arc : ", Panel1));
    LabeledEdit1 = new QLineEdit(Panel1);
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setFixedWidth(90);
    ligne->addWidget(LabeledEdit1);
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnImprimer->setToolTip("Imprimer");
    SpeedButtonFermer = new QPushButton("Fermer", Panel1);
    SpeedButtonFermer->setToolTip("Fermer");
    ligne->addWidget(BitBtnImprimer);
    ligne->addWidget(SpeedButtonFermer);
    general->addWidget(Panel1, 0, Qt::AlignHCenter);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnNow, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnNowClick(); }); });
    // The reset chooses the first kind of directions too: a reset that fails leaves the kind shown
    // and the one computed with as they were.
    connect(BtnReset, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { BtnResetClick(); }, Genre, Age, FractionAge, Jp, Jd); });
    });
    // The kind chosen directs the chart again: a computation cut short keeps the kind, the date, the
    // arc and the picture the window showed.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        ProtegerAction([&] {
            try {
                ActionEntiere(this, [&] { Garder([&] { ComboBox1Change(index); }); }, Genre);
            } catch (...) {
                // The list moved to the line chosen before the action began.
                const QSignalBlocker muet(ComboBox1);
                ComboBox1->setCurrentIndex(LigneGenreMontree);
                // Thrown again so that ProtegerAction still receives the failure after the list
                // has gone back to its former line.
                throw;
            }
            // Reached only when the action did not throw. This is the line the list returns to if
            // a later choice fails.
            LigneGenreMontree = index;
        });
    });
    connect(EditAtacir, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Clearing the box to type another divisor passes through an empty text, which would
        // otherwise raise an error message. An empty box is read when editing ends.
        if (!t.isEmpty()) ProtegerAction([this] { EditAtacirChange(); });
    });
    connect(EditAtacir, &QLineEdit::editingFinished, this, [this] { ProtegerAction([this] { EditAtacirChange(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    Genre = 1;
    TFormEnterData::DefinirTexteMasque(MaskEditDate, VersQ(JdVersDate(JourJulien)));
    Roue.EtalerInterieurInitial(SeparationGlyphes(7));
    // The wheel calls back into the window for its header, because the title, date, orb and arc
    // are known here and not in the wheel.
    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };
    // Both dates start at the birth, where the age is 0 by definition.
    Jp = Jd = JourJulien;
    setWindowTitle(VersQ(TitreTheme));
    // The image gets its size before the first drawing, which Recalcul makes below.
    Image1->SetSize(width(), height() - Panel1->sizeHint().height());
    show();
    Recalcul();
}

TFormDirRythm::~TFormDirRythm()
{
}

// A replacement canvas, when one is set, receives the wheel in place of the picture on screen.
TCanvas& TFormDirRythm::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

QString TFormDirRythm::Titre() const { return QString::fromUtf8(Titres[Genre]); }

template <class F>
void TFormDirRythm::Garder(F&& action)
{
    // Lists what a step may change: the three boxes and the time, arc and orb fields, so that a
    // step cut short can leave them as they were. A new field changed by Recalcul belongs in this
    // list. Genre is not in it, which is why the handlers that change the kind add ActionEntiere
    // around the step.
    PasEntier(std::forward<F>(action), {MaskEditDate, EditAtacir, LabeledEdit1}, {}, Age, FractionAge, Jp, Jd, Arc,
              Diviseur, Orbe);
}

void TFormDirRythm::Recalcul()
{
    // Past the birth the natal ring is the reference, under the settings of the moment; the
    // window's own reference moves only once the directed chart is computed too.
    TRadixSelonReglages natal = Natal;
    // Works on the local copy. The ring of natal glyphs is spread out again only if the refresh
    // reports a change.
    if (Age != 0 && natal.Actualiser()) Roue.EtalerInterieurInitial(SeparationGlyphes(7));
    if (Age == 0) {
        // The birth: the natal chart rebuilt from the record, doubled.
        Jp = JourJulien;
        // The natal chart is computed into column 1, then copied to columns 6 and 5 and to
        // CuspidesRadix, from which the directed places are derived. The copy must be made before
        // PositionsDirigees overwrites column 1.
        ColonneCalcul = 1;
        CalculerThemeCourant(SeparationGlyphes(8));
        for (int p = 1; p <= 22; ++p) {
            Positions[p][6] = Positions[p][1];
            Positions[p][5] = Positions[p][3];
        }
        std::copy(Cuspides, Cuspides + 13, CuspidesRadix);
    }
    ColonneCalcul = 1;
    // A date before the birth computes no arc and leaves the last wheel on screen.
    if (Age >= 0) PositionsDirigees();
    Natal = natal;
}

// Sets Arc and Orbe for the current kind. Returns false when there is no arc to give, and the
// caller then draws nothing. Apart from the symbolic kind, it writes positions of the progressed
// day into column 1, which the caller replaces with the directed ones.
bool TFormDirRythm::CalculerArc()
{
    double ascD = 0;
    if (Genre != 0) {
        // The progressed day: its planets and houses; only the rhythmic kind keeps its Ascendant.
        ColonneCalcul = 1;
        LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
        // A latitude of exactly 0 is replaced by a tiny angle before the houses are computed.
        const double phi = LatitudeLieu == 0 ? 1e-6 : LatitudeLieu * DegVersRad;
        LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
        FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
        // One day after birth for each whole year: age 30.4 uses the 30th day. The remaining 0.4
        // is left to FractionAge.
        const double D = JourJulien + Trunc(Age);
        // The sidereal time goes into a global and is set for the same day before each computation
        // of the houses.
        TempsSideral = RamcApparent(D, LongitudeLieu);
        CalculerPlanetes(1, JdUTVersJdTT(D));
        CalculerMaisons(SystemeMaisons, D, phi, Obliquite);
        // Read now, because the houses of the following day will overwrite this Ascendant.
        ascD = Positions[11][1];
        if (Genre == 3) {
            TempsSideral = RamcApparent(D + 1, LongitudeLieu);
            CalculerMaisons(SystemeMaisons, D + 1, phi, Obliquite);
            const double ascN = Positions[11][1];
            // The Ascendant's motion between two progressed days stands for one year of life. It
            // is folded to at most half a turn and also serves as the orb of the aspects.
            double orbe = NormaliserAngle(ascN - ascD);
            if (orbe > Pi) orbe = 2 * Pi - orbe;
            Orbe = static_cast<float>(orbe);
            // Whole years come from the progressed Ascendant, the rest by proportion: with a
            // yearly motion of 1.2° and an age of 30.5, 0.6° is added to the arc of the 30th day.
            Arc = NormaliserAngle(ascD - Positions[11][6]) + orbe * FractionAge;
            return true;
        }
    }
    switch (Genre) {
    case 0:
        // One degree a year: age 30.5 gives an arc of 30.5°.
        Arc = Age * DegVersRad;
        Orbe = OrbeSymbolique;
        return true;
    case 1:
        // The Sun of the progressed moment goes into column 2, leaving column 1 alone. Jp already
        // contains the fraction of a day, so no interpolation is needed. ColonneCalcul must go
        // back to 1 afterwards for the code that follows.
        ColonneCalcul = 2;
        JourJulienTT = JdUTVersJdTT(Jp);
        CalculerSoleil(JourJulienTT);
        Arc = NormaliserAngle(Positions[1][2] - Positions[1][6]);
        ColonneCalcul = 1;
        Orbe = OrbeSolaire;
        return true;
    case 2:
        ColonneCalcul = 2;
        CalculerAstre(2, Jp);
        // The Moon's progressed motion since birth, brought back within one turn.
        Arc = NormaliserAngle(Positions[2][2] - Positions[2][6]);
        ColonneCalcul = 1;
        Orbe = OrbeSymbolique;
        return true;
    case 4:
        // Reads the box again, so the arc follows the text shown. A text that cannot be read also
        // sets the divisor to 0 and ends at the test below.
        EditAtacirChange();
        // A divisor of 0 gives no arc a year: the picture stays as it was.
        if (Diviseur == 0) return false;
        // The divisor is the number of years for a full turn: 360 gives 1° a year; 72 gives 5° a
        // year, so 50° at age 10.
        Arc = NormaliserAngle(360 / Diviseur * Age * DegVersRad);
        Orbe = OrbeSymbolique;
        return true;
    case 5: {
        if (Age < 0) return false;
        Orbe = OrbeSymbolique;
        // At or next to the birth the yearly rate L / Age would divide by zero or nearly so, and
        // the arc is simply 0.
        if (Age <= 1e-5) {
            EditAtacir->setText("0.00000");
            Arc = 0;
            return true;
        }
        const double L = ArcLogarithmique(Age);
        // Shows the divisor that would give the same arc at a constant rate: at about 6.9 years,
        // 120° is some 17.39° a year, hence about 20.7. Changing the text also updates Diviseur
        // and the label beside it.
        EditAtacir->setText(VersQ(FormatFloat("0.00000", 360 / (L / Age))));
        Arc = NormaliserAngle(L * DegVersRad);
        return true;
    }
    default:
        // Duzeve: the Midheaven's yearly step in right ascension over the natal Sun's degree.
        Arc = NormaliserAngle(CleDuzeve(Positions[1][6], std::sin(Obliquite), std::cos(Obliquite)) * Age);
        Orbe = OrbeSymbolique;
        return true;
    }
}

void TFormDirRythm::PositionsDirigees()
{
    try {
        // A latitude, longitude or time zone that cannot be read ends here with a message, before
        // anything is drawn.
        if (!CalculerArc()) return;
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    LabeledEdit1->setText(VersQ(FormaterAngleDMS(Arc)));
    // Starts from the natal column each time, so arcs do not add up from one step to the next. The
    // cusps are handled in the same way from CuspidesRadix.
    for (int p = 1; p <= 27; ++p) Positions[p][1] = NormaliserAngle(Positions[p][6] + Arc);
    for (int k = 1; k <= 12; ++k) Cuspides[k] = static_cast<float>(NormaliserAngle(CuspidesRadix[k] + Arc));
    for (int p = 1; p <= 22; ++p) Positions[p][3] = 0.001;  // a directed point is never retrograde
    // The glyphs are spread apart once the directed places are final, and before the outer ring is
    // drawn.
    EtalerAstresTheme1(SeparationGlyphes(7.5));
    // Must be set before the aspects are looked for, since this is the tolerance they are judged
    // by.
    Roue.Variante.orbeUnique = Orbe;
    TCanvas& c = Dessin();
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    Roue.AspectsIntExt(c);
    if (HauteurEcran() > 800) ListePositions(c);
    Image1->update();
    setWindowTitle(VersQ(TitreTheme) + " - Directions " + Titre().trimmed());
}

void TFormDirRythm::Entete(TCanvas& c, const TBiRoue& r)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = CouleurTrait;
    const int h = c.TextHeight("A");
    const QString lignes[] = {VersQ(TitreTheme) + " - Directions " + Titre(),
                              "pour la date du : " + TFormEnterData::TexteMasque(MaskEditDate), VersQ(FicheCourante.Ville)};
    const int hauts[] = {1, h, 2 * h};
    // The top and width of each line go to XEntete, which finds one left edge for all three.
    std::vector<std::pair<int, int>> boites;
    for (int k = 0; k < 3; ++k) boites.emplace_back(hauts[k], c.TextWidth(lignes[k]));
    const int x = r.XEntete(c, r.cx - 2 * r.R1, h, boites);
    for (int k = 0; k < 3; ++k) c.TextOut(x, hauts[k], lignes[k]);
    // On the line of the grid's column letters, after them and their "Natales".
    c.Font.Size = 9;
    const int apresGrille = r.gx + 17 * r.Case + c.TextWidth(r.Variante.etiquetteInterieur + "   ");
    c.Font.Size = 10;
    const QString mesures = VersQ("Orbe : " + FormaterAngleDM(2, Orbe) + "   Arc : " + FormaterAngleDMS(Arc) +
                                  "   Age : " + FormaterAnneesMois(Age));
    // Left of the wheel and its outer labels (the IC's degree hangs below it on this line).
    const int avantRoue = r.cx - r.Rn - c.TextWidth("29°51") - c.TextWidth(mesures);
    // The text moves left to stay clear of the wheel, but never further than the end of the grid's
    // labels: if the two limits conflict, the grid wins.
    c.TextOut(std::max(std::min(r.cx - Arrondi(2.5 * r.R1), avantRoue), apresGrille), r.gy + Arrondi(16.5 * r.Case),
              mesures);
}

// Directed and natal longitudes of the sixteen points, where a tall screen leaves room.
void TFormDirRythm::ListePositions(TCanvas& c)
{
    c.Brush.Style = bsClear;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Style = 0;
    c.Font.Size = 7;
    const int pas = Arrondi(1.4 * c.TextHeight("A"));
    for (int i = 1; i <= 16; ++i) {
        // Codes run from A for point 1 to O for point 15. Point 16 takes Q, not the P that the
        // formula would give.
        const QString lettre = CarAnsi(static_cast<unsigned char>(i == 16 ? 'Q' : 64 + i));
        const int y = 2 + (i - 1) * pas;
        c.Font.Color = CouleurPointEcran[i];
        c.TextOut(6, y, lettre);
        c.Font.Color = CouleurTrait;
        c.TextOut(6 + c.TextWidth(lettre), y,
                  VersQ("  " + FormaterLongitudeGlyphe(Positions[i][1]) + " " + FormaterLongitudeGlyphe(Positions[i][6])));
    }
}

void TFormDirRythm::Pas(double annees)
{
    Garder([&] {
        // Jp counts one day per year, so the years of the step are added to it directly. From 30
        // days after birth, a step of 5 gives age 35 and a calendar date 12783.48 days after
        // birth.
        const double age = Jp + annees - JourJulien;
        // The resulting date is checked before any field changes, so a step that is refused has no
        // effect.
        if (!ControlerJourEphemeride("Date", age * AnneeTropique + JourJulien)) return;
        Jp += annees;
        Age = Jp - JourJulien;
        FractionAge = Frac(Age);
        Jd = Age * AnneeTropique + JourJulien;
        TFormEnterData::DefinirTexteMasque(MaskEditDate, VersQ(JdVersDate(Jd)));
        Recalcul();
    });
}

bool TFormDirRythm::DateTextToJd()
{
    int32_t jour, mois, an;
    if (!ControlerDateSaisie("Date", Trim(TFormEnterData::TexteMasque(MaskEditDate).toStdString()), jour, mois,
                             an))
        return false;
    // The box holds a date without a time. The hour is taken from the birth, so that the birth
    // date itself gives an age of 0.
    Jd = JdMemeHeureTU(jour, mois, an, JourJulien);
    return true;
}

// The way back from Pas: the calendar date gives the age, and the age gives the progressed day. A
// date 3652.42198 days after birth gives age 10 and Jp ten days after birth.
void TFormDirRythm::ButtonCalculClick()
{
    Garder([&] {
        if (!DateTextToJd()) {
            MaskEditDate->setFocus();
            return;
        }
        Age = (Jd - JourJulien) / AnneeTropique;
        FractionAge = Frac(Age);
        Jp = JourJulien + Age;
        Recalcul();
    });
}

void TFormDirRythm::BitBtnNowClick()
{
    Garder([&] {
        TFormEnterData::DefinirTexteMasque(MaskEditDate, DateDuJourLocal().toString("dd.MM.yyyy"));
        ButtonCalculClick();
    });
}

void TFormDirRythm::BtnResetClick()
{
    Jp = JourJulien;
    TFormEnterData::DefinirTexteMasque(MaskEditDate, VersQ(JdVersDate(JourJulien)));
    DateTextToJd();
    // Set by hand to exactly 0, because Recalcul rebuilds the natal chart only on an exact 0.
    Age = 0;
    FractionAge = 0;
    // Changing the text also runs EditAtacirChange, provided the text was different, and so brings
    // the divisor and its label up to date.
    EditAtacir->setText("360");
    // Setting the line from code does not emit activated, so ComboBox1Change does not run. Genre
    // and the remembered line are therefore set here as well.
    ComboBox1->setCurrentIndex(0);
    LigneGenreMontree = 0;
    Genre = 0;
    Recalcul();
}

void TFormDirRythm::ComboBox1Change(int index)
{
    BtnReset->setFocus();
    if (index < 0) return;
    Genre = static_cast<uint8_t>(index);
    Age = Jp - JourJulien;
    FractionAge = Frac(Age);
    // Within 0.003 year, about 1.1 days, of the birth, or before it, the new kind is noted but
    // nothing is drawn again; Jp goes back to the birth.
    if (Age < 0.003) Jp = JourJulien;
    if (Age <= 0.003) return;
    Jd = Age * AnneeTropique + JourJulien;
    TFormEnterData::DefinirTexteMasque(MaskEditDate, VersQ(JdVersDate(Jd)));
    JourJulienTT = JdUTVersJdTT(Jp);
    Recalcul();
}

// Called on each change of a text that is not empty, when editing ends, and by CalculerArc. A
// divisor of 0 stands for both a typed zero and an unreadable text, and in both cases no yearly
// rate is shown.
void TFormDirRythm::EditAtacirChange()
{
    try {
        Diviseur = StrToFloat(EditAtacir->text().toStdString());
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        Diviseur = 0;
        LabelAvance->clear();
        return;
    }
    LabelAvance->setText(Diviseur == 0 ? QString()
                                       : VersQ(" => " + FormatFloat("0.00000", 360 / Diviseur)) + QString::fromUtf8(" °/an"));
}

bool TFormDirRythm::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditAtacir && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Editing keys such as Backspace and the arrows, and Ctrl shortcuts, are let through.
        // Pasted text is therefore not filtered here; EditAtacirChange reports it if it is not a
        // number.
        const bool caractere = !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
        if (caractere && !t.at(0).isDigit() && t != ".") {
            // The rejected key never reaches the box.
            AfficherMessage(TypeMessage::Avertissement, "N'entrez que des chiffres et/ou le point !");
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFormDirRythm::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "DirectionsRythmEtSolaires.htm")) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        // Copies the disc from the picture on screen, with a margin of 7% around the wheel's outer
        // radius.
        CopierCercle(Image1->Canvas(), Roue.cx, Roue.cy, Arrondi(1.07 * Roue.Rn));
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFormDirRythm::BitBtnImprimerClick()
{
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    ReinitialiserCrayonImprimante();
    TCanvas& c = Printer().Canvas();
    const int W = Printer().PageWidth(), H = Printer().PageHeight();
    const int m = Arrondi(0.02 * W);
    // The radii derive from the page width, each from the one before. A width of 2000 gives a
    // margin of 40, r0 = 257, r1 = 342 and a = 793, so a circle of radius a, 1586 across, fits in
    // the 1920 between the margins.
    const int r0 = Arrondi(0.134 * (W - 2 * m)), r1 = Arrondi(1.33 * r0), mi1 = Arrondi((r0 + r1) / 2.0),
              a = Arrondi(2.32 * r1), mi2 = Arrondi((r1 + a) / 2.0);
    // The wheel is centred across the page, about 35% of the way down, which leaves the bottom for
    // the aspect grid. The grid's top is measured up from the lower margin, at 18 cells.
    const int X = (W - 2 * m) / 2 + m, Y = (H / 2) / 5 + (H / 2) / 2 + m;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    c.Font.Style = 0;
    const int t = Arrondi(1.18 * c.TextHeight("m"));
    const int gx = 2 * t + m, gy = (H - m) - Arrondi(18.0 * t);
    c.Pen.Width = 3;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(m, m, W - m, H - m);
    c.Pen.Width = 1;
    // Angle added to longitudes on the page. With orientation o and a house system, the natal
    // Ascendant is brought to 180°: at 100°, depart is 80°. Otherwise 0° Aries goes to 180°, or to
    // 0 with orientation d.
    float depart = static_cast<float>(Pi);
    if (Orientation == 'o' && SystemeMaisons != 0) depart = static_cast<float>(Pi - Positions[11][6]);
    if (Orientation == 'd') depart = 0;
    ImprimerBiRoue(gx, gy, r0, r1, mi1, a, mi2, X, Y, t, depart);

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.TextOut(gx - t, gy - t, QString::fromUtf8("Dirigées (Extér.)"));
    c.TextOut(gx - t + 17 * t + c.TextWidth("a"), gy + Arrondi(16.5 * t + c.TextHeight("N") / 2.0),
              QStringLiteral("Natales (Int.)"));

    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 16; ++j) {
            // The aspects are those of the wheel on screen, asked by pair: i is a natal point,
            // read in column 6, and j a directed one, in column 1.
            const int n = Roue.AspectDuCouple(i, j);
            if (n == 0) continue;
            const TColor couleur = ImpressionCouleur ? CouleurAspectImpression[n] : clBlack;
            uint8_t style;
            int tiret;
            // Some aspects have no line in the wheel, yet their sign is still written in the grid
            // below.
            if (TraitAspectBiRoue(n, true, style, tiret)) {
                const QPoint p1 = PointRoue(X, Y, r0, Positions[i][6] + depart);
                const QPoint p2 = PointRoue(X, Y, r0, Positions[j][1] + depart);
                TracerLigne(c, p1.x(), p1.y(), p2.x(), p2.y(), tiret, 5, couleur, style);
                // The pen is put back to thin and solid, so the dash pattern of one aspect does
                // not carry over to what is drawn next.
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 9;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            const QString l = CarAnsi(static_cast<unsigned char>(185 + n));
            // The natal point chooses the column and the directed point the row, with the sign
            // centred in its cell: natal 3 with directed 2 goes in the third column, second row.
            c.TextOut(gx + (i - 1) * t + (t - c.TextWidth(l)) / 2, gy + (j - 1) * t + (t - c.TextHeight(l)) / 2, l);
        }

    c.Font.Name = QStringLiteral("Tahoma");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("A");
    const int x = m + c.TextWidth("A");
    QString l1 = VersQ(TitreTheme) + " - Directions " + Titre() + " pour le " + TFormEnterData::TexteMasque(MaskEditDate) +
                 " (" + VersQ(FormaterAnneesMois(Age)) + ")";
    if (ComboBox1->currentIndex() == 4) l1 += " Diviseur : " + EditAtacir->text() + " (" + LabelAvance->text() + ")";
    const QStringList lignes = {
        l1,
        QString::fromUtf8("Né(e) le : ") + VersQ(FicheCourante.Date + " à " + FicheCourante.Heure +
                                             ZoneEntetePage(FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long), FicheCourante.Fuseau)),
        VersQ(FicheCourante.Ville), VersQ(CoordonneesTexte)};
    for (int i = 0; i < lignes.size(); ++i) c.TextOut(x, m + h / 2 + i * h, lignes[i]);
    c.Font.Size = 9;
    c.TextOut(X + c.TextWidth("A"), (H - m) - 5 * h,
              VersQ("Orbe des aspects : " + FormaterAngleDM(2, Orbe) + "     Arc de direction : " + FormaterAngleDMS(Arc)));
    c.Font.Size = 7;
    const QString b = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - m - c.TextWidth("xx" + b + "xxx") + c.TextWidth("xx"), (H - m) - 2 * h, b);
    travail.Terminer();
}
