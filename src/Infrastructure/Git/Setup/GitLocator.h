#pragma once

#include "Domain/Setup/GitFeatures.h"
#include "Domain/Setup/GitFinding.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Finds a usable git (2.43.0 or later) and makes every later run use it by writing
// its path into the shared holder. Blocking; run it on a worker thread.
class GitLocator {
public:
    struct Places {
        // Values of the search path, in order (each split at ':').
        QList<std::optional<QString>> searchPaths;
        // Standard install folders, searched after the search path.
        QStringList installFolders;
    };

    // How long one candidate may take to report its version.
    static constexpr std::chrono::milliseconds defaultProbeLimit { 10000 };

    // Searches this machine's places, read afresh for every search, so that a search made
    // again finds a git installed since.
    explicit GitLocator(std::shared_ptr<GitExecutable> executable);
    // Searches the given places only.
    GitLocator(std::shared_ptr<GitExecutable> executable, Places places,
        std::chrono::milliseconds probeLimit = defaultProbeLimit);

    // With a chosen path, judges that file (only an absolute path to a file named "git" is
    // run); without, searches.
    Domain::GitFinding find(const std::optional<QString>& chosenPath, const Domain::CancellationToken& token) const;
    // Lfs, credential helper and signing of the installation's system and global
    // configuration; nothing when git fails or its listing cannot be read.
    std::optional<Domain::GitFeatures> describe(
        const Domain::GitInstallation& installation, const Domain::CancellationToken& token) const;

    // This machine's places: PATH, then /usr/bin, /usr/local/bin, /opt/*/bin,
    // ~/.local/bin and the folder the set-up script builds git into.
    static Places machinePlaces();

private:
    std::optional<Domain::GitVersionNumber> version(const QString& path, const Domain::CancellationToken& token) const;

    std::shared_ptr<GitExecutable> executable_;
    std::function<Places()> places_;
    std::chrono::milliseconds probeLimit_;
};

} // namespace Orvo::Infrastructure
