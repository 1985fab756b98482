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

// src/a.txt modified in place: mode 100644 on both sides, the old object all 'a', the new one all 'b'.
inline Domain::FileDiffMetadata modified()
{
    return Domain::FileDiffMetadata { .path = Domain::GitPath(QByteArray("src/a.txt")),
        .status = "M",
        .oldMode = "100644",
        .newMode = "100644",
        .oldObject = QString(40, u'a'),
        .newObject = QString(40, u'b') };
}

} // namespace Orvo::Tests
