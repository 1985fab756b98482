/*
 * Turns the navigator's section, the search text, the branch scope and an optional file path into
 * reads of the repository's history model, and passes the model's changes on to the views. The
 * setters store a value first and then call restart, which builds the filter from the stored
 * state. Entering another section goes through followSection, choosing the same one again through
 * reselect. Commands are created on first request and owned as children; the two whose
 * availability depends on reads and writes are also registered with the repository's requery.
 */
#include "ViewModels/History/HistoryViewModel.h"

#include "ViewModels/Status/StatusRow.h"
#include "ViewModels/Status/StatusSelection.h"

#include <utility>

namespace Orvo::ViewModels {

using Domain::WorkspaceSection;

HistoryViewModel::HistoryViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , model_(repository.history())
    , navigator_(navigator)
    , commits_(new HistoryList(this))
{
    commits_->show(model_.page());
    // The list takes the new page before pageChanged goes out, so a listener that looks up
    // selectedIndex or the rows finds the page being announced.
    connect(&model_, &Application::HistoryModel::pageChanged, this, [this] {
        commits_->show(model_.page());
        emit pageChanged();
    });
    connect(&model_, &Application::HistoryModel::selectedChanged, this, &HistoryViewModel::selectedCommitChanged);
    // Whether cancel is offered depends on the running read, so both signals follow the one
    // change.
    connect(&model_, &Application::HistoryModel::isReadingChanged, this, [this] {
        emit isHistoryBusyChanged();
        emit showHistoryCancelChanged();
    });
    // The getters create both commands here, so they are registered even if no view has asked for
    // them yet.
    repository.requery().add({ loadMoreHistoryCommand(), searchHistoryCommand() });
    model_.setIsShown(canShowFeed());
}

HistoryViewModel::~HistoryViewModel()
{
    // The pointer is null if the repository was destroyed first. Otherwise the commands must leave
    // the requery now: they are children, which QObject deletes after this body has run.
    if (repository_) {
        repository_->requery().remove(loadMoreHistoryCommand_);
        repository_->requery().remove(searchHistoryCommand_);
    }
}

void HistoryViewModel::setSearchQuery(const QString& query)
{
    if (query == searchQuery_)
        return;
    searchQuery_ = query;
    // Typing asks for a delayed restart. In another section the text is just kept, and
    // followSection reads with it once Search is entered.
    if (section() == WorkspaceSection::Search)
        restart(true, false);
    emit searchQueryChanged();
}

void HistoryViewModel::setHistoryAllBranches(bool allBranches)
{
    if (allBranches == historyAllBranches_)
        return;
    historyAllBranches_ = allBranches;
    // Without a repository or outside the feed the scope is just stored, and the next restart
    // picks it up.
    if (canShowHistory())
        restart(false, true);
    emit historyAllBranchesChanged();
    emit historyScopeTipChanged();
}

// Changes the mode without reading anew: the caller must restart or switch the section afterwards,
// or the list keeps showing the old page.
void HistoryViewModel::setFilePath(std::optional<QString> path)
{
    if (path == filePath_)
        return;
    filePath_ = std::move(path);
    emit filePathChanged();
    emit showsGraphChanged();
}

QString HistoryViewModel::title() const
{
    return isSearch() ? QStringLiteral("Search") : QStringLiteral("History");
}

bool HistoryViewModel::isSearch() const
{
    return section() == WorkspaceSection::Search;
}

bool HistoryViewModel::showsGraph() const
{
    return !filePath_ && !isSearch();
}

QString HistoryViewModel::historyScopeTip() const
{
    return historyAllBranches_
        ? QStringLiteral("Showing all branches \u00B7 click to show only the current branch")
        : QStringLiteral("Showing the current branch and its upstream \u00B7 click to show all branches");
}

void HistoryViewModel::setSelectedCommit(std::optional<Domain::HistoryCommit> commit)
{
    model_.setSelected(std::move(commit));
}

int HistoryViewModel::selectedIndex() const
{
    const std::optional<Domain::HistoryCommit>& selected = model_.selected();
    // A selected commit that is not among the shown rows also gives -1, so -1 does not prove that
    // nothing is selected.
    return selected ? commits_->indexOf(selected->id) : -1;
}

void HistoryViewModel::setSelectedIndex(int position)
{
    // The list's -1 for no current row lands here and clears the model's selection.
    if (position < 0 || position >= commits_->count())
        setSelectedCommit(std::nullopt);
    else
        setSelectedCommit(commits_->commits().at(position));
}

bool HistoryViewModel::canShowFeed() const
{
    return section() == WorkspaceSection::History || section() == WorkspaceSection::Search;
}

bool HistoryViewModel::canShowHistory() const
{
    return repository_ && repository_->hasRepository() && canShowFeed();
}

bool HistoryViewModel::canBrowseHistory() const
{
    // canShowHistory() must come first, as it is what checks repository_ for null before it is
    // dereferenced.
    return canShowHistory() && !repository_->isWriting() && !model_.isReading();
}

RelayCommand* HistoryViewModel::showStatusHistoryCommand()
{
    if (!showStatusHistoryCommand_) {
        const auto rowOf = [](const QVariant& parameter) { return statusRowOf(parameter); };
        showStatusHistoryCommand_ = new RelayCommand(
            [this, rowOf](const QVariant& parameter) {
                // Checks the row again, so running the command with a row that has no history, or
                // with no row, does nothing.
                if (const std::optional<StatusRow> row = rowOf(parameter); row && row->file.hasHistory())
                    showFileHistory(row->file.path.display());
            },
            [rowOf](const QVariant& parameter) {
                const std::optional<StatusRow> row = rowOf(parameter);
                return row && row->file.hasHistory();
            },
            this);
    }
    return showStatusHistoryCommand_;
}

RelayCommand* HistoryViewModel::copyCommitIdCommand()
{
    if (!copyCommitIdCommand_)
        copyCommitIdCommand_ = new RelayCommand([this] { copyCommitId(); }, {}, this);
    return copyCommitIdCommand_;
}

RelayCommand* HistoryViewModel::clearFileHistoryCommand()
{
    if (!clearFileHistoryCommand_)
        clearFileHistoryCommand_ = new RelayCommand([this] { clearFileHistory(); }, {}, this);
    return clearFileHistoryCommand_;
}

RelayCommand* HistoryViewModel::toggleHistoryScopeCommand()
{
    if (!toggleHistoryScopeCommand_)
        toggleHistoryScopeCommand_
            = new RelayCommand([this] { setHistoryAllBranches(!historyAllBranches_); }, {}, this);
    return toggleHistoryScopeCommand_;
}

AsyncCommand* HistoryViewModel::loadMoreHistoryCommand()
{
    if (!loadMoreHistoryCommand_)
        loadMoreHistoryCommand_ = new AsyncCommand([this] { return model_.loadMoreAsync(); },
            [this] { return canBrowseHistory() && model_.page().hasMore; }, AsyncCommand::Overlap::Refused, this);
    return loadMoreHistoryCommand_;
}

RelayCommand* HistoryViewModel::searchHistoryCommand()
{
    if (!searchHistoryCommand_)
        searchHistoryCommand_
            = new RelayCommand([this] { restart(false, false); }, [this] { return canBrowseHistory(); }, this);
    return searchHistoryCommand_;
}

void HistoryViewModel::restart(bool delay, bool quiet)
{
    // The search text counts in Search alone: with "fix" in the box, History still sends an empty
    // text. filePath_ goes along as it is, which is why leaving History has to clear it.
    Domain::HistoryFilter filter { .text = isSearch() ? searchQuery_ : QString(),
        .allBranches = historyAllBranches_,
        .isSearch = isSearch(),
        .path = filePath_ };
    model_.restart(std::move(filter), delay, quiet);
}

void HistoryViewModel::announceSection()
{
    emit isSearchChanged();
    emit showsGraphChanged();
    emit titleChanged();
}

void HistoryViewModel::followSection()
{
    const WorkspaceSection now = section();
    // A path set by showFileHistory just before the switch to History survives here; entering any
    // other section ends the file mode.
    if (now != WorkspaceSection::History)
        setFilePath(std::nullopt);
    model_.setIsShown(canShowFeed());
    announceSection();
    // Cancels the old section's read before the new one starts; after restart it would hit the new
    // read instead.
    model_.cancel();
    switch (now) {
    // These sections do not list commits, so the details are emptied instead of a page being read.
    case WorkspaceSection::FileStatus:
    case WorkspaceSection::Merge: model_.details().showAsync(std::nullopt); break;
    case WorkspaceSection::History:
    case WorkspaceSection::Search: restart(false, false); break;
    default: break;
    }
}

void HistoryViewModel::reselect(WorkspaceSection shown)
{
    // Choosing History again leaves a file's history and returns to the whole list.
    if (shown == WorkspaceSection::History)
        setFilePath(std::nullopt);
    if (shown == WorkspaceSection::History || shown == WorkspaceSection::Search)
        restart(false, false);
}

void HistoryViewModel::showFileHistory(const QString& path)
{
    // The path is set before the section switches, so the read for the new section already has it
    // in its filter. In History there is no switch to wait for, so the restart is made here.
    setFilePath(path);
    if (section() == WorkspaceSection::History)
        restart(false, false);
    else
        navigator_.setSection(WorkspaceSection::History);
}

void HistoryViewModel::clearFileHistory()
{
    setFilePath(std::nullopt);
    restart(false, false);
}

void HistoryViewModel::search(const QString& text)
{
    // Stored before the switch, so entering Search reads with this text. If Search is already
    // shown, setSearchQuery restarts by itself, and the same text again starts no read.
    setSearchQuery(text);
    if (section() != WorkspaceSection::Search)
        navigator_.setSection(WorkspaceSection::Search);
}

QCoro::Task<> HistoryViewModel::findCommitAsync(QString id)
{
    // search() raises signals and may switch the section, and a handler could delete this object,
    // so model_ is reached only if it still exists. The id is taken by value because the coroutine
    // keeps using it after the caller has gone on.
    const QPointer<HistoryViewModel> self(this);
    search(id);
    if (!self)
        co_return;
    QCoro::Task<> selecting = model_.selectAsync(id);
    co_await std::move(selecting);
}

void HistoryViewModel::copyCommitId()
{
    const std::optional<Domain::HistoryCommit>& selected = model_.selected();
    // The host source is optional and may yield no host; without a host or a selected commit
    // nothing is copied.
    IShellHost* host = hostSource_ ? hostSource_() : nullptr;
    if (selected && host)
        host->copyText(selected->id);
}

} // namespace Orvo::ViewModels
