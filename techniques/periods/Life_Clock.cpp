#include "Life_Clock.h"
#include "drawing/PlaceLibre.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "app/Fenetres.h"
#include "platform/Bureau.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/PasEntier.h"
#include "drawing/ImprimerTravail.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/periods/FenetresPeriodes.h"
#include "techniques/periods/TCT.h"
#include "drawing/TexteCentre.h"

VESPRA_FENETRE(TFormLifeClock);


namespace {

constexpr float SeparationLifeClock = SeparationGlyphes(7.5);
constexpr TColor Rouge = 0x0000FF, Bleu = 0xFF0000, Vert = 0x008000, Blanc = 0xFFFFFF, Argent = 0xC0C0C0,
                 BleuCiel = 0xF0CAA6;
const TColor CouleursAspectsGrille[7] = {Bleu, Bleu, Bleu, Rouge, Bleu, Vert, Rouge};
const char* const Periodes[3] = {" - Points d'âge pour la période : 0 - 45 ans",
                                 " - Points d'âge pour la période : 45 - 72 ans",
                                 " - Points d'âge pour la période : 72 - 108 ans"};

int Arr(double x) { return static_cast<int>(Round(x)); }

// The radius at which a ray along `angle` leaves a box of half size (hw, hh) centred on it at
// radius `rayon`.
double RayonHorsAgeLifeClock(double rayon, double angle, double hw, double hh)
{
    const double cx = std::fabs(std::cos(angle)), sy = std::fabs(std::sin(angle));
    return rayon + std::min(cx > 1e-9 ? hw / cx : 1e9, sy > 1e-9 ? hh / sy : 1e9);
}

QPoint Sur(int xc, int yc, double r, double angle)
{
    return QPoint(xc + Arr(r * std::cos(angle)), yc - Arr(r * std::sin(angle)));
}

// Pen, dash and style of the line from the age point to the natal point it aspects.
struct TTraitAspect {
    int code;
    TColor couleur;
    uint8_t style;
    int tiret;
};
const TTraitAspect TraitsAspects[] = {{187, Vert, 0, 10},  {189, Bleu, 0, 10},  {191, Bleu, 0, 10},
                                      {190, Rouge, 1, 3},  {193, Vert, 2, 14},  {194, Rouge, 1, 14}};

// The chart and the planet sets hold the true node: the window's choice of the mean one puts
// that in its place, in the column just computed, at the same instant.
void PlacerNoeudsChoisis(uint8_t colonne, double jdTT)
{
    if (NoeudsVrais) return;
    const uint8_t c = ColonneCalcul;
    ColonneCalcul = colonne;
    CalculerNoeudNord(jdTT);
    Positions[22][3] = Positions[13][3];
    Latitudes[22] = -Latitudes[13];
    ColonneCalcul = c;
}

}  // namespace

TFormLifeClock::TFormLifeClock(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Fiche = FicheCourante;
    setWindowTitle(VersQ(Copy(TitreTheme + " : Points d'âge", 1, 51)));
    JourJulienLocal = JourJulien + FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long) / 24;
    double cuspides[13] = {};
    for (int h = 1; h <= 12; ++h) cuspides[h] = Cuspides[h];
    Maisons = CalculerMaisonsAge(cuspides, Positions[11][1]);

    auto* racine = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    racine->addLayout(gauche);
    auto* panneau = new QVBoxLayout;
    gauche->addLayout(panneau);
    panneau->addWidget(GroupeRadio(this, "Noeuds lunaires", {"Vrais", "Moyens"}, RadioGroupNNVrai));
    RadioGroupNNVrai->button(1)->setChecked(true);
    ButtonDessiner = new QPushButton(QString::fromUtf8("Redessiner thème"), this);
    panneau->addWidget(ButtonDessiner);
    panneau->addWidget(GroupeRadio(this, "Tranche d'âges : ", {"0-45 ans", "45-72 ans", "72-108 ans"},
                                   RadioGroupTrancheAge));
    BtnTableau = new QPushButton("Calculer", this);
    BitBtn1 = new QPushButton(QString::fromUtf8("Copier thème"), this);
    BitBtnImprimer = new QPushButton("Imprimer table", this);
    for (QPushButton* b : {BtnTableau, BitBtn1, BitBtnImprimer}) panneau->addWidget(b);
    panneau->addWidget(new QLabel("Orbes des aspects.  En progression :", this));
    SpinEditOrbProgress = new QSpinBox(this);
    SpinEditOrbProgress->setRange(1, 3);
    SpinEditOrbProgress->setValue(2);
    SpinEditOrbProgress->setSuffix(QString::fromUtf8(" degrés"));
    panneau->addWidget(SpinEditOrbProgress);
    panneau->addWidget(new QLabel("En transit :", this));
    SpinEditOrbTransit = new QSpinBox(this);
    SpinEditOrbTransit->setRange(1, 5);
    SpinEditOrbTransit->setValue(3);
    SpinEditOrbTransit->setSuffix(QString::fromUtf8(" degrés"));
    panneau->addWidget(SpinEditOrbTransit);
    ImageTransit = new TImage(this);
    gauche->addWidget(ImageTransit, 1);

    auto* centre = new QVBoxLayout;
    racine->addLayout(centre, 1);
    Image1 = new TImage(this);
    centre->addWidget(Image1, 1);
    auto* bas = new QHBoxLayout;
    MaskEditDate = new QLineEdit(this);
    MaskEditDate->setInputMask("99.99.0000;_");
    QPalette palette = MaskEditDate->palette();
    palette.setColor(QPalette::Text, Qt::red);
    MaskEditDate->setPalette(palette);
    Button1 = new QPushButton("Calcul", this);
    bas->addStretch();
    bas->addWidget(MaskEditDate);
    bas->addWidget(Button1);
    centre->addLayout(bas);

    // The progression grid stands over the wheel's right edge, just left of the table.
    ImageProgress = new TImage(this);
    NewGrid = new TKStringGrid(this);
    const char* titres[NbColonnesLifeClock] = {"Date", "Age", "Long.", "Aspect", "Maison", "Jd", "PointTouche",
                                               "Numéro aspect"};
    const int largeurs[NbColonnesLifeClock] = {90, 75, 64, 60, 90, 0, 0, 0};
    int largeurGrille = 30;
    for (int c = 0; c < NbColonnesLifeClock; ++c) {
        NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(titres[c]));
        NewGrid->Columns()[c]->SetWidth(largeurs[c]);
        largeurGrille += largeurs[c];
    }
    for (int c : {0, 1, 4}) PoliceColonneGrille(NewGrid, c, "Arial Narrow", 9);
    for (int c : {2, 3}) PoliceColonneGrille(NewGrid, c, "Vespra S", 9);
    NewGrid->setFixedWidth(largeurGrille + 1);
    racine->addWidget(NewGrid);

    connect(ButtonDessiner, &QPushButton::clicked, this, [this] { ProtegerAction([&] { ButtonDessinerClick(); }); });
    connect(BtnTableau, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnTableauClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn1Click(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button1Click(); }); });
    NewGrid->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { NewGridSelectCell(row); };
    // A row chosen moves the date, the age's point and the picture together: a drawing cut short
    // puts back what the window showed.
    const auto choisirLigne = [this](TKStringGrid*) {
        ProtegerAction([this] {
            ActionEntiere(this, [this] { NewGridDblClick(); }, OrbeProgression, JourJulienChoisi, LongitudePointAge,
                          AgeDansCycle);
        });
    };
    NewGrid->OnClick = choisirLigne;
    NewGrid->OnDblClick = choisirLigne;

    // The whole desktop, title bar and frame included.
    PlacerDansBureau(this, ZoneBureau());
    const int hauteur = std::max(400, height() - 40);
    Image1->setMinimumSize(400, 400);
    ImageTransit->setMinimumSize(200, 200);
    ImageProgress->SetSize(Arr(1.05 * 7 * 18), Arr(0.6 * hauteur));
    // Drawn once the layout has given the pictures their sizes.
    show();
    layout()->activate();
    PlacerGrilleProgressions();
    ImageProgress->hide();
    ButtonDessinerClick();
}

TFormLifeClock::~TFormLifeClock()
{
}

void TFormLifeClock::PlacerGrilleProgressions()
{
    ImageProgress->move(NewGrid->x() - ImageProgress->width() - 2, 1);
    ImageProgress->raise();
}

void TFormLifeClock::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlacerGrilleProgressions();
}

TTrancheAge TFormLifeClock::Tranche() const { return static_cast<TTrancheAge>(RadioGroupTrancheAge->checkedId()); }

void TFormLifeClock::BtnTableauClick()
{
    NoeudsVrais = RadioGroupNNVrai->checkedId() == 0;
    // The chart of this window, whatever chart was read since it opened.
    FicheCourante = Fiche;
    SystemeMaisons = 6;
    CalculerThemeCourant(SeparationLifeClock);
    if (!NoeudsVrais) {
        PlacerNoeudsChoisis(1, JourJulienTT);
        EtalerAstresTheme1(SeparationLifeClock);
    }
    for (int p = 1; p <= 13; ++p) Natal[p] = Positions[p][1];
    const auto table = TableLifeClock(Tranche(), JourJulien, JourJulienLocal, Maisons, Natal);
    TTableCellules cellules;
    for (const TLigneLifeClock& l : table) cellules.emplace_back(l.begin(), l.end());
    RemplirGrillePeriodes(*NewGrid, cellules);
    LigneChoisie = -1;
}

void TFormLifeClock::ButtonDessinerClick()
{
    BtnTableauClick();
    DessinerRoue();
}

void TFormLifeClock::DessinerRoue()
{
    TCanvas& c = Image1->Canvas();
    const int h = Image1->height(), w = Image1->width();
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    c.FillRect({0, 0, w, h});
    AngleDepart = static_cast<float>(M_PI - Positions[11][1]);
    const QRect ecran = EcranBureau();
    // The transit ring (1.5 A, about 0.47 of the scale) must stay whole: inside the picture and
    // left of the progressions grid, which stands over the picture's right edge. On a screen
    // lower than it is wide the height alone would make it overflow to the left.
    const int marge = 4;
    const int libre = std::max(1, std::min(w, ImageProgress->x() - 2 - Image1->x()));
    const double echelle = std::min<double>(h, (libre - 2 * marge) / (2 * 1.5 * 1.47 * 1.22 * 0.175));
    R = Arr(0.175 * echelle);
    R2 = Arr(1.22 * R);
    A = Arr(1.47 * R2);
    const int rayonCouronne = Arr(1.5 * A) + marge;
    xc = w / 2 - Arr(0.039 * ecran.width());
    xc = rayonCouronne <= libre - rayonCouronne ? std::clamp(xc, rayonCouronne, libre - rayonCouronne) : libre / 2;
    yc = h / 2;
    c.Font.Name = "Arial";
    c.Font.Size = 11;
    c.Font.Color = 0;
    c.Font.Style = 0;
    const int ht = c.TextHeight("A");
    c.TextOut(4 * ht, ht, VersQ(TitreTheme) + QString::fromUtf8(" : Points d'âge"));
    DessinerCouronneSignes(c, xc, yc, R, R2, AngleDepart, 13);
    DessinerTraitsPlanetes(c, xc, yc, R, 2, AngleDepart);
    DessinerPlanetesRoue(c, xc, yc, 0, R2, Arr(1.1 * R2), Arr(1.35 * R2), A, 16, 0, Blanc, AngleDepart);
    // Degree labels of the glyphs, black on white, clear of the glyphs and their retrograde marks.
    c.Font.Name = "Arial";
    c.Font.Size = 8;
    c.Brush.Color = Blanc;
    const int lw = c.TextWidth("29°32") / 2, lh = c.TextHeight("9") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (p == 0 || !PointsAffiches.test(p)) continue;
        const QString texte = VersQ(FormaterDegreDansSigne(Positions[p][1]));
        // Between the wheel's outer circle (A) and the inner circle of the transits' ring (1.21 A),
        // drawn once a moment is chosen: at the sides of the wheel a label lies across that narrow
        // ring, its half width along the radius, and is drawn in as far as that circle needs.
        // The nearest place along the ring where it meets nothing drawn.
        const double a = AnglesGlyphes[i] + AngleDepart, r0 = 1.139 * A;
        const TEncombrement* dessin = c.Encombrement();
        const auto dansAnneau = [&](double angle) {
            return CentreDansAnneau(xc, yc, Sur(xc, yc, r0, angle), QRect(-lw, -lh, 2 * lw, 2 * lh), A + 2, 1.21 * A - 2);
        };
        QPoint q = dansAnneau(a);
        for (int ecart = 0, trouve = !dessin; !trouve && ecart <= 10 * lw; ++ecart)
            for (const int sens : {1, -1}) {
                const QPoint p2 = dansAnneau(a + sens * ecart / r0);
                if (!trouve && dessin->Libre(QRect(p2.x() - lw, p2.y() - lh, 2 * lw, 2 * lh), texte, p2 - QPoint(lw, lh))) {
                    q = p2;
                    trouve = true;
                }
            }
        c.TextOut(q.x() - lw, q.y() - lh, texte);
    }
    DessinerAspects(R);
    const int r13 = Arr(1.3 * R2);
    const int rb = Arr(0.8 * r13), re = Arr(1.03 * rb);
    // The houses' lines: each cusp from R2 to r13, and a sky-blue line from cusp i at r13 through
    // the house's Pe and Pb points to cusp i + 1.
    std::vector<QPoint> cuspe(14), exterieur(14), pe(13), pb(13);
    for (int i = 1; i <= 12; ++i) {
        cuspe[i] = Sur(xc, yc, R2, Cuspides[i] + AngleDepart);
        exterieur[i] = Sur(xc, yc, r13, Cuspides[i] + AngleDepart);
        pe[i] = Sur(xc, yc, re, Maisons.PointsPe[i] + AngleDepart);
        pb[i] = Sur(xc, yc, rb, Maisons.PointsPb[i] + AngleDepart);
    }
    cuspe[13] = cuspe[1];
    exterieur[13] = exterieur[1];
    // The ages of the first cycle stand on their cusp lines, as the hours on a dial: at the line's
    // inner end, else farther out along it, else beside it, where they meet nothing drawn (the
    // pointers and glyphs, the other houses' lines); the cusp line then starts at the age's outer
    // edge, and the house lines that meet it start or end at its edge.
    c.Font.Name = "Arial";
    c.Font.Size = 10;
    const TEncombrement* dessin = c.Encombrement();
    const auto coupe = [](QPoint u, QPoint v, const QRect& boite) {
        const auto m = MorceauxHorsBoites(u, v, {boite}, 2);
        return !(m.size() == 1 && m.front().first == u && m.front().second == v);
    };
    // The second cycle's ages, at the cusp lines' outer ends.
    std::vector<QRect> secondCycle;
    c.Font.Size = 8;
    for (int i = 1; i <= 7; ++i) {
        const QString age = QString::number(6 * i + 66);
        const QPoint p = Sur(xc, yc, Arr(1.03 * r13), Cuspides[i] + AngleDepart);
        secondCycle.emplace_back(p.x() - c.TextWidth(age) / 2, p.y() - c.TextHeight(age) / 2, c.TextWidth(age), c.TextHeight(age));
    }
    c.Font.Size = 10;
    std::vector<QRect> ages(14);
    std::vector<bool> surCuspide(14, true);
    for (int i = 1; i <= 12; ++i) {
        const QString age = QString::number(6 * i - 6);
        const QSize taille(c.TextWidth(age), c.TextHeight(age));
        const double a = Cuspides[i] + AngleDepart;
        const auto boite = [&](QPoint centre) { return QRect(centre - QPoint(taille.width() / 2, taille.height() / 2), taille); };
        const auto libre = [&](const QRect& b, bool surLaCuspide) {
            if (dessin && !dessin->Libre(b, age, b.topLeft())) return false;
            for (int j = 1; j <= 12; ++j) {
                if ((j != i || !surLaCuspide) && coupe(cuspe[j], exterieur[j], b)) return false;
                if (coupe(pe[j], pb[j], b) || b.adjusted(-6, -6, 6, 6).contains(pe[j]) || b.adjusted(-6, -6, 6, 6).contains(pb[j]))
                    return false;
                if (j != i && coupe(exterieur[j], pe[j], b)) return false;
                if (j % 12 + 1 != i && coupe(pb[j], exterieur[j + 1], b)) return false;
            }
            for (int j = 1; j < i; ++j)
                if (ages[j].intersects(b)) return false;
            for (const QRect& o : secondCycle)
                if (o.intersects(b)) return false;
            return true;
        };
        QRect choisie = boite(Sur(xc, yc, Arr(1.1 * R2), a));
        bool trouvee = libre(choisie, true);
        for (int r = Arr(1.1 * R2) + 1; !trouvee && r + taille.height() / 2 + 2 < r13; ++r) {
            const QRect b = boite(Sur(xc, yc, r, a));
            if (libre(b, true)) {
                choisie = b;
                trouvee = true;
            }
        }
        // Beside the cusp line, anywhere between the ring and the line's outer end.
        const int bas = R2 + taille.height() / 2 + 2, haut = r13 - taille.height() / 2 - 2;
        for (int ecart = 1; !trouvee && ecart <= 6 * taille.width(); ++ecart)
            for (int sens : {1, -1})
                for (int r = Arr(1.1 * R2), pas = 0; !trouvee && pas <= 2 * (haut - bas); ++pas) {
                    const int rr = pas % 2 ? r + (pas + 1) / 2 : r - pas / 2;
                    if (rr < bas || rr > haut) continue;
                    const QRect b = boite(Sur(xc, yc, rr, a + sens * ecart / double(rr)));
                    if (libre(b, false)) {
                        choisie = b;
                        trouvee = true;
                        surCuspide[i] = false;
                    }
                }
        ages[i] = choisie;
    }
    ages[13] = ages[1];
    for (int i = 1; i <= 12; ++i) {
        const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
        c.Pen.Color = angle ? Rouge : 0;
        c.Pen.Width = angle ? 4 : 2;
        const double a = Cuspides[i] + AngleDepart;
        if (!surCuspide[i]) {
            Ligne(c, cuspe[i], exterieur[i]);
            continue;
        }
        const QRect& b = ages[i];
        const QPoint centre = b.center();
        const double rayon = std::hypot(centre.x() - xc, centre.y() - yc);
        const double debut = RayonHorsAgeLifeClock(rayon, a, b.width() / 2.0 + c.Pen.Width, b.height() / 2.0 + c.Pen.Width);
        if (debut < r13) Ligne(c, Sur(xc, yc, debut, a), exterieur[i]);
    }
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    for (int i = 1; i <= 12; ++i) {
        c.Brush.Color = Bleu;
        DessinerRond(c, pb[i].x(), pb[i].y(), 4, Bleu);
        c.Brush.Color = Rouge;
        DessinerRond(c, pe[i].x(), pe[i].y(), 4, Rouge);
        c.Pen.Color = BleuCiel;
        c.Pen.Width = 2;
        const std::vector<QRect> bornes = {ages[i], ages[i + 1]};
        const auto premier = MorceauxHorsBoites(exterieur[i], pe[i], bornes, 2);
        const auto dernier = MorceauxHorsBoites(pb[i], exterieur[i + 1], bornes, 2);
        c.Polyline({premier.empty() ? pe[i] : premier.back().first, pe[i], pb[i],
                    dernier.empty() ? pb[i] : dernier.front().second});
        c.Pen.Width = 1;
    }
    c.Font.Color = Rouge;
    // The ages sit on their cusp lines, as the hours on a dial, where those lines and the blue
    // ones of the houses start or end: in the clear, on the white of the wheel.
    c.Brush.Style = bsClear;
    for (int i = 1; i <= 12; ++i) {
        c.Font.Size = 10;
        c.TextOut(ages[i].x(), ages[i].y(), QString::number(6 * i - 6));
        // The age a second turn gives the cusp, past the end of its line: at the nearest place
        // clear of it and of the houses' lines ending there, not on a box hiding them.
        if (i <= 7) {
            c.Font.Size = 8;
            const QString age = QString::number(6 * i + 66);
            TexteCentre(c, PlaceLibreSurAnneau(c, xc, yc, Arr(1.03 * r13), Cuspides[i] + AngleDepart, c.TextWidth(age) / 2,
                                               c.TextHeight(age) / 2, age),
                        age);
        }
    }
    c.Font.Name = "Arial";
    c.Font.Size = 11;
    c.Font.Style = fsBold;
    c.Font.Color = 0;
    c.Brush.Style = bsClear;
    // Each in the middle of its house, or at the nearest place along the ring clear of the lines.
    for (int i = 1; i <= 12; ++i) {
        const QString n = VersQ(NumerosMaisons[i]);
        const int hw = c.TextWidth(n) / 2, hh = c.TextHeight(n) / 2;
        const QPoint p = PlaceLibreSurAnneau(c, xc, yc, Arr(1.2 * R2),
                                             MiPointAngulaire(Cuspides[i], Cuspides[i % 12 + 1]) + AngleDepart, hw, hh, n);
        c.TextOut(p.x() - hw, p.y() - hh, n);
    }
    c.Font.Style = 0;
    Image1->update();
}

void TFormLifeClock::DessinerAspects(int r1)
{
    TCanvas& c = Image1->Canvas();
    const int epaisseur = EcranBureau().height() < 800
                              ? 1
                              : 2;
    // Aspect k of the table of aspects: 30°, 60°, 90°, 120°, 150° and 180°, style and dash.
    const struct {
        int degres;
        uint8_t style;
        int tiret;
    } aspects[] = {{30, 0, 10}, {60, 0, 10}, {90, 1, 3}, {120, 0, 10}, {150, 2, 14}, {180, 1, 14}};
    const int r = Arr(0.95 * r1);
    for (int i = 1; i <= 10; ++i) {
        if (!PointsAffiches.test(i)) continue;
        for (int j : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22}) {
            if (j == i) continue;
            double d = NormaliserAngle(Positions[i][1] - Positions[j][1]);
            if (d > M_PI) d = 2 * M_PI - d;
            for (const auto& a : aspects) {
                int n = 1;
                while (n <= NbAspects && std::fabs(AnglesAspects[n] - a.degres * DegVersRad) > 1e-6) ++n;
                if (n > NbAspects || std::fabs(d - a.degres * DegVersRad) > OrbesAspects[n]) continue;
                const QPoint p = Sur(xc, yc, r, Positions[i][1] + AngleDepart);
                const QPoint q = Sur(xc, yc, r, Positions[j][1] + AngleDepart);
                TracerLigne(c, p.x(), p.y(), q.x(), q.y(), a.tiret, epaisseur, CouleurAspectEcran[n], a.style);
            }
        }
    }
}

void TFormLifeClock::ViderDisque()
{
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    c.Pen.Color = Blanc;
    c.Ellipse(xc - (R - 2), yc - (R - 2), xc + (R - 2), yc + (R - 2));
    c.Pen.Color = 0;
}

void TFormLifeClock::DessinerPointeAge(double longitudePointAge, double longitudePointTouche, int numeroAspect,
                                       bool contact)
{
    TCanvas& c = Image1->Canvas();
    ViderDisque();
    if (!contact) return;
    const QPoint p = Sur(xc, yc, Arr(0.97 * R), longitudePointAge + AngleDepart);
    c.Brush.Color = Rouge;
    DessinerRond(c, p.x(), p.y(), 5, Rouge);
    if (longitudePointTouche == 0 || numeroAspect == 186) return;
    const QPoint q = Sur(xc, yc, R - 2, longitudePointTouche + AngleDepart);
    for (const TTraitAspect& t : TraitsAspects)
        if (t.code == numeroAspect) TracerLigne(c, p.x(), p.y(), q.x(), q.y(), t.tiret, 2, t.couleur, t.style);
}

void TFormLifeClock::NewGridDblClick()
{
    if (LigneChoisie < 0 || LigneChoisie >= NewGrid->RowCount() || NewGrid->Cells(5, LigneChoisie).isEmpty()) return;
    const int l = LigneChoisie;
    OrbeProgression = SpinEditOrbProgress->value() * DegVersRad;
    JourJulienChoisi = StrToFloat(NewGrid->Cells(5, l).toStdString());
    MaskEditDate->setText(VersQ(JdVersDate(JourJulienChoisi)));
    LongitudePointAge = ::LongitudePointAge((JourJulienChoisi - JourJulienLocal) / AnneeLifeClock, Maisons, AgeDansCycle);
    const bool contact = !NewGrid->Cells(3, l).isEmpty();
    DessinerPointeAge(LongitudePointAge, StrToFloat(NewGrid->Cells(6, l).toStdString()),
                      StrToIntLeading(NewGrid->Cells(7, l).toStdString()), contact);
    TCanvas& c = Image1->Canvas();
    if (!contact) {
        c.Brush.Color = Rouge;
        DessinerFleche(c, xc, yc, R, Arr(0.85 * R), static_cast<float>(LongitudePointAge + AngleDepart),
                       static_cast<float>(3 * DegVersRad), Rouge);
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    c.Font.Name = "Arial";
    c.Font.Size = 11;
    c.Font.Color = 0;
    const int ht = c.TextHeight("A");
    TexteCentre(c, QPoint(xc, yc), NewGrid->Cells(0, l));
    const QString age = NewGrid->Cells(1, l);
    c.TextOut(xc - c.TextWidth(age) / 2, yc + ht / 2, age);
    c.Font.Name = VersQ(NomPoliceSymboles);
    c.Font.Size = 8;
    const QString aspect = NewGrid->Cells(3, l);
    c.TextOut(xc - c.TextWidth(aspect) / 2, yc + 2 * ht, aspect);
    MomentChoisi();
}

void TFormLifeClock::Button1Click()
{
    int32_t jour = 0, mois = 0, annee = 0;
    if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), jour, mois, annee)) return;
    OrbeProgression = SpinEditOrbProgress->value() * DegVersRad;
    JourJulienChoisi = DateVersJd(jour, mois, annee, 0.5);
    double age = (JourJulienChoisi - JourJulienLocal) / AnneeLifeClock;
    AgeDansCycle = age >= 72 ? age - 72 : age;
    ViderDisque();
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = Blanc;
    c.Font.Name = "Arial";
    c.Font.Size = 11;
    c.Font.Color = 0;
    TexteCentre(c, QPoint(xc, yc), MaskEditDate->text());
    MomentChoisi();
}

void TFormLifeClock::MomentChoisi()
{
    // The row's Julian day, counted from the local birth time, stands for the UT moment.
    ColonneCalcul = 4;
    JourJulienTT = JdUTVersJdTT(JourJulienChoisi);
    CalculerPlanetes(4, JourJulienTT);
    PlacerNoeudsChoisis(4, JourJulienTT);
    EtalerAstresTheme2(4, SeparationGlyphes(5));
    const int r1 = Arr(1.21 * A), r2 = Arr(1.5 * A);
    DessinerCouronneBlanche(r1, r2);
    DessinerTransits(r1);
    Image1->update();
    DessinerGrille(*ImageTransit, true);
    // Progressions: a day of ephemeris for each year of life, by the full age.
    JourProgresse = JourJulienLocal + (JourJulienChoisi - JourJulienLocal) / AnneeLifeClock;
    ColonneCalcul = 4;
    JourJulienTT = JdUTVersJdTT(JourProgresse);
    CalculerPlanetes(4, JourJulienTT);
    PlacerNoeudsChoisis(4, JourJulienTT);
    DessinerGrille(*ImageProgress, false);
    ColonneCalcul = 1;
}

void TFormLifeClock::DessinerCouronneBlanche(int r1, int r2)
{
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsClear;
    c.Pen.Color = Argent;
    c.Pen.Width = 1;
    c.Ellipse(xc - r1, yc - r1, xc + r1, yc + r1);
    c.Ellipse(xc - r2, yc - r2, xc + r2, yc + r2);
    // The circles are drawn without smoothing: the fill stops at their pixels and cannot leak.
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    c.FloodFill(xc + Arr(1.05 * r1), yc, Argent, fsBorder);
    c.Pen.Color = 0;
}

void TFormLifeClock::DessinerTransits(int r1)
{
    TCanvas& c = Image1->Canvas();
    c.Font.Name = VersQ(NomPoliceSymboles);
    c.Font.Size = 11;
    const int hw = c.TextWidth("A") / 2;
    const int rGlyphe = Arr(1.08 * r1);
    // A retrograde body's mark goes with its glyph: the pair is one box, spread apart from the
    // others on the ring, then each at the nearest place along it clear of what the ring shows;
    // the degrees come once every glyph and mark is written, each clear of them (written in turn
    // with the glyphs, a degree took the place of the next body's mark).
    const QRect marque(QPoint(Arr(2.2 * hw) - hw, Arr(0.2 * hw) - hw), QSize(c.TextWidth("@"), c.TextHeight("@")));
    const auto etendue = [&](int p) {
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const int l = c.TextWidth(lettre), h = c.TextHeight(lettre);
        QRect e(-l / 2, -h / 2, l, h);
        if (Positions[p][3] < 0) e |= marque;
        return e;
    };
    bool retrogrades = false;
    for (int i = 1; i <= NbPointsAffiches; ++i) retrogrades = retrogrades || Positions[PointsGlyphesExt[i]][3] < 0;
    if (retrogrades && NbPointsAffiches > 1) {
        const QRect e = QRect(-hw, -c.TextHeight("A") / 2, 2 * hw, c.TextHeight("A")) | marque;
        const double corde = std::hypot(e.width(), e.height()) + 2;
        const double separation = std::min(2 * std::asin(std::min(1.0, corde / (2.0 * rGlyphe))), 0.99 * 2 * M_PI / NbPointsAffiches);
        EtalerAngles(AnglesGlyphesExt, PointsGlyphesExt, NbPointsAffiches, static_cast<float>(separation));
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    std::vector<QRect> boites;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphesExt[i];
        if (p == 0 || p == 15) continue;
        c.Font.Name = VersQ(NomPoliceSymboles);
        c.Font.Size = 11;
        c.Font.Color = CouleurPointEcran[p];
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const QRect e = etendue(p);
        const QPoint q = PlaceLibreSurAnneau(c, xc, yc, rGlyphe, AnglesGlyphesExt[i] + AngleDepart, hw,
                                             c.TextHeight("A") / 2, lettre, e);
        AnglesGlyphesExt[i] = static_cast<float>(NormaliserAngle(std::atan2(-(q.y() - yc), q.x() - xc) - AngleDepart));
        TexteCentre(c, q, lettre);
        if (Positions[p][3] < 0) c.TextOut(q.x() + marque.x(), q.y() + marque.y(), "@");
        boites.push_back(e.translated(q));
    }
    c.RetenirGlyphesRoue(QPoint(xc, yc), std::move(boites));
    c.Font.Name = "Arial";
    c.Font.Size = 7;
    c.Font.Color = 0;
    const int lw = c.TextWidth("21°44") / 2, lh = c.TextHeight("9") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphesExt[i];
        if (p == 0 || p == 15) continue;
        const QString degres = VersQ(FormaterDegreDansSigne(Positions[p][4]));
        const QPoint d = CentreLibreSurRoue(c, xc, yc, Arr(1.17 * r1), AnglesGlyphesExt[i] + AngleDepart, lw, lh, degres);
        c.TextOut(d.x() - lw, d.y() - lh, degres);
    }
}

void TFormLifeClock::DessinerGrille(TImage& image, bool transits)
{
    TCanvas& c = image.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = Blanc;
    c.FillRect({0, 0, image.width(), image.height()});
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 10);
    const int cellule10 = Arr(1.2 * c.TextHeight("A"));
    const int gauche = transits ? 1 : 2;
    const std::vector<int> mobiles = transits ? std::vector<int>{5, 6, 7, 8, 9, 10, 13} : std::vector<int>{1, 2, 3, 4, 5, 6};
    const int nbColonnes = static_cast<int>(mobiles.size()) + 1, nbLignes = 15;
    const double orbe = transits ? SpinEditOrbTransit->value() * DegVersRad : OrbeProgression;
    // The longitudes written upwards over the columns rise from 2.6 H: the grid goes down as far as
    // needed for the longest of them to stay under the title.
    PolicePage(c, symboles, 6);
    int longueur = 0;
    for (int m : mobiles) longueur = std::max(longueur, c.TextWidth(VersQ(FormaterLongitudeGlyphe(Positions[m][4]))));
    const int montee = static_cast<int>(std::ceil(longueur * std::sin(M_PI / 3) + c.TextHeight("A") * 0.5));
    PolicePage(c, "Arial", 11);
    const int titre = c.TextHeight("A") + 2;
    const auto decalageDe = [&](int h) { return std::max(0, h / 5 + titre - (Arr(2.6 * h) - montee)); };
    // Cells as large as the symbols want, or smaller, with the symbols, where the picture is too
    // small for the whole grid (a laptop's work area leaves the transits' picture 270 high).
    int H = cellule10;
    while (H > 10 && (3 * H + decalageDe(H) + nbLignes * H + 1 > image.height() || gauche + nbColonnes * H + 1 > image.width()))
        --H;
    const auto taille = [&](int points) { return std::max(5, Arr(points * double(H) / cellule10)); };
    const int decalage = decalageDe(H);
    const int haut = 3 * H + decalage;
    c.TextOut(transits ? 3 * H : 2 * H, H / 5, transits ? "Transits" : "Progressions");
    DessinerQuadrillage(c, gauche, haut, H, static_cast<uint8_t>(nbColonnes), static_cast<uint8_t>(nbLignes));
    c.Brush.Style = bsClear;
    PolicePage(c, symboles, taille(10));
    const int lw = c.TextWidth("A") / 2, lh = c.TextHeight("A") / 2;
    auto cellule = [&](int col, int ligne) { return QPoint(gauche + col * H + H / 2 - lw, haut + ligne * H + H / 2 - lh); };
    for (int k = 1; k <= 13; ++k) {
        PolicePage(c, symboles, taille(10), CouleurPointEcran[k]);
        const QPoint p = cellule(0, k + 1);
        c.TextOut(p.x(), p.y(), QString(QChar(64 + k)));
    }
    for (size_t i = 0; i < mobiles.size(); ++i) {
        const int m = mobiles[i];
        const int col = static_cast<int>(i) + 1;
        PolicePage(c, symboles, taille(10), CouleurPointEcran[m]);
        QPoint p = cellule(col, 0);
        c.TextOut(p.x(), p.y(), QString(QChar(64 + m)));
        if (Positions[m][3] <= 0) {
            PolicePage(c, symboles, taille(12), CouleurPointEcran[m]);
            p = cellule(col, 1);
            c.TextOut(p.x(), p.y(), "@");
        }
        PolicePage(c, symboles, 6);
        TexteIncline(c, gauche + col * H, Arr(2.6 * H) + decalage, 600, VersQ(FormaterLongitudeGlyphe(Positions[m][4])));
        for (int k = 1; k <= 13; ++k) {
            double d = NormaliserAngle(Positions[m][4] - Natal[k]);
            if (d > M_PI) d = 2 * M_PI - d;
            for (int l = 0; l <= 6; ++l) {
                if (std::fabs(d - l * M_PI / 6) > orbe) continue;
                PolicePage(c, symboles, taille(9), CouleursAspectsGrille[l]);
                const QPoint q = cellule(col, k + 1);
                c.TextOut(q.x(), q.y(), QString(QChar(GlyphesAspectsGrille[l])));
                break;
            }
        }
    }
    image.update();
    image.show();
    image.raise();
}

void TFormLifeClock::BitBtn1Click()
{
    const int s = Arr(0.45 * Image1->width());
    CopierRectangle(Image1->Canvas(), {xc - s, yc - s, xc + s, yc + s}, s, s);
}

void TFormLifeClock::BitBtnImprimerClick()
{
    const int tranche = RadioGroupTrancheAge->checkedId();
    ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
        TCanvas& c = imprimante.Canvas();
        const QString symboles = VersQ(NomPoliceSymboles);
        int w = 0, L = 0, s = 0;
        MesurerPageCycles(c, w, L, s);
        PolicePage(c, "Arial", 9, 0, fsBold);
        c.TextOut(8 * w, 2 * L, VersQ(TitreTheme) + QString::fromUtf8(Periodes[tranche]));
        c.TextOut(8 * w, 3 * L,
                  VersQ(Copy(LigneDateHeure + " - " + Fiche.Ville + " - " + CoordonneesTexte, 1, 160)));
        const int x[5] = {8 * w, 17 * w, 25 * w, 31 * w, 35 * w};
        int ligne = 5, decalage = 0;
        for (int r = 0; r < NewGrid->RowCount(); ++r) {
            if (r == 59) {
                decalage = imprimante.PageWidth() / 2 - 8 * w;
                ligne = 5;
            } else if (r == 118) {
                imprimante.NewPage();
                decalage = 0;
                ligne = 3;
            }
            for (int col = 0; col < 5; ++col) {
                const bool symbole = col == 2 || col == 3;
                PolicePage(c, symbole ? symboles : QString("Arial"), symbole ? 7 : 9);
                c.TextOut(decalage + x[col], ligne * L - (symbole ? 0 : s), NewGrid->Cells(col, r));
            }
            ++ligne;
        }
    });
}

void TFormLifeClock::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "LifeClock.htm")) return;
    QWidget::keyPressEvent(e);
}
