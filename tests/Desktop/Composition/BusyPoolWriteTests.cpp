// A write and its proof over the shell's real ports and watcher while every thread of the global pool is blocked
// elsewhere, as long reads and waits can hold them: the write, the change source's settle and the proving read end
// while those threads are still blocked.

#include "Application/Workspace/RepositoryWorkspace.h"
#include "Desktop/Composition/ShellServices.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Every thread the global pool may run, each blocked until the block ends.
class BlockedPool {
public:
    BlockedPool()
        : threads_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int thread = 0; thread < threads_; ++thread)
            QThreadPool::globalInstance()->start([this] {
                ++blocked_;
                release_.acquire();
                --blocked_;
            });
    }
    ~BlockedPool() { end(); }

    bool allBlocked() const { return blocked_.load() == threads_; }
    bool stillBlocked() const { return blocked_.load() == threads_ && release_.available() == 0; }
    void end()
    {
        if (!ended_)
            release_.release(threads_);
        ended_ = true;
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    const int threads_;
    std::atomic<int> blocked_ { 0 };
    QSemaphore release_;
    bool ended_ = false;
};

QCoro::Task<> written(QCoro::Task<Domain::GitWriteResult> write, std::optional<Domain::GitWriteResult>& result)
{
    result = co_await std::move(write);
}

TEST(BusyPoolWrite, AStagingAndItsProofEndWhileEveryThreadOfTheGlobalPoolIsBlocked)
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    repository.write(u"a.txt"_s, "changed\n");
    const Desktop::ShellServices services = Desktop::ShellServices::create(
        Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true });
    services.gitExecutable->setPath(realGit());
    const Settled<std::shared_ptr<const Domain::RepositorySnapshot>> opened
        = awaitOnThisThread(services.workspace->openAsync(repository.root(), {}));
    ASSERT_TRUE(opened.value && *opened.value);
    // A change the watcher hears, so the write's settle has something to hand on.
    repository.write(u"b.txt"_s, "b\n");

    std::optional<Domain::GitWriteResult> result;
    {
        BlockedPool pool;
        ASSERT_TRUE(runUntil([&] { return pool.allBlocked(); }));
        const QCoro::Task<> writing
            = written(services.workspace->writeAsync(Domain::StageRequest { .common = { .expected = *opened.value },
                                                         .paths = { Domain::GitPath::fromText(u"a.txt"_s) } },
                          {}),
                result);

        EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(pool.stillBlocked());
        pool.end();
        ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    }

    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Succeeded) << result->message.toStdString();
    ASSERT_TRUE(result->snapshot);
    EXPECT_EQ(repository.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), u"a.txt"_s);
    services.close();
}

} // namespace
} // namespace Orvo::Tests
