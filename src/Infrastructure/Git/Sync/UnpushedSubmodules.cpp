/*
 * Walks the commits about to be pushed, collects the submodule commits they record, and asks each
 * submodule whether its remote-tracking branches hold them. The walk runs once in the superproject
 * and is parsed as a stream by readGitlinks; then each submodule path gets up to two git runs of
 * its own.
 */
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

UnpushedSubmodules::UnpushedSubmodules(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QList<std::pair<QString, QString>> UnpushedSubmodules::readGitlinks(
    GitOutputStream& output, const Domain::CancellationToken& token)
{
    QList<std::pair<QString, QString>> gitlinks;
    GitRecordStream records(output);
    // ":<old mode> <new mode> <old id> <new id> <status>", then the path as a record of its own.
    while (const std::optional<QByteArrayView> record = records.read(token, 1)) {
        if (!record->startsWith(':'))
            continue;
        const QList<QByteArray> fields = record->toByteArray().split(' ');
        // Mode 160000 marks a gitlink. ":160000 160000 <old> <new> M" has five fields and passes;
        // a removed submodule has the new mode 000000 and is skipped.
        if (fields.size() != 5 || fields.at(1) != QByteArrayView("160000"))
            continue;
        const QString commit = QString::fromLatin1(fields.at(3));
        const std::optional<QByteArrayView> path = records.read(token, 1);
        // Output that ends between an entry and its path yields no half pair.
        if (!path)
            break;
        gitlinks.append({ QString::fromUtf8(*path), commit });
    }
    return gitlinks;
}

QStringList UnpushedSubmodules::find(
    const QString& root, const QString& head, const QString& remote, const Domain::CancellationToken& token) const
{
    const QDir folder(root);
    if (!QFileInfo(folder.filePath(u".gitmodules"_s)).isFile())
        return {};

    // "-m" and "--root" make merges and the first commit show their changes too.
    const QList<std::pair<QString, QString>> gitlinks = runner_.stream<QList<std::pair<QString, QString>>>(root,
        { u"log"_s, u"--no-show-signature"_s, u"--format="_s, u"--raw"_s, u"-z"_s, u"--no-abbrev"_s, u"--no-renames"_s,
            u"--ignore-submodules=none"_s, u"--root"_s, u"-m"_s, head, u"--not"_s, u"--remotes="_s + remote },
        &UnpushedSubmodules::readGitlinks, token);

    // The commits of each path in their order, the paths in the order they first appear.
    QStringList paths;
    QHash<QString, QByteArray> commits;
    for (const auto& [path, commit] : gitlinks) {
        if (!commits.contains(path))
            paths.append(path);
        commits[path].append(commit.toUtf8() + '\n');
    }

    QStringList unpushed;
    for (const QString& path : paths) {
        const QString submodule = folder.filePath(path);
        if (!QFileInfo::exists(QDir(submodule).filePath(u".git"_s)))
            continue;
        const GitResult remotes = runner_.run(
            submodule, { u"for-each-ref"_s, u"--count=1"_s, u"--format=%(refname)"_s, u"refs/remotes"_s }, token);
        // Without remote-tracking refs every recorded commit would look unpushed.
        if (remotes.standardOutput.isEmpty())
            continue;
        // The ids go through standard input, so a long history cannot overrun the command line.
        // One line of output already proves a missing commit.
        const GitResult missing = runner_.run(submodule,
            { u"rev-list"_s, u"-n"_s, u"1"_s, u"--ignore-missing"_s, u"--stdin"_s, u"--not"_s, u"--remotes"_s }, token,
            { .allowedExit = AllowedExit::any, .standardInput = commits.value(path) });
        if (missing.exitCode == 0 && !missing.standardOutput.isEmpty())
            unpushed.append(path);
    }
    return unpushed;
}

} // namespace Orvo::Infrastructure
