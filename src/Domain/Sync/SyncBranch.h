#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// A branch of the remote that the current branch can synchronise with.
class SyncBranch {
public:
    SyncBranch() = default;
    SyncBranch(QString sourceRef, std::optional<QString> trackingRef, bool isNew)
        : sourceRef_(std::move(sourceRef))
        , trackingRef_(std::move(trackingRef))
        , isNew_(isNew)
    {
    }

    // The branch's ref on the remote ("refs/heads/main").
    const QString& sourceRef() const noexcept { return sourceRef_; }
    // Its remote-tracking ref ("refs/remotes/origin/main").
    const std::optional<QString>& trackingRef() const noexcept { return trackingRef_; }
    // The remote does not have this branch yet: the first push creates it.
    bool isNew() const noexcept { return isNew_; }

    SyncBranch withSourceRef(QString value) const { return SyncBranch(std::move(value), trackingRef_, isNew_); }
    SyncBranch withTrackingRef(std::optional<QString> value) const
    {
        return SyncBranch(sourceRef_, std::move(value), isNew_);
    }
    SyncBranch withIsNew(bool value) const { return SyncBranch(sourceRef_, trackingRef_, value); }

    // The branch name after "refs/heads/", or the source ref itself when it is not a branch ref.
    QString display() const;

    QString toString() const;

    bool operator==(const SyncBranch& other) const = default;

private:
    QString sourceRef_;
    std::optional<QString> trackingRef_;
    bool isNew_ = false;
};

} // namespace Orvo::Domain
