#include "techniques/points/parallele.h"

#include <algorithm>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "techniques/points/CalculPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormParallele);

namespace {

int ArrondiParallele(double x) { return static_cast<int>(Round(x)); }
QString LettreParallele(int n) { return QString(QChar(n <= 15 ? 64 + n : 65 + n)); }

// The equatorial coordinates of the Ascendant, MC, North Node, Black Moon and Part of Fortune.
void CompleterCoordonnees()
{
    double ad = 0, dec = 0;
    for (int p : {11, 15}) {
        CoordonneesEcliptiques(Positions[p][1], Obliquite, ad, dec);
        Declinaisons[p] = static_cast<float>(dec);
        AscDroites[p] = static_cast<float>(ad);
    }
    CoordonneesEcliptiques(Positions[12][1], Obliquite, ad, dec);
    Declinaisons[12] = static_cast<float>(dec);
    AscDroites[12] = static_cast<float>(TempsSideral * DegVersRad);
    Declinaisons[13] = DeclinaisonsNoeuds[1];
    AscDroites[13] = AscDroitesNoeuds[1];
    Declinaisons[14] = DeclinaisonsNoeuds[3];
    AscDroites[14] = AscDroitesNoeuds[3];
}

}  // namespace

TFormParallele::TFormParallele(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QString::fromUtf8("Distances et Séparations angulaires"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    Menu = new QMenuBar(this);
    racine->setMenuBar(Menu);
    QAction* fermer = Menu->addAction(QStringLiteral("Fermer"));
    QAction* imprimer = Menu->addAction(QStringLiteral("Imprimer"));
    connect(fermer, &QAction::triggered, this, &QWidget::close);
    connect(imprimer, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    const QSize client = OccuperBureau(this);
    const int hauteur = client.height() - Menu->sizeHint().height();
    Image1->SetSize(client.width(), hauteur);
    Image1->setFixedSize(client.width(), hauteur);
    CompleterCoordonnees();
    Image1->Canvas().Brush.Color = clWhite;
    Image1->Canvas().FillRect(Rect(0, 0, client.width(), hauteur));
    Afficher(Image1->Canvas(), 2, client.width() - 4, false);
    show();
}

TFormParallele::~TFormParallele()
{
}

void TFormParallele::Afficher(TCanvas& c, int x0, int largeur, bool papier)
{
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int a = ArrondiParallele(1.4 * c.TextHeight("A"));
    // The column width rounded down: rounded to the nearest pixel, the 22 columns ran up to 11
    // pixels past the table's width, the frame past the picture's right edge.
    const int d = largeur / 22;
    const int bas = 25 * a, droite = x0 + 22 * d;
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Rectangle(x0, 3 * a, droite, bas);
    c.Pen.Width = 1;
    for (int i = 1; i <= 21; ++i) {
        c.MoveTo(x0, 3 * a + i * a);
        c.LineTo(droite, 3 * a + i * a);
        c.MoveTo(x0 + i * d, 3 * a);
        c.LineTo(x0 + i * d, bas);
    }
    c.Pen.Width = papier ? 2 : 1;
    c.MoveTo(x0, 3 * a);
    c.LineTo(droite, bas);
    c.Pen.Width = 1;

    PolicePage(c, VersQ(NomPoliceSymboles), 10, clBlack);
    for (int n = 1; n <= 21; ++n) {
        const QString l = LettreParallele(n);
        const int lw = c.TextWidth(l), lh = c.TextHeight(l);
        c.TextOut(x0 + (d - lw) / 2, 3 * a + n * a + (a - lh) / 2, l);
        c.TextOut(x0 + n * d + (d - lw) / 2, 3 * a + (a - lh) / 2, l);
    }
    // The figures keep to their cells, the last column's to the table: on a narrow picture
    // they are written smaller and centred.
    int taille = papier ? 6 : 8;
    PolicePage(c, QStringLiteral("Arial"), taille, clBlack);
    while (taille > 5 && c.TextWidth(QString::fromUtf8("000°00'")) + 2 > d)
        PolicePage(c, QStringLiteral("Arial"), --taille, clBlack);
    const int hauteurTexte = c.TextHeight("0");
    auto centrer = [&](const QString& t) { return std::max(1, (d - c.TextWidth(t)) / 2); };
    for (int L = 1; L <= 21; ++L)
        for (int j = L + 1; j <= 21; ++j) {
            // A body whose ephemeris is missing has no position: its cells stay empty.
            if (PointsIndisponibles.test(L) || PointsIndisponibles.test(j)) continue;
            const TDistance dist = DistanceLongitude(Positions[L][1], Positions[j][1]);
            PolicePage(c, QStringLiteral("Arial"), taille, dist.Exact ? clRed : clBlack, dist.Exact ? fsUnderline : 0);
            const QString distance = VersQ(dist.Texte);
            c.TextOut(x0 + L * d + centrer(distance), 3 * a + j * a + (a - hauteurTexte) / 2, distance);
            const double s = SeparationAngulaire(AscDroites[L], Declinaisons[L], AscDroites[j], Declinaisons[j]);
            PolicePage(c, QStringLiteral("Arial"), taille, clBlack);
            const QString separation = VersQ(FormaterDegresMinutes(s));
            c.TextOut(x0 + j * d + centrer(separation), 3 * a + L * a + (a - hauteurTexte) / 2, separation);
        }
    PolicePage(c, QStringLiteral("Arial"), 9, clBlack);
    const int N = ArrondiParallele(1.5 * c.TextHeight("A"));
    c.TextOut(x0, 3 * a - 2 * N, VersQ(TitreTheme));
    c.TextOut(x0, 3 * a - N, QString::fromUtf8("    Séparations angulaires (au dessus)"));
    c.TextOut(x0, bas + N,
              QString::fromUtf8("   Distances en longitude (en dessous). En rouge : aspects exactissimes (orbe <= 1°)"));
    c.Brush.Style = bsSolid;
}

void TFormParallele::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const int PW = c.ClipRect().Width();
    const int x0 = PW / 20 + 2;
    Afficher(c, x0, PW - 2 * x0 - 2, true);
    travail.Terminer();
}

void TFormParallele::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
