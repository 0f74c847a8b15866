// Help pages: the topic pages of the program folder's "help" folder, opened in the desktop's
// viewer.
#pragma once

#include <QUrl>

#include <functional>
#include <string>

// Opens a topic page of the help folder, named bare ("TransitsMobiles.htm"). A missing page
// shows a French warning; false then, or when the desktop cannot open it.
bool OuvrirAide(const std::string& page);

// Opens a folder in the desktop's file manager; where none answers, a French error box naming
// the folder, and false.
bool OuvrirDossier(const std::string& dossier);

// The call that hands a page or a folder to the desktop (QDesktopServices by default); tests
// replace it.
void InstallerOuvreurAide(std::function<bool(const QUrl&)> ouvreur);
