#pragma once

#include "Domain/Writes/IWriteProgress.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace Orvo::Application::ProgressDelivery {

// Turns progress reports into an asynchronous delivery callback. Reports may come from any thread; the callback
// decides on which thread the value is shown. Deliveries start in the order of the reports; nothing orders their
// ends, and a failing delivery never reaches the reporter.
template <typename T> class Delivery {
public:
    using Deliver = std::function<QCoro::Task<>(T)>;

    explicit Delivery(Deliver deliver)
        : deliver_(std::make_shared<const Deliver>(std::move(deliver)))
    {
    }

    // Starts the delivery and returns at once.
    void report(T value) const
    {
        // The task runs on by itself once dropped.
        deliverWith(deliver_, std::move(value));
    }

    // Awaits the callback and swallows its failure.
    QCoro::Task<> deliverAsync(T value) const { return deliverWith(deliver_, std::move(value)); }

private:
    static QCoro::Task<> deliverWith(std::shared_ptr<const Deliver> deliver, T value)
    {
        try {
            QCoro::Task<> delivering = (*deliver)(std::move(value));
            co_await std::move(delivering);
        } catch (...) {
            // Progress is only shown; a delivery that failed leaves nothing to undo.
        }
    }

    std::shared_ptr<const Deliver> deliver_;
};

// A delivery of progress texts as the sink of a write request.
class WriteProgressSink final : public Domain::IWriteProgress {
public:
    explicit WriteProgressSink(Delivery<QString> delivery)
        : delivery_(std::move(delivery))
    {
    }

    void report(const QString& text) override { delivery_.report(text); }

private:
    Delivery<QString> delivery_;
};

} // namespace Orvo::Application::ProgressDelivery
