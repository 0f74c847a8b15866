#include "app/PanneauxTheme.h"

#include "app/AffSmpl.h"
#include "platform/Maintenant.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ouvertures.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include "core/Angles.h"
#include "platform/Bureau.h"
#include "platform/VersQ.h"

namespace {
const char* const MsgNatalRectifiePanneauxTheme =
    "Vous devez demander cette fonction  à partir d'un thème natal ou rectifié";
const char* const MsgNatalPanneauxTheme = "Vous devez demander cette fonction  à partir d'un thème natal";
const char* const MsgAucuneRevolution =
    "Aucune révolution marsienne n'a été trouvée pour cette année";

// A button's action; what fails in it is reported as the application reports a failed action.
template <typename F>
void Proteger(F&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
    }
}


QDate AujourdhuiPanneauxTheme() { return DateDuJourLocal(); }

QLineEdit* ChampDatePanneauxTheme(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setInputMask("99/99/0000;_");
    e->setMaxLength(10);
    e->setStyleSheet("color: red");
    e->setText(AujourdhuiPanneauxTheme().toString("dd/MM/yyyy"));
    return e;
}

}  // namespace

// ---- Computations --------------------------------------------------------------------------------

std::vector<double> ChercherRevolutionsMars(int32_t annee, double longitudeNatale)
{
    const TEtatThemeGarde garde;
    // Mars day by day through the one scan of the event lists: a day cut at a station, so that the
    // crossing of a retrograde loop and the crossing back are both seen, each refined on the library.
    const double j0 = DateVersJd(1, 1, annee, 0);
    const std::vector<std::vector<TPassageCible>> passages =
        PassagesDesCourses(j0, 1, 731, {CourseCorps(5)}, {longitudeNatale});
    std::vector<double> instants;
    for (const TPassageCible& p : passages[0]) instants.push_back(p.instant);
    // A longitude touched at a station is reached and left within a row's minute: one return.
    GarderUneLigneParEvenement(instants, [](double) { return 0; }, [](double t) { return t; });
    if (instants.size() > 3) instants.resize(3);
    return instants;
}

void CalculerDirectionsProgressees(int32_t jour, int32_t mois, int32_t annee)
{
    const double j0 = JourJulien;
    const double jt = JdMemeHeureTU(jour, mois, annee, j0);
    const double age = (jt - j0) / 365.242198;
    const int64_t n = Trunc(age);

    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const double longitudeHeures = SexaVersDecimal(TexteVersReel(FicheCourante.Long)) / 15;
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);

    // One day after birth for each year of age, in local clock time.
    const double jp = j0 + age + FuseauHoraire / 24;
    FicheCourante.Nom = Copy(TitreTheme + " - Dir. Progr.", 1, 36);
    FicheCourante.Date = EcrireDateInstant(jp, TDateInstant::Points, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jp, THeureInstant::HMS);
    FicheCourante.Comment =
        Copy("Directions progressées pour l'âge de " + FormatFloat("00.000", age) + " ans", 1, 80);

    // The sidereal times of the birth's clock time on the days of the two whole ages around.
    const double sn = RamcApparent(j0 + n, longitudeHeures * 15);
    const double sn1 = RamcApparent(j0 + n + 1, longitudeHeures * 15);
    // From one day to the next the sidereal time gains about 1°: across 360° the difference
    // comes back near -359° and must be unwrapped before it is interpolated.
    double ecart = sn1 - sn;
    if (ecart < -180) ecart += 360;
    if (ecart > 180) ecart -= 360;
    const double armc = Normaliser360(sn + Frac(age) * ecart);

    TitreTheme = Copy(TitreTheme + " - Dir. Progr.", 1, 36);
    TypeTheme = "Dir Progr";
    CalculerThemeCourant(SeparationGlyphes(8));

    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    CalculerObliquite(jp);
    CalculerMaisonsArmc('P', 1, armc, LatitudeLieu, ObliquiteDegres);
    for (int i = 1; i <= 12; ++i) Cuspides[i] = CuspidesRadix[i];
    Positions[11][1] = Cuspides[1];
    Positions[12][1] = Cuspides[10];
    Positions[15][1] = NormaliserAngle(Positions[11][1] + Positions[2][1] - Positions[1][1]);
}

// ---- The panels ------------------------------------------------------------------------------

namespace {

// What makes a panel of the frame go: Esc, Return on its "Ok", its chart gone.
class TPanneauCadre : public QObject {
public:
    TPanneauCadre(QWidget* panneau, QAbstractButton* ok, std::function<void()> fermer)
        : QObject(panneau), panneau_(panneau), ok_(ok), fermer_(std::move(fermer))
    {
        panneau->installEventFilter(this);
        // Esc reaches the chart window or the frame that has the focus first: the panel, above
        // them, hears it before they do.
        qApp->installEventFilter(this);
        if (auto* principale = qobject_cast<QMainWindow*>(panneau->parentWidget()))
            if (auto* zone = qobject_cast<QMdiArea*>(principale->centralWidget()))
                connect(zone, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
                    if (panneau_->isVisible() && active != pour_) Fermer();
                });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == panneau_ && e->type() == QEvent::Hide) {
            RendreFocus();
            return false;
        }
        if (objet == panneau_ && e->type() == QEvent::Show) {
            pour_ = ZoneActive();
            // The focus comes once the panel is laid out: in its first field, unless the command
            // gave it a field of its own choice.
            QMetaObject::invokeMethod(this, [this] {
                if (!panneau_->isVisible() || panneau_->isAncestorOf(QApplication::focusWidget())) return;
                for (QWidget* w = panneau_->nextInFocusChain(); w && w != panneau_; w = w->nextInFocusChain())
                    if (panneau_->isAncestorOf(w) && w->isVisibleTo(panneau_) && w->isEnabled() &&
                        (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::OtherFocusReason);
                        return;
                    }
            }, Qt::QueuedConnection);
            return false;
        }
        if (e->type() != QEvent::KeyPress || !objet->isWidgetType() || !panneau_->isVisible()) return false;
        auto* cible = static_cast<QWidget*>(objet);
        const auto* touche = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
        if (modificateurs != Qt::NoModifier) return false;
        if (touche->key() == Qt::Key_Escape && cible->window() == panneau_->window()) {
            Fermer();
            return true;
        }
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        if (!entree || !panneau_->isAncestorOf(cible) || !ok_ || !ok_->isEnabled()) return false;
        // A grid's Return is its own; a button that has the focus is the one pressed.
        for (QWidget* w = cible; w && w != panneau_; w = w->parentWidget())
            if (qobject_cast<TKStringGrid*>(w)) return false;
        if (auto* bouton = qobject_cast<QAbstractButton*>(cible))
            bouton->click();
        else
            ok_->click();
        return true;
    }

private:
    QMdiSubWindow* ZoneActive() const
    {
        auto* principale = qobject_cast<QMainWindow*>(panneau_->parentWidget());
        auto* zone = principale ? qobject_cast<QMdiArea*>(principale->centralWidget()) : nullptr;
        return zone ? zone->activeSubWindow() : nullptr;
    }

    void Fermer()
    {
        if (fermer_)
            fermer_();
        else
            panneau_->hide();
    }

    // However the panel goes ("Annuler", Esc, its "Ok", its chart gone), the focus it held goes to
    // the chart window active as it hides (the one its command was started from, while that one is
    // open) before the frame passes it on along its focus chain: to whatever widget follows the
    // panel there, most often another chart window, which would then become the active one and
    // the one the next command runs on.
    void RendreFocus()
    {
        QWidget* tenu = panneau_->window()->focusWidget();
        if (!tenu || !panneau_->isAncestorOf(tenu)) return;
        QMdiSubWindow* active = ZoneActive();
        if (active && active->widget())
            active->widget()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* cadre = panneau_->parentWidget())
            cadre->setFocus(Qt::OtherFocusReason);
    }

    QWidget* panneau_;
    QPointer<QAbstractButton> ok_;
    std::function<void()> fermer_;
    QPointer<QMdiSubWindow> pour_;
};

}  // namespace

void PreparerPanneauCadre(QWidget* panneau, QAbstractButton* ok, std::function<void()> fermer)
{
    new TPanneauCadre(panneau, ok, std::move(fermer));
}

std::vector<QWidget*> PanneauxDuCadre(const QWidget* cadre)
{
    std::vector<QWidget*> panneaux;
    for (QWidget* w : cadre->findChildren<QWidget*>())
        for (QObject* enfant : w->children())
            if (dynamic_cast<TPanneauCadre*>(enfant)) {
                panneaux.push_back(w);
                break;
            }
    return panneaux;
}

namespace {

// A panel opens inside the frame's client area, below the menu bar and clear of it, whatever size
// the frame had when the panel was built: where it hides the least of the active chart window
// (never its header or its wheel while any place avoids them), else in the middle.
void MontrerPanneau(QWidget* panneau)
{
    QWidget* cadre = panneau->parentWidget();
    QRect zone = cadre->rect();
    QMdiArea* mdi = nullptr;
    if (auto* principale = qobject_cast<QMainWindow*>(cadre); principale && principale->centralWidget()) {
        zone = principale->centralWidget()->geometry();
        mdi = qobject_cast<QMdiArea*>(principale->centralWidget());
    }
    std::vector<TZoneCouverte> zones;
    if (mdi)
        for (QMdiSubWindow* s : mdi->subWindowList(QMdiArea::StackingOrder)) {
            auto* theme = s->findChild<TFormAffSmpl*>();
            if (!theme || !s->isVisible() || s->isMinimized()) continue;
            // The active window last in the stacking order: it is the one the panel works on.
            zones.clear();
            const QRect vue = theme->ZoneVisible();
            const QPoint origine = theme->mapTo(cadre, QPoint(0, 0));
            for (TZoneCouverte z : theme->ZonesAGarder()) {
                z.rect = (z.rect & vue).translated(origine);
                if (!z.rect.isEmpty()) zones.push_back(z);
            }
        }
    if (!zones.empty()) {
        PlacerPanneauMoinsCouvrant(panneau, zones, zone);
    } else {
        QRect r(QPoint(0, 0), panneau->size());
        r.moveCenter(zone.center());
        r.moveTopLeft(QPoint(std::max(r.left(), zone.left()), std::max(r.top(), zone.top())));
        panneau->move(r.topLeft());
    }
    panneau->show();
    panneau->raise();
}

}  // namespace

TPanneauxTheme::TPanneauxTheme(THoteCommandes& hote) : QObject(hote.Cadre()), hote_(hote)
{
    setObjectName("PanneauxTheme");
    QWidget* cadre = hote.Cadre();

    PanelRevMars = new QFrame(cadre);
    PanelRevMars->setObjectName("PanelRevMars");
    PanelRevMars->setFrameShape(QFrame::Panel);
    PanelRevMars->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(PanelRevMars);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel("Année :", PanelRevMars));
        SpinEditAnnee = new QSpinBox(PanelRevMars);
        SpinEditAnnee->setRange(0, 2100);
        h->addWidget(SpinEditAnnee);
        BitBtn1 = new QPushButton("OK", PanelRevMars);
        BitBtn1->setToolTip("Calculer");
        h->addWidget(BitBtn1);
        v->addLayout(h);
        GridRevMars = new TKStringGrid(PanelRevMars);
        GridRevMars->setToolTip("Double-cliquer dans une ligne pour afficher le thème");
        GridRevMars->SetAutoSort(false);
        const char* titres[3] = {"Date", "Heure", ""};
        const int largeurs[3] = {80, 80, 0};
        for (int i = 0; i < 3; ++i) {
            TKGridColumn* c = GridRevMars->Columns().Add();
            c->SetCaption(titres[i]);
            c->SetWidth(largeurs[i]);
            c->SetAlignment(taCenter);
        }
        GridRevMars->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) {
            LigneRevMars = row;
        };
        GridRevMars->OnDblClick = [this](TKStringGrid*) { Proteger([this] { GridRevMarsDblClick(); }); };
        v->addWidget(GridRevMars);
        Button2 = new QPushButton("Annuler", PanelRevMars);
        v->addWidget(Button2);
        connect(BitBtn1, &QPushButton::clicked, this, [this] { Proteger([this] { BitBtn1Click(); }); });
        connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
        PanelRevMars->resize(220, 220);
        PanelRevMars->hide();
        PreparerPanneauCadre(PanelRevMars, BitBtn1, [this] { Button2Click(); });
    }

    PanelDirSec = new QFrame(cadre);
    PanelDirSec->setObjectName("PanelDirSec");
    PanelDirSec->setFrameShape(QFrame::Panel);
    PanelDirSec->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(PanelDirSec);
        v->addWidget(new QLabel("Directions secondaires", PanelDirSec));
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel("Date :", PanelDirSec));
        MaskEdit1 = ChampDatePanneauxTheme(PanelDirSec);
        h->addWidget(MaskEdit1);
        v->addLayout(h);
        auto* b = new QHBoxLayout;
        Button3 = new QPushButton("Ok", PanelDirSec);
        Button4 = new QPushButton("Annuler", PanelDirSec);
        b->addWidget(Button3);
        b->addWidget(Button4);
        v->addLayout(b);
        connect(Button3, &QPushButton::clicked, this, [this] { Proteger([this] { Button3Click(); }); });
        connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
        PanelDirSec->adjustSize();
        PanelDirSec->hide();
        PreparerPanneauCadre(PanelDirSec, Button3, [this] { Button4Click(); });
    }

    PanelRetourInMundo = new QFrame(cadre);
    PanelRetourInMundo->setObjectName("PanelRetourInMundo");
    PanelRetourInMundo->setFrameShape(QFrame::Panel);
    PanelRetourInMundo->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(PanelRetourInMundo);
        v->addWidget(new QLabel("Retour solaire in Mundo", PanelRetourInMundo));
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel("Date :", PanelRetourInMundo));
        MaskEditDate = ChampDatePanneauxTheme(PanelRetourInMundo);
        h->addWidget(MaskEditDate);
        v->addLayout(h);
        auto* b = new QHBoxLayout;
        BtnRetourInMundo = new QPushButton("Ok", PanelRetourInMundo);
        ButtonAnnuler = new QPushButton("Annuler", PanelRetourInMundo);
        b->addWidget(BtnRetourInMundo);
        b->addWidget(ButtonAnnuler);
        v->addLayout(b);
        connect(BtnRetourInMundo, &QPushButton::clicked, this, [this] { Proteger([this] { BtnRetourInMundoClick(); }); });
        connect(ButtonAnnuler, &QPushButton::clicked, this, [this] { ButtonAnnulerClick(); });
        PanelRetourInMundo->adjustSize();
        PanelRetourInMundo->hide();
        PreparerPanneauCadre(PanelRetourInMundo, BtnRetourInMundo, [this] { ButtonAnnulerClick(); });
    }
}

void TPanneauxTheme::CacherPanneaux()
{
    for (QWidget* p : {static_cast<QWidget*>(PanelRevMars), static_cast<QWidget*>(PanelDirSec),
                       static_cast<QWidget*>(PanelRetourInMundo)})
        p->hide();
}

TPanneauxTheme& TPanneauxTheme::De(THoteCommandes& hote)
{
    QWidget* cadre = hote.Cadre();
    if (auto* p = cadre->findChild<TPanneauxTheme*>("PanneauxTheme", Qt::FindDirectChildrenOnly))
        return *p;
    return *new TPanneauxTheme(hote);
}

void TPanneauxTheme::Rvolutionmarsienne1Click()
{
    hote_.RelireDonnees();
    ColonneCalcul = 1;
    CalculerAstre(5, JourJulien);
    LongitudeMarsNatale = Positions[5][1];
    themeRevMars_ = TThemeCommande::Prendre();
    MontrerPanneau(PanelRevMars);
    SpinEditAnnee->setValue(AujourdhuiPanneauxTheme().year());
    GridRevMars->ClearAll();
}

void TPanneauxTheme::BitBtn1Click()
{
    if (!ControlerAnneeNonNulle(SpinEditAnnee->value())) return;
    GridRevMars->ClearAll();
    GridRevMars->SetRowCount(3);
    const std::vector<double> instants =
        ChercherRevolutionsMars(SpinEditAnnee->value(), LongitudeMarsNatale);
    for (size_t n = 0; n < instants.size(); ++n) {
        const double jx = instants[n];
        const int r = static_cast<int>(n);
        GridRevMars->SetCells(0, r, VersQ(EcrireDateInstant(jx, TDateInstant::Points, THeureInstant::HMS)));
        GridRevMars->SetCells(1, r, VersQ(EcrireHeureInstant(jx, THeureInstant::HMS)));
        GridRevMars->SetCells(2, r, VersQ(FormatFloat("0.00000", jx)));
        NoterInstantLigne(*GridRevMars, r, jx);
    }
    if (instants.empty()) AfficherMessage(TypeMessage::Information, MsgAucuneRevolution);
}

void TPanneauxTheme::GridRevMarsDblClick()
{
    const int r = LigneRevMars;
    if (r < 0 || r >= GridRevMars->RowCount()) return;
    const std::string date = GridRevMars->Cells(0, r).toStdString();
    const std::optional<double> jd = InstantLigne(*GridRevMars, r);
    if (date.empty() || !jd) return;
    // The return's chart is built on the record the panel was opened from, whichever chart window
    // the panel's hiding makes the active one.
    themeRevMars_.Executer([&] {
        JourJulien = *jd;
        FicheCourante.Heure = EcrireHeureInstant(JourJulien, THeureInstant::HMS);
        FicheCourante.Nom = Copy(TitreTheme + " : Rév. Mars", 1, 36);
        FicheCourante.Date = EcrireDateInstant(JourJulien, TDateInstant::Barres, THeureInstant::HMS);
        PanelRevMars->hide();
        FicheCourante.Comment = Copy(TitreTheme + " : révolution marsienne du " +
                                         EcrireDateInstant(JourJulien, TDateInstant::Points, THeureInstant::HMS),
                                     1, 80);
        FicheCourante.Fuseau = "0";
        CalculerThemeCourant(SeparationGlyphes(7));
        hote_.CreerFenetreTheme();
    });
}

void TPanneauxTheme::Button2Click() { PanelRevMars->hide(); }

void TPanneauxTheme::Directionssecondaires1Click()
{
    // The chart is the one the command is given on: read back now, not when "Ok" is pressed.
    hote_.RelireDonnees();
    themeDirSec_ = TThemeCommande::Prendre();
    MontrerPanneau(PanelDirSec);
    MaskEdit1->setFocus();
    MaskEdit1->setCursorPosition(0);
}

void TPanneauxTheme::Button3Click()
{
    themeDirSec_.Executer([&] {
        if (TypeTheme != "Natal") {
            AfficherMessage(TypeMessage::Information, MsgNatalRectifiePanneauxTheme);
            return;
        }
        int32_t jour, mois, annee;
        if (!ControlerDateSaisie("Date", MaskEdit1->text().toStdString(), jour, mois, annee)) return;
        // The window computes its chart again this way under new settings: from the natal record and
        // birth, the houses on the progressed ARMC, never as a plain chart of the progressed moment.
        const auto diriger = [natale = FicheCourante, titre = TitreTheme, naissance = JourJulien, jour, mois,
                              annee] {
            FicheCourante = natale;
            TitreTheme = titre;
            JourJulien = naissance;
            CalculerDirectionsProgressees(jour, mois, annee);
        };
        diriger();
        PanelDirSec->hide();
        hote_.CreerFenetreThemeAvec(TOuvertureTheme{{}, diriger});
    });
}

void TPanneauxTheme::Button4Click() { PanelDirSec->hide(); }

void TPanneauxTheme::RetoursolaireinMundo1Click()
{
    hote_.RelireDonnees();
    if (!ThemeDomifie()) return;
    if (!hote_.TesterNbreFenetres()) return;
    if (TypeTheme != "Natal") {
        AfficherMessage(TypeMessage::Information, MsgNatalPanneauxTheme);
        return;
    }
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    themeInMundo_ = TThemeCommande::Prendre();
    MaskEditDate->setText(AujourdhuiPanneauxTheme().toString("dd/MM/yyyy"));
    MontrerPanneau(PanelRetourInMundo);
}

void TPanneauxTheme::BtnRetourInMundoClick()
{
    int32_t jour, mois, annee;
    if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), jour, mois, annee)) return;
    themeInMundo_.Executer([&] {
        CalculerRetourSolaireInMundo(MaskEditDate->text().toStdString());
        CalculerThemeCourant(SeparationGlyphes(7));
        PanelRetourInMundo->hide();
        hote_.CreerFenetreTheme();
    });
}

void TPanneauxTheme::ButtonAnnulerClick() { PanelRetourInMundo->hide(); }

namespace {

template <void (TPanneauxTheme::*Methode)()>
TGestionnaire Panneau()
{
    return {[](THoteCommandes& hote) { (TPanneauxTheme::De(hote).*Methode)(); },
            [](THoteCommandes& hote) { return hote.FenetreThemeDisponible(); },
            {"TFormAffSmpl"}};
}

const bool enregistresPanneauxTheme = [] {
    EnregistrerGestionnaire("Rvolutionmarsienne1Click",
                            Panneau<&TPanneauxTheme::Rvolutionmarsienne1Click>());
    EnregistrerGestionnaire("Directionssecondaires1Click",
                            Panneau<&TPanneauxTheme::Directionssecondaires1Click>());
    EnregistrerGestionnaire("RetoursolaireinMundo1Click",
                            Panneau<&TPanneauxTheme::RetoursolaireinMundo1Click>());
    return true;
}();

}  // namespace
