/*
 * Runs git status through the runner's streaming call and turns the bytes into rows while git is
 * still writing. The two reads start from one shared argument list, append their own options and
 * go through one private method that sets up the parser. The rows then pass through a look at the
 * disk that marks submodules whose folder holds a ".git" entry. A caller can also have the raw
 * bytes collected on their way to the parser.
 */
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"

#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Status/StatusParser.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;

namespace {

// Git's output passed on to the parser and kept as it passes.
class KeptOutput final : public GitOutputStream {
public:
    KeptOutput(GitOutputStream& source, QByteArray& kept)
        : source_(source)
        , kept_(kept)
    {
    }

    qint64 read(char* buffer, qint64 size, const CancellationToken& token) override
    {
        const qint64 count = source_.read(buffer, size, token);
        // Only delivered bytes are copied. A count of 0 or below leaves kept_ untouched and still
        // reaches the parser as it came, so the parser sees the same as it would without the copy.
        if (count > 0)
            kept_.append(buffer, count);
        return count;
    }

private:
    // Both are references to the caller's objects, so the stream and the byte array must outlive
    // this wrapper.
    GitOutputStream& source_;
    QByteArray& kept_;
};

} // namespace

const QStringList& WorkingTreeStatus::leadingArguments()
{
    static const QStringList arguments { QStringLiteral("-c"), QStringLiteral("status.showUntrackedFiles=all"),
        QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
        QStringLiteral("--ignore-submodules=none") };
    return arguments;
}

StatusRecords WorkingTreeStatus::read(const PresetGitRunner& runner, const QString& root,
    const CancellationToken& token, QByteArray* output, bool aheadBehind)
{
    // A copy of the shared static list, so that appending here does not change the arguments of
    // later runs.
    QStringList arguments = leadingArguments();
    arguments << QStringLiteral("--branch")
              << (aheadBehind ? QStringLiteral("--ahead-behind") : QStringLiteral("--no-ahead-behind"));
    StatusRecords records = streamed(runner, root, arguments, false, token, output);
    records.files = checkedOut(root, records.files);
    return records;
}

QList<FileStatus> WorkingTreeStatus::paths(
    const PresetGitRunner& runner, const QString& root, const QStringList& pathspecs, const CancellationToken& token)
{
    QStringList arguments = leadingArguments();
    // Ends the options, so that a pathspec starting with a dash is not read as one.
    arguments << QStringLiteral("--");
    arguments << pathspecs;
    return checkedOut(root, streamed(runner, root, arguments, true, token).files);
}

StatusRecords WorkingTreeStatus::streamed(const PresetGitRunner& runner, const QString& root,
    const QStringList& arguments, bool pathspecMagic, const CancellationToken& token, QByteArray* output)
{
    // Parsed while git writes it: a status of any length costs the rows, never the whole output (unless the
    // caller keeps it).
    return runner.stream<StatusRecords>(
        root, arguments,
        [output](GitOutputStream& stream, const CancellationToken& readerToken) {
            // Declared before the record stream, which may refer to it, and so destroyed after it.
            std::optional<KeptOutput> kept;
            if (output) {
                // A buffer the caller uses again holds this run's bytes alone.
                output->clear();
                kept.emplace(stream, *output);
            }
            GitRecordStream records(kept ? static_cast<GitOutputStream&>(*kept) : stream);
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
            // For root "/repo" and a row "libs/a" this looks for "/repo/libs/a/.git". The check
            // follows links, so a dangling one does not count as checked out.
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
