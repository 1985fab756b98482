/*
 * Carries each branch question to the blocking reader on the thread pool. The methods share one
 * path: copy the shared reader, move the by-value arguments and the token into a closure, and
 * return the task that onThreadPool makes for it. The reader's result is passed on unchanged. No
 * method checks the token itself; that is left to the reader, which receives it with the other
 * arguments.
 */
#include "Desktop/Composition/BranchReaderPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

BranchReaderPort::BranchReaderPort(std::shared_ptr<const Infrastructure::CliBranchReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<Domain::MergePreview> BranchReaderPort::previewMergeAsync(
    QString root, QString into, QString from, Domain::CancellationToken token)
{
    // The copy of reader_ keeps the reader alive even if the port is destroyed while the preview
    // runs. into and from are both QStrings, so the compiler would not notice them swapped; their
    // order must match previewMerge.
    return onThreadPool<Domain::MergePreview>(
        [reader = reader_, root = std::move(root), into = std::move(into), from = std::move(from),
            token = std::move(token)] { return reader->previewMerge(root, into, from, token); });
}

QCoro::Task<Domain::RebasePreview> BranchReaderPort::previewRebaseAsync(
    QString root, QString target, Domain::CancellationToken token)
{
    return onThreadPool<Domain::RebasePreview>(
        [reader = reader_, root = std::move(root), target = std::move(target), token = std::move(token)] {
            return reader->previewRebase(root, target, token);
        });
}

QCoro::Task<Domain::BranchSet> BranchReaderPort::readBranchesAsync(QString root, Domain::CancellationToken token)
{
    return onThreadPool<Domain::BranchSet>([reader = reader_, root = std::move(root), token = std::move(token)] {
        return reader->readBranches(root, token);
    });
}

QCoro::Task<Domain::BranchSet> BranchReaderPort::readBranchesAsync(
    QString root, QStringList fetchRefspecs, Domain::CancellationToken token)
{
    // The refspecs travel as given, an empty list too: it does not fall back to the overload
    // without refspecs.
    return onThreadPool<Domain::BranchSet>(
        [reader = reader_, root = std::move(root), fetchRefspecs = std::move(fetchRefspecs), token = std::move(token)] {
            return reader->readBranches(root, fetchRefspecs, token);
        });
}

QCoro::Task<QList<Domain::TagInfo>> BranchReaderPort::readTagsAsync(QString root, Domain::CancellationToken token)
{
    return onThreadPool<QList<Domain::TagInfo>>(
        [reader = reader_, root = std::move(root), token = std::move(token)] { return reader->readTags(root, token); });
}

QCoro::Task<bool> BranchReaderPort::containsAsync(QString root, QString commit, Domain::CancellationToken token)
{
    return onThreadPool<bool>([reader = reader_, root = std::move(root), commit = std::move(commit),
                                  token = std::move(token)] { return reader->contains(root, commit, token); });
}

QCoro::Task<std::optional<int>> BranchReaderPort::distanceAsync(
    QString root, QString commit, Domain::CancellationToken token)
{
    // An empty optional from the reader is an answer and not a failure, and it reaches the caller
    // as such, distinct from a distance of 0.
    return onThreadPool<std::optional<int>>(
        [reader = reader_, root = std::move(root), commit = std::move(commit), token = std::move(token)] {
            return reader->distance(root, commit, token);
        });
}

QCoro::Task<QList<Domain::GitPath>> BranchReaderPort::readNotInIndexAsync(
    QString root, QString commit, Domain::CancellationToken token)
{
    return onThreadPool<QList<Domain::GitPath>>(
        [reader = reader_, root = std::move(root), commit = std::move(commit), token = std::move(token)] {
            return reader->readNotInIndex(root, commit, token);
        });
}

QCoro::Task<QList<Domain::GitPath>> BranchReaderPort::readIgnoredInTheWayAsync(
    QString root, QString commit, Domain::CancellationToken token)
{
    // Takes the same arguments and gives the same result type as readNotInIndexAsync, so only the
    // reader method called here tells the two apart.
    return onThreadPool<QList<Domain::GitPath>>(
        [reader = reader_, root = std::move(root), commit = std::move(commit), token = std::move(token)] {
            return reader->readIgnoredInTheWay(root, commit, token);
        });
}

QCoro::Task<std::optional<Domain::RewriteRange>> BranchReaderPort::readRewriteAsync(
    QString root, QString commit, Domain::CancellationToken token)
{
    // Callers must test the optional before using the range; nothing here turns an empty one into
    // an exception.
    return onThreadPool<std::optional<Domain::RewriteRange>>(
        [reader = reader_, root = std::move(root), commit = std::move(commit), token = std::move(token)] {
            return reader->readRewrite(root, commit, token);
        });
}

QCoro::Task<std::optional<QString>> BranchReaderPort::remoteUrlAsync(
    QString root, QString remote, Domain::CancellationToken token)
{
    return onThreadPool<std::optional<QString>>(
        [reader = reader_, root = std::move(root), remote = std::move(remote), token = std::move(token)] {
            return reader->remoteUrl(root, remote, token);
        });
}

} // namespace Orvo::Desktop
