// Points at the edges of the signs (the last half degree of a sign, exactly on the cusp of two
// signs, a full circle) through the one sign routine and the techniques that read it: the sign
// itself, the dignities of a place, the ruler the medieval death grid names, and the reception of
// the horary judgment, and the conjunctions in one sign of "Aspects à la carte". A point in the
// last half degree of a sign is still in it (a rounding to
// the nearest degree would put it in the next), and a point on a cusp is in the sign the cusp
// opens, even as it comes back from radians a hair under it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Dignites.h"
#include "core/Messages.h"
#include "techniques/commun/Controles.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/transits/FixtureTransits.h"
#include "techniques/traditional/HoraireJugement.h"
#include "techniques/traditional/MedievalCalcul.h"
#include "tests/support/CommandesFenetre.h"

namespace {

struct TPointAuBord {
    double degres;  // the longitude, degrees, turned to radians as the program stores it
    int signe;      // 1 Aries to 12 Pisces
};

const TPointAuBord PointsAuxBordsDesSignes[] = {
    {29.5, 1},    {29.99, 1},   {30, 2},      {59.75, 2},   {60, 3},      {89.6, 3},  {90, 4},
    {119.6, 4},   {120, 5},     {149.9, 5},   {150, 6},     {210, 8},     {239.7, 8}, {240, 9},
    {299.99, 10}, {330, 12},    {359.6, 12},  {360, 1},     {0, 1},       {0.4, 1},
};

TEST(SignesAuxBords, EveryUserOfTheSignRoutineReadsTheSignThePointIsIn)
{
    for (const TPointAuBord& p : PointsAuxBordsDesSignes) {
        SCOPED_TRACE(p.degres);
        const double l = p.degres * DegVersRad;
        EXPECT_EQ(SigneDeLongitude(l), p.signe);

        // The dignities of the place: its domicile's ruler and its exile.
        const TRegentsLieu r = RegentsDuLieu(l, false);
        EXPECT_EQ(r.domicile, DomicileSigne[p.signe]);
        EXPECT_EQ(r.exil, ExilSigne[p.signe]);

        // The medieval death grid: the ruler of the Ascendant's sign and of the fourth cusp's.
        TThemeMedieval t;
        t.Positions[11][6] = l;
        t.Cuspides[4] = l;
        const TGrilleMort g = CalculerGrilleMort(t);
        EXPECT_EQ(g.Maitres[1], DomicileSigne[p.signe]);
        EXPECT_EQ(g.Maitres[5], DomicileSigne[p.signe]);

        // The horary reception: the Moon at the point, every other planet in Taurus, the Moon's
        // exaltation. The ruler of the Moon's sign receives her there (in Cancer she is in her own
        // domicile); of the others, only Venus, in her own domicile, counts a reception.
        TPlanetesHoraires h;
        for (int q = 1; q <= 7; ++q) h.longitude[q] = 45 * DegVersRad;
        h.longitude[2] = l;
        TTableauForces forces = {};
        ForcesPlanetaires(h, forces, true);
        const int maitre = DomicileSigne[p.signe];
        for (int q = 1; q <= 7; ++q) {
            const bool recoit = q == 2 || q == maitre || q == 4;
            EXPECT_EQ(forces[q][3], recoit ? 5 : 0) << "planète " << q;
        }
    }
}

// Conjunctions at the edges of the signs, with the body's longitude at the instant of each
// (swetest -bj<instant> -ut): the sign is the conjunction's there, whatever sign either body
// stood in at the start of its day.
struct TConjonctionAuBord {
    int p1, p2;        // their rows in the window's lists P1 and P2
    const char* annee;
    const char* date;  // the row's date (UT)
    int signe;         // the sign the conjunction lies in
    int voisin;        // the sign across the nearer cusp, which must not list it
};

const TConjonctionAuBord ConjonctionsAuxBords[] = {
    // Sun and Mars, 23.10.2006 06:45:57 UT at 209.7230: the last 0.28° of Libra.
    {0, 2, "2006", "23.10.2006", 7, 8},
    // Mercury and Jupiter, 12.07.2001 22:28:53 UT at 89.9855: 52" short of Cancer, on the cusp.
    {1, 3, "2001", "12.07.2001", 3, 4},
    // Mercury and Uranus, 09.03.2011 16:05:25 UT at 359.8664: the last 0.13° of Pisces.
    {1, 5, "2011", "09.03.2011", 12, 1},
    // Sun and Mercury, 23.10.2007 23:54:48 UT at 210.1931: Scorpio's first 0.2°, the Sun still in
    // Libra at the day's start.
    {0, 0, "2007", "23.10.2007", 8, 7},
    // Mercury and Jupiter, 20.12.2007 21:53:36 UT at 270.4744: Mercury still in Sagittarius at the
    // day's start.
    {1, 3, "2007", "20.12.2007", 10, 9},
    // Jupiter and Uranus, 08.06.2010 11:26:24 UT at 0.2943: Aries' first 0.3°.
    {4, 5, "2010", "08.06.2010", 1, 12},
};

class SignesAuxBordsAspectsAuChoix : public FixtureTransits {
protected:
    // The rows "Calculer" lists for the conjunctions of the points ticked in the sign clicked.
    std::vector<QString> Dates(TFormAspectsAuChoix& f, int signe)
    {
        // On its round, where a user clicks (the button is wider than its glyph).
        CliquerCase(f.RadioGroupConjonctions->button(signe));
        EXPECT_TRUE(f.RadioGroupConjonctions->button(signe)->isChecked());
        QTest::mouseClick(f.ButtonCalcul, Qt::LeftButton);
        std::vector<QString> dates;
        for (int r = 0; r < f.Newgrid->RowCount(); ++r)
            if (!f.Newgrid->Cells(4, r).isEmpty()) dates.push_back(f.Newgrid->Cells(4, r).left(10));
        EffacerMessagesEnregistres();
        return dates;
    }
    static void Cocher(QListWidget* liste, int ligne)
    {
        liste->setCurrentRow(ligne);
        QTest::keyClick(liste->viewport(), Qt::Key_Space);
    }
    static void TaperAnnee(QSpinBox* champ, const char* annee)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, QString::fromLatin1(annee));
    }
};

// "Aspects à la carte"'s conjunctions in one sign, pressed as a user presses them: the two bodies
// ticked, the year typed, the sign clicked, "Calculer". Each conjunction is listed in its own
// sign, and not in the one across the cusp.
TEST_F(SignesAuxBordsAspectsAuChoix, TheConjunctionsOfASignAreThoseItsCuspsHold)
{
    const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormAspectsAuChoix", nullptr));
    auto* f = qobject_cast<TFormAspectsAuChoix*>(fenetre.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    for (const TConjonctionAuBord& c : ConjonctionsAuxBords) {
        SCOPED_TRACE(c.date);
        QTest::mouseClick(f->BtnViderP1, Qt::LeftButton);
        QTest::mouseClick(f->BtnViderP2, Qt::LeftButton);
        Cocher(f->CheckListPLA, c.p1);
        Cocher(f->CheckListPLB, c.p2);
        ASSERT_EQ(ItemsCoches(f->CheckListPLA), std::vector<int32_t>{c.p1});
        ASSERT_EQ(ItemsCoches(f->CheckListPLB), std::vector<int32_t>{c.p2});
        TaperAnnee(f->SpinEditDebut, c.annee);
        TaperAnnee(f->SpinEditFin, c.annee);
        const QString date = QString::fromLatin1(c.date);
        const std::vector<QString> dans = Dates(*f, c.signe);
        EXPECT_NE(std::find(dans.begin(), dans.end(), date), dans.end()) << "not listed in sign " << c.signe;
        const std::vector<QString> voisin = Dates(*f, c.voisin);
        EXPECT_EQ(std::find(voisin.begin(), voisin.end(), date), voisin.end()) << "listed in sign " << c.voisin;
    }
}

}  // namespace
