#pragma once

#include "Domain/Catalog/RepositoryEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>

namespace Orvo::Domain::RepositoryEntryJson {

// One row of the repository list: "Path", "Name", "AddedAt", "LastOpenedAt", "RemoteUrl", "Branch" in this
// order, compact, absent values written as null.
QByteArray write(const RepositoryEntry& entry);

// Reads a row back. A missing member takes its default (no text, no date, the zero date for "AddedAt"); a
// member of the wrong type, or a null "AddedAt", fails with FormatException; other members are ignored.
RepositoryEntry read(const QJsonValue& row);
RepositoryEntry read(QByteArrayView json);

} // namespace Orvo::Domain::RepositoryEntryJson
