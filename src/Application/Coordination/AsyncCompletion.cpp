/*
 * Lets coroutines wait for a single event, optionally with cancellation. Each wait puts a
 * Resumption into waiters_ under mutex_; complete() or the token's callback then settles it, and
 * await_resume turns the outcome into a normal return or an exception.
 */
#include "Application/Coordination/AsyncCompletion.h"

#include "Application/Coordination/Resumption.h"
#include "Domain/Errors/OrvoException.h"

#include <algorithm>

namespace Orvo::Application {

using Detail::Resumption;

class AsyncCompletion::Wait {
public:
    Wait(AsyncCompletion& completion, Domain::CancellationToken token)
        : completion_(completion)
        , token_(std::move(token))
    {
    }

    bool await_ready() const { return completion_.isCompleted() || token_.isCancellationRequested(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        {
            std::lock_guard lock(completion_.mutex_);
            // Checked again under the lock, since complete() may have run after await_ready; a
            // waiter added now would never be settled. Returning false resumes the coroutine at
            // once.
            if (completion_.completed_)
                return false;
            resumption_->arm(handle);
            completion_.waiters_.push_back(resumption_);
        }
        // The resumption is posted to this thread, so the frame stays put until await_suspend has returned.
        if (token_.canBeCanceled()) {
            // Registered after the lock is released, because the callback locks mutex_ itself. The
            // weak pointer makes a late callback do nothing once the wait is gone.
            std::weak_ptr<Resumption> weak = resumption_;
            AsyncCompletion* completion = &completion_;
            *registration_ = token_.onCancelled([weak, completion] {
                const auto resumption = weak.lock();
                if (!resumption)
                    return;
                std::lock_guard lock(completion->mutex_);
                if (resumption->settle(Resumption::Outcome::Canceled))
                    std::erase(completion->waiters_, resumption);
            });
        }
        return true;
    }

    void await_resume()
    {
        registration_->dispose();
        if (resumption_->outcome() == Resumption::Outcome::Canceled)
            throw Domain::OperationCanceledException();
        // Pending means the coroutine never suspended: either the event was already complete,
        // which returns normally, or the token was already cancelled. When both hold, completion
        // wins.
        if (resumption_->outcome() == Resumption::Outcome::Pending && !completion_.isCompleted())
            throw Domain::OperationCanceledException(); // cancelled before the wait began
    }

private:
    AsyncCompletion& completion_;
    Domain::CancellationToken token_;
    // Shared, since QCoro may copy an awaiter.
    std::shared_ptr<Resumption> resumption_ = std::make_shared<Resumption>();
    std::shared_ptr<Domain::CancellationRegistration> registration_
        = std::make_shared<Domain::CancellationRegistration>();
};

void AsyncCompletion::complete()
{
    std::vector<std::shared_ptr<Resumption>> waiters;
    {
        std::lock_guard lock(mutex_);
        if (completed_)
            return;
        completed_ = true;
        // Taken out under the lock and settled after it, so mutex_ is not held while waiters are
        // settled, and a second complete() finds nothing to do.
        waiters.swap(waiters_);
    }
    for (const auto& waiter : waiters)
        waiter->settle(Resumption::Outcome::Done);
}

bool AsyncCompletion::isCompleted() const
{
    std::lock_guard lock(mutex_);
    return completed_;
}

QCoro::Task<> AsyncCompletion::waitAsync()
{
    Wait wait(*this, {});
    co_await wait;
}

QCoro::Task<> AsyncCompletion::waitAsync(Domain::CancellationToken token)
{
    Wait wait(*this, std::move(token));
    co_await wait;
}

} // namespace Orvo::Application
