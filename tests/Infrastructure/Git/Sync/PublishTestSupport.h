#pragma once

// A local repository and an empty bare repository to publish it to, the publish put together as the sync facade
// holds it, and a hosting service that creates bare repositories in temporary folders.

#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Infrastructure/Accounts/IHostedRepositoryCreator.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Sync/PublishOperation.h"
#include "Infrastructure/Git/Sync/PushTestSupport.h"

#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace Orvo::Tests {

struct PublishPlace {
    TestRepository bare = TestRepository::bare();
    TestRepository local;

    // The ref on the bare repository; empty when it has none.
    QString remoteTip(const QString& ref = QStringLiteral("refs/heads/main")) const
    {
        return bare.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    QString localRef(const QString& ref) const
    {
        return local.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    // A value of the local configuration; empty when it is not set.
    QString config(const QString& key) const
    {
        return local.tryGit({ QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--get"), key })
            .text();
    }
    // Every local configuration key (with its value) of any remote.
    QString remoteKeys() const
    {
        return local
            .tryGit({ QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--get-regexp"),
                QStringLiteral("^remote\\.") })
            .text();
    }
};

// A hosting service that creates each repository as a bare repository in a temporary folder, under the owner or
// "alice". cloneUrl replaces the address it gives back; whenCreated runs after each creation.
class BareRepositoryCreator : public Infrastructure::IHostedRepositoryCreator {
public:
    explicit BareRepositoryCreator(
        std::optional<QString> cloneUrl = std::nullopt, std::function<void()> whenCreated = nullptr)
        : cloneUrl_(std::move(cloneUrl))
        , whenCreated_(std::move(whenCreated))
    {
    }

    Domain::RemoteRepository createRepository(const QString& accountId, const std::optional<QString>& ownerId,
        const QString& repositoryName, bool isPrivate, const Domain::CancellationToken& token) override
    {
        token.throwIfCancellationRequested();
        calls.append(accountId + QLatin1Char(' ') + ownerId.value_or(QStringLiteral("-")) + QLatin1Char(' ')
            + repositoryName + (isPrivate ? QStringLiteral(" private") : QStringLiteral(" public")));
        created.push_back(TestRepository::bare());
        if (whenCreated_)
            whenCreated_();
        return Domain::RemoteRepository {
            .fullName = ownerId.value_or(QStringLiteral("alice")) + QLatin1Char('/') + repositoryName,
            .cloneUrl = cloneUrl_.value_or(created.back().root()),
        };
    }

    QStringList calls;
    std::list<TestRepository> created;

private:
    std::optional<QString> cloneUrl_;
    std::function<void()> whenCreated_;
};

inline Infrastructure::PublishOperation publishOperation(
    std::shared_ptr<const Infrastructure::GitTransport> transport = pushTransport(),
    std::shared_ptr<Infrastructure::IHostedRepositoryCreator> creator = nullptr,
    std::shared_ptr<const Infrastructure::RemoteAccountStore> accounts = nullptr,
    std::shared_ptr<const Infrastructure::PushPrerequisites> prerequisites = nullptr)
{
    const Infrastructure::PresetGitRunner local(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff());
    return Infrastructure::PublishOperation(std::move(transport),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurationReader()),
        std::make_shared<Infrastructure::RepositorySnapshotReader>(processRunner()), local, local,
        Infrastructure::GitRefNameValidator(processRunner()), std::move(creator), std::move(accounts),
        std::move(prerequisites));
}

// The publish with every git it runs, local and remote, started through the runner.
inline Infrastructure::PublishOperation publishOperationOn(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner)
{
    const Infrastructure::PresetGitRunner local(runner, Infrastructure::LocalGitPreset::fsmonitorOff());
    return Infrastructure::PublishOperation(pushTransport(runner),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(
            local, Infrastructure::GitRefNameValidator(runner)),
        std::make_shared<Infrastructure::RepositorySnapshotReader>(runner), local, local,
        Infrastructure::GitRefNameValidator(runner), nullptr, nullptr, nullptr);
}

// Publishing main to a new remote "origin" at the address.
inline Domain::PublishOperation addingRemote(const QString& address, bool push)
{
    return Domain::PublishOperation {
        .kind = Domain::PublishKind::AddRemote,
        .remoteName = QStringLiteral("origin"),
        .branch = QStringLiteral("main"),
        .push = push,
        .remoteUrl = address,
    };
}

// Publishing main to a new repository "demo" created with the account "acct-1", added as "origin".
inline Domain::PublishOperation creatingRepository(bool push)
{
    return Domain::PublishOperation {
        .kind = Domain::PublishKind::CreateRepository,
        .remoteName = QStringLiteral("origin"),
        .branch = QStringLiteral("main"),
        .push = push,
        .accountId = QStringLiteral("acct-1"),
        .repositoryName = QStringLiteral("demo"),
    };
}

// The publish as the user planned it on the repository as it is now.
inline Domain::PublishRequest publishRequest(const TestRepository& local, const Domain::PublishOperation& record,
    std::shared_ptr<Domain::IWriteProgress> progress = nullptr)
{
    return Domain::PublishRequest {
        .common = { .expected = plannedOn(local), .progress = std::move(progress) },
        .publish = record,
    };
}

inline Domain::GitWriteResult published(const Infrastructure::PublishOperation& operation,
    const Domain::PublishRequest& request, const Domain::CancellationToken& token = {})
{
    return operation.publish(request, Domain::GitWriteRequest(request), token);
}

} // namespace Orvo::Tests
