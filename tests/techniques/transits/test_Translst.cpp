// The exact-transit list offscreen: a natal chart computed through the core, the window built on
// it, its lists ticked and its buttons pressed. Instants are checked against those the swetest
// program gives (to the minute), the texts against what the user must see, the pages against
// the PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <set>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Angles.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "support/ClicsListes.h"
#include "support/InstantsSwetest.h"
#include "FixtureTransits.h"
#include "techniques/transits/Translst.h"
#include "techniques/transits/Trmobile.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/InstantLisible.h"
#include "tests/support/BissectionBibliotheque.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {

// Natal Sun at 0°00' Aries.
const TFicheClient T2Translst{"Essai,Liste", "", "20/03/2000", "07h35m15", "Greenwich", "51.29", "000.00", "0", ""};

// Occurrences of a text.
int CompterTranslst(const std::string& texte, const std::string& motif)
{
    int n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

// swetest's 200 days from `debut` ("1.3.2025"), each its Julian day, longitude and speed, and the
// first of them whose speed has the sign opposite to the first day's: the day after the body's
// station (j = 0 when the body does not turn in those days).
struct TStationSwetestTranslst {
    std::vector<std::vector<double>> jours;
    size_t j = 0;
};
TStationSwetestTranslst StationSwetestTranslst(const std::string& swe, const std::string& debut)
{
    TStationSwetestTranslst s;
    s.jours = swetest::Executer("-b" + debut + " -ut0 -p" + swe + " -fJls -n200 -s1", false);
    EXPECT_EQ(s.jours.size(), 200u);
    if (s.jours.size() < 2) return s;
    size_t j = 1;
    while (j < s.jours.size() && (s.jours[j][2] < 0) == (s.jours[0][2] < 0)) ++j;
    if (j < s.jours.size()) s.j = j;
    return s;
}

class TransitListTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(T2Translst, 0.12217305f);
        fenetre = CreerFenetrePretee<TFormTransitList>();
    }
    void TearDown() override
    {
        delete fenetre;
        DetruireFenetresOuvertes<TFormTRMobile>();
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The list opened again over the natal chart of `fiche`.
    void OuvrirSur(const TFicheClient& fiche)
    {
        delete fenetre;
        CalculerNatalEssai(fiche, 0.12217305f);
        fenetre = CreerFenetrePretee<TFormTransitList>();
    }
    // The moving transits a double click on row `ligne` opens (the list may close with it).
    TFormTRMobile* MobileDeLaLigne(int ligne)
    {
        return FenetreOuvertePar<TFormTRMobile>([&] {
            CliquerCellule(fenetre->Newgrid, ligne, 0, true);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
    void Chercher(int corps, int debut, int fin)
    {
        CocherSeulement(fenetre->CheckListTransit, {corps});
        CocherSeulement(fenetre->CheckListRadix, {0});
        CocherSeulement(fenetre->CheckListAspects, {0});
        fenetre->SpinEditAnneeDebut->setValue(debut);
        fenetre->SpinEditAnneeFin->setValue(fin);
        fenetre->ButtonCalcul->click();
    }
    // Every body, every point and every aspect chosen by their "all" buttons, as a user chooses
    // them, then "Calculer" from `debut` to `fin`.
    void ChercherTout(int debut, int fin)
    {
        fenetre->BtnSelect1->click();
        fenetre->BitBtn2->click();
        fenetre->BitBtn3->click();
        fenetre->SpinEditAnneeDebut->setValue(debut);
        fenetre->SpinEditAnneeFin->setValue(fin);
        fenetre->ButtonCalcul->click();
    }
    std::string Cellule(int c, int r) const { return fenetre->Newgrid->Cells(c, r).toStdString(); }
    // The grid lists Saturn's ingresses: each row Saturn's, without a natal point.
    bool IngresSaturneAffiches() const
    {
        const int n = fenetre->Newgrid->RowCount();
        for (int r = 0; r < n; ++r)
            if (Cellule(0, r) != "G  --") return false;
        return n > 0;
    }
    TFormTransitList* fenetre = nullptr;
};

// The instant (UT) at which the body reaches the longitude near `jd`, from swetest's longitude and
// speed there.
double InstantSwetestTranslst(int corpsSwe, double jd, double cible)
{
    const auto l = swetest::Executer("-bj" + std::to_string(jd) + " -ut -p" + std::to_string(corpsSwe) + " -fls", false);
    EXPECT_EQ(l.size(), 1u);
    if (l.empty()) return 0;
    double ecart = cible - l[0][0];
    if (ecart > 180) ecart -= 360;
    if (ecart < -180) ecart += 360;
    return jd + ecart / l[0][1];
}

// swetest's letter of a body of the list.
std::string LettreSwetest(int corps)
{
    switch (corps) {
    case 1: return "0";
    case 13: return NoeudsVrais ? "t" : "m";
    case 15: return "A";
    case 16: return "D";
    case 18: return "F";
    default: return std::to_string(corps - 1);
    }
}

// True when swetest's body stands on either side of `cible` (degrees) one minute before and one
// minute after the instant: the instant is swetest's to the minute.
bool ExactALaMinute(const std::string& corpsSwe, double jd, double cible)
{
    const auto l = swetest::Executer("-bj" + std::to_string(jd - 1.0 / 1440) + " -ut -p" + corpsSwe +
                                         " -fl -n3 -s1m",
                                     false);
    EXPECT_EQ(l.size(), 3u);
    if (l.size() != 3) return false;
    auto arc = [&](double x) { return std::remainder(x - cible, 360.0); };
    return (arc(l[0][0]) < 0) != (arc(l[2][0]) < 0);
}

// True when swetest's body stands on either side of `cible` (degrees) two seconds before and two
// seconds after the instant, or on it to swetest's last figure: the instant is swetest's within
// 2 s.
bool ExactADeuxSecondes(const std::string& corpsSwe, double jd, double cible)
{
    char debut[40], pas[40];
    std::snprintf(debut, sizeof debut, "%.9f", jd - 2.0 / 86400);
    std::snprintf(pas, sizeof pas, "%.12f", 4.0 / 86400);
    const auto l = swetest::Executer(std::string("-bj") + debut + " -ut -p" + corpsSwe + " -fl -n2 -s" + pas, false);
    EXPECT_EQ(l.size(), 2u);
    if (l.size() != 2) return false;
    auto arc = [&](double x) { return std::remainder(x - cible, 360.0); };
    return (arc(l[0][0]) < 0) != (arc(l[1][0]) < 0) || std::fabs(arc(l[0][0])) <= 1e-7 ||
           std::fabs(arc(l[1][0])) <= 1e-7;
}

int Minutes(const std::string& dateHeure)
{
    return std::stoi(dateHeure.substr(13, 2)) * 60 + std::stoi(dateHeure.substr(16, 2));
}

TEST_F(TransitListTest, PanelAndGridSideBySideBelowTheMargin)
{
    const int w = fenetre->Newgrid->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    // Ten letters of row header and seven columns of 9, 8, 8, 5, 5, 3, 20 letters, one pixel of
    // line after each.
    VerifierPanneauEtGrille(*fenetre, *fenetre->PanelChoix, *fenetre->Newgrid, 68 * w + 7, w);
}

TEST_F(TransitListTest, ExactConjunctionsToTheSunInTimeOrderAgainstSwetest)
{
    struct Cas {
        int item;      // item of the transiting list
        int corpsSwe;  // swetest's body number
        std::vector<std::pair<std::string, bool>> lignes;  // date & hour, retrograde
    };
    // The hours are swetest's for its own natal Sun, the chart's Sun: the minute shown is
    // swetest's, within the minute that rounding and a crossing near Neptune's station of
    // December 2025 leave.
    const Cas cas[] = {
        {7, 8, {{"30.03.2025 - 11h58", false}, {"22.10.2025 - 09h51", true}, {"26.01.2026 - 17h35", false}}},
        {5, 6, {{"25.05.2025 - 03h36", false}, {"01.09.2025 - 08h06", true}, {"14.02.2026 - 00h12", false}}},
    };
    const double soleil = Positions[1][6] * RadVersDeg;
    for (const Cas& c : cas) {
        Chercher(c.item, 2025, 2026);
        ASSERT_EQ(fenetre->Newgrid->RowCount(), static_cast<int>(c.lignes.size()));
        for (size_t r = 0; r < c.lignes.size(); ++r) {
            SCOPED_TRACE(c.lignes[r].first);
            EXPECT_EQ(Cellule(6, r).substr(0, 13), c.lignes[r].first.substr(0, 13));
            EXPECT_NEAR(Minutes(Cellule(6, r)), Minutes(c.lignes[r].first), 1);
            EXPECT_EQ(Cellule(5, r), c.lignes[r].second ? "R" : " ");
            EXPECT_EQ(Cellule(0, r).find('@') != std::string::npos, c.lignes[r].second);
            EXPECT_EQ(Cellule(2, r), "");  // the conjunction leaves the natal longitude out
            const double jd = std::stod(Cellule(7, r));
            if (r > 0) { EXPECT_GT(jd, std::stod(Cellule(7, r - 1))); }
            EXPECT_NEAR(InstantSwetestTranslst(c.corpsSwe, jd, soleil), jd, 1.0 / 1440);
        }
    }
    EXPECT_TRUE(fenetre->BtnImprimer->isEnabled());
}

TEST_F(TransitListTest, TheSearchStartsOnSecondJanuaryAndEndsAYearOfDaysLater)
{
    // The natal point is put where the Sun stands at the instant given (swetest), so that the
    // Sun's conjunction is exact then; the search runs over the 30 days from 1 January 2025.
    struct Cas {
        const char* instant;
        bool liste;
    };
    const Cas cas[] = {{"-b1.1.2025 -ut12:00", false},
                       {"-b2.1.2025 -ut0:30", true},
                       {"-b31.1.2025 -ut12:00", true},
                       {"-b1.2.2025 -ut6:00", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.instant);
        const auto l = swetest::Executer(std::string(c.instant) + " -p0 -fl", false);
        ASSERT_EQ(l.size(), 1u);
        Positions[3][6] = l[0][0] * DegVersRad;
        const auto trouves = ChercherTransitsExacts(DateVersJd(1, 1, 2025, 0), 30, {1}, {3}, {0});
        EXPECT_EQ(trouves.size(), c.liste ? 1u : 0u);
    }
}

// "Calculer" over 2027 to 2028 lists every transit of every day of both years, the first
// (1 January 2027) and the last (31 December 2028, a leap year's) included, and nothing beyond: on
// those two days, the rows are the aspects the library itself makes (each body's longitude
// sampled every hour, its crossings halved to the library's instant), each pair of a body and a
// point once a day at its first aspect in the order of the list.
TEST_F(TransitListTest, TheYearsNamedAreSearchedFromTheirFirstDayToTheirLastInclusive)
{
    ChercherTout(2027, 2028);
    const double debut = swe_julday(2027, 1, 1, 0, SE_GREG_CAL), fin = swe_julday(2029, 1, 1, 0, SE_GREG_CAL);
    std::vector<double> lignes;
    for (int r = 0; r < fenetre->Newgrid->RowCount(); ++r) lignes.push_back(std::stod(Cellule(7, r)));
    ASSERT_GT(lignes.size(), 2000u);
    EXPECT_GT(*std::min_element(lignes.begin(), lignes.end()), debut);
    EXPECT_LE(*std::max_element(lignes.begin(), lignes.end()), fin);

    // The library's aspects on a day, as the list keeps them.
    const auto aspectsDuJour = [](double jour) {
        std::vector<double> instants;
        for (const int32_t corps : CorpsTransitListe) {
            // The list's bodies by the library's numbers; the Black Moon is the mean one there.
            const int swe = corps == 13 ? (NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE) : corps == 15 ? SE_MEAN_APOG : corps - 1;
            const auto longitude = [swe](double jd) {
                double x[6] = {};
                char erreur[AS_MAXCH] = "";
                swe_calc_ut(jd, swe, SEFLG_SWIEPH, x, erreur);
                return x[0];
            };
            double heures[25];
            for (int h = 0; h <= 24; ++h) heures[h] = longitude(jour + h / 24.0);
            for (int point = 1; point <= 17; ++point) {
                std::optional<double> premier;
                for (int aspect = 0; aspect < 14 && !premier; ++aspect) {
                    const double angle = AnglesAspectsExacts[aspect + 1] * RadVersDeg;
                    for (const double cote : {1.0, -1.0}) {
                        const double cible = swe_degnorm(Positions[point][6] * RadVersDeg + cote * angle);
                        const auto arc = [&](double jd) { return swe_difdeg2n(longitude(jd), cible); };
                        for (int h = 0; h < 24; ++h) {
                            const double a = jour + h / 24.0, b = jour + (h + 1) / 24.0;
                            const double fa = swe_difdeg2n(heures[h], cible), fb = swe_difdeg2n(heures[h + 1], cible);
                            if (std::fabs(fa) > 10 || std::fabs(fb) > 10 || (fa < 0) == (fb < 0)) continue;
                            const double t = BissectionBibliotheque(arc, a, b);
                            if (!premier || t < *premier) premier = t;
                            break;
                        }
                    }
                }
                if (premier) instants.push_back(*premier);
            }
        }
        return instants;
    };
    for (const double jour : {debut, fin - 1}) {
        SCOPED_TRACE(InstantLisible(jour));
        const std::vector<double> attendus = aspectsDuJour(jour);
        ASSERT_FALSE(attendus.empty());
        for (const double t : attendus) {
            const bool liste = std::any_of(lignes.begin(), lignes.end(),
                                           [t](double l) { return std::fabs(l - t) <= 2.0 / 86400; });
            EXPECT_TRUE(liste) << InstantLisible(t);
        }
        const auto duJour = std::count_if(lignes.begin(), lignes.end(),
                                          [jour](double l) { return l > jour && l <= jour + 1; });
        EXPECT_EQ(static_cast<size_t>(duJour), attendus.size());
    }
}

TEST_F(TransitListTest, SaturnIngressesFollowTimeAndEnterTheNextHouse)
{
    QTest::mouseClick(fenetre->BtnIngresSaturne, Qt::LeftButton);
    const int n = fenetre->Newgrid->RowCount();
    ASSERT_GT(n, 12);  // about three turns of the houses in 90 years
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cellule(0, r), "G  --");
        EXPECT_EQ(Cellule(3, r).substr(0, 3), ">  ");
        if (r > 0) { EXPECT_GT(std::stod(Cellule(7, r)), std::stod(Cellule(7, r - 1))); }
    }
    // A direct entry sits on the cusp of the house entered: swetest's Saturn at the instant,
    // against the cusp from swetest's Placidus houses of the birth.
    const auto maisons = swetest::Executer("-b20.3.2000 -ut7:35:15 -p -house0,51.483333,P -fl", false);
    ASSERT_GE(maisons.size(), 12u);
    int verifiees = 0;
    for (int r = 0; r < n && verifiees < 3; ++r) {
        if (Cellule(5, r) == "R") continue;
        const std::string m = Cellule(3, r).substr(3);
        int maison = 0;
        for (int i = 1; i <= 12; ++i)
            if (m == NumerosMaisons[i]) maison = i;
        ASSERT_GT(maison, 0);
        const double jd = std::stod(Cellule(7, r));
        const double cuspide = maisons[maison - 1][0];
        EXPECT_NEAR(InstantSwetestTranslst(6, jd, cuspide), jd, 1.0 / 1440) << m;
        ++verifiees;
    }
}

// A list shown, transits or Saturn's ingresses, then a search asked again that is refused (a
// choice emptied, an impossible year) or meets the library failing (an allocation at its door, a
// damaged file): the list shown stays as it was, with its columns, its caption and its print
// button, and printing it prints what it printed; one box says why.
TEST_F(TransitListTest, ASearchRefusedOrFailedLeavesTheListShownAndPrinted)
{
    const fs::path pdf = dossier / "liste.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    // What the window shows and prints, a line each: its caption, its print button, which list
    // it shows, its columns' widths, its grid as painted, its rows with their instants, and every text
    // a print of it puts on the page, where.
    auto montree = [&] {
        std::ostringstream m;
        TKStringGrid& g = *fenetre->Newgrid;
        m << "caption: " << fenetre->windowTitle().toStdString() << "\nprintable: " << fenetre->BtnImprimer->isEnabled()
          << "\nSaturn: " << IngresSaturneAffiches() << "\ncolumns:";
        for (int c = 0; c < 9; ++c) m << ' ' << g.Columns()[c]->Width();
        // The grid as it is painted: each cell's text where its column's alignment puts it.
        const QImage grille = g.grab().toImage();
        m << "\ngrid: "
          << QCryptographicHash::hash(QByteArrayView(grille.constBits(), grille.sizeInBytes()), QCryptographicHash::Md5)
                 .toHex()
                 .toStdString()
          << '\n';
        for (int r = 0; r < g.RowCount(); ++r) {
            for (int c = 0; c < 9; ++c) m << g.Cells(c, r).toStdString() << " | ";
            m << std::fixed << std::setprecision(6) << InstantLigne(g, r).value_or(-1) << '\n';
        }
        if (!fenetre->BtnImprimer->isEnabled()) return m.str();
        InstallerEspionCanvas([&m](const TCanvas& c, const TTrace& t) {
            if (c.EstImprimante() && t.Type == TTypeTrace::Texte)
                m << "printed: " << t.Texte.toStdString() << " at " << t.Points[0].x() << ',' << t.Points[0].y() << '\n';
        });
        QTest::mouseClick(fenetre->BtnImprimer, Qt::LeftButton);
        InstallerEspionCanvas(nullptr);
        return m.str();
    };
    enum class Echec { AnneesInversees, AnneeZero, SansPoint, SansAspect, SansCorps, Allocation, FichierAbime };
    struct Cas {
        const char* nom;
        Echec echec;
        bool saturne;  // the Saturn ingresses' button pressed, not "Calculer"
    };
    const Cas cas[] = {
        {"reversed years", Echec::AnneesInversees, false},
        {"year zero", Echec::AnneeZero, false},
        {"no natal point", Echec::SansPoint, false},
        {"no aspect", Echec::SansAspect, false},
        {"no transiting body", Echec::SansCorps, false},
        {"allocation", Echec::Allocation, false},
        {"damaged file", Echec::FichierAbime, false},
        {"Saturn, allocation", Echec::Allocation, true},
        {"Saturn, damaged file", Echec::FichierAbime, true},
    };
    for (const bool listeSaturne : {false, true}) {
        SCOPED_TRACE(listeSaturne ? "Saturn's ingresses shown" : "transits shown");
        Chercher(7, 2025, 2026);
        if (listeSaturne) QTest::mouseClick(fenetre->BtnIngresSaturne, Qt::LeftButton);
        ASSERT_GT(fenetre->Newgrid->RowCount(), 0);
        ASSERT_TRUE(fenetre->BtnImprimer->isEnabled());
        ASSERT_EQ(IngresSaturneAffiches(), listeSaturne);
        const std::string avant = montree();
        ASSERT_NE(avant.find("printed: "), std::string::npos);
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            // The choices of the list shown, for another span, which a search that went through
            // would list.
            CocherSeulement(fenetre->CheckListTransit, {7});
            CocherSeulement(fenetre->CheckListRadix, {0});
            CocherSeulement(fenetre->CheckListAspects, {0});
            EffacerMessagesEnregistres();
            fenetre->SpinEditAnneeDebut->setValue(2030);
            fenetre->SpinEditAnneeFin->setValue(2031);
            switch (c.echec) {
            case Echec::AnneesInversees: fenetre->SpinEditAnneeDebut->setValue(2032); break;
            case Echec::AnneeZero: fenetre->SpinEditAnneeDebut->setValue(0); break;
            case Echec::SansPoint: CocherSeulement(fenetre->CheckListRadix, {}); break;
            case Echec::SansAspect: CocherSeulement(fenetre->CheckListAspects, {}); break;
            case Echec::SansCorps: CocherSeulement(fenetre->CheckListTransit, {}); break;
            case Echec::Allocation:
                EssaiPorteEphemeride = [] {
                    EssaiPorteEphemeride = nullptr;
                    throw std::bad_alloc();
                };
                break;
            case Echec::FichierAbime:
                EssaiEchecBibliotheque = [](int32_t) -> const char* { return "SwissEph file 'sepl_18.se1' damaged"; };
                break;
            }
            QTest::mouseClick(c.saturne ? static_cast<QWidget*>(fenetre->BtnIngresSaturne) : fenetre->ButtonCalcul,
                              Qt::LeftButton);
            EssaiPorteEphemeride = nullptr;
            EssaiEchecBibliotheque = nullptr;
            EXPECT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(montree(), avant);
        }
    }
}

// "Calculer" or Saturn's ingresses pressed on a list shown: the search paints nothing of the list
// shown, and the list found is painted once, sized, not once more when its columns' widths reach
// the view.
TEST_F(TransitListTest, TheListShownIsNotPaintedDuringASearchAndTheListFoundOnce)
{
    for (const bool saturne : {false, true}) {
        SCOPED_TRACE(saturne ? "Saturn's ingresses" : "Calculer");
        Chercher(7, 2025, 2026);
        ASSERT_GT(fenetre->Newgrid->RowCount(), 1);
        const QString ancienne = fenetre->Newgrid->Cells(6, 0);
        // The Sun on the natal Sun, once in 2027: the years typed in their fields, which the
        // focus leaves the list for.
        CocherSeulement(fenetre->CheckListTransit, {0});
        for (QSpinBox* champ : {fenetre->SpinEditAnneeDebut, fenetre->SpinEditAnneeFin}) {
            QTest::mouseClick(champ, Qt::LeftButton);
            QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(champ, "2027");
        }
        ASSERT_EQ(fenetre->SpinEditAnneeDebut->value(), 2027);
        ASSERT_EQ(fenetre->SpinEditAnneeFin->value(), 2027);
        QTest::qWait(30);
        std::map<QString, int> peintes;
        InstallerEspionCanvas([&peintes](const TCanvas& c, const TTrace& t) {
            if (!c.EstImprimante() && t.Type == TTypeTrace::Texte) ++peintes[t.Texte];
        });
        QTest::mouseClick(saturne ? static_cast<QWidget*>(fenetre->BtnIngresSaturne) : fenetre->ButtonCalcul,
                          Qt::LeftButton);
        QTest::qWait(30);
        InstallerEspionCanvas(nullptr);
        ASSERT_EQ(IngresSaturneAffiches(), saturne);
        ASSERT_EQ(fenetre->Newgrid->RowCount() > 1, saturne);
        EXPECT_EQ(peintes[ancienne], 0);
        EXPECT_EQ(peintes[fenetre->Newgrid->Cells(6, 0)], 1);
        // The view shows the widths the list was given.
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(fenetre->Newgrid->columnWidth(c), fenetre->Newgrid->Columns()[c]->Width()) << c;
    }
}

TEST_F(TransitListTest, RefusesEmptyChoicesAndReversedYears)
{
    struct Cas {
        std::vector<int> corps, points, aspects;
        int debut, fin;
        const char* message;
    };
    const Cas cas[] = {
        {{3}, {0}, {0}, 2026, 2025, "L'année \"Fin\" doit être supérieure ou égale à l'année \"Début\" "},
        {{3}, {}, {0}, 2025, 2025, "Vous devez sélectionner au moins un point du radix"},
        {{3}, {0}, {}, 2025, 2025, "Vous devez sélectionner au moins un aspect"},
        {{}, {0}, {0}, 2025, 2025, "Vous devez sélectionner au moins une planète de transit"},
        {{}, {}, {}, 2025, 2025, "Vous devez sélectionner au moins un point du radix"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        EffacerMessagesEnregistres();
        CocherSeulement(fenetre->CheckListTransit, c.corps);
        CocherSeulement(fenetre->CheckListRadix, c.points);
        CocherSeulement(fenetre->CheckListAspects, c.aspects);
        fenetre->SpinEditAnneeDebut->setValue(c.debut);
        fenetre->SpinEditAnneeFin->setValue(c.fin);
        fenetre->ButtonCalcul->click();
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
        EXPECT_EQ(fenetre->Newgrid->RowCount(), 0);
    }
    // The year fields hold to 0 .. 2100.
    fenetre->SpinEditAnneeFin->setValue(3000);
    EXPECT_EQ(fenetre->SpinEditAnneeFin->value(), 2100);
    fenetre->SpinEditAnneeDebut->setValue(-5);
    EXPECT_EQ(fenetre->SpinEditAnneeDebut->value(), 0);
}

TEST_F(TransitListTest, DoubleClickOpensTheMovingTransitsAtTheRowsMoment)
{
    // On an empty list nothing happens.
    QTest::mouseDClick(fenetre->Newgrid->viewport(), Qt::LeftButton);
    EXPECT_TRUE(FenetresOuvertes<TFormTRMobile>().empty());

    Chercher(7, 2025, 2026);
    ASSERT_EQ(fenetre->Newgrid->RowCount(), 3);
    // The row carries its instant, which its hidden day rounds.
    const auto instant = InstantLigne(*fenetre->Newgrid, 1);
    ASSERT_TRUE(instant);
    EXPECT_NEAR(*instant, std::stod(Cellule(7, 1)), 0.000005);
    QPointer<TFormTransitList> liste(fenetre);
    TFormTRMobile* mobile = MobileDeLaLigne(1);
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(mobile->MaskEditDate->text().toStdString(), "22.10.2025");
    EXPECT_EQ(mobile->MaskEditHeure->text().toStdString(), "09h51");
    // The moving transits stand at the row's instant, seconds included (swetest: 09h50m41 UT),
    // not at the minute its fields show, and keep it when "Calculer" reads the fields again.
    EXPECT_NEAR(mobile->JourTransit, *instant, 1.0 / 86400);
    QTest::mouseClick(mobile->ButtonCalcul, Qt::LeftButton);
    EXPECT_NEAR(mobile->JourTransit, *instant, 1.0 / 86400);
    // A minute typed is that minute.
    mobile->MaskEditHeure->setText("09h52");
    QTest::mouseClick(mobile->ButtonCalcul, Qt::LeftButton);
    EXPECT_NEAR(mobile->JourTransit, DateVersJd(22, 10, 2025, (9 + 52 / 60.0 + 0.0001) / 24), 0.01 / 86400);
    EXPECT_TRUE(liste.isNull());  // the list closed
    fenetre = nullptr;
}

// The search takes the mean Black Moon for itself only: the window, and after it the program, keep
// the user's.
TEST_F(TransitListTest, TheUsersBlackMoonStaysThroughTheSearchAndAfterTheWindowCloses)
{
    for (bool moyenne : {false, true}) {
        delete fenetre;
        LuneNoireMoyenne = moyenne;
        fenetre = CreerFenetrePretee<TFormTransitList>();
        Chercher(10, 2025, 2025);
        EXPECT_EQ(LuneNoireMoyenne, moyenne);
        fenetre->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fenetre = nullptr;
        EXPECT_EQ(LuneNoireMoyenne, moyenne);
        fenetre = CreerFenetrePretee<TFormTransitList>();
    }
}

TEST_F(TransitListTest, PrintsTwoColumnsAPageAndRefusesAboveOneHundredSixty)
{
    // A list found first, as the print button is given to a user; then rows of the size tried.
    Chercher(7, 2025, 2026);
    ASSERT_TRUE(fenetre->BtnImprimer->isEnabled());
    auto Remplir = [&](int n) {
        fenetre->Newgrid->ClearAll();
        fenetre->Newgrid->SetRowCount(n);
        for (int r = 0; r < n; ++r) {
            fenetre->Newgrid->SetCells(0, r, "E º A");
            fenetre->Newgrid->SetCells(3, r, "IV");
            fenetre->Newgrid->SetCells(6, r, QString("%1.01.2025 - 10h00").arg(r + 1000));
        }
    };
    struct Cas {
        int lignes;
        int pages;
    };
    for (const Cas& c : {Cas{154, 1}, Cas{155, 2}, Cas{160, 2}}) {
        SCOPED_TRACE(c.lignes);
        Remplir(c.lignes);
        const fs::path pdf = dossier / ("liste" + std::to_string(c.lignes) + ".pdf");
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(fenetre->BtnImprimer, Qt::LeftButton);
        ASSERT_EQ(PagesPdf(pdf), c.pages);
        const std::string page1 = TextePdf(pdf, TLecturePdf::MiseEnPage, 1);
        // Two rows side by side on a line of the first page: rows 1 and 78.
        EXPECT_NE(page1.find("1000.01.2025 - 10h00"), std::string::npos);
        const size_t ligne = page1.find("1077.01.2025");
        ASSERT_NE(ligne, std::string::npos);
        const size_t nl = page1.rfind('\n', ligne);
        const size_t debut = nl == std::string::npos ? 0 : nl;
        EXPECT_NE(page1.substr(debut, ligne - debut).find("1000.01.2025"), std::string::npos) << page1;
        EXPECT_EQ(CompterTranslst(page1, ".01.2025 - 10h00"), 154);
        if (c.pages == 2) {
            EXPECT_EQ(CompterTranslst(TextePdf(pdf, TLecturePdf::MiseEnPage, 2), ".01.2025 - 10h00"), c.lignes - 154);
            EXPECT_NE(TextePdf(pdf, TLecturePdf::MiseEnPage, 2).find("1154.01.2025"), std::string::npos);
        }
    }
    Remplir(161);
    EffacerMessagesEnregistres();
    const fs::path pdf = dossier / "refus.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    QTest::mouseClick(fenetre->BtnImprimer, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Réduisez le nombre de points et/ou aspects choisis afin de ne pas dépasser 170 transits");
    EXPECT_FALSE(fs::exists(pdf));
}

// The printed columns are measured: a transit from house VIII to a point in house XII, and a
// Saturn ingress "> VIII", keep each text of a row a space clear of the next ("VIIIXII" ran
// together where the column was narrower than "VIII"), in both columns of rows of the page.
TEST_F(TransitListTest, PrintedColumnsKeepTheirWidestTextsASpaceApart)
{
    // A list found first, as the print button is given to a user; then rows of the size tried.
    Chercher(7, 2025, 2026);
    ASSERT_TRUE(fenetre->BtnImprimer->isEnabled());
    const struct {
        const char* corps;
        const char* point;
    } cas[] = {{"VIII", "XII"}, {">  VIII", ""}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.corps);
        fenetre->Newgrid->ClearAll();
        fenetre->Newgrid->SetRowCount(100);
        for (int r = 0; r < 100; ++r) {
            fenetre->Newgrid->SetCells(0, r, "E º A");
            fenetre->Newgrid->SetCells(1, r, "29°59 X");
            fenetre->Newgrid->SetCells(2, r, "29°59 X");
            fenetre->Newgrid->SetCells(3, r, k.corps);
            fenetre->Newgrid->SetCells(4, r, k.point);
            fenetre->Newgrid->SetCells(5, r, "R");
            fenetre->Newgrid->SetCells(6, r, QString("%1.01.2025 - 10h00").arg(r + 1000));
        }
        // Each text of the page as a box of its advance and its ink's height, and the width of a
        // space in its font.
        struct Case {
            QString texte;
            QRect boite;
            int espace;
        };
        std::vector<Case> cases;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
            if (!c.EstImprimante() || t.Type != TTypeTrace::Texte || t.Texte.trimmed().isEmpty()) return;
            const QFontMetrics m(c.PoliceQt());
            const QRect encre = m.tightBoundingRect(t.Texte);
            cases.push_back({t.Texte,
                             QRect(t.Points[0].x(), t.Points[0].y() + m.ascent() + encre.top(),
                                   m.horizontalAdvance(t.Texte), encre.height()),
                             m.horizontalAdvance(' ')});
        });
        const fs::path pdf = dossier / "colonnes.pdf";
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(fenetre->BtnImprimer, Qt::LeftButton);
        InstallerEspionCanvas(nullptr);
        ASSERT_GT(cases.size(), 500u);
        std::ostringstream rapport;
        for (const Case& a : cases)
            for (const Case& b : cases) {
                if (&a == &b || b.boite.left() < a.boite.left() || (b.boite.left() == a.boite.left() && &b < &a))
                    continue;
                const bool memeLigne = a.boite.top() < b.boite.bottom() && b.boite.top() < a.boite.bottom();
                if (memeLigne && b.boite.left() < a.boite.right() + 1 + a.espace && rapport.tellp() < 2000)
                    rapport << "\"" << a.texte.toStdString() << "\" at " << a.boite.x() << " then \""
                            << b.texte.toStdString() << "\" at " << b.boite.x() << "\n";
            }
        EXPECT_TRUE(rapport.str().empty()) << rapport.str();
    }
}

// The chart the list was found wrong on: each transit of 2026 lies in the year searched, at swetest's minute.
// The refinement used to run away from a station (rows dated "01.01.-5400").
TEST_F(TransitListTest, EveryBodyPointAndAspectOfAYearStaysInItsDayAtSwetestsMinute)
{
    OuvrirSur(TFicheClient{"Essai,Station", "", "02/01/2000", "00h00m00", "Essai", "10.00", "000.00", "0", ""});
    ChercherTout(2026, 2026);
    const double jd0 = DateVersJd(1, 1, 2026, 0);
    const int n = fenetre->Newgrid->RowCount();
    ASSERT_GT(n, 1000);
    for (int r = 0; r < n; ++r) {
        const double jd = std::stod(Cellule(7, r));
        ASSERT_GT(jd, jd0) << r;
        ASSERT_LE(jd, jd0 + 365) << r;
        const std::string date = Cellule(6, r);
        ASSERT_TRUE(date.substr(6, 4) == "2026" || date.substr(0, 10) == "01.01.2027") << date;
    }
    // One row in forty, every body among them, against swetest.
    std::vector<int32_t> corps(CorpsTransitListe, CorpsTransitListe + 13), points, aspects;
    for (int k = 1; k <= 17; ++k) points.push_back(k);
    for (int a = 0; a < 14; ++a) aspects.push_back(a);
    // The window searches the days after the last one of 2025.
    const auto trouves = ChercherTransitsExacts(jd0 - 1, 365, corps, points, aspects);
    ASSERT_EQ(static_cast<int>(trouves.size()), n);
    std::set<int> vus;
    for (size_t i = 0; i < trouves.size(); ++i) {
        const TTransitExact& t = trouves[i];
        if (i % 40 != 0 && vus.count(t.Corps)) continue;
        vus.insert(t.Corps);
        SCOPED_TRACE(std::to_string(t.Corps) + " " + std::to_string(t.Point) + " " + std::to_string(t.Aspect));
        EXPECT_TRUE(ExactALaMinute(LettreSwetest(t.Corps), t.Jour, t.Longitude * RadVersDeg)) << InstantLisible(t.Jour);
    }
    EXPECT_EQ(vus.size(), 13u);
}

// A year of every body, point and aspect: each transit found is one row holding the texts the
// user reads (glyphs, longitudes, houses, mark, date and hour, Julian day), the rows follow the
// Julian day's text, and each column the window fits is as wide as its widest text, measured
// one text at a time, with the margins (or the minimum).
TEST_F(TransitListTest, AYearOfEveryTransitIsListedInDateOrderInColumnsFittedToTheirTexts)
{
    ChercherTout(2026, 2026);
    TKStringGrid& g = *fenetre->Newgrid;
    const int n = g.RowCount();
    ASSERT_GT(n, 1000);

    std::vector<int32_t> corps(CorpsTransitListe, CorpsTransitListe + 13), points, aspects;
    for (int k = 1; k <= 17; ++k) points.push_back(k);
    for (int a = 0; a < 14; ++a) aspects.push_back(a);
    auto lettre = [](int32_t k, bool point) {
        if (k == (point ? 14 : 15)) return QStringLiteral("{");
        if (point && k >= 15) return QString(QLatin1Char("OQS"[k - 15]));
        return QString(QChar(static_cast<char16_t>(64 + k)));
    };
    std::multiset<QStringList> attendues, montrees;
    for (const TTransitExact& t : ChercherTransitsExacts(DateVersJd(31, 12, 2025, 0), 365, corps, points, aspects)) {
        attendues.insert({lettre(t.Corps, false) + (t.Retrograde ? "@" : "") + " " +
                              CarAnsi(static_cast<unsigned char>(186 + t.Aspect)) + " " + lettre(t.Point, true),
                          QString::fromStdString(FormaterLongitudeGlyphe(t.Longitude)),
                          t.Aspect ? QString::fromStdString(FormaterLongitudeGlyphe(Positions[t.Point][6])) : "",
                          NumerosMaisons[t.MaisonCorps], NumerosMaisons[t.MaisonPoint], t.Retrograde ? "R" : " ",
                          QString::fromStdString(EcrireInstant(t.Jour, TDateInstant::Points, " - ", THeureInstant::HM)),
                          QString::number(t.Jour, 'f', 5)});
    }
    for (int r = 0; r < n; ++r) {
        QStringList ligne;
        for (int c = 0; c < 8; ++c) ligne << g.Cells(c, r);
        montrees.insert(ligne);
        if (r > 0) { ASSERT_LE(TKStringGrid::CompareTexts(g.Cells(7, r - 1), g.Cells(7, r)), 0) << r; }
    }
    EXPECT_TRUE(montrees == attendues);

    TCanvas& canevas = g.Canvas();
    canevas.Font = g.Font();
    for (int c : {0, 1, 2, 6}) {
        int large = 0;
        for (int r = 0; r < n; ++r) large = std::max(large, canevas.TextWidth(g.Cells(c, r)));
        EXPECT_EQ(g.Columns()[c]->Width(), std::max(50, large + 20) + 10) << c;
    }
}

// Natal points just inside and just beyond the place where a body turns: inside, the body
// crosses the point before and after its station, both at swetest's minute; beyond, it never
// reaches it and nothing is listed.
TEST_F(TransitListTest, ChartsAtStationsGiveBothCrossingsOrNone)
{
    struct Cas {
        int corps;
        const char* debut;  // swetest's start of a span holding a station
    };
    const Cas cas[] = {{3, "1.3.2025"}, {4, "1.2.2025"}, {5, "1.11.2024"}, {6, "1.10.2024"},
                       {7, "1.6.2025"}, {8, "1.8.2025"}, {9, "1.6.2025"}, {10, "1.4.2025"},
                       {16, "1.6.2025"}, {18, "1.6.2025"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.corps);
        const std::string swe = LettreSwetest(c.corps);
        // The first day swetest's speed changes sign, then its place hour by hour around it.
        const TStationSwetestTranslst arret = StationSwetestTranslst(swe, c.debut);
        const auto& jours = arret.jours;
        const size_t j = arret.j;
        ASSERT_GT(j, 0u);
        const auto heures = swetest::Executer("-bj" + std::to_string(jours[j - 1][0]) + " -ut -p" + swe +
                                                  " -fls -n25 -s1h",
                                              false);
        ASSERT_EQ(heures.size(), 25u);
        const double sens = jours[0][2] > 0 ? 1 : -1;  // direct before the station
        double station = heures[0][0];
        for (const auto& h : heures)
            if (sens * std::remainder(h[0] - station, 360.0) > 0) station = h[0];
        // An arc the body goes in about two days around its turning point.
        const double marge = std::fabs(jours[j - 3][2]) * 0.75;
        const double jd0 = std::floor(jours[j - 1][0] - 0.5) + 0.5 - 12;
        for (bool dedans : {true, false}) {
            SCOPED_TRACE(dedans ? "inside" : "beyond");
            const double natal = station + (dedans ? -sens : sens) * marge;
            Positions[3][6] = natal * DegVersRad;
            const auto trouves = ChercherTransitsExacts(jd0, 24, {c.corps}, {3}, {0});
            ASSERT_EQ(trouves.size(), dedans ? 2u : 0u);
            for (size_t r = 0; r < trouves.size(); ++r) {
                EXPECT_TRUE(ExactALaMinute(swe, trouves[r].Jour, natal)) << InstantLisible(trouves[r].Jour);
                EXPECT_EQ(trouves[r].Retrograde, (r == 1) == (sens > 0));
                EXPECT_GT(trouves[r].Jour, jd0 + 1);
                EXPECT_LE(trouves[r].Jour, jd0 + 25);
            }
        }
    }
}

// A natal point a few arc seconds beyond the place where swetest's body turns: the body never
// reaches it, though the cubic through the ends of the station's day, which overshoots the turning
// place, crosses it. Nothing is listed: a row stands only where the library confirms it. Half an
// arc second to a few inside it, the body crosses it before and after turning, within hours: the
// days' cubics, whose speeds at the day's ends come from the places of five days, turn close
// enough to the library's place to see it (one row for a day that holds both crossings).
TEST_F(TransitListTest, APlaceJustInsideAStationIsListedAndOneBeyondNever)
{
    struct Cas {
        int corps;
        const char* debut;  // swetest's start of a span holding a station
    };
    const Cas cas[] = {{3, "1.3.2025"}, {3, "1.6.2025"}, {3, "1.10.2025"}, {4, "1.2.2025"},
                       {5, "1.11.2024"}, {5, "1.1.2025"}, {16, "1.6.2025"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.corps) + " " + c.debut);
        const std::string swe = LettreSwetest(c.corps);
        const TStationSwetestTranslst arret = StationSwetestTranslst(swe, c.debut);
        const auto& jours = arret.jours;
        const size_t j = arret.j;
        ASSERT_GT(j, 0u);
        const double sens = jours[0][2] > 0 ? 1 : -1;  // direct before the station
        // The turning place to a fraction of an arc second: the hour, then the minute.
        auto extreme = [&](const std::vector<std::vector<double>>& l, size_t& k) {
            k = 0;
            for (size_t i = 1; i < l.size(); ++i)
                if (sens * std::remainder(l[i][1] - l[k][1], 360.0) > 0) k = i;
            return l[k][1];
        };
        // swetest's steps are in days: an hour, then a minute.
        const auto heures = swetest::Executer("-bj" + std::to_string(jours[j - 1][0]) + " -ut -p" + swe +
                                                  " -fJl -n25 -s" + std::to_string(1.0 / 24),
                                              false);
        ASSERT_EQ(heures.size(), 25u);
        size_t k = 0;
        extreme(heures, k);
        const auto minutes = swetest::Executer("-bj" + std::to_string(heures[k][0] - 1.0 / 24) + " -ut -p" + swe +
                                                   " -fJl -n121 -s" + std::to_string(1.0 / 1440),
                                               false);
        ASSERT_EQ(minutes.size(), 121u);
        const double station = extreme(minutes, k);
        const double jd0 = std::floor(jours[j - 1][0] - 0.5) + 0.5 - 12;
        for (double secondes : {0.2, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0}) {
            Positions[3][6] = NormaliserAngle((station + sens * secondes / 3600) * DegVersRad);
            const auto trouves = ChercherTransitsExacts(jd0, 24, {c.corps}, {3}, {0});
            EXPECT_TRUE(trouves.empty()) << secondes << "\" beyond: " << trouves.size() << " rows, first at "
                                         << (trouves.empty() ? std::string("none") : InstantLisible(trouves[0].Jour));
        }
        for (double secondes : {0.5, 1.0, 2.0, 3.0, 5.0}) {
            const double natal = station - sens * secondes / 3600;
            Positions[3][6] = NormaliserAngle(natal * DegVersRad);
            const auto trouves = ChercherTransitsExacts(jd0, 24, {c.corps}, {3}, {0});
            EXPECT_GE(trouves.size(), 1u) << secondes << "\" inside";
            EXPECT_LE(trouves.size(), 2u) << secondes << "\" inside";
            for (const TTransitExact& t : trouves)
                EXPECT_TRUE(ExactADeuxSecondes(swe, t.Jour, natal)) << secondes << "\" inside, " << InstantLisible(t.Jour);
        }
    }
}

// Around a slow planet's conjunction with the Sun, the light the Sun bends moves the planet's
// apparent place within hours, and an instant placed on the day's cubic missed swetest's by up to
// 25 minutes (Uranus, 4 June 2029). Every conjunction of Jupiter to Pluto from 2020 to 2030: a
// natal point where swetest puts the planet at the conjunction and one day either side, and the
// instant listed within 2 s of the one at which swetest's planet stands on it.
TEST_F(TransitListTest, InstantsNearTheSolarConjunctionsOfTheSlowPlanetsAreSwetests)
{
    struct Cas {
        char planete;      // swetest's letter
        const char* date;  // day of the conjunction, dd.mm.yyyy
    };
    const Cas cas[] = {
        {'5', "29.01.2021"}, {'5', "05.03.2022"}, {'5', "11.04.2023"}, {'5', "18.05.2024"}, {'5', "24.06.2025"},
        {'5', "29.07.2026"}, {'5', "31.08.2027"}, {'5', "30.09.2028"}, {'5', "30.10.2029"}, {'5', "30.11.2030"},
        {'6', "13.01.2020"}, {'6', "24.01.2021"}, {'6', "04.02.2022"}, {'6', "16.02.2023"}, {'6', "28.02.2024"},
        {'6', "12.03.2025"}, {'6', "25.03.2026"}, {'6', "07.04.2027"}, {'6', "20.04.2028"}, {'6', "04.05.2029"},
        {'6', "19.05.2030"}, {'7', "26.04.2020"}, {'7', "30.04.2021"}, {'7', "05.05.2022"}, {'7', "09.05.2023"},
        {'7', "13.05.2024"}, {'7', "17.05.2025"}, {'7', "22.05.2026"}, {'7', "27.05.2027"}, {'7', "30.05.2028"},
        {'7', "04.06.2029"}, {'7', "09.06.2030"}, {'8', "08.03.2020"}, {'8', "11.03.2021"}, {'8', "13.03.2022"},
        {'8', "15.03.2023"}, {'8', "17.03.2024"}, {'8', "19.03.2025"}, {'8', "22.03.2026"}, {'8', "24.03.2027"},
        {'8', "26.03.2028"}, {'8', "28.03.2029"}, {'8', "31.03.2030"}, {'9', "13.01.2020"}, {'9', "14.01.2021"},
        {'9', "16.01.2022"}, {'9', "18.01.2023"}, {'9', "20.01.2024"}, {'9', "21.01.2025"}, {'9', "23.01.2026"},
        {'9', "25.01.2027"}, {'9', "27.01.2028"}, {'9', "28.01.2029"}, {'9', "29.01.2030"},
    };
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.planete) + " " + c.date);
        const int32_t corps = c.planete - '0' + 1;
        const int jour = std::atoi(c.date), mois = std::atoi(c.date + 3), annee = std::atoi(c.date + 6);
        // swetest's conjunction, from noon of its day.
        const double conjonction = swetest::ConjonctionSoleil(c.planete, DateVersJd(jour, mois, annee, 0.5));
        ASSERT_NEAR(conjonction, DateVersJd(jour, mois, annee, 0.5), 0.5);
        for (double decalage : {-1.0, 0.0, 1.0}) {
            const double instant = conjonction + decalage;
            const double natal = swetest::LongitudeUT(c.planete, instant);
            ASSERT_FALSE(std::isnan(natal));
            Positions[3][6] = natal * DegVersRad;
            const auto trouves = ChercherTransitsExacts(std::floor(instant - 0.5) + 0.5 - 2, 3, {corps}, {3}, {0});
            ASSERT_EQ(trouves.size(), 1u) << decalage;
            const double ecart = swetest::SecondesALongitude(c.planete, natal, trouves[0].Jour);
            EXPECT_LE(std::fabs(ecart), 2) << decalage;
            EXPECT_FALSE(trouves[0].Retrograde);
            pire = std::max(pire, std::fabs(ecart));
        }
    }
    RecordProperty("pire_secondes", std::to_string(pire));
}

// The septile, quintile, sesquiquintile and biquintile at their own angles (360°/7, 72°, 108°,
// 144°), not at the rounded constants the orb tests keep: near a slow planet's conjunction with
// the Sun and near its station, where a few hundredths of an arc second are a minute of time
// (Pluto's septile of 5 May 2036 was listed at 17h53, the library's 17h51m48). A natal point where
// swetest's planet stands in that aspect at the instant, on one side or the other, and the row
// listed within 2 s of the moment swetest's planet stands on the aspect's place.
TEST_F(TransitListTest, AspectsAtTheirExactAnglesNearTheSunAndNearAStation)
{
    struct Cas {
        char planete;      // swetest's letter
        int aspect;        // index of the aspect list (10 septile ... 13 biquintile)
        bool station;      // near a station, else near the conjunction with the Sun
        const char* date;  // dd.mm.yyyy: the conjunction's day, or a day some weeks before the station
    };
    const Cas cas[] = {
        {'9', 10, false, "21.01.2025"}, {'9', 11, false, "21.01.2025"}, {'9', 12, false, "21.01.2025"},
        {'9', 13, false, "23.01.2026"}, {'8', 10, false, "19.03.2025"}, {'8', 11, false, "19.03.2025"},
        {'8', 12, false, "22.03.2026"}, {'8', 13, false, "22.03.2026"}, {'9', 10, true, "01.04.2036"},
        {'9', 11, true, "01.04.2025"},  {'9', 12, true, "01.08.2025"},  {'9', 13, true, "01.04.2026"},
        {'8', 10, true, "01.06.2025"},  {'8', 11, true, "01.11.2025"},  {'8', 12, true, "01.06.2026"},
        {'8', 13, true, "01.11.2026"},  {'7', 12, true, "01.08.2025"},  {'6', 13, true, "01.06.2025"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(1, c.planete) + " " + std::to_string(c.aspect) + " " + c.date);
        const int32_t corps = c.planete - '0' + 1;
        const int jour = std::atoi(c.date), mois = std::atoi(c.date + 3), annee = std::atoi(c.date + 6);
        double instant;
        if (c.station) {
            // The last day before swetest's station on which the planet still moves 0.006° a day:
            // a hundredth of an arc second is then over a minute of time.
            const TStationSwetestTranslst arret = StationSwetestTranslst(
                std::string(1, c.planete),
                std::to_string(jour) + "." + std::to_string(mois) + "." + std::to_string(annee));
            const auto& jours = arret.jours;
            const size_t j = arret.j;
            ASSERT_GT(j, 0u);
            size_t k = j - 1;
            while (k > 0 && std::fabs(jours[k][2]) < 0.006) --k;
            ASSERT_GT(k, 0u);
            instant = jours[k][0] + 0.3;
        } else {
            instant = swetest::ConjonctionSoleil(c.planete, DateVersJd(jour, mois, annee, 0.5)) + 0.2;
        }
        const double angle = AnglesAspectsExacts[c.aspect + 1] * RadVersDeg;
        const double lieu = swetest::LongitudeUT(c.planete, instant);
        ASSERT_FALSE(std::isnan(lieu));
        // One side of the natal point for one case, the other side for the next.
        const double cote = (&c - cas) % 2 ? -1 : 1;
        const double natal = std::fmod(lieu - cote * angle + 720, 360);
        Positions[3][6] = natal * DegVersRad;
        const auto trouves = ChercherTransitsExacts(std::floor(instant - 0.5) + 0.5 - 2, 3, {corps}, {3}, {c.aspect});
        const TTransitExact* ligne = nullptr;
        for (const TTransitExact& t : trouves)
            if (swetest::EcartSecondesArc(t.Longitude * RadVersDeg, lieu) < 1) ligne = &t;
        ASSERT_NE(ligne, nullptr) << trouves.size();
        EXPECT_EQ(ligne->Aspect, c.aspect);
        EXPECT_LE(std::fabs(swetest::SecondesALongitude(c.planete, natal + cote * angle, ligne->Jour)), 2)
            << InstantLisible(ligne->Jour);
    }
}

// Where the day's cubic is furthest from the library near Uranus' conjunctions with the Sun (hours
// from the conjunction: 23 to 48 minutes off), the refinement still reaches the library's instant:
// the span it searches around the cubic's instant is wide enough. The row is listed, within 2 s of
// the moment swetest's Uranus stands on the natal point.
TEST_F(TransitListTest, WhereTheCubicIsHalfAnHourOffTheRowIsStillTheLibrarys)
{
    struct Cas {
        const char* date;  // day of the conjunction, dd.mm.yyyy
        double heures;     // from the conjunction
    };
    const Cas cas[] = {{"04.06.2029", -1}, {"04.06.2029", -2}, {"30.05.2028", 9}, {"27.05.2027", 3}, {"09.06.2030", 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.heures) + " h");
        const int jour = std::atoi(c.date), mois = std::atoi(c.date + 3), annee = std::atoi(c.date + 6);
        const double instant = swetest::ConjonctionSoleil('7', DateVersJd(jour, mois, annee, 0.5)) + c.heures / 24;
        const double natal = swetest::LongitudeUT('7', instant);
        ASSERT_FALSE(std::isnan(natal));
        Positions[3][6] = natal * DegVersRad;
        const auto trouves = ChercherTransitsExacts(std::floor(instant - 0.5) + 0.5 - 2, 3, {8}, {3}, {0});
        ASSERT_EQ(trouves.size(), 1u);
        EXPECT_LE(std::fabs(swetest::SecondesALongitude('7', natal, trouves[0].Jour)), 2);
    }
}

// The ten years of the bench, every body, point and aspect: a sample of rows through the whole
// list, the first row after each of a body's stations (where it turns between two of its rows) and
// every row of a slow body within a day and a half of the Sun crossing the same place (the planet
// near its conjunction, where the Sun bends its light), each within 2 s of swetest's crossing.
TEST_F(TransitListTest, TenYearsOfEveryTransitAtSwetestsInstantNearStationsAndTheSun)
{
    std::vector<int32_t> corps(CorpsTransitListe, CorpsTransitListe + 13), points, aspects;
    for (int k = 1; k <= 17; ++k) points.push_back(k);
    for (int a = 0; a < 14; ++a) aspects.push_back(a);
    auto trouves = ChercherTransitsExacts(DateVersJd(1, 1, 2025, 0), 3650, corps, points, aspects);
    ASSERT_GT(trouves.size(), 10000u);
    std::stable_sort(trouves.begin(), trouves.end(),
                     [](const TTransitExact& a, const TTransitExact& b) { return a.Jour < b.Jour; });
    std::set<size_t> choisis, stations, conjonctions;
    for (size_t i = 0; i < trouves.size(); i += 1000) choisis.insert(i);
    const std::set<int32_t> tournent = {3, 4, 5, 6, 7, 8, 9, 10, 16, 18};
    std::map<int32_t, size_t> dernier;
    for (size_t i = 0; i < trouves.size(); ++i) {
        const TTransitExact& t = trouves[i];
        if (!tournent.count(t.Corps)) continue;
        const auto d = dernier.find(t.Corps);
        if (d != dernier.end() && trouves[d->second].Retrograde != t.Retrograde) stations.insert(i);
        dernier[t.Corps] = i;
    }
    std::multimap<double, double> soleil;  // the Sun's rows: place, instant
    for (const TTransitExact& t : trouves)
        if (t.Corps == 1) soleil.emplace(t.Longitude, t.Jour);
    for (size_t i = 0; i < trouves.size(); ++i) {
        const TTransitExact& t = trouves[i];
        if (t.Corps < 5 || t.Corps == 1 || t.Corps == 13 || t.Corps == 15) continue;
        for (auto s = soleil.lower_bound(t.Longitude - 1e-9); s != soleil.end() && s->first <= t.Longitude + 1e-9; ++s)
            if (std::fabs(s->second - t.Jour) < 1.5) conjonctions.insert(i);
    }
    EXPECT_GT(stations.size(), 150u);
    EXPECT_GT(conjonctions.size(), 20u);
    choisis.insert(stations.begin(), stations.end());
    choisis.insert(conjonctions.begin(), conjonctions.end());
    for (size_t i : choisis) {
        const TTransitExact& t = trouves[i];
        SCOPED_TRACE(std::to_string(t.Corps) + " " + std::to_string(t.Point) + " " + std::to_string(t.Aspect) + " " +
                     InstantLisible(t.Jour));
        EXPECT_TRUE(ExactADeuxSecondes(LettreSwetest(t.Corps), t.Jour, t.Longitude * RadVersDeg));
    }
    RecordProperty("lignes", std::to_string(trouves.size()));
    RecordProperty("verifiees", std::to_string(choisis.size()));
}

// A new user's check: born in Paris on 18 May 1990 at 14h56 (zone +2, natal Sun 57.3247°), the 2025
// list shows Uranus on the natal Sun at swetest's minute (swetest's Uranus reaches the Sun's
// 57.3246891° at 10h56m51 UT; the cubic put it past 11h01), its instant within 2 s of swetest's.
TEST_F(TransitListTest, UranusOnTheSunOfABirthInParisOnTheDaySwetestGives)
{
    OuvrirSur(TFicheClient{"Essai,Paris", "", "18/05/1990", "14h56m00", "Paris", "48.52", "002.20", "2.00.00", ""});
    const double soleil = swetest::Executer("-b18.5.1990 -ut12:56 -p0 -fl", false).at(0).at(0);
    ASSERT_NEAR(soleil, 57.3247, 1e-4);
    EXPECT_NEAR(Positions[1][6] * RadVersDeg, soleil, 1.0 / 3600);
    Chercher(6, 2025, 2025);
    ASSERT_EQ(fenetre->Newgrid->RowCount(), 1);
    EXPECT_EQ(Cellule(6, 0), "18.05.2025 - 10h57");
    const double jd = std::stod(Cellule(7, 0));
    EXPECT_LE(std::fabs(swetest::SecondesALongitude('7', soleil, jd)), 2);
}

// An instant in the last seconds of a UT day is written on the next day at 00h00, date and time
// from one rounding (swetest: Mercury quintile the natal Sun on 25.02.2031 at 23:59:50 UT), and the
// moving transits it opens stand on that date.
TEST_F(TransitListTest, AnInstantInTheLastSecondsOfADayIsTheNextDaysMidnight)
{
    OuvrirSur(TFicheClient{"Essai,Minuit", "", "21/12/1990", "23h10m28", "Paris", "48.52", "002.20", "0", ""});
    CocherSeulement(fenetre->CheckListTransit, {1});   // Mercury
    CocherSeulement(fenetre->CheckListRadix, {0});     // the Sun
    CocherSeulement(fenetre->CheckListAspects, {11});  // quintile, 72°
    fenetre->SpinEditAnneeDebut->setValue(2031);
    fenetre->SpinEditAnneeFin->setValue(2031);
    fenetre->ButtonCalcul->click();
    int ligne = -1;
    for (int r = 0; r < fenetre->Newgrid->RowCount(); ++r)
        if (Cellule(6, r).rfind("26.02.2031", 0) == 0 || Cellule(6, r).rfind("25.02.2031", 0) == 0) ligne = r;
    ASSERT_GE(ligne, 0);
    EXPECT_EQ(Cellule(6, ligne), "26.02.2031 - 00h00");
    const double jd = std::stod(Cellule(7, ligne));
    const double soleil = Positions[1][6] * RadVersDeg;
    const double cible = std::fmod(soleil + 72, 360), cible2 = std::fmod(soleil + 288, 360);
    const double ecart = std::min(std::fabs(swetest::SecondesALongitude('2', cible, jd)),
                                  std::fabs(swetest::SecondesALongitude('2', cible2, jd)));
    EXPECT_LE(ecart, 2);
    // The instant itself is the day before's last minute.
    const double minuit = swe_julday(2031, 2, 26, 0, SE_GREG_CAL);
    EXPECT_LT(jd, minuit);
    EXPECT_GT(jd, minuit - 1.0 / 1440);
    TFormTRMobile* mobile = MobileDeLaLigne(ligne);
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(mobile->MaskEditDate->text().toStdString(), "26.02.2031");
    EXPECT_EQ(mobile->MaskEditHeure->text().toStdString(), "00h00");
    EXPECT_NEAR(mobile->JourTransit, jd, 1.0 / 86400);
    fenetre = nullptr;
}

// A long search shows its progress in the caption, refuses a second "Calculer", and Esc stops it
// keeping the rows found; the window stays open with its caption.
TEST_F(TransitListTest, EscapeStopsALongSearchKeepingItsRowsAndASecondCalculIsRefused)
{
    fenetre->BtnSelect1->click();
    fenetre->BitBtn2->click();
    fenetre->BitBtn3->click();
    fenetre->SpinEditAnneeDebut->setValue(1800);
    fenetre->SpinEditAnneeFin->setValue(2026);
    QString titreEnCours;
    QTimer::singleShot(150, fenetre, [&] {
        titreEnCours = fenetre->windowTitle();
        // Nothing ticked: a search that started would say so.
        for (int i = 0; i < fenetre->CheckListAspects->count(); ++i)
            fenetre->CheckListAspects->item(i)->setCheckState(Qt::Unchecked);
        fenetre->ButtonCalcul->click();
        QCoreApplication::postEvent(fenetre->Newgrid,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QPointer<TFormTransitList> garde(fenetre);
    fenetre->ButtonCalcul->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(garde.isNull());  // Esc stopped the search, not the window
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_NE(titreEnCours.indexOf(" %"), -1) << titreEnCours.toStdString();
    // The caption says the list is partial, as the annual ephemerides do.
    EXPECT_EQ(fenetre->windowTitle().toStdString(),
              TitreTheme + " : date des transits exacts pour les années 1800 à 2026 (calcul interrompu)");
    const int n = fenetre->Newgrid->RowCount();
    ASSERT_GT(n, 100);
    for (int r = 0; r < n; ++r) {
        const double jd = std::stod(Cellule(7, r));
        EXPECT_GT(jd, DateVersJd(1, 1, 1800, 0)) << r;
        if (r > 0) { EXPECT_GE(jd, std::stod(Cellule(7, r - 1))); }
    }
    // Stopped well before the end.
    EXPECT_LT(std::stod(Cellule(7, n - 1)), DateVersJd(1, 1, 2000, 0));
    EXPECT_TRUE(fenetre->BtnImprimer->isEnabled());
    // The window answers its own keys again.
    EXPECT_FALSE(TRechercheLongue::EnCours());

    // A search run to its end says nothing of the kind.
    fenetre->CheckListAspects->item(0)->setCheckState(Qt::Checked);
    fenetre->SpinEditAnneeDebut->setValue(2001);
    fenetre->SpinEditAnneeFin->setValue(2001);
    fenetre->ButtonCalcul->click();
    EXPECT_EQ(fenetre->windowTitle().toStdString(), TitreTheme + " : date des transits exacts pour les années 2001 à 2001");
}

}  // namespace
