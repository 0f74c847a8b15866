#include "techniques/traditional/Volguine.h"
#include "drawing/EnTetePage.h"
#include "platform/Bureau.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormNativite);


namespace {


const char* const LibellesStructuresGenerales[8] = {
    "", "Signes Printemps, Eté", "Signes Automne, Hiver", "Signes Positifs", "Signes Négatifs",
    "Signes Cardinaux", "Signes Fixes", "Signes Doubles"};
const char* const LibellesStructuresIndividuelles[8] = {
    "", "Maisons Diurnes", "Maisons Nocturnes", "Maisons Orientales", "Maisons Occidentales",
    "Maisons Angulaires", "Maisons Succédentes", "Maisons Cadentes"};
const char* const LibellesBilan[8] = {"", "Extraversion", "Introversion", "Action", "Réflexion",
                                      "Volonté", "Sentiment", "Raison"};
const char* const LibellesElements[5] = {"", "FEU", "TERRE", "AIR", "EAU"};
const char* const LibellesModes[4] = {"", "CARD", "FIXE", "MUT"};
// Fire red, earth grey, air lime, water blue ($BBGGRR).
constexpr TColor CouleursElements[5] = {0, 0x0000FF, 0x808080, 0x00FF00, 0xFF0000};

void Consolas(TCanvas& c, int taille, TFontStyles style = 0)
{
    PolicePage(c, QStringLiteral("Consolas"), taille, 0, style);
}

// The letters of the points listed (0 = not in the list), spaced by the width of "A " in the
// text's font, in the symbol font of size `taille`.
void EcrireLettres(TCanvas& c, int x, int y, const std::array<uint8_t, 13>& liste, int dernier, int taille)
{
    const int pas = c.TextWidth("A ");
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille);
    for (int p = 1; p <= dernier; ++p)
        if (liste[p] != 0) {
            c.TextOut(x, y, QString(QChar(64 + liste[p])));
            x += pas;
        }
}

}  // namespace

TFormNativite::TFormNativite(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* barre = new QMenuBar(this);
    racine->setMenuBar(barre);
    Imprimer1 = barre->addAction("Imprimer");
    QMenu* valorisation = barre->addMenu(QString::fromUtf8("Valorisation de Pluton selon ....."));
    ValorModerne = valorisation->addAction("\"Moderne\"");
    ValorVolguine = valorisation->addAction("A. Volguine");
    ValorJauniaux = valorisation->addAction("G. Jauniaux");
    for (QAction* a : {ValorModerne, ValorVolguine, ValorJauniaux}) a->setCheckable(true);
    Quitter1 = barre->addAction("Fermer");
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(ValorModerne, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirPluton(TValorisationPluton::Moderne); }); });
    connect(ValorVolguine, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirPluton(TValorisationPluton::Volguine); }); });
    connect(ValorJauniaux, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirPluton(TValorisationPluton::Jauniaux); }); });
    connect(Quitter1, &QAction::triggered, this, &QWidget::close);

    Defilement = new QScrollArea(this);
    Defilement->setFrameShape(QFrame::NoFrame);
    Image1 = new TImage;
    Defilement->setWidget(Image1);
    racine->addWidget(Defilement);
    // The page is laid out on the width of a window as wide as the screen; the window then keeps
    // the drawing's width and a tenth, and the picture is what its view shows, whole, unscrolled.
    OccuperBureau(this);
    racine->activate();
    LargeurPage = Defilement->maximumViewportSize().width();
    resize(static_cast<int>(Round(1.1 * Round(0.65 * LargeurPage))), height());
    racine->activate();
    const QSize vue = Defilement->maximumViewportSize();
    Image1->SetSize(vue.width(), vue.height());

    // Every window starts from Volguine's values, under the note of his method.
    ValorVolguine->setChecked(true);
    Note = QString::fromUtf8("  (Pluton valorisé selon la méthode de A. Volguine)");
    Recalculer();
    show();
}

TFormNativite::~TFormNativite()
{
}

void TFormNativite::ChoisirPluton(TValorisationPluton pluton)
{
    Pluton = pluton;
    ValorModerne->setChecked(pluton == TValorisationPluton::Moderne);
    ValorVolguine->setChecked(pluton == TValorisationPluton::Volguine);
    ValorJauniaux->setChecked(pluton == TValorisationPluton::Jauniaux);
    Note = NoteMethodePluton(pluton);
    Recalculer();
}

void TFormNativite::Recalculer()
{
    // The note keeps its leading blanks where it is printed; the title joins it with one.
    setWindowTitle(QString::fromStdString(TitreTheme) + QLatin1Char(' ') + Note.trimmed());
    Resultats = CalculerNativite(EntreeNativiteCourante(Pluton));
    // The distances from the Ascendant stay in column 4 for whoever reads the chart next.
    for (int p = 1; p <= 10; ++p) Positions[p][4] = Resultats.Distances[p] * DegVersRad;
    Image1->Picture().fill(Qt::white);
    Afficher(Image1->Canvas(), LargeurPage, Image1->height());
    Image1->update();
}

void TFormNativite::Afficher(TCanvas& c, int largeurPage, int hauteurPage)
{
    const bool papier = ImpressionNativite;
    c.Brush.Style = bsClear;
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // The page is 63 lines of its text font (Consolas 10) high: where fewer stand in the page's
    // height, the lines share that height and every font is made smaller alike, the text's the
    // largest no higher than a line, so that the whole page stands in the window.
    Consolas(c, 10);
    const int th = std::min(c.TextHeight("A"), hauteurPage / 63);
    int taille10 = 10;
    for (; taille10 > 5; --taille10) {
        Consolas(c, taille10);
        if (c.TextHeight("A") <= th) break;
    }
    auto taille = [taille10](int n) { return std::max(4, static_cast<int>(Round(n * taille10 / 10.0))); };
    auto texte = [&](int n = 10, TFontStyles style = 0) { Consolas(c, taille(n), style); };
    texte();
    const int k = papier ? 20 : 5;
    auto w = [&c](const char* t) { return c.TextWidth(t); };
    const int marge = w("ascc");
    const int wA = w("A"), wAsc = w("ASC ");
    const int largeurDessin = static_cast<int>(Round((papier ? 0.9 : 0.65) * largeurPage / 43.0) * 43);
    const int colonneDroite = papier ? largeurPage / 2 : static_cast<int>(largeurPage / 2.2);
    auto y = [th](double ligne) { return static_cast<int>(Round(ligne * th)); };

    EcrireEnTetePage(c, EnTeteDuTheme(), marge, y(1), th,
                     {.nom = QStringLiteral("Consolas"), .titre = taille(10), .lignes = taille(10), .titreGras = false});
    const QString titre = QStringLiteral("MAITRE DE NATIVITE") + Note;
    // Centred over the table; a title wider than it starts at the margin.
    c.TextOut(std::max(marge, ((papier ? largeurPage : largeurDessin) - c.TextWidth(titre)) / 2), y(5.5), titre);

    // A bar of k pixels a point on the row's line; a negative total draws none. Returns its end.
    auto Barre = [&](int x, int haut, int total, TColor couleur, int echelle) {
        const int t = std::max(total, 0);
        if (t > 0) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = couleur;
            c.FillRect(Rect(x, haut + th / 5, x + t * echelle, haut + th / 5 + 4 * (th / 5)));
            c.Brush.Style = bsClear;
        }
        return x + t * echelle;
    };

    // The planets, strongest first, with their eight values and a bar for the total.
    const int xTete = w("Nept  ") + wAsc;
    c.TextOut(xTete, y(7), "Vas Vsg Dem Vms Afm Sex Vit Tot");
    const int xLettre = w("asccccc"), xValeurs = w("Nept "), xBarre = w("Neptune ") + 9 * wAsc;
    for (int r = 1; r <= 10; ++r) {
        const TLigneNativite& l = Resultats.ForcesNativite[r];
        const int haut = y(7 + r);
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille(9));
        c.TextOut(xLettre, haut, QString(QChar(64 + l.Planete)));
        texte();
        for (int col = 0; col < 8; ++col)
            c.TextOut(xValeurs + (col + 1) * wAsc, haut, QString::asprintf("%3d", l.Valeurs[col]));
        Barre(xBarre, haut, l.Valeurs[Tot], CouleursElements[(l.Signe - 1) % 4 + 1], k);
    }

    // Totals by element.
    c.TextOut(marge, y(19), QString::fromUtf8("Total des forces élémentaires :"));
    const int xTotaux = marge + w("Terre  ");
    // The longest bar and its figure end before the quadrants' cross in the right-hand column:
    // a strong element shortens every bar alike.
    int plusFort = 1;
    for (int e = 1; e <= 4; ++e) plusFort = std::max(plusFort, Resultats.TotauxElements[e]);
    const int kTotaux = std::clamp((colonneDroite - xTotaux - 2 * wA - w("0000")) / plusFort, 1, k);
    for (int e = 1; e <= 4; ++e) {
        const int haut = y(19 + e);
        c.TextOut(marge, haut, LibellesElements[e]);
        const int fin = Barre(xTotaux, haut, Resultats.TotauxElements[e], CouleursElements[e], kTotaux);
        c.TextOut(fin + wA, haut, QString::number(Resultats.TotauxElements[e]));
    }

    // Points by sign family, then planets by house family.
    const int xListe = w("TERRE  ");
    c.TextOut(marge, y(25), QString::fromUtf8("Planètes en signes :"));
    for (int e = 1; e <= 4; ++e) {
        texte();
        c.TextOut(marge, y(25 + e), LibellesElements[e]);
        EcrireLettres(c, marge + xListe, y(25 + e), Resultats.ListesElements[e], 12, taille(9));
    }
    for (int m = 1; m <= 3; ++m) {
        texte();
        c.TextOut(colonneDroite, y(25 + m), LibellesModes[m]);
        EcrireLettres(c, colonneDroite + xListe, y(25 + m), Resultats.ListesModes[m], 12, taille(9));
    }
    texte();
    c.TextOut(marge, y(32), QString::fromUtf8("Planètes en maisons :"));
    for (int m = 1; m <= 3; ++m) {
        texte();
        c.TextOut(colonneDroite, y(32 + m), LibellesModes[m]);
        EcrireLettres(c, colonneDroite + xListe, y(32 + m), Resultats.ListesMaisons[m], 10, taille(9));
    }
    for (int e = 1; e <= 4; ++e) {
        // Houses 1, 5, 9 with fire, 2, 6, 10 with earth, and so on.
        std::array<uint8_t, 13> liste{};
        for (int p = 1; p <= 10; ++p)
            if ((Resultats.MaisonsPlanetes[p] - 1) % 4 + 1 == e) liste[p] = static_cast<uint8_t>(p);
        texte();
        c.TextOut(marge, y(32 + e), LibellesElements[e]);
        EcrireLettres(c, marge + xListe, y(32 + e), liste, 10, taille(9));
    }

    // Quadrants: a cross with the counts of houses 10-12 and 7-9 above, 1-3 and 4-6 below.
    texte();
    const int xQuadrants = colonneDroite + (papier ? 4 : 1) * w("AxxAxx");
    const int pas = w("AxxAxx");
    c.Pen.Width = papier ? 3 : 1;
    Ligne(c, xQuadrants, y(22), xQuadrants + 2 * pas, y(22));
    Ligne(c, xQuadrants + pas, y(20), xQuadrants + pas, y(24));
    c.Pen.Width = 1;
    const int xg = xQuadrants + pas / 2 - wA / 2, xd = xQuadrants + 3 * pas / 2 - wA / 2;
    c.TextOut(xg, y(20.5), QString::number(Resultats.Quadrants[4]));
    c.TextOut(xd, y(20.5), QString::number(Resultats.Quadrants[3]));
    c.TextOut(xg, y(22.5), QString::number(Resultats.Quadrants[1]));
    c.TextOut(xd, y(22.5), QString::number(Resultats.Quadrants[2]));

    // Temperament: the element and quality counts of the chart.
    texte(11, fsBold);
    c.TextOut(colonneDroite, y(9), QString::fromUtf8("Tempérament(*)"));
    texte();
    const int cellule = static_cast<int>(Round(2.8 * wA));
    DessinerTableauElements(c, colonneDroite + 2 * wA, y(13), cellule, taille(8), 0, CompterElementsQualites());

    // The frame around the body of the page.
    c.Brush.Style = bsClear;
    c.Pen.Color = 0;
    c.Pen.Width = papier ? 3 : 1;
    c.Rectangle(marge / 2, y(7) - th / 2, marge / 2 + largeurDessin, y(60));
    c.Pen.Width = 1;

    // Structures: sums of the totals by sign and house families, and their balance.
    const int xGauche = 7 * wA;
    texte(11, fsBold);
    c.TextOut(xGauche, y(39), QString::fromUtf8("Structures générales"));
    c.TextOut(colonneDroite, y(39), QString::fromUtf8("Structures individuelles"));
    c.TextOut(xGauche, y(49), QString::fromUtf8("Bilan Structures"));
    texte();
    for (int i = 1; i <= 7; ++i) {
        c.TextOut(xGauche, y(40 + i), QString::fromUtf8(LibellesStructuresGenerales[i]));
        c.TextOut(xGauche + 30 * wA, y(40 + i), QString::number(Resultats.StructuresGenerales[i]));
        c.TextOut(colonneDroite, y(40 + i), QString::fromUtf8(LibellesStructuresIndividuelles[i]));
        c.TextOut(colonneDroite + 25 * wA, y(40 + i), QString::number(Resultats.StructuresIndividuelles[i]));
        c.TextOut(xGauche, y(50 + i), QString::fromUtf8(LibellesBilan[i]));
        c.TextOut(xGauche + 30 * wA, y(50 + i), QString::number(Resultats.BilanStructures[i]));
    }

    texte(9);
    c.TextOut(marge, y(61), QString::fromUtf8("* Calcul simplifié basé sur les quatre tempéraments : Bilieux "
                                              "(Feu), Nerveux (Terre),"));
    c.TextOut(marge, y(62), QString::fromUtf8("Sanguin (Air) et Lymphatique (Eau)  et les trois modes (Cardinal, "
                                              "Fixe, Double)"));
}

void TFormNativite::Imprimer1Click()
{
    struct Drapeau {
        bool& b;
        ~Drapeau() { b = false; }
    } garde{ImpressionNativite};
    ImpressionNativite = true;
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        ReinitialiserCrayonImprimante();
        Afficher(p.Canvas(), p.PageWidth(), p.PageHeight());
    });
}

void TFormNativite::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Volguine.htm")) return;
    QWidget::keyPressEvent(e);
}
