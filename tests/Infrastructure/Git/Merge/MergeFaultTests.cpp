// Merges whose git is killed with SIGKILL at random moments (the cancellation ends git's whole process group):
// after every kill the repository reads back whole, no ref is half-updated, and the result says what a fresh read
// proves, never what was assumed.

#include "MergeRepositories.h"

#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Support/FaultLoop.h"
#include "Support/GitRunners.h"
#include "Support/RecordedGroupKill.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// A repository on main with feature diverged from it over many files, so that git's merge takes long enough for
// kills to land inside it.
TestRepository wideMergeRepository()
{
    TestRepository repository;
    for (int file = 0; file < 150; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    for (int file = 0; file < 150; file += 2)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "feature " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 50; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("feature work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("main.txt"), "main\n", QStringLiteral("main work"));
    return repository;
}

TEST(MergeFaultTest, GitKilledAtRandomMomentsLeavesTheRepositoryWholeAndTheResultProved)
{
    // One repository for every run: each run starts again from the same main.
    const TestRepository repository = wideMergeRepository();
    const QString before = repository.head();
    const QString incoming = featureHead(repository);
    const QString mergedTree = repository.git({ "merge-tree", "--write-tree", before, incoming }).text();
    QByteArray index;
    std::optional<MergeRequest> request;

    FaultLoop loop { .name = "merge", .seed = 20240612, .repository = &repository, .kills = 16 };
    // Spread over the whole merge: the kills land before, inside and after git's run, those of each kind of merge
    // over the whole of it by themselves.
    loop.killsPerSlice = 2;
    loop.prepare = [&](int run) {
        // With and without --no-ff in turn.
        const bool noFastForward = run % 2 == 0;
        repository.tryGit({ "merge", "--quit" });
        repository.git({ "reset", "--quiet", "--hard", before });
        repository.git({ "clean", "-fdxq" });
        index = liveIndex(repository);
        request = mergeFeature(repository, noFastForward);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        // Read before any git command that refreshes the index.
        const bool indexAsFound = liveIndex(repository) == index;
        const QString head = repository.head();
        // HEAD is the old head or a merge commit of exactly both parents and the merged tree: nothing half-way.
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
        if (head != before) {
            EXPECT_EQ(repository.git({ "show", "-s", "--format=%P%n%T", "HEAD" }).text(),
                before + u' ' + incoming + u'\n' + mergedTree);
        }
        const bool clean = repository.git({ "status", "--porcelain" }).text().isEmpty();
        const WriteEffect effect = head != before && repository.git({ "write-tree" }).text() == mergedTree && clean
            ? WriteEffect::Done
            : head == before && indexAsFound && clean ? WriteEffect::Unchanged
                                                      : WriteEffect::Between;
        const QStringList kept = privateIndexes(repository);
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_NE(head, before) << result.toString().toStdString();
            EXPECT_EQ(result.commitId, std::optional<QString>(head));
            EXPECT_EQ(repository.git({ "write-tree" }).text(), mergedTree);
            EXPECT_TRUE(clean);
            EXPECT_TRUE(kept.isEmpty());
            state = "merge commit proved";
            break;
        case GitWriteOutcome::Cancelled:
        case GitWriteOutcome::Rejected:
            // "Unchanged" is said only after a read proved it.
            EXPECT_EQ(head, before) << result.toString().toStdString();
            EXPECT_TRUE(indexAsFound);
            EXPECT_TRUE(clean);
            EXPECT_TRUE(kept.isEmpty());
            state = result.message
                    == QStringLiteral("Merge stopped; verification found the branch and working tree "
                                      "unchanged.")
                ? "git stopped, verified unchanged"
                : "stopped before git ran: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Uncertain: {
            // The live index is as before; what git merged is kept for review.
            EXPECT_TRUE(indexAsFound);
            EXPECT_EQ(kept.size(), 1) << result.toString().toStdString();
            if (kept.size() != 1)
                break;
            const QString recovery = QDir(repository.gitDir()).filePath(kept.first());
            EXPECT_TRUE(result.details.endsWith("Recovery index: " + recovery)) << result.details.toStdString();
            const QString keptTree = treeOfIndexFile(repository, recovery);
            EXPECT_TRUE(keptTree == mergedTree || keptTree == repository.git({ "rev-parse", "HEAD^{tree}" }).text())
                << keptTree.toStdString();
            state = head == before ? "needs review, head unchanged" : "needs review, head moved";
            break;
        }
        default: break;
        }
        // The index kept for review is the user's to take; it is not left over from the write.
        for (const QString& name : kept)
            QFile::remove(QDir(repository.gitDir()).filePath(name));
        return FaultFinding { effect, state };
    };
    loop.run();
}

// main at "base" (src/f0 … f149); feature ahead of it by 30 commits that change every other src file and add
// new/c<commit>/n0 … n19, so that the fast-forward's checkout writes 675 files.
TestRepository fastForwardRepository()
{
    TestRepository repository;
    for (int file = 0; file < 150; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    for (int commit = 0; commit < 30; ++commit) {
        for (int file = commit % 2; file < 150; file += 2)
            repository.write(QStringLiteral("src/f%1.txt").arg(file),
                "commit " + QByteArray::number(commit) + " " + QByteArray::number(file) + "\n");
        for (int file = 0; file < 20; ++file)
            repository.write(QStringLiteral("new/c%1/n%2.txt").arg(commit).arg(file),
                "new " + QByteArray::number(commit) + " " + QByteArray::number(file) + "\n");
        repository.commitAll(QStringLiteral("feature %1").arg(commit));
    }
    repository.git({ "switch", "--quiet", "main" });
    return repository;
}

// A fast-forward whose git another program kills mid-checkout: HEAD stays or moves whole, and when it stays, every
// file git wrote or began, the new ones included, is put back, so that nothing of the merge is left untracked.
TEST(MergeFaultTest, AFastForwardKilledFromOutsideLeavesNoFileOfGitsBehind)
{
    const TestRepository repository = fastForwardRepository();
    const QString before = repository.head();
    const QString incoming = featureHead(repository);
    const StandInPrograms programs;
    // Records the merge's process id, then becomes the real git.
    const auto git = programs.script(QStringLiteral("git"),
        "case \" $* \" in *\" merge \"*\" --commit \"*) echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.pid\";; esac\n"
        "exec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const auto runner = processRunner(git);
    std::optional<MergeRequest> request;

    FaultLoop loop { .name = "fast-forward killed from outside", .seed = 20261229, .repository = &repository };
    killRecordedGroup(loop, programs, QStringLiteral("git.pid"));
    loop.prepare = [&](int) {
        repository.tryGit({ "merge", "--quit" });
        repository.git({ "reset", "--quiet", "--hard", before });
        repository.git({ "clean", "-fdxq" });
        request = mergeFeature(repository);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token, runner); };
    loop.check = [&](const GitWriteResult& result) {
        const QString head = repository.head();
        const QByteArray status = repository.git({ "status", "--porcelain", "--untracked-files=all" }).standardOutput;
        const QStringList kept = privateIndexes(repository);
        for (const QString& name : kept)
            QFile::remove(QDir(repository.gitDir()).filePath(name));
        EXPECT_TRUE(head == before || head == incoming) << head.toStdString();
        if (head == incoming) {
            EXPECT_EQ(status, "") << result.toString().toStdString();
            return FaultFinding { status.isEmpty() ? WriteEffect::Done : WriteEffect::Between, "fast-forwarded" };
        }
        EXPECT_NE(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
        // Nothing of git's stays beside an unmoved HEAD, the new files it wrote or began included, and then no
        // recovery index is left to make the repository read-only.
        EXPECT_EQ(status, "") << result.toString().toStdString();
        EXPECT_EQ(kept, QStringList()) << result.toString().toStdString();
        return FaultFinding { status.isEmpty() ? WriteEffect::Unchanged : WriteEffect::Between,
            "head unchanged: " + result.message.toStdString() };
    };
    loop.run();
}

} // namespace
