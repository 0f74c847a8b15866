/*
 * Sifts the birth records of the ticked chart files by astrological criteria applied one after
 * another, and logs how many records each one leaves. BtnValiderClick has to run first: it loads
 * the records into the result grid, drops repeats and sets source_, the base of the shares. A
 * criterion button then fills a TCritereStat from the controls and hands it to LancerCritere,
 * which tests the records through FicheRepondCritere and joins the outcome to the list by Ou, Et
 * or Sauf. The tests compute in global tables such as Positions and Cuspides, so order matters
 * there. The grid is also the store: records are read back from its cells.
 */
#include "data/Statistiques.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "platform/Avancement.h"
#include "core/Angles.h"


// Characters that draw the points in the symbol font, indexed by point number: point 3 is 'C',
// point 16 is 'Q'. Entries 0 and 17 have no character, so the point lists of the window leave
// those numbers out.
const char LettresPointsStat[19] = {0,   'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                    'J', 'K', 'L', 'M', 'N', 'O', 'Q', 0,   'S'};
// Ruling point of each sign, indexed by the sign number from 1 to 12: sign 8 gives point 10. Entry
// 0 is a filler, since SigneStat counts from 1.
const uint8_t MaitresModernes[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};

namespace {
// One degree in radians, in single precision like OrbesAspects, because EnAspectStat compares at
// that precision.
constexpr float OrbeUnDegre = static_cast<float>(DegVersRad);

// A record as the grid gives it back (texts of name, place, comment and key trimmed, every text
// cut to its field), whole, as one text: two rows are the same record when these are equal.
TFicheClient FicheDeGrille(TFicheClient f)
{
    // Trimming comes before the cut, so that leading blanks do not use up room in the field and
    // push out real text.
    f.Nom = Trim(f.Nom);
    f.Ville = Trim(f.Ville);
    f.Comment = Trim(f.Comment);
    f.Cle = Trim(f.Cle);
    return CouperFicheClient(f);
}

// Builds the text by which a record is recognised, in origine_ and in EnleverFiche. The separator
// between fields stops neighbours from running together: without it "AB" + "C" and "A" + "BC"
// would give the same text.
std::string IdentiteFiche(const TFicheClient& fiche)
{
    // Brought to the grid's form first, so that a record fresh from a file and the same record
    // read back from the cells give equal texts.
    const TFicheClient f = FicheDeGrille(fiche);
    return f.Cle + '\x1f' + f.Nom + '\x1f' + f.Date + '\x1f' + f.Heure + '\x1f' + f.Ville + '\x1f' + f.Lat +
           '\x1f' + f.Long + '\x1f' + f.Fuseau + '\x1f' + f.Comment;
}

// `point` must lie between 0 and 18, the bounds of the table.
QString LettreStat(int point) { return QString(QChar(LettresPointsStat[point])); }

// Signs 1 to 12 become the letters 'a' to 'l', which the log draws in its symbol font: signs 1 and
// 5 give "ae". An empty choice gives an empty text.
QString LettresSignes(const std::vector<int>& signes)
{
    QString t;
    for (int s : signes) t += QChar('a' + s - 1);
    return t;
}

// Aspects 1 to 14 become 'm' to 'z', the letters that follow those of the signs in the same font:
// aspects 1 and 3 give "mo".
QString LettresAspects(const std::vector<int>& aspects)
{
    QString t;
    for (int a : aspects) t += QChar('m' + a - 1);
    return t;
}

// The items ticked in a check list, numbered from 1.
std::vector<int> Coches(QListWidget* liste)
{
    std::vector<int> r;
    // The position in the list is the meaning: item 0 gives 1, so a list must be filled in the
    // order of the signs, houses or aspects it stands for.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) r.push_back(i + 1);
    return r;
}

QFont PoliceSymbolesStat(const char* nom, int taille)
{
    QFont f(QString::fromUtf8(nom));
    f.setPointSize(taille);
    return f;
}

// Makes a list whose items can be ticked but not selected, tall enough to show all its rows
// without scrolling. A null `police` leaves the default font, and `colonnes` must be at least 1
// since it divides the item count.
QListWidget* ListeACocher(QWidget* parent, const QStringList& items, const QFont* police, int colonnes)
{
    auto* l = new QListWidget(parent);
    if (police) l->setFont(*police);
    for (const QString& t : items) {
        // Created with the list as parent, the item is appended to it and belongs to it.
        auto* it = new QListWidgetItem(t, l);
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    const int hauteurLigne = QFontMetrics(l->font()).height() + 4;
    if (colonnes > 1) {
        // Rows of `colonnes` items, all in view.
        l->setFlow(QListView::LeftToRight);
        l->setWrapping(true);
        l->setResizeMode(QListView::Adjust);
        l->setGridSize(QSize(44, hauteurLigne));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Rounded up so that a last row that is not full still counts: 14 items in 5 columns give (14
    // + 4) / 5 = 3 rows.
    const int lignes = (static_cast<int>(items.size()) + colonnes - 1) / colonnes;
    l->setFixedHeight(lignes * hauteurLigne + 6);
    return l;
}

// A radio group: its items in a grid of `colonnes`, the first one chosen; `points` is the point
// number each item stands for (empty for house lists and the like).
QGroupBox* GroupeRadio(QWidget* parent, const QString& titre, const QStringList& items,
                       const std::vector<int>& points, const QFont* police, int colonnes)
{
    auto* g = new QGroupBox(titre, parent);
    auto* grille = new QGridLayout(g);
    grille->setContentsMargins(4, 2, 4, 2);
    grille->setSpacing(1);
    // The button group is a child of the box so that ItemIndex can find it there; the id of each
    // button is its index from 0.
    auto* boutons = new QButtonGroup(g);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], g);
        if (police) r->setFont(*police);
        boutons->addButton(r, i);
        grille->addWidget(r, i / colonnes, i % colonnes);
    }
    if (!items.isEmpty()) boutons->button(0)->setChecked(true);
    // The point numbers travel with the box as a property, in the order of the buttons; PointDe
    // reads them back by the chosen index.
    QVariantList v;
    for (int p : points) v << p;
    g->setProperty("points", v);
    return g;
}

// Gives the captions for a list of points. Call it with the same vector that is passed as `points`
// to GroupeRadio, or a button would show one point and select another.
QStringList Lettres(const std::vector<int>& points)
{
    QStringList l;
    for (int p : points) l << LettreStat(p);
    return l;
}

QStringList Nombres(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QString::number(i);
    return l;
}

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---- The tests -----------------------------------------------------------------------------------

uint8_t PosEnMaison(double x)
{
    // House i - 1 runs from its cusp c to the next cusp n, and step 13 closes the circle on cusp
    // 1. The point is past c when x - c is under half a turn, and before n when x - n is over half
    // a turn. With c = 350° and n = 20°, x = 5° gives 15° and 345°, so it is in the house. A point
    // exactly on a cusp belongs to the house that begins there.
    for (int i = 2; i <= 13; ++i) {
        const double n = Cuspides[i == 13 ? 1 : i];
        const double c = Cuspides[i - 1];
        if (NormaliserAngle(x - n) > M_PI && NormaliserAngle(x - c) < M_PI)
            return static_cast<uint8_t>(i - 1);
    }
    // No house fits. House numbers start at 1, so 0 matches no house of a criterion.
    return 0;
}

// Sign number from a longitude in degrees: 29.9 gives 1, 30 gives 2, 100 gives 4. The longitude
// must be from 0 up to but not including 360; 360 itself would give 13, beyond the twelve signs.
uint8_t SigneStat(double degres) { return static_cast<uint8_t>(Trunc(degres / 30) + 1); }

uint8_t DecanStat(double degres)
{
    // Degrees within the sign by subtraction: the fraction of degres / 30 times 30 would put
    // 100° (10° of Cancer) a hair past 10°, into the second decan.
    const double d = degres - 30 * static_cast<double>(Trunc(degres / 30));
    // The upper bounds are inclusive: 10° within the sign is still the first decan and 20° the
    // second, while 20.5° is the third.
    if (d <= 10) return 1;
    if (d <= 20) return 2;
    return 3;
}

// Tells whether two longitudes in radians form one of the aspects listed. Each number in `aspects`
// indexes both AnglesAspects and OrbesAspects; an empty list gives false.
bool EnAspectStat(double x, double y, const std::vector<int>& aspects, bool orbeUnDegre)
{
    double d = NormaliserAngle(x - y);
    // Folds the difference to the shorter way round: 350° and 10° differ by 340°, which becomes
    // 20°.
    if (d > M_PI) d = 2 * M_PI - d;
    for (int k : aspects) {
        // The orbs are single precision: the distance is compared at the same precision, so that
        // a pair exactly one orb from the angle is in aspect.
        const float orbe = orbeUnDegre ? OrbeUnDegre : OrbesAspects[k];
        if (static_cast<float>(std::fabs(d - AnglesAspects[k])) <= orbe) return true;
    }
    return false;
}

// Tests the point c against both ends of the midpoint axis of a and b, within 2°. With a = 10° and
// b = 50° the axis runs through 30° and 210°, so c = 211° is on it as well as c = 31°. All angles
// are in radians.
bool SurAxeMiPoint(double a, double b, double c)
{
    const double m = MiPointAngulaire(a, b);
    return EcartAngulaire(m - c) <= 2 * DegVersRad || EcartAngulaire(m + M_PI - c) <= 2 * DegVersRad;
}

std::string PartStat(int n, int base)
{
    // An empty base would mean a division by zero, so its share is written as zero. Otherwise 3
    // records of 8 give 37.5.
    if (base == 0) return "0.0%";
    return FormatFloat("0.0%", static_cast<float>(static_cast<float>(n) * 100 / base));
}

// Prepares the global state for one record and returns its Julian day in UT; the caller then
// computes the points it needs with CalculerAstre. The houses are computed only on request, since
// most of the work of a criterion without angles or rulers can do without them. An unreadable
// record throws EConvertError, which LancerCritere catches.
double CalculerMomentFicheStat(const TFicheClient& fiche, bool maisons)
{
    TMomentFiche moment;
    const std::string defaut = DefautMomentFiche(fiche, moment);
    // Thrown before any global is written for this record.
    if (!defaut.empty()) throw EConvertError(defaut);
    FuseauHoraire = moment.fuseau;
    const double jd = moment.jdUT;
    // Has to come before the houses, which take Obliquite as an argument.
    CalculerObliquite(jd);
    // Column 1 is the one from which FicheRepondCritere reads its longitudes, so it is selected
    // before any call of CalculerAstre.
    ColonneCalcul = 1;
    if (maisons) {
        double latitude = SexaVersDecimal(TexteVersReel(fiche.Lat)) * DegVersRad;
        // A birthplace exactly on the equator is given a tiny latitude instead, so that
        // CalculerMaisons does not receive 0.
        if (latitude == 0) latitude = 1e-10;
        // Kept in degrees, unlike the latitude just above, and set before the sidereal time that
        // is worked out from it.
        LongitudeLieu = SexaVersDecimal(TexteVersReel(fiche.Long));
        TempsSideral = RamcApparent(jd, LongitudeLieu);
        CalculerMaisons(SystemeMaisons, jd, latitude, Obliquite);
    }
    return jd;
}

namespace {

// Points 11 and 12, the Ascendant and Midheaven, come with the houses and not from CalculerAstre.
// A criterion that uses one of them must therefore ask CalculerMomentFicheStat for the houses.
bool EstAngle(int p) { return p == 11 || p == 12; }

// The ruler of the sign on cusp h of the houses just computed.
int MaitreMaison(int h)
{
    // The cusp is held in radians and SigneStat wants degrees: a cusp at 215° is in sign 8, whose
    // ruler is point 10. Calling this before the houses of the current record are computed would
    // use the cusps of an earlier one.
    return MaitresModernes[SigneStat(Cuspides[h] / DegVersRad)];
}

// An empty list contains nothing, so a criterion for which nothing was ticked is met by no record.
bool Contient(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

// Computes one record afresh, just as far as the criterion needs, and tests it. Every branch keeps
// the same order: the moment first, with houses if an angle, a house or a ruler is involved, then
// the points, then the comparison. Positions and Cuspides are overwritten each time, so nothing
// may be carried over from the previous record. An unreadable moment leaves as EConvertError.
bool FicheRepondCritere(const TCritereStat& c, const TFicheClient& fiche)
{
    const int p = c.point;
    auto degres = [](int point) { return Positions[point][1] / DegVersRad; };
    switch (c.type) {
    case TypeCritere::Signe:
    case TypeCritere::Terme: {
        const double jd = CalculerMomentFicheStat(fiche, EstAngle(p));
        if (!EstAngle(p)) CalculerAstre(p, jd);
        const double l = degres(p);
        // For a term the ruler of the term alone decides; the signs and the decan are not looked
        // at.
        if (c.type == TypeCritere::Terme) return MaitreDuTerme(l) == c.maitreTerme;
        if (!Contient(c.ensemble, SigneStat(l))) return false;
        // Decan 0 means that none was asked for. Otherwise both must fit: with sign 4 ticked and
        // decan 2, a longitude of 105° passes (15° into the sign) and 95° does not.
        return c.decan == 0 || DecanStat(l) == c.decan;
    }
    case TypeCritere::Maison: {
        const double jd = CalculerMomentFicheStat(fiche, true);
        CalculerAstre(p, jd);
        return Contient(c.ensemble, PosEnMaison(Positions[p][1]));
    }
    case TypeCritere::MaitreEnMaison:
    case TypeCritere::MaitreEnSigne: {
        const double jd = CalculerMomentFicheStat(fiche, true);
        // The ruler depends on the cusps of this very record, so it is known only after the houses
        // and differs from one record to the next.
        const int r = MaitreMaison(c.maison);
        CalculerAstre(r, jd);
        // The criterion carries a single house here; the test for an empty set protects the call
        // of front().
        if (c.type == TypeCritere::MaitreEnMaison)
            return !c.ensemble.empty() && PosEnMaison(Positions[r][1]) == c.ensemble.front();
        return Contient(c.ensemble, SigneStat(degres(r)));
    }
    case TypeCritere::Retrograde: {
        const double jd = CalculerMomentFicheStat(fiche, false);
        CalculerAstre(p, jd);
        // Only a value below zero counts: a point whose column 3 is exactly 0 does not pass as
        // retrograde.
        return Positions[p][3] < 0;
    }
    case TypeCritere::Aspect: {
        const int p2 = c.point2;
        // One angle among the two points is enough to need the houses.
        const bool maisons = EstAngle(p) || EstAngle(p2);
        const double jd = CalculerMomentFicheStat(fiche, maisons);
        if (!EstAngle(p)) CalculerAstre(p, jd);
        if (!EstAngle(p2)) CalculerAstre(p2, jd);
        return EnAspectStat(Positions[p][1], Positions[p2][1], c.aspects, c.orbeUnDegre);
    }
    case TypeCritere::MaitreEnAspect: {
        const double jd = CalculerMomentFicheStat(fiche, true);
        const int r = MaitreMaison(c.maison);
        // When the ruler is the target point itself there is no pair to measure. Without this line
        // the separation would be 0 and would match a ticked aspect whose angle is 0.
        if (r == p) return false;
        CalculerAstre(r, jd);
        if (!EstAngle(p)) CalculerAstre(p, jd);
        return EnAspectStat(Positions[r][1], Positions[p][1], c.aspects, c.orbeUnDegre);
    }
    case TypeCritere::MiPoint: {
        const int central = c.central;
        // Just the central point may be an angle: RechercherMiPoints refuses points above 10 for
        // the other two, which is why they go to CalculerAstre without a check.
        const double jd = CalculerMomentFicheStat(fiche, EstAngle(central));
        CalculerAstre(p, jd);
        CalculerAstre(c.point2, jd);
        if (!EstAngle(central)) CalculerAstre(central, jd);
        return SurAxeMiPoint(Positions[p][1], Positions[c.point2][1], Positions[central][1]);
    }
    }
    return false;
}

// ---- The window --------------------------------------------------------------------------------

TFormStat::TFormStat(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window destroys it, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiques"));
    ConstruireControles();
}

TFormStat::~TFormStat()
{
}

// Index of the chosen button from 0, or -1 when none is chosen or the box holds no button group.
int TFormStat::ItemIndex(QGroupBox* groupe)
{
    auto* b = groupe->findChild<QButtonGroup*>();
    return b ? b->checkedId() : -1;
}

// Turns the chosen button into its point number: in RadioGroupPL2 the first button has index 0 and
// stands for point 2. The result is 0 when nothing is chosen or the box was built without points.
int TFormStat::PointDe(QGroupBox* groupe) const
{
    const QVariantList points = groupe->property("points").toList();
    const int i = ItemIndex(groupe);
    return i >= 0 && i < points.size() ? points[i].toInt() : 0;
}

// Creates all the controls and their connections; the column widths, the file list and the display
// come later, in FormCreate. The event filter is installed at the very end on the children that
// exist by then, so a control added afterwards would need its own installation for F1 and Esc to
// work from it.
void TFormStat::ConstruireControles()
{
    const QFont symboles = PoliceSymbolesStat("Vespra S", 13);
    const QFont symbolesBis = PoliceSymbolesStat("Vespra", 13);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    Enregistrer1 = MainMenu1->addAction(QStringLiteral("Enregistrer"));
    Fermer1 = MainMenu1->addAction(QStringLiteral("Fermer"));
    racine->setMenuBar(MainMenu1);
    connect(Enregistrer1, &QAction::triggered, this, [this] { Enregistrer1Click(); });
    connect(Fermer1, &QAction::triggered, this, [this] { Fermer1Click(); });

    auto* corps = new QHBoxLayout;
    corps->setContentsMargins(2, 2, 2, 2);
    racine->addLayout(corps, 1);

    // Left panel: point lists, aspects, operator, criteria.
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedWidth(250);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->setContentsMargins(3, 3, 3, 3);
    gauche->setSpacing(3);
    // Captions and point numbers are two parallel lists and must be changed together. The first
    // list opens with point 1 and the second with point 2, so the default choice is a pair of
    // different points, as BtnAspectsClick requires.
    RadioGroupPl1 = GroupeRadio(Panel1, QStringLiteral("Première planète"),
                                Lettres({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}),
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}, &symboles, 5);
    RadioGroupPL2 = GroupeRadio(Panel1, QStringLiteral("Deuxième planète"),
                                Lettres({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}),
                                {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}, &symboles, 5);
    gauche->addWidget(RadioGroupPl1);
    gauche->addWidget(RadioGroupPL2);
    QStringList aspects;
    // The order is the numbering: Coches returns the position from 1, which is then used as the
    // index into the aspect tables.
    for (int k = 1; k <= 14; ++k) aspects << QString(QChar('m' + k - 1));
    CheckListBoxAspect = ListeACocher(Panel1, aspects, &symbolesBis, 5);
    CheckListBoxAspect->item(0)->setCheckState(Qt::Checked);
    gauche->addWidget(CheckListBoxAspect);
    CheckBoxSmallOrb2 = new QCheckBox(QStringLiteral("Orbe < 1°"), Panel1);
    gauche->addWidget(CheckBoxSmallOrb2);

    PanelBoolean = new QFrame(Panel1);
    auto* booleen = new QHBoxLayout(PanelBoolean);
    booleen->setContentsMargins(0, 0, 0, 0);
    BtnOr = new QPushButton(QStringLiteral("Ou"), PanelBoolean);
    BtnAnd = new QPushButton(QStringLiteral("Et"), PanelBoolean);
    BtnSauf = new QPushButton(QStringLiteral("Sauf"), PanelBoolean);
    LabelOperateur = new QLabel(QStringLiteral("Ou"), PanelBoolean);
    QFont gras = LabelOperateur->font();
    gras.setBold(true);
    LabelOperateur->setFont(gras);
    LabelOperateur->setMinimumWidth(40);
    LabelOperateur->setAlignment(Qt::AlignCenter);
    for (QPushButton* b : {BtnOr, BtnAnd, BtnSauf}) {
        b->setFixedWidth(48);
        booleen->addWidget(b);
    }
    booleen->addWidget(LabelOperateur);
    gauche->addWidget(PanelBoolean);
    connect(BtnOr, &QPushButton::clicked, this, [this] { BtnOrClick(); });
    connect(BtnAnd, &QPushButton::clicked, this, [this] { BtnAndClick(); });
    connect(BtnSauf, &QPushButton::clicked, this, [this] { BtnSaufClick(); });

    PanelBoutons = new QFrame(Panel1);
    auto* boutons = new QVBoxLayout(PanelBoutons);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(2);
    // Creates a criterion button in the panel and ties it to a method of the window, passed as a
    // pointer to member. The captures are by copy, because the connection outlives this function.
    auto bouton = [this, boutons](const char* caption, void (TFormStat::*clic)()) {
        auto* b = new TBtnClr(QString::fromUtf8(caption), PanelBoutons);
        b->SetColor(0xC0FFC0);
        boutons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    BtnAspects = bouton("Aspects", &TFormStat::BtnAspectsClick);
    BtnSigne = bouton("Planète en signe/décan", &TFormStat::BtnSigneClick);
    BtnClr3 = bouton("Planète en terme", &TFormStat::BtnClr3Click);
    BtnMaison = bouton("Planète en maison", &TFormStat::BtnMaisonClick);
    BtnClrMsEnMs = bouton("Maître de Ms en Ms", &TFormStat::BtnClrMsEnMsClick);
    BtnClrMaitreMaisEnSigne = bouton("Maître de Ms en signe", &TFormStat::BtnClrMaitreMaisEnSigneClick);
    BtnClrRetro = bouton("Planète rétrograde", &TFormStat::BtnClrRetroClick);
    BtnClr2 = bouton("Maître de Ms en aspect", &TFormStat::BtnClr2Click);
    BtnClr4 = bouton("Mi-points", &TFormStat::BtnClr4Click);
    // No criterion can be started until BtnValiderClick has loaded records to search; it enables
    // the panel.
    PanelBoutons->setEnabled(false);
    gauche->addWidget(PanelBoutons);
    gauche->addStretch(1);
    corps->addWidget(Panel1);

    // Result grid over the log grid.
    auto* milieu = new QVBoxLayout;
    milieu->setSpacing(5);
    Gridclient = new TKStringGrid(this);
    // The rows can be dragged by the user, so the code that follows may not take a row's place for
    // the record's identity.
    Gridclient->SetOptions(Gridclient->Options() | goRowMoving | goRowSelect);
    // Column 0 is the row number and the record's fields follow from column 1 in the order of
    // ColonnesFicheClient. Column 9 holds the key by which the list is sorted and cleared of
    // repeats.
    const char* entetes[10] = {"N°",    "Nom", "Date naiss", "Heure",       "Lieu",
                               "Lat",   "Long", "Fuseau",    "Commentaire", "SortOrder"};
    for (const char* e : entetes) Gridclient->Columns().Add()->SetCaption(QString::fromUtf8(e));
    milieu->addWidget(Gridclient, 1);
    GridTreatment = new TKStringGrid(this);
    for (int i = 0; i < 6; ++i) GridTreatment->Columns().Add();
    GridTreatment->Columns()[4]->SetCaption(QStringLiteral("N"));
    GridTreatment->Columns()[5]->SetCaption(QStringLiteral("%"));
    milieu->addWidget(GridTreatment);
    corps->addLayout(milieu, 1);

    // Right panel: the file selection.
    PanelFileSelection = new QFrame(this);
    PanelFileSelection->setFrameShape(QFrame::StyledPanel);
    auto* droite = new QVBoxLayout(PanelFileSelection);
    droite->setContentsMargins(3, 3, 3, 3);
    ListView1 = new QTreeWidget(PanelFileSelection);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("  Fichier")});
    ListView1->setRootIsDecorated(false);
    ListView1->header()->resizeSection(0, 192);
    ListView1->setFixedWidth(200);
    droite->addWidget(ListView1, 1);
    auto* ligneBoutons = new QHBoxLayout;
    BtnSelectAll = new TBtnClr(QStringLiteral("Tout sélectionner"), PanelFileSelection);
    BtnSelectAll->SetColor(7143276);
    BtnValider = new TBtnClr(QStringLiteral("Valider la sélection"), PanelFileSelection);
    ligneBoutons->addWidget(BtnSelectAll);
    ligneBoutons->addWidget(BtnValider);
    droite->addLayout(ligneBoutons);
    connect(BtnSelectAll, &QPushButton::clicked, this, [this] { BtnSelectAllClick(); });
    connect(BtnValider, &QPushButton::clicked, this, [this] { BtnValiderClick(); });
    LabelCompteur = new QLabel(QStringLiteral("Nbre de fichiers sélectionnés : "), PanelFileSelection);
    EditCompteur = new QLineEdit(PanelFileSelection);
    EditCompteur->setReadOnly(true);
    LabelNbreFiches = new QLabel(QStringLiteral("Nbre de fiches : "), PanelFileSelection);
    EditNbreFiches = new QLineEdit(PanelFileSelection);
    // The base of every share is kept by the window: the field only shows it.
    EditNbreFiches->setReadOnly(true);
    // The element type is written out because the braces mix QLabel and QLineEdit pointers, from
    // which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelCompteur, EditCompteur, LabelNbreFiches, EditNbreFiches})
        droite->addWidget(w);
    corps->addWidget(PanelFileSelection);

    // Parameter panels, hidden until a criterion button places them.
    auto panneau = [this]() {
        // The panel is a child of the window but belongs to no layout, so PlacerPanneau can lay it
        // over the other controls. It fills its own background, or what lies beneath would show
        // through.
        auto* p = new QFrame(this);
        p->setFrameShape(QFrame::Box);
        p->setAutoFillBackground(true);
        p->hide();
        return p;
    };
    // Takes the two button members by reference, so the caller's pointers are set here and can be
    // connected right after. The row returned has no owner until the caller adds it to the panel's
    // layout.
    auto okAnnuler = [](QFrame* p, QPushButton*& ok, QPushButton*& annuler) {
        ok = new QPushButton(QStringLiteral("OK"), p);
        annuler = new QPushButton(QStringLiteral("Annuler"), p);
        auto* l = new QHBoxLayout;
        l->addWidget(ok);
        l->addWidget(annuler);
        return l;
    };
    QStringList signes;
    for (int s = 1; s <= 12; ++s) signes << QString(QChar('a' + s - 1));

    // One panel serves both signs and houses: BtnSigneClick and BtnMaisonClick show the part they
    // need, and the OK button works out from that which search to run.
    PanelSigneOuMaison = panneau();
    {
        auto* l = new QVBoxLayout(PanelSigneOuMaison);
        // Index 0 is "Non" and the others equal the decan itself, so the chosen index can be used
        // directly as the decan number.
        RadioGroupDecan = GroupeRadio(PanelSigneOuMaison, QStringLiteral("Décan"),
                                      {QStringLiteral("Non"), "1", "2", "3"}, {}, nullptr, 4);
        CheckListBoxSigne = ListeACocher(PanelSigneOuMaison, signes, &symbolesBis, 1);
        CheckListBoxMaison = ListeACocher(PanelSigneOuMaison, Nombres(12), nullptr, 1);
        l->addWidget(RadioGroupDecan);
        l->addWidget(CheckListBoxSigne);
        l->addWidget(CheckListBoxMaison);
        l->addLayout(okAnnuler(PanelSigneOuMaison, BtnMaisonOuSigne, BtnAnnuler));
        connect(BtnMaisonOuSigne, &QPushButton::clicked, this, [this] { BtnMaisonOuSigneClick(); });
        connect(BtnAnnuler, &QPushButton::clicked, this, [this] { BtnAnnulerClick(); });
    }
    PanelMaitreMsEnSigneOuMs = panneau();
    {
        auto* l = new QVBoxLayout(PanelMaitreMsEnSigneOuMs);
        Label1 = new QLabel(QStringLiteral("Maître de :"), PanelMaitreMsEnSigneOuMs);
        // Built without point numbers: the house is the chosen index plus 1.
        RadioGroup1 = GroupeRadio(PanelMaitreMsEnSigneOuMs, QString(), Nombres(12), {}, nullptr, 6);
        Label2 = new QLabel(QStringLiteral("en maison :"), PanelMaitreMsEnSigneOuMs);
        RadioGroupMs = GroupeRadio(PanelMaitreMsEnSigneOuMs, QString(), Nombres(12), {}, nullptr, 6);
        CheckListBoxSigneBis = ListeACocher(PanelMaitreMsEnSigneOuMs, signes, &symbolesBis, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, RadioGroup1, Label2, RadioGroupMs, CheckListBoxSigneBis})
            l->addWidget(w);
        l->addLayout(okAnnuler(PanelMaitreMsEnSigneOuMs, BitBtn1, BitBtn2));
        connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
        connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    }
    PanelTerme = panneau();
    {
        auto* l = new QVBoxLayout(PanelTerme);
        Label7 = new QLabel(QStringLiteral("Terme de : "), PanelTerme);
        RadioGroupTerme = GroupeRadio(PanelTerme, QString(), Lettres({3, 4, 5, 6, 7}), {3, 4, 5, 6, 7},
                                      &symboles, 5);
        l->addWidget(Label7);
        l->addWidget(RadioGroupTerme);
        l->addLayout(okAnnuler(PanelTerme, BitBtn6, BitBtn5));
        connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
        connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    }
    PanelMaitreDeMsEnAspect = panneau();
    {
        auto* l = new QVBoxLayout(PanelMaitreDeMsEnAspect);
        Label3 = new QLabel(QStringLiteral("Maître de :"), PanelMaitreDeMsEnAspect);
        RadioGroupPLMaitre = GroupeRadio(PanelMaitreDeMsEnAspect, QString(), Nombres(12), {}, nullptr, 6);
        Label4 = new QLabel(QStringLiteral("en aspect à :"), PanelMaitreDeMsEnAspect);
        const std::vector<int> vers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18};
        RadioGroupAspectVers = GroupeRadio(PanelMaitreDeMsEnAspect, QString(), Lettres(vers), vers,
                                           &symboles, 6);
        // The first nine aspects only. As they are the beginning of the full list, their positions
        // still give the right aspect numbers; another selection would need a translation.
        CheckListBoxAspDuMaitre = ListeACocher(PanelMaitreDeMsEnAspect, aspects.mid(0, 9), &symbolesBis, 5);
        CheckBoxSmallOrb = new QCheckBox(QStringLiteral("Orbe < 1°"), PanelMaitreDeMsEnAspect);
        for (QWidget* w : std::initializer_list<QWidget*>{Label3, RadioGroupPLMaitre, Label4, RadioGroupAspectVers,
                                                          CheckListBoxAspDuMaitre, CheckBoxSmallOrb})
            l->addWidget(w);
        l->addLayout(okAnnuler(PanelMaitreDeMsEnAspect, BitBtn3, BitBtn4));
        connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
        connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    }
    PanelPlanete = panneau();
    {
        auto* l = new QVBoxLayout(PanelPlanete);
        Label8 = new QLabel(QStringLiteral("Point central : "), PanelPlanete);
        const std::vector<int> centraux = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        RadioGroupPlaneteMP = GroupeRadio(PanelPlanete, QString(), Lettres(centraux), centraux,
                                          &symboles, 5);
        l->addWidget(Label8);
        l->addWidget(RadioGroupPlaneteMP);
        l->addLayout(okAnnuler(PanelPlanete, BitBtn7, BitBtn8));
        connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
        connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    }

    // Keys are seen before the controls: every control passes its keys through the window first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Handles the keys common to the whole window and returns true when the key has been used. It
// serves both the window's own key events and those caught on the controls by eventFilter.
bool TFormStat::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F1:
        OuvrirAide("Statistiques.htm");
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

void TFormStat::keyPressEvent(QKeyEvent* e)
{
    if (!FormKeyDown(e->key())) QWidget::keyPressEvent(e);
}

bool TFormStat::eventFilter(QObject* objet, QEvent* e)
{
    // Returning true keeps the key from the control, so Esc closes the window even when a list or
    // a field has the focus. Other keys go on to the control as usual.
    if (e->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(e)->key())) return true;
    return QWidget::eventFilter(objet, e);
}

// Second stage of the set-up, to be called once after the constructor: it sizes both grids, lists
// the chart files and shows the window.
void TFormStat::FormCreate()
{
    // Log columns: operator, point, relation, targets, count, share.
    const QFontMetrics fm(font());
    const int a = fm.horizontalAdvance(QLatin1Char('A'));
    // The text columns follow the width of an "A" in the window's font; the count and the share
    // have fixed widths in pixels.
    const int largeursLog[6] = {4 * a, 4 * a, 25 * a, 30 * a, 64, 64};
    const char* polices[6] = {"Arial", "Vespra S", "Arial", "Vespra", "Arial", "Arial"};
    int largeurLog = 0;
    for (int i = 0; i < 6; ++i) {
        TKGridColumn* c = GridTreatment->Columns()[i];
        c->SetWidth(largeursLog[i]);
        TFont f = c->Font();
        f.Name = QString::fromUtf8(polices[i]);
        // Columns 1 and 3 hold symbols and get a larger size than the text columns.
        f.Size = i == 1 || i == 3 ? 12 : 9;
        c->SetFont(f);
        largeurLog += largeursLog[i];
    }
    GridTreatment->SetDefaultRowHeight(22);
    // Room for six lines of 24 pixels: the header and the five rows with which the log starts.
    // Further criteria are reached by scrolling.
    GridTreatment->setFixedHeight(6 * 24 + 6);
    GridTreatment->setMinimumWidth(largeurLog + 24);

    // Result columns, in widths of "9" of Arial 10.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    const int neuf = QFontMetrics(arial).horizontalAdvance(QLatin1Char('9'));
    // The columns of width 0 stay filled though out of view. FichesDeGrille reads the records back
    // from them, so they cannot be removed. The visible ones add up to 75 digits, to which 130
    // pixels are added for the whole grid.
    const int largeurs[10] = {6, 45, 13, 11, 0, 0, 0, 0, 0, 0};
    int largeurGrille = 130;
    for (int i = 0; i < 10; ++i) {
        Gridclient->Columns()[i]->SetWidth(largeurs[i] * neuf);
        largeurGrille += largeurs[i] * neuf;
    }
    Gridclient->setMinimumWidth(largeurGrille);
    Gridclient->Columns()[1]->SetSortOrder(csAsc);
    Gridclient->Columns()[9]->SetSortOrder(csAsc);

    // The chart files of the folder, each item keeping the file it stands for.
    ListView1->clear();
    // Rows of ListView1 and entries of `fichiers` go in step: BtnValiderClick finds a file by the
    // index of its row. The row's own text is in capitals and would not do as a file name where
    // case matters.
    fichiers.clear();
    for (const std::string& nom : ListerFichiersThemes(RepertoireProgramme)) {
        auto* item = new QTreeWidgetItem(ListView1, {Utf8(nom).toUpper()});
        item->setCheckState(0, Qt::Unchecked);
        fichiers.push_back(nom);
    }

    {
        const QRect r = ZoneBureau();
        // At most 1360 by 730, and less on a smaller desktop, where 30 pixels of height are also
        // left free.
        resize(std::min(r.width(), 1360), std::min(r.height() - 30, 730));
    }
    show();
}

void TFormStat::PlacerPanneau(QFrame* panneau)
{
    // The size is taken anew each time because the buttons hide and show parts of the same panel.
    // Raising it comes before showing it, so that it appears above the grids.
    panneau->adjustSize();
    panneau->move(Panel1->geometry().right() + 1, MainMenu1->height());
    panneau->raise();
    panneau->show();
}

// ---- File selection ----------------------------------------------------------------------------

void TFormStat::BtnSelectAllClick()
{
    // The direction follows the last click and not the ticks themselves: after ticking files by
    // hand, the first click still ticks them all.
    const bool cocher = !ToutSelectionne;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(0, cocher ? Qt::Checked : Qt::Unchecked);
    BtnSelectAll->setText(cocher ? QStringLiteral("Désélectionner") : QStringLiteral("Tout sélectionner"));
    BtnSelectAll->SetColor(cocher ? 12433407 : 7143276);
    ToutSelectionne = cocher;
}

// Starts a new search from the ticked files: the grid and the log are emptied, the records read,
// sorted and freed of repeats, and the outcome becomes the source of the criteria.
void TFormStat::BtnValiderClick()
{
    std::vector<int> coches;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) coches.push_back(i);
    if (coches.empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Vous n'avez séléctionné aucun fichier");
        return;
    }
    // Makes the next criterion start from the source whatever operator is displayed.
    PremierCritere = true;
    Gridclient->ClearAll();
    NbFichesResultat = 0;
    NbCriteres = 0;
    GridTreatment->ClearAll();
    GridTreatment->SetRowCount(5);

    // Every record of the ticked files; the end-of-file records that close them are no charts.
    std::vector<TFicheClient> fiches;
    origine_.clear();
    for (int i : coches) {
        std::vector<TFicheClient> lues;
        std::string erreur;
        if (!LireFichesThemes(CheminFichier(fichiers[i]), lues, &erreur)) {
            RemplirGrille(fiches);
            AfficherMessage(TypeMessage::Erreur, erreur);
            return;
        }
        for (const TFicheClient& f : lues) {
            if (EstFicheFinDeFichier(f)) continue;
            fiches.push_back(f);
            // emplace leaves an existing entry alone, so a record found in several files is
            // attributed to the first one read.
            origine_.emplace(IdentiteFiche(f), fichiers[i]);
        }
    }
    RemplirGrille(fiches);
    // The sort has to precede EliminerDoublons, which compares each row with its neighbour only.
    // EnregistreSourceStat comes last, so that a record held twice counts once in the base of the
    // shares.
    TrierGrille();
    Gridclient->SetRow(0);
    EliminerDoublons();
    EnregistreSourceStat();
    PanelBoutons->setEnabled(true);
    EditCompteur->setText(QString::number(coches.size()));
    Renumeroter();
}

// Takes the grid's present content as the source: "Ou" searches it again in full, and its size is
// the divisor for the share of every later criterion.
void TFormStat::EnregistreSourceStat()
{
    source_ = FichesDeGrille();
    provisoire_.clear();
    nbFichesSource = static_cast<int>(source_.size());
    EditNbreFiches->setText(QString::number(nbFichesSource));
}

// Rebuilds the records from the cells in the order now on screen, dragged rows included. They pass
// through FicheDeGrille so that their identity can be compared with that of the records read from
// files.
std::vector<TFicheClient> TFormStat::FichesDeGrille() const
{
    std::vector<TFicheClient> fiches;
    const int n = Gridclient->RowCount();
    fiches.reserve(n);
    for (int r = 0; r < n; ++r) {
        auto t = [&](int c) { return Gridclient->Cells(c, r).toStdString(); };
        TFicheClient f;
        // Column 0 holds the row's number.
        for (size_t c = 0; c < ColonnesFicheClient.size(); ++c) f.*ColonnesFicheClient[c] = t(static_cast<int>(c) + 1);
        fiches.push_back(FicheDeGrille(f));
    }
    return fiches;
}

void TFormStat::RemplirGrille(const std::vector<TFicheClient>& fiches)
{
    // Everything is cleared, the row numbers of column 0 included; they come back with
    // Renumeroter, which EliminerDoublons calls at its end.
    Gridclient->ClearAll();
    Gridclient->SetRowCount(static_cast<int>(fiches.size()));
    for (int r = 0; r < static_cast<int>(fiches.size()); ++r) {
        const TFicheClient& f = fiches[r];
        for (size_t c = 0; c < ColonnesFicheClient.size(); ++c)
            Gridclient->Columns()[static_cast<int>(c) + 1]->SetValue(r, Utf8(f.*ColonnesFicheClient[c]));
    }
    NbFichesResultat = static_cast<int>(fiches.size());
}

void TFormStat::TrierGrille()
{
    // Set again before each sort, so that the rows come out in ascending key order whatever order
    // the column had; EliminerDoublons depends on it.
    Gridclient->Columns()[9]->SetSortOrder(csAsc);
    Gridclient->Sort();
}

void TFormStat::Renumeroter()
{
    for (int r = 0; r < Gridclient->RowCount(); ++r)
        Gridclient->Columns()[0]->SetValue(r, QString::number(r + 1));
}

// Keeps one row per key, then brings up to date what depends on the count: NbFichesResultat, the
// log line of the latest criterion and the row numbers. Equal keys must already be next to each
// other: A, A, B becomes A, B, while A, B, A would stay as it is.
void TFormStat::EliminerDoublons()
{
    const int n = Gridclient->RowCount();
    if (n >= 2) {
        // Of a run of equal keys the first row in grid order stays.
        std::vector<TFicheClient> fiches = FichesDeGrille();
        std::vector<TFicheClient> gardees;
        gardees.reserve(fiches.size());
        QString precedente;
        for (int r = 0; r < n; ++r) {
            const QString cle = Gridclient->Cells(9, r);
            // `precedente` starts out empty; the test on r keeps a first row whose key is empty
            // from being taken for a repeat.
            if (r > 0 && cle == precedente) continue;
            precedente = cle;
            gardees.push_back(fiches[r]);
        }
        // The grid is rewritten only when a row has gone.
        if (static_cast<int>(gardees.size()) != n) RemplirGrille(gardees);
    }
    NbFichesResultat = Gridclient->RowCount();
    // LancerCritere has already counted the running criterion, so its log line is NbCriteres - 1.
    // While files are being loaded the count is 0 and there is no line to fill.
    if (NbCriteres > 0) {
        GridTreatment->SetCells(4, NbCriteres - 1, QString::number(NbFichesResultat));
        GridTreatment->SetCells(5, NbCriteres - 1, Utf8(PartStat(NbFichesResultat, nbFichesSource)));
    }
    Renumeroter();
}

// ---- Operators ---------------------------------------------------------------------------------

void TFormStat::BtnOrClick()
{
    // Applies to the next criterion, not to those already run: the whole source is searched and
    // the matches are added to the list. ModeSauf and Operateur have to change together, since
    // LancerCritere reads both.
    Operateur = "Ou";
    ModeSauf = false;
    LabelOperateur->setText(QStringLiteral("Ou"));
}

void TFormStat::BtnAndClick()
{
    // The next criterion will search only the records kept so far, and the list becomes those that
    // meet it as well.
    Operateur = "Et";
    ModeSauf = false;
    LabelOperateur->setText(QStringLiteral("Et"));
}

void TFormStat::BtnSaufClick()
{
    // The next criterion will search the records kept so far and take out those that meet it.
    Operateur = "Sauf";
    ModeSauf = true;
    LabelOperateur->setText(QStringLiteral("Sauf"));
}

// ---- The frame of every criterion --------------------------------------------------------------

void TFormStat::AjouterFiche(std::vector<TFicheClient>& resultat, const TFicheClient& fiche)
{
    resultat.push_back(fiche);
}

// Removes from the list every record that met the criterion. The identities are put in a set
// first, so each row needs one look-up instead of a comparison with all the records to remove.
void TFormStat::EnleverFiche(std::vector<TFicheClient>& resultat,
                             const std::vector<TFicheClient>& retirees)
{
    // The rows may have been dragged or re-sorted since the source was written: a row goes when
    // it is one of the records that met the criterion, wherever it stands.
    if (retirees.empty()) return;
    std::set<std::string> cles;
    for (const TFicheClient& f : retirees) cles.insert(IdentiteFiche(f));
    std::erase_if(resultat, [&](const TFicheClient& f) { return cles.count(IdentiteFiche(f)) > 0; });
}

// Runs one criterion over the records, joins the outcome to the list and logs it; the three texts
// fill the point, relation and target columns. Say the source holds 10 records and the first
// criterion keeps 4. "Et" then tests those 4 and keeps the matches; "Sauf" tests the same 4 and
// drops them; "Ou" tests all 10 and adds the matches.
void TFormStat::LancerCritere(const TCritereStat& critere, const QString& texte1,
                              const QString& texte2, const QString& texte3)
{
    // Remembered so that a run stopped by an ephemeris error can give the log its former length
    // back.
    const int lignesJournal = GridTreatment->RowCount();
    // NbCriteres is still the index of the line to write. The log starts with five lines, 0 to 4,
    // so the sixth criterion is the first to need a new one.
    if (NbCriteres > 4) GridTreatment->AddRow();
    if (!PremierCritere) GridTreatment->SetCells(0, NbCriteres, Utf8(Operateur));
    GridTreatment->SetCells(1, NbCriteres, texte1);
    GridTreatment->SetCells(2, NbCriteres, texte2);
    GridTreatment->SetCells(3, NbCriteres, texte3);
    // Painted at once, because the search below keeps the event loop from doing it and the user
    // should see which criterion is running.
    GridTreatment->repaint();
    ++NbCriteres;

    // The first criterion is always run against the source, even when "Et" or "Sauf" is displayed,
    // as nothing has been kept yet.
    const bool depuisSource = PremierCritere || Operateur == "Ou";
    const std::vector<TFicheClient> source = depuisSource ? source_ : provisoire_;
    std::vector<TFicheClient> resultat;
    // "Ou" and "Sauf" change the list as it stands, so they begin with its rows; the first
    // criterion and "Et" build the list from nothing.
    if (!(PremierCritere || Operateur == "Et")) resultat = FichesDeGrille();
    const bool retrait = ModeSauf && !PremierCritere;

    // A record whose date cannot be read meets no criterion: it is neither added nor removed,
    // and the run goes on; the user is told which records of which files were left aside.
    std::vector<TFicheClient> retirees;
    std::vector<std::string> illisibles;
    std::string echec;
    {
        TRechercheLongue recherche(*this);
        if (recherche.Refusee()) return;
        // The records are computed in the shared tables; the chart on screen gets them back.
        const TEtatThemeGarde garde;
        // An early stop still applies the criterion to the records reached. With "Et" those not
        // reached drop out of the list; with "Sauf" they stay in it.
        for (size_t i = 0; i < source.size(); ++i) {
            // Esc keeps the records examined so far.
            if (!recherche.Avancer(double(i) / source.size())) break;
            const TFicheClient& fiche = source[i];
            bool repond = false;
            // Just the error of an unreadable record is caught here; any other exception ends the
            // run.
            try {
                repond = FicheRepondCritere(critere, fiche);
            } catch (const EConvertError& e) {
                // The file is looked up by the record's identity; if none was noted, the
                // description is made with an empty file name.
                const auto o = origine_.find(IdentiteFiche(fiche));
                illisibles.push_back(DecrireFicheEcartee(fiche, o != origine_.end() ? o->second : std::string(), e.what()));
                continue;
            }
            // A record whose places the library could not compute (a damaged ephemeris file) was
            // tested on none: the later records would fail alike, and a count of those before it
            // is no count of the files.
            if (EphemerideEnEchec()) {
                // The message is fetched before the errors are forgotten; in the other order there
                // would be nothing left to report.
                echec = ErreurEphemerideTheme();
                OublierErreursEphemeride();
                break;
            }
            if (!repond) continue;
            // Under "Sauf" the matches are only collected, and EnleverFiche takes them out
            // together once the loop is over.
            if (retrait) retirees.push_back(fiche);
            else AjouterFiche(resultat, fiche);
        }
    }
    if (!echec.empty()) {
        // The criterion is not logged and the working set stays as it was.
        --NbCriteres;
        // NbCriteres now points at the line of the abandoned criterion. Its cells are blanked,
        // since the line may be one of the first five, which remain; a line added for it goes with
        // the row count.
        for (int c = 0; c <= 5; ++c) GridTreatment->SetCells(c, NbCriteres, QString());
        GridTreatment->SetRowCount(lignesJournal);
        AfficherMessage(TypeMessage::Erreur, echec + "\r\nLa recherche est arrêtée : le critère n'est pas appliqué.");
        return;
    }
    EnleverFiche(resultat, retirees);

    // Filling, sorting and clearing repeats go in this order. After "Ou" a record may be there
    // twice, once from the list and once as a new match; the last step reduces it to one and
    // writes the count and share in the log.
    RemplirGrille(resultat);
    TrierGrille();
    EliminerDoublons();
    // Read back after the repeats are gone: these are the records that the next "Et" or "Sauf"
    // will test.
    provisoire_ = FichesDeGrille();
    PremierCritere = false;
    if (!illisibles.empty())
        AfficherMessage(TypeMessage::Erreur,
                        TexteFichesEcartees(illisibles, "Une fiche illisible, comptée à part, ne répond pas au critère :",
                                            "fiches illisibles, comptées à part, ne répondent pas au critère :"));
}

// ---- Criteria on positions ---------------------------------------------------------------------

void TFormStat::BtnSigneClick()
{
    // What is shown here also decides the search: BtnMaisonOuSigneClick looks at whether the list
    // of houses is displayed.
    RadioGroupDecan->show();
    CheckListBoxSigne->show();
    CheckListBoxMaison->hide();
    AvecDecan = false;
    PlacerPanneau(PanelSigneOuMaison);
}

void TFormStat::BtnMaisonClick()
{
    CheckListBoxMaison->show();
    RadioGroupDecan->hide();
    CheckListBoxSigne->hide();
    // Every panel stands at the same place: one that was never placed goes there too.
    PlacerPanneau(PanelSigneOuMaison);
}

void TFormStat::BtnMaisonOuSigneClick()
{
    // isVisibleTo asks whether the list is shown within its panel, and so does not depend on the
    // panel itself being on screen.
    if (CheckListBoxMaison->isVisibleTo(PanelSigneOuMaison)) {
        PanelSigneOuMaison->hide();
        CalculerPlaneteEnMaison();
    } else {
        // Index 0, "Non", leaves the decan out; index 2 asks for the second decan.
        AvecDecan = ItemIndex(RadioGroupDecan) > 0;
        DecanChoisi = ItemIndex(RadioGroupDecan);
        PanelSigneOuMaison->hide();
        CalculerPlaneteEnSigne();
    }
}

void TFormStat::BtnAnnulerClick() { PanelSigneOuMaison->hide(); }

void TFormStat::BtnClrMsEnMsClick()
{
    // Remembered for BitBtn1Click, as the same panel and OK button serve the ruler in a house and
    // the ruler in a sign.
    MaitreEnMaison = true;
    CheckListBoxSigneBis->hide();
    RadioGroupMs->show();
    Label2->setText(QStringLiteral("en maison :"));
    PlacerPanneau(PanelMaitreMsEnSigneOuMs);
}

void TFormStat::BtnClrMaitreMaisEnSigneClick()
{
    MaitreEnMaison = false;
    CheckListBoxSigneBis->show();
    RadioGroupMs->hide();
    Label2->setText(QStringLiteral("en signe :"));
    PlacerPanneau(PanelMaitreMsEnSigneOuMs);
}

void TFormStat::BitBtn1Click()
{
    PanelMaitreMsEnSigneOuMs->hide();
    if (MaitreEnMaison) RechercherMaitreEnMaison();
    else RechercherMaitreDeMaisonEnSigne();
}

void TFormStat::BitBtn2Click() { PanelMaitreMsEnSigneOuMs->hide(); }
void TFormStat::BtnClr3Click() { PlacerPanneau(PanelTerme); }

void TFormStat::BitBtn6Click()
{
    PanelTerme->hide();
    RechercherTermes();
}

void TFormStat::BitBtn5Click() { PanelTerme->hide(); }

void TFormStat::CalculerPlaneteEnSigne()
{
    TCritereStat c;
    c.type = TypeCritere::Signe;
    c.point = PointDe(RadioGroupPl1);
    c.ensemble = Coches(CheckListBoxSigne);
    // The decan kept from an earlier search is ignored unless one was chosen this time.
    c.decan = AvecDecan ? DecanChoisi : 0;
    const QString relation = AvecDecan ? QStringLiteral("En signe,  décan : ") + QString::number(DecanChoisi)
                                       : QStringLiteral("En signe");
    LancerCritere(c, LettreStat(c.point), relation, LettresSignes(c.ensemble));
}

void TFormStat::CalculerPlaneteEnMaison()
{
    TCritereStat c;
    c.type = TypeCritere::Maison;
    c.point = PointDe(RadioGroupPl1);
    // The angles are refused before anything is logged. The house test in FicheRepondCritere calls
    // CalculerAstre for its point without asking whether it is an angle, so it relies on this
    // check.
    if (c.point == 11 || c.point == 12) {
        AfficherMessage(TypeMessage::Avertissement, "On ne calcule pas la position de l'Asc ou du MC en maison !");
        return;
    }
    c.ensemble = Coches(CheckListBoxMaison);
    QString maisons;
    for (int h : c.ensemble) maisons += QString::number(h) + QLatin1Char(' ');
    LancerCritere(c, LettreStat(c.point), QStringLiteral("En maison"), maisons);
}

void TFormStat::RechercherMaitreEnMaison()
{
    TCritereStat c;
    c.type = TypeCritere::MaitreEnMaison;
    c.maison = ItemIndex(RadioGroup1) + 1;
    // A set of one house, in the form the test expects. Both radio groups count from 0 and the
    // houses from 1, hence the added 1.
    c.ensemble = {ItemIndex(RadioGroupMs) + 1};
    LancerCritere(c, QString(), QStringLiteral("Maître Ms ") + QString::number(c.maison),
                  QLatin1Char(' ') + QString::number(c.ensemble.front()));
}

void TFormStat::RechercherMaitreDeMaisonEnSigne()
{
    TCritereStat c;
    c.type = TypeCritere::MaitreEnSigne;
    c.maison = ItemIndex(RadioGroup1) + 1;
    c.ensemble = Coches(CheckListBoxSigneBis);
    LancerCritere(c, QString(),
                  QStringLiteral("Maître de Ms ") + QString::number(c.maison) + QStringLiteral(" en signe"),
                  LettresSignes(c.ensemble));
}

void TFormStat::RechercherTermes()
{
    TCritereStat c;
    c.type = TypeCritere::Terme;
    c.point = PointDe(RadioGroupPl1);
    c.maitreTerme = PointDe(RadioGroupTerme);
    // Until a technique has chosen the terms in force, those of the options stand in for them:
    // with an empty table every longitude would fall to the Sun and nothing would pass.
    bool vide = true;
    // One entry in use among the sixty is enough to leave the table alone, so terms already chosen
    // elsewhere are not replaced.
    for (int i = 1; i <= 60; ++i)
        if (TermesCourants[i].Fin != 0 || TermesCourants[i].Maitre != 0) vide = false;
    if (vide) RemplirTermesCourants();
    LancerCritere(c, LettreStat(c.point), QStringLiteral("En terme de "), LettreStat(c.maitreTerme));
}

void TFormStat::BtnClrRetroClick()
{
    TCritereStat c;
    c.type = TypeCritere::Retrograde;
    c.point = PointDe(RadioGroupPl1);
    // Refused here, before LancerCritere, so that neither the log nor the list changes.
    if (c.point == 1 || c.point == 2 || c.point == 11 || c.point == 12) {
        AfficherMessage(TypeMessage::Avertissement, "Cette planète ou point ne peut pas être rétrograde !");
        return;
    }
    LancerCritere(c, LettreStat(c.point), QStringLiteral("rétrograde"), QString());
}

// ---- Criteria on aspects and midpoints ---------------------------------------------------------

void TFormStat::BtnAspectsClick()
{
    TCritereStat c;
    c.type = TypeCritere::Aspect;
    c.point = PointDe(RadioGroupPl1);
    c.point2 = PointDe(RadioGroupPL2);
    // A point has no distance from itself, so the pair must differ; the check comes before
    // anything is logged.
    if (c.point == c.point2) {
        AfficherMessage(TypeMessage::Avertissement, "Les deux planètes doivent être différentes !");
        return;
    }
    c.aspects = Coches(CheckListBoxAspect);
    c.orbeUnDegre = CheckBoxSmallOrb2->isChecked();
    LancerCritere(c, LettreStat(c.point),
                  c.orbeUnDegre ? QStringLiteral("Aspect serré à") : QStringLiteral("Aspect à"),
                  LettreStat(c.point2) + QLatin1Char(' ') + LettresAspects(c.aspects));
}

void TFormStat::BtnClr2Click() { PlacerPanneau(PanelMaitreDeMsEnAspect); }

void TFormStat::BitBtn3Click()
{
    PanelMaitreDeMsEnAspect->hide();
    CalculAspectsAuMaitreDeMaison();
}

void TFormStat::BitBtn4Click() { PanelMaitreDeMsEnAspect->hide(); }

void TFormStat::CalculAspectsAuMaitreDeMaison()
{
    TCritereStat c;
    c.type = TypeCritere::MaitreEnAspect;
    // The ruler depends on each record's houses, so it cannot be compared with the target here;
    // FicheRepondCritere rejects the records in which the two are the same point.
    c.maison = ItemIndex(RadioGroupPLMaitre) + 1;
    c.point = PointDe(RadioGroupAspectVers);
    c.aspects = Coches(CheckListBoxAspDuMaitre);
    c.orbeUnDegre = CheckBoxSmallOrb->isChecked();
    LancerCritere(c, QString(),
                  QStringLiteral("Maître de Ms") + QString::number(c.maison) +
                      (c.orbeUnDegre ? QStringLiteral(" en aspect serré à") : QStringLiteral(" en aspect à")),
                  LettreStat(c.point) + QLatin1Char(' ') + LettresAspects(c.aspects));
}

void TFormStat::BtnClr4Click()
{
    PanelPlanete->adjustSize();
    PanelPlanete->move(Panel1->geometry().right() + 1, MainMenu1->height() + 1);
    PanelPlanete->raise();
    PanelPlanete->show();
}

void TFormStat::BitBtn7Click()
{
    PanelPlanete->hide();
    RechercherMiPoints();
}

void TFormStat::BitBtn8Click() { PanelPlanete->hide(); }

void TFormStat::RechercherMiPoints()
{
    TCritereStat c;
    c.type = TypeCritere::MiPoint;
    c.point = PointDe(RadioGroupPl1);
    c.point2 = PointDe(RadioGroupPL2);
    c.central = PointDe(RadioGroupPlaneteMP);
    // Both limits are tested before leaving, so that a user with two unsuitable points is told
    // about both at once.
    bool refus = false;
    // Points above 10 are kept out because the midpoint test computes these two with CalculerAstre
    // alone, without the houses that the angles would need.
    if (c.point > 10) {
        AfficherMessage(TypeMessage::Avertissement, "Limitez la première planète  à Pluton !");
        refus = true;
    }
    if (c.point2 > 10) {
        AfficherMessage(TypeMessage::Avertissement, "Limitez la deuxième planète à Pluton !");
        refus = true;
    }
    if (refus) return;
    if (c.point == c.point2) {
        AfficherMessage(TypeMessage::Avertissement, "Les deux planètes doivent être différentes !");
        return;
    }
    // A midpoint is looked for on a third point; one of the two starting points would not be one.
    if (c.central == c.point || c.central == c.point2) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Le point central doit être différent des deux points de départ !");
        return;
    }
    // Logged as an equation: central point 1 with points 2 and 3 gives the letters "A=B/C".
    LancerCritere(c, LettreStat(c.central) + QLatin1Char('=') + LettreStat(c.point) + QLatin1Char('/') + LettreStat(c.point2),
                  QStringLiteral("Mi-point à 360°, Orbe : 2°"), QString());
}

// ---- Menu --------------------------------------------------------------------------------------

void TFormStat::Fermer1Click() { close(); }

// Saves the displayed list as a chart file. The name is asked for and cleaned, a replacement is
// confirmed, the records are checked one by one, and only then is the file written.
void TFormStat::Enregistrer1Click()
{
    std::string nom = "Nouveau";
    bool ok = SaisirTexte(" ", "Entrez un nom pour le fichier, sans extension ", nom);
    // An empty name gets one second chance; cancelling, or leaving it empty again, ends the
    // command without a further message.
    if (ok && nom.empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Le nom du fichier ne peut être vide !\n\n");
        ok = SaisirTexte(" ", "Entrez un nom pour fichier, sans extension ", nom);
    }
    if (!ok || nom.empty()) return;
    nom = NomFichierValide(Trim(nom));
    // Checked again, because trimming and NomFichierValide may leave nothing of a name that was
    // not empty when typed.
    if (Trim(nom).empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Le nom du fichier ne peut être vide !");
        return;
    }
    const std::string fichier = nom + ".thz";
    if (FichierProgrammeExiste(fichier) &&
        AfficherMessage(TypeMessage::Confirmation,
                        "Le fichier " + fichier + " existe déjà. Voulez-vous le remplacer ?",
                        BoutonsMessage::OuiNon) != ReponseMessage::Oui)
        return;
    // The list may hold records the entry window would refuse (a zone "25" read from an old
    // file): no reader would take them back, so they are left out, and said.
    std::vector<TFicheClient> valables;
    std::vector<std::string> ecartees;
    // The records go into the file in the order of the grid, with any dragging by the user.
    for (const TFicheClient& f : FichesDeGrille()) {
        const std::string defaut = DefautFicheAEcrire(f);
        if (defaut.empty())
            valables.push_back(f);
        else
            ecartees.push_back(DecrireFicheEcartee(f, "", defaut));
    }
    // When every record was refused the command stops before the file is touched, so a chart file
    // of that name keeps its content.
    if (valables.empty() && !ecartees.empty()) {
        AfficherMessage(TypeMessage::Avertissement,
                        TexteFichesEcartees(ecartees, "La fiche de la liste est incorrecte :",
                                            "fiches de la liste sont incorrectes :") +
                            "\nLe fichier " + fichier + " n'a pas été enregistré.");
        return;
    }
    std::string erreur;
    const std::string existant = CheminFichier(fichier);
    // A file that already exists is replaced where CheminFichier finds it; a new one is created in
    // the program's folder.
    if (!RemplacerFichierThemes(std::filesystem::exists(existant) ? existant : RepertoireProgramme + fichier,
                                valables, &erreur)) {
        AfficherMessage(TypeMessage::Erreur,
                        erreur + "\r\nLes fiches de la liste n'ont pas été enregistrées dans " + fichier + ".");
        return;
    }
    // Reported after the write has succeeded, so the message that the other records were saved
    // without these is true when it appears.
    if (!ecartees.empty())
        AfficherMessage(TypeMessage::Avertissement,
                        TexteFichesEcartees(ecartees, "Une fiche incorrecte n'a pas été enregistrée dans " + fichier + " :",
                                            "fiches incorrectes n'ont pas été enregistrées dans " + fichier + " :"));
}

// Registers the window under its name while the program's static objects are initialised; the
// variable serves only to make that call happen. FormCreate must follow the constructor, as it
// fills the file list and shows the window. The window then lives until it is closed, which
// deletes it.
static const bool enregistrementStat = EnregistrerFenetre("TFormStat", [](QWidget* proprietaire) -> QWidget* {
    auto* fenetre = new TFormStat(proprietaire);
    fenetre->FormCreate();
    return fenetre;
});
