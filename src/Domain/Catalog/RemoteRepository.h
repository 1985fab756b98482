#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/PreciseDateTime.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain {

// A repository hosted under a signed-in account.
struct RemoteRepository {
    // "owner/name" or a deeper group path.
    QString fullName;
    QString cloneUrl;
    std::optional<QString> webUrl;
    std::optional<QString> defaultBranch;
    std::optional<bool> isPrivate;
    std::optional<PreciseDateTime> updatedAt;

    // The last non-empty "/"-separated part of the full name, or the full name when it has none.
    QString name() const;
    // The trimmed text occurs in the full name, ignoring case.
    bool matches(QStringView text) const;
    // The web address when it is https without user information on the host of the account's transport origin;
    // only such addresses are opened in the browser.
    std::optional<QUrl> safeWebAddress(const AccountInfo& account) const;

    bool operator==(const RemoteRepository& other) const = default;
};

// A listing of an account's repositories.
struct RemoteRepositoryList {
    QList<RemoteRepository> repositories;
    // The provider listing stopped at its cap.
    bool reachedLimit = false;

    bool operator==(const RemoteRepositoryList& other) const = default;
};

} // namespace Orvo::Domain
