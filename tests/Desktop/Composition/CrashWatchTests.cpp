#include "Desktop/Launch/ShellComposition.h"
#include "Infrastructure/Platform/Storage/CrashLog.h"
#include "ViewModels/Commands/AsyncCommand.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

namespace Orvo::Tests {
namespace {

QCoro::Task<> failingRun()
{
    throw std::runtime_error("the injected failure");
    co_return;
}

// A view-model command whose run fails ends the process, as it would without the crash log, and leaves one crash
// log behind that names the failure.
TEST(CrashWatchDeathTest, AFailingCommandIsWrittenToTheCrashLogBeforeTheProcessEnds)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir data;
    const QString folder = data.path() + QStringLiteral("/crash-logs");
    EXPECT_DEATH(
        {
            Desktop::ShellComposition::watchCrashes(
                std::make_unique<Infrastructure::CrashLog>(folder, QStringLiteral("1.0")));
            ViewModels::AsyncCommand command([] { return failingRun(); });
            command.execute();
        },
        "");

    const QStringList logs = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^crash-\\d{8}-\\d{6}-\\d{3}\\.log$")).match(logs.first()).hasMatch())
        << logs.first().toStdString();
    QFile log(folder + QLatin1Char('/') + logs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("the injected failure"));
}

} // namespace
} // namespace Orvo::Tests
