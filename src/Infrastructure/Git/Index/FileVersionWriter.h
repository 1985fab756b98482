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
// (following a rename in that commit). Git is asked again afterwards: a restore is proved by comparing the file
// with the commit, an undo by checking that the commit's change applies forward again. A restore or undo that git
// failed in, or that was stopped, is refused or cancelled only when the files read back untouched, done only when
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
    WriteCommandRunner runner_;
};

} // namespace Orvo::Infrastructure
