// The sentences of the history side's reads, each reached over real repositories through the real workspace and
// the root's real models: a read planned on a snapshot whose history the workspace no longer holds, a history that
// git cannot walk, and a blame a partial clone cannot give.

#include "Application/Live/BlameModel.h"
#include "Application/Live/CommitDetailsModel.h"
#include "Application/Live/HistoryModel.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace HistorySideSentences {
namespace {

using Application::Repository;

void settle(QCoro::Task<> task)
{
    valueOf(ranAsync(std::move(task)));
}

// Restarts the shown history and waits for its read.
QString historyMessage(Repository& root)
{
    Application::HistoryModel& history = root.history();
    history.setIsShown(true);
    history.restart(history.filter(), false, false);
    runEventsUntil([&] { return !history.isReading(); });
    return history.page().message;
}

struct StaleReadCase {
    std::string name;
    // Reads through one model of the root and gives the message it shows.
    std::function<QString(Repository&, const Snapshot& shown)> read;
    QString message;
};

void PrintTo(const StaleReadCase& stale, std::ostream* out)
{
    *out << stale.name;
}

const StaleReadCase staleReads[] = {
    { "History", [](Repository& root, const Snapshot&) { return historyMessage(root); },
        "Repository changed. Refresh to load current history." },
    { "CommitDetails",
        [](Repository& root, const Snapshot& shown) {
            Application::CommitDetailsModel& details = root.history().details();
            settle(details.showAsync(Domain::HistoryCommit { .id = *shown->head }));
            return details.shown().message();
        },
        "Repository changed. Select a commit from current history." },
    { "Blame",
        [](Repository& root, const Snapshot&) {
            settle(root.blame().openAsync(QStringLiteral("a.txt"), std::nullopt));
            return root.blame().rows().message();
        },
        "The repository changed while the file was read. Blame it again." },
    { "RepositoryDetails",
        [](Repository& root, const Snapshot&) {
            settle(root.details().details().reloadAsync());
            return root.details().details().message();
        },
        "Repository changed. Open the details again." },
};

class StaleReadSentenceTest : public testing::TestWithParam<StaleReadCase> { };

// A commit made outside and read by a refresh that the root has not shown yet: the root still shows the snapshot
// before it, and a read planned on that snapshot is refused by the workspace.
TEST_P(StaleReadSentenceTest, AReadOfAHistoryTheWorkspaceNoLongerHoldsSaysTheRepositoryChanged)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "First");
    LiveRig rig;
    const Snapshot shown = rig.open(repository);
    repository.commitFile("a.txt", "two\n", "Second");
    const Snapshot stored = valueOf(rig.workspace->refreshAsync({}));
    ASSERT_TRUE(stored);
    ASSERT_NE(stored->head, shown->head);

    EXPECT_EQ(GetParam().read(*rig.repository, shown), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Models, StaleReadSentenceTest, testing::ValuesIn(staleReads), CaseName());

// The loose object of the first commit is gone: the status reads, the history walk fails.
TEST(HistorySentenceTest, AHistoryGitCannotWalkSaysItCouldNotBeRead)
{
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "one\n", "First");
    repository.commitFile("a.txt", "two\n", "Second");
    ASSERT_TRUE(QFile::remove(repository.gitDir() + "/objects/" + first.left(2) + "/" + first.mid(2)));
    LiveRig rig;
    rig.open(repository);

    EXPECT_EQ(historyMessage(*rig.repository),
        "History could not be read or HEAD changed. Refresh and retry; unusually large commit messages may exceed the "
        "display limit.");
}

// A clone without the blobs of earlier commits, whose source is gone, so nothing can bring them in.
TEST(BlameSentenceTest, APartialCloneMissingEarlierVersionsSaysWhy)
{
    TestRepository source;
    source.commitFile("a.txt", "one\n", "First");
    source.commitFile("a.txt", "one\ntwo\n", "Second");
    source.git({ "config", "uploadpack.allowFilter", "true" });
    const QTemporaryDir folder;
    const QString clone = folder.filePath("clone");
    const GitOutput cloned = TestRepository::runGit(
        folder.path(), { "clone", "-q", "--filter=blob:none", "file://" + source.root(), clone });
    ASSERT_EQ(cloned.exitCode, 0) << cloned.standardError.toStdString();
    ASSERT_TRUE(QDir(source.root()).rename(".git", "gone"));

    LiveRig rig;
    const Snapshot snapshot = valueOf(rig.workspace->openAsync(clone, {}));
    ASSERT_TRUE(snapshot);
    rig.repository->apply(snapshot);
    settle(rig.repository->blame().openAsync(QStringLiteral("a.txt"), std::nullopt));

    EXPECT_EQ(rig.repository->blame().rows().message(),
        "This file could not be blamed. This is a partial clone, and earlier versions of the file may not be "
        "downloaded; Orvo does not fetch them.");
}

} // namespace
} // namespace HistorySideSentences
} // namespace Orvo::Tests
