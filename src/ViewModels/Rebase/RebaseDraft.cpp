/*
 * Holds what the user has chosen for a rebase and turns it into a Domain::RebaseChoice. Each
 * update() takes the current branch and the offered bases from a BranchList, then finds the wanted
 * base again by its reference. The setters emit only on a real change.
 */
#include "ViewModels/Rebase/RebaseDraft.h"

#include "Domain/Writes/RebaseOptions.h"
#include "ViewModels/Merge/MergeDraft.h"

namespace Orvo::ViewModels {

RebaseDraft::RebaseDraft(QObject* parent)
    : Form(parent)
    , ontoOptionRows_(optionRows(this))
{
}

void RebaseDraft::setOnto(std::optional<BranchRow> row)
{
    if (onto_ == row)
        return;
    onto_ = std::move(row);
    emit ontoChanged();
}

int RebaseDraft::ontoIndex() const
{
    return onto_ ? static_cast<int>(ontoOptions_.indexOf(*onto_)) : -1;
}

void RebaseDraft::setOntoIndex(int index)
{
    // An index outside the options clears the base: with two options, 1 picks the second, while 2
    // or -1 gives none.
    setOnto(index >= 0 && index < ontoOptions_.size() ? std::optional(ontoOptions_.at(index)) : std::nullopt);
}

void RebaseDraft::setBranch(std::optional<BranchRow> row)
{
    if (branch_ == row)
        return;
    branch_ = std::move(row);
    emit branchChanged();
}

Domain::RebaseChoice RebaseDraft::choice() const
{
    return Domain::RebaseChoice { .onto = onto_ ? std::optional(onto_->branch) : std::nullopt,
        .branch = branch_ ? std::optional(branch_->branch) : std::nullopt };
}

void RebaseDraft::update(const BranchList& list)
{
    // Read before the options are replaced. A base already chosen wins over the preselected one,
    // which stays stored until resetFields().
    const std::optional<QString> wanted = onto_ ? std::optional(onto_->branch.ref) : preselectedOnto_;
    setBranch(list.current() ? std::optional(*list.current()) : std::nullopt);
    QList<BranchRow> options = rowsOf(list, Domain::RebaseOptions::onto(list.catalog()));
    if (ontoOptions_ != options) {
        ontoOptions_ = std::move(options);
        ontoOptionRows_->setRows(optionRowsOf(ontoOptions_));
        emit ontoOptionsChanged();
        // The same base may now sit at another place, so ontoIndex has to be read again even if
        // setOnto() below finds nothing to change.
        emit ontoChanged();
    }
    setOnto(rowWithRef(ontoOptions_, wanted));
}

void RebaseDraft::resetFields()
{
    if (!ontoOptions_.isEmpty()) {
        ontoOptions_.clear();
        ontoOptionRows_->setRows({});
        emit ontoOptionsChanged();
    }
    setBranch(std::nullopt);
    setOnto(std::nullopt);
    preselectedOnto_.reset();
}

} // namespace Orvo::ViewModels
