/*
 * Answers each question about the account choice from two values: the state, fixed at
 * construction, and the selected choice, which later changes only through setSelected.
 */
#include "Application/Sync/SyncAccountSelection.h"

#include <utility>

namespace Orvo::Application {

SyncAccountSelection::SyncAccountSelection(std::optional<Domain::RemoteAccountState> state, QObject* parent)
    : QObject(parent)
    , state_(std::move(state))
{
    if (state_)
        selected_ = state_->saved();
}

void SyncAccountSelection::setSelected(std::optional<Domain::AccountChoice> choice)
{
    if (selected_ == choice)
        return;
    // Stored before any signal goes out, so a slot that reads isUnsaved or isConfirmed back
    // already sees the new choice.
    selected_ = std::move(choice);
    emit selectedChanged();
    emit isUnsavedChanged();
    emit isConfirmedChanged();
    emit canSaveChanged();
}

QList<Domain::AccountChoice> SyncAccountSelection::items() const
{
    return state_ ? state_->choices : QList<Domain::AccountChoice> {};
}

QString SyncAccountSelection::message() const
{
    return state_ ? state_->message : QString();
}

bool SyncAccountSelection::hasChoices() const
{
    return state_ && state_->hasChoices();
}

bool SyncAccountSelection::isUnsaved() const
{
    // An empty id is neither unsaved nor confirmed: with "a" saved, "b" is unsaved, "a" is
    // confirmed, and "" makes both false.
    return state_ && selected_ && !selected_->id.isEmpty() && selected_->id != state_->selectedId;
}

bool SyncAccountSelection::isConfirmed() const
{
    if (!state_)
        return true;
    return selected_ && !selected_->id.isEmpty() && selected_->id == state_->selectedId;
}

} // namespace Orvo::Application
