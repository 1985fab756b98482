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
        RebaseAbortRequest, RebaseContinueRequest, RebaseRequest, RebaseSkipRequest, RemoteAddRequest,
        RemoteBranchDeleteRequest, RemoteEditRequest, RemoteRemoveRequest, RemoteTagRequest, ReopenConflictRequest,
        ResetRequest, RestoreFileRequest, RevertFileRequest, RevertRequest, RewriteRequest, StageRequest, StashRequest,
        SubmoduleUpdateRequest, SyncRequest, TagDeleteRequest, TagRequest, UnstageRequest>;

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

    const std::shared_ptr<const RepositorySnapshot>& expected() const noexcept { return base().expected; }
    const std::shared_ptr<IWriteProgress>& progress() const noexcept { return base().progress; }
    GitWriteRequest withProgress(std::shared_ptr<IWriteProgress> progress) const;

    // Executed by the remote synchronisation service rather than a local writer.
    bool isRemoteSynchronization() const noexcept;

    QString toString() const;

    bool operator==(const GitWriteRequest& other) const = default;

private:
    const WriteRequestBase& base() const noexcept
    {
        return std::visit([](const auto& request) -> const WriteRequestBase& { return request; }, kind_);
    }

    Kind kind_;
};

} // namespace Orvo::Domain
