#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Publish/PublishOwner.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace Orvo::Application {

// The owners one account may create a repository under (its own user, then its organisations), with the chosen
// one. A list read again is a new list, so a loader of shared lists notices every read. UI thread.
class PublishOwnerList final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Orvo::Domain::PublishOwner> items READ items CONSTANT FINAL)
    Q_PROPERTY(bool hasChoice READ hasChoice CONSTANT FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedChanged FINAL)

public:
    explicit PublishOwnerList(QList<Domain::PublishOwner> items = {}, QObject* parent = nullptr);

    // The account's own user alone, chosen; nothing without an account.
    static std::shared_ptr<PublishOwnerList> forAccount(const std::optional<Domain::AccountInfo>& account);

    const QList<Domain::PublishOwner>& items() const noexcept { return items_; }
    // More than one owner, so the dialog offers a choice.
    bool hasChoice() const noexcept { return items_.size() > 1; }

    const std::optional<Domain::PublishOwner>& selected() const noexcept { return selected_; }
    bool hasSelection() const noexcept { return selected_.has_value(); }
    void setSelected(std::optional<Domain::PublishOwner> owner);

    // The same list when it has no owners; otherwise a new list of its owners and the organisations (the
    // account's own user first), the first chosen.
    static std::shared_ptr<PublishOwnerList> withOrganizations(
        const std::shared_ptr<PublishOwnerList>& list, const QList<Domain::PublishOwner>& organizations);

signals:
    void selectedChanged();

private:
    QList<Domain::PublishOwner> items_;
    std::optional<Domain::PublishOwner> selected_;
};

} // namespace Orvo::Application
