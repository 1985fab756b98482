/*
 * Checks how a rebase in progress is read from a git directory. The details come from the files in
 * "rebase-merge", joined by the REBASE_HEAD root ref and, for some stops, git's MERGE_MSG; a
 * rebase of the apply backend only gets a fixed placeholder. Real git produces the common states,
 * while most edge cases start from one valid set of files, change a few entries and read the
 * result. Besides the steps and commits, the tests pin down the reason a rebase cannot be
 * continued, the flags for an unfinished squash or fixup, and the fingerprint that follows each
 * entry.
 */
#include "Infrastructure/Git/State/RebaseMetadataReader.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/ObjectIds.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RebaseCommit;
using Orvo::Domain::RepositoryRebase;
using Orvo::Tests::anotherObjectId;
using Orvo::Tests::edited;
using Orvo::Tests::sampleObjectId;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

// One more full id of 40 digits, so that a check can tell which of several sources a value came
// from.
const QString idC = QStringLiteral("fedcba9876543210fedcba9876543210fedcba98");
const QString detachedSentence
    = QStringLiteral("This rebase started on a detached HEAD. Continue or abort it in your Git tools.");
const QString unreadableSentence
    = QStringLiteral("Git's rebase state could not be read. Continue or abort it in your Git tools.");
const QString autostashSentence
    = QStringLiteral("This rebase uses an autostash. Continue or abort it in your Git tools.");
const QString applySentence
    = QStringLiteral("This rebase uses Git's apply backend. Continue or abort it in your Git tools.");

// The order in which the entries are hashed, so it must stay in step with the reader: one test
// rebuilds the hashed bytes from this list. "message-squash" is not in it, because that test adds
// it separately.
const QStringList entryNames { "head-name", "onto", "orig-head", "msgnum", "end", "stopped-sha", "amend", "done",
    "git-rebase-todo", "message", "autostash", "squash-onto", "current-fixups" };

// Without refs there is no REBASE_HEAD. Throws when no rebase is found, so that callers can use
// the result directly.
RepositoryRebase readRebase(const QString& gitDirectory, const RootRefs& refs = {})
{
    const std::optional<RepositoryRebase> rebase = RebaseMetadataReader::read(gitDirectory, refs, {});
    if (!rebase)
        throw std::runtime_error("no rebase");
    return *rebase;
}

// Three commits on "main", each adding its own file.
QStringList threeCommits(const TestRepository& repository)
{
    // Oldest first: ids[0] is "c1" and ids[2] is "c3". As no two commits share a file, replaying
    // them does not conflict.
    QStringList ids;
    for (int i = 1; i <= 3; ++i)
        ids.append(repository.commitFile(
            QStringLiteral("f%1.txt").arg(i), QByteArray::number(i) + "\n", QStringLiteral("c%1").arg(i)));
    return ids;
}

void stopAtEdit(const TestRepository& repository)
{
    repository.git({ "-c", "sequence.editor=sed -i -e '1s/^pick/edit/'", "rebase", "-q", "-i", "HEAD~2" });
}

// A git directory holding "rebase-merge" with the given files.
struct StateFolder {
    // Removed from disk together with this object, so the state lasts only as long as the
    // StateFolder.
    QTemporaryDir git;

    explicit StateFolder(const QMap<QString, QByteArray>& files)
    {
        // Made even when there are no files, because the folder itself is what marks a rebase.
        QDir(git.path()).mkdir("rebase-merge");
        for (auto it = files.begin(); it != files.end(); ++it)
            set(it.key(), it.value());
    }
    // Also replaces an entry that is already there, which lets a test change the state between two
    // reads.
    void set(const QString& name, const QByteArray& content) const
    {
        writeFile(git.filePath("rebase-merge/" + name), content);
    }
    // A call such as readRebase(StateFolder(files).path()) is fine, as the temporary lives until
    // the whole expression is done. Storing the path of a temporary would leave it pointing to a
    // deleted folder.
    QString path() const { return git.path(); }
};

// The state of a branch rebase that stopped cleanly.
QMap<QString, QByteArray> onBranch()
{
    // One step done and one to do, which agrees with "msgnum" 1 and "end" 2. The optional entries
    // are left out: no fold, no autostash, no message and no "amend".
    return { { "head-name", "refs/heads/topic\n" }, { "onto", sampleObjectId.toLatin1() + "\n" },
        { "orig-head", anotherObjectId.toLatin1() + "\n" }, { "msgnum", "1\n" }, { "end", "2\n" },
        { "done", "pick " + idC.toLatin1() + " first\n" },
        { "git-rebase-todo", "pick " + sampleObjectId.toLatin1() + " second\n" } };
}

TEST(RebaseMetadataReaderTest, ARebaseStoppedForEdit)
{
    TestRepository repository;
    const QStringList ids = threeCommits(repository);
    stopAtEdit(repository);

    const RootRefs refs = RootRefs::fromFiles(repository.gitDir());
    const RepositoryRebase rebase = readRebase(repository.gitDir(), refs);
    EXPECT_EQ(rebase.branch, QStringLiteral("main"));
    // The list began at HEAD~2, so the commits are replayed onto "c1", while origHead is the old
    // tip "c3".
    EXPECT_EQ(rebase.onto, ids[0]);
    EXPECT_EQ(rebase.origHead, ids[2]);
    EXPECT_EQ(rebase.linesDone, 1);
    EXPECT_EQ(rebase.done, (QList<RebaseCommit> { RebaseCommit { .action = "edit", .id = ids[1], .subject = "c2" } }));
    EXPECT_EQ(rebase.todo, (QList<RebaseCommit> { RebaseCommit { .action = "pick", .id = ids[2], .subject = "c3" } }));
    EXPECT_EQ(rebase.stopped, ids[1]);
    EXPECT_EQ(rebase.message, QString::fromUtf8(repository.read(".git/rebase-merge/message")));
    EXPECT_TRUE(rebase.message->startsWith("c2\n"));
    EXPECT_EQ(rebase.limitation, QString());
    EXPECT_EQ(rebase.ontoName, std::nullopt);
    // This follows from an "amend" file without a fold; the table of fold cases below covers the
    // combinations.
    EXPECT_TRUE(rebase.stoppedForEdit);
    EXPECT_FALSE(rebase.foldNotCommitted);
    EXPECT_FALSE(rebase.foldPutBack);
    EXPECT_FALSE(rebase.foldRepeatsMessage);
    EXPECT_FALSE(rebase.foldPlanChanged);

    // Unchanged state, unchanged fingerprint; editing the todo list or moving REBASE_HEAD changes it.
    EXPECT_EQ(readRebase(repository.gitDir(), refs).fingerprint, rebase.fingerprint);
    // The folder is the same, but without refs the REBASE_HEAD entry is missing, and that alone
    // changes the hash.
    EXPECT_NE(readRebase(repository.gitDir(), RootRefs {}).fingerprint, rebase.fingerprint);
    repository.write(".git/rebase-merge/git-rebase-todo", "drop " + ids[2].toUtf8() + " c3\n");
    const RepositoryRebase edited = readRebase(repository.gitDir(), refs);
    EXPECT_NE(edited.fingerprint, rebase.fingerprint);
    EXPECT_EQ(edited.todo, (QList<RebaseCommit> { RebaseCommit { .action = "drop", .id = ids[2], .subject = "c3" } }));
}

TEST(RebaseMetadataReaderTest, ARebaseStartedOnADetachedHead)
{
    TestRepository repository;
    threeCommits(repository);
    repository.git({ "checkout", "-q", "--detach" });
    stopAtEdit(repository);
    // Git writes this text where the name of a branch would stand. The check makes sure the test
    // really covers that form.
    ASSERT_EQ(repository.read(".git/rebase-merge/head-name"), "detached HEAD\n");

    const RepositoryRebase rebase = readRebase(repository.gitDir(), RootRefs::fromFiles(repository.gitDir()));
    EXPECT_EQ(rebase.branch, QString());
    EXPECT_EQ(rebase.limitation, detachedSentence);
}

TEST(RebaseMetadataReaderTest, GitsApplyBackendGetsAPlaceholder)
{
    TestRepository repository;
    repository.commitFile("f.txt", "base\n", "base");
    repository.git({ "checkout", "-q", "-b", "topic" });
    repository.commitFile("f.txt", "topic\n", "topic");
    repository.git({ "checkout", "-q", "main" });
    repository.commitFile("f.txt", "main\n", "main");
    repository.git({ "checkout", "-q", "topic" });
    // The conflict keeps the "rebase-apply" folder in place; a rebase that succeeds would remove
    // it.
    EXPECT_NE(repository.tryGit({ "rebase", "--apply", "main" }).exitCode, 0);
    ASSERT_TRUE(QFileInfo(repository.path(".git/rebase-apply")).isDir());

    const RepositoryRebase rebase = readRebase(repository.gitDir(), RootRefs::fromFiles(repository.gitDir()));
    // The whole value is compared, so the fields not named here must have their defaults. The
    // fingerprint is the plain word "apply" and no hash.
    EXPECT_EQ(rebase,
        (RepositoryRebase { .branch = QString(),
            .origHead = QString(),
            .message = QString(),
            .fingerprint = QStringLiteral("apply"),
            .limitation = applySentence }));
}

TEST(RebaseMetadataReaderTest, AMailboxApplyIsNoRebase)
{
    QTemporaryDir git;
    EXPECT_EQ(RebaseMetadataReader::read(git.path(), RootRefs {}, {}), std::nullopt);
    // "git am" uses the same folder as the apply backend and marks it with the file "applying", so
    // this must not be shown as a rebase.
    writeFile(git.filePath("rebase-apply/applying"), "");
    EXPECT_EQ(RebaseMetadataReader::read(git.path(), RootRefs {}, {}), std::nullopt);
    writeFile(git.filePath("rebase-merge"), "a file, not the folder");
    EXPECT_EQ(RebaseMetadataReader::read(git.path(), RootRefs {}, {}), std::nullopt);
}

// Changes to the files of onBranch(): a value adds or replaces an entry, and no value removes it.
// The other fields are the expected results.
struct LimitationCase {
    const char* name;
    QMap<QString, std::optional<QByteArray>> changes;
    QString branch;
    QString onto;
    QString limitation;
};

[[maybe_unused]] void PrintTo(const LimitationCase& test, std::ostream* out)
{
    *out << test.name;
}

class RebaseLimitations : public testing::TestWithParam<LimitationCase> { };

TEST_P(RebaseLimitations, FirstMatchWins)
{
    QMap<QString, QByteArray> files = onBranch();
    // GetParam() returns a reference, so begin() and end() belong to the same map although it is
    // called twice.
    for (auto it = GetParam().changes.begin(); it != GetParam().changes.end(); ++it) {
        if (it.value())
            files.insert(it.key(), *it.value());
        else
            files.remove(it.key());
    }
    const StateFolder state(files);
    const RepositoryRebase rebase = readRebase(state.path());
    EXPECT_EQ(rebase.branch, GetParam().branch);
    EXPECT_EQ(rebase.onto, GetParam().onto);
    EXPECT_EQ(rebase.limitation, GetParam().limitation);
}

// A detached HEAD is reported before unreadable state, and that before an autostash. An invalid
// "onto" is still handed out as read, such as "not an id". With "squash-onto" present the onto
// field is empty, yet the "onto" file must hold a valid id all the same.
INSTANTIATE_TEST_SUITE_P(Cases, RebaseLimitations,
    testing::Values(LimitationCase { "Continuable", {}, "topic", sampleObjectId, QString() },
        LimitationCase {
            "RootRebaseWithSquashOnto", { { "squash-onto", idC.toLatin1() + "\n" } }, "topic", QString(), QString() },
        LimitationCase {
            "Detached", { { "head-name", "detached HEAD\n" } }, QString(), sampleObjectId, detachedSentence },
        LimitationCase { "NoHeadName", { { "head-name", std::nullopt } }, QString(), sampleObjectId, detachedSentence },
        LimitationCase {
            "PrefixOnly", { { "head-name", "refs/heads/\n" } }, QString(), sampleObjectId, detachedSentence },
        LimitationCase { "OtherNamespace", { { "head-name", "refs/remotes/origin/topic\n" } }, QString(),
            sampleObjectId, detachedSentence },
        LimitationCase { "DetachedBeforeAutostash",
            { { "head-name", "detached HEAD" }, { "autostash", idC.toLatin1() } }, QString(), sampleObjectId,
            detachedSentence },
        LimitationCase { "InvalidOnto", { { "onto", "not an id\n" } }, "topic", "not an id", unreadableSentence },
        LimitationCase { "NoOrigHead", { { "orig-head", std::nullopt } }, "topic", sampleObjectId, unreadableSentence },
        LimitationCase { "InvalidOntoWithSquashOnto", { { "onto", "x" }, { "squash-onto", idC.toLatin1() } }, "topic",
            QString(), unreadableSentence },
        LimitationCase {
            "Autostash", { { "autostash", idC.toLatin1() + "\n" } }, "topic", sampleObjectId, autostashSentence },
        LimitationCase { "InvalidOntoBeforeAutostash", { { "onto", "x" }, { "autostash", idC.toLatin1() } }, "topic",
            "x", unreadableSentence }),
    Orvo::Tests::CaseName());

// Without a value there is no "msgnum" file at all, which is different from an empty one.
struct MsgnumCase {
    const char* name;
    std::optional<QByteArray> msgnum;
    int linesDone;
};

[[maybe_unused]] void PrintTo(const MsgnumCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.msgnum);
}

class RebaseLinesDone : public testing::TestWithParam<MsgnumCase> { };

TEST_P(RebaseLinesDone, OnlyDigitsCount)
{
    QMap<QString, QByteArray> files = onBranch();
    // The default has to go first, or the case without a file would read the 1 from onBranch().
    files.remove("msgnum");
    if (GetParam().msgnum)
        files.insert("msgnum", *GetParam().msgnum);
    EXPECT_EQ(readRebase(StateFolder(files).path()).linesDone, GetParam().linesDone);
}

// White space around the number is dropped, so " 12 \r\n" gives 12, but a sign, a letter or an
// inner space makes the whole entry 0. 2147483647 is the largest 32-bit int; one more gives 0 and
// neither wraps nor stops at the limit. Only ASCII digits count.
INSTANTIATE_TEST_SUITE_P(Cases, RebaseLinesDone,
    testing::Values(MsgnumCase { "Plain", "3\n", 3 }, MsgnumCase { "Padded", " 12 \r\n", 12 },
        MsgnumCase { "LeadingZeros", "007", 7 }, MsgnumCase { "Absent", std::nullopt, 0 },
        MsgnumCase { "Empty", "", 0 }, MsgnumCase { "Negative", "-1", 0 }, MsgnumCase { "Plus", "+3", 0 },
        MsgnumCase { "Letters", "3a", 0 }, MsgnumCase { "Inner space", "1 2", 0 },
        MsgnumCase { "Largest", "2147483647", 2147483647 }, MsgnumCase { "OutOfRange", "2147483648", 0 },
        MsgnumCase { "ArabicIndicDigits", "\xd9\xa3", 0 }),
    Orvo::Tests::CaseName());

TEST(RebaseMetadataReaderTest, StoppedPrefersAValidRebaseHead)
{
    QMap<QString, QByteArray> files = onBranch();
    // The space and the newline around the id show that the entry is trimmed before it is checked.
    files.insert("stopped-sha", " " + anotherObjectId.toLatin1() + "\n");
    const StateFolder state(files);
    EXPECT_EQ(readRebase(state.path(), RootRefs { .values = { { "REBASE_HEAD", idC } } }).stopped, idC);
    // An invalid REBASE_HEAD does not hide the file: the reader falls back to "stopped-sha".
    EXPECT_EQ(readRebase(state.path(), RootRefs { .values = { { "REBASE_HEAD", "bad" } } }).stopped, anotherObjectId);
    EXPECT_EQ(readRebase(state.path()).stopped, anotherObjectId);
    state.set("stopped-sha", "bad\n");
    // With no valid id in either place there is no stopped commit, and the bad text is not passed
    // on.
    EXPECT_EQ(readRebase(state.path()).stopped, std::nullopt);
}

TEST(RebaseMetadataReaderTest, MessageSources)
{
    QMap<QString, QByteArray> files = onBranch();
    const StateFolder state(files);
    // No message file and no fold: git's MERGE_MSG.
    EXPECT_EQ(readRebase(state.path()).message, QString());
    // This file lies in the git directory itself, beside the "rebase-merge" folder.
    writeFile(state.git.filePath("MERGE_MSG"), "conflicted step\n");
    EXPECT_EQ(readRebase(state.path()).message, QStringLiteral("conflicted step\n"));
    // The step's own message file, kept as read.
    state.set("message", "own message\n\n");
    // MERGE_MSG is still there, so this also shows that the step's own file wins. Trailing
    // newlines stay, unlike in the message of a merge.
    EXPECT_EQ(readRebase(state.path()).message, QStringLiteral("own message\n\n"));
}

TEST(RebaseMetadataReaderTest, ASquashWithoutItsMessageFileReadsMessageSquash)
{
    QMap<QString, QByteArray> files = onBranch();
    // A "current-fixups" file that is not blank means that a fold, a run of squash or fixup steps,
    // is under way.
    files.insert("current-fixups", "squash " + idC.toLatin1() + "\n");
    files.insert("git-rebase-todo", "squash " + sampleObjectId.toLatin1() + " second\n");
    files.insert("message-squash", "# This is a combination of 2 commits.\n");
    files.insert("amend", idC.toLatin1());
    const StateFolder state(files);
    // A decoy: during a fold without a message file, this text must not be used.
    writeFile(state.git.filePath("MERGE_MSG"), "not this one\n");

    const RepositoryRebase rebase = readRebase(state.path());
    EXPECT_EQ(rebase.message, QStringLiteral("# This is a combination of 2 commits.\n"));
    EXPECT_TRUE(rebase.foldPutBack);
    EXPECT_TRUE(rebase.foldNotCommitted);
    // "amend" exists, but during a fold it does not mean that the rebase stopped for an edit.
    EXPECT_FALSE(rebase.stoppedForEdit);
    EXPECT_TRUE(rebase.foldRepeatsMessage);

    // The fingerprint covers "message-squash" under its own name, and not MERGE_MSG.
    QByteArray stream;
    // Each entry goes in as its name, 0, then 1 and the content if the file exists, then 0. A
    // missing "amend" is thus the name and 00 00, an empty one the name and 00 01 00.
    for (const QString& name : entryNames) {
        stream += name.toUtf8() + '\0';
        if (files.contains(name))
            stream += '\x01' + files.value(name);
        stream += '\0';
    }
    stream += QByteArray("message-squash") + '\0' + '\x01' + files.value("message-squash") + '\0';
    // REBASE_HEAD comes last and is missing here, so only its name and two zero bytes go in.
    stream += QByteArray("REBASE_HEAD") + '\0' + '\0';
    EXPECT_EQ(rebase.fingerprint, Orvo::Tests::sha256Text(stream));
    writeFile(state.git.filePath("MERGE_MSG"), "changed\n");
    // The message did not come from MERGE_MSG, so a change there leaves the fingerprint alone.
    EXPECT_EQ(readRebase(state.path()).fingerprint, rebase.fingerprint);
    state.set("message-squash", "changed\n");
    EXPECT_NE(readRebase(state.path()).fingerprint, rebase.fingerprint);
}

struct FoldCase {
    const char* name;
    QByteArray fixups;
    bool message;
    bool amend;
    QByteArray todo;
    bool putBack;
    bool notCommitted;
    bool stoppedForEdit;
    bool repeatsMessage;
    bool planChanged;
};

[[maybe_unused]] void PrintTo(const FoldCase& test, std::ostream* out)
{
    *out << test.name << ": fixups " << testing::PrintToString(test.fixups) << ", todo "
         << testing::PrintToString(test.todo);
}

class RebaseFolds : public testing::TestWithParam<FoldCase> { };

TEST_P(RebaseFolds, Flags)
{
    const FoldCase& test = GetParam();
    QMap<QString, QByteArray> files = onBranch();
    // Written even when the text is empty or blank, so these cases cover a file that is present
    // but names no fold.
    files.insert("current-fixups", test.fixups);
    files.insert("git-rebase-todo", test.todo);
    if (test.message)
        files.insert("message", "message\n");
    if (test.amend)
        files.insert("amend", idC.toLatin1());
    const RepositoryRebase rebase = readRebase(StateFolder(files).path());
    EXPECT_EQ(rebase.foldPutBack, test.putBack);
    EXPECT_EQ(rebase.foldNotCommitted, test.notCommitted);
    EXPECT_EQ(rebase.stoppedForEdit, test.stoppedForEdit);
    EXPECT_EQ(rebase.foldRepeatsMessage, test.repeatsMessage);
    EXPECT_EQ(rebase.foldPlanChanged, test.planChanged);
}

// Two possible next steps, one that folds and one that does not. Both name another commit than the
// idC used in the fixups.
const QByteArray squashNext = "squash " + sampleObjectId.toLatin1() + " next\n";
const QByteArray pickNext = "pick " + sampleObjectId.toLatin1() + " next\n";

// A fold without "message" was put back. It is not committed when it was put back or when "amend"
// exists; "amend" without a fold means a stop for edit. The plan changed only if a step was put
// back and the next one names another commit: idC followed by idC did not change, idC followed by
// sampleObjectId did. In FoldAmending the next commit differs too, but nothing was put back, so
// that flag stays false.
INSTANTIATE_TEST_SUITE_P(Cases, RebaseFolds,
    testing::Values(FoldCase { "NoFoldEdit", "", true, true, pickNext, false, false, true, false, false },
        FoldCase { "BlankFixupsEdit", " \n\t\n", false, true, pickNext, false, false, true, false, false },
        FoldCase {
            "FoldPutBack", "fixup " + idC.toLatin1() + "\n", false, false, pickNext, true, true, false, false, true },
        // The step that was put back is the next one again: the plan did not change.
        FoldCase { "FoldPutBackSquashAgain", "squash " + idC.toLatin1() + "\n", false, false,
            "squash " + idC.toLatin1() + " again\n", true, true, false, true, false },
        FoldCase { "FoldPutBackOtherSquash", "squash " + idC.toLatin1() + "\n", false, false, squashNext, true, true,
            false, true, true },
        FoldCase { "FoldAmending", "fixup " + idC.toLatin1() + "\n", true, true, squashNext, false, true, false, false,
            false },
        FoldCase { "FoldWithMessageOnly", "fixup " + idC.toLatin1() + "\n", true, false, squashNext, false, false,
            false, false, false }),
    Orvo::Tests::CaseName());

TEST(RebaseMetadataReaderTest, EveryEntryFeedsTheFingerprint)
{
    const StateFolder state(onBranch());
    const QString base = *readRebase(state.path()).fingerprint;
    EXPECT_EQ(*readRebase(state.path()).fingerprint, base);
    EXPECT_EQ(base.size(), 64);
    for (const QString& name : entryNames) {
        QMap<QString, QByteArray> files = onBranch();
        // For an entry that onBranch() lacks, value() is empty and the file becomes just "x"; the
        // others get an "x" at their end. Some are then invalid, such as "1\nx" for "msgnum", but
        // reading them must still succeed.
        files.insert(name, files.value(name) + "x");
        EXPECT_NE(*readRebase(StateFolder(files).path()).fingerprint, base) << name.toStdString();
    }
    // "end" feeds only the fingerprint.
    QMap<QString, QByteArray> files = onBranch();
    files.insert("end", "9\n");
    const RepositoryRebase other = readRebase(StateFolder(files).path());
    // With the fingerprint set back in a copy, the two results must be equal in full, so "end"
    // reaches no other field.
    EXPECT_EQ(edited(other, [&](auto& copy) { copy.fingerprint = base; }), readRebase(state.path()));
    // A REBASE_HEAD with an empty value is present, and so hashes differently from one that is
    // missing.
    EXPECT_NE(readRebase(state.path(), RootRefs { .values = { { "REBASE_HEAD", "" } } }).fingerprint, base);
}

TEST(RebaseMetadataReaderTest, AnUnreadableEntryFails)
{
    const StateFolder state(onBranch());
    // mkfifo fails on a path that exists, so the regular file has to make way first.
    QFile::remove(state.git.filePath("rebase-merge/done"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(state.git.filePath("rebase-merge/done")).constData(), 0600), 0);
    EXPECT_THROW(RebaseMetadataReader::read(state.path(), RootRefs {}, {}), Orvo::Domain::IOException);
    // A folder in place of an entry counts as missing, like git's own file test.
    QFile::remove(state.git.filePath("rebase-merge/done"));
    QDir(state.git.filePath("rebase-merge")).mkdir("done");
    EXPECT_EQ(readRebase(state.path()).done, QList<RebaseCommit>());
}

TEST(RebaseMetadataReaderTest, HonoursCancellation)
{
    // The state is complete and valid, so nothing but the token can stop the read.
    const StateFolder state(onBranch());
    Orvo::Domain::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(RebaseMetadataReader::read(state.path(), RootRefs {}, cancelled.token()),
        Orvo::Domain::OperationCanceledException);
    EXPECT_THROW(RebaseMetadataReader::read(QString(), RootRefs {}, {}), Orvo::Domain::ArgumentException);
}

} // namespace
