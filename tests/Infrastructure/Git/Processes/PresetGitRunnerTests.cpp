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
    const GitResult result = runner.run(programs.folder(), { "status" }, {}, { .pathspecMagic = true });
    EXPECT_EQ(result.standardOutput,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "-c core.fsmonitor=false status\nlazy=1 protocol=\n");

    const GitResult literal = runner.run(programs.folder(), { "status" }, {},
        { .extraEnvironment = GitEnvironment { { "GIT_ALLOW_PROTOCOL", std::nullopt } } });
    EXPECT_EQ(literal.standardOutput,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "--literal-pathspecs -c core.fsmonitor=false status\nlazy=1 protocol=absent\n");

    const QByteArray streamed = runner.stream<QByteArray>(programs.folder(), { "ls-files" }, readAll, {});
    EXPECT_EQ(streamed,
        "--no-pager -c core.longpaths=true -c i18n.commitEncoding=UTF-8 "
        "--literal-pathspecs -c core.fsmonitor=false ls-files\nlazy=1 protocol=\n");
}

struct OverlayCase {
    const char* name;
    GitEnvironment base;
    GitEnvironment overlay;
    GitEnvironment expected;
};

[[maybe_unused]] void PrintTo(const OverlayCase& test, std::ostream* out)
{
    *out << test.name;
}

class EnvironmentOverlay : public testing::TestWithParam<OverlayCase> { };

TEST_P(EnvironmentOverlay, ReplacesByNameAndAddsTheRestInOrder)
{
    EXPECT_EQ(laidOver(GetParam().base, GetParam().overlay), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentOverlay,
    testing::Values(OverlayCase { "NothingLaidOver", { { "A", QString("1") } }, {}, { { "A", QString("1") } } },
        OverlayCase { "ValueReplacedInPlace", { { "A", QString("1") }, { "B", QString("2") } },
            { { "A", QString("3") } }, { { "A", QString("3") }, { "B", QString("2") } } },
        OverlayCase {
            "RemovalReplacesAValue", { { "A", QString("1") } }, { { "A", std::nullopt } }, { { "A", std::nullopt } } },
        OverlayCase {
            "EmptyValueIsKept", { { "A", QString("1") } }, { { "A", QString("") } }, { { "A", QString("") } } },
        OverlayCase { "NewNamesComeAfterInOrder", { { "A", QString("1") } },
            { { "C", QString("3") }, { "B", std::nullopt } },
            { { "A", QString("1") }, { "C", QString("3") }, { "B", std::nullopt } } },
        OverlayCase { "LaterEntryOfTheSameNameWins", {}, { { "A", QString("1") }, { "A", QString("2") } },
            { { "A", QString("2") } } },
        OverlayCase { "NamesMatchInTheirOwnCase", { { "A", QString("1") } }, { { "a", QString("2") } },
            { { "A", QString("1") }, { "a", QString("2") } } }),
    Orvo::Tests::CaseName());

TEST(PresetGitRunnerTest, IndexFileAndReflogActionWinOverTheExtraEnvironment)
{
    StandInPrograms programs;
    auto git = programs.script("git",
        "echo \"index=${GIT_INDEX_FILE-absent} action=${GIT_REFLOG_ACTION-absent} "
        "extra=${ORVO_EXTRA-absent} lazy=${GIT_NO_LAZY_FETCH-absent}\"\n");
    PresetGitRunner runner(std::make_shared<GitProcessRunner>(git), LocalGitPreset::plain());
    const GitEnvironment extra { { "GIT_INDEX_FILE", QString("from-extra") }, { "ORVO_EXTRA", QString("x") },
        { "GIT_REFLOG_ACTION", QString("from-extra") }, { "GIT_NO_LAZY_FETCH", QString("0") } };
    const struct {
        const char* name;
        PresetRunOptions options;
        QByteArray expected;
    } cases[] = {
        { "none", {}, "index=absent action=absent extra=absent lazy=1\n" },
        { "extra only", { .extraEnvironment = extra }, "index=from-extra action=from-extra extra=x lazy=0\n" },
        { "own entries alone", { .indexFile = QString("private.index"), .reflogAction = QString("orvo-write") },
            "index=private.index action=orvo-write extra=absent lazy=1\n" },
        { "own entries over the extra",
            { .extraEnvironment = extra, .indexFile = QString("private.index"), .reflogAction = QString("orvo-write") },
            "index=private.index action=orvo-write extra=x lazy=0\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runner.run(programs.folder(), { "commit" }, {}, c.options).standardOutput, c.expected);
    }
}

TEST(PresetGitRunnerTest, PathsAreLiteralUnlessTheRunAsksForMagic)
{
    TestRepository repository;
    repository.write("a*.txt", "star\n");
    repository.write("ab.txt", "b\n");
    repository.write("sub/ac.txt", "c\n");
    repository.git({ "add", "--all" });
    PresetGitRunner runner(
        std::make_shared<GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::plain());
    const auto listed = [&](const QString& pathspec, bool magic) {
        return runner.run(repository.root(), { "ls-files", "-z", "--", pathspec }, {}, { .pathspecMagic = magic })
            .standardOutput;
    };
    EXPECT_EQ(listed("a*.txt", false), QByteArray("a*.txt\0", 7));
    EXPECT_EQ(listed(":(glob)**/a?.txt", false), QByteArray());
    EXPECT_EQ(listed("a*.txt", true), QByteArray("a*.txt\0ab.txt\0", 14));
    EXPECT_EQ(listed(":(glob)**/a?.txt", true), QByteArray("a*.txt\0ab.txt\0sub/ac.txt\0", 25));
    // A stream is literal in the same way.
    EXPECT_EQ(runner.stream<QByteArray>(repository.root(), { "ls-files", "-z", "--", "a*.txt" }, readAll, {}),
        QByteArray("a*.txt\0", 7));
    EXPECT_EQ(runner.stream<QByteArray>(repository.root(), { "ls-files", "-z", "--", "a*.txt" }, readAll, {},
                  PresetGitRunner::StreamOptions { .pathspecMagic = true }),
        QByteArray("a*.txt\0ab.txt\0", 14));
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
            "Git failed with exit code 2.", "error: first reason\nhint: second\n" },
        { "silent", "exit 128\n", { "rev-parse", "HEAD" }, "Git failed with exit code 128.", "" },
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
        EXPECT_EQ(error.message(), QStringLiteral("Git failed with exit code 128."));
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
