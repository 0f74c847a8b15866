// Window tests need one application object for the whole run; they draw offscreen.
#include "platform/Polices.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Windows and drawings are tested with the program's own fonts, as it starts up.
    EnregistrerPolices();
    InstallerSubstitutionsPolices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
