// The rectification clock driven offscreen: its picture read through the recording surface, the
// angles checked against swetest, the steps, the mirror overlay and the hand-over of the new
// record to the entry window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/GardeTheme.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "core/SweTest.h"
#include "data/Horloge.h"
#include "platform/Canvas.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "support/EphemeridesAbimees.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"
#include "data/EnterData.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/CommandesFenetre.h"
#include "support/EcartAngles.h"

namespace {
constexpr double JourTest = 2451545.0;

TFicheClient FicheTest(const std::string& fuseau = "1.00.00", const std::string& heure = "13h00m00")
{
    return {"Test", "TEST", "01/01/2000", heure, "Paris", "48.52", "2.20", fuseau, ""};
}

// The French abbreviations of the signs as the program writes them.
const char* const Signes[12] = {"Bél", "Tau", "Gém", "Can", "Lio", "Vie",
                                "Bal", "Sco", "Sag", "Cap", "Ver", "Poi"};

// "15Tau30" back to degrees (-1 when the text is not of that form).
double LireLongitude(const std::string& t)
{
    for (int s = 0; s < 12; ++s) {
        const std::string signe = Signes[s];
        const size_t i = t.find(signe);
        if (i == 2 && t.size() == 4 + signe.size())
            return s * 30 + std::stoi(t.substr(0, 2)) + std::stoi(t.substr(2 + signe.size())) / 60.0;
    }
    return -1;
}


struct Angles {
    double asc, mc, armc;
};

Angles AnglesSwetest(double jdUT)
{
    char jd[32];
    std::snprintf(jd, sizeof jd, "%.8f", jdUT);
    // 48°52' N, 2°20' E, Placidus; -p only keeps the house lines.
    const auto l = swetest::Executer(std::string("-bj") + jd + " -ut -p -house2.3333333,48.8666667,P -fPl");
    Angles a{-1, -1, -1};
    if (l.size() >= 15) {
        a.asc = l[12][0];
        a.mc = l[13][0];
        a.armc = l[14][0];
    }
    return a;
}

class Horloge : public ::testing::Test {
protected:
    TFormHorloge* f = nullptr;
    TCanvasEnregistreur rec{1366, 700};

    void Ouvrir(const TFicheClient& fiche = FicheTest())
    {
        PreparerCalculTheme(fiche);
        CalculerThemeCourant(0.1308997f);
        EffacerMessagesEnregistres();
        f = CreerFenetrePretee<TFormHorloge>();
        ASSERT_NE(f, nullptr);
        f->CanvasRemplace = &rec;
        rec.Effacer();
        f->PositionsNatales();
    }
    void TearDown() override
    {
        delete f;
        EffacerMessagesEnregistres();
    }
    // The texts of the picture that start with the prefix.
    std::vector<std::string> Textes(const std::string& debut) const
    {
        std::vector<std::string> r;
        for (const TTrace* t : rec.DuType(TTypeTrace::Texte))
            if (t->Texte.toStdString().rfind(debut, 0) == 0) r.push_back(t->Texte.toStdString());
        return r;
    }
    std::string Texte(const std::string& debut) const
    {
        const auto r = Textes(debut);
        return r.size() == 1 ? r[0].substr(debut.size()) : std::string("<" + std::to_string(r.size()) + ">");
    }
    void Presser(int tag)
    {
        rec.Effacer();
        QTest::mouseClick(f->BoutonsPas[tag], Qt::LeftButton);
    }
    // The dial drawn again as it stands, without a step: its texts.
    std::vector<std::string> Redessine()
    {
        rec.Effacer();
        f->PositionsNatales();
        return TousLesTextes();
    }
    // The moment the picture's header shows, back to a Julian day in UT, to the second it is
    // written: local with its zone once the clock has turned ("01.01.2000 à 14h00m00
    // (GMT+1.00.00)"), its UT written beside it at the opening ("... (01/01 12h00m00 TU)").
    double MomentAffiche() const
    {
        const auto jour = [](const char* t) {
            int j = 0, m = 0, a = 0, h = 0, mn = 0, s = 0;
            if (std::sscanf(t, "%2d%*c%2d%*c%4d %2dh%2dm%2d", &j, &m, &a, &h, &mn, &s) != 6) return -1.0;
            return DateVersJd(j, m, a, (h * 3600 + mn * 60 + s) / 86400.0);
        };
        for (const std::string& t : TousLesTextes()) {
            const size_t a = t.find(" à ");  // "à" is two bytes
            if (a == std::string::npos) continue;
            const std::string local = t.substr(0, a) + " " + t.substr(a + 4);
            if (t.find(" TU)") != std::string::npos) {
                // The UT beside it gives day and month: the year is the local one's, or its
                // neighbour's across New Year.
                int j = 0, m = 0, h = 0, mn = 0, sec = 0, annee = 0;
                if (std::sscanf(t.c_str() + t.rfind('(') + 1, "%2d/%2d %2dh%2dm%2d", &j, &m, &h, &mn, &sec) != 5 ||
                    std::sscanf(local.c_str() + 6, "%4d", &annee) != 1)
                    return -1.0;
                const double l = jour(local.c_str());
                double ut = DateVersJd(j, m, annee, (h * 3600 + mn * 60 + sec) / 86400.0);
                if (ut - l > 2) ut = DateVersJd(j, m, annee - 1, (h * 3600 + mn * 60 + sec) / 86400.0);
                if (l - ut > 2) ut = DateVersJd(j, m, annee + 1, (h * 3600 + mn * 60 + sec) / 86400.0);
                return ut;
            }
            if (t.size() > 3 && t.compare(t.size() - 3, 3, " TU") == 0) return jour(local.c_str());
            const size_t gmt = t.find("(GMT");
            if (gmt == std::string::npos) continue;
            std::string zone = t.substr(gmt + 4, t.size() - gmt - 5);
            std::erase_if(zone, [](char c) { return c == '+' || c == ' '; });
            double heures = 0;
            if (!zone.empty()) {
                const int signe = zone[0] == '-' ? -1 : 1;
                int h = 0, m = 0, sec = 0;
                std::sscanf(zone.c_str() + (signe < 0 ? 1 : 0), "%d.%d.%d", &h, &m, &sec);
                heures = signe * (h + m / 60.0 + sec / 3600.0);
            }
            return jour(local.c_str()) - heures / 24;
        }
        return -1;
    }
    std::vector<std::string> TousLesTextes() const
    {
        std::vector<std::string> r;
        for (const TTrace* t : rec.DuType(TTypeTrace::Texte)) r.push_back(t->Texte.toStdString());
        return r;
    }
};

// A step into years whose ephemeris files are damaged is not drawn: one box names the damaged
// file, the dial keeps the last moment it showed (no wheel of planets at 0° Aries), and the steps
// back into whole files draw again.
TEST_F(Horloge, AStepIntoDamagedFilesIsNamedAndNotDrawn)
{
    Ouvrir({"Test", "TEST", "31/12/1799", "12h00m00", "Paris", "48.52", "2.20", "0", ""});
    const TEphemeridesAbimees abimees("horloge-ephe");
    const double moment = MomentAffiche();
    EXPECT_NEAR(moment, DateVersJd(31, 12, 1799, 0.5), 1e-7);
    const std::vector<std::string> cadran = Redessine();
    ASSERT_EQ(Textes("Test").size(), 1u);
    for (int tag : {1, 11, 13}) {  // one day, thirty days, one year on
        SCOPED_TRACE(tag);
        EffacerMessagesEnregistres();
        Presser(tag);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string& texte = MessagesEnregistres()[0].texte;
        EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_TRUE(texte.find(abimees.Endommage("sepl_18.se1")) != std::string::npos ||
                    texte.find(abimees.Endommage("semo_18.se1")) != std::string::npos)
            << texte;
        EXPECT_TRUE(rec.Traces.empty());
        // Drawn again, the dial shows the moment and the chart it showed (no planet computed at
        // 0° Aries).
        EXPECT_EQ(Redessine(), cadran);
    }
    EffacerMessagesEnregistres();
    Presser(2);  // a day back, in the whole files
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_FALSE(rec.Traces.empty());
    EXPECT_NEAR(MomentAffiche(), moment - 1, 1e-7);

    // A year on fails again (its time of day another): "Enregistrer" then hands the entry window
    // the moment shown, not the one the failed step tried.
    Presser(13);
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    QStringList champs;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        champs = {TFormEnterData::TexteMasque(d->MaskEditDate),
                  TFormEnterData::TexteMasque(d->MaskEditHeure) + "m" + d->MaskEditSecondes->text()};
    });
    PreparerSaisies({"Essai,Abime"});
    QTest::mouseClick(f->ButtonEnregistrer, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = nullptr;
    EXPECT_EQ(champs, (QStringList{"30/12/1799", "12h00m00"}));
}

TEST_F(Horloge, AtavicDegreeAndCandidateOfTheTestRecord)
{
    Ouvrir();
    EXPECT_EQ(Textes("Degré atavique  : 13Cap09, miroir de Soleil").size(), 1u);
    // The Moon (13Sco19) shares the mirror's degree number: its glyph among the candidates.
    int candidats = 0;
    for (const TTrace* t : rec.DuType(TTypeTrace::Texte))
        if (t->Font.Size == 11 && t->Texte == QStringLiteral("B")) ++candidats;
    EXPECT_EQ(candidats, 1);
    EXPECT_EQ(Texte("Domif.    : "), "Placidus");
}

// At the opening moment and after steps (the clock's own computation), the angles agree with
// swetest at the same UT moment; ARMC is swetest's own, rounded to the whole second of time.
TEST_F(Horloge, AnglesFollowTheStepsAsSwetestGivesThem)
{
    Ouvrir();
    const struct {
        int tag;
        double jd;
    } cas[] = {{0, JourTest},
               {3, JourTest + 1.0 / 24},
               {6, JourTest + 1.0 / 24 - 10.0 / 1440},
               {1, JourTest + 1 + 1.0 / 24 - 10.0 / 1440},
               {14, JourTest + 1 + 1.0 / 24 - 10.0 / 1440 - 365.242198}};
    for (const auto& c : cas) {
        if (c.tag) Presser(c.tag);
        const Angles a = AnglesSwetest(c.jd);
        ASSERT_GE(a.asc, 0) << "swetest";
        EXPECT_LE(SeparationDegres(LireLongitude(Texte("Asc.      : ")), a.asc), 1.0 / 60) << c.tag << " " << Texte("Asc.      : ");
        EXPECT_LE(SeparationDegres(LireLongitude(Texte("M.C.      : ")), a.mc), 1.0 / 60) << c.tag << " " << Texte("M.C.      : ");
        int h = 0, m = 0, s = 0;
        ASSERT_EQ(std::sscanf(Texte("ARMC      : ").c_str(), "%dh%dm%ds", &h, &m, &s), 3) << Texte("ARMC      : ");
        const double secondes = h * 3600 + m * 60 + s;
        const double attendu = a.armc / 15 * 3600;
        // Rounded to the nearest second.
        EXPECT_LE(std::fabs(secondes - attendu), 0.5 + 0.01) << c.tag;
        // The header writes the moment to the second.
        EXPECT_NEAR(MomentAffiche(), c.jd, 0.5 / 86400 + 1e-7) << c.tag;
    }
}

TEST_F(Horloge, EachPairStepsBackToTheSameMomentAndPicture)
{
    Ouvrir();
    Presser(3);
    const std::vector<std::string> avant = TousLesTextes();
    const double moment = MomentAffiche();
    const struct {
        int plus;
        double jours;
    } paires[] = {{1, 1}, {3, 1.0 / 24}, {5, 10.0 / 1440}, {7, 1.0 / 1440}, {9, 10}, {11, 30}, {13, 365.242198}, {15, 1.1574e-5}};
    for (const auto& p : paires) {
        Presser(p.plus);
        // From a whole second, the header's rounding to the second is all that parts them.
        EXPECT_NEAR(MomentAffiche() - moment, p.jours, 0.5 / 86400 + 1e-7) << p.plus;
        EXPECT_NE(TousLesTextes(), avant) << p.plus;
        Presser(p.plus + 1);
        EXPECT_NEAR(MomentAffiche(), moment, 1e-7) << p.plus;
        EXPECT_EQ(TousLesTextes(), avant) << p.plus;
    }
    Presser(13);
    Presser(5);
    Presser(16);
    rec.Effacer();
    QTest::mouseClick(f->BtnReset, Qt::LeftButton);
    EXPECT_NEAR(MomentAffiche(), JourTest, 1e-7);
    EXPECT_EQ(Textes("Test").size(), 1u);
    EXPECT_EQ(Textes("01.01.2000 à 13h00m00 (GMT+1.00.00)").size(), 1u);
}

TEST_F(Horloge, HeaderEndsWithTheZoneAsStored)
{
    const struct {
        const char* fuseau;
        const char* heure;
        const char* attendu;
    } cas[] = {{"1.00.00", "13h00m00", "01.01.2000 à 14h00m00 (GMT+1.00.00)"},
               {"-5.00.00", "07h00m00", "01.01.2000 à 08h00m00 (GMT -5.00.00)"},
               {"0", "12h00m00", "01.01.2000 à 13h00m00 (GMT)"}};
    for (const auto& c : cas) {
        Ouvrir(FicheTest(c.fuseau, c.heure));
        Presser(3);
        EXPECT_EQ(Textes(c.attendu).size(), 1u) << c.fuseau;
        delete f;
        f = nullptr;
    }
}

// A year of the clock is 365 d 5 h 48 min 45.99 s: from 18h11m14 it ends a hundredth of a second
// before midnight, which the header writes as the next day at 00h00m00, in every zone.
TEST_F(Horloge, AYearToTheLastHundredthOfADayIsTheNextDayAtMidnight)
{
    const struct {
        const char* fuseau;
        const char* attendu;
    } cas[] = {{"0", "17.06.2026 à 00h00m00 (GMT)"}, {"1.00.00", "17.06.2026 à 00h00m00 (GMT+1.00.00)"}};
    for (const auto& c : cas) {
        Ouvrir({"Test", "TEST", "16/06/2025", "18h11m14", "Paris", "48.52", "2.20", c.fuseau, ""});
        rec.Effacer();
        f->BoutonsPas[13]->click();
        EXPECT_EQ(Textes(c.attendu).size(), 1u) << c.fuseau << " " << Textes("1").size();
        for (const std::string& t : Textes("1")) EXPECT_EQ(t.find("24h00"), std::string::npos) << t;
        delete f;
        f = nullptr;
    }
}

// The mirror about the horizon is 2 x Asc - Sun; the planets are put where the aspects to it are
// known: Mars 45 degrees from it (listed), Jupiter 150 degrees (not an aspect used here).
TEST_F(Horloge, HorizonMirrorListsTheAspectsWithinHalfADegree)
{
    Ouvrir();
    QTest::mouseClick(f->BtnRectif, Qt::LeftButton);
    EXPECT_EQ(f->BtnRectif->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(f->BtnRectif->Color(), clRed);
    EXPECT_FALSE(f->Panel2->isHidden());
    // The user clicks the radio's round (the row's blank right of its label is the panel's own,
    // where a click puts the panel away), then "Ok".
    CliquerCase(f->RadioHorizon);
    EXPECT_TRUE(f->RadioHorizon->isChecked());
    EXPECT_FALSE(f->Panel2->isHidden());
    rec.Effacer();
    QTest::mouseClick(f->BtnValiderMiroir, Qt::LeftButton);
    EXPECT_TRUE(f->Panel2->isHidden());
    EXPECT_EQ(Textes("Equidistances par rapport à l'horizon").size(), 1u);
    EXPECT_TRUE(Textes("Asc.      : ").empty());

    // swetest: Sun 280.3689187, Ascendant 26.7452273 at the opening moment.
    const double miroir = std::fmod(2 * 26.7452273 - 280.3689187 + 720, 360);
    const struct {
        int planete;
        double ecart;
        bool liste;
    } cas[] = {{5, 45.3, true}, {5, 44.6, true}, {5, 45.7, false}, {6, 150, false}, {6, 180.4, true}, {7, 0.2, true}};
    for (const auto& c : cas) {
        for (int p = 2; p <= 10; ++p) Positions[p][1] = std::fmod(miroir + 20 + 2 * p, 360) * DegVersRad;
        Positions[c.planete][1] = std::fmod(miroir + c.ecart, 360) * DegVersRad;
        rec.Effacer();
        f->PositionsNatales();
        int listes = 0;
        for (const TTrace* t : rec.DuType(TTypeTrace::Texte))
            if (t->Texte.endsWith(QStringLiteral(" ") + QChar(64 + c.planete)) && t->Texte.size() == 3) ++listes;
        EXPECT_EQ(listes, c.liste ? 1 : 0) << c.planete << " " << c.ecart;
        const QString glyphe = QString::fromStdString(FormaterLongitudeGlyphe(miroir * DegVersRad));
        EXPECT_EQ(rec.Textes(glyphe).size(), 1u);
    }
    QTest::mouseClick(f->BtnRectif, Qt::LeftButton);
    EXPECT_EQ(f->BtnRectif->text(), QStringLiteral("Rectification"));
    EXPECT_TRUE(f->Panel2->isHidden());
}

// The mirror's panel sits in the picture's free space while the clock turns: it hides none of
// the picture's texts (the wheel's degrees above all) and none of the wheel's rings.
TEST_F(Horloge, MirrorPanelHidesNeitherTheWheelNorTheTexts)
{
    // A 1366 x 768 screen less a desktop panel.
    ForcerZoneBureau(QRect(0, 0, 1366, 738));
    Ouvrir();
    ForcerZoneBureau(QRect());
    f->show();
    rec.Effacer();
    QTest::mouseClick(f->BtnRectif, Qt::LeftButton);
    ASSERT_TRUE(f->Panel2->isVisible());
    const QRect panneau(f->Image1->mapFrom(f, f->Panel2->pos()), f->Panel2->size());
    ASSERT_TRUE(QRect(QPoint(0, 0), f->Image1->size()).contains(panneau));
    TCanvasEnregistreur mesure;
    int textes = 0, cercles = 0;
    for (const TTrace* t : rec.DuType(TTypeTrace::Texte)) {
        mesure.Font = t->Font;
        const QRect boite(t->Points[0], QSize(mesure.TextWidth(t->Texte), mesure.TextHeight(t->Texte)));
        EXPECT_FALSE(boite.intersects(panneau)) << t->Texte.toStdString();
        ++textes;
    }
    for (const TTrace* t : rec.DuType(TTypeTrace::Ellipse)) {
        const QRect boite(QPoint(t->Boite.Left, t->Boite.Top), QPoint(t->Boite.Right, t->Boite.Bottom));
        EXPECT_FALSE(boite.intersects(panneau)) << boite.x() << "," << boite.y() << " " << boite.width();
        ++cercles;
    }
    EXPECT_GT(textes, 20);
    EXPECT_GT(cercles, 1);
}

TEST_F(Horloge, SavingRefusesLongNamesAndHandsTheMomentToTheEntryWindow)
{
    Ouvrir();
    Presser(3);
    Presser(7);
    f->show();
    const std::string nom37(37, 'x'), nom36 = "Dupontrectifiee," + std::string(20, 'y');
    PreparerSaisies({nom37});
    QTest::mouseClick(f->ButtonEnregistrer, Qt::LeftButton);
    // The input box, then the refusal; the clock stays on its chart.
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Entrez le Nom suivi d'une virgule et, éventuellement, du prénom");
    EXPECT_EQ(MessagesEnregistres()[1].texte, "La longueur du nom + prénom ne peut  excéder 36 caractères");
    EXPECT_TRUE(f->isVisible());
    Redessine();
    EXPECT_EQ(Textes("Test").size(), 1u);

    // The entry window, as it opens, shows the record the clock made and keeps its chart.
    ASSERT_EQ(nom36.size(), 36u);
    int ouvertures = 0;
    QStringList champs;
    std::string type, cle;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        ++ouvertures;
        champs = {d->EditNom->text(), TFormEnterData::TexteMasque(d->MaskEditDate), TFormEnterData::TexteMasque(d->MaskEditHeure) + "m" + d->MaskEditSecondes->text(),
                  d->EditVille->text(), d->EditLat->text(), d->EditLong->text(), d->EditFuseau->text()};
        if (const TEtatTheme* theme = ThemeFenetre(d)) {
            type = theme->typeTheme;
            cle = theme->ficheCourante.Cle;
        }
    });
    PreparerSaisies({nom36});
    QPointer<TFormHorloge> horloge(f);
    QTest::mouseClick(f->ButtonEnregistrer, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(horloge.isNull());  // closed and freed
    f = nullptr;
    EXPECT_EQ(ouvertures, 1);
    // The clock's local moment (13h00 + 1 h + 1 min), the place and zone of the chart.
    EXPECT_EQ(champs, (QStringList{QString::fromStdString(nom36), "01/01/2000", "14h01m00", "Paris", "48.52", "2.20",
                                   "1.00.00"}));
    EXPECT_EQ(cle, "DUPONTRECTIFIEEYYYYYYYYYYYYYYY");
    EXPECT_EQ(type, "Natal");
}

}  // namespace
