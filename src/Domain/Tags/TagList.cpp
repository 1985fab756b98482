/*
 * Derives the tag button's label, its count and the filtered list from tags in the order given,
 * without sorting them.
 */
#include "Domain/Tags/TagList.h"

namespace Orvo::Domain::TagList {

QString buttonText(const QList<TagInfo>& tags)
{
    return tags.isEmpty() ? QStringLiteral("Tags") : tags.first().name;
}

QString countText(const QList<TagInfo>& tags)
{
    return tags.size() < 2 ? QString() : QString::number(tags.size());
}

QList<TagInfo> filter(const QList<TagInfo>& tags, QStringView text)
{
    // A view into the caller's text, used only during this call. " V1 " matches both "v1.0" and
    // "rev1".
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return tags;
    QList<TagInfo> found;
    for (const TagInfo& tag : tags) {
        if (tag.name.contains(trimmed, Qt::CaseInsensitive))
            found.append(tag);
    }
    return found;
}

} // namespace Orvo::Domain::TagList
