#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::RemoteNames {

// The sentence for a remote name (not trimmed), or the empty text when it can be added beside existing.
QString error(QStringView name, const QStringList& existing);

// The first existing name whose remote-tracking branches would mix with those of name.
std::optional<QString> taken(QStringView name, const QStringList& existing);

// name + "/" begins other + "/" or the other way round, ignoring case: equal names overlap, so do "a" and "a/b".
bool overlap(QStringView name, QStringView other);

bool isValid(QStringView name);

} // namespace Orvo::Domain::RemoteNames
