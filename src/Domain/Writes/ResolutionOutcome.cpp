/*
 * Rewords the message of a succeeded one-file resolution by looking for the file among the staged
 * rows of the final snapshot; the other members are kept.
 */
#include "Domain/Writes/ResolutionOutcome.h"

#include "Domain/Merge/ConflictSides.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"

#include <algorithm>

namespace Orvo::Domain::ResolutionOutcome {

std::optional<GitWriteResult> described(const GitWriteRequest& request, const std::optional<GitWriteResult>& result)
{
    if (!result || result->outcome != GitWriteOutcome::Succeeded || !result->snapshot)
        return result;

    GitPath path;
    QString lead;
    bool stage = false;
    // A resolution of several paths has no single file to name, so it ends in the last branch and
    // is returned unchanged.
    if (const StageRequest* stageRequest = request.as<StageRequest>();
        stageRequest && stageRequest->resolution && stageRequest->paths.size() == 1) {
        path = stageRequest->paths.first();
        lead = WriteOutcomeText::resolved(path.displayEscaped());
        stage = true;
    } else if (const ConflictSideRequest* side = request.as<ConflictSideRequest>()) {
        path = side->path;
        lead = result->message;
        // The lead is continued by further text, so "Done.." becomes "Done"; an empty text ends
        // the loop.
        while (lead.endsWith(QLatin1Char('.')))
            lead.chop(1);
    } else {
        return result;
    }

    const QList<FileStatus>& files = result->snapshot->files;
    // After a success, a path without a staged row is taken to match the base side, which picks
    // the other sentence below.
    const bool staged = std::any_of(
        files.begin(), files.end(), [&](const FileStatus& row) { return row.isStaged() && row.path == path; });
    GitWriteResult copy = *result;
    if (staged)
        copy.message = stage ? WriteOutcomeText::resolvedAndStaged(lead) : WriteOutcomeText::resolvedSideTaken(lead);
    else
        copy.message = WriteOutcomeText::sameAsBase(lead, ConflictSides::forSnapshot(result->snapshot).base);
    return copy;
}

} // namespace Orvo::Domain::ResolutionOutcome
