// What a window writes as a heading or a line of values stays whole and apart, as a user sees it on a
// laptop (1366 x 768, the chart windows in the main window's frame): the solar return's chart window
// shows its line of Ascendants clear of the rulers and panels it lays over its picture, on screen and
// on its page; a heading over a wheel keeps clear of the wheel's labels. The windows are reached as a
// user reaches them (the chart window's menus, a dialog answered, a window's buttons), and what they
// draw is read off the surfaces they draw on. Set VESPRA_ENTETES_PNG to a folder to keep the pictures
// looked at.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/MomentPresent.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "tests/app/SurimpressionEssai.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/HorlogeFixe.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace surimpression {
namespace {

// The program as a user has it on a laptop: its main window 1366 x 768 above a task bar, the chart
// windows in its frame, one fixed day for the windows that open on "now".
class EnTetesDegages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, 728));
        FixerHorloge(QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone(0)));
        ASSERT_TRUE(OuvrirPrincipaleBureau("en-tetes", f, dossier, avant, depart));
        f->show();
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        FermerPrincipaleBureau(f, dossier, avant, depart);
        InstallerHorloge(nullptr);
    }

    // The chart of `fiche` alone in the frame, active, as a user opens it before a command.
    TFormAffSmpl* Natal(const TFicheClient& fiche)
    {
        return qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, fiche, true, depart));
    }

    // The picture kept under `nom` when VESPRA_ENTETES_PNG names a folder.
    static void Garder(QWidget& w, const std::string& nom)
    {
        const QByteArray d = qgetenv("VESPRA_ENTETES_PNG");
        if (!d.isEmpty()) w.grab().save(QString::fromUtf8(d) + "/" + QString::fromStdString(nom) + ".png");
    }

    // What the program draws while `geste` runs, each line of fields set apart by blanks read field
    // by field; the pages printed meanwhile each a document of `vue` of its own.
    static void Regarder(Observation& vue, const std::function<void()>& geste)
    {
        vue.parChamps = true;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        geste();
        InstallerEspionCanvas(nullptr);
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    TBureauGarde bureauDeDepart;  // the desktop given back after the test
};

// The line the solar return's chart window writes under its wheel: its captions and values.
bool LigneRetourSeul(const Encre& e)
{
    for (const char* legende : {"Asc. profecté", "Asc. dirigé", "Diviseur"})
        if (e.texte.contains(QString::fromUtf8(legende))) return true;
    return false;
}

// The solar return alone ("Révolution Solaire", the year typed, "OK", then "RS Seule") writes under
// its wheel the profected and directed Ascendants and the directed one's term ruler: at 1366 wide the
// line started under the declinations' ruler laid over the picture. On the report's charts, each
// piece of the line lies in the picture's part in view, under none of the window's rulers, panels or
// buttons, and on the page "Imprimer" prints, inside the page, over no text and crossed by no line.
TEST_F(EnTetesDegages, SolarReturnAloneShowsItsLineOfAscendantsWhole)
{
    std::ostringstream rapport;
    for (const CasTheme& theme : ChartsDesMarques) {
        SCOPED_TRACE(theme.nom);
        ASSERT_NE(Natal(*theme.fiche), nullptr);
        const TOuvertureParCommande rs = OuvrirParCommande<TFormDataRS>(*f, "RevolutionSolaireClick", [](TFormDataRS* d) {
            d->MaskEdit1->selectAll();
            QTest::keyClicks(d->MaskEdit1, "2026");
        });
        auto* retour = rs.Fenetre<TFormRS>();
        ASSERT_NE(retour, nullptr);
        Observation vue;
        Regarder(vue, [&] {
            retour->RSSeule1->trigger();
            TournerBoucleEssai();
        });
        TFormAffSmpl* seule = DerniereFenetreTheme(f->ZoneMdi());
        ASSERT_NE(seule, nullptr);
        ASSERT_EQ(TypeTheme, "RS");
        Garder(*seule, std::string("rs-seule-") + theme.nom);
        const auto surface = vue.surfaces.find({&seule->Image1->Canvas(), 0, 0});
        ASSERT_NE(surface, vue.surfaces.end());
        const std::vector<Encre>& textes = surface->second.textes;
        EXPECT_EQ(std::count_if(textes.begin(), textes.end(), LigneRetourSeul), 3) << "the line under the wheel not seen";
        std::vector<std::string> constats;
        for (const std::string& c : TextesSousControles(*seule, vue))
            for (const Encre& e : textes)
                if (LigneRetourSeul(e) && c.starts_with("\"" + e.texte.toStdString() + "\"")) constats.push_back(c);
        const QRect enVue = seule->ZoneVisible().translated(-seule->Image1->pos());
        for (const Encre& e : textes)
            if (LigneRetourSeul(e) && !enVue.contains(e.boite))
                constats.push_back("\"" + e.texte.toStdString() + "\" out of the part in view");
        // Printed from the main menu with the window active, as a user prints it.
        Observation page;
        Regarder(page, [&] {
            QAction* imprimer = f->Action("FilePrintItemClick");
            ASSERT_TRUE(imprimer && imprimer->isEnabled());
            imprimer->trigger();
            TournerBoucleEssai();
        });
        int pieces = 0;
        for (const auto& [cle, s] : page.surfaces)
            if (std::get<2>(cle)) pieces += int(std::count_if(s.textes.begin(), s.textes.end(), LigneRetourSeul));
        EXPECT_EQ(pieces, 3) << "the line not printed";
        for (const Constat& c : page.Constats())
            for (const char* legende : {"Asc. profecté", "Asc. dirigé", "Diviseur"})
                if (c.texte.find(legende) != std::string::npos) constats.push_back(c.texte);
        if (constats.empty()) continue;
        rapport << theme.nom << ":\n";
        for (const std::string& c : constats) rapport << "  " << c << "\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
