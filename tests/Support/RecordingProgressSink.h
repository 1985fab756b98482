#pragma once

#include "Infrastructure/Git/Processes/IGitProgressSink.h"

#include <QString>
#include <QStringList>

namespace Orvo::Tests {

// Keeps every progress line reported to it, in order.
class RecordingProgressSink : public Infrastructure::IGitProgressSink {
public:
    void report(const QString& line) override { lines.append(line); }
    QStringList lines;
};

} // namespace Orvo::Tests
