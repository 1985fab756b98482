// Discarding working-tree changes through the write router on real repositories: tracked files back to their
// staged content, intent-to-add entries dropped, untracked files deleted in groups, submodules checked out again,
// and every outcome proved by a fresh status read, also when git fails or the user stops the discard.

#include "FileWriteRepositories.h"

#include "Infrastructure/Git/Merge/MergeRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// Without --untracked-files=all git would show a new folder as one line instead of naming the
// files in it.
QString discardStatus(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain", "--untracked-files=all" }).text();
}

// Tracked a.txt ("1") and keep.txt, both committed.
TestRepository discardRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral("keep.txt"), "keep\n");
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.commitAll(QStringLiteral("first"));
    return repository;
}

// Writes count files into a folder that is never committed. The number is padded to two digits in
// the name but not in the content: file 7 is "new/u07.txt" and holds "untracked 7".
// DiscardCancelled rebuilds that content from the position in the list, so the order of the paths
// matters.
QStringList untrackedFilesIn(const TestRepository& repository, int count)
{
    QStringList paths;
    for (int file = 0; file < count; ++file) {
        paths.append(QStringLiteral("new/u%1.txt").arg(file, 2, 10, QLatin1Char('0')));
        repository.write(paths.last(), "untracked " + QByteArray::number(file) + "\n");
    }
    return paths;
}

TEST(DiscardWriter, FortyUntrackedFilesAreDeletedInThreeCleanRunsOfSixteenSixteenAndEight)
{
    const TestRepository repository = discardRepository();
    const QStringList paths = untrackedFilesIn(repository, 40);
    const StandInPrograms programs;
    const QString log = programs.path(QStringLiteral("log"));

    const GitWriteResult result = execute(discardOf(repository, paths), {}, processRunner(loggingGit(programs, log)));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Discarded changes in 40 files. Untracked files were deleted. Staged content was kept.");
    QList<qsizetype> groups;
    for (const QString& run : runsOf(log, QStringLiteral("clean"))) {
        const QStringList words = run.split(QLatin1Char(' '));
        // Counts the paths after "--". In "clean --force --quiet --" followed by 16 paths there
        // are 20 words and "--" has index 3, so 20 - 3 - 1 = 16. This holds because the paths
        // contain no spaces.
        groups.append(words.size() - words.indexOf(QStringLiteral("--")) - 1);
        EXPECT_TRUE(run.contains(QStringLiteral("clean --force --quiet --"))) << run.toStdString();
    }
    // The order counts as well: two full groups of 16 first, then the 8 that remain of 40.
    EXPECT_EQ(groups, (QList<qsizetype> { 16, 16, 8 }));
    for (const QString& path : paths)
        EXPECT_FALSE(QFile::exists(repository.path(path))) << path.toStdString();
    // An empty status also shows that the tracked files were left as committed.
    EXPECT_EQ(discardStatus(repository), QString());
}

struct DiscardRowCase {
    std::string name;
    // Changes the repository made by discardRepository() and returns the paths to discard.
    std::function<QStringList(const TestRepository&)> prepare;
    const char* message;
    // Runs after the discard and looks at the files and index entries that the case is about.
    std::function<void(const TestRepository&)> check;
};

void PrintTo(const DiscardRowCase& test, std::ostream* out)
{
    *out << test.name;
}

class DiscardKinds : public testing::TestWithParam<DiscardRowCase> { };

TEST_P(DiscardKinds, ThrowsAwayTheWorkingChangeAndKeepsWhatIsStaged)
{
    const TestRepository repository = discardRepository();
    // Must come first: the request is built from the state that prepare leaves behind.
    const QStringList paths = GetParam().prepare(repository);
    // An untracked file outside the selection. It exists before the request is made, so a clean
    // that reached beyond the chosen paths would delete it.
    repository.write(QStringLiteral("mine.txt"), "not chosen\n");

    const GitWriteResult result = execute(discardOf(repository, paths));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, GetParam().message);
    GetParam().check(repository);
    EXPECT_EQ(repository.read(QStringLiteral("mine.txt")), "not chosen\n");
    EXPECT_EQ(repository.read(QStringLiteral("keep.txt")), "keep\n");
    EXPECT_TRUE(readsBackWhole(repository));
}

// The message mentions deleted files just where the selection holds a file without staged content,
// as in IntentToAdd and TrackedAndUntrackedWithPatternCharacters. The other rows go back to what
// the index holds.
INSTANTIATE_TEST_SUITE_P(Rows, DiscardKinds,
    testing::Values(DiscardRowCase { "Modified",
                        [](const TestRepository& repository) {
                            repository.write(QStringLiteral("a.txt"), "2\n");
                            return QStringList { QStringLiteral("a.txt") };
                        },
                        "Discarded changes in 1 file. Staged content was kept.",
                        [](const TestRepository& repository) {
                            EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "1\n");
                            // The unselected file is the one entry left, so a.txt has neither a
                            // staged nor a working change.
                            EXPECT_EQ(discardStatus(repository), "?? mine.txt");
                        } },
        DiscardRowCase { "StagedThenModified",
            [](const TestRepository& repository) {
                // Gives three versions of a.txt: "1" in the commit, "2" in the index and "3" in
                // the working tree. The discard must stop at "2"; going back to "1" would lose
                // staged work.
                repository.write(QStringLiteral("a.txt"), "2\n");
                repository.git({ "add", "a.txt" });
                repository.write(QStringLiteral("a.txt"), "3\n");
                return QStringList { QStringLiteral("a.txt") };
            },
            "Discarded changes in 1 file. Staged content was kept.",
            [](const TestRepository& repository) {
                EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
                EXPECT_EQ(staged(repository), "a.txt");
            } },
        DiscardRowCase { "Deleted",
            [](const TestRepository& repository) {
                // Removes the working file alone. The index still has its entry, and that is where
                // the content comes back from.
                repository.remove(QStringLiteral("a.txt"));
                return QStringList { QStringLiteral("a.txt") };
            },
            "Discarded changes in 1 file. Staged content was kept.",
            [](const TestRepository& repository) { EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "1\n"); } },
        DiscardRowCase { "RenamedAndModified",
            [](const TestRepository& repository) {
                // git mv stages the rename, so the index holds "1" under b.txt and has no a.txt.
                // The later write is the part to throw away.
                repository.git({ "mv", "a.txt", "b.txt" });
                repository.write(QStringLiteral("b.txt"), "changed after the rename\n");
                return QStringList { QStringLiteral("b.txt") };
            },
            "Discarded changes in 1 file. Staged content was kept.",
            [](const TestRepository& repository) {
                EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "1\n");
                EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("a.txt"))));
                // "R" in the first column is the staged rename, and the blank second column says
                // that b.txt matches the index again.
                EXPECT_EQ(discardStatus(repository), "R  a.txt -> b.txt\n?? mine.txt");
            } },
        DiscardRowCase { "IntentToAdd",
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("n.txt"), "new\n");
                // Intent-to-add records the path without its content, so there is no staged
                // version to restore. Discarding has to drop the entry and delete the file, which
                // is why the message speaks of untracked files.
                repository.git({ "add", "--intent-to-add", "n.txt" });
                return QStringList { QStringLiteral("n.txt") };
            },
            "Discarded changes in 1 file. Untracked files were deleted. Staged content was kept.",
            [](const TestRepository& repository) {
                EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("n.txt"))));
                // Empty output proves that the index entry is gone too; deleting the file alone
                // would leave n.txt showing as deleted.
                EXPECT_EQ(repository.git({ "ls-files", "--", "n.txt" }).text(), QString());
            } },
        DiscardRowCase { "TrackedAndUntrackedWithPatternCharacters",
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("a.txt"), "2\n");
                // Read as a pattern, "[ab].txt" matches a.txt and b.txt, and "*" matches every
                // path. Both are real file names here and have to be taken literally.
                repository.write(QStringLiteral("[ab].txt"), "brackets\n");
                repository.write(QStringLiteral("b.txt"), "matched by the brackets as a pattern\n");
                repository.write(QStringLiteral("*"), "star\n");
                return QStringList { QStringLiteral("a.txt"), QStringLiteral("[ab].txt"), QStringLiteral("*") };
            },
            "Discarded changes in 3 files. Untracked files were deleted. Staged content was kept.",
            [](const TestRepository& repository) {
                EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "1\n");
                EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("[ab].txt"))));
                EXPECT_FALSE(QFile::exists(repository.path(QStringLiteral("*"))));
                // b.txt was not selected and is untracked, so a pattern match would have deleted
                // it with no copy left in git.
                EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "matched by the brackets as a pattern\n");
            } }),
    CaseName());

TEST(DiscardWriter, SelectionWhoseStatusMovedOnIsRefused)
{
    const TestRepository repository = discardRepository();
    repository.write(QStringLiteral("a.txt"), "2\n");
    // The request keeps the status as it is now, with a.txt modified. The two writes after it make
    // that picture out of date.
    const DiscardRequest request = discardOf(repository, { QStringLiteral("a.txt") });
    // Puts back the committed content, so the selected file has no change left to discard.
    repository.write(QStringLiteral("a.txt"), "1\n");
    // Keeps the status from being empty: the refusal has to come from the selection no longer
    // matching, not from a repository without changes.
    repository.write(QStringLiteral("keep.txt"), "edited since\n");

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral(
            "The selection no longer matches the displayed status. Refresh and select the files again.")))
        << result.toString().toStdString();
    // The newer edit was never part of the selection and must survive the refusal.
    EXPECT_EQ(repository.read(QStringLiteral("keep.txt")), "edited since\n");
}

// main with a submodule "sub" at its second commit, and a.txt.
TestRepository withSubmodule(const TestRepository& library)
{
    // Two commits are needed so that the submodule has an earlier one to move to with HEAD~1.
    library.commitFile(QStringLiteral("lib.txt"), "1\n", QStringLiteral("one"));
    library.commitFile(QStringLiteral("lib.txt"), "2\n", QStringLiteral("two"));
    TestRepository repository = discardRepository();
    // Git refuses to clone a submodule from a local path unless the file protocol is allowed.
    // Passing the setting with -c limits it to this command and stores nothing in the repository.
    repository.git({ "-c", "protocol.file.allow=always", "submodule", "--quiet", "add", library.root(), "sub" });
    repository.git({ "commit", "--quiet", "-m", "submodule" });
    return repository;
}

TEST(DiscardWriter, SubmoduleAtAnotherCommitIsCheckedOutAgainWithoutFetching)
{
    const TestRepository library;
    const TestRepository repository = withSubmodule(library);
    // Read while the submodule still stands at the commit the outer repository recorded, before
    // the next step moves it.
    const QString recorded
        = TestRepository::runGit(repository.path(QStringLiteral("sub")), { "rev-parse", "HEAD" }).text();
    // The outer repository now shows sub as modified. The recorded commit is already in the
    // submodule's own object store, so going back to it needs no fetch.
    TestRepository::runGit(repository.path(QStringLiteral("sub")), { "checkout", "--quiet", "HEAD~1" });

    const GitWriteResult result = execute(discardOf(repository, { QStringLiteral("sub") }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Discarded changes in 1 file. Staged content was kept.");
    EXPECT_EQ(TestRepository::runGit(repository.path(QStringLiteral("sub")), { "rev-parse", "HEAD" }).text(), recorded);
    // An empty status means that the submodule matches the recorded commit and has no changes
    // inside.
    EXPECT_EQ(discardStatus(repository), QString());
}

TEST(DiscardWriter, SubmoduleWithChangesOfItsOwnIsRefusedAndNothingIsDiscarded)
{
    const TestRepository library;
    const TestRepository repository = withSubmodule(library);
    // A change inside the submodule exists in no commit, so checking the recorded commit out again
    // could not bring it back.
    repository.write(QStringLiteral("sub/lib.txt"), "edited inside\n");
    // An ordinary change that could be discarded alone. Selecting it together with sub shows that
    // one refused path holds back the whole selection.
    repository.write(QStringLiteral("a.txt"), "2\n");

    const GitWriteResult result = execute(discardOf(repository, { QStringLiteral("a.txt"), QStringLiteral("sub") }));

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral(
            "Submodules with changes of their own: sub. Open each to discard them there; nothing was discarded.")))
        << result.toString().toStdString();
    // Still "2": the submodule is checked before the first file is restored.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
    EXPECT_EQ(repository.read(QStringLiteral("sub/lib.txt")), "edited inside\n");
}

// A git that fails one of the discard's runs, before or after doing its work.
struct DiscardFailingCase {
    std::string name;
    QByteArray before;
    // Shell text run once the real git has finished, so an exit here reports failure for work that
    // was done.
    QByteArray after;
    GitWriteOutcome outcome;
    const char* message;
    // Whether a.txt is restored and u.txt deleted afterwards.
    bool restored;
    bool deleted;
};

void PrintTo(const DiscardFailingCase& test, std::ostream* out)
{
    *out << test.name;
}

class DiscardGitFails : public testing::TestWithParam<DiscardFailingCase> { };

TEST_P(DiscardGitFails, SaysWhatAFreshReadShowsWasDone)
{
    const DiscardFailingCase& test = GetParam();
    const TestRepository repository = discardRepository();
    // One tracked change and one untracked file, so that the discard needs both a restore and a
    // clean.
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("u.txt"), "mine\n");
    const StandInPrograms programs;
    const auto git = loggingGit(programs, programs.path(QStringLiteral("log")), test.before, test.after);

    const GitWriteResult result
        = execute(discardOf(repository, { QStringLiteral("a.txt"), QStringLiteral("u.txt") }), {}, processRunner(git));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    // What git printed to its error output has to reach the user, whichever sentence is chosen as
    // the message.
    EXPECT_TRUE(result.details.contains(QStringLiteral("stand-in refused"))) << result.details.toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), test.restored ? "1\n" : "2\n");
    EXPECT_EQ(bytesOf(repository.path(QStringLiteral("u.txt"))), test.deleted ? "" : "mine\n");
    // Empty bytes above would also fit a file that was emptied but still exists, so its existence
    // is checked separately.
    EXPECT_EQ(QFile::exists(repository.path(QStringLiteral("u.txt"))), !test.deleted);
}

// Restore runs before clean, and that decides the outcomes. A refused restore has changed nothing
// and is Rejected; when clean fails, a.txt is already back at "1", so the result can no longer
// claim that nothing happened and is Uncertain. The spaces around $* let " clean " match as a
// whole word even when it is the first or last argument.
INSTANTIATE_TEST_SUITE_P(Runs, DiscardGitFails,
    testing::Values(
        DiscardFailingCase { "RestoreRefused",
            "case \" $* \" in *\" restore \"*) echo 'stand-in refused' >&2; exit 1;; esac", "",
            GitWriteOutcome::Rejected,
            "Git could not restore the selected files from the index. Nothing else was changed.", false, false },
        DiscardFailingCase { "CleanRefused",
            "case \" $* \" in *\" clean \"*) echo 'stand-in refused' >&2; exit 1;; esac", "",
            GitWriteOutcome::Uncertain,
            "Git could not delete the selected untracked files. Tracked files were already restored.", true, false },
        // Git deleted the file and then failed: no refusal may claim the file is still there.
        DiscardFailingCase { "CleanFailsAfterDeleting", "",
            "case \" $* \" in *\" clean \"*) echo 'stand-in refused' >&2; exit 1;; esac", GitWriteOutcome::Uncertain,
            "The operation could not be verified. Review the refreshed repository before trying again.", true, true }),
    CaseName());

// Where a stand-in git stops for the user's cancel.
struct DiscardCancelCase {
    std::string name;
    // Shell text as in DiscardFailingCase, but with two placeholders that the test fills in: STOP
    // for the waiting command and LOG for the path of the log.
    QByteArray before;
    QByteArray after;
    GitWriteOutcome outcome;
    const char* message;
    // How many of the 40 untracked files are left.
    int left;
    bool restored;
};

void PrintTo(const DiscardCancelCase& test, std::ostream* out)
{
    *out << test.name;
}

class DiscardCancelled : public testing::TestWithParam<DiscardCancelCase> { };

TEST_P(DiscardCancelled, IsReportedAsAFreshReadFindsIt)
{
    const DiscardCancelCase& test = GetParam();
    const TestRepository repository = discardRepository();
    repository.write(QStringLiteral("a.txt"), "2\n");
    const QStringList untracked = untrackedFilesIn(repository, 40);
    const StandInPrograms programs;
    const QString log = programs.path(QStringLiteral("log"));
    const QString marker = programs.path(QStringLiteral("stopped"));
    // Creating the marker tells CancelOnMarker that git has reached the chosen point, and the long
    // sleep keeps the run open until the cancel ends it. With exec the sleep takes the place of
    // the shell, so no separate child is left running. The braces make both commands one unit,
    // which the scripts need after "&&".
    const QByteArray stop = "{ touch '" + QFile::encodeName(marker) + "'; exec sleep 120; }";
    QByteArray before = test.before;
    QByteArray after = test.after;
    before.replace("STOP", stop);
    after.replace("STOP", stop);
    before.replace("LOG", QFile::encodeName(log));
    after.replace("LOG", QFile::encodeName(log));
    const auto git = loggingGit(programs, log, before, after);
    // One tracked and 40 untracked files, hence "41 files" in the message of the case that
    // completes.
    const DiscardRequest request = discardOf(repository, QStringList { QStringLiteral("a.txt") } + untracked);

    CancellationSource source;
    // Declared outside the block, so that the result can be checked after the marker watcher is
    // gone.
    GitWriteResult result;
    {
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token(), processRunner(git));
    }

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    int left = 0;
    for (int file = 0; file < untracked.size(); ++file) {
        if (QFile::exists(repository.path(untracked[file]))) {
            ++left;
            // A file that survived must be whole; a count alone would miss one that was damaged.
            EXPECT_EQ(repository.read(untracked[file]), "untracked " + QByteArray::number(file) + "\n");
        }
    }
    EXPECT_EQ(left, test.left);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), test.restored ? "1\n" : "2\n");
    // A stopped run must not leave a lock behind, since that would make later git commands on the
    // index fail.
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// The cases count the clean runs in the log, where a run is entered before its script is tested.
// In BetweenTwoCleanRuns the first run counts 1 and deletes 16 files; the second counts 2 and
// stops before git works, so 40 - 16 = 24 are left. In AfterTheLastCleanRun the third run stops
// after its 8 deletions, so nothing is left to do and the late cancel is reported as success. A
// stop before the restore has changed nothing and is Cancelled.
INSTANTIATE_TEST_SUITE_P(Moments, DiscardCancelled,
    testing::Values(DiscardCancelCase { "BeforeGitRestores", "case \" $* \" in *\" restore \"*) STOP;; esac", "",
                        GitWriteOutcome::Cancelled, "Operation canceled. The original index is unchanged.", 40, false },
        DiscardCancelCase { "BetweenTwoCleanRuns",
            "case \" $* \" in *\" clean \"*) [ $(grep -c ' clean ' 'LOG') -ge 2 ] && STOP;; esac", "",
            GitWriteOutcome::Uncertain,
            "The operation was stopped after Git had already changed files, and nothing was undone. Review the "
            "refreshed status before going on.",
            24, true },
        DiscardCancelCase { "AfterTheLastCleanRun", "",
            "case \" $* \" in *\" clean \"*) [ $(grep -c ' clean ' 'LOG') -ge 3 ] && STOP;; esac",
            GitWriteOutcome::Succeeded,
            "Discarded changes in 41 files. Untracked files were deleted. Staged content was kept.", 0, true }),
    CaseName());

} // namespace
