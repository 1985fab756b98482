#pragma once

#include "ViewModels/Commands/Command.h"

#include <QCoroTask>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::ViewModels {

// A command that runs an asynchronous action on the UI thread, with an optional guard. By default runs do not
// overlap: while one is unfinished the command cannot run, and canExecuteChanged is raised when a run starts and
// when it ends. A command made with Overlap::Allowed stays enabled while runs are unfinished.
//
// A run that fails is caught here, once the run has ended, and handed to UnhandledFailures: no exception reaches
// Qt's event loop, and the process ends as it would for any failure nothing handled.
class AsyncCommand final : public Command {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A command is offered by its view model.")
    // A run is unfinished.
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged FINAL)

public:
    using Run = std::function<QCoro::Task<>(const QVariant&)>;
    using Guard = std::function<bool(const QVariant&)>;
    enum class Overlap { Refused, Allowed };

    AsyncCommand(Run run, Guard guard, Overlap overlap = Overlap::Refused, QObject* parent = nullptr);
    // A command without a parameter.
    explicit AsyncCommand(std::function<QCoro::Task<>()> run, std::function<bool()> guard = {},
        Overlap overlap = Overlap::Refused, QObject* parent = nullptr);

    bool canExecute(const QVariant& parameter = QVariant()) const override;
    // Starts a run when the command can run; the run goes on by itself.
    void execute(const QVariant& parameter = QVariant()) override;
    // The same, for a caller that waits for the run to end; completes at once when the command cannot run. Never
    // fails: a failed run has been reported when it completes.
    QCoro::Task<> executeAsync(QVariant parameter = QVariant());

    bool isRunning() const noexcept { return runs_ > 0; }
    bool allowsOverlap() const noexcept { return overlap_ == Overlap::Allowed; }

signals:
    void isRunningChanged();

private:
    void started();
    void ended();

    Run run_;
    Guard guard_;
    Overlap overlap_;
    int runs_ = 0;
};

} // namespace Orvo::ViewModels
