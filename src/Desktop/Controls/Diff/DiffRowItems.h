#pragma once

#include "Domain/Diff/PatchLine.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Orvo::Desktop {

// The item of one row of the diff view: the showing it belongs to (a serial number the view takes anew for every
// showing), the row (a display line in unified layout, a split row in split layout) and the layout.
struct DiffRowData {
    int identity = 0;
    int index = 0;
    bool split = false;

    // The gutter text of a line: the old or the new number alone on one side of a split row; in a unified row both,
    // each padded on the left to `digits`, one blank between them. A missing number is blank.
    static QString numbers(const Domain::PatchLine& line, bool newSide, bool split, int digits);

    bool operator==(const DiffRowData& other) const = default;
};

// The rows of one showing of the diff view: a fixed count of items made when the list asks for one, so that a diff
// of any length costs the same to set. Each showing gets a list of its own, and an item of another showing or
// layout is never found in it. Read only.
class DiffRowItems : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The diff view makes the rows of each showing.")

public:
    enum Role { IdentityRole = Qt::UserRole + 1, RowRole, SplitRole };

    DiffRowItems(int identity, int count, bool split, QObject* parent = nullptr);

    int identity() const noexcept { return identity_; }
    int count() const noexcept { return count_; }
    bool split() const noexcept { return split_; }
    // The item of a row; any index is accepted.
    DiffRowData at(int index) const { return DiffRowData { .identity = identity_, .index = index, .split = split_ }; }
    // The row of an item of this showing and layout, else -1.
    int indexOf(const DiffRowData& item) const;
    bool contains(const DiffRowData& item) const { return indexOf(item) >= 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int identity_;
    int count_;
    bool split_;
};

} // namespace Orvo::Desktop
