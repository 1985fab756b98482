#pragma once

#include "Application/Catalog/CatalogModel.h"
#include "Application/Live/IDiffPresentationBuilder.h"
#include "Application/Live/RepositoryServices.h"
#include "Application/Ports/Git/IGitInstallations.h"
#include "Application/Ports/Storage/IGitChoiceStore.h"
#include "Application/Setup/GitSetup.h"
#include "Application/Shell/Workbench.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Setup/GitSetupViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Shell/WorkspaceFeatures.h"

#include <memory>

namespace Orvo::Desktop {

struct ShellServices;

// What the view-model side of the shell is built over.
struct ShellParts {
    // The one status bar, the workspace, the view dispatcher, the clock and the failure sink of the application.
    Application::RepositoryServices services;
    std::shared_ptr<Application::ILastRepositoryStore> lastRepository;
    // The hosting accounts as the remotes and the publish see them.
    std::shared_ptr<Application::IRemoteRepositoryDirectory> accounts;
    // None: the layout lives only as long as the process.
    std::shared_ptr<Application::ILayoutStore> layoutStore;
    Application::CatalogServices catalog;
    // Where git is looked for, and where the user's choice of git is remembered (none: for this run only).
    std::shared_ptr<Application::IGitInstallations> gitInstallations;
    std::shared_ptr<Application::IGitChoiceStore> gitChoices;
};

// The running shell's view-model side: the workbench, the navigator, the repository list page, the git setup and its
// prompt, the shell view model the main window binds to, and the feature set of the presented repository root, which it
// builds anew for every root the workbench presents (at attach, and on every open and close) after detaching the old
// one. It owns all of them. UI thread only.
class ComposedShell final {
public:
    explicit ComposedShell(ShellParts parts);
    ~ComposedShell();
    ComposedShell(const ComposedShell&) = delete;
    ComposedShell& operator=(const ComposedShell&) = delete;

    Application::Workbench& workbench() noexcept { return *workbench_; }
    ViewModels::Navigator& navigator() noexcept { return *navigator_; }
    ViewModels::RepositoryCatalogViewModel& catalog() noexcept { return *catalog_; }
    // Which git every run uses; its prompt opens while it finds none that works.
    Application::GitSetup& gitSetup() noexcept { return *gitSetup_; }
    ViewModels::GitSetupViewModel& git() noexcept { return *git_; }
    ViewModels::ShellViewModel& shell() noexcept { return *shell_; }
    // The feature set now shown.
    const ViewModels::WorkspaceFeatures& workspace() const noexcept { return current_; }
    // What view models call to reach the window: the shell view model's host, or none.
    ViewModels::HostSource hostSource();

private:
    void present(Application::Repository& repository);
    ViewModels::WorkspaceFeatures composeWorkspace(Application::Repository& repository);

    // Destroyed in reverse: the shell view model first, then the set it showed, the git prompt and setup, the
    // repository list, the navigator, the workbench.
    std::unique_ptr<Application::Workbench> workbench_;
    // The process's one diff builder, shared by every diff pane of every feature set.
    std::shared_ptr<Application::IDiffPresentationBuilder> diffBuilder_;
    std::unique_ptr<ViewModels::Navigator> navigator_;
    std::unique_ptr<ViewModels::RepositoryCatalogViewModel> catalog_;
    std::unique_ptr<Application::GitSetup> gitSetup_;
    std::unique_ptr<ViewModels::GitSetupViewModel> git_;
    std::unique_ptr<ViewModels::AutoFetchViewModel> autoFetch_;
    ViewModels::WorkspaceFeatures current_;
    std::unique_ptr<ViewModels::ShellViewModel> shell_;
};

// Builds the view-model side over the composition's services: the repository services over the workspace, the
// view dispatcher and the failure sink, the workbench over the stores and the catalog, the navigator and the
// shell view model.
class ShellFactory {
public:
    static std::unique_ptr<ComposedShell> create(const ShellServices& services, Application::DefectSink failures);
};

} // namespace Orvo::Desktop
