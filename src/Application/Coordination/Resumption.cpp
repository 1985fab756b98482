#include "Application/Coordination/Resumption.h"

#include "Domain/Errors/OrvoException.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>

namespace Orvo::Application::Detail {

void Resumption::arm(std::coroutine_handle<> handle)
{
    // The event dispatcher is the one object every thread with an event loop has, living on that thread.
    QObject* home = QAbstractEventDispatcher::instance();
    if (home == nullptr)
        throw Domain::InvalidOperationException(
            QStringLiteral("A coroutine can only wait on a thread with an event loop."));
    handle_ = handle;
    home_ = home;
}

bool Resumption::settle(Outcome outcome)
{
    Outcome pending = Outcome::Pending;
    if (!outcome_.compare_exchange_strong(pending, outcome, std::memory_order_acq_rel))
        return false;
    const std::coroutine_handle<> handle = handle_;
    QMetaObject::invokeMethod(
        home_.data(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    return true;
}

} // namespace Orvo::Application::Detail
