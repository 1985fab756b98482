#pragma once

#include "Application/Live/Repository.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Shell/Workbench.h"
#include "Domain/Threading/CancellationToken.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Setup/GitSetupViewModel.h"
#include "ViewModels/Shell/ApplicationFeatures.h"
#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/FileStatusPage.h"
#include "ViewModels/Shell/HistoryPage.h"
#include "ViewModels/Shell/MergePage.h"
#include "ViewModels/Shell/OperationPage.h"
#include "ViewModels/Shell/PickPage.h"
#include "ViewModels/Shell/RebasePage.h"
#include "ViewModels/Shell/WorkspaceFeatures.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Sync/AutoFetchViewModel.h"
#include "ViewModels/Sync/ForcePushViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <variant>

namespace Orvo::ViewModels {

// The main window's data context: the process's feature set and the feature set of the presented repository root,
// the page records built from them, what the window's frame binds to, and the shell's own commands. It starts the
// workbench when the window first opens and ends it when the window has closed. UI thread only.
//
// Qt has changed signals only: where a change announces several members, their changed signals are raised in the
// order the members depend on each other (the page before the section that shows it).
class ShellViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell view model is made by the composition root.")
    Q_PROPERTY(Orvo::Application::StatusBarState* statusBar READ statusBar CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::RepositorySession* session READ session CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Navigator* navigator READ navigator CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::RepositoryCatalogViewModel* catalog READ catalog CONSTANT FINAL)
    // The git setup prompt; null in a shell composed without one.
    Q_PROPERTY(Orvo::ViewModels::GitSetupViewModel* git READ git CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository NOTIFY workspaceChanged FINAL)
    // What the window's frame reads of the presented repository and the session, each in one step.
    Q_PROPERTY(bool hasRepository READ hasRepository NOTIFY hasRepositoryChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(Orvo::Application::LiveRefresh* watcher READ watcher CONSTANT FINAL)
    Q_PROPERTY(QString gitVersionText READ gitVersionText NOTIFY headerChanged FINAL)
    // The title bar's name and the sidebar's superproject (empty for a repository that is not a submodule).
    Q_PROPERTY(QString repositoryName READ repositoryName NOTIFY headerChanged FINAL)
    Q_PROPERTY(QString superproject READ superproject NOTIFY headerChanged FINAL)
    // The sidebar branch button's text: the current branch, or the detached HEAD's words.
    Q_PROPERTY(QString branchText READ branchText NOTIFY headerChanged FINAL)
    Q_PROPERTY(Orvo::Domain::RepositoryHeader header READ header NOTIFY headerChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::FileStatusPage fileStatusPage READ fileStatusPage NOTIFY workspaceChanged FINAL)
    // The presented root's discard question and file row actions (the status bar's and the shortcuts' reach).
    Q_PROPERTY(Orvo::ViewModels::DiscardViewModel* discard READ discard NOTIFY workspaceChanged FINAL)
    // The presented root's way out of a recovery index a stopped write left (the warning strip's actions).
    Q_PROPERTY(Orvo::ViewModels::RecoveryIndexViewModel* recoveryIndex READ recoveryIndex NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::WorkingDiffViewModel* workingDiff READ workingDiff NOTIFY workspaceChanged FINAL)
    // The stopped operations and their conflicts, for the sidebar's entries.
    Q_PROPERTY(Orvo::ViewModels::ResolutionViewModel* resolution READ resolution NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::MergeViewModel* merge READ merge NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::RebaseViewModel* rebase READ rebase NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::PickViewModel* pick READ pick NOTIFY workspaceChanged FINAL)
    Q_MOC_INCLUDE("ViewModels/Merge/MergeViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Conflicts/ResolutionViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Rebase/RebaseViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Revert/PickViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::FileActionsViewModel* files READ files NOTIFY workspaceChanged FINAL)
    // The blame view of the presented root (null until its feature set has one).
    Q_PROPERTY(Orvo::ViewModels::BlameViewModel* blame READ blame NOTIFY workspaceChanged FINAL)
    Q_MOC_INCLUDE("ViewModels/History/BlameViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::SyncViewModel* sync READ sync NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::ForcePushViewModel* forcePush READ forcePush NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::PublishViewModel* publish READ publish NOTIFY workspaceChanged FINAL)
    Q_MOC_INCLUDE("ViewModels/Publish/PublishViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::AutoFetchViewModel* autoFetch READ autoFetch CONSTANT FINAL)
    Q_MOC_INCLUDE("ViewModels/Status/DiscardViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/RecoveryIndexViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/FileActionsViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Diff/WorkingDiffViewModel.h")
    // The repository list while the navigator shows it and no preview is set; otherwise null.
    Q_PROPERTY(
        Orvo::ViewModels::RepositoryCatalogViewModel* currentPage READ currentPage NOTIFY currentPageChanged FINAL)
    Q_PROPERTY(QObject* preview READ preview WRITE setPreview NOTIFY previewChanged FINAL)
    Q_PROPERTY(bool isSyncDetailsExpanded READ isSyncDetailsExpanded WRITE setIsSyncDetailsExpanded NOTIFY
            isSyncDetailsExpandedChanged FINAL)
    Q_PROPERTY(bool showsWorkspace READ showsWorkspace NOTIFY showsWorkspaceChanged FINAL)
    Q_PROPERTY(bool showsRepositoryActions READ showsRepositoryActions NOTIFY showsRepositoryActionsChanged FINAL)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY showsCancelChanged FINAL)
    // What the workspace area shows, for the views: the file status page while no section page is current, the
    // history page for the history and search sections.
    Q_PROPERTY(bool showsFileStatus READ showsFileStatus NOTIFY currentSectionChanged FINAL)
    Q_PROPERTY(bool showsHistory READ showsHistory NOTIFY currentSectionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::HistoryPage historyPage READ historyPage NOTIFY workspaceChanged FINAL)
    // The page of the operation in progress the current section shows (merge, rebase, cherry-pick or revert, and the
    // conflicts a stash left), or none; announced when it becomes another.
    Q_PROPERTY(Orvo::ViewModels::OperationPage operationPage READ operationPage NOTIFY operationPageChanged FINAL)
    // The view models of the presented root's dialogs.
    Q_PROPERTY(Orvo::ViewModels::WorkspaceDialogs dialogs READ dialogs NOTIFY workspaceChanged FINAL)
    // The navigator's section as its number (0 file status, 1 history, 2 search ...), for the sidebar's entries.
    Q_PROPERTY(int sectionNumber READ sectionNumber NOTIFY currentSectionChanged FINAL)
    // The presented root's commit list (null until its feature set has one) and the window's layout, for the history
    // page.
    Q_PROPERTY(Orvo::ViewModels::HistoryViewModel* history READ history NOTIFY workspaceChanged FINAL)
    // The presented root's branch, tag and stash pickers and the go-to-commit question (the sidebar's rows, the tool
    // bar's Stash button and their dialogs).
    Q_PROPERTY(Orvo::ViewModels::StashViewModel* stash READ stash NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchesViewModel* branches READ branches NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::TagsViewModel* tags READ tags NOTIFY workspaceChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::GoToCommitViewModel* goTo READ goTo NOTIFY workspaceChanged FINAL)
    Q_MOC_INCLUDE("ViewModels/History/HistoryViewModel.h")
    Q_PROPERTY(Orvo::Application::LayoutPreferences* layout READ layout CONSTANT FINAL)
    Q_MOC_INCLUDE("Application/Live/LayoutPreferences.h")
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* refreshCommand READ refreshCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* closeRepositoryCommand READ closeRepositoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openTerminalCommand READ openTerminalCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openSuperprojectCommand READ openSuperprojectCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* prepareCommitCommand READ prepareCommitCommand CONSTANT FINAL)

public:
    // What the workspace area shows instead of the file status page: the preview, one operation's page, or nothing.
    using Section = std::variant<std::monostate, QObject*, const HistoryPage*, const MergePage*, const RebasePage*,
        const ConflictsPage*, const PickPage*>;

    // The process's features (a workbench and a navigator are required) and the first repository root's set.
    ShellViewModel(ApplicationFeatures features, WorkspaceFeatures workspace, QObject* parent = nullptr);
    ~ShellViewModel() override;
    ShellViewModel(const ShellViewModel&) = delete;
    ShellViewModel& operator=(const ShellViewModel&) = delete;

    const ApplicationFeatures& features() const noexcept { return features_; }
    const WorkspaceFeatures& workspace() const noexcept { return workspace_; }
    const FileStatusPage& fileStatusPage() const noexcept { return fileStatusPage_; }
    const HistoryPage& historyPage() const noexcept { return historyPage_; }
    const MergePage& mergePage() const noexcept { return mergePage_; }
    const RebasePage& rebasePage() const noexcept { return rebasePage_; }
    const ConflictsPage& conflictsPage() const noexcept { return *conflictsPage_; }
    const PickPage& pickPage() const noexcept { return pickPage_; }
    const OperationPage& operationPage() const noexcept { return operationPage_; }
    const WorkspaceDialogs& dialogs() const noexcept { return workspace_.dialogs; }

    // Set and cleared by the window's host; no notification.
    IShellHost* host() const noexcept { return host_; }
    void setHost(IShellHost* host) noexcept { host_ = host; }

    QObject* preview() const { return preview_; }
    void setPreview(QObject* preview);
    bool isSyncDetailsExpanded() const noexcept { return isSyncDetailsExpanded_; }
    void setIsSyncDetailsExpanded(bool expanded);

    Application::StatusBarState* statusBar() const;
    Application::RepositorySession* session() const;
    Navigator* navigator() const noexcept { return features_.navigator; }
    RepositoryCatalogViewModel* catalog() const noexcept { return features_.catalog; }
    AutoFetchViewModel* autoFetch() const noexcept { return features_.autoFetch; }
    GitSetupViewModel* git() const noexcept { return features_.git; }
    Application::Repository* repository() const noexcept { return workspace_.repository; }
    // The presented repository's.
    bool hasRepository() const;
    bool isBusy() const;
    // The session's live refresh.
    Application::LiveRefresh* watcher() const;
    const Domain::RepositoryHeader& header() const;
    QString gitVersionText() const;
    QString repositoryName() const { return header().repositoryName; }
    QString branchText() const { return header().branchText; }
    QString superproject() const { return header().superproject; }

    WorkingDiffViewModel* workingDiff() const noexcept { return workspace_.workingDiff; }
    HistoryViewModel* history() const noexcept { return workspace_.history; }
    Application::LayoutPreferences* layout() const;
    DiscardViewModel* discard() const noexcept { return workspace_.discard; }
    RecoveryIndexViewModel* recoveryIndex() const noexcept { return workspace_.recoveryIndex; }
    ForcePushViewModel* forcePush() const noexcept { return workspace_.forcePush; }
    StashViewModel* stash() const noexcept { return workspace_.stash; }
    BranchesViewModel* branches() const noexcept { return workspace_.branches; }
    TagsViewModel* tags() const noexcept { return workspace_.tags; }
    PickViewModel* pick() const noexcept { return workspace_.pick; }
    GoToCommitViewModel* goTo() const noexcept { return workspace_.goTo; }
    ResolutionViewModel* resolution() const noexcept { return workspace_.resolution; }
    MergeViewModel* merge() const noexcept { return workspace_.merge; }
    RebaseViewModel* rebase() const noexcept { return workspace_.rebase; }
    BlameViewModel* blame() const noexcept { return workspace_.blame; }
    FileActionsViewModel* files() const noexcept { return workspace_.files; }
    SyncViewModel* sync() const noexcept { return workspace_.sync; }
    PublishViewModel* publish() const noexcept { return workspace_.publish; }

    // The repository list when the navigator shows it; otherwise null.
    RepositoryCatalogViewModel* currentPage() const;
    bool showsWorkspace() const { return currentPage() == nullptr; }
    bool showsRepositoryActions() const;
    Section currentSection() const;
    bool showsFileStatus() const { return std::holds_alternative<std::monostate>(currentSection()); }
    bool showsHistory() const { return std::holds_alternative<const HistoryPage*>(currentSection()); }
    bool showsMerge() const { return std::holds_alternative<const MergePage*>(currentSection()); }
    bool showsRebase() const { return std::holds_alternative<const RebasePage*>(currentSection()); }
    bool showsPick() const { return std::holds_alternative<const PickPage*>(currentSection()); }
    bool showsConflicts() const { return std::holds_alternative<const ConflictsPage*>(currentSection()); }
    int sectionNumber() const { return static_cast<int>(features_.navigator->section()); }
    bool showsCancel() const;

    // Makes a newly presented root's set the current one and rebuilds the pages.
    void show(WorkspaceFeatures workspace);
    // Starts the workbench (with the git setup as its start check) and shows the repository list when nothing
    // was restored. Failures reach the caller.
    QCoro::Task<> initializeAsync(Domain::CancellationToken token);
    // The start has settled: the last repository restored (or its open under way), the repository list shown, or the
    // start ended without a usable git; startSettled() tells it once.
    bool isStartSettled() const noexcept { return startSettled_; }
    // Detaches the current set, stops the workbench and awaits its disposal. Failures reach the caller.
    QCoro::Task<> disposeAsync();

    RelayCommand* openCommand();
    AsyncCommand* refreshCommand();
    AsyncCommand* closeRepositoryCommand();
    RelayCommand* openTerminalCommand();
    AsyncCommand* openSuperprojectCommand();
    RelayCommand* cancelCommand();
    RelayCommand* prepareCommitCommand();

signals:
    // Every workspace member may have changed (a new root's set is shown).
    void workspaceChanged();
    void hasRepositoryChanged();
    void isBusyChanged();
    void startSettled();
    void headerChanged();
    void previewChanged();
    void isSyncDetailsExpandedChanged();
    void currentPageChanged();
    void showsWorkspaceChanged();
    void showsRepositoryActionsChanged();
    void currentSectionChanged();
    void operationPageChanged();
    void showsCancelChanged();

private:
    Application::Workbench& workbench() const { return *features_.workbench; }
    bool isWriting() const;
    void buildPages();
    // Takes the current section's operation page, announcing it when it is another.
    void followOperationPage();
    void follow();
    void open();
    void openTerminal();
    QCoro::Task<> openSuperprojectAsync();
    void prepareCommit();

    ApplicationFeatures features_;
    WorkspaceFeatures workspace_;
    FileStatusPage fileStatusPage_;
    HistoryPage historyPage_;
    std::shared_ptr<const ConflictsPage> conflictsPage_;
    MergePage mergePage_;
    RebasePage rebasePage_;
    PickPage pickPage_;
    OperationPage operationPage_;
    IShellHost* host_ = nullptr;
    QPointer<QObject> preview_;
    bool isSyncDetailsExpanded_ = false;
    bool startSettled_ = false;
    QPointer<Application::Workbench> workbenchAlive_;
    std::vector<QMetaObject::Connection> followed_;

    RelayCommand* openCommand_ = nullptr;
    AsyncCommand* refreshCommand_ = nullptr;
    AsyncCommand* closeRepositoryCommand_ = nullptr;
    RelayCommand* openTerminalCommand_ = nullptr;
    AsyncCommand* openSuperprojectCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
    RelayCommand* prepareCommitCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
