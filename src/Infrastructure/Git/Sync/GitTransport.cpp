#include "Infrastructure/Git/Sync/GitTransport.h"

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/RemoteAddress.h"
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

#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

const QString chainedRewrites = u"Chained URL rewrites cannot be verified safely."_s;

// Hides the password of an address that carries a user name and a password wherever git's output repeats it.
std::function<QString(const QString&)> passwordHider(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.userName().isEmpty())
        return {};
    const QString written = url.password(QUrl::FullyEncoded);
    const QString decoded = url.password(QUrl::FullyDecoded);
    if (decoded.isEmpty())
        return {};
    return [written, decoded](const QString& text) {
        QString hidden = text;
        hidden.replace(written, u"[credential]"_s);
        hidden.replace(decoded, u"[credential]"_s);
        return hidden;
    };
}

} // namespace

GitTransport::GitTransport(std::shared_ptr<const GitProcessRunner> runner,
    std::shared_ptr<const RemoteAccountStore> accountStore, std::optional<QString> askPassPath,
    std::chrono::milliseconds transferLimit)
    : runner_(std::move(runner))
    , accountStore_(std::move(accountStore))
    , askPassPath_(std::move(askPassPath))
    , transferLimit_(transferLimit)
{
}

QString GitTransport::newAliasName()
{
    return u"orvo-verify-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

GitResult GitTransport::transport(const QString& root, const RemoteConfiguration& configuration, const QString& command,
    const TransportRun& run, const Domain::CancellationToken& token) const
{
    const bool push = run.forPush || command == u"push"_s;
    const QString& address = push ? configuration.effectivePush : configuration.effectiveFetch;
    if (RemoteConfigurationReader::isUnsafeAddress(configuration.effectiveFetch)
        || RemoteConfigurationReader::isUnsafeAddress(configuration.effectivePush)
        || configuration.remote.name.startsWith(u'-'))
        throw Domain::ArgumentException(RemoteConfigurationReader::unsafeAddress());

    const std::optional<QString> account = lendingAccount(root, configuration, address, token);
    if (account)
        lendToken(*account, address);

    GitEnvironment environment = TransportEnvironment::create(&configuration);
    QStringList arguments = TransportEnvironment::setup(configuration.remote.name);

    QString target = configuration.remote.name;
    if (push && configuration.effectiveFetch != configuration.effectivePush) {
        Alias alias = verifiedAlias(root, configuration, address, arguments, environment, token);
        target = alias.name;
        arguments = std::move(alias.arguments);
    }

    arguments.append(command);
    arguments.append(run.options);
    arguments.append({ u"--"_s, target });
    arguments.append(run.operands);

    GitResult result;
    try {
        result = runner_->run(root, arguments, token,
            GitRunOptions {
                .environment = environment,
                .progress = run.progress,
                .literalPathspecs = false,
                .idleLimit = transferLimit_,
            });
    } catch (const Domain::OperationCanceledException&) {
        if (run.stoppedWriteLock)
            run.stoppedWriteLock->release();
        throw;
    }
    if (auto hider = passwordHider(address))
        result.hideInDetails = std::move(hider);
    return result;
}

std::optional<QString> GitTransport::remoteTip(const QString& root, const RemoteConfiguration& configuration,
    const QString& refName, const Domain::CancellationToken& token) const
{
    GitResult result = transport(root, configuration, u"ls-remote"_s,
        TransportRun { .options = { u"--exit-code"_s, u"--refs"_s }, .operands = { refName }, .forPush = true }, token);
    if (result.exitCode == 2)
        return std::nullopt;
    if (result.exitCode != 0)
        throw RemoteReadException(std::move(result));

    QStringList matches;
    for (const QString& line : GitBytes::strictText(result.standardOutput).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2)
            continue;
        QString name = fields.at(1);
        while (name.endsWith(u'\r'))
            name.chop(1);
        if (name == refName)
            matches.append(fields.at(0));
    }
    if (matches.size() != 1)
        failFormat("The remote branch could not be identified.");
    Domain::GitObjectId::validate(matches.first());
    return matches.first();
}

GitTransport::Alias GitTransport::verifiedAlias(const QString& root, const RemoteConfiguration& configuration,
    const QString& address, const QStringList& arguments, GitEnvironment& environment,
    const Domain::CancellationToken& token) const
{
    const QString alias = newAliasName();
    const QString prefix = u"--config-env=remote."_s + alias;
    environment = laidOver(environment, { { u"ORVO_SYNC_VERIFY_URL"_s, address } });
    QStringList aliased = arguments;
    aliased.append(prefix + u".url=ORVO_SYNC_VERIFY_URL"_s);
    aliased.append(prefix + u".pushurl=ORVO_SYNC_VERIFY_URL"_s);
    for (qsizetype n = 0; n < configuration.transportOptions.size(); ++n) {
        const GitTransportOption& option = configuration.transportOptions.at(n);
        const QString variable = u"ORVO_SYNC_OPTION_"_s + QString::number(n);
        environment = laidOver(environment, { { variable, option.value } });
        aliased.append(prefix + u'.' + option.name + u'=' + variable);
    }

    QStringList check = aliased;
    check.append({ u"ls-remote"_s, u"--get-url"_s, u"--"_s, alias });
    const GitResult result = runner_->run(root, check, token,
        GitRunOptions {
            .environment = environment,
            .literalPathspecs = true,
        });
    if (result.exitCode != 0 || GitBytes::strictText(result.standardOutput) != address)
        throw Domain::ArgumentException(chainedRewrites);
    return Alias { .name = alias, .arguments = aliased };
}

std::optional<QString> GitTransport::lendingAccount(const QString& root, const RemoteConfiguration& configuration,
    const QString& address, const Domain::CancellationToken& token) const
{
    const std::optional<QString> account
        = configuration.accountId ? Domain::AccountChoice::orvoAccount(*configuration.accountId) : std::nullopt;
    if (!account)
        return std::nullopt;
    if (accountStore_) {
        const Domain::RemoteAccountState saved = configuration.readAccount(*accountStore_, root, token);
        if (saved.selectedId != *account)
            throw Domain::AccountException(
                u"Account selection changed during synchronization. Review it before retrying."_s, {});
    }
    if (!Domain::RemoteAddress::https(address))
        return std::nullopt;
    return account;
}

void GitTransport::lendToken(const QString& account, const QString& address) const
{
    TransportEnvironment::requireAskPass(askPassPath_);
    // The credential broker (askpass pipe and the lent token's redaction) joins here.
    Q_UNUSED(account);
    Q_UNUSED(address);
    throw Domain::NotSupportedException(u"Lending an account's token to git is not available in this build."_s);
}

} // namespace Orvo::Infrastructure
