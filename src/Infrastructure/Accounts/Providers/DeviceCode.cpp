/*
 * Checks the answer to a device authorisation and keeps the polling schedule that follows from it.
 * Parsing turns the relative lifetime into a fixed UTC expiry. After that the interval can only
 * grow, while each delay is measured against that expiry.
 */
#include "Infrastructure/Accounts/Providers/DeviceCode.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/OAuthErrorMessages.h"

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Limits what is shown to the user to 1 to 32 ASCII letters, digits or hyphens, such as
// "ABCD-1234".
bool validUserCode(const QString& code)
{
    if (code.trimmed().isEmpty() || code.size() > 32)
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-';
    });
}

} // namespace

QString DeviceCode::devicePage(const QUrl& webOrigin)
{
    return webOrigin.resolved(QUrl(QStringLiteral("/login/device"))).toString(QUrl::FullyEncoded);
}

DeviceCode DeviceCode::parse(const OAuthResponse& answer, const QDateTime& now, const QUrl& webOrigin)
{
    // Comes first, because an answer with an error need not carry the codes and would otherwise be
    // reported as invalid.
    if (answer.error)
        throw OAuthErrorMessages::explain(answer);
    // Each optional is tested before it is dereferenced, so the order within this condition
    // matters. The page is compared as text with no normalising, so even an extra trailing slash
    // is refused.
    const bool valid = answer.deviceCode && !answer.deviceCode->trimmed().isEmpty() && answer.userCode
        && validUserCode(*answer.userCode) && answer.verificationUri && *answer.verificationUri == devicePage(webOrigin)
        && answer.expiresIn >= 1 && answer.expiresIn <= 3600 && answer.interval >= 0 && answer.interval <= 300;
    if (!valid)
        throw Domain::AccountException(
            QStringLiteral("GitHub returned an invalid sign-in response. Try again."), QString());
    DeviceCode code;
    code.deviceCode_ = *answer.deviceCode;
    code.userCode_ = *answer.userCode;
    code.verificationUri_ = QUrl(*answer.verificationUri, QUrl::StrictMode);
    // An interval of 0 to 4 passes the check above but is raised to 5 here.
    code.interval_ = std::max(answer.interval, minimumInterval);
    code.expiresAt_ = now.toUTC().addSecs(answer.expiresIn);
    return code;
}

void DeviceCode::slowDown(int answeredInterval)
{
    // From 5 seconds, an answer of 0 gives 10 and an answer of 30 gives 30.
    interval_ = std::max(interval_ + 5, std::clamp(answeredInterval, 0, 3600));
}

std::chrono::milliseconds DeviceCode::delayUntilNextPoll(const QDateTime& now) const
{
    const qint64 left = now.msecsTo(expiresAt_);
    if (left <= 0)
        return std::chrono::milliseconds(0);
    // With an interval of 5 seconds and 3 seconds left, the delay is 3,000 ms, so the wait ends at
    // the expiry and not after it.
    return std::chrono::milliseconds(std::min<qint64>(qint64(interval_) * 1000, left));
}

} // namespace Orvo::Infrastructure
