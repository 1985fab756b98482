#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure::BranchSection {

// The pattern "git config --get-regexp" matches every key of the section with: the section with every character
// special in regular expressions (and white space) escaped, then "\.".
QString keyPattern(const QString& section);

// Keeps the configuration section of a branch ("branch." + name) in step with the branch: renamed to the new name,
// or removed when there is none. A section without keys needs nothing. Whether the section now follows the branch.
bool follow(const WriteCommandRunner& runner, const QString& root, const QString& name,
    const std::optional<QString>& newName, const Domain::CancellationToken& token);

} // namespace Orvo::Infrastructure::BranchSection
