#pragma once

#include <QString>

namespace Orvo::Tests {

// A generated repository for benchmarks: `trackedFiles` committed files in nested
// folders and `untrackedFiles` untracked ones, built once with git fast-import and
// kept under the cache folder for later runs. Returns the working-tree root.
QString largeRepository(int trackedFiles = 100000, int untrackedFiles = 5000);

} // namespace Orvo::Tests
