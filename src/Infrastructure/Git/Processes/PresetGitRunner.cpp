#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <algorithm>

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
    GitResult result = runner_->run(folder, preset_->arguments(arguments), token,
        { .environment = with(options.extraEnvironment),
            .standardInput = options.standardInput,
            .truncateAt = options.truncateAt,
            .literalPathspecs = options.literalPathspecs });
    if (result.exitCode == 0 || result.outputTruncated || options.allowedExit == AllowedExit::any
        || (options.allowedExit == AllowedExit::zeroOrOne && result.exitCode == 1))
        return result;
    throw GitCommandException::fromOutput(
        result.exitCode, GitCommandException::subcommandOf(arguments), result.standardError);
}

GitEnvironment PresetGitRunner::with(const std::optional<GitEnvironment>& extra) const
{
    if (!extra)
        return preset_->environment();
    GitEnvironment environment = preset_->environment();
    for (const auto& entry : *extra) {
        auto existing = std::find_if(
            environment.begin(), environment.end(), [&](const auto& present) { return present.first == entry.first; });
        if (existing != environment.end())
            existing->second = entry.second;
        else
            environment.append(entry);
    }
    return environment;
}

} // namespace Orvo::Infrastructure
