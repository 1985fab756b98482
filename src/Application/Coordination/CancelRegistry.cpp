/*
 * Keeps an ordered list of cancel callbacks, each removed through the move-only handle its
 * registrant holds. The list is owned by the registry and only weakly referenced by the handles,
 * so either side may go first. Queries and cancellation walk a copy of the list.
 */
#include "Application/Coordination/CancelRegistry.h"

#include <algorithm>

namespace Orvo::Application {

CancelRegistry::Registration::Registration(std::weak_ptr<Entries> entries, std::shared_ptr<const Entry> entry)
    : entries_(std::move(entries))
    , entry_(std::move(entry))
{
}

CancelRegistry::Registration& CancelRegistry::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // Removes the entry held so far; otherwise it would stay listed with no handle left to
        // remove it.
        dispose();
        entries_ = std::move(other.entries_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void CancelRegistry::Registration::dispose()
{
    // Matches by pointer, so equal callbacks registered twice stay separate. A second call finds
    // no entry and does nothing.
    if (const auto entries = entries_.lock(); entries && entry_)
        std::erase(*entries, entry_);
    entries_.reset();
    entry_.reset();
}

CancelRegistry::CancelRegistry(QObject* parent)
    : QObject(parent)
    , entries_(std::make_shared<Entries>())
{
}

CancelRegistry::Registration CancelRegistry::registerCancel(
    std::function<bool()> canCancel, std::function<void()> cancel)
{
    auto entry
        = std::make_shared<const Entry>(Entry { .canCancel = std::move(canCancel), .cancel = std::move(cancel) });
    entries_->push_back(entry);
    return Registration(entries_, std::move(entry));
}

bool CancelRegistry::canCancel() const
{
    // A copy, so an answer that changes the registrations does not disturb the walk.
    const Entries entries = *entries_;
    return std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->canCancel(); });
}

void CancelRegistry::cancelAll()
{
    // The copy shares ownership of the entries, so a callback that disposes its own registration
    // does not destroy itself while running.
    const Entries entries = *entries_;
    for (const auto& entry : entries)
        entry->cancel();
}

void CancelRegistry::notifyChanged()
{
    emit changed();
}

} // namespace Orvo::Application
