/*
 * Fills a loader with ranked co-author candidates: the constructor names the repository as the
 * loader's source and installs a read that fetches the authors through the workspace and ranks
 * them.
 */
#include "Application/Commit/CoAuthorsModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Naming/CoAuthorChoices.h"

#include <utility>

namespace Orvo::Application {
namespace {

QCoro::Task<std::optional<QList<Domain::GitIdentity>>> rankedAuthorsAsync(
    std::shared_ptr<IHistoryWorkspace> workspace, Repository::Snapshot snapshot, Domain::CancellationToken token)
{
    // Copied out before the snapshot is moved into the read below, which leaves this pointer
    // empty.
    const std::optional<Domain::GitIdentity> own = snapshot ? snapshot->author : std::nullopt;
    QCoro::Task<std::optional<QList<Domain::GitIdentity>>> reading
        = workspace->readAuthorsAsync(std::move(snapshot), std::move(token));
    const std::optional<QList<Domain::GitIdentity>> authors = co_await std::move(reading);
    if (!authors)
        co_return std::nullopt;
    co_return Domain::CoAuthorChoices::rank(*authors, own);
}

} // namespace

CoAuthorsModel::CoAuthorsModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , authors_(QList<Domain::GitIdentity> {})
{
    authors_.setSource(&repository);
    // The read captures the workspace pointer rather than this, so a running read keeps the
    // workspace alive and never touches the model.
    if (workspace)
        authors_.setRead([workspace](Repository::Snapshot snapshot, Domain::CancellationToken token) {
            return rankedAuthorsAsync(workspace, std::move(snapshot), std::move(token));
        });
}

CoAuthorsModel::~CoAuthorsModel() = default;

} // namespace Orvo::Application
