#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One entry of git's stash list.
struct StashEntry {
    // Object id of the stash commit.
    QString id;
    // Position in the list, 0 for the newest.
    int index = 0;
    // The reflog subject as git prints it: "WIP on " or "On ", the branch, ": " and a summary for the
    // stashes git names itself.
    QString message;
    // The branch the stash was made on, taken from the message.
    std::optional<QString> branch;
    // Creation time with its UTC offset.
    QDateTime when;

    // "stash@{" + index + "}".
    QString reference() const;
    // The message without git's "WIP on <branch>: " or "On <branch>: " prefix.
    QString title() const;
    // The stash shown as a history row: its id, the time as ISO 8601 with seven fraction digits and the offset,
    // and the whole message as the subject.
    HistoryCommit asCommit() const;

    // The branch named by a message that starts with "WIP on " or "On ", up to its first ":".
    static std::optional<QString> branchOf(QStringView message);

    QString toString() const;

    bool operator==(const StashEntry& other) const = default;
};

} // namespace Orvo::Domain
