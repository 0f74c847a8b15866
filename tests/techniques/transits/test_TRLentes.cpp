// The slow-transit bar chart: the stations of 2024 against swetest, the rows a retrograde loop and
// a change of aspect give, the refusal without aspects, and the pages of 55 rows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>

#include "FixtureCurie.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "core/FonctionFormats.h"
#include "support/InstantsSwetest.h"
#include "techniques/transits/TRLentes.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantLisible.h"

namespace fs = std::filesystem;

namespace {

// The marks within ten days of `jour` on the rows of `planete` to the natal Sun, at `soleil`
// (radians), in aspect `aspect` (any when -1), with a 3° orb, the other natal points all at 200°.
std::vector<TMarqueLente> MarquesSoleilNatalLentes(const TEchantillonsLents& e, double debut, uint16_t aspects,
                                                   double soleil, int planete, int aspect, int jour)
{
    double natal[14];
    for (double& n : natal) n = 200 * DegVersRad;
    natal[1] = soleil;
    std::vector<TMarqueLente> marques;
    for (const TLigneLente& l : LignesTransitsLentes(e, debut, 366, aspects, false, float(3 * DegVersRad), natal))
        if (l.Planete == planete && l.Natal == 1 && (aspect < 0 || l.Aspect == aspect))
            for (const TMarqueLente& m : l.Marques)
                if (std::abs(m.Jour - jour) <= 10) marques.push_back(m);
    return marques;
}

// Those marks are one, on `jour`, of a direct passage.
void VerifierMarqueDirecteLentes(const std::vector<TMarqueLente>& marques, int jour)
{
    ASSERT_EQ(marques.size(), 1u);
    EXPECT_EQ(marques[0].Jour, jour);
    EXPECT_EQ(marques[0].Lettre, 'D');
}

class TRLentesTest : public FixtureCurie {
protected:
    void TearDown() override
    {
        delete fenetre;
        FixtureCurie::TearDown();
    }
    TFormTRLentes* fenetre = nullptr;
};

// Minutes from a grid text "dd.mm.yyyy - HHhMM" to the expected instant.
double EcartMinutes(const std::string& texte, int j, int m, int a, int h, int mi)
{
    const double lu = DateVersJd(std::stoi(texte.substr(0, 2)), std::stoi(texte.substr(3, 2)), std::stoi(texte.substr(6, 4)),
                                 (std::stoi(texte.substr(13, 2)) + std::stoi(texte.substr(16, 2)) / 60.0) / 24);
    return std::fabs(lu - DateVersJd(j, m, a, (h + mi / 60.0) / 24)) * 1440;
}

TEST_F(TRLentesTest, StationsOf2024MatchSwetest)
{
    fenetre = CreerFenetrePretee<TFormTRLentes>();
    fenetre->SpinEditAnnee->setValue(2024);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    // swetest's stations of 2024 (UT), in time order.
    struct Station {
        char planete, lettre;
        int j, m, h, mi;
    };
    const Station attendues[] = {
        {'H', 'D', 27, 1, 7, 35},  {'J', 'R', 2, 5, 17, 47},  {'G', 'R', 29, 6, 19, 6},
        {'I', 'R', 2, 7, 10, 41},  {'H', 'R', 1, 9, 15, 18},  {'F', 'R', 9, 10, 7, 5},
        {'J', 'D', 12, 10, 0, 32}, {'G', 'D', 15, 11, 14, 21}, {'I', 'D', 7, 12, 23, 43},
    };
    ASSERT_EQ(fenetre->NewGrid->RowCount(), 9);
    for (int r = 0; r < 9; ++r) {
        const Station& s = attendues[r];
        SCOPED_TRACE(r);
        EXPECT_EQ(fenetre->NewGrid->Cells(0, r), QString(QChar(s.planete)));
        EXPECT_EQ(fenetre->NewGrid->Cells(2, r), QString(QChar(s.lettre)));
        EXPECT_LE(EcartMinutes(fenetre->NewGrid->Cells(3, r).toStdString(), s.j, s.m, 2024, s.h, s.mi), 15);
    }
    // Saturn's retrograde station in Pisces, at 19°25' by swetest.
    EXPECT_EQ(fenetre->NewGrid->Cells(1, 2).toStdString(), "19l25");
    EXPECT_TRUE(fenetre->Imprimer->isEnabled());
}

// Near a slow planet's conjunction with the Sun, the light the Sun bends moves its place within
// hours: the morning's speed held for the whole day put a crossing half a minute from midnight on
// the wrong day, or on none. A natal point where swetest's planet stands 30 s before or after the
// midnights around the conjunction: one mark there, on the day of swetest's instant.
TEST_F(TRLentesTest, AMarkNearMidnightBehindTheSunStandsOnSwetestsDay)
{
    struct Cas {
        char planete;  // swetest's letter
        int corps;
        int jour, mois, annee;  // day of the conjunction
    };
    const Cas cas[] = {{'5', 6, 24, 6, 2025}, {'6', 7, 12, 3, 2025}, {'7', 8, 17, 5, 2025},
                       {'8', 9, 19, 3, 2025}, {'9', 10, 21, 1, 2025}, {'7', 8, 4, 6, 2029}};
    int annee = 0;
    double debut = 0;
    TEchantillonsLents e;
    for (const Cas& c : cas) {
        if (c.annee != annee) {
            annee = c.annee;
            debut = DateVersJd(1, 1, annee, 0);
            e = EchantillonnerLentes(debut, 368);
        }
        const double minuit = DateVersJd(c.jour, c.mois, c.annee, 0);
        for (double instant : {minuit - 1 - 30.0 / 86400, minuit - 1 + 30.0 / 86400, minuit - 30.0 / 86400,
                               minuit + 30.0 / 86400, minuit + 1 - 30.0 / 86400, minuit + 1 + 30.0 / 86400}) {
            SCOPED_TRACE(std::string(1, c.planete) + " " + InstantLisible(instant));
            // The planet may come back over the point months later, in its loop.
            const int jour = static_cast<int>(std::floor(instant - debut));
            const std::vector<TMarqueLente> marques = MarquesSoleilNatalLentes(
                e, debut, 1u << 0, swetest::LongitudeUT(c.planete, instant) * DegVersRad, c.corps, -1, jour);
            VerifierMarqueDirecteLentes(marques, jour);
        }
    }
}

// An aspect has two exact points, before and after the natal point: Saturn, direct in February
// 2025, passing each at noon of the 15th gives one mark on that day, whichever side it stands.
TEST_F(TRLentesTest, AnAspectIsMarkedOnItsDayOnEitherSideOfTheNatalPoint)
{
    const double debut = DateVersJd(1, 1, 2025, 0);
    const TEchantillonsLents e = EchantillonnerLentes(debut, 368);
    const double instant = DateVersJd(15, 2, 2025, 0.5);
    const double saturne = swetest::LongitudeUT('6', instant) * DegVersRad;
    const int jour = static_cast<int>(std::floor(instant - debut));
    for (int a = 1; a <= 7; ++a)
        for (const int cote : {1, -1}) {
            SCOPED_TRACE(std::to_string(a) + (cote > 0 ? " after" : " before"));
            const std::vector<TMarqueLente> marques = MarquesSoleilNatalLentes(
                e, debut, uint16_t(1u << a), saturne - cote * AnglesAspects[a + 1], 7, a, jour);
            VerifierMarqueDirecteLentes(marques, jour);
        }
}

// Saturn in 2024 passes 344° direct in spring, comes back over it retrograde in autumn and passes
// it again direct in December: one row, three exact days. Jupiter, going from 5° to 17° of Gemini,
// makes a semi-square then a sextile to 0°: two rows in that order.
TEST_F(TRLentesTest, ALoopStaysOnOneRowAndAnotherAspectOpensANewOne)
{
    const double debut = DateVersJd(1, 1, 2024, 0);
    const TEchantillonsLents e = EchantillonnerLentes(debut, 368);
    double natal[14] = {};
    for (int t = 1; t <= 13; ++t) natal[t] = 200 * DegVersRad;
    natal[1] = 344 * DegVersRad;
    natal[2] = 0;
    const auto lignes = LignesTransitsLentes(e, debut, 366, (1u << 0) | (1u << 2) | (1u << 3), false, float(3 * DegVersRad), natal);
    std::vector<const TLigneLente*> saturne, jupiter;
    for (const TLigneLente& l : lignes) {
        if (l.Planete == 7 && l.Natal == 1) saturne.push_back(&l);
        if (l.Planete == 6 && l.Natal == 2) jupiter.push_back(&l);
    }
    ASSERT_EQ(saturne.size(), 1u);
    EXPECT_EQ(saturne[0]->Aspect, 0);
    std::string lettres;
    for (const auto& m : saturne[0]->Marques) lettres += m.Lettre;
    EXPECT_EQ(lettres, "DRD");
    int interruptions = 0;
    for (size_t i = 1; i < saturne[0]->Barres.size(); ++i)
        if (saturne[0]->Barres[i].Jour != saturne[0]->Barres[i - 1].Jour + 1) ++interruptions;
    EXPECT_GE(interruptions, 1);
    ASSERT_EQ(jupiter.size(), 2u);
    EXPECT_EQ(jupiter[0]->Aspect, 2);
    EXPECT_EQ(jupiter[1]->Aspect, 3);
    ASSERT_EQ(jupiter[1]->Marques.size(), 1u);
    // swetest: Jupiter reaches 60° on 25 May 2024 (day 145), moving direct.
    EXPECT_EQ(jupiter[1]->Marques[0].Lettre, 'D');
    EXPECT_NEAR(jupiter[1]->Marques[0].Jour, 145, 1);
    // The bars are highest round the exact day.
    for (const TBarreLente& b : jupiter[1]->Barres) {
        if (std::abs(b.Jour - 145) <= 3) {
            EXPECT_EQ(b.Niveau, 3) << InstantLisible(b.Jour);
        }
    }
}

TEST_F(TRLentesTest, NoAspectIsRefusedAndPagesHold55Rows)
{
    fenetre = CreerFenetrePretee<TFormTRLentes>();
    for (int a = 0; a <= 8; ++a) fenetre->CheckListAspects->item(a)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Vous devez sélectionner au moins un aspect");
    EXPECT_FALSE(fenetre->Imprimer->isEnabled());
    EXPECT_FALSE(fenetre->CalculFait);

    for (int a = 0; a <= 8; ++a) fenetre->CheckListAspects->item(a)->setCheckState(Qt::Checked);
    fenetre->SpinEditAnnee->setValue(2024);
    fenetre->SpinEditOrbe->setValue(5);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_GT(fenetre->NbLignes, 55);
    EXPECT_EQ(fenetre->windowTitle().toStdString(), TitreTheme + " - Transits pour l'année 2024 - Orbe : 5 °");
    const fs::path pdf = SortiePdf("lentes.pdf");
    fenetre->Imprimer->trigger();
    const int pages = (fenetre->NbLignes + 54) / 55;
    EXPECT_EQ(PagesPdf(pdf), pages) << fenetre->NbLignes;
    const std::string t = Outil("pdftotext", pdf);
    int tetes = 0;
    for (size_t p = t.find("Transits pour l'année 2024"); p != std::string::npos; p = t.find("Transits pour l'année 2024", p + 1))
        ++tetes;
    EXPECT_EQ(tetes, pages);

    // Rows per page, on a recording surface in the printer's place: 55, then the rest.
    TCanvasEnregistreur papier(4960, 7016);
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    fenetre->Imprimer->trigger();
    Printer().RemplacerCanvas(nullptr);
    std::vector<int> lignesParPage;
    for (const TTrace& tr : papier.Traces) {
        if (tr.Type != TTypeTrace::Texte) continue;
        if (tr.Texte.contains(QString::fromUtf8("Transits pour l'année")))
            lignesParPage.push_back(0);
        else if (tr.Font.Name == QString::fromStdString(NomPoliceSymboles) && tr.Texte.size() == 5 && !lignesParPage.empty())
            ++lignesParPage.back();
    }
    ASSERT_EQ(static_cast<int>(lignesParPage.size()), pages);
    EXPECT_EQ(lignesParPage[0], 55);
    EXPECT_EQ(lignesParPage.back(), fenetre->NbLignes - 55 * (pages - 1));
}

}  // namespace
