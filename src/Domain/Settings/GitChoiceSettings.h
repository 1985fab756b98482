#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The git program the user chose (git.json); none lets Orvo search for one.
struct GitChoiceSettings {
    std::optional<QString> executable;

    bool operator==(const GitChoiceSettings& other) const = default;
};

} // namespace Orvo::Domain
