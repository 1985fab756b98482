/*
 * Decides where settings live and wires the long-lived services together. The settings methods
 * turn a named file or a data folder into concrete paths, or into nothing when neither is usable.
 * The create function then builds from the bottom up: git program, runners, readers, accounts,
 * synchronisation, writer, stores, catalog and finally the workspace that joins them. Two settings
 * steer it: without a folder the stores fall back to memory or are left out, and in a probe run
 * the account service is still built but not lent to the parts that would use it.
 */
#include "Desktop/Composition/ShellServices.h"

#include "Application/Workspace/RepositoryWorkspace.h"
#include "Desktop/Composition/AccountServiceParts.h"
#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Desktop/Composition/GitChoiceStorePort.h"
#include "Desktop/Composition/GitInstallationsPort.h"
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/LastRepositoryStorePort.h"
#include "Desktop/Composition/LayoutStorePort.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/RepositoryWatcherPort.h"
#include "Desktop/Composition/StashReaderPort.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"
#include "Infrastructure/Accounts/Providers/ProviderClient.h"
#include "Infrastructure/Git/Branches/CliBranchReader.h"
#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"
#include "Infrastructure/Git/History/CliHistoryReader.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Setup/GitLocator.h"
#include "Infrastructure/Git/Stash/CliStashReader.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Infrastructure/Updates/UpdateClient.h"
#include "Infrastructure/Watching/RepositoryChangeSource.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Orvo::Desktop {

namespace {

// The secret store and the accounts file are chosen independently: memory secrets do not stop the
// accounts file from being used, and a missing settings folder passes on an absent path.
std::shared_ptr<Infrastructure::AccountService> accountService(const ShellSettings& settings)
{
    using namespace Infrastructure;
    // Only the chosen branch runs, so with memory secrets the platform store is not created at
    // all.
    std::unique_ptr<ISecretStore> store
        = settings.memorySecrets ? std::make_unique<MemorySecretStore>() : SecretStoreFactory::createPlatformStore();
    return composeAccountService(std::move(store), settings.accountsFile());
}

} // namespace

ShellSettings ShellSettings::user()
{
    // The generic location carries no application name, which is why settingsFolder adds its own
    // subfolder. Qt gives an empty string when it finds no location, and that later counts as
    // having no folder.
    return ShellSettings { .applicationData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        .memorySecrets = false,
        .gitPlaces = std::nullopt };
}

// A named settings file wins over the data folder: "/tmp/run/a.json" gives "/tmp/run", while data
// folder "/home/u/data" alone gives "/home/u/data/Orvo". An empty file name counts as not named.
std::optional<QString> ShellSettings::settingsFolder() const
{
    if (settingsFile && !settingsFile->isEmpty())
        return QFileInfo(*settingsFile).absolutePath();
    // A relative data folder is refused rather than resolved, since its place would change with
    // the current directory. A relative settings file, by contrast, has been made absolute above.
    if (!applicationData || applicationData->isEmpty() || !QDir::isAbsolutePath(*applicationData))
        return std::nullopt;
    return QDir(*applicationData).filePath(QStringLiteral("Orvo"));
}

// The accounts file keeps its fixed name even beside a named settings file: "/tmp/run/a.json"
// leads to "/tmp/run/accounts.json".
std::optional<QString> ShellSettings::accountsFile() const
{
    const std::optional<QString> folder = settingsFolder();
    return folder ? std::optional(QDir(*folder).filePath(QStringLiteral("accounts.json"))) : std::nullopt;
}

// With a named settings file, that file itself holds the last repository. This must give a path
// whenever settingsFolder does, because create dereferences the result after testing only the
// folder.
std::optional<QString> ShellSettings::lastRepositoryFile() const
{
    if (settingsFile && !settingsFile->isEmpty())
        return QFileInfo(*settingsFile).absoluteFilePath();
    const std::optional<QString> folder = settingsFolder();
    return folder ? std::optional(Infrastructure::StorageJsonContext::settingsFile(*folder)) : std::nullopt;
}

std::optional<QString> ShellSettings::layoutFile() const
{
    // The suffix is added to the whole name, extension included, so "/tmp/run/a.json" gives
    // "/tmp/run/a.json.diff.json" and the layout never shares a file with the last repository.
    if (settingsFile && !settingsFile->isEmpty())
        return QFileInfo(*settingsFile).absoluteFilePath() + QStringLiteral(".diff.json");
    const std::optional<QString> folder = settingsFolder();
    return folder ? std::optional(Infrastructure::StorageJsonContext::layoutFile(*folder)) : std::nullopt;
}

ShellServices ShellServices::create(const ShellSettings& settings)
{
    using namespace Infrastructure;
    constexpr qint64 outputLimit = GitProcessRunner::defaultHardLimit;
    ShellServices shell;
    // The one holder of the git program. The locator and both runners share it, so a program
    // chosen later through the locator reaches them all.
    shell.gitExecutable = std::make_shared<GitExecutable>(QStringLiteral("git"));
    // Given places replace the locator's own defaults; absent ones select the constructor that
    // uses those defaults.
    shell.gitInstallations = std::make_shared<GitInstallationsPort>(settings.gitPlaces
            ? std::make_shared<const GitLocator>(shell.gitExecutable, *settings.gitPlaces)
            : std::make_shared<const GitLocator>(shell.gitExecutable));
    shell.catalogRunner = std::make_shared<const GitProcessRunner>(shell.gitExecutable, outputLimit);
    shell.repositoryRunner = std::make_shared<const GitProcessRunner>(shell.gitExecutable, outputLimit);
    shell.repositoryReader
        = std::make_shared<RepositoryReaderPorts>(std::make_shared<CliRepositoryReader>(shell.repositoryRunner));
    shell.fileDiffReader
        = std::make_shared<FileDiffReaderPort>(std::make_shared<const CliFileDiffReader>(shell.repositoryRunner));
    shell.branchReader
        = std::make_shared<BranchReaderPort>(std::make_shared<const CliBranchReader>(shell.repositoryRunner));
    shell.historyReader
        = std::make_shared<HistoryReaderPort>(std::make_shared<const CliHistoryReader>(shell.repositoryRunner));
    shell.stashReader
        = std::make_shared<StashReaderPort>(std::make_shared<const CliStashReader>(shell.repositoryRunner));
    // Built in every run, including probe runs, because close and the account port rely on it.
    shell.accounts = accountService(settings);
    // The account service is lent to the synchronisation, the catalog and the shell only outside probe runs.
    const std::shared_ptr<AccountService> lent = settings.probeRun ? nullptr : shell.accounts;
    // Stays an empty function in a probe run, matching the null account service handed over beside
    // it.
    RemoteAccountStore::AccountDirectory accountDirectory;
    if (lent)
        accountDirectory = [lent](const Domain::CancellationToken& token) { return lent->accounts(token); };
    const auto syncFacade = std::make_shared<const GitSyncFacade>(shell.repositoryRunner,
        std::make_shared<RepositorySnapshotReader>(shell.repositoryRunner),
        GitSyncServices {
            .brokers = lent,
            .accounts = std::move(accountDirectory),
            .hostedRepositories = lent,
            .askPassPath = AskPassProgram::current(),
        });
    shell.gitSync = std::make_shared<GitSyncPorts>(syncFacade);
    // The callback holds the same facade that gitSync reads through, so remote writes and
    // synchronisation reads go through one object, which lives as long as the router.
    shell.gitWriter = std::make_shared<GitWriterPort>(std::make_shared<const GitWriteRouter>(shell.repositoryRunner,
        [syncFacade](const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) {
            return syncFacade->execute(request, token);
        }));
    shell.accountPort = std::make_shared<AccountServicePort>(shell.accounts);
    // Left null in a probe run, though accountPort is set; the two pointers are therefore not
    // interchangeable.
    if (lent)
        shell.shellAccounts = shell.accountPort;
    std::shared_ptr<RepositoryCatalogStorage> catalogStore;
    if (const std::optional<QString> folder = settings.settingsFolder()) {
        // Dereferencing both file paths in this branch relies on lastRepositoryFile and layoutFile
        // having a value exactly when settingsFolder has one. Keep the three in step when changing
        // any of them.
        shell.lastRepositoryStore = std::make_shared<LastRepositoryStorePort>(
            std::make_shared<LastRepositoryStore>(*settings.lastRepositoryFile()));
        shell.layoutStore = std::make_shared<LayoutStorePort>(std::make_shared<LayoutStore>(*settings.layoutFile()));
        shell.gitChoiceStore = std::make_shared<GitChoiceStorePort>(
            std::make_shared<GitChoiceStore>(StorageJsonContext::gitChoiceFile(*folder)));
        catalogStore = std::make_shared<RepositoryCatalogStore>(StorageJsonContext::catalogFile(*folder));
    } else {
        // The last repository and the catalog get memory stores, so both still work but are
        // forgotten at exit. The layout and git choice stores stay null, which their users take as
        // nothing to persist.
        shell.lastRepositoryStore
            = std::make_shared<LastRepositoryStorePort>(std::make_shared<MemoryLastRepositoryStore>());
        catalogStore = std::make_shared<MemoryRepositoryCatalogStore>();
    }
    // The catalog has its own runner and does not share the one for repository work. The store is
    // moved in, as nothing else here needs it.
    shell.repositoryCatalog = std::make_shared<RepositoryCatalogPort>(std::make_shared<RepositoryCatalogFacade>(
        shell.catalogRunner, std::move(catalogStore), lent, AskPassProgram::current()));
    shell.repositoryWatcher = std::make_shared<RepositoryWatcherPort>(std::make_shared<const RepositoryWatcher>());
    shell.viewDispatcher = std::make_shared<ViewDispatcher>();
    // Comes after the ports it is given, since it receives the pointers as they are at this
    // moment. gitSync is passed twice because one object fills two roles, reading the
    // synchronisation state and writing it.
    shell.workspace = std::make_shared<Application::RepositoryWorkspace>(shell.repositoryReader,
        shell.repositoryWatcher, shell.fileDiffReader, shell.gitWriter, shell.historyReader, shell.gitSync,
        shell.gitSync, shell.branchReader, shell.stashReader);
    shell.updateChecker = std::make_shared<UpdateCheckerPort>(std::make_shared<const UpdateClient>());
    return shell;
}

// Disposes the account service explicitly, because other services hold shares of it and dropping
// this pointer alone would not end it. The test covers a set of services that was never filled by
// create.
void ShellServices::close() const
{
    if (accounts)
        accounts->dispose();
}

} // namespace Orvo::Desktop
