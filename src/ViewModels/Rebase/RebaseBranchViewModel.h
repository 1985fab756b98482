#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Views/Merge/RebaseSummary.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Rebase/RebaseDraft.h"
#include "ViewModels/Rebase/RebaseSummaryView.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

class Navigator;

// The rebase side of the merge dialog: the current branch and the chosen base, what the rebase would do (the
// rebase model's preview and the summary over it), starting the rebase, turning it around when the current branch
// is the mainline, reviewing the changes that block it and the stash shortcut. While a rebase or a turn-around
// runs, review's closing, rebase and the turn-around do nothing and nothing is followed, and cancel stops it (the
// form then shows how it ended, from the read after it). UI thread only.
class RebaseBranchViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rebase side is offered by the merge dialog.")
    Q_PROPERTY(Orvo::ViewModels::RebaseDraft* draft READ draft CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::RebaseSummaryView summary READ summaryView NOTIFY summaryChanged FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* preview READ preview CONSTANT FINAL)
    Q_PROPERTY(bool isRebasing READ isRebasing NOTIFY isRebasingChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openStash READ openStash CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* reviewChangesCommand READ reviewChangesCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* rebaseCommand READ rebaseCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* rebaseOtherWayCommand READ rebaseOtherWayCommand CONSTANT FINAL)

public:
    // "The rebase could not start. Refresh and try again."
    static const QString& notStartedText();

    RebaseBranchViewModel(Application::Repository& repository, Navigator* navigator, QObject* parent = nullptr);
    ~RebaseBranchViewModel() override;

    RebaseDraft* draft() const noexcept { return draft_; }
    const Domain::RebaseSummary& summary() const noexcept { return summary_.summary; }
    const RebaseSummaryView& summaryView() const noexcept { return summary_; }
    Application::LoaderBase* preview() const;
    bool isRebasing() const;
    Command* openStash() const noexcept { return openStash_; }
    void setOpenStash(Command* command) { openStash_ = command; }

    // Opens the rebase side afresh with the branch as the base, when an operation may start and it is closed.
    QCoro::Task<> openForAsync(std::optional<Domain::BranchInfo> onto);
    // Closes the form, clears its fields and the preview.
    void close();

    RelayCommand* cancelCommand();
    RelayCommand* reviewChangesCommand();
    AsyncCommand* rebaseCommand();
    AsyncCommand* rebaseOtherWayCommand();

signals:
    void summaryChanged();
    void isRebasingChanged();
    void changed();

private:
    bool canRebase() const;
    bool canRebaseOtherWay() const;
    QCoro::Task<> rebaseAsync();
    QCoro::Task<> rebaseOtherWayAsync();
    void followBranches();
    void followAgain();
    void readPreview();
    void refreshSummary();
    void setSummary(Domain::RebaseSummary summary);

    QPointer<Application::Repository> repository_;
    QPointer<Navigator> navigator_;
    RebaseDraft* draft_;
    RebaseSummaryView summary_;
    Command* openStash_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
    RelayCommand* reviewChangesCommand_ = nullptr;
    AsyncCommand* rebaseCommand_ = nullptr;
    AsyncCommand* rebaseOtherWayCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
