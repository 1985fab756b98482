#pragma once

#include "Infrastructure/Git/Processes/IGitProgressSink.h"

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// Watches the standard error of a git transfer for git's progress lines and reports
// them to a sink, at most one every 100 ms; lines arriving sooner are dropped.
// Never fails on any bytes.
class GitTransferProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds reportInterval { 100 };
    static constexpr qsizetype maximumLineLength = 512;

    explicit GitTransferProgress(IGitProgressSink& sink);
    // The same with a clock of the caller's choice instead of the steady clock.
    GitTransferProgress(IGitProgressSink& sink, Clock clock);

    // Takes one chunk of standard error as it arrives.
    void feed(QByteArrayView chunk);

private:
    void endLine();

    IGitProgressSink& sink_;
    Clock clock_;
    QString line_;
    std::optional<std::chrono::steady_clock::time_point> lastReport_;
};

} // namespace Orvo::Infrastructure
