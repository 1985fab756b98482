// Resets whose git is killed with SIGKILL at random moments (the cancellation ends git's whole process group):
// after every one the repository reads back whole, no lock file is left, the branch is at the old tip or at the
// requested commit with the old tip named by ORIG_HEAD, the user's untracked files (and, for a mixed reset, the
// working tree) are untouched, and the result says only what a fresh read proves.

#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Support/FaultLoop.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

constexpr int resetFiles = 200;

// base: src/f0 … f199, notes.txt and a .gitignore for "*.keep"; "wide" changes every file of src and adds 50
// more, so that going back rewrites a few hundred files.
TestRepository wideResetRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitignore"), "*.keep\n");
    repository.write(QStringLiteral("notes.txt"), "notes\n");
    for (int file = 0; file < resetFiles; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    for (int file = 0; file < resetFiles; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "wide " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 50; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("wide"));
    return repository;
}

struct ResetFaultCase {
    std::string name;
    ResetMode mode;
    unsigned seed;
};

void PrintTo(const ResetFaultCase& test, std::ostream* out)
{
    *out << test.name;
}

// What the user has that no reset may touch: an ignored and an untracked file of their own; before a mixed reset
// also a change of a tracked file, which the mixed reset keeps in the working tree.
constexpr QByteArrayView ignoredFile = "kept\n";
constexpr QByteArrayView untrackedFile = "mine\n";
constexpr QByteArrayView notesChange = "my notes\n";

void prepareReset(const TestRepository& repository, const QString& tip, ResetMode mode)
{
    repository.git({ "reset", "--quiet", "--hard", tip });
    repository.write(QStringLiteral("user.keep"), ignoredFile.toByteArray());
    repository.write(QStringLiteral("mine.txt"), untrackedFile.toByteArray());
    if (mode == ResetMode::Mixed)
        repository.write(QStringLiteral("notes.txt"), notesChange.toByteArray());
}

// The tracked side of the status: what a reset may change.
QString trackedStatus(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain", "--untracked-files=no" }).text();
}

class ResetFault : public testing::TestWithParam<ResetFaultCase> { };

TEST_P(ResetFault, GitKilledAtRandomMomentsLeavesTheRepositoryWholeAndTheResultProved)
{
    const ResetFaultCase& test = GetParam();
    const TestRepository repository = wideResetRepository();
    const QString tip = repository.head();
    const QString target = repository.git({ "rev-parse", "HEAD~1" }).text();
    // What the unbroken reset leaves, learnt from the first run.
    QString provedStatus;
    QString provedIndex;
    QString statusBefore;
    QString indexBefore;
    std::optional<GitWriteRequest> request;
    qint64 branchMoved = -1;

    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        prepareReset(repository, tip, test.mode);
        repository.tryGit({ "update-ref", "-d", "ORIG_HEAD" });
        statusBefore = trackedStatus(repository);
        indexBefore = repository.git({ "ls-files", "--stage" }).text();
        request = ResetRequest { .common = { .expected = plannedOn(repository) }, .commit = target, .mode = test.mode };
    };
    loop.request = [&](const CancellationToken& token) {
        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> moved = -1;
        std::atomic<bool> written = false;
        std::thread watch([&] {
            const QString ref = gitFile(repository, QStringLiteral("refs/heads/main"));
            while (!written && moved < 0) {
                if (bytesOf(ref).trimmed() != tip.toLatin1())
                    moved = clock.elapsed();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
        const GitWriteResult result = execute(*request, token);
        written = true;
        watch.join();
        branchMoved = moved;
        return result;
    };
    // The kills spread over the write up to a little past the moment git moves the branch (the last thing a reset
    // does), so that they fall before, inside and just after git's run rather than mostly in the verification that
    // follows it. That moment is watched in every run and the window follows it, since the first run, on cold
    // files, is slower than the rest.
    loop.nextWindow = [&](qint64 duration, qint64, bool measuring) {
        if (branchMoved < 0)
            return duration;
        const qint64 window = std::max<qint64>(branchMoved * 6 / 5, 1);
        return measuring ? window : (duration + window) / 2;
    };
    loop.measured = [&](const GitWriteResult&) {
        ASSERT_GE(branchMoved, 0);
        provedStatus = trackedStatus(repository);
        provedIndex = repository.git({ "ls-files", "--stage" }).text();
    };
    loop.check = [&](const GitWriteResult& result) {
        const QString head = repository.head();
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
        const bool moved = head != tip;
        if (moved) {
            EXPECT_EQ(head, target);
            // The old tip is named, so it can be taken back.
            EXPECT_EQ(repository.git({ "rev-parse", "ORIG_HEAD" }).text(), tip);
        }
        EXPECT_EQ(repository.read(QStringLiteral("user.keep")), ignoredFile);
        EXPECT_EQ(repository.read(QStringLiteral("mine.txt")), untrackedFile);
        if (test.mode == ResetMode::Mixed) {
            EXPECT_EQ(repository.read(QStringLiteral("notes.txt")), notesChange);
            EXPECT_EQ(repository.read(QStringLiteral("src/f0.txt")), "wide 0\n");
        }
        const QString statusAfter = trackedStatus(repository);
        const QString indexAfter = repository.git({ "ls-files", "--stage" }).text();
        const bool unchanged = statusAfter == statusBefore && indexAfter == indexBefore;
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_TRUE(moved);
            EXPECT_EQ(statusAfter, provedStatus);
            EXPECT_EQ(indexAfter, provedIndex);
            state = "reset proved";
            break;
        case GitWriteOutcome::Cancelled:
            // Said only when a read proved that nothing changed.
            EXPECT_FALSE(moved);
            EXPECT_TRUE(unchanged);
            state = "cancelled: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Rejected:
            EXPECT_FALSE(moved);
            EXPECT_TRUE(unchanged);
            state = "rejected: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Uncertain:
            EXPECT_EQ(result.message,
                "The reset could not be verified. Review the branch and the working tree before continuing.");
            state = std::string("needs review: ") + (moved ? "head moved" : "head unchanged")
                + (unchanged ? "" : ", index or working tree partly reset");
            break;
        default: break;
        }
        const bool done = moved && statusAfter == provedStatus && indexAfter == provedIndex;
        return FaultFinding { done    ? WriteEffect::Done
                : !moved && unchanged ? WriteEffect::Unchanged
                                      : WriteEffect::Between,
            state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Modes, ResetFault,
    testing::Values(
        ResetFaultCase { "Hard", ResetMode::Hard, 20261221 }, ResetFaultCase { "Mixed", ResetMode::Mixed, 20261222 }),
    [](const testing::TestParamInfo<ResetFaultCase>& info) { return info.param.name; });

} // namespace
