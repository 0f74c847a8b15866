// Two "Transits mobiles" windows open at once on two charts, as an astrologer keeps two clients'
// charts: each opened from the menu over its own chart window, its buttons clicked in turn with
// the other's. Each window's moments, header and printed page are what it gives alone, and its
// Mars return puts the library's Mars on its own chart's natal Mars; after the options change,
// each one's natal ring stands on the library's cusps and Black Moon of the new settings.
#include <gtest/gtest.h>

#include "tests/support/FenetresOuvertes.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "techniques/transits/Trmobile.h"
#include "tests/techniques/transits/EnteteTrMobile.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/OptionsEssai.h"
#include "tests/support/TextePdf.h"
#include "support/EcartAngles.h"
#include "tests/support/ThemeEssai.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

const TFicheClient DurandDeuxTrMobiles = FicheDurandParis1984("2");
const TFicheClient MartinDeuxTrMobiles = FicheMartinMarseille1980("1");

// What a window shows after a click: its moment, its fields, its header.
struct TVueTrMobile {
    double jour;
    std::string date, heure, entete;
    bool operator==(const TVueTrMobile&) const = default;
};

void PrintTo(const TVueTrMobile& v, std::ostream* os)
{
    *os << std::setprecision(12) << v.jour << " " << v.date << " " << v.heure << " \"" << v.entete << "\"";
}

class TrMobileDeuxFenetres : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("deux-transits-mobiles", f, dossier, avant, depart));
        pdf = (dossier / "page.pdf").string();
    }
    void TearDown() override
    {
        FermerPrincipaleBureau(f, dossier, avant, depart);
    }

    // The chart window on `fiche`, active, then "Transits mobiles" from the menu.
    TFormTRMobile* Ouvrir(const TFicheClient& fiche)
    {
        return OuvrirParMenuSurThemeEssai<TFormTRMobile>(*f, fiche, "Transitsmobiles1Click");
    }

    static void Taper(QLineEdit* champ, const QString& texte)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Delete);
        QTest::keyClicks(champ, texte);
        // The user leaves the field for the next one, whether or not the window has the focus.
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(champ, &sortie);
    }

    static TVueTrMobile Vue(const TFormTRMobile* w, const std::string& entete)
    {
        return {w->JourTransit, w->MaskEditDate->text().toStdString(), w->MaskEditHeure->text().toStdString(), entete};
    }

    // "Imprimer": the page as pdftotext reads it.
    std::string Page(TFormTRMobile* w)
    {
        std::filesystem::remove(pdf);
        QTest::mouseClick(w->BtnImprimer, Qt::LeftButton);
        return TextePdf(pdf);
    }

    // The steps pressed in each window, in this order: the moment typed and "Calcul",
    // "Retour de Mars", "+ 1j", "Imprimer".
    enum Etape { Calcul, RetourMars, PlusUnJour, Imprimer };
    struct TRelevesTrMobile {
        std::vector<TVueTrMobile> vues;
        std::string page;
    };
    void Presser(TFormTRMobile* w, Etape e, const QString& date, TRelevesTrMobile& r)
    {
        if (e == Imprimer) {
            r.page = Page(w);
            return;
        }
        if (e == Calcul) {
            Taper(w->MaskEditDate, date);
            Taper(w->MaskEditHeure, "15h46");
        }
        QPushButton* bouton = e == Calcul ? w->ButtonCalcul : e == RetourMars ? w->BtnMarsReturn : w->BtnPlus1;
        r.vues.push_back(Vue(w, EntetePeinteTrMobile([&] { QTest::mouseClick(bouton, Qt::LeftButton); })));
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant, pdf;
    std::set<QWidget*> depart;
};

// The library's Mars (degrees) at a UT instant.
double MarsDeuxTrMobiles(double jdUT)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    swe_calc_ut(jdUT, SE_MARS, DrapeauxSwe, x, erreur);
    return x[0];
}


// Durand's window alone, then Martin's opened beside it: the same steps pressed alternately in
// both, Martin's on another date, give each window what it gave alone. Before, a window's
// creation overwrote the natal Mars, Moon, day and declinations of the one already open, and
// its steps the moment, header and modes: Durand's "Retour de Mars" then found Martin's return
// under Durand's name, and her "+ 1j" stepped from Martin's date.
TEST_F(TrMobileDeuxFenetres, EachWindowKeepsItsChartMomentAndPageWhileTheOtherActs)
{
    const Etape etapes[] = {Calcul, RetourMars, PlusUnJour, Imprimer};
    TFormTRMobile* durand = Ouvrir(DurandDeuxTrMobiles);
    ASSERT_NE(durand, nullptr);
    TRelevesTrMobile seule;
    for (Etape e : etapes) Presser(durand, e, "15.12.2026", seule);
    ASSERT_EQ(seule.vues.size(), 3u);
    // Her Mars return puts the library's Mars on her natal Mars (15/06/1984 12h08 UT), within 1″.
    const double marsNatal = MarsDeuxTrMobiles(swe_julday(1984, 6, 15, 12 + 8 / 60.0, SE_GREG_CAL));
    EXPECT_LT(EcartSecondesArc(MarsDeuxTrMobiles(seule.vues[1].jour), marsNatal), 1.0);
    EXPECT_NE(seule.vues[1].entete.find("Marie Durand - Retour de Mars"), std::string::npos) << seule.vues[1].entete;
    EXPECT_NEAR(seule.vues[2].jour - seule.vues[1].jour, 1.0, 1e-9);
    EXPECT_NE(seule.page.find("Marie Durand - Transits au "), std::string::npos) << seule.page;
    EXPECT_NE(seule.page.find("Naissance le 15/06/1984"), std::string::npos) << seule.page;

    TFormTRMobile* martin = Ouvrir(MartinDeuxTrMobiles);
    ASSERT_NE(martin, nullptr);
    ASSERT_TRUE(durand->isVisible());
    TRelevesTrMobile martinSeul;
    for (Etape e : etapes) Presser(martin, e, "03.02.2025", martinSeul);
    ASSERT_EQ(martinSeul.vues.size(), 3u);
    const double marsMartin = MarsDeuxTrMobiles(swe_julday(1980, 1, 1, 12, SE_GREG_CAL));
    EXPECT_LT(EcartSecondesArc(MarsDeuxTrMobiles(martinSeul.vues[1].jour), marsMartin), 1.0);
    EXPECT_NE(martinSeul.vues[1].entete.find("Paul Martin - Retour de Mars"), std::string::npos);

    // Alternately: each step in Durand's window, then the same in Martin's.
    TRelevesTrMobile d, m;
    for (Etape e : etapes) {
        Presser(durand, e, "15.12.2026", d);
        Presser(martin, e, "03.02.2025", m);
    }
    EXPECT_EQ(d.vues, seule.vues);
    EXPECT_EQ(m.vues, martinSeul.vues);
    EXPECT_EQ(d.page, seule.page);
    EXPECT_EQ(m.page, martinSeul.page);
}

// The library's cusps (degrees, [1..12]) of a UT instant and place in a house system.
std::vector<double> CuspidesDeuxTrMobiles(double jdUT, double latitude, double longitude, char systeme)
{
    double cuspides[13] = {}, angles[10] = {};
    swe_houses(jdUT, latitude, longitude, systeme, cuspides, angles);
    return std::vector<double>(cuspides, cuspides + 13);
}

// The library's Black Moon (degrees) of a UT instant, mean or osculating.
double LuneNoireDeuxTrMobiles(double jdUT, bool moyenne)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    swe_calc_ut(jdUT, moyenne ? SE_MEAN_APOG : SE_OSCU_APOG, DrapeauxSwe, x, erreur);
    return x[0];
}

// "Transits mobiles" open on Lyon 03/03/1972 07h45 and on Québec 21/11/1995 22h10; the options'
// house system changed to Regiomontanus ("Appliquer") and "Lune noire moyenne" toggled in the
// menu; then "+ 1j" and "Calcul" in each. Each window's natal ring (cusps and Black Moon) is its
// chart's under the new settings as the library computes them, and its transiting Black Moon of the
// same kind. Before, each kept the Placidus cusps and the Black Moon of its opening, beside a
// transiting Black Moon of the other kind.
TEST_F(TrMobileDeuxFenetres, EachWindowsNatalRingFollowsTheSettingsAtItsNextStep)
{
    const TFicheClient lyon = {"Lyon,Anne", "", "03/03/1972", "07h45m00", "Lyon", "45.45", "4.50", "1", ""};
    const TFicheClient quebec = {"Tremblay,Luc", "", "21/11/1995", "22h10m00", "Quebec", "46.49", "-71.13", "-5", ""};
    struct Cas {
        const TFicheClient* fiche;
        double jdUT, latitude, longitude;
        TFormTRMobile* fenetre = nullptr;
    };
    Cas cas[] = {{&lyon, swe_julday(1972, 3, 3, 6.75, SE_GREG_CAL), 45.75, 4 + 50 / 60.0},
                 {&quebec, swe_julday(1995, 11, 22, 3 + 10 / 60.0, SE_GREG_CAL), 46 + 49 / 60.0, -(71 + 13 / 60.0)}};
    for (Cas& c : cas) {
        c.fenetre = Ouvrir(*c.fiche);
        ASSERT_NE(c.fenetre, nullptr);
    }
    ASSERT_NE(SystemeMaisons, 2);
    AppliquerSystemeMaisonsOptions(*f, 2);
    const bool moyenne = !LuneNoireMoyenne;
    QAction* luneNoire = f->Action("Lunenoiremoyenne1Click");
    ASSERT_NE(luneNoire, nullptr);
    luneNoire->trigger();
    ASSERT_EQ(LuneNoireMoyenne, moyenne);
    for (const Cas& c : cas) {
        for (QPushButton* bouton : {c.fenetre->BtnPlus1, c.fenetre->ButtonCalcul}) {
            SCOPED_TRACE(c.fiche->Ville + " " + bouton->toolTip().toStdString());
            QTest::mouseClick(bouton, Qt::LeftButton);
            const TEtatTheme* theme = ThemeFenetre(c.fenetre);
            ASSERT_NE(theme, nullptr);
            ASSERT_NEAR(theme->jourJulien, c.jdUT, 1e-6);
            const std::vector<double> attendues = CuspidesDeuxTrMobiles(c.jdUT, c.latitude, c.longitude, 'R');
            for (int i = 1; i <= 12; ++i)
                EXPECT_LT(EcartSecondesArc(theme->cuspidesRadix[i] * RadVersDeg, attendues[i]), 1.0)
                    << "cusp " << i;
            EXPECT_LT(EcartSecondesArc(theme->positions[14][6] * RadVersDeg,
                                                 LuneNoireDeuxTrMobiles(c.jdUT, moyenne)),
                      1.0);
            EXPECT_LT(EcartSecondesArc(theme->positions[14][1] * RadVersDeg,
                                                 LuneNoireDeuxTrMobiles(c.fenetre->JourTransit, moyenne)),
                      1.0);
        }
    }
}

}  // namespace
