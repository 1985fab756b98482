/*
 * Pins down the refusal texts for cherry-pick, revert, reset and rewrite, and which text wins when
 * more than one reason applies. Small builders make a commit, a repository snapshot and a rewrite
 * range, and the tests hand these straight to the static functions of CommitRefusals, so no
 * repository is needed. An empty text means the action may go ahead. Many inputs break two rules
 * at once on purpose: the expected text then proves the order of the checks, so simplifying such
 * an input would weaken the test.
 */
#include "Domain/History/CommitRefusals.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <gtest/gtest.h>

namespace CommitRefusalsTests {

using namespace Orvo::Domain;

namespace {

// The head of each snapshot built here. A reset that is handed this same id counts as asked about
// the present head; another value means the branch has moved since.
const QString headId = QStringLiteral("1111111111111111111111111111111111111111");
// The refusal texts shorten this id to its first seven characters, abcdef0.
const QString commitId = QStringLiteral("abcdef0123456789abcdef0123456789abcdef01");

using Snapshot = std::shared_ptr<const RepositorySnapshot>;

// The defaults describe a clean repository on main with nothing in progress, so a test spells out
// just the state it is about. Passing std::nullopt as the branch gives a snapshot that is on no
// branch.
Snapshot snapshot(std::optional<QString> branch = QStringLiteral("main"), bool changed = false,
    RepositoryOperation operation = RepositoryOperation::None, QStringList limitations = {})
{
    QList<FileStatus> files;
    // The one changed file is staged: M stands in the index column and the dot marks an unchanged
    // worktree.
    if (changed)
        files.append(
            FileStatus { .path = GitPath(QByteArray("a.txt")), .index = QChar(u'M'), .worktree = QChar(u'.') });
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = std::move(branch),
        .head = headId,
        .remotes = QList<RepositoryRemote> {},
        .operation = operation,
        .limitations = std::move(limitations),
        .files = files });
}

// One parent makes an ordinary commit, two make a merge and none a root commit.
HistoryCommit commitWithParents(int parents = 1)
{
    HistoryCommit result;
    result.id = commitId;
    // Each parent gets its own digit, repeated to 40 characters: the first is all 2s, the second
    // all 3s. Beyond eight parents the character would pass 9 and the id would stop being
    // hexadecimal.
    for (int i = 0; i < parents; ++i)
        result.parents.append(QString(40, QLatin1Char('2' + i)));
    return result;
}

// By default the range has no merges and does not start at a shallow boundary, so neither can be
// the cause of a refusal.
RewriteRange range(int merges = 0, bool shallow = false)
{
    RewriteRange result;
    result.base = headId;
    result.merges = merges;
    result.startsAtShallowBoundary = shallow;
    return result;
}

} // namespace

// An operation in progress, or a limitation of the snapshot, is reported before any reason tied to
// the commit or the action.
TEST(CommitRefusalsTest, HeldStateComesFirst)
{
    // This snapshot also has a staged change, and the calls below add a merge commit or a moved
    // head. Each of those has a refusal of its own, which must stay hidden behind the rebase.
    const Snapshot rebasing = snapshot(QStringLiteral("main"), true, RepositoryOperation::Rebase);
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(2), rebasing, true),
        "Rebase in progress. Finish or abort it before cherry-picking a commit.");
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(2), rebasing),
        "Rebase in progress. Finish or abort it before reverting a commit.");
    EXPECT_EQ(CommitRefusals::reset(commitWithParents(), rebasing, { false, 0 }, QStringLiteral("other")),
        "Rebase in progress. Finish or abort it before resetting the branch.");
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(),
                  snapshot(QStringLiteral("main"), false, RepositoryOperation::CherryPick), std::nullopt),
        "Cherry-pick in progress. Finish or abort it before editing commits.");
    // held puts the caller's words at the end of the sentence, here just x.
    EXPECT_EQ(CommitRefusals::held(snapshot(QStringLiteral("main"), false, RepositoryOperation::ApplyMailbox), "x"),
        "Patch application in progress. Finish or abort it before x.");

    // With several limitations the first one alone is shown, even though the changed file and the
    // merge commit would be refused too.
    const Snapshot limited = snapshot(QStringLiteral("main"), true, RepositoryOperation::None,
        { QStringLiteral("First limit."), QStringLiteral("Second limit.") });
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(2), limited), "First limit.");
    // Without a snapshot there is no state to hold anything back, so the answer is empty.
    EXPECT_EQ(CommitRefusals::held(nullptr, "x"), "");
}

TEST(CommitRefusalsTest, CherryPick)
{
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(2), snapshot(), false),
        "Cherry-picking a merge commit is not supported. Choose one of the commits it brought in instead.");
    // The last argument says the commit is already contained, yet the changed file is reported
    // first.
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(), snapshot(QStringLiteral("main"), true), true),
        "Commit or stash your changes before cherry-picking a commit.");
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(), snapshot(), false), "");
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(), snapshot(), true),
        "Commit abcdef0 is already on main. To bring back a reverted commit, revert its revert.");
    // With no snapshot, or with one that is on no branch, there is no name to show, and the text
    // says "the current commit" instead.
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(), nullptr, true),
        "Commit abcdef0 is already on the current commit. To bring back a reverted commit, revert its revert.");
    EXPECT_EQ(CommitRefusals::cherryPick(commitWithParents(0), snapshot(std::nullopt), true),
        "Commit abcdef0 is already on the current commit. To bring back a reverted commit, revert its revert.");
}

TEST(CommitRefusalsTest, Revert)
{
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(2), snapshot()),
        "Reverting a merge commit is not supported. Choose one of the commits it brought in instead.");
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(), snapshot(QStringLiteral("main"), true)),
        "Commit or stash your changes before reverting a commit.");
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(), snapshot()), "");
    // A missing snapshot does not block a revert, whereas a reset refuses it as not being on a
    // branch.
    EXPECT_EQ(CommitRefusals::revert(commitWithParents(), nullptr), "");
}

// The calls follow the order of the checks: no branch, moved head, commit outside the history,
// nothing to reset.
TEST(CommitRefusalsTest, ResetInItsOrder)
{
    const QString notOnBranch = QStringLiteral("A reset moves a branch back. Switch to a branch first.");
    EXPECT_EQ(CommitRefusals::reset(commitWithParents(), nullptr, { true, 1 }, headId), notOnBranch);
    EXPECT_EQ(CommitRefusals::reset(commitWithParents(), snapshot(std::nullopt), { true, 1 }, headId), notOnBranch);
    // The pair { false, 0 } would also be refused as outside the history, so this shows that the
    // moved head is checked earlier.
    EXPECT_EQ(CommitRefusals::reset(commitWithParents(), snapshot(), { false, 0 }, QStringLiteral("other")),
        "main moved since this question was asked, so the commits that would leave it are not the ones counted. "
        "Close it and choose the commit again.");
    EXPECT_EQ(CommitRefusals::reset(commitWithParents(), snapshot(), { false, 0 }, headId),
        "Commit abcdef0 is not in the history of main. A reset moves main back to one of its own commits.");
    // The commit is in the history with zero commits after it, so the branch is already there.
    EXPECT_EQ(
        CommitRefusals::reset(commitWithParents(), snapshot(), { true, 0 }, headId), "main is already at abcdef0.");
    // A changed file does not refuse a reset, unlike the other three actions.
    EXPECT_EQ(
        CommitRefusals::reset(commitWithParents(), snapshot(QStringLiteral("main"), true), { true, 2 }, headId), "");
}

TEST(CommitRefusalsTest, RewriteInItsOrder)
{
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(std::nullopt), range()),
        "Commits are edited on a branch. Switch to a branch first.");
    // An empty range stands for a commit that the current branch does not contain.
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(), std::nullopt),
        "Commit abcdef0 is not in the history of main. Only the current branch's own commits can be edited.");
    // The range holds a merge as well, so the shallow boundary has to be checked before merges.
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(), range(1, true)),
        "The commit before abcdef0 is not in this shallow clone, so editing from here would start the branch anew "
        "without its older history. Choose a newer commit, or fetch the full history in Git.");
    // Merge and changed file together: the merge is named first, since cleaning the working tree
    // would not help.
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(QStringLiteral("main"), true), range(1)),
        "These commits include a merge. Editing commits across a merge is not supported yet.");
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(QStringLiteral("main"), true), range()),
        "A rebase needs a clean working tree and index. Commit or stash your changes first.");
    EXPECT_EQ(CommitRefusals::rewrite(commitWithParents(), snapshot(), range()), "");
}

} // namespace CommitRefusalsTests
