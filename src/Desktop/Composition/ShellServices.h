#pragma once

#include "Infrastructure/Git/Setup/GitLocator.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {
class RepositoryWorkspace;
} // namespace Orvo::Application

namespace Orvo::Infrastructure {
class AccountService;
class GitExecutable;
class GitProcessRunner;
} // namespace Orvo::Infrastructure

namespace Orvo::Desktop {

class AccountServicePort;
class BranchReaderPort;
class FileDiffReaderPort;
class GitChoiceStorePort;
class GitInstallationsPort;
class GitSyncPorts;
class GitWriterPort;
class HistoryReaderPort;
class LastRepositoryStorePort;
class LayoutStorePort;
class RepositoryCatalogPort;
class RepositoryReaderPorts;
class RepositoryWatcherPort;
class StashReaderPort;
class UpdateCheckerPort;
class ViewDispatcher;

// Where a run keeps what outlives it: its settings folder and the store of its account tokens.
struct ShellSettings {
    // The user's local application data folder; the settings live in its folder "Orvo". None, empty or relative:
    // the run has no settings folder, and its accounts live only as long as the process.
    std::optional<QString> applicationData;
    // Every token in this process's memory instead of the user's keyring (probe runs).
    bool memorySecrets = false;
    // Where git is looked for; none: this machine's places (PATH, then the usual install folders).
    std::optional<Infrastructure::GitLocator::Places> gitPlaces;
    // A probe run's settings file (ORVO_PROBE_SETTINGS): when it is set and not empty, the settings folder is its
    // folder instead of the application data folder's "Orvo", the last repository is kept in this file and the
    // layout in this path followed by ".diff.json".
    std::optional<QString> settingsFile;
    // A probe or smoke run: the synchronisation, the catalog and the shell work without the account service (only
    // the settings window has it), so nothing the run does lends or lists a hosting account.
    bool probeRun = false;

    // The user's own: the generic data folder (~/.local/share) and the keyring.
    static ShellSettings user();
    // The folder "Orvo" of the application data folder, or none without a usable one.
    std::optional<QString> settingsFolder() const;
    // "accounts.json" in the settings folder, or none without one.
    std::optional<QString> accountsFile() const;
    // The last repository's file ("settings.json" in the settings folder, or the probe's settings file) and the
    // layout's file (that path followed by ".diff.json"); none without a settings folder.
    std::optional<QString> lastRepositoryFile() const;
    std::optional<QString> layoutFile() const;
};

// The long-lived services of the application, created once at start-up: one git program
// holder shared by everything, the locator that updates it, and two runners over it (one
// for the repository catalog, one for repository work) with the 8 MiB output limit. One sync facade serves
// remote synchronisation: the write router hands it the remote kinds, and the sync panel reads through its port.
// The one account service lends the chosen account's token to the facade's transfers, lists the accounts for its
// account choices and creates the repositories a publish asks for.
struct ShellServices {
    std::shared_ptr<Infrastructure::GitExecutable> gitExecutable;
    std::shared_ptr<GitInstallationsPort> gitInstallations;
    std::shared_ptr<const Infrastructure::GitProcessRunner> catalogRunner;
    std::shared_ptr<const Infrastructure::GitProcessRunner> repositoryRunner;
    std::shared_ptr<RepositoryReaderPorts> repositoryReader;
    std::shared_ptr<FileDiffReaderPort> fileDiffReader;
    std::shared_ptr<BranchReaderPort> branchReader;
    std::shared_ptr<HistoryReaderPort> historyReader;
    std::shared_ptr<StashReaderPort> stashReader;
    std::shared_ptr<GitWriterPort> gitWriter;
    // The synchronisation state reader (and the synchronisation writer the router already uses).
    std::shared_ptr<GitSyncPorts> gitSync;
    // One watcher of opened repositories (their working tree and git folders, and the user's global git
    // configuration files).
    std::shared_ptr<RepositoryWatcherPort> repositoryWatcher;
    // The one door to git for the open repository, over the reader, watcher, diff, writer, history, sync, branch and
    // stash ports above.
    std::shared_ptr<Application::RepositoryWorkspace> workspace;
    // Over the settings folder's accounts file, the token store and the one provider client, which it keeps alive
    // as long as anything holds it (the sync facade does); disposed by close, or at the latest when the last holder
    // lets go.
    std::shared_ptr<Infrastructure::AccountService> accounts;
    // The account service as the application sees it: the account pages' port and the remote repository directory.
    std::shared_ptr<AccountServicePort> accountPort;
    // The hosting accounts the shell's publish, remotes and catalog see: the account port, none in probe runs.
    std::shared_ptr<AccountServicePort> shellAccounts;
    // The files of the settings folder ("settings.json", "settings.json.diff.json", "git.json"). Without a settings
    // folder the last repository lives in memory for the run, and no layout and no git choice are kept (none).
    std::shared_ptr<LastRepositoryStorePort> lastRepositoryStore;
    std::shared_ptr<LayoutStorePort> layoutStore;
    std::shared_ptr<GitChoiceStorePort> gitChoiceStore;
    // The repository list ("repositories.json", or memory without a settings folder), the probe, init and clone
    // over the catalog runner, and the account service's repositories and owners.
    std::shared_ptr<RepositoryCatalogPort> repositoryCatalog;
    // Posts to the UI thread's event loop.
    std::shared_ptr<ViewDispatcher> viewDispatcher;
    // The maker's update endpoint, asked only when the user asks for a check on the settings window's about page.
    std::shared_ptr<UpdateCheckerPort> updateChecker;

    static ShellServices create(const ShellSettings& settings = ShellSettings::user());

    // After the main window has closed: disposes the account service (the tokens of temporary accounts are zeroed,
    // provider requests still running end).
    void close() const;
};

} // namespace Orvo::Desktop
