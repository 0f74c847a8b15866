/*
 * Draws the Moon of the active chart as a photograph with its night side blacked out. The
 * constructor does the work in one pass: it takes the chart's moment, has both luminaries
 * calculated, turns their longitudes into a phase, writes the labels, then paints the shadow over
 * the stretched photograph. The phase, label and shadow functions work on plain numbers and touch
 * no window, so the label and the shadow both follow from the same stored phase.
 */
#include "techniques/assessment/Phase_Lune.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormPhaseLune);

// With the Sun at 0 and the Moon at Pi/2 the elongation is below Pi, so the Moon is waxing; the
// cosine of E is 0 and the fraction 0.5. The cosine is taken on the single-precision E, so the
// fraction is no finer than that, though stored as a double.
TEclairementLune PhaseDeLune(double soleil, double lune)
{
    TEclairementLune p;
    p.Croissante = NormaliserAngle(lune - soleil) < Pi;
    p.E = static_cast<float>(NormaliserAngle(lune - soleil - Pi));
    p.Fraction = (1 + std::cos(p.E)) / 2;
    return p;
}

QString TextePhase(double fraction)
{
    return QStringLiteral("Phase : ") + QString::number(fraction * 100, 'f', 1) + QStringLiteral(" %");
}

QPainterPath OmbreLune(int W, int H, double fraction, bool croissante)
{
    QPainterPath ombre;
    if (fraction >= 0.99) return ombre;
    const int cx = W / 2, r = W / 2;
    // For W = 300 and a fraction of 0.25, d = Trunc(300 × 0.25) = 75: while waxing, the night runs
    // along the middle line to x = 225 and leaves 75 of 300 pixels lit. At 0.75 the same d leaves
    // only x = 0 to 75 dark.
    const int d = static_cast<int>(Trunc(2.0 * r * std::fabs(fraction - 0.5)));
    QPainterPath disque, moitieSombre, moitieClaire, terminateur;
    disque.addEllipse(QRectF(0, 0, W, H));
    const QRectF gauche(0, 0, cx, H), droite(cx, 0, W - cx, H);
    moitieSombre.addRect(croissante ? gauche : droite);
    moitieClaire.addRect(croissante ? droite : gauche);
    terminateur.addEllipse(QRectF(cx - d, 0, 2 * d, H));
    ombre = disque.intersected(moitieSombre);
    // Before the quarter the night reaches past the middle into the lit half; after it, the
    // lit part reaches into the dark half.
    if (fraction < 0.5)
        ombre = ombre.united(terminateur.intersected(moitieClaire));
    else
        ombre = ombre.subtracted(terminateur);
    return ombre.simplified();
}

namespace {

QLabel* EtiquettePhaseLune(QWidget* parent, const QString& texte, int x, int y)
{
    auto* l = new QLabel(texte, parent);
    l->setFont(QFont(QStringLiteral("Arial"), 10));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->move(x, y);
    // Sizing the label now lets the constructor use its height before the window is shown.
    l->adjustSize();
    return l;
}

}  // namespace

TFormPhaseLune::TFormPhaseLune(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string chemin = CheminFichier("Lune.jpg");
    QImage photo;
    std::string erreur;
    if (!LireImageFichier(chemin, photo, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        // An object can't be destroyed inside its own constructor, so deletion waits for the event
        // loop. The window is never shown and its label and image pointers stay null.
        deleteLater();
        return;
    }
    setWindowTitle(QString::fromUtf8("Phase de la Lune du thème"));
    setStyleSheet(QStringLiteral("background: black;"));
    setFixedSize(360, 484);

    // 1. and 3. The moment and the phase.
    const double moment = JourJulien;
    // Both bodies are calculated before Positions is read for the phase.
    CalculerAstre(1, moment);
    CalculerAstre(2, moment);
    Phase = PhaseDeLune(Positions[1][ColonneCalcul], Positions[2][ColonneCalcul]);

    // 2., 4. and 5. The labels.
    EtiquettePhaseLune(this, QStringLiteral("Date :"), 8, 8);
    LabelDate = EtiquettePhaseLune(this, VersQ(EcrireDateInstant(moment, TDateInstant::Barres, THeureInstant::HM)), 100, 8);
    EtiquettePhaseLune(this, QStringLiteral("Heure TU :"), 190, 8);
    LabelHeure = EtiquettePhaseLune(this, VersQ(EcrireHeureInstant(moment, THeureInstant::HM)), 280, 8);
    LabelHeure->setToolTip(QStringLiteral("Format : HH suivi de MM"));
    LabelCroissance = EtiquettePhaseLune(
        this, Phase.Croissante ? QStringLiteral("Lune croissante") : QString::fromUtf8("Lune décroissante"), 8, 36);
    LabelPhase = EtiquettePhaseLune(this, TextePhase(Phase.Fraction), 8, 0);
    // The height is known only once the label exists, hence the provisional y of 0. A label 16
    // pixels high ends at 484 - 24 = 460.
    LabelPhase->move(8, height() - static_cast<int>(Round(1.5 * LabelPhase->height())));

    // 6. and 7. The photograph, then the night over it.
    Image1 = new TImage(this);
    Image1->SetSize(300, 300);
    Image1->setFixedSize(300, 300);
    Image1->move((width() - 300) / 2, (height() - 300) / 2);
    TCanvas& c = Image1->Canvas();
    const int W = 300, H = 300;
    c.StretchDraw(Rect(0, 0, W, H), photo);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Color = clBlack;
    c.Brush.Style = bsSolid;
    const QPainterPath ombre = OmbreLune(W, H, Phase.Fraction, Phase.Croissante);
    for (const QPolygonF& polygone : ombre.toFillPolygons()) {
        std::vector<QPoint> points;
        for (const QPointF& p : polygone) points.push_back(p.toPoint());
        c.Polygon(points);
    }
    // With the solid brush still set, this ellipse would black out the whole disc instead of
    // outlining it.
    c.Brush.Style = bsClear;
    c.Ellipse(0, 0, W, H);
    Image1->update();

    const QRect zone = ZoneBureau();
    PlacerDansBureau(this, QRect(zone.center() - QPoint(180, 242), QSize(360, 484)));
    show();
}

TFormPhaseLune::~TFormPhaseLune()
{
}

void TFormPhaseLune::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
