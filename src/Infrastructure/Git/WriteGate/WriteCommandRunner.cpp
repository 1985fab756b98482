#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QSet>

namespace Orvo::Infrastructure {

WriteCommandRunner::WriteCommandRunner(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

GitResult WriteCommandRunner::run(const QString& folder, const QStringList& arguments,
    const Domain::CancellationToken& token, const WriteRunOptions& options) const
{
    GitEnvironment extra = options.extraEnvironment.value_or(GitEnvironment {});
    const auto set = [&extra](const QString& name, const QString& value) {
        for (auto& entry : extra) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        extra.append({ name, value });
    };
    if (options.privateIndex)
        set(QStringLiteral("GIT_INDEX_FILE"), options.privateIndex->privateIndexPath());
    if (options.reflogAction)
        set(QStringLiteral("GIT_REFLOG_ACTION"), *options.reflogAction);
    return runner_.run(folder, arguments, token,
        { .allowedExit = AllowedExit::any,
            .standardInput = options.standardInput,
            .extraEnvironment = std::move(extra),
            .literalPathspecs = options.literalPathspecs });
}

std::optional<QString> WriteCommandRunner::resolve(
    const QString& folder, const QString& revision, const Domain::CancellationToken& token) const
{
    const GitResult result
        = run(folder, { QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet"), revision },
            token, { .literalPathspecs = true });
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

bool WriteCommandRunner::refExists(
    const QString& folder, const QString& refName, const Domain::CancellationToken& token) const
{
    return resolve(folder, refName, token).has_value();
}

const GitEnvironment& WriteCommandRunner::noEditor()
{
    static const GitEnvironment environment { { QStringLiteral("GIT_EDITOR"), QStringLiteral(":") } };
    return environment;
}

QByteArray WriteCommandRunner::encodePaths(const QList<Domain::GitPath>& paths)
{
    QByteArray bytes;
    QSet<QByteArray> seen;
    for (const Domain::GitPath& path : paths) {
        if (seen.contains(path.bytes()))
            continue;
        seen.insert(path.bytes());
        bytes += path.bytes();
        bytes += '\0';
    }
    return bytes;
}

} // namespace Orvo::Infrastructure
