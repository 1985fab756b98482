#pragma once

#include "Domain/Status/FileStatus.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// What git's machine-readable status said: the branch facts of its header and one row per entry.
class StatusRecords {
public:
    // The branch facts of the header lines.
    struct BranchHeader {
        std::optional<QString> branch;
        std::optional<QString> head;
        std::optional<QString> upstream;
        bool operator==(const BranchHeader& other) const = default;
    };

    StatusRecords() = default;
    StatusRecords(std::optional<QString> branch, std::optional<QString> head, std::optional<QString> upstream,
        QList<Domain::FileStatus> files, bool hasHeader)
        : branch_(std::move(branch))
        , head_(std::move(head))
        , upstream_(std::move(upstream))
        , files_(std::move(files))
        , hasHeader_(hasHeader)
    {
    }

    // "# branch.head"; absent when detached or not given.
    const std::optional<QString>& branch() const noexcept { return branch_; }
    // "# branch.oid"; absent on an unborn branch or when not given.
    const std::optional<QString>& head() const noexcept { return head_; }
    // "# branch.upstream"; absent when not given.
    const std::optional<QString>& upstream() const noexcept { return upstream_; }
    // The entries in output order.
    const QList<Domain::FileStatus>& files() const noexcept { return files_; }
    // Both a branch.head and a branch.oid line were seen (status ran with "--branch").
    bool hasHeader() const noexcept { return hasHeader_; }

    StatusRecords withBranch(std::optional<QString> value) const;
    StatusRecords withHead(std::optional<QString> value) const;
    StatusRecords withUpstream(std::optional<QString> value) const;
    StatusRecords withFiles(QList<Domain::FileStatus> value) const;
    StatusRecords withHasHeader(bool value) const;

    // Branch, head and upstream; throws FormatException "Missing branch metadata." without a header.
    BranchHeader header() const;

    bool operator==(const StatusRecords& other) const = default;

private:
    std::optional<QString> branch_;
    std::optional<QString> head_;
    std::optional<QString> upstream_;
    QList<Domain::FileStatus> files_;
    bool hasHeader_ = false;
};

} // namespace Orvo::Infrastructure
