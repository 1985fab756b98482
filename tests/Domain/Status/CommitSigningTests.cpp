/*
 * Pins how a signing format text becomes a CommitSigning value, and which number and name belong
 * to the enumerators. Each test builds its own inputs, so they can run in any order.
 */
#include "Domain/Status/CommitSigning.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Orvo::Domain;

TEST(CommitSigningsTest, KeyReadsTheFormatExactly)
{
    // The whole text must match, case included: "SSH" and " ssh" fall to OpenPgp just as an absent
    // or null format does. An unknown format therefore gives OpenPgp and not None.
    const struct {
        std::optional<QString> format;
        CommitSigning expected;
    } cases[] = {
        { QStringLiteral("ssh"), CommitSigning::Ssh },
        { QStringLiteral("x509"), CommitSigning::X509 },
        { QStringLiteral("openpgp"), CommitSigning::OpenPgp },
        { std::nullopt, CommitSigning::OpenPgp },
        { QString(), CommitSigning::OpenPgp },
        { QStringLiteral("SSH"), CommitSigning::OpenPgp },
        { QStringLiteral("X509"), CommitSigning::OpenPgp },
        { QStringLiteral(" ssh"), CommitSigning::OpenPgp },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommitSignings::key(c.format), c.expected)
            << c.format.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(CommitSigningsTest, EnumeratorsKeepTheirValuesAndNames)
{
    EXPECT_EQ(static_cast<int>(CommitSigning::None), 0);
    EXPECT_EQ(static_cast<int>(CommitSigning::OpenPgp), 1);
    EXPECT_EQ(static_cast<int>(CommitSigning::Ssh), 2);
    EXPECT_EQ(static_cast<int>(CommitSigning::X509), 3);
    EXPECT_EQ(commitSigningName(CommitSigning::OpenPgp), QStringLiteral("OpenPgp"));
    EXPECT_EQ(commitSigningName(CommitSigning::X509), QStringLiteral("X509"));
}
