/*
 * Translates git's signature letter, together with the error output of the check, into a
 * SignatureCheck, and gives the result a text form. The output is consulted first, since for some
 * letters it shows that the check could not be carried out; otherwise the letter alone decides.
 */
#include "Domain/History/CommitSignature.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString signatureCheckName(SignatureCheck check)
{
    switch (check) {
    case SignatureCheck::None: return QStringLiteral("None");
    case SignatureCheck::Good: return QStringLiteral("Good");
    case SignatureCheck::Untrusted: return QStringLiteral("Untrusted");
    case SignatureCheck::Expired: return QStringLiteral("Expired");
    case SignatureCheck::ExpiredKey: return QStringLiteral("ExpiredKey");
    case SignatureCheck::Revoked: return QStringLiteral("Revoked");
    case SignatureCheck::Bad: return QStringLiteral("Bad");
    case SignatureCheck::CannotCheck: return QStringLiteral("CannotCheck");
    case SignatureCheck::CheckerMissing: return QStringLiteral("CheckerMissing");
    case SignatureCheck::NoAllowedSigners: return QStringLiteral("NoAllowedSigners");
    case SignatureCheck::NotFinished: return QStringLiteral("NotFinished");
    }
    return QString::number(static_cast<int>(check));
}

const CommitSignature& CommitSignature::none()
{
    // Built on first use and kept until the program ends, so callers may hold on to the reference.
    static const CommitSignature signature;
    return signature;
}

CommitSignature CommitSignature::fromGit(
    const std::optional<QString>& letter, const QString& signer, QStringView output)
{
    // An absent letter becomes empty text, which matches neither output test and ends as None.
    const QString given = letter.value_or(QString());
    const bool notChecked = given == QLatin1String("N");
    // The output overrules just these two letters: B with "cannot run" gives CheckerMissing
    // instead of Bad, while E with the same output stays CannotCheck.
    if ((notChecked || given == QLatin1String("B"))
        && (output.contains(QLatin1String("cannot exec")) || output.contains(QLatin1String("cannot run"))
            || output.contains(QLatin1String("cannot spawn"))))
        return CommitSignature { SignatureCheck::CheckerMissing, signer };
    if (notChecked && output.contains(QLatin1String("gpg.ssh.allowedSignersFile needs to be configured")))
        return CommitSignature { SignatureCheck::NoAllowedSigners, signer };

    SignatureCheck check = SignatureCheck::None;
    // Guards the index below. Empty or longer text stays None, and so does a single letter without
    // a case, such as N.
    if (given.size() == 1) {
        switch (given[0].unicode()) {
        case u'G': check = SignatureCheck::Good; break;
        case u'U': check = SignatureCheck::Untrusted; break;
        case u'X': check = SignatureCheck::Expired; break;
        case u'Y': check = SignatureCheck::ExpiredKey; break;
        case u'R': check = SignatureCheck::Revoked; break;
        case u'B': check = SignatureCheck::Bad; break;
        case u'E': check = SignatureCheck::CannotCheck; break;
        default: break;
        }
    }
    return CommitSignature { check, signer };
}

QString CommitSignature::toString() const
{
    return RecordText(QStringLiteral("CommitSignature"))
        .add("Check", signatureCheckName(check))
        .add("Signer", signer)
        .text();
}

} // namespace Orvo::Domain
