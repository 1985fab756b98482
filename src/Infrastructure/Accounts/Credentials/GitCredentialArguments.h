#pragma once

#include "Infrastructure/Git/Processes/GitEnvironment.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Orvo::Infrastructure {

// What a git run needs to take its credentials from one broker and from nothing else.
struct GitCredentialArguments {
    QUrl origin;
    QString userName;
    QString pipeName;
    QString operationId;

    bool operator==(const GitCredentialArguments&) const = default;

    // GIT_ASKPASS (the askpass program), ORVO_ASKPASS "1", ORVO_ASKPASS_PIPE, ORVO_ASKPASS_OPERATION,
    // GIT_TERMINAL_PROMPT "0", GIT_SSL_NO_VERIFY and GIT_CURL_VERBOSE removed, LC_ALL "C", in this order. Fails
    // with AccountException "The Orvo askpass executable is unavailable. Restart the published application." when
    // the path is missing or empty.
    GitEnvironment createEnvironment(const std::optional<QString>& askPassPath) const;

    // "-c" pairs that empty the credential helpers and extra headers for the origin, name the user for it and keep
    // TLS verification on for it.
    QStringList endpointArguments() const;

    // "-c" pairs for every address: no credential helpers, no extra headers, the repository path in credential
    // lookups, TLS verification on, no redirects. They go before the endpoint arguments.
    static QStringList isolatedHelperArguments();
};

} // namespace Orvo::Infrastructure
