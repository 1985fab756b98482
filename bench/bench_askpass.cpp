// Cost of lending a token through the askpass pipe: one whole askpass exchange (the program started as git starts
// it, connecting, asking and printing), and an HTTPS fetch with a lent token (by hand, and as a transfer runs it
// through GitTransport) next to the same fetch given the same token by a credential helper. Each reports its CPU time
// as cpu_ms: this process (the loopback server and the pipe's server included) and every program it waited for.
#include "BenchProcess.h"
#include "Infrastructure/Accounts/Credentials/AskPassPipeServer.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Support/HttpsGitServer.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <thread>

using namespace Orvo::Infrastructure;

namespace {

// The loopback server is set up with this pair and the fetches present the same one, so a change
// here reaches both sides. The prompt in BM_AskPassExchange spells the name out itself.
const QString user = QStringLiteral("octo");
const QByteArray token("tok_Bench0123456789abcdef");

// Made on first use and shared by the fetch benchmarks, so that their times differ by the way the
// token arrives and not by the runner.
std::shared_ptr<GitProcessRunner> runner()
{
    static const auto shared = std::make_shared<GitProcessRunner>(std::make_shared<GitExecutable>());
    return shared;
}

// A private runtime folder for the sockets, named by XDG_RUNTIME_DIR.
struct Runtime {
    QTemporaryDir folder { QDir::tempPath() + QStringLiteral("/orvo-bench-run-XXXXXX") };
    Runtime()
    {
        // The variable is set after the test environment is installed, so that the folder named
        // here is the one left in force.
        Orvo::Tests::installTestEnvironment();
        ::chmod(folder.path().toLocal8Bit().constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    }
};

// Built at the first call and kept until the program ends, so that the folder outlasts the
// benchmarks that use it.
Runtime& runtime()
{
    static Runtime shared;
    return shared;
}

void BM_AskPassExchange(benchmark::State& state)
{
    // Called for its effect on the environment, which must be in place before the server is made
    // and before the environment is copied for the child below.
    runtime();
    const QString pipeName = QStringLiteral("orvo-00112233445566778899aabbccddeeff");
    const QString operationId = QStringLiteral("ffeeddccbbaa99887766554433221100");
    Orvo::Domain::CancellationSource lifetime;
    const AskPassPipeServer server(
        pipeName, [](const CredentialRequest&) { return std::optional<QByteArray>(token); }, lifetime.token());
    // The thread uses server by reference, so it has to be joined before the locals of this
    // function go.
    std::thread serving([&] { server.serve(); });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORVO_ASKPASS_PIPE"), pipeName);
    environment.insert(QStringLiteral("ORVO_ASKPASS_OPERATION"), operationId);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        QProcess askPass;
        askPass.setProcessEnvironment(environment);
        // Apart from this process's session, as it runs under the git that Orvo starts in a session of its own.
        askPass.setChildProcessModifier([] { ::setsid(); });
        askPass.start(QStringLiteral(ORVO_ASKPASS_HELPER), { QStringLiteral("Password for 'https://octo@h/r': ") });
        // -1 waits without a limit; the default would give up after 30 seconds.
        askPass.waitForFinished(-1);
        // The output must be the token and one line feed, no more. The comparison also catches a
        // program that could not be started, since that has printed nothing.
        if (askPass.exitCode() != 0 || askPass.readAllStandardOutput() != token + '\n')
            throw std::runtime_error("the askpass exchange failed");
    }
    // Cancelled before the join: the join waits for serve() to return, and this token is what
    // tells the server to stop.
    lifetime.cancel();
    serving.join();
}
BENCHMARK(BM_AskPassExchange)->Unit(benchmark::kMillisecond);

struct Served {
    QTemporaryDir root { QDir::tempPath() + QStringLiteral("/orvo-bench-https-XXXXXX") };
    Orvo::Tests::TestRepository local;
    // Declared after root, so the server is destroyed before the folder it serves is removed. A
    // pointer, because it is made only once the bare clone is there.
    std::unique_ptr<Orvo::Tests::HttpsGitServer> server;
    QStringList fetch;

    Served()
    {
        runtime();
        Orvo::Tests::TestRepository source;
        for (int index = 0; index < 20; ++index)
            source.commitFile(
                QStringLiteral("f%1.txt").arg(index), QByteArray::number(index).repeated(100), QStringLiteral("c"));
        // A clone from a local path links or copies the objects instead of borrowing them, so
        // source may be deleted when this constructor ends.
        Orvo::Tests::TestRepository::runGit(root.path(), { "clone", "-q", "--bare", source.root(), "remote.git" });
        server = std::make_unique<Orvo::Tests::HttpsGitServer>(root.path(), user, token);
        // With an address and no target ref, git records the result in FETCH_HEAD only. The first
        // fetch brings the objects into local; later ones, in whichever benchmark, find them
        // there, so what repeats is the connection, the sign-in and the ref exchange.
        fetch = { "fetch", "-q", server->address(QStringLiteral("remote.git")), "main" };
    }
};

Served& served()
{
    static Served shared;
    return shared;
}

void BM_FetchWithLentToken(benchmark::State& state)
{
    Served& remote = served();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // A new broker for each fetch, so that setting it up and disposing of it count as part of
        // lending a token.
        CredentialBroker broker(QUrl(remote.server->address()), user, token, {});
        const GitCredentialArguments& arguments = broker.arguments();
        // The credential arguments stand in front of "fetch" because git takes its global options
        // only before the subcommand.
        const GitResult result = runner()->run(remote.local.root(),
            GitCredentialArguments::isolatedHelperArguments() + arguments.endpointArguments() + remote.fetch, {},
            { .environment = arguments.createEnvironment(QStringLiteral(ORVO_ASKPASS_HELPER)) });
        // Not before git has ended: the askpass program git starts asks for the token during the
        // run.
        broker.dispose();
        if (result.exitCode != 0)
            throw std::runtime_error("the fetch with a lent token failed: " + result.standardError.toStdString());
    }
}
BENCHMARK(BM_FetchWithLentToken)->Unit(benchmark::kMillisecond);

// Lends the benchmark's token for whatever account a transfer names.
class BenchBrokers : public ICredentialBrokerSource {
public:
    std::shared_ptr<CredentialBroker> createBroker(
        const QString&, const QUrl& destination, const Orvo::Domain::CancellationToken& cancel) override
    {
        // Only the path is replaced: a destination with the path /remote.git gives the same
        // scheme, host and port with the path /.
        QUrl origin = destination.adjusted(QUrl::RemovePath);
        origin.setPath(QStringLiteral("/"));
        return std::make_shared<CredentialBroker>(origin, user, token, cancel);
    }
};

void BM_TransportFetchWithLentToken(benchmark::State& state)
{
    Served& remote = served();
    const QString address = remote.server->address(QStringLiteral("remote.git"));
    // Made once, outside the timed loop; the transport then gets its broker from BenchBrokers
    // instead of being handed one as in BM_FetchWithLentToken.
    const GitTransport transport(
        runner(), nullptr, std::make_shared<BenchBrokers>(), QStringLiteral(ORVO_ASKPASS_HELPER));
    const RemoteConfiguration configuration {
        .remote = { .name = QStringLiteral("origin"), .fetchAddress = address, .pushAddress = address },
        .sshCommand = QStringLiteral("ssh"),
        .sshVariant = QStringLiteral("ssh"),
        .effectiveFetch = address,
        .effectivePush = address,
        .accountId = QStringLiteral("account-") + QString(64, u'7'),
    };
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // The option and the operand repeat those in Served::fetch, so the gap to the fetch by
        // hand is what the transport itself adds.
        const GitResult result = transport.transport(remote.local.root(), configuration, QStringLiteral("fetch"),
            { .options = { QStringLiteral("-q") }, .operands = { QStringLiteral("main") } }, {});
        if (result.exitCode != 0)
            throw std::runtime_error("the transfer with a lent token failed: " + result.standardError.toStdString());
    }
}
BENCHMARK(BM_TransportFetchWithLentToken)->Unit(benchmark::kMillisecond);

void BM_FetchWithCredentialHelper(benchmark::State& state)
{
    Served& remote = served();
    // The "!" makes git run the text as a shell command, with the operation added as an argument
    // that f ignores. Git calls it with "get" for the password and again with "store" once the
    // sign-in has worked, so one fetch pays for two shells. Both values are filled in by one arg()
    // call, so a "%" in the first could not be taken for a placeholder.
    const QString helper = QStringLiteral("credential.helper=!f() { echo username=%1; echo password=%2; }; f")
                               .arg(user, QString::fromLatin1(token));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // With GIT_TERMINAL_PROMPT at 0, refused credentials make git fail, which the check below
        // reports, instead of waiting for someone to type.
        const GitResult result = runner()->run(remote.local.root(), QStringList { "-c", helper } + remote.fetch, {},
            { .environment = GitEnvironment { { QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0") } } });
        if (result.exitCode != 0)
            throw std::runtime_error(
                "the fetch with a credential helper failed: " + result.standardError.toStdString());
    }
}
BENCHMARK(BM_FetchWithCredentialHelper)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
