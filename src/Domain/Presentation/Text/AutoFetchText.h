#pragma once

#include "Domain/Presentation/SavedLayout.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// One choice of the automatic-fetch interval picker.
struct AutoFetchOption {
    AutoFetchInterval interval = AutoFetchInterval::Off;
    QString label;

    bool operator==(const AutoFetchOption& other) const = default;
};

// The interval picker's choices and the Fetch button's tip.
namespace AutoFetchText {

// Off, every minute, every 5 minutes, every 15 minutes, in that order.
const QList<AutoFetchOption>& options();
// The option of the interval; throws ArgumentOutOfRangeException for an interval the list does not offer.
const AutoFetchOption& option(AutoFetchInterval interval);
// "Fetch (Ctrl+Shift+F)", followed by what the automatic fetch does; a stopped fetch never names its interval.
QString fetchTip(AutoFetchInterval interval, bool stopped);

} // namespace AutoFetchText

} // namespace Orvo::Domain
