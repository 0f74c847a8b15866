// The windows of the sky against the natal chart on Marie Curie's birth: their tables, the
// hand-over of a row to the entry window or to a chart window, the printed lists, the research
// files, and the rows a double-click must leave alone.
#include <gtest/gtest.h>

#include <algorithm>

#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/ciel/EclipsesSurRadix.h"
#include "techniques/ciel/JoursContraints.h"
#include "techniques/ciel/RetoursPhaseLune.h"
#include "techniques/ciel/StatEclipses.h"
#include "techniques/periods/TCT.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/progressions/NewProgress.h"
#include "support/RelaisSaisie.h"
#include "techniques/transits/FixtureCurie.h"
#include "support/InstantsSwetest.h"
#include "tests/support/ClicsListes.h"
#include "core/ActionProtegee.h"
#include "tests/support/EchecAuRangEssai.h"
#include "tests/support/FenetrePretee.h"
#include "support/CommandeDialogue.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/TextePdf.h"

#include <swephexp.h>  // last: it defines OK
#include "tests/support/InstantAttendu.h"

namespace {

constexpr double UneSeconde = 1.0 / 86400;

// The first date (DD/MM/YYYY or DD.MM.YYYY) and the first time (HHhMM, HHhMMmSS) of a text, as a
// Gregorian Julian day in UT; NAN when either is missing. `pas` gets the listed precision in days.
double InstantLu(const QString& texte, double& pas)
{
    const auto date = QRegularExpression(R"((\d\d)[./](\d\d)[./](\d{4}))").match(texte);
    const auto heure = QRegularExpression(R"((\d\d)h(\d\d)(?:m(\d\d))?)").match(texte);
    if (!date.hasMatch() || !heure.hasMatch()) return NAN;
    const bool secondes = heure.capturedLength(3) > 0;
    pas = secondes ? UneSeconde : 60 * UneSeconde;
    const double h = heure.captured(1).toInt() + heure.captured(2).toInt() / 60.0 +
                     (secondes ? heure.captured(3).toInt() / 3600.0 : 0);
    return swe_julday(date.captured(3).toInt(), date.captured(2).toInt(), date.captured(1).toInt(), h, SE_GREG_CAL);
}

// The moment a record names, its time taken as UT (the lists hand over UT records).
double InstantFiche(const TFicheClient& f)
{
    double pas = 0;
    return InstantLu(QString::fromStdString(f.Date + " " + f.Heure), pas);
}

// One list: how its window is made and filled, its grid, and the cells a user reads the row's
// moment in.
struct TListeDatee {
    const char* nom;
    std::function<QWidget*()> remplir;  // empty for a window that runs modally
    std::function<TKStringGrid*(QWidget*)> grille;
    std::function<QString(TKStringGrid&, int)> texte;
    // A window that runs modally: its class, opened through the registry, and how it is filled
    // inside its own loop.
    const char* modale = nullptr;
    std::function<void(QWidget*)> calculer = {};
};

template <typename T>
T* FenetreDeListe(QWidget* w)
{
    return static_cast<T*>(w);
}

class FenetresCiel : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        saisie = FabriqueFenetreOuverte("TFormEnterData");
        EnregistrerFenetre("TFormEnterData", [this](QWidget*, const std::any& ouverture) -> QWidget* {
            fiches.push_back(fixture::FicheDuRelais(ouverture, FicheCourante));
            return nullptr;
        });
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            themes.push_back(FicheCourante);
            types.push_back(TypeTheme);
        });
    }
    void TearDown() override
    {
        if (saisie) EnregistrerFenetre("TFormEnterData", saisie);
        else RetirerFenetre("TFormEnterData");
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        FixtureCurie::TearDown();
    }
    double Separation() const override { return 7; }
    // The row double-clicked with the mouse, on its first cell the user sees; on a list without
    // that row, the double-click lands in the list's empty middle.
    static void DoubleCliquer(TKStringGrid* g, int ligne)
    {
        if (ligne >= g->RowCount() || g->EmptyRows()) {
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->rect().center());
            return;
        }
        int colonne = g->FixedCols();
        while (colonne + 1 < g->model()->columnCount() && g->columnWidth(colonne) == 0) ++colonne;
        CliquerCellule(g, ligne, colonne, true);
    }
    static int Pages(const std::filesystem::path& pdf)
    {
        return std::max(PagesPdf(pdf), 0);
    }
    TFabriqueFenetreOuverte saisie;
    std::vector<TFicheClient> fiches, themes;
    std::vector<std::string> types;
};

// Registering the four windows is what turns their menu rows on.
TEST_F(FenetresCiel, TheFourWindowsAreRegistered)
{
    for (const char* classe : {"TFormStatEclipses", "TFormEclipsesSurRadix", "TFormJoursContraints", "TFormRetoursPhaseLune"})
        EXPECT_TRUE(FenetreEnregistree(classe)) << classe;
}

TEST_F(FenetresCiel, EclipsesAndYouListsTheYearAndHandsAnEclipseToTheEntryWindow)
{
    auto* f = CreerFenetrePretee<TFormStatEclipses>();
    // Nothing computed yet: a double-click does nothing.
    DoubleCliquer(f->NewGrid, 0);
    EXPECT_TRUE(fiches.empty());
    f->SpinEditAnneeDebut->setValue(2024);
    f->SpinEditAnneeFin->setValue(2024);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(f->NewGrid->RowCount(), 4);
    EXPECT_EQ(f->NewGrid->Cells(0, 1).toStdString(), "08.04.2024 - 18h17");
    const struct {
        int colonne;
        const char* texte;
    } cellules[] = {{1, "$"}, {3, "E"}, {4, ""}, {5, "A"}};
    for (const auto& c : cellules) EXPECT_EQ(f->NewGrid->Cells(c.colonne, 1).toStdString(), c.texte) << c.colonne;
    EXPECT_EQ(f->NewGrid->Cells(1, 0).toStdString(), "%");
    // The orb follows the list: its fourth entry is 2°, the first 30', within which the same
    // eclipses make fewer aspects.
    QString aspects2;
    for (int r = 0; r < 4; ++r) aspects2 += f->NewGrid->Cells(6, r) + '|';
    f->ComboBox1->setCurrentIndex(0);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(f->NewGrid->RowCount(), 4);
    QString aspects30;
    for (int r = 0; r < 4; ++r) aspects30 += f->NewGrid->Cells(6, r) + '|';
    EXPECT_LT(aspects30.size(), aspects2.size()) << aspects30.toStdString() << " / " << aspects2.toStdString();
    // An end year before the start year: an empty table.
    f->SpinEditAnneeDebut->setValue(2025);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    EXPECT_EQ(f->NewGrid->RowCount(), 0);
    f->SpinEditAnneeDebut->setValue(2024);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    DoubleCliquer(f->NewGrid, 1);
    ASSERT_EQ(fiches.size(), 1u);
    EXPECT_EQ(fiches[0].Nom, "Eclipse du 08.04.2024 - 18h17");
    EXPECT_EQ(fiches[0].Date, "08/04/2024");
    EXPECT_EQ(fiches[0].Heure.substr(0, 5), "18h17");
    EXPECT_TRUE(fiches[0].Ville.empty());  // the default town
}

TEST_F(FenetresCiel, EclipsesOnTheRadixTableOrbsSeparatorPrintedPagesAndHandOver)
{
    const std::string ville = FicheCourante.Ville;
    auto* f = CreerFenetrePretee<TFormEclipsesSurRadix>();
    DoubleCliquer(f->NewGrid, 0);
    EXPECT_TRUE(fiches.empty());
    EXPECT_FALSE(f->BitBtnImprimer->isEnabled());
    f->RadioGroupOrbe->button(2)->setChecked(true);
    f->ButtonCalcul->click();
    ASSERT_TRUE(f->BitBtnImprimer->isEnabled());
    const int lignes = f->NewGrid->RowCount();
    ASSERT_GT(lignes, 56);
    int separateur = -1;
    for (int r = 0; r < lignes; ++r) {
        if (f->NewGrid->Cells(0, r).isEmpty()) {
            EXPECT_EQ(separateur, -1) << "a second empty row";
            separateur = r;
            continue;
        }
        const std::string orbe = f->NewGrid->Cells(6, r).toStdString();
        ASSERT_EQ(orbe.size(), std::string(" 00°07'").size()) << orbe;
        EXPECT_EQ(orbe.substr(0, 2), " 0") << orbe;
        EXPECT_EQ(f->NewGrid->Cells(0, r) == "$", separateur < 0);
    }
    ASSERT_GT(separateur, 0);
    // The separator hands nothing over.
    DoubleCliquer(f->NewGrid, separateur);
    EXPECT_TRUE(fiches.empty());

    const auto pdf = SortiePdf("eclipses.pdf");
    QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
    EXPECT_EQ(Pages(pdf), (lignes + 51) / 52);
    const std::string texte = Outil("pdftotext", pdf);
    size_t tetes = 0;
    for (size_t p = texte.find("Pt. du Radix"); p != std::string::npos; p = texte.find("Pt. du Radix", p + 1)) ++tetes;
    EXPECT_EQ(tetes, static_cast<size_t>(Pages(pdf)));
    // The first page holds lines 4 to 55: 52 rows, the separator among them printing empty.
    const QString premiere = TextePdfQt(pdf, TLecturePdf::Texte, 1);
    const auto dates = premiere.count(QRegularExpression("\\d\\d\\.\\d\\d\\.\\d{4} - \\d\\dh\\d\\d"));
    EXPECT_EQ(dates, separateur < 52 ? 51 : 52);

    const std::string quand = f->NewGrid->Cells(7, separateur + 1).toStdString();
    DoubleCliquer(f->NewGrid, separateur + 1);
    ASSERT_EQ(fiches.size(), 1u);
    EXPECT_EQ(fiches[0].Nom.rfind("Eclipse lunaire du ", 0), 0u) << fiches[0].Nom;
    EXPECT_EQ(fiches[0].Date.substr(0, 2), quand.substr(0, 2));
    EXPECT_EQ(fiches[0].Ville, ville);
}

TEST_F(FenetresCiel, DaysOfConstraintTableAndItsPrintedPages)
{
    auto* f = CreerFenetrePretee<TFormJoursContraints>();
    EXPECT_FALSE(f->BitBtnImprimer->isEnabled());
    f->SpinEditAnnee->setValue(2024);
    f->ButtonCalcul->click();
    EXPECT_TRUE(f->BitBtnImprimer->isEnabled());
    const int n = f->NewGrid->RowCount();
    EXPECT_GE(n, 53);
    EXPECT_LE(n, 54);
    const QString premier = f->NewGrid->Cells(1, 0);
    EXPECT_TRUE(premier.startsWith("0") || premier.startsWith("1")) << premier.toStdString();
    EXPECT_EQ(f->NewGrid->Cells(3, 0).size(), 3);
    EXPECT_EQ(f->NewGrid->Cells(3, 0)[0], QChar('B'));
    // A list longer than two blocks of 27 rows goes on to a second page.
    for (int extra : {0, 8}) {
        f->NewGrid->SetRowCount(54 + extra);
        const auto pdf = SortiePdf(extra ? "long.pdf" : "court.pdf");
        QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
        EXPECT_EQ(Pages(pdf), extra ? 2 : 1);
    }
}

TEST_F(FenetresCiel, VenusMarsReturnsTheirButtonTheNatalRowAndTheChartOfAReturn)
{
    auto* f = CreerFenetrePretee<TFormJoursContraints>();
    EXPECT_TRUE(f->Button2->isEnabled());
    EXPECT_FALSE(f->Button2->isHidden());
    f->SpinEditAnnee->setValue(2000);
    f->Button2->click();
    EXPECT_FALSE(f->GridRetour->isHidden());
    EXPECT_TRUE(f->NewGrid->isHidden());
    ASSERT_GT(f->GridRetour->RowCount(), 5);
    EXPECT_EQ(f->GridRetour->Cells(0, 0).toStdString(), "Ph. natale");
    EXPECT_TRUE(f->GridRetour->Cells(5, 1).isEmpty());
    EXPECT_FALSE(f->GridRetour->Cells(5, 2).isEmpty());
    EXPECT_TRUE(f->GridRetour->Cells(8, 1).endsWith(" ans"));
    DoubleCliquer(f->GridRetour, 0);
    EXPECT_TRUE(themes.empty());
    DoubleCliquer(f->GridRetour, 1);
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes[0].Nom, "Retour Vénus Mars");
    EXPECT_EQ(themes[0].Comment, "Retour Vénus Mars");
    EXPECT_EQ(themes[0].Fuseau, "0");
    EXPECT_EQ(themes[0].Date, InstantAttendu(StrToFloat(f->GridRetour->Cells(6, 1).toStdString()), "%d/%m/%Y"));
    EXPECT_TRUE(f->isVisible());
}

// The research files land in the program folder under their names.
TEST_F(FenetresCiel, ResearchFilesAreWrittenInTheProgramFolder)
{
    auto* f = CreerFenetrePretee<TFormJoursContraints>();
    const struct {
        bool (TFormJoursContraints::*ecrire)();
        const char* nom;
        size_t lignes;
    } cas[] = {{&TFormJoursContraints::Button3Click, "Phases Vénus-Mars 2004.data", 121},
               {&TFormJoursContraints::Button4Click, "13 février au 10 mars 2022.data", 25},
               {&TFormJoursContraints::Button5Click, "Vitesse de Vénus.data", 313}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE((f->*c.ecrire)());
        std::vector<std::string> lignes;
        ASSERT_TRUE(LireFichierTexte(CheminFichier(c.nom), lignes));
        EXPECT_EQ(lignes.size(), c.lignes);
    }
    ASSERT_TRUE(f->Button1Click());
    std::vector<std::string> lignes;
    ASSERT_TRUE(LireFichierTexte(CheminFichier("Conjonctions Venus-Mars 1800-2062 avec longitude.txt"), lignes));
    EXPECT_GT(lignes.size(), 100u);
}

TEST_F(FenetresCiel, LunarPhaseReturnsBoxListsThirteenAndOpensAReturnChart)
{
    // The box runs modally: opened through the registry on the natal chart, worked inside its own
    // loop as the user works it.
    const TOuvertureParCommande r = RepondreDialoguePendant<TFormRetoursPhaseLune>(
        [] { CreerFenetreEnregistree("TFormRetoursPhaseLune", nullptr); },
        [&](TFormRetoursPhaseLune* f) {
            const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_TRUE(ecran.contains(f->geometry())) << f->geometry().y();
            DoubleCliquer(f->NewGrid, 0);
            EXPECT_TRUE(themes.empty());
            f->SpinEditAnneePhase->setValue(2024);
            QTest::mouseClick(f->BtnCalculPhaseLuneMensuelles, Qt::LeftButton);
            ASSERT_EQ(f->NewGrid->RowCount(), 14);
            for (int r = 0; r < 13; ++r) EXPECT_FALSE(f->NewGrid->Cells(3, r).isEmpty()) << r;
            EXPECT_TRUE(f->NewGrid->Cells(3, 13).isEmpty());
            DoubleCliquer(f->NewGrid, 13);
            EXPECT_TRUE(themes.empty());
            DoubleCliquer(f->NewGrid, 2);
        },
        false);
    EXPECT_TRUE(r.dialogue);
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(types[0], "RSL");
    EXPECT_EQ(themes[0].Comment, "Retour de la phase lunaire radicale");
    EXPECT_EQ(themes[0].Fuseau, "0");
}

// Every list whose row opens a chart, straight away or through the entry window: the chart is
// the moment the row lists, to the second, whatever the Julian day its hidden cell rounds. The
// listed text is read back as a user reads it (date and UT time), and the chart's moment is the
// one its record names.
TEST_F(FenetresCiel, TheChartOfAListRowIsTheListedInstantToTheSecond)
{
    const std::vector<TListeDatee> listes = {
        {"Retours de la phase Vénus-Mars",
         [] {
             auto* f = CreerFenetrePretee<TFormJoursContraints>();
             f->SpinEditAnnee->setValue(2000);
             f->Button2->click();
             return static_cast<QWidget*>(f);
         },
         [](QWidget* w) { return FenetreDeListe<TFormJoursContraints>(w)->GridRetour; },
         [](TKStringGrid& g, int r) { return g.Cells(0, r) + " " + g.Cells(1, r); }},
        {"Retours de la phase lunaire", {},
         [](QWidget* w) { return FenetreDeListe<TFormRetoursPhaseLune>(w)->NewGrid; },
         [](TKStringGrid& g, int r) { return g.Cells(0, r); }, "TFormRetoursPhaseLune",
         [](QWidget* w) {
             auto* f = FenetreDeListe<TFormRetoursPhaseLune>(w);
             f->SpinEditAnneePhase->setValue(2024);
             QTest::mouseClick(f->BtnCalculPhaseLuneMensuelles, Qt::LeftButton);
         }},
        {"Aspects à la carte",
         [] {
             PointsAffiches.reset();
             for (int p : {1, 2, 3, 11, 12}) PointsAffiches.set(p);
             NbPointsAffiches = 5;
             auto* f = CreerFenetrePretee<TFormAspectsAuChoix>();
             f->SpinEditDebut->setValue(2015);
             f->SpinEditFin->setValue(2015);
             f->ButtonCalcul->click();
             return static_cast<QWidget*>(f);
         },
         [](QWidget* w) { return FenetreDeListe<TFormAspectsAuChoix>(w)->Newgrid; },
         [](TKStringGrid& g, int r) { return g.Cells(4, r); }},
        {"Phases progressées de la Lune",
         [] {
             auto* f = CreerFenetrePretee<TFormNewProgress>();
             if (f) f->ColorButton->click();
             return static_cast<QWidget*>(f);
         },
         [](QWidget* w) { return FenetreDeListe<TFormNewProgress>(w)->GridPhases; },
         [](TKStringGrid& g, int r) { return g.Cells(1, r); }},
        {"Les éclipses et vous",
         [] {
             auto* f = CreerFenetrePretee<TFormStatEclipses>();
             f->SpinEditAnneeDebut->setValue(2020);
             f->SpinEditAnneeFin->setValue(2021);
             QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
             return static_cast<QWidget*>(f);
         },
         [](QWidget* w) { return FenetreDeListe<TFormStatEclipses>(w)->NewGrid; },
         [](TKStringGrid& g, int r) { return g.Cells(0, r); }},
        {"Eclipses sur le radix",
         [] {
             auto* f = CreerFenetrePretee<TFormEclipsesSurRadix>();
             f->ButtonCalcul->click();
             return static_cast<QWidget*>(f);
         },
         [](QWidget* w) { return FenetreDeListe<TFormEclipsesSurRadix>(w)->NewGrid; },
         [](TKStringGrid& g, int r) { return g.Cells(7, r); }},
    };
    for (const TListeDatee& l : listes) {
        SCOPED_TRACE(l.nom);
        // Three rows spread over the list; a window that closes on the double-click is made again.
        for (int essai = 0; essai < 3; ++essai) {
            const auto essayer = [&](QWidget* w) {
            TKStringGrid& g = *l.grille(w);
            std::vector<int> datees;
            for (int r = 0; r < g.RowCount(); ++r)
                if (InstantLigne(g, r)) datees.push_back(r);
            ASSERT_GE(datees.size(), 3u);
            const int r = datees[(essai * 2 + 1) * datees.size() / 6];
            SCOPED_TRACE(r);
            double pas = 0;
            const double liste = InstantLu(l.texte(g, r), pas);
            ASSERT_FALSE(std::isnan(liste)) << l.texte(g, r).toStdString();
            // The moment the row was computed for agrees with what it shows.
            const double rangee = *InstantLigne(g, r);
            EXPECT_LE(std::fabs(rangee - liste), pas / 2 + 0.01 * UneSeconde) << l.texte(g, r).toStdString();
            themes.clear();
            fiches.clear();
            DoubleCliquer(&g, r);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(themes.size() + fiches.size(), 1u);
            const double ouvert = InstantFiche(themes.empty() ? fiches[0] : themes[0]);
            // The chart lies within a second of the row's moment, and so of what the list shows.
            EXPECT_LE(std::fabs(ouvert - rangee), UneSeconde) << l.texte(g, r).toStdString();
            EXPECT_LE(std::fabs(ouvert - liste), pas / 2 + UneSeconde) << l.texte(g, r).toStdString();
            };
            if (l.modale) {
                const TOuvertureParCommande o = RepondreDialoguePendant<QDialog>(
                    [&] { CreerFenetreEnregistree(l.modale, nullptr); },
                    [&](QDialog* d) {
                        l.calculer(d);
                        essayer(d);
                    },
                    false);
                ASSERT_TRUE(o.dialogue);
            } else {
                QPointer<QWidget> w = l.remplir();
                ASSERT_TRUE(w);
                essayer(w);
                delete w.data();
            }
        }
    }
}

// The last two lists whose rows move a chart to their moment, each against the true instant: the
// cosmogram's eclipses (the library's maximum of the lunar eclipse of 3 March 2026, 11h33m41 UT,
// where the fields' minute put the chart at 11h34m00) and the cycle table's Jupiter-Uranus
// conjunction of 25 September 1983 (swetest: 13h54m23.6 UT, where the hidden four-decimal day
// gave 13h54m20). Both charts lie within a second of the instant.
TEST_F(FenetresCiel, TheChartsOfAnEclipseRowAndOfACycleRowAreTheirInstantsToTheSecond)
{
    {
        SCOPED_TRACE("Cosmogramme");
        double tret[10];
        char serr[256];
        ASSERT_GT(swe_lun_eclipse_when(DateVersJd(1, 3, 2026, 0), SEFLG_SWIEPH, 0, tret, 0, serr), 0);
        const double maximum = tret[0];
        ASSERT_NEAR(maximum, DateVersJd(3, 3, 2026, (11 + 33 / 60.0 + 41 / 3600.0) / 24), 2 * UneSeconde);
        auto* f = CreerFenetrePretee<TFormCosmo>();
        QPointer<QWidget> garde(f);
        f->MaskEditDate->setText("01.06.2026");
        f->BtnEclipses->click();
        int ligne = -1;
        for (int r = 0; r < f->GridEclipses->rowCount(); ++r)
            if (f->GridEclipses->item(r, 3)->text().startsWith("03.03.2026")) ligne = r;
        ASSERT_GE(ligne, 0);
        CliquerCellule(f->GridEclipses, ligne, 3, true);
        EXPECT_EQ(f->MaskEditHeure->text(), "11h34");
        EXPECT_LE(std::fabs(f->JourCosmo - maximum), UneSeconde);
        EXPECT_LE(std::fabs(InstantFiche(FicheCourante) - maximum), UneSeconde) << FicheCourante.Heure;
        // A time typed over the fields is the minute typed.
        f->MaskEditHeure->setText("11h35");
        QTest::mouseClick(f->BtnActualiser, Qt::LeftButton);
        EXPECT_NEAR(f->JourCosmo, DateVersJd(3, 3, 2026, (11 + 35 / 60.0) / 24), 0.01 * UneSeconde);
        delete garde.data();
    }
    {
        SCOPED_TRACE("Table des cycles du temps");
        double t = DateVersJd(25, 9, 1983, 0.5);
        for (int i = 0; i < 4; ++i) t += swetest::SecondesAuPassage('5', '7', 0, t) / 86400;
        ASSERT_NEAR(t, DateVersJd(25, 9, 1983, (13 + 54 / 60.0 + 23.6 / 3600) / 24), UneSeconde);
        auto* f = CreerFenetrePretee<TFormTCT>();
        QPointer<TFormTCT> garde(f);
        f->RadioGroupSource->button(1)->setChecked(true);
        f->MaskEditDate->setText("01/01/1990");
        f->MaskEditHeure->setText("12h00");
        f->EditFuseau->setText("0");
        QTest::mouseClick(f->Button2, Qt::LeftButton);
        // Sorted first, so that the row's instant has to follow it.
        QTest::mouseClick(f->BtnChrono, Qt::LeftButton);
        int ligne = -1;
        for (int r = 0; r < f->NewGrid->RowCount(); ++r)
            if (f->NewGrid->Cells(0, r) == "FmH") ligne = r;
        ASSERT_GE(ligne, 0);
        EXPECT_EQ(f->NewGrid->Cells(2, ligne), "25.09.1983");
        fiches.clear();
        DoubleCliquer(f->NewGrid, ligne);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fiches.size(), 1u);
        EXPECT_LE(std::fabs(InstantFiche(fiches[0]) - t), UneSeconde) << fiches[0].Heure;
        delete garde.data();
    }
}

// A row double-clicked while the library's next call fails (as an allocation fails at its door):
// the list's action tells it in its own box before the gesture returns (nothing escapes its
// handler to be told later), the list stays open as it was and no chart opens; the next
// double-click opens the row's chart. Each of these lists computes the chart of the row itself.
TEST_F(FenetresCiel, ARowDoubleClickedWhileTheLibraryFailsIsToldInOneBoxAndTheListStays)
{
    const auto essayer = [this](QWidget* fenetre, TKStringGrid& g) {
        const QPointer<QWidget> w(fenetre);
        int r = -1;
        for (int k = 0; k < g.RowCount() && r < 0; ++k)
            if (InstantLigne(g, k)) r = k;
        ASSERT_GE(r, 0);
        const QString titre = w->windowTitle();
        const int lignes = g.RowCount();
        themes.clear();
        EffacerMessagesEnregistres();
        PoserEchecEssai(GenreEchecEssai::AllocationPorte, 1);
        DoubleCliquer(&g, r);
        const bool echoue = EssaiPorteEphemeride == nullptr;
        RetirerEchecsEssai();
        ASSERT_TRUE(echoue) << "the double-click asks the library";
        EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante}) << "told at once";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(TextesErreurs().size(), 1u);
        EXPECT_TRUE(themes.empty());
        ASSERT_TRUE(w) << "the list stays";
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), titre);
        EXPECT_EQ(g.RowCount(), lignes);
        EffacerMessagesEnregistres();
        DoubleCliquer(&g, r);
        EXPECT_EQ(themes.size(), 1u);
        EXPECT_TRUE(TextesErreurs().empty());
    };
    {
        SCOPED_TRACE("Retours de la phase Vénus-Mars");
        QPointer<TFormJoursContraints> f(CreerFenetrePretee<TFormJoursContraints>());
        f->SpinEditAnnee->setValue(2000);
        QTest::mouseClick(f->Button2, Qt::LeftButton);
        essayer(f, *f->GridRetour);
        delete f.data();
    }
    {
        SCOPED_TRACE("Phases progressées de la Lune");
        QPointer<TFormNewProgress> f(CreerFenetrePretee<TFormNewProgress>());
        QTest::mouseClick(f->ColorButton, Qt::LeftButton);
        essayer(f, *f->GridPhases);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull()) << "the list closes once the chart opens";
        delete f.data();
    }
    {
        SCOPED_TRACE("Retours de la phase lunaire");
        const TOuvertureParCommande o = RepondreDialoguePendant<TFormRetoursPhaseLune>(
            [] { CreerFenetreEnregistree("TFormRetoursPhaseLune", nullptr); },
            [&](TFormRetoursPhaseLune* f) {
                f->SpinEditAnneePhase->setValue(2024);
                QTest::mouseClick(f->BtnCalculPhaseLuneMensuelles, Qt::LeftButton);
                essayer(f, *f->NewGrid);
            },
            false);
        EXPECT_TRUE(o.dialogue);
    }
}

}  // namespace
