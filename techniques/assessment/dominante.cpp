/*
 * Ranks the ten planets by a score built from the chart's numbers, and shows and prints the
 * ranking. The window copies the chart's data once when it opens; each press of the calculate
 * button runs the whole scoring on that copy and refills the grid, and printing reads the texts
 * back from the grid. Scoring runs in a fixed order, because later criteria test the score reached
 * so far: angles first, then dispositors, own sign, aspects and cusp rulers, a sort, and a last
 * small bonus followed by a second sort. The headings reader, window frame and page printing are
 * free functions that don't depend on this window.
 */
#include "techniques/assessment/dominante.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormDominante);

int MaitreSigneDominante(int signe)
{
    static const int maitres[12] = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    // The double remainder keeps the index within 0 to 11 for any sign number: -1 becomes 11, and
    // 12 becomes 0.
    return maitres[((signe % 12) + 12) % 12];
}

// Whole degrees are divided by 30, so 59.9° gives 59 and sign 1. The longitude must not be
// negative: -10° would give sign 0 as well.
int SigneDominante(double longitude) { return static_cast<int>(Trunc(longitude * RadVersDeg)) / 30; }

std::array<double, 13> CuspidesDecalees(const std::array<double, 13>& cuspides)
{
    std::array<double, 13> d{};
    for (int k = 1; k <= 12; ++k) {
        const double avant = cuspides[k == 1 ? 12 : k - 1];
        // With cusp 12 at 335° and cusp 1 at 5°, the house between them spans 30°, so cusp 1 moves
        // back 6° to 359°; normalising handles the passage through 0. Entry 0 of the result is
        // unused and stays 0.
        d[k] = NormaliserAngle(cuspides[k] - 0.2 * EcartAngulaire(cuspides[k] - avant));
    }
    return d;
}

int MaisonDominante(double planete, double ascendant, const std::array<double, 13>& decalees)
{
    // Measuring from the Ascendant removes the jump at 0°, so the cusps can be tried in rising
    // order. With the Ascendant at 100° and shifted cusp 2 at 124°, a planet at 110° gives 10 <
    // 24, house 1, while one at 98° gives 358 and falls through to house 12. The comparison is
    // strict: a planet exactly on shifted cusp k belongs to house k.
    const double p = NormaliserAngle(planete - ascendant);
    for (int k = 2; k <= 12; ++k)
        if (NormaliserAngle(decalees[k] - ascendant) > p) return k - 1;
    return 12;
}

bool DansZoneAngle(double planete, double angle, double largeur)
{
    return EcartAngulaire(planete - angle) <= largeur;
}

// Every aspect angle is tested on its own, so one separation lying within two overlapping orbs
// counts twice.
int AspectsEntre(double a, double b, const TDonneesDominante& d)
{
    const double ecart = EcartAngulaire(a - b);
    int n = 0;
    for (int k = 1; k <= 9; ++k)
        if (std::fabs(ecart - d.AnglesAspects[k]) <= d.Orbes[k]) ++n;
    return n;
}

bool ParalleleDominante(double declinaisonA, double declinaisonB)
{
    // Dropping the signs makes declinations on opposite sides of the equator count too: 20° and
    // -19° differ by 1° and match.
    return std::fabs(std::fabs(declinaisonA) - std::fabs(declinaisonB)) <= 1.5 * DegVersRad;
}

void TrierCellules(TResultatDominante& r)
{
    // Scores stay indexed by planet and never move; a row's total is found through Ordre. Ordre
    // and Cellules must therefore be exchanged together, or a row would show another planet's
    // texts.
    auto total = [&r](int ligne) { return r.Scores[r.Ordre[ligne]]; };
    for (int ecart : {5, 2, 1}) {
        // With a gap of 5 the first pass compares rows 1 to 5 with rows 6 to 10. Each later pass
        // stops at the last row exchanged, since the pairs beyond it were already in order, and a
        // pass without exchange ends that gap. The final gap of 1 guarantees the full order.
        int limite = 10 - ecart;
        for (;;) {
            int dernier = 0;
            for (int ligne = 1; ligne <= limite; ++ligne)
                if (total(ligne) < total(ligne + ecart)) {
                    std::swap(r.Ordre[ligne], r.Ordre[ligne + ecart]);
                    std::swap(r.Cellules[ligne], r.Cellules[ligne + ecart]);
                    dernier = ligne;
                }
            if (dernier == 0) break;
            limite = dernier;
        }
    }
}

namespace {

// The four angles in the order the angular scores take them, each with the cusp it stands on,
// the house it rules over, its scores within and beyond its zone (0: nothing beyond) and the
// cusps whose sign rulers get +900, +800, +600 and +400.
struct TAngleDominante {
    int Cuspide;
    int Maison;
    int Dedans;
    int Dehors;
    int Maitrises[4];
};
constexpr TAngleDominante AnglesDominante[4] = {
    {10, 10, 10000, 2000, {10, 1, 4, 7}},
    {1, 1, 8000, 1000, {1, 10, 4, 7}},
    {4, 4, 6000, 0, {4, 10, 1, 7}},
    {7, 7, 4000, 0, {7, 10, 1, 4}},
};
// Entry m goes with Maitrises[m] of the angle being scored. Each list starts with the angle's own
// cusp, so the ruler of that cusp earns the 900.
constexpr int BonusMaitrises[4] = {900, 800, 600, 400};

}  // namespace

TResultatDominante CalculerDominantes(const TDonneesDominante& d)
{
    TResultatDominante r;
    for (int i = 1; i <= 10; ++i) {
        r.Ordre[i] = i;
        // The "0" marks a planet with no dispositor points yet; it is cleared once that step is
        // over.
        r.Cellules[i][3] = "0";
    }
    auto& score = r.Scores;
    auto cellule = [&r](int planete, int colonne) -> std::string& { return r.Cellules[planete][colonne]; };
    auto propreSigne = [&d](int p) { return MaitreSigneDominante(SigneDominante(d.Longitudes[p])) == p; };
    auto maitreDe = [&d](int cuspide) { return MaitreSigneDominante(SigneDominante(d.Cuspides[cuspide])); };

    const std::array<double, 13> decalees = CuspidesDecalees(d.Cuspides);
    for (int p = 1; p <= 10; ++p) r.Maisons[p] = MaisonDominante(d.Longitudes[p], d.Ascendant, decalees);

    // Rows stay in planet order until the first sort, so a planet's cells are those of its row.
    const double zoneMC = 0.2 * EcartAngulaire(d.Cuspides[11] - d.Cuspides[10]);
    const double zoneAsc = 0.2 * EcartAngulaire(d.Cuspides[2] - d.Cuspides[1]);
    for (const TAngleDominante& a : AnglesDominante) {
        const double zone = (a.Cuspide == 10 || a.Cuspide == 4) ? zoneMC : zoneAsc;
        const double angle = d.Cuspides[a.Cuspide];
        for (int p = 1; p <= 10; ++p) {
            if (r.Maisons[p] != a.Maison) continue;
            const int gain = DansZoneAngle(d.Longitudes[p], angle, zone) ? a.Dedans : a.Dehors;
            if (gain == 0) continue;
            // A planet sits in one house, so it takes this gain from one angle at most, and the
            // totals stay far below the 65535 a uint16_t holds.
            score[p] = static_cast<uint16_t>(score[p] + gain);
            cellule(p, 1) = IntToStr(gain);
            bool bonus = false;
            // The bonuses add up: a planet here that rules both the first and the second cusp of
            // the list gains 900 + 800 = 1700. The 200 for its own sign comes only when it rules
            // none of the four.
            for (int m = 0; m < 4; ++m)
                if (maitreDe(a.Maitrises[m]) == p) {
                    score[p] = static_cast<uint16_t>(score[p] + BonusMaitrises[m]);
                    cellule(p, 2) = IntToStr(BonusMaitrises[m]);
                    bonus = true;
                }
            if (!bonus && propreSigne(p)) {
                score[p] = static_cast<uint16_t>(score[p] + 200);
                cellule(p, 2) = "200";
            }
        }
        // Planets tied on the bare angular score: the closer to the angle, the larger the bonus.
        std::vector<int> proches;
        // Only planets inside the zone without any bonus still hold exactly this value. Two of
        // them at 2° and 4° from cusp 10 end at 10009 and 10008; a lone one gets nothing extra,
        // and equal distances keep planet order.
        for (int p = 1; p <= 10; ++p)
            if (score[p] == a.Dedans) proches.push_back(p);
        std::stable_sort(proches.begin(), proches.end(), [&](int x, int y) {
            return EcartAngulaire(d.Longitudes[x] - angle) < EcartAngulaire(d.Longitudes[y] - angle);
        });
        if (proches.size() >= 2)
            for (size_t i = 0; i < proches.size(); ++i)
                score[proches[i]] = static_cast<uint16_t>(score[proches[i]] + 9 - static_cast<int>(i));
    }

    // Dispositors of the Sun and the Moon, when linked to them by an aspect or a parallel.
    auto lie = [&d](int a, int b) {
        return AspectsEntre(d.Longitudes[a], d.Longitudes[b], d) > 0 ||
               ParalleleDominante(d.Declinaisons[a], d.Declinaisons[b]);
    };
    int dispositions[11] = {};
    const int luminaires[2] = {1, 2};
    for (int lum : luminaires) {
        const int u = MaitreSigneDominante(SigneDominante(d.Longitudes[lum]));
        // A luminary in its own sign has itself as ruler and earns nothing here.
        if (u == lum || !lie(u, lum)) continue;
        // The Sun's ruler gets 400 and the Moon's 300, or the reverse when Feminin is set.
        const int c = (lum == 1) == !d.Feminin ? 400 : 300;
        // The smallest angular gain is 1000, so this passes over planets already scored at an
        // angle. A planet ruling both luminaries' signs isn't stopped by its first 400 or 300; it
        // reaches 700, and the running sum gives its cell that total.
        if (score[u] >= 1000) continue;
        score[u] = static_cast<uint16_t>(score[u] + c);
        dispositions[u] += c;
        cellule(u, 3) = IntToStr(dispositions[u]);
    }
    for (int p = 1; p <= 10; ++p) {
        if (cellule(p, 3) == "0") cellule(p, 3).clear();
        // Own sign counts here only for planets without dispositor points, whose cell is still
        // empty once the marker is gone.
        if (cellule(p, 3).empty() && propreSigne(p)) {
            score[p] = static_cast<uint16_t>(score[p] + 200);
            cellule(p, 4) = "200";
        }
    }

    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j) {
            // Each pair is visited once and credited to both planets; a parallel counts as one
            // more link beside the aspects.
            const int n = AspectsEntre(d.Longitudes[i], d.Longitudes[j], d) +
                          (ParalleleDominante(d.Declinaisons[i], d.Declinaisons[j]) ? 1 : 0);
            r.NbAspects[i] += n;
            r.NbAspects[j] += n;
        }
    // 4000 is the lowest score for a planet within an angle's zone, so those planets take no
    // aspect points. For the others three links add 30.
    for (int p = 1; p <= 10; ++p)
        if (score[p] < 4000 && r.NbAspects[p] > 0) {
            score[p] = static_cast<uint16_t>(score[p] + 10 * r.NbAspects[p]);
            cellule(p, 5) = IntToStr(10 * r.NbAspects[p]);
        }

    // Single points for the rulers of cusps 7, 4, 1 and 10. They mostly separate planets the
    // larger criteria leave level, such as 230 against 236.
    const std::pair<int, int> rangs[4] = {{7, 3}, {4, 4}, {1, 5}, {10, 6}};
    for (const auto& [cuspide, bonus] : rangs) {
        const int p = maitreDe(cuspide);
        score[p] = static_cast<uint16_t>(score[p] + bonus);
        cellule(p, 6) = IntToStr(bonus);
    }
    for (int p = 1; p <= 10; ++p) cellule(p, 8) = IntToStr(score[p]);
    TrierCellules(r);

    // Weak planets gain by their links to the two leaders, the first leader counting double and
    // the second only when the first gave nothing.
    const int premier = r.Ordre[1], second = r.Ordre[2];
    for (int ligne = 1; ligne <= 10; ++ligne) {
        const int p = r.Ordre[ligne];
        // Only scores up to 200 that end in 0 qualify. A planet with 30 for three links and 4 as
        // ruler of cusp 4 stands at 34 and is passed over.
        if (score[p] > 200 || score[p] % 10 != 0) continue;
        int ajout = 0;
        const std::pair<int, int> chefs[2] = {{premier, 2}, {second, 1}};
        for (const auto& [chef, poids] : chefs) {
            if (p == chef) continue;
            // Two aspects to the first leader add 4, and a parallel alone adds 2. With no link to
            // the first, one aspect to the second adds 1. A parallel is looked at only when there
            // is no aspect.
            ajout = poids * AspectsEntre(d.Longitudes[p], d.Longitudes[chef], d);
            if (ajout == 0 && ParalleleDominante(d.Declinaisons[p], d.Declinaisons[chef])) ajout = poids;
            if (ajout != 0) break;
        }
        if (ajout == 0) continue;
        score[p] = static_cast<uint16_t>(score[p] + ajout);
        // The rows have been sorted, so cells are now addressed by row; the planet-indexed
        // shortcut above would reach the wrong row.
        r.Cellules[ligne][7] = IntToStr(ajout);
    }
    // Column 8 takes the new totals, then the second sort moves rows the small bonus has put out
    // of order.
    for (int ligne = 1; ligne <= 10; ++ligne) r.Cellules[ligne][8] = IntToStr(score[r.Ordre[ligne]]);
    TrierCellules(r);
    return r;
}

// Everything is copied out of the global tables, so the scoring reads no global state and later
// changes to the chart leave the copy alone. Row 11 of Positions supplies the Ascendant.
TDonneesDominante DonneesDominanteTheme(bool feminin)
{
    TDonneesDominante d;
    for (int p = 1; p <= 10; ++p) {
        d.Longitudes[p] = Positions[p][1];
        d.Declinaisons[p] = Declinaisons[p];
    }
    for (int k = 1; k <= 12; ++k) d.Cuspides[k] = Cuspides[k];
    d.Ascendant = Positions[11][1];
    for (int k = 1; k <= 9; ++k) {
        d.AnglesAspects[k] = AnglesAspects[k];
        d.Orbes[k] = OrbesAspects[k];
    }
    d.Feminin = feminin;
    return d;
}

bool LireTitresScores(const std::string& nomFichier, size_t nombre, std::vector<std::string>& titres)
{
    std::string erreur;
    if (!LireFichierTexte(CheminFichier(nomFichier), titres, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    if (titres.size() < nombre) {
        AfficherMessage(TypeMessage::Erreur, MessageFichierMalForme(nomFichier, titres.size() + 1,
                                                                    "il doit compter " + std::to_string(nombre) +
                                                                        " lignes."));
        return false;
    }
    // Lines beyond the required number are dropped.
    titres.resize(nombre);
    return true;
}

bool LireTitresDominante(std::vector<std::string>& titres)
{
    // Entry 0 heads the name column, 1 to 10 name the planets by number, and 11 to 18 head the
    // score columns 1 to 8.
    if (!LireTitresScores("titredom.txt", 19, titres)) return false;
    for (std::string& t : titres) t = Copy(t, 1, 10);
    return true;
}

TCadreScores CadreFenetreScores(QWidget& fenetre, QWidget* choix, std::function<void()> imprimer,
                                std::function<void()> calculer)
{
    TCadreScores c;
    c.Racine = new QVBoxLayout(&fenetre);
    c.Racine->setContentsMargins(0, 0, 0, 0);
    c.Menu = new QMenuBar(&fenetre);
    c.Racine->setMenuBar(c.Menu);
    QObject::connect(c.Menu->addAction(QStringLiteral("Fermer")), &QAction::triggered, &fenetre, &QWidget::close);
    QObject::connect(c.Menu->addAction(QStringLiteral("Imprimer")), &QAction::triggered, &fenetre,
                     [imprimer] { ProtegerAction(imprimer); });
    auto* panneau = new QHBoxLayout;
    panneau->setContentsMargins(6, 6, 6, 6);
    // The sex choice in a widget of its own, so that the window's own choices form another group.
    auto* sexe = new QWidget(&fenetre);
    auto* ls = new QHBoxLayout(sexe);
    ls->setContentsMargins(0, 0, 0, 0);
    c.Masculin = new QRadioButton(QStringLiteral("Masculin"), sexe);
    c.Feminin = new QRadioButton(QString::fromUtf8("Féminin"), sexe);
    c.Masculin->setChecked(true);
    ls->addWidget(c.Masculin);
    ls->addWidget(c.Feminin);
    panneau->addWidget(sexe);
    if (choix) {
        panneau->addSpacing(30);
        panneau->addWidget(choix);
    }
    panneau->addStretch(1);
    c.Calculer = new QPushButton(QStringLiteral("Calculer"), &fenetre);
    panneau->addWidget(c.Calculer);
    c.Racine->addLayout(panneau);
    // The callback is captured by value because the parameter is gone when the click comes.
    // Passing the window as context ends the connection with it.
    QObject::connect(c.Calculer, &QPushButton::clicked, &fenetre, [calculer] { ProtegerAction(calculer); });
    return c;
}

void ImprimerPageScores(QWidget& fenetre, const std::function<void(TCanvas&)>& dessiner)
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(&fenetre, fenetre.windowTitle(), poPortrait);
    // Giving up at this point leaves before anything is drawn.
    if (!travail.Confirmee()) return;
    dessiner(imprimante.Canvas());
    travail.Terminer();
}

TFormDominante::TFormDominante(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    // Cleared after the helper has run, so the window ends up without the stay-on-top flag, and
    // before it is shown, since changing a flag hides a visible window.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    std::vector<std::string> titres;
    if (!LireTitresDominante(titres)) {
        // Without headings the window is never shown; its widget pointers stay null until the
        // event loop deletes it.
        deleteLater();
        return;
    }
    // The false matches the "Masculin" button checked by default; the real choice is read at each
    // calculation.
    Donnees = DonneesDominanteTheme(false);
    setWindowTitle(VersQ(TitreTheme) + QStringLiteral(" - Dominante"));

    const TCadreScores cadre = CadreFenetreScores(*this, nullptr, [this] { Imprimer1Click(); },
                                                  [this] { BitBtnCalculerClick(); });
    Menu = cadre.Menu;
    RadioMasculin = cadre.Masculin;
    RadioFeminin = cadre.Feminin;
    BitBtnCalculer = cadre.Calculer;

    StringGrid1 = GrillePoints(this, 9, 11, QStringLiteral("Arial"), 8);
    QFont gras = StringGrid1->font();
    gras.setBold(true);
    const QFontMetrics fm(StringGrid1->font());
    const int a = fm.horizontalAdvance(QLatin1Char('a'));
    // Columns of 12 and 7 letters, widened where a heading of the file would be cut.
    for (int c = 0; c <= 8; ++c)
        StringGrid1->setColumnWidth(c, std::max((c == 0 ? 12 : 7) * a, QFontMetrics(gras).horizontalAdvance(
                                                                            VersQ(titres[c == 0 ? 0 : 10 + c]))) + 8);
    const int hauteurLigne = fm.height() + 6;
    for (int l = 0; l <= 10; ++l) StringGrid1->setRowHeight(l, hauteurLigne);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are off, so the fixed width has to hold the frame and all nine columns.
    int largeur = 2 * StringGrid1->frameWidth();
    for (int c = 0; c <= 8; ++c) largeur += StringGrid1->columnWidth(c);
    StringGrid1->setFixedSize(largeur, 14 * hauteurLigne);
    cadre.Racine->addWidget(StringGrid1);
    for (int l = 0; l <= 10; ++l) EcrireCellulePoints(*StringGrid1, l, 0, VersQ(titres[l]));
    for (int c = 1; c <= 8; ++c) EcrireCellulePoints(*StringGrid1, 0, c, VersQ(titres[10 + c]));
    // Set after the texts are written, because item() returns null for a cell that holds no item.
    for (int c = 0; c <= 8; ++c) StringGrid1->item(0, c)->setFont(gras);

    // The layout must settle first, as size() is used to place the window.
    adjustSize();
    const QRect zone = ZoneBureau();
    PlacerDansBureau(this, QRect(zone.topLeft(), size()));
    show();
}

TFormDominante::~TFormDominante()
{
}

void TFormDominante::BitBtnCalculerClick()
{
    std::vector<std::string> titres;
    // The headings are read again at each click; if that fails, the table keeps its previous
    // contents.
    if (!LireTitresDominante(titres)) return;
    Donnees.Feminin = RadioFeminin->isChecked();
    Resultat = CalculerDominantes(Donnees);
    for (int c = 1; c <= 8; ++c) EcrireCellulePoints(*StringGrid1, 0, c, VersQ(titres[10 + c]));
    EcrireCellulePoints(*StringGrid1, 0, 0, VersQ(titres[0]));
    for (int l = 1; l <= 10; ++l) {
        // The name follows the planet, not the row: if Ordre[1] is 5, the first row shows heading
        // 5.
        EcrireCellulePoints(*StringGrid1, l, 0, VersQ(titres[Resultat.Ordre[l]]));
        for (int c = 1; c <= 8; ++c)
            EcrireCellulePoints(*StringGrid1, l, c, VersQ(Resultat.Cellules[l][c]), Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TFormDominante::Imprimer1Click()
{
    ImprimerPageScores(*this, [this](TCanvas& c) { DessinerPage(c); });
}

void TFormDominante::DessinerPage(TCanvas& c)
{
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int w = c.TextWidth("A");
    const int L = Arrondi(1.2 * c.TextHeight("A"));
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    c.TextOut(5 * w, 2 * L, windowTitle());
    // The score columns as wide as their widest text and a letter, within the page; a heading
    // still wider than its column takes a smaller size rather than its neighbour's place.
    int pas = 5 * w;
    for (int ligne = 0; ligne <= 10; ++ligne) {
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack, ligne == 0 ? fsBold : 0);
        for (int col = 1; col <= 8; ++col) pas = std::max(pas, c.TextWidth(LireCellulePoints(*StringGrid1, ligne, col)) + w);
    }
    // The 15 letters are the left margin of 5 and the name column of 10. With w = 10 and a page
    // 950 wide, a column gets at most 800 / 8 - 10 = 90, and never less than 50.
    pas = std::max(5 * w, std::min(pas, (c.ClipRect().Width() - 15 * w) / 8 - w));
    for (int ligne = 0; ligne <= 10; ++ligne) {
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack, ligne == 0 ? fsBold : 0);
        // The headings stand at 4 L and the first planet at 6 L, leaving one blank line between
        // them.
        const int y = ligne == 0 ? 4 * L : L * (ligne + 5);
        for (int col = 0; col <= 8; ++col) {
            const QString texte = LireCellulePoints(*StringGrid1, ligne, col);
            // The text loses one size at a time until it fits with half a letter to spare,
            // stopping at size 4.
            const int largeur = col == 0 ? 10 * w : pas;
            while (c.Font.Size > 4 && c.TextWidth(texte) > largeur - w / 2) --c.Font.Size;
            c.TextOut(5 * w + (col >= 1 ? 10 * w + (col - 1) * pas : 0), y, texte);
            // Back to full size, or the next cell would start from this one's reduced font.
            c.Font.Size = 10;
        }
    }
}

void TFormDominante::keyPressEvent(QKeyEvent* e)
{
    // A key the shared helper handles stops here; the rest go on to QWidget.
    if (ToucheAideOuFermeture(*this, e, "Dominantes.htm")) return;
    QWidget::keyPressEvent(e);
}
