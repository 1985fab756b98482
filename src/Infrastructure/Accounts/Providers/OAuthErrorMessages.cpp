#include "Infrastructure/Accounts/Providers/OAuthErrorMessages.h"

#include "Domain/Accounts/AccountText.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure::OAuthErrorMessages {

QString message(const QString& code)
{
    if (code == u"access_denied")
        return QStringLiteral("Sign-in was denied. Choose Add account to try again.");
    if (code == u"expired_token" || code == u"token_expired")
        return QStringLiteral("The sign-in code expired. Choose Add account to get a new code.");
    if (code == u"device_flow_disabled" || code == u"incorrect_client_credentials")
        return QStringLiteral(
            "GitHub does not accept Orvo's sign-in right now. Try again later, or install a newer Orvo.");
    return QStringLiteral("GitHub could not authorize this session. Start sign-in again.");
}

QString details(const OAuthResponse& answer)
{
    const QString description = answer.errorDescription.value_or(QString()).trimmed();
    return GitOutputRedaction::redact(Domain::SignInText::answer(answer.error.value_or(QString()), description));
}

Domain::AccountException explain(const OAuthResponse& answer)
{
    return Domain::AccountException(message(answer.error.value_or(QString())), details(answer));
}

Domain::AccountException explain(const QString& code)
{
    return Domain::AccountException(message(code), QString());
}

Domain::AccountException explainRenewal(const OAuthResponse& answer)
{
    return Domain::AccountException(cannotRenew(), details(answer));
}

QString cannotRenew()
{
    return QStringLiteral("This GitHub session cannot be renewed. Choose Add account in Settings to sign in again.");
}

} // namespace Orvo::Infrastructure::OAuthErrorMessages
