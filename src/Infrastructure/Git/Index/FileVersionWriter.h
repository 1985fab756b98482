#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QByteArray>

#include <chrono>

namespace Orvo::Infrastructure {

// Puts one working file back to its content in a chosen commit, or undoes the change one commit made to one file
// (following a rename in that commit). A restored file or link is written beside the working file and renamed over
// it, so that no stop leaves it emptied, cut short or removed; a working file whose bytes git keeps nowhere else
// (ignored, untracked or changed since staged) is kept in Orvo's folder of the git directory unless the user agreed
// to replace those very bytes, and named in the answer. Git is asked again afterwards: a restore is proved by comparing
// the file with the commit, an undo by checking that the commit's change applies forward again. A restore or undo that
// git failed in, or that was stopped, is refused or cancelled only when the files read back untouched, done only when
// git's check proves it, and otherwise reported for review. Changes only working files; the index stays as it is.
// Stateless after construction.
class FileVersionWriter {
public:
    static constexpr std::chrono::milliseconds verificationLimit { std::chrono::seconds(30) };

    explicit FileVersionWriter(WriteCommandRunner runner);

    Domain::GitWriteResult restore(const Domain::RestoreFileRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult revert(const Domain::RevertFileRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // Whether git's patch of a commit only changes a file's mode: decoded and without its trailing line break, the
    // output has exactly four lines and the third begins with "old mode ".
    static bool setsOnlyTheExecutableBit(const QByteArray& diff);

private:
    // Whether the working file matches the commit's version, by git's own comparison.
    bool sameAsCommit(const Domain::RestoreFileRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // Whether something is at the path whose bytes git keeps nowhere: the path has no index entry (an ignored or
    // untracked file), the entry is not a regular file, or the file's blob is not the entry's. blob is the blob id
    // of a regular file there, as git would store it; empty otherwise.
    bool holdsOnlyCopy(const Domain::RestoreFileRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token, QString& blob) const;
    // The restore of a file or link entry: the commit's version is written beside the working file under a name of
    // its own (created exclusively; a link as a link, a file with its executable bit, through git's filters for the
    // path), put on the disk and renamed over it, so the path holds the old or the new version at every moment and a
    // stop before the rename changes nothing.
    Domain::GitWriteResult replaceWorkingFile(const Domain::RestoreFileRequest& request,
        const Domain::RepositorySnapshot& state, const QByteArray& mode, const QString& objectId,
        const Domain::CancellationToken& token) const;
    // Whether a fresh read, within the verification limit, finds the replaced path holding the commit's version:
    // git's comparison, or the link's target or the file's blob as git would stage it.
    bool provesReplaced(const Domain::RestoreFileRequest& request, const Domain::RepositorySnapshot& state,
        const QByteArray& mode, const QString& objectId, const QString& fullPath, const QByteArray& linkTarget) const;
    // Any other restore, left to "git restore" and judged by what it left.
    Domain::GitWriteResult restoreThroughGit(const Domain::RestoreFileRequest& request,
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    WriteCommandRunner runner_;
};

} // namespace Orvo::Infrastructure
