#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

#include <QString>

namespace Orvo::Infrastructure::StashFailureText {

// The sentence for a stash push, apply or drop that git refused: the first row of the stash failure table whose
// phrase occurs in git's redacted output (ignoring case), else the general sentence.
QString explain(const GitResult& result);

// The row for untracked files of the stash that already exist: git applied everything else.
const QString& untrackedAlreadyExist();

} // namespace Orvo::Infrastructure::StashFailureText
