#pragma once

#include "ViewModels/Blocks/RowOrder.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <utility>

namespace Orvo::ViewModels {

// A list model of value rows (a gadget each, such as a tag or a stash row) as a view binds them: the role "row" is
// the row itself (what a command takes) and each of the gadget's properties is a role of its name. A new list
// reaches the views by row signals (RowOrder: rows removed, moved and inserted, a row whose value changed through
// dataChanged), never by a reset; rows are told apart by a key, such as a tag's name. A view model keeps one
// ValueRowsOf<Row> and offers it as this type. UI thread only.
class ValueRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows are offered by their view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        // The gadget's properties follow, in their order.
        FirstPropertyRole,
    };
    Q_ENUM(Role)

    virtual int count() const noexcept = 0;
    // The row at the position as a view holds it, or nothing.
    Q_INVOKABLE QVariant rowAt(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const final;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QHash<int, QByteArray> roleNames() const final;

signals:
    void countChanged();

protected:
    // The rows are gadgets of this type.
    explicit ValueRows(const QMetaObject& gadget, QObject* parent = nullptr);

    // The row at a position known to be shown, as a variant and as the gadget.
    virtual QVariant valueAt(int position) const = 0;
    virtual const void* gadgetAt(int position) const = 0;

private:
    friend struct RowOrder;

    const QMetaObject& gadget_;
};

// The rows of one gadget type, told apart by the key `KeyOf` returns.
template <typename Row> class ValueRowsOf final : public ValueRows {
public:
    using KeyOf = std::function<QString(const Row&)>;

    explicit ValueRowsOf(KeyOf keyOf, QObject* parent = nullptr)
        : ValueRows(Row::staticMetaObject, parent)
        , keyOf_(std::move(keyOf))
    {
    }

    const QList<Row>& rows() const noexcept { return rows_; }
    int count() const noexcept override { return static_cast<int>(rows_.size()); }

    // Shows these rows through row signals; false when they were the ones shown.
    bool setRows(const QList<Row>& rows)
    {
        const int before = count();
        ValueRows& model = *this;
        if (!RowOrder::apply(
                model, rows_, rows, keyOf_, [](const Row&) {}, [](const Row&) {}))
            return false;
        if (count() != before)
            emit countChanged();
        return true;
    }

private:
    QVariant valueAt(int position) const override { return QVariant::fromValue(rows_.at(position)); }
    const void* gadgetAt(int position) const override { return &rows_.at(position); }

    KeyOf keyOf_;
    QList<Row> rows_;
};

} // namespace Orvo::ViewModels
