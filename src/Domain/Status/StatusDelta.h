#pragma once

#include "Domain/Status/FileStatus.h"

#include <QList>

#include <optional>

namespace Orvo::Domain {

// Sorts the rows of one section of the file-status view and plans the smallest list edits that turn
// the shown list into a new one, so a view can update rows in place.
class StatusDelta {
public:
    StatusDelta() = delete;

    // One list edit: replace the row at index, insert a row at index, or (without a row) remove it.
    struct Edit {
        int index = 0;
        std::optional<FileStatus> file;
        bool replace = false;
        bool operator==(const Edit& other) const = default;
    };

    // The staged rows (staged section) or the working-tree changes, sorted by path bytes, stable.
    static QList<FileStatus> ordered(const QList<FileStatus>& rows, bool staged);
    // Edits from the end of the list towards its start; applied in order they turn shown into next.
    // Both lists must be sorted as ordered() sorts.
    static QList<Edit> plan(const QList<FileStatus>& shown, const QList<FileStatus>& next);
};

} // namespace Orvo::Domain
