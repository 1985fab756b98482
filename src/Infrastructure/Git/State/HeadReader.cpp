/*
 * Finds out what HEAD points at and reads single facts about commits, either straight from the ref
 * files or by running git. The file route answers only for plain layouts and gives nothing at the
 * first doubt, so an empty result means undecided and not that HEAD or the ref is absent. The git
 * route runs rev-parse first and symbolic-ref only when that fails, which separates a resolved
 * HEAD from an unborn branch. The commit methods refuse an empty or option-like operand before git
 * starts, then parse the output or leave that to CommitObject.
 */
#include "Infrastructure/Git/State/HeadReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/CommitObject.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Orvo::Infrastructure {

namespace {

QStringView trimCarriageReturns(QStringView text)
{
    while (!text.isEmpty() && text.front() == u'\r')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u'\r')
        text.chop(1);
    return text;
}

void checkCommitArgument(const QString& commit)
{
    // An operand that git would take for an option is never passed on.
    if (commit.isEmpty() || commit.startsWith(u'-'))
        throw Domain::ArgumentException(QStringLiteral("A commit is required."));
}

// The bytes of a regular file that is not a symbolic link, up to the limit; nothing when there is
// no such file. Any other doubt (a folder, a link, a read error, a longer file) is a failure.
struct SmallFile {
    // Set only when opening reports ENOENT. If this is false and bytes is empty, the file exists
    // or could not be judged, and callers must not treat it as absent.
    bool missing = false;
    std::optional<QByteArray> bytes;
};

SmallFile readSmallFile(const QString& path, qsizetype limit)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, and
    // O_NONBLOCK keeps a named pipe at this path from blocking the open until a writer appears.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return SmallFile { .missing = errno == ENOENT };
    SmallFile file;
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit) {
        // One byte more than the reported size reveals a file that grows while it is read. A
        // 41-byte file gets a buffer of 42: reading 41 bytes leaves one free and is accepted, a
        // 42nd byte fills the buffer and the content is dropped.
        QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            const ssize_t count = ::read(descriptor, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
            // A signal interrupted the read before any byte arrived; the same position is tried
            // again.
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0 || (size += count) == bytes.size())
                break;
        }
        if (size < bytes.size()) {
            bytes.truncate(size);
            file.bytes = std::move(bytes);
        }
    }
    ::close(descriptor);
    return file;
}

bool isObjectId(QByteArrayView text)
{
    // Git writes SHA-1 ids with 40 hexadecimal digits and SHA-256 ids with 64, in lower case;
    // abbreviated and upper-case ids are refused.
    if (text.size() != 40 && text.size() != 64)
        return false;
    return std::all_of(
        text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A commit id alone on its line, as git writes a loose ref or a detached HEAD.
std::optional<QByteArray> objectIdLine(const QByteArray& bytes)
{
    // The line feed is required, so an id whose line is cut short is not accepted.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const QByteArrayView id = QByteArrayView(bytes).chopped(1);
    if (!isObjectId(id))
        return std::nullopt;
    return id.toByteArray();
}

// A branch name (after "refs/heads/") of the plainest kind, whose loose file lies at that name
// below "refs/heads" and about which git has nothing to complain.
bool isPlainBranchName(QByteArrayView name)
{
    if (name.isEmpty() || name.size() > 255 || name.startsWith('/') || name.endsWith('/') || name.endsWith('.')
        || name.endsWith(".lock") || name.contains("..") || name.contains("//") || name.contains("@{")
        || name.contains("/.") || name.startsWith('.') || name == "@")
        return false;
    // Bytes outside ASCII fail whether char is signed (negative, so not above the space) or
    // unsigned (not below 127). Accepted names therefore survive the Latin-1 conversions in this
    // code unchanged.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && c != '~' && c != '^' && c != ':' && c != '?' && c != '*' && c != '[' && c != '\\';
    });
}

// The commit id packed-refs holds for the ref: nothing when it holds none, an empty id when the
// file cannot be trusted to answer (unreadable, or the ref listed twice).
std::optional<QByteArray> packedId(const QString& commonDirectory, const QByteArray& ref)
{
    const SmallFile packed
        = readSmallFile(commonDirectory + QStringLiteral("/packed-refs"), qsizetype(256) * 1024 * 1024);
    if (packed.missing)
        return std::nullopt;
    if (!packed.bytes)
        return QByteArray();
    std::optional<QByteArray> found;
    const QByteArray& text = *packed.bytes;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        // The last line may lack its line feed; it then ends with the text, and the next start
        // lies past the end and stops the loop.
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        start = end + 1;
        const qsizetype space = line.indexOf(' ');
        // Only "<id> <ref>" lines can match. The "# pack-refs" header has other text after its
        // first space, and the "^<id>" line that follows an annotated tag has no space at all.
        if (space < 0 || line.sliced(space + 1) != ref)
            continue;
        // The scan goes on after a match so that a second entry for the same ref is noticed.
        if (found || !isObjectId(line.first(space)))
            return QByteArray();
        found = line.first(space).toByteArray();
    }
    return found;
}

} // namespace

std::optional<HeadPair> HeadReader::fromFiles(const QString& gitDirectory, const QString& commonDirectory)
{
    if (gitDirectory.isEmpty() || commonDirectory.isEmpty())
        return std::nullopt;
    // The reftable store keeps no ref in a file of its own.
    struct stat reftable = {};
    const QByteArray reftablePath = QFile::encodeName(commonDirectory + QStringLiteral("/reftable"));
    // Any entry of this name counts, even a dangling link, because lstat does not follow it. An
    // error other than ENOENT leaves the question open and also ends the file route.
    if (::lstat(reftablePath.constData(), &reftable) == 0 || errno != ENOENT)
        return std::nullopt;

    const SmallFile headFile = readSmallFile(gitDirectory + QStringLiteral("/HEAD"), 4096);
    if (!headFile.bytes)
        return std::nullopt;
    const QByteArray& head = *headFile.bytes;
    if (std::optional<QByteArray> detached = objectIdLine(head))
        return HeadPair { QString::fromLatin1(*detached), std::nullopt };

    static const QByteArray prefix = "ref: refs/heads/";
    if (!head.startsWith(prefix) || !head.endsWith('\n'))
        return std::nullopt;
    // For "ref: refs/heads/main" and its line feed, 21 bytes in all, this drops the 5 bytes of
    // "ref: " and the final one, leaving the 15 of "refs/heads/main"; taking 11 more off the front
    // gives "main".
    const QByteArray ref = head.sliced(5, head.size() - 6);
    const QByteArrayView name = QByteArrayView(ref).sliced(11);
    if (!isPlainBranchName(name))
        return std::nullopt;
    const QString branch = QString::fromLatin1(name);

    // The loose file comes first because its value overrides a packed one. The order also covers a
    // concurrent pack: git writes packed-refs before it removes the loose file, so a ref gone from
    // here is found there.
    const SmallFile loose = readSmallFile(commonDirectory + u'/' + QString::fromLatin1(ref), 4096);
    if (loose.bytes) {
        const std::optional<QByteArray> id = objectIdLine(*loose.bytes);
        if (!id)
            return std::nullopt;
        return HeadPair { QString::fromLatin1(*id), branch };
    }
    // Something is at the path but could not be read as a small regular file, so packed-refs,
    // which may hold an older id, must not answer in its place.
    if (!loose.missing)
        return std::nullopt;
    const std::optional<QByteArray> packed = packedId(commonDirectory, ref);
    if (packed && packed->isEmpty())
        return std::nullopt;
    // With neither a loose nor a packed id the branch is unborn: the pair names the branch and
    // leaves head empty.
    return HeadPair { packed ? std::optional<QString>(QString::fromLatin1(*packed)) : std::nullopt, branch };
}

// Looks at the loose file alone. A ref that exists only in packed-refs gives nothing, so an empty
// result does not show that the ref is missing.
std::optional<QString> HeadReader::looseIdFromFiles(const QString& commonDirectory, const QString& ref)
{
    if (commonDirectory.isEmpty() || !ref.startsWith(QStringLiteral("refs/")))
        return std::nullopt;
    const QByteArray name = ref.toUtf8();
    // The name check covers what follows "refs/", so tags and remote refs pass as well:
    // "refs/tags/v1" is checked as "tags/v1".
    if (!isPlainBranchName(QByteArrayView(name).sliced(5)))
        return std::nullopt;
    struct stat reftable = {};
    const QByteArray reftablePath = QFile::encodeName(commonDirectory + QStringLiteral("/reftable"));
    if (::lstat(reftablePath.constData(), &reftable) == 0 || errno != ENOENT)
        return std::nullopt;
    const SmallFile loose = readSmallFile(commonDirectory + u'/' + ref, 4096);
    if (!loose.bytes)
        return std::nullopt;
    const std::optional<QByteArray> id = objectIdLine(*loose.bytes);
    if (!id)
        return std::nullopt;
    return QString::fromLatin1(*id);
}

HeadReader::HeadReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<QString> HeadReader::localBranchName(QStringView fullName)
{
    // "refs/heads/" alone names no branch: an empty name is never returned.
    if (fullName.size() > 11 && fullName.startsWith(u"refs/heads/"))
        return fullName.sliced(11).toString();
    return std::nullopt;
}

HeadPair HeadReader::read(const QString& folder, const Domain::CancellationToken& token) const
{
    // One run prints two lines, the commit id and then the full ref name. On a detached HEAD the
    // second line is "HEAD", which localBranchName turns into no branch. Any exit code is allowed
    // because an unborn branch makes rev-parse fail.
    const GitResult parsed = runner_.run(folder,
        { QStringLiteral("rev-parse"), QStringLiteral("HEAD"), QStringLiteral("--symbolic-full-name"),
            QStringLiteral("HEAD") },
        token, { .allowedExit = AllowedExit::any });
    if (parsed.exitCode == 0) {
        const QString text = GitBytes::text(parsed.standardOutput);
        const QList<QStringView> parts = QStringView(text).split(u'\n');
        // The split must give exactly the id and the name; one line, or a further line feed left
        // in the text, is refused rather than guessed at.
        if (parts.size() != 2)
            throw Domain::FormatException(QStringLiteral("Invalid HEAD record."));
        return HeadPair { trimCarriageReturns(parts[0]).toString(), localBranchName(trimCarriageReturns(parts[1])) };
    }
    // HEAD names a branch without commits, or cannot be resolved at all.
    // Exit code 1: HEAD is not a symbolic ref.
    const GitResult symbolic
        = runner_.run(folder, { QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"), QStringLiteral("HEAD") },
            token, { .allowedExit = AllowedExit::zeroOrOne });
    if (symbolic.exitCode == 1)
        return HeadPair {};
    // Rev-parse failed but HEAD is symbolic, so there is no commit id to report. A target outside
    // "refs/heads/" leaves the branch empty too.
    return HeadPair { std::nullopt, localBranchName(GitBytes::text(symbolic.standardOutput)) };
}

RootRefs HeadReader::readRootRefs(
    const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const
{
    if (!snapshot.gitDirectory || snapshot.gitDirectory->isEmpty())
        return RootRefs {};
    const QString& gitDirectory = *snapshot.gitDirectory;
    // Without a separate common directory, as in a repository that is not a linked worktree, the
    // git directory holds the shared refs itself.
    const QString commonDirectory = snapshot.commonDirectory.value_or(gitDirectory);
    return RootRefs::read(runner_, snapshot.root, gitDirectory, commonDirectory, token);
}

CommitPair HeadReader::readCommit(
    const QString& folder, const QString& commit, const Domain::CancellationToken& token) const
{
    checkCommitArgument(commit);
    // The signature option overrides a log.showSignature setting, whose extra output would upset
    // the parsing. The closing "--" makes git take the operand as a revision and not as a path.
    const GitResult result = runner_.run(folder,
        { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("--no-show-signature"),
            QStringLiteral("--format=%P%x00%T"), commit, QStringLiteral("--") },
        token);
    const QString text = GitBytes::text(result.standardOutput);
    const QList<QStringView> parts = QStringView(text).split(QChar(0));
    // The NUL is printed even for a root commit, so its empty parent list still gives two parts,
    // the first one empty.
    if (parts.size() != 2)
        throw Domain::FormatException(QStringLiteral("Invalid commit metadata."));
    return CommitPair { parts[0].toString(), parts[1].toString() };
}

bool HeadReader::namesParent(const QString& folder, const QString& commit, const Domain::CancellationToken& token) const
{
    checkCommitArgument(commit);
    // The raw object is read because it lists the parents as stored. At the boundary of a shallow
    // clone, "git show" reports no parents for a commit whose object still names them.
    const GitResult result
        = runner_.run(folder, { QStringLiteral("cat-file"), QStringLiteral("commit"), commit }, token);
    return CommitObject::namesParent(result.standardOutput);
}

std::optional<QByteArray> HeadReader::readMessage(
    const QString& folder, const QString& commit, const Domain::CancellationToken& token) const
{
    checkCommitArgument(commit);
    const GitResult result
        = runner_.run(folder, { QStringLiteral("cat-file"), QStringLiteral("commit"), commit }, token);
    // The bytes are passed on undecoded: a commit can carry an encoding header that names a
    // character set other than UTF-8.
    return CommitObject::message(result.standardOutput);
}

} // namespace Orvo::Infrastructure
