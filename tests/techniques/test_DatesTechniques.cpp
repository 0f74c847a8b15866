// Every date typed in a technique window goes through the program's one date check: a day that
// does not exist, a text that is not a date and a day outside the ephemeris each give one warning
// naming the field, and the window computes nothing (its moment stays as it was). The step
// buttons stop at the ephemeris' ends with the same warning.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QButtonGroup>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Image.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "techniques/ciel/RetoursPhaseLune.h"
#include "techniques/directions/CombinKundig.h"
#include "techniques/directions/DirMann.h"
#include "techniques/directions/Dirrythm.h"
#include "techniques/directions/MvtDomitude.h"
#include "techniques/directions/TPDyn3.h"
#include "techniques/assessment/Interpre.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/harmoniques/Harmonic.h"
#include "techniques/periods/Life_Clock.h"
#include "techniques/periods/TCT.h"
#include "techniques/periods/ThProfEzra.h"
#include "techniques/periods/ThProfecte.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/transits/Ephem_Rect.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/ephemerides/EphemGraph2.h"
#include "techniques/lunaisons/MooPhase.h"
#include "techniques/periods/Decannales.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/progressions/TPDyn2.h"
#include "techniques/returns/SolLune.h"
#include "techniques/transits/Neroman2.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/TRLentes.h"
#include "techniques/transits/Transdec.h"
#include "techniques/transits/Translst.h"
#include "techniques/transits/TrHelio.h"
#include "techniques/transits/TripleRoue.h"
#include "techniques/transits/Trmobile.h"
#include "directions/FixtureDirections.h"
#include "app/PrincipaleEssai.h"
#include "support/ThemeEssai.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/FenetrePretee.h"
#include "support/CommandeDialogue.h"

namespace {

// Shared tail of the out-of-range warning. The date fields expect it after the field's name and
// the typed text, the step buttons after "Date : " or "Age : " alone. The comparisons are on whole
// strings, so it must match the program's text to the letter.
const std::string Hors = "date hors des éphémérides (du 01/01/-5400 au 31/12/5399)";

// One technique window: how its date is typed and computed, and the moment it keeps.
struct TFenetreDatee {
    // Name under which the window is registered. The lambdas of the same entry cast the widget
    // without a check, so this name and the class they use must agree.
    const char* classe;
    const char* champ;  // the field's name in the warning
    // Must be the separator of the window's own mask: it goes into the typed date and also into
    // the expected warning, which repeats that text.
    char separateur;
    std::function<void(QWidget*, const QString&)> calculer;
    // Any number that stays equal while nothing is computed and moves with the result: a Julian
    // day or an age where the window keeps one, otherwise a row count or a hash of what it shows.
    std::function<double(QWidget*)> moment;
    bool modale = false;  // its command runs it modally: it is worked inside its own loop
};

// An unchecked downcast: it is valid only when the widget really is a T, which the class name
// beside each use has to guarantee.
template <typename T>
T* En(QWidget* w)
{
    return static_cast<T*>(w);
}

// The date typed into the window's field, then its computing button clicked (or the gesture given).
template <typename T, typename Action>
std::function<void(QWidget*, const QString&)> Saisir(QLineEdit* T::*champ, Action action)
{
    // The member pointers are captured by value and resolved against the widget at each call, so
    // one entry of the static table serves whichever instance is open at the time.
    return [champ, action](QWidget* w, const QString& d) {
        TFormEnterData::DefinirTexteMasque(En<T>(w)->*champ, d);
        // The action is either a pointer to a button member, which is clicked, or something
        // callable on the window, which is invoked. The choice is made at compile time because a
        // callable could not be used as a member pointer, nor a button member invoked as a
        // gesture.
        if constexpr (std::is_member_object_pointer_v<Action>)
            CliquerBoutonVisible(En<T>(w)->*action);
        else
            std::invoke(action, En<T>(w));
    };
}

// Reads the member at each call rather than when the entry is built, so the same function gives
// the value before and after a refused date.
template <typename T>
std::function<double(QWidget*)> Membre(double T::*moment)
{
    return [moment](QWidget* w) { return En<T>(w)->*moment; };
}

// The age panel of the progressed and directed bi-wheels in "Date" mode.
template <typename T>
void PanneauDate(QWidget* w, const QString& d)
{
    // button(2) looks up the id 2 in the button group, not the third button in order. The mode is
    // set on each call, so the gesture does not depend on the state the previous date left behind.
    T* f = En<T>(w);
    f->RadioGroupProgressions->button(2)->setChecked(true);
    TFormEnterData::DefinirTexteMasque(f->MaskEdit1, d);
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
}

// The year step of tag 1 to 6 (+1, -1, +5, -5, +10, -10) of the progressed and directed
// bi-wheels, clicked.
template <typename T>
void PasAnneesBiRoue(QWidget* w, int tag)
{
    // The array is in tag order, so odd tags go forward and even tags go back. BtnPlus1H and
    // BtnMoins1H stand at tags 3 and 4 and are the 5-year steps here, in spite of their names. A
    // tag outside 1 to 6 would index past the array: tag 6 gives pas[5], SpeedButton6, which is
    // -10 years.
    T* f = En<T>(w);
    QPushButton* const pas[6] = {f->SpeedButton1, f->SpeedButton2, f->BtnPlus1H, f->BtnMoins1H, f->SpeedButton5, f->SpeedButton6};
    CliquerBoutonVisible(pas[tag - 1]);
}

// The table that drives the refusal test, and against which the sweep at the end compares the
// registered windows. A new window with a typed date needs an entry here: its registered name,
// field name, separator, gesture and a value to watch.
const std::vector<TFenetreDatee>& Fenetres()
{
    // Built once, on the first call, and then shared by reference. The entries hold no widget, so
    // they outlive the windows they are used on.
    static const std::vector<TFenetreDatee> fenetres = {
        {"TFormTRMobile", "Date", '.', Saisir(&TFormTRMobile::MaskEditDate, &TFormTRMobile::ButtonCalcul),
         Membre(&TFormTRMobile::JourTransit)},
        {"TFormNeroman2", "Date", '.', Saisir(&TFormNeroman2::MaskEditDate, &TFormNeroman2::BitBtn2),
         Membre(&TFormNeroman2::JourTransit)},
        {"TFormTripleRoue", "Date", '.', Saisir(&TFormTripleRoue::MaskEditDate, &TFormTripleRoue::Actualiser_),
         Membre(&TFormTripleRoue::JourTransit)},
        {"TFormTrHelio", "Date", '.', Saisir(&TFormTrHelio::MaskEditDate, &TFormTrHelio::BtnTransits),
         Membre(&TFormTrHelio::JourTransitHelio)},
        {"TFormRoute", "Date de départ des calculs", '.',
         Saisir(&TFormRoute::MaskEditDate, &TFormRoute::ButtonCalculer),
         [](QWidget* w) { return double(En<TFormRoute>(w)->GridEvents->RowCount()); }},
        {"TFormDirMann", "Date de départ des calculs", '/',
         Saisir(&TFormDirMann::MaskEditDate, &TFormDirMann::ButtonCalculer),
         [](QWidget* w) { return double(En<TFormDirMann>(w)->Directions.size()); }},
        {"TFormSoliLune", "Date", '/', Saisir(&TFormSoliLune::MaskEditDate, &TFormSoliLune::BtnCalculer),
         [](QWidget* w) {
             // The value watched here is the drawn picture itself, hashed over its raw bytes: a
             // refused date must leave every pixel as the good date drew it.
             const QImage& disque = qobject_cast<TFormSoliLune*>(w)->Image1->Picture();
             return double(qHashBits(disque.constBits(), static_cast<size_t>(disque.sizeInBytes())));
         }},
        {"TFormNLPeriod", "Date de début", '/',          Saisir(&TFormNLPeriod::MaskEditDate,
                [](TFormNLPeriod* f) {
                    // The mode is chosen again before each click, so the good date and the bad
                    // ones go through the same calculation.
                    f->RadioTransits->setChecked(true);
                    QTest::mouseClick(f->Button2, Qt::LeftButton);
                }),
         Membre(&TFormNLPeriod::JourDebutNL)},
        {"TFormPrTert", "Date", '.',
         [](QWidget* w, const QString& d) {
             TFormEnterData::DefinirTexteMasque(En<TFormPrTert>(w)->MaskEditDate, d);
             QTest::mouseClick(En<TFormPrTert>(w)->BtnProgress, Qt::LeftButton);
         },
         Membre(&TFormPrTert::T), true},
        {"TFormTPDyn2", "Date", '/', PanneauDate<TFormTPDyn2>, [](QWidget* w) { return En<TFormTPDyn2>(w)->Age; }},
        {"TFormTPDyn3", "Date", '/', PanneauDate<TFormTPDyn3>, [](QWidget* w) { return En<TFormTPDyn3>(w)->Age; }},
        {"TFormDirRythm", "Date", '.', Saisir(&TFormDirRythm::MaskEditDate, &TFormDirRythm::ButtonCalcul),
         Membre(&TFormDirRythm::Jd)},
        {"TFormMvtDomitude", "Date", '.',
         Saisir(&TFormMvtDomitude::MaskEditDate, &TFormMvtDomitude::ButtonCalcul),
         [](QWidget* w) { return double(qHash(En<TFormMvtDomitude>(w)->Edit1->text())); }},
        {"TFormCombinKundig", "Date", '.',
         Saisir(&TFormCombinKundig::MaskEditDate, &TFormCombinKundig::ButtonCalculer),
         [](QWidget* w) { return double(En<TFormCombinKundig>(w)->NewGrid->RowCount()); }},
        {"TFormHarmonic", "Date", '.',
         [](QWidget* w, const QString& d) {
             // The age panel's button comes first, then the date, then a fixed hour. The hour is
             // the same valid text on each call, so the date is the only input that can cause a
             // warning.
             auto* f = En<TFormHarmonic>(w);
             CliquerBoutonVisible(f->BitBtnAge);
             TFormEnterData::DefinirTexteMasque(f->MaskEditDate, d);
             f->MaskEditHeure->setText(QStringLiteral("12h00"));
             QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
         },
         Membre(&TFormHarmonic::JourJulienAge)},
        {"TFormInterpret", "Date", '.', Saisir(&TFormInterpret::MaskEditDate, &TFormInterpret::Button2),
         [](QWidget* w) { return double(qHash(En<TFormInterpret>(w)->Edition->toPlainText())); }},
        {"TFormLifeClock", "Date", '.', Saisir(&TFormLifeClock::MaskEditDate, &TFormLifeClock::Button1),
         Membre(&TFormLifeClock::JourJulienChoisi)},
        {"TFormTCT", "Date", '/',
         [](QWidget* w, const QString& d) {
             // The source is switched to the group's id 1 and the time zone filled with a constant
             // before computing, which leaves the date as the only input that varies between
             // calls.
             auto* f = En<TFormTCT>(w);
             f->RadioGroupSource->button(1)->setChecked(true);
             TFormEnterData::DefinirTexteMasque(f->MaskEditDate, d);
             f->EditFuseau->setText(QStringLiteral("1"));
             QTest::mouseClick(f->Button2, Qt::LeftButton);
         },
         [](QWidget* w) { return double(qHash(En<TFormTCT>(w)->NewGrid->Cells(0, 0) + En<TFormTCT>(w)->windowTitle())); }},
        {"TFormThProf_Ezra", "Date", '.', Saisir(&TFormThProf_Ezra::MaskEditDate, &TFormThProf_Ezra::ButtonCalcul),
         Membre(&TFormThProf_Ezra::JdCible)},
        {"TFormThProfecte", "Date", '.', Saisir(&TFormThProfecte::MaskEditDate, &TFormThProfecte::ButtonCalcul),
         Membre(&TFormThProfecte::JdCible)},
        {"TFormCosmo", "Depuis", '/',
         [](QWidget* w, const QString& d) {
             auto* f = En<TFormCosmo>(w);
             // The returns' panel is opened by its button; its "Ok" closes it once it has computed.
             if (!f->PanelRSRL->isVisible()) QTest::mouseClick(f->BtnClr1, Qt::LeftButton);
             TFormEnterData::DefinirTexteMasque(f->MaskEditDateStart, d);
             CliquerBoutonVisible(f->Button1);
         },
         [](QWidget* w) { return double(qHash(En<TFormCosmo>(w)->windowTitle())); }},
        {"TFormEphemRect", "Date", '.',
         Saisir(&TFormEphemRect::MaskEditDate,
                [](TFormEphemRect* f) {
                    // Ticks the first entry of the list, so that at least one is selected when the
                    // calculation starts. Ticking it again on later calls changes nothing.
                    f->CheckListTransit->item(0)->setCheckState(Qt::Checked);
                    QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
                }),
         Membre(&TFormEphemRect::JourDepart)},
        {"TFormEphemerides", "Date", '/',
         [](QWidget* w, const QString& d) {
             auto* f = En<TFormEphemerides>(w);
             // click() is used rather than setChecked() because it emits clicked, so a handler
             // connected to that signal runs as it would for a user.
             f->GroupeEvenements->button(TFormEphemerides::MaisonsLunaires)->click();
             TFormEnterData::DefinirTexteMasque(f->MaskEditDate, d);
             QTest::mouseClick(f->Button1, Qt::LeftButton);
         },
         [](QWidget* w) { return double(qHash(En<TFormEphemerides>(w)->GridMaisons->Cells(1, 1))); }},
    };
    return fenetres;
}

// The window of `classe` opened through the registry on the chart the tables hold, `corps` run on it,
// then the window closed. A window that runs modally (`modale`) is worked inside its own loop and
// closed as the user closes it; any other is lent its chart for the handlers `corps` calls.
void TravaillerFenetreDatee(const std::string& classe, bool modale, const std::function<void(QWidget*)>& corps)
{
    // For a modal window the creation call does not return until the window is closed, so the work
    // has to be handed over beforehand and run from inside that call.
    if (modale) {
        // Records that the dialog really appeared. Without it a window that failed to open would
        // run none of the checks in corps and the test would still pass.
        bool vue = false;
        RepondreDialoguePendant<QDialog>([&] { CreerFenetreEnregistree(classe, nullptr); },
                                         [&](QDialog* d) {
                                             vue = true;
                                             corps(d);
                                         },
                                         false);
        EXPECT_TRUE(vue) << classe;
        return;
    }
    QWidget* w = CreerFenetrePretee(classe, nullptr);
    // An ASSERT in a helper returns from the helper only: the failure is recorded and the caller's
    // loop goes on to the next window.
    ASSERT_NE(w, nullptr) << classe;
    corps(w);
    w->close();
    delete w;
    // Objects released with deleteLater wait for an event loop that the test does not run here.
    // Delivering those events now destroys them before the next window opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DatesTechniques : public FixtureDirections {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before the chart is opened, since each window in these
        // tests is opened over that chart.
        FixtureDirections::SetUp();
        OuvrirTheme(8.5);
    }
    // Returns the recorded warnings and empties the record, so each expectation sees only what was
    // shown since the previous call. Calling it twice in a row gives an empty list the second
    // time, hence its single use per step.
    static std::vector<std::string> Textes()
    {
        std::vector<std::string> t;
        for (const MessageAffiche& m : MessagesEnregistres()) t.push_back(m.texte);
        EffacerMessagesEnregistres();
        return t;
    }
};

// "jj?mm?aaaa" with the window's separator.
QString Date(const char* jour, const char* mois, const char* annee, char separateur)
{
    // The parts stay text, so leading zeros and impossible values reach the field as written:
    // "29", "02", "2001" with '/' gives "29/02/2001".
    return QString(jour) + QChar(separateur) + mois + QChar(separateur) + annee;
}

TEST_F(DatesTechniques, EveryDateFieldRefusesImpossibleAndOutOfRangeDates)
{
    struct Cas {
        const char *jour, *mois, *annee;
        // Chooses the expected ending: true for a real calendar day outside the ephemeris, false
        // for a day that does not exist.
        bool horsEphemeride;
    };
    // 2001 is not a leap year and April has 30 days. 99/99/9999 is both impossible and too late,
    // and must be reported as incorrect, so validity is judged before range. 01/01/5400 is the day
    // right after the last one accepted, which pins the upper limit to the day.
    const Cas mauvaises[] = {
        {"29", "02", "2001", false}, {"31", "04", "2000", false}, {"99", "99", "9999", false},
        {"00", "01", "2001", false}, {"01", "01", "9999", true},  {"01", "01", "5400", true},
    };
    for (const TFenetreDatee& f : Fenetres()) {
        SCOPED_TRACE(f.classe);
        TravaillerFenetreDatee(f.classe, f.modale, [&](QWidget* w) {
        // A good date first: the window computes, without a word.
        EffacerMessagesEnregistres();
        f.calculer(w, Date("21", "03", "2001", f.separateur));
        EXPECT_EQ(Textes(), std::vector<std::string>{});
        // The reference comes from the good date, so the later checks compare with a computed
        // state rather than with the window's initial one.
        const double avant = f.moment(w);
        for (const Cas& c : mauvaises) {
            const QString d = Date(c.jour, c.mois, c.annee, f.separateur);
            SCOPED_TRACE(d.toStdString());
            // The bad dates follow one another in the same window without a good one in between,
            // so a change left by any of them also shows in the cases after it.
            f.calculer(w, d);
            // With the '.' separator the first case gives "Date : 29.02.2001 : date incorrecte".
            const std::string attendu = std::string(f.champ) + " : " + d.toStdString() + " : " +
                                        (c.horsEphemeride ? Hors : "date incorrecte");
            // Comparing the whole list demands exactly one warning: a missing one fails, and so
            // does a second one.
            EXPECT_EQ(Textes(), std::vector<std::string>{attendu});
            // Exact equality is intended, even on doubles: the value must be left untouched, not
            // recomputed to something close.
            EXPECT_EQ(f.moment(w), avant);
        }
        });
    }
}

// Step buttons at the ephemeris' last day: the step is refused with the same warning and the
// moment stays.
TEST_F(DatesTechniques, StepButtonsStopAtTheEphemerisEnds)
{
    // The steps type no date, so this warning has the field's name and the limits but no date text
    // between them.
    const std::string hors = "Date : " + Hors;
    auto* mobile = CreerFenetrePretee<TFormTRMobile>();
    ASSERT_NE(mobile, nullptr);
    mobile->MaskEditDate->setText("31.12.5399");
    mobile->MaskEditHeure->setText("00h00");
    mobile->ButtonCalcul->click();
    // Drops whatever the first calculation recorded, so that the next check concerns the step
    // alone.
    EffacerMessagesEnregistres();
    const double avant = mobile->JourTransit;
    CliquerBoutonVisible(mobile->BtnPlus365);  // + 1 year
    EXPECT_EQ(Textes(), std::vector<std::string>{hors});
    EXPECT_EQ(mobile->JourTransit, avant);
    // A step back from the last day is accepted without a warning, which shows that the refused
    // step did not leave the window stuck.
    CliquerBoutonVisible(mobile->BtnMoins1);  // - 1 day
    EXPECT_EQ(Textes(), std::vector<std::string>{});
    EXPECT_LT(mobile->JourTransit, avant);
    delete mobile;

    auto* evolutifs = CreerFenetrePretee<TFormNeroman2>();
    ASSERT_NE(evolutifs, nullptr);
    evolutifs->MaskEditDate->setText("31.12.5399");
    QTest::mouseClick(evolutifs->BitBtn2, Qt::LeftButton);
    EffacerMessagesEnregistres();
    const double depart = evolutifs->JourTransit;
    CliquerBoutonVisible(evolutifs->Pas[1]);  // + 1 day
    EXPECT_EQ(Textes(), std::vector<std::string>{hors});
    EXPECT_EQ(evolutifs->JourTransit, depart);
    delete evolutifs;

    auto* rythmes = CreerFenetrePretee<TFormDirRythm>();
    ASSERT_NE(rythmes, nullptr);
    // The start need not be the very last day: 5395 plus 10 years is 5405, beyond 5399, so the
    // larger step is refused from inside the range.
    TFormEnterData::DefinirTexteMasque(rythmes->MaskEditDate, "01.01.5395");
    QTest::mouseClick(rythmes->ButtonCalcul, Qt::LeftButton);
    EffacerMessagesEnregistres();
    const double jd = rythmes->Jd;
    rythmes->SpeedButton5->click();  // + 10 years
    EXPECT_EQ(Textes(), std::vector<std::string>{hors});
    EXPECT_EQ(rythmes->Jd, jd);
    delete rythmes;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The year steps of the progressed and directed bi-wheels move the age without a bound of their
// own: at either end of the ephemeris the step is refused with the warning and the age stays.
TEST_F(DatesTechniques, AgeStepsOfTheBiWheelsStopAtTheEphemerisEnds)
{
    struct Cas {
        const char* classe;
        std::function<void(QWidget*, const QString&)> date;
        std::function<void(QWidget*, int)> pas;  // the year step of tag 1 to 6: +1, -1, +5, -5, +10, -10
    };
    const std::vector<Cas> cas = {
        {"TFormTPDyn2", PanneauDate<TFormTPDyn2>,
         PasAnneesBiRoue<TFormTPDyn2>},
        {"TFormTPDyn3", PanneauDate<TFormTPDyn3>,
         PasAnneesBiRoue<TFormTPDyn3>},
    };
    // These steps change the age and not a typed date, so the warning names "Age" instead of
    // "Date".
    const std::string hors = "Age : " + Hors;
    // TMomentProgresse is a separate base of both windows, so reaching it from a QWidget takes a
    // dynamic_cast across the hierarchy.
    auto age = [](QWidget* w) { return dynamic_cast<TMomentProgresse*>(w)->Age; };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        QWidget* w = CreerFenetrePretee(c.classe, nullptr);
        ASSERT_NE(w, nullptr);
        c.date(w, "31/12/5399");
        // Also empties the record before the steps. It is an ASSERT because the checks below mean
        // nothing unless the last day was accepted.
        ASSERT_EQ(Textes(), std::vector<std::string>{});
        const double fin = age(w);
        // For a birth in 2000, the end of 5399 lies a little over 5399 - 2000 = 3399 years later.
        // This confirms that the age really stands at the upper end.
        ASSERT_GT(fin, 3399);
        // The forward steps +1, +5 and +10. Each one is refused and leaves the age alone, so all
        // three start from the same last day.
        for (int tag : {1, 3, 5}) {
            c.pas(w, tag);
            EXPECT_EQ(Textes(), std::vector<std::string>{hors}) << tag;
            EXPECT_EQ(age(w), fin) << tag;
        }
        c.pas(w, 6);
        EXPECT_EQ(Textes(), std::vector<std::string>{});
        // The step is 10 years, and the bound of 9 leaves room for a small difference in the
        // resulting age.
        EXPECT_LT(age(w), fin - 9);

        // Near the first day: 7399 years before a birth in 2000 is still inside, 7409 is not.
        dynamic_cast<TMomentProgresse*>(w)->MomentPourAge(-7399);
        // From -7399, ten years back gives -7409, that is 2000 - 7409 = -5409, before the first
        // year -5400. The starting point, 2000 - 7399 = -5399, is still inside.
        c.pas(w, 6);
        EXPECT_EQ(Textes(), std::vector<std::string>{hors});
        EXPECT_EQ(age(w), -7399);
        // The opposite step leads back into the range and must pass without a warning, so the
        // lower end does not block the window either.
        c.pas(w, 5);
        EXPECT_EQ(Textes(), std::vector<std::string>{});
        EXPECT_GT(age(w), -7399);
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

namespace {

// There is no year 0: the calendar would take it as AD 1 while the caption said "0". Every year
// field refuses it with the Moon-phase window's warning, and the window computes nothing.
TEST_F(DatesTechniques, EveryYearFieldRefusesYearZeroAsTheMoonPhaseWindowDoes)
{
    struct Cas {
        // Label for the failure trace, distinct from the class because TFormTransitList is tried
        // twice.
        const char* nom;
        const char* classe;
        std::function<void(QWidget*)> calculer;  // year 0 typed, then the computing action
        bool modale = false;
    };
    const std::vector<Cas> cas = {
        {"TFormTransitList (début)", "TFormTransitList",
         [](QWidget* w) {
             // Only the first year is 0 here; the last year is a valid 1, so the warning can only
             // come from the start of the range.
             En<TFormTransitList>(w)->SpinEditAnneeDebut->setValue(0);
             En<TFormTransitList>(w)->SpinEditAnneeFin->setValue(1);
             CliquerBoutonVisible(En<TFormTransitList>(w)->ButtonCalcul);
         }},
        {"TFormTransitList (fin)", "TFormTransitList",
         [](QWidget* w) {
             // Both years are 0, and a single warning is still expected, not one for each field.
             En<TFormTransitList>(w)->SpinEditAnneeDebut->setValue(0);
             En<TFormTransitList>(w)->SpinEditAnneeFin->setValue(0);
             CliquerBoutonVisible(En<TFormTransitList>(w)->ButtonCalcul);
         }},
        {"TFormAspectsAuChoix", "TFormAspectsAuChoix",
         [](QWidget* w) {
             En<TFormAspectsAuChoix>(w)->SpinEditDebut->setValue(0);
             En<TFormAspectsAuChoix>(w)->SpinEditFin->setValue(1);
             CliquerBoutonVisible(En<TFormAspectsAuChoix>(w)->ButtonCalcul);
         }},
        {"TFormEphemGraph2", "TFormEphemGraph2",
         [](QWidget* w) {
             En<TFormEphemGraph2>(w)->SpinEditAnnee->setValue(0);
             CliquerBoutonVisible(En<TFormEphemGraph2>(w)->BtnCalculer);
         }},
        {"TFormDecan", "TFormDecan",
         [](QWidget* w) {
             En<TFormDecan>(w)->SpinEditYear->setValue(0);
             CliquerBoutonVisible(En<TFormDecan>(w)->BitBtn1);
         }},
        {"TFormTRLentes", "TFormTRLentes",
         [](QWidget* w) {
             En<TFormTRLentes>(w)->SpinEditAnnee->setValue(0);
             CliquerBoutonVisible(En<TFormTRLentes>(w)->ButtonCalculer);
         }},
        {"TFormTransDecl", "TFormTransDecl",
         [](QWidget* w) {
             En<TFormTransDecl>(w)->SpinEdit->setValue(0);
             CliquerBoutonVisible(En<TFormTransDecl>(w)->ButtonCalculer);
         }},
        {"TFormRetoursPhaseLune", "TFormRetoursPhaseLune",
         [](QWidget* w) {
             En<TFormRetoursPhaseLune>(w)->SpinEditAnneePhase->setValue(0);
             QTest::mouseClick(En<TFormRetoursPhaseLune>(w)->BtnCalculPhaseLuneMensuelles, Qt::LeftButton);
         },
         true},
        {"TFormMoonPhases", "TFormMoonPhases",
         [](QWidget* w) {
             // The year is given as text in this window, where the others take a number through
             // setValue.
             En<TFormMoonPhases>(w)->SpinEditAnnee->setText("0");
             CliquerBoutonVisible(En<TFormMoonPhases>(w)->ButtonCalculer);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TravaillerFenetreDatee(c.classe, c.modale, [&](QWidget* w) {
            // The title serves as the sign that nothing was computed: it is read before the
            // gesture and must be the same afterwards.
            const QString titre = w->windowTitle();
            EffacerMessagesEnregistres();
            c.calculer(w);
            // The trailing space is part of the expected text, and the comparison is exact.
            EXPECT_EQ(Textes(), std::vector<std::string>{"Pas d'année zéro ! "});
            EXPECT_EQ(w->windowTitle(), titre);
        });
    }
}

}  // namespace

namespace {

// The list above is the program's: a registered window that, opened over a chart, shows a date
// field one types in ("99/99/0000" or "99.99.0000", not read-only) is in it, or is left out here
// with the reason.
const std::map<std::string, std::string> FenetresDateesHorsListe = {
};

// The suite has its own name because GoogleTest does not allow TEST and TEST_F to share one. It
// does without the fixture and prepares its own main window and chart.
TEST(DatesTechniquesListe, EveryRegisteredWindowWithADateFieldIsInTheList)
{
    // Filled by the preparation and handed back to TerminerPrincipaleEssai at the end, so it must
    // be kept until then.
    std::string avant;
    const std::filesystem::path dossier = PreparerPrincipaleEssai("dates-liste", avant);
    std::unique_ptr<TMainForm> f;
    QTimer modales;
    std::set<QWidget*> depart;
    PreparerBalayageFenetres(f, modales, depart);
    PreparerCalculTheme(FicheTestParis2000());
    ASSERT_NE(OuvrirThemeEssai(*f, FicheTestParis2000()), nullptr);
    // Adds the top-level widgets present once the chart is open, so that the clean-up between
    // windows, which is given this set, counts them as already there and not as added by the
    // sweep.
    for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);

    std::set<std::string> listees;
    for (const TFenetreDatee& d : Fenetres()) listees.insert(d.classe);
    // Accepts either separator, and the optional ';' with the blank character that a Qt mask may
    // end with: "99/99/0000;_" matches, an hour mask such as "99h99" does not.
    const QRegularExpression masqueDate(QStringLiteral("^99[./]99[./]0000(;.*)?$"));
    // Counts the windows found with a date field. Without a minimum checked at the end, a sweep
    // that found none would pass.
    int datees = 0;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl" || FichierFenetre(classe).find("tests/") != std::string::npos) continue;
        // Clean-up stands at the top of the loop so that it also happens after an iteration left
        // early by continue. The call after the loop deals with the last window.
        FermerFenetresAjoutees(depart);
        EffacerMessagesEnregistres();
        QWidget* w = CreerFenetreEnregistree(classe, f.get());
        if (!w) continue;
        bool datee = false;
        // The search starts from the top-level window and covers all its descendants, so a field
        // in a nested panel counts too. One editable field with a date mask is enough.
        for (const QLineEdit* e : w->window()->findChildren<QLineEdit*>())
            datee = datee || (!e->isReadOnly() && masqueDate.match(e->inputMask()).hasMatch());
        if (!datee) continue;
        ++datees;
        // Being in either container is enough. The message carries the class name, as the loop
        // sets no trace of its own.
        EXPECT_TRUE(listees.count(classe) || FenetresDateesHorsListe.count(classe))
            << classe << " shows a date field but is neither in Fenetres() nor left out in "
                         "FenetresDateesHorsListe with its reason";
    }
    FermerFenetresAjoutees(depart);
    // The sweep is ended before the test's main environment, in the reverse order of their
    // preparation.
    TerminerBalayageFenetres(f, modales, depart);
    TerminerPrincipaleEssai(dossier, avant);
    // Most listed windows show their field as they open (some only in a mode chosen later).
    EXPECT_GT(datees, 15);
}

}  // namespace
