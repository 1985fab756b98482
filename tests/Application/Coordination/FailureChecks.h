#pragma once

#include <exception>

namespace Orvo::Tests {

// Whether the failure is of the given exception type (or one derived from it).
template <typename Exception> bool failedWith(const std::exception_ptr& failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const Exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Orvo::Tests
