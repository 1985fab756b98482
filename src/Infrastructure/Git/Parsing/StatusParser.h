#pragma once

#include "Infrastructure/Git/Parsing/StatusRecords.h"

#include <QByteArray>

namespace Orvo::Infrastructure {

// Reads the output of `git status --porcelain=v2 -z`. Paths keep git's bytes exactly; only the
// header values are decoded as text. Malformed output throws FormatException with a fixed sentence.
class StatusParser {
public:
    StatusParser() = delete;

    static StatusRecords parse(const QByteArray& output);
};

} // namespace Orvo::Infrastructure
