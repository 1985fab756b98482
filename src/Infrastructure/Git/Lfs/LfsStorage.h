#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

namespace Orvo::Infrastructure {

// Where a repository keeps its Git LFS contents: git's common directory joined with "lfs.storage"
// (or "lfs") and "objects". Holds only its runner.
class LfsStorage {
public:
    explicit LfsStorage(PresetGitRunner runner);

    // The full path of the LFS object folder. A failing "rev-parse" throws GitCommandException; an
    // unset or unreadable "lfs.storage" counts as "lfs"; an absolute value stands alone.
    QString objects(const QString& root, const Domain::CancellationToken& token) const;

    // Whether the LFS object folder exists and holds at least one file at any depth.
    bool holdsContent(const QString& root, const Domain::CancellationToken& token) const;

    // Where the object folder keeps the content of an oid: "ab/cd/abcd…" below it.
    static QString storedPath(const QString& objects, const QString& oid);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
