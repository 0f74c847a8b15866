#include "SolLune.h"
#include "drawing/EnTetePage.h"
#include "techniques/commun/Controles.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Ouvertures.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

int TFormSoliLune::LargeurEcranForcee = 0;

const uint8_t MaitresDecans[36] = {9, 2, 10, 5, 1, 6, 4, 3, 7, 3, 4, 8, 2, 10, 9, 1, 6, 5,
                                   3, 7, 4, 4, 8, 3, 10, 9, 2, 6, 5, 1, 7, 4, 3, 8, 3, 4};
const uint16_t DivisionsLunaires[29] = {0,   13,  26,  39,  51,  64,  77,  90,  103, 116,
                                        129, 141, 154, 167, 180, 193, 206, 219, 231, 244,
                                        257, 270, 283, 296, 309, 321, 334, 347, 360};

namespace {

constexpr double AnneeTropique = 365.242198;

double ElongationNatale() { return NormaliserAngle(Positions[2][6] - Positions[1][6]); }

// An elongation's point on the disc: the New Moon on the left, 90° at the bottom.
QPoint PointDisque(int X, int Y, double rayon, double elongation) { return PointRoue(X, Y, rayon, M_PI + elongation); }

void TexteCentreSur(TCanvas& c, QPoint p, const QString& texte, int demiHauteur)
{
    c.TextOut(p.x() - c.TextWidth(texte) / 2, p.y() - demiHauteur, texte);
}

// A figure at an elongation on its ring about (X, Y), at the nearest free place along the ring:
// the elongation lines and the triangles cross the rings the figures stand on.
void FigureSurAnneauSoliLune(TCanvas& c, int X, int Y, int rayon, double elongation, const QString& texte,
                             int demiHauteur)
{
    const int hw = c.TextWidth(texte) / 2;
    const QPoint p = PlaceLibreSurAnneau(c, X, Y, rayon, M_PI + elongation, hw, demiHauteur, texte);
    c.TextOut(p.x() - hw, p.y() - demiHauteur, texte);
}

void Triangle(TCanvas& c, int X, int Y, double pointe, double base, double elongation, TColor couleur)
{
    c.Pen.Color = clBlack;
    c.Brush.Color = couleur;
    c.Brush.Style = bsSolid;
    c.Polygon({PointDisque(X, Y, pointe, elongation), PointDisque(X, Y, base, elongation - 2 * DegVersRad),
               PointDisque(X, Y, base, elongation + 2 * DegVersRad)});
}

// The records of a phase file: its lines in groups of `taille`.
std::vector<std::vector<std::string>> Enregistrements(const std::vector<std::string>& lignes, size_t taille)
{
    std::vector<std::vector<std::string>> enregistrements;
    for (size_t i = 0; i + taille <= lignes.size(); i += taille)
        enregistrements.emplace_back(lignes.begin() + static_cast<long>(i), lignes.begin() + static_cast<long>(i + taille));
    return enregistrements;
}

}  // namespace

double MomentProgresseSoliLunaire(double jourJulienNatal, double date)
{
    return jourJulienNatal + (date - jourJulienNatal) / AnneeTropique;
}

std::optional<double> InstantPhaseSoliLunaire(double jdUT, double elongation, uint8_t colonne, double* soleil,
                                              double* lune)
{
    const TEtatThemeGarde garde;
    const uint8_t avant = ColonneCalcul;
    // The elongation's arc short of the target, and the step the Moon's gain on the Sun gives:
    // some 12 degrees a day, so a start within a few days settles in three or four steps. Ten
    // days either side hold the one phase nearest the start.
    const auto arc = [=](double t) {
        ColonneCalcul = colonne;
        CalculerAstre(1, t);
        CalculerAstre(2, t);
        double ecart = NormaliserAngle(elongation - (Positions[2][colonne] - Positions[1][colonne]));
        if (ecart > M_PI) ecart -= 2 * M_PI;
        return ecart;
    };
    const auto pas = [&arc](double t) {
        const double ecart = arc(t);
        // The Moon's speed is kept in column 3 for column 1 only: its series here, for any column.
        const double vitesse = VitesseLune((t - 2415020) / 36525) - Positions[1][3];
        return vitesse > 0 ? ecart / vitesse : 0.0;
    };
    const auto t = AffinerInstant(jdUT, jdUT - 10, jdUT + 10, arc, pas);
    if (!t) {
        ColonneCalcul = avant;
        return std::nullopt;
    }
    // The bodies at the instant found, as the caller reads them.
    ColonneCalcul = colonne;
    CalculerAstre(1, *t);
    CalculerAstre(2, *t);
    if (soleil) *soleil = Positions[1][colonne];
    if (lune) *lune = Positions[2][colonne];
    ColonneCalcul = avant;
    return t;
}

// --- The disc ---------------------------------------------------------------------------------------

void DessinerDisqueSoliLunaire(TCanvas& c, int X, int Y, int echelle, bool papier,
                               const std::vector<std::string>& lunesAndrieu, float elongation, float arcAge)
{
    const int H = echelle;
    const int r1 = Arrondi(0.1905 * H), r2 = Arrondi(0.2476 * H), r3 = Arrondi(0.3048 * H), r4 = Arrondi(0.3666 * H);
    const int r5 = Arrondi(0.4048 * H);
    const int trait = papier ? 3 : 1;
    const double e0 = ElongationNatale();

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = trait;
    c.Brush.Style = bsClear;
    for (int r : {r1, r2, r3, r4}) c.Ellipse(X - r, Y - r, X + r, Y + r);
    // The two diameters run across the rings and stop at the inner circle, where the four
    // phases stand on them: inside it they would run under the phases' letters and the figures.
    for (int k = 0; k < 4; ++k) LigneRadiale(c, X, Y, r1, r4, k * M_PI / 2);
    for (int k = 1; k <= 11; ++k) LigneRadiale(c, X, Y, r3, r4, k * 30 * DegVersRad);
    for (int k = 1; k <= 35; ++k) LigneRadiale(c, X, Y, r3, r2, k * 10 * DegVersRad);

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    int demi = c.TextWidth("a") / 2;
    for (int k = 0; k < 36; ++k) {
        const QPoint p = PointRoue(X, Y, (r2 + r3) / 2, (k * 10 + 185) * DegVersRad);
        c.TextOut(p.x() - demi, p.y() - demi, CarAnsi(64 + MaitresDecans[k]));
    }
    c.Font.Size = 12;
    demi = c.TextWidth("a") / 2;
    for (int k = 0; k < 12; ++k) {
        const QPoint p = PointRoue(X, Y, Arrondi(0.3428 * H), (210 + k * 30 + 15) * DegVersRad);
        c.TextOut(p.x() - demi, p.y() - demi, CarAnsi(97 + k));
    }

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    const int hUn = c.TextHeight("1") / 2;
    int numero = 1;
    for (int q0 = 0; q0 < 360; q0 += 90) {
        for (int j = 1; j <= 6; ++j) LigneRadiale(c, X, Y, r1, r2, M_PI + (q0 + DivisionsLunaires[j]) * DegVersRad);
        for (int j = 0; j < 7; ++j, ++numero) {
            const double milieu = q0 + (DivisionsLunaires[j] + DivisionsLunaires[j + 1]) / 2.0;
            TexteCentreSur(c, PointDisque(X, Y, (r1 + r2) / 2, milieu * DegVersRad), QString::number(numero), hUn);
        }
    }

    c.Pen.Width = trait;
    LigneRadiale(c, X, Y, Arrondi(0.138 * H), r1, M_PI + e0);
    Triangle(c, X, Y, r1, 1.06 * r1, e0, papier ? clBlack : clRed);
    Triangle(c, X, Y, r1, 1.06 * r1, NormaliserAngle(e0 + arcAge), papier ? clBlue : clAqua);
    const int R = Arrondi(0.4443 * H);
    c.Pen.Width = trait;
    LigneRadiale(c, X, Y, R, r4, M_PI + elongation);
    Triangle(c, X, Y, R, 1.05 * R, elongation, papier ? clBlue : clRed);
    // The figures find free places beside the elongation lines; the phases stand where the
    // diameters end. Each is written on a box of the disc's white all the same.
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Pen.Width = 1;

    c.Font.Size = 7;
    const int l22 = c.TextWidth("22");
    const int h2 = c.TextHeight("2") / 2;
    for (int j = 1; j <= 27; ++j)
        if (DivisionsLunaires[j] % 90 != 0)
            FigureSurAnneauSoliLune(c, X, Y, r1 - l22, DivisionsLunaires[j] * DegVersRad,
                                    QString::number(DivisionsLunaires[j]), h2);

    // The four phases inside the inner circle, drawn with the moon-phase letters of the symbol
    // font: the New Moon at 0°, the first quarter at 90°, the Full Moon at 180°, the last at 270°.
    // Each at the nearest place along its ring clear of the elongation line and the figures: the
    // birth's line ends on the inner circle, where a phase written on a box of its own cut it.
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 17;
    c.Font.Color = clBlack;
    const int s = c.TextWidth("D") / 2, o = Arrondi(s / 5.0);
    {
        const QFontMetrics fm(c.PoliceQt());
        for (const auto& [angle, phase] : {std::pair{M_PI, "]"}, std::pair{0.0, "_"}, std::pair{M_PI / 2, "`"},
                                           std::pair{3 * M_PI / 2, "^"}}) {
            const QString t = QString::fromLatin1(phase);
            // Its ink, not its box: the box's foot would reach past the inner circle below.
            const QRect encre = fm.tightBoundingRect(t).translated(-s, -s + fm.ascent());
            const QPoint p = PlaceLibreSurAnneau(c, X, Y, r1 - o - s, angle, s, s, t, encre);
            // Clear of the lines by its ink, its box's margins may still reach one.
            c.Brush.Style = bsClear;
            c.TextOut(p.x() - s, p.y() - s, t);
            c.Brush.Style = bsSolid;
        }
    }

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    const int pasLigne = Arrondi(1.5 * c.TextHeight("2"));
    // The ages of each twelfth stand in a column of up to three lines, the column at the nearest
    // place along its ring clear of the progressed elongation's line that crosses it.
    struct ColonneAges {
        double angle;
        std::vector<std::pair<int, QString>> lignes;  // the line's offset and its age
    };
    std::vector<ColonneAges> colonnes;
    int decalage = -pasLigne, ecrits = 0;
    for (const auto& e : Enregistrements(lunesAndrieu, 2)) {
        const double i = TexteVersReel(e[0]), x = TexteVersReel(e[1]);
        if (x < 0) continue;
        const double angle = i * 30 * DegVersRad;
        auto k = std::find_if(colonnes.begin(), colonnes.end(), [&](const ColonneAges& a) { return a.angle == angle; });
        if (k == colonnes.end()) k = colonnes.insert(colonnes.end(), {angle, {}});
        k->lignes.emplace_back(decalage, VersQ(FormaterAnneesMoisPoint(x)));
        ++ecrits;
        if (ecrits == 12 || ecrits == 24) decalage += pasLigne;
        if (ecrits == 36) break;
    }
    for (const ColonneAges& a : colonnes) {
        QRect etendue;
        QString large;
        for (const auto& [dy, t] : a.lignes) {
            etendue |= QRect(-c.TextWidth(t) / 2, dy - h2, c.TextWidth(t), c.TextHeight(t));
            if (c.TextWidth(t) > c.TextWidth(large)) large = t;
        }
        const QPoint p = PlaceLibreSurAnneau(c, X, Y, r5, M_PI + a.angle, c.TextWidth(large) / 2, h2, large, etendue);
        for (const auto& [dy, t] : a.lignes) TexteCentreSur(c, p + QPoint(0, dy), t, h2);
    }

    c.Font.Color = papier ? clBlack : clBlue;
    const int e = Arrondi(e0 / DegVersRad);
    int p = 0;
    while (p < 28 && DivisionsLunaires[p] < e) ++p;
    for (int i = 0; i <= 7; ++i) {
        int j = p + i;
        if (j > 28) j -= 28;
        int ecart = DivisionsLunaires[j] - e;
        if (ecart < 0) ecart += 360;
        FigureSurAnneauSoliLune(c, X, Y, Arrondi(0.13 * H), DivisionsLunaires[j] * DegVersRad, QString::number(ecart), h2);
    }
    const int p2 = e / 10 + 1;
    for (int i = 0; i <= 8; ++i)
        FigureSurAnneauSoliLune(c, X, Y, r3 + l22, (p2 + i) * 10 * DegVersRad, QString::number((p2 + i) * 10 - e), h2);
    c.Brush.Style = bsClear;
    c.Font.Color = clBlack;
}

// --- The window ---------------------------------------------------------------------------------------

TFormSoliLune::TFormSoliLune(QWidget* parent, const TOuvertureSoliLunaire* ouverture) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    std::error_code ec;
    std::filesystem::current_path(RepertoireProgramme, ec);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    GridPhases = new TKStringGrid(zone);
    GridPhases->setObjectName(QStringLiteral("GridPhases"));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(60);
    racine->addWidget(Panel1);
    LabelDate = new QLabel(QStringLiteral("Entrez une date :"), Panel1);
    MaskEditDate = new QLineEdit(Panel1);
    MaskEditDate->setObjectName(QStringLiteral("MaskEditDate"));
    MaskEditDate->setInputMask(QStringLiteral("99/99/9999;_"));
    MaskEditDate->setFixedWidth(90);
    auto bouton = [this](const char* nom, const QString& texte, const char* bulle, int largeur) {
        auto* b = new QPushButton(texte, Panel1);
        b->setObjectName(QString::fromLatin1(nom));
        if (bulle) b->setToolTip(QString::fromUtf8(bulle));
        b->setFixedSize(largeur, 24);
        return b;
    };
    BtnCalculer = bouton("BtnCalculer", QStringLiteral("Calculer"), "Calculer", 70);
    BtnNow = bouton("BtnNow", QStringLiteral("Now"), nullptr, 50);
    BtnPlus1an = bouton("BtnPlus1an", QStringLiteral("+"), nullptr, 24);
    BtnMoins1an = bouton("BtnMoins1an", QStringLiteral("-"), nullptr, 24);
    Label1an = new QLabel(QStringLiteral("1 an"), Panel1);
    BtnPlus30j = bouton("BtnPlus30j", QStringLiteral("+"), nullptr, 24);
    BtnMoins30J = bouton("BtnMoins30J", QStringLiteral("-"), nullptr, 24);
    Label30j = new QLabel(QStringLiteral("30 j"), Panel1);
    for (QPushButton* b : {BtnPlus1an, BtnMoins1an, BtnPlus30j, BtnMoins30J}) MarquerPasDeTemps(b);
    BtnImprimer = bouton("BtnImprimer", QStringLiteral("Imprimer"), "Imprimer", 70);
    BtnFermer = bouton("BtnFermer", QStringLiteral("Fermer"), nullptr, 70);
    connect(BtnCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculerClick(); }); });
    connect(BtnNow, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnNowClick(); }); });
    connect(BtnPlus1an, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPasClick(1); }); });
    connect(BtnMoins1an, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPasClick(2); }); });
    connect(BtnPlus30j, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPasClick(3); }); });
    connect(BtnMoins30J, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPasClick(4); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, [this] { ProtegerAction([&] {
        ReinitialiserCrayonImprimante();
        close();
    }); });
    GridPhases->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { ligneChoisie_ = std::max(0, row); };
    GridPhases->OnClick = [this](TKStringGrid*) { ProtegerAction([this] { GridPhasesClick(); }); };

    const QSize client = OccuperBureau(this);
    Image1->SetSize(client.width(), client.height() - Panel1->height());
    abscisseReference_ = Arrondi(client.width() / 1.8);
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" : Astrologie Soli-lunaire"));
    MaskEditDate->setText(DateDuJourLocal().toString(QStringLiteral("dd/MM/yyyy")));
    Disposer();
    // Placed again at each width the panel takes, the row as wide as the window allows.
    PlacerALaTaille(*Panel1, [this] { Disposer(); });
    setMinimumWidth(std::min(client.width(), BtnFermer->geometry().right() - LabelDate->x() + 6));
    // The window keeps its own phases: the quarters its command handed (opened without them,
    // those of the chart it opens on) and the 30° phases of its chart.
    lunes_ = ouverture ? ouverture->lunes : LignesLunes(LunesDuTheme());
    lunesAndrieu_ = LignesLunesAndrieu();
    RemplirTableNouvellesLunes();
    BtnImprimer->setEnabled(false);
    Image1->Canvas().Brush.Color = clWhite;
    Image1->Canvas().Brush.Style = bsSolid;
    Image1->Canvas().FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    BtnCalculerClick();
    show();
    MaskEditDate->setFocus();
    // The picture takes the room above the panel at each size, drawn again for it.
    ImageALaTailleDuParent(*Image1, [this] { DessinerSoliLune(); });
}

TFormSoliLune::~TFormSoliLune() = default;

void TFormSoliLune::Disposer()
{
    const int y = 6, y2 = 32;
    LabelDate->adjustSize();
    // The row's width, so that a window the user made narrower keeps its end inside the panel.
    const int rangee = LabelDate->width() + 3 + MaskEditDate->width() + 5 + BtnCalculer->width() + 5 + BtnNow->width() + 5 +
                       BtnPlus1an->width() + 3 + Label1an->sizeHint().width() + 5 + BtnPlus30j->width() + 3 +
                       Label30j->sizeHint().width() + 5 + BtnImprimer->width() + 5 + BtnFermer->width();
    int x = std::max(2, std::min(abscisseReference_ - 298, Panel1->width() - rangee - 2));
    LabelDate->move(x, y + 4);
    x += LabelDate->width() + 3;
    MaskEditDate->move(x, y);
    x += MaskEditDate->width() + 5;
    BtnCalculer->move(x, y);
    x += BtnCalculer->width() + 5;
    BtnNow->move(x, y);
    x += BtnNow->width() + 5;
    BtnPlus1an->move(x, y);
    BtnMoins1an->move(x, y2);
    Label1an->move(x + BtnPlus1an->width() + 3, y + 14);
    x += BtnPlus1an->width() + 3 + Label1an->sizeHint().width() + 5;
    BtnPlus30j->move(x, y);
    BtnMoins30J->move(x, y2);
    Label30j->move(x + BtnPlus30j->width() + 3, y + 14);
    x += BtnPlus30j->width() + 3 + Label30j->sizeHint().width() + 5;
    BtnImprimer->move(x, y);
    BtnFermer->move(x + BtnImprimer->width() + 5, y);
}

void TFormSoliLune::RemplirTableNouvellesLunes()
{
    TKStringGrid* g = GridPhases;
    g->Columns().Clear();
    const char* titres[6] = {"", " Longit.", "  Date progression", "  Date vie", "  Age     ", ""};
    const int w = QFontMetrics(font()).horizontalAdvance(QLatin1Char('A'));
    const int largeurs[6] = {5 * w, 8 * w, 19 * w, 10 * w, 9 * w, 0};
    int total = 15;
    for (int i = 0; i < 6; ++i) {
        TKGridColumn* col = g->Columns().Add();
        col->SetCaption(QString::fromUtf8(titres[i]));
        col->SetWidth(largeurs[i]);
        col->SetReadOnly(true);
        total += largeurs[i] + 1;
    }
    g->Columns()[4]->SetAlignment(taRightJustify);
    TFont glyphes = g->Columns()[1]->Font();
    glyphes.Name = QStringLiteral("Vespra F");
    g->Columns()[1]->SetFont(glyphes);
    g->SetRowCount(5);
    g->setFixedWidth(total);
    g->setFixedHeight(6 * g->DefaultRowHeight() + 2 * g->frameWidth() + 2);
    PlacerTableSoliLune();

    const double jj = JourJulien;
    double s = 0;
    ChercherNouvelleLunePrenatale(s, jj);
    double longitude = 0;
    const auto prenatale = InstantPhaseSoliLunaire(s, 0, 4, nullptr, &longitude);
    auto dateHeure = [](double j) {
        return VersQ(Copy(EcrireInstant(j, TDateInstant::Points, " - ", THeureInstant::HM), 1, 26));
    };
    // A New Moon the library does not confirm leaves its row blank.
    if (prenatale) {
        g->SetCells(0, 0, QStringLiteral("NLA"));
        g->SetCells(1, 0, VersQ(FormaterLongitudeGlyphe(longitude)));
        g->SetCells(2, 0, dateHeure(*prenatale));
    }
    int rang = 1;
    for (const auto& e : Enregistrements(lunes_, 4)) {
        if (rang > 4) break;
        if (TexteVersReel(e[0]) != 1) continue;
        // The file's New Moons come from the mean-lunation series, up to two minutes off: the
        // table gives the instant of the conjunction itself.
        const auto exacte = InstantPhaseSoliLunaire(TexteVersReel(e[1]), 0, 4);
        if (!exacte) continue;
        const double j = *exacte;
        const double vie = jj + (j - jj) * AnneeTropique;
        g->SetCells(0, rang, QStringLiteral("NL%1").arg(rang));
        g->SetCells(1, rang, VersQ(FormaterLongitudeGlyphe(TexteVersReel(e[3]))));
        g->SetCells(2, rang, dateHeure(j));
        g->SetCells(3, rang, VersQ(JdVersDate(vie)));
        g->SetCells(4, rang, VersQ(FormaterEntierZeros(Trunc(j - jj), 2) + "a " +
                                   FormaterEntierZeros(Trunc(Frac(j - jj) * 12), 2) + "m"));
        g->SetCells(5, rang, QString::number(vie, 'f', 3));
        ++rang;
    }
    g->raise();
}

void TFormSoliLune::BtnCalculerClick()
{
    const std::string texte = MaskEditDate->text().toStdString();
    int32_t jour = 0, mois = 0, an = 0;
    if (!ControlerDateSaisie("Date", texte, jour, mois, an)) {
        MaskEditDate->setFocus();
        return;
    }
    const double D = DateVersJd(jour, mois, an, 0.5);
    // The natal chart under the settings of the moment, kept once the disc is drawn.
    TRadixSelonReglages natal = natalSL_;
    natal.Actualiser();
    double q = MomentProgresseSoliLunaire(JourJulien, D);
    const double qTT = JdUTVersJdTT(q);
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 7;
    OublierErreursEphemeride();
    CalculerSoleil(qTT);
    CalculerLune(qTT);
    ColonneCalcul = colonne;
    // No disc drawn from a progressed Sun or Moon the library could not compute.
    if (!RechercheCalculable()) return;
    arcAge_ = static_cast<float>((q - JourJulien) * DegVersRad);
    age_ = FormaterAnneesMois(q - JourJulien);
    elongation_ = static_cast<float>(NormaliserAngle(Positions[2][7] - Positions[1][7]));
    date_ = texte;
    DessinerSoliLune();
    BtnImprimer->setEnabled(true);
    natalSL_ = natal;
    if (!DisqueALEcran())
        AfficherMessage(TypeMessage::Information,
                        "La résolution est trop petite pour un affichage à l'écran. Cliquez directement sur le "
                        "bouton \"Imprimer\"");
}

void TFormSoliLune::PlacerTableSoliLune()
{
    GridPhases->move(1, Image1->height() / 2 - GridPhases->height() / 2 - 18);
}

bool TFormSoliLune::DisqueALEcran()
{
    return (LargeurEcranForcee > 0 ? LargeurEcranForcee : EcranBureau().width()) > 799;
}

void TFormSoliLune::DessinerSoliLune()
{
    PlacerTableSoliLune();
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    // Nothing computed yet (the date is the last computation's), or a screen too narrow for the disc.
    if (date_.empty() || !DisqueALEcran()) {
        Image1->update();
        return;
    }
    const std::string& texte = date_;
    const int H = Image1->height();
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    c.Brush.Style = bsClear;
    const int x = c.TextWidth("A"), h = c.TextHeight("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), x, 0, h, {.titreGras = false});
    c.TextOut(x, 5 * h, VersQ("Lune-Soleil à la naissance : " + FormaterAngleSigneDM(2, ElongationNatale())));
    c.TextOut(x, 6 * h, VersQ("Lune-Soleil progressé pour le " + texte + " : " +
                              FormaterAngleSigneDM(2, elongation_)));
    c.TextOut(x, 7 * h, VersQ("Age : " + age_));
    // The disc, its ring of ages included, stands clear of the header where the picture is wide
    // enough: right of its longest line, inside the picture.
    int droiteEntete = 0;
    for (const std::string& ligne : {"Lune-Soleil à la naissance : " + FormaterAngleSigneDM(2, ElongationNatale()),
                                     "Lune-Soleil progressé pour le " + texte + " : " +
                                         FormaterAngleSigneDM(2, elongation_),
                                     "Age : " + age_, LigneDateHeure, TitreTheme})
        droiteEntete = std::max(droiteEntete, x + c.TextWidth(VersQ(ligne)));
    c.Font.Size = 7;
    const int etendue = Arrondi(0.4048 * H) + c.TextWidth(QStringLiteral(" 00.00")) / 2 + 4;
    const int W = Image1->width();
    const int X = std::max(Arrondi(W / 1.8), std::min(W - etendue, droiteEntete + etendue));
    DessinerDisqueSoliLunaire(c, X, H / 2, H, false, lunesAndrieu_, elongation_, arcAge_);
    Image1->update();
}

void TFormSoliLune::BtnNowClick()
{
    MaskEditDate->setText(DateDuJourLocal().toString(QStringLiteral("dd/MM/yyyy")));
    BtnCalculerClick();
}

void TFormSoliLune::BtnPasClick(int tag)
{
    int32_t jour = 0, mois = 0, an = 0;
    const std::string texte = MaskEditDate->text().toStdString();
    if (!ControlerDateSaisie("Date", texte, jour, mois, an)) return;
    double J = DateVersJd(jour, mois, an, 0.5);
    const double pas[5] = {0, 365, -365, 30, -30};
    J += pas[tag];
    if (!ControlerJourEphemeride("Date", J)) return;
    CalculerALaDate(VersQ(JdVersDateBarres(J)));
}

void TFormSoliLune::CalculerALaDate(const QString& date)
{
    // A computation that fails leaves the date field on the date of the table shown.
    const QString montree = MaskEditDate->text();
    MaskEditDate->setText(date);
    try {
        BtnCalculerClick();
    } catch (...) {
        MaskEditDate->setText(montree);
        throw;
    }
}

void TFormSoliLune::GridPhasesClick()
{
    if (ligneChoisie_ == 0) return;
    const QString vie = GridPhases->Cells(5, ligneChoisie_);
    if (vie.isEmpty()) return;
    CalculerALaDate(VersQ(JdVersDateBarres(vie.toDouble())));
}

void TFormSoliLune::BtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("A"), x = 5 * c.TextWidth("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), x, h, h, {.titreGras = false});
    c.TextOut(x, 7 * h,
              VersQ("Distance Lune-Soleil à la naissance : " + FormaterAngleSigneDM(2, ElongationNatale())));
    c.TextOut(x, 8 * h, VersQ("Distance progressée Lune-Soleil pour la date du " + date_ + " : " +
                              FormaterAngleSigneDM(2, elongation_)));
    c.TextOut(x, 9 * h, VersQ("Age : " + age_));
    DessinerDisqueSoliLunaire(c, page.Width() / 2, page.Height() / 2, page.Width(), true, lunesAndrieu_, elongation_,
                              arcAge_);
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

void TFormSoliLune::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "PhasesSoli-Lunaire.htm")) QWidget::keyPressEvent(event);
}

namespace {
const bool enregistrementSoliLune =
    EnregistrerFenetre("TFormSoliLune", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        return new TFormSoliLune(proprietaire, std::any_cast<TOuvertureSoliLunaire>(&ouverture));
    });
}  // namespace
