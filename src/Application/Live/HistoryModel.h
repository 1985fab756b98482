#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Coordination/LatestRequest.h"
#include "Application/Live/CommitDetailsModel.h"
#include "Application/Ports/Workspace/IHistoryWorkspace.h"
#include "Domain/History/CommitGraphLayout.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Stash/StashEntry.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/History/HistoryFilter.h"
#include "Domain/Views/History/ShownHistoryPage.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

class Repository;

// The history and search pages of one open repository: the commit history read page by page (100 commits each)
// through the workspace, shown as a ShownHistoryPage with its lane graph for a plain listing, the selected commit
// followed into the commit details, a stash previewed as if it were a commit. A snapshot with another history
// restarts the listing, one with moved references reloads it keeping the selection; reads are held back while a
// write runs and resumed when it ends. Every read begins a scope of one LatestRequest, so only the newest publishes.
// UI thread only.
class HistoryModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isReading READ isReading NOTIFY isReadingChanged FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    // The pause before a delayed read (a search text being typed).
    static constexpr int delayMilliseconds = 300;

    // Without a workspace the model never reads.
    HistoryModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent = nullptr);
    ~HistoryModel() override;

    const Domain::ShownHistoryPage& page() const noexcept { return page_; }
    // The details of the selected commit or of the previewed stash.
    CommitDetailsModel& details() noexcept { return *details_; }
    const std::optional<Domain::HistoryCommit>& selected() const noexcept { return selected_; }
    void setSelected(std::optional<Domain::HistoryCommit> commit);
    bool isReading() const noexcept { return isReading_; }
    const std::optional<Domain::StashEntry>& previewedStash() const noexcept { return previewedStash_; }
    const Domain::HistoryFilter& filter() const noexcept { return filter_; }
    // The running read was started without offering Cancel (reloads, loading more, scope switches).
    bool isQuietRead() const noexcept { return isQuietRead_; }
    // Set by the history view: the history or search page is visible.
    bool isShown() const noexcept { return isShown_; }
    void setIsShown(bool shown) { isShown_ = shown; }

    // The repository has a snapshot and the page is shown.
    bool canRead() const;
    // The repository has a snapshot, no write runs and a commit is selected.
    bool canActOnSelected() const;

    // Drops what is shown and lists the filter from its first page; delay waits 300 ms first, quiet offers no
    // Cancel.
    void restart(Domain::HistoryFilter filter, bool delay, bool quiet);
    // Reads the first page of the current filter, unless it cannot read now.
    void start(bool delay, bool quiet);
    // Reads the next page and appends it, continuing the git run that read the shown pages; without more pages, or
    // while a further page is already being read, the current load.
    QCoro::Task<> loadMoreAsync();
    // Reads again as many pages as are shown, in one read, keeping the selection.
    void reload();
    // Ends with the page read under way (a restart, a reload or a further page); at once when none runs.
    QCoro::Task<> pageReadAsync() const { return currentLoad_->waitAsync(); }
    // Cancels the running read and the details' read, and ends the git run kept for further pages.
    void cancel();
    // Once the current load ended, selects the shown commit whose id is exactly that text; none keeps the selection.
    QCoro::Task<> selectAsync(QString id);
    // Shows the stash in the details instead of a commit (none clears them).
    QCoro::Task<> previewAsync(std::optional<Domain::StashEntry> stash);
    // Clears the selection, or the details when nothing is selected.
    void clearSelection();
    // The stash list as it now is: a previewed stash no longer in it is cleared.
    void followStashes(const QList<Domain::StashEntry>& stashes);

signals:
    void pageChanged();
    void selectedChanged();
    void isReadingChanged();
    void previewedStashChanged();

private:
    enum class LoadKind { Start, Reload, More };

    void apply(const Snapshot& snapshot);
    void followWriting();
    void followLastWrite();
    void clearPreview();
    void setPage(Domain::ShownHistoryPage page);
    void setPreviewedStash(std::optional<Domain::StashEntry> stash);
    void setIsReading(bool reading);
    void showDetails(std::optional<Domain::HistoryCommit> commit) const;
    // Starts a page load and keeps it as the current load; the task ends with it.
    QCoro::Task<> beginLoad(LoadKind kind, int pageIndex, int pages, bool delay, bool quiet);
    QCoro::Task<> loadAsync(
        LoadKind kind, int pageIndex, int pages, bool delay, bool quiet, std::shared_ptr<AsyncCompletion> done);
    // Ends the git run kept for further pages.
    void endPages();
    // A copy of the shown page with another message.
    Domain::ShownHistoryPage pageWithMessage(const QString& message) const;

    Repository& repository_;
    std::shared_ptr<IHistoryWorkspace> workspace_;
    std::unique_ptr<CommitDetailsModel> details_;
    Domain::ShownHistoryPage page_ = Domain::ShownHistoryPage::empty();
    std::optional<Domain::HistoryCommit> selected_;
    bool isReading_ = false;
    std::optional<Domain::StashEntry> previewedStash_;
    Domain::HistoryFilter filter_ { .text = {}, .allBranches = true, .isSearch = false, .path = std::nullopt };
    bool isShown_ = false;
    bool isQuietRead_ = false;
    Snapshot applied_;
    std::unique_ptr<Domain::CommitGraphLayout> layout_ = std::make_unique<Domain::CommitGraphLayout>();
    // What to do when the running write ends: nothing, reload, or start.
    enum class Pending { None, Reload, Start } pending_ = Pending::None;
    LatestRequest latest_;
    // The git run that read the shown pages, kept for the next one; the last page number it gave.
    std::shared_ptr<IHistoryPages> pages_;
    int pagesNumber_ = -1;
    bool readingMore_ = false;
    std::shared_ptr<AsyncCompletion> currentLoad_;
    CancelRegistry::Registration cancelRegistration_;
};

} // namespace Orvo::Application
