// Lists whose click opens the item clicked (the atlas' country lists): the keyboard opens it too.
#pragma once

#include <functional>

class QListWidget;

// `ouvrir` runs on a click on an item, on Enter, and whenever a key (arrows, page keys, Home,
// End, a letter) makes another item the current one, so that what the list highlights is what is
// open. Changes made by the program itself (setCurrentRow) open nothing.
void OuvrirAuClicEtAuClavier(QListWidget& liste, std::function<void()> ouvrir);
