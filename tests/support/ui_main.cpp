// Window tests need one application object for the whole run; they draw offscreen.
#include "platform/Polices.h"
#include "app/Fenetres.h"
#include "platform/Application.h"
#include "support/CopieProgramme.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // A program on a plain QApplication: the registry must refuse to open a window in it (the
    // test that starts this copy expects it to fail loudly).
    if (argc > 1 && std::string(argv[1]) == "--application-qt-seule") {
        QApplication simple(argc, argv);
        CreerFenetreEnregistree("TFormBackup", nullptr);
        return 0;
    }
    TApplication app(argc, argv);
    // Windows and drawings are tested with the program's own fonts, as it starts up.
    EnregistrerPolices();
    InstallerSubstitutionsPolices();
    // A copy of the program that a two-program test started: it plays its scenario, runs no test.
    if (argc > 1 && std::string(argv[1]) == ArgumentCopieProgramme) return ExecuterCopieProgramme(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
