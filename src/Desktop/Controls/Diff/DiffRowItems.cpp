/*
 * Answers the list's queries for a diff's rows from three stored values, building each answer on
 * demand, and formats the line numbers for the gutter.
 */
#include "Desktop/Controls/Diff/DiffRowItems.h"

#include <algorithm>

namespace Orvo::Desktop {

namespace {

QString numberText(const std::optional<int>& number)
{
    return number.has_value() ? QString::number(*number) : QString();
}

} // namespace

QString DiffRowData::numbers(const Domain::PatchLine& line, bool newSide, bool split, int digits)
{
    if (split)
        return numberText(newSide ? line.newNumber : line.oldNumber);
    // With 4 digits, an old number 12 and no new one, the result is two blanks, "12", then five
    // blanks; the constant width keeps both columns aligned.
    const int width = std::max(0, digits);
    return numberText(line.oldNumber).rightJustified(width, QLatin1Char(' ')) + QLatin1Char(' ')
        + numberText(line.newNumber).rightJustified(width, QLatin1Char(' '));
}

DiffRowItems::DiffRowItems(int identity, int count, bool split, QObject* parent)
    : QAbstractListModel(parent)
    , identity_(identity)
    , count_(std::max(0, count))
    , split_(split)
{
}

int DiffRowItems::indexOf(const DiffRowData& item) const
{
    return item.identity == identity_ && item.split == split_ ? item.index : -1;
}

int DiffRowItems::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count_;
}

QVariant DiffRowItems::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count_)
        return {};
    switch (role) {
    case IdentityRole: return identity_;
    case RowRole: return index.row();
    case SplitRole: return split_;
    default: return {};
    }
}

QHash<int, QByteArray> DiffRowItems::roleNames() const
{
    // These names match the required properties of DiffRowControl, which is how the delegate
    // receives its values.
    return { { IdentityRole, "showing" }, { RowRole, "row" }, { SplitRole, "split" } };
}

} // namespace Orvo::Desktop
