/*
 * Decides whether a stopped operation may go on, from the snapshot's conflict rows first and the
 * content of resolved files second. An empty answer from stillBlocked means that the step may
 * proceed.
 */
#include "Infrastructure/Git/Write/ConflictResolutionWriter.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"

#include <QStringList>

namespace Orvo::Infrastructure {

ConflictResolutionWriter::ConflictResolutionWriter(MergeResolutionReader resolutions)
    : resolutions_(std::move(resolutions))
{
}

std::optional<QString> ConflictResolutionWriter::markersLeft(
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    const std::optional<QString> theirs = state.theirs();
    // Resolved files are found by comparison with the other side, so without its ref there is
    // nothing to read.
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
    // The snapshot already holds this answer; the resolved files are read only when no row is
    // conflicted.
    if (std::any_of(state.files.begin(), state.files.end(), [](const auto& row) { return row.isConflict; }))
        return blockedSentence;
    if (const std::optional<QString> names = markersLeft(state, token))
        return Domain::WriteOutcomeText::markersLeft(actionWord, *names);
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
