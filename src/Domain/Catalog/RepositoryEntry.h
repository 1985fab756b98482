#pragma once

#include "Domain/Accounts/JsonRow.h"
#include "Domain/Accounts/PreciseDateTime.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// One local repository of the user's list.
struct RepositoryEntry {
    // Absolute path of the working-tree root.
    QString path;
    QString name;
    PreciseDateTime addedAt = JsonRow::zeroDate();
    // Absent when the repository was never opened.
    std::optional<PreciseDateTime> lastOpenedAt;
    // The remote address remembered for the entry.
    std::optional<QString> remoteUrl;
    std::optional<QString> branch;

    // The last folder name of the path (trailing "/" ignored); the path itself when there is none ("/").
    static QString displayName(const QString& path);

    // Last opened first (never opened last), then last added first, then by name ignoring case; stable.
    static QList<RepositoryEntry> inDisplayOrder(const QList<RepositoryEntry>& entries);

    // The trimmed text occurs in the name or the path, ignoring case; the empty text matches every entry.
    static bool matches(const RepositoryEntry& entry, QStringView text);

    bool operator==(const RepositoryEntry& other) const = default;
};

} // namespace Orvo::Domain
