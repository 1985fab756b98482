/*
 * Builds a failure by setting the status alone; the other members keep their defaults.
 */
#include "Application/Accounts/AccountOutcome.h"

#include <utility>

namespace Orvo::Application {

AccountOutcome AccountOutcome::failure(QString status)
{
    return AccountOutcome { .status = std::move(status) };
}

} // namespace Orvo::Application
