/*
 * Builds the text form and the hash of a features record; the hash draws on the same three fields
 * that equality compares.
 */
#include "Domain/Setup/GitFeatures.h"

#include <QHashFunctions>

namespace Orvo::Domain {

QString GitFeatures::toString() const
{
    // All three texts go into one arg call, so a "%3" inside the helper's value is not replaced;
    // an absent helper prints as nothing.
    return QStringLiteral("GitFeatures { Lfs = %1, CredentialHelper = %2, Signing = %3 }")
        .arg(lfs ? QStringLiteral("True") : QStringLiteral("False"), credentialHelper.value_or(QString()),
            commitSigningName(signing));
}

size_t qHash(const GitFeatures& features, size_t seed) noexcept
{
    seed = qHashMulti(seed, features.lfs, features.credentialHelper.has_value(), static_cast<int>(features.signing));
    return features.credentialHelper ? qHash(*features.credentialHelper, seed) : seed;
}

} // namespace Orvo::Domain
