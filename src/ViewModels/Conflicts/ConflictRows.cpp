/*
 * Turns the domain's conflict values into texts and variant lists that QML can bind to, computing
 * them on each call and storing no result.
 */
#include "ViewModels/Conflicts/ConflictRows.h"

#include "Domain/Presentation/Text/MergeText.h"
#include "Domain/Views/Merge/MergeRowText.h"

namespace Orvo::ViewModels {

namespace {

// Wraps each line in a ConflictLineRow, the gadget whose number and text QML can read; no lines
// give an empty list.
QVariantList conflictLinesValue(const QList<Domain::ConflictLine>& lines)
{
    QVariantList values;
    values.reserve(lines.size());
    for (const Domain::ConflictLine& line : lines)
        values.append(QVariant::fromValue(ConflictLineRow { .line = line }));
    return values;
}

} // namespace

QString ConflictRow::pathText() const
{
    return conflict.file.path.displayEscaped();
}

QString ConflictRow::blocksText() const
{
    return Domain::MergeText::blocks(conflict.blocks);
}

QString ResolvedRow::pathText() const
{
    return resolved.path.displayEscaped();
}

QString ResolvedRow::tag() const
{
    return Domain::MergeText::tag(resolved, sides);
}

QString ResolvedRow::title() const
{
    return Domain::MergeText::resolvedTitle(resolved, sides);
}

ConflictPartRow ConflictPartRow::of(Domain::ConflictPart part, const Domain::ConflictSides& sides)
{
    // The sides are arranged before the part is moved into the row. The row keeps both forms: the
    // part with its mine and theirs, and the lines in display order.
    auto [yours, other] = sides.arrange(part);
    return ConflictPartRow { .part = std::move(part), .yours = std::move(yours), .other = std::move(other) };
}

QVariantList ConflictPartRow::linesValue() const
{
    return conflictLinesValue(part.lines);
}

QVariantList ConflictPartRow::yoursValue() const
{
    return conflictLinesValue(yours);
}

QVariantList ConflictPartRow::otherValue() const
{
    return conflictLinesValue(other);
}

} // namespace Orvo::ViewModels
