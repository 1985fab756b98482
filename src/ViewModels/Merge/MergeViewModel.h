#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Views/Merge/MergeOverview.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The merge in progress: its overview, the merge commit's message as the user edits it, finishing the merge and
// aborting it after a question. The message is git's own until the user changes it, and it is replaced only when
// another merge (or none) is in progress. UI thread only; lives as long as the repository's feature set.
class MergeViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The merge in progress is offered by its page.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(QString branch READ branch NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString incoming READ incoming NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString direction READ direction NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString remaining READ remaining NOTIFY overviewChanged FINAL)
    // The share of resolved files, 0 to 100.
    Q_PROPERTY(double progress READ progress NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString progressText READ progressText NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString finishHint READ finishHint NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarCount READ sidebarCount NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarTip READ sidebarTip NOTIFY overviewChanged FINAL)
    Q_PROPERTY(bool hasMarkers READ hasMarkers NOTIFY overviewChanged FINAL)
    // Conflicts or conflict markers are left, so the merge cannot be finished yet.
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY overviewChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* abort READ abortBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* finishMergeCommand READ finishMergeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestAbortMergeCommand READ requestAbortMergeCommand CONSTANT FINAL)

public:
    static const QString& abortText();

    // The repository outlives the view model.
    explicit MergeViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~MergeViewModel() override;

    const Domain::MergeOverview& overview() const noexcept { return overview_; }
    void setOverview(Domain::MergeOverview overview);
    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    // The subject is the identity of the merge being aborted.
    Confirmation<QString>* abort() const noexcept { return abort_; }
    ConfirmationBase* abortBlock() const noexcept { return abort_; }

    QString branch() const { return overview_.branch(); }
    QString incoming() const { return overview_.incoming(); }
    QString direction() const { return overview_.direction(); }
    QString remaining() const { return overview_.remaining(); }
    double progress() const noexcept { return overview_.progress(); }
    QString progressText() const { return overview_.progressText(); }
    QString finishHint() const { return overview_.finishHint(); }
    QString sidebarCount() const { return overview_.sidebarCount(); }
    QString sidebarTip() const { return overview_.sidebarTip(); }
    bool hasMarkers() const noexcept { return overview_.hasMarkers(); }
    bool isBlocked() const noexcept { return overview_.isBlocked(); }

    AsyncCommand* finishMergeCommand();
    RelayCommand* requestAbortMergeCommand();

signals:
    void overviewChanged();
    void messageChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Domain::MergeOverview overview_;
    QString message_;
    Confirmation<QString>* abort_;
    AsyncCommand* finishMergeCommand_ = nullptr;
    RelayCommand* requestAbortMergeCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
