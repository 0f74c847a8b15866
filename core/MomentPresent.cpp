/*
 * Reads the installed clock or the system's, and turns its local fields into universal time by
 * adding the bias, either as whole-minute texts or as a Julian day that keeps the seconds.
 */
#include "MomentPresent.h"

#include <cstdio>

#include "FonctionCalendrier.h"

namespace {
std::function<TMomentLocal()>& HorlogeInstallee()
{
    static std::function<TMomentLocal()> horloge;
    return horloge;
}
}  // namespace

void InstallerHorloge(std::function<TMomentLocal()> horloge) { HorlogeInstallee() = std::move(horloge); }

TMomentLocal LireHorloge()
{
    if (HorlogeInstallee()) return HorlogeInstallee()();
    TMomentLocal m;
    const std::time_t maintenant = std::time(nullptr);
    localtime_r(&maintenant, &m.Local);
    m.Biais = DecalageFuseauWindows();
    return m;
}

void MomentEnTU(const TMomentLocal& moment, std::string& date, std::string& heure)
{
    // Whole minutes from the start of the local day, so that the bias moves the date exactly
    // across midnight without a rounding of the Julian day's fraction.
    const std::tm& l = moment.Local;
    // At 00h30 with a bias of -120 this gives -90: one turn of the first loop makes it 1350, so
    // 22h30, with `jours` at -1.
    int32_t minutes = l.tm_hour * 60 + l.tm_min + moment.Biais;
    int32_t jours = 0;
    while (minutes < 0) { minutes += 1440; --jours; }
    while (minutes >= 1440) { minutes -= 1440; ++jours; }
    const double jd = DateVersJd(l.tm_mday, l.tm_mon + 1, l.tm_year + 1900, 0.5) + jours;
    date = JdVersDate(jd);
    char texte[8];
    std::snprintf(texte, sizeof texte, "%02dh%02d", minutes / 60, minutes % 60);
    heure = texte;
}

double JdUTHorloge()
{
    const TMomentLocal m = LireHorloge();
    const std::tm& l = m.Local;
    // No wrap at midnight is needed: 23:30:00 with a bias of 60 gives 88200 seconds, and the
    // division carries the excess over 86400 into the next day.
    const double secondes = l.tm_hour * 3600.0 + (l.tm_min + m.Biais) * 60.0 + l.tm_sec;
    return DateVersJd(l.tm_mday, l.tm_mon + 1, l.tm_year + 1900, 0) + secondes / 86400.0;
}
