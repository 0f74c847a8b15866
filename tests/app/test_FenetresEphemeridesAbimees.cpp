// Every registered window, opened as the user opens it on a chart whose own years lie in whole
// files, over an ephemeris folder whose planet and Moon files of 1800-2399 are cut short: each
// step a user takes (opening it, each choice of its radio buttons with each computing button, each
// spin box stepped, the windows these open) either computes nothing from the damaged files or
// stops with one French error box naming a damaged file, and no whole one. Whether a step
// computed from them is the library's own answer: every failure it returns is counted at the
// program's one door to it.
// The windows that read chart files find in the program folder a file of charts and a one-chart
// file of the damaged years: each list that offers them is chosen from as a user does, and the
// window, opened afresh, worked on them; a step that meets the damage there also shows nothing it
// did not show before (no count, row, label or drawing made of the failed computation).
// The sweep runs three times: on a chart of 1750 with both files damaged, with the Moon's file
// alone damaged (which the library blames on the planet file), and on a chart of the last evening
// the whole files hold, from which every step forward meets the damage.
#include <gtest/gtest.h>

#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/EphemeridesAbimees.h"
#include "tests/support/TextesGrilles.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "tests/app/PrincipaleEssai.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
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
// The charts that the chart files hold, in the damaged years but the first: the windows that read
// chart files offer these two by name.
const std::vector<TFicheClient> FichesDesAnneesAbimees = {
    {"Abime,Adam", "ABIMEADAM", "15/06/1750", "09h00m00", "Paris", "48.52", "2.20", "0", ""},  // whole files
    {"Abime,Paul", "ABIMEPAUL", "15/06/1901", "10h30m00", "Paris", "48.52", "2.20", "0", ""},
    {"Abime,Anne", "ABIMEANNE", "03/03/1950", "22h15m00", "Lyon", "45.45", "4.50", "1", ""},
    {"Abime,Eve", "ABIMEEVE", "20/08/2020", "07h05m00", "Paris", "48.52", "2.20", "2", ""}};
constexpr const char* FichierThemesAbimes = "Abimes.thz";
constexpr const char* ThemeSeulAbime = "Abime,Paul - Natal.cht";

// An item of a list that stands for one of those two files.
bool OffreFichierAbime(const QString& texte)
{
    const QString t = texte.trimmed().toLower();
    return t.startsWith(QStringLiteral("abimes.thz")) || t == QStringLiteral("abimes") ||
           t.startsWith(QStringLiteral("abime,paul - natal"));
}

// Buttons that leave the window, ask for a file or write the user's files: a computation is not
// what they do.
bool BoutonQuiCalculeSurFichiersAbimes(const QAbstractButton* b)
{
    QString t = b->text().toLower();
    if (t.isEmpty()) t = b->toolTip().toLower();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    return !TexteSansCalcul(t) && !t.contains(QStringLiteral("copier")) && t != QStringLiteral("ok") &&
           t != QStringLiteral("x");
}

// The same, once the window works on a chart file: the OK of a panel inside the window runs the
// criterion it holds; a dialog's OK still only closes it.
bool BoutonQuiCalculeSurFichierAbime(const QAbstractButton* b)
{
    if (BoutonQuiCalculeSurFichiersAbimes(b)) return true;
    QString t = b->text().toLower();
    t.remove(QLatin1Char('&'));
    return t.trimmed() == QStringLiteral("ok") && !qobject_cast<QDialog*>(b->window());
}

// What a window shows: the texts of its tables, lists, labels, fields and caption, and each of its
// pictures, so that a step can be seen to have shown nothing new.
std::set<QString> CeQueMontreLaFenetre(QWidget* fenetre)
{
    std::set<QString> vu = TextesGrillesEssai(*fenetre);
    vu.insert(QStringLiteral("titre:") + fenetre->windowTitle());
    for (const QLabel* l : fenetre->findChildren<QLabel*>())
        if (l->isVisibleTo(fenetre) && !l->text().isEmpty()) vu.insert(l->text());
    for (const QLineEdit* e : fenetre->findChildren<QLineEdit*>())
        if (e->isVisibleTo(fenetre) && !e->text().isEmpty()) vu.insert(e->text());
    for (const TImage* i : fenetre->findChildren<TImage*>()) {
        if (!i->isVisibleTo(fenetre)) continue;
        const QImage& image = i->Picture();
        const QByteArray octets(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        vu.insert(QStringLiteral("image:") + QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Md5).toHex()));
    }
    return vu;
}

class FenetresEphemeridesAbimees : public TBalayageFenetresEssai {
protected:
    FenetresEphemeridesAbimees() : TBalayageFenetresEssai("ephe-abimee-fenetres", {FicheAvantLesFichiersAbimes}) {}
    void AvantPrincipale() override
    {
        std::vector<TFicheClient> abimees = FichesDesAnneesAbimees;
        abimees.push_back(FicheFinDeFichier());
        ASSERT_TRUE(EcrireFichesThemes((dossier / FichierThemesAbimes).string(), abimees));
        const TFicheClient& seul = FichesDesAnneesAbimees[1];
        ASSERT_TRUE(EcrireFichierTexte((dossier / ThemeSeulAbime).string(),
                                       {seul.Nom, seul.Date, seul.Heure, seul.Ville, seul.Lat, seul.Long, seul.Fuseau, seul.Comment}));
        // The folder the user would have: every file whole but the planets' and the Moon's of
        // 1800 to 2399, cut short.
        ephemerides = std::make_unique<TEphemeridesAbimees>("ephe-abimee-fenetres-ephe");
        Abimer(true);
    }
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        QWidget* w = OuvrirThemeEssai(*f, ficheNatale);
        ASSERT_NE(w, nullptr);
        natal = TFormAffSmpl::SousFenetre(w);
        etatNatal = TEtatTheme::Lire();
    }
    void ApresPrincipale() override { ephemerides.reset(); }

    // The planets' and the Moon's files of 1800 to 2399 cut short (those of `fichiersAbimes`), or
    // whole again; the library reads them afresh from the next call on.
    void Abimer(bool abimes)
    {
        ephemerides->Abimer(abimes ? std::vector<std::string>(fichiersAbimes.begin(), fichiersAbimes.end())
                                   : std::vector<std::string>{});
    }

    // Everything closed but the main window and the chart's window, the active one on its chart.
    void Revenir()
    {
        RevenirAuNatal([this] { natal = TFormAffSmpl::SousFenetre(OuvrirThemeEssai(*f, ficheNatale)); });
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
    }


    // One step a user takes, run from the event loop as a click is. A step that met a failure of
    // the library shows exactly one box: an error naming one of the damaged files. True when it
    // met one.
    bool Pas(const std::string& quoi, const std::function<void()>& faire, QWidget* montre = nullptr)
    {
        QPointer<QWidget> vue(montre);
        const std::set<QString> vuAvant = montre ? CeQueMontreLaFenetre(montre) : std::set<QString>();
        EffacerMessagesEnregistres();
        DebutActionUtilisateur();
        const uint64_t echecs = NbEchecsEphemeride;
        QTimer::singleShot(0, qApp, [&faire] {
            faire();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        const auto& m = MessagesEnregistres();
        if (std::getenv("VESPRA_ABIMEE_PAS"))
            std::printf("%s / %s: %zu boîte(s), %s\n", classe.c_str(), quoi.c_str(), m.size(),
                        NbEchecsEphemeride != echecs ? "échec" : "calculé");
        for (const MessageAffiche& b : m)
            for (const char* anglais : {"Ephemeris", "ephemeris file", "damaged", "coefficients", "not found"})
                if (b.texte.find(anglais) != std::string::npos) anglaisMontre[classe + " / " + quoi] = b.texte;
        if (NbEchecsEphemeride != echecs) {
            const std::string abime = " du dossier " + ephemerides->Dossier().string() + " est endommagé.";
            // The questions the step asked before it computed (a year, "Oui", a name typed) are not
            // boxes of its failure.
            std::vector<MessageAffiche> erreurs;
            for (const MessageAffiche& b : m)
                if (b.type != TypeMessage::Confirmation && b.boutons != BoutonsMessage::OKAnnuler) erreurs.push_back(b);
            // A damaged file named, and no whole one.
            bool nomme = erreurs.size() == 1 && erreurs[0].type == TypeMessage::Erreur;
            if (nomme) {
                const std::string& t = erreurs[0].texte;
                nomme = std::any_of(fichiersAbimes.begin(), fichiersAbimes.end(),
                                    [&](const std::string& n) { return t.find(n + abime) != std::string::npos; });
                for (const char* entier : {"sepl_18.se1", "semo_18.se1", "seas_18.se1", "sepl_12.se1", "semo_12.se1"})
                    if (!fichiersAbimes.count(entier) && t.find(entier) != std::string::npos) nomme = false;
            }
            if (!nomme) {
                std::string boites = std::to_string(m.size()) + " boîte(s)";
                for (const MessageAffiche& b : m) boites += " [" + b.texte + "]";
                sansArret[classe + " / " + quoi] = boites;
            }
            if (vue) {
                std::string nouveau;
                for (const QString& t : CeQueMontreLaFenetre(vue))
                    if (!vuAvant.count(t)) nouveau += " [" + t.left(60).toStdString() + "]";
                if (!nouveau.empty()) resultatMontre[classe + " / " + quoi] = nouveau;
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
        // The window's own sliders (an age, a speed), not the scroll bars of its lists.
        std::vector<QPointer<QAbstractSlider>> curseurs;
        for (QAbstractSlider* s : fenetre->findChildren<QAbstractSlider*>()) {
            bool defilement = false;
            for (QWidget* p = s->parentWidget(); p && p != fenetre; p = p->parentWidget())
                defilement = defilement || qobject_cast<QAbstractScrollArea*>(p);
            if (!defilement && s->isVisibleTo(fenetre) && s->isEnabled()) curseurs.emplace_back(s);
        }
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
        // A slider moved a page on, as its key does.
        for (const QPointer<QAbstractSlider>& s : curseurs) {
            if (!garde || !s || !s->isEnabled() || !s->isVisibleTo(fenetre)) continue;
            Pas("curseur " + s->objectName().toStdString(), [s] {
                if (s) QTest::keyClick(s, Qt::Key_PageUp);
            });
            suivre();
        }
    }

    // True when one of the window's lists, shown or not, holds one of those files.
    static bool OffreLesFichiersAbimes(QWidget* fenetre)
    {
        for (const QListWidget* l : fenetre->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i)
                if (OffreFichierAbime(l->item(i)->text())) return true;
        for (const QTreeWidget* t : fenetre->findChildren<QTreeWidget*>())
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                if (OffreFichierAbime(t->topLevelItem(i)->text(0))) return true;
        return false;
    }

    // A window freshly opened, worked on the chart files it offers: round after round, each item
    // of a shown list that stands for one of them chosen as a user does (ticked, clicked,
    // double-clicked), then each computing button shown and enabled (a panel's OK included)
    // pressed once, until a round finds nothing new to do.
    void TravaillerSurFichier(QWidget* fenetre, std::set<QWidget*>& connues)
    {
        QPointer<QWidget> garde(fenetre);
        std::set<std::pair<const QObject*, QString>> choisis;
        std::set<const QObject*> presses;
        const auto suivre = [&] {
            for (QWidget* w : NouvellesFenetres(connues)) {
                connues.insert(w);
                Travailler(w, connues, 1);
            }
        };
        const auto pas = [&](const std::string& quoi, const std::function<void()>& faire) {
            if (Pas(quoi, faire, fenetre)) abimeesSurFichier.insert(classe);
            suivre();
        };
        for (int tour = 0; tour < 6 && garde; ++tour) {
            bool nouveau = false;
            for (QAbstractItemView* v : fenetre->findChildren<QAbstractItemView*>()) {
                auto* liste = qobject_cast<QListWidget*>(v);
                auto* arbre = qobject_cast<QTreeWidget*>(v);
                if ((!liste && !arbre) || !v->isVisibleTo(fenetre)) continue;
                const int n = liste ? liste->count() : arbre->topLevelItemCount();
                for (int i = 0; i < n; ++i) {
                    const QString texte = liste ? liste->item(i)->text() : arbre->topLevelItem(i)->text(0);
                    if (!OffreFichierAbime(texte) || !choisis.insert({v, texte}).second) continue;
                    nouveau = true;
                    surFichier.insert(classe);
                    QPointer<QAbstractItemView> vue(v);
                    // The item's place, found again: a step may have filled the list anew.
                    const auto rectangle = [vue, liste, arbre, texte]() -> QRect {
                        if (!vue) return {};
                        if (liste) {
                            const auto items = liste->findItems(texte, Qt::MatchExactly);
                            if (items.isEmpty()) return {};
                            liste->setCurrentItem(items[0]);
                            if (items[0]->flags() & Qt::ItemIsUserCheckable) items[0]->setCheckState(Qt::Checked);
                            return liste->visualItemRect(items[0]);
                        }
                        const auto items = arbre->findItems(texte, Qt::MatchExactly);
                        if (items.isEmpty()) return {};
                        arbre->setCurrentItem(items[0]);
                        if (items[0]->flags() & Qt::ItemIsUserCheckable) items[0]->setCheckState(0, Qt::Checked);
                        return arbre->visualItemRect(items[0]);
                    };
                    const std::string nom = texte.toStdString();
                    pas("fichier " + nom + " (clic)", [vue, rectangle] {
                        const QRect r = rectangle();
                        if (vue && r.isValid()) QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
                    });
                    if (!garde) return;
                    pas("fichier " + nom + " (double-clic)", [vue, rectangle] {
                        const QRect r = rectangle();
                        if (vue && r.isValid()) QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, r.center());
                    });
                    if (!garde) return;
                }
            }
            std::vector<QPointer<QAbstractButton>> boutons;
            for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(fenetre) && b->isEnabled() && !presses.count(b) &&
                    (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && BoutonQuiCalculeSurFichierAbime(b))
                    boutons.emplace_back(b);
            for (const QPointer<QAbstractButton>& b : boutons) {
                if (!garde || !b || !b->isEnabled() || !b->isVisibleTo(fenetre)) continue;
                presses.insert(b.data());
                nouveau = true;
                const std::string nom = (b->text().isEmpty() ? b->toolTip() : b->text()).toStdString();
                pas("sur fichier > " + nom, [b] {
                    if (b) b->click();
                });
            }
            if (!nouveau) return;
        }
    }

    // The window opened as the user opens it: through its menu command where it has one. True
    // when the opening met a damaged file.
    bool Ouvrir()
    {
        return Pas("ouverture", [this] {
            if (!ExecuterCommandeDeClasse(f->Hote(), classe)) CreerFenetreEnregistree(classe, f.get());
        });
    }

    // The whole sweep, step after step, over every registered window.
    void Balayer();

    std::set<std::string> fichiersAbimes = {"sepl_18.se1", "semo_18.se1"};
    TFicheClient ficheNatale = FicheAvantLesFichiersAbimes;
    std::unique_ptr<TEphemeridesAbimees> ephemerides;
    std::string classe;
    std::map<std::string, std::string> sansArret, anglaisMontre, resultatMontre;
    std::set<std::string> ouvertesSurFichiersEntiers;
    // The windows that offered the chart files of the damaged years, and those of them whose steps
    // on those files met the damage.
    std::set<std::string> surFichier, abimeesSurFichier;
};

void FenetresEphemeridesAbimees::Balayer()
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
        bool offre = false;
        for (QWidget* w : NouvellesFenetres(connues)) {
            connues.insert(w);
            QPointer<QWidget> ouverte(w);
            Travailler(w, connues, 0);
            if (ouverte && OffreLesFichiersAbimes(ouverte)) offre = true;
        }
        // A window that offers the chart files is opened afresh and worked on them.
        if (offre) {
            Revenir();
            connues = depart;
            Ouvrir();
            for (QWidget* w : NouvellesFenetres(connues)) {
                connues.insert(w);
                TravaillerSurFichier(w, connues);
            }
        }
        const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
        if (secondes > 1.5) std::printf("[ lent ] %s: %.1f s CPU\n", classe.c_str(), secondes);
    }
    std::string entiers;
    for (const std::string& c : ouvertesSurFichiersEntiers) entiers += " " + c;
    std::printf("Opened on whole files, then worked on damaged ones:%s\n", entiers.c_str());
    std::string offerts, abimes;
    for (const std::string& c : surFichier) offerts += " " + c;
    for (const std::string& c : abimeesSurFichier) abimes += " " + c;
    std::printf("Worked on the chart files of the damaged years:%s\nMet the damage there:%s\n", offerts.c_str(), abimes.c_str());
    // The moving transits' return and eclipse buttons were pressed on damaged files.
    if (!seule) {
        EXPECT_TRUE(ouvertesSurFichiersEntiers.count("TFormTRMobile"));
        // The statistics, the slideshow, the chart list and the group chart were given the files
        // and computed from them.
        for (const char* c : {"TFormStat", "TFormDiaporama", "TFormChartList", "TFormCollectif"}) {
            EXPECT_TRUE(abimeesSurFichier.count(c)) << c;
        }
    }
    EXPECT_EQ(sansArret, (std::map<std::string, std::string>{}));
    EXPECT_EQ(anglaisMontre, (std::map<std::string, std::string>{}));
    EXPECT_EQ(resultatMontre, (std::map<std::string, std::string>{}));
}

TEST_F(FenetresEphemeridesAbimees, EveryWindowStopsWithOneBoxNamingTheDamagedFile) { Balayer(); }

// The Moon's file alone damaged: the library then blames the planet file it reads with it, which
// no box may name.
// A chart of the last evening the whole files hold: a window that steps forward from it (the
// clock's day, a transit's year) meets the damaged files at its first step.
TEST_F(FenetresEphemeridesAbimees, OnAChartAtTheEdgeOfTheDamagedYearsEveryStepForwardStops)
{
    ficheNatale = {"Bord,Louis", "", "31/12/1799", "20h00m00", "Paris", "48.52", "2.20", "0", ""};
    natal = TFormAffSmpl::SousFenetre(OuvrirThemeEssai(*f, ficheNatale));
    ASSERT_NE(natal, nullptr);
    etatNatal = TEtatTheme::Lire();
    Balayer();
}

TEST_F(FenetresEphemeridesAbimees, WithTheMoonFileAloneDamagedEveryBoxNamesItAlone)
{
    fichiersAbimes = {"semo_18.se1"};
    Abimer(true);
    Balayer();
}

}  // namespace
