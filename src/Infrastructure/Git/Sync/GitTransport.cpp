/*
 * Runs the git commands that talk to a remote, with an account's token when one is chosen for an
 * https address. A call to transport picks the fetch or push address, obtains a broker, lets
 * runGit build and run the command line, and redacts the output before the broker is disposed.
 * When a token is lent, or a push goes to an address of its own, the command runs against a
 * temporary remote whose final address git has confirmed first. The object keeps no state between
 * calls beyond what its constructor received.
 */
#include "Infrastructure/Git/Sync/GitTransport.h"

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Parsing/FormatFailure.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/TransportEnvironment.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

const QString chainedRewrites = u"Chained URL rewrites cannot be verified safely."_s;

} // namespace

GitTransport::GitTransport(std::shared_ptr<const GitProcessRunner> runner,
    std::shared_ptr<const RemoteAccountStore> accountStore, std::shared_ptr<ICredentialBrokerSource> brokers,
    std::optional<QString> askPassPath, std::chrono::milliseconds transferLimit)
    : runner_(std::move(runner))
    , accountStore_(std::move(accountStore))
    , brokers_(std::move(brokers))
    , askPassPath_(std::move(askPassPath))
    , transferLimit_(transferLimit)
{
}

// Each call gives a new name, the prefix followed by 32 hexadecimal digits, so settings of a
// remote already configured in the repository do not apply to it.
QString GitTransport::newAliasName()
{
    return u"orvo-verify-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

// An exit code other than zero is returned to the caller, not thrown. Exceptions stand for an
// address that was refused, a broker that could not be obtained, or a run that did not finish.
GitResult GitTransport::transport(const QString& root, const RemoteConfiguration& configuration, const QString& command,
    const TransportRun& run, const Domain::CancellationToken& token) const
{
    // A command that only reads can still ask for the push address: remoteTip runs ls-remote with
    // forPush, so it sees the server a push would write to.
    const bool push = run.forPush || command == u"push"_s;
    const QString& address = push ? configuration.effectivePush : configuration.effectiveFetch;
    // Both addresses are tested whichever one is used. A remote name beginning with a dash is
    // refused because git could take it for an option.
    if (RemoteConfigurationReader::isUnsafeAddress(configuration.effectiveFetch)
        || RemoteConfigurationReader::isUnsafeAddress(configuration.effectivePush)
        || configuration.remote.name.startsWith(u'-'))
        throw Domain::ArgumentException(RemoteConfigurationReader::unsafeAddress());

    const std::shared_ptr<CredentialBroker> lent = broker(root, configuration, address, token);
    if (!lent) {
        GitResult result = runGit(root, configuration, command, run, address, nullptr, token);
        // No token was lent, but the address itself may hold credentials. The output stays as git
        // wrote it, and the redactor travels with the result for when details are shown. It is
        // copied into the lambda because the optional ends with this block.
        if (const std::optional<CredentialRedactor> hider = CredentialRedactor::forAddress(address))
            result.hideInDetails = [hider = *hider](const QString& text) { return hider.redact(text); };
        return result;
    }

    // The secret is shared with the redactor, so git's output is redacted before the broker is disposed.
    GitResult shown;
    try {
        GitResult result = runGit(root, configuration, command, run, address, lent.get(), token);
        shown = redacted(result, *lent);
    } catch (...) {
        // The quiet form is used here so that the exception already under way is the one the
        // caller receives.
        lent->disposeQuietly();
        throw;
    }
    lent->dispose();
    return shown;
}

GitResult GitTransport::runGit(const QString& root, const RemoteConfiguration& configuration, const QString& command,
    const TransportRun& run, const QString& address, const CredentialBroker* lent,
    const Domain::CancellationToken& token) const
{
    const bool push = run.forPush || command == u"push"_s;
    GitEnvironment environment = TransportEnvironment::create(&configuration);
    QStringList arguments = TransportEnvironment::setup(configuration.remote.name);
    if (lent)
        arguments = TransportEnvironment::authenticated(environment, std::move(arguments), *lent, askPassPath_);

    QString target = configuration.remote.name;
    // A lent token has to go to the checked address only, and a push address that differs from the
    // fetch address has to be named explicitly. In the remaining cases the configured remote name
    // is enough.
    if (lent || (push && configuration.effectiveFetch != configuration.effectivePush)) {
        Alias alias = verifiedAlias(root, configuration, address, arguments, environment, token);
        target = alias.name;
        arguments = std::move(alias.arguments);
    }

    // Configuration arguments have to stand before the command, and its options after it. The
    // double dash ends the options, so neither target nor operands can be read as one. A query for
    // a tip ends in: ls-remote --exit-code --refs -- origin refs/heads/main.
    arguments.append(command);
    arguments.append(run.options);
    arguments.append({ u"--"_s, target });
    arguments.append(run.operands);

    try {
        return runner_->run(root, arguments, token,
            GitRunOptions {
                .environment = environment,
                // git's progress is not shown while a token is lent.
                .progress = lent ? nullptr : run.progress,
                .literalPathspecs = false,
                .idleLimit = transferLimit_,
            });
    } catch (const Domain::OperationCanceledException&) {
        // The lock is released before the exception goes on, so the caller already finds it
        // released when it handles the stop.
        if (run.stoppedWriteLock)
            run.stoppedWriteLock->release();
        throw;
    }
}

std::optional<QString> GitTransport::remoteTip(const QString& root, const RemoteConfiguration& configuration,
    const QString& refName, const Domain::CancellationToken& token) const
{
    GitResult result = transport(root, configuration, u"ls-remote"_s,
        TransportRun { .options = { u"--exit-code"_s, u"--refs"_s }, .operands = { refName }, .forPush = true }, token);
    // With --exit-code, git ls-remote ends with 2 when no ref matches. That is an answer, a branch
    // the remote does not have, while other codes are failures and carry the result with them.
    if (result.exitCode == 2)
        return std::nullopt;
    if (result.exitCode != 0)
        throw RemoteReadException(std::move(result));
    return listedTip(result.standardOutput, refName);
}

std::optional<QString> GitTransport::listedTip(QByteArrayView output, const QString& refName)
{
    QStringList matches;
    // Git matches the pattern against the end of ref names, so asking for refs/heads/main may also
    // list refs/copy/refs/heads/main. Only an exact name counts. Lines without exactly one tab are
    // passed over.
    for (const QString& line : GitBytes::strictText(output).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2)
            continue;
        QString name = fields.at(1);
        while (name.endsWith(u'\r'))
            name.chop(1);
        if (name == refName)
            matches.append(fields.at(0));
    }
    if (matches.isEmpty())
        return std::nullopt;
    // Two lines with the same exact name leave no way to tell which id is right, so this fails
    // instead of taking the first.
    if (matches.size() != 1)
        failFormat("The remote branch could not be identified.");
    Domain::GitObjectId::validate(matches.first());
    return matches.first();
}

// The caller's environment is changed in place, and the returned arguments refer to variables set
// in it, so the two must be used together.
GitTransport::Alias GitTransport::verifiedAlias(const QString& root, const RemoteConfiguration& configuration,
    const QString& address, const QStringList& arguments, GitEnvironment& environment,
    const Domain::CancellationToken& token) const
{
    const QString alias = newAliasName();
    const QString prefix = u"--config-env=remote."_s + alias;
    environment = laidOver(environment, { { u"ORVO_SYNC_VERIFY_URL"_s, address } });
    QStringList aliased = arguments;
    // With --config-env the command line holds only the name of a variable, which keeps the
    // address out of the process arguments. Setting both url and pushurl makes the alias lead to
    // one address in either direction.
    aliased.append(prefix + u".url=ORVO_SYNC_VERIFY_URL"_s);
    aliased.append(prefix + u".pushurl=ORVO_SYNC_VERIFY_URL"_s);
    // Variables are numbered by position, so two options with the same name keep separate values:
    // the first is read from ORVO_SYNC_OPTION_0, the second from ORVO_SYNC_OPTION_1.
    for (qsizetype n = 0; n < configuration.transportOptions.size(); ++n) {
        const GitTransportOption& option = configuration.transportOptions.at(n);
        const QString variable = u"ORVO_SYNC_OPTION_"_s + QString::number(n);
        environment = laidOver(environment, { { variable, option.value } });
        aliased.append(prefix + u'.' + option.name + u'=' + variable);
    }

    // A copy is extended, so the query does not end up in the arguments returned for the real
    // command. With --get-url git prints the address after its own rewrites and contacts no
    // server.
    QStringList check = aliased;
    check.append({ u"ls-remote"_s, u"--get-url"_s, u"--"_s, alias });
    const GitResult result = runner_->run(root, check, token,
        GitRunOptions {
            .environment = environment,
            .literalPathspecs = true,
        });
    // The address given here already had the configured rewrites applied. If one rule turned A
    // into B and another turns B into C, git prints C where B was expected, and the run is
    // refused.
    if (result.exitCode != 0 || GitBytes::strictText(result.standardOutput) != address)
        throw Domain::ArgumentException(chainedRewrites);
    return Alias { .name = alias, .arguments = aliased };
}

std::shared_ptr<CredentialBroker> GitTransport::broker(const QString& root, const RemoteConfiguration& configuration,
    const QString& address, const Domain::CancellationToken& token) const
{
    const std::optional<QString> account
        = configuration.accountId ? Domain::AccountChoice::orvoAccount(*configuration.accountId) : std::nullopt;
    if (!account)
        return nullptr;
    if (accountStore_) {
        // The choice is read again right before the token is lent, since it may have changed after
        // the configuration was read.
        const Domain::RemoteAccountState saved = configuration.readAccount(*accountStore_, root, token);
        if (saved.selectedId != *account)
            throw Domain::AccountException(
                u"Account selection changed during synchronization. Review it before retrying."_s, {});
    }
    // An address that is not https gets no broker and is no error. This comes before the askpass
    // requirement, so a remote reached another way works without an askpass program.
    const std::optional<QUrl> destination = Domain::RemoteAddress::https(address);
    if (!destination)
        return nullptr;
    TransportEnvironment::requireAskPass(askPassPath_);
    if (!brokers_)
        throw Domain::InvalidOperationException(u"No credential broker source lends account tokens."_s);
    return brokers_->createBroker(*account, *destination, token);
}

std::shared_ptr<CredentialBroker> GitTransport::hostBroker(
    const QString& root, const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const
{
    const std::optional<QUrl> fetch = Domain::RemoteAddress::https(configuration.effectiveFetch);
    if (!fetch)
        return nullptr;
    // Resolving a lone slash keeps scheme, host and port and drops the path: /team/app.git becomes
    // /. The broker is then made for the host, not for a single repository.
    const QUrl host = fetch->resolved(QUrl(u"/"_s));
    return broker(root, configuration, Domain::AbsoluteUri::text(host), token);
}

// The result is taken by reference because its buffers are wiped in place; afterwards only the
// returned copy can be used. The return value is built before the guard's destructor runs, so the
// redaction still reads intact bytes.
GitResult GitTransport::redacted(GitResult& result, const CredentialBroker& broker)
{
    // git's own bytes are zeroed however the redaction ends.
    struct ZeroedOutput {
        GitResult& result;
        ~ZeroedOutput()
        {
            SecretBytes::zero(result.standardOutput);
            SecretBytes::zero(result.standardError);
        }
    } zeroed { result };

    const CredentialRedactor& redactor = broker.redactor();
    const auto hidden = [&redactor](const QByteArray& bytes) {
        QString text = QString::fromUtf8(bytes);
        const QByteArray shown = redactor.redact(text).toUtf8();
        // The decoded text is a second copy of the unredacted output, so it is wiped as well.
        SecretBytes::zero(text);
        return shown;
    };
    return GitResult {
        .exitCode = result.exitCode,
        .standardOutput = hidden(result.standardOutput),
        .standardError = hidden(result.standardError),
        .outputTruncated = result.outputTruncated,
        .hideInDetails = result.hideInDetails,
    };
}

} // namespace Orvo::Infrastructure
