// The zero of a quantity the library gives (a longitude less its target, a speed), where it
// changes sign once between a and b: halved sixty times, far below the hundredth of a second the
// tests compare to. The reference of the tests that check an instant against the library alone.
#pragma once

#include <functional>

inline double BissectionBibliotheque(const std::function<double(double)>& f, double a, double b)
{
    double fa = f(a);
    for (int i = 0; i < 60; ++i) {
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
