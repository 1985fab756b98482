#pragma once

#include <QString>

namespace Orvo::Domain {

// A conflicted working file read for the conflict view: its decoded text and the hash of its bytes, or the reason
// it cannot be shown.
struct ConflictText {

    // The decoded file text.
    QString text;
    // SHA-256 of the file's bytes as 64 upper-case hexadecimal digits.
    QString hash;
    // Empty when the text could be read; otherwise the sentence shown instead of the blocks.
    QString message;
    // Characters of each conflict marker.
    int markerSize = defaultMarkerSize;
    // The working file holds edits of the user's (blocks taken, text typed): it is neither a version of the conflict
    // nor the conflicted text git wrote, or it could not be told.
    bool ownEdits = false;

    static constexpr int defaultMarkerSize = 7;

    // A file that cannot be shown: no text, no hash, the reason and the default marker size.
    static ConflictText unavailable(QString message)
    {
        return ConflictText { .message = std::move(message), .markerSize = defaultMarkerSize };
    }

    bool isReadable() const noexcept { return message.isEmpty(); }

    QString toString() const;

    bool operator==(const ConflictText& other) const = default;
};

} // namespace Orvo::Domain
