// What the comparison windows' tests share: a program folder of the test's own, the options the
// cases are worked out for, the two charts prepared as the synastry command leaves them (chart 1
// handed to the window as its opening value, as the chart list hands it on), and a
// page printed to PDF read back with pdfinfo.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/FenetrePretee.h"
#include "tests/support/FenetresOuvertes.h"
#include "app/CommandesDerivees.h"
#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/PremierTheme.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "tests/support/TextePdf.h"

class EssaiSynastrie : public ::testing::Test {
protected:
    std::filesystem::path dossier;
    std::string repertoireAvant = RepertoireProgramme;

    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        dossier = NouveauDossierEssai("synastrie");
        RepertoireProgramme = dossier.string() + "/";
        SystemeMaisons = 1;
        Orientation = 'o';
        NomPoliceSymboles = "Vespra S";
        for (int p = 1; p <= 10; ++p) PointsAffiches.set(p);
        for (int p = 1; p <= 12; ++p) PointsParticuliers.set(p);
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifs[n] = AspectsActifsJuxt[n] = n <= 9 ? 'o' : 'n';
            OrbesAspects[n] = OrbesAspectsJuxt[n] = static_cast<float>(6 * DegVersRad);
        }
        EffacerMessagesEnregistres();
        PreparerReponses({});
    }
    void TearDown() override
    {
        FermerFenetresOuvertes<TFormSynastry>();
        FermerFenetresOuvertes<TFormSynDom>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RepertoireProgramme = repertoireAvant;
        qunsetenv("VESPRA_PRINT_PDF");
        EffacerMessagesEnregistres();
        std::filesystem::remove_all(dossier);
    }

    // Chart 1 as the synastry command leaves it (in the reference columns, and as the first chart
    // it hands on), chart 2 computed from its record.
    bool PreparerThemes(const TFicheClient& un, const TFicheClient& deux)
    {
        FicheCourante = un;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        jdPremier = JourJulien;
        premier = PremierThemeCourant();
        CopierRadix();
        FicheCourante = deux;
        CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
        jdSecond = JourJulien;
        return true;
    }
    TFormSynastry* OuvrirFenetre()
    {
        return qobject_cast<TFormSynastry*>(CreerFenetrePretee("TFormSynastry", nullptr, std::any(premier)));
    }
    double jdPremier = 0, jdSecond = 0;
    TPremierTheme premier;
};

// Prints through `imprimer` into a PDF file and reads back its page count and orientation.
struct TPagesImpressionSynastrie {
    int pages = 0;
    bool paysage = false;
};
inline TPagesImpressionSynastrie ImprimerEnPdf(const std::filesystem::path& fichier,
                                               const std::function<void()>& imprimer)
{
    std::filesystem::remove(fichier);
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString(fichier.string()));
    imprimer();
    qunsetenv("VESPRA_PRINT_PDF");
    TPagesImpressionSynastrie r;
    if (!std::filesystem::exists(fichier)) return r;
    r.pages = std::max(PagesPdf(fichier), 0);
    r.paysage = PaysagePdf(fichier);
    return r;
}
