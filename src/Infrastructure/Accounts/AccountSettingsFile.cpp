/*
 * Loads and changes the saved accounts through a JSON file store, and passes every list read from
 * the file through valid() before anyone sees it. store_ exists exactly when there is a path, so a
 * null store_ stands for having no settings folder. The store's exceptions become
 * AccountExceptions: on load they all mean unreadable, while on update malformed content means
 * unreadable and a file or access error means unsaved. Cancellation is not translated.
 */
#include "Infrastructure/Accounts/AccountSettingsFile.h"

#include "Domain/Accounts/AccountInfoValidator.h"
#include "Domain/Accounts/AccountJson.h"
#include "Domain/Accounts/AccountText.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"

#include <QFileInfo>
#include <QSet>

namespace Orvo::Infrastructure {

using namespace Domain;

namespace {

JsonCodec<AccountDocument> accountsCodec()
{
    return { .write = [](const AccountDocument& document) { return AccountJson::writeDocument(document); },
        .read = [](QByteArrayView json) { return AccountJson::readDocument(json); } };
}

// Being noreturn lets load() end in its catch branches without a return value.
[[noreturn]] void throwUnreadable()
{
    throw AccountException(AccountFailureText::settingsUnreadable(), QString());
}

} // namespace

AccountSettingsFile::AccountSettingsFile(std::optional<QString> path)
    : path_(std::move(path))
{
    if (path_)
        store_ = std::make_unique<JsonFileStore<AccountDocument>>(*path_, accountsCodec(), byteLimit);
}

std::optional<QString> AccountSettingsFile::renewalLockPath() const
{
    if (!path_)
        return std::nullopt;
    return *path_ + QStringLiteral(".renewal.lock");
}

std::optional<AccountSettingsFile::Accounts> AccountSettingsFile::load(const CancellationToken& cancellation)
{
    // None tells the caller that nothing can be saved here, which differs from the empty list
    // returned below when the file does not exist yet.
    if (!store_)
        return std::nullopt;
    try {
        std::optional<AccountDocument> document = store_->load(cancellation);
        // The store answers none both for a missing file and for one holding null, so the file's
        // existence decides.
        if (!document) {
            // No file is no accounts; a file holding only null is malformed.
            if (QFileInfo::exists(*path_))
                throwUnreadable();
            return Accounts();
        }
        return valid(document->accounts);
    } catch (const FormatException&) {
        throwUnreadable();
    } catch (const IOException&) {
        throwUnreadable();
    } catch (const AccessDeniedException&) {
        throwUnreadable();
    } catch (const ArgumentException&) {
        throwUnreadable();
    }
}

void AccountSettingsFile::update(const Change& change, const CancellationToken& cancellation)
{
    // The change is not even called in this case, so callers must not rely on its side effects.
    if (!store_)
        return;
    try {
        store_->update(
            [&](std::optional<AccountDocument> current) {
                try {
                    // A file holding only null is as malformed here as on load.
                    if (!current && QFileInfo::exists(*path_))
                        throwUnreadable();
                    // Only the list that was read is validated; the result of the change goes to
                    // the store as it is. The change must therefore keep the rules of valid()
                    // itself: a list of 101 accounts would be written and then refused by the next
                    // load.
                    return AccountDocument { .accounts = change(current ? valid(current->accounts) : Accounts()) };
                } catch (const FormatException&) {
                    throwUnreadable();
                } catch (const ArgumentException&) {
                    throwUnreadable();
                }
            },
            cancellation);
    } catch (const FormatException&) {
        throwUnreadable();
    } catch (const ArgumentException&) {
        throwUnreadable();
    } catch (const IOException&) {
        throw AccountException(AccountFailureText::settingsUnsaved(), QString());
    } catch (const AccessDeniedException&) {
        throw AccountException(AccountFailureText::settingsUnsaved(), QString());
    }
}

std::optional<FileLock::Held> AccountSettingsFile::renewalLock(const CancellationToken& cancellation)
{
    const std::optional<QString> lockPath = renewalLockPath();
    if (!lockPath)
        return std::nullopt;
    return FileLock::acquire(*lockPath, cancellation);
}

// Exactly 100 accounts pass and 101 fail, before any entry is looked at. Accounts are found,
// replaced and removed by id, so a repeated id would be ambiguous. The messages here reach only
// direct callers, since load() and update() replace them with their own.
AccountSettingsFile::Accounts AccountSettingsFile::valid(const Accounts& accounts)
{
    if (accounts.size() > maximumAccounts)
        throw FormatException(QStringLiteral("The accounts file holds more than %1 accounts.").arg(maximumAccounts));
    QSet<QString> ids;
    for (const AccountInfo& account : accounts) {
        if (!AccountInfoValidator::valid(account))
            throw FormatException(QStringLiteral("The accounts file holds an invalid account."));
        if (ids.contains(account.id))
            throw FormatException(QStringLiteral("The accounts file holds one account twice."));
        ids.insert(account.id);
    }
    return accounts;
}

} // namespace Orvo::Infrastructure
