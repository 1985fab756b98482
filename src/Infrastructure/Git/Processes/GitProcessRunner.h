#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitCommandLine.h"
#include "Infrastructure/Git/Processes/GitEnvironment.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Processes/GitProcess.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

struct GitRunOptions {
    // Laid over git's cleaned environment.
    std::optional<GitEnvironment> environment {};
    // Written to git's standard input, which is then closed; without it, closed at start.
    std::optional<QByteArray> standardInput {};
    // Standard output is cut at this size and git ended; not a failure.
    std::optional<qint64> truncateAt {};
    // Receives the progress lines of standard error.
    IGitProgressSink* progress = nullptr;
    // Adds "--literal-pathspecs".
    bool literalPathspecs = false;
    // Longest silence accepted on both output streams; the run then ends as cancelled
    // while the caller's own token stays uncancelled.
    std::optional<std::chrono::milliseconds> idleLimit {};
};

// The single door through which git runs. Each call starts one git process, feeds and
// drains its pipes, bounds its output, ends its whole process tree on cancellation and
// leaves nothing running when it returns. Immutable; any number of runs may share it.
class GitProcessRunner {
public:
    // The output limit every runner of the application uses: 8 MiB per stream.
    static constexpr qint64 defaultHardLimit = qint64(8) * 1024 * 1024;

    // hardLimit: the most bytes accepted from either output stream of one run.
    // exitDrain: how long reads go on after git has exited.
    GitProcessRunner(std::shared_ptr<GitExecutable> executable, qint64 hardLimit = defaultHardLimit,
        std::chrono::milliseconds exitDrain = GitProcess::defaultExitDrain);

    // Runs git to its end and returns its exit code and output, whatever the exit code.
    // Fails with OperationCanceledException when cancelled or when the idle limit ended git,
    // GitOutputLimitException when either stream passed the hard limit, SystemException
    // when git cannot be started.
    GitResult run(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        const GitRunOptions& options = {}) const;

    // Hands standard output to the reader while git runs (with literal pathspecs unless the
    // caller's pathspecs carry their own magic). The reader returns its value and whether it
    // read the stream to its end; when it stopped early git is ended and its exit code is not
    // looked at, otherwise a non-zero exit code fails with GitCommandException. Standard error
    // is read into nothing under the hard limit.
    template <typename T>
    T readStream(const QString& folder, const QStringList& arguments,
        const std::function<std::pair<T, bool>(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const std::optional<GitEnvironment>& environment = {},
        const std::optional<QByteArray>& standardInput = {}, bool literalPathspecs = true) const
    {
        std::optional<T> value;
        readStreamCore(
            folder, arguments,
            [&](GitOutputStream& stream, const Domain::CancellationToken& readerToken) {
                auto [result, readToEnd] = reader(stream, readerToken);
                value.emplace(std::move(result));
                return readToEnd;
            },
            token, environment, standardInput, literalPathspecs);
        return std::move(*value);
    }

    // A run started and not yet read, so that independent runs can go on side by side: git writes into its pipes
    // (and waits once they are full) until finish() or readStream() reads it; standard input is written only
    // then. Reading it is the caller's once; a run left unread is ended with its whole group and reaped when it
    // is destroyed, so an early return or a failure leaves nothing running. Cancelling the token ends git.
    class Started {
    public:
        Started(Started&&) noexcept = default;
        Started& operator=(Started&&) noexcept = default;
        ~Started() = default;

        // Reads the run to its end as run() does and returns its result, whatever the exit code.
        GitResult finish();

        // Reads standard output as readStream() does, then waits for git.
        template <typename T>
        T readStream(
            const std::function<std::pair<T, bool>(GitOutputStream&, const Domain::CancellationToken&)>& reader)
        {
            std::optional<T> value;
            streamCore([&](GitOutputStream& stream, const Domain::CancellationToken& readerToken) {
                auto [result, readToEnd] = reader(stream, readerToken);
                value.emplace(std::move(result));
                return readToEnd;
            });
            return std::move(*value);
        }

    private:
        friend class GitProcessRunner;
        Started(const GitProcessRunner& runner, QStringList arguments, std::optional<qint64> truncateAt,
            Domain::CancellationToken token, std::unique_ptr<GitProcess> process);
        void streamCore(const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader);
        // The process, handed to the one read the run allows.
        std::unique_ptr<GitProcess> taken();

        const GitProcessRunner* runner_;
        QStringList arguments_;
        std::optional<qint64> truncateAt_;
        Domain::CancellationToken token_;
        std::unique_ptr<GitProcess> process_;
    };

    // Starts git and returns at once; see Started. Takes the environment, standard input, truncation and
    // literal pathspecs of the options; a progress sink or an idle limit is refused with ArgumentException
    // (they need the run to be read from its start). Fails as run() does when git cannot be started.
    Started start(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        const GitRunOptions& options = {}) const;

    const GitCommandLine& commandLine() const { return commandLine_; }
    qint64 hardLimit() const { return hardLimit_; }
    std::chrono::milliseconds exitDrain() const { return exitDrain_; }

private:
    // Reads a launched run's standard output with the reader, then waits for git; see readStream.
    void streamFrom(GitProcess& process, const QStringList& arguments,
        const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token) const;
    // Reads a launched run to its end; see run.
    GitResult collectFrom(GitProcess& process, const Domain::CancellationToken& token, std::optional<qint64> truncateAt,
        GitTransferProgress* progress, const std::function<void()>& onChunk) const;
    void readStreamCore(const QString& folder, const QStringList& arguments,
        const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const std::optional<GitEnvironment>& environment,
        const std::optional<QByteArray>& standardInput, bool literalPathspecs) const;

    GitCommandLine commandLine_;
    qint64 hardLimit_;
    std::chrono::milliseconds exitDrain_;
};

} // namespace Orvo::Infrastructure
