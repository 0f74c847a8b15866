// "Now" is one thing in the program: every window, command and check that starts from the present
// moment reads the program's clock (core/MomentPresent), which tests set on a fixed moment. A
// direct read of the machine's date or time anywhere else gives a window that starts from another
// day than the others, and tests whose results change with the real date. This check reads the
// program's sources and fails on such a read outside the clock and the places named below, which
// need the machine's own time and not the program's "now".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// Files that read the machine's time for another use than "now", with that use.
const std::map<std::string, std::string> LecturesMachineAdmises = {
    {"core/MomentPresent.cpp", "the clock itself"},
    {"core/FonctionCalendrier.cpp", "the machine's zone offset, which only the clock reads"},
    {"core/FonctionCalendrier.h", "the zone offset's declaration"},
    {"core/ChargerOptions.cpp", "the stamp in the name of a settings file set aside, a file's own time"},
    {"core/Fichiers.cpp", "a monotonic counter that makes a temporary file's name unique"},
};

// The reads of the machine's date or time in one source text, comments left out. Each family of
// roads to the clock as a whole: Qt's present and its moments made of seconds since 1970 (which
// only the clock gives), the C library's time functions whatever their argument, every clock of
// <chrono>, the machine's zone.
std::vector<std::string> LecturesDateMachine(const std::string& texte)
{
    static const std::regex lecture(
        R"((QDate|QDateTime|QTime)\s*::\s*(current|from\w*Secs|fromTime_t)\w*|current(M)?SecsSinceEpoch|)"
        R"((^|[^\w:.>])(std\s*::\s*|::\s*)?(time|timespec_get|clock_gettime|gettimeofday|_?ftime|localtime\w*|gmtime\w*)\s*\(|)"
        R"(\b\w+_clock\b|\bDecalageFuseauWindows\s*\(|systemTimeZone)");
    std::vector<std::string> trouvees;
    const std::string code = CodeSansCommentaires(texte);
    // The expression runs only on a line that names one of its words.
    size_t debut = 0;
    while (debut < code.size()) {
        size_t fin = code.find('\n', debut);
        if (fin == std::string::npos) fin = code.size();
        const std::string ligne = code.substr(debut, fin - debut);
        debut = fin + 1;
        bool candidate = false;
        for (const char* mot : {"current", "time", "Time", "Secs", "_clock", "Decalage"})
            candidate = candidate || ligne.find(mot) != std::string::npos;
        if (!candidate) continue;
        for (auto it = std::sregex_iterator(ligne.begin(), ligne.end(), lecture); it != std::sregex_iterator(); ++it)
            trouvees.push_back(it->str());
    }
    return trouvees;
}

TEST(HorlogeSources, TheRuleSeesEachWayOfReadingTheMachinesDate)
{
    struct Cas {
        const char* code;
        size_t lectures;
    };
    const Cas cas[] = {
        {"SpinEditAnnee->setValue(QDate::currentDate().year());", 1},
        {"const QDateTime t = QDateTime::currentDateTime();", 1},
        {"h->setText(QTime::currentTime().toString());", 1},
        {"double j = 2440587.5 + QDateTime::currentMSecsSinceEpoch() / 86400000.0;", 1},
        {"const std::time_t t = std::time(nullptr); localtime_r(&t, &l);", 2},
        {"time_t t = time(NULL);", 1},
        {"auto n = std::chrono::system_clock::now();", 1},
        {"m.Biais = DecalageFuseauWindows();", 1},
        {"const int d = QTimeZone::systemTimeZone().offsetFromUtc(t);", 1},
        {"// QDate::currentDate() in a comment\nconst QDate d = DateDuJourLocal();", 0},
        {"x.time(0); MaintenantLocal().time(); EcrireTemps(t); QTime(h, m, s); QDate::fromString(d);", 0},
        // The roads a new file could take besides the usual ones.
        {"std::time_t t; time(&t);", 1},
        {"timespec ts; timespec_get(&ts, TIME_UTC);", 1},
        {"const QDateTime d = QDateTime::fromSecsSinceEpoch(secondes);", 1},
        {"auto d = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);", 1},
        {"clock_gettime(CLOCK_MONOTONIC, &ts); auto n = std::chrono::steady_clock::now();", 2},
        // The global namespace's own name, alone on its line.
        {"const std::time_t t = ::time(nullptr);", 1},
        {"::time(nullptr);\nx = Horloge::time(0);", 1},
    };
    for (const Cas& c : cas) EXPECT_EQ(LecturesDateMachine(c.code).size(), c.lectures) << c.code;
}

TEST(HorlogeSources, NothingButTheClockReadsTheMachinesDate)
{
    size_t lues = 0;
    const std::vector<std::string> fautes =
        FautesDesSources(std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(), LecturesMachineAdmises,
                         LecturesDateMachine, lues);
    EXPECT_GT(lues, 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}

}  // namespace
