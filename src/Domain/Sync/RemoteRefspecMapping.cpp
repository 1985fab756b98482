/*
 * Reads a fetch refspec into its two sides and translates ref names between them in either
 * direction. parse() accepts only branches mapped into the remote's own tracking namespace;
 * sourceFor() and destinationFor() are the same map() call with pattern and replacement swapped.
 */
#include "Domain/Sync/RemoteRefspecMapping.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

std::optional<RemoteRefspecMapping> RemoteRefspecMapping::parse(QStringView refspec, QStringView remoteName)
{
    qsizetype start = 0;
    // A leading "+" only tells git to allow updates that are not fast-forward; it does not affect
    // the mapping.
    while (start < refspec.size() && refspec[start] == u'+')
        ++start;
    const QStringView text = refspec.mid(start);
    const qsizetype colon = text.indexOf(u':');
    // Exactly one colon is required, so a refspec without a destination is refused.
    if (colon < 0 || text.indexOf(u':', colon + 1) >= 0)
        return std::nullopt;
    const QStringView source = text.left(colon);
    const QStringView destination = text.mid(colon + 1);
    if (source.size() < 11 || !source.startsWith(u"refs/heads/"))
        return std::nullopt;
    const QString prefix = QStringLiteral("refs/remotes/") + remoteName.toString() + QLatin1Char('/');
    if (!destination.startsWith(prefix))
        return std::nullopt;
    // A star on one side only would leave the matched part with no place to go, or the replacement
    // with nothing to fill it.
    if (source.count(u'*') != destination.count(u'*'))
        return std::nullopt;
    return RemoteRefspecMapping { .source = source.toString(), .destination = destination.toString() };
}

std::optional<QString> RemoteRefspecMapping::sourceFor(QStringView trackingRef) const
{
    return map(trackingRef, destination, source);
}

std::optional<QString> RemoteRefspecMapping::destinationFor(QStringView remoteRef) const
{
    return map(remoteRef, source, destination);
}

std::optional<QString> RemoteRefspecMapping::map(QStringView name, QStringView pattern, QStringView replacement)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0) {
        if (name == pattern)
            return replacement.toString();
        return std::nullopt;
    }
    const QStringView prefix = pattern.left(star);
    const QStringView suffix = pattern.mid(star + 1);
    // The length test stops prefix and suffix from sharing characters: "aba" starts with "ab" and
    // ends with "ba", but is too short for "ab*ba". The star may match nothing.
    if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() < pattern.size() - 1)
        return std::nullopt;
    const QStringView matched = name.mid(prefix.size(), name.size() - pattern.size() + 1);
    QString result = replacement.toString();
    result.replace(QLatin1Char('*'), matched.toString());
    return result;
}

QString RemoteRefspecMapping::toString() const
{
    return RecordText(QStringLiteral("RemoteRefspecMapping"))
        .add("Source", source)
        .add("Destination", destination)
        .text();
}

} // namespace Orvo::Domain
