#include "techniques/points/AffTotal.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

#include <swephexp.h>

VESPRA_FENETRE(TFormTotal);

const char* const NomsCorpsTotal[21] = {"",       "Chiron", "Pholus", "Ixion",  "Nessus", "Asbolus", "Chariklo",
                                        "Hylonome", "Cérès", "Pallas", "Junon",  "Vesta",  "Éros",    "Varuna",
                                        "Isis",   "Sedna",  "Éris",   "Quaoar", "Lilith", "Psyché",  "Orcus"};

int32_t CorpsTotal(int32_t corps)
{
    if (corps == SE_AST_OFFSET + 2060) return SE_CHIRON;
    if (corps == SE_AST_OFFSET + 5145) return SE_PHOLUS;
    return corps;
}

namespace {

// The orb as stored, a hair over 3°: an aspect exactly 3° from exact is within it.
constexpr double OrbeTotal = 0.05235988;  // as stored: 3°
constexpr TColor VertTotal = 0x13FF13;

void TrierPousserTotal(std::vector<double>& a, std::vector<int>& ordre, double s)
{
    const int n = static_cast<int>(a.size());
    for (int ecart : {16, 8, 4, 2, 1}) {
        bool echange = true;
        while (echange) {
            echange = false;
            for (int i = 0; i + ecart < n; ++i)
                if (a[i] > a[i + ecart]) {
                    std::swap(a[i], a[i + ecart]);
                    std::swap(ordre[i], ordre[i + ecart]);
                    echange = true;
                }
        }
    }
    for (int i = n - 1; i >= 1; --i)
        for (int j = 0; j < i; ++j) {
            const double besoin = (i - j) * s;
            if (besoin > NormaliserAngle(a[i] - a[j])) {
                a[j] = (a[j] + a[i] - besoin) / 2;
                a[i] = (besoin + a[j] + a[i]) / 2;
            }
            if (a[j] < 0) a[j] = 0;
            if (a[i] > DeuxPi) a[i] = DeuxPi;
        }
}

}  // namespace

void EtalerPositionsTotal(const std::vector<double>& longitudes, double separation, std::vector<double>& angles,
                          std::vector<int>& ordre)
{
    angles = longitudes;
    ordre.resize(longitudes.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
    TrierPousserTotal(angles, ordre, separation);
    for (double& a : angles) a = NormaliserAngle(a + Pi / 4);
    TrierPousserTotal(angles, ordre, separation);
    for (double& a : angles) a = NormaliserAngle(a - Pi / 4);
}

int AspectTotal(double l1, double l2)
{
    double d = NormaliserAngle(l1 - l2);
    if (d > Pi) d = DeuxPi - d;
    for (int n : {4, 5, 6, 9})
        if (std::fabs(d - AnglesAspects[n]) <= OrbeTotal) return n;
    return 0;
}

// --- The window --------------------------------------------------------------------------------

TFormTotal::TFormTotal(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(VersQ(TitreTheme));
    Titre = VersQ(TitreTheme);
    DateHeure = VersQ(LigneDateHeure);
    Lieu = VersQ(FicheCourante.Ville);
    Coordonnees = VersQ(CoordonneesTexte);
    AvecMaisons = SystemeMaisons != 0;
    for (int i = 1; i <= 12; ++i) Cusp[i] = Cuspides[i];
    for (int p = 1; p <= 13; ++p) PointsTheme[p] = Positions[p][6];

    // The chart's points: the planets, the nodes and both Black Moons.
    for (int p = 1; p <= 10; ++p)
        Points.push_back({Positions[p][6], Declinaisons[p], Positions[p][5] < 0,
                          static_cast<unsigned char>('A' + p - 1), p});
    const bool nodeRetro = Positions[13][5] < 0;
    Points.push_back({Positions[13][6], Declinaisons[13], nodeRetro, 'M', 14});
    Points.push_back({NormaliserAngle(Positions[13][6] + Pi), -Declinaisons[13], nodeRetro, 'W', 14});
    const double jdTT = JdUTVersJdTT(JourJulien);
    CalculerPointsLunaires(jdTT);
    Points.push_back({LongitudesNoeuds[2], DeclinaisonsNoeuds[2], false, '{', 14});
    Points.push_back({LongitudesNoeuds[3], DeclinaisonsNoeuds[3], VitessesNoeuds[3] < 0, '|', 14});
    // The minor bodies; one the library cannot compute is left out.
    std::vector<std::pair<unsigned char, double>> declinaisonsCorps;
    for (int i = 1; i <= 20; ++i) {
        CalculerCorpsEquatorial(CorpsTotal(AsteroidesSupp[i]), jdTT);
        if (RetourSwe < 0) {
            Indisponibles << QString::fromUtf8(NomsCorpsTotal[i]);
            continue;
        }
        const unsigned char lettre = static_cast<unsigned char>(i <= 19 ? 219 + i : 240);
        Points.push_back({PositionAstreSupp.Longitude, PositionAstreSupp.Declinaison, PositionAstreSupp.Vitesse < 0,
                          lettre, i <= 7 ? 0 : -1});
        declinaisonsCorps.push_back({lettre, PositionAstreSupp.Declinaison});
    }
    std::vector<double> longitudes;
    for (const TPointTotal& p : Points) longitudes.push_back(p.Longitude);
    EtalerPositionsTotal(longitudes, 5 * DegVersRad, AnglesEtalesTotal, OrdreTotal);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    racine->setMenuBar(Menu);
    Fermer1 = Menu->addAction(QStringLiteral("Fermer"));
    Declinaisons1 = Menu->addAction(QString::fromUtf8("Déclinaisons"));
    Imprimer1 = Menu->addAction(QStringLiteral("Imprimer"));
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Declinaisons1, &QAction::triggered, this, [this] { ProtegerAction([&] { Declinaisons1Click(); }); });
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);

    // The declination table: the chart's points 1 to 14, then the minor bodies computed.
    const QString symboles = VersQ(NomPoliceSymboles);
    const int lignes = std::max<int>(14, static_cast<int>(declinaisonsCorps.size()));
    GridDeclinaisons = GrillePoints(Image1, 4, lignes, QStringLiteral("Arial"), 9,
                                    {QStringLiteral("Pl."), QString::fromUtf8("Déclin."), QString::fromUtf8("Astér."),
                                     QString::fromUtf8("Déclin.")});
    for (int p = 1; p <= 14; ++p) {
        EcrireCellulePoints(*GridDeclinaisons, p - 1, 0, CarAnsi(p <= 13 ? 'A' + p - 1 : '{'), Qt::AlignCenter);
        EcrireCellulePoints(*GridDeclinaisons, p - 1, 1, VersQ(FormaterAngleSigneDM(2, Declinaisons[p])),
                            Qt::AlignRight | Qt::AlignVCenter);
    }
    for (size_t i = 0; i < declinaisonsCorps.size(); ++i) {
        EcrireCellulePoints(*GridDeclinaisons, static_cast<int>(i), 2, CarAnsi(declinaisonsCorps[i].first),
                            Qt::AlignCenter);
        EcrireCellulePoints(*GridDeclinaisons, static_cast<int>(i), 3,
                            VersQ(FormaterAngleSigneDM(2, declinaisonsCorps[i].second)),
                            Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int r = 0; r < lignes; ++r)
        for (int col : {0, 2})
            if (auto* it = GridDeclinaisons->item(r, col)) it->setFont(QFont(symboles, 11));
    GridDeclinaisons->resizeColumnsToContents();
    GridDeclinaisons->resizeRowsToContents();
    GridDeclinaisons->hide();

    const QSize zone = OccuperBureau(this);
    const int hauteur = zone.height() - Menu->sizeHint().height();
    Image1->SetSize(zone.width(), hauteur);
    Image1->setFixedSize(zone.width(), hauteur);
    int largeur = 4;
    for (int col = 0; col < 4; ++col) largeur += GridDeclinaisons->columnWidth(col);
    GridDeclinaisons->setGeometry(zone.width() - largeur - 4, 0, largeur,
                                  std::min(hauteur, GridDeclinaisons->horizontalHeader()->height() +
                                                        lignes * GridDeclinaisons->rowHeight(0) + 4));
    Afficher(Image1->Canvas(), zone.width(), hauteur, false);
    Image1->update();
    show();
}

TFormTotal::~TFormTotal()
{
}

QString TFormTotal::LigneIndisponibles() const
{
    return QString::fromUtf8("Sans fichier d'éphémérides, non calculés : ") + Indisponibles.join(QStringLiteral(", "));
}

void TFormTotal::Declinaisons1Click() { GridDeclinaisons->setVisible(!GridDeclinaisons->isVisible()); }

void TFormTotal::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

namespace {
// The line of the bodies not computed, broken at its commas into lines no wider than `largeur`
// (a name wider than that keeps a line of its own), written downwards from (x, y).
void EcrireDansLargeur(TCanvas& c, int x, int y, int largeur, const QString& texte)
{
    const QStringList mots = texte.split(QStringLiteral(", "));
    QString ligne;
    const int h = c.TextHeight("A");
    for (int i = 0; i < mots.size(); ++i) {
        const QString mot = mots[i] + (i + 1 < mots.size() ? QStringLiteral(",") : QString());
        const QString essai = ligne.isEmpty() ? mot : ligne + QStringLiteral(" ") + mot;
        if (!ligne.isEmpty() && c.TextWidth(essai) > largeur) {
            c.TextOut(x, y, ligne);
            y += h;
            ligne = mot;
        } else {
            ligne = essai;
        }
    }
    if (!ligne.isEmpty()) c.TextOut(x, y, ligne);
}
// How far the wheel of DessinerRoueTotal reaches from its centre: the axes' marks.
constexpr double PorteeRoueTotal = 1.7;
}  // namespace

void TFormTotal::Afficher(TCanvas& c, int W, int H, bool papier)
{
    const TColor texte = papier ? clBlack : CouleurTrait;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    int X = 0, Y = 0, r0 = 0, R = 0;
    if (!papier) {
        c.Brush.Color = CouleurFond;
        c.FillRect(Rect(0, 0, W, H));
        PolicePage(c, QStringLiteral("Arial"), HauteurEcran() < 600 ? 8 : 13, texte);
        const int h = c.TextHeight("A");
        c.Brush.Style = bsClear;
        const QString lignes[4] = {Titre, DateHeure, Lieu, Coordonnees};
        for (int i = 0; i < 4; ++i) c.TextOut(5, i * h, lignes[i]);
        r0 = Arrondi((AvecMaisons ? 0.25 : 0.1733) * H);
        R = Arrondi((AvecMaisons ? 1.17 : 1.2) * r0);
        X = W / 2;
        Y = H / 2;
        // Left of the wheel, never across it.
        if (!Indisponibles.isEmpty()) {
            PolicePage(c, QStringLiteral("Arial"), 9, texte);
            EcrireDansLargeur(c, 5, 4 * h + 2, std::max(1, X - Arrondi(PorteeRoueTotal * R) - 10), LigneIndisponibles());
        }
    } else {
        c.Pen.Color = clBlack;
        c.Pen.Width = 3;
        c.Brush.Style = bsClear;
        c.Rectangle(Arrondi(0.05 * W), Arrondi(0.03 * H), Arrondi(0.98 * W), Arrondi(0.98 * H));
        c.Pen.Width = 1;
        PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
        const int h = c.TextHeight("A"), x = Arrondi(0.05 * W) + c.TextWidth("A");
        const int y0 = Arrondi(0.03 * H) + h;
        EcrireEnTetePage(c, {Titre, DateHeure, Lieu, Coordonnees}, x, y0, h);
        r0 = Arrondi(0.22 * W);
        R = Arrondi(1.17 * r0);
        X = W / 2;
        Y = Arrondi(2.05 * R);
        if (!Indisponibles.isEmpty()) {
            PolicePage(c, QStringLiteral("Arial"), 7, clBlack);
            EcrireDansLargeur(c, x, y0 + 4 * h, std::max(1, X - Arrondi(PorteeRoueTotal * R) - x - 10),
                              LigneIndisponibles());
        }
    }
    DessinerRoueTotal(c, X, Y, r0, R, papier);
    if (!papier) return;

    // The declination table under the wheel.
    c.Brush.Style = bsClear;
    PolicePage(c, QStringLiteral("Courier New"), 8, clBlack);
    const int w = c.TextWidth("A"), hc = c.TextHeight("A");
    const int pas = Arrondi(1.05 * hc);
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    const int dh = (hc - c.TextHeight("A")) / 2;
    const int e = Arrondi(0.75 * 0.95 * H);
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    c.TextOut(Arrondi(0.05 * W) + 10 * w, e - 2 * pas, QString::fromUtf8("Déclinaisons :"));
    for (int r = 0; r < GridDeclinaisons->rowCount(); ++r) {
        const int y = e + r * pas;
        for (int col : {0, 2}) {
            const QString lettre = LireCellulePoints(*GridDeclinaisons, r, col);
            const QString decl = LireCellulePoints(*GridDeclinaisons, r, col + 1);
            if (lettre.isEmpty()) continue;
            PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
            c.TextOut((col == 0 ? 10 : 23) * w, y + dh, lettre);
            PolicePage(c, QStringLiteral("Courier New"), 8, clBlack);
            c.TextOut((col == 0 ? 13 : 26) * w, y, decl);
        }
    }
}

void TFormTotal::DessinerRoueTotal(TCanvas& c, int X, int Y, int r0, int R, bool papier)
{
    const TColor texte = papier ? clBlack : CouleurTrait;
    const TColor fond = papier ? clWhite : CouleurFond;
    const bool couleurs = !papier || ImpressionCouleur;
    const float depart = AvecMaisons ? static_cast<float>(Pi - Cusp[1]) : static_cast<float>(Pi);
    c.Pen.Color = texte;
    if (papier) ImprimerCouronneSignes(X, Y, r0, R, depart, 12);
    else DessinerCouronneSignes(c, X, Y, r0, R, depart, 12);

    if (AvecMaisons) {
        const int Ro = Arrondi(1.65 * R);
        DessinerAxesPoints(c, X, Y, Ro, R, papier ? 80 : 15, depart, couleurs ? 1 : 0, PointsTheme[11],
                           PointsTheme[12]);
    }

    // Glyphs, pointers and degree labels.
    auto couleurPoint = [&](const TPointTotal& p) -> TColor {
        if (!couleurs) return clBlack;
        if (p.Couleur > 0) return papier ? CouleurPointImpression[p.Couleur] : CouleurPointEcran[p.Couleur];
        return p.Couleur == 0 ? clRed : texte;
    };
    PolicePage(c, VersQ(NomPoliceSymboles), 13);
    std::vector<QRect> glyphes;
    for (size_t e = 0; e < AnglesEtalesTotal.size(); ++e) {
        const TPointTotal& p = Points[OrdreTotal[e]];
        const double l = depart + p.Longitude, a = depart + AnglesEtalesTotal[e];
        const QString lettre = CarAnsi(p.Lettre);
        // A body on an angle stands its glyph beside the axis, at the nearest free place along
        // its ring; its pointer turns to it.
        const int hw = c.TextWidth(lettre) / 2, hh = c.TextHeight(lettre) / 2;
        const QPoint g = PlaceLibreSurAnneau(c, X, Y, Arrondi(1.32 * R), a, hw, hh, lettre);
        const double vers = std::atan2(-double(g.y() - Y), double(g.x() - X));
        const QRect boite(QPoint(g.x() - hw, g.y() - hh), QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
        glyphes.push_back(boite);
        c.Pen.Color = couleurPoint(p);
        c.Pen.Width = papier ? 2 : 1;
        // The pointer stops short of its glyph, and of the glyphs placed before it.
        Ligne(c, PointRoue(X, Y, R, l), PointRoue(X, Y, 1.1 * R, l));
        LigneHorsBoites(c, PointRoue(X, Y, 1.1 * R, l), PointRoue(X, Y, 1.25 * R, vers), glyphes, 1);
        LigneRadiale(c, X, Y, r0, 0.95 * r0, l);
        PolicePage(c, VersQ(NomPoliceSymboles), 13, couleurPoint(p));
        c.Brush.Color = fond;
        c.Brush.Style = bsSolid;
        c.TextOut(boite.left(), boite.top(), lettre);
    }
    c.Brush.Style = bsClear;
    c.Pen.Width = 1;

    // The labels last, each at the nearest place its ring leaves free of the axes, the pointers,
    // the cusps' discs and the labels written before it.
    const auto ecrire = [&](double rayon, double angle, const QString& t) {
        const int hw = c.TextWidth(t) / 2, hh = c.TextHeight(t) / 2;
        const QPoint P = CentreLibreSurRoue(c, X, Y, Arrondi(rayon), angle, hw, hh, t);
        c.TextOut(P.x() - hw, P.y() - hh, t);
    };
    RetenirGlyphesRoue(c, X, Y, glyphes);
    const TColor bleu = !couleurs ? clBlack : (texte == clWhite ? VertTotal : clBlue);
    if (AvecMaisons) {
        PolicePage(c, QStringLiteral("Arial"), 10, bleu);
        const int rayon = papier ? Arrondi(0.7 * c.TextWidth("o")) : 6;
        c.Pen.Color = bleu;
        c.Brush.Color = bleu;
        c.Brush.Style = bsSolid;
        for (int i : {2, 3, 5, 6, 8, 9, 11, 12}) {
            const QPoint P = PointRoue(X, Y, R + rayon, depart + Cusp[i]);
            c.Ellipse(P.x() - rayon, P.y() - rayon, P.x() + rayon + 1, P.y() + rayon + 1);
        }
        c.Brush.Style = bsClear;
        // The angles' ticks inside the ring.
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        for (int p : {11, 12}) LigneRadiale(c, X, Y, r0, 0.95 * r0, depart + PointsTheme[p]);
        PolicePage(c, QStringLiteral("Arial"), 7, texte);
        for (int i = 1; i <= 12; ++i) ecrire(1.1 * R, depart + Cusp[i], VersQ(FormaterDegreSeul(Cusp[i] / DegVersRad)));
        PolicePage(c, QStringLiteral("Arial"), 10, bleu);
        for (int i = 1; i <= 12; ++i)
            ecrire(1.1 * R, depart + MiPointAngulaire(Cusp[i], Cusp[i == 12 ? 1 : i + 1]), VersQ(NumerosMaisons[i]));
    }
    PolicePage(c, QStringLiteral("Arial"), 7, texte);
    for (size_t e = 0; e < AnglesEtalesTotal.size(); ++e) {
        const TPointTotal& p = Points[OrdreTotal[e]];
        ecrire(1.12 * 1.32 * R, depart + AnglesEtalesTotal[e],
               VersQ(FormaterDegreSeul(p.Longitude / DegVersRad)) + (p.Retrograde ? QStringLiteral("R") : QString()));
    }

    // Aspects of the chart's points to the minor bodies. Without houses the chart has no
    // Ascendant nor MC to aspect.
    const int epaisseur = papier ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    for (int p = 1; p <= 13; ++p) {
        if (!AvecMaisons && (p == 11 || p == 12)) continue;
        for (size_t i = 14; i < Points.size(); ++i) {
            const int n = AspectTotal(PointsTheme[p], Points[i].Longitude);
            if (n == 0) continue;
            const QPoint a = PointRoue(X, Y, 0.95 * r0, depart + PointsTheme[p]);
            const QPoint b = PointRoue(X, Y, 0.95 * r0, depart + Points[i].Longitude);
            const TColor couleur =
                !couleurs ? clBlack : (papier ? CouleurAspectImpression[n] : CouleurAspectEcran[n]);
            const bool tirets = n == 5 || n == 9;
            const int pas = n == 5 ? (papier ? 12 : 3) : (n == 9 ? (papier ? 60 : 14) : 10);
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), pas, epaisseur, couleur, tirets ? 1 : 0);
        }
    }
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
}

void TFormTotal::Imprimer1Click()
{
    ImprimerPagePoints(this, [this](TCanvas& c, int PW, int PH) { Afficher(c, PW, PH, true); });
}
