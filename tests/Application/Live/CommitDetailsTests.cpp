/*
 * Drives the model behind the commit details pane against real git repositories and checks what it
 * shows from the moment a commit is chosen until its read ends. The tests open a TestRepository
 * through a LiveRig, build a CommitDetailsModel over a repository root and its workspace, and call
 * showAsync. Checks placed between that call and drain see the loading state, and those after
 * drain see the settled one. A read is cancelled either through the repository's cancel registry
 * or through the model's own cancel, and the two differ in whether interrupted is raised.
 */
#include "Application/Live/BlameModel.h"
#include "Application/Live/CommitDetailsModel.h"
#include "Application/Live/FileVersionsModel.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace HistorySideSuite {
namespace {

using Application::BlameModel;
using Application::CommitDetailsModel;
using Domain::GitPath;
using Domain::HistoryCommit;

// Takes the task by value, so a test can start it first, look at the model, and then move it in
// here to be finished.
void drain(QCoro::Task<> task)
{
    valueOf(ranAsync(std::move(task)));
}

// With just the id set, the message and files that the tests check cannot come from the argument;
// they must have been read.
Domain::HistoryCommit commitOf(const QString& id)
{
    return HistoryCommit { .id = id };
}

TEST(CommitDetailsModelTest, ShowsTheSelectedCommitAndClearsOnNone)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "First");
    const QString second = repository.commitFile("docs/b.txt", "two\n", "Second");
    LiveRig rig;
    rig.open(repository);
    CommitDetailsModel model(*rig.repository, rig.workspace);
    int subjectChanges = 0;
    QObject::connect(&model, &CommitDetailsModel::subjectChanged, [&subjectChanges] { ++subjectChanges; });

    EXPECT_EQ(model.shown().value().heading, "Select a commit to see its details.");
    // The task is held rather than drained: heading, busy state and cancel registration must be in
    // place when the call returns, before the test runs any events.
    QCoro::Task<> showing = model.showAsync(commitOf(second));
    EXPECT_EQ(model.shown().value().heading, "Loading commit…");
    EXPECT_TRUE(model.shown().isBusy());
    EXPECT_TRUE(rig.repository->cancelRegistry().canCancel());
    drain(std::move(showing));

    ASSERT_TRUE(model.shown().value().details.has_value());
    EXPECT_EQ(model.shown().value().details->commit.id, second);
    EXPECT_EQ(model.shown().value().details->message.trimmed(), "Second");
    EXPECT_TRUE(model.shows(commitOf(second)));
    // HEAD~1 is the first commit: it exists in the repository, but it is not the subject.
    EXPECT_FALSE(model.shows(commitOf(repository.git({ "rev-parse", "HEAD~1" }).text())));
    EXPECT_EQ(model.shown().message(), "");
    // One change for the whole show, although the heading went through the loading text: the
    // signal follows the chosen commit, not the state of its read.
    EXPECT_EQ(subjectChanges, 1);

    // The diff of a file of the shown commit reads through the function it hands out.
    const Domain::CommitDetails details = *model.shown().value().details;
    // The second commit added docs/b.txt alone, so a.txt from the first one must not be listed.
    ASSERT_EQ(details.files.size(), 1);
    const std::optional<CommitDetailsModel::DiffRead> read = model.diffOf(details, details.files.first());
    ASSERT_TRUE(read.has_value());
    // Two optionals are unwrapped in turn: the one from diffOf says whether the file has a read,
    // the one from the read whether there was a diff.
    const std::optional<Domain::FileDiff> diff = valueOf((*read)(false, {}));
    ASSERT_TRUE(diff.has_value());
    EXPECT_TRUE(std::any_of(
        diff->lines.cbegin(), diff->lines.cend(), [](const Domain::PatchLine& line) { return line.text == "+two"; }));

    drain(model.showAsync(std::nullopt));
    EXPECT_EQ(subjectChanges, 2);
    EXPECT_FALSE(model.subject().has_value());
    EXPECT_EQ(model.shown().value().heading, "Select a commit to see its details.");
    EXPECT_FALSE(model.shown().isBusy());
}

struct DetailsOutcomeCase {
    const char* name;
    // Cancel right after the read started.
    bool cancel;
    // A commit id the repository does not have.
    bool unknown;
    const char* message;
    // False in both cases below, since neither goes through the model's own cancel.
    bool interrupted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the raw bytes.
void PrintTo(const DetailsOutcomeCase& value, std::ostream* out)
{
    *out << value.name;
}

class CommitDetailsOutcomeTest : public ::testing::TestWithParam<DetailsOutcomeCase> { };

TEST_P(CommitDetailsOutcomeTest, WordsWhyNoDetailsAreShown)
{
    const DetailsOutcomeCase& the = GetParam();
    TestRepository repository;
    const QString head = repository.commitFile("a.txt", "one\n", "First");
    LiveRig rig;
    rig.open(repository);
    CommitDetailsModel model(*rig.repository, rig.workspace);
    bool interrupted = false;
    QObject::connect(&model, &CommitDetailsModel::interrupted, [&interrupted] { interrupted = true; });

    // Forty hex digits have the shape of a full SHA-1 id, so the read fails because the object is
    // absent, not because the id is malformed.
    QCoro::Task<> showing
        = model.showAsync(commitOf(the.unknown ? QStringLiteral("1234567890123456789012345678901234567890") : head));
    // This has to follow showAsync, which registers the read; cancelled earlier, the registry
    // would have nothing of this read to stop.
    if (the.cancel)
        rig.repository->cancelRegistry().cancelAll();
    drain(std::move(showing));

    EXPECT_EQ(model.shown().message(), the.message);
    EXPECT_FALSE(model.shown().value().details.has_value());
    EXPECT_FALSE(model.shown().isBusy());
    EXPECT_EQ(interrupted, the.interrupted);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CommitDetailsOutcomeTest,
    ::testing::Values(DetailsOutcomeCase { "Canceled", true, false, "Commit loading canceled.", false },
        DetailsOutcomeCase {
            "Unreadable", false, true, "This commit could not be read. Refresh and select it again.", false }),
    CaseName());

TEST(CommitDetailsModelTest, CancelInterruptsTheRead)
{
    TestRepository repository;
    const QString head = repository.commitFile("a.txt", "one\n", "First");
    LiveRig rig;
    rig.open(repository);
    CommitDetailsModel model(*rig.repository, rig.workspace);
    bool interrupted = false;
    QObject::connect(&model, &CommitDetailsModel::interrupted, [&interrupted] { interrupted = true; });

    QCoro::Task<> showing = model.showAsync(commitOf(head));
    // The model's own cancel works at once: busy ends and interrupted is raised before the task is
    // drained. The task is still finished afterwards, while the model and rig are alive.
    model.cancel();
    EXPECT_FALSE(model.shown().isBusy());
    EXPECT_TRUE(interrupted);
    drain(std::move(showing));
    EXPECT_EQ(model.shown().message(), "Commit loading canceled.");
}

TEST(CommitDetailsModelTest, ReadsNothingWithoutASnapshotOrWorkspace)
{
    TestRepository repository;
    const QString head = repository.commitFile("a.txt", "one\n", "First");
    LiveRig rig;
    const Snapshot snapshot = rig.open(repository);
    // One root with a workspace but no snapshot yet, one with a snapshot but no workspace.
    const std::unique_ptr<Application::Repository> unread = rig.makeRepository(rig.workspace);
    // Without a workspace this root has nothing to read from, so the snapshot taken by the rig is
    // applied by hand.
    const std::unique_ptr<Application::Repository> bare = rig.makeRepository(nullptr);
    bare->apply(snapshot);
    for (Application::Repository* root : { unread.get(), bare.get() }) {
        CommitDetailsModel model(*root, root == bare.get() ? nullptr : rig.workspace);
        drain(model.showAsync(commitOf(head)));
        // The subject is taken even though no read starts, which is why the heading stays at the
        // selection text instead of the loading one.
        EXPECT_TRUE(model.subject().has_value());
        EXPECT_EQ(model.shown().value().heading, "Select a commit to see its details.");
        EXPECT_FALSE(model.shown().isBusy());
        // Neither root can offer a read, so callers have to check the optional before calling what
        // is in it.
        EXPECT_FALSE(model.diffOf(Domain::CommitDetails {}, Domain::FileDiffMetadata {}).has_value());
    }
}

} // namespace
} // namespace HistorySideSuite
} // namespace Orvo::Tests
