/*
 * Supplies the modes, status and object ids of a row, either made up for an untracked file or
 * parsed from one raw diff run.
 */
#include "Infrastructure/Git/Diff/FileDiffMetadataReader.h"

#include "Infrastructure/Git/Diff/FileDiffParser.h"

namespace Orvo::Infrastructure {

FileDiffMetadataReader::FileDiffMetadataReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QList<Domain::FileDiffMetadata> FileDiffMetadataReader::read(const QString& root, const Domain::FileStatus& row,
    bool staged, const QStringList& pathspecs, const Domain::CancellationToken& token) const
{
    // Git's diff passes over untracked files, so a run would return no record for this row.
    if (!staged && row.isUntracked()) {
        return { Domain::FileDiffMetadata { .path = row.path,
            .status = QStringLiteral("A"),
            .oldMode = QStringLiteral("000000"),
            .newMode = QStringLiteral("100644") } };
    }
    // The -c setting must stand before the subcommand. -z gives unquoted paths ended by NUL, as
    // the parser expects, and --no-abbrev gives whole object ids.
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("diff.autoRefreshIndex=false"), QStringLiteral("diff"),
        QStringLiteral("--raw"), QStringLiteral("-z"), QStringLiteral("--no-abbrev"), QStringLiteral("--no-ext-diff"),
        QStringLiteral("--no-textconv"), QStringLiteral("--no-renames") };
    if (staged)
        arguments.append(QStringLiteral("--cached"));
    // What follows the double dash is read as a path, even when it begins with a hyphen.
    arguments.append(QStringLiteral("--"));
    arguments.append(pathspecs);
    const GitResult result = runner_.run(root, arguments, token);
    return FileDiffParser::metadata(result.standardOutput);
}

} // namespace Orvo::Infrastructure
