#pragma once

#include "Domain/Paths/GitPath.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The commit that last changed a blamed line, as git's porcelain blame names it.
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
    // The parent commit that held the line before, when git names one.
    std::optional<QString> previous;
    std::optional<GitPath> previousPath;

    bool isUncommitted() const;

    QString toString() const;

    bool operator==(const BlameCommit& other) const = default;
};

// One line of a blamed file: its number (from 1), its text without terminator and its commit.
struct BlameLine {
    int number = 0;
    QString text;
    BlameCommit commit;

    bool operator==(const BlameLine& other) const = default;
};

// How the blame reader follows lines.
struct BlameOptions {
    bool ignoreWhitespace = false;
    bool detectMoves = false;

    bool operator==(const BlameOptions& other) const = default;
};

} // namespace Orvo::Domain
