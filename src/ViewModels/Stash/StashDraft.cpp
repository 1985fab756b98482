/*
 * Holds the fields of the create-stash form and turns them into an operation; a setter given the
 * value it already has emits nothing, so a two-way binding settles.
 */
#include "ViewModels/Stash/StashDraft.h"

#include "Domain/Naming/StashMessages.h"

namespace Orvo::ViewModels {

StashDraft::StashDraft(QObject* parent)
    : Form(parent)
{
}

void StashDraft::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
    // Validity follows the message alone and is announced on every change, even if the answer
    // stays the same.
    emit isValidChanged();
}

void StashDraft::setIncludeUntracked(bool include)
{
    if (includeUntracked_ == include)
        return;
    includeUntracked_ = include;
    emit includeUntrackedChanged();
}

bool StashDraft::isValid() const
{
    return Domain::StashMessages::isValid(message_);
}

Domain::StashOperation StashDraft::toOperation() const
{
    return Domain::StashOperation { .message = message_.trimmed(), .includeUntracked = includeUntracked_, .id = {} };
}

void StashDraft::resetFields()
{
    setMessage(QString());
    setIncludeUntracked(false);
}

} // namespace Orvo::ViewModels
