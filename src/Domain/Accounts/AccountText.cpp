/*
 * Holds the sentences shown to the user about accounts, credential storage and sign-in. Each
 * function builds its text from its arguments alone and keeps no state, so callers choose the
 * sentence that fits the situation. The account texts share display(), which adds the server to
 * the user name so that equal names at two hosts can be told apart.
 */
#include "Domain/Accounts/AccountText.h"

#include "Domain/Common/AbsoluteUri.h"

namespace Orvo::Domain::AccountText {

namespace {

QString origin(const QUrl& url)
{
    // An origin without a scheme, such as a default QUrl, leaves nothing after the separator in
    // display().
    if (url.scheme().isEmpty())
        return QString();
    QString host = url.host();
    // QUrl::host gives an IPv6 address without brackets; "::1" becomes "[::1]" so that a port can
    // follow it unambiguously.
    if (host.contains(u':'))
        host = u'[' + host + u']';
    QString text = url.scheme() + QLatin1String("://") + host;
    // A port is added only when explicitPort gives a positive one. The path is left out, so two
    // instances under different paths of one host look the same.
    if (const int port = AbsoluteUri::explicitPort(url); port > 0)
        text += u':' + QString::number(port);
    return text;
}

} // namespace

// AccountJson::write stores this text as "Display", so a change here also changes the rows written
// to the accounts file, though not how they are read.
QString display(const AccountInfo& account)
{
    return account.userName + QStringLiteral(" · ") + origin(account.transportOrigin);
}

// The claim of a single match is not tested here; the caller must have established it.
QString remoteUsesOnlyMatch(const AccountInfo& account)
{
    return QLatin1String("Using ") + display(account)
        + QLatin1String(", the only account matching this remote. Pick another choice below to change it.");
}

QString connected(const AccountInfo& account)
{
    return QLatin1String("Connected as ") + account.userName
        + QLatin1String(". Repository permissions are checked when you sync.");
}

QString verified(const AccountInfo& account)
{
    return QLatin1String("API identity verified for ") + account.userName
        + QLatin1String(". Git access depends on repository and organization permissions.");
}

QString vault(SecretStoreStatus status)
{
    switch (status) {
    case SecretStoreStatus::Available:
        return QStringLiteral("Credentials are saved locally in your OS credential store.");
    case SecretStoreStatus::Locked:
        return QStringLiteral("Credential store locked · unlock it in your system keyring, then retry.");
    // Covers Unavailable and MemoryOnly, and would also take in a status added later.
    default:
        return QStringLiteral(
            "Credential store unavailable · retry after unlocking, or explicitly choose a session-only account.");
    }
}

QString deviceLogin(DeviceLoginState state)
{
    switch (state) {
    case DeviceLoginState::RequestingCode: return QStringLiteral("Requesting a GitHub sign-in code…");
    case DeviceLoginState::Waiting:
        return QStringLiteral("Enter this code in your browser and approve access. Waiting for GitHub…");
    case DeviceLoginState::SlowedDown:
        return QStringLiteral("GitHub requested a longer wait. Keep the browser open to complete sign-in.");
    // Each state without a case of its own gets this text, so a new state needs a case unless
    // identity checking describes it.
    default: return QStringLiteral("Verifying the GitHub account identity…");
    }
}

} // namespace Orvo::Domain::AccountText

namespace Orvo::Domain::AccountFailureText {

// The limit comes from the caller, so the sentence follows the number it enforces: 20 gives "up to
// 20 accounts".
QString tooMany(int limit)
{
    return QLatin1String("Orvo supports up to ") + QString::number(limit)
        + QLatin1String(" accounts. Remove an unused account before adding another.");
}

QString settingsUnreadable()
{
    return QStringLiteral(
        "Account settings could not be read. Check access to the Orvo settings folder before retrying.");
}

QString settingsUnsaved()
{
    return QStringLiteral("Account settings could not be saved. Check access to the Orvo settings folder and retry.");
}

QString accountRemoved()
{
    return QStringLiteral("This account was removed. Choose another account in Settings.");
}

// Asks for a retry, as the credential may still be intact behind the lock; the next two texts ask
// for a new sign-in instead.
QString credentialStoreUnavailable()
{
    return QStringLiteral("Your OS credential store is locked or unavailable. Unlock it and retry.");
}

QString credentialMissing()
{
    return QStringLiteral("The saved credential is missing. Sign in to this account again.");
}

QString credentialUnreadable()
{
    return QStringLiteral("This credential cannot be read. Sign in again.");
}

QString credentialNotSaved()
{
    return QStringLiteral("The credential could not be saved. Unlock your OS credential store and sign in again, or "
                          "explicitly choose a session-only account.");
}

// For a token that was renewed, where signing in again is enough; identityDiffers() also asks for
// the account to be removed first.
QString renewedIdentityDiffers()
{
    return QStringLiteral("The renewed token belongs to another identity. Sign in again.");
}

// Quotes the wording of an option, so the two have to be changed together.
QString storageRequired()
{
    return QStringLiteral("Unlock your OS credential store and retry, or select Remember only until Orvo closes.");
}

QString savedAccountReconnect()
{
    return QStringLiteral("This account is saved in the OS credential store. Unlock the store to reconnect, or remove "
                          "the saved account first.");
}

QString identityDiffers()
{
    return QStringLiteral("The provider returned a different identity. Remove this account and sign in again.");
}

// States that the account was kept, so it fits only a removal that stopped before the account was
// dropped.
QString removalBlocked()
{
    return QStringLiteral("Unlock your OS credential store and retry removal. The saved account has been kept so its "
                          "credential can still be deleted.");
}

QString destinationMismatch()
{
    return QStringLiteral("This account does not match the HTTPS destination. Review the account selection.");
}

} // namespace Orvo::Domain::AccountFailureText

namespace Orvo::Domain::ProviderText {

// The provider's name opens the sentence, so it is passed in its display form. The repository
// exists by then, which is why the text points to the website and not to another attempt.
QString addressUnreadable(const QString& provider)
{
    return provider
        + QLatin1String(" created the repository but returned an unreadable address. Find it on the website and use "
                        "its URL as an existing remote.");
}

} // namespace Orvo::Domain::ProviderText

namespace Orvo::Domain::SignInText {

// 404 with "Not Found" gives "GitHub answered 404: Not Found", and without a detail "GitHub
// answered 404." A given detail brings its own closing punctuation.
QString answer(int status, const QString& detail)
{
    QString text = QLatin1String("GitHub answered ") + QString::number(status);
    if (detail.isEmpty())
        return text + u'.';
    return text + QLatin1String(": ") + detail;
}

// The same sentence for an answer known by a textual code instead of a status number; the type of
// the first argument selects the overload.
QString answer(const QString& code, const QString& detail)
{
    const QString text = QLatin1String("GitHub answered ") + code;
    if (detail.isEmpty())
        return text + u'.';
    return text + QLatin1String(": ") + detail;
}

} // namespace Orvo::Domain::SignInText
