// The twelve-year movements of the slow planets: Jupiter's whole track, the alternating marks of
// Neptune and Pluto, the yearly positions of the page's table against swetest, and the page.
#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <filesystem>
#include <unistd.h>

#include "FixtureCurie.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "techniques/transits/MOUV12a.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "support/EcartAngles.h"

namespace fs = std::filesystem;

namespace {
class Mouv12aTest : public FixtureCurie {
protected:
    void TearDown() override
    {
        delete fenetre;
        FixtureCurie::TearDown();
    }
    TFormMouv12a* fenetre = nullptr;
};


TEST_F(Mouv12aTest, JupiterGoesRoundAndOddAgesAlternateDotsAndTexts)
{
    fenetre = CreerFenetrePretee<TFormMouv12a>();
    EXPECT_FALSE(fenetre->ButtonImprimer->isEnabled());
    TCanvasEnregistreur trace(fenetre->Image1->width(), fenetre->Image1->height());
    fenetre->CanvasRemplace = &trace;
    fenetre->SpinEditAge->setValue(33);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(fenetre->ButtonImprimer->isEnabled());
    const int cx = fenetre->cx, cy = fenetre->cy;
    const int r6 = fenetre->RayonTrajectoire[6];
    int cercles = 0;
    for (const TTrace* e : trace.DuType(TTypeTrace::Ellipse))
        if (e->Boite == Rect(cx - r6, cy - r6, cx + r6, cy + r6) && e->Pen.Color == CouleurPointEcran[6]) ++cercles;
    EXPECT_EQ(cercles, 1);
    EXPECT_EQ(trace.DuType(TTypeTrace::Arc).size(), 4u);
    // Along each track, in drawing order, the end dot then a dot for each of the twelve birthdays;
    // each age beside its birthday's dot, between its track and the next one in, off both: every
    // one on Jupiter's, Saturn's and Uranus's tracks, the even ones only on Neptune's and Pluto's.
    const int ecart = fenetre->RayonTrajectoire[7] - r6;
    for (int i = 6; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const int r = fenetre->RayonTrajectoire[i];
        std::vector<QPointF> points;
        std::map<int, QRectF> ages;
        for (const TTrace& t : trace.Traces) {
            if (t.Type == TTypeTrace::Ellipse && t.Boite.Width() == 4 && t.Brush.Color == CouleurPointEcran[i]) {
                const QPointF centre((t.Boite.Left + t.Boite.Right) / 2.0, (t.Boite.Top + t.Boite.Bottom) / 2.0);
                if (std::fabs(std::hypot(centre.x() - cx, centre.y() - cy) - r) < 2) points.push_back(centre);
            }
            bool nombre = false;
            const int age = t.Texte.toInt(&nombre);
            if (t.Type == TTypeTrace::Texte && nombre && t.Font.Color == CouleurPointEcran[i]) {
                trace.Font = t.Font;
                ages[age] = QRectF(t.Points[0], QSizeF(trace.TextWidth(t.Texte), trace.TextHeight(t.Texte)));
            }
        }
        ASSERT_EQ(points.size(), 13u);
        std::vector<int> attendus;
        for (int age = 33; age <= 44; ++age)
            if (i <= 8 || age % 2 == 0) attendus.push_back(age);
        std::vector<int> ecrits;
        for (const auto& [age, boite] : ages) {
            ecrits.push_back(age);
            const QPointF point = points[age - 33 + 1];
            EXPECT_LT(std::hypot(boite.center().x() - point.x(), boite.center().y() - point.y()), 1.5 * ecart) << age;
            for (const QPointF coin : {boite.topLeft(), boite.topRight(), boite.bottomLeft(), boite.bottomRight()})
                EXPECT_LT(std::hypot(coin.x() - cx, coin.y() - cy), r) << age << " on its track";
            const QPointF pres(std::clamp(double(cx), boite.left(), boite.right()), std::clamp(double(cy), boite.top(), boite.bottom()));
            EXPECT_GT(std::hypot(pres.x() - cx, pres.y() - cy), r - (i == 6 ? 2 : 1) * ecart) << age << " on the next track in";
        }
        EXPECT_EQ(ecrits, attendus);
    }
}

// The years of a slow planet lie a degree or two apart: on the screen and on the page, no year's
// number touches another (ages 33 to 44).
TEST_F(Mouv12aTest, YearNumbersNeverTouchOneAnother)
{
    fenetre = CreerFenetrePretee<TFormMouv12a>();
    fenetre->SpinEditAge->setValue(33);
    const fs::path pdf = fs::temp_directory_path() / ("vespra_mouv12a_annees-" + std::to_string(::getpid()) + ".pdf");
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    for (bool page : {false, true}) {
        SCOPED_TRACE(page ? "page" : "screen");
        TCanvasEnregistreur trace(page ? 4800 : fenetre->Image1->width(), page ? 6800 : fenetre->Image1->height());
        std::vector<QRect> boites;
        std::vector<QString> textes;
        if (page) {
            trace.Imprimante = true;
            Printer().RemplacerCanvas(&trace);
            QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
            Printer().RemplacerCanvas(nullptr);
        } else {
            fenetre->CanvasRemplace = &trace;
            QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        }
        for (const TTrace& t : trace.Traces) {
            bool nombre = false;
            const int age = t.Texte.toInt(&nombre);
            if (t.Type != TTypeTrace::Texte || !nombre || age < 33 || age > 44 || t.Texte.size() != 2) continue;
            trace.Font = t.Font;
            boites.emplace_back(t.Points[0], QSize(trace.TextWidth(t.Texte), trace.TextHeight(t.Texte)));
            textes.push_back(t.Texte);
        }
        ASSERT_GT(boites.size(), 12u);
        for (size_t i = 0; i < boites.size(); ++i)
            for (size_t j = i + 1; j < boites.size(); ++j)
                EXPECT_FALSE(boites[i].intersects(boites[j]))
                    << textes[i].toStdString() << " touches " << textes[j].toStdString();
    }
    unsetenv("VESPRA_PRINT_PDF");
    fs::remove(pdf);
}

TEST_F(Mouv12aTest, YearlyPositionsMatchSwetestAndThePageListsThirteenYears)
{
    fenetre = CreerFenetrePretee<TFormMouv12a>();
    fenetre->SpinEditAge->setValue(40);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    const auto table = PositionsAnniversaires(fenetre->JourDebut);
    for (int r : {0, 5, 12}) {
        const double jd = fenetre->JourDebut + r * 365.25;
        for (int i = 0; i < 5; ++i) {
            const auto s = swetest::Executer("-bj" + std::to_string(jd) + " -ut -p" + std::to_string(5 + i) + " -fPl");
            ASSERT_EQ(s.size(), 1u);
            EXPECT_LT(SeparationDegres(table[r][i] / DegVersRad, s[0][0]) * 60, 1.0) << r << " " << i;
        }
    }
    const fs::path pdf = SortiePdf("douze.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    const std::string texte = Outil("pdftotext", pdf, true);
    EXPECT_NE(texte.find("Mouvements des lentes sur 12 années"), std::string::npos);
    EXPECT_NE(texte.find("Anniversaire"), std::string::npos);
    for (int age = 40; age <= 52; ++age) EXPECT_NE(texte.find(std::to_string(age) + " ans"), std::string::npos) << age;
    EXPECT_EQ(texte.find("53 ans"), std::string::npos);
    // The first anniversary: 40 years of 365.25 days after 7 November 1867 at 10h36 UT, that is
    // 14610 days: 8 November 1907.
    EXPECT_NE(texte.find("08.11.1907"), std::string::npos);
}

// The page dates each row, then gives the slow planets' places beside it: both name one instant.
// The date was counted in years of 365.242 days, the places in years of 365.25: on a chart whose
// first row falls just after midnight UT (Durand, 12h08 UT, at 42: 00h08), rows 4, 8 and 12 were
// dated the day before their places.
TEST_F(Mouv12aTest, EachRowsDateIsTheDayOfThePlacesBesideIt)
{
    FicheCourante = TFicheClient{"Durand, Marie", "", "15/06/1984", "14h08m00", "Paris", "48.51", "2.21", "2.00.00", ""};
    CalculerThemeCourant(static_cast<float>(Separation() * DegVersRad));
    CopierRadix();
    fenetre = CreerFenetrePretee<TFormMouv12a>();
    fenetre->SpinEditAge->setValue(42);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    const fs::path pdf = SortiePdf("anniversaires.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    const std::string texte = Outil("pdftotext", pdf, true);
    for (int r = 0; r <= 12; ++r) {
        const std::string date = JdVersDate(fenetre->JourDebut + r * 365.25);
        const size_t age = texte.find(std::to_string(42 + r) + " ans");
        ASSERT_NE(age, std::string::npos) << r;
        EXPECT_EQ(texte.substr(texte.find_first_not_of(' ', age + 6), date.size()), date) << "row " << r;
    }
    EXPECT_NE(texte.find("16.06.2038"), std::string::npos);
}

}  // namespace
