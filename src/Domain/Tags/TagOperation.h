#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// A tag to create.
struct TagOperation {
    QString name;
    // The commit to tag.
    QString commit;
    // The tag message; required when the repository signs tags.
    std::optional<QString> message;

    QString toString() const;

    bool operator==(const TagOperation& other) const = default;
};

} // namespace Orvo::Domain
