#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/History/CommitDetails.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"
#include "Infrastructure/Git/Diff/DiffSizeInspector.h"
#include "Infrastructure/Git/Diff/LfsFileDiff.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <chrono>

namespace Orvo::Infrastructure {

// Reads the diff of one changed file of a commit against its first parent (or the empty tree), with the
// size checks, bounded previews and LFS content of the working diffs. Never fetches a missing object.
class CommitDiffReader {
public:
    static constexpr std::chrono::seconds readLimit { 15 };
    // Patch output beyond this is cut, and the diff marked as cut.
    static constexpr qint64 outputLimit = 5242880;

    explicit CommitDiffReader(PresetGitRunner runner);

    // The diff of `file`, one of the details' files. preview asks for the bounded content preview of a
    // file too large to diff. Throws the object-id error before git runs, TimeoutException after the
    // limit, GitCommandException for git's failures.
    Domain::FileDiff readDiff(const QString& root, const Domain::CommitDetails& details,
        const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const;

private:
    Domain::FileDiff read(const QString& root, const Domain::CommitDetails& details,
        const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    DiffSizeInspector sizes_;
    BlobPreviewReader blobs_;
    LfsFileDiff lfs_;
};

} // namespace Orvo::Infrastructure
