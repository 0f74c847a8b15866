// "Aspects à la carte" offscreen: the default ticks searched over 1990-2030, the list exported,
// printed to PDF and read back, a row drawn as its wheel and opened as a chart; the refusals read
// from the recorded messages; a long search stopped by Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Avancement.h"
#include "platform/Image.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/commun/Controles.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/ImageEncree.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/TextePdf.h"

namespace {

class AspectsAuChoixFenetreTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        PointsAffiches.reset();
        for (int p : {1, 2, 3, 11, 12}) PointsAffiches.set(p);
        NbPointsAffiches = 5;
        SystemeMaisons = 1;
        fenetre = CreerFenetrePretee<TFormAspectsAuChoix>();
    }
    void TearDown() override
    {
        delete fenetre.data();
        qunsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    void Annees(int debut, int fin)
    {
        fenetre->SpinEditDebut->setValue(debut);
        fenetre->SpinEditFin->setValue(fin);
    }
    int Ligne(const QString& date) const
    {
        for (int r = 0; r < fenetre->Newgrid->RowCount(); ++r)
            if (fenetre->Newgrid->Cells(4, r) == date) return r;
        return -1;
    }
    // The row `r` clicked with the mouse: the wheel of its instant drawn.
    void Choisir(int r) { CliquerCellule(fenetre->Newgrid, r, 0); }
    QPointer<TFormAspectsAuChoix> fenetre;
};

TEST_F(AspectsAuChoixFenetreTest, QuaranteEtUnAnsExportesEtImprimes)
{
    // Mars to Pluto against Jupiter to Pluto, five aspects: what the window ticks at first.
    EXPECT_EQ(ItemsCoches(fenetre->CheckListPLA), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ItemsCoches(fenetre->CheckListPLB), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(ItemsCoches(fenetre->CheckListAspects), (std::vector<int32_t>{0, 3, 4, 5, 8}));
    EXPECT_EQ(SystemeMaisons, 0);
    Annees(1990, 2030);
    fenetre->ButtonCalcul->click();
    ASSERT_EQ(fenetre->Newgrid->RowCount(), 1194);
    EXPECT_GE(Ligne("17.10.2015 - 22h40"), 0);
    EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8("Aspects à la carte"));

    // Export: five tab-separated fields a row, one line a row, and the message to paste.
    EffacerMessagesEnregistres();
    fenetre->BitBtn2->click();
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 1194);
    for (const QString& l : lignes) EXPECT_EQ(l.split('\t').size(), 5) << l.toStdString();
    EXPECT_EQ(lignes[Ligne("17.10.2015 - 22h40")].split('\t')[4], "17.10.2015 - 22h40");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Collez la sélection dans Word : ( 5 colonnes)");

    // 130 rows: two half-page columns of 60 on the first page, the last ten on a second one.
    fenetre->Newgrid->DeleteRows(130, fenetre->Newgrid->RowCount() - 1);
    ASSERT_EQ(fenetre->Newgrid->RowCount(), 130);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("liste.pdf");
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    fenetre->BtnImprimer->click();
    EXPECT_EQ(PagesPdf(pdf.toStdString()), 2);
    const QString texte = TextePdfQt(pdf.toStdString(), TLecturePdf::MiseEnPage);
    EXPECT_TRUE(texte.contains("Aspects sélectionnés entre le 01.01.1990 et le 31.12.2030"));
    // The last row is on the second page, not written over an earlier one.
    const QString derniere = fenetre->Newgrid->Cells(4, 129);
    const QStringList pages = texte.split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(derniere)) << derniere.toStdString();
    EXPECT_TRUE(pages[0].contains(fenetre->Newgrid->Cells(4, 119)));
}

// The printed list names the period its rows were searched over: nothing to print before a first
// "Calculer" (the page named the 1 January of -4713, a period never searched), and years typed
// since the last search do not reach its title.
TEST_F(AspectsAuChoixFenetreTest, LaListeImprimeeNommeLaPeriodeCherchee)
{
    EXPECT_FALSE(fenetre->BtnImprimer->isEnabled());
    Annees(2000, 2000);
    fenetre->ButtonCalcul->click();
    ASSERT_GT(fenetre->Newgrid->RowCount(), 1);
    ASSERT_TRUE(fenetre->BtnImprimer->isEnabled());
    Annees(2040, 2041);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath("liste.pdf");
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    fenetre->BtnImprimer->click();
    EXPECT_TRUE(TextePdfQt(pdf.toStdString(), TLecturePdf::MiseEnPage)
                    .contains("Aspects sélectionnés entre le 01.01.2000 et le 31.12.2000"));
}

TEST_F(AspectsAuChoixFenetreTest, RefusEtListesVides)
{
    Annees(2030, 2020);
    fenetre->ButtonCalcul->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "L'année de fin doit être au moins égale à l'année de début");
    EXPECT_EQ(fenetre->Newgrid->RowCount(), 0);
    // Nothing ticked in P1: an empty list, no message.
    EffacerMessagesEnregistres();
    Annees(2020, 2020);
    fenetre->BtnViderP1->click();
    fenetre->ButtonCalcul->click();
    EXPECT_EQ(fenetre->Newgrid->RowCount(), 0);
    EXPECT_TRUE(MessagesEnregistres().empty());
    // A sign where the ticked planets do not meet: the information message, an empty list.
    fenetre->CheckListPLA->item(8)->setCheckState(Qt::Checked);  // Pluto
    fenetre->RadioGroupConjonctions->button(1)->click();         // Aries
    fenetre->ButtonCalcul->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Aucune conjonction trouvée");
    EXPECT_EQ(fenetre->Newgrid->RowCount(), 0);
    // A click on an empty list (on its blank row) draws nothing.
    QTest::mouseClick(fenetre->Newgrid->viewport(), Qt::LeftButton, {},
                      fenetre->Newgrid->visualRect(fenetre->Newgrid->model()->index(0, 0)).center());
    EXPECT_FALSE(ImageEncree(fenetre->Image1->Picture()));
}

TEST_F(AspectsAuChoixFenetreTest, RoueDeLInstantPuisThemeEtReglagesRendus)
{
    Annees(2015, 2015);
    fenetre->ButtonCalcul->click();
    const int r = Ligne("17.10.2015 - 22h40");
    ASSERT_GE(r, 0);
    Choisir(r);
    // The instant's chart without houses, in universal time.
    EXPECT_EQ(FicheCourante.Nom, " Aspect choisi");
    EXPECT_EQ(FicheCourante.Comment, "Aspect choisi");
    EXPECT_EQ(FicheCourante.Date, "17/10/2015");
    // The row's own moment, which its hidden cell rounds to 1e-4 day, shown to the minute.
    const double jd = StrToFloat(fenetre->Newgrid->Cells(5, r).toStdString());
    EXPECT_NEAR(JourJulien, jd, 0.00005 + 1.0 / 86400);
    EXPECT_EQ(InstantAttendu(JourJulien, "%Hh%M"), "22h40");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(SystemeMaisons, 0);
    // The wheel fills the square beside the list, at most 800 pixels.
    const int cote = fenetre->Image1->width();
    EXPECT_EQ(fenetre->Image1->height(), cote);
    EXPECT_LE(cote, 800);
    EXPECT_GE(fenetre->Image1->x(), fenetre->Newgrid->x() + fenetre->Newgrid->width());
    // The sign ring stands on a circle 0.18 of the side about a centre 30 pixels below the
    // square's: inked all round just outside that circle, white showing just inside it (between
    // the aspects) and beyond the ring.
    const QImage& image = fenetre->Image1->Picture();
    const int cy = cote / 2 + 30, r0 = static_cast<int>(std::lround(0.18 * cote));
    const auto blancsSurCercle = [&](int rayon) {
        int n = 0;
        for (int k = 0; k < 360; ++k) {
            const int x = cote / 2 + static_cast<int>(std::lround(rayon * std::cos(k * DegVersRad)));
            const int y = cy - static_cast<int>(std::lround(rayon * std::sin(k * DegVersRad)));
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++n;
        }
        return n;
    };
    EXPECT_EQ(blancsSurCercle(r0 + 2), 0);
    EXPECT_GT(blancsSurCercle(r0 - 4), 120);
    EXPECT_GT(blancsSurCercle(static_cast<int>(std::lround(1.5 * r0))), 240);
    // Mars and Jupiter in conjunction: the glyphs are drawn, and no pixel is left at the
    // background where the wheel's ring is.
    int encre = 0;
    for (int x = 0; x < cote; x += 3)
        if (image.pixel(x, cy) != qRgb(255, 255, 255)) ++encre;
    EXPECT_GT(encre, 10);

    // The double-click: houses again, a chart window, the search window closed and the display
    // settings given back.
    int fenetres = 0;
    uint8_t systeme = 255;
    InstallerFabriqueFenetre(FenetreTheme::Theme, [&] {
        ++fenetres;
        systeme = SystemeMaisons;
    });
    CliquerCellule(fenetre->Newgrid, r, 0, true);
    InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenetres, 1);
    EXPECT_EQ(systeme, 1);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_EQ(NbPointsAffiches, 5);
    EXPECT_TRUE(PointsAffiches.test(11));
    EXPECT_FALSE(PointsAffiches.test(13));
}

TEST_F(AspectsAuChoixFenetreTest, EchapArreteLaRechercheEnGardantLesLignes)
{
    Annees(1, 2100);  // there is no year 0
    bool secondRefuse = false;
    // The timer dies with this scope: a modal that never opens must not leave it
    // to fire into a later test's stack.
    QObject gardeMinuterie;
    QTimer::singleShot(150, &gardeMinuterie, [&] {
        // A second "Calculer" while the first runs does nothing.
        const int avant = fenetre->Newgrid->RowCount();
        QTest::mouseClick(fenetre->ButtonCalcul, Qt::LeftButton);
        secondRefuse = fenetre->Newgrid->RowCount() == avant && TRechercheLongue::EnCours();
        EXPECT_TRUE(fenetre->windowTitle().contains("calcul"));
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenetre, &echap);
    });
    fenetre->ButtonCalcul->click();
    EXPECT_TRUE(secondRefuse);
    const int lignes = fenetre->Newgrid->RowCount();
    EXPECT_GT(lignes, 0);
    // Far fewer than the 2100 years would give (about thirty a year).
    EXPECT_LT(lignes, 20000);
    EXPECT_EQ(fenetre->windowTitle(), QString::fromUtf8("Aspects à la carte"));
    // The rows kept are sorted by instant.
    for (int r = 1; r < lignes; ++r)
        EXPECT_LE(StrToFloat(fenetre->Newgrid->Cells(5, r - 1).toStdString()),
                  StrToFloat(fenetre->Newgrid->Cells(5, r).toStdString()));
}

}  // namespace
