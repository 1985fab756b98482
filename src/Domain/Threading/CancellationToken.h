#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace Orvo::Domain {

namespace Detail {
struct CancellationState;
}

// Keeps a callback registered on a token; unregistering waits for the callback
// when it is running on another thread at that moment.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&&) noexcept = default;
    CancellationRegistration& operator=(CancellationRegistration&&) noexcept = default;
    ~CancellationRegistration() = default;

    void dispose() { callback_.reset(); }

private:
    friend class CancellationToken;
    using Callback = std::stop_callback<std::function<void()>>;
    std::unique_ptr<Callback> callback_;
};

// A cancellation request observed by a running operation. A default token can
// never be cancelled. Tokens are cheap to copy and safe to share between threads.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken none() { return {}; }

    bool isCancellationRequested() const noexcept;
    bool canBeCanceled() const noexcept { return state_ != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void throwIfCancellationRequested() const;

    // Runs the callback once when the token is cancelled, at once on this thread
    // when it already is.
    [[nodiscard]] CancellationRegistration onCancelled(std::function<void()> callback) const;

    std::stop_token stopToken() const noexcept;

    bool operator==(const CancellationToken& other) const noexcept { return state_ == other.state_; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state)
        : state_(std::move(state))
    {
    }
    std::shared_ptr<Detail::CancellationState> state_;
};

// Owns a cancellation request: cancel at once, after a delay, or when any linked
// token is cancelled.
class CancellationSource {
public:
    CancellationSource();
    // A source that is also cancelled when any of the given tokens is.
    static CancellationSource linkedTo(
        const CancellationToken& first, const CancellationToken& second = {}, const CancellationToken& third = {});

    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;
    ~CancellationSource();

    CancellationToken token() const { return CancellationToken(state_); }
    void cancel() const;
    // Cancels after the delay; a later call replaces the earlier deadline.
    void cancelAfter(std::chrono::steady_clock::duration delay) const;
    bool isCancellationRequested() const noexcept;

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

} // namespace Orvo::Domain
