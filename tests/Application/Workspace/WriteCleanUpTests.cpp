// The end of every admitted write, whatever went wrong in it: the slot's generation moves on, the write ends so the
// next one is admitted, and live refresh is asked for a full re-read. Over the shell's real ports; the faults are a
// write that leaves the repository unreadable for its verification, and a writer failure whose defect sink fails too.

#include "Application/Workspace/RepositoryWorkspace.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"
#include "WorkspaceRig.h"

#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {
namespace WriteCleanUp {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

// In front of the real change source: counts the requests for a full re-read.
class CountingSource final : public Application::IRepositoryChangeSource {
public:
    CountingSource(std::shared_ptr<Application::IRepositoryChangeSource> real, std::shared_ptr<std::atomic<int>> count)
        : real_(std::move(real))
        , fullReads_(std::move(count))
    {
    }

    void signal(std::optional<QString> path) override
    {
        if (!path)
            ++*fullReads_;
        real_->signal(std::move(path));
    }
    QCoro::Task<Domain::RepositoryChange> readAsync(Domain::CancellationToken token) override
    {
        return real_->readAsync(std::move(token));
    }
    bool isPolling() const override { return real_->isPolling(); }
    void dispose() override { real_->dispose(); }

private:
    std::shared_ptr<Application::IRepositoryChangeSource> real_;
    std::shared_ptr<std::atomic<int>> fullReads_;
};

// In front of the real watcher: every source it starts is counted.
class CountingWatcher final : public Application::IRepositoryWatcher {
public:
    explicit CountingWatcher(std::shared_ptr<Application::IRepositoryWatcher> real)
        : real_(std::move(real))
    {
    }

    std::shared_ptr<Application::IRepositoryChangeSource> watch(Snapshot snapshot) override
    {
        return std::make_shared<CountingSource>(real_->watch(std::move(snapshot)), fullReads);
    }

    std::shared_ptr<std::atomic<int>> fullReads = std::make_shared<std::atomic<int>>(0);

private:
    std::shared_ptr<Application::IRepositoryWatcher> real_;
};

struct CleanUpCase {
    std::string name;
    HeldWriter::Ending ending;
    // The defect sink throws what it is handed.
    bool failingSink = false;
    QString message;
    int defects = 0;
};

void PrintTo(const CleanUpCase& cleanUp, std::ostream* out)
{
    *out << cleanUp.name;
}

const CleanUpCase cleanUps[] = {
    { "VerificationCannotRead", HeldWriter::Ending::Unreadable, false,
        "Tag created. The final status could not be read; refresh before continuing.", 0 },
    { "WriterAndDefectSinkFail", HeldWriter::Ending::Faulted, true,
        "The operation could not be verified. Review the refreshed repository before trying again.", 1 },
};

class WriteCleanUpTest : public testing::TestWithParam<CleanUpCase> { };

TEST_P(WriteCleanUpTest, EndsTheWriteMovesTheGenerationOnAndAsksForAFullReread)
{
    const CleanUpCase& cleanUp = GetParam();
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    LoggingGit git;
    Desktop::ShellServices shell = Desktop::ShellServices::create(
        Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true });
    shell.gitExecutable->setPath(git.path());
    const auto watcher = std::make_shared<CountingWatcher>(shell.repositoryWatcher);
    const auto writer = std::make_shared<HeldWriter>(shell.gitWriter);
    int defects = 0;
    Application::DefectSink sink = [&defects, failing = cleanUp.failingSink](std::exception_ptr failure) {
        ++defects;
        if (failing)
            std::rethrow_exception(failure);
    };
    Application::RepositoryWorkspace workspace(shell.repositoryReader, watcher, shell.fileDiffReader, writer,
        shell.historyReader, shell.gitSync, shell.gitSync, shell.branchReader, shell.stashReader, std::move(sink));
    const Snapshot opened = settledValue(workspace.openAsync(repository.root(), {}));
    ASSERT_TRUE(opened);
    const qint64 generation = workspace.state()->current()->lease().generation();
    const int fullReads = *watcher->fullReads;
    writer->ending = cleanUp.ending;

    const Settled<GitWriteResult> faulted = awaitOnThisThread(workspace.writeAsync(tagRequest(opened, "v1"), {}));

    ASSERT_FALSE(faulted.failure) << described(faulted.failure).second.toStdString();
    EXPECT_EQ(faulted.value->outcome, GitWriteOutcome::Uncertain);
    EXPECT_EQ(faulted.value->message, cleanUp.message);
    EXPECT_EQ(defects, cleanUp.defects);
    EXPECT_EQ(workspace.state()->current()->lease().generation(), generation + 1);
    EXPECT_EQ(*watcher->fullReads, fullReads + 1);

    // The next write is admitted and runs.
    if (!QDir(repository.root()).exists(".git")) {
        ASSERT_TRUE(QDir(repository.root()).rename("moved-away", ".git"));
    }
    writer->ending = HeldWriter::Ending::Passed;
    const GitWriteResult next = settledValue(workspace.writeAsync(tagRequest(opened, "v2"), {}));
    EXPECT_EQ(next.outcome, GitWriteOutcome::Succeeded) << next.toString().toStdString();
    EXPECT_EQ(writer->entered, 2);
    EXPECT_EQ(workspace.state()->current()->lease().generation(), generation + 2);
    EXPECT_EQ(*watcher->fullReads, fullReads + 2);
    EXPECT_FALSE(failureOf(workspace.disposeAsync()));
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteCleanUpTest, testing::ValuesIn(cleanUps), CaseName());

} // namespace
} // namespace WriteCleanUp
} // namespace Orvo::Tests
