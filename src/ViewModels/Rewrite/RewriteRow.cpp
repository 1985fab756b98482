/*
 * Holds one commit's step and the action chosen for it, and signals only what a change of action
 * really alters.
 */
#include "ViewModels/Rewrite/RewriteRow.h"

#include "Domain/Paths/GitObjectId.h"

namespace Orvo::ViewModels {

// action_ reads the member step_, not the moved-from parameter, so step_ must stay declared before
// action_.
RewriteRow::RewriteRow(Domain::RewriteStep step, QObject* parent)
    : QObject(parent)
    , step_(std::move(step))
    , action_(step_.action)
{
}

void RewriteRow::setAction(Domain::RewriteAction action)
{
    if (action_ == action)
        return;
    // Both flags derive from action_, so they are taken before it changes. Squash to Fixup raises
    // only actionChanged.
    const bool dropped = isDropped();
    const bool folded = isFolded();
    action_ = action;
    emit actionChanged();
    if (dropped != isDropped())
        emit isDroppedChanged();
    if (folded != isFolded())
        emit isFoldedChanged();
}

void RewriteRow::setActionValue(int action)
{
    if (action < static_cast<int>(Domain::RewriteAction::Pick)
        || action > static_cast<int>(Domain::RewriteAction::Drop))
        return;
    setAction(static_cast<Domain::RewriteAction>(action));
}

QString RewriteRow::shortId() const
{
    return Domain::GitObjectId::shortId(step_.id, 7);
}

} // namespace Orvo::ViewModels
