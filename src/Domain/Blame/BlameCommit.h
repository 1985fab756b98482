#pragma once

#include "Domain/Paths/GitPath.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The commit that last changed a blamed line.
struct BlameCommit {
    // All zeros for lines not committed yet.
    QString id;
    QString author;
    // The author time.
    QDateTime time;
    // The first line of the commit message.
    QString summary;
    // The file's path in that commit.
    GitPath path;
    // The parent that held the line before, when git names one, and the file's path there.
    std::optional<QString> previous;
    std::optional<GitPath> previousPath;

    bool isUncommitted() const;

    QString toString() const;

    bool operator==(const BlameCommit& other) const = default;
};

} // namespace Orvo::Domain
