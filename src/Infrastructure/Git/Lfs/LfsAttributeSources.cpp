#include "Infrastructure/Git/Lfs/LfsAttributeSources.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"

#include <QByteArray>

#include <utility>

namespace Orvo::Infrastructure {

namespace {

// Whether the stream holds the letters anywhere, also across the ends of the pieces it arrives in.
// Reading stops at the first mention, and git is then ended.
std::pair<bool, bool> streamMentionsLfs(GitOutputStream& output, const Domain::CancellationToken& token)
{
    QByteArray window;
    char buffer[65536];
    for (qint64 count; (count = output.read(buffer, sizeof buffer, token)) > 0;) {
        window.append(buffer, count);
        if (LfsAttributeSources::mentionsLfs(QByteArrayView(window)))
            return { true, false };
        window = window.right(2);
    }
    return { false, true };
}

} // namespace

bool LfsAttributeSources::mentionsLfs(QByteArrayView text)
{
    return text.indexOf(QByteArrayView("lfs")) >= 0;
}

bool LfsAttributeSources::mentionsLfs(const QString& text)
{
    return text.contains(QLatin1String("lfs"), Qt::CaseSensitive);
}

bool LfsAttributeSources::indexMentionsLfs(
    const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token)
{
    return objectsMentionLfs(runner, root, attributeObjects(runner, root, token), token);
}

QByteArray LfsAttributeSources::attributeObjects(
    const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token)
{
    // Every stage of every ".gitattributes" entry: git reads the attributes of an unmerged one
    // from one of its stages, so all of them count.
    const GitResult listing = runner.run(root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"),
            QStringLiteral(":(glob)**/.gitattributes") },
        token, { .pathspecMagic = true });
    // "<mode> <object> <stage>\t<path>" records, each ended by NUL.
    const QByteArray& records = listing.standardOutput;
    QByteArray objects;
    for (qsizetype start = 0; start < records.size();) {
        qsizetype end = records.indexOf('\0', start);
        if (end < 0)
            end = records.size();
        const QByteArrayView record = QByteArrayView(records).sliced(start, end - start);
        start = end + 1;
        if (record.isEmpty())
            continue;
        const qsizetype first = record.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : record.indexOf(' ', first + 1);
        if (second < 0)
            throw Domain::FormatException(QStringLiteral("Invalid path record."));
        objects.append(record.sliced(first + 1, second - first - 1));
        objects.append('\n');
    }
    return objects;
}

bool LfsAttributeSources::objectsMentionLfs(const PresetGitRunner& runner, const QString& root,
    const QByteArray& objects, const Domain::CancellationToken& token)
{
    if (objects.isEmpty())
        return false;
    // The blobs one after the other, each after a header line of hexadecimal digits and the word
    // "blob" (or "missing"): only the blobs themselves can hold the letters.
    return runner.readStream<bool>(
        root, { QStringLiteral("cat-file"), QStringLiteral("--batch") }, &streamMentionsLfs, token, objects);
}

} // namespace Orvo::Infrastructure
