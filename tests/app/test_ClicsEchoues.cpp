// Every computing button of every registered window its menu command opens over a natal chart,
// pressed while the library's next call fails as an allocation fails: a failed action puts back
// the window's own state, not only the chart. The window shows what it showed (its title, fields,
// lists, labels and pictures) and keeps the chart it had; then every button pressed once leads
// where a window that never met the failures goes with the same presses: what a failed press set
// before computing (a mode, a chosen set, a date) was not kept behind an unchanged picture, for the
// next press to compute from. And no
// window writes the program's settings, for the time it is open or after: a chart window painted
// while it is open after its presses, and once it is closed, draws with the user's.
#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/ActionProtegee.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/ReglagesPeints.h"
#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/FichiersReglages.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/MessagesEssai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const TFicheClient NatalClicsEchoues = FicheDurandParis1984();

// What a window shows of itself: its title, its fields, ticks, sliders, spin boxes, lists and
// labels in order, and its pictures.
struct TEtatMontreClicEchoue {
    std::vector<std::string> controles;
    std::vector<QImage> images;
    bool operator==(const TEtatMontreClicEchoue&) const = default;
};

TEtatMontreClicEchoue EtatMontreClicEchoue(QWidget* w)
{
    TEtatMontreClicEchoue e;
    e.controles.push_back("titre " + w->windowTitle().toStdString());
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w)) continue;
        if (auto* l = qobject_cast<QLineEdit*>(c))
            e.controles.push_back("champ " + l->text().toStdString());
        else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable())
            e.controles.push_back("case " + b->text().toStdString() + (b->isChecked() ? " 1" : " 0"));
        else if (auto* s = qobject_cast<QSlider*>(c))
            e.controles.push_back("curseur " + std::to_string(s->value()));
        else if (auto* n = qobject_cast<QSpinBox*>(c))
            e.controles.push_back("compteur " + std::to_string(n->value()));
        else if (auto* l2 = qobject_cast<QComboBox*>(c))
            e.controles.push_back("liste " + std::to_string(l2->currentIndex()));
        else if (auto* l3 = qobject_cast<QListWidget*>(c))
            e.controles.push_back("rangée " + std::to_string(l3->currentRow()) + "/" + std::to_string(l3->count()));
        else if (auto* t = qobject_cast<QLabel*>(c))
            e.controles.push_back("étiquette " + t->text().toStdString());
    }
    for (const TImage* i : w->findChildren<TImage*>())
        if (i->isVisibleTo(w)) e.images.push_back(i->Picture());
    return e;
}

// The buttons that compute: not those that leave the window, print, ask for a file or write the
// user's, nor a dialog's "OK".
// Where `apres` first differs from `avant`: the control's two texts, or the picture's rank.
std::string EcartClicEchoue(const TEtatMontreClicEchoue& avant, const TEtatMontreClicEchoue& apres)
{
    if (avant.controles.size() != apres.controles.size())
        return std::to_string(avant.controles.size()) + " controls shown, then " + std::to_string(apres.controles.size());
    for (size_t i = 0; i < avant.controles.size(); ++i)
        if (avant.controles[i] != apres.controles[i]) return "« " + avant.controles[i] + " » became « " + apres.controles[i] + " »";
    if (avant.images.size() != apres.images.size()) return "pictures shown " + std::to_string(avant.images.size()) + ", then " + std::to_string(apres.images.size());
    for (size_t i = 0; i < avant.images.size(); ++i)
        if (!(avant.images[i] == apres.images[i])) return "picture " + std::to_string(i) + " redrawn";
    return "nothing";
}

std::vector<QAbstractButton*> BoutonsClicEchoue(QWidget* w)
{
    std::vector<QAbstractButton*> boutons;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(b) && b->isVisibleTo(w) && b->isEnabled() && BoutonDeCalcul(b))
            boutons.push_back(b);
    }
    return boutons;
}

class ClicsEchoues : public TBalayageFenetresEssai {
protected:
    ClicsEchoues() : TBalayageFenetresEssai("clics-echoues") {}
    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        // Windows that start from now start from one moment, however long the sweep takes.
        FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
        theme = OuvrirThemeEssai(*f, NatalClicsEchoues);
        ASSERT_NE(theme, nullptr);
        // Big houses turned on as the user turns them: a setting no window may change, even for
        // the time it is open.
        f->Action("Grandesmaisons1Click")->trigger();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(GrandesMaisons);
        EffacerMessagesEnregistres();
    }
    void TearDown() override
    {
        EssaiPorteEphemeride = nullptr;
        FixerHorloge({});
        QCoreApplication::sendPostedEvents();
        FermerFenetresAjoutees(depart);
        TBalayageFenetresEssai::TearDown();
    }
    // The window of `classe` its first menu command opens over the natal chart, any modal window
    // it runs answered; nullptr when it opens none that stays.
    QWidget* Ouvrir(const std::string& classe)
    {
        return FenetreOuverteParClasse(classe, [&] {
            ExecuterCommandeDeClasse(f->Hote(), classe);
            QCoreApplication::sendPostedEvents();
        });
    }
    static void Fermer(QPointer<QWidget>& w)
    {
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<QWidget> theme;
};

TEST_F(ClicsEchoues, EveryButtonOfEveryWindowFailingLeavesTheWindowAsItWas)
{
    std::vector<std::string> fautes;
    size_t boutons = 0, echoues = 0;
    std::set<std::string> classes;
    const std::string reglages = ReglagesPeints(theme).reglages;
    // What a window left of its own in the program's settings, open after its presses or closed.
    const auto reglagesLaisses = [&](const std::string& quand) {
        if (!theme) return;
        const std::string lus = ReglagesPeints(theme).reglages;
        if (lus == reglages) return;
        size_t i = 0;
        while (i < lus.size() && i < reglages.size() && lus[i] == reglages[i]) ++i;
        fautes.push_back(quand + ": the program's settings changed from « " + reglages.substr(i, 24) + " » to « " +
                         lus.substr(i, 24) + " » at " + std::to_string(i));
    };
    // Button k of the window's computing buttons pressed; false when the window or its list of
    // buttons is no longer what it was.
    const auto presser = [](QPointer<QWidget>& w, size_t n, size_t k) {
        if (!w) return false;
        const std::vector<QAbstractButton*> liste = BoutonsClicEchoue(w);
        if (liste.size() != n) return false;
        QTest::mouseClick(liste[k], Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        return static_cast<bool>(w);
    };
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;
        SCOPED_TRACE(classe);
        FermerFenetresAjoutees(depart);
        QPointer<QWidget> w = Ouvrir(classe);
        if (!w) continue;
        const size_t n = BoutonsClicEchoue(w).size();
        if (n == 0) {
            reglagesLaisses(classe + " open");
            Fermer(w);
            reglagesLaisses(classe + " closed");
            continue;
        }
        classes.insert(classe);
        std::vector<std::string> noms;
        for (QAbstractButton* b : BoutonsClicEchoue(w)) noms.push_back(classe + " \"" + b->text().toStdString() + "\"");
        // First each button pressed while the library's next call fails: a press that asked the
        // library changed nothing the window shows or keeps; one that asked nothing went through.
        std::vector<bool> passes(n, false);
        for (size_t k = 0; k < n; ++k) {
            ++boutons;
            EffacerMessagesEnregistres();
            if (!w || BoutonsClicEchoue(w).size() != n) break;
            const TEtatMontreClicEchoue avantClic = EtatMontreClicEchoue(w);
            const TEtatTheme* garde = ThemeFenetre(w);
            const std::optional<TEtatTheme> themeAvant = garde ? std::optional<TEtatTheme>(*garde) : std::nullopt;
            EssaiPorteEphemeride = [] {
                EssaiPorteEphemeride = nullptr;
                throw std::bad_alloc();
            };
            if (!presser(w, n, k)) break;
            passes[k] = EssaiPorteEphemeride != nullptr;
            EssaiPorteEphemeride = nullptr;
            if (passes[k]) continue;
            ++echoues;
            if (TextesErreurs() != std::vector<std::string>{MemoireInsuffisante}) fautes.push_back(noms[k] + ": not one box");
            if (const TEtatMontreClicEchoue apresClic = EtatMontreClicEchoue(w); !(apresClic == avantClic))
                fautes.push_back(noms[k] + ": the window shows a change: " + EcartClicEchoue(avantClic, apresClic));
            if (themeAvant && ThemeFenetre(w) && !ThemeFenetre(w)->Ecarts(*themeAvant).empty())
                fautes.push_back(noms[k] + ": the window's chart changed");
        }
        EffacerMessagesEnregistres();
        // Then every button pressed once, each press computing from what the failed ones left.
        std::vector<TEtatMontreClicEchoue> apres;
        for (size_t k = 0; k < n && presser(w, n, k); ++k) {
            EffacerMessagesEnregistres();
            apres.push_back(EtatMontreClicEchoue(w));
        }
        reglagesLaisses(classe + " open");
        Fermer(w);
        FermerFenetresAjoutees(depart);
        reglagesLaisses(classe + " closed");
        // The same presses in a window that never met a failure: those that went through first,
        // then every one.
        QPointer<QWidget> seul = Ouvrir(classe);
        if (!seul) {
            fautes.push_back(classe + ": opens no more");
            continue;
        }
        bool suite = true;
        for (size_t k = 0; k < n && suite; ++k)
            if (passes[k]) suite = presser(seul, n, k);
        for (size_t k = 0; k < apres.size() && suite; ++k) {
            suite = presser(seul, n, k);
            EffacerMessagesEnregistres();
            if (const TEtatMontreClicEchoue e = suite ? EtatMontreClicEchoue(seul) : apres[k]; !(e == apres[k])) {
                fautes.push_back(noms[k] + ": a failed press counted: " + EcartClicEchoue(e, apres[k]));
                break;
            }
        }
        Fermer(seul);
    }
    EXPECT_EQ(fautes, std::vector<std::string>{});
    // The windows that compute on a press: a sweep that found none would try nothing.
    EXPECT_GE(classes.size(), 30u) << boutons << " buttons";
    EXPECT_GE(echoues, 30u);
    std::printf("[ clics ] %zu buttons in %zu windows, %zu asked the library\n", boutons, classes.size(), echoues);
}

}  // namespace
