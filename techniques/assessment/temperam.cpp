/*
 * Computes a table of four values and their pair sums from the chart's houses, planets and RAMC,
 * and shows it in a grid that can be printed. The window copies the chart's numbers when it opens;
 * each press of the calculate button reads both value tables again, adds the chosen options and
 * runs CalculerTemperament on them. That function works only on its arguments, while the window
 * fills the grid from its result. Printing takes its text from the grid, so a page shows the last
 * calculation, or only headings if none was made.
 */
#include "techniques/assessment/temperam.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Fenetres.h"
#include "core/Dignites.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "techniques/assessment/dominante.h"
#include "techniques/points/FenetresPoints.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormTemperament);

namespace {

const char* const SignesTemperament[13] = {"",        "Bélier",  "Taureau",    "Gémeaux",    "Cancer",
                                           "Lion",    "Vierge",  "Balance",    "Scorpion",   "Sagittaire",
                                           "Capricorne", "Verseau", "Poissons"};
const char* const PlanetesTemperament[8] = {"", "Soleil ", "Lune ", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne"};

// The blank-separated words of a line.
std::vector<std::string> MotsTemperament(const std::string& ligne)
{
    std::istringstream flux(ligne);
    std::vector<std::string> mots;
    for (std::string m; flux >> m;) mots.push_back(m);
    return mots;
}

// The tables hold small numbers; a bound keeps the weighted sums of a damaged file within an int.
bool EntierTemperament(const std::string& mot, int& valeur)
{
    int32_t code = 0;
    Val(mot, valeur, code);
    return code == 0 && valeur >= -9999 && valeur <= 9999;
}

std::string MalFormeTemperament(const std::string& nomFichier, size_t ligne, const char* attendu)
{
    return MessageFichierMalForme(nomFichier, ligne, attendu);
}

// A line's four values as read from word `debut` on.
bool ValeursTemperament(const std::vector<std::string>& mots, size_t debut, std::array<int, 4>& v)
{
    for (size_t i = 0; i < 4; ++i)
        if (!EntierTemperament(mots[debut + i], v[i])) return false;
    return true;
}

// A row of the table: the entry, column 1 and the four values followed by their pair sums.
std::array<std::string, 10> LigneTableTemperament(const std::string& entree, const std::string& colonne1,
                                                  const std::array<int, 4>& q)
{
    return {entree,         colonne1,       IntToStr(q[0]),        IntToStr(q[1]),        IntToStr(q[2]),
            IntToStr(q[3]), IntToStr(q[0] + q[1]), IntToStr(q[1] + q[2]), IntToStr(q[2] + q[3]), IntToStr(q[0] + q[3])};
}

// Opens a table of the program folder and reads its numbers; a French error box otherwise.
template <typename Ligne, typename Lecteur>
bool LireTableTemperament(const std::string& nom, std::vector<Ligne>& sortie, Lecteur lire)
{
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier(nom), lignes, &erreur) || !lire(lignes, nom, sortie, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    return true;
}

}  // namespace

bool LireLignesTemperament(const std::vector<std::string>& lignes, const std::string& nomFichier,
                           std::vector<TLigneTemperament>& sortie, std::string* erreur)
{
    sortie.clear();
    for (size_t k = 0; k < lignes.size(); ++k) {
        const std::vector<std::string> mots = MotsTemperament(lignes[k]);
        if (mots.empty()) continue;
        TLigneTemperament l;
        // The word count is tested first because the conversions index words 0 to 4. Words after
        // the fifth are ignored, and the sign is held only to the general bound, not to 1 to 12.
        if (mots.size() < 5 || !EntierTemperament(mots[0], l.Signe) || !ValeursTemperament(mots, 1, l.Valeurs)) {
            if (erreur) *erreur = MalFormeTemperament(nomFichier, k + 1, "un signe et quatre valeurs entières y sont attendus.");
            return false;
        }
        sortie.push_back(l);
    }
    return true;
}

bool LireLignesArmc(const std::vector<std::string>& lignes, const std::string& nomFichier,
                    std::vector<TLigneArmc>& sortie, std::string* erreur)
{
    sortie.clear();
    for (size_t k = 0; k < lignes.size(); ++k) {
        const std::vector<std::string> mots = MotsTemperament(lignes[k]);
        if (mots.empty()) continue;
        TLigneArmc l;
        int32_t code = 0;
        // Val is called only when there are enough words; otherwise `code` stays 0 and the size
        // test below rejects the line.
        if (mots.size() >= 5) Val(mots[0], l.X, code);
        if (mots.size() < 5 || code != 0 || !std::isfinite(l.X) || !ValeursTemperament(mots, 1, l.Valeurs)) {
            if (erreur)
                *erreur = MalFormeTemperament(nomFichier, k + 1, "une ascension droite et quatre valeurs entières y sont attendues.");
            return false;
        }
        // The interpolation brackets the RAMC between two lines that follow each other.
        if (l.X < 0 || l.X > 360 || (!sortie.empty() && l.X < sortie.back().X)) {
            if (erreur)
                *erreur = MalFormeTemperament(nomFichier, k + 1,
                                              "les ascensions droites y vont croissant de 0 à 360 degrés.");
            return false;
        }
        sortie.push_back(l);
    }
    return true;
}

// Place 0 of the arrays is unused, so that planets and houses keep their usual numbers.
std::array<int, 13> OccupationMaisons(const std::array<double, 8>& planetes, const std::array<double, 13>& cuspides)
{
    std::array<int, 13> n{};
    for (int p = 1; p <= 7; ++p)
        for (int k = 1; k <= 12; ++k) {
            const double suivante = cuspides[k == 12 ? 1 : k + 1];
            // Both differences are normalised, which makes the test hold across 0°. With cusps at
            // 350° and 20° and a planet at 5°, they are 345° and 15°, so the planet is counted. A
            // planet exactly on a cusp belongs to the house that starts there, since its
            // difference to that cusp is 0.
            if (NormaliserAngle(planetes[p] - suivante) > Pi && NormaliserAngle(planetes[p] - cuspides[k]) < Pi) {
                ++n[k];
                break;
            }
        }
    return n;
}

// Walks up the table with `bas` one line behind `haut` until `haut` reaches the RAMC. Between 10°
// with value 4 and 20° with value 9, a RAMC of 14° gives 4 + Round(5 * 4 / 10) = 6. The lines must
// be in ascending order, which LireLignesArmc enforces.
std::optional<std::array<int, 4>> InterpolerArmc(const std::vector<TLigneArmc>& table, double ramc)
{
    if (table.empty() || ramc < table[0].X) return std::nullopt;
    const TLigneArmc* bas = &table[0];
    for (size_t i = 1; i < table.size(); ++i) {
        const TLigneArmc& haut = table[i];
        // Each line passed lies below the RAMC, so two lines with the same X can meet here only as
        // the first two of the table.
        if (ramc <= haut.X) {
            std::array<int, 4> v{};
            // Two lines at the same RAMC leave nothing to interpolate: the lower one holds.
            for (int q = 0; q < 4; ++q)
                v[q] = haut.X == bas->X ? bas->Valeurs[q]
                                        : static_cast<int>(Round((haut.Valeurs[q] - bas->Valeurs[q]) *
                                                                 (ramc - bas->X) / (haut.X - bas->X))) +
                                              bas->Valeurs[q];
            return v;
        }
        bas = &haut;
    }
    return std::nullopt;
}

// Reads the house and planet table by position: a line's rank says which house or planet it
// serves, and its sign whether it applies to this chart. The values are weighted before they are
// both shown and added, so the rows always sum to the totals. Blank lines have been dropped by the
// reader and do not count in the rank.
TTableTemperament CalculerTemperament(const TDonneesTemperament& d, const std::vector<TLigneTemperament>& maisons,
                                      const std::vector<TLigneArmc>& armc)
{
    TTableTemperament t;
    auto ajouter = [&t](const std::array<int, 4>& q) {
        for (int i = 0; i < 4; ++i) t.Totaux[i] += q[i];
    };
    std::array<int, 13> signeCuspide{};
    for (int k = 1; k <= 12; ++k) signeCuspide[k] = SigneDeLongitude(d.Cuspides[k]);
    std::array<int, 8> signePlanete{};
    for (int p = 1; p <= 7; ++p) signePlanete[p] = SigneDeLongitude(d.Longitudes[p]);
    // Indexed by planet, 1 for the Sun and 2 for the Moon: the Sun counts double unless Feminin is
    // set, when the Moon does.
    const int poids[3] = {0, d.Feminin ? 1 : 2, d.Feminin ? 2 : 1};

    // The shifted cusps serve only to count the planets in each house; the signs above come from
    // the cusps as the chart gives them.
    std::array<int, 13> n = OccupationMaisons(d.Longitudes, d.AvecDecalage ? CuspidesDecalees(d.Cuspides) : d.Cuspides);
    // A block: twelve groups of a line per house, then twelve lines per planet from the Sun to
    // Saturn, one per sign.
    constexpr size_t LignesBloc = 144 + 7 * 12;
    for (size_t i = 0; i < maisons.size(); ++i) {
        const size_t rang = i % LignesBloc;
        const TLigneTemperament& l = maisons[i];
        std::array<int, 4> q = l.Valeurs;
        if (rang < 144) {
            // The house number runs 1 to 12 within each group: rank 25 is 25 % 12 + 1, house 2.
            const int h = static_cast<int>(rang % 12) + 1;
            // Once the file's sign equals a computed one it can index the names; an arbitrary
            // number from the file never reaches that array.
            if (l.Signe != signeCuspide[h] || n[h] <= 0) continue;
            // Three planets in a house triple its line: 1, 0, 2, 1 becomes 3, 0, 6, 3.
            for (int& v : q) v *= n[h];
            // Emptying the count makes a house serve once, even if a later line for it bears the
            // same sign.
            n[h] = 0;
            t.Lignes.push_back(LigneTableTemperament("Maison " + IntToStr(h), SignesTemperament[l.Signe], q));
        } else {
            // Rank 170 gives 26 / 12 + 1 = 3, Mercury; the last rank, 227, gives 7, Saturn.
            const int p = static_cast<int>((rang - 144) / 12) + 1;
            if (l.Signe != signePlanete[p]) continue;
            if (p <= 2)
                for (int& v : q) v *= poids[p];
            t.Lignes.push_back(LigneTableTemperament(PlanetesTemperament[p], SignesTemperament[l.Signe], q));
        }
        ajouter(q);
    }
    if (const auto q = InterpolerArmc(armc, d.Ramc)) {
        ajouter(*q);
        t.Lignes.push_back(LigneTableTemperament("ARMC", FormaterDegresEnTemps(d.Ramc), *q));
    } else {
        // Ten empty cells hold the place of the RAMC row, so the total stays two rows below the
        // last planet.
        t.Lignes.push_back({});
    }
    t.Lignes.push_back(LigneTableTemperament("Total", "", t.Totaux));
    return t;
}

// Feminin and AvecDecalage keep their defaults here; the window sets them from its buttons before
// each calculation.
TDonneesTemperament DonneesTemperamentTheme()
{
    TDonneesTemperament d;
    for (int p = 1; p <= 7; ++p) d.Longitudes[p] = Positions[p][1];
    for (int k = 1; k <= 12; ++k) d.Cuspides[k] = Cuspides[k];
    d.Ramc = TempsSideral;
    return d;
}

TFormTemperament::TFormTemperament(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    std::vector<std::string> titres;
    // The headings are read before any control is made, so a failure leaves only an empty window
    // to delete. StringGrid1 is then still null, which resizeEvent relies on.
    if (!LireTitresScores("TitrTemp.txt", 10, titres)) {
        deleteLater();
        return;
    }
    Donnees = DonneesTemperamentTheme();
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" - Tempérament"));

    // Qt makes radio buttons of the same parent exclusive, so this pair has a parent widget of its
    // own.
    auto* decalage = new QWidget(this);
    auto* ld = new QHBoxLayout(decalage);
    ld->setContentsMargins(0, 0, 0, 0);
    RadioSans = new QRadioButton(QStringLiteral("Sans"), decalage);
    RadioAvec = new QRadioButton(QStringLiteral("Avec"), decalage);
    RadioSans->setChecked(true);
    ld->addWidget(RadioSans);
    ld->addWidget(RadioAvec);
    const TCadreScores cadre = CadreFenetreScores(*this, decalage, [this] { Imprimer1Click(); },
                                                  [this] { BitBtnCalculerClick(); });
    Menu = cadre.Menu;
    RadioMasculin = cadre.Masculin;
    RadioFeminin = cadre.Feminin;
    BitBtnCalculer = cadre.Calculer;

    StringGrid1 = GrillePoints(this, 10, 22, QStringLiteral("Arial"), 8);
    const int hauteurLigne = QFontMetrics(StringGrid1->font()).height() + 6;
    for (int l = 0; l < 22; ++l) StringGrid1->setRowHeight(l, hauteurLigne);
    cadre.Racine->addWidget(StringGrid1, 1);
    QFont gras = StringGrid1->font();
    gras.setBold(true);
    for (int c = 0; c < 10; ++c) {
        // The cell is written before its font is set, because item() returns null for a cell that
        // holds no item.
        EcrireCellulePoints(*StringGrid1, 0, c, VersQ(titres[c]));
        StringGrid1->item(0, c)->setFont(gras);
    }

    const QRect zone = ZoneBureau();
    resize(zone.size());
    PlacerDansBureau(this, zone);
    show();
}

TFormTemperament::~TFormTemperament()
{
}

void TFormTemperament::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Resize events can arrive while the grid does not exist yet.
    if (!StringGrid1) return;
    // A width of 1040 gives ten columns of 99 pixels; below the floor of 20 applied next, the
    // columns stop shrinking.
    const int largeur = (width() - 40) / 10 - 1;
    for (int c = 0; c < 10; ++c) StringGrid1->setColumnWidth(c, std::max(largeur, 20));
}

void TFormTemperament::BitBtnCalculerClick()
{
    std::vector<TLigneTemperament> maisons;
    std::vector<TLigneArmc> armc;
    // If either file fails, the method leaves before touching Donnees, Table or the grid, and the
    // previous result stays on screen.
    if (!LireTableTemperament("maistemp.txt", maisons, LireLignesTemperament) ||
        !LireTableTemperament("armctemp.txt", armc, LireLignesArmc))
        return;
    Donnees.Feminin = RadioFeminin->isChecked();
    Donnees.AvecDecalage = RadioAvec->isChecked();
    Table = CalculerTemperament(Donnees, maisons, armc);
    // At least 21 data rows are written, blank ones included, so that rows of an earlier and
    // longer result do not linger.
    const int lignes = std::max(21, static_cast<int>(Table.Lignes.size()));
    StringGrid1->setRowCount(lignes + 1);
    for (int l = 1; l <= lignes; ++l)
        for (int c = 0; c < 10; ++c) {
            // Guards the access to Table.Lignes: grid row l shows entry l - 1, row 0 being the
            // headings.
            const bool donnee = l <= static_cast<int>(Table.Lignes.size());
            EcrireCellulePoints(*StringGrid1, l, c, donnee ? VersQ(Table.Lignes[l - 1][c]) : QString(),
                                c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
}

void TFormTemperament::Imprimer1Click()
{
    ImprimerPageScores(*this, [this](TCanvas& c) { DessinerPage(c); });
}

void TFormTemperament::DessinerPage(TCanvas& c)
{
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int w = c.TextWidth("A");
    const int L = Arrondi(1.2 * c.TextHeight("A"));
    c.TextOut(5 * w, 2 * L, windowTitle());
    // The two text columns start at 5 w and 17 w, the numeric ones at 35 w and then every 5 w, up
    // to 70 w for column 9.
    auto x = [w](int colonne) { return colonne <= 1 ? 5 * w + 12 * w * colonne : 5 * w + 5 * w * colonne + 20 * w; };
    for (int col = 0; col < 10; ++col) {
        // The numeric columns are too narrow for level headings side by side, so theirs are
        // slanted. The orientation belongs to the canvas font and must return to 0 before the rows
        // are drawn.
        c.Font.Orientation = col <= 1 ? 0 : 450;
        c.TextOut(x(col), 7 * L, LireCellulePoints(*StringGrid1, 0, col));
    }
    c.Font.Orientation = 0;
    // Row 1 falls at 9 L, two pitches below the base of the headings.
    for (int ligne = 1; ligne < StringGrid1->rowCount(); ++ligne)
        for (int col = 0; col < 10; ++col) c.TextOut(x(col), L * (ligne + 8), LireCellulePoints(*StringGrid1, ligne, col));
}

void TFormTemperament::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Temperament.htm")) return;
    QWidget::keyPressEvent(e);
}
