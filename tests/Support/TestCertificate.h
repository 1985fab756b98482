#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

} // namespace Orvo::Tests
