/*
 * Builds throwaway git repositories, records a snapshot, changes something on disk and asks
 * ExpectedStateCheck whether the recorded state still holds. The snapshot is read through the
 * check's own reader, so a difference can only come from what happened between the two reads. The
 * order matters: commits first, then the snapshot, then the change, then the question. The table
 * covers single changes, and the tests after it cover an empty fingerprint, a merge in progress
 * and a repository that is gone.
 */
#include "Infrastructure/Git/State/ExpectedStateCheck.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/TestRepository.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::edited;
using Orvo::Tests::processRunner;
using Orvo::Tests::realWriteStateReader;
using Orvo::Tests::TestRepository;

namespace {

ExpectedStateCheck makeCheck()
{
    return ExpectedStateCheck(realWriteStateReader());
}

// The snapshot a write would be planned on: the write state as read now, with the status rows.
RepositorySnapshot expectedOf(const TestRepository& repository, const ExpectedStateCheck& check)
{
    // The git directory and the common directory are the same path here, which holds for a main
    // working tree but not for a linked one.
    const RepositorySnapshot located = RepositorySnapshot {
        .root = repository.root(), .gitDirectory = repository.gitDir(), .commonDirectory = repository.gitDir()
    };
    const PresetGitRunner plain(processRunner(), LocalGitPreset::plain());
    return check.reader().readState(located, WorkingTreeStatus::read(plain, repository.root(), {}).files, {});
}

struct MoveCase {
    const char* name;
    // Runs after the snapshot was taken and before the check is asked.
    std::function<void(const TestRepository&)> move;
    bool stillExpected;
};

// GoogleTest finds this by argument-dependent lookup and then reports a failing case by its name
// instead of dumping the bytes of the struct.
[[maybe_unused]] void PrintTo(const MoveCase& test, std::ostream* out)
{
    *out << test.name;
}

class ExpectedStateMoves : public testing::TestWithParam<MoveCase> { };

TEST_P(ExpectedStateMoves, AreSeenByTheCheck)
{
    const TestRepository repository;
    // Two commits give the branch case a HEAD~1 to go back to. The unstaged edit of a.txt gives
    // the add and commit cases something to record; without it the index would keep its content
    // and the commit would fail.
    repository.commitFile("a.txt", "1\n", "base");
    repository.commitFile("b.txt", "1\n", "second");
    repository.write("a.txt", "changed\n");
    const ExpectedStateCheck check = makeCheck();
    const RepositorySnapshot expected = expectedOf(repository, check);
    // An empty fingerprint never matches, so without this stop the cases expecting false could
    // pass although the index was never read.
    ASSERT_EQ(expected.indexFingerprint.size(), 64);

    GetParam().move(repository);
    EXPECT_EQ(check.stillExpected(expected, {}), GetParam().stillExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpectedStateMoves,
    testing::Values(MoveCase { "NothingMoved", [](const TestRepository&) {}, true },
        MoveCase { "OurOwnStatusRead",
            [](const TestRepository& r) {
                // A status run can refresh the index file as a side effect, so this case pins that
                // the program's own read does not count as a move.
                WorkingTreeStatus::read(PresetGitRunner(processRunner(), LocalGitPreset::plain()), r.root(), {});
            },
            true },
        // Status rows are not compared: a working-tree edit alone leaves the write state as it was.
        MoveCase { "WorkingTreeEditOnly", [](const TestRepository& r) { r.write("b.txt", "edited\n"); }, true },
        MoveCase { "AddedByAnotherProcess",
            [](const TestRepository& r) {
                r.git({ "add", "a.txt" });
            },
            false },
        MoveCase { "CommittedByAnotherProcess",
            [](const TestRepository& r) {
                r.git({ "commit", "-q", "-a", "-m", "x" });
            },
            false },
        MoveCase { "BranchMovedByAnotherProcess",
            [](const TestRepository& r) {
                // Only the ref moves, from "second" back to "base"; index and files stay
                // untouched.
                r.git({ "update-ref", "refs/heads/main", "HEAD~1" });
            },
            false },
        MoveCase { "OtherBranchCheckedOut",
            [](const TestRepository& r) {
                // The new branch points at the same commit with the same staged content, so the
                // branch name alone has to make the difference.
                r.git({ "checkout", "-q", "-b", "other" });
            },
            false },
        MoveCase { "BisectStarted",
            [](const TestRepository& r) {
                // With no good or bad commit given, nothing is checked out; just the operation in
                // progress is new.
                r.git({ "bisect", "start" });
            },
            false },
        MoveCase { "IndexRemoved", [](const TestRepository& r) { r.remove(".git/index"); }, false }),
    Orvo::Tests::CaseName());

TEST(ExpectedStateCheckTest, AnEmptyExpectedIndexFingerprintNeverMatches)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "base");
    const ExpectedStateCheck check = makeCheck();
    const RepositorySnapshot expected = expectedOf(repository, check);
    // The unedited snapshot has to match first, which ties the refusal below to the emptied
    // fingerprint.
    EXPECT_TRUE(check.stillExpected(expected, {}));
    EXPECT_FALSE(check.stillExpected(edited(expected, [&](auto& copy) { copy.indexFingerprint = ""; }), {}));
}

TEST(ExpectedStateCheckTest, AMergeStateThatChangesNoLongerMatches)
{
    const TestRepository repository;
    repository.commitFile("a", "1\n", "base");
    repository.git({ "checkout", "-q", "-b", "side" });
    repository.commitFile("a", "side\n", "side");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a", "main\n", "main");
    // Both branches changed the single line of the file from the same base, so the merge stops on
    // a conflict and stays in progress. tryGit is used because the failure is wanted.
    ASSERT_NE(repository.tryGit({ "merge", "side" }).exitCode, 0);
    const ExpectedStateCheck check = makeCheck();
    const RepositorySnapshot expected = expectedOf(repository, check);
    ASSERT_TRUE(expected.merge.has_value());
    EXPECT_TRUE(check.stillExpected(expected, {}));

    // Neither the index nor a commit changes here, so the message has to be part of the
    // comparison.
    repository.write(".git/MERGE_MSG", "another message\n");
    EXPECT_FALSE(check.stillExpected(expected, {}));
}

TEST(ExpectedStateCheckTest, AVanishedRepositoryEndsInAnError)
{
    // Held by pointer so that the repository can be destroyed in mid-test while the snapshot and
    // the check live on.
    auto repository = std::make_unique<TestRepository>();
    repository->commitFile("a.txt", "1\n", "base");
    const ExpectedStateCheck check = makeCheck();
    const RepositorySnapshot expected = expectedOf(*repository, check);
    repository.reset();
    EXPECT_THROW(check.stillExpected(expected, {}), Orvo::Domain::OrvoException);
}

} // namespace
