#pragma once

#include "Domain/Status/RepositoryRebase.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/State/RootRefs.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Turns the state files of a running rebase into the snapshot's rebase record, with a fingerprint
// over everything read. A rebase of git's merge backend ("rebase-merge") is read in full; one of
// the apply backend ("rebase-apply") is only recognised, as the client leaves it to git's tools.
class RebaseMetadataReader {
public:
    RebaseMetadataReader() = delete;

    // The fingerprint of every rebase of git's apply backend.
    static QString applyFingerprint() { return QStringLiteral("apply"); }

    // The rebase in progress, or nothing when there is none (a mailbox apply is not a rebase).
    // "REBASE_HEAD" comes from the root refs read for the same state; OntoName is left absent.
    // Nothing is caught: an I/O error (such as a state file that vanished after it was seen, or
    // one that is not a regular file) or a cancellation propagates. An empty git directory throws
    // ArgumentException.
    static std::optional<Domain::RepositoryRebase> read(
        const QString& gitDirectory, const RootRefs& rootRefs, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
