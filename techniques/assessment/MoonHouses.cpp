#include "techniques/assessment/MoonHouses.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/VersQ.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormMoonHouses);

// ---- The framing New Moon ------------------------------------------------------------------------

namespace {

// The exact conjunction (UT) of lunation n, from the series' instant brought once to UT.
double ConjonctionLunaison(double n)
{
    const double estime = JdTTVersJdUT(DateSyzygie(n));
    // Without lunar data there is no instant: never the series' in its place.
    return InstantConfirme(AffinerPhaseLunaire(0, estime), "de la Nouvelle Lune");
}

}  // namespace

TNouvelleLuneCadre NouvelleLuneCadre(double jdUT, double soleil, double lune)
{
    const TEtatThemeGarde garde;
    TNouvelleLuneCadre r;
    r.Prenatale = NormaliserAngle(lune - soleil) < Pi;
    double k;
    ChercherDerniereSyzygie(k, jdUT);
    // The estimate's 16-day window can stop one syzygy short when two fall within it: move on
    // to the last one before the birth.
    while (JdTTVersJdUT(DateSyzygie(k + 0.5)) <= jdUT) k += 0.5;
    while (JdTTVersJdUT(DateSyzygie(k)) > jdUT) k -= 0.5;
    // Whole lunation numbers are New Moons: the one at or before the last syzygy, or the next.
    const double n = std::floor(k) + (r.Prenatale ? 0 : 1);
    r.JourUT = ConjonctionLunaison(n);
    // The series is minutes off: a birth that close to a conjunction is placed by the exact
    // instants, the last one at or before the birth or the first one after it.
    const double voisine = r.JourUT > jdUT ? n - 1 : n + 1;
    const double autre = ConjonctionLunaison(voisine);
    if (r.Prenatale ? (r.JourUT > jdUT || autre <= jdUT) : (r.JourUT <= jdUT || autre > jdUT)) r.JourUT = autre;
    ColonneCalcul = 7;
    CalculerAstre(2, r.JourUT);
    r.LongitudeLune = Positions[2][7];
    r.Legende = std::string(r.Prenatale ? "NL prénatale le " : "NL postnatale le ") + EcrireInstant(r.JourUT, TDateInstant::Points, " à ", THeureInstant::HM) + " (TU) à ";
    return r;
}

// ---- Divisions and tables ----------------------------------------------------------------------

double LargeurMaisonLunaire(int n)
{
    if (n <= 13) return 8.5 + 0.5 * (n - 1);
    if (n <= 15) return 30.5;
    return 14.5 - 0.5 * (n - 16);
}

TDebutsLunaires DebutsMaisonsLunaires(double longitudeNouvelleLune)
{
    TDebutsLunaires d{};
    d[1] = NormaliserAngle(longitudeNouvelleLune);
    for (int n = 2; n <= 28; ++n) d[n] = NormaliserAngle(d[n - 1] + LargeurMaisonLunaire(n - 1) * DegVersRad);
    return d;
}

TDebutsLunaires DebutsDemeuresLunaires()
{
    TDebutsLunaires d{};
    d[1] = 0.00001;
    for (int k = 2; k <= 28; ++k) d[k] = (k - 1) * DeuxPi / 28;
    return d;
}

char LettreMaitreDemeure(int k) { return "ABECFDG"[(k - 1) % 7]; }

std::vector<TLigneLunaire> TableLunaire(const TDebutsLunaires& debuts, const std::array<double, 16>& longitudes,
                                        const std::array<bool, 16>& absents)
{
    std::vector<TLigneLunaire> t;
    auto ligne = [&](const QString& libelle, double l, bool point) {
        t.push_back({libelle, VersQ(FormaterLongitudeGlyphe(l)), VersQ(FormatFloat("000.00000", l * RadVersDeg)), point});
    };
    for (int n = 1; n <= 28; ++n) ligne(QString::number(n), debuts[n], false);
    for (int p = 1; p <= 15; ++p)
        if (!absents[p]) ligne(QString(QChar('A' + p - 1)), longitudes[p], true);
    std::stable_sort(t.begin(), t.end(), [](const TLigneLunaire& a, const TLigneLunaire& b) { return a.Cle < b.Cle; });
    return t;
}

// ---- The window ----------------------------------------------------------------------------------

namespace {

// Screen colours, and on paper those of a colour print, else black.
TColor CouleurLunaire(const TCanvas& c, TColor couleur)
{
    return !c.EstImprimante() || ImpressionCouleur ? couleur : clBlack;
}

// A text centred on a point: half its width and half the height of "A" off.
void TexteCentreLunaire(TCanvas& c, QPoint p, const QString& texte)
{
    c.TextOut(p.x() - c.TextWidth(texte) / 2, p.y() - c.TextHeight("A") / 2, texte);
}

void CercleLunaire(TCanvas& c, int X, int Y, int r)
{
    c.Brush.Style = bsClear;
    c.Ellipse(X - r, Y - r, X + r, Y + r);
}

// The wheel's sizes are drawn for a unit of 3 screen pixels (the printed page's unit at the
// screen's resolution): on a smaller screen wheel the texts shrink with their rings, so that a
// number stays between the two circles it sits between.
int TailleLunaire(const TCanvas& c, int taille, int u)
{
    if (c.EstImprimante() || u >= 3) return taille;
    return std::max(5, Arrondi(taille * u / 3.0));
}

// The screen angle of longitude 0: the reference Ascendant on the left; 0° Aries there for a
// chart without houses, whose Ascendant is not computed.
double DepartLunaire()
{
    return Pi - (SystemeMaisons != 0 ? Positions[11][6] : 0);
}

}  // namespace

// A degree scale between two radii: ticks hanging from the outer circle, deeper every 5° and
// 10°, and a line across every 30°.
void TFormMoonHouses::DivisionEnDegres(TCanvas& c, int X, int Y, double depart, int exterieur, int interieur)
{
    const int largeur = exterieur - interieur;
    c.Pen.Color = clBlack;
    c.Pen.Width = c.EstImprimante() ? 2 : 1;
    for (int d = 0; d < 360; ++d) {
        const double f = d % 30 == 0 ? 1 : d % 10 == 0 ? 0.7 : d % 5 == 0 ? 0.4 : 0.15;
        LigneRadiale(c, X, Y, exterieur - f * largeur, exterieur, depart + d * DegVersRad);
    }
}

// The sign ring on screen: each sign's sector a filled path in its element's colour, circles,
// sign lines and glyphs over it.
void TFormMoonHouses::DessinerZodiaque(TCanvas& c, int X, int Y, int taille, double depart, int interieur, int exterieur)
{
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    for (int s = 0; s < 12; ++s) {
        std::vector<QPoint> secteur;
        for (int d = 0; d <= 30; d += 2) secteur.push_back(PointRoue(X, Y, exterieur, depart + (30 * s + d) * DegVersRad));
        for (int d = 30; d >= 0; d -= 2) secteur.push_back(PointRoue(X, Y, interieur, depart + (30 * s + d) * DegVersRad));
        c.Brush.Color = CouleurFondSigneEcran[s % 4];
        c.Pen.Color = CouleurFondSigneEcran[s % 4];
        c.Polygon(secteur);
    }
    c.Pen.Color = clBlack;
    CercleLunaire(c, X, Y, exterieur);
    CercleLunaire(c, X, Y, interieur);
    for (int s = 0; s < 12; ++s) LigneRadiale(c, X, Y, interieur, exterieur, depart + s * Pi / 6);
    PolicePage(c, VersQ(NomPoliceSymboles), taille, clBlack);
    for (int s = 0; s < 12; ++s)
        TexteCentreLunaire(c, PointRoue(X, Y, (interieur + exterieur) / 2.0, depart + (30 * s + 15) * DegVersRad),
                           QString(QChar('a' + s)));
}

TFormMoonHouses::TFormMoonHouses(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Freed when closed: every opening builds a new window on the chart of the moment.
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

TFormMoonHouses::~TFormMoonHouses()
{
}

void TFormMoonHouses::FormCreate()
{
    setWindowTitle(VersQ(TitreTheme + " : " + "Maisons & Demeures lunaires"));
    setStyleSheet(QStringLiteral("background: white;"));
    const QRect zone = ZoneBureau();
    auto* racine = new QHBoxLayout(this);
    auto grille = [&](const QString& titre) {
        auto* colonne = new QVBoxLayout;
        colonne->addWidget(new QLabel(titre, this));
        QTableWidget* g = GrillePoints(this, 3, 43, QStringLiteral("Arial"), 9);
        const int lettre = QFontMetrics(QFont(QStringLiteral("Arial"), 9)).horizontalAdvance('0');
        g->setColumnWidth(0, 5 * lettre);
        g->setColumnWidth(1, 7 * lettre + 8);
        g->setColumnHidden(2, true);
        g->setFixedWidth(12 * lettre + 8 + g->frameWidth() * 2 + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
        colonne->addWidget(g, 1);
        return std::make_pair(colonne, g);
    };
    auto [gauche, gm] = grille(QStringLiteral("Maisons lunaires"));
    auto [droite, gd] = grille(QStringLiteral("Demeures lunaires"));
    GridMaisons = gm;
    GridDemeures = gd;
    // The picture takes the whole height, the button goes under the left table.
    Image1 = new TImage(this);
    const int cote = std::max(300, zone.height() - 50);
    Image1->setFixedSize(cote, cote);
    Image1->SetSize(cote, cote);
    ButtonPrint = new QPushButton(QStringLiteral("Print"), this);
    gauche->addWidget(ButtonPrint);
    connect(ButtonPrint, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonPrintClick(); }); });
    racine->addLayout(gauche);
    racine->addWidget(Image1, 1, Qt::AlignCenter);
    racine->addLayout(droite);

    xc = Image1->width() / 2;
    yc = Image1->height() / 2;
    CalculePosNL();
    Maisons = DebutsMaisonsLunaires(NouvelleLune.LongitudeLune);
    Demeures = DebutsDemeuresLunaires();
    std::array<double, 16> longitudes{};
    std::array<bool, 16> absents{};
    for (int p = 1; p <= 15; ++p) {
        longitudes[p] = Positions[p][1];
        // The angles of a chart without houses are not computed.
        absents[p] = PointsIndisponibles[p] || (SystemeMaisons == 0 && (p == 11 || p == 12));
    }
    TableMaisons = TableLunaire(Maisons, longitudes, absents);
    TableDemeures = TableLunaire(Demeures, longitudes, absents);
    const QFont symboles(VersQ(NomPoliceSymboles), 9);
    for (auto [g, table] : {std::make_pair(GridMaisons, &TableMaisons), std::make_pair(GridDemeures, &TableDemeures)}) {
        g->setRowCount(static_cast<int>(table->size()));
        for (int r = 0; r < static_cast<int>(table->size()); ++r) {
            const TLigneLunaire& l = (*table)[r];
            EcrireCellulePoints(*g, r, 0, l.Libelle);
            if (l.Point) g->item(r, 0)->setFont(symboles);
            EcrireCellulePoints(*g, r, 1, l.Longitude);
            g->item(r, 1)->setFont(symboles);
            EcrireCellulePoints(*g, r, 2, l.Cle);
        }
    }

    TCanvas& c = Image1->Canvas();
    // Rounded up, the unit would push the outer ring (116 units from the centre) off the picture,
    // or up into the New Moon's caption written at the top.
    PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
    const int basLegende = 10 + c.TextHeight("A") + 2;
    Unite = std::max(1, std::min({Arrondi(0.9 * Image1->height() / 210), Image1->height() / 232,
                                  (yc - basLegende) / 116}));
    const int u = Unite;
    DessinerTheme(c, xc, yc, u);
    DessinerMaisonsLunaires(c, xc, yc, u);
    // The New Moon's caption, centred with the room of its longitude after it.
    PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
    c.Brush.Style = bsClear;
    const QString legende = VersQ(NouvelleLune.Legende);
    const int x = (Image1->width() - c.TextWidth(legende + QStringLiteral("xxxxxxx"))) / 2;
    c.TextOut(x, 10, legende);
    const int apres = x + c.TextWidth(legende);
    PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
    c.TextOut(apres, 10, VersQ(FormaterLongitudeGlyphe(NouvelleLune.LongitudeLune)));
    Image1->update();

    PlacerDansBureau(this, zone);
    show();
}

void TFormMoonHouses::CalculePosNL()
{
    NouvelleLune = NouvelleLuneCadre(JourJulien, Positions[1][6], Positions[2][6]);
}

void TFormMoonHouses::DessinerTheme(TCanvas& c, int X, int Y, int u)
{
    const bool papier = c.EstImprimante();
    const double depart = DepartLunaire();
    if (!papier) {
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.FillRect(c.ClipRect());
    }
    // The printed ring paints a white disc over what lies inside it: it comes first.
    if (papier) ImprimerCouronneSignes(X, Y, 86 * u, 93 * u, static_cast<float>(depart), 9);
    else DessinerZodiaque(c, X, Y, TailleLunaire(c, 9, u), depart, 86 * u, 93 * u);
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = CouleurLunaire(c, clRed);
    CercleLunaire(c, X, Y, 52 * u);
    CercleLunaire(c, X, Y, 61 * u);
    c.Pen.Color = clBlack;
    CercleLunaire(c, X, Y, 66 * u);
    c.Pen.Color = papier ? CouleurLunaire(c, clBlue) : clBlack;
    for (int r : {99, 108, 116}) CercleLunaire(c, X, Y, r * u);

    // Houses: cusps to the centre, numerals in the middle of each house.
    if (SystemeMaisons != 0) {
        c.Pen.Color = clBlack;
        for (int i = 1; i <= 12; ++i) LigneRadiale(c, X, Y, 0, 52 * u, depart + Cuspides[i]);
        PolicePage(c, QStringLiteral("Times New Roman"), TailleLunaire(c, 9, u), clBlack);
        for (int i = 1; i <= 12; ++i)
            TexteCentreLunaire(c, PointRoue(X, Y, 0.7 * 52 * u, depart + MiPointAngulaire(Cuspides[i], Cuspides[i % 12 + 1])),
                               QString::fromLatin1(NumerosMaisons[i]));
    }

    DivisionEnDegres(c, X, Y, depart, 99 * u, 93 * u);
    DivisionEnDegres(c, X, Y, depart, 66 * u, 61 * u);

    // The points: a line from the longitude to the spread glyph, the glyph, "@" when retrograde.
    const int rayonGlyphe = Arrondi(1.03 * (66 * u + 86 * u) / 2);
    c.Pen.Width = papier ? 2 : 1;
    c.Brush.Style = bsClear;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (PointsIndisponibles[p]) continue;
        const TColor couleur = papier && !ImpressionCouleur ? clBlack : CouleurPointEcran[p];
        c.Pen.Color = couleur;
        Ligne(c, PointRoue(X, Y, 66 * u, depart + Positions[p][6]), PointRoue(X, Y, 73 * u, depart + AnglesGlyphes[i]));
        PolicePage(c, VersQ(NomPoliceSymboles), TailleLunaire(c, 11, u), couleur);
        QString glyphe = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        if (Positions[p][5] < 0) glyphe += QStringLiteral("@");
        const QPoint q = PointRoue(X, Y, rayonGlyphe, depart + AnglesGlyphes[i]);
        c.TextOut(q.x() - c.TextWidth(glyphe.left(1)) / 2, q.y() - c.TextHeight("A") / 2, glyphe);
    }
}

void TFormMoonHouses::DessinerMaisonsLunaires(TCanvas& c, int X, int Y, int u)
{
    const double depart = DepartLunaire();
    const bool papier = c.EstImprimante();
    c.Pen.Width = papier ? 2 : 1;
    c.Brush.Style = bsClear;
    // The lunar houses between 52u and 61u.
    const TColor rouge = CouleurLunaire(c, clRed);
    c.Pen.Color = rouge;
    PolicePage(c, QStringLiteral("Arial"), TailleLunaire(c, 8, u), rouge);
    for (int n = 1; n <= 28; ++n) {
        LigneRadiale(c, X, Y, 52 * u, 61 * u, depart + Maisons[n]);
        const double milieu = MiPointAngulaire(Maisons[n], Maisons[n % 28 + 1]);
        TexteCentreLunaire(c, PointRoue(X, Y, (52 * u + 61 * u) / 2.0, depart + milieu), QString::number(n));
    }
    // The mansions: their rulers between 99u and 108u, their numbers between 108u and 116u.
    const TColor bleu = CouleurLunaire(c, clBlue);
    c.Pen.Color = papier ? bleu : clBlack;
    for (int k = 1; k <= 28; ++k) LigneRadiale(c, X, Y, 99 * u, 116 * u, depart + Demeures[k]);
    for (int k = 1; k <= 28; ++k) {
        const double milieu = depart + (k - 0.5) * DeuxPi / 28;
        PolicePage(c, VersQ(NomPoliceSymboles), TailleLunaire(c, 9, u), papier ? bleu : clBlack);
        TexteCentreLunaire(c, PointRoue(X, Y, (99 * u + 108 * u) / 2.0, milieu), QString(QChar(LettreMaitreDemeure(k))));
        PolicePage(c, QStringLiteral("Arial"), TailleLunaire(c, 11, u), bleu);
        TexteCentreLunaire(c, PointRoue(X, Y, (108 * u + 116 * u) / 2.0, milieu), QString::number(k));
    }
}

void TFormMoonHouses::ButtonPrintClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerPage(c, imprimante.PageWidth());
    travail.Terminer();
}

void TFormMoonHouses::DessinerPage(TCanvas& c, int PW)
{
    const int u = Arrondi(0.85 * PW / 210);
    const int X = PW / 2, Y = Arrondi(1.15 * PW / 2);
    DessinerTheme(c, X, Y, u);
    DessinerMaisonsLunaires(c, X, Y, u);

    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 7, clBlack);
    const int w = c.TextWidth("A"), ligne = Arrondi(1.3 * c.TextHeight("A"));
    const int y0 = Y + 108 * u + 4 * ligne;
    const int colonnes[3] = {4, 13, 22};
    auto tableau = [&](const std::vector<TLigneLunaire>& t, int decalage, const QString& titre) {
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
        c.Brush.Style = bsClear;
        c.TextOut(decalage + 4 * w, y0 - 2 * ligne, titre);
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        c.Rectangle(decalage + 3 * w, y0 - ligne / 2, decalage + 31 * w, y0 + 15 * ligne);
        PolicePage(c, symboles, 7, clBlack);
        for (int r = 0; r < static_cast<int>(t.size()); ++r) {
            const int x = decalage + colonnes[std::min(r / 15, 2)] * w, y = y0 + (r % 15) * ligne;
            c.TextOut(x, y, t[r].Libelle);
            c.TextOut(x + 3 * w, y, t[r].Longitude);
        }
    };
    tableau(TableMaisons, 0, QStringLiteral("Maisons lunaires"));
    tableau(TableDemeures, PW / 2 + 3 * w, QStringLiteral("Demeures lunaires"));

    // The header at the top left, the New Moon at the top right.
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    const int h = c.TextHeight("A");
    EcrireEnTetePage(c, EnTeteDuTheme(" - Maisons & Demeures lunaires"), 4 * w, h, h);
    const QString legende = VersQ(NouvelleLune.Legende), longitude = VersQ(FormaterLongitudeGlyphe(NouvelleLune.LongitudeLune));
    PolicePage(c, symboles, 10, clBlack);
    const int lw = c.TextWidth(longitude);
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int x = PW - 4 * w - lw - c.TextWidth(legende);
    c.TextOut(x, h, legende);
    PolicePage(c, symboles, 10, clBlack);
    c.TextOut(PW - 4 * w - lw, h, longitude);
}

void TFormMoonHouses::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
