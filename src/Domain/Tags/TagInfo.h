#pragma once

#include <QString>

namespace Orvo::Domain {

// One tag as the branch reader lists it.
struct TagInfo {
    // Without "refs/tags/".
    QString name;
    // The commit the tag finally names (annotated and nested tags peeled).
    QString commit;
    // Subject of the tag message (annotated) or of the commit (lightweight); may be empty.
    QString subject;

    QString toString() const;

    bool operator==(const TagInfo& other) const = default;
};

} // namespace Orvo::Domain
