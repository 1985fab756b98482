/*
 * Resolves working files to local paths, reports missing ones in the status bar and adds ignore
 * rules. The path lookup and the notice act at once on the UI thread, while the ignore rule goes
 * to the repository's writer as a builder that receives the snapshot to write against.
 */
#include "Application/Live/WorkingFilesModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Live/StatusBarState.h"
#include "Domain/Paths/WorkingFile.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <utility>

namespace Orvo::Application {

WorkingFilesModel::WorkingFilesModel(Repository& repository, std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , statusBar_(std::move(statusBar))
{
}

std::optional<QString> WorkingFilesModel::pathOf(const Domain::GitPath& path) const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    // The snapshot supplies the root the path is resolved against, so without one there is nothing
    // to resolve.
    if (!snapshot || !path.isDisplayable())
        return std::nullopt;
    return Domain::WorkingFile::pathIn(snapshot->root, path);
}

void WorkingFilesModel::sayMissing(const Domain::GitPath& path) const
{
    if (statusBar_)
        statusBar_->setNotice(path.display() + QStringLiteral(" is not in the working tree."));
}

QCoro::Task<std::optional<Domain::GitWriteResult>> WorkingFilesModel::ignoreAsync(Domain::IgnoreChoice choice)
{
    // The builder owns the choice, since it can run after this call has returned.
    return repository_.writer().runBuiltAsync([choice = std::move(choice)](const Repository::Snapshot& current) {
        return Domain::GitWriteRequest(Domain::IgnoreRequest {
            .common = { .expected = current }, .path = choice.path, .pattern = choice.pattern });
    });
}

} // namespace Orvo::Application
