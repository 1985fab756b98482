#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

// Throws away the working-tree changes of chosen files: tracked files go back to their staged content, submodules
// are checked out at their recorded commit without fetching, intent-to-add entries are dropped and untracked files
// are deleted, in that order, so that a failure says exactly what was already done. What is staged is kept. The
// outcome is proved by reading the status of the chosen files again.
//
// A discard that git failed in, or that was stopped, is read again on a token of its own: it is reported as
// refused or cancelled only when every file it still had to change reads back untouched (the same status and the
// same file-system stamp), as done only when nothing chosen is still changed, and otherwise for review.
// Works on the live index and the working tree, under the router's stopped-write lock on the index. Stateless
// after construction.
class DiscardWriter {
public:
    // Untracked files are handed to one "git clean" at most this many at a time.
    static constexpr qsizetype cleanGroup = 16;
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(30) };

    // runner: every write; plain: the plain read preset, for the status of the chosen files.
    DiscardWriter(WriteCommandRunner runner, PresetGitRunner plain);

    // state: the write state the router read just before, with a fresh status.
    Domain::GitWriteResult discard(const Domain::DiscardRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // Deletes the untracked files (display paths) in groups of cleanGroup; the refusal of the first group git
    // failed on, else nothing.
    std::optional<Domain::GitWriteResult> cleanUntracked(
        const QString& root, const QStringList& paths, const Domain::CancellationToken& token) const;
    // Whether a fresh status read still shows any of the rows as a working-tree change.
    bool stillChanged(
        const QString& root, const QList<Domain::FileStatus>& chosen, const Domain::CancellationToken& token) const;

private:
    // One discard as its steps run and a fresh read proves them.
    class Pass;

    // The failing run of the first group git did not delete, or nothing when every group was deleted.
    std::optional<GitResult> cleanGroups(
        const QString& root, const QStringList& paths, const Domain::CancellationToken& token) const;
    // The fresh status rows of the given rows' paths.
    QList<Domain::FileStatus> statusOf(
        const QString& root, const QList<Domain::FileStatus>& rows, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    PresetGitRunner plain_;
};

} // namespace Orvo::Infrastructure
