/*
 * Checks when a push to a repository that was not found leads to an offer to create it, and how a
 * write request becomes a new publish plan. The helpers build a snapshot with one remote, a
 * publish to that remote and a sync request. forOperation looks up the remote's address in the
 * snapshot and matches it against the accounts, while retry needs only the request and the
 * snapshot it carries. The last test covers isDone, which judges a finished write by its outcome
 * and then by its snapshot.
 */
#include "Domain/Writes/MissingRepository.h"

#include "Domain/Presentation/Text/PublishText.h"
#include "Domain/Writes/WriteActions.h"
#include "Support/AccountSamples.h"

#include "Support/ObjectIds.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvo::Domain;
using namespace Orvo::Tests::AccountSamples;
using Orvo::Tests::sampleHeadId;

namespace {

// The address serves for both fetch and push, so these samples cannot show which of the two is
// read. Passing std::nullopt as branch gives a snapshot with no current branch.
std::shared_ptr<const RepositorySnapshot> snapshotPushingTo(const QString& pushAddress,
    std::optional<QString> branch = QStringLiteral("main"), std::optional<QString> tracking = std::nullopt)
{
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = std::move(branch),
        .head = sampleHeadId,
        .trackingRemote = std::move(tracking),
        .remotes = { RepositoryRemote {
            .name = QStringLiteral("origin"), .fetchAddress = pushAddress, .pushAddress = pushAddress } },
        .operation = RepositoryOperation::None });
}

PublishOperation toOrigin()
{
    return PublishOperation { .kind = PublishKind::ExistingRemote,
        .remoteName = QStringLiteral("origin"),
        .branch = QStringLiteral("main"),
        .push = true,
        .remoteBranch = QStringLiteral("main") };
}

// The chosen remote branch is trunk while the sample snapshot is on main, so a plan that mixes up
// the two names fails.
SyncRequest push(SyncAction action, std::shared_ptr<const RepositorySnapshot> expected)
{
    RepositorySyncState sync;
    sync.remote = SyncRemote { .name = QStringLiteral("origin") };
    sync.branch = SyncBranch { .sourceRef = QStringLiteral("refs/heads/trunk") };
    return SyncRequest { .common = { .expected = std::move(expected) }, .sync = sync, .action = action };
}

// The parts of a write result that a publish's completion depends on.
struct WriteEnd {
    // isDone accepts this local type, so it must be a template that finds the outcome and snapshot
    // by member name.
    enum class Outcome { Succeeded, Rejected, Uncertain };
    Outcome outcome;
    std::shared_ptr<const RepositorySnapshot> snapshot;
};

} // namespace

TEST(MissingRepositoryTest, OfferedForARepositoryUnderAnAccount)
{
    const AccountInfo hub = gitHub();
    const auto at = snapshotPushingTo(QStringLiteral("https://github.com/octocat/app.git"));
    const std::optional<MissingRepository> offer = MissingRepository::forOperation(toOrigin(), *at, { hub });
    ASSERT_TRUE(offer.has_value());
    // The path octocat/app.git splits into the owner, which matches the account, and the name app
    // without its .git ending.
    EXPECT_EQ(offer->repository, (AccountRepository { .account = hub, .name = QStringLiteral("app") }));
    EXPECT_EQ(offer->publish.accountId, hub.id);
    EXPECT_EQ(offer->publish.repositoryName, QStringLiteral("app"));
    EXPECT_EQ(offer->publish.remoteName, QStringLiteral("origin"));
    EXPECT_EQ(offer->text(), QStringLiteral("app was not found on GitHub"));
    EXPECT_EQ(offer->note(),
        QStringLiteral("Orvo creates octocat/app as a private repository with your GitHub account, then pushes main."));
    // The offer holds only while the snapshot still names the same repository; a remote that now
    // points to octocat/other.git no longer fits.
    EXPECT_TRUE(offer->isNamedBy(*at));
    EXPECT_FALSE(offer->isNamedBy(*snapshotPushingTo(QStringLiteral("https://github.com/octocat/other.git"))));
}

TEST(MissingRepositoryTest, NoOfferWithoutTheRemoteOrAMatchingAccount)
{
    const auto at = snapshotPushingTo(QStringLiteral("https://github.com/octocat/app.git"));
    // The snapshot's only remote is origin, so upstream has no address to match.
    PublishOperation elsewhere = toOrigin();
    elsewhere.remoteName = QStringLiteral("upstream");
    EXPECT_EQ(MissingRepository::forOperation(elsewhere, *at, { gitHub() }), std::nullopt);
    EXPECT_EQ(MissingRepository::forOperation(toOrigin(), *at, { gitHub(QStringLiteral("someone")) }), std::nullopt);
    // The host is right, but the owner org is not the account's own name, so there is no offer.
    EXPECT_EQ(MissingRepository::forOperation(
                  toOrigin(), *snapshotPushingTo(QStringLiteral("https://github.com/org/app")), { gitHub() }),
        std::nullopt);
}

TEST(MissingRepositoryTest, GitLabWording)
{
    const AccountInfo lab = gitLab(QStringLiteral("https://gitlab.example"));
    // The name dev appears twice in the expected note: first as the owner in dev/tool, then as the
    // branch passed in.
    const AccountRepository repository { .account = lab, .name = QStringLiteral("tool") };
    EXPECT_EQ(PublishText::repositoryMissing(repository), QStringLiteral("tool was not found on GitLab"));
    EXPECT_EQ(PublishText::createsMissing(repository, QStringLiteral("dev")),
        QStringLiteral("Orvo creates dev/tool as a private repository with your GitLab account, then pushes dev."));
}

TEST(MissingRepositoryTest, RetryOfAPublishToAnExistingRemote)
{
    const auto at = snapshotPushingTo(QStringLiteral("https://github.com/octocat/app.git"));
    PublishOperation asked = toOrigin();
    asked.remoteBranch = QStringLiteral("release");
    asked.accountId = QStringLiteral("account-x");
    const std::optional<PublishOperation> plan
        = MissingRepository::retry(PublishRequest { .common = { .expected = at }, .publish = asked });
    // Remote, branch and remote branch carry over from the request. The account-x id does not, and
    // the plan is private.
    EXPECT_EQ(plan,
        (PublishOperation { .kind = PublishKind::ExistingRemote,
            .remoteName = QStringLiteral("origin"),
            .branch = QStringLiteral("main"),
            .push = true,
            .isPrivate = true,
            .remoteBranch = QStringLiteral("release") }));

    // A request that already names a repository gets no plan. This reuses asked, so it has to
    // follow the check above.
    asked.repositoryName = QStringLiteral("app");
    EXPECT_EQ(
        MissingRepository::retry(PublishRequest { .common = { .expected = at }, .publish = asked }), std::nullopt);
}

TEST(MissingRepositoryTest, RetryOfAPushButNotOfAPull)
{
    const auto at = snapshotPushingTo(QStringLiteral("https://github.com/octocat/app.git"));
    // The branch comes from the snapshot and the remote branch from the sync state:
    // refs/heads/trunk becomes trunk.
    const std::optional<PublishOperation> plan = MissingRepository::retry(push(SyncAction::Push, at));
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->remoteName, QStringLiteral("origin"));
    EXPECT_EQ(plan->branch, QStringLiteral("main"));
    EXPECT_EQ(plan->remoteBranch, QStringLiteral("trunk"));
    EXPECT_EQ(plan->kind, PublishKind::ExistingRemote);

    // From here on each request lacks one thing retry needs: the push action, a snapshot, a
    // current branch, a chosen remote branch, or being a push or publish at all.
    EXPECT_EQ(MissingRepository::retry(push(SyncAction::Pull, at)), std::nullopt);
    EXPECT_EQ(MissingRepository::retry(push(SyncAction::Push, nullptr)), std::nullopt);
    EXPECT_EQ(MissingRepository::retry(push(SyncAction::Push, snapshotPushingTo(QStringLiteral("x"), std::nullopt))),
        std::nullopt);
    SyncRequest unchosen = push(SyncAction::Push, at);
    unchosen.sync.branch.reset();
    EXPECT_EQ(MissingRepository::retry(unchosen), std::nullopt);
    EXPECT_EQ(MissingRepository::retry(RebaseAbortRequest { .common = { .expected = at } }), std::nullopt);
}

TEST(PublishOperationTest, DoneWhenSucceededOrConfigured)
{
    const PublishOperation operation = toOrigin();
    // The two snapshots differ only in trackingRemote, so that field alone decides the cases that
    // are not a plain success.
    const auto tracking = snapshotPushingTo(QStringLiteral("x"), QStringLiteral("main"), QStringLiteral("origin"));
    const auto untracked = snapshotPushingTo(QStringLiteral("x"));
    // Success is enough by itself, even with no snapshot to confirm it.
    EXPECT_TRUE(operation.isDone(WriteEnd { .outcome = WriteEnd::Outcome::Succeeded, .snapshot = nullptr }));
    // The outcome is open, but the snapshot shows main tracking origin, which is what the publish
    // was to set up.
    EXPECT_TRUE(operation.isDone(WriteEnd { .outcome = WriteEnd::Outcome::Uncertain, .snapshot = tracking }));
    EXPECT_FALSE(operation.isDone(WriteEnd { .outcome = WriteEnd::Outcome::Rejected, .snapshot = untracked }));
    EXPECT_FALSE(operation.isDone(WriteEnd { .outcome = WriteEnd::Outcome::Rejected, .snapshot = nullptr }));
}
