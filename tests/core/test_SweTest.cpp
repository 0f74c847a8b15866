// The oracle's own plumbing: a swetest kept running for many instants answers, number for number,
// what the program run once per instant prints, and a session that cannot answer falls back to
// a run of its own instead of returning nothing (a check looping over no rows would pass).
#include <gtest/gtest.h>

#include "core/SweTest.h"

namespace {

std::vector<std::vector<double>> UneFois(const std::string& arguments)
{
    std::vector<std::vector<double>> lignes;
    const std::string commande =
        "swetest " + arguments + " -head -g, '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    char tampon[1024];
    while (f && fgets(tampon, sizeof tampon, f)) {
        std::vector<double> valeurs;
        std::stringstream ss(tampon);
        std::string champ;
        while (std::getline(ss, champ, ','))
            if (champ.find_first_not_of(" \t\r\n") != std::string::npos) valeurs.push_back(std::stod(champ));
        if (!valeurs.empty()) lignes.push_back(valeurs);
    }
    if (f) pclose(f);
    return lignes;
}

TEST(SweTest, AKeptProgramAnswersEveryInstantAsARunOfItsOwn)
{
    const char* const options[] = {" -ut -p0123456789 -fls", " -p1 -flbr", " -ut -pt -fl"};
    const char* const jours[] = {"2451545.5", "2460676.25", "-100000.5", "2305447.123456"};
    for (const char* o : options)
        for (const char* j : jours) {
            const std::string arguments = std::string("-bj") + j + o;
            const auto attendu = UneFois(arguments);
            ASSERT_FALSE(attendu.empty()) << arguments;
            EXPECT_EQ(swetest::Executer(arguments, false), attendu) << arguments;
        }
    // Steps and calendar dates are not for the kept program: they run on their own, as before.
    const std::string pas = "-b1.1.2000 -ut -p0 -fl -n3 -s1";
    EXPECT_EQ(swetest::Executer(pas, false), UneFois(pas));
    EXPECT_EQ(swetest::Executer(pas, false).size(), 3u);
}

}  // namespace
