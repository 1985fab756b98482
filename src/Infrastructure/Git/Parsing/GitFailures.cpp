/*
 * Sorts exceptions by their runtime type, in two ways: some types count together with everything
 * derived from them, others only as themselves.
 */
#include "Infrastructure/Git/Parsing/GitFailures.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"

#include <typeinfo>

namespace Orvo::Infrastructure {

namespace {

// The pointer form of dynamic_cast gives null on a mismatch, where the reference form would throw.
template <typename Kind> bool isKind(const std::exception& error)
{
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

// typeid on a polymorphic reference names the dynamic type, so a class derived from Kind does not
// match.
template <typename Kind> bool isExactly(const std::exception& error)
{
    return typeid(error) == typeid(Kind);
}

} // namespace

bool GitFailures::isExpected(const std::exception& error)
{
    using namespace Domain;
    return isKind<IOException>(error) || isKind<AccessDeniedException>(error) || isKind<ArgumentException>(error)
        || isKind<NotSupportedException>(error) || isKind<FormatException>(error) || isKind<SystemException>(error)
        || isExactly<RepositoryException>(error) || isExactly<GitCommandException>(error)
        || isExactly<GitOutputLimitException>(error);
}

} // namespace Orvo::Infrastructure
