#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// How a fetch refspec maps a remote's branches to their remote-tracking refs.
struct RemoteRefspecMapping {

    // The remote side ("refs/heads/*").
    QString source;
    // The tracking side ("refs/remotes/origin/*").
    QString destination;

    // A refspec of remote's branches into its own remote-tracking namespace; absent for any other refspec.
    static std::optional<RemoteRefspecMapping> parse(QStringView refspec, QStringView remoteName);

    // The remote ref a tracking ref follows.
    std::optional<QString> sourceFor(QStringView trackingRef) const;
    // The tracking ref of a remote ref.
    std::optional<QString> destinationFor(QStringView remoteRef) const;

    // The name matched against a pattern with at most one '*' taken into the replacement; absent when it does not
    // match.
    static std::optional<QString> map(QStringView name, QStringView pattern, QStringView replacement);

    QString toString() const;

    bool operator==(const RemoteRefspecMapping& other) const = default;
};

} // namespace Orvo::Domain
