#pragma once

#include <memory>

namespace Orvo::Infrastructure {
class GitExecutable;
class GitProcessRunner;
} // namespace Orvo::Infrastructure

namespace Orvo::Desktop {

class BranchReaderPort;
class FileDiffReaderPort;
class GitInstallationsPort;
class GitSyncPorts;
class GitWriterPort;
class HistoryReaderPort;
class RepositoryReaderPorts;
class StashReaderPort;
class UpdateCheckerPort;

// The long-lived services of the application, created once at start-up: one git program
// holder shared by everything, the locator that updates it, and two runners over it (one
// for the repository catalog, one for repository work) with the 8 MiB output limit. One sync facade serves
// remote synchronisation: the write router hands it the remote kinds, and the sync panel reads through its port.
struct ShellComposition {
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
    // The maker's update endpoint, asked only when the user asks for a check on the settings window's about page.
    std::shared_ptr<UpdateCheckerPort> updateChecker;

    static ShellComposition create();
};

} // namespace Orvo::Desktop
