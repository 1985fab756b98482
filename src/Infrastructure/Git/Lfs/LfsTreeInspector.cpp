#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"

#include "Infrastructure/Git/Lfs/LfsAttributeSources.h"
#include "Infrastructure/Git/Lfs/LfsFilterRecords.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"

#include <QByteArray>
#include <QDir>

namespace Orvo::Infrastructure {

namespace {

// A tree's listing as "check-attr --stdin -z" takes it, and the objects of its ".gitattributes" entries, one a line.
struct TreeListing {
    QByteArray paths;
    QByteArray attributeObjects;
};

// Reads "ls-tree -r -z --full-tree": "<mode> <type> <object>\t<path>" per record.
TreeListing treeListing(GitOutputStream& output, const Domain::CancellationToken& token)
{
    GitRecordStream records(output);
    TreeListing listing;
    while (const auto record = records.read(token, 1)) {
        const qsizetype tab = record->indexOf('\t');
        if (tab < 0)
            throw Domain::FormatException(QStringLiteral("Invalid path record."));
        const QByteArrayView path = QByteArrayView(*record).sliced(tab + 1);
        listing.paths.append(path);
        listing.paths.append('\0');
        if (path == QByteArrayView(".gitattributes") || path.endsWith(QByteArrayView("/.gitattributes"))) {
            const QByteArrayView header = QByteArrayView(*record).first(tab);
            listing.attributeObjects.append(header.sliced(header.lastIndexOf(' ') + 1));
            listing.attributeObjects.append('\n');
        }
    }
    return listing;
}

// The new object ids of "diff-tree -r -z" records (":<old mode> <new mode> <old id> <new id> <status>", then the
// path, each ended by NUL), one a line.
QByteArray addedObjects(const QByteArray& output)
{
    QByteArray objects;
    const QList<QByteArray> fields = output.split('\0');
    for (qsizetype at = 0; at + 1 < fields.size(); at += 2) {
        const QList<QByteArray> header = fields[at].split(' ');
        if (header.size() != 5)
            throw Domain::FormatException(QStringLiteral("Invalid path record."));
        objects.append(header[3]);
        objects.append('\n');
    }
    return objects;
}

// Whether the file at the path mentions "lfs"; a file that is not there mentions nothing.
bool fileMentionsLfs(const QString& path, const Domain::CancellationToken& token)
{
    if (path.isEmpty() || !ReadOnlyFile::isFile(path))
        return false;
    std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(path);
    if (!file)
        return false;
    QByteArray window;
    char buffer[16384];
    for (qint64 count; (count = file->read(buffer, sizeof buffer)) > 0;) {
        token.throwIfCancellationRequested();
        window.append(buffer, count);
        if (LfsAttributeSources::mentionsLfs(QByteArrayView(window)))
            return true;
        window = window.right(2);
    }
    return false;
}

// The attribute files git reads beside a tree's own: the repository's info/attributes, the global and the system
// file. Git is asked where they are while the tree is listed; where the repository's common git directory is, only
// when the caller does not know it.
class AttributesBesideTheTree {
public:
    AttributesBesideTheTree(const PresetGitRunner& runner, const QString& root,
        const std::optional<QString>& commonDirectory, const Domain::CancellationToken& token)
        : root_(root)
        , knownCommon_(commonDirectory)
        , common_(commonDirectory ? std::nullopt
                                  : std::optional(runner.start(root,
                                      { QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                                          QStringLiteral("--git-common-dir") },
                                      token, anyExit())))
        , global_(runner.start(root, { QStringLiteral("var"), QStringLiteral("GIT_ATTR_GLOBAL") }, token, anyExit()))
        , system_(runner.start(root, { QStringLiteral("var"), QStringLiteral("GIT_ATTR_SYSTEM") }, token, anyExit()))
    {
    }

    // Whether one of them mentions "lfs"; yes when git cannot say where the repository's or the global one is.
    bool mentionLfs(const Domain::CancellationToken& token)
    {
        const std::optional<GitResult> common = common_ ? std::optional(common_->finish()) : std::nullopt;
        const GitResult global = global_.finish();
        // Git names no system file when GIT_ATTR_NOSYSTEM turns it off.
        const GitResult system = system_.finish();
        if ((common && common->exitCode != 0) || global.exitCode != 0)
            return true;
        const QString commonDirectory = common ? GitBytes::text(common->standardOutput) : *knownCommon_;
        const QDir folder(root_);
        return fileMentionsLfs(QDir(commonDirectory).filePath(QStringLiteral("info/attributes")), token)
            || fileMentionsLfs(folder.filePath(GitBytes::text(global.standardOutput)), token)
            || (system.exitCode == 0 && fileMentionsLfs(folder.filePath(GitBytes::text(system.standardOutput)), token));
    }

private:
    static PresetRunOptions anyExit() { return { .allowedExit = AllowedExit::any }; }

    QString root_;
    std::optional<QString> knownCommon_;
    std::optional<PresetGitRunner::Started> common_;
    PresetGitRunner::Started global_;
    PresetGitRunner::Started system_;
};

} // namespace

LfsTreeInspector::LfsTreeInspector(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

int LfsTreeInspector::countLfs(
    const QString& root, const QString& revision, const Domain::CancellationToken& token) const
{
    return countLfs(root, revision, std::nullopt, token);
}

int LfsTreeInspector::countLfs(const QString& root, const QString& revision,
    const std::optional<QString>& commonDirectory, const Domain::CancellationToken& token) const
{
    // Left unread, the runs beside are ended with this object.
    AttributesBesideTheTree beside(runner_, root, commonDirectory, token);
    const TreeListing listing = runner_.stream<TreeListing>(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--full-tree"),
            revision },
        &treeListing, token);
    const QByteArray& paths = listing.paths;
    if (paths.isEmpty())
        return 0;
    if (!beside.mentionLfs(token)
        && !LfsAttributeSources::objectsMentionLfs(runner_, root, listing.attributeObjects, token))
        return 0;
    return countListed(root, revision, paths, token);
}

int LfsTreeInspector::countListed(
    const QString& root, const QString& revision, const QByteArray& paths, const Domain::CancellationToken& token) const
{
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
    return hasLfs(root, revision, std::nullopt, token);
}

bool LfsTreeInspector::hasLfs(const QString& root, const QString& revision,
    const std::optional<QString>& commonDirectory, const Domain::CancellationToken& token) const
{
    // The empty tree is named in the object format of the revision's id; another revision is listed whole.
    const QString empty = revision.size() == 40 ? QStringLiteral("4b825dc642cb6eb9a060e54bf8d69288fbee4904")
        : revision.size() == 64 ? QStringLiteral("6ef19b41225c5369f1c104d45d8d85efa9b057b53b14b4b9b939dd74decc5321")
                                : QString();
    if (empty.isEmpty() || !Domain::GitObjectId::isValid(revision))
        return countLfs(root, revision, commonDirectory, token) > 0;
    // Left unread, the runs beside are ended with this object.
    AttributesBesideTheTree beside(runner_, root, commonDirectory, token);
    // Against the empty tree every path of the revision is added; the pathspec keeps the attribute files, at any
    // depth, with their object ids, as the whole listing would give them.
    const GitResult added = runner_.run(root,
        { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--no-renames"),
            empty, revision, QStringLiteral("--"), QStringLiteral(":(glob)**/.gitattributes") },
        token, { .allowedExit = AllowedExit::any, .pathspecMagic = true });
    // Git cannot compare it so: the whole listing asks again, and says why.
    if (added.exitCode != 0)
        return countLfs(root, revision, commonDirectory, token) > 0;
    if (!beside.mentionLfs(token)
        && !LfsAttributeSources::objectsMentionLfs(runner_, root, addedObjects(added.standardOutput), token))
        return false;
    const TreeListing listing = runner_.stream<TreeListing>(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--full-tree"),
            revision },
        &treeListing, token);
    return !listing.paths.isEmpty() && countListed(root, revision, listing.paths, token) > 0;
}

} // namespace Orvo::Infrastructure
