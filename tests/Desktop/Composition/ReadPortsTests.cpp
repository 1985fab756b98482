/*
 * Awaits the file diff and branch ports over real repositories and checks both ways a call can
 * settle. Successful reads must carry the reader's answer and resume on the calling thread, while
 * a folder without a repository and a cancelled token must come through as exceptions of the right
 * type. The helper template turns a settled call into a yes or no for one exception type.
 */
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using Orvo::Desktop::BranchReaderPort;
using Orvo::Desktop::FileDiffReaderPort;
using Orvo::Domain::BranchSet;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::FileDiff;
using Orvo::Domain::FileStatus;
using Orvo::Domain::GitPath;
using Orvo::Infrastructure::CliBranchReader;
using Orvo::Infrastructure::CliFileDiffReader;
using Orvo::Infrastructure::GitCommandException;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::processRunner;
using Orvo::Tests::Settled;
using Orvo::Tests::TestRepository;

namespace {

// Rethrows the stored failure and tells by the handler that catches it whether it is of the given
// type. Types derived from it match as well, and a call that ended without a failure counts as
// false.
template <typename Exception, typename T> bool failedWith(const Settled<T>& settled)
{
    if (!settled.failure)
        return false;
    try {
        std::rethrow_exception(settled.failure);
    } catch (const Exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TEST(ReadPortsTest, TheFileDiffAwaiterGoesOnOnItsOwnThreadWithTheDiffOrTheFailure)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.write("a.txt", "2\n");
    FileDiffReaderPort port(std::make_shared<const CliFileDiffReader>(processRunner()));
    // A row as the status would give it for the change just written: the path, with M in the
    // worktree column.
    const FileStatus row { .path = GitPath(QByteArray("a.txt")), .worktree = u'M' };

    const Settled<FileDiff> diff = awaitOnThisThread(port.readAsync(repository.root(), row, false, false, {}));
    ASSERT_TRUE(diff.value.has_value());
    // The file went from "1" to "2", so the diff ends with the added line "+2".
    EXPECT_EQ(diff.value->lines.last().text, "+2");
    EXPECT_EQ(diff.resumedOn, QThread::currentThread());

    // An empty folder outside any repository makes the git command itself fail, hence the
    // GitCommandException.
    QTemporaryDir notARepository;
    EXPECT_TRUE(failedWith<GitCommandException>(
        awaitOnThisThread(port.readAsync(notARepository.path(), row, false, false, {}))));

    // A conflict in a submodule still settles with a value, but one that says it is not readable.
    // A caller has to ask isReadable before it uses the content.
    FileStatus conflict = row;
    conflict.isConflict = true;
    conflict.isSubmodule = true;
    EXPECT_FALSE(awaitOnThisThread(port.readConflictAsync(repository.root(), conflict, {})).value->isReadable());
}

TEST(ReadPortsTest, TheBranchAwaiterGoesOnOnItsOwnThreadWithTheAnswerOrTheFailure)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    BranchReaderPort port(std::make_shared<const CliBranchReader>(processRunner()));

    const Settled<BranchSet> branches = awaitOnThisThread(port.readBranchesAsync(repository.root(), {}));
    ASSERT_TRUE(branches.value.has_value());
    EXPECT_EQ(branches.value->current, "main");
    EXPECT_EQ(branches.resumedOn, QThread::currentThread());
    // The commit asked about is the current head, so the distance is 0 and the branch contains it.
    EXPECT_EQ(awaitOnThisThread(port.distanceAsync(repository.root(), head, {})).value, std::optional<int>(0));
    EXPECT_EQ(awaitOnThisThread(port.containsAsync(repository.root(), head, {})).value, true);
    const Settled<std::optional<QString>> url = awaitOnThisThread(port.remoteUrlAsync(repository.root(), "origin", {}));
    // Two optionals are nested here: the outer one says that the call ended with a value, the
    // inner one is that value, and it is empty because no remote "origin" was set up.
    ASSERT_TRUE(url.value.has_value());
    EXPECT_EQ(*url.value, std::nullopt);

    // Cancelled before the call starts, so the read must end with the cancellation exception and
    // not with a list of tags.
    const CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_TRUE(failedWith<Orvo::Domain::OperationCanceledException>(
        awaitOnThisThread(port.readTagsAsync(repository.root(), cancelled.token()))));
}
