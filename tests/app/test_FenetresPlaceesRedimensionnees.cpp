// Windows whose parts were placed by coordinates, opened from a chart window at the laptop's size
// and made smaller and larger by the user through the window manager: every control they show
// stays inside them and answers a click at its middle, and each picture is drawn again for its
// new room from what the window last computed (the library asked nothing), as a fresh window
// opened and resized to the same size draws it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <functional>
#include <string>
#include <vector>

#include "app/AffSmpl.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "data/Diaporama.h"
#include "platform/Image.h"
#include "techniques/assessment/BilanRET.h"
#include "techniques/harmoniques/Harmonic.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/points/Cosmogram.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/ControlesDansFenetre.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/PortableEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ThemeEssai.h"

namespace {

// A window of the table: the command that opens it, and what a user does in it first so that it
// shows what is to be looked at (a slide, a panel, the tables).
struct FenetrePlacee {
    const char* nom;
    std::function<QWidget*(QMenuBar*)> ouvrir;
    std::function<void(QWidget&)> preparer;
};

template <class T>
std::function<QWidget*(QMenuBar*)> OuvrirPlacee(const char* commande)
{
    return [commande](QMenuBar* barre) -> QWidget* { return FenetreDeLaCommandeMenu<T>(barre, commande); };
}

// The item of the window's menu bar the user reads `texte` on, clicked where it shows.
void CliquerMenuPlace(QWidget& w, const QString& texte)
{
    QMenuBar* barre = w.findChild<QMenuBar*>();
    ASSERT_NE(barre, nullptr);
    QAction* action = nullptr;
    for (QAction* a : barre->actions())
        if (a->text() == texte) action = a;
    ASSERT_NE(action, nullptr) << texte.toStdString();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(action).center());
    TournerBoucleEssai();
}

// The button the user reads `texte` on, clicked at its middle.
void CliquerBoutonPlace(QWidget& w, const QString& texte)
{
    QAbstractButton* bouton = nullptr;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&w) && b->text() == texte) bouton = b;
    ASSERT_NE(bouton, nullptr) << texte.toStdString();
    QTest::mouseClick(bouton, Qt::LeftButton);
    TournerBoucleEssai();
}

const FenetrePlacee FenetresPlacees[] = {
    {"bilan R.E.T.", OuvrirPlacee<TFormRET>("BilanRET1Click"), [](QWidget&) {}},
    {"harmoniques, ses tables", OuvrirPlacee<TFormHarmonic>("HarmoniquesClick"),
     [](QWidget& w) { CliquerBoutonPlace(w, QStringLiteral("Table des harmoniques")); }},
    {"harmoniques, le panneau de l'âge", OuvrirPlacee<TFormHarmonic>("HarmoniquesClick"),
     [](QWidget& w) { CliquerBoutonPlace(w, QString::fromUtf8("Harmonique-âge")); }},
    {"carte du monde", OuvrirPlacee<TFormCartog>("Cartographie1Click"), [](QWidget&) {}},
    {"carte détaillée", OuvrirPlacee<TFormCartog>("Cartographie1Click"),
     [](QWidget& w) {
         CliquerMenuPlace(w, QString::fromUtf8("Carte détaillée"));
         CliquerBoutonPlace(w, QStringLiteral("OK"));
     }},
    {"cosmogramme", OuvrirPlacee<TFormCosmo>("Cosmogramme1Click"), [](QWidget&) {}},
    {"cosmogramme, ses isotrapèzes tracés", OuvrirPlacee<TFormCosmo>("Cosmogramme1Click"),
     [](QWidget& w) {
         // The first harmonic chosen from its list by the keyboard, then the isotrapezes drawn over the dial.
         QComboBox* harmonique = dynamic_cast<TFormCosmo&>(w).ComboBoxHarmonic;
         QTest::mouseClick(harmonique, Qt::LeftButton);
         QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : harmonique, Qt::Key_Escape);
         QTest::keyClick(harmonique, Qt::Key_Home);
         TournerBoucleEssai();
         ASSERT_EQ(harmonique->currentIndex(), 0);
         CliquerBoutonPlace(w, QStringLiteral("IsoTrap"));
     }},
    {"diaporama", OuvrirPlacee<TFormDiaporama>("Diaporama1Click"),
     [](QWidget& w) {
         CliquerBoutonPlace(w, QStringLiteral("Ouvrir"));
         auto* liste = dynamic_cast<TFormDiaporama&>(w).FileListBox1;
         ASSERT_GT(liste->count(), 0);
         const QRect ligne = liste->visualItemRect(liste->item(0));
         QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
         QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
         TournerBoucleEssai();
         ASSERT_TRUE(liste->isHidden()) << "no chart file opened";
     }},
};

class FenetresPlaceesRedimensionnees : public TPortableEssai {
protected:
    // A chart file in the program folder, for the slide show.
    FenetresPlaceesRedimensionnees() : TPortableEssai("fenetres-placees-redimensionnees", true, {FicheLyon1985()}) {}

    // The window opened over the chart window, resized to `taille` when one is given, then
    // prepared as the user prepares it.
    QWidget* Ouvrir(const FenetrePlacee& p, QSize taille = {})
    {
        RendreThemeActif();
        QWidget* w = p.ouvrir(f->menuBar());
        if (!w) return nullptr;
        if (taille.isValid()) RedimensionnerCommeLeGestionnaire(*w, taille);
        p.preparer(*w);
        EffacerMessagesEnregistres();
        return w;
    }

    // The pictures the window shows, as a user sees them.
    static std::vector<QImage> Vues(QWidget& w)
    {
        std::vector<QImage> v;
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisibleTo(&w) && (dynamic_cast<TImage*>(c) || dynamic_cast<TImageLosange*>(c)))
                v.push_back(c->grab().toImage().convertToFormat(QImage::Format_RGB32));
        return v;
    }

    // The pictures of a window freshly opened, resized to `taille` and prepared there: what the
    // user's action draws at that size.
    std::vector<QImage> VuesFraiches(const FenetrePlacee& p, QSize taille)
    {
        QPointer<QWidget> neuve = Ouvrir(p, taille);
        if (!neuve) return {};
        std::vector<QImage> v = Vues(*neuve);
        neuve->close();
        TournerBoucleEssai();
        return v;
    }

    TBureauGarde bureau;  // the desktop given back after the test
};

TEST_F(FenetresPlaceesRedimensionnees, ControlsStayInReachAndPicturesAreDrawnForEachSize)
{
    for (const FenetrePlacee& p : FenetresPlacees) {
        SCOPED_TRACE(p.nom);
        QPointer<QWidget> w = Ouvrir(p);
        ASSERT_TRUE(w);
        const QSize ouverture = w->size();
        const std::vector<QImage> avant = Vues(*w);
        ASSERT_FALSE(avant.empty());
        for (const QSize taille : {QSize(900, 650), QSize(760, 560), QSize(1100, 700)}) {
            SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
            static int64_t demandes = 0;
            demandes = 0;
            EssaiDemandeBibliotheque = [] { ++demandes; };
            RedimensionnerCommeLeGestionnaire(*w, taille);
            const std::vector<QImage> vues = w ? Vues(*w) : std::vector<QImage>{};
            EssaiDemandeBibliotheque = nullptr;
            ASSERT_TRUE(w);
            EXPECT_EQ(demandes, 0) << "the resize or the paint asked the library";
            ASSERT_EQ(w->size(), taille.expandedTo(w->minimumSize()));
            const std::vector<std::string> coupes = ControlesCoupes(w);
            EXPECT_TRUE(coupes.empty()) << coupes.size() << " cut, the first: " << coupes.front();
            // Each button shown is what a click at its middle meets.
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(w) || b->isWindow()) continue;
                const QPoint milieu = b->mapTo(w.data(), b->rect().center());
                EXPECT_TRUE(w->rect().contains(milieu)) << b->text().toStdString();
                QWidget* touche = w->childAt(milieu);
                EXPECT_TRUE(touche == b || b->isAncestorOf(touche)) << b->text().toStdString();
            }
            const std::vector<QImage> attendues = VuesFraiches(p, w->size());
            ASSERT_EQ(vues.size(), attendues.size());
            for (size_t i = 0; i < vues.size(); ++i) {
                EXPECT_EQ(vues[i].size(), attendues[i].size()) << "picture " << i;
                EXPECT_TRUE(vues[i] == attendues[i]) << "picture " << i;
            }
        }
        // Back at its opening size, the pictures the window opened with.
        RedimensionnerCommeLeGestionnaire(*w, ouverture);
        const std::vector<QImage> apres = Vues(*w);
        ASSERT_EQ(apres.size(), avant.size());
        for (size_t i = 0; i < avant.size(); ++i) EXPECT_TRUE(apres[i] == avant[i]) << "picture " << i;
        w->close();
        TournerBoucleEssai();
    }
}

}  // namespace
