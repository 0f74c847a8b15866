/*
 * Finds the days on which the Ascendant and the MC, moved by turning the sidereal time a little
 * each day, reach the planets and the node. The constructor copies the current chart from the
 * program's globals into Theme, and the calculation works on that copy alone. Calculer1Click runs
 * ProgresserAngle once per angle and puts both lists side by side in NewGrid. Imprimer1Click
 * prints the grid's text, so it stays disabled until a calculation has filled the grid.
 */
#include "Pr_Asc.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Ouvertures.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"

// Registered during static initialisation. The pointer form of any_cast gives null when the
// opening data is of another type; the window then gets height 0, no bound.
const bool enregistrementPr_Asc =
    EnregistrerFenetre("TFormPr_Asc", TFabriqueFenetreOuverte([](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        const auto* o = std::any_cast<TOuvertureProgressionAsc>(&ouverture);
        return new TFormPr_Asc(proprietaire, o ? o->hauteurMax : 0);
    }));

namespace {
constexpr double PasSolaire = 0.017202423838958484;  // 360° / 365.25 per day
constexpr int LignesParListe = 44;
const float Decalages[4] = {0.0f, static_cast<float>(M_PI / 2), static_cast<float>(M_PI), static_cast<float>(3 * M_PI / 2)};
const char LettresAspectsPrAsc[4] = {'m', 'q', 'u', 'q'};  // chr(108 + 1, 5, 9, 5)
// Indices into Longitudes; 11 and 12 are left out because they hold the Ascendant and MC
// themselves.
const int PointsCibles[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
}  // namespace

// T is in radians. atan only covers -90° to 90°, so half a turn is added when a is positive: with
// T = 0 and a small northern latitude, a is just above 0, atan tends to -90° and the result to
// 90°.
double AscendantPr_Asc(double T, const TThemePr_Asc& t)
{
    const double a = std::sin(T) * t.CosE + t.TanPhi * t.SinE;
    double l = std::atan(-std::cos(T) / a);
    if (a > 0) l += M_PI;
    return NormaliserAngle(l);
}

// Same quadrant repair, here on the sign of cos T: at T = 180° atan gives 0° and the negative
// cosine moves it to 180°.
double MilieuCielPr_Asc(double T, const TThemePr_Asc& t)
{
    double l = std::atan(Tangente(T) / t.CosE);
    if (std::cos(T) < 0) l += M_PI;
    return NormaliserAngle(l);
}

// Walks the year in daily steps, with p holding the angle at the end of the previous day and, at
// first, the chart's own angle. A target is reached when the arc to it is no longer than the arc
// covered that day. Crossings within one day follow the order of PointsCibles, not the hour.
std::vector<TCroisementAngle> ProgresserAngle(const TThemePr_Asc& t, bool mc, int sens)
{
    std::vector<TCroisementAngle> r;
    double p = mc ? t.MC : t.Ascendant;
    for (int i = 1; i <= 365; ++i) {
        const double T = NormaliserAngle(sens * PasSolaire * i + t.TempsSideral * DegVersRad);
        const double A = mc ? MilieuCielPr_Asc(T, t) : AscendantPr_Asc(T, t);
        const double m = NormaliserAngle(sens * (A - p));  // the arc covered during the day
        for (int j : PointsCibles)
            for (int k = 0; k < 4; ++k) {
                // Multiplying by sens measures the arc in the direction of travel, so converse
                // motion passes the same test as direct.
                const double h = NormaliserAngle(sens * ((t.Longitudes[j] + Decalages[k]) - p));
                // Linear interpolation within the day: m = 1° and h = 0.25° on i = 10 give
                // JourJulien + 9.25. The dates run forward for converse motion too.
                if (m >= h) r.push_back({t.JourJulien + (i - 1) + h / m, LettresAspectsPrAsc[k], static_cast<char>(64 + j)});
            }
        p = A;
    }
    return r;
}

TFormPr_Asc::TFormPr_Asc(QWidget* parent, int hauteurMax) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormPr_Asc");
    setWindowTitle(QString::fromUtf8("Progressions de l'Ascendant de la RS"));

    // The chart is read once: a computation elsewhere later does not change the lists.
    for (int p = 1; p <= 13; ++p) Theme.Longitudes[p] = Positions[p][1];
    Theme.Ascendant = Positions[11][1];
    Theme.MC = Positions[12][1];
    Theme.TempsSideral = TempsSideral;
    Theme.SinE = std::sin(Obliquite);
    Theme.CosE = std::cos(Obliquite);
    double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // With latitude 0 and T = 0, a would be exactly 0 in AscendantPr_Asc and the result 270°
    // instead of 90°; 1e-6 radian keeps a positive there.
    if (phi == 0) phi = 1e-6;
    Theme.TanPhi = Tangente(phi);
    Theme.JourJulien = JourJulien;
    TitreThemePA = TitreTheme;
    CommentairePA = FicheCourante.Comment;
    LigneDateHeurePA = LigneDateHeure;
    LieuPA = FicheCourante.Ville + " " + CoordonneesTexte;

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(2);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    QMenu* choix = MainMenu1->addMenu("Choix");
    Directes1 = choix->addAction("Directes");
    Converses1 = choix->addAction("Converses");
    Directes1->setCheckable(true);
    Converses1->setCheckable(true);
    Directes1->setChecked(true);
    Calculer1 = MainMenu1->addAction("Calculer");
    Imprimer1 = MainMenu1->addAction("Imprimer");
    Imprimer1->setEnabled(false);
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Directes1, &QAction::triggered, this, [this] { ProtegerAction([this] { Directes1Click(); }); });
    connect(Converses1, &QAction::triggered, this, [this] { ProtegerAction([this] { Directes1Click(); }); });
    connect(Calculer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Calculer1Click(); }); });
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });

    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    const int w = fontMetrics().horizontalAdvance('a');
    const int largeurs[4] = {10 * w, 7 * w, 10 * w, 7 * w};
    const char* titres[4] = {"Date", "Aspect", "Date", "Aspect"};
    TFont symboles = NewGrid->Font();
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 10;
    int largeur = 3 * w;
    for (int i = 0; i < 4; ++i) {
        TKGridColumn* c = NewGrid->Columns().Add();
        c->SetCaption(titres[i]);
        c->SetWidth(largeurs[i]);
        if (i % 2) c->SetFont(symboles);
        largeur += largeurs[i] + 1;
    }
    NewGrid->SetRowCount(LignesParListe);
    NewGrid->setFixedWidth(largeur);

    auto* etiquettes = new QHBoxLayout;
    Label1 = new QLabel("Ascendant", this);
    Label2 = new QLabel("Milieu du Ciel", this);
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        etiquettes->addWidget(l, 1);
    }
    racine->addLayout(etiquettes);
    racine->addWidget(NewGrid, 1);

    // The 300-pixel floor comes after the bound and wins over it: rows of 20 pixels ask for 966,
    // hauteurMax = 700 gives 700, hauteurMax = 250 gives 300.
    int hauteur = 46 * NewGrid->DefaultRowHeight() + 46;
    if (hauteurMax > 0) hauteur = std::min(hauteur, hauteurMax);
    resize(3 * w + largeur, std::max(hauteur, 300));
    PlacerDansBureau(this, QRect(QPoint(0, 0), size()));
    show();
}

// Both menu entries come here, so choosing either one swaps the direction. Qt has already toggled
// the clicked entry; setting both from Directes keeps exactly one ticked. The lists and title
// change only at the next Calculer1Click.
void TFormPr_Asc::Directes1Click()
{
    Directes = !Directes;
    Directes1->setChecked(Directes);
    Converses1->setChecked(!Directes);
}

int TFormPr_Asc::LignesGrille() const { return std::max(LignesParListe, NewGrid->RowCount()); }

void TFormPr_Asc::Calculer1Click()
{
    const int sens = Directes ? 1 : -1;
    setWindowTitle(Directes ? "Progressions directes" : "Progressions converses");
    const auto asc = ProgresserAngle(Theme, false, sens), mc = ProgresserAngle(Theme, true, sens);
    // A fast Ascendant at high latitude can cross more targets than the 44 rows prepared.
    NewGrid->ClearAll();
    NewGrid->SetRowCount(std::max<int>({LignesParListe, int(asc.size()), int(mc.size())}));
    // Fills two adjacent columns from one list; Imprimer1Click reads them back as 2 * liste and 2
    // * liste + 1.
    auto remplir = [this](const std::vector<TCroisementAngle>& l, int colonne) {
        for (size_t r = 0; r < l.size(); ++r) {
            NewGrid->SetCells(colonne, int(r), QString::fromStdString(JdVersDate(l[r].Jour)));
            NewGrid->SetCells(colonne + 1, int(r), QString(QChar(l[r].Aspect)) + " " + QChar(l[r].Point));
        }
    };
    remplir(asc, 0);
    remplir(mc, 2);
    NewGrid->update();
    Imprimer1->setEnabled(true);
}

// Lays out 44 rows a page, each list in two blocks of 22. Positions are multiples of the text
// measures u and L, so the layout follows the printer's resolution.
void TFormPr_Asc::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
    const int hs = c.TextHeight("A");
    PolicePage(c, "Arial", 10);
    const int v = (c.TextHeight("A") - hs) / 2;
    PolicePage(c, "Arial", 10, 0, fsBold);
    const int u = c.TextWidth("abcde"), L = Round(1.2 * c.TextHeight("A"));
    const int lignes = LignesGrille();
    // 60 rows make two pages, 0 to 43 and 44 to 59, each with its own heading and frame.
    for (int debut = 0; debut < lignes; debut += LignesParListe) {
        if (debut > 0) imprimante.NewPage();
        c.Brush.Style = bsClear;
        c.Pen.Color = 0;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        PolicePage(c, "Arial", 10, 0, fsBold);
        c.TextOut(u, L, QString::fromStdString(TitreThemePA));
        PolicePage(c, "Arial", 10);
        c.TextOut(u, 2 * L, windowTitle() + " pour la " + QString::fromStdString(CommentairePA));
        c.TextOut(u, 3 * L, QString::fromStdString("RS du " + LigneDateHeurePA));
        c.TextOut(u, 4 * L, QString::fromStdString(LieuPA));
        c.Rectangle(Round(4 * u / 5.0), Round(5.5 * L), Round(17.3 * u), 31 * L);
        c.MoveTo(Round(9.25 * u), Round(5.5 * L));
        c.LineTo(Round(9.25 * u), 31 * L);
        c.TextOut(u, 6 * L, QStringLiteral("Progressions de l'Ascendant"));
        c.TextOut(10 * u, 6 * L, QStringLiteral("Progressions du M.C."));
        for (int liste = 0; liste < 2; ++liste)
            for (int n = 0; n < LignesParListe && debut + n < lignes; ++n) {
                const int r = debut + n;
                // For n = 25 in the MC list, x = u + 4u + 9u = 14u and y = 8L + 3L = 11L. A
                // block's last row falls at 29L, inside the frame that ends at 31L.
                const int x = u + (n >= 22 ? 4 * u : 0) + liste * 9 * u, y = 8 * L + (n % 22) * L;
                PolicePage(c, "Arial", 10);
                c.TextOut(x, y + v, NewGrid->Cells(2 * liste, r));
                PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
                c.TextOut(x + 2 * u, y, NewGrid->Cells(2 * liste + 1, r));
            }
    }
    travail.Terminer();
}

void TFormPr_Asc::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreProgressions(*this, e, "ProgressionsAscMC.htm")) return;
    QWidget::keyPressEvent(e);
}
