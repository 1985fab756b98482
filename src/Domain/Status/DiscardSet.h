#pragma once

#include "Domain/Status/FileStatus.h"

#include <QList>

namespace Orvo::Domain {

// The rows the user chose to discard.
class DiscardSet {
public:
    DiscardSet() = default;
    explicit DiscardSet(QList<FileStatus> files)
        : files_(std::move(files))
    {
    }

    // Drops conflicted rows, then keeps the first row of each path (byte for byte), in the given order.
    static DiscardSet from(const QList<FileStatus>& selected);

    const QList<FileStatus>& files() const noexcept { return files_; }
    DiscardSet withFiles(QList<FileStatus> files) const { return DiscardSet(std::move(files)); }

    bool isEmpty() const noexcept { return files_.isEmpty(); }
    QList<GitPath> paths() const;
    // Untracked rows and rows added with intent to add: discarding them deletes the file.
    int untrackedCount() const;
    int trackedCount() const { return static_cast<int>(files_.size()) - untrackedCount(); }

    QString toString() const;

    bool operator==(const DiscardSet& other) const = default;

private:
    QList<FileStatus> files_;
};

} // namespace Orvo::Domain
