/*
 * Checks where a clone is placed and how repositories offered by an account are described and
 * recognised. CloneTargets::root derives a base folder from the repositories already listed, safe
 * cleans a single folder name, and suggest joins base, owner and repository into a target path.
 * The remaining tests cover a remote repository's name, search and web address, the matcher that
 * finds an item by its clone address, and the clone result.
 */
#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Catalog/CloneTargets.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Catalog/RemoteRepositoryMatcher.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// The day is what makes one entry more recent than another; the last opening time is left unset.
// The stored name is derived from the path.
RepositoryEntry entry(const char* path, int day, std::optional<QString> remote = std::nullopt)
{
    return RepositoryEntry { .path = QString::fromUtf8(path),
        .name = RepositoryEntry::displayName(QString::fromUtf8(path)),
        .addedAt = QDateTime(QDate(2025, 1, day), QTime(0, 0), Qt::OffsetFromUTC, 0),
        .remoteUrl = std::move(remote) };
}

AccountInfo account(const char* origin)
{
    return AccountInfo { .id = QStringLiteral("account-1"),
        .userName = QStringLiteral("octo"),
        .transportOrigin = QUrl(QString::fromUtf8(origin)) };
}

bool under(const QString& path, const QString& root)
{
    // The slash belongs to the comparison: "/root2/x" must not count as being under "/root". The
    // root itself does not count either.
    if (!path.startsWith(root + QLatin1Char('/')))
        return false;
    // A path can begin with the root and still lead out of it, as "/root/../x" does, so each part
    // after the root is checked too.
    for (const QString& part : path.mid(root.size() + 1).split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

struct SafeCase {
    const char* name;
    const char* given;
    const char* expected;
};

[[maybe_unused]] static void PrintTo(const SafeCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.given);
}

class CloneTargetsSafeTest : public testing::TestWithParam<SafeCase> { };

TEST_P(CloneTargetsSafeTest, MakesAFolderName)
{
    EXPECT_EQ(CloneTargets::safe(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().expected));
}

// Each forbidden character becomes one dash, so "<a>|\"*" gives "-a----" and the length is kept.
// Blank text, "." and ".." after trimming cannot name a new folder and become "repository"; "..."
// is an ordinary name and stays.
INSTANTIATE_TEST_SUITE_P(Cases, CloneTargetsSafeTest,
    testing::Values(SafeCase { "WindowsForbidden", "a:b?", "a-b-" }, SafeCase { "Blank", "  ", "repository" },
        SafeCase { "Slashes", "a/b\\c", "a-b-c" }, SafeCase { "Control", "a\tb\x7F", "a-b-" },
        SafeCase { "Dot", ".", "repository" }, SafeCase { "DotDot", " .. ", "repository" },
        SafeCase { "ThreeDots", "...", "..." }, SafeCase { "Plain", "Hello-World.js", "Hello-World.js" },
        SafeCase { "Others", "<a>|\"*", "-a----" }),
    Orvo::Tests::CaseName());

TEST(CloneTargetsTest, RootFollowsTheMostRecentRepository)
{
    const QString home = QStringLiteral("/home/me");
    // With no repositories to go by, the folder is "Repos" under home, or a relative "Repos" when
    // home is empty.
    EXPECT_EQ(CloneTargets::root({}, home), QStringLiteral("/home/me/Repos"));
    EXPECT_EQ(CloneTargets::root({}, QString()), QStringLiteral("Repos"));
    // The newer entry decides. Its parent is "/code/octo", and "octo" is also the owner in its
    // remote address when case is ignored, so the root is one level higher. Since suggest adds the
    // owner again, stopping at the parent would give "/code/octo/octo".
    EXPECT_EQ(CloneTargets::root({ entry("/code/octo/app", 2, QStringLiteral("https://example.com/Octo/app.git")),
                                     entry("/old/x", 1) },
                  home),
        QStringLiteral("/code"));
    // The owner "other" does not match the parent folder, so that folder is taken as the root
    // itself.
    EXPECT_EQ(
        CloneTargets::root({ entry("/code/octo/app", 2, QStringLiteral("https://example.com/other/app.git")) }, home),
        QStringLiteral("/code/octo"));
    // A slash at the end must not count as an empty last part, or the repository's own folder
    // would become the root.
    EXPECT_EQ(CloneTargets::root({ entry("/code/octo/app/", 2) }, home), QStringLiteral("/code/octo"));
    EXPECT_EQ(CloneTargets::root({ entry("/app", 2) }, home), QStringLiteral("/"));
    // "/" has no parent folder, so the default applies. "/app" above does have one, namely "/".
    EXPECT_EQ(CloneTargets::root({ entry("/", 2) }, home), QStringLiteral("/home/me/Repos"));
}

TEST(CloneTargetsTest, SuggestionStaysUnderItsRoot)
{
    const QString home = QStringLiteral("/home/me");
    // Owner and name come from the address when it can be read, so "x" and "y" go unused. The next
    // case has no readable address and falls back to the two names given.
    EXPECT_EQ(CloneTargets::suggest(QStringLiteral("https://example.com/octo/app.git"), QStringLiteral("x"),
                  QStringLiteral("y"), {}, home),
        QStringLiteral("/home/me/Repos/octo/app"));
    EXPECT_EQ(CloneTargets::suggest(
                  QStringLiteral("not an address"), QStringLiteral("Octo"), QStringLiteral("App"), {}, home),
        QStringLiteral("/home/me/Repos/Octo/App"));
    // These addresses hold dot segments, plain and percent-encoded, and the fallback names are dot
    // segments too. The exact folder is left open; what must hold is that the target stays below
    // the root.
    for (const char* address : { "https://example.com/../...git", "https://example.com/a/..%2F..%2Fetc",
             "git@example.com:../..", "https://example.com/./.", "ssh://example.com/%2e%2e/x" }) {
        const QString target
            = CloneTargets::suggest(QString::fromUtf8(address), QStringLiteral(".."), QStringLiteral("."), {}, home);
        EXPECT_TRUE(under(target, QStringLiteral("/home/me/Repos"))) << address << " " << target.toStdString();
    }
}

TEST(RemoteRepositoryTest, NameAndMatches)
{
    const RemoteRepository repository { .fullName = QStringLiteral("group/sub/Project") };
    EXPECT_EQ(repository.name(), QStringLiteral("Project"));
    // The name is the last part that is not empty, so a slash at the end is skipped. "//" has no
    // such part and is given back whole.
    EXPECT_EQ((RemoteRepository { .fullName = QStringLiteral("owner/app/") }.name()), QStringLiteral("app"));
    EXPECT_EQ((RemoteRepository { .fullName = QStringLiteral("//") }.name()), QStringLiteral("//"));
    EXPECT_TRUE(repository.matches(u"  sub/proj "));
    // An empty search matches, so a blank search box hides nothing.
    EXPECT_TRUE(repository.matches(u""));
    EXPECT_FALSE(repository.matches(u"other"));
}

struct WebCase {
    const char* name;
    const char* web;
    bool safe;
};

[[maybe_unused]] static void PrintTo(const WebCase& test, std::ostream* out)
{
    *out << test.name << ": " << test.web;
}

class RemoteRepositoryWebTest : public testing::TestWithParam<WebCase> { };

TEST_P(RemoteRepositoryWebTest, OnlyHttpsOnTheAccountsHost)
{
    const RemoteRepository repository { .fullName = QStringLiteral("octo/app"),
        .webUrl = QString::fromUtf8(GetParam().web) };
    // The account's host is written "Example.com" and the rows use other cases, so hosts have to
    // be compared without regard to case.
    const std::optional<QUrl> address = repository.safeWebAddress(account("https://Example.com"));
    EXPECT_EQ(address.has_value(), GetParam().safe);
}

// An address has to be https, on the account's host and without a user part. Each refused row
// breaks one of these rules or has no host to compare, as with the relative path and the script.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteRepositoryWebTest,
    testing::Values(WebCase { "SameHost", "https://example.com/octo/app", true },
        WebCase { "HostCase", "https://EXAMPLE.com/octo/app", true },
        WebCase { "OtherHost", "https://evil.example/octo/app", false },
        WebCase { "UserInformation", "https://user@example.com/octo/app", false },
        WebCase { "Http", "http://example.com/octo/app", false }, WebCase { "Relative", "/octo/app", false },
        WebCase { "Script", "javascript:alert(1)", false }),
    Orvo::Tests::CaseName());

TEST(RemoteRepositoryMatcherTest, KeepsTheFirstItemOfAnAddress)
{
    // The first two are the same repository once scheme, user, letter case and ".git" are set
    // aside, so they share one key and the earlier item keeps it.
    const QList<RemoteRepository> items { { .fullName = QStringLiteral("first"),
                                              .cloneUrl = QStringLiteral("https://Example.com/Octo/App.git") },
        { .fullName = QStringLiteral("second"), .cloneUrl = QStringLiteral("git@example.com:octo/app") },
        { .fullName = QStringLiteral("blank"), .cloneUrl = QStringLiteral("  ") } };
    // The matcher gets the address through this function, so it does not depend on the item's
    // type.
    const RemoteRepositoryMatcher<RemoteRepository> matcher(
        items, [](const RemoteRepository& item) { return item.cloneUrl; });
    EXPECT_EQ(matcher.find(QStringLiteral("ssh://git@example.com/octo/app.git"))->fullName, QStringLiteral("first"));
    EXPECT_EQ(matcher.find(QStringLiteral("https://example.com/octo/other")), std::nullopt);
    // An item with a blank address gets no key. Otherwise an empty search would find "blank".
    EXPECT_EQ(matcher.find(QString()), std::nullopt);
}

TEST(CloneResultTest, AdditionIsSetOnACopy)
{
    const CloneResult result { .succeeded = true, .message = QStringLiteral("Cloned.") };
    EXPECT_EQ(result.addition, std::nullopt);
    CloneResult added = result;
    // An entry is attached to the copy, and equality has to notice it; the first result stays
    // without an addition.
    added.addition = CatalogAddition { .outcome = CatalogAdditionOutcome::Added, .entry = entry("/a/b", 1) };
    EXPECT_NE(added, result);
    // These numbers are pinned. A member added in front of Failed, or in front of GitDirectory in
    // just one of the two enums, can shift them and would fail here.
    EXPECT_EQ(int(CatalogAdditionOutcome::Failed), 10);
    EXPECT_EQ(int(RepositoryLinkStatus::GitDirectory), int(CatalogAdditionOutcome::GitDirectory));
}
