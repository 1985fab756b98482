#pragma once

#include <QString>

namespace Orvo::Domain {

// A configured remote. Both addresses are as shown to the user, without credentials.
struct RepositoryRemote {
    QString name;
    QString fetchAddress;
    QString pushAddress;

    QString toString() const;

    bool operator==(const RepositoryRemote& other) const = default;
};

} // namespace Orvo::Domain
