#pragma once

#include <QList>
#include <QModelIndex>
#include <QSet>

namespace Orvo::ViewModels {

// Brings the rows a list model shows to a new order in place, through row signals (rows removed, moved and
// inserted), never a reset, so that a view keeps the rows that stay and the selection on them. The model makes
// this its friend, for its row signals. UI thread only.
struct RowOrder {
    // Takes `wanted` into `shown`, the model's own list; `joined` and `left` see each row as it is inserted or
    // removed, inside the row signals. False, and nothing done, when the list was already this one.
    template <typename Model, typename Row, typename Joined, typename Left>
    static bool apply(Model& model, QList<Row*>& shown, const QList<Row*>& wanted, Joined joined, Left left)
    {
        if (wanted == shown)
            return false;
        // Membership by set, so that a search over a long list stays linear.
        const QSet<const Row*> stays(wanted.cbegin(), wanted.cend());
        // Rows that left go first, from the end so that the positions still to visit stay put.
        for (int position = static_cast<int>(shown.size()) - 1; position >= 0; --position) {
            Row* row = shown[position];
            if (stays.contains(row))
                continue;
            model.beginRemoveRows(QModelIndex(), position, position);
            shown.removeAt(position);
            left(row);
            model.endRemoveRows();
        }
        const QSet<const Row*> kept(shown.cbegin(), shown.cend());
        // Then each position takes its row: a kept row moves up from further down, a new one is inserted.
        for (int position = 0; position < wanted.size(); ++position) {
            Row* row = wanted[position];
            if (position < shown.size() && shown[position] == row)
                continue;
            const int from = kept.contains(row) ? static_cast<int>(shown.indexOf(row, position)) : -1;
            if (from >= 0) {
                model.beginMoveRows(QModelIndex(), from, from, QModelIndex(), position);
                shown.move(from, position);
                model.endMoveRows();
            } else {
                model.beginInsertRows(QModelIndex(), position, position);
                shown.insert(position, row);
                joined(row);
                model.endInsertRows();
            }
        }
        return true;
    }

    // The same for rows the model does not follow.
    template <typename Model, typename Row>
    static bool apply(Model& model, QList<Row*>& shown, const QList<Row*>& wanted)
    {
        return apply(
            model, shown, wanted, [](Row*) {}, [](Row*) {});
    }
};

} // namespace Orvo::ViewModels
