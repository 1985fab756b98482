/*
 * Collects the lines of one parse and turns them into the final diff. Whether the result is shown
 * whole, as a preview or as an offer depends on one flag, which can be set at construction, by
 * clip() or by setLimited() and is never cleared.
 */
#include "Infrastructure/Git/Diff/PatchLines.h"

#include <algorithm>

namespace Orvo::Infrastructure {

void PatchLines::reserveFor(qsizetype lineCount)
{
    // Header rows do not count towards the cap; a few more than the cap leaves room for them.
    constexpr qsizetype headerRoom = 64;
    // Ten lines reserve 10 rows, a million reserve 50064. This is capacity only and refuses
    // nothing.
    lines_.reserve(std::min<qsizetype>(lineCount, maxContentLines + headerRoom));
}

QString PatchLines::clip(QString text)
{
    if (text.size() <= maxLineCharacters)
        return text;
    // Exactly 8192 UTF-16 units pass unchanged; 8193 become 8192 plus the ellipsis. One such line
    // limits the whole diff.
    limited_ = true;
    text.truncate(maxLineCharacters);
    text += QChar(0x2026);
    return text;
}

void PatchLines::add(Domain::PatchLine line)
{
    // The cap is not enforced here: a caller has to ask isFull() before it adds more.
    if (!line.isHeader())
        ++count_;
    lines_.append(std::move(line));
}

bool PatchLines::removeTerminatorOfLast()
{
    if (lines_.isEmpty())
        return false;
    lines_.last() = lines_.last().withoutTerminator();
    return true;
}

Domain::FileDiff PatchLines::toDiff(const QList<Domain::FileDiffMetadata>& metadata, bool preview,
    const QString& limitedText, const QString& largeText, const QString& message) const
{
    // The 200 rows include header rows; a limited diff with 30 rows shows all 30. No further
    // preview is offered, as this already is one.
    if (limited_ && preview)
        return Domain::FileDiff { .metadata = metadata,
            .lines = lines_.first(std::min<qsizetype>(lines_.size(), previewLines)),
            .kind = Domain::DiffContentKind::Limited,
            .message = limitedText,
            .canPreview = false,
            .isLfsContent = false };
    if (limited_)
        return Domain::FileDiff { .metadata = metadata,
            .lines = {},
            .kind = Domain::DiffContentKind::Limited,
            .message = largeText,
            .canPreview = true,
            .isLfsContent = false };
    return Domain::FileDiff { .metadata = metadata,
        .lines = lines_,
        .kind = Domain::DiffContentKind::Text,
        .message = message,
        .canPreview = false,
        .isLfsContent = false };
}

} // namespace Orvo::Infrastructure
