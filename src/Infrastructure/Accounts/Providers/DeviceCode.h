#pragma once

#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <chrono>

namespace Orvo::Infrastructure {

// GitHub's answer to a device authorisation, checked: the code to poll with, the code the user types, the page
// where it is typed, how often to poll and when the code expires.
class DeviceCode {
public:
    static constexpr int minimumInterval = 5;

    // Raises the OAuth error of an answer that carries one, and "GitHub returned an invalid sign-in response. Try
    // again." for an answer that fails the checks: the device page must be exactly the one on the web origin.
    static DeviceCode parse(const OAuthResponse& answer, const QDateTime& now, const QUrl& webOrigin);

    const QString& deviceCode() const { return deviceCode_; }
    const QString& userCode() const { return userCode_; }
    const QUrl& verificationUri() const { return verificationUri_; }
    int interval() const { return interval_; }
    const QDateTime& expiresAt() const { return expiresAt_; }

    // GitHub asked to slow down: the larger of the interval plus 5 and the answer's interval (0 to 3,600).
    void slowDown(int answeredInterval);
    // The interval, cut at the time left before the expiry; zero once it has passed.
    std::chrono::milliseconds delayUntilNextPoll(const QDateTime& now) const;

    // "https://" + the web host + "/login/device".
    static QString devicePage(const QUrl& webOrigin);

private:
    DeviceCode() = default;

    QString deviceCode_;
    QString userCode_;
    QUrl verificationUri_;
    int interval_ = minimumInterval;
    QDateTime expiresAt_;
};

} // namespace Orvo::Infrastructure
