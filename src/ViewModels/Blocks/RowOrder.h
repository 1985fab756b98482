#pragma once

#include <QList>
#include <QModelIndex>
#include <QSet>

#include <utility>

namespace Orvo::ViewModels {

// Brings the rows a list model shows to a new list in place, through row signals (rows removed, moved and
// inserted, and a row whose value changed reported through dataChanged), never a reset, so that a view keeps the
// rows that stay and the selection on them. A row is the same row in both lists when its key is the same; a new list
// in which two rows share a key (no row can be told apart) replaces the rows by one reset, and of shown rows that
// share a key (the list such a reset left) the first stays while the others leave. The model makes this its
// friend, for its row signals. UI thread only.
struct RowOrder {
    // Takes `wanted` into `shown`, the model's own list, telling rows apart by `keyOf`; `joined` and `left` see
    // each row as it is inserted or removed, inside the row signals. False, and nothing done, when the list was
    // already this one.
    template <typename Model, typename Row, typename KeyOf, typename Joined, typename Left>
    static bool apply(Model& model, QList<Row>& shown, const QList<Row>& wanted, KeyOf keyOf, Joined joined, Left left)
    {
        if (wanted == shown)
            return false;
        using Key = std::decay_t<decltype(keyOf(wanted.front()))>;
        // Membership by set, so that a search over a long list stays linear.
        QSet<Key> stays;
        stays.reserve(wanted.size());
        for (const Row& row : wanted)
            stays.insert(keyOf(row));
        if (stays.size() != wanted.size()) {
            model.beginResetModel();
            for (const Row& row : std::exchange(shown, wanted))
                left(row);
            for (const Row& row : shown)
                joined(row);
            model.endResetModel();
            return true;
        }
        // Rows that left go first, a run of neighbours at a time, from the end so that the positions still to visit
        // stay put. Where the shown list holds more rows of a key than the new one (rows that shared a key), the
        // first of them stay and the rest leave.
        QSet<Key> unclaimed = stays;
        QList<bool> staying(shown.size(), false);
        for (int position = 0; position < shown.size(); ++position)
            staying[position] = unclaimed.remove(keyOf(shown[position]));
        for (int last = static_cast<int>(shown.size()) - 1; last >= 0; --last) {
            if (staying[last])
                continue;
            int first = last;
            while (first > 0 && !staying[first - 1])
                --first;
            model.beginRemoveRows(QModelIndex(), first, last);
            for (int position = last; position >= first; --position)
                left(shown.takeAt(position));
            model.endRemoveRows();
            last = first;
        }
        QSet<Key> kept;
        kept.reserve(shown.size());
        for (const Row& row : shown)
            kept.insert(keyOf(row));
        // Then each position takes its row: a kept row moves up from further down (and takes its new value), new
        // ones are inserted, a run of neighbours at a time.
        for (int position = 0; position < wanted.size(); ++position) {
            const Row& row = wanted[position];
            const Key key = keyOf(row);
            if (position >= shown.size() || keyOf(shown[position]) != key) {
                const int from = kept.contains(key) ? indexOf(shown, key, position, keyOf) : -1;
                if (from < 0) {
                    int last = position;
                    while (last + 1 < wanted.size() && !kept.contains(keyOf(wanted[last + 1])))
                        ++last;
                    model.beginInsertRows(QModelIndex(), position, last);
                    shown.insert(position, last - position + 1, Row {});
                    for (int inserted = position; inserted <= last; ++inserted) {
                        shown[inserted] = wanted[inserted];
                        joined(shown[inserted]);
                    }
                    model.endInsertRows();
                    position = last;
                    continue;
                }
                model.beginMoveRows(QModelIndex(), from, from, QModelIndex(), position);
                shown.move(from, position);
                model.endMoveRows();
            }
            if (!(shown[position] == row)) {
                shown[position] = row;
                const QModelIndex changed = model.index(position, 0);
                emit model.dataChanged(changed, changed);
            }
        }
        return true;
    }

    // The same for rows that are their own key (one object each), which the model follows.
    template <typename Model, typename Row, typename Joined, typename Left>
    static bool apply(Model& model, QList<Row*>& shown, const QList<Row*>& wanted, Joined joined, Left left)
    {
        return apply(
            model, shown, wanted, [](const Row* row) { return row; }, joined, left);
    }

    // The same for rows the model does not follow.
    template <typename Model, typename Row>
    static bool apply(Model& model, QList<Row*>& shown, const QList<Row*>& wanted)
    {
        return apply(
            model, shown, wanted, [](Row*) {}, [](Row*) {});
    }

private:
    // The position of the row with this key at or after `from`, or -1.
    template <typename Row, typename Key, typename KeyOf>
    static int indexOf(const QList<Row>& rows, const Key& key, int from, KeyOf keyOf)
    {
        for (int position = from; position < rows.size(); ++position) {
            if (keyOf(rows[position]) == key)
                return position;
        }
        return -1;
    }
};

} // namespace Orvo::ViewModels
