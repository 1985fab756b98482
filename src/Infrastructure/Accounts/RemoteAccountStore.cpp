/*
 * Stores in a repository's local git configuration which account to use for a remote, and reads
 * that choice back. Reading goes through readSaved, which answers from a shared, locked cache
 * while the configuration file's stamp is unchanged and otherwise runs git, and then through
 * choose, which weighs the saved value against the current accounts. Saving first performs a full
 * read, accepts only an account offered there, and then writes through git. The cache needs no
 * notice of a write, because a changed file gets a different stamp.
 */
#include "Infrastructure/Accounts/RemoteAccountStore.h"

#include "Domain/Accounts/RemoteAccountSelection.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ConfigurationFilesStamp.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QCryptographicHash>
#include <QDir>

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

// The digest is 64 lower-case hexadecimal characters whatever the input holds, so remote names and
// addresses need no escaping inside a configuration name.
QString RemoteAccountStore::hash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The remote's hash is the subsection, so all choices of one remote can be fetched with a single
// pattern.
QString RemoteAccountStore::section(const QString& remoteName)
{
    return u"orvo-accounts."_s + hash(remoteName);
}

// Both addresses go into the name, so changing either one leaves the old choice unmatched. The
// "choice" prefix is needed because git wants a variable name to start with a letter, and a digest
// may start with a digit. Git reports variable names in lower case, which the hash already is, so
// lookups match.
QString RemoteAccountStore::key(const QString& remoteName, const QString& fetchAddress, const QString& pushAddress)
{
    return section(remoteName) + u".choice"_s + hash(fetchAddress + u' ' + pushAddress);
}

Domain::RemoteAccountState RemoteAccountStore::read(const QString& folder, const QString& remoteName,
    const QString& fetchAddress, const QString& pushAddress, const Domain::CancellationToken& token) const
{
    return choose(readSaved(folder, remoteName, token), remoteName, fetchAddress, pushAddress, token);
}

// Gives a stamp of the local configuration file, or none when the file cannot be pinned down this
// simply. None only turns the cache off; the choices are then read through git each time.
std::optional<QByteArray> RemoteAccountStore::localStamp(const QString& folder) const
{
    // Git would look for the repository, or its configuration, elsewhere.
    for (const char* name : { "GIT_DIR", "GIT_COMMON_DIR", "GIT_CONFIG" }) {
        if (qEnvironmentVariableIsSet(name))
            return std::nullopt;
    }
    const QString gitDirectory = QDir(folder).filePath(u".git"_s);
    // In a linked worktree .git is a file pointing elsewhere, so such folders get no stamp.
    if (!ReadOnlyFile::isFolder(gitDirectory))
        return std::nullopt;
    // The saved choices are read without includes: the local file alone decides them.
    return ConfigurationFilesStamp::of(runner_, { QDir(gitDirectory).filePath(u"config"_s) },
        { .absentAllowed = false, .includesAllowed = true }, {}, Domain::CancellationToken::none());
}

RemoteAccountStore::SavedChoices RemoteAccountStore::readSaved(
    const QString& folder, const QString& remoteName, const Domain::CancellationToken& token) const
{
    // A path cannot contain a null character, so a folder and remote pair cannot run together into
    // the key of another pair.
    const QString key = folder + u'\0' + remoteName;
    const std::optional<QByteArray> stamp = localStamp(folder);
    if (stamp) {
        // The lock covers only the lookup and is released before git runs, so a slow process does
        // not hold up other readers. Two threads may therefore both run git for the same key.
        const std::scoped_lock guard(remembered_->lock);
        const auto found = remembered_->saved.constFind(key);
        if (found != remembered_->saved.cend() && found->first == *stamp)
            return found->second;
    }
    // The section's hash is hexadecimal: nothing in it means anything to a regular expression.
    const GitResult result = runner_.run(folder,
        { u"config"_s, u"--local"_s, u"--no-includes"_s, u"--null"_s, u"--get-regexp"_s,
            u'^' + section(remoteName).replace(u'.', u"\\."_s) + u"\\."_s },
        token, { .allowedExit = AllowedExit::any });
    SavedChoices saved;
    // Exit code 1 means git found no matching name, which is simply an empty set of choices and
    // can be remembered like any other.
    if (result.exitCode != 0 && result.exitCode != 1)
        throw Domain::AccountException(unreadable, {});
    // Records of a name, a line end and the value; of a name given twice the last value counts, as git's own
    // reading of one name takes it.
    if (result.exitCode == 0) {
        for (const QByteArray& record : result.standardOutput.split('\0')) {
            const qsizetype end = record.indexOf('\n');
            // The split leaves an empty piece after the last null, and a name without a value has
            // no line end; both give -1 and are skipped. An empty value is kept as an empty text.
            if (end > 0)
                saved.insert(GitBytes::text(record.first(end)), GitBytes::text(record.sliced(end + 1)));
        }
    }
    // Only a file that held the same bytes before and after git read it is known to hold what git read.
    const bool settled = stamp && localStamp(folder) == stamp;
    const std::scoped_lock guard(remembered_->lock);
    // A few repositories and remotes at a time; a long session starts the list anew.
    if (remembered_->saved.size() >= 256)
        remembered_->saved.clear();
    // An unsettled result is still returned to the caller but not remembered, and an earlier entry
    // for the key is dropped with it.
    if (settled)
        remembered_->saved.insert(key, { *stamp, saved });
    else
        remembered_->saved.remove(key);
    return saved;
}

Domain::RemoteAccountState RemoteAccountStore::choose(const SavedChoices& saved, const QString& remoteName,
    const QString& fetchAddress, const QString& pushAddress, const Domain::CancellationToken& token) const
{
    // The accounts are fetched on each call and not cached with the saved choices, so an added or
    // removed account counts at once. Without a directory function the list is empty.
    const QList<Domain::AccountInfo> accounts = accounts_ ? accounts_(token) : QList<Domain::AccountInfo> {};
    const auto found = saved.constFind(key(remoteName, fetchAddress, pushAddress));
    const std::optional<QString> value = found == saved.cend() ? std::nullopt : std::optional<QString>(found.value());
    return Domain::RemoteAccountSelection::choose(accounts, fetchAddress, pushAddress, value);
}

void RemoteAccountStore::save(const QString& folder, const QString& remoteName, const QString& fetchAddress,
    const QString& pushAddress, const QString& accountId, const Domain::CancellationToken& token) const
{
    // Reading first gives the choices valid for these addresses now, so an account id that does
    // not match them throws before the configuration is touched.
    const Domain::RemoteAccountState current = read(folder, remoteName, fetchAddress, pushAddress, token);
    const bool offered = std::any_of(current.choices.begin(), current.choices.end(),
        [&](const Domain::AccountChoice& choice) { return choice.id == accountId; });
    if (!offered)
        throw Domain::AccountException(notMatching, {});
    // Uses the same key as choose, or the choice would not be found again. With --replace-all,
    // several values under this name become one, where a plain set would fail.
    const GitResult result = runner_.run(folder,
        { u"config"_s, u"--local"_s, u"--replace-all"_s, key(remoteName, fetchAddress, pushAddress), accountId }, token,
        { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        throw Domain::AccountException(unsaved, {});
}

} // namespace Orvo::Infrastructure
