#pragma once

#include "Infrastructure/Accounts/Credentials/AskPassPipeServer.h"
#include "Support/ScopedEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

namespace Orvo::Tests {

// The program that runs the askpass launch mode as the application's entry point does.
inline QString askPassHelper()
{
    return QStringLiteral(ORVO_ASKPASS_HELPER);
}

// A private runtime folder (mode 0700) named by XDG_RUNTIME_DIR while it lives.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder()
        : folder_(QDir::tempPath() + QStringLiteral("/orvo-run-XXXXXX"))
    {
        ::chmod(folder_.path().toLocal8Bit().constData(), 0700);
        environment_.set("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
    }
    QString path() const { return folder_.path(); }
    QString socket(const QString& pipeName) const { return folder_.path() + u'/' + pipeName; }
    // Whatever the folder holds besides "." and "..".
    QStringList entries() const
    {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir folder_;
    ScopedEnvironment environment_;
};

// A pipe server serving on a thread of its own until it goes out of scope (or is stopped).
class ServingThread {
public:
    ServingThread(const QString& pipeName, Infrastructure::AskPassPipeServer::Authorization authorize)
        : server_(pipeName, std::move(authorize), lifetime_.token())
        , thread_([this] {
            try {
                server_.serve();
            } catch (...) {
                failure_ = std::current_exception();
            }
            ended_.store(true);
        })
    {
        // Returns once the socket file exists (or the server has already failed); it may listen a moment later, which
        // the askpass client and the tests' own connections wait out.
        const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + pipeName;
        while (!ended_.load() && !QFileInfo::exists(socket))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;
    ~ServingThread() { stop(); }

    // Cancels the lifetime and waits for the server; its failure, if any.
    std::exception_ptr stop()
    {
        lifetime_.cancel();
        if (thread_.joinable())
            thread_.join();
        return failure_;
    }
    bool ended() const { return ended_.load(); }

private:
    Domain::CancellationSource lifetime_;
    Infrastructure::AskPassPipeServer server_;
    std::exception_ptr failure_;
    std::atomic<bool> ended_ { false };
    std::thread thread_;
};

struct ProcessRun {
    int exitCode = -1;
    QByteArray standardOutput;
};

// Runs a program as git runs its askpass program: the environment of this process with the variables laid over.
inline ProcessRun runProgram(const QString& program, const QStringList& arguments,
    const QList<std::pair<QString, QString>>& variables, const QStringList& removed = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    for (const QString& name : removed)
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return { .exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        .standardOutput = process.readAllStandardOutput() };
}

// A connected pair of local sockets.
inline std::pair<int, int> socketPair()
{
    int fds[2] = { -1, -1 };
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    return { fds[0], fds[1] };
}

} // namespace Orvo::Tests
