#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <compare>

namespace Orvo::Domain {

// A repository path exactly as git printed it: relative to the working-tree root,
// "/" separated, not necessarily UTF-8. Content comparisons use isSame() or key().
class GitPath {
public:
    GitPath() = default;
    explicit GitPath(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
    }
    explicit GitPath(QByteArrayView bytes)
        : bytes_(bytes.toByteArray())
    {
    }
    static GitPath fromText(const QString& text) { return GitPath(text.toUtf8()); }

    const QByteArray& bytes() const noexcept { return bytes_; }
    // Lenient UTF-8: every invalid sequence becomes U+FFFD.
    QString display() const;
    // display() with control and direction characters escaped, for sentences.
    QString displayEscaped() const;
    // True when display() encodes back to exactly the same bytes.
    bool isDisplayable() const;
    // Upper-case hexadecimal of the bytes; the key of maps and sets of paths.
    QString key() const;
    bool isSame(const GitPath& other) const noexcept { return bytes_ == other.bytes_; }
    bool isEmpty() const noexcept { return bytes_.isEmpty(); }

    // Byte-wise order of unsigned bytes; a prefix sorts first.
    static bool byteOrderLess(const GitPath& left, const GitPath& right) noexcept;
    static std::strong_ordering byteOrder(const GitPath& left, const GitPath& right) noexcept;

    // Diagnostic text form.
    QString toString() const;

    // Records compare their members by content; equal bytes mean the same path.
    bool operator==(const GitPath& other) const noexcept = default;

private:
    QByteArray bytes_;
};

// Escapes control characters, backslashes and hidden marks (isHiddenMark) of a text.
QString escapeForDisplay(const QString& text);

// Lenient UTF-8 decoding of bytes (invalid sequences become U+FFFD).
QString decodeLenient(QByteArrayView bytes);

size_t qHash(const GitPath& path, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
