/*
 * Sorts a row by size before its patch is used. A large working file settles the question from its
 * length alone; otherwise the distinct object ids go to one cat-file run, whose answer is read by
 * a separate static step. A missing object outranks a large one.
 */
#include "Infrastructure/Git/Diff/DiffSizeInspector.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <optional>

namespace Orvo::Infrastructure {

DiffSizeInspector::DiffSizeInspector(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

DiffSize DiffSizeInspector::measure(const QString& root, const QString& fullPath, bool staged,
    const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const
{
    if (!staged) {
        const QFileInfo file(fullPath);
        // isFile follows links, so the link test is needed to keep a link's target from being
        // measured.
        if (!file.isSymLink() && file.isFile() && file.size() > sizeLimit)
            return DiffSize::Large;
    }
    QStringList ids;
    for (const Domain::FileDiffMetadata& entry : metadata) {
        for (const QString& id : entry.objects()) {
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    return measureObjects(root, ids, token);
}

DiffSize DiffSizeInspector::measureObjects(
    const QString& root, const QStringList& ids, const Domain::CancellationToken& token) const
{
    if (ids.isEmpty())
        return DiffSize::Fits;
    // Ids are sent one per line, so each must be proved well formed before they are joined.
    for (const QString& id : ids)
        Domain::GitObjectId::validate(id);
    // Any exit is accepted so that the reading step can tell an object left on the remote from a
    // real failure.
    const GitResult result
        = runner_.run(root, { QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objectsize)") }, token,
            { .allowedExit = AllowedExit::any, .standardInput = (ids.join(u'\n') + u'\n').toLatin1() });
    return size(result);
}

DiffSize DiffSizeInspector::size(const GitResult& result)
{
    if (result.exitCode != 0) {
        if (QString::fromUtf8(result.standardError).contains(QLatin1String(" from promisor remote")))
            return DiffSize::NotDownloaded;
        throw GitCommandException::fromOutput(result.exitCode, QStringLiteral("cat-file"), result.standardError);
    }
    const QList<QByteArray> lines = result.standardOutput.split('\n');
    // All lines are searched for a missing object before any size is read: a 9000000 line followed
    // by a missing one gives NotDownloaded, not Large.
    for (const QByteArray& line : lines) {
        if (line.endsWith(" missing"))
            return DiffSize::NotDownloaded;
    }
    for (const QByteArray& line : lines) {
        // Splitting after the final line feed leaves an empty last piece.
        if (line.isEmpty())
            continue;
        // An unsigned decimal number of digits only; nothing when it is not one or does not fit.
        const std::optional<quint64> value = GitBytes::decimal<quint64>(line).value;
        if (!value)
            throw Domain::FormatException(QStringLiteral("Invalid object size."));
        // The limit itself still fits: 5242880 is Fits, 5242881 is Large.
        if (*value > static_cast<quint64>(sizeLimit))
            return DiffSize::Large;
    }
    return DiffSize::Fits;
}

} // namespace Orvo::Infrastructure
