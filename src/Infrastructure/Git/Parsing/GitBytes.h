#pragma once

#include <QByteArrayView>
#include <QString>

namespace Orvo::Infrastructure {

// Turns git's output bytes into text, the same way everywhere: leniently where a garbled byte must
// not stop the client, strictly where the text goes back to git.
class GitBytes {
public:
    GitBytes() = delete;

    // Lenient UTF-8: every invalid sequence becomes U+FFFD; a leading byte-order mark stays as U+FEFF.
    static QString decodeLenient(QByteArrayView bytes);
    // Strict UTF-8: throws DecodingException at the first invalid sequence. A leading byte-order
    // mark is neither expected nor removed.
    static QString decodeStrict(QByteArrayView bytes);

    // Lenient decode with every trailing carriage return and line feed removed.
    static QString text(QByteArrayView bytes);
    // Strict decode with every trailing carriage return and line feed removed.
    static QString strictText(QByteArrayView bytes);
    // The first line of the trimmed output, without trailing carriage returns (one-line answers
    // such as "--version").
    static QString firstLine(QByteArrayView bytes);
    // Strict decode of one line with its single line end ("\n", "\r\n" or "\r") removed.
    static QString strictLine(QByteArrayView bytes);
};

} // namespace Orvo::Infrastructure
