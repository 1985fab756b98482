#pragma once

#include "Domain/Rebase/RebaseCommit.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What git's state files say about a running rebase.
struct RepositoryRebase {
    // The branch being rebased.
    std::optional<QString> branch;
    // Object id of the new base; the empty text when the rebase replays onto the start of history.
    QString onto;
    // The branch's commit before the rebase.
    std::optional<QString> origHead;
    // Number of done lines git reports.
    int linesDone = 0;
    // Steps already applied, in order.
    QList<RebaseCommit> done;
    // Steps still to apply, in order.
    QList<RebaseCommit> todo;
    // The commit the rebase stopped at.
    std::optional<QString> stopped;
    // Message of the stopped step.
    std::optional<QString> message;
    // Fingerprint of git's rebase state files.
    std::optional<QString> fingerprint;
    // Why this rebase cannot be continued here; the empty text when it can.
    std::optional<QString> limitation;
    // Branch or remote-tracking branch that points at the new base.
    std::optional<QString> ontoName;
    // Stopped so that the user edits the stopped commit or its message.
    bool stoppedForEdit = false;
    // State of a fixup or squash fold.
    bool foldNotCommitted = false;
    bool foldPutBack = false;
    bool foldRepeatsMessage = false;
    bool foldPlanChanged = false;

    // "the start of its history", the name of the new base, or its short id.
    QString ontoText() const;
    // The last applied step.
    std::optional<RebaseCommit> current() const;
    // The steps still to come: the todo list without its first entry while a fold was put back
    // unchanged (that entry is the step being worked on).
    QList<RebaseCommit> waiting() const;
    int step() const noexcept { return static_cast<int>(done.size()); }
    int total() const { return step() + static_cast<int>(waiting().size()); }
    int applied() const noexcept { return step() >= 2 ? step() - 1 : 0; }

    // The user changed the stopped step's message: only while stopped for an edit.
    bool rewords(const QString& text) const;

    QString toString() const;

    bool operator==(const RepositoryRebase& other) const = default;
};

} // namespace Orvo::Domain
