/*
 * Joins the process-wide features with the feature set of one repository and works out what the
 * main window shows. The navigator's section, the repository's operation and an optional preview
 * decide the current section and page; nothing is stored for them except the operation page, which
 * is kept so that unchanged values are not announced again. The page records are built from the
 * feature set, and show() swaps that set, rebuilds them and announces everything computed from it.
 * Commands are made on first request, and the constructor registers some of them for requery until
 * the destructor removes them.
 */
#include "ViewModels/Shell/ShellViewModel.h"

#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <stdexcept>

namespace Orvo::ViewModels {

using Domain::WorkspaceSection;

namespace {

// Gives the start check a task to return when the git view model is already gone, so that the
// check fails instead of having no result.
QCoro::Task<bool> falseAsync()
{
    co_return false;
}

// The operation page a section shows, with its record; none for the file status, history and search pages and the
// preview.
OperationPage operationPageOf(const ShellViewModel::Section& section)
{
    using Kind = OperationPage::Kind;
    // The variant holds a pointer to the record, hence the double dereference. The record is
    // copied into the QVariant, so the result does not change when buildPages() later overwrites
    // the original.
    if (const auto* merge = std::get_if<const MergePage*>(&section))
        return { .kind = Kind::Merge, .page = QVariant::fromValue(**merge) };
    if (const auto* rebase = std::get_if<const RebasePage*>(&section))
        return { .kind = Kind::Rebase, .page = QVariant::fromValue(**rebase) };
    if (const auto* pick = std::get_if<const PickPage*>(&section))
        return { .kind = Kind::Pick, .page = QVariant::fromValue(**pick) };
    if (const auto* conflicts = std::get_if<const ConflictsPage*>(&section))
        return { .kind = Kind::Conflicts, .page = QVariant::fromValue(**conflicts) };
    // The default value has Kind::None and an invalid QVariant, so two such results compare equal.
    return {};
}

} // namespace

ShellViewModel::ShellViewModel(ApplicationFeatures features, WorkspaceFeatures workspace, QObject* parent)
    : QObject(parent)
    , features_(features)
    , workspace_(std::move(workspace))
    , workbenchAlive_(features.workbench)
{
    // Tested before anything below dereferences them. The catalog and the git view model are
    // optional and are checked where they are used.
    if (!features_.workbench || !features_.navigator || !workspace_.repository)
        throw std::invalid_argument("The shell needs a workbench, a navigator and a repository root.");
    // Has to run before currentSection() is first read, because that returns pointers to the
    // records filled here.
    buildPages();
    follow();
    // Ahead of everything else that follows the section: a view of the section's page finds it taken.
    operationPage_ = operationPageOf(currentSection());
    // Qt calls directly connected slots in the order they were connected, so moving this after
    // other listeners would let them see the old operation page.
    connect(this, &ShellViewModel::currentSectionChanged, this, &ShellViewModel::followOperationPage);

    // For the life of the shell: the command first, then what the cancel button shows.
    connect(&workbench().cancelRegistry(), &Application::CancelRegistry::changed, this, [this] {
        cancelCommand()->notifyCanExecuteChanged();
        emit showsCancelChanged();
    });
    // Calling the getters creates these commands, so the matching members are set when the
    // destructor removes them. The cancel command is not among them, as the registry's signal
    // above notifies it.
    workbench().session().requery().add({ prepareCommitCommand(), openCommand(), refreshCommand(),
        closeRepositoryCommand(), openSuperprojectCommand() });

    Application::StatusBarState& bar = workbench().statusBar();
    connect(&bar, &Application::StatusBarState::hasOperationDetailsChanged, this, [this, &bar] {
        // Without details there is nothing to expand, and details that arrive later start out
        // collapsed.
        if (bar.operationDetails().isEmpty())
            setIsSyncDetailsExpanded(false);
    });
    // currentPage() and showsRepositoryActions() are computed from the navigator's section, so one
    // change of section has to announce them too.
    connect(features_.navigator, &Navigator::sectionChanged, this, [this] {
        emit currentPageChanged();
        emit showsWorkspaceChanged();
        emit showsRepositoryActionsChanged();
        emit currentSectionChanged();
    });
    // While the repository list's folder picker is open, the list cannot be opened again.
    if (features_.catalog)
        connect(features_.catalog->state(), &CatalogState::isChoosingFolderChanged, this,
            [this] { openCommand()->notifyCanExecuteChanged(); });
}

ShellViewModel::~ShellViewModel()
{
    // A workbench that was destroyed first leaves no requery to reach. Otherwise the commands are
    // taken out now, while they still exist; as children of the shell they are deleted only later,
    // in the QObject destructor. The members are read directly, since the getters would create
    // what is missing.
    if (workbenchAlive_) {
        Application::Requery& requery = workbenchAlive_->session().requery();
        for (Application::RequeryTarget* command :
            std::initializer_list<Application::RequeryTarget*> { prepareCommitCommand_, openCommand_, refreshCommand_,
                closeRepositoryCommand_, openSuperprojectCommand_ })
            requery.remove(command);
    }
    for (const QMetaObject::Connection& connection : followed_)
        disconnect(connection);
}

// Overwrites the records in place, so pointers to them stay valid across a rebuild. The conflicts
// page is the exception: it becomes a new object, and the old one goes once its last holder lets
// go, so a pointer from currentSection() must not be kept across show().
void ShellViewModel::buildPages()
{
    Application::LayoutPreferences* layout = &workbench().layout();
    const WorkspaceFeatures& set = workspace_;
    fileStatusPage_ = FileStatusPage { .fileStatus = set.fileStatus,
        .commit = set.commit,
        .discard = set.discard,
        .workingDiff = set.workingDiff,
        .layout = layout,
        .repository = set.repository,
        .open = openCommand(),
        .resolution = set.resolution,
        .forcePush = set.forcePush,
        .history = set.history,
        .blame = set.blame,
        .files = set.files };
    historyPage_ = HistoryPage { .history = set.history,
        .goTo = set.goTo,
        .stash = set.stash,
        .branches = set.branches,
        .tags = set.tags,
        .revert = set.dialogs.revert,
        .cherryPick = set.dialogs.cherryPick,
        .reset = set.dialogs.reset,
        .rewrite = set.dialogs.rewrite,
        .blame = set.blame,
        .files = set.files,
        .layout = layout,
        .cancel = cancelCommand() };
    // Made before the merge, rebase and pick pages, which copy this shared pointer. Built after
    // them, they would keep the page of the previous feature set, or null on the first run.
    conflictsPage_ = std::make_shared<const ConflictsPage>(ConflictsPage { .resolution = set.resolution,
        .conflict = set.conflict,
        .workingDiff = set.workingDiff,
        .layout = layout,
        .navigator = features_.navigator });
    mergePage_ = MergePage { .merge = set.merge,
        .conflicts = conflictsPage_,
        .commit = set.commit,
        .repository = set.repository,
        .navigator = features_.navigator };
    rebasePage_ = RebasePage { .rebase = set.rebase,
        .conflicts = conflictsPage_,
        .repository = set.repository,
        .navigator = features_.navigator };
    pickPage_ = PickPage { .pick = set.pick, .conflicts = conflictsPage_, .navigator = features_.navigator };
}

void ShellViewModel::followOperationPage()
{
    OperationPage page = operationPageOf(currentSection());
    // Compares kind and record, so a signal that leaves the result alone stays silent. For
    // example, hasMergeChanged while the history is shown gives none before and none after, and
    // nothing is emitted.
    if (page == operationPage_)
        return;
    operationPage_ = std::move(page);
    emit operationPageChanged();
}

void ShellViewModel::follow()
{
    Application::Repository* repository = workspace_.repository;
    // The connections are kept so that show() can drop exactly these when the repository changes.
    // hasRepositoryChanged is forwarded twice because the repository actions depend on it too, and
    // the four operation flags lead to currentSectionChanged because the operation decides whether
    // a section exists.
    followed_ = {
        connect(repository, &Application::Repository::headerChanged, this, &ShellViewModel::headerChanged),
        connect(
            repository, &Application::Repository::hasRepositoryChanged, this, &ShellViewModel::hasRepositoryChanged),
        connect(repository, &Application::Repository::hasRepositoryChanged, this,
            &ShellViewModel::showsRepositoryActionsChanged),
        connect(repository, &Application::Repository::isBusyChanged, this, &ShellViewModel::isBusyChanged),
        connect(repository, &Application::Repository::hasMergeChanged, this, &ShellViewModel::currentSectionChanged),
        connect(repository, &Application::Repository::hasRebaseChanged, this, &ShellViewModel::currentSectionChanged),
        connect(repository, &Application::Repository::hasPickChanged, this, &ShellViewModel::currentSectionChanged),
        connect(repository, &Application::Repository::hasStashConflictsChanged, this,
            &ShellViewModel::currentSectionChanged),
    };
}

void ShellViewModel::show(WorkspaceFeatures workspace)
{
    // Checked before any state changes, so a refused set leaves the shell on its previous
    // repository.
    if (!workspace.repository)
        throw std::invalid_argument("A feature set needs its repository root.");
    // The old repository may live on after the swap; while still connected, its signals would be
    // passed on as if they came from the new one.
    for (const QMetaObject::Connection& connection : followed_)
        disconnect(connection);
    followed_.clear();
    workspace_ = std::move(workspace);
    buildPages();
    follow();
    // One "everything may have changed": the set first, then what is computed from it, the section last.
    emit workspaceChanged();
    emit hasRepositoryChanged();
    emit isBusyChanged();
    emit headerChanged();
    emit currentPageChanged();
    emit showsWorkspaceChanged();
    emit showsRepositoryActionsChanged();
    emit currentSectionChanged();
    emit showsCancelChanged();
}

void ShellViewModel::setPreview(QObject* preview)
{
    if (preview_ == preview)
        return;
    // The preview overrides both currentPage() and currentSection(), so everything computed from
    // those two is announced below.
    preview_ = preview;
    emit previewChanged();
    emit currentPageChanged();
    emit showsWorkspaceChanged();
    emit showsRepositoryActionsChanged();
    emit currentSectionChanged();
}

void ShellViewModel::setIsSyncDetailsExpanded(bool expanded)
{
    if (isSyncDetailsExpanded_ == expanded)
        return;
    isSyncDetailsExpanded_ = expanded;
    emit isSyncDetailsExpandedChanged();
}

Application::StatusBarState* ShellViewModel::statusBar() const
{
    return &workbench().statusBar();
}

Application::RepositorySession* ShellViewModel::session() const
{
    return &workbench().session();
}

bool ShellViewModel::hasRepository() const
{
    return workspace_.repository->hasRepository();
}

bool ShellViewModel::isBusy() const
{
    return workspace_.repository->isBusy();
}

Application::LiveRefresh* ShellViewModel::watcher() const
{
    return workbench().session().watcherObject();
}

const Domain::RepositoryHeader& ShellViewModel::header() const
{
    return workspace_.repository->header();
}

Application::LayoutPreferences* ShellViewModel::layout() const
{
    return &workbench().layout();
}

QString ShellViewModel::gitVersionText() const
{
    return header().gitVersionText;
}

RepositoryCatalogViewModel* ShellViewModel::currentPage() const
{
    // The synthetic preview of probe runs takes the place of every page, the repository list's too.
    if (preview_)
        return nullptr;
    // Null has two meanings here: another section is shown, or there is no catalog.
    return features_.navigator->section() == WorkspaceSection::Repositories ? features_.catalog : nullptr;
}

bool ShellViewModel::showsRepositoryActions() const
{
    // A null page counts as the workspace, so during a preview the actions stay visible as long as
    // a repository is open.
    return currentPage() == nullptr && workspace_.repository->hasRepository();
}

ShellViewModel::Section ShellViewModel::currentSection() const
{
    // The preview wins over every section, before the repository or the navigator is asked.
    if (preview_)
        return preview_.data();
    const auto& snapshot = workspace_.repository->snapshot();
    // Without a snapshot nothing has been read yet, which counts as no operation in progress.
    const Domain::RepositoryOperation operation = snapshot ? snapshot->operation : Domain::RepositoryOperation::None;
    const WorkspaceSection section = features_.navigator->section();
    // The navigator can still name a section that the current operation does not offer; that gives
    // the empty alternative instead of a page without its operation.
    if (!Domain::WorkspaceSections::exists(section, operation))
        return std::monostate();
    switch (section) {
    // Both sections share one record, so moving between history and search yields the same
    // pointer.
    case WorkspaceSection::History:
    case WorkspaceSection::Search: return &historyPage_;
    case WorkspaceSection::Merge: return &mergePage_;
    case WorkspaceSection::Rebase: return &rebasePage_;
    case WorkspaceSection::Conflicts: return conflictsPage_.get();
    case WorkspaceSection::Pick: return &pickPage_;
    // Neither has a record in this variant: the repository list comes from currentPage(), and the
    // file status section ends as the empty alternative.
    case WorkspaceSection::FileStatus:
    case WorkspaceSection::Repositories: break;
    }
    return std::monostate();
}

bool ShellViewModel::showsCancel() const
{
    // The repository's own registry is not counted here; the Cancel command counts it.
    return workspace_.repository->isBusy() || workbench().cancelRegistry().canCancel();
}

bool ShellViewModel::isWriting() const
{
    return workspace_.repository->isWriting();
}

QCoro::Task<> ShellViewModel::initializeAsync(Domain::CancellationToken token)
{
    QPointer<ShellViewModel> self(this);
    // The git setup is the start check: the last repository is restored only once a usable git exists.
    Application::Workbench::StartCheck check;
    // Without a git view model the check stays empty and is handed to the workbench like that.
    if (QPointer<GitSetupViewModel> git = features_.git)
        check = [git](Domain::CancellationToken checkToken) -> QCoro::Task<bool> {
            // Tested again because the check runs later than it is made. The lambda is no
            // coroutine itself: it only returns a task, so its capture is not needed once it has
            // returned.
            return git ? git->startAsync(std::move(checkToken)) : falseAsync();
        };
    auto start = workbench().startAsync(std::move(token), std::move(check));
    const bool started = co_await std::move(start);
    // The shell can be destroyed while the start is awaited, so no member may be touched before
    // this test.
    if (!self)
        co_return;
    if (started) {
        const Application::Repository& current = workbench().session().current();
        // The list is shown only when the repository is idle and empty; one that is still being
        // read or written may yet fill the workspace.
        if (!current.hasRepository() && !current.isReading() && !current.isWriting())
            features_.navigator->showRepositories();
    }
    // Announced at most once, and also when the start returned false, so listeners are not left
    // waiting; a second call emits nothing.
    if (!startSettled_) {
        startSettled_ = true;
        emit startSettled();
    }
}

QCoro::Task<> ShellViewModel::disposeAsync()
{
    QPointer<Application::Workbench> workbench = features_.workbench;
    // The feature set is detached first, then the workbench is stopped, and only then is its
    // disposal awaited. Nothing after the await uses the shell.
    workspace_.detach();
    workbench->stop();
    auto disposal = workbench->disposeAsync();
    co_await std::move(disposal);
}

void ShellViewModel::open()
{
    features_.navigator->showRepositories();
}

void ShellViewModel::openTerminal()
{
    const auto& snapshot = workspace_.repository->snapshot();
    // Does nothing without a repository or a host, which is why the command needs no condition of
    // its own.
    if (snapshot && host_)
        host_->openTerminal(snapshot->root);
}

QCoro::Task<> ShellViewModel::openSuperprojectAsync()
{
    const auto& snapshot = workspace_.repository->snapshot();
    // The command's condition tests only for writing, so a repository that has no superproject is
    // turned away here, without a message.
    if (!snapshot || !snapshot->superproject)
        co_return;
    QPointer<Application::RepositorySession> session = &workbench().session();
    auto load = session->loadAsync(*snapshot->superproject, false, {});
    co_await std::move(load);
}

void ShellViewModel::prepareCommit()
{
    // Only navigates to the open repository; no commit is started here.
    features_.navigator->showOpenRepository();
}

RelayCommand* ShellViewModel::openCommand()
{
    // Without a catalog there is no folder picker to wait for, so only a running write disables
    // the command.
    if (!openCommand_)
        openCommand_ = new RelayCommand([this] { open(); },
            [this] { return !(features_.catalog && features_.catalog->state()->isChoosingFolder()) && !isWriting(); },
            this);
    return openCommand_;
}

AsyncCommand* ShellViewModel::refreshCommand()
{
    // The session is looked up at each run and each test, not captured when the command is made.
    if (!refreshCommand_)
        refreshCommand_ = new AsyncCommand([this] { return workbench().session().refreshAsync(); },
            [this] { return workbench().session().canRefresh(); }, AsyncCommand::Overlap::Refused, this);
    return refreshCommand_;
}

AsyncCommand* ShellViewModel::closeRepositoryCommand()
{
    if (!closeRepositoryCommand_)
        closeRepositoryCommand_ = new AsyncCommand([this] { return workbench().session().closeRepositoryAsync(); },
            [this] { return workbench().session().canClose(); }, AsyncCommand::Overlap::Refused, this);
    return closeRepositoryCommand_;
}

RelayCommand* ShellViewModel::openTerminalCommand()
{
    if (!openTerminalCommand_)
        openTerminalCommand_ = new RelayCommand([this] { openTerminal(); }, {}, this);
    return openTerminalCommand_;
}

AsyncCommand* ShellViewModel::openSuperprojectCommand()
{
    if (!openSuperprojectCommand_)
        openSuperprojectCommand_ = new AsyncCommand([this] { return openSuperprojectAsync(); },
            [this] { return !isWriting(); }, AsyncCommand::Overlap::Refused, this);
    return openSuperprojectCommand_;
}

RelayCommand* ShellViewModel::cancelCommand()
{
    // The condition asks the workbench, which can allow more than showsCancel() reports, so the
    // command can be enabled while that is false.
    if (!cancelCommand_)
        cancelCommand_
            = new RelayCommand([this] { workbench().cancel(); }, [this] { return workbench().canCancel(); }, this);
    return cancelCommand_;
}

RelayCommand* ShellViewModel::prepareCommitCommand()
{
    // The condition reads workspace_ each time it is asked, so the same command object stays right
    // after show() has swapped the feature set.
    if (!prepareCommitCommand_)
        prepareCommitCommand_ = new RelayCommand([this] { prepareCommit(); },
            [this] { return workspace_.repository->hasRepository() && !isWriting(); }, this);
    return prepareCommitCommand_;
}

} // namespace Orvo::ViewModels
