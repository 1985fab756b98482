#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain::RemoteUrls {

inline constexpr qsizetype maximumLength = 2048;

// Prefixes that hosting providers put at the start of access tokens: user information that begins with one
// of them is a token, not a user name.
const QStringList& tokenPrefixes();

// The user information begins with a token prefix (ordinal).
bool isToken(QStringView userInfo);

// git's ext:: and fd:: transports, which run a command or talk over a file descriptor instead of reaching a
// repository (ignoring case).
bool isCommandTransport(QStringView address);

// An address that can be handed to git: present, and its trimmed text is not empty, at most 2,048 characters,
// does not start with "-", holds no control or white-space character and does not use ext:: or fd::.
bool isValidAddress(QStringView address);
bool isValidAddress(const QString& address);
bool isValidAddress(const std::optional<QString>& address);

// A URL (scheme "://" ...) whose user information holds a password (a ":") or an access token. The scp-like
// form and local paths never do. A URL is judged by what is written in its authority, so one that does not
// parse cannot hide a password.
bool hasCredentials(QStringView address);

// The trimmed address with its password or token taken out; a plain user name and its "@" stay. Unchanged
// when it has no credentials.
QString withoutCredentials(const QString& address);

// The comparable form: lower-case host, non-default port and path, without scheme, user, query, fragment,
// surrounding "/" and a final ".git". HTTPS, SSH and scp-like addresses of one repository give the same text.
// The empty text for an absent or blank address.
QString normalize(QStringView address);
QString normalize(const QString& address);
QString normalize(const std::optional<QString>& address);

// The owner (the second-to-last part of the normalised address, when it has at least three parts) and the
// repository name (the last part, when it has at least two).
std::optional<QString> owner(QStringView address);
std::optional<QString> name(QStringView address);

} // namespace Orvo::Domain::RemoteUrls
