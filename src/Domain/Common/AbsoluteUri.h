#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain::AbsoluteUri {

// The text read strictly as an absolute URI (a scheme, then the rest per RFC 3986), its path with "." and ".."
// segments resolved; absent when it is relative or malformed. http and https addresses must name a host.
std::optional<QUrl> parse(QStringView text);

// The port a scheme uses when an address names none; -1 for schemes without one.
int defaultPort(const QString& scheme) noexcept;

// The port the address reaches: the named one, else the scheme's default.
int port(const QUrl& url) noexcept;

// The port when the address names one other than its scheme's default; else -1.
int explicitPort(const QUrl& url) noexcept;

// The host in its ASCII (punycode) form, lower case; an IPv6 address in brackets.
QString asciiHost(const QUrl& url);

// The address written out fully encoded, without a port that is the scheme's default.
QString text(const QUrl& url);

} // namespace Orvo::Domain::AbsoluteUri
