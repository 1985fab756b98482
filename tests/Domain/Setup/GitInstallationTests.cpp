/*
 * Covers how git versions are ordered and how an installation is compared, hashed and printed.
 * Versions compare major, then minor, then patch; an installation equals another when path,
 * version and origin all match.
 */
#include "Domain/Setup/GitInstallation.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(GitVersionNumberTest, OrdersPartByPartFromTheLeft)
{
    const GitVersionNumber v2_43_0 { 2, 43, 0 };
    // The minor part decides, 42 against 43, so the larger patch 9 must not count.
    EXPECT_LT((GitVersionNumber { 2, 42, 9 }), v2_43_0);
    EXPECT_LT(v2_43_0, (GitVersionNumber { 2, 43, 1 }));
    EXPECT_LT((GitVersionNumber { 2, 99, 99 }), (GitVersionNumber { 3, 0, 0 }));
    // Parts compare as numbers: 9 is below 10, whereas as text "2.9.0" would sort after "2.10.0".
    EXPECT_LT((GitVersionNumber { 2, 9, 0 }), (GitVersionNumber { 2, 10, 0 }));
    EXPECT_EQ(v2_43_0, (GitVersionNumber { 2, 43, 0 }));
    EXPECT_EQ(v2_43_0.toString(), QStringLiteral("2.43.0"));
}

TEST(GitInstallationTest, EqualityIsOverPathVersionAndOriginWithOrdinalPaths)
{
    const GitInstallation installation { QStringLiteral("/usr/bin/git"), { 2, 44, 0 }, GitOrigin::Path };
    const GitInstallation same { QStringLiteral("/usr/bin/git"), { 2, 44, 0 }, GitOrigin::Path };
    EXPECT_EQ(installation, same);
    EXPECT_EQ(qHash(installation), qHash(same));

    // Each copy below changes one member; this one changes only the case of a letter, so paths
    // must compare case-sensitively.
    GitInstallation otherCase = same;
    otherCase.path = QStringLiteral("/usr/bin/Git");
    EXPECT_NE(installation, otherCase);
    GitInstallation otherVersion = same;
    otherVersion.version.patch = 1;
    EXPECT_NE(installation, otherVersion);
    GitInstallation otherOrigin = same;
    otherOrigin.origin = GitOrigin::Chosen;
    EXPECT_NE(installation, otherOrigin);
}

TEST(GitInstallationTest, TextFormNamesEveryMember)
{
    const GitInstallation installation { QStringLiteral("/opt/git/bin/git"), { 2, 47, 3 }, GitOrigin::InstallFolder };
    EXPECT_EQ(installation.toString(),
        QStringLiteral("GitInstallation { Path = /opt/git/bin/git, Version = 2.47.3, Origin = InstallFolder }"));
    EXPECT_EQ(static_cast<int>(GitOrigin::Path), 0);
    EXPECT_EQ(static_cast<int>(GitOrigin::InstallFolder), 1);
    EXPECT_EQ(static_cast<int>(GitOrigin::Chosen), 2);
}
