// The annual ephemerides window offscreen: a kind chosen, "Calculer" pressed, the grids read; the
// refusals read from the recorded messages; a double-click read in the entry window it opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <functional>

#include <swephexp.h>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "platform/Aide.h"
#include "platform/Avancement.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/transits/FixtureCurie.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/AideEssai.h"
#include "tests/support/AnglesBibliotheque.h"
#include "tests/support/BureauGarde.h"
#include "tests/support/ClicsListes.h"
#include "platform/Bureau.h"

namespace {

class AnEphemTest : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        fenetre = CreerFenetrePretee<TFormEphemerides>();
        ASSERT_FALSE(fenetre.isNull());
    }
    void TearDown() override
    {
        delete fenetre.data();
        FixtureCurie::TearDown();
    }
    void Choisir(int genre)
    {
        fenetre->GroupeEvenements->button(genre)->click();
    }
    int Ligne(const QString& debut, const QString& date) const
    {
        for (int r = 0; r < fenetre->NewGrid->RowCount(); ++r)
            if (fenetre->NewGrid->Cells(0, r) == debut && fenetre->NewGrid->Cells(3, r) == date) return r;
        return -1;
    }
    // The entry window the double-click opens, read and closed.
    struct Saisie {
        std::string nom, date, heure, secondes, fuseau;
        bool ouverte = false;
    };
    Saisie DoubleClic(const std::function<void()>& action)
    {
        Saisie s;
        // The timer dies with this scope: a modal that never opens must not leave it
        // to fire into a later test's stack.
        QObject gardeMinuterie;
        QTimer::singleShot(300, &gardeMinuterie, [&] {
            auto* d = qobject_cast<TFormEnterData*>(QApplication::activeModalWidget());
            if (!d) return;
            s.ouverte = true;
            s.nom = d->EditNom->text().toStdString();
            s.date = TFormEnterData::TexteMasque(d->MaskEditDate).toStdString();
            s.heure = TFormEnterData::TexteMasque(d->MaskEditHeure).toStdString();
            s.secondes = TFormEnterData::TexteMasque(d->MaskEditSecondes).toStdString();
            s.fuseau = d->EditFuseau->text().trimmed().toStdString();
            d->reject();
        });
        action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
    QPointer<TFormEphemerides> fenetre;
};

TEST_F(AnEphemTest, SeulsLesGenresConstruitsSontProposes)
{
    EXPECT_TRUE(FenetreEnregistree("TFormEphemerides"));
    for (int g = 0; g < 14; ++g) {
        EXPECT_TRUE(fenetre->GroupeEvenements->button(g)->isEnabled()) << g;
    }
    EXPECT_FALSE(fenetre->ButtonImprimer->isEnabled());
    EXPECT_TRUE(fenetre->CheckBoxMoonOnly->isEnabled());
    // Tools present but not offered.
    for (QPushButton* b : {fenetre->Button5, fenetre->BtnRetroSaturne, fenetre->ButtonExporter})
        EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
    EXPECT_EQ(fenetre->SpinEditAnnee->minimum(), 1000);
    EXPECT_EQ(fenetre->SpinEditAnnee->maximum(), 2200);
}

TEST_F(AnEphemTest, DoubleClicSurUneStationOuvreLaSaisieEnTUEtFermeLaFenetre)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::Stations);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Stations pour l'année 2024");
    const int r = Ligne("C", "01.04.2024 - 22h14");
    ASSERT_GE(r, 0);
    EXPECT_EQ(fenetre->NewGrid->Cells(2, r), "R");
    EXPECT_EQ(fenetre->NewGrid->Columns()[8]->Width(), 0);
    const double jd = StrToFloat(fenetre->NewGrid->Cells(8, r).toStdString());
    const Saisie s = DoubleClic([&] { CliquerCellule(fenetre->NewGrid, r, 1, true); });
    ASSERT_TRUE(s.ouverte);
    EXPECT_EQ(s.nom, "Station");
    EXPECT_EQ(s.date, "01/04/2024");
    EXPECT_EQ(s.heure + "m" + s.secondes, InstantAttendu(jd, "%Hh%Mm%S"));
    EXPECT_EQ(s.heure, "22h14");
    EXPECT_EQ(s.fuseau, "0");
    EXPECT_TRUE(fenetre.isNull());  // closed and freed
}

TEST_F(AnEphemTest, DoubleClicSurUneListeVideNeFaitRien)
{
    Choisir(TFormEphemerides::Eclipses);
    const Saisie s = DoubleClic([&] {
        QTest::mouseDClick(fenetre->NewGrid->viewport(), Qt::LeftButton, {}, fenetre->NewGrid->viewport()->rect().center());
    });
    EXPECT_FALSE(s.ouverte);
    EXPECT_FALSE(fenetre.isNull());
}

TEST_F(AnEphemTest, SansAspectCocheLesGenresQuiLesLisentRefusent)
{
    for (int i = 0; i < fenetre->CheckListAspect->count(); ++i)
        fenetre->CheckListAspect->item(i)->setCheckState(Qt::Unchecked);
    for (int g : {TFormEphemerides::Stations, TFormEphemerides::Ingres, TFormEphemerides::Aspects,
                  TFormEphemerides::Eclipses, TFormEphemerides::SerieSaros, TFormEphemerides::Elongations}) {
        EffacerMessagesEnregistres();
        Choisir(g);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << g;
        EXPECT_EQ(MessagesEnregistres()[0].texte, "Vous devez choisir au moins un aspect");
        EXPECT_EQ(fenetre->NewGrid->RowCount(), 0) << g;
    }
}

TEST_F(AnEphemTest, SerieDeSarosHorsDe116A157EstRefusee)
{
    Choisir(TFormEphemerides::SerieSaros);
    for (const char* n : {"115", "158"}) {
        EffacerMessagesEnregistres();
        fenetre->MaskEditSaros->setText(n);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << n;
        EXPECT_EQ(MessagesEnregistres()[0].texte, "Limitez le n° entre 116 et 157");
        EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
    }
    EffacerMessagesEnregistres();
    fenetre->MaskEditSaros->setText("139");
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_GT(fenetre->NewGrid->RowCount(), 60);
    EXPECT_EQ(fenetre->NewGrid->Columns()[2]->Width(), 0);
    // Sorted on the hidden Julian days: time order.
    for (int r = 1; r < fenetre->NewGrid->RowCount(); ++r)
        EXPECT_LT(StrToFloat(fenetre->NewGrid->Cells(8, r - 1).toStdString()),
                  StrToFloat(fenetre->NewGrid->Cells(8, r).toStdString()));
}

TEST_F(AnEphemTest, EclipsesTrieesDansLeTempsAvecLeursMaitres)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::Eclipses);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_GE(fenetre->NewGrid->RowCount(), 3);
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 0), "25.03.2024 - 07h13");
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 1), "08.04.2024 - 18h17");
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 2), "18.09.2024 - 02h44");
    EXPECT_GT(fenetre->NewGrid->Columns()[5]->Width(), 0);
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Eclipses pour les années 2024 à 2033");
    const Saisie s = DoubleClic([&] { CliquerCellule(fenetre->NewGrid, 1, 4, true); });
    EXPECT_EQ(s.nom, "Ec. sol. Saros: ");
}

TEST_F(AnEphemTest, IngresLunairesParMoisEtDoubleClicDeuxSecondesApres)
{
    fenetre->SpinEditAnnee->setValue(2025);
    Choisir(TFormEphemerides::IngresLunaires);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    TKStringGrid* g = fenetre->GridLune;
    EXPECT_TRUE(g->isVisibleTo(fenetre));
    EXPECT_FALSE(g->Columns()[0]->Caption().isEmpty());
    EXPECT_EQ(g->Columns()[0]->Caption() + g->Columns()[1]->Caption() + g->Columns()[2]->Caption(), "JAN");
    int derniere = 0;
    while (derniere + 1 < g->RowCount() && !g->Cells(44, derniere + 1).isEmpty()) ++derniere;
    EXPECT_EQ(g->Cells(45, derniere), "31");
    EXPECT_EQ(g->Cells(46, derniere), "13:13");
    for (int m = 0; m < 12; ++m) EXPECT_FALSE(g->Cells(4 * m, 0).isEmpty()) << m;
    const double jd = StrToFloat(g->Cells(47, derniere).toStdString());
    // The day column of December.
    const Saisie s = DoubleClic([&] { CliquerCellule(g, derniere, 45, true); });
    ASSERT_TRUE(s.ouverte);
    EXPECT_EQ(s.nom, "Ingrès lunaire");
    EXPECT_EQ(s.heure + "m" + s.secondes, InstantAttendu(jd + 2.3148e-5, "%Hh%Mm%S"));
    EXPECT_EQ(s.date, "31/12/2025");
}

// An ingress in the last 30 s of a UT day is written at the next day's 00:00, under that day and
// month: 13.03.1913 23:59:58.8 UT (swetest) is "14" and "00:00" under March. Every row's day and
// time are those the library's calendar gives its instant rounded to the minute.
TEST_F(AnEphemTest, IngresLunairesAuxDernieresSecondesDUnJourSontLeLendemainAMinuit)
{
    fenetre->SpinEditAnnee->setValue(1913);
    Choisir(TFormEphemerides::IngresLunaires);
    fenetre->ButtonCalculer->click();
    TKStringGrid* g = fenetre->GridLune;
    const double attendu = swe_julday(1913, 3, 13, 23 + 59 / 60.0 + 58.8 / 3600, SE_GREG_CAL);
    bool vu = false;
    for (int m = 0; m < 12; ++m)
        for (int r = 0; r < g->RowCount() && !g->Cells(4 * m + 3, r).isEmpty(); ++r) {
            const double jd = StrToFloat(g->Cells(4 * m + 3, r).toStdString());
            int a = 0, mois = 0, j = 0;
            double h = 0;
            swe_revjul(std::round(jd * 1440) / 1440 + 1e-9, SE_GREG_CAL, &a, &mois, &j, &h);
            const int minutes = static_cast<int>(std::lround(h * 60)) % 1440;
            EXPECT_EQ(mois, m + 1) << g->Cells(4 * m + 1, r).toStdString() << " " << g->Cells(4 * m + 2, r).toStdString();
            EXPECT_EQ(g->Cells(4 * m + 1, r).toStdString(), std::to_string(j));
            EXPECT_EQ(g->Cells(4 * m + 2, r).toStdString(), FormaterEntierZeros(minutes / 60, 2) + ":" + FormaterEntierZeros(minutes % 60, 2));
            if (std::fabs(jd - attendu) < 1e-5) {
                vu = true;
                EXPECT_EQ(m, 2);
                EXPECT_EQ(g->Cells(4 * m + 1, r), "14");
                EXPECT_EQ(g->Cells(4 * m + 2, r), "00:00");
            }
        }
    EXPECT_TRUE(vu);
}

TEST_F(AnEphemTest, MaisonsLunairesRefusentUneDateQuiNExistePas)
{
    Choisir(TFormEphemerides::MaisonsLunaires);
    EXPECT_TRUE(fenetre->PanelMaisons->isVisibleTo(fenetre));
    // The field's mask keeps only the separators of letters.
    for (const auto& [texte, lu] : {std::pair{"31/02/2024", "31/02/2024"}, std::pair{"ab/cd/efgh", "//"}}) {
        EffacerMessagesEnregistres();
        fenetre->MaskEditDate->setText(texte);
        QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << texte;
        EXPECT_EQ(MessagesEnregistres()[0].texte, std::string("Date : ") + lu + " : date incorrecte");
        EXPECT_FALSE(fenetre->GridMaisons->isVisibleTo(fenetre));
    }
    fenetre->MaskEditDate->setText("25/03/2024");
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    ASSERT_EQ(fenetre->GridMaisons->RowCount(), 169);
    EXPECT_EQ(fenetre->GridMaisons->Cells(1, 0), "10.03.2024");
    EXPECT_EQ(fenetre->GridMaisons->Cells(0, 168), "1   NL");
}

// The lunar houses counted from a New Moon the library does not give: the search stops on one
// French box naming the file, and the window keeps the houses it showed, their caption and its
// panel. The Sun is asked only to find the syzygies (the houses follow the Moon alone), so the
// failure falls on the phase search itself.
TEST_F(AnEphemTest, MaisonsLunairesSurUneLunaisonIntrouvableLaissentLaFenetreTelleQuelle)
{
    fenetre->show();
    QApplication::processEvents();
    auto dater = [&](const QString& date) {
        QTest::mouseClick(fenetre->GroupeEvenements->button(TFormEphemerides::MaisonsLunaires), Qt::LeftButton);
        TaperChamp(fenetre->MaskEditDate, date);
    };
    auto cellules = [&] {
        QStringList t;
        for (int r = 0; r < fenetre->GridMaisons->RowCount(); ++r)
            for (int c = 0; c < 4; ++c) t << fenetre->GridMaisons->Cells(c, r);
        return t;
    };
    dater(QStringLiteral("25032024"));
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    ASSERT_EQ(fenetre->GridMaisons->RowCount(), 169);
    dater(QStringLiteral("25062024"));
    const QString titre = fenetre->windowTitle();
    const QStringList avant = cellules();
    EffacerMessagesEnregistres();
    EssaiEchecBibliotheque = [](int32_t corps) -> const char* {
        return corps == SE_SUN ? "SwissEph file 'sepl_18.se1' damaged" : nullptr;
    };
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    EssaiEchecBibliotheque = nullptr;
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("sepl_18.se1"), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_NE(MessagesEnregistres()[0].texte.find(CalculArrete), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_TRUE(fenetre->GridMaisons->isVisibleTo(fenetre));
    EXPECT_TRUE(fenetre->PanelMaisons->isVisibleTo(fenetre));
    EXPECT_EQ(fenetre->windowTitle().toStdString(), titre.toStdString());
    EXPECT_EQ(cellules(), avant);
    // Pressed again on whole files, the same date gives its houses.
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    EXPECT_EQ(fenetre->GridMaisons->RowCount(), 169);
    EXPECT_NE(fenetre->GridMaisons->Cells(1, 0), avant[1]);
}

TEST_F(AnEphemTest, DixAnsDAspectsRestentPeintsRefusentUnSecondCalculEtSArretentSurEchap)
{
    Choisir(TFormEphemerides::Aspects);
    fenetre->RadioGroupPlanets->button(5)->setChecked(true);  // Saturn: ten years
    int refus = 0;
    bool calcul = true;
    QString legende;
    // Once the scan runs and has done a tenth, a second "Calculer" and Esc.
    std::function<void()> pendant = [&] {
        if (!calcul) return;
        const QString t = fenetre->windowTitle();
        const int p = t.indexOf("calcul : ");
        if (!TRechercheLongue::EnCours() || p < 0 || t.mid(p + 9).section(' ', 0, 0).toInt() < 10) {
            QTimer::singleShot(0, pendant);
            return;
        }
        legende = fenetre->windowTitle();
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);  // refused: returns at once
        ++refus;
        QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre, &echap);
    };
    QTimer::singleShot(0, pendant);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    calcul = false;
    EXPECT_EQ(refus, 1);
    EXPECT_TRUE(legende.contains(QString::fromUtf8("Échap pour arrêter"))) << legende.toStdString();
    EXPECT_FALSE(TRechercheLongue::EnCours());
    EXPECT_FALSE(fenetre.isNull());  // Esc stopped the scan, not the window
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Aspects pour l'année " +
                                                          std::to_string(fenetre->SpinEditAnnee->value()) +
                                                          " (calcul interrompu)");
    // The rows found before Esc stay listed, and the ten years were not all scanned.
    const int lignes = fenetre->NewGrid->RowCount();
    EXPECT_GT(lignes, 0);
    const double dernier = StrToFloat(fenetre->NewGrid->Cells(8, lignes - 1).toStdString());
    EXPECT_LT(dernier, JourDebutAnnee(fenetre->SpinEditAnnee->value()) + 3600);
}

// "Lune uniqt.": "Calculer" only shows the fortnight's panel; its "Ok" lists the Moon's aspects
// of that fortnight in time order, or refuses without a ticked aspect.
TEST_F(AnEphemTest, AspectsDeLaLuneSeulementDepuisLePanneauDeLaQuinzaine)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::Aspects);
    fenetre->CheckBoxMoonOnly->setChecked(true);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_FALSE(fenetre->PanelMoonAspects->isHidden());
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
    fenetre->SpinEditMois->setValue(3);
    fenetre->RadioGroupQuinzaine->button(1)->setChecked(true);
    fenetre->Button3->click();
    EXPECT_TRUE(fenetre->PanelMoonAspects->isHidden());
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Aspects de la Lune pour la quinzaine démarrant le 15.03.2024");
    const int n = fenetre->NewGrid->RowCount();
    ASSERT_GT(n, 10);
    const double debut = DateVersJd(15, 3, 2024, 0.005);
    for (int r = 0; r < n; ++r) {
        EXPECT_TRUE(fenetre->NewGrid->Cells(0, r).startsWith("B ")) << r;
        const double jd = StrToFloat(fenetre->NewGrid->Cells(8, r).toStdString());
        EXPECT_GT(jd, debut);
        EXPECT_LE(jd, debut + 17);
        if (r > 0) { EXPECT_LE(StrToFloat(fenetre->NewGrid->Cells(8, r - 1).toStdString()), jd); }
    }
    for (int i = 0; i < fenetre->CheckListAspect->count(); ++i)
        fenetre->CheckListAspect->item(i)->setCheckState(Qt::Unchecked);
    EffacerMessagesEnregistres();
    fenetre->Button3->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Vous devez choisir au moins un aspect");
}

// The two fortnights of a month, pressed through the panel with the aspects ticked by default,
// list together every aspect of the Moon of that month once: the first from the 1st at 00h00 UT
// up to the 15th at 00h00, the second from there up to the next month's 1st at 00h00, whatever
// the month's length. The aspects expected are enumerated hour by hour from the library's own
// places, and each is looked for in both lists: an aspect of the 15th listed twice, one of the
// 31st in no list, or one of the next month in February's second list is a fault.
TEST_F(AnEphemTest, LesDeuxQuinzainesCouvrentLeMoisChaqueAspectUneFois)
{
    struct Mois {
        int annee, mois, jours;
    };
    const Mois table[] = {{2023, 2, 28}, {2024, 2, 29}, {2024, 4, 30}, {2024, 3, 31}, {2024, 12, 31}};
    // The aspects ticked when the window opens: their index and each angle of the body less the
    // Moon at which the aspect is exact.
    const struct {
        int indice;
        double angle;
    } cibles[] = {{0, 0}, {3, 60}, {3, -60}, {4, 90}, {4, -90}, {5, 120}, {5, -120}, {8, 180}};
    Choisir(TFormEphemerides::Aspects);
    fenetre->CheckBoxMoonOnly->click();
    ASSERT_TRUE(fenetre->CheckBoxMoonOnly->isChecked());
    for (const Mois& m : table) {
        const std::string cas = std::to_string(m.mois) + "/" + std::to_string(m.annee);
        const double debut = DateVersJd(1, m.mois, m.annee, 0), frontiere = DateVersJd(15, m.mois, m.annee, 0);
        const double fin = debut + m.jours;
        // The rows of each fortnight: their first cell and instant.
        struct Ligne {
            std::string cle;
            double jd;
            int quinzaine;
        };
        std::vector<Ligne> lignes;
        for (int q = 0; q < 2; ++q) {
            fenetre->SpinEditAnnee->setValue(m.annee);
            fenetre->ButtonCalculer->click();
            ASSERT_FALSE(fenetre->PanelMoonAspects->isHidden()) << cas;
            fenetre->SpinEditMois->setValue(m.mois);
            fenetre->RadioGroupQuinzaine->button(q)->click();
            fenetre->Button3->click();
            for (int r = 0; r < fenetre->NewGrid->RowCount(); ++r)
                lignes.push_back({fenetre->NewGrid->Cells(0, r).toStdString(),
                                  StrToFloat(fenetre->NewGrid->Cells(8, r).toStdString()), q});
        }
        for (const Ligne& l : lignes) {
            const double de = l.quinzaine == 0 ? debut : frontiere, a = l.quinzaine == 0 ? frontiere : fin;
            // Cell 8 holds the instant to 1e-5 day.
            EXPECT_GE(l.jd, de - 1e-5) << cas << " " << l.cle << " fortnight " << l.quinzaine + 1;
            EXPECT_LT(l.jd, a + 1e-5) << cas << " " << l.cle << " fortnight " << l.quinzaine + 1;
        }
        // Hourly places of the Moon and each body over the month, the month's ends included: an
        // aspect lies where the gap to its angle changes sign between two hours.
        const int heures = 24 * m.jours;
        std::vector<double> lune(heures + 1);
        for (int h = 0; h <= heures; ++h) lune[h] = bibliotheque::Longitude(SE_MOON, debut + h / 24.0);
        size_t attendus = 0;
        for (int corps = 1; corps <= 10; ++corps) {
            if (corps == 2) continue;
            std::vector<double> autre(heures + 1);
            for (int h = 0; h <= heures; ++h) autre[h] = bibliotheque::Longitude(corps - 1, debut + h / 24.0);
            for (const auto& c : cibles) {
                const auto ecart = [&](int h) { return std::remainder(autre[h] - lune[h] - c.angle, 360.0); };
                const std::string cle = "B " + GlypheUtf8(186 + c.indice) + " " + GlypheUtf8(64 + corps);
                for (int h = 0; h < heures; ++h) {
                    // The Moon gains on every body: the gap falls through zero (and jumps up at
                    // the half turn).
                    if (!(ecart(h) > 0 && ecart(h + 1) <= 0)) continue;
                    ++attendus;
                    const double t0 = debut + h / 24.0, t1 = debut + (h + 1) / 24.0;
                    const auto trouvees = std::count_if(lignes.begin(), lignes.end(), [&](const Ligne& l) {
                        return l.cle == cle && l.jd >= t0 - 1e-4 && l.jd <= t1 + 1e-4;
                    });
                    EXPECT_EQ(trouvees, 1) << cas << " " << cle << " between " << FormatFloat("0.0000", t0)
                                           << " and " << FormatFloat("0.0000", t1);
                }
            }
        }
        EXPECT_GT(attendus, 60u) << cas;
        EXPECT_EQ(lignes.size(), attendus) << cas;
    }
}

// The export puts seven tab-separated fields per row on the clipboard and announces 7 columns.
TEST_F(AnEphemTest, ExportDeSeptChampsParLigne)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::Eclipses);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    const int n = fenetre->NewGrid->RowCount();
    ASSERT_GT(n, 10);
    EffacerMessagesEnregistres();
    QTest::mouseClick(fenetre->ButtonExporter, Qt::LeftButton);
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lignes.size(), n + 1);
    EXPECT_EQ(lignes.back(), "");
    for (int r = 0; r < n; ++r) {
        const QStringList champs = lignes[r].split('\t');
        ASSERT_EQ(champs.size(), 7) << r;
        for (int c = 0; c < 7; ++c) EXPECT_EQ(champs[c], fenetre->NewGrid->Cells(c, r)) << r << " " << c;
    }
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Insérez dans Word un tableau à 7 colonnes et " + std::to_string(n) + " lignes et coller");
}

// Jupiter's loops: the stations in the grid, one line per loop in the file of the program folder.
TEST_F(AnEphemTest, BouclesDeJupiterDansLaGrilleEtLeFichier)
{
    QTest::mouseClick(fenetre->Button5, Qt::LeftButton);
    const int n = fenetre->NewGrid->RowCount();
    ASSERT_GT(n, 180);
    EXPECT_EQ(fenetre->NewGrid->Cells(4, 0), "");
    EXPECT_EQ(fenetre->NewGrid->Columns()[4]->Caption(), QString::fromUtf8("Durée"));
    int r2024 = -1;
    for (int r = 0; r < n; ++r)
        if (fenetre->NewGrid->Cells(3, r) == "09.10.2024 - 07h05") r2024 = r;  // 07h04m37s UT
    ASSERT_GE(r2024, 0);
    EXPECT_EQ(fenetre->NewGrid->Cells(2, r2024), "R");
    std::ifstream f(dossier / "Boucles-Jupiter-1919-2002.txt", std::ios::binary);
    ASSERT_TRUE(f.good());
    std::string ligne;
    int lignes = 0;
    const std::regex forme(R"(\d{7}\.\d{3}\t\d{7}\.\d{3}\t\d\.\d{3}\t\d\.\d{3}\r)");
    while (std::getline(f, ligne)) {
        EXPECT_TRUE(std::regex_match(ligne, forme)) << ligne;
        ++lignes;
    }
    EXPECT_GE(lignes, n / 2 - 1);
    EXPECT_LE(lignes, n / 2);
}

// The kinds of the inner planets and of the occultations list their rows in time order with
// their descriptions shown.
TEST_F(AnEphemTest, GenresDesPlanetesInterieuresEtOccultations)
{
    fenetre->SpinEditAnnee->setValue(2024);
    const struct {
        int genre;
        const char* titre;
        const char* date;
        const char* texte;
    } cas[] = {
        {TFormEphemerides::PhasesMercure, "Phases de Mercure pour les années 2024 et 2025", "11.04.2024 - 23h03",
         "Conj. inf."},
        {TFormEphemerides::PhasesVenus, "Phases de Vénus pour les années 2024 et 2025", "04.06.2024", "Conj. sup."},
        {TFormEphemerides::Occultations, "Occultations, Cazimi, etc. pour l'année 2024", "", "Occultation"},
        {TFormEphemerides::Elongations, "Elongations maximales de Mercure et de Vénus de 2024 à 2034", "10.01.2025",
         " Elong. max. Vénus EST"},
    };
    for (const auto& c : cas) {
        Choisir(c.genre);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        EXPECT_EQ(fenetre->windowTitle().toStdString(), c.titre);
        bool trouve = false;
        for (int r = 0; r < fenetre->NewGrid->RowCount(); ++r)
            if (fenetre->NewGrid->Cells(3, r).startsWith(c.date) && fenetre->NewGrid->Cells(4, r).startsWith(QString::fromUtf8(c.texte)))
                trouve = true;
        EXPECT_TRUE(trouve) << c.titre;
        if (c.genre != TFormEphemerides::Elongations) { EXPECT_GT(fenetre->NewGrid->Columns()[4]->Width(), 0) << c.titre; }
        EXPECT_EQ(fenetre->NewGrid->Columns()[8]->Width(), 0);
    }
}

// The listing print: 62 rows on the first page, a new page only for a row that remains.
TEST_F(AnEphemTest, ImpressionDeLaListeSansPageVide)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::Stations);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(fenetre->ButtonImprimer->isEnabled());
    for (const int n : {61, 62, 63}) {
        fenetre->NewGrid->ClearAll();
        for (int r = 0; r < n; ++r) {
            fenetre->NewGrid->AddRow();
            fenetre->NewGrid->SetCells(3, r, QString("ligne%1").arg(r + 1, 3, 10, QChar('0')));
        }
        const std::filesystem::path pdf = SortiePdf(("liste" + std::to_string(n) + ".pdf").c_str());
        QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
        const std::string texte = Outil("pdftotext", pdf);
        const auto pages = std::count(texte.begin(), texte.end(), '\f');
        EXPECT_EQ(pages, n <= 62 ? 1 : 2) << n;
        EXPECT_NE(texte.find("Stations pour l'ann"), std::string::npos);
        if (n == 63) {
            const std::string seconde = texte.substr(texte.find('\f') + 1);
            EXPECT_NE(seconde.find("ligne063"), std::string::npos);
            EXPECT_EQ(seconde.find("ligne062"), std::string::npos);
        }
    }
}

// The eclipse listing prints its three ruler columns, the same cells of another kind are not
// printed; the lunar-ingress page is landscape, the lunar-house page portrait without the closing
// New Moon.
TEST_F(AnEphemTest, ImpressionDesMaitresDesIngresEtDesMaisons)
{
    fenetre->SpinEditAnnee->setValue(2024);
    for (const int genre : {TFormEphemerides::Eclipses, TFormEphemerides::Lunaisons}) {
        Choisir(genre);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        fenetre->NewGrid->SetCells(5, 0, "maitre-essai");
        const std::filesystem::path pdf = SortiePdf("eclipses.pdf");
        QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
        EXPECT_EQ(Outil("pdftotext", pdf).find("maitre-essai") != std::string::npos, genre == TFormEphemerides::Eclipses)
            << genre;
    }
    auto paysage = [&](const std::filesystem::path& pdf) {
        const std::string info = Outil("pdfinfo", pdf);
        double largeur = 0, hauteur = 0;
        std::sscanf(info.c_str() + info.find("Page size:"), "Page size: %lf x %lf", &largeur, &hauteur);
        return largeur > hauteur;
    };
    Choisir(TFormEphemerides::IngresLunaires);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    std::filesystem::path pdf = SortiePdf("ingres.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    EXPECT_TRUE(paysage(pdf));
    EXPECT_NE(Outil("pdftotext", pdf).find("entrée de la Lune dans les signes pour l'année 2024"), std::string::npos);
    Choisir(TFormEphemerides::MaisonsLunaires);
    fenetre->MaskEditDate->setText("25/03/2024");
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    ASSERT_TRUE(fenetre->ButtonImprimer->isEnabled());
    pdf = SortiePdf("maisons.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    EXPECT_FALSE(paysage(pdf));
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Maisons lunaires"), std::string::npos);
    // The closing New Moon's date (the seventh) is not printed; the first one is.
    EXPECT_NE(texte.find(fenetre->GridMaisons->Cells(1, 0).toStdString()), std::string::npos);
    EXPECT_EQ(texte.find(fenetre->GridMaisons->Cells(1, 168).toStdString()), std::string::npos);
}

// The equation-of-time page of 2024 on a recording canvas: 366 values, in the library's minutes
// and seconds (swetest -ut: 11 February -14m11s, 3 November 16m27s), January's 31st on line 36.
TEST_F(AnEphemTest, PageDeLEquationDuTemps)
{
    fenetre->SpinEditAnnee->setValue(2024);
    TCanvasEnregistreur c(2000, 3000);
    fenetre->EquationDuTemps(c);
    std::vector<const TTrace*> valeurs;
    const QRegularExpression forme("^[ -][ \\d]\\dm[ \\d]\\ds$");
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (forme.match(t->Texte).hasMatch()) valeurs.push_back(t);
    ASSERT_EQ(valeurs.size(), 366u);
    EXPECT_EQ(valeurs[31 + 10]->Texte, "-14m11s");
    EXPECT_EQ(valeurs[305 + 2]->Texte, " 16m27s");
    // Lines: the 1st of January on line 1, its 31st on line 36; July starts the lower half.
    const int h1 = valeurs[0]->Points[0].y(), h2 = valeurs[1]->Points[0].y();
    const int ligne = h2 - h1;
    EXPECT_EQ(valeurs[30]->Points[0].y(), h1 + 35 * ligne);
    EXPECT_EQ(valeurs[182]->Points[0].y(), h1 + 39 * ligne);
    EXPECT_EQ(valeurs[182]->Points[0].x(), valeurs[0]->Points[0].x());
    EXPECT_GT(valeurs[31]->Points[0].x(), valeurs[0]->Points[0].x());
    EXPECT_EQ(c.Textes(QString::fromUtf8("Equation du Temps pour l'année 2024  (à 00H00 TU de la date)")).size(), 1u);
}

// The true Black Moon's page of 2024: 1 January 13°57' Virgo retrograde, 1 July 26°30' Virgo
// direct (swetest's osculating apogee), the direction drawn on each month's first line.
TEST_F(AnEphemTest, PageDeLaLuneNoireVraie)
{
    fenetre->SpinEditAnnee->setValue(2024);
    TCanvasEnregistreur c(2000, 3000);
    fenetre->LongitudesLuneNoire(c);
    std::vector<const TTrace*> valeurs;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (t->Font.Name == "Vespra S" && t->Texte.size() == 5) valeurs.push_back(t);
    ASSERT_EQ(valeurs.size(), 366u);
    EXPECT_EQ(valeurs[0]->Texte, "13f57");
    EXPECT_EQ(valeurs[182]->Texte, "26f30");
    auto lettre = [&](int jour) {
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if ((t->Texte == "R" || t->Texte == "D") && std::abs(t->Points[0].y() - valeurs[jour]->Points[0].y()) < 8 &&
                t->Points[0].x() > valeurs[jour]->Points[0].x() && t->Points[0].x() < valeurs[jour]->Points[0].x() + 60)
                return t->Texte;
        return QString();
    };
    EXPECT_EQ(lettre(0), "R");
    EXPECT_EQ(lettre(182), "D");
}

// "Calculer" draws the page on the window's image and "Imprimer" prints it to one portrait page.
TEST_F(AnEphemTest, PagesDessineesALEcranEtImprimees)
{
    fenetre->SpinEditAnnee->setValue(2024);
    Choisir(TFormEphemerides::EquationTemps);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_FALSE(fenetre->DefilPage->isHidden());
    EXPECT_TRUE(fenetre->NewGrid->isHidden());
    ASSERT_TRUE(fenetre->ButtonImprimer->isEnabled());
    const std::filesystem::path pdf = SortiePdf("equation.pdf");
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    const std::string texte = Outil("pdftotext", pdf);
    EXPECT_NE(texte.find("Equation du Temps pour l"), std::string::npos);
    EXPECT_NE(texte.find("-14m11s"), std::string::npos);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\f'), 1);
    Choisir(TFormEphemerides::Stations);
    EXPECT_TRUE(fenetre->DefilPage->isHidden());
}

// The caption names what the window shows: a new kind chosen empties the grid and drops the last
// list's caption; each drawn page is titled by its own kind, whatever was shown before.
TEST_F(AnEphemTest, LaLegendeSuitCeQueLaFenetreMontre)
{
    fenetre->SpinEditAnnee->setValue(2026);
    Choisir(TFormEphemerides::Stations);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(fenetre->windowTitle().toStdString(), "Stations pour l'année 2026");
    Choisir(TFormEphemerides::Aspects);
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Ephémérides annuelles pour " + TitreTheme);

    Choisir(TFormEphemerides::IngresLunaires);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(fenetre->windowTitle().toStdString(), "Ingrès lunaires pour l'année 2026");
    const struct {
        int genre;
        const char* titre;
    } pages[] = {{TFormEphemerides::LuneNoire, "Ephémérides de la Lune Noire Vraie pour l'année 2026"},
                 {TFormEphemerides::EquationTemps, "Equation du Temps pour l'année 2026"}};
    for (const auto& p : pages) {
        Choisir(p.genre);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        EXPECT_EQ(fenetre->windowTitle().toStdString(), p.titre);
    }
}

// The triple-conjunction tool through its handlers: the refusals as written, Mars, Jupiter and
// Saturn from 01/01/2021 starting 730 days before their conjunction of 21/12/2020, Venus among
// the two slowest 100 days before, an impossible date refused.
TEST_F(AnEphemTest, TriplesConjonctionsParLePanneau)
{
    EXPECT_TRUE(fenetre->Button4->isHidden());
    QTest::mouseClick(fenetre->Button4, Qt::LeftButton);
    EXPECT_FALSE(fenetre->PanelTrio->isHidden());
    EXPECT_FALSE(fenetre->Panel1->isEnabled());
    auto cocher = [&](std::initializer_list<int> items) {
        for (int i = 0; i < fenetre->CheckListPlanetesTrio->count(); ++i)
            fenetre->CheckListPlanetesTrio->item(i)->setCheckState(Qt::Unchecked);
        for (int i : items) fenetre->CheckListPlanetesTrio->item(i)->setCheckState(Qt::Checked);
    };
    const struct {
        std::initializer_list<int> items;
        const char* message;
    } refus[] = {
        {{0, 1, 4}, "Ne choisissez pas Soleil ET Lune dans la liste mais cochez l'option 'Nouvelles Lunes' "},
        {{3, 4, 5, 6}, "Limitez le nombre de planètes à 3"},
        {{4, 5}, "Séletionnez au moins 3 planètes"},
        {{4, 10, 11}, "Le Noeud Nord et le Noeud Sud ne peuvent pas être sélectionnés en même temps"},
    };
    for (const auto& c : refus) {
        cocher(c.items);
        EffacerMessagesEnregistres();
        QTest::mouseClick(fenetre->BtnCalculTrio, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.message;
        EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
        EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
    }
    cocher({4, 5, 6});
    fenetre->MaskEditDateDebutTrio->setText("31/02/2024");
    EffacerMessagesEnregistres();
    QTest::mouseClick(fenetre->BtnCalculTrio, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Date début des calculs : 31/02/2024 : date incorrecte");
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);

    fenetre->ComboBoxDuree->setCurrentIndex(4);  // 10 ans
    fenetre->SpinEditOrbe->setValue(5);
    fenetre->MaskEditDateDebutTrio->setText("01/01/2021");
    EffacerMessagesEnregistres();
    QTest::mouseClick(fenetre->BtnCalculTrio, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_TRUE(fenetre->EditLastConj->text().startsWith("21/12/2020")) << fenetre->EditLastConj->text().toStdString();
    // Days from the last conjunction shown to the start written back into the date field.
    auto avance = [&] {
        const QString lu = fenetre->EditLastConj->text(), d = fenetre->MaskEditDateDebutTrio->text();
        const double j = DateHeureTexteVersJd(lu.left(10).toStdString(), lu.mid(13, 2).toStdString() + "h" +
                                                                              lu.mid(16, 2).toStdString() + "m00", 0);
        return DateVersJd(d.left(2).toInt(), d.mid(3, 2).toInt(), d.mid(6).toInt(), 0.5) - j;
    };
    EXPECT_NEAR(avance(), -730, 1);
    cocher({1, 3, 5});  // Moon, Venus, Jupiter: Venus among the two slowest
    fenetre->MaskEditDateDebutTrio->setText("01/01/2021");
    QTest::mouseClick(fenetre->BtnCalculTrio, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_NEAR(avance(), -100, 1);
    QTest::mouseClick(fenetre->BitBtnAnnulerTrio, Qt::LeftButton);
    EXPECT_TRUE(fenetre->PanelTrio->isHidden());
    EXPECT_TRUE(fenetre->Panel1->isEnabled());
}

// A clicked row of the triple conjunctions: the instant's chart in universal time and without
// houses drawn as a wheel with its aspect lines; the chart settings of the session held by the
// tool while it is open and given back on "Fermer" and on closing the window.
TEST_F(AnEphemTest, RoueDUneTripleConjonctionEtReglagesRendus)
{
    // The session's settings, which the window opens on.
    delete fenetre.data();
    PointsAffiches.reset();
    for (int p : {1, 2, 3, 11, 12}) PointsAffiches.set(p);
    NbPointsAffiches = 5;
    SystemeMaisons = 1;
    fenetre = CreerFenetrePretee<TFormEphemerides>();
    ASSERT_FALSE(fenetre.isNull());
    QTest::mouseClick(fenetre->Button4, Qt::LeftButton);
    EXPECT_EQ(SystemeMaisons, 0);
    EXPECT_EQ(NbPointsAffiches, 12);
    EXPECT_TRUE(PointsAffiches.test(13) && PointsAffiches.test(22) && PointsAffiches.test(10));
    EXPECT_FALSE(PointsAffiches.test(11));
    for (int i = 0; i < fenetre->CheckListPlanetesTrio->count(); ++i)
        fenetre->CheckListPlanetesTrio->item(i)->setCheckState(i >= 4 && i <= 6 ? Qt::Checked : Qt::Unchecked);
    fenetre->ComboBoxDuree->setCurrentIndex(4);
    fenetre->SpinEditOrbe->setValue(10);
    fenetre->MaskEditDateDebutTrio->setText("01/01/2021");
    QTest::mouseClick(fenetre->BtnCalculTrio, Qt::LeftButton);
    ASSERT_GT(fenetre->NewGrid->RowCount(), 0);
    EXPECT_TRUE(fenetre->Image1->isHidden());
    const int r = fenetre->NewGrid->RowCount() / 2;
    const double jd = StrToFloat(fenetre->NewGrid->Cells(8, r).toStdString());
    CliquerCellule(fenetre->NewGrid, r, 0);
    EXPECT_EQ(FicheCourante.Nom, " test");
    EXPECT_EQ(FicheCourante.Ville, "inutile");
    EXPECT_EQ(FicheCourante.Comment, "rien");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Date, InstantAttendu(jd, "%d/%m/%Y"));
    // The row's own moment, which its hidden cell rounds to 1e-3 day.
    EXPECT_NEAR(JourJulien, jd, 0.0005 + 1.0 / 86400);
    EXPECT_EQ(SystemeMaisons, 0);
    // Mars where the library puts it at that instant in universal time.
    const auto mars = swetest::Executer("-bj" + FormatFloat("0.000000", jd) + " -ut -p4 -fl", false);
    ASSERT_EQ(mars.size(), 1u);
    EXPECT_NEAR(Positions[5][1] * RadVersDeg, mars[0][0], 0.01);

    ASSERT_FALSE(fenetre->Image1->isHidden());
    const QImage& image = fenetre->Image1->Picture();
    const int cote = fenetre->Image1->width();
    EXPECT_EQ(fenetre->Image1->height(), cote);
    EXPECT_LE(cote, 620);
    EXPECT_EQ(fenetre->Image1->x() + cote, fenetre->width());
    EXPECT_GE(fenetre->Image1->y(), fenetre->PanelTrio->geometry().bottom() + 40);
    const int cx = cote / 2, cy = cote / 2 + 30, r0 = static_cast<int>(std::lround(0.18 * cote));
    auto encre = [&](QPointF a, QPointF b) {
        int n = 0;
        for (int k = 1; k < 20; ++k) {
            const QPointF p = a + (b - a) * (k / 20.0);
            if (image.pixel(p.toPoint()) != qRgb(255, 255, 255)) ++n;
        }
        return n;
    };
    // The heading over the wheel, the sign ring's inner circle.
    EXPECT_GT(encre({cx - 40.0, 16}, {cx + 40.0, 16}) + encre({cx - 40.0, 19}, {cx + 40.0, 19}), 4);
    int cercle = 0;
    for (int k = 0; k < 36; ++k) {
        const double a = k * M_PI / 18;
        const QPoint p(cx + static_cast<int>(std::lround(r0 * std::cos(a))), cy - static_cast<int>(std::lround(r0 * std::sin(a))));
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(p + QPoint(dx, 0)) != qRgb(255, 255, 255)) {
                ++cercle;
                break;
            }
    }
    EXPECT_GE(cercle, 30);
    // Every aspect a pair holds (45 to 180 degrees) is a line across the inner circle, between
    // the points' longitudes (0 Aries on the left).
    int lignes = 0;
    const int corps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22};
    for (int i : corps)
        for (int j : corps) {
            if (j <= i || i > 9) continue;
            double d = std::fmod(std::fabs(Positions[i][1] - Positions[j][1]), 2 * M_PI);
            if (d > M_PI) d = 2 * M_PI - d;
            for (int n = 3; n <= 9; ++n) {
                if (std::fabs(d - AnglesAspects[n]) > OrbesAspects[n] - 0.002) continue;
                auto point = [&](int c) {
                    return QPointF(cx + r0 * std::cos(Positions[c][1] + M_PI), cy - r0 * std::sin(Positions[c][1] + M_PI));
                };
                ++lignes;
                EXPECT_GE(encre(point(i), point(j)), 6) << i << "-" << j << " aspect " << n;
            }
        }
    EXPECT_GT(lignes, 0);

    QTest::mouseClick(fenetre->BitBtnAnnulerTrio, Qt::LeftButton);
    EXPECT_TRUE(fenetre->Image1->isHidden());
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_EQ(NbPointsAffiches, 5);
    EXPECT_TRUE(PointsAffiches.test(11));
    EXPECT_FALSE(PointsAffiches.test(13));
    // Closing the window with the tool open gives them back too.
    QTest::mouseClick(fenetre->Button4, Qt::LeftButton);
    EXPECT_EQ(SystemeMaisons, 0);
    fenetre->close();
    EXPECT_EQ(SystemeMaisons, 1);
    EXPECT_EQ(NbPointsAffiches, 5);
    EXPECT_TRUE(PointsAffiches.test(11));
}

TEST_F(AnEphemTest, F1OuvreLaPageEtEchapFerme)
{
    std::filesystem::copy(std::filesystem::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help",
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(PagesAideF1({fenetre}), std::vector<std::string>{"Ephemerides Annuelles.htm"});
    EXPECT_TRUE(MessagesEnregistres().empty());
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &echap);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
}

// On a laptop's screen (1366 x 768, its task bar taking 40 pixels) the left panel, once "Aspects"
// is chosen, shows each of its controls whole and apart: every item of the aspect list in view
// without scrolling, and "Lune uniqt." inside the panel, not written over the list's last items.
TEST_F(AnEphemTest, SurUnPortableLaListeDesAspectsEtLuneUniqtTiennentSansSeCouvrir)
{
    const TBureauGarde bureau;
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    ForcerZoneBureau(QRect(0, 0, 1366, 728));
    QPointer<TFormEphemerides> portable = CreerFenetrePretee<TFormEphemerides>();
    ASSERT_FALSE(portable.isNull());
    portable->GroupeEvenements->button(TFormEphemerides::Aspects)->click();
    QCoreApplication::processEvents();
    const QRect panneau = portable->Panel1->rect();
    const auto cadre = [&](const QWidget* w) { return QRect(w->mapTo(portable->Panel1, QPoint(0, 0)), w->size()); };
    const QRect liste = cadre(portable->CheckListAspect), lune = cadre(portable->CheckBoxMoonOnly);
    EXPECT_TRUE(panneau.contains(liste)) << liste.top() << "-" << liste.bottom() << " / " << panneau.bottom();
    EXPECT_TRUE(panneau.contains(lune)) << lune.top() << "-" << lune.bottom() << " / " << panneau.bottom();
    EXPECT_FALSE(liste.intersects(lune)) << liste.bottom() << " > " << lune.top();
    const QRect vue = portable->CheckListAspect->viewport()->rect();
    for (int i = 0; i < portable->CheckListAspect->count(); ++i)
        EXPECT_TRUE(vue.contains(portable->CheckListAspect->visualItemRect(portable->CheckListAspect->item(i)))) << i;
    delete portable.data();
}

}  // namespace
