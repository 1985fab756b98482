#pragma once

#include "Domain/Paths/GitPath.h"

#include <QString>

namespace Orvo::Domain {

// One way to ignore an untracked file: the line to add to ".gitignore" and the menu text.
struct IgnoreChoice {
    GitPath path;
    QString pattern;
    QString label;

    QString toString() const;
    bool operator==(const IgnoreChoice& other) const = default;
};

} // namespace Orvo::Domain
