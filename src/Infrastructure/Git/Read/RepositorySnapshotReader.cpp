#include "Infrastructure/Git/Read/RepositorySnapshotReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositoryOperations.h"
#include "Infrastructure/Git/Diagnostics/GitBareRepository.h"
#include "Infrastructure/Git/Diagnostics/GitOutputRedaction.h"
#include "Infrastructure/Git/Diagnostics/GitOwnership.h"
#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Read/SubmodulesToUpdate.h"
#include "Infrastructure/Git/Read/WorkingTreeStatus.h"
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
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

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
    if (directory == nullptr) {
        const int error = errno;
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        if (error == EACCES || error == EPERM)
            throw Domain::AccessDeniedException(QStringLiteral("Cannot list \"%1\": %2.").arg(folder, reason));
        throw Domain::IOException(QStringLiteral("Cannot list \"%1\": %2.").arg(folder, reason));
    }
    errno = 0;
    ::readdir(directory);
    const int error = errno;
    ::closedir(directory);
    if (error != 0) {
        throw Domain::IOException(
            QStringLiteral("Cannot list \"%1\": %2.").arg(folder, QString::fromLocal8Bit(std::strerror(error))));
    }
}

// Lines of git's answer: split at LF with empty parts kept, trailing CRs removed from each.
QStringList answerLines(const QString& text)
{
    QStringList lines = text.split(QChar(u'\n'));
    for (QString& line : lines) {
        while (line.endsWith(QChar(u'\r')))
            line.chop(1);
    }
    return lines;
}

QString withoutTrailingCarriageReturns(QString text)
{
    while (text.endsWith(QChar(u'\r')))
        text.chop(1);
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
        const QString version = gitVersion(root, token);
        const Location location = locate(root, token);
        std::optional<RepositorySnapshot> snapshot;
        for (int attempt = 0; attempt < 2 && !snapshot; ++attempt) {
            snapshot = readAttempt(location.topLevel, location.gitDirectory, location.commonDirectory, version, token);
        }
        if (!snapshot)
            throw RepositoryException(RepositoryError::ChangedDuringRead);
        return snapshot->withSuperproject(location.superproject);
    } catch (...) {
        rethrowAsRepositoryError(gitProgram());
    }
}

QString RepositorySnapshotReader::gitVersion(const QString& folder, const CancellationToken& token)
{
    const QString program = gitProgram();
    const std::shared_ptr<const VersionProbe> cached = version_.load();
    if (cached && cached->program == program)
        return cached->version;
    const GitResult result = plain_.run(
        folder, { QStringLiteral("--version") }, token, std::nullopt, std::nullopt, std::nullopt, false, true);
    const QString version = GitVersionPolicy::require(GitBytes::strictLine(result.standardOutput)).toString();
    version_.store(std::make_shared<const VersionProbe>(VersionProbe { program, version }));
    return version;
}

RepositorySnapshotReader::Location RepositorySnapshotReader::locate(
    const QString& root, const CancellationToken& token) const
{
    const GitResult result = runAnyExit(root,
        { QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository"), QStringLiteral("--show-toplevel"),
            QStringLiteral("--absolute-git-dir"), QStringLiteral("--path-format=absolute"),
            QStringLiteral("--git-common-dir") },
        token);
    const QStringList lines = answerLines(GitBytes::strictText(result.standardOutput));
    if (result.exitCode != 0) {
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
    if (lines.size() != 4 || lines[0] != QLatin1String("false"))
        throw Domain::FormatException(QStringLiteral("Invalid repository location."));

    Location location { lines[1], lines[2], lines[3], std::nullopt };
    if (QFileInfo(QDir(location.topLevel).filePath(QStringLiteral(".git"))).isFile()) {
        const GitResult superproject = runAnyExit(location.topLevel,
            { QStringLiteral("rev-parse"), QStringLiteral("--show-superproject-working-tree") }, token);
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
    token.throwIfCancellationRequested();
    const QString indexFingerprint = IndexFingerprint::read(gitDirectory, token);
    const RootRefs rootRefs = RootRefs::read(plain_, root, gitDirectory, commonDirectory, token);
    const RepositoryOperation operation = RepositoryOperationDetector::detect(gitDirectory, rootRefs);
    const std::optional<Domain::RepositoryMerge> merge = MergeMetadataReader::read(gitDirectory, rootRefs, token);
    std::optional<Domain::RepositoryRebase> rebase = RebaseMetadataReader::read(gitDirectory, rootRefs, token);
    const std::optional<QString> picked = pickHead(operation, rootRefs);

    const StatusRecords status = WorkingTreeStatus::read(plain_, root, token);
    const QList<FileStatus>& rows = status.files();
    const bool conflicted = anyConflict(rows);

    if (rebase && !rebase->stoppedForEdit() && rebase->stopped() && !conflicted
        && !QFileInfo::exists(QDir(gitDirectory).filePath(QStringLiteral("MERGE_MSG")))) {
        const std::optional<Domain::RebaseCommit> current = rebase->current();
        if (current && (current->action() == QLatin1String("reword") || current->action() == QLatin1String("r"))
            && details_.isMadeAnew(root, *rebase->stopped(), token)) {
            rebase = rebase->withStoppedForEdit(true);
        }
    }

    const StatusRecords::BranchHeader header = status.header();
    const int detachedCommits = operation == RepositoryOperation::Rebase
        ? 0
        : details_.countDetachedCommits(root, header.branch, header.head, token);
    if (rebase && rebase->limitation() == QString() && !rebase->onto().isEmpty())
        rebase = rebase->withOntoName(details_.readOntoName(root, rebase->onto(), token));

    const SnapshotDetailReader::Refs refs = details_.readRefs(root, header.upstream, token);
    const GitConfiguration configuration = details_.readConfiguration(root, token);
    std::optional<QString> trackingRemote;
    std::optional<QString> upstreamBranchRef;
    if (header.branch) {
        trackingRemote = configuration.value(QStringLiteral("branch.") + *header.branch + QStringLiteral(".remote"));
        upstreamBranchRef = configuration.value(QStringLiteral("branch.") + *header.branch + QStringLiteral(".merge"));
    }
    const QList<Domain::RepositoryRemote> remotes = details_.readRemotes(root, configuration, token);
    const bool lfsInstalled = configuration.lfsInstalled() && details_.gitLfsRuns(root, token);
    const auto [limitations, hasLfsFiles]
        = limitations_.scan(root, gitDirectory, commonDirectory, indexFingerprint, configuration, lfsInstalled, token);

    const std::optional<QString> theirs = Domain::RepositoryOperations::theirs(
        operation, merge ? merge->incomingHead() : std::nullopt, rebase ? rebase->stopped() : std::nullopt, picked);
    const Domain::MergeResolutions resolutions
        = !theirs && !conflicted ? Domain::MergeResolutions::empty() : resolutions_.read(root, theirs, rows, token);

    const std::optional<Domain::GitIdentity> author = identities_.read(root, QStringLiteral("GIT_AUTHOR_IDENT"), token);
    const std::optional<Domain::GitIdentity> committer
        = identities_.read(root, QStringLiteral("GIT_COMMITTER_IDENT"), token);

    RepositorySnapshot snapshot
        = RepositorySnapshot(root, gitVersion, header.branch, header.head, header.upstream, trackingRemote, remotes,
            Domain::RepositoryOperations::with(operation, rows), limitations, rows)
              .withGitDirectory(gitDirectory)
              .withCommonDirectory(commonDirectory)
              .withIndexFingerprint(indexFingerprint)
              .withAuthor(author)
              .withCommitter(committer)
              .withSigning(configuration.signing())
              .withSignsTags(configuration.flag(QStringLiteral("tag.gpgsign")))
              .withSigningKey(Domain::CommitSignings::key(configuration.value(QStringLiteral("gpg.format"))))
              .withUpstreamBranchRef(upstreamBranchRef)
              .withMerge(merge)
              .withRebase(rebase)
              .withPickHead(picked);

    const QStringList submodules = SubmodulesToUpdate::read(plain_, root, gitDirectory, rows, configuration, token);
    snapshot = snapshot.withSubmodulesToUpdate(submodules)
                   .withLfsInstalled(lfsInstalled)
                   .withHasLfsFiles(hasLfsFiles)
                   .withDetachedCommits(detachedCommits)
                   .withStashHead(refs.stashHead)
                   .withLocalRefs(refs.localRefs)
                   .withRemoteRefs(refs.remoteRefs)
                   .withTagRefs(refs.tagRefs)
                   .withUpstreamHead(refs.upstreamHead)
                   .withResolutions(resolutions);

    if (!stateCheck_.stillExpected(snapshot, token))
        return std::nullopt;
    return snapshot;
}

GitResult RepositorySnapshotReader::runAnyExit(
    const QString& folder, const QStringList& arguments, const CancellationToken& token) const
{
    GitRunOptions options;
    options.environment = plain_.with(std::nullopt);
    options.literalPathspecs = true;
    return plain_.runner().run(folder, plain_.preset().arguments(arguments), token, options);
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
