/*
 * Runs the askpass client and server against each other over a Unix socket in a private runtime
 * folder. A ServingThread serves under a pipe name and passes requests to an answer function,
 * while the test starts the helper program, calls AskPassClient in process or writes raw frames.
 * Three environment variables select the mode and name the pipe and the operation; the prompt is
 * the single argument. Exit code 0 goes with a printed answer and 2 with a refused context or an
 * empty answer, so the tests also count calls to tell these apart. The runtime folder is declared
 * before the server so that it outlives it.
 */
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassClient.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"
#include "Infrastructure/Git/Processes/Descriptor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Orvo::Infrastructure {
namespace {

using Tests::askPassHelper;
using Tests::PrivateRuntimeFolder;
using Tests::runProgram;
using Tests::ServingThread;

// The client accepts the prefix orvo- alone, which is 5 characters, and refuses 81 characters,
// underscores and non-ASCII letters; the table of contexts below pins these rules.
const QString pipeName = QStringLiteral("orvo-0123456789abcdef0123456789abcdef");
// Thirty-two hexadecimal digits without hyphens; the client takes upper case as well.
const QString operationId = QStringLiteral("fedcba9876543210fedcba9876543210");
// Git's own wording for a password prompt, including the space at the end.
const QString passwordPrompt = QStringLiteral("Password for 'https://user@example.com/repo.git': ");

// A list and not a map, because order counts: a test below changes the launch value through
// front().
QList<std::pair<QString, QString>> askPassVariables(
    const QString& pipe = pipeName, const QString& operation = operationId)
{
    return { { QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1") }, { QStringLiteral("ORVO_ASKPASS_PIPE"), pipe },
        { QStringLiteral("ORVO_ASKPASS_OPERATION"), operation } };
}

// Counts the requests a server is asked and answers each with fixed bytes.
struct CountingAnswer {
    // Shared, so that copies of this object add to one counter and the test can read it from its
    // own copy. Atomic, because the serving thread adds while the test thread reads.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    // Left unset, it gives an optional that holds empty bytes, which is an empty answer and not
    // the absence of one.
    QByteArray answer;

    std::optional<QByteArray> operator()(const CredentialRequest&) const
    {
        calls->fetch_add(1);
        return answer;
    }
};

// A connection to the server, as the askpass client makes one: the socket file appears before the server listens,
// so a refused connection is tried again for a while.
int connectedTo(const QString& path)
{
    // Zeroed, so that the copied path is followed by a null byte. The copy does not check the
    // length: the path must be shorter than sun_path.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    // With a sleep of 1 ms after each failed try, 5000 tries give the server at least five seconds
    // to come up.
    for (int attempt = 0; attempt < 5000; ++attempt) {
        // Each try takes a new socket, since POSIX leaves a socket's state unspecified after a
        // failed connect. The Descriptor closes it at the end of the round unless release() has
        // handed it to the caller, who then owns it.
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return socket.release();
        // ENOENT means the socket file is not there yet, ECONNREFUSED that it is there but nobody
        // listens. Waiting would not cure other errors, so they end the loop at once.
        if (errno != ECONNREFUSED && errno != ENOENT)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw Domain::IOException(QStringLiteral("no server"));
}

TEST(AskPassExchange, TheAnswerIsPrintedByteForByteWithOneLineFeed)
{
    const PrivateRuntimeFolder runtime;
    // The carriage return and the quote show that the answer is neither trimmed nor escaped; the
    // line feed at the end is the client's addition.
    const CountingAnswer answer { .answer = QByteArray("gh!p_~token\r\"x") };
    ServingThread server(pipeName, answer);

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput, QByteArray("gh!p_~token\r\"x\n"));
    EXPECT_EQ(answer.calls->load(), 1);
}

TEST(AskPassExchange, AnEmptyAnswerEndsWithTwoAndPrintsNothing)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer;
    ServingThread server(pipeName, answer);

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    // The one call shows that the server was really asked; a refused context also ends with 2, but
    // with no call.
    EXPECT_EQ(answer.calls->load(), 1);
}

struct ClientContext {
    const char* name;
    QString launch;
    QString pipe;
    QString operation;
    QStringList arguments;
    // The expected exit code, from which the test also derives the expected number of calls: one
    // for 0, none otherwise.
    int exitCode;
};

void PrintTo(const ClientContext& context, std::ostream* out)
{
    *out << context.name;
}

class AskPassClientContexts : public testing::TestWithParam<ClientContext> { };

// The server answers every request it gets: a refused context must not reach it at all.
TEST_P(AskPassClientContexts, OnlyAValidContextReachesThePipe)
{
    const PrivateRuntimeFolder runtime;
    const ClientContext& context = GetParam();
    const CountingAnswer answer { .answer = QByteArray("secret") };
    // Serving is attempted under the very name the client is given, so that a refusal is not
    // merely the result of a different name.
    ServingThread server(context.pipe, answer);
    const QHash<QString, QString> variables { { QStringLiteral("ORVO_ASKPASS"), context.launch },
        { QStringLiteral("ORVO_ASKPASS_PIPE"), context.pipe },
        { QStringLiteral("ORVO_ASKPASS_OPERATION"), context.operation } };
    // Stands in for the process environment, so the variables can differ per row without changing
    // those of the test process.
    const AskPassClient::EnvironmentLookup lookup = [&](const QString& name) -> std::optional<QString> {
        return variables.contains(name) ? std::optional(variables.value(name)) : std::nullopt;
    };
    const auto [output, sink] = Tests::socketPair();
    const Descriptor outputEnd(output);
    // Held open to the end of the test, because writing to a socket whose peer has closed fails
    // with EPIPE.
    const Descriptor sinkEnd(sink);

    // True for the refused rows too: choosing the askpass mode and checking its context are
    // separate steps, so a bad context ends with 2 and does not fall through to another mode.
    EXPECT_TRUE(AskPassClient::isAskPassLaunch(lookup));
    EXPECT_EQ(AskPassClient::runFromEnvironment(lookup, context.arguments, output), context.exitCode);
    EXPECT_EQ(answer.calls->load(), context.exitCode == 0 ? 1 : 0);
}

const QStringList onePrompt { passwordPrompt };

// Rows after the first change one input of the valid context, so a failure points at one rule. The
// overlong name is 5 + 76 = 81 characters.
INSTANTIATE_TEST_SUITE_P(Contexts, AskPassClientContexts,
    testing::Values(ClientContext { "Valid", QStringLiteral("1"), pipeName, operationId, onePrompt, 0 },
        ClientContext {
            "PipeNameOfJustThePrefix", QStringLiteral("1"), QStringLiteral("orvo-"), operationId, onePrompt, 0 },
        ClientContext { "UpperCaseOperationId", QStringLiteral("1"), pipeName, operationId.toUpper(), onePrompt, 0 },
        ClientContext { "LaunchValueTrue", QStringLiteral("true"), pipeName, operationId, onePrompt, 2 },
        ClientContext {
            "PipeNameOfFourCharacters", QStringLiteral("1"), QStringLiteral("orvo"), operationId, onePrompt, 2 },
        ClientContext { "PipeNameOf81Characters", QStringLiteral("1"), QStringLiteral("orvo-") + QString(76, u'a'),
            operationId, onePrompt, 2 },
        ClientContext {
            "PipeNameWithUnderscore", QStringLiteral("1"), QStringLiteral("orvo-ab_cd"), operationId, onePrompt, 2 },
        ClientContext { "PipeNameWithNonAsciiLetter", QStringLiteral("1"), QStringLiteral("orvo-ab\u00e9"), operationId,
            onePrompt, 2 },
        ClientContext {
            "PipeNameOfAnotherPrefix", QStringLiteral("1"), QStringLiteral("Orvo-abc"), operationId, onePrompt, 2 },
        ClientContext { "OperationIdWithHyphens", QStringLiteral("1"), pipeName,
            QStringLiteral("fedcba98-7654-3210-fedc-ba9876543210"), onePrompt, 2 },
        ClientContext { "OperationIdNotHexadecimal", QStringLiteral("1"), pipeName, QString(32, u'g'), onePrompt, 2 },
        ClientContext { "NoArgument", QStringLiteral("1"), pipeName, operationId, {}, 2 },
        ClientContext {
            "TwoArguments", QStringLiteral("1"), pipeName, operationId, { passwordPrompt, passwordPrompt }, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskPassExchange, LaunchValueTrueSelectsTheModeButEndsWithTwoAndNoOutput)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("secret") };
    ServingThread server(pipeName, answer);
    QList<std::pair<QString, QString>> variables = askPassVariables();
    // The first pair is ORVO_ASKPASS. The table above covers this value in process; here the whole
    // program has to pass it on to the same refusal.
    variables.front().second = QStringLiteral("true");

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, variables);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_EQ(answer.calls->load(), 0);
}

TEST(AskPassExchange, AnOperationIdWithHyphensEndsWithTwoAndNoOutput)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("secret") };
    ServingThread server(pipeName, answer);

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt },
        askPassVariables(pipeName, QStringLiteral("fedcba98-7654-3210-fedc-ba9876543210")));

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    // Zero calls means that the client itself refused the id before sending a request.
    EXPECT_EQ(answer.calls->load(), 0);
}

TEST(AskPassExchange, ARequestWithoutPromptGetsNoAnswerAndTheServerServesTheNext)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("secret") };
    ServingThread server(pipeName, answer);
    {
        const Descriptor connection(connectedTo(runtime.socket(pipeName)));
        // Well-formed JSON with a valid operation id, so the missing prompt is the only thing
        // wrong with it.
        PipeFrames::write(connection.get(), R"({"OperationId":"fedcba9876543210fedcba9876543210"})", {});
        // No reply frame arrives, so the read throws; an empty answer would have come back as a
        // frame with no bytes.
        EXPECT_THROW(PipeFrames::read(connection.get(), {}), Domain::IOException);
    }

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput, QByteArray("secret\n"));
    // The one call is the helper's: the request without a prompt never reached the answer
    // function.
    EXPECT_EQ(answer.calls->load(), 1);
}

TEST(AskPassExchange, ARequestOfTheJsonNullGetsAnEmptyAnswer)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("secret") };
    ServingThread server(pipeName, answer);
    const Descriptor connection(connectedTo(runtime.socket(pipeName)));
    PipeFrames::write(connection.get(), "null", {});
    // Unlike the request without a prompt, null is replied to with an empty frame, still without
    // asking the answer function.
    EXPECT_EQ(PipeFrames::read(connection.get(), {}), QByteArray());
    EXPECT_EQ(answer.calls->load(), 0);
}

TEST(AskPassExchange, AnAnswerFrameOverTheLimitFailsTheLaunchModeWithoutOutput)
{
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("unused") };
    // A stand-in server that announces a frame over the limit.
    const Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = runtime.socket(pipeName).toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the helper does, so its connection waits in the backlog even if the
    // thread has not reached accept yet.
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    std::thread stub([&] {
        const Descriptor connection(::accept(listener.get(), nullptr, nullptr));
        // The request is read first, so that the client has got past sending and is waiting for
        // the answer.
        PipeFrames::read(connection.get(), {});
        const char tooLarge[4] = { 0x01, 0x40, 0x00, 0x00 };
        [[maybe_unused]] const ssize_t written = ::write(connection.get(), tooLarge, 4);
    });

    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());
    // The thread uses the listener and locals of this test by reference, so it must end before
    // they go away.
    stub.join();

    EXPECT_NE(run.exitCode, 0);
    // Neither success nor the 2 of a refused context or an empty answer: a broken exchange has to
    // be distinguishable from both.
    EXPECT_NE(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
}

TEST(AskPassExchange, AClientOfAnotherUserGetsNoAnswer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a client as another user needs root";
    const PrivateRuntimeFolder runtime;
    const CountingAnswer answer { .answer = QByteArray("secret") };
    ServingThread server(pipeName, answer);
    // The other user may pass the private folder (CAP_DAC_OVERRIDE), so that only the server's own check stops it.
    const QStringList asNobody { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
        QStringLiteral("--clear-groups"), QStringLiteral("--inh-caps=+dac_override"),
        QStringLiteral("--ambient-caps=+dac_override") };

    // The --raw mode takes the socket path as an argument and not from the environment, and prints
    // the answer without a line feed.
    const Tests::ProcessRun raw = runProgram(QStringLiteral("setpriv"),
        asNobody
            + QStringList { askPassHelper(), QStringLiteral("--raw"), runtime.socket(pipeName), operationId,
                passwordPrompt },
        {});
    const Tests::ProcessRun client = runProgram(
        QStringLiteral("setpriv"), asNobody + QStringList { askPassHelper(), passwordPrompt }, askPassVariables());
    // The control run: the same raw request from the server's own user is answered, so the refusal
    // above is due to the user and not to the request.
    const Tests::ProcessRun sameUser = runProgram(
        askPassHelper(), { QStringLiteral("--raw"), runtime.socket(pipeName), operationId, passwordPrompt }, {});

    EXPECT_EQ(raw.exitCode, 3) << "3: the connection closed without an answer";
    EXPECT_TRUE(raw.standardOutput.isEmpty());
    EXPECT_EQ(client.exitCode, 2);
    EXPECT_TRUE(client.standardOutput.isEmpty());
    EXPECT_EQ(sameUser.exitCode, 0);
    EXPECT_EQ(sameUser.standardOutput, QByteArray("secret"));
    // This one call belongs to the control run; neither run as the other user reached the answer
    // function.
    EXPECT_EQ(answer.calls->load(), 1);
}

TEST(AskPassPipeServerLifetime, CancellingTheLifetimeEndsServingQuietlyAndRemovesTheSocket)
{
    const PrivateRuntimeFolder runtime;
    ServingThread server(pipeName, CountingAnswer {});
    // Once a client was answered the server is certainly waiting for the next.
    runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    // stop() returns the exception that ended serving, so null means cancelling counted as a
    // normal end.
    EXPECT_EQ(server.stop(), nullptr);
    EXPECT_TRUE(runtime.entries().isEmpty()) << runtime.entries().join(u' ').toStdString();
}

struct UnsafeFolder {
    const char* name;
    // Compared with the effective user, because giving a folder to someone else needs root.
    uid_t owner;
    mode_t mode;
};

void PrintTo(const UnsafeFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

class AskPassUnsafeRuntimeFolders : public testing::TestWithParam<UnsafeFolder> { };

TEST_P(AskPassUnsafeRuntimeFolders, NoServerStartsAndNoPromptIsAnswered)
{
    // Skips just the row with a foreign owner for ordinary users; the rows about the mode run for
    // everyone.
    if (GetParam().owner != ::geteuid() && ::geteuid() != 0)
        GTEST_SKIP() << "giving the folder to another user needs root";
    const PrivateRuntimeFolder runtime;
    const QByteArray folder = runtime.path().toLocal8Bit();
    ASSERT_EQ(::chmod(folder.constData(), GetParam().mode), 0);
    // A group of -1 leaves the group as it is, so only the owner changes.
    ASSERT_EQ(::chown(folder.constData(), GetParam().owner, static_cast<gid_t>(-1)), 0);
    const CountingAnswer answer { .answer = QByteArray("secret") };
    // Started after the folder was changed, so the server meets the unsafe state from its first
    // step.
    ServingThread server(pipeName, answer);
    const Tests::ProcessRun run = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    // The server is stopped while the folder is still unsafe. Owner and mode are put back before
    // the checks, so the folder can be listed and removed again whatever they find.
    const std::exception_ptr failure = server.stop();
    ::chown(folder.constData(), ::geteuid(), static_cast<gid_t>(-1));
    ::chmod(folder.constData(), 0700);
    EXPECT_NE(failure, nullptr);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_EQ(answer.calls->load(), 0);
    EXPECT_TRUE(runtime.entries().isEmpty());
}

// The foreign folder keeps mode 0700 and the other two keep the right owner, so each row breaks
// one condition alone.
INSTANTIATE_TEST_SUITE_P(Folders, AskPassUnsafeRuntimeFolders,
    testing::Values(UnsafeFolder { "OwnedByAnotherUser", 65534, 0700 },
        UnsafeFolder { "OpenToTheGroup", ::geteuid(), 0750 }, UnsafeFolder { "OpenToEveryone", ::geteuid(), 0777 }),
    [](const auto& info) { return std::string(info.param.name); });

// Blocks the server inside its answer until released, so the client can be killed mid-exchange.
struct HeldAnswer {
    // Guards both flags. The server sets asked and waits for released, the test does the reverse,
    // and both use the one condition variable.
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false;
    bool released = false;
};

TEST(AskPassPipeServerLifetime, AClientKilledMidExchangeLeavesTheServerServingAndNothingBehind)
{
    const PrivateRuntimeFolder runtime;
    // Shared with the answer function, so the mutex and the flags live for as long as the server
    // may still call it.
    auto held = std::make_shared<HeldAnswer>();
    auto calls = std::make_shared<std::atomic<int>>(0);
    ServingThread server(pipeName, [held, calls](const CredentialRequest&) -> std::optional<QByteArray> {
        // Only the first request blocks; later ones are answered at once, or the second client
        // below would hang too.
        if (calls->fetch_add(1) == 0) {
            std::unique_lock guard(held->lock);
            held->asked = true;
            held->changed.notify_all();
            // Waiting gives up the mutex, which lets the test set released. The predicate covers a
            // release that comes before the wait and spurious wake-ups.
            held->changed.wait(guard, [&] { return held->released; });
        }
        return QByteArray("secret");
    });
    // setProcessEnvironment replaces everything the child would inherit, so the current variables
    // are taken along and the askpass ones added.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : askPassVariables())
        environment.insert(name, value);
    // Started directly and not through runProgram, because the test needs the process id while the
    // client is still running.
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(askPassHelper(), { passwordPrompt });
    {
        std::unique_lock guard(held->lock);
        // Once asked is set, the request has been read and the client is waiting for its answer,
        // so the kill lands in the middle of the exchange.
        held->changed.wait(guard, [&] { return held->asked; });
    }
    ::kill(static_cast<pid_t>(client.processId()), SIGKILL);
    client.waitForFinished(60000);
    {
        const std::lock_guard guard(held->lock);
        // Set only after the client is gone, so the held answer goes to a connection with nobody
        // at the other end.
        held->released = true;
    }
    held->changed.notify_all();

    const Tests::ProcessRun next = runProgram(askPassHelper(), { passwordPrompt }, askPassVariables());

    // On Unix, QProcess reports death by a signal as CrashExit, so this confirms that the client
    // was killed and did not finish by itself.
    EXPECT_EQ(client.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(client.readAllStandardOutput().isEmpty());
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.standardOutput, QByteArray("secret\n"));
    // Null shows that the failed delivery did not end the serving thread with an exception.
    EXPECT_EQ(server.stop(), nullptr);
    EXPECT_TRUE(runtime.entries().isEmpty());
}

} // namespace
} // namespace Orvo::Infrastructure
