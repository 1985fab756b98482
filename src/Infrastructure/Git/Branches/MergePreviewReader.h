#pragma once

#include "Domain/Merge/MergePreview.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Reads what merging one branch into another would do without touching the working tree, the index or any ref:
// the conflict check is git's in-memory merge, which only adds objects to the object store.
class MergePreviewReader {
public:
    static constexpr int listed = 5;

    explicit MergePreviewReader(PresetGitRunner runner);

    // into: full ref name of a local branch; from: full ref name of a local or remote-tracking branch. Throws
    // ArgumentException "Expected the full ref names of two branches." before git runs for other names;
    // GitCommandException and FormatException of the commit reads fail the whole preview.
    Domain::MergePreview read(
        const QString& root, const QString& into, const QString& from, const Domain::CancellationToken& token) const;

    // The paths a merge of the two commits would leave conflicted, in git's order: empty for a clean merge,
    // absent when git could not merge them at all.
    std::optional<QList<Domain::GitPath>> readConflicts(const QString& root, const QString& intoHead,
        const QString& fromHead, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner::Started startConflicts(const QString& root, const QString& intoHead, const QString& fromHead,
        const Domain::CancellationToken& token) const;
    static std::optional<QList<Domain::GitPath>> conflictsOf(const GitResult& result);

    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
