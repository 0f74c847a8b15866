// The program's clock set on one local moment, at the offset the moment carries; an invalid
// moment gives the real clock back.
#pragma once

#include <QDateTime>
#include <QTimeZone>

#include "core/MomentPresent.h"

inline void FixerHorloge(const QDateTime& moment)
{
    if (!moment.isValid()) {
        InstallerHorloge(nullptr);
        return;
    }
    TMomentLocal m;
    m.Local.tm_year = moment.date().year() - 1900;
    m.Local.tm_mon = moment.date().month() - 1;
    m.Local.tm_mday = moment.date().day();
    m.Local.tm_hour = moment.time().hour();
    m.Local.tm_min = moment.time().minute();
    m.Local.tm_sec = moment.time().second();
    m.Biais = -moment.offsetFromUtc() / 60;
    InstallerHorloge([m] { return m; });
}
