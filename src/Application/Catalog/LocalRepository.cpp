/*
 * Holds one row's entry, link status and checking flag, and signals the view when a setter is
 * given a different value. A probe's result comes in through apply, which sets the status first
 * and then, for a valid folder, may replace the entry too.
 */
#include "Application/Catalog/LocalRepository.h"

namespace Orvo::Application {

using Domain::RepositoryLinkStatus;

LocalRepository::LocalRepository(Domain::RepositoryEntry entry, QObject* parent)
    : QObject(parent)
    , entry_(std::move(entry))
{
}

bool LocalRepository::isBroken() const noexcept
{
    // Unknown falls to the default, so a row not yet probed is neither valid nor broken.
    switch (status_) {
    case RepositoryLinkStatus::Missing:
    case RepositoryLinkStatus::NotRepository:
    case RepositoryLinkStatus::Untrusted:
    case RepositoryLinkStatus::NeedsNewerGit:
    case RepositoryLinkStatus::Bare:
    case RepositoryLinkStatus::GitDirectory: return true;
    default: return false;
    }
}

void LocalRepository::setEntry(const Domain::RepositoryEntry& entry)
{
    if (entry == entry_)
        return;
    entry_ = entry;
    emit entryChanged();
}

void LocalRepository::setStatus(RepositoryLinkStatus status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
    // Both values are computed from status_, so they are signalled with it even when they stay the
    // same, as isBroken does from Missing to Bare.
    emit isValidChanged();
    emit isBrokenChanged();
}

void LocalRepository::setChecking(bool checking)
{
    if (checking == isChecking_)
        return;
    isChecking_ = checking;
    emit isCheckingChanged();
}

bool LocalRepository::apply(const Domain::RepositoryProbe& probe)
{
    setStatus(probe.status);
    if (probe.status != RepositoryLinkStatus::Valid
        || (entry_.branch == probe.branch && entry_.remoteUrl == probe.remoteUrl))
        return false;
    // Edited as a copy: setEntry compares with entry_, and a change made in place would look equal
    // and raise no signal.
    Domain::RepositoryEntry changed = entry_;
    changed.branch = probe.branch;
    changed.remoteUrl = probe.remoteUrl;
    setEntry(changed);
    return true;
}

} // namespace Orvo::Application
