/*
 * Checks how GitIdentityReader learns the author and committer, from parsing one line of git var
 * up to running git in real repositories. The later tables cover two predictions,
 * committerIsAuthor and authorIsExplicit, which work from identity keys that SnapshotDetailReader
 * gathers along with the configuration. Each prediction is held against what git itself then
 * reports. Environment variables override configuration in git, so the tests that rely on
 * configuration first clear the identity variables and keep the scoped environment alive until the
 * last git call.
 */
#include "Infrastructure/Git/State/GitIdentityReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/SnapshotDetailReader.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::GitIdentity;
using Orvo::Tests::plainRunner;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::TestRepository;

namespace {

GitIdentityReader plainReader()
{
    return GitIdentityReader(plainRunner());
}

// Takes the identity variables of the test environment away for one test and puts them back.
class NoIdentityEnvironment : public ScopedEnvironment {
public:
    // EMAIL is on the list because git falls back on it when no more specific address is set. The
    // two date variables are left as they are, unlike in identitySettings.
    NoIdentityEnvironment()
    {
        for (const char* name :
            { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL", "EMAIL" })
            unset(name);
    }
};

struct LineCase {
    const char* name;
    const char* line;
    // No value means that the line has to be refused as a whole, not read in part.
    std::optional<GitIdentity> identity;
};

// PrintToString quotes and escapes the line, so tabs, leading spaces and an empty line stay
// visible in a failure report.
[[maybe_unused]] void PrintTo(const LineCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.line);
}

class GitIdentityLines : public testing::TestWithParam<LineCase> { };

// A name may itself contain angle brackets, so the search has to work from the end: "A <b> <c@d> 1
// +0000" gives the name "A <b>" and the address "c@d". A search from the front would take "b" for
// the address.
TEST_P(GitIdentityLines, AreReadFromTheLastAngleBrackets)
{
    EXPECT_EQ(GitIdentityReader::fromVarLine(QString::fromUtf8(GetParam().line)), GetParam().identity);
}

// The edge cases set the limits of the format. An empty name is accepted as long as a space stands
// before the bracket, so " <x@y>" is read and "<x@y>" is refused. An empty address is refused even
// with a name. Whitespace between name and bracket is dropped, however long: "Name \t <x@y>" gives
// "Name".
INSTANTIATE_TEST_SUITE_P(Cases, GitIdentityLines,
    testing::Values(LineCase { "NameAndEmail", "Test Author <author@example.com> 1704164645 +0000",
                        GitIdentity("Test Author", "author@example.com") },
        LineCase { "SpacesBeforeEmail", "Name \t <x@y> 1 +0100", GitIdentity("Name", "x@y") },
        LineCase { "AngleBracketsInName", "A <b> <c@d> 1 +0000", GitIdentity("A <b>", "c@d") },
        LineCase { "NonAsciiName", "Zoë Ünïcode <z@example.org> 1 +0000", GitIdentity("Zoë Ünïcode", "z@example.org") },
        LineCase { "EmptyName", " <x@y> 1 +0000", GitIdentity("", "x@y") },
        LineCase { "NoNameNorSpace", "<x@y> 1 +0000", std::nullopt },
        LineCase { "EmptyEmail", "Name <> 1 +0000", std::nullopt },
        LineCase { "NoAngleBrackets", "Name x@y 1 +0000", std::nullopt },
        LineCase { "NoOpeningBracket", "Name x@y> 1 +0000", std::nullopt },
        LineCase { "OnlyClosingBracket", ">", std::nullopt }, LineCase { "Empty", "", std::nullopt }),
    Orvo::Tests::CaseName());

TEST(GitIdentityReaderTest, ReadsWhatGitWouldUseFromTheEnvironment)
{
    const TestRepository repository;
    const GitIdentityReader reader = plainReader();
    // Author and committer have different values in the test environment, so an answer taken from
    // the wrong variable would show.
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}),
        (GitIdentity { .name = "Test Author", .email = "author@example.com" }));
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}),
        (GitIdentity { .name = "Test Committer", .email = "committer@example.com" }));
}

TEST(GitIdentityReaderTest, ReadsWhatGitWouldUseFromTheConfiguration)
{
    // Declared before the repository, so the variables are already gone when the first git command
    // runs and come back only after the repository is destroyed. Left in place, they would hide
    // the user.name and user.email set below.
    const NoIdentityEnvironment environment;
    const TestRepository repository;
    repository.git({ "config", "user.name", "Config Person" });
    repository.git({ "config", "user.email", "person@example.net" });
    const GitIdentityReader reader = plainReader();
    // No author or committer entries are configured, so git answers both questions from the one
    // user pair.
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}),
        (GitIdentity { .name = "Config Person", .email = "person@example.net" }));
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}),
        (GitIdentity { .name = "Config Person", .email = "person@example.net" }));
}

TEST(GitIdentityReaderTest, IsAbsentWhenGitCannotProduceOne)
{
    const NoIdentityEnvironment environment;
    const TestRepository repository;
    repository.git({ "config", "user.name", "Config Person" });
    // Forbids git to make up an address from the account and host name. With a name but no address
    // configured, git then has to fail instead of guessing.
    repository.git({ "config", "user.useConfigOnly", "true" });
    const GitIdentityReader reader = plainReader();
    // Proves the premise with git itself; on a machine where git still found an address, the
    // checks below would mean nothing.
    ASSERT_NE(repository.tryGit({ "var", "GIT_COMMITTER_IDENT" }).exitCode, 0);
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), std::nullopt);
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}), std::nullopt);
    // A variable that git var does not know ends the same way, with no value and no exception.
    EXPECT_EQ(reader.read(repository.root(), "NOT_A_GIT_VARIABLE", {}), std::nullopt);
}

TEST(GitIdentityReaderTest, AVanishedFolderFailsAsTheRunnerSays)
{
    // The inner scope ends the life of the temporary folder, which deletes it and leaves a path
    // that did exist a moment ago. This has to surface as an exception, whereas a git that runs
    // but has no identity gives an empty result.
    QString root;
    {
        QTemporaryDir folder;
        root = folder.path();
    }
    EXPECT_THROW(plainReader().read(root, "GIT_AUTHOR_IDENT", {}), Orvo::Domain::SystemException);
}

} // namespace

namespace {

// A repository whose identity comes from these settings alone: every identity variable is removed from
// the environment before the given ones are set, and the configuration entries are written to the
// repository's own file.
TestRepository identitySettings(ScopedEnvironment& environment,
    const QList<std::pair<QByteArray, QByteArray>>& variables, const QList<std::pair<QString, QString>>& configuration)
{
    // The dates are cleared too, because git var prints a date with each identity and fails on one
    // it cannot parse. The environment object belongs to the caller: if it were local, the
    // variables would be restored on return, before the test has asked git anything.
    for (const char* name : { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_AUTHOR_DATE", "GIT_COMMITTER_NAME",
             "GIT_COMMITTER_EMAIL", "GIT_COMMITTER_DATE", "EMAIL" })
        environment.unset(name);
    for (const auto& [name, value] : variables)
        environment.set(name, value);
    // Created once the variables are final, so that git commands run for it see the same
    // environment as the test.
    TestRepository repository;
    for (const auto& [key, value] : configuration)
        repository.git({ "config", key, value });
    return repository;
}

struct SharedIdentityCase {
    // Used unchanged as the GoogleTest case name, so it has to be unique in its table and free of
    // spaces and punctuation.
    const char* name;
    // Environment variables set (a null value removes the variable).
    QList<std::pair<QByteArray, QByteArray>> environment;
    QList<std::pair<QString, QString>> configuration;
    // Serves twice: as the expected answer of committerIsAuthor and as the choice between equal
    // and different identities when git is asked.
    bool shared = false;
};

[[maybe_unused]] void PrintTo(const SharedIdentityCase& test, std::ostream* out)
{
    *out << test.name;
}

class SharedIdentity : public testing::TestWithParam<SharedIdentityCase> { };

// Whenever the committer is said to be the author, git's own answers for both agree.
TEST_P(SharedIdentity, OneRunAnswersForBothOnlyWhenGitWouldSayTheSame)
{
    const SharedIdentityCase& c = GetParam();
    ScopedEnvironment environment;
    const TestRepository repository = identitySettings(environment, c.environment, c.configuration);

    const GitIdentityReader reader = plainReader();
    // Shares the reader's runner, so the settings and the identities are read by git run in the
    // same way.
    const SnapshotDetailReader details(reader.runner());
    const SnapshotDetailReader::ConfigurationAndIdentities read
        = details.readConfigurationAndIdentities(repository.root(), {});
    // The combined read must not lose or alter configuration entries compared with the plain one.
    EXPECT_EQ(read.configuration, details.readConfiguration(repository.root(), {}));
    EXPECT_EQ(reader.committerIsAuthor(repository.root(), read.identityKeys), c.shared);
    const auto author = reader.read(repository.root(), "GIT_AUTHOR_IDENT", {});
    const auto committer = reader.read(repository.root(), "GIT_COMMITTER_IDENT", {});
    // Two absent identities compare equal, which is how NoIdentityAnywhere counts as shared; an
    // absent one next to a present one differs, as with InvalidCommitterDate. A case marked as not
    // shared must give really different identities, so settings where the reader is merely
    // cautious do not fit this table.
    if (c.shared)
        EXPECT_EQ(author, committer);
    else
        EXPECT_NE(author, committer);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedIdentity,
    testing::Values(SharedIdentityCase { .name = "UserSettingsOnly",
                        .environment = {},
                        .configuration = { { "user.name", "Someone" }, { "user.email", "someone@example.com" } },
                        .shared = true },
        SharedIdentityCase { .name = "SameEnvironmentForBoth",
            .environment = { { "GIT_AUTHOR_NAME", "A" }, { "GIT_COMMITTER_NAME", "A" },
                { "GIT_AUTHOR_EMAIL", "a@example.com" }, { "GIT_COMMITTER_EMAIL", "a@example.com" } },
            .configuration = {},
            .shared = true },
        SharedIdentityCase { .name = "NoIdentityAnywhere",
            .environment = {},
            .configuration = { { "user.useConfigOnly", "true" } },
            .shared = true },
        SharedIdentityCase { .name = "OtherCommitterName",
            .environment = { { "GIT_AUTHOR_NAME", "A" }, { "GIT_COMMITTER_NAME", "C" } },
            .configuration = { { "user.email", "someone@example.com" } },
            .shared = false },
        SharedIdentityCase { .name = "AuthorEmailOnlyForTheAuthor",
            .environment = {},
            .configuration = { { "user.name", "Someone" }, { "user.email", "someone@example.com" },
                { "author.email", "author@example.com" } },
            .shared = false },
        SharedIdentityCase { .name = "CommitterNameInTheConfiguration",
            .environment = {},
            .configuration = { { "user.name", "Someone" }, { "user.email", "someone@example.com" },
                { "committer.name", "Committer" } },
            .shared = false },
        SharedIdentityCase { .name = "InvalidCommitterDate",
            .environment = { { "GIT_COMMITTER_DATE", "not a date" } },
            .configuration = { { "user.name", "Someone" }, { "user.email", "someone@example.com" } },
            .shared = false }),
    [](const testing::TestParamInfo<SharedIdentityCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The author field carries two expectations: its presence is the answer wanted from
// authorIsExplicit, and its value is the identity git has to report. Cases that leave it out
// expect a refusal.
struct ExplicitAuthorCase {
    const char* name;
    // Environment variables set, after every identity variable was removed.
    QList<std::pair<QByteArray, QByteArray>> environment;
    QList<std::pair<QString, QString>> configuration;
    // The author git reports when the settings name both parts; nothing when they do not.
    std::optional<GitIdentity> author;
};

[[maybe_unused]] void PrintTo(const ExplicitAuthorCase& test, std::ostream* out)
{
    *out << test.name;
}

class ExplicitAuthor : public testing::TestWithParam<ExplicitAuthorCase> { };

// An author said to be explicit is exactly what the settings name, so an answer kept for the same
// settings stays true.
TEST_P(ExplicitAuthor, ExplicitOnlyWhenTheSettingsNameBothParts)
{
    const ExplicitAuthorCase& c = GetParam();
    ScopedEnvironment environment;
    const TestRepository repository = identitySettings(environment, c.environment, c.configuration);

    const GitIdentityReader reader = plainReader();
    const SnapshotDetailReader details(reader.runner());
    const QList<GitConfigEntry> keys = details.readConfigurationAndIdentities(repository.root(), {}).identityKeys;
    EXPECT_EQ(reader.authorIsExplicit(repository.root(), keys), c.author.has_value());
    // Without an explicit author, git may fill the gaps from the account and host name, so its
    // answer depends on the machine and is not compared.
    if (c.author) {
        EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), c.author);
    }
}

// Name and address are resolved separately: EmailVariableWithUserName takes "Someone" from the
// configuration and the address from EMAIL, and still counts as explicit. For each part the
// environment wins over author settings, and those win over user settings. Committer settings
// never feed the author, so the last case is not explicit although it names both parts.
INSTANTIATE_TEST_SUITE_P(Cases, ExplicitAuthor,
    testing::Values(ExplicitAuthorCase { .name = "NothingSet" },
        ExplicitAuthorCase { .name = "UserNameOnly", .configuration = { { "user.name", "Someone" } } },
        ExplicitAuthorCase { .name = "UserEmailOnly", .configuration = { { "user.email", "s@example.com" } } },
        ExplicitAuthorCase { .name = "UserSettings",
            .configuration = { { "user.name", "Someone" }, { "user.email", "s@example.com" } },
            .author = GitIdentity { "Someone", "s@example.com" } },
        ExplicitAuthorCase { .name = "AuthorSettingsOverUserSettings",
            .configuration = { { "user.name", "Someone" }, { "user.email", "s@example.com" },
                { "author.name", "Author" }, { "author.email", "a@example.com" } },
            .author = GitIdentity { "Author", "a@example.com" } },
        ExplicitAuthorCase { .name = "EnvironmentOverSettings",
            .environment = { { "GIT_AUTHOR_NAME", "Env" }, { "GIT_AUTHOR_EMAIL", "env@example.com" } },
            .configuration = { { "user.name", "Someone" }, { "user.email", "s@example.com" } },
            .author = GitIdentity { "Env", "env@example.com" } },
        ExplicitAuthorCase { .name = "EmailVariableWithUserName",
            .environment = { { "EMAIL", "mail@example.com" } },
            .configuration = { { "user.name", "Someone" } },
            .author = GitIdentity { "Someone", "mail@example.com" } },
        ExplicitAuthorCase { .name = "CommitterSettingsOnly",
            .configuration = { { "committer.name", "C" }, { "committer.email", "c@example.com" } } }),
    [](const testing::TestParamInfo<ExplicitAuthorCase>& info) { return std::string(info.param.name); });

} // namespace
