#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// What the update service's answer offers the user.
struct UpdateOffer {
    // A newer version can be downloaded.
    bool isAvailable = false;
    // The newest version as the service reports it; the empty text when it reports none.
    QString latestVersion;
    // Where to download it; only ever an address on the maker's site.
    std::optional<QUrl> download;

    // An offer for an available update only with a version and a download address on the maker's site, else none
    // at all; a "no update" answer keeps its version and drops any download address.
    static std::optional<UpdateOffer> from(
        bool available, const std::optional<QString>& latestVersion, const std::optional<QString>& download);

    bool operator==(const UpdateOffer& other) const = default;
};

} // namespace Orvo::Domain
