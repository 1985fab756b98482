#pragma once

#include <QString>

namespace Orvo::Domain {

// A conflicted working file read for the conflict view: its decoded text and the hash of its bytes, or the reason
// it cannot be shown.
class ConflictText {
public:
    static constexpr int defaultMarkerSize = 7;

    ConflictText() = default;
    ConflictText(QString text, QString hash, QString message, int markerSize)
        : text_(std::move(text))
        , hash_(std::move(hash))
        , message_(std::move(message))
        , markerSize_(markerSize)
    {
    }

    // A file that cannot be shown: no text, no hash, the reason and the default marker size.
    static ConflictText unavailable(QString message)
    {
        return ConflictText(QString(), QString(), std::move(message), defaultMarkerSize);
    }

    // The decoded file text.
    const QString& text() const noexcept { return text_; }
    // SHA-256 of the file's bytes as 64 upper-case hexadecimal digits.
    const QString& hash() const noexcept { return hash_; }
    // Empty when the text could be read; otherwise the sentence shown instead of the blocks.
    const QString& message() const noexcept { return message_; }
    // Characters of each conflict marker.
    int markerSize() const noexcept { return markerSize_; }

    bool isReadable() const noexcept { return message_.isEmpty(); }

    QString toString() const;

    bool operator==(const ConflictText& other) const = default;

private:
    QString text_;
    QString hash_;
    QString message_;
    int markerSize_ = defaultMarkerSize;
};

} // namespace Orvo::Domain
