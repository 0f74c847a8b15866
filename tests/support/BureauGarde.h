// The desktop's screen and work area as a test found them, given back when it ends however it
// ends (a failed assertion returns early): a test that sets the laptop's or another screen leaves
// the next one the desktop it had.
#pragma once

#include "platform/Bureau.h"

#include <QRect>

class TBureauGarde {
public:
    TBureauGarde() = default;
    TBureauGarde(const TBureauGarde&) = delete;
    TBureauGarde& operator=(const TBureauGarde&) = delete;
    ~TBureauGarde()
    {
        ForcerZoneBureau(zone_);
        ForcerEcranBureau(ecran_);
    }

private:
    QRect zone_ = ZoneBureau();
    QRect ecran_ = EcranBureau();
};
