#include <QCoreApplication>
#ifdef ORVO_TEST_GUI
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include "Support/TestRepository.h"

int main(int argc, char** argv)
{
    Orvo::Tests::installTestEnvironment();
#ifdef ORVO_TEST_GUI
    // The desktop's tests show real windows, never on the user's screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
