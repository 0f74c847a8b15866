#include "DataTP.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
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
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Ouvertures.h"
#include "core/OutilsThemeMundo.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/Horloge.h"
#include "platform/Aide.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


namespace {

constexpr float SeparationTP = SeparationGlyphes(7);  // 7 degrees
constexpr double AnneeTP = 365.242198;


int32_t AnneeNatale() { return StrToInt(Copy(JdVersDate(JourJulien), 7, 4)); }

}  // namespace

void CalculerThemeProgresse(double A, bool correctionEqTemps, float eqTempsNatal)
{
    // One day of ephemeris after birth for each year of life: the fraction of a year moves the
    // clock time with it.
    double Jp = JourJulien + A;
    JourJulienTT = JdUTVersJdTT(Jp);
    const double Ep = CalculerEquationDuTemps(Jp);

    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double phi = LatitudeLieu * DegVersRad;
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);

    const double c = correctionEqTemps ? eqTempsNatal - Ep : 0;
    Jp += c / 24;

    // The record holds whole seconds: the local clock instant is written once, to the nearest
    // second, its date with it (a Julian day does not keep 07h35m00 exactly, and cutting would
    // write 07h34m59): every later reading of the record (the hand-over, the next command, a
    // return of this chart) takes them together.
    const double local = Jp + FuseauHoraire / 24;
    FicheCourante.Date = EcrireDateInstant(local, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(local, THeureInstant::HMS);

    TitreTheme = Copy(InverserNomPrenom(FicheCourante.Nom), 1, 36);
    LigneDateHeure =
        FicheCourante.Date + " à " + FicheCourante.Heure + SuffixeFuseauHorloge(FicheCourante.Fuseau, FuseauHoraire);
    CoordonneesTexte =
        Copy(FormaterLatitudeGeo(LatitudeLieu) + " - " + FormaterLongitudeGeo(LongitudeLieu), 1, 14);

    JourJulien = Jp;
    JourJulienTT = JdUTVersJdTT(Jp);
    TempsSideral = RamcApparent(Jp, LongitudeLieu);
    const double R = TempsSideral;
    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulienTT);
    CalculerAsteroides(1, JourJulienTT);
    Obliquite = ObliquiteDegres * DegVersRad;
    const double ramc = R * DegVersRad;

    if (SystemeMaisons != 0) {
        CalculerMaisons(SystemeMaisons, Jp, phi, Obliquite);
        CalculerPartDeFortune(phi, ramc);
        // The Vertex and the other derived angles of the progressed sky, not the natal ones.
        CalculerVertex(phi);
    }

    const double eps = Obliquite;
    const double alpha = ramc + ArcCosinus(-Tangente(phi) * Tangente(Declinaisons[1]));
    PointLever = static_cast<float>(
        NormaliserAngle(std::atan(Tangente(alpha) / std::cos(eps)) + (std::cos(alpha) < 0 ? M_PI : 0)));
    double d = std::cos(eps) * std::sin(ramc);
    if (d == 0) d = 1e-6;
    PointEst = static_cast<float>(NormaliserAngle(std::atan(-std::cos(ramc) / d) + (d > 0 ? M_PI : 0)));

    EtalerAstresTheme1(SeparationTP);
    TypeTheme = "T.P.";
}

// --- The dialog ---------------------------------------------------------------------------------

TFormDataTP::TFormDataTP(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Thème Progressé"));

    auto* racine = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromUtf8("Cliquez sur le bouton \"Age\", \"Année\" ou \"Date\" selon\n"
                                          "que vous voulez calculer le Thème Progressé pour \n"
                                          "une année déterminée, un age donné ou une date précise."),
                        this);
    racine->addWidget(Label1);

    auto* cles = new QGroupBox(this);
    auto* grilleCles = new QGridLayout(cles);
    RadioGroupProgressions = new QButtonGroup(this);
    const char* libelles[3] = {"Age", "Année", "Date"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(libelles[i]), cles);
        RadioGroupProgressions->addButton(b, i);
        grilleCles->addWidget(b, i, 0);
    }
    RadioGroupProgressions->button(0)->setChecked(true);
    SpinEdit1 = new QSpinBox(cles);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 999);
    SpinEdit2 = new QSpinBox(cles);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(1500, 2500);
    MaskEditDate = new QLineEdit(cles);
    MaskEditDate->setObjectName(QStringLiteral("MaskEditDate"));
    MaskEditDate->setInputMask(QStringLiteral("00/00/9999;_"));
    grilleCles->addWidget(SpinEdit1, 0, 1);
    grilleCles->addWidget(SpinEdit2, 1, 1);
    grilleCles->addWidget(MaskEditDate, 2, 1);
    racine->addWidget(cles);
    connect(RadioGroupProgressions, &QButtonGroup::idClicked, this,
            [this](int) { RadioGroupProgressionsClick(); });

    auto* presentation = new QGroupBox(QString::fromUtf8("    Choisissez une présentation      "), this);
    auto* colonnePresentation = new QVBoxLayout(presentation);
    RadioGroupPresentation = new QButtonGroup(this);
    auto* seul = new QRadioButton(QStringLiteral("TP seul"), presentation);
    auto* juxtapose = new QRadioButton(QString::fromUtf8("TP juxtaposé au radix (orbes fixes !)"), presentation);
    RadioGroupPresentation->addButton(seul, 0);
    RadioGroupPresentation->addButton(juxtapose, 1);
    seul->setChecked(true);
    // The progressed chart around the natal one only once its window is part of the program.
    juxtapose->setEnabled(FenetreEnregistree("TFormTP_Juxt"));
    colonnePresentation->addWidget(seul);
    colonnePresentation->addWidget(juxtapose);
    racine->addWidget(presentation);

    auto* orbes = new QGroupBox(QString::fromUtf8("  Orbes des aspects du T.P.   "), this);
    auto* grilleOrbes = new QGridLayout(orbes);
    RadioGroupOrbe = new QButtonGroup(this);
    auto* radix = new QRadioButton(QString::fromUtf8("Orbes par défaut (radix)"), orbes);
    auto* fixes = new QRadioButton(QString::fromUtf8("Orbes fixes de (en °):"), orbes);
    RadioGroupOrbe->addButton(radix, 0);
    RadioGroupOrbe->addButton(fixes, 1);
    fixes->setChecked(true);
    SpinEditOrbe = new QSpinBox(orbes);
    SpinEditOrbe->setObjectName(QStringLiteral("SpinEditOrbe"));
    SpinEditOrbe->setRange(1, 3);
    SpinEditOrbe->setValue(1);
    grilleOrbes->addWidget(radix, 0, 0);
    grilleOrbes->addWidget(fixes, 1, 0);
    grilleOrbes->addWidget(SpinEditOrbe, 1, 1);
    racine->addWidget(orbes);

    CheckBoxEqTps = new QCheckBox(QString::fromUtf8("Tenir compte de l'équation du temps"), this);
    CheckBoxEqTps->setChecked(true);
    racine->addWidget(CheckBoxEqTps);

    auto* boutons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    racine->addLayout(boutons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { ProtegerAction([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ProtegerAction([this] { CancelBtnClick(); }); });

    // FormCreate.
    eqTempsNatal_ = static_cast<float>(CalculerEquationDuTemps(JourJulien));
    const QDate aujourdhui = DateDuJourLocal();
    MaskEditDate->setText(aujourdhui.toString(QStringLiteral("dd/MM/yyyy")));
    SpinEdit2->setValue(aujourdhui.year());
    SpinEdit1->setValue(aujourdhui.year() - AnneeNatale());

    setModal(false);
    show();
}

TFormDataTP::~TFormDataTP()
{
}

void TFormDataTP::RadioGroupProgressionsClick()
{
    switch (RadioGroupProgressions->checkedId()) {
    case 0: SpinEdit1->setFocus(); break;
    case 1: SpinEdit2->setFocus(); break;
    default: MaskEditDate->setFocus(); break;
    }
}

void TFormDataTP::OKBtnClick()
{
    const bool juxtapose = RadioGroupPresentation->checkedId() == 1;
    const bool orbesFixes = RadioGroupOrbe->checkedId() == 1;
    if (!orbesFixes && juxtapose) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Vous devez choisir des orbes fixes pour le TP juxtaposé au natal");
        return;
    }

    const int cle = RadioGroupProgressions->checkedId();
    double A = 0;
    int32_t orbe = 0;
    try {
        if (cle == 0)
            A = StrToInt(SpinEdit1->text().toStdString());
        else if (cle == 1)
            A = StrToInt(SpinEdit2->text().toStdString()) - AnneeNatale();
        if (cle != 2 && A < 0) {
            AfficherMessage(TypeMessage::Information, "Age négatif...entrez une autre année");
            return;
        }
        if (cle == 2) {
            const std::string texte = MaskEditDate->displayText().toStdString();
            int32_t jour, mois, an;
            if (!ControlerDateSaisie("Date", texte, jour, mois, an)) return;
            const double D = JdMemeHeureTU(jour, mois, an, JourJulien);
            A = (D - JourJulien) / AnneeTP;
        }
        if (orbesFixes) orbe = StrToInt(SpinEditOrbe->text().toStdString());
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    OrbeFixeTP = orbesFixes ? static_cast<float>(orbe * DegVersRad) : 0.0f;

    const std::string commentaire =
        cle == 2 ? "T.P. pour le " + MaskEditDate->displayText().toStdString() + ".  Age : " + FormatFloat("0.000", A) + " ans"
                 : "T.P. à " + FormatFloat("0", A) + " ans";
    // The chart window computes its chart again this way (F5, "<Domif>", settings applied): from
    // the natal record and birth, at the progressed instant itself; its record holds that instant
    // rounded to the second, and a plain chart of it would stand up to half a second away.
    const auto progresser = [natale = FicheCourante, naissance = JourJulien, A, equation = CheckBoxEqTps->isChecked(),
                             eqNatal = eqTempsNatal_, commentaire] {
        FicheCourante = natale;
        JourJulien = naissance;
        CalculerThemeProgresse(A, equation, eqNatal);
        FicheCourante.Comment = commentaire;
    };
    progresser();

    hide();
    close();
    if (juxtapose) {
        CreerFenetreEnregistree("TFormTP_Juxt", parentWidget());
    } else {
        CreerFenetre(FenetreTheme::Theme, std::any(TOuvertureTheme{TitreTheme + " \\ " + TypeTheme, progresser}));
    }
}

void TFormDataTP::CancelBtnClick() { close(); }

void TFormDataTP::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OuvrirAide("Progressions.htm");
        return;
    }
    QDialog::keyPressEvent(event);
}

VESPRA_FENETRE(TFormDataTP);
