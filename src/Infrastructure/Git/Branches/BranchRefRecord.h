#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// One line of the branch listing ("for-each-ref" with the fields refname, objectname, upstream,
// symref and HEAD separated by NUL).
struct BranchRefRecord {
    QString refName;
    QString objectId;
    // Empty when the branch has no upstream.
    QString upstream;
    // Empty when the ref is not symbolic.
    QString symbolicTarget;
    bool isHead = false;

    bool operator==(const BranchRefRecord&) const = default;
};

} // namespace Orvo::Infrastructure
