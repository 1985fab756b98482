/*
 * Checks which operation is recognised in a git directory, from two sides. One table of cases
 * fabricates marker folders, files and root refs in an empty temporary directory, so that
 * combinations can be set up freely and their precedence pinned. The other runs real git commands
 * in a repository with two conflicting branches, reads its root refs and hands them to the
 * detector together with the git directory. A separate test covers a directory that has vanished.
 */
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"

#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositoryOperation;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// One made-up git directory and the operation it must yield. Folders and files are created on
// disk, whereas root refs are handed over in memory, so a case with CHERRY_PICK_HEAD has no file
// of that name.
struct MarkerCase {
    const char* name;
    QStringList folders;
    QStringList files;
    QStringList rootRefs;
    RepositoryOperation operation;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MarkerCase. Without it a failing case would be printed as raw bytes.
[[maybe_unused]] void PrintTo(const MarkerCase& test, std::ostream* out)
{
    *out << test.name << ": folders " << testing::PrintToString(test.folders) << ", files "
         << testing::PrintToString(test.files) << ", root refs " << testing::PrintToString(test.rootRefs);
}

class RepositoryOperationMarkers : public testing::TestWithParam<MarkerCase> { };

TEST_P(RepositoryOperationMarkers, AreCheckedInOrder)
{
    const MarkerCase& test = GetParam();
    QTemporaryDir gitDirectory;
    // Folders come before files, because opening rebase-apply/applying for writing does not create
    // the missing rebase-apply.
    for (const QString& folder : test.folders)
        ASSERT_TRUE(QDir(gitDirectory.path()).mkpath(folder));
    for (const QString& name : test.files) {
        QFile file(gitDirectory.filePath(name));
        // Opening for writing is enough to create the file. It stays empty, so these cases rest on
        // presence and not on content.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Each ref gets an empty value, so the key alone has to count as the marker.
    QMap<QString, QString> values;
    for (const QString& name : test.rootRefs)
        values.insert(name, QString());
    EXPECT_EQ(RepositoryOperationDetector::detect(gitDirectory.path(), RootRefs { .values = values }), test.operation);
}

// Cases with "Before" in their name set competing markers, and together they fix the order
// rebase-merge, rebase-apply, sequencer, CHERRY_PICK_HEAD, REVERT_HEAD, MERGE_HEAD, BISECT_START.
// The applying file matters only once rebase-apply is reached: beside rebase-merge it still gives
// Rebase, beside sequencer it gives ApplyMailbox.
INSTANTIATE_TEST_SUITE_P(Cases, RepositoryOperationMarkers,
    testing::Values(MarkerCase { "Nothing", {}, {}, {}, RepositoryOperation::None },
        MarkerCase {
            "OtherRootRefs", {}, {}, { "ORIG_HEAD", "REBASE_HEAD", "MERGE_AUTOSTASH" }, RepositoryOperation::None },
        MarkerCase { "RebaseMerge", { "rebase-merge" }, {}, {}, RepositoryOperation::Rebase },
        MarkerCase { "RebaseApply", { "rebase-apply" }, {}, {}, RepositoryOperation::Rebase },
        MarkerCase {
            "Mailbox", { "rebase-apply" }, { "rebase-apply/applying" }, {}, RepositoryOperation::ApplyMailbox },
        MarkerCase { "Sequencer", { "sequencer" }, {}, {}, RepositoryOperation::Sequencer },
        MarkerCase { "CherryPick", {}, {}, { "CHERRY_PICK_HEAD" }, RepositoryOperation::CherryPick },
        MarkerCase { "Revert", {}, {}, { "REVERT_HEAD" }, RepositoryOperation::Revert },
        MarkerCase { "Merge", {}, { "MERGE_HEAD" }, {}, RepositoryOperation::Merge },
        MarkerCase { "Bisect", {}, { "BISECT_START" }, {}, RepositoryOperation::Bisect },
        MarkerCase { "RebaseBeforeApply", { "rebase-merge", "rebase-apply" }, { "rebase-apply/applying" }, {},
            RepositoryOperation::Rebase },
        MarkerCase { "ApplyBeforeSequencer", { "rebase-apply", "sequencer" }, {}, {}, RepositoryOperation::Rebase },
        MarkerCase { "MailboxBeforeSequencer", { "rebase-apply", "sequencer" }, { "rebase-apply/applying" }, {},
            RepositoryOperation::ApplyMailbox },
        MarkerCase {
            "SequencerBeforeCherryPick", { "sequencer" }, {}, { "CHERRY_PICK_HEAD" }, RepositoryOperation::Sequencer },
        MarkerCase {
            "CherryPickBeforeRevert", {}, {}, { "CHERRY_PICK_HEAD", "REVERT_HEAD" }, RepositoryOperation::CherryPick },
        MarkerCase { "RevertBeforeMerge", {}, { "MERGE_HEAD" }, { "REVERT_HEAD" }, RepositoryOperation::Revert },
        MarkerCase { "MergeBeforeBisect", {}, { "MERGE_HEAD", "BISECT_START" }, {}, RepositoryOperation::Merge },
        // Only folders mark a rebase or sequencer, only files a merge or bisect.
        MarkerCase { "MarkerFilesInPlaceOfFolders", {}, { "rebase-merge", "rebase-apply", "sequencer" }, {},
            RepositoryOperation::None },
        MarkerCase {
            "MarkerFoldersInPlaceOfFiles", { "MERGE_HEAD", "BISECT_START" }, {}, {}, RepositoryOperation::None }),
    Orvo::Tests::CaseName());

TEST(RepositoryOperationDetectorTest, AVanishedGitDirectoryHasNoOperation)
{
    QString path;
    {
        // QTemporaryDir deletes its folder at the end of this block, which leaves a well-formed
        // path that names nothing.
        QTemporaryDir folder;
        path = folder.path();
    }
    EXPECT_EQ(RepositoryOperationDetector::detect(path, RootRefs {}), RepositoryOperation::None);
}

// base: a = 1; side: a = side, then b; main: a = main. HEAD on main.
void diverge(const TestRepository& repository)
{
    repository.commitFile("a", "1\n", "base");
    // Branching off before main gets its second commit makes both sides change the same line of a.
    // That conflict is what stops the merge, rebase, am and cherry-pick cases.
    repository.git({ "checkout", "-q", "-b", "side" });
    repository.commitFile("a", "side\n", "side a");
    // This commit touches only b, so side~1 is the commit that conflicts with main, not the tip of
    // side.
    repository.commitFile("b", "b\n", "side b");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("a", "main\n", "main a");
}

// The repository is created with initArguments and diverged before start runs, so start only has
// to bring about the operation.
struct OperationCase {
    const char* name;
    QStringList initArguments;
    std::function<void(const TestRepository&)> start;
    RepositoryOperation operation;
};

[[maybe_unused]] void PrintTo(const OperationCase& test, std::ostream* out)
{
    *out << test.name;
}

class RepositoryOperationsOfGit : public testing::TestWithParam<OperationCase> { };

// Root refs are read from the repository instead of being made up, so the test covers the reading
// and the detection together.
TEST_P(RepositoryOperationsOfGit, AreDetected)
{
    const OperationCase& test = GetParam();
    const TestRepository repository(test.initArguments);
    diverge(repository);
    test.start(repository);
    const PresetGitRunner runner(processRunner(), LocalGitPreset::fsmonitorOff());
    const RootRefs rootRefs = RootRefs::read(runner, repository.root(), repository.gitDir(), repository.gitDir(), {});
    EXPECT_EQ(RepositoryOperationDetector::detect(repository.gitDir(), rootRefs), test.operation);
}

// Runs a command that has to stop: git reports a conflict through a nonzero exit code. The fatal
// assertion needs a void function and leaves only this helper, so after a failure the calling test
// still goes on to its detection check.
void stoppedGit(const TestRepository& repository, const QStringList& arguments, const QByteArray& input = {})
{
    ASSERT_NE(repository.tryGit(arguments, input).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepositoryOperationsOfGit,
    testing::Values(OperationCase { "Clean", {}, [](const TestRepository&) {}, RepositoryOperation::None },
        OperationCase { "Merge", {},
            [](const TestRepository& r) {
                stoppedGit(r, { "merge", "side" });
            },
            RepositoryOperation::Merge },
        OperationCase { "RebaseMerge", {},
            [](const TestRepository& r) {
                r.git({ "checkout", "-q", "side" });
                // Replaying "side a" onto main conflicts in a, so the rebase stops at its first
                // commit.
                stoppedGit(r, { "rebase", "main" });
            },
            RepositoryOperation::Rebase },
        OperationCase { "RebaseApply", {},
            [](const TestRepository& r) {
                r.git({ "checkout", "-q", "side" });
                // The apply backend keeps its state in rebase-apply, the folder that git am uses
                // too. Without an applying file in it, the result has to be Rebase.
                stoppedGit(r, { "rebase", "--apply", "main" });
            },
            RepositoryOperation::Rebase },
        OperationCase { "Mailbox", {},
            [](const TestRepository& r) {
                const QByteArray patch = r.git({ "format-patch", "-1", "side~1", "--stdout" }).standardOutput;
                stoppedGit(r, { "am" }, patch);
            },
            RepositoryOperation::ApplyMailbox },
        OperationCase { "CherryPick", {},
            [](const TestRepository& r) {
                // Picking a single commit leaves no sequencer folder, so CHERRY_PICK_HEAD decides.
                stoppedGit(r, { "cherry-pick", "side~1" });
            },
            RepositoryOperation::CherryPick },
        OperationCase { "CherryPickInReftable", { "--ref-format=reftable" },
            [](const TestRepository& r) {
                // Here CHERRY_PICK_HEAD is no file in the git directory, so the case passes only
                // if the root refs are read through git.
                stoppedGit(r, { "cherry-pick", "side~1" });
            },
            RepositoryOperation::CherryPick },
        OperationCase { "Sequencer", {},
            [](const TestRepository& r) {
                // With a second commit still to pick, git keeps a sequencer folder, and that
                // folder outranks the stopped pick.
                stoppedGit(r, { "cherry-pick", "side~1", "side" });
            },
            RepositoryOperation::Sequencer },
        OperationCase { "Revert", {},
            [](const TestRepository& r) {
                // HEAD~1 is "base", which added a. Undoing it would delete a file that "main a"
                // has changed since, so git stops.
                stoppedGit(r, { "revert", "--no-edit", "HEAD~1" });
            },
            RepositoryOperation::Revert },
        OperationCase { "Bisect", {},
            [](const TestRepository& r) {
                // Starting a bisect ends normally, so this case does not go through stoppedGit.
                r.git({ "bisect", "start" });
            },
            RepositoryOperation::Bisect }),
    Orvo::Tests::CaseName());

} // namespace
