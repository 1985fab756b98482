// A task nobody awaits, such as the shell's start: its failure reaches the unhandled-failure handler even after the
// task was dropped, and a cancellation its caller asked for is no failure.

#include "Application/Coordination/AsyncCompletion.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "ViewModels/CapturedFailures.h"
#include "ViewModels/Commands/UnattendedTask.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvo::Tests {
namespace UnattendedTasks {
namespace {

using Application::AsyncCompletion;

// Waits for the gate, then ends as told.
QCoro::Task<> endingAfter(
    std::shared_ptr<AsyncCompletion> gate, std::shared_ptr<bool> ended, std::function<void()> ending)
{
    co_await gate->waitAsync();
    *ended = true;
    ending();
}

struct UnattendedCase {
    std::string name;
    std::function<void()> ending;
    // The caller cancels its token before the task ends.
    bool callerCancels = false;
    // The text of the failure the handler receives; empty when none reaches it.
    std::string reported;
};

void PrintTo(const UnattendedCase& unattended, std::ostream* out)
{
    *out << unattended.name;
}

const UnattendedCase unattendedCases[] = {
    { "Succeeds", [] {}, false, "" },
    { "Fails", [] { throw std::runtime_error("the start broke"); }, false, "the start broke" },
    { "FailsAfterTheCallerCancelled", [] { throw std::runtime_error("the start broke"); }, true, "the start broke" },
    { "CancelledByItself", [] { throw Domain::OperationCanceledException(); }, false, "The operation was canceled." },
    { "CancelledByTheCaller", [] { throw Domain::OperationCanceledException(); }, true, "" },
};

class UnattendedTaskTest : public testing::TestWithParam<UnattendedCase> { };

TEST_P(UnattendedTaskTest, HandsAFailureToTheHandlerAfterTheTaskWasDropped)
{
    const UnattendedCase& unattended = GetParam();
    const CapturedFailures captured;
    const std::shared_ptr<AsyncCompletion> gate = AsyncCompletion::create();
    const Domain::CancellationSource caller;
    const auto ended = std::make_shared<bool>(false);

    {
        auto dropped = ViewModels::runUnattended(endingAfter(gate, ended, unattended.ending), caller.token());
        Q_UNUSED(dropped);
    }
    if (unattended.callerCancels)
        caller.cancel();
    EXPECT_TRUE(captured.seen().empty());
    gate->complete();
    while (!*ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    std::vector<std::string> reported;
    for (const std::exception_ptr& failure : captured.seen()) {
        try {
            std::rethrow_exception(failure);
        } catch (const Domain::OrvoException& error) {
            reported.push_back(error.message().toStdString());
        } catch (const std::exception& error) {
            reported.emplace_back(error.what());
        }
    }
    EXPECT_EQ(reported,
        unattended.reported.empty() ? std::vector<std::string>() : std::vector<std::string> { unattended.reported });
}

INSTANTIATE_TEST_SUITE_P(Endings, UnattendedTaskTest, testing::ValuesIn(unattendedCases), CaseName());

} // namespace
} // namespace UnattendedTasks
} // namespace Orvo::Tests
