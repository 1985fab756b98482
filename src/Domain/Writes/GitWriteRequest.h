#pragma once

#include "Domain/Writes/WriteRequests.h"

#include <memory>
#include <variant>

namespace Orvo::Domain {

// One write request of any kind, as the write router receives it. Every change the client makes to a repository
// is described by one of these before anything runs.
class GitWriteRequest {
public:
    using Kind = std::variant<BranchRequest, BranchRenameRequest, CherryPickRequest, CommitRequest,
        ConflictBlockRequest, ConflictSideRequest, DiscardRequest, IgnoreRequest, LfsDownloadRequest, MergeAbortRequest,
        MergeRequest, MergeToolRequest, PatchRequest, PickAbortRequest, PickContinueRequest, PublishRequest,
        RebaseAbortRequest, RebaseContinueRequest, RebaseRequest, RebaseSkipRequest, RecoveryIndexRequest,
        RemoteAddRequest, RemoteBranchDeleteRequest, RemoteEditRequest, RemoteRemoveRequest, RemoteTagRequest,
        ReopenConflictRequest, ResetRequest, RestoreFileRequest, RevertFileRequest, RevertRequest, RewriteRequest,
        StageRequest, StashRequest, SubmoduleUpdateRequest, SyncRequest, TagDeleteRequest, TagRequest, UnstageRequest>;

    template <typename Request>
    requires std::is_constructible_v<Kind, Request> GitWriteRequest(
        Request request) // NOLINT(google-explicit-constructor): every kind is a request
        : kind_(std::move(request))
    {
    }

    const Kind& kind() const noexcept { return kind_; }
    // The request as that kind, or null when it is another kind.
    template <typename Request> const Request* as() const noexcept { return std::get_if<Request>(&kind_); }
    template <typename Request> bool is() const noexcept { return std::holds_alternative<Request>(kind_); }

    // The snapshot and progress sink of the request, whatever its kind. A copy with another sink is a copy with the
    // sink assigned here.
    const WriteRequestBase& common() const noexcept
    {
        return std::visit([](const auto& request) -> const WriteRequestBase& { return request.common; }, kind_);
    }
    WriteRequestBase& common() noexcept
    {
        return std::visit([](auto& request) -> WriteRequestBase& { return request.common; }, kind_);
    }

    // Executed by the remote synchronisation service rather than a local writer.
    bool isRemoteSynchronization() const noexcept;

    QString toString() const;

    bool operator==(const GitWriteRequest& other) const = default;

private:
    Kind kind_;
};

} // namespace Orvo::Domain
