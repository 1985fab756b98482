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

// The object ids of src/a.txt before and after the change modifiedEntry() lists.
inline const QString modifiedOldId = QString(40, u'a');
inline const QString modifiedNewId = QString(40, u'b');

// The diff metadata of src/a.txt changed in place: a regular file on both sides.
inline Domain::FileDiffMetadata modifiedEntry()
{
    return Domain::FileDiffMetadata { .path = Domain::GitPath(QByteArray("src/a.txt")),
        .status = "M",
        .oldMode = "100644",
        .newMode = "100644",
        .oldObject = modifiedOldId,
        .newObject = modifiedNewId };
}

} // namespace Orvo::Tests
