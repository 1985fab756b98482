#pragma once

#include "Application/Live/LoaderBase.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace Orvo::Application {

// The observable holder through which a feature model shows a value read asynchronously (a branch list, a preview,
// the synchronisation overview ...): the value, a busy flag and a message, with only the newest load landing. A
// load gives the value, or none when the reader found the repository changed under it; no failure leaves a load.
// The value is replaced only when it differs (operator== of T). UI thread only; the load may read on the thread
// pool and the loader goes on here after it.
template <typename T> class Loader final : public LoaderBase {
public:
    // A load of the value under the given token.
    using Load = std::function<QCoro::Task<std::optional<T>>(Domain::CancellationToken)>;
    // The read of the value in a snapshot, used by reloads.
    using Read = std::function<QCoro::Task<std::optional<T>>(Snapshot, Domain::CancellationToken)>;

    explicit Loader(T initial, CancelRegistry* cancelRegistry = nullptr, QObject* parent = nullptr)
        : LoaderBase(cancelRegistry, parent)
        , initial_(initial)
        , value_(std::move(initial))
    {
    }

    const T& value() const noexcept { return value_; }
    // What clear and a reload without a snapshot restore.
    const T& initialValue() const noexcept { return initial_; }

    // None when the model has no workspace to read through.
    void setRead(Read read) { read_ = std::move(read); }

    // Starts a load that cancels the one before; the value shown while it runs, when given, replaces the value at
    // once. The task ends when the load has landed (or was dropped); it never fails.
    QCoro::Task<> loadAsync(Load load, std::optional<T> shown = std::nullopt)
    {
        Run run = beginLoad();
        if (shown) {
            beforePart_.reset();
            setValue(std::move(*shown));
        }
        const QPointer<LoaderBase> self(this);
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            QCoro::Task<std::optional<T>> loading = load(run.scope.token());
            result = co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            run.scope.dispose();
            run.done->complete();
            co_return;
        }
        if (run.scope.isCurrent() && !failure && result) {
            beforePart_.reset();
            setValue(std::move(*result));
        } else if (run.scope.isLatest()) {
            dropPart();
        }
        if (failure)
            landFailure(run.scope, failure);
        else if (run.scope.isCurrent() && !result)
            landChanged();
        endLoad(run);
    }

    // Shows the first part of the value the running load reads, until a load lands: when the newest load ends
    // without a value (the repository changed, it failed or was cancelled), the last value that landed (or was
    // shown at a load's start) comes back. The owner gives only parts of the newest load, while it runs.
    void showPart(T part)
    {
        if (!isBusy())
            return;
        if (!beforePart_)
            beforePart_ = value_;
        setValue(std::move(part));
    }

    QCoro::Task<> reloadAsync() override
    {
        const Snapshot snapshot = source() ? source()->snapshot() : nullptr;
        if (!snapshot || !read_) {
            setValue(initial_);
            return currentLoadAsync();
        }
        return loadAsync(
            [read = read_, snapshot](Domain::CancellationToken token) { return read(snapshot, std::move(token)); });
    }

protected:
    void resetValue() override
    {
        beforePart_.reset();
        setValue(initial_);
    }

private:
    void dropPart()
    {
        if (!beforePart_)
            return;
        T before = std::move(*beforePart_);
        beforePart_.reset();
        setValue(std::move(before));
    }

    void setValue(T value)
    {
        if (value_ == value)
            return;
        value_ = std::move(value);
        emit valueChanged();
    }

    T initial_;
    T value_;
    // The value a shown part replaced, while the part is shown.
    std::optional<T> beforePart_;
    Read read_;
};

} // namespace Orvo::Application
