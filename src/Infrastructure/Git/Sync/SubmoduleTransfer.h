#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Initialises and updates submodules recursively, one submodule path at a time, under the transport's rules so
// that git never prompts. The output it reports never shows a password that a submodule address carries. A
// submodule that an update was cloning for the first time is taken back when that update is cancelled; one that
// already existed is never removed. Immutable; safe to share.
class SubmoduleTransfer {
public:
    // Gives the started broker that lends an account's token to the update of one path (for the synchronisation,
    // GitTransport::hostBroker for the host of the superproject's remote), or nothing when no token is lent. Called
    // once per path with the update's token; may throw AccountException.
    using BrokerFactory = std::function<std::shared_ptr<CredentialBroker>(const Domain::CancellationToken&)>;

    // How long the update of one path may stay silent before it ends as cancelled.
    static constexpr std::chrono::milliseconds silenceLimit { std::chrono::seconds(120) };

    // A submodule being cloned for the first time: its repository folder inside the superproject's git folder
    // ("modules", then its name) and its working folder, both absolute.
    struct NewClone {
        QString module;
        QString folder;

        bool operator==(const NewClone&) const = default;

        // A first clone when the module folder does not exist and the working folder is missing or empty;
        // otherwise nothing.
        static std::optional<NewClone> of(const QString& module, const QString& folder);
        // Removes the module folder, and everything inside the working folder while keeping the folder itself.
        // False when something could not be removed.
        bool takeBack() const;
    };

    // runner: the shared git runner; askPassPath: this executable, for a lent token.
    SubmoduleTransfer(std::shared_ptr<const GitProcessRunner> runner, std::optional<QString> askPassPath,
        std::chrono::milliseconds limit = silenceLimit);

    // Runs "submodule update --init --recursive --progress -- <path>" for each path in the given order and
    // answers the redacted outputs of the paths whose update failed, joined by "\n" (empty when every update
    // succeeded). The broker factory (when given) is called once per path; its broker's variables and arguments
    // are laid over that path's git run, git's output is redacted with the broker's redactor, and the broker is
    // disposed once that run has ended, whatever happened, before the next path gets its own. Without a broker
    // the progress sink receives git's progress lines; with one it receives nothing. A cancellation (the token's,
    // or a path silent past the limit) takes back a first clone of the current path and throws
    // OperationCanceledException; the remaining paths are not updated. A failing "rev-parse" of the modules
    // folder throws GitCommandException; the factory's failures pass.
    QString update(const QString& root, const QStringList& paths, const BrokerFactory& brokers,
        IGitProgressSink* progress, const Domain::CancellationToken& token) const;

    // The text with every password of a submodule address in the repository's configuration replaced, with its
    // Basic-authorization Base64 form, by "[credential]" (CredentialRedactor::forAddress).
    QString addressPasswordsHidden(
        const QString& root, const QString& text, const Domain::CancellationToken& token) const;

private:
    std::optional<QString> fileProtocolSetting(const QString& root, const Domain::CancellationToken& token) const;
    QString modulesFolder(const QString& root, const Domain::CancellationToken& token) const;
    // Runs the update of one path with the given environment and leading arguments; git's result when it failed,
    // nothing when it succeeded. A cancellation takes back a first clone of the path.
    std::optional<GitResult> updatePath(const QString& root, const QString& path, const GitEnvironment& environment,
        QStringList arguments, const QString& modules, const QString& configuration,
        const QList<SubmodulePaths::Submodule>& listed, const std::optional<QString>& fileProtocol,
        IGitProgressSink* progress, const Domain::CancellationToken& token) const;

    std::shared_ptr<const GitProcessRunner> runner_;
    std::optional<QString> askPassPath_;
    std::chrono::milliseconds limit_;
    PresetGitRunner plain_;
};

} // namespace Orvo::Infrastructure
