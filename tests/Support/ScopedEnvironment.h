#pragma once

#include <QByteArray>
#include <QList>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

namespace Orvo::Tests {

// Sets or removes variables of this process's environment and restores every one of them,
// byte for byte, when it goes out of scope: also when an assertion ends the test early.
//
// Every change waits until the thread pool has no task left: a background read there starts git,
// which copies the environment, and the C library does not guard reading the environment on one
// thread against changing it on another. A task the test itself keeps blocked would make that
// wait endless, so it gives up after poolWait with a failure that says so, then changes anyway.
class ScopedEnvironment {
public:
    static constexpr std::chrono::milliseconds defaultPoolWait { std::chrono::minutes(1) };

    explicit ScopedEnvironment(std::chrono::milliseconds poolWait = defaultPoolWait)
        : poolWait_(poolWait)
    {
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ~ScopedEnvironment()
    {
        if (saved_.isEmpty())
            return;
        waitForThePool();
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

    void set(const QByteArray& name, const QByteArray& value)
    {
        waitForThePool();
        remember(name);
        qputenv(name.constData(), value);
    }

    void unset(const QByteArray& name)
    {
        waitForThePool();
        remember(name);
        qunsetenv(name.constData());
    }

private:
    void waitForThePool() const
    {
        if (!QThreadPool::globalInstance()->waitForDone(static_cast<int>(poolWait_.count())))
            ADD_FAILURE() << "The environment changed while a task of the thread pool still ran after "
                          << poolWait_.count()
                          << " ms: release the tasks the test holds before changing or restoring the environment.";
    }

    void remember(const QByteArray& name)
    {
        for (const auto& entry : saved_) {
            if (entry.first == name)
                return;
        }
        saved_.append({ name,
            qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt });
    }

    std::chrono::milliseconds poolWait_;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace Orvo::Tests
