// The return data dialog: the record it writes in each mode, against the published March
// equinoxes and swetest; its refusals of bad input; the daily chart's search.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>

#include <cmath>

#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/SweTest.h"
#include "data/EnterData.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/FixtureRetours.h"

namespace {

// Seconds of the day of a record's time "HHhMMmSS".
int SecondesDuJour(const std::string& heure)
{
    return StrToInt(Copy(heure, 1, 2)) * 3600 + StrToInt(Copy(heure, 4, 2)) * 60 + StrToInt(Copy(heure, 7, 2));
}

class DialogueRetour : public FixtureRetours {
protected:
    void SetUp() override
    {
        FixtureRetours::SetUp();
        // The windows the OK opens are observed, not shown: what matters here is the record.
        rs = FabriqueFenetre("TFormRS");
        rl = FabriqueFenetre("TFormRL");
        EnregistrerFenetre("TFormRS", [this](QWidget* ouvreur) -> QWidget* {
            ouvertes.push_back("TFormRS");
            if (const TOuvertureRetour* o = OuvertureRetour(ouvreur)) ouverture = *o;
            fiche = FicheCourante;
            type = TypeTheme;
            return nullptr;
        });
        EnregistrerFenetre("TFormRL", [this](QWidget*) -> QWidget* {
            ouvertes.push_back("TFormRL");
            fiche = FicheCourante;
            type = TypeTheme;
            return nullptr;
        });
    }
    void TearDown() override
    {
        EnregistrerFenetre("TFormRS", rs);
        EnregistrerFenetre("TFormRL", rl);
        FixtureRetours::TearDown();
    }
    TFabriqueFenetreQt rs, rl;
    std::vector<std::string> ouvertes;
    TFicheClient fiche;
    std::string type;
    // What the dialog handed to the solar return it opened.
    TOuvertureRetour ouverture;
};

TEST_F(DialogueRetour, SolarReturnsFallOnTheMarchEquinoxesAtGreenwich)
{
    struct Cas {
        const char* annee;
        const char* date;
        int secondes;  // the moment the Sun stands on its natal longitude again (swetest), UT
        int age;
    };
    // The Sun was born 1" before 0° Aries: its returns fall some 24 s before the March
    // equinoxes.
    const Cas cas[] = {{"2001", "20/03/2001", 13 * 3600 + 30 * 60 + 28, 1},
                       {"2024", "20/03/2024", 3 * 3600 + 6 * 60 + 10, 24},
                       {"2025", "20/03/2025", 9 * 3600 + 1 * 60 + 14, 25}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.annee);
        PreparerNatal(7, true);
        ouvertes.clear();
        TFormDataRS d;
        d.MaskEdit1->setText(k.annee);
        d.BitBtnOKClick();
        ASSERT_EQ(ouvertes, std::vector<std::string>{"TFormRS"});
        EXPECT_EQ(fiche.Date, k.date);
        EXPECT_NEAR(SecondesDuJour(fiche.Heure), k.secondes, 2);
        // swetest's Sun at the return's moment (UT) is the natal Sun within a tenth of a second
        // of arc.
        const auto ut = [](const std::string& date, const std::string& heure) {
            const int s = SecondesDuJour(heure);
            char texte[64];
            std::snprintf(texte, sizeof texte, "-b%d.%d.%s -ut%d:%02d:%02d", StrToInt(Copy(date, 1, 2)),
                          StrToInt(Copy(date, 4, 2)), Copy(date, 7, 4).c_str(), s / 3600, s / 60 % 60, s % 60);
            return std::string(texte);
        };
        const auto retour = swetest::Executer(ut(fiche.Date, fiche.Heure) + " -p0 -fPl");
        const auto naissance = swetest::Executer(ut(FicheEquinoxe.Date, FicheEquinoxe.Heure) + " -p0 -fPl");
        ASSERT_EQ(retour.size(), 1u);
        ASSERT_EQ(naissance.size(), 1u);
        EXPECT_NEAR(retour[0][0], naissance[0][0], 0.1 / 3600);
        EXPECT_EQ(fiche.Fuseau, "0");
        EXPECT_EQ(fiche.Ville, "Greenwich");
        EXPECT_EQ(fiche.Comment, "Révolution solaire à " + std::to_string(k.age) + " ans");
        EXPECT_EQ(type, "RS");
        EXPECT_EQ(ouverture.rs.age, k.age);
        EXPECT_DOUBLE_EQ(ouverture.rs.natal.jourJulien, natalJJ);
        EXPECT_EQ(ouverture.natal.Nom, FicheEquinoxe.Nom);
    }
}

TEST_F(DialogueRetour, BadInputKeepsTheDialogOpenAndTheChartUnchanged)
{
    struct Cas {
        const char* annee;
        const char* lat;
        const char* lon;
        const char* message;
    };
    const Cas cas[] = {
        {"20a4", "51.29", "000.00", "'20a4' n'est pas une valeur entière correcte"},
        {"2024", "90.00", "000.00", "Erreur : latitude supérieure à 90° !"},
        {"2024", "45.60", "000.00",
         "Latitude : 45.60 :  valeur incorrecte, nombre de minutes doit être inférieur à 60 !"},
        {"2024", "51.29", "181.00", "Longitude : 181.00 :  valeur incorrecte !"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.message);
        PreparerNatal(7, true);
        const TFicheClient avant = FicheCourante;
        EffacerMessagesEnregistres();
        ouvertes.clear();
        TFormDataRS d;
        d.MaskEdit1->setText(k.annee);
        d.EditLat->setText(k.lat);
        d.EditLong->setText(k.lon);
        d.BitBtnOKClick();
        ASSERT_FALSE(MessagesEnregistres().empty());
        EXPECT_EQ(MessagesEnregistres().back().texte, k.message);
        EXPECT_TRUE(ouvertes.empty());
        EXPECT_EQ(d.result(), 0);  // still open: neither accepted nor rejected
        EXPECT_EQ(FicheCourante.Date, avant.Date);
        EXPECT_EQ(FicheCourante.Heure, avant.Heure);
    }
}

TEST_F(DialogueRetour, CancelOpensNothing)
{
    PreparerNatal(8.5);
    TFormDataRS d(nullptr, TModeRetour::RevolutionLunaire);
    EXPECT_EQ(d.windowTitle(), "Révolution lunaire");
    EXPECT_FALSE(d.MaskEdit1->isVisibleTo(&d));
    d.BitBtnQuitterClick();
    EXPECT_TRUE(ouvertes.empty());
}

TEST_F(DialogueRetour, LunarReturnModeOpensTheLunarWindowOnThisYearsSolarReturn)
{
    PreparerNatal(8.5);
    TFormDataRS d(nullptr, TModeRetour::RevolutionLunaire);
    d.BitBtnOKClick();
    ASSERT_EQ(ouvertes, std::vector<std::string>{"TFormRL"});
    EXPECT_EQ(fiche.Fuseau, "0");
    EXPECT_EQ(Copy(fiche.Date, 7, 4), std::to_string(QDate::currentDate().year()));
}

TEST_F(DialogueRetour, RelocationKeepsTheMomentAndNamesThePlace)
{
    struct Cas {
        const char* typeAvant;
        const char* type;
        const char* commentaire;
    };
    const Cas cas[] = {{"RS", "RS - Montréal", "RS  relocalisée  Montréal"},
                       {"Natal", "Relocalisation", "Relocalisation - Montréal"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.typeAvant);
        PreparerNatal(8.5);
        TypeTheme = k.typeAvant;
        const double jd = JourJulien;
        fenetres = 0;
        TFormDataRS d(nullptr, TModeRetour::Relocalisation);
        EXPECT_EQ(d.windowTitle(), "Relocalisation");
        d.EditVille->setText("Montréal");
        d.EditLat->setText("45.30");
        d.EditLong->setText("-73.34");
        d.BitBtnOKClick();
        EXPECT_EQ(fenetres, 1);
        EXPECT_EQ(TypeTheme, k.type);
        EXPECT_EQ(FicheCourante.Comment, k.commentaire);
        EXPECT_EQ(FicheCourante.Fuseau, "0");
        EXPECT_EQ(FicheCourante.Long, "-73.34");
        // The same moment (plus the 0.864 s that keeps the record's second), at another place.
        EXPECT_NEAR((JourJulien - jd) * 86400, 0.864, 1.0);
        EXPECT_NEAR(LongitudeLieu, -73 - 34 / 60.0, 1e-9);
    }
}

TEST_F(DialogueRetour, DailyLunarChartBringsTheMoonBackToItsNatalHourAngle)
{
    PreparerNatal(7);
    // Natal hour angle of the Moon from swetest's right ascension and the chart's sidereal time.
    const auto natal = swetest::Executer("-b20.3.2000 -ut07:35:00 -p1 -fPa");
    ASSERT_EQ(natal.size(), 1u);
    const double hNatal = Normaliser360(natal[0][0] - TempsSideral);
    {
        TFormDataRS d(nullptr, TModeRetour::QuotidienLunaire);
        EXPECT_EQ(d.windowTitle(), "Thème quotidien lunaire");
        TFormEnterData::DefinirTexteMasque(d.MaskEditDate, "01/05/2024");
        PreparerReponses({ReponseMessage::Non});
        d.BitBtnOKClick();
    }
    EXPECT_EQ(fenetres, 1);
    EXPECT_EQ(FicheCourante.Date, "01.05.2024");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Nom, FicheEquinoxe.Nom);
    EXPECT_EQ(TypeTheme, "TQL");
    EXPECT_EQ(FicheCourante.Comment, "Thème quotidien lunaire");
    const std::string h = FicheCourante.Heure;
    const std::string ut = Copy(h, 1, 2) + ":" + Copy(h, 4, 2) + ":" + Copy(h, 7, 2);
    const auto jour = swetest::Executer("-b1.5.2024 -ut" + ut + " -p1 -fPa");
    ASSERT_EQ(jour.size(), 1u);
    double ecart = Normaliser360(jour[0][0] - TempsSideral) - hNatal;
    if (ecart > 180) ecart -= 360;
    if (ecart < -180) ecart += 360;
    EXPECT_LE(std::fabs(ecart) * 240, 4.0) << "seconds of time";
}

TEST(RechercheThemeQuotidien, AtMostSixEvaluationsEvenWhenTheStepsNeverShrink)
{
    struct Cas {
        const char* nom;
        std::function<double(double, double)> angle;
        int maximum;
    };
    // A body that moves at the rate the step assumes is found at once; one whose angle never
    // settles still costs six evaluations, no more.
    const double k = 0.166102;
    const Cas cas[] = {
        {"exact", [&](double jd, double) { return NormaliserAngle(1.0 - (jd - 2460431.5) / k); }, 2},
        {"oscillating", [](double jd, double) { return NormaliserAngle(std::sin(jd * 1e4) * 3); }, 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int appels = 0;
        const TThemeQuotidien r = ChercherThemeQuotidien(2460431.5, 0.5, k, 3e-5, [&](double jd, double t) {
            ++appels;
            return c.angle(jd, t);
        });
        EXPECT_EQ(r.evaluations, appels);
        EXPECT_LE(appels, c.maximum);
        EXPECT_LE(appels, 6);
    }
}

TEST_F(DialogueRetour, HermesPlaceModeReturnsThePlaceAndComputesNothing)
{
    PreparerNatal(8.5);
    const TFicheClient avant = FicheCourante;
    TLieuChoisi lieu;
    TFormDataRS d(nullptr, TModeRetour::RevolutionSolaire, &lieu);
    EXPECT_EQ(d.windowTitle(), "Trutine d'Hermès : Lieu de conception");
    d.EditVille->setText("Lyon");
    d.EditLat->setText("45.45");
    d.EditLong->setText("004.51");
    d.BitBtnOKClick();
    EXPECT_FALSE(d.ModeLieuConception());
    EXPECT_EQ(lieu.Ville, "Lyon");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(FicheCourante.Ville, avant.Ville);
    EXPECT_EQ(fenetres, 0);
    EXPECT_TRUE(ouvertes.empty());
}

}  // namespace
