#pragma once

#include "Application/Coordination/LatestRequest.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

namespace Detail {

template <typename T>
QCoro::Task<> storeValue(std::function<QCoro::Task<T>(Domain::CancellationToken)> work,
    std::shared_ptr<std::optional<T>> into, Domain::CancellationToken token)
{
    QCoro::Task<T> running = work(token);
    into->emplace(co_await std::move(running));
}

// Plain function, so the closure is not made inside a co_await expression.
template <typename T>
std::function<QCoro::Task<>(Domain::CancellationToken)> storingValue(
    std::function<QCoro::Task<T>(Domain::CancellationToken)> work, std::shared_ptr<std::optional<T>> into)
{
    return [work = std::move(work), into = std::move(into)](
               Domain::CancellationToken token) { return storeValue<T>(work, into, std::move(token)); };
}

} // namespace Detail

// A busy guard around one running task with its own cancellation. A run asked for while one is under way is
// dropped, not queued. Used on the UI thread only.
class Operation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)

public:
    using Work = std::function<QCoro::Task<>(Domain::CancellationToken)>;

    explicit Operation(QObject* parent = nullptr);

    bool isBusy() const { return busy_; }

    // Runs the work unless a run is under way (then the work is never called and the task is already complete).
    // A failure of the work reaches the caller after isBusy was reset.
    QCoro::Task<> runAsync(Work work);

    // As runAsync, giving the work's value; none when the call was dropped.
    template <typename T>
    QCoro::Task<std::optional<T>> runValueAsync(std::function<QCoro::Task<T>(Domain::CancellationToken)> work)
    {
        auto value = std::make_shared<std::optional<T>>();
        QCoro::Task<> running = runAsync(Detail::storingValue<T>(std::move(work), value));
        co_await std::move(running);
        co_return std::move(*value);
    }

    // A run is under way, the token is its token, and it is not cancelled.
    bool runs(const Domain::CancellationToken& token) const;
    // Cancels the current run's token; isBusy stays true until the work returns.
    void cancel();

signals:
    void isBusyChanged();

private:
    void setBusy(bool busy);

    bool busy_ = false;
    LatestRequest latest_;
    Domain::CancellationToken currentToken_;
};

} // namespace Orvo::Application
