#pragma once

#include <QString>

namespace Orvo::Domain {

// A branch name offered on a remote when publishing to it.
struct PublishTarget {
    // The branch name on the remote.
    QString name;
    QString remote;
    // The remote does not have this branch yet.
    bool isNew = false;

    QString toString() const;

    bool operator==(const PublishTarget& other) const = default;
};

} // namespace Orvo::Domain
