#include "Infrastructure/Git/Diagnostics/GitBareRepository.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Diagnostics/GitOwnership.h"
#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"

#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Orvo::Infrastructure;
using Orvo::Tests::GitOutput;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::TestRepository;

namespace {

GitResult resultOf(const GitOutput& output)
{
    GitResult result;
    result.exitCode = output.exitCode;
    result.standardOutput = output.standardOutput;
    result.standardError = output.standardError;
    return result;
}

GitResult withOutput(const QByteArray& standardError, const QByteArray& standardOutput = {})
{
    GitResult result;
    result.exitCode = 128;
    result.standardError = standardError;
    result.standardOutput = standardOutput;
    return result;
}

} // namespace

TEST(GitOutputTextTest, RawIsStandardErrorThenStandardOutputUnhidden)
{
    const GitResult result = withOutput("token=abc\r\n", QByteArray("a\xFF\0b", 4));
    EXPECT_EQ(GitOutputText::raw(result), QStringLiteral("token=abc\r\n\na") + QChar(0xFFFD) + QChar(0) + u'b');
    EXPECT_EQ(GitOutputText::raw(GitResult()), QStringLiteral("\n"));
}

TEST(GitOutputTextTest, DetailsHideTheLentSecretFirstThenRedact)
{
    GitResult result = withOutput("fatal: auth failed for s3cr3t\x1b\r\n", "password: x");
    QString seen;
    result.hideInDetails = [&seen](const QString& text) {
        seen = text;
        return QString(text).replace(QStringLiteral("s3cr3t"), QStringLiteral("****"));
    };
    EXPECT_EQ(GitOutputText::details(result), QStringLiteral("fatal: auth failed for ****\n\n[redacted]"));
    EXPECT_EQ(seen, GitOutputText::raw(result));

    result.hideInDetails = [](const QString&) -> QString { throw std::runtime_error("broken"); };
    EXPECT_EQ(GitOutputText::details(result), QString());

    EXPECT_EQ(GitOutputText::details(std::nullopt), QString());
    EXPECT_EQ(GitOutputText::details(std::optional<GitResult>(withOutput("e", "o"))), QStringLiteral("e\no"));
}

TEST(GitOutputTextTest, DetailsOfARealRunHideTheCredentialsOfAnAddress)
{
    TestRepository repository;
    repository.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
        QStringLiteral("https://alice:pa55@example.com:443/o/r.git?x=1") });
    repository.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("mirror"),
        QStringLiteral("alice:pa55@example.com:o/r.git") });
    const GitResult result = resultOf(repository.git({ QStringLiteral("remote"), QStringLiteral("-v") }));
    EXPECT_TRUE(GitOutputText::raw(result).contains(QStringLiteral("pa55")));
    EXPECT_EQ(GitOutputText::details(result),
        QStringLiteral("\nmirror\texample.com:o/r.git (fetch)\nmirror\texample.com:o/r.git (push)\n"
                       "origin\thttps://example.com/o/r.git (fetch)\norigin\thttps://example.com/o/r.git (push)\n"));
}

TEST(GitOutputTextTest, DetailsOfARealCloneKeepOnlyTheLastProgressState)
{
    TestRepository source;
    source.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    TestRepository target;
    const GitResult result = resultOf(TestRepository::runGit(target.root(),
        { QStringLiteral("clone"), QStringLiteral("--progress"), QStringLiteral("--no-local"), source.root(),
            QStringLiteral("copy") }));
    ASSERT_EQ(result.exitCode, 0);
    ASSERT_TRUE(GitOutputText::raw(result).contains(u'\r'));
    const QString details = GitOutputText::details(result);
    EXPECT_FALSE(details.contains(u'\r'));
    EXPECT_TRUE(details.contains(QStringLiteral("\nReceiving objects: 100%"))) << details.toStdString();
}

TEST(GitRefusalsTest, RecognisedInStandardErrorOnly)
{
    const struct {
        GitResult result;
        bool ownership;
        bool bare;
        bool format;
    } cases[] = {
        { withOutput("fatal: detected dubious ownership in repository at '/r'\n"), true, false, false },
        { withOutput("fatal: cannot use bare repository '/r' (safe.bareRepository is 'explicit')\n"), false, true,
            false },
        { withOutput("fatal: unknown repository extension found:\n\tfoo\n"), false, false, true },
        { withOutput("\xFF dubious ownership \xFF"), true, false, false },
        { withOutput("", "dubious ownership cannot use bare repository unknown repository extension"), false, false,
            false },
        { withOutput("Dubious ownership; Cannot use bare repository; Unknown repository extension"), false, false,
            false },
        { GitResult(), false, false, false },
    };
    for (const auto& c : cases) {
        const std::string label = c.result.standardError.toStdString();
        EXPECT_EQ(GitOwnership::refused(c.result), c.ownership) << label;
        EXPECT_EQ(GitBareRepository::refused(c.result), c.bare) << label;
        EXPECT_EQ(GitRepositoryFormat::unknown(c.result), c.format) << label;
    }
}

TEST(GitRefusalsTest, RecognisesTheRefusalsOfRealGit)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    const QStringList status = { QStringLiteral("status"), QStringLiteral("--porcelain") };

    const GitResult foreign = [&] {
        ScopedEnvironment environment;
        environment.set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1");
        return resultOf(repository.tryGit(status));
    }();
    EXPECT_NE(foreign.exitCode, 0);
    EXPECT_TRUE(GitOwnership::refused(foreign)) << foreign.standardError.toStdString();
    EXPECT_FALSE(GitOwnership::refused(resultOf(repository.tryGit(status))));

    const TestRepository bare = TestRepository::bare();
    const GitResult explicitOnly = resultOf(TestRepository::runGit(bare.root(),
        { QStringLiteral("-c"), QStringLiteral("safe.bareRepository=explicit"), QStringLiteral("rev-parse"),
            QStringLiteral("--git-dir") }));
    EXPECT_NE(explicitOnly.exitCode, 0);
    EXPECT_TRUE(GitBareRepository::refused(explicitOnly)) << explicitOnly.standardError.toStdString();
    EXPECT_FALSE(GitOwnership::refused(explicitOnly));

    repository.git({ QStringLiteral("config"), QStringLiteral("core.repositoryformatversion"), QStringLiteral("1") });
    repository.git({ QStringLiteral("config"), QStringLiteral("extensions.orvoFuture"), QStringLiteral("true") });
    const GitResult future = resultOf(repository.tryGit(status));
    EXPECT_NE(future.exitCode, 0);
    EXPECT_TRUE(GitRepositoryFormat::unknown(future)) << future.standardError.toStdString();
    EXPECT_FALSE(GitBareRepository::refused(future));
}
