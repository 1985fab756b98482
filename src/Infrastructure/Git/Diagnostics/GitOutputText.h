#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure::GitOutputText {

// Standard error, one line feed, standard output, both decoded as UTF-8 (invalid bytes
// become U+FFFD). Nothing is hidden: this is the text that classifiers search.
QString raw(const GitResult& result);

// The details text of a result: raw(), then the result's own hideInDetails when it has
// one, then GitOutputRedaction::redact. Should hideInDetails fail, the details are left
// empty rather than shown unhidden.
QString details(const GitResult& result);
// The empty text when there is no result.
QString details(const std::optional<GitResult>& result);

} // namespace Orvo::Infrastructure::GitOutputText
