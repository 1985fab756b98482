#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

namespace Orvo::Tests {

// Sets or removes variables of this process's environment and restores every one of them,
// byte for byte, when it goes out of scope: also when an assertion ends the test early.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

    void set(const QByteArray& name, const QByteArray& value)
    {
        remember(name);
        qputenv(name.constData(), value);
    }

    void unset(const QByteArray& name)
    {
        remember(name);
        qunsetenv(name.constData());
    }

private:
    void remember(const QByteArray& name)
    {
        for (const auto& entry : saved_) {
            if (entry.first == name)
                return;
        }
        saved_.append({ name,
            qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt });
    }

    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace Orvo::Tests
