#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/State/CommitPair.h"
#include "Infrastructure/Git/State/HeadPair.h"
#include "Infrastructure/Git/State/RootRefs.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Small, exact reads of HEAD, the root refs and single commits that write checks and snapshots
// need. Every git run goes through the preset runner given at construction, with literal
// pathspecs. Stateless after construction; calls may run in parallel.
class HeadReader {
public:
    explicit HeadReader(PresetGitRunner runner);

    // HEAD's commit and the branch it names. Throws FormatException("Invalid HEAD record.") for
    // output of an unexpected shape, GitCommandException when git fails unexpectedly.
    HeadPair read(const QString& folder, const Domain::CancellationToken& token) const;

    // HEAD's commit and branch as the files of the git directory tell them, without running git:
    // HEAD naming a branch under "refs/heads/" whose loose ref file or packed-refs line holds a
    // commit id (or neither, an unborn branch), or HEAD holding a commit id itself. Nothing whenever
    // the files leave any doubt about what git would answer: a reftable store, a symbolic link, a
    // ref that is itself symbolic, an unusual branch name, a value of an unexpected shape, a file
    // that cannot be read. Never throws for what it finds on disk.
    static std::optional<HeadPair> fromFiles(const QString& gitDirectory, const QString& commonDirectory);

    // The commit id held by the loose file of a ref under "refs/" with a plain name, which is what git reads
    // for that ref before anything packed. Nothing when there is no such file, and whenever the files leave any
    // doubt, as fromFiles. Never throws for what it finds on disk.
    static std::optional<QString> looseIdFromFiles(const QString& commonDirectory, const QString& ref);

    // The root refs for the snapshot's root, git directory and common directory (RootRefs::read).
    // A snapshot without a git directory has no root refs to read: the result is empty. Without a
    // common directory, the git directory stands in for it.
    RootRefs readRootRefs(const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const;

    // The parents and tree of a commit (an id or any revision text that does not start with "-").
    // Throws GitCommandException when git fails, FormatException("Invalid commit metadata.") for
    // output of an unexpected shape, ArgumentException for an empty commit or one starting with "-".
    CommitPair readCommit(const QString& folder, const QString& commit, const Domain::CancellationToken& token) const;

    // Whether the raw commit object names at least one parent (also true when that parent lies
    // beyond a shallow boundary). Throws GitCommandException when git fails.
    bool namesParent(const QString& folder, const QString& commit, const Domain::CancellationToken& token) const;

    // The commit's message exactly as stored (CommitObject::message); nothing for an object without one. Throws
    // as namesParent does.
    std::optional<QByteArray> readMessage(
        const QString& folder, const QString& commit, const Domain::CancellationToken& token) const;

    // The text after "refs/heads/" of a full ref name that starts with it; nothing otherwise, and
    // nothing for "refs/heads/" alone.
    static std::optional<QString> localBranchName(QStringView fullName);

    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
