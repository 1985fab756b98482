#pragma once

#include "Domain/Blame/BlameCommit.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Orvo::Domain::BlameText {

// "at 1a2b3c4", or "in the working tree" without a commit.
QString version(const std::optional<QString>& commit);
// "1a2b3c4 · Fix the parser", or "Not committed yet".
QString summary(const BlameCommit& commit);
// The label of a block of lines: "1a2b3c4 Ada · 3 days ago", or "Not committed yet".
QString label(const BlameCommit& commit, const QDateTime& now);

} // namespace Orvo::Domain::BlameText
