#pragma once

// The failures the view models hand to UnhandledFailures, kept instead of ending the test program.

#include "ViewModels/Commands/UnhandledFailures.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvo::Tests {

class CapturedFailures {
public:
    CapturedFailures()
        : previous_(ViewModels::UnhandledFailures::replace([state = state_](std::exception_ptr failure) {
            state->seen.push_back(std::move(failure));
            if (state->onReport)
                state->onReport();
        }))
    {
    }
    ~CapturedFailures() { ViewModels::UnhandledFailures::replace(std::move(previous_)); }
    CapturedFailures(const CapturedFailures&) = delete;
    CapturedFailures& operator=(const CapturedFailures&) = delete;

    const std::vector<std::exception_ptr>& seen() const { return state_->seen; }
    // Called after each failure is kept.
    void onReport(std::function<void()> call) { state_->onReport = std::move(call); }

private:
    struct State {
        std::vector<std::exception_ptr> seen;
        std::function<void()> onReport;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    ViewModels::UnhandledFailures::Handler previous_;
};

} // namespace Orvo::Tests
