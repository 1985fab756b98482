#pragma once

#include <QList>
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

// User information that holds a password or a token, as written in an address: from `start` up to its "@" at
// `at`, which is `separator` long ("@", or "%40" when written percent-encoded).
struct WrittenCredentials {
    qsizetype start = 0;
    qsizetype at = 0;
    qsizetype separator = 1;
    bool operator==(const WrittenCredentials& other) const = default;
};

// Every user information with credentials in a URL-like address (one with "://" anywhere). git shows an
// address as it was typed, and a repeated scheme or an extra slash ("https://https://user:pw@host",
// "https:///user:pw@host") moves the user information out of the authority into the path, so every part
// between two "/" counts, not only the authority: its user information is the text before its last "@" (or
// "%40"), and it holds credentials when it contains ":" (or "%3A", either case) or begins with a token prefix.
// Empty for the scp-like form and local paths.
QList<WrittenCredentials> writtenCredentials(QStringView address);

// The trimmed address holds credentials anywhere (writtenCredentials).
bool hasCredentials(QStringView address);

// The trimmed address with every password or token taken out; a plain user name and its "@" stay. Unchanged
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
