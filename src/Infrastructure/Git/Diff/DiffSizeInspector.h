#pragma once

#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Diff/DiffSize.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// Decides whether a file is small enough to diff: the working file by its length, the objects
// involved by one batch question to git. Holds only its runner (plain preset).
class DiffSizeInspector {
public:
    // A file or object strictly larger than this is Large.
    static constexpr qint64 sizeLimit = 5242880;

    explicit DiffSizeInspector(PresetGitRunner runner);

    // One status row: an unstaged row whose working file is over the limit is Large without asking
    // git; otherwise the distinct objects of the metadata are measured. A symbolic link is measured by
    // its stored objects, never by what it points to.
    DiffSize measure(const QString& root, const QString& fullPath, bool staged,
        const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const;

    // Fits without running git when there are no ids. Throws GitCommandException for a failure other
    // than a missing promisor object, FormatException for an answer that is not a size.
    DiffSize measureObjects(const QString& root, const QStringList& ids, const Domain::CancellationToken& token) const;

    // The reading of git's "cat-file --batch-check=%(objectsize)" answer.
    static DiffSize size(const GitResult& result);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
