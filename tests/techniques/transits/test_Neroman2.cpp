// The evolutive-transits window offscreen: the arcs of the three laws against hand-worked
// logarithms, the evolutive cusps against the library's own house routine for the evolutive RAMC,
// the plexus on a hand-built chart, the aspect grid's first column, refused inputs, the clock and
// the printed page read back with pdftotext.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <filesystem>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "FixtureTransits.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/Neroman2.h"
#include "tests/support/TextePdf.h"
#include "support/EcartAngles.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/MessagesEssai.h"

#include <QTimeZone>

namespace fs = std::filesystem;

namespace {

class Neroman2Test : public FixtureTransits {
protected:
    void TearDown() override
    {
        delete fenetre;
        InstallerHorloge(nullptr);
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // T1: 01/01/2000 12h00m00, zone "0", 51°29' N, 0°, Placidus; the opener's steps.
    void Ouvrir()
    {
        CalculerNatalEssai(FicheT1Londres("Essai,Neroman"), 0.14835298f);
        fenetre = CreerFenetrePretee<TFormNeroman2>();
    }
    void Moment(const char* date, const char* heure)
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->MaskEditHeure->setText(heure);
        fenetre->BitBtn2->click();
    }
    TFormNeroman2* fenetre = nullptr;
};

// The published arcs of the three laws at 1, 10 and 30 years, and 0 at birth.
TEST(ArcEvolutif, ThreeLawsAtOneTenAndThirtyYears)
{
    struct Cas {
        uint8_t formule;
        double age, arc;
    };
    const Cas cas[] = {{0, 1, 231.466}, {0, 10, 7.370}, {0, 30, 294.480}, {1, 1, 229.513}, {1, 10, 3.576},
                       {1, 30, 290.062}, {2, 1, 229.445}, {2, 10, 3.146}, {2, 30, 289.382}};
    for (const Cas& c : cas) EXPECT_NEAR(ArcEvolutif(c.formule, c.age), c.arc, 0.0005) << int(c.formule) << " " << c.age;
    for (uint8_t f = 0; f <= 2; ++f) EXPECT_LT(SeparationDegres(ArcEvolutif(f, 0), 0), 1e-8) << int(f);
}

// The MC of a RAMC and the Ascendant of a RAMC at a latitude, against the library's houses at the
// same RAMC and obliquity; at the equator, and with the Ascendant's denominator exactly 0.
TEST(CalculLongitude, MidheavenAndAscendantAgreeWithTheLibrary)
{
    const double eps = 23.4392911;
    for (double ramc : {0.0, 37.5, 91.0, 179.9, 200.0, 271.0, 333.3}) {
        for (double lat : {0.0, 48.85, -33.9, 60.0}) {
            double cusps[13], ascmc[10];
            swe_houses_armc(ramc, lat, eps, 'P', cusps, ascmc);
            const double M = ramc * DegVersRad;
            EXPECT_LT(SeparationDegres(CalculLongitude(true, M, std::cos(M), lat * DegVersRad, eps * DegVersRad) / DegVersRad, ascmc[1]), 1e-6)
                << ramc << " " << lat;
            EXPECT_LT(SeparationDegres(CalculLongitude(false, M, std::cos(M), lat * DegVersRad, eps * DegVersRad) / DegVersRad, ascmc[0]), 1e-6)
                << ramc << " " << lat;
        }
    }
    // Where q = -sin M cos e - sin e tan lat vanishes (sin M = -tan e tan lat) the Ascendant is
    // 90° when cos M > 0 and 270° when cos M < 0.
    const double e = 30 * DegVersRad, lat = 10 * DegVersRad;
    const double M1 = -std::asin(std::sin(e) * std::tan(lat) / std::cos(e));  // cos M > 0
    const double M2 = M_PI - M1;                                                // cos M < 0
    EXPECT_NEAR(CalculLongitude(false, M1, std::cos(M1), lat, e) / DegVersRad, 90, 1e-6);
    EXPECT_NEAR(CalculLongitude(false, M2, std::cos(M2), lat, e) / DegVersRad, 270, 1e-6);
}

// One year of 365.2421988 days after birth: the age and the Néroman arc shown; the evolutive
// cusps are the library's for the natal RAMC less the arc, at the birth latitude and the obliquity
// of the moment. Each law in turn.
TEST_F(Neroman2Test, EvolutiveCuspsAreTheLibrarysForTheEvolutiveRamc)
{
    Ouvrir();
    struct Cas {
        int formule;
        double arc;  // c ln(1 + d) + e, worked by hand
        const char* texteArc;
    };
    const Cas cas[] = {{0, 273.1816491 * std::log(1.75) + 78.589463, "Arc : 231°27'"},
                       {1, 272.70651866 * std::log(1.757518107) + 75.73273778, "Arc : 229°30'"},
                       {2, 272.4572531 * std::log(1.756825703) + 75.91266627, "Arc : 229°26'"}};
    // The natal RAMC from the library's houses of the birth.
    double cusps[13], ascmc[10];
    swe_houses(2451545.0, 51 + 29 / 60.0, 0, 'P', cusps, ascmc);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        fenetre->Formules[c.formule]->click();
        fenetre->Button1->click();
        Moment("01.01.2000", "12h00");
        fenetre->Pas[9]->click();  // "+ 1 an"
        EXPECT_EQ(fenetre->Edit2->text().toStdString(), "Age : 1.00 ans");
        EXPECT_EQ(fenetre->Edit3->text().toStdString(), c.texteArc);
        const double jd = 2451545.0 + 365.2421988;
        double x[6];
        char erreur[256];
        swe_calc(jd + swe_deltat(jd), SE_ECL_NUT, 0, x, erreur);
        double evol[13], angles[10];
        swe_houses_armc(std::fmod(ascmc[2] - c.arc + 720, 360), 51 + 29 / 60.0, x[0], 'P', evol, angles);
        for (int i = 1; i <= 12; ++i) EXPECT_LT(SeparationDegres(CuspidesRadix[i] / DegVersRad, evol[i]) * 60, 1.0) << "cusp " << i;
    }
}

// At or before birth the evolutive cusps are the natal ones within a minute (the natal chart's
// houses come from the library's sidereal time, the evolutive ones from the mean one).
TEST_F(Neroman2Test, AtOrBeforeBirthEvolutiveCuspsAreNatal)
{
    Ouvrir();
    for (const char* date : {"01.01.2000", "15.06.1990"}) {
        Moment(date, "12h00");
        ASSERT_EQ(fenetre->GridNew->RowCount(), 14);
        for (int i = 1; i <= 12; ++i) EXPECT_LT(SeparationDegres(CuspidesRadix[i] / DegVersRad, Cuspides[i] / DegVersRad) * 60, 1.0) << date << " " << i;
        EXPECT_EQ(fenetre->Edit2->text().toStdString(), "Age : 0.00 ans");
    }
}

// The plexus of a chart built by hand: the Sun and the Moon first; Mercury's trine in Gemini,
// Venus's square in Libra, Mars's square in Scorpio (no exaltation for Mercury, no conjunction
// point for the Sun in its exaltation); Jupiter square the Ascendant within 3°. Sorted by
// longitude in the window's grid.
TEST_F(Neroman2Test, DirectPlexusOfAHandBuiltChart)
{
    const double natal[15] = {0, 1, 17, 301, 100, 130, 202, 356, 2, 356.5, 357, 110, 35, 334, 316};
    for (int p = 1; p <= 14; ++p) Positions[p][6] = natal[p] * DegVersRad;
    // Saturn 356: its points fall in Gemini, Sagittarius, Cancer, Virgo, none of Capricorn or
    // Libra; Uranus's and Pluto's miss their signs too; Neptune's conjunction is in Pisces. Of
    // the planets and the four points only Jupiter and the Ascendant are within 3° of an aspect.
    const auto lignes = PlexusDirect();
    std::vector<std::pair<std::string, double>> vus;
    for (const auto& l : lignes) vus.push_back({QString::fromStdString(l.Libelle).toStdString(), l.Longitude / DegVersRad});
    auto L = [](int code) { return CarAnsi(static_cast<unsigned char>(code)).toStdString(); };
    const std::vector<std::pair<std::string, double>> attendus = {
        {L('A'), 1},
        {L('B'), 17},
        {L('r') + " " + L('A'), 121},   // Sun trine: Leo
        {L('q') + " " + L('B'), 107},   // Moon square: Cancer
        {L('r') + " " + L('C'), 61},    // Mercury trine: Gemini
        {L('q') + " " + L('D'), 190},   // Venus square: Libra
        {L('q') + " " + L('E'), 220},   // Mars square: Scorpio
        {L('q') + " " + L('F'), 112},   // Jupiter square back: Cancer (exaltation)
        {L('m') + " " + L('I'), 356.5}, // Neptune conjunction: Pisces
        {L('F') + " " + L('q') + " " + L('K'), 202},  // Jupiter square the Ascendant (92°)
    };
    ASSERT_EQ(vus.size(), attendus.size());
    for (size_t i = 0; i < vus.size(); ++i) {
        EXPECT_EQ(vus[i].first, attendus[i].first) << i;
        EXPECT_NEAR(vus[i].second, attendus[i].second, 1e-9) << i;
    }
}

TEST_F(Neroman2Test, PlexusGridIsSortedByLongitude)
{
    Ouvrir();
    TKStringGrid* g = fenetre->GridPlexus;
    ASSERT_GE(g->RowCount(), 2);
    for (int r = 1; r < g->RowCount(); ++r)
        EXPECT_LE(g->Cells(2, r - 1).toDouble(), g->Cells(2, r).toDouble()) << r;
    EXPECT_EQ(fenetre->NbPlexus, g->RowCount());
}

// The grid's first transiting column: Mars ("E") at opening, the Sun after "Toutes", Saturn after
// "Lentes + NN". Read from where the aspect glyphs are written.
TEST_F(Neroman2Test, AspectGridStartsAtTheChosenColumn)
{
    Ouvrir();
    for (int k = 1; k <= 10; ++k) AspectsActifs[k] = 'o';
    struct Cas {
        int choix;  // -1: as opened
        int premiere;
    };
    for (Cas c : {Cas{-1, 5}, Cas{0, 1}, Cas{1, 7}}) {
        if (c.choix >= 0) {
            fenetre->TransitNatal[c.choix]->setChecked(true);
            fenetre->Button1->click();
        }
        fenetre->MaskEditorbe->setText("9.9");
        TCanvasEnregistreur trace(4000, 4000);
        fenetre->CanvasRemplace = &trace;
        fenetre->BtnTransitNatal->click();
        fenetre->CanvasRemplace = nullptr;
        const int T = fenetre->TailleCase, X = Round(1.3 * T);
        int premiere = 99;
        for (const TTrace* t : trace.DuType(TTypeTrace::Texte)) {
            const ushort u = t->Texte.isEmpty() ? 0 : t->Texte[0].unicode();
            bool aspect = false;
            for (int k = 0; k <= 9; ++k) aspect = aspect || t->Texte == CarAnsi(static_cast<unsigned char>(186 + k));
            if (!aspect || u == 0) continue;
            premiere = std::min(premiere, (t->Points[0].x() - X) / T + 1);
        }
        EXPECT_EQ(premiere, c.premiere) << c.choix;
    }
}

// Refused inputs keep the moment: an impossible hour warns, an incomplete date names itself.
TEST_F(Neroman2Test, RefusedInputsKeepTheMoment)
{
    Ouvrir();
    Moment("01.01.2024", "12h00");
    const double depart = fenetre->JourTransit;
    const QString arc = fenetre->Edit3->text();
    struct Cas {
        const char* date;
        const char* heure;
        const char* message;
    };
    const Cas cas[] = {{"02.01.2024", "24h00", "Heure incorrecte - veuillez corrigez"},
                       {"02.01.2024", "12h60", "Heure incorrecte - veuillez corrigez"},
                       {"05", "12h00", "Date : 05.__.____ : date incorrecte"},
                       {"31.02.2021", "00h00", "Date : 31.02.2021 : date incorrecte"},
                       {"99.99.9999", "00h00", "Date : 99.99.9999 : date incorrecte"},
                       {"01.01.9999", "00h00",
                        "Date : 01.01.9999 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"}};
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        Moment(c.date, c.heure);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(fenetre->JourTransit, depart);
        EXPECT_EQ(fenetre->Edit3->text(), arc);
    }
}

// The first moment and "Maintenant" are the machine's clock in universal time.
TEST_F(Neroman2Test, NowIsTheClockInUniversalTime)
{
    FixerHorloge(QDateTime(QDate(2025, 1, 1), QTime(0, 30), QTimeZone(3600)));  // Paris in winter
    Ouvrir();
    EXPECT_EQ(fenetre->MaskEditDate->text().toStdString(), "31.12.2024");
    EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), "23h30");
    Moment("01.01.2000", "12h00");
    fenetre->SpeedButton12->click();
    EXPECT_EQ(fenetre->MaskEditHeure->text().toStdString(), "23h30");
    EXPECT_NEAR(fenetre->JourTransit, 2460676.479, 1e-3);
}

TEST_F(Neroman2Test, PrintedPageHeadingAndPlexus)
{
    Ouvrir();
    Moment("01.07.2024", "12h00");
    const fs::path pdf = dossier / "neroman.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->BtnImprimer->click();
    const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.find("Transits évolutifs au : 01/07/2024 à 12h00"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Plexus directs (orbe : 3°)"), std::string::npos);
    EXPECT_NE(texte.find("Domif : Placidus"), std::string::npos);
    EXPECT_NE(texte.find("Orbe : 1.0°"), std::string::npos);
}

}  // namespace
