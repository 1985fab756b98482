#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Http/HttpExchange.h"

#include <QByteArray>
#include <QString>

namespace Orvo::Desktop {

// Answers, inside the process, the few hosting requests the head-less checks make: GitHub's device sign-in, token
// and renewal, GitHub's identity and GitLab's identity (bob by his fixture token, anyone else as alice). It judges
// only the request address's path and refuses every other request with an InvalidOperationException. It keeps no
// state, so any thread may ask it.
class SyntheticProviderHandler {
public:
    // The eight characters every GitLab fixture token starts with; the account's name follows.
    static constexpr const char* gitLabTokenPrefix = "fixture-";
    static QString gitLabToken(const QString& account) { return QString::fromLatin1(gitLabTokenPrefix) + account; }

    Infrastructure::HttpAnswer send(
        const Infrastructure::HttpExchangeRequest& request, const Domain::CancellationToken& cancellation) const;

    // A successful answer whose body is the text's UTF-8 bytes (plain text).
    static Infrastructure::HttpAnswer json(const QString& text);
};

} // namespace Orvo::Desktop
