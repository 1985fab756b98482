/*
 * Numbers requests with a counter, so a scope is the latest while its number equals the shared
 * one. Beginning or cancelling advances the counter and cancels the source held; interrupting
 * cancels the source alone. Scopes share the state and compare against it later.
 */
#include "Application/Coordination/LatestRequest.h"

#include <utility>

namespace Orvo::Application {

using Domain::CancellationSource;

struct LatestRequest::State {
    // The source of the newest request that has not ended.
    std::shared_ptr<CancellationSource> current;
    // Requests begun or cancelled.
    qint64 counter = 0;
};

LatestRequest::Scope::Scope(std::shared_ptr<State> owner, std::shared_ptr<CancellationSource> source, qint64 sequence)
    : owner_(std::move(owner))
    , source_(std::move(source))
    , token_(source_->token())
    , sequence_(sequence)
{
}

LatestRequest::Scope::Scope(Scope&& other) noexcept
    : owner_(std::move(other.owner_))
    , source_(std::move(other.source_))
    , token_(std::move(other.token_))
    , sequence_(other.sequence_)
{
}

LatestRequest::Scope& LatestRequest::Scope::operator=(Scope&& other) noexcept
{
    if (this != &other) {
        dispose();
        owner_ = std::move(other.owner_);
        source_ = std::move(other.source_);
        token_ = std::move(other.token_);
        sequence_ = other.sequence_;
    }
    return *this;
}

// If begin() gives 1 and then 2, the first scope answers false from then on. A default or
// moved-from scope has no owner and also answers false.
bool LatestRequest::Scope::isLatest() const
{
    return owner_ && owner_->counter == sequence_;
}

bool LatestRequest::Scope::isCurrent() const
{
    return isLatest() && !token_.isCancellationRequested();
}

void LatestRequest::Scope::dispose()
{
    // An older scope disposed late must not drop the source of a newer request. Owner and sequence
    // are kept, so isLatest() still works after disposal.
    if (owner_ && source_ && owner_->current == source_)
        owner_->current.reset();
    source_.reset();
}

LatestRequest::LatestRequest()
    : state_(std::make_shared<State>())
{
}

LatestRequest::Scope LatestRequest::begin(Domain::CancellationToken outer)
{
    // Counted before cancelling, so callbacks run by the cancellation already see the earlier
    // scope as outdated.
    ++state_->counter;
    if (const auto previous = std::exchange(state_->current, nullptr))
        previous->cancel();
    auto source = std::make_shared<CancellationSource>(
        outer.canBeCanceled() ? CancellationSource::linkedTo(outer) : CancellationSource());
    state_->current = source;
    return Scope(state_, std::move(source), state_->counter);
}

void LatestRequest::cancel()
{
    ++state_->counter;
    if (const auto previous = std::exchange(state_->current, nullptr))
        previous->cancel();
}

void LatestRequest::interrupt()
{
    if (state_->current)
        state_->current->cancel();
}

// Compares numbers only, so unlike the scope's isCurrent() it stays true after interrupt().
bool LatestRequest::isCurrent(qint64 sequence) const
{
    return state_->counter == sequence;
}

} // namespace Orvo::Application
