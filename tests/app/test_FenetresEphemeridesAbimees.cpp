// Every registered window, opened as the user opens it on a chart whose own years lie in whole
// files, over an ephemeris folder whose planet and Moon files of 1800-2399 are cut short: each
// step a user takes (opening it, each choice of its radio buttons with each computing button, each
// spin box stepped, the windows these open) either computes nothing from the damaged files or
// stops with one French error box naming a damaged file. Whether a step computed from them is the
// library's own answer: every failure it returns is counted at the program's one door to it.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <swephexp.h>

namespace fs = std::filesystem;

namespace {

const TFicheClient FicheAvantLesFichiersAbimes = {"Durand,Marie", "", "15/06/1750", "14h08m00", "Paris", "48.52", "2.20", "0", ""};

// Buttons that leave the window, ask for a file or write the user's files: a computation is not
// what they do.
bool BoutonQuiCalculeSurFichiersAbimes(const QAbstractButton* b)
{
    QString t = b->text().toLower();
    if (t.isEmpty()) t = b->toolTip().toLower();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    for (const char* mot : {"fermer", "quitter", "aide", "imprim", "export", "enregistr", "sauv", "supprim",
                            "effacer", "annuler", "fichier", "parcourir", "sortir", "backup", "restaur",
                            "renommer", "détruire", "vider", "copier"})
        if (t.contains(QString::fromUtf8(mot))) return false;
    return t != QStringLiteral("ok") && t != QStringLiteral("x");
}

class FenetresEphemeridesAbimees : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("ephe-abimee-fenetres", avant);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {FicheAvantLesFichiersAbimes}));
        // The folder the user would have: every file whole but the planets' and the Moon's of
        // 1800 to 2399, cut short.
        const char* env = std::getenv("VESPRA_EPHE");
        avantEphe = env ? env : "";
        source = env && *env ? env : VESPRA_DEFAULT_EPHE;
        ephe = dossier / "ephe";
        fs::create_directories(ephe);
        for (const auto& f : fs::directory_iterator(source)) fs::create_symlink(f.path(), ephe / f.path().filename());
        setenv("VESPRA_EPHE", ephe.c_str(), 1);
        Abimer(true);

        qputenv("VESPRA_PRINT_PDF", (dossier / "page.pdf").string().c_str());
        PreparerBalayageFenetres(f, modales, depart);
        if (HasFatalFailure()) return;
        QWidget* w = OuvrirThemeEssai(*f, FicheAvantLesFichiersAbimes);
        ASSERT_NE(w, nullptr);
        natal = TFormAffSmpl::SousFenetre(w);
        etatNatal = TEtatTheme::Lire();
    }
    void TearDown() override
    {
        TerminerBalayageFenetres(f, modales, depart);
        swe_close();
        if (avantEphe.empty())
            unsetenv("VESPRA_EPHE");
        else
            setenv("VESPRA_EPHE", avantEphe.c_str(), 1);
        InitialiserCheminEphemerides();
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
    }

    // The planets' and the Moon's files of 1800 to 2399 cut short, or whole again; the library
    // reads them afresh from the next call on.
    void Abimer(bool abimes)
    {
        for (const auto& [nom, taille] : {std::pair<const char*, size_t>{"sepl_18.se1", 100000}, {"semo_18.se1", 50000}}) {
            fs::remove(ephe / nom);
            if (abimes) {
                std::string octets(taille, '\0');
                std::ifstream(source / nom, std::ios::binary).read(octets.data(), octets.size());
                std::ofstream(ephe / nom, std::ios::binary).write(octets.data(), octets.size());
            } else {
                fs::create_symlink(source / nom, ephe / nom);
            }
        }
        swe_close();
        InitialiserCheminEphemerides();
        OublierPositionsCalculees();
    }

    // Everything closed but the main window and the chart's window, the active one on its chart.
    void Revenir()
    {
        FermerFenetresAjoutees(depart);
        const QList<QMdiSubWindow*> ouvertes = f->ZoneMdi()->subWindowList();
        if (!ouvertes.contains(natal)) {
            natal = TFormAffSmpl::SousFenetre(OuvrirThemeEssai(*f, FicheAvantLesFichiersAbimes));
        } else {
            for (QMdiSubWindow* s : ouvertes)
                if (s != natal) s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ChargerOptions();
        etatNatal.Remettre();
        f->ZoneMdi()->setActiveSubWindow(natal);
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
    }

    std::vector<QWidget*> NouvellesFenetres(const std::set<QWidget*>& connues)
    {
        std::vector<QWidget*> nouvelles;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!connues.count(w) && w->isVisible() && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip)
                nouvelles.push_back(w);
        return nouvelles;
    }

    // One step a user takes, run from the event loop as a click is. A step that met a failure of
    // the library shows exactly one box: an error naming one of the damaged files. True when it
    // met one.
    bool Pas(const std::string& quoi, const std::function<void()>& faire)
    {
        EffacerMessagesEnregistres();
        DebutActionUtilisateur();
        const uint64_t echecs = NbEchecsEphemeride;
        QTimer::singleShot(0, qApp, [&faire] {
            faire();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        const auto& m = MessagesEnregistres();
        for (const MessageAffiche& b : m)
            for (const char* anglais : {"Ephemeris", "ephemeris file", "damaged", "coefficients", "not found"})
                if (b.texte.find(anglais) != std::string::npos) anglaisMontre[classe + " / " + quoi] = b.texte;
        if (NbEchecsEphemeride != echecs) {
            const std::string abime = " du dossier " + ephe.string() + " est endommagé.";
            // The questions the step asked before it computed (a year, "Oui") are not boxes of
            // its failure.
            std::vector<MessageAffiche> erreurs;
            for (const MessageAffiche& b : m)
                if (b.type != TypeMessage::Confirmation) erreurs.push_back(b);
            const bool nomme = erreurs.size() == 1 && erreurs[0].type == TypeMessage::Erreur &&
                               (erreurs[0].texte.find("sepl_18.se1" + abime) != std::string::npos ||
                                erreurs[0].texte.find("semo_18.se1" + abime) != std::string::npos);
            if (!nomme) {
                std::string boites = std::to_string(m.size()) + " boîte(s)";
                for (const MessageAffiche& b : m) boites += " [" + b.texte + "]";
                sansArret[classe + " / " + quoi] = boites;
            }
        }
        EffacerMessagesEnregistres();
        return NbEchecsEphemeride != echecs;
    }

    // The window's steps as a user takes them: each choice of its radio buttons in turn, then each
    // computing button; each spin box stepped up; the windows they open worked through once in
    // the same way.
    void Travailler(QWidget* fenetre, std::set<QWidget*>& connues, int profondeur)
    {
        QPointer<QWidget> garde(fenetre);
        std::vector<QPointer<QAbstractButton>> boutons, choix;
        std::vector<QPointer<QAbstractSpinBox>> compteurs;
        for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(fenetre) || !b->isEnabled()) continue;
            if (qobject_cast<QRadioButton*>(b))
                choix.emplace_back(b);
            else if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && BoutonQuiCalculeSurFichiersAbimes(b))
                boutons.emplace_back(b);
        }
        for (QAbstractSpinBox* s : fenetre->findChildren<QAbstractSpinBox*>())
            if (s->isVisibleTo(fenetre) && s->isEnabled() && !s->isReadOnly()) compteurs.emplace_back(s);
        if (choix.empty()) choix.emplace_back(nullptr);
        const auto suivre = [&] {
            for (QWidget* w : NouvellesFenetres(connues)) {
                connues.insert(w);
                if (profondeur < 1) Travailler(w, connues, profondeur + 1);
            }
        };
        for (const QPointer<QAbstractButton>& c : choix) {
            if (!garde) return;
            const std::string nomChoix = c ? c->text().toStdString() : std::string();
            if (c && c->isEnabled() && c->isVisibleTo(fenetre)) Pas("choix " + nomChoix, [c] {
                    if (c) c->click();
                });
            for (const QPointer<QAbstractButton>& b : boutons) {
                if (!garde || !b || !b->isEnabled() || !b->isVisibleTo(fenetre)) continue;
                const std::string nom = (b->text().isEmpty() ? b->toolTip() : b->text()).toStdString();
                Pas(nomChoix + " > " + nom, [b] {
                    if (b) b->click();
                });
                suivre();
            }
        }
        for (const QPointer<QAbstractSpinBox>& s : compteurs) {
            if (!garde || !s || !s->isEnabled() || !s->isVisibleTo(fenetre)) continue;
            Pas("compteur " + s->objectName().toStdString(), [s] {
                if (s) s->stepUp();
            });
            suivre();
        }
    }

    // The window opened as the user opens it: through its menu command where it has one. True
    // when the opening met a damaged file.
    bool Ouvrir()
    {
        return Pas("ouverture", [this] {
            for (const TCommandeMenu& c : TableCommandes())
                if (c.classe == classe) {
                    ExecuterGestionnaire(c.gestionnaire, f->Hote());
                    return;
                }
            CreerFenetreEnregistree(classe, f.get());
        });
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier, ephe, source;
    std::string avant, avantEphe;
    QTimer modales;
    std::set<QWidget*> depart;
    QMdiSubWindow* natal = nullptr;
    TEtatTheme etatNatal;
    std::string classe;
    std::map<std::string, std::string> sansArret, anglaisMontre;
    std::set<std::string> ouvertesSurFichiersEntiers;
};

TEST_F(FenetresEphemeridesAbimees, EveryWindowStopsWithOneBoxNamingTheDamagedFile)
{
    const char* seule = std::getenv("VESPRA_ABIMEE_FENETRE");  // one window, when looking into it
    for (const std::string& c : FenetresEnregistrees()) {
        if (c == "TFormAffSmpl" || (seule && c != seule)) continue;
        classe = c;
        Revenir();
        const std::clock_t debut = std::clock();
        std::set<QWidget*> connues(depart);
        // A window that computes at today's date stops at its opening: its buttons (the returns
        // and eclipses of the moving transits, a spin box's step) meet the damage only once it
        // is open, so it is opened on whole files and they are cut short under it.
        if (Ouvrir() && NouvellesFenetres(connues).empty()) {
            Revenir();
            Abimer(false);
            Ouvrir();
            Abimer(true);
            ouvertesSurFichiersEntiers.insert(classe);
        }
        for (QWidget* w : NouvellesFenetres(connues)) {
            connues.insert(w);
            Travailler(w, connues, 0);
        }
        const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
        if (secondes > 1.5) std::printf("[ lent ] %s: %.1f s CPU\n", classe.c_str(), secondes);
    }
    std::string entiers;
    for (const std::string& c : ouvertesSurFichiersEntiers) entiers += " " + c;
    std::printf("Opened on whole files, then worked on damaged ones:%s\n", entiers.c_str());
    // The moving transits' return and eclipse buttons were pressed on damaged files.
    if (!seule) { EXPECT_TRUE(ouvertesSurFichiersEntiers.count("TFormTRMobile")); }
    EXPECT_EQ(sansArret, (std::map<std::string, std::string>{}));
    EXPECT_EQ(anglaisMontre, (std::map<std::string, std::string>{}));
}

}  // namespace
