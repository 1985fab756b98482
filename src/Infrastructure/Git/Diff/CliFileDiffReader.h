#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Merge/ConflictText.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"
#include "Infrastructure/Git/Diff/ConflictPreviewReader.h"
#include "Infrastructure/Git/Diff/DiffSizeInspector.h"
#include "Infrastructure/Git/Diff/FileDiffMetadataReader.h"
#include "Infrastructure/Git/Diff/FilePatchReader.h"
#include "Infrastructure/Git/Diff/LargeFileDiffReader.h"
#include "Infrastructure/Git/Diff/LfsFileDiff.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QString>

#include <chrono>
#include <memory>

namespace Orvo::Infrastructure {

// The diff the status page shows for one row of the working-tree status, and the text of a conflicted working
// file for the resolution editor. Decides which kind of diff applies (an explanation, a submodule's log, a
// conflict preview, a patch, an all-added new file, or the offer and preview of a file over the size limit),
// measures objects before any patch so that an over-limit file is never diffed, and never lets git fetch a
// missing object. Built once over the repository-work runner; keeps no other state, so calls may overlap.
class CliFileDiffReader {
public:
    // The whole of one diff read, counted from its start.
    static constexpr std::chrono::seconds readLimit { 15 };

    explicit CliFileDiffReader(std::shared_ptr<const GitProcessRunner> runner);

    CliFileDiffReader(const CliFileDiffReader&) = delete;
    CliFileDiffReader& operator=(const CliFileDiffReader&) = delete;

    // The diff of the row: staged selects HEAD against the index, otherwise the index against the working tree;
    // preview asks for a bounded look at a file over the limits. A path git cannot be given as text, a nested
    // repository, a symbolic link on the way to an unstaged or conflicted file, and an object a partial clone
    // left on its remote are explained in an unavailable diff, never failures. Throws GitCommandException when
    // git fails, FormatException for a malformed answer, IOException "Path outside repository." for a path that
    // leaves the working tree, TimeoutException after readLimit, OperationCanceledException when the caller
    // cancels.
    Domain::FileDiff read(const QString& root, const Domain::FileStatus& row, bool staged, bool preview,
        const Domain::CancellationToken& token) const;

    // The text, marker size and readability of a conflicted working file. A submodule and a path git cannot be
    // given as text are unavailable with their sentences; otherwise the marker size comes from the path's
    // "conflict-marker-size" attribute (7 without one). It tells whether the file holds edits of the user's (see
    // ConflictText::ownEdits). No time limit of its own. Throws GitCommandException
    // when git fails, IOException or AccessDeniedException when the file cannot be read.
    Domain::ConflictText readConflict(
        const QString& root, const Domain::FileStatus& row, const Domain::CancellationToken& token) const;

private:
    bool holdsOwnEdits(
        const QString& root, const Domain::GitPath& path, int markerSize, const Domain::CancellationToken& token) const;
    Domain::FileDiff diff(const QString& root, const Domain::FileStatus& row, bool staged, bool preview,
        const Domain::CancellationToken& token) const;

    PresetGitRunner runner_;
    BlobPreviewReader blobs_;
    ConflictPreviewReader conflicts_;
    FileDiffMetadataReader metadata_;
    DiffSizeInspector sizes_;
    LargeFileDiffReader largeFiles_;
    FilePatchReader patches_;
    LfsFileDiff lfs_;
    ConflictMarkerSizes markerSizes_;
};

} // namespace Orvo::Infrastructure
