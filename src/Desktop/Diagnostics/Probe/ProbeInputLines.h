#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace Orvo::Desktop {

// The lines of a byte stream read from a file descriptor (the probe's standard input), decoded as UTF-8 unless a
// byte-order mark at its start names UTF-16; bytes that do not decode become the replacement character. A line ends
// at a line feed, a carriage return, or a carriage return followed by a line feed; the end mark is not part of it,
// and a last line without one is a line too. Blocking; used by one thread at a time.
class ProbeInputLines {
public:
    // Reads the descriptor, which stays open; 1,024 bytes at a time.
    explicit ProbeInputLines(int descriptor);

    // The next line; none at the end of the stream or when it cannot be read.
    std::optional<QString> next();

private:
    // Reads more; false at the end.
    bool fill();
    void chooseEncoding();

    int descriptor_;
    bool ended_ = false;
    bool encodingChosen_ = false;
    bool afterCarriageReturn_ = false;
    // UTF-8 lines are cut as bytes (a line end never occurs inside a UTF-8 sequence) and decoded whole; UTF-16 is
    // decoded as it comes.
    bool utf16_ = false;
    QStringDecoder utf16Decoder_;
    QByteArray bytes_;
    QString text_;
    qsizetype scanned_ = 0;
};

} // namespace Orvo::Desktop
