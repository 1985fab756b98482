#include "Infrastructure/Git/Index/FileVersionWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Index/WorkingFileStamp.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitFailures.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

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

GitWriteResult versionFallback(const std::optional<GitResult>& result, const std::exception_ptr&)
{
    return versionOutcome(GitWriteOutcome::Uncertain, WriteOutcomeText::unverified(), GitOutputText::details(result));
}

} // namespace

FileVersionWriter::FileVersionWriter(WriteCommandRunner runner)
    : runner_(std::move(runner))
{
}

GitWriteResult FileVersionWriter::restore(
    const Domain::RestoreFileRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString& root = state.root;
    const QString path = request.path.display();
    const auto sameAsCommit = [&](const CancellationToken& readToken) {
        return runner_
                   .run(root,
                       { QStringLiteral("diff"), QStringLiteral("--quiet"), request.commit, QStringLiteral("--"),
                           path },
                       readToken)
                   .exitCode
            == 0;
    };
    if (sameAsCommit(token))
        return versionOutcome(GitWriteOutcome::Succeeded, FileVersionText::alreadyRestored(path, request.commit));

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
