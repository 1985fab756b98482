#pragma once

#include "Domain/Views/Merge/MergeOverview.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Merge/OperationViewModel.h"

#include <QString>

namespace Orvo::ViewModels {

// The merge in progress: its overview, the merge commit's message as the user edits it, finishing the merge and
// aborting it after a question. The message is git's own until the user changes it, and it is replaced only when
// another merge (or none) is in progress. UI thread only; lives as long as the repository's feature set.
// The base is named in full so that the QML type description finds it.
class MergeViewModel final : public Orvo::ViewModels::OperationViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The merge in progress is offered by its page.")
    Q_PROPERTY(QString branch READ branch NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString incoming READ incoming NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString finishHint READ finishHint NOTIFY overviewChanged FINAL)
    // Conflicts or conflict markers are left, so the merge cannot be finished yet.
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY overviewChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* finishMergeCommand READ finishMergeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestAbortMergeCommand READ requestAbortMergeCommand CONSTANT FINAL)

public:
    static const QString& abortText();

    // The repository outlives the view model.
    explicit MergeViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~MergeViewModel() override;

    const Domain::MergeOverview& overview() const noexcept { return overview_; }
    void setOverview(Domain::MergeOverview overview);

    QString branch() const { return overview_.branch(); }
    QString incoming() const { return overview_.incoming(); }
    QString direction() const override { return overview_.direction(); }
    QString remaining() const override { return overview_.remaining(); }
    double progress() const override { return overview_.progress(); }
    QString progressText() const override { return overview_.progressText(); }
    QString finishHint() const { return overview_.finishHint(); }
    QString sidebarCount() const override { return overview_.sidebarCount(); }
    QString sidebarTip() const override { return overview_.sidebarTip(); }
    bool hasMarkers() const override { return overview_.hasMarkers(); }
    bool isBlocked() const noexcept { return overview_.isBlocked(); }

    AsyncCommand* finishMergeCommand();
    RelayCommand* requestAbortMergeCommand() const noexcept { return requestAbortCommand(); }

private:
    Command* messageCommand() override { return finishMergeCommand(); }
    void follow();

    Domain::MergeOverview overview_;
    AsyncCommand* finishMergeCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
