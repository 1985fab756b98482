#pragma once

#include "Domain/Status/RepositorySnapshot.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::RemoteEdits {

// The sentence for an address typed in the remote settings, or the empty text.
QString urlError(QStringView address);

// Adding a remote beside the snapshot's remotes.
QString addError(const RepositorySnapshot& snapshot, QStringView name, QStringView address);

// Renaming the remote currentName to newName and, when an address is given, changing its address.
QString editError(const RepositorySnapshot& snapshot, const QString& currentName, QStringView newName,
    const std::optional<QString>& address);

QString removeError(const RepositorySnapshot& snapshot, const QString& name);

} // namespace Orvo::Domain::RemoteEdits
