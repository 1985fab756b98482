#pragma once

#include <QString>

namespace Orvo::Domain {

// One step of a rebase's todo list, as git wrote it.
struct RebaseCommit {
    // The todo verb exactly as written ("pick", "fixup", "s", ...).
    QString action;
    // The commit id as written in the todo line, possibly abbreviated.
    QString id;
    // The rest of the line after the id, without a leading "# ".
    QString subject;

    // The first 7 characters of the id.
    QString shortId() const;

    QString toString() const;

    bool operator==(const RebaseCommit& other) const = default;
};

} // namespace Orvo::Domain
