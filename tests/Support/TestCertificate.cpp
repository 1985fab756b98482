/*
 * Gives loopback test servers a certificate made by openssl and a set of blocking steps over one
 * QSslSocket. acceptTestRequest chains them: handshake, then reads appended to one buffer until
 * the blank line, then a split of the head, with the bytes read past it handed on.
 * makeTestCertificate must have filled the folder first, since each handshake reads cert.pem and
 * key.pem from it. testServerIoLimit bounds each single wait, not a whole request.
 */
#include "Support/TestCertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <stdexcept>

namespace Orvo::Tests {

void makeTestCertificate(const QString& folder)
{
    // The server certificate is signed by an authority rather than by itself: some TLS libraries refuse a
    // self-signed authority as the server's own certificate.
    QProcess openssl;
    // The script names its files without a folder, so this is what puts them where
    // startTestServerTls looks.
    openssl.setWorkingDirectory(folder);
    // With -e the shell stops at the first command that fails, so the one exit code checked below
    // speaks for all of them. A "\n" here ends a shell command, while "\\n" reaches printf and
    // becomes a line break in leaf.ext.
    openssl.start(QStringLiteral("sh"),
        { QStringLiteral("-ec"),
            QStringLiteral(
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca-key.pem "
                "-out ca.pem -days 2 -subj /CN=orvo-test-ca -addext basicConstraints=critical,CA:TRUE "
                "-addext keyUsage=critical,keyCertSign\n"
                "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out leaf.csr "
                "-subj /CN=127.0.0.1\n"
                "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\nextendedKeyUsage=serverAuth\\n"
                "keyUsage=critical,digitalSignature\\n' > leaf.ext\n"
                "openssl x509 -req -in leaf.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -out cert.pem -days 2 "
                "-extfile leaf.ext\n") });
    // A shell that could not be started ends up here too, as waitForFinished then gives false.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error(
            "openssl could not make the test certificate: " + openssl.readAllStandardError().toStdString());
}

bool startTestServerTls(QSslSocket& socket, qintptr descriptor, const QString& certificateFolder)
{
    if (!socket.setSocketDescriptor(descriptor))
        return false;
    QFile certificate(certificateFolder + QStringLiteral("/cert.pem"));
    QFile key(certificateFolder + QStringLiteral("/key.pem"));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    socket.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    // The algorithm has to match the elliptic curve key the script asks for; a key read as another
    // kind comes out null.
    socket.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    socket.startServerEncryption();
    return socket.waitForEncrypted(testServerIoLimit);
}

void writeAllTo(QSslSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    // One wait may send only part of the bytes, hence the loop.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(testServerIoLimit))
            return;
}

bool readMoreFrom(QSslSocket& socket, QByteArray& buffer)
{
    // Bytes that are already here are taken without a wait: a client that has sent its whole
    // request sends no more until it is answered.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(testServerIoLimit))
        return false;
    buffer.append(socket.readAll());
    return true;
}

qsizetype readRequestHead(QSslSocket& socket, QByteArray& buffer)
{
    qsizetype headEnd = -1;
    // The buffer is searched before each read, so a head that is already complete costs no wait.
    // For "GET / HTTP/1.1\r\n\r\n" the result is 14, the offset of the first "\r".
    while ((headEnd = buffer.indexOf("\r\n\r\n")) < 0)
        if (!readMoreFrom(socket, buffer))
            return -1;
    return headEnd;
}

std::optional<TestRequestHead> acceptTestRequest(
    QSslSocket& socket, qintptr descriptor, const QString& certificateFolder)
{
    if (!startTestServerTls(socket, descriptor, certificateFolder))
        return std::nullopt;
    QByteArray buffer;
    const qsizetype headerEnd = readRequestHead(socket, buffer);
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // trimmed() drops the "\r" that splitting at "\n" leaves behind. "GET /a HTTP/1.1" then gives
    // the method "GET" and the target "/a".
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() < 2)
        return std::nullopt;
    // The 4 skips the blank line's "\r\n\r\n": a head that ends at 14 has its rest from 18 on.
    return TestRequestHead {
        .lines = lines, .method = requestLine[0], .target = requestLine[1], .rest = buffer.mid(headerEnd + 4)
    };
}

} // namespace Orvo::Tests
