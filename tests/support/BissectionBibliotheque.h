// The zero of a quantity the library gives (a longitude less its target, a speed), where it
// changes sign once between a and b: halved sixty times (fewer where each value costs a process), far below the hundredth of a second the
// tests compare to. The reference of the tests that check an instant against the library alone.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

inline double BissectionBibliotheque(const std::function<double(double)>& f, double a, double b, int fois = 60)
{
    double fa = f(a);
    for (int i = 0; i < fois; ++i) {
        const double m = (a + b) / 2, fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

struct TZeroBibliotheque {
    double instant;
    bool descendant;  // the quantity goes from above zero to below it
};

// Every zero of f from `debut`: f sampled every `pas` while the sample is before `fin` (the last
// step may reach past it), each change of sign bisected. A change across a jump wider than `saut`
// is an angle folded back at ±180°, not a zero; saut = INFINITY keeps every change.
inline std::vector<TZeroBibliotheque> ZerosBibliotheque(const std::function<double(double)>& f, double debut, double fin,
                                                        double pas, double saut = 90)
{
    std::vector<TZeroBibliotheque> r;
    double ya = f(debut);
    for (double t = debut; t < fin; t += pas) {
        const double yb = f(t + pas);
        if ((ya < 0) != (yb < 0) && std::fabs(ya - yb) < saut)
            r.push_back({BissectionBibliotheque(f, t, t + pas), yb < ya});
        ya = yb;
    }
    return r;
}

// Their instants alone.
inline std::vector<double> InstantsZerosBibliotheque(const std::function<double(double)>& f, double debut, double fin,
                                                     double pas, double saut = 90)
{
    std::vector<double> r;
    for (const TZeroBibliotheque& z : ZerosBibliotheque(f, debut, fin, pas, saut)) r.push_back(z.instant);
    return r;
}
