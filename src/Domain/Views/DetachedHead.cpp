/*
 * Builds the sentences about a detached HEAD from the stored commit id and count alone. countText
 * joins the noun with its verb, so the card and the warning append to one phrase and agree in
 * number for one commit or several.
 */
#include "Domain/Views/DetachedHead.h"

#include "Domain/Common/Counted.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

QString DetachedHead::shortId() const
{
    return GitObjectId::shortId(id);
}

QString DetachedHead::countText() const
{
    return Counted::of(commits, QStringLiteral("commit"))
        + (commits == 1 ? QStringLiteral(" is") : QStringLiteral(" are"));
}

QString DetachedHead::cardText() const
{
    // Zero has its own wording; a count of 1 gives "1 commit is not on a branch".
    return commits == 0 ? QStringLiteral("Not on a branch") : countText() + QStringLiteral(" not on a branch");
}

QString DetachedHead::keepTitle() const
{
    return QStringLiteral("Keep ") + Counted::of(commits, QStringLiteral("commit")) + QLatin1Char('?');
}

QString DetachedHead::warning() const
{
    const QString start = QStringLiteral("Detached HEAD at ") + shortId() + QStringLiteral(". ");
    if (commits == 0)
        return start + QStringLiteral("Commits made here are on no branch until you create one.");
    return start + countText() + QStringLiteral(" on no branch yet; create a branch to keep them.");
}

} // namespace Orvo::Domain
