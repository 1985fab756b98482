/*
 * Checks how the author and committer identity is obtained from git and parsed into a name and an
 * email. The parser is tested alone on sample lines, then the reader runs against real
 * repositories, with the identity coming first from environment variables and then from the
 * configuration. Where git has no identity to give the result is empty, while a folder that does
 * not exist raises an exception.
 */
#include "Infrastructure/Git/Read/GitIdentityReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::GitIdentity;
using Orvo::Tests::TestRepository;

namespace {

GitIdentityReader plainReader()
{
    return GitIdentityReader(PresetGitRunner(
        std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain()));
}

// Takes the identity variables of the test environment away for one test and puts them back.
class NoIdentityEnvironment {
public:
    // Environment variables take precedence over user.name and user.email in git, so the
    // configuration tests would see the wrong identity with these set. The object is declared
    // before the repository, so it is destroyed after it and the repository lives wholly without
    // the variables.
    NoIdentityEnvironment()
    {
        for (const char* name : names) {
            saved_.append(qgetenv(name));
            qunsetenv(name);
        }
    }
    ~NoIdentityEnvironment()
    {
        for (qsizetype i = 0; i < saved_.size(); ++i) {
            // qgetenv returns a null array for a variable that was not set, and that one stays
            // unset. A variable that was set but empty is not null and is put back as empty.
            if (!saved_[i].isNull())
                qputenv(names[i], saved_[i]);
        }
    }

private:
    // The destructor pairs names and saved values by index, so both rely on this order.
    static constexpr const char* names[]
        = { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL", "EMAIL" };
    QList<QByteArray> saved_;
};

struct LineCase {
    const char* line;
    // Empty when the line must be refused.
    std::optional<GitIdentity> identity;
};

class GitIdentityLines : public testing::TestWithParam<LineCase> { };

TEST_P(GitIdentityLines, AreReadFromTheLastAngleBrackets)
{
    EXPECT_EQ(GitIdentityReader::fromVarLine(QString::fromUtf8(GetParam().line)), GetParam().identity);
}

// The last pair of brackets holds the email and what precedes it is the name: "A <b> <c@d> 1
// +0000" gives "A <b>" and "c@d". An empty name is accepted when a space precedes the bracket, but
// a line that starts with the bracket is refused, as is an empty email or a missing bracket.
INSTANTIATE_TEST_SUITE_P(Cases, GitIdentityLines,
    testing::Values(LineCase { "Test Author <author@example.com> 1704164645 +0000",
                        (GitIdentity { .name = "Test Author", .email = "author@example.com" }) },
        LineCase { "Name \t <x@y> 1 +0100", (GitIdentity { .name = "Name", .email = "x@y" }) },
        LineCase { "A <b> <c@d> 1 +0000", (GitIdentity { .name = "A <b>", .email = "c@d" }) },
        LineCase {
            "Zoë Ünïcode <z@example.org> 1 +0000", (GitIdentity { .name = "Zoë Ünïcode", .email = "z@example.org" }) },
        LineCase { " <x@y> 1 +0000", (GitIdentity { .name = "", .email = "x@y" }) },
        LineCase { "<x@y> 1 +0000", std::nullopt }, LineCase { "Name <> 1 +0000", std::nullopt },
        LineCase { "Name x@y 1 +0000", std::nullopt }, LineCase { "Name x@y> 1 +0000", std::nullopt },
        LineCase { ">", std::nullopt }, LineCase { "", std::nullopt }));

TEST(GitIdentityReaderTest, ReadsWhatGitWouldUseFromTheEnvironment)
{
    const TestRepository repository;
    const GitIdentityReader reader = plainReader();
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}),
        (GitIdentity { .name = "Test Author", .email = "author@example.com" }));
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}),
        (GitIdentity { .name = "Test Committer", .email = "committer@example.com" }));
}

TEST(GitIdentityReaderTest, ReadsWhatGitWouldUseFromTheConfiguration)
{
    const NoIdentityEnvironment environment;
    const TestRepository repository;
    repository.git({ "config", "user.name", "Config Person" });
    repository.git({ "config", "user.email", "person@example.net" });
    const GitIdentityReader reader = plainReader();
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
    // With this setting git refuses to guess an email from the user and host name, and user.email
    // is left unset, so no identity can be formed.
    repository.git({ "config", "user.useConfigOnly", "true" });
    const GitIdentityReader reader = plainReader();
    // Confirms that git itself fails in this setup; otherwise the empty results below would prove
    // nothing about the reader.
    ASSERT_NE(repository.tryGit({ "var", "GIT_COMMITTER_IDENT" }).exitCode, 0);
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), std::nullopt);
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}), std::nullopt);
    EXPECT_EQ(reader.read(repository.root(), "NOT_A_GIT_VARIABLE", {}), std::nullopt);
}

TEST(GitIdentityReaderTest, AVanishedFolderFailsAsTheRunnerSays)
{
    QString root;
    {
        // The inner scope deletes the folder when it ends, leaving root as a path that no longer
        // exists.
        QTemporaryDir folder;
        root = folder.path();
    }
    EXPECT_THROW(plainReader().read(root, "GIT_AUTHOR_IDENT", {}), Orvo::Domain::SystemException);
}

} // namespace
