/*
 * Collects the lines of a patch and builds the diff from them. A single clip() marks the whole
 * patch as limited, which later decides what toDiff() returns.
 */
#include "Infrastructure/Git/Parsing/PatchLines.h"

#include <algorithm>

namespace Orvo::Infrastructure {

QString PatchLines::clip(QString text)
{
    if (text.size() <= maxLineCharacters)
        return text;
    limited_ = true;
    text.truncate(maxLineCharacters);
    // The mark comes on top of the limit, so a clipped line has maxLineCharacters + 1 characters.
    text += QChar(0x2026);
    return text;
}

void PatchLines::add(Domain::PatchLine line)
{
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
    // A limited patch shows its first lines in a preview and none otherwise; only an unlimited one
    // is returned whole.
    if (limited_ && preview)
        return Domain::FileDiff(metadata, lines_.first(std::min<qsizetype>(lines_.size(), previewLines)),
            Domain::DiffContentKind::Limited, limitedText, false, false);
    if (limited_)
        return Domain::FileDiff(metadata, {}, Domain::DiffContentKind::Limited, largeText, true, false);
    return Domain::FileDiff(metadata, lines_, Domain::DiffContentKind::Text, message, false, false);
}

} // namespace Orvo::Infrastructure
