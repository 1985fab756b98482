#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Status/StatusParser.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;

const QStringList& WorkingTreeStatus::leadingArguments()
{
    static const QStringList arguments { QStringLiteral("-c"), QStringLiteral("status.showUntrackedFiles=all"),
        QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
        QStringLiteral("--ignore-submodules=none") };
    return arguments;
}

StatusRecords WorkingTreeStatus::read(
    const PresetGitRunner& runner, const QString& root, const CancellationToken& token)
{
    QStringList arguments = leadingArguments();
    arguments << QStringLiteral("--branch") << QStringLiteral("--no-ahead-behind");
    StatusRecords records = streamed(runner, root, arguments, false, token);
    records.files = checkedOut(root, records.files);
    return records;
}

QList<FileStatus> WorkingTreeStatus::paths(
    const PresetGitRunner& runner, const QString& root, const QStringList& pathspecs, const CancellationToken& token)
{
    QStringList arguments = leadingArguments();
    arguments << QStringLiteral("--");
    arguments << pathspecs;
    return checkedOut(root, streamed(runner, root, arguments, true, token).files);
}

StatusRecords WorkingTreeStatus::streamed(const PresetGitRunner& runner, const QString& root,
    const QStringList& arguments, bool pathspecMagic, const CancellationToken& token)
{
    // Parsed while git writes it: a status of any length costs the rows, never the whole output.
    return runner.stream<StatusRecords>(
        root, arguments,
        [](GitOutputStream& output, const CancellationToken& readerToken) {
            GitRecordStream records(output);
            return StatusParser::parse(records, readerToken);
        },
        token, PresetGitRunner::StreamOptions { .pathspecMagic = pathspecMagic });
}

QList<FileStatus> WorkingTreeStatus::checkedOut(const QString& root, const QList<FileStatus>& rows)
{
    QList<FileStatus> result;
    result.reserve(rows.size());
    const QDir top(root);
    for (const FileStatus& row : rows) {
        if (row.isSubmodule) {
            const QString dotGit = top.filePath(row.path.display() + QStringLiteral("/.git"));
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
