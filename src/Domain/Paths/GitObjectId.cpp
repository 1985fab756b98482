#include "Domain/Paths/GitObjectId.h"

#include "Domain/Errors/OrvoException.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Orvo::Domain {

namespace {
template <typename Char> bool isHex(Char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

bool GitObjectId::isValid(QStringView id)
{
    return (id.size() == 40 || id.size() == 64)
        && std::all_of(id.begin(), id.end(), [](QChar c) { return isHex(c.unicode()); });
}

bool GitObjectId::isValid(QByteArrayView id)
{
    return (id.size() == 40 || id.size() == 64) && std::all_of(id.begin(), id.end(), [](char c) { return isHex(c); });
}

bool GitObjectId::isAbbreviation(QStringView id)
{
    return id.size() >= 7 && id.size() <= 64
        && std::all_of(id.begin(), id.end(), [](QChar c) { return isHex(c.unicode()); });
}

bool GitObjectId::isZero(QStringView id)
{
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c == u'0'; });
}

QString GitObjectId::shortId(const QString& id, int count)
{
    return id.size() <= count ? id : id.left(count);
}

void GitObjectId::validate(QStringView id)
{
    if (!isValid(id))
        throw FormatException(QStringLiteral("Invalid object ID."));
}

QString LocalPaths::key(const QString& folder)
{
    // White space is part of a folder's name here ("/data/a " and "/data/a" are two folders): only a text that
    // cannot be resolved at all (empty, or holding NUL) falls back to its trimmed form.
    if (folder.isEmpty() || folder.contains(QChar(0)))
        return folder.trimmed();
    QString full = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (full.size() > 1 && full.endsWith(u'/'))
        full.chop(1);
    return full;
}

bool LocalPaths::same(const QString& left, const QString& right)
{
    return key(left) == key(right);
}

} // namespace Orvo::Domain
