#pragma once

#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusRow.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The multi-selection of one status list: the selected rows in the order they were chosen, each once. Every
// change raises changed() once (a change that leaves the rows as they were raises nothing). UI thread only.
// Not final: the QML registration derives from a default-constructible type.
class RowSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A multi-selection belongs to the file status selection.")
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)

public:
    explicit RowSelection(QObject* parent = nullptr);

    const QList<StatusRow>& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    bool isEmpty() const noexcept { return rows_.isEmpty(); }
    bool contains(const StatusRow& row) const { return index_.contains(row); }

    // Adds the row unless an equal one is there.
    void add(const StatusRow& row);
    void remove(const StatusRow& row);
    void clear();
    // The rows, each once, in order.
    void set(const QList<StatusRow>& rows);

    // For views: the StatusRow values a list box selected.
    Q_INVOKABLE void setRows(const QVariantList& rows);
    Q_INVOKABLE bool containsRow(const QVariant& row) const;
    // The rows as StatusRow values, in order.
    Q_INVOKABLE QVariantList rowValues() const;
    // For views: the list's rows from one position to another (either way round, both included), in list order;
    // positions outside the list are left out.
    Q_INVOKABLE void setRange(Orvo::ViewModels::StatusList* list, int from, int to);

signals:
    void changed();

private:
    QList<StatusRow> rows_;
    // The same rows, for lookups.
    QSet<StatusRow> index_;
};

} // namespace Orvo::ViewModels
