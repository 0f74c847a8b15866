// The keys every progression window shares: Escape closes it, F1 opens its help page.
#pragma once

#include <string>

class QKeyEvent;
class QWidget;

// True when the key was one of these two and has been handled.
bool ToucheFenetreProgressions(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide);
