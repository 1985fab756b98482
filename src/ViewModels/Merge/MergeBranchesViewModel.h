#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Views/Merge/MergeSummary.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Merge/MergeDraft.h"
#include "ViewModels/Merge/MergeSummaryView.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

class Navigator;

// The merge side of the merge dialog: the form, what the chosen merge would do (the preview read by the merge model
// and the summary over it), swapping the two branches, starting the merge, reviewing the changes that block it and
// the stash shortcut. While a merge runs the form is left alone: no branch list or snapshot is followed, swap and
// merge do nothing, and cancel stops the merge (the form then shows how it ended, unless git had finished it).
// UI thread only; lives as long as the repository's feature set.
class MergeBranchesViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The merge side is offered by the merge dialog.")
    Q_PROPERTY(Orvo::ViewModels::MergeDraft* draft READ draft CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::MergeSummaryView summary READ summaryView NOTIFY summaryChanged FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* preview READ preview CONSTANT FINAL)
    Q_PROPERTY(bool isMerging READ isMerging NOTIFY isMergingChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openStash READ openStash CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* reviewChangesCommand READ reviewChangesCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* swapCommand READ swapCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* mergeCommand READ mergeCommand CONSTANT FINAL)

public:
    // "The merge could not start. Refresh and try again."
    static const QString& notStartedText();

    // The repository and the navigator outlive the view model; without a navigator review only closes.
    MergeBranchesViewModel(Application::Repository& repository, Navigator* navigator, QObject* parent = nullptr);
    ~MergeBranchesViewModel() override;

    MergeDraft* draft() const noexcept { return draft_; }
    const Domain::MergeSummary& summary() const noexcept { return summary_.summary; }
    const MergeSummaryView& summaryView() const noexcept { return summary_; }
    Application::LoaderBase* preview() const;
    bool isMerging() const;
    // What the stash button runs; set once by the composition, none before.
    Command* openStash() const noexcept { return openStash_; }
    void setOpenStash(Command* command) { openStash_ = command; }

    // Opens the merge side afresh with the branch as the source, when an operation may start and it is closed.
    QCoro::Task<> openForAsync(std::optional<Domain::BranchInfo> source);
    // Closes the form, clears its fields and the preview.
    void close();

    AsyncCommand* openCommand();
    RelayCommand* cancelCommand();
    RelayCommand* reviewChangesCommand();
    RelayCommand* swapCommand();
    AsyncCommand* mergeCommand();

signals:
    void summaryChanged();
    void isMergingChanged();
    // Any of the side's own properties or of its form changed.
    void changed();

private:
    bool canOpen() const;
    bool canMerge() const;
    QCoro::Task<> mergeAsync();
    void followBranches();
    void readPreview();
    void refreshSummary();
    void followSnapshot();
    void setSummary(Domain::MergeSummary summary);

    QPointer<Application::Repository> repository_;
    QPointer<Navigator> navigator_;
    MergeDraft* draft_;
    MergeSummaryView summary_;
    Command* openStash_ = nullptr;
    AsyncCommand* openCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
    RelayCommand* reviewChangesCommand_ = nullptr;
    RelayCommand* swapCommand_ = nullptr;
    AsyncCommand* mergeCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
