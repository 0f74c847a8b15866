// The keys of a technique window that shows a wheel: the same three keys in every family, so
// that Escape, F1 and Ctrl+C never mean something else from one window to the next.
#pragma once

#include <string>

class QKeyEvent;
class QWidget;
class TCanvas;

// True when the key was one of the window's: Escape, F1 (the page) or Ctrl+C (the square of
// half-side `rayon` around the wheel's centre on `canvas`).
bool ToucheFenetreRoue(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon);
