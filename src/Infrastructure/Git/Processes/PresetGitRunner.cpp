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
    const Domain::CancellationToken& token, const std::optional<QByteArray>& standardInput,
    std::optional<qint64> truncateAt, const std::optional<GitEnvironment>& extraEnvironment, bool allowExitCodeOne,
    bool literalPathspecs) const
{
    GitRunOptions options;
    options.environment = with(extraEnvironment);
    options.standardInput = standardInput;
    options.truncateAt = truncateAt;
    options.literalPathspecs = literalPathspecs;
    GitResult result = runner_->run(folder, preset_->arguments(arguments), token, options);
    if (result.exitCode != 0 && !result.outputTruncated && !(allowExitCodeOne && result.exitCode == 1))
        throw GitCommandException(
            result.exitCode, GitOutputRedaction::redact(Domain::decodeLenient(result.standardError)));
    return result;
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
