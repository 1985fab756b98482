#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// Environment entries laid over git's cleaned environment, applied in order. An entry
// without a value removes the variable; an empty value passes it empty.
using GitEnvironment = QList<std::pair<QString, std::optional<QString>>>;

// The base with the overlay's entries laid over it in order: an entry takes the value of the base's
// entry of the same name (a removal included), or comes after the others when the base has none.
inline GitEnvironment laidOver(GitEnvironment base, const GitEnvironment& overlay)
{
    for (const auto& entry : overlay) {
        const auto existing
            = std::find_if(base.begin(), base.end(), [&](const auto& present) { return present.first == entry.first; });
        if (existing != base.end())
            existing->second = entry.second;
        else
            base.append(entry);
    }
    return base;
}

} // namespace Orvo::Infrastructure
