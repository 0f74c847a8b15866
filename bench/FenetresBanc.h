// The main window as the benches that time a gesture over many windows open it: 1366 x 768, the
// settings files the program ships (options, colours, sizes) in a program folder of the bench's
// own, and chart windows of three records opened in its frame one after another.
#pragma once

#include <memory>
#include <string>

class TMainForm;

namespace banc {

// The main window shown with `fenetres` chart windows in its frame, in the program folder `nom`.
std::unique_ptr<TMainForm> OuvrirFenetresTheme(const std::string& nom, int fenetres);

}  // namespace banc
