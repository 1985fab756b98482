/*
 * Resolves one revision to an object id or to a full ref name through git rev-parse; both lookups
 * share one helper that turns the exit code into an answer or into nothing.
 */
#include "Infrastructure/Git/State/RevisionResolver.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

namespace Orvo::Infrastructure {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> answer(const PresetGitRunner& runner, const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token)
{
    // Every exit code is accepted, so a revision git cannot resolve reaches the check below as a
    // result instead of being raised as a failed command.
    const GitResult result = runner.run(folder, arguments, token, { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

} // namespace

std::optional<QString> RevisionResolver::objectId(const PresetGitRunner& runner, const QString& folder,
    const QString& revision, const Domain::CancellationToken& token)
{
    return answer(runner, folder, { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, revision }, token);
}

std::optional<QString> RevisionResolver::fullName(const PresetGitRunner& runner, const QString& folder,
    const QString& revision, const Domain::CancellationToken& token)
{
    return answer(
        runner, folder, { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, u"--symbolic-full-name"_s, revision }, token);
}

} // namespace Orvo::Infrastructure
