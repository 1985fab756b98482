#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Orvo::Domain {

// What saving a file as it was at a commit wrote.
struct SavedFileVersion {
    // The path's filter is Git LFS and its content is not in the local store, so the pointer file was saved in its
    // place; nothing is downloaded.
    bool notDownloaded = false;
    // The content size the saved pointer names, when it was saved in place of the content.
    std::optional<qint64> lfsSize;

    // Empty when the whole content was saved; otherwise what the saved file holds instead ("Git LFS file · 13 bytes.
    // Its content is not downloaded.").
    QString message() const;

    QString toString() const;

    bool operator==(const SavedFileVersion& other) const = default;
};

} // namespace Orvo::Domain
