// Settings applied to every chart window open, as a user applies them: the options' "Appliquer"
// with ten chart windows on three charts, whole or not at all whatever fails (a library call, an
// allocation); a chart window made otherwise than as a plain chart of its record (the progressed
// directions) computed again as it was made; the colours' save and a menu toggle reaching every
// chart window, and a window covered by another drawn only once it is made active.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "app/BtnClr.h"
#include "app/Couleurs.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/PanneauxTheme.h"
#include "app/Preferences.h"
#include "core/ActionProtegee.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "tests/app/FenetresAPasEssai.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/core/SweTest.h"
#include "support/DossierEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FichiersReglages.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/EchecAuRangEssai.h"

namespace fs = std::filesystem;

namespace {

const TFicheClient FichesAppliquer[3] = {
    FicheDurandParis1984(),
    FicheMartinMarseille1980(),
    FichePetitLille1975(),
};

QString DomificationMontree(const TFormAffSmpl& f) { return f.Memo1->toPlainText().split('\n').value(4); }

QString DomificationAppliquee(int systeme)
{
    return QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(systeme));
}

// Every picture of a window, shown or hidden: what a user sees of it once it is shown.
std::vector<std::pair<bool, QImage>> VuesAppliquer(const TFormAffSmpl* w)
{
    std::vector<std::pair<bool, QImage>> vues;
    for (const TImage* i : w->findChildren<TImage*>()) vues.emplace_back(i->isHidden(), i->Picture());
    return vues;
}

// What an action that fails must leave as it found: each window's chart, pictures (pixels, shown
// or hidden) and header text, the settings in memory and their files byte for byte.
struct EtatAppliquer {
    std::vector<TEtatTheme> charts;
    std::vector<std::vector<std::pair<bool, QImage>>> vues;
    std::vector<QString> entetes;
    std::string reglages;
    std::map<std::string, std::string> fichiers;
};

class AppliquerReglages : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("appliquer-reglages", avant);
        PreparerBalayageFenetres(f, modales, depart);
        modales.stop();
        f->show();
    }
    void TearDown() override
    {
        RetirerEchecsEssai();
        FixerHorloge({});
        TerminerBalayageFenetres(f, modales, depart);
        TerminerPrincipaleEssai(dossier, avant);
    }
    // `n` chart windows on the three charts in turn, the last one active.
    std::vector<TFormAffSmpl*> OuvrirThemes(int n)
    {
        std::vector<TFormAffSmpl*> t;
        for (int i = 0; i < n; ++i)
            t.push_back(qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, FichesAppliquer[i % 3], i == 0, depart)));
        TournerBoucleEssai();
        return t;
    }
    // The options opened from the main menu, a house system clicked and "Appliquer" pressed; the
    // box of a failure the click let through shown. The dialog, left open by a failure, is closed.
    void Appliquer(int systeme, const std::function<void()>& avantClic = {})
    {
        ValiderOptions(&TFormOptions::BitBtn3, systeme, avantClic);
    }
    // The same with the options' `bouton` pressed: "Enregistrer" asks the name of the file first,
    // then "Valider" saves and closes the dialog when it went through.
    void ValiderOptions(QPushButton* TFormOptions::*bouton, int systeme, const std::function<void()>& avantClic = {})
    {
        TFormOptions* options = FenetreOuvertePar<TFormOptions>([&] {
            f->Action("AspectsDomificationOrientationClick")->trigger();
            TournerBoucleEssai();
        });
        ASSERT_NE(options, nullptr);
        options->RadiogroupDomif->button(systeme)->click();
        QPushButton* valider = options->*bouton;
        if (bouton == &TFormOptions::BitBtnSauver) {
            QTest::mouseClick(options->BitBtnSauver, Qt::LeftButton);
            options->EditFileOUT->setText(QStringLiteral("TousAspects"));
            valider = options->BtnSauver;
        }
        // The failure waits for the click itself, once the button has been drawn released.
        QMetaObject::Connection attente;
        if (avantClic) attente = QObject::connect(valider, &QAbstractButton::released, avantClic);
        QTest::mouseClick(valider, Qt::LeftButton);
        QObject::disconnect(attente);
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FermerFenetresOuvertes<TFormOptions>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EtatAppliquer LireEtat(const std::vector<TFormAffSmpl*>& themes) const
    {
        EtatAppliquer e;
        for (TFormAffSmpl* t : themes) {
            e.charts.push_back(t->Theme());
            e.vues.push_back(VuesAppliquer(t));
            e.entetes.push_back(t->Memo1->toPlainText());
        }
        e.reglages = EtatReglagesEssai();
        e.fichiers = OctetsDossierEssai(dossier);
        return e;
    }
    // After an action given with a failure planted: the failure met, one box, and every window,
    // the settings and their files as `avant` holds them; each fault told after `ici`.
    void ConstaterEchec(const EtatAppliquer& avant, const std::vector<TFormAffSmpl*>& themes, const std::string& ici,
                        std::vector<std::string>& fautes) const
    {
        if (AppelsAvantEchecEssai != 0) {
            fautes.push_back(ici + "the failure was never met");
            return;
        }
        if (TextesErreurs().size() != 1) fautes.push_back(ici + std::to_string(TextesErreurs().size()) + " boxes");
        ComparerEtats(avant, LireEtat(themes), ici, fautes);
    }
    // What `apres` changed of `avant`, each fault told after `ici`.
    static void ComparerEtats(const EtatAppliquer& avant, const EtatAppliquer& apres, const std::string& ici,
                              std::vector<std::string>& fautes)
    {
        if (apres.reglages != avant.reglages) fautes.push_back(ici + "the settings in memory changed");
        if (apres.fichiers != avant.fichiers) fautes.push_back(ici + "a file written");
        for (size_t i = 0; i < avant.charts.size(); ++i) {
            const std::string fenetre = ici + "window " + std::to_string(i);
            if (!apres.charts[i].Ecarts(avant.charts[i]).empty())
                fautes.push_back(fenetre + "'s chart changed: " + apres.charts[i].Ecarts(avant.charts[i]).front());
            if (apres.vues[i] != avant.vues[i]) fautes.push_back(fenetre + "'s pictures changed");
            if (apres.entetes[i] != avant.entetes[i]) fautes.push_back(fenetre + "'s header changed");
        }
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;
};

// Ten chart windows on three charts under Placidus; "Appliquer" with Regiomontanus meets a library
// call for the Sun that fails as on a damaged file, an allocation that fails at the library's door, or a
// chart's copy that cannot be allocated, at the first call, half-way and at the last: one box, and
// every window keeps its chart and picture, the settings stay Placidus, no file is written, the
// tables hold what they held. Then "Appliquer" goes through: every window takes Regiomontanus;
// the active one shows it, the windows it covers show it once made active.
TEST_F(AppliquerReglages, ApplyingTheHouseSystemToTenWindowsIsWholeWhateverFails)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(10);
    ASSERT_EQ(themes.size(), 10u);
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    ASSERT_EQ(SystemeMaisons, 1);

    // How many calls each kind of hook sees in the computation of one "Appliquer" that goes
    // through: counted with the main window hidden, so that no chart window is drawn after it.
    std::map<GenreEchecEssai, int64_t> appels;
    for (GenreEchecEssai genre : {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte,
                                 GenreEchecEssai::AllocationCopie}) {
        f->hide();
        for (TFormAffSmpl* t : themes) ASSERT_FALSE(t->Vue());
        Appliquer(2, [genre] { PoserEchecEssai(genre, CompterSeulementEchecEssai); });
        appels[genre] = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
        ASSERT_GT(appels[genre], 10) << static_cast<int>(genre);
        f->show();
        Appliquer(1);
        ASSERT_EQ(SystemeMaisons, 1);
    }
    f->show();
    for (TFormAffSmpl* t : themes) {
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(t));
        TournerBoucleEssai();
    }

    const EtatAppliquer avant = LireEtat(themes);
    for (TFormAffSmpl* t : themes) ASSERT_EQ(DomificationMontree(*t), DomificationAppliquee(1));
    for (GenreEchecEssai genre : {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte,
                                 GenreEchecEssai::AllocationCopie}) {
        // A chart's copy is asked by the loans around the click and, many times, by those of the
        // dialog's closing once it has gone through: the computation's come in the first eighth.
        const int64_t dernier = genre == GenreEchecEssai::AllocationCopie ? appels[genre] / 8 : appels[genre];
        for (int64_t rang : {int64_t{1}, dernier / 2, dernier}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(genre)) + " at call " + std::to_string(rang));
            const TEtatTheme tables = TEtatTheme::Lire();
            EffacerMessagesEnregistres();
            bool rencontre = false;
            Appliquer(2, [&] { PoserEchecEssai(genre, rang); });
            rencontre = AppelsAvantEchecEssai == 0;
            EXPECT_TRUE(rencontre) << "the failure was never met";
            EXPECT_EQ(TextesErreurs().size(), 1u);
            EXPECT_EQ(SystemeMaisons, 1);
            EXPECT_EQ(TEtatTheme::Lire().Ecarts(tables), std::vector<std::string>{});
            std::vector<std::string> fautes;
            ComparerEtats(avant, LireEtat(themes), "", fautes);
            EXPECT_EQ(fautes, std::vector<std::string>{});
            for (size_t i = 0; i < themes.size(); ++i)
                EXPECT_EQ(DomificationMontree(*themes[i]), DomificationAppliquee(1)) << "window " << i;
        }
    }

    EffacerMessagesEnregistres();
    Appliquer(2);
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    ASSERT_EQ(SystemeMaisons, 2);
    EXPECT_FALSE(OctetsDossierEssai(dossier) == avant.fichiers);
    TFormAffSmpl* active = FenetreThemeActive();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(DomificationMontree(*active), DomificationAppliquee(2));
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_NE(themes[i]->Theme().cuspides[2], avant.charts[i].cuspides[2]) << "window " << i;
        // Maximised in the frame, the windows behind the active one are not seen: not drawn yet.
        EXPECT_EQ(DomificationMontree(*themes[i]) == DomificationAppliquee(2), themes[i] == active) << "window " << i;
    }
    TFormAffSmpl* couverte = themes[3] == active ? themes[4] : themes[3];
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(couverte));
    TournerBoucleEssai();
    EXPECT_EQ(DomificationMontree(*couverte), DomificationAppliquee(2));
}

// Every action that reaches every chart window, as a user gives it, with three chart windows on
// three charts tiled, each seen and so drawn inside the action: the options' "Appliquer" and
// "Enregistrer" (another house system), the five toggles of the main menu, the colours' save
// (black and white) and the planet selection's "OK" (seven planets). Each meets a library call for
// the Sun that fails as on a damaged file, at every call one run of it asks, its drawing included;
// then an allocation that fails at the library's door, and one that fails as a chart is copied,
// at ranks spread over its whole run up to its last: one box, and every window's chart and
// picture, the settings in memory and their files are what they were, byte for byte.
TEST_F(AppliquerReglages, EveryActionOnEveryChartWindowIsWholeWhereverItFailsItsDrawingIncluded)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(3);
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    f->ZoneMdi()->tileSubWindows();
    TournerBoucleEssai();
    for (TFormAffSmpl* t : themes) ASSERT_TRUE(t->Vue());
    ASSERT_EQ(SystemeMaisons, 1);

    const auto menu = [this](const char* gestionnaire, const std::function<void()>& avantClic) {
        if (avantClic) avantClic();
        f->Action(gestionnaire)->trigger();
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
    };
    const auto couleurs = [this](int environnement, const std::function<void()>& avantClic) {
        TFormCouleurs* c = FenetreOuvertePar<TFormCouleurs>([&] {
            f->Action("Couleurs1Click")->trigger();
            TournerBoucleEssai();
        });
        ASSERT_NE(c, nullptr);
        c->RadioGroupEnviro->button(environnement)->click();
        QMetaObject::Connection attente;
        if (avantClic) attente = QObject::connect(c->ButtonEnregistrer, &QAbstractButton::released, avantClic);
        QTest::mouseClick(c->ButtonEnregistrer, Qt::LeftButton);
        QObject::disconnect(attente);
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
        PreparerReponses({ReponseMessage::Non});
        c->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PreparerReponses({});
    };
    // "Sélection des planètes": "7 planètes" (`jeu` 0) or "10 planètes" (1) clicked in its panel
    // and "OK". Gone through, it opens a chart window on the chart of the command, closed by the
    // user (Esc) before the windows are laid out again ("Mosaïque"), the last one made active as
    // it was.
    const auto selection = [this, &themes](int jeu, const std::function<void()>& avantClic) {
        f->Action("SelectionDePlanetes1Click")->trigger();
        TournerBoucleEssai();
        TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
        ASSERT_TRUE(p && p->isVisible());
        QTest::mouseClick(p->RadioGroupJeuPL->button(jeu), Qt::LeftButton);
        QMetaObject::Connection attente;
        if (avantClic) attente = QObject::connect(p->BitBtn2, &QAbstractButton::released, avantClic);
        QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
        std::printf("DIAG windows after click %zu\n", FenetresTheme().size());
        QObject::disconnect(attente);
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
        std::printf("DIAG windows after loop %zu\n", FenetresTheme().size());
        if (p->isVisible()) p->hide();
        for (TFormAffSmpl* t : std::vector<TFormAffSmpl*>(FenetresTheme()))
            if (std::find(themes.begin(), themes.end(), t) == themes.end()) QTest::keyClick(t, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(themes.back()));
        f->Action("Cascade1Click")->trigger();
        TournerBoucleEssai();
    };
    struct Cas {
        const char* nom;
        // The action given, the failure installed as it starts; then the action that undoes it.
        std::function<void(const std::function<void()>&)> faire;
        std::function<void()> defaire;
    };
    const Cas cas[] = {
        {"Appliquer", [&](auto a) { ValiderOptions(&TFormOptions::BitBtn3, 2, a); },
         [&] { ValiderOptions(&TFormOptions::BitBtn3, 1, {}); }},
        {"Enregistrer", [&](auto a) { ValiderOptions(&TFormOptions::BitBtnSauver, 2, a); },
         [&] { ValiderOptions(&TFormOptions::BitBtnSauver, 1, {}); }},
        {"Grandes maisons", [&](auto a) { menu("Grandesmaisons1Click", a); }, [&] { menu("Grandesmaisons1Click", {}); }},
        {"Lune noire moyenne", [&](auto a) { menu("Lunenoiremoyenne1Click", a); },
         [&] { menu("Lunenoiremoyenne1Click", {}); }},
        {"Géocentrique", [&](auto a) { menu("Geocentrique1Click", a); }, [&] { menu("Geocentrique1Click", {}); }},
        {"Glyphes des aspects", [&](auto a) { menu("DessinerGlyphesAspects1Click", a); },
         [&] { menu("DessinerGlyphesAspects1Click", {}); }},
        {"Hachurage", [&](auto a) { menu("DessinHachurageClick", a); }, [&] { menu("DessinHachurageClick", {}); }},
        {"Couleurs", [&](auto a) { couleurs(2, a); }, [&] { couleurs(0, {}); }},
        {"Sélection des planètes", [&](auto a) { selection(0, a); }, [&] { selection(1, {}); }},
    };
    std::vector<std::string> fautes;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // How many calls of each kind one run asks, drawing and writing included; then undone.
        std::map<GenreEchecEssai, int64_t> appels;
        for (GenreEchecEssai genre :
             {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie}) {
            c.faire([genre] { PoserEchecEssai(genre, CompterSeulementEchecEssai); });
            appels[genre] = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
            RetirerEchecsEssai();
            c.defaire();
        }
        ASSERT_GT(appels[GenreEchecEssai::Bibliotheque], 2) << c.nom;
        std::printf("[ %s ] the Sun %lld times, the library's door %lld, a chart copied %lld\n", c.nom,
                    static_cast<long long>(appels[GenreEchecEssai::Bibliotheque]),
                    static_cast<long long>(appels[GenreEchecEssai::AllocationPorte]),
                    static_cast<long long>(appels[GenreEchecEssai::AllocationCopie]));
        const EtatAppliquer avant = LireEtat(themes);
        std::vector<std::pair<GenreEchecEssai, int64_t>> rangs;
        for (int64_t r = 1; r <= appels[GenreEchecEssai::Bibliotheque]; ++r) rangs.emplace_back(GenreEchecEssai::Bibliotheque, r);
        for (GenreEchecEssai genre : {GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie}) {
            const int64_t n = appels[genre];
            for (int k = 1; k <= 8; ++k) rangs.emplace_back(genre, std::max<int64_t>(1, n * k / 8));
        }
        for (const auto& paire : rangs) {
            const GenreEchecEssai genre = paire.first;
            const int64_t rang = paire.second;
            const std::string ici = std::string(c.nom) + ", failure " + std::to_string(static_cast<int>(genre)) +
                                    " at " + std::to_string(rang) + ": ";
            EffacerMessagesEnregistres();
            c.faire([genre, rang] { PoserEchecEssai(genre, rang); });
            RetirerEchecsEssai();
            TournerBoucleEssai();
            ConstaterEchec(avant, themes, ici, fautes);
            if (fautes.size() > 40) break;
        }
    }
    EXPECT_EQ(fautes, std::vector<std::string>{});
}

// Two chart windows on two clients, tiled, the live clock started on the second one (its pendulum
// shown, as "Chrono" starts it) and the first one then made active. The second window's minute
// tick, meeting a library call for the Sun that fails, an allocation that fails at the library's
// door or as a chart is copied, at ranks over its whole run: one box, the clock stopped, and both
// windows keep their charts and pictures. Gone through, it shows its own client at the clock's
// minute (the library's places for that record), drawn; the active window keeps its chart and
// its picture.
TEST_F(AppliquerReglages, TheLiveClockTickComputesItsOwnWindowsClientWhole)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(2);
    TFormAffSmpl* a = themes[0];
    TFormAffSmpl* b = themes[1];
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    f->Action("Cascade1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(a->Vue());
    ASSERT_TRUE(b->Vue());
    const auto demarrer = [&] {
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(b));
        TournerBoucleEssai();
        f->DemarrerHorloge();
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(a));
        TournerBoucleEssai();
        ASSERT_EQ(FenetreThemeActive(), a);
        ASSERT_FALSE(HorlogeArretee);
    };
    const auto sonner = [&] {
        ASSERT_TRUE(FaireSonnerMinuterie(b->Timer2));
        RetirerEchecsEssai();
        TournerBoucleEssai();
    };
    const QDateTime premiere(QDate(2026, 3, 10), QTime(10, 31, 0));
    const QDateTime seconde(QDate(2026, 3, 10), QTime(16, 45, 0));
    FixerHorloge(premiere);
    demarrer();
    std::map<GenreEchecEssai, int64_t> appels;
    for (GenreEchecEssai genre :
         {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie}) {
        PoserEchecEssai(genre, CompterSeulementEchecEssai);
        sonner();
        appels[genre] = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
    }
    ASSERT_GT(appels[GenreEchecEssai::Bibliotheque], 2);
    ASSERT_EQ(b->Theme().ficheCourante.Heure, "10h31m00");

    const TEtatTheme chartA = a->Theme(), chartB = b->Theme();
    const QImage imageA = a->Image1->Picture(), imageB = b->Image1->Picture();
    FixerHorloge(seconde);
    std::vector<std::pair<GenreEchecEssai, int64_t>> rangs;
    for (int64_t r = 1; r <= appels[GenreEchecEssai::Bibliotheque]; ++r) rangs.emplace_back(GenreEchecEssai::Bibliotheque, r);
    for (GenreEchecEssai genre : {GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie})
        for (int k = 1; k <= 8; ++k) rangs.emplace_back(genre, std::max<int64_t>(1, appels[genre] * k / 8));
    for (const auto& [genre, rang] : rangs) {
        SCOPED_TRACE(std::to_string(static_cast<int>(genre)) + " at call " + std::to_string(rang));
        EffacerMessagesEnregistres();
        PoserEchecEssai(genre, rang);
        sonner();
        EXPECT_EQ(AppelsAvantEchecEssai, 0) << "the failure was never met";
        EXPECT_EQ(TextesErreurs().size(), 1u);
        EXPECT_TRUE(HorlogeArretee);
        EXPECT_EQ(b->Theme().Ecarts(chartB), std::vector<std::string>{});
        EXPECT_TRUE(b->Image1->Picture() == imageB) << "the ticking window drawn";
        EXPECT_EQ(a->Theme().Ecarts(chartA), std::vector<std::string>{});
        EXPECT_TRUE(a->Image1->Picture() == imageA) << "the active window drawn";
        demarrer();
    }

    EffacerMessagesEnregistres();
    sonner();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    EXPECT_FALSE(HorlogeArretee);
    TFicheClient attendue = FichesAppliquer[1];
    attendue.Date = "10/03/2026";
    attendue.Heure = "16h45m00";
    EXPECT_EQ(b->Theme().ficheCourante.Nom, attendue.Nom);
    EXPECT_EQ(b->Theme().ficheCourante.Date, attendue.Date);
    EXPECT_EQ(b->Theme().ficheCourante.Heure, attendue.Heure);
    EXPECT_EQ(b->Theme().ficheCourante.Ville, attendue.Ville);
    // The library's places for the second client's record at the clock's minute, asked aside.
    double places[11] = {};
    {
        const TEtatThemeGarde tables;
        FicheCourante = attendue;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        for (int p = 1; p <= 10; ++p) places[p] = Positions[p][1];
    }
    for (int p = 1; p <= 10; ++p) EXPECT_DOUBLE_EQ(b->Theme().positions[p][1], places[p]) << "point " << p;
    EXPECT_FALSE(b->Image1->Picture() == imageB) << "the ticking window not drawn";
    EXPECT_EQ(a->Theme().Ecarts(chartA), std::vector<std::string>{});
    EXPECT_TRUE(a->Image1->Picture() == imageA) << "the active window drawn";
    EXPECT_EQ(FenetreThemeActive(), a);
}

// The progressed directions' chart window (its houses on the progressed ARMC, always Placidus)
// keeps its Midheaven, its Ascendant and its bodies when "Appliquer" changes the house system;
// the natal window beside it takes the new houses.
TEST_F(AppliquerReglages, TheProgressedDirectionsWindowIsComputedAgainAsItWasMade)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(1);
    TFormAffSmpl* natal = themes.front();
    ASSERT_NE(natal, nullptr);
    // Its menu item is hidden: its command, as the menu runs it.
    ASSERT_TRUE(ExecuterGestionnaire("Directionssecondaires1Click", f->Hote()));
    TournerBoucleEssai();
    TPanneauxTheme& panneaux = TPanneauxTheme::De(f->Hote());
    ASSERT_TRUE(panneaux.PanelDirSec->isVisible());
    QTest::keyClicks(panneaux.MaskEdit1, QStringLiteral("15062020"));
    QTest::mouseClick(panneaux.Button3, Qt::LeftButton);
    TournerBoucleEssai();
    TFormAffSmpl* dirigee = FenetreThemeActive();
    ASSERT_NE(dirigee, nullptr);
    ASSERT_NE(dirigee, natal);
    ASSERT_EQ(dirigee->Theme().typeTheme, "Dir Progr");
    const TEtatTheme avantDirige = dirigee->Theme();
    const TEtatTheme avantNatal = natal->Theme();

    Appliquer(2);
    ASSERT_EQ(SystemeMaisons, 2);
    const TEtatTheme& apres = dirigee->Theme();
    for (int p : {1, 2, 5, 11, 12}) EXPECT_NEAR(apres.positions[p][1], avantDirige.positions[p][1], 1e-9) << "point " << p;
    for (int k : {1, 2, 10, 11}) EXPECT_NEAR(apres.cuspides[k], avantDirige.cuspides[k], 1e-6) << "cusp " << k;
    EXPECT_EQ(apres.typeTheme, "Dir Progr");
    EXPECT_GT(std::fabs(natal->Theme().cuspides[2] - avantNatal.cuspides[2]), 1e-3);
}

// Three chart windows tiled, each seen: "Lune noire moyenne" in the main menu and the colours'
// save (black and white) reach every one, its chart and its picture, not only the active one's.
TEST_F(AppliquerReglages, TheColoursSaveAndAToggleReachEveryChartWindow)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(3);
    f->ZoneMdi()->tileSubWindows();
    TournerBoucleEssai();
    for (TFormAffSmpl* t : themes) ASSERT_TRUE(t->Vue());
    const auto images = [&themes] {
        std::vector<QImage> v;
        for (TFormAffSmpl* t : themes) v.push_back(t->Image1->Picture());
        return v;
    };

    std::vector<QImage> avant = images();
    std::vector<double> luneNoire;
    for (TFormAffSmpl* t : themes) luneNoire.push_back(t->Theme().positions[14][1]);
    f->Action("Lunenoiremoyenne1Click")->trigger();
    TournerBoucleEssai();
    std::vector<QImage> apres = images();
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_GT(std::fabs(themes[i]->Theme().positions[14][1] - luneNoire[i]), 1e-4) << "window " << i;
        EXPECT_FALSE(apres[i] == avant[i]) << "window " << i << " not drawn again";
    }

    avant = apres;
    TFormCouleurs* couleurs = FenetreOuvertePar<TFormCouleurs>([&] {
        f->Action("Couleurs1Click")->trigger();
        TournerBoucleEssai();
    });
    ASSERT_NE(couleurs, nullptr);
    couleurs->RadioGroupEnviro->button(2)->click();
    QTest::mouseClick(couleurs->ButtonEnregistrer, Qt::LeftButton);
    TournerBoucleEssai();
    apres = images();
    for (size_t i = 0; i < themes.size(); ++i) EXPECT_FALSE(apres[i] == avant[i]) << "window " << i << " not drawn again";
    PreparerReponses({ReponseMessage::Non});
    couleurs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The colours dialog over a chart window, with "Géocentrique" turned in the menu (a setting held in
// memory only, which no file gives back): the chart size moved on its bar stays the dialog's own
// until saved; the house colour and a save put what they write in force on the chart window;
// neither they nor closing the dialog read the settings files again, which would give back the
// geocentric positions. Opened again, a save that meets a failing library writes nothing and
// changes neither the chart size, the colours' set nor the positions, with one box.
TEST_F(AppliquerReglages, TheColoursDialogKeepsTheSettingsTheUserHolds)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(1);
    ASSERT_NE(themes.front(), nullptr);
    QAction* geocentrique = f->Action("Geocentrique1Click");
    geocentrique->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(Topocentrique);
    const TColor maisons = 0x00123456;
    InstallerChoixCouleur([&](TColor& c) {
        c = maisons;
        return true;
    });
    const auto ouvrir = [&] {
        return QPointer<TFormCouleurs>(FenetreOuvertePar<TFormCouleurs>([&] {
            f->Action("Couleurs1Click")->trigger();
            TournerBoucleEssai();
        }));
    };
    const std::string reglages = EtatReglagesEssai();
    const int zoom = FacteurZoom;
    QPointer<TFormCouleurs> couleurs = ouvrir();
    ASSERT_NE(couleurs, nullptr);
    EXPECT_EQ(EtatReglagesEssai(), reglages) << "opening the dialog";
    QTest::keyClick(couleurs->TrackBarZoom, Qt::Key_End);
    ASSERT_EQ(couleurs->Edit1->text(), QStringLiteral("125%"));
    EXPECT_EQ(FacteurZoom, zoom) << "the bar moved without saving";

    QImage image = themes.front()->Image1->Picture();
    EffacerMessagesEnregistres();
    QTest::mouseClick(couleurs->BitBtnList, Qt::LeftButton);
    TournerBoucleEssai();
    EXPECT_EQ(CouleurMaisons, maisons);
    EXPECT_TRUE(Topocentrique) << "the house colour";
    EXPECT_FALSE(themes.front()->Image1->Picture() == image) << "the chart window not drawn in the house colour";
    QTest::mouseClick(couleurs->ButtonEnregistrer, Qt::LeftButton);
    TournerBoucleEssai();
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Modifications enregistrées"});
    EXPECT_EQ(FacteurZoom, 125);
    EXPECT_TRUE(Topocentrique) << "a save";
    const std::string enregistres = EtatReglagesEssai();
    couleurs->BitBtnClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(couleurs.isNull());
    EXPECT_EQ(EtatReglagesEssai(), enregistres) << "closing the dialog";
    EXPECT_TRUE(Topocentrique) << "closing the dialog";
    EXPECT_EQ(geocentrique->text(), QStringLiteral("Topocentrique"));

    couleurs = ouvrir();
    ASSERT_NE(couleurs, nullptr);
    QTest::keyClick(couleurs->TrackBarZoom, Qt::Key_Home);
    couleurs->RadioGroupEnviro->button(2)->click();
    const std::map<std::string, std::string> fichiers = OctetsDossierEssai(dossier);
    image = themes.front()->Image1->Picture();
    const TColor fond = CouleurFond;
    EffacerMessagesEnregistres();
    PoserEchecEssai(GenreEchecEssai::AllocationPorte, 1);
    QTest::mouseClick(couleurs->ButtonEnregistrer, Qt::LeftButton);
    RetirerEchecsEssai();
    TournerBoucleEssai();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_EQ(OctetsDossierEssai(dossier), fichiers) << "a failed save";
    EXPECT_EQ(FacteurZoom, 125) << "a failed save";
    EXPECT_FALSE(FondSignesBlanc) << "a failed save";
    EXPECT_EQ(CouleurFond, fond) << "a failed save";
    EXPECT_TRUE(Topocentrique) << "a failed save";
    EXPECT_TRUE(themes.front()->Image1->Picture() == image) << "a failed save";
    PreparerReponses({ReponseMessage::Non});
    couleurs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallerChoixCouleur(nullptr);
}

// "<Domif>" picked in one chart window's menu: that window shows its chart without houses, and the
// program's settings stay the user's, so that another chart window computed again meanwhile (F5
// pressed on it) keeps its houses; keys pressed in a chart window read no settings file again (the
// geocentric positions turned in the menu stay as they are). Picked again, the window has its
// houses back.
TEST_F(AppliquerReglages, ANonDomifiedWindowKeepsItsModeToItself)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(2);
    TFormAffSmpl* seule = themes[0];
    TFormAffSmpl* autre = themes[1];
    ASSERT_NE(seule, nullptr);
    ASSERT_NE(autre, nullptr);
    f->Action("Geocentrique1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(Topocentrique);
    const uint8_t systeme = SystemeMaisons;
    ASSERT_GT(systeme, 0);
    const std::string reglages = EtatReglagesEssai();
    ASSERT_TRUE(ChoisirCommandeFenetre(seule, QStringLiteral("<Domif>")));
    TournerBoucleEssai();
    ASSERT_TRUE(seule->ModeNonDomifie);
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(0));
    EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings while one window is non-domified";
    QTest::keyClick(autre, Qt::Key_F5);
    TournerBoucleEssai();
    EXPECT_EQ(DomificationMontree(*autre), DomificationAppliquee(systeme)) << "the other window computed again";
    EXPECT_TRUE(Topocentrique) << "a key pressed in a chart window";
    EXPECT_EQ(EtatReglagesEssai(), reglages);
    QTest::keyClick(seule, Qt::Key_F5);
    TournerBoucleEssai();
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(0)) << "the non-domified window computed again";
    // A setting toggled in the main menu while the non-domified window is the active one reaches
    // every chart window, each in its own mode, and the program keeps the user's houses.
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seule));
    f->Action("Geocentrique1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_FALSE(Topocentrique);
    EXPECT_EQ(SystemeMaisons, systeme);
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(0)) << "the non-domified window";
    EXPECT_EQ(DomificationMontree(*autre), DomificationAppliquee(systeme)) << "the other window";
    // Its chart computed with the program's points: the Part of Fortune among its glyphs.
    ASSERT_TRUE(PointsAffiches[15]);
    EXPECT_NE(std::find(std::begin(autre->Theme().pointsGlyphes), std::end(autre->Theme().pointsGlyphes), 15),
              std::end(autre->Theme().pointsGlyphes))
        << "the other window's Part of Fortune";
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seule));
    f->Action("Geocentrique1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_TRUE(Topocentrique);
    EXPECT_EQ(EtatReglagesEssai(), reglages);
    ASSERT_TRUE(ChoisirCommandeFenetre(seule, QStringLiteral("<Domif>")));
    TournerBoucleEssai();
    EXPECT_FALSE(seule->ModeNonDomifie);
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(systeme));
    EXPECT_EQ(EtatReglagesEssai(), reglages);
    EXPECT_TRUE(Topocentrique);
}

// "<Domif>" picked again after the house system changed meanwhile: the window computes its chart
// with the houses now set (its toggle does not run in the mode it leaves), the same cusps F5 then
// computes.
TEST_F(AppliquerReglages, ANonDomifiedWindowTurnedBackTakesTheHousesSetMeanwhile)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(1);
    TFormAffSmpl* seule = themes[0];
    ASSERT_NE(seule, nullptr);
    ASSERT_EQ(SystemeMaisons, 1);
    ASSERT_TRUE(ChoisirCommandeFenetre(seule, QStringLiteral("<Domif>")));
    TournerBoucleEssai();
    ASSERT_TRUE(seule->ModeNonDomifie);
    Appliquer(2);
    ASSERT_EQ(SystemeMaisons, 2);
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(0));
    ASSERT_TRUE(ChoisirCommandeFenetre(seule, QStringLiteral("<Domif>")));
    TournerBoucleEssai();
    ASSERT_FALSE(seule->ModeNonDomifie);
    EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(2));
    const TEtatTheme basculee = seule->Theme();
    QTest::keyClick(seule, Qt::Key_F5);
    TournerBoucleEssai();
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(basculee.cuspides[k], seule->Theme().cuspides[k]) << "cusp " << k;
}

// A command started from a window without houses that fails as it computes (a library call for
// the Sun that fails as on a damaged file, an allocation at the library's door): one box, and the
// program's settings are the user's, the window still without houses.
TEST_F(AppliquerReglages, ACommandFailingFromANonDomifiedWindowLeavesTheSettingsAsTheyWere)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(1);
    TFormAffSmpl* seule = themes[0];
    ASSERT_NE(seule, nullptr);
    ASSERT_TRUE(ChoisirCommandeFenetre(seule, QStringLiteral("<Domif>")));
    TournerBoucleEssai();
    ASSERT_TRUE(seule->ModeNonDomifie);
    const std::string reglages = EtatReglagesEssai();
    for (GenreEchecEssai genre : {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte}) {
        SCOPED_TRACE(static_cast<int>(genre));
        EffacerMessagesEnregistres();
        PoserEchecEssai(genre, 1);
        f->Action("Theme_progresseClick")->trigger();
        RetirerEchecsEssai();
        TournerBoucleEssai();
        EXPECT_EQ(TextesErreurs().size(), 1u);
        EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings";
        EXPECT_TRUE(seule->ModeNonDomifie);
        EXPECT_EQ(DomificationMontree(*seule), DomificationAppliquee(0));
    }
}

// The library's answer for the first chart's birth (swetest, universal time): the twelve cusps of
// a house system, or the one longitude of a body, in radians.
std::vector<double> BibliothequeNaissance(double jdUT, const std::string& options)
{
    char jour[32];
    std::snprintf(jour, sizeof jour, "%.8f", jdUT);
    std::vector<double> t;
    for (const std::vector<double>& l : swetest::Executer("-bj" + std::string(jour) + " -ut " + options + " -fl", false))
        t.push_back(l[0] * DegVersRad);
    return t;
}

// Every picture a window shows.
std::vector<QImage> ImagesMontrees(QWidget* w)
{
    std::vector<QImage> images;
    for (const TImage* i : w->findChildren<TImage*>())
        if (i->isVisibleTo(w)) images.push_back(i->Picture());
    return images;
}

bool CuspidesDe(const float cuspides[13], const std::vector<double>& attendues, double tolerance)
{
    if (attendues.size() < 12) return false;
    for (int k = 1; k <= 12; ++k)
        if (std::fabs(std::remainder(cuspides[k] - attendues[k - 1], 2 * Pi)) > tolerance) return false;
    return true;
}

// Every window a menu command opens over the natal chart with step buttons and the natal chart
// kept as its reference (its natal ring: the natal cusps, and the Black Moon where it keeps it),
// read from the commands the program registers: opened under Placidus, then the options'
// "Appliquer" with Regiomontanus and "Lune noire moyenne" toggled in the menu, then its own first
// step pressed: its ring holds the library's Regiomontanus cusps and the other Black Moon (mean or
// osculating apogee) of the birth, within a second of arc.
TEST_F(AppliquerReglages, EveryWindowWithANatalRingFollowsTheSettingsAtItsNextStep)
{
    FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(1);
    ASSERT_NE(themes.front(), nullptr);
    ASSERT_EQ(SystemeMaisons, 1);
    // The Black Moon the settings start with, and the other one the menu then chooses.
    const bool moyenneAuDepart = LuneNoireMoyenne;
    const double jd = themes.front()->Theme().jourJulien;
    // Paris, 48°52' N 2°20' E: the first chart's place.
    const std::string lieu = "-house2.333333333,48.866666667,";
    const std::vector<double> placidus = BibliothequeNaissance(jd, "-p " + lieu + "P");
    const std::vector<double> regiomontanus = BibliothequeNaissance(jd, "-p " + lieu + "R");
    const std::vector<double> luneNoireAvant = BibliothequeNaissance(jd, moyenneAuDepart ? "-pA" : "-pB");
    const std::vector<double> luneNoireApres = BibliothequeNaissance(jd, moyenneAuDepart ? "-pB" : "-pA");
    ASSERT_GE(placidus.size(), 12u);
    ASSERT_GE(regiomontanus.size(), 12u);
    ASSERT_EQ(luneNoireAvant.size(), 1u);
    ASSERT_EQ(luneNoireApres.size(), 1u);
    ASSERT_TRUE(CuspidesDe(themes.front()->Theme().cuspides, placidus, 5e-6));
    constexpr double Seconde = Pi / (180 * 3600);

    std::set<std::string> classes;
    for (const TCommandeMenu& commande : TableCommandes()) {
        if (commande.copie == CopieReference::Aucune || commande.separation == 0) continue;
        SCOPED_TRACE(commande.gestionnaire);
        ASSERT_EQ(SystemeMaisons, 1);
        ASSERT_EQ(LuneNoireMoyenne, moyenneAuDepart);
        QPointer<QWidget> w = OuvrirFenetreAPasEssai(*f, modales, commande);
        if (!w) continue;
        const TEtatTheme* ouvert = ThemeFenetre(w);
        // A window that keeps no natal cusps has no ring to follow.
        if (!ouvert || !CuspidesDe(ouvert->cuspidesRadix, placidus, 1e-4)) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        const std::string classe = commande.gestionnaire;
        // The Black Moon is part of the ring where the window keeps it and draws it.
        const bool luneNoire =
            std::fabs(std::remainder(ouvert->positions[14][6] - luneNoireAvant[0], 2 * Pi)) < 1e-4 &&
            (std::count(ouvert->pointsGlyphes + 1, ouvert->pointsGlyphes + 33, 14) > 0 ||
             std::count(ouvert->pointsGlyphesExt + 1, ouvert->pointsGlyphesExt + 33, 14) > 0);
        classes.insert(classe + (luneNoire ? " (lune noire)" : ""));

        EffacerMessagesEnregistres();
        Appliquer(2);
        f->Action("Lunenoiremoyenne1Click")->trigger();
        TournerBoucleEssai();
        ASSERT_EQ(SystemeMaisons, 2);
        ASSERT_NE(LuneNoireMoyenne, moyenneAuDepart);
        ASSERT_TRUE(w);
        // A window whose command asks Placidus houses reckons in them whatever the settings.
        const bool placidusSeul =
            std::find(commande.etapes.begin(), commande.etapes.end(), Etape::P) != commande.etapes.end();
        // The step first meets a failure at the library's door as the ring is computed again: one
        // box, and the window keeps the ring, the chart and the pictures it showed.
        const TEtatTheme avantPas = *ThemeFenetre(w);
        const std::vector<QImage> images = ImagesMontrees(w);
        PoserEchecEssai(GenreEchecEssai::AllocationPorte, 1);
        QTest::mouseClick(BoutonsPasEssai(w).front(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        const bool echoue = AppelsAvantEchecEssai == 0;
        RetirerEchecsEssai();
        ASSERT_TRUE(w);
        EXPECT_TRUE(echoue || placidusSeul) << classe << ": the ring was not computed again";
        if (echoue) {
            EXPECT_EQ(TextesErreurs().size(), 1u) << classe;
            EXPECT_EQ(ThemeFenetre(w)->Ecarts(avantPas), std::vector<std::string>{}) << classe;
            EXPECT_TRUE(ImagesMontrees(w) == images) << classe << ": drawn from the failed step";
            EffacerMessagesEnregistres();
            QTest::mouseClick(BoutonsPasEssai(w).front(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents();
        }
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
        ASSERT_TRUE(w);
        const TEtatTheme* apres = ThemeFenetre(w);
        ASSERT_NE(apres, nullptr);
        const std::vector<double>& attendues = placidusSeul ? placidus : regiomontanus;
        EXPECT_TRUE(CuspidesDe(apres->cuspidesRadix, attendues, Seconde)) << classe << ": natal cusp 2 at "
            << apres->cuspidesRadix[2] << ", the library's " << attendues[1];
        if (luneNoire) {
            EXPECT_LT(std::fabs(std::remainder(apres->positions[14][6] - luneNoireApres[0], 2 * Pi)), Seconde)
                << classe << ": natal Black Moon";
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Appliquer(1);
        f->Action("Lunenoiremoyenne1Click")->trigger();
        TournerBoucleEssai();
    }
    std::string noms;
    for (const std::string& c : classes) noms += " " + c;
    std::printf("[ anneau natal ] %zu windows:%s\n", classes.size(), noms.c_str());
    // The windows the program builds with steps on a natal ring: a mark or a copy lost everywhere
    // would leave nothing tried.
    EXPECT_GE(classes.size(), 10u);
}

// The points a chart window's wheel shows, in order: what the planet selection changes.
std::vector<int> PointsMontres(const TFormAffSmpl& t)
{
    std::vector<int> v;
    for (int n = 1; n <= NbPointsAffiches; ++n) v.push_back(t.Theme().pointsGlyphes[n]);
    std::sort(v.begin(), v.end());
    return v;
}

// "Sélection des planètes" in the menu, "7 planètes" clicked and "OK", with three chart windows on
// three charts, and the sign inversion on a chart under the tropics beside two others: a library
// call that fails half-way through the charts gives one box and leaves every window's chart and
// picture, the settings and their files as they were; then each goes through and reaches every
// window, not only the active one.
TEST_F(AppliquerReglages, ThePlanetSelectionAndTheSignInversionAreWholeOnEveryChartWindow)
{
    std::vector<TFormAffSmpl*> themes = OuvrirThemes(3);
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    const auto panneau = [this] {
        f->Action("SelectionDePlanetes1Click")->trigger();
        TournerBoucleEssai();
        TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
        EXPECT_TRUE(p && p->isVisible());
        return p;
    };
    // How many of the Sun's calls a whole run of `action` asks, with no chart window drawn after.
    const auto compter = [this](const std::function<void()>& action) {
        f->hide();
        PoserEchecEssai(GenreEchecEssai::Bibliotheque, CompterSeulementEchecEssai);
        action();
        const int64_t n = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
        RetirerEchecsEssai();
        f->show();
        TournerBoucleEssai();
        return n;
    };
    const auto valider = [](TPanelSelectionPlanetes* p, int64_t rang) {
        QMetaObject::Connection attente;
        if (rang > 0)
            attente = QObject::connect(p->BitBtn2, &QAbstractButton::released,
                                       [rang] { PoserEchecEssai(GenreEchecEssai::Bibliotheque, rang); });
        QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
        QObject::disconnect(attente);
        RetirerEchecsEssai();
        QCoreApplication::sendPostedEvents();
    };
    const auto inchanges = [this, &themes](const EtatAppliquer& a) {
        std::vector<std::string> fautes;
        ComparerEtats(a, LireEtat(themes), "", fautes);
        EXPECT_EQ(fautes, std::vector<std::string>{});
    };

    // The planet selection: ten planets and the nodes before, seven after.
    TPanelSelectionPlanetes* p = panneau();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->RadioGroupJeuPL->button(0), Qt::LeftButton);
    const int64_t appels = compter([&] { valider(p, 0); });
    ASSERT_GT(appels, 3);
    const std::vector<int> septPlanetes = PointsMontres(*themes[0]);
    // Back to the set the test started from, through the panel again.
    p = panneau();
    QTest::mouseClick(p->RadioGroupJeuPL->button(1), Qt::LeftButton);
    valider(p, 0);
    const TEnsembleOctets points = PointsAffiches;
    const EtatAppliquer avant = LireEtat(themes);
    p = panneau();
    QTest::mouseClick(p->RadioGroupJeuPL->button(0), Qt::LeftButton);
    EffacerMessagesEnregistres();
    valider(p, appels / 2);
    EXPECT_EQ(AppelsAvantEchecEssai, 0) << "the failure was never met";
    EXPECT_EQ(TextesErreurs().size(), 1u);
    EXPECT_EQ(PointsAffiches, points);
    inchanges(avant);
    EffacerMessagesEnregistres();
    valider(p, 0);
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    EXPECT_NE(PointsAffiches, points);
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(PointsMontres(*themes[i]).size(), septPlanetes.size()) << "window " << i;
        EXPECT_NE(themes[i]->Theme().Ecarts(avant.charts[i]), std::vector<std::string>{}) << "window " << i;
    }

    // The sign inversion, on a chart under the tropics made the active one.
    const TFicheClient tropique = {"Tropique,Test", "", "02/01/2000", "00h00m00", "Lomé", "10.00", "2.20", "0", ""};
    themes.push_back(qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, tropique, false, depart)));
    ASSERT_NE(themes.back(), nullptr);
    TournerBoucleEssai();
    const auto inverser = [this] {
        f->Action("ZodiaqueInverseClick")->trigger();
        TournerBoucleEssai();
    };
    const int64_t appelsInversion = compter(inverser);
    ASSERT_FLOAT_EQ(RotationSignes, static_cast<float>(Pi));
    f->Action("ResetZodiaque1Click")->trigger();
    TournerBoucleEssai();
    ASSERT_EQ(RotationSignes, 0.0f);
    const EtatAppliquer avantInversion = LireEtat(themes);
    EffacerMessagesEnregistres();
    // The last call the computation of the charts asks, after the test that finds the inversion.
    PoserEchecEssai(GenreEchecEssai::Bibliotheque, appelsInversion);
    inverser();
    EXPECT_EQ(AppelsAvantEchecEssai, 0) << "the failure was never met";
    RetirerEchecsEssai();
    EXPECT_EQ(TextesErreurs().size(), 1u);
    EXPECT_EQ(MessagesEnregistres().size(), 1u) << "an inversion said after a failure";
    EXPECT_EQ(RotationSignes, 0.0f);
    inchanges(avantInversion);
    EffacerMessagesEnregistres();
    inverser();
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(RotationSignes, static_cast<float>(Pi));
    f->Action("ResetZodiaque1Click")->trigger();
    TournerBoucleEssai();
}

// Four chart windows on three charts as a user leaves them: two seen side by side, one covered
// whole by another, and the active one minimised (it is not drawn, yet the program's chart is its
// own). "Appliquer" with Regiomontanus meets a library call for the Sun that fails, an allocation
// at the library's door or a chart's copy that fails, at ranks over its whole click, the last ones
// (the redraw, the program's chart handed over, the files written) each: one box, every window's
// chart, pictures (pixels, shown or hidden) and redraw flag as they were, the settings in memory
// and their files byte for byte. Then a copy that fails and keeps failing until the click ends, so
// that a window drawn under the new settings cannot be drawn again on its old chart: it shows
// its old pictures at once and is drawn whole at its next paint. Gone through, the files are
// written and the program's chart is the minimised window's new one.
TEST_F(AppliquerReglages, AFailureLateInAnApplyLeavesSeenCoveredAndMinimisedWindowsAsTheyWere)
{
    const std::vector<TFormAffSmpl*> themes = OuvrirThemes(4);
    for (TFormAffSmpl* t : themes) ASSERT_NE(t, nullptr);
    f->ZoneMdi()->tileSubWindows();
    TournerBoucleEssai();
    QMdiSubWindow* devant = TFormAffSmpl::SousFenetre(themes[0]);
    QMdiSubWindow* couverte = TFormAffSmpl::SousFenetre(themes[1]);
    couverte->setGeometry(devant->geometry().adjusted(20, 20, -20, -20));
    devant->raise();
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(themes[3]));
    TFormAffSmpl::SousFenetre(themes[3])->showMinimized();
    TournerBoucleEssai();
    ASSERT_EQ(FenetreThemeActive(), themes[3]);
    ASSERT_TRUE(themes[0]->Vue());
    ASSERT_FALSE(themes[1]->Vue());
    ASSERT_TRUE(themes[2]->Vue());
    ASSERT_FALSE(themes[3]->Vue());
    ASSERT_EQ(SystemeMaisons, 1);

    std::map<GenreEchecEssai, int64_t> appels;
    for (GenreEchecEssai genre :
         {GenreEchecEssai::Bibliotheque, GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie}) {
        Appliquer(2, [genre] { PoserEchecEssai(genre, CompterSeulementEchecEssai); });
        appels[genre] = CompterSeulementEchecEssai - AppelsAvantEchecEssai;
        ASSERT_EQ(SystemeMaisons, 2);
        Appliquer(1);
        ASSERT_EQ(SystemeMaisons, 1);
    }
    std::printf("[ appliquer ] the Sun %lld times, the library's door %lld, a chart copied %lld\n",
                static_cast<long long>(appels[GenreEchecEssai::Bibliotheque]),
                static_cast<long long>(appels[GenreEchecEssai::AllocationPorte]),
                static_cast<long long>(appels[GenreEchecEssai::AllocationCopie]));
    ASSERT_GT(appels[GenreEchecEssai::Bibliotheque], 3);

    std::vector<std::string> fautes;
    const EtatAppliquer avant = LireEtat(themes);
    std::vector<std::pair<GenreEchecEssai, int64_t>> rangs;
    for (int64_t r = 1; r <= appels[GenreEchecEssai::Bibliotheque]; ++r) rangs.emplace_back(GenreEchecEssai::Bibliotheque, r);
    for (GenreEchecEssai genre : {GenreEchecEssai::AllocationPorte, GenreEchecEssai::AllocationCopie}) {
        const int64_t n = appels[genre];
        for (int k = 1; k < 8; ++k) rangs.emplace_back(genre, std::max<int64_t>(1, n * k / 8));
        // The last ones one by one: the redraw of the windows seen, the chart handed over, the files.
        for (int64_t r = std::max<int64_t>(n * 7 / 8, 1); r <= n; ++r) rangs.emplace_back(genre, r);
    }
    for (const auto& paire : rangs) {
        const GenreEchecEssai genre = paire.first;
        const int64_t rang = paire.second;
        const std::string ici =
            "failure " + std::to_string(static_cast<int>(genre)) + " at " + std::to_string(rang) + ": ";
        EffacerMessagesEnregistres();
        Appliquer(2, [genre, rang] { PoserEchecEssai(genre, rang); });
        ConstaterEchec(avant, themes, ici, fautes);
        if (fautes.size() > 40) break;
    }
    EXPECT_EQ(fautes, std::vector<std::string>{});

    // A copy that fails from each rank on, until the click ends: the windows drawn under the new
    // settings cannot be drawn again on their old charts at once.
    fautes.clear();
    const int64_t dernier = appels[GenreEchecEssai::AllocationCopie];
    for (int64_t rang = 1; rang <= dernier; ++rang) {
        const std::string ici = "copies failing from " + std::to_string(rang) + ": ";
        EffacerMessagesEnregistres();
        Appliquer(2, [rang] {
            AppelsAvantEchecEssai = rang;
            EssaiLectureTheme = [] {
                if (--AppelsAvantEchecEssai <= 0) throw std::bad_alloc();
            };
        });
        if (AppelsAvantEchecEssai > 0) {
            fautes.push_back(ici + "the failure was never met");
            continue;
        }
        if (TextesErreurs().size() != 1) fautes.push_back(ici + std::to_string(TextesErreurs().size()) + " boxes");
        // What a user sees at once, before any paint: the pictures they saw.
        EtatAppliquer apres = LireEtat(themes);
        apres.entetes = avant.entetes;
        ComparerEtats(avant, apres, ici, fautes);
        // Then the paint: every window as it was, whole.
        TournerBoucleEssai();
        ComparerEtats(avant, LireEtat(themes), ici + "once painted, ", fautes);
    }
    EXPECT_EQ(fautes, std::vector<std::string>{});

    EffacerMessagesEnregistres();
    Appliquer(2);
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{});
    ASSERT_EQ(SystemeMaisons, 2);
    EXPECT_FALSE(OctetsDossierEssai(dossier) == avant.fichiers);
    for (size_t i = 0; i < themes.size(); ++i)
        EXPECT_NE(themes[i]->Theme().cuspides[2], avant.charts[i].cuspides[2]) << "window " << i;
    EXPECT_TRUE(themes[3]->Theme().EnPlace()) << "the program's chart is not the active window's";
    // Covered, they show their old houses until seen.
    EXPECT_NE(DomificationMontree(*themes[1]), DomificationAppliquee(2));
    EXPECT_NE(DomificationMontree(*themes[3]), DomificationAppliquee(2));
}

}  // namespace
