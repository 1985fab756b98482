#pragma once

#include "Domain/Accounts/RemoteAccountState.h"
#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Domain/Sync/SyncRemote.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

class RemoteAccountStore;

// One remote as synchronisation sees it, read from the repository's configuration before every transfer and
// compared with the one the user saw.
struct RemoteConfiguration {
    // Name, the effective addresses as shown (without user information, query or fragment), the configuration
    // fingerprint and the limitation (empty when the remote can be synchronised).
    Domain::SyncRemote remote;
    // The supported fetch mappings, in configuration order.
    QList<Domain::RemoteRefspecMapping> mappings;
    // The SSH command git would use; never empty.
    QString sshCommand;
    // The SSH variant git would assume: "ssh", "plink", "tortoiseplink" (anything else is a limitation).
    QString sshVariant;
    // The first fetch and push addresses after git's URL rewrites, as git prints them (credentials included).
    QString effectiveFetch;
    QString effectivePush;
    // The remote's receivepack, tagopt, prune, proxy, proxyauthmethod, lfsurl and lfspushurl settings.
    QList<GitTransportOption> transportOptions;
    // The hosting account chosen for the remote, "external", or absent (as read; filled by withAccount).
    std::optional<QString> accountId;

    // The account choice saved for this remote and its effective addresses.
    Domain::RemoteAccountState readAccount(
        const RemoteAccountStore& store, const QString& root, const Domain::CancellationToken& token) const;
    // readAccount()'s answer from the values the store read for this remote's name (RemoteAccountStore::readSaved).
    Domain::RemoteAccountState chooseAccount(const RemoteAccountStore& store, const QHash<QString, QString>& saved,
        const Domain::CancellationToken& token) const;
    // Saves the account choice for this remote and its effective addresses.
    void saveAccount(const RemoteAccountStore& store, const QString& root, const QString& accountId,
        const Domain::CancellationToken& token) const;
    // A copy whose accountId is the selected choice read now.
    RemoteConfiguration withAccount(
        const RemoteAccountStore& store, const QString& root, const Domain::CancellationToken& token) const;

    QString toString() const;

    bool operator==(const RemoteConfiguration& other) const = default;
};

} // namespace Orvo::Infrastructure
