#pragma once

#include "Domain/Views/Sync/ForcePushSummary.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class RemotesModel;
class Repository;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class Navigator;

// The banner of a branch that was rewritten after it was pushed: the offer to replace the remote branch with a
// force push that only lands while the remote is still where the last fetch saw it, behind a question, and a way
// to look at the history first. UI thread only.
class ForcePushViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The force-push banner is offered by the file status page.")
    Q_PROPERTY(bool shows READ shows NOTIFY summaryChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY summaryChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY summaryChanged FINAL)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY summaryChanged FINAL)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY summaryChanged FINAL)
    // The subject is a ForcePushSummary.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* replace READ replaceBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestForcePushCommand READ requestForcePushCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showHistoryCommand READ showHistoryCommand CONSTANT FINAL)

public:
    // "The push could not start. Refresh and try again."
    static const QString& pushStartFailed();

    // The remotes model outlives the view model; without a navigator, showing the history does nothing.
    ForcePushViewModel(Application::RemotesModel& remotes, Navigator* navigator, QObject* parent = nullptr);
    ~ForcePushViewModel() override;

    const Domain::ForcePushSummary& summary() const noexcept { return summary_; }
    bool shows() const { return summary_.shows(); }
    QString title() const { return summary_.title(); }
    QString text() const { return summary_.text(); }
    QString confirmTitle() const { return summary_.confirmTitle(); }
    QString confirmText() const { return summary_.confirmText(); }
    Confirmation<Domain::ForcePushSummary>* replace() const noexcept { return replace_; }
    ConfirmationBase* replaceBlock() const noexcept { return replace_; }

    RelayCommand* requestForcePushCommand();
    RelayCommand* showHistoryCommand();

signals:
    void summaryChanged();

private:
    void refresh();

    QPointer<Application::RemotesModel> remotes_;
    QPointer<Application::Repository> repository_;
    QPointer<Navigator> navigator_;
    Domain::ForcePushSummary summary_;
    Confirmation<Domain::ForcePushSummary>* replace_;
    RelayCommand* requestForcePushCommand_ = nullptr;
    RelayCommand* showHistoryCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
