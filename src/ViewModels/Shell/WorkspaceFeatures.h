#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "ViewModels/Shell/FeatureTypes.h"
#include "ViewModels/Shell/WorkspaceDialogs.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <vector>

namespace Orvo::ViewModels {

// The life of one repository root's feature set: it owns the set's view models (its children), the
// subscriptions the set made to objects that outlive it, and the cancellation of the set's tasks. It lives while
// any copy of the set's record lives; a task of the set that must outlast the record holds the record (or its
// detach action) until it ends, or checks its token after every await. UI thread only.
class WorkspaceScope final : public QObject {
    Q_OBJECT

public:
    WorkspaceScope();
    ~WorkspaceScope() override;
    WorkspaceScope(const WorkspaceScope&) = delete;
    WorkspaceScope& operator=(const WorkspaceScope&) = delete;

    // Cancelled by detach.
    Domain::CancellationToken token() const { return cancellation_.token(); }
    // Keeps a subscription to an object that outlives the set, until detach.
    void track(QMetaObject::Connection connection);
    bool isDetached() const noexcept { return detached_; }
    // Removes the subscriptions and cancels the set's tasks; later calls do nothing.
    void detach();

private:
    Domain::CancellationSource cancellation_;
    std::vector<QMetaObject::Connection> connections_;
    bool detached_ = false;
};

// The action that detaches one feature set. Copies share the set's scope and keep it alive; two actions are equal
// when they detach the same set. An empty action does nothing.
class DetachAction {
public:
    DetachAction() = default;
    explicit DetachAction(std::shared_ptr<WorkspaceScope> scope)
        : scope_(std::move(scope))
    {
    }

    void operator()() const;
    WorkspaceScope* scope() const noexcept { return scope_.get(); }
    bool operator==(const DetachAction& other) const noexcept { return scope_ == other.scope_; }

private:
    std::shared_ptr<WorkspaceScope> scope_;
};

// Every view model of one repository root. The composition root builds a new set for each root the workbench
// presents (every open and close) and detaches the old one.
struct WorkspaceFeatures {
    Application::Repository* repository = nullptr;
    FileStatusViewModel* fileStatus = nullptr;
    WorkingDiffViewModel* workingDiff = nullptr;
    CommitViewModel* commit = nullptr;
    DiscardViewModel* discard = nullptr;
    RecoveryIndexViewModel* recoveryIndex = nullptr;
    StashViewModel* stash = nullptr;
    BranchesViewModel* branches = nullptr;
    TagsViewModel* tags = nullptr;
    PickViewModel* pick = nullptr;
    GoToCommitViewModel* goTo = nullptr;
    ResolutionViewModel* resolution = nullptr;
    ConflictViewModel* conflict = nullptr;
    MergeViewModel* merge = nullptr;
    RebaseViewModel* rebase = nullptr;
    MergeBranchesViewModel* mergeBranches = nullptr;
    RebaseBranchViewModel* rebaseBranch = nullptr;
    HistoryViewModel* history = nullptr;
    BlameViewModel* blame = nullptr;
    FileActionsViewModel* files = nullptr;
    SyncViewModel* sync = nullptr;
    ForcePushViewModel* forcePush = nullptr;
    PublishViewModel* publish = nullptr;
    // The view models that each serve a dialog.
    WorkspaceDialogs dialogs;
    DetachAction detach;

    bool operator==(const WorkspaceFeatures& other) const = default;
};

} // namespace Orvo::ViewModels
