#include "Infrastructure/Git/State/CommitObject.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QString>

namespace Orvo::Infrastructure {

bool CommitObject::namesParent(QByteArrayView commitObject)
{
    const QString text = GitBytes::decodeLenient(commitObject);
    const qsizetype firstEnd = text.indexOf(u'\n');
    if (firstEnd < 0)
        return false;
    const qsizetype secondEnd = text.indexOf(u'\n', firstEnd + 1);
    const QStringView second
        = QStringView(text).mid(firstEnd + 1, secondEnd < 0 ? text.size() - firstEnd - 1 : secondEnd - firstEnd - 1);
    return second.startsWith(u"parent ");
}

std::optional<QByteArray> CommitObject::message(QByteArrayView commitObject)
{
    // A header's continuation lines start with a blank, so the first empty line is the end of the headers.
    const qsizetype end = commitObject.indexOf(QByteArrayView("\n\n"));
    if (end < 0)
        return std::nullopt;
    return commitObject.sliced(end + 2).toByteArray();
}

} // namespace Orvo::Infrastructure
