#include "Infrastructure/Git/Index/FileVersionWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Index/WorkingFileStamp.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace FileVersionText = Domain::FileVersionText;
namespace WriteOutcomeText = Domain::WriteOutcomeText;

namespace {

GitWriteResult versionOutcome(GitWriteOutcome outcome, const QString& message, const QString& details = {})
{
    return GitWriteResult { .outcome = outcome, .message = message, .details = details };
}

// A stop that a fresh look proved changed nothing: what the router says of the same failure.
GitWriteResult versionStoppedUnchanged(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::OperationCanceledException&) {
        return versionOutcome(GitWriteOutcome::Cancelled, WriteOutcomeText::operationCanceled());
    } catch (const GitOutputLimitException&) {
        return GitWriteResult::rejected(WriteOutcomeText::tooMuchOutput());
    } catch (const std::exception& error) {
        if (GitFailures::isExpected(error))
            return GitWriteResult::rejected(WriteOutcomeText::couldNotComplete());
    } catch (...) {
    }
    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified());
}

// An existing folder (not a link to one) at the path under the root.
bool isFolder(const QString& root, const QString& path)
{
    const QByteArray full = QFile::encodeName(RepositoryPathGuard::safePath(root, path));
    struct stat entry { };
    return ::lstat(full.constData(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

[[noreturn]] void failIo(const QString& what)
{
    throw Domain::IOException(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

// The entry of one path in a commit's tree, as "ls-tree -z" lists it ("mode type id<TAB>path").
struct TreeEntry {
    QByteArray mode;
    QByteArray type;
    QString objectId;
};

std::optional<TreeEntry> treeEntry(const QByteArray& listing, const QByteArray& path)
{
    for (const QByteArray& record : listing.split('\0')) {
        const qsizetype tab = record.indexOf('\t');
        if (tab < 0 || record.mid(tab + 1) != path)
            continue;
        const QList<QByteArray> fields = record.left(tab).split(' ');
        if (fields.size() == 3)
            return TreeEntry { .mode = fields[0], .type = fields[1], .objectId = QString::fromLatin1(fields[2]) };
    }
    return std::nullopt;
}

const QString replacementPrefix = QStringLiteral("orvo-restore-");

// The device of the folder; nothing when it cannot be told.
std::optional<dev_t> deviceOf(const QString& folder)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return std::nullopt;
    return status.st_dev;
}

// Removes the new versions a restore that was killed left in the git directory: those no restore holds locked.
void removeLeftReplacements(const QString& gitDirectory)
{
    const QDir folder(gitDirectory);
    for (const QString& name : folder.entryList(
             { replacementPrefix + u'*' }, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(descriptor);
    }
}

// The new version of a working file, made under a name of its own (created exclusively) and moved over it in one
// rename; removed unless it was moved. It is made in the git directory, where no commit takes it and the next
// restore removes it when a killed one left it (it is locked while it is written), unless the git directory lies on
// another file system; then beside the file, hidden.
class ReplacementFile {
public:
    ReplacementFile(const QString& fullPath, const std::optional<QString>& gitDirectory)
        : fullPath_(fullPath)
    {
        const QFileInfo file(fullPath);
        const QString id = QUuid::createUuid().toString(QUuid::Id128);
        const std::optional<dev_t> device = gitDirectory ? deviceOf(*gitDirectory) : std::nullopt;
        if (device && device == deviceOf(file.absolutePath())) {
            removeLeftReplacements(*gitDirectory);
            path_ = QDir(*gitDirectory).filePath(replacementPrefix + id);
        } else {
            path_ = file.absoluteDir().filePath(
                QStringLiteral(".") + file.fileName() + QStringLiteral(".orvo-restore-") + id);
        }
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!moved_)
            ::unlink(QFile::encodeName(path_).constData());
    }

    // A regular file, executable when asked.
    void create(bool executable)
    {
        descriptor_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            executable ? 0777 : 0666);
        if (descriptor_ < 0)
            failIo(QStringLiteral("Could not create ") + path_);
        // Held until the rename, so another restore never takes it for one a killed restore left.
        ::flock(descriptor_, LOCK_EX | LOCK_NB);
    }

    // A symbolic link to the target.
    void link(const QByteArray& target)
    {
        if (::symlink(target.constData(), QFile::encodeName(path_).constData()) != 0)
            failIo(QStringLiteral("Could not create ") + path_);
    }

    void write(const char* data, qint64 size)
    {
        qint64 written = 0;
        while (written < size) {
            const ssize_t count = ::write(descriptor_, data + written, static_cast<size_t>(size - written));
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                failIo(QStringLiteral("Could not write ") + path_);
            }
            written += count;
        }
    }

    // Puts the file on the disk, then moves it over the working file and puts the folder's entry on the disk.
    // False when the rename was refused (a folder is in the way): nothing changed then.
    bool replace()
    {
        if (descriptor_ >= 0) {
            const bool synced = ::fsync(descriptor_) == 0;
            const bool closed = ::close(descriptor_) == 0;
            descriptor_ = -1;
            if (!synced || !closed)
                failIo(QStringLiteral("Could not write ") + path_);
        }
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(fullPath_).constData()) != 0)
            return false;
        moved_ = true;
        const int folder = ::open(
            QFile::encodeName(QFileInfo(fullPath_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }

private:
    QString fullPath_;
    QString path_;
    int descriptor_ = -1;
    bool moved_ = false;
};

GitWriteResult versionFallback(const std::optional<GitResult>& result, const std::exception_ptr&)
{
    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), GitOutputText::details(result));
}

// Writes the commit's version of the entry into the replacement: a link's target as a link, a file's bytes through
// git's filters for the path. The refusal when the link's target cannot be read; a failed or stopped git throws.
std::optional<GitWriteResult> writeReplacement(const WriteCommandRunner& runner, ReplacementFile& replacement,
    const QString& root, const QString& path, const QByteArray& mode, const QString& objectId, QByteArray& linkTarget,
    const CancellationToken& token)
{
    if (mode == "120000") {
        const GitResult target
            = runner.run(root, { QStringLiteral("cat-file"), QStringLiteral("blob"), objectId }, token);
        if (target.exitCode != 0 || target.standardOutput.contains('\0'))
            return GitWriteResult::rejected(FileVersionText::notRestored(), GitOutputText::details(target));
        linkTarget = target.standardOutput;
        replacement.link(linkTarget);
        return std::nullopt;
    }
    replacement.create(mode == "100755");
    // Git's filters for the path (line ends, LFS) make the working bytes, as a checkout would.
    runner.runner().stream<bool>(
        root, { QStringLiteral("cat-file"), QStringLiteral("--filters"), QStringLiteral("--path=") + path, objectId },
        [&replacement](GitOutputStream& output, const CancellationToken& readToken) {
            QByteArray chunk(64 * 1024, Qt::Uninitialized);
            for (;;) {
                const qint64 count = output.read(chunk.data(), chunk.size(), readToken);
                if (count == 0)
                    return true;
                replacement.write(chunk.constData(), count);
            }
        },
        token);
    return std::nullopt;
}

} // namespace

FileVersionWriter::FileVersionWriter(WriteCommandRunner runner)
    : runner_(std::move(runner))
{
}

bool FileVersionWriter::sameAsCommit(
    const Domain::RestoreFileRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    return runner_
               .run(state.root,
                   { QStringLiteral("diff"), QStringLiteral("--quiet"), request.commit, QStringLiteral("--"),
                       request.path.display() },
                   token)
               .exitCode
        == 0;
}

GitWriteResult FileVersionWriter::restore(
    const Domain::RestoreFileRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString path = request.path.display();
    if (sameAsCommit(request, state, token))
        return versionOutcome(GitWriteOutcome::Succeeded, FileVersionText::alreadyRestored(path, request.commit));
    const QString fullPath = RepositoryPathGuard::safePath(state.root, path);
    const GitResult listed = runner_.run(state.root,
        { QStringLiteral("ls-tree"), QStringLiteral("-z"), request.commit, QStringLiteral("--"), path }, token);
    const std::optional<TreeEntry> entry
        = listed.exitCode == 0 ? treeEntry(listed.standardOutput, request.path.bytes()) : std::nullopt;
    // A file or link of the commit is written here, old or new whole at every moment; a submodule, a folder, a
    // path the commit lacks or a link on the way is left to git.
    const bool plainEntry = entry && entry->type == "blob"
        && (entry->mode == "100644" || entry->mode == "100755" || entry->mode == "120000");
    if (!plainEntry || RepositoryPathGuard::hasLink(state.root, fullPath) || isFolder(state.root, path)
        || !QFileInfo(fullPath).absoluteDir().exists())
        return restoreThroughGit(request, state, token);
    return replaceWorkingFile(request, state, entry->mode, entry->objectId, token);
}

bool FileVersionWriter::holdsOnlyCopy(const Domain::RestoreFileRequest& request, const RepositorySnapshot& state,
    const CancellationToken& token, QString& blob) const
{
    blob.clear();
    const QString fullPath = RepositoryPathGuard::safePath(state.root, request.path.display());
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0)
        return false;
    if (S_ISREG(status.st_mode)) {
        const GitResult hashed = runner_.run(
            state.root, { QStringLiteral("hash-object"), QStringLiteral("--"), request.path.display() }, token);
        if (hashed.exitCode == 0)
            blob = QString::fromLatin1(hashed.standardOutput.trimmed());
    }
    const GitResult staged = runner_.run(state.root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"),
            request.path.display() },
        token);
    // "mode id stage<TAB>path" of stage 0: the bytes git keeps of the path.
    std::optional<QString> indexed;
    for (const QByteArray& record : staged.standardOutput.split('\0')) {
        const qsizetype tab = record.indexOf('\t');
        const QList<QByteArray> fields = record.left(tab).split(' ');
        if (tab > 0 && record.mid(tab + 1) == request.path.bytes() && fields.size() == 3 && fields[2] == "0")
            indexed = QString::fromLatin1(fields[1]);
    }
    if (staged.exitCode != 0 || !indexed)
        return true;
    if (!S_ISREG(status.st_mode))
        return true;
    return blob.isEmpty() || blob != *indexed;
}

GitWriteResult FileVersionWriter::replaceWorkingFile(const Domain::RestoreFileRequest& request,
    const RepositorySnapshot& state, const QByteArray& mode, const QString& objectId,
    const CancellationToken& token) const
{
    const QString path = request.path.display();
    const QString fullPath = RepositoryPathGuard::safePath(state.root, path);
    // Bytes of the user's that git keeps nowhere (an ignored or untracked file, or changes not staged) go beside the
    // file unless the user agreed to replace them.
    // A change the rows the user saw list was asked about before the restore was sent.
    const bool listed = std::any_of(state.files.begin(), state.files.end(),
        [&](const Domain::FileStatus& row) { return row.path.isSame(request.path) && row.isUnstaged(); });
    // A change the user agreed to lose is replaced, unless the question named other bytes than the file holds now
    // (it changed since).
    QString working;
    const bool onlyCopy = holdsOnlyCopy(request, state, token, working);
    const bool agreed = request.replacesChanges && (!request.replacedBlob || working == *request.replacedBlob);
    const bool keepsCopy = onlyCopy && !agreed && (request.replacesChanges || !listed);
    ReplacementFile replacement(fullPath, state.gitDirectory);
    QByteArray linkTarget;
    const WorkingFileStamp before = WorkingFileStamp::of(state.root, request.path.bytes());
    // Git only reads here; the working file is ours to write, so a stop or a failure changed nothing unless a
    // fresh look finds the file touched by someone else meanwhile.
    const auto stopped = [&](GitWriteResult unchanged) {
        if (before.sameAs(WorkingFileStamp::of(state.root, request.path.bytes())))
            return unchanged;
        return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), unchanged.details);
    };
    try {
        if (std::optional<GitWriteResult> refused
            = writeReplacement(runner_, replacement, state.root, path, mode, objectId, linkTarget, token))
            return std::move(*refused);
        token.throwIfCancellationRequested();
    } catch (const Domain::OperationCanceledException&) {
        // Nothing was moved over the working file.
        return stopped(versionOutcome(GitWriteOutcome::Cancelled, WriteOutcomeText::operationCanceled()));
    } catch (const GitCommandException& error) {
        return stopped(GitWriteResult::rejected(FileVersionText::notRestored(), error.standardError()));
    } catch (const std::exception& error) {
        if (!GitFailures::isExpected(error) && !dynamic_cast<const GitOutputLimitException*>(&error))
            throw;
        return stopped(GitWriteResult::rejected(FileVersionText::notRestored()));
    }
    std::optional<WorkingFileKeeper> keeper;
    if (keepsCopy)
        keeper.emplace(fullPath,
            QFileInfo(fullPath).absoluteDir().filePath(QStringLiteral(".") + QFileInfo(fullPath).fileName()
                + QStringLiteral(".orvo-kept-") + QUuid::createUuid().toString(QUuid::Id128)),
            state.gitDirectory ? WorkingFileKeeper::copyPathIn(*state.gitDirectory, request.path.display())
                               : QString());
    if (keepsCopy && !keeper->holdsCopy())
        return GitWriteResult::rejected(FileVersionText::notRestored());
    if (!replacement.replace())
        return GitWriteResult::rejected(FileVersionText::notRestored());
    QString message = FileVersionText::restored(path, request.commit);
    if (keeper) {
        if (const std::optional<QString> kept = keeper->keepForUser())
            message
                += QLatin1Char(' ') + Domain::ConflictOutcomeText::versionKept(request.path.displayEscaped(), *kept);
    }
    // The file is the commit's now, whatever a read finds; a read that does not agree is for review.
    const bool proved = provesReplaced(request, state, mode, objectId, fullPath, linkTarget);
    return versionOutcome(proved ? GitWriteOutcome::Succeeded : GitWriteOutcome::Uncertain,
        proved ? message : WriteOutcomeText::unverified());
}

bool FileVersionWriter::provesReplaced(const Domain::RestoreFileRequest& request, const RepositorySnapshot& state,
    const QByteArray& mode, const QString& objectId, const QString& fullPath, const QByteArray& linkTarget) const
{
    const QString path = request.path.display();
    CancellationSource verification;
    verification.cancelAfter(verificationLimit);
    bool proved = false;
    try {
        // Git's comparison, or, for a path the index lacks (which that comparison counts as deleted), the file's
        // blob as git would stage it.
        proved = sameAsCommit(request, state, verification.token());
        if (!proved && mode == "120000") {
            QByteArray written(linkTarget.size() + 1, Qt::Uninitialized);
            const ssize_t length = ::readlink(
                QFile::encodeName(fullPath).constData(), written.data(), static_cast<size_t>(written.size()));
            proved = length >= 0 && written.left(length) == linkTarget;
        } else if (!proved) {
            const GitResult hashed = runner_.run(
                state.root, { QStringLiteral("hash-object"), QStringLiteral("--"), path }, verification.token());
            proved = hashed.exitCode == 0 && QString::fromLatin1(hashed.standardOutput.trimmed()) == objectId;
        }
    } catch (...) {
    }
    return proved;
}

GitWriteResult FileVersionWriter::restoreThroughGit(
    const Domain::RestoreFileRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString path = request.path.display();
    const auto sameAsCommit
        = [&](const CancellationToken& readToken) { return this->sameAsCommit(request, state, readToken); };

    const WorkingFileStamp before = WorkingFileStamp::of(root, request.path.bytes());
    const std::optional<StoppedWriteLock> lock = state.gitDirectory
        ? std::optional<StoppedWriteLock>(
            StoppedWriteLock(QStringList { QDir(*state.gitDirectory).filePath(QStringLiteral("index")) }))
        : std::nullopt;
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(root,
                    { QStringLiteral("restore"), QStringLiteral("--source=") + request.commit, QStringLiteral("--"),
                        path },
                    stepToken);
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& readToken) {
                const QString details = GitOutputText::details(result);
                const bool untouched = before.sameAs(WorkingFileStamp::of(root, request.path.bytes()));
                if (failure) {
                    if (untouched)
                        return versionStoppedUnchanged(failure);
                    if (sameAsCommit(readToken))
                        return versionOutcome(
                            GitWriteOutcome::Succeeded, FileVersionText::restored(path, request.commit));
                    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::stoppedAfterChanges());
                }
                if (result->exitCode != 0) {
                    if (untouched)
                        return GitWriteResult::rejected(FileVersionText::notRestored(), details);
                    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), details);
                }
                if (sameAsCommit(readToken))
                    return versionOutcome(
                        GitWriteOutcome::Succeeded, FileVersionText::restored(path, request.commit), details);
                return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), details);
            },
        .fallback = versionFallback,
        .timeLimit = std::nullopt,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = lock ? &*lock : nullptr,
    });
}

GitWriteResult FileVersionWriter::revert(
    const Domain::RevertFileRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString path = request.path.display();
    QStringList paths;
    QList<QByteArray> pathBytes;
    if (request.originalPath) {
        paths.append(request.originalPath->display());
        pathBytes.append(request.originalPath->bytes());
    }
    paths.append(path);
    pathBytes.append(request.path.bytes());
    for (const QString& each : paths) {
        if (isFolder(root, each))
            return GitWriteResult::rejected(FileVersionText::folderNow(each));
    }

    const GitResult diff = runner_.run(root,
        QStringList { QStringLiteral("diff-tree"), QStringLiteral("-p"), QStringLiteral("-M"),
            QStringLiteral("--binary"), QStringLiteral("--root"), QStringLiteral("--diff-merges=first-parent"),
            request.commit, QStringLiteral("--") }
            + paths,
        token);
    if (diff.exitCode != 0)
        return GitWriteResult::rejected(FileVersionText::commitToUndoGone(), GitOutputText::details(diff));
    const QByteArray patch = diff.standardOutput;
    if (setsOnlyTheExecutableBit(patch)) {
        const GitResult fileMode = runner_.run(root,
            { QStringLiteral("config"), QStringLiteral("--type=bool"), QStringLiteral("--get"),
                QStringLiteral("core.fileMode") },
            token);
        if (GitBytes::text(fileMode.standardOutput) == QStringLiteral("false"))
            return GitWriteResult::rejected(FileVersionText::onlyExecutableBit(request.commit, path));
    }

    const QStringList whitespace { QStringLiteral("--whitespace=nowarn"), QStringLiteral("-") };
    const QList<WorkingFileStamp> before = WorkingFileStamp::of(root, pathBytes);
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(root,
                    QStringList { QStringLiteral("apply"), QStringLiteral("--reverse") } + whitespace, stepToken,
                    { .standardInput = patch });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& readToken) {
                const bool untouched = WorkingFileStamp::allSame(before, WorkingFileStamp::of(root, pathBytes));
                const bool appliesForward
                    = runner_
                          .run(root, QStringList { QStringLiteral("apply"), QStringLiteral("--check") } + whitespace,
                              readToken, { .standardInput = patch })
                          .exitCode
                    == 0;
                const QString details = GitOutputText::details(result);
                if (failure) {
                    if (untouched)
                        return versionStoppedUnchanged(failure);
                    if (appliesForward)
                        return versionOutcome(
                            GitWriteOutcome::Succeeded, FileVersionText::reverted(path, request.commit));
                    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::stoppedAfterChanges());
                }
                if (result->exitCode == 0) {
                    if (appliesForward)
                        return versionOutcome(
                            GitWriteOutcome::Succeeded, FileVersionText::reverted(path, request.commit), details);
                    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), details);
                }
                if (!untouched)
                    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), details);
                if (appliesForward)
                    return GitWriteResult::rejected(FileVersionText::changesGone(path, request.commit), details);
                return GitWriteResult::rejected(FileVersionText::changedInTheSameLines(), details);
            },
        .fallback = versionFallback,
        .timeLimit = std::nullopt,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = nullptr,
    });
}

bool FileVersionWriter::setsOnlyTheExecutableBit(const QByteArray& diff)
{
    const QStringList lines = GitBytes::text(diff).split(QLatin1Char('\n'));
    return lines.size() == 4 && lines[2].startsWith(QStringLiteral("old mode "));
}

} // namespace Orvo::Infrastructure
