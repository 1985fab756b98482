/*
 * Presents one stored GoToSummary and the repository's detached-HEAD state to QML as properties,
 * and the moves between commits as commands. The dialog getters read the stored summary and share
 * one change signal, so a new summary refreshes them together. The detached-HEAD texts are not
 * stored but worked out from a new DetachedHead value at each read. The moves themselves are
 * coroutines, so state read before a suspension may have changed after it.
 */
#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Branches/BranchAction.h"
#include "Domain/Branches/BranchOperation.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Views/DetachedHead.h"
#include "Domain/Views/GoToSummary.h"
#include "ViewModels/Branches/BranchDrafts.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Application {
// Forward declarations are enough here because the class holds these types by reference; a source
// file that calls into them needs their full headers.
class BranchesModel;
class HistoryModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class Navigator;

// Going to a commit double-clicked in the history: switch to the one branch whose tip it is, or create a branch at
// it, or check it out on a detached HEAD; uncommitted changes, a merge or a rebase block the move and the dialog
// says what to do instead. It also asks, before any move that would leave commits no branch holds behind a
// detached HEAD, whether to keep them on a new branch, and publishes the detached-HEAD state. UI thread only.
class GoToCommitViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The go-to-commit dialog is offered by the workspace.")
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchNameDraft* target READ target CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchNameDraft* keep READ keep CONSTANT FINAL)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString dialogSubtitle READ dialogSubtitle NOTIFY dialogChanged FINAL)
    Q_PROPERTY(bool isTip READ isTip NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString tipText READ tipText NOTIFY dialogChanged FINAL)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY dialogChanged FINAL)
    Q_PROPERTY(bool isBlockedByOperation READ isBlockedByOperation NOTIFY dialogChanged FINAL)
    Q_PROPERTY(bool isBlockedByRebase READ isBlockedByRebase NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString blockedTitle READ blockedTitle NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString blockedText READ blockedText NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString operationViewText READ operationViewText NOTIFY dialogChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openStash READ openStash CONSTANT FINAL)
    Q_PROPERTY(bool isDetachedHead READ isDetachedHead NOTIFY detachedChanged FINAL)
    Q_PROPERTY(QString detachedCardText READ detachedCardText NOTIFY detachedChanged FINAL)
    Q_PROPERTY(QString keepCommitsTitle READ keepCommitsTitle NOTIFY detachedChanged FINAL)
    Q_PROPERTY(QString currentHeadId READ currentHeadIdText NOTIFY detachedChanged FINAL)
    Q_PROPERTY(bool isLeavingDetached READ isLeavingDetached NOTIFY isLeavingDetachedChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* goToSelectedCommitCommand READ goToSelectedCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelGoToCommitCommand READ cancelGoToCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* reviewChangesCommand READ reviewChangesCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openOperationViewCommand READ openOperationViewCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* switchToTipCommand READ switchToTipCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* createBranchAtCommitCommand READ createBranchAtCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* detachAtCommitCommand READ detachAtCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelKeepCommitsCommand READ cancelKeepCommitsCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* keepCommitsCommand READ keepCommitsCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* discardCommitsCommand READ discardCommitsCommand CONSTANT FINAL)

public:
    // The repository and the navigator outlive the view model.
    GoToCommitViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent = nullptr);
    // Destruction clears the QPointer that afterMoveAsync is handed as owner, which is how a write
    // still running can tell that its view model is gone.
    ~GoToCommitViewModel() override;

    // Null once the repository has been destroyed, since the field is a QPointer.
    Application::Repository* repository() const noexcept { return repository_; }
    // Published as CONSTANT, so a binding reads the pointer without ever being told of a change:
    // the draft object has to stay the same one, while its contents may change.
    BranchNameDraft* target() const noexcept { return target_; }
    BranchNameDraft* keep() const noexcept { return keep_; }
    // Refers to the live field, so its contents change when the dialog does; copy the summary to
    // keep it across a co_await.
    const Domain::GoToSummary& dialog() const noexcept { return dialog_; }
    // The getters that forward to dialog_ hold nothing of their own: after a change to dialog_,
    // bindings show the old text until dialogChanged is raised.
    QString dialogTitle() const { return dialog_.title(); }
    QString dialogSubtitle() const { return dialog_.subtitle(); }
    bool isTip() const { return dialog_.isTip(); }
    QString tipText() const { return dialog_.tipText(); }
    bool isBlocked() const { return dialog_.isBlocked(); }
    bool isBlockedByOperation() const { return dialog_.isBlockedByOperation(); }
    bool isBlockedByRebase() const { return dialog_.isBlockedByRebase(); }
    QString blockedTitle() const { return dialog_.blockedTitle(); }
    QString blockedText() const { return dialog_.blockedText(); }
    QString operationViewText() const { return dialog_.operationViewText(); }
    // Null until setOpenStash is called, and null again if that command is destroyed. The property
    // is CONSTANT, so a binding that has already read null hears nothing of a later set; the
    // command must be set before a view binds.
    Command* openStash() const { return openStash_; }
    // Offered when uncommitted changes block the move; set by the composition.
    void setOpenStash(Command* command) { openStash_ = command; }

    bool isDetachedHead() const;
    // Returned by value, so a caller works on its own snapshot; detachedCardText and
    // keepCommitsTitle each take a separate one.
    Domain::DetachedHead detached() const;
    QString detachedCardText() const { return detached().cardText(); }
    QString keepCommitsTitle() const { return detached().keepTitle(); }
    std::optional<QString> currentHeadId() const;
    // QML has no std::optional, so a missing id reaches it as an empty string; C++ callers that
    // must tell the two apart use currentHeadId.
    QString currentHeadIdText() const { return currentHeadId().value_or(QString()); }
    // Has a signal of its own, so a change here does not make QML read the detached-HEAD texts
    // again.
    bool isLeavingDetached() const;

    // These queries are neither properties nor invokable, so QML cannot call them and has only the
    // commands to bind to.
    bool canSwitchToTip() const;
    bool canCreateBranchAtCommit() const;
    bool canDetachAtCommit() const;
    bool canKeepCommits() const;
    bool canDiscardCommits() const;

    // The commit is taken by value so that the coroutine frame owns it; a reference could dangle
    // after the first suspension.
    QCoro::Task<> goToCommitAsync(std::optional<Domain::HistoryCommit> commit);
    void cancelGoToCommit();
    // A QCoro task starts when it is called, and dropping it does not stop it. Its exception
    // surfaces only to whoever awaits it, which an AsyncCommand does.
    QCoro::Task<> switchToTipAsync();
    QCoro::Task<> createBranchAtCommitAsync();
    QCoro::Task<> detachAtCommitAsync();
    void cancelKeepCommits();
    QCoro::Task<> keepCommitsAsync();
    QCoro::Task<> discardCommitsAsync();

    // CONSTANT requires each command accessor to return the same pointer on every read. The
    // accessors are not const, because the first read fills the field.
    AsyncCommand* goToSelectedCommitCommand();
    // The accessors return concrete command types while the properties expose Command, so C++
    // callers can await executeAsync and QML sees just the common interface.
    RelayCommand* cancelGoToCommitCommand();
    RelayCommand* reviewChangesCommand();
    RelayCommand* openOperationViewCommand();
    AsyncCommand* switchToTipCommand();
    AsyncCommand* createBranchAtCommitCommand();
    AsyncCommand* detachAtCommitCommand();
    RelayCommand* cancelKeepCommitsCommand();
    AsyncCommand* keepCommitsCommand();
    AsyncCommand* discardCommitsCommand();

signals:
    // Raise this after dialog_ holds the new summary: bindings read the getters again during the
    // emission and would otherwise pick up the old values.
    void dialogChanged();
    // No field here mirrors the detached-HEAD state, so this has to be raised when the underlying
    // state moves, not when a member is assigned.
    void detachedChanged();
    void isLeavingDetachedChanged();

private:
    void setDialog(Domain::GoToSummary summary);
    void followAsking();
    // The parameters are by value for the same reason as in goToCommitAsync: they are needed after
    // a suspension.
    QCoro::Task<> moveToCommitAsync(Domain::BranchAction action, Domain::BranchOperation operation, QString fallback);
    void requeryAll();
    // A started move leaves the dialog empty.
    static Form::WriteTask afterMoveAsync(Form::WriteTask running, QPointer<GoToCommitViewModel> owner);

    QPointer<Application::Repository> repository_;
    // References cannot show that their target is gone, unlike the QPointer above, so both models
    // must live as long as this object.
    Application::BranchesModel& branches_;
    Application::HistoryModel& history_;
    Navigator& navigator_;
    // Neither draft pointer has a default value, unlike the command pointers below, so the
    // constructor must set both before target() or keep() is read.
    BranchNameDraft* target_;
    BranchNameDraft* keep_;
    Domain::GoToSummary dialog_;
    // A QPointer because the command is handed in from outside and may be destroyed first.
    QPointer<Command> openStash_;
    // Null until its accessor is first called, as are the other command fields; code that goes
    // through them must accept null.
    AsyncCommand* goToSelectedCommitCommand_ = nullptr;
    RelayCommand* cancelGoToCommitCommand_ = nullptr;
    RelayCommand* reviewChangesCommand_ = nullptr;
    RelayCommand* openOperationViewCommand_ = nullptr;
    AsyncCommand* switchToTipCommand_ = nullptr;
    AsyncCommand* createBranchAtCommitCommand_ = nullptr;
    AsyncCommand* detachAtCommitCommand_ = nullptr;
    RelayCommand* cancelKeepCommitsCommand_ = nullptr;
    AsyncCommand* keepCommitsCommand_ = nullptr;
    AsyncCommand* discardCommitsCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
