// "Now" as a window proposes it: the current instant taken in Universal Time and written at the
// offset of the zone that the window shows beside it, never read from the machine's clock, whose
// zone need not be that one. Every field pair "time + zone" filled with now goes through here, so
// that the time with its zone is this instant.
#pragma once

#include <QDateTime>

#include <cmath>

// The current instant at `heuresEst` hours east of Greenwich (its date and clock time are that
// zone's).
inline QDateTime MaintenantAuFuseau(double heuresEst)
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(static_cast<int>(std::lround(heuresEst * 3600)));
}
