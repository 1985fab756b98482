/*
 * Ends a feature set once, through its detach action or its scope's destructor, whichever comes
 * first.
 */
#include "ViewModels/Shell/WorkspaceFeatures.h"

namespace Orvo::ViewModels {

WorkspaceScope::WorkspaceScope() = default;

WorkspaceScope::~WorkspaceScope()
{
    detach();
}

void WorkspaceScope::track(QMetaObject::Connection connection)
{
    if (detached_)
        QObject::disconnect(connection);
    else
        connections_.push_back(std::move(connection));
}

void WorkspaceScope::detach()
{
    if (detached_)
        return;
    // Set before the loop, so that a track call made meanwhile disconnects at once and leaves the
    // walked list alone.
    detached_ = true;
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    connections_.clear();
    cancellation_.cancel();
}

void DetachAction::operator()() const
{
    if (scope_)
        scope_->detach();
}

} // namespace Orvo::ViewModels
