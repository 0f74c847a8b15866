#include "Reloc_plani.h"
#include "core/ActionProtegee.h"
#include "platform/Application.h"
#include "platform/Bureau.h"
#include "techniques/commun/PasEntier.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/commun/Disposition.h"
#include "core/Angles.h"


namespace {

constexpr TColor FondCarte = 0xFFFFF5;  // (245, 255, 255)

// Each call opens a map of its own on the chart it is called on; a map closed goes.
const bool enregistrementRelocPlani = EnregistrerFenetre("TFormRelocPlani", [](QWidget* proprietaire) -> QWidget* {
    std::vector<TPointCarte> carte;
    std::vector<TVilleCarte> villes;
    const char* nom = "vmap4.map";
    try {
        carte = LireFichierCarte(CheminFichier(nom));
        nom = "LocCities.dta";
        villes = LireFichierVilles(CheminFichier(nom));
    } catch (const std::exception&) {
        AfficherMessage(TypeMessage::Erreur, std::string("Impossible de lire le fichier de carte ") + nom +
                                                 " : fichier absent ou illisible. La carte ne peut pas être affichée.");
        return nullptr;
    }
    return new TFormRelocPlani(proprietaire, std::move(carte), std::move(villes));
});

TColor CouleurPlani(int indice)
{
    switch (indice) {
    case 1: case 5: return 0x008000;
    case 2: case 3: case 4: case 8: return 0x0000FF;
    case 6: return 0xFF0000;
    case 7: return FondCarte;
    default: return 0x000000;
    }
}

}  // namespace

TCadrePlani CalculerCadrePlani(int32_t Wi, int32_t Hi, int32_t bandeau)
{
    TCadrePlani c{};
    c.cx = Wi / 2;
    c.cy = bandeau + (Hi - bandeau) / 2;
    // As wide as the picture where the height under the band holds the map; else as wide as that
    // height allows, so that the poles stay on the picture (a laptop's screen is wider than 1.66
    // times its height). The meridians ±180° and the poles fall on its last pixels at most.
    const int32_t demiLargeur = std::max(std::min(c.cx, Wi - 1 - c.cx), 1);
    const int32_t demiHauteur = std::max(std::min(c.cy - bandeau, Hi - 1 - c.cy), 1);
    c.W = std::min<int32_t>(2 * demiLargeur, static_cast<int32_t>(std::floor(2 * demiHauteur * 1.66)));
    c.Hm = static_cast<int32_t>(std::lround(c.W / 1.66));
    c.gauche = c.cx - c.W / 2;
    c.haut = c.cy - c.Hm / 2;
    c.PL = static_cast<float>(c.W / 360.0);
    c.PA = static_cast<float>(c.Hm / 180.0);
    return c;
}

void DessinerPlanisphere(TCanvas& c, const std::vector<TPointCarte>& carte, const std::vector<TVilleCarte>& villes,
                         int32_t Wi, int32_t Hi, int32_t bandeau)
{
    const TCadrePlani g = CalculerCadrePlani(Wi, Hi, bandeau);
    c.Brush.Style = bsSolid;
    c.Brush.Color = FondCarte;
    c.FillRect(Rect(0, 0, Wi, Hi));
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Rectangle(g.gauche, g.haut, g.gauche + g.W, g.haut + g.Hm);
    c.Font.Name = "Arial";
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    const QString consignes[2] = {QString::fromUtf8("Cliquez : - dans le planisphère pour afficher le thème"),
                                  QString::fromUtf8("              - dans le thème pour l'effacer")};
    const int L = static_cast<int>(std::lround(1.1 * c.TextHeight("A")));
    // The instructions go above the map when the picture leaves room there; else on a box of the
    // map's background, written over its lines so that these do not run through them.
    int hautConsignes = g.haut >= 2 * L + 2 ? g.haut - 2 * L - 1 : 1, gaucheConsignes = 10;
    // City names go where no other name is, inside the map and the picture, off the instructions.
    TPlaceurEtiquettes places(QRect(g.gauche + 1, g.haut + 1, g.W - 2, g.Hm - 2) & QRect(0, 0, Wi, Hi));
    auto point = [&](const TPointCarte& p) {
        return QPoint(TransformeLong(p.Longitude, g.cx, g.PL), TransformeLat(p.Latitude, g.cy, g.PA));
    };
    if (!carte.empty()) {
        QPoint courant = point(carte[0]);
        for (size_t i = 1; i < carte.size(); ++i) {
            if (carte[i].Code >= 1000) c.Pen.Color = CouleurPlani(carte[i].Code / 1000);
            const QPoint p = point(carte[i]);
            if (carte[i].Code < 1000) {
                c.MoveTo(courant.x(), courant.y());
                c.LineTo(p.x(), p.y());
            }
            courant = p;
        }
    }
    // Over the map, they take the first place from the top left where no line runs (the open
    // sea): a coast or a border runs on past them, never under their box.
    const QSize tailleConsignes(std::max(c.TextWidth(consignes[0]), c.TextWidth(consignes[1])), L + c.TextHeight(consignes[1]));
    if (g.haut < 2 * L + 2)
        if (const TEncombrement* dessin = EncombrementDe(c)) {
            bool trouve = dessin->Libre(QRect(QPoint(gaucheConsignes, hautConsignes), tailleConsignes));
            for (int y = 1; !trouve && y + tailleConsignes.height() < Hi; y += std::max(1, L / 2))
                for (int x = 10; !trouve && x + tailleConsignes.width() < Wi; x += L)
                    if (dessin->Libre(QRect(QPoint(x, y), tailleConsignes))) {
                        gaucheConsignes = x;
                        hautConsignes = y;
                        trouve = true;
                    }
        }
    for (int i = 0; i < 2; ++i)
        places.Reserver(QRect(gaucheConsignes, hautConsignes + i * L, c.TextWidth(consignes[i]), c.TextHeight(consignes[i])));
    c.Brush.Style = bsSolid;
    c.Brush.Color = FondCarte;
    for (int i = 0; i < 2; ++i) c.TextOut(gaucheConsignes, hautConsignes + i * L, consignes[i]);
    c.Brush.Style = bsClear;
    c.Font.Size = 7;
    const int hc = c.TextHeight("A") / 2;
    for (const TVilleCarte& v : villes) {
        const int x = TransformeLong(v.Longitude, g.cx, g.PL), y = TransformeLat(v.Latitude, g.cy, g.PA);
        c.Pen.Color = clBlack;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clBlack;
        c.Ellipse(x - 2, y - 2, x + 2, y + 2);
        c.Brush.Style = bsClear;
        PlacerNomsVilles(c, places, x, y, 6, y - hc, QString::fromStdString(v.Nom), false);
    }
    EcrireNomsVilles(c, places, FondCarte);
    c.Brush.Style = bsClear;
}

void RelocaliserSurPlanisphere(double latitude, double longitude)
{
    // The microday keeps a chart's instant, stored a hair before its whole second, on that second:
    // the truncating date and time texts would otherwise move the chart a second back.
    const double J = JourJulien + 0.000001;
    FuseauHoraire = 0;
    const std::string lat = FicheCourante.Lat, lon = FicheCourante.Long;
    FicheCourante.Date = EcrireDateInstant(J, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(J, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    // The chart is computed at the clicked place; the record keeps its own place fields.
    FicheCourante.Lat = FormaterReel(DecimalVersSexa(latitude), 6, 2);
    FicheCourante.Long = FormaterReel(DecimalVersSexa(longitude), 7, 2);
    CalculerThemeCourant(SeparationGlyphes(7.5));
    FicheCourante.Lat = lat;
    FicheCourante.Long = lon;
    FicheCourante.Ville = " ";
    LigneDateHeure = EcrireInstant(J, TDateInstant::Points, " à ", THeureInstant::HMS) + " (GMT)";
    CoordonneesTexte = FormaterLatitudeGeo(latitude) + " - " + FormaterLongitudeGeo(longitude);
}

void DessinerThemeRelocalise(TCanvas& c, int32_t W, int32_t H)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    c.Font.Name = "Arial";
    c.Font.Style = 0;
    c.Font.Color = CouleurTrait;
    c.Font.Size = HauteurEcran() > 599 ? 10 : 8;
    c.Brush.Style = bsClear;
    const int hT = c.TextHeight("A");
    c.TextOut(5, 1, QString::fromStdString(TitreTheme + " - " + TypeTheme));
    c.TextOut(5, hT, QString::fromStdString(LigneDateHeure));
    c.TextOut(5, 2 * hT, QString::fromUtf8("Thème relocalisé"));
    c.TextOut(5, 3 * hT, QString::fromStdString(CoordonneesTexte));
    const int X = W / 2, Y = static_cast<int>(std::lround(H / 2.5));
    // On a panel short for its width the wheel shrinks so that its outer degree labels, 2.2 times
    // its inner radius from the centre, stay on the panel.
    const int r0 = static_cast<int>(std::min(std::lround(0.18 * W), std::lround((Y - hT) / 2.25)));
    const int r1 = static_cast<int>(std::lround(1.2 * r0));
    const bool maisons = SystemeMaisons != 0;
    const float depart = Orientation == 'o' && maisons ? static_cast<float>(Pi - Positions[11][1])
                         : Orientation == 'd'           ? 0.0f
                                                        : static_cast<float>(Pi);
    DessinerCouronneSignes(c, X, Y, r0, r1, depart, 10);
    int rh = r1;
    const TColor couleurMaisons = CouleurFond != clBlack ? clRed : clAqua;
    if (maisons) {
        rh = static_cast<int>(std::lround(1.15 * r1));
        DessinerMaisonsChiffrees(c, X, Y, r1, rh, 6, couleurMaisons, depart);
    }
    const int rg = static_cast<int>(std::lround(1.4 * rh));
    DessinerPlanetesRoue(c, X, Y, r1, static_cast<int>(std::lround(1.1 * rh)), static_cast<int>(std::lround(1.25 * rh)),
                         rh, rg, 13, CouleurTrait, CouleurFond, depart);
    c.Font.Name = "Arial";
    const int a = static_cast<int>(std::lround(1.3 * c.TextHeight(QString::fromUtf8("º"))));
    DessinerPetiteGrilleAspects(c, X, Y, a + 4, H - static_cast<int>(std::lround(12.5 * a)), r0, a, H, 1, 1,
                                c.Font.Size, depart);
    if (maisons) DessinerAxes(c, X, Y, static_cast<int>(std::lround(0.95 * rg)), rh, 10, depart, 0);
    EcrireDegresPlanetes(c, X, Y, static_cast<int>(std::lround(1.1 * rh)), static_cast<int>(std::lround(1.14 * rg)), 7,
                         CouleurTrait, couleurMaisons, CouleurFond, depart, 0);
}

TFormRelocPlani::TFormRelocPlani(QWidget* parent, std::vector<TPointCarte> carte, std::vector<TVilleCarte> villes)
    : QWidget(parent, Qt::Dialog), Carte(std::move(carte)), Villes(std::move(villes))
{
    setObjectName("FormRelocPlani");
    setWindowTitle("Relocalisation");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(ClientBureau(this).size());
    Image1 = new TImage(this);
    Image1->setGeometry(0, 0, width(), height());
    Image1->SetSize(width(), height());
    Image1->setCursor(Qt::CrossCursor);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    QFont police("Arial");
    police.setPointSize(20);
    Edit1->setFont(police);
    Edit1->setStyleSheet("color: red; background: white;");
    Edit1->setAlignment(Qt::AlignCenter);
    Edit1->resize(fontMetrics().horizontalAdvance("00N00  *  000E00") * 3, Edit1->sizeHint().height());
    Edit1->move((width() - Edit1->width()) / 2, 0);
    Image2 = new TImage(this);
    const int l2 = static_cast<int>(std::lround(0.48 * Image1->width()));
    Image2->setGeometry(0, Edit1->height(), l2, Image1->height() - Edit1->height());
    Image2->SetSize(l2, Image1->height() - Edit1->height());
    Image2->hide();
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    // A click relocates the chart on the library before it marks the place and draws the chart:
    // a failure leaves the map, the chart shown and what a new size draws again as they were.
    Image1->OnClick = [this] {
        ProtegerAction([this] {
            ActionEntiere(
                this,
                [this] {
                    TEchecsImbriques imbriques;
                    Image1Click();
                    imbriques.Relancer();
                },
                glyphesCalcules_, lieu_);
        });
    };
    Image2->OnClick = [this] { Image2Click(); };
    Rafraichir();
    show();
    ImageALaTailleDuParent(*Image1, [this] {
        Edit1->move((width() - Edit1->width()) / 2, 0);
        DessinerImages();
    });
}

TFormRelocPlani::~TFormRelocPlani()
{
}

void TFormRelocPlani::Rafraichir()
{
    Image2->hide();
    lieu_.reset();
    DessinerImages();
}

void TFormRelocPlani::DessinerImages()
{
    DessinerPlanisphere(Image1->Canvas(), Carte, Villes, Image1->width(), Image1->height(), Edit1->height());
    if (lieu_) {
        // The place clicked, where the map now shows it.
        const TCadrePlani g = Cadre();
        const int x = static_cast<int>(std::lround(g.cx + lieu_->x() * g.PL));
        MarquerLieu(x, static_cast<int>(std::lround(g.cy - lieu_->y() * g.PA)));
        PlacerTheme(x);
        glyphesCalcules_.Remettre();
        DessinerThemeRelocalise(Image2->Canvas(), Image2->width(), Image2->height());
        Image2->update();
    }
    Image1->update();
}

void TFormRelocPlani::MarquerLieu(int x, int y)
{
    TCanvas& c = Image1->Canvas();
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    DessinerRond(c, x, y, 12, clRed);
    c.Pen.Width = 1;
    c.MoveTo(x, y - 12);
    c.LineTo(x, y + 12);
    c.MoveTo(x - 12, y);
    c.LineTo(x + 12, y);
}

void TFormRelocPlani::PlacerTheme(int x)
{
    // The chart and its aspect grid, drawn from the panel's foot up, end where the map is still on
    // the desktop: a window taller than its part on the screen would lose the grid's last row.
    const int l2 = static_cast<int>(std::lround(0.48 * Image1->width()));
    const int pied = ZoneBureau().bottom() + 1 - Image1->mapToGlobal(QPoint(0, 0)).y();
    const int h2 = std::max(100, std::min(Image1->height(), pied) - Image2->y());
    if (QSize(l2, h2) != Image2->size()) Image2->SetSize(l2, h2);
    Image2->move(x < Image1->width() / 2 ? Image1->width() - Image2->width() : 1, Image2->y());
}

void TFormRelocPlani::Image1MouseMove(int X, int Y)
{
    const TCadrePlani g = Cadre();
    XSouris = X;
    YSouris = Y;
    LatitudeSouris = (g.cy - Y) / g.PA;
    LongitudeSouris = (X - g.cx) / g.PL;
    // Beside a map narrower than the picture there is no place to read.
    if (!SurPlanisphere()) {
        Edit1->clear();
        return;
    }
    Edit1->setText(QString::fromStdString(FormaterLatitudeGeo(LatitudeSouris) + "  *  " + FormaterLongitudeGeo(LongitudeSouris)));
}

TCadrePlani TFormRelocPlani::Cadre() const { return CalculerCadrePlani(Image1->width(), Image1->height(), Edit1->height()); }

bool TFormRelocPlani::SurPlanisphere() const { return std::abs(LongitudeSouris) <= 180; }

void TFormRelocPlani::Image1Click()
{
    if (!SurPlanisphere()) return;
    if (std::abs(LatitudeSouris) >= 66) {
        Rafraichir();
        return;
    }
    RelocaliserSurPlanisphere(LatitudeSouris, LongitudeSouris);
    glyphesCalcules_ = TGlyphesCalcules::Lire();
    lieu_ = QPointF(LongitudeSouris, LatitudeSouris);
    MarquerLieu(XSouris, YSouris);
    Image1->update();
    PlacerTheme(XSouris);
    DessinerThemeRelocalise(Image2->Canvas(), Image2->width(), Image2->height());
    Image2->show();
    Image2->raise();
    Image2->update();
}

void TFormRelocPlani::Image2Click() { Image2->hide(); }

void TFormRelocPlani::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
