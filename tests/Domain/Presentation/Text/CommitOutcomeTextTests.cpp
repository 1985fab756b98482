/*
 * Pins the message for a tag that could not be signed, which joins the object's name, advice for
 * the signing kind and a closing sentence given by the caller.
 */
#include "Domain/Presentation/Text/CommitOutcomeText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

TEST(CommitOutcomeTextTest, NotSignedNamesTheKeyOfEachSigningKind)
{
    // None shares the wording of OpenPgp, so a failure with no known kind still gets usable
    // advice.
    const struct {
        CommitSigning signing;
        const char* key;
    } cases[] = {
        { CommitSigning::Ssh,
            "SSH key. A key with a passphrase has to be in an ssh-agent the signing program reaches." },
        { CommitSigning::X509, "X.509 certificate. Check that gpgsm can sign outside Orvo." },
        { CommitSigning::OpenPgp, "GPG key. Check that gpg and its agent can sign outside Orvo." },
        { CommitSigning::None, "GPG key. Check that gpg and its agent can sign outside Orvo." },
    };
    // The expected text is put together from the same three parts, so a missing space at either
    // joint fails every row.
    for (const auto& test : cases)
        EXPECT_EQ(
            CommitOutcomeText::notSigned(QStringLiteral("tag"), test.signing, QStringLiteral("No tag was created.")),
            QStringLiteral("Git could not sign the tag with your ") + QString::fromUtf8(test.key)
                + QStringLiteral(" No tag was created."));
}

} // namespace
