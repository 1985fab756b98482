/*
 * Drives the sync panel and the tool bar's transfer buttons for the probe, and reports their state
 * as marker lines. Handlers decode or trim their argument on the input thread and post the rest to
 * the UI thread. Words that change something, and "sync-state", are coroutines that await the
 * repository's overview read before they write their final line, so that the line shows loaded
 * data; the other words read the state as it stands. After an await the coroutines ask
 * isAttached() before they touch the window's objects, since it may have closed meanwhile.
 */
#include "Desktop/Diagnostics/Probe/Commands/SyncCommands.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Views/MainWindow.h"
#include "ViewModels/Commands/Command.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Orvo::Desktop::SyncCommands {

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The read of the sync overview under way, or a finished task when none runs.
QCoro::Task<> overviewLoadAsync(const ProbeContext& context)
{
    Application::Repository* repository = context.shell().repository();
    // The lambda captures nothing, so its coroutine depends on no closure that is gone after the
    // call. Callers can await the result without knowing whether a repository is open.
    if (!repository || !repository->hasRepository())
        return []() -> QCoro::Task<> { co_return; }();
    return repository->remotes().loader().currentLoadAsync();
}

// The one row that matches; a failure when none or several do.
template <typename Rows, typename Matches> auto single(const Rows& rows, Matches matches, const char* kind)
{
    // The second search resumes just behind the first match: for "origin", "fork", "origin" the
    // first stops at 0, the second starts at 1 and finds 2, which throws. An empty list fails at
    // the first test.
    const auto found = std::find_if(rows.cbegin(), rows.cend(), matches);
    if (found == rows.cend())
        throw std::invalid_argument(std::string("No ") + kind + " row has that name.");
    if (std::find_if(std::next(found), rows.cend(), matches) != rows.cend())
        throw std::invalid_argument(std::string("More than one ") + kind + " row has that name.");
    // The return type is plain auto, so a copy leaves the function and stays valid when the rows
    // passed in were a temporary.
    return *found;
}

// The context is taken by value, so the coroutine's frame owns a share of it across the await. A
// read that fails throws past the write, and no state line appears.
QCoro::Task<> writeStateAfterLoad(std::shared_ptr<ProbeContext> context)
{
    QCoro::Task<> loading = overviewLoadAsync(*context);
    co_await std::move(loading);
    if (context->isAttached())
        ProbeContext::write(stateLine(*context));
}

// Chooses the one remote row of that name, or the one upstream row whose branch has that source ref, then awaits the
// read the choice started. No such row, two of them or no sync panel fail the work, so that no line is written.
QCoro::Task<> selectAsync(std::shared_ptr<ProbeContext> context, QString name, bool remote)
{
    QQuickWindow& window = context->window().window();
    window.contentItem()->polish();
    // Events already queued on this thread are handled before the rows are read, so changes
    // waiting there come first. Other posted probe work can run inside this call, which is why the
    // panel is looked up after it.
    QCoreApplication::processEvents();
    ViewModels::SyncViewModel* sync = context->shell().sync();
    if (!sync)
        throw std::runtime_error("No sync panel is shown.");
    if (remote) {
        const ViewModels::SyncRemoteRow row = single(
            sync->selection()->remoteRows(),
            [&name](const ViewModels::SyncRemoteRow& each) { return each.name == name; }, "remote");
        sync->chooseRemoteCommand()->execute(QVariant::fromValue(row));
    } else {
        const ViewModels::SyncSelection::Row row = single(
            sync->selection()->branches(),
            [&name](const ViewModels::SyncSelection::Row& each) { return each->branch().sourceRef == name; },
            "upstream branch");
        // The variant is made for a plain QObject pointer, not for the row's holder type; the
        // local row keeps its holder during the call.
        sync->chooseBranchCommand()->execute(QVariant::fromValue<QObject*>(row.get()));
    }
    // Asked for after the command has executed: asked for earlier, it could be a read from before
    // the choice.
    QCoro::Task<> loading = overviewLoadAsync(*context);
    co_await std::move(loading);
    if (context->isAttached())
        ProbeContext::write(QStringLiteral("ORVO_SYNC_SELECTION_OK"));
}

// Presses Fetch, Pull or Push on the tool bar and waits for the transfer and the read after it; reports its result,
// or its start and end.
QCoro::Task<> runAsync(std::shared_ptr<ProbeContext> context, QString action, bool report)
{
    // The words "fetch" and "pull" are compared; whatever else arrives, an empty word included,
    // takes the push branch.
    const QString name = action == QStringLiteral("fetch") ? QStringLiteral("FetchButton")
        : action == QStringLiteral("pull")                 ? QStringLiteral("PullButton")
                                                           : QStringLiteral("PushButton");
    QQuickItem* button = context->surface().find(name);
    if (!button)
        throw std::runtime_error("The tool bar shows no " + name.toStdString() + ".");
    // Stays empty when a result is to be reported, and an empty function is not called. Otherwise
    // the start marker is written once the command has started and before its end is awaited, so
    // "sync-poll" can be used during the transfer.
    std::function<void()> afterStart;
    if (!report)
        afterStart = [] { ProbeContext::write(QStringLiteral("ORVO_SYNC_STARTED")); };
    QCoro::Task<bool> pressing = ProbeContext::pressAsync(button, std::move(afterStart));
    const bool ran = co_await std::move(pressing);
    if (!context->isAttached())
        co_return;
    // The start marker was not written in this case, so this is the command's one line.
    if (!ran) {
        ProbeContext::write(QStringLiteral("ORVO_SYNC_DISABLED"));
        co_return;
    }
    // The command's end is not enough: the overview read current at that point is awaited too, so
    // that words sent after the final line find its data.
    QCoro::Task<> loading = overviewLoadAsync(*context);
    co_await std::move(loading);
    if (!context->isAttached())
        co_return;
    if (report)
        ProbeContext::write(QStringLiteral("ORVO_SYNC_RESULT ") + context->shell().statusBar()->syncOperationText());
    else
        ProbeContext::write(QStringLiteral("ORVO_SYNC_FINISHED"));
}

// "sync-counts", "sync-target" and every other word: the result line.
QString lineOf(const ProbeContext& context, const QString& word)
{
    const ViewModels::SyncViewModel* sync = context.shell().sync();
    if (word == QStringLiteral("sync-counts"))
        return QStringLiteral("ORVO_SYNC_COUNTS ") + (sync ? sync->countsText() : QString());
    // Base64 keeps the destination free of blanks and line breaks, so it stays one field:
    // "origin/main" is written as "b3JpZ2luL21haW4=". Without a panel the field is empty.
    if (word == QStringLiteral("sync-target"))
        return QStringLiteral("ORVO_SYNC_TARGET ")
            + QString::fromLatin1((sync ? sync->pushDestination() : QString()).toUtf8().toBase64());
    return QStringLiteral("ORVO_SYNC_RESULT ") + context.shell().statusBar()->syncOperationText();
}

} // namespace

QString stateLine(const ProbeContext& context)
{
    const Application::Repository* repository = context.shell().repository();
    ViewModels::SyncViewModel* panel = context.shell().sync();
    // Keeps the same seven fields without a panel, so a reader splits both forms alike; a
    // repository that is writing gives "ORVO_SYNC 0 1 0 0 0 - -".
    if (!panel)
        return QStringLiteral("ORVO_SYNC 0 %1 0 0 0 - -").arg(flag(repository && repository->isWriting()));
    ViewModels::SyncViewModel& sync = *panel;
    const ViewModels::SyncSelection& selection = *sync.selection();
    const std::optional<Domain::RepositoryRemote> remote = selection.remote();
    const ViewModels::SyncBranchRow* branch = selection.selectedBranch();
    // One call of arg fills all the places in a single pass, so a "%1" within a remote's name
    // stays as it is. An idle panel that can fetch and pull, with "origin" chosen and no branch,
    // gives "ORVO_SYNC 0 0 1 1 0 origin -".
    return QStringLiteral("ORVO_SYNC %1 %2 %3 %4 %5 %6 %7")
        .arg(flag(sync.isSyncBusy()), flag(repository && repository->isWriting()),
            flag(sync.fetchCommand()->canExecute()), flag(sync.pullCommand()->canExecute()),
            flag(sync.pushCommand()->canExecute()), remote ? remote->name : QStringLiteral("-"),
            branch ? branch->branch().sourceRef : QStringLiteral("-"));
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    // Waits for the read under way, while "sync-poll" answers at once, even in the middle of a
    // read or a transfer.
    loop.add(QStringLiteral("sync-state"), [probe] { probe->postAsync(&writeStateAfterLoad); });
    loop.add(QStringLiteral("sync-poll"),
        [probe] { probe->post([](ProbeContext& on) { ProbeContext::write(stateLine(on)); }); });
    for (const QString& word :
        { QStringLiteral("sync-counts"), QStringLiteral("sync-target"), QStringLiteral("sync-result") })
        loop.add(
            word, [probe, word] { probe->post([word](ProbeContext& on) { ProbeContext::write(lineOf(on, word)); }); });
    const auto select = [probe](const QString& argument, bool remote) {
        // Bad base64 throws here on the input thread, so the loop writes the error marker and no
        // choice is posted.
        QString name = ProbeContext::decode(argument);
        probe->postAsync([name = std::move(name), remote](
                             std::shared_ptr<ProbeContext> on) { return selectAsync(std::move(on), name, remote); });
    };
    loop.add(QStringLiteral("sync-remote"), [select](const QString& argument) { select(argument, true); });
    loop.add(QStringLiteral("sync-branch"), [select](const QString& argument) { select(argument, false); });
    const auto run = [probe](QString action, bool report) {
        probe->postAsync([action = std::move(action), report](
                             std::shared_ptr<ProbeContext> on) { return runAsync(std::move(on), action, report); });
    };
    loop.add(QStringLiteral("sync-fetch"), [run] { run(QStringLiteral("fetch"), true); });
    loop.add(QStringLiteral("sync-pull"), [run] { run(QStringLiteral("pull"), true); });
    loop.add(QStringLiteral("sync-push"), [run] { run(QStringLiteral("push"), true); });
    // The argument is plain text, not base64. The loop keeps further blanks in it, so "sync-start
    // fetch" arrives as " fetch" and is trimmed before it is compared.
    loop.add(QStringLiteral("sync-start"), [run](const QString& argument) { run(argument.trimmed(), false); });
}

} // namespace Orvo::Desktop::SyncCommands
