#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class QSslSocket;

namespace Orvo::Tests {

// Makes, in the folder, a certificate authority of its own ("ca.pem", "ca-key.pem") and a server certificate it
// signed for 127.0.0.1 ("cert.pem", its key "key.pem"), with openssl. Throws std::runtime_error when it cannot.
void makeTestCertificate(const QString& folder);

// How long the loopback test servers wait for one read, write or handshake.
constexpr int testServerIoLimit = 30000;

// Takes the accepted connection and completes the server's side of TLS with the certificate made in the folder.
bool startTestServerTls(QSslSocket& socket, qintptr descriptor, const QString& certificateFolder);

// Writes the bytes and waits until they are sent, or until one wait for the connection runs past the limit.
void writeAllTo(QSslSocket& socket, const QByteArray& bytes);

// Appends what the connection has, waiting for it when nothing is there yet; false when nothing came in time.
bool readMoreFrom(QSslSocket& socket, QByteArray& buffer);

// Reads until the buffer holds a whole request head; where the head ends, or -1 when the connection stopped first.
qsizetype readRequestHead(QSslSocket& socket, QByteArray& buffer);

// The head of a request a loopback test server received.
struct TestRequestHead {
    // The head's lines as sent (each with its "\r"), the request line first.
    QList<QByteArray> lines;
    QByteArray method;
    // The path and query as sent.
    QByteArray target;
    // What came after the head: the body, or its first part.
    QByteArray rest;
};

// Completes TLS on the accepted connection and reads the request's head; none when either fails or the request line
// has fewer than two words.
std::optional<TestRequestHead> acceptTestRequest(
    QSslSocket& socket, qintptr descriptor, const QString& certificateFolder);

} // namespace Orvo::Tests
