/*
 * Words one hosted repository from its provider record, its account and, when there is one, the
 * local row matched to it. setLocal is the one place where the row changes after construction, and
 * it announces the properties that depend on the match. The other texts come from the record and
 * account given at construction.
 */
#include "ViewModels/Repositories/RemoteRepositoryRow.h"

#include "Domain/Views/CatalogText.h"

namespace Orvo::ViewModels {

namespace {

// Two-way choice behind the provider's name and icon: whatever is not GitLab is worded as GitHub.
bool onGitLab(const Domain::AccountInfo& account)
{
    return account.provider == Domain::AccountProvider::GitLab;
}

} // namespace

RemoteRepositoryRow::RemoteRepositoryRow(std::shared_ptr<Application::TimeProvider> clock,
    Domain::RemoteRepository remote, Domain::AccountInfo account, QObject* parent)
    : QObject(parent)
    , clock_(std::move(clock))
    , remote_(std::move(remote))
    , account_(std::move(account))
{
}

void RemoteRepositoryRow::setLocal(LocalRepositoryRow* row)
{
    // Matching runs again over all rows after each link check or reload, so an unchanged match
    // must stay silent or bindings would be re-evaluated for nothing.
    if (local_ == row)
        return;
    local_ = row;
    emit localChanged();
    emit isClonedChanged();
    emit subtitleTextChanged();
    emit noteChanged();
    emit stateTextChanged();
    emit iconKindChanged();
}

QString RemoteRepositoryRow::iconKind() const
{
    return isCloned() ? QStringLiteral("folder") : QStringLiteral("book");
}

QString RemoteRepositoryRow::stateText() const
{
    return isCloned() ? QStringLiteral("Remote repository · Cloned") : QStringLiteral("Remote repository · Not cloned");
}

QString RemoteRepositoryRow::subtitleText() const
{
    // An absent path tells the wording that there is no clone, which an empty string could not do
    // clearly.
    const std::optional<QString> path = local_ ? std::optional<QString>(local_->path()) : std::nullopt;
    return Domain::CatalogText::remoteSubtitle(remote_, path, clock_->utcNow());
}

QString RemoteRepositoryRow::note() const
{
    return local_ ? local_->path()
                  : QStringLiteral(
                      "This repository is not cloned on your computer. Choose Clone repository to get a local copy.");
}

QString RemoteRepositoryRow::visibilityText() const
{
    return Domain::CatalogText::visibility(remote_.isPrivate);
}

QString RemoteRepositoryRow::defaultBranchText() const
{
    // The dash stands in only when the provider gave no default branch; a branch that is present
    // but empty is shown as it is.
    return remote_.defaultBranch.value_or(QStringLiteral("—"));
}

QString RemoteRepositoryRow::updatedText() const
{
    return Domain::CatalogText::updated(remote_, clock_->utcNow());
}

QString RemoteRepositoryRow::webText() const
{
    return Domain::CatalogText::webText(remote_.webUrl.value_or(QString()));
}

QString RemoteRepositoryRow::providerName() const
{
    return onGitLab(account_) ? QStringLiteral("GitLab") : QStringLiteral("GitHub");
}

QString RemoteRepositoryRow::providerIconKind() const
{
    return onGitLab(account_) ? QStringLiteral("gitlab") : QStringLiteral("github");
}

// Built on providerName, so the button text and the provider's name cannot differ.
QString RemoteRepositoryRow::viewText() const
{
    return QStringLiteral("View on ") + providerName();
}

} // namespace Orvo::ViewModels
