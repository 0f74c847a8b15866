#include "Cartog.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <chrono>
#include <iterator>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "core/Angles.h"

TFormCartog* FormCartog = nullptr;

namespace {
constexpr const char* PageAide = "VspHelp.chm::/AstroCartoGraphie.htm";

// The map files are read before the window exists: a missing one leaves it unopened.
const bool enregistrement = EnregistrerFenetre("TFormCartog", [](QWidget* proprietaire) -> QWidget* {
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

}  // namespace

TFormCartog::TFormCartog(QWidget* parent, TCartesMonde cartes) : QWidget(parent, Qt::Window), Cartes(std::move(cartes))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormCartog");
    setWindowTitle(QStringLiteral("Astro-Carto-Graphie"));
    FormCartog = this;
    Etat.Hasard.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));

    ConstruireMenu();
    ConstruirePanneaux();

    FicheSauveeCarte = FicheCourante;
    FicheSauvee = FicheCourante;
    JourJulienNatal = JourJulien;
    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulien + DeltaT(JourJulien));
    CalculerObliquite(JourJulien);

    const double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double longitude = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    LatitudeNataleDeg = static_cast<int32_t>(Round(latitude));
    LongitudeNataleDeg = static_cast<int32_t>(Round(longitude));
    LatitudeNataleMin = static_cast<int32_t>(Round(latitude * 60));
    LongitudeNataleMin = static_cast<int32_t>(Round(longitude * 60));
    PointsAffichesSauves = PointsAffiches;
    NbPointsAffichesSauve = NbPointsAffiches;

    std::string erreur;
    AppliquerSelection(LireSelectionCarte(&erreur));
    if (!erreur.empty()) AfficherMessage(TypeMessage::Erreur, erreur);
    for (int k = 1; k <= 17; ++k) {
        Etat.CouleursCarte[k] = CouleurPointImpression[PointDuTheme(k)];
        Etat.Indisponibles[k] = PointsIndisponibles[PointDuTheme(k)];
    }
    Etat.AvecHorizon = false;
    for (int k = 1; k <= 17; ++k) {
        Etat.AscDroitesCarte[k] = AscDroites[PointDuTheme(k)];
        Etat.DeclinaisonsCarte[k] = Declinaisons[PointDuTheme(k)];
        AscDroitesReelles[k] = Etat.AscDroitesCarte[k];
        DeclinaisonsReelles[k] = Etat.DeclinaisonsCarte[k];
    }
    Etat.ModeEspaceLocal = false;
    Etat.LatitudeNatale = latitude * Pi / 180;
    Etat.LongitudeNatale = longitude;
    Etat.TempsSideral = TempsSideral;
    Etat.TempsSideralGMT = TempsSideralGreenwich(JourJulien);
    Etat.Obliquite = Obliquite;
    Etat.Titre = TitreTheme;
    Etat.LigneDateHeure = LigneDateHeure;
    Etat.Lieu = FicheCourante.Ville + " " + CoordonneesTexte;

    // The window takes the whole screen, its title bar included, so that the map's lower labels
    // stay on it.
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    resize(ecran.width(), ecran.height() - style()->pixelMetric(QStyle::PM_TitleBarHeight) - 8);
    move(ecran.topLeft());
    PlacerControles();
    MettreAJourTitre();
    AfficheCarteGlobale();
    show();
}

TFormCartog::~TFormCartog()
{
    if (FormCartog == this) FormCartog = nullptr;
}

void TFormCartog::ConstruireMenu()
{
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    Asteroides1 = MainMenu1->addAction(QString::fromUtf8("Planètes et astéroïdes"));
    QMenu* methode = MainMenu1->addMenu(QString::fromUtf8("Méthode"));
    MethodeReelle1 = methode->addAction(QString::fromUtf8("Asc. droites et décl. réelles"));
    MethodeEcliptique1 = methode->addAction(QString::fromUtf8("Longitudes écliptiques"));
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
    // Eclipse paths, the detailed print and parans are not built yet: their items stay disabled.
    for (QAction* a : {Eclipses1, ImpressionDetail1, Parans1, MontrerZone1, AfficherListe1}) a->setEnabled(false);
    MontrerZone1->setVisible(false);

    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Asteroides1, &QAction::triggered, this, [this] {
        PanelAster->show();
        PanelAster->raise();
    });
    connect(MethodeReelle1, &QAction::triggered, this, [this] { MethodeClick(true); });
    connect(MethodeEcliptique1, &QAction::triggered, this, [this] { MethodeClick(false); });
    connect(CarteDetaillee1, &QAction::triggered, this, [this] {
        PanelCarte->show();
        PanelCarte->raise();
    });
    connect(EspaceLocal1, &QAction::triggered, this, &TFormCartog::EspaceLocal1Click);
    connect(ACG1, &QAction::triggered, this, &TFormCartog::ACG1Click);
    connect(Horizon1, &QAction::triggered, this, &TFormCartog::Horizon1Click);
    connect(Copier1, &QAction::triggered, this, &TFormCartog::Copier1Click);
    connect(ImpressionGlobale1, &QAction::triggered, this, &TFormCartog::ImprimerFine);
    connect(Consignes1, &QAction::triggered, this, [] { OuvrirAide(PageAide); });
}

void TFormCartog::ConstruirePanneaux()
{
    auto* zone = new QWidget(this);
    Image1 = new TImage(zone);
    Image2 = new TImage(zone);
    for (TImage* im : {Image1, Image2}) im->setCursor(Qt::CrossCursor);
    Image2->hide();
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image2->OnMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };

    EditCoord = new QLineEdit(zone);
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
    PanelCarte->adjustSize();
    PanelCarte->hide();
    connect(BtnOKRegion, &QPushButton::clicked, this, &TFormCartog::BtnOKRegionClick);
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
        auto* item = new QListWidgetItem(QString(QChar(GlyphesCarte[k - 1])), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckListBox1->setMinimumHeight(17 * CheckListBox1->sizeHintForRow(0) + 6);
    la->addWidget(CheckListBox1);
    BtnToutSelectionner = new QPushButton(QString::fromUtf8("Tout sélectionner"), PanelAster);
    BtnAnnuler = new QPushButton("Annuler", PanelAster);
    BitBtnAster = new QPushButton("OK", PanelAster);
    for (QPushButton* b : {BtnToutSelectionner, BtnAnnuler, BitBtnAster}) la->addWidget(b);
    PanelAster->adjustSize();
    PanelAster->hide();
    connect(BtnToutSelectionner, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 17; ++i) CheckListBox1->item(i)->setCheckState(Qt::Checked);
    });
    connect(BtnAnnuler, &QPushButton::clicked, PanelAster, &QWidget::hide);
    connect(BitBtnAster, &QPushButton::clicked, this, &TFormCartog::BitBtnAsterClick);
}

void TFormCartog::PlacerControles()
{
    QWidget* zone = Image1->parentWidget();
    const int hauteurMenu = MainMenu1->sizeHint().height();
    const int w = width(), h = std::max(200, height() - hauteurMenu);
    zone->setGeometry(0, hauteurMenu, w, h);
    Image1->setGeometry(0, 0, w, h);
    Image2->setGeometry(0, 0, w, h);
    Image1->SetSize(w, h);
    Image2->SetSize(w, h);
    EditCoord->move(10, 1);
    EditMethode->setGeometry(w - 410, 1, 400, EditCoord->height());
    PanelAster->move(10, 50);
    PanelCarte->move(0, EditCoord->height() + 1);
}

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
    setWindowTitle(QString::fromStdString(Etat.PrefixeTitre + TitreTheme).left(58));
}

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
            double a = std::atan(std::cos(Obliquite) * std::sin(l) / std::cos(l));
            if (std::cos(l) < 0) a += Pi;
            Etat.AscDroitesCarte[k] = static_cast<float>(NormaliserAngle(a));
            Etat.DeclinaisonsCarte[k] = static_cast<float>(ArcSinus(std::sin(Obliquite) * std::sin(l)));
        }
    }
}

void TFormCartog::RestaurerDonneesInitiales()
{
    FicheCourante = FicheSauveeCarte;
    JourJulien = JourJulienNatal;
    CalculerThemeCourant(0.12217305f);
    for (int k = 1; k <= 17; ++k) Etat.Indisponibles[k] = PointsIndisponibles[PointDuTheme(k)];
    CoordonneesMethode();
    if (MethodeReelle)
        for (int k = 1; k <= 17; ++k)
            if (k != 11) {
                Etat.AscDroitesCarte[k] = AscDroitesReelles[k];
                Etat.DeclinaisonsCarte[k] = DeclinaisonsReelles[k];
            }
}

void TFormCartog::AfficheCarteGlobale()
{
    CadreGlobal = ::AfficheCarteGlobale(Image1->Canvas(), Etat, Cartes, Image1->width(), Image1->height());
    EditCoord->move(CadreGlobal.x0, 1);
    MettreAJourTitre();
    Image1->update();
}

void TFormCartog::RafraichirCarte()
{
    Etat.ModeEspaceLocal = false;
    RestaurerDonneesInitiales();
    AfficheCarteGlobale();
    Image2->hide();
    Image1->show();
}

void TFormCartog::BtnOKRegionClick()
{
    PanelCarte->hide();
    Image1->hide();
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

void TFormCartog::BitBtnAsterClick()
{
    std::vector<int> points;
    for (int i = 0; i < 17; ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) points.push_back(i + 1);
    AppliquerSelection(points);
    std::string erreur;
    if (!EcrireSelectionCarte(points, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
    AfficheCarteGlobale();
    PanelAster->hide();
}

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
        Etat.AscDroitesCarte[11] = AscDroites[13];
        Etat.DeclinaisonsCarte[11] = Declinaisons[13];
    } else {
        CoordonneesMethode();
    }
    MethodeReelle1->setChecked(reelle);
    MethodeEcliptique1->setChecked(!reelle);
    AfficheCarteGlobale();
    EditMethode->setText(reelle ? QString::fromUtf8("Méthode : Asc. droites et déclinaisons réelles")
                                : QString::fromUtf8("Méthode : longitudes écliptiques"));
    Image1->show();
}

void TFormCartog::EspaceLocal1Click()
{
    RestaurerDonneesInitiales();
    Etat.ModeEspaceLocal = true;
    AfficheCarteGlobale();
    Image2->hide();
    Image1->show();
}

void TFormCartog::ACG1Click()
{
    Etat.ModeEspaceLocal = false;
    AfficheCarteGlobale();
    Image2->hide();
    Image1->show();
}

void TFormCartog::Horizon1Click()
{
    if (!Image1->isVisible()) return;
    Etat.AvecHorizon = !Etat.AvecHorizon;
    Etat.ModeEspaceLocal = false;
    AfficheCarteGlobale();
    Horizon1->setText(Etat.AvecHorizon ? QString::fromUtf8("Cacher hor.") : QStringLiteral("Horizon"));
}

void TFormCartog::Copier1Click()
{
    if (Image1->isVisible()) {
        CopierRectangle(Image1->Canvas(), Rect(0, 0, Image1->width(), Image1->height()), Image1->width(),
                        Image1->height());
    } else {
        const int W = CadreDetail.Largeur;
        CopierRectangle(Image2->Canvas(),
                        Rect(Image2->width() / 2 - W / 2, 0, Image2->width() / 2 + W / 2, 2 * (Image2->height() / 2)),
                        W, Image2->height());
    }
}

void TFormCartog::ImprimerFine()
{
    TImprimante& imprimante = Printer();
    if (!imprimante.ExecuterDialogue(this)) return;
    FicheCourante = FicheSauveeCarte;
    ReinitialiserCrayonImprimante();
    Image2->hide();
    Image1->show();
    ImpressionEnCours = true;
    imprimante.SetOrientation(poLandscape);
    imprimante.BeginDoc();
    ImprimerCarteGlobale(imprimante.Canvas(), Etat, Cartes, imprimante.PageWidth(), imprimante.PageHeight());
    imprimante.EndDoc();
    imprimante.SetOrientation(poPortrait);
    ReinitialiserCrayonImprimante();
    ImpressionEnCours = false;
}

void TFormCartog::Image1MouseMove(int X, int Y)
{
    if (!Image1->isVisible()) return;
    double longitude, latitude;
    InverseGlobal(CadreGlobal, X, Y, longitude, latitude);
    EditCoord->setText(QString::fromStdString(TexteCoordonneesCarte(latitude, longitude)));
}

void TFormCartog::Image2MouseMove(int X, int Y)
{
    double longitude, latitude;
    InverseDetail(CadreDetail, X, Y, longitude, latitude);
    // A region across the date line reads its longitudes back into (-180, 180].
    if (longitude > 180) longitude -= 360;
    if (longitude <= -180) longitude += 360;
    EditCoord->setText(QString::fromStdString(TexteCoordonneesCarte(latitude, longitude)));
}

void TFormCartog::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAide)) return;
    if (e->key() == Qt::Key_F5) {
        BtnOKRegionClick();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1) {
        if (t[0].toUpper() == 'P') {
            const bool global = Image1->isVisible();
            Image1->setVisible(!global);
            Image2->setVisible(global);
            return;
        }
        const int region = RegionDeTouche(t[0]);
        if (region >= 0) {
            ChoisirRegion(region);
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
            RafraichirCarte();
            return true;
        }
        if (objet == Image2) {
            BtnOKRegionClick();
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}

void TFormCartog::closeEvent(QCloseEvent* e)
{
    PointsAffiches = PointsAffichesSauves;
    NbPointsAffiches = NbPointsAffichesSauve;
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}
