#pragma once

#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

class Command;

// A merge or a rebase stopped in progress, as its page, its banner and the sidebar's entry show it: the overview's
// texts, the message of the commit it makes next as the user edits it, and aborting after a question about the stop
// it was asked at. The message is git's own until the user changes it; each operation says when git moved to
// another stop (restart). UI thread only; lives as long as the repository's feature set.
class OperationViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An operation in progress is offered by its page.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(QString direction READ direction NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString remaining READ remaining NOTIFY overviewChanged FINAL)
    // The share of the work done (resolved files, applied steps), 0 to 100.
    Q_PROPERTY(double progress READ progress NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString progressText READ progressText NOTIFY overviewChanged FINAL)
    Q_PROPERTY(bool hasMarkers READ hasMarkers NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarCount READ sidebarCount NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarTip READ sidebarTip NOTIFY overviewChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* abort READ abortBlock CONSTANT FINAL)

public:
    ~OperationViewModel() override;

    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    // The subject is the identity of the stop being aborted.
    Confirmation<QString>* abort() const noexcept { return abort_; }
    ConfirmationBase* abortBlock() const noexcept { return abort_; }

    virtual QString direction() const = 0;
    virtual QString remaining() const = 0;
    virtual double progress() const = 0;
    virtual QString progressText() const = 0;
    virtual bool hasMarkers() const = 0;
    virtual QString sidebarCount() const = 0;
    virtual QString sidebarTip() const = 0;

signals:
    void overviewChanged();
    void messageChanged();

protected:
    // What aborting needs: the write, the question's text, whether the operation's writes can run now, and the
    // identity of the stop in a snapshot (none: nothing to abort). The repository outlives the view model.
    struct Abort {
        Confirmation<QString>::Write write;
        QString text;
        std::function<bool()> canRun;
        std::optional<QString> (Domain::RepositorySnapshot::*identity)() const = nullptr;
    };
    OperationViewModel(Application::Repository& repository, Abort abort, QObject* parent);

    // Git moved to another stop (or the operation began or ended): its message replaces the user's, and a question
    // asked about the stop before it closes.
    void restart(const QString& message);
    // Asks the question about the current stop.
    RelayCommand* requestAbortCommand() const noexcept { return requestAbort_; }
    // The command that commits with the message, asked again when the message changes.
    virtual Command* messageCommand() = 0;

    QPointer<Application::Repository> repository_;

private:
    QString message_;
    Confirmation<QString>* abort_;
    RelayCommand* requestAbort_;
};

} // namespace Orvo::ViewModels
