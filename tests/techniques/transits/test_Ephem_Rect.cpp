// The harmonic transit graph: its spans, folding and stepping on numbers, the scale of H9, the
// refusals with their messages, the eclipses of 2024 against swetest, and the landscape page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <filesystem>

#include "FixtureCurie.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "techniques/transits/Ephem_Rect.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/BissectionBibliotheque.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace fs = std::filesystem;

namespace {

TEST(EphemRectArithmetique, SpansHarmonicsAndSteps)
{
    struct Span {
        TEtendue e;
        bool mercure;
        int jours, pas, nb;
    };
    for (const Span& s : {Span{Trois_Mois, true, 92, 1, 92}, Span{Un_An, false, 368, 4, 92}, Span{Un_An, true, 368, 2, 184},
                          Span{Cinq_Ans, false, 1840, 8, 230}, Span{Dix_Ans, false, 3680, 10, 368},
                          Span{Quatre_Vingt_Dix_Ans, false, 32872, 40, 822}}) {
        const TPasEtendue p = PasEtendue(s.e, s.mercure);
        EXPECT_EQ(p.NbJours, s.jours);
        EXPECT_EQ(p.PasJours, s.pas);
        EXPECT_EQ(p.NbPas, s.nb);
    }
    // Whole degrees of the range: 2π/9 in single precision is 39.9999988°.
    struct Plage {
        int item, n, degres;
    };
    for (const Plage& p : {Plage{0, 1, 360}, Plage{3, 4, 90}, Plage{6, 7, 51}, Plage{8, 9, 39}, Plage{10, 11, 32},
                           Plage{12, 16, 22}}) {
        EXPECT_EQ(HarmoniqueItem(p.item), p.n);
        EXPECT_EQ(DegresPlageDe(PasHarmoniqueDe(p.n)), p.degres) << p.n;
    }
    struct Pas {
        TEtendue e;
        bool avant;
        int mois, annee, moisApres, anneeApres;
    };
    for (const Pas& p : {Pas{Trois_Mois, false, 3, 2024, 12, 2023}, Pas{Trois_Mois, true, 11, 2024, 2, 2025},
                         Pas{Trois_Mois, false, 1, 2024, 10, 2023}, Pas{Trois_Mois, true, 6, 2024, 9, 2024},
                         Pas{Un_An, false, 3, 2024, 3, 2023}, Pas{Cinq_Ans, true, 3, 2024, 3, 2029},
                         Pas{Dix_Ans, false, 3, 2024, 3, 2014}, Pas{Quatre_Vingt_Dix_Ans, true, 3, 2024, 3, 2034}}) {
        int j = 15, m = p.mois, a = p.annee;
        PeriodeSuivante(p.e, p.avant, j, m, a);
        EXPECT_EQ(j, 15);
        EXPECT_EQ(m, p.moisApres) << p.mois << "/" << p.annee;
        EXPECT_EQ(a, p.anneeApres) << p.mois << "/" << p.annee;
    }
    // The first lunation after 1 January 2024 is the New Moon of 11 January (swetest: 11h57 UT).
    const double k = PremiereLunaison(DateVersJd(1, 1, 2024, 0));
    EXPECT_EQ(k, std::floor(k));
    EXPECT_NEAR(DateSyzygie(k), DateVersJd(11, 1, 2024, 11.95 / 24), 0.01);
}

class EphemRectTest : public FixtureCurie {
protected:
    double Separation() const override { return 6.5; }
    void SetUp() override
    {
        FixtureCurie::SetUp();
        fenetre = CreerFenetrePretee<TFormEphemRect>();
        fenetre->CanvasRemplace = &trace;
    }
    void TearDown() override
    {
        delete fenetre;
        FixtureCurie::TearDown();
    }
    void Cocher(QListWidget* l, std::initializer_list<int> items)
    {
        for (int i : items) l->item(i)->setCheckState(Qt::Checked);
    }
    TCanvasEnregistreur trace{1366, 700};
    TFormEphemRect* fenetre = nullptr;
};

TEST_F(EphemRectTest, NinthHarmonicScaleAndMercurySampling)
{
    Cocher(fenetre->CheckListRadix, {0, 1});
    Cocher(fenetre->CheckListTransit, {1, 4});  // Mercury, Jupiter
    fenetre->ComboEchelle->setCurrentIndex(8);
    fenetre->MaskEditDate->setText("01.01.2024");
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    ASSERT_TRUE(fenetre->GrapheCalcule);
    EXPECT_EQ(fenetre->PasJours, 2);
    EXPECT_EQ(fenetre->NbPas, 184);
    EXPECT_EQ(fenetre->DegresPlage, 39);
    for (const char* t : {"0°", "10°", "20°", "30°", "40°", "5°", "15°", "35°"})
        EXPECT_EQ(trace.Textes(QString::fromUtf8(t)).size(), 1u) << t;
    EXPECT_TRUE(trace.Textes(QString::fromUtf8("45°")).empty());
    // Ticks left of the scale edge: 40 of one degree (0° to 39°), 9 of 5° (0° to 40°), 5 of 10°.
    const int F = (fenetre->x0 - trace.DuType(TTypeTrace::Rectangle)[1]->Boite.Left) / 4;
    const int e = fenetre->x0 - 4 * F;
    std::map<int, int> longueurs;
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
        if (l->Points[0].x() == e && l->Points[0].y() == l->Points[1].y() && l->Points[1].x() < e)
            ++longueurs[e - l->Points[1].x()];
    ASSERT_EQ(longueurs.size(), 3u);
    auto it = longueurs.begin();
    EXPECT_EQ(it->second, 40);
    EXPECT_EQ((++it)->second, 9);
    EXPECT_EQ((++it)->second, 5);
    // The read-out: the date and the degree within the range.
    BougerSourisSur(fenetre->Image1, QPoint(fenetre->x0, fenetre->y0 + 1));
    EXPECT_EQ(fenetre->Edit2->text().left(11).toStdString(), " 01/01/2024");
}

// The exact conjunctions of the Sun, Mercury, Venus and Mars with every natal point over a year
// (Mercury turning three times) or three months, against the library alone sampled every hour and
// bisected: one mark each, centred on its instant read on the picture's own month rules, none
// else, none past the frame's right side. The three months from 6 August 2024 end on 6 November
// at 0 h, half a day before the Sun's return to its natal place.
TEST_F(EphemRectTest, ConjunctionMarksAreTheLibrarysEachOnce)
{
    struct Cas {
        int etendue;  // the span's button: 0 "3 mois", 1 "1 an"
        const char* date;
        int jour, mois, annee;
    };
    for (const Cas& k : {Cas{1, "01.01.2024", 1, 1, 2024}, Cas{1, "01.01.2019", 1, 1, 2019},
                         Cas{0, "06.08.2024", 6, 8, 2024}}) {
        SCOPED_TRACE(k.date);
        trace.Effacer();
        Cocher(fenetre->CheckListRadix, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
        Cocher(fenetre->CheckListTransit, {0, 1, 2, 3});
        Cocher(fenetre->CheckListOptions, {1});
        fenetre->ComboEchelle->setCurrentIndex(8);
        fenetre->RadioGroupEtendue[k.etendue]->click();
        fenetre->MaskEditDate->setText(QString::fromLatin1(k.date));
        fenetre->BtnCalculer->click();
        ASSERT_TRUE(fenetre->GrapheCalcule);
        const double debut = fenetre->JourDepart, fin = debut + fenetre->NbJours;
        // The month rules as drawn: the dotted verticals through the frame, at the first of each
        // month after the start, in order.
        std::vector<int> regles;
        for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
            if (l->Pen.Style == psDot && l->Points[0].x() == l->Points[1].x() && l->Points[0].y() == fenetre->y0 &&
                l->Points[1].y() == fenetre->BordInf)
                regles.push_back(l->Points[0].x());
        std::vector<double> jours;
        for (int m = k.mois + 1, a = k.annee; jours.size() < regles.size(); ++m) {
            if (m > 12) m = 1, ++a;
            jours.push_back(swe_julday(a, m, 1, 0, SE_GREG_CAL));
        }
        ASSERT_EQ(regles.size(), k.etendue == 0 ? 3u : 12u);
        // An instant's column on the rules: between the two about it, or beyond the last two.
        const auto colonne = [&](double t) {
            size_t r = 0;
            while (r + 2 < regles.size() && t > jours[r + 1]) ++r;
            return regles[r] + (t - jours[r]) * (regles[r + 1] - regles[r]) / (jours[r + 1] - jours[r]);
        };
        const auto lon = [](int p, double t) {
            double x[6];
            char erreur[256];
            swe_calc_ut(t, p == 1 ? SE_SUN : p - 1, SEFLG_SWIEPH, x, erreur);
            return x[0];
        };
        std::vector<double> attendues;
        for (int p : {1, 3, 4, 5}) {
            std::vector<double> heures;
            for (double t = debut; t <= fin; t += 1.0 / 24) heures.push_back(lon(p, t));
            for (uint8_t n : fenetre->ListeRadix) {
                const double natal = Positions[n][6] * RadVersDeg;
                const auto e = [&](double t) { return std::remainder(lon(p, t) - natal, 360.0); };
                for (size_t i = 0; i + 1 < heures.size(); ++i) {
                    const double ya = std::remainder(heures[i] - natal, 360.0), yb = std::remainder(heures[i + 1] - natal, 360.0);
                    if ((ya < 0) == (yb < 0) || std::fabs(ya - yb) > 90) continue;
                    const double x = debut + i / 24.0;
                    attendues.push_back(colonne(BissectionBibliotheque(e, x, x + 1.0 / 24, 19)));
                }
            }
        }
        std::vector<double> marques;
        for (const TTrace* t : trace.Textes(QString(QChar(0xBA))))
            if (t->Font.Size == 8) {
                trace.Font = t->Font;
                const double centre = t->Points[0].x() + trace.TextWidth(t->Texte) / 2.0;
                marques.push_back(centre);
                EXPECT_LE(centre, fenetre->BordDroit);
            }
        std::sort(attendues.begin(), attendues.end());
        std::sort(marques.begin(), marques.end());
        ASSERT_EQ(marques.size(), attendues.size());
        EXPECT_GT(attendues.size(), k.etendue == 0 ? 5u : 20u);
        for (size_t i = 0; i < marques.size(); ++i) EXPECT_NEAR(marques[i], attendues[i], 1.5) << i;
    }
}

TEST_F(EphemRectTest, RefusalsSayWhy)
{
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        std::string message;  // empty: the date field's text with its complaint
    };
    const Cas cas[] = {
        {"eclipses over ninety years", [&] { fenetre->RadioEclipses->setChecked(true); fenetre->RadioGroupEtendue[4]->setChecked(true); },
         "N'utilisez pas l'étendue de 90 ans pour les éclipses "},
        {"the Sun over five years", [&] { Cocher(fenetre->CheckListTransit, {0}); fenetre->RadioGroupEtendue[2]->setChecked(true); },
         "N'utilisez pas Soleil, Mercure, Vénus et Mars pour des périodes supérieures à 1 an "},
        {"no transiting body", [] {}, "Vous devez sélectionner au moins une planète à transiter"},
        {"houses in H2", [&] { Cocher(fenetre->CheckListRadix, {15}); Cocher(fenetre->CheckListTransit, {5}); fenetre->ComboEchelle->setCurrentIndex(1); },
         "Si les maisons sont choisies l'harmonique doit être 1 (360°)"},
        {"an incomplete date", [&] { Cocher(fenetre->CheckListTransit, {5}); fenetre->MaskEditDate->setText("12.03.20"); },
         ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        delete fenetre;
        fenetre = CreerFenetrePretee<TFormEphemRect>();
        fenetre->CanvasRemplace = &trace;
        trace.Effacer();
        EffacerMessagesEnregistres();
        c.preparer();
        QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        const std::string attendu =
            c.message.empty() ? "Date : " + fenetre->MaskEditDate->text().toStdString() + " : date incorrecte" : c.message;
        EXPECT_EQ(MessagesEnregistres()[0].texte, attendu);
        EXPECT_FALSE(fenetre->GrapheCalcule);
        EXPECT_TRUE(trace.DuType(TTypeTrace::Ligne).empty());
    }
}

TEST_F(EphemRectTest, EclipsesOf2024InTimeOrder)
{
    CliquerCase(fenetre->RadioEclipses);
    // The eclipses fall on every radix point: the click ticks them all.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(fenetre->CheckListRadix->item(i)->checkState(), Qt::Checked) << i;
    fenetre->MaskEditDate->setText("01.01.2024");
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    ASSERT_TRUE(fenetre->GrapheCalcule);
    // swetest -solecl / -lunecl: the greatest eclipses of the year.
    const char* attendues[4][2] = {{"%", "25.03.2024  07h13"}, {"$", "08.04.2024  18h17"},
                                   {"%", "18.09.2024  02h44"}, {"$", "02.10.2024  18h45"}};
    TKStringGrid* g = fenetre->GridEclipses;
    ASSERT_EQ(g->RowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(g->Cells(0, r).toStdString(), attendues[r][0]);
        EXPECT_EQ(g->Cells(1, r).toStdString(), attendues[r][1]);
    }
    const std::string lune = g->Cells(2, 0).toStdString();
    EXPECT_TRUE(lune == "05g12" || lune == "05g13") << lune;
    EXPECT_EQ(g->Cells(2, 1).toStdString(), "19a23");
    // A glyph for each, drawn on the graph.
    EXPECT_EQ(trace.Textes("$").size(), 2u);
    EXPECT_EQ(trace.Textes("%").size(), 2u);
    EXPECT_FALSE(g->isVisible());
    fenetre->Listeclipses1->trigger();
    EXPECT_TRUE(g->isVisible());
}

// The eclipses are searched over the whole graph, not over a rounder span that ends a few days
// before its right edge: 92 days for "3 mois", 368 for "1 an". Each case is an eclipse in those
// last days (swetest -solecl / -lunecl: 18:17:20.4 and 06:58:46.1 UT), which must be listed.
TEST_F(EphemRectTest, EclipsesAreSearchedToTheGraphsRightEdge)
{
    struct Cas {
        int etendue;
        const char* depart;
        const char* glyphe;
        const char* instant;
    };
    for (const Cas& c : {Cas{0, "08.01.2024", "$", "08.04.2024  18h17"}, Cas{1, "14.03.2024", "%", "14.03.2025  06h59"}}) {
        SCOPED_TRACE(c.depart);
        fenetre->RadioEclipses->click();
        fenetre->RadioGroupEtendue[c.etendue]->click();
        fenetre->MaskEditDate->setText(c.depart);
        fenetre->BtnCalculer->click();
        ASSERT_TRUE(fenetre->GrapheCalcule);
        TKStringGrid* g = fenetre->GridEclipses;
        ASSERT_GT(g->RowCount(), 0);
        const int dernier = g->RowCount() - 1;
        EXPECT_EQ(g->Cells(0, dernier).toStdString(), c.glyphe);
        EXPECT_EQ(g->Cells(1, dernier).toStdString(), c.instant);
    }
}

TEST_F(EphemRectTest, NinetyYearsPrintInLandscape)
{
    Cocher(fenetre->CheckListRadix, {0, 1, 2});
    CliquerCase(fenetre->RadioGroupEtendue[4]);
    EXPECT_EQ(fenetre->ComboEchelle->currentIndex(), 0);
    fenetre->MaskEditDate->setText("07.11.1867");
    QTest::mouseClick(fenetre->BtnCalculer, Qt::LeftButton);
    ASSERT_TRUE(fenetre->GrapheCalcule);
    const fs::path pdf = SortiePdf("harmoniques.pdf");
    // Its "Impression couleurs" tick colours its own page: the program's printing setting, which
    // every other window prints with, stays the user's.
    const bool couleur = ImpressionCouleur;
    fenetre->CheckBoxCouleur->setChecked(!couleur);
    fenetre->Imprimer1->trigger();
    EXPECT_EQ(ImpressionCouleur, couleur);
    const std::string sortie = Outil("pdfinfo", pdf);
    const auto p = sortie.find("Page size:");
    ASSERT_NE(p, std::string::npos);
    double largeur = 0, hauteur = 0;
    std::sscanf(sortie.c_str() + p, "Page size: %lf x %lf", &largeur, &hauteur);
    EXPECT_GT(largeur, hauteur);
    EXPECT_NE(Outil("pdftotext", pdf).find("Transits harmoniques - Natal"), std::string::npos);
}

}  // namespace
