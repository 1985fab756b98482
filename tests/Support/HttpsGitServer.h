#pragma once

#include "Support/LoopbackAcceptLoop.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <optional>

namespace Orvo::Tests {

// git's smart HTTP over TLS on 127.0.0.1 for tests and benchmarks: `git http-backend` run as a CGI program for the
// bare repositories in a folder, behind Basic authentication with one user and password. The certificate is made
// when the server starts (an authority of its own and a server certificate it signed) and is trusted through
// GIT_SSL_CAINFO while the server lives, restored when it ends. One request per connection.
class HttpsGitServer {
public:
    HttpsGitServer(QString repositoriesFolder, QString userName, QByteArray password);
    HttpsGitServer(const HttpsGitServer&) = delete;
    HttpsGitServer& operator=(const HttpsGitServer&) = delete;
    ~HttpsGitServer();

    int port() const { return port_; }
    // "https://127.0.0.1:<port>/" followed by the relative path.
    QString address(const QString& relative = {}) const;

    // Requests that carried the right credentials, and those refused with 401.
    int acceptedRequests() const { return accepted_.load(); }
    int refusedRequests() const { return refused_.load(); }
    // Every Authorization header received, as sent.
    QList<QByteArray> authorizations() const;

private:
    void handle(qintptr descriptor);

    QString repositories_;
    QByteArray expectedAuthorization_;
    QTemporaryDir certificateFolder_;
    int port_ = 0;
    std::atomic<int> accepted_ { 0 };
    std::atomic<int> refused_ { 0 };
    mutable std::mutex lock_;
    QList<QByteArray> authorizations_;
    std::optional<QByteArray> previousCaInfo_;
    // Last, so that it is made after and ends before everything its connections use.
    std::optional<LoopbackAcceptLoop> connections_;
};

} // namespace Orvo::Tests
