#pragma once

// A credential broker source for transfers that lend an account's token in tests.

#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace Orvo::Tests {

inline const QString user = QStringLiteral("octo");
// A token that is also a valid branch name and path segment, so that git's own output can repeat it.
inline const QByteArray lentToken("tokLent0123456789abcdef");
inline const QString account = QStringLiteral("account-") + QString(64, u'7');

// Lends one token for every account it is asked about, keeps each broker it started so that a test can see what
// became of it, and counts how many of them were still lending (not yet disposed) when another one was asked for.
class LendingSource : public Infrastructure::ICredentialBrokerSource {
public:
    explicit LendingSource(QByteArray token = lentToken)
        : token_(std::move(token))
    {
    }

    std::shared_ptr<Infrastructure::CredentialBroker> createBroker(
        const QString& accountId, const QUrl& destination, const Domain::CancellationToken& token) override
    {
        requests.append({ accountId, destination.toString() });
        mostAlive = std::max(
            mostAlive, static_cast<int>(std::count_if(brokers.begin(), brokers.end(), [this](const auto& broker) {
                return !disposed(*broker);
            })) + 1);
        QUrl origin = destination.adjusted(QUrl::RemovePath);
        origin.setPath(QStringLiteral("/"));
        brokers.append(std::make_shared<Infrastructure::CredentialBroker>(origin, user, token_, token));
        return brokers.last();
    }

    // The broker was disposed: its secret is only zeros.
    bool disposed(const Infrastructure::CredentialBroker& broker) const
    {
        return broker.secret() == QByteArray(token_.size(), '\0');
    }

    bool allDisposed() const
    {
        return std::all_of(brokers.begin(), brokers.end(), [this](const auto& broker) { return disposed(*broker); });
    }

    QList<std::pair<QString, QString>> requests;
    QList<std::shared_ptr<Infrastructure::CredentialBroker>> brokers;
    int mostAlive = 0;

private:
    QByteArray token_;
};

} // namespace Orvo::Tests
