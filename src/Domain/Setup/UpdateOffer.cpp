/*
 * Turns the update service's answer into an offer, or into none when an announced update lacks a
 * usable version or address.
 */
#include "Domain/Setup/UpdateOffer.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Setup/ZelmarSoftware.h"

namespace Orvo::Domain {

std::optional<UpdateOffer> UpdateOffer::from(
    bool available, const std::optional<QString>& latestVersion, const std::optional<QString>& download)
{
    if (!available)
        return UpdateOffer { .latestVersion = latestVersion.value_or(QString()) };
    // A version of blanks counts as missing, though an accepted one is kept untrimmed.
    if (!latestVersion || latestVersion->trimmed().isEmpty() || !download)
        return std::nullopt;
    const std::optional<QUrl> address = AbsoluteUri::parse(*download);
    // One unsuitable address rejects the whole offer, not just its link.
    if (!address || !ZelmarSoftware::owns(*address))
        return std::nullopt;
    return UpdateOffer { .isAvailable = true, .latestVersion = *latestVersion, .download = address };
}

} // namespace Orvo::Domain
