#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::Desktop {

// One row of a preview list: its number, counted from 1, and its text. Equal rows have equal members.
struct PreviewRow {
    int number = 0;
    QString text;

    bool operator==(const PreviewRow&) const = default;

    // "PreviewRow { Number = 124, Text = sample/folder-001/file-00123.cs }".
    QString toString() const;
};

// A read-only list of a fixed count whose rows are made on demand by a factory from their index; it stores no row.
// As a list model it offers the roles "number" and "rowText" and is never changed after it was made. UI thread only.
// Not final: the QML registration derives from a default-constructible type.
class PreviewList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A preview list belongs to the synthetic preview.")
    Q_PROPERTY(int count READ count CONSTANT FINAL)

public:
    using Factory = std::function<PreviewRow(int index)>;
    enum Role { NumberRole = Qt::UserRole + 1, TextRole };

    // An empty list whose factory fails with std::logic_error were it ever asked.
    explicit PreviewList(QObject* parent = nullptr);
    PreviewList(int count, Factory factory, QObject* parent = nullptr);

    int count() const noexcept { return count_; }
    // The row of the index, made anew; std::out_of_range naming "index" outside 0 .. count - 1.
    PreviewRow at(int index) const;
    // The row's number lies in 1 .. count; the text is not compared.
    bool contains(const PreviewRow& row) const noexcept { return row.number > 0 && row.number <= count_; }
    // number - 1 for a contained row, else -1.
    int indexOf(const PreviewRow& row) const noexcept { return contains(row) ? row.number - 1 : -1; }
    // Every row in order, each made when reached.
    template <typename Visit> void forEach(Visit visit) const
    {
        for (int index = 0; index < count_; ++index)
            visit(at(index));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int count_ = 0;
    Factory factory_;
};

} // namespace Orvo::Desktop
