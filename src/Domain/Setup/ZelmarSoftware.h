#pragma once

#include <QString>
#include <QUrl>

namespace Orvo::Domain {

// The maker's web site: its address, and whether an address lies on it. The domain is set by the build.
class ZelmarSoftware {
public:
    ZelmarSoftware() = delete;

    // The host name of the maker's site.
    static const QString& domain();
    // "https://" + the domain + "/".
    static const QUrl& site();
    // An https address whose host is the maker's domain or one of its subdomains (ignoring case). Plain http,
    // other hosts and hosts that merely end with the domain's letters are refused.
    static bool owns(const QUrl& address);
};

} // namespace Orvo::Domain
