// Two returns windows open at once, as an astrologer keeps two clients' returns or one client's
// return at two places: each opened from its chart window's menu command, its dialog answered as a
// user answers it, then ▲ clicked in one, in the other, in the first again. Each window shows (its
// header, as it draws it) what the same steps show when it is the only one open, its return's Sun
// (or Moon) on its own natal Sun (Moon), the library's, and a lunar return's name block names its
// own person.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "app/kstrgrid.h"
#include "techniques/periods/ThProfEzra.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/returns/RetoursParMenu.h"
#include "tests/app/PrincipaleEssai.h"
#include "support/CommandeDialogue.h"
#include "support/FenetreModale.h"
#include "tests/support/FenetresOuvertes.h"
#include "support/EcartAngles.h"
#include "tests/support/ThemeEssai.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

// Paris, zone +2 (12h08 UT); Marseille, zone +1 (12h00 UT).
const TFicheClient DurandRetours = FicheDurandParis1984("2");
const TFicheClient MartinRetours = FicheMartinMarseille1980("1");

// The body's longitude (degrees) at a UT instant, straight from the library.
double LongitudeRetours(int corps, double jdUT)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    swe_calc_ut(jdUT, corps, SEFLG_SWIEPH, x, erreur);
    return x[0];
}

// A return asked of a chart: the solar return of `annee` at a place typed, or the lunar return of
// the month `mois` at the chart's place.
struct DemandeRetour {
    const TFicheClient* fiche;
    const char* ville = nullptr;
    const char* lat = nullptr;
    const char* lon = nullptr;
};

// What a window shows after an action: its header's lines as it draws them, its instant (UT).
struct VueRetour {
    std::vector<std::string> entete;
    double jdUT = 0;
};

class RetoursDeuxFenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("retours-deux", f, dossier, avant, depart));
    }
    void TearDown() override
    {
        Fermer();
        FermerPrincipaleBureau(f, dossier, avant, depart);
    }

    void Fermer()
    {
        FermerFenetresAjoutees(depart);
        if (f) f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        themes.clear();
    }

    // The chart window of `fiche` (opened beside the others the first time), made the active one.
    void Activer(const TFicheClient* fiche)
    {
        QWidget* w = themes[fiche];
        if (!w) {
            FicheCourante = *fiche;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            w = f->CreerFenetreTheme();
            ASSERT_NE(w, nullptr);
            themes[fiche] = w;
        }
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(w));
        QCoreApplication::processEvents();
    }

    template <class T>
    T* Nouvelle(const std::set<QWidget*>& connues)
    {
        return FenetreOuverteDepuis<T>(connues);
    }

    // The chart's menu command, its dialog answered as `repondre` types into it and "OK" clicked:
    // the window it opened.
    template <class T>
    T* Commande(const TFicheClient* fiche, const char* gestionnaire, std::function<void(TFormDataRS*)> repondre)
    {
        Activer(fiche);
        std::set<QWidget*> connues = FenetresConnues();
        bool repondu = false;
        RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
            repondu = true;
            repondre(d);
            QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
        });
        QAction* a = f->Action(gestionnaire);
        EXPECT_TRUE(a && a->isEnabled()) << gestionnaire;
        if (a) a->trigger();
        EXPECT_TRUE(repondu) << gestionnaire;
        return Nouvelle<T>(connues);
    }

    // Each window drawn on a recording surface from now on: its header is what it draws first.
    static std::vector<std::string> Entete(TCanvasEnregistreur& c, size_t lignes)
    {
        std::vector<std::string> l;
        for (const TTrace& t : c.Traces)
            if (t.Type == TTypeTrace::Texte && l.size() < lignes) l.push_back(t.Texte.toStdString());
        c.Effacer();
        return l;
    }

    // The solar returns asked, opened in order, then ▲ clicked in the windows `pas` names: what
    // each window shows after each of its own steps, then the texts of its two pages.
    std::vector<std::vector<VueRetour>> Solaires(const std::vector<DemandeRetour>& demandes, const std::vector<int>& pas)
    {
        Fermer();
        std::vector<TFormRS*> fenetres;
        std::vector<std::unique_ptr<TCanvasEnregistreur>> dessins;
        for (const DemandeRetour& d : demandes) {
            TFormRS* rs = Commande<TFormRS>(d.fiche, "RevolutionSolaireClick", [&](TFormDataRS* dialogue) {
                TaperChamp(dialogue->MaskEdit1, "2026");
                TaperChamp(dialogue->EditVille, QString::fromUtf8(d.ville));
                TaperChamp(dialogue->EditLat, d.lat);
                TaperChamp(dialogue->EditLong, d.lon);
            });
            EXPECT_NE(rs, nullptr) << d.ville;
            if (!rs) return {};
            fenetres.push_back(rs);
            dessins.push_back(std::make_unique<TCanvasEnregistreur>(rs->Image1->width(), rs->Image1->height()));
            rs->CanvasRemplace = dessins.back().get();
        }
        std::vector<std::vector<VueRetour>> vues(fenetres.size());
        for (const int i : pas) {
            QTest::mouseClick(fenetres[i]->SpinButton2Haut, Qt::LeftButton);
            EXPECT_EQ(MessagesEnregistres().size(), 0u) << MessagesEnregistres()[0].texte;
            const std::vector<std::string> entete = Entete(*dessins[i], 2);
            const double jd = InstantMontre(entete.at(1));
            vues[i].push_back({entete, jd});
            // The return's Sun, at the instant its header writes, on this window's own natal Sun,
            // the library's.
            EXPECT_LT(EcartSecondesArc(LongitudeRetours(SE_SUN, jd),
                                           LongitudeRetours(SE_SUN, JourJulienNatal(*demandes[i].fiche))),
                      1.0)
                << demandes[i].fiche->Nom << " " << demandes[i].ville;
        }
        // Then each window's pages, "Imprimer" and "Hebdomades › Imprimer", the other open: their
        // texts are what the window prints alone after the same steps.
        for (size_t i = 0; i < fenetres.size(); ++i) {
            fenetres[i]->CanvasRemplace = nullptr;
            for (QAction* a : {fenetres[i]->Imprimer1, fenetres[i]->Imprimer2}) {
                TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
                Printer().RemplacerCanvas(&page);
                a->trigger();
                Printer().RemplacerCanvas(nullptr);
                // The page's texts carry its instant.
                vues[i].push_back({Entete(page, page.Traces.size()), 0});
                EXPECT_GT(vues[i].back().entete.size(), 20u) << a->text().toStdString();
            }
        }
        return vues;
    }

    // The same with lunar returns, each computed for January 2027 as it opens.
    std::vector<std::vector<VueRetour>> Lunaires(const std::vector<DemandeRetour>& demandes, const std::vector<int>& pas)
    {
        Fermer();
        std::vector<TFormRL*> fenetres;
        std::vector<std::unique_ptr<TCanvasEnregistreur>> dessins;
        for (const DemandeRetour& d : demandes) {
            TFormRL* rl = Commande<TFormRL>(d.fiche, "RevolutionlunaireClick", [](TFormDataRS*) {});
            EXPECT_NE(rl, nullptr) << d.fiche->Nom;
            if (!rl) return {};
            fenetres.push_back(rl);
            dessins.push_back(std::make_unique<TCanvasEnregistreur>(rl->Image1->width(), rl->Image1->height()));
            rl->CanvasRemplace = dessins.back().get();
            TaperChamp(rl->MaskEditDate, "012027");
            QTest::mouseClick(rl->ButtonCalcul, Qt::LeftButton);
            dessins.back()->Effacer();
        }
        std::vector<std::vector<VueRetour>> vues(fenetres.size());
        for (const int i : pas) {
            QTest::mouseClick(fenetres[i]->SpinButton1Haut, Qt::LeftButton);
            EXPECT_EQ(MessagesEnregistres().size(), 0u) << MessagesEnregistres()[0].texte;
            const double jd = JdTTVersJdUT(fenetres[i]->JourJulienRL);
            vues[i].push_back({Entete(*dessins[i], 5), jd});
            EXPECT_NEAR((InstantMontre(vues[i].back().entete.at(4)) - jd) * 86400, 0, 1.0);
            const TFicheClient& fiche = *demandes[i].fiche;
            // The block at the top left names this window's person, the return's Moon is on
            // that person's natal Moon.
            EXPECT_EQ(vues[i].back().entete.at(0), fiche.Nom);
            EXPECT_EQ(vues[i].back().entete.at(1), "Né(e) le " + fiche.Date + " à " + fiche.Heure);
            EXPECT_EQ(vues[i].back().entete.at(2), fiche.Ville);
            EXPECT_LT(EcartSecondesArc(LongitudeRetours(SE_MOON, jd),
                                           LongitudeRetours(SE_MOON, JourJulienNatal(fiche))),
                      1.0)
                << fiche.Nom;
        }
        for (TFormRL* rl : fenetres) rl->CanvasRemplace = nullptr;
        return vues;
    }

    // The birth's UT from the record and its zone.
    static double JourJulienNatal(const TFicheClient& fiche)
    {
        const int j = std::stoi(fiche.Date.substr(0, 2)), m = std::stoi(fiche.Date.substr(3, 2)),
                  a = std::stoi(fiche.Date.substr(6, 4));
        const double heure = std::stoi(fiche.Heure.substr(0, 2)) + std::stoi(fiche.Heure.substr(3, 2)) / 60.0 -
                             std::stod(fiche.Fuseau);
        return swe_julday(a, m, j, heure, SE_GREG_CAL);
    }

    // The instant a header's line shows ("15.06.2027 à 21h17m15 (TU) - Paris"), UT.
    static double InstantMontre(const std::string& ligne)
    {
        const QString t = QString::fromStdString(ligne).left(21);
        return swe_julday(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt(),
                          t.mid(13, 2).toInt() + t.mid(16, 2).toInt() / 60.0 + t.mid(19, 2).toInt() / 3600.0,
                          SE_GREG_CAL);
    }

    // Each window of the pair, stepped after the other's steps, shows what it shows alone.
    static void Comparer(const std::vector<VueRetour>& ensemble, const std::vector<VueRetour>& seule, const char* nom)
    {
        SCOPED_TRACE(nom);
        ASSERT_EQ(ensemble.size(), seule.size());
        for (size_t k = 0; k < seule.size(); ++k) {
            EXPECT_EQ(ensemble[k].entete, seule[k].entete) << "step " << k + 1;
            EXPECT_NEAR((ensemble[k].jdUT - seule[k].jdUT) * 86400, 0, 0.01) << "step " << k + 1;
        }
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    std::map<const TFicheClient*, QWidget*> themes;
};

const DemandeRetour DurandParis{&DurandRetours, "Paris", "48.52", "2.20"};
const DemandeRetour DurandMontreal{&DurandRetours, "Montréal", "45.31", "-73.34"};
const DemandeRetour MartinMarseille{&MartinRetours, "Marseille", "43.18", "5.24"};

TEST_F(RetoursDeuxFenetres, TwoSolarReturnsOfTwoChartsEachStepTheirOwn)
{
    const auto seuleA = Solaires({DurandParis}, {0, 0});
    const auto seuleB = Solaires({MartinMarseille}, {0});
    ASSERT_EQ(seuleA.size(), 1u);
    ASSERT_EQ(seuleB.size(), 1u);
    ASSERT_EQ(seuleA[0].size(), 4u);
    EXPECT_TRUE(seuleA[0][0].entete.at(0).ends_with("Révolution solaire à 43 ans"));
    EXPECT_TRUE(seuleA[0][1].entete.at(0).ends_with("Révolution solaire à 44 ans"));
    EXPECT_TRUE(seuleB[0].at(0).entete.at(0).ends_with("Révolution solaire à 47 ans"));
    const auto ensemble = Solaires({DurandParis, MartinMarseille}, {0, 1, 0});
    ASSERT_EQ(ensemble.size(), 2u);
    Comparer(ensemble[0], seuleA[0], "Durand");
    Comparer(ensemble[1], seuleB[0], "Martin");
}

TEST_F(RetoursDeuxFenetres, TwoSolarReturnsOfOneChartAtTwoPlacesEachStepTheirOwn)
{
    const auto seuleA = Solaires({DurandParis}, {0, 0});
    const auto seuleB = Solaires({DurandMontreal}, {0});
    ASSERT_EQ(seuleB.size(), 1u);
    EXPECT_TRUE(seuleB[0].at(0).entete.at(1).ends_with(" - Montréal"));
    const auto ensemble = Solaires({DurandParis, DurandMontreal}, {0, 1, 0});
    ASSERT_EQ(ensemble.size(), 2u);
    Comparer(ensemble[0], seuleA.at(0), "Paris");
    Comparer(ensemble[1], seuleB[0], "Montréal");
}

TEST_F(RetoursDeuxFenetres, TwoLunarReturnsEachNameTheirOwnPerson)
{
    const auto seuleA = Lunaires({DemandeRetour{&DurandRetours}}, {0, 0});
    const auto seuleB = Lunaires({DemandeRetour{&MartinRetours}}, {0});
    const auto ensemble = Lunaires({DemandeRetour{&DurandRetours}, DemandeRetour{&MartinRetours}}, {0, 1, 0});
    ASSERT_EQ(ensemble.size(), 2u);
    Comparer(ensemble[0], seuleA.at(0), "Durand");
    Comparer(ensemble[1], seuleB.at(0), "Martin");
}


// Two solar returns of two charts open, then "RS Seule" in the first, then in the second: each
// chart window it opens carries its own return's profected and directed Ascendants (what its
// redraw and its pages show): the A4 page printed with each active shows that return's, not the
// return computed last.
TEST_F(RetoursDeuxFenetres, EachReturnsChartAloneCarriesItsOwnAnnualValues)
{
    Fermer();
    std::vector<TFormRS*> retours;
    for (const DemandeRetour& d : {DurandParis, MartinMarseille}) {
        retours.push_back(Commande<TFormRS>(d.fiche, "RevolutionSolaireClick", [&](TFormDataRS* dialogue) {
            TaperChamp(dialogue->MaskEdit1, "2026");
            TaperChamp(dialogue->EditVille, QString::fromUtf8(d.ville));
            TaperChamp(dialogue->EditLat, d.lat);
            TaperChamp(dialogue->EditLong, d.lon);
        }));
        ASSERT_NE(retours.back(), nullptr) << d.ville;
    }
    // The header's age, profected and directed Ascendants, as the window draws them.
    struct TValeursEntete {
        std::string age;
        QString profecte, dirige;
    };
    const auto valeurs = [](TFormRS* rs) {
        TValeursEntete v;
        v.profecte = ValeurEnteteRetour(rs, "Asc. profecté");
        v.dirige = ValeurEnteteRetour(rs, "Asc. dirigé");
        // Its first line, the title with the age.
        const std::vector<std::string> e = EnteteRetourDessine(rs, 1);
        if (!e.empty()) v.age = e[0];
        return v;
    };
    std::vector<std::pair<TFormAffSmpl*, TValeursEntete>> seules;
    for (size_t i = 0; i < retours.size(); ++i) {
        const TValeursEntete r = valeurs(retours[i]);
        ASSERT_FALSE(r.profecte.isEmpty());
        ASSERT_FALSE(r.dirige.isEmpty());
        const QList<QMdiSubWindow*> avant = f->ZoneMdi()->subWindowList();
        retours[i]->RSSeule1->trigger();
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (!avant.contains(s)) seules.emplace_back(s->findChild<TFormAffSmpl*>(), r);
        ASSERT_EQ(seules.size(), i + 1);
        ASSERT_NE(seules.back().first, nullptr);
    }
    ASSERT_NE(seules[0].second.profecte, seules[1].second.profecte);
    for (const auto& [seule, r] : seules) {
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seule));
        TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
        Printer().RemplacerCanvas(&page);
        f->Action("FilePrintItemClick")->trigger();
        Printer().RemplacerCanvas(nullptr);
        EXPECT_EQ(page.Textes(QString::fromUtf8("Asc. profecté")).size(), 1u) << r.age;
        EXPECT_EQ(page.Textes(r.profecte).size(), 1u) << r.age;
        EXPECT_EQ(page.Textes(r.dirige).size(), 1u) << r.age;
    }
}

// A grid's cells, column after column.
std::vector<std::string> CellulesRetours(const TKStringGrid* g, int colonnes)
{
    std::vector<std::string> c;
    for (int col = 0; col < colonnes; ++col)
        for (int r = 0; r < g->RowCount(); ++r) c.push_back(g->Cells(col, r).toStdString());
    return c;
}

// The solar return's profection spaces come from the natal tables its command computed: a return
// dialog left waiting while the other chart's return is asked, answered and opened, then
// answered, opens a window whose spaces are its own chart's, as when it is the only one asked.
TEST_F(RetoursDeuxFenetres, AReturnAskedWhileAnotherIsOpenedKeepsItsOwnChartsProfections)
{
    const auto repondre = [](const DemandeRetour& d) {
        return [d](TFormDataRS* dialogue) {
            TaperChamp(dialogue->MaskEdit1, "2026");
            TaperChamp(dialogue->EditVille, QString::fromUtf8(d.ville));
            TaperChamp(dialogue->EditLat, d.lat);
            TaperChamp(dialogue->EditLong, d.lon);
        };
    };
    std::map<const TFicheClient*, std::vector<std::string>> seules;
    for (const DemandeRetour& d : {DurandParis, MartinMarseille}) {
        Fermer();
        TFormRS* rs = Commande<TFormRS>(d.fiche, "RevolutionSolaireClick", repondre(d));
        ASSERT_NE(rs, nullptr);
        seules[d.fiche] = CellulesRetours(rs->GridProfections, 4);
        ASSERT_FALSE(seules[d.fiche].at(10).empty());
    }
    ASSERT_NE(seules[&DurandRetours], seules[&MartinRetours]);

    Fermer();
    Activer(&MartinRetours);
    Activer(&DurandRetours);
    std::set<QWidget*> connues = FenetresConnues();
    bool second = false, premier = false;
    RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* durand) {
        // Durand's dialog waits while Martin's chart window asks its own return.
        f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(themes[&MartinRetours]));
        QCoreApplication::processEvents();
        RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* martin) {
            second = true;
            repondre(MartinMarseille)(martin);
            QTest::mouseClick(martin->BitBtnOK, Qt::LeftButton);
        });
        f->Action("RevolutionSolaireClick")->trigger();
        premier = true;
        repondre(DurandParis)(durand);
        QTest::mouseClick(durand->BitBtnOK, Qt::LeftButton);
    });
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(themes[&DurandRetours]));
    f->Action("RevolutionSolaireClick")->trigger();
    ASSERT_TRUE(premier && second);
    std::map<const TFicheClient*, TFormRS*> retours;
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues))
        if (auto* rs = qobject_cast<TFormRS*>(w.data()))
            for (const TFicheClient* fiche : {&DurandRetours, &MartinRetours})
                // The window's title names its natal chart.
                if (rs->windowTitle() == QString::fromStdString(ThemeMontre(themes[fiche])->titreTheme) +
                                             QString::fromUtf8(" \\Révolution solaire"))
                    retours[fiche] = rs;
    ASSERT_EQ(retours.size(), 2u);
    EXPECT_EQ(CellulesRetours(retours[&DurandRetours]->GridProfections, 4), seules[&DurandRetours]);
    EXPECT_EQ(CellulesRetours(retours[&MartinRetours]->GridProfections, 4), seules[&MartinRetours]);
}

// The chart profected after Ibn Ezra and the soli-lunar chart of two charts: each window keeps
// what its command handed it (the profection tables, the quarter phases) and shows, after the
// other chart's window opened and stepped, what it shows alone.
TEST_F(RetoursDeuxFenetres, TheProfectedAndSoliLunarChartsOfTwoChartsKeepTheirOwnTables)
{
    struct Cas {
        const char* commande;
        std::function<const TKStringGrid*(QWidget*)> grille;
        int colonnes;
        std::function<void(QWidget*)> pas, calculer;
    };
    const Cas cas[] = {
        {"ThemeprofectIbnEzraClick", [](QWidget* w) { return qobject_cast<TFormThProf_Ezra*>(w)->GridProf; }, 3,
         [](QWidget* w) { QTest::mouseClick(qobject_cast<TFormThProf_Ezra*>(w)->BoutonsPas[5], Qt::LeftButton); },
         [](QWidget* w) {
             auto* ezra = qobject_cast<TFormThProf_Ezra*>(w);
             TaperChamp(ezra->MaskEditDate, "01.03.2031");
             TaperChamp(ezra->MaskEditHeure, "12:00:00");
             QTest::mouseClick(ezra->ButtonCalcul, Qt::LeftButton);
         }},
        {"AstrologieSolilunaire1Click", [](QWidget* w) { return qobject_cast<TFormSoliLune*>(w)->GridPhases; }, 4,
         [](QWidget* w) { QTest::mouseClick(qobject_cast<TFormSoliLune*>(w)->BtnPlus1an, Qt::LeftButton); },
         [](QWidget* w) {
             auto* sl = qobject_cast<TFormSoliLune*>(w);
             TaperChamp(sl->MaskEditDate, "01/03/2031");
             QTest::mouseClick(sl->BtnCalculer, Qt::LeftButton);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        // The window of a chart's command, the chart made active first.
        const auto ouvrir = [&](const TFicheClient* fiche) -> QWidget* {
            Activer(fiche);
            std::set<QWidget*> connues = FenetresConnues();
            f->Action(c.commande)->trigger();
            QCoreApplication::processEvents();
            return PremiereFenetreOuverteDepuis(connues);
        };
        Fermer();
        QWidget* seule = ouvrir(&DurandRetours);
        ASSERT_NE(seule, nullptr);
        c.calculer(seule);
        const std::vector<std::string> durand = CellulesRetours(c.grille(seule), c.colonnes);
        Fermer();
        QWidget* a = ouvrir(&DurandRetours);
        QWidget* b = ouvrir(&MartinRetours);
        ASSERT_TRUE(a && b);
        c.calculer(b);
        EXPECT_NE(CellulesRetours(c.grille(b), c.colonnes), durand);
        c.pas(b);
        c.calculer(a);
        EXPECT_EQ(CellulesRetours(c.grille(a), c.colonnes), durand);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres()[0].texte;
    }
}
}  // namespace
