#include "Zoe.h"
#include "platform/Bureau.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "app/AffSmpl.h"
#include "app/FenetreDeLaCommande.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

// Opened on the chart window its command was started from, which the command hands it.
static const bool enregistrementZoe =
    EnregistrerFenetre("TFormZoe", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        const auto* commande = std::any_cast<TOuvertureFenetreTheme>(&ouverture);
        return new TFormZoe(proprietaire, commande ? commande->fenetre.data() : nullptr);
    });

namespace {
const char* const Legende = "Règle de Zoé";

double ReplierZoe(double d)
{
    d = NormaliserAngle(d);
    return d > Pi ? d - 2 * Pi : d;
}

QString NombreZoe(double x) { return QString::number(x, 'f', 5); }

}  // namespace

std::array<TLigneZoe, 7> CalculerZoe()
{
    const TEtatThemeGarde garde;
    std::array<TLigneZoe, 7> lignes{};
    // Every J is universal time, the scale of the rows; the Sun and the Moon are read at it
    // through its ephemeris time.
    auto soleilLune = [](double jdUT, bool lune) {
        const double jdTT = JdUTVersJdTT(jdUT);
        CalculerSoleil(jdTT);
        if (lune) CalculerLune(jdTT);
    };
    ColonneCalcul = 1;
    const double g = NormaliserAngle(Positions[1][6] - Cuspides[4]);
    const double J0 = JourJulien - g / 0.018035;
    soleilLune(J0, false);
    const double r = NormaliserAngle(Positions[1][1] - Cuspides[4]);
    double J = J0 - r / Positions[1][3];
    soleilLune(J, true);
    const double e0 = NormaliserAngle(Positions[2][1] - Positions[1][1]);

    const double theta = 2 * Pi / 28;
    const double c = Int(e0 / theta);
    double t = (c - 2) * theta;
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    // The elongation's distance to the target, signed, and its own rate by a centred difference
    // over an hour: a Newton step on it lands within a second where one on the Moon's speed alone
    // stopped up to a hundred seconds away.
    const double heure = 1.0 / 24;
    double suivant = J;
    for (int k = 1; k <= 6; ++k) {
        if (k > 1) J = suivant;
        const auto ecart = EcartAngleAstres(2, 1, NormaliserAngle(t));
        const auto correction = [&](double jd) {
            const double taux = (ecart(jd + heure) - ecart(jd - heure)) / (2 * heure);
            return taux > 0 ? -ecart(jd) / taux : NAN;
        };
        // The elongation grows by 10° to 16° a day: from the start the target lies within two
        // days, while the jump of its folded distance stays half a turn away.
        soleilLune(J, true);
        const double estime = J + ReplierZoe(t - (Positions[2][1] - Positions[1][1])) / VitesseLune((J - 2415020) / 36525);
        const auto exact = AffinerInstant(estime, estime - 2, estime + 2, ecart, correction);
        TLigneZoe& l = lignes[k];
        l.cible = t;
        t += theta;
        // A conception the library does not confirm is no row, neither the estimate nor the row
        // before's instant: the next is looked for a day past the estimate.
        if (!exact) {
            suivant = estime + 1;
            continue;
        }
        J = *exact;
        suivant = J + 1;
        soleilLune(J, true);
        l.trouve = true;
        l.jourConception = J;
        l.lune = Positions[2][1];
        l.soleil = Positions[1][1];
        l.mc = NormaliserAngle(l.soleil + Pi);
        const double alpha = AscensionDroiteEcliptique(l.mc, std::cos(Obliquite)) / DegVersRad;
        const double h = (alpha - TempsSideral) / 15 / 1.002738;
        l.jourRectifie = JourJulien + (h + FuseauHoraire) / 24;
    }
    return lignes;
}

TFormZoe::TFormZoe(QWidget* parent, TFormAffSmpl* roue)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), roue_(roue)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormZoe");
    Grid2 = new TKStringGrid(this);
    Grid2->SetAutoSort(false);
    {
        TFont entete = Grid2->HeaderFont();
        entete.Name = "Arial Narrow";
        entete.Color = clRed;
        Grid2->SetHeaderFont(entete);
    }
    const char* titres[8] = {"Zoé", "Soleil conception", "MC corrigé", "Date & heure rectifiées",
                             "Elongation Lune", "", "", ""};
    for (int i = 0; i < 8; ++i) {
        TKGridColumn* col = Grid2->Columns().Add();
        col->SetCaption(QString::fromUtf8(titres[i]));
        if (i <= 2) {
            TFont f = col->Font();
            f.Name = i == 0 ? "Vespra S" : "Vespra";
            col->SetFont(f);
        }
    }
    BitBtn2 = new QPushButton(QString::fromUtf8("  Thème rectifié"), this);
    Grid2->OnSelectCell = [this](TKStringGrid*, int col, int row, bool&) { Grid2SelectCell(col, row); };
    Grid2->OnClick = [this](TKStringGrid*) { ProtegerAction([this] { Grid2Click(); }); };
    Grid2->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { Grid2DblClick(); }); };
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Grid2DblClick(); }); });
    FormCreate();
}

void TFormZoe::FormCreate()
{
    setWindowTitle(QString::fromStdString(TitreTheme) + " - " + QString::fromUtf8(Legende));
    LuneZoe = 0;
    const auto lignes = CalculerZoe();
    Grid2->ClearAll();
    int r = -1;
    for (int k = 1; k <= 6; ++k) r += lignes[k].trouve ? 1 : 0;
    Grid2->SetRowCount(r + 1);
    r = -1;
    for (int k = 1; k <= 6; ++k) {
        const TLigneZoe& l = lignes[k];
        if (!l.trouve) continue;
        ++r;
        auto texte = [&](int col, const std::string& s) { Grid2->SetCells(col, r, QString::fromStdString(s)); };
        texte(0, FormaterLongitudeGlyphe(l.lune));
        texte(1, FormaterLongitudeGlyphe(l.soleil));
        texte(2, FormaterLongitudeGlyphe(l.mc));
        texte(3, EcrireInstant(l.jourRectifie, TDateInstant::Points, " ,  ", THeureInstant::HMS));
        texte(4, FormaterAngleDMS(NormaliserAngle(l.cible)));
        Grid2->SetCells(5, r, NombreZoe(l.lune));
        Grid2->SetCells(6, r, NombreZoe(l.jourRectifie));
        texte(7, EcrireInstant(l.jourConception, TDateInstant::Points, " ,  ", THeureInstant::HMS));
    }

    // Layout: the grid as wide as its columns, the window a little larger.
    const QFontMetrics fm(font());
    const char* mesures[5] = {"xxxxxxxxxxx", "Soleil de conception xx", "xxxxxxxxxxxxx",
                              "Date provisoire de conception", "Elongation de la Lune x"};
    int largeur = 1;
    for (int i = 0; i < 5; ++i) {
        const int w = fm.horizontalAdvance(QString::fromUtf8(mesures[i])) + (i == 2 ? 1 : 0);
        Grid2->Columns()[i]->SetWidth(w);
        largeur += w + 2;
    }
    Grid2->Columns()[5]->SetWidth(0);
    Grid2->Columns()[6]->SetWidth(0);
    Grid2->Columns()[7]->SetWidth(150);
    // The conception moment of the last column is shown too, not left past the grid's edge.
    largeur += 150 + 2;
    const int hauteur = 7 * Grid2->DefaultRowHeight() + 35;
    const int hf = Round(1.35 * hauteur) + BitBtn2->sizeHint().height();
    const int wf = Round(1.06 * largeur);
    const QRect ecran = ZoneBureau();
    setGeometry(ecran.left() + 1, ecran.bottom() - hf - 2, wf, hf);
    Grid2->setGeometry(0, 0, largeur, hauteur);
    const QSize b = BitBtn2->sizeHint();
    BitBtn2->setGeometry((largeur - b.width()) / 2, hauteur + 1, b.width(), b.height());
    show();
}

void TFormZoe::Grid2SelectCell(int, int row)
{
    if (row < 0 || row >= Grid2->RowCount()) return;
    LuneZoe = static_cast<float>(Grid2->Cells(5, row).toDouble());
    JourRectifie = Grid2->Cells(6, row).toDouble();
}

void TFormZoe::Grid2Click()
{
    if (LuneZoe == 0 || !roue_) return;
    const TFormAffSmpl& roue = *roue_;
    TCanvas& c = roue_->CanvasRemplace ? *roue_->CanvasRemplace : roue_->Image1->Canvas();
    const int R = roue.RayonRoue, r94 = Round(0.94 * roue.RayonRoue);
    // From here the wheel carries marks that are not its chart's: the window's close redraws it.
    marque_ = true;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = CouleurTrait;
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Ellipse(roue.CentreX - R, roue.CentreY - R, roue.CentreX + R, roue.CentreY + R);
    const QPoint lune = PointRoue(roue.CentreX, roue.CentreY, r94, roue.AngleRoue + LuneZoe);
    for (int i = 1; i <= 13; ++i) {
        if (!PointsAffiches.test(i)) continue;
        const double lambda = Positions[i][6];
        const QPoint a = PointRoue(roue.CentreX, roue.CentreY, R, roue.AngleRoue + lambda);
        const QPoint b = PointRoue(roue.CentreX, roue.CentreY, r94, roue.AngleRoue + lambda);
        c.Pen.Color = CouleurTrait;
        c.Pen.Width = 1;
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
        double s = NormaliserAngle(LuneZoe - lambda);
        if (s > Pi) s = 2 * Pi - s;
        for (int k = 2; k <= 8; ++k) {
            if (std::fabs(s - AnglesAspects[k + 1]) > OrbesAspects[k + 1]) continue;
            uint8_t style = 1;
            int tiret = 3;
            if (k == 3 || k == 5) style = 0;
            else if (k == 7) { style = 2; tiret = 14; }
            else if (k == 8) tiret = 14;
            TracerLigne(c, lune.x(), lune.y(), b.x(), b.y(), tiret, HauteurEcran() < 800 ? 1 : 2,
                        CouleurAspectEcran[k + 1], style);
            break;
        }
    }
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 9, clRed);
    c.Brush.Style = bsClear;
    c.TextOut(lune.x() - c.TextWidth("a") / 2, lune.y() - c.TextHeight("a") / 2, CarAnsi(0xF1));
    c.TextOut(roue.CentreX - c.TextWidth("abcde") / 2, roue.CentreY - c.TextHeight("a") / 2,
              QString::fromStdString(FormaterLongitudeGlyphe(LuneZoe)));
    if (!roue_->CanvasRemplace) roue_->Image1->update();
}

void TFormZoe::Grid2DblClick()
{
    if (LuneZoe == 0) return;
    // The rectified record is this window's chart's, lent for this action: the entry window
    // opens on it, and no other window's chart or rows change. Left without its chart, the entry
    // window leaves the record as it was.
    const TFicheClient ficheAvant = FicheCourante;
    FicheCourante.Heure = EcrireHeureInstant(JourRectifie, THeureInstant::HMS);
    FicheCourante.Nom = Copy(FicheCourante.Nom + " rectiffié", 1, 36);
    FicheCourante.Date = EcrireDateInstant(JourRectifie, TDateInstant::Barres, THeureInstant::HMS);
    // The entry window runs modally: this stay-on-top window would cover it.
    hide();
    // Opened by this window through the registry, the entry works on the rectified record, not on
    // the program's chart; "Thème" leaves a chart window as the last window it opened.
    const QWidget* ouverte =
        CreerFenetreEnregistree("TFormEnterData", this, std::any(TOuvertureSaisie{TModeSaisie::Modification, {}}));
    if (!qobject_cast<const TFormAffSmpl*>(ouverte)) FicheCourante = ficheAvant;
    close();
}

void TFormZoe::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Zoe.htm")) return;
    QWidget::keyPressEvent(e);
}

void TFormZoe::closeEvent(QCloseEvent* e)
{
    // The marks go from the wheel they were drawn on: that window draws its own chart again, which
    // is the chart the rule was opened on whichever chart window is the active one now. A
    // rectified chart is the one the entry window's "Thème" opened in a window of its own.
    if (marque_ && roue_) roue_->RedessinerSonTheme();
    marque_ = false;
    QWidget::closeEvent(e);
}
