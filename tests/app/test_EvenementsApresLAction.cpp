// What waits in the event queue as a user starts an action (a second click of the same control, a
// click elsewhere, Esc) runs once the action has returned, never in its middle: an action that
// turned the event loop on its own would run it on half-done state. Each action is started as the
// user starts it, from a window its menu command opened on a natal chart; the event posted just
// before it is watched where it lands. An action long enough to show its progress (the backup's
// copies) turns the loop through the search's own road, which sets such input aside.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "data/Backup.h"
#include "data/Dataload.h"
#include "data/EnterData.h"
#include "data/FichiersThemes.h"
#include "data/Statistiques.h"
#include "platform/Image.h"
#include "techniques/directions/TPDyn3.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/returns/SolLune.h"
#include "techniques/transits/Translst.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/DisquePleinEssai.h"
#include "tests/support/DossierSauvegardeEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalEvenements = {"Durand,Marie", "DURANDMARIE", "15/06/1984", "14h08m00", "Paris",
                                      "48.52",        "2.20",        "0",          ""};

std::vector<TFicheClient> FichesEvenements()
{
    return {NatalEvenements,
            {"Martin,Paul", "MARTINPAUL", "03/02/1962", "06h30m00", "Lyon", "45.45", "4.50", "1", ""},
            {"Petit,Anne", "PETITANNE", "21/11/1975", "22h05m00", "Lille", "50.38", "3.04", "1", ""}};
}

// Watches the events posted to one object: how many reach it while the test's gesture runs, and
// after. Only the events it posted are counted (the gesture's own click is not).
class TSondeEvenements : public QObject {
public:
    explicit TSondeEvenements(QObject* cible) : cible_(cible) { cible_->installEventFilter(this); }
    ~TSondeEvenements() override
    {
        if (cible_) cible_->removeEventFilter(this);
    }
    // A click of the left button at `p`, pressed and released, waiting in the queue.
    void PosterClic(QPoint p)
    {
        auto* w = qobject_cast<QWidget*>(cible_.data());
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            auto* e = new QMouseEvent(t, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            Poster(e);
        }
    }
    void PosterTouche(Qt::Key k)
    {
        Poster(new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier));
        Poster(new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier));
    }
    bool geste = false;
    int pendant = 0, apres = 0;

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (attendus_.erase(e) == 0) return false;
        ++(geste ? pendant : apres);
        return false;
    }

private:
    void Poster(QEvent* e)
    {
        attendus_.insert(e);
        QCoreApplication::postEvent(cible_, e);
    }
    QPointer<QObject> cible_;
    std::set<const QEvent*> attendus_;
};

// One action: the window it is started from (opened, or worked inside its own loop, by `ouvrir`,
// which hands it to `jouer`), what it is brought to before, the control the event waits for and
// that event, the user's gesture, and the window's state once everything has run.
struct TActionEssai {
    std::string nom;
    std::function<void(QWidget*)> preparer;
    // The object the waiting event goes to, and the event posted to it.
    std::function<QObject*(QWidget*)> cible;
    std::function<void(TSondeEvenements&, QWidget*)> poster;
    std::function<void(QWidget*)> geste;
    std::function<void(QWidget*)> verifier;
    // The action shows its progress: the input waiting then is set aside, never delivered.
    bool miseDeCote = false;
};

// On the regional map shown, 48° N in the middle of its longitudes.
QPoint PointCarteRegionale(QWidget* w)
{
    const TCadreDetail& d = static_cast<TFormCartog*>(w)->CadreDetail;
    return {d.x0 + static_cast<int>((d.LongMaxi - d.LongMini) / 2 * d.PPDLong),
            d.y0 + static_cast<int>((d.LatMaxi - 48) * d.PPDLat)};
}

QPoint CentreCellule(QTableView* g, int ligne, int colonne)
{
    const QModelIndex i = g->model()->index(ligne, colonne);
    g->scrollTo(i);
    return g->visualRect(i).center();
}

class EvenementsApresLAction : public TFenetresEssai {
protected:
    EvenementsApresLAction() : TFenetresEssai("evenements", true, FichesEvenements()) {}
    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        // The entry window is worked by the test inside its own loop.
        repondeur->ClassesEpargnees.push_back("TFormEnterData");
        ASSERT_NE(ActiverThemeEssai(*f, NatalEvenements, true, depart), nullptr);
    }

    // The window of `classe` its menu item opens, as the user opens it.
    QWidget* OuvrirParMenu(const std::string& gestionnaire, const std::string& classe)
    {
        QWidget* w = FenetreDeLaCommandeMenu(f->menuBar(), gestionnaire, classe);
        if (!w) ADD_FAILURE() << gestionnaire << " opened no " << classe << ", or more than one";
        return w;
    }

    // The action played on `w`: the event posted, the gesture, then what waited delivered.
    static void Jouer(const TActionEssai& a, QWidget* w)
    {
        SCOPED_TRACE(a.nom);
        if (a.preparer) a.preparer(w);
        QCoreApplication::sendPostedEvents();
        TSondeEvenements sonde(a.cible(w));
        a.poster(sonde, w);
        sonde.geste = true;
        a.geste(w);
        sonde.geste = false;
        EXPECT_EQ(sonde.pendant, 0) << a.nom << ": an event waiting ran inside the action";
        QCoreApplication::sendPostedEvents();
        if (a.miseDeCote)
            EXPECT_EQ(sonde.apres, 0) << a.nom;
        else
            EXPECT_GT(sonde.apres, 0) << a.nom << ": the event waiting never ran";
        if (a.verifier) a.verifier(w);
    }
};

TEST_F(EvenementsApresLAction, WhatWaitsAsAnActionStartsRunsOnceItHasReturned)
{
    // A plain window's action.
    const auto fenetre = [this](const std::string& gestionnaire, const std::string& classe, const TActionEssai& a) {
        QPointer<QWidget> w = OuvrirParMenu(gestionnaire, classe);
        if (!w) return;
        Jouer(a, w);
        FermerFenetresAjoutees(depart);
    };
    const auto clic = [](auto controle) {
        return [controle](TSondeEvenements& s, QWidget* w) {
            QWidget* c = controle(w);
            s.PosterClic(c->rect().center());
        };
    };

    // The annual ephemerides' list of the year's stations.
    fenetre("Ephemerides_annuelles1Click", "TFormEphemerides",
            {"ephemerides: Calculer",
             [](QWidget* w) {
                 static_cast<TFormEphemerides*>(w)->GroupeEvenements->button(TFormEphemerides::Stations)->click();
             },
             [](QWidget* w) { return static_cast<TFormEphemerides*>(w)->ButtonCalculer; },
             clic([](QWidget* w) { return static_cast<TFormEphemerides*>(w)->ButtonCalculer; }),
             [](QWidget* w) { QTest::mouseClick(static_cast<TFormEphemerides*>(w)->ButtonCalculer, Qt::LeftButton); },
             [](QWidget* w) { EXPECT_GT(static_cast<TFormEphemerides*>(w)->NewGrid->RowCount(), 5); }});

    // The regional map of Europe clicked at 48° N: the chart relocated there.
    fenetre("Cartographie1Click", "TFormCartog",
            {"cartographie: carte régionale",
             [](QWidget* w) {
                 QTest::keyClick(w, Qt::Key_E);
                 BougerSourisSur(static_cast<TFormCartog*>(w)->Image2, PointCarteRegionale(w));
             },
             [](QWidget* w) { return static_cast<TFormCartog*>(w)->Image2; },
             [](TSondeEvenements& s, QWidget* w) { s.PosterClic(PointCarteRegionale(w)); },
             [](QWidget* w) {
                 QTest::mouseClick(static_cast<TFormCartog*>(w)->Image2, Qt::LeftButton, {}, PointCarteRegionale(w));
             },
             [](QWidget* w) { EXPECT_TRUE(static_cast<TFormCartog*>(w)->Image3->isVisible()); }});

    // Saturn's ingresses into the natal houses.
    fenetre("TransitsListeClick", "TFormTransitList",
            {"transits exacts: Saturne",
             {},
             [](QWidget* w) { return static_cast<TFormTransitList*>(w)->BtnIngresSaturne; },
             clic([](QWidget* w) { return static_cast<TFormTransitList*>(w)->BtnIngresSaturne; }),
             [](QWidget* w) { QTest::mouseClick(static_cast<TFormTransitList*>(w)->BtnIngresSaturne, Qt::LeftButton); },
             [](QWidget* w) { EXPECT_GT(static_cast<TFormTransitList*>(w)->Newgrid->RowCount(), 3); }});

    // The exact transits of one year: a second click comes as the search gives its caption back,
    // while the list it found is being filled.
    fenetre("TransitsListeClick", "TFormTransitList",
            {"transits exacts: Calculer",
             [](QWidget* w) {
                 auto* t = static_cast<TFormTransitList*>(w);
                 for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                     if (TexteLuCommande(b->text()) == QStringLiteral("Tout")) QTest::mouseClick(b, Qt::LeftButton);
                 t->SpinEditAnneeFin->setValue(t->SpinEditAnneeDebut->value());
             },
             [](QWidget* w) { return static_cast<TFormTransitList*>(w)->ButtonCalcul; },
             [](TSondeEvenements& s, QWidget* w) {
                 // The search's input waiting is its own to set aside: this one is posted once
                 // the caption shows the search's progress no more.
                 class TFinRecherche : public QObject {
                 public:
                     TFinRecherche(TSondeEvenements& s, QWidget* w) : QObject(w), s_(s), w_(w) { w->installEventFilter(this); }
                     bool eventFilter(QObject*, QEvent* e) override
                     {
                         if (e->type() != QEvent::WindowTitleChange) return false;
                         const bool progression = w_->windowTitle().contains(QStringLiteral("calcul :"));
                         if (vue_ && !progression) {
                             w_->removeEventFilter(this);
                             s_.PosterClic(static_cast<TFormTransitList*>(w_)->ButtonCalcul->rect().center());
                         }
                         vue_ = vue_ || progression;
                         return false;
                     }

                 private:
                     TSondeEvenements& s_;
                     QWidget* w_;
                     bool vue_ = false;
                 };
                 new TFinRecherche(s, w);
             },
             [](QWidget* w) { QTest::mouseClick(static_cast<TFormTransitList*>(w)->ButtonCalcul, Qt::LeftButton); },
             [](QWidget* w) {
                 auto* t = static_cast<TFormTransitList*>(w);
                 EXPECT_GT(t->Newgrid->RowCount(), 10);
                 EXPECT_FALSE(t->windowTitle().contains(QStringLiteral("calcul")));
             }});

    // A quarter phase of the soli-lunar table clicked: the disc computed at its date.
    fenetre("AstrologieSolilunaire1Click", "TFormSoliLune",
            {"soli-lunaire: phase choisie",
             {},
             [](QWidget* w) { return static_cast<TFormSoliLune*>(w)->GridPhases->viewport(); },
             [](TSondeEvenements& s, QWidget* w) { s.PosterClic(CentreCellule(static_cast<TFormSoliLune*>(w)->GridPhases, 2, 1)); },
             [](QWidget* w) {
                 auto* g = static_cast<TFormSoliLune*>(w)->GridPhases;
                 QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentreCellule(g, 2, 1));
             },
             [](QWidget* w) {
                 auto* s = static_cast<TFormSoliLune*>(w);
                 EXPECT_EQ(s->MaskEditDate->text().toStdString(),
                           JdVersDateBarres(s->GridPhases->Cells(5, 2).toDouble()));
             }});

    // The directions' method chosen in its panel, "Méthode" pressed again meanwhile.
    fenetre("DirectionsKndigvsautres1Click", "TFormTPDyn3",
            {"directions: méthode",
             [](QWidget* w) {
                 auto* t = static_cast<TFormTPDyn3*>(w);
                 QTest::mouseClick(t->BtnClrMethode, Qt::LeftButton);
                 t->RadioGroupMethode->button(1)->click();
             },
             [](QWidget* w) { return static_cast<TFormTPDyn3*>(w)->BtnClrMethode; },
             clic([](QWidget* w) { return static_cast<TFormTPDyn3*>(w)->BtnClrMethode; }),
             [](QWidget* w) { QTest::mouseClick(static_cast<TFormTPDyn3*>(w)->BitBtnOKMethode, Qt::LeftButton); },
             [](QWidget* w) { EXPECT_EQ(static_cast<TFormTPDyn3*>(w)->RadioGroupMethode->checkedId(), 1); }});

    // The statistics' working set of the program folder's chart file.
    fenetre("Statistiques1Click", "TFormStat",
            {"statistiques: Valider",
             [](QWidget* w) {
                 auto* s = static_cast<TFormStat*>(w);
                 ASSERT_GT(s->ListView1->topLevelItemCount(), 0);
                 s->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
             },
             [](QWidget* w) { return static_cast<TFormStat*>(w)->BtnValider; },
             clic([](QWidget* w) { return static_cast<TFormStat*>(w)->BtnValider; }),
             [](QWidget* w) { QTest::mouseClick(static_cast<TFormStat*>(w)->BtnValider, Qt::LeftButton); },
             [](QWidget* w) {
                 EXPECT_EQ(static_cast<TFormStat*>(w)->Gridclient->RowCount(),
                           static_cast<int>(FichesEvenements().size()));
             }});

    // The browser: a record deleted from a file of three, then a file's last record (the file
    // goes with it); the second press waiting is answered "Non".
    const auto supprimer = [&](const std::string& fichier, size_t restantes) {
        fenetre("FileOpen", "TFormLoadData",
                {"navigateur: supprimer dans " + fichier,
                 [fichier](QWidget* w) {
                     auto* n = static_cast<TFormLoadData*>(w);
                     const QList<QListWidgetItem*> l = n->FileListBox1->findItems(QString::fromStdString(fichier), Qt::MatchExactly);
                     ASSERT_EQ(l.size(), 1);
                     QTest::mouseClick(n->FileListBox1->viewport(), Qt::LeftButton, {},
                                       n->FileListBox1->visualItemRect(l[0]).center());
                     QTest::mouseClick(n->GridData->viewport(), Qt::LeftButton, {}, CentreCellule(n->GridData, 0, 0));
                     PreparerReponses({ReponseMessage::Oui, ReponseMessage::Non});
                 },
                 [](QWidget* w) { return static_cast<TFormLoadData*>(w)->BitBtnSupprimer; },
                 clic([](QWidget* w) { return static_cast<TFormLoadData*>(w)->BitBtnSupprimer; }),
                 [](QWidget* w) { QTest::mouseClick(static_cast<TFormLoadData*>(w)->BitBtnSupprimer, Qt::LeftButton); },
                 [this, fichier, restantes](QWidget*) {
                     std::vector<TFicheClient> lues;
                     if (restantes == 0) {
                         EXPECT_FALSE(fs::exists(dossier / fichier));
                         return;
                     }
                     ASSERT_TRUE(LireFichesThemes((dossier / fichier).string(), lues));
                     size_t n = 0;
                     for (const TFicheClient& l : lues) n += EstFicheFinDeFichier(l) ? 0 : 1;
                     EXPECT_EQ(n, restantes);
                 }});
        PreparerReponses({});
    };
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Trois.thz").string(), FichesEvenements()));
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Une.thz").string(), {FichesEvenements()[1], FicheFinDeFichier()}));
    supprimer("Trois.thz", 2);
    supprimer("Une.thz", 0);

    // The backup: its window opened while a click waits on the main window's frame, then the
    // copies made to a folder of their own while "Enregistrer" is pressed again.
    {
        TActionEssai ouverture{"sauvegarde: ouverture",
                               {},
                               [this](QWidget*) { return f->ZoneMdi()->viewport(); },
                               [](TSondeEvenements& s, QWidget*) { s.PosterClic(QPoint(2, 2)); },
                               [this](QWidget*) { CliquerCommandeMenuEssai(f->menuBar(), "SauvegardeBackup1Click"); },
                               {}};
        Jouer(ouverture, f.get());
        std::vector<TFormBackup*> b = FenetresOuvertes<TFormBackup>();
        ASSERT_EQ(b.size(), 1u);
        const fs::path cle = dossier.parent_path() / (dossier.filename().string() + "-cle");
        fs::create_directories(cle);
        Jouer({"sauvegarde: Enregistrer",
               [cle](QWidget* w) {
                   auto* s = static_cast<TFormBackup*>(w);
                   ASSERT_TRUE(CliquerDossierSauvegarde(*s, cle));
                   ASSERT_EQ(s->Repertoire(), cle.string());
               },
               [](QWidget* w) { return static_cast<TFormBackup*>(w)->BitBtnSauver; },
               clic([](QWidget* w) { return static_cast<TFormBackup*>(w)->BitBtnSauver; }),
               [](QWidget* w) { QTest::mouseClick(static_cast<TFormBackup*>(w)->BitBtnSauver, Qt::LeftButton); },
               [cle](QWidget* w) {
                   EXPECT_EQ(static_cast<TFormBackup*>(w)->Edit1->text(), QString::fromUtf8("Sauvegarde terminée avec succès"));
                   EXPECT_TRUE(fs::exists(cle / "Essai.thz"));
               },
               true},
              b[0]);
        FermerFenetresAjoutees(depart);
        fs::remove_all(cle);
    }

    // The entry window of the chart shown, worked inside its own loop: "Enregistrer" shows the
    // files while it is pressed again, "Sauver" writes the chart while Esc waits.
    EffacerMessagesEnregistres();
    const TOuvertureParCommande r = RepondreDialoguePendant<TFormEnterData>(
        [this] { CliquerCommandeMenuEssai(f->menuBar(), "Enregistrerthmeencours1Click"); },
        [](TFormEnterData* d) {
            Jouer({"saisie: Enregistrer",
                   {},
                   [](QWidget* w) { return static_cast<TFormEnterData*>(w)->BitBtnEnregistrer; },
                   [](TSondeEvenements& s, QWidget* w) {
                       s.PosterClic(static_cast<TFormEnterData*>(w)->BitBtnEnregistrer->rect().center());
                   },
                   [](QWidget* w) { QTest::mouseClick(static_cast<TFormEnterData*>(w)->BitBtnEnregistrer, Qt::LeftButton); },
                   [](QWidget* w) {
                       auto* e = static_cast<TFormEnterData*>(w);
                       EXPECT_TRUE(e->PanelSauver->isVisible());
                       EXPECT_GT(e->FichiersTHRBox->count(), 0);
                   }},
                  d);
            Jouer({"saisie: Sauver",
                   [](QWidget* w) {
                       auto* e = static_cast<TFormEnterData*>(w);
                       const QList<QListWidgetItem*> l = e->FichiersTHRBox->findItems("Essai.thz", Qt::MatchExactly);
                       ASSERT_EQ(l.size(), 1);
                       e->FichiersTHRBox->setCurrentItem(l[0]);
                   },
                   [](QWidget* w) { return w; },
                   [](TSondeEvenements& s, QWidget*) { s.PosterTouche(Qt::Key_Escape); },
                   [](QWidget* w) { QTest::mouseClick(static_cast<TFormEnterData*>(w)->BitBtnSauver, Qt::LeftButton); },
                   {}},
                  d);
        },
        false, f->ZoneMdi());
    EXPECT_TRUE(r.dialogue);
    bool sauve = false;
    for (const std::string& t : TextesMessages()) sauve = sauve || t.find("Données sauvées") != std::string::npos;
    EXPECT_TRUE(sauve);
}

}  // namespace

namespace {

// The backup's copies go through the road of the long searches: Esc waiting as "Enregistrer" is
// pressed stops them after the first file, its window stays with its buttons back and says so;
// a close waiting stops them the same way, and the window goes once they have ended. A full disk
// stops them at the first file with one box, nothing of the program's left in the folder.
TEST_F(EvenementsApresLAction, TheBackupStopsOnEscOnItsCloseOrOnAFullDisk)
{
    std::set<std::string> aCopier;
    for (const std::string& nom : FichiersDuDossier(dossier.string()))
        if (FichierASauvegarder(nom)) aCopier.insert(nom);
    ASSERT_GE(aCopier.size(), 3u);
    const fs::path cle = dossier.parent_path() / (dossier.filename().string() + "-cle");
    const auto copies = [&cle] {
        std::set<std::string> t;
        for (const fs::directory_entry& e : fs::directory_iterator(cle)) t.insert(e.path().filename().string());
        return t;
    };
    enum class Arret { Echap, Fermeture, DisquePlein };
    for (const Arret arret : {Arret::Echap, Arret::Fermeture, Arret::DisquePlein}) {
        SCOPED_TRACE(static_cast<int>(arret));
        fs::remove_all(cle);
        fs::create_directories(cle);
        QPointer<TFormBackup> b = FenetreOuvertePar<TFormBackup>(
            [this] { CliquerCommandeMenuEssai(f->menuBar(), "SauvegardeBackup1Click"); });
        ASSERT_TRUE(b);
        const QString titre = b->windowTitle();
        ASSERT_TRUE(CliquerDossierSauvegarde(*b, cle));
        EffacerMessagesEnregistres();
        if (arret == Arret::Fermeture)
            QCoreApplication::postEvent(b, new QCloseEvent);
        else if (arret == Arret::Echap)
            QCoreApplication::postEvent(b, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        {
            std::optional<TDisquePleinEssai> plein;
            if (arret == Arret::DisquePlein) plein.emplace();
            QTest::mouseClick(b->BitBtnSauver, Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::set<std::string> faites = copies();
        if (arret == Arret::Fermeture) {
            EXPECT_TRUE(!b || !b->isVisible());
        } else {
            ASSERT_TRUE(b && b->isVisible());
            EXPECT_EQ(b->windowTitle(), titre);
            EXPECT_TRUE(b->BitBtnSauver->isEnabled() && b->BitBtnQuitter->isEnabled() && b->BtnCreer->isEnabled());
            EXPECT_FALSE(b->ProgressBar1->isVisible());
        }
        if (arret == Arret::DisquePlein) {
            EXPECT_EQ(faites, std::set<std::string>{});
            const std::vector<std::string> boites = TextesMessages();
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_NE(boites[0].find("La sauvegarde est arrêtée"), std::string::npos) << boites[0];
            EXPECT_EQ(b->Edit1->text().toStdString() + "\r\nLa sauvegarde est arrêtée : ce fichier et les suivants "
                                                       "n'ont pas été copiés.",
                      boites[0]);
        } else {
            EXPECT_FALSE(faites.empty());
            EXPECT_LT(faites.size(), aCopier.size());
            for (const std::string& nom : faites) EXPECT_TRUE(aCopier.count(nom)) << nom;
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{});
        }
        if (arret == Arret::Echap) {
            EXPECT_EQ(b->Edit1->text().toStdString(), "Sauvegarde interrompue : " + std::to_string(faites.size()) +
                                                           " fichier(s) copié(s), les suivants ne l'ont pas été.");
        }
        FermerFenetresAjoutees(depart);
    }
    fs::remove_all(cle);
}

}  // namespace
