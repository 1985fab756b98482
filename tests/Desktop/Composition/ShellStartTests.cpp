// The shell's start runs unawaited; a failure of it is written to the crash log before the process ends, as a failing
// command's is, rather than vanishing with the dropped task.

#include "Desktop/Launch/ShellComposition.h"
#include "Infrastructure/Platform/Storage/CrashLog.h"
#include "ViewModels/Commands/UnattendedTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace Orvo::Tests {
namespace ShellStart {
namespace {

// A start that fails once the event loop has run it for a while.
QCoro::Task<> failingStart()
{
    QTimer later;
    later.setSingleShot(true);
    later.start(0);
    co_await qCoro(later).waitForTimeout();
    throw std::runtime_error("the start failed after the window opened");
}

TEST(ShellStartDeathTest, AFailedStartIsWrittenToTheCrashLogBeforeTheProcessEnds)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir data;
    const QString folder = data.path() + QStringLiteral("/crash-logs");
    EXPECT_DEATH(
        {
            Desktop::ShellComposition::watchCrashes(
                std::make_unique<Infrastructure::CrashLog>(folder, QStringLiteral("1.0")));
            const Domain::CancellationSource cancellation;
            {
                auto dropped = ViewModels::runUnattended(failingStart(), cancellation.token());
                Q_UNUSED(dropped);
            }
            // Lives on only when the failure went nowhere.
            const QDeadlineTimer bound(std::chrono::seconds(60));
            while (!bound.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            std::exit(0);
        },
        "");

    const QStringList logs = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile log(folder + QLatin1Char('/') + logs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("the start failed after the window opened"));
}

} // namespace
} // namespace ShellStart
} // namespace Orvo::Tests
