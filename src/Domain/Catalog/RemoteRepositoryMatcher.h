#pragma once

#include "Domain/Sync/RemoteUrls.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Domain {

// Finds the item of a fixed set whose remote address is the asked one, comparing the normalised forms (HTTPS,
// SSH and scp-like addresses of one repository are the same). The first item of an address wins; items without
// an address are left out.
template <typename T> class RemoteRepositoryMatcher {
public:
    template <typename Items>
    RemoteRepositoryMatcher(const Items& items, const std::function<QString(const T&)>& addressOf)
    {
        for (const T& item : items) {
            const QString key = RemoteUrls::normalize(addressOf(item));
            if (!key.isEmpty() && !index_.contains(key))
                index_.insert(key, item);
        }
    }

    std::optional<T> find(const QString& address) const
    {
        const QString key = RemoteUrls::normalize(address);
        const auto found = index_.constFind(key);
        if (key.isEmpty() || found == index_.constEnd())
            return std::nullopt;
        return *found;
    }

private:
    QHash<QString, T> index_;
};

} // namespace Orvo::Domain
