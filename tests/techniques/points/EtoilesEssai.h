// The birth the fixed-star computations are tried on (chart T1: 1 January 1980, 13h00 at Paris,
// zone 1, Placidus, 12h00 UT) and a small star list taken from the ephemeris' star catalogue,
// written into the test's own program folder as the active list.
#pragma once

#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/transits/FixtureCurie.h"
#include "support/ThemeEssai.h"

inline const std::vector<std::string> LignesEtoilesEssai = {
    "E\tRegulus *\tLion\tcœur du Lion\tEF\tautorité, générosité, rang\t10\t8\t22.31099\t11\t58\t01.9516\t-1.6950\t0.5590\t1.40",
    "E\tSirius *\tGrand Chien\tgueule du Grand Chien\tFE\tardeur, fidélité, renommée\t6\t45\t08.91728\t-16\t42\t58.0171\t-3.8007\t-122.3070\t-1.46",
    "E\tVega *\tLyre\tlyre\tDC\tharmonie, art, idéal\t18\t36\t56.33635\t38\t47\t01.2802\t1.7185\t28.6230\t0.03",
    "E\tCapella *\tCocher\tchèvre sur l'épaule du Cocher\tEC\tcuriosité, indépendance, vivacité\t5\t16\t41.35871\t45\t59\t52.7693\t0.7222\t-42.6890\t0.08",
    "E\tDeneb *\tCygne\tqueue du Cygne\tDC\télévation, esprit vif, culture\t20\t41\t25.91514\t45\t16\t49.2197\t0.0190\t0.1850\t1.25",
    "E\tCanopus *\tCarène\tgouvernail du Navire\tGF\texploration, voyage, guide\t6\t23\t57.10988\t-52\t41\t44.3810\t0.2192\t2.3240\t-0.74",
    "E\tMenkalinan\tCocher\t\t\t\t5\t59\t31.72293\t44\t56\t50.7573\t-0.5316\t-0.0950\t1.90",
    "E\tZosma *\tLion\tdos du Lion\tGD\tégoïsme dépassé, entraide\t11\t14\t06.50142\t20\t31\t25.3853\t1.0209\t-12.9880\t2.53",
    "E\tBetelgeuse *\tOrion\tépaule droite d'Orion\tEC\tsuccès martial, vigueur\t5\t55\t10.30536\t7\t24\t25.4304\t0.1851\t1.1300\t0.42",
    "E\tArcturus *\tBouvier\tgenou du Bouvier\tFE\tconduite, prospérité, initiative\t14\t15\t39.67207\t19\t10\t56.6730\t-7.7178\t-200.0060\t-0.05",
    "E\tProcyon *\tPetit Chien\tcorps du Petit Chien\tCE\tpromptitude, activité, hâte\t7\t39\t18.11950\t5\t13\t29.9552\t-4.7838\t-103.6800\t0.37",
    "E\tRigel *\tOrion\tpied gauche d'Orion\tFG\tsavoir, persévérance, enseignement\t5\t14\t32.27210\t-8\t12\t05.8981\t0.0088\t0.0500\t0.13",
    "E\tAldebaran *\tTaureau\tœil du Taureau\tE\tdroiture, commandement, fermeté\t4\t35\t55.23907\t16\t30\t33.4885\t0.4412\t-18.8940\t0.86",
};

class FixtureEtoiles : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        FicheCourante = FicheEssaiT1();
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        EcrireListe("Essai.etf", LignesEtoilesEssai);
    }
    // Writes a list into the program folder and makes it the active one.
    void EcrireListe(const std::string& nom, const std::vector<std::string>& lignes)
    {
        ASSERT_TRUE(EcrireFichierTexte((dossier / nom).string(), lignes));
        ASSERT_TRUE(EcrireFichierTexte((dossier / "EtFPerson.txt").string(), {nom}));
    }
    // 12h00 UT on 1 January 1980: the birth moment.
    static constexpr double JourNaissance = 2444240.0;
};
