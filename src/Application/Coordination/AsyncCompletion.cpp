#include "Application/Coordination/AsyncCompletion.h"

#include "Application/Coordination/Resumption.h"

namespace Orvo::Application {

using Detail::Resumption;

class AsyncCompletion::Wait {
public:
    explicit Wait(AsyncCompletion& completion)
        : completion_(completion)
    {
    }

    bool await_ready() const { return completion_.isCompleted(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(completion_.mutex_);
        if (completion_.completed_)
            return false;
        auto resumption = std::make_shared<Resumption>();
        resumption->arm(handle);
        completion_.waiters_.push_back(std::move(resumption));
        return true;
    }

    void await_resume() const noexcept { }

private:
    AsyncCompletion& completion_;
};

void AsyncCompletion::complete()
{
    std::vector<std::shared_ptr<Resumption>> waiters;
    {
        std::lock_guard lock(mutex_);
        if (completed_)
            return;
        completed_ = true;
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
    Wait wait(*this);
    co_await wait;
}

} // namespace Orvo::Application
