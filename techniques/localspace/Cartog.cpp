/*
 * Runs the window that draws planetary lines on a world map and on regional maps, relocates the
 * chart to a clicked place and lists the parans of a latitude band. Three pictures share one area:
 * the world map, the regional map and the relocated wheel. Menu actions and clicks change the
 * shared drawing state, Etat, then redraw from it, and the frame of the last drawing is kept so
 * that mouse positions can be turned back into degrees. A relocation overwrites the program-wide
 * chart, so RestaurerDonneesInitiales must run before the birth data are used again. Gestures that
 * touch several fields go through ActionCarte or ActionEntiere, which put the former state back
 * when a step throws.
 */
#include "Cartog.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/PasEntier.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "techniques/commun/Disposition.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <cmath>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "data/ConsultAtlas.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Application.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/Angles.h"


namespace {
constexpr const char* PageAide = "AstroCartoGraphie.htm";

// The map files are read before the window exists: a missing one leaves it unopened.
const bool enregistrementCartog = EnregistrerFenetre("TFormCartog", [](QWidget* proprietaire) -> QWidget* {
    // The maps are read into a local and then moved into the window, which keeps them in Cartes;
    // later redraws use that copy and never read the files again.
    TCartesMonde cartes;
    std::string erreur;
    if (!LireCartesMonde(cartes, erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return nullptr;
    }
    return new TFormCartog(proprietaire, std::move(cartes));
});

// Key letters of the regions, in the chooser's order of the keys "1" to "8", "0", "E", "A", "B", "C".
int RegionDeTouche(QChar ch)
{
    // The result is both an index into Secteurs and the id of a button of RadioGroupSecteur, so it
    // has to follow the order of that table: "5" gives 7 and "6" gives 11. Case does not matter.
    // For any other key, -1 tells keyPressEvent to pass the key on.
    switch (ch.toUpper().unicode()) {
    case 'C': return 12;
    case 'E': return 4;
    case 'A': return 5;
    case 'B': return 6;
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    case '4': return 3;
    case '5': return 7;
    case '6': return 11;
    case '7': return 9;
    case '8': return 8;
    case '0': return 10;
    default: return -1;
    }
}

// A paran place as the atlas record holds it: its town, latitude and longitude cut to their
// capacities (70, 6 and 7 characters).
TFicheVille LieuParansCarte(const std::string& ville, const std::string& latitude, const std::string& longitude)
{
    TFicheVille lieu;
    lieu.Ville = ville;
    lieu.Lat = latitude;
    lieu.Long = longitude;
    return CouperFicheVille(lieu);
}

// The text cut, from its end, to fit `largeur` pixels.
QString TexteCoupe(const TCanvas& c, QString texte, int largeur)
{
    while (!texte.isEmpty() && c.TextWidth(texte) > largeur) texte.chop(1);
    // Stops at an empty string, so a width too small for a single character, or a negative one,
    // gives an empty text instead of an endless loop.
    return texte;
}

}  // namespace

// Recasts the program-wide chart for the same instant at another place. The date and hour are
// written from the UT Julian day, which is why the time zone is forced to 0 in both the variable
// and the record. The coordinates go into the record in the form that SexaVersDecimal reads back.
// All the globals must be set before CalculerThemeCourant, and they stay relocated until
// RestaurerDonneesInitiales puts the birth record back.
void RelocaliserThemeCourant(double jdUT, double latitude, double longitude)
{
    FuseauHoraire = 0;
    FicheCourante.Date = EcrireDateInstant(jdUT, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jdUT, THeureInstant::HMS);
    FicheCourante.Lat = FormaterReel(DecimalVersSexa(latitude), 6, 2);
    FicheCourante.Long = FormaterReel(DecimalVersSexa(longitude), 7, 2);
    FicheCourante.Ville = " ";
    FicheCourante.Fuseau = "0";
    JourJulien = jdUT;
    JourJulienTT = JdUTVersJdTT(jdUT);
    CalculerThemeCourant(SeparationGlyphes(7));
}

// Draws the wheel from the global Positions, so RelocaliserThemeCourant must have run first;
// latitude and longitude serve only for the caption. The canvas is cleared to white first, which
// lets the same picture be used for one click after another.
void DessinerRoueRelocalisee(TCanvas& c, const TEtatCarte& e, int W, int H, double latitude, double longitude)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, W, H));
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(1, 1, W - 2, H - 2);
    c.Font.Name = "Arial";
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
    // The text starts two letter heights from the left, and `place` is what remains before the
    // right side of the frame drawn at W - 2; longer captions are cut rather than written over the
    // frame.
    const int xt = 2 * hA, place = W - 3 - xt;
    const QString lignes[3] = {
        QString::fromStdString("Lat : " + FormaterLatitudeGeo(latitude) + "   Long : " + FormaterLongitudeGeo(longitude)),
        QString::fromUtf8("Note : seul les aspects aux angles sont dessinés, avec un orbe de 2°"),
        QString::fromUtf8("Cliquez dans le thème pour l'effacer")};
    for (int i = 0; i < 3; ++i) c.TextOut(xt, (2 * i + 1) * wA, TexteCoupe(c, lignes[i], place));

    const int cx = W / 2, cy = H / 2;
    // Each radius is derived from the one before, so changing R1 scales the whole wheel. With W =
    // 1000 they are 180, 243, 279 and 391, which leaves a margin around the centre at 500.
    const int R1 = static_cast<int>(Round(0.18 * W)), R2 = static_cast<int>(Round(1.35 * R1)),
              R3 = static_cast<int>(Round(1.15 * R2)), R4 = static_cast<int>(Round(1.4 * R3));
    // `depart` is added to a longitude to get its angle on the wheel. With 'o', point 11 lands on
    // Pi whatever its longitude, since Pi - Positions[11][1] + Positions[11][1] = Pi. With 'd',
    // longitude 0 is at angle 0, and otherwise it is at Pi.
    const float depart = Orientation == 'o' ? static_cast<float>(Pi - Positions[11][1])
                         : Orientation == 'd' ? 0.0f
                                              : static_cast<float>(Pi);
    DessinerCouronneSignes(c, cx, cy, R1, R2, depart, 12);
    DessinerMaisonsChiffrees(c, cx, cy, R2, R3, 6, clRed, depart);
    DessinerPlanetesRoue(c, cx, cy, R2, static_cast<int>(Round(1.1 * R3)), static_cast<int>(Round(1.25 * R3)), R3, R4,
                         14, clBlack, clWhite, depart);
    DessinerAxes(c, cx, cy, static_cast<int>(Round(0.95 * R4)), R3, 10, depart, 1);
    EcrireDegresPlanetes(c, cx, cy, static_cast<int>(Round(1.1 * R3)), static_cast<int>(Round(1.14 * R4)), 7, clBlack,
                         clRed, clWhite, depart, 1);

    // Only the aspects to the angles; a conjunction with an angle draws nothing.
    const int epaisseur = HauteurEcran() < 800 ? 1 : 2;
    constexpr double orbe = 2 * DegVersRad;
    for (int angle : {11, 12}) {
        for (int j = 1; j <= 21; ++j) {
            // Rows 11 to 15 of Positions are left out: 11 and 12 are the angles themselves, taken
            // by the outer loop.
            if (j > 10 && j < 16) continue;
            // The map numbers its points without the gap of Positions: 1 to 10 are the same in
            // both, then 16 becomes 12 and 21 becomes 17. A point the user has not selected for
            // the maps gets no aspect here either.
            if (!e.Dessine(j <= 10 ? j : j - 4)) continue;
            // Reduces the difference to the shorter arc, between 0 and Pi. Longitudes of 350° and
            // 10° differ by 340°, which becomes 20°; taken the other way, -340° first becomes 20°
            // and stays so.
            double s = std::fmod(Positions[angle][1] - Positions[j][1], 2 * Pi);
            if (s < 0) s += 2 * Pi;
            if (s > Pi) s = 2 * Pi - s;
            for (int n = 1; n <= 9; ++n) {
                // The first aspect within 2° wins and ends the search through the `break` below,
                // so a pair of points never gets two lines.
                if (std::abs(s - AnglesAspects[n]) > orbe) continue;
                if (n > 1) {
                    const QPoint a = PointRoue(cx, cy, R1, depart + Positions[angle][1]);
                    const QPoint b = PointRoue(cx, cy, R1, depart + Positions[j][1]);
                    const double d = AnglesAspects[n] * RadVersDeg;
                    // Rounded before the comparisons because the angle went through radians: 120°
                    // may come back as 119.9999 and would then match none of the whole values.
                    const int dd = static_cast<int>(std::lround(d));
                    // Default line for the aspects not named below; the tests that follow change
                    // the dash length and the style by the aspect's whole degrees.
                    int style = 1, tiret = 3;
                    if (dd == 30 || dd == 60 || dd == 120) style = 0, tiret = 10;
                    else if (dd == 150) style = 2, tiret = 14;
                    else if (dd == 180) style = 1, tiret = 14;
                    TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, CouleurAspectEcran[n],
                                static_cast<uint8_t>(style));
                }
                break;
            }
        }
    }
}

// The order of the steps matters: the panels must exist before the selection is ticked in them,
// the planets must be computed before their coordinates are copied, and the window must have its
// size before the controls are placed. The first drawing of the world map comes from
// CalculeTousLesParans, through the placing of the parans panel.
TFormCartog::TFormCartog(QWidget* parent, TCartesMonde cartes) : QWidget(parent, Qt::Window), Cartes(std::move(cartes))
{
    // Qt deletes the window once it is closed, so whoever opened it must not keep a plain pointer
    // to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormCartog");
    setWindowTitle(QStringLiteral("Astro-Carto-Graphie"));

    ConstruireMenu();
    ConstruirePanneaux();

    // The birth record and its Julian day are saved before any click can relocate the chart;
    // RestaurerDonneesInitiales copies them back.
    FicheSauveeCarte = FicheCourante;
    JourJulienNatal = JourJulien;
    ColonneCalcul = 1;
    CalculerPlanetes(1, JdUTVersJdTT(JourJulien));
    CalculerObliquite(JourJulien);

    const double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double longitude = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    // The birth place is kept rounded twice: to whole degrees to centre region 12, and to arc
    // minutes for the regional drawings. 48.85° gives 49 and 2931.
    LatitudeNataleDeg = static_cast<int32_t>(Round(latitude));
    LongitudeNataleDeg = static_cast<int32_t>(Round(longitude));
    LatitudeNataleMin = static_cast<int32_t>(Round(latitude * 60));
    LongitudeNataleMin = static_cast<int32_t>(Round(longitude * 60));

    std::string erreur;
    // A selection that could not be read is reported, but the window still opens with whatever
    // points the call returned.
    AppliquerSelection(LireSelectionCarte(&erreur));
    if (!erreur.empty()) AfficherMessage(TypeMessage::Erreur, erreur);
    for (int k = 1; k <= 17; ++k) {
        Etat.CouleursCarte[k] = CouleurPointImpression[PointDuTheme(k)];
        Etat.Indisponibles[k] = PointsIndisponibles[PointDuTheme(k)];
    }
    Etat.AvecHorizon = false;
    Etat.AvecEclipses = false;
    Etat.JourJulienUT = JourJulien;
    for (int k = 1; k <= 17; ++k) {
        Etat.AscDroitesCarte[k] = AscDroites[PointDuTheme(k)];
        Etat.DeclinaisonsCarte[k] = Declinaisons[PointDuTheme(k)];
        // These copies keep the real coordinates as they were at opening. Returning to the real
        // method, or restoring the birth chart, reads them instead of what a relocation or the
        // ecliptic method has left since.
        AscDroitesReelles[k] = Etat.AscDroitesCarte[k];
        DeclinaisonsReelles[k] = Etat.DeclinaisonsCarte[k];
    }
    Etat.ModeEspaceLocal = false;
    // Mind the units: the birth latitude is held in radians, the longitude beside it in degrees.
    Etat.LatitudeNatale = latitude * DegVersRad;
    Etat.LongitudeNatale = longitude;
    Etat.TempsSideral = TempsSideral;
    // The library's apparent sidereal time, as the chart's own: the printed maps' Midheaven lines
    // then stand where the screen's and the chart's are.
    Etat.TempsSideralGMT = RamcApparent(JourJulien, 0);
    Etat.Obliquite = Obliquite;
    Etat.Titre = TitreTheme;
    Etat.LigneDateHeure = LigneDateHeure;
    Etat.Lieu = FicheCourante.Ville + " " + CoordonneesTexte;

    // The window takes the whole screen, its title bar included, so that the map's lower labels
    // stay on it.
    OccuperBureau(this);
    PlacerControles();
    LieuParans = LieuParansCarte(FicheCourante.Ville, FicheCourante.Lat, FicheCourante.Long);
    LieuDeLAtlas();
    ::GetZoneLimits(latitude, 60, Etat.LatZoneMini, Etat.LatZoneMaxi);
    // The zone limits are held in radians, hence the conversion before they are shown.
    EditLatGeo->setText(QString::fromStdString(FormaterLatitudeGeo(Etat.LatZoneMini * RadVersDeg) + " - " +
                                               FormaterLatitudeGeo(Etat.LatZoneMaxi * RadVersDeg)));
    MettreAJourTitre();
    // The parans panel is placed before the map is drawn, once, with its labels kept off it.
    CalculeTousLesParans();
    // Set only now because the minimum is computed from the sizes the panels have taken. It is
    // bounded by the present size, so that a small screen does not force the window to grow beyond
    // it.
    setMinimumSize(TailleMinimaleCartog().boundedTo(size()));
    PlacerALaTaille(*this, [this] { PlacerALaTailleCartog(); });
    show();
}

// The constants repeat the positions given in PlacerControles: 10 and 50 for the planets' panel,
// 410 for the method's label, the height of the coordinate field plus 10 for the parans' panel. A
// change on one side must be made on the other, or a panel could run off the smallest window.
QSize TFormCartog::TailleMinimaleCartog() const
{
    // The panels over the map whole: the planets' (below the coordinates), the regions', the
    // parans' and the row of the coordinates and the method.
    const int hauteurMenu = MainMenu1->sizeHint().height();
    const int haut = EditCoord->height() + 10;
    const int largeur = std::max({PanelAster->width() + 10, PanelCarte->width(), PanelParans->width() + 10,
                                  EditCoord->width() + 410 + 10});
    const int hauteur = std::max({50 + PanelAster->height(), haut + PanelCarte->height(), haut + PanelParans->height()});
    return {largeur, hauteurMenu + hauteur};
}

// Places the controls again and redraws the map on view after a change of size. The regional frame
// is recomputed from the region still ticked; the world map is redrawn directly when the parans
// panel is hidden, and otherwise through MontrerPanneauParans.
void TFormCartog::PlacerALaTailleCartog()
{
    const int hauteurMenu = MainMenu1->sizeHint().height();
    // Nothing is redrawn while the picture already has the wanted size. The floor of 200 pixels
    // has to be the same as in PlacerControles, or the sizes would never match in a very low
    // window and each call would draw again.
    if (Image1->size() == QSize(width(), std::max(200, height() - hauteurMenu))) return;
    PlacerControles();
    // The relocated wheel was the answer to one click on the former map: it goes with it.
    Image3->hide();
    // The explicit hidden flag is tested, since isVisible would also be false while the window
    // itself is not shown.
    if (!Image2->isHidden()) {
        const int index = std::max(0, RadioGroupSecteur->checkedId());
        const TSecteur secteur = index == 12 ? SecteurCentre(LatitudeNataleDeg, LongitudeNataleDeg) : Secteurs[index];
        CadreDetail = CalculerCadreDetail(secteur, Image2->width(), Image2->height());
        AfficheCarteDetail(Image2->Canvas(), Etat, Cartes, CadreDetail, Image2->width(), Image2->height(), index == 12,
                           LatitudeNataleMin, LongitudeNataleMin);
        Image2->update();
    } else if (PanelParans->isHidden()) {
        AfficheCarteGlobale();
    } else {
        // As at the opening: the panel placed on the map of the new size before it is drawn
        // there, the former map's labels forgotten.
        Image1->Canvas().OublierDessin();
        // An empty rectangle differs from the one the panel will cover, and that difference is
        // what makes MontrerPanneauParans draw the map.
        Etat.SousPanneau = QRect();
    }
    if (!PanelParans->isHidden()) MontrerPanneauParans();
}

TFormCartog::~TFormCartog()
{
}

// Entries that change the state of the maps are wrapped in ActionCarte, which can undo them; those
// that only open a panel, copy or print the regional map need no more than ProtegerAction.
void TFormCartog::ConstruireMenu()
{
    // The layout holds the menu bar alone. The area below is placed by hand in PlacerControles,
    // because the pictures and panels lie over one another.
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    Asteroides1 = MainMenu1->addAction(QString::fromUtf8("Planètes et astéroïdes"));
    QMenu* methode = MainMenu1->addMenu(QString::fromUtf8("Méthode"));
    MethodeReelle1 = methode->addAction(QString::fromUtf8("Asc. droites et décl. réelles"));
    MethodeEcliptique1 = methode->addAction(QString::fromUtf8("Longitudes écliptiques"));
    // The two entries are independent check items, so a click can untick the active one;
    // MenusSelonEtat sets both again from MethodeReelle after each choice.
    MethodeReelle1->setCheckable(true);
    MethodeEcliptique1->setCheckable(true);
    MethodeReelle1->setChecked(true);
    CarteDetaillee1 = MainMenu1->addAction(QString::fromUtf8("Carte détaillée"));
    Eclipses1 = MainMenu1->addAction(QString::fromUtf8("Dessiner éclipses"));
    EspaceLocal1 = MainMenu1->addAction("Espace local");
    ACG1 = MainMenu1->addAction("ACG");
    Horizon1 = MainMenu1->addAction("Horizon");
    Copier1 = MainMenu1->addAction("Copier");
    QMenu* impression = MainMenu1->addMenu("Impression");
    ImpressionGlobale1 = impression->addAction("Carte globale");
    ImpressionDetail1 = impression->addAction(QString::fromUtf8("Carte détaillée"));
    Parans1 = MainMenu1->addAction("Parans");
    MontrerZone1 = MainMenu1->addAction("Montrer Zone");
    AfficherListe1 = MainMenu1->addAction("Afficher liste");
    Consignes1 = MainMenu1->addAction("Consignes");

    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Asteroides1, &QAction::triggered, this, [this] { ProtegerAction([&] {
        PanelAster->show();
        PanelAster->raise();
    }); });
    connect(MethodeReelle1, &QAction::triggered, this, [this] { ActionCarte([this] { MethodeClick(true); }); });
    connect(MethodeEcliptique1, &QAction::triggered, this, [this] { ActionCarte([this] { MethodeClick(false); }); });
    connect(CarteDetaillee1, &QAction::triggered, this, [this] { ProtegerAction([&] {
        PanelCarte->show();
        PanelCarte->raise();
    }); });
    connect(Parans1, &QAction::triggered, this, [this] { ActionCarte([this] { Parans1Click(); }); });
    connect(MontrerZone1, &QAction::triggered, this, [this] { ActionCarte([this] { MontrerZoneClick(); }); });
    connect(AfficherListe1, &QAction::triggered, this, [this] { ProtegerAction([this] { MontrerPanneauParans(); }); });
    // The gestures that turn a mode of the maps and draw them again, whole.
    connect(Eclipses1, &QAction::triggered, this, [this] { ActionCarte([this] { Eclipses1Click(); }); });
    connect(EspaceLocal1, &QAction::triggered, this, [this] { ActionCarte([this] { EspaceLocal1Click(); }); });
    connect(ACG1, &QAction::triggered, this, [this] { ActionCarte([this] { ACG1Click(); }); });
    connect(Horizon1, &QAction::triggered, this, [this] { ActionCarte([this] { Horizon1Click(); }); });
    connect(Copier1, &QAction::triggered, this, [this] { ProtegerAction([this] { Copier1Click(); }); });
    // The world map's page brings the world map on view before it searches the eclipse paths: a
    // failed search puts back the map that was on view.
    connect(ImpressionGlobale1, &QAction::triggered, this, [this] { ActionCarte([this] { ImprimerFine(); }); });
    connect(ImpressionDetail1, &QAction::triggered, this, [this] { ProtegerAction([this] { ImprimeDetailClick(); }); });
    connect(Consignes1, &QAction::triggered, this, [] { OuvrirAide(PageAide); });
}

// Creates the pictures before the panels, all children of one area, so that the panels lie above
// the maps. Sizes and positions are not settled here: PlacerControles gives them once the window
// has its own size.
void TFormCartog::ConstruirePanneaux()
{
    auto* zone = new QWidget(this);
    Image1 = new TImage(zone);
    Image2 = new TImage(zone);
    for (TImage* im : {Image1, Image2}) im->setCursor(Qt::CrossCursor);
    Image2->hide();
    Image3 = new TImage(zone);
    Image3->hide();
    // A click on a map draws on it, and on the regional map relocates the chart: a failure there
    // leaves the maps and the wheel as the click found them.
    Image1->OnClick = [this] { ProtegerAction([this] { ActionEntiere(this, [this] { Image1Click(); }); }); };
    Image2->OnClick = [this] { ProtegerAction([this] { ActionEntiere(this, [this] { Image2Click(); }); }); };
    Image3->OnClick = [this] { ProtegerAction([this] { ActionEntiere(this, [this] { Image3Click(); }); }); };
    // The filter sees the mouse buttons before the pictures do; eventFilter takes the right button
    // there and leaves the rest to the click handlers above.
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image2->OnMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };

    EditCoord = new QLineEdit(zone);
    // Disabled because it only displays the position under the mouse; the user cannot type a place
    // in it.
    EditCoord->setEnabled(false);
    EditCoord->setFixedWidth(fontMetrics().horizontalAdvance("00N00  .  000E00") + 20);
    EditMethode = new QLabel(zone);
    EditMethode->setStyleSheet("color: red; background: transparent;");
    EditMethode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditMethode->setText(QString::fromUtf8("Méthode : Asc. droites et déclinaisons réelles"));

    PanelCarte = new QFrame(zone);
    PanelCarte->setFrameShape(QFrame::Panel);
    PanelCarte->setAutoFillBackground(true);
    auto* lc = new QVBoxLayout(PanelCarte);
    RadioGroupSecteur = new QButtonGroup(PanelCarte);
    for (int i = 0; i < 13; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(Secteurs[i].Libelle), PanelCarte);
        // The button's id is the index of its region in Secteurs, which is how checkedId can be
        // used directly as an index later.
        RadioGroupSecteur->addButton(b, i);
        lc->addWidget(b);
    }
    RadioGroupSecteur->button(0)->setChecked(true);
    auto* boutons = new QHBoxLayout;
    BtnOKRegion = new QPushButton("OK", PanelCarte);
    BitBtn1 = new QPushButton("Annuler", PanelCarte);
    boutons->addWidget(BtnOKRegion);
    boutons->addWidget(BitBtn1);
    lc->addLayout(boutons);
    // The panel is in no layout, so it must be given its size here; TailleMinimaleCartog relies on
    // it.
    PanelCarte->adjustSize();
    PanelCarte->hide();
    // -1 means the region already ticked in the chooser; keyPressEvent passes a real index
    // instead.
    connect(BtnOKRegion, &QPushButton::clicked, this, [this] { RegionEntiere(-1); });
    connect(BitBtn1, &QPushButton::clicked, PanelCarte, &QWidget::hide);

    PanelAster = new QFrame(zone);
    PanelAster->setFrameShape(QFrame::Panel);
    PanelAster->setAutoFillBackground(true);
    auto* la = new QVBoxLayout(PanelAster);
    la->addWidget(new QLabel(QString::fromUtf8("Sélection planètes"), PanelAster));
    CheckListBox1 = new QListWidget(PanelAster);
    QFont symboles(QString::fromStdString(NomPoliceSymboles));
    symboles.setPointSize(12);
    CheckListBox1->setFont(symboles);
    for (int k = 1; k <= 17; ++k) {
        // Row k - 1 stands for point k, a rule that AppliquerSelection and BitBtnAsterClick both
        // depend on.
        auto* item = new QListWidgetItem(QString(QChar(GlyphesCarte[k - 1])), CheckListBox1);
        // Without the selectable flag, a click can change the tick but never highlights a row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Tall enough to show the 17 rows at once, with 6 pixels more for the frame.
    CheckListBox1->setMinimumHeight(17 * CheckListBox1->sizeHintForRow(0) + 6);
    la->addWidget(CheckListBox1);
    BtnToutSelectionner = new QPushButton(QString::fromUtf8("Tout sélectionner"), PanelAster);
    BtnAnnuler = new QPushButton("Annuler", PanelAster);
    BitBtnAster = new QPushButton("OK", PanelAster);
    for (QPushButton* b : {BtnToutSelectionner, BtnAnnuler, BitBtnAster}) la->addWidget(b);
    PanelAster->adjustSize();
    PanelAster->hide();
    connect(BtnToutSelectionner, &QPushButton::clicked, this, [this] { ProtegerAction([&] {
        for (int i = 0; i < 17; ++i) CheckListBox1->item(i)->setCheckState(Qt::Checked);
    }); });
    connect(BtnAnnuler, &QPushButton::clicked, PanelAster, &QWidget::hide);
    connect(BitBtnAster, &QPushButton::clicked, this, [this] { ActionCarte([this] { BitBtnAsterClick(); }); });
    ConstruirePanneauParans(zone);
}

void TFormCartog::ConstruirePanneauParans(QWidget* zone)
{
    // The panel lies over the world map: narrow and short enough for an open sea of the laptop's
    // screen. Its controls go two to a row, the sort choices under their caption, and the list
    // takes room only once it has rows (see MontrerPanneauParans).
    PanelParans = new QFrame(zone);
    PanelParans->setFrameShape(QFrame::Panel);
    PanelParans->setAutoFillBackground(true);
    auto* g = new QGridLayout(PanelParans);
    // Rows packed tight: on a crowded world map every pixel of height is one more place the panel
    // can take clear of the lines' glyphs.
    g->setContentsMargins(3, 2, 3, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(0);
    auto etiquette = [&](const char* texte, int ligne, int colonne, int colonnes = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(texte), PanelParans), ligne, colonne, 1, colonnes);
    };
    etiquette("Zone couverte : ", 0, 0, 2);
    EditLatGeo = new QLineEdit(PanelParans);
    EditLatGeo->setEnabled(false);
    EditLatGeo->setStyleSheet("color: red;");
    g->addWidget(EditLatGeo, 0, 2, 1, 2);
    etiquette("Lieu :", 1, 0);
    EditVille = new QLineEdit(PanelParans);
    g->addWidget(EditVille, 1, 1, 1, 3);
    etiquette("Longitude", 2, 0);
    EditLong = new QLineEdit(PanelParans);
    EditLong->setMaxLength(7);
    g->addWidget(EditLong, 2, 1);
    etiquette("Latitude", 2, 2);
    EditLat = new QLineEdit(PanelParans);
    EditLat->setMaxLength(6);
    g->addWidget(EditLat, 2, 3);
    // Seven characters at most: the edits need no more room than that.
    for (QLineEdit* e : {EditLong, EditLat})
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000E00x")) + 12);
    etiquette("Intervalle en latitude :", 3, 0, 2);
    ComboBoxOrbe = new QComboBox(PanelParans);
    // The order of these entries must match the table `orbes` in GetZoneLimits, where the index is
    // looked up. Index 3, the 60° band, is the one the constructor uses for its first computation.
    for (const char* o : {"1°", "2°", "5°", "60°"}) ComboBoxOrbe->addItem(QString::fromUtf8(o));
    ComboBoxOrbe->setCurrentIndex(3);
    g->addWidget(ComboBoxOrbe, 3, 2);
    SpeedBtnCalculParans = new QPushButton("Calculer", PanelParans);
    g->addWidget(SpeedBtnCalculParans, 3, 3);
    Label5 = new QLabel("N =", PanelParans);
    g->addWidget(Label5, 4, 3);
    etiquette("Tri des Parans par : ", 4, 0, 3);
    auto* tri = new QFrame(PanelParans);
    auto* lt = new QHBoxLayout(tri);
    lt->setContentsMargins(0, 0, 0, 0);
    RadioGroupTri = new QButtonGroup(tri);
    int i = 0;
    for (const char* t : {"Latitude", "Longitude", "Planètes"}) {
        auto* b = new QRadioButton(QString::fromUtf8(t), tri);
        // Ids 0, 1 and 2 are passed as they are to TrierParans and to the printed list, so the
        // order of the captions fixes the meaning of each sort.
        RadioGroupTri->addButton(b, i++);
        lt->addWidget(b);
    }
    RadioGroupTri->button(0)->setChecked(true);
    g->addWidget(tri, 5, 0, 1, 4);
    CheckBoxRestreindre = new QCheckBox(QString::fromUtf8("Impliquant uniquement : "), PanelParans);
    g->addWidget(CheckBoxRestreindre, 6, 0, 1, 3);
    ComboBoxChoixRestriction = new QComboBox(PanelParans);
    QFont symboles(QString::fromStdString(NomPoliceSymboles));
    symboles.setPointSize(12);
    ComboBoxChoixRestriction->setFont(symboles);
    // Only the first ten points are offered; the index plus one becomes the number held in
    // PlaneteRestriction.
    for (int k = 1; k <= 10; ++k) ComboBoxChoixRestriction->addItem(QString(QChar(GlyphesCarte[k - 1])));
    g->addWidget(ComboBoxChoixRestriction, 6, 3);
    etiquette("Atlas", 7, 0);
    SpeedButtonAtlas = new QPushButton("Atlas", PanelParans);
    SpeedButtonAtlas->setToolTip("Ouvrir Atlas");
    g->addWidget(SpeedButtonAtlas, 7, 1);
    SpeedPrint = new QPushButton("Imprimer", PanelParans);
    SpeedPrint->setToolTip("Imprimer la liste");
    g->addWidget(SpeedPrint, 7, 2);
    BtnClosePanelParan = new QPushButton("X", PanelParans);
    BtnClosePanelParan->setToolTip("Cacher ce panneau");
    g->addWidget(BtnClosePanelParan, 7, 3);
    GridParans = new TKStringGrid(PanelParans);
    for (int c = 0; c < 11; ++c) GridParans->Columns().Add();
    // Columns 6 to 8 have no width, and columns 9 and 10 are only one pixel wide: they carry the
    // latitude and longitude that GridParansClick reads back, not text for the user.
    const int largeurs[11] = {28, 40, 28, 32, 80, 70, 0, 0, 0, 1, 1};
    for (int c = 0; c < 11; ++c) GridParans->Columns()[c]->SetWidth(largeurs[c]);
    PoliceColonneKStringGrid(*GridParans, 0, QString::fromStdString(NomPoliceSymboles), 12);
    PoliceColonneKStringGrid(*GridParans, 2, QString::fromStdString(NomPoliceSymboles), 12);
    GridParans->SetActiveRowColor(0xFFFF00);
    // A compact list that scrolls hides less of the map.
    GridParans->setFixedHeight(150);
    GridParans->hide();
    g->addWidget(GridParans, 8, 0, 1, 4);
    PanelParans->adjustSize();
    PanelParans->hide();

    connect(SpeedBtnCalculParans, &QPushButton::clicked, this, [this] { ActionCarte([this] { SpeedBtnCalculParansClick(); }); });
    connect(SpeedButtonAtlas, &QPushButton::clicked, this, [this] { ActionCarte([this] { SpeedButtonAtlasClick(); }); });
    connect(SpeedPrint, &QPushButton::clicked, this, [this] { ProtegerAction([this] { SpeedPrintClick(); }); });
    connect(BtnClosePanelParan, &QPushButton::clicked, PanelParans, &QWidget::hide);
    connect(RadioGroupTri, &QButtonGroup::idClicked, this, [this] { ProtegerAction([&] { RadioGroupTriClick(); }); });
    // The cell event only records the row, and the click event acts on it. RemplirGrille resets
    // the row to -1, so a click with no row chosen since then does nothing.
    GridParans->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LigneChoisie = row; };
    GridParans->OnClick = [this](TKStringGrid*) {
        ProtegerAction([this] { ActionEntiere(this, [this] { GridParansClick(LigneChoisie); }); });
    };
}

// Gives the pictures their size and every control its place from the present size of the window.
// SetSize changes the drawing surfaces as well as the widgets, so the callers have to draw the map
// on view again afterwards.
void TFormCartog::PlacerControles()
{
    QWidget* zone = Image1->parentWidget();
    const int hauteurMenu = MainMenu1->sizeHint().height();
    // The height left under the menu never goes below 200 pixels, so the frames are not computed
    // for an empty or negative surface.
    const int w = width(), h = std::max(200, height() - hauteurMenu);
    zone->setGeometry(0, hauteurMenu, w, h);
    Image1->setGeometry(0, 0, w, h);
    Image2->setGeometry(0, 0, w, h);
    Image1->SetSize(w, h);
    Image2->SetSize(w, h);
    // The wheel is sized from the height alone: 1000 pixels give a picture of 700 by 800, centred
    // vertically 100 pixels from the top and set against the right edge until a click moves it.
    const int l3 = static_cast<int>(Round(0.7 * h)), h3 = static_cast<int>(Round(0.8 * h));
    Image3->setGeometry(w - l3, (h - h3) / 2, l3, h3);
    Image3->SetSize(l3, h3);
    // The world map's frame before its first drawing: the parans panel is placed on it.
    CadreGlobal = CalculerCadreGlobal(w, h);
    EditCoord->move(CadreGlobal.x0, 1);
    EditMethode->setGeometry(w - 410, 1, 400, EditCoord->height());
    PanelAster->move(10, 50);
    // A first place only: MontrerPanneauParans moves the panel to where it hides least.
    PanelParans->move(w - PanelParans->width() - 10, EditCoord->height() + 10);
    PanelCarte->move(0, EditCoord->height() + 1);
}

// Tries a box of the given size every `pas` pixels inside `zone` and returns the place that covers
// the fewest drawn pixels, the one nearest to `prefere` when several are equal. The preferred
// point is returned untouched if the box does not fit.
QPoint PlaceLaMoinsCouvrante(const QImage& image, QSize taille, QRect zone, QPoint prefere, int pas)
{
    // Clipping to the picture comes first: the sums below are indexed by pixel, and a box reaching
    // outside would read beyond the table.
    zone &= image.rect();
    if (taille.width() > zone.width() || taille.height() > zone.height()) return prefere;
    // Summed counts of the drawn pixels, so that each place is weighed in four reads.
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    // The top left pixel is taken as the background, and every pixel of another colour counts as
    // drawn.
    const QRgb fond = im.pixel(0, 0);
    const int W = im.width(), H = im.height();
    // One row and one column more than the picture, left at zero, so that a box touching the top
    // or left edge needs no special case.
    std::vector<int64_t> somme(static_cast<size_t>(W + 1) * (H + 1), 0);
    auto S = [&](int x, int y) -> int64_t& { return somme[static_cast<size_t>(y) * (W + 1) + x]; };
    for (int y = 0; y < H; ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        int64_t cumul = 0;
        for (int x = 0; x < W; ++x) {
            // The mask drops the alpha byte, so that only the colour is compared.
            cumul += (ligne[x] & 0xFFFFFF) != (fond & 0xFFFFFF);
            // S(x, y) is the number of drawn pixels above row y and left of column x: the total
            // for the rows above plus the count so far in this row.
            S(x + 1, y + 1) = S(x + 1, y) + cumul;
        }
    }
    QPoint meilleure = prefere;
    int64_t moins = -1;
    double distance = 0;
    for (int y = zone.top(); y + taille.height() <= zone.top() + zone.height(); y += pas)
        for (int x = zone.left(); x + taille.width() <= zone.left() + zone.width(); x += pas) {
            const int x2 = x + taille.width(), y2 = y + taille.height();
            // The whole rectangle, less the parts to its left and above, plus the corner taken
            // away twice. For a first row of background, drawn, drawn, the box two wide at x = 1
            // gives S(3, 1) - S(1, 1) = 2 - 0 = 2, the two other terms being zero.
            const int64_t n = S(x2, y2) - S(x, y2) - S(x2, y) + S(x, y);
            const double d = std::hypot(x - prefere.x(), y - prefere.y());
            // `moins` starts at -1 so that the first place is taken whatever its count.
            if (moins < 0 || n < moins || (n == moins && d < distance)) {
                moins = n;
                distance = d;
                meilleure = QPoint(x, y);
            }
        }
    return meilleure;
}

// Chooses the panel's place, shows it, and redraws the world map when its labels have to avoid a
// new rectangle. The size is settled first, because the list appears only with rows and changes
// the height. On the world map, places are weighed by zones; on a regional map, by the pixels
// already drawn.
void TFormCartog::MontrerPanneauParans()
{
    // The panel covers the map on view. On the world map it leaves every control in view, and the
    // land (the places a user reads there) as far as the sea leaves room; on a
    // detailed map it goes where the drawing under it is thinnest.
    // The list takes its room once it has rows to show.
    GridParans->setVisible(!LignesGrille.empty());
    PanelParans->adjustSize();
    TImage* vue = Image2->isVisible() ? Image2 : Image1;
    // The strip holding the coordinates and the method is kept out of the search, so the panel
    // cannot cover it.
    const QRect zone(0, EditCoord->height() + 2, vue->width(), vue->height() - EditCoord->height() - 2);
    if (vue == Image1) {
        const TCadreGlobal& g = CadreGlobal;
        std::vector<TZoneCouverte> zones = ZonesVoisines(PanelParans, {Image1, Image2, Image3}, Intouchable);
        const QRect carte(g.x0, g.y0, g.Largeur + 1, g.Hauteur + 1);
        const auto projeter = [&g](int latitude, int longitude) {
            return QPoint(TransformeLong(longitude, g.xc, g.PPDLong), TransformeLat(latitude, g.yc, g.PPDLat));
        };
        // Land is cut into blocks of 8 pixels, each rectangle with weight 64, so it gives way
        // before the label margins at 4096.
        for (const QRect& r : TerresCarte(Cartes.Globale, projeter, carte, 8)) zones.push_back({r, 64});
        // A town on an island too small for the map's coast keeps its dot in view.
        for (const TVilleCarte& v : Cartes.VillesGlobales)
            zones.push_back({QRect(projeter(v.Latitude, v.Longitude) - QPoint(4, 4), QSize(9, 9)), Intouchable});
        // The lines' glyphs and the map's captions are read there too, whatever land it covers
        // instead; where the map is too crowded for a place clear of them all, the panel takes the
        // edges of their boxes (a glyph's ink may reach a little past its line's box) before a
        // glyph itself.
        QWidget* parent = PanelParans->parentWidget();
        // The text boxes are in the picture's own coordinates while the panel is placed in its
        // parent's; this offset brings them to the same origin.
        const QPoint origine = parent && parent->isAncestorOf(Image1) ? Image1->mapTo(parent, QPoint(0, 0)) : Image1->pos();
        if (const TEncombrement* dessin = EncombrementDe(Image1->Canvas()))
            for (const QRect& r : dessin->BoitesTextes()) {
                // A quarter of the text's height, but at least 2 pixels: a box 20 high gets 5, a
                // box 6 high gets 2.
                const int marge = std::max(2, r.height() / 4);
                zones.push_back({r.translated(origine), Intouchable});
                zones.push_back({r.adjusted(-marge, -marge, marge, marge).translated(origine), 4096});
            }
        // The titles, the graduations and the lines' glyphs stand in the polar caps and the
        // margins, wherever the map's labels go: a panel that fits between the caps, inside the
        // frame, stays there, so that it can be placed before the map is drawn.
        const int yNord = static_cast<int>(g.yc - Round(70 * g.PPDLat)), ySud = static_cast<int>(g.yc + Round(70 * g.PPDLat));
        const QRect entreCalottes = QRect(g.x0 + 1, yNord + 1, g.Largeur - 1, ySud - yNord - 1).translated(origine) & zone;
        const bool tient = PanelParans->width() <= entreCalottes.width() && PanelParans->height() <= entreCalottes.height();
        // The strip between the parallels is used only if the panel fits in both directions;
        // otherwise the search falls back on the whole area under the coordinates.
        PlacerPanneauMoinsCouvrant(PanelParans, zones, tient ? entreCalottes : zone);
        // Shown before the redraw below, because AfficheCarteGlobale takes the rectangle to avoid
        // only from a panel that is not hidden.
        PanelParans->show();
        // The map is crowded: what the panel still hides of the curves' labels and the names
        // moves out from under it.
        const QRect sous(Image1->mapFrom(PanelParans->parentWidget(), PanelParans->pos()), PanelParans->size());
        // If the panel has not moved or changed size since the last drawing, the labels already
        // avoid it and the map is left alone. AfficheCarteGlobale stores the new rectangle in
        // Etat, so the next call compares with it.
        if (sous != Etat.SousPanneau) AfficheCarteGlobale();
    } else {
        const QPoint prefere(vue->width() - PanelParans->width() - 10, EditCoord->height() + 10);
        PanelParans->move(PlaceLaMoinsCouvrante(vue->Picture(), PanelParans->size(), zone, prefere));
    }
    PanelParans->show();
    PanelParans->raise();
}

// Makes `points` the whole selection, in the set, in the two order tables and in the tick boxes.
// The numbers must lie between 1 and 17, since k - 1 is used as a row of the list. The order
// tables are filled from index 1: {3, 1} gives 3 at index 1 and 1 at index 2, the rest staying 0.
void TFormCartog::AppliquerSelection(const std::vector<int>& points)
{
    Etat.EnsemblePlanetesCarte.reset();
    Etat.NbPlanetesCarte = 0;
    std::fill(std::begin(Etat.OrdreCarteGlobal), std::end(Etat.OrdreCarteGlobal), 0);
    std::fill(std::begin(Etat.OrdreCarteDetail), std::end(Etat.OrdreCarteDetail), 0);
    for (int i = 0; i < 17; ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    for (int k : points) {
        Etat.EnsemblePlanetesCarte.set(k);
        ++Etat.NbPlanetesCarte;
        CheckListBox1->item(k - 1)->setCheckState(Qt::Checked);
        Etat.OrdreCarteGlobal[Etat.NbPlanetesCarte] = static_cast<uint8_t>(k);
        Etat.OrdreCarteDetail[Etat.NbPlanetesCarte] = static_cast<uint8_t>(k);
    }
}

void TFormCartog::MettreAJourTitre()
{
    // The title is cut to its first 58 characters, prefix included.
    setWindowTitle(QString::fromStdString(Etat.PrefixeTitre + Etat.Titre).left(58));
}

// Fills the coordinates the maps are drawn from, by the method in force. Point 11 keeps its
// computed right ascension and declination in both methods. Under the ecliptic method the others
// are projected on the ecliptic, so their latitude is ignored.
void TFormCartog::CoordonneesMethode()
{
    for (int k = 1; k <= 17; ++k) {
        const int p = PointDuTheme(k);
        if (MethodeReelle || k == 11) {
            Etat.AscDroitesCarte[k] = AscDroites[p];
            Etat.DeclinaisonsCarte[k] = Declinaisons[p];
        } else {
            // The equatorial coordinates of the ecliptic point of the body's longitude.
            const double l = Positions[p][1];
            // atan alone covers only half a turn, so Pi is added when the cosine is negative. With
            // an obliquity near 23.44° and a longitude of 120°, atan gives about -57.8° and the
            // result is about 122.2°.
            double a = std::atan(std::cos(Obliquite) * std::sin(l) / std::cos(l));
            if (std::cos(l) < 0) a += Pi;
            Etat.AscDroitesCarte[k] = static_cast<float>(NormaliserAngle(a));
            Etat.DeclinaisonsCarte[k] = static_cast<float>(ArcSinus(std::sin(Obliquite) * std::sin(l)));
        }
    }
}

// Undoes a relocation: the birth record and Julian day are put back and the global chart is
// computed again from them, then the map's own copies are refilled. The chart must be computed
// before CoordonneesMethode, which reads its positions.
void TFormCartog::RestaurerDonneesInitiales()
{
    FicheCourante = FicheSauveeCarte;
    JourJulien = JourJulienNatal;
    CalculerThemeCourant(SeparationGlyphes(7));
    for (int k = 1; k <= 17; ++k) Etat.Indisponibles[k] = PointsIndisponibles[PointDuTheme(k)];
    CoordonneesMethode();
    // In the real method the coordinates saved at opening replace those just read, except for
    // point 11, which keeps the value of the chart computed above.
    if (MethodeReelle)
        for (int k = 1; k <= 17; ++k)
            if (k != 11) {
                Etat.AscDroitesCarte[k] = AscDroitesReelles[k];
                Etat.DeclinaisonsCarte[k] = DeclinaisonsReelles[k];
            }
}

// Draws the world map and keeps the frame it was drawn in, which the mouse, the clicks and the
// placing of the panel use. What the drawing must avoid is put in Etat first: the rectangle under
// the parans panel, empty when it is hidden, and the left limit of the eclipse captions, just
// right of the coordinate field.
void TFormCartog::AfficheCarteGlobale()
{
    Etat.SousPanneau = PanelParans->isVisibleTo(this) ? QRect(Image1->mapFrom(PanelParans->parentWidget(), PanelParans->pos()),
                                                              PanelParans->size())
                                                      : QRect();
    Etat.xLegendesEclipses = EditCoord->x() + EditCoord->width() + 5;
    CadreGlobal = ::AfficheCarteGlobale(Image1->Canvas(), Etat, Cartes, Image1->width(), Image1->height());
    EditCoord->move(CadreGlobal.x0, 1);
    MettreAJourTitre();
    Image1->update();
}

// Returns to the world map of the birth chart, leaving the local space mode; both the right click
// and the restricted parans use it.
void TFormCartog::RafraichirCarte()
{
    Etat.ModeEspaceLocal = false;
    RestaurerDonneesInitiales();
    AfficheCarteGlobale();
    Image2->hide();
    Image1->show();
}

// Draws the region ticked in the chooser. The frame goes into CadreDetail before the drawing, as
// later mouse positions are read through it, and the picture is shown only once drawn.
void TFormCartog::BtnOKRegionClick()
{
    PanelCarte->hide();
    Image1->hide();
    // checkedId is -1 when no button is ticked; the first region is then taken rather than reading
    // before the table.
    const int index = std::max(0, RadioGroupSecteur->checkedId());
    const TSecteur secteur = index == 12 ? SecteurCentre(LatitudeNataleDeg, LongitudeNataleDeg) : Secteurs[index];
    const int Wi = Image2->width(), Hi = Image2->height();
    CadreDetail = CalculerCadreDetail(secteur, Wi, Hi);
    CalculerRepereAR(Etat);
    AfficheCarteDetail(Image2->Canvas(), Etat, Cartes, CadreDetail, Wi, Hi, index == 12, LatitudeNataleMin,
                       LongitudeNataleMin);
    Image2->show();
    Image2->update();
}

void TFormCartog::ChoisirRegion(int index)
{
    RadioGroupSecteur->button(index)->setChecked(true);
    BtnOKRegionClick();
}

// Runs a gesture that either succeeds whole or leaves the window as it was. The fields listed in
// the call are put back by ActionEntiere; the catch block deals with what the widgets show, then
// rethrows so that ProtegerAction handles the failure.
void TFormCartog::ActionCarte(const std::function<void()>& action)
{
    ProtegerAction([&] {
        const bool orbeLibre = ComboBoxOrbe->isEnabled();
        const QPoint placeParans = PanelParans->pos();
        const int ligneChoisie = LigneChoisie;
        const QString compte = Label5->text();
        try {
            ActionEntiere(
                this,
                [&action] {
                    // What showing a map or a panel sends fails with the gesture.
                    TEchecsImbriques imbriques;
                    action();
                    imbriques.Relancer();
                },
                Etat, CadreGlobal, CadreDetail, MethodeReelle, LieuParans, LignesGrille, TousLesParans,
                PlaneteRestriction);
        } catch (...) {
            ComboBoxOrbe->setEnabled(orbeLibre);
            PanelParans->move(placeParans);
            // By now the fields have their former values, so the menus and the list can simply be
            // rebuilt from them.
            MenusSelonEtat();
            RemplirGrille();
            // Must come after RemplirGrille, which sets the chosen row to -1 and rewrites the
            // count. Before any computation the label reads "N =", and without the next line a
            // failed gesture would leave "N = 0".
            LigneChoisie = ligneChoisie;
            Label5->setText(compte);
            throw;
        }
    });
}

// Derives the captions and ticks from Etat and MethodeReelle instead of flipping them, so it can
// be called after a change or after a rollback alike.
void TFormCartog::MenusSelonEtat()
{
    Eclipses1->setText(Etat.AvecEclipses ? QStringLiteral("Effacer éclipses") : QStringLiteral("Dessiner éclipses"));
    Horizon1->setText(Etat.AvecHorizon ? QStringLiteral("Cacher hor.") : QStringLiteral("Horizon"));
    MontrerZone1->setText(Etat.ZoneVisible ? QStringLiteral("Cacher Zone") : QStringLiteral("Montrer Zone"));
    MethodeReelle1->setChecked(MethodeReelle);
    MethodeEcliptique1->setChecked(!MethodeReelle);
    EditMethode->setText(MethodeReelle ? QStringLiteral("Méthode : Asc. droites et déclinaisons réelles")
                                       : QStringLiteral("Méthode : longitudes écliptiques"));
}

void TFormCartog::RegionEntiere(int index)
{
    // The chooser's panel and the world map are hidden, the frame and the labels' places set
    // before the regional map is drawn and shown: a failure there, or in what showing it sends,
    // leaves them as the gesture found them.
    ProtegerAction([this, index] {
        ActionEntiere(
            this,
            [this, index] {
                TEchecsImbriques imbriques;
                // A negative index keeps the region ticked in the chooser; ChoisirRegion needs a
                // valid button id and must not receive it.
                if (index >= 0) ChoisirRegion(index);
                else BtnOKRegionClick();
                imbriques.Relancer();
            },
            CadreDetail, Etat);
    });
}

void TFormCartog::BitBtnAsterClick()
{
    std::vector<int> points;
    // The rows are read from top to bottom, so the selection is always in ascending order: rows 0
    // and 3 ticked give points 1 and 4.
    for (int i = 0; i < 17; ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) points.push_back(i + 1);
    {
        TEchecsImbriques imbriques;
        AppliquerSelection(points);
        AfficheCarteGlobale();
        PanelAster->hide();
        imbriques.Relancer();
    }
    // Written once the map shows the selection: a gesture that fails before, in what hiding the
    // panel sends too, leaves the next maps' selection as it was.
    std::string erreur;
    if (!EcrireSelectionCarte(points, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
}

// Switches between the real and the ecliptic coordinates and comes back to the world map. The real
// ones come from the copies made at opening, so no chart has to be computed again.
void TFormCartog::MethodeClick(bool reelle)
{
    Etat.ModeEspaceLocal = false;
    Image2->hide();
    MethodeReelle = reelle;
    if (reelle) {
        for (int k = 1; k <= 17; ++k) {
            Etat.AscDroitesCarte[k] = AscDroitesReelles[k];
            Etat.DeclinaisonsCarte[k] = DeclinaisonsReelles[k];
        }
        // Point 11 is taken from the current global arrays instead of the opening copy, the same
        // exception as in RestaurerDonneesInitiales.
        Etat.AscDroitesCarte[11] = AscDroites[13];
        Etat.DeclinaisonsCarte[11] = Declinaisons[13];
    } else {
        CoordonneesMethode();
    }
    AfficheCarteGlobale();
    MenusSelonEtat();
    Image1->show();
}

void TFormCartog::Eclipses1Click()
{
    // The paths are searched before the flag turns: a search that fails leaves it as it was.
    const bool avec = !Etat.AvecEclipses;
    if (avec) PreparerCheminsEclipses(Etat);
    Etat.AvecEclipses = avec;
    AfficheCarteGlobale();
    MenusSelonEtat();
}

void TFormCartog::EclipsesEteintes()
{
    Etat.AvecEclipses = false;
    MenusSelonEtat();
}

// The birth chart is restored before the mode changes, since a click on a regional map may have
// relocated it. The parans panel is hidden before the drawing, so that no label is moved aside for
// it.
void TFormCartog::EspaceLocal1Click()
{
    RestaurerDonneesInitiales();
    Etat.ModeEspaceLocal = true;
    PanelParans->hide();
    EclipsesEteintes();
    AfficheCarteGlobale();
    Image2->hide();
    Image1->show();
}

void TFormCartog::ACG1Click()
{
    Etat.ModeEspaceLocal = false;
    EclipsesEteintes();
    AfficheCarteGlobale();
    MontrerPanneauParans();
    Image2->hide();
    Image1->show();
}

void TFormCartog::Horizon1Click()
{
    // The horizon is switched only from the world map; with a regional map on view the entry does
    // nothing.
    if (!Image1->isVisible()) return;
    Etat.AvecHorizon = !Etat.AvecHorizon;
    Etat.ModeEspaceLocal = false;
    AfficheCarteGlobale();
    MenusSelonEtat();
}

void TFormCartog::Copier1Click()
{
    if (Image1->isVisible()) {
        CopierRectangle(Image1->Canvas(), Rect(0, 0, Image1->width(), Image1->height()), Image1->width(),
                        Image1->height());
    } else {
        // The regional map is narrower than its picture, so only the middle strip of the frame's
        // width is copied: with a picture 1900 wide and a frame of 1000, columns 450 to 1450.
        const int W = CadreDetail.Largeur;
        CopierRectangle(Image2->Canvas(),
                        Rect(Image2->width() / 2 - W / 2, 0, Image2->width() / 2 + W / 2, 2 * (Image2->height() / 2)),
                        W, Image2->height());
    }
}

void TFormCartog::ImprimerFine()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poLandscape,
                                {.enCours = true,
                                 .entrer =
                                     [this] {
                                         // FicheCourante may still hold the record written by a
                                         // relocation; the birth record is put back for the
                                         // printed page.
                                         FicheCourante = FicheSauveeCarte;
                                         ReinitialiserCrayonImprimante();
                                         Image2->hide();
                                         Image1->show();
                                     }});
    if (!travail.Confirmee()) return;
    ImprimerCarteGlobale(imprimante.Canvas(), Etat, Cartes, imprimante.PageWidth(), imprimante.PageHeight());
    travail.Terminer();
}

void TFormCartog::ImprimeDetailClick()
{
    Image1->hide();
    Image2->show();
    const int index = std::max(0, RadioGroupSecteur->checkedId());
    const TSecteur secteur = index == 12 ? SecteurCentre(LatitudeNataleDeg, LongitudeNataleDeg) : Secteurs[index];
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poLandscape,
                                {.enCours = true, .entrer = [] { ReinitialiserCrayonImprimante(); }});
    if (!travail.Confirmee()) {
        ReinitialiserCrayonImprimante();
        return;
    }
    // The region itself is passed with the size of the page, not CadreDetail, whose scale belongs
    // to the screen.
    ImprimerCarteDetail(imprimante.Canvas(), Etat, Cartes, secteur, index == 12, LatitudeNataleMin,
                        LongitudeNataleMin, imprimante.PageWidth(), imprimante.PageHeight());
    travail.Terminer();
}

// Keeps the latitude and longitude under the mouse, since a click carries no position of its own:
// Image1Click draws at the last one recorded here.
void TFormCartog::Image1MouseMove(int X, int Y)
{
    if (!Image1->isVisible()) return;
    double longitude, latitude;
    InverseGlobal(CadreGlobal, X, Y, longitude, latitude);
    LatitudeSouris = static_cast<float>(latitude);
    LongitudeSouris = static_cast<float>(longitude);
    EditCoord->setText(QString::fromStdString(TexteCoordonneesCarte(latitude, longitude)));
}

void TFormCartog::Image2MouseMove(int X, int Y)
{
    double longitude, latitude;
    InverseDetail(CadreDetail, X, Y, longitude, latitude);
    // A region across the date line reads its longitudes back into (-180, 180].
    if (longitude > 180) longitude -= 360;
    // With both tests, 190 reads as -170, and -180 as 180, so the date line has a single notation.
    if (longitude <= -180) longitude += 360;
    LatitudeSouris = static_cast<float>(latitude);
    LongitudeSouris = static_cast<float>(longitude);
    // The pixels are kept too, so that the click draws its marks exactly under the mouse without
    // converting degrees back.
    XSouris = X;
    YSouris = Y;
    EditCoord->setText(QString::fromStdString(TexteCoordonneesCarte(latitude, longitude)));
}

// Draws the parallel of the last mouse position across the width of the frame. The line is put on
// the picture itself and is not recorded in Etat, so a redraw does not bring it back.
void TFormCartog::Image1Click()
{
    TCanvas& c = Image1->Canvas();
    const TCadreGlobal& g = CadreGlobal;
    const int y = static_cast<int>(g.yc - Round(LatitudeSouris * g.PPDLat));
    TracerLigne(c, g.x0, y, g.x0 + g.Largeur, y, 14, 2, clRed, 2);
    Image1->update();
}

// Marks the clicked place and shows the chart relocated there, the wheel going to the half of the
// picture away from the click so that the mark stays in view. In the local space mode the click
// does nothing.
void TFormCartog::Image2Click()
{
    if (Etat.ModeEspaceLocal) return;
    TCanvas& c = Image2->Canvas();
    const TCadreDetail& d = CadreDetail;
    TracerLigne(c, d.x0, YSouris, d.x0 + d.Largeur, YSouris, 14, 2, clRed, 1);
    Image2->update();
    // Beyond 62° north or south only the line across the map is drawn; at 65°, for instance, there
    // is neither target nor relocation.
    if (std::abs(LatitudeSouris) > 62) return;
    c.Pen.Color = clHighlight;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Ellipse(XSouris - 12, YSouris - 12, XSouris + 12, YSouris + 12);
    c.Pen.Width = 1;
    c.MoveTo(XSouris - 12, YSouris);
    c.LineTo(XSouris + 12, YSouris);
    c.MoveTo(XSouris, YSouris - 12);
    c.LineTo(XSouris, YSouris + 12);
    // The instant is always the saved birth one, so successive clicks start from the same moment
    // and do not build on one another.
    RelocaliserThemeCourant(JourJulienNatal, LatitudeSouris, LongitudeSouris);
    DessinerRoueRelocalisee(Image3->Canvas(), Etat, Image3->width(), Image3->height(), LatitudeSouris, LongitudeSouris);
    // Moved once its wheel is drawn: a failed relocation leaves it where it was.
    Image3->move(XSouris < Image2->width() / 2 ? Image2->width() - Image3->width() : 1, Image3->y());
    Image3->show();
    Image3->raise();
    Image3->update();
}

// Only the wheel goes away; the global chart stays relocated until the birth data are restored.
void TFormCartog::Image3Click() { Image3->hide(); }

// --- Parans ------------------------------------------------------------------------------------

namespace {

// A coordinate field read strictly: false, after a French message naming it, when it is no number.
bool LireCoordonnee(const QLineEdit* champ, const char* nom, double& degres)
{
    double valeur = 0;
    int32_t code = 0;
    Val(champ->text().trimmed().toStdString(), valeur, code);
    // Val sets `code` to something other than 0 when the text is not a number. An empty field is
    // tested separately and refused with the same message. On failure `degres` is left as it was.
    if (code != 0 || champ->text().trimmed().isEmpty()) {
        AfficherMessage(TypeMessage::Erreur, std::string("Le champ « ") + nom + " » des parans n'est pas un nombre.");
        return false;
    }
    degres = SexaVersDecimal(valeur);
    return true;
}

}  // namespace

// Turns the place typed in the panel and the chosen interval into the latitude band in Etat. It
// returns false, with the band unchanged, if a field is not a number; only the first bad one is
// reported, because the test stops there. The member shares its name with the global function it
// calls, hence the `::`.
bool TFormCartog::GetZoneLimits()
{
    double latitude = 0, longitude = 0;
    if (!LireCoordonnee(EditLat, "Latitude", latitude) || !LireCoordonnee(EditLong, "Longitude", longitude)) return false;
    // Half-widths in degrees, in the order of the entries of ComboBoxOrbe. The index is clamped
    // because it is -1 when nothing is chosen.
    static const double orbes[4] = {1, 2, 5, 60};
    ::GetZoneLimits(latitude, orbes[std::clamp(ComboBoxOrbe->currentIndex(), 0, 3)], Etat.LatZoneMini, Etat.LatZoneMaxi);
    EditLatGeo->setText(QString::fromStdString(FormaterLatitudeGeo(Etat.LatZoneMini * RadVersDeg) + " - " +
                                               FormaterLatitudeGeo(Etat.LatZoneMaxi * RadVersDeg)));
    return true;
}

void TFormCartog::LieuDeLAtlas()
{
    EditVille->setText(QString::fromStdString(LieuParans.Ville));
    EditLong->setText(QString::fromStdString(LieuParans.Long));
    EditLat->setText(QString::fromStdString(LieuParans.Lat));
}

// Rebuilds the list from LignesGrille, whose rows must have 11 cells each. The chosen row is
// forgotten, since after a sort or a new computation its number would point to another paran.
void TFormCartog::RemplirGrille()
{
    GridParans->ClearAll();
    GridParans->SetRowCount(static_cast<int>(LignesGrille.size()));
    for (size_t r = 0; r < LignesGrille.size(); ++r)
        for (int c = 0; c < 11; ++c)
            GridParans->SetCells(c, static_cast<int>(r), QString::fromStdString(LignesGrille[r][c]));
    Label5->setText(QString("N = %1").arg(LignesGrille.size()));
    LigneChoisie = -1;
}

// Computes the parans of the band held in Etat and shows them sorted by latitude. GetZoneLimits
// must have succeeded beforehand, or the former band is used.
bool TFormCartog::CalculeParans()
{
    CalculerRepereAR(Etat);
    const std::vector<TParan> parans = CalculerParans(Etat, Etat.LatZoneMini, Etat.LatZoneMaxi);
    LignesGrille.clear();
    Etat.LignesParans.clear();
    for (const TParan& p : parans) {
        LignesGrille.push_back(LigneParan(p));
        // Cell 10 is the longitude and cell 9 the latitude, so each line kept in Etat is the
        // longitude, a tab, then the latitude. They are stored before the sort, in the order of
        // the computation.
        Etat.LignesParans.push_back(LignesGrille.back()[10] + "\t" + LignesGrille.back()[9]);
    }
    TrierParans(LignesGrille, 0);
    // Ticking the button from code does not send idClicked, so the list is not sorted a second
    // time.
    RadioGroupTri->button(0)->setChecked(true);
    RemplirGrille();
    Etat.ParansCalcules = true;
    MontrerPanneauParans();
    return true;
}

// Fills TousLesParans from the birth chart without touching the visible list. That full set is the
// one CalculerParansRestreints filters later, so a change of planet needs no new search.
void TFormCartog::CalculeTousLesParans()
{
    RestaurerDonneesInitiales();
    CalculerRepereAR(Etat);
    TousLesParans.clear();
    for (const TParan& p : CalculerParans(Etat, Etat.LatZoneMini, Etat.LatZoneMaxi)) TousLesParans.push_back(LigneTousParans(p));
    MontrerPanneauParans();
}

void TFormCartog::CalculerParansRestreints()
{
    LignesGrille = ParansRestreints(TousLesParans, PlaneteRestriction);
    // The button is ticked to say how the rows are ordered; they keep the order in which
    // ParansRestreints returns them.
    RadioGroupTri->button(2)->setChecked(true);
    RemplirGrille();
    Etat.ParansCalcules = true;
    MontrerPanneauParans();
}

// Two paths: with the restriction ticked, the rows are filtered from the set already computed;
// otherwise the band is read again and a new search is made on the birth chart. The local space
// mode has no parans here.
void TFormCartog::SpeedBtnCalculParansClick()
{
    if (Etat.ModeEspaceLocal) return;
    if (CheckBoxRestreindre->isChecked()) {
        // The restricted list works on the widest band, so the interval is set to 60° and greyed
        // out; the other path makes it available again.
        ComboBoxOrbe->setCurrentIndex(3);
        ComboBoxOrbe->setEnabled(false);
        RafraichirCarte();
        // The list starts at 0 and the points at 1: its first entry gives "1", its last "10".
        PlaneteRestriction = std::to_string(ComboBoxChoixRestriction->currentIndex() + 1);
        CalculerParansRestreints();
        return;
    }
    ComboBoxOrbe->setEnabled(true);
    LieuDeLAtlas();
    // A bad coordinate ends the gesture here, after its message, with the zone and the map
    // unchanged.
    if (!GetZoneLimits()) return;
    RestaurerDonneesInitiales();
    Etat.ZoneVisible = false;
    MenusSelonEtat();
    AfficheCarteGlobale();
    CalculeParans();
}

// Starts afresh from the menu: the restriction is unticked and all the parans of the band are
// computed again, but the list is not filled; that takes the panel's own button.
void TFormCartog::Parans1Click()
{
    if (Etat.ModeEspaceLocal) return;
    CheckBoxRestreindre->setChecked(false);
    LieuDeLAtlas();
    if (!GetZoneLimits()) return;
    Etat.ZoneVisible = false;
    MenusSelonEtat();
    AfficheCarteGlobale();
    CalculeTousLesParans();
}

// Hides the panel and the zone, which belong to the former place, and opens the atlas. The list is
// emptied at once, whether or not a town is chosen afterwards.
void TFormCartog::SpeedButtonAtlasClick()
{
    PanelParans->hide();
    Etat.ZoneVisible = false;
    AfficheCarteGlobale();
    MenusSelonEtat();
    // The cast gives null if the window could not be created or is of another class; the
    // connection is then skipped and the rest goes on.
    auto* atlas = qobject_cast<TFormConsultAtlas*>(CreerFenetreEnregistree("TFormConsultAtlas", this));
    // The town reaches the map as its own action, a call queued to it: the panel placed again over
    // the map, which it may draw again, whole as the window's other gestures.
    if (atlas)
        connect(
            atlas, &TFormConsultAtlas::VilleRemise, this,
            [this](const QString& ville, const QString& longitude, const QString& latitude, const QString&) {
                // The signal brings the longitude before the latitude, while LieuParansCarte takes
                // the latitude first; both are strings, so the compiler would not notice a swap.
                // Capturing by reference is correct because ActionCarte runs the action before it
                // returns.
                ActionCarte([&] {
                    LieuParans = LieuParansCarte(ville.toStdString(), latitude.toStdString(), longitude.toStdString());
                    LieuDeLAtlas();
                    MontrerPanneauParans();
                });
            },
            Qt::QueuedConnection);
    LignesGrille.clear();
    RemplirGrille();
}

// The coordinates are checked only when the zone is being turned on, so it can always be turned
// off, even with a bad field. ParansCalcules is cleared after the drawing, and CalculeParans sets
// it again when the zone is shown.
void TFormCartog::MontrerZoneClick()
{
    if (Etat.ModeEspaceLocal) return;
    const bool allumer = !Etat.ZoneVisible;
    if (allumer && !GetZoneLimits()) return;
    Etat.ZoneVisible = allumer;
    AfficheCarteGlobale();
    Etat.ParansCalcules = false;
    if (allumer) CalculeParans();
    MenusSelonEtat();
}

void TFormCartog::RadioGroupTriClick()
{
    TrierParans(LignesGrille, std::max(0, RadioGroupTri->checkedId()));
    RemplirGrille();
}

// Marks the chosen paran on the world map and draws its parallel. The row is checked against the
// list because it is -1 when none is chosen.
void TFormCartog::GridParansClick(int ligne)
{
    if (!Image1->isVisible() || ligne < 0 || ligne >= static_cast<int>(LignesGrille.size())) return;
    const double latitude = TexteVersReel(LignesGrille[ligne][9]), longitude = TexteVersReel(LignesGrille[ligne][10]);
    TCanvas& c = Image1->Canvas();
    const TCadreGlobal& g = CadreGlobal;
    // Cells 9 and 10 are in degrees. Latitude is subtracted because rows grow downwards: with yc =
    // 500 and 5 pixels per degree, 48° north falls on row 260.
    const int x = static_cast<int>(g.xc + Round(longitude * g.PPDLong));
    const int y = static_cast<int>(g.yc - Round(latitude * g.PPDLat));
    MarquerParan(c, x, y, 15);
    TracerLigne(c, g.x0, y, g.x0 + g.Largeur, y, 14, 2, clRed, 1);
    Image1->update();
}

void TFormCartog::SpeedPrintClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    // The rows are printed as the list holds them, and the function at the end lets the printing
    // move to a new page when it needs one.
    ImprimerListeParans(imprimante.Canvas(), Etat, LignesGrille, std::max(0, RadioGroupTri->checkedId()), imprimante.PageWidth(),
                        imprimante.PageHeight(), [&imprimante] { imprimante.NewPage(); });
    travail.Terminer();
}

// Help and closing keys come first, then F5, which draws the ticked region again, then the single
// letters and digits. What none of them takes goes to the base class.
void TFormCartog::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAide)) return;
    if (e->key() == Qt::Key_F5) {
        RegionEntiere(-1);
        return;
    }
    const QString t = e->text();
    // Arrows and function keys give an empty text, so t[0] is read only when there is a character.
    if (t.size() == 1) {
        if (t[0].toUpper() == 'P') {
            const bool global = Image1->isVisible();
            // "P" swaps the two maps without drawing: each picture keeps its last contents. The
            // wheel is hidden because it answers a click on the map that leaves the view.
            Image1->setVisible(!global);
            Image2->setVisible(global);
            Image3->hide();
            return;
        }
        const int region = RegionDeTouche(t[0]);
        if (region >= 0) {
            RegionEntiere(region);
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

// A right click redraws: the world map from the natal chart, or the regional map.
bool TFormCartog::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        if (objet == Image1) {
            // The natal chart computed again before the map is drawn from it: a failure leaves
            // the map, its frame and what it was drawn from as they were.
            ProtegerAction([this] {
                ActionEntiere(
                    this,
                    [this] {
                        TEchecsImbriques imbriques;
                        RafraichirCarte();
                        imbriques.Relancer();
                    },
                    CadreGlobal, Etat);
            });
            // Returning true stops the event here, so the picture does not also treat the right
            // button as a click and draw on the new map.
            return true;
        }
        if (objet == Image2) {
            RegionEntiere(-1);
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}

void TFormCartog::closeEvent(QCloseEvent* e)
{
    // The printer's pen is set back as the window goes, so that settings left by a map page do not
    // pass to the next document.
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}
