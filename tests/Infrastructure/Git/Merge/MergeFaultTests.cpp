// Merges whose git is killed with SIGKILL at random moments (the cancellation ends git's whole process group):
// after every kill the repository reads back whole, no ref is half-updated, and the result says what a fresh read
// proves, never what was assumed.

#include "MergeRepositories.h"

#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Support/KillMoments.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>
#include <random>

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
    const unsigned seed = 20240612;
    std::mt19937 random(seed);
    const int runs = 16;
    qint64 mergeTime = 1;
    std::map<std::string, int> found;
    // One repository for every run: each run starts again from the same main.
    const TestRepository repository = wideMergeRepository();
    const QString before = repository.head();
    const QString incoming = featureHead(repository);
    const QString mergedTree = repository.git({ "merge-tree", "--write-tree", before, incoming }).text();

    for (int run = 0; run <= runs; ++run) {
        const bool measuring = run == 0;
        // With and without --no-ff in turn.
        const bool noFastForward = run % 2 == 0;
        repository.tryGit({ "merge", "--quit" });
        repository.git({ "reset", "--quiet", "--hard", before });
        repository.git({ "clean", "-fdxq" });
        const QByteArray index = liveIndex(repository);

        // Spread over the whole merge: the kills land before, inside and after git's run, those of each kind of
        // merge over the whole of it by themselves.
        const auto delay
            = std::chrono::milliseconds(measuring ? 0 : momentInSlice(random, (run - 1) / 2, runs / 2, mergeTime));
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", run " << run << ", killed after " << delay.count()
                                        << " ms of " << mergeTime);
        const MergeRequest request = mergeFeature(repository, noFastForward);
        CancellationSource source;
        if (!measuring)
            source.cancelAfter(delay);
        QElapsedTimer clock;
        clock.start();
        const GitWriteResult result = execute(request, source.token());
        if (measuring) {
            ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
            mergeTime = std::max<qint64>(clock.elapsed(), 1);
            continue;
        }

        const QString head = repository.head();
        // HEAD is the old head or a merge commit of exactly both parents and the merged tree: nothing half-way.
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), "refs/heads/main");
        if (head != before) {
            EXPECT_EQ(repository.git({ "show", "-s", "--format=%P%n%T", "HEAD" }).text(),
                before + u' ' + incoming + u'\n' + mergedTree);
        }
        const QStringList kept = privateIndexes(repository);
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_NE(head, before) << result.toString().toStdString();
            EXPECT_EQ(result.commitId, std::optional<QString>(head));
            EXPECT_EQ(repository.git({ "write-tree" }).text(), mergedTree);
            EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
            EXPECT_TRUE(kept.isEmpty());
            state = "merge commit proved";
            break;
        case GitWriteOutcome::Cancelled:
        case GitWriteOutcome::Rejected:
            // "Unchanged" is said only after a read proved it.
            EXPECT_EQ(head, before) << result.toString().toStdString();
            EXPECT_EQ(liveIndex(repository), index);
            EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
            EXPECT_TRUE(kept.isEmpty());
            state = result.message
                    == QStringLiteral("Merge stopped; verification found the branch and working tree "
                                      "unchanged.")
                ? "git stopped, verified unchanged"
                : "stopped before git ran: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Uncertain: {
            // The live index is as before; what git merged is kept for review.
            EXPECT_EQ(liveIndex(repository), index);
            ASSERT_EQ(kept.size(), 1) << result.toString().toStdString();
            const QString recovery = QDir(repository.gitDir()).filePath(kept.first());
            EXPECT_TRUE(result.details.endsWith("Recovery index: " + recovery)) << result.details.toStdString();
            const QString keptTree = treeOfIndexFile(repository, recovery);
            EXPECT_TRUE(keptTree == mergedTree || keptTree == repository.git({ "rev-parse", "HEAD^{tree}" }).text())
                << keptTree.toStdString();
            state = head == before ? "needs review, head unchanged" : "needs review, head moved";
            break;
        }
        default: ADD_FAILURE() << result.toString().toStdString();
        }
        for (const QString& name : kept)
            QFile::remove(QDir(repository.gitDir()).filePath(name));
        EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
        EXPECT_TRUE(readsBackWhole(repository));
        ++found[state];
    }
    std::string summary;
    for (const auto& [state, count] : found)
        summary += state + ": " + std::to_string(count) + "; ";
    std::cout << "[ states   ] " << summary << std::endl;
}

} // namespace
