/*
 * Checks that GitFeatures compares, hashes and prints by value; each expected object is built
 * afresh, so matching contents must be what makes two equal.
 */
#include "Domain/Setup/GitFeatures.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(GitFeaturesTest, EqualityHashAndTextForm)
{
    const GitFeatures features { true, QStringLiteral("store"), CommitSigning::Ssh };
    EXPECT_EQ(features, (GitFeatures { true, QStringLiteral("store"), CommitSigning::Ssh }));
    EXPECT_EQ(qHash(features), qHash(GitFeatures { true, QStringLiteral("store"), CommitSigning::Ssh }));
    // Each inequality changes one member only, so an equality that skipped that member would fail
    // here.
    EXPECT_NE(features, (GitFeatures { true, std::nullopt, CommitSigning::Ssh }));
    EXPECT_NE(features, (GitFeatures { false, QStringLiteral("store"), CommitSigning::Ssh }));
    EXPECT_NE(features, (GitFeatures { true, QStringLiteral("store"), CommitSigning::X509 }));
    EXPECT_EQ(
        features.toString(), QStringLiteral("GitFeatures { Lfs = True, CredentialHelper = store, Signing = Ssh }"));
    // An unset helper prints as nothing, which leaves a space directly before the comma.
    EXPECT_EQ((GitFeatures {}).toString(),
        QStringLiteral("GitFeatures { Lfs = False, CredentialHelper = , Signing = None }"));
}
