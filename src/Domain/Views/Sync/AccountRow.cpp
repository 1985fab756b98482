/*
 * Composes an account card's texts from the row's account on each read, keeping no cached copy.
 */
#include "Domain/Views/Sync/AccountRow.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Presentation/Text/RelativeTime.h"

namespace Orvo::Domain {

QString AccountRow::display() const
{
    return AccountText::display(account);
}

QString AccountRow::storageText() const
{
    if (account.isPersistent)
        return QStringLiteral("Saved in your OS credential store");
    return QStringLiteral("This session only · sign in again after closing Orvo");
}

QString AccountRow::identityText() const
{
    // Converted to local time before formatting, so the stamp shows the user's clock whatever zone
    // the value carries.
    return QLatin1String("Identity checked ") + RelativeTime::stamp(account.verifiedAt.at.toLocalTime())
        + QStringLiteral(" · repository access is checked when you sync");
}

} // namespace Orvo::Domain
