/*
 * Checks what keeps a repository from moving to another commit, and which local branch counts as
 * the tip of a commit. GoToCommit::blocker reads a snapshot's running operation and changed files,
 * while GoToCommit::tip searches a catalog's local branches by head id.
 */
#include "Domain/Branches/GoToCommit.h"
#include "Domain/Branches/GoToQuestion.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString firstId = QStringLiteral("1111111111111111111111111111111111111111");
const QString secondId = QStringLiteral("2222222222222222222222222222222222222222");

std::shared_ptr<const RepositorySnapshot> snapshotDuring(RepositoryOperation operation, bool changed)
{
    QList<FileStatus> files;
    // One file, unchanged in the index and modified in the worktree, is enough to count as a
    // change.
    if (changed)
        files.append(
            FileStatus { .path = GitPath(QByteArray("a.txt")), .index = QChar(u'.'), .worktree = QChar(u'M') });
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = QStringLiteral("main"),
        .head = firstId,
        .remotes = QList<RepositoryRemote> {},
        .operation = operation,
        .limitations = QStringList {},
        .files = files });
}

// Sets just the name and head; the other members keep their defaults, so whole branches can be
// compared.
BranchInfo at(const char* name, const QString& head)
{
    BranchInfo branch;
    branch.name = QString::fromUtf8(name);
    branch.head = head;
    return branch;
}

} // namespace

TEST(GoToCommitTest, BlockerOrder)
{
    struct Row {
        RepositoryOperation operation;
        bool changed;
        int expected;
    };
    // The merge and rebase rows also have changes, which shows that the operation is reported
    // ahead of them. A cherry-pick does not block by itself; with changes it gives the same answer
    // as no operation at all.
    const Row rows[] = {
        { RepositoryOperation::None, false, GoToCommit::NothingBlocks },
        { RepositoryOperation::None, true, GoToCommit::HasChanges },
        { RepositoryOperation::Merge, true, GoToCommit::MergeInProgress },
        { RepositoryOperation::Rebase, true, GoToCommit::RebaseInProgress },
        { RepositoryOperation::CherryPick, false, GoToCommit::NothingBlocks },
        { RepositoryOperation::CherryPick, true, GoToCommit::HasChanges },
    };
    for (const Row& row : rows)
        EXPECT_EQ(GoToCommit::blocker(snapshotDuring(row.operation, row.changed)), row.expected)
            << repositoryOperationName(row.operation).toStdString() << ' ' << row.changed;
    // Without a snapshot there is nothing to hold against the move, so null has to be accepted.
    EXPECT_EQ(GoToCommit::blocker(nullptr), GoToCommit::NothingBlocks);
}

TEST(GoToCommitTest, TipIsTheOnlyLocalBranchAtTheCommit)
{
    BranchCatalog catalog;
    // The current branch is at firstId too, yet it neither becomes the tip nor makes "a"
    // ambiguous, because the search covers catalog.local.
    catalog.current = at("main", firstId);
    catalog.local = { at("a", firstId), at("b", secondId) };
    EXPECT_EQ(GoToCommit::tip(catalog, firstId), at("a", firstId));
    EXPECT_EQ(GoToCommit::tip(catalog, secondId), at("b", secondId));
    // With "b" and "c" both at secondId no single branch can be chosen, so the result is empty
    // instead of the first match.
    catalog.local.append(at("c", secondId));
    EXPECT_FALSE(GoToCommit::tip(catalog, secondId));
    EXPECT_FALSE(GoToCommit::tip(catalog, secondId.left(7)));

    const GoToQuestion question { at("a", firstId), QStringLiteral("a-2") };
    EXPECT_EQ(question, (GoToQuestion { at("a", firstId), QStringLiteral("a-2") }));
    EXPECT_NE(question, GoToQuestion());
}
