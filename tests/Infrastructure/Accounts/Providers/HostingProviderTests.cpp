/*
 * Drives the GitHub and GitLab providers against a local fake server and pins down the requests
 * they send, the values they build from the answers and the sentences they fail with. A test that
 * uses the network first creates a FakeProviderServer with a handler holding the canned answer,
 * then gets a client for it from providerClientFor and calls a provider. The server is declared
 * before the client, so it outlives it. Results are compared directly, failures through the text
 * accountFailure returns, and server.requests() shows what was really sent, or that nothing was.
 * Cases that differ only in data sit in parameter tables whose structs hold both the input and the
 * expected outcome.
 */
#include "Infrastructure/Accounts/Providers/GitHubProvider.h"
#include "Infrastructure/Accounts/Providers/GitLabProvider.h"

#include "Domain/Accounts/AccountIdentity.h"
#include "Domain/Accounts/AccountText.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

// Has no space or line break, so it passes the token check and the calls get as far as the
// network. The same value serves both providers.
const QString hostToken = QStringLiteral("glpat-sample123");

// Puts the index into the name, so a test can tell from the last kept name how far the pages were
// read. The date is the same for each index, so it gives no order of its own.
QByteArray gitHubRepository(int index)
{
    const QByteArray name = "octocat/tool-" + QByteArray::number(index);
    return "{\"full_name\":\"" + name + "\",\"clone_url\":\"https://github.example/" + name
        + ".git\",\"html_url\":\"https://github.example/" + name
        + "\",\"default_branch\":\"main\",\"private\":false,\"pushed_at\":\"2026-01-02T03:04:05Z\"}";
}

// A GitHub account with the given number of repositories, served 100 a page.
FakeHttpResponse repositoryPage(const FakeHttpRequest& request, int total)
{
    const QByteArray target = request.target;
    // The search runs from the end because the query also holds per_page=100. A target ending in
    // "per_page=100&sort=pushed&...&page=3" must give 3, not 100.
    const int page = target.mid(target.lastIndexOf("page=") + 5).toInt();
    QByteArray body = "[";
    // Page numbers start at 1 and indexes at 0. With a total of 250, page 3 covers 200 to 249,
    // which is 50 entries and so not full; a page past the total gives an empty array.
    for (int index = (page - 1) * 100; index < std::min(total, page * 100); ++index) {
        // The body starts as "[", so a size above 1 means that an entry is already there and needs
        // a comma after it.
        if (body.size() > 1)
            body += ',';
        body += gitHubRepository(index);
    }
    return FakeProviderServer::json(body + ']');
}

// The total is what the account holds; the other three numbers are what reading it must lead to.
// kept has the type of QList's size, so the comparison mixes no integer types.
struct PagesCase {
    const char* name;
    int total;
    int requests;
    qsizetype kept;
    bool reachedLimit;
};

// GoogleTest finds this overload through the namespace of the argument and uses it in failure
// messages in place of a dump of the struct's bytes.
void PrintTo(const PagesCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds nothing to the base; the separate name binds the parameter type and ties the table below to
// this test. The other empty fixtures here do the same.
class RepositoryPagesTest : public ::testing::TestWithParam<PagesCase> { };

// Reading goes on until a page comes back with fewer than 100 entries or ten pages have been read.
// The request count matters as much as the list: it shows that no page is asked for in vain or
// left out.
TEST_P(RepositoryPagesTest, ReadsPagesUntilOneIsNotFull)
{
    const PagesCase& c = GetParam();
    FakeProviderServer server([&c](const FakeHttpRequest& request) { return repositoryPage(request, c.total); });
    const auto client = providerClientFor(server);

    const Domain::RemoteRepositoryList list
        = client->gitHub().repositories(server.address(QStringLiteral("/api/")), hostToken, {});

    EXPECT_EQ(server.requests().size(), c.requests);
    EXPECT_EQ(list.repositories.size(), c.kept);
    EXPECT_EQ(list.reachedLimit, c.reachedLimit);
    // The whole target is compared, so a change to the sort, the affiliations or the order of the
    // query members fails here.
    EXPECT_EQ(server.requests().front().target,
        "/api/user/repos?per_page=100&sort=pushed&affiliation=owner,collaborator,organization_member&page=1");
    // Calling back() on an empty list is undefined, so the "None" case must skip this. With 250
    // kept, the last name is octocat/tool-249.
    if (c.kept > 0) {
        EXPECT_EQ(list.repositories.back().fullName, QStringLiteral("octocat/tool-%1").arg(c.kept - 1));
    }
}

// The edges are what count. 100 repositories need a second, empty page, because a full page cannot
// show that it is the last. 1000 fill ten pages and report the limit although nothing is left out,
// and 1500 stop at the same ten pages with 1000 kept.
INSTANTIATE_TEST_SUITE_P(Counts, RepositoryPagesTest,
    ::testing::Values(PagesCase { "None", 0, 1, 0, false }, PagesCase { "Exactly100", 100, 2, 100, false },
        PagesCase { "Some250", 250, 3, 250, false }, PagesCase { "Exactly1000", 1000, 10, 1000, true },
        PagesCase { "Beyond1000", 1500, 10, 1000, true }),
    [](const ::testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

// An empty answer is a valid empty list, as the "None" case above shows, but a list that becomes
// empty because no entry is usable is a failure with its own sentence. The entries cover the
// scp-like form, the ssh scheme and an HTTPS address that carries a user name.
TEST(HostingProviderTest, RepositoriesWithoutAnHttpsCloneAddressAreRefused)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        return FakeProviderServer::json(
            "[{\"full_name\":\"octocat/a\",\"clone_url\":\"git@github.example:octocat/a.git\"},"
            "{\"full_name\":\"octocat/b\",\"clone_url\":\"ssh://git@github.example/octocat/b.git\"},"
            "{\"full_name\":\"octocat/c\",\"clone_url\":\"https://me@github.example/octocat/c.git\"}]");
    });
    const auto client = providerClientFor(server);

    EXPECT_EQ(
        accountFailure([&] { client->gitHub().repositories(server.address(QStringLiteral("/api/")), hostToken, {}); }),
        QStringLiteral("The provider listed repositories, but none has an HTTPS clone address Orvo can use."));
}

// One entry exercises several fallbacks together, and a second, unusable one is dropped without
// failing the call because a usable one remains.
TEST(HostingProviderTest, GitHubRepositoriesAreMappedWithTheirFallbacks)
{
    // A branch name of 513 characters is not cut down: the repository stays in the list, with no
    // default branch.
    const QByteArray longBranch(513, 'b');
    FakeProviderServer server([&](const FakeHttpRequest&) {
        return FakeProviderServer::json(
            "[{\"full_name\":\"octocat/Tool\",\"clone_url\":\"HTTPS://GitHub.Example:443/octocat/Tool.GIT\","
            "\"private\":true,\"updated_at\":\"2026-01-02T03:04:05Z\",\"default_branch\":\""
            + longBranch
            + "\",\"unknown\":[1,2]},"
              "{\"full_name\":\"octocat/ssh\",\"clone_url\":\"git@github.example:octocat/ssh.git\"}]");
    });
    const auto client = providerClientFor(server);

    const auto list = client->gitHub().repositories(server.address(QStringLiteral("/api/")), hostToken, {});

    ASSERT_EQ(list.repositories.size(), 1);
    // The clone address gets a lower-case scheme and host and loses the default port 443, while
    // the case of its path is kept. With no html_url, the web address is the clone address without
    // its ".GIT" ending, whatever the case of that ending. With no pushed_at, the date comes from
    // updated_at.
    EXPECT_EQ(list.repositories[0],
        (Domain::RemoteRepository { .fullName = QStringLiteral("octocat/Tool"),
            .cloneUrl = QStringLiteral("https://github.example/octocat/Tool.GIT"),
            .webUrl = QStringLiteral("https://github.example/octocat/Tool"),
            .defaultBranch = std::nullopt,
            .isPrivate = true,
            .updatedAt = Domain::PreciseDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)) }));
}

struct VisibilityCase {
    const char* name;
    // Raw JSON spliced in after web_url, so it must bring its own leading comma. An empty value
    // leaves the member out altogether, which is not the same as sending it with an unknown value.
    QByteArray member;
    // Three outcomes: private, not private, and not known. nullopt must not be mixed up with
    // false.
    std::optional<bool> isPrivate;
};

void PrintTo(const VisibilityCase& c, std::ostream* out)
{
    *out << c.name;
}

class GitLabVisibilityTest : public ::testing::TestWithParam<VisibilityCase> { };

// Besides the privacy, it checks that a project in nested groups takes its short name from the
// last part of the path, so "group/sub/tool" gives "tool".
TEST_P(GitLabVisibilityTest, GivesThePrivacy)
{
    // GetParam is static, so the handler can call it without capturing anything.
    FakeProviderServer server([](const FakeHttpRequest&) {
        return FakeProviderServer::json(
            "[{\"path_with_namespace\":\"group/sub/tool\",\"http_url_to_repo\":"
            "\"https://gitlab.example/group/sub/tool.git\",\"web_url\":\"https://gitlab.example/group/sub/tool\""
            + GetParam().member + ",\"last_activity_at\":\"2026-01-02T03:04:05.123+01:00\"}]");
    });
    const auto client = providerClientFor(server);

    const auto list = client->gitLab().repositories(server.address(QStringLiteral("/gl/api/v4/")), hostToken, {});

    ASSERT_EQ(list.repositories.size(), 1);
    EXPECT_EQ(list.repositories[0].isPrivate, GetParam().isPrivate);
    EXPECT_EQ(list.repositories[0].name(), QStringLiteral("tool"));
    EXPECT_EQ(list.repositories[0].webUrl, QStringLiteral("https://gitlab.example/group/sub/tool"));
    EXPECT_EQ(server.requests().front().target,
        "/gl/api/v4/projects?membership=true&per_page=100&order_by=last_activity_at&sort=desc&page=1");
}

// "internal" counts as not private. The match is case-sensitive: "Private" is an unknown value and
// gives nullopt, just as a missing member does.
INSTANTIATE_TEST_SUITE_P(Visibilities, GitLabVisibilityTest,
    ::testing::Values(VisibilityCase { "Private", ",\"visibility\":\"private\"", true },
        VisibilityCase { "Public", ",\"visibility\":\"public\"", false },
        VisibilityCase { "Internal", ",\"visibility\":\"internal\"", false },
        VisibilityCase { "OtherCase", ",\"visibility\":\"Private\"", std::nullopt },
        VisibilityCase { "Absent", "", std::nullopt }),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

struct InstanceCase {
    const char* name;
    const char* path;
};

void PrintTo(const InstanceCase& c, std::ostream* out)
{
    *out << c.name;
}

class GitLabInstanceTest : public ::testing::TestWithParam<InstanceCase> { };

// A GitLab installed under a path must keep that path in each address built from it. Both
// spellings, "/gl" and "/gl/", have to end in the same base "/gl/api/v4/", with a single slash at
// the join.
TEST_P(GitLabInstanceTest, UnderASubPathKeepsItsPath)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        // The extra login member shows that GitLab's name is read from username. The numeric id 42
        // is expected back as the text "42".
        return FakeProviderServer::json("{\"id\":42,\"username\":\"alice\",\"login\":\"ignored\"}");
    });
    const auto client = providerClientFor(server);

    const QUrl apiBase = Infrastructure::GitLabProvider::apiBase(server.origin() + QLatin1String(GetParam().path));
    const Infrastructure::ProviderUser user = client->gitLab().identity(apiBase, hostToken, {});

    // The final slash is part of the expectation. When a relative address is resolved, QUrl
    // replaces what follows the last slash, so without it "user" would take the place of "v4".
    EXPECT_EQ(apiBase, QUrl(server.origin() + QStringLiteral("/gl/api/v4/")));
    EXPECT_EQ(user, (Infrastructure::ProviderUser { .id = QStringLiteral("42"), .userName = QStringLiteral("alice") }));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, "/gl/api/v4/user");
    // Built from what the provider returned, so the display text is tested with an identity that
    // came through the whole path.
    const Domain::AccountInfo account { .id
        = Domain::AccountIdentity::stableId(Domain::AccountProvider::GitLab, apiBase, user.id),
        .provider = Domain::AccountProvider::GitLab,
        .providerUserId = user.id,
        .userName = user.userName,
        .apiBaseUri = apiBase,
        .transportOrigin = QUrl(server.origin() + QStringLiteral("/gl/")) };
    // The display text holds the scheme, host and port but not the installation path, although
    // both addresses in the account contain "/gl/". The port is the one the server got for this
    // run, so it is filled in.
    EXPECT_EQ(Domain::AccountText::display(account), QStringLiteral("alice · https://127.0.0.1:%1").arg(server.port()));
}

INSTANTIATE_TEST_SUITE_P(Addresses, GitLabInstanceTest,
    ::testing::Values(InstanceCase { "WithoutFinalSlash", "/gl" }, InstanceCase { "WithFinalSlash", "/gl/" }),
    [](const ::testing::TestParamInfo<InstanceCase>& info) { return std::string(info.param.name); });

TEST(HostingProviderTest, UnusableGitLabAddressIsRefused)
{
    // In order: plain HTTP, a user name in the address, a query, a fragment, no scheme, and no
    // text at all. The refusal comes from apiBase itself, so no server is needed.
    for (const QString& address : { QStringLiteral("http://127.0.0.1:8443/gl"),
             QStringLiteral("https://me@127.0.0.1:8443/gl"), QStringLiteral("https://127.0.0.1:8443/gl?page=1"),
             QStringLiteral("https://127.0.0.1:8443/gl#top"), QStringLiteral("127.0.0.1:8443/gl"), QString() }) {
        EXPECT_EQ(accountFailure([&] { Infrastructure::GitLabProvider::apiBase(address); }),
            QStringLiteral("Enter the GitLab HTTPS address, including its port and installation path if needed."))
            << address.toStdString();
    }
}

// Well-formed JSON is not enough for an identity: the id must be above zero and the login must be
// a usable name. All the answers end in the same sentence.
TEST(HostingProviderTest, IdentityThatIsNotUsableIsRefused)
{
    // The handler holds a reference to this variable, so one server can give a new answer in each
    // round. It has to be declared before the server so that it is still alive while the server
    // can answer.
    QByteArray body;
    FakeProviderServer server([&body](const FakeHttpRequest&) { return FakeProviderServer::json(body); });
    const auto client = providerClientFor(server);

    for (const QByteArray& answer : { QByteArray("null"), QByteArray("{\"id\":0,\"login\":\"octocat\"}"),
             QByteArray("{\"id\":-3,\"login\":\"octocat\"}"), QByteArray("{\"id\":7,\"login\":\"  \"}"),
             QByteArray("{\"id\":7,\"login\":\"octo\\u0007cat\"}"),
             QByteArray("{\"id\":7,\"username\":\"octocat\"}") }) {
        body = answer;
        EXPECT_EQ(
            accountFailure([&] { client->gitHub().identity(server.address(QStringLiteral("/api/")), hostToken, {}); }),
            QStringLiteral("The provider did not return a valid account identity."))
            << answer.toStdString();
    }
}

// Whether a page is full must be judged by the entries received, not by those kept. The first page
// has 100 entries of which 99 are valid; counting the kept ones would end the reading there and
// lose last-org.
TEST(HostingProviderTest, FullOwnerPageIsFollowedByTheNextAndInvalidLoginsAreDropped)
{
    FakeProviderServer server([](const FakeHttpRequest& request) {
        // The first target ends in "per_page=100&page=1" and the second in "page=2", so the ending
        // alone tells them apart.
        if (!request.target.endsWith("page=1"))
            return FakeProviderServer::json("[{\"login\":\"last-org\"}]");
        // One invalid login, with a space in it, plus org-1 to org-99 makes exactly 100 entries.
        QByteArray body = "[{\"login\":\"bad org\"}";
        for (int index = 1; index < 100; ++index)
            body += ",{\"login\":\"org-" + QByteArray::number(index) + "\",\"id\":" + QByteArray::number(index) + "}";
        return FakeProviderServer::json(body + ']');
    });
    const auto client = providerClientFor(server);

    const QList<Domain::PublishOwner> owners
        = client->gitHub().owners(server.address(QStringLiteral("/api/")), hostToken, {});

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].target, "/api/user/orgs?per_page=100&page=1");
    EXPECT_EQ(server.requests()[1].target, "/api/user/orgs?per_page=100&page=2");
    // 99 from the first page and 1 from the second. The assertion is fatal because front() and
    // back() need a list that is not empty.
    ASSERT_EQ(owners.size(), 100);
    // For GitHub the login serves as both id and display text, since the organization is later
    // addressed by name in the creation path. The numeric id in the answer is not used.
    EXPECT_EQ(owners.front(),
        (Domain::PublishOwner {
            .id = QStringLiteral("org-1"), .display = QStringLiteral("org-1"), .isAccount = false }));
    EXPECT_EQ(owners.back().id, QStringLiteral("last-org"));
}

// For GitLab the two differ: the numeric id, as text, is what creating a project needs, and the
// full path is what is displayed. A group that lacks either one is dropped without failing the
// call.
TEST(HostingProviderTest, GitLabGroupsAreListedByIdAndPath)
{
    FakeProviderServer server([](const FakeHttpRequest&) {
        return FakeProviderServer::json(
            "[{\"id\":42,\"full_path\":\"team/sub\"},{\"full_path\":\"no-id\"},{\"id\":7}]");
    });
    const auto client = providerClientFor(server);

    const auto owners = client->gitLab().owners(server.address(QStringLiteral("/gl/api/v4/")), hostToken, {});

    EXPECT_EQ(owners,
        (QList<Domain::PublishOwner> {
            { .id = QStringLiteral("42"), .display = QStringLiteral("team/sub"), .isAccount = false } }));
    EXPECT_EQ(server.requests()[0].target,
        "/gl/api/v4/groups?min_access_level=30&per_page=100&order_by=path&sort=asc&page=1");
}

// Each provider puts its own advice in place of the general access sentence for a 403. The headers
// are empty on purpose: a Retry-After would make the same status count as rate limiting.
TEST(HostingProviderTest, OwnerPagesRefusedWithForbiddenSayWhatToDo)
{
    FakeProviderServer server(
        [](const FakeHttpRequest&) { return FakeHttpResponse { .status = 403, .headers = {}, .body = {} }; });
    const auto client = providerClientFor(server);

    EXPECT_EQ(accountFailure([&] { client->gitHub().owners(server.address(QStringLiteral("/api/")), hostToken, {}); }),
        QStringLiteral("Organizations could not be listed with this sign-in. Remove and add the GitHub account again "
                       "in Settings to grant organization access, or publish under your own account."));
    EXPECT_EQ(
        accountFailure([&] { client->gitLab().owners(server.address(QStringLiteral("/gl/api/v4/")), hostToken, {}); }),
        QStringLiteral("Groups could not be listed: the token needs the api scope. You can still publish under your "
                       "own account."));
}

const QByteArray createdOnGitHub
    = "{\"full_name\":\"my-org/tool\",\"clone_url\":\"https://github.example/my-org/tool.git\","
      "\"html_url\":\"https://github.example/my-org/tool\",\"private\":true}";

struct CreationCase {
    const char* name;
    bool gitLab;
    // No value means the signed-in account itself. Otherwise it is the id of a listed owner: a
    // login for GitHub, a number as text for GitLab.
    std::optional<QString> owner;
    QByteArray target;
    QByteArray body;
};

void PrintTo(const CreationCase& c, std::ostream* out)
{
    *out << c.name;
}

class RepositoryCreationTest : public ::testing::TestWithParam<CreationCase> { };

// Covers how the owner and the privacy are put into the request. GitHub takes the owner in the
// path, GitLab in the body.
TEST_P(RepositoryCreationTest, PostsTheProvidersBody)
{
    const CreationCase& c = GetParam();
    FakeProviderServer server([](const FakeHttpRequest&) {
        // Removing the closing brace lets the GitLab members be added to the same object, so one
        // answer satisfies both providers and the handler need not know which one is asking.
        return FakeProviderServer::json(createdOnGitHub.chopped(1)
                + ",\"http_url_to_repo\":\"https://github.example/my-org/tool.git\",\"path_with_namespace\":\"my-org/"
                  "tool\"}",
            201);
    });
    const auto client = providerClientFor(server);
    // The two providers are different types, so the conditional needs the cast on one side to
    // settle on the interface; the other side then converts to it by reference, without a copy.
    const Infrastructure::IRepositoryProvider& provider
        = c.gitLab ? static_cast<const Infrastructure::IRepositoryProvider&>(client->gitLab()) : client->gitHub();

    // The name is passed with blanks around it, while the expected bodies hold "tool", so trimming
    // is tested along with the request.
    const Domain::RemoteRepository created
        = provider.createRepository(server.address(c.gitLab ? QStringLiteral("/gl/api/v4/") : QStringLiteral("/api/")),
            hostToken, c.owner, QStringLiteral("  tool "), true, {});

    EXPECT_EQ(created.cloneUrl, QStringLiteral("https://github.example/my-org/tool.git"));
    const QList<FakeHttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, c.target);
    EXPECT_EQ(requests[0].header("Content-Type"), QByteArray("application/json"));
    // Compared byte for byte, so the order of the members counts too, not only their values.
    EXPECT_EQ(requests[0].body, c.body);
}

// The own-account and organization bodies for GitHub are the same and only the target changes. For
// GitLab the target stays and namespace_id appears, as the number 42 without quotes; for the own
// account it is left out.
INSTANTIATE_TEST_SUITE_P(Providers, RepositoryCreationTest,
    ::testing::Values(CreationCase { "GitHubOwnAccount", false, std::nullopt, "/api/user/repos",
                          "{\"name\":\"tool\",\"private\":true,\"auto_init\":false}" },
        CreationCase { "GitHubOrganization", false, QStringLiteral("my-org"), "/api/orgs/my-org/repos",
            "{\"name\":\"tool\",\"private\":true,\"auto_init\":false}" },
        CreationCase { "GitLabOwnAccount", true, std::nullopt, "/gl/api/v4/projects",
            "{\"name\":\"tool\",\"path\":\"tool\",\"visibility\":\"private\",\"initialize_with_readme\":false}" },
        CreationCase { "GitLabGroup", true, QStringLiteral("42"), "/gl/api/v4/projects",
            "{\"name\":\"tool\",\"path\":\"tool\",\"visibility\":\"private\",\"namespace_id\":42,"
            "\"initialize_with_readme\":false}" }),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

struct RefusedCreationCase {
    const char* name;
    bool gitLab;
    std::optional<QString> owner;
    QString repository;
    int status;
    QString sentence;
    // Tells refusals made before sending from those that follow the server's answer.
    bool sent;
};

void PrintTo(const RefusedCreationCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedCreationTest : public ::testing::TestWithParam<RefusedCreationCase> { };

TEST_P(RefusedCreationTest, SaysWhy)
{
    const RefusedCreationCase& c = GetParam();
    FakeProviderServer server([&c](const FakeHttpRequest&) {
        // With 201 the creation succeeds, but the answer holds only an SSH address. Cases that
        // must be refused locally also use 201: if one were sent by mistake, it would fail with
        // another sentence and with one request too many.
        if (c.status == 201)
            return FakeProviderServer::json(
                "{\"full_name\":\"octocat/tool\",\"clone_url\":\"git@github.example:octocat/tool.git\"}", 201);
        return FakeHttpResponse { .status = c.status, .headers = {}, .body = "{}" };
    });
    const auto client = providerClientFor(server);
    const Infrastructure::IRepositoryProvider& provider
        = c.gitLab ? static_cast<const Infrastructure::IRepositoryProvider&>(client->gitLab()) : client->gitHub();

    // The same base address serves both providers, since only the sentence and the number of
    // requests are compared here.
    EXPECT_EQ(accountFailure([&] {
        provider.createRepository(server.address(QStringLiteral("/api/")), hostToken, c.owner, c.repository, false, {});
    }),
        c.sentence);
    // One request and no more also shows that a refused creation is not tried again.
    EXPECT_EQ(server.requests().size(), c.sent ? 1 : 0);
}

// Group ids must be plain digits within the signed 64-bit range: "+42" and " 42" are refused
// although Qt's own number parsing reads both as 42, and 9223372036854775808 is one above the
// largest value. An owner with a slash would add a segment to the request path. Blanks around a
// repository name are trimmed, but one inside it is refused.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedCreationTest,
    ::testing::Values(
        RefusedCreationCase { "GitHubUnprocessable", false, std::nullopt, QStringLiteral("tool"), 422,
            QStringLiteral("GitHub did not accept the repository. A repository with this name may already exist for "
                           "this owner, or the name is not allowed there."),
            true },
        RefusedCreationCase { "GitLabConflict", true, std::nullopt, QStringLiteral("tool"), 409,
            QStringLiteral("GitLab did not accept the repository. A repository with this name may already exist for "
                           "this owner, or the name is not allowed there."),
            true },
        RefusedCreationCase { "NotFound", false, QStringLiteral("my-org"), QStringLiteral("tool"), 404,
            QStringLiteral("The owner was not found or is not accessible with this account. Choose another owner."),
            true },
        RefusedCreationCase { "Unauthorized", false, std::nullopt, QStringLiteral("tool"), 401,
            QStringLiteral("The token has expired or was revoked. Sign in again or replace your GitLab token."), true },
        RefusedCreationCase { "GitHubForbidden", false, std::nullopt, QStringLiteral("tool"), 403,
            QStringLiteral("GitHub denied creating the repository. Check your permissions for this owner and the "
                           "organization's OAuth app approval."),
            true },
        RefusedCreationCase { "GitLabForbidden", true, std::nullopt, QStringLiteral("tool"), 403,
            QStringLiteral(
                "GitLab denied creating the project. The token needs the api scope; replace it in Settings."),
            true },
        RefusedCreationCase { "AnswerWithoutHttpsAddress", false, std::nullopt, QStringLiteral("tool"), 201,
            QStringLiteral("GitHub created the repository but returned an unreadable address. Find it on the website "
                           "and use its URL as an existing remote."),
            true },
        RefusedCreationCase { "GitLabGroupWithPlus", true, QStringLiteral("+42"), QStringLiteral("tool"), 201,
            QStringLiteral("Choose a group from the list."), false },
        RefusedCreationCase { "GitLabGroupWithSpace", true, QStringLiteral(" 42"), QStringLiteral("tool"), 201,
            QStringLiteral("Choose a group from the list."), false },
        RefusedCreationCase { "GitLabGroupTooLarge", true, QStringLiteral("9223372036854775808"),
            QStringLiteral("tool"), 201, QStringLiteral("Choose a group from the list."), false },
        RefusedCreationCase { "GitHubOwnerWithSlash", false, QStringLiteral("my/org"), QStringLiteral("tool"), 201,
            QStringLiteral("Choose an owner from the list."), false },
        RefusedCreationCase { "NameWithSpace", false, std::nullopt, QStringLiteral("my tool"), 201,
            QStringLiteral("Use letters, digits, '.', '_' or '-' (up to 100 characters)."), false }),
    [](const ::testing::TestParamInfo<RefusedCreationCase>& info) { return std::string(info.param.name); });

TEST(HostingProviderTest, BadTokenIsRefusedBeforeAnyRequest)
{
    FakeProviderServer server([](const FakeHttpRequest&) { return FakeProviderServer::json("[]"); });
    const auto client = providerClientFor(server);
    const QUrl api = server.address(QStringLiteral("/api/"));
    const QString bad = QStringLiteral("ghp_with space");

    // Lambdas have distinct types, so std::function gives the list one element type. The calls
    // cover both providers and reading as well as creating, so the token check cannot hold for
    // just one kind of request.
    for (const auto& call :
        std::initializer_list<std::function<void()>> { [&] { client->gitHub().identity(api, bad, {}); },
            [&] { client->gitHub().repositories(api, bad, {}); }, [&] { client->gitLab().owners(api, bad, {}); },
            [&] { client->gitLab().createRepository(api, bad, std::nullopt, QStringLiteral("tool"), true, {}); } })
        EXPECT_EQ(accountFailure(call), QStringLiteral("Enter a valid access token without spaces or line breaks."));
    // Checked once after all the calls: one request from any of them would fail the test.
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
} // namespace Orvo::Tests
