/*
 * Checks how a remote's address and a branch's upstream lead to the web page for opening a pull or
 * merge request. PullRequestPage::project turns an address into a host and an https base,
 * providerAt judges the host, and forBranch joins both with the branch name taken from the
 * upstream. If one of these steps gives nothing, there is no page.
 */
#include "Domain/Branches/PullRequestPage.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Rows with found set to false expect an empty host and web base, so a refused address must not
// leave half a result behind.
struct ProjectCase {
    const char* address;
    bool found;
    const char* host;
    const char* webBase;
};

// GoogleTest finds this through the argument's namespace and shows the address in its messages
// instead of the struct's raw bytes.
[[maybe_unused]] void PrintTo(const ProjectCase& test, std::ostream* out)
{
    *out << testing::PrintToString(test.address);
}

class PullRequestProjectTest : public ::testing::TestWithParam<ProjectCase> { };

TEST_P(PullRequestProjectTest, DerivesTheWebBase)
{
    const ProjectCase& row = GetParam();
    const PullRequestPage::Project project = PullRequestPage::project(QString::fromUtf8(row.address));
    EXPECT_EQ(project.found, row.found) << row.address;
    EXPECT_EQ(project.host, QString::fromUtf8(row.host)) << row.address;
    EXPECT_EQ(project.webBase, QString::fromUtf8(row.webBase)) << row.address;
}

// An SSH port says nothing about the web server, so 2222 is dropped; an https port is kept unless
// it is the default 443. The path needs an owner and a repository, so "repo.git" alone is refused,
// as are plain http and local paths. The SSH hosts of GitHub and GitLab are mapped to their web
// hosts, and upper case in host and path is kept.
INSTANTIATE_TEST_SUITE_P(PullRequestAddresses, PullRequestProjectTest,
    ::testing::Values(
        ProjectCase { "git@example.org:owner/repo.git", true, "example.org", "https://example.org/owner/repo" },
        ProjectCase { "example.org:owner/repo", true, "example.org", "https://example.org/owner/repo" },
        ProjectCase { "git@example.org:repo.git", false, "", "" },
        ProjectCase { "ssh://git@example.org:2222/owner/repo", true, "example.org", "https://example.org/owner/repo" },
        ProjectCase { "https://example.org:8443/group/sub/repo.git", true, "example.org",
            "https://example.org:8443/group/sub/repo" },
        ProjectCase { "https://example.org:443/owner/repo", true, "example.org", "https://example.org/owner/repo" },
        ProjectCase { "http://example.org/owner/repo", false, "", "" },
        ProjectCase { "/srv/git/repo.git", false, "", "" },
        ProjectCase { "git@ssh.github.com:owner/repo.git", true, "github.com", "https://github.com/owner/repo" },
        ProjectCase {
            "ssh://git@altssh.gitlab.com:443/group/repo.git", true, "gitlab.com", "https://gitlab.com/group/repo" },
        ProjectCase {
            "git@Code.Example.org:Owner/Repo", true, "Code.Example.org", "https://Code.Example.org/Owner/Repo" }),
    [](const testing::TestParamInfo<ProjectCase>& info) { return Orvo::Tests::testNameOf(info.param.address); });

} // namespace

TEST(PullRequestPageTest, ProviderAtKnownHostsAndSelfHostedGitLab)
{
    EXPECT_EQ(PullRequestPage::providerAt(u"GitHub.com"), AccountProvider::GitHub);
    EXPECT_EQ(PullRequestPage::providerAt(u"gitlab.com"), AccountProvider::GitLab);
    EXPECT_EQ(PullRequestPage::providerAt(u"gitlab.example.org"), AccountProvider::GitLab);
    // The prefix "gitlab." is enough to count as self-hosted GitLab. "mygitlab.org" contains the
    // word but does not begin with it.
    EXPECT_EQ(PullRequestPage::providerAt(u"gitlab."), AccountProvider::GitLab);
    EXPECT_FALSE(PullRequestPage::providerAt(u"example.org"));
    EXPECT_FALSE(PullRequestPage::providerAt(u"mygitlab.org"));

    EXPECT_EQ(PullRequestPage::providerOf(u"git@github.com:o/r.git"), AccountProvider::GitHub);
    // The host is known, but the address names no owner, so it is no project and therefore has no
    // provider.
    EXPECT_FALSE(PullRequestPage::providerOf(u"git@github.com:r.git"));
}

TEST(PullRequestPageTest, PagesForGitHubAndGitLab)
{
    // The slash and the space are there to show the encoding, which differs between a path and a
    // query.
    BranchInfo branch;
    branch.name = QStringLiteral("feat/a b");
    branch.upstream = QStringLiteral("refs/remotes/origin/feat/a b");

    // The fetch address "x" leads to no project, so the page can come from the push address alone.
    // In the path the slash stays as it is and the space becomes %20.
    const std::optional<PullRequestPage> hub = PullRequestPage::forBranch(branch,
        { RepositoryRemote { .name = "origin", .fetchAddress = "x", .pushAddress = "git@github.com:owner/repo.git" } });
    ASSERT_TRUE(hub.has_value());
    EXPECT_EQ(hub->provider, AccountProvider::GitHub);
    EXPECT_EQ(hub->address.toString(QUrl::FullyEncoded), "https://github.com/owner/repo/compare/feat/a%20b?expand=1");

    const std::optional<PullRequestPage> lab = PullRequestPage::forBranch(branch,
        { RepositoryRemote {
            .name = "origin", .fetchAddress = "x", .pushAddress = "https://gitlab.com/group/repo.git" } });
    ASSERT_TRUE(lab.has_value());
    EXPECT_EQ(lab->provider, AccountProvider::GitLab);
    // GitLab takes the branch as a query value, so its slash has to become %2F, and the brackets
    // of the parameter name are encoded as well.
    EXPECT_EQ(lab->address.toString(QUrl::FullyEncoded),
        "https://gitlab.com/group/repo/-/merge_requests/new?merge_request%5Bsource_branch%5D=feat%2Fa%20b");
}

TEST(PullRequestPageTest, UpstreamBelongsToTheLongestMatchingRemote)
{
    BranchInfo branch;
    // This may be read as "fork/main" on "origin" or as "main" on "origin/fork". The longer remote
    // wins, so the page belongs to me/repo and compares "main". The branch has no name set, so
    // "main" must come from the upstream.
    branch.upstream = QStringLiteral("refs/remotes/origin/fork/main");
    const QList<RepositoryRemote> remotes {
        RepositoryRemote { .name = "origin", .fetchAddress = "x", .pushAddress = "git@github.com:owner/repo.git" },
        RepositoryRemote { .name = "origin/fork", .fetchAddress = "x", .pushAddress = "git@github.com:me/repo.git" }
    };
    const std::optional<PullRequestPage> page = PullRequestPage::forBranch(branch, remotes);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->address.toString(QUrl::FullyEncoded), "https://github.com/me/repo/compare/main?expand=1");
}

TEST(PullRequestPageTest, NoPageWithoutUpstreamRemoteProjectOrProvider)
{
    BranchInfo branch;
    const QList<RepositoryRemote> remotes { RepositoryRemote {
        .name = "origin", .fetchAddress = "x", .pushAddress = "git@github.com:owner/repo.git" } };
    // The cases fail one step later each time: no upstream, an upstream on an unknown remote, an
    // http address that gives no project, and a host without a known provider.
    EXPECT_FALSE(PullRequestPage::forBranch(branch, remotes));
    branch.upstream = QStringLiteral("refs/remotes/upstream/main");
    EXPECT_FALSE(PullRequestPage::forBranch(branch, remotes));
    branch.upstream = QStringLiteral("refs/remotes/origin/main");
    EXPECT_FALSE(PullRequestPage::forBranch(branch,
        { RepositoryRemote { .name = "origin", .fetchAddress = "x", .pushAddress = "http://github.com/o/r" } }));
    EXPECT_FALSE(PullRequestPage::forBranch(
        branch, { RepositoryRemote { .name = "origin", .fetchAddress = "x", .pushAddress = "git@example.org:o/r" } }));
    // The upstream is unchanged since the two refusals above, so those were caused by the
    // addresses alone.
    EXPECT_TRUE(PullRequestPage::forBranch(branch, remotes));
}
