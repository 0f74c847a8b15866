// The ephemeris tools that need no chart, offscreen: the quick ephemeris restoring the chart's
// slow planets, the heliocentric year leaving the program geocentric and printing a page a month,
// and the aspects graph of 2020 read on its picture against the library's great conjunction.
#include <gtest/gtest.h>

#include <QTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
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
#include "tests/support/ImageEncree.h"
#include "tests/support/TextePdf.h"
#include "tests/support/BissectionBibliotheque.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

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
    QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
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
    const QString info = QString::fromStdString(InfoPdf(pdf.toStdString()));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+12\\b"))) << info.toStdString();
    const QString texte = TextePdfQt(pdf.toStdString());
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
    // Before any graph, Ctrl+C copies no ink.
    QKeyEvent copie(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QCoreApplication::sendEvent(f, &copie);
    EXPECT_FALSE(ImageEncree(QGuiApplication::clipboard()->image()));
    f->SpinEditAnnee->setValue(2020);
    // The frame as drawn (the thick rectangle): the year's two noons its sides, the bands h high
    // from 4 h down to 47 h.
    TRect cadre;
    InstallerEspionCanvas([&](const TCanvas&, const TTrace& t) {
        if (t.Type == TTypeTrace::Rectangle && t.Pen.Width == 2 && cadre.Height() <= 0) cadre = t.Boite;
    });
    f->BtnCalculer->click();
    InstallerEspionCanvas(nullptr);
    ASSERT_GT(cadre.Height(), 0);
    const int h = cadre.Top / 4;
    ASSERT_GT(h, 0);
    EXPECT_EQ(cadre.Bottom, 47 * h);
    const double v = DateVersJd(1, 1, 2020, 0.5);
    const double pixelsParJour = (cadre.Right - cadre.Left) / 366.0;
    const auto abscisse = [&](double jd) { return static_cast<int>(std::lround(cadre.Left + (jd - v) * pixelsParJour)); };
    // Jupiter-Saturn (the first band, row 5): the conjunction of 21 December 2020, 18h20 UT,
    // marked within a day of its instant, and the band dark green around it.
    const double conjonction = DateVersJd(21, 12, 2020, (18 + 20 / 60.0) / 24);
    bool marque = false;
    for (const auto& m : f->Marques())
        if (m.bande == 5 && m.aspect == 0) {
            EXPECT_NEAR(m.jd, conjonction, 1);
            EXPECT_NEAR(m.x, abscisse(conjonction), pixelsParJour + 1);
            marque = true;
        }
    EXPECT_TRUE(marque);
    const QImage& image = f->Image1->Picture();
    const int x = abscisse(conjonction);
    int vert = 0;
    for (int dx = -8; dx <= 8; ++dx)
        if (image.pixel(x + dx, 5 * h + 1) == qRgb(0, 175, 0)) ++vert;
    EXPECT_GT(vert, 0);
    // In early January, 14° apart, they are within no aspect's orb: the band is white there.
    EXPECT_EQ(image.pixel(abscisse(v + 7), 5 * h + h / 2), qRgb(255, 255, 255));
    // Ctrl+C copies 1.18 times the year's width (the frame's inside) by 1.08 times 1.1 times the
    // bands' height.
    QCoreApplication::sendEvent(f, &copie);
    const QImage copiee = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copiee.width(), static_cast<int>(std::lround(1.18 * (cadre.Right - cadre.Left - 4))));
    EXPECT_EQ(copiee.height(), static_cast<int>(std::lround(1.08 * std::lround(1.1 * (cadre.Bottom - cadre.Top)))));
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

// Every exact aspect of the daily bands (the Sun, Venus and Mars to the planets after them)
// against the library alone, sampled every hour and bisected: each marked once, at its instant
// within 0.1 s, with its aspect; those a few minutes before a day's sample, those on the day a
// pair turns and those across 0° Aries among them. In 1993 and 2010 a Venus band lost one where
// the day's first speed carried its estimate out of the day.
TEST_F(OutilsEphemeridesTest, GrapheDesAspectsMarqueChaqueAspectDeLaBibliotheque)
{
    for (int annee : {1993, 2010, 2025}) {
        SCOPED_TRACE(annee);
        QPointer<TFormEphemGraph2> f = CreerFenetrePretee<TFormEphemGraph2>();
        f->SpinEditAnnee->setValue(annee);
        f->BtnCalculer->click();
        const double debut = DateVersJd(1, 1, annee, 0.5) + 1, fin = DateVersJd(1, 1, annee + 1, 0.5) - 2;
        const auto lon = [](int p, double t) {
            double x[6];
            char erreur[256];
            swe_calc_ut(t, p == 1 ? SE_SUN : p - 1, SEFLG_SWIEPH | SEFLG_SPEED, x, erreur);
            return x[0];
        };
        const auto plier = [](double d) { return std::remainder(d, 360.0); };
        const int aspects[7] = {0, 2, 3, 4, 5, 6, 8};
        const double angles[7] = {0, 45, 60, 90, 120, 135, 180};
        struct TBande {
            int bande, a, b;
        };
        std::vector<TBande> bandes;
        for (int b = 5; b <= 10; ++b) bandes.push_back({17 + b - 5, 1, b}), bandes.push_back({25 + b - 5, 4, b});
        for (int b = 6; b <= 10; ++b) bandes.push_back({33 + b - 6, 5, b});
        // Each body's longitude every hour.
        const int heures = static_cast<int>((fin - debut) * 24);
        std::map<int, std::vector<double>> horaires;
        for (int p : {1, 4, 5, 6, 7, 8, 9, 10})
            for (int i = 0; i <= heures; ++i) horaires[p].push_back(lon(p, debut + i / 24.0));
        int vus = 0;
        for (const TBande& bd : bandes) {
            std::vector<std::pair<double, int>> bib;
            for (int k = 0; k < 7; ++k)
                for (double cible : {angles[k], -angles[k]}) {
                    const auto e = [&](double t) { return plier(lon(bd.b, t) - lon(bd.a, t) - cible); };
                    const auto eh = [&](int i) { return plier(horaires[bd.b][i] - horaires[bd.a][i] - cible); };
                    double ya = eh(0);
                    for (int i = 0; i < heures; ++i) {
                        const double t = debut + i / 24.0, yb = eh(i + 1);
                        if ((ya < 0) != (yb < 0) && std::fabs(ya - yb) < 90) {
                            bib.push_back({BissectionBibliotheque(e, t, t + 1.0 / 24, 19), aspects[k]});
                        }
                        ya = yb;
                    }
                    if (k == 0 || k == 6) break;
                }
            std::sort(bib.begin(), bib.end());
            std::vector<std::pair<double, int>> marques;
            for (const auto& m : f->Marques())
                if (m.bande == bd.bande && m.jd >= debut && m.jd <= fin) marques.push_back({m.jd, m.aspect});
            std::sort(marques.begin(), marques.end());
            ASSERT_EQ(marques.size(), bib.size()) << "bande " << bd.bande;
            for (size_t i = 0; i < bib.size(); ++i) {
                EXPECT_NEAR(marques[i].first, bib[i].first, 0.1 / 86400) << "bande " << bd.bande << " " << JdVersDate(bib[i].first);
                EXPECT_EQ(marques[i].second, bib[i].second) << "bande " << bd.bande << " " << JdVersDate(bib[i].first);
            }
            vus += static_cast<int>(bib.size());
        }
        EXPECT_GT(vus, 100);
        delete f.data();
    }
}

}  // namespace
