#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Infrastructure {

// A prompt git sent to its askpass program, as the broker understands it.
struct CredentialPrompt {
    // The absolute https address the prompt names ("." and ".." segments resolved).
    QUrl destination;
    // A password prompt; otherwise a user-name prompt.
    bool isPassword = false;

    bool operator==(const CredentialPrompt&) const = default;

    // The destination's path, the key of the per-path prompt count.
    QString repository() const;

    // "Username for '<address>': " or "Password for '<address>': " naming an absolute https address without query
    // or fragment (user information allowed); nothing for any other text.
    static std::optional<CredentialPrompt> parse(const QString& prompt);

    // The same host (ASCII form, ignoring case) and port as the origin; the origin's path itself, or a path below
    // it when the origin's path ends with "/"; for a password prompt, user information that decodes to exactly
    // the user name; for a user-name prompt, no user information at all.
    bool matches(const QUrl& origin, const QString& userName) const;
};

} // namespace Orvo::Infrastructure
