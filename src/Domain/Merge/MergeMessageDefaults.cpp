/*
 * Composes the default merge messages and, in the other direction, finds the name of the incoming
 * side in the message of a merge under way.
 */
#include "Domain/Merge/MergeMessageDefaults.h"

#include "Domain/Naming/RefNames.h"

#include <array>

namespace Orvo::Domain::MergeMessages {

QString defaultMessage(const std::optional<BranchInfo>& merged, const std::optional<BranchInfo>& into)
{
    if (!merged || !into)
        return QString();
    return (merged->isRemote ? QStringLiteral("Merge remote-tracking branch '") : QStringLiteral("Merge branch '"))
        + merged->name + QStringLiteral("' into ") + into->name;
}

QString pull(const QString& upstream, const QString& branch)
{
    return QStringLiteral("Merge remote-tracking branch '") + RefNames::remoteTrackingName(upstream)
        + QStringLiteral("' into ") + branch;
}

QString incomingName(const std::optional<RepositoryMerge>& merge)
{
    // Stays empty without a merge or a message, so no prefix matches and the commit id is tried
    // next.
    QStringView line;
    if (merge && merge->message) {
        line = QStringView(*merge->message);
        const qsizetype end = line.indexOf(u'\n');
        if (end >= 0)
            line = line.left(end);
    }
    static constexpr std::array<QStringView, 3> prefixes
        = { u"Merge branch '", u"Merge remote-tracking branch '", u"Merge tag '" };
    for (QStringView prefix : prefixes) {
        if (!line.startsWith(prefix))
            continue;
        // Starting one character into the name rules out an empty one. In "Merge branch 'topic'
        // into main" the prefix is 14 long, the closing quote is found at 19, and 5 characters are
        // taken.
        const qsizetype quote = line.indexOf(u'\'', prefix.size() + 1);
        if (quote > prefix.size())
            return line.mid(prefix.size(), quote - prefix.size()).toString();
    }
    if (merge && merge->incomingHead)
        return merge->incomingHead->left(7);
    return QStringLiteral("the incoming commit");
}

} // namespace Orvo::Domain::MergeMessages
