#include "Infrastructure/Git/Redaction/AddressRedactor.h"

#include "Domain/Sync/RemoteUrls.h"

#include <QUrl>

namespace Orvo::Infrastructure::AddressRedactor {

namespace {

int defaultPort(const QString& scheme)
{
    const QString name = scheme.toLower();
    if (name == u"http" || name == u"ws")
        return 80;
    if (name == u"https" || name == u"wss")
        return 443;
    if (name == u"ssh" || name == u"git+ssh" || name == u"ssh+git")
        return 22;
    if (name == u"git")
        return 9418;
    if (name == u"ftp")
        return 21;
    if (name == u"ftps")
        return 990;
    return -1;
}

// Takes out every user information with a password or token, wherever the address has it: a repeated scheme
// or an extra slash puts it in the path, which the URL keeps.
QString withoutWrittenCredentials(const QString& address)
{
    const QList<Domain::RemoteUrls::WrittenCredentials> credentials = Domain::RemoteUrls::writtenCredentials(address);
    if (credentials.isEmpty())
        return address;
    QString result;
    result.reserve(address.size());
    qsizetype done = 0;
    for (const Domain::RemoteUrls::WrittenCredentials& written : credentials) {
        result.append(QStringView(address).mid(done, written.start - done));
        done = written.at + written.separator;
    }
    result.append(QStringView(address).mid(done));
    return result;
}

QString redactUrl(const QString& written)
{
    // Before parsing, so that a password holding characters the parser stops at cannot leave a piece behind.
    const QString address = withoutWrittenCredentials(written);
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid() || url.isRelative())
        return QStringLiteral("Address hidden (invalid URL)");
    QUrl shown = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (shown.port() == defaultPort(shown.scheme()))
        shown.setPort(-1);
    const QString text = withoutWrittenCredentials(shown.toString(QUrl::FullyEncoded));
    return text.isEmpty() ? QStringLiteral("Address hidden (invalid URL)") : text;
}

QString redactOther(QString address)
{
    // An scp-like address: "user@host:path". Only the part before the first separator
    // can hold a user name; a local path with '@' further on is left alone.
    qsizetype end = address.size();
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address.at(i) == u'/' || address.at(i) == u'\\') {
            end = i;
            break;
        }
    }
    const QStringView head = QStringView(address).left(end);
    const qsizetype at = head.lastIndexOf(u'@');
    if (at >= 0 && head.indexOf(u':', at + 1) >= 0)
        address.remove(0, at + 1);

    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address.at(i) == u'?' || address.at(i) == u'#') {
            address.truncate(i);
            break;
        }
    }
    address.replace(u'\r', u' ');
    address.replace(u'\n', u' ');
    return address;
}

} // namespace

QString redact(const QString& address)
{
    if (address.contains(QStringLiteral("://")))
        return redactUrl(address);
    return redactOther(address);
}

} // namespace Orvo::Infrastructure::AddressRedactor
