/*
 * Refuses an address on its length and characters first, so the shared output redaction only gets
 * text of 1 to 2,048 characters without line breaks or other controls.
 */
#include "Infrastructure/Git/Catalog/CatalogAddressRedactor.h"

#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <algorithm>

namespace Orvo::Infrastructure::CatalogAddressRedactor {

std::optional<QString> redact(const QString& address)
{
    if (address.isEmpty() || address.size() > 2048
        || std::any_of(address.begin(), address.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    return GitOutputRedaction::redact(address);
}

} // namespace Orvo::Infrastructure::CatalogAddressRedactor
