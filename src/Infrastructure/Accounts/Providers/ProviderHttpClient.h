#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Http/HttpExchange.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// A sentence of the caller's own for some unsuccessful statuses of its request, or none.
using ProviderFailureMapper = std::function<std::optional<QString>(int status)>;

// One request to a hosting provider. It owns its header values and body, and overwrites both with zeros when it
// ends, since they carry access tokens.
class ProviderRequest {
public:
    ProviderRequest(QByteArray method, QUrl address);
    ProviderRequest(ProviderRequest&& other) noexcept;
    ProviderRequest& operator=(ProviderRequest&&) = delete;
    ProviderRequest(const ProviderRequest&) = delete;
    ProviderRequest& operator=(const ProviderRequest&) = delete;
    ~ProviderRequest();

    const QByteArray& method() const { return method_; }
    const QUrl& address() const { return address_; }
    const QList<std::pair<QByteArray, QByteArray>>& headers() const { return headers_; }
    const QByteArray& body() const { return body_; }

    void setHeader(QByteArray name, QByteArray value);
    // The body and its content type; the request keeps its own copy of the bytes.
    void setBody(const QByteArray& body, QByteArray contentType);

private:
    QByteArray method_;
    QUrl address_;
    QList<std::pair<QByteArray, QByteArray>> headers_;
    QByteArray body_;
};

// Answers a request inside the process in place of the network: an answer as the exchange would give it, or a
// failure, which the client's send raises as its own.
using ProviderHandler
    = std::function<HttpAnswer(const HttpExchangeRequest& request, const Domain::CancellationToken& cancellation)>;

// How the provider client reaches the network: the TLS settings (the system's trust unless a test gives its own
// authority) and the limit on one whole exchange; or, with a handler, no network at all (the synthetic provider
// of the head-less probes).
struct ProviderTransport {
    std::optional<QSslConfiguration> tls;
    std::chrono::milliseconds timeOut = std::chrono::seconds(30);
    ProviderHandler handler {};
};

// The one HTTP client of the account code. Each call runs its exchange on a private event loop in the calling
// thread (Qt Network, redirects off, no cookies, HTTP/1.1 so that the body is never buffered beyond the read
// size), so it may be called from any worker thread, several at once. Every failure is an AccountException with a
// sentence and empty details; the caller's own cancellation, and the client's disposal, is an
// OperationCanceledException.
class ProviderHttpClient {
public:
    static constexpr int readSize = HttpExchange::readSize;
    static constexpr int signInLimit = 65536;
    static constexpr int identityLimit = 65536;
    static constexpr int repositoryPageLimit = 4194304;
    static constexpr int ownerPageLimit = 1048576;
    static constexpr int creationLimit = 1048576;

    explicit ProviderHttpClient(ProviderTransport transport = {});

    const ProviderTransport& transport() const { return transport_; }

    // Ends every exchange still running as a cancellation, and refuses every later one the same way. A second
    // call does nothing.
    void dispose() noexcept;
    // Cancelled once the client is disposed.
    Domain::CancellationToken disposal() const { return disposed_.token(); }

    // A request carrying the token as a bearer authorisation. Fails with AccountException "Enter a valid access
    // token without spaces or line breaks." when the token is not valid; nothing is built then.
    ProviderRequest request(QByteArray method, const QUrl& address, const QString& token) const;

    // Sends the request and returns its whole body (at most limit bytes). The caller zeroes the body.
    QByteArray send(const ProviderRequest& request, const Domain::CancellationToken& cancellation, qsizetype limit,
        const ProviderFailureMapper& mapper = {}) const;

    // Sends the request and decodes its body as JSON: none when the body is the literal null. A body that is not
    // JSON, or that decode refuses (by throwing ProviderJsonFailure), fails with the unreadable sentence.
    template <typename T>
    std::optional<T> json(const ProviderRequest& request, const std::function<T(const QJsonValue&)>& decode,
        const QString& unreadable, const Domain::CancellationToken& cancellation, qsizetype limit,
        const ProviderFailureMapper& mapper = {}) const
    {
        std::optional<T> result;
        decodeBody(send(request, cancellation, limit, mapper), unreadable,
            [&](const QJsonValue& value) { result = decode(value); });
        return result;
    }

    // 429; 403 with a valid Retry-After (seconds or an HTTP date); 403 whose first X-RateLimit-Remaining is "0".
    static bool isRateLimited(
        int status, const std::optional<QByteArray>& retryAfter, const std::optional<QByteArray>& rateLimitRemaining);
    // The default sentence of an unsuccessful status.
    static QString failureMessage(int status);

    // The sentences of failures every request shares.
    static QString rateLimited();
    static QString unreachable();
    static QString timedOut();
    static QString tooLarge();

private:
    // Zeroes the body whatever happens; calls use only for a value other than the literal null.
    static void decodeBody(
        QByteArray body, const QString& unreadable, const std::function<void(const QJsonValue&)>& use);

    ProviderTransport transport_;
    Domain::CancellationSource disposed_;
};

// Thrown by a decoder for JSON of the wrong shape.
struct ProviderJsonFailure { };

} // namespace Orvo::Infrastructure
