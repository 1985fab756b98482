#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Support/TestRepository.h"

#ifdef ORVO_GUI_TESTS
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#endif

int main(int argc, char** argv)
{
    Orvo::Tests::installTestEnvironment();
#ifdef ORVO_GUI_TESTS
    // The views render in software, as in the application, on the platform the environment names (offscreen).
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
