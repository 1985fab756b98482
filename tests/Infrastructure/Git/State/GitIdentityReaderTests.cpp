#include "Infrastructure/Git/State/GitIdentityReader.h"

#include "Domain/Errors/OrvoException.h"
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
    std::optional<GitIdentity> identity;
};

[[maybe_unused]] void PrintTo(const LineCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.line);
}

class GitIdentityLines : public testing::TestWithParam<LineCase> { };

TEST_P(GitIdentityLines, AreReadFromTheLastAngleBrackets)
{
    EXPECT_EQ(GitIdentityReader::fromVarLine(QString::fromUtf8(GetParam().line)), GetParam().identity);
}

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
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), GitIdentity("Test Author", "author@example.com"));
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}),
        GitIdentity("Test Committer", "committer@example.com"));
}

TEST(GitIdentityReaderTest, ReadsWhatGitWouldUseFromTheConfiguration)
{
    const NoIdentityEnvironment environment;
    const TestRepository repository;
    repository.git({ "config", "user.name", "Config Person" });
    repository.git({ "config", "user.email", "person@example.net" });
    const GitIdentityReader reader = plainReader();
    EXPECT_EQ(
        reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), GitIdentity("Config Person", "person@example.net"));
    EXPECT_EQ(
        reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}), GitIdentity("Config Person", "person@example.net"));
}

TEST(GitIdentityReaderTest, IsAbsentWhenGitCannotProduceOne)
{
    const NoIdentityEnvironment environment;
    const TestRepository repository;
    repository.git({ "config", "user.name", "Config Person" });
    repository.git({ "config", "user.useConfigOnly", "true" });
    const GitIdentityReader reader = plainReader();
    ASSERT_NE(repository.tryGit({ "var", "GIT_COMMITTER_IDENT" }).exitCode, 0);
    EXPECT_EQ(reader.read(repository.root(), "GIT_AUTHOR_IDENT", {}), std::nullopt);
    EXPECT_EQ(reader.read(repository.root(), "GIT_COMMITTER_IDENT", {}), std::nullopt);
    EXPECT_EQ(reader.read(repository.root(), "NOT_A_GIT_VARIABLE", {}), std::nullopt);
}

TEST(GitIdentityReaderTest, AVanishedFolderFailsAsTheRunnerSays)
{
    QString root;
    {
        QTemporaryDir folder;
        root = folder.path();
    }
    EXPECT_THROW(plainReader().read(root, "GIT_AUTHOR_IDENT", {}), Orvo::Domain::SystemException);
}

} // namespace
