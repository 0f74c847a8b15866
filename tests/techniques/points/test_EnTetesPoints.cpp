// The headings of the points family's printed pages, read off the printer's surface as each page
// is printed through its own button or menu: the chart's lines in order, on one left edge, each a
// line under the one before, the title in its own font and the lines under it in theirs.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "techniques/points/AffTotal.h"
#include "techniques/points/Arabes.h"
#include "techniques/points/Etoiles.h"
#include "techniques/points/Mipoints.h"
#include "techniques/points/MpArbre.h"
#include "techniques/points/Sensibles.h"
#include "EtoilesEssai.h"
#include "FixtureT1.h"
#include "tests/support/FenetrePretee.h"

namespace {

struct TTexteImprime {
    QString texte;
    QPoint point;
    TFont police;
    int hauteur;
};

class EnTetesPoints : public FixtureT1 {
protected:
    void SetUp() override
    {
        FixtureT1::SetUp();
        ASSERT_TRUE(EcrireFichierTexte((dossier / "Essai.etf").string(), LignesEtoilesEssai));
        ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {"Essai.etf"}));
        InstallerEspionCanvas([this](const TCanvas& c, const TTrace& t) {
            if (c.EstImprimante() && !t.Texte.isEmpty() && !t.Points.empty())
                imprimes.push_back({t.Texte, t.Points[0], t.Font, c.TextHeight(t.Texte)});
        });
    }
    void TearDown() override
    {
        InstallerEspionCanvas(nullptr);
        delete fenetre;
        FixtureT1::TearDown();
    }
    std::vector<TTexteImprime> imprimes;
    QWidget* fenetre = nullptr;
};

// One page: how it is printed, the lines its heading must hold (the first the title) and the
// fonts it writes them in.
struct TCasEnTete {
    const char* page;
    std::function<QWidget*()> ouvrir;
    std::function<void(QWidget*)> imprimer;
    std::function<std::vector<QString>(QWidget*)> lignes;
    int tailleTitre, tailleLignes;
    bool titreGras;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The title as printed: whole, or cut in its middle where the page is too narrow for it.
bool TitreImprime(const QString& imprime, const QString& titre)
{
    if (imprime == titre) return true;
    const qsizetype coupe = imprime.indexOf(QChar(0x2026));
    return coupe > 0 && titre.startsWith(imprime.left(coupe)) && titre.endsWith(imprime.mid(coupe + 1));
}

std::vector<TCasEnTete> CasEnTetes()
{
    const auto chart = [] {
        return std::vector<QString>{Q(TitreTheme), Q(LigneDateHeure), Q(FicheCourante.Ville), Q(CoordonneesTexte)};
    };
    const auto etoiles = [](QWidget* w, bool parans) {
        auto& f = dynamic_cast<TFormEtoiles&>(*w);
        f.EditOrbe->setText("1.0");
        (parans ? f.BtnParans : f.BtnConjonctions)->click();
        f.BtnImprimer->click();
    };
    return {
        {"midpoint table", [] { return CreerFenetrePretee("TFormMiPoints", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMiPoints&>(*w).BitBtnImprimer->click(); },
         [&](QWidget*) { return chart(); }, 10, 10, true},
        {"midpoint tree", [] { return CreerFenetrePretee("TFormMPArbre", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormMPArbre&>(*w).BitBtnImprimer->click(); },
         [](QWidget*) {
             return std::vector<QString>{Q(TitreTheme + "  -  " + TypeTheme), Q(LigneDateHeure),
                                         Q(FicheCourante.Ville), Q(CoordonneesTexte)};
         },
         11, 11, true},
        {"whole chart", [] { return CreerFenetrePretee<TFormTotal>(); },
         [](QWidget* w) { dynamic_cast<TFormTotal&>(*w).Imprimer1->trigger(); }, [&](QWidget*) { return chart(); },
         10, 10, true},
        {"Arabic parts", [] { return CreerFenetrePretee("TFormArabes", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormArabes&>(*w).BitBtnImprimer->click(); },
         [](QWidget* w) {
             return std::vector<QString>{Q(TitreTheme + " : Parts astrologiques"),
                                         dynamic_cast<TFormArabes&>(*w).Edit1->text()};
         },
         10, 9, true},
        {"sensitive degrees", [] { return CreerFenetrePretee("TFormPtsSensibles", nullptr); },
         [](QWidget* w) { dynamic_cast<TFormPtsSensibles&>(*w).DegrstrisurleZodiaque1->trigger(); },
         [](QWidget*) {
             return std::vector<QString>{Q(TitreTheme), Q("Degrés sensibles  /  Thème natal du  " + LigneDateHeure),
                                         Q(FicheCourante.Ville + "  " + CoordonneesTexte)};
         },
         9, 9, false},
        {"star conjunctions", [] { return CreerFenetrePretee<TFormEtoiles>(); },
         [etoiles](QWidget* w) { etoiles(w, false); },
         [](QWidget* w) { return std::vector<QString>{w->windowTitle()}; }, 10, 9, true},
        {"parans", [] { return CreerFenetrePretee<TFormEtoiles>(); }, [etoiles](QWidget* w) { etoiles(w, true); },
         [](QWidget* w) {
             return std::vector<QString>{w->windowTitle(), Q(LigneDateHeure),
                                         Q(FicheCourante.Ville + "  " + CoordonneesTexte)};
         },
         10, 9, true},
    };
}

TEST_F(EnTetesPoints, EachPrintedPageHeadsWithItsChartLinesUnderOneAnother)
{
    for (const TCasEnTete& cas : CasEnTetes()) {
        SCOPED_TRACE(cas.page);
        fenetre = cas.ouvrir();
        ASSERT_NE(fenetre, nullptr);
        imprimes.clear();
        SortiePdf("entete.pdf");
        cas.imprimer(fenetre);
        const std::vector<QString> lignes = cas.lignes(fenetre);
        // The title is the first text of the page that holds it; each line after it is written
        // next, at the title's left edge, one step lower than the line before.
        size_t i = 0;
        while (i < imprimes.size() && !TitreImprime(imprimes[i].texte, lignes[0])) ++i;
        ASSERT_LT(i, imprimes.size()) << lignes[0].toStdString();
        const TTexteImprime& titre = imprimes[i];
        EXPECT_EQ(titre.police.Name, QStringLiteral("Arial"));
        EXPECT_EQ(titre.police.Size, cas.tailleTitre);
        EXPECT_EQ((titre.police.Style & fsBold) != 0, cas.titreGras);
        int pas = 0;
        for (size_t k = 1; k < lignes.size(); ++k) {
            ASSERT_LT(i + k, imprimes.size());
            const TTexteImprime& l = imprimes[i + k];
            EXPECT_EQ(l.texte, lignes[k]) << k;
            EXPECT_EQ(l.point.x(), titre.point.x()) << l.texte.toStdString();
            if (k == 1) pas = l.point.y() - titre.point.y();
            EXPECT_EQ(l.point.y(), titre.point.y() + static_cast<int>(k) * pas) << l.texte.toStdString();
            EXPECT_EQ(l.police.Size, cas.tailleLignes) << l.texte.toStdString();
            EXPECT_EQ(l.police.Style & fsBold, 0) << l.texte.toStdString();
        }
        // The lines stand under the title, clear of one another's letters.
        if (lignes.size() > 1) { EXPECT_GE(10 * pas, 8 * imprimes[i + 1].hauteur) << pas; }
        delete fenetre;
        fenetre = nullptr;
    }
}

}  // namespace
