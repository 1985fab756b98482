/*
 * Words one listed repository for display and relays its three change signals as the finer ones
 * that property bindings listen to. The getters read through the source on each call and copy
 * nothing, so a relayed signal is enough to bring a view up to date. The source is held by a
 * QPointer: once the repository is destroyed, the getters fall back to empty, unknown or
 * placeholder values instead of reaching a dead object.
 */
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include "Domain/Views/CatalogText.h"

namespace Orvo::ViewModels {

using Application::LocalRepository;
using Domain::RepositoryLinkStatus;

LocalRepositoryRow::LocalRepositoryRow(
    LocalRepository* source, std::shared_ptr<Application::TimeProvider> clock, QObject* parent)
    : QObject(parent)
    , source_(source)
    , clock_(std::move(clock))
{
    // The source reports its entry as a whole, so each property worded from it is announced,
    // including those whose value stayed the same. A new property read from the entry needs its
    // signal added here.
    connect(source, &LocalRepository::entryChanged, this, [this] {
        emit entryChanged();
        emit nameChanged();
        emit pathChanged();
        emit branchTextChanged();
        emit remoteTextChanged();
        emit lastOpenedTextChanged();
    });
    connect(source, &LocalRepository::statusChanged, this, [this] {
        emit statusChanged();
        emit isValidChanged();
        emit isBrokenChanged();
        emit statusTextChanged();
        emit linkTextChanged();
    });
    // The two texts are announced here as well as on a status change, because both getters pass
    // isChecking() along with status().
    connect(source, &LocalRepository::isCheckingChanged, this, [this] {
        emit isCheckingChanged();
        emit statusTextChanged();
        emit linkTextChanged();
    });
}

Domain::RepositoryEntry LocalRepositoryRow::entry() const
{
    return source_ ? source_->entry() : Domain::RepositoryEntry();
}

QString LocalRepositoryRow::name() const
{
    return source_ ? source_->entry().name : QString();
}

QString LocalRepositoryRow::path() const
{
    return source_ ? source_->entry().path : QString();
}

QString LocalRepositoryRow::branchText() const
{
    // The source is tested before the optional branch, and both before the dereference below.
    if (!source_ || !source_->entry().branch)
        return QStringLiteral("—");
    return *source_->entry().branch;
}

QString LocalRepositoryRow::remoteText() const
{
    if (!source_ || !source_->entry().remoteUrl)
        return QStringLiteral("No origin remote");
    return *source_->entry().remoteUrl;
}

QString LocalRepositoryRow::lastOpenedText() const
{
    // entry() gives a default entry when the source is gone, so this text needs no null test of
    // its own.
    return Domain::CatalogText::lastOpened(entry(), clock_->utcNow());
}

RepositoryLinkStatus LocalRepositoryRow::status() const
{
    return source_ ? source_->status() : RepositoryLinkStatus::Unknown;
}

bool LocalRepositoryRow::isChecking() const
{
    return source_ && source_->isChecking();
}

bool LocalRepositoryRow::isValid() const
{
    return source_ && source_->isValid();
}

bool LocalRepositoryRow::isBroken() const
{
    return source_ && source_->isBroken();
}

QString LocalRepositoryRow::statusText() const
{
    return Domain::CatalogText::linkStatus(status(), isChecking());
}

QString LocalRepositoryRow::linkText() const
{
    return Domain::CatalogText::link(status(), isChecking());
}

} // namespace Orvo::ViewModels
