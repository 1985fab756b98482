/*
 * Answers HTTPS requests from a test's handler. The constructor starts an accept loop that passes
 * each connection's descriptor to handle(), which reads one request, records it, calls the handler
 * and writes its response. The lock guards the recorded requests and, with the stop flag and
 * condition variable, lets the destructor wake a response that stalls after its headers.
 */
#include "Support/FakeProviderServer.h"

#include "Support/TestCertificate.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace Orvo::Tests {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    default: return "Status";
    }
}

} // namespace

std::optional<QByteArray> FakeHttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.toLower() == name.toLower())
            return value;
    return std::nullopt;
}

FakeProviderServer::FakeProviderServer(Handler handler)
    : handler_(std::move(handler))
{
    // The certificate files are made before the loop starts, because a connection may arrive as
    // soon as it listens.
    makeTestCertificate(certificateFolder_.path());
    connections_.emplace([this](qintptr descriptor) { handle(descriptor); }, "the fake provider could not listen");
    port_ = connections_->port();
}

FakeProviderServer::~FakeProviderServer()
{
    {
        // Setting the flag under the lock keeps a stalling handle() from missing the wake-up
        // between testing the flag and going to sleep.
        const std::lock_guard guard(lock_);
        stopping_.store(true);
    }
    stopped_.notify_all();
    connections_->stop();
}

QString FakeProviderServer::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(port_);
}

QUrl FakeProviderServer::address(const QString& path) const
{
    return QUrl(origin() + path);
}

QSslConfiguration FakeProviderServer::clientTls() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(certificateFolder_.filePath(QStringLiteral("ca.pem")), QSsl::Pem));
    return tls;
}

QList<FakeHttpRequest> FakeProviderServer::requests() const
{
    const std::lock_guard guard(lock_);
    return requests_;
}

FakeHttpResponse FakeProviderServer::json(const QByteArray& body, int status)
{
    return FakeHttpResponse { .status = status, .headers = { { "Content-Type", "application/json" } }, .body = body };
}

void FakeProviderServer::handle(qintptr descriptor)
{
    QSslSocket socket;
    const std::optional<TestRequestHead> received = acceptTestRequest(socket, descriptor, certificateFolder_.path());
    if (!received)
        return;
    const QList<QByteArray>& lines = received->lines;
    FakeHttpRequest request { .method = received->method, .target = received->target, .headers = {}, .body = {} };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({ lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed() });
    }
    QByteArray raw = received->rest;
    // A missing or unreadable length counts as 0, and the bytes read along with the head already
    // count towards the body.
    const qsizetype length = request.header("content-length").value_or("0").toLongLong();
    while (raw.size() < length)
        if (!readMoreFrom(socket, raw))
            return;
    request.body = raw.left(length);
    {
        // Recorded before the handler runs and with the lock released again, so the handler itself
        // can call requests() and find this request there.
        const std::lock_guard guard(lock_);
        requests_.append(request);
    }

    const FakeHttpResponse response = handler_(request);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (response.stallAfterHeaders) {
        writeAllTo(socket, head);
        std::unique_lock guard(lock_);
        // The wait gives up the lock while it sleeps, so requests() still works during a stall.
        stopped_.wait(guard, [this] { return stopping_.load(); });
        return;
    }
    writeAllTo(socket, head + response.body);
    socket.disconnectFromHost();
    // The socket may already be closed by now, and waitForDisconnected() must not be called on an
    // unconnected one.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(testServerIoLimit);
}

} // namespace Orvo::Tests
