/*
 * Opens a window that draws the progressed chart around the natal one from positions already held
 * in the globals, and prints it or gives way to a single-chart window. The constructor builds the
 * wheel from a fixed set of proportions, spreads the glyphs of both rings, installs the header and
 * then draws; the drawing can be repeated later without spreading them again. The orb stored in
 * the wheel's variant is the single source for the aspects, the on-screen header and the printed
 * page.
 */
#include "techniques/progressions/TP_Juxt.h"
#include "core/ActionProtegee.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Ouvertures.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


namespace {

// The orb in whole degrees, as the header and the page show it.
QString OrbeEnDegres(float orbe) { return QString::number(Round(orbe * RadVersDeg)) + QString::fromUtf8("°"); }

VESPRA_FENETRE(TFormTP_Juxt);

}  // namespace

// The orb is in radians, since the header converts it with RadVersDeg before showing it.
TVarianteBiRoue VarianteProgressions(float orbe)
{
    TVarianteBiRoue v;
    v.facteurR0 = 0.14;
    v.facteurA = 2.2;
    v.facteurRp = 1.1;
    v.facteurRd = 1.16;
    v.facteurCe = 1.16;
    v.facteurEe = 1.09;
    v.tailleSignes = 12;
    v.tailleGlyphesInterieur = v.tailleGlyphesExterieur = 11;
    v.pointRetrograde = true;
    v.axesSansCuspides = true;
    v.departOrientation = true;
    v.tailleNumerosMaisons = 9;
    v.copieExterieur = false;
    v.etiquetteExterieur = QStringLiteral("<= PROGR.");
    v.etiquetteInterieur = QStringLiteral("NATAL");
    v.etiquetteVerticale = true;
    v.dernierAspect = 14;
    v.orbeUnique = orbe;
    v.sauterPairesAngles = false;
    v.seulementAffiches = false;
    v.facteurCopie = 0;
    return v;
}

TFormTP_Juxt::TFormTP_Juxt(QWidget* parent) : QWidget(parent, Qt::Window), Roue(VarianteProgressions(OrbeFixeTP))
{
    setAttribute(Qt::WA_DeleteOnClose);
    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 40);
    setWindowTitle(VersQ(TitreTheme + " \\ T.P."));

    auto* general = new QVBoxLayout(this);
    general->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(this);
    general->addWidget(Image1, 1);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setStyleSheet(QStringLiteral("QFrame { background: #0000c0; }"));
    auto* ligne = new QHBoxLayout(Panel1);
    BitBtnRoueSeule = new QPushButton("TP seul", Panel1);
    BitBtnRoueSeule->setToolTip("TP seul");
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnImprimer->setToolTip("Imprimer");
    SpeedButtonFermer = new QPushButton("Fermer", Panel1);
    SpeedButtonFermer->setToolTip("Fermer");
    for (QPushButton* b : {BitBtnRoueSeule, BitBtnImprimer, SpeedButtonFermer}) ligne->addWidget(b);
    general->addWidget(Panel1, 0, Qt::AlignRight);
    connect(BitBtnRoueSeule, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnRoueSeuleClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    // The spreading comes before the first Dessiner, which places the glyphs and does not separate
    // them itself.
    Roue.EtalerInterieurInitial(SeparationGlyphes(9));
    Roue.EtalerExterieurInitial(SeparationGlyphes(7));
    // The header reads the globals and the variant each time it is drawn, not once at
    // construction, and captures nothing from the window. Its four lines are one text height
    // apart, starting two R1 left of the centre.
    Roue.Entete = [](TCanvas& c, const TBiRoue& r) {
        const int x = r.cx - 2 * r.R1, h = c.TextHeight("Ag");
        c.TextOut(x, 1, VersQ(TitreTheme + " : " + FicheCourante.Comment));
        c.TextOut(x, h, VersQ(LigneDateHeure));
        c.TextOut(x, 2 * h, VersQ(FicheCourante.Ville));
        c.TextOut(x, 3 * h, "Orbe : " + OrbeEnDegres(r.Variante.orbeUnique));
    };
    // The window is already 40 pixels shorter than the desktop, so a desktop 1040 high gives a
    // window of 1000 and an image of 940.
    Image1->SetSize(width(), height() - 60);
    RedessinerALaTaille(*Image1, Roue, [this] { Dessiner(); });
    Dessiner();
    show();
}

TFormTP_Juxt::~TFormTP_Juxt()
{
}

void TFormTP_Juxt::Dessiner()
{
    TCanvas& c = CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    Roue.AspectsIntExt(c);
    Image1->update();
}

void TFormTP_Juxt::BitBtnImprimerClick()
{
    if (!Printer().ExecuterDialogue(this)) return;
    ImprimerPageBiRoue(Roue, QString::fromUtf8("T.P. (Extér.)"),
                       "Natales (Int.)   Orbe : " + OrbeEnDegres(Roue.Variante.orbeUnique),
                       QStringLiteral(" Progress.    Natales"));
}

void TFormTP_Juxt::BitBtnRoueSeuleClick()
{
    // The chart is computed before the new window is asked for. Because of WA_DeleteOnClose,
    // close() schedules the deletion for the event loop, so the rest of this method still runs; it
    // uses globals and no member.
    CalculerThemeCourant(SeparationGlyphes(7));
    close();
    CreerFenetre(FenetreTheme::Theme, std::any(TOuvertureTheme{TitreTheme + " \\ " + TypeTheme}));
}

void TFormTP_Juxt::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}
