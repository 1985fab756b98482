#pragma once

// A head-less shell over the real application layer: a workbench on the shell's real ports, the navigator, the
// repository list page, and the composition's part that builds a feature set for every root the workbench presents
// and shows it. It counts the feature sets still alive.

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/Repository.h"
#include "Application/Live/SessionRig.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Support/GitMachine.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Setup/GitSetupViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"
#include "ViewModels/Sync/AutoFetchViewModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// Awaits the task; its failure fails the test.
inline void finish(QCoro::Task<> task)
{
    const Settled<void> settled = awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
}

class HeadlessShell {
public:
    // Without a git setup: the start restores the last repository at once.
    HeadlessShell()
        : HeadlessShell(nullptr)
    {
    }
    // With the git setup of the given machine as the start check, its prompt closed by the user leaving the
    // repository list shown, as the composition root wires it. A git it finds usable runs every read.
    explicit HeadlessShell(const GitMachine* machine)
    {
        workbench.attach([this](Application::Repository& repository) { present(repository); });
        if (machine) {
            gitSetup = std::make_unique<Application::GitSetup>(
                machine->installations(rig.shell.gitExecutable), machine->choices());
            git = std::make_unique<ViewModels::GitSetupViewModel>(*gitSetup);
            git->setHostSource([this] { return shell ? shell->host() : nullptr; });
            QObject::connect(git.get(), &ViewModels::GitSetupViewModel::dismissed, &navigator,
                &ViewModels::Navigator::showRepositories);
        }
        shell = std::make_unique<ViewModels::ShellViewModel>(ViewModels::ApplicationFeatures { .workbench = &workbench,
                                                                 .navigator = &navigator,
                                                                 .catalog = &catalog,
                                                                 .autoFetch = &autoFetch,
                                                                 .git = git.get() },
            current);
        catalog.setHostSource([this] { return shell ? shell->host() : nullptr; });
    }
    ~HeadlessShell()
    {
        if (!disposed)
            dispose();
        shell.reset();
    }
    HeadlessShell(const HeadlessShell&) = delete;
    HeadlessShell& operator=(const HeadlessShell&) = delete;

    void dispose()
    {
        disposed = true;
        finish(shell->disposeAsync());
    }
    // Remembers the folder as the last repository, as a previous run would have.
    void remember(const QString& folder) const
    {
        QDir().mkpath(QFileInfo(rig.settingsFile()).absolutePath());
        QFile file(rig.settingsFile());
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("settings.json could not be written");
        file.write(R"({"LastRepository": ")" + folder.toUtf8() + R"("})");
    }
    void open(const QString& folder) { finish(workbench.session().loadAsync(folder, false)); }
    Application::Repository& repository() { return workbench.session().current(); }

    SessionRig rig;
    Application::Workbench workbench { Application::RepositoryServices { .workspace = rig.workspace,
                                           .statusBar = rig.statusBar,
                                           .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, rig.shell.accountPort, rig.shell.layoutStore,
        Application::CatalogServices::of(rig.shell.repositoryCatalog) };
    ViewModels::Navigator navigator;
    std::shared_ptr<Application::IDiffPresentationBuilder> diffBuilder
        = std::make_shared<Application::BackgroundDiffBuilder>();
    ViewModels::RepositoryCatalogViewModel catalog { workbench.catalog(), workbench.session(), navigator };
    ViewModels::AutoFetchViewModel autoFetch { workbench.autoFetch(), workbench.layout() };
    ViewModels::WorkspaceFeaturesFactory factory;
    std::unique_ptr<Application::GitSetup> gitSetup;
    std::unique_ptr<ViewModels::GitSetupViewModel> git;
    ViewModels::WorkspaceFeatures current;
    int built = 0;
    int alive = 0;
    bool disposed = false;
    std::unique_ptr<ViewModels::ShellViewModel> shell;

private:
    void present(Application::Repository& repository)
    {
        current.detach();
        navigator.follow(&repository);
        current = factory.create(repository,
            ViewModels::WorkspaceLinks {
                .host = [this]() -> ViewModels::IShellHost* { return shell ? shell->host() : nullptr; },
                .openRepository
                = [this](QString folder) { return workbench.session().loadAsync(std::move(folder), false); },
                .accounts = &workbench.accounts(),
                .navigator = &navigator,
                .diffBuilder = diffBuilder });
        ++built;
        ++alive;
        QObject::connect(current.detach.scope(), &QObject::destroyed, [this] { --alive; });
        if (shell)
            shell->show(current);
    }
};

// Records what the shell asks of the window.
class RecordingHost final : public ViewModels::IShellHost {
public:
    // As the window's host does: false, and nothing shown, for a folder that does not exist.
    bool reveal(const QString& folder) override
    {
        record(QStringLiteral("reveal ") + folder);
        return QFileInfo(folder).isDir();
    }
    void openBrowser(const QString& address) override { record(QStringLiteral("browser ") + address); }
    void openTerminal(const QString& folder) override { record(QStringLiteral("terminal ") + folder); }
    bool openFile(const QString& file) override { return record(QStringLiteral("open ") + file); }
    bool revealFile(const QString& file) override { return record(QStringLiteral("reveal file ") + file); }
    QCoro::Task<std::optional<QString>> pickSaveFileAsync(QString) override { co_return std::nullopt; }
    // Answers folder, or fails when pickerFails; while a gate is set, the picker stays open until it completes.
    QCoro::Task<std::optional<QString>> pickFolderAsync() override
    {
        record(QStringLiteral("pick folder"));
        if (const std::shared_ptr<Application::AsyncCompletion> gate = folderGate) {
            QCoro::Task<> waiting = gate->waitAsync();
            co_await std::move(waiting);
        }
        if (pickerFails)
            throw std::logic_error("The window cannot pick folders.");
        co_return folder;
    }
    QCoro::Task<> showSettingsAsync() override { co_return; }
    void copyText(const QString& text) override { record(QStringLiteral("copy ") + text); }
    // Answers gitPath (none: the user cancelled).
    QCoro::Task<std::optional<QString>> pickGitAsync() override
    {
        record(QStringLiteral("pick git"));
        co_return gitPath;
    }

    QStringList calls;
    std::optional<QString> folder;
    std::optional<QString> gitPath;
    bool pickerFails = false;
    std::shared_ptr<Application::AsyncCompletion> folderGate;

private:
    bool record(const QString& call)
    {
        calls.append(call);
        return true;
    }
};

} // namespace Orvo::Tests
