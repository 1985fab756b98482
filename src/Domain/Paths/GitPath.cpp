/*
 * Holds a path as raw bytes and derives its readable forms from them. Equality, order, hash and
 * key work on the bytes, while display text goes through a lenient decoding that can lose
 * information. Text for sentences is decoded first and escaped afterwards.
 */
#include "Domain/Paths/GitPath.h"

#include "Domain/Paths/HiddenMarks.h"

#include <QHashFunctions>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace Orvo::Domain {

QString decodeLenient(QByteArrayView bytes)
{
    // Every invalid sequence becomes U+FFFD; a leading byte-order mark stays a character.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString GitPath::display() const
{
    return decodeLenient(bytes_);
}

QString escapeForDisplay(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        // The backslash is doubled as well, so a name that holds a backslash followed by "n" reads
        // differently from one that holds a line feed.
        case u'\t': out += QLatin1String("\\t"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\\': out += QLatin1String("\\\\"); continue;
        default: break;
        }
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F) || isHiddenMark(c))
            appendEscape(out, c);
        else
            out += qc;
    }
    return out;
}

QString GitPath::displayEscaped() const
{
    return escapeForDisplay(display());
}

bool GitPath::isDisplayable() const
{
    // The byte FF decodes to U+FFFD, which encodes back as EF BF BD, so such a path is not
    // displayable.
    return display().toUtf8() == bytes_;
}

QString GitPath::key() const
{
    // Two paths that differ only in invalid bytes can share one display text, but their
    // hexadecimal forms differ.
    return QString::fromLatin1(bytes_.toHex().toUpper());
}

std::strong_ordering GitPath::byteOrder(const GitPath& left, const GitPath& right) noexcept
{
    const auto n = std::min(left.bytes_.size(), right.bytes_.size());
    if (n > 0) {
        const int c = std::memcmp(left.bytes_.constData(), right.bytes_.constData(), static_cast<size_t>(n));
        if (c != 0)
            return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // With equal leading bytes the shorter path comes first: "a" before "a/b".
    return left.bytes_.size() <=> right.bytes_.size();
}

bool GitPath::byteOrderLess(const GitPath& left, const GitPath& right) noexcept
{
    return byteOrder(left, right) < 0;
}

QString GitPath::toString() const
{
    // One arg call replaces all five markers in a single pass, so a "%4" inside the path's own
    // text is left alone.
    return QStringLiteral("GitPath { Bytes = %1, Display = %2, DisplayEscaped = %3, IsDisplayable = %4, Key = %5 }")
        .arg(QString::fromLatin1(bytes_.toHex()), display(), displayEscaped(),
            isDisplayable() ? QStringLiteral("True") : QStringLiteral("False"), key());
}

size_t qHash(const GitPath& path, size_t seed) noexcept
{
    return ::qHash(path.bytes(), seed);
}

} // namespace Orvo::Domain
