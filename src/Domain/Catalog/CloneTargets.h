#pragma once

#include "Domain/Catalog/RepositoryEntry.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// Where a clone goes by default: next to the repositories the user opened last, in an owner folder and a
// repository folder whose names are made safe, so the target always lies under its root.
class CloneTargets {
public:
    CloneTargets() = delete;

    // The root, then the address's owner (or the fallback owner), then its repository name (or the fallback
    // name), each made safe.
    static QString suggest(const QString& address, const QString& fallbackOwner, const QString& fallbackName,
        const QList<RepositoryEntry>& entries, const QString& home);
    // The folder that holds the most recently used repository's folder (or its owner folder when it is named
    // after the owner of its remote); else home + "/Repos" ("Repos" for an empty home).
    static QString root(const QList<RepositoryEntry>& entries, const QString& home);
    // The name with every character a file name may not hold (control characters, "/" and the characters
    // Windows forbids) made "-", trimmed; "repository" when that leaves nothing, "." or "..".
    static QString safe(const QString& name);
};

} // namespace Orvo::Domain
