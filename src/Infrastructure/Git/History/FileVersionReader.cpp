/*
 * Saves a file's content at a revision, and tells whether restoring a path would overwrite work
 * git does not hold. Saving streams git's output into a temporary file beside the destination,
 * swaps in the stored LFS object if the content proves to be a pointer, and renames the file into
 * place as the last step. The overwrite check writes no file: it compares the blob id of what is
 * on disk with the revision's entry and then with the index's.
 */
#include "Infrastructure/Git/History/FileVersionReader.h"

#include "Domain/Diff/LfsPointer.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitEntries.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

// The most bytes a pointer file can have that this save still recognises.
constexpr qint64 pointerBytes = 1024;

// Reads errno, so it must be called directly after the system call that failed.
[[noreturn]] void failIo(const QString& what)
{
    throw Domain::IOException(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

// Eight characters, a dot and three characters.
QString randomName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    for (int at = 0; at < 12; ++at)
        name += at == 8 ? QChar(u'.') : QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(36)]);
    return name;
}

// A temporary file created by this save, removed unless it was moved into place.
class TemporaryFile {
public:
    // O_EXCL makes an existing name an error instead of opening that file. The destructor does not
    // run when this constructor throws, so a file that was already there is not removed.
    explicit TemporaryFile(const QString& path)
        : path_(path)
        , descriptor_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666))
    {
        if (descriptor_ < 0)
            failIo(QStringLiteral("Could not create ") + path);
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        close();
        if (!moved_)
            ::unlink(QFile::encodeName(path_).constData());
    }

    // Bytes are only collected here until the buffer reaches its limit, so a write error may
    // surface in a later call or in closeAndMove().
    void write(const char* data, qint64 size)
    {
        buffer_.append(data, size);
        if (buffer_.size() >= FileVersionReader::bufferSize)
            flush();
    }

    void flush()
    {
        qint64 written = 0;
        while (written < buffer_.size()) {
            // One call may accept only part of the bytes, so the loop continues from what was
            // written; an interrupted call is simply repeated.
            const ssize_t count
                = ::write(descriptor_, buffer_.constData() + written, static_cast<size_t>(buffer_.size() - written));
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                failIo(QStringLiteral("Could not write ") + path_);
            }
            written += count;
        }
        buffer_.clear();
    }

    // Replaces what was written so far.
    void restart()
    {
        // Unflushed bytes must go as well as those in the file. The seek is needed because
        // truncating leaves the write position where it was, and the next write would then leave a
        // gap of zeros in front.
        buffer_.clear();
        if (::ftruncate(descriptor_, 0) != 0 || ::lseek(descriptor_, 0, SEEK_SET) != 0)
            failIo(QStringLiteral("Could not write ") + path_);
    }

    void closeAndMove(const QString& destination)
    {
        flush();
        // Closing can report a write error that was delayed, so it is checked before the
        // destination is touched. The descriptor is reset even on failure, or the destructor would
        // close a number that may by then belong to another file.
        if (::close(descriptor_) != 0) {
            descriptor_ = -1;
            failIo(QStringLiteral("Could not write ") + path_);
        }
        descriptor_ = -1;
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(destination).constData()) != 0)
            failIo(QStringLiteral("Could not replace ") + destination);
        // Set only after the rename succeeded, so a failed move still removes the temporary file.
        moved_ = true;
    }

private:
    void close()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

    QString path_;
    int descriptor_;
    QByteArray buffer_;
    bool moved_ = false;
};

} // namespace

FileVersionReader::FileVersionReader(PresetGitRunner runner)
    : runner_(runner)
    , storage_(std::move(runner))
{
}

Domain::SavedFileVersion FileVersionReader::save(const QString& root, const QString& revision,
    const Domain::GitPath& path, const QString& destination, const Domain::CancellationToken& token) const
{
    // A leading "-" would be read as an option, and an empty revision would turn the argument into
    // ":path", which names the index's version.
    if (revision.isEmpty() || revision.startsWith(u'-'))
        throw Domain::ArgumentException(QStringLiteral("Invalid revision."));
    token.throwIfCancellationRequested();
    // The file is created in the destination's own folder because a rename cannot cross file
    // systems.
    TemporaryFile temporary(QFileInfo(destination).absoluteDir().filePath(randomName()));

    // Only the first bytes can be a pointer; they are kept to look at once git is done.
    const QByteArray head = runner_.stream<QByteArray>(root,
        { QStringLiteral("cat-file"), QStringLiteral("--filters"), revision + u':' + path.display() },
        [&temporary](GitOutputStream& output, const Domain::CancellationToken& readToken) {
            QByteArray first;
            qint64 total = 0;
            QByteArray chunk(static_cast<qsizetype>(bufferSize), Qt::Uninitialized);
            for (;;) {
                const qint64 count = output.read(chunk.data(), chunk.size(), readToken);
                if (count == 0)
                    return total <= pointerBytes ? first : QByteArray();
                // Up to one byte more than the pointer limit is kept, and the total decides
                // whether it counts. Chunks of 1000 and 500 bytes keep 1000 and then 25, but the
                // total of 1500 exceeds 1024, so an empty array is returned.
                if (total < pointerBytes)
                    first.append(chunk.constData(), std::min(count, pointerBytes + 1 - total));
                total += count;
                temporary.write(chunk.constData(), count);
            }
        },
        token,
        { .extraEnvironment = GitEnvironment { { QStringLiteral("GIT_LFS_SKIP_SMUDGE"), QStringLiteral("1") } } });

    Domain::SavedFileVersion saved;
    const std::optional<Domain::LfsPointer> pointer
        = head.isEmpty() ? std::nullopt : Domain::LfsPointer::parse(GitBytes::text(head).split(u'\n'));
    // The attribute is asked for only when the content parses as a pointer, which spares ordinary
    // files another git process.
    if (pointer && lfsFiltered(root, path, token)) {
        QFile stored(LfsStorage::storedPath(storage_.objects(root, token), pointer->oid));
        // When the object cannot be opened, the temporary file still holds the pointer text from
        // git, and that is what gets moved. For this reason restart() waits until the open has
        // succeeded.
        if (!stored.open(QIODevice::ReadOnly)) {
            saved = Domain::SavedFileVersion { .notDownloaded = true, .lfsSize = pointer->size };
        } else {
            temporary.restart();
            QByteArray chunk(static_cast<qsizetype>(bufferSize), Qt::Uninitialized);
            for (;;) {
                token.throwIfCancellationRequested();
                const qint64 count = stored.read(chunk.data(), chunk.size());
                if (count < 0)
                    throw Domain::IOException(QStringLiteral("Could not read ") + stored.fileName());
                if (count == 0)
                    break;
                temporary.write(chunk.constData(), count);
            }
        }
    }
    // The last point at which cancelling leaves the destination untouched.
    token.throwIfCancellationRequested();
    temporary.closeAndMove(destination);
    return saved;
}

Domain::UnkeptWork FileVersionReader::unkeptWork(const QString& root, const QString& revision,
    const Domain::GitPath& path, const Domain::CancellationToken& token) const
{
    if (revision.isEmpty() || revision.startsWith(u'-'))
        throw Domain::ArgumentException(QStringLiteral("Invalid revision."));
    const QByteArray file = QFile::encodeName(RepositoryPathGuard::safePath(root, path.display()));
    struct stat status { };
    // lstat does not follow links, so a link is judged as itself, even one whose target is
    // missing.
    if (::lstat(file.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    // The blob id git would store for what is there now.
    QString working;
    // Git stores a link as a blob holding its target text. Given the path, hash-object would read
    // the file behind the link, so the target is passed on standard input, without filters.
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(file.constData(), target.data(), static_cast<size_t>(target.size()));
        // An unreadable link is still reported as present, only without an id.
        if (length < 0)
            return { .present = true, .blobId = {} };
        target.truncate(length);
        working = GitBytes::text(
            runner_
                .run(root, { QStringLiteral("hash-object"), QStringLiteral("--no-filters"), QStringLiteral("--stdin") },
                    token, { .standardInput = target })
                .standardOutput)
                      .trimmed();
    } else {
        working = GitBytes::text(
            runner_.run(root, { QStringLiteral("hash-object"), QStringLiteral("--"), path.display() }, token)
                .standardOutput)
                      .trimmed();
    }
    // "mode type id<TAB>path" of the revision, and "mode id stage<TAB>path" of the index.
    const auto idOf = [&path](const QByteArray& records, qsizetype field, const QByteArray& stage) {
        // The path is compared byte for byte because git's path argument can match other entries
        // too, such as the files below a folder. The id is field 2 in "100644 blob id" and field 1
        // in "100644 id 0". The empty piece after the final NUL has no tab and is passed over.
        for (const QByteArray& record : records.split('\0')) {
            const qsizetype tab = record.indexOf('\t');
            const QList<QByteArray> fields = record.left(tab).split(' ');
            if (tab > 0 && record.mid(tab + 1) == path.bytes() && fields.size() == 3
                && (stage.isEmpty() || fields[2] == stage))
                return std::optional<QString>(QString::fromLatin1(fields[field]));
        }
        return std::optional<QString>();
    };
    const GitResult committed = runner_.run(root,
        { QStringLiteral("ls-tree"), QStringLiteral("-z"), revision, QStringLiteral("--"), path.display() }, token);
    // No matching entry gives an empty optional, which never equals the working id, so a path
    // absent from the revision goes on to the index check.
    if (idOf(committed.standardOutput, 2, {}) == working)
        return {};
    const GitResult staged = runner_.run(root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"),
            path.display() },
        token);
    // Stage "0" is the normal entry; the stages 1 to 3 of an unresolved conflict do not count as a
    // match.
    if (idOf(staged.standardOutput, 1, "0") == working)
        return {};
    return { .present = true, .blobId = working };
}

bool FileVersionReader::lfsFiltered(
    const QString& root, const Domain::GitPath& path, const Domain::CancellationToken& token) const
{
    // The attributes "cat-file --filters" applied: those of the working tree and the index.
    const GitResult result = runner_.run(root,
        { QStringLiteral("check-attr"), QStringLiteral("-z"), QStringLiteral("--stdin"), QStringLiteral("filter") },
        token, { .standardInput = path.bytes() + '\0' });
    const QList<QByteArray> records = NulRecordReader::recordList(result.standardOutput);
    // One path and one attribute give exactly three records: the path, the attribute's name and
    // its value.
    if (records.size() != 3)
        throw Domain::FormatException(QStringLiteral("Invalid attribute answer."));
    return GitEntries::haveLfsFilter(records);
}

} // namespace Orvo::Infrastructure
