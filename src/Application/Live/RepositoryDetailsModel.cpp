/*
 * Sets up a loader for the repository details and joins the loaded value with the current snapshot
 * into an overview, which is computed on every call and not stored.
 */
#include "Application/Live/RepositoryDetailsModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/Failures.h"

#include <utility>

namespace Orvo::Application {

RepositoryDetailsModel::RepositoryDetailsModel(
    Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , details_(std::make_unique<Loader<Domain::RepositoryDetails>>(Domain::RepositoryDetails::empty()))
{
    details_->setChangedMessage(QStringLiteral("Repository changed. Open the details again."));
    details_->setFailedMessage(Domain::Failures::detailsNotRead());
    details_->setSource(&repository);
    if (workspace)
        details_->setRead([workspace](Repository::Snapshot snapshot, Domain::CancellationToken token) {
            return workspace->readDetailsAsync(std::move(snapshot), std::move(token));
        });
    connect(details_.get(), &LoaderBase::valueChanged, this, &RepositoryDetailsModel::overviewChanged);
    // The overview is made from both the details and the snapshot, so a new snapshot alters it
    // even when no details were read again.
    connect(&repository, &Repository::snapshotApplied, this, &RepositoryDetailsModel::overviewChanged);
}

RepositoryDetailsModel::~RepositoryDetailsModel() = default;

std::optional<Domain::RepositoryOverview> RepositoryDetailsModel::overview() const
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    // The loader starts out holding the empty details, so equality with them stands for nothing
    // read yet. A read that yields details equal to the empty ones gives no overview either.
    if (!snapshot || details_->value() == Domain::RepositoryDetails::empty())
        return std::nullopt;
    return Domain::RepositoryOverview::of(*snapshot, details_->value());
}

} // namespace Orvo::Application
