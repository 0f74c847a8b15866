#include "techniques/traditional/Almuten.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <stdexcept>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/GardeTheme.h"
#include "core/Varglob.h"
#include "core/OutilsThemeCalcul.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/traditional/Medieval.h"
#include "techniques/traditional/OptionsMedieval.h"

VESPRA_FENETRE(TFormAlmuten);


namespace {

constexpr TColor FondPageAlmuten = 0xF0FFFF;
const char* const ChiffresDignites[5] = {"5", "4", "3", "2", "1"};

QString LettreAlmuten(int planete) { return QString(QChar(64 + planete)); }

}  // namespace

TFormAlmuten::TFormAlmuten(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Almuten");

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    const TMenuTraditionnel menu =
        CreerMenuTraditionnel(*this, *racine, QString::fromUtf8("Détail Almudebit"));
    Fermer1 = menu.fermer;
    Imprimer1 = menu.imprimer;
    Calculer1 = menu.calculer;
    Options1 = menu.options;
    DetailAlmudebit1 = menu.propre;
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Calculer1, &QAction::triggered, this, [this] { ProtegerAction([&] { Calculer(); }); });
    connect(DetailAlmudebit1, &QAction::triggered, this, [this] { ProtegerAction([&] { DetailAlmudebit1Click(); }); });

    // The window covers the desktop; the page is what its view shows, whole, unscrolled.
    Defilement = new QScrollArea(this);
    Defilement->setFrameShape(QFrame::NoFrame);
    racine->addWidget(Defilement);
    Image1 = new TImage;
    Defilement->setWidget(Image1);
    OccuperBureau(this);
    racine->activate();
    const QSize vue = Defilement->maximumViewportSize();
    Image1->SetSize(vue.width(), vue.height());

    NewGrid = new TKStringGrid(Image1);
    const char* titres[10] = {"Réf", "Plan", "Long", "A", "B", "C", "D", "E", "F", "G"};
    for (const char* t : titres) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(t));
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    for (int col = 1; col < 10; ++col) {
        PoliceColonneGrille(NewGrid, col, symboles, 10);
        // The planets' letters head their columns as glyphs; "Plan" and "Long" stay words.
        if (col >= 3) {
            TFont entete = NewGrid->Columns()[col]->HeaderFont();
            entete.Name = symboles;
            NewGrid->Columns()[col]->SetHeaderFont(entete);
        }
        NewGrid->Columns()[col]->SetWidth(col == 2 ? 80 : 48);
    }
    NewGrid->Columns()[0]->SetWidth(80);
    NewGrid->SetFixedCols(1);
    // Its 30 rows, or as many as the page's height shows, the others reached by its own bar.
    NewGrid->setGeometry(0, 0, 2 * 80 + 8 * 48 + 4, std::min(33 * (NewGrid->DefaultRowHeight() + 1), Image1->height()));
    NewGrid->hide();

    // The panel's "Ok" has rewritten the options file and reloaded the settings.
    Options = new PanelOptions(this);
    Options->Recalcul = [this] { Calculer(); };
    Options->LireFichier();
    connect(Options1, &QAction::triggered, this, [this] { ProtegerAction([&] { Options->Montrer(); }); });

    Theme = CapturerThemeMedieval();
    Calculer();
    show();
}

TFormAlmuten::~TFormAlmuten()
{
}

void TFormAlmuten::Calculer()
{
    // Computed before the window names its terms: a computation that fails leaves it as it was.
    TPageAlmuten page = CalculerAlmuten(Theme, Options->Options);
    setWindowTitle(QString::fromStdString(Theme.TitreTheme) + " - Almuten");
    NomTermes = TermesEgyptiens ? "Egyptiens" : "Ptolémée";
    Page = std::move(page);
    ProtegerAction([this] {
        Afficher(Image1->Canvas(), false, Image1->width(), Image1->height());
        Imprimer1->setEnabled(true);
    });
    Image1->update();
}

void TFormAlmuten::Afficher(TCanvas& c, bool papier, int largeur, int hauteur)
{
    const int W = Arrondi(largeur * (papier ? 0.5911 : 0.5714));
    int v = Arrondi(Arrondi(largeur * 0.9) * (papier ? 0.85 : 0.7) / 43);
    int u = Arrondi(Arrondi(W * 155.0 / 120) / 43.0);
    const int taille = papier ? 6 : 8;
    const QString arial = QStringLiteral("Arial"), symboles = QString::fromStdString(NomPoliceSymboles);
    const TColor rouge = !papier || ImpressionCouleur ? TColor(0x0000FF) : TColor(0);
    PolicePage(c, QStringLiteral("Courier New"), 10);
    const int lignePage = c.TextHeight("A");
    const int y0 = 6 * lignePage;
    // The table's 33 rows end half a line above the page's foot: on a page too low for the rows
    // its width gives, rows and columns are made smaller alike.
    if (const int place = (hauteur - y0 - lignePage / 2) / 33; place < v) {
        u = std::max(1, Arrondi(u * static_cast<double>(place) / v));
        v = std::max(1, place);
    }
    const int x0 = (largeur - 43 * u) / 2;

    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = FondPageAlmuten;
        c.FillRect(c.ClipRect());
    }
    c.Brush.Style = bsClear;

    // A text centred over `n` columns from column `col` of row `rang`.
    auto centrer = [&](int col, int n, int rang, const QString& texte) {
        c.TextOut(x0 + col * u + (n * u - c.TextWidth(texte)) / 2, y0 + rang * v + (v - c.TextHeight(texte)) / 2,
                  texte);
    };
    auto centrerTexte = [&](int col, int n, int rang, const std::string& texte) {
        centrer(col, n, rang, QString::fromStdString(texte));
    };

    // The head: title and moment, then the place and the houses.
    PolicePage(c, symboles, taille);
    const int h = c.TextHeight("A");
    PolicePage(c, arial, 10, 0, fsBold);
    const int t = c.TextHeight("A");
    const QString titre = QString::fromStdString(Theme.TitreTheme + "  " + Theme.LigneDateHeure);
    const QString lieu = QString::fromStdString(
        Theme.Fiche.Ville + " : " + Theme.CoordonneesTexte + "  Domification : " +
        NomSystemeMaisonsUtilise(Theme.SystemeMaisons, Theme.SystemeMaisonsRefuse));
    const int haut = 3 * Arrondi(1.1 * h) - Arrondi(1.2 * t);
    c.TextOut((largeur - c.TextWidth(titre)) / 2, haut, titre);
    c.TextOut((largeur - c.TextWidth(lieu)) / 2, haut + Arrondi(1.2 * t), lieu);

    PolicePage(c, arial, 8);
    std::string reglages = "Termes : " + NomTermes;
    if (Options->Options.DecalageMaisons) reglages += ". Décalage en maisons (8°,5°,3°)";
    reglages += std::string(". Triplicités : ") + NomTriplicites(Options->Options);
    c.TextOut(x0, y0 - Arrondi(1.2 * c.TextHeight("A")), QString::fromStdString(reglages));

    // The frame and its rules.
    c.Pen.Color = 0;
    c.Pen.Style = psSolid;
    c.Pen.Width = papier ? 3 : 1;
    auto regle = [&](int col1, int rang1, int col2, int rang2) {
        Ligne(c, x0 + col1 * u, y0 + rang1 * v, x0 + col2 * u, y0 + rang2 * v);
    };
    c.Rectangle(x0, y0, x0 + 43 * u, y0 + 33 * v);
    for (int col : {4, 9, 14, 19, 24, 29, 34, 39}) regle(col, 0, col, 33);
    regle(41, 0, 41, 10);
    regle(26, 10, 26, 20);
    for (int rang : {2, 10, 12, 20}) regle(0, rang, 43, rang);
    regle(4, 3, 43, 3);
    regle(29, 13, 39, 13);
    regle(0, 21, 39, 21);
    c.Pen.Width = 1;

    PolicePage(c, arial, taille);
    for (int bloc = 0; bloc < 7; ++bloc)
        for (int k = 0; k < 5; ++k) centrer(5 * bloc + 4 + k, 1, bloc < 5 ? 2 : 12, ChiffresDignites[k]);
    centrer(0, 4, 1, "FIGURIS");
    centrer(0, 4, 11, "PLANETE");

    std::vector<std::string> noms;
    std::string erreur;
    if (!LireNomsMedievaux(noms, &erreur)) throw std::runtime_error(erreur);
    for (int k = 0; k < 7; ++k) centrerTexte(5 * k + 4, 5, 0, noms[k]);
    centrerTexte(39, 2, 0, noms[7]);
    centrerTexte(41, 2, 0, noms[8]);
    centrerTexte(0, 4, 20, noms[9]);
    for (int k = 0; k < 5; ++k) centrerTexte(5 * k + 4, 5, 20, noms[10 + k]);
    for (int k = 0; k < 4; ++k) centrerTexte(5 * k + 4, 5, 10, noms[10 + k]);
    centrerTexte(29, 5, 20, noms[15]);
    for (int maison = 1; maison <= 12; ++maison) centrerTexte(0, 4, 20 + maison, noms[16 + maison]);
    centrer(34, 5, 10, "MC");
    centrerTexte(29, 5, 10, Theme.TypeLunaisonPrenatale);
    centrer(24, 1, 10, QString::fromUtf8("Déc"));
    centrer(24, 1, 11, " (1)");
    centrer(26, 3, 11, "Almut");

    // The two titles written upwards, pointing at the total columns of rows 13 to 19.
    // Their arrows stop under the rule of row 20, short of the totals: on a screen, whose rows are
    // lower for the titles' letters than a page's, they reached into the last one.
    PolicePage(c, arial, taille, 0, fsBold);
    const int a = c.TextWidth("a");
    const QString sept = QStringLiteral("Almuten des Significateurs  ===>"), almudebit = QStringLiteral("Almudebit  ===>");
    const int sousTotaux = y0 + 20 * v + a, basCadre = y0 + 33 * v - a;
    const int bas = std::min(basCadre, std::max(y0 + (papier ? 32 : 30) * v - a, sousTotaux + c.TextWidth(sept)));
    const int basAlmudebit = std::min(basCadre, std::max(bas - 14 * c.TextWidth("="), sousTotaux + c.TextWidth(almudebit)));
    c.Font.Orientation = 900;
    c.TextOut(x0 + 40 * u - a, bas, sept);
    c.TextOut(x0 + 42 * u - a, basAlmudebit, almudebit);
    c.Font.Orientation = 0;

    // Significators and planets.
    PolicePage(c, arial, taille);
    const TCalculMedieval& scores = Page.Scores;
    for (int i = 0; i < 7; ++i)
        centrerTexte(5 * i + 4, 5, i < 5 ? 1 : 11, FormaterLongitudeAbrege(scores.Significateurs[i + 1]));
    PolicePage(c, symboles, 7);
    for (int p = 1; p <= 7; ++p) {
        centrer(0, 4, p + 2, LettreAlmuten(p));
        centrer(0, 4, p + 12, LettreAlmuten(p));
    }
    PolicePage(c, arial, taille);
    for (int i = 0; i < 7; ++i)
        for (int p = 1; p <= 7; ++p)
            for (int k = 0; k < 5; ++k)
                if (scores.Dignites[i + 1][p][k] != 0) centrer(5 * i + 4 + k, 1, i < 5 ? p + 2 : p + 12, ChiffresDignites[k]);

    // The two last columns' numbers are centred under their headings and the arrows pointing at
    // them, over the heading's two columns: the last column alone is narrower than a total of
    // three digits, which ran into the frame's side.
    CalculeAlmudebit();
    PolicePage(c, arial, taille, rouge);
    for (int p = 1; p <= 7; ++p) {
        centrer(39, 2, p + 12, QString::number(scores.TotalSept[p]));
        centrer(41, 2, p + 12, QString::number(Page.TotauxAlmudebit[p]));
    }
    PolicePage(c, arial, taille);
    for (int p = 1; p <= 7; ++p)
        if (scores.PointsMaison[p] > 0) centrer(30, 1, p + 2, QString::number(scores.PointsMaison[p]));
    if (Theme.MaitreDuJour >= 1 && Theme.MaitreDuJour <= 7) centrer(35, 1, Theme.MaitreDuJour + 2, "7");
    if (Theme.MaitreDeLHeure >= 1 && Theme.MaitreDeLHeure <= 7) centrer(39, 2, Theme.MaitreDeLHeure + 2, "6");
    PolicePage(c, arial, taille, rouge);
    for (int p = 1; p <= 7; ++p) centrer(41, 2, p + 2, QString::number(scores.TotalFigure[p]));

    // The rulers of each planet's degree and of each cusp, then their almutens in red.
    auto regents = [&](int rang, const TRegentsMedievaux& r, const std::vector<uint8_t>& almutens, int colFace,
                       int colAlmutens) {
        PolicePage(c, symboles, taille);
        auto glyphe = [&](int col, uint8_t planete) {
            if (planete >= 1 && planete <= 7) centrer(col, 1, rang, LettreAlmuten(planete));
        };
        glyphe(6, r.Domicile);
        glyphe(11, r.Exaltation);
        if (r.Triplicite.size() == 1)
            glyphe(16, r.Triplicite[0]);
        else
            for (size_t k = 0; k < r.Triplicite.size(); ++k) glyphe(15 + static_cast<int>(k), r.Triplicite[k]);
        glyphe(21, r.Terme);
        glyphe(colFace, r.Face);
        PolicePage(c, symboles, taille, rouge);
        for (size_t k = 0; k < almutens.size(); ++k) glyphe(colAlmutens + static_cast<int>(k), almutens[k]);
    };
    for (int p = 1; p <= 7; ++p) regents(p + 12, scores.Lieux[p], scores.AlmutensLieux[p], 24, 26);
    for (int m = 1; m <= 12; ++m) regents(m + 20, scores.Maisons[m], scores.AlmutensMaisons[m], 26, 30);
}

void TFormAlmuten::CalculeAlmudebit()
{
    NewGrid->ClearAll();
    NewGrid->SetRowCount(30);
    for (int r = 0; r < 28; ++r) {
        const TPointAlmudebit& a = Page.Almudebit[r];
        NewGrid->SetCells(0, r, QString::fromStdString(a.Libelle));
        NewGrid->SetCells(1, r, QString(QChar(a.Lettre)));
        NewGrid->SetCells(2, r, QString::fromStdString(FormaterLongitudeGlyphe(a.Longitude)));
        const TPointsDignites points = PointsDesRegents(a.Regents);
        for (int p = 1; p <= 7; ++p) NewGrid->SetCells(p + 2, r, QString::fromStdString(DetailDignites(points[p])));
    }
    NewGrid->SetCells(0, 29, "Total");
    for (int p = 1; p <= 7; ++p) NewGrid->SetCells(p + 2, 29, QString::number(Page.TotauxAlmudebit[p]));
    // Each column at least as wide as its longest cell: a detail such as "5+3+2" in the symbol
    // font needs more than the planets' columns are given.
    NewGrid->resize(ElargirColonnesAuTexte(*NewGrid), NewGrid->height());
}

void TFormAlmuten::DetailAlmudebit1Click()
{
    NewGrid->setVisible(!NewGrid->isVisible());
    if (NewGrid->isVisible()) NewGrid->raise();
}

void TFormAlmuten::Imprimer1Click()
{
    ReinitialiserCrayonImprimante();
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        ReinitialiserCrayonImprimante();
        Afficher(p.Canvas(), true, p.PageWidth(), p.PageHeight());
    });
}

void TFormAlmuten::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Medieval.htm")) return;
    QWidget::keyPressEvent(e);
}

void TFormAlmuten::closeEvent(QCloseEvent* e)
{
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}
