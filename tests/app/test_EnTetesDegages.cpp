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
#include "techniques/periods/ThProfecte.h"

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

// A heading's piece: a text font's words (« Profections 30° = 1 an », « - 54.0 ans »), not a house
// numeral nor a degree.
bool PieceEnTete(const Encre& e)
{
    static const QRegularExpression mot(QStringLiteral("[A-Za-zÀ-ÿ]{3}"));
    return PoliceDeTexte(e.police) && e.texte.contains(mot) && !NumeralDeRoue(e.texte.trimmed());
}

// The texts of a surface's headings: their pieces, and the values a heading's line writes between
// them in the symbol font (« Asc. dirigé : » then « 13l33 »), each written right before or after a
// piece of the line, from where it ends.
std::set<const Encre*> TextesDesEnTetes(const Surface& s)
{
    std::set<const Encre*> entetes;
    for (const Encre& e : s.textes)
        if (PieceEnTete(e)) entetes.insert(&e);
    for (bool ajout = true; ajout;) {
        ajout = false;
        for (const Encre& e : s.textes) {
            if (entetes.count(&e)) continue;
            for (const Encre* t : entetes) {
                const bool suite = std::abs(e.ordre - t->ordre) <= 1;
                const bool surLaLigne = e.boite.center().y() >= t->boite.top() && e.boite.center().y() <= t->boite.bottom();
                const int ecart = std::max(e.boite.left() - t->boite.right(), t->boite.left() - e.boite.right());
                if (suite && surLaLigne && ecart <= 2 * std::max(t->blanc, e.blanc)) {
                    ajout = entetes.insert(&e).second;
                    break;
                }
            }
        }
    }
    return entetes;
}

// Headings whose ink touches a label's ink (a degree, a glyph, a numeral), or comes within 3 pixels
// of it (at the screen's scale): beside the heading's last word, a degree reads as the heading's.
// `surfaces`, the ones looked at.
std::vector<std::string> EnTetesContreEtiquettes(const Observation& vue, const std::set<const TCanvas*>& surfaces)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (!surfaces.count(std::get<0>(cle)) || std::get<2>(cle) != 0) continue;
        const int marge = 3 * std::max(1, s.resolution / 96);
        const std::set<const Encre*> entetes = TextesDesEnTetes(s);
        for (const Encre& t : s.textes) {
            if (!PieceEnTete(t)) continue;
            const QRect autour = t.boite.adjusted(-marge, -marge, marge, marge);
            for (const Encre& e : s.textes) {
                if (entetes.count(&e) || !autour.intersects(e.boite)) continue;
                std::ostringstream o;
                o << "heading \"" << t.texte.toStdString() << "\" at " << t.boite.x() << "," << t.boite.y() << " "
                  << t.boite.width() << "x" << t.boite.height() << " touches \"" << e.texte.toStdString() << "\" at "
                  << e.boite.x() << "," << e.boite.y() << " " << e.boite.width() << "x" << e.boite.height();
                constats.push_back(o.str());
            }
        }
    }
    return constats;
}

class EnTetesDegages : public BureauPortableEssai {
protected:
    EnTetesDegages() : BureauPortableEssai("en-tetes", "VESPRA_ENTETES_PNG") {}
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
// line started under the declinations' ruler laid over the picture. On the crowded marks' charts, each
// piece of the line lies in the picture's part in view, under none of the window's rulers, panels or
// buttons, over no text and crossed by no line, and so on the page "Imprimer" prints, inside it.
TEST_F(EnTetesDegages, SolarReturnAloneShowsItsLineOfAscendantsWhole)
{
    std::ostringstream rapport;
    for (const CasTheme& theme : ChartsDesMarques) {
        SCOPED_TRACE(theme.nom);
        ASSERT_NE(Natal(*theme.fiche), nullptr);
        Observation vue;
        TFormAffSmpl* seule = OuvrirRetourSeul(vue, theme.nom);
        ASSERT_NE(seule, nullptr);
        const auto surface = vue.surfaces.find({&seule->Image1->Canvas(), 0, 0});
        ASSERT_NE(surface, vue.surfaces.end());
        const std::vector<Encre>& textes = surface->second.textes;
        EXPECT_EQ(std::count_if(textes.begin(), textes.end(), LigneRetourSeul), 3) << "the line under the wheel not seen";
        std::vector<std::string> constats;
        for (const std::string& c : TextesSousControles(*seule, vue))
            for (const Encre& e : textes)
                if (LigneRetourSeul(e) && c.starts_with("\"" + e.texte.toStdString() + "\"")) constats.push_back(c);
        // Nor over a label of the wheel, nor crossed by one of its lines.
        for (const Constat& c : vue.Constats())
            for (const char* legende : {"Asc. profecté", "Asc. dirigé", "Diviseur"})
                if (c.texte.find(legende) != std::string::npos) constats.push_back(c.texte);
        const QRect enVue = PartieEnVue(*seule->Image1);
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

// A window with a heading over its wheel, as a user opens it from the chart window, and what the
// user then does in it before looking.
struct FenetreAEnTete {
    const char* nom;
    std::function<QWidget*(TMainForm&)> ouvrir;
    std::function<void(QWidget&)> ensuite;
};

// The window the chart window's command `commande` opens (its dialog, when it runs one, answered
// with its defaults).
std::function<QWidget*(TMainForm&)> ParCommande(const char* commande)
{
    return [commande](TMainForm& f) -> QWidget* {
        const std::set<QWidget*> connues = FenetresConnues(f.ZoneMdi());
        QAction* a = f.Action(commande);
        if (!a || !a->isEnabled()) {
            ADD_FAILURE() << commande << " is not offered";
            return nullptr;
        }
        a->trigger();
        TournerBoucleEssai();
        const std::vector<QPointer<QWidget>> n = FenetresOuvertesDepuis(connues, nullptr, GenreFenetres::SansDialogues);
        return n.empty() ? nullptr : n.front().data();
    };
}
std::function<QWidget*(TMainForm&)> ParDialogue(const char* commande)
{
    return [commande](TMainForm& f) -> QWidget* {
        const TOuvertureParCommande r = OuvrirParCommande<TFormDataRS>(f, commande);
        return r.fenetres.empty() ? nullptr : r.fenetres.front();
    };
}
// The profected chart's "-" of "30 j" clicked `fois` times.
std::function<void(QWidget&)> ReculerProfection(int fois)
{
    return [fois](QWidget& w) {
        auto* p = qobject_cast<TFormThProfecte*>(&w);
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < fois; ++k) {
            QTest::mouseClick(p->BoutonsPas[6], Qt::LeftButton);
            TournerBoucleEssai();
        }
    };
}

// The windows with a heading above a wheel, on the crowded marks' charts at 1366 x 768: the profected
// chart's « - 54.0 ans » (Lyon 1972, a year back from 16 December 2026) ended against the profected
// MC's « 27°28 », a word beside a number, which the marks' check does not read as one phrase. No
// heading's ink touches a wheel's label, nor comes within 3 pixels of one.
TEST_F(EnTetesDegages, HeadingsKeepClearOfTheWheelsLabels)
{
    const FenetreAEnTete fenetres[] = {
        {"Profections 30° = 1 an", ParCommande("ThemeProfecteClick"), {}},
        {"Profections 30° = 1 an, 300 days back", ParCommande("ThemeProfecteClick"), ReculerProfection(10)},
        {"Ibn Ezra", ParCommande("ThemeprofectIbnEzraClick"), {}},
        {"solar return", ParDialogue("RevolutionSolaireClick"), {}},
        {"lunar return", ParDialogue("RevolutionlunaireClick"), {}},
        {"dynamic progressions", ParCommande("Thmeprogressdynamique1Click"), {}},
        {"directions", ParCommande("DirectionsKndigvsautres1Click"), {}},
        {"rhythmic directions", ParCommande("DirectionsRythmiques1Click"), {}},
        {"Transits mobiles", ParCommande("Transitsmobiles1Click"), {}},
        {"cosmogram", ParCommande("Cosmogramme1Click"), {}},
        {"triple wheel", ParCommande("TripleRoue1Click"), {}},
    };
    std::ostringstream rapport;
    int vues = 0;
    for (const CasTheme& theme : ChartsDesMarques) {
        SCOPED_TRACE(theme.nom);
        for (const FenetreAEnTete& fenetre : fenetres) {
            SCOPED_TRACE(fenetre.nom);
            ASSERT_NE(Natal(*theme.fiche), nullptr);
            Observation vue;
            QPointer<QWidget> w;
            Regarder(vue, [&] {
                w = fenetre.ouvrir(*f);
                if (w && fenetre.ensuite) fenetre.ensuite(*w);
            });
            ASSERT_TRUE(w);
            Garder(*w, std::string(fenetre.nom) + "-" + theme.nom);
            std::set<const TCanvas*> images;
            for (TImage* i : w->findChildren<TImage*>())
                if (i->isVisible()) images.insert(&i->Canvas());
            for (const auto& [cle, s] : vue.surfaces)
                if (images.count(std::get<0>(cle)))
                    vues += int(std::count_if(s.textes.begin(), s.textes.end(), PieceEnTete));
            const std::vector<std::string> c = EnTetesContreEtiquettes(vue, images);
            if (!c.empty()) {
                rapport << theme.nom << ", " << fenetre.nom << ":\n";
                for (const std::string& k : c) rapport << "  " << k << "\n";
            }
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_GT(vues, 100) << "the headings were not seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
