/*
 * Ranks the planets by their rising at birth and shows the rulers that follow from that order: one
 * grid for the ages of a life, one for the sub-periods of a single birthday year. The constructor
 * copies the natal data out of the program's globals, and later calculations work from these
 * copies. BitBtn1Click checks the year, has CalculerHeuresLevers sort the planets, finds the solar
 * return and fills both grids. BtnImprimerClick reads the grids back instead of calculating, so it
 * stays disabled until a calculation has gone through.
 */
#include "Decannales.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "platform/Bureau.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/periods/FenetresPeriodes.h"

VESPRA_FENETRE(TFormDecan);


namespace {
// Indexed by the checked id of RadioGroupSequence, so the order must match that group's three
// buttons and the modes 0 to 2 in CalculerHeuresLevers.
const char* const NomsOrdres[3] = {"Ordre zodiacal", "Ascension oblique", "Réel"};
}

TFormDecan::TFormDecan(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Septenaires & Décannales"));
    // Longitudes are kept in radians, as found in Positions; CalculerHeuresLevers converts to
    // degrees where it needs a sign.
    SoleilNatal = Positions[1][6];
    JourNatal = JourJulien;
    for (int p = 1; p <= 10; ++p) {
        Longitudes[p] = Positions[p][6];
        AscDroitesNatales[p] = AscDroites[p];
        DeclinaisonsNatales[p] = Declinaisons[p];
    }
    Ascendant = Positions[11][6];
    TempsSideralNatal = TempsSideral;
    // The latitude is kept in both units because the rising functions differ: PremierLever takes
    // degrees, CleLeverAscOblique takes radians.
    LatitudeDeg = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    LongitudeDeg = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    Latitude = LatitudeDeg * DegVersRad;
    Fuseau = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    TitreThemeDecan = TitreTheme;
    LigneDateHeureDecan = LigneDateHeure;
    LieuDecan = FicheCourante.Ville + "  " + CoordonneesTexte;
    // Copy counts from 1 as in Pascal, so this takes characters 7 to 10 of the date text; it
    // relies on day, month and separators filling the first six.
    AnneeNaissance = StrToIntLeading(Copy(JdVersDate(JourNatal), 7, 4));

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    panneau->addWidget(new QLabel(QStringLiteral("Année RS"), this));
    SpinEditYear = new QSpinBox(this);
    SpinEditYear->setRange(0, 2100);
    panneau->addWidget(SpinEditYear);
    panneau->addWidget(new QLabel(QStringLiteral("Age :"), this));
    EditAge = new QLineEdit(this);
    EditAge->setReadOnly(true);
    panneau->addWidget(EditAge);
    BitBtn2 = new QPushButton(QString::fromUtf8("Année actuelle"), this);
    panneau->addWidget(BitBtn2);
    panneau->addWidget(new QLabel(QString::fromUtf8("Séquence des levers :"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setFont(QFont(QStringLiteral("Vespra"), 11));
    panneau->addWidget(Edit1);
    panneau->addWidget(GroupeRadio(this, "", {"Décannales", "Septénaire"}, RadioGroupTypeperiode));
    panneau->addWidget(GroupeRadio(this, "Séquence des levers ", {"Zodiacale", "Asc. oblique", "Vraie"},
                                   RadioGroupSequence));
    panneau->addWidget(GroupeRadio(this, "Table ", {"Régents des âges", "Périodes et ss-périodes"}, RadioGroup1));
    BitBtn1 = new QPushButton("Calculer", this);
    BitBtn1->setDefault(true);
    BtnImprimer = new QPushButton("Imprimer", this);
    BtnImprimer->setEnabled(false);
    panneau->addWidget(BitBtn1);
    panneau->addWidget(BtnImprimer);
    panneau->addStretch();

    GridAges = new TKStringGrid(this);
    // Eleven columns serve both systems: the row's ruler, then up to ten planets. With seven
    // planets BitBtn1Click hides the surplus by setting its width to 0.
    for (int c = 0; c < 11; ++c) {
        GridAges->Columns().Add();
        PoliceColonneGrille(GridAges, c, QStringLiteral("Vespra S"), 10);
        GridAges->Columns()[c]->SetWidth(64);
    }
    PoliceColonneGrille(GridAges, 0, QStringLiteral("Vespra S"), 10, 0x0000FF);
    GridDates = new TKStringGrid(this);
    for (int c = 0; c < 12; ++c) {
        GridDates->Columns().Add();
        PoliceColonneGrille(GridDates, c, QStringLiteral("Vespra"), 10);
        GridDates->Columns()[c]->SetWidth(c == 0 ? 90 : 64);
    }
    racine->addWidget(GridAges, 1);
    racine->addWidget(GridDates, 1);
    // Both grids share the right-hand side and one is shown at a time; RadioGroup1Click swaps
    // them.
    GridDates->hide();

    // valueChanged also fires when code calls setValue, so Age and EditAge follow the corrections
    // made in BitBtn1Click as well as the user's typing.
    connect(SpinEditYear, &QSpinBox::valueChanged, this, [this] { ProtegerAction([&] { SpinEditYearChange(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn2Click(); }); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { ProtegerAction([&] { RadioGroup1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });

    // Has to come after the connections and after AnneeNaissance is set: the change of year it
    // causes is what first fills Age and EditAge.
    BitBtn2Click();
    // The whole desktop: every column of the periods' grid in view.
    PlacerDansBureau(this, ZoneBureau());
    show();
}

TFormDecan::~TFormDecan()
{
}

// The age is the one reached on the birthday in the chosen year: 2024 for a birth in 1980 gives
// 44. It can be negative here; BitBtn1Click enforces the range.
void TFormDecan::SpinEditYearChange()
{
    Age = SpinEditYear->value() - AnneeNaissance;
    EditAge->setText(QString::number(Age) + " ans");
}

void TFormDecan::BitBtn2Click() { SpinEditYear->setValue(AnneeCouranteLocale()); }

void TFormDecan::RadioGroup1Click()
{
    const bool ages = RadioGroup1->checkedId() == 0;
    GridAges->setVisible(ages);
    GridDates->setVisible(!ages);
}

// Gives each of the first n planets a sort key, then sorts. The key is an instant in mode 2 and an
// angle in modes 0 and 1, which is harmless because one call uses a single mode for all its
// planets.
std::vector<TLever> TFormDecan::CalculerHeuresLevers(int n) const
{
    std::vector<TLever> levers(n);
    const int mode = RadioGroupSequence->checkedId();
    for (int i = 0; i < n; ++i) {
        TLever& l = levers[i];
        // Indice counts from 0 while the natal arrays count from 1, hence the i + 1 below. It goes
        // on naming the planet once sorting has changed its place.
        l.Indice = i;
        // Signs run from 1 to 12: a longitude of 95.4° is cut to 95, which gives 3 whole signs, so
        // sign 4.
        l.Signe = Trunc(Longitudes[i + 1] * RadVersDeg) / 30 + 1;
        if (mode == 2) {
            double t = 0;
            l.Leve = PremierLever(i, JourNatal, LongitudeDeg, LatitudeDeg, t);
            if (l.Leve) {
                l.Cle = t;
                l.Texte = EcrireInstant(t, TDateInstant::JourMoisBarre, "  ", THeureInstant::HMS);
            } else {
                // Never rises at the birth latitude: it is ruled last.
                l.Texte = "-";
            }
            continue;
        }
        // The zodiacal key needs only the longitude and the Ascendant; the oblique one needs the
        // place of birth and the sidereal time too. Leve keeps its default in both modes, since
        // only mode 2 tests for a planet that never rises.
        l.Cle = mode == 0 ? CleLeverEcliptique(Longitudes[i + 1], Ascendant)
                          : CleLeverAscOblique(AscDroitesNatales[i + 1], DeclinaisonsNatales[i + 1], Latitude,
                                               TempsSideralNatal);
        l.Texte = FormaterAngleDMS(l.Cle);
    }
    TrierLevers(levers);
    return levers;
}

// Printing is switched off first, so each early return leaves it off. Where the year is out of
// range it is corrected and the method stops: the user has to press the button again.
void TFormDecan::BitBtn1Click()
{
    BtnImprimer->setEnabled(false);
    if (!ControlerAnneeNonNulle(SpinEditYear->value())) return;
    SpinEditYearChange();
    Septenaire = RadioGroupTypeperiode->checkedId() == 1;
    if (Age < 0) {
        // No age table has a cell before birth: the year goes back to the birth year.
        AfficherMessage(TypeMessage::Avertissement,
                        "L'année RS doit être au moins l'année de naissance (" + IntToStr(AnneeNaissance) + ")");
        SpinEditYear->setValue(AnneeNaissance);
        return;
    }
    // The highest ages allowed are 97 and 99, that is 98 = 14 × 7 ages and 100 = 10 × 10 ages
    // counted from 0. The message says "inférieur à", hence limite + 1.
    const int limite = Septenaire ? 97 : 99;
    if (Age > limite) {
        AfficherMessage(TypeMessage::Avertissement, "L'âge doit être inférieur à " + IntToStr(limite + 1));
        SpinEditYear->setValue(AnneeNaissance + limite);
        return;
    }
    const int n = Septenaire ? 7 : 10;
    // Stored with the result, so the printed title still names the order that was calculated if
    // the radio buttons are changed afterwards.
    TitreLevers = QString::fromUtf8("Ordre des levers des planètes : ") +
                  QString::fromUtf8(NomsOrdres[RadioGroupSequence->checkedId()]);
    Levers = CalculerHeuresLevers(n);

    const int annee = SpinEditYear->value();
    // A copy goes into the call, so Age stays as checked whatever the function does with its
    // argument.
    int32_t ageRetour = Age;
    // The estimate is brought onto the Sun's natal place, so that the year starts at the return.
    RetourSolaire = AjusterHeureArriveeSoleil(SoleilNatal, EstimerRevolutionSolaire(annee, ageRetour, JourNatal));

    // Both tables are built before either grid is touched, so an exception on the way leaves the
    // grids as they were.
    std::vector<std::string> titres;
    const TTableCellules ages = TableAges(Levers, titres);
    std::string titreAnnee;
    const TTableCellules dates = TableAnnee(Levers, Age, SoleilNatal, RetourSolaire, Fuseau, titreAnnee);
    RemplirGrillePeriodes(*GridAges, ages);
    // titres is read for all eleven columns, hidden ones included, so TableAges has to supply at
    // least eleven titles.
    for (int c = 0; c < 11; ++c) {
        GridAges->Columns()[c]->SetCaption(QString::fromStdString(titres[c]));
        GridAges->Columns()[c]->SetWidth(c > n ? 0 : 64);
    }
    RemplirGrillePeriodes(*GridDates, dates);
    // Two leading columns come before the n planets, so columns 0 to n + 1 stay visible: 0 to 8
    // for the septenary, with 9 to 11 at width 0.
    for (int c = 0; c < 12; ++c) {
        GridDates->Columns()[c]->SetCaption(c == 0   ? QString::number(annee)
                                            : c == 1 ? QString::fromStdString(titreAnnee)
                                                     : QString());
        GridDates->Columns()[c]->SetWidth(c > n + 1 ? 0 : (c == 0 ? 90 : 64));
    }
    QString sequence;
    // Indice 0 becomes "A", 1 becomes "B" and so on; the Vespra font of Edit1 draws these letters
    // as glyphs.
    for (const TLever& l : Levers) sequence += QChar(65 + l.Indice);
    Edit1->setText(sequence);
    BtnImprimer->setEnabled(true);
}

void TFormDecan::BtnImprimerClick()
{
    // Taken from the last calculation and not from the radio button, so the column count fits what
    // the grids hold.
    const int n = Septenaire ? 7 : 10;
    ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
        TCanvas& c = imprimante.Canvas();
        c.Brush.Style = bsClear;
        const QString symboles = QString::fromStdString(NomPoliceSymboles);
        PolicePage(c, symboles, 8);
        const int hs = c.TextHeight("A");
        PolicePage(c, "Arial", 10);
        // w, the width of a digit, is the horizontal unit of the page: columns are 3 w apart in
        // the table of ages and 7 w apart in the table of sub-periods.
        const int w = c.TextWidth("2"), ha = c.TextHeight("A");
        // Centres the smaller symbols on the height of the Arial text: heights of 40 and 32 give a
        // shift of 4.
        const int decalage = std::abs(static_cast<int>(std::lround((ha - hs) / 2.0)));
        double L = std::lround(1.1 * ha);
        const int largeur = imprimante.PageWidth();
        int y = 2 * static_cast<int>(L);
        // centre moves y down a line by itself; symbole and texte leave y alone, so the loops
        // below must advance it.
        auto centre = [&](const QString& t, TFontStyles style = 0) {
            PolicePage(c, "Arial", 10, 0, style);
            c.TextOut((largeur - c.TextWidth(t)) / 2, y, t);
            y += static_cast<int>(L);
        };
        auto symbole = [&](int x, const QString& t) {
            PolicePage(c, symboles, 8);
            c.TextOut(x, y + decalage, t);
        };
        auto texte = [&](int x, const QString& t, TFontStyles style = 0) {
            PolicePage(c, "Arial", 10, 0, style);
            c.TextOut(x, y, t);
        };
        centre(QString::fromStdString(TitreThemeDecan));
        centre(QString::fromStdString(LigneDateHeureDecan));
        centre(QString::fromStdString(LieuDecan));
        centre(QString::fromUtf8(Septenaire ? "Septenaires pour l'âge de " : "Décannales pour l'âge de ") +
                   EditAge->text(),
               fsBold);
        y += 2 * static_cast<int>(L);
        centre(TitreLevers);
        centre(QString::fromUtf8("Régents des périodes et des âges"));
        y += static_cast<int>(L);
        int x0 = (Septenaire ? 42 : 38) * w;
        for (int col = 1; col <= n; ++col) symbole(x0 + col * 3 * w, GridAges->Columns()[col]->Caption());
        y += static_cast<int>(L);
        for (int r = 0; r < GridAges->RowCount(); ++r) {
            symbole(x0, GridAges->Cells(0, r));
            for (int col = 1; col <= n; ++col) {
                const QString a = GridAges->Cells(col, r);
                // The age is matched as text, so the cells must hold plain numbers for the current
                // age to stand out.
                texte(x0 + col * 3 * w, a, a == QString::number(Age) ? TFontStyles(fsBold | fsUnderline) : 0);
            }
            y += static_cast<int>(L);
        }
        y += static_cast<int>(L);
        centre(QString::fromUtf8("Régents des sous-périodes pour l'année-anniversaire des ") + EditAge->text() + " (" +
               QString::number(SpinEditYear->value()) + ")");
        texte((Septenaire ? 24 : 12) * w, QString::fromUtf8("Régents de l'année : "));
        // The argument is evaluated before symbole changes the font, so the label is measured in
        // the Arial that texte has just set.
        symbole((Septenaire ? 24 : 12) * w + c.TextWidth(QString::fromUtf8("Régents de l'année : ")),
                GridDates->Columns()[1]->Caption());
        y += 2 * static_cast<int>(L);
        // The step is kept fractional and rounded once for each row: 44 becomes 48.4, and rows
        // advance by 48.
        L *= 1.1;
        x0 = (Septenaire ? 24 : 12) * w;
        for (int r = 0; r < GridDates->RowCount(); ++r) {
            for (int col = 0; col <= n + 1; ++col) {
                const int x = x0 + col * 7 * w;
                // Rows alternate: even rows hold plain text from column 2 on, while odd rows and
                // the first two columns hold symbols.
                if (r % 2 == 0 && col >= 2) texte(x, GridDates->Cells(col, r));
                else symbole(x, GridDates->Cells(col, r));
            }
            y += static_cast<int>(std::lround(L));
        }
    });
}

void TFormDecan::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
