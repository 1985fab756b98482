// The offer to create a hosted repository that a publish did not find: a real push over HTTPS to the loopback
// provider, which has no such repository, the real account service for the signed-in accounts, and the real writer.

#include "Application/Accounts/AccountsModel.h"
#include "Application/Accounts/HostedAccounts.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/MissingRepositoryModel.h"
#include "Application/Sync/RemotesModel.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace Orvo::Tests {
namespace {

using Application::AccountsModel;
using Application::MissingRepositoryModel;
using Domain::GitWriteOutcome;
using Domain::PublishKind;
using Domain::PublishOperation;
using namespace Qt::StringLiterals;

// A repository whose origin is a repository path on the loopback provider, where every git request finds nothing;
// git trusts the provider's certificate authority while the rig lives.
struct MissingRig {
    // The rig is prepared but not opened: each test signs in first and then opens the local
    // repository itself.
    explicit MissingRig(const QString& remotePath)
    {
        // Git asks for paths such as alice/app.git/info/refs, which contain ".git/" and get the
        // 404. Other requests get no answer from this function, so the account requests are not
        // caught by it.
        hosted.answer = [](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
            if (request.target.contains(".git/"))
                return FakeHttpResponse { .status = 404, .body = "Repository not found" };
            return std::nullopt;
        };
        QFile authority(certificates.filePath(u"ca.pem"_s));
        if (authority.open(QIODevice::WriteOnly))
            for (const QSslCertificate& certificate : hosted.server.clientTls().caCertificates())
                authority.write(certificate.toPem());
        // Closing writes out the buffered certificates, which git reads from disk as a separate
        // process.
        authority.close();
        environment.set("GIT_SSL_CAINFO", authority.fileName().toLocal8Bit());
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, hosted.gitLabRemote(remotePath) });
    }

    // Publishes the current branch to origin, as a publish to an existing remote does.
    std::optional<Domain::GitWriteResult> publishToOrigin()
    {
        // The snapshot is read at the time of the call, so the rig must be open. No remote URL is
        // given, because origin already has one.
        const Snapshot snapshot = rig.repository->snapshot();
        const PublishOperation publish { .kind = PublishKind::ExistingRemote,
            .remoteName = u"origin"_s,
            .branch = snapshot->branch,
            .push = true,
            .remoteBranch = snapshot->branch };
        return rig.write(Domain::PublishRequest { .common = { .expected = snapshot }, .publish = publish });
    }

    // The offer is worked out asynchronously after the publish, so tests call this before reading
    // it. That matters most where no offer is expected: without the wait, an empty offer could
    // just mean it is not decided yet. A failed assertion here leaves only this function, not the
    // test.
    void settle() { ASSERT_TRUE(awaitCompletion(model.pendingOfferAsync()).value); }

    // The order counts: accounts needs the port of hosted, and model is built from rig and
    // accounts. Each must be declared after what it uses, which also makes it go first on
    // destruction.
    HostedAccounts hosted;
    QTemporaryDir certificates;
    ScopedEnvironment environment;
    TestRepository local;
    LiveRig rig;
    AccountsModel accounts { hosted.port };
    MissingRepositoryModel model { rig.repository->remotes(), accounts };
};

TEST(MissingRepositoryModelTest, APublishThatFindsNoRepositoryUnderAnAccountOffersToCreateIt)
{
    MissingRig missing(u"alice/app.git"_s);
    const Domain::AccountInfo alice = missing.hosted.signInGitLab();
    missing.rig.open(missing.local);
    QSignalSpy offered(&missing.model, &MissingRepositoryModel::offerChanged);

    const auto result = missing.publishToOrigin();
    missing.settle();

    ASSERT_TRUE(result);
    EXPECT_NE(result->outcome, GitWriteOutcome::Succeeded);
    // A failed outcome alone could have many causes; this flag says that the repository was not
    // found.
    EXPECT_TRUE(result->missingRepository) << result->message.toStdString() << result->details.toStdString();
    ASSERT_TRUE(missing.model.offer());
    // The path alice/app.git is split into the signed-in account alice and the name app, without
    // the ".git" ending.
    EXPECT_EQ(missing.model.offer()->repository.account, alice);
    EXPECT_EQ(missing.model.offer()->repository.name, u"app"_s);
    EXPECT_EQ(missing.model.offer()->publish.accountId, alice.id);
    EXPECT_EQ(missing.model.offer()->publish.repositoryName, u"app"_s);
    EXPECT_EQ(missing.model.offer()->publish.remoteName, u"origin"_s);
    EXPECT_TRUE(missing.model.canCreate());
    EXPECT_EQ(offered.count(), 1);

    // A snapshot in which origin points elsewhere takes the offer away.
    missing.local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, missing.hosted.gitLabRemote(u"alice/other.git"_s) });
    // The URL was changed by git directly, so the model learns of it only through a refreshed
    // snapshot.
    missing.rig.refresh();
    EXPECT_FALSE(missing.model.offer());
    EXPECT_FALSE(missing.model.canCreate());
}

TEST(MissingRepositoryModelTest, CreatingIsAnOrdinaryPublishWhoseOutcomeClearsTheOffer)
{
    MissingRig missing(u"alice/app.git"_s);
    missing.hosted.signInGitLab();
    missing.rig.open(missing.local);
    missing.publishToOrigin();
    missing.settle();
    ASSERT_TRUE(missing.model.offer());
    // A copy is needed, because the offer is gone by the end of the test and the request written
    // is compared with it.
    const PublishOperation offered = missing.model.offer()->publish;

    const auto created = valueOf(missing.model.createAsync());

    // This only requires that a write took place and returned a result; whether it succeeded is
    // left open.
    ASSERT_TRUE(created);
    const auto& last = missing.rig.repository->writer().lastWrite();
    ASSERT_TRUE(last);
    const Domain::PublishRequest* written = last->request.as<Domain::PublishRequest>();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->publish, offered);
    missing.settle();
    EXPECT_FALSE(missing.model.offer());
}

TEST(MissingRepositoryModelTest, ARepositoryUnderNoSignedInAccountGivesNoOffer)
{
    // The path names bob, who is not signed in. The missing repository is still reported, so it is
    // the lack of a matching account that prevents the offer.
    MissingRig missing(u"bob/app.git"_s);
    missing.hosted.signInGitLab();
    missing.rig.open(missing.local);

    const auto result = missing.publishToOrigin();
    missing.settle();

    ASSERT_TRUE(result);
    EXPECT_TRUE(result->missingRepository);
    EXPECT_FALSE(missing.model.offer());
    // Without an offer there is nothing to publish, and creating answers with no result.
    EXPECT_EQ(valueOf(missing.model.createAsync()), std::nullopt);
}

TEST(MissingRepositoryModelTest, AccountsThatCannotBeListedGiveNoOffer)
{
    MissingRig missing(u"alice/app.git"_s);
    missing.hosted.signInGitLab();
    missing.rig.open(missing.local);
    // The file is damaged after sign-in and opening. Opening it for writing empties it, and the
    // lone brace left in it is not valid JSON, so the accounts cannot be read when the offer is
    // worked out.
    QFile damaged(missing.hosted.accountsFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{");
    damaged.close();

    const auto result = missing.publishToOrigin();
    missing.settle();

    // The publish must have reported the missing repository, or the absent offer would say nothing
    // about the accounts.
    ASSERT_TRUE(result && result->missingRepository);
    EXPECT_FALSE(missing.model.offer());
}

} // namespace
} // namespace Orvo::Tests
