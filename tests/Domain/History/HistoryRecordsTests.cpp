/*
 * Checks the values that the history records derive from their fields: short ids, captions, dates,
 * text forms, reference flags, signature results and query limits. Commits come from one helper
 * and are then altered field by field, while the mappings run through tables with one row per
 * rule. Equality is tested beside the derived values, because a record must differ as soon as one
 * of its fields does. No repository is read; the signature letters and checker messages are plain
 * strings.
 */
#include "Domain/History/CommitDetails.h"
#include "Domain/History/CommitSignature.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/History/HistoryPage.h"
#include "Domain/History/HistoryQuery.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// The author, email, parents, references and paths keep their defaults, which the text form test
// relies on when it expects them empty or null.
HistoryCommit commitWith(const QString& subject)
{
    HistoryCommit commit;
    commit.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    commit.subject = subject;
    commit.date = QStringLiteral("2024-05-01T12:30:00+02:00");
    return commit;
}

// A missing letter and an empty one are separate inputs, hence the optional.
struct SignatureCase {
    std::optional<QString> letter;
    const char* output;
    SignatureCheck expected;
};

} // namespace

TEST(HistoryCommitTest, ComputedMembers)
{
    HistoryCommit commit = commitWith(QStringLiteral("Fix"));
    // The short id is the first ten characters of the full id.
    EXPECT_EQ(commit.shortId(), "0123456789");
    EXPECT_EQ(commit.caption(), "0123456789 · Fix");
    // The separator stays even when the subject is empty.
    EXPECT_EQ(commitWith(QString()).caption(), "0123456789 · ");
    EXPECT_EQ(commit.originalPathText(), "");

    // A copy, so that the original keeps no paths and can serve as the unequal side below.
    HistoryCommit moved = commit;
    moved.path = GitPath(QByteArray("new.txt"));
    moved.originalPath = GitPath(QByteArray("old.txt"));
    EXPECT_EQ(moved.originalPathText(), "from old.txt");
    EXPECT_EQ(moved.path, GitPath(QByteArray("new.txt")));
    EXPECT_NE(moved, commit);
    EXPECT_EQ(commit, commitWith(QStringLiteral("Fix")));

    // The expected text goes through the same conversion to local time, because the result depends
    // on the time zone of the machine: 12:30 at +02:00 reads 10:30 under UTC.
    const QString local = QDateTime::fromString(commit.date, Qt::ISODate).toLocalTime().toString("yyyy-MM-dd HH:mm");
    EXPECT_EQ(commit.dateText(), local);
    // A date that cannot be parsed is shown as it was given.
    commit.date = QStringLiteral("yesterday");
    EXPECT_EQ(commit.dateText(), "yesterday");
}

TEST(HistoryCommitTest, TextFormListsTheMembers)
{
    HistoryCommit commit = commitWith(QStringLiteral("Fix"));
    // One reference is enough to show how a nested record is written inside the list; the empty
    // parents give [] and the absent paths give null.
    commit.refs = { CommitRef { QStringLiteral("main"), CommitRefKind::CurrentBranch } };
    EXPECT_EQ(commit.toString(),
        "HistoryCommit { Id = 0123456789abcdef0123456789abcdef01234567, Author = , Email = , "
        "Date = 2024-05-01T12:30:00+02:00, Subject = Fix, Parents = [], "
        "Refs = [CommitRef { Name = main, Kind = CurrentBranch }], Path = null, OriginalPath = null }");
}

TEST(CommitRefTest, KindFlags)
{
    struct Row {
        CommitRefKind kind;
        bool head, current, branch, remote, tag;
    };
    // The current branch counts as a branch too, the one kind with two flags. isHead is true for a
    // detached head alone, not for the current branch.
    const Row rows[] = {
        { CommitRefKind::DetachedHead, true, false, false, false, false },
        { CommitRefKind::CurrentBranch, false, true, true, false, false },
        { CommitRefKind::Branch, false, false, true, false, false },
        { CommitRefKind::RemoteBranch, false, false, false, true, false },
        { CommitRefKind::Tag, false, false, false, false, true },
    };
    for (const Row& row : rows) {
        const CommitRef ref { QStringLiteral("x"), row.kind };
        EXPECT_EQ(ref.isHead(), row.head);
        EXPECT_EQ(ref.isCurrent(), row.current);
        EXPECT_EQ(ref.isBranch(), row.branch);
        EXPECT_EQ(ref.isRemote(), row.remote);
        EXPECT_EQ(ref.isTag(), row.tag);
    }
}

TEST(CommitSignatureTest, FromGitMapping)
{
    // The checker's output can override the letters N and B when it says the program could not be
    // run, and the match is case-sensitive. A G stands whatever the output says. The message about
    // allowed signers changes N but not B. A letter must match exactly, so GG, a lowercase g, an
    // empty letter and a missing one all give None.
    const SignatureCase rows[] = {
        { QStringLiteral("N"), "error: cannot run gpg: No such file", SignatureCheck::CheckerMissing },
        { QStringLiteral("B"), "error: cannot run gpg: No such file", SignatureCheck::CheckerMissing },
        { QStringLiteral("N"), "fatal: cannot exec 'ssh-keygen'", SignatureCheck::CheckerMissing },
        { QStringLiteral("B"), "cannot spawn gpg", SignatureCheck::CheckerMissing },
        { QStringLiteral("N"), "Cannot run gpg", SignatureCheck::None },
        { QStringLiteral("G"), "cannot run gpg", SignatureCheck::Good },
        { QStringLiteral("N"), "error: gpg.ssh.allowedSignersFile needs to be configured",
            SignatureCheck::NoAllowedSigners },
        { QStringLiteral("B"), "gpg.ssh.allowedSignersFile needs to be configured", SignatureCheck::Bad },
        { QStringLiteral("N"), "", SignatureCheck::None },
        { QStringLiteral("U"), "", SignatureCheck::Untrusted },
        { QStringLiteral("X"), "", SignatureCheck::Expired },
        { QStringLiteral("Y"), "", SignatureCheck::ExpiredKey },
        { QStringLiteral("R"), "", SignatureCheck::Revoked },
        { QStringLiteral("E"), "", SignatureCheck::CannotCheck },
        { QStringLiteral("GG"), "", SignatureCheck::None },
        { QStringLiteral("g"), "", SignatureCheck::None },
        { QString(), "", SignatureCheck::None },
        { std::nullopt, "cannot run gpg", SignatureCheck::None },
    };
    for (const SignatureCase& row : rows) {
        const CommitSignature signature
            = CommitSignature::fromGit(row.letter, QStringLiteral("Ann <a@x>"), QString::fromUtf8(row.output));
        // Several rows share a letter or an output, so a failure prints both to identify the row.
        EXPECT_EQ(signature.check, row.expected) << row.letter.value_or("(none)").toStdString() << ' ' << row.output;
        // The signer is kept for every result, even when the check is None.
        EXPECT_EQ(signature.signer, "Ann <a@x>");
    }
    EXPECT_EQ(CommitSignature::none(), (CommitSignature { SignatureCheck::None, QString() }));
}

TEST(HistoryQueryTest, TextAndPageLimits)
{
    // 1024 characters is the longest text accepted. Empty text is valid, but a NUL character is
    // not, even in a short text.
    EXPECT_TRUE(HistoryQuery::isValidText(QString(1024, QLatin1Char('a'))));
    EXPECT_FALSE(HistoryQuery::isValidText(QString(1025, QLatin1Char('a'))));
    EXPECT_FALSE(HistoryQuery::isValidText(QStringLiteral("a") + QChar(u'\0')));
    EXPECT_TRUE(HistoryQuery::isValidText(QString()));

    struct Row {
        int pageIndex;
        int pages;
        bool valid;
    };
    // The index starts at 0 and at least one page must be asked for. With one page, 21474835 is
    // the last index accepted. In the last row the sum of both numbers exceeds a 32-bit int, and
    // the check must still answer false instead of wrapping round.
    const Row rows[] = { { 0, 1, true }, { -1, 1, false }, { 0, 0, false }, { 21474835, 1, true },
        { 21474836, 1, false }, { 2147483647, 2147483647, false } };
    for (const Row& row : rows) {
        HistoryQuery query;
        query.pageIndex = row.pageIndex;
        query.pages = row.pages;
        EXPECT_EQ(query.isValid(), row.valid) << row.pageIndex << ' ' << row.pages;
    }
}

TEST(CommitDetailsTest, ParentsFollowTheCommitAndDefaultsHold)
{
    CommitDetails details;
    details.commit = commitWith(QStringLiteral("Merge"));
    // The parents are set after the commit is stored in the details, which shows that parents()
    // reads them from the commit.
    details.commit.parents = { QStringLiteral("a"), QStringLiteral("b") };
    EXPECT_EQ(details.parents(), QStringList({ "a", "b" }));
    EXPECT_EQ(details.signature, CommitSignature::none());
    EXPECT_FALSE(details.isShallowBoundary);
    EXPECT_TRUE(details.toString().startsWith("CommitDetails { Commit = HistoryCommit {"));

    // Two pages built apart from the same values are equal; changing the flag alone makes them
    // differ.
    const HistoryPage page { { details.commit }, true, 3 };
    EXPECT_EQ(page, (HistoryPage { { details.commit }, true, 3 }));
    EXPECT_NE(page, (HistoryPage { { details.commit }, false, 3 }));
}
