/*
 * Names signing kinds for text forms and maps git's format setting to a kind.
 */
#include "Domain/Status/CommitSigning.h"

namespace Orvo::Domain {

QString commitSigningName(CommitSigning signing)
{
    switch (signing) {
    case CommitSigning::None: return QStringLiteral("None");
    case CommitSigning::OpenPgp: return QStringLiteral("OpenPgp");
    case CommitSigning::Ssh: return QStringLiteral("Ssh");
    case CommitSigning::X509: return QStringLiteral("X509");
    }
    return QString::number(static_cast<int>(signing));
}

CommitSigning CommitSignings::key(const std::optional<QString>& format)
{
    // An absent format equals no text, so it falls through to OpenPgp, as "SSH" does. The result
    // is never None: whether signing is on must be settled separately.
    if (format == QStringLiteral("ssh"))
        return CommitSigning::Ssh;
    if (format == QStringLiteral("x509"))
        return CommitSigning::X509;
    return CommitSigning::OpenPgp;
}

} // namespace Orvo::Domain
