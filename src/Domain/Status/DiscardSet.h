#pragma once

#include "Domain/Status/FileStatus.h"

#include <QList>

namespace Orvo::Domain {

// The rows the user chose to discard.
struct DiscardSet {
    QList<FileStatus> files;

    // Drops conflicted rows, then keeps the first row of each path (byte for byte), in the given order.
    static DiscardSet from(const QList<FileStatus>& selected);

    bool isEmpty() const noexcept { return files.isEmpty(); }
    QList<GitPath> paths() const;
    // Untracked rows and rows added with intent to add: discarding them deletes the file.
    int untrackedCount() const;
    int trackedCount() const { return static_cast<int>(files.size()) - untrackedCount(); }

    QString toString() const;

    bool operator==(const DiscardSet& other) const = default;
};

} // namespace Orvo::Domain
