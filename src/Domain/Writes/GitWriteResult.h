#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteOutcome.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Domain {

// How one write ended: the outcome, the sentence shown to the user, git's output for the details
// view, the commit it made or moved to, and the state read after it. The snapshot compares by
// content.
struct GitWriteResult {
    GitWriteOutcome outcome = GitWriteOutcome::Rejected;
    QString message;
    // Git's output for the details view; may be empty.
    QString details;
    std::optional<QString> commitId;
    // The state read after the write; null when it was not read. A writer sets it only to a read of the whole
    // repository made after its last change (its own proof), which then stands as the write's final snapshot.
    std::shared_ptr<const RepositorySnapshot> snapshot;
    // The remote refused the credentials.
    bool refusedCredentials = false;
    // The remote repository does not exist.
    bool missingRepository = false;
    // A stopped write whose writer proved by its own fresh read that nothing the user has changed: HEAD, the
    // operation, the index's entries and the working tree's rows read as before, although git rewrote a file with
    // the same content (the index with a cache tree of its own). The snapshot's index fingerprint then differs
    // from the expected one without any change.
    bool provedUnchanged = false;
    // When the writer's own read (snapshot) began, when it tells: every change made before then shows in it. Not
    // part of the result's content.
    std::optional<std::chrono::steady_clock::time_point> snapshotBegan;

    // The operation took effect: it finished, or stopped for conflict resolution.
    bool started() const noexcept
    {
        return outcome == GitWriteOutcome::Succeeded || outcome == GitWriteOutcome::NeedsResolution;
    }

    // Refused before or without changing anything: no commit, no snapshot.
    static GitWriteResult rejected(const QString& message, const QString& details = {});
    // After the user stopped a write: a rejected or cancelled result whose fresh snapshot shows changes against
    // the expected one becomes Uncertain with the stopped-after-changes sentence, unless its writer proved that
    // nothing changed; any other result is returned.
    static GitWriteResult afterStop(const GitWriteResult& result, const RepositorySnapshot& expected);
    // The read after the write failed: Uncertain, the message with the final-status sentence appended, no
    // snapshot.
    static GitWriteResult withoutFinalStatus(const GitWriteResult& result);

    QString toString() const;

    bool operator==(const GitWriteResult& other) const;
};

} // namespace Orvo::Domain
