#pragma once

#include "Domain/Setup/UpdateOffer.h"

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace Orvo::Infrastructure {

// Where and how the update client asks: the endpoint (the maker's, set by the build), the TLS settings (the
// system's trust unless a test gives its own authority) and the limit on the whole exchange.
struct UpdateTransport {
    QUrl endpoint;
    std::optional<QSslConfiguration> tls;
    std::chrono::milliseconds timeOut = std::chrono::seconds(10);
};

// Asks the maker's update endpoint, once per call and only when asked, whether a newer version is available and
// where to download it. Downloads nothing and changes nothing. May be called from any worker thread: each check
// runs its exchange on a private event loop in the calling thread.
class UpdateClient {
public:
    // The most bytes of an answer the client reads.
    static constexpr qsizetype responseLimit = 16384;

    // The maker's update endpoint: "https://" + the build's update host + "/api/orvo/update".
    static QUrl endpoint();
    // The runtime the build is for, as the endpoint knows them ("linux-x64"), or "unknown".
    static QString platform();
    // The transport of the application: the endpoint above, the system's trust, 10 seconds.
    static UpdateTransport defaultTransport();

    explicit UpdateClient(UpdateTransport transport = defaultTransport());

    const UpdateTransport& transport() const { return transport_; }

    // The endpoint with the query "?version=" + the version + "&platform=" + the platform, both percent-encoded.
    QUrl requestAddress(const QString& version) const;

    // The offer of the endpoint's answer for the running version (without its build suffix). None when the answer
    // cannot be had or trusted: the network, TLS, a status outside 200-299 (redirects are never followed), an answer
    // over the limit, the time limit, JSON that cannot be read, a null answer or one without "updateAvailable", and
    // an available update without a version or without a download address on the maker's site.
    std::optional<Domain::UpdateOffer> check(const QString& version) const;

    // The offer of one answer body, by the rules of check: none for JSON that cannot be read, a null answer, one
    // without "updateAvailable", and an available update without a version or a download address on the maker's
    // site.
    static std::optional<Domain::UpdateOffer> offer(const QByteArray& body);

    // Whether "Orvo/" + the version may go as the User-Agent: the version is a non-empty HTTP token.
    static bool isProductVersion(const QString& version);

private:
    UpdateTransport transport_;
};

} // namespace Orvo::Infrastructure
