#pragma once

#include "Domain/Status/FileStatus.h"
#include "ViewModels/Status/RowSelection.h"
#include "ViewModels/Status/StatusRow.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// Which rows of the file status lists are selected: one single-selected row and one multi-selection per list, and
// the shown row (the file whose diff the page shows). One per open repository, shared by the page's view models.
//
// Selecting a row on one side clears the other side's single selection and shows the row; clearing a side's row
// clears the shown row only when neither side has one. changed() follows every change of a single or
// multi-selection; the shown row alone does not raise it. Setting an equal row raises nothing. UI thread only.
// Not final: the QML registration derives from a default-constructible type.
class StatusSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The selection belongs to the file status page.")
    Q_PROPERTY(Orvo::ViewModels::RowSelection* stagedSelection READ stagedSelection CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::RowSelection* unstagedSelection READ unstagedSelection CONSTANT FINAL)
    Q_PROPERTY(QVariant selectedStaged READ selectedStagedValue WRITE setSelectedStagedValue NOTIFY
            selectedStagedChanged FINAL)
    Q_PROPERTY(QVariant selectedUnstaged READ selectedUnstagedValue WRITE setSelectedUnstagedValue NOTIFY
            selectedUnstagedChanged FINAL)
    Q_PROPERTY(QVariant selectedStatus READ selectedStatusValue NOTIFY selectedStatusChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged FINAL)

public:
    using Row = std::optional<StatusRow>;

    explicit StatusSelection(QObject* parent = nullptr);

    RowSelection* stagedSelection() const noexcept { return staged_; }
    RowSelection* unstagedSelection() const noexcept { return unstaged_; }
    RowSelection* selectionOf(bool staged) const noexcept { return staged ? staged_ : unstaged_; }
    const Row& selectedStaged() const noexcept { return selectedStaged_; }
    const Row& selectedUnstaged() const noexcept { return selectedUnstaged_; }
    const Row& selectedStatus() const noexcept { return selectedStatus_; }
    bool hasSelection() const noexcept { return selectedStatus_.has_value(); }

    void setSelectedStaged(Row row);
    void setSelectedUnstaged(Row row);
    void setSelected(bool staged, Row row)
    {
        staged ? setSelectedStaged(std::move(row)) : setSelectedUnstaged(std::move(row));
    }
    // Shows the row without touching the single selections; raises no changed().
    void setSelectedStatus(Row row);

    // That side's multi-selection when it has rows, else its single-selected row, else nothing.
    QList<StatusRow> selectedRows(bool staged) const;
    QList<Domain::FileStatus> selectedFiles(bool staged) const;
    // Clears the staged, then the unstaged multi-selection.
    void clearMultiSelection();
    // Clears the shown row, then the unstaged and the staged single selection.
    void clear();
    // Asks for the shown row to be read again although it did not change.
    void showAgain();

signals:
    void selectedStagedChanged();
    void selectedUnstagedChanged();
    void selectedStatusChanged();
    void hasSelectionChanged();
    void changed();
    void shownAgain();

private:
    void select(bool staged, const Row& row);
    QVariant selectedStagedValue() const;
    QVariant selectedUnstagedValue() const;
    QVariant selectedStatusValue() const;
    void setSelectedStagedValue(const QVariant& row);
    void setSelectedUnstagedValue(const QVariant& row);

    RowSelection* staged_;
    RowSelection* unstaged_;
    Row selectedStaged_;
    Row selectedUnstaged_;
    Row selectedStatus_;
};

// The row a view passed, or none for anything else.
std::optional<StatusRow> statusRowOf(const QVariant& value);
QVariant rowValue(const std::optional<StatusRow>& row);

} // namespace Orvo::ViewModels
