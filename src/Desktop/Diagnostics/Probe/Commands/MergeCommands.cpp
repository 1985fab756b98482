/*
 * Drives a merge through the same buttons a user would press and writes lines about what came of
 * it. The state, layout and message words run as short posted work, while the two action words
 * share one coroutine that finds a button, presses it and picks the answer from the button's
 * command type and from whether it ran. Work that measures or looks for items lays the window out
 * first. Merge, resolution and repository may each be absent in the state report, which then
 * writes zeros. Nothing is stored here, so each report reads the live view models.
 */
#include "Desktop/Diagnostics/Probe/Commands/MergeCommands.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Desktop/Diagnostics/Probe/Commands/LayoutCommands.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Views/MainWindow.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Conflicts/ResolutionViewModel.h"
#include "ViewModels/Merge/MergeViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <stdexcept>

namespace Orvo::Desktop::MergeCommands {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

void layOutWindow(ProbeContext& context)
{
    LayoutCommands::layOut(*context.window().window().contentItem());
}

// The merge or rebase page the window shows.
QQuickItem& operationView(ProbeContext& context)
{
    return *context.surface().operationView();
}

// Fields: a merge is under way, the number of conflicts, finishing is possible, a write runs, the
// abort question is open. A merge with two conflicts that cannot be finished yet gives "ORVO_MERGE
// 1 2 0 0 0". No layout is needed, as nothing is measured.
void reportState(ProbeContext& context)
{
    const ViewModels::ShellViewModel& shell = context.shell();
    const Application::Repository* repository = shell.repository();
    const ViewModels::ResolutionViewModel* resolution = shell.resolution();
    ViewModels::MergeViewModel* merge = shell.merge();
    const bool canFinish = merge != nullptr && merge->finishMergeCommand()->canExecute(QVariant());
    ProbeContext::write(QStringLiteral("ORVO_MERGE %1 %2 %3 %4 %5")
                            .arg(flag(repository != nullptr && repository->hasMerge()),
                                QString::number(resolution != nullptr ? resolution->conflicts().size() : 0),
                                flag(canFinish), flag(repository != nullptr && repository->isWriting()),
                                flag(merge != nullptr && merge->abort()->isOpen())));
}

void reportLayout(ProbeContext& context)
{
    layOutWindow(context);
    const QQuickItem* list = ProbeSurface::tryFind(&operationView(context), QStringLiteral("ConflictList"));
    // A missing or hidden list gets NaN, which compares false with any number, so the test below
    // gives "0" for it without a branch of its own. A height of 20 gives "1", 19.9 gives "0".
    const double height = list != nullptr && list->isVisible() ? list->height() : std::nan("");
    ProbeContext::write(QStringLiteral("ORVO_MERGE_LAYOUT ") + flag(height >= 20));
}

// Sets the editor's whole text, so an earlier message is replaced, not extended.
void typeMessage(ProbeContext& context, const QString& message)
{
    layOutWindow(context);
    ProbeSurface::find(context.surface().mergeView(), QStringLiteral("MergeMessageEditor"))
        ->setProperty("text", message);
    ProbeContext::write(QStringLiteral("ORVO_MERGE_MESSAGE_OK"));
}

// Without a repository, a last write or a result, the line is the bare prefix with its trailing
// blank. Otherwise the message follows, and the commit id if there is one: "Merged" and "abc123"
// give "ORVO_MERGE_RESULT Merged abc123".
QString resultLine(const ProbeContext& context)
{
    QString line = QStringLiteral("ORVO_MERGE_RESULT ");
    Application::Repository* repository = context.shell().repository();
    if (!repository)
        return line;
    const std::optional<Application::WriteOutcome>& last = repository->writer().lastWrite();
    if (!last || !last->result)
        return line;
    line += last->result->message;
    if (last->result->commitId)
        line += u' ' + *last->result->commitId;
    return line;
}

// Presses the action's button on the operation page and reports as the command word asks.
QCoro::Task<> actAsync(std::shared_ptr<ProbeContext> context, QString action, bool report)
{
    layOutWindow(*context);
    QQuickItem* button = ProbeSurface::find(&operationView(*context), buttonFor(action));
    // Settled before the press, so the button is not read again after the wait, when the page may
    // have changed. A button without a "command" property gives null here and counts as not
    // asynchronous.
    const bool isAsync
        = qobject_cast<ViewModels::AsyncCommand*>(button->property("command").value<QObject*>()) != nullptr;
    // Stays empty for "merge-action" and for commands that are not asynchronous; only
    // "merge-start" on an asynchronous command announces its start.
    std::function<void()> started;
    if (!report && isAsync)
        started = [] { ProbeContext::write(QStringLiteral("ORVO_MERGE_STARTED")); };
    QCoro::Task<bool> pressing = ProbeContext::pressAsync(button, std::move(started));
    const bool ran = co_await std::move(pressing);
    // Comes before every answer below, so nothing is written once the context is detached.
    if (!context->isAttached())
        co_return;
    // The press did not run the command, so there is no outcome to report, whichever word was
    // used.
    if (!ran) {
        ProbeContext::write(QStringLiteral("ORVO_MERGE_DISABLED"));
        co_return;
    }
    // Such a command has no write result to wait for, so both words give the same answer.
    if (!isAsync) {
        ProbeContext::write(QStringLiteral("ORVO_MERGE_ACTION_OK"));
        co_return;
    }
    // For an asynchronous command, "merge-action" writes the last write's result, while
    // "merge-start" writes only that it finished, after its earlier start line.
    ProbeContext::write(report ? resultLine(*context) : QStringLiteral("ORVO_MERGE_FINISHED"));
}

} // namespace

// Words are compared exactly, so "Finish" with a capital falls through to the last line. "abort"
// and "confirm-abort" name two different buttons and so need a command each.
QString buttonFor(const QString& action)
{
    if (action == u"editor")
        return QStringLiteral("ConflictEditorButton");
    if (action == u"tool")
        return QStringLiteral("MergeToolButton");
    if (action == u"stage")
        return QStringLiteral("StageResolutionButton");
    if (action == u"finish")
        return QStringLiteral("FinishMergeButton");
    if (action == u"abort")
        return QStringLiteral("RequestAbortMergeButton");
    if (action == u"confirm-abort")
        return QStringLiteral("ConfirmAbortMergeButton");
    return QStringLiteral("KeepMergeButton");
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    loop.add(QStringLiteral("merge-state"), [probe] { probe->post(&reportState); });
    loop.add(QStringLiteral("merge-view"), [probe] {
        probe->post([](ProbeContext& on) {
            if (ViewModels::Navigator* navigator = on.shell().navigator())
                navigator->showMergeCommand()->execute(QVariant());
            // Written even when there is no navigator and no page was opened; merge-state tells
            // what is really there.
            ProbeContext::write(QStringLiteral("ORVO_MERGE_VIEW"));
        });
    });
    loop.add(QStringLiteral("merge-layout"), [probe] { probe->post(&reportLayout); });
    loop.add(QStringLiteral("merge-message"), [probe](const QString& argument) {
        // Decoded in the handler, so the posted work carries the finished text and an argument
        // that fails to decode queues nothing.
        const QString message = ProbeContext::decode(argument);
        probe->post([message](ProbeContext& on) { typeMessage(on, message); });
    });
    // Shared by the two action words, which differ only in the flag; each handler keeps its own
    // copy and, through it, a share of the context.
    const auto act = [probe](const QString& action, bool report) {
        probe->postAsync(
            [action, report](std::shared_ptr<ProbeContext> on) { return actAsync(std::move(on), action, report); });
    };
    loop.add(QStringLiteral("merge-action"), [act](const QString& argument) { act(argument, true); });
    loop.add(QStringLiteral("merge-start"), [act](const QString& argument) { act(argument, false); });
}

} // namespace Orvo::Desktop::MergeCommands
