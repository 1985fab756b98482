/*
 * Runs git through a shared runner with a preset's arguments and environment added. run() does so
 * in one call, while start() hands back a Started that keeps the allowed exit and the subcommand
 * until finish() needs them. Both build their options in runOptions() and judge the exit code in
 * allowed(), so they accept and refuse the same results.
 */
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure {

// Only the preset's address is kept, so the preset must outlive this runner and its copies.
PresetGitRunner::PresetGitRunner(std::shared_ptr<const GitProcessRunner> runner, const LocalGitPreset& preset)
    : runner_(std::move(runner))
    , preset_(&preset)
{
    // Tests the member, since the parameter has been moved from by now.
    if (!runner_)
        throw Domain::ArgumentException(QStringLiteral("A git runner is required."));
}

namespace {

GitRunOptions runOptions(const PresetGitRunner& runner, const PresetRunOptions& options)
{
    // Laid over last, so these two entries win over the same names in the preset or the extra
    // environment.
    GitEnvironment own;
    if (options.indexFile)
        own.append({ QStringLiteral("GIT_INDEX_FILE"), *options.indexFile });
    if (options.reflogAction)
        own.append({ QStringLiteral("GIT_REFLOG_ACTION"), *options.reflogAction });
    return { .environment = laidOver(runner.with(options.extraEnvironment), own),
        .standardInput = options.standardInput,
        .truncateAt = options.truncateAt,
        .literalPathspecs = !options.pathspecMagic };
}

GitResult allowed(GitResult result, AllowedExit allowedExit, const QString& subcommand)
{
    // Exit code 1 passes with zeroOrOne but throws with zeroOnly, unless the output was truncated;
    // 128 passes untruncated only with any.
    if (result.exitCode == 0 || result.outputTruncated || allowedExit == AllowedExit::any
        || (allowedExit == AllowedExit::zeroOrOne && result.exitCode == 1))
        return result;
    throw GitCommandException::fromOutput(result.exitCode, subcommand, result.standardError);
}

} // namespace

GitResult PresetGitRunner::run(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const PresetRunOptions& options) const
{
    // The subcommand for the error comes from the caller's arguments, without the preset's leading
    // ones.
    return allowed(runner_->run(folder, preset_->arguments(arguments), token, runOptions(*this, options)),
        options.allowedExit, GitCommandException::subcommandOf(arguments));
}

PresetGitRunner::Started PresetGitRunner::start(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const PresetRunOptions& options) const
{
    return Started(runner_->start(folder, preset_->arguments(arguments), token, runOptions(*this, options)),
        options.allowedExit, GitCommandException::subcommandOf(arguments));
}

PresetGitRunner::Started::Started(GitProcessRunner::Started run, AllowedExit allowedExit, QString subcommand)
    : run_(std::move(run))
    , allowedExit_(allowedExit)
    , subcommand_(std::move(subcommand))
{
}

GitResult PresetGitRunner::Started::finish()
{
    return allowed(run_.finish(), allowedExit_, subcommand_);
}

GitEnvironment PresetGitRunner::with(const std::optional<GitEnvironment>& extra) const
{
    return extra ? laidOver(preset_->environment(), *extra) : preset_->environment();
}

} // namespace Orvo::Infrastructure
