// While a window is built, the actions its constructor runs do not stop on a damaged ephemeris
// file (TArretEphemeride): nothing may leave a constructor by an exception; the failures are
// noted, and the window registry refuses the window. A handler of an event loop run meanwhile (a
// dialog the constructor opens) is a fresh action again.
#pragma once

class TConstructionFenetre {
public:
    TConstructionFenetre();
    ~TConstructionFenetre();
    TConstructionFenetre(const TConstructionFenetre&) = delete;
    TConstructionFenetre& operator=(const TConstructionFenetre&) = delete;

private:
    bool arretAvant_, constructionAvant_;
};

// A handler that an event loop calls (TApplication::notify) starts fresh: neither stopped nor
// inside a window's construction until its own guard says so.
class TGestionnaireNeuf {
public:
    TGestionnaireNeuf();
    ~TGestionnaireNeuf();
    TGestionnaireNeuf(const TGestionnaireNeuf&) = delete;
    TGestionnaireNeuf& operator=(const TGestionnaireNeuf&) = delete;

private:
    bool arretAvant_, constructionAvant_;
};
