#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"
#include "Infrastructure/Git/Conflicts/MergeResolutionReader.h"
#include "Infrastructure/Git/WriteGate/IndexPublisher.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Resolves the conflicts a merge, rebase or pick left: one side for a whole file, one side (or both) for one block
// of the working file, or a resolved file put back into conflict. Taking a side and reopening run on the private
// index of the router's transaction and publish it only when git changed it and nothing else moved; taking a block
// changes only the working file.
//
// It also guards the steps that end a merge, rebase or pick: none may go on while a file is conflicted or a resolved
// file still holds conflict markers; and no conflicted file is marked as resolved while its working file still holds
// a marker block. Stateless after construction.
class ConflictResolutionWriter {
public:
    ConflictResolutionWriter(WriteCommandRunner runner, IndexPublisher publisher, MergeResolutionReader resolutions,
        ConflictMarkerSizes markerSizes);

    // Takes git's stage 2 ("mine") or 3 ("theirs") of the file into the private index and the working file, with
    // the side's executable bit; a side without an entry deletes the file, a gitlink side sets the submodule's
    // commit. A stop once git has started is Uncertain: the working file may already hold the side. A working file
    // that is neither a version of the conflict nor the conflicted text git wrote holds the user's edits: they are
    // kept in Orvo's folder of the git directory (WorkingFileKeeper::keptFolder) and named in the answer.
    Domain::GitWriteResult useSide(const Domain::ConflictSideRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;

    // Rewrites one conflict block of the working file with the chosen side, when the file still has the bytes the
    // choice was made on (their SHA-256). Every byte outside the block stays as it was (a byte order mark, line
    // ends); a file that is not UTF-8 text is refused, never re-encoded. The file stays conflicted in the index.
    Domain::GitWriteResult takeBlock(const Domain::ConflictBlockRequest& request,
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // Recreates the conflict stages and the conflicted working file of a file resolved in the running operation.
    // A file git holds no resolution of is refused before git runs: git would otherwise check the index version
    // out over the working file. A working file that differs from the staged resolution is kept beside it and
    // named, unless the request says the user agreed to replace it. Once git ran, Rejected or Cancelled only with
    // the user's bytes back in the file and the live index untouched; otherwise Uncertain, the bytes kept beside.
    Domain::GitWriteResult reopen(const Domain::ReopenConflictRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;

    // The sentence refusing to mark the chosen files as resolved: the first chosen path that is conflicted in the
    // write state and whose working file could be read and still has a marker block (read with the path's
    // conflict-marker-size, else 7); nothing otherwise.
    std::optional<QString> refuseMarkers(const QList<Domain::GitPath>& paths, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // The sentence that blocks the step: blockedSentence while any row is conflicted, the markers-left sentence
    // with actionWord while resolved files hold markers, otherwise nothing.
    std::optional<QString> stillBlocked(const Domain::RepositorySnapshot& state, const QString& blockedSentence,
        const QString& actionWord, const Domain::CancellationToken& token) const;

private:
    // The escaped display paths, joined by ", ", of the files resolved during the running operation that still
    // hold conflict markers; nothing without the other side's ref or without such files.
    std::optional<QString> markersLeft(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // The working file's blob id as git would stage it (its filters applied); nothing when git cannot hash it.
    std::optional<QString> workingBlob(
        const QString& root, const Domain::GitPath& path, const Domain::CancellationToken& token) const;

    // Whether the working bytes of a conflicted file are what git wrote there: one of the versions the listing
    // ("ls-files --stage -z") names, or the conflicted text git makes of them, marker labels aside.
    bool isGitsConflictFile(const Domain::RepositorySnapshot& state, const Domain::GitPath& path,
        const QByteArray& listing, const QByteArray& working, const Domain::CancellationToken& token) const;

    // The git steps of useSide: the sides listed, then the chosen one taken; Rejected at the first failing step.
    Domain::GitWriteResult takeSide(const Domain::ConflictSideRequest& request, const Domain::RepositorySnapshot& state,
        IndexTransaction& transaction, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
    IndexPublisher publisher_;
    MergeResolutionReader resolutions_;
    ConflictMarkerSizes markerSizes_;
};

} // namespace Orvo::Infrastructure
