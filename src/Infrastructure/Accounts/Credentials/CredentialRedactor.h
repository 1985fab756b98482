#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// Hides a lent secret in git's output: the secret itself and the Basic-authorisation form of the user name with
// it become "[credential]"; the user name stays. The secret is shared with its owner (the broker), which zeroes it
// when it is disposed, so output is redacted before the broker is disposed.
class CredentialRedactor {
public:
    CredentialRedactor(QString userName, std::shared_ptr<const QByteArray> secret);

    // A redactor for the user name and password that an address carries itself (percent-escapes decoded); nothing
    // when the text is missing, is not an absolute address, or has no password or an empty one.
    static std::optional<CredentialRedactor> forAddress(const std::optional<QString>& address);

    QString redact(const QString& text) const;

    const QString& userName() const { return userName_; }

private:
    QString userName_;
    std::shared_ptr<const QByteArray> secret_;
};

} // namespace Orvo::Infrastructure
