#include "techniques/traditional/Horaire.h"
#include "core/ActionProtegee.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>
#include <stdexcept>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/OutilsThemeCalcul.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "techniques/commun/Polices.h"
#include "platform/Image.h"


// Both windows are modal: the registry runs them on the chart their command prepared.
static const bool enregistrementHoraire = EnregistrerFenetre("TFormHoraire", [](QWidget* proprietaire) -> QWidget* {
    return DialogueModal(new TFormHoraire(proprietaire));
});

namespace {

int ArrondiHoraire(double x) { return static_cast<int>(Round(x)); }
QString CarHoraire(int code) { return CarAnsi(static_cast<unsigned char>(code)); }
QString TexteHoraire(const std::string& s) { return QString::fromStdString(s); }

void FonteTexteHoraire(TCanvas& c, const char* nom, int taille, TFontStyles style = 0, TColor couleur = clBlack)
{
    PolicePage(c, QString::fromUtf8(nom), taille, couleur, style);
}
void FonteSymbolesHoraire(TCanvas& c, int taille, TColor couleur = clBlack)
{
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille, couleur);
}

// The letters of the traditional wheel's points 1 to 12: the seven planets, the two nodes, the
// Part of Fortune, the Ascendant and the MC.
const char GlyphesPointsHoraire[] = " ABCDEFGMWOKL";

// A retrograde point's mark, from the top left corner of its letter written in the glyphs' font:
// "@" after the letter on paper, however wide the letter ("W", "M"), a dot under its right side on
// the screen.
QRect MarqueRetrogradeHoraire(const TCanvas& c, const QString& lettre, bool papier, int demiL, int demiH)
{
    if (papier)
        return QRect(QPoint(std::max(2 * demiL, c.TextWidth(lettre) + 1), demiH / 3), QSize(c.TextWidth("@"), c.TextHeight("@")));
    const int x = ArrondiHoraire(2.4 * demiL), y = 2 * demiH;
    return QRect(x - 2, y - 2, 5, 5);
}

// The box of a point's letter about its place on the wheel, with its retrograde mark.
QRect BoiteGlypheHoraire(const TCanvas& c, const QString& lettre, bool retrograde, bool papier, int demiL, int demiH)
{
    QRect b(-demiL, -demiH, std::max(2 * demiL, c.TextWidth(lettre)), 2 * demiH);
    if (retrograde) b |= MarqueRetrogradeHoraire(c, lettre, papier, demiL, demiH).translated(-demiL, -demiH);
    return b;
}

// The modern page's chart spreads its glyphs 6° apart for the screen, 9° for paper.
constexpr float EcartGlyphesEcranHoraire = SeparationGlyphes(6);
constexpr float EcartGlyphesPapierHoraire = SeparationGlyphes(9);

// The least angle between two glyphs on the ring of radius `rayon`: the reach of the widest box
// about its point (a letter with its mark), twice.
double SeparationGlyphesHoraire(const QRect (&boites)[30], int rayon)
{
    double glyphe = 0;
    for (const QRect& b : boites)
        if (!b.isEmpty())
            glyphe = std::max(glyphe, std::hypot(std::max(-b.left(), b.right() + 1), std::max(-b.top(), b.bottom() + 1)) + 1);
    return 2 * std::asin(std::min(1.0, glyphe / rayon));
}

// The letter of a wheel's point: the traditional wheel's own, or the symbol font's.
QString LettrePointHoraire(int p, bool trad)
{
    return trad ? QString(QLatin1Char(GlyphesPointsHoraire[p])) : CarHoraire(static_cast<unsigned char>(GlyphePoint[p]));
}

}  // namespace

TFormHoraire::TFormHoraire(QWidget* parent) : TFormHoraire(parent, false) {}

TFormHoraire::TFormHoraire(QWidget* parent, bool traditionnel) : QDialog(parent), Traditionnel(traditionnel)
{
    Construire();
    Afficher();
}

TFormHoraire::~TFormHoraire()
{
}

void TFormHoraire::Construire()
{
    setModal(true);
    setWindowTitle(Traditionnel ? TexteHoraire(Copy(TrimRight(TitreTheme) + " : thème horaire.", 1, 53)) : QStringLiteral("Thème horaire"));
    setStyleSheet(QStringLiteral("background: white"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Quitter1 = MainMenu1->addAction(QStringLiteral("Fermer"));
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    connect(Quitter1, &QAction::triggered, this, [this] { ProtegerAction([&] { Quitter1Click(); }); });
    Imprimer1 = MainMenu1->addAction(QStringLiteral("Imprimer"));
    Imprimer1->setObjectName(QStringLiteral("Imprimer1"));
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([&] { Imprimer1Click(); }); });

    Defilement = new QScrollArea(this);
    Defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Defilement->setFrameShape(QFrame::NoFrame);
    racine->addWidget(Defilement, 1);
    Image1 = new TImage;
    Image1->setEnabled(false);
    Defilement->setWidget(Image1);

    const QRect bureau = ZoneBureau();
    PlacerDansBureau(this, bureau);
    const int largeur = std::max(600, bureau.width() - Defilement->verticalScrollBar()->sizeHint().width() - 4);
    // The page is 1600 pixels high (1575 for the traditional one) and scrolls; its upper half
    // (the wheel, the modern page's aspect grid, the 30° ruler and the box of the day) opens
    // whole in the window: on a screen that shows less than that half, the page is made as high
    // as twice what the window shows, its tables below, and the line under that half on the
    // view's last row at the lowest.
    racine->activate();
    const int vue = Defilement->maximumViewportSize().height();
    const int hauteur = std::clamp(static_cast<int>((vue - 1) / (0.02 + 0.98 / 2)), 1200, Traditionnel ? 1575 : 1600);
    Image1->SetSize(largeur, hauteur);

    if (Traditionnel) {
        GridEclipses = new TKStringGrid(this);
        GridEclipses->SetAutoSort(false);
        for (const char* t : {"Eclipse", "Date", "Longit", ""}) GridEclipses->Columns().Add()->SetCaption(QString::fromUtf8(t));
        GridEclipses->Columns()[3]->SetSortOrder(csAsc);
        GridEclipses->hide();
    }
}

bool TFormHoraire::Calculer()
{
    // The day and hour rulers (their sunrise) and the eclipse search compute the Sun and the
    // Moon at other instants: the page keeps the chart's places and speeds, and only column 5
    // keeps what the search left there.
    struct Retablir {
        double copie[NbPoints + 1][8];
        Retablir() { std::copy(&Positions[0][0], &Positions[0][0] + (NbPoints + 1) * 8, &copie[0][0]); }
        ~Retablir()
        {
            for (int p = 0; p <= NbPoints; ++p)
                for (int k = 0; k < 8; ++k)
                    if (k != 5) Positions[p][k] = copie[p][k];
        }
    } retablir;
    Jugement = TJugementHoraire{};
    if (Traditionnel) {
        for (int i = 1; i <= 60; ++i) TermesCourants[i] = TTerme{};
        std::string erreur;
        TDignitesAlmutens scoring;
        if (!CalculerDignitesAlmutens(&erreur, &scoring)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return false;
        }
        Dignites = FichiersDignites(scoring);
        SigneDodecatemorieAsc = SigneDodecatemorie(Positions[11][1] / DegVersRad);
    }
    double lon[14] = {};
    for (int p = 1; p <= 13; ++p) lon[p] = retablir.copie[p][1];
    double cuspides[13] = {};
    for (int h = 1; h <= 12; ++h) cuspides[h] = Cuspides[h];
    CalculDignitesEssentielles(lon, cuspides, TermesEgyptiens, Jugement);

    Receptions = LireReceptions(LignesReceptions(Jugement.maitres));
    TPlanetesHoraires t;
    for (int p = 1; p <= 7; ++p) {
        Etoiles[p] = EtoileConjointe(retablir.copie[p][1], JourJulien);
        if (Etoiles[p]) Jugement.forces[p][16] = EtoilesHoraires[Etoiles[p]].points;
        t.longitude[p] = retablir.copie[p][1];
        t.vitesse[p] = retablir.copie[p][3];
        t.maison[p] = Jugement.maison[p];
    }
    t.noeud = retablir.copie[13][1];
    ForcesPlanetaires(t, Jugement.forces, Traditionnel);
    uint8_t jourSemaine = 0;
    CalculerMaitresJourHeure(MaitreDuJourHoraire, MaitreDeLHeureHoraire, jourSemaine);
    if (Traditionnel) {
        AspectsLune = AspectsDeLaLuneDansLeSigne(lon);
        RemplirEclipses();
        double vit[8] = {};
        for (int p = 1; p <= 7; ++p) vit[p] = retablir.copie[p][3];
        AspectsTries = AspectsSeparantsEtAppliquants(lon, vit);
    } else {
        AspectsLune = AspectsDeLaLune(lon, AspectsActifs, OrbesAspects);
    }
    return true;
}

void TFormHoraire::RemplirEclipses()
{
    const auto [GlyphesEclipses, JoursEclipses, LongitudesEclipses, NbEclipses] = ChercherEclipsesProches();
    GridEclipses->SetRowCount(0);
    for (int k = 0; k < NbEclipses && k < static_cast<int>(JoursEclipses.size()); ++k) {
        GridEclipses->SetRowCount(k + 1);
        GridEclipses->SetCells(0, k, TexteHoraire(GlyphesEclipses[k]));
        const double local = JoursEclipses[k];
        GridEclipses->SetCells(1, k, TexteHoraire(EcrireInstant(local, TDateInstant::Points, " - ", THeureInstant::HM)));
        GridEclipses->SetCells(2, k, TexteHoraire(FormaterLongitudeGlyphe(LongitudesEclipses[k])));
        GridEclipses->SetCells(3, k, TexteHoraire(FormatFloat("0.000000", local - FuseauHoraire / 24)));
    }
    GridEclipses->Sort();
}

void TFormHoraire::Afficher()
{
    EnImpression = false;
    if (!Traditionnel) CalculerThemeCourant(EcartGlyphesEcranHoraire);
    else {
        // Rows 8 to 10 carry the nodes and the Part of Fortune in place of the modern planets.
        Positions[8][1] = Positions[13][1];
        Positions[8][3] = Positions[13][3];
        Positions[9][1] = NormaliserAngle(Positions[13][1] + Pi);
        Positions[9][3] = Positions[13][3];
        Positions[10][1] = Positions[15][1];
        Positions[10][3] = Positions[1][3];
        NbPointsAffiches = 10;
        EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    }
    Calcule = Calculer();
    if (!Calcule) return;
    // The highlights of the page are red on the screen as in colour printing: every routine it
    // draws with takes the screen for coloured whatever the printing setting, which the page
    // reads and never writes.
    try {
        DessinerPage(Image1->Canvas(), Image1->width(), Image1->height(), false);
    } catch (const std::exception& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
    }
    Image1->update();
    Defilement->verticalScrollBar()->setValue(0);
}

void TFormHoraire::Imprimer1Click()
{
    if (!Calcule) return;
    if (!Traditionnel) CalculerThemeCourant(EcartGlyphesPapierHoraire);
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.entrer = [this] { EnImpression = true; }, .sortir = [this] { EnImpression = false; }});
    if (!travail.Confirmee()) return;
    try {
        DessinerPage(imprimante.Canvas(), imprimante.PageWidth(), imprimante.PageHeight(), true);
        travail.Terminer();
    } catch (const std::exception& e) {
        travail.Abandonner();
        AfficherMessage(TypeMessage::Erreur, e.what());
    }
}

void TFormHoraire::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Horaire.htm")) return;
    QDialog::keyPressEvent(e);
}

// ---- The page --------------------------------------------------------------------------------

namespace {


void StyleAspectHoraire(int k0, bool imageFenetre, bool traditionnel, bool papier, int& style, int& tiret)
{
    style = 0;
    tiret = 10;
    switch (k0) {
    case 2: case 4: case 6: style = 1; tiret = traditionnel ? (papier ? 12 : 3) : (imageFenetre ? 3 : 12); break;
    case 7: style = 2; tiret = imageFenetre ? 14 : 60; break;
    case 8: style = 1; tiret = traditionnel ? (papier ? 60 : 14) : (imageFenetre ? 14 : 60); break;
    default: break;
    }
}

// The degrees of the traditional wheel: one label per glyph drawn (its ten points, each once)
// on their ring, and the cusps' on a ring of their own a label's diagonal further out, each set
// beside its cusp line rather than on it.
void EcrireDegresHoraires(TCanvas& c, int X, int Y, int rayonCuspides, int rayonPlanetes, int taille,
                          TColor couleurPlanetes, TColor couleurCuspides, float depart, const float* anglesRoue)
{
    c.Brush.Color = clWhite;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = taille;
    const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
    const double corde = std::hypot(2.0 * hw, 2.0 * hh) + 2;
    std::vector<std::pair<float, QString>> planetes;
    bool vu[11] = {};
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const int p = PointsGlyphes[k];
        if (!PointAffiche(p) || p > 10 || vu[p]) continue;
        vu[p] = true;
        planetes.emplace_back(anglesRoue[k], TexteHoraire(FormaterDegreDansSigne(Positions[p][1])));
    }
    c.Font.Color = couleurPlanetes;
    // Out of the glyphs and retrograde marks the wheel keeps on the canvas.
    EcrireLabelsEtales(c, X, Y, rayonPlanetes, depart, hw, hh, std::move(planetes), true);
    // The label's centre half a diagonal from its cusp line, on the side of the house it opens,
    // and the line's pen and smoothing beyond: a pixel away, the label touched its line.
    const double ecart = std::asin(std::min(1.0, (corde / 2 + 1 + 3.0 * c.PixelsPerInch() / 96) / rayonCuspides));
    std::vector<std::pair<float, QString>> cuspides;
    if ((SystemeMaisons >= 1 && SystemeMaisons <= 8) || SystemeMaisons == 10 || SystemeMaisons == 11)
        for (int k = 1; k <= 12; ++k)
            cuspides.emplace_back(static_cast<float>(Cuspides[k] + ecart), TexteHoraire(FormaterDegreDansSigne(Cuspides[k])));
    if (SystemeMaisons == 4 || SystemeMaisons == 9)
        for (int p : {11, 12})
            cuspides.emplace_back(static_cast<float>(Positions[p][1] + ecart), TexteHoraire(FormaterDegreDansSigne(Positions[p][1])));
    c.Font.Color = couleurCuspides;
    EcrireLabelsEtales(c, X, Y, rayonCuspides, depart, hw, hh, std::move(cuspides), false);
}

// The wheel's start angle: the Ascendant on the left, or 0° Aries on the left or on the right.
float DepartRoueHoraire()
{
    if (Orientation == 'd') return 0;
    if (Orientation == 'o' && SystemeMaisons > 0) return static_cast<float>(Pi - Positions[11][1]);
    return static_cast<float>(Pi);
}

// One line of the page's heading: its text in its size, bold or not, and its box on the page.
struct LigneEnTeteHoraire {
    QString texte;
    int taille = 10;
    bool gras = false;
    QRect boite;
};

// The heading in the page's top left corner: the chart's title, its date and hour, its place and
// coordinates, its comment when it is not a birth chart, its house system and ARMC. `h0` is its
// line's height.
std::vector<LigneEnTeteHoraire> EnTeteHoraire(TCanvas& c, int mx, int my, bool papier, bool trad, int& h0)
{
    FonteTexteHoraire(c, "Arial", 10);
    const int x0 = mx + c.TextWidth("A");
    h0 = papier ? c.TextHeight("Ag") : c.TextHeight("A");
    std::vector<LigneEnTeteHoraire> lignes;
    const auto ajouter = [&](int rang, int taille, bool gras, const QString& texte) {
        FonteTexteHoraire(c, "Arial", taille, gras ? fsBold : 0);
        lignes.push_back({texte, taille, gras, QRect(x0, my + rang * h0, c.TextWidth(texte), c.TextHeight(texte))});
    };
    ajouter(1, 10, true, TexteHoraire(TitreTheme));
    ajouter(2, 10, false, TexteHoraire(LigneDateHeure));
    ajouter(3, 10, false, TexteHoraire(FicheCourante.Ville));
    ajouter(4, 10, false, TexteHoraire(CoordonneesTexte));
    int ligne = trad ? 5 : 6;
    if (TypeTheme != "Natal") ajouter(ligne, 8, false, TexteHoraire(FicheCourante.Comment));
    ++ligne;
    if (!trad) ++ligne;
    ajouter(ligne, 8, false, QStringLiteral("Domif. ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons % 12)));
    if (SystemeMaisons > 0) ajouter(ligne + 1, 8, false, QStringLiteral("ARMC : ") + TexteHoraire(FormaterDegresEnTemps(TempsSideral)));
    return lignes;
}

}  // namespace

// The page's measures, shared by the steps that draw it.
struct TFormHoraire::TPageHoraire {
    bool papier = false, trad = false, noir = false;
    int largeur = 0, hauteur = 0;
    int W = 0, H = 0, mx = 0, my = 0, mid = 0;  // the frame and its middle line
    int xc = 0, yc = 0, R = 0, R2 = 0;          // the wheel
    int diagonale = 0;                          // a degree label's diagonal
    float depart = 0;                           // the wheel's start angle
    float anglesRoue[30] = {};                  // the glyphs' angles, off the cusp lines
    int h0 = 0;                                 // the heading's line
    int P = 0;                                  // the modern page's cell
    int L = 0, Hr = 0, u = 0;                   // the lower half's column, row and unit
    int xTables = 0;                            // where the traditional page's tables start

    TColor CouleurPoint(int p) const { return noir ? clBlack : CouleurPointImpression[p]; }
    // The traditional wheel's cusp degrees stand a label's diagonal outside the bodies' degrees.
    int RayonMaisons(int r2) const
    {
        const int r = ArrondiHoraire((papier ? 1.85 : 1.75) * r2);
        return std::max(r, ArrondiHoraire(ArrondiHoraire((papier ? 1.48 : 1.35) * r2) * (papier ? 1.16 : 1.15)) + 2 * diagonale);
    }
};

// Where everything stands: the frame, and the wheel, kept on a narrow picture between what
// stands beside it.
TFormHoraire::TPageHoraire TFormHoraire::MesurerPageHoraire(TCanvas& c, int largeur, int hauteur, bool papier)
{
    TPageHoraire g;
    g.papier = papier;
    g.trad = Traditionnel;
    g.noir = papier && !ImpressionCouleur;
    g.largeur = largeur;
    g.hauteur = hauteur;
    const bool trad = g.trad;
    const int W = ArrondiHoraire((papier ? (trad ? 0.97 : 0.96) : 0.95) * largeur);
    const int H = ArrondiHoraire((papier ? (trad ? 0.97 : 0.96) : 0.98) * hauteur);
    const int mx = ArrondiHoraire((papier ? 0.03 : 0.02) * largeur), my = ArrondiHoraire((papier && !trad ? 0.03 : 0.02) * hauteur);
    const int mid = my + H / 2;
    int xc = papier && trad ? ArrondiHoraire(0.45 * W) : W / 2;
    int yc = my + (H / 2) / 2;
    int R, R2;
    if (trad) {
        R = papier ? ArrondiHoraire(0.11 * W) : ArrondiHoraire(0.18 * (H / 2));
        R2 = ArrondiHoraire((papier ? 1.3 : 1.25) * R);
    } else {
        R = papier ? ArrondiHoraire(0.13 * W) : ArrondiHoraire(0.25 * (H / 2));
        R2 = ArrondiHoraire((papier ? 1.2 : 1.18) * R);
    }
    // The traditional wheel's cusp degrees stand a label's diagonal outside the bodies' degrees.
    FonteTexteHoraire(c, "Arial", papier ? 6 : 7);
    const int diagonale = ArrondiHoraire(std::hypot(c.TextWidth("29°51"), c.TextHeight("9"))) + 2;
    g.diagonale = diagonale;
    auto rayonMaisons = [&](int r2) { return g.RayonMaisons(r2); };
    if (!papier) {
        // On a narrow picture the wheel keeps between what stands beside it: the aspect grid
        // (modern page) or the frame on the left, the 30° ruler's degrees and the box of the
        // day on the right. Its reach: the bodies' degrees, or the house numbers and the names
        // of the angles.
        FonteSymbolesHoraire(c, 10);
        const int P0 = ArrondiHoraire(1.3 * c.TextHeight("A")), u0 = ArrondiHoraire(1.1 * c.TextHeight("A"));
        FonteSymbolesHoraire(c, 9);
        const int cg0 = ArrondiHoraire(1.3 * c.TextHeight("A")), a0 = ArrondiHoraire(1.2 * c.TextHeight("A"));
        const int h0r = trad ? a0 / 2 : P0 / 2;
        FonteTexteHoraire(c, "Arial", 7);
        const int xRegle = W - ArrondiHoraire(3.0 * h0r) - c.TextWidth("30°") - 2 - (trad ? 0 : h0r);
        const int droite = std::min(xRegle - 5 * (trad ? a0 : P0), W - 8 * (trad ? u0 : P0)) - 2;
        FonteTexteHoraire(c, "Arial", 10);
        const int gauche = trad ? mx + 2 : mx + c.TextWidth("A") + P0 + 12 * cg0 + 2;
        const int portee = std::max(1, (droite - gauche) / 2);
        auto atteinte = [&](int r) {
            const int r2 = ArrondiHoraire((trad ? 1.25 : 1.18) * r);
            if (trad) return ArrondiHoraire(1.107 * rayonMaisons(r2)) + c.TextWidth("MC");
            return ArrondiHoraire(ArrondiHoraire(1.35 * r2) * 1.15) + diagonale / 2;
        };
        while (R > 10 && atteinte(R) > portee) --R;
        R2 = ArrondiHoraire((trad ? 1.25 : 1.18) * R);
        xc = std::clamp(W / 2, gauche + atteinte(R), std::max(gauche + atteinte(R), droite - atteinte(R)));
    }
    if (trad) {
        // The wheel, with its house numerals and the names of its angles, keeps inside the upper
        // half, under the frame and over the middle line, and off the heading's lines: moved up
        // where its lowest name would cross the middle line, down where a numeral, a name or the
        // house circle would meet a heading's line, and made smaller only as far as the upper
        // half's room requires. The screen's upper half is as high as its page, so that a low
        // window's page has the wheel reach the heading's date and the middle line.
        int h0 = 0;
        const std::vector<LigneEnTeteHoraire> tete = EnTeteHoraire(c, mx, my, papier, trad, h0);
        FonteTexteHoraire(c, "Arial", 9);
        const int ecart = std::max(1, h0 / 3);
        const int ligneMilieu = papier ? mid - ArrondiHoraire(1.25 * c.TextHeight("A")) : mid - 5;
        const int haut = my + 3 + ecart, bas = ligneMilieu - 2 - ecart;
        const float depart = DepartRoueHoraire();
        const int R0 = R, yc0 = yc;
        for (int r = R0; r >= R0 / 2; r -= std::max(1, R0 / 100)) {
            const int r2 = ArrondiHoraire((papier ? 1.3 : 1.25) * r);
            const int cercle = g.RayonMaisons(r2);
            std::vector<QRect> textes;
            if (SystemeMaisons > 0) textes = BoitesRoueMaisons(c, 0, 0, cercle, 8, depart);
            int dessus = -cercle - 2, dessous = cercle + 2;
            for (const QRect& b : textes) {
                dessus = std::min(dessus, b.top());
                dessous = std::max(dessous, b.bottom());
            }
            const auto libre = [&](int y) {
                for (const LigneEnTeteHoraire& l : tete) {
                    const QRect b = l.boite.adjusted(-ecart, -ecart, ecart, ecart);
                    for (const QRect& t : textes)
                        if (b.intersects(t.translated(xc, y))) return false;
                    // The house circle: the line wholly outside it.
                    const double dx = std::max({b.left() - xc, 0, xc - b.right()}), dy = std::max({b.top() - y, 0, y - b.bottom()});
                    if (std::hypot(dx, dy) <= cercle + 2) return false;
                }
                return true;
            };
            int y = std::max(std::min(yc0, bas - dessous), haut - dessus);
            while (y <= bas - dessous && !libre(y)) y += std::max(1, ecart / 2);
            if (y <= bas - dessous) {
                R = r;
                yc = y;
                break;
            }
        }
        R2 = ArrondiHoraire((papier ? 1.3 : 1.25) * R);
    }
    g.W = W;
    g.H = H;
    g.mx = mx;
    g.my = my;
    g.mid = mid;
    g.xc = xc;
    g.yc = yc;
    g.R = R;
    g.R2 = R2;
    return g;
}

// The frame, the modern page's middle line, the heading and the banner.
void TFormHoraire::DessinerCadreEtEnTete(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int largeur = g.largeur, hauteur = g.hauteur, W = g.W, H = g.H, mx = g.mx, my = g.my, mid = g.mid;
    // Page and frames.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    if (!papier) c.FillRect(Rect(0, 0, largeur, hauteur));
    c.Brush.Style = bsClear;
    c.Pen.Width = papier ? (trad ? 6 : 3) : 1;
    c.Rectangle(mx + 2, my, W - 2, H - 2);
    if (!trad) Ligne(c, mx + 2, mid, W - 2, mid);

    // Heading and footer.
    for (const LigneEnTeteHoraire& l : EnTeteHoraire(c, mx, my, papier, trad, g.h0)) {
        FonteTexteHoraire(c, "Arial", l.taille, l.gras ? fsBold : 0);
        c.TextOut(l.boite.left(), l.boite.top(), l.texte);
    }
    const int h0 = g.h0;
    FonteTexteHoraire(c, "Arial", 8);
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(QStringLiteral("xxc") + banniere + QStringLiteral("xxx")), H - (trad && !papier ? 3 : 2) * h0,
              banniere);
}

// The sign ring, the glyphs moved off the traditional wheel's cusp lines, their pointers, the
// houses and the degrees.
void TFormHoraire::DessinerRoueHoraire(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad, noir = g.noir;
    const int xc = g.xc, yc = g.yc, R = g.R, R2 = g.R2, diagonale = g.diagonale;
    // The wheel.
    float& depart = g.depart;
    depart = DepartRoueHoraire();
    c.Pen.Width = 1;
    DessinerRond(c, xc, yc, R2, clBlack);
    // The page's ring in black, whatever ink the chart windows draw with.
    if (papier) ImprimerCouronneSignes(xc, yc, R, R2, depart, trad ? 10 : 9);
    else DessinerCouronneSignes(c, xc, yc, R, R2, depart, trad ? 7 : 8, clBlack);
    const int rGlyphe = ArrondiHoraire((papier ? 1.48 : 1.35) * R2);
    const int rDegres = ArrondiHoraire(rGlyphe * (papier ? 1.16 : 1.15));
    // The traditional wheel's cusp lines cross the ring of the bodies: a glyph with its retrograde
    // mark, and its degrees, stand beside a line, never on it.
    float* anglesRoue = g.anglesRoue;
    std::copy(std::begin(AnglesGlyphes), std::end(AnglesGlyphes), anglesRoue);
    FonteSymbolesHoraire(c, papier ? 10 : 12);
    const int demiL = c.TextWidth("a") / 2, demiH = c.TextHeight("a") / 2;
    QRect boites[30];
    for (int k = 1; k <= std::min<int>(NbPointsAffiches, 29); ++k) {
        const int p = PointsGlyphes[k];
        if (PointAffiche(p) && (!trad || p <= 10))
            boites[k] = BoiteGlypheHoraire(c, LettrePointHoraire(p, trad), Positions[p][3] < 0, papier, demiL, demiH);
    }
    // The glyphs drawn, numbered from 1 as the spreading routine takes them: their angles on the
    // wheel and their ranks; how many.
    const auto GlyphesAEtaler = [&](float (&angles)[30], uint8_t (&rangs)[30]) {
        int n = 0;
        for (int k = 1; k <= std::min<int>(NbPointsAffiches, 29); ++k) {
            if (boites[k].isEmpty()) continue;
            ++n;
            angles[n] = anglesRoue[k];
            rangs[n] = static_cast<uint8_t>(k);
        }
        return n;
    };
    if (trad && SystemeMaisons > 0) {
        FonteTexteHoraire(c, "Arial", papier ? 6 : 7);
        const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
        const QRect degres(-hw, -hh, 2 * hw, 2 * hh);
        // The cusp lines, and the axes drawn apart from them by some house systems.
        std::vector<double> lignes(Cuspides + 1, Cuspides + 13);
        lignes.insert(lignes.end(), {Positions[11][1], Positions[12][1]});
        // An angular cusp's pen and its smoothing.
        const double bord = 4.0 * c.PixelsPerInch() / 96;
        const double separation = std::max(8 * DegVersRad, SeparationGlyphesHoraire(boites, rGlyphe));
        float angles[30];
        uint8_t rangs[30];
        const int n = GlyphesAEtaler(angles, rangs);
        // Whether the glyph j at `a` and its degrees there stand off the line `l`.
        auto horsLigne = [&](int j, double a, double l) {
            const QRect b = boites[rangs[j]].translated(PointRoue(xc, yc, rGlyphe, depart + a));
            const QRect d = degres.translated(PointRoue(xc, yc, rDegres, depart + a));
            return BoiteHorsLigne(xc, yc, b, depart + l, bord) && BoiteHorsLigne(xc, yc, d, depart + l, bord);
        };
        // Each glyph moved off the lines it stands on; whether none stood on one.
        const auto ecarterDesLignes = [&] {
            bool libre = true;
            for (int j = 1; j <= n; ++j)
                for (const double l : lignes) {
                    double a = angles[j];
                    if (horsLigne(j, a, l)) continue;
                    libre = false;
                    // Aside, on the side of the line where its point stands.
                    const double sens = std::remainder(a - l, 2 * Pi) >= 0 ? 1 : -1;
                    for (int pas = 0; pas < 240 && !horsLigne(j, a, l); ++pas) a += sens * 0.25 * DegVersRad;
                    angles[j] = static_cast<float>(NormaliserAngle(a));
                }
            return libre;
        };
        // Moved off the lines, then kept apart from each other again, until both hold. Spreading
        // them may bring one back onto a line: where the passes run out, the lines have the last
        // word, since a line through a glyph hides it and a neighbour close by does not.
        if (n * separation < 2 * Pi) {
            bool libre = false;
            for (int passe = 0; passe < 12 && !libre; ++passe) {
                libre = ecarterDesLignes();
                if (!libre) EtalerAngles(angles, rangs, static_cast<uint8_t>(n), static_cast<float>(separation));
            }
            if (!libre) ecarterDesLignes();
        }
        for (int j = 1; j <= n; ++j) anglesRoue[rangs[j]] = angles[j];
    }
    if (!trad) {
        // The chart spreads the glyphs by a fixed angle, too little on the small wheel of a narrow
        // window: a glyph with its retrograde mark would lie on its neighbour.
        const double separation = SeparationGlyphesHoraire(boites, rGlyphe);
        float angles[30];
        uint8_t rangs[30];
        const int n = GlyphesAEtaler(angles, rangs);
        // (Spread again only where the chart's angle falls short, so that a wide wheel keeps it.)
        if (separation > (papier ? EcartGlyphesPapierHoraire : EcartGlyphesEcranHoraire) && n * separation < 2 * Pi) {
            EtalerAngles(angles, rangs, static_cast<uint8_t>(n), static_cast<float>(separation));
            for (int j = 1; j <= n; ++j) anglesRoue[rangs[j]] = angles[j];
        }
    }
    // The glyphs with their marks stay with the canvas about the wheel's centre: the bodies'
    // degrees, written before them, step out of them.
    {
        std::vector<QRect> places;
        for (int k = 1; k <= std::min<int>(NbPointsAffiches, 29); ++k)
            if (!boites[k].isEmpty()) places.push_back(boites[k].translated(PointRoue(xc, yc, rGlyphe, depart + anglesRoue[k])));
        c.RetenirGlyphesRoue(QPoint(xc, yc), std::move(places));
    }
    // The glyphs' pointers bend in the ring of the cusps' degrees: they go under them.
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const int p = PointsGlyphes[k];
        if (!PointAffiche(p)) continue;
        // The traditional wheel knows letters and colours for its ten points only.
        if (trad && p > 10) continue;
        const double lambda = depart + Positions[p][1], sigma = depart + anglesRoue[k];
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Polyline({PointRoue(xc, yc, R2, lambda), PointRoue(xc, yc, ArrondiHoraire(1.15 * R2), lambda),
                    PointRoue(xc, yc, ArrondiHoraire(1.22 * R2), sigma)});
    }
    if (SystemeMaisons > 0) {
        if (trad) {
            const int rMaisons = g.RayonMaisons(R2);
            DessinerRoueMaisons(c, xc, yc, R2, rMaisons, 8, noir ? clBlack : clRed, depart);
            EcrireDegresHoraires(c, xc, yc, rMaisons - diagonale / 2 - 1, rDegres, papier ? 6 : 7, clBlack,
                                 noir ? clBlack : clRed, depart, anglesRoue);
        } else {
            c.Pen.Color = noir ? clBlack : clRed;
            c.Brush.Style = bsSolid;
            c.Brush.Color = noir ? clBlack : clRed;
            for (int k : {2, 3, 5, 6, 8, 9, 11, 12}) {
                const double a = depart + Cuspides[k];
                c.Polygon({PointRoue(xc, yc, R2, a), PointRoue(xc, yc, ArrondiHoraire(1.06 * R2), a - 2 * DegVersRad),
                           PointRoue(xc, yc, ArrondiHoraire(1.06 * R2), a + 2 * DegVersRad)});
            }
            c.Brush.Style = bsClear;
            c.Pen.Color = clBlack;
            // The angles' arrows and discs stand outside the signs' ring, with the cusps' marks:
            // inside it they lay on the glyph of a sign whose middle an angle is near.
            if (!papier)
                DessinerAxes(c, xc, yc, ArrondiHoraire(R2 / 0.92), ArrondiHoraire(0.95 * rGlyphe),
                             ArrondiHoraire(0.06 * ArrondiHoraire(1.22 * R2)), depart, 1);
            c.Brush.Style = bsSolid;
            EcrireDegresPlanetes(c, xc, yc, ArrondiHoraire(1.15 * R2), ArrondiHoraire((papier ? 1.16 : 1.15) * rGlyphe), papier ? 6 : 7,
                                 clBlack, noir ? clBlack : clRed, clWhite, depart, 1);
            c.Brush.Style = bsClear;
        }
    }
}

// The bodies' glyphs and their retrograde marks.
void TFormHoraire::EcrireGlyphesHoraires(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int xc = g.xc, yc = g.yc, R2 = g.R2;
    auto couleurPoint = [&](int p) { return g.CouleurPoint(p); };
    const float depart = g.depart;
    const float* anglesRoue = g.anglesRoue;
    const int rGlyphe = ArrondiHoraire((papier ? 1.48 : 1.35) * R2);
    FonteSymbolesHoraire(c, papier ? 10 : 12);
    const int demiL = c.TextWidth("a") / 2, demiH = c.TextHeight("a") / 2;
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const int p = PointsGlyphes[k];
        if (!PointAffiche(p)) continue;
        // The traditional wheel knows letters and colours for its ten points only.
        if (trad && p > 10) continue;
        const double sigma = depart + anglesRoue[k];
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        const int couleurIndex = !trad || p <= 7 ? p : (p == 10 ? 15 : 13);
        const TColor couleur = couleurPoint(couleurIndex);
        c.Font.Color = couleur;
        const QPoint g = PointRoue(xc, yc, rGlyphe, sigma);
        const QString lettre = LettrePointHoraire(p, trad);
        c.TextOut(g.x() - demiL, g.y() - demiH, lettre);
        if (Positions[p][3] < 0) {
            const QRect marque = MarqueRetrogradeHoraire(c, lettre, papier, demiL, demiH).translated(g.x() - demiL, g.y() - demiH);
            if (papier) c.TextOut(marque.left(), marque.top(), QStringLiteral("@"));
            else {
                c.Brush.Style = bsSolid;
                c.Brush.Color = couleur;
                c.Pen.Color = couleur;
                c.Ellipse(marque.left(), marque.top(), marque.left() + 4, marque.top() + 4);
                c.Brush.Style = bsClear;
            }
        }
    }
}

// The aspect lines inside the wheel, and the modern page's grid of aspects.
void TFormHoraire::DessinerAspectsHoraires(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad, noir = g.noir;
    const int mx = g.mx, mid = g.mid, xc = g.xc, yc = g.yc, R = g.R;
    auto couleurPoint = [&](int p) { return g.CouleurPoint(p); };
    const float depart = g.depart;
    // Aspect lines inside the wheel (and the modern page's grid).
    FonteSymbolesHoraire(c, 10);
    const int P = g.P = ArrondiHoraire(1.3 * c.TextHeight("A"));
    FonteSymbolesHoraire(c, 9);
    const int cg = ArrondiHoraire(1.3 * c.TextHeight("A"));
    const int gauche = mx + c.TextWidth("A") + P, bas = mid;
    const int epaisseur = papier ? (trad ? 5 : 4) : (HauteurEcran() < 800 ? 1 : 2);
    auto trace = [&](int i, int j, int k0) {
        int style, tiret;
        StyleAspectHoraire(k0, !papier, trad, papier, style, tiret);
        const TColor couleur = noir ? clBlack : (papier || trad ? CouleurAspectImpression[k0 + 1] : CouleurAspectEcran[k0 + 1]);
        const QPoint a = PointRoue(xc, yc, R, depart + Positions[i][1]), b = PointRoue(xc, yc, R, depart + Positions[j][1]);
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, couleur, static_cast<uint8_t>(style));
        return couleur;
    };
    if (!trad) {
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        for (int j = 2; j <= 13; ++j) {
            const int y = bas + cg * (j - 16);
            for (int i = 1; i < j; ++i) c.Rectangle(gauche + cg * (i - 1), y, gauche + cg * i + 1, y + cg + 1);
            c.Font.Color = couleurPoint(j);
            c.TextOut(gauche - cg, y + (cg - c.TextHeight("A")) / 2, CarHoraire(64 + j));
        }
        for (int i = 1; i <= 12; ++i) {
            c.Font.Color = couleurPoint(i);
            c.TextOut(gauche + cg * (i - 1) + (cg - c.TextWidth(CarHoraire(64 + i))) / 2, bas - 2 * cg, CarHoraire(64 + i));
        }
        TColor derniere = clBlack;
        for (int i = 1; i <= 12; ++i)
            for (int j = i + 1; j <= 13; ++j) {
                if (!PointsParticuliers[i] || !PointsParticuliers[j]) continue;
                const double d = std::fabs(EcartAngulaire(Positions[i][1] - Positions[j][1]));
                for (int k = 1; k <= NbAspects; ++k) {
                    if (AspectsActifs[k] != 'o' || std::fabs(d - AnglesAspects[k]) > OrbesAspects[k]) continue;
                    if (k >= 3 && k <= 9) derniere = trace(i, j, k - 1);
                    FonteSymbolesHoraire(c, 9, derniere);
                    c.TextOut(gauche + cg * (i - 1) + (cg - c.TextWidth(CarHoraire(185 + k))) / 2,
                              bas + cg * (j - 16) + (cg - c.TextHeight("A")) / 2, CarHoraire(185 + k));
                    break;
                }
            }
    } else {
        for (int i = 1; i <= 18; ++i)
            for (int j = i + 1; j <= 20; ++j) {
                if (!(PointAffiche(i) || i == 11 || i == 12) || !(PointAffiche(j) || j == 11 || j == 12)) continue;
                if ((j >= 8 && j <= 10) || j == 14) continue;
                const double orbe = OrbePaireTraditionnelle(i, j);
                const double d = std::fabs(EcartAngulaire(Positions[i][1] - Positions[j][1]));
                for (int k = 0; k < 5; ++k) {
                    if (std::fabs(d - AnglesAspectsTrad[k]) > orbe) continue;
                    static const int rang[5] = {0, 3, 4, 5, 8};
                    if (k > 0) trace(i, j, rang[k]);
                    break;
                }
            }
    }
}

// The South Node's lines: the modern page tests every aspect from 45° to 180° whether active
// or not, the traditional one the square, the trine and the opposition to the planets.
void TFormHoraire::DessinerLignesNoeudSud(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad, noir = g.noir;
    const int xc = g.xc, yc = g.yc, R = g.R;
    const float depart = g.depart;
    // The South Node's lines: the modern page tests every aspect from 45° to 180° whether active
    // or not, the traditional one the square, the trine and the opposition to the planets.
    if (PointsParticuliers[13] && PointAffiche(13)) {
        const double sud = NormaliserAngle(Positions[13][1] + Pi);
        const QPoint a = PointRoue(xc, yc, R, depart + sud);
        for (int p = 1; p <= (trad ? 7 : 10); ++p) {
            if (!PointAffiche(p)) continue;
            const double d = std::fabs(EcartAngulaire(sud - Positions[p][1]));
            for (int k = 3; k <= 9; ++k) {
                if (trad && k != 5 && k != 6 && k != 9) continue;
                if (std::fabs(d - AnglesAspects[k]) > OrbesAspects[k]) continue;
                int style, tiret;
                StyleAspectHoraire(k - 1, !papier, trad, papier, style, tiret);
                const QPoint b = PointRoue(xc, yc, R, depart + Positions[p][1]);
                TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, papier ? 5 : 2,
                            noir ? clBlack : CouleurAspectImpression[k], static_cast<uint8_t>(style));
            }
        }
    }
}

// The house numbers of the modern wheel.
void TFormHoraire::EcrireNumerosMaisonsHoraires(TCanvas& c, TPageHoraire& g)
{
    const bool trad = g.trad;
    const int xc = g.xc, yc = g.yc, R2 = g.R2;
    const float depart = g.depart;
    // House numbers of the modern wheel.
    if (!trad && SystemeMaisons > 0) {
        FonteTexteHoraire(c, "Arial", 7);
        const int rayon = (ArrondiHoraire(1.12 * R2) + R2) / 2;
        // The glyphs' pointers cross their ring: each number takes the nearest free place along
        // it, beside the pointers rather than over them.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (int h = 1; h <= 12; ++h) {
            const QString t = QString::number(h);
            const int hw = c.TextWidth(t) / 2, hh = c.TextHeight(t) / 2;
            const QPoint m = PlaceLibreSurAnneau(c, xc, yc, rayon, depart + MiPointAngulaire(Cuspides[h], Cuspides[h % 12 + 1]),
                                                 hw, hh, t);
            c.TextOut(m.x() - hw, m.y() - hh, t);
        }
        c.Brush.Style = bsClear;
    }
}

// The 30° ruler beside the wheel: the bodies by their degree in the sign.
void TFormHoraire::DessinerRegle30Horaire(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int hauteur = g.hauteur, W = g.W, H = g.H, my = g.my, P = g.P;
    auto couleurPoint = [&](int p) { return g.CouleurPoint(p); };
    // The 30° ruler.
    {
        FonteSymbolesHoraire(c, 9);
        const int hA = c.TextHeight("A");
        const int a = ArrondiHoraire(1.2 * hA);
        const int n = trad ? 7 : 13;
        int longueur, ecart;
        if (trad) longueur = papier ? ArrondiHoraire(0.337 * hauteur) : 28 * hA, ecart = a;
        else longueur = ArrondiHoraire(0.9 * (H / 2 - 5 * P)), ecart = ArrondiHoraire(1.5 * hA);
        const int hDeg = std::max(1, ArrondiHoraire(longueur / 30.0));
        double lon[14] = {};
        for (int p = 1; p <= n; ++p) lon[p] = Positions[p][1];
        TRegle30 regle = ReduireA30degre(lon, n, hDeg);
        const int h = trad ? a / 2 : P / 2;
        FonteTexteHoraire(c, "Arial", 7);
        // Its degrees ("30°", the widest) end short of the frame's side.
        const int x = W - ArrondiHoraire(3.0 * h) - c.TextWidth("30°") - 2 - (trad ? 0 : h);
        const int haut = my + ArrondiHoraire(0.05 * 30 * hDeg);
        c.Pen.Color = clBlack;
        c.Pen.Width = papier ? 3 : 1;
        Ligne(c, x, haut, x, haut + 30 * hDeg);
        c.Pen.Width = 1;
        for (int i = 0; i <= 30; ++i) {
            const int y = haut + i * hDeg;
            Ligne(c, x, y, x + (i % 5 == 0 ? 2 * h : h), y);
            if (i % 5 == 0) c.TextOut(x + 2 * h + 2, y - c.TextHeight("a") / 2, QString::number(i) + QStringLiteral("°"));
        }
        TrierPositions(regle, ecart, hDeg);
        // Leaders of half a glyph's height a step, so that the glyphs and their degrees keep
        // between the ruler and the box of the day.
        const int pas = h;
        // The glyphs' column: the widest glyph, marked retrograde.
        FonteSymbolesHoraire(c, 9);
        int colonneGlyphes = 0;
        for (int p = 1; p <= n; ++p) colonneGlyphes = std::max(colonneGlyphes, c.TextWidth(CarHoraire(64 + p) + QStringLiteral("@")));
        for (int i = 1; i <= n; ++i) {
            const int p = regle.ordre[i];
            const int ys = haut + regle.etalees[i];
            Ligne(c, x, haut + regle.positions[i], x - pas - 1, haut + regle.positions[i]);
            Ligne(c, x - 2 * pas, ys, x - 3 * pas, ys);
            Ligne(c, x - 2 * pas, ys, x - pas, haut + regle.positions[p]);
            FonteSymbolesHoraire(c, 9, couleurPoint(p));
            // The glyph ends where its leader does, the degrees in a column left of the widest
            // glyph: written from the leader's end, a glyph would lie on its own leader.
            const int finLigne = x - 3 * pas - 2;
            QString texte = CarHoraire(64 + p);
            if (((p >= 3 && p <= 10) || p == 13) && Positions[p][3] < 0) texte += QStringLiteral("@");
            c.TextOut(finLigne - c.TextWidth(texte), ys - hA / 2, texte);
            FonteTexteHoraire(c, "Arial", papier && !trad ? 6 : 7);
            const QString degres = TexteHoraire(FormaterDegreDansSigne(Positions[p][1]));
            c.TextOut(finLigne - colonneGlyphes - 3 - c.TextWidth(degres), ys - hA / 2, degres);
        }
    }
}

// The lower half's first table: the almutens (traditional page) or the dignities.
void TFormHoraire::DessinerDignitesHoraires(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad, noir = g.noir;
    const int W = g.W, mx = g.mx, mid = g.mid, P = g.P;
    auto couleurPoint = [&](int p) { return g.CouleurPoint(p); };
    // The lower half.
    FonteSymbolesHoraire(c, 7);
    const int L = g.L = ArrondiHoraire(3.0 * c.TextWidth("a")), Hr = g.Hr = ArrondiHoraire(1.8 * c.TextHeight("a"));
    FonteSymbolesHoraire(c, 10);
    g.u = papier && trad ? ArrondiHoraire(1.2 * c.TextHeight(CarHoraire(186))) : ArrondiHoraire(1.1 * c.TextHeight("A"));
    const int M = mid;
    if (trad) {
        FonteSymbolesHoraire(c, 7);
        const int haut = M + ArrondiHoraire(1.3 * c.TextHeight("a"));
        DessinerPanneauxAlmutens(c, Dignites, mx + L, haut, M + 12 * Hr, L, Hr, papier ? 3 : 1, papier ? 2 : 1);
        FonteTexteHoraire(c, "Arial", 7);
        c.TextOut(mx + L, M, QStringLiteral("Almuten Figuris et des planètes. Dignités essentielles (") + Jugement.titreTermes +
                                 QStringLiteral(")"));
        c.TextOut(mx + L, M + 12 * Hr - ArrondiHoraire(1.2 * c.TextHeight("A")), QStringLiteral("Almuten des Maisons"));
    } else {
        // The table of essential dignities.
        const int Pp = ArrondiHoraire(1.3 * P), V = ArrondiHoraire(1.2 * Pp);
        // The printer's sizes are measured on its own fonts already: the screen's proportions
        // keep the table inside the page.
        const int a = Pp, b = V;
        const int x0t = W / 2 - 10 * b, ct = mid;
        FonteTexteHoraire(c, "Courier New", 9);
        const QString titre = QStringLiteral("DIGNITES & DEBILITES (") + Jugement.titreTermes + QStringLiteral(")");
        c.TextOut(W / 2 + b / 2 - c.TextWidth(titre) / 2, ct + a / 3, titre);
        for (int k = 1; k <= 7; ++k)
            c.TextOut(x0t + k * b + (b - c.TextWidth("Mai")) / 2, ct + a / 3 + a, QString::fromUtf8(LibellesDignites[k]));
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        for (int i = 0; i <= 7; ++i) Ligne(c, x0t + b, ct + 2 * a + i * a, x0t + 8 * b, ct + 2 * a + i * a);
        for (int i = 1; i <= 8; ++i) Ligne(c, x0t + i * b, ct + 2 * a, x0t + i * b, ct + 9 * a);
        for (int p = 1; p <= 7; ++p) {
            const int y = ct + 2 * a + (p - 1) * a;
            FonteSymbolesHoraire(c, 10, couleurPoint(p));
            c.TextOut(x0t + (b - c.TextWidth(CarHoraire(64 + p))) / 2, y + (a - c.TextHeight("A")) / 2, CarHoraire(64 + p));
            FonteSymbolesHoraire(c, 9);
            for (int k = 1; k <= 7; ++k) {
                const int r = Jugement.maitres[p][k];
                if (r == 0) continue;
                c.Font.Color = r == p ? (noir ? clBlack : clRed) : clSilver;
                c.TextOut(x0t + k * b + (b - c.TextWidth(CarHoraire(64 + r))) / 2, y + (a - c.TextHeight("A")) / 2, CarHoraire(64 + r));
            }
        }
    }
}

// The box of the day and the hour, and the fixed stars.
void TFormHoraire::DessinerJourEtEtoiles(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad, noir = g.noir;
    const int W = g.W, mx = g.mx, my = g.my, mid = g.mid, P = g.P, u = g.u;
    const int M = g.mid;
    // The box of the day and the hour, and the fixed stars.
    const int xBoite = W - 8 * (trad ? u : P);
    c.Pen.Color = clBlack;
    c.Pen.Width = papier ? 3 : 1;
    int yJour, pasLigne;
    if (trad) {
        FonteTexteHoraire(c, "Arial", papier ? 9 : 10);
        const int t = papier ? ArrondiHoraire(1.25 * c.TextHeight("A")) : u;
        const int fin = papier ? M - t : M - 5;
        Ligne(c, xBoite, my, xBoite, fin);
        Ligne(c, mx, fin, W - 2, fin);
        const int yH = papier ? M - 5 * u - t : M - 6 * u;
        Ligne(c, xBoite, yH, W - 2, yH);
        yJour = papier ? M - 5 * u : M - 5 * u;
        pasLigne = t;
    } else {
        FonteTexteHoraire(c, "Arial", papier ? 9 : 10);
        Ligne(c, xBoite, my, xBoite, mid);
        Ligne(c, xBoite, mid - 5 * P, W - 2, mid - 5 * P);
        yJour = mid - 4 * P;
        pasLigne = 2 * P;
    }
    const int xTexte = W - 7 * (trad ? u : P);
    c.TextOut(xTexte, yJour, QStringLiteral("Jour de "));
    c.TextOut(xTexte, yJour + pasLigne, QStringLiteral("Heure de "));
    if (trad) c.TextOut(xTexte, yJour + 2 * pasLigne, QStringLiteral("Dod. Asc"));
    // The rulers' letters a blank after the widest of those words ("Heure de "), where the
    // printer's font runs them past their column.
    const int finMots = xTexte + std::max({c.TextWidth(QStringLiteral("Jour de ")), c.TextWidth(QStringLiteral("Heure de ")),
                                           trad ? c.TextWidth(QStringLiteral("Dod. Asc ")) : 0});
    FonteSymbolesHoraire(c, papier ? 8 : 10);
    const int xMaitre = std::max(W - (papier ? 4 : 3) * (trad ? u : P), finMots);
    c.TextOut(xMaitre, yJour, CarHoraire(64 + MaitreDuJourHoraire));
    c.TextOut(xMaitre, yJour + pasLigne, CarHoraire(64 + MaitreDeLHeureHoraire));
    if (trad) c.TextOut(xMaitre, yJour + 2 * pasLigne, CarHoraire(96 + SigneDodecatemorieAsc));
    {
        const bool rouge = !noir && (!trad || EnImpression);
        const TColor encre = trad ? (EnImpression && ImpressionCouleur ? clRed : clBlack) : (rouge ? clRed : clBlack);
        int x, y;
        if (trad) x = xBoite + u, y = papier ? yJour + 3 * pasLigne : M - 2 * u;
        else if (papier) x = xBoite + P, y = yJour + 2 * pasLigne;
        else x = mx + c.TextWidth("aa"), y = mid + 2 * P;
        FonteSymbolesHoraire(c, papier ? 8 : 10);
        const int pas = ArrondiHoraire(1.2 * c.TextHeight("A"));
        int n = 0;
        for (int p = 1; p <= 7; ++p) {
            if (!Etoiles[p]) continue;
            FonteSymbolesHoraire(c, papier ? 8 : 10, encre);
            c.TextOut(x, y + n * pas, CarHoraire(64 + p) + QStringLiteral(" ") + CarHoraire(186));
            const int decalage = c.TextWidth(QStringLiteral("AxAA"));
            FonteTexteHoraire(c, "Arial", papier ? 8 : 10, 0, encre);
            c.TextOut(x + decalage, y + n * pas, QString::fromUtf8(EtoilesHoraires[Etoiles[p]].nom));
            ++n;
        }
    }
}

// The mutual receptions and the Moon's aspects.
void TFormHoraire::DessinerReceptionsEtLune(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int W = g.W, mx = g.mx, mid = g.mid, P = g.P, L = g.L;
    const int M = g.mid;
    // Receptions and the Moon's aspects.
    int xRec, yRec, xLune, yLune;
    int& xTables = g.xTables;
    xTables = mx + (papier ? 18 : 19) * L;
    if (trad) {
        // The lists keep clear of the title of the almuten table and of each other when the
        // fonts are wider than the columns.
        FonteSymbolesHoraire(c, 7);
        const int cRec = ArrondiHoraire(1.05 * c.TextHeight("A"));
        FonteTexteHoraire(c, "Arial", 7);
        const QString titre = QStringLiteral("Almuten Figuris et des planètes. Dignités essentielles (") +
                              Jugement.titreTermes + QStringLiteral(")");
        xRec = std::max(mx + 14 * L, mx + L + c.TextWidth(titre) + L / 2);
        xLune = std::max(mx + (papier ? 18 : 19) * L, xRec + 8 * cRec + L / 2);
        // The receptions' box reaches past its widest row, the Moon's list beyond it.
        FonteTexteHoraire(c, "Courier New", papier ? 8 : 7);
        for (const TReceptionLue& r : Receptions)
            xLune = std::max(xLune, xRec + 3 * cRec + c.TextWidth(r.champ1 + QStringLiteral(" ") + r.champ2) + cRec + L / 2);
        FonteTexteHoraire(c, "Arial", 7);
        xTables = xLune;
        c.TextOut(xRec, M, QStringLiteral("Réceptions mutuelles"));
        c.TextOut(xLune, M, QStringLiteral("Aspects de la Lune dans le signe"));
        yRec = yLune = M;
    } else {
        const int Pp = ArrondiHoraire(1.3 * P), V = ArrondiHoraire(1.2 * Pp);
        FonteTexteHoraire(c, "Courier New", papier ? 8 : 9);
        xRec = W / 2 + V;
        yRec = yLune = mid + Pp / 3 + Pp;
        // On a narrow page the Moon's list moves left as far as keeps its heading and its widest
        // orb inside the frame, never onto the receptions.
        const QString titreRec = QStringLiteral("Réceptions mutuelles"), titreLune = QStringLiteral("Aspects de la Lune");
        int finRec = xRec + c.TextWidth(titreRec), largeurLune = c.TextWidth(titreLune);
        FonteTexteHoraire(c, "Courier New", 8);
        const int pasRec = ArrondiHoraire(1.05 * c.TextHeight("A"));
        for (const TReceptionLue& r : Receptions)
            finRec = std::max(finRec, xRec + 3 * pasRec + c.TextWidth(r.champ1 + QStringLiteral(" ") + r.champ2));
        FonteTexteHoraire(c, "Arial", 8);
        for (const auto& l : AspectsLune) largeurLune = std::max(largeurLune, 10 * c.TextWidth("A") + c.TextWidth(l.orbe));
        xLune = std::max(std::min(W / 2 + (papier ? 7 : 10) * V, W - 2 - V / 2 - largeurLune), finRec + V / 2);
        FonteTexteHoraire(c, "Courier New", papier ? 8 : 9);
        c.TextOut(xRec, yRec, titreRec);
        c.TextOut(xLune, yLune, titreLune);
    }
    {
        FonteSymbolesHoraire(c, 7);
        const int hS = c.TextHeight("A");
        FonteTexteHoraire(c, "Courier New", trad && !papier ? 7 : 8);
        const int hC = c.TextHeight("A");
        const int pas = trad ? ArrondiHoraire(1.05 * hS) : ArrondiHoraire(1.05 * hC);
        const int y0 = yRec + (trad ? hS : hC) / 2;
        int finRec = xRec - pas + 9 * pas;
        for (size_t n = 0; n < Receptions.size(); ++n) {
            const TReceptionLue& r = Receptions[n];
            const int y = y0 + static_cast<int>(n + 1) * pas;
            FonteSymbolesHoraire(c, 7);
            c.TextOut(xRec, y, CarHoraire(64 + r.p) + QStringLiteral(" ") + CarHoraire(64 + r.r));
            FonteTexteHoraire(c, "Courier New", trad && !papier ? 7 : 8);
            const QString champs = r.champ1 + QStringLiteral(" ") + r.champ2;
            c.TextOut(xRec + 3 * pas, y - (hC - hS) / 2, champs);
            finRec = std::max(finRec, xRec + 3 * pas + c.TextWidth(champs) + pas / 2);
        }
        if (trad) {
            c.Pen.Width = papier ? 2 : 1;
            c.Rectangle(xRec - pas, M + ArrondiHoraire(1.25 * pas), finRec,
                        M + ArrondiHoraire(1.25 * pas) + static_cast<int>(Receptions.size() + 1) * pas);
        }
    }
    {
        FonteSymbolesHoraire(c, 7);
        const int hS = c.TextHeight("A");
        int haut = yLune + ArrondiHoraire(0.5 * hS);
        FonteTexteHoraire(c, "Arial", trad ? 7 : 8);
        const int h = trad ? ArrondiHoraire(1.05 * c.TextHeight("A")) : ArrondiHoraire(1.35 * hS);
        const int xl = trad ? xLune + h / 2 : xLune;
        FonteTexteHoraire(c, "Arial", 8);
        const int xo = xl + (trad ? 8 : 10) * c.TextWidth("A");
        // The box reaches past the widest orb.
        int finOrbes = 0;
        for (const auto& l : AspectsLune) finOrbes = std::max(finOrbes, xo + c.TextWidth(l.orbe) + h / 2);
        // ... and below its last row.
        const int basOrbes = haut + static_cast<int>(AspectsLune.size()) * h + c.TextHeight("A") + 1;
        for (size_t n = 0; n < AspectsLune.size(); ++n) {
            const int y = haut + static_cast<int>(n + 1) * h;
            FonteSymbolesHoraire(c, 7);
            c.TextOut(xl, y, AspectsLune[n].libelle);
            FonteTexteHoraire(c, "Arial", 8);
            c.TextOut(xo, y, AspectsLune[n].orbe);
        }
        if (trad && !AspectsLune.empty()) {
            c.Pen.Width = papier ? 2 : 1;
            c.Rectangle(xLune, haut + ArrondiHoraire(2.0 * h / 3), std::max(xLune + ArrondiHoraire(9.0 * h), finOrbes),
                        std::max(haut + static_cast<int>(AspectsLune.size() + 1) * h, basOrbes));
        }
    }
}

// The traditional page's sorted aspects and nearest eclipses.
void TFormHoraire::DessinerAspectsTriesEtEclipses(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int L = g.L, Hr = g.Hr, xTables = g.xTables;
    const int M = g.mid;
    // The traditional page's sorted aspects and eclipses.
    if (trad) {
        const int x0 = xTables;
        // A column as wide as what it holds: the orbs, the headings over two columns, the
        // eclipses' dates over four and their longitudes in the last.
        int b = ArrondiHoraire(1.1 * L);
        {
            FonteTexteHoraire(c, "Arial", 7);
            int orbe = c.TextWidth(QStringLiteral("12°34'"));
            for (const TLigneAspectHoraire& l : AspectsTries) orbe = std::max(orbe, c.TextWidth(l.orbe));
            const int deux = std::max(c.TextWidth(QStringLiteral("Séparant")), c.TextWidth(QStringLiteral("Applicant")));
            int date = 0;
            for (int n = 0; n < GridEclipses->RowCount(); ++n) date = std::max(date, c.TextWidth(GridEclipses->Cells(1, n)));
            FonteSymbolesHoraire(c, 6);
            const int wA = c.TextWidth("A");
            int lon = 0;
            for (int n = 0; n < GridEclipses->RowCount(); ++n) lon = std::max(lon, c.TextWidth(GridEclipses->Cells(2, n)));
            b = std::max({b, orbe + 4, (deux + 5) / 2, (c.TextWidth("ABCD") + 5) / 2, (date + wA + 6) / 4, lon - wA + 3});
        }
        {
            FonteSymbolesHoraire(c, 7);
            int y0 = M + 8 * Hr;
            const int r = ArrondiHoraire(1.3 * c.TextHeight("a"));
            FonteTexteHoraire(c, "Arial", 7);
            c.TextOut(x0, y0, QStringLiteral("Aspects triés"));
            y0 += r;
            c.Pen.Width = papier ? 3 : 1;
            c.Rectangle(x0, y0, x0 + 6 * b, y0 + Hr);
            c.Pen.Width = papier ? 2 : 1;
            for (int k : {2, 3, 5}) Ligne(c, x0 + k * b, y0, x0 + k * b, y0 + Hr);
            const int ya = y0 + (Hr - c.TextHeight("a")) / 2;
            auto centre = [&](int g, int d, const QString& t) { c.TextOut(x0 + g * b + ((d - g) * b - c.TextWidth(t)) / 2, ya, t); };
            centre(0, 2, QStringLiteral("Séparant"));
            centre(2, 3, QStringLiteral("Orbe"));
            centre(3, 5, QStringLiteral("Applicant"));
            centre(5, 6, QStringLiteral("Orbe"));
            const int h = ArrondiHoraire(1.1 * c.TextHeight("2"));
            FonteSymbolesHoraire(c, 6);
            const int hS6 = c.TextHeight("A"), lABCD = c.TextWidth("ABCD");
            int nS = 0, nA = 0;
            for (const TLigneAspectHoraire& l : AspectsTries) {
                const bool applique = l.cle >= 20;
                int& n = applique ? nA : nS;
                const int col = applique ? x0 + 3 * b : x0;
                const int y = y0 + (n + 2) * h;
                FonteTexteHoraire(c, "Arial", 7);
                const int h2 = c.TextHeight("2");
                c.TextOut(col + 2 * b + (b - c.TextWidth(l.orbe)) / 2, y, l.orbe);
                FonteSymbolesHoraire(c, 6);
                c.TextOut(col + (2 * b - lABCD) / 2, y - (hS6 - h2) / 2, l.libelle);
                ++n;
            }
            const int k = std::max(nS, nA) + 2;
            c.Pen.Width = papier ? 2 : 1;
            c.Rectangle(x0, y0 + Hr - c.Pen.Width, x0 + 6 * b, y0 + k * h);
            for (int s : {2, 3, 5}) Ligne(c, x0 + s * b, y0 + Hr, x0 + s * b, y0 + k * h);
        }
        {
            FonteSymbolesHoraire(c, 7);
            int y0 = M + 18 * Hr;
            const int r = ArrondiHoraire(1.4 * c.TextHeight("a"));
            FonteTexteHoraire(c, "Arial", 7);
            c.TextOut(x0, y0, QStringLiteral("Eclipses proches (heure locale)"));
            y0 += r;
            c.Pen.Width = papier ? 3 : 1;
            c.Rectangle(x0, y0, x0 + 6 * b, y0 + 4 * Hr);
            FonteSymbolesHoraire(c, 6);
            const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
            FonteTexteHoraire(c, "Arial", 7);
            const int dy = std::abs(hA - c.TextHeight("A")) / 2;
            for (int n = 0; n < GridEclipses->RowCount(); ++n) {
                const int y = y0 + (n + 1) * r - hA;
                FonteSymbolesHoraire(c, 6);
                c.TextOut(x0 + wA, y, GridEclipses->Cells(0, n));
                FonteTexteHoraire(c, "Arial", 7);
                c.TextOut(x0 + b, y - dy, GridEclipses->Cells(1, n));
                FonteSymbolesHoraire(c, 6);
                c.TextOut(x0 + 5 * b - wA, y, GridEclipses->Cells(2, n));
            }
        }
    }
}

// The eighteen strengths.
void TFormHoraire::DessinerForcesHoraires(TCanvas& c, TPageHoraire& g)
{
    const bool papier = g.papier, trad = g.trad;
    const int W = g.W, H = g.H, mx = g.mx, mid = g.mid, h0 = g.h0, P = g.P, L = g.L, Hr = g.Hr, u = g.u, xTables = g.xTables;
    auto couleurPoint = [&](int p) { return g.CouleurPoint(p); };
    const int M = g.mid;
    // The eighteen strengths.
    {
        int a, b, gx, top;
        if (trad) {
            a = Hr;
            gx = mx + L;
            // The grid ends left of the eclipses' table, which stands beside its lower rows: our
            // fonts make the column of tables start a little to the left of where 19 L would be.
            b = std::min(L, (xTables - L / 2 - gx) / 18);
            top = papier ? M + 7 * u : M + ArrondiHoraire(4.5 * Hr);
            FonteTexteHoraire(c, "Arial", 7);
        } else {
            const int Pp = ArrondiHoraire(1.3 * P), V = ArrondiHoraire(1.2 * Pp);
            a = Pp;
            b = V;
            // On paper the grid's nineteen rows end above the footer.
            if (papier && a > (H - 3 * h0 - mid) / 19) {
                a = std::max(1, (H - 3 * h0 - mid) / 19);
                b = ArrondiHoraire(1.2 * a);
            }
            gx = W / 2 - 9 * b;
            top = papier ? mid - 2 * a : mid;
            FonteTexteHoraire(c, "Courier New", 8);
        }
        // The traditional grid's heading stands a row below the almutens of the houses, and
        // inside the page when the printer's fonts are taller than the table's cells.
        const int yTete = trad ? (papier ? M + 17 * Hr : std::max(top + ArrondiHoraire(11.0 * a), M + 17 * Hr)) : top + 12 * a;
        int pasLigne = trad ? ArrondiHoraire(0.9 * a) : a;
        // On paper the rows close up to end above the footer.
        if (trad && papier) pasLigne = std::max(1, std::min(pasLigne, (H - 3 * h0 - yTete) / 9));
        const int yLib = yTete + pasLigne, yGrille = yTete + 2 * pasLigne;
        const QString ess = QStringLiteral("ESSENTIELLES"), acc = QStringLiteral("ACCIDENTELLES");
        c.TextOut(gx + (9 * b - c.TextWidth(ess)) / 2, yTete, ess);
        c.TextOut(gx + 9 * b + (9 * b - c.TextWidth(acc)) / 2, yTete, acc);
        for (int k = 1; k <= 18; ++k) {
            // A heading wider than its narrow column takes a smaller size rather than its
            // neighbour's place.
            const QString t = QString::fromUtf8(LibellesForces[k]);
            const int taille = c.Font.Size;
            while (c.Font.Size > 3 && c.TextWidth(t) > b - 2) --c.Font.Size;
            c.TextOut(gx + (k - 1) * b + (b - c.TextWidth(t)) / 2, yLib, t);
            c.Font.Size = taille;
        }
        c.Pen.Color = clBlack;
        c.Pen.Width = trad && papier ? 2 : 1;
        for (int i = 0; i <= 7; ++i) Ligne(c, gx, yGrille + i * pasLigne, gx + 18 * b, yGrille + i * pasLigne);
        for (int k = 0; k <= 18; ++k) Ligne(c, gx + k * b, k == 9 ? yTete : yGrille, gx + k * b, yGrille + 7 * pasLigne);
        const QString nomFonte = c.Font.Name;
        const int taille = c.Font.Size;
        for (int p = 1; p <= 7; ++p) {
            const int y = yGrille + (p - 1) * pasLigne;
            FonteSymbolesHoraire(c, trad ? 8 : 9, couleurPoint(p));
            c.TextOut(gx - b + (b - c.TextWidth(CarHoraire(64 + p))) / 2, y + (pasLigne - c.TextHeight("A")) / 2, CarHoraire(64 + p));
            c.Font.Name = nomFonte;
            c.Font.Size = taille;
            c.Font.Color = clBlack;
            for (int k = 1; k <= 18; ++k) {
                const int v = Jugement.forces[p][k];
                if (v == 0 && !(trad && k == 18)) continue;
                const QString t = QString::number(v);
                c.TextOut(gx + (k - 1) * b + (b - c.TextWidth(t)) / 2, y + (pasLigne - c.TextHeight("0")) / 2, t);
            }
        }
    }
}

void TFormHoraire::DessinerPage(TCanvas& c, int largeur, int hauteur, bool papier)
{
    TPageHoraire g = MesurerPageHoraire(c, largeur, hauteur, papier);
    DessinerCadreEtEnTete(c, g);
    DessinerRoueHoraire(c, g);
    EcrireGlyphesHoraires(c, g);
    DessinerAspectsHoraires(c, g);
    DessinerLignesNoeudSud(c, g);
    EcrireNumerosMaisonsHoraires(c, g);
    DessinerRegle30Horaire(c, g);
    DessinerDignitesHoraires(c, g);
    DessinerJourEtEtoiles(c, g);
    DessinerReceptionsEtLune(c, g);
    DessinerAspectsTriesEtEclipses(c, g);
    DessinerForcesHoraires(c, g);
}
