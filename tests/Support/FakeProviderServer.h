#pragma once

#include "Support/LoopbackAcceptLoop.h"

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace Orvo::Tests {

// One request as the fake provider received it.
struct FakeHttpRequest {
    QByteArray method;
    // The path and query as sent: "/gl/api/v4/user".
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first value of the header (name in any letter case), or none.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// What the fake provider answers.
struct FakeHttpResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Sends the headers (announcing the body's length) and then nothing until the server ends.
    bool stallAfterHeaders = false;
};

// A hosting provider's HTTPS interface on 127.0.0.1, answering each request with the handler's response. The
// certificate is made when the server starts, by an authority of its own that only clientTls() trusts. One request
// per connection, served one after another on a thread of the server's own.
class FakeProviderServer {
public:
    using Handler = std::function<FakeHttpResponse(const FakeHttpRequest&)>;

    explicit FakeProviderServer(Handler handler);
    FakeProviderServer(const FakeProviderServer&) = delete;
    FakeProviderServer& operator=(const FakeProviderServer&) = delete;
    ~FakeProviderServer();

    int port() const { return port_; }
    // "https://127.0.0.1:<port>".
    QString origin() const;
    // The origin followed by the path ("/gl/").
    QUrl address(const QString& path) const;
    // The system's TLS defaults with the server's authority as the only one trusted.
    QSslConfiguration clientTls() const;

    QList<FakeHttpRequest> requests() const;

    // A JSON response with status 200.
    static FakeHttpResponse json(const QByteArray& body, int status = 200);

private:
    void handle(qintptr descriptor);

    Handler handler_;
    QTemporaryDir certificateFolder_;
    int port_ = 0;
    std::atomic<bool> stopping_ { false };
    mutable std::mutex lock_;
    std::condition_variable stopped_;
    QList<FakeHttpRequest> requests_;
    // Last, so that it is made after and ends before everything its connections use.
    std::optional<LoopbackAcceptLoop> connections_;
};

} // namespace Orvo::Tests
