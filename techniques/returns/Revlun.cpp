/*
 * Finds when the Moon comes back to its natal longitude, casts the chart of that moment and draws
 * it around the natal wheel. A typed month or a step of the arrows gives a rough moment,
 * MontrerRetour refines it, and only a confirmed instant goes on to the chart computation and the
 * drawing. Natal longitudes are read from column 6 of Positions, while the return is written to
 * column 1 and to globals such as FicheCourante, JourJulien and LigneDateHeure. The natal record
 * must therefore be copied before the first computation overwrites the current one. Searches run
 * in ephemeris time; houses and displayed dates use universal time.
 */
#include "techniques/returns/Revlun.h"
#include "techniques/commun/Controles.h"
#include "core/ActionProtegee.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Ouvertures.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "data/EnterData.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

namespace {

const bool enregistrementRevolutionLunaire =
    EnregistrerFenetre("TFormRL", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        return new TFormRL(proprietaire, OuvertureRetour(ouverture));
    });

}  // namespace

// b is how far the Moon at jd has gone past its natal longitude, so 2 Pi - b is the arc still
// ahead and the estimate looks forward from jd. A Moon 90° past the natal place has 270° left,
// 4.712 radians, which gives jd + 17.4 days. The result is only a starting point for
// RechercheJourRL.
double EstimationRetourLune(double jd)
{
    const TEtatThemeGarde garde;
    ColonneCalcul = 1;
    CalculerLune(jd);
    const float b = static_cast<float>(NormaliserAngle(static_cast<float>(Positions[2][1]) -
                                                       static_cast<float>(Positions[2][6])));
    return jd + (2 * Pi - b) * 3.6965;
}

bool RechercheJourRL(double& jd)
{
    const TEtatThemeGarde garde;
    const auto retour = AffinerRetourLune(Positions[2][6], jd);
    if (retour) jd = *retour;
    return retour.has_value();
}

namespace {
// A return the library does not confirm, though no call failed, is said too: a step that found
// nothing never ends without a word.
bool RetourLuneConfirme(bool trouve)
{
    if (!trouve) AfficherMessage(TypeMessage::Erreur, TexteInstantNonTrouve("du retour de la Lune"));
    return trouve;
}
}  // namespace

TFormRL::TFormRL(QWidget* parent, const TOuvertureRetour* ouverture)
    : QWidget(parent, Qt::Window), Roue(VarianteRevolutionLunaire()),
      natalRL_(SeparationGlyphes(9), ouverture ? ouverture->natal : FicheCourante,
               ouverture ? std::string("Natal") : TypeTheme)
{
    // Copied now because CalculerThemeRetourLunaire later writes the return's date, time and
    // comment into FicheCourante; Entete needs the birth data for as long as the window lives.
    natal_ = ouverture ? ouverture->natal : FicheCourante;
    setAttribute(Qt::WA_DeleteOnClose);
    const QRect zone = ZoneBureau();
    resize(zone.width(), zone.height() - 40);
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8("\\Révolution lunaire"));

    auto* general = new QVBoxLayout(this);
    general->setContentsMargins(0, 0, 0, 0);
    Image1 = new TImage(this);
    general->addWidget(Image1, 1);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->addWidget(new QLabel(QString::fromUtf8("Mois.Année"), Panel1));
    MaskEditDate = new QLineEdit(Panel1);
    // The positions matter: DateOk and DateTextToJd read the month at characters 1-2 and the year
    // at 4-7, as in "07.2024".
    MaskEditDate->setInputMask("99.9999;_");
    MaskEditDate->setText(DateDuJourLocal().toString("MM.yyyy"));
    MaskEditDate->setFixedWidth(80);
    ligne->addWidget(MaskEditDate);
    ligne->addWidget(new QLabel("Orbe :", Panel1));
    SpinEditOrbe = new QSpinBox(Panel1);
    // Whole degrees; OrbeRL holds the same value in radians.
    SpinEditOrbe->setRange(1, 10);
    SpinEditOrbe->setValue(3);
    ligne->addWidget(SpinEditOrbe);
    ButtonCalcul = new QPushButton("Calculer", Panel1);
    ButtonCalcul->setToolTip("Calculer");
    SpinButton1Haut = new QToolButton(Panel1);
    SpinButton1Haut->setArrowType(Qt::UpArrow);
    SpinButton1Bas = new QToolButton(Panel1);
    SpinButton1Bas->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {SpinButton1Haut, SpinButton1Bas}) {
        b->setToolTip(QString::fromUtf8("RL suiv./préc."));
        MarquerPasDeTemps(b);
    }
    BitBtnRoueSeule = new QPushButton("RL seule", Panel1);
    BitBtnRoueSeule->setToolTip("RL seule");
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnImprimer->setToolTip("Imprimer");
    SpeedButtonFermer = new QPushButton("Fermer", Panel1);
    SpeedButtonFermer->setToolTip("Fermer");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCalcul, SpinButton1Haut, SpinButton1Bas, BitBtnRoueSeule,
                                                      BitBtnImprimer, SpeedButtonFermer})
        ligne->addWidget(w);
    general->addWidget(Panel1, 0, Qt::AlignHCenter);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(SpinButton1Haut, &QToolButton::clicked, this, [this] { ProtegerAction([this] { SpinButton1UpClick(); }); });
    connect(SpinButton1Bas, &QToolButton::clicked, this, [this] { ProtegerAction([this] { SpinButton1DownClick(); }); });
    connect(BitBtnRoueSeule, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnRoueSeuleClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);

    OrbeRL = static_cast<float>(SpinEditOrbe->value() * DegVersRad);
    Roue.EtalerInterieurInitial(SeparationGlyphes(9));
    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };
    FicheCourante.Comment = "Révolution lunaire";
    // Emptied so that the heading cannot show the date line of the previous chart as the return's
    // before one is computed.
    LigneDateHeure.clear();
    Image1->SetSize(width(), height() - 60);
    RedessinerALaTaille(*Image1, Roue, [this] { Dessiner(); });
    show();
    ButtonCalculClick();
}

TFormRL::~TFormRL() = default;

TCanvas& TFormRL::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// StrToInt throws EConvertError on a field left blank, so callers need a handler as well as the
// returned value.
bool TFormRL::DateOk()
{
    const std::string texte = TFormEnterData::TexteMasque(MaskEditDate).toStdString();
    const int32_t mois = StrToInt(Trim(Copy(texte, 1, 2)));
    const int32_t annee = StrToInt(Trim(Copy(texte, 4, 4)));
    return mois >= 0 && mois <= 12 && annee >= 0 && annee <= 2500;
}

// The search starts at 0h on the 1st of the month. JourJulienRL holds this starting moment until
// MontrerRetour replaces it with the return found.
void TFormRL::DateTextToJd()
{
    const std::string texte = TFormEnterData::TexteMasque(MaskEditDate).toStdString();
    JourJulienRL = DateVersJd(1, StrToInt(Trim(Copy(texte, 1, 2))), StrToInt(Trim(Copy(texte, 4, 4))), 0);
}

void TFormRL::ButtonCalculClick()
{
    // Both calls convert the text of the field, so both stand inside the try.
    try {
        if (!DateOk()) {
            AfficherMessage(TypeMessage::Avertissement, "Date incorrecte");
            return;
        }
        DateTextToJd();
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return;
    }
    // Cleared before the estimate, which already calls the ephemeris, so that the check in
    // MontrerRetour concerns this search alone.
    OublierErreursEphemeride();
    MontrerRetour(EstimationRetourLune(JourJulienRL), true);
}

bool TFormRL::MontrerRetour(double jd, bool orbeChamp)
{
    // Worked on as a copy and stored only after the drawing: if the search fails, natalRL_ keeps
    // its old state and the next call compares the settings with it again.
    TRadixSelonReglages natal = natalRL_;
    if (natal.Actualiser()) Roue.EtalerInterieurInitial(SeparationGlyphes(9));
    double retour = jd;
    const bool trouve = RechercheJourRL(retour);
    // The order avoids a second message: RetourLuneConfirme is reached only when no library
    // failure was reported.
    if (!RechercheCalculable() || !RetourLuneConfirme(trouve)) return false;
    JourJulienRL = retour;
    CalculThemeDuJour();
    // The arrows pass false, so an orb edited in the field waits for "Calculer" and the steps keep
    // the last one applied.
    if (orbeChamp) {
        OrbeRL = static_cast<float>(SpinEditOrbe->value() * DegVersRad);
        Roue.Variante.orbeUnique = OrbeRL;
    }
    Dessiner();
    natalRL_ = natal;
    return true;
}

void TFormRL::Dessiner()
{
    TCanvas& c = Dessin();
    Roue.Nettoyer(c);
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    Roue.AspectsIntExt(c);
    Image1->update();
}

namespace {

// The chart of the lunar return at `jdTT` (ephemeris time) at the record's place. The return is
// searched in ephemeris time; the record, the houses and the date shown take its universal time.
void CalculerThemeRetourLunaire(double jdTT)
{
    // Planets and asteroids below take jdTT; sidereal time and houses follow the Earth's rotation
    // and take jdUT. Swapping them would shift the angles.
    const double jdUT = JdTTVersJdUT(jdTT);
    FicheCourante.Date = EcrireDateInstant(jdUT, TDateInstant::Points, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jdUT, THeureInstant::HMS);
    // The date and time just written are universal time, so the record's zone and FuseauHoraire
    // must both be zero.
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = "Révolution lunaire";
    FuseauHoraire = 0;
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    // Cut as a QString, by characters: cutting the UTF-8 bytes could split an accented letter.
    LigneDateHeure = VersQ(FicheCourante.Date + " à " + FicheCourante.Heure + " (TU)").left(70).toStdString();
    CoordonneesTexte = FormaterLatitudeGeo(LatitudeLieu) + " - " + FormaterLongitudeGeo(LongitudeLieu);
    JourJulien = jdUT;
    // Needs JourJulien and LongitudeLieu already set. The result is in degrees, hence the
    // conversion to radians further down.
    TempsSideral = RamcApparent(JourJulien, LongitudeLieu);
    ColonneCalcul = 1;
    CalculerPlanetes(1, jdTT);
    CalculerAsteroides(1, jdTT);
    // With house system 0 neither the houses nor the Part of Fortune are computed.
    if (SystemeMaisons != 0) {
        CalculerMaisons(SystemeMaisons, JourJulien, LatitudeLieu * DegVersRad, Obliquite);
        CalculerPartDeFortune(LatitudeLieu * DegVersRad, TempsSideral * DegVersRad);
    }
    EtalerAstresTheme1(static_cast<float>(7 * DegVersRad));
}

}  // namespace

void TFormRL::CalculThemeDuJour()
{
    CalculerThemeRetourLunaire(JourJulienRL);
    // Kept apart from JourJulienRL, which a new month typed in the field changes even when its
    // search then fails.
    retourMontreTT_ = JourJulienRL;
}

void TFormRL::Pas(double jours)
{
    if (!ControlerJourEphemeride("Date", JourJulienRL + jours)) return;
    OublierErreursEphemeride();
    // The date field follows the return shown, once it is computed and drawn.
    if (MontrerRetour(JourJulienRL + jours, false)) MaskEditDate->setText(VersQ(Copy(FicheCourante.Date, 4, 7)));
}

// Returns are about 27.3 days apart. Adding 25.53 lands nearly two days before the next one, and
// taking off 28.53 lands about a day before the previous one; the refinement covers the rest.
void TFormRL::SpinButton1UpClick() { Pas(25.53); }
void TFormRL::SpinButton1DownClick() { Pas(-28.53); }

void TFormRL::BitBtnRoueSeuleClick()
{
    // With WA_DeleteOnClose, Qt defers the deletion to the event loop, so the members can still be
    // read below.
    close();
    // The return shown, computed again under the program's settings of the moment (its house
    // system, its Black Moon), which may have changed since the window computed it.
    // The chart window computes it again the same way (F5, "<Domif>", settings applied): at the
    // return's instant itself, which its record holds rounded to the second.
    std::function<void()> calcul;
    // NaN means no return was ever found: nothing is recomputed and the chart window receives an
    // empty function.
    if (!std::isnan(retourMontreTT_)) {
        JourJulienRL = retourMontreTT_;
        // Captures copies, not this, because the function outlives the window. The record is put
        // back first, since the computation reads its latitude and longitude.
        calcul = [lieu = FicheCourante, jdTT = retourMontreTT_] {
            FicheCourante = lieu;
            CalculerThemeRetourLunaire(jdTT);
            TypeTheme = "RL";
        };
        CalculThemeDuJour();
    }
    TypeTheme = "RL";
    CreerFenetre(FenetreTheme::Theme, std::any(TOuvertureTheme{{}, calcul}));
}

void TFormRL::Entete(TCanvas& c, const TBiRoue& r)
{
    const int h = c.TextHeight("A");
    const QString natal[3] = {VersQ(natal_.Nom), VersQ("Né(e) le " + natal_.Date + " à " + natal_.Heure),
                              VersQ(natal_.Ville)};
    int largeurNatal = 0;
    for (int i = 0; i < 3; ++i) {
        c.TextOut(h, (i + 1) * h, natal[i]);
        largeurNatal = std::max(largeurNatal, c.TextWidth(natal[i]));
    }
    // The return's lines right of the birth's, however narrow the picture.
    const QString retour[2] = {VersQ(TitreTheme + " : " + FicheCourante.Comment),
                               VersQ(LigneDateHeure + " - " + FicheCourante.Ville)};
    // Left margin, widest birth line, then a gap of two line heights: with h = 15 and a width of
    // 200, the return's lines start at 245 or further right.
    const int apresNatal = h + largeurNatal + 2 * h;
    const int x = r.XEntete(c, std::max(r.xEntete, apresNatal), apresNatal,
                            {{h, c.TextWidth(retour[0])}, {2 * h, c.TextWidth(retour[1])}});
    c.TextOut(x, h, retour[0]);
    c.TextOut(x, 2 * h, retour[1]);
}

void TFormRL::BitBtnImprimerClick()
{
    // A cancelled dialog prints nothing; otherwise the page is made from the same wheel as the
    // screen.
    if (!Printer().ExecuterDialogue(this)) return;
    ImprimerPageRL(Roue);
}

void TFormRL::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
