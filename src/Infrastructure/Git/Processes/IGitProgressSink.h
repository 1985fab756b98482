#pragma once

#include <QString>

namespace Orvo::Infrastructure {

// Receives the progress lines of a running git transfer.
class IGitProgressSink {
public:
    virtual ~IGitProgressSink() = default;
    virtual void report(const QString& line) = 0;
};

} // namespace Orvo::Infrastructure
