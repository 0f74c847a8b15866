// The Duzeve rectification offscreen: its candidates within the chosen window, their MCs against
// swetest at their moments, the removal of near duplicates, the file it writes, the entry window
// it opens, and a half-width that is not a number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/FenetreModale.h"
#include "app/kstrgrid.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "techniques/directions/Kundig.h"
#include "FixtureDuzeve.h"
#include "core/Angles.h"
#include "app/AffSmpl.h"
#include "tests/support/FenetrePretee.h"

#include <QTest>
#include "tests/support/InstantAttendu.h"

namespace {
class KundigTest : public FixtureDuzeve {
protected:
    void TearDown() override
    {
        delete fenetre.data();
        FixtureDuzeve::TearDown();
    }
    QPointer<TFormKundig> fenetre;
};

// 15/06/1985 14h30 local, zone 2: the recorded moment as a local Julian day.
const double Enregistre = 2446232.0208333 + 2.0 / 24;

double LireLocal(const QString& cellule)
{
    // "DD.MM.YYYY - HHhMMmSS"
    const std::string t = cellule.toStdString();
    return DateVersJd(std::stoi(t.substr(0, 2)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(6, 4)),
                      (std::stoi(t.substr(13, 2)) + std::stoi(t.substr(16, 2)) / 60.0 +
                       std::stoi(t.substr(19, 2)) / 3600.0) / 24);
}

TEST_F(KundigTest, CandidatesLieWithinTheWindowAndTheirMCsCulminateThen)
{
    // The fixture's chart, the one the window opens on.
    const auto candidats = CalculerRectificationDuzeve(2.0 / 24);
    const int signeNatal = int(Positions[12][6] / DegVersRad) / 30 + 1;
    fenetre = CreerFenetrePretee<TFormKundig>();
    ASSERT_TRUE(fenetre);
    QTest::mouseClick(fenetre->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(fenetre->Panel2->isVisibleTo(fenetre));
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    TKStringGrid& g = *fenetre->NewGrid;
    ASSERT_GE(g.RowCount(), 4);
    ASSERT_EQ(static_cast<int>(candidats.size()), g.RowCount());
    for (int r = 0; r < g.RowCount(); ++r) {
        SCOPED_TRACE(g.Cells(6, r).toStdString());
        EXPECT_LE(std::fabs(LireLocal(g.Cells(6, r)) - Enregistre) * 24, 2.0 + 1e-6);
        EXPECT_EQ(g.Cells(9, r).toStdString(), candidats[r].cleJour);
        const double local = std::stod(g.Cells(9, r).toStdString());
        if (r > 0) {
            EXPECT_GT(local - std::stod(g.Cells(9, r - 1).toStdString()), 0.00012);
        }
        // swetest's MC at the row's moment (UT = local - 2 h) at Paris.
        char jd[32];
        std::snprintf(jd, sizeof jd, "%.7f", local - 2.0 / 24);
        const auto maisons = swetest::Executer(std::string("-bj") + jd + " -ut -p -house2.3333,48.8667,P -fPl");
        ASSERT_GE(maisons.size(), 14u);
        double ecart = std::fmod(std::fabs(maisons[13][0] - candidats[r].mc / DegVersRad), 360.0);
        EXPECT_LT(std::min(ecart, 360 - ecart) * 60, 1.0);
        EXPECT_EQ(g.Cells(4, r).toStdString(), FormaterLongitudeGlyphe(candidats[r].mc));
        // The MC stays in the natal MC's sign or a neighbour.
        const int signe = int(candidats[r].mc / DegVersRad) / 30 + 1;
        const int d = (signe - signeNatal + 12) % 12;
        EXPECT_TRUE(d == 0 || d == 1 || d == 11) << signe;
        // The difference column is the moment less the recorded one.
        const std::string diff = g.Cells(7, r).toStdString();
        EXPECT_EQ(diff[0], local > Enregistre + 1e-6 ? '+' : '-');
    }

    // "BasesDirections.txt": one line per row, the two hidden keys and a TAB, CR LF.
    std::ifstream f(CheminFichier("BasesDirections.txt"), std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string attendu;
    for (int r = 0; r < g.RowCount(); ++r)
        attendu += g.Cells(9, r).toStdString() + "\t" + g.Cells(10, r).toStdString() + "\r\n";
    EXPECT_EQ(octets, attendu);
}

// " DD°MM'SS\"" in radians.
double LireDMS(const QString& cellule)
{
    const std::string t = cellule.toStdString();
    const size_t d = t.find("°"), m = t.find('\'');
    return (std::stoi(t.substr(1, d - 1)) + std::stoi(t.substr(d + 2, m - d - 2)) / 60.0 +
            std::stoi(t.substr(m + 1, 2)) / 3600.0) * DegVersRad;
}

double Plie(double x)
{
    x = std::fmod(x, 2 * M_PI);
    if (x < 0) x += 2 * M_PI;
    return std::min(x, 2 * M_PI - x);
}

// The rule, checked from swetest's planets at each row's moment: the division is a tenth of the
// rulers' distance in right ascension (or of its supplement), and the meridian (or its opposite
// point) stands k divisions from one of the two rulers.
TEST_F(KundigTest, EveryRowFollowsTheRuleOfTheDivisions)
{
    fenetre = CreerFenetrePretee<TFormKundig>();
    ASSERT_TRUE(fenetre);
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    TKStringGrid& g = *fenetre->NewGrid;
    ASSERT_GE(g.RowCount(), 4);
    const double eps = 23.4414 * DegVersRad;  // the true obliquity of June 1985
    for (int r = 0; r < g.RowCount(); ++r) {
        SCOPED_TRACE(g.Cells(6, r).toStdString());
        char jd[32];
        std::snprintf(jd, sizeof jd, "%.7f", std::stod(g.Cells(9, r).toStdString()) - 2.0 / 24);
        const auto astres = swetest::Executer(std::string("-bj") + jd + " -ut -p0123456 -fPl");
        ASSERT_EQ(astres.size(), 7u);
        double ra[8];
        for (int i = 1; i <= 7; ++i) {
            const double l = astres[i - 1][0] * DegVersRad;
            ra[i] = std::atan2(std::cos(eps) * std::sin(l), std::cos(l));
        }
        const int mmc = g.Cells(0, r).at(0).unicode() - 64, mfc = g.Cells(1, r).at(0).unicode() - 64;
        // The traditional rulers of the MC's sign and of the opposite sign (Aries: Mars ...).
        const int maitres[12] = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
        const int signe = g.Cells(4, r).at(2).unicode() - 'a';  // "DD" + sign letter + "MM"
        EXPECT_EQ(mmc, maitres[signe]);
        EXPECT_EQ(mfc, maitres[(signe + 6) % 12]);
        const double sep = Plie(ra[mmc] - ra[mfc]);
        const double div = LireDMS(g.Cells(2, r));
        EXPECT_TRUE(std::fabs(div - sep / 10) < 0.5 / 60 * DegVersRad || std::fabs(div - (M_PI - sep) / 10) < 0.5 / 60 * DegVersRad)
            << div / DegVersRad << " " << sep / DegVersRad;
        const int k = std::stoi(g.Cells(3, r).toStdString().substr(3));
        const double armc = LireDMS(g.Cells(8, r));
        double meilleur = 1e9;
        for (int p : {mmc, mfc})
            for (double demi : {0.0, M_PI})
                for (int signe : {-1, 1}) meilleur = std::min(meilleur, Plie(armc + demi - ra[p] - signe * k * div));
        EXPECT_LT(meilleur / DegVersRad * 60, 2.0);
    }
}

// A wider window keeps more candidates, a zero one none at all.
TEST_F(KundigTest, TheWindowBoundsTheCandidates)
{
    const auto deux = CalculerRectificationDuzeve(2.0 / 24);
    const auto une = CalculerRectificationDuzeve(1.0 / 24);
    const auto zero = CalculerRectificationDuzeve(0);
    EXPECT_LT(une.size(), deux.size());
    EXPECT_TRUE(zero.empty());
    for (const auto& c : une) EXPECT_LE(std::fabs(c.ecartHeures), 1.0);
}

// The row double-clicked opens the entry window on the rectified record; its "Thème" opens the
// chart window on a natal chart, whatever the type of the chart the rectification was read from.
TEST_F(KundigTest, DoubleClickOpensTheEntryWindowOnTheRectifiedRecord)
{
    TypeTheme = "RS";
    const std::string titre = TitreTheme;
    // The chart window the program opens (a test before may have left a stand-in).
    InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
    fenetre = CreerFenetrePretee<TFormKundig>();
    ASSERT_TRUE(fenetre);
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    TKStringGrid& g = *fenetre->NewGrid;
    ASSERT_GE(g.RowCount(), 2);
    const double local = std::stod(g.Cells(9, 1).toStdString());
    std::string nom, date, heure, commentaire;
    RepondreFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        nom = d->EditNom->text().toStdString();
        date = TFormEnterData::TexteMasque(d->MaskEditDate).toStdString();
        heure = (TFormEnterData::TexteMasque(d->MaskEditHeure) + "m" + TFormEnterData::TexteMasque(d->MaskEditSecondes)).toStdString();
        commentaire = d->EditComment->text().toStdString();
        // "Thème", and "Non" to saving the record first.
        PreparerReponses({ReponseMessage::Non});
        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        // Left open, it is closed: the expectations below say what went wrong.
        if (d->isVisible()) d->reject();
    });
    const QRect cellule = g.visualRect(g.model()->index(1, 6));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellule.center());
    EXPECT_EQ(nom, titre + " : Th rect");
    EXPECT_EQ(date + " " + heure, InstantAttendu(local, "%d/%m/%Y %Hh%Mm%S"));
    EXPECT_EQ(commentaire, "Th. rectifié pour : " + date + " à " + heure);
    // The chart window the entry window opened: the rectified record's name, a natal chart.
    std::vector<QString> titres;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<TFormAffSmpl*>(w)) {
            titres.push_back(t->windowTitle());
            t->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(titres.size(), 1u);
    EXPECT_EQ(titres[0].toStdString(), titre + " : Th rect - Natal");
}

TEST_F(KundigTest, HalfWidthThatIsNoNumberComputesNothing)
{
    fenetre = CreerFenetrePretee<TFormKundig>();
    ASSERT_TRUE(fenetre);
    std::filesystem::remove(CheminFichier("BasesDirections.txt"));
    fenetre->MaskEditHeure->setText("h30");
    EffacerMessagesEnregistres();
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("n'est pas une valeur enti"), std::string::npos);
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(CheminFichier("BasesDirections.txt")));
}

}  // namespace
