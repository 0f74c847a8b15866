// The present moment as the machine's clock gives it: the windows that start from "now" read it
// here, and tests put a fixed moment in its place.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// The machine's local clock and its zone bias in minutes (UT = local + bias).
struct TMomentLocal {
    std::tm Local{};
    int32_t Biais = 0;
};
// The clock the windows read; tests put a fixed moment in its place (an empty function gives the
// real clock back).
void InstallerHorloge(std::function<TMomentLocal()> horloge);
TMomentLocal LireHorloge();
// The moment in universal time as the date "dd.mm.yyyy" and the hour "hh"h"mm" of the fields; the
// date follows the hour across midnight.
void MomentEnTU(const TMomentLocal& moment, std::string& date, std::string& heure);
// The clock's instant as a Julian day in Universal Time.
double JdUTHorloge();
