#pragma once

#include "Domain/Status/CommitSigning.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What a git installation offers every repository, read from the configuration they all share.
struct GitFeatures {
    // Git LFS is set up ("filter.lfs.process" has a value).
    bool lfs = false;
    // The last "credential.helper" value; absent when empty or missing.
    std::optional<QString> credentialHelper;
    // The commit signing the shared configuration switches on.
    CommitSigning signing = CommitSigning::None;

    // "GitFeatures { Lfs = ..., CredentialHelper = ..., Signing = ... }"
    QString toString() const;

    bool operator==(const GitFeatures&) const = default;
};

size_t qHash(const GitFeatures& features, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
