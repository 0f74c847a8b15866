/*
 * Finds which chosen transiting bodies aspect which natal points during a year, and draws the
 * result as a table of 48 columns, four a month. ButtonCalculClick reads the choices,
 * EchantillonsAnnee samples the bodies, TableTransitsChoisis turns the samples into rows, and
 * PositionsTransit has Afficher draw them. Echantillons and Lignes stay in the window, so
 * ImprimerClick draws the same table on paper without computing again. The choice panel floats
 * over the picture, and printing is enabled only once a table has been drawn.
 */
#include "Transcla.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/FenetresTransits.h"
#include "core/Angles.h"
#include "drawing/LettresPoints.h"

VESPRA_FENETRE(TFormTransitCla);

// Body numbers by row of CheckListTransit, so the order must match the glyphs given to that list:
// A is 1, C is 3, M is 13. Body 2 is not offered, which is why a row index alone would not do.
const int32_t CorpsTransitCla[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13};

namespace {
constexpr double UnDegre = DegVersRad;
const char* const MoisAbreges[12] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jun",
                                     "Jul", "Aoû", "Sep", "Oct", "Nov", "Déc"};


// The screen colours of the aspect letters, by aspect index 0..8.
const TColor CouleursAspects[9] = {clBlack, clBlue, clGreen, clBlue, clRed, clBlue, clGreen, clPurple, clRed};

}  // namespace

// --- Samples and table ----------------------------------------------------------------------------

std::vector<TEchantillonsCorps> EchantillonsAnnee(int32_t annee, const std::vector<int32_t>& corps)
{
    // The loop writes the global ColonneCalcul and takes its results from the global Positions, so
    // the guard has to live until the function returns.
    const TEtatThemeGarde garde;
    std::vector<TEchantillonsCorps> e;
    for (int32_t b : corps) {
        TEchantillonsCorps ec;
        ec.Corps = b;
        for (int mois = 1; mois <= 12; ++mois)
            for (int j = 0; j < 4; ++j) {
                ColonneCalcul = 1;
                // Samples fall at 0h on the 1st, 8th, 15th and 22nd. Results are read from columns
                // 1 and 3 of Positions, while the natal longitudes used by TableTransitsChoisis
                // stand in column 6.
                CalculerAstre(b, DateVersJd(1 + 7 * j, mois, annee, 0));
                // Runs from 0 to 47: 15 March, mois = 3 and j = 2, is sample 10.
                const int s = 4 * (mois - 1) + j;
                ec.Longitude[s] = Positions[b][1];
                ec.Vitesse[s] = Positions[b][3];
            }
        e.push_back(ec);
    }
    return e;
}

// Builds rows in the order of the bodies, then of the points. A row is created at the first aspect
// found, so a pair without one during the year takes no space in the table.
std::vector<TLigneAspects> TableTransitsChoisis(const std::vector<TEchantillonsCorps>& echantillons,
                                                const std::vector<int32_t>& points,
                                                const std::vector<int32_t>& aspects)
{
    std::vector<TLigneAspects> lignes;
    for (const TEchantillonsCorps& e : echantillons)
        for (int32_t k : points) {
            if (k > 13) continue;
            // An index and not a reference, since adding a row may move the vector's contents; -1
            // means the pair has no row yet.
            int ligne = -1;
            for (int s = 0; s < 48; ++s) {
                double separation = NormaliserAngle(e.Longitude[s] - Positions[k][6]);
                // Keeps the shorter arc: a transit at 350° and a natal point at 10° give 340°,
                // then 20°.
                if (separation > Pi) separation = 2 * Pi - separation;
                // The orb is eight days of motion, never under one degree: 1° a day gives 8°,
                // while 0.05° a day would give 0.4° and is raised to 1°. Samples lie 7 to 10 days
                // apart, so at a steady speed an exact aspect between two of them is within orb of
                // at least one. The absolute value serves retrograde motion.
                const double orbe = std::max(std::fabs(e.Vitesse[s]) * 8, UnDegre);
                for (int32_t a : aspects) {
                    // A cell holds one aspect: when orbs overlap, the first in the order of the
                    // list wins and the search stops.
                    if (std::fabs(separation - AnglesAspects[a + 1]) > orbe) continue;
                    if (ligne < 0) {
                        TLigneAspects l;
                        l.Corps = e.Corps;
                        l.Point = k;
                        // Empty cells are -1 because 0 is itself an aspect index.
                        l.Aspect.fill(-1);
                        lignes.push_back(l);
                        ligne = static_cast<int>(lignes.size()) - 1;
                    }
                    lignes[ligne].Aspect[s] = static_cast<int8_t>(a);
                    break;
                }
            }
        }
    return lignes;
}

// --- The window -----------------------------------------------------------------------------------

TFormTransitCla::TFormTransitCla(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTransitCla");
    setWindowTitle("Transits");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    Imprimer = menu->addAction("Imprimer");
    Autrecalcul = menu->addAction("Autre calcul");
    Fermer = menu->addAction("Fermer");
    v->setMenuBar(menu);
    Defilement = new QScrollArea(this);
    Defilement->setWidgetResizable(false);
    // Created without a parent because setWidget gives the scroll area ownership of it.
    Image1 = new TImage;
    Defilement->setWidget(Image1);
    v->addWidget(Defilement);

    // A child of the window outside its layout, so it lies over the picture and FormCreate must
    // place it by hand. The filled background keeps the table from showing through.
    Panel2 = new QWidget(this);
    Panel2->setAutoFillBackground(true);
    auto* g = new QGridLayout(Panel2);
    CheckListTransit = ListeGlyphes(Panel2, "Vespra", {"A", "C", "D", "E", "F", "G", "H", "I", "J", "M"}, 5);
    CheckListRadix = ListeGlyphes(Panel2, "Vespra", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"}, 13);
    CheckListAspects = ListeGlyphes(Panel2, "Vespra", {"m", "n", "o", "p", "q", "r", "s", "t", "u"}, 9);
    g->addWidget(CheckListTransit, 0, 0);
    g->addWidget(CheckListRadix, 0, 1);
    g->addWidget(CheckListAspects, 0, 2);
    SpinEditAnnee = new QSpinBox(Panel2);
    SpinEditAnnee->setRange(1500, 2500);
    g->addWidget(SpinEditAnnee, 1, 0, 1, 3);
    ButtonCalcul = new QPushButton("Calculer", Panel2);
    g->addWidget(ButtonCalcul, 2, 0, 1, 3);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { ButtonCalculClick(); }); });
    });
    connect(Imprimer, &QAction::triggered, this, [this] { ProtegerAction([this] { ImprimerClick(); }); });
    connect(Autrecalcul, &QAction::triggered, this, [this] { ProtegerAction([&] { AutreCalculClick(); }); });
    connect(Fermer, &QAction::triggered, this, &QWidget::close);
    connect(SpinEditAnnee, &QSpinBox::valueChanged, this, [this](int a) { ProtegerAction([&] { Annee = a; }); });
    FormCreate();
}

void TFormTransitCla::FormCreate()
{
    const QRect ecran = ZoneBureau();
    setGeometry(ZoneSousLaMarge(this));
    // As wide as the scroll area's view beside its vertical bar: the picture scrolls only downwards.
    const int barre = Defilement->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The bar's width and both frame edges are taken off, or the picture would also need a
    // horizontal bar.
    Image1->SetSize(width() - barre - 2 * Defilement->frameWidth(), 2 * ecran.height());
    Image1->Canvas().Brush.Color = clWhite;
    Image1->Canvas().FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    Panel2->adjustSize();
    Panel2->move((width() - Panel2->width()) / 2, (height() - Panel2->height()) / 2);
    Panel2->raise();
    Imprimer->setEnabled(false);
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    // Assigned directly as well, because the spin box emits valueChanged only if setValue really
    // changes its value.
    Annee = SpinEditAnnee->value();
    show();
}

void TFormTransitCla::ButtonCalculClick()
{
    Lignes.clear();
    const std::vector<int32_t> aspects = ItemsCoches(CheckListAspects);
    std::vector<int32_t> points = ItemsCoches(CheckListRadix);
    // The rows of this list stand for points 1 to 13 without a gap, so adding one is enough;
    // aspects keep their index from 0.
    for (int32_t& p : points) ++p;
    std::vector<int32_t> corps;
    for (int32_t i : ItemsCoches(CheckListTransit)) corps.push_back(CorpsTransitCla[i]);
    // Only the first unmet condition is reported. The panel is still open then, so the choices can
    // be corrected at once.
    const char* refus = points.empty()     ? "Vous devez sélectionner au moins un point du radix"
                        : aspects.empty()  ? "Vous devez sélectionner au moins un aspect"
                        : corps.empty()    ? "Vous devez sélectionner au moins une planète de transit"
                        : corps.size() > 5 ? "Limitez le nombre de planètes transitantes à 5"
                                           : nullptr;
    if (refus) {
        AfficherMessage(TypeMessage::Erreur, refus);
        return;
    }
    Panel2->hide();
    // Printing reads Lignes and Echantillons, so it is off while they are replaced;
    // PositionsTransit enables it after drawing.
    Imprimer->setEnabled(false);
    setWindowTitle(VersQ(TitreTheme + " : Transits choisis pour l'année " + IntToStr(Annee)));
    Echantillons = EchantillonsAnnee(Annee, corps);
    Lignes = TableTransitsChoisis(Echantillons, points, aspects);
    PositionsTransit();
}

void TFormTransitCla::PositionsTransit()
{
    TCanvas& c = CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
    Afficher(c, false, Image1->width() / 2);
    Image1->update();
    Imprimer->setEnabled(true);
}

void TFormTransitCla::Afficher(TCanvas& c, bool imprimante, int centre)
{
    const int n = static_cast<int>(Lignes.size());
    if (!imprimante) {
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    }
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, imprimante ? 7 : 8);
    const int w = c.TextWidth("A");
    // The grid is measured from one glyph's width, which lets screen and paper share the code.
    // With w = 10 on screen, a column and a row are 12, a band is 14 and the 54 columns span 648,
    // half on each side of centre.
    const int cl = static_cast<int>(Round(w * (imprimante ? 1.13 : 1.2)));
    const int r = static_cast<int>(Round(w * 1.2));
    const int H = static_cast<int>(Round(r * 1.2));
    const int X0 = centre - (54 * cl) / 2;
    // The heading stands clear above the months' band, its descenders off the band's top side.
    const QString titre = VersQ(TitreTheme + " : Transits choisis pour l'année " + IntToStr(Annee));
    PolicePage(c, "Times New Roman", 10);
    const int hTitre = c.TextHeight(titre);
    // Leaves room for the band, the title and half a title's height. With H = 14, hTitre = 16 and
    // r = 12, Y0 is 38 and the title starts at 38 - 14 - 16 - 4 = 4, still inside the picture.
    const int Y0 = std::max(3 * r, H + hTitre + hTitre / 2);
    PolicePage(c, symboles, imprimante ? 7 : 8);
    const int epais = imprimante ? 3 : 1;
    // The column counts must agree: 6 for the label plus 12 months of 4 samples make 54.
    DessinerCadresAnnee(c, {.X0 = X0, .Y0 = Y0, .n = n, .r = r, .H = H, .cl = cl, .colonnes = 54, .libelle = 6,
                            .parMois = 4, .pointilleDebut = 7, .pointillePas = 1, .pointilleFin = 53,
                            .epaisseur = epais});

    PolicePage(c, symboles, 7);
    int tx = (cl - c.TextWidth("A")) / 2, ty = (r - c.TextHeight("A")) / 2;
    TColor couleur = clBlack;
    for (int i = 0; i < n; ++i) {
        const TLigneAspects& l = Lignes[i];
        c.Font.Color = clBlack;
        c.TextOut(X0 + 2 * cl, Y0 + i * r + ty, LettreDePointQ(l.Corps) + "/" + LettreDePointQ(l.Point));
        // Sample j - 1 goes to column j + 5, so the first one fills column 6, just after the
        // label, and the last one column 53.
        for (int j = 1; j <= 48; ++j) {
            const int a = l.Aspect[j - 1];
            if (a >= 0 && !imprimante) couleur = CouleursAspects[a];
            c.Font.Color = imprimante ? clBlack : couleur;
            if (a >= 0)
                c.TextOut(X0 + (j + 5) * cl + tx, Y0 + i * r + ty, CarAnsi(static_cast<unsigned char>(186 + a)));
        }
    }
    // The months and the two bands' names each in the middle of its cell, clear of its sides: on
    // paper the names are shrunk to their narrow column, the months keep their size.
    const auto auCentre = [&](int x, int y, int largeur, int hauteur, const QString& t) {
        c.TextOut(x + (largeur - c.TextWidth(t)) / 2, y + (hauteur - c.TextHeight(t)) / 2, t);
    };
    const int bandeBas = Y0 + n * r;
    // The size falls until the longer name fits in five and a half columns, and stops at 5 even if
    // it still does not.
    int taille = 8;
    PolicePage(c, "Arial", taille);
    while (taille > 5 && c.TextWidth("POSITIONS") > 6 * cl - cl / 2) PolicePage(c, "Arial", --taille);
    auCentre(X0, Y0 - H, 6 * cl, H, "TRANSITS");
    auCentre(X0, bandeBas, 6 * cl, H, "POSITIONS");
    PolicePage(c, "Arial", 8);
    for (int m = 0; m <= 11; ++m) {
        const QString mois = QString::fromUtf8(MoisAbreges[m]);
        auCentre(X0 + (4 * m + 6) * cl, Y0 - H, 4 * cl, H, mois);
        auCentre(X0 + (4 * m + 6) * cl, bandeBas, 4 * cl, H, mois);
    }
    PolicePage(c, symboles, 8);
    // Runs over the samples and not the rows, so a body without any aspect still gets its
    // positions. Each body takes two row heights below the lower band.
    for (size_t b = 0; b < Echantillons.size(); ++b)
        c.TextOut(X0 + 5 * cl / 2, Y0 + n * r + H + 2 * static_cast<int>(b) * r + 5 * ty, LettreDePointQ(Echantillons[b].Corps));
    c.Pen.Color = clBlack;
    c.Pen.Width = epais;
    c.Pen.Style = psSolid;
    // The frame comes after the cells, so the brush must be clear or the rectangle would erase
    // them.
    c.Brush.Style = bsClear;
    c.Rectangle(X0, Y0, X0 + 54 * cl, Y0 + n * r);

    PolicePage(c, symboles, 6);
    tx = c.TextWidth("A") / 2;
    ty = c.TextHeight("A") / 2;
    for (size_t b = 0; b < Echantillons.size(); ++b)
        for (int s = 0; s < 48; ++s)
            TexteIncline(c, X0 + (s + 6) * cl + cl / 2 - ty,
                         static_cast<int>(Round(Y0 + (n + 1) * r + H + 2 * static_cast<int>(b) * r + 2.5 * ty)), 900,
                         VersQ(Copy(FormaterLongitudeGlyphe(Echantillons[b].Longitude[s]), 1, 3)));
    // The same font as when hTitre was measured; another size here would upset the space reserved
    // through Y0.
    PolicePage(c, "Times New Roman", 10);
    c.TextOut(X0, Y0 - H - hTitre - hTitre / 4, titre);
}

void TFormTransitCla::ImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    Afficher(imprimante.Canvas(), true, imprimante.PageWidth() / 2);
    travail.Terminer();
}

void TFormTransitCla::AutreCalculClick()
{
    Defilement->verticalScrollBar()->setValue(0);
    // The panel was only hidden, so the previous choices are still ticked.
    Panel2->show();
    Panel2->raise();
    // The heading is written from Annee, which the spin box changes at once: printing now could
    // put a new year above the old table.
    Imprimer->setEnabled(false);
}

void TFormTransitCla::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
