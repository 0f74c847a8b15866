// A computation's own failures of the ephemeris, apart from those an earlier one left noted.
#pragma once

#include <string>
#include <vector>

// While it lives, EphemerideEnEchec and ErreurEphemerideTheme (core/Ephemeride.h) tell only of the
// failures noted since it was built, whatever an earlier computation left unforgotten: a search
// called a second time, on whole files, is not refused for the first one's failure. When it goes,
// those noted before it are noted again beside its own, for the caller that reads them afterwards.
class TEchecsPropres {
public:
    TEchecsPropres();
    ~TEchecsPropres();
    TEchecsPropres(const TEchecsPropres&) = delete;
    TEchecsPropres& operator=(const TEchecsPropres&) = delete;

private:
    std::vector<std::string> avant_;
};

// The causes, in French, of the last failure noted, even once forgotten (a computation that forgot
// the failures before it began, then succeeded): for the box of an action that met it.
std::string DerniereCauseEchecEphemeride();
