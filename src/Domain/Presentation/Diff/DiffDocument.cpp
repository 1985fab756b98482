/*
 * Makes the documents a diff pane shows. empty() sets the source on its own copy of the shared
 * empty presentation, and from() treats LFS content as incomplete even when its kind is Text.
 */
#include "Domain/Presentation/Diff/DiffDocument.h"

namespace Orvo::Domain {

DiffDocument DiffDocument::empty(const QString& message, const std::optional<DiffSource>& source)
{
    DiffDocument document { .presentation = DiffPresentation::empty(), .message = message };
    if (source)
        document.presentation.source = source;
    return document;
}

DiffDocument DiffDocument::from(const FileDiff& diff, const DiffPresentation& presentation)
{
    return DiffDocument { .presentation = presentation,
        .message = diff.message,
        .canPreview = diff.canPreview,
        .isCompleteText = diff.kind == DiffContentKind::Text && !diff.isLfsContent };
}

} // namespace Orvo::Domain
