// How a window's code is reached, and the chart it finds there: each window lends its own chart
// to the shared tables for the time of each of its actions however the action starts (an event,
// a signal, a queued call, a delayed call, an event loop run inside another action), the chart
// windows and the main window act on the program's chart, another thread touches nothing, a slot
// that throws leaves no loan open, and a window never goes while one of its actions runs.
//
// The windows here are stand-ins registered as the program's are: a window's chart is told by its
// Julian day, set as it opens and advanced by one day by each click of its "Calculer" button.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/ActionProtegee.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Application.h"
#include "platform/Avancement.h"
#include "tests/app/PrincipaleEssai.h"
#include "VespraChemins.h"
#include "tests/support/SourcesProgramme.h"
#include "tests/support/MessagesEssai.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <new>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double JourProgrammeAutour = 2446000.5;
constexpr double JourFenetreAutour = 2460000.5;

// A registered window whose chart is its Julian day: "Calculer" notes the day it finds, advances
// it by one (what its action computes), then runs `pendant` inside the same action; "Chercher"
// runs a long search that Esc stops; "Attendre" lets events in for a while, as the program's
// long actions do.
class FenetreJourAutour : public QWidget {
public:
    FenetreJourAutour() : QWidget(nullptr, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        calculer = new QPushButton(QStringLiteral("Calculer"), this);
        calculer->setGeometry(0, 0, 90, 30);
        QObject::connect(calculer, &QPushButton::clicked, this, [this] {
            vus.push_back(JourJulien);
            JourJulien += 1;
            // A setting of its chart changed too (positions seen from the place): the program's
            // comes back with its chart.
            Topocentrique = !Topocentrique;
            if (pendant) pendant();
        });
        chercher = new QPushButton(QStringLiteral("Chercher"), this);
        chercher->setGeometry(0, 40, 90, 30);
        QObject::connect(chercher, &QPushButton::clicked, this, [this] {
            JourJulien += 100;
            TRechercheLongue recherche(*this);
            QElapsedTimer duree;
            duree.start();
            while (duree.elapsed() < 3000 && recherche.Avancer(duree.elapsed() / 3000.0)) {
            }
            arretee = recherche.Interrompue();
            dureeAction = duree.elapsed();
            // Still there, whatever was asked meanwhile: the action goes on with its window.
            resteVisible = isVisible();
            fini = true;
        });
        attendre = new QPushButton(QStringLiteral("Attendre"), this);
        attendre->setGeometry(0, 80, 90, 30);
        QObject::connect(attendre, &QPushButton::clicked, this, [this] {
            JourJulien += 100;
            QElapsedTimer duree;
            duree.start();
            while (duree.elapsed() < 300) QCoreApplication::processEvents();
            resteVisible = isVisible();
            fini = true;
        });
        resize(200, 130);
    }
    QPushButton* calculer;
    QPushButton* chercher;
    QPushButton* attendre;
    std::vector<double> vus;
    std::function<void()> pendant;
    // Run as the window receives a key, a paint, a resize or a close.
    std::function<void(QEvent::Type)> surEvenement;
    bool arretee = false, resteVisible = false, fini = false;
    qint64 dureeAction = 0;

protected:
    bool event(QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (surEvenement && (t == QEvent::KeyPress || t == QEvent::Paint || t == QEvent::Resize || t == QEvent::Close))
            surEvenement(t);
        return QWidget::event(e);
    }
};

// Registered for the time of a test only: the registry's sweeps open every registered window.
void EnregistrerFenetresAutour()
{
    EnregistrerFenetre("EssaiJourAutour", [](QWidget*) -> QWidget* {
        JourJulien = JourFenetreAutour;
        return new FenetreJourAutour;
    });
    // Opened on the program's chart, computing nothing as it opens.
    EnregistrerFenetre("EssaiMemeJourAutour", [](QWidget*) -> QWidget* { return new FenetreJourAutour; });
}

class AutourDesActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnregistrerFenetresAutour();
        avantEtat = TEtatTheme::Lire();
        RetenirProgrammeAutour();
        // A box an earlier test left waiting is neither this test's nor a reason to hold back one
        // of the same failure here.
        MontrerBoitesEnAttente();
        EffacerMessagesEnregistres();
    }
    // The program's chart at JourProgrammeAutour, kept as the one the windows' actions must leave.
    void RetenirProgrammeAutour()
    {
        JourJulien = JourProgrammeAutour;
        programme = TEtatTheme::Lire();
        choixProgramme = TChoixTheme::Lire();
    }
    // `travail` with a main window started on a program folder of its own, the program's chart kept
    // again; the folder and the program's own given back after.
    void AvecPrincipaleAutour(const char* prefixe, const std::function<void(TMainForm&)>& travail)
    {
        std::string avant;
        const fs::path dossier = PreparerPrincipaleEssai(prefixe, avant);
        {
            TMainForm principale;
            RetenirProgrammeAutour();
            travail(principale);
        }
        TerminerPrincipaleEssai(dossier, avant);
    }
    void TearDown() override
    {
        for (QPointer<QWidget>& w : ouvertes)
            if (w) delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EssaiPorteEphemeride = nullptr;
        MontrerBoitesEnAttente();
        EffacerMessagesEnregistres();
        avantEtat.Remettre();
        RetirerFenetre("EssaiJourAutour");
        RetirerFenetre("EssaiMemeJourAutour");
    }
    FenetreJourAutour* Ouvrir(const std::string& classe = "EssaiJourAutour")
    {
        auto* w = static_cast<FenetreJourAutour*>(CreerFenetreEnregistree(classe, nullptr));
        ouvertes.emplace_back(w);
        w->show();
        return w;
    }
    static double JourGarde(const QWidget* w) { return ThemeFenetre(w)->jourJulien; }
    // The program's chart back in the tables; else, for the failure's message, the tables in which
    // they hold another.
    ::testing::AssertionResult ProgrammeEnPlace() const
    {
        if (programme.EnPlace() && choixProgramme.EnPlace()) return ::testing::AssertionSuccess();
        std::string noms;
        for (const std::string& n : programme.Ecarts(TEtatTheme::Lire())) noms += " " + n;
        for (const std::string& n : choixProgramme.Ecarts(TChoixTheme::Lire())) noms += " " + n;
        return ::testing::AssertionFailure() << "the tables do not hold the program's chart and settings back:" << noms;
    }
    // What the event loop delivers first once an event has returned: among it, the box of a
    // failure the event let through. No timer ticks meanwhile.
    static void MontrerBoitesEnAttente() { QCoreApplication::sendPostedEvents(); }

    TEtatTheme avantEtat, programme;
    TChoixTheme choixProgramme;
    std::vector<QPointer<QWidget>> ouvertes;
};

// A window keeps what each of its actions computed: the next click, a separate action, finds it;
// between two actions the tables hold the program's chart. Whether the window opened on a chart
// of its own or on the program's, which the tables hold already.
TEST_F(AutourDesActions, EachActionFindsWhatTheLastOneComputedAndTheTablesGetTheProgramsBack)
{
    for (const char* classe : {"EssaiJourAutour", "EssaiMemeJourAutour"}) {
        SCOPED_TRACE(classe);
        const double depart = std::string(classe) == "EssaiJourAutour" ? JourFenetreAutour : JourProgrammeAutour;
        FenetreJourAutour* w = Ouvrir(classe);
        EXPECT_TRUE(ProgrammeEnPlace());
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(w->calculer, Qt::LeftButton);
            EXPECT_TRUE(ProgrammeEnPlace()) << "after click " << i;
        }
        EXPECT_EQ(w->vus, (std::vector<double>{depart, depart + 1, depart + 2}));
        EXPECT_EQ(JourGarde(w), depart + 3);
        EXPECT_EQ(PretsOuverts(), 0u);
        // A key, a paint, a resize and a close find it too.
        std::map<QEvent::Type, std::vector<double>> trouves;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->surEvenement = [&](QEvent::Type t) { trouves[t].push_back(JourJulien); };
        QTest::keyClick(w, Qt::Key_F2);
        w->repaint();
        w->resize(w->width() + 10, w->height());
        w->close();
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::Paint, QEvent::Resize, QEvent::Close}) {
            ASSERT_FALSE(trouves[t].empty()) << "event " << t << " never reached the window";
            for (const double jour : trouves[t]) EXPECT_EQ(jour, depart + 3) << "event " << t;
        }
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(PretsOuverts(), 0u);
    }
}

// Inside a window's action, the chart windows' and the main window's actions (an event, a signal)
// act on the program's chart; what they change is the program's; the window's action then goes
// on with its own chart as it left it.
TEST_F(AutourDesActions, TheMainWindowsActionMetInsideAWindowsActionWorksOnTheProgramsChart)
{
    AvecPrincipaleAutour("autour-programme", [&](TMainForm& principale) {
        auto* sonde = new QObject(&principale);
        for (const char* classe : {"EssaiJourAutour", "EssaiMemeJourAutour"}) {
            SCOPED_TRACE(classe);
            FenetreJourAutour* w = Ouvrir(classe);
            const double depart = JourGarde(w);
            std::vector<double> dansProgramme, apres;
            QObject::connect(sonde, &QObject::objectNameChanged, w, [&] {
                dansProgramme.push_back(JourJulien);
                JourJulien = JourProgrammeAutour + 7;
            });
            w->pendant = [&] {
                sonde->setObjectName(QStringLiteral("signal"));
                apres.push_back(JourJulien);
            };
            QTest::mouseClick(w->calculer, Qt::LeftButton);
            EXPECT_EQ(dansProgramme, std::vector<double>{JourProgrammeAutour});
            EXPECT_EQ(apres, std::vector<double>{depart + 1});
            EXPECT_EQ(JourGarde(w), depart + 1);
            // The chart windows' action changed the program's chart: it stays the program's.
            EXPECT_EQ(JourJulien, JourProgrammeAutour + 7);
            JourJulien = JourProgrammeAutour;
            sonde->disconnect();
            sonde->setObjectName(QString());
            EXPECT_EQ(PretsOuverts(), 0u);
        }
    });
}

// A window belongs to the main window and is not yet known to the registry while it is built:
// an event it receives then (a window manager resizes it as it shows itself, and it redraws) finds
// the chart it is computing, not the program's chart of the main window it belongs to.
class FenetreEnConstructionAutour : public QWidget {
public:
    explicit FenetreEnConstructionAutour(QWidget* proprietaire) : QWidget(proprietaire, Qt::Window)
    {
        QEvent redessin(QEvent::User);
        QCoreApplication::sendEvent(this, &redessin);
    }
    double vu = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) vu = JourJulien;
        return QWidget::event(e);
    }
};

TEST_F(AutourDesActions, AnEventAWindowReceivesWhileItIsBuiltFindsTheChartItComputes)
{
    AvecPrincipaleAutour("autour-creation", [&](TMainForm& principale) {
        EnregistrerFenetre("EssaiCreationAutour", [](QWidget* proprietaire) -> QWidget* {
            JourJulien = JourFenetreAutour;
            return new FenetreEnConstructionAutour(proprietaire);
        });
        auto* w = static_cast<FenetreEnConstructionAutour*>(CreerFenetreEnregistree("EssaiCreationAutour", &principale));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->vu, JourFenetreAutour);
        EXPECT_EQ(JourGarde(w), JourFenetreAutour);
        EXPECT_TRUE(ProgrammeEnPlace());
        delete w;
        RetirerFenetre("EssaiCreationAutour");
    });
}

// A slot that throws inside a signal emitted by another window's object, inside a window's
// action: whether the window's action catches it and goes on, or lets it through to the event
// loop (one French box, the program goes on), the loans unwind to the right chart, none is left
// open, and a chart is kept only by an action that ended.
TEST_F(AutourDesActions, ASlotThatThrowsInsideANestedSignalLeavesNoLoanOpen)
{
    FenetreJourAutour* w1 = Ouvrir();
    FenetreJourAutour* w2 = Ouvrir("EssaiMemeJourAutour");
    auto* relais = new QObject(w2);
    std::vector<double> dansW2;
    QObject::connect(relais, &QObject::objectNameChanged, w2, [&] {
        dansW2.push_back(JourJulien);
        JourJulien = 1;
        throw std::runtime_error("Essai : le calcul du relais a échoué.");
    });
    struct Cas {
        bool attrape;
    };
    for (const Cas c : {Cas{true}, Cas{false}}) {
        SCOPED_TRACE(c.attrape ? "caught inside the action" : "let through to the event loop");
        EffacerMessagesEnregistres();
        const double depart = JourGarde(w1);
        double apresRelais = 0;
        w1->pendant = [&] {
            if (c.attrape) {
                try {
                    relais->setObjectName(relais->objectName() + QLatin1Char('x'));
                } catch (const std::exception&) {
                }
                apresRelais = JourJulien;
            } else {
                relais->setObjectName(relais->objectName() + QLatin1Char('x'));
            }
        };
        QTest::mouseClick(w1->calculer, Qt::LeftButton);
        EXPECT_EQ(PretsOuverts(), 0u);
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(JourGarde(w2), JourProgrammeAutour);
        // The box of a failure let through comes once the click has returned.
        MontrerBoitesEnAttente();
        if (c.attrape) {
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
            EXPECT_EQ(JourGarde(w1), depart + 1);
        } else {
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{"Essai : le calcul du relais a échoué."});
            // The action did not end: the window keeps the chart it had.
            EXPECT_EQ(JourGarde(w1), depart);
        }
        // The program goes on: the next click works on the window's chart.
        w1->pendant = nullptr;
        w1->vus.clear();
        QTest::mouseClick(w1->calculer, Qt::LeftButton);
        EXPECT_EQ(w1->vus, std::vector<double>{JourGarde(w1) - 1});
        EXPECT_TRUE(ProgrammeEnPlace());
    }
    EXPECT_EQ(dansW2, (std::vector<double>{JourProgrammeAutour, JourProgrammeAutour}));
}

// A window's own queued call met in the event loop another window's action runs inside the first
// window's action: it finds the first window's chart as its action left it so far (not the chart
// the window kept before that action began, nor the other window's), and what it changes is that
// action's; the other window keeps its own.
TEST_F(AutourDesActions, AWindowReachedAgainInsideItsOwnActionThroughAnothersFindsItsChartSoFar)
{
    FenetreJourAutour* w = Ouvrir();
    FenetreJourAutour* v = Ouvrir();
    for (int i = 0; i < 5; ++i) QTest::mouseClick(v->calculer, Qt::LeftButton);
    ASSERT_EQ(JourGarde(v), JourFenetreAutour + 5);
    std::vector<double> dansW, dansV;
    v->pendant = [&] {
        QCoreApplication::processEvents();
        dansV.push_back(JourJulien - JourFenetreAutour);
    };
    w->pendant = [&] {
        QMetaObject::invokeMethod(w, [&] {
            dansW.push_back(JourJulien - JourFenetreAutour);
            JourJulien += 10;
        }, Qt::QueuedConnection);
        QTest::mouseClick(v->calculer, Qt::LeftButton);
        dansW.push_back(JourJulien - JourFenetreAutour);
    };
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    EXPECT_EQ(dansW, (std::vector<double>{1, 11})) << "days after the window's first";
    EXPECT_EQ(dansV, std::vector<double>{6}) << "days after the window's first";
    EXPECT_EQ(JourGarde(w) - JourFenetreAutour, 11);
    EXPECT_EQ(JourGarde(v) - JourFenetreAutour, 6);
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(PretsOuverts(), 0u);
}

// A paint or a resize that fails inside one of the window's actions (the action repaints or resizes
// its window), on the loan that action holds: one box, and the action goes on with its chart as
// it had it before the failing event, which the window keeps.
TEST_F(AutourDesActions, APaintOrResizeThatFailsInsideAnActionLeavesTheChartAsTheActionHadIt)
{
    for (const QEvent::Type genre : {QEvent::Paint, QEvent::Resize}) {
        SCOPED_TRACE(genre == QEvent::Paint ? "paint" : "resize");
        FenetreJourAutour* w = Ouvrir();
        const double depart = JourGarde(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        std::vector<double> apres;
        w->surEvenement = [&](QEvent::Type t) {
            if (t != genre) return;
            JourJulien += 50;
            throw std::runtime_error("Le dessin a échoué.");
        };
        w->pendant = [&] {
            if (genre == QEvent::Paint)
                w->repaint();
            else
                w->resize(w->width() + 10, w->height());
            apres.push_back(JourJulien - depart);
        };
        QTest::mouseClick(w->calculer, Qt::LeftButton);
        w->surEvenement = nullptr;
        MontrerBoitesEnAttente();
        EXPECT_EQ(apres, std::vector<double>{1}) << "days after the window's own";
        EXPECT_EQ(JourGarde(w) - depart, 1);
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{"Le dessin a échoué."});
        EXPECT_EQ(PretsOuverts(), 0u);
        EffacerMessagesEnregistres();
    }
}

// No exception ends the program: an allocation that fails in a window's action gives one French
// box, the tables and the library's flags as the action found them, the window its chart.
TEST_F(AutourDesActions, AFailureLetThroughGivesOneFrenchBoxAndTheChartAsFound)
{
    FenetreJourAutour* w = Ouvrir();
    const int32_t drapeaux = DrapeauxSwe;
    w->pendant = [] {
        DrapeauxSwe |= 2;
        throw std::bad_alloc();
    };
    // Two clicks that fail alike before the event loop runs again: the box comes once the click has
    // returned, and once.
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    MontrerBoitesEnAttente();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_EQ(DrapeauxSwe, drapeaux);
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(JourGarde(w), JourFenetreAutour);
    EXPECT_EQ(PretsOuverts(), 0u);
    // Its box gone, the same failure again is told again.
    EffacerMessagesEnregistres();
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    MontrerBoitesEnAttente();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});

    // The same text wherever the failure is caught; never a library's English text.
    struct Cas {
        std::exception_ptr echec;
        std::string attendu;
    };
    const Cas cas[] = {
        {std::make_exception_ptr(std::bad_alloc()), MemoireInsuffisante},
        {std::make_exception_ptr(std::runtime_error("Le fichier X est illisible.")), "Le fichier X est illisible."},
        {std::make_exception_ptr(std::out_of_range("vector::_M_range_check: __n (which is 3)")), ""},
        {std::make_exception_ptr(std::filesystem::filesystem_error("filesystem error: cannot open", "/tmp/x",
                                                                   std::make_error_code(std::errc::io_error))),
         ""},
        {std::make_exception_ptr(42), ""},
    };
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        ProtegerAction([&] { std::rethrow_exception(c.echec); });
        ASSERT_EQ(TextesErreurs().size(), 1u);
        const std::string texte = TextesErreurs()[0];
        if (!c.attendu.empty()) { EXPECT_EQ(texte, c.attendu); }
        EXPECT_EQ(texte, TexteEchecAction(c.echec));
        for (const char* anglais : {"vector", "filesystem error", "std::", "cannot"})
            EXPECT_EQ(texte.find(anglais), std::string::npos) << texte;
    }
}

// An action that fails as an allocation fails, once it has written into the tables (the day and a
// setting of its chart): the window keeps what it had before, whichever chart the tables held as
// the action began (a chart of its own, copied in; its chart already there, the program's) and
// however its code was reached (its click; a queued call of its own met in the event loop another
// window's action runs inside its action; an event of its own sent inside its action). One box,
// the tables as they were, and the next click finds the chart and the setting as they were.
TEST_F(AutourDesActions, AFailedActionLeavesTheWindowWhatItHadWhicheverChartTheTablesHeld)
{
    enum class Chemin { Clic, Reprise, Imbrique };
    const struct {
        const char* nom;
        const char* classe;
        Chemin chemin;
        double jours;  // the days the window's chart moved on: those of the action that ended
    } cas[] = {
        {"its click, on a chart of its own", "EssaiJourAutour", Chemin::Clic, 0},
        {"its click, on the program's chart the tables held", "EssaiMemeJourAutour", Chemin::Clic, 0},
        {"its queued call, met inside its action in another's event loop", "EssaiJourAutour", Chemin::Reprise, 1},
        {"its queued call, on the program's chart", "EssaiMemeJourAutour", Chemin::Reprise, 1},
        {"its key, sent inside its action", "EssaiJourAutour", Chemin::Imbrique, 1},
        {"its key, sent inside its action, on the program's chart", "EssaiMemeJourAutour", Chemin::Imbrique, 1},
    };
    const auto echouer = [] {
        JourJulien += 50;
        Topocentrique = !Topocentrique;
        throw std::bad_alloc();
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreJourAutour* w = Ouvrir(c.classe);
        FenetreJourAutour* v = Ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Its first action: a window on the program's chart finds it in the tables as it begins.
        const double depart = JourGarde(w);
        const bool vu = Topocentrique;
        bool topocentrique = false;
        EffacerMessagesEnregistres();
        switch (c.chemin) {
        case Chemin::Clic: w->pendant = echouer; break;
        case Chemin::Reprise:
            v->pendant = [] { QCoreApplication::processEvents(); };
            w->pendant = [&] {
                QMetaObject::invokeMethod(w, echouer, Qt::QueuedConnection);
                QTest::mouseClick(v->calculer, Qt::LeftButton);
            };
            break;
        case Chemin::Imbrique:
            w->surEvenement = [&](QEvent::Type t) {
                if (t == QEvent::KeyPress) echouer();
            };
            w->pendant = [&] { QTest::keyClick(w, Qt::Key_F2); };
            break;
        }
        QTest::mouseClick(w->calculer, Qt::LeftButton);
        w->surEvenement = nullptr;
        v->pendant = nullptr;
        MontrerBoitesEnAttente();
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        EXPECT_EQ(JourGarde(w) - depart, c.jours) << "days after the window's own";
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(PretsOuverts(), 0u);
        // The next click finds the chart and the setting the last action that ended left (the click
        // turns the setting over before it looks).
        w->pendant = [&] { topocentrique = Topocentrique; };
        w->vus.clear();
        QTest::mouseClick(w->calculer, Qt::LeftButton);
        EXPECT_EQ(w->vus, std::vector<double>{depart + c.jours});
        EXPECT_EQ(topocentrique, c.jours > 0 ? vu : !vu) << "the setting the failed action wrote was kept";
        EffacerMessagesEnregistres();
        delete w;
        delete v;
    }
}

// An allocation that fails before the toolkit's work on a paint begins (the chart's copy the loan
// or the application takes first), whether the paint is the window system's, at the top, or one
// an action asks of its window inside its click: that paint alone is dropped; the program goes on,
// and the click that asked for it ends as it would have. The paint at the top says so in one box;
// the click's, which ran whole, is told of as nothing: its window is painted once it has returned,
// with no paint asked.
TEST_F(AutourDesActions, AnAllocationFailingBeforeAPaintsOwnWorkEndsThatPaintOnly)
{
    for (const bool dansUnClic : {false, true}) {
        SCOPED_TRACE(dansUnClic ? "a paint inside a click" : "a paint at the top");
        FenetreJourAutour* w = Ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const double depart = JourGarde(w);
        EffacerMessagesEnregistres();
        const auto peindreSansMemoire = [w] {
            EssaiLectureTheme = [] {
                EssaiLectureTheme = nullptr;
                throw std::bad_alloc();
            };
            w->repaint();
        };
        if (dansUnClic) {
            w->pendant = peindreSansMemoire;
            QTest::mouseClick(w->calculer, Qt::LeftButton);
        } else {
            peindreSansMemoire();
        }
        EXPECT_EQ(EssaiLectureTheme, nullptr) << "no copy of the chart was taken for the paint";
        EssaiLectureTheme = nullptr;
        w->pendant = nullptr;
        std::vector<double> repeints;
        w->surEvenement = [&](QEvent::Type t) {
            if (t == QEvent::Paint) repeints.push_back(JourJulien);
        };
        MontrerBoitesEnAttente();
        QTest::qWait(50);
        w->surEvenement = nullptr;
        if (dansUnClic) {
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{}) << "a click that ran whole told of as abandoned";
            EXPECT_EQ(repeints, std::vector<double>{JourGarde(w)}) << "the paint put off never came";
        } else {
            EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
        }
        EXPECT_EQ(JourGarde(w), depart + (dansUnClic ? 1 : 0));
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(PretsOuverts(), 0u);
        // Painted again as the next paint comes.
        std::vector<double> peints;
        w->surEvenement = [&](QEvent::Type t) {
            if (t == QEvent::Paint) peints.push_back(JourJulien);
        };
        w->repaint();
        w->surEvenement = nullptr;
        EXPECT_EQ(peints, std::vector<double>{JourGarde(w)});
        EffacerMessagesEnregistres();
        delete w;
    }
}

// The chart's copy the application takes before delivering an action fails as an allocation fails:
// nothing of it leaves notify, whose guard holds it too; one French box, the program goes on, and
// the next click is delivered.
TEST_F(AutourDesActions, AFailedCopyOfTheChartBeforeAnActionGivesOneBox)
{
    FenetreJourAutour* w = Ouvrir();
    EssaiLectureTheme = [] {
        EssaiLectureTheme = nullptr;
        throw std::bad_alloc();
    };
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    EXPECT_EQ(EssaiLectureTheme, nullptr) << "no copy of the chart was taken";
    EssaiLectureTheme = nullptr;
    MontrerBoitesEnAttente();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(PretsOuverts(), 0u);
    EffacerMessagesEnregistres();
    w->vus.clear();
    const double jour = JourGarde(w);
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    MontrerBoitesEnAttente();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    EXPECT_EQ(w->vus, std::vector<double>{jour});
}

// The mouse moved over a window with a chart of its own, as the window system delivers it (to the
// window, and inside that event to the widget under the pointer): the chart's tables are copied
// once per move, by the window's loan, which is also what a failure there puts back.
TEST_F(AutourDesActions, AMouseMoveOverAWindowCopiesTheChartOnce)
{
    FenetreJourAutour* w = Ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The pointer enters the window first (an event of its own).
    QTest::mouseMove(w->windowHandle(), QPoint(110, 120));
    static int copies;
    copies = 0;
    EssaiLectureTheme = [] { ++copies; };
    const int deplacements = 5;
    for (int k = 0; k < deplacements; ++k) QTest::mouseMove(w->windowHandle(), QPoint(120 + 10 * k, 120));
    EssaiLectureTheme = nullptr;
    EXPECT_EQ(copies, deplacements);
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(PretsOuverts(), 0u);
}

// A window's timer whose ticks fail, its slot unguarded: the timer stops at the first failure and
// one box says it, shown once the tick has returned; the chart as the tick found it.
TEST_F(AutourDesActions, AWindowsTimerThatKeepsFailingGivesOneBox)
{
    FenetreJourAutour* w = Ouvrir();
    auto* minuterie = new QTimer(w);
    int tics = 0;
    QObject::connect(minuterie, &QTimer::timeout, w, [&tics] {
        ++tics;
        JourJulien += 1;
        throw std::bad_alloc();
    });
    minuterie->start(5);
    QElapsedTimer duree;
    duree.start();
    while (duree.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_EQ(tics, 1);
    EXPECT_FALSE(minuterie->isActive());
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(JourGarde(w), JourFenetreAutour);
    EXPECT_EQ(PretsOuverts(), 0u);
}

// Every way a window's code is reached gets the window's chart: a signal of its own objects, a
// queued call, a queued connection from an object outside it, a child timer, a delayed call at any
// delay through AppelerPlusTard, a modal dialog run inside its action, the event loop of a
// search's progress; another window's queued call met there gets that window's chart.
TEST_F(AutourDesActions, EveryWayAWindowsCodeIsReachedGetsItsChart)
{
    FenetreJourAutour* w = Ouvrir();
    FenetreJourAutour* autre = Ouvrir("EssaiMemeJourAutour");
    std::map<std::string, std::vector<double>> vus;
    auto noter = [&](const std::string& voie) { return [&vus, voie] { vus[voie].push_back(JourJulien); }; };
    auto attendre = [&](const std::string& voie, size_t n = 1) {
        QElapsedTimer t;
        t.start();
        while (vus[voie].size() < n && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    w->calculer->click();  // a signal of its own objects, no event
    EXPECT_EQ(w->vus, std::vector<double>{JourFenetreAutour});
    EXPECT_EQ(JourGarde(w), JourFenetreAutour + 1);
    const double jour = JourGarde(w);

    QMetaObject::invokeMethod(w, noter("invokeMethod queued"), Qt::QueuedConnection);
    attendre("invokeMethod queued");
    QObject dehors;
    QObject::connect(&dehors, &QObject::objectNameChanged, w, noter("queued connection"), Qt::QueuedConnection);
    dehors.setObjectName(QStringLiteral("x"));
    attendre("queued connection");
    auto* minuterie = new QTimer(w);
    minuterie->setSingleShot(true);
    QObject::connect(minuterie, &QTimer::timeout, w, noter("child timer 15 ms"));
    minuterie->start(15);
    attendre("child timer 15 ms");
    AppelerPlusTard(w, 0, noter("AppelerPlusTard 0 ms"));
    AppelerPlusTard(w, 10, noter("AppelerPlusTard 10 ms"));
    AppelerPlusTard(w, 120, noter("AppelerPlusTard 120 ms"));
    attendre("AppelerPlusTard 120 ms");
    QTimer::singleShot(0, w, noter("singleShot 0 ms"));
    attendre("singleShot 0 ms");

    // Inside the window's action: a modal dialog of its own, the progress of its search; another
    // window's queued call met in that event loop.
    w->pendant = [&] {
        const double pendant = JourJulien;
        QDialog boite(w);
        QTimer::singleShot(0, &boite, [&] {
            noter("modal dialog")();
            boite.accept();
        });
        boite.exec();
        QMetaObject::invokeMethod(autre, noter("another window's queued call"), Qt::QueuedConnection);
        QMetaObject::invokeMethod(w, noter("own queued call in its search"), Qt::QueuedConnection);
        {
            TRechercheLongue recherche(*w);
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 200 && recherche.Avancer(t.elapsed() / 200.0)) {
            }
        }
        vus["own action after them"].push_back(JourJulien - pendant);
    };
    QTest::mouseClick(w->calculer, Qt::LeftButton);
    const std::map<std::string, std::vector<double>> attendus = {
        {"invokeMethod queued", {jour}},
        {"queued connection", {jour}},
        {"child timer 15 ms", {jour}},
        {"AppelerPlusTard 0 ms", {jour}},
        {"AppelerPlusTard 10 ms", {jour}},
        {"AppelerPlusTard 120 ms", {jour}},
        {"singleShot 0 ms", {jour}},
        {"modal dialog", {jour + 1}},
        {"another window's queued call", {JourProgrammeAutour}},
        {"own queued call in its search", {jour + 1}},
        {"own action after them", {0}},
    };
    EXPECT_EQ(vus, attendus);
    EXPECT_TRUE(ProgrammeEnPlace());
    EXPECT_EQ(PretsOuverts(), 0u);
}

// Qt's own delayed call on a context object runs outside the window (its timer object is not the
// window's child), hence on the program's chart: the program's sources make every delayed call
// through AppelerPlusTard, a zero delay excepted (Qt posts that one to the context itself).
TEST(AutourDesActionsSources, EveryDelayedCallOfTheProgramGoesThroughAppelerPlusTard)
{
    const fs::path racine = fs::path(VESPRA_TEST_FIXTURES).parent_path().parent_path();
    const std::regex brut(R"(QTimer::singleShot\s*\(\s*([^,\s]+))");
    std::vector<std::string> fautes;
    int lus = 0;
    for (const SourceProgramme& s : SourcesProgramme(racine)) {
        ++lus;
        std::istringstream f(s.texte);
        std::string ligne;
        for (int n = 1; std::getline(f, ligne); ++n)
            for (std::sregex_iterator it(ligne.begin(), ligne.end(), brut), fin; it != fin; ++it)
                if ((*it)[1] != "0") fautes.push_back(s.nom + ":" + std::to_string(n));
    }
    EXPECT_GT(lus, 100);
    EXPECT_EQ(fautes, std::vector<std::string>{});
}

// Another thread emitting signals (a worker's, a queued flood to a window, a file lister's,
// QThread's own) through at least 1,000 window actions: nothing crashes, the tables hold the program's
// chart between actions and the window's inside, and every queued call to the window finds its
// chart.
TEST_F(AutourDesActions, AThreadEmittingSignalsThroughAThousandActionsTouchesNoLoan)
{
    FenetreJourAutour* w = Ouvrir();
    QThread fil;
    auto* ouvrier = new QObject;
    ouvrier->moveToThread(&fil);
    QObject::connect(&fil, &QThread::finished, ouvrier, &QObject::deleteLater);
    std::atomic<bool> arret{false};
    std::atomic<int> enAttente{0}, emis{0};
    int recus = 0, horsTheme = 0;
    auto* recepteur = new QObject(w);
    // The worker's signal stays open a while, so that the window's own signals begin and end
    // meanwhile.
    QObject::connect(ouvrier, &QObject::objectNameChanged, ouvrier, [&] {
        ++emis;
        QThread::usleep(20);
    }, Qt::DirectConnection);
    QObject::connect(ouvrier, &QObject::objectNameChanged, recepteur, [&] {
        --enAttente;
        ++recus;
        if (JourJulien < JourFenetreAutour) ++horsTheme;
    }, Qt::QueuedConnection);
    fil.start();
    QMetaObject::invokeMethod(ouvrier, [&] {
        for (int i = 0; !arret; ++i) {
            if (enAttente > 200) {
                QThread::yieldCurrentThread();
                continue;
            }
            ++enAttente;
            ouvrier->setObjectName(QString::number(i));
        }
    }, Qt::QueuedConnection);
    QFileSystemModel lister(w);
    lister.setRootPath(QString::fromStdString(fs::temp_directory_path().string()));

    int dedansFaux = 0, entreFaux = 0;
    auto* sonde = new QObject(w);
    QObject::connect(sonde, &QObject::objectNameChanged, w, [&] {
        if (JourJulien < JourFenetreAutour) ++dedansFaux;
    });
    w->pendant = [&] {
        if (JourJulien < JourFenetreAutour) ++dedansFaux;
        QCoreApplication::processEvents();
        for (int k = 0; k < 30; ++k) sonde->setObjectName(QString::number(k));
        if (JourJulien < JourFenetreAutour) ++dedansFaux;
    };
    // The worker is running before the first click, and the clicks go on past 1,000 until a
    // hundred of its signals have met them: what is checked is bound by what was seen, not by how
    // fast a loaded machine runs the worker beside the clicks.
    QElapsedTimer attente;
    attente.start();
    while (emis.load() == 0 && attente.elapsed() < 60000) QThread::msleep(1);
    EXPECT_GT(emis.load(), 0) << "the worker never started";
    int clics = 0;
    while (clics < 1000 || ((emis.load() <= 100 || recus <= 100) && clics < 100000)) {
        QTest::mouseClick(w->calculer, Qt::LeftButton);
        ++clics;
        if (!programme.EnPlace()) ++entreFaux;
        QCoreApplication::processEvents();
        if (!programme.EnPlace()) ++entreFaux;
    }
    arret = true;
    fil.quit();
    fil.wait();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dedansFaux, 0);
    EXPECT_EQ(entreFaux, 0);
    EXPECT_EQ(horsTheme, 0);
    EXPECT_GT(emis.load(), 100);
    EXPECT_GT(recus, 100);
    EXPECT_EQ(w->vus.size(), static_cast<size_t>(clics));
    EXPECT_EQ(JourGarde(w), JourFenetreAutour + clics);
    EXPECT_EQ(PretsOuverts(), 0u);
}

// A window never goes while one of its actions runs, however its close is asked for inside it
// (close(), the title bar's ×, Esc, deleteLater): a search it runs stops as Esc stops it, the action
// ends with its window, and the window goes once the action has returned, leaving the tables to
// the program's chart.
TEST_F(AutourDesActions, AWindowClosedDuringItsOwnActionGoesOnceTheActionReturns)
{
    struct Cas {
        const char* facon;
        std::function<void(QWidget*)> fermer;
        bool recherche;
        bool fermee;
    };
    auto croix = [](QWidget* w) {
        QCloseEvent e;
        QApplication::sendEvent(w, &e);
    };
    auto echap = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    const Cas cas[] = {
        {"close() during a search", [](QWidget* w) { w->close(); }, true, true},
        {"the title bar's x during a search", croix, true, true},
        {"deleteLater during a search", [](QWidget* w) { w->deleteLater(); }, true, true},
        // Esc stops the search and leaves the window open.
        {"Esc during a search", echap, true, false},
        {"close() while events come in", [](QWidget* w) { w->close(); }, false, true},
        {"the title bar's x while events come in", croix, false, true},
        {"deleteLater while events come in", [](QWidget* w) { w->deleteLater(); }, false, true},
        {"Esc while events come in", echap, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facon);
        QPointer<FenetreJourAutour> w = Ouvrir();
        QTimer::singleShot(50, [w, &c] {
            if (w && ActionEnCours(w)) c.fermer(w);
        });
        QTest::mouseClick(c.recherche ? w->chercher : w->attendre, Qt::LeftButton);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->resteVisible);
        EXPECT_TRUE(w->fini);
        if (c.recherche) {
            EXPECT_TRUE(w->arretee);
            EXPECT_LT(w->dureeAction, 1500);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.isNull() || !w->isVisible(), c.fermee);
        EXPECT_TRUE(ProgrammeEnPlace());
        EXPECT_EQ(PretsOuverts(), 0u);
        if (w) delete w.data();
    }
}

// Outside the program's application object nothing would lend a window its chart: the registry
// refuses to open one there, loudly.
TEST(AutourDesActionsApplication, AWindowOpenedInAPlainQApplicationFailsVisibly)
{
    QProcess copie;
    copie.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--application-qt-seule")});
    ASSERT_TRUE(copie.waitForFinished(60000));
    const QString erreurs = QString::fromUtf8(copie.readAllStandardError());
    EXPECT_TRUE(copie.exitStatus() == QProcess::CrashExit || copie.exitCode() != 0) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("ne s'ouvre que dans l'application du programme")))
        << erreurs.toStdString();
}

}  // namespace
