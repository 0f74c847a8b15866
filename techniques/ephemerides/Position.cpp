/*
 * Builds the window of measures and, in the same pass, the data for its dial. The factory is
 * registered by name and checks the record's date and hour; the constructor then creates the
 * widgets and runs FormCreate. FormCreate sizes the dial's canvas, has AfficherPositions fill the
 * main table and draw the dial, and only then fills the topocentric table, which reads the
 * latitude stored by that call. Hours, weekday name and hand angle stay in members, so the printed
 * dial is redrawn from them without new computation. Many results pass through shared chart arrays
 * and library result globals, which makes the order of calls matter.
 */
#include "Position.h"
#include "platform/Bureau.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <vector>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


namespace {

const char* const PageAidePosition = "Mesures Diverses.htm";
// Slots of the Ascendant and the MC in the chart arrays (Positions, Declinaisons and, for the
// Ascendant, AscDroites), just after the ten bodies numbered 1 to 10.
constexpr int AscendantPosition = 11, MilieuDuCielPosition = 12;
constexpr TColor JauneClair = 12779519;

// Screen and print colours of the rulers 1..7 on the dial.
constexpr TColor CouleursEcran[8] = {0, clYellow, clWhite, clLime, clAqua, clRed, clAqua, clWhite};
// On paper the colours that suit the navy dial change: yellow becomes maroon and white becomes
// black. Index 0 is a filler, since rulers run from 1 to 7.
constexpr TColor CouleursPapier[8] = {0, clMaroon, clBlack, clLime, clAqua, clRed, clAqua, clBlack};


// One digit anywhere is enough to pass, so this rejects empty or purely textual fields but does
// not check their layout.
bool ADesChiffres(const std::string& s)
{
    // The lambda takes an unsigned char because isdigit is undefined for negative values, which
    // the bytes of accented letters can be where char is signed.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The record's date and hour must hold numbers: a chart typed elsewhere without them gets a
// message naming the field, and no window.
QWidget* CreerFenetrePositions(QWidget* proprietaire)
{
    if (!ADesChiffres(FicheCourante.Date) || !ADesChiffres(FicheCourante.Heure)) {
        // When both fields lack digits, only the date is reported.
        AfficherMessage(TypeMessage::Erreur, !ADesChiffres(FicheCourante.Date)
                                                  ? "Date : \"" + FicheCourante.Date + "\" n'est pas une date."
                                                  : "Heure : \"" + FicheCourante.Heure + "\" n'est pas une heure.");
        return nullptr;
    }
    // The constructor does all the computing and shows the window itself, so the pointer returned
    // is that of a finished window.
    return new TFormPositions(proprietaire);
}

// The constant exists for the side effect of its initialisation: it enters the factory under the
// window's name when the program's static objects are set up.
const bool enregistrementPosition = EnregistrerFenetre("TFormPositions", CreerFenetrePositions);

std::string Dms(double x) { return FormaterAngleDMS(x); }

// Whole numbers of the record's text, characters [debut, debut + n) counted from 1.
int NombrePosition(const std::string& s, int debut, int n) { return StrToIntOrZero(Copy(s, debut, n)); }

}  // namespace

TFormPositions::TFormPositions(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the window and its child widgets, so a later opening computes everything
    // again from the chart current at that time. No pointer to it may be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormPositions");
    NewGrid = new TKStringGrid(this);
    // Rows are addressed by fixed number throughout, here and by the diagram that copies cells, so
    // sorting would detach the values from their meaning.
    NewGrid->SetAutoSort(false);
    const char* titres[17] = {"", "", "", "Long", "Long (°)   ", "AD (°)    ", "AD (h)    ", "Déclin     ",
                              "Lat écl    ", "Vitesse   ", "Asc obl    ", "Lever", "Culmin", "Coucher",
                              "Nadir", "NN hélioc.", "NN géoc."};
    // A caption's place in the list is its column number, which the filling and printing code uses
    // directly. The trailing spaces count when FormCreate measures the captions to widen the
    // columns.
    for (const char* t : titres) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(t));
    GridTopo = new TKStringGrid(this);
    GridTopo->SetAutoSort(false);
    const char* titresTopo[10] = {"", "Long", "AD (°)     ", "Déclin (°)  ", "Hauteur  ", "Long", "AD (°)     ",
                                  "Déclin (°)   ", "Hauteur  ", "  Distance  "};
    for (const char* t : titresTopo) GridTopo->Columns().Add()->SetCaption(QString::fromUtf8(t));
    ImageHorloge = new TImage(this);
    PanelBas = new QFrame(this);
    PanelBas->setFrameShape(QFrame::Panel);
    BitBtnImprimer = new QPushButton("Imprimer", PanelBas);
    ButtonHorloge = new QPushButton(QString::fromUtf8("Horloge planétaire"), PanelBas);
    BitBtnTopo = new QPushButton("Positions topocentriques", PanelBas);
    BitBtnFermer = new QPushButton("Fermer", PanelBas);
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(ButtonHorloge, &QPushButton::clicked, this, [this] { ProtegerAction([&] { ButtonHorlogeClick(); }); });
    connect(BitBtnTopo, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtnTopoClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because FormCreate places, fills and measures the widgets created above.
    FormCreate();
}

TFormPositions::~TFormPositions()
{
}

// Lays out the window, fills it, then fits the columns. The fitting measures the text of the
// cells, so it has to follow AfficherPositions and CalculPositionsTopocentriques.
void TFormPositions::FormCreate()
{
    setWindowTitle(VersQ(TitreTheme + " - " + LigneDateHeure + " - ") +
                   QString::fromUtf8("Mesures diverses et heures planétaires"));
    horloge = false;
    setGeometry(ClientBureau(this));
    const int W = width(), H = height();
    const QFontMetrics mf(font());
    // All four buttons get the width of the longest label, plus a margin, so that the row can be
    // centred as a block of 4 * lb.
    const int lb = mf.horizontalAdvance("Positions topocentriques") + 16;
    const int hp = mf.height() + 20;
    PanelBas->setGeometry(0, H - hp, W, hp);
    int x = (W - 4 * lb) / 2;
    for (QPushButton* b : {BitBtnImprimer, ButtonHorloge, BitBtnTopo, BitBtnFermer}) {
        b->setGeometry(x, 5, lb, hp - 10);
        x += lb;
    }
    const int cote = ArrondiLoin(0.75 * EcranBureau().height());
    // The dial is a square of three quarters of the screen's height, reduced when the space above
    // the button row is smaller.
    const int coteHorloge = std::min(cote, H - hp);
    ImageHorloge->setGeometry((W - coteHorloge) / 2, std::max(0, (H - hp - coteHorloge) / 2), coteHorloge, coteHorloge);
    // The canvas needs its size before AfficherPositions draws on it, because the centre and radii
    // of the dial are taken from the image's dimensions.
    ImageHorloge->SetSize(coteHorloge, coteHorloge);
    ImageHorloge->hide();
    NewGrid->setGeometry(0, 0, W, H - hp);
    TFont fg = NewGrid->Font();
    fg.Name = "Courier New";
    fg.Size = 12;
    NewGrid->SetFont(fg);
    const int hA = QFontMetrics(QFont("Courier New", 12)).height();
    NewGrid->SetDefaultRowHeight(ArrondiLoin(1.25 * hA));
    GridTopo->SetFont(fg);
    GridTopo->SetDefaultRowHeight(ArrondiLoin(1.25 * hA));
    // The common font goes to every column first; the lines after it replace it where glyphs or
    // names are shown. In the reverse order the glyph columns would lose their symbol fonts.
    for (int c = 0; c < 17; ++c) PoliceColonneGrille(NewGrid, c, "Courier New", 12);
    PoliceColonneGrille(NewGrid, 0, "Vespra S", 12, clBlue);
    PoliceColonneGrille(NewGrid, 1, "Arial", 12, clBlue);
    PoliceColonneGrille(NewGrid, 2, "Arial", 12);
    PoliceColonneGrille(NewGrid, 3, "Vespra", 12);
    PoliceColonneGrille(NewGrid, 15, "Vespra F", 12);
    PoliceColonneGrille(NewGrid, 16, "Vespra F", 12);
    for (int c : {0, 1, 2, 4, 6, 8, 10}) NewGrid->Columns()[c]->SetColor(JauneClair);
    for (int c = 0; c < 10; ++c) PoliceColonneGrille(GridTopo, c, "Courier New", 12);
    for (int c : {0, 1, 5}) PoliceColonneGrille(GridTopo, c, "Vespra", 12);
    GridTopo->hide();
    setFont(QFont("Arial", 9));
    // Must precede CalculPositionsTopocentriques: it sets phi, which the topocentric altitudes
    // need and which is still 0 before this call.
    AfficherPositions();
    CalculPositionsTopocentriques();
    AjusterColonnesKStringGrid(*NewGrid, 15);
    // The table's columns have fonts of their own, larger than the one the fitting measures in:
    // a column is widened until its longest text and its caption fit in its font.
    for (TKStringGrid* g : {NewGrid, GridTopo})
        for (int c = 0; c < g->Columns().Count(); ++c) {
            TKGridColumn* col = g->Columns()[c];
            const QFontMetrics m(QFont(col->Font().Name, col->Font().Size));
            int l = QFontMetrics(QFont("Arial", 9)).horizontalAdvance(col->Caption()) + 12;
            for (int r = 0; r < g->RowCount(); ++r) l = std::max(l, m.horizontalAdvance(g->Cells(c, r)) + 12);
            if (col->Width() < l) col->SetWidth(l);
        }
    // The topocentric table is as wide as its columns plus 20 pixels, and as high as twelve rows
    // (eleven of cells and one for the captions), both capped so that it stays inside the window.
    int lt = 20;
    for (int c = 0; c < 10; ++c) lt += GridTopo->Columns()[c]->Width();
    lt = std::min(lt, W - 30);
    const int ht = std::min(12 * (GridTopo->DefaultRowHeight() + 1) + 10, H - hp - 30);
    GridTopo->setGeometry(W - 15 - lt, H - hp - 30 - ht, lt, ht);
    // Replaces the fitted width of the longitude column with ten letter widths of its glyph font,
    // so it has to come after the widening loop.
    NewGrid->Columns()[3]->SetWidth(10 * QFontMetrics(QFont("Vespra", 12)).horizontalAdvance('a'));
    // Made smaller by the user, the window keeps the buttons' row whole along its bottom edge, the
    // table (which scrolls) above it, the clock centred and the topocentric table in the bottom
    // right corner, each at the size it was given.
    setMinimumSize(std::min(W, 4 * lb + 10), std::min(H, 4 * hp));
    // lb and hp are captured by value because the function runs on later resizes, after FormCreate
    // has returned. The dial is moved but not resized: its picture is drawn once, at the size set
    // above.
    PlacerALaTaille(*this, [this, lb, hp] {
        const int largeur = width(), hauteur = height();
        PanelBas->setGeometry(0, hauteur - hp, largeur, hp);
        int xb = (largeur - 4 * lb) / 2;
        for (QPushButton* b : {BitBtnImprimer, ButtonHorloge, BitBtnTopo, BitBtnFermer}) {
            b->move(xb, 5);
            xb += lb;
        }
        NewGrid->setGeometry(0, 0, largeur, std::max(1, hauteur - hp));
        ImageHorloge->move((largeur - ImageHorloge->width()) / 2, std::max(0, (hauteur - hp - ImageHorloge->height()) / 2));
        GridTopo->move(std::max(0, largeur - 15 - GridTopo->width()), std::max(0, hauteur - hp - 30 - GridTopo->height()));
    });
    show();
}

// Fills the main table row by row. Rows 0-9 hold the bodies, 10-14 the lunar points, 15-21 the
// asteroids and point 23, 22-23 the Ascendant and MC, 24-27 the derived angles, 28-32 the extra
// bodies, 34 Koré, and 35-47 the signs, semi-arc points and general values. Changing a row number
// also affects printing and the diagram that copies cells.
void TFormPositions::AfficherPositions()
{
    NewGrid->ClearAll();
    NewGrid->SetRowCount(48);
    auto cell = [&](int c, int r, const std::string& s) { NewGrid->SetCells(c, r, VersQ(s)); };
    // Two time scales are used side by side: jd for the equation of time, Koré and the planetary
    // nodes, jdTT for the lunar points, the asteroids and the extra bodies.
    const double jd = JourJulien, jdTT = JourJulienTT;
    sinEps = std::sin(Obliquite);
    cosEps = std::cos(Obliquite);
    // The Moon's speed as the library gives it, like the other bodies' (the chart's is a 24-hour arc).
    Positions[2][3] = VitesseLuneSwe(jdTT);
    EqTemps = static_cast<float>(CalculerEquationDuTemps(jd));
    uint8_t maitreJour = 0, maitreHeure = 0, jour = 0;
    CalculerMaitresJourHeure(maitreJour, maitreHeure, jour);
    // Fields are cut by position: day at 1-2, month at 4-5, year at 7-10, with the separators at 3
    // and 6 skipped whatever they are.
    const int annee = NombrePosition(FicheCourante.Date, 7, 4), mois = NombrePosition(FicheCourante.Date, 4, 2),
              quantieme = NombrePosition(FicheCourante.Date, 1, 2);
    // Decimal hours from characters 1-2, 4-5 and 7-8: 14, 30 and 36 give 14 + 0.5 + 0.01 = 14.51.
    const double heureLocale = NombrePosition(FicheCourante.Heure, 1, 2) + NombrePosition(FicheCourante.Heure, 4, 2) / 60.0 +
                               NombrePosition(FicheCourante.Heure, 7, 2) / 3600.0;
    // The astrological day starts at sunrise: before it, the clock reads the previous civil day.
    const double asc = Positions[AscendantPosition][1];
    const TSoleilLocal soleil = SoleilLocalCourant();
    // A Sun below the horizon is not enough, since that is also true after sunset. An hour angle
    // above pi places it east of the meridian, hence between midnight and sunrise.
    const bool avantLever = soleil.hauteur < 0 && soleil.angleHoraire > Pi;
    const double jdMidi = DateVersJd(quantieme, mois, annee, 0.5);
    // Before sunrise the planetary hours belong to the previous day, so they take the equation of
    // time of that day's noon. EqTemps, which the table shows, stays that of the chart's instant.
    const double E = avantLever ? CalculerEquationDuTemps(jdMidi - 1) : static_cast<float>(EqTemps);
    if (TypeTheme == "RS") {
        // The remainder gives 0 for Sunday up to 6 for Saturday. Julian day 2451545, a Saturday,
        // gives 2451546.5, truncated to 2451546, whose remainder by 7 is 6. Before sunrise the day
        // steps back by one, Sunday wrapping to Saturday.
        int j = static_cast<int>(Trunc(jdMidi + 1.5)) % 7;
        if (avantLever) j = j == 0 ? 6 : j - 1;
        jour = static_cast<uint8_t>(j);
    }
    nomJour = NomsJours[jour % 7];
    // In degrees, with E in hours. For zone 1, E = -0.1 and longitude 2.5 east: 1.1 * 15 + 177.5 =
    // 194, and 194 / 15 puts apparent noon at 12.93 h of zone time.
    midi = (FuseauHoraire - E) * 15 + (180 - LongitudeLieu);
    phi = LatitudeLieu * DegVersRad;

    // Rising durations of the signs.
    const auto durees = DureesAscension(phi, Obliquite);
    for (int o = 1; o <= 12; ++o) {
        cell(0, 35 + o, GlypheDeCode(96 + o));
        // Fifteen degrees of sidereal time make an hour, so a sign that takes 30° to rise shows
        // two hours.
        cell(4, 35 + o, FormaterHeureHMS(durees[o] / 15));
    }
    dsa = DemiArcDiurne(phi, Declinaisons[1]);
    // Needs midi, dsa and jour in their final state, including the sunrise correction. With noon
    // at 12.93 h and a semi-arc of a quarter turn, each hour lasts 60 minutes: the day starts at
    // 6.93 h and the last night hour at 29.93 h, past 24 because starts are not reduced.
    heures = CalculerHeuresPlanetaires(midi, dsa, jour);

    // True solar time.
    EqTemps = static_cast<float>(CalculerEquationDuTemps(jd));
    // In minutes: zone time back to Universal Time, plus 4 minutes per degree east, plus the
    // equation of time. At 10.5 h in zone 1, longitude 2.5 and E = -0.1 h: 570 + 10 - 6 = 574, or
    // 9 h 34 min. The single step of 1440 below suffices while the sum strays by less than one
    // day.
    double tsv = (heureLocale - FuseauHoraire) * 60 + LongitudeLieu * 4 + EqTemps * 60;
    if (tsv >= 1440) tsv -= 1440;
    if (tsv < 0) tsv += 1440;

    // One row of coordinates: columns 2 to 10.
    auto coordonnees = [&](int r, double lon, double vitesse, double ad, double dec, double lat, bool obl) {
        cell(2, r, vitesse < 0 ? "R" : " ");
        cell(3, r, FormaterLongitudeGlyphe(lon));
        cell(4, r, Dms(lon));
        cell(5, r, Dms(ad));
        cell(6, r, FormaterDegresEnTemps(ad / DegVersRad));
        cell(7, r, Dms(dec));
        cell(8, r, Dms(lat));
        cell(9, r, Dms(vitesse));
        // Oblique ascension is the right ascension less the ascensional difference. At latitude
        // 45° and declination 20° the difference is about 21.3°, so a right ascension of 100°
        // gives about 78.7°.
        if (obl) cell(10, r, Dms(NormaliserAngle(ad - ArcSinus(std::tan(phi) * std::tan(dec)))));
    };
    // Fills the arrays of lunar longitudes, speeds and equatorial coordinates that the four-row
    // loop below reads.
    CalculerPointsLunaires(jdTT);
    for (int p = 1; p <= 10; ++p) {
        cell(0, p - 1, GlypheDeCode(64 + p));
        coordonnees(p - 1, Positions[p][1], Positions[p][3], AscDroites[p], Declinaisons[p], Latitudes[p], true);
    }
    const char* lettresLunaires[4] = {"M", "M", "N", "N"};
    const char* sousLunaires[4] = {"m", "v", "m", "v"};
    for (int i = 0; i < 4; ++i) {
        cell(0, 10 + i, lettresLunaires[i]);
        cell(1, 10 + i, sousLunaires[i]);
        coordonnees(10 + i, LongitudesNoeuds[i], VitessesNoeuds[i], AscDroitesNoeuds[i], DeclinaisonsNoeuds[i],
                    LatitudesNoeuds[i], true);
    }
    cell(0, 14, "N");
    cell(1, 14, "co");
    cell(3, 14, FormaterLongitudeGlyphe(LuneNoireCorrigeeSerie(jdTT)));

    // Asteroids: a point the library cannot compute (its file missing) stays blank.
    CalculerAsteroides(1, jdTT);
    for (int p = 16; p <= 21; ++p) {
        cell(0, p - 1, GlypheDeCode('Q' + p - 16));
        if (!PointsIndisponibles.test(p))
            coordonnees(p - 1, Positions[p][1], Positions[p][3], AscDroites[p], Declinaisons[p], Latitudes[p], true);
    }
    // Here the rule "row = point number - 1" stops: point 23 takes row 21, so that row 22 is free
    // for the Ascendant.
    cell(0, 21, "}");
    if (!PointsIndisponibles.test(23))
        coordonnees(21, Positions[23][1], Positions[23][3], AscDroites[23], Declinaisons[23], Latitudes[23], true);

    // Ascendant and MC.
    double adAsc = std::atan(std::tan(asc) * cosEps);
    // The arctangent only covers -90° to 90°, so the half circle is chosen from the sign of the
    // cosine. An Ascendant of 120° gives about -57.8° first, then 122.2° once pi is added.
    if (std::cos(asc) < 0) adAsc += Pi;
    adAsc = NormaliserAngle(adAsc);
    // Written back to the shared chart array, so code that reads this slot afterwards gets the
    // value computed here.
    AscDroites[AscendantPosition] = static_cast<float>(adAsc);
    cell(0, 22, "K");
    cell(3, 22, FormaterLongitudeGlyphe(asc));
    cell(4, 22, Dms(asc));
    cell(5, 22, Dms(adAsc));
    cell(6, 22, FormaterDegresEnTemps(adAsc / DegVersRad));
    cell(7, 22, Dms(Declinaisons[AscendantPosition]));
    cell(10, 22, Dms(NormaliserAngle(adAsc - ArcSinus(std::tan(phi) * std::tan(Declinaisons[AscendantPosition])))));
    const double ramc = TempsSideral * DegVersRad;
    cell(0, 23, "L");
    cell(3, 23, FormaterLongitudeGlyphe(Positions[MilieuDuCielPosition][1]));
    cell(4, 23, Dms(Positions[MilieuDuCielPosition][1]));
    // The right ascension of the MC is the local sidereal time itself, so no conversion from the
    // ecliptic is needed.
    cell(5, 23, Dms(ramc));
    cell(6, 23, FormaterDegresEnTemps(TempsSideral));
    cell(7, 23, Dms(Declinaisons[MilieuDuCielPosition]));
    const char* derives[4] = {"X", "Y", "Z", "["};
    for (int i = 0; i < 4; ++i) {
        cell(0, 24 + i, derives[i]);
        cell(3, 24 + i, FormaterLongitudeGlyphe(AnglesDerives[i + 1]));
        cell(4, 24 + i, Dms(AnglesDerives[i + 1]));
    }

    // Extra bodies: blank when the library has no file for them.
    const int32_t corps[5] = {10433, 30000, 60000, 100377, 146199};
    // Glyph codes paired by index with the body numbers above: the two lists must keep the same
    // order and length.
    const int lettres[5] = {231, 232, 216, 218, 219};
    for (int i = 0; i < 5; ++i) {
        cell(0, 28 + i, GlypheDeCode(lettres[i]));
        // The result comes back through the globals RetourSwe and PositionAstreSupp, so both are
        // read before the next body is computed. The glyph is written beforehand and still labels
        // the row when the values are blank.
        CalculerCorpsEquatorial(corps[i], jdTT);
        if (RetourSwe < 0) continue;
        const TPositionAstreSupp& s = PositionAstreSupp;
        cell(2, 28 + i, s.Vitesse < 0 ? "R" : " ");
        cell(3, 28 + i, FormaterLongitudeGlyphe(s.Longitude));
        cell(4, 28 + i, Dms(s.Longitude));
        cell(5, 28 + i, Dms(s.AscDroite));
        cell(6, 28 + i, FormaterDegresEnTemps(s.AscDroite / DegVersRad));
        cell(7, 28 + i, Dms(s.Declinaison));
        cell(9, 28 + i, Dms(s.Vitesse));
    }

    // Koré.
    {
        double M = std::fmod((jd - 2415021.5) * 0.002628 + 345.67, 360);
        // fmod keeps the sign of its first operand, so a negative remainder is brought back into
        // 0-360. M, lk and elongation are in degrees; Ek is in radians for the sine.
        if (M < 0) M += 360;
        const double Ek = NormaliserAngle(Positions[1][1] - M * DegVersRad);
        double lk = std::fmod(M + 1.09 * std::sin(Ek), 360);
        if (lk < 0) lk += 360;
        double elongation = std::fmod(Positions[1][1] / DegVersRad - lk, 360);
        if (elongation < 0) elongation += 360;
        if (elongation > 180) elongation = 360 - elongation;
        cell(0, 34, GlypheDeCode(242));
        cell(1, 34, "Koré");
        // No speed is computed for this point: the retrograde mark depends on its distance from
        // the Sun, folded into 0-180. A difference of 250° folds to 110°, which is above 98 and
        // gets the mark.
        cell(2, 34, elongation > 98 ? "R" : " ");
        cell(3, 34, FormaterLongitudeGlyphe(lk * DegVersRad));
    }

    // The Ascendant's semi-arc points.
    cell(4, 35, "Durée asc.");
    cell(9, 35, "Profect. Asc.");
    const auto points = PointsDemiArcAscendant(phi, Obliquite, ramc, Declinaisons[AscendantPosition]);
    for (int k = 1; k <= 12; ++k) {
        cell(9, 35 + k, Dms(points[k]));
        cell(10, 35 + k, FormaterLongitudeAbrege(points[k]));
    }
    const char* libelles[4] = {"Jour Julien", "Obl. éclipt", "Eq. tps.", "H.S. vraie"};
    const std::string valeurs[4] = {FormatFloat("#,##0.000", jd), Dms(Obliquite),
                                    FormaterMinutesSecondes(EqTemps * 60), FormaterHeureHMS(tsv / 60)};
    for (int i = 0; i < 4; ++i) {
        // These four lines share rows 42-45 with the signs and the semi-arc points, which use
        // columns 0, 4, 9 and 10 there and leave 6 and 7 free.
        cell(6, 42 + i, libelles[i]);
        cell(7, 42 + i, valeurs[i]);
    }

    // Planetary nodes: heliocentric, then geocentric (rows of Moon to Pluto).
    for (int pas = 0; pas < 2; ++pas) {
        // Both passes are read from the same slot, Positions[p][4], so the heliocentric nodes go
        // into column 15 before the second pass computes the geocentric ones for column 16.
        CalculerNoeudsPlanetes(pas == 0, jd);
        for (int p = 2; p <= 10; ++p) cell(15 + pas, p - 1, FormaterLongitudeGlyphe(Positions[p][4]));
    }
    CalculerHeuresDePassage();

    // The Sun's hand on the dial.
    angleMain = AngleAiguille(ramc, AscDroites[1], Declinaisons[1], phi);
    TCanvas& c = ImageHorloge->Canvas();
    const int w = ImageHorloge->width();
    DessinerHorloge(c, w / 2, ImageHorloge->height() / 2, ArrondiLoin(0.25 * w), ArrondiLoin(0.35 * w), false);
}

// Fills columns 11 to 14 of the first ten rows by searching forward from a common start for each
// event. It writes into the table that AfficherPositions has cleared and sized, so it cannot run
// before it.
void TFormPositions::CalculerHeuresDePassage()
{
    const double jd = JourJulien;
    const double zone = FuseauHoraire;
    // Below the horizon the day's passages began the evening before.
    const double depart = jd + zone / 24 - (ThemeNocturneCourant(6) ? 1 : 0.5);
    // The order follows the captions of columns 11 to 14: rise, culmination, set, nadir. The
    // column is found as 11 + e.
    const int evenements[4] = {EvLever, EvCulmination, EvCoucher, EvNadir};
    for (int corps = 0; corps <= 9; ++corps)
        for (int e = 0; e < 4; ++e) {
            // A passage the library cannot find (a body that neither rises nor sets) stays empty.
            const auto t = InstantPassage(corps, evenements[e], depart, LongitudeLieu, LatitudeLieu);
            if (!t) continue;
            // The instant found is in Universal Time; the zone, in hours, is added as a fraction
            // of a day before formatting.
            const double local = *t + zone / 24;
            NewGrid->SetCells(11 + e, corps,
                              VersQ(EcrireInstant(local, TDateInstant::JourMoisTiret, "  ", THeureInstant::HMS)));
        }
}

// Sets the geocentric and the topocentric place of each of the ten bodies side by side. It relies
// on phi and on the chart's right ascensions and declinations, so it follows AfficherPositions.
void TFormPositions::CalculPositionsTopocentriques()
{
    GridTopo->ClearAll();
    GridTopo->SetRowCount(11);
    const double ramc = TempsSideral * DegVersRad;
    for (int p = 1; p <= 10; ++p) {
        ColonneCalcul = 1;
        CalculerAstre(p, JourJulien);
        // The distance is copied from the shared result at once, before the topocentric place of
        // the same body is asked for.
        const double distance = ResultatSwe[2];
        const double alpha = AscDroites[p], delta = Declinaisons[p];
        const TPositionTopo t =
            PositionTopocentrique(p - 1, JourJulienTT, LongitudeLieu, phi, ramc, alpha, delta);
        const int r = p - 1;
        auto cell = [&](int c, const std::string& s) { GridTopo->SetCells(c, r, VersQ(s)); };
        cell(0, GlypheDeCode(64 + p));
        cell(1, FormaterLongitudeGlyphe(Positions[p][1]));
        cell(2, Dms(alpha));
        cell(3, Dms(delta));
        cell(4, Dms(t.hauteurGeo));
        cell(5, FormaterLongitudeGlyphe(t.longitude));
        cell(6, Dms(t.ascDroite));
        cell(7, Dms(t.declinaison));
        cell(8, Dms(t.hauteurTopo));
        // The Moon's distance is given in kilometres, the others' in astronomical units: 0.00257
        // units become about 384,467 km.
        cell(9, p == 2 ? FormatFloat("000,000 km", distance * 149597870) : FormatFloat("0.000000 UA", distance));
    }
    // The captions of the two halves are alike, so the last row says which columns are geocentric
    // and which topocentric.
    for (int c = 2; c <= 4; ++c) GridTopo->SetCells(c, 10, QString::fromUtf8("Géocentr."));
    for (int c = 6; c <= 8; ++c) GridTopo->SetCells(c, 10, "Topocent.");
}

// Draws the dial on the screen canvas or on a page; papier selects the colours, pen width, font
// sizes and heading. It reads heures, nomJour and angleMain, which AfficherPositions must have
// set. Angles are counter-clockwise from the right.
void TFormPositions::DessinerHorloge(TCanvas& c, int cx, int cy, int r1, int r2, bool papier)
{
    // Only the screen gets a background, which covers the whole image.
    if (!papier) {
        c.Brush.Color = clNavy;
        c.Brush.Style = bsSolid;
        c.FillRect(TRect{0, 0, ImageHorloge->width(), ImageHorloge->height()});
    }
    const TColor encre = papier ? clBlack : clWhite;
    c.Pen.Color = encre;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Ellipse(cx - r1, cy - r1, cx + r1, cy + r1);
    c.Ellipse(cx - r2, cy - r2, cx + r2, cy + r2);
    for (int k = 0; k < 24; ++k) LigneRadiale(c, cx, cy, r1, r2, k * Pi / 12);
    c.MoveTo(cx - r2, cy);
    c.LineTo(cx + r2, cy);
    c.MoveTo(cx, cy - r2);
    c.LineTo(cx, cy + r2);
    if (papier) {
        PolicePage(c, "Arial", 14, clBlack);
        const int L = ArrondiLoin(1.2 * c.TextHeight("A"));
        for (const auto& [texte, y] : {std::pair{TitreTheme, L}, std::pair{CoordonneesTexte, 2 * L},
                                       std::pair{"Jour astrologique : " + nomJour, 3 * L}}) {
            const QString t = VersQ(texte);
            c.TextOut(cx - c.TextWidth(t) / 2, y, t);
        }
    } else {
        PolicePage(c, "Arial", 8, clWhite);
        c.Brush.Style = bsClear;
        const QString titre = VersQ(TitreTheme + " - " + LigneDateHeure);
        const int x = cx - c.TextWidth(titre) / 2;
        c.TextOut(x, 1, titre);
        c.TextOut(x, ArrondiLoin(1.2 * c.TextHeight("A")) + 1, VersQ("Jour astrologique : " + nomJour));
    }
    // The start of each hour, sunrise on the left, noon at the top, sunset on the right.
    const int R = ArrondiLoin(1.13 * r2);
    const int dx = c.TextWidth("10H51") / 2, dy = c.TextHeight("2") / 2;
    for (int o = 0; o < 12; ++o) {
        // Day hours run clockwise from the left, so hour 0 is at 180° and hour 6 at 90°, the top.
        // Night hours continue from the right, with hour 6 of the night at the bottom.
        const QPoint jour = PointRoue(cx, cy, R, Pi - o * Pi / 12);
        c.TextOut(jour.x() - dx, jour.y() - dy, VersQ(FormaterHeureDuJourHM(heures.debut[o])));
        const QPoint nuit = PointRoue(cx, cy, R, -o * Pi / 12);
        c.TextOut(nuit.x() - dx, nuit.y() - dy, VersQ(FormaterHeureDuJourHM(heures.debut[12 + o])));
    }
    PolicePage(c, VersQ(NomPoliceSymboles), papier ? 16 : 10);
    c.Brush.Style = bsClear;
    const int rm = (r1 + r2) / 2;
    const int gx = c.TextWidth("A") / 2, gy = c.TextHeight("A") / 2;
    for (int o = 0; o < 24; ++o) {
        // Half a sector (7.5°) is added to the step so that each ruler sits between two lines:
        // hour 0 at 172.5°, hour 5 at 97.5°, hour 12 at -7.5° and hour 23 at -172.5°.
        const double angle = o < 12 ? (Pi - Pi / 24) - o * Pi / 12 : -Pi / 24 - (o - 12) * Pi / 12;
        const int p = heures.maitre[o];
        c.Font.Color = papier ? (ImpressionCouleur ? CouleursPapier[p] : clBlack) : CouleursEcran[p];
        const QPoint q = PointRoue(cx, cy, rm, angle);
        c.TextOut(q.x() - gx, q.y() - gy, GlypheDeCode(64 + p));
    }
    // The hand: a red dart from the centre to the inner circle.
    const TColor main = papier && !ImpressionCouleur ? clBlack : clRed;
    // On paper the outline is black even when the hand is filled in red.
    c.Pen.Color = papier ? clBlack : main;
    c.Pen.Width = 1;
    c.Brush.Color = main;
    c.Brush.Style = bsSolid;
    const double b = 0.05 * r1;
    // Three corners lie close to the centre, at 5% of the inner radius to either side and behind;
    // the fourth, the tip, touches the inner circle.
    c.Polygon({PointRoue(cx, cy, b, angleMain + Pi / 2), PointRoue(cx, cy, b, angleMain + Pi),
               PointRoue(cx, cy, b, angleMain - Pi / 2), PointRoue(cx, cy, r1, angleMain)});
    // Asks for a repaint of the image; a printed page has no widget to refresh.
    if (!papier) ImageHorloge->update();
}

void TFormPositions::BitBtnTopoClick()
{
    GridTopo->setVisible(!GridTopo->isVisible());
    if (GridTopo->isVisible()) {
        // The topocentric table overlaps its sibling widgets, so it is brought to the front. It is
        // independent of the table and dial switch and can lie over either.
        GridTopo->raise();
        GridTopo->setFocus();
    }
}

void TFormPositions::ButtonHorlogeClick()
{
    // This flag selects the visible view and also what the print button prints. The button's label
    // names the view it would switch to.
    horloge = !horloge;
    NewGrid->setVisible(!horloge);
    ImageHorloge->setVisible(horloge);
    ButtonHorloge->setText(horloge ? QString("Tableau") : QString::fromUtf8("Horloge planétaire"));
    if (!horloge) NewGrid->setFocus();
}

void TFormPositions::BitBtnImprimerClick()
{
    if (horloge)
        ImprimerHorloge();
    else
        ImprimerTableau();
}

void TFormPositions::ImprimerHorloge()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        const int W = p.PageWidth();
        // The same drawing at page scale, with radii in the same proportion to the width as on
        // screen. The centre sits above the middle of the page, leaving room at the top for the
        // three heading lines.
        DessinerHorloge(p.Canvas(), W / 2, ArrondiLoin(p.PageHeight() / 2.5), ArrondiLoin(0.25 * W), ArrondiLoin(0.35 * W), true);
    });
}

// Prints the text already in the table, columns 0 to 10 only; the passages and planetary nodes
// stay on screen.
void TFormPositions::ImprimerTableau()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        PolicePage(c, "Arial", 9);
        const int w = c.TextWidth("A"), h = c.TextHeight("A");
        // Left edges of columns 0 to 10, in widths of the letter A, so that the layout follows the
        // printer's resolution.
        std::vector<int> x = {5 * w, 7 * w, 9 * w, 11 * w, 17 * w, 27 * w, 38 * w, 48 * w, 59 * w, 70 * w, 81 * w};
        // The glyph, name and retrograde columns clear of one another ("Koré" before its retrograde
        // mark), in the fonts the rows write them in; the coordinates move over by as much. (The
        // captions of the lower rows run on into the empty cells beside them.)
        {
            std::vector<int> largeurs(3, 0);
            for (int r = 0; r < 48; ++r)
                for (int col = 0; col < 3; ++col) {
                    // The fonts and the change of size after row 25 must match those of the
                    // printing loop below, or the measured widths would not be those of the
                    // printed text.
                    if (col == 0) PolicePage(c, VersQ(NomPoliceSymboles), r <= 25 ? 7 : 8);
                    else PolicePage(c, "Courier New", 9);
                    largeurs[col] = std::max(largeurs[col], c.TextWidth(NewGrid->Cells(col, r)));
                }
            PolicePage(c, "Courier New", 9);
            EcarterColonnes(x, largeurs, c.TextWidth(" "));
        }
        PolicePage(c, "Arial", 10, clBlack, fsBold);
        c.TextOut(5 * w, ArrondiLoin(1.25 * h), windowTitle());
        PolicePage(c, "Arial", 7);
        const int L = ArrondiLoin(1.2 * c.TextHeight("A"));
        const int hTexte = c.TextHeight("A");
        const char* entetes[8] = {"  Long",        "        Long (°)", "         AD (°)", "      AD (h)",
                                  "   Déclinaison", "       Lat écl",  "        Vitesse", "       Asc obl"};
        for (int i = 0; i < 8; ++i) c.TextOut(x[3 + i], 4 * L, QString::fromUtf8(entetes[i]));
        for (int r = 0; r < 48; ++r) {
            const int y = (5 + r) * L;
            PolicePage(c, VersQ(NomPoliceSymboles), r <= 25 ? 7 : 8);
            // Glyph cells are lowered by half the difference in height between the symbol font and
            // the small text: 40 against 30 printer units gives 5.
            const int abaisse = (c.TextHeight("A") - hTexte) / 2;
            c.TextOut(x[0], y + abaisse, NewGrid->Cells(0, r));
            c.TextOut(x[3], y + abaisse, NewGrid->Cells(3, r));
            PolicePage(c, "Courier New", 9);
            c.TextOut(x[1], y, NewGrid->Cells(1, r));
            c.TextOut(x[2], y, NewGrid->Cells(2, r));
            // From row 26 on, column 10 is left out, so the abbreviated semi-arc points of rows
            // 36-47 are not printed; their full values in column 9 are.
            const int derniere = r <= 25 ? 10 : 9;
            for (int col = 4; col <= derniere; ++col) c.TextOut(x[col], y, NewGrid->Cells(col, r));
        }
    });
}

void TFormPositions::keyPressEvent(QKeyEvent* e)
{
    // A key handled as help or closing stops here; the others go on to the usual Qt handling.
    if (ToucheAideOuFermeture(*this, e, PageAidePosition)) return;
    QWidget::keyPressEvent(e);
}

void TFormPositions::closeEvent(QCloseEvent* e)
{
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}
