/*
 * Collects a picture of a repository from many git runs and state files, and returns it only if a
 * closing check finds the state still as expected. read() checks the folder, the git version and
 * the location, then makes at most two attempts. An attempt starts its independent git runs on
 * threads of their own, reads the state files meanwhile, and takes the results in a fixed order.
 * Known failures leave read() as RepositoryException, while a cancellation passes through
 * unchanged.
 */
#include "Infrastructure/Git/Read/RepositorySnapshotReader.h"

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
#include "Infrastructure/Git/Read/SubmodulesToUpdate.h"
#include "Infrastructure/Git/Read/WorkingTreeStatus.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Infrastructure/Git/Setup/GitVersionPolicy.h"
#include "Infrastructure/Git/State/HeadReader.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/MergeMetadataReader.h"
#include "Infrastructure/Git/State/RebaseMetadataReader.h"
#include "Infrastructure/Git/State/RepositoryOperationDetector.h"
#include "Infrastructure/Git/State/RootRefs.h"
#include "Infrastructure/Git/State/WriteStateReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <exception>
#include <future>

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
    // readdir returns null both at the end of the folder and on an error, so errno is cleared
    // first to tell the two apart.
    errno = 0;
    ::readdir(directory);
    // Saved before closedir, which may set errno itself.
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

// Gives the commit being picked or reverted, and nothing for other operations or when the ref's
// value is not a valid object id.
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

// The value of a piece of work or the exception that ended it, handed over when the read gets to it.
template <typename T> class Outcome {
public:
    // Catches everything the work throws, a cancellation included, so that the failure surfaces
    // where the result is taken and not on the thread that ran it.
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
    // Needs succeeded() to be true; on an outcome that holds an error there is no value to refer
    // to.
    const T& value() const { return *value_; }
    // The value, or the exception thrown again.
    T take()
    {
        if (error_)
            std::rethrow_exception(error_);
        // Moves the value out, so an outcome is to be taken once. One that was never filled holds
        // neither value nor error and must not be taken.
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

// The configuration and the reads that need nothing else: each kept with its own failure.
struct Configured {
    Outcome<GitConfiguration> configuration;
    // This and lfs stay unfilled when the configuration could not be read. Taking the
    // configuration first throws its error before either of them is touched.
    Outcome<QList<Domain::RepositoryRemote>> remotes;
    Outcome<RepositoryLimitationScanner::IndexFacts> lfs;
    // Nothing when the author's identity is the committer's too.
    std::optional<Outcome<std::optional<Domain::GitIdentity>>> committer;
};

} // namespace

RepositorySnapshotReader::RepositorySnapshotReader(std::shared_ptr<const GitProcessRunner> runner)
    : plain_(runner, LocalGitPreset::plain())
    , identities_(plain_)
    , limitations_(plain_)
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
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw RepositoryException(RepositoryError::PathUnavailable);
    try {
        probeEntries(folder);
        const QString root = QDir::cleanPath(QDir(folder).absolutePath());
        // The version check and the location run together; a failing version check still comes first.
        std::future<QString> versionRun = startRun([&] { return gitVersion(root, token); });
        Location location;
        try {
            location = locate(root, token);
        } catch (...) {
            // Waits for the version run and lets its failure replace the location's. When the
            // version is fine, the rethrow below reports the location failure.
            versionRun.get();
            throw;
        }
        const QString version = versionRun.get();
        std::optional<RepositorySnapshot> snapshot;
        // An attempt returns nothing when the repository changed under it. One repeat is made with
        // the same version and location; a second change ends in ChangedDuringRead.
        for (int attempt = 0; attempt < 2 && !snapshot; ++attempt) {
            snapshot = readAttempt(location.topLevel, location.gitDirectory, location.commonDirectory, version, token);
        }
        if (!snapshot)
            throw RepositoryException(RepositoryError::ChangedDuringRead);
        auto copy = *snapshot;
        copy.superproject = location.superproject;
        return copy;
    } catch (...) {
        rethrowAsRepositoryError(gitProgram());
    }
}

// The version is cached together with the program path it came from, so a different git program is
// asked anew. The pair is stored after the policy check has returned, so a failure before that
// leaves the cache as it was.
QString RepositorySnapshotReader::gitVersion(const QString& folder, const CancellationToken& token)
{
    const QString program = gitProgram();
    const std::shared_ptr<const VersionProbe> cached = version_.load();
    if (cached && cached->program == program)
        return cached->version;
    const GitResult result = plain_.run(folder, { QStringLiteral("--version") }, token, { .literalPathspecs = true });
    const QString version = GitVersionPolicy::require(GitBytes::strictLine(result.standardOutput)).toString();
    version_.store(std::make_shared<const VersionProbe>(VersionProbe { program, version }));
    return version;
}

// Asks for several facts in one rev-parse run and accepts any exit code, because the reason for a
// refusal is worked out here from the output and the error text.
RepositorySnapshotReader::Location RepositorySnapshotReader::locate(
    const QString& root, const CancellationToken& token) const
{
    const GitResult result = plain_.run(root,
        { QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository"), QStringLiteral("--show-toplevel"),
            QStringLiteral("--absolute-git-dir"), QStringLiteral("--path-format=absolute"),
            QStringLiteral("--git-common-dir") },
        token, { .allowedExit = AllowedExit::any, .literalPathspecs = true });
    const QStringList lines = answerLines(GitBytes::strictText(result.standardOutput));
    if (result.exitCode != 0) {
        // rev-parse prints its answers in the order of the options, so a bare repository has
        // already printed "true" when --show-toplevel fails. first() is valid on empty output too,
        // since the split keeps one empty part.
        if (lines.first() == QLatin1String("true") || GitBareRepository::refused(result))
            throw RepositoryException(RepositoryError::BareRepository);
        if (GitOwnership::refused(result))
            throw RepositoryException(RepositoryError::UnsafeDirectory);
        // Git found a repository but refused it (an extension this git does not know, a broken or
        // cyclic configuration): the user needs git's own words, not "not a repository".
        const QString said = Domain::decodeLenient(result.standardError);
        if (GitRepositoryFormat::unknown(result)
            || (!said.trimmed().isEmpty() && !said.contains(u"not a git repository", Qt::CaseSensitive))) {
            throw RepositoryException(RepositoryError::ReadFailed, GitOutputRedaction::redact(said));
        }
        throw RepositoryException(RepositoryError::NotRepository);
    }
    // The four lines are the bare flag, the top level, the git directory and the common directory.
    // A path that contains a line feed makes more than four and is refused as a format error.
    if (lines.size() != 4 || lines[0] != QLatin1String("false"))
        throw Domain::FormatException(QStringLiteral("Invalid repository location."));

    Location location { lines[1], lines[2], lines[3], std::nullopt };
    // A .git that is a file is what a submodule or a linked worktree has, so the second git run is
    // made just for those. An empty answer means there is no superproject.
    if (QFileInfo(QDir(location.topLevel).filePath(QStringLiteral(".git"))).isFile()) {
        const GitResult superproject = plain_.run(location.topLevel,
            { QStringLiteral("rev-parse"), QStringLiteral("--show-superproject-working-tree") }, token,
            { .allowedExit = AllowedExit::any, .literalPathspecs = true });
        const QString text = withoutTrailingCarriageReturns(GitBytes::strictText(superproject.standardOutput));
        if (!text.isEmpty())
            location.superproject = text;
    }
    return location;
}

// Returns nothing when the closing check finds the repository changed, which makes read() try
// again. Failures are thrown. The lambdas below capture locals by reference, so those locals must
// be declared before the futures that wait for the threads using them.
std::optional<RepositorySnapshot> RepositorySnapshotReader::readAttempt(const QString& root,
    const QString& gitDirectory, const QString& commonDirectory, const QString& gitVersion,
    const CancellationToken& token)
{
    token.throwIfCancellationRequested();
    // Taken before the other reads and handed to the closing check, so that the check can compare
    // against the index as it was when the attempt began.
    const IndexFingerprint::Taken index = IndexFingerprint::take(gitDirectory, token);
    const QString& indexFingerprint = index.fingerprint;

    // The git runs that need nothing this read learns start together, each on a thread of its
    // own, and share one cancellation: the caller's, or this read's own when it fails early. Their
    // results (values or failures) are then taken in the order the read has always used, so the
    // first failure in that order is the one reported.
    const Domain::CancellationSource group = Domain::CancellationSource::linkedTo(token);
    const CancellationToken runs = group.token();
    std::future<StatusRecords> statusRun = startRun([&] { return WorkingTreeStatus::read(plain_, root, runs); });
    std::future<SnapshotDetailReader::AllRefs> refsRun = startRun([&] { return details_.readAllRefs(root, runs); });
    std::future<Configured> configurationRun = startRun([&] {
        Configured configured;
        // Filled by the configuration read below and used after it succeeded, to decide whether
        // the committer needs a git run of its own.
        QList<GitConfigEntry> identityKeys;
        configured.configuration = Outcome<GitConfiguration>::of([&] {
            SnapshotDetailReader::ConfigurationAndIdentities read = details_.readConfigurationAndIdentities(root, runs);
            identityKeys = std::move(read.identityKeys);
            return std::move(read.configuration);
        });
        // Remotes and LFS facts depend on the configuration, so they run after it on this same
        // thread. Each goes into its own Outcome, so a failed remote read does not hide the LFS
        // result.
        if (configured.configuration.succeeded()) {
            const GitConfiguration& configuration = configured.configuration.value();
            configured.remotes = Outcome<QList<Domain::RepositoryRemote>>::of(
                [&] { return details_.readRemotes(root, configuration, runs); });
            configured.lfs = Outcome<RepositoryLimitationScanner::IndexFacts>::of([&] {
                return limitations_.detectLfs(
                    root, gitDirectory, commonDirectory, indexFingerprint, configuration, runs);
            });
            // Unless something sets the committer apart, the author's run answers for both.
            if (!identities_.committerIsAuthor(root, identityKeys)) {
                configured.committer = Outcome<std::optional<Domain::GitIdentity>>::of(
                    [&] { return identities_.read(root, QStringLiteral("GIT_COMMITTER_IDENT"), runs); });
            }
        }
        return configured;
    });
    std::future<std::optional<Domain::GitIdentity>> authorRun
        = startRun([&] { return identities_.read(root, QStringLiteral("GIT_AUTHOR_IDENT"), runs); });
    // Leaving early (a failure) ends the runs still going; every future then waits for its run.
    const auto endRuns = qScopeGuard([&group] { group.cancel(); });

    const RootRefs rootRefs = RootRefs::read(plain_, root, gitDirectory, commonDirectory, runs);
    const RepositoryOperation operation = RepositoryOperationDetector::detect(gitDirectory, rootRefs);
    const std::optional<Domain::RepositoryMerge> merge = MergeMetadataReader::read(gitDirectory, rootRefs, runs);
    std::optional<Domain::RepositoryRebase> rebase = RebaseMetadataReader::read(gitDirectory, rootRefs, runs);
    const std::optional<QString> picked = pickHead(operation, rootRefs);

    const StatusRecords status = statusRun.get();
    const QList<FileStatus>& rows = status.files;
    const bool conflicted = anyConflict(rows);

    // A reword that stopped without a conflict and without MERGE_MSG, and whose commit details_
    // reports as made anew, is marked as an edit stop. RebaseWriter relies on that mark when it
    // chooses between amending HEAD and letting git commit. The cheap tests come first, so
    // details_ is asked just for a reword.
    if (rebase && !rebase->stoppedForEdit && rebase->stopped && !conflicted
        && !QFileInfo::exists(QDir(gitDirectory).filePath(QStringLiteral("MERGE_MSG")))) {
        const std::optional<Domain::RebaseCommit> current = rebase->current();
        if (current && (current->action == QLatin1String("reword") || current->action == QLatin1String("r"))
            && details_.isMadeAnew(root, *rebase->stopped, runs)) {
            rebase->stoppedForEdit = true;
        }
    }

    const StatusRecords::BranchHeader header = status.header();
    // A rebase detaches HEAD by itself, so its commits are not counted as ones the user made on a
    // detached HEAD.
    const int detachedCommits = operation == RepositoryOperation::Rebase
        ? 0
        : details_.countDetachedCommits(root, header.branch, header.head, runs);
    if (rebase && rebase->limitation == QString() && !rebase->onto.isEmpty())
        rebase->ontoName = details_.readOntoName(root, rebase->onto, runs);

    // The refs were read without knowing the upstream; its name comes from the status header,
    // which is why the status is taken earlier.
    const SnapshotDetailReader::Refs refs = refsRun.get().forUpstream(header.upstream);
    Configured configured = configurationRun.get();
    const GitConfiguration configuration = configured.configuration.take();
    std::optional<QString> trackingRemote;
    std::optional<QString> upstreamBranchRef;
    if (header.branch) {
        // For a branch "main" the keys are branch.main.remote and branch.main.merge. Both values
        // stay empty on a detached HEAD.
        trackingRemote = configuration.value(QStringLiteral("branch.") + *header.branch + QStringLiteral(".remote"));
        upstreamBranchRef = configuration.value(QStringLiteral("branch.") + *header.branch + QStringLiteral(".merge"));
    }
    const QList<Domain::RepositoryRemote> remotes = configured.remotes.take();
    // The test run of git-lfs is skipped when the configuration does not have it installed.
    const bool lfsInstalled = configuration.lfsInstalled() && details_.gitLfsRuns(root, runs);
    const RepositoryLimitationScanner::IndexFacts lfsFacts = configured.lfs.take();
    const QStringList limitations
        = RepositoryLimitationScanner::sentences(gitDirectory, commonDirectory, configuration, lfsFacts, lfsInstalled);
    const bool hasLfsFiles = lfsFacts.lfs;

    const std::optional<QString> theirs = Domain::RepositoryOperations::theirs(
        operation, merge ? merge->incomingHead : std::nullopt, rebase ? rebase->stopped : std::nullopt, picked);
    // With no other side and no conflicted row there is nothing to resolve, so the read is
    // skipped.
    const Domain::MergeResolutions resolutions
        = !theirs && !conflicted ? Domain::MergeResolutions::empty() : resolutions_.read(root, theirs, rows, runs);

    const std::optional<Domain::GitIdentity> author = authorRun.get();
    // An unfilled committer means the author's identity serves for both. A committer read that
    // failed throws here instead of falling back to the author.
    const std::optional<Domain::GitIdentity> committer = configured.committer ? configured.committer->take() : author;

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
        .indexFingerprint = indexFingerprint,
        .author = author,
        .committer = committer,
        .signing = configuration.signing(),
        .signsTags = configuration.flag(QStringLiteral("tag.gpgsign")),
        .signingKey = Domain::CommitSignings::key(configuration.value(QStringLiteral("gpg.format"))),
        .merge = merge,
        .rebase = rebase,
        .pickHead = picked };

    const QStringList submodules = SubmodulesToUpdate::read(plain_, root, gitDirectory, rows, configuration, runs);
    snapshot.submodulesToUpdate = submodules;
    snapshot.lfsInstalled = lfsInstalled;
    snapshot.hasLfsFiles = hasLfsFiles;
    snapshot.detachedCommits = detachedCommits;
    snapshot.stashHead = refs.stashHead;
    snapshot.localRefs = refs.localRefs;
    snapshot.remoteRefs = refs.remoteRefs;
    snapshot.tagRefs = refs.tagRefs;
    snapshot.upstreamHead = refs.upstreamHead;
    snapshot.resolutions = resolutions;

    // Last on purpose: everything above was read at slightly different moments, and this check
    // decides whether the parts may be returned as one state.
    if (!stateCheck_.stillExpected(snapshot, runs, index))
        return std::nullopt;
    return snapshot;
}

// A program given with a slash is looked up as a path; a bare name such as "git" is searched for
// in the executable path.
bool RepositorySnapshotReader::gitIsMissing(const QString& gitProgram)
{
    if (gitProgram.contains(QChar(u'/')))
        return !QFileInfo::exists(gitProgram);
    return QStandardPaths::findExecutable(gitProgram).isEmpty();
}

// Must be called from inside a catch block, because it rethrows the exception being handled in
// order to sort it by type. Types without a handler here leave unchanged.
void RepositorySnapshotReader::rethrowAsRepositoryError(const QString& gitProgram)
{
    try {
        throw;
    } catch (const RepositoryException&) {
        throw;
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (const Domain::SystemException&) {
        // A system error while starting git looks the same whether git is absent or something else
        // failed, so the program is looked for now.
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
