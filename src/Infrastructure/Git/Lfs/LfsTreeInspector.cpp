#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"

#include "Infrastructure/Git/Lfs/LfsFilterRecords.h"

#include <QByteArray>

namespace Orvo::Infrastructure {

LfsTreeInspector::LfsTreeInspector(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

int LfsTreeInspector::countLfs(
    const QString& root, const QString& revision, const Domain::CancellationToken& token) const
{
    // "<mode> <type> <id>\t<path>" per entry: the bytes after the first tab are the path.
    const QByteArray paths = runner_.stream<QByteArray>(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--full-tree"),
            revision },
        &LfsFilterRecords::paths, token);
    if (paths.isEmpty())
        return 0;
    // Git flushes its answer after every path it reads unless GIT_FLUSH is 0; all answers are wanted, so they may
    // come in full buffers.
    return runner_.stream<int>(root,
        { QStringLiteral("check-attr"), QStringLiteral("--source=") + revision, QStringLiteral("-z"),
            QStringLiteral("--stdin"), QStringLiteral("filter") },
        &LfsFilterRecords::countLfs, token,
        PresetGitRunner::StreamOptions { .standardInput = paths,
            .extraEnvironment = GitEnvironment { { QStringLiteral("GIT_FLUSH"), QStringLiteral("0") } } });
}

bool LfsTreeInspector::hasLfs(
    const QString& root, const QString& revision, const Domain::CancellationToken& token) const
{
    return countLfs(root, revision, token) > 0;
}

} // namespace Orvo::Infrastructure
