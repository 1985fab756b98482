/*
 * Decides which stage, unstage and discard actions a diff offers and which display rows each one
 * acts on. forFile sets the labels for a file and side; button and menu then read an empty label
 * as an action that is not offered. Both use DiffBlocks to tell a whole block from single lines,
 * which picks the hunk or the line wording.
 */
#include "Domain/Presentation/Diff/HunkOffer.h"

#include "Domain/Presentation/Diff/HunkPatch.h"

namespace Orvo::Domain {

namespace {

QList<int> blockRows(const DiffBlocks::Block& block)
{
    QList<int> rows;
    // Both ends of a block are inclusive: start 4 and end 6 give the rows 4, 5 and 6.
    rows.reserve(block.end - block.start + 1);
    for (int row = block.start; row <= block.end; ++row)
        rows.append(row);
    return rows;
}

} // namespace

QString HunkOffer::icon() const
{
    return unstages ? QStringLiteral("minus") : QStringLiteral("plus");
}

const HunkOffer& HunkOffer::none()
{
    static const HunkOffer offer;
    return offer;
}

HunkOffer HunkOffer::forFile(const FileStatus& file, bool staged, bool allowed)
{
    if (!allowed || !HunkPatch::fits(file, staged))
        return none();
    // The discard labels stay empty here, so canDiscard() is false and menu() adds no discard
    // entry.
    if (staged)
        return HunkOffer {
            .hunk = QStringLiteral("Unstage hunk"), .lines = QStringLiteral("Unstage lines"), .unstages = true
        };
    return HunkOffer { .hunk = QStringLiteral("Stage hunk"),
        .lines = QStringLiteral("Stage lines"),
        .discardHunk = QStringLiteral("Discard hunk"),
        .discardLines = QStringLiteral("Discard lines"),
        .unstages = false };
}

std::optional<HunkTake> HunkOffer::button(
    const DisplayLines& rows, const QList<int>& chosen, const std::optional<DiffBlocks::Block>& pointed) const
{
    // With rows 4 and 5 chosen, a pointed block 5 to 7 keeps the choice, while a block 10 to 12
    // replaces it.
    QList<int> acted = chosen;
    if (pointed && std::none_of(chosen.begin(), chosen.end(), [&](int row) {
            return row >= pointed->start && row <= pointed->end;
        }))
        acted = blockRows(*pointed);
    const bool whole = DiffBlocks::isWhole(rows, acted);
    const QString& take = whole ? hunk : lines;
    if (acted.isEmpty() || take.isEmpty())
        return std::nullopt;
    return HunkTake { .lines = acted, .take = take, .discard = whole ? discardHunk : discardLines };
}

QList<HunkMenuItem> HunkOffer::menu(
    const DisplayLines& rows, const QList<int>& chosen, const std::optional<DiffBlocks::Block>& pointed) const
{
    std::optional<DiffBlocks::Block> block = pointed;
    if (!block && !chosen.isEmpty())
        block = DiffBlocks::at(rows, chosen.first());
    const QList<int> whole = block ? blockRows(*block) : QList<int>();
    // A choice that already counts as whole gets no line entries, since the hunk entries cover it.
    const QList<int> selection = !chosen.isEmpty() && !DiffBlocks::isWhole(rows, chosen) ? chosen : QList<int>();

    QList<HunkMenuItem> items;
    const auto add = [&items](const QString& header, const QList<int>& lines, bool discards) {
        if (!lines.isEmpty() && !header.isEmpty())
            items.append(HunkMenuItem { .header = header, .lines = lines, .discards = discards });
    };
    add(lines, selection, false);
    add(hunk, whole, false);
    // Discard entries are added only after a take entry, so they never make up a menu alone.
    if (items.isEmpty())
        return {};
    add(discardLines, selection, true);
    add(discardHunk, whole, true);
    return items;
}

} // namespace Orvo::Domain
