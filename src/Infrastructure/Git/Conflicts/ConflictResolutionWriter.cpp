/*
 * Answers whether chosen files may be marked as resolved and whether a stopped operation may go
 * on; an empty answer means no objection. Marking is judged by the working files, going on by the
 * conflict rows and then by the content of resolved files. Conflict rows come from the snapshot
 * passed in, so they are as fresh as that snapshot, while files and git are read during the call.
 */
#include "Infrastructure/Git/Conflicts/ConflictResolutionWriter.h"

#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"

#include <QStringList>

namespace Orvo::Infrastructure {

ConflictResolutionWriter::ConflictResolutionWriter(MergeResolutionReader resolutions, ConflictMarkerSizes markerSizes)
    : resolutions_(std::move(resolutions))
    , markerSizes_(std::move(markerSizes))
{
}

std::optional<QString> ConflictResolutionWriter::refuseMarkers(const QList<Domain::GitPath>& paths,
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    // Chosen paths without a conflict row are passed over, so a file that merely contains
    // marker-like lines is not refused.
    QList<Domain::GitPath> conflicted;
    for (const Domain::GitPath& path : paths) {
        const bool isConflict = std::any_of(state.files.begin(), state.files.end(),
            [&](const Domain::FileStatus& row) { return row.isConflict && row.path.bytes() == path.bytes(); });
        if (path.isDisplayable() && isConflict)
            conflicted << path;
    }
    if (conflicted.isEmpty())
        return std::nullopt;
    const QHash<QString, int> sizes = markerSizes_.read(state.root, conflicted, token);
    for (const Domain::GitPath& path : conflicted) {
        const auto [counted, blocks]
            = ConflictFileText::countMarkers(state.root, path.display(), sizes.value(path.key(), 7), token);
        if (counted && blocks > 0)
            return Domain::ConflictOutcomeText::markersStillThere(path.displayEscaped());
    }
    return std::nullopt;
}

std::optional<QString> ConflictResolutionWriter::markersLeft(
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    // Without the incoming ref, resolve-undo entries of this operation cannot be told from older
    // ones, so none is reported.
    const std::optional<QString> theirs = state.theirs();
    if (!theirs)
        return std::nullopt;
    QStringList names;
    for (const Domain::ResolvedPath& resolved : resolutions_.readResolved(state.root, *theirs, token)) {
        if (resolved.hasMarkers)
            names << resolved.path.displayEscaped();
    }
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QStringLiteral(", "));
}

std::optional<QString> ConflictResolutionWriter::stillBlocked(const Domain::RepositorySnapshot& state,
    const QString& blockedSentence, const QString& actionWord, const Domain::CancellationToken& token) const
{
    // Conflict rows are checked first because the snapshot already holds them; the git runs behind
    // markersLeft() are needed only once no row is conflicted.
    if (std::any_of(state.files.begin(), state.files.end(), [](const auto& row) { return row.isConflict; }))
        return blockedSentence;
    if (const std::optional<QString> names = markersLeft(state, token))
        return Domain::WriteOutcomeText::markersLeft(actionWord, *names);
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
