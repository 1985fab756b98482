#include "Infrastructure/Accounts/RemoteAccountStore.h"

#include "Domain/Accounts/RemoteAccountSelection.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QCryptographicHash>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

const QString unreadable = u"The repository account selection could not be read."_s;
const QString notMatching = u"Choose an account matching both destinations, or use your existing Git credentials."_s;
const QString unsaved
    = u"The account selection could not be saved. Check the repository configuration lock and retry."_s;

} // namespace

RemoteAccountStore::RemoteAccountStore(PresetGitRunner runner, AccountDirectory accounts)
    : runner_(std::move(runner))
    , accounts_(std::move(accounts))
{
}

QString RemoteAccountStore::hash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString RemoteAccountStore::section(const QString& remoteName)
{
    return u"orvo-accounts."_s + hash(remoteName);
}

QString RemoteAccountStore::key(const QString& remoteName, const QString& fetchAddress, const QString& pushAddress)
{
    return section(remoteName) + u".choice"_s + hash(fetchAddress + u' ' + pushAddress);
}

Domain::RemoteAccountState RemoteAccountStore::read(const QString& folder, const QString& remoteName,
    const QString& fetchAddress, const QString& pushAddress, const Domain::CancellationToken& token) const
{
    const QList<Domain::AccountInfo> accounts = accounts_ ? accounts_(token) : QList<Domain::AccountInfo> {};
    const GitResult result = runner_.run(folder,
        { u"config"_s, u"--local"_s, u"--no-includes"_s, u"--get"_s, key(remoteName, fetchAddress, pushAddress) },
        token, { .allowedExit = AllowedExit::any });
    std::optional<QString> saved;
    if (result.exitCode == 0)
        saved = GitBytes::text(result.standardOutput);
    else if (result.exitCode != 1)
        throw Domain::AccountException(unreadable, {});
    return Domain::RemoteAccountSelection::choose(accounts, fetchAddress, pushAddress, saved);
}

void RemoteAccountStore::save(const QString& folder, const QString& remoteName, const QString& fetchAddress,
    const QString& pushAddress, const QString& accountId, const Domain::CancellationToken& token) const
{
    const Domain::RemoteAccountState current = read(folder, remoteName, fetchAddress, pushAddress, token);
    const bool offered = std::any_of(current.choices.begin(), current.choices.end(),
        [&](const Domain::AccountChoice& choice) { return choice.id == accountId; });
    if (!offered)
        throw Domain::AccountException(notMatching, {});
    const GitResult result = runner_.run(folder,
        { u"config"_s, u"--local"_s, u"--replace-all"_s, key(remoteName, fetchAddress, pushAddress), accountId }, token,
        { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        throw Domain::AccountException(unsaved, {});
}

} // namespace Orvo::Infrastructure
