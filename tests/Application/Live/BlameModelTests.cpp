/*
 * Drives the blame, file versions and repository details models through a LiveRig opened on a
 * TestRepository that the test fills with commits. The blame tests compare rows, messages and the
 * counters of started and completed reads, since a counter tells a new read from a result that was
 * kept. The file version tests check the working file along with the notice or result given to the
 * user. Where a model should hear of a later change, the test itself calls refresh() or emits the
 * status's settled signal, which fixes the moment.
 */
#include "Application/Live/BlameModel.h"
#include "Application/Live/FileVersionsModel.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "LiveRig.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Tests {
namespace BlameSuite {
namespace {

using Application::BlameModel;
using Domain::GitPath;
using Domain::SnapshotChange;

// Waits for a task that gives no value, so the lines after it see its effects in place.
void settle(QCoro::Task<> task)
{
    valueOf(ranAsync(std::move(task)));
}

// Leaves out the commit data, so that a test can compare a blame with a plain list of lines.
QStringList textsOf(const BlameModel::Rows& rows)
{
    QStringList texts;
    for (const Domain::BlameRow& row : rows)
        texts.append(row.line.text);
    return texts;
}

struct BlameReadCase {
    const char* name;
    // Committed as docs/a.txt in every case, even where another path is blamed, so a missing file
    // fails for its path and not for want of a commit.
    QByteArray content;
    // Blame a path that has no file.
    bool missing;
    QStringList texts;
    // Expected message beside the rows; empty when the lines could be shown.
    const char* message;
};

void PrintTo(const BlameReadCase& value, std::ostream* out)
{
    *out << value.name;
}

class BlameReadTest : public ::testing::TestWithParam<BlameReadCase> { };

TEST_P(BlameReadTest, ShowsTheLinesOrSaysWhyNot)
{
    const BlameReadCase& the = GetParam();
    TestRepository repository;
    repository.commitFile("docs/a.txt", the.content, "Add");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();

    settle(model.openAsync(the.missing ? QStringLiteral("docs/none.txt") : QStringLiteral("docs/a.txt"), std::nullopt));

    EXPECT_EQ(textsOf(model.rows().value()), the.texts);
    EXPECT_EQ(model.rows().message(), the.message);
    EXPECT_FALSE(model.rows().isBusy());
    // A binary or missing file is a finished read like any other: it counts as completed, and the
    // model goes on following changes, so the blame can recover once the file does.
    EXPECT_TRUE(model.followsChanges());
    EXPECT_EQ(model.startedReads(), 1);
    EXPECT_EQ(model.completedReads(), 1);
}

// The binary content is given with its length of 4, because QByteArray would otherwise take the
// literal as ending at the NUL and hold just "a".
INSTANTIATE_TEST_SUITE_P(Files, BlameReadTest,
    ::testing::Values(BlameReadCase { "Text", "one\ntwo\n", false, { "one", "two" }, "" },
        BlameReadCase {
            "Binary", QByteArray("a\0b\n", 4), false, {}, "This file is binary; it has no lines to blame." },
        BlameReadCase { "Missing", "one\n", true, {}, "This file could not be blamed." }),
    CaseName());

// The text of a file of `count` lines "line 1" ... with a NUL in line `nulAt` (from 1; none at 0).
QByteArray numberedLines(int count, int nulAt = 0)
{
    QByteArray text;
    for (int line = 1; line <= count; ++line) {
        text += "line " + QByteArray::number(line);
        // The NUL goes between the text and the newline, so it makes the file binary without
        // changing its number of lines.
        if (line == nulAt)
            text += '\0';
        text += '\n';
    }
    return text;
}

QStringList numberedTexts(int from, int count)
{
    QStringList texts;
    for (int line = from; line < from + count; ++line)
        texts.append(QStringLiteral("line ") + QString::number(line));
    return texts;
}

struct FirstRowsCase {
    const char* name;
    // Length of the committed file, which decides whether a first part is shown apart from the
    // whole.
    int lines;
    // The line holding a NUL (from 1), none at 0.
    int nulAt;
    // The blame is read again with new options after it was opened, keeping its rows meanwhile.
    bool readsAgain;
    // How many rows each value shown by the read had, in order.
    std::vector<qsizetype> shown;
    const char* message;
};

void PrintTo(const FirstRowsCase& value, std::ostream* out)
{
    *out << value.name;
}

class BlameFirstRowsTest : public ::testing::TestWithParam<FirstRowsCase> { };

// Opening a long file shows its first lines while the rest is read; the whole file's rows then follow, or the empty
// list comes back when the read ends without them. A short file and a read that keeps its rows show no part.
TEST_P(BlameFirstRowsTest, ALongFileShowsItsFirstRowsBeforeTheWholeRead)
{
    const FirstRowsCase& the = GetParam();
    TestRepository repository;
    repository.commitFile("a.txt", numberedLines(the.lines, the.nulAt), "Add");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();
    // This read ends before the handler below is connected, so its values are not among those
    // collected.
    if (the.readsAgain)
        settle(model.openAsync("a.txt", std::nullopt));
    std::vector<BlameModel::Rows> values;
    // Copies the rows at each change, because the next value replaces them in the model.
    QObject::connect(&model.rows(), &Application::LoaderBase::valueChanged,
        [&values, &model] { values.push_back(model.rows().value()); });

    if (the.readsAgain) {
        // The file has a single commit, so the new option makes no difference to its rows. The
        // case expects no change of value at all: neither a first part nor an emptied list may
        // replace what is shown.
        model.setOptions({ .ignoreWhitespace = true, .detectMoves = false });
        settle(model.readAsync(std::nullopt));
    } else {
        settle(model.openAsync("a.txt", std::nullopt));
    }

    std::vector<qsizetype> sizes;
    for (const BlameModel::Rows& value : values)
        sizes.push_back(value.size());
    EXPECT_EQ(sizes, the.shown);
    EXPECT_EQ(model.rows().message(), the.message);
    EXPECT_FALSE(model.rows().isBusy());
    // Two values with a filled last one mean a part followed by the whole. The binary case of 200
    // rows and then 0 is left out, as its empty end has nothing to compare the part with.
    if (values.size() == 2 && !values.back().isEmpty()) {
        // The part is the file's first lines, each row as the whole read gives it.
        EXPECT_EQ(textsOf(values.front()), numberedTexts(1, static_cast<int>(values.front().size())));
        EXPECT_EQ(values.front(), values.back().first(values.front().size()));
    }
    if (!values.empty() && !values.back().isEmpty()) {
        EXPECT_EQ(textsOf(values.back()), numberedTexts(1, the.lines));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BlameFirstRowsTest,
    ::testing::Values(FirstRowsCase { "Long", 450, 0, false, { 200, 450 }, "" },
        FirstRowsCase { "OneLineMoreThanThePart", 201, 0, false, { 200, 201 }, "" },
        FirstRowsCase { "AsLongAsThePart", 200, 0, false, { 200 }, "" },
        FirstRowsCase { "Short", 3, 0, false, { 3 }, "" },
        FirstRowsCase {
            "BinaryAfterThePart", 450, 300, false, { 200, 0 }, "This file is binary; it has no lines to blame." },
        FirstRowsCase { "BinaryInThePart", 450, 100, false, {}, "This file is binary; it has no lines to blame." },
        FirstRowsCase { "ReadAgain", 450, 0, true, {}, "" }),
    CaseName());

TEST(BlameModelTest, NewOptionsReadAgainKeepingTheRowsMeanwhile)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\ntwo\n", "Add");
    // Only spaces at the end of the first line change, so that line belongs to this commit until
    // white space is ignored.
    repository.commitFile("a.txt", "one  \ntwo\n", "Spaces");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();
    settle(model.openAsync("a.txt", std::nullopt));
    const BlameModel::Rows before = model.rows().value();
    ASSERT_EQ(before.size(), 2);
    // The commit blamed for the first line under the default options, kept to show that the new
    // options move it.
    const QString spaced = before.first().line.commit.id;

    model.setOptions({ .ignoreWhitespace = true, .detectMoves = false });
    // Not awaited yet, so the test can look at the model in the middle of the read: busy, with the
    // old rows still in place.
    QCoro::Task<> reading = model.readAsync(std::nullopt);
    EXPECT_TRUE(model.rows().isBusy());
    EXPECT_EQ(model.rows().value(), before);
    settle(std::move(reading));

    // Ignoring white space gives the first line back to the commit that added it.
    EXPECT_NE(model.rows().value().first().line.commit.id, spaced);
    // The second line has not changed since the first commit, so equal ids show that the first
    // line went back to that same commit.
    EXPECT_EQ(model.rows().value().first().line.commit.id, model.rows().value().last().line.commit.id);
    EXPECT_EQ(model.startedReads(), 2);
}

struct FollowCase {
    const char* name;
    // Blame the file at HEAD instead of in the working tree.
    bool atRevision;
    // The paths live refresh reported; none for a change of unknown extent.
    std::optional<QStringList> paths;
    // Whether the reported change should lead to a second read.
    bool reads;
};

void PrintTo(const FollowCase& value, std::ostream* out)
{
    *out << value.name;
}

class BlameFollowTest : public ::testing::TestWithParam<FollowCase> { };

TEST_P(BlameFollowTest, ReadsAgainOnlyForAChangeOfTheWorkingFile)
{
    const FollowCase& the = GetParam();
    TestRepository repository;
    const QString head = repository.commitFile("docs/a.txt", "one\n", "Add");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();
    settle(model.openAsync("docs/a.txt", the.atRevision ? std::optional<QString>(head) : std::nullopt));
    // Written in every case, even where the reported path lies elsewhere, so that the report and
    // not the disk decides whether the model reads.
    repository.write("docs/a.txt", "one\ntwo\n");
    rig.refresh();

    const SnapshotChange change = the.paths ? SnapshotChange::of(*the.paths) : SnapshotChange::everything();
    // The refresh alone does not make the blame read, as the count of 1 in the "Elsewhere" case
    // shows; this signal is what tells the model of the change.
    emit rig.repository->status().settled(change);
    // Waits for the read the signal may have started; in the cases without one it must simply
    // return.
    settle(model.rows().currentLoadAsync());

    // The counter is needed besides the rows: at a commit, a second read would give the same
    // single line and could not be told from none.
    EXPECT_EQ(model.startedReads(), the.reads ? 2 : 1);
    EXPECT_EQ(textsOf(model.rows().value()), the.reads ? QStringList({ "one", "two" }) : QStringList({ "one" }));
}

// A reported folder stands for the files below it, so "docs" covers docs/a.txt. A commit's version
// cannot change, so a blame at a commit that has finished reading ignores even a change of unknown
// extent.
INSTANTIATE_TEST_SUITE_P(Changes, BlameFollowTest,
    ::testing::Values(FollowCase { "TheFile", false, QStringList { "docs/a.txt" }, true },
        FollowCase { "ItsFolder", false, QStringList { "docs" }, true },
        FollowCase { "Elsewhere", false, QStringList { "b.txt" }, false },
        FollowCase { "Everything", false, std::nullopt, true },
        FollowCase { "TheFileAtACommit", true, QStringList { "docs/a.txt" }, false },
        FollowCase { "EverythingAtACommit", true, std::nullopt, false }),
    CaseName());

TEST(BlameModelTest, CancelDuringAReadStopsFollowingUntilOpenedAgain)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "Add");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();
    Application::CancelRegistry& cancel = rig.repository->cancelRegistry();

    QCoro::Task<> opening = model.openAsync("a.txt", std::nullopt);
    // The model can be cancelled through the repository's shared registry while its read is under
    // way, without the test knowing of the read itself.
    EXPECT_TRUE(cancel.canCancel());
    cancel.cancelAll();
    settle(std::move(opening));
    EXPECT_FALSE(model.followsChanges());
    // A cancelled read counts as started but not as completed, so the two counters stay apart.
    EXPECT_NE(model.startedReads(), model.completedReads());

    // An idle blame is not stopped by Cancel, and the stopped one ignores live refresh.
    emit rig.repository->status().settled(SnapshotChange::of({ "a.txt" }));
    // Still the cancelled read alone: the signal started nothing.
    EXPECT_EQ(model.startedReads(), 1);
    settle(model.openAsync("a.txt", std::nullopt));
    // With no read under way this must not switch off following, or the next signal would be
    // ignored.
    cancel.cancelAll();
    EXPECT_TRUE(model.followsChanges());
    emit rig.repository->status().settled(SnapshotChange::everything());
    settle(model.rows().currentLoadAsync());
    // The cancelled read, the second opening and the read after the last signal make three.
    EXPECT_EQ(model.startedReads(), 3);
}

TEST(BlameModelTest, AFullReReadDuringAReadOfACommitReadsAgain)
{
    TestRepository repository;
    const QString head = repository.commitFile("a.txt", "one\n", "Add");
    LiveRig rig;
    rig.open(repository);
    BlameModel& model = rig.repository->blame();

    QCoro::Task<> opening = model.openAsync("a.txt", head);
    // Emitted while the first read is still open. A finished blame of a commit ignores this
    // signal, as the "EverythingAtACommit" case shows, but one still under way is read once more.
    emit rig.repository->status().settled(SnapshotChange::everything());
    settle(std::move(opening));
    // The opening task is awaited above; the further read that the signal asked for is awaited
    // through the loader.
    settle(model.rows().currentLoadAsync());

    EXPECT_EQ(model.startedReads(), 2);
    EXPECT_EQ(model.completedReads(), 2);
    EXPECT_EQ(textsOf(model.rows().value()), QStringList({ "one" }));
}

TEST(BlameModelTest, WorkingTreeBlameNeedsAHeadCommit)
{
    TestRepository repository;
    LiveRig rig;
    // False at each step until a commit exists and the snapshot knows of it: first with no
    // repository open, then with one that has no commits.
    EXPECT_FALSE(rig.repository->blame().canBlameWorkingTree());
    rig.open(repository);
    EXPECT_FALSE(rig.repository->blame().canBlameWorkingTree());
    repository.commitFile("a.txt", "one\n", "Add");
    rig.refresh();
    EXPECT_TRUE(rig.repository->blame().canBlameWorkingTree());
}

TEST(FileVersionsModelTest, SavesAVersionOrSaysItCouldNot)
{
    TestRepository repository;
    const QString first = repository.commitFile("docs/a b.txt", "old\n", "Add");
    // A newer version in the working tree, so that "old" in the saved file can only have come from
    // the named commit.
    repository.commitFile("docs/a b.txt", "new\n", "Change");
    LiveRig rig;
    rig.open(repository);
    const QString saved = repository.path("saved.txt");

    settle(rig.repository->fileVersions().saveAsync(first, GitPath::fromText("docs/a b.txt"), saved));
    // The notice shortens the commit id to its first 7 characters but gives the target path in
    // full.
    EXPECT_EQ(rig.statusBar->notice(), "Saved docs/a b.txt from " + first.left(7) + " as " + saved + ".");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old\n");

    // A folder nobody can write into, whatever the user's rights: its place is taken by a file.
    const QString blocked = saved + QStringLiteral("/inner.txt");
    settle(rig.repository->fileVersions().saveAsync(first, GitPath::fromText("docs/a b.txt"), blocked));
    // A failed save does not surface as an exception; the task ends normally and the notice
    // carries the outcome.
    EXPECT_EQ(rig.statusBar->notice(), "docs/a b.txt could not be saved.");
    EXPECT_FALSE(QFile::exists(blocked));
}

// What the working file holds when a commit's version of it is restored.
enum class WorkingFile {
    // Edited, and listed as unstaged.
    Unstaged,
    // Edited and staged: the index keeps the edit.
    OnlyStaged,
    // Tracked no more and ignored since, holding the user's own settings: git lists nothing.
    Ignored,
    // Ignored, and holding the commit's version already.
    IgnoredAsCommitted,
    // Edited after the snapshot was read, which lists the file as clean.
    EditedSinceTheSnapshot,
};

struct RestoreCase {
    const char* name;
    WorkingFile working;
    // Whether the request answers that the user must be asked first. In that case nothing may have
    // been written yet.
    bool asks;
    // Content of the working file right after the request: the edit where a question is due, the
    // commit's version where the restore ran at once.
    QByteArray after;
};

void PrintTo(const RestoreCase& value, std::ostream* out)
{
    *out << value.name;
}

class RestoreTest : public ::testing::TestWithParam<RestoreCase> { };

TEST_P(RestoreTest, AsksFirstOverAnyWorkingFileGitKeepsNowhereElse)
{
    const RestoreCase& the = GetParam();
    TestRepository repository;
    const QString first = repository.commitFile("a.txt", "old\n", "Add");
    repository.commitFile("a.txt", "new\n", "Change");
    // These states are made before the repository is opened, so the snapshot is read with them in
    // place. The edit that the snapshot must not know of is written after the opening instead.
    switch (the.working) {
    case WorkingFile::Unstaged: repository.write("a.txt", "edited\n"); break;
    case WorkingFile::OnlyStaged:
        // Once added, the edit is also in the index, so replacing the working file loses nothing
        // and needs no question.
        repository.write("a.txt", "edited\n");
        repository.git({ "add", "a.txt" });
        break;
    case WorkingFile::Ignored:
    case WorkingFile::IgnoredAsCommitted:
        // Takes the file out of the index but leaves it on disk. With the ignore rule committed as
        // well, git's status does not mention it, so a check of the listed files alone would miss
        // the user's content.
        repository.git({ "rm", "-q", "--cached", "a.txt" });
        repository.write(".gitignore", "a.txt\n");
        repository.git({ "add", ".gitignore" });
        repository.git({ "commit", "-q", "-m", "Keep a.txt private" });
        repository.write("a.txt", the.working == WorkingFile::Ignored ? "edited\n" : "old\n");
        break;
    case WorkingFile::EditedSinceTheSnapshot: break;
    }
    LiveRig rig;
    rig.open(repository);
    if (the.working == WorkingFile::EditedSinceTheSnapshot)
        repository.write("a.txt", "edited\n");

    // True means that a question is due and the restore is still to come; false means that it has
    // been done.
    EXPECT_EQ(valueOf(rig.repository->fileVersions().requestRestoreAsync(first, GitPath::fromText("a.txt"))), the.asks);
    EXPECT_EQ(repository.read("a.txt"), the.after);
    // The writer is entered once for a restore done at once, and not at all while the question is
    // open.
    EXPECT_EQ(rig.writer->entered, the.asks ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, RestoreTest,
    ::testing::Values(RestoreCase { "Unstaged", WorkingFile::Unstaged, true, "edited\n" },
        RestoreCase { "OnlyStaged", WorkingFile::OnlyStaged, false, "old\n" },
        RestoreCase { "Ignored", WorkingFile::Ignored, true, "edited\n" },
        RestoreCase { "IgnoredAsCommitted", WorkingFile::IgnoredAsCommitted, false, "old\n" },
        RestoreCase { "EditedSinceTheSnapshot", WorkingFile::EditedSinceTheSnapshot, true, "edited\n" }),
    CaseName());

struct ConfirmedRestoreCase {
    // Case name, also used in the name of the generated test.
    const char* name;
    // What the user writes into the ignored file after the question, before confirming it.
    std::optional<QByteArray> since;
};

void PrintTo(const ConfirmedRestoreCase& value, std::ostream* out)
{
    *out << value.name;
}

class ConfirmedRestoreTest : public ::testing::TestWithParam<ConfirmedRestoreCase> { };

// The question is about the ignored file's bytes as they are then: confirming it replaces those, while bytes the
// question did not show (changed again before the confirmation) are kept beside the restored file and named.
TEST_P(ConfirmedRestoreTest, ReplacesOnlyTheBytesTheQuestionWasAbout)
{
    const ConfirmedRestoreCase& the = GetParam();
    TestRepository repository;
    const QString first = repository.commitFile("config.local", "shared = 1\n", "Add");
    repository.git({ "rm", "-q", "--cached", "config.local" });
    repository.write(".gitignore", "config.local\n");
    repository.git({ "add", ".gitignore" });
    repository.git({ "commit", "-q", "-m", "Keep the settings private" });
    repository.write("config.local", "password = private\n");
    LiveRig rig;
    rig.open(repository);
    // The question has to come first, since it settles which bytes the confirmed restore may
    // replace without keeping them.
    ASSERT_TRUE(valueOf(rig.repository->fileVersions().requestRestoreAsync(first, GitPath::fromText("config.local"))));
    if (the.since)
        repository.write("config.local", *the.since);

    const std::optional<Domain::GitWriteResult> result
        = valueOf(rig.repository->fileVersions().restoreAsync(first, GitPath::fromText("config.local"), true));

    ASSERT_TRUE(result.has_value());
    // The copy lies inside the .git folder, so git does not list it as a new file of the working
    // tree.
    const QString kept = repository.path(".git/orvo/kept/config.local");
    EXPECT_EQ(result->message,
        "Restored config.local from " + first.left(7) + "."
            + (the.since ? " Your version of config.local was kept as " + kept + "." : QString()));
    EXPECT_EQ(repository.read("config.local"), "shared = 1\n");
    // Compares optionals: without a change since the question both are empty, so no copy may
    // exist; otherwise the copy must hold the later bytes.
    EXPECT_EQ(repository.readIfThere(".git/orvo/kept/config.local"), the.since);
}

INSTANTIATE_TEST_SUITE_P(Confirmations, ConfirmedRestoreTest,
    ::testing::Values(ConfirmedRestoreCase { "AsAsked", std::nullopt },
        ConfirmedRestoreCase { "ChangedSinceTheQuestion", QByteArray("password = changed since\n") }),
    CaseName());

TEST(FileVersionsModelTest, RevertUndoesTheCommitsChangeToTheFile)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\ntwo\nthree\n", "Add");
    const QString change = repository.commitFile("a.txt", "one\n2\nthree\n", "Change");
    // A later commit to another file, so the commit being reverted is not HEAD. The revert must
    // undo that one change rather than step back a commit.
    repository.commitFile("b.txt", "other\n", "Other");
    LiveRig rig;
    rig.open(repository);
    Domain::FileDiffMetadata file;
    // Only the path is filled in, so the revert has to manage without the rest of the diff's
    // metadata.
    file.path = GitPath::fromText("a.txt");

    const std::optional<Domain::GitWriteResult> result
        = valueOf(rig.repository->fileVersions().revertAsync(change, file));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(repository.read("a.txt"), "one\ntwo\nthree\n");
    // The revert shows up as a single changed file: a.txt now differs from HEAD, which still holds
    // "2", and b.txt was left alone.
    EXPECT_EQ(rig.repository->snapshot()->files.size(), 1);
}

TEST(RepositoryDetailsModelTest, OverviewAppearsOnceTheDetailsWereRead)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "Add");
    LiveRig rig;
    Application::RepositoryDetailsModel& model = rig.repository->details();
    // A reload with no repository open must end normally and leave the overview empty.
    settle(model.details().reloadAsync());
    EXPECT_FALSE(model.overview().has_value());

    rig.open(repository);
    // Opening the repository does not fill the overview; the details appear after they are asked
    // for.
    EXPECT_FALSE(model.overview().has_value());
    int changes = 0;
    QObject::connect(&model, &Application::RepositoryDetailsModel::overviewChanged, [&changes] { ++changes; });
    settle(model.details().reloadAsync());
    ASSERT_TRUE(model.overview().has_value());
    // At least one signal is required, without fixing how many a single reload emits.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(model.overview()->commits, "1 commit on main · 1 on all branches");
    EXPECT_EQ(model.details().message(), "");

    // A new snapshot does not read the details again.
    repository.commitFile("b.txt", "two\n", "More");
    rig.refresh();
    // Still the count of the earlier read, although the repository now has 2 commits; another
    // reload would be needed to bring it up to date.
    EXPECT_EQ(model.overview()->commits, "1 commit on main · 1 on all branches");
}

} // namespace
} // namespace BlameSuite
} // namespace Orvo::Tests
