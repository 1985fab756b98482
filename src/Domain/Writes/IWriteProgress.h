#pragma once

#include <QString>

namespace Orvo::Domain {

// Receives the one-line progress texts of a running write.
class IWriteProgress {
public:
    virtual ~IWriteProgress() = default;
    virtual void report(const QString& text) = 0;
};

} // namespace Orvo::Domain
