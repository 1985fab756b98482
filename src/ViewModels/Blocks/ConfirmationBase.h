#pragma once

#include "Application/Live/Repository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The confirm-before-acting block without its subject's type (a QObject cannot be a template; Confirmation<T> adds
// the subject). A view model asks by handing over a subject; the dialog bound here shows the question (text), a
// Confirm and a Cancel button, a running indicator and a message. Confirming runs the confirm function for the
// subject: no message back closes the block, a message keeps it open showing that message.
//
// Qt has only changed signals: where a property and its dependents change together, their signals follow the order
// the block announces them in (subject, isOpen, text), and the commands that depend on them are asked again after
// them. Setting a property to an equal value raises nothing. UI thread only.
class ConfirmationBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A confirmation is offered by its view model.")
    Q_PROPERTY(QVariant subject READ subjectValue NOTIFY subjectChanged FINAL)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* confirmCommand READ confirmCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)

public:
    using Guard = std::function<bool()>;
    using ConfirmTask = QCoro::Task<std::optional<QString>>;

    ~ConfirmationBase() override;

    // A subject is present.
    virtual bool isOpen() const = 0;
    // The question: empty without a subject (the text function is then not called).
    QString text() const;
    // The failure or result sentence under the question.
    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    // A confirmed action runs.
    bool isRunning() const noexcept { return isRunning_; }

    // Runs confirmAsync; enabled by canConfirm.
    AsyncCommand* confirmCommand();
    // Runs cancel; always enabled.
    RelayCommand* cancelCommand();

    // No subject, no message.
    void close();
    // Ignored while a confirmed action runs; otherwise close.
    void cancel();
    // A subject is present, nothing runs and the guard holds.
    bool canConfirm() const;
    // Runs the confirm function for the subject present now. The block keeps that run's answer even when another
    // subject was requested meanwhile: a message is shown beside the new subject, no message closes it. A failing
    // confirm function leaves the subject and message as they were and fails this task once isRunning is false.
    QCoro::Task<> confirmAsync();

signals:
    void subjectChanged();
    void isOpenChanged();
    void textChanged();
    void messageChanged();
    void isRunningChanged();

protected:
    // With a repository: the guard defaults to its canWrite, the confirm command is asked again in its re-query
    // passes, and the text is announced again after every snapshot it applies. Without one (standalone) the guard
    // is required and the owner asks the confirm command again itself.
    ConfirmationBase(Application::Repository* repository, Guard guard, QObject* parent);

    virtual QVariant subjectValue() const = 0;
    virtual QString subjectText() const = 0;
    // The confirm function bound to the subject present now; empty without one.
    virtual std::function<ConfirmTask()> boundConfirm() const = 0;
    virtual void clearSubject() = 0;
    // After the subject changed: raises subject, isOpen and text, then asks the confirm command again.
    void announceSubject();

private:
    void setIsRunning(bool running);

    QPointer<Application::Repository> repository_;
    Guard guard_;
    QString message_;
    bool isRunning_ = false;
    AsyncCommand* confirmCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
