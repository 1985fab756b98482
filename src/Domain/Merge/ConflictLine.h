#pragma once

#include <QString>

namespace Orvo::Domain {

// One line of a conflicted file as the conflict view shows it.
struct ConflictLine {

    // 1-based line number in the file.
    int number = 0;
    // The line without its ending: trailing line feeds, then trailing carriage returns removed.
    QString text;

    QString toString() const;

    bool operator==(const ConflictLine& other) const = default;
};

} // namespace Orvo::Domain
