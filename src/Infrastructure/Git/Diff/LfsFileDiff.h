#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Lfs/LfsStorage.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Shows a diff of Git LFS pointer files as what the user cares about: the diff of the stored contents
// when both are in the local LFS store and small enough, else a one-line description with the sizes and
// whether the content is downloaded. Never fetches: only the local store is read.
class LfsFileDiff {
public:
    // The larger pointer size up to which stored contents are diffed; also the diff output limit.
    static constexpr qint64 contentLimit = 5242880;
    // The most bytes read of an index version that may be a pointer.
    static constexpr qint64 pointerBytes = 1024;

    // A runner with the plain preset.
    explicit LfsFileDiff(PresetGitRunner runner);

    // The diff unchanged when its lines are not a pointer diff; else the stored-content diff (marked as
    // LFS content) or the description. A failing "rev-parse" throws GitCommandException.
    Domain::FileDiff of(
        const QString& root, const Domain::FileDiff& diff, bool preview, const Domain::CancellationToken& token) const;

    // The description of a large working file whose index version is a pointer; nothing when the
    // metadata has no old object or that object is not a pointer.
    std::optional<Domain::FileDiff> ofLargeWorkingFile(const QString& root, const QString& fullPath,
        const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const;

    // No lines, Unavailable, the LFS caption (sizes dropped for an extended pointer), no preview.
    static Domain::FileDiff shown(const QList<Domain::FileDiffMetadata>& metadata, bool extended,
        std::optional<qint64> oldSize, std::optional<qint64> newSize, bool present);

    const LfsStorage& storage() const { return storage_; }

private:
    PresetGitRunner runner_;
    LfsStorage storage_;
};

} // namespace Orvo::Infrastructure
