/*
 * Computes a branch row's label once and announces changes of its chosen mark.
 */
#include "ViewModels/Sync/SyncBranchRow.h"

#include "Domain/Views/Sync/SyncText.h"

namespace Orvo::ViewModels {

// The label reads the stored branch, not the moved-from parameter, so branch_ must stay declared
// before label_.
SyncBranchRow::SyncBranchRow(Domain::SyncBranch branch, QObject* parent)
    : QObject(parent)
    , branch_(std::move(branch))
    , label_(Domain::SyncText::branchLabel(branch_))
{
}

void SyncBranchRow::setIsChosen(bool chosen)
{
    if (isChosen_ == chosen)
        return;
    isChosen_ = chosen;
    emit isChosenChanged();
}

} // namespace Orvo::ViewModels
