#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"

#include "Domain/Errors/OrvoException.h"

#include <QByteArray>
#include <QList>

namespace Orvo::Infrastructure {

LfsTreeInspector::LfsTreeInspector(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

int LfsTreeInspector::countLfs(
    const QString& root, const QString& revision, const Domain::CancellationToken& token) const
{
    const GitResult tree = runner_.run(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--full-tree"),
            revision },
        token);
    // "<mode> <type> <id>\t<path>" per entry.
    QByteArray paths;
    for (const QByteArray& entry : tree.standardOutput.split('\0')) {
        const qsizetype tab = entry.indexOf('\t');
        if (tab < 0)
            continue;
        paths.append(entry.sliced(tab + 1));
        paths.append('\0');
    }
    if (paths.isEmpty())
        return 0;
    const GitResult attributes = runner_.run(root,
        { QStringLiteral("check-attr"), QStringLiteral("--source=") + revision, QStringLiteral("-z"),
            QStringLiteral("--stdin"), QStringLiteral("filter") },
        token, { .standardInput = paths });
    // "<path>\0filter\0<value>\0" per path.
    const QList<QByteArray> fields = attributes.standardOutput.split('\0');
    int count = 0;
    for (qsizetype at = 2; at < fields.size(); at += 3) {
        if (fields[at] == "lfs")
            ++count;
    }
    return count;
}

} // namespace Orvo::Infrastructure
