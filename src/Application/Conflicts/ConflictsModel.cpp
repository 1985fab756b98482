#include "Application/Conflicts/ConflictsModel.h"

#include "Application/Live/Repository.h"
#include "Application/Threading/ThreadPoolTask.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Views/Merge/MergeRowText.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace Orvo::Application {

namespace {

using ConflictViewLoad = Loader<Domain::ConflictView>::Load;

// Cuts the text into blocks away from the UI thread: a large conflicted file takes a while.
QCoro::Task<std::optional<Domain::ConflictView>> viewOf(std::optional<Domain::ConflictText> text)
{
    if (!text)
        co_return std::nullopt;
    QCoro::Task<Domain::ConflictView> cutting
        = onThreadPool<Domain::ConflictView>([text = std::move(*text)] { return Domain::ConflictView::from(text); });
    co_return co_await std::move(cutting);
}

QCoro::Task<std::optional<Domain::ConflictView>> readConflictView(
    std::shared_ptr<ILiveRepositoryWorkspace> workspace, Domain::FileStatus file, Domain::CancellationToken token)
{
    QCoro::Task<std::optional<Domain::ConflictText>> reading
        = workspace->readConflictAsync(std::move(file), std::move(token));
    std::optional<Domain::ConflictText> text = co_await std::move(reading);
    QCoro::Task<std::optional<Domain::ConflictView>> cutting = viewOf(std::move(text));
    co_return co_await std::move(cutting);
}

QCoro::Task<std::optional<Domain::ConflictView>> fixedView(Domain::ConflictView view)
{
    co_return std::move(view);
}

// The texts of a block side's lines, as the writer compares them with the block it finds.
QStringList lineTexts(const std::optional<QList<Domain::ConflictLine>>& lines)
{
    QStringList texts;
    for (const Domain::ConflictLine& line : lines.value_or(QList<Domain::ConflictLine> {}))
        texts << line.text;
    return texts;
}

// How often the check of a working file before a side is used is read while newer snapshots keep coming in.
constexpr int readAttempts = 3;

bool samePath(const std::optional<Domain::MergeConflict>& conflict, const Domain::GitPath& path)
{
    return conflict && conflict->file.path.isSame(path);
}

} // namespace

ConflictsModel::ConflictsModel(
    Repository& repository, std::shared_ptr<ILiveRepositoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , files_(Domain::MergeFiles::empty())
    , scope_(Domain::ConflictScope::none())
    , content_(std::make_unique<Loader<Domain::ConflictView>>(Domain::ConflictView::empty()))
{
    content_->setChangedMessage(QString());
    content_->setFailedMessage(Domain::Failures::conflictedFileNotRead());
    connect(&repository, &Repository::snapshotApplied, this,
        [this](const Snapshot& snapshot, const Snapshot&) { follow(snapshot); });
    if (repository.snapshot())
        follow(repository.snapshot());
}

ConflictsModel::~ConflictsModel() = default;

void ConflictsModel::follow(const Snapshot& snapshot)
{
    Domain::MergeFiles files = Domain::MergeFiles::from(snapshot);
    if (files != files_) {
        files_ = std::move(files);
        emit filesChanged();
    }
    Domain::ConflictScope scope = Domain::ConflictScope::forSnapshot(snapshot, files_);
    if (scope != scope_) {
        scope_ = std::move(scope);
        emit scopeChanged();
    }
    if (!shown_)
        return;
    std::optional<Domain::MergeConflict> still;
    for (const Domain::MergeConflict& conflict : files_.conflicts)
        if (conflict.file.path.isSame(shown_->file.path)) {
            still = conflict;
            break;
        }
    // The running read, if any, belongs to the snapshot before; this one replaces it.
    read(std::move(still));
}

QCoro::Task<> ConflictsModel::show(std::optional<Domain::MergeConflict> conflict)
{
    if (conflict && samePath(shown_, conflict->file.path)) {
        setShown(std::move(conflict));
        return content_->currentLoadAsync();
    }
    return read(std::move(conflict));
}

void ConflictsModel::setShown(std::optional<Domain::MergeConflict> conflict)
{
    if (shown_ == conflict)
        return;
    shown_ = std::move(conflict);
    emit shownChanged();
}

QCoro::Task<> ConflictsModel::read(std::optional<Domain::MergeConflict> conflict)
{
    const bool pathChanged = !conflict || !samePath(shown_, conflict->file.path);
    setShown(conflict);
    if (!workspace_ || !conflict) {
        content_->clear();
        return content_->currentLoadAsync();
    }
    if (conflict->missingOnMine() || conflict->missingOnTheirs()) {
        // Nothing to cut into blocks: the choice is between the file and its deletion.
        Domain::ConflictView deletion { .message = Domain::MergeText::deletionChoice(*conflict, scope_.sides) };
        ConflictViewLoad load
            = [deletion = std::move(deletion)](Domain::CancellationToken) { return fixedView(deletion); };
        return content_->loadAsync(std::move(load));
    }
    ConflictViewLoad load = [workspace = workspace_, file = conflict->file](Domain::CancellationToken token) {
        return readConflictView(workspace, file, std::move(token));
    };
    std::optional<Domain::ConflictView> shownWhileReading;
    if (pathChanged)
        shownWhileReading = Domain::ConflictView::empty();
    return content_->loadAsync(std::move(load), std::move(shownWhileReading));
}

bool ConflictsModel::canTake(const Domain::ConflictPart& part) const
{
    return part.block >= 0 && repository_.canResolve() && shown_ && !content_->value().hash.isEmpty();
}

ConflictsModel::WriteTask ConflictsModel::takeAsync(Domain::ConflictPart part, Domain::ConflictChoice choice)
{
    if (!canTake(part))
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build
        = [path = shown_->file.path, block = part.block, choice, hash = content_->value().hash,
              mine = lineTexts(part.mine), theirs = lineTexts(part.theirs)](const Snapshot& current) {
              return Domain::GitWriteRequest(Domain::ConflictBlockRequest { .common = { .expected = current },
                  .path = path,
                  .block = block,
                  .choice = choice,
                  .contentHash = hash,
                  .shownMine = mine,
                  .shownTheirs = theirs });
          };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

ConflictsModel::WriteTask ConflictsModel::useAsync(Domain::GitPath path, Domain::ConflictSide side)
{
    if (!repository_.canResolve())
        co_return std::nullopt;
    WriteTask taking = takeSideAsync(std::move(path), std::move(side));
    co_return co_await std::move(taking);
}

ConflictsModel::WriteTask ConflictsModel::takeSideAsync(Domain::GitPath path, Domain::ConflictSide side)
{
    RepositoryWriter::RequestBuilder build = [path = std::move(path), git = side.git](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::ConflictSideRequest { .common = { .expected = current }, .path = path, .side = git });
    };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

QCoro::Task<bool> ConflictsModel::requestUseAsync(Domain::MergeConflict conflict, Domain::ConflictSide side)
{
    if (!repository_.canResolve())
        co_return false;
    // The working file read now: blocks taken, text typed or a read that cannot tell are the user's to lose. A read
    // the workspace answers with nothing because a newer snapshot of the repository came in meanwhile (a refresh
    // the watcher started) is made again over that one, a few times, before it counts as one that cannot tell.
    if (workspace_) {
        const QPointer<ConflictsModel> self(this);
        std::optional<Domain::ConflictText> text;
        for (int attempt = 0; attempt < readAttempts && self && !text; ++attempt) {
            try {
                QCoro::Task<std::optional<Domain::ConflictText>> reading
                    = workspace_->readConflictAsync(conflict.file, Domain::CancellationToken {});
                text = co_await std::move(reading);
            } catch (...) {
                break;
            }
        }
        if (!self || !text || text->ownEdits)
            co_return true;
    }
    // Not asked whether the repository can resolve now: a refresh pressed while the file was checked must not drop
    // the choice unsaid, and the writer refuses a write while a read runs with a sentence of its own.
    WriteTask taking = takeSideAsync(conflict.file.path, std::move(side));
    co_await std::move(taking);
    co_return false;
}

ConflictsModel::WriteTask ConflictsModel::openToolAsync(Domain::GitPath path, bool editor)
{
    if (!repository_.canResolve())
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [path = std::move(path), editor](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::MergeToolRequest { .common = { .expected = current }, .path = path, .editor = editor });
    };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

ConflictsModel::WriteTask ConflictsModel::stageAsync(Domain::MergeConflict conflict)
{
    if (!repository_.canResolve() || !conflict.canMarkResolved())
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [path = conflict.file.path](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::StageRequest { .common = { .expected = current }, .paths = { path }, .resolution = true });
    };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

ConflictsModel::WriteTask ConflictsModel::reopenAsync(Domain::MergeResolved resolved, bool replacesEdits)
{
    if (!repository_.canResolve() || !resolved.canReopen())
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [path = resolved.path, replacesEdits](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::ReopenConflictRequest {
            .common = { .expected = current }, .path = path, .replacesEdits = replacesEdits });
    };
    WriteTask writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

QCoro::Task<bool> ConflictsModel::requestReopenAsync(Domain::MergeResolved resolved)
{
    if (!repository_.canResolve() || !resolved.canReopen())
        co_return false;
    // The working file edited after the resolution was staged (a row with a working-tree change of the path) holds
    // the user's edit as much as a hand-edited resolution does.
    const Snapshot& snapshot = repository_.snapshot();
    const bool editedSince = snapshot
        && std::any_of(snapshot->files.begin(), snapshot->files.end(),
            [&resolved](const Domain::FileStatus& row) { return row.path.isSame(resolved.path) && row.isUnstaged(); });
    if (resolved.reopenReplacesEdits() || editedSince)
        co_return true;
    WriteTask reopening = reopenAsync(std::move(resolved));
    co_await std::move(reopening);
    co_return false;
}

} // namespace Orvo::Application
