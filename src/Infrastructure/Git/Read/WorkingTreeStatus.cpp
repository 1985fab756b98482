/*
 * Runs git status with fixed options and parses its answer, either for the whole tree with the
 * branch header or for given pathspecs. Both ways end in checkedOut, which marks the submodules
 * that are present on disk, a fact taken from the file system.
 */
#include "Infrastructure/Git/Read/WorkingTreeStatus.h"

#include "Infrastructure/Git/Parsing/StatusParser.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;

const QStringList& WorkingTreeStatus::leadingArguments()
{
    // The -c settings must precede the subcommand. They override the user's configuration, so
    // untracked files are listed one by one whatever that configuration says.
    static const QStringList arguments { QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false"),
        QStringLiteral("-c"), QStringLiteral("status.showUntrackedFiles=all"), QStringLiteral("status"),
        QStringLiteral("--porcelain=v2"), QStringLiteral("-z"), QStringLiteral("--ignore-submodules=none") };
    return arguments;
}

StatusRecords WorkingTreeStatus::read(
    const PresetGitRunner& runner, const QString& root, const CancellationToken& token)
{
    QStringList arguments = leadingArguments();
    // --no-ahead-behind spares git the walk that counts commits against the upstream.
    arguments << QStringLiteral("--branch") << QStringLiteral("--no-ahead-behind");
    const GitResult result = runner.run(root, arguments, token, std::nullopt, std::nullopt, std::nullopt, false, true);
    const StatusRecords records = StatusParser::parse(result.standardOutput);
    return records.withFiles(checkedOut(root, records.files()));
}

QList<FileStatus> WorkingTreeStatus::paths(
    const PresetGitRunner& runner, const QString& root, const QStringList& pathspecs, const CancellationToken& token)
{
    QStringList arguments = leadingArguments();
    // The separator keeps a path that begins with a dash from being read as an option. With no
    // pathspecs after it, git reports the whole tree.
    arguments << QStringLiteral("--");
    arguments << pathspecs;
    const GitResult result = runner.run(root, arguments, token, std::nullopt, std::nullopt, std::nullopt, false, false);
    return checkedOut(root, StatusParser::parse(result.standardOutput).files());
}

QList<FileStatus> WorkingTreeStatus::checkedOut(const QString& root, const QList<FileStatus>& rows)
{
    QList<FileStatus> result;
    result.reserve(rows.size());
    const QDir top(root);
    for (const FileStatus& row : rows) {
        if (row.isSubmodule) {
            const QString dotGit = top.filePath(row.path.display() + QStringLiteral("/.git"));
            // A checked-out submodule has a .git file or folder inside it; either one counts.
            if (QFileInfo::exists(dotGit)) {
                FileStatus marked = row;
                marked.submoduleIsCheckedOut = true;
                result.append(marked);
                continue;
            }
        }
        result.append(row);
    }
    return result;
}

} // namespace Orvo::Infrastructure
