#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// One line of the remote ref listing: ref name, object id and symbolic target separated by NUL.
struct RemoteRefRecord {
    QString refName;
    QString objectId;
    // The ref points at another ref (such as a remote's HEAD).
    bool isSymbolic = false;

    bool operator==(const RemoteRefRecord&) const = default;
};

} // namespace Orvo::Infrastructure
