#include "techniques/periods/ThProfecte.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/periods/FenetresProfections.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/PasEntier.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"


namespace {


VESPRA_FENETRE(TFormThProfecte);

}  // namespace

TVarianteBiRoue VarianteProfection()
{
    TVarianteBiRoue v;
    v.facteurR0 = 0.14;
    v.facteurR1 = 1.25;
    v.facteurCentre = 2.6;
    v.facteurA = 2.3;
    v.pointRetrograde = true;
    v.departOrientation = true;
    v.tailleMarqueAxes = 10;
    v.copieExterieur = false;
    v.facteurCopie = 0;
    v.etiquetteExterieur = QStringLiteral("Prof.");
    v.etiquetteInterieur = QStringLiteral("Natal");
    v.sauterPairesAngles = false;
    v.sansDiagonale = true;
    v.lignesMajeuresSeules = true;
    return v;
}

TFormThProfecte::TFormThProfecte(QWidget* parent)
    : QWidget(parent, Qt::Window), Roue(VarianteProfection()), radix_(SeparationGlyphes(8))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Profections 30° = 1 an"));
    JdNatal = JourJulien;
    SoleilNatal = Positions[1][6];
    LuneNatale = Positions[2][6];
    Roue.EtalerInterieurInitial(static_cast<float>(9 * DegVersRad));
    natal.Prendre();

    const TBarreProfection b = BarreProfection(this, "90\\h00;_", 55);
    Image1 = b.image;
    Panel1 = b.panneau;
    MaskEditDate = b.date;
    MaskEditHeure = b.heure;
    ButtonCalcul = b.calcul;
    BitBtnNow = b.now;
    QHBoxLayout* ligne = b.ligne;
    BitBtnAnniversaire = Bouton("Anniversaire", "Anniversaire", Panel1);
    ligne->addWidget(BitBtnAnniversaire);
    AjouterBoutonsPas(ligne, Panel1, {"1 jour", "10 j", "30 j", "1 an"}, BoutonsPas,
                      [this](int tag) { ProtegerAction([this, tag] { SpeedButton1Click(tag); }); });
    SpinEditOrbe = SpinOrbe(ligne, Panel1, "Orbe :");
    SpeedButton7 = Bouton("RL", "Dates des RL", Panel1);
    BitBtnImprimer = Bouton("Imprimer", "Imprimer", Panel1);
    SpeedButtonFermer = Bouton("Fermer", "Fermer", Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, BitBtnImprimer, SpeedButtonFermer}) ligne->addWidget(w);
    DisposerImageEtPanneau(*this, *Image1, *Panel1);

    NewGrid = GrilleProfection(Image1, {"Profect.", "Natal", "Date RL", "As. prof. mensuel", "Ingres en Terme", " le ..."},
                               {16, 8, 20, 6, 16, 11}, {true, true, false, true, true, false}, 16);
    NewGrid->move(3, 3);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnNow, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnNowClick(); }); });
    connect(BitBtnAnniversaire, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BitBtnAnniversaireClick(); }); });
    connect(SpinEditOrbe, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { ProtegerAction([this] { SpinEditOrbeChange(); }); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { NewGrid->setVisible(!NewGrid->isVisible()); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };
    OrbeProfection = OrbeChoisi(Roue, SpinEditOrbe);
    // Today at 0h UT, profected from the chart's own moment in years of the step buttons.
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    MaskEditHeure->setText(QStringLiteral("00h00"));
    LireChamps();
    JdCible = DateVersJd(JourCible, MoisCible, AnneeCible, 0);
    Profeter(JourJulien, AnneePasProfection);
    RedessinerALaTaille(*Image1, Roue, [this] { Dessiner(); });
    show();
    Dessiner();
    MaskEditDate->setFocus();
}

TFormThProfecte::~TFormThProfecte()
{
}

TCanvas& TFormThProfecte::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormThProfecte::Profeter(double jdNatal, double annee)
{
    const TArcProfection p = CalculerArcProfection(JdCible, jdNatal, annee, ModeAnniversaire && annee == AnneeTropiqueProfection);
    AgeProfection = static_cast<float>(p.age);
    ArcProfection = static_cast<float>(p.arc);
    ProfeterTheme(p.arc);
}

bool TFormThProfecte::LireChamps()
{
    double jd;
    if (LireMomentChamps(TexteChamp(MaskEditDate), TexteChamp(MaskEditHeure), jd) != TMomentLu::Lu) return false;
    LireDateChamp(TexteChamp(MaskEditDate), JourCible, MoisCible, AnneeCible);
    JdLu = jd;
    return true;
}

bool TFormThProfecte::Calculer()
{
    if (!LireChamps()) return false;
    // Another command may have computed another chart meanwhile: this window's comes back first.
    TThemeOuverture ouverture = natal;
    TRadixSelonReglages radix = radix_;
    RemettreNatal(ouverture, radix);
    JdCible = ModeAnniversaire ? JdAnniversaire : JdLu;
    Profeter(JdNatal, AnneeTropiqueProfection);
    LuneProfecteeSauvee = Positions[2][1];
    Dessiner();
    if (ModeAnniversaire) {
        const auto retours = RetoursLunairesAnniversaire(JdAnniversaire, LuneNatale);
        const auto signes = SignesMensuels(Positions[11][1]);
        for (int k = 0; k <= 12; ++k) {
            NewGrid->SetCells(2, k, QString::fromStdString(EcrireInstant(retours[k], TDateInstant::Points, " à ", THeureInstant::HM)));
            NewGrid->SetCells(3, k, CarAnsi(static_cast<unsigned char>(96 + signes[k])));
        }
    }
    Positions[2][1] = LuneProfecteeSauvee;
    Positions[2][6] = LuneNatale;
    natal = ouverture;
    radix_ = radix;
    return true;
}

void TFormThProfecte::RemettreNatal(TThemeOuverture& ouverture, TRadixSelonReglages& radix)
{
    ouverture.Remettre();
    if (!radix.Actualiser()) return;
    // The chart itself is the natal one, as the command computed it: the profection turns its
    // places and keeps its speeds (the retrograde marks).
    for (int p = 1; p <= 27; ++p) {
        Positions[p][1] = Positions[p][6];
        Positions[p][3] = Positions[p][5];
    }
    std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
    std::copy(radix.DeclinaisonsNatales(), radix.DeclinaisonsNatales() + std::size(Declinaisons), Declinaisons);
    Roue.EtalerInterieurInitial(static_cast<float>(9 * DegVersRad));
    ouverture.Prendre();
}

void TFormThProfecte::Dessiner()
{
    TCanvas& c = Dessin();
    Roue.Nettoyer(c);
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    Roue.AspectsIntExt(c);
    RemplirPositions();
    Image1->update();
}

void TFormThProfecte::RemplirPositions()
{
    if (!ModeAnniversaire)
        for (int r = 0; r <= 13 && r < NewGrid->RowCount(); ++r) {
            NewGrid->SetCells(2, r, QString());
            NewGrid->SetCells(3, r, QString());
        }
    for (int p = 1; p <= 16; ++p) {
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        NewGrid->SetCells(0, p - 1, lettre + "  " + TexteAnsi(FormaterLongitudeGlyphe(Positions[p][1])));
        NewGrid->SetCells(1, p - 1, TexteAnsi(FormaterLongitudeGlyphe(Positions[p][6])));
    }
}

// The age of the header; before the birth the span to it, so that the header never reads
// "- -0.0 ans".
static QString TexteAgeProfection(double age)
{
    const QString t = QString::number(std::abs(age), 'f', 1);
    return t + (age < 0 && t != QStringLiteral("0.0") ? QString::fromUtf8(" ans avant la naissance") : " ans");
}

void TFormThProfecte::Entete(TCanvas& c, const TBiRoue& r)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    const int h = c.TextHeight("A");
    const QString lignes[] = {
        QString::fromStdString(TitreTheme) + QStringLiteral(" - Profections 30° = 1 an"),
        QString::fromStdString(EcrireInstant(JdCible, TDateInstant::Points, " à ", THeureInstant::HM) + " (TU)   - ") +
            TexteAgeProfection(AgeProfection),
        QString::fromStdString(FicheCourante.Ville),
        QString::fromStdString("Arc : " + FormaterAngleDM(3, ArcProfection)),
    };
    std::vector<std::pair<int, int>> boites;
    for (int k = 0; k < 4; ++k) boites.emplace_back((k + 1) * h, c.TextWidth(lignes[k]));
    // Right of the table of positions when it is shown over the picture.
    const int gauche = NewGrid->isVisibleTo(this) ? NewGrid->geometry().right() + h : h;
    const int x = r.XEntete(c, r.cx - 2 * r.R1, gauche, boites);
    for (int k = 0; k < 4; ++k) c.TextOut(x, (k + 1) * h, lignes[k]);
}

void TFormThProfecte::ButtonCalculClick()
{
    const bool avant = ModeAnniversaire;
    ModeAnniversaire = false;
    if (!Calculer()) ModeAnniversaire = avant;
}

void TFormThProfecte::BitBtnNowClick()
{
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    ModeAnniversaire = false;
    Calculer();
}

void TFormThProfecte::BitBtnAnniversaireClick()
{
    if (!LireChamps()) return;
    natal.Remettre();
    int32_t n = 0;
    const double jd = EstimerRevolutionSolaire(AnneeCible, n, JdNatal);
    if (!ControlerJourEphemeride("Date", jd)) return;
    ModeAnniversaire = true;
    AgeProfection = static_cast<float>(n);
    JdAnniversaire = jd;
    MaskEditDate->setText(QString::fromStdString(EcrireDateInstant(JdAnniversaire, TDateInstant::Points, THeureInstant::HM)));
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(JdAnniversaire, THeureInstant::HM)));
    Calculer();
    TableTermes();
}

void TFormThProfecte::TableTermes()
{
    RemplirTermesCourants();
    const auto ingres = IngresEnTermes(Positions[11][1], JdAnniversaire);
    for (int k = 0; k <= 6; ++k) {
        NewGrid->SetCells(4, k, TexteAnsi(FormaterLongitudeGlyphe(ingres[k].longitude)) + "  " +
                                    CarAnsi(static_cast<unsigned char>(64 + ingres[k].maitre)));
        NewGrid->SetCells(5, k, QString::fromStdString(JdVersDate(ingres[k].jdUT)));
    }
}

void TFormThProfecte::SpeedButton1Click(int tag)
{
    static const double pas[9] = {0, 1, -1, 10, -10, 30, -30, AnneePasProfection, -AnneePasProfection};
    if (tag < 1 || tag > 8 || !ControlerJourEphemeride("Date", JdCible + pas[tag])) return;
    // A profection that cannot be computed leaves the window on the moment it shows.
    PasEntier([&] { AvancerDe(pas[tag]); }, {MaskEditDate, MaskEditHeure}, {}, JdCible, JourCible, MoisCible, AnneeCible,
              AgeProfection, ArcProfection, ModeAnniversaire, JdLu);
}

void TFormThProfecte::AvancerDe(double pas)
{
    JdCible += pas;
    MaskEditDate->setText(QString::fromStdString(EcrireDateInstant(JdCible, TDateInstant::Points, THeureInstant::HM)));
    MaskEditHeure->setText(QString::fromStdString(EcrireHeureInstant(JdCible, THeureInstant::HM)));
    LireChamps();
    TThemeOuverture ouverture = natal;
    TRadixSelonReglages radix = radix_;
    RemettreNatal(ouverture, radix);
    const bool anniversaire = ModeAnniversaire;
    ModeAnniversaire = false;
    Profeter(ouverture.jourJulien, AnneePasProfection);
    ModeAnniversaire = anniversaire;
    Dessiner();
    natal = ouverture;
    radix_ = radix;
}

void TFormThProfecte::SpinEditOrbeChange()
{
    OrbeProfection = OrbeChoisi(Roue, SpinEditOrbe);
    Calculer();
}

void TFormThProfecte::BitBtnImprimerClick()
{
    if (!Printer().ExecuterDialogue(this)) return;
    const QString premiere = QString::fromStdString(TitreTheme + " - Profections pour le : " +
                                                    EcrireInstant(JdCible, TDateInstant::Points, " à ", THeureInstant::HM) +
                                                    " (TU)   - ") +
                             TexteAgeProfection(AgeProfection);
    ImprimerPageProfection(Roue, SpinEditOrbe->value(), premiere,
                       [this](TCanvas& c, const TGrillePage& g) {
                           if (ModeAnniversaire) ImprimerTableAnniversaire(c, g);
                       });
}

void TFormThProfecte::ImprimerTableAnniversaire(TCanvas& c, const TGrillePage& g) const
{
    const int milieu = g.largeurPage / 2;
    PolicePage(c, "Arial", 8);
    const int w = c.TextWidth("a");
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 9);
    const int h = c.TextHeight("A");
    const int y0 = g.gy - h / 2, R = static_cast<int>(Round(1.2 * h));
    const int x1 = milieu + w, x2 = milieu + 21 * w, x3 = milieu + 23 * w, x4 = milieu + 32 * w, x5 = milieu + 45 * w;
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 8);
    c.TextOut(x1, y0 - h, QString::fromUtf8("Révolutions lunaires"));
    c.TextOut(x2, y0 - h, "Ascendant");
    c.TextOut(x2, y0, "mensuel");
    c.TextOut(x4 + w, y0 - 2 * h, "Asc. prof.");
    c.TextOut(x4 + w, y0 - h, "entre en");
    c.TextOut(x4 + w, y0, " Terme");
    c.TextOut(x5 + w, y0 - h, " Date");
    for (int k = 0; k <= 12; ++k) {
        const int y = g.gy + (k + 1) * R;
        PolicePage(c, "Arial", 8);
        c.TextOut(x1, y, NewGrid->Cells(2, k));
        if (k <= 6) c.TextOut(x5, y, NewGrid->Cells(5, k));
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
        c.TextOut(x3, y, NewGrid->Cells(3, k));
        if (k <= 6) {
            PolicePage(c, QString::fromStdString(NomPoliceSymboles), 6);
            c.TextOut(x4, y + static_cast<int>(Round(0.2 * c.TextHeight("A"))), NewGrid->Cells(4, k));
        }
    }
}

void TFormThProfecte::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreRoue(*this, e, "Profections.htm", Dessin(), Roue.cx, Roue.cy, Image1->height() / 2)) return;
    QWidget::keyPressEvent(e);
}
