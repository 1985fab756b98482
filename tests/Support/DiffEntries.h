#pragma once

#include "Domain/Diff/FileDiffMetadata.h"

#include <QByteArray>
#include <QString>

namespace Orvo::Tests {

// The diff metadata of a.txt with the given status, modes and object ids.
inline Domain::FileDiffMetadata diffEntryOfA(
    const QString& status, const QString& oldMode, const QString& newMode, const QString& oldId, const QString& newId)
{
    return Domain::FileDiffMetadata(Domain::GitPath(QByteArray("a.txt")), status, oldMode, newMode, oldId, newId);
}

} // namespace Orvo::Tests
