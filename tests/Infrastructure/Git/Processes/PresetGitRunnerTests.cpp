#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/OutputStreams.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Tests::readAll;
using Orvo::Tests::StandInPrograms;
using Orvo::Tests::TestRepository;

namespace {

struct ExitCase {
    const char* name;
    int exitCode;
    AllowedExit allowed;
    std::optional<qint64> truncateAt;
    bool fails;
};

[[maybe_unused]] void PrintTo(const ExitCase& test, std::ostream* out)
{
    *out << test.name << ": exit code " << test.exitCode;
}

class PresetGitRunnerExitCodes : public testing::TestWithParam<ExitCase> { };

TEST_P(PresetGitRunnerExitCodes, AcceptOnlyWhatTheCallerAllows)
{
    const ExitCase& test = GetParam();
    StandInPrograms programs;
    // The exit code comes through the extra environment.
    auto git = programs.script("git", "head -c 1000 /dev/zero\nexit \"$ORVO_TEST_EXIT\"\n");
    PresetGitRunner runner(std::make_shared<GitProcessRunner>(git), LocalGitPreset::plain());
    const GitEnvironment extra { { "ORVO_TEST_EXIT", QString::number(test.exitCode) } };
    try {
        const GitResult result = runner.run(programs.folder(), { "diff" }, {},
            { .allowedExit = test.allowed, .truncateAt = test.truncateAt, .extraEnvironment = extra });
        EXPECT_FALSE(test.fails);
        EXPECT_EQ(result.outputTruncated, test.truncateAt.has_value());
        if (!test.truncateAt) {
            EXPECT_EQ(result.exitCode, test.exitCode);
        }
    } catch (const GitCommandException& error) {
        EXPECT_TRUE(test.fails);
        EXPECT_EQ(error.exitCode(), test.exitCode);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetGitRunnerExitCodes,
    testing::Values(ExitCase { "Zero", 0, AllowedExit::zeroOnly, std::nullopt, false },
        ExitCase { "OneNotAllowed", 1, AllowedExit::zeroOnly, std::nullopt, true },
        ExitCase { "OneAllowed", 1, AllowedExit::zeroOrOne, std::nullopt, false },
        ExitCase { "FatalEvenWhenOneIsAllowed", 128, AllowedExit::zeroOrOne, std::nullopt, true },
        ExitCase { "AnyCodeWhenAnyIsAllowed", 128, AllowedExit::any, std::nullopt, false },
        ExitCase { "TruncatedRunWithAnyCode", 2, AllowedExit::zeroOnly, 100, false }),
    Orvo::Tests::CaseName());

TEST(PresetGitRunnerTest, ExtraEnvironmentIsLaidOverACopyOfThePreset)
{
    PresetGitRunner runner(
        std::make_shared<GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain());
    EXPECT_EQ(runner.with(std::nullopt), LocalGitPreset::plain().environment());
    const GitEnvironment combined = runner.with(GitEnvironment { { "GIT_NO_LAZY_FETCH", QString("0") },
        { "GIT_ALLOW_PROTOCOL", std::nullopt }, { "ORVO_EXTRA", QString("x") } });
    EXPECT_EQ(combined,
        GitEnvironment({ { "GIT_NO_LAZY_FETCH", QString("0") }, { "GIT_ALLOW_PROTOCOL", std::nullopt },
            { "ORVO_EXTRA", QString("x") } }));
    EXPECT_EQ(LocalGitPreset::plain().environment()[0].second, QString("1"));
    EXPECT_EQ(LocalGitPreset::plain().environment()[1].second, QString(""));
    EXPECT_EQ(&runner.preset(), &LocalGitPreset::plain());
}

TEST(PresetGitRunnerTest, GitGetsThePresetsArgumentsAndEnvironment)
{
    StandInPrograms programs;
    auto git = programs.script("git",
        "echo \"$*\"\necho \"lazy=${GIT_NO_LAZY_FETCH-absent} "
        "protocol=${GIT_ALLOW_PROTOCOL-absent}\"\n");
    PresetGitRunner runner(std::make_shared<GitProcessRunner>(git), LocalGitPreset::fsmonitorOff());
    const GitResult result = runner.run(programs.folder(), { "status" }, {});
    EXPECT_EQ(result.standardOutput,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "-c core.fsmonitor=false status\nlazy=1 protocol=\n");

    const GitResult literal = runner.run(programs.folder(), { "status" }, {},
        { .extraEnvironment = GitEnvironment { { "GIT_ALLOW_PROTOCOL", std::nullopt } }, .literalPathspecs = true });
    EXPECT_EQ(literal.standardOutput,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "--literal-pathspecs -c core.fsmonitor=false status\nlazy=1 protocol=absent\n");

    const QByteArray streamed = runner.stream<QByteArray>(programs.folder(), { "ls-files" }, readAll, {});
    EXPECT_EQ(streamed,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "--literal-pathspecs -c core.fsmonitor=false ls-files\nlazy=1 protocol=\n");
}

TEST(PresetGitRunnerTest, FailureNamesTheSubcommandAndGitsFirstLine)
{
    const struct {
        const char* name;
        QByteArray script;
        QStringList arguments;
        QString message;
        QString errorStart;
    } cases[] = {
        { "after leading options, with far more standard error than is kept",
            "echo 'error: first reason' >&2\necho 'hint: second' >&2\nhead -c 100000 /dev/zero | tr '\\0' x >&2\n"
            "exit 2\n",
            { "-c", "color.ui=false", "-C", "sub", "--no-optional-locks", "show", "-s" },
            "git show exited with 2: error: first reason", "error: first reason\nhint: second\n" },
        { "silent", "exit 128\n", { "rev-parse", "HEAD" }, "git rev-parse exited with 128", "" },
    };
    StandInPrograms programs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresetGitRunner runner(
            std::make_shared<GitProcessRunner>(programs.script("git", c.script)), LocalGitPreset::plain());
        try {
            runner.run(programs.folder(), c.arguments, {});
            ADD_FAILURE() << "no error";
        } catch (const GitCommandException& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_TRUE(error.standardError().startsWith(c.errorStart));
            EXPECT_LE(error.standardError().size(), GitCommandException::maximumStandardError + 1);
        }
    }
    // Text that did not come through redaction is cut too.
    EXPECT_EQ(GitCommandException(1, QStringLiteral("show"), QString(100000, u'y')).standardError().size(),
        GitCommandException::maximumStandardError + 1);
}

TEST(PresetGitRunnerTest, StreamFailsAfterTheReaderWhenGitFailed)
{
    StandInPrograms programs;
    auto git = programs.script(
        "git", "printf 'a\\0'\necho 'fatal: https://ann:hunter2@example.com: index file corrupt' >&2\nexit 128\n");
    PresetGitRunner runner(std::make_shared<GitProcessRunner>(git), LocalGitPreset::plain());
    QByteArray computed;
    try {
        runner.stream<QByteArray>(programs.folder(), { "ls-files", "-z" },
            [&](GitOutputStream& stream, const CancellationToken& token) { return computed = readAll(stream, token); },
            {});
        ADD_FAILURE() << "no error";
    } catch (const GitCommandException& error) {
        EXPECT_EQ(error.exitCode(), 128);
        // What git said travels with the failure, so the read can tell why; secrets stay hidden.
        EXPECT_TRUE(error.standardError().contains(QStringLiteral("index file corrupt")));
        EXPECT_FALSE(error.standardError().contains(QStringLiteral("hunter2")));
        EXPECT_EQ(error.subcommand(), QStringLiteral("ls-files"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("git ls-files exited with 128: fatal: ")));
        EXPECT_FALSE(error.message().contains(QStringLiteral("hunter2")));
    }
    EXPECT_EQ(computed, QByteArray("a\0", 2));

    // The reader that stops early makes the exit code irrelevant.
    const QByteArray first = runner.readStream<QByteArray>(programs.folder(), { "ls-files", "-z" },
        [](GitOutputStream& stream, const CancellationToken& token) {
            char byte = 0;
            stream.read(&byte, 1, token);
            return std::pair(QByteArray(1, byte), false);
        },
        {});
    EXPECT_EQ(first, "a");
}

TEST(PresetGitRunnerTest, RunsTheRealGit)
{
    TestRepository repository;
    repository.commitFile("a.txt", "one\n", "first");
    PresetGitRunner runner(
        std::make_shared<GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::fsmonitorOff());
    EXPECT_TRUE(runner.run(repository.root(), { "status", "--porcelain=v2", "-z" }, {}).standardOutput.isEmpty());

    repository.write("a.txt", "two\n");
    EXPECT_THROW(runner.run(repository.root(), { "diff", "--quiet" }, {}), GitCommandException);
    EXPECT_EQ(
        runner.run(repository.root(), { "diff", "--quiet" }, {}, { .allowedExit = AllowedExit::zeroOrOne }).exitCode,
        1);
    const QByteArray files = runner.stream<QByteArray>(repository.root(), { "ls-files", "-z" }, readAll, {});
    EXPECT_EQ(files, QByteArray("a.txt\0", 6));
}

} // namespace
