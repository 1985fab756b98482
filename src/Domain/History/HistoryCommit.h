#pragma once

#include "Domain/History/CommitRef.h"
#include "Domain/Paths/GitPath.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Domain {

// One row of the history list.
struct HistoryCommit {
    // Full object id.
    QString id;
    // Author name and e-mail after the mailmap, each at most 256 characters.
    QString author;
    QString email;
    // Author date exactly as git prints it (strict ISO 8601 with offset).
    QString date;
    // First paragraph of the message on one line, at most 1,024 characters.
    QString subject;
    // First parent first; empty for a root commit or a shallow boundary.
    QStringList parents;
    QList<CommitRef> refs;
    // In a file history: the file's path in this commit.
    std::optional<GitPath> path;
    // In a file history, for a rename or copy: the path before it.
    std::optional<GitPath> originalPath;

    // "from " and the display form of the original path; empty without one.
    QString originalPathText() const;
    // The first 10 characters of the id.
    QString shortId() const;
    // The date in local time as "yyyy-MM-dd HH:mm", or the date text when it does not parse.
    QString dateText() const;
    // The short id, " · " and the subject.
    QString caption() const;

    QString toString() const;

    bool operator==(const HistoryCommit& other) const = default;
};

} // namespace Orvo::Domain
