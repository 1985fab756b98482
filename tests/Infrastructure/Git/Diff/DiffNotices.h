#pragma once

// The notices a diff shows in place of its content, as the user reads them.

#include <QString>

namespace Orvo::Tests {

inline const QString largeFileNotice
    = "Large file · exceeds 5 MB. Load a bounded content preview to inspect the beginning.";
inline const QString previewOnlyNotice
    = "Content preview only · first 200 rows / 64 KB, long lines clipped. This is not a complete diff.";

} // namespace Orvo::Tests
