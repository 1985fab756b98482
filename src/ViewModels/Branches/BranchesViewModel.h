#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Branches/BranchDrafts.h"
#include "ViewModels/Branches/BranchList.h"
#include "ViewModels/Branches/BranchPickerRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::Application {
class BranchesModel;
class HistoryModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The branch picker of the workspace sidebar: the branches of the open repository, filtered as the user types, and
// per branch switch, merge, rename, delete (asking first when commits would be lost) and the hosting provider's
// new pull or merge request page; also the create-branch and rename-branch dialogs. The branches model reads the
// catalog and writes. UI thread only.
class BranchesViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The branch picker is offered by the workspace.")
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* list READ list CONSTANT FINAL)
    Q_PROPERTY(QString branchSearch READ branchSearch WRITE setBranchSearch NOTIFY branchSearchChanged FINAL)
    Q_PROPERTY(bool isPickerOpen READ isPickerOpen WRITE setIsPickerOpen NOTIFY isPickerOpenChanged FINAL)
    // The subject is a BranchRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* deleteConfirmation READ deleteBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchDraft* draft READ draft CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchRenameDraft* rename READ rename CONSTANT FINAL)
    Q_PROPERTY(QString truncatedText READ truncatedText NOTIFY visibleChanged FINAL)
    // The shown list as rows of a virtualised list, and whether it holds any branch.
    Q_PROPERTY(Orvo::ViewModels::BranchPickerRows* visibleRows READ visibleRows CONSTANT FINAL)
    Q_PROPERTY(bool hasAnyVisible READ hasAnyVisible NOTIFY visibleChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openBranchPickerCommand READ openBranchPickerCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* switchToFirstMatchCommand READ switchToFirstMatchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCreateBranchCommand READ openCreateBranchCommand CONSTANT FINAL)
    Q_PROPERTY(
        Orvo::ViewModels::Command* createBranchFromCommitCommand READ createBranchFromCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCreateBranchCommand READ cancelCreateBranchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* createBranchCommand READ createBranchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* renameBranchCommand READ renameBranchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelRenameCommand READ cancelRenameCommand CONSTANT FINAL)
    // These take a BranchRow.
    Q_PROPERTY(Orvo::ViewModels::Command* requestDeleteCommand READ requestDeleteCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* createPullRequestCommand READ createPullRequestCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestRenameCommand READ requestRenameCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestMergeCommand READ requestMergeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* switchToBranchCommand READ switchToBranchCommand CONSTANT FINAL)

public:
    using OpenMerge = std::function<QCoro::Task<>(Domain::BranchInfo)>;

    // The repository outlives the view model.
    explicit BranchesViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~BranchesViewModel() override;

    Application::Repository* repository() const noexcept { return repository_; }
    Application::LoaderBase* list() const;
    // The list of the loader's current catalog; built once per catalog.
    const BranchList::Pointer& rows() const noexcept { return rows_; }
    // The list the flyout shows: the rows filtered by the search text.
    const BranchList::Pointer& visible() const noexcept { return visible_; }
    const QString& branchSearch() const noexcept { return branchSearch_; }
    void setBranchSearch(const QString& text);
    bool isPickerOpen() const noexcept { return isPickerOpen_; }
    void setIsPickerOpen(bool open);
    Confirmation<BranchRow>* deleteConfirmation() const noexcept { return delete_; }
    ConfirmationBase* deleteBlock() const noexcept { return delete_; }
    BranchDraft* draft() const noexcept { return draft_; }
    BranchRenameDraft* rename() const noexcept { return rename_; }
    // "Showing the first 5,000 branches." when the catalog was cut; empty otherwise.
    QString truncatedText() const;
    BranchPickerRows* visibleRows() const noexcept { return visibleRows_; }
    bool hasAnyVisible() const { return visible_->hasAny(); }

    // Opens the merge dialog for a branch; until set nothing opens.
    void setOpenMerge(OpenMerge open) { openMerge_ = std::move(open); }
    void setHostSource(HostSource source) { hostSource_ = std::move(source); }

    QCoro::Task<> openBranchPickerAsync();
    QCoro::Task<> switchToFirstMatchAsync();
    QCoro::Task<> switchToBranchAsync(std::optional<BranchRow> row);
    QCoro::Task<> requestMergeAsync(std::optional<BranchRow> row);
    QCoro::Task<> requestDeleteAsync(std::optional<BranchRow> row);
    void requestRename(std::optional<BranchRow> row);
    QCoro::Task<> renameBranchAsync();
    // Opens the create dialog at the current HEAD, or at the commit when one is given.
    QCoro::Task<> openCreateAsync(std::optional<Domain::StartPoint> start);
    QCoro::Task<> createBranchAsync();
    void createPullRequest(std::optional<BranchRow> row);

    AsyncCommand* openBranchPickerCommand();
    AsyncCommand* switchToFirstMatchCommand();
    AsyncCommand* openCreateBranchCommand();
    AsyncCommand* createBranchFromCommitCommand();
    RelayCommand* cancelCreateBranchCommand();
    AsyncCommand* createBranchCommand();
    AsyncCommand* requestDeleteCommand();
    RelayCommand* createPullRequestCommand();
    RelayCommand* requestRenameCommand();
    AsyncCommand* renameBranchCommand();
    RelayCommand* cancelRenameCommand();
    AsyncCommand* requestMergeCommand();
    AsyncCommand* switchToBranchCommand();

    static std::optional<BranchRow> rowOf(const QVariant& parameter);

signals:
    void rowsChanged();
    void visibleChanged();
    void branchSearchChanged();
    void isPickerOpenChanged();

private:
    void followList();
    void setVisible(BranchList::Pointer list);
    std::optional<QString> currentName() const;
    bool canOpenCreate() const;

    QPointer<Application::Repository> repository_;
    Application::BranchesModel& branches_;
    Application::HistoryModel& history_;
    BranchList::Pointer rows_;
    BranchList::Pointer visible_;
    QString branchSearch_;
    bool isPickerOpen_ = false;
    Confirmation<BranchRow>* delete_;
    BranchDraft* draft_;
    BranchRenameDraft* rename_;
    BranchPickerRows* visibleRows_;
    OpenMerge openMerge_;
    HostSource hostSource_;
    AsyncCommand* openBranchPickerCommand_ = nullptr;
    AsyncCommand* switchToFirstMatchCommand_ = nullptr;
    AsyncCommand* openCreateBranchCommand_ = nullptr;
    AsyncCommand* createBranchFromCommitCommand_ = nullptr;
    RelayCommand* cancelCreateBranchCommand_ = nullptr;
    AsyncCommand* createBranchCommand_ = nullptr;
    AsyncCommand* requestDeleteCommand_ = nullptr;
    RelayCommand* createPullRequestCommand_ = nullptr;
    RelayCommand* requestRenameCommand_ = nullptr;
    AsyncCommand* renameBranchCommand_ = nullptr;
    RelayCommand* cancelRenameCommand_ = nullptr;
    AsyncCommand* requestMergeCommand_ = nullptr;
    AsyncCommand* switchToBranchCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
