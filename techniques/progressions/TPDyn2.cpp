/*
 * Shows the current chart with its progressions around it, one day after birth standing for one
 * year of life, and lets the user change the age by steps, by today's date or through an entry
 * panel. Each of these ends in AllerAAge, which sets the progressed instant with MomentPourAge,
 * then has DateTextToJd compute the chart and call Dessiner. A change of orb or aspect mode calls
 * Dessiner alone. The panel functions and the TMomentProgresse methods hold the date arithmetic
 * the window builds on.
 */
#include "techniques/progressions/TPDyn2.h"
#include "drawing/EnTetePage.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "data/Horloge.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "techniques/progressions/TP_Juxt.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


// In radians and in the order of ComboBox1's entries, since the chosen index reads this table
// directly. Index 2, 30', is the starting orb in both.
const float OrbesTPDyn[5] = {static_cast<float>(0.167 * DegVersRad), static_cast<float>(0.333 * DegVersRad),
                             static_cast<float>(0.5 * DegVersRad), static_cast<float>(1 * DegVersRad),
                             static_cast<float>(1.5 * DegVersRad)};

namespace {

constexpr double AnneeTPDyn2 = 365.242198;


VESPRA_FENETRE(TFormTPDyn2);

}  // namespace

// The button ids 0, 1 and 2 are the cases AgeDuPanneau distinguishes, so their order matters. The
// widgets belong to their Qt parents and the returned structure only points to them; through its
// ligne the caller can add buttons after the fields.
TPanneauDateAge CreerPanneauDateAge(QWidget* parent)
{
    TPanneauDateAge p;
    p.panneau = new QFrame(parent);
    p.panneau->setFrameShape(QFrame::Panel);
    p.panneau->setAutoFillBackground(true);
    p.ligne = new QHBoxLayout(p.panneau);
    p.choix = new QButtonGroup(p.panneau);
    const char* cles[3] = {"Age", "Année", "Date"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(cles[i]), p.panneau);
        p.choix->addButton(b, i);
        p.ligne->addWidget(b);
    }
    p.choix->button(0)->setChecked(true);
    p.age = new QSpinBox(p.panneau);
    p.age->setRange(1, 150);
    p.annee = new QSpinBox(p.panneau);
    p.annee->setRange(1500, 2500);
    p.date = new QLineEdit(p.panneau);
    p.date->setInputMask("99/99/0000;_");
    for (QWidget* w : std::initializer_list<QWidget*>{p.age, p.annee, p.date}) p.ligne->addWidget(w);
    return p;
}

// Turns the chosen field into an age in years. `age` is written only on success; when the result
// is false it keeps its former value.
bool AgeDuPanneau(const TPanneauDateAge& p, double jdHeure, double& age)
{
    double A = 0;
    try {
        // The year case subtracts the birth year, characters 7 to 10 of the date text: 2000 for a
        // birth in 1960 gives 40, whatever the day.
        const int cle = p.choix->checkedId();
        if (cle == 0)
            A = StrToInt(p.age->text().toStdString());
        else if (cle == 1)
            A = StrToInt(p.annee->text().toStdString()) - StrToInt(Copy(JdVersDate(JourJulien), 7, 4));
        // The date case is exempt: its A is not computed yet, and a date before birth goes through
        // with a negative age.
        if (cle != 2 && A < 0) {
            AfficherMessage(TypeMessage::Information, "Age négatif...entrez une autre année");
            return false;
        }
        if (cle == 2) {
            const std::string texte = TFormEnterData::TexteMasque(p.date).toStdString();
            int32_t jour, mois, an;
            if (!ControlerDateSaisie("Date", texte, jour, mois, an)) return false;
            const double D = JdMemeHeureTU(jour, mois, an, jdHeure);
            // The age keeps its fraction here: 14700 days give about 40.25.
            A = (D - JourJulien) / AnneeTPDyn2;
        }
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return false;
    }
    age = A;
    return true;
}

// The age in years is added as days: at 40 the instant is birth + 40 days. CorrigerEquationDuTemps
// can only follow this call, since it needs the EqTempsProgresse set here.
void TMomentProgresse::MomentPourAge(double A)
{
    Age = A;
    Jp = JourJulien + A;
    JourJulienTT = JdUTVersJdTT(Jp);
    EqTempsProgresse = CalculerEquationDuTemps(Jp);
}

// Checks the date on which the age is reached, not the progressed day: at 40 that is birth +
// 14609.7 days.
bool TMomentProgresse::AgeDansEphemeride(double A)
{
    return ControlerJourEphemeride("Age", A * AnneeTPDyn2 + JourJulien);
}

// The difference is in hours, hence the division by 24: 0.10 at birth and -0.05 at the progressed
// instant give 0.15 / 24 = 0.00625 day, nine minutes. Each call shifts Jp again, so it must run
// once per MomentPourAge; JourJulienTT keeps the unshifted instant until LieuEtLigneDateHeure
// renews it.
void TMomentProgresse::CorrigerEquationDuTemps()
{
    Jp += (EqTempsNatal - EqTempsProgresse) / 24;
}

// Needs the final Jp. Sets the place, the zone and the local date texts, and returns the latitude
// in radians with 1e-6 in place of 0; LatitudeLieu itself keeps the 0.
double TMomentProgresse::LieuEtLigneDateHeure()
{
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double phi = LatitudeLieu == 0 ? 1e-6 : LatitudeLieu * DegVersRad;
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    const double local = Jp + FuseauHoraire / 24;
    DateLocale = EcrireDateInstant(local, TDateInstant::Points, THeureInstant::HMS);
    TexteHeure = EcrireHeureInstant(local, THeureInstant::HMS);
    LigneDateHeure = DateLocale + " à " + TexteHeure + SuffixeFuseauHorloge(FicheCourante.Fuseau, FuseauHoraire);
    JourJulienTT = JdUTVersJdTT(Jp);
    return phi;
}

TFormTPDyn2::TFormTPDyn2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), Roue(VarianteProgressions(OrbesTPDyn[2])),
      Natal(SeparationGlyphes(8.5))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Thème progressé"));
    setStyleSheet(QStringLiteral("TFormTPDyn2 { background: black; }"));
    Roue.Variante.tailleSignes = 10;
    Roue.Variante.tailleNumerosMaisons = 8;
    Roue.Variante.seulementAffiches = true;
    // The correction in MomentPourAge reads this value, so it is set before the first call below.
    EqTempsNatal = CalculerEquationDuTemps(JourJulien);
    ModeAspects = 0;
    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 40);

    auto* general = new QVBoxLayout(this);
    general->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(this);
    general->addWidget(Image1, 1);

    const TPanneauDateAge panneau = panneauAge = CreerPanneauDateAge(this);
    PanelDateAge = panneau.panneau;
    RadioGroupProgressions = panneau.choix;
    SpinEdit1 = panneau.age;
    SpinEdit2 = panneau.annee;
    MaskEdit1 = panneau.date;
    SpinEdit2->setValue(AnneeCouranteLocale());
    MaskEdit1->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
    BitBtn3 = new QPushButton("Ok", PanelDateAge);
    BitBtn4 = new QPushButton("Annuler", PanelDateAge);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4}) panneau.ligne->addWidget(w);
    general->addWidget(PanelDateAge, 0, Qt::AlignLeft);
    PanelDateAge->hide();

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    auto* ligne = new QHBoxLayout(Panel1);
    // Narrow step buttons, so that the whole bar fits a 1366-pixel screen.
    CreerPaireDePas(ligne, Panel1, "1 an", SpeedButton1, SpeedButton2, 32, true);
    CreerPaireDePas(ligne, Panel1, "5 ans", BtnPlus1H, BtnMoins1H, 32, true);
    CreerPaireDePas(ligne, Panel1, "10 ans", SpeedButton5, SpeedButton6, 32, true);
    BitBtn1 = new QPushButton("Now", Panel1);
    BitBtn2 = new QPushButton(QString::fromUtf8("Age - Année - Date"), Panel1);
    BtnAspPrNat = new QPushButton("Asp  Pr/Nat", Panel1);
    BtnPrToPr = new QPushButton("Asp Pr/Pr", Panel1);
    ComboBox1 = new QComboBox(Panel1);
    for (const char* t : {"10'", "20'", "30'", "1°", "1°30'"}) ComboBox1->addItem(QString::fromUtf8(t));
    ComboBox1->setCurrentIndex(2);
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnImprimer->setToolTip("Imprimer");
    SpeedButtonFermer = new QPushButton("Fermer", Panel1);
    SpeedButtonFermer->setToolTip("Fermer");
    MaskEditDate = new QLineEdit(Panel1);
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    MaskEditDate->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BtnAspPrNat, BtnPrToPr})
        ligne->addWidget(w);
    ligne->addWidget(new QLabel("Orbe :", Panel1));
    ligne->addWidget(ComboBox1);
    ligne->addWidget(BitBtnImprimer);
    ligne->addWidget(SpeedButtonFermer);
    ligne->addWidget(new QLabel("Cliquez sur un\nbouton au choix", Panel1));
    general->addWidget(Panel1, 0, Qt::AlignHCenter);

    // Button k sends tag k + 1, the index of its step in SpeedButtonClick: BtnPlus1H is third, so
    // tag 3, +5 years. The two orders must stay matched.
    const QPushButton* pas[6] = {SpeedButton1, SpeedButton2, BtnPlus1H, BtnMoins1H, SpeedButton5, SpeedButton6};
    for (int k = 0; k < 6; ++k) connect(pas[k], &QPushButton::clicked, this, [this, k] { ProtegerAction([&] { SpeedButtonClick(k + 1); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, PanelDateAge, &QWidget::show);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, PanelDateAge, &QWidget::hide);
    connect(RadioGroupProgressions, &QButtonGroup::idClicked, this, [this](int id) { ProtegerAction([&] {
        QWidget* champ[3] = {SpinEdit1, SpinEdit2, MaskEdit1};
        champ[id]->setFocus();
    }); });
    connect(BtnAspPrNat, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnAspPrNatClick(); }); });
    connect(BtnPrToPr, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrToPrClick(); }); });
    connect(ComboBox1, &QComboBox::activated, this, &TFormTPDyn2::ComboBox1Change);
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    Orbe = OrbesTPDyn[2];
    Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    // Reads DateAge and LigneDateHeure when it runs, not when it is set, so the heading follows
    // the age shown.
    Roue.Entete = [this](TCanvas& c, const TBiRoue&) {
        TEnTetePage enTete = EnTeteDuTheme(" -  Th. pr. pour la date du " + DateAge);
        enTete.date = VersQ("Date/Heure du T.P. : " + LigneDateHeure);
        EcrireEnTetePage(c, enTete, 20, c.TextHeight("Ag"), c.TextHeight("Ag"), {.titreGras = false, .couleur = c.Font.Color});
    };
    Image1->SetSize(width(), height() - 60);
    RedessinerALaTaille(*Image1, Roue, [this] { Dessiner(); });

    const QDate aujourdhui = DateDuJourLocal();
    const double D = DateVersJd(aujourdhui.day(), aujourdhui.month(), aujourdhui.year(), 0);
    // Opens on the last completed year of age: 15000 days since birth are 41.07 years, so 41.
    // SpinEdit1 cannot go below 1, so at age 0 it shows 1 while the chart uses 0.
    const double A = Trunc((D - JourJulien) / AnneeTPDyn2);
    DateAge = JdVersDate(A * AnneeTPDyn2 + JourJulien);
    SpinEdit1->setValue(static_cast<int>(A));
    MomentPourAge(A);
    DateTextToJd();
    setWindowTitle(VersQ(TitreTheme + " : thème progr. pour l'âge de " + FormatFloat("0.00", A) + " ans"));
    show();
    raise();
}

TFormTPDyn2::~TFormTPDyn2()
{
}

// Hides the base method, so that the constructor and AllerAAge both get the corrected instant.
void TFormTPDyn2::MomentPourAge(double A)
{
    TMomentProgresse::MomentPourAge(A);
    CorrigerEquationDuTemps();
}

// Computes the chart for the Jp already set. The place comes first because the sidereal time needs
// LongitudeLieu and the planets need the JourJulienTT renewed from the corrected Jp. The houses
// and the Part of Fortune come after the latitude, obliquity and sidereal time they take.
void TFormTPDyn2::DateTextToJd()
{
    // The natal ring under the settings of the moment; the window's own reference moves only once
    // the progressed chart is computed too.
    TRadixSelonReglages natal = Natal;
    if (natal.Actualiser()) Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    const double phi = LieuEtLigneDateHeure();
    TempsSideral = RamcApparent(Jp, LongitudeLieu);
    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulienTT);
    CalculerAsteroides(1, JourJulienTT);
    Obliquite = ObliquiteDegres * DegVersRad;
    // Without houses neither ring is drawn: the progressed cusps are not computed either.
    if (SystemeMaisons != 0) {
        CalculerMaisons(SystemeMaisons, Jp, phi, Obliquite);
        CalculerPartDeFortune(phi, TempsSideral * DegVersRad);
    }
    // The date in life that the age stands for; the date of the progressed sky is in
    // LigneDateHeure.
    DateAge = JdVersDate(Age * AnneeTPDyn2 + JourJulien);
    EtalerAstresTheme1(SeparationGlyphes(7));
    Natal = natal;
    Dessiner();
    setWindowTitle(VersQ(TitreTheme + " \\ Thème progr. à l'âge de : " + FormatFloat("0.00", Age) + " ans"));
}

// Works from positions already computed, on CanvasRemplace when it is set and on the window's
// image otherwise. The age is written last because the search for a free spot examines the picture
// with its aspect lines.
void TFormTPDyn2::Dessiner()
{
    TCanvas& c = CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
    Roue.Variante.orbeUnique = Orbe;
    Roue.Variante.etiquetteInterieur = ModeAspects == 1 ? QStringLiteral("PROGR") : QStringLiteral("NATAL");
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    if (ModeAspects == 1)
        Roue.AspectsExtExt(c);
    else
        Roue.AspectsIntExt(c);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    // At the centre, or beside it where the aspect lines that cross there leave room, in a smaller
    // size when they leave none for the usual one; under the header's lines when they leave none
    // at all.
    const QString age = VersQ(FormatFloat("0.0", Age) + " ans");
    std::optional<QPoint> coin;
    // The size is set before measuring, as the box to fit depends on it. A replacement canvas
    // skips the search and gets the age centred in size 16.
    for (const int taille : {16, 14, 12, 10}) {
        c.Font.Size = taille;
        if (CanvasRemplace) break;
        coin = CoinLibrePresDuCentreBiRoue(Image1->Picture(), Roue.cx, Roue.cy, Roue.R0,
                                           QSize(c.TextWidth(age), c.TextHeight(age)));
        if (coin) break;
    }
    if (!coin) {
        // Size 10 serves only to measure the line height: h = 16 puts the age at y = 80 + 8 = 88.
        c.Font.Size = 10;
        const int h = c.TextHeight("Ag");
        c.Font.Size = 16;
        coin = CanvasRemplace ? QPoint(Roue.cx - c.TextWidth(age) / 2, Roue.cy - c.TextHeight(age) / 2)
                              : QPoint(20, 5 * h + h / 2);
    }
    c.TextOut(coin->x(), coin->y(), age);
    Image1->update();
}

void TFormTPDyn2::SpeedButtonClick(int tag)
{
    static const int pas[7] = {0, 1, -1, 5, -5, 10, -10};
    // Jp - JourJulien is the age plus the equation of time shift. Rounding removes the shift and
    // any fraction, so a step of 1 from 40.3 leads to 41.
    const double A = Round(Jp + pas[tag] - JourJulien);
    if (!AgeDansEphemeride(A)) return;
    AllerAAge(A);
}

void TFormTPDyn2::AllerAAge(double A)
{
    // A chart that cannot be computed leaves the window on the age it shows: the next step goes
    // on from there.
    const TMomentProgresse montre = *this;
    try {
        MomentPourAge(A);
        DateTextToJd();
    } catch (...) {
        static_cast<TMomentProgresse&>(*this) = montre;
        throw;
    }
}

void TFormTPDyn2::BitBtn1Click()
{
    const double D = DateHeureTexteVersJd(DateDuJourLocal().toString("dd/MM/yyyy").toStdString(), "00h00", 0);
    // Rounds to the nearest year, where the constructor keeps completed years: 41.7 gives 42 here
    // and 41 there.
    AllerAAge(Round((D - JourJulien) / AnneeTPDyn2));
}

void TFormTPDyn2::BitBtn3Click()
{
    double A = 0;
    // A refused entry leaves the panel open, with the chart unchanged.
    if (!AgeDuPanneau(panneauAge, JourJulien, A)) return;
    PanelDateAge->hide();
    AllerAAge(A);
}

void TFormTPDyn2::ComboBox1Change(int index)
{
    // Keeps the index within the five orbs. The positions do not depend on the orb, so a redraw is
    // enough.
    if (index < 0 || index > 4) return;
    Orbe = OrbesTPDyn[index];
    Dessiner();
}

void TFormTPDyn2::BtnAspPrNatClick()
{
    ModeAspects = 0;
    Dessiner();
}

void TFormTPDyn2::BtnPrToPrClick()
{
    ModeAspects = 1;
    Dessiner();
}

void TFormTPDyn2::BitBtnImprimerClick()
{
    // A cancelled dialog prints nothing. The orb in the caption is ComboBox1's text, which matches
    // Orbe because ComboBox1Change sets it from the same index.
    if (!Printer().ExecuterDialogue(this)) return;
    // The page shows the progressed-to-natal aspects whatever the mode.
    ImprimerPageBiRoue(Roue, QString::fromUtf8("T.P. (Extér.)"), "Natales (Int.)   Orbe : " + ComboBox1->currentText(),
                       QString(), VersQ(TitreTheme + " - T.P. à " + FormatFloat("0.0", Age) + " ans"));
}

void TFormTPDyn2::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Progressions.htm")) {
        e->accept();
        return;
    }
    // Copies a circle around the wheel's centre, with a radius of 280 for Ce = 200.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
        CopierCercle(Image1->Canvas(), Roue.cx, Roue.cy, static_cast<int>(Round(1.4 * Roue.Ce)));
        return;
    }
    QWidget::keyPressEvent(e);
}
