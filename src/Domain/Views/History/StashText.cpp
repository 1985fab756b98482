/*
 * Words a stash for its list row, tooltip, drop question and preview. The functions take what they
 * show from the entry; only detail also needs the current time, passed in by the caller, to say
 * how long ago the stash was made.
 */
#include "Domain/Views/History/StashText.h"

#include "Domain/Presentation/Text/RelativeTime.h"

namespace Orvo::Domain::StashText {

QString defaultHint(const std::optional<QString>& branch)
{
    return QStringLiteral("Left empty, Git names it \"WIP on ") + branch.value_or(QStringLiteral("the current branch"))
        + QStringLiteral("\".");
}

QString detail(const StashEntry& stash, const QDateTime& now)
{
    const QString when = RelativeTime::opened(stash.when, now);
    // Without a branch the time stands alone, with no separator before it.
    if (!stash.branch)
        return when;
    return *stash.branch + QStringLiteral(" · ") + when;
}

QString tooltip(const StashEntry& stash)
{
    return stash.reference() + QStringLiteral(" · ") + stash.message;
}

QString dropQuestion(const StashEntry& stash)
{
    return QStringLiteral("Remove ") + stash.reference() + QStringLiteral(" · ") + stash.title();
}

QString previewTitle(const StashEntry& stash)
{
    return QStringLiteral("Stash ") + stash.reference() + QStringLiteral(" · ") + stash.title();
}

} // namespace Orvo::Domain::StashText
