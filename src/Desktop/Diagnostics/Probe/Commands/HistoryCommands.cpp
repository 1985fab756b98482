/*
 * Drives the history page for the probe and writes one line per finished command. The commands
 * change the view models or run their commands, then await the read that follows before reporting.
 * They build on each other: "history-file" needs a commit already shown, which "history-select"
 * provides. After a wait the context is checked again, and nothing is written once it is detached.
 * Failures leave as exceptions in place of a result line.
 */
#include "Desktop/Diagnostics/Probe/Commands/HistoryCommands.h"

#include "Application/Live/CommitDetailsModel.h"
#include "Application/Live/HistoryModel.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Diagnostics/Probe/ProbeSurface.h"
#include "Desktop/Views/MainWindow.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/CommitPanel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace Orvo::Desktop::HistoryCommands {

namespace {

// Looked up anew at each use and never cached, so a history that is gone gives this error, not a
// stale reference.
ViewModels::HistoryViewModel& historyOf(const ProbeContext& context)
{
    ViewModels::HistoryViewModel* history = context.shell().history();
    if (!history)
        throw std::runtime_error("The window shows no history.");
    return *history;
}

// An integer within 32 bits, white space around it allowed; std::invalid_argument otherwise.
int indexOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw std::invalid_argument("Not an index: " + text.toStdString());
    return value;
}

QCoro::Task<> writeAfterPageRead(std::shared_ptr<ProbeContext> context)
{
    // The line is built after the read has ended, so its counts and busy flag describe the state
    // at that moment.
    QCoro::Task<> reading = historyOf(*context).model().pageReadAsync();
    co_await std::move(reading);
    if (context->isAttached())
        ProbeContext::write(historyLine(*context));
}

QCoro::Task<> showHistoryAsync(std::shared_ptr<ProbeContext> context)
{
    // The command runs before the read is asked for, so that a read it starts is the one awaited.
    context->shell().navigator()->showHistoryCommand()->execute();
    QCoro::Task<> waiting = writeAfterPageRead(context);
    co_await std::move(waiting);
}

QCoro::Task<> loadMoreAsync(std::shared_ptr<ProbeContext> context)
{
    ViewModels::HistoryViewModel& history = historyOf(*context);
    // Without a further page (or while a read runs) the command cannot run: the read under way is awaited instead.
    QCoro::Task<> loading = history.loadMoreHistoryCommand()->canExecute()
        ? history.loadMoreHistoryCommand()->executeAsync()
        : history.model().pageReadAsync();
    co_await std::move(loading);
    // historyLine fetches the history again, so nothing here uses the reference taken before the
    // wait.
    if (context->isAttached())
        ProbeContext::write(historyLine(*context));
}

// Shows Search, puts the query into the page's search box (whose binding sets the list's query and starts the read
// after its pause), then reports at once or once the read ended.
QCoro::Task<> searchAsync(std::shared_ptr<ProbeContext> context, QString query, bool wait)
{
    ViewModels::Navigator& navigator = *context->shell().navigator();
    if (navigator.section() != Domain::WorkspaceSection::Search)
        navigator.showSearchCommand()->execute();
    QQuickWindow& window = context->window().window();
    // The search page may only just have been switched to. Polishing and handling the pending
    // events gives it the chance to be built before its search box is looked up.
    window.contentItem()->polish();
    QCoreApplication::processEvents();
    QQuickItem* editor = ProbeSurface::find(context->surface().historyView(), QStringLiteral("HistorySearchEditor"));
    editor->setProperty("text", query);
    // The box writes the list's query on edits; a text set from outside is handed over the same way.
    historyOf(*context).setSearchQuery(editor->property("text").toString());
    if (!wait) {
        // Reporting before the read ends lets the caller issue further commands while the search
        // is still under way.
        ProbeContext::write(QStringLiteral("ORVO_SEARCH_STARTED"));
        co_return;
    }
    QCoro::Task<> waiting = writeAfterPageRead(context);
    co_await std::move(waiting);
}

QCoro::Task<> selectAsync(std::shared_ptr<ProbeContext> context, int index)
{
    ViewModels::HistoryViewModel& history = historyOf(*context);
    const Domain::HistoryRows& commits = history.page().commits;
    // The index counts from 0 over the commits of the page as it stands: with 50 commits, 0 to 49
    // are accepted and 50 throws.
    if (index < 0 || index >= commits.size())
        throw std::out_of_range("No commit at that index.");
    // The selection has to come before the load is fetched; the other way round, the wait could be
    // for the previous commit's load.
    history.setSelectedCommit(commits.at(index));
    Application::Loader<Domain::ShownCommit>& shown = history.model().details().shown();
    QCoro::Task<> loading = shown.currentLoadAsync();
    co_await std::move(loading);
    if (!context->isAttached())
        co_return;
    const Domain::ShownCommit& commit = shown.value();
    // A load can end without details, so its completion alone doesn't count as success.
    if (!commit.details)
        throw std::runtime_error("The commit's details were not read.");
    ProbeContext::write(QStringLiteral("ORVO_COMMIT ") + commit.details->commit.id + u' '
        + QString::number(commit.details->files.size()));
}

// Chooses the file at the index of the shown commit's panel and reports the display lines of its diff once read.
QCoro::Task<> selectFileAsync(std::shared_ptr<ProbeContext> context, int index)
{
    // Both objects can be destroyed during the wait below; the QPointers then turn null and don't
    // dangle.
    const QPointer<ViewModels::CommitDetailsViewModel> details = historyOf(*context).details();
    const QPointer<ViewModels::CommitPanel> panel = details ? details->panel() : nullptr;
    if (!panel || !panel->details())
        throw std::runtime_error("No commit is shown.");
    const QList<ViewModels::CommitFileRow>& files = panel->files()->rows();
    if (index < 0 || index >= files.size())
        throw std::out_of_range("No file at that index.");
    // The row is copied because the panel's list may change during the wait, and the copy is
    // compared with the selection afterwards.
    const ViewModels::CommitFileRow chosen = files.at(index);
    panel->setSelectedFile(chosen);
    QCoro::Task<> reading = details->diffReader()->currentReadAsync();
    co_await std::move(reading);
    // Vanished details end the command silently, whereas a panel that was replaced or lost counts
    // as a failed read below.
    if (!context->isAttached() || !details)
        co_return;
    const Application::DiffReader& reader = *details->diffReader();
    const Domain::DiffDocument& document = reader.document();
    // The read ended without the chosen file's diff: failed, cancelled or replaced by another choice.
    const bool read = panel && panel == details->panel() && panel->selectedFile() == chosen
        && document.message != reader.messages().failed && document.message != reader.messages().cancelled;
    if (!read)
        throw std::runtime_error("The commit's diff was not read.");
    ProbeContext::write(QStringLiteral("ORVO_COMMIT_DIFF ") + QString::number(document.presentation.lines.size()));
}

} // namespace

QString historyLine(const ProbeContext& context)
{
    const ViewModels::HistoryViewModel& history = historyOf(context);
    const Domain::ShownHistoryPage& page = history.page();
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    // With 200 commits on page 1, more to come and no read running, the line is "ORVO_HISTORY 200
    // 1 1 0".
    return QStringLiteral("ORVO_HISTORY %1 %2 %3 %4")
        .arg(QString::number(page.commits.size()), QString::number(page.number), flag(page.hasMore),
            flag(history.isHistoryBusy()));
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    // This reports without waiting, so the busy flag can be 1 here and a caller can use it to
    // follow a read.
    loop.add(QStringLiteral("history-state"),
        [probe] { probe->post([](ProbeContext& on) { ProbeContext::write(historyLine(on)); }); });
    loop.add(QStringLiteral("history"), [probe] { probe->postAsync(&showHistoryAsync); });
    loop.add(QStringLiteral("history-more"), [probe] { probe->postAsync(&loadMoreAsync); });
    const auto search = [probe](const QString& argument, bool wait) {
        // The query is decoded before posting, and the posted task gets its own copy of it.
        QString query = ProbeContext::decode(argument);
        probe->postAsync([query = std::move(query), wait](
                             std::shared_ptr<ProbeContext> on) { return searchAsync(std::move(on), query, wait); });
    };
    loop.add(QStringLiteral("search"), [search](const QString& argument) { search(argument, true); });
    loop.add(QStringLiteral("search-start"), [search](const QString& argument) { search(argument, false); });
    loop.add(QStringLiteral("history-select"), [probe](const QString& argument) {
        // Parsed in the handler itself, so a malformed index fails before anything is posted. The
        // range can only be checked later, against the page then shown.
        const int index = indexOf(argument);
        probe->postAsync([index](std::shared_ptr<ProbeContext> on) { return selectAsync(std::move(on), index); });
    });
    loop.add(QStringLiteral("history-file"), [probe](const QString& argument) {
        const int index = indexOf(argument);
        probe->postAsync([index](std::shared_ptr<ProbeContext> on) { return selectFileAsync(std::move(on), index); });
    });
    loop.add(QStringLiteral("history-contains"), [probe](const QString& text) {
        probe->post([text](ProbeContext& on) {
            const ViewModels::CommitDetailsViewModel* details = historyOf(on).details();
            // Answers from the document as it stands, without awaiting a read; with no commit
            // details the result is 0.
            const bool found = details && ProbeContext::shows(details->diff()->document(), text);
            ProbeContext::write(QStringLiteral("ORVO_HISTORY_CONTAINS ") + (found ? u'1' : u'0'));
        });
    });
}

} // namespace Orvo::Desktop::HistoryCommands
