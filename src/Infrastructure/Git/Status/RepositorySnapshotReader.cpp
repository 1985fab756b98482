#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"

#include "Domain/Common/TextEnds.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositoryOperations.h"
#include "Infrastructure/Git/Diagnostics/GitBareRepository.h"
#include "Infrastructure/Git/Diagnostics/GitOwnership.h"
#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Setup/GitVersionPolicy.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/MergeMetadataReader.h"
#include "Infrastructure/Git/State/RebaseMetadataReader.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/State/RootRefs.h"
#include "Infrastructure/Git/State/WriteStateReader.h"
#include "Infrastructure/Git/Status/WorkingTreeStatus.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"
#include "Infrastructure/Git/Submodules/SubmodulesToUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <exception>
#include <future>
#include <mutex>
#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::RepositoryError;
using Domain::RepositoryException;
using Domain::RepositoryOperation;
using Domain::RepositorySnapshot;

namespace {

// Opens the folder and looks at its first entry, so that a folder that cannot be listed fails here.
void probeEntries(const QString& folder)
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr)
        Domain::SystemErrors::throwForPath(errno, folder, QStringLiteral("Cannot list \"%1\": %2."));
    errno = 0;
    ::readdir(directory);
    const int error = errno;
    ::closedir(directory);
    if (error != 0)
        Domain::SystemErrors::throwForPath(error, folder, QStringLiteral("Cannot list \"%1\": %2."));
}

// Lines of git's answer: split at LF with empty parts kept, trailing CRs removed from each.
QStringList answerLines(const QString& text)
{
    QStringList lines = text.split(QChar(u'\n'));
    for (QString& line : lines)
        Domain::TextEnds::chopCarriageReturns(line);
    return lines;
}

QString withoutTrailingCarriageReturns(QString text)
{
    Domain::TextEnds::chopCarriageReturns(text);
    return text;
}

std::optional<QString> pickHead(RepositoryOperation operation, const RootRefs& rootRefs)
{
    std::optional<QString> value;
    if (operation == RepositoryOperation::CherryPick)
        value = rootRefs.value(QStringLiteral("CHERRY_PICK_HEAD"));
    else if (operation == RepositoryOperation::Revert)
        value = rootRefs.value(QStringLiteral("REVERT_HEAD"));
    if (value && Domain::GitObjectId::isValid(*value))
        return value;
    return std::nullopt;
}

bool anyConflict(const QList<FileStatus>& rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const FileStatus& row) { return row.isConflict; });
}

// Starts the work on a thread of its own.
template <typename Work> auto startRun(Work work)
{
    return std::async(std::launch::async, std::move(work));
}

// The text of a ".git" file ("gitdir: <path>"): the git directory it names, relative to the folder
// that holds it unless absolute.
std::optional<QString> gitFileTarget(const QString& gitFile)
{
    QFile file(gitFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = file.read(4097);
    if (text.size() > 4096 || !text.startsWith("gitdir: "))
        return std::nullopt;
    text = text.sliced(8);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (text.isEmpty())
        return std::nullopt;
    return QFileInfo(gitFile).dir().filePath(QFile::decodeName(text));
}

// The common directory of a git directory: the one its "commondir" file names, or itself.
QString commonDirectoryOf(const QString& gitDirectory)
{
    QFile file(QDir(gitDirectory).filePath(QStringLiteral("commondir")));
    if (!file.open(QIODevice::ReadOnly))
        return gitDirectory;
    QByteArray text = file.read(4096);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return QFileInfo(QDir(gitDirectory).filePath(QFile::decodeName(text))).canonicalFilePath();
}

// Whether the repository's own configuration files could rewrite a remote's address, directly or through an
// include, so that git's remote listing is needed: only a guess to start it early, never an answer.
bool mayRewriteAddresses(const QString& gitDirectory, const QString& commonDirectory)
{
    for (const QString& path : { QDir(commonDirectory).filePath(QStringLiteral("config")),
             QDir(gitDirectory).filePath(QStringLiteral("config.worktree")) }) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.read(1 << 20).toLower();
        if (text.contains("insteadof") || text.contains("include"))
            return true;
    }
    return false;
}

// The index lock git or another program left, and the recovery indexes beside the index.
void addIndexLock(RepositorySnapshot& snapshot)
{
    const QString& gitDirectory = *snapshot.gitDirectory;
    const RepositoryLimitationScanner::IndexLock indexLock
        = RepositoryLimitationScanner::indexLock(gitDirectory, { snapshot.root, gitDirectory });
    snapshot.recoveryIndexes = RepositoryLimitationScanner::recoveryIndexes(gitDirectory, indexLock.stale);
    snapshot.staleIndexLock = indexLock.stale;
    snapshot.indexLockHolder = indexLock.holder ? indexLock.holder->displayName() : QString();
}

// Every "remote.<name>.fetch" value as "<name>\t<value>", in configuration order.
QStringList fetchRefspecs(const GitConfiguration& configuration)
{
    static const QLatin1String prefix("remote.");
    static const QLatin1String suffix(".fetch");
    QStringList refspecs;
    for (const GitConfigEntry& entry : configuration.normalizedEntries()) {
        const QString& key = entry.key;
        if (key.size() > prefix.size() + suffix.size() && key.startsWith(prefix) && key.endsWith(suffix))
            refspecs.append(key.mid(prefix.size(), key.size() - prefix.size() - suffix.size()) + u'\t'
                + entry.value.value_or(QString()));
    }
    return refspecs;
}

// The branch's setting of the key ("branch.<name><key>"); nothing on a detached head.
std::optional<QString> branchSetting(
    const GitConfiguration& configuration, const std::optional<QString>& branch, const QString& key)
{
    if (!branch)
        return std::nullopt;
    return configuration.value(QStringLiteral("branch.") + *branch + key);
}

// The reads of what the running operation resolved and of the open conflicts, beside the rest of an attempt. A read
// that fails before it takes them ends their runs, then waits for them.
class ResolutionRuns {
public:
    explicit ResolutionRuns(Domain::CancellationSource& group)
        : group_(group)
    {
    }
    ResolutionRuns(const ResolutionRuns&) = delete;
    ResolutionRuns& operator=(const ResolutionRuns&) = delete;
    ~ResolutionRuns()
    {
        if (resolved.valid() || open.valid())
            group_.cancel();
        if (resolved.valid())
            resolved.wait();
        if (open.valid())
            open.wait();
    }

    // What the runs that were started found.
    Domain::MergeResolutions take()
    {
        Domain::MergeResolutions resolutions = Domain::MergeResolutions::empty();
        if (resolved.valid())
            resolutions.resolved = resolved.get();
        if (open.valid())
            resolutions.open = open.get();
        return resolutions;
    }

    std::future<QList<Domain::ResolvedPath>> resolved;
    std::future<QList<Domain::OpenConflict>> open;

private:
    Domain::CancellationSource& group_;
};

void addRefs(RepositorySnapshot& snapshot, const SnapshotDetailReader::Refs& refs)
{
    snapshot.stashHead = refs.stashHead;
    snapshot.localRefs = refs.localRefs;
    snapshot.remoteRefs = refs.remoteRefs;
    snapshot.tagRefs = refs.tagRefs;
    snapshot.upstreamHead = refs.upstreamHead;
}

} // namespace

// The value of a piece of work or the exception that ended it, handed over when the read gets to it.
template <typename T> class RepositorySnapshotReader::Outcome {
public:
    template <typename Work> static Outcome of(Work work)
    {
        Outcome outcome;
        try {
            outcome.value_.emplace(work());
        } catch (...) {
            outcome.error_ = std::current_exception();
        }
        return outcome;
    }

    bool succeeded() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    // The value, or the exception thrown again.
    T take()
    {
        if (error_)
            std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

// The configuration and the reads that need nothing else: each kept with its own failure.
struct RepositorySnapshotReader::Configured {
    Outcome<GitConfiguration> configuration;
    Outcome<QList<Domain::RepositoryRemote>> remotes;
    Outcome<RepositoryLimitationScanner::IndexFacts> lfs;
    // The identity keys of the configuration.
    QList<GitConfigEntry> identityKeys;
    // Set when the author was not asked ahead (see Attempt::authorRun).
    std::optional<Outcome<std::optional<Domain::GitIdentity>>> author;
    // The author is the one KnownGitFacts held for these identity keys.
    bool authorKnown = false;
    // Nothing when the author's identity is the committer's too.
    std::optional<Outcome<std::optional<Domain::GitIdentity>>> committer;
    // The committer is the one KnownGitFacts held for these identity keys.
    bool committerKnown = false;
    // What the submodule update needs besides the status rows, when ".gitmodules" was listed ahead.
    std::optional<Outcome<SubmodulesToUpdate::Prepared>> submodules;
};

// The runs of one read attempt, started together for one location; ending it ends and waits for
// the runs still going.
struct RepositorySnapshotReader::Attempt {
    QString root;
    QString gitDirectory;
    QString commonDirectory;
    // The caller's cancellation, or this attempt's own when it ends early.
    Domain::CancellationSource group;
    CancellationToken runs;
    // The fingerprint of the index as it was before any run started.
    std::shared_future<IndexFingerprint::Taken> indexRun;
    // The bytes that fingerprint was taken of, when the index was hashed: the LFS detection reads its
    // ".gitattributes" entries there. Written by the index run, let go of once the detection is done.
    std::shared_ptr<QByteArray> indexBytes;
    IndexFingerprint::Taken index;
    RepositoryLimitationScanner::Ahead lfsAhead;
    std::future<StatusRecords> statusRun;
    // Git's status output, when the reader asked to keep it; written by the status run.
    std::optional<QByteArray> statusOutput;
    std::future<SnapshotDetailReader::AllRefs> refsRun;
    std::future<Configured> configurationRun;
    // The program's identity, when it can be known; the key of what KnownGitFacts holds for it.
    std::optional<QByteArray> program;
    // Not started when KnownGitFacts knows authors of this program: Configured::author then holds it.
    std::future<std::optional<Domain::GitIdentity>> authorRun;
    // Started ahead only where they will most likely be needed: the remote listing when the
    // configuration files look to rewrite addresses, the ".gitmodules" listing when the file is there.
    std::future<GitResult> remoteListingRun;
    // Taken by the configuration's run, which goes on with the submodules' own reads.
    std::future<QList<SubmodulePaths::Submodule>> submodulesRun;

    ~Attempt()
    {
        group.cancel();
        // The runs that use the LFS runs started ahead and the fingerprint end first.
        if (configurationRun.valid())
            configurationRun.wait();
    }
};

RepositorySnapshotReader::RepositorySnapshotReader(
    std::shared_ptr<const GitProcessRunner> runner, std::shared_ptr<KnownGitFacts> facts)
    : plain_(runner, LocalGitPreset::plain())
    , facts_(facts ? std::move(facts) : KnownGitFacts::shared())
    , identities_(plain_)
    , limitations_(plain_, facts_)
    , resolutions_(plain_)
    , stateCheck_(WriteStateReader(
          HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), GitIdentityReader(plain_), plain_))
    , details_(plain_)
{
}

QString RepositorySnapshotReader::gitProgram() const
{
    return plain_.runner().commandLine().executable()->path();
}

RepositorySnapshot RepositorySnapshotReader::read(const QString& folder, const CancellationToken& token)
{
    return read(folder, token, nullptr);
}

RepositorySnapshot RepositorySnapshotReader::read(
    const QString& folder, const CancellationToken& token, QByteArray* statusOutput)
{
    const bool keepStatusOutput = statusOutput != nullptr;
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw RepositoryException(RepositoryError::PathUnavailable);
    bool placedByGit = true;
    try {
        probeEntries(folder);
        const QString root = QDir::cleanPath(QDir(folder).absolutePath());
        // The first attempt's runs, the version check and the location start together: the attempt
        // runs where the repository's files place it, and counts only when git places it there too.
        // A failing version check still comes first, a failing location next.
        std::unique_ptr<Attempt> ahead;
        const std::optional<Location> expected = expectedLocation(root);
        if (expected) {
            try {
                ahead = startAttempt(
                    expected->topLevel, expected->gitDirectory, expected->commonDirectory, token, keepStatusOutput);
            } catch (...) {
                // The attempt after the location fails the same way if the place was right.
            }
        }
        std::future<QString> versionRun = startRun([&] { return gitVersion(root, token); });
        // Git places the repository again only when something that decides where it lies changed.
        const std::optional<QByteArray> program = GitProgramIdentity::of(plain_);
        const std::optional<Location> known = ahead ? knownLocation(root, expected, program) : std::nullopt;
        placedByGit = !known;
        // Taken before git is asked, so that a change while it answers makes the next read ask again.
        const QByteArray stamps = expected && !known ? locationStamps(root, *expected) : QByteArray();
        std::future<Location> locateRun;
        if (!known)
            locateRun = startRun([&] { return locate(root, token); });
        Location location;
        try {
            location = known ? *known : locateRun.get();
        } catch (...) {
            ahead.reset();
            versionRun.get();
            throw;
        }
        const QString version = versionRun.get();
        if (!known)
            rememberLocation(root, expected, program, location, stamps);
        if (ahead
            && (ahead->root != location.topLevel || ahead->gitDirectory != location.gitDirectory
                || ahead->commonDirectory != location.commonDirectory))
            ahead.reset();
        std::optional<RepositorySnapshot> snapshot;
        for (int attempt = 0; attempt < 2 && !snapshot; ++attempt) {
            std::unique_ptr<Attempt> started = std::move(ahead);
            if (!started)
                started = startAttempt(
                    location.topLevel, location.gitDirectory, location.commonDirectory, token, keepStatusOutput);
            snapshot = finishAttempt(*started, version);
            if (snapshot && statusOutput)
                *statusOutput = std::move(*started->statusOutput);
        }
        if (!snapshot)
            throw RepositoryException(RepositoryError::ChangedDuringRead);
        auto copy = *snapshot;
        copy.superproject = location.superproject;
        return copy;
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (...) {
        // A read that fails where git was not asked to place the repository asks it now: git's refusal (not a
        // repository any more, an unsafe or bare one) is the answer then.
        const std::exception_ptr failure = std::current_exception();
        if (!placedByGit) {
            location_.store(nullptr);
            try {
                locate(QDir::cleanPath(QDir(folder).absolutePath()), token);
            } catch (...) {
                rethrowAsRepositoryError(gitProgram());
            }
        }
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            rethrowAsRepositoryError(gitProgram());
        }
    }
}

std::optional<RepositorySnapshotReader::Location> RepositorySnapshotReader::knownLocation(
    const QString& folder, const std::optional<Location>& expected, const std::optional<QByteArray>& program) const
{
    const std::shared_ptr<const LocationProbe> last = location_.load();
    if (!last || !expected || !program || last->folder != folder || last->program != *program)
        return std::nullopt;
    const Location& location = last->location;
    if (location.topLevel != expected->topLevel || location.gitDirectory != expected->gitDirectory
        || location.commonDirectory != expected->commonDirectory)
        return std::nullopt;
    if (locationStamps(folder, location) != last->stamps)
        return std::nullopt;
    return location;
}

void RepositorySnapshotReader::rememberLocation(const QString& folder, const std::optional<Location>& expected,
    const std::optional<QByteArray>& program, const Location& location, const QByteArray& stamps)
{
    // Only a location the files show as git does can be known from them later.
    if (!expected || !program || location.topLevel != expected->topLevel
        || location.gitDirectory != expected->gitDirectory || location.commonDirectory != expected->commonDirectory) {
        location_.store(nullptr);
        return;
    }
    location_.store(std::make_shared<const LocationProbe>(LocationProbe { folder, *program, location, stamps }));
}

QByteArray RepositorySnapshotReader::locationStamps(const QString& folder, const Location& location)
{
    QByteArray stamps;
    // A folder changes its times with every entry made or removed in it: only what it is and who owns it count.
    const auto add = [&stamps](const QString& path, bool folderOnly) {
        struct stat status { };
        stamps += QFile::encodeName(path);
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            stamps += "\n-\n";
            return;
        }
        QList<qint64> values { static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
            static_cast<qint64>(status.st_mode), static_cast<qint64>(status.st_uid) };
        if (!folderOnly)
            values << static_cast<qint64>(status.st_size) << static_cast<qint64>(status.st_mtim.tv_sec)
                   << static_cast<qint64>(status.st_mtim.tv_nsec) << static_cast<qint64>(status.st_ctim.tv_sec)
                   << static_cast<qint64>(status.st_ctim.tv_nsec);
        for (const qint64 value : values)
            stamps += '\n' + QByteArray::number(value);
        stamps += '\n';
    };
    const QDir gitDirectory(location.gitDirectory);
    const QString dotGit = QDir(location.topLevel).filePath(QStringLiteral(".git"));
    add(folder, true);
    add(location.topLevel, true);
    add(dotGit, QFileInfo(dotGit).isDir());
    add(location.gitDirectory, true);
    add(location.commonDirectory, true);
    add(gitDirectory.filePath(QStringLiteral("commondir")), false);
    add(gitDirectory.filePath(QStringLiteral("config")), false);
    add(gitDirectory.filePath(QStringLiteral("config.worktree")), false);
    add(QDir(location.commonDirectory).filePath(QStringLiteral("config")), false);
    return stamps;
}

QString RepositorySnapshotReader::gitVersion(const QString& folder, const CancellationToken& token)
{
    const QString program = gitProgram();
    const std::shared_ptr<const VersionProbe> cached = version_.load();
    if (cached && cached->program == program)
        return cached->version;
    // A version another reader learnt from the same program in the same environment holds too.
    const std::optional<QByteArray> identity = GitProgramIdentity::of(plain_);
    if (identity) {
        if (const std::optional<QString> known = facts_->version(*identity)) {
            version_.store(std::make_shared<const VersionProbe>(VersionProbe { program, *known }));
            return *known;
        }
    }
    const GitResult result = plain_.run(folder, { QStringLiteral("--version") }, token);
    const QString version = GitVersionPolicy::require(GitBytes::strictLine(result.standardOutput)).toString();
    version_.store(std::make_shared<const VersionProbe>(VersionProbe { program, version }));
    if (identity)
        facts_->rememberVersion(*identity, version);
    return version;
}

RepositorySnapshotReader::Location RepositorySnapshotReader::locate(
    const QString& root, const CancellationToken& token) const
{
    const GitResult result = plain_.run(root,
        { QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository"), QStringLiteral("--show-toplevel"),
            QStringLiteral("--absolute-git-dir"), QStringLiteral("--path-format=absolute"),
            QStringLiteral("--git-common-dir") },
        token, { .allowedExit = AllowedExit::any });
    const QStringList lines = answerLines(GitBytes::strictText(result.standardOutput));
    if (result.exitCode != 0) {
        if (lines.first() == QLatin1String("true") || GitBareRepository::refused(result))
            throw RepositoryException(RepositoryError::BareRepository);
        if (GitOwnership::refused(result))
            throw RepositoryException(RepositoryError::UnsafeDirectory);
        // Git found a repository but refused it (an extension this git does not know, a broken or
        // cyclic configuration): the user needs git's own words, not "not a repository". Anything else,
        // the git folder itself or a folder inside it included, has no working copy to open.
        if (GitRepositoryFormat::unknown(result) || GitRepositoryFormat::unreadableConfiguration(result)) {
            throw RepositoryException(
                RepositoryError::ReadFailed, GitOutputRedaction::redact(Domain::decodeLenient(result.standardError)));
        }
        throw RepositoryException(RepositoryError::NotRepository);
    }
    if (lines.size() != 4 || lines[0] != QLatin1String("false"))
        throw Domain::FormatException(QStringLiteral("Invalid repository location."));

    Location location { lines[1], lines[2], lines[3], std::nullopt };
    if (QFileInfo(QDir(location.topLevel).filePath(QStringLiteral(".git"))).isFile()) {
        const GitResult superproject = plain_.run(location.topLevel,
            { QStringLiteral("rev-parse"), QStringLiteral("--show-superproject-working-tree") }, token,
            { .allowedExit = AllowedExit::any });
        const QString text = withoutTrailingCarriageReturns(GitBytes::strictText(superproject.standardOutput));
        if (!text.isEmpty())
            location.superproject = text;
    }
    return location;
}

std::optional<RepositorySnapshot> RepositorySnapshotReader::readAttempt(const QString& root,
    const QString& gitDirectory, const QString& commonDirectory, const QString& gitVersion,
    const CancellationToken& token)
{
    const std::unique_ptr<Attempt> attempt = startAttempt(root, gitDirectory, commonDirectory, token);
    return finishAttempt(*attempt, gitVersion);
}

std::optional<RepositorySnapshotReader::Location> RepositorySnapshotReader::expectedLocation(const QString& folder)
{
    QString directory = QFileInfo(folder).canonicalFilePath();
    if (directory.isEmpty())
        return std::nullopt;
    for (;;) {
        const QString dotGit = QDir(directory).filePath(QStringLiteral(".git"));
        const QFileInfo entry(dotGit);
        if (entry.isDir()) {
            const QString gitDirectory = entry.canonicalFilePath();
            return Location { directory, gitDirectory, commonDirectoryOf(gitDirectory), std::nullopt };
        }
        if (entry.isFile()) {
            const std::optional<QString> target = gitFileTarget(dotGit);
            if (!target)
                return std::nullopt;
            const QString gitDirectory = QFileInfo(*target).canonicalFilePath();
            if (gitDirectory.isEmpty())
                return std::nullopt;
            return Location { directory, gitDirectory, commonDirectoryOf(gitDirectory), std::nullopt };
        }
        const QString parent = QFileInfo(directory).path();
        if (parent == directory)
            return std::nullopt;
        directory = parent;
    }
}

std::unique_ptr<RepositorySnapshotReader::Attempt> RepositorySnapshotReader::startAttempt(const QString& root,
    const QString& gitDirectory, const QString& commonDirectory, const CancellationToken& token, bool keepStatusOutput)
{
    token.throwIfCancellationRequested();
    auto attempt = std::make_unique<Attempt>();
    Attempt& a = *attempt;
    a.root = root;
    a.gitDirectory = gitDirectory;
    a.commonDirectory = commonDirectory;
    // The index is held open before any run starts, and hashed while they run, unless it is still
    // the file the last fingerprint was taken from.
    // Another reader of the process (a writer's proof) may have taken the index's newest fingerprint.
    const std::optional<IndexFingerprint::Taken> unchanged = unchangedIndex(gitDirectory);
    std::shared_ptr<IndexFingerprint::Opened> opened;
    if (!unchanged)
        opened = std::make_shared<IndexFingerprint::Opened>(IndexFingerprint::open(gitDirectory, token));

    // The git runs that need nothing this read learns start together, each on a thread of its
    // own, and share one cancellation: the caller's, or this attempt's own when it ends early.
    // Their results (values or failures) are then taken in the order the read has always used, so
    // the first failure in that order is the one reported.
    a.group = Domain::CancellationSource::linkedTo(token);
    a.runs = a.group.token();
    if (keepStatusOutput)
        a.statusOutput.emplace();
    a.statusRun = startRun([this, &a] {
        // The counts against the upstream come with the status: the sync overview takes them from the snapshot.
        return WorkingTreeStatus::read(plain_, a.root, a.runs, a.statusOutput ? &*a.statusOutput : nullptr, true);
    });
    a.refsRun = startRun([this, &a] { return details_.readAllRefs(a.root, a.runs); });
    // The author is asked ahead unless an earlier read learnt it for this program: then the
    // configuration's identity keys tell whether that answer still holds.
    a.program = GitProgramIdentity::of(plain_);
    if (!a.program || !facts_->knowsAuthors(*a.program))
        a.authorRun
            = startRun([this, &a] { return identities_.read(a.root, QStringLiteral("GIT_AUTHOR_IDENT"), a.runs); });
    if (unchanged) {
        std::promise<IndexFingerprint::Taken> known;
        known.set_value(*unchanged);
        a.indexRun = known.get_future().share();
    } else {
        a.indexBytes = std::make_shared<QByteArray>();
        a.indexRun = startRun([opened, &a, bytes = a.indexBytes] {
            return IndexFingerprint::hash(*opened, a.runs, bytes.get());
        }).share();
    }
    if (mayRewriteAddresses(gitDirectory, commonDirectory))
        a.remoteListingRun = details_.startRemoteListing(a.root, a.runs);
    if (QFileInfo(QDir(a.root).filePath(QStringLiteral(".gitmodules"))).isFile())
        a.submodulesRun = startRun([this, &a] { return SubmodulePaths::listed(plain_, a.root, a.runs); });
    a.lfsAhead = limitations_.startAhead(a.root, a.gitDirectory,
        unchanged ? std::optional<QString>(unchanged->fingerprint) : std::nullopt, a.runs, a.indexBytes != nullptr);
    // Last, as it uses the fingerprint and the LFS runs started ahead.
    a.configurationRun = startRun([this, &a, index = a.indexRun] { return readConfigured(a, index); });
    return attempt;
}

std::optional<IndexFingerprint::Taken> RepositorySnapshotReader::unchangedIndex(const QString& gitDirectory) const
{
    std::optional<IndexFingerprint::Taken> unchanged;
    if (const std::shared_ptr<const IndexProbe> last = index_.load(); last && last->gitDirectory == gitDirectory)
        unchanged = IndexFingerprint::unchanged(gitDirectory, last->index);
    if (!unchanged) {
        if (const std::optional<IndexFingerprint::Taken> known = facts_->index(gitDirectory))
            unchanged = IndexFingerprint::unchanged(gitDirectory, *known);
    }
    return unchanged;
}

RepositorySnapshotReader::Configured RepositorySnapshotReader::readConfigured(
    Attempt& a, const std::shared_future<IndexFingerprint::Taken>& index)
{
    Configured configured;
    QList<GitConfigEntry>& identityKeys = configured.identityKeys;
    configured.configuration = Outcome<GitConfiguration>::of([&] {
        SnapshotDetailReader::ConfigurationAndIdentities read = details_.readConfigurationAndIdentities(a.root, a.runs);
        identityKeys = std::move(read.identityKeys);
        return std::move(read.configuration);
    });
    // The author not asked ahead: the answer learnt for these identity keys, or git's.
    const auto resolveAuthor = [&] {
        if (a.authorRun.valid())
            return;
        configured.author = Outcome<std::optional<Domain::GitIdentity>>::of([&] {
            if (configured.configuration.succeeded()) {
                if (std::optional<Domain::GitIdentity> known = facts_->author(*a.program, identityKeys)) {
                    configured.authorKnown = true;
                    return std::optional<Domain::GitIdentity>(std::move(known));
                }
            }
            return identities_.read(a.root, QStringLiteral("GIT_AUTHOR_IDENT"), a.runs);
        });
    };
    if (configured.configuration.succeeded()) {
        const GitConfiguration& configuration = configured.configuration.value();
        // The reads that need the configuration run together too.
        std::future<Outcome<RepositoryLimitationScanner::IndexFacts>> lfsRun = startRun([&] {
            return Outcome<RepositoryLimitationScanner::IndexFacts>::of([&] {
                const QString fingerprint = index.get().fingerprint;
                RepositoryLimitationScanner::IndexFacts facts = limitations_.detectLfs(a.root, a.gitDirectory,
                    a.commonDirectory, fingerprint, configuration, a.runs, &a.lfsAhead, a.indexBytes.get());
                a.indexBytes.reset();
                return facts;
            });
        });
        // The submodules' reads need the listing and the configuration, not the status.
        std::future<Outcome<SubmodulesToUpdate::Prepared>> submodulesRun;
        if (a.submodulesRun.valid()) {
            submodulesRun = startRun([&] {
                return Outcome<SubmodulesToUpdate::Prepared>::of([&] {
                    return SubmodulesToUpdate::prepare(
                        plain_, a.root, a.gitDirectory, a.submodulesRun.get(), configuration, a.runs);
                });
            });
        }
        std::future<Outcome<std::optional<Domain::GitIdentity>>> committerRun;
        // Unless something sets the committer apart, the author's run answers for both; one set apart may be the
        // one an earlier read learnt for these identity keys.
        std::optional<Domain::GitIdentity> knownCommitter;
        const bool apart = !identities_.committerIsAuthor(a.root, identityKeys);
        if (apart && a.program)
            knownCommitter = facts_->committer(*a.program, identityKeys);
        if (knownCommitter) {
            configured.committer = Outcome<std::optional<Domain::GitIdentity>>::of([&] { return knownCommitter; });
            configured.committerKnown = true;
        } else if (apart) {
            committerRun = startRun([&] {
                return Outcome<std::optional<Domain::GitIdentity>>::of(
                    [&] { return identities_.read(a.root, QStringLiteral("GIT_COMMITTER_IDENT"), a.runs); });
            });
        }
        resolveAuthor();
        configured.remotes = Outcome<QList<Domain::RepositoryRemote>>::of(
            [&] { return details_.readRemotes(a.root, configuration, a.runs, &a.remoteListingRun); });
        configured.lfs = lfsRun.get();
        const bool committerAsked = committerRun.valid();
        if (committerAsked)
            configured.committer = committerRun.get();
        if (committerAsked && configured.committer->succeeded() && configured.committer->value() && a.program
            && identities_.committerIsExplicit(a.root, identityKeys))
            facts_->rememberCommitter(*a.program, identityKeys, *configured.committer->value());
        if (submodulesRun.valid())
            configured.submodules = submodulesRun.get();
    } else {
        resolveAuthor();
    }
    return configured;
}

void RepositorySnapshotReader::rememberIndex(Attempt& a)
{
    a.index = a.indexRun.get();
    const std::shared_ptr<const IndexProbe> last = index_.load();
    if (!last || last->gitDirectory != a.gitDirectory || last->index != a.index) {
        index_.store(std::make_shared<const IndexProbe>(IndexProbe { a.gitDirectory, a.index }));
        facts_->rememberIndex(a.gitDirectory, a.index);
    }
}

void RepositorySnapshotReader::markStoppedForEdit(Domain::RepositoryRebase& rebase, const QString& root,
    const QString& gitDirectory, const CancellationToken& runs) const
{
    if (rebase.stoppedForEdit || !rebase.stopped
        || QFileInfo::exists(QDir(gitDirectory).filePath(QStringLiteral("MERGE_MSG"))))
        return;
    const std::optional<Domain::RebaseCommit> current = rebase.current();
    if (current && (current->action == QLatin1String("reword") || current->action == QLatin1String("r"))
        && details_.isMadeAnew(root, *rebase.stopped, runs)) {
        rebase.stoppedForEdit = true;
    }
}

void RepositorySnapshotReader::completeRebase(Domain::RepositoryRebase& rebase, const QString& root,
    const QString& gitDirectory, const CancellationToken& runs) const
{
    if (!rebase.onto.isEmpty())
        rebase.ontoName = details_.readOntoName(root, rebase.onto, runs);
    // Git stopped before it wrote the step's message (it was killed inside the step): the plan's message for it.
    if (rebase.message.value_or(QString()).trimmed().isEmpty())
        if (std::optional<QString> planned = details_.plannedMessage(root, gitDirectory, runs))
            rebase.message = std::move(planned);
}

std::pair<std::optional<Domain::GitIdentity>, std::optional<Domain::GitIdentity>>
RepositorySnapshotReader::identitiesOf(Attempt& a, Configured& configured)
{
    const std::optional<Domain::GitIdentity> author
        = a.authorRun.valid() ? a.authorRun.get() : configured.author->take();
    const std::optional<Domain::GitIdentity> committer = configured.committer ? configured.committer->take() : author;
    if (author && a.program && !configured.authorKnown && identities_.authorIsExplicit(a.root, configured.identityKeys))
        facts_->rememberAuthor(*a.program, configured.identityKeys, *author);
    return { author, committer };
}

std::optional<RepositorySnapshot> RepositorySnapshotReader::finishAttempt(Attempt& a, const QString& gitVersion)
{
    rememberIndex(a);
    const QString& root = a.root;
    const QString& gitDirectory = a.gitDirectory;
    const QString& commonDirectory = a.commonDirectory;
    const IndexFingerprint::Taken& index = a.index;
    const CancellationToken& runs = a.runs;

    const RootRefs rootRefs = RootRefs::read(plain_, root, gitDirectory, commonDirectory, runs);
    const RepositoryOperation operation = RepositoryOperationDetector::detect(gitDirectory, rootRefs);
    const std::optional<Domain::RepositoryMerge> merge = MergeMetadataReader::read(gitDirectory, rootRefs, runs);
    std::optional<Domain::RepositoryRebase> rebase = RebaseMetadataReader::read(gitDirectory, rootRefs, runs);
    const std::optional<QString> picked = pickHead(operation, rootRefs);

    // What the running operation resolved needs only its own files: it is read beside the status. The open
    // conflicts need the status too: they are read beside what follows it.
    const std::optional<QString> theirs = Domain::RepositoryOperations::theirs(
        operation, merge ? merge->incomingHead : std::nullopt, rebase ? rebase->stopped : std::nullopt, picked);
    ResolutionRuns resolutionRuns(a.group);
    if (theirs)
        resolutionRuns.resolved
            = startRun([this, root, theirs, runs] { return resolutions_.readResolved(root, *theirs, runs); });

    const StatusRecords status = a.statusRun.get();
    const QList<FileStatus>& rows = status.files;
    const bool conflicted = anyConflict(rows);
    if (conflicted)
        resolutionRuns.open = startRun([this, root, rows, runs] { return resolutions_.readOpen(root, rows, runs); });

    if (rebase && !conflicted)
        markStoppedForEdit(*rebase, root, gitDirectory, runs);

    const StatusRecords::BranchHeader header = status.header();
    const int detachedCommits = operation == RepositoryOperation::Rebase
        ? 0
        : details_.countDetachedCommits(root, header.branch, header.head, runs);
    if (rebase && rebase->limitation == QString())
        completeRebase(*rebase, root, gitDirectory, runs);

    const SnapshotDetailReader::Refs refs = a.refsRun.get().forUpstream(header.upstream);
    Configured configured = a.configurationRun.get();
    const GitConfiguration configuration = configured.configuration.take();
    const std::optional<QString> trackingRemote
        = branchSetting(configuration, header.branch, QStringLiteral(".remote"));
    const std::optional<QString> upstreamBranchRef
        = branchSetting(configuration, header.branch, QStringLiteral(".merge"));
    const QList<Domain::RepositoryRemote> remotes = configured.remotes.take();
    const bool lfsInstalled = configuration.lfsInstalled() && details_.gitLfsRuns(root, runs);
    const RepositoryLimitationScanner::IndexFacts lfsFacts = configured.lfs.take();
    const QStringList limitations
        = RepositoryLimitationScanner::sentences(gitDirectory, commonDirectory, configuration, lfsFacts, lfsInstalled);
    Domain::MergeResolutions resolutions = resolutionRuns.take();
    const auto [author, committer] = identitiesOf(a, configured);

    RepositorySnapshot snapshot = RepositorySnapshot { .root = root,
        .gitVersion = gitVersion,
        .branch = header.branch,
        .head = header.head,
        .upstream = header.upstream,
        .trackingRemote = trackingRemote,
        .remotes = remotes,
        .operation = Domain::RepositoryOperations::with(operation, rows),
        .limitations = limitations,
        .files = rows,
        .gitDirectory = gitDirectory,
        .commonDirectory = commonDirectory,
        .upstreamBranchRef = upstreamBranchRef,
        .indexFingerprint = index.fingerprint,
        .author = author,
        .committer = committer,
        .signing = configuration.signing(),
        .signsTags = configuration.flag(QStringLiteral("tag.gpgsign")),
        .signingKey = Domain::CommitSignings::key(configuration.value(QStringLiteral("gpg.format"))),
        .merge = merge,
        .rebase = rebase,
        .pickHead = picked };
    addIndexLock(snapshot);

    snapshot.submodulesToUpdate = configured.submodules
        ? SubmodulesToUpdate::of(configured.submodules->take(), rows)
        : SubmodulesToUpdate::read(plain_, root, gitDirectory, rows, configuration, runs);
    snapshot.lfsInstalled = lfsInstalled;
    snapshot.hasLfsFiles = lfsFacts.lfs;
    snapshot.detachedCommits = detachedCommits;
    addRefs(snapshot, refs);
    if (snapshot.upstreamHead) {
        snapshot.upstreamAhead = status.ahead;
        snapshot.upstreamBehind = status.behind;
    }
    snapshot.fetchRefspecs = fetchRefspecs(configuration);
    snapshot.resolutions = std::move(resolutions);

    if (!stateCheck_.stillExpected(snapshot, runs, index))
        return std::nullopt;
    return snapshot;
}

bool RepositorySnapshotReader::gitIsMissing(const QString& gitProgram)
{
    if (gitProgram.contains(QChar(u'/')))
        return !QFileInfo::exists(gitProgram);
    return QStandardPaths::findExecutable(gitProgram).isEmpty();
}

void RepositorySnapshotReader::rethrowAsRepositoryError(const QString& gitProgram)
{
    try {
        throw;
    } catch (const RepositoryException&) {
        throw;
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (const Domain::SystemException&) {
        if (gitIsMissing(gitProgram))
            throw RepositoryException(RepositoryError::GitMissing);
        throw RepositoryException(RepositoryError::ReadFailed);
    } catch (const GitOutputLimitException&) {
        throw RepositoryException(RepositoryError::OutputTooLarge);
    } catch (const Domain::IOException&) {
        throw RepositoryException(RepositoryError::ReadFailed);
    } catch (const Domain::AccessDeniedException&) {
        throw RepositoryException(RepositoryError::ReadFailed);
    } catch (const Domain::ArgumentException&) {
        throw RepositoryException(RepositoryError::ReadFailed);
    } catch (const Domain::FormatException&) {
        throw RepositoryException(RepositoryError::ReadFailed);
    } catch (const GitCommandException& error) {
        throw RepositoryException(RepositoryError::ReadFailed, error.standardError());
    }
}

} // namespace Orvo::Infrastructure
