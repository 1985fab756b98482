/*
 * Saves, restores and reverts single files to or from a commit's version. Saving goes through the
 * workspace and ends in a status bar notice, while restoring and reverting go through the
 * repository's writer. A restore has two steps: requestRestoreAsync() either restores at once or
 * answers true, meaning the user must be asked, and restoreAsync() then carries out the agreed
 * restore. Between them asked_ remembers which content the question was about.
 */
#include "Application/Live/FileVersionsModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace Orvo::Application {

FileVersionsModel::FileVersionsModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace,
    std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , statusBar_(std::move(statusBar))
{
}

FileVersionsModel::~FileVersionsModel() = default;

QCoro::Task<> FileVersionsModel::saveAsync(QString commit, Domain::GitPath path, QString destination)
{
    const Repository::Snapshot snapshot = repository_.snapshot();
    if (!snapshot || !workspace_)
        co_return;
    // Held locally because the model may be gone when the save ends; nothing after the wait
    // touches a member.
    const std::shared_ptr<StatusBarState> statusBar = statusBar_;
    QString notice;
    try {
        QCoro::Task<Domain::SavedFileVersion> saving
            = workspace_->saveFileAsync(snapshot, commit, path, destination, Domain::CancellationToken {});
        co_await std::move(saving);
        notice = Domain::FileVersionText::saved(path.display(), Domain::GitObjectId::shortId(commit), destination);
    } catch (...) {
        notice = Domain::FileVersionText::notSaved(path.display());
    }
    if (statusBar)
        statusBar->setNotice(notice);
}

QCoro::Task<bool> FileVersionsModel::requestRestoreAsync(QString commit, Domain::GitPath path)
{
    // A new request drops the previous question, so an old agreement cannot be applied to it.
    asked_.reset();
    if (const Repository::Snapshot snapshot = repository_.snapshot()) {
        // An unstaged change in the snapshot is enough to ask, whatever the read below finds.
        const bool listed = std::any_of(snapshot->files.cbegin(), snapshot->files.cend(),
            [&path](const Domain::FileStatus& file) { return file.path.isSame(path) && file.isUnstaged(); });
        // What the working file holds that git keeps nowhere else, read now: an ignored file git does not list, or
        // an edit made since the snapshot, is a change to lose as well. A read that cannot tell asks.
        std::optional<Domain::UnkeptWork> unkept;
        bool unknown = false;
        if (workspace_) {
            const QPointer<FileVersionsModel> self(this);
            try {
                QCoro::Task<std::optional<Domain::UnkeptWork>> reading
                    = workspace_->readUnkeptWorkAsync(snapshot, commit, path, Domain::CancellationToken {});
                unkept = co_await std::move(reading);
            } catch (...) {
                unkept.reset();
            }
            // The model is gone, so no member may be used; true ends the call without restoring
            // anything.
            if (!self)
                co_return true;
            // Set only if a workspace was there to ask. Without one, the snapshot's list alone
            // decides.
            unknown = !unkept;
        }
        // For example, an ignored file is not listed, but if the read finds unkept work with a
        // blob id, that id is remembered and the answer is true. If the read failed the answer is
        // also true, with nothing remembered.
        if (listed || unknown || (unkept && unkept->present)) {
            if (unkept && unkept->present && !unkept->blobId.isEmpty())
                asked_ = Asked { .commit = commit, .path = path, .blobId = unkept->blobId };
            co_return true;
        }
    }
    // Reached when no loss was found, and also without a snapshot, where there was nothing to
    // check against.
    WriteTask restoring = restoreAsync(std::move(commit), std::move(path));
    co_await std::move(restoring);
    co_return false;
}

FileVersionsModel::WriteTask FileVersionsModel::restoreAsync(QString commit, Domain::GitPath path, bool replacesChanges)
{
    // The bytes the user agreed to replace, when the question named them.
    std::optional<QString> replaced;
    // The blob counts only for the very commit and path that were asked about; for another file
    // the request goes out without one. This must run before both are moved into the builder.
    if (replacesChanges && asked_ && asked_->commit == commit && asked_->path.isSame(path))
        replaced = asked_->blobId;
    // An agreement is good for one restore.
    asked_.reset();
    // The request is built from the snapshot the writer passes in, not from the one the question
    // was based on; the blob is what ties it to the content the user saw.
    RepositoryWriter::RequestBuilder build
        = [commit = std::move(commit), path = std::move(path), replacesChanges, replaced = std::move(replaced)](
              const Repository::Snapshot& snapshot) -> Domain::GitWriteRequest {
        return Domain::RestoreFileRequest { .common = { .expected = snapshot },
            .commit = commit,
            .path = path,
            .replacesChanges = replacesChanges,
            .replacedBlob = replaced };
    };
    return repository_.writer().runBuiltAsync(std::move(build));
}

FileVersionsModel::WriteTask FileVersionsModel::revertAsync(QString commit, Domain::FileDiffMetadata file)
{
    // Unlike a restore, this asks nothing beforehand and leaves asked_ alone. Both paths of the
    // file go into the request, the original one as the diff metadata gives it.
    RepositoryWriter::RequestBuilder build = [commit = std::move(commit), file = std::move(file)](
                                                 const Repository::Snapshot& snapshot) -> Domain::GitWriteRequest {
        return Domain::RevertFileRequest {
            .common = { .expected = snapshot }, .commit = commit, .path = file.path, .originalPath = file.originalPath
        };
    };
    return repository_.writer().runBuiltAsync(std::move(build));
}

} // namespace Orvo::Application
