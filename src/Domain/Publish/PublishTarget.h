#pragma once

#include <QString>

namespace Orvo::Domain {

// A branch name offered on a remote when publishing to it.
class PublishTarget {
public:
    PublishTarget() = default;
    PublishTarget(QString name, QString remote, bool isNew)
        : name_(std::move(name))
        , remote_(std::move(remote))
        , isNew_(isNew)
    {
    }

    // The branch name on the remote.
    const QString& name() const noexcept { return name_; }
    const QString& remote() const noexcept { return remote_; }
    // The remote does not have this branch yet.
    bool isNew() const noexcept { return isNew_; }

    PublishTarget withName(QString value) const { return PublishTarget(std::move(value), remote_, isNew_); }
    PublishTarget withRemote(QString value) const { return PublishTarget(name_, std::move(value), isNew_); }
    PublishTarget withIsNew(bool value) const { return PublishTarget(name_, remote_, value); }

    QString toString() const;

    bool operator==(const PublishTarget& other) const = default;

private:
    QString name_;
    QString remote_;
    bool isNew_ = false;
};

} // namespace Orvo::Domain
