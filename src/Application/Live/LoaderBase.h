#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/LatestRequest.h"
#include "Application/Live/Repository.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

// What every Loader<T> has besides its value: the busy flag, the message, the texts it words outcomes with, the
// repository it follows, and the loads under its own LatestRequest, so that only the newest load lands. Qt has no
// templated QObject: the value lives in Loader<T>, which raises valueChanged here. UI thread only.
//
// Outcomes of a load (the value is left as it was unless the load gave one):
// - a value: it becomes the value;
// - none (the reader found the repository changed): the message is changedMessage, and the last key is forgotten so
//   that the next snapshot reads again;
// - a time-out (TimeoutException): "Git did not answer in time. Refresh and try again.";
// - another failure: the describer's text, else failedMessage;
// - a cancellation (OperationCanceledException) while still the latest: canceledMessage when it is not empty, and
//   the last key is forgotten; an interrupted load that fails otherwise is worded as a cancellation too;
// - a load overtaken by a newer one or by clear changes nothing.
class LoaderBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A loader belongs to its model.")
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)

public:
    using Snapshot = Repository::Snapshot;
    // What in a snapshot decides whether the value must be read again; an invalid QVariant is none. Keys are
    // compared with QVariant's equality (a type of our own compares with its operator==).
    using KeyFunction = std::function<QVariant(const Snapshot&)>;
    // Words a failure; none leaves it to failedMessage.
    using FailureDescriber = std::function<std::optional<QString>(std::exception_ptr)>;

    ~LoaderBase() override;

    // "Git did not answer in time. Refresh and try again."
    static const QString& timedOutMessage();
    // "Repository changed. Open the list again."
    static const QString& defaultChangedMessage();

    bool isBusy() const noexcept { return isBusy_; }
    // Why the value is missing or old; empty when all is well.
    const QString& message() const noexcept { return message_; }

    // The owning model sets these right after construction.
    const QString& changedMessage() const noexcept { return changedMessage_; }
    void setChangedMessage(QString text) { changedMessage_ = std::move(text); }
    const QString& failedMessage() const noexcept { return failedMessage_; }
    void setFailedMessage(QString text) { failedMessage_ = std::move(text); }
    // Empty (the default) leaves the message as it is after a cancellation.
    const QString& canceledMessage() const noexcept { return canceledMessage_; }
    void setCanceledMessage(QString text) { canceledMessage_ = std::move(text); }
    void setDescribeFailure(FailureDescriber describe) { describeFailure_ = std::move(describe); }
    // The repository whose snapshots feed reloads; with a key function, the loader follows every snapshot it
    // applies.
    Repository* source() const noexcept { return source_; }
    void setSource(Repository* source);
    void setKey(KeyFunction key);

    // Reads again with the read function when the source has a snapshot and a read function is set; otherwise
    // the value goes back to the initial value and the task is the current load's.
    virtual QCoro::Task<> reloadAsync() = 0;
    // Does nothing without a key function or when the snapshot's key equals the last one; otherwise remembers the
    // key and clears the loader (a key that is none) or reloads.
    void follow(const Snapshot& snapshot);
    // Follows the source's snapshot when it has one; ends when the current load has ended, so that the caller
    // knows the value is there.
    QCoro::Task<> showAsync();
    // Ends when the load current at the call has ended (at once when none runs). Never fails.
    QCoro::Task<> currentLoadAsync() const;
    // Any running load becomes stale; not busy, no message, the initial value, the last key forgotten.
    void clear();
    // Cancels the running load's token, which stays the latest so that its cancellation is reported; not busy at
    // once.
    void interrupt();
    // Takes the loader's offer back from the cancel registry for good (an owner dropping it for ever).
    void leaveCancelRegistry();

signals:
    void valueChanged();
    void isBusyChanged();
    void messageChanged();

protected:
    // With a cancel registry, the loader offers its running load to the Cancel command (canCancel while busy,
    // cancel interrupts), and every change of isBusy raises the registry's changed.
    explicit LoaderBase(CancelRegistry* cancelRegistry, QObject* parent);

    // One load from its start to its end, as Loader<T>::loadAsync runs it.
    struct Run {
        LatestRequest::Scope scope;
        std::shared_ptr<AsyncCompletion> done;
    };
    // Begins a scope (cancelling the load before), busy, no message; the run becomes the current load.
    Run beginLoad();
    // A load that gave none while still current.
    void landChanged();
    // A load that failed.
    void landFailure(const LatestRequest::Scope& scope, const std::exception_ptr& failure);
    // Not busy when still the latest; the scope is disposed and the run's waiters go on.
    void endLoad(Run& run);

    virtual void resetValue() = 0;

private:
    void setBusy(bool busy);
    void setMessage(const QString& text);
    void subscribe();
    QString describe(const std::exception_ptr& failure) const;

    bool isBusy_ = false;
    QString message_;
    QString changedMessage_;
    QString failedMessage_;
    QString canceledMessage_;
    FailureDescriber describeFailure_;
    QPointer<Repository> source_;
    KeyFunction key_;
    QVariant lastKey_;
    QMetaObject::Connection following_;
    std::shared_ptr<AsyncCompletion> current_;
    LatestRequest latest_;
    QPointer<CancelRegistry> cancelRegistry_;
    CancelRegistry::Registration cancelRegistration_;
};

} // namespace Orvo::Application
