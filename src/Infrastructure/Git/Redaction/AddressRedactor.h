#pragma once

#include <QString>

namespace Orvo::Infrastructure::AddressRedactor {

// A remote address as it may be shown and stored: a URL ("://") keeps only its scheme,
// host, non-default port and path, without any "user:password@" written in the path
// (a repeated scheme or an extra slash puts it there), and one that does not parse
// becomes "Address hidden (invalid URL)"; an scp-like address or a local path loses the
// "user@" before its host, everything from the first '?' or '#', and its line breaks.
// Never fails.
QString redact(const QString& address);

} // namespace Orvo::Infrastructure::AddressRedactor
