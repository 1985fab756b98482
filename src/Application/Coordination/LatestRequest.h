#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QtGlobal>

#include <memory>

namespace Orvo::Application {

// One family of requests where beginning a request cancels the one before it, and a request knows whether it is
// still the latest. Used on the UI thread only. Its state lives in a shared block, so a scope that outlives its
// owner is harmless.
class LatestRequest {
    struct State;

public:
    // One begun request. Disposing it (the destructor does) drops the owner's hold on its source when it is still
    // the current one; the owner itself never disposes a source.
    class Scope {
    public:
        Scope() = default;
        Scope(Scope&& other) noexcept;
        Scope& operator=(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { dispose(); }

        // No later request began and the family was not cancelled since this one began.
        bool isLatest() const;
        // Latest, and its token is not cancelled.
        bool isCurrent() const;
        Domain::CancellationToken token() const { return token_; }
        qint64 sequence() const { return sequence_; }
        void dispose();

    private:
        friend class LatestRequest;
        Scope(std::shared_ptr<State> owner, std::shared_ptr<Domain::CancellationSource> source, qint64 sequence);

        std::shared_ptr<State> owner_;
        std::shared_ptr<Domain::CancellationSource> source_;
        Domain::CancellationToken token_;
        qint64 sequence_ = 0;
    };

    LatestRequest();

    // Cancels the request before, and begins one whose token is also cancelled with the outer token.
    Scope begin(Domain::CancellationToken outer = {});
    // Cancels the current request: no earlier scope stays latest.
    void cancel();
    // Cancels the current request's token; it stays the latest.
    void interrupt();
    bool isCurrent(qint64 sequence) const;

private:
    std::shared_ptr<State> state_;
};

} // namespace Orvo::Application
