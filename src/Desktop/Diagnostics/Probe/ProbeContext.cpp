/*
 * Carries probe work from any thread to the UI thread and stops it when the window goes. post
 * queues an event on the receiver, guarded runs it and hands failures to the sink, and postAsync
 * builds on post by starting a coroutine that catches its own failures. One mutex guards the
 * receiver pointer, whose null value means detached. The static helpers run commands, write marker
 * lines and decode arguments without any of that state.
 */
#include "Desktop/Diagnostics/Probe/ProbeContext.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Diagnostics/Probe/ProbeOutput.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"

#include <QByteArray>
#include <QMetaObject>

#include <stdexcept>

namespace Orvo::Desktop {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

int countOf(const ViewModels::StatusList* list)
{
    return list ? list->count() : 0;
}

// Runs the posted asynchronous work to its end; a failure goes to the sink.
QCoro::Task<> runGuarded(
    ProbeContext::AsyncWork work, std::shared_ptr<ProbeContext> context, ProbeContext::FailureSink failures)
{
    // The work and the context are parameters held in this frame, so a lambda's captures stay
    // alive while its coroutine is suspended. The call itself is inside the try, so work that
    // throws before it returns a task is caught too.
    try {
        QCoro::Task<> running = work(context);
        co_await std::move(running);
    } catch (const Domain::OperationCanceledException&) {
        // The window went while the work waited.
    } catch (...) {
        if (failures)
            failures(std::current_exception());
    }
}

} // namespace

ProbeContext::ProbeContext(MainWindow& window, ViewModels::ShellViewModel& shell, SyntheticPreview& preview,
    QObject& receiver, FailureSink failures)
    : window_(window)
    , shell_(shell)
    , preview_(preview)
    , surface_(window)
    , failures_(std::move(failures))
    , receiver_(&receiver)
{
}

void ProbeContext::post(Work work)
{
    // Held until the event is queued, so detach cannot clear the receiver between the test and its
    // use. The queued connection never runs the work inside this call; run here, its isAttached()
    // would lock the same mutex again.
    const std::lock_guard<std::mutex> lock(posting_);
    if (!receiver_)
        return;
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this(), work = std::move(work)] {
            // Asked again because the window may have gone between posting and running.
            if (self->isAttached())
                self->guarded(work);
        },
        Qt::QueuedConnection);
}

void ProbeContext::postAsync(AsyncWork work)
{
    post([work = std::move(work)](ProbeContext& context) {
        // A QCoro task starts at once and runs on after its handle is dropped, so nothing needs to
        // keep it. Failures after the first await no longer pass through guarded, hence the sink
        // is handed over.
        auto running = runGuarded(work, context.shared_from_this(), context.failures_);
        Q_UNUSED(running);
    });
}

void ProbeContext::guarded(const Work& work)
{
    try {
        work(*this);
    } catch (...) {
        if (failures_)
            failures_(std::current_exception());
    }
}

bool ProbeContext::isAttached() const
{
    const std::lock_guard<std::mutex> lock(posting_);
    return receiver_ != nullptr;
}

void ProbeContext::detach()
{
    {
        const std::lock_guard<std::mutex> lock(posting_);
        // Cleared before the cancellation, so work that the cancellation wakes already finds the
        // context detached. The lock is released first, as such work may call isAttached().
        receiver_ = nullptr;
    }
    lifetime_.cancel();
}

// A missing view model or list counts as 0: "ORVO_STATUS 1 2 0 0" is an open repository with two
// staged files, none unstaged and no error.
void ProbeContext::report(const QString& name) const
{
    const Application::Repository* repository = shell_.repository();
    const ViewModels::FileStatusViewModel* files = shell_.workspace().fileStatus;
    write(QStringLiteral("ORVO_%1 %2 %3 %4 %5")
              .arg(name, flag(repository && repository->hasRepository()),
                  QString::number(files ? countOf(files->stagedFiles()) : 0),
                  QString::number(files ? countOf(files->unstagedFiles()) : 0),
                  flag(!shell_.statusBar()->errorMessage().isEmpty())));
}

void ProbeContext::write(const QString& line)
{
    ProbeOutput::writeLine(line);
}

QCoro::Task<bool> ProbeContext::pressAsync(QObject* button, std::function<void()> afterStart)
{
    // A null button, a missing property and a property of another type all end as a null command,
    // which runAsync answers with false.
    ViewModels::Command* command
        = button ? qobject_cast<ViewModels::Command*>(button->property("command").value<QObject*>()) : nullptr;
    return runAsync(command, std::move(afterStart));
}

QCoro::Task<bool> ProbeContext::runAsync(ViewModels::Command* command, std::function<void()> afterStart)
{
    if (!command || !command->canExecute())
        co_return false;
    if (auto* asynchronous = qobject_cast<ViewModels::AsyncCommand*>(command)) {
        QCoro::Task<> running = asynchronous->executeAsync();
        // Called between the start and the await, so a marker written here comes before the wait
        // for the end. For a command that is not asynchronous, execute() has already returned by
        // then.
        if (afterStart)
            afterStart();
        co_await std::move(running);
        co_return true;
    }
    command->execute();
    if (afterStart)
        afterStart();
    co_return true;
}

bool ProbeContext::shows(const Domain::DiffDocument& document, const QString& text)
{
    const Domain::DisplayLines& lines = document.lines();
    for (qsizetype index = 0; index < lines.size(); ++index)
        if (lines.at(index).text.contains(text, Qt::CaseSensitive))
            return true;
    return false;
}

QString ProbeContext::decode(const QString& argument)
{
    QByteArray text = argument.toLatin1();
    // Characters outside Latin-1 are lost in the conversion, so the round trip differs and the
    // argument is refused.
    if (QString::fromLatin1(text) != argument)
        throw std::invalid_argument("The argument is not base64.");
    // Removed first because the strict decoding below stops at them: "T3J2 bw==" becomes
    // "T3J2bw==" and decodes to "Orvo".
    text.replace(' ', QByteArray()).replace('\t', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::invalid_argument("The argument is not base64.");
    return QString::fromUtf8(*decoded);
}

} // namespace Orvo::Desktop
