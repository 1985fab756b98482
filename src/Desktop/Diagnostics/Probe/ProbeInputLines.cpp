#include "Desktop/Diagnostics/Probe/ProbeInputLines.h"

#include <cerrno>
#include <unistd.h>

namespace Orvo::Desktop {

namespace {

constexpr qsizetype inputReadSize = 1024;

// Where the next line of the buffer ends (at its first line feed or carriage return), or -1; from `from` on.
template <typename Buffer> qsizetype lineEnd(const Buffer& buffer, qsizetype from)
{
    for (qsizetype index = from; index < buffer.size(); ++index)
        if (buffer.at(index) == '\n' || buffer.at(index) == '\r')
            return index;
    return -1;
}

// Takes the line before `end` and its end mark off the front of the buffer; tells whether the mark was a carriage
// return (a line feed right after it then belongs to it).
template <typename Buffer> Buffer takeLine(Buffer& buffer, qsizetype end, bool& carriageReturn)
{
    carriageReturn = buffer.at(end) == '\r';
    Buffer line = buffer.left(end);
    buffer.remove(0, end + 1);
    return line;
}

// Whether more bytes could still make these the start of a byte-order mark.
bool mayBeginMark(QByteArrayView bytes)
{
    for (const QByteArrayView mark : { QByteArrayView("\xEF\xBB\xBF"), QByteArrayView("\xFF\xFE"), QByteArrayView("\xFE\xFF") })
        if (bytes.size() < mark.size() && mark.startsWith(bytes))
            return true;
    return false;
}

} // namespace

ProbeInputLines::ProbeInputLines(int descriptor)
    : descriptor_(descriptor)
{
}

std::optional<QString> ProbeInputLines::next()
{
    for (;;) {
        if (encodingChosen_) {
            if (afterCarriageReturn_) {
                const bool known = utf16_ ? !text_.isEmpty() : !bytes_.isEmpty();
                if (known) {
                    afterCarriageReturn_ = false;
                    if (utf16_ && text_.front() == u'\n')
                        text_.remove(0, 1);
                    else if (!utf16_ && bytes_.front() == '\n')
                        bytes_.remove(0, 1);
                } else if (ended_) {
                    afterCarriageReturn_ = false;
                }
                scanned_ = 0;
            }
            if (!afterCarriageReturn_) {
                if (utf16_) {
                    if (const qsizetype end = lineEnd(text_, scanned_); end >= 0) {
                        scanned_ = 0;
                        return takeLine(text_, end, afterCarriageReturn_);
                    }
                    scanned_ = text_.size();
                } else {
                    if (const qsizetype end = lineEnd(bytes_, scanned_); end >= 0) {
                        scanned_ = 0;
                        return QString::fromUtf8(takeLine(bytes_, end, afterCarriageReturn_));
                    }
                    scanned_ = bytes_.size();
                }
            }
        }
        if (ended_ && !encodingChosen_) {
            chooseEncoding();
            continue;
        }
        if (ended_) {
            scanned_ = 0;
            if (utf16_) {
                if (text_.isEmpty())
                    return std::nullopt;
                return std::exchange(text_, QString());
            }
            if (bytes_.isEmpty())
                return std::nullopt;
            return QString::fromUtf8(std::exchange(bytes_, QByteArray()));
        }
        if (!fill())
            ended_ = true;
    }
}

bool ProbeInputLines::fill()
{
    char buffer[inputReadSize];
    ssize_t count = 0;
    do
        count = ::read(descriptor_, buffer, sizeof buffer);
    while (count < 0 && errno == EINTR);
    if (count <= 0)
        return false;
    if (utf16_) {
        text_ += utf16Decoder_.decode(QByteArrayView(buffer, count));
        return true;
    }
    bytes_.append(buffer, count);
    // The encoding is chosen once the first bytes show whether a byte-order mark begins the stream.
    if (!encodingChosen_ && !mayBeginMark(bytes_))
        chooseEncoding();
    return true;
}

void ProbeInputLines::chooseEncoding()
{
    if (encodingChosen_)
        return;
    encodingChosen_ = true;
    if (bytes_.startsWith("\xEF\xBB\xBF")) {
        bytes_.remove(0, 3);
    } else if (bytes_.startsWith("\xFF\xFE") || bytes_.startsWith("\xFE\xFF")) {
        utf16_ = true;
        utf16Decoder_ = QStringDecoder(bytes_.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text_ = utf16Decoder_.decode(QByteArrayView(bytes_).sliced(2));
        bytes_.clear();
    }
}

} // namespace Orvo::Desktop
