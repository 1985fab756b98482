#pragma once

#include <QString>

namespace Orvo::Domain::CommitText {

// "Showing up to 10,000 changed files. This commit may contain more files.": the notice of a commit whose
// file list stopped at its limit.
const QString& filesLimited();

} // namespace Orvo::Domain::CommitText
