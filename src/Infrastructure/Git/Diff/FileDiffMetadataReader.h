#pragma once

#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// The raw diff records of one status row: what changed between the index and the working tree, or between
// HEAD and the index when staged. Holds only its runner (plain preset).
class FileDiffMetadataReader {
public:
    explicit FileDiffMetadataReader(PresetGitRunner runner);

    // An unstaged untracked row gives one added entry without objects, without running git. Otherwise one
    // "diff --raw" run over the pathspecs with rename detection off, so that each record holds one path (a
    // staged rename is a deletion and an addition) and the index is never refreshed. Throws
    // GitCommandException when git fails and FormatException for a malformed answer.
    QList<Domain::FileDiffMetadata> read(const QString& root, const Domain::FileStatus& row, bool staged,
        const QStringList& pathspecs, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
