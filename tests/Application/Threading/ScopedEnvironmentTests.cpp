// The tests' environment changes against git started on the thread pool, as the application's background reads
// start it: a change waits for the read, so the read sees the environment from before, whole.

#include "Application/Threading/ThreadPoolTask.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace std::chrono_literals;

// The author name git finds for a commit, read by git on the thread pool.
QCoro::Task<QString> authorOnThePool(QString folder)
{
    return Application::onThreadPool<QString>([folder = std::move(folder)] {
        return TestRepository::runGit(folder, { QStringLiteral("var"), QStringLiteral("GIT_AUTHOR_IDENT") })
            .text()
            .section(QLatin1Char(' '), 0, 0);
    });
}

struct ChangeCase {
    std::string name;
    // Changes the environment while a read is on its way; the scope's end restores it.
    std::function<void(ScopedEnvironment&)> change;
    // The author a read started after the change finds.
    QString changed;
};

void PrintTo(const ChangeCase& test, std::ostream* out)
{
    *out << test.name;
}

class EnvironmentChange : public testing::TestWithParam<ChangeCase> { };

TEST_P(EnvironmentChange, WaitsForTheReadsOnThePool)
{
    const ChangeCase& test = GetParam();
    const TestRepository repository;
    repository.git({ "config", "user.name", "Configured" });
    ScopedEnvironment outer;
    outer.set("GIT_AUTHOR_NAME", "Before");
    QCoro::Task<QString> before = authorOnThePool(repository.root());
    std::optional<QCoro::Task<QString>> changed;
    {
        ScopedEnvironment inner;
        test.change(inner);
        changed.emplace(authorOnThePool(repository.root()));
    }
    QCoro::Task<QString> restored = authorOnThePool(repository.root());

    EXPECT_EQ(awaitOnThisThread(std::move(before)).value, QStringLiteral("Before"));
    EXPECT_EQ(awaitOnThisThread(std::move(*changed)).value, test.changed);
    EXPECT_EQ(awaitOnThisThread(std::move(restored)).value, QStringLiteral("Before"));
}

INSTANTIATE_TEST_SUITE_P(Changes, EnvironmentChange,
    testing::Values(
        ChangeCase { "Set", [](ScopedEnvironment& environment) { environment.set("GIT_AUTHOR_NAME", "After"); },
            QStringLiteral("After") },
        ChangeCase { "Unset", [](ScopedEnvironment& environment) { environment.unset("GIT_AUTHOR_NAME"); },
            QStringLiteral("Configured") }),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A task the test keeps blocked cannot end by itself: the change says so instead of waiting for ever.
TEST(ScopedEnvironmentTest, FailsLoudlyWhileTheTestHoldsATaskOfThePool)
{
    QSemaphore started;
    QSemaphore released;
    QThreadPool::globalInstance()->start([&] {
        started.release();
        released.acquire();
    });
    started.acquire();
    {
        ScopedEnvironment environment(10ms);
        EXPECT_NONFATAL_FAILURE(environment.set("ORVO_HELD_POOL", "1"),
            "The environment changed while a task of the thread pool still ran after 10 ms: release the tasks the "
            "test holds before changing or restoring the environment.");
        EXPECT_EQ(qgetenv("ORVO_HELD_POOL"), "1");
        released.release();
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("ORVO_HELD_POOL"));
}

} // namespace
} // namespace Orvo::Tests
