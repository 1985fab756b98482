/*
 * Keeps an ordered list and a hash set of the same rows in step: the list gives the order, the set
 * answers membership tests. The mutators first find out whether anything would change, then update
 * both containers, and emit changed() last, so a slot sees the two agreeing. The view-facing
 * setters filter or clamp their input and hand it to set().
 */
#include "ViewModels/Status/RowSelection.h"

#include <algorithm>

namespace Orvo::ViewModels {

RowSelection::RowSelection(QObject* parent)
    : QObject(parent)
{
}

void RowSelection::add(const StatusRow& row)
{
    if (index_.contains(row))
        return;
    index_.insert(row);
    rows_.append(row);
    emit changed();
}

void RowSelection::remove(const StatusRow& row)
{
    if (!index_.remove(row))
        return;
    rows_.removeAll(row);
    emit changed();
}

void RowSelection::clear()
{
    if (rows_.isEmpty())
        return;
    rows_.clear();
    index_.clear();
    emit changed();
}

void RowSelection::set(const QList<StatusRow>& rows)
{
    QList<StatusRow> unique;
    QSet<StatusRow> seen;
    unique.reserve(rows.size());
    seen.reserve(rows.size());
    for (const StatusRow& row : rows)
        if (!seen.contains(row)) {
            seen.insert(row);
            unique.append(row);
        }
    // Order counts here: the same rows in another order are a change and raise changed(). Repeats
    // do not, since A, B, A has already become A, B.
    if (unique == rows_)
        return;
    rows_ = std::move(unique);
    index_ = std::move(seen);
    emit changed();
}

void RowSelection::setRows(const QVariantList& rows)
{
    QList<StatusRow> chosen;
    chosen.reserve(rows.size());
    // Values of another type are skipped, so a list without any StatusRow clears the selection.
    for (const QVariant& row : rows)
        if (row.metaType() == QMetaType::fromType<StatusRow>())
            chosen.append(row.value<StatusRow>());
    set(chosen);
}

bool RowSelection::containsRow(const QVariant& row) const
{
    return row.metaType() == QMetaType::fromType<StatusRow>() && contains(row.value<StatusRow>());
}

void RowSelection::setRange(StatusList* list, int from, int to)
{
    if (list == nullptr)
        return;
    // From 5 to -2 in a list of four gives first 0 and last 3. An empty list gives last -1, so the
    // loop does not run and set() clears the selection.
    const int first = std::max(std::min(from, to), 0);
    const int last = std::min(std::max(from, to), list->count() - 1);
    QList<StatusRow> chosen;
    chosen.reserve(std::max(last - first + 1, 0));
    for (int position = first; position <= last; ++position)
        chosen.append(list->at(position));
    set(chosen);
}

QVariantList RowSelection::rowValues() const
{
    QVariantList values;
    values.reserve(rows_.size());
    for (const StatusRow& row : rows_)
        values.append(QVariant::fromValue(row));
    return values;
}

} // namespace Orvo::ViewModels
