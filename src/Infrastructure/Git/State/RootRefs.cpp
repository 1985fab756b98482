/*
 * Collects the root refs that exist into a map from name to value, by one of two routes. Without a
 * reftable folder in the common directory, read() takes the values from small files in the git
 * directory; with one, it parses them from the output of a single git run. Both routes look for
 * the same names and leave a missing ref out of the map, so value() can tell a missing ref from
 * one whose text is empty.
 */
#include "Infrastructure/Git/State/RootRefs.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include <QDir>

namespace Orvo::Infrastructure {

namespace {
constexpr qint64 longestValue = 1024;
} // namespace

const QStringList& RootRefs::names()
{
    static const QStringList list { QStringLiteral("ORIG_HEAD"), QStringLiteral("CHERRY_PICK_HEAD"),
        QStringLiteral("REVERT_HEAD"), QStringLiteral("REBASE_HEAD"), QStringLiteral("MERGE_AUTOSTASH") };
    return list;
}

std::optional<QString> RootRefs::value(const QString& name) const
{
    const auto found = values.constFind(name);
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

RootRefs RootRefs::read(const PresetGitRunner& runner, const QString& folder, const QString& gitDirectory,
    const QString& commonDirectory, const Domain::CancellationToken& token)
{
    if (!ReadOnlyFile::isFolder(QDir(commonDirectory).filePath(QStringLiteral("reftable"))))
        return fromFiles(gitDirectory);
    QStringList arguments { QStringLiteral("for-each-ref"), QStringLiteral("--include-root-refs"),
        QStringLiteral("--format=%(refname)%00%(objectname)") };
    arguments.append(names());
    const GitResult result = runner.run(folder, arguments, token);
    QMap<QString, QString> values;
    const QString text = GitBytes::decodeLenient(result.standardOutput);
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        // The format puts a NUL between name and value: a line of "ORIG_HEAD", NUL, "abc" gives
        // the key "ORIG_HEAD" and the value "abc". A line without a NUL is skipped.
        const qsizetype separator = line.indexOf(QChar(0));
        if (separator < 0)
            continue;
        const QStringView rest = line.mid(separator + 1);
        const qsizetype end = rest.indexOf(QChar(0));
        values.insert(line.first(separator).toString(), (end < 0 ? rest : rest.first(end)).toString());
    }
    return RootRefs { .values = std::move(values) };
}

RootRefs RootRefs::fromFiles(const QString& gitDirectory)
{
    if (gitDirectory.isEmpty())
        throw Domain::ArgumentException(QStringLiteral("A git directory is required."));
    QMap<QString, QString> values;
    const QDir folder(gitDirectory);
    for (const QString& name : names()) {
        const QString path = folder.filePath(name);
        if (!ReadOnlyFile::isFile(path))
            continue;
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(path);
        if (!file)
            continue;
        // One byte more than the longest value tells an oversized file apart.
        QByteArray content(longestValue + 1, Qt::Uninitialized);
        qint64 size = 0;
        // One read may return fewer bytes than asked for, so reading goes on until the buffer is
        // full or a count of 0 marks the end of the file.
        while (size < content.size()) {
            const qint64 count = file->read(content.data() + size, content.size() - size);
            if (count == 0)
                break;
            size += count;
        }
        // A file of exactly 1,024 bytes is kept; a longer one fills all 1,025 bytes and is stored
        // with an empty value, so contains() still reports it.
        values.insert(name, size > longestValue ? QString() : QString::fromUtf8(content.constData(), size).trimmed());
    }
    return RootRefs { .values = std::move(values) };
}

} // namespace Orvo::Infrastructure
