// Two synastries open at once on two pairs of charts, as an astrologer compares two couples: each
// opened as a user opens it, "Synastrie" from the menu over the first chart's window, the second
// chart picked in the chart list. Their menus (exchange, composite and its MC choice, separate
// wheels, space-time chart, midpoint trees) and "Imprimer" pressed in turn with the other's: each
// window shows and prints what it shows and prints alone.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Image.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ListeThemesEssai.h"
#include "tests/support/RepondeurModales.h"
#include "tests/support/TextePdf.h"
#include "tests/support/ThemeEssai.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const TFicheClient DurandSynDeux = FicheDurandParis1984("2");
const TFicheClient MartinSynDeux = FicheMartinMarseille1980("1");
const TFicheClient LeroySynDeux = {"Leroy,Anne", "", "23/03/1975", "06h30m00", "Lyon", "45.45", "4.50", "1", ""};
const TFicheClient BlancSynDeux = {"Blanc,Louis", "", "02/10/1962", "22h15m00", "Nantes", "47.13", "-1.33", "1", ""};

class SynastrieDeuxFenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("deux-synastries", f, dossier, avant, depart));
        pdf = (dossier / "page.pdf").string();
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Couples.thz").string(),
                                       {DurandSynDeux, MartinSynDeux, LeroySynDeux, BlancSynDeux}));
        repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        FermerPrincipaleBureau(f, dossier, avant, depart);
    }

    // The chart window on `premier`, active; "Synastrie" from the menu, "Oui" to "from saved
    // data", then in the chart list the file and `second`'s row clicked, and "Thème".
    TFormSynastry* Ouvrir(const TFicheClient& premier, const TFicheClient& second)
    {
        if (!OuvrirThemeActifEssai(*f, premier)) return nullptr;
        QAction* synastrie = f->Action("SynastrieClick");
        if (!synastrie || !synastrie->isEnabled()) return nullptr;
        PreparerReponses({ReponseMessage::Oui});
        TFormLoadData* liste = FenetreOuvertePar<TFormLoadData>([&] { synastrie->trigger(); });
        if (!liste) return nullptr;
        bool choisie = false;
        TFormSynastry* synastrieOuverte = FenetreOuvertePar<TFormSynastry>([&] {
            choisie = ChoisirFicheListe(*liste, QStringLiteral("Couples.thz"), QString::fromStdString(second.Nom));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        return choisie ? synastrieOuverte : nullptr;
    }

    // What the window shows: its title, its tables' cells and the picture on view.
    static std::string Vue(TFormSynastry* w)
    {
        std::string v = w->windowTitle().toStdString() + "\n";
        for (TKStringGrid* g : {w->GridPositions, w->GridRepete})
            for (int r = 0; r < g->RowCount(); ++r) {
                for (int c = 0; c < g->Columns().Count(); ++c) v += g->Cells(c, r).toStdString() + "|";
                v += "\n";
            }
        for (TImage* i : {w->Image1, w->ImageSpatioTemp, w->ImageSepare, w->ImageCompo})
            if (i->isVisible()) {
                const QImage& p = i->Picture();
                v += i->objectName().toStdString() + " " +
                     QCryptographicHash::hash(QByteArrayView(p.constBits(), p.sizeInBytes()), QCryptographicHash::Md5)
                         .toHex()
                         .toStdString();
            }
        return v;
    }

    // "Imprimer": the page as pdftotext reads it.
    std::string Page(QWidget* w, const std::function<void()>& imprimer)
    {
        std::filesystem::remove(pdf);
        imprimer();
        return w->windowTitle().toStdString() + "\n" + TextePdf(pdf);
    }

    // The steps a user takes in a comparison window, in this order; each leaves what the window
    // shows, or the page it printed.
    static constexpr int NbEtapes = 9;
    static void Menu(QAction* a) { a->trigger(); }
    // "Options", the composite's MC choice, "Ok".
    static void ChoixMC(TFormSynastry* w, QRadioButton* choix)
    {
        Menu(w->Options1);
        QTest::mouseClick(choix, Qt::LeftButton);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    // A window keeps what its first steps leave (the spreading of an exchange, the MC marker's
    // size the composite sets): each window is taken there alone before its steps are recorded,
    // so that its steps then find it as they left it, alone or beside the other.
    static void Preparer(TFormSynastry* w)
    {
        Menu(w->Permuter);
        Menu(w->Permuter);
        Menu(w->Composite1);
        ChoixMC(w, w->InversionDuMC);
        Menu(w->Themesjuxtaposs1);
    }
    std::string Etape(TFormSynastry* w, int etape)
    {
        auto menu = Menu;
        auto imprimer = [&] { return Page(w, [w] { w->Imprimer1->trigger(); }); };
        auto mc = [w](QRadioButton* choix) { ChoixMC(w, choix); };
        switch (etape) {
        case 0: menu(w->Permuter); return Vue(w);
        case 1: return imprimer();
        case 2: menu(w->Permuter); return Vue(w);
        case 3: menu(w->Composite1); mc(w->PlanetesDirectes); return Vue(w);
        case 4: {
            const std::string page = imprimer();
            mc(w->InversionDuMC);
            return page + Vue(w);
        }
        case 5: menu(w->ThemesSepares); return Vue(w) + imprimer();
        case 6: menu(w->Themespatiotemporel1); return Vue(w) + imprimer();
        case 7:
            menu(w->ArbresdesMiPoints1);
            return Page(w, [w] { QTest::mouseClick(w->ButtonImprimerMiPoints, Qt::LeftButton); });
        default: menu(w->Themesjuxtaposs1); return Vue(w);
        }
    }

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<TRepondeurModales> repondeur;
    std::filesystem::path dossier;
    std::string avant, pdf;
    std::set<QWidget*> depart;
};

// Durand and Martin compared alone, then Leroy and Blanc beside them: the same steps taken in
// turn in both windows give each what it gave alone, its headings, its composite and its exchange
// included.
TEST_F(SynastrieDeuxFenetres, EachWindowShowsAndPrintsItsOwnPairWhileTheOtherActs)
{
    TFormSynastry* a = Ouvrir(DurandSynDeux, MartinSynDeux);
    ASSERT_NE(a, nullptr);
    Preparer(a);
    std::vector<std::string> seuleA;
    for (int e = 0; e < NbEtapes; ++e) seuleA.push_back(Etape(a, e));
    // Exchanged, the page compares Martin's chart to Durand's.
    EXPECT_NE(seuleA[1].find("Paul Martin comparé à"), std::string::npos) << seuleA[1];
    EXPECT_NE(seuleA[7].find("Synastrie entre Marie Durand et Paul Martin"), std::string::npos) << seuleA[7];

    TFormSynastry* b = Ouvrir(LeroySynDeux, BlancSynDeux);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(a->isVisible());
    Preparer(b);
    std::vector<std::string> seuleB;
    for (int e = 0; e < NbEtapes; ++e) seuleB.push_back(Etape(b, e));
    EXPECT_NE(seuleB[1].find("Louis Blanc comparé à"), std::string::npos) << seuleB[1];

    for (int e = 0; e < NbEtapes; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Etape(a, e), seuleA[e]);
        EXPECT_EQ(Etape(b, e), seuleB[e]);
    }

    // "Domitudes" from each (the comparison window gives way to it): each domitude window
    // compares its own comparison's two charts, though Leroy's was asked for last.
    auto domitudes = [](TFormSynastry* w) {
        return FenetreOuvertePar<TFormSynDom>([&] {
            w->Domitude1->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    };
    TFormSynDom* domA = domitudes(a);
    TFormSynDom* domB = domitudes(b);
    ASSERT_NE(domA, nullptr);
    ASSERT_NE(domB, nullptr);
    for (TFormSynDom* d : {domB, domA}) QTest::mouseClick(d->BtnChoixDomitude, Qt::LeftButton);
    const std::string pageA = Page(domA, [domA] { domA->Imprimer1->trigger(); });
    EXPECT_NE(pageA.find("Marie Durand"), std::string::npos) << pageA;
    EXPECT_NE(pageA.find("Paul Martin"), std::string::npos) << pageA;
    EXPECT_EQ(pageA.find("Leroy"), std::string::npos) << pageA;
    EXPECT_NE(pageA.find("15/06/1984"), std::string::npos) << pageA;
}

}  // namespace
