#pragma once

#include "Domain/History/SavedFileVersion.h"
#include "Domain/History/UnkeptWork.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Lfs/LfsStorage.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

namespace Orvo::Infrastructure {

// Writes a file as it was at a revision to a file the user chose, with the path's conversion filters
// applied (line endings and the like), so the bytes are what a checkout would write. The destination
// is replaced only once the whole content arrived. Git LFS content comes from the local store only:
// the LFS filter is told to skip its download, and when the path's filter attribute (as git's filters
// saw it) is "lfs", a pointer whose object is stored locally is replaced by that object; one that is
// not stays a pointer file, and the result says so. A file that only looks like a pointer is saved as
// it is.
class FileVersionReader {
public:
    // The write buffer of the temporary file.
    static constexpr qint64 bufferSize = 81920;

    explicit FileVersionReader(PresetGitRunner runner);

    // Completes when the destination holds the version, and says whether that is the content or, for a
    // Git LFS file whose content is not stored locally, its pointer. Throws ArgumentException for an empty revision
    // or one starting with "-", GitCommandException when git cannot produce the version (an unknown
    // revision, a path not in it), IOException when the temporary file cannot be created or written or
    // the move fails, OperationCanceledException when cancelled. On any failure a temporary file this
    // save created is removed and the destination stays as it was.
    Domain::SavedFileVersion save(const QString& root, const QString& revision, const Domain::GitPath& path,
        const QString& destination, const Domain::CancellationToken& token) const;

    // What restoring the path from the revision would replace that git keeps nowhere else: something at the path
    // in the working tree that is neither the revision's version (by the blob id git would store for it, through
    // the path's filters; a link by its target) nor the index's entry for the path, as an ignored or untracked
    // file, or one changed since it was staged, is. A folder counts as nothing to replace. Throws
    // GitCommandException when git cannot hash the file or read the revision, OperationCanceledException when
    // cancelled.
    Domain::UnkeptWork unkeptWork(const QString& root, const QString& revision, const Domain::GitPath& path,
        const Domain::CancellationToken& token) const;

private:
    // Whether git sends the path through the Git LFS filter.
    bool lfsFiltered(const QString& root, const Domain::GitPath& path, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    LfsStorage storage_;
};

} // namespace Orvo::Infrastructure
