/*
 * Steps through the records of a chart file and paints each one as a wheel, an aspect grid and a
 * declination scale. A step reads the record into FicheCourante, computes it into shared tables
 * such as Positions and Declinaisons, takes a snapshot in ThemeMontre, then draws. The drawing
 * code reads those shared tables and takes no chart as argument, so they must hold the right chart
 * before RaFraichir runs. A resize therefore puts the snapshot back first. Drawing also writes to
 * the tables (Cuspides, column 4 of Positions), which is why the snapshot is taken before it.
 */
#include "data/Diaporama.h"

#include "core/ActionProtegee.h"
#include "core/GardeTheme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"


namespace {
constexpr float Separation = SeparationGlyphes(6);  // 6 degrees
// In radians, like the values of Declinaisons it is compared with.
constexpr double EcartParallele = 1.5 * DegVersRad;  // 1.5 degrees

// Below 600 pixels the text drops from 10 to 8 points and the house lines move up by one row.
bool EcranBas() { return HauteurEcran() < 600; }

// The chord of aspect n between two wheel points, with its mark; false when the aspect has no
// chord (the conjunction among them).
bool TracerCordeAspect(TCanvas& c, QPoint a, QPoint b, int n)
{
    int style = 0, pas = 0;
    TColor couleur = CouleurAspectEcran[n];
    switch (n) {
    case 3: case 5: case 7: style = 1; pas = 3; break;     // 45, 90, 135
    case 4: case 6: case 12: case 14: style = 0; pas = 10; break;  // 60, 120, 72, 144
    case 8: style = 2; pas = 14; break;                  // 150
    case 9: style = 1; pas = 14; break;                  // 180
    case 13: style = 1; pas = 3; couleur = 0x787878; break;  // 108
    // Nothing has been drawn at this point, so an aspect without a chord leaves the canvas
    // untouched.
    default: return false;
    }
    TracerLigne(c, a.x(), a.y(), b.x(), b.y(), pas, HauteurEcran() < 800 ? 1 : 2, couleur, style);
    // Of the aspects with a chord, 9 (180 degrees) and 13 (108 degrees) get no mark.
    const bool marque = n == 3 || n == 4 || n == 5 || n == 6 || n == 7 || n == 8 || n == 12 || n == 14;
    if (DessinerGlyphesAspects && marque) {
        // Only the size is put back afterwards: the font colour stays that of the aspect and the
        // brush ends clear, so a caller sets its own colour before writing again.
        const int taille = c.Font.Size;
        c.Font.Size = 8;
        c.Font.Color = couleur;
        c.Brush.Color = CouleurFond;
        c.Brush.Style = bsSolid;
        // The mark is a character code read in the font the caller has selected, the symbol font
        // in AspectsComplets: n = 3 gives code 111, n = 8 gives 116.
        const QString lettre = CarAnsi(static_cast<unsigned char>(108 + n));
        c.TextOut((a.x() + b.x()) / 2 - c.TextWidth(lettre) / 2, (a.y() + b.y()) / 2 - c.TextHeight(lettre) / 2,
                  lettre);
        c.Font.Size = taille;
        c.Brush.Style = bsClear;
    }
    return true;
}

}  // namespace

// Draws the empty grid first, then visits each pair of points once (i < j) and tests it twice,
// independently: for an aspect, written at column i, row j, and for a parallel, written at column
// j, row i. The South Node comes last. X, Y and R place the chords on the wheel, while gauche and
// bas place the grid; the two share nothing but the canvas.
void AspectsComplets(TCanvas& c, int X, int Y, float depart, int taillePolice, uint8_t colonne1,
                     uint8_t colonne2, int gauche, int bas, int R)
{
    c.Font = TFont();
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taillePolice;
    // Side of a square cell, measured in the symbol font, which must be selected first. A text
    // height of 15 gives 18, so a grid of 288 pixels that ends 2 pixels above bas.
    const int b = Arrondi(1.2 * c.TextHeight("A"));
    const int basGrille = bas - 2, haut = basGrille - 16 * b;
    c.Pen = TPen();
    c.Pen.Color = CouleurSecondaire;
    // Sixteen cells need seventeen lines each way, hence the inclusive bound.
    for (int i = 0; i <= 16; ++i) {
        c.MoveTo(gauche, haut + i * b);
        c.LineTo(gauche + 16 * b, haut + i * b);
        c.MoveTo(gauche + i * b, haut);
        c.LineTo(gauche + i * b, basGrille);
    }
    // The diagonal separates the aspects below it from the parallels above it.
    c.MoveTo(gauche, haut);
    c.LineTo(gauche + 16 * b, basGrille);

    c.Brush.Style = bsClear;
    auto cellule = [&](int colonne, int ligne, const QString& texte) {
        c.TextOut(gauche + colonne * b + (b - c.TextWidth(texte)) / 2,
                  haut + ligne * b + (b - c.TextHeight(texte)) / 2, texte);
    };
    // Row 0 and column 0 hold the headings, so point p sits at index p. Its glyph is the character
    // 64 + p of the symbol font: 1 is "A", 15 is "O".
    for (int p = 1; p <= 15; ++p) {
        c.Font.Color = CouleurPointEcran[p];
        cellule(p, 0, QString(QChar(64 + p)));
        cellule(0, p, QString(QChar(64 + p)));
    }

    auto point = [&](double l) { return PointRoue(X, Y, R, l + depart); };
    const bool avecMaisons = SystemeMaisons != 0;
    // Without houses only the points 1 to 10 are paired. With them the pairs go up to 20, except
    // 19 with 20, since i stops at 18.
    const int dernierI = avecMaisons ? 18 : 9, dernierJ = avecMaisons ? 20 : 10;
    // Points 11 and 12, the Ascendant and the M.C., take part even when they are not among the
    // points displayed; PointsParticuliers can still exclude them below.
    auto participe = [](int p) { return PointsAffiches.test(p) || p == 11 || p == 12; };
    for (int i = 1; i <= dernierI; ++i)
        for (int j = i + 1; j <= dernierJ; ++j) {
            if (participe(i) && participe(j) && PointsParticuliers.test(i) && PointsParticuliers.test(j)) {
                // The first point is read in colonne1 and the second in colonne2, so two different
                // columns would compare two sets of positions. RaFraichir passes 1 for both.
                const double li = Positions[i][colonne1], lj = Positions[j][colonne2];
                // The lowest-numbered active aspect within orb wins, because the loop stops at the
                // first match.
                for (int n = 1; n <= NbAspects; ++n) {
                    if (AspectsActifs[n] != 'o' || !AspectTient(li, lj, n, OrbesAspects)) continue;
                    TracerCordeAspect(c, point(li), point(lj), n);
                    // The grid has headings for 15 points only: a pair with a higher point gets
                    // its chord and no cell. The result of TracerCordeAspect is ignored on purpose
                    // of the cell, so an aspect without a chord, such as the conjunction, is still
                    // written here.
                    if (i <= 15 && j <= 15) {
                        c.Font.Size = taillePolice;
                        c.Font.Color = CouleurAspectEcran[n];
                        c.Brush.Style = bsClear;
                        cellule(i, j, CarAnsi(static_cast<unsigned char>(185 + n)));
                    }
                    break;
                }
            }
            // Parallels depend on the displayed points alone: PointsParticuliers is not consulted,
            // and 11 and 12 have no exemption here.
            if (i <= 15 && j <= 15 && PointsAffiches.test(i) && PointsAffiches.test(j)) {
                const double di = Declinaisons[i], dj = Declinaisons[j];
                // Comparing absolute values catches both kinds at once: +20° and -19° are 1°
                // apart, within the limit, and their opposite signs make a contra-parallel. A
                // declination of exactly 0 counts as positive.
                if (std::fabs(std::fabs(di) - std::fabs(dj)) <= EcartParallele) {
                    const bool memeSigne = (di >= 0) == (dj >= 0);
                    c.Font.Size = taillePolice - 2;
                    c.Font.Style = fsItalic;
                    c.Font.Color = memeSigne ? 0xFFFF00 : clRed;
                    c.Brush.Style = bsClear;
                    cellule(j, i, CarAnsi(memeSigne ? 0xD5 : 0xD6));
                    // Style and size must go back to normal here, or the next aspect glyphs would
                    // come out italic: their branch sets the size but not the style.
                    c.Font.Style = 0;
                    c.Font.Size = taillePolice;
                }
            }
        }

    // Row 22 of Positions is the South Node, shown or hidden with point 13. It has no row in the
    // grid, so only chords are drawn. Unlike the pairs above, this loop does not look at
    // AspectsActifs and does not stop at the first match.
    if (PointsParticuliers.test(13) && PointsAffiches.test(13))
        for (int p = 1; p <= 10; ++p) {
            if (!PointsAffiches.test(p)) continue;
            for (int n = 3; n <= 9; ++n)
                if (AspectTient(Positions[22][colonne1], Positions[p][colonne2], n, OrbesAspects))
                    TracerCordeAspect(c, point(Positions[22][colonne1]), point(Positions[p][colonne2]), n);
        }
}

TFormDiaporama::TFormDiaporama(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt destroys the window when it closes, so a pointer kept to it dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Diaporama"));
    // The geometry of the children below is computed from width() and height(), so the window
    // takes its size first.
    PlacerDansBureau(this, ZoneBureau());
    setAutoFillBackground(true);

    Panel1 = new QWidget(this);
    auto* rangee = new QHBoxLayout(Panel1);
    rangee->setContentsMargins(6, 4, 6, 4);
    BtnOuvrir = new QPushButton(QStringLiteral("Ouvrir"), Panel1);
    connect(BtnOuvrir, &QPushButton::clicked, this, [this] { BtnOuvrirClick(); });
    rangee->addWidget(BtnOuvrir);
    auto champ = [&](const char* legende, int largeur) {
        rangee->addSpacing(12);
        rangee->addWidget(new QLabel(QString::fromUtf8(legende), Panel1));
        auto* e = new QLineEdit(Panel1);
        e->setReadOnly(true);
        e->setFixedWidth(largeur);
        rangee->addWidget(e);
        return e;
    };
    LabEditFichier = champ("Fichier :", 200);
    LabEditTaille = champ("Nombre de fiches : ", 60);
    LabEditNum = champ("Fiche ouverte : ", 60);
    rangee->addSpacing(20);
    BtnPrecedent = new TBtnClr(QString::fromUtf8("<= Précédent"), Panel1);
    BtnPrecedent->SetColor(clLime);
    BtnSuivant = new TBtnClr(QStringLiteral("Suivant =>"), Panel1);
    BtnSuivant->SetColor(12615935);
    for (TBtnClr* b : {BtnPrecedent, BtnSuivant}) {
        b->setMinimumWidth(110);
        // Both stay disabled until ChoisirFichier has shown a chart; the S and P keys test the
        // same state.
        b->setEnabled(false);
        rangee->addWidget(b);
    }
    connect(BtnPrecedent, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrecedentClick(); }); });
    connect(BtnSuivant, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnSuivantClick(); }); });
    rangee->addStretch(1);

    // Asked for once the row holds all its controls, since the hint depends on them.
    const int hauteurPanneau = Panel1->sizeHint().height();
    Panel1->setGeometry(0, height() - hauteurPanneau, width(), hauteurPanneau);
    Image1 = new TImage(this);
    Image1->setEnabled(false);
    Image1->setGeometry(0, 0, width(), height() - hauteurPanneau);
    Image1->SetSize(width(), height() - hauteurPanneau);
    ImageDeclin = new TImage(this);
    ImageDeclin->setEnabled(false);
    // The scale takes 90% of the picture's height and ends 2 pixels above its foot: a picture 1000
    // high gives a scale of 900 placed at y = 98. RedessinerDiaporama applies the same rule at
    // each new size.
    const int hauteurDeclin = Arrondi(0.9 * Image1->height());
    ImageDeclin->SetSize(100, hauteurDeclin);
    ImageDeclin->move(1, height() - hauteurPanneau - hauteurDeclin - 2);
    ImageDeclin->hide();

    FileListBox1 = new QListWidget(this);
    FileListBox1->setGeometry(4, 4, 260, height() - hauteurPanneau - 5);
    FileListBox1->hide();
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ProtegerAction([this, item] { ChoisirFichier(item->text()); }); });

    // Made smaller by the user, the row of the panel stays whole along the bottom edge over a
    // strip of the picture.
    setMinimumSize(std::min(width(), Panel1->minimumSizeHint().width()), std::min(height(), 2 * hauteurPanneau));
    // Each new size of the picture draws the chart shown again at that size.
    Image1->OnResize = [this] { RedessinerDiaporama(); };

    // Key preview: the window sees the keys before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    show();
    // The focus starts on a read-only field, so typed letters change nothing there and reach the
    // shortcuts through the event filter.
    LabEditNum->setFocus();
}

TFormDiaporama::~TFormDiaporama()
{
}

// The list is rebuilt at each click, so files added or removed meanwhile are taken into account.
// It overlaps the picture, hence the raise().
void TFormDiaporama::BtnOuvrirClick()
{
    FileListBox1->clear();
    for (const std::string& nom : ListerFichiersThemes(RepertoireProgramme)) FileListBox1->addItem(QString::fromStdString(nom));
    FileListBox1->show();
    FileListBox1->raise();
    FileListBox1->setFocus();
}

bool TFormDiaporama::LireFiche(const std::string& chemin, int n, int* nombre)
{
    std::vector<TFicheClient> fiches;
    std::string erreur;
    const std::string nom = std::filesystem::path(chemin).filename().string();
    if (!LireFichesThemes(chemin, fiches, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    // The show goes through the file's charts: the record that closes it is none.
    fiches = ThemesDesFiches(std::move(fiches));
    // Also catches a file without charts: asking for record 1 of an empty list is refused here,
    // before fiches[n - 1] is read.
    if (n < 1 || n > static_cast<int>(fiches.size())) {
        AfficherMessage(TypeMessage::Erreur, "Le fichier « " + nom + " » ne contient pas la fiche " +
                                                 std::to_string(n) + ".");
        return false;
    }
    // A record that names no moment would be drawn as another day, or with every body at 0° Aries.
    TMomentFiche moment;
    if (const std::string defaut = DefautMomentFiche(fiches[n - 1], moment); !defaut.empty()) {
        AfficherMessage(TypeMessage::Erreur, DecrireFicheEcartee(fiches[n - 1], nom + ", fiche n° " + std::to_string(n),
                                                                 defaut + " : le thème n'est pas calculé."));
        return false;
    }
    // Assigned only after every check has passed, so a refused record leaves the current one in
    // place. The same holds for *nombre.
    FicheCourante = fiches[n - 1];
    if (nombre) *nombre = static_cast<int>(std::min<size_t>(fiches.size(), 65535));
    return true;
}

// Both flags are needed: a refused record skips Calculer without interrupting the wrapper, so only
// lue tells that nothing was computed.
bool TFormDiaporama::LireEtCalculerFiche(const std::string& chemin, int n, int* nombre)
{
    bool lue = false;
    const bool calcule = ExecuterArreteSurEphemerideAbimee([&] {
        lue = LireFiche(chemin, n, nombre);
        if (lue) Calculer();
    });
    return calcule && lue;
}

// The path and the count stay in local variables until the first record is computed; a refused
// file thus leaves the members, the fields and the list as they were.
void TFormDiaporama::ChoisirFichier(const QString& nom)
{
    const std::string chemin = CheminFichier(nom.toStdString());
    int nombre = 0;
    if (!LireEtCalculerFiche(chemin, 1, &nombre)) return;
    // Taken before RaFraichir, which modifies the tables as it draws.
    ThemeMontre = TEtatTheme::Lire();
    Chemin = chemin;
    Nombre = nombre;
    FileListBox1->hide();
    LabEditFichier->setText(nom);
    LabEditTaille->setText(QString::number(Nombre));
    Numero = 1;
    LabEditNum->setText(QStringLiteral("1"));
    RaFraichir();
    BtnPrecedent->setEnabled(true);
    BtnSuivant->setEnabled(true);
    BtnSuivant->setFocus();
}

void TFormDiaporama::BtnSuivantClick()
{
    if (Chemin.empty()) return;
    // Goes round: after record 12 of 12 comes record 1. With a single record, the same one is read
    // and drawn again.
    OuvrirFichier(Numero >= Nombre ? 1 : Numero + 1);
}

void TFormDiaporama::BtnPrecedentClick()
{
    if (Chemin.empty()) return;
    // Does not go round: from record 1 it stays on record 1, which is read again.
    OuvrirFichier(std::max(1, Numero - 1));
}

// The file is read afresh at each step, but Nombre keeps the count taken when the file was chosen.
// If the file has since become shorter, LireFiche refuses the missing number.
bool TFormDiaporama::OuvrirFichier(int numero)
{
    // The number shown moves once its chart is computed: a step that fails leaves the next one
    // starting from the chart on view.
    if (!LireEtCalculerFiche(Chemin, numero)) return false;
    ThemeMontre = TEtatTheme::Lire();
    Numero = numero;
    LabEditNum->setText(QString::number(Numero));
    RaFraichir();
    return true;
}

// Column 6 keeps each longitude as computed while column 1 receives it normalised; the glyphs are
// spread last, once column 1 has its final values.
void TFormDiaporama::Calculer()
{
    CalculerThemeCourant(Separation);
    for (int p = 1; p <= 27; ++p) {
        Positions[p][6] = Positions[p][1];
        Positions[p][1] = NormaliserAngle(Positions[p][6]);
    }
    EtalerAstresTheme1(Separation);
}

// Draws whatever the shared tables hold, so Calculer or ThemeMontre->Remettre() must have run. It
// also sets CX, CY and RayonCopie, which the copy shortcut uses later. With CanvasRemplace set,
// Image1 is neither hidden nor shown.
void TFormDiaporama::RaFraichir()
{
    if (!CanvasRemplace) Image1->hide();
    TCanvas& c = CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
    const TRect zone = c.ClipRect();
    const int W = zone.Right - zone.Left, H = zone.Bottom - zone.Top;
    const bool avecMaisons = SystemeMaisons != 0;

    // Whole signs: the cusps at the start of each sign from the Ascendant's.
    if (SystemeMaisons == 9) {
        // The integer division finds the sign: an Ascendant at 47° gives 47 / 30 + 1 = 2, so cusp
        // 1 goes to 30°, plus a tiny offset that puts it just past the boundary. The other cusps
        // follow every 30°, brought back within the circle.
        const int64_t s = Trunc(Positions[11][1] / DegVersRad) / 30 + 1;
        Cuspides[1] = static_cast<float>((s - 1) * 30 * DegVersRad + 5.235987755982989e-7);
        for (int i = 2; i <= 12; ++i) Cuspides[i] = static_cast<float>(NormaliserAngle(Cuspides[1] + (i - 1) * 30 * DegVersRad));
    }

    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(zone);
    c.Font = TFont();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Color = CouleurTrait;
    const int tailleEnTete = EcranBas() ? 8 : 10;
    c.Font.Size = tailleEnTete;
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("A");
    // Weekday of the local date, counted from Sunday = 0: Julian day 2451545.0 with a zone of 0
    // gives 2451546 % 7 = 6, a Saturday. The small term keeps a midnight rounded slightly low from
    // falling on the day before.
    const int64_t jour = Trunc(JourJulien + 1.5 + 1e-5 + FuseauHoraire / 24) % 7;
    TEnTetePage enTete = EnTeteDuTheme();
    // A negative Julian day gives a negative remainder in C++; adding 7 keeps the index between 0
    // and 6.
    enTete.date = QString::fromStdString(std::string(NomsJours[(jour + 7) % 7]) + "  " + Copy(LigneDateHeure, 1, 80));
    EcrireEnTetePage(c, enTete, 5, 0, h, {.titre = tailleEnTete, .lignes = tailleEnTete, .titreGras = false, .couleur = CouleurTrait});

    c.Font.Size = 8;
    const int g = c.TextHeight("Ag");
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(QStringLiteral(" ") + banniere + QStringLiteral("  ")), H - 2 * g, banniere);
    const int q = EcranBas() ? 0 : 1;
    if (avecMaisons) {
        c.Font.Name = QStringLiteral("Courier New");
        c.TextOut(5, g * (q + 4), std::string("Domif.    : ") + NomSystemeMaisonsUtilise(SystemeMaisons) +
                                      "   ARMC : " + FormaterDegresEnTemps(TempsSideral));
        // Under system 9 the cusps stand at sign boundaries and no longer give the exact
        // Ascendant, which is written out here with the M.C.
        if (SystemeMaisons == 4 || SystemeMaisons == 9) {
            c.Font.Size = 10;
            c.Font.Style = 0;
            c.TextOut(5, g * (q + 9), "Asc.      : " + FormaterLongitudeAbrege(Positions[11][1]));
            c.TextOut(5, g * (q + 10), "M.C.      : " + FormaterLongitudeAbrege(Positions[12][1]));
        }
    }

    // For H = 1000, R1 is 220 and R2 is 264, and the centre lies 528 pixels from the right edge.
    int R1 = Arrondi(0.22 * H), R2 = Arrondi(1.2 * R1);
    CX = Arrondi(W - 2 * R2);
    CY = H / 2;
    // Without houses the wheel shrinks (173 and 216 for H = 1000), but CX was computed from the
    // larger radius, so the centre does not move.
    if (!avecMaisons) {
        R1 = Arrondi(0.1733 * H);
        R2 = Arrondi(1.25 * R1);
    }
    const float depart = AngleDepartTheme(Positions[11][1]);
    const TColor couleurMaisons = CouleurFond == 0 ? 0xFFFF00 : 0x0000FF;
    // Rh is the outer edge of the house ring, or of the signs when there are no houses. The radii
    // beyond it derive from it, so changing this factor moves the planets, their degrees and the
    // copied circle together.
    const int Rh = avecMaisons ? Arrondi(1.13 * R2) : R2;
    const int Rd = Arrondi(1.1 * Rh), Rp = Arrondi(1.3 * Rh), Rq = Arrondi(1.4 * Rh);
    RayonCopie = Arrondi(1.35 * Rp);

    DessinerCouronneSignes(c, CX, CY, R1, R2, depart, 11);
    if (avecMaisons) DessinerMaisonsChiffrees(c, CX, CY, R2, Rh, 8, couleurMaisons, depart);
    DessinerPlanetesRoue(c, CX, CY, R2, Rd, Rp, Rh, Rq, 17, CouleurTrait, CouleurFond, depart);
    const int taille = EcranBas() ? 8 : 10;
    c.Font = TFont();
    c.Font.Size = taille;
    const int e = Arrondi(1.3 * c.TextHeight("º"));
    // On a wide desktop the scale moves right, beside the aspect grid that starts at x = 0. The
    // test uses the desktop's proportions, not the window's; max() prevents a division by zero.
    const QRect ecran = ZoneBureau();
    if (static_cast<double>(ecran.width()) / std::max(1, ecran.height()) > 1.3)
        ImageDeclin->move(17 * e, ImageDeclin->y());
    AspectsComplets(c, CX, CY, depart, taille, 1, 1, 0, H, R1);
    if (AspectsAsteroides) DessinerAspectsAsteroides(c, CX, CY, R1, 1, 1, depart);
    if (avecMaisons) DessinerAxes(c, CX, CY, Arrondi(0.95 * Rq), Rh, 10, depart, 1);
    EcrireDegresPlanetes(c, CX, CY, Rd, Arrondi(1.12 * Rq), 8, CouleurTrait, couleurMaisons, CouleurFond, depart, 1);
    Dessinedeclinaisons();
    if (!CanvasRemplace) {
        Image1->show();
        Image1->update();
        ImageDeclin->show();
        ImageDeclin->raise();
    }
}

// Turns each declination into a height in pixels, stores it in column 4 of Positions, and lets the
// ruler functions spread the labels that would overlap. Each label is then tied to its true height
// by a broken line. Column 4 therefore holds pixels of this scale after the call, not angles.
void TFormDiaporama::Dessinedeclinaisons()
{
    TCanvas& c = CanvasDeclinRemplace ? *CanvasDeclinRemplace : ImageDeclin->Canvas();
    const int taille = EcranBas() ? 8 : 10;
    c.Pen = TPen();
    c.Font = TFont();
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taille;
    const int u = Arrondi(1.3 * c.TextWidth("º"));
    // The width must be set before ClipRect is read, since the white fill covers that rectangle.
    if (!CanvasDeclinRemplace) ImageDeclin->SetWidth(10 * u);
    const TRect zone = c.ClipRect();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(zone);
    const int hauteur = zone.Bottom - zone.Top;
    const int w = 2 * c.TextWidth("A");
    // Pixels per degree, for a scale from +30° to -30°. A height of 900 gives 13.5, with the top
    // at 45 and the zero line at 450.
    const double k = 0.9 * hauteur / 60;
    const int haut = Arrondi(0.05 * hauteur);
    const int axe = 5 * u + w;
    const int etendue = Arrondi(60 * k);
    const int y0 = haut + Arrondi(30 * k);
    c.MoveTo(axe, haut);
    c.LineTo(axe, haut + etendue);

    c.Font = TFont();
    c.Font.Size = 7;
    c.Brush.Style = bsClear;
    const int a = c.TextWidth("A"), b = c.TextHeight("A") / 2;
    // Heights grow downwards, so d runs opposite to the declination: d = -5 lies above the zero
    // line and is labelled "+5°".
    for (int d = -30; d <= 30; ++d) {
        const int y = Arrondi(d * k) + y0;
        const bool cinq = d % 5 == 0;
        c.MoveTo(axe, y);
        c.LineTo(axe + (cinq ? 3 : 2) * a, y);
        if (cinq) c.TextOut(axe + 4 * a, y - b, (d < 0 ? "+" : " ") + std::to_string(-d) + "°");
    }

    // With the figures above, +20° lands at 450 - 270 = 180.
    for (int p = 1; p <= 15; ++p) Positions[p][4] = y0 - Declinaisons[p] / DegVersRad * k;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    const int ecart = Arrondi(1.3 * c.TextHeight("A"));
    CalculerPositionsRegle(0, 4, 1.0f);
    // The spacing is passed as a uint8_t: without the cap, a value above 255 would wrap round to a
    // small one.
    EtalerPositionsRegle(static_cast<uint8_t>(std::min(ecart, 255)), haut, etendue);

    const int cs = c.TextWidth("a");
    const int x1 = axe - cs, x2 = x1 - cs, x3 = x2 - cs, xg = x3 - Arrondi(1.5 * cs);
    for (int i = 1; i <= 15; ++i) {
        // i is a rank in the spread order, not a point number: AnglesGlyphes goes by rank, while
        // colour, declination and true height go by p.
        const int p = PointsGlyphesExt[i];
        const int y = Arrondi(AnglesGlyphes[i]);
        const int vraie = Arrondi(Positions[p][4]);
        c.Font = TFont();
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 10;
        c.Font.Color = CouleurPointImpression[p];
        c.Brush.Style = bsClear;
        const QString glyphe(QChar(64 + p));
        c.TextOut(xg, y - c.TextHeight(glyphe) / 2, glyphe);
        c.Font = TFont();
        c.Font.Size = 7;
        const std::string texte = FormaterAngleSigneDM(2, Declinaisons[p]);
        // The offset is the width of a fixed sample, so the texts share one left edge whatever
        // their length.
        c.TextOut(xg - c.TextWidth("+++12.24"), y - c.TextHeight(texte) / 2, texte);
        c.Pen = TPen();
        c.MoveTo(x1, vraie);
        c.LineTo(axe, vraie);
        c.Polyline({QPoint(x3, y), QPoint(x2, y), QPoint(x1, vraie)});
    }
    c.Font = TFont();
    c.Font.Size = 8;
    c.TextOut(w, haut - 3 * (c.TextHeight("D") / 2), "Déclinaisons");
    if (!CanvasDeclinRemplace) ImageDeclin->update();
}

// Giving Image1 a new size triggers its OnResize, which redraws the chart and moves the
// declination scale; neither is done here. The max() calls keep the heights positive when the
// window is no taller than the panel.
void TFormDiaporama::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The panel along the bottom edge, the picture and the file list in the room above it.
    const int hauteurPanneau = Panel1->height();
    Panel1->setGeometry(0, height() - hauteurPanneau, width(), hauteurPanneau);
    Image1->setGeometry(0, 0, width(), std::max(1, height() - hauteurPanneau));
    FileListBox1->setGeometry(4, 4, 260, std::max(1, height() - hauteurPanneau - 5));
}

void TFormDiaporama::RedessinerDiaporama()
{
    // The declination scale keeps its share of the picture's height, at its foot.
    const int hauteurDeclin = Arrondi(0.9 * Image1->height());
    // Width and x are kept as they are, because the last drawing may have set them.
    ImageDeclin->SetSize(ImageDeclin->width(), hauteurDeclin);
    ImageDeclin->move(ImageDeclin->x(), Image1->height() - hauteurDeclin - 2);
    // The chart shown is the one the last step computed, still in the tables: drawing it asks
    // the library nothing. What the former size showed is gone, its labels' places with it.
    if (!ThemeMontre) return;
    Image1->Canvas().OublierDessin();
    ImageDeclin->Canvas().OublierDessin();
    // Must precede Remettre, which overwrites the shared tables, and stay alive until RaFraichir
    // has finished reading them.
    TEtatThemeGarde garde;
    ThemeMontre->Remettre();
    RaFraichir();
}

// Offers each key to the window's shortcuts first and lets the accepted flag decide: accepted, the
// key stops here; ignored, it goes on to the control.
bool TFormDiaporama::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        if (e->isAccepted()) return true;
    }
    return QWidget::eventFilter(objet, e);
}

void TFormDiaporama::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) {
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        // A non-empty Chemin means that a chart has been drawn, so the centre and the radius are
        // set. The key is consumed in either case.
        if (!Chemin.empty()) CopierCercle(Image1->Canvas(), CX, CY, RayonCopie);
        e->accept();
        return;
    }
    const QString t = e->text();
    if ((t == QStringLiteral("s") || t == QStringLiteral("S")) && BtnSuivant->isEnabled()) {
        ProtegerAction([this] { BtnSuivantClick(); });
        e->accept();
        return;
    }
    if ((t == QStringLiteral("p") || t == QStringLiteral("P")) && BtnPrecedent->isEnabled()) {
        ProtegerAction([this] { BtnPrecedentClick(); });
        e->accept();
        return;
    }
    // Key events start out accepted: without this call the filter would swallow every key,
    // including the arrows in the file list.
    e->ignore();
}

VESPRA_FENETRE(TFormDiaporama);
