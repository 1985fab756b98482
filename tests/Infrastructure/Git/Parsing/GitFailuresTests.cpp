/*
 * Checks which exceptions GitFailures::isExpected accepts. Each table row throws a real exception
 * through the helper template, which catches it as std::exception and passes that reference on, so
 * the answer has to come from the runtime type. The subclasses defined here separate the kinds
 * that match together with their descendants from those that match only as the exact type.
 */
#include "Infrastructure/Git/Parsing/GitFailures.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

// RepositoryException itself is expected, but this descendant must not be. A check by dynamic_cast
// or by catching the base would accept it and fail the table below.
class SpecialRepositoryException : public RepositoryException {
public:
    SpecialRepositoryException()
        : RepositoryException(RepositoryError::ReadFailed)
    {
    }
};

// Derived from an expected type and still unexpected, by the same exact-type rule.
class SpecialCommandException : public GitCommandException {
public:
    SpecialCommandException()
        : GitCommandException(1)
    {
    }
};

// The counterpart to the two classes above: a descendant of IOException stays expected.
class LockedFileException : public IOException { };

// Error is named by the caller and the argument types are deduced:
// expected<GitCommandException>(128) throws GitCommandException(128) and returns the verdict on
// it.
template <typename Error, typename... Arguments> bool expected(Arguments... arguments)
{
    try {
        throw Error(arguments...);
    } catch (const std::exception& error) {
        return GitFailures::isExpected(error);
    }
}

} // namespace

TEST(GitFailuresTest, ClassifiesByKind)
{
    const struct {
        const char* name;
        bool value;
        bool expectedValue;
    } cases[] = {
        { "I/O", expected<IOException>(), true },
        { "I/O subclass", expected<LockedFileException>(), true },
        { "access denied", expected<AccessDeniedException>(), true },
        { "argument", expected<ArgumentException>(), true },
        { "argument out of range", expected<ArgumentOutOfRangeException>(), true },
        { "decoding", expected<DecodingException>(), true },
        { "not supported", expected<NotSupportedException>(), true },
        { "format", expected<FormatException>(QStringLiteral("Missing NUL terminator.")), true },
        { "operating system", expected<SystemException>(), true },
        { "repository", expected<RepositoryException>(RepositoryError::GitTooOld), true },
        { "git command", expected<GitCommandException>(128), true },
        { "output limit", expected<GitOutputLimitException>(), true },
        { "repository subclass", expected<SpecialRepositoryException>(), false },
        { "git command subclass", expected<SpecialCommandException>(), false },
        { "cancellation", expected<OperationCanceledException>(), false },
        { "time-out", expected<TimeoutException>(), false },
        { "invalid operation", expected<InvalidOperationException>(), false },
        { "disposed", expected<ObjectDisposedException>(), false },
        { "account", expected<AccountException>(QStringLiteral("m"), QStringLiteral("d")), false },
        { "project base", expected<OrvoException>(QStringLiteral("x")), false },
        { "standard", expected<std::runtime_error>("x"), false },
        { "bad function call", expected<std::bad_function_call>(), false },
    };
    // EXPECT_EQ does not stop the loop, so one run names every misjudged kind.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expectedValue) << c.name;
}
