#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Processes/GitEnvironment.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class RemoteAccountStore;
class StoppedWriteLock;

// How one transfer runs besides its command: the options go between the command and "--", the operands (refspecs,
// ref names) after the remote.
struct TransportRun {
    QStringList options {};
    QStringList operands {};
    // Receives git's progress lines (never while an account's token is lent).
    IGitProgressSink* progress = nullptr;
    // The transfer writes to the remote: it goes to the push address.
    bool forPush = false;
    // Released when the transfer is cancelled or falls silent for too long.
    const StoppedWriteLock* stoppedWriteLock = nullptr;
};

// The only way a synchronisation operation runs git against a remote. Each transfer gets the transport
// environment and leading options; when the remote's chosen account is a real account and the address is https,
// a credential broker lends the account's token to that one git run (its askpass variables and "-c" arguments
// added, progress lines withheld, git's output redacted, the broker disposed whatever happened). When the push
// address differs from the fetch address, or a token is lent, git runs against a temporary alias "orvo-verify-"
// + 32 hexadecimal digits whose address reaches git only through the environment, after git has shown that no
// URL rewrite would change it again. Immutable.
class GitTransport {
public:
    // How long a transfer may stay silent when nothing else is configured.
    static constexpr std::chrono::milliseconds defaultTransferLimit { std::chrono::seconds(120) };

    struct Alias {
        QString name;
        QStringList arguments;
        bool operator==(const Alias&) const = default;
    };

    // accountStore may be absent (no account service); brokers lends the chosen accounts' tokens (absent only where
    // no remote ever names an account); askPassPath is the full path of this executable.
    GitTransport(std::shared_ptr<const GitProcessRunner> runner, std::shared_ptr<const RemoteAccountStore> accountStore,
        std::shared_ptr<ICredentialBrokerSource> brokers, std::optional<QString> askPassPath,
        std::chrono::milliseconds transferLimit = defaultTransferLimit);

    // Runs "git <leading options> <command> <options> -- <target> <operands>" in the root and returns git's
    // result whatever its exit code. Cancellation, or silence past the transfer limit, ends git's process tree,
    // releases the stopped-write lock and throws OperationCanceledException. Throws ArgumentException "Chained URL
    // rewrites cannot be verified safely." when an alias cannot be proved, and when the address is unsafe.
    GitResult transport(const QString& root, const RemoteConfiguration& configuration, const QString& command,
        const TransportRun& run, const Domain::CancellationToken& token) const;

    // The object id of a full ref name on the push destination; absent when the remote has no such ref. Throws
    // RemoteReadException when the remote cannot be read and FormatException "The remote branch could not be
    // identified." when the answer is ambiguous.
    std::optional<QString> remoteTip(const QString& root, const RemoteConfiguration& configuration,
        const QString& refName, const Domain::CancellationToken& token) const;

    // The object id that "ls-remote --refs" output lists for exactly the full ref name; absent when no line names it
    // (git also lists longer names that end in the one asked for). Throws FormatException "The remote branch could
    // not be identified." when more than one line names it, "Invalid object ID." for an id that is not one, and
    // DecodingException for output that is not UTF-8.
    static std::optional<QString> listedTip(QByteArrayView output, const QString& refName);

    // A fresh alias for the address: its address and the remote's transport options are added to the environment
    // and named by "--config-env" arguments; git is asked which address the alias resolves to, and anything but
    // the address itself refuses the transfer.
    Alias verifiedAlias(const QString& root, const RemoteConfiguration& configuration, const QString& address,
        const QStringList& arguments, GitEnvironment& environment, const Domain::CancellationToken& token) const;

    // The started broker that lends the remote's chosen account to one git run against the address; absent for no
    // choice, for the "external" choice and for an address that is not https. Throws AccountException "Account
    // selection changed during synchronization. Review it before retrying." when the saved choice is another one,
    // and "The Orvo askpass executable is unavailable. Restart the published application." without an askpass path.
    std::shared_ptr<CredentialBroker> broker(const QString& root, const RemoteConfiguration& configuration,
        const QString& address, const Domain::CancellationToken& token) const;

    // The broker for the root address of the fetch address's host, when that address is https (submodules).
    std::shared_ptr<CredentialBroker> hostBroker(
        const QString& root, const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const;

    // git's result with the lent secret hidden in both output streams (exit code, truncation and detail hiding
    // kept). The byte arrays git returned are overwritten with zeros, also when the redaction fails.
    static GitResult redacted(GitResult& result, const CredentialBroker& broker);

    // "orvo-verify-" followed by 32 random hexadecimal digits.
    static QString newAliasName();

    std::chrono::milliseconds transferLimit() const { return transferLimit_; }

private:
    // One git run of the transfer, with the lent broker's variables and arguments when there is one.
    GitResult runGit(const QString& root, const RemoteConfiguration& configuration, const QString& command,
        const TransportRun& run, const QString& address, const CredentialBroker* lent,
        const Domain::CancellationToken& token) const;

    std::shared_ptr<const GitProcessRunner> runner_;
    std::shared_ptr<const RemoteAccountStore> accountStore_;
    std::shared_ptr<ICredentialBrokerSource> brokers_;
    std::optional<QString> askPassPath_;
    std::chrono::milliseconds transferLimit_;
};

} // namespace Orvo::Infrastructure
