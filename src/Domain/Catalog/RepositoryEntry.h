#pragma once

#include "Domain/Accounts/PreciseDateTime.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// One local repository of the user's list.
class RepositoryEntry {
public:
    RepositoryEntry();
    RepositoryEntry(QString path, QString name, PreciseDateTime addedAt,
        std::optional<PreciseDateTime> lastOpenedAt = std::nullopt, std::optional<QString> remoteUrl = std::nullopt,
        std::optional<QString> branch = std::nullopt);

    // Absolute path of the working-tree root.
    const QString& path() const noexcept { return path_; }
    const QString& name() const noexcept { return name_; }
    const PreciseDateTime& addedAt() const noexcept { return addedAt_; }
    // Absent when the repository was never opened.
    const std::optional<PreciseDateTime>& lastOpenedAt() const noexcept { return lastOpenedAt_; }
    // The remote address remembered for the entry.
    const std::optional<QString>& remoteUrl() const noexcept { return remoteUrl_; }
    const std::optional<QString>& branch() const noexcept { return branch_; }

    RepositoryEntry withPath(QString value) const;
    RepositoryEntry withName(QString value) const;
    RepositoryEntry withAddedAt(PreciseDateTime value) const;
    RepositoryEntry withLastOpenedAt(std::optional<PreciseDateTime> value) const;
    RepositoryEntry withRemoteUrl(std::optional<QString> value) const;
    RepositoryEntry withBranch(std::optional<QString> value) const;

    // The last folder name of the path (trailing "/" ignored); the path itself when there is none ("/").
    static QString displayName(const QString& path);

    // Last opened first (never opened last), then last added first, then by name ignoring case; stable.
    static QList<RepositoryEntry> inDisplayOrder(const QList<RepositoryEntry>& entries);

    // The trimmed text occurs in the name or the path, ignoring case; the empty text matches every entry.
    static bool matches(const RepositoryEntry& entry, QStringView text);

    bool operator==(const RepositoryEntry& other) const = default;

private:
    QString path_;
    QString name_;
    PreciseDateTime addedAt_;
    std::optional<PreciseDateTime> lastOpenedAt_;
    std::optional<QString> remoteUrl_;
    std::optional<QString> branch_;
};

} // namespace Orvo::Domain
