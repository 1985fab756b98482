/*
 * Spies on a list model's change signals from construction on, so a test can act on the model and
 * then count what was announced. Signals emitted earlier are not seen.
 */
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

namespace Orvo::Tests {

// Every way a list model can tell its views about rows, counted.
struct RowSignals {
    explicit RowSignals(const QAbstractItemModel& list)
        : changed(&list, &QAbstractItemModel::dataChanged)
        , inserted(&list, &QAbstractItemModel::rowsInserted)
        , removed(&list, &QAbstractItemModel::rowsRemoved)
        , moved(&list, &QAbstractItemModel::rowsMoved)
        , reset(&list, &QAbstractItemModel::modelReset)
        , layout(&list, &QAbstractItemModel::layoutChanged)
    {
    }
    // The rows whose dataChanged named the role.
    QList<int> rowsChangedIn(int role) const
    {
        QList<int> rows;
        for (const QList<QVariant>& emission : changed) {
            const auto topLeft = emission.at(0).value<QModelIndex>();
            const auto bottomRight = emission.at(1).value<QModelIndex>();
            // Each emission is expected to cover a single row; a wider range fails the test, and
            // only its top row is collected.
            EXPECT_EQ(topLeft.row(), bottomRight.row());
            // An emission with an empty role list, which Qt reads as every role changed, adds no
            // row here.
            if (emission.at(2).value<QList<int>>().contains(role) && !rows.contains(topLeft.row()))
                rows.append(topLeft.row());
        }
        return rows;
    }

    QSignalSpy changed;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy moved;
    QSignalSpy reset;
    QSignalSpy layout;
};

} // namespace Orvo::Tests
