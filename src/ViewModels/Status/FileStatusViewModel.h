#pragma once

#include "Application/Live/Repository.h"
#include "Application/Live/StatusModel.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Status/RowSelection.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The file status page's lists: a view over each of the status model's two file lists, the selection kept on the
// same files while the status is read again (followed by path within its own list, picking up each file's new
// state), the selection's members for binding, and the notice and update of submodules that are not at their
// recorded commits. A user's change of the selection while edits arrive wins over the selection remembered before
// them. UI thread only.
class FileStatusViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The file status lists are offered by the file status page.")
    Q_PROPERTY(Orvo::ViewModels::StatusList* stagedFiles READ stagedFiles NOTIFY stagedFilesChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::StatusList* unstagedFiles READ unstagedFiles NOTIFY unstagedFilesChanged FINAL)
    Q_PROPERTY(bool stagedEmpty READ stagedEmpty NOTIFY stagedEmptyChanged FINAL)
    Q_PROPERTY(bool unstagedEmpty READ unstagedEmpty NOTIFY unstagedEmptyChanged FINAL)
    Q_PROPERTY(QString submoduleNotice READ submoduleNotice NOTIFY submoduleNoticeChanged FINAL)
    Q_PROPERTY(QVariant selectedStaged READ selectedStagedValue WRITE setSelectedStagedValue NOTIFY
            selectedStagedChanged FINAL)
    Q_PROPERTY(QVariant selectedUnstaged READ selectedUnstagedValue WRITE setSelectedUnstagedValue NOTIFY
            selectedUnstagedChanged FINAL)
    Q_PROPERTY(QVariant selectedStatus READ selectedStatusValue WRITE setSelectedStatusValue NOTIFY
            selectedStatusChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::RowSelection* stagedSelection READ stagedSelection CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::RowSelection* unstagedSelection READ unstagedSelection CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::StatusSelection* selection READ selection CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* updateSubmodulesCommand READ updateSubmodulesCommand CONSTANT FINAL)

public:
    // The repository owns the status model; the selection is the repository's shared one. Both outlive this.
    FileStatusViewModel(Application::Repository& repository, StatusSelection& selection, QObject* parent = nullptr);
    ~FileStatusViewModel() override;

    StatusList* stagedFiles() const noexcept { return stagedFiles_; }
    StatusList* unstagedFiles() const noexcept { return unstagedFiles_; }
    StatusList* filesOf(bool staged) const noexcept { return staged ? stagedFiles_ : unstagedFiles_; }
    bool stagedEmpty() const { return stagedFiles_->count() == 0; }
    bool unstagedEmpty() const { return unstagedFiles_->count() == 0; }
    QString submoduleNotice() const;
    bool hasSelection() const noexcept { return selection_.hasSelection(); }
    RowSelection* stagedSelection() const noexcept { return selection_.stagedSelection(); }
    RowSelection* unstagedSelection() const noexcept { return selection_.unstagedSelection(); }
    StatusSelection* selection() const noexcept { return &selection_; }

    AsyncCommand* updateSubmodulesCommand();

signals:
    void stagedFilesChanged();
    void unstagedFilesChanged();
    void stagedEmptyChanged();
    void unstagedEmptyChanged();
    void submoduleNoticeChanged();
    void selectedStagedChanged();
    void selectedUnstagedChanged();
    void selectedStatusChanged();
    void hasSelectionChanged();

private:
    void setStagedFiles(StatusList* list);
    void setUnstagedFiles(StatusList* list);
    // Shows the lists and selects the file of the row again in its own list, or clears the selection when it is
    // gone.
    void apply(const std::optional<StatusRow>& shown);
    void replaced();
    void editing();
    void edited();
    void settled();
    QVariant selectedStagedValue() const { return rowValue(selection_.selectedStaged()); }
    QVariant selectedUnstagedValue() const { return rowValue(selection_.selectedUnstaged()); }
    QVariant selectedStatusValue() const { return rowValue(selection_.selectedStatus()); }
    void setSelectedStagedValue(const QVariant& row) { selection_.setSelectedStaged(statusRowOf(row)); }
    void setSelectedUnstagedValue(const QVariant& row) { selection_.setSelectedUnstaged(statusRowOf(row)); }
    void setSelectedStatusValue(const QVariant& row) { selection_.setSelectedStatus(statusRowOf(row)); }

    QPointer<Application::Repository> repository_;
    Application::StatusModel& status_;
    StatusSelection& selection_;
    StatusList* stagedFiles_ = nullptr;
    StatusList* unstagedFiles_ = nullptr;
    AsyncCommand* updateSubmodulesCommand_ = nullptr;
    // Selection changes that did not come from the status model's own edits.
    quint64 userChanges_ = 0;
    // Captured when an incremental update starts.
    std::optional<StatusRow> shownBeforeEdits_;
    QList<StatusRow> selectedBeforeEdits_;
    quint64 userChangesBeforeEdits_ = 0;
};

} // namespace Orvo::ViewModels
