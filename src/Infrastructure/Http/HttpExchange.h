#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

// One HTTPS request as the exchange sends it: the headers are set in order, a later one replacing an earlier one of
// the same name.
struct HttpExchangeRequest {
    QByteArray method;
    QUrl address;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// The limits of one exchange: the TLS settings (the system's trust unless a test gives its own authority), the
// time the whole exchange may take, and the most body bytes kept.
struct HttpExchangeLimits {
    std::optional<QSslConfiguration> tls;
    std::chrono::milliseconds timeOut;
    qsizetype bodyLimit = 0;
};

// How an exchange ended.
struct HttpAnswer {
    enum class Ending { Done, Refused, Unreachable, TimedOut, Cancelled, TooLarge };

    Ending ending = Ending::Unreachable;
    // The answer's status, when one came.
    int status = 0;
    // The whole body of a successful answer (Done); empty otherwise. The caller zeroes it.
    QByteArray body;
    // The headers of a refused answer, each name once with its values joined.
    QList<std::pair<QByteArray, QByteArray>> headers;

    // The value of the header (name in any letter case), or none.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// One HTTP exchange on a private event loop in the calling thread (Qt Network, redirects never followed, no cookies,
// no cache, HTTP/1.1 with a small read buffer so that Qt never holds a whole body). An answer whose status is outside
// 200-299 ends the exchange as refused before its body is read; a body that would pass the limit ends it as too
// large. The body is read in small steps into a buffer zeroed whenever it grows and when it ends. The cancellation
// may come from any thread. Never throws for the network's failures; every ending is in the answer.
namespace HttpExchange {

constexpr int readSize = 4096;

HttpAnswer run(const HttpExchangeRequest& request, const HttpExchangeLimits& limits,
    const Domain::CancellationToken& cancellation);

} // namespace HttpExchange

} // namespace Orvo::Infrastructure
