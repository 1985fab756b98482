#pragma once

// A repository with a real bare remote, and the push put together as the sync facade holds it.

#include "Domain/Writes/IWriteProgress.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/PushOperation.h"
#include "Infrastructure/Git/Sync/PushPrerequisites.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <random>

namespace Orvo::Tests {

// A local repository whose "origin" is a real bare repository holding the local main, with main tracking
// origin/main.
struct PushRemote {
    TestRepository bare = TestRepository::bare();
    TestRepository local;

    PushRemote()
    {
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), bare.root() });
        local.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("main") });
    }

    // The remote's main as read from the bare repository itself; empty when it has none.
    QString remoteTip(const QString& ref = QStringLiteral("refs/heads/main")) const
    {
        return bare.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    QString tracking(const QString& ref = QStringLiteral("refs/remotes/origin/main")) const
    {
        return local.tryGit({ QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("-q"), ref })
            .text();
    }
    // Puts a commit on the remote's main that the local repository has never seen.
    QString foreignCommit(const QString& message) const
    {
        const QString commit
            = bare.git({ QStringLiteral("commit-tree"), QStringLiteral("main^{tree}"), QStringLiteral("-p"),
                           QStringLiteral("main"), QStringLiteral("-m"), message })
                  .text();
        bare.git({ QStringLiteral("update-ref"), QStringLiteral("refs/heads/main"), commit });
        return commit;
    }
};

class RecordingWriteProgress : public Domain::IWriteProgress {
public:
    void report(const QString& text) override
    {
        const std::scoped_lock lock(mutex_);
        lines_.append(text);
    }
    QStringList lines() const
    {
        const std::scoped_lock lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

inline std::shared_ptr<const Infrastructure::GitTransport> pushTransport(
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner(),
    std::chrono::milliseconds limit = Infrastructure::GitTransport::defaultTransferLimit)
{
    return std::make_shared<const Infrastructure::GitTransport>(
        std::move(runner), nullptr, nullptr, std::nullopt, limit);
}

inline Infrastructure::PushOperation pushOperation(
    std::shared_ptr<const Infrastructure::GitTransport> transport = pushTransport(),
    std::shared_ptr<const Infrastructure::PushPrerequisites> prerequisites = nullptr)
{
    return Infrastructure::PushOperation(std::move(transport),
        std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurationReader()),
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        std::move(prerequisites));
}

// A push of main to the remote's main as the user planned it on the snapshot, the tracking ref as it is now.
inline Domain::SyncRequest pushRequest(const PushRemote& remote,
    const std::shared_ptr<const Domain::RepositorySnapshot>& snapshot,
    const Infrastructure::RemoteConfiguration& configuration, Domain::SyncAction action = Domain::SyncAction::Push,
    std::shared_ptr<Domain::IWriteProgress> progress = nullptr)
{
    const QString tracking = remote.tracking();
    return Domain::SyncRequest {
        .common = { .expected = snapshot, .progress = std::move(progress) },
        .sync = {
            .remote = configuration.remote,
            .branch = Domain::SyncBranch {
                .sourceRef = QStringLiteral("refs/heads/main"),
                .trackingRef = QStringLiteral("refs/remotes/origin/main"),
            },
            .trackingHead = tracking.isEmpty() ? std::nullopt : std::optional<QString>(tracking),
        },
        .action = action,
    };
}

// A stand-in git that writes the process id of every push to "push.pid" before it becomes the real git.
inline std::shared_ptr<Infrastructure::GitExecutable> pidRecordingGit(const StandInPrograms& programs)
{
    return programs.script(QStringLiteral("git"),
        "dir=$(dirname \"$0\")\n"
        "for argument in \"$@\"; do\n"
        "  if [ \"$argument\" = push ]; then echo $$ > \"$dir/pid.tmp\" && mv \"$dir/pid.tmp\" \"$dir/push.pid\"; "
        "break; fi\n"
        "done\n"
        "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
}

inline QByteArray randomBytes(std::mt19937& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

} // namespace Orvo::Tests
