#pragma once

#include "Domain/Accounts/AccountDocument.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Storage/FileLock.h"
#include "Infrastructure/Platform/Storage/JsonFileStore.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// The saved accounts in "accounts.json" of the settings folder, and the renewal lock beside it
// ("accounts.json.renewal.lock"). Without a settings folder there is no file: loads answer none, changes do
// nothing and renewal takes no lock. Tokens never go into this file.
class AccountSettingsFile {
public:
    using Accounts = QList<Domain::AccountInfo>;
    using Change = std::function<Accounts(Accounts)>;

    static constexpr qint64 byteLimit = 262'144;
    static constexpr qsizetype maximumAccounts = 100;

    explicit AccountSettingsFile(std::optional<QString> path);

    const std::optional<QString>& path() const noexcept { return path_; }
    std::optional<QString> renewalLockPath() const;

    // The saved accounts in file order; none without a path, none saved without a file. An unreadable or invalid
    // file fails with the AccountException "Account settings could not be read. ..." (empty details).
    std::optional<Accounts> load(const Domain::CancellationToken& cancellation);

    // Under the file's lock: validates the current accounts (no file: none), hands them to the change and saves
    // what it returns. An invalid file fails with "Account settings could not be read. ..." and a file or lock
    // file that cannot be written with "Account settings could not be saved. ..."; the file is left as it was.
    void update(const Change& change, const Domain::CancellationToken& cancellation);

    // Takes the cross-process renewal lock (see FileLock); none without a path.
    std::optional<FileLock::Held> renewalLock(const Domain::CancellationToken& cancellation);

    // The accounts when there are at most 100, none is null, each passes AccountInfoValidator and no two share
    // an id; otherwise a FormatException.
    static Accounts valid(const Accounts& accounts);

private:
    std::optional<QString> path_;
    std::unique_ptr<JsonFileStore<Domain::AccountDocument>> store_;
};

} // namespace Orvo::Infrastructure
