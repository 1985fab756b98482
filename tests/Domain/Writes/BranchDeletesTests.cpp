/*
 * Checks which write request deleting a branch turns into. A remote branch whose remote is known
 * becomes a request to that remote; other branches become an ordinary branch request. The force
 * flag matters for a local branch, where it ties the deletion to the tip that was seen.
 */
#include "Domain/Writes/BranchDeletes.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Forty hex digits, the length of a SHA-1 object name.
const QString tip = QStringLiteral("0123456789012345678901234567890123456789");

} // namespace

TEST(BranchDeletesTests, RemoteBranchIsDeletedOnItsRemote)
{
    const auto expected = std::make_shared<const RepositorySnapshot>();
    const BranchInfo branch { QStringLiteral("origin/feature/x"), QStringLiteral("refs/remotes/origin/feature/x"), tip,
        true, QStringLiteral("origin"), std::nullopt, std::nullopt };
    // The remote's name is cut from the front only: origin/feature/x becomes feature/x, keeping
    // its own slash.
    const GitWriteRequest request = BranchMoves::deleteBranch(expected, branch, true);
    // A fatal check, because the pointer from as() is dereferenced next.
    ASSERT_TRUE(request.is<RemoteBranchDeleteRequest>());
    EXPECT_EQ(*request.as<RemoteBranchDeleteRequest>(),
        (RemoteBranchDeleteRequest {
            .common = { expected }, .remote = QStringLiteral("origin"), .name = QStringLiteral("feature/x") }));
}

TEST(BranchDeletesTests, LocalBranchIsDeletedLocallyAndForcedOnlyAtTheSeenTip)
{
    const auto expected = std::make_shared<const RepositorySnapshot>();
    const BranchInfo branch { QStringLiteral("topic"), QStringLiteral("refs/heads/topic"), tip, false, std::nullopt,
        std::nullopt, std::nullopt };
    // Both rounds expect the same deletion except for the last field: the tip when forced, nothing
    // otherwise.
    for (const bool force : { false, true }) {
        const GitWriteRequest request = BranchMoves::deleteBranch(expected, branch, force);
        ASSERT_TRUE(request.is<BranchRequest>());
        const BranchRequest& deletion = *request.as<BranchRequest>();
        EXPECT_EQ(deletion.action, BranchAction::Delete);
        EXPECT_EQ(deletion.branch,
            (BranchOperation { QStringLiteral("topic"), std::nullopt, true, std::nullopt,
                force ? std::optional<QString>(tip) : std::nullopt }));
        EXPECT_EQ(request.common().expected, expected);
    }
}

TEST(BranchDeletesTests, RemoteBranchWithoutKnownRemoteIsDeletedByName)
{
    // Nothing says which part of odd/x is the remote, so the name is kept whole.
    const BranchInfo branch { QStringLiteral("odd/x"), QStringLiteral("refs/remotes/odd/x"), tip, true, std::nullopt,
        std::nullopt, std::nullopt };
    const GitWriteRequest request = BranchMoves::deleteBranch(nullptr, branch, false);
    ASSERT_TRUE(request.is<BranchRequest>());
    EXPECT_EQ(request.as<BranchRequest>()->branch.name, QStringLiteral("odd/x"));
}
