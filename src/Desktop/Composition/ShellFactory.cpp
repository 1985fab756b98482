/*
 * Assembles the view-model side of the application and swaps its per-repository part whenever the
 * workbench presents another root. The constructor builds in dependency order: the workbench and
 * navigator first, then the first feature set through the attach callback, then the pages, and
 * last the shell view model that refers to them all. Each later presentation detaches the old set,
 * composes a new one and shows it. Host lookups are deferred through a function, because parts
 * that need the window are built before the shell exists.
 */
#include "Desktop/Composition/ShellFactory.h"

#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/GitChoiceStorePort.h"
#include "Desktop/Composition/GitInstallationsPort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"
#include "ViewModels/Sync/AutoFetchViewModel.h"

namespace Orvo::Desktop {

// What present needs, namely the workbench, diff builder and navigator, is made in the initialiser
// list, because attach in the body calls present before it returns.
ComposedShell::ComposedShell(ShellParts parts)
    : workbench_(std::make_unique<Application::Workbench>(std::move(parts.services), std::move(parts.lastRepository),
        std::move(parts.accounts), std::move(parts.layoutStore), std::move(parts.catalog)))
    , diffBuilder_(std::make_shared<Application::BackgroundDiffBuilder>())
    , navigator_(std::make_unique<ViewModels::Navigator>())
    , gitSetup_(std::make_unique<Application::GitSetup>(std::move(parts.gitInstallations), std::move(parts.gitChoices)))
{
    // The workbench presents its current (still empty) root at once, so the first set exists before the shell.
    workbench_->attach([this](Application::Repository& repository) { present(repository); });
    catalog_ = std::make_unique<ViewModels::RepositoryCatalogViewModel>(
        workbench_->catalog(), workbench_->session(), *navigator_);
    // Set while shell_ is still null; the source looks the shell up on each call, so it starts to
    // give a host once the shell is there.
    catalog_->setHostSource(hostSource());
    // For the life of the process: a closed repository leaves the repository list shown, and edited accounts are
    // read again into the list's account groups.
    QObject::connect(&workbench_->session(), &Application::RepositorySession::closed, navigator_.get(),
        &ViewModels::Navigator::showRepositories);
    QObject::connect(workbench_.get(), &Application::Workbench::accountsEdited, catalog_.get(),
        &ViewModels::RepositoryCatalogViewModel::followAccounts);
    // The git prompt closed by the user leaves the repository list shown.
    git_ = std::make_unique<ViewModels::GitSetupViewModel>(*gitSetup_);
    git_->setHostSource(hostSource());
    QObject::connect(git_.get(), &ViewModels::GitSetupViewModel::dismissed, navigator_.get(),
        &ViewModels::Navigator::showRepositories);
    autoFetch_ = std::make_unique<ViewModels::AutoFetchViewModel>(workbench_->autoFetch(), workbench_->layout());
    // current_ was filled by the first present during attach, so the shell view model starts with
    // a set to show and needs no separate show call.
    shell_
        = std::make_unique<ViewModels::ShellViewModel>(ViewModels::ApplicationFeatures { .workbench = workbench_.get(),
                                                           .navigator = navigator_.get(),
                                                           .catalog = catalog_.get(),
                                                           .autoFetch = autoFetch_.get(),
                                                           .git = git_.get() },
            current_);
}

ComposedShell::~ComposedShell()
{
    // The shell view model goes before the set it shows. The reset also empties shell_, so a host
    // lookup during the rest of the teardown gives null instead of a dying object.
    shell_.reset();
    // Done by hand while the navigator and workbench still exist, since the set's subscriptions
    // refer to them.
    current_.detach();
}

ViewModels::HostSource ComposedShell::hostSource()
{
    // Captures this, so the returned function must not be called after this object is destroyed. A
    // null answer is normal before the shell is built and during teardown, and callers have to
    // expect it.
    return [this]() -> ViewModels::IShellHost* { return shell_ ? shell_->host() : nullptr; };
}

void ComposedShell::present(Application::Repository& repository)
{
    // Comes first, so the old set no longer reacts to the navigator when it moves to the new
    // repository. On the first call current_ is still a default-made set.
    current_.detach();
    current_ = composeWorkspace(repository);
    navigator_->follow(&repository);
    // Null only for the presentation made inside the constructor, where the new shell view model
    // receives current_ directly.
    if (shell_)
        shell_->show(current_);
}

ViewModels::WorkspaceFeatures ComposedShell::composeWorkspace(Application::Repository& repository)
{
    // The per-repository view models join the set as they are built; each one's subscriptions to the navigator go
    // into the set's scope, so that detaching the set ends them.
    Application::RepositorySession* session = &workbench_->session();
    // The open callback keeps a bare session pointer and the links hold other borrowed pointers,
    // so a feature set must not outlive the workbench or the navigator. The member order sees to
    // that: both are declared before current_ and therefore destroyed after it.
    return ViewModels::WorkspaceFeaturesFactory().create(repository,
        ViewModels::WorkspaceLinks { .host = hostSource(),
            .openRepository = [session](QString folder) { return session->loadAsync(std::move(folder), false); },
            .accounts = &workbench_->accounts(),
            .navigator = navigator_.get(),
            .diffBuilder = diffBuilder_ });
}

std::unique_ptr<ComposedShell> ShellFactory::create(const ShellServices& services, Application::DefectSink failures)
{
    // Pointers are copied out of the services, so both sides own them together. Null ones pass
    // through unchanged: without a settings folder there is no layout or git choice store, and in
    // a probe run no accounts. The status bar state is made here, one for each shell.
    return std::make_unique<ComposedShell>(ShellParts {
        .services = Application::RepositoryServices { .workspace = services.workspace,
            .statusBar = std::make_shared<Application::StatusBarState>(),
            .dispatcher = services.viewDispatcher,
            .defects = std::move(failures) },
        .lastRepository = services.lastRepositoryStore,
        .accounts = services.shellAccounts,
        .layoutStore = services.layoutStore,
        .catalog = Application::CatalogServices::of(services.repositoryCatalog),
        .gitInstallations = services.gitInstallations,
        .gitChoices = services.gitChoiceStore,
    });
}

} // namespace Orvo::Desktop
