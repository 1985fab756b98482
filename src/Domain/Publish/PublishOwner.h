#pragma once

#include <QString>

namespace Orvo::Domain {

// An owner a hosted repository can be created under: the signed-in user or one of their organisations.
class PublishOwner {
public:
    PublishOwner() = default;
    PublishOwner(QString id, QString display, bool isAccount)
        : id_(std::move(id))
        , display_(std::move(display))
        , isAccount_(isAccount)
    {
    }

    // The owner's identifier at the provider; the user name for the account's own user.
    const QString& id() const noexcept { return id_; }
    const QString& display() const noexcept { return display_; }
    // The signed-in account's own user.
    bool isAccount() const noexcept { return isAccount_; }

    PublishOwner withId(QString value) const { return PublishOwner(std::move(value), display_, isAccount_); }
    PublishOwner withDisplay(QString value) const { return PublishOwner(id_, std::move(value), isAccount_); }
    PublishOwner withIsAccount(bool value) const { return PublishOwner(id_, display_, value); }

    // The shown name.
    QString toString() const { return display_; }

    bool operator==(const PublishOwner& other) const = default;

private:
    QString id_;
    QString display_;
    bool isAccount_ = false;
};

} // namespace Orvo::Domain
