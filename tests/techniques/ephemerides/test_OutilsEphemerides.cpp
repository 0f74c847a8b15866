// The ephemeris tools that need no chart, offscreen: the quick ephemeris restoring the chart's
// slow planets, the heliocentric year leaving the program geocentric and printing a page a month,
// and the aspects graph of 2020 read on its picture against the library's great conjunction.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <QFontMetrics>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/ephemerides/EphemGraph2.h"
#include "techniques/ephemerides/Helio.h"
#include "techniques/ephemerides/QuickEphem.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace {
class OutilsEphemeridesTest : public FixtureTransits {
protected:
    void TearDown() override
    {
        qunsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    void ThemeParis()
    {
        FicheCourante = TFicheClient{"Essai,Outils", "", "07/01/2024", "15h00m00", "Paris", "48.51", "002.21", "1.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
    }
};

TEST_F(OutilsEphemeridesTest, EphemerideRapideRendLesPlanetesLentesDuTheme)
{
    ThemeParis();
    double avant[11][8];
    for (int p = 5; p <= 10; ++p)
        for (int c = 1; c <= 7; ++c) avant[p][c] = Positions[p][c];
    QPointer<TFormQuickEphem> f = CreerFenetrePretee<TFormQuickEphem>();
    f->SpinEditAnnee->setValue(2024);
    f->Calculer();
    ASSERT_EQ(f->GridEphem->RowCount(), 12);
    EXPECT_EQ(f->GridEphem->Cells(0, 0), "Jan");
    EXPECT_EQ(f->GridEphem->Cells(4, 0), "19b@");
    EXPECT_EQ(f->GridEphem->Cells(6, 6), "01k@");
    EXPECT_EQ(f->GridEphem->Columns()[1]->Caption(), "E");
    // The search leaves the chart's tables as it found them, every column, while the window is
    // open too: nothing is kept aside in the chart to be given back at its close.
    for (int p = 5; p <= 10; ++p)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(Positions[p][c], avant[p][c]) << p << " " << c;
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    for (int p = 5; p <= 10; ++p)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(Positions[p][c], avant[p][c]) << p << " " << c;
}

TEST_F(OutilsEphemeridesTest, AnneeHeliocentriqueLaisseLesThemesGeocentriques)
{
    QPointer<TFormHelio> f = CreerFenetrePretee<TFormHelio>();
    EXPECT_FALSE(f->GridEphem->isVisibleTo(f));
    f->SpinEditAnnee->setValue(2024);
    f->ButtonCalculer->click();
    EXPECT_TRUE(f->GridEphem->isVisibleTo(f));
    ASSERT_EQ(f->GridEphem->RowCount(), 366 + 11);
    EXPECT_EQ(f->GridEphem->Columns()[1]->Caption(), "Jour");
    EXPECT_EQ(f->GridEphem->Cells(0, 32), "Feb");
    // A chart computed while the window is open is geocentric: its Sun is swetest's.
    EXPECT_EQ(DrapeauxSwe, 256);
    ThemeParis();
    const auto soleil = swetest::Executer("-b7.1.2024 -ut14:00 -p0 -fl", false);
    ASSERT_EQ(soleil.size(), 1u);
    EXPECT_NEAR(std::remainder(Positions[1][1] * RadVersDeg - soleil[0][0], 360) * 3600, 0, 1);
    // One landscape page a month.
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("helio.pdf");
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    f->ButtonImprimer->click();
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished();
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+12\\b"))) << info.toStdString();
    QProcess t;
    t.start("pdftotext", {pdf, "-"});
    t.waitForFinished();
    const QString texte = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Positions héliocentriques pour Février 2024")));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Positions héliocentriques pour Décembre 2024")));
    delete f.data();
}

// The day numbers above and below the aspects' bands keep a space between them, however narrow
// the picture (five days are some twelve pixels on a laptop).
TEST_F(OutilsEphemeridesTest, GrapheDesAspectsJoursSansChevauchement)
{
    for (int largeur : {1366, 900}) {
        SCOPED_TRACE(largeur);
        QPointer<TFormEphemGraph2> f = CreerFenetrePretee<TFormEphemGraph2>();
        f->resize(largeur, f->height());
        f->SpinEditAnnee->setValue(2020);
        std::map<int, std::vector<std::pair<int, int>>> rangees;  // y: (left, right) of each number
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (t.Type != TTypeTrace::Texte || t.Font.Size != 8) return;
            if (!QRegularExpression("^(5|10|15|20|25)$").match(t.Texte).hasMatch()) return;
            const QFontMetrics m(c.PoliceQt());
            const QRect encre = m.tightBoundingRect(t.Texte).translated(t.Points[0]);
            rangees[t.Points[0].y()].emplace_back(encre.left(), encre.right());
        });
        f->BtnCalculer->click();
        InstallerEspionCanvas(nullptr);
        ASSERT_EQ(rangees.size(), 2u);
        for (auto& [y, nombres] : rangees) {
            EXPECT_GE(nombres.size(), 12u);
            std::sort(nombres.begin(), nombres.end());
            for (size_t i = 1; i < nombres.size(); ++i)
                EXPECT_GT(nombres[i].first, nombres[i - 1].second + 1) << "at x " << nombres[i].first << ", row " << y;
        }
        delete f;
    }
}

TEST_F(OutilsEphemeridesTest, GrapheDesAspects2020)
{
    QPointer<TFormEphemGraph2> f = CreerFenetrePretee<TFormEphemGraph2>();
    EXPECT_EQ(f->HauteurCopie(), 0);
    f->SpinEditAnnee->setValue(2020);
    f->BtnCalculer->click();
    const int h = f->HauteurBande();
    ASSERT_GT(h, 0);
    // Jupiter-Saturn (the first band, row 5): the conjunction of 21 December 2020, 18h20 UT,
    // marked within a day of its instant, and the band dark green around it.
    const double v = DateVersJd(1, 1, 2020, 0.5);
    const double conjonction = DateVersJd(21, 12, 2020, (18 + 20 / 60.0) / 24);
    bool marque = false;
    for (const auto& m : f->Marques())
        if (m.bande == 5 && m.aspect == 0) {
            EXPECT_NEAR(m.jd, conjonction, 1);
            const int x = static_cast<int>(std::lround(f->OrigineJours() + (conjonction - v) * f->PixelsParJour()));
            EXPECT_NEAR(m.x, x, f->PixelsParJour() + 1);
            marque = true;
        }
    EXPECT_TRUE(marque);
    const QImage& image = f->Image1->Picture();
    const int x = static_cast<int>(std::lround(f->OrigineJours() + (conjonction - v) * f->PixelsParJour()));
    int vert = 0;
    for (int dx = -8; dx <= 8; ++dx)
        if (image.pixel(x + dx, 5 * h + 1) == qRgb(0, 175, 0)) ++vert;
    EXPECT_GT(vert, 0);
    // In early January, 14° apart, they are within no aspect's orb: the band is white there.
    const int xJanvier = static_cast<int>(std::lround(f->OrigineJours() + 7 * f->PixelsParJour()));
    EXPECT_EQ(image.pixel(xJanvier, 5 * h + h / 2), qRgb(255, 255, 255));
    // Ctrl+C copies 1.18 W by 1.08 Hc.
    QKeyEvent copie(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(f, &copie);
    const QImage copiee = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copiee.width(), static_cast<int>(std::lround(1.18 * f->LargeurTrace())));
    EXPECT_EQ(copiee.height(), static_cast<int>(std::lround(1.08 * f->HauteurCopie())));
    delete f.data();
}

// An exact instant that a day's estimate placed just past the day's end was refined again from
// the next day and marked twice on its band. In 2025 the Sun sesquiquadrate Mars, Venus trine
// Mars and Venus sextile Pluto were: each is marked, once.
TEST_F(OutilsEphemeridesTest, GrapheDesAspectsMarqueChaqueInstantUneFois)
{
    QPointer<TFormEphemGraph2> f = CreerFenetrePretee<TFormEphemGraph2>();
    f->SpinEditAnnee->setValue(2025);
    f->BtnCalculer->click();
    const auto& m = f->Marques();
    for (const std::pair<int, int>& cas : {std::pair{17, 6}, {25, 5}, {30, 3}})
        EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&](const auto& k) { return k.bande == cas.first && k.aspect == cas.second; }))
            << "band " << cas.first << ", aspect " << cas.second;
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = i + 1; j < m.size(); ++j)
            EXPECT_FALSE(m[i].bande == m[j].bande && m[i].aspect == m[j].aspect && std::abs(m[i].jd - m[j].jd) < 1.0 / 1440)
                << "band " << m[i].bande << ", aspect " << m[i].aspect << " marked twice at JD " << m[i].jd;
    delete f.data();
}

}  // namespace
