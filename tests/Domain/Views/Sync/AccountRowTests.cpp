/*
 * Checks the texts of one account row and its equality. The rows share a fixed account and differ
 * in whether it is saved and when its identity was checked.
 */
#include "Domain/Views/Sync/AccountRow.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;
using Orvo::Tests::TextCase;

namespace {

AccountRow row(bool persistent, QDateTime verifiedAt)
{
    // The API address and the transport origin use different hosts, so the display text proves
    // which one it shows: the transport origin, with port 8443 kept and the path /tools/ dropped.
    return AccountRow { .account = AccountInfo { .id = "account-1",
                            .provider = AccountProvider::GitHub,
                            .providerUserId = "7",
                            .userName = "octo",
                            .apiBaseUri = QUrl("https://api.github.com/"),
                            .transportOrigin = QUrl("https://github.example:8443/tools/"),
                            .isPersistent = persistent,
                            .verifiedAt = std::move(verifiedAt) },
        .confirmsRemoval = false };
}

// Made when the case runs, so it is 14:05 in whatever time zone is in force then.
AccountRow localRow(bool persistent)
{
    return row(persistent, QDateTime(QDate(2026, 3, 1), QTime(14, 5), Qt::LocalTime));
}

class AccountRowTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(AccountRowTexts, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(Accounts, AccountRowTexts,
    testing::Values(
        TextCase { "Display", [] { return localRow(true).display(); }, "octo · https://github.example:8443" },
        TextCase { "Persistent", [] { return localRow(true).storageText(); }, "Saved in your OS credential store" },
        TextCase { "SessionOnly", [] { return localRow(false).storageText(); },
            "This session only · sign in again after closing Orvo" },
        TextCase { "Identity", [] { return localRow(true).identityText(); },
            "Identity checked 2026-03-01 14:05 · repository access is checked when you sync" }),
    Orvo::Tests::CaseName());

TEST(AccountRowTest, IdentityIsWrittenInLocalTime)
{
    // Has to exist before the text is made and stay alive until the end of the test, since the
    // text follows the time zone in force.
    Orvo::Tests::ForeignCulture berlin;
    // 23:30 UTC on the last day of the year is 00:30 one hour further east, so day, month and year
    // all have to roll over.
    const AccountRow utc = row(true, QDateTime(QDate(2025, 12, 31), QTime(23, 30), Qt::UTC));
    EXPECT_EQ(utc.identityText(),
        QStringLiteral("Identity checked 2026-01-01 00:30 · repository access is checked when you sync"));
}

TEST(AccountRowTest, EqualityCoversTheConfirmation)
{
    const AccountRow base = localRow(true);
    EXPECT_EQ(base, localRow(true));
    // The copy differs in this one field only, so the rows can be unequal only if the comparison
    // includes it.
    EXPECT_NE(base, edited(base, [](auto& r) { r.confirmsRemoval = true; }));
}

} // namespace
