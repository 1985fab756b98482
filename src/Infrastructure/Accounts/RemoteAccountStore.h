#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/RemoteAccountState.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// Remembers, per repository and per remote, which hosting account (or "external": git's own credentials and the
// SSH agent) synchronises it. The choice lives in the repository's own local configuration, tied to the remote's
// name and to the exact pair of its fetch and push addresses:
//   orvo-accounts.<sha256 of the name>.choice<sha256 of "fetch push"> = <account id or "external">
// Included configuration files are neither read nor written. The values saved for a remote are remembered with the
// bytes of the repository's configuration file they were read from, and taken again while that file holds the same
// bytes (see readSaved); copies share what they remember. Thread-safe.
class RemoteAccountStore {
public:
    // Every account the application knows (the account directory); its failures pass through unchanged.
    using AccountDirectory = std::function<QList<Domain::AccountInfo>(const Domain::CancellationToken&)>;

    RemoteAccountStore(PresetGitRunner runner, AccountDirectory accounts);

    // The choices for the remote's addresses and the selected one: the saved value when it still names one of
    // them, else the single matching account of an https remote, else "external". Throws AccountException
    // "The repository account selection could not be read." when git cannot read the configuration.
    Domain::RemoteAccountState read(const QString& folder, const QString& remoteName, const QString& fetchAddress,
        const QString& pushAddress, const Domain::CancellationToken& token) const;

    // The values saved for one remote, by key, whatever addresses they were saved for: what read() chooses from,
    // read in one git run that needs nothing but the remote's name. Git reads them from the repository's own
    // configuration file alone, so while that file holds the bytes it held before and after the last such run for
    // the folder and remote (by the same git), its answer is taken without asking again; only a folder whose ".git"
    // is a folder of its own, with no variable naming another git directory or configuration file, is remembered.
    // Throws as read() does.
    using SavedChoices = QHash<QString, QString>;
    SavedChoices readSaved(
        const QString& folder, const QString& remoteName, const Domain::CancellationToken& token) const;
    // read()'s answer from the values readSaved() gave.
    Domain::RemoteAccountState choose(const SavedChoices& saved, const QString& remoteName, const QString& fetchAddress,
        const QString& pushAddress, const Domain::CancellationToken& token) const;

    // Stores the choice after checking it against the choices read now; nothing is written when it is not one
    // of them. Throws AccountException with the sentence of the refusal or of a failed write.
    void save(const QString& folder, const QString& remoteName, const QString& fetchAddress, const QString& pushAddress,
        const QString& accountId, const Domain::CancellationToken& token) const;

    // "orvo-accounts." + hash(remote name) + ".choice" + hash(fetch address + " " + push address).
    static QString key(const QString& remoteName, const QString& fetchAddress, const QString& pushAddress);
    // "orvo-accounts." + hash(remote name).
    static QString section(const QString& remoteName);
    // SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
    static QString hash(const QString& text);

private:
    struct Remembered {
        std::mutex lock;
        // By folder and remote name: the stamp of the configuration file and the values read from it.
        QHash<QString, std::pair<QByteArray, SavedChoices>> saved;
    };

    // The program's identity and the bytes of the folder's configuration file, hashed; nothing when the values are
    // not to be remembered.
    std::optional<QByteArray> localStamp(const QString& folder) const;

    PresetGitRunner runner_;
    AccountDirectory accounts_;
    std::shared_ptr<Remembered> remembered_ = std::make_shared<Remembered>();
};

} // namespace Orvo::Infrastructure
