#pragma once

// A repository whose remote is reached through the fake ssh, and the remote branch deletion and remote tag
// operations put together as the sync facade holds them.

#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/PushTestSupport.h"
#include "Infrastructure/Git/Sync/RemoteBranchDeleteOperation.h"
#include "Infrastructure/Git/Sync/RemoteTagOperation.h"
#include "Infrastructure/Git/Sync/RemoteWriteCheck.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/FakeSsh.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <memory>

namespace Orvo::Tests {

// A bare remote holding main and feature, reached as "origin" ("fake-host:" + its path) through the fake ssh, and
// a local repository that has fetched both.
struct RefRemote {
    TestRepository bare = TestRepository::bare();
    TestRepository local;
    FakeSsh ssh;

    // sshProgram: the program git runs for ssh; the fake ssh's own when empty.
    explicit RefRemote(const QString& sshProgram = {})
    {
        local.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
        local.git({ QStringLiteral("branch"), QStringLiteral("feature") });
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), bare.root(), QStringLiteral("main"),
            QStringLiteral("feature") });
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
            QStringLiteral("fake-host:") + bare.root() });
        local.git({ QStringLiteral("config"), QStringLiteral("core.sshCommand"),
            sshProgram.isEmpty() ? ssh.path() : sshProgram });
        local.git({ QStringLiteral("fetch"), QStringLiteral("-q"), QStringLiteral("origin") });
    }

    // A ref's value in the bare repository; empty when it has none.
    QString remoteRef(const QString& ref) const
    {
        return bare.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    QString localRef(const QString& ref) const
    {
        return local.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    // How many times git asked the fake ssh to receive a push.
    qsizetype pushes() const
    {
        qsizetype count = 0;
        for (const QString& argument : ssh.arguments()) {
            if (argument.startsWith(QStringLiteral("git-receive-pack")))
                ++count;
        }
        return count;
    }
    // How many times git contacted the remote at all.
    qsizetype contacts() const
    {
        qsizetype count = 0;
        for (const QString& argument : ssh.arguments()) {
            if (argument.startsWith(QStringLiteral("git-")))
                ++count;
        }
        return count;
    }
};

inline std::shared_ptr<const Infrastructure::RemoteWriteCheck> remoteWriteCheck()
{
    return std::make_shared<const Infrastructure::RemoteWriteCheck>(
        std::make_shared<Infrastructure::RepositorySnapshotReader>(processRunner()),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurationReader()), nullptr);
}

inline Infrastructure::RemoteBranchDeleteOperation branchDeletion(
    std::shared_ptr<const Infrastructure::GitTransport> transport = pushTransport())
{
    return Infrastructure::RemoteBranchDeleteOperation(std::move(transport), remoteWriteCheck(),
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner()));
}

inline Infrastructure::RemoteTagOperation tagOperation(
    std::shared_ptr<const Infrastructure::GitTransport> transport = pushTransport())
{
    return Infrastructure::RemoteTagOperation(std::move(transport), remoteWriteCheck(),
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()));
}

// Deletes the branch on the remote as the user asked on the repository as it is now.
inline Domain::GitWriteResult deleteRemoteBranch(const Infrastructure::RemoteBranchDeleteOperation& operation,
    const TestRepository& local, const QString& remote, const QString& name,
    const Domain::CancellationToken& token = {}, std::shared_ptr<Domain::IWriteProgress> progress = nullptr)
{
    const Domain::RemoteBranchDeleteRequest deletion {
        .common = { .expected = plannedOn(local), .progress = std::move(progress) },
        .remote = remote,
        .name = name,
    };
    return operation.deleteRemoteBranch(deletion, Domain::GitWriteRequest(deletion), token);
}

// Pushes or deletes the tag on the remote as the user asked on the repository as it is now.
inline Domain::GitWriteResult runRemoteTag(const Infrastructure::RemoteTagOperation& operation,
    const TestRepository& local, const QString& remote, const QString& name, Domain::RemoteTagAction action,
    const Domain::CancellationToken& token = {}, std::shared_ptr<Domain::IWriteProgress> progress = nullptr)
{
    const Domain::RemoteTagRequest tag {
        .common = { .expected = plannedOn(local), .progress = std::move(progress) },
        .remote = remote,
        .name = name,
        .action = action,
    };
    return operation.run(tag, Domain::GitWriteRequest(tag), token);
}

} // namespace Orvo::Tests
