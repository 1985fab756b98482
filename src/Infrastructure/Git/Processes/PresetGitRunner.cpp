#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure {

PresetGitRunner::PresetGitRunner(std::shared_ptr<const GitProcessRunner> runner, const LocalGitPreset& preset)
    : runner_(std::move(runner))
    , preset_(&preset)
{
    if (!runner_)
        throw Domain::ArgumentException(QStringLiteral("A git runner is required."));
}

GitResult PresetGitRunner::run(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const PresetRunOptions& options) const
{
    GitEnvironment own;
    if (options.indexFile)
        own.append({ QStringLiteral("GIT_INDEX_FILE"), *options.indexFile });
    if (options.reflogAction)
        own.append({ QStringLiteral("GIT_REFLOG_ACTION"), *options.reflogAction });
    GitResult result = runner_->run(folder, preset_->arguments(arguments), token,
        { .environment = laidOver(with(options.extraEnvironment), own),
            .standardInput = options.standardInput,
            .truncateAt = options.truncateAt,
            .literalPathspecs = !options.pathspecMagic });
    if (result.exitCode == 0 || result.outputTruncated || options.allowedExit == AllowedExit::any
        || (options.allowedExit == AllowedExit::zeroOrOne && result.exitCode == 1))
        return result;
    throw GitCommandException::fromOutput(
        result.exitCode, GitCommandException::subcommandOf(arguments), result.standardError);
}

GitEnvironment PresetGitRunner::with(const std::optional<GitEnvironment>& extra) const
{
    return extra ? laidOver(preset_->environment(), *extra) : preset_->environment();
}

} // namespace Orvo::Infrastructure
