/*
 * Checks the asynchronous repository ports against the blocking reader they wrap, for a full read
 * and for a re-read of given paths. A parameterised fixture runs the same tests over both calls: a
 * changed file, a token cancelled beforehand and a token cancelled while git is running. A second
 * suite feeds in folders that the reader refuses. Failures are reduced to type and text, so that
 * an exception that crossed threads can be compared with one thrown directly.
 */
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>

using Orvo::Desktop::RepositoryReaderPorts;
using Orvo::Domain::CancellationSource;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::OperationCanceledException;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Infrastructure::CliRepositoryReader;
using Orvo::Infrastructure::GitExecutable;
using Orvo::Infrastructure::GitProcessRunner;
using Orvo::Tests::awaitOnThisThread;
using Orvo::Tests::processRunner;
using Orvo::Tests::Settled;
using Orvo::Tests::TestRepository;

namespace {

using Shared = std::shared_ptr<const RepositorySnapshot>;

std::shared_ptr<CliRepositoryReader> realReader()
{
    return std::make_shared<CliRepositoryReader>(processRunner());
}

// A failure as its dynamic type and its text; empty when there was none.
using Failure = std::pair<std::string, std::string>;

// The exception is caught by reference, so typeid gives its dynamic type and not std::exception.
// That way a port that wrapped or sliced the reader's exception would not compare equal.
Failure describe(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return { typeid(error).name(), error.what() };
    } catch (...) {
        return { "unknown", "" };
    }
}

// Gives the failure of a blocking call in the same form as describe gives an awaited one. A call
// that returns normally yields the empty pair.
Failure failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        return describe(std::current_exception());
    }
    return {};
}

// Built by really throwing the exception, so its type name and text need not be written down here.
Failure cancellation()
{
    return failureOf([] { throw OperationCanceledException(); });
}

// The two ports, each called for the repository of the last snapshot. The partial re-read is
// asked for "a.txt", the file the tests change.
struct PortCall {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // get the ports, the last snapshot and the token as arguments.
    QCoro::Task<Shared> (*call)(RepositoryReaderPorts&, const Shared&, CancellationToken);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const PortCall& call, std::ostream* out)
{
    *out << call.name;
}

// Each entry runs through all tests of the fixture, so a further port call needs just another row
// here.
const PortCall portCalls[] = {
    { "ReadAsync",
        [](RepositoryReaderPorts& ports, const Shared& last, CancellationToken token) {
            return ports.readAsync(last->root, std::move(token));
        } },
    { "ReadPathsAsync",
        [](RepositoryReaderPorts& ports, const Shared& last, CancellationToken token) {
            return ports.readPathsAsync(last, { QStringLiteral("a.txt") }, std::move(token));
        } },
};

class RepositoryReaderPortsTest : public ::testing::TestWithParam<PortCall> {
protected:
    // The snapshot is read right after the commit, while the folder is clean. The tests change
    // a.txt later, which makes this the outdated state that the partial re-read starts from.
    RepositoryReaderPortsTest()
    {
        repository_.commitFile("a.txt", "1\n", "first");
        last_ = std::make_shared<const RepositorySnapshot>(reader_->read(repository_.root(), {}));
    }

    Settled<Shared> call(CancellationToken token)
    {
        return awaitOnThisThread(GetParam().call(ports_, last_, std::move(token)));
    }

    TestRepository repository_;
    std::shared_ptr<CliRepositoryReader> reader_ = realReader();
    // Needs the reader to be constructed, so it must stay declared below it.
    RepositoryReaderPorts ports_ { reader_ };
    Shared last_;
};

TEST_P(RepositoryReaderPortsTest, AwaiterGoesOnOnItsOwnThreadWithTheSnapshot)
{
    // Leaves a.txt as the single changed file, which both the full read and the partial one must
    // report as modified in the worktree.
    repository_.write("a.txt", "2\n");

    const Settled<Shared> settled = call({});

    EXPECT_EQ(describe(settled.failure), Failure());
    ASSERT_TRUE(settled.value.has_value());
    EXPECT_EQ((*settled.value)->root, repository_.root());
    // The size must be asserted before the file is indexed, or an empty list would be read out of
    // bounds.
    ASSERT_EQ((*settled.value)->files.size(), 1);
    EXPECT_EQ((*settled.value)->files[0].path.display(), QStringLiteral("a.txt"));
    EXPECT_EQ((*settled.value)->files[0].worktree, QChar(u'M'));
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

TEST_P(RepositoryReaderPortsTest, TokenCancelledBeforeTheCallEndsItAsCancelled)
{
    const CancellationSource source;
    source.cancel();

    const Settled<Shared> settled = call(source.token());

    EXPECT_EQ(describe(settled.failure), cancellation());
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

// Git blocks in the repository's clean filter for "a.txt" (which the status of a changed file
// runs) until the test lets it go. The calling thread's event loop keeps running meanwhile and
// cancels the token once the filter has started.
TEST_P(RepositoryReaderPortsTest, TokenCancelledWhileGitRunsEndsItAsCancelled)
{
    // The marker files and the script live outside the repository, so they do not show up in its
    // status.
    const QTemporaryDir state;
    const QString started = state.filePath("started");
    const QString release = state.filePath("release");
    // The script creates the started file, then polls for the release file before it passes the
    // content on through cat. Its loop ends after 600 rounds of 0.1 seconds, about a minute, so a
    // test that breaks off does not leave it waiting for ever.
    const QString filter = state.filePath("hold");
    Orvo::Tests::makeExecutable(filter,
        ("#!/bin/sh\n"
         "echo $$ > '"
            + started.toUtf8()
            + "'\n"
              "i=0\n"
              "while [ ! -e '"
            + release.toUtf8()
            + "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
              "exec cat\n"));
    repository_.write(".gitattributes", "a.txt filter=hold\n");
    // Git hands the filter command to a shell, so the path is put in quotes to survive spaces.
    repository_.git({ "config", "filter.hold.clean", "'" + filter + "'" });
    // The new content is as long as the old, two bytes, so the size alone does not show a change
    // and git has to read the file through the filter.
    repository_.write("a.txt", "2\n");

    const CancellationSource source;
    QTimer watch;
    // Cancels once the marker exists, which places the cancellation inside the git run. The timer
    // fires during the awaited call because that call keeps this thread's event loop going.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QFileInfo::exists(started))
            source.cancel();
    });
    watch.start(10);
    const Settled<Shared> settled = call(source.token());
    watch.stop();
    // Opening for writing creates the file, which releases a filter that is still waiting.
    QFile releaseFile(release);
    EXPECT_TRUE(releaseFile.open(QIODevice::WriteOnly));

    // Without the marker the token would never have been cancelled, so this names the cause if the
    // filter was not run.
    EXPECT_TRUE(QFileInfo::exists(started)) << "the filter never ran";
    EXPECT_EQ(describe(settled.failure), cancellation());
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

INSTANTIATE_TEST_SUITE_P(Ports, RepositoryReaderPortsTest, ::testing::ValuesIn(portCalls), Orvo::Tests::CaseName());

// Folders the reader refuses, each made inside a scratch folder.
struct RefusedFolder {
    const char* name;
    QString (*make)(const QString& scratch);
};

void PrintTo(const RefusedFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

// Each function prepares its folder and returns the path to read: one that does not exist, one
// that is plain and empty, and a bare repository, which has no working tree.
const RefusedFolder refusedFolders[] = {
    { "Missing", [](const QString& scratch) { return scratch + QStringLiteral("/missing"); } },
    { "NotARepository", [](const QString& scratch) { return scratch; } },
    { "Bare",
        [](const QString& scratch) {
            TestRepository::runGit(scratch, { "init", "-q", "--bare", "remote.git" });
            return scratch + QStringLiteral("/remote.git");
        } },
};

class RefusedReadTest : public ::testing::TestWithParam<RefusedFolder> { };

TEST_P(RefusedReadTest, AwaiterReceivesTheReadersOwnException)
{
    const QTemporaryDir scratch;
    const QString folder = GetParam().make(scratch.path());
    const std::shared_ptr<CliRepositoryReader> reader = realReader();
    RepositoryReaderPorts ports(reader);

    // The blocking call on the same folder supplies the expected failure, so the test need not
    // know which exception belongs to which folder.
    const Failure blocking = failureOf([&] { reader->read(folder, {}); });
    const Settled<Shared> settled = awaitOnThisThread(ports.readAsync(folder, {}));

    // Guards the comparison below: had the reader accepted the folder, two empty failures would
    // compare equal and the test would prove nothing.
    ASSERT_NE(blocking, Failure());
    EXPECT_EQ(describe(settled.failure), blocking);
    EXPECT_EQ(settled.resumedOn, QThread::currentThread());
}

INSTANTIATE_TEST_SUITE_P(Folders, RefusedReadTest, ::testing::ValuesIn(refusedFolders), Orvo::Tests::CaseName());

} // namespace
