/*
 * Runs git on a transaction's private index to stage or unstage files and patches, and publishes
 * that index when git and the checks agree; a refusal returns before the publish. Discarding a
 * patch has no private copy to work on, since it rewrites the working file itself. It therefore
 * records the file's state and bytes first, puts them back when git fails, and claims success or
 * an untouched file after reading the result again.
 */
#include "Infrastructure/Git/Index/IndexStagingWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Parsing/GitEntries.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/WriteGate/PathspecFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitPath;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace IndexOutcomeText = Domain::IndexOutcomeText;

namespace {

using PathspecFile::fromStandardInput;
using PathspecFile::nulSeparated;

// Compares raw bytes, so two names that are shown alike but are stored differently stay two files.
bool chosen(const QList<GitPath>& paths, const GitPath& path)
{
    return std::any_of(paths.begin(), paths.end(), [&](const GitPath& each) { return each.bytes() == path.bytes(); });
}

// What a working file is now: absent, a link and its target, or a file with its permission bits and the SHA-256
// of its bytes. Nothing when it cannot be told, so that no comparison proves it unchanged.
std::optional<QByteArray> workingFileState(const QString& root, const GitPath& path)
{
    // A path that cannot be written as text has no reliable file name to look up, so its state
    // counts as unknown.
    if (!path.isDisplayable())
        return std::nullopt;
    QString fullPath;
    try {
        fullPath = RepositoryPathGuard::safePath(root, path.display());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QByteArray full = QFile::encodeName(fullPath);
    struct stat status { };
    // ENOENT alone proves that nothing is there. Another error, such as a denied folder, leaves
    // the state unknown.
    if (::lstat(full.constData(), &status) != 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArrayLiteral("absent")) : std::nullopt;
    if (S_ISLNK(status.st_mode)) {
        // The extra byte shows whether the link grew between the two calls. For a target of 5
        // bytes the buffer has 6: a length of 5 is whole, while a length of 6 fills the buffer and
        // may be cut off, so it is given up as unknown.
        QByteArray target(static_cast<qsizetype>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(full.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length >= target.size())
            return std::nullopt;
        return QByteArrayLiteral("link ") + target.left(length);
    }
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    QFile file(fullPath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return std::nullopt;
    // The mask drops the file type and keeps the permission bits: mode 0100644 gives "file 644 "
    // and the hash. A change of mode alone thus counts as a change too.
    return QByteArrayLiteral("file ") + QByteArray::number(status.st_mode & 07777, 8) + ' ' + hash.result().toHex();
}

// A regular working file's bytes and permission bits, kept while git rewrites it.
struct KeptWorkingFile {
    QString fullPath;
    QByteArray bytes;
    QFileDevice::Permissions permissions;
};

// Reads the whole file into memory, so that it can be written again after git removed or cut it.
// Links, folders and missing files give nothing; for those a failed discard can be found unchanged
// but not be put back.
std::optional<KeptWorkingFile> keepWorkingFile(const QString& root, const GitPath& path)
{
    if (!path.isDisplayable())
        return std::nullopt;
    QString fullPath;
    try {
        fullPath = RepositoryPathGuard::safePath(root, path.display());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    KeptWorkingFile kept { .fullPath = fullPath, .bytes = file.readAll(), .permissions = file.permissions() };
    // readAll returns what it got before an error, so the error has to be asked for; otherwise a
    // cut copy could later be put back as the whole file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return kept;
}

// Puts the kept file back whole: written beside it and renamed over whatever git left (nothing, or part of a file),
// so the file is at every moment either what git left or the kept one.
bool putBack(const KeptWorkingFile& kept)
{
    QSaveFile file(kept.fullPath);
    // Keeps QSaveFile from writing into the target itself where no file can be created beside it.
    // A stop in the middle of such a write would leave the file cut short.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(kept.bytes) != kept.bytes.size()
        || !file.setPermissions(kept.permissions))
        return false;
    // The target is replaced here and not before; on the early return above, the destructor drops
    // the temporary file.
    return file.commit();
}

} // namespace

IndexStagingWriter::IndexStagingWriter(WriteCommandRunner runner, IndexPublisher publisher)
    : runner_(std::move(runner))
    , publisher_(std::move(publisher))
{
}

// Unstaging without a head commit has no version to restore from, so the entries are taken out of
// the index instead; --cached leaves the working files alone, and --ignore-unmatch lets a path
// without an entry pass.
QStringList IndexStagingWriter::arguments(bool stage, const std::optional<QString>& headCommit)
{
    if (stage)
        return { QStringLiteral("add"), QStringLiteral("--all"), fromStandardInput, nulSeparated };
    if (headCommit)
        return { QStringLiteral("restore"), QStringLiteral("--staged"), QStringLiteral("--source=") + *headCommit,
            fromStandardInput, nulSeparated };
    return { QStringLiteral("rm"), QStringLiteral("--cached"), QStringLiteral("--force"),
        QStringLiteral("--ignore-unmatch"), fromStandardInput, nulSeparated };
}

QStringList IndexStagingWriter::ownChangesOnly(const QList<GitPath>& paths, const RepositorySnapshot& state)
{
    QStringList names;
    for (const Domain::FileStatus& row : state.files) {
        if (!chosen(paths, row.path))
            continue;
        // One row of another kind empties the answer. With a submodule changed only inside and an
        // ordinary file both chosen, the list is empty and staging goes ahead for both; with the
        // submodule alone, its name is returned and the staging refused.
        if (!row.isSubmodule || !row.submoduleHasOwnChanges || row.isSubmoduleMoved)
            return {};
        names << row.path.displayEscaped();
    }
    return names;
}

// The checks that need no change run before git, the one for nested repositories after it. Git
// works on the private index throughout, so each return before publish leaves the live index
// alone.
GitWriteResult IndexStagingWriter::stage(const QList<GitPath>& paths, bool stage, const RepositorySnapshot& state,
    IndexTransaction& transaction, const CancellationToken& token) const
{
    const QByteArray input = WriteCommandRunner::encodePaths(paths);
    if (stage) {
        const QStringList ownChanges = ownChangesOnly(paths, state);
        if (!ownChanges.isEmpty())
            return GitWriteResult::rejected(
                IndexOutcomeText::submoduleChangesNotStaged(ownChanges.join(QStringLiteral(", "))));
        // The filter check is needed just when git lacks LFS; with it installed, the add can run
        // the filter itself.
        if (!state.lfsInstalled) {
            if (std::optional<GitWriteResult> refusal = refuseLfs(paths, state, transaction, token))
                return *refusal;
        }
    }
    const GitResult result = runner_.run(state.root, arguments(stage, state.head), token,
        { .standardInput = input, .indexFile = transaction.privateIndexPath() });
    if (result.exitCode != 0)
        return GitWriteResult::rejected(IndexOutcomeText::filesNotUpdated(), GitOutputText::details(result));
    // This has to follow the add: a nested repository shows as a gitlink once git has entered it
    // in the private index. A refusal here comes before the publish, so that entry does not reach
    // the live index.
    if (stage) {
        if (std::optional<GitWriteResult> refusal = refuseEmbeddedRepositories(paths, state, transaction, token))
            return *refusal;
    }
    return publisher_.publish(
        state, transaction, stage ? IndexOutcomeText::wholeFilesStaged() : IndexOutcomeText::filesUnstaged(), token);
}

std::optional<GitWriteResult> IndexStagingWriter::refuseLfs(const QList<GitPath>& paths,
    const RepositorySnapshot& state, const IndexTransaction& transaction, const CancellationToken& token) const
{
    QList<GitPath> examined;
    QSet<QByteArray> distinct;
    for (const GitPath& path : paths) {
        // A file deleted in the working folder has no content to filter, so its attributes do not
        // matter. A conflict row is still examined, even with 'D' in its worktree column.
        const bool deleted = std::any_of(state.files.begin(), state.files.end(), [&](const Domain::FileStatus& row) {
            return row.path.bytes() == path.bytes() && !row.isConflict && row.worktree == u'D';
        });
        if (deleted)
            continue;
        examined << path;
        // A path chosen twice counts once in the number the answer is checked against.
        distinct.insert(path.bytes());
    }
    if (examined.isEmpty())
        return std::nullopt;
    const GitResult result = runner_.run(state.root,
        { QStringLiteral("check-attr"), QStringLiteral("-z"), QStringLiteral("--stdin"), QStringLiteral("filter") },
        token,
        { .standardInput = WriteCommandRunner::encodePaths(examined), .indexFile = transaction.privateIndexPath() });
    // No value means that the output did not give a usable answer. That is refused like a failed
    // run, so that missing attributes are not taken for "no LFS".
    const std::optional<bool> lfs = GitEntries::lfsFilterAnswer(result.standardOutput, distinct.size());
    if (result.exitCode != 0 || !lfs)
        return GitWriteResult::rejected(IndexOutcomeText::attributesNotVerified());
    if (*lfs)
        return GitWriteResult::rejected(IndexOutcomeText::lfsNotSetUp());
    return std::nullopt;
}

std::optional<GitWriteResult> IndexStagingWriter::refuseEmbeddedRepositories(const QList<GitPath>& paths,
    const RepositorySnapshot& state, const IndexTransaction& transaction, const CancellationToken& token) const
{
    // Only a folder can be staged as a gitlink, so only the chosen folders are listed: the whole index of a large
    // repository would be slow to list and could pass the output limit.
    QSet<QString> chosenNames;
    QStringList arguments { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"),
        QStringLiteral("--") };
    for (const GitPath& path : paths) {
        QString name = path.display();
        // git lists a gitlink without a closing slash, so "vendor/lib/" becomes "vendor/lib" here
        // and can be compared with the listing below. A name made of slashes alone ends up empty
        // and is passed over.
        while (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        if (name.isEmpty() || chosenNames.contains(name) || !QFileInfo(QDir(state.root).filePath(name)).isDir())
            continue;
        chosenNames.insert(name);
        arguments << name;
    }
    // Without this return, ls-files would run with no path after "--" and list the whole index.
    if (chosenNames.isEmpty())
        return std::nullopt;
    const GitResult listed = runner_.run(state.root, arguments, token, { .indexFile = transaction.privateIndexPath() });
    if (listed.exitCode != 0)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::indexNotVerified());
    QStringList gitlinks;
    for (const QString& path : GitEntries::gitlinkPaths(listed.standardOutput)) {
        if (chosenNames.contains(path))
            gitlinks << path;
    }
    if (gitlinks.isEmpty())
        return std::nullopt;
    // The exit code is not looked at: without a .gitmodules there are no entries, submodulePaths
    // stays empty and the first gitlink is refused as a nested repository.
    const GitResult modules = runner_.run(state.root,
        { QStringLiteral("config"), QStringLiteral("--file"), QStringLiteral(".gitmodules"), QStringLiteral("--null"),
            QStringLiteral("--get-regexp"), QStringLiteral("^submodule\\..*\\.path$") },
        token);
    QSet<QString> submodulePaths;
    for (const GitConfigEntry& entry : GitConfigParser::parse(modules.standardOutput)) {
        if (entry.value)
            submodulePaths.insert(*entry.value);
    }
    // One unlisted gitlink refuses the whole selection, the files beside it included.
    for (const QString& path : gitlinks) {
        if (!submodulePaths.contains(path))
            return GitWriteResult::rejected(IndexOutcomeText::nestedRepository());
    }
    return std::nullopt;
}

PatchWriter::PatchWriter(WriteCommandRunner runner, IndexPublisher publisher)
    : runner_(std::move(runner))
    , publisher_(std::move(publisher))
{
}

// With --cached git changes index entries and leaves the working file as it is; unstaging is the
// same patch applied in reverse.
GitWriteResult PatchWriter::apply(const Domain::PatchRequest& request, const RepositorySnapshot& state,
    IndexTransaction& transaction, const CancellationToken& token) const
{
    QStringList arguments { QStringLiteral("apply"), QStringLiteral("--cached") };
    if (request.action == Domain::PatchAction::Unstage)
        arguments << QStringLiteral("--reverse");
    // Whitespace errors in the patch are taken as they stand, without warnings; the closing "-"
    // makes git read the patch from standard input.
    arguments << QStringLiteral("--whitespace=nowarn") << QStringLiteral("-");
    const GitResult result = runner_.run(state.root, arguments, token,
        { .standardInput = request.patch.toUtf8(), .indexFile = transaction.privateIndexPath() });
    if (result.exitCode != 0)
        return GitWriteResult::rejected(
            IndexOutcomeText::notTaken(request.action, request.lines), GitOutputText::details(result));
    return publisher_.publish(state, transaction, IndexOutcomeText::taken(request.action, request.lines), token);
}

// Takes the patch out of the working file by applying it in reverse. A refusal is given just when
// the file is proved to be as before; a stop, or a failure without that proof, is answered as
// Uncertain.
GitWriteResult PatchWriter::discard(
    const Domain::PatchRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QByteArray patch = request.patch.toUtf8();
    // Git may fail after it removed the old file and before the new one is whole; only the file read again and
    // found as it was proves that a failed discard changed nothing.
    // The file's own bytes are kept too: what git left of a file it was stopped in the middle of is replaced by them,
    // so the user's other changes to the file are never lost with the chosen lines.
    const std::optional<QByteArray> before = workingFileState(state.root, request.path);
    // Both records have to be made before git runs. They are separate because a link or a missing
    // file has a state to compare but no bytes to keep.
    const std::optional<KeptWorkingFile> kept = keepWorkingFile(state.root, request.path);
    // True when the file reads back as it was, either at once or after the kept bytes were put
    // back. It may therefore write, and the second comparison is needed because a successful write
    // alone does not prove the result. An unknown earlier state gives false and nothing is
    // written.
    const auto restored = [&] {
        if (!before)
            return false;
        if (workingFileState(state.root, request.path) == before)
            return true;
        return kept && putBack(*kept) && workingFileState(state.root, request.path) == before;
    };
    GitResult result;
    try {
        result = runner_.run(state.root,
            { QStringLiteral("apply"), QStringLiteral("--reverse"), QStringLiteral("--whitespace=nowarn"),
                QStringLiteral("-") },
            token, { .standardInput = patch });
    } catch (const Domain::OperationCanceledException&) {
        // The result is dropped: the answer is Uncertain whether or not the file could be put
        // back.
        restored();
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::interrupted() };
    } catch (const GitOutputLimitException&) {
        // Ended past its output limit, git may have written part of the file.
        restored();
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::interrupted() };
    }
    if (result.exitCode != 0) {
        if (restored())
            return GitWriteResult::rejected(
                IndexOutcomeText::notTaken(request.action, request.lines), GitOutputText::details(result));
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::unverified(),
            .details = GitOutputText::details(result) };
    }
    // The file changed; only a read of it may say how.
    try {
        // The patch fits forward again when its change is gone from the file: if it adds a line,
        // the reverse run removed that line and the check finds room to add it once more. --check
        // writes nothing, and the run takes no stop token, so a late stop cannot hide a discard
        // that was done.
        const GitResult check = runner_.run(state.root,
            { QStringLiteral("apply"), QStringLiteral("--check"), QStringLiteral("--whitespace=nowarn"),
                QStringLiteral("-") },
            Domain::CancellationToken::none(), { .standardInput = patch });
        if (check.exitCode == 0)
            return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                .message = IndexOutcomeText::taken(request.action, request.lines) };
    } catch (const std::exception&) {
    }
    // Reached when the patch no longer fits forward or the check itself threw; the file is left as
    // git wrote it.
    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = Domain::WriteOutcomeText::unverified() };
}

} // namespace Orvo::Infrastructure
