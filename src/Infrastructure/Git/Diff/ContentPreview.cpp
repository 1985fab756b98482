/*
 * Builds the two answers for content that is not diffed: an offer without lines, and a bounded
 * preview made by the parser and then given its own message.
 */
#include "Infrastructure/Git/Diff/ContentPreview.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"

#include <algorithm>

namespace Orvo::Infrastructure {

Domain::FileDiff ContentPreview::offer(const QList<Domain::FileDiffMetadata>& metadata)
{
    return Domain::FileDiff { .metadata = metadata,
        .lines = {},
        .kind = Domain::DiffContentKind::Limited,
        .message = Domain::FileDiffText::largeFile(),
        .canPreview = true,
        .isLfsContent = false };
}

Domain::FileDiff ContentPreview::of(
    const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes, const std::optional<QString>& message)
{
    // all_of is true for an empty list, hence the first test. A deletion from 100644 to 000000 is
    // numbered on the old side.
    const bool oldSide = !metadata.isEmpty()
        && std::all_of(metadata.begin(), metadata.end(),
            [](const Domain::FileDiffMetadata& entry) { return entry.newMode == QLatin1String("000000"); });
    Domain::FileDiff diff = FileDiffParser::newContent(metadata, bytes, true, true, true, oldSide);
    // A binary result keeps its own message, as the preview notice would promise text that is not
    // there.
    if (diff.kind == Domain::DiffContentKind::Binary)
        return diff;
    diff.message = message.value_or(Domain::FileDiffText::previewOnly());
    return diff;
}

} // namespace Orvo::Infrastructure
