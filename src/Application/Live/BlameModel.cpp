/*
 * Runs the blame of one file through a Loader and keeps it in step with the repository.
 * openAsync() stores the target, readAsync() numbers a read, readRowsAsync() carries it out on its
 * own copies of the snapshot, target and options, and rowsOf() turns the answer into display rows.
 * The other methods go by the pair startedReads_ and completedReads_: while the two differ the
 * newest read is unfinished, so first rows may be shown, a Cancel ends the following, and a change
 * without keys reads again.
 */
#include "Application/Live/BlameModel.h"

#include "Application/Live/Repository.h"
#include "Application/Threading/ThreadPoolTask.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>

#include <utility>

namespace Orvo::Application {

namespace {

// A task with no work in it, so that readAsync(), which is no coroutine itself, can be awaited
// even when nothing is read.
QCoro::Task<> noBlameRead()
{
    co_return;
}

// describe() looks for this text among the snapshot's limitations, so rewording it here alone
// would lose the partial-clone message.
const QString& partialCloneLimitation()
{
    static const QString text = QStringLiteral("Partial clone: repository writes are not supported yet.");
    return text;
}

} // namespace

BlameModel::BlameModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , rows_(std::make_unique<Loader<Rows>>(Rows {}, &repository.cancelRegistry()))
{
    rows_->setChangedMessage(QStringLiteral("The repository changed while the file was read. Blame it again."));
    rows_->setFailedMessage(QStringLiteral("This file could not be blamed."));
    rows_->setDescribeFailure([this](std::exception_ptr failure) { return describe(failure); });
    // Never offers Cancel by itself; a Cancel during a read stops the automatic re-reads of this blame.
    stopFollowing_ = repository.cancelRegistry().registerCancel([] { return false; },
        [this] {
            if (startedReads_ != completedReads_)
                followsChanges_ = false;
        });
}

BlameModel::~BlameModel() = default;

bool BlameModel::canBlameWorkingTree() const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    return snapshot && !snapshot->isUnborn();
}

QCoro::Task<> BlameModel::openAsync(QString path, std::optional<QString> revision)
{
    target_ = Target { .path = std::move(path), .revision = std::move(revision) };
    followsChanges_ = true;
    return readAsync(Rows {});
}

void BlameModel::close()
{
    target_.reset();
    followsChanges_ = false;
    // Equal counters mark the dropped read as over; a Cancel after this no longer takes it for one
    // in flight.
    completedReads_ = startedReads_;
    rows_->clear();
}

QCoro::Task<> BlameModel::readAsync(std::optional<Rows> shown)
{
    const Repository::Snapshot snapshot = repository_.snapshot();
    if (!snapshot || !workspace_ || !target_)
        return noBlameRead();
    // Numbers tell reads apart: if read 1 is still running when read 2 starts, whatever 1 reports
    // later no longer matches startedReads_ and is ignored.
    const qint64 number = ++startedReads_;
    // Rows kept while reading again stay whole; only an empty list shows a part.
    const bool showsFirstRows = shown.has_value();
    // The load owns all it needs and holds the model only through a QPointer, since it may outlive
    // it. The time is taken once, so the first rows and the final rows count ages from the same
    // moment.
    Loader<Rows>::Load load = [self = QPointer<BlameModel>(this), workspace = workspace_, snapshot, target = *target_,
                                  options = options_, number, now = repository_.time()->utcNow(),
                                  showsFirstRows](Domain::CancellationToken token) {
        return readRowsAsync(self, workspace, snapshot, target, options, number, now, showsFirstRows, std::move(token));
    };
    return rows_->loadAsync(std::move(load), std::move(shown));
}

QCoro::Task<std::optional<BlameModel::Rows>> BlameModel::readRowsAsync(QPointer<BlameModel> self,
    std::shared_ptr<IHistoryWorkspace> workspace, Repository::Snapshot snapshot, Target target,
    Domain::BlameOptions options, qint64 number, QDateTime now, bool showsFirstRows, Domain::CancellationToken token)
{
    Domain::BlameFirstLines first;
    if (showsFirstRows) {
        // Made on the reading thread, shown on this one (the event dispatcher lives on it), in order before the
        // whole read comes back.
        const QPointer<QObject> home = QAbstractEventDispatcher::instance();
        first = [self, home, number, path = target.path, now](const Domain::FileBlame& lines) {
            if (lines.isBinary())
                return;
            // The rows are made in the capture, thus still on the reading thread; only the
            // finished list is posted. `self` is looked at inside the posted call alone, because a
            // QPointer may be checked only on the thread where its object lives.
            QMetaObject::invokeMethod(
                home.data(),
                [self, number, rows = Domain::BlameRows::of(lines, path, now)]() mutable {
                    if (self)
                        self->showFirstRows(number, std::move(rows));
                },
                Qt::QueuedConnection);
        };
    }
    std::optional<Domain::FileBlame> blame;
    try {
        QCoro::Task<std::optional<Domain::FileBlame>> reading = workspace->readBlameAsync(
            std::move(snapshot), target.revision, target.path, options, std::move(token), std::move(first));
        blame = co_await std::move(reading);
    } catch (const Domain::OperationCanceledException&) {
        // A cancelled read is not marked complete, so follow() can still start it again on a
        // change without keys.
        throw;
    } catch (...) {
        // A failed read counts as complete: it is not repeated until the file itself changes or
        // someone asks.
        if (self)
            self->complete(number);
        throw;
    }
    if (self)
        self->complete(number);
    if (!blame)
        co_return std::nullopt;
    QCoro::Task<Rows> rows = rowsOf(std::move(*blame), std::move(target.path), std::move(now));
    co_return co_await std::move(rows);
}

QCoro::Task<BlameModel::Rows> BlameModel::rowsOf(Domain::FileBlame blame, QString path, QDateTime now)
{
    // On the pool: the rows of a long file (ages, labels, colours) take a while, and the window goes on meanwhile.
    return onThreadPool<Rows>([blame = std::move(blame), path = std::move(path), now = std::move(now)]() mutable {
        // Thrown on the pool, this comes back through the awaited task, and describe() passes its
        // sentence on. The first rows skip binary files silently, so the refusal is made here.
        if (blame.isBinary())
            throw BlameException(QStringLiteral("This file is binary; it has no lines to blame."));
        return Domain::BlameRows::of(std::move(blame), path, now);
    });
}

void BlameModel::showFirstRows(qint64 number, Rows rows)
{
    // Refuses rows that come too late: after close(), after a newer read has started, or once the
    // read's whole answer is in.
    if (target_ && number == startedReads_ && completedReads_ != number)
        rows_->showPart(std::move(rows));
}

void BlameModel::complete(qint64 number)
{
    // Only the newest read may close the gap. With reads 1 and 2 started, the end of 1 changes
    // nothing and the end of 2 sets completedReads_ to 2.
    if (number == startedReads_)
        completedReads_ = number;
}

std::optional<QString> BlameModel::describe(const std::exception_ptr& failure) const
{
    // Rethrowing is how the type of a stored exception is found out; the pointer must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const BlameException& refused) {
        return refused.message();
    } catch (...) {
        const Repository::Snapshot& snapshot = repository_.snapshot();
        if (snapshot && snapshot->limitations.contains(partialCloneLimitation()))
            return QStringLiteral("This file could not be blamed. This is a partial clone, and earlier versions of "
                                  "the file may not be downloaded; Orvo does not fetch them.");
        return std::nullopt;
    }
}

void BlameModel::follow(const Domain::SnapshotChange& change)
{
    if (!target_ || !followsChanges_)
        return;
    // A change without keys restarts an unfinished read whatever its target, a fixed revision
    // included. Passing no rows keeps the shown ones in place.
    if (!change.keys && startedReads_ != completedReads_) {
        readAsync(std::nullopt);
        return;
    }
    // The content at a revision does not change, so only a working-tree blame is read again when
    // its path is touched.
    if (!target_->revision && change.touches(Domain::GitPath::fromText(target_->path)))
        readAsync(std::nullopt);
}

} // namespace Orvo::Application
