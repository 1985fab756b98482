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

    const GitCommandLine& commandLine() const { return commandLine_; }
    qint64 hardLimit() const { return hardLimit_; }
    std::chrono::milliseconds exitDrain() const { return exitDrain_; }

private:
    void readStreamCore(const QString& folder, const QStringList& arguments,
        const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const std::optional<GitEnvironment>& environment,
        const std::optional<QByteArray>& standardInput, bool literalPathspecs) const;

    GitCommandLine commandLine_;
    qint64 hardLimit_;
    std::chrono::milliseconds exitDrain_;
};

} // namespace Orvo::Infrastructure
