/*
 * Examines remote addresses as text: whether git may receive them, where they carry credentials,
 * and which repository they point to. writtenCredentials() finds the offsets that hasCredentials()
 * tests and withoutCredentials() cuts by. normalize() reduces the different spellings of an
 * address to one comparable text, from which owner() and name() take their parts. No function here
 * contacts a remote.
 */
#include "Domain/Sync/RemoteUrls.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Naming/RefNames.h"

#include <algorithm>
#include <utility>

namespace Orvo::Domain::RemoteUrls {

namespace {

// Where the user information of one part of an address ends: its last "@" or "%40", and that separator's length.
std::optional<std::pair<qsizetype, qsizetype>> lastAt(QStringView part)
{
    // Searching from the end keeps an unencoded "@" inside a password: "ann:p@ss@host" splits
    // before "host", so all of "ann:p@ss" counts as user information.
    for (qsizetype at = part.size() - 1; at >= 0; --at) {
        if (part[at] == u'@')
            return std::pair<qsizetype, qsizetype>(at, 1);
        if (part[at] == u'%' && part.mid(at).startsWith(u"%40"))
            return std::pair<qsizetype, qsizetype>(at, 3);
    }
    return std::nullopt;
}

// Where the user name ends in user information: at its first ":" or "%3A".
qsizetype userNameEnd(QStringView userInfo)
{
    // Whichever separator comes first ends the name: "a%3Ab:c" ends after "a". Without a separator
    // the whole text is the name, and the returned size tells callers that there is no password.
    const qsizetype colon = userInfo.indexOf(u':');
    const qsizetype encoded = userInfo.indexOf(u"%3A", 0, Qt::CaseInsensitive);
    if (colon < 0)
        return encoded < 0 ? userInfo.size() : encoded;
    return encoded < 0 ? colon : std::min(colon, encoded);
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

QList<WrittenCredentials> writtenCredentials(QStringView address)
{
    QList<WrittenCredentials> found;
    if (!address.contains(u"://"))
        return found;
    // Once the last part is done, start is one past the size and the loop ends. The offsets found
    // count from the start of the view passed in, so a caller must cut that same view.
    for (qsizetype start = 0; start <= address.size();) {
        qsizetype end = address.indexOf(u'/', start);
        if (end < 0)
            end = address.size();
        const QStringView part = address.mid(start, end - start);
        if (const auto at = lastAt(part)) {
            const QStringView userInfo = part.left(at->first);
            // A plain user name such as the "git" in "git@host" has neither a separator nor a
            // token prefix and is not recorded.
            if (userNameEnd(userInfo) < userInfo.size() || isToken(userInfo))
                found.append(WrittenCredentials { .start = start, .at = start + at->first, .separator = at->second });
        }
        start = end + 1;
    }
    return found;
}

bool hasCredentials(QStringView address)
{
    return !writtenCredentials(address.trimmed()).isEmpty();
}

QString withoutCredentials(const QString& address)
{
    const QStringView trimmed = QStringView(address).trimmed();
    const QList<WrittenCredentials> credentials = writtenCredentials(trimmed);
    if (credentials.isEmpty())
        return address;
    QString result;
    result.reserve(trimmed.size());
    qsizetype done = 0;
    for (const WrittenCredentials& written : credentials) {
        result += trimmed.mid(done, written.start - done);
        const QStringView userInfo = trimmed.mid(written.start, written.at - written.start);
        const QStringView name = userInfo.left(userNameEnd(userInfo));
        // A token in the place of the name is dropped together with its separator, as is an empty
        // name, so that no lone "@" stays before the host.
        if (!name.isEmpty() && !isToken(name)) {
            result += name;
            result += trimmed.mid(written.at, written.separator);
        }
        done = written.at + written.separator;
    }
    result += trimmed.mid(done);
    return result;
}

QString normalize(QStringView address)
{
    QString text = address.trimmed().toString();
    if (text.isEmpty())
        return QString();
    if (!text.contains(QLatin1String("://"))) {
        const qsizetype colon = text.indexOf(u':');
        // Only an "@" before the first colon marks the scp-like form: "git@host:owner/repo.git"
        // becomes "host/owner/repo.git". A path such as "C:\repo" has none and keeps its colon.
        const qsizetype at = colon < 0 ? -1 : QStringView(text).left(colon).lastIndexOf(u'@');
        if (at >= 0)
            text = text.mid(at + 1, colon - at - 1) + u'/' + text.mid(colon + 1);
    } else if (const auto url = AbsoluteUri::parse(text)) {
        text = AbsoluteUri::asciiHost(*url);
        // The port is kept only when positive, so that two servers on one host stay distinct.
        if (const int port = AbsoluteUri::explicitPort(*url); port > 0)
            text += u':' + QString::number(port);
        text += url->path(QUrl::FullyEncoded);
    }
    // Outer slashes go first, because "repo.git/" would otherwise not end in ".git" below.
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
    // Removing ".git" can expose a slash: "srv/repo/.git" becomes "srv/repo/" and then "srv/repo".
    while (text.endsWith(u'/'))
        text.chop(1);
    // The path is lowered along with the host, so addresses that differ only in letter case
    // compare equal, and owner() and name() return lower-case text.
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
    // The first part is normally the host, so "host/owner/repo" has an owner while "srv/repo" has
    // only a name. For "host/group/sub/repo" the owner is "sub".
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
