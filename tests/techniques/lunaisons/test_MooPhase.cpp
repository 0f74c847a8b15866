// The year's New and Full Moons and eclipses: instants and Moon places against swetest, the
// eclipse rows, the window's table and phase file, and its printed page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/Ephemeride.h"
#include "core/FichiersTravail.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/InstantsSwetest.h"
#include "techniques/transits/FixtureCurie.h"
#include "techniques/lunaisons/MooPhase.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

#include <QTest>
#include "tests/support/InstantLisible.h"
#include "tests/support/MessagesEssai.h"

namespace fs = std::filesystem;

namespace {
class PhasesLunaires : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        for (int i = 1; i <= 23; ++i) Positions[i][6] = Positions[i][1];
        EffacerFichiersTravail();
    }
    void TearDown() override
    {
        delete fenetre;
        FixtureCurie::TearDown();
    }
    double Separation() const override { return 8; }
    // The window opened on the program's chart, its year typed and "Calculer" pressed.
    TFormMoonPhases* Ouvrir(const char* annee)
    {
        fenetre = CreerFenetrePretee<TFormMoonPhases>();
        EXPECT_NE(fenetre, nullptr);
        if (!fenetre) return nullptr;
        fenetre->SpinEditAnnee->setText(annee);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        return fenetre;
    }
    // The page its "Imprimer" prints, on a recording surface.
    void Imprimer(TCanvasEnregistreur& c)
    {
        c.Imprimante = true;
        c.Resolution = 600;
        SortiePdf("phases.pdf");
        Printer().RemplacerCanvas(&c);
        QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
        Printer().RemplacerCanvas(nullptr);
    }
    // The Moons the page draws: the dotted line of each, from the wheel outward, in drawing order.
    static std::vector<const TTrace*> RayonsLunes(const TCanvasEnregistreur& c)
    {
        std::vector<const TTrace*> r;
        for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
            if (t->Pen.Style == psDot) r.push_back(t);
        return r;
    }
    // The Moons' glyphs in the Moon font, "D" and "A", in drawing order, and the dates beside them.
    static std::string GlyphesLunes(const TCanvasEnregistreur& c)
    {
        std::string g;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if (t->Font.Name == "Almanac MT") g += t->Texte.toStdString();
        return g;
    }
    QString Cellule(const QTableWidget* g, int r, int c)
    {
        const auto* i = g->item(r, c);
        return i ? i->text() : QString();
    }
    TFormMoonPhases* fenetre = nullptr;
};

// Each phase stands where swetest has the Sun-Moon angle exact, and its Moon is swetest's Moon at
// the instant listed: the phase is not listed a delta T early nor its Moon a minute off.
TEST_F(PhasesLunaires, EachPhaseIsSwetestsSyzygyAndItsMoonIsTheMoonAtThatInstant)
{
    EXPECT_EQ(PremiereDemiLunaison(2024), 1534);
    const auto phases = PhasesLunairesAnnee(2024);
    ASSERT_EQ(phases.size(), 25u);
    for (size_t i = 0; i < phases.size(); ++i) {
        const TPhaseLune& p = phases[i];
        SCOPED_TRACE(InstantLisible(p.JourUT));
        EXPECT_EQ(p.Nouvelle, i % 2 == 0);
        EXPECT_LT(std::fabs(swetest::SecondesAuPassage('1', '0', p.Nouvelle ? 0 : 180, p.JourUT)), 30);
        EXPECT_LT(swetest::EcartSecondesArc(swetest::LongitudeUT('1', p.JourUT), p.Longitude / DegVersRad), 2);
    }
    EXPECT_EQ(JdVersDate(phases[24].JourUT), "30.12.2024");
}

TEST_F(PhasesLunaires, TheYearsEclipsesFourOfEachKindAtMost)
{
    struct Cas {
        int annee;
        std::array<const char*, 4> solaires, saros, lunaires;
    };
    const Cas cas[] = {
        {2024,
         {"08.04.2024 à 18h17", "02.10.2024 à 18h45", "", ""},
         {"Saros 139", "Saros 144", "", ""},
         {"25.03.2024 à 07h13", "18.09.2024 à 02h44", "", ""}},
        // Five solar eclipses in 1805: the fifth, of 21 December, is not listed.
        {1805,
         {"01.01.1805 à 01h15", "30.01.1805 à 18h57", "26.06.1805 à 23h27", "26.07.1805 à 06h14"},
         {"Saros 109", "Saros 147", "Saros 114", "Saros 152"},
         {"15.01.1805 à 08h41", "11.07.1805 à 21h05", "", ""}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.annee);
        const TEclipsesAnnee e = EclipsesAnnee(c.annee);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(e.Solaires[r], c.solaires[r]);
            EXPECT_EQ(e.Saros[r], c.saros[r]);
            EXPECT_EQ(e.Lunaires[r], c.lunaires[r]);
        }
    }
}

TEST_F(PhasesLunaires, TheWindowListsThePhasesAndKeepsItsOwnPhaseFile)
{
    Ouvrir("2024");
    EXPECT_TRUE(fenetre->ButtonImprimer->isEnabled());
    const QTableWidget* g = fenetre->StringGrid1;
    EXPECT_EQ(Cellule(g, 0, 2), "Date et heure GMT");
    const QString r1[4] = {"01", "NL", "11.01.2024 11h57", "20Cap44"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Cellule(g, 1, c), r1[c]);
    EXPECT_EQ(Cellule(g, 2, 1), "PL");
    EXPECT_EQ(Cellule(g, 2, 2), "25.01.2024 17h54");
    EXPECT_TRUE(Cellule(g, 25, 2).startsWith("30.12.2024"));
    const QTableWidget* e = fenetre->StringGridEclipse;
    EXPECT_EQ(Cellule(e, 0, 1), QString::fromUtf8("08.04.2024 à 18h17"));
    EXPECT_EQ(Cellule(e, 1, 2), "Saros 144");
    EXPECT_EQ(Cellule(e, 4, 1), QString::fromUtf8("25.03.2024 à 07h13"));
    for (int r : {2, 3, 6, 7}) EXPECT_EQ(Cellule(e, r, 1), "") << r;

    // Its page: 25 Moons, the New Moon of 11 January first (its glyph "D", its date, its ray at
    // 290.7° on the wheel), then the Full Moon ("A") of 25 January.
    struct Page {
        std::string lunes;
        double premiere = -1;  // the first Moon's longitude, degrees
    };
    const auto page = [this] {
        TCanvasEnregistreur c(4800, 6800);
        Imprimer(c);
        Page p;
        p.lunes = GlyphesLunes(c);
        for (const char* date : {"11/01", "25/01", "30/12"}) p.lunes += " " + std::to_string(c.Textes(date).size());
        const auto rayons = RayonsLunes(c);
        p.lunes += " " + std::to_string(rayons.size());
        if (rayons.empty()) return p;
        const QPoint d = rayons[0]->Points[1] - rayons[0]->Points[0];
        p.premiere = std::fmod(std::atan2(-d.y(), d.x()) - fenetre->Start + 4 * M_PI, 2 * M_PI) / DegVersRad;
        return p;
    };
    const Page avant = page();
    EXPECT_EQ(avant.lunes, "DADADADADADADADADADADADAD 1 1 1 25");
    EXPECT_NEAR(avant.premiere, 290.7, 0.01 / DegVersRad);

    // The chart's own phase file written in between, and another window's year computed, leave
    // this window's page whole.
    LunesDuTheme();
    TFormMoonPhases* premiere = fenetre;
    fenetre = nullptr;
    Ouvrir("2025");
    delete fenetre;
    fenetre = premiere;
    const Page apres = page();
    EXPECT_EQ(apres.lunes, avant.lunes);
    EXPECT_EQ(apres.premiere, avant.premiere);
}

TEST_F(PhasesLunaires, BadYearsAreRefusedAndNothingIsComputed)
{
    struct Cas {
        const char* texte;
        const char* message;  // the start of the message
        const char* champApres;
    };
    const Cas cas[] = {{"0", "Pas d'année zéro ! ", "1"}, {"", "Année", ""}, {"19a4", "Année", "19a4"}, {"6000", "Année", "6000"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EffacerMessagesEnregistres();
        EffacerFichiersTravail();
        delete fenetre;
        Ouvrir(c.texte);
        ASSERT_EQ(TextesMessages().size(), 1u);
        EXPECT_EQ(TextesMessages()[0].rfind(c.message, 0), 0u) << TextesMessages()[0];
        EXPECT_EQ(fenetre->SpinEditAnnee->text().toStdString(), c.champApres);
        EXPECT_FALSE(fenetre->ButtonImprimer->isEnabled());
        for (int r = 1; r <= 25; ++r) EXPECT_EQ(Cellule(fenetre->StringGrid1, r, 2), "") << r;
    }
}

// The page on a recording surface: the title, the two columns of phases, the eclipses, the
// footnote; the Moon glyphs at their longitudes; no house ring for a chart without houses.
TEST_F(PhasesLunaires, ThePageHoldsTheListsAndDrawsHousesOnlyForAChartWithHouses)
{
    for (uint8_t systeme : {1, 0}) {
        SCOPED_TRACE(int(systeme));
        delete fenetre;
        fenetre = nullptr;
        SystemeMaisons = systeme;
        CalculerThemeCourant(static_cast<float>(Separation() * DegVersRad));
        Ouvrir("2024");
        TCanvasEnregistreur c(4800, 6800);
        Imprimer(c);
        EXPECT_EQ(c.Textes(QString::fromStdString(TitreTheme + "   -   Phases lunaires pour l'année 2024")).size(), 1u);
        EXPECT_EQ(c.Textes(QString::fromUtf8("01 NL 11.01.2024 11h57 20Cap44")).size(), 1u);
        EXPECT_EQ(c.Textes(QString::fromUtf8("18.09.2024 à 02h44")).size(), 1u);
        EXPECT_EQ(c.Textes(QString::fromUtf8("(heures exprimées en TU. Les heures des éclipses correspondent au "
                                             "maximum de leur intensité.)"))
                      .size(),
                  1u);
        // 25 Moon glyphs: 13 New Moons "D", 12 Full Moons "A", in the Moon font.
        int nouvelles = 0, pleines = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if (t->Font.Name == "Almanac MT") (t->Texte == "D" ? nouvelles : pleines) += 1;
        EXPECT_EQ(nouvelles, 13);
        EXPECT_EQ(pleines, 12);
        // The house ring is the circle of radius u = 2·round(1.33·o) around the centre.
        const int M = 96, o = static_cast<int>(std::lround(0.14 * (4800 - M))), u = 2 * static_cast<int>(std::lround(1.33 * o));
        int anneaux = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Ellipse))
            if (t->Boite.Width() == 2 * u) ++anneaux;
        EXPECT_EQ(anneaux, systeme ? 1 : 0);
    }
}

TEST_F(PhasesLunaires, PrintsOnePortraitPageInPdf)
{
    Ouvrir("2024");
    const fs::path pdf = SortiePdf("phases.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    const QString i = QString::fromStdString(Outil("pdfinfo", pdf));
    EXPECT_TRUE(i.contains(QRegularExpression("Pages: +1\\n"))) << i.toStdString();
    EXPECT_TRUE(i.contains(QRegularExpression("Page size: +595 x 842"))) << i.toStdString();
    const std::string t = Outil("pdftotext", pdf);
    EXPECT_NE(t.find("Phases lunaires pour l'année 2024"), std::string::npos) << t;
    EXPECT_NE(t.find("25 NL 30.12.2024"), std::string::npos) << t;
}

}  // namespace
