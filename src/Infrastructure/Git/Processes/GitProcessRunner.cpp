/*
 * Runs git as a child process and turns its pipes, exit code and cancellation into a result or an
 * exception. A run is read either whole, through collectFrom, or by a caller's reader, through
 * streamFrom; both work on a GitProcess that the calling function owns, so any exception also
 * disposes of the process. run and readStreamCore launch and read in one call, while start hands
 * the launched process to a Started, which ends in the same two functions. The runner's own fields
 * are only read here.
 */
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitTransferProgress.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure {

GitProcessRunner::GitProcessRunner(
    std::shared_ptr<GitExecutable> executable, qint64 hardLimit, std::chrono::milliseconds exitDrain)
    : commandLine_(std::move(executable))
    , hardLimit_(hardLimit)
    , exitDrain_(exitDrain)
{
}

GitResult GitProcessRunner::run(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const GitRunOptions& options) const
{
    // Silence watch: every chunk of output pushes the deadline of a source linked to the
    // caller's token further away. Declared first so that it is disposed last.
    std::optional<Domain::CancellationSource> idle;
    std::function<void()> restart;
    Domain::CancellationToken runToken = token;
    if (options.idleLimit) {
        idle.emplace(Domain::CancellationSource::linkedTo(token));
        // The callback keeps a raw pointer into idle, which stays valid because idle is filled
        // once and outlives the process that calls back.
        const Domain::CancellationSource* source = &*idle;
        const std::chrono::milliseconds limit = *options.idleLimit;
        restart = [source, limit] { source->cancelAfter(limit); };
        // Armed before the launch, so a git that never writes a byte is ended too. With a limit of
        // 30 s, a first chunk after 20 s moves the deadline to 50 s.
        restart();
        // From here the run listens to the linked token, so collectFrom sees an expired limit and
        // the caller's cancellation alike.
        runToken = idle->token();
    }

    const GitStartInfo info = commandLine_.create(folder, arguments, options.environment, options.literalPathspecs);
    // Disposed whatever happens below: the group ends and git is reaped before a failure travels on.
    const std::unique_ptr<GitProcess> process = GitProcess::launch(info, options.standardInput, runToken, exitDrain_);

    std::optional<GitTransferProgress> progress;
    if (options.progress)
        progress.emplace(*options.progress);
    return collectFrom(*process, runToken, options.truncateAt, progress ? &*progress : nullptr, restart);
}

GitResult GitProcessRunner::collectFrom(GitProcess& process, const Domain::CancellationToken& token,
    std::optional<qint64> truncateAt, GitTransferProgress* progress, const std::function<void()>& onChunk) const
{
    GitProcess::CollectOptions collect;
    collect.hardLimit = hardLimit_;
    collect.truncateAt = truncateAt;
    collect.progress = progress;
    collect.onChunk = onChunk;
    collect.token = token;
    GitProcess::Collected output = process.collect(collect);

    // Ended because of a cancellation (the caller's or the idle limit's), not because
    // standard output reached the truncation size.
    if (process.wasTerminated() && token.isCancellationRequested())
        throw Domain::OperationCanceledException();

    GitResult result;
    // Read only after collect has returned, since the code is valid only once git has exited. A
    // run cut at truncateAt can report 1 because git was ended, so look at outputTruncated before
    // taking the code for git's own verdict.
    result.exitCode = process.exitCode();
    result.standardOutput = std::move(output.standardOutput);
    result.standardError = std::move(output.standardError);
    result.outputTruncated = output.outputTruncated;
    return result;
}

GitProcessRunner::Started GitProcessRunner::start(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const GitRunOptions& options) const
{
    if (options.progress || options.idleLimit)
        throw Domain::ArgumentException(QStringLiteral("A started run takes no progress sink and no idle limit."));
    const GitStartInfo info = commandLine_.create(folder, arguments, options.environment, options.literalPathspecs);
    // Started keeps a pointer to this runner, which must therefore outlive it.
    return Started(*this, arguments, options.truncateAt, token,
        GitProcess::launch(info, options.standardInput, token, exitDrain_));
}

GitProcessRunner::Started::Started(const GitProcessRunner& runner, QStringList arguments,
    std::optional<qint64> truncateAt, Domain::CancellationToken token, std::unique_ptr<GitProcess> process)
    : runner_(&runner)
    , arguments_(std::move(arguments))
    , truncateAt_(truncateAt)
    , token_(std::move(token))
    , process_(std::move(process))
{
}

std::unique_ptr<GitProcess> GitProcessRunner::Started::taken()
{
    if (!process_)
        throw Domain::InvalidOperationException(QStringLiteral("The run has already been read."));
    // The move leaves process_ null, which is what makes a second finish() or readStream() throw.
    return std::move(process_);
}

GitResult GitProcessRunner::Started::finish()
{
    // Disposed whatever happens below: the group ends and git is reaped before a failure travels on.
    const std::unique_ptr<GitProcess> process = taken();
    // No progress sink and no chunk callback: start() has refused the options that would need
    // them.
    return runner_->collectFrom(*process, token_, truncateAt_, nullptr, {});
}

void GitProcessRunner::Started::streamCore(
    const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader)
{
    const std::unique_ptr<GitProcess> process = taken();
    runner_->streamFrom(*process, arguments_, reader, token_);
}

void GitProcessRunner::readStreamCore(const QString& folder, const QStringList& arguments,
    const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader,
    const Domain::CancellationToken& token, const std::optional<GitEnvironment>& environment,
    const std::optional<QByteArray>& standardInput, bool literalPathspecs) const
{
    const GitStartInfo info = commandLine_.create(folder, arguments, environment, literalPathspecs);
    const std::unique_ptr<GitProcess> process = GitProcess::launch(info, standardInput, token, exitDrain_);
    streamFrom(*process, arguments, reader, token);
}

void GitProcessRunner::streamFrom(GitProcess& process, const QStringList& arguments,
    const std::function<bool(GitOutputStream&, const Domain::CancellationToken&)>& reader,
    const Domain::CancellationToken& token) const
{
    bool readToEnd = false;
    {
        // The inner block destroys the stream before git is ended and waited for. The limit passed
        // here bounds standard error, not the output the reader sees.
        const std::unique_ptr<GitOutputStream> stream = process.standardOutputUntilExit(hardLimit_, token);
        readToEnd = reader(*stream, token);
    }
    // The reader had enough: git is ended.
    if (!readToEnd)
        process.terminate();
    process.finishStream(token);
    // Catches a cancellation that arrived during the wait, so that an ended git is not reported
    // below as a failed command.
    token.throwIfCancellationRequested();
    // A reader that stopped early had git ended, so its code says nothing about the command. After
    // a full read, a code of 128 throws with the kept first bytes of standard error.
    if (readToEnd && process.exitCode() != 0) {
        throw GitCommandException::fromOutput(
            process.exitCode(), GitCommandException::subcommandOf(arguments), process.standardErrorHead());
    }
}

} // namespace Orvo::Infrastructure
