#pragma once

#include <QString>

namespace Orvo::Tests {

// A generated repository for benchmarks: `trackedFiles` committed files in nested
// folders and `untrackedFiles` untracked ones, built once with git fast-import and
// kept under the cache folder for later runs. Returns the working-tree root.
QString largeRepository(int trackedFiles = 100000, int untrackedFiles = 5000);

// The same repository made anew at root (whatever was there is removed), for a benchmark that wants one of its own
// rather than the kept one.
void makeLargeRepositoryAt(const QString& root, int trackedFiles, int untrackedFiles);

// A generated repository for benchmarks whose `files` committed files are all missing from
// the working tree, so that its status has one row per file without that many files on disk.
// Built once and kept under the cache folder like largeRepository(). Returns the root.
QString repositoryWithMissingFiles(int files);

} // namespace Orvo::Tests
