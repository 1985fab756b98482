#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace Orvo::Domain::RemoteAddress {

// The trimmed text as an absolute https address (user information allowed); absent otherwise.
std::optional<QUrl> https(QStringView text);

// An https address without user information.
std::optional<QUrl> httpsWithoutCredentials(QStringView text);

// "ssh://" (any letter case) or the scp-like form.
bool isSsh(QStringView text);

// "host:path" without "://", whose first ":" is at position 2 or later (so "C:\repo" is a path) and has no
// "/" or "\" before it.
bool isScpLike(QStringView text);

// The path without surrounding "/" (when it has any) and without a final ".git" (exact case) when longer than
// three characters: "/owner/repo.git/" gives "owner/repo".
QString projectPath(QStringView path);

} // namespace Orvo::Domain::RemoteAddress
