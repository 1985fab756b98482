/*
 * Makes the blocking history reader awaitable: a single read becomes one thread-pool task that
 * owns its arguments and a share of the reader. Paged history takes another path: openPages asks
 * the reader for a stream at once, on the calling thread, and wraps it in a HistoryPagesPort,
 * whose reads then run on the pool, one page per call. That wrapper ends its stream when asked and
 * again when destroyed. The token is not checked here but handed to the reader or the stream.
 */
#include "Desktop/Composition/HistoryReaderPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

namespace {

// Each read runs on the thread pool; ending reaches git at once from the calling thread.
class HistoryPagesPort final : public Application::IHistoryPages {
public:
    // The stream must not be null, since even the destructor dereferences it.
    explicit HistoryPagesPort(std::shared_ptr<Infrastructure::HistoryPageStream> stream)
        : stream_(std::move(stream))
    {
    }
    // Dropping the pages ends the stream even if nobody called end(). After an explicit end() this
    // is a second call on the same stream, so the stream's end() has to bear repeating.
    ~HistoryPagesPort() override { stream_->end(); }

    QCoro::Task<Domain::HistoryPage> readNextAsync(Domain::CancellationToken token) override
    {
        // The task has its own share of the stream: if the port is destroyed during a read, the
        // stream is ended but not freed until the read lets go of it.
        return onThreadPool<Domain::HistoryPage>(
            [stream = stream_, token = std::move(token)] { return stream->next(token); });
    }

    // May be called while next() is busy on a pool thread, so it must not be queued behind that
    // read.
    void end() override { stream_->end(); }

private:
    std::shared_ptr<Infrastructure::HistoryPageStream> stream_;
};

} // namespace

HistoryReaderPort::HistoryReaderPort(std::shared_ptr<const Infrastructure::CliHistoryReader> reader)
    : reader_(std::move(reader))
{
}

QCoro::Task<Domain::HistoryPage> HistoryReaderPort::readPageAsync(
    QString root, std::optional<QString> head, Domain::HistoryQuery query, Domain::CancellationToken token)
{
    return onThreadPool<Domain::HistoryPage>(
        [reader = reader_, root = std::move(root), head = std::move(head), query = std::move(query),
            token = std::move(token)] { return reader->readPage(root, head, query, token); });
}

std::shared_ptr<Application::IHistoryPages> HistoryReaderPort::openPages(
    QString root, std::optional<QString> head, Domain::HistoryQuery query)
{
    // This is not a task: an exception from the reader's openPages reaches the caller directly,
    // and the time it takes is spent on the calling thread.
    return std::make_shared<HistoryPagesPort>(reader_->openPages(root, head, query));
}

QCoro::Task<Domain::CommitDetails> HistoryReaderPort::readCommitAsync(
    QString root, QString id, Domain::CancellationToken token)
{
    return onThreadPool<Domain::CommitDetails>(
        [reader = reader_, root = std::move(root), id = std::move(id), token = std::move(token)] {
            return reader->readCommit(root, id, token);
        });
}

QCoro::Task<Domain::FileDiff> HistoryReaderPort::readDiffAsync(QString root, Domain::CommitDetails details,
    Domain::FileDiffMetadata file, bool preview, Domain::CancellationToken token)
{
    // file and details go to the reader together; this port does not check that one belongs to the
    // other.
    return onThreadPool<Domain::FileDiff>(
        [reader = reader_, root = std::move(root), details = std::move(details), file = std::move(file), preview,
            token = std::move(token)] { return reader->readDiff(root, details, file, preview, token); });
}

QCoro::Task<Domain::FileBlame> HistoryReaderPort::readBlameAsync(QString root, std::optional<QString> revision,
    QString path, Domain::BlameOptions options, Domain::CancellationToken token, Domain::BlameFirstLines first)
{
    // first is kept in the closure with the other arguments, so it stays available for as long as
    // the read runs.
    return onThreadPool<Domain::FileBlame>(
        [reader = reader_, root = std::move(root), revision = std::move(revision), path = std::move(path), options,
            first = std::move(first),
            token = std::move(token)] { return reader->readBlame(root, revision, path, options, token, first); });
}

QCoro::Task<Domain::SavedFileVersion> HistoryReaderPort::saveAsync(
    QString root, QString revision, Domain::GitPath path, QString destination, Domain::CancellationToken token)
{
    return onThreadPool<Domain::SavedFileVersion>(
        [reader = reader_, root = std::move(root), revision = std::move(revision), path = std::move(path),
            destination = std::move(destination),
            token = std::move(token)] { return reader->save(root, revision, path, destination, token); });
}

QCoro::Task<Domain::UnkeptWork> HistoryReaderPort::readUnkeptWorkAsync(
    QString root, QString revision, Domain::GitPath path, Domain::CancellationToken token)
{
    return onThreadPool<Domain::UnkeptWork>(
        [reader = reader_, root = std::move(root), revision = std::move(revision), path = std::move(path),
            token = std::move(token)] { return reader->unkeptWork(root, revision, path, token); });
}

QCoro::Task<QList<Domain::GitIdentity>> HistoryReaderPort::readAuthorsAsync(
    QString root, Domain::CancellationToken token)
{
    return onThreadPool<QList<Domain::GitIdentity>>(
        [reader = reader_, root = std::move(root), token = std::move(token)] {
            return reader->readAuthors(root, token);
        });
}

QCoro::Task<Domain::RepositoryDetails> HistoryReaderPort::readDetailsAsync(
    QString root, bool noCommitsYet, bool hasLfsFiles, Domain::CancellationToken token)
{
    // Both flags are taken from the caller as they are and not compared with the repository here.
    // As neighbouring bools they could be swapped without a compile error, so their order must
    // match readDetails.
    return onThreadPool<Domain::RepositoryDetails>(
        [reader = reader_, root = std::move(root), noCommitsYet, hasLfsFiles, token = std::move(token)] {
            return reader->readDetails(root, noCommitsYet, hasLfsFiles, token);
        });
}

} // namespace Orvo::Desktop
