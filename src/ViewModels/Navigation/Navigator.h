#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "Domain/Status/RepositoryOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// The workspace section the main window shows, one for the process, following whichever repository root is
// presented. It offers one command per section for the sidebar, refuses the operation sections that do not exist
// in the repository's current state, jumps to the merge, rebase or pick section once, when such an operation
// begins, and falls back to file status when the shown section stops existing. UI thread only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator is made by the composition root.")
    // Views may set it directly; that is not checked.
    Q_PROPERTY(Orvo::Domain::WorkspaceSection section READ section WRITE setSection NOTIFY sectionChanged FINAL)
    // The operation of the followed repository's current snapshot; None without one.
    Q_PROPERTY(Orvo::Domain::RepositoryOperation operation READ operation NOTIFY operationChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showFileStatusCommand READ showFileStatusCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showHistoryCommand READ showHistoryCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showSearchCommand READ showSearchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showMergeCommand READ showMergeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showRebaseCommand READ showRebaseCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showConflictsCommand READ showConflictsCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showPickCommand READ showPickCommand CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    explicit Navigator(QObject* parent = nullptr);

    Domain::WorkspaceSection section() const noexcept { return section_; }
    void setSection(Domain::WorkspaceSection section);
    Domain::RepositoryOperation operation() const;
    // The repository root followed now; none before the first follow or once it is gone.
    Application::Repository* followed() const { return repository_; }

    void showFileStatus();
    // When the section is shown already: reselected with it. Otherwise shows it.
    void showHistory();
    void showSearch();
    void showRepositories();
    // Each shows its section only while it exists for the operation; otherwise nothing happens.
    void showMerge();
    void showRebase();
    void showConflicts();
    void showPick();
    // The section that opens the repository in its operation.
    void showOpenRepository();

    // Follows a new repository root from now on, and shows file status.
    void follow(Application::Repository* repository);

    RelayCommand* showFileStatusCommand();
    RelayCommand* showHistoryCommand();
    RelayCommand* showSearchCommand();
    RelayCommand* showMergeCommand();
    RelayCommand* showRebaseCommand();
    RelayCommand* showConflictsCommand();
    RelayCommand* showPickCommand();

signals:
    void sectionChanged();
    void operationChanged();
    // The user asked for History, Search or Repositories while it was shown already.
    void reselected(Orvo::Domain::WorkspaceSection section);

private:
    void followSnapshot(const Snapshot& snapshot, const Snapshot& previous);
    void showAgainOr(Domain::WorkspaceSection section);
    void showIfExists(Domain::WorkspaceSection section);
    void announceOperation(Domain::RepositoryOperation before);
    RelayCommand* command(RelayCommand*& slot, void (Navigator::*show)());

    Domain::WorkspaceSection section_ = Domain::WorkspaceSection::FileStatus;
    QPointer<Application::Repository> repository_;
    QMetaObject::Connection settled_;
    Domain::RepositoryOperation shownOperation_ = Domain::RepositoryOperation::None;
    RelayCommand* showFileStatusCommand_ = nullptr;
    RelayCommand* showHistoryCommand_ = nullptr;
    RelayCommand* showSearchCommand_ = nullptr;
    RelayCommand* showMergeCommand_ = nullptr;
    RelayCommand* showRebaseCommand_ = nullptr;
    RelayCommand* showConflictsCommand_ = nullptr;
    RelayCommand* showPickCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
