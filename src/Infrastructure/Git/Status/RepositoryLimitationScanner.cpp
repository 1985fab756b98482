/*
 * Collects the reasons not to write to a repository as user-facing sentences, and finds out
 * whether its index holds LFS files. A scan gathers the attribute texts outside the index, uses
 * them with the index fingerprint to look up a remembered answer, and otherwise goes from cheap
 * text searches to asking git about the index paths; sentences() then turns the result and the
 * configuration into text. startAhead() can launch some git runs before the configuration is
 * known, and detectLfs() takes their answers and ends the rest. Answers are immutable shared
 * objects, kept in this scanner or in the shared KnownGitFacts. The recovery index and lock checks
 * stand apart: they look at files in the git directory and run no git.
 */
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"

#include "Infrastructure/Git/Status/KnownGitFacts.h"

#include "Infrastructure/Git/Lfs/LfsAttributeSources.h"
#include "Infrastructure/Git/Lfs/LfsFilterRecords.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/Status/IndexAttributeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <future>

namespace Orvo::Infrastructure {

namespace {

// Whether another open file holds a lock on the file, as our own index transaction does on
// "index.lock" while it works. A file that cannot be opened counts as held.
//
// The probe only asks whether a shared lock would be refused (F_OFD_GETLK sees exclusive record
// locks of both kinds, our own open files' and other processes'), and it closes its descriptor.
// Closing any descriptor of a file releases every traditional record lock (F_SETLK) this process
// holds on it, so our own lock on "index.lock" must be an OFD lock (F_OFD_SETLK) or flock, never
// F_SETLK.
bool isHeld(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer should the path be a FIFO, and O_CLOEXEC
    // keeps the descriptor out of programs started meanwhile.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return true;

    bool held = false;
    // Zeroed fields matter here: l_start and l_len of 0 make the range the whole file, and the OFD
    // commands require l_pid to be 0.
    struct flock probe = {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    // The call writes its answer into the probe: l_type becomes F_UNLCK when a shared lock could
    // be placed, otherwise it describes the lock in the way. If the call itself fails, held stays
    // false and the flock probe below decides.
    if (::fcntl(descriptor, F_OFD_GETLK, &probe) == 0)
        held = probe.l_type != F_UNLCK;
    // Record locks and flock locks do not see each other on a local Linux file system, so a free
    // answer above says nothing about flock. Of the flock errors, EWOULDBLOCK alone means a
    // conflict; another error leaves the file counted as not held.
    if (!held) {
        // flock has no question form: a shared lock taken and dropped at once on this open file
        // only, which leaves every other lock as it was.
        if (::flock(descriptor, LOCK_SH | LOCK_NB) != 0)
            held = errno == EWOULDBLOCK;
        else
            ::flock(descriptor, LOCK_UN);
    }
    ::close(descriptor);
    return held;
}

// The bytes of a regular working file at the repository path, never through a symbolic link; nothing when there is no
// such file, it is larger than a megabyte, or it cannot be read.
std::optional<QByteArray> workingFileBytes(const QString& root, const QByteArray& path)
{
    // 1 << 20 is 1048576 bytes: a file of exactly that size is still returned, one byte more gives
    // nothing. The check follows each chunk, so at most 16384 bytes beyond the limit are gathered
    // first.
    constexpr qint64 largest = 1 << 20;
    try {
        const QString name = QString::fromUtf8(path);
        // Index paths are bytes, and decoding replaces invalid UTF-8. A path holding the byte FF
        // would come back as EF BF BD and could name a different file, so a path that does not
        // survive the round trip is left to git.
        if (name.toUtf8() != path)
            return std::nullopt;
        const QString full = RepositoryPathGuard::safePath(root, name);
        if (RepositoryPathGuard::hasLink(root, full) || !ReadOnlyFile::isFile(full))
            return std::nullopt;
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(full);
        if (!file)
            return std::nullopt;
        QByteArray bytes;
        char buffer[16384];
        for (;;) {
            const qint64 count = file->read(buffer, sizeof buffer);
            // What was read so far is returned when the loop ends. entriesMentionLfs() compares
            // its blob id with the index entry, so a file cut short or changed during the read
            // does not pass for the blob.
            if (count <= 0)
                break;
            bytes.append(buffer, count);
            if (bytes.size() > largest)
                return std::nullopt;
        }
        return bytes;
    } catch (const std::exception&) {
        // A failure here costs no answer: entriesMentionLfs() then puts the entry's blob on the
        // list it asks git about.
        return std::nullopt;
    }
}

// Whether the file holds a whole index; nothing when it cannot be read.
std::optional<bool> isWholeIndex(const QString& path, IndexFileCheck::ObjectFormat format)
{
    try {
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(path);
        // Nothing and false must stay apart: recoveryLimitations() calls a file incomplete, and
        // tells the user to delete it, only on false. An unreadable file is reported as one to
        // review.
        if (!file)
            return std::nullopt;
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const qint64 count = file->read(buffer, sizeof buffer);
            if (count <= 0)
                break;
            bytes.append(buffer, count);
        }
        return IndexFileCheck::isWhole(bytes, format);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Makes paths comparable by text: "/repo/.git/../.git" becomes "/repo/.git". Symbolic links are
// not resolved, so two names that reach one folder through a link stay different.
QString fullPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The text of a file, or the empty text when there is no file at the path.
QString fileText(const QString& path, const Domain::CancellationToken& token)
{
    // A directory or other non-file at the path also reads as empty. Unlike workingFileBytes(),
    // this catches no exceptions, so one thrown while reading ends the detection rather than
    // passing for an empty attribute file.
    if (!ReadOnlyFile::isFile(path))
        return {};
    std::optional<ReadOnlyFile> file = ReadOnlyFile::openIfExists(path);
    if (!file)
        return {};
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        token.throwIfCancellationRequested();
        const qint64 count = file->read(buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

// Without a program identity nothing is shared, and the answer stays in this scanner's attributes_
// alone.
void RepositoryLimitationScanner::remember(const std::shared_ptr<const AttributesCache>& cache) const
{
    if (const std::optional<QByteArray> identity = GitProgramIdentity::of(runner_))
        facts_->rememberAttributeFiles(*identity, cache);
}

RepositoryLimitationScanner::RepositoryLimitationScanner(PresetGitRunner runner, std::shared_ptr<KnownGitFacts> facts)
    : runner_(std::move(runner))
    , facts_(facts ? std::move(facts) : KnownGitFacts::shared())
{
}

std::pair<QStringList, bool> RepositoryLimitationScanner::scan(const QString& root, const QString& gitDirectory,
    const QString& commonDirectory, const QString& indexFingerprint, const GitConfiguration& configuration,
    bool lfsInstalled, const Domain::CancellationToken& token)
{
    token.throwIfCancellationRequested();
    const IndexFacts facts = detectLfs(root, gitDirectory, commonDirectory, indexFingerprint, configuration, token);
    return { sentences(gitDirectory, commonDirectory, configuration, facts, lfsInstalled), facts.lfs };
}

RepositoryLimitationScanner::IndexFacts RepositoryLimitationScanner::detectLfs(const QString& root,
    const QString& gitDirectory, const QString& commonDirectory, const QString& indexFingerprint,
    const GitConfiguration& configuration, const Domain::CancellationToken& token, Ahead* ahead,
    const QByteArray* indexBytes)
{
    // The attribute texts come first because they are part of the key under which readIndex()
    // looks up the remembered facts.
    const QString attributes = attributesOutsideTheIndex(root, commonDirectory, configuration, token, ahead);
    IndexFacts facts = readIndex(root, gitDirectory, indexFingerprint, isPartialClone(configuration), attributes, token,
        ahead, indexBytes, IndexFileCheck::objectFormat(configuration));
    // Ends what the detection did not take, such as the listing of attribute blobs after a cache
    // hit. When an exception skips this line, the destructor of Ahead does the same work.
    if (ahead)
        ahead->end();
    return facts;
}

RepositoryLimitationScanner::Ahead RepositoryLimitationScanner::startAhead(const QString& root,
    const QString& gitDirectory, const std::optional<QString>& indexFingerprint, const Domain::CancellationToken& token,
    bool indexBytesComing) const
{
    Ahead ahead;
    // A linked source lets end() cancel these runs without cancelling the caller's token, while a
    // cancelled caller still stops them.
    ahead.source_ = std::make_shared<Domain::CancellationSource>(Domain::CancellationSource::linkedTo(token));
    const Domain::CancellationToken runs = ahead.source_->token();
    // The configuration is not known yet, so a remembered answer is taken whatever
    // core.attributesFile it was made for. attributesOutsideTheIndex() compares the setting later
    // and asks git again if it differs.
    if (!attributes_.load()) {
        // Another scanner may know the files already, for the same program and environment.
        if (const std::optional<QByteArray> identity = GitProgramIdentity::of(runner_)) {
            if (std::shared_ptr<const AttributesCache> known = facts_->attributeFiles(*identity))
                attributes_.store(std::move(known));
        }
    }
    if (!attributes_.load()) {
        // The tasks outlive this call, so root, name and token are captured by copy. They also
        // capture this, so the scanner must outlive the returned Ahead, whose destructor waits for
        // them.
        const auto var = [this, root, runs](const QString& name) {
            return std::async(std::launch::async, [this, root, runs, name] {
                return runner_.run(root, { QStringLiteral("var"), name }, runs, { .allowedExit = AllowedExit::any });
            });
        };
        ahead.system_ = var(QStringLiteral("GIT_ATTR_SYSTEM"));
        ahead.global_ = var(QStringLiteral("GIT_ATTR_GLOBAL"));
    }
    const std::shared_ptr<const IndexFacts> cached = facts_->indexFacts(gitDirectory);
    // Only the git directory and fingerprint can be compared this early. Should the partial-clone
    // setting or the attribute texts turn out to differ, readIndex() misses its cache and lists
    // the entries itself.
    if (!indexBytesComing
        && (!cached || !indexFingerprint || cached->gitDirectory != gitDirectory
            || cached->fingerprint != *indexFingerprint)) {
        ahead.attributeObjects_ = std::async(std::launch::async,
            [this, root, runs] { return LfsAttributeSources::attributeObjects(runner_, root, runs); });
    }
    return ahead;
}

RepositoryLimitationScanner::Ahead::~Ahead()
{
    end();
}

// Cancelling before waiting keeps the wait short. wait() rather than get() leaves a run's
// exception unthrown, which the destructor relies on. A default-constructed or moved-from object
// has no source and no valid futures, so nothing happens. An Ahead serves one detection: a future
// waited for here stays valid, and a later get() would deliver the outcome of a cancelled run.
void RepositoryLimitationScanner::Ahead::end()
{
    if (source_)
        source_->cancel();
    for (std::future<GitResult>* run : { &global_, &system_ }) {
        if (run->valid())
            run->wait();
    }
    if (attributeObjects_.valid())
        attributeObjects_.wait();
}

QStringList RepositoryLimitationScanner::sentences(const QString& gitDirectory, const QString& commonDirectory,
    const GitConfiguration& configuration, const IndexFacts& facts, bool lfsInstalled)
{
    QStringList sentences = recoveryLimitations(gitDirectory, IndexFileCheck::objectFormat(configuration));
    // Git gives a linked worktree a git directory of its own beneath the common one; in a main
    // working tree the two are the same.
    if (!samePath(gitDirectory, commonDirectory))
        sentences.append(linkedWorktree());
    if (configuration.flag(QStringLiteral("core.sparsecheckout")))
        sentences.append(sparseCheckout());
    if (isPartialClone(configuration))
        sentences.append(partialClone());
    if (facts.lfs && !lfsInstalled)
        sentences.append(lfsNotSetUp());
    return sentences;
}

namespace {

// Sorting by name gives the sentences that list these files a steady order. The match is
// case-sensitive, so "ORVO-WRITE-1.INDEX" is not taken for one of ours.
QStringList recoveryIndexFiles(const QDir& folder)
{
    return folder.entryList({ QStringLiteral("orvo-write-*.index") },
        QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::Name);
}

} // namespace

QStringList RepositoryLimitationScanner::recoveryIndexes(const QString& gitDirectory, bool staleLock)
{
    const QDir folder(gitDirectory);
    const QStringList recovery = recoveryIndexFiles(folder);
    // The lock is not probed here: its mere existence withholds the list unless the caller has
    // already found it stale through indexLock().
    if (recovery.isEmpty() || (!staleLock && QFileInfo::exists(folder.filePath(QStringLiteral("index.lock")))))
        return {};
    return recovery;
}

RepositoryLimitationScanner::IndexLock RepositoryLimitationScanner::indexLock(
    const QString& gitDirectory, const QStringList& folders, std::chrono::seconds quiet)
{
    const QString path = QDir(gitDirectory).filePath(QStringLiteral("index.lock"));
    struct stat before = {};
    // lstat looks at the entry itself, so a symbolic link named index.lock is not followed. This
    // first record is taken before the probes so that a change during them shows up in the
    // comparison below.
    if (::lstat(QFile::encodeName(path).constData(), &before) != 0)
        return {};
    IndexLock lock { .exists = true };
    // A held lock is reported as existing and not stale, with no holder named, because the probe
    // does not tell who holds it.
    if (isHeld(path))
        return lock;
    const RunningPrograms::Use use = RunningPrograms::use(path, folders);
    lock.holder = use.other;
    if (!use.isFree())
        return lock;
    // Unchanged meanwhile, and quiet for long enough: the same file, the same size and last change.
    struct stat after = {};
    // The inode reveals a lock deleted and created anew under the same name, and the change time
    // reveals writes whose modification time was set back. If the file is gone by now, the result
    // still says it existed, but not that it is stale.
    if (::lstat(QFile::encodeName(path).constData(), &after) != 0 || after.st_ino != before.st_ino
        || after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec
        || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec || after.st_ctim.tv_sec != before.st_ctim.tv_sec
        || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
        return lock;
    // Age counts from the whole second: a modification time of 100.9 s is taken as 100, so a quiet
    // period of 3 s is reached when the clock shows 103. A time in the future gives a negative
    // age, which is not stale with the default period.
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(after.st_mtim.tv_sec)));
    lock.stale = S_ISREG(after.st_mode) && std::chrono::system_clock::now() - changed >= quiet;
    return lock;
}

QStringList RepositoryLimitationScanner::recoveryLimitations(
    const QString& gitDirectory, IndexFileCheck::ObjectFormat format)
{
    const QDir folder(gitDirectory);
    const QStringList recovery = recoveryIndexFiles(folder);
    if (recovery.isEmpty())
        return {};
    const QString lock = folder.filePath(QStringLiteral("index.lock"));
    // Existence is tested on its own because isHeld() answers true for a file it cannot open;
    // without this test a missing lock would look like a running write and hide the sentences.
    const bool besideLock = QFileInfo::exists(lock);
    // A lock our own transaction (or anyone else) still holds means a write is running right now.
    if (besideLock && isHeld(lock))
        return {};
    bool whole = false;
    QStringList incomplete;
    for (const QString& name : recovery) {
        // With one whole, one unreadable and one truncated file, whole becomes true and incomplete
        // holds one name, so two sentences follow, the one about whole files first.
        if (std::optional<bool> complete = isWholeIndex(folder.filePath(name), format); complete && !*complete)
            incomplete << name;
        else
            whole = true;
    }
    QStringList sentences;
    if (whole)
        sentences << (besideLock ? recoveryIndexBesideLock() : recoveryIndexNeedsReview());
    if (!incomplete.isEmpty())
        sentences << (besideLock ? incompleteRecoveryIndexBesideLock(incomplete) : incompleteRecoveryIndex(incomplete));
    return sentences;
}

bool RepositoryLimitationScanner::samePath(const QString& first, const QString& second)
{
    return fullPath(first) == fullPath(second);
}

bool RepositoryLimitationScanner::isPartialClone(const GitConfiguration& configuration)
{
    if (configuration.value(QStringLiteral("extensions.partialclone")))
        return true;
    // Matches keys such as "remote.origin.promisor" whatever the remote is called; a key that is
    // present but false does not count.
    for (const GitConfigEntry& entry : configuration.rawEntries()) {
        if (entry.key.endsWith(QStringLiteral(".promisor")) && configuration.flag(entry.key))
            return true;
    }
    return false;
}

QString RepositoryLimitationScanner::attributesOutsideTheIndex(const QString& root, const QString& commonDirectory,
    const GitConfiguration& configuration, const Domain::CancellationToken& token, Ahead* ahead)
{
    const std::optional<QString> attributesFile = configuration.value(QStringLiteral("core.attributesfile"));
    std::shared_ptr<const AttributesCache> cache = attributes_.load();
    // The futures are valid only if startAhead() found no remembered files and nobody has taken
    // the answers yet. Both are taken even when another scan has stored a matching answer
    // meanwhile; that answer is then kept.
    if (ahead && ahead->global_.valid()) {
        // Asked together with the configuration, so they answer for the same files.
        GitResult global;
        try {
            global = ahead->global_.get();
        } catch (...) {
            // The system run still uses this scanner, so it is waited for before the error leaves.
            ahead->system_.wait();
            throw;
        }
        const GitResult system = ahead->system_.get();
        if (!cache || cache->attributesFile != attributesFile) {
            cache = std::make_shared<const AttributesCache>(
                AttributesCache { attributesFile, GitBytes::text(global.standardOutput),
                    system.exitCode == 0 ? GitBytes::text(system.standardOutput) : QString() });
            attributes_.store(cache);
            remember(cache);
        }
    }
    // Reached with no answer when nothing was started ahead, or with one made for another
    // core.attributesFile value. After the block above the setting matches and no git runs here.
    if (!cache || cache->attributesFile != attributesFile) {
        const PresetRunOptions anyExit { .allowedExit = AllowedExit::any };
        // Both asked at once. Git names no system file when GIT_ATTR_NOSYSTEM turns it off.
        std::future<GitResult> systemRun = std::async(std::launch::async, [&] {
            return runner_.run(root, { QStringLiteral("var"), QStringLiteral("GIT_ATTR_SYSTEM") }, token, anyExit);
        });
        GitResult global;
        try {
            global = runner_.run(root, { QStringLiteral("var"), QStringLiteral("GIT_ATTR_GLOBAL") }, token, anyExit);
        } catch (...) {
            // The other run refers to this call's locals, so it must finish before the stack
            // unwinds.
            systemRun.wait();
            throw;
        }
        const GitResult system = systemRun.get();
        cache = std::make_shared<const AttributesCache>(
            AttributesCache { attributesFile, GitBytes::text(global.standardOutput),
                system.exitCode == 0 ? GitBytes::text(system.standardOutput) : QString() });
        attributes_.store(cache);
        remember(cache);
    }
    // Only the paths are cached; the three texts are read again at each call. That is how an edit
    // to one of these files changes the key and makes readIndex() detect anew.
    const QString info = fileText(QDir(commonDirectory).filePath(QStringLiteral("info/attributes")), token);
    const QString global = fileText(QDir(root).filePath(cache->globalPath), token);
    const QString system
        = cache->systemPath.isEmpty() ? QString() : fileText(QDir(root).filePath(cache->systemPath), token);
    // The NULs keep the files apart in the key: moving the line "x" from info/attributes to the
    // global file turns "x", NUL, NUL into NUL, "x", NUL, which compares as a change.
    return info + QChar(u'\0') + global + QChar(u'\0') + system;
}

RepositoryLimitationScanner::IndexFacts RepositoryLimitationScanner::readIndex(const QString& root,
    const QString& gitDirectory, const QString& fingerprint, bool isPartial, const QString& attributes,
    const Domain::CancellationToken& token, Ahead* ahead, const QByteArray* indexBytes,
    IndexFileCheck::ObjectFormat format)
{
    if (std::shared_ptr<const IndexFacts> cached = facts_->indexFacts(gitDirectory)) {
        // All four members must match. A difference in one leads to a full detection, whose result
        // then takes the place of the old facts.
        if (cached->gitDirectory == gitDirectory && cached->fingerprint == fingerprint
            && cached->partialClone == isPartial && cached->attributes == attributes)
            return *cached;
    }

    // A partial clone's index is never searched: asking about its paths could fetch missing blobs.
    // Otherwise every index path is asked about only when an attribute file could name the filter.
    const auto indexMentionsLfs = [&] {
        // An answer started ahead is preferred since its listing has already been paid for. get()
        // empties the future, so end() later skips it.
        if (ahead && ahead->attributeObjects_.valid())
            return LfsAttributeSources::objectsMentionLfs(runner_, root, ahead->attributeObjects_.get(), token);
        // Bytes that cannot be read as an index give no answer, and the search falls through to
        // the listing by git.
        if (indexBytes) {
            if (const std::optional<bool> mentioned = entriesMentionLfs(root, *indexBytes, format, token))
                return *mentioned;
        }
        return LfsAttributeSources::indexMentionsLfs(runner_, root, token);
    };
    // The order runs from cheap to costly, and each step can spare the next. A mention is no
    // proof: a line like "lfs-notes.txt text" contains the word but sets no filter, so
    // anyLfsPath() has the last word.
    const bool lfs
        = !isPartial && (LfsAttributeSources::mentionsLfs(attributes) || indexMentionsLfs()) && anyLfsPath(root, token);
    auto facts
        = std::make_shared<const IndexFacts>(IndexFacts { gitDirectory, fingerprint, isPartial, attributes, lfs });
    // Reached only by a finished detection; one that threw or was cancelled leaves the earlier
    // facts in place.
    facts_->rememberIndexFacts(facts);
    return *facts;
}

std::optional<bool> RepositoryLimitationScanner::entriesMentionLfs(const QString& root, const QByteArray& indexBytes,
    IndexFileCheck::ObjectFormat format, const Domain::CancellationToken& token) const
{
    const std::optional<QList<IndexAttributeFiles::Entry>> entries = IndexAttributeFiles::read(indexBytes, format);
    if (!entries)
        return std::nullopt;
    QByteArray objects;
    for (const IndexAttributeFiles::Entry& entry : *entries) {
        token.throwIfCancellationRequested();
        if (entry.isMergedFile()) {
            // The index's content is what counts, since anyLfsPath() asks with --cached. An edited
            // file, or one whose line endings were converted at checkout, has another blob id and
            // is left to git.
            if (const std::optional<QByteArray> content = workingFileBytes(root, entry.path);
                content && IndexAttributeFiles::blobId(*content, format) == entry.objectId) {
                // One mention settles the question, so the ids gathered so far need not be asked
                // about.
                if (LfsAttributeSources::mentionsLfs(QByteArrayView(*content)))
                    return true;
                continue;
            }
        }
        // One id a line, the same form in which the listing started ahead delivers them to
        // objectsMentionLfs().
        objects += entry.objectId + '\n';
    }
    return LfsAttributeSources::objectsMentionLfs(runner_, root, objects, token);
}

bool RepositoryLimitationScanner::anyLfsPath(const QString& root, const Domain::CancellationToken& token) const
{
    // The paths taken from this listing become the standard input of check-attr below. With -z on
    // both commands names end in NUL, so a path containing a newline stays one path.
    const QByteArray paths = runner_.stream<QByteArray>(root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z") }, &LfsFilterRecords::paths,
        token);
    // An index without paths to ask about needs no second run.
    if (paths.isEmpty())
        return false;
    // Git flushes its answer after every path it reads unless GIT_FLUSH is 0; all answers are
    // wanted, so they may come in full buffers.
    const GitEnvironment environment
        = runner_.with(GitEnvironment { { QStringLiteral("GIT_FLUSH"), QStringLiteral("0") } });
    // --cached makes git take .gitattributes from the index rather than the working tree, so
    // unstaged edits to those files do not change the answer.
    const int count = runner_.runner().readStream<int>(
        root,
        runner_.preset().arguments({ QStringLiteral("check-attr"), QStringLiteral("--cached"), QStringLiteral("-z"),
            QStringLiteral("--stdin"), QStringLiteral("filter") }),
        [](GitOutputStream& output, const Domain::CancellationToken& readerToken) {
            return std::pair<int, bool>(LfsFilterRecords::countLfs(output, readerToken), true);
        },
        token, environment, paths);
    return count > 0;
}

const QString& RepositoryLimitationScanner::recoveryIndexNeedsReview()
{
    // Built once, on first use, and kept until the process ends, so the returned reference stays
    // valid; C++ makes this initialisation thread-safe. The other fixed sentences below work the
    // same way.
    static const QString sentence = QStringLiteral(
        "An Orvo recovery index needs review in your Git tools. Compare it with HEAD and the working files before "
        "moving it out of the Git directory. Orvo will not delete it automatically.");
    return sentence;
}

const QString& RepositoryLimitationScanner::recoveryIndexBesideLock()
{
    static const QString sentence = QStringLiteral(
        "An Orvo recovery index (orvo-write-*.index) was left beside index.lock in the Git directory by a write Orvo "
        "did not finish. Git may have finished the write, so the recovery index is the one Git made: once no Git "
        "program is running, put it in place of the index file there, then delete index.lock.");
    return sentence;
}

QString RepositoryLimitationScanner::incompleteRecoveryIndex(const QStringList& names)
{
    // The wording follows the count: one name is inserted as it is, while two appear as
    // "orvo-write-a.index, orvo-write-b.index" in a plural sentence. Callers pass at least one
    // name.
    if (names.size() == 1)
        return QStringLiteral("An incomplete Orvo recovery index (%1) is in the Git directory. It must not be used, so "
                              "do not put it in place of the index file: once no Git program is running, delete it.")
            .arg(names.first());
    return QStringLiteral("Incomplete Orvo recovery indexes (%1) are in the Git directory. They must not be used, so "
                          "do not put them in place of the index file: once no Git program is running, delete them.")
        .arg(names.join(QStringLiteral(", ")));
}

// Differs from incompleteRecoveryIndex() in telling the user to delete index.lock as well.
// recoveryLimitations() picks it only after the probe found that nobody holds that lock.
QString RepositoryLimitationScanner::incompleteRecoveryIndexBesideLock(const QStringList& names)
{
    if (names.size() == 1)
        return QStringLiteral(
            "An incomplete Orvo recovery index (%1) was left beside index.lock in the Git directory by a write Orvo "
            "did not finish. It must not be used, so do not put it in place of the index file: once no Git program "
            "is running, delete index.lock and the incomplete recovery index.")
            .arg(names.first());
    return QStringLiteral(
        "Incomplete Orvo recovery indexes (%1) were left beside index.lock in the Git directory by writes Orvo did "
        "not finish. They must not be used, so do not put them in place of the index file: once no Git program is "
        "running, delete index.lock and the incomplete recovery indexes.")
        .arg(names.join(QStringLiteral(", ")));
}

const QString& RepositoryLimitationScanner::linkedWorktree()
{
    static const QString sentence = QStringLiteral("Linked worktree: repository writes are not supported yet.");
    return sentence;
}

const QString& RepositoryLimitationScanner::sparseCheckout()
{
    static const QString sentence = QStringLiteral("Sparse checkout: repository writes are not supported yet.");
    return sentence;
}

const QString& RepositoryLimitationScanner::partialClone()
{
    static const QString sentence = QStringLiteral("Partial clone: repository writes are not supported yet.");
    return sentence;
}

const QString& RepositoryLimitationScanner::lfsNotSetUp()
{
    // sentences() adds this only when the index really holds LFS paths and LFS is not installed; a
    // mere mention in an attribute file is not enough.
    static const QString sentence = QStringLiteral(
        "Git LFS files without Git LFS set up for Git: repository writes are not supported until Git LFS is "
        "installed and git lfs install has run.");
    return sentence;
}

} // namespace Orvo::Infrastructure
