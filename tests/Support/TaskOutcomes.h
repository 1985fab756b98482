#pragma once

#include "Support/TaskWaiting.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <string>
#include <typeinfo>

namespace Orvo::Tests {

namespace Detail {

inline QCoro::Task<bool> completion(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

} // namespace Detail

// Awaits a task without a value on this thread; the value says it completed.
inline Settled<bool> awaitCompletion(QCoro::Task<> task)
{
    return awaitOnThisThread(Detail::completion(std::move(task)));
}

// The failure's type and message, so that a failure handed on can be compared with the one its source throws;
// "none" when there is none.
inline std::string failureText(const std::exception_ptr& failure)
{
    if (!failure)
        return "none";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return std::string(typeid(error).name()) + ": " + error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// What the call throws, as failureText gives it.
inline std::string failureText(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        return failureText(std::current_exception());
    }
    return "none";
}

} // namespace Orvo::Tests
