#include "Application/Live/FileVersionsModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Writes/WriteRequests.h"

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
    if (const Repository::Snapshot& snapshot = repository_.snapshot()) {
        const bool changed = std::any_of(snapshot->files.cbegin(), snapshot->files.cend(),
            [&path](const Domain::FileStatus& file) { return file.path.isSame(path) && file.isUnstaged(); });
        if (changed)
            co_return true;
    }
    WriteTask restoring = restoreAsync(std::move(commit), std::move(path));
    co_await std::move(restoring);
    co_return false;
}

FileVersionsModel::WriteTask FileVersionsModel::restoreAsync(QString commit, Domain::GitPath path, bool replacesChanges)
{
    RepositoryWriter::RequestBuilder build = [commit = std::move(commit), path = std::move(path), replacesChanges](
                                                 const Repository::Snapshot& snapshot) -> Domain::GitWriteRequest {
        return Domain::RestoreFileRequest {
            .common = { .expected = snapshot }, .commit = commit, .path = path, .replacesChanges = replacesChanges
        };
    };
    return repository_.writer().runBuiltAsync(std::move(build));
}

FileVersionsModel::WriteTask FileVersionsModel::revertAsync(QString commit, Domain::FileDiffMetadata file)
{
    RepositoryWriter::RequestBuilder build = [commit = std::move(commit), file = std::move(file)](
                                                 const Repository::Snapshot& snapshot) -> Domain::GitWriteRequest {
        return Domain::RevertFileRequest {
            .common = { .expected = snapshot }, .commit = commit, .path = file.path, .originalPath = file.originalPath
        };
    };
    return repository_.writer().runBuiltAsync(std::move(build));
}

} // namespace Orvo::Application
