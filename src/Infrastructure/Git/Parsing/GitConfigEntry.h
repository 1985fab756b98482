#pragma once

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// One setting of a configuration listing. git prints the section and variable names in lower case
// (a subsection keeps its case); keys compare exactly.
struct GitConfigEntry {
    QString key;
    // Absent for a key written without "=".
    std::optional<QString> value;

    bool operator==(const GitConfigEntry&) const = default;
};

} // namespace Orvo::Infrastructure
