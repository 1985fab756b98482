#pragma once

// A local repository and a second working copy ("peer") sharing a real bare remote, and the fetch operation put
// together as the sync facade builds it, for the fetch and pull tests.

#include "Domain/Writes/IWriteProgress.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/FetchOperation.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"
#include "Infrastructure/Git/Sync/SyncStateReader.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QDirIterator>

#include <memory>
#include <mutex>

namespace Orvo::Tests {

inline Infrastructure::SyncStateReader syncStateReader(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return Infrastructure::SyncStateReader(
        Infrastructure::PresetGitRunner(runner, Infrastructure::LocalGitPreset::fsmonitorOff()), configurationReader(),
        Infrastructure::GitRefNameValidator(runner), nullptr);
}

inline Infrastructure::FetchOperation fetchOperation(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner(),
    std::chrono::milliseconds transferLimit = Infrastructure::GitTransport::defaultTransferLimit)
{
    const Infrastructure::PresetGitRunner local(runner, Infrastructure::LocalGitPreset::fsmonitorOff());
    const auto transport
        = std::make_shared<const Infrastructure::GitTransport>(runner, nullptr, nullptr, std::nullopt, transferLimit);
    return Infrastructure::FetchOperation(*transport, syncStateReader(runner), configurationReader(),
        Infrastructure::VerifiedMerge(std::make_shared<Infrastructure::RepositorySnapshotReader>(runner), local),
        Infrastructure::LfsTransfer(transport, local));
}

// Keeps every progress text reported to it.
class RecordedWriteProgress : public Domain::IWriteProgress {
public:
    void report(const QString& text) override
    {
        const std::scoped_lock lock(mutex_);
        texts_.append(text);
    }
    QStringList texts() const
    {
        const std::scoped_lock lock(mutex_);
        return texts_;
    }

private:
    mutable std::mutex mutex_;
    QStringList texts_;
};

// "local" tracks origin/main of the bare remote with one commit "base" (a.txt); "peer" is another working copy of
// the same remote, on main at that commit.
struct SharedRemote {
    TestRepository bare = TestRepository::bare();
    TestRepository local;
    TestRepository peer;

    SharedRemote()
    {
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), bare.root() });
        local.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("main") });
        peer.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), bare.root() });
        peer.git({ QStringLiteral("fetch"), QStringLiteral("-q"), QStringLiteral("origin") });
        peer.git(
            { QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard"), QStringLiteral("origin/main") });
    }

    // The peer commits one file and pushes main; the new commit.
    QString peerCommits(const QString& file, const QByteArray& content, const QString& message) const
    {
        const QString commit = peer.commitFile(file, content, message);
        peer.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"), QStringLiteral("main") });
        return commit;
    }

    QString remoteMain() const { return bare.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text(); }
    QString tracking() const
    {
        return local
            .tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"),
                QStringLiteral("refs/remotes/origin/main") })
            .text();
    }
    QString refs() const { return local.git({ QStringLiteral("for-each-ref") }).text(); }
    bool hasFetchHead() const { return QFile::exists(local.gitDir() + QStringLiteral("/FETCH_HEAD")); }
    bool hasMergeHead() const { return QFile::exists(local.gitDir() + QStringLiteral("/MERGE_HEAD")); }
};

// A synchronisation request carried out through the sync facade with the git found on PATH, as the router hands it on.
inline Domain::GitWriteResult throughSyncFacade(const Domain::GitWriteRequest& request)
{
    const auto runner = processRunner();
    const Infrastructure::GitSyncFacade facade(
        runner, std::make_shared<Infrastructure::RepositorySnapshotReader>(runner));
    return facade.execute(request, {});
}

// The request the sync panel would send for the local repository's current branch and origin.
inline Domain::SyncRequest syncRequest(const TestRepository& repository, Domain::SyncAction action,
    std::shared_ptr<Domain::IWriteProgress> progress = nullptr)
{
    const auto snapshot = plannedOn(repository);
    return Domain::SyncRequest { .common = { .expected = snapshot, .progress = std::move(progress) },
        .sync = syncStateReader().readState(*snapshot, QStringLiteral("origin"), std::nullopt, {}),
        .action = action };
}

// Every lock file in the git directory (git's own maintenance lock aside).
inline QStringList lockFiles(const TestRepository& repository)
{
    QStringList names;
    QDirIterator files(repository.gitDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QDir(repository.gitDir()).relativeFilePath(files.next());
        if (name != QStringLiteral("objects/maintenance.lock")
            && (name.endsWith(QStringLiteral(".lock")) || name.startsWith(QStringLiteral("orvo-write-"))))
            names << name;
    }
    return names;
}

} // namespace Orvo::Tests
