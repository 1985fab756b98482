// Stash pushes, applies and drops through the router on real repositories: each result is what a fresh read
// proves, entries are found by their commit id wherever the list has moved them, and a stopped apply is judged by
// the status and the stash's changes, never by git's word alone.

#include "Infrastructure/Git/Stash/StashWriter.h"

#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Stash/StashFailureText.h"
#include "StashEntries.h"
#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

// plannedOn runs at the moment of this call, so a test makes its edits to the working tree first
// and builds the request afterwards.
StashRequest pushOf(const TestRepository& repository, const QString& message, bool includeUntracked = false)
{
    return StashRequest { .common = { .expected = plannedOn(repository) },
        .stash = { .message = message, .includeUntracked = includeUntracked },
        .action = StashAction::Push };
}

// The entry is named by its commit id alone. A position such as stash@{0} never goes into the
// request, because another push or drop can shift it between the look-up and the write.
StashRequest byId(const TestRepository& repository, const QString& id, StashAction action)
{
    return StashRequest { .common = { .expected = plannedOn(repository) }, .stash = { .id = id }, .action = action };
}

// Turns a position into the commit id it holds right now. Position 0 is the newest entry, so a
// test that wants to follow an entry must take its id before something else is pushed on top.
QString stashId(const TestRepository& repository, int index = 0)
{
    return repository.git({ "rev-parse", QStringLiteral("stash@{%1}").arg(index) }).text();
}

// An empty answer means a clean tree in the strict sense: staged changes, unstaged edits and
// untracked files would each print a line.
QString porcelain(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain" }).text();
}

// A repository with one commit of a.txt and b.txt.
TestRepository committed()
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "1\n");
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.commitAll(QStringLiteral("first"));
    return repository;
}

// Calls the writer without going through execute, so a test can hand it a snapshot that
// deliberately differs from what is on disk. The resolver gets the same runner as the writer, so
// look-ups and writes use the same git program and preset.
StashWriter directWriter()
{
    const WriteCommandRunner runner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff()));
    return StashWriter(runner, StashEntryResolver(runner));
}

// --- push ---

struct PushCase {
    std::string name;
    QString message;
    bool includeUntracked;
    // The exact message expected from the result, compared as a whole and not by prefix.
    QString sentence;
    // How the stash's subject as git lists it starts.
    QString subject;
    // Whether the untracked file went into the stash.
    bool untrackedStashed;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failing case shows its name instead of a dump of the struct's bytes. The PrintTo functions
// further down serve the same purpose.
void PrintTo(const PushCase& test, std::ostream* out)
{
    *out << test.name;
}

class StashPush : public testing::TestWithParam<PushCase> { };

TEST_P(StashPush, StashesTheChangesAndProvesTheNewEntry)
{
    const PushCase& test = GetParam();
    const TestRepository repository = committed();
    // Every case starts from the same tree, one edited tracked file and one untracked file, so
    // differences in the outcome come from the message and the untracked flag alone.
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("new.txt"), "new\n");

    const GitWriteResult result = execute(pushOf(repository, test.message, test.includeUntracked));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.sentence);
    EXPECT_EQ(result.details, QString());
    EXPECT_TRUE(repository.git({ "stash", "list", "--format=%gs" }).text().startsWith(test.subject));
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "1\n");
    // text() gives "2" for a file holding "2\n", while read() above keeps the newline; the two
    // kinds of expectation are written differently for that reason.
    EXPECT_EQ(repository.git({ "show", "stash@{0}:a.txt" }).text(), "2");
    // The untracked file is checked from both sides: it is gone from disk exactly when it is in
    // the stash. Git stores untracked files in a third parent of the stash commit, and without one
    // stash@{0}^3 does not resolve. That failure is expected in two of the cases, hence tryGit and
    // the comparison of its exit code.
    EXPECT_EQ(QFile::exists(repository.path(QStringLiteral("new.txt"))), !test.untrackedStashed);
    EXPECT_EQ(repository.tryGit({ "show", "stash@{0}^3:new.txt" }).exitCode == 0, test.untrackedStashed);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// "  save me \n" must reach git as "save me", which git lists as "On main: save me". A message of
// blanks must not be passed at all, so git falls back to its own "WIP on main: " subject. The
// sentence about untracked files staying in place is dropped once they are included.
INSTANTIATE_TEST_SUITE_P(Messages, StashPush,
    testing::Values(PushCase { "TrimmedMessage", QStringLiteral("  save me \n"), false,
                        QStringLiteral("Stashed the changes as stash@{0}. Untracked files stayed in place."),
                        QStringLiteral("On main: save me"), false },
        PushCase { "BlankMessagePassesNone", QStringLiteral("   "), false,
            QStringLiteral("Stashed the changes as stash@{0}. Untracked files stayed in place."),
            QStringLiteral("WIP on main: "), false },
        PushCase { "WithUntrackedFiles", QStringLiteral("all of it"), true,
            QStringLiteral("Stashed the changes as stash@{0}."), QStringLiteral("On main: all of it"), true }),
    CaseName());

TEST(StashPushArguments, BlankMessageGivesNoMessageArgument)
{
    // Blanks and tabs trim to nothing, and then -m is left out together with its value. The -c
    // setting has to stand before "stash", since git reads it as an option of its own and not of
    // the subcommand.
    EXPECT_EQ(StashWriter::pushArguments({ .message = QStringLiteral(" \t") }),
        QStringList({ "-c", "i18n.logOutputEncoding=UTF-8", "stash", "push" }));
    // " x " is trimmed to "x", and -m with its value comes after the flag for untracked files.
    EXPECT_EQ(StashWriter::pushArguments({ .message = QStringLiteral(" x "), .includeUntracked = true }),
        QStringList({ "-c", "i18n.logOutputEncoding=UTF-8", "stash", "push", "--include-untracked", "-m", "x" }));
}

TEST(StashPushRefusal, CleanWorkingTreeHasNothingToStash)
{
    const TestRepository repository = committed();

    const GitWriteResult result = execute(pushOf(repository, QString()));

    // The whole result is compared, not only its sentence, so unexpected details or another
    // outcome would fail here as well.
    EXPECT_EQ(
        result, GitWriteResult::rejected(QStringLiteral("There is nothing to stash: the working tree is clean.")));
    EXPECT_EQ(stashIds(repository), QStringList());
}

TEST(StashPushRefusal, OnlyUntrackedFilesAskForIncludeUntracked)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("new.txt"), "new\n");

    // A tree with only new.txt in it is not clean, yet a push without untracked files would find
    // nothing to save. The user therefore gets a different sentence from the clean case, one that
    // names the option to turn on.
    const GitWriteResult result = execute(pushOf(repository, QString()));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Nothing was stashed: every change is in a file Git does not track yet. Turn on \"Include untracked files\" "
        "and stash again.");
    EXPECT_EQ(stashIds(repository), QStringList());
    EXPECT_EQ(repository.read(QStringLiteral("new.txt")), "new\n");
}

// The write state lists an untracked file that is gone by the time git runs: git finds nothing to save.
TEST(StashPushRefusal, NothingLeftWhenGitRunsIsRefusedAsAClean)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("new.txt"), "new\n");
    // The snapshot has to be taken before the file is removed: it still lists new.txt, so the
    // writer sees something to stash and goes on to run git.
    const RepositorySnapshot state = fullRead(repository);
    repository.remove(QStringLiteral("new.txt"));

    // Going through directWriter keeps the outdated snapshot in play, as it is handed over as the
    // state to work from.
    const GitWriteResult result = directWriter().stash(
        StashRequest { .stash = { .includeUntracked = true }, .action = StashAction::Push }, state, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "There is nothing to stash: the working tree is clean.");
    // Git's own words in the details show that git really ran and that the refusal was not decided
    // from the snapshot alone.
    EXPECT_TRUE(result.details.contains(u"No local changes to save")) << result.details.toStdString();
    EXPECT_EQ(stashIds(repository), QStringList());
}

// Git's trial run cannot keep a path: nothing is stashed, and only git's complaint is shown.
TEST(StashPushRefusal, UnindexableUntrackedFileIsRefusedBeforeGitStashes)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("new.txt"), "new\n");
    // Not const, because a path that the read did not report is added to it below.
    RepositorySnapshot state = fullRead(repository);
    // A path beyond a symbolic link, which git refuses to add.
    QDir(repository.root()).mkdir(QStringLiteral("real"));
    // link points at the folder real, so link/x.txt is a path that passes through a symbolic link.
    // Git refuses to add such paths, whether or not the file exists.
    QFile::link(QStringLiteral("real"), repository.path(QStringLiteral("link")));
    // The entry is shaped like an untracked file, with '.' for the index and '?' for the working
    // tree, so the writer counts it among the files to hand to git.
    state.files.append(
        FileStatus { .path = GitPath::fromText(QStringLiteral("link/x.txt")), .index = u'.', .worktree = u'?' });

    const GitWriteResult result = directWriter().stash(
        StashRequest { .stash = { .includeUntracked = true }, .action = StashAction::Push }, state, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Git could not complete the stash operation. Review the details below.");
    EXPECT_TRUE(result.details.contains(u"beyond a symbolic link")) << result.details.toStdString();
    // new.txt is a file git can take, and the trial run may report it as added. That line would
    // only distract from the complaint about the other path, so it must not appear in the details.
    EXPECT_FALSE(result.details.contains(u"add 'new.txt'")) << result.details.toStdString();
    // The refusal has to come before anything is moved: no entry in the list, and both the edited
    // and the untracked file still hold what the user wrote.
    EXPECT_EQ(stashIds(repository), QStringList());
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
    EXPECT_EQ(repository.read(QStringLiteral("new.txt")), "new\n");
}

// --- files created while a push with untracked files runs ---

QStringList nulList(const QByteArray& output)
{
    // Splits output in which each name ends with a NUL. "a\0b\0" splits into "a", "b" and an empty
    // piece after the last NUL, and the empty piece is dropped.
    QStringList names;
    for (const QByteArray& name : output.split('\0')) {
        if (!name.isEmpty())
            names.append(QString::fromUtf8(name));
    }
    // Sorted so that a comparison depends on which names are present and not on the order in which
    // git lists them.
    names.sort();
    return names;
}

// Every kind of change a push takes, with untracked files whose names git must not read as options or split: a file
// the user creates once git has started (beside them and in a folder of theirs) is neither stashed nor removed, and
// the stash, the index and the tracked files end as the whole-tree push leaves them.
TEST(StashPushWithUntracked, FilesCreatedWhileGitRunsAreNeitherStashedNorRemoved)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("c.txt"), "c\n");
    repository.write(QStringLiteral("d.txt"), "d\n");
    repository.write(QStringLiteral("e.txt"), "e\n");
    repository.commitAll(QStringLiteral("more"));
    // a.txt ends up with three versions: "1" in HEAD, "staged" in the index and "staged and
    // edited" on disk. The stash keeps index and working tree in separate commits, so a push that
    // mixed them up would give a wrong tree below.
    repository.write(QStringLiteral("a.txt"), "staged\n");
    repository.git({ "add", "a.txt" });
    repository.write(QStringLiteral("a.txt"), "staged and edited\n");
    repository.write(QStringLiteral("b.txt"), "edited\n");
    // One deletion is staged and the next, of d.txt, is not, so the index and the working tree
    // disagree about d.txt as well.
    repository.git({ "rm", "-q", "c.txt" });
    repository.remove(QStringLiteral("d.txt"));
    // Taken out of the index, the file kept: untracked.
    repository.git({ "rm", "-q", "--cached", "e.txt" });
    // The content differs from HEAD's "e\n" on purpose. Afterwards "e\n" on disk can only have
    // come from HEAD, and "e mine" in the stash can only be the user's copy.
    repository.write(QStringLiteral("e.txt"), "e mine\n");
    repository.write(QStringLiteral("staged new.txt"), "staged new\n");
    repository.git({ "add", "staged new.txt" });
    // Each name breaks a different shortcut: a leading dash looks like an option, a newline splits
    // a list read line by line, a space splits an unquoted argument, and git quotes non-ASCII
    // names by default when it does not print with -z.
    QStringList untracked { QStringLiteral("-dash.txt"), QStringLiteral("folder/old.txt"),
        QStringLiteral("new\nline.txt"), QStringLiteral("with space.txt"), QString::fromUtf8("\xc3\xbc.txt") };
    for (const QString& name : untracked)
        repository.write(name, name.toUtf8() + '\n');
    // Appended only after the loop has written the files. Were it in the list earlier, the loop
    // would overwrite "e mine" with the file's own name.
    untracked.append(QStringLiteral("e.txt"));
    // What the whole-tree push would record for the tracked side.
    const QString tracked = repository.git({ "stash", "create" }).text();
    // git stash create builds the stash commit without touching the stash list, the index or the
    // working tree, so it can be taken as the reference before the real push. Trees are kept
    // instead of commit ids, since a commit id also depends on the message and the time.
    const QString trackedTree = repository.git({ "rev-parse", tracked + "^{tree}" }).text();
    // The second parent of a stash commit records the index as it was.
    const QString indexTree = repository.git({ "rev-parse", tracked + "^2^{tree}" }).text();
    StandInPrograms programs;
    const QByteArray root = QFile::encodeName(repository.root());
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *\"stash push\"*) printf 'mine\\n' > '" + root + "/created.txt'; printf 'mine too\\n' > '"
            + root + "/folder/created.txt';; esac\nexec '" + QFile::encodeName(realGit()) + "' \"$@\"\n");

    const GitWriteResult result
        = execute(pushOf(repository, QStringLiteral("all of it"), true), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Stashed the changes as stash@{0}.");
    EXPECT_EQ(repository.read(QStringLiteral("created.txt")), "mine\n");
    EXPECT_EQ(repository.read(QStringLiteral("folder/created.txt")), "mine too\n");
    // -z prints the names unquoted, which keeps the newline and the non-ASCII letter comparable.
    // The expected list goes through the same sort as nulList's, and the two created files must
    // not be in the stash's list.
    EXPECT_EQ(nulList(repository.git({ "ls-tree", "-r", "-z", "--name-only", "stash@{0}^3" }).standardOutput), [&] {
        QStringList sorted = untracked;
        sorted.sort();
        return sorted;
    }());
    EXPECT_EQ(repository.git({ "rev-parse", "stash@{0}^{tree}" }).text(), trackedTree);
    EXPECT_EQ(repository.git({ "rev-parse", "stash@{0}^2^{tree}" }).text(), indexTree);
    // The index and the working tree are HEAD's again, but for the files made while git ran.
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(),
        "?? created.txt\n?? folder/created.txt");
    EXPECT_EQ(repository.read(QStringLiteral("c.txt")), "c\n");
    // e.txt was removed from the index but is still in HEAD, so resetting the tree brings HEAD's
    // version back while the user's version sits in the stash.
    EXPECT_EQ(repository.read(QStringLiteral("e.txt")), "e\n");
    EXPECT_EQ(repository.git({ "show", "stash@{0}^3:e.txt" }).text(), "e mine");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// Git removes an untracked file it was handed but did not put into the stash (played by a stand-in that keeps the
// path from the real git and deletes the file once it has run): the answer names the file instead of succeeding.
TEST(StashPushWithUntracked, AFileRemovedButNotStashedIsNamed)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("kept.txt"), "kept\n");
    repository.write(QStringLiteral("lost.txt"), "lost\n");
    StandInPrograms programs;
    const QByteArray root = QFile::encodeName(repository.root());
    // grep -zv takes lost.txt out of the NUL-separated paths arriving on standard input, so the
    // real git never hears of it. The exit code is saved before rm runs; otherwise the script
    // would report rm's result in place of git's.
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *\"stash push\"*) grep -zv '^lost.txt$' | '" + QFile::encodeName(realGit())
            + "' \"$@\"; code=$?; rm '" + root + "/lost.txt'; exit $code;; esac\nexec '" + QFile::encodeName(realGit())
            + "' \"$@\"\n");

    const GitWriteResult result = execute(pushOf(repository, QString(), true), {}, processRunner(git));

    // Git reported success here. The answer still cannot be a success, because lost.txt is neither
    // on disk nor in the stash.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The changes were stashed as stash@{0}, but Git removed untracked files that are not in it: lost.txt. Review "
        "the working tree before continuing.");
    // kept.txt also disappeared from disk, but it is in the third parent and therefore is not
    // named in the message.
    EXPECT_EQ(repository.git({ "show", "stash@{0}^3:kept.txt" }).text(), "kept");
}

// A file the user removes between the listing and git's run: git stashed the rest and failed before it cleaned up
// (nobody stopped it), so nothing is lost and the answer says git failed and to look.
TEST(StashPushWithUntracked, FileRemovedBeforeGitRunsIsReviewedWithNothingLost)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("kept.txt"), "kept\n");
    repository.write(QStringLiteral("gone.txt"), "gone\n");
    StandInPrograms programs;
    const QByteArray root = QFile::encodeName(repository.root());
    // The file goes after the writer has listed it and before the real git reads the list, so git
    // is asked for a path that no longer exists.
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *\"stash push\"*) rm '" + root + "/gone.txt';; esac\nexec '" + QFile::encodeName(realGit())
            + "' \"$@\"\n");

    const GitWriteResult result = execute(pushOf(repository, QString(), true), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "The changes were stashed as stash@{0}, but Git failed before it finished. Review the working tree before "
        "continuing.");
    // Git failed before cleaning the tree, so the changes now exist twice, on disk and in the new
    // entry. That is why the answer is neither a success nor a plain refusal.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
    EXPECT_EQ(repository.read(QStringLiteral("kept.txt")), "kept\n");
    EXPECT_EQ(repository.git({ "show", "stash@{0}^3:kept.txt" }).text(), "kept");
}

// --- apply ---

TEST(StashApply, AppliesByIdAndKeepsTheEntry)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("new.txt"), "new\n");
    // An ASSERT, because the rest of the test makes no sense without this entry.
    ASSERT_EQ(execute(pushOf(repository, QStringLiteral("mine"), true)).outcome, GitWriteOutcome::Succeeded);
    const QString mine = stashId(repository);
    // Another program pushes one more: the entry moves down the list.
    repository.write(QStringLiteral("b.txt"), "other\n");
    repository.git({ "stash", "push", "--quiet", "-m", "other" });

    // The id is passed with a blank before it and a newline after it, and must still be
    // recognized. At this point the entry has moved from stash@{0} to stash@{1}, which is the
    // position the message has to name.
    const GitWriteResult result
        = execute(byId(repository, QStringLiteral(" ") + mine + QStringLiteral("\n"), StashAction::Apply));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Applied stash@{1}. What was staged is unstaged now, except new files. The entry stays in the stash list until "
        "you drop it.");
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
    EXPECT_EQ(repository.read(QStringLiteral("new.txt")), "new\n");
    // b.txt unchanged shows that the newer entry at stash@{0} was not the one applied.
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "b\n");
    EXPECT_EQ(stashIds(repository).size(), 2);
    EXPECT_EQ(stashId(repository, 1), mine);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(StashApply, ConflictingApplyNeedsResolutionAndKeepsTheEntry)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "stashed\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    // From the common base "1", the stash has "stashed" and HEAD now has "committed" on the same
    // line, so git's merge cannot choose and leaves a conflict.
    repository.commitFile(QStringLiteral("a.txt"), "committed\n", QStringLiteral("second"));

    const GitWriteResult result = execute(byId(repository, id, StashAction::Apply));

    EXPECT_EQ(result.outcome, GitWriteOutcome::NeedsResolution) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Applied stash@{0} with conflicts. Resolve them in Conflicts; the stash entry is kept.");
    EXPECT_TRUE(result.details.contains(u"CONFLICT")) << result.details.toStdString();
    // The U filter lists unmerged paths, so this reads the conflict from the index itself and not
    // from git's message.
    EXPECT_EQ(repository.git({ "diff", "--name-only", "--diff-filter=U" }).text(), "a.txt");
    EXPECT_EQ(stashIds(repository), QStringList { id });
}

// The stash's change was committed since: git applies nothing and the status stays, yet the change is there.
TEST(StashApply, ChangesAlreadyPresentAreProvedByTheReversePatch)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    // HEAD now holds the same "2" as the stash. The tree is clean before and after the apply, so
    // comparing the two statuses cannot tell an apply that worked from one that did nothing; the
    // stash's changes have to be looked for in the files.
    repository.commitFile(QStringLiteral("a.txt"), "2\n", QStringLiteral("same change"));

    const GitWriteResult result = execute(byId(repository, id, StashAction::Apply));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Applied stash@{0}. What was staged is unstaged now, except new files. The entry stays in the stash list until "
        "you drop it.");
    EXPECT_EQ(porcelain(repository), QString());
}

// An untracked file of the stash already exists: git applies the rest and fails, so the result asks for review.
TEST(StashApply, UntrackedFileInTheWayIsReviewedWithGitsComplaint)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.write(QStringLiteral("new.txt"), "stashed\n");
    repository.git({ "stash", "push", "--quiet", "--include-untracked" });
    const QString id = stashId(repository);
    // The content differs from the stashed one, so reading the file later tells which of the two
    // survived.
    repository.write(QStringLiteral("new.txt"), "mine\n");

    const GitWriteResult result = execute(byId(repository, id, StashAction::Apply));

    // Not a rejection, because a rejection would tell the user that nothing changed, and git has
    // already applied the tracked part of the stash.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git applied the stash except the untracked files named below, which already exist in the working tree and "
        "stayed as they are. The stash entry is kept.");
    EXPECT_EQ(repository.read(QStringLiteral("new.txt")), "mine\n");
    EXPECT_EQ(stashIds(repository), QStringList { id });
}

TEST(StashApply, LocalChangesInTheWayAreRefusedAndKept)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "stashed\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    // An uncommitted edit to a file the stash also changes. Git refuses before it writes anything,
    // so unlike the untracked file above this case is a clean rejection.
    repository.write(QStringLiteral("a.txt"), "local\n");

    const GitWriteResult result = execute(byId(repository, id, StashAction::Apply));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Git kept the working tree: local changes to the listed files would be overwritten. Commit or stash them "
        "first.");
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "local\n");
    EXPECT_EQ(stashIds(repository), QStringList { id });
}

struct GoneCase {
    std::string name;
    StashAction action;
};

void PrintTo(const GoneCase& test, std::ostream* out)
{
    *out << test.name;
}

class StashGone : public testing::TestWithParam<GoneCase> { };

TEST_P(StashGone, EntryNoLongerListedIsRefusedBeforeGitRuns)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    repository.git({ "stash", "drop", "--quiet" });
    // A second stash takes the place of the dropped one at stash@{0}. If the entry were looked up
    // by position, this newer one would be applied or dropped by mistake.
    repository.write(QStringLiteral("a.txt"), "3\n");
    repository.git({ "stash", "push", "--quiet" });
    const QStringList before = stashIds(repository);
    const StashRequest request = byId(repository, id, GetParam().action);

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result, GitWriteResult::rejected(QStringLiteral("This stash no longer exists. Open the list again.")));
    EXPECT_EQ(stashIds(repository), before);
    // A clean tree shows that the newer stash was not applied, since that would have left a.txt
    // changed.
    EXPECT_EQ(porcelain(repository), QString());
}

INSTANTIATE_TEST_SUITE_P(Actions, StashGone,
    testing::Values(GoneCase { "Apply", StashAction::Apply }, GoneCase { "Drop", StashAction::Drop }), CaseName());

// --- a stopped apply is judged by a fresh read ---

struct StoppedApplyCase {
    std::string name;
    // The stand-in's body: @GIT@ is the real git, @STARTED@ the marker it touches where the test stops it.
    QByteArray script;
    // What the answer must be after the stop. It depends on the state the repository was left in
    // and not on the mere fact that git was stopped.
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const StoppedApplyCase& test, std::ostream* out)
{
    *out << test.name;
}

class StoppedApply : public testing::TestWithParam<StoppedApplyCase> { };

TEST_P(StoppedApply, IsSucceededOrUnchangedOnlyWhenTheReadProvesIt)
{
    const StoppedApplyCase& test = GetParam();
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    StandInPrograms programs;
    // The file is the signal between script and test: the script creates it at the chosen moment,
    // and CancelOnMarker then cancels the source whose token execute was given.
    const QString started = programs.path(QStringLiteral("started"));
    QByteArray script = test.script;
    script.replace("@STARTED@", QFile::encodeName(started));
    script.replace("@GIT@", QFile::encodeName(realGit()));
    const auto git = programs.script(QStringLiteral("git"), script);
    const StashRequest request = byId(repository, id, StashAction::Apply);
    CancellationSource source;

    // The lambda limits the lifetime of the canceller: it exists before git can create the marker
    // and is gone before the checks run, and the result can still be const.
    const GitWriteResult result = [&] {
        const CancelOnMarker cancel(started, source);
        return execute(request, source.token(), processRunner(git));
    }();

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    // Whatever the answer, the entry stays until the user drops it.
    EXPECT_EQ(stashIds(repository), QStringList { id });
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// In the first case the script sleeps before calling git, so nothing changed and the answer is a
// cancellation. In the second git has finished its work when the stop comes, so the answer is a
// success although the process was ended. The sleep keeps the script alive long enough to be
// stopped there.
INSTANTIATE_TEST_SUITE_P(Moments, StoppedApply,
    testing::Values(
        StoppedApplyCase { "BeforeGitChangedAnything",
            "case \"$*\" in *\"stash apply\"*) touch '@STARTED@'; sleep 60;; esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Cancelled, QStringLiteral("Operation canceled. The original index is unchanged.") },
        StoppedApplyCase { "AfterGitApplied",
            "case \"$*\" in *\"stash apply\"*) '@GIT@' \"$@\"; touch '@STARTED@'; sleep 60;; esac\nexec '@GIT@' "
            "\"$@\"\n",
            GitWriteOutcome::Succeeded,
            QStringLiteral("Applied stash@{0}. What was staged is unstaged now, except new files. The entry stays in "
                           "the stash list until you drop it.") },
        // Git stopped with the stash's change staged, before it unstaged it: not what an apply leaves.
        StoppedApplyCase { "WithTheChangeStillStaged",
            "case \"$*\" in *\"stash apply\"*) '@GIT@' \"$@\"; '@GIT@' add a.txt; touch '@STARTED@'; sleep 60;; "
            "esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Uncertain,
            QStringLiteral("The operation could not be verified. Review the refreshed repository before trying "
                           "again.") }),
    CaseName());

// Git killed while it restores a stash's untracked files leaves its temporary index and that index's lock: both
// go, while a live process's are kept.
TEST(StoppedApplyScratch, TemporaryIndexOfAKilledGitIsRemoved)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    // The name carries the process id of the test itself, which is certain to be running during
    // the check, so this lock stands for one that another working git still holds.
    const QString live = QStringLiteral("index.stash.%1.lock").arg(::getpid());
    repository.write(QStringLiteral(".git/") + live, "");
    StandInPrograms programs;
    const QString started = programs.path(QStringLiteral("started"));
    const QByteArray gitDir = QFile::encodeName(repository.gitDir());
    // Inside the script $$ is the shell's own process id. The two files therefore belong to a
    // process that is dead once the stop has ended it. The real git has not been called for the
    // apply by then, so the tree is unchanged and the result is a cancellation.
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *\"stash apply\"*) : > '" + gitDir + "'/index.stash.$$; : > '" + gitDir
            + "'/index.stash.$$.lock; touch '" + QFile::encodeName(started) + "'; sleep 60;; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");
    const StashRequest request = byId(repository, id, StashAction::Apply);
    CancellationSource source;

    const GitWriteResult result = [&] {
        const CancelOnMarker cancel(started, source);
        return execute(request, source.token(), processRunner(git));
    }();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    // The filter matches both the temporary index and its lock, so the one remaining name proves
    // that both of the dead process's files are gone and the live lock is not.
    EXPECT_EQ(QDir(repository.gitDir()).entryList({ QStringLiteral("index.stash.*") }, QDir::Files | QDir::Hidden),
        QStringList { live });
}

// --- the read that proves a push or an apply ---

struct ProvingReadCase {
    std::string name;
    StashAction action;
    // Once git has written, the ref listing fails, so the whole repository cannot be read.
    bool wholeReadFails;
};

void PrintTo(const ProvingReadCase& test, std::ostream* out)
{
    *out << test.name;
}

class StashProvingRead : public testing::TestWithParam<ProvingReadCase> { };

TEST_P(StashProvingRead, IsTheWholeRepositorysAndItsSnapshotGoesWithTheResult)
{
    const ProvingReadCase& test = GetParam();
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "2\n");
    // Stays empty for a push, which has no entry to name yet; it is read only in the branch for an
    // apply, where it has been set.
    std::optional<QString> id;
    if (test.action == StashAction::Apply) {
        repository.git({ "stash", "push", "--quiet" });
        id = stashId(repository);
    }
    const StashRequest request = test.action == StashAction::Apply ? byId(repository, *id, StashAction::Apply)
                                                                   : pushOf(repository, QStringLiteral("mine"));
    StandInPrograms programs;
    // The marker is created only after the real push or apply has run. Until then for-each-ref
    // passes through to git, so the reads before the write work normally and only those after it
    // fail.
    const QByteArray written = QFile::encodeName(programs.path(QStringLiteral("written")));
    const QByteArray git = QFile::encodeName(realGit());
    // The script hands back git's own exit code, so the write itself looks entirely normal. Only
    // the later listing of the refs is turned into a failure.
    const auto standIn = programs.script(QStringLiteral("git"),
        test.wholeReadFails ? "case \"$*\" in *\"stash push\"*|*\"stash apply\"*) '" + git
                + "' \"$@\"; code=$?; touch '" + written + "'; exit $code;; *for-each-ref*) [ -e '" + written
                + "' ] && exit 1;; esac\nexec '" + git + "' \"$@\"\n"
                            : "exec '" + git + "' \"$@\"\n");

    const GitWriteResult result = execute(request, {}, processRunner(standIn));

    // Expected in all four cases: failing to read the whole repository must not turn a write that
    // succeeded into a doubtful one.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // An apply brings the "2" back, while a push leaves HEAD's "1" behind.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), test.action == StashAction::Apply ? "2\n" : "1\n");
    if (test.wholeReadFails) {
        // Without a whole read there is no snapshot to pass on, and the result says so with a null
        // pointer, so users of the result have to check for it.
        EXPECT_EQ(result.snapshot, nullptr);
        return;
    }
    ASSERT_NE(result.snapshot, nullptr);
    // What a read now finds; the index may have been written again since, as git's status refreshes it.
    RepositorySnapshot now = fullRead(repository);
    // A copy, so that the index fingerprint can be aligned with the later read. The other fields
    // are compared as they are.
    RepositorySnapshot shown = *result.snapshot;
    shown.indexFingerprint = now.indexFingerprint;
    EXPECT_EQ(shown, now);
    EXPECT_EQ(shown.stashHead, stashId(repository));
}

INSTANTIATE_TEST_SUITE_P(Writes, StashProvingRead,
    testing::Values(ProvingReadCase { "Push", StashAction::Push, false },
        ProvingReadCase { "Apply", StashAction::Apply, false },
        ProvingReadCase { "PushWithoutAWholeRead", StashAction::Push, true },
        ProvingReadCase { "ApplyWithoutAWholeRead", StashAction::Apply, true }),
    CaseName());

// The status before and after an apply is read as git prints it, however long: a status past the runner's output
// limit still judges the apply.
TEST(StashApply, StatusLongerThanTheOutputLimitStillJudgesIt)
{
    const TestRepository repository = committed();
    // Two digits padded with zeros give f00.txt to f59.txt, so the loop further down edits exactly
    // the files committed here.
    for (int file = 0; file < 60; ++file)
        repository.write(QStringLiteral("f%1.txt").arg(file, 2, 10, QLatin1Char('0')), "1\n");
    repository.commitAll(QStringLiteral("more"));
    repository.write(QStringLiteral("a.txt"), "2\n");
    repository.git({ "stash", "push", "--quiet" });
    const QString id = stashId(repository);
    // Sixty changed files: about 7,000 bytes of status, more than the runner below takes from one run.
    for (int file = 0; file < 60; ++file)
        repository.write(QStringLiteral("f%1.txt").arg(file, 2, 10, QLatin1Char('0')), "changed\n");

    // The second argument limits the output taken from one run to 4096 bytes, below the roughly
    // 7,000 the status needs. A status cut off at the limit could not show whether the apply
    // changed anything.
    const GitWriteResult result
        = execute(byId(repository, id, StashAction::Apply), {}, processRunner(std::make_shared<GitExecutable>(), 4096));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "2\n");
    // The sixty edits do not touch a.txt, so git can apply the stash around them, and they must
    // still be there afterwards.
    EXPECT_EQ(repository.read(QStringLiteral("f00.txt")), "changed\n");
    EXPECT_EQ(stashIds(repository), QStringList { id });
}

// --- drop ---

TEST(StashDrop, DropsTheEntryByIdWhereverItMoved)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "A\n");
    ASSERT_EQ(execute(pushOf(repository, QStringLiteral("A"))).outcome, GitWriteOutcome::Succeeded);
    const QString a = stashId(repository);
    repository.write(QStringLiteral("a.txt"), "B\n");
    // Pushing B moves A from stash@{0} to stash@{1}. Dropping whatever is on top would delete B.
    repository.git({ "stash", "push", "--quiet", "-m", "B" });
    const QString b = stashId(repository);

    const GitWriteResult result = execute(byId(repository, a, StashAction::Drop));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // The message gives the position the entry had when it was dropped and the first eight
    // characters of its id, which is what a user needs to find the commit again.
    EXPECT_EQ(result.message,
        QStringLiteral("Dropped stash@{1} (") + a.left(8)
            + QStringLiteral("). Git keeps its commit unreferenced for a while."));
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(stashIds(repository), QStringList { b });
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// Another program pushes a stash between the look-up and git's drop: git drops that one, which is put back.
TEST(StashDrop, DropThatHitAnotherEntryPutsItBack)
{
    const TestRepository repository = committed();
    repository.write(QStringLiteral("a.txt"), "A\n");
    repository.git({ "stash", "push", "--quiet", "-m", "mine" });
    const QString mine = stashId(repository);
    repository.write(QStringLiteral("a.txt"), "X\n");
    // stash create makes a commit that is not in the list yet, so the script can add it later at
    // the critical moment. It leaves the edit on disk, which is why a.txt is checked out again
    // before the request is built.
    const QString other = repository.git({ "stash", "create", "the other one" }).text();
    repository.git({ "checkout", "--quiet", "--", "a.txt" });
    StandInPrograms programs;
    // Storing the other stash just before the real drop changes the list from "mine" to "other,
    // mine". The position that was looked up for mine, stash@{0}, now holds the other one, and git
    // drops that.
    const auto git = programs.script(QStringLiteral("git"),
        "case \"$*\" in *\"stash drop\"*) '" + QFile::encodeName(realGit())
            + "' stash store -m 'On main: the other one' " + other.toUtf8() + ";; esac\nexec '"
            + QFile::encodeName(realGit()) + "' \"$@\"\n");

    const GitWriteResult result = execute(byId(repository, mine, StashAction::Drop), {}, processRunner(git));

    EXPECT_EQ(result,
        GitWriteResult::rejected(QStringLiteral(
            "Another program changed the stash list while this stash was being dropped, so Git dropped a different "
            "one. Orvo put that one back at the top of the list, and nothing was dropped. Drop the stash again.")));
    // The same order as right after the other program's push: its entry back on top, and mine,
    // never dropped, below it.
    EXPECT_EQ(stashIds(repository), (QStringList { other, mine }));
    // The subject shown in the list is stored beside the commit, so putting the entry back has to
    // restore this text as well as the id.
    EXPECT_EQ(repository.git({ "stash", "list", "-1", "--format=%gs" }).text(), "On main: the other one");
}

struct DroppedIdCase {
    std::string name;
    QByteArray output;
    // Empty when the output holds no full object id, so the caller can tell that it does not know
    // what was dropped.
    std::optional<QString> id;
};

void PrintTo(const DroppedIdCase& test, std::ostream* out)
{
    *out << test.name;
}

class DroppedId : public testing::TestWithParam<DroppedIdCase> { };

TEST_P(DroppedId, IsTheObjectIdInGitsLastParentheses)
{
    EXPECT_EQ(StashWriter::droppedId(GitResult { .standardOutput = GetParam().output }), GetParam().id);
}

// "(x)" in front must not be taken for the id, and a line ending in CRLF must not hide it. The
// seven digits of "(0123456)" are too few for a full id, so they give no id at all, just like
// output without parentheses or no output.
INSTANTIATE_TEST_SUITE_P(Outputs, DroppedId,
    testing::Values(DroppedIdCase { "Reported", "Dropped refs/stash@{0} (0123456789abcdef0123456789abcdef01234567)\r\n",
                        QStringLiteral("0123456789abcdef0123456789abcdef01234567") },
        DroppedIdCase { "LastParentheses", "Dropped (x) (0123456789abcdef0123456789abcdef01234567)\n",
            QStringLiteral("0123456789abcdef0123456789abcdef01234567") },
        DroppedIdCase { "NotAnId", "Dropped refs/stash@{0} (0123456)\n", std::nullopt },
        DroppedIdCase { "NoParentheses", "Dropped refs/stash@{0}\n", std::nullopt },
        DroppedIdCase { "Empty", "", std::nullopt }),
    CaseName());

// --- failure table ---

struct FailureCase {
    std::string name;
    // What git wrote to standard error; standard output stays empty in these cases.
    QByteArray error;
    QString sentence;
};

void PrintTo(const FailureCase& test, std::ostream* out)
{
    *out << test.name;
}

class StashFailure : public testing::TestWithParam<FailureCase> { };

TEST_P(StashFailure, FirstMatchingRowWords)
{
    EXPECT_EQ(
        StashFailureText::explain(GitResult { .exitCode = 1, .standardError = GetParam().error }), GetParam().sentence);
}

// The order of the rows matters where a text fits more than one. An unreadable file gives both
// "Permission denied" and "unable to index file", and must get the general sentence, while the
// second text alone gets the advice to rename or move the file. The capitals in UNTRACKED check
// that letter case is ignored.
INSTANTIATE_TEST_SUITE_P(Rows, StashFailure,
    testing::Values(
        FailureCase { "UntrackedOverwritten",
            "error: The following UNTRACKED working tree files would be overwritten by merge:",
            QStringLiteral("Git kept the working tree: untracked files listed below would be overwritten by files "
                           "from the stash. Move or remove them, then apply again.") },
        FailureCase { "LocalChanges", "Please commit your changes or stash them before you merge.",
            QStringLiteral("Git kept the working tree: local changes to the listed files would be overwritten. Commit "
                           "or stash them first.") },
        FailureCase { "AlreadyExists", "u.txt already exists, no checkout",
            QStringLiteral("Git applied the stash except the untracked files named below, which already exist in the "
                           "working tree and stayed as they are. The stash entry is kept.") },
        FailureCase { "IndexLock", "fatal: Unable to create '/r/.git/index.lock': File exists.",
            QStringLiteral("The Git index is locked. If a Git program is still running, wait for it to finish; if "
                           "none is, an interrupted one left index.lock in the repository's Git folder: remove that "
                           "file, then try again.") },
        FailureCase { "PermissionBeforeUnindexable",
            "error: open(\"x\"): Permission denied\nerror: unable to index file 'x'",
            QStringLiteral("Git could not complete the stash operation. Review the details below.") },
        FailureCase { "Unindexable", "error: unable to index file 'x'",
            QStringLiteral("Nothing was stashed: Git cannot keep the untracked file named below in a stash, and "
                           "stashing would delete it. Rename or move the file, or turn off \"Include untracked "
                           "files\".") },
        FailureCase { "Other", "fatal: something else",
            QStringLiteral("Git could not complete the stash operation. Review the details below.") }),
    CaseName());

} // namespace
