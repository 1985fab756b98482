#pragma once

#include <QString>

#include <compare>

namespace Orvo::Domain {

// A three-part version of git (major, minor, patch), ordered part by part from the left.
struct GitVersionNumber {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // "major.minor.patch"
    QString toString() const;

    auto operator<=>(const GitVersionNumber&) const = default;
    bool operator==(const GitVersionNumber&) const = default;
};

// The oldest git the client supports.
inline constexpr GitVersionNumber minimumGitVersion { 2, 43, 0 };

size_t qHash(const GitVersionNumber& version, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
