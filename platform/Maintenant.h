// "Now" as a window proposes it, read from the program's one clock (core/MomentPresent), never
// from the machine's date: tests put a fixed moment in its place, and every window then starts
// from that moment. A field pair "time + zone" filled with now takes the instant in Universal
// Time at the offset of the zone the window shows beside it, whose zone need not be the machine's.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <cmath>

#include "core/MomentPresent.h"

// The clock's instant at the machine's offset: its date and clock time are the user's own.
inline QDateTime MaintenantLocal()
{
    const TMomentLocal m = LireHorloge();
    const std::tm& l = m.Local;
    return QDateTime(QDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday), QTime(l.tm_hour, l.tm_min, l.tm_sec),
                     QTimeZone(-m.Biais * 60));
}

// Today's date and its year, on the user's calendar.
inline QDate DateDuJourLocal() { return MaintenantLocal().date(); }
inline int AnneeCouranteLocale() { return DateDuJourLocal().year(); }

// The current instant at `heuresEst` hours east of Greenwich (its date and clock time are that
// zone's).
inline QDateTime MaintenantAuFuseau(double heuresEst)
{
    return MaintenantLocal().toOffsetFromUtc(static_cast<int>(std::lround(heuresEst * 3600)));
}
