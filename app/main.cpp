// Vespra: the main window is created first and checks and loads everything; the start-up
// picture shows over it until a click, a key or a few seconds have passed; the event loop runs
// until the program is ended.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

#include "app/ImgLoadBox.h"
#include "app/Main.h"
#include "core/Terminaison.h"
#include "platform/Bureau.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Vespra");
    InstallerIconeVespra();
    // Qt takes the desktop's locale; the number texts of every file are read and written with '.'.
    std::setlocale(LC_NUMERIC, "C");
    InstallerDialogues();
    InstallerTerminaisonProgramme();
    // Qt's own dialogs (the colour dialog) speak French whatever the desktop's language.
    QTranslator traductionQt;
    if (traductionQt.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    TMainForm principale;
    // A box raised outside any window's action opens over the main window.
    InstallerDialogues(&principale);
    // A missing file ends the program once every missing file has been reported.
    if (!principale.FormCreate() || TerminaisonDemandee()) return 1;

    TImgLoadBox::Montrer(&principale);
    if (TerminaisonDemandee()) return 1;
    return app.exec();
}
