// The machine's zone (TZ) changed for the length of a scope, then put back as it was: the "now"
// fillers must give the same instant whatever zone the machine's clock runs in.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class TZoneMachineEssai {
public:
    explicit TZoneMachineEssai(const char* zone)
    {
        if (const char* tz = std::getenv("TZ")) avant_ = tz, avait_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TZoneMachineEssai()
    {
        if (avait_)
            ::setenv("TZ", avant_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TZoneMachineEssai(const TZoneMachineEssai&) = delete;
    TZoneMachineEssai& operator=(const TZoneMachineEssai&) = delete;

private:
    std::string avant_;
    bool avait_ = false;
};
