/*
 * Searches for birth times at which the meridian stands a whole number of tenths of an arc, 1 to
 * 10, from one of the two planets ruling the MC and IC signs, the arc being taken from those
 * planets' right ascensions. The search tries points of the natal MC's sign and its two
 * neighbours, refines each hit as the planets move, then sorts and thins the list. The window
 * shows the result, writes it to a text file, and opens the entry form on a row that is
 * double-clicked. The calculation works through the global chart state, so the natal chart must
 * already be computed when it starts.
 */
#include "Kundig.h"
#include "platform/Bureau.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "data/EnterData.h"

VESPRA_FENETRE(TFormKundig);

namespace {
// Days the ARMC takes to turn 360°: a shift of 15° is 0.997269 * 15 / 360 = 0.04155 day, about 59
// min 50 s.
constexpr double JourSideral = 0.997269;

// Traditional rulers of the signs, Aries to Pisces.
constexpr uint8_t MaitreSigne[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};

// The state of one computation.
struct Rectification {
    // In days, on either side of the birth.
    double demiLargeur = 0;
    float cosEpsilon = 0;
    // In radians, unlike the value Armc returns, which is in degrees.
    double armcNatal = 0;
    // Radians, indexed by planet 1 to 7. It holds the last moment computed, not the birth:
    // AscensionsA overwrites it for each trial and each refinement.
    float RA[8] = {};
    std::vector<TCandidatDuzeve> candidats;

    // "East" when the planet's right ascension lies less than half a turn behind the MC.
    bool MemeCote(uint8_t p1, uint8_t p2, double mc) const
    {
        // With the MC at 0°, planets at 200° and 350° are on the same side, those at 10° and 350°
        // are not. Taking the IC instead of the MC swaps both sides and leaves the answer
        // unchanged, apart from a planet exactly on the meridian.
        return (NormaliserAngle(RA[p1] - mc) > Pi) == (NormaliserAngle(RA[p2] - mc) > Pi);
    }
    double LongueurDivision(uint8_t mmc, uint8_t mfc, double mc) const
    {
        // For planets 40° apart, the division is (180 - 40) / 10 = 14° when they share a side of
        // the meridian, and 40 / 10 = 4° when it runs between them.
        const double sep = EcartAngulaire(RA[mmc] - RA[mfc]);
        return MemeCote(mmc, mfc, mc) ? (Pi - sep) / 10 : sep / 10;
    }
    void AscensionsA(double jd)
    {
        // Works in column 4 so that the natal positions in column 6 survive the search. The column
        // stays selected afterwards.
        ColonneCalcul = 4;
        const double cosE = std::cos(Obliquite);
        for (int i = 1; i <= 7; ++i) {
            CalculerAstre(i, jd);
            RA[i] = static_cast<float>(AscensionDroiteEcliptique(Positions[i][4], cosE));
        }
    }
    // The ARMC of step k, in degrees, and the houses it gives.
    static double Armc(double pasDivision, double raRef, bool fc)
    {
        // When the steps were counted from the IC, half a turn brings the sum back to the MC: 200°
        // becomes 20°. The house call also refreshes the cusps, which the caller reads straight
        // after, so the last call made decides the MC and ascendant recorded.
        double armc = NormaliserAngle(pasDivision + raRef) / DegVersRad;
        if (fc) armc = Normaliser360(armc + 180);
        CalculerMaisonsArmc('P', 1, armc, LatitudeLieu, Obliquite / DegVersRad);
        return armc;
    }
    void CalculerSections(int signe, double jd0);
};

// Tries six MC longitudes 5° apart in one sign. Each gives a trial moment, a pair of rulers and a
// direction to count in, then up to ten candidates, one for each step k.
void Rectification::CalculerSections(int signe, double jd0)
{
    for (int off = 0; off <= 25; off += 5) {
        // The extra 0.001° keeps the first trial inside the sign rather than on its boundary: sign
        // 2 with off 5 gives 35.001°.
        const double L = ((signe - 1) * 30 + off) * DegVersRad + 1.7453292519943296e-05;
        const double raL = AscensionDroiteEcliptique(L, cosEpsilon);
        double dRA = NormaliserAngle(raL - armcNatal);
        // Takes the short way round, so that the trial moment falls on the nearer side of the
        // birth: 350° becomes -10°, about 40 minutes earlier.
        if (dRA > Pi) dRA = -(2 * Pi - dRA);
        const double jdL = jd0 + dRA / DegVersRad * JourSideral / 360;
        AscensionsA(jdL);
        const uint8_t mmc = MaitreSigne[signe];
        // The opposite sign, kept within 1 to 12: sign 3 gives 9, sign 9 gives 3.
        const uint8_t mfc = MaitreSigne[signe + 6 > 12 ? signe - 6 : signe + 6];
        double div = LongueurDivision(mmc, mfc, raL);
        CuspidesRadix[10] = static_cast<float>(L);

        const double mid = MiPointAngulaire(RA[mmc], RA[mfc]);
        double ref = raL;
        bool fc = false;
        // Counts from whichever end of the meridian lies nearer the rulers' midpoint, a tie going
        // to the IC. With the MC at 100° and the midpoint at 270°, the opposite point 90° is 10°
        // from the MC against 170° for the midpoint itself, so ref becomes the IC at 280°.
        if (EcartAngulaire(mid + Pi - raL) <= EcartAngulaire(mid - raL)) {
            ref = NormaliserAngle(raL + Pi);
            fc = true;
        }
        const double dM = EcartAngulaire(RA[mmc] - ref), dF = EcartAngulaire(RA[mfc] - ref);
        uint8_t plRef;
        // On the same side the ruler nearer to ref is the starting point, on opposite sides the
        // farther one. With distances of 20° and 50°, that is the planet at 20° in the first case
        // and at 50° in the second. Equal distances give the MC ruler.
        if (MemeCote(mmc, mfc, ref))
            plRef = dM > dF ? mfc : mmc;
        else
            plRef = dM >= dF ? mmc : mfc;
        // Steps go from the planet towards ref by the shorter way: a planet at 120° with ref at
        // 100° counts downwards.
        const int sgn = NormaliserAngle(RA[plRef] - ref) < Pi ? -1 : 1;

        for (int k = 1; k <= 10; ++k) {
            double armc = Armc(sgn * div * k, RA[plRef], fc);
            // The division depends on which side of the MC the rulers stand, and the MC depends on
            // the division. If the new MC changes the division, the step is placed once more with
            // it; that value also carries over to the next k.
            const double div2 = LongueurDivision(mmc, mfc, armc * DegVersRad);
            if (div2 != div) {
                div = div2;
                armc = Armc(sgn * div * k, RA[plRef], fc);
            }
            // The rulers hold only for this sign, so a step that carries the MC out of it is
            // dropped. An MC at 65° gives 65 / 30 + 1 = 3 in whole numbers.
            if (Trunc(CuspidesRadix[10] / DegVersRad) / 30 + 1 != signe) continue;
            double dA = Normaliser360(armc - raL / DegVersRad);
            if (dA > 180) dA -= 360;
            const double dt = JourSideral * dA / 360;
            // This first limit is measured from the trial moment and spares the planet
            // calculations below. The limit from the birth itself comes after the refinement.
            if (std::fabs(dt) > demiLargeur) continue;
            // Local time is universal time plus the zone, hence the subtraction at each ephemeris
            // call.
            double local = jdL + dt + FuseauHoraire / 24;
            AscensionsA(local - FuseauHoraire / 24);
            // The rulers move slightly between the trial and the candidate, so the division and
            // ARMC are worked out again and the moment shifted by the ARMC's change. There are
            // exactly two passes, with no convergence test; the starting planet, direction and end
            // of the meridian stay as chosen for the trial.
            for (int passe = 0; passe < 2; ++passe) {
                const double ancien = armc;
                const double sep = EcartAngulaire(RA[mmc] - RA[mfc]);
                div = MemeCote(mmc, mfc, ref) ? (Pi - sep) / 10 : sep / 10;
                armc = Armc(sgn * div * k, RA[plRef], fc);
                dA = Normaliser360(armc - ancien);
                if (dA > 180) dA -= 360;
                local += dA / 360 * JourSideral;
                AscensionsA(local - FuseauHoraire / 24);
            }
            const double dtot = local - FuseauHoraire / 24 - jd0;
            // A moment that passed the first limit can still be too far from the birth, since the
            // trial may itself lie well away from it.
            if (std::fabs(dtot) > demiLargeur) continue;
            TCandidatDuzeve c;
            c.maitreMC = mmc;
            c.maitreFC = mfc;
            c.division = div;
            // Signed, from -10 to 10 and never 0.
            c.pas = sgn * k;
            c.mc = CuspidesRadix[10];
            c.ascendant = CuspidesRadix[1];
            c.jourLocal = local;
            c.ecartHeures = dtot * 24;
            c.armc = armc * DegVersRad;
            // Six decimals of a day, or 0.0864 s. This text serves as sort key, as the value
            // compared for duplicates, and as the moment the window reads back.
            c.cleJour = FormatFloat("0.000000", local);
            candidats.push_back(c);
        }
    }
}


}  // namespace

// If ascensions is not null it needs 8 entries: 1 to 7 receive the natal right ascensions in
// radians and 0 is left alone.
std::vector<TCandidatDuzeve> CalculerRectificationDuzeve(double demiLargeur, float* ascensions)
{
    const TEtatThemeGarde garde;
    Rectification r;
    r.demiLargeur = demiLargeur;
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    // Comes before the cosine below, which reads the obliquity; Armc uses it as well.
    CalculerObliquite(JourJulien);
    r.cosEpsilon = static_cast<float>(std::cos(Obliquite));
    r.armcNatal = TempsSideral * DegVersRad;
    for (int i = 1; i <= 7; ++i) {
        r.RA[i] = static_cast<float>(AscensionDroiteEcliptique(Positions[i][6], r.cosEpsilon));
        // Copied now because the search overwrites RA.
        if (ascensions) ascensions[i] = r.RA[i];
    }
    // Sign of the natal MC, 1 to 12: 95° gives 4, so signs 4, 3 and 5 are searched. The neighbours
    // matter when the time range carries the MC across a sign boundary.
    const int s0 = static_cast<int>(Trunc(Positions[12][6] / DegVersRad) / 30 + 1);
    r.CalculerSections(s0, JourJulien);
    r.CalculerSections(s0 == 1 ? 12 : s0 - 1, JourJulien);
    r.CalculerSections(s0 == 12 ? 1 : s0 + 1, JourJulien);

    // Sorted by the key as written; a candidate within 0.00012 day of the one before it (as
    // written too, marked or not) goes.
    std::vector<TCandidatDuzeve>& c = r.candidats;
    // A stable sort keeps equal keys in search order, so the natal sign's candidate comes first
    // and is the one kept.
    std::stable_sort(c.begin(), c.end(), [](const TCandidatDuzeve& a, const TCandidatDuzeve& b) {
        return TKStringGrid::CompareTexts(VersQ(a.cleJour), VersQ(b.cleJour)) < 0;
    });
    std::vector<bool> double_(c.size(), false);
    // 0.00012 day is about 10 seconds. Keys ending in .500000, .500100 and .500200 leave only the
    // first, as each is compared with its direct neighbour. Writing i + 1 < size also copes with
    // an empty list.
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (StrToFloat(c[i + 1].cleJour) - StrToFloat(c[i].cleJour) <= 0.00012) double_[i + 1] = true;
    std::vector<TCandidatDuzeve> gardes;
    for (size_t i = 0; i < c.size(); ++i)
        if (!double_[i]) gardes.push_back(c[i]);
    return gardes;
}

// ---- The window ------------------------------------------------------------------------------

TFormKundig::TFormKundig(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormKundig");
    setWindowTitle("Rectification selon Duzeve");

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* gauche = new QVBoxLayout(Panel1);
    auto* label4 = new QLabel(QString::fromUtf8("Fourchette en + ou en  - \n\n(max 2h00)  :"), Panel1);
    label4->setToolTip("Format : HH suivi de MM");
    gauche->addWidget(label4);
    MaskEditHeure = new QLineEdit(Panel1);
    // The h is escaped because a bare h in a Qt mask stands for a hexadecimal digit. The fixed
    // layout puts the hours at characters 1 and 2 and the minutes at 4 and 5, where
    // BtnCalculerClick cuts them.
    MaskEditHeure->setInputMask("90\\h00; ");
    MaskEditHeure->setText("02h00");
    MaskEditHeure->setFixedWidth(60);
    gauche->addWidget(MaskEditHeure);
    BtnCalculer = new QPushButton("Calculer", Panel1);
    gauche->addWidget(BtnCalculer);
    gauche->addSpacing(12);
    gauche->addWidget(new QLabel(QString::fromUtf8("MC non rectifié :"), Panel1));
    Edit2 = new QLineEdit(Panel1);
    Edit2->setReadOnly(true);
    Edit2->setFont(QFont(QString::fromStdString(NomPoliceSymboles), 10));
    gauche->addWidget(Edit2);
    gauche->addWidget(new QLabel("Ascensions droites :", Panel1));
    GridAD = new TKStringGrid(Panel1);
    GridAD->SetAutoSort(false);
    {
        TKGridColumn* glyphe = GridAD->Columns().Add();
        glyphe->SetWidth(50);
        TFont f = glyphe->Font();
        f.Name = "Vespra";
        glyphe->SetFont(f);
        TKGridColumn* ad = GridAD->Columns().Add();
        ad->SetCaption("Asc. droite");
        ad->SetWidth(90);
    }
    GridAD->SetRowCount(7);
    GridAD->setFixedHeight(8 * GridAD->DefaultRowHeight() + 8);
    gauche->addWidget(GridAD);
    Edit5 = new QLineEdit(Panel1);
    Edit5->setReadOnly(true);
    gauche->addWidget(Edit5);
    gauche->addStretch(1);

    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    // The order must match the column numbers used when filling the rows. The last three have no
    // width but still hold data: the double click takes its moment from column 9.
    const struct {
        const char* titre;
        int largeur;
        bool glyphes;
    } colonnes[11] = {{"Maître MC", 84, true},  {"Maître FC", 84, true},     {"D = Arc / 10", 84, false},
                      {"Division", 84, false},   {"MC rectifié", 84, true},   {"Asc. rectifié", 84, true},
                      {"Date et heure rectifiées", 170, false}, {"Différence", 84, false},
                      {"ARMC", 0, false},        {"Jd corrigé", 0, false},    {"ARMC en radians", 0, false}};
    for (const auto& c : colonnes) {
        TKGridColumn* col = NewGrid->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titre));
        col->SetWidth(c.largeur);
        if (c.glyphes) {
            TFont f = col->Font();
            f.Name = "Vespra";
            col->SetFont(f);
        }
    }

    Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setAutoFillBackground(true);
    auto* explication = new QVBoxLayout(Panel2);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QString::fromUtf8(
        "Ce module sert à calculer les heures de naissance possibles sur base des critères \n"
        "fixés par H. Duzeve, à savoir que le MC ne peut occuper que certains degrés qui \n"
        "sont fonctions de l'écart en Ascension droite entre les maîtres des signes \n"
        "que traverse le méridien. Par défaut, la fourchette sur l'heure est fixée à \n"
        "deux heures - en plus ou en moins - mais vous pouvez la modifier. Toutefois il est \n"
        "recommandé de n'utiliser cette technique de rectification que pour une \n"
        "naissance dont l'heure est déjà connue avec une bonne approximation.\n"
        "Pour afficher le thème correspondant à une des heures de la liste, double-cliquez \n"
        "dans la ligne en question."));
    Memo1->setMinimumSize(620, 190);
    explication->addWidget(Memo1);
    BitBtn1 = new QPushButton("OK", Panel2);
    explication->addWidget(BitBtn1, 0, Qt::AlignHCenter);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn1Click(); }); });
    connect(BtnCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculerClick(); }); });
    // The double-click handler receives no row, so the selection records it beforehand.
    NewGrid->OnSelectCell = [this](TKStringGrid*, int col, int row, bool&) { NewGridSelectCell(col, row); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };
    FormCreate();
}

void TFormKundig::FormCreate()
{
    const QRect ecran = ZoneBureau();
    // The screen less the frame the window manager draws around it, which a laptop's screen cannot spare.
    PlacerDansBureau(this, QRect(ecran.left(), ecran.top() + 30, ecran.width(), ecran.height() - 30));
    const int W = width(), H = height();
    const int wp = 210;
    Panel1->setGeometry(0, 0, wp, H);
    NewGrid->setGeometry(wp, 0, W - wp, H);
    Edit5->setText(VersQ(TitreTheme));
    Edit2->setText(VersQ(FormaterLongitudeGlyphe(Positions[12][6])));
    // The explanation under the listing, centred on it, rather than over its columns; the listing
    // takes the whole height once it is read.
    const QSize p2 = Panel2->sizeHint();
    NewGrid->resize(NewGrid->width(), H - p2.height());
    Panel2->setGeometry(std::max(wp, (W - wp - p2.width()) / 2 + wp), H - p2.height(), p2.width(), p2.height());
    // Made smaller by the user, the window keeps its panel down its left side, the listing (which
    // scrolls) beside it and the explanation along its bottom edge.
    setMinimumSize(std::min(W, wp + p2.width()), std::min(H, Panel1->minimumSizeHint().height()));
    PlacerALaTaille(*this, [this, wp] {
        const int largeur = width(), hauteur = height();
        Panel1->setGeometry(0, 0, wp, hauteur);
        // isVisibleTo is also true before the window itself is shown, so the explanation keeps its
        // space from the first layout on.
        const int explication = Panel2->isVisibleTo(this) ? Panel2->height() : 0;
        NewGrid->setGeometry(wp, 0, std::max(1, largeur - wp), std::max(1, hauteur - explication));
        Panel2->move(std::max(wp, (largeur - wp - Panel2->width()) / 2 + wp), hauteur - Panel2->height());
    });
    show();
}

void TFormKundig::BitBtn1Click()
{
    Panel2->hide();
    NewGrid->resize(NewGrid->width(), NewGrid->parentWidget()->height());
}

void TFormKundig::BtnCalculerClick()
{
    // displayText keeps the mask's blanks, which text() removes, so the character positions hold
    // even when a digit is left out.
    const std::string texte = MaskEditHeure->displayText().toStdString();
    // Hours and minutes to days: "01h30" gives 1.5 / 24 = 0.0625.
    const double demiLargeur = (StrToInt(Copy(texte, 1, 2)) + StrToInt(Copy(texte, 4, 2)) / 60.0) / 24;
    float ascensions[8] = {};
    const auto candidats = CalculerRectificationDuzeve(demiLargeur, ascensions);
    for (int r = 0; r < 7; ++r) {
        GridAD->SetCells(0, r, QString(QChar('A' + r)));
        GridAD->SetCells(1, r, VersQ(FormaterAngleDMS(ascensions[r + 1])));
    }
    NewGrid->ClearAll();
    Ligne = 0;
    std::vector<std::string> lignes;
    for (const TCandidatDuzeve& c : candidats) {
        NewGrid->AddRow();
        const int r = NewGrid->RowCount() - 1;
        auto cellule = [&](int col, const std::string& s) { NewGrid->SetCells(col, r, VersQ(s)); };
        // Planet 1 becomes "A" (65), planet 5 "E", drawn as glyphs by the column's font.
        NewGrid->SetCells(0, r, QString(QChar(64 + c.maitreMC)));
        NewGrid->SetCells(1, r, QString(QChar(64 + c.maitreFC)));
        cellule(2, FormaterAngleDMS(c.division));
        cellule(3, std::string(c.pas < 0 ? " - " : " + ") + IntToStr(std::abs(c.pas)) + " D");
        cellule(4, FormaterLongitudeGlyphe(c.mc));
        cellule(5, FormaterLongitudeGlyphe(c.ascendant));
        cellule(6, EcrireInstant(c.jourLocal, TDateInstant::Points, " - ", THeureInstant::HMS));
        cellule(7, std::string(c.ecartHeures > 0 ? "+" : "-") + FormaterHeureHMS(std::fabs(c.ecartHeures)));
        cellule(8, FormaterAngleDMS(c.armc));
        cellule(9, c.cleJour);
        cellule(10, FormatFloat("0.00000", c.armc));
        lignes.push_back(c.cleJour + "\t" + FormatFloat("0.00000", c.armc));
    }
    NewGrid->update();
    std::string erreur;
    // Each line holds the local day key, a tab and the ARMC in radians. The file is written even
    // when no candidate was found, and a failure is reported only once the list is filled.
    if (!EcrireFichierTexte(CheminFichier("BasesDirections.txt"), lignes, &erreur))
        AfficherMessage(TypeMessage::Erreur, erreur);
}

void TFormKundig::NewGridSelectCell(int, int row) { Ligne = row; }

void TFormKundig::NewGridDblClick()
{
    // Covers a list with no result, a row number left from elsewhere and a row without a key.
    if (Ligne < 0 || Ligne >= NewGrid->RowCount() || NewGrid->Cells(9, Ligne).isEmpty()) return;
    FicheCourante.Nom = Copy(TitreTheme, 1, 30) + " : Th rect";
    // Read back from six decimals, so at most about 0.04 s from the computed moment.
    const double local = StrToFloat(NewGrid->Cells(9, Ligne).toStdString());
    FicheCourante.Heure = EcrireHeureInstant(local, THeureInstant::HMS);
    FicheCourante.Date = EcrireDateInstant(local, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Comment =
        Copy("Th. rectifié pour : " + FicheCourante.Date + " à " + FicheCourante.Heure, 1, 80);
    TypeTheme = "Natal";
    // Fetched before close(), which also disposes of this window; nothing after it may use a
    // member.
    QWidget* proprietaire = parentWidget();
    close();
    OuvrirSaisie({TModeSaisie::Modification, {}}, proprietaire);
}

void TFormKundig::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
