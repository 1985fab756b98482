/*
 * Builds the environment and the "-c" options that tie a git run to one askpass pipe, one
 * operation and one origin. The environment tells git which program to ask and tells that program
 * where to connect. The options clear inherited credential settings, first for all addresses and
 * then for the origin.
 */
#include "Infrastructure/Accounts/Credentials/GitCredentialArguments.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"

namespace Orvo::Infrastructure {

namespace {

QString originText(const QUrl& origin)
{
    QUrl copy = origin;
    if (copy.path().isEmpty())
        copy.setPath(QStringLiteral("/"));
    return Domain::AbsoluteUri::text(copy);
}

} // namespace

GitEnvironment GitCredentialArguments::createEnvironment(const std::optional<QString>& askPassPath) const
{
    // Has to come before the list, which dereferences the path.
    AskPassProgram::require(askPassPath);
    // An entry without a value removes the variable instead of setting it to empty. LC_ALL "C"
    // keeps git's messages untranslated, and GIT_TERMINAL_PROMPT "0" makes git fail rather than
    // wait for input on a terminal.
    return {
        { QStringLiteral("GIT_ASKPASS"), *askPassPath },
        { QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1") },
        { QStringLiteral("ORVO_ASKPASS_PIPE"), pipeName },
        { QStringLiteral("ORVO_ASKPASS_OPERATION"), operationId },
        { QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0") },
        { QStringLiteral("GIT_SSL_NO_VERIFY"), std::nullopt },
        { QStringLiteral("GIT_CURL_VERBOSE"), std::nullopt },
        { QStringLiteral("LC_ALL"), QStringLiteral("C") },
    };
}

QStringList GitCredentialArguments::endpointArguments() const
{
    const QString address = originText(origin);
    // An empty helper or extraHeader value resets the list that git has gathered from its
    // configuration files so far.
    return { QStringLiteral("-c"), QStringLiteral("credential.") + address + QStringLiteral(".helper="),
        QStringLiteral("-c"), QStringLiteral("credential.") + address + QStringLiteral(".username=") + userName,
        QStringLiteral("-c"), QStringLiteral("http.") + address + QStringLiteral(".extraHeader="), QStringLiteral("-c"),
        QStringLiteral("http.") + address + QStringLiteral(".sslVerify=true") };
}

QStringList GitCredentialArguments::isolatedHelperArguments()
{
    return { QStringLiteral("-c"), QStringLiteral("credential.helper="), QStringLiteral("-c"),
        QStringLiteral("credential.interactive=true"), QStringLiteral("-c"),
        QStringLiteral("credential.useHttpPath=true"), QStringLiteral("-c"), QStringLiteral("http.extraHeader="),
        QStringLiteral("-c"), QStringLiteral("http.sslVerify=true"), QStringLiteral("-c"),
        QStringLiteral("http.followRedirects=false") };
}

} // namespace Orvo::Infrastructure
