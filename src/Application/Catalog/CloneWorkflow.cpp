#include "Application/Catalog/CloneWorkflow.h"

#include "Domain/Catalog/CloneTargets.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Errors/OrvoException.h"

#include <QDir>

namespace Orvo::Application {

using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;
using Domain::CloneResult;

namespace {

CloneResult failedClone(const QString& message)
{
    return CloneResult { .succeeded = false, .message = message };
}

// The creator's clone; its cancellation and any other failure are results, never failures.
QCoro::Task<CloneResult> cloneSettled(
    std::shared_ptr<IRepositoryCreator> creator, Domain::CloneRequest request, Domain::CancellationToken token)
{
    try {
        QCoro::Task<CloneResult> cloning = creator->cloneAsync(std::move(request), std::move(token));
        co_return co_await std::move(cloning);
    } catch (const Domain::OperationCanceledException&) {
        co_return failedClone(CloneWorkflow::canceledText());
    } catch (...) {
        co_return failedClone(CloneWorkflow::unknownText());
    }
}

} // namespace

const QString& CloneWorkflow::clonedText()
{
    static const QString text = QStringLiteral("Repository cloned.");
    return text;
}

const QString& CloneWorkflow::canceledText()
{
    static const QString text = QStringLiteral("Clone canceled.");
    return text;
}

const QString& CloneWorkflow::unknownText()
{
    static const QString text
        = QStringLiteral("The clone result could not be displayed. Review the target folder in your Git tools.");
    return text;
}

CloneWorkflow::CloneWorkflow(
    std::shared_ptr<IRepositoryCreator> creator, std::shared_ptr<LocalRepositoryCatalog> catalog)
    : creator_(std::move(creator))
    , catalog_(std::move(catalog))
{
}

QString CloneWorkflow::suggestTarget(
    const QString& address, const QString& fallbackOwner, const QString& fallbackName) const
{
    const QString home = creator_ ? QDir::homePath() : QString();
    return Domain::CloneTargets::suggest(address, fallbackOwner, fallbackName,
        Domain::RepositoryEntry::inDisplayOrder(catalog_->list().entries()), home);
}

QCoro::Task<CloneResult> CloneWorkflow::runAsync(Domain::CloneRequest request, Domain::CancellationToken token)
{
    if (!creator_)
        throw Domain::InvalidOperationException(QStringLiteral("This catalog cannot clone."));
    const QString target = request.targetFolder;
    const std::shared_ptr<LocalRepositoryCatalog> catalog = catalog_;
    QCoro::Task<CloneResult> cloning = cloneSettled(creator_, std::move(request), std::move(token));
    const CloneResult cloned = co_await std::move(cloning);
    if (!cloned.succeeded)
        co_return cloned;
    // The clone is done: listing it is no longer the caller's to cancel.
    QCoro::Task<CatalogAddition> listing = catalog->addPathAsync(target, {});
    const CatalogAddition addition = co_await std::move(listing);
    // The clone is listed, already listed, or the list is full (which its own sentence says). Any other answer is
    // a check of the folder that found no working copy (its git stopped, the folder changed meanwhile): the clone
    // stays on disk unlisted, and the user must hear so.
    const bool settledListing = addition.outcome == CatalogAdditionOutcome::Added
        || addition.outcome == CatalogAdditionOutcome::AlreadyListed
        || addition.outcome == CatalogAdditionOutcome::Full;
    if (!settledListing)
        co_return failedClone(unknownText());
    co_return CloneResult { .succeeded = true, .message = clonedText(), .addition = addition };
}

} // namespace Orvo::Application
