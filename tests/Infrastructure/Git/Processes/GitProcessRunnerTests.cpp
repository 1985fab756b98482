/*
 * Runs GitProcessRunner against small shell scripts that stand in for git, and at the end against
 * the real git. The tests cover three ways to use it: run collects the whole result, readStream
 * hands standard output to a callback, and start returns a run to be finished later. Many scripts
 * sleep for ten minutes after their output, so those tests pass in time only if the runner ends
 * the process. Such scripts first record their process group, and the test then checks that the
 * whole group is gone.
 */
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Support/OutputStreams.h"
#include "Support/RecordingProgressSink.h"
#include "Support/StandInPrograms.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <csignal>
#include <future>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace std::chrono_literals;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::IOException;
using Orvo::Domain::OperationCanceledException;
using Orvo::Domain::SystemException;
using Orvo::Tests::groupEnds;
using Orvo::Tests::readAll;
using Orvo::Tests::RecordingProgressSink;
using Orvo::Tests::StandInPrograms;
using Orvo::Tests::TestRepository;

namespace {

// A stand-in that records its own process id (which is also its group's id) first.
QByteArray recordingGroup(const QByteArray& body)
{
    // The id is written before the body runs, so it is on disk by the time the body's first output
    // can make the runner end the script. The file lies beside the script, where
    // waitForNumber("group") looks for it.
    return "echo $$ > \"$(dirname \"$0\")/group\"\n" + body;
}

TEST(GitProcessRunnerTest, EmptyOutputAndExitCodeOneAreOrdinaryResults)
{
    StandInPrograms programs;
    GitProcessRunner silent(programs.script("silent", "exit 0\n"));
    const GitResult empty = silent.run(programs.folder(), {}, {});
    // A default GitResult therefore stands for a silent success: exit code 0 and nothing on either
    // stream.
    EXPECT_EQ(empty, GitResult {});
    EXPECT_FALSE(empty.hideInDetails);

    GitProcessRunner failing(programs.script("failing", "echo out; echo err >&2; exit 1\n"));
    // Exit code 1 comes back as data and raises nothing; judging it is left to the caller.
    const GitResult one = failing.run(programs.folder(), { "diff" }, {});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(one.standardOutput, "out\n");
    EXPECT_EQ(one.standardError, "err\n");
    EXPECT_FALSE(one.outputTruncated);
}

TEST(GitProcessRunnerTest, StandardInputIsWrittenWhileOutputIsReadAndClosedWithoutInput)
{
    StandInPrograms programs;
    GitProcessRunner runner(programs.script("cat", "exec cat\n"));
    // More than a pipe can hold. Since cat writes while it reads, a runner that wrote all its
    // input before reading any output would block for good.
    QByteArray input(1024 * 1024 + 7, '\0');
    // The pattern repeats every 251 bytes, a length that divides no power of two, so a lost or
    // doubled block of 4,096 bytes shifts everything after it and shows.
    for (qsizetype i = 0; i < input.size(); ++i)
        input[i] = static_cast<char>(i * 31 % 251);
    GitRunOptions options;
    options.standardInput = input;
    EXPECT_EQ(runner.run(programs.folder(), {}, {}, options).standardOutput, input);

    // Without input, git reading standard input sees its end at once.
    const GitResult none = runner.run(programs.folder(), {}, {});
    // Reached only because standard input was closed; cat would otherwise wait for ever.
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.standardOutput.isEmpty());
}

TEST(GitProcessRunnerTest, TruncationCutsStandardOutputAndEndsGit)
{
    StandInPrograms programs;
    // Prints the given number of bytes, then waits when asked to hold.
    GitProcessRunner runner(
        programs.script("git", recordingGroup("shift 5\nhead -c \"$1\" /dev/zero\n[ -z \"$2\" ] || sleep 600\n")));
    struct Case {
        QStringList arguments;
        // The number of bytes to keep; 0 keeps nothing but is still a limit.
        qint64 truncateAt;
        qsizetype expected;
        bool truncated;
    };
    // The edge lies between 100 and 101 bytes: the 101st marks the result as truncated, while
    // exactly 100 bytes followed by a normal exit count as complete.
    for (const Case& test : { Case { { "10000", "hold" }, 100, 100, true }, Case { { "101", "hold" }, 100, 100, true },
             Case { { "50", "hold" }, 0, 0, true }, Case { { "100" }, 100, 100, false } }) {
        SCOPED_TRACE(test.arguments.join(' ').toStdString());
        GitRunOptions options;
        options.truncateAt = test.truncateAt;
        const GitResult result = runner.run(programs.folder(), test.arguments, {}, options);
        EXPECT_EQ(result.standardOutput, QByteArray(test.expected, '\0'));
        EXPECT_EQ(result.outputTruncated, test.truncated);
        // A run that git finished keeps git's exit code; one that the truncation ended reports 1.
        EXPECT_EQ(result.exitCode, test.truncated ? GitProcess::terminatedExitCode : 0);
        // Holds for the run that finished by itself as well as for those cut short.
        EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
    }
}

TEST(GitProcessRunnerTest, OutputUpToTheHardLimitIsAcceptedAndBeyondItFails)
{
    StandInPrograms programs;
    // The runner puts five fixed arguments in front, which the script shifts away. $1 is then the
    // descriptor to write to and $2 the byte count, so one script tests the limit of 5,000 on both
    // streams.
    GitProcessRunner runner(programs.script("git", "shift 5\nhead -c \"$2\" /dev/zero >&\"$1\"\n"), 5000);
    for (const char* stream : { "1", "2" }) {
        SCOPED_TRACE(stream);
        const GitResult exact = runner.run(programs.folder(), { stream, "5000" }, {});
        // Only one stream is filled in each round, so the sum is that stream's size.
        EXPECT_EQ(exact.standardOutput.size() + exact.standardError.size(), 5000);
        try {
            runner.run(programs.folder(), { stream, "5001" }, {});
            // Does not end the test, so the second stream is still tried.
            ADD_FAILURE() << "no limit error";
        } catch (const GitOutputLimitException& error) {
            EXPECT_EQ(error.message(), "Git output exceeded the configured limit.");
        }
    }
}

TEST(GitProcessRunnerTest, NineMegabytesOfStandardErrorFailAndEndTheTree)
{
    StandInPrograms programs;
    // No limit is passed, so the default one has to stop this. The sleep keeps the script alive
    // unless the runner ends it.
    GitProcessRunner runner(
        programs.script("git", recordingGroup("echo small\nhead -c 9000000 /dev/zero >&2\nsleep 600\n")));
    EXPECT_THROW(runner.run(programs.folder(), { "fetch" }, {}), GitOutputLimitException);
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
}

TEST(GitProcessRunnerTest, CancellationEndsGitAndEveryProcessItStarted)
{
    StandInPrograms programs;
    // A script's background job stays in the script's process group, so ending the group reaches
    // it too. Its id is written once it has been started, which tells the test that the tree is
    // complete.
    GitProcessRunner runner(programs.script(
        "git", recordingGroup("sleep 600 &\necho $! > \"$(dirname \"$0\")/grandchild\"\necho started\nwait\n")));
    CancellationSource source;
    // run blocks this thread, so the cancellation has to come from another one. It waits for the
    // grandchild first; an earlier cancel would not test that the whole tree ends.
    std::thread canceller([&] {
        programs.waitForNumber("grandchild");
        source.cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(runner.run(programs.folder(), { "fetch" }, source.token()), OperationCanceledException);
    canceller.join();
    // Far below the sleep of 600 seconds, so the run cannot simply have waited for it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    const qint64 group = programs.waitForNumber("group");
    ASSERT_GT(group, 0);
    EXPECT_TRUE(groupEnds(group));
}

TEST(GitProcessRunnerTest, AnAlreadyCancelledTokenStartsNothing)
{
    StandInPrograms programs;
    // Leaves a file behind if it ever runs, which makes a start visible afterwards.
    GitProcessRunner runner(programs.script("git", "touch \"$(dirname \"$0\")/started\"\n"));
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(runner.run(programs.folder(), {}, source.token()), OperationCanceledException);
    EXPECT_FALSE(QFile::exists(programs.path("started")));
}

TEST(GitProcessRunnerTest, IdleLimitMeasuresSilence)
{
    StandInPrograms programs;
    // Eight lines with pauses of 0.1 s take about 0.8 s, longer than the limit of 0.6 s, but each
    // pause is far shorter. Output on standard error alone is enough to restart the measurement.
    GitProcessRunner talking(programs.script("talking", "for i in 1 2 3 4 5 6 7 8; do echo $i >&2; sleep 0.1; done\n"));
    // Talks for longer than the limit, but never falls silent for that long.
    GitRunOptions options;
    options.idleLimit = 600ms;
    CancellationSource caller;
    const GitResult result = talking.run(programs.folder(), {}, caller.token(), options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError.count('\n'), 8);

    GitProcessRunner silent(programs.script("silent", recordingGroup("echo start\nsleep 600\n")));
    // Long enough for the stand-in to record its group on a busy machine before the limit ends it.
    options.idleLimit = 1000ms;
    EXPECT_THROW(silent.run(programs.folder(), {}, caller.token(), options), OperationCanceledException);
    // The idle limit raises the same exception as a cancellation but leaves the caller's source
    // untouched. That is how a caller can tell the two apart.
    EXPECT_FALSE(caller.isCancellationRequested());
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
}

TEST(GitProcessRunnerTest, ReadsEndAfterTheExitDrainWhenAGrandchildHoldsTheOutput)
{
    StandInPrograms programs;
    // The background sleep inherits both output pipes, so they stay open after the script exits
    // and reading up to their end would take ten minutes.
    auto git = programs.script("git", recordingGroup("sleep 600 &\necho done\necho warning >&2\nexit 3\n"));
    // The last argument is the time that reads may go on after git has exited.
    GitProcessRunner runner(git, GitProcessRunner::defaultHardLimit, 200ms);
    const GitResult result = runner.run(programs.folder(), {}, {});
    // Ending the leftover process does not disturb git's own exit code or the output already read.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.standardOutput, "done\n");
    EXPECT_EQ(result.standardError, "warning\n");
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));

    // The stream's end also comes after the drain. The reader returns false, so exit code 3 raises
    // no error here.
    const QByteArray streamed = runner.readStream<QByteArray>(programs.folder(), {},
        [](GitOutputStream& stream, const CancellationToken& token) {
            return std::pair(readAll(stream, token), false);
        },
        {});
    EXPECT_EQ(streamed, "done\n");
}

// Git killed from elsewhere while a hook it started runs and holds its output: the hook ends with it and the run
// answers at once, however long the exit drain is (here ten minutes, which a run waiting for the hook would sit out).
TEST(GitProcessRunnerTest, AGitKilledElsewhereEndsWhatItStartedAndAnswersAtOnce)
{
    StandInPrograms programs;
    // The script kills only itself; the sleep survives it and still holds the output.
    auto git = programs.script("git", recordingGroup("sleep 600 &\necho started\nkill -9 $$\n"));
    GitProcessRunner runner(git, GitProcessRunner::defaultHardLimit, std::chrono::minutes(10));
    const GitResult result = runner.run(programs.folder(), {}, {});
    // The shell convention for a death by signal: 128 + 9 = 137.
    EXPECT_EQ(result.exitCode, 128 + SIGKILL);
    EXPECT_TRUE(result.endedBySignal());
    EXPECT_EQ(result.standardOutput, "started\n");
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
}

TEST(GitProcessRunnerTest, ProgressLinesOfStandardErrorReachTheSink)
{
    StandInPrograms programs;
    // The carriage return ends the first line, as git does when it redraws its progress. "other"
    // is no progress line and must not reach the sink.
    GitProcessRunner runner(programs.script("git", "printf 'Receiving objects:  50%% (1/2)\\rother\\n' >&2\n"));
    RecordingProgressSink sink;
    GitRunOptions options;
    // Only a pointer is stored, so the sink has to live until the run is over.
    options.progress = &sink;
    const GitResult result = runner.run(programs.folder(), { "fetch" }, {}, options);
    EXPECT_EQ(sink.lines, QStringList { "Receiving objects:  50% (1/2)" });
    // Reporting progress takes nothing away: standard error keeps every line, carriage return
    // included.
    EXPECT_EQ(result.standardError, "Receiving objects:  50% (1/2)\rother\n");
}

TEST(GitProcessRunnerTest, BadProgramsAndFoldersFailWithoutLeavingAnythingRunning)
{
    StandInPrograms programs;
    // Created without the execute permission. It serves both as a program that cannot be started
    // and as a file given in place of a folder.
    QFile plain(programs.path("not-executable"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\nexit 0\n");
    plain.close();
    // A program that would start, so that in the last two cases only the folder can be the cause.
    auto good = programs.script("git", "exit 0\n");

    struct Case {
        const char* name;
        QString program;
        QString folder;
    };
    for (const Case& test : { Case { "missing", programs.path("missing/git"), programs.folder() },
             Case { "not on PATH", "orvo-no-such-git-program", programs.folder() },
             Case { "not executable", programs.path("not-executable"), programs.folder() },
             Case { "a folder", programs.folder(), programs.folder() },
             Case { "missing folder", good->path(), programs.path("nowhere") },
             Case { "folder is a file", good->path(), programs.path("not-executable") } }) {
        SCOPED_TRACE(test.name);
        GitProcessRunner runner(std::make_shared<GitExecutable>(test.program));
        try {
            runner.run(test.folder, { "status" }, {});
            ADD_FAILURE() << "started";
        } catch (const SystemException& error) {
            EXPECT_FALSE(error.message().isEmpty());
        }
        // Both entry points have to report a failed start with the same exception type.
        EXPECT_THROW(runner.readStream<int>(test.folder, { "status" },
                         [](GitOutputStream&, const CancellationToken&) { return std::pair(0, true); }, {}),
            SystemException);
    }
}

// A git that ends without reading its input: a claimed success fails the run, while a failure is git's own,
// with its exit code and words, whenever the pipe broke.
TEST(GitProcessRunnerTest, AStandardInputThatGitDoesNotReadFailsTheRun)
{
    StandInPrograms programs;
    GitRunOptions options;
    // Much more than a pipe holds, so the write cannot finish without a reader.
    options.standardInput = QByteArray(4 * 1024 * 1024, 'x');
    GitProcessRunner succeeding(programs.script("git", "exit 0\n"));
    // Exit code 0 is not believed here: git cannot have succeeded on input that it never took.
    EXPECT_THROW(succeeding.run(programs.folder(), {}, {}, options), IOException);

    GitProcessRunner failing(programs.script("git", "echo 'fatal: not a git repository' >&2\nexit 128\n"));
    // Whether the script exits before or during the write varies from run to run, so the rounds
    // give both orders a chance. The result has to be the same each time.
    for (int round = 0; round < 20; ++round) {
        const GitResult result = failing.run(programs.folder(), {}, {}, options);
        EXPECT_EQ(result.exitCode, 128);
        EXPECT_EQ(result.standardError, "fatal: not a git repository\n");
    }
}

TEST(GitProcessRunnerTest, ManyRunsAtOnceStayApart)
{
    StandInPrograms programs;
    // One runner serves all threads. The script returns its input on standard output and its tag
    // on standard error, so both streams can be traced to their run.
    const auto runner = std::make_shared<GitProcessRunner>(programs.script("git", "shift 5\ncat\necho \"$1\" >&2\n"));
    std::vector<std::future<bool>> runs;
    for (int i = 0; i < 8; ++i) {
        // The loop variable is captured by value because it changes while the thread runs. The
        // rest is captured by reference, which holds since every future is collected before the
        // test ends.
        runs.push_back(std::async(std::launch::async, [&, i] {
            bool fine = true;
            for (int j = 0; j < 10; ++j) {
                GitRunOptions options;
                // Size and letter identify the run: i = 3 and j = 4 send 73,004 times 'd' with the
                // tag 304.
                options.standardInput = QByteArray(70000 + i * 1000 + j, static_cast<char>('a' + i));
                const QString tag = QString::number(i * 100 + j);
                const GitResult result = runner->run(programs.folder(), { tag }, {}, options);
                fine = fine && result.standardOutput == *options.standardInput
                    && result.standardError == tag.toUtf8() + "\n";
            }
            return fine;
        }));
    }
    for (auto& run : runs)
        EXPECT_TRUE(run.get());
}

TEST(GitProcessRunnerStreamTest, AReaderThatStopsEarlyEndsGitAndIgnoresTheExitCode)
{
    StandInPrograms programs;
    // The exit with code 3 lies behind the sleep and is never reached.
    GitProcessRunner runner(programs.script("git", recordingGroup("echo first\nsleep 600\nexit 3\n")));
    const QByteArray line = runner.readStream<QByteArray>(programs.folder(), { "log" },
        [](GitOutputStream& stream, const CancellationToken& token) {
            // Exactly the six bytes of "first\n", so the reader is satisfied while git still runs.
            char buffer[6];
            const qint64 n = stream.read(buffer, sizeof buffer, token);
            // The second value tells readStream whether the output was read to its end. With
            // false, git is ended and its exit code ignored; with true, the exit code counts.
            return std::pair(QByteArray(buffer, n), false);
        },
        {});
    EXPECT_EQ(line, "first\n");
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
}

TEST(GitProcessRunnerStreamTest, ReadingEverythingOfAFailedCommandFailsWithItsExitCode)
{
    StandInPrograms programs;
    GitProcessRunner runner(programs.script("git", "printf 'a\\0b\\0'\necho fatal >&2\nexit 128\n"));
    QByteArray seen;
    try {
        runner.readStream<int>(programs.folder(), { "ls-files" },
            [&](GitOutputStream& stream, const CancellationToken& token) {
                seen = readAll(stream, token);
                // By returning true the reader asks for git's verdict, so exit code 128 replaces
                // the value 1 with an exception.
                return std::pair(1, true);
            },
            {});
        ADD_FAILURE() << "no error";
    } catch (const GitCommandException& error) {
        EXPECT_EQ(error.exitCode(), 128);
        EXPECT_EQ(error.message(), QStringLiteral("Git failed with exit code 128."));
    }
    // The length is given because the array contains NULs, at which a plain literal would be cut.
    EXPECT_EQ(seen, QByteArray("a\0b\0", 4));
}

TEST(GitProcessRunnerStreamTest, LiteralPathspecsInputAndLargeOutputPassThrough)
{
    StandInPrograms programs;
    // $6 is the first argument after the five fixed ones. It shows that readStream adds
    // --literal-pathspecs unasked, whereas the scripts used with run find the caller's own
    // argument there.
    GitProcessRunner runner(programs.script("git", "echo \"$6\"\ncat\n"));
    // Large in both directions, so the input has to be written while the reader takes the output.
    const QByteArray input(3 * 1024 * 1024, 'q');
    const QByteArray all = runner.readStream<QByteArray>(
        programs.folder(), { "cat-file" },
        [](GitOutputStream& stream, const CancellationToken& token) { return std::pair(readAll(stream, token), true); },
        {}, std::nullopt, input);
    EXPECT_EQ(all, "--literal-pathspecs\n" + input);
}

TEST(GitProcessRunnerStreamTest, CancellationAndFailuresEndTheTree)
{
    StandInPrograms programs;
    // The small limit is there for the size of standard error; neither of the first two readers
    // gets near it.
    GitProcessRunner runner(programs.script("git", recordingGroup("echo first\nsleep 600\n")), 4096);

    // The caller cancels while the reader waits for more.
    CancellationSource source;
    EXPECT_THROW(runner.readStream<int>(
                     programs.folder(), {},
                     [&](GitOutputStream& stream, const CancellationToken& token) {
                         char buffer[100];
                         stream.read(buffer, sizeof buffer, token);
                         // Set only after the first read has returned, so the cancellation arrives
                         // while the second read waits for output that never comes.
                         source.cancelAfter(50ms);
                         stream.read(buffer, sizeof buffer, token);
                         return std::pair(0, true);
                     },
                     source.token()),
        OperationCanceledException);
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
    // Otherwise the next wait could pick up the id of the run that has just ended.
    QFile::remove(programs.path("group"));

    // A reader that fails ends git too, and its error travels on unchanged.
    EXPECT_THROW(runner.readStream<int>(programs.folder(), {},
                     [](GitOutputStream& stream, const CancellationToken& token) -> std::pair<int, bool> {
                         char buffer[100];
                         stream.read(buffer, sizeof buffer, token);
                         // The lambda never returns, so its return type has to be written out for
                         // readStream to accept it.
                         throw Orvo::Domain::FormatException("Invalid record.");
                     },
                     {}),
        Orvo::Domain::FormatException);
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));

    // Standard error beyond the limit fails the run once the reader is done.
    GitProcessRunner noisy(programs.script("noisy", "head -c 5000 /dev/zero >&2\necho out\n"), 4096);
    // 5,000 bytes on standard error exceed the limit of 4,096. The reader sees only standard
    // output and finishes normally, so the error has to come from readStream itself.
    EXPECT_THROW(noisy.readStream<QByteArray>(programs.folder(), {},
                     [](GitOutputStream& stream, const CancellationToken& token) {
                         return std::pair(readAll(stream, token), true);
                     },
                     {}),
        GitOutputLimitException);
}

// Gives each test a fresh repository and a runner for the git found on the PATH.
class GitProcessRunnerRealGitTest : public testing::Test {
protected:
    GitProcessRunner runner { std::make_shared<GitExecutable>() };
    TestRepository repository;
};

TEST_F(GitProcessRunnerRealGitTest, RunsTheRealGit)
{
    const GitResult version = runner.run(repository.root(), { "--version" }, {});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.standardOutput.startsWith("git version "));

    repository.commitFile("a.txt", "one\n", "first");
    // Changes the committed file without staging it, which status reports as ".M": unchanged in
    // the index, modified in the working tree.
    repository.write("a.txt", "two\n");
    const GitResult status = runner.run(repository.root(), { "status", "--porcelain=v2" }, {});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(status.standardOutput.startsWith("1 .M N... ")) << status.standardOutput.constData();

    GitRunOptions options;
    options.standardInput = QByteArray("hello\n");
    // The same content hashed through the runner and through the test repository has to give one
    // id, which shows that the input arrives byte for byte.
    const GitResult hashed = runner.run(repository.root(), { "hash-object", "--stdin" }, {}, options);
    EXPECT_EQ(hashed.standardOutput.trimmed(),
        repository.git({ "hash-object", "--stdin" }, "hello\n").standardOutput.trimmed());

    // A failure of the real git is also returned as a result, with its message, as long as run is
    // used.
    const GitResult failed = runner.run(repository.root(), { "rev-parse", "--verify", "no-such-ref" }, {});
    EXPECT_EQ(failed.exitCode, 128);
    EXPECT_FALSE(failed.standardError.isEmpty());
}

TEST_F(GitProcessRunnerRealGitTest, StreamsTheRealGit)
{
    const QByteArray content(200000, 'z');
    repository.commitFile("big.bin", content, "big");
    // Resolves the file to its blob id, so cat-file prints the bare content.
    const QString blob = repository.git({ "rev-parse", "HEAD:big.bin" }).text();
    const QByteArray streamed = runner.readStream<QByteArray>(repository.root(), { "cat-file", "blob", blob },
        [](GitOutputStream& stream, const CancellationToken& token) { return std::pair(readAll(stream, token), true); },
        {});
    EXPECT_EQ(streamed, content);

    // No object has this id, so git fails. The reader returns true, which turns the exit code into
    // an exception.
    EXPECT_THROW(runner.readStream<QByteArray>(repository.root(), { "cat-file", "blob", QString(40, '0') },
                     [](GitOutputStream& stream, const CancellationToken& token) {
                         return std::pair(readAll(stream, token), true);
                     },
                     {}),
        GitCommandException);
}

TEST(GitProcessRunnerStartedTest, RunsStartedTogetherAreReadInAnyOrderPastFullPipes)
{
    // Each run writes more than a pipe holds, so the one read last waits on its full pipe meanwhile.
    StandInPrograms programs;
    // The empty loop leaves the last argument in $last, whatever precedes it; tr then turns the
    // zero bytes into that letter.
    const GitProcessRunner runner(
        programs.script("git", "for last; do :; done\nhead -c 200000 /dev/zero | tr '\\0' \"$last\"\n"));
    GitProcessRunner::Started first = runner.start(programs.folder(), { "a" }, {});
    GitProcessRunner::Started second = runner.start(programs.folder(), { "b" }, {});
    // Finished in reverse order: the first run is still held up at its full pipe and must not
    // block this one.
    EXPECT_EQ(second.finish().standardOutput, QByteArray(200000, 'b'));
    EXPECT_EQ(first.finish().standardOutput, QByteArray(200000, 'a'));
    // A run can be finished only once; its result has already been handed out.
    EXPECT_THROW(first.finish(), Orvo::Domain::InvalidOperationException);
}

TEST(GitProcessRunnerStartedTest, ARunLeftUnreadEndsWithItsWholeGroup)
{
    StandInPrograms programs;
    const GitProcessRunner runner(
        programs.script("git", recordingGroup("sleep 600 &\necho $! > \"$(dirname \"$0\")/grandchild\"\nwait\n")));
    {
        // The inner scope destroys the run without finish being called, and its destructor has to
        // end the processes.
        const GitProcessRunner::Started run = runner.start(programs.folder(), { "log" }, {});
        // Waits until the tree is complete, so that the destructor has a grandchild to end too.
        ASSERT_GT(programs.waitForNumber("grandchild"), 0);
    }
    EXPECT_TRUE(groupEnds(programs.waitForNumber("group")));
}

TEST(GitProcessRunnerStartedTest, CancellationEndsAStartedRunBeforeItIsRead)
{
    StandInPrograms programs;
    // exec replaces the shell but keeps its process id, so the recorded group remains right.
    const GitProcessRunner runner(programs.script("git", recordingGroup("exec sleep 600\n")));
    CancellationSource source;
    GitProcessRunner::Started run = runner.start(programs.folder(), { "log" }, source.token());
    // Read before cancelling; a script ended too early might never have written it.
    const qint64 group = programs.waitForNumber("group");
    source.cancel();
    // Checked before finish is called: the cancellation acts by itself and does not wait for
    // someone to read the run.
    EXPECT_TRUE(groupEnds(group));
    EXPECT_THROW(run.finish(), OperationCanceledException);
}

TEST(GitProcessRunnerStartedTest, AStartedRunTakesNoProgressSinkOrIdleLimit)
{
    StandInPrograms programs;
    const GitProcessRunner runner(programs.script("git", "touch \"$(dirname \"$0\")/started\"\n"));
    GitRunOptions options;
    options.idleLimit = 1s;
    // The options are refused when the run is started, not when it is finished, so no process is
    // launched for them.
    EXPECT_THROW(runner.start(programs.folder(), {}, {}, options), Orvo::Domain::ArgumentException);
    EXPECT_FALSE(QFile::exists(programs.path("started")));
}

} // namespace
