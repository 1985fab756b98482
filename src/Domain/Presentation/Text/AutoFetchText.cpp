/*
 * Holds the fixed list of fetch intervals with their labels and builds the button's tip from it.
 * The tip reuses the label found by a linear search, so picker and tip share one wording.
 */
#include "Domain/Presentation/Text/AutoFetchText.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Domain::AutoFetchText {

const QList<AutoFetchOption>& options()
{
    static const QList<AutoFetchOption> list {
        AutoFetchOption { .interval = AutoFetchInterval::Off, .label = QStringLiteral("Off") },
        AutoFetchOption { .interval = AutoFetchInterval::OneMinute, .label = QStringLiteral("Every minute") },
        AutoFetchOption { .interval = AutoFetchInterval::FiveMinutes, .label = QStringLiteral("Every 5 minutes") },
        AutoFetchOption { .interval = AutoFetchInterval::FifteenMinutes, .label = QStringLiteral("Every 15 minutes") },
    };
    return list;
}

// The reference points into the static list and stays valid. An interval without a row there
// throws, also through fetchTip.
const AutoFetchOption& option(AutoFetchInterval interval)
{
    for (const AutoFetchOption& candidate : options()) {
        if (candidate.interval == interval)
            return candidate;
    }
    throw ArgumentOutOfRangeException(QStringLiteral("The automatic fetch does not offer this interval."));
}

QString fetchTip(AutoFetchInterval interval, bool stopped)
{
    QString tip = QStringLiteral("Fetch (Ctrl+Shift+F)");
    // Tested first, so a stopped fetch is reported whatever the interval.
    if (stopped)
        return tip + QStringLiteral(" · automatic fetch stopped after a sign-in failure; Fetch resumes it");
    // Off has to leave here, or the tip would end in "also fetches off".
    if (interval == AutoFetchInterval::Off)
        return tip;
    return tip + QStringLiteral(" · Orvo also fetches ") + option(interval).label.toLower();
}

} // namespace Orvo::Domain::AutoFetchText
