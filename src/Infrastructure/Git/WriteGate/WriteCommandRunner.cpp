/*
 * Forwards the git commands of writers to one stored preset runner, and packs path lists into
 * bytes that git can read as input.
 */
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include "Infrastructure/Git/State/RevisionResolver.h"

#include <QSet>

namespace Orvo::Infrastructure {

WriteCommandRunner::WriteCommandRunner(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

GitResult WriteCommandRunner::run(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, PresetRunOptions options) const
{
    // Set on this call's own copy after the caller's choices, so it overrides them; putBack relies
    // on this to read exitCode itself.
    options.allowedExit = AllowedExit::any;
    return runner_.run(folder, arguments, token, options);
}

std::optional<QString> WriteCommandRunner::resolve(
    const QString& folder, const QString& revision, const Domain::CancellationToken& token) const
{
    return RevisionResolver::objectId(runner_, folder, revision, token);
}

bool WriteCommandRunner::refExists(
    const QString& folder, const QString& refName, const Domain::CancellationToken& token) const
{
    return resolve(folder, refName, token).has_value();
}

const GitEnvironment& WriteCommandRunner::noEditor()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid.
    static const GitEnvironment environment { { QStringLiteral("GIT_EDITOR"), QStringLiteral(":") } };
    return environment;
}

QByteArray WriteCommandRunner::encodePaths(const QList<Domain::GitPath>& paths)
{
    QByteArray bytes;
    QSet<QByteArray> seen;
    for (const Domain::GitPath& path : paths) {
        // The paths a, b, a give a, NUL, b, NUL; an empty list gives no bytes.
        if (seen.contains(path.bytes()))
            continue;
        seen.insert(path.bytes());
        bytes += path.bytes();
        bytes += '\0';
    }
    return bytes;
}

} // namespace Orvo::Infrastructure
