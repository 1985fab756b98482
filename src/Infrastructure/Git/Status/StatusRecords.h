#pragma once

#include "Domain/Status/FileStatus.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// What git's machine-readable status said: the branch facts of its header and one row per entry.
struct StatusRecords {
    // The branch facts of the header lines.
    struct BranchHeader {
        std::optional<QString> branch;
        std::optional<QString> head;
        std::optional<QString> upstream;
        bool operator==(const BranchHeader& other) const = default;
    };

    // "# branch.head"; absent when detached or not given.
    std::optional<QString> branch;
    // "# branch.oid"; absent on an unborn branch or when not given.
    std::optional<QString> head;
    // "# branch.upstream"; absent when not given.
    std::optional<QString> upstream;
    // "# branch.ab +<ahead> -<behind>"; absent when not given (status counted nothing, or was told not to).
    std::optional<int> ahead;
    std::optional<int> behind;
    // The entries in output order.
    QList<Domain::FileStatus> files;
    // Both a branch.head and a branch.oid line were seen (status ran with "--branch").
    bool hasHeader = false;

    // Branch, head and upstream; throws FormatException "Missing branch metadata." without a header.
    BranchHeader header() const;

    bool operator==(const StatusRecords& other) const = default;
};

} // namespace Orvo::Infrastructure
