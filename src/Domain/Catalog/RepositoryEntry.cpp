#include "Domain/Catalog/RepositoryEntry.h"

#include <algorithm>

namespace Orvo::Domain {

QString RepositoryEntry::displayName(const QString& path)
{
    QStringView trimmed(path);
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const QStringView last = trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    return last.isEmpty() ? path : last.toString();
}

QList<RepositoryEntry> RepositoryEntry::inDisplayOrder(const QList<RepositoryEntry>& entries)
{
    QList<RepositoryEntry> ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(), [](const RepositoryEntry& left, const RepositoryEntry& right) {
        if (left.lastOpenedAt.has_value() != right.lastOpenedAt.has_value())
            return left.lastOpenedAt.has_value();
        if (left.lastOpenedAt && *left.lastOpenedAt != *right.lastOpenedAt)
            return *left.lastOpenedAt > *right.lastOpenedAt;
        if (left.addedAt != right.addedAt)
            return left.addedAt > right.addedAt;
        return left.name.compare(right.name, Qt::CaseInsensitive) < 0;
    });
    return ordered;
}

bool RepositoryEntry::matches(const RepositoryEntry& entry, QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return entry.name.contains(trimmed, Qt::CaseInsensitive) || entry.path.contains(trimmed, Qt::CaseInsensitive);
}

} // namespace Orvo::Domain
