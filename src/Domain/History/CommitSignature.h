#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

enum class SignatureCheck {
    None = 0,
    Good = 1,
    Untrusted = 2,
    Expired = 3,
    ExpiredKey = 4,
    Revoked = 5,
    Bad = 6,
    CannotCheck = 7,
    CheckerMissing = 8,
    NoAllowedSigners = 9,
    NotFinished = 10,
};

// The enumerator's name, or the number of a value outside the enumeration.
QString signatureCheckName(SignatureCheck check);

// What checking a commit's signature found.
struct CommitSignature {
    SignatureCheck check = SignatureCheck::None;
    // The signer git names; empty when it names nobody.
    QString signer;

    // No signature, no signer.
    static const CommitSignature& none();

    // From git's signature letter (absent when git printed none), its signer text and what the check wrote to
    // standard error.
    static CommitSignature fromGit(const std::optional<QString>& letter, const QString& signer, QStringView output);

    QString toString() const;

    bool operator==(const CommitSignature& other) const = default;
};

} // namespace Orvo::Domain
