/*
 * Answers git's HTTP requests by running `git http-backend` once for an authorized request. The
 * accept loop passes a connection's descriptor to handle, which reads the head and the whole body,
 * checks the Authorization header, describes the request in CGI environment variables and turns
 * the program's output back into an HTTP response. The counters are atomic and the list of headers
 * is guarded by a mutex, so a test can read them while connections are being handled.
 */
#include "Support/HttpsGitServer.h"

#include "Support/TestCertificate.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QUrl>

#include <stdexcept>

namespace Orvo::Tests {

namespace {

// `name` must be given in lower case, because only the name in the line is lowered before
// comparing. The first match wins, and a missing header gives the same empty value as an empty
// one.
QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The body of a chunked request, or nothing while it is incomplete.
std::optional<QByteArray> dechunked(const QByteArray& raw)
{
    // Decoding starts from the beginning on every call, so the caller simply retries with more
    // bytes. For "5\r\nhello\r\n0\r\n" the size line ends at 1, the data runs from 3 to 8, and the
    // zero chunk at 10 ends the body "hello".
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = raw.indexOf("\r\n", at);
        if (end < 0)
            return std::nullopt;
        bool ok = false;
        // Sizes are hexadecimal and may be followed by an extension after ";", which is dropped:
        // "1a;x" means 26 bytes.
        const qsizetype size = raw.mid(at, end - at).split(';').front().trimmed().toLongLong(&ok, 16);
        if (!ok)
            throw std::runtime_error("bad chunk");
        at = end + 2;
        if (size == 0)
            return body;
        // The 2 counts the line break that closes the chunk's data.
        if (raw.size() < at + size + 2)
            return std::nullopt;
        body.append(raw.mid(at, size));
        at += size + 2;
    }
}

} // namespace

HttpsGitServer::HttpsGitServer(QString repositoriesFolder, QString userName, QByteArray password)
    : repositories_(std::move(repositoriesFolder))
    , expectedAuthorization_("Basic " + (userName.toUtf8() + ':' + password).toBase64())
{
    // The certificate files must exist before the accept loop starts, since handle reads them from
    // this folder.
    makeTestCertificate(certificateFolder_.path());

    connections_.emplace([this](qintptr descriptor) { handle(descriptor); }, "the test HTTPS server could not listen");
    port_ = connections_->port();
    // The git built for the tests (curl over GnuTLS) does not apply http.sslCAInfo from the configuration, but it
    // takes the same file from GIT_SSL_CAINFO.
    if (qEnvironmentVariableIsSet("GIT_SSL_CAINFO"))
        previousCaInfo_ = qgetenv("GIT_SSL_CAINFO");
    qputenv("GIT_SSL_CAINFO", certificateFolder_.filePath(QStringLiteral("ca.pem")).toLocal8Bit());
}

HttpsGitServer::~HttpsGitServer()
{
    // Connections are stopped before the environment is put back and before the members they use
    // are destroyed.
    connections_->stop();
    if (previousCaInfo_)
        qputenv("GIT_SSL_CAINFO", *previousCaInfo_);
    else
        qunsetenv("GIT_SSL_CAINFO");
}

QString HttpsGitServer::address(const QString& relative) const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(port_) + relative;
}

QList<QByteArray> HttpsGitServer::authorizations() const
{
    const std::lock_guard guard(lock_);
    return authorizations_;
}

void HttpsGitServer::handle(qintptr descriptor)
{
    QSslSocket socket;
    const std::optional<TestRequestHead> received = acceptTestRequest(socket, descriptor, certificateFolder_.path());
    if (!received)
        return;
    const QList<QByteArray>& lines = received->lines;
    QByteArray raw = received->rest;
    QByteArray body;
    if (headerValue(lines, "transfer-encoding").toLower() == "chunked") {
        std::optional<QByteArray> whole;
        // Nothing is answered until the body is complete; a failed read drops the connection.
        while (!(whole = dechunked(raw)))
            if (!readMoreFrom(socket, raw))
                return;
        body = *whole;
    } else {
        // Without a Content-Length header this is 0, so the body is empty, as for a GET.
        const qsizetype length = headerValue(lines, "content-length").toLongLong();
        while (raw.size() < length)
            if (!readMoreFrom(socket, raw))
                return;
        body = raw.left(length);
    }

    const QByteArray authorization = headerValue(lines, "authorization");
    // Recorded before the check, so refused credentials are listed too; a request without the
    // header is only counted as refused.
    if (!authorization.isEmpty()) {
        const std::lock_guard guard(lock_);
        authorizations_.append(authorization);
    }
    // The whole header value is compared. Git usually sends its first request without credentials
    // and repeats it after the 401, so a successful operation can add a refusal as well.
    if (authorization != expectedAuthorization_) {
        refused_.fetch_add(1);
        writeAllTo(socket,
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"orvo-test\"\r\nContent-Length: 0\r\n"
            "Connection: close\r\n\r\n");
        socket.disconnectFromHost();
        return;
    }
    accepted_.fetch_add(1);

    // "/a.git/info/refs?service=git-upload-pack" becomes the path "/a.git/info/refs",
    // percent-decoded, and the query "service=git-upload-pack", which stays encoded as CGI
    // expects.
    const QByteArray target = received->target;
    const qsizetype question = target.indexOf('?');
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_PROJECT_ROOT"), repositories_);
    // Without this http-backend serves only repositories that contain a git-daemon-export-ok file.
    environment.insert(QStringLiteral("GIT_HTTP_EXPORT_ALL"), QStringLiteral("1"));
    environment.insert(QStringLiteral("REQUEST_METHOD"), QString::fromLatin1(received->method));
    environment.insert(
        QStringLiteral("PATH_INFO"), QUrl::fromPercentEncoding(question < 0 ? target : target.left(question)));
    environment.insert(
        QStringLiteral("QUERY_STRING"), question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1)));
    environment.insert(QStringLiteral("CONTENT_TYPE"), QString::fromLatin1(headerValue(lines, "content-type")));
    // Taken from the decoded body, so it is also right for a chunked request, which has no length
    // header.
    environment.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(body.size()));
    // Git may gzip a request body; it is passed on compressed, and http-backend needs this to
    // inflate it.
    environment.insert(
        QStringLiteral("HTTP_CONTENT_ENCODING"), QString::fromLatin1(headerValue(lines, "content-encoding")));
    environment.insert(QStringLiteral("GIT_PROTOCOL"), QString::fromLatin1(headerValue(lines, "git-protocol")));
    // With a remote user set, http-backend allows pushes by default.
    environment.insert(QStringLiteral("REMOTE_USER"), QStringLiteral("test"));
    environment.insert(QStringLiteral("REMOTE_ADDR"), QStringLiteral("127.0.0.1"));
    QProcess backend;
    backend.setProcessEnvironment(environment);
    backend.start(QStringLiteral("git"), { QStringLiteral("http-backend") });
    backend.write(body);
    // Closing the channel marks the end of the input for the program.
    backend.closeWriteChannel();
    if (!backend.waitForFinished(testServerIoLimit * 4))
        backend.kill();
    const QByteArray output = backend.readAllStandardOutput();

    // The blank line after the CGI headers may use either kind of line ending, and `skip` is the
    // length of the separator found.
    qsizetype split = output.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    if (split < 0) {
        split = output.indexOf("\n\n");
        skip = 2;
    }
    // A CGI program may leave out the Status header on success, so this stays unless one is found;
    // a Status line goes into the response's first line instead of its headers.
    QByteArray status = "200 OK";
    QByteArray headers;
    const QByteArray cgiHeaders = split < 0 ? output : output.left(split);
    const QByteArray responseBody = split < 0 ? QByteArray() : output.mid(split + skip);
    for (QByteArray line : cgiHeaders.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.toLower().startsWith("status:"))
            status = line.mid(7).trimmed();
        else
            headers += line + "\r\n";
    }
    writeAllTo(socket,
        "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(responseBody.size())
            + "\r\nConnection: close\r\n\r\n" + responseBody);
    socket.disconnectFromHost();
    // Disconnecting may finish later, so the local socket is given up to a second before it is
    // destroyed.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}

} // namespace Orvo::Tests
