#pragma once

#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Catalog/CloneTarget.h"
#include "Infrastructure/Git/Catalog/GitRepositoryProbe.h"
#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Sync/SubmoduleTransfer.h"

#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class CredentialBroker;
class ICredentialBrokerSource;

// Clones a repository into a new or empty folder and proves the result is a usable working copy: the target is
// checked before anything touches the disk, "git clone" runs without LFS smudging, then the LFS content is pulled
// (when Git LFS is set up and the tree has LFS files), the submodules are updated when asked, and the folder is
// probed. A chosen hosting account answers git's prompts through a broker; git never prompts. Whatever fails, the
// folder is taken back: removed when the clone made it, emptied when it existed. Every foreseeable outcome is a
// result; only unforeseen failures escape. Blocks; immutable after construction.
class GitCloneOperation {
public:
    // The longest silence of a clone's git run.
    static constexpr std::chrono::milliseconds defaultTimeLimit { std::chrono::seconds(120) };

    GitCloneOperation(std::shared_ptr<const GitProcessRunner> runner, std::shared_ptr<const GitRepositoryProbe> probe,
        std::shared_ptr<ICredentialBrokerSource> brokers, std::optional<QString> askPassPath,
        std::chrono::milliseconds timeLimit = defaultTimeLimit);

    // Throws OperationCanceledException, without touching anything, when the token is already cancelled.
    Domain::CloneResult clone(const Domain::CloneRequest& request, const Domain::CancellationToken& token) const;

private:
    struct Run {
        GitResult result;
        QString text;
        QString details;
    };

    // Sets untouched when git refused the target before writing anything there.
    Domain::CloneResult cloneInto(const Domain::CloneRequest& request, const CloneTarget& target, bool& untouched,
        const Domain::CancellationToken& token) const;
    Run run(const Domain::CloneRequest& request, const QString& folder, const QStringList& arguments, bool skipSmudge,
        const Domain::CancellationToken& token) const;
    std::optional<Domain::CloneResult> downloadLfs(
        const Domain::CloneRequest& request, const CloneTarget& target, const Domain::CancellationToken& token) const;
    QString cloneSubmodules(
        const Domain::CloneRequest& request, const CloneTarget& target, const Domain::CancellationToken& token) const;
    std::shared_ptr<CredentialBroker> broker(const std::optional<QString>& accountId, const QString& address,
        bool originWide, const Domain::CancellationToken& token) const;
    // The result for a failure it knows; none for any other.
    std::optional<Domain::CloneResult> failure(
        const std::exception_ptr& error, const Domain::CancellationToken& token) const;

    std::shared_ptr<const GitProcessRunner> runner_;
    std::shared_ptr<const GitRepositoryProbe> probe_;
    std::shared_ptr<ICredentialBrokerSource> brokers_;
    std::optional<QString> askPassPath_;
    SubmoduleTransfer submodules_;
    LfsTreeInspector lfs_;
    PresetGitRunner plain_;
    std::chrono::milliseconds timeLimit_;
};

} // namespace Orvo::Infrastructure
