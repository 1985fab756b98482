// The commit composer over a real repository: committing the staged files, the message kept or emptied, the
// hints that keep the button off, amend mode, and the co-author picker.

#include "Application/Commit/AmendModel.h"
#include "Domain/Writes/CoAuthors.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests::CommitViewModelTests {
namespace {

using namespace Qt::StringLiterals;

// One commit, and a staged change of it.
TestRepository stagedFixture()
{
    // The first version of a.txt is committed and the second only added, so the index differs from
    // HEAD by this one path. A composer built over this folder has something to commit from the
    // start and lacks just the message.
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start\n\nThe first commit."_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    return folder;
}

// HEAD's message as its commit object holds it, byte for byte (the writer never edits a message).
QByteArray lastMessage(const TestRepository& folder)
{
    // cat-file prints the header lines, one blank line, then the message. The first "\n\n"
    // therefore ends the headers, and skipping its two bytes gives the message, whose own blank
    // lines stay in. A message stored by git's default cleanup would end with a newline, so a
    // compare with "Fix parser" also proves that nothing was appended.
    const QByteArray commit = folder.git({ u"cat-file"_s, u"commit"_s, u"HEAD"_s }).standardOutput;
    return commit.mid(commit.indexOf("\n\n") + 2);
}

// An ASSERT macro leaves the function with a bare return, so this helper has to return void. A
// failed open ends the helper alone; the calling test is marked as failed but runs on.
void writeHook(const TestRepository& folder, const QString& name, const QByteArray& script)
{
    const QString path = folder.gitDir() + u"/hooks/"_s + name;
    QFile hook(path);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\n" + script);
    // The script has to be flushed and the handle closed before git starts the hook: a file still
    // open for writing may hold half a script, and Linux refuses to execute it.
    hook.close();
    // Git skips a hook that lacks the execute bit, so without this the commit would go through as
    // if no hook were there.
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Follows one commit from the idle composer to the emptied one. The button needs both a staged
// file and a message, so it is off at the start for want of a message and off again at the end,
// when both are gone.
TEST(CommitViewModelTest, CommitsTheStagedFilesWithTheMessageAsTypedAndEmptiesTheEditor)
{
    const TestRepository folder = stagedFixture();
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    EXPECT_FALSE(composer.commitCommand()->canExecute());
    EXPECT_EQ(composer.commitActionText(), u"Commit staged"_s);
    EXPECT_EQ(composer.commitTip(), u"Commit staged changes (Ctrl+Enter)"_s);
    EXPECT_EQ(composer.authorText(), u"Author: Test Author <author@example.com>"_s);
    EXPECT_EQ(composer.committerText(), u"Committer: Test Committer <committer@example.com>"_s);

    composer.setCommitMessage(u"Fix parser"_s);
    ASSERT_TRUE(composer.commitCommand()->canExecute());
    StatusPageRig::run(composer.commitCommand());

    // The commit object is read through git and not through the composer, so a composer that
    // emptied its editor without committing would fail here.
    EXPECT_EQ(lastMessage(folder), "Fix parser");
    EXPECT_EQ(composer.commitMessage(), QString());
    EXPECT_TRUE(rig.lists().stagedEmpty());
    EXPECT_FALSE(composer.commitCommand()->canExecute());
}

// The hook sleeps for two seconds inside the commit, which opens a window for changing the text
// after the commit took its message and before the write ends.
TEST(CommitViewModelTest, TextTypedWhileAHookRunsStaysInTheEditor)
{
    const TestRepository folder = stagedFixture();
    writeHook(folder, u"pre-commit"_s, "sleep 2\n");
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    composer.setCommitMessage(u"Fix parser"_s);

    // The bare execute() comes back while the write is still running, which the next assertion
    // checks. The edit after it would miss its window if the test waited for the command here.
    composer.commitCommand()->execute();
    ASSERT_TRUE(rig.shell.repository().isWriting());
    composer.setCommitMessage(u"Fix parser and the lexer"_s);
    // Waits for two things: the end of the write, and a status read after it that shows a.txt gone
    // from the staged list.
    ASSERT_TRUE(runUntil([&] { return !rig.shell.repository().isWriting() && rig.lists().stagedEmpty(); }));

    // The commit carries the message as it stood at execute(), and the editor keeps the later
    // text. Emptying the editor after a successful commit must therefore depend on whether it
    // still holds the text that was committed.
    EXPECT_EQ(lastMessage(folder), "Fix parser");
    EXPECT_EQ(composer.commitMessage(), u"Fix parser and the lexer"_s);
}

// HangingHookCancelled stops a commit while its hook is still running. HookMovesHead lets the hook
// make a commit of its own, so that HEAD is no longer the commit the write started from.
enum class Fault { HangingHookCancelled, HookMovesHead };

struct FaultCase {
    std::string name;
    Fault fault;
};

// Googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failed case would be printed as raw bytes.
void PrintTo(const FaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.name;
}

class CommitUnderFaults : public testing::TestWithParam<FaultCase> { };

// The editor empties only when HEAD is proved to hold the committed message; otherwise the text stays, and the
// repository reads back whole with nothing left locked.
TEST_P(CommitUnderFaults, TheMessageStaysUnlessACommitOfItIsProved)
{
    const TestRepository folder = stagedFixture();
    const QString before = folder.head();
    // The first hook sleeps far longer than the test needs, so it ends by the cancel. The second
    // one commits with core.hooksPath pointed at /dev/null, or the inner commit would start this
    // same hook again without end. --allow-empty lets the inner commit succeed whatever its index
    // holds, and the redirects keep its output out of the outer commit.
    if (GetParam().fault == Fault::HangingHookCancelled)
        writeHook(folder, u"pre-commit"_s, "sleep 30\n");
    else
        writeHook(folder, u"pre-commit"_s,
            "git -c core.hooksPath=/dev/null commit -q --allow-empty -m 'From the hook' >/dev/null 2>&1\n");
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    composer.setCommitMessage(u"Fix parser"_s);

    composer.commitCommand()->execute();
    if (GetParam().fault == Fault::HangingHookCancelled) {
        ASSERT_TRUE(rig.shell.repository().isWriting());
        // Gives the writer time to get as far as the hook, so that the cancel meets a running hook
        // and not a write that has hardly begun.
        QThread::msleep(300);
        rig.shell.repository().writer().cancel();
    }
    // Waits for the end of the write alone, since what the lists and the editor show afterwards
    // depends on how the write ended.
    ASSERT_TRUE(runUntil([&] { return !rig.shell.repository().isWriting(); }));

    EXPECT_TRUE(readsBackWhole(folder));
    // No lock stays; the staged content stays in a private index only when the write was answered as one to
    // review (writes are then refused until a refresh).
    const QStringList left = locksAndPrivateIndexes(folder);
    // An empty list passes. A leftover such as index.lock fails on its name, and a leftover
    // private index passes only while the repository asks for a review.
    for (const QString& name : left) {
        EXPECT_TRUE(name.startsWith(u"orvo-write-"_s)) << name.toStdString();
        EXPECT_TRUE(rig.shell.repository().needsReview()) << name.toStdString();
    }
    // Either outcome is accepted as long as the editor and HEAD agree: an empty editor needs the
    // message in HEAD, and a kept text needs HEAD to hold something else. For the hook that moves
    // HEAD this pairing is the whole demand on the message.
    if (composer.commitMessage().isEmpty()) {
        EXPECT_EQ(lastMessage(folder), "Fix parser");
    } else {
        EXPECT_EQ(composer.commitMessage(), u"Fix parser"_s);
        EXPECT_NE(lastMessage(folder), "Fix parser");
    }
    // A cancelled hook has one right outcome. HEAD is the same commit as before, the message is
    // still in the editor, and a.txt still differs between HEAD and the index, which means that it
    // is still staged and the commit can be tried again.
    if (GetParam().fault == Fault::HangingHookCancelled) {
        EXPECT_EQ(folder.head(), before);
        EXPECT_EQ(composer.commitMessage(), u"Fix parser"_s);
        EXPECT_EQ(folder.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), u"a.txt"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CommitUnderFaults,
    testing::Values(FaultCase { "HangingHookCancelled", Fault::HangingHookCancelled },
        FaultCase { "HookMovesHead", Fault::HookMovesHead }),
    CaseName());

// The message is a function, so its text is built when the test body asks for it. An empty hint
// means that no hint is expected, and author is the whole author line, which without an identity
// carries the instruction to set one.
struct HintCase {
    std::string name;
    std::function<QString()> message;
    bool withoutIdentity;
    QString hint;
    QString author;
};

void PrintTo(const HintCase& hintCase, std::ostream* out)
{
    *out << hintCase.name;
}

class CommitHints : public testing::TestWithParam<HintCase> { };

TEST_P(CommitHints, KeepTheButtonOffAndTheTextAsTyped)
{
    const HintCase& hintCase = GetParam();
    const TestRepository folder = stagedFixture();
    // The fixture has made its commit by now, while the identity variables were still set. They
    // are unset before the rig is built, so that the composer's first reading already finds no
    // identity. EMAIL has to go as well, because git falls back on it for the address.
    ScopedEnvironment environment;
    if (hintCase.withoutIdentity)
        for (const char* name :
            { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL", "EMAIL" })
            environment.unset(name);
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    const QString message = hintCase.message();

    composer.setCommitMessage(message);

    EXPECT_EQ(composer.messageHint(), hintCase.hint);
    EXPECT_EQ(composer.authorText(), hintCase.author);
    EXPECT_FALSE(composer.commitCommand()->canExecute());
    // Runs the command although it has just said that it cannot run. The message must still be
    // there afterwards, character for character.
    composer.commitCommand()->execute();
    EXPECT_EQ(composer.commitMessage(), message);
}

// Three of the four cases expect this line. NoIdentity unsets the variables behind it and expects
// the instruction in its place.
const QString ownAuthor = u"Author: Test Author <author@example.com>"_s;

// TooLong is one past the limit: 64 KB is 65536 bytes, and 65537 letters x take one byte each in
// UTF-8. Blank keeps the button off without any hint, so white space counts as no message.
// NoIdentity has a good message and no hint, which leaves the missing identity as the reason for
// the disabled button.
INSTANTIATE_TEST_SUITE_P(Messages, CommitHints,
    testing::Values(
        HintCase { "TrailerOnly",
            // A co-author chosen into an empty editor.
            [] {
                return Domain::CoAuthors::with(QString(), Domain::GitIdentity { u"Ann"_s, u"ann@example.com"_s });
            },
            false, u"Write the commit's subject above its Co-authored-by lines."_s, ownAuthor },
        HintCase { "TooLong", [] { return QString(65537, u'x'); }, false,
            u"Enter a commit message of at most 64 KB without NUL characters."_s, ownAuthor },
        HintCase { "Blank", [] { return u"  \n"_s; }, false, QString(), ownAuthor },
        HintCase { "NoIdentity", [] { return u"Fix parser"_s; }, true, QString(),
            u"Set Git user.name and user.email, then refresh to enable commit."_s }),
    CaseName());

// The text is typed before amend mode begins, so that there is something to put aside. The loaded
// message must not overwrite it for good: leaving amend mode brings the typed text back.
TEST(CommitViewModelTest, AmendLoadsTheLastMessageAndTurningItOffRestoresTheTypedText)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start\n\nThe first commit."_s);
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    composer.setCommitMessage(u"Half a thought"_s);
    EXPECT_TRUE(composer.canAmend());
    // Nothing is staged: a commit cannot run.
    EXPECT_FALSE(composer.commitCommand()->canExecute());

    finish(composer.beginAmendAsync());

    EXPECT_TRUE(composer.isAmending());
    // Compares the beginning only, which leaves room for a newline at the end of the stored
    // message.
    EXPECT_TRUE(composer.commitMessage().startsWith(u"Start\n\nThe first commit."_s));
    EXPECT_EQ(composer.commitActionText(), u"Amend commit"_s);
    EXPECT_EQ(composer.commitTip(), u"Replace the last commit with this message and whatever is staged (Ctrl+Enter)"_s);
    // An amend may change the message alone.
    EXPECT_TRUE(composer.commitCommand()->canExecute());
    // This repository has no remote, so the last commit cannot have been pushed and there is
    // nothing to warn about.
    EXPECT_EQ(composer.amendWarning(), QString());

    composer.setIsAmending(false);

    EXPECT_FALSE(composer.isAmending());
    EXPECT_EQ(composer.commitMessage(), u"Half a thought"_s);
    EXPECT_EQ(composer.commitActionText(), u"Commit staged"_s);
}

// The amended commit is also the root commit, so the replacement has to work without a parent.
// Nothing is staged, and the new message is the whole change.
TEST(CommitViewModelTest, AnAmendReplacesTheLastCommitAndEndsAmendMode)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    const QString before = folder.head();
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    finish(composer.beginAmendAsync());

    composer.setCommitMessage(u"Start, reworded"_s);
    StatusPageRig::run(composer.commitCommand());

    EXPECT_EQ(lastMessage(folder), "Start, reworded");
    // A new hash shows that another commit was made, and the count of 1 shows that it took the old
    // one's place. A plain commit on top would give a new hash too, but a count of 2.
    EXPECT_NE(folder.head(), before);
    EXPECT_EQ(folder.git({ u"rev-list"_s, u"--count"_s, u"HEAD"_s }).text(), u"1"_s);
    EXPECT_FALSE(composer.isAmending());
}

TEST(CommitViewModelTest, AmendingAPushedCommitWarnsThatPushWillReplaceIt)
{
    TestRepository remote = TestRepository::bare();
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    // The -u makes origin/main the upstream of main, and the push leaves a remote-tracking branch
    // at this commit. The warning names that branch.
    folder.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();

    finish(composer.beginAmendAsync());

    // The warning may arrive after the message has been loaded, so the finished beginAmendAsync()
    // is not enough to check it.
    ASSERT_TRUE(runUntil([&] { return !composer.amendWarning().isEmpty(); }));
    EXPECT_EQ(composer.amendWarning(),
        u"This commit is already on origin/main. After amending, Push will have to replace it there."_s);
}

TEST(CommitViewModelTest, CoAuthorsArePickedFromTheHistoryAndRemovedWithTheirLine)
{
    ScopedEnvironment environment;
    TestRepository folder;
    // Commits under a chosen author. The file name serves as path and as message, so each call
    // needs a new name to have something to commit.
    const auto commitAs = [&](const QByteArray& name, const QByteArray& email, const QString& file) {
        environment.set("GIT_AUTHOR_NAME", name);
        environment.set("GIT_AUTHOR_EMAIL", email);
        folder.commitFile(file, "x\n", file);
    };
    commitAs("Bea", "bea@example.com", u"1.txt"_s);
    commitAs("Ann", "ann@example.com", u"2.txt"_s);
    commitAs("Ann", "ann@example.com", u"3.txt"_s);
    // The identity goes back before the rig is built. Otherwise Ann, the last author set, would be
    // the composer's own author and not a co-author to pick.
    environment.set("GIT_AUTHOR_NAME", "Test Author");
    environment.set("GIT_AUTHOR_EMAIL", "author@example.com");
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    ViewModels::CoAuthorsViewModel& picker = *composer.coAuthorPicker();
    composer.setCommitMessage(u"Fix parser"_s);

    // Leaves a search behind that matches nobody. Opening the picker has to clear it, which the
    // empty search below proves, so that a reopened picker starts with its full list.
    picker.setSearch(u"zzz"_s);
    picker.setIsOpen(true);
    StatusPageRig::run(picker.openCommand());
    ASSERT_TRUE(runUntil([&] { return !picker.choices().isEmpty(); }));
    EXPECT_EQ(picker.search(), QString());
    // Ann made two commits and still appears once: the choices are people, not commits.
    EXPECT_EQ(picker.choiceTexts(), (QStringList { u"Ann <ann@example.com>"_s, u"Bea <bea@example.com>"_s }));
    // "BE" finds "Bea", so the search ignores case.
    picker.setSearch(u"BE"_s);
    EXPECT_EQ(picker.choiceTexts(), QStringList { u"Bea <bea@example.com>"_s });
    // Nobody in the history is called Cy. Text already in the form of a name and an address in
    // angle brackets is offered as a choice itself, which lets the user add someone who has not
    // committed here.
    picker.setSearch(u"Cy <cy@example.com>"_s);
    EXPECT_EQ(picker.choiceTexts(), QStringList { u"Cy <cy@example.com>"_s });

    // Choosing closes the picker and edits the message itself: the trailer goes below the subject
    // after a blank line, as git expects of trailers. The list of co-authors then shows the same
    // person.
    picker.chooseCommand()->execute(u"Ann <ann@example.com>"_s);

    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(composer.commitMessage(), u"Fix parser\n\nCo-authored-by: Ann <ann@example.com>"_s);
    EXPECT_EQ(composer.coAuthorTexts(), QStringList { u"Ann <ann@example.com>"_s });
    // The same person again changes nothing.
    picker.chooseCommand()->execute(u"Ann <ann@example.com>"_s);
    EXPECT_EQ(composer.coAuthorTexts(), QStringList { u"Ann <ann@example.com>"_s });

    // Removal takes the blank line out together with the trailer, so the message is again exactly
    // what was typed.
    composer.removeCoAuthorCommand()->execute(u"Ann <ann@example.com>"_s);
    EXPECT_EQ(composer.commitMessage(), u"Fix parser"_s);
    EXPECT_TRUE(composer.coAuthorTexts().isEmpty());
}

// A message that names the same co-author twice shows two chips; once one line is gone, one chip stays.
TEST(CommitViewModelTest, AChipOfACoAuthorNamedTwiceLeavesWithItsLine)
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.commitAll(u"Base"_s);
    StatusPageRig rig(folder);
    ViewModels::CommitViewModel& composer = rig.composer();
    const QString ann = u"Co-authored-by: Ann <ann@example.com>"_s;
    // Reads the chips through the model interface, as a view would. roleNames() maps role numbers
    // to names, so key("display") looks the number up from the name.
    const auto chips = [&] {
        QStringList texts;
        const QAbstractItemModel& rows = *composer.coAuthorRows();
        for (int position = 0; position < rows.rowCount(); ++position)
            texts << rows.index(position, 0).data(rows.roleNames().key("display")).toString();
        return texts;
    };

    // Two identical trailer lines make two rows with equal texts, and the rows follow the message
    // at once, without a wait.
    composer.setCommitMessage(u"Fix parser\n\n"_s + ann + u'\n' + ann);
    ASSERT_EQ(chips(), (QStringList { u"Ann <ann@example.com>"_s, u"Ann <ann@example.com>"_s }));

    // One of two equal rows has to go. An update that asked only whether a row's text still occurs
    // in the message would answer yes for both and keep two chips.
    composer.setCommitMessage(u"Fix parser\n\n"_s + ann);
    EXPECT_EQ(chips(), QStringList { u"Ann <ann@example.com>"_s });
    EXPECT_EQ(composer.coAuthorRows()->count(), 1);
}

} // namespace
} // namespace Orvo::Tests::CommitViewModelTests
