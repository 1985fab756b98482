#include "Domain/Sync/RemoteUrls.h"

#include "Domain/Naming/RefNames.h"
#include "Domain/Sync/AbsoluteUri.h"

namespace Orvo::Domain::RemoteUrls {

namespace {

bool isSchemeStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isSchemeCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return isSchemeStart(c) || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
}

// Where the authority of a "scheme://" address starts, or -1 when the text is not written so.
qsizetype authorityStart(QStringView text)
{
    const qsizetype separator = text.indexOf(u"://");
    if (separator <= 0 || !isSchemeStart(text[0]))
        return -1;
    for (qsizetype at = 1; at < separator; ++at) {
        if (!isSchemeCharacter(text[at]))
            return -1;
    }
    return separator + 3;
}

qsizetype authorityEnd(QStringView text, qsizetype start)
{
    for (qsizetype at = start; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'/' || c == u'?' || c == u'#')
            return at;
    }
    return text.size();
}

// The user information of a "scheme://" address and where it ends (at its "@"); absent without one.
struct UserInfo {
    qsizetype start = 0;
    qsizetype at = 0;
};

std::optional<UserInfo> userInfo(QStringView text)
{
    const qsizetype start = authorityStart(text);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = authorityEnd(text, start);
    const qsizetype at = text.mid(start, end - start).lastIndexOf(u'@');
    if (at < 0)
        return std::nullopt;
    return UserInfo { start, start + at };
}

QStringList parts(QStringView address)
{
    return normalize(address).split(u'/', Qt::SkipEmptyParts);
}

} // namespace

const QStringList& tokenPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("ghp_"),
        QStringLiteral("gho_"),
        QStringLiteral("ghu_"),
        QStringLiteral("ghs_"),
        QStringLiteral("ghr_"),
        QStringLiteral("github_pat_"),
        QStringLiteral("glpat-"),
        QStringLiteral("gloas-"),
        QStringLiteral("gldt-"),
        QStringLiteral("glrt-"),
        QStringLiteral("glcbt-"),
        QStringLiteral("glptt-"),
        QStringLiteral("glft-"),
        QStringLiteral("glimt-"),
    };
    return prefixes;
}

bool isToken(QStringView userInfo)
{
    for (const QString& prefix : tokenPrefixes()) {
        if (userInfo.startsWith(prefix))
            return true;
    }
    return false;
}

bool isCommandTransport(QStringView address)
{
    const QStringView trimmed = address.trimmed();
    return trimmed.startsWith(u"ext::", Qt::CaseInsensitive) || trimmed.startsWith(u"fd::", Qt::CaseInsensitive);
}

bool isValidAddress(QStringView address)
{
    return RefNames::hasSafeCharacters(address.trimmed(), maximumLength) && !isCommandTransport(address);
}

bool isValidAddress(const QString& address)
{
    return isValidAddress(QStringView(address));
}

bool isValidAddress(const std::optional<QString>& address)
{
    return address.has_value() && isValidAddress(QStringView(*address));
}

bool hasCredentials(QStringView address)
{
    const QStringView trimmed = address.trimmed();
    const auto info = userInfo(trimmed);
    if (!info)
        return false;
    const QStringView user = trimmed.mid(info->start, info->at - info->start);
    return user.contains(u':') || isToken(user);
}

QString withoutCredentials(const QString& address)
{
    if (!hasCredentials(address))
        return address;
    const QStringView trimmed = QStringView(address).trimmed();
    const auto info = userInfo(trimmed);
    const QStringView user = trimmed.mid(info->start, info->at - info->start);
    const qsizetype colon = user.indexOf(u':');
    const QStringView name = colon < 0 ? user : user.left(colon);
    QString result = trimmed.left(info->start).toString();
    if (!name.isEmpty() && !isToken(name)) {
        result += name;
        result += u'@';
    }
    result += trimmed.mid(info->at + 1);
    return result;
}

QString normalize(QStringView address)
{
    QString text = address.trimmed().toString();
    if (text.isEmpty())
        return QString();
    if (!text.contains(QLatin1String("://"))) {
        const qsizetype colon = text.indexOf(u':');
        const qsizetype at = colon < 0 ? -1 : QStringView(text).left(colon).lastIndexOf(u'@');
        if (at >= 0)
            text = text.mid(at + 1, colon - at - 1) + u'/' + text.mid(colon + 1);
    } else if (const auto url = AbsoluteUri::parse(text)) {
        text = AbsoluteUri::asciiHost(*url);
        if (const int port = AbsoluteUri::explicitPort(*url); port > 0)
            text += u':' + QString::number(port);
        text += url->path(QUrl::FullyEncoded);
    }
    if (text.startsWith(u'/') || text.endsWith(u'/')) {
        qsizetype start = 0;
        while (start < text.size() && text[start] == u'/')
            ++start;
        qsizetype end = text.size();
        while (end > start && text[end - 1] == u'/')
            --end;
        text = text.mid(start, end - start);
    }
    text.replace(u'\\', u'/');
    if (text.size() >= 4 && text.endsWith(QLatin1String(".git"), Qt::CaseInsensitive))
        text.chop(4);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text.toLower();
}

QString normalize(const QString& address)
{
    return normalize(QStringView(address));
}

QString normalize(const std::optional<QString>& address)
{
    return address ? normalize(QStringView(*address)) : QString();
}

std::optional<QString> owner(QStringView address)
{
    const QStringList split = parts(address);
    if (split.size() < 3)
        return std::nullopt;
    return split[split.size() - 2];
}

std::optional<QString> name(QStringView address)
{
    const QStringList split = parts(address);
    if (split.size() < 2)
        return std::nullopt;
    return split.back();
}

} // namespace Orvo::Domain::RemoteUrls
