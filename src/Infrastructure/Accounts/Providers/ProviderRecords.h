#pragma once

#include "Domain/Accounts/PreciseDateTime.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Every answer of GitHub's device authorisation and token endpoints. An absent number reads as 0.
struct OAuthResponse {
    std::optional<QString> deviceCode;
    std::optional<QString> userCode;
    std::optional<QString> verificationUri;
    qint32 expiresIn = 0;
    qint32 interval = 0;
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    qint32 refreshTokenExpiresIn = 0;
    std::optional<QString> scope;
    std::optional<QString> error;
    std::optional<QString> errorDescription;
    std::optional<QString> tokenType;

    bool operator==(const OAuthResponse& other) const = default;
};

// The signed-in user as a provider describes it.
struct ProviderIdentity {
    qint64 id = 0;
    std::optional<QString> login;
    std::optional<QString> username;

    bool operator==(const ProviderIdentity& other) const = default;
};

// One organisation (GitHub) or group (GitLab) of an owner page.
struct ProviderOwner {
    std::optional<qint64> id;
    std::optional<QString> login;
    std::optional<QString> fullPath;

    bool operator==(const ProviderOwner& other) const = default;
};

// One repository of a page, or the answer of a creation.
struct ProviderRepository {
    std::optional<QString> fullName;
    std::optional<QString> pathWithNamespace;
    std::optional<QString> cloneUrl;
    std::optional<QString> httpUrlToRepo;
    std::optional<QString> htmlUrl;
    std::optional<QString> webUrl;
    std::optional<QString> defaultBranch;
    std::optional<bool> isPrivate;
    std::optional<QString> visibility;
    std::optional<Domain::PreciseDateTime> pushedAt;
    std::optional<Domain::PreciseDateTime> updatedAt;
    std::optional<Domain::PreciseDateTime> lastActivityAt;

    bool operator==(const ProviderRepository& other) const = default;
};

// The body of a creation request; members that are not set are left out.
struct RepositoryCreation {
    QString name;
    std::optional<QString> path;
    std::optional<bool> isPrivate;
    std::optional<bool> autoInit;
    std::optional<QString> visibility;
    std::optional<qint64> namespaceId;
    std::optional<bool> initializeWithReadme;

    bool operator==(const RepositoryCreation& other) const = default;
};

// The signed-in user at a provider: the id in decimal and the user name.
struct ProviderUser {
    QString id;
    QString userName;

    bool operator==(const ProviderUser& other) const = default;
};

} // namespace Orvo::Infrastructure
