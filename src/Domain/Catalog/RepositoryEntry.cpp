#include "Domain/Catalog/RepositoryEntry.h"

#include "Domain/Accounts/JsonRow.h"

#include <algorithm>

namespace Orvo::Domain {

RepositoryEntry::RepositoryEntry()
    : addedAt_(JsonRow::zeroDate())
{
}

RepositoryEntry::RepositoryEntry(QString path, QString name, PreciseDateTime addedAt,
    std::optional<PreciseDateTime> lastOpenedAt, std::optional<QString> remoteUrl, std::optional<QString> branch)
    : path_(std::move(path))
    , name_(std::move(name))
    , addedAt_(std::move(addedAt))
    , lastOpenedAt_(std::move(lastOpenedAt))
    , remoteUrl_(std::move(remoteUrl))
    , branch_(std::move(branch))
{
}

RepositoryEntry RepositoryEntry::withPath(QString value) const
{
    RepositoryEntry copy = *this;
    copy.path_ = std::move(value);
    return copy;
}

RepositoryEntry RepositoryEntry::withName(QString value) const
{
    RepositoryEntry copy = *this;
    copy.name_ = std::move(value);
    return copy;
}

RepositoryEntry RepositoryEntry::withAddedAt(PreciseDateTime value) const
{
    RepositoryEntry copy = *this;
    copy.addedAt_ = std::move(value);
    return copy;
}

RepositoryEntry RepositoryEntry::withLastOpenedAt(std::optional<PreciseDateTime> value) const
{
    RepositoryEntry copy = *this;
    copy.lastOpenedAt_ = std::move(value);
    return copy;
}

RepositoryEntry RepositoryEntry::withRemoteUrl(std::optional<QString> value) const
{
    RepositoryEntry copy = *this;
    copy.remoteUrl_ = std::move(value);
    return copy;
}

RepositoryEntry RepositoryEntry::withBranch(std::optional<QString> value) const
{
    RepositoryEntry copy = *this;
    copy.branch_ = std::move(value);
    return copy;
}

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
        if (left.lastOpenedAt_.has_value() != right.lastOpenedAt_.has_value())
            return left.lastOpenedAt_.has_value();
        if (left.lastOpenedAt_ && *left.lastOpenedAt_ != *right.lastOpenedAt_)
            return *left.lastOpenedAt_ > *right.lastOpenedAt_;
        if (left.addedAt_ != right.addedAt_)
            return left.addedAt_ > right.addedAt_;
        return left.name_.compare(right.name_, Qt::CaseInsensitive) < 0;
    });
    return ordered;
}

bool RepositoryEntry::matches(const RepositoryEntry& entry, QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return entry.name_.contains(trimmed, Qt::CaseInsensitive) || entry.path_.contains(trimmed, Qt::CaseInsensitive);
}

} // namespace Orvo::Domain
