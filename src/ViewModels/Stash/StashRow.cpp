/*
 * Words a stash row's longer texts, taking the time anew at each read of the detail.
 */
#include "ViewModels/Stash/StashRow.h"

#include "Domain/Views/History/StashText.h"

namespace Orvo::ViewModels {

QString StashRow::detail() const
{
    // A row without a clock uses the system's UTC time.
    const QDateTime now = clock ? clock->utcNow() : QDateTime::currentDateTimeUtc();
    return Domain::StashText::detail(entry, now);
}

QString StashRow::tooltip() const
{
    return Domain::StashText::tooltip(entry);
}

} // namespace Orvo::ViewModels
